// NyDbDxfLoader: the HEADER section: the pre-scan for version and handle seed, the reading of
// the header variables, and the variables that name records, applied once the tables exist.
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyAuditInfo.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDatabaseSummaryInfo.h"
#include "NyDbDictionary.h"
#include "NyDbDxfLoader.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyDbViewportTableRecord.h"
#include "NyError.h"
#include "NyRxRegistry.h"
#include "NySysVarValidator.h"
#include "NyTimeStamp.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace
{
constexpr unsigned kMsgDatabaseHeader = 508;
constexpr unsigned kMsgSystemVariable = 533;
constexpr unsigned kMsgNotRange = 549;
constexpr unsigned kMsgNot = 543;
constexpr unsigned kMsgInvalid = 554;
constexpr unsigned kMsgUnknownVariable = 702;
constexpr unsigned kMsgIgnored = 704;

// A variable of a name the reader does not know.
struct UnknownVariable
{
};

// ----- Values by the type of the variable -----
template <class T> struct Reader;
template <> struct Reader<bool>
{
  static bool read(NyDbDxfFiler* f) { return f->rdInt16() != 0; }
};
template <> struct Reader<NyInt8>
{
  static NyInt8 read(NyDbDxfFiler* f) { return f->rdInt8(); }
};
template <> struct Reader<NyUInt8>
{
  static NyUInt8 read(NyDbDxfFiler* f) { return static_cast<NyUInt8>(f->rdInt16() & 0xFF); }
};
template <> struct Reader<NyInt16>
{
  static NyInt16 read(NyDbDxfFiler* f) { return f->rdInt16(); }
};
template <> struct Reader<NyUInt16>
{
  static NyUInt16 read(NyDbDxfFiler* f) { return f->rdUInt16(); }
};
template <> struct Reader<NyInt32>
{
  static NyInt32 read(NyDbDxfFiler* f) { return f->rdInt32(); }
};
template <> struct Reader<NyInt64>
{
  static NyInt64 read(NyDbDxfFiler* f) { return f->rdInt64(); }
};
template <> struct Reader<double>
{
  static double read(NyDbDxfFiler* f) { return f->rdDouble(); }
};
template <> struct Reader<NyGePoint2d>
{
  static NyGePoint2d read(NyDbDxfFiler* f)
  {
    NyGePoint2d p;
    f->rdPoint2d(p);
    return p;
  }
};
template <> struct Reader<NyGePoint3d>
{
  static NyGePoint3d read(NyDbDxfFiler* f)
  {
    NyGePoint3d p;
    f->rdPoint3d(p);
    return p;
  }
};
template <> struct Reader<NyGeVector3d>
{
  static NyGeVector3d read(NyDbDxfFiler* f)
  {
    NyGeVector3d v;
    f->rdVector3d(v);
    return v;
  }
};
template <> struct Reader<NyString>
{
  static NyString read(NyDbDxfFiler* f) { return f->rdString(); }
};
template <> struct Reader<NyCmColor>
{
  static NyCmColor read(NyDbDxfFiler* f)
  {
    NyCmColor color;
    color.setColorIndex(f->rdInt16());
    return color;
  }
};
template <> struct Reader<NyCmTransparency>
{
  static NyCmTransparency read(NyDbDxfFiler* f)
  {
    return nyDbTransparencyWord(static_cast<NyUInt32>(f->rdInt32()));
  }
};
// A date: a Julian day with the fraction of the day.
template <> struct Reader<NyTimeStamp>
{
  static NyTimeStamp read(NyDbDxfFiler* f)
  {
    const double value = f->rdDouble();
    NyTimeStamp stamp;
    if (!(value > 0.0) || value > 4294967295.0) return stamp;
    const double day = std::floor(value);
    stamp.setJulianDate(static_cast<NyUInt32>(day),
                        static_cast<NyUInt32>(std::lround((value - day) * 86400000.0)));
    return stamp;
  }
};
template <> struct Reader<NyDbObjectId>
{
  static NyDbObjectId read(NyDbDxfFiler* f)
  {
    NyDbDatabase* db = f->database();
    const NyDbHandle handle = f->rdHandle();
    return db && !handle.isNull() ? db->getNyDbObjectId(handle, false) : NyDbObjectId();
  }
};
template <> struct Reader<NyRxObjectPtr>
{
  static NyRxObjectPtr read(NyDbDxfFiler* f) { return NyRxObjectPtr(); }
};

typedef std::function<void(NyDbDxfFiler*, NyDbDatabase*)> Apply;
typedef std::map<std::wstring, Apply> VariableTable;

#define NY_WIDE2(text) L##text
#define NY_WIDE(text) NY_WIDE2(text)

// Through the setter, with its check; ids have rules of their own and never come here.
template <class T, class S> void setVia(NyDbDxfFiler* f, NyDbDatabase* db, S setter)
{
  if constexpr (std::is_same<T, NyDbObjectId>::value)
  {
    (void)setter;
    (void)db;
    f->rdHandle();
  }
  else
    (db->*setter)(Reader<T>::read(f));
}

// Dimension switches count their low 8 bits only (256 is off).
template <class T, class S> void setDimVia(NyDbDxfFiler* f, NyDbDatabase* db, S setter)
{
  if constexpr (std::is_same<T, bool>::value)
    (db->*setter)((f->rdInt16() & 0xFF) != 0);
  else
    setVia<T>(f, db, setter);
}

void ignoreInt16(NyDbDxfFiler* f, NyDbDatabase*)
{
  f->rdInt16();
}

// Every variable the reader knows, with what it does with the value. Variables of the
// header's storage are stored directly; those with a setter go through it (with its check);
// the rest have their own rule (in the loader, for the names of records).
const VariableTable& variables()
{
  static const VariableTable table = []
  {
    VariableTable t;
#define NY_DIRECT(name, type, imperial, metric)                                                    \
  t[NY_WIDE("$" #name)] = [](NyDbDxfFiler* f, NyDbDatabase* db)                                    \
  { db->dbImpl()->m_##name = Reader<type>::read(f); };
    NY_DB_HEADER_VARIABLES(NY_DIRECT)
#undef NY_DIRECT
#define NY_SETTER(name, type, opcode, check, width)                                                \
  if (!std::is_same<type, NyDbObjectId>::value)                                                    \
    t[NY_WIDE("$" #name)] = [](NyDbDxfFiler* f, NyDbDatabase* db)                                  \
    { setVia<type>(f, db, &NyDbDatabase::set##name); };
    NY_DB_HEADER_SETTERS(NY_SETTER)
#undef NY_SETTER
#define NY_DIM_SETTER(name, lower, type, opcode, check, width)                                     \
  if (!std::is_same<type, NyDbObjectId>::value)                                                    \
    t[NY_WIDE("$" #name)] = [](NyDbDxfFiler* f, NyDbDatabase* db)                                  \
    { setDimVia<type>(f, db, &NyDbDatabase::set##name); };
    NY_DB_DIM_SETTERS(NY_DIM_SETTER)
#undef NY_DIM_SETTER
    t[L"$DIMFXLON"] = [](NyDbDxfFiler* f, NyDbDatabase* db) { db->setDIMFXLON(f->rdInt16() != 0); };
    t[L"$DIMTXTDIRECTION"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->setDIMTXTDIRECTION(f->rdInt16() != 0); };
    t[L"$ISOLINES"] = [](NyDbDxfFiler* f, NyDbDatabase* db) { db->setISOLINES(f->rdUInt16()); };
    t[L"$CEPSNTYPE"] = [](NyDbDxfFiler* f, NyDbDatabase* db) { db->setCEPSNTYPE(f->rdUInt16()); };
    t[L"$MEASUREMENT"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    {
      const NyInt16 value = f->rdInt16();
      if (value == 0 || value == 1) db->setMEASUREMENT(value);
    };
    t[L"$INTERFERECOLOR"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    {
      const NyUInt16 value = static_cast<NyUInt16>(f->rdInt16());
      if (value > 256) return;
      NyCmColor color;
      color.setColorIndex(static_cast<NyInt16>(value));
      db->setINTERFERECOLOR(color);
    };
    t[L"$TILEMODE"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->dbImpl()->m_TILEMODE = f->rdInt16() != 0 ? 1 : 0; };
    t[L"$PSTYLEMODE"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->dbImpl()->m_PSTYLEMODE = f->rdBool() ? 1 : 0; };
    t[L"$TEXTSIZE"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->dbImpl()->m_TEXTSIZE = f->rdDouble(); };
    t[L"$LIMMIN"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->dbImpl()->m_LIMMIN = Reader<NyGePoint2d>::read(f); };
    t[L"$LIMMAX"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    { db->dbImpl()->m_LIMMAX = Reader<NyGePoint2d>::read(f); };
    // Local times become universal ones; whichever of the two comes later in the file wins.
    t[L"$TDCREATE"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    {
      NyTimeStamp stamp = Reader<NyTimeStamp>::read(f);
      stamp.localToUniversal();
      db->dbImpl()->m_TDUCREATE = stamp;
    };
    t[L"$TDUPDATE"] = [](NyDbDxfFiler* f, NyDbDatabase* db)
    {
      NyTimeStamp stamp = Reader<NyTimeStamp>::read(f);
      stamp.localToUniversal();
      db->dbImpl()->m_TDUUPDATE = stamp;
    };
    // Settings of the program's session that drawings still carry.
    for (const wchar_t* name :
         {L"$ATTDIA", L"$ATTREQ", L"$AXISMODE", L"$BLIPMODE", L"$COORDS", L"$DELOBJ", L"$DRAGMODE",
          L"$HANDLING", L"$OSMODE", L"$PICKSTYLE", L"$SAVEIMAGES", L"$DIMFIT", L"$DIMUNIT"})
      t[name] = &ignoreInt16;
    t[L"$AXISUNIT"] = [](NyDbDxfFiler* f, NyDbDatabase*) { Reader<NyGePoint2d>::read(f); };
    for (const wchar_t* name : {L"$PUCSORGTOP", L"$PUCSORGBOTTOM", L"$PUCSORGLEFT",
                                L"$PUCSORGRIGHT", L"$PUCSORGFRONT", L"$PUCSORGBACK"})
      t[name] = [](NyDbDxfFiler* f, NyDbDatabase*) { Reader<NyGePoint3d>::read(f); };
    for (const wchar_t* name : {L"$FLATLAND", L"$ACADVER", L"$HANDSEED"})
      t[name] = [](NyDbDxfFiler*, NyDbDatabase*) {};
    t[L"$CANNOSCALE"] = [](NyDbDxfFiler* f, NyDbDatabase*) { f->rdString(); };
    return t;
  }();
  return table;
}

// The code page of its name in a drawing's header ("ANSI_1252", "DOS437", ...); 0 when unknown.
int nyDbCodePageFromName(const NyString& text)
{
  static const wchar_t* const kNames[] = {
      L"UNDEFINED", L"ASCII",     L"8859_1",    L"8859_2",    L"8859_3",    L"8859_4",
      L"8859_5",    L"8859_6",    L"8859_7",    L"8859_8",    L"8859_9",    L"DOS437",
      L"DOS850",    L"DOS852",    L"DOS855",    L"DOS857",    L"DOS860",    L"DOS861",
      L"DOS863",    L"DOS864",    L"DOS865",    L"DOS869",    L"DOS932",    L"MACINTOSH",
      L"BIG5",      L"KSC5601",   L"JOHAB",     L"DOS866",    L"ANSI_1250", L"ANSI_1251",
      L"ANSI_1252", L"GB2312",    L"ANSI_1253", L"ANSI_1254", L"ANSI_1255", L"ANSI_1256",
      L"ANSI_1257", L"ANSI_874",  L"ANSI_932",  L"ANSI_936",  L"ANSI_949",  L"ANSI_950",
      L"ANSI_1361", L"ANSI_1200", L"ANSI_1258", L"UTF8"};
  for (int i = 1; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
    if (nyDbCompareNames(text, NyString(kNames[i])) == 0) return i;
  return 0;
}

NyString headerMessage(NyDbDatabase* db, const NyString& detail)
{
  return nyDbHostMessage(db, kMsgDatabaseHeader) + L": " + detail;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Pre-scan

void NyDbDxfLoader::scanHeader(int& version, NyDbHandle& handleSeed, NyUInt64& sectionPosition,
                               NyUInt64& sectionLine)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  for (;;)
  {
    const int code = filer->nextItem();
    if (code == 0)
    {
      if (nyDbCompareNames(filer->rdString(), NyString(L"SECTION")) != 0) return;
      if (filer->nextItem() != 2) return;
      if (nyDbCompareNames(filer->rdString(), NyString(L"HEADER")) != 0) return;
      sectionPosition = filer->tell();
      sectionLine = filer->lineNumber();
      continue;
    }
    if (code != 9) continue;
    const NyString name = filer->rdString().trimRight();
    filer->nextItem();
    if (nyDbCompareNames(name, NyString(L"$ACADVER")) == 0)
    {
      const NyString text = filer->rdString();
      version = dwgVersionFromHeaderName(static_cast<const char*>(text));
    }
    else if (nyDbCompareNames(name, NyString(L"$HANDSEED")) == 0)
      handleSeed = filer->rdHandle();
  }
}

// ---------------------------------------------------------------------------------------------
// Header variables

void NyDbDxfLoader::readHeader()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  m_pending.viewSize = 0.0;
  m_pending.snapMode = m_pending.snapAngle = 0;
  m_pending.snapStyle = m_pending.snapIsoPair = m_pending.gridMode = m_pending.fastZoom = 0;
  m_pSummaryInfo = nullptr;
  m_customPropertyTag = NyString();
  while (!filer->atEndOfSubclass())
  {
    if (filer->nextItem() != 9) throw NyError(eInvalidGroupCode);
    NyString name = filer->rdString();
    filer->nextItem();
    try
    {
      if (name.getLength() < 2) throw UnknownVariable();
      name = name.trimRight();
      name.makeUpper();
      applyHeaderVariable(name);
    }
    catch (const UnknownVariable&)
    {
      if (NyAuditInfo* audit = auditInfo())
      {
        audit->errorsFound(1);
        audit->errorsFixed(1);
        audit->printError(nyDbHostMessage(db, kMsgDatabaseHeader),
                          nyDbHostMessage(db, kMsgUnknownVariable, name.c_str()),
                          nyDbHostMessage(db, kMsgInvalid), nyDbHostMessage(db, kMsgIgnored));
      }
      else
        warn(headerMessage(db, nyDbHostMessage(db, kMsgUnknownVariable, name.c_str())));
      // The value groups of the unknown variable are passed over.
      for (;;)
      {
        const int code = filer->nextItem();
        if (code == 0 || code == 9)
        {
          filer->pushBackItem();
          break;
        }
      }
    }
    catch (const NyError_InvalidSysvarValue& error)
    {
      const NyString variable = nyDbHostMessage(db, kMsgSystemVariable, name.c_str());
      if (NyAuditInfo* audit = auditInfo())
      {
        audit->errorsFound(1);
        audit->errorsFixed(1);
        audit->printError(nyDbHostMessage(db, kMsgDatabaseHeader), variable,
                          nyDbHostMessage(db, kMsgInvalid), nyDbHostMessage(db, kMsgIgnored));
      }
      else
        warn(headerMessage(db, variable + L" - " + nyDbHostMessage(db, kMsgInvalid)));
      (void)error;
    }
  }
  if (!m_pSummaryInfo.isNull())
    nyPutSummaryInfo(static_cast<NyDbDatabaseSummaryInfo*>(m_pSummaryInfo.get()));
  m_pSummaryInfo = nullptr;
}

void NyDbDxfLoader::applyHeaderVariable(const NyString& name)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();

  // Names of records, kept until the tables are read.
  struct Pending
  {
    const wchar_t* name;
    NyString PendingHeader::*field;
  };
  static const Pending pendingNames[] = {
      {L"$CLAYER", &PendingHeader::clayer},       {L"$CELTYPE", &PendingHeader::celtype},
      {L"$CMLSTYLE", &PendingHeader::cmlstyle},   {L"$DIMBLK", &PendingHeader::dimblk},
      {L"$DIMBLK1", &PendingHeader::dimblk1},     {L"$DIMBLK2", &PendingHeader::dimblk2},
      {L"$DIMSTYLE", &PendingHeader::dimstyle},   {L"$DIMTXSTY", &PendingHeader::dimtxsty},
      {L"$DIMLDRBLK", &PendingHeader::dimldrblk}, {L"$PUCSBASE", &PendingHeader::pucsbase},
      {L"$PUCSNAME", &PendingHeader::pucsname},   {L"$PUCSORTHOREF", &PendingHeader::pucsorthoref},
      {L"$TEXTSTYLE", &PendingHeader::textstyle}, {L"$UCSBASE", &PendingHeader::ucsbase},
      {L"$UCSNAME", &PendingHeader::ucsname},     {L"$UCSORTHOREF", &PendingHeader::ucsorthoref},
      {L"$DIMLTYPE", &PendingHeader::dimltype},   {L"$DIMLTEX1", &PendingHeader::dimltex1},
      {L"$DIMLTEX2", &PendingHeader::dimltex2}};
  for (const Pending& pending : pendingNames)
    if (name == NyString(pending.name))
    {
      m_pending.*(pending.field) = filer->rdString();
      return;
    }

  if (name == NyString(L"$VIEWCTR"))
    filer->rdPoint2d(m_pending.viewCenter);
  else if (name == NyString(L"$SNAPUNIT"))
    filer->rdPoint2d(m_pending.snapUnit);
  else if (name == NyString(L"$SNAPBASE"))
    filer->rdPoint2d(m_pending.snapBase);
  else if (name == NyString(L"$GRIDUNIT"))
    filer->rdPoint2d(m_pending.gridUnit);
  else if (name == NyString(L"$VIEWDIR"))
    filer->rdVector3d(m_pending.viewDir);
  else if (name == NyString(L"$VIEWSIZE"))
    m_pending.viewSize = filer->rdDouble();
  else if (name == NyString(L"$SNAPANG"))
    m_pending.snapAngle = filer->rdAngle();
  else if (name == NyString(L"$SNAPMODE"))
    m_pending.snapMode = filer->rdInt16();
  else if (name == NyString(L"$SNAPSTYLE"))
    m_pending.snapStyle = filer->rdInt16();
  else if (name == NyString(L"$SNAPISOPAIR"))
    m_pending.snapIsoPair = filer->rdInt16();
  else if (name == NyString(L"$GRIDMODE"))
    m_pending.gridMode = filer->rdInt16();
  else if (name == NyString(L"$FASTZOOM"))
    m_pending.fastZoom = filer->rdInt16();
  else if (name == NyString(L"$ACADMAINTVER"))
  {
    const NyInt32 value =
        filer->dwgVersion() < NyDb::kDHL_1032 ? filer->rdInt16() : filer->rdInt32();
    impl->m_fileMaintVersion = value;
    m_maintenance = value;
  }
  else if (name == NyString(L"$CECOLOR"))
  {
    const NyInt16 value = filer->rdInt16();
    if (static_cast<NyUInt16>(value) > 256)
    {
      const NyString variable = nyDbHostMessage(db, kMsgSystemVariable, name.c_str());
      if (NyAuditInfo* audit = auditInfo())
      {
        audit->errorsFound(1);
        audit->errorsFixed(1);
        audit->printError(nyDbHostMessage(db, kMsgDatabaseHeader), variable,
                          nyDbHostMessage(db, kMsgNotRange, 0, 256),
                          nyDbHostMessage(db, kMsgIgnored));
      }
      else
        warn(headerMessage(db, variable + L" = " + nyDbHostMessage(db, kMsgNot, value) + L" - " +
                                   nyDbHostMessage(db, kMsgInvalid)));
      return;
    }
    NyCmColor color;
    color.setColorIndex(value);
    db->setCECOLOR(color);
  }
  else if (name == NyString(L"$CEPSNID") || name == NyString(L"$CMATERIAL") ||
           name == NyString(L"$DRAGVS") || name == NyString(L"$INTERFEREOBJVS") ||
           name == NyString(L"$INTERFEREVPVS"))
  {
    const NyDbObjectId id = Reader<NyDbObjectId>::read(filer);
    if (name == NyString(L"$CEPSNID"))
      impl->m_CEPSNID = id;
    else if (name == NyString(L"$CMATERIAL"))
      impl->m_CMATERIAL = id;
    else if (name == NyString(L"$DRAGVS"))
      impl->m_DRAGVS = id;
    else if (name == NyString(L"$INTERFEREOBJVS"))
      impl->m_INTERFEREOBJVS = id;
    else
      impl->m_INTERFEREVPVS = id;
  }
  else if (name == NyString(L"$DWGCODEPAGE"))
  {
    const NyString text = filer->rdString();
    const int codePage = nyDbCodePageFromName(text);
    if (codePage != 0) impl->m_DWGCODEPAGE = codePage;
  }
  else if (name == NyString(L"$XCLIPFRAME"))
    impl->m_XCLIPFRAME =
        filer->dwgVersion() > 28 ? filer->rdInt8() : static_cast<NyInt16>(filer->rdBool());
  else if (name == NyString(L"$TITLE") || name == NyString(L"$SUBJECT") ||
           name == NyString(L"$AUTHOR") || name == NyString(L"$KEYWORDS") ||
           name == NyString(L"$COMMENTS") || name == NyString(L"$LASTSAVEDBY") ||
           name == NyString(L"$REVISIONNUMBER") || name == NyString(L"$HYPERLINKBASE") ||
           name == NyString(L"$CUSTOMPROPERTY"))
  {
    const NyString value = filer->rdString();
    if (m_pSummaryInfo.isNull()) m_pSummaryInfo = NyRxObjectPtr(nyGetSummaryInfo(db).get());
    NyDbDatabaseSummaryInfo* info = static_cast<NyDbDatabaseSummaryInfo*>(m_pSummaryInfo.get());
    if (!info) return;
    if (name == NyString(L"$TITLE"))
      info->setTitle(value);
    else if (name == NyString(L"$SUBJECT"))
      info->setSubject(value);
    else if (name == NyString(L"$AUTHOR"))
      info->setAuthor(value);
    else if (name == NyString(L"$KEYWORDS"))
      info->setKeywords(value);
    else if (name == NyString(L"$COMMENTS"))
      info->setComments(value);
    else if (name == NyString(L"$LASTSAVEDBY"))
      info->setLastSavedBy(value);
    else if (name == NyString(L"$REVISIONNUMBER"))
      info->setRevisionNumber(value);
    else if (name == NyString(L"$HYPERLINKBASE"))
    {
      info->setHyperlinkBase(value);
      impl->m_HYPERLINKBASE = value;
    }
    else
      info->addCustomInfo(m_customPropertyTag, value);
  }
  else if (name == NyString(L"$CUSTOMPROPERTYTAG"))
    m_customPropertyTag = filer->rdString();
  else
  {
    const VariableTable& table = variables();
    VariableTable::const_iterator found = table.find(std::wstring(name.c_str()));
    if (found == table.end()) throw UnknownVariable();
    found->second(filer, db);
  }
}

// ---------------------------------------------------------------------------------------------
// References to records

namespace
{
NyDbObjectId recordIn(const NyDbObjectId& tableId, const NyString& name, bool firstWhenAbsent)
{
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return NyDbObjectId();
  NyDbObjectId id = name.isEmpty() ? NyDbObjectId() : table->getAt(name);
  if (id.isNull() && firstWhenAbsent)
  {
    NyDbSymbolTableIteratorPtr it = table->newIterator();
    if (!it->done()) id = it->getRecordId();
  }
  return id;
}

bool isLive(const NyDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}

// A setter whose check refuses the record leaves the variable as it was.
template <class F> void tolerant(F set)
{
  try
  {
    set();
  }
  catch (const NyError&)
  {
  }
}
} // namespace

void NyDbDxfLoader::applyHeaderReferences()
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  const PendingHeader& p = m_pending;

  const NyDbObjectId layer = recordIn(impl->m_layerTableId, p.clayer, true);
  if (!layer.isNull()) tolerant([&] { db->setCLAYER(layer); });
  const NyDbObjectId linetype = recordIn(impl->m_linetypeTableId, p.celtype, true);
  if (!linetype.isNull()) tolerant([&] { db->setCELTYPE(linetype); });

  if (!p.cmlstyle.isEmpty())
  {
    NyDbObjectPtr object = db->getMLStyleDictionaryId(true).openObject(NyDb::kForRead);
    if (NyDbDictionary* styles = NyDbDictionary::cast(object.get()))
    {
      const NyDbObjectId style = styles->getAt(p.cmlstyle);
      if (!style.isNull()) tolerant([&] { db->setCMLSTYLE(style); });
    }
  }

  // Arrow blocks are blocks of that name; "." keeps the variable.
  struct Arrow
  {
    const NyString* name;
    void (NyDbDatabase::*set)(NyDbObjectId);
  };
  const Arrow arrows[] = {{&p.dimblk, &NyDbDatabase::setDIMBLK},
                          {&p.dimblk1, &NyDbDatabase::setDIMBLK1},
                          {&p.dimblk2, &NyDbDatabase::setDIMBLK2},
                          {&p.dimldrblk, &NyDbDatabase::setDIMLDRBLK}};
  for (const Arrow& arrow : arrows)
  {
    if (arrow.name->isEmpty() || *arrow.name == NyString(L".")) continue;
    const NyDbObjectId block = recordIn(impl->m_blockTableId, *arrow.name, false);
    if (!block.isNull()) tolerant([&] { (db->*arrow.set)(block); });
  }

  if (!p.dimstyle.isEmpty())
  {
    const NyDbObjectId style = recordIn(impl->m_dimStyleTableId, p.dimstyle, false);
    if (!style.isNull()) impl->m_DIMSTYLE = style;
  }
  if (!p.textstyle.isEmpty())
  {
    const NyDbObjectId style = recordIn(impl->m_textStyleTableId, p.textstyle, true);
    if (!style.isNull()) tolerant([&] { db->setTEXTSTYLE(style); });
  }
  if (!p.dimtxsty.isEmpty())
  {
    const NyDbObjectId style = recordIn(impl->m_textStyleTableId, p.dimtxsty, true);
    if (!style.isNull()) tolerant([&] { db->setDIMTXSTY(style); });
  }

  tolerant([&] { db->setUCSNAME(recordIn(impl->m_ucsTableId, p.ucsname, false)); });
  tolerant([&] { db->setUCSBASE(recordIn(impl->m_ucsTableId, p.ucsbase, false)); });
  tolerant([&] { db->setPUCSBASE(recordIn(impl->m_ucsTableId, p.pucsbase, false)); });
  impl->m_ucsOrthoRefId = recordIn(impl->m_ucsTableId, p.ucsorthoref, false);
  impl->m_paperUcsOrthoRefId = recordIn(impl->m_ucsTableId, p.pucsorthoref, false);

  const struct
  {
    const NyString* name;
    void (NyDbDatabase::*set)(NyDbObjectId);
  } linetypes[] = {{&p.dimltype, &NyDbDatabase::setDIMLTYPE},
                   {&p.dimltex1, &NyDbDatabase::setDIMLTEX1},
                   {&p.dimltex2, &NyDbDatabase::setDIMLTEX2}};
  for (const auto& entry : linetypes)
  {
    const NyDbObjectId id = recordIn(impl->m_linetypeTableId, *entry.name, false);
    if (!id.isNull()) tolerant([&] { (db->*entry.set)(id); });
  }

  // The active viewport: a file without one gets one made of the header's view values.
  NyDbObjectPtr tableObject = impl->m_viewportTableId.openObject(NyDb::kForWrite);
  NyDbSymbolTable* viewports = NyDbSymbolTable::cast(tableObject.get());
  if (!viewports) return;
  NyDbObjectPtr active = viewports->getAt(NyString(L"*Active")).openObject(NyDb::kForWrite);
  if (NyDbViewportTableRecord::cast(active.get())) return;
  if (!NyDbViewportTableRecord::desc())
    throw NyError(NyString(L"NyDbNyDbViewportTableRecordis not loaded"));
  NyDbViewportTableRecordPtr record = nyDbCreateObject<NyDbViewportTableRecord>();
  record->setName(NyString(L"*Active"));
  viewports->add(record.get());
  record->setCenterPoint(p.viewCenter);
  if (p.viewSize >= 0.0) record->setHeight(p.viewSize);
  record->setViewDirection(p.viewDir);
  record->setSnapEnabled(p.snapMode != 0);
  record->setSnapIncrements(NyGeVector2d(p.snapUnit.x, p.snapUnit.y));
  record->setSnapBase(p.snapBase);
  record->setSnapAngle(p.snapAngle);
  record->setGridEnabled(p.gridMode != 0);
  record->setGridIncrements(NyGeVector2d(p.gridUnit.x, p.gridUnit.y));
}

void NyDbDxfLoader::createDefaultTableRecords()
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  impl->ensureDefaultSymbolTables(db, nullptr, true);
  // The other standard records are made by the database's own step; layer "0" is the
  // loader's to make.
  NyDbObjectPtr object = impl->m_layerTableId.openObject(NyDb::kForWrite);
  NyDbSymbolTable* layers = NyDbSymbolTable::cast(object.get());
  if (!layers) return;
  NyDbObjectId zero = layers->getAt(NyString(L"0"));
  if (zero.isNull())
  {
    if (!NyDbLayerTableRecord::desc())
      throw NyError(NyString(L"NyDbNyDbLayerTableRecordis not loaded"));
    NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
    layer->setName(NyString(L"0"));
    if (!impl->m_linetypeContinuousId.isNull())
      layer->setLinetypeObjectId(impl->m_linetypeContinuousId);
    zero = layers->add(layer.get());
  }
  impl->m_layerZeroId = zero;
  if (!isLive(impl->m_CLAYER)) impl->m_CLAYER = zero;
}
