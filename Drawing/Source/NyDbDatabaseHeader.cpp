// NyDbDatabaseImpl's DWG header section: the header variables, dimension variables, table and
// dictionary ids and constants of AC1012 and later files, read and written in the order of the
// file version.
#include "NyDbDatabaseImpl.h"

#include "NyDbDwgFiler.h"
#include "NyDbSymbolTableRecord.h"

namespace
{
// The DWG lineweight index table.
const NyInt32 kLineWeights[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                  50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                  200, 211, 0,  0,  0,  0,  -1,  -1,  -2,  -3};

NyTimeStamp readDate(NyDbDwgFiler* filer)
{
  NyTimeStamp date;
  readTimeStamp(date, filer);
  return date;
}

NyGeVector3d readAxis(NyDbDwgFiler* filer)
{
  const NyGePoint3d point = filer->rdPoint3d();
  return NyGeVector3d(point.x, point.y, point.z);
}
} // namespace

int NyDb::lineWeightByIndex(int index)
{
  return index >= 0 && index < 32 ? kLineWeights[index] : -1;
}

void NyDbDatabaseImpl::dwgInHeader(NyDbDwgFiler* filer, NyString dimBlockNames[3])
{
  const int filerType = filer->filerType();
  const int v = filer->dwgVersion(nullptr);
  NyDbDwgFiler& f = *filer;

  if (v > 29) m_REQUIREDVERSIONS = f.rdInt64();
  for (double& real : m_headerReals)
    real = f.rdDouble();
  for (NyString& text : m_headerTexts)
    text = f.rdString();
  m_headerLongs[0] = f.rdInt32();
  m_headerLongs[1] = f.rdInt32();
  if (v <= 21) m_headerShort = f.rdInt16();
  if (v <= 23) m_currentVpEntHeaderId = f.rdHardPointerId();
  m_DIMASO = f.rdBool();
  m_DIMSHO = f.rdBool();
  if (v <= 21) f.rdBool();
  m_PLINEGEN = f.rdBool();
  m_ORTHOMODE = f.rdBool();
  m_REGENMODE = f.rdBool();
  m_FILLMODE = f.rdBool();
  m_QTEXTMODE = f.rdBool();
  m_PSLTSCALE = f.rdBool();
  m_LIMCHECK = f.rdBool();
  if (v <= 21) f.rdBool();
  if (v > 23) f.rdBool();
  m_USRTIMER = f.rdBool();
  m_SKPOLY = f.rdBool();
  m_ANGDIR = f.rdBool();
  m_SPLFRAME = f.rdBool();
  if (v <= 21) f.rdBool();
  if (v <= 21) f.rdBool();
  m_MIRRTEXT = f.rdBool();
  m_WORLDVIEW = f.rdBool();
  if (v <= 21) f.rdBool();
  m_TILEMODE = f.rdBool();
  m_PLIMCHECK = f.rdBool();
  m_VISRETAIN = f.rdBool();
  if (v <= 21) f.rdBool();
  m_DISPSILH = f.rdBool();
  m_PELLIPSE = f.rdBool();
  m_PROXYGRAPHICS = f.rdInt16();
  if (v <= 21) f.rdInt16();
  m_TREEDEPTH = f.rdInt16();
  m_LUNITS = f.rdInt16();
  m_LUPREC = f.rdInt16();
  m_AUNITS = f.rdInt16();
  m_AUPREC = f.rdInt16();
  if (v <= 21) f.rdInt16();
  m_ATTMODE = f.rdInt16();
  if (v <= 21) f.rdInt16();
  m_PDMODE = f.rdInt16();
  if (v <= 21) f.rdInt16();
  if (v > 23)
  {
    f.rdInt32();
    f.rdInt32();
    f.rdInt32();
  }
  m_USERI1 = f.rdInt16();
  m_USERI2 = f.rdInt16();
  m_USERI3 = f.rdInt16();
  m_USERI4 = f.rdInt16();
  m_USERI5 = f.rdInt16();
  m_SPLINESEGS = f.rdInt16();
  m_SURFU = f.rdInt16();
  m_SURFV = f.rdInt16();
  m_SURFTYPE = f.rdInt16();
  m_SURFTAB1 = f.rdInt16();
  m_SURFTAB2 = f.rdInt16();
  m_SPLINETYPE = f.rdInt16();
  m_SHADEDGE = f.rdInt16();
  m_SHADEDIF = f.rdInt16();
  m_UNITMODE = f.rdInt16();
  m_MAXACTVP = f.rdInt16();
  m_ISOLINES = f.rdInt16();
  m_CMLJUST = f.rdInt16();
  m_TEXTQLTY = f.rdInt16();
  m_LTSCALE = f.rdDouble();
  m_TEXTSIZE = f.rdDouble();
  m_TRACEWID = f.rdDouble();
  m_SKETCHINC = f.rdDouble();
  m_FILLETRAD = f.rdDouble();
  m_THICKNESS = f.rdDouble();
  m_ANGBASE = f.rdDouble();
  m_PDSIZE = f.rdDouble();
  m_PLINEWID = f.rdDouble();
  m_USERR1 = f.rdDouble();
  m_USERR2 = f.rdDouble();
  m_USERR3 = f.rdDouble();
  m_USERR4 = f.rdDouble();
  m_USERR5 = f.rdDouble();
  m_CHAMFERA = f.rdDouble();
  m_CHAMFERB = f.rdDouble();
  m_CHAMFERC = f.rdDouble();
  m_CHAMFERD = f.rdDouble();
  m_FACETRES = f.rdDouble();
  m_CMLSCALE = f.rdDouble();
  m_CELTSCALE = f.rdDouble();
  m_MENUNAME = f.rdString();
  m_TDUCREATE = readDate(filer);
  m_TDUUPDATE = readDate(filer);
  if (v > 23)
  {
    f.rdInt32();
    f.rdInt32();
    f.rdInt32();
  }
  m_TDINDWG = readDate(filer);
  m_TDUSRTIMER = readDate(filer);
  m_CECOLOR.dwgIn(filer);
  if (filerType == NyDb::kFileFiler) m_handseed = f.rdDbHandle();
  m_CLAYER = f.rdHardPointerId();
  m_TEXTSTYLE = f.rdHardPointerId();
  m_CELTYPE = f.rdHardPointerId();
  if (v > 25) m_CMATERIAL = f.rdHardPointerId();
  m_DIMSTYLE = f.rdHardPointerId();
  m_CMLSTYLE = f.rdHardPointerId();
  if (v > 21) m_PSVPSCALE = f.rdDouble();
  m_PINSBASE = f.rdPoint3d();
  m_PEXTMIN = f.rdPoint3d();
  m_PEXTMAX = f.rdPoint3d();
  m_PLIMMIN = f.rdPoint2d();
  m_PLIMMAX = f.rdPoint2d();
  m_PELEVATION = f.rdDouble();
  m_PUCSORG = f.rdPoint3d();
  m_PUCSXDIR = readAxis(filer);
  m_PUCSYDIR = readAxis(filer);
  m_PUCSNAME = f.rdHardPointerId();
  if (v > 21)
  {
    m_paperUcsOrthoRefId = f.rdHardPointerId();
    m_PUCSORTHOVIEW = f.rdInt16();
    m_PUCSBASE = f.rdHardPointerId();
    m_PUCSORGTOP = f.rdPoint3d();
    m_PUCSORGBOTTOM = f.rdPoint3d();
    m_PUCSORGLEFT = f.rdPoint3d();
    m_PUCSORGRIGHT = f.rdPoint3d();
    m_PUCSORGFRONT = f.rdPoint3d();
    m_PUCSORGBACK = f.rdPoint3d();
  }
  m_INSBASE = f.rdPoint3d();
  m_EXTMIN = f.rdPoint3d();
  m_EXTMAX = f.rdPoint3d();
  m_LIMMIN = f.rdPoint2d();
  m_LIMMAX = f.rdPoint2d();
  m_ELEVATION = f.rdDouble();
  m_UCSORG = f.rdPoint3d();
  m_UCSXDIR = readAxis(filer);
  m_UCSYDIR = readAxis(filer);
  m_UCSNAME = f.rdHardPointerId();
  if (v > 21)
  {
    m_ucsOrthoRefId = f.rdHardPointerId();
    m_UCSORTHOVIEW = f.rdInt16();
    m_UCSBASE = f.rdHardPointerId();
    m_UCSORGTOP = f.rdPoint3d();
    m_UCSORGBOTTOM = f.rdPoint3d();
    m_UCSORGLEFT = f.rdPoint3d();
    m_UCSORGRIGHT = f.rdPoint3d();
    m_UCSORGFRONT = f.rdPoint3d();
    m_UCSORGBACK = f.rdPoint3d();
    m_DIMPOST = f.rdString();
    m_DIMAPOST = f.rdString();
  }
  else
  {
    m_DIMTOL = f.rdBool();
    m_DIMLIM = f.rdBool();
    m_DIMTIH = f.rdBool();
    m_DIMTOH = f.rdBool();
    m_DIMSE1 = f.rdBool();
    m_DIMSE2 = f.rdBool();
    m_DIMALT = f.rdBool();
    m_DIMTOFL = f.rdBool();
    m_DIMSAH = f.rdBool();
    m_DIMTIX = f.rdBool();
    m_DIMSOXD = f.rdBool();
    m_DIMALTD = f.rdUInt8();
    m_DIMZIN = f.rdUInt8();
    m_DIMSD1 = f.rdBool();
    m_DIMSD2 = f.rdBool();
    m_DIMTOLJ = f.rdUInt8();
    m_DIMJUST = f.rdUInt8();
    // Older files store the fit as one number, which the record splits in two.
    setDimfit(f.rdUInt8());
    m_DIMUPT = f.rdBool();
    m_DIMTZIN = f.rdUInt8();
    m_DIMALTZ = f.rdUInt8();
    m_DIMALTTZ = f.rdUInt8();
    m_DIMTAD = f.rdUInt8();
    setDimunit(f.rdInt16());
    m_DIMAUNIT = f.rdInt16();
    m_DIMDEC = f.rdInt16();
    m_DIMTDEC = f.rdInt16();
    m_DIMALTU = f.rdInt16();
    m_DIMALTTD = f.rdInt16();
    m_DIMTXSTY = f.rdHardPointerId();
  }
  m_DIMSCALE = f.rdDouble();
  m_DIMASZ = f.rdDouble();
  m_DIMEXO = f.rdDouble();
  m_DIMDLI = f.rdDouble();
  m_DIMEXE = f.rdDouble();
  m_DIMRND = f.rdDouble();
  m_DIMDLE = f.rdDouble();
  m_DIMTP = f.rdDouble();
  m_DIMTM = f.rdDouble();
  if (v > 25)
  {
    m_DIMFXL = f.rdDouble();
    m_DIMJOGANG = f.rdDouble();
    m_DIMTFILL = f.rdInt16();
    m_DIMTFILLCLR.dwgIn(filer);
  }
  if (v > 21)
  {
    m_DIMTOL = f.rdBool();
    m_DIMLIM = f.rdBool();
    m_DIMTIH = f.rdBool();
    m_DIMTOH = f.rdBool();
    m_DIMSE1 = f.rdBool();
    m_DIMSE2 = f.rdBool();
    m_DIMTAD = f.rdInt16();
    m_DIMZIN = static_cast<NyUInt8>(f.rdInt16());
    m_DIMAZIN = f.rdInt16();
  }
  if (v > 25) m_DIMARCSYM = f.rdInt16();
  m_DIMTXT = f.rdDouble();
  m_DIMCEN = f.rdDouble();
  m_DIMTSZ = f.rdDouble();
  m_DIMALTF = f.rdDouble();
  m_DIMLFAC = f.rdDouble();
  m_DIMTVP = f.rdDouble();
  m_DIMTFAC = f.rdDouble();
  m_DIMGAP = f.rdDouble();
  if (v <= 21)
  {
    m_DIMPOST = f.rdString();
    m_DIMAPOST = f.rdString();
    dimBlockNames[0] = f.rdString();
    dimBlockNames[1] = f.rdString();
    dimBlockNames[2] = f.rdString();
  }
  else
  {
    m_DIMALTRND = f.rdDouble();
    m_DIMALT = f.rdBool();
    m_DIMALTD = f.rdInt16();
    m_DIMTOFL = f.rdBool();
    m_DIMSAH = f.rdBool();
    m_DIMTIX = f.rdBool();
    m_DIMSOXD = f.rdBool();
  }
  m_DIMCLRD.dwgIn(filer);
  m_DIMCLRE.dwgIn(filer);
  m_DIMCLRT.dwgIn(filer);
  if (v > 21)
  {
    m_DIMADEC = f.rdInt16();
    m_DIMDEC = f.rdInt16();
    m_DIMTDEC = f.rdInt16();
    m_DIMALTU = f.rdInt16();
    m_DIMALTTD = f.rdInt16();
    m_DIMAUNIT = f.rdInt16();
    m_DIMFRAC = f.rdInt16();
    m_DIMLUNIT = f.rdInt16();
    m_DIMDSEP = f.rdInt16();
    m_DIMTMOVE = f.rdInt16();
    m_DIMJUST = f.rdInt16();
    m_DIMSD1 = f.rdBool();
    m_DIMSD2 = f.rdBool();
    m_DIMTOLJ = static_cast<NyUInt8>(f.rdInt16());
    m_DIMTZIN = static_cast<NyUInt8>(f.rdInt16());
    m_DIMALTZ = static_cast<NyUInt8>(f.rdInt16());
    m_DIMALTTZ = static_cast<NyUInt8>(f.rdInt16());
    m_DIMUPT = f.rdBool();
    m_DIMATFIT = f.rdInt16();
  }
  if (v > 25) m_DIMFXLON = f.rdBool();
  if (v > 27)
  {
    m_DIMTXTDIRECTION = f.rdBool();
    m_DIMALTMZF = f.rdDouble();
    m_DIMALTMZS = f.rdString();
    m_DIMMZF = f.rdDouble();
    m_DIMMZS = f.rdString();
  }
  if (v > 21)
  {
    m_DIMTXSTY = f.rdHardPointerId();
    m_DIMLDRBLK = f.rdHardPointerId();
    m_DIMBLK = f.rdHardPointerId();
    m_DIMBLK1 = f.rdHardPointerId();
    m_DIMBLK2 = f.rdHardPointerId();
  }
  if (v > 25)
  {
    m_DIMLTYPE = f.rdHardPointerId();
    m_DIMLTEX1 = f.rdHardPointerId();
    m_DIMLTEX2 = f.rdHardPointerId();
  }
  if (v > 21)
  {
    m_DIMLWD = f.rdInt16();
    m_DIMLWE = f.rdInt16();
  }

  m_blockTableId = f.rdHardOwnershipId();
  m_layerTableId = f.rdHardOwnershipId();
  m_textStyleTableId = f.rdHardOwnershipId();
  m_linetypeTableId = f.rdHardOwnershipId();
  m_viewTableId = f.rdHardOwnershipId();
  m_ucsTableId = f.rdHardOwnershipId();
  m_viewportTableId = f.rdHardOwnershipId();
  m_regAppTableId = f.rdHardOwnershipId();
  m_dimStyleTableId = f.rdHardOwnershipId();
  if (v <= 23) m_vxTableId = f.rdHardOwnershipId();
  m_groupDictId = f.rdHardPointerId();
  m_mlineStyleDictId = f.rdHardPointerId();
  m_namedObjectsDictId = f.rdHardOwnershipId();
  if (v > 21)
  {
    m_TSTACKALIGN = f.rdInt16();
    m_TSTACKSIZE = f.rdInt16();
    m_HYPERLINKBASE = f.rdString();
    m_STYLESHEET = f.rdString();
    m_layoutDictId = f.rdHardPointerId();
    m_plotSettingsDictId = f.rdHardPointerId();
    m_plotStyleNameDictId = f.rdHardPointerId();
  }
  if (v > 23)
  {
    m_materialDictId = f.rdHardPointerId();
    m_colorDictId = f.rdHardPointerId();
  }
  if (v > 25) m_visualStyleDictId = f.rdHardPointerId();
  if (v > 29) m_furtherDictId = f.rdHardPointerId();
  if (v > 21)
  {
    const NyInt32 flags = f.rdInt32();
    m_CELWEIGHT = NyDb::lineWeightByIndex(static_cast<NyInt8>(flags & 0xFF) & 0x1F);
    m_ENDCAPS = (flags >> 5) & 3;
    m_JOINSTYLE = (flags >> 7) & 3;
    m_LWDISPLAY = (flags & 0x200) ? 0 : 1;
    m_XEDIT = (flags & 0x400) ? 0 : 1;
    m_EXTNAMES = (flags >> 11) & 1;
    m_PSTYLEMODE = (flags >> 13) & 1;
    m_OLESTARTUP = (flags >> 14) & 1;
    m_INSUNITS = f.rdInt16();
    m_CEPSNTYPE = f.rdInt16();
    if (m_CEPSNTYPE == 3) m_CEPSNID = f.rdHardPointerId();
    m_FINGERPRINTGUID = f.rdString();
    m_VERSIONGUID = f.rdString();
  }
  if (v > 23)
  {
    m_SORTENTS = f.rdUInt8();
    m_INDEXCTL = f.rdUInt8();
    m_HIDETEXT = f.rdUInt8();
    m_XCLIPFRAME = f.rdInt8();
    m_DIMASSOC = f.rdUInt8();
    m_HALOGAP = f.rdUInt8();
    m_OBSCUREDCOLOR = f.rdInt16();
    m_INTERSECTIONCOLOR = f.rdInt16();
    m_OBSCUREDLTYPE = f.rdUInt8();
    m_INTERSECTIONDISPLAY = f.rdUInt8();
    m_PROJECTNAME = f.rdString();
  }
  // The paper-space block is kept from files, or when the filer says it uses it.
  const NyDbObjectId paperSpace = f.rdHardPointerId();
  if (filerType == NyDb::kFileFiler || f.usesPaperSpaceId()) m_paperSpaceId = paperSpace;
  m_modelSpaceId = f.rdHardPointerId();
  m_linetypeByLayerId = f.rdHardPointerId();
  m_linetypeByBlockId = f.rdHardPointerId();
  m_linetypeContinuousId = f.rdHardPointerId();
  if (v > 25)
  {
    m_CAMERADISPLAY = f.rdBool();
    f.rdInt32();
    f.rdInt32();
    f.rdDouble();
    m_STEPSPERSEC = f.rdDouble();
    m_STEPSIZE = f.rdDouble();
    m_3DDWFPREC = f.rdDouble();
    m_LENSLENGTH = f.rdDouble();
    m_CAMERAHEIGHT = f.rdDouble();
    m_SOLIDHIST = f.rdInt8();
    m_SHOWHIST = f.rdInt8();
    m_PSOLWIDTH = f.rdDouble();
    m_PSOLHEIGHT = f.rdDouble();
    m_LOFTANG1 = f.rdDouble();
    m_LOFTANG2 = f.rdDouble();
    m_LOFTMAG1 = f.rdDouble();
    m_LOFTMAG2 = f.rdDouble();
    m_LOFTPARAM = f.rdInt16();
    m_LOFTNORMALS = f.rdInt8();
    m_LATITUDE = f.rdDouble();
    m_LONGITUDE = f.rdDouble();
    m_NORTHDIRECTION = f.rdDouble();
    m_TIMEZONE = f.rdInt32();
    m_LIGHTGLYPHDISPLAY = f.rdInt8();
    m_TILEMODELIGHTSYNCH = f.rdInt8();
    m_DWFFRAME = f.rdInt8();
    m_DGNFRAME = f.rdInt8();
    f.rdBool();
    m_INTERFERECOLOR.dwgIn(filer);
    m_INTERFEREOBJVS = f.rdHardPointerId();
    m_INTERFEREVPVS = f.rdHardPointerId();
    m_DRAGVS = f.rdHardPointerId();
    m_CSHADOW = f.rdInt8();
    m_SHADOWPLANELOCATION = f.rdDouble();
    if (filerType == NyDb::kUndoFiler)
    {
      // Undo records of the header refresh the dictionary ids.
      for (NyDbObjectId* id :
           {&m_layoutDictId, &m_plotSettingsDictId, &m_colorDictId, &m_materialDictId,
            &m_visualStyleDictId, &m_tableStyleDictId, &m_mleaderStyleDictId,
            &m_plotStyleNameDictId, &m_scaleListDictId, &m_detailViewStyleDictId,
            &m_sectionViewStyleDictId, &m_pointCloudDictId, &m_mlineStyleDictId, &m_groupDictId})
        *id = f.rdHardPointerId();
    }
  }
}

void NyDbDatabaseImpl::dwgInHeaderTail(NyDbDwgFiler* filer)
{
  const int v = filer->dwgVersion(nullptr);
  try
  {
    if (v >= 20)
      for (int i = 0; i < 4; ++i)
        filer->rdInt16();
    if (v >= 24)
    {
      filer->rdInt32();
      filer->rdInt32();
      filer->rdBool();
    }
  }
  catch (const NyError& e)
  {
    // The tail's values are dropped anyway: a section that ends early loses nothing.
    if (e.code() != eDwgObjectImproperlyRead) throw;
  }
}

void NyDbDatabaseImpl::dwgOutHeaderTail(NyDbDwgFiler* filer)
{
  const int v = filer->dwgVersion(nullptr);
  if (v >= 20)
    for (int i = 0; i < 4; ++i)
      filer->wrInt16(-1);
  if (v >= 24)
  {
    filer->wrInt32(0);
    filer->wrInt32(0);
    filer->wrBool(false);
  }
}

namespace
{
void writeAxis(const NyGeVector3d& axis, NyDbDwgFiler* filer)
{
  filer->wrPoint3d(NyGePoint3d(axis.x, axis.y, axis.z));
}

// The index of a lineweight in the DWG table: the first for weights, the last for the
// by-layer, by-block and default codes (the table holds -1 twice).
NyInt32 lineWeightIndex(NyInt32 weight)
{
  if (weight >= 0)
  {
    for (int i = 0; i < 32; ++i)
      if (kLineWeights[i] == weight) return i;
    return 0;
  }
  for (int i = 31; i >= 0; --i)
    if (kLineWeights[i] == weight) return i;
  return 29;
}

// Older headers name the arrowhead blocks: empty for the default arrowhead.
NyString arrowheadBlockName(const NyDbObjectId& blockId)
{
  if (blockId.isNull()) return NyString();
  NyDbObjectPtr object = blockId.openObject(NyDb::kForRead);
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}
} // namespace

void NyDbDatabaseImpl::dwgOutHeader(NyDbDwgFiler* filer) const
{
  const int filerType = filer->filerType();
  const int v = filer->dwgVersion(nullptr);
  NyDbDwgFiler& f = *filer;

  if (v > 29) f.wrInt64(m_REQUIREDVERSIONS);
  for (const double real : m_headerReals)
    f.wrDouble(real);
  for (const NyString& text : m_headerTexts)
    f.wrString(text);
  f.wrInt32(m_headerLongs[0]);
  f.wrInt32(m_headerLongs[1]);
  if (v <= 21) f.wrInt16(m_headerShort);
  if (v <= 23) f.wrHardPointerId(m_currentVpEntHeaderId);
  f.wrBool(m_DIMASO);
  f.wrBool(m_DIMSHO);
  if (v <= 21) f.wrBool(false);
  f.wrBool(m_PLINEGEN);
  f.wrBool(m_ORTHOMODE);
  f.wrBool(m_REGENMODE);
  f.wrBool(m_FILLMODE);
  f.wrBool(m_QTEXTMODE);
  f.wrBool(m_PSLTSCALE);
  f.wrBool(m_LIMCHECK);
  if (v <= 21) f.wrBool(false);
  if (v > 23) f.wrBool(false);
  f.wrBool(m_USRTIMER);
  f.wrBool(m_SKPOLY);
  f.wrBool(m_ANGDIR);
  f.wrBool(m_SPLFRAME);
  if (v <= 21) f.wrBool(false);
  if (v <= 21) f.wrBool(false);
  f.wrBool(m_MIRRTEXT);
  f.wrBool(m_WORLDVIEW);
  if (v <= 21) f.wrBool(false);
  f.wrBool(m_TILEMODE);
  f.wrBool(m_PLIMCHECK);
  f.wrBool(m_VISRETAIN);
  if (v <= 21) f.wrBool(false);
  f.wrBool(m_DISPSILH);
  f.wrBool(m_PELLIPSE);
  f.wrInt16(m_PROXYGRAPHICS);
  if (v <= 21) f.wrInt16(0);
  f.wrInt16(m_TREEDEPTH);
  f.wrInt16(m_LUNITS);
  f.wrInt16(m_LUPREC);
  f.wrInt16(m_AUNITS);
  f.wrInt16(m_AUPREC);
  if (v <= 21) f.wrInt16(0);
  f.wrInt16(m_ATTMODE);
  if (v <= 21) f.wrInt16(0);
  f.wrInt16(m_PDMODE);
  if (v <= 21) f.wrInt16(0);
  if (v > 23)
  {
    f.wrInt32(0);
    f.wrInt32(0);
    f.wrInt32(0);
  }
  f.wrInt16(m_USERI1);
  f.wrInt16(m_USERI2);
  f.wrInt16(m_USERI3);
  f.wrInt16(m_USERI4);
  f.wrInt16(m_USERI5);
  f.wrInt16(m_SPLINESEGS);
  f.wrInt16(m_SURFU);
  f.wrInt16(m_SURFV);
  f.wrInt16(m_SURFTYPE);
  f.wrInt16(m_SURFTAB1);
  f.wrInt16(m_SURFTAB2);
  f.wrInt16(m_SPLINETYPE);
  f.wrInt16(m_SHADEDGE);
  f.wrInt16(m_SHADEDIF);
  f.wrInt16(m_UNITMODE);
  f.wrInt16(m_MAXACTVP);
  f.wrInt16(m_ISOLINES);
  f.wrInt16(m_CMLJUST);
  f.wrInt16(m_TEXTQLTY);
  f.wrDouble(m_LTSCALE);
  f.wrDouble(m_TEXTSIZE);
  f.wrDouble(m_TRACEWID);
  f.wrDouble(m_SKETCHINC);
  f.wrDouble(m_FILLETRAD);
  f.wrDouble(m_THICKNESS);
  f.wrDouble(m_ANGBASE);
  f.wrDouble(m_PDSIZE);
  f.wrDouble(m_PLINEWID);
  f.wrDouble(m_USERR1);
  f.wrDouble(m_USERR2);
  f.wrDouble(m_USERR3);
  f.wrDouble(m_USERR4);
  f.wrDouble(m_USERR5);
  f.wrDouble(m_CHAMFERA);
  f.wrDouble(m_CHAMFERB);
  f.wrDouble(m_CHAMFERC);
  f.wrDouble(m_CHAMFERD);
  f.wrDouble(m_FACETRES);
  f.wrDouble(m_CMLSCALE);
  f.wrDouble(m_CELTSCALE);
  f.wrString(m_MENUNAME);
  writeTimeStamp(m_TDUCREATE, filer);
  writeTimeStamp(m_TDUUPDATE, filer);
  if (v > 23)
  {
    f.wrInt32(0);
    f.wrInt32(0);
    f.wrInt32(0);
  }
  writeTimeStamp(m_TDINDWG, filer);
  writeTimeStamp(m_TDUSRTIMER, filer);
  m_CECOLOR.dwgOut(filer);
  if (filerType == NyDb::kFileFiler) f.wrDbHandle(handseed());
  f.wrHardPointerId(m_CLAYER);
  f.wrHardPointerId(m_TEXTSTYLE);
  f.wrHardPointerId(m_CELTYPE);
  if (v > 25) f.wrHardPointerId(m_CMATERIAL);
  f.wrHardPointerId(m_DIMSTYLE);
  f.wrHardPointerId(m_CMLSTYLE);
  if (v > 21) f.wrDouble(m_PSVPSCALE);
  f.wrPoint3d(m_PINSBASE);
  f.wrPoint3d(m_PEXTMIN);
  f.wrPoint3d(m_PEXTMAX);
  f.wrPoint2d(m_PLIMMIN);
  f.wrPoint2d(m_PLIMMAX);
  f.wrDouble(m_PELEVATION);
  f.wrPoint3d(m_PUCSORG);
  writeAxis(m_PUCSXDIR, filer);
  writeAxis(m_PUCSYDIR, filer);
  f.wrHardPointerId(m_PUCSNAME);
  if (v > 21)
  {
    f.wrHardPointerId(m_paperUcsOrthoRefId);
    f.wrInt16(m_PUCSORTHOVIEW);
    f.wrHardPointerId(m_PUCSBASE);
    f.wrPoint3d(m_PUCSORGTOP);
    f.wrPoint3d(m_PUCSORGBOTTOM);
    f.wrPoint3d(m_PUCSORGLEFT);
    f.wrPoint3d(m_PUCSORGRIGHT);
    f.wrPoint3d(m_PUCSORGFRONT);
    f.wrPoint3d(m_PUCSORGBACK);
  }
  f.wrPoint3d(m_INSBASE);
  f.wrPoint3d(m_EXTMIN);
  f.wrPoint3d(m_EXTMAX);
  f.wrPoint2d(m_LIMMIN);
  f.wrPoint2d(m_LIMMAX);
  f.wrDouble(m_ELEVATION);
  f.wrPoint3d(m_UCSORG);
  writeAxis(m_UCSXDIR, filer);
  writeAxis(m_UCSYDIR, filer);
  f.wrHardPointerId(m_UCSNAME);
  if (v > 21)
  {
    f.wrHardPointerId(m_ucsOrthoRefId);
    f.wrInt16(m_UCSORTHOVIEW);
    f.wrHardPointerId(m_UCSBASE);
    f.wrPoint3d(m_UCSORGTOP);
    f.wrPoint3d(m_UCSORGBOTTOM);
    f.wrPoint3d(m_UCSORGLEFT);
    f.wrPoint3d(m_UCSORGRIGHT);
    f.wrPoint3d(m_UCSORGFRONT);
    f.wrPoint3d(m_UCSORGBACK);
    f.wrString(m_DIMPOST);
    f.wrString(m_DIMAPOST);
  }
  else
  {
    f.wrBool(m_DIMTOL);
    f.wrBool(m_DIMLIM);
    f.wrBool(m_DIMTIH);
    f.wrBool(m_DIMTOH);
    f.wrBool(m_DIMSE1);
    f.wrBool(m_DIMSE2);
    f.wrBool(m_DIMALT);
    f.wrBool(m_DIMTOFL);
    f.wrBool(m_DIMSAH);
    f.wrBool(m_DIMTIX);
    f.wrBool(m_DIMSOXD);
    f.wrUInt8(m_DIMALTD);
    f.wrUInt8(m_DIMZIN);
    f.wrBool(m_DIMSD1);
    f.wrBool(m_DIMSD2);
    f.wrUInt8(m_DIMTOLJ);
    f.wrUInt8(m_DIMJUST);
    // Older files store the fit as one number, which the record keeps in two.
    f.wrUInt8(static_cast<NyUInt8>(dimfit()));
    f.wrBool(m_DIMUPT);
    f.wrUInt8(m_DIMTZIN);
    f.wrUInt8(m_DIMALTZ);
    f.wrUInt8(m_DIMALTTZ);
    f.wrUInt8(m_DIMTAD);
    f.wrInt16(dimunit());
    f.wrInt16(m_DIMAUNIT);
    f.wrInt16(m_DIMDEC);
    f.wrInt16(m_DIMTDEC);
    f.wrInt16(m_DIMALTU);
    f.wrInt16(m_DIMALTTD);
    f.wrHardPointerId(m_DIMTXSTY);
  }
  f.wrDouble(m_DIMSCALE);
  f.wrDouble(m_DIMASZ);
  f.wrDouble(m_DIMEXO);
  f.wrDouble(m_DIMDLI);
  f.wrDouble(m_DIMEXE);
  f.wrDouble(m_DIMRND);
  f.wrDouble(m_DIMDLE);
  f.wrDouble(m_DIMTP);
  f.wrDouble(m_DIMTM);
  if (v > 25)
  {
    f.wrDouble(m_DIMFXL);
    f.wrDouble(m_DIMJOGANG);
    f.wrInt16(m_DIMTFILL);
    m_DIMTFILLCLR.dwgOut(filer);
  }
  if (v > 21)
  {
    f.wrBool(m_DIMTOL);
    f.wrBool(m_DIMLIM);
    f.wrBool(m_DIMTIH);
    f.wrBool(m_DIMTOH);
    f.wrBool(m_DIMSE1);
    f.wrBool(m_DIMSE2);
    f.wrInt16(m_DIMTAD);
    f.wrInt16(m_DIMZIN);
    f.wrInt16(m_DIMAZIN);
  }
  if (v > 25) f.wrInt16(m_DIMARCSYM);
  f.wrDouble(m_DIMTXT);
  f.wrDouble(m_DIMCEN);
  f.wrDouble(m_DIMTSZ);
  f.wrDouble(m_DIMALTF);
  f.wrDouble(m_DIMLFAC);
  f.wrDouble(m_DIMTVP);
  f.wrDouble(m_DIMTFAC);
  f.wrDouble(m_DIMGAP);
  if (v <= 21)
  {
    f.wrString(m_DIMPOST);
    f.wrString(m_DIMAPOST);
    for (const NyDbObjectId& block : {m_DIMBLK, m_DIMBLK1, m_DIMBLK2})
      f.wrString(arrowheadBlockName(block));
  }
  else
  {
    f.wrDouble(m_DIMALTRND);
    f.wrBool(m_DIMALT);
    f.wrInt16(m_DIMALTD);
    f.wrBool(m_DIMTOFL);
    f.wrBool(m_DIMSAH);
    f.wrBool(m_DIMTIX);
    f.wrBool(m_DIMSOXD);
  }
  m_DIMCLRD.dwgOut(filer);
  m_DIMCLRE.dwgOut(filer);
  m_DIMCLRT.dwgOut(filer);
  if (v > 21)
  {
    f.wrInt16(m_DIMADEC);
    f.wrInt16(m_DIMDEC);
    f.wrInt16(m_DIMTDEC);
    f.wrInt16(m_DIMALTU);
    f.wrInt16(m_DIMALTTD);
    f.wrInt16(m_DIMAUNIT);
    f.wrInt16(m_DIMFRAC);
    f.wrInt16(m_DIMLUNIT);
    f.wrInt16(m_DIMDSEP);
    f.wrInt16(m_DIMTMOVE);
    f.wrInt16(m_DIMJUST);
    f.wrBool(m_DIMSD1);
    f.wrBool(m_DIMSD2);
    f.wrInt16(m_DIMTOLJ);
    f.wrInt16(m_DIMTZIN);
    f.wrInt16(m_DIMALTZ);
    f.wrInt16(m_DIMALTTZ);
    f.wrBool(m_DIMUPT);
    f.wrInt16(m_DIMATFIT);
  }
  if (v > 25) f.wrBool(m_DIMFXLON);
  if (v > 27)
  {
    f.wrBool(m_DIMTXTDIRECTION);
    f.wrDouble(m_DIMALTMZF);
    f.wrString(m_DIMALTMZS);
    f.wrDouble(m_DIMMZF);
    f.wrString(m_DIMMZS);
  }
  if (v > 21)
  {
    f.wrHardPointerId(m_DIMTXSTY);
    f.wrHardPointerId(m_DIMLDRBLK);
    f.wrHardPointerId(m_DIMBLK);
    f.wrHardPointerId(m_DIMBLK1);
    f.wrHardPointerId(m_DIMBLK2);
  }
  if (v > 25)
  {
    f.wrHardPointerId(m_DIMLTYPE);
    f.wrHardPointerId(m_DIMLTEX1);
    f.wrHardPointerId(m_DIMLTEX2);
  }
  if (v > 21)
  {
    f.wrInt16(m_DIMLWD);
    f.wrInt16(m_DIMLWE);
  }

  f.wrHardOwnershipId(m_blockTableId);
  f.wrHardOwnershipId(m_layerTableId);
  f.wrHardOwnershipId(m_textStyleTableId);
  f.wrHardOwnershipId(m_linetypeTableId);
  f.wrHardOwnershipId(m_viewTableId);
  f.wrHardOwnershipId(m_ucsTableId);
  f.wrHardOwnershipId(m_viewportTableId);
  f.wrHardOwnershipId(m_regAppTableId);
  f.wrHardOwnershipId(m_dimStyleTableId);
  if (v <= 23) f.wrHardOwnershipId(m_vxTableId);
  f.wrHardPointerId(m_groupDictId);
  f.wrHardPointerId(m_mlineStyleDictId);
  f.wrHardOwnershipId(m_namedObjectsDictId);
  if (v > 21)
  {
    f.wrInt16(m_TSTACKALIGN);
    f.wrInt16(m_TSTACKSIZE);
    f.wrString(m_HYPERLINKBASE);
    f.wrString(m_STYLESHEET);
    f.wrHardPointerId(m_layoutDictId);
    f.wrHardPointerId(m_plotSettingsDictId);
    f.wrHardPointerId(m_plotStyleNameDictId);
  }
  if (v > 23)
  {
    f.wrHardPointerId(m_materialDictId);
    f.wrHardPointerId(m_colorDictId);
  }
  if (v > 25) f.wrHardPointerId(m_visualStyleDictId);
  if (v > 29) f.wrHardPointerId(m_furtherDictId);
  if (v > 21)
  {
    NyInt32 flags = lineWeightIndex(m_CELWEIGHT) & 0x1F;
    flags |= (m_ENDCAPS & 3) << 5;
    flags |= (m_JOINSTYLE & 3) << 7;
    if (!m_LWDISPLAY) flags |= 0x200;
    if (!m_XEDIT) flags |= 0x400;
    flags |= (m_EXTNAMES & 1) << 11;
    flags |= (m_PSTYLEMODE & 1) << 13;
    flags |= (m_OLESTARTUP & 1) << 14;
    f.wrInt32(flags);
    f.wrInt16(m_INSUNITS);
    f.wrInt16(m_CEPSNTYPE);
    if (m_CEPSNTYPE == 3) f.wrHardPointerId(m_CEPSNID);
    f.wrString(m_FINGERPRINTGUID);
    f.wrString(m_VERSIONGUID);
  }
  if (v > 23)
  {
    f.wrUInt8(m_SORTENTS);
    f.wrUInt8(m_INDEXCTL);
    f.wrUInt8(m_HIDETEXT);
    f.wrInt8(m_XCLIPFRAME);
    f.wrUInt8(m_DIMASSOC);
    f.wrUInt8(m_HALOGAP);
    f.wrInt16(m_OBSCUREDCOLOR);
    f.wrInt16(m_INTERSECTIONCOLOR);
    f.wrUInt8(m_OBSCUREDLTYPE);
    f.wrUInt8(m_INTERSECTIONDISPLAY);
    f.wrString(m_PROJECTNAME);
  }
  f.wrHardPointerId(m_paperSpaceId);
  f.wrHardPointerId(m_modelSpaceId);
  f.wrHardPointerId(m_linetypeByLayerId);
  f.wrHardPointerId(m_linetypeByBlockId);
  f.wrHardPointerId(m_linetypeContinuousId);
  if (v > 25)
  {
    f.wrBool(m_CAMERADISPLAY);
    f.wrInt32(0);
    f.wrInt32(0);
    f.wrDouble(0.0);
    f.wrDouble(m_STEPSPERSEC);
    f.wrDouble(m_STEPSIZE);
    f.wrDouble(m_3DDWFPREC);
    f.wrDouble(m_LENSLENGTH);
    f.wrDouble(m_CAMERAHEIGHT);
    f.wrInt8(m_SOLIDHIST);
    f.wrInt8(m_SHOWHIST);
    f.wrDouble(m_PSOLWIDTH);
    f.wrDouble(m_PSOLHEIGHT);
    f.wrDouble(m_LOFTANG1);
    f.wrDouble(m_LOFTANG2);
    f.wrDouble(m_LOFTMAG1);
    f.wrDouble(m_LOFTMAG2);
    f.wrInt16(m_LOFTPARAM);
    f.wrInt8(m_LOFTNORMALS);
    f.wrDouble(m_LATITUDE);
    f.wrDouble(m_LONGITUDE);
    f.wrDouble(m_NORTHDIRECTION);
    f.wrInt32(m_TIMEZONE);
    f.wrInt8(m_LIGHTGLYPHDISPLAY);
    f.wrInt8(m_TILEMODELIGHTSYNCH);
    f.wrInt8(m_DWFFRAME);
    f.wrInt8(m_DGNFRAME);
    f.wrBool(false);
    m_INTERFERECOLOR.dwgOut(filer);
    f.wrHardPointerId(m_INTERFEREOBJVS);
    f.wrHardPointerId(m_INTERFEREVPVS);
    f.wrHardPointerId(m_DRAGVS);
    f.wrInt8(m_CSHADOW);
    f.wrDouble(m_SHADOWPLANELOCATION);
    if (filerType == NyDb::kUndoFiler)
    {
      // Undo records of the header keep the dictionary ids.
      for (const NyDbObjectId* id :
           {&m_layoutDictId, &m_plotSettingsDictId, &m_colorDictId, &m_materialDictId,
            &m_visualStyleDictId, &m_tableStyleDictId, &m_mleaderStyleDictId,
            &m_plotStyleNameDictId, &m_scaleListDictId, &m_detailViewStyleDictId,
            &m_sectionViewStyleDictId, &m_pointCloudDictId, &m_mlineStyleDictId, &m_groupDictId})
        f.wrHardPointerId(*id);
    }
  }
}
