// NyDbDxfWriter: the HEADER section: the drawing's header variables, each as a group 9 with its
// name and the groups of its value.
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDxfWriter.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

namespace
{
class HeaderWriter
{
public:
  HeaderWriter(NyDbDxfFiler* filer, int version) : m_filer(filer), m_version(version) {}

  void name(const wchar_t* variable) { m_filer->wrString(9, NyString(variable)); }
  void text(const wchar_t* variable, int code, const NyString& value)
  {
    name(variable);
    m_filer->wrString(code, value);
  }
  void int16(const wchar_t* variable, int code, int value)
  {
    name(variable);
    m_filer->wrInt16(code, static_cast<NyInt16>(value));
  }
  void int8(const wchar_t* variable, int value)
  {
    name(variable);
    m_filer->wrInt8(280, static_cast<NyInt8>(value));
  }
  void flag(const wchar_t* variable, bool value)
  {
    name(variable);
    m_filer->wrBool(290, value);
  }
  void real(const wchar_t* variable, double value)
  {
    name(variable);
    m_filer->wrDouble(40, value);
  }
  void angle(const wchar_t* variable, double radians)
  {
    name(variable);
    m_filer->wrAngle(50, radians);
  }
  void point(const wchar_t* variable, const NyGePoint3d& value)
  {
    name(variable);
    m_filer->wrPoint3d(10, value);
  }
  void point(const wchar_t* variable, const NyGePoint2d& value)
  {
    name(variable);
    m_filer->wrPoint2d(10, value);
  }
  void vector(const wchar_t* variable, const NyGeVector3d& value)
  {
    name(variable);
    m_filer->wrPoint3d(10, NyGePoint3d(value.x, value.y, value.z));
  }
  // A record the variable names, by its name.
  void record(const wchar_t* variable, int code, const NyDbObjectId& id)
  {
    NyString recordName;
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    if (NyDbSymbolTableRecord* found = NyDbSymbolTableRecord::cast(object.get()))
      recordName = found->getName();
    name(variable);
    m_filer->wrName(code, recordName);
  }

  // Dimension variables by the type of their value.
  void dim(const wchar_t* variable, bool value) { int16(variable, 70, value ? 1 : 0); }
  void dim(const wchar_t* variable, NyUInt8 value) { int16(variable, 70, value); }
  void dim(const wchar_t* variable, NyInt16 value) { int16(variable, 70, value); }
  void dim(const wchar_t* variable, NyUInt16 value) { int16(variable, 70, value); }
  void dim(const wchar_t* variable, NyInt32 value) { int16(variable, 70, value); }
  void dim(const wchar_t* variable, double value) { real(variable, value); }
  void dim(const wchar_t* variable, const NyString& value) { text(variable, 1, value); }
  void dim(const wchar_t* variable, const NyCmColor& value)
  {
    int16(variable, 70, value.colorIndex());
  }
  void dim(const wchar_t* variable, const NyDbObjectId& value)
  {
    // Arrow blocks are named by group 1, the text style by 7 and linetypes by 6.
    const NyString key(variable);
    const int code = key == NyString(L"$DIMTXSTY") ? 7 : key.find(L"$DIMLT") == 0 ? 6 : 1;
    record(variable, code, value);
  }

private:
  NyDbDxfFiler* m_filer;
  int m_version;
};

const wchar_t* versionName(int version)
{
  switch (version)
  {
  case 9:
    return L"AC1002";
  case 10:
    return L"AC1003";
  case 11:
    return L"AC1004";
  case 13:
    return L"AC1006";
  case 16:
    return L"AC1009";
  case 19:
    return L"AC1012";
  case 20:
    return L"AC1013";
  case 21:
    return L"AC1014";
  case 22:
    return L"AC1500";
  case 23:
    return L"AC1015";
  case 24:
  case 25:
    return L"AC1018";
  case 26:
    return L"AC701a";
  case 27:
    return L"AC1021";
  case 29:
    return L"AC1024";
  case 31:
    return L"AC1027";
  case 33:
    return L"AC1032";
  default:
    return L"";
  }
}

const wchar_t* const* codePageNames(int& count)
{
  static const wchar_t* const kNames[] = {
      L"undefined", L"ascii",     L"iso8859-1", L"iso8859-2", L"iso8859-3", L"iso8859-4",
      L"iso8859-5", L"iso8859-6", L"iso8859-7", L"iso8859-8", L"iso8859-9", L"dos437",
      L"dos850",    L"dos852",    L"dos855",    L"dos857",    L"dos860",    L"dos861",
      L"dos863",    L"dos864",    L"dos865",    L"dos869",    L"dos932",    L"mac-roman",
      L"big5",      L"ksc5601",   L"johab",     L"dos866",    L"ansi_1250", L"ansi_1251",
      L"ansi_1252", L"gb2312",    L"ansi_1253", L"ansi_1254", L"ansi_1255", L"ansi_1256",
      L"ansi_1257", L"ansi_874",  L"ansi_932",  L"ansi_936",  L"ansi_949",  L"ansi_950",
      L"ansi_1361", L"ansi_1200", L"ansi_1258", L"cnt"};
  count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  return kNames;
}
} // namespace

const wchar_t* nyDbCodePageName(int codePage)
{
  int count = 0;
  const wchar_t* const* names = codePageNames(count);
  return codePage < 0 || codePage >= count ? names[0] : names[codePage];
}

int nyDbCodePageFromName(const NyString& name)
{
  int count = 0;
  const wchar_t* const* names = codePageNames(count);
  for (int i = 1; i < count; ++i)
    if (nyDbCompareNames(name, NyString(names[i])) == 0) return i;
  return 0;
}

void NyDbDxfWriter::writeHeaderSection()
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* h = db->dbImpl();
  const int version = m_version;
  HeaderWriter w(m_pFiler.get(), version);
  beginSection(L"HEADER");
  w.text(L"$ACADVER", 1, NyString(versionName(version)));
  if (version > NyDb::kDHL_1014)
  {
    w.name(L"$ACADMAINTVER");
    if (version >= NyDb::kDHL_1032)
      m_pFiler->wrInt32(90, m_maintenance);
    else
      m_pFiler->wrInt16(70, static_cast<NyInt16>(m_maintenance));
  }
  if (version > NyDb::kDHL_1009)
    w.text(L"$DWGCODEPAGE", 3, NyString(nyDbCodePageName(h->m_DWGCODEPAGE)));
  w.point(L"$INSBASE", h->m_INSBASE);
  w.point(L"$EXTMIN", h->m_EXTMIN);
  w.point(L"$EXTMAX", h->m_EXTMAX);
  w.point(L"$LIMMIN", h->m_LIMMIN);
  w.point(L"$LIMMAX", h->m_LIMMAX);
  w.int16(L"$ORTHOMODE", 70, h->m_ORTHOMODE);
  w.int16(L"$REGENMODE", 70, h->m_REGENMODE);
  w.int16(L"$FILLMODE", 70, h->m_FILLMODE);
  w.int16(L"$QTEXTMODE", 70, h->m_QTEXTMODE);
  w.int16(L"$MIRRTEXT", 70, h->m_MIRRTEXT);
  w.real(L"$LTSCALE", h->m_LTSCALE);
  w.int16(L"$ATTMODE", 70, h->m_ATTMODE);
  w.real(L"$TEXTSIZE", h->m_TEXTSIZE);
  w.real(L"$TRACEWID", h->m_TRACEWID);
  w.record(L"$TEXTSTYLE", 7, h->m_TEXTSTYLE);
  w.record(L"$CLAYER", 8, h->m_CLAYER);
  w.record(L"$CELTYPE", 6, h->m_CELTYPE);
  w.int16(L"$CECOLOR", 62, h->m_CECOLOR.colorIndex());
  w.real(L"$CELTSCALE", h->m_CELTSCALE);
  w.int16(L"$DISPSILH", 70, h->m_DISPSILH);
  // The dimension variables.
#define NY_WRITE_DIM(name, code, type, imperial, metric) w.dim(L"$" #name, h->m_##name);
  NY_DB_DIMENSION_VARIABLES(NY_WRITE_DIM)
#undef NY_WRITE_DIM
  w.record(L"$DIMSTYLE", 2, h->m_DIMSTYLE);
  w.int16(L"$LUNITS", 70, h->m_LUNITS);
  w.int16(L"$LUPREC", 70, h->m_LUPREC);
  w.real(L"$SKETCHINC", h->m_SKETCHINC);
  w.real(L"$FILLETRAD", h->m_FILLETRAD);
  w.int16(L"$AUNITS", 70, h->m_AUNITS);
  w.int16(L"$AUPREC", 70, h->m_AUPREC);
  w.text(L"$MENU", 1, h->m_MENUNAME);
  w.real(L"$ELEVATION", h->m_ELEVATION);
  w.real(L"$PELEVATION", h->m_PELEVATION);
  w.real(L"$THICKNESS", h->m_THICKNESS);
  w.int16(L"$LIMCHECK", 70, h->m_LIMCHECK);
  w.real(L"$CHAMFERA", h->m_CHAMFERA);
  w.real(L"$CHAMFERB", h->m_CHAMFERB);
  w.int16(L"$SKPOLY", 70, h->m_SKPOLY);
  w.int16(L"$USRTIMER", 70, h->m_USRTIMER);
  w.angle(L"$ANGBASE", h->m_ANGBASE);
  w.int16(L"$ANGDIR", 70, h->m_ANGDIR);
  w.int16(L"$PDMODE", 70, h->m_PDMODE);
  w.real(L"$PDSIZE", h->m_PDSIZE);
  w.real(L"$PLINEWID", h->m_PLINEWID);
  w.int16(L"$SPLFRAME", 70, h->m_SPLFRAME);
  w.int16(L"$SPLINETYPE", 70, h->m_SPLINETYPE);
  w.int16(L"$SPLINESEGS", 70, h->m_SPLINESEGS);
  if (version > NyDb::kDHL_1009)
  {
    w.name(L"$HANDSEED");
    m_pFiler->wrHandle(5, db->handseed());
  }
  w.int16(L"$SURFTAB1", 70, h->m_SURFTAB1);
  w.int16(L"$SURFTAB2", 70, h->m_SURFTAB2);
  w.int16(L"$SURFTYPE", 70, h->m_SURFTYPE);
  w.int16(L"$SURFU", 70, h->m_SURFU);
  w.int16(L"$SURFV", 70, h->m_SURFV);
  w.point(L"$UCSORG", h->m_UCSORG);
  w.vector(L"$UCSXDIR", h->m_UCSXDIR);
  w.vector(L"$UCSYDIR", h->m_UCSYDIR);
  w.point(L"$PUCSORG", h->m_PUCSORG);
  w.vector(L"$PUCSXDIR", h->m_PUCSXDIR);
  w.vector(L"$PUCSYDIR", h->m_PUCSYDIR);
  w.int16(L"$USERI1", 70, h->m_USERI1);
  w.int16(L"$USERI2", 70, h->m_USERI2);
  w.int16(L"$USERI3", 70, h->m_USERI3);
  w.int16(L"$USERI4", 70, h->m_USERI4);
  w.int16(L"$USERI5", 70, h->m_USERI5);
  w.real(L"$USERR1", h->m_USERR1);
  w.real(L"$USERR2", h->m_USERR2);
  w.real(L"$USERR3", h->m_USERR3);
  w.real(L"$USERR4", h->m_USERR4);
  w.real(L"$USERR5", h->m_USERR5);
  w.int16(L"$WORLDVIEW", 70, h->m_WORLDVIEW);
  w.int16(L"$SHADEDGE", 70, h->m_SHADEDGE);
  w.int16(L"$SHADEDIF", 70, h->m_SHADEDIF);
  w.int16(L"$TILEMODE", 70, h->m_TILEMODE);
  w.int16(L"$MAXACTVP", 70, h->m_MAXACTVP);
  w.point(L"$PINSBASE", h->m_PINSBASE);
  w.int16(L"$PLIMCHECK", 70, h->m_PLIMCHECK);
  w.point(L"$PEXTMIN", h->m_PEXTMIN);
  w.point(L"$PEXTMAX", h->m_PEXTMAX);
  w.point(L"$PLIMMIN", h->m_PLIMMIN);
  w.point(L"$PLIMMAX", h->m_PLIMMAX);
  w.int16(L"$UNITMODE", 70, h->m_UNITMODE);
  w.int16(L"$VISRETAIN", 70, h->m_VISRETAIN);
  w.int16(L"$PLINEGEN", 70, h->m_PLINEGEN);
  w.int16(L"$PSLTSCALE", 70, h->m_PSLTSCALE);
  if (version > NyDb::kDHL_1009)
  {
    w.int16(L"$TREEDEPTH", 70, h->m_TREEDEPTH);
    w.int16(L"$CMLJUST", 70, h->m_CMLJUST);
    w.real(L"$CMLSCALE", h->m_CMLSCALE);
    w.int16(L"$PROXYGRAPHICS", 70, h->m_PROXYGRAPHICS);
    w.int16(L"$MEASUREMENT", 70, h->m_MEASUREMENT);
  }
  if (version > NyDb::kDHL_1014)
  {
    w.int16(L"$CELWEIGHT", 370, h->m_CELWEIGHT);
    w.int8(L"$ENDCAPS", h->m_ENDCAPS);
    w.int8(L"$JOINSTYLE", h->m_JOINSTYLE);
    w.flag(L"$LWDISPLAY", h->m_LWDISPLAY != 0);
    w.int16(L"$INSUNITS", 70, h->m_INSUNITS);
    w.text(L"$HYPERLINKBASE", 1, h->m_HYPERLINKBASE);
    w.text(L"$STYLESHEET", 1, h->m_STYLESHEET);
    w.flag(L"$XEDIT", h->m_XEDIT != 0);
    w.int16(L"$CEPSNTYPE", 380, h->m_CEPSNTYPE);
    w.flag(L"$PSTYLEMODE", h->m_PSTYLEMODE != 0);
    w.text(L"$FINGERPRINTGUID", 2, h->m_FINGERPRINTGUID);
    w.text(L"$VERSIONGUID", 2, h->m_VERSIONGUID);
    w.flag(L"$EXTNAMES", h->m_EXTNAMES != 0);
    w.real(L"$PSVPSCALE", h->m_PSVPSCALE);
    w.flag(L"$OLESTARTUP", h->m_OLESTARTUP != 0);
  }
  if (version > NyDb::kDHL_1015)
  {
    w.int8(L"$SORTENTS", h->m_SORTENTS);
    w.int8(L"$INDEXCTL", h->m_INDEXCTL);
    w.int8(L"$HIDETEXT", h->m_HIDETEXT);
    w.int8(L"$HALOGAP", h->m_HALOGAP);
    w.int8(L"$DIMASSOC", h->m_DIMASSOC);
    w.text(L"$PROJECTNAME", 1, h->m_PROJECTNAME);
  }
  if (version > NyDb::kDHL_1800) w.int16(L"$MSLTSCALE", 70, h->m_MSLTSCALE);
  endSection();
}
