// NyDbDatabaseImpl's DWG header section: the header variables, dimension variables, table and
// dictionary ids and constants of AC1012 and later files, read in the order of the file version.
#include "NyDbDatabaseImpl.h"

#include "NyDbDwgFiler.h"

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
