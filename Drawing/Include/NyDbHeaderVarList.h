// NyDbHeaderVarList: the writable header variables of a drawing database in setter order, with
// the value type of their setters, their undo opcode, their check and their undo width.
//
// NY_DB_HEADER_SETTERS lists each variable once as X(name, type, opcode, check, width). `type`
// is the setter's value type (bool, NyInt8, NyInt16, NyUInt16, NyInt32, double, NyGePoint3d,
// NyGePoint2d, NyDbObjectId, NyCmColor, NyCmTransparency, NyString); `check` is one of the
// NYHV_ forms that the setters' source defines; `width` is 8 or 16 for the 32-bit values whose
// old value the undo record keeps narrower (0 otherwise). The list holds only macros and a type
// trait, so it can stand in widely used headers.
#ifndef NY_DB_HEADER_VAR_LIST_H
#define NY_DB_HEADER_VAR_LIST_H

class NyString;
class NyCmColor;
class NyCmTransparency;
class NyGePoint2d;
class NyGePoint3d;
class NyDbObjectId;

// How a setter takes its value: colours and strings by const reference, the rest by value.
template <class T> struct NyDbHeaderArg
{
  typedef T type;
};
template <> struct NyDbHeaderArg<NyString>
{
  typedef const NyString& type;
};
template <> struct NyDbHeaderArg<NyCmColor>
{
  typedef const NyCmColor& type;
};

// clang-format off
#define NY_DB_HEADER_SETTERS(X) \
  X(ANGBASE, double, 16, NYHV_NONE, 0) \
  X(ANGDIR, bool, 17, NYHV_NONE, 0) \
  X(INSBASE, NyGePoint3d, 18, NYHV_NONE, 0) \
  X(EXTMIN, NyGePoint3d, 19, NYHV_NONE, 0) \
  X(EXTMAX, NyGePoint3d, 20, NYHV_NONE, 0) \
  X(LIMMIN, NyGePoint2d, 21, NYHV_NONE, 0) \
  X(LIMMAX, NyGePoint2d, 22, NYHV_NONE, 0) \
  X(ORTHOMODE, bool, 23, NYHV_NONE, 0) \
  X(REGENMODE, bool, 24, NYHV_NONE, 0) \
  X(FILLMODE, bool, 25, NYHV_NONE, 0) \
  X(QTEXTMODE, bool, 26, NYHV_NONE, 0) \
  X(MIRRTEXT, bool, 27, NYHV_NONE, 0) \
  X(LTSCALE, double, 28, NYHV_GT0, 0) \
  X(ATTMODE, NyInt16, 29, NYHV_INT(0, 2), 0) \
  X(TEXTSIZE, double, 10, NYHV_NONE, 0) \
  X(TRACEWID, double, 30, NYHV_GE0, 0) \
  X(TEXTSTYLE, NyDbObjectId, 9, NYHV_NONE, 0) \
  X(CLAYER, NyDbObjectId, 31, NYHV_TABLE(m_layerTableId, false), 0) \
  X(CELTYPE, NyDbObjectId, 32, NYHV_TABLE(m_linetypeTableId, false), 0) \
  X(CECOLOR, NyCmColor, 33, NYHV_COLOR, 0) \
  X(CELTSCALE, double, 34, NYHV_GT0, 0) \
  X(CHAMFERA, double, 35, NYHV_GE0, 0) \
  X(CHAMFERB, double, 36, NYHV_GE0, 0) \
  X(CHAMFERC, double, 37, NYHV_GE0, 0) \
  X(CHAMFERD, double, 38, NYHV_NONE, 0) \
  X(DISPSILH, bool, 39, NYHV_NONE, 0) \
  X(DIMSTYLE, NyDbObjectId, 40, NYHV_TABLE(m_dimStyleTableId, false), 0) \
  X(DIMASO, bool, 41, NYHV_NONE, 0) \
  X(DIMSHO, bool, 42, NYHV_NONE, 0) \
  X(LUNITS, NyInt16, 43, NYHV_INT(1, 5), 0) \
  X(LUPREC, NyInt16, 44, NYHV_INT(0, 8), 0) \
  X(SKETCHINC, double, 45, NYHV_NONE, 0) \
  X(FILLETRAD, double, 46, NYHV_GE0, 0) \
  X(AUNITS, NyInt16, 47, NYHV_INT(0, 4), 0) \
  X(AUPREC, NyInt16, 48, NYHV_INT(0, 8), 0) \
  X(MENUNAME, NyString, 49, NYHV_NONE, 0) \
  X(ELEVATION, double, 50, NYHV_NONE, 0) \
  X(PELEVATION, double, 51, NYHV_NONE, 0) \
  X(THICKNESS, double, 52, NYHV_NONE, 0) \
  X(LIMCHECK, bool, 53, NYHV_NONE, 0) \
  X(SKPOLY, bool, 54, NYHV_NONE, 0) \
  X(USRTIMER, bool, 55, NYHV_NONE, 0) \
  X(PDMODE, NyInt16, 56, NYHV_PDMODE, 0) \
  X(PDSIZE, double, 57, NYHV_NONE, 0) \
  X(PLINEWID, double, 58, NYHV_NONE, 0) \
  X(SPLFRAME, bool, 59, NYHV_NONE, 0) \
  X(SPLINETYPE, NyInt16, 60, NYHV_INT(5, 6), 0) \
  X(SPLINESEGS, NyInt16, 61, NYHV_NONZERO, 0) \
  X(SURFTAB1, NyInt16, 62, NYHV_NONE, 0) \
  X(SURFTAB2, NyInt16, 63, NYHV_NONE, 0) \
  X(SURFTYPE, NyInt16, 64, NYHV_INT(5, 8), 0) \
  X(SURFU, NyInt16, 65, NYHV_INT(0, 200), 0) \
  X(SURFV, NyInt16, 66, NYHV_INT(0, 200), 0) \
  X(USERI1, NyInt16, 67, NYHV_NONE, 0) \
  X(USERI2, NyInt16, 68, NYHV_NONE, 0) \
  X(USERI3, NyInt16, 69, NYHV_NONE, 0) \
  X(USERI4, NyInt16, 70, NYHV_NONE, 0) \
  X(USERI5, NyInt16, 71, NYHV_NONE, 0) \
  X(USERR1, double, 72, NYHV_NONE, 0) \
  X(USERR2, double, 73, NYHV_NONE, 0) \
  X(USERR3, double, 74, NYHV_NONE, 0) \
  X(USERR4, double, 75, NYHV_NONE, 0) \
  X(PDFUNDERLAYSHADEDMODE, bool, 76, NYHV_NONE, 0) \
  X(USERR5, double, 77, NYHV_NONE, 0) \
  X(WORLDVIEW, bool, 78, NYHV_NONE, 0) \
  X(SHADEDGE, NyInt16, 79, NYHV_INT(0, 3), 0) \
  X(SHADEDIF, NyInt16, 80, NYHV_INT(0, 100), 0) \
  X(MAXACTVP, NyInt16, 81, NYHV_INT(2, 64), 0) \
  X(PINSBASE, NyGePoint3d, 82, NYHV_NONE, 0) \
  X(PLIMCHECK, bool, 83, NYHV_NONE, 0) \
  X(PEXTMIN, NyGePoint3d, 84, NYHV_NONE, 0) \
  X(PEXTMAX, NyGePoint3d, 85, NYHV_NONE, 0) \
  X(PLIMMIN, NyGePoint2d, 86, NYHV_NONE, 0) \
  X(PLIMMAX, NyGePoint2d, 87, NYHV_NONE, 0) \
  X(UCSNAME, NyDbObjectId, 88, NYHV_TABLE(m_ucsTableId, true), 0) \
  X(PUCSNAME, NyDbObjectId, 89, NYHV_TABLE(m_ucsTableId, true), 0) \
  X(UNITMODE, NyInt16, 90, NYHV_INT(0, 1), 0) \
  X(VISRETAIN, bool, 91, NYHV_NONE, 0) \
  X(PLINEGEN, bool, 92, NYHV_NONE, 0) \
  X(PSLTSCALE, bool, 93, NYHV_NONE, 0) \
  X(TREEDEPTH, NyInt16, 94, NYHV_NONE, 0) \
  X(CMLSTYLE, NyDbObjectId, 95, NYHV_DICT(m_mlineStyleDictId, false), 0) \
  X(CMLJUST, NyInt16, 96, NYHV_INT(0, 2), 0) \
  X(CMLSCALE, double, 97, NYHV_NONE, 0) \
  X(PROXYGRAPHICS, NyInt16, 98, NYHV_INT(0, 1), 0) \
  X(MEASUREMENT, NyInt32, 99, NYHV_INT(0, 1), 8) \
  X(CELWEIGHT, NyInt32, 100, NYHV_LWEIGHT, 16) \
  X(ENDCAPS, NyInt32, 101, NYHV_INT(0, 3), 8) \
  X(JOINSTYLE, NyInt32, 102, NYHV_INT(0, 3), 8) \
  X(LWDISPLAY, bool, 103, NYHV_NONE, 0) \
  X(INSUNITS, NyInt32, 104, NYHV_INT(0, 24), 8) \
  X(TSTACKALIGN, NyUInt16, 105, NYHV_INT(0, 2), 0) \
  X(TSTACKSIZE, NyUInt16, 106, NYHV_INT(25, 125), 0) \
  X(HYPERLINKBASE, NyString, 107, NYHV_NONE, 0) \
  X(STYLESHEET, NyString, 108, NYHV_NONE, 0) \
  X(XEDIT, bool, 109, NYHV_NONE, 0) \
  X(CEPSNTYPE, NyInt32, 110, NYHV_NONE, 8) \
  X(CEPSNID, NyDbObjectId, 111, NYHV_DICT(m_plotStyleNameDictId, true), 0) \
  X(FINGERPRINTGUID, NyString, 112, NYHV_NONE, 0) \
  X(VERSIONGUID, NyString, 113, NYHV_NONE, 0) \
  X(EXTNAMES, bool, 114, NYHV_NONE, 0) \
  X(PSVPSCALE, double, 115, NYHV_GE0, 0) \
  X(OLESTARTUP, bool, 116, NYHV_NONE, 0) \
  X(PELLIPSE, bool, 117, NYHV_NONE, 0) \
  X(ISOLINES, NyUInt16, 118, NYHV_INT(0, 2047), 0) \
  X(TEXTQLTY, NyUInt16, 119, NYHV_INT(0, 100), 0) \
  X(FACETRES, double, 120, NYHV_REAL(0.01, 10.0), 0) \
  X(PUCSBASE, NyDbObjectId, 121, NYHV_TABLE(m_ucsTableId, true), 0) \
  X(PUCSORTHOVIEW, NyInt16, 122, NYHV_INT(0, 6), 0) \
  X(PUCSORGTOP, NyGePoint3d, 123, NYHV_NONE, 0) \
  X(PUCSORGBOTTOM, NyGePoint3d, 124, NYHV_NONE, 0) \
  X(PUCSORGLEFT, NyGePoint3d, 125, NYHV_NONE, 0) \
  X(PUCSORGRIGHT, NyGePoint3d, 126, NYHV_NONE, 0) \
  X(PUCSORGFRONT, NyGePoint3d, 127, NYHV_NONE, 0) \
  X(PUCSORGBACK, NyGePoint3d, 128, NYHV_NONE, 0) \
  X(UCSBASE, NyDbObjectId, 129, NYHV_TABLE(m_ucsTableId, true), 0) \
  X(UCSORTHOVIEW, NyInt16, 130, NYHV_INT(0, 6), 0) \
  X(UCSORGTOP, NyGePoint3d, 131, NYHV_NONE, 0) \
  X(UCSORGBOTTOM, NyGePoint3d, 132, NYHV_NONE, 0) \
  X(UCSORGLEFT, NyGePoint3d, 133, NYHV_NONE, 0) \
  X(UCSORGRIGHT, NyGePoint3d, 134, NYHV_NONE, 0) \
  X(UCSORGFRONT, NyGePoint3d, 135, NYHV_NONE, 0) \
  X(UCSORGBACK, NyGePoint3d, 136, NYHV_NONE, 0) \
  X(CTABLESTYLE, NyDbObjectId, 137, NYHV_DICT(m_tableStyleDictId, false), 0) \
  X(CMLEADERSTYLE, NyDbObjectId, 138, NYHV_NONE, 0) \
  X(ANNOALLVISIBLE, bool, 140, NYHV_NONE, 0) \
  X(ANNOTATIVEDWG, NyInt8, 141, NYHV_ANNODWG, 0) \
  X(MSLTSCALE, bool, 142, NYHV_NONE, 0) \
  X(LAYEREVAL, NyInt16, 143, NYHV_INT(0, 2), 0) \
  X(LAYERNOTIFY, NyInt16, 144, NYHV_INT(-63, 63), 0) \
  X(LIGHTINGUNITS, NyInt16, 145, NYHV_INT(0, 2), 0) \
  X(LIGHTSINBLOCKS, NyInt16, 146, NYHV_INT(0, 1), 0) \
  X(DBCSTATE, NyInt16, 147, NYHV_INT(0, 1), 0) \
  X(INTERSECTIONCOLOR, NyInt16, 148, NYHV_INT(0, 257), 0) \
  X(INTERSECTIONDISPLAY, bool, 149, NYHV_NONE, 0) \
  X(HALOGAP, NyInt16, 150, NYHV_NONE, 0) \
  X(OBSCUREDCOLOR, NyInt16, 151, NYHV_INT(0, 257), 0) \
  X(OBSCUREDLTYPE, NyInt16, 152, NYHV_INT(0, 11), 0) \
  X(INDEXCTL, NyInt16, 153, NYHV_INT(0, 3), 0) \
  X(PROJECTNAME, NyString, 154, NYHV_NONE, 0) \
  X(SORTENTS, NyInt16, 155, NYHV_INT(0, 127), 0) \
  X(DIMASSOC, NyInt16, 156, NYHV_INT(0, 2), 0) \
  X(HIDETEXT, bool, 157, NYHV_NONE, 0) \
  X(DRAWORDERCTL, NyInt8, 158, NYHV_INT(0, 3), 0) \
  X(HPINHERIT, bool, 159, NYHV_NONE, 0) \
  X(HPORIGIN, NyGePoint2d, 160, NYHV_NONE, 0) \
  X(FIELDEVAL, NyInt16, 161, NYHV_INT(0, 31), 0) \
  X(MSOLESCALE, double, 162, NYHV_GE0, 0) \
  X(UPDATETHUMBNAIL, NyInt16, 163, NYHV_INT(0, 31), 0) \
  X(SOLIDHIST, NyInt8, 164, NYHV_INT(0, 1), 0) \
  X(SHOWHIST, NyInt8, 165, NYHV_INT(0, 2), 0) \
  X(PSOLWIDTH, double, 166, NYHV_REAL(2.2250738585072014e-308, 1.7976931348623157e+308), 0) \
  X(LOFTPARAM, NyInt32, 167, NYHV_INT(0, 15), 8) \
  X(LOFTNORMALS, NyInt32, 168, NYHV_INT(0, 6), 16) \
  X(LOFTANG1, double, 169, NYHV_REAL(0.0, 6.283185307179586), 0) \
  X(LOFTANG2, double, 170, NYHV_REAL(0.0, 6.283185307179586), 0) \
  X(LOFTMAG1, double, 171, NYHV_REAL(0.0, 1e100), 0) \
  X(LOFTMAG2, double, 172, NYHV_REAL(0.0, 1e100), 0) \
  X(LATITUDE, double, 173, NYHV_REALTOL(-90.0, 90.0), 0) \
  X(LONGITUDE, double, 174, NYHV_REALTOL(-180.0, 180.0), 0) \
  X(NORTHDIRECTION, double, 175, NYHV_NONE, 0) \
  X(TIMEZONE, NyInt32, 176, NYHV_INT(-12000, 13000), 16) \
  X(LIGHTGLYPHDISPLAY, NyInt8, 177, NYHV_INT(0, 1), 0) \
  X(TILEMODELIGHTSYNCH, NyInt8, 178, NYHV_INT(0, 1), 0) \
  X(INTERFERECOLOR, NyCmColor, 179, NYHV_NONE, 0) \
  X(INTERFEREOBJVS, NyDbObjectId, 180, NYHV_DICT(m_visualStyleDictId, true), 0) \
  X(INTERFEREVPVS, NyDbObjectId, 181, NYHV_DICT(m_visualStyleDictId, true), 0) \
  X(DRAGVS, NyDbObjectId, 182, NYHV_DICT(m_visualStyleDictId, true), 0) \
  X(CSHADOW, NyInt32, 183, NYHV_INT(0, 3), 8) \
  X(SHADOWPLANELOCATION, double, 184, NYHV_NONE, 0) \
  X(CAMERADISPLAY, bool, 185, NYHV_NONE, 0) \
  X(LENSLENGTH, double, 186, NYHV_GT0, 0) \
  X(CAMERAHEIGHT, double, 187, NYHV_NONE, 0) \
  X(STEPSPERSEC, double, 188, NYHV_REAL(1.0, 30.0), 0) \
  X(STEPSIZE, double, 189, NYHV_REAL(1e-6, 1e6), 0) \
  X(3DDWFPREC, double, 190, NYHV_REAL(1.0, 6.0), 0) \
  X(PSOLHEIGHT, double, 191, NYHV_NONE, 0) \
  X(CMATERIAL, NyDbObjectId, 192, NYHV_DICT(m_materialDictId, true), 0) \
  X(DWFFRAME, NyInt8, 193, NYHV_INT(0, 2), 0) \
  X(DGNFRAME, NyInt8, 194, NYHV_INT(0, 2), 0) \
  X(REALWORLDSCALE, bool, 195, NYHV_NONE, 0) \
  X(DXEVAL, NyInt16, 196, NYHV_INT(0, 511), 0) \
  X(GEOLATLONGFORMAT, NyInt16, 197, NYHV_INT(0, 1), 0) \
  X(GEOMARKERVISIBILITY, NyInt16, 198, NYHV_INT(0, 1), 0) \
  X(PREVIEWTYPE, NyInt16, 199, NYHV_INT(0, 1), 0) \
  X(EXPORTMODELSPACE, NyInt16, 200, NYHV_INT(0, 2), 0) \
  X(EXPORTPAPERSPACE, NyInt16, 201, NYHV_INT(0, 1), 0) \
  X(EXPORTPAGESETUP, NyInt16, 202, NYHV_INT(0, 1), 0) \
  X(FRAME, NyInt16, 203, NYHV_INT(0, 3), 0) \
  X(PDFFRAME, NyInt16, 204, NYHV_INT(0, 2), 0) \
  X(XCLIPFRAME, NyInt16, 205, NYHV_INT(0, 2), 0) \
  X(MESHTYPE, NyInt16, 206, NYHV_INT(0, 1), 0) \
  X(SKYSTATUS, NyInt16, 207, NYHV_INT(0, 2), 0) \
  X(HPLAYER, NyString, 208, NYHV_NONE, 0) \
  X(MIRRHATCH, NyInt16, 209, NYHV_INT(0, 1), 0) \
  X(HPTRANSPARENCY, NyCmTransparency, 210, NYHV_NONE, 0) \
  X(HPCOLOR, NyCmColor, 211, NYHV_NONE, 0) \
  X(HPBACKGROUNDCOLOR, NyCmColor, 212, NYHV_NONE, 0) \
  X(CETRANSPARENCY, NyCmTransparency, 213, NYHV_TRANSPARENCY, 0) \
  X(CVIEWDETAILSTYLE, NyDbObjectId, 214, NYHV_DICT(m_detailViewStyleDictId, false), 0) \
  X(CVIEWSECTIONSTYLE, NyDbObjectId, 215, NYHV_DICT(m_sectionViewStyleDictId, false), 0) \
  X(WIPEOUTFRAME, NyInt16, 216, NYHV_INT(0, 2), 0) \
  X(POINTCLOUDCLIPFRAME, NyInt16, 217, NYHV_INT(0, 2), 0) \
  X(MLEADERSCALE, double, 218, NYHV_GE0, 0) \
  X(DYNCONSTRAINTDISPLAY, bool, 219, NYHV_NONE, 0) \
  X(VIEWUPDATEAUTO, NyInt16, 220, NYHV_INT(0, 1), 0) \
  X(VSACURVATUREHIGH, double, 221, NYHV_NONE, 0) \
  X(VSACURVATURELOW, double, 222, NYHV_NONE, 0) \
  X(VSACURVATURETYPE, NyInt16, 223, NYHV_INT(0, 3), 0) \
  X(VSADRAFTANGLEHIGH, double, 224, NYHV_REALTOL(-90.0, 90.0), 0) \
  X(VSADRAFTANGLELOW, double, 225, NYHV_REALTOL(-90.0, 90.0), 0) \
  X(VSAZEBRACOLOR1, NyString, 226, NYHV_NONE, 0) \
  X(VSAZEBRACOLOR2, NyString, 227, NYHV_NONE, 0) \
  X(VSAZEBRADIRECTION, NyInt16, 228, NYHV_INT(0, 90), 0) \
  X(VSAZEBRASIZE, NyInt16, 229, NYHV_INT(-32768, 32767), 0) \
  X(VSAZEBRATYPE, NyInt16, 230, NYHV_INT(0, 1), 0) \
  X(GEOMARKPOSITIONSIZE, double, 231, NYHV_GE0, 0) \
  X(POINTCLOUDPOINTSIZE, NyInt16, 232, NYHV_INT(1, 10), 0) \
  X(DIMLAYER, NyString, 233, NYHV_NONE, 0) \
  X(SECTIONOFFSETINC, double, 234, NYHV_NONE, 0) \
  X(SECTIONTHICKNESSINC, double, 235, NYHV_NONE, 0) \
  X(XREFOVERRIDE, NyInt16, 236, NYHV_INT(0, 1), 0) \
  X(CENTERCROSSGAP, NyString, 237, NYHV_NONE, 0) \
  X(CENTERCROSSSIZE, NyString, 238, NYHV_NONE, 0) \
  X(CENTEREXE, double, 239, NYHV_NONE, 0) \
  X(CENTERLAYER, NyString, 240, NYHV_NONE, 0) \
  X(CENTERLTSCALE, double, 241, NYHV_GT0, 0) \
  X(CENTERLTYPE, NyString, 242, NYHV_NONE, 0) \
  X(CENTERLTYPEFILE, NyString, 243, NYHV_NONE, 0) \
  X(CENTERMARKEXE, bool, 244, NYHV_NONE, 0)

// Variables whose changes reach the reactors through hooks of their own but whose setters do
// more than the common protocol (the layout switch of TILEMODE, the scale of CANNOSCALE).
#define NY_DB_HEADER_OTHER_WRITABLE(X) \
  X(TILEMODE) \
  X(CANNOSCALE)

// Variables with a changed hook only: they have a getter but no setter of their own.
#define NY_DB_HEADER_READ_ONLY(X) \
  X(TDUCREATE) \
  X(TDUUPDATE) \
  X(TDINDWG) \
  X(TDUSRTIMER) \
  X(PSTYLEMODE) \
  X(UCSORG) \
  X(UCSXDIR) \
  X(UCSYDIR) \
  X(PUCSORG) \
  X(PUCSXDIR) \
  X(PUCSYDIR) \
  X(DWGCODEPAGE) \
  X(REQUIREDVERSIONS) \
  X(TRACECURRENT) \
  X(TRACEMODE) \
  X(TRACEDISPLAYMODE)
// clang-format on

// The dimension variables of the header in setter order: X(name, check name, type, opcode,
// check, width). Their checks carry the name in lower case; their notifications the header name.
// clang-format off
#define NY_DB_DIM_SETTERS(X) \
  X(DIMADEC, dimadec, NyInt16, 359, NYHV_INT(0, 8), 0) \
  X(DIMALT, dimalt, bool, 360, NYHV_NONE, 0) \
  X(DIMALTD, dimaltd, NyUInt16, 361, NYHV_INT(0, 8), 0) \
  X(DIMALTF, dimaltf, double, 362, NYHV_REAL(2.2250738585072014e-308, 1.7976931348623157e+308), 0) \
  X(DIMALTRND, dimaltrnd, double, 363, NYHV_REAL(0.0, 1.7976931348623157e+308), 0) \
  X(DIMALTTD, dimalttd, NyInt16, 364, NYHV_INT(0, 8), 0) \
  X(DIMALTTZ, dimalttz, NyUInt8, 365, NYHV_INT(0, 15), 0) \
  X(DIMALTU, dimaltu, NyInt16, 366, NYHV_INT(1, 8), 0) \
  X(DIMALTZ, dimaltz, NyUInt8, 367, NYHV_INT(0, 15), 0) \
  X(DIMAPOST, dimapost, NyString, 368, NYHV_NONE, 0) \
  X(DIMASZ, dimasz, double, 369, NYHV_REAL(0.0, 1.7976931348623157e+308), 0) \
  X(DIMATFIT, dimatfit, NyInt16, 370, NYHV_INT(0, 3), 0) \
  X(DIMAUNIT, dimaunit, NyInt16, 371, NYHV_INT(0, 4), 0) \
  X(DIMAZIN, dimazin, NyInt16, 372, NYHV_INT(0, 3), 0) \
  X(DIMBLK, dimblk, NyDbObjectId, 373, NYHV_TABLE(m_blockTableId, true), 0) \
  X(DIMBLK1, dimblk1, NyDbObjectId, 374, NYHV_TABLE(m_blockTableId, true), 0) \
  X(DIMBLK2, dimblk2, NyDbObjectId, 375, NYHV_TABLE(m_blockTableId, true), 0) \
  X(DIMCEN, dimcen, double, 376, NYHV_NONE, 0) \
  X(DIMCLRD, dimclrd, NyCmColor, 377, NYHV_NONE, 0) \
  X(DIMCLRE, dimclre, NyCmColor, 378, NYHV_NONE, 0) \
  X(DIMCLRT, dimclrt, NyCmColor, 379, NYHV_NONE, 0) \
  X(DIMDEC, dimdec, NyInt16, 380, NYHV_INT(0, 8), 0) \
  X(DIMDLE, dimdle, double, 381, NYHV_REAL(0.0, 1.7976931348623157e+308), 0) \
  X(DIMDLI, dimdli, double, 382, NYHV_GE0, 0) \
  X(DIMDSEP, dimdsep, NyInt16, 383, NYHV_NONE, 0) \
  X(DIMEXE, dimexe, double, 384, NYHV_GE0, 0) \
  X(DIMEXO, dimexo, double, 385, NYHV_GE0, 0) \
  X(DIMFRAC, dimfrac, NyInt16, 386, NYHV_INT(0, 2), 0) \
  X(DIMGAP, dimgap, double, 387, NYHV_NONE, 0) \
  X(DIMJUST, dimjust, NyUInt16, 388, NYHV_INT(0, 4), 0) \
  X(DIMLDRBLK, dimldrblk, NyDbObjectId, 389, NYHV_TABLE(m_blockTableId, true), 0) \
  X(DIMLFAC, dimlfac, double, 390, NYHV_NONE, 0) \
  X(DIMLIM, dimlim, bool, 391, NYHV_NONE, 0) \
  X(DIMLUNIT, dimlunit, NyInt16, 392, NYHV_INT(1, 6), 0) \
  X(DIMLWD, dimlwd, NyInt32, 393, NYHV_LWEIGHT, 16) \
  X(DIMLWE, dimlwe, NyInt32, 394, NYHV_LWEIGHT, 16) \
  X(DIMPOST, dimpost, NyString, 395, NYHV_NONE, 0) \
  X(DIMRND, dimrnd, double, 396, NYHV_GE0, 0) \
  X(DIMSAH, dimsah, bool, 397, NYHV_NONE, 0) \
  X(DIMSCALE, dimscale, double, 398, NYHV_GE0, 0) \
  X(DIMSD1, dimsd1, bool, 399, NYHV_NONE, 0) \
  X(DIMSD2, dimsd2, bool, 400, NYHV_NONE, 0) \
  X(DIMSE1, dimse1, bool, 401, NYHV_NONE, 0) \
  X(DIMSE2, dimse2, bool, 402, NYHV_NONE, 0) \
  X(DIMSOXD, dimsoxd, bool, 403, NYHV_NONE, 0) \
  X(DIMTAD, dimtad, NyInt16, 404, NYHV_INT(0, 4), 0) \
  X(DIMTDEC, dimtdec, NyInt16, 405, NYHV_INT(0, 8), 0) \
  X(DIMTFAC, dimtfac, double, 406, NYHV_GT0, 0) \
  X(DIMTIH, dimtih, bool, 407, NYHV_NONE, 0) \
  X(DIMTIX, dimtix, bool, 408, NYHV_NONE, 0) \
  X(DIMTM, dimtm, double, 409, NYHV_NONE, 0) \
  X(DIMTMOVE, dimtmove, NyInt16, 410, NYHV_INT(0, 2), 0) \
  X(DIMTOFL, dimtofl, bool, 411, NYHV_NONE, 0) \
  X(DIMTOH, dimtoh, bool, 412, NYHV_NONE, 0) \
  X(DIMTOL, dimtol, bool, 413, NYHV_NONE, 0) \
  X(DIMTOLJ, dimtolj, NyUInt8, 414, NYHV_INT(0, 2), 0) \
  X(DIMTP, dimtp, double, 415, NYHV_NONE, 0) \
  X(DIMTSZ, dimtsz, double, 416, NYHV_GE0, 0) \
  X(DIMTVP, dimtvp, double, 417, NYHV_NONE, 0) \
  X(DIMTXSTY, dimtxsty, NyDbObjectId, 418, NYHV_TABLE(m_textStyleTableId, true), 0) \
  X(DIMTXT, dimtxt, double, 419, NYHV_GT0, 0) \
  X(DIMTZIN, dimtzin, NyUInt8, 420, NYHV_INT(0, 15), 0) \
  X(DIMUPT, dimupt, bool, 421, NYHV_NONE, 0) \
  X(DIMZIN, dimzin, NyUInt8, 422, NYHV_INT(0, 15), 0) \
  X(DIMFXL, dimfxl, double, 423, NYHV_NONE, 0) \
  X(DIMFXLON, dimfxlon, bool, 424, NYHV_NONE, 0) \
  X(DIMJOGANG, dimjogang, double, 425, NYHV_REALTOL(0.08726646259971647, 1.5707963267948966), 0) \
  X(DIMTFILL, dimtfill, NyInt16, 426, NYHV_INT(0, 2), 0) \
  X(DIMTFILLCLR, dimtfillclr, NyCmColor, 427, NYHV_NONE, 0) \
  X(DIMARCSYM, dimarcsym, NyInt16, 428, NYHV_INT(0, 2), 0) \
  X(DIMLTYPE, dimltype, NyDbObjectId, 429, NYHV_TABLE(m_linetypeTableId, true), 0) \
  X(DIMLTEX1, dimltex1, NyDbObjectId, 430, NYHV_TABLE(m_linetypeTableId, true), 0) \
  X(DIMLTEX2, dimltex2, NyDbObjectId, 431, NYHV_TABLE(m_linetypeTableId, true), 0) \
  X(DIMTXTDIRECTION, dimtxtdirection, bool, 432, NYHV_NONE, 0) \
  X(DIMMZF, dimmzf, double, 433, NYHV_NONE, 0) \
  X(DIMMZS, dimmzs, NyString, 434, NYHV_NONE, 0) \
  X(DIMALTMZF, dimaltmzf, double, 435, NYHV_NONE, 0) \
  X(DIMALTMZS, dimaltmzs, NyString, 436, NYHV_NONE, 0)
// clang-format on

#endif
