// NyDbHeaderVars: the header variables of a drawing database in their storage order, with the
// value each has in a new database (imperial) and the metric values of setDefaults.
//
// NY_DB_HEADER_VARIABLES lists every variable once as X(name, type, imperial, metric); the
// record below has one field per variable, named m_<name>. FINGERPRINTGUID gets the text of a
// newly generated GUID wherever the defaults are set; its listed value is only a placeholder.
// The values are plain data: no notification, undo or range check (the database's setters do
// those).
#ifndef NY_DB_HEADER_VARS_H
#define NY_DB_HEADER_VARS_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbFileNames.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"
#include "NyTimeStamp.h"

// A transparency from its filed word (method in the high byte).
inline NyCmTransparency nyDbTransparencyWord(NyUInt32 word)
{
  NyCmTransparency transparency;
  transparency.serializeIn(word);
  return transparency;
}

#define NY_DB_HEADER_VARIABLES(X)                                                                  \
  X(ANGBASE, double, 0.0, 0.0)                                                                     \
  X(ANGDIR, NyUInt8, 0, 0)                                                                         \
  X(INSBASE, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                              \
  X(EXTMIN, NyGePoint3d, NyGePoint3d(1e20, 1e20, 1e20), NyGePoint3d(1e20, 1e20, 1e20))             \
  X(EXTMAX, NyGePoint3d, NyGePoint3d(-1e20, -1e20, -1e20), NyGePoint3d(-1e20, -1e20, -1e20))       \
  X(LIMMIN, NyGePoint2d, NyGePoint2d(0, 0), NyGePoint2d(0, 0))                                     \
  X(LIMMAX, NyGePoint2d, NyGePoint2d(12, 9), NyGePoint2d(420, 297))                                \
  X(ORTHOMODE, NyUInt8, 0, 0)                                                                      \
  X(REGENMODE, NyUInt8, 1, 1)                                                                      \
  X(FILLMODE, NyUInt8, 1, 1)                                                                       \
  X(QTEXTMODE, NyUInt8, 0, 0)                                                                      \
  X(MIRRTEXT, NyUInt8, 1, 1)                                                                       \
  X(LTSCALE, double, 1.0, 1.0)                                                                     \
  X(ATTMODE, NyInt16, 1, 1)                                                                        \
  X(TEXTSIZE, double, 0.2, 2.5)                                                                    \
  X(TRACEWID, double, 0.05, 1.0)                                                                   \
  X(TEXTSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                       \
  X(CLAYER, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                          \
  X(CELTYPE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                         \
  X(CECOLOR, NyCmColor, NyCmColor(NyCmEntityColor::kByLayer),                                      \
    NyCmColor(NyCmEntityColor::kByLayer))                                                          \
  X(CELTSCALE, double, 1.0, 1.0)                                                                   \
  X(CHAMFERA, double, 0.0, 0.0)                                                                    \
  X(CHAMFERB, double, 0.0, 0.0)                                                                    \
  X(CHAMFERC, double, 0.0, 0.0)                                                                    \
  X(CHAMFERD, double, 0.0, 0.0)                                                                    \
  X(DISPSILH, NyUInt8, 0, 0)                                                                       \
  X(DIMSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                        \
  X(DIMASO, NyUInt8, 1, 1)                                                                         \
  X(DIMSHO, NyUInt8, 1, 1)                                                                         \
  X(LUNITS, NyInt16, 2, 2)                                                                         \
  X(LUPREC, NyInt16, 4, 4)                                                                         \
  X(SKETCHINC, double, 0.1, 1.0)                                                                   \
  X(FILLETRAD, double, 0.0, 0.0)                                                                   \
  X(AUNITS, NyInt16, 0, 0)                                                                         \
  X(AUPREC, NyInt16, 0, 0)                                                                         \
  X(MENUNAME, NyString, NyString(L"."), NyString(L"."))                                            \
  X(ELEVATION, double, 0.0, 0.0)                                                                   \
  X(PELEVATION, double, 0.0, 0.0)                                                                  \
  X(THICKNESS, double, 0.0, 0.0)                                                                   \
  X(LIMCHECK, NyUInt8, 0, 0)                                                                       \
  X(SKPOLY, NyUInt8, 0, 0)                                                                         \
  X(TDUCREATE, NyTimeStamp, NyTimeStamp(), NyTimeStamp())                                          \
  X(TDUUPDATE, NyTimeStamp, NyTimeStamp(), NyTimeStamp())                                          \
  X(TDINDWG, NyTimeStamp, NyTimeStamp(), NyTimeStamp())                                            \
  X(TDUSRTIMER, NyTimeStamp, NyTimeStamp(), NyTimeStamp())                                         \
  X(USRTIMER, NyUInt8, 1, 1)                                                                       \
  X(PDMODE, NyInt16, 0, 0)                                                                         \
  X(PDSIZE, double, 0.0, 0.0)                                                                      \
  X(PLINEWID, double, 0.0, 0.0)                                                                    \
  X(SPLFRAME, NyUInt8, 0, 0)                                                                       \
  X(SPLINETYPE, NyInt16, 6, 6)                                                                     \
  X(SPLINESEGS, NyInt16, 8, 8)                                                                     \
  X(SURFTAB1, NyInt16, 6, 6)                                                                       \
  X(SURFTAB2, NyInt16, 6, 6)                                                                       \
  X(SURFTYPE, NyInt16, 6, 6)                                                                       \
  X(SURFU, NyInt16, 6, 6)                                                                          \
  X(SURFV, NyInt16, 6, 6)                                                                          \
  X(USERI1, NyInt16, 0, 0)                                                                         \
  X(USERI2, NyInt16, 0, 0)                                                                         \
  X(USERI3, NyInt16, 0, 0)                                                                         \
  X(USERI4, NyInt16, 0, 0)                                                                         \
  X(USERI5, NyInt16, 0, 0)                                                                         \
  X(USERR1, double, 0.0, 0.0)                                                                      \
  X(USERR2, double, 0.0, 0.0)                                                                      \
  X(USERR3, double, 0.0, 0.0)                                                                      \
  X(USERR4, double, 0.0, 0.0)                                                                      \
  X(PDFUNDERLAYSHADEDMODE, NyUInt8, 0, 0)                                                          \
  X(USERR5, double, 0.0, 0.0)                                                                      \
  X(WORLDVIEW, NyUInt8, 1, 1)                                                                      \
  X(SHADEDGE, NyInt16, 3, 3)                                                                       \
  X(SHADEDIF, NyInt16, 70, 70)                                                                     \
  X(TILEMODE, NyUInt8, 1, 1)                                                                       \
  X(MAXACTVP, NyInt16, 64, 64)                                                                     \
  X(PINSBASE, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                             \
  X(PLIMCHECK, NyUInt8, 0, 0)                                                                      \
  X(PEXTMIN, NyGePoint3d, NyGePoint3d(1e20, 1e20, 1e20), NyGePoint3d(1e20, 1e20, 1e20))            \
  X(PEXTMAX, NyGePoint3d, NyGePoint3d(-1e20, -1e20, -1e20), NyGePoint3d(-1e20, -1e20, -1e20))      \
  X(PLIMMIN, NyGePoint2d, NyGePoint2d(0, 0), NyGePoint2d(0, 0))                                    \
  X(PLIMMAX, NyGePoint2d, NyGePoint2d(12, 9), NyGePoint2d(420, 297))                               \
  X(UCSNAME, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                         \
  X(PUCSNAME, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                        \
  X(UNITMODE, NyInt16, 0, 0)                                                                       \
  X(VISRETAIN, NyUInt8, 1, 1)                                                                      \
  X(PLINEGEN, NyUInt8, 0, 0)                                                                       \
  X(PSLTSCALE, NyUInt8, 1, 1)                                                                      \
  X(TREEDEPTH, NyInt16, 3020, 3020)                                                                \
  X(CMLSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                        \
  X(CMLJUST, NyInt16, 0, 0)                                                                        \
  X(CMLSCALE, double, 1.0, 20.0)                                                                   \
  X(PROXYGRAPHICS, NyInt16, 1, 1)                                                                  \
  X(MEASUREMENT, NyInt32, 0, 1)                                                                    \
  X(CELWEIGHT, NyInt32, -1, -1)                                                                    \
  X(ENDCAPS, NyInt32, 0, 0)                                                                        \
  X(JOINSTYLE, NyInt32, 0, 0)                                                                      \
  X(LWDISPLAY, NyUInt8, 0, 0)                                                                      \
  X(INSUNITS, NyInt32, 1, 4)                                                                       \
  X(TSTACKALIGN, NyInt16, 1, 1)                                                                    \
  X(TSTACKSIZE, NyInt16, 70, 70)                                                                   \
  X(HYPERLINKBASE, NyString, NyString(), NyString())                                               \
  X(STYLESHEET, NyString, NyString(), NyString())                                                  \
  X(XEDIT, NyUInt8, 1, 1)                                                                          \
  X(CEPSNTYPE, NyInt32, 0, 0)                                                                      \
  X(CEPSNID, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                         \
  X(PSTYLEMODE, NyUInt8, 1, 1)                                                                     \
  X(FINGERPRINTGUID, NyString, NyString(), NyString())                                             \
  X(VERSIONGUID, NyString, NyString(L"{FAEB1C32-E019-11D5-929B-00C0DF256EC4}"),                    \
    NyString(L"{FAEB1C32-E019-11D5-929B-00C0DF256EC4}"))                                           \
  X(EXTNAMES, NyUInt8, 1, 1)                                                                       \
  X(PSVPSCALE, double, 0.0, 0.0)                                                                   \
  X(OLESTARTUP, NyUInt8, 0, 0)                                                                     \
  X(PELLIPSE, NyUInt8, 0, 0)                                                                       \
  X(ISOLINES, NyInt16, 4, 4)                                                                       \
  X(TEXTQLTY, NyInt16, 50, 50)                                                                     \
  X(FACETRES, double, 0.5, 0.5)                                                                    \
  X(UCSORG, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                               \
  X(UCSXDIR, NyGeVector3d, NyGeVector3d(1, 0, 0), NyGeVector3d(1, 0, 0))                           \
  X(UCSYDIR, NyGeVector3d, NyGeVector3d(0, 1, 0), NyGeVector3d(0, 1, 0))                           \
  X(PUCSBASE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                        \
  X(PUCSORG, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                              \
  X(PUCSXDIR, NyGeVector3d, NyGeVector3d(1, 0, 0), NyGeVector3d(1, 0, 0))                          \
  X(PUCSYDIR, NyGeVector3d, NyGeVector3d(0, 1, 0), NyGeVector3d(0, 1, 0))                          \
  X(PUCSORTHOVIEW, NyInt16, 0, 0)                                                                  \
  X(PUCSORGTOP, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                           \
  X(PUCSORGBOTTOM, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                        \
  X(PUCSORGLEFT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                          \
  X(PUCSORGRIGHT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                         \
  X(PUCSORGFRONT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                         \
  X(PUCSORGBACK, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                          \
  X(UCSBASE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                         \
  X(UCSORTHOVIEW, NyInt16, 0, 0)                                                                   \
  X(UCSORGTOP, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                            \
  X(UCSORGBOTTOM, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                         \
  X(UCSORGLEFT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                           \
  X(UCSORGRIGHT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                          \
  X(UCSORGFRONT, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                          \
  X(UCSORGBACK, NyGePoint3d, NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0))                           \
  X(DWGCODEPAGE, NyInt32, 30, 30)                                                                  \
  X(CTABLESTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                     \
  X(CMLEADERSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(CANNOSCALE, NyRxObjectPtr, NyRxObjectPtr(), NyRxObjectPtr())                                   \
  X(ANNOALLVISIBLE, NyUInt8, 1, 1)                                                                 \
  X(ANNOTATIVEDWG, NyUInt8, 0, 0)                                                                  \
  X(MSLTSCALE, NyUInt8, 1, 1)                                                                      \
  X(LAYEREVAL, NyInt16, 1, 1)                                                                      \
  X(LAYERNOTIFY, NyInt16, 15, 15)                                                                  \
  X(LIGHTINGUNITS, NyInt16, 2, 2)                                                                  \
  X(LIGHTSINBLOCKS, NyInt16, 1, 1)                                                                 \
  X(DBCSTATE, NyInt16, 0, 0)                                                                       \
  X(INTERSECTIONCOLOR, NyInt16, 257, 257)                                                          \
  X(INTERSECTIONDISPLAY, NyUInt8, 0, 0)                                                            \
  X(HALOGAP, NyInt16, 0, 0)                                                                        \
  X(OBSCUREDCOLOR, NyInt16, 257, 257)                                                              \
  X(OBSCUREDLTYPE, NyInt16, 0, 0)                                                                  \
  X(INDEXCTL, NyInt16, 0, 0)                                                                       \
  X(PROJECTNAME, NyString, NyString(), NyString())                                                 \
  X(SORTENTS, NyInt16, 127, 127)                                                                   \
  X(DIMASSOC, NyInt16, 2, 2)                                                                       \
  X(HIDETEXT, NyUInt8, 1, 1)                                                                       \
  X(DRAWORDERCTL, NyUInt8, 3, 3)                                                                   \
  X(HPINHERIT, NyUInt8, 0, 0)                                                                      \
  X(HPORIGIN, NyGePoint2d, NyGePoint2d(0, 0), NyGePoint2d(0, 0))                                   \
  X(FIELDEVAL, NyInt16, 31, 31)                                                                    \
  X(MSOLESCALE, double, 1.0, 1.0)                                                                  \
  X(UPDATETHUMBNAIL, NyInt16, 15, 15)                                                              \
  X(SOLIDHIST, NyUInt8, 0, 0)                                                                      \
  X(SHOWHIST, NyUInt8, 1, 1)                                                                       \
  X(PSOLWIDTH, double, 0.25, 5.0)                                                                  \
  X(LOFTPARAM, NyInt32, 7, 7)                                                                      \
  X(LOFTNORMALS, NyInt32, 1, 1)                                                                    \
  X(LOFTANG1, double, 1.5707963267948966, 1.5707963267948966)                                      \
  X(LOFTANG2, double, 1.5707963267948966, 1.5707963267948966)                                      \
  X(LOFTMAG1, double, 0.0, 0.0)                                                                    \
  X(LOFTMAG2, double, 0.0, 0.0)                                                                    \
  X(LATITUDE, double, 37.795, 37.795)                                                              \
  X(LONGITUDE, double, -122.394, -122.394)                                                         \
  X(NORTHDIRECTION, double, 0.0, 0.0)                                                              \
  X(TIMEZONE, NyInt32, -8000, -8000)                                                               \
  X(LIGHTGLYPHDISPLAY, NyUInt8, 1, 1)                                                              \
  X(TILEMODELIGHTSYNCH, NyUInt8, 1, 1)                                                             \
  X(INTERFERECOLOR, NyCmColor, NyCmColor(NyCmEntityColor::kByLayer),                               \
    NyCmColor(NyCmEntityColor::kByLayer))                                                          \
  X(INTERFEREOBJVS, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                  \
  X(INTERFEREVPVS, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(DRAGVS, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                          \
  X(CSHADOW, NyInt32, 0, 0)                                                                        \
  X(SHADOWPLANELOCATION, double, 0.0, 0.0)                                                         \
  X(CAMERADISPLAY, NyUInt8, 0, 0)                                                                  \
  X(LENSLENGTH, double, 50.0, 50.0)                                                                \
  X(CAMERAHEIGHT, double, 0.0, 0.0)                                                                \
  X(STEPSPERSEC, double, 2.0, 2.0)                                                                 \
  X(STEPSIZE, double, 6.0, 6.0)                                                                    \
  X(3DDWFPREC, double, 2.0, 2.0)                                                                   \
  X(PSOLHEIGHT, double, 4.0, 80.0)                                                                 \
  X(CMATERIAL, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                       \
  X(DWFFRAME, NyUInt8, 2, 2)                                                                       \
  X(DGNFRAME, NyUInt8, 2, 2)                                                                       \
  X(REALWORLDSCALE, NyUInt8, 1, 1)                                                                 \
  X(DXEVAL, NyInt16, 12, 12)                                                                       \
  X(GEOLATLONGFORMAT, NyInt16, 1, 1)                                                               \
  X(GEOMARKERVISIBILITY, NyInt16, 1, 1)                                                            \
  X(PREVIEWTYPE, NyInt16, 0, 0)                                                                    \
  X(EXPORTMODELSPACE, NyInt16, 0, 0)                                                               \
  X(EXPORTPAPERSPACE, NyInt16, 0, 0)                                                               \
  X(EXPORTPAGESETUP, NyInt16, 0, 0)                                                                \
  X(FRAME, NyInt16, 3, 3)                                                                          \
  X(PDFFRAME, NyInt16, 1, 1)                                                                       \
  X(XCLIPFRAME, NyInt16, 2, 2)                                                                     \
  X(MESHTYPE, NyInt16, 1, 1)                                                                       \
  X(SKYSTATUS, NyInt16, 0, 0)                                                                      \
  X(HPLAYER, NyString, NyString(L"."), NyString(L"."))                                             \
  X(MIRRHATCH, NyInt16, 0, 0)                                                                      \
  X(HPTRANSPARENCY, NyCmTransparency, nyDbTransparencyWord(0x03000000),                            \
    nyDbTransparencyWord(0x03000000))                                                              \
  X(HPCOLOR, NyCmColor, NyCmColor(NyCmEntityColor::kNone), NyCmColor(NyCmEntityColor::kNone))      \
  X(HPBACKGROUNDCOLOR, NyCmColor, NyCmColor(NyCmEntityColor::kNone),                               \
    NyCmColor(NyCmEntityColor::kNone))                                                             \
  X(REQUIREDVERSIONS, NyInt64, 0, 0)                                                               \
  X(CETRANSPARENCY, NyCmTransparency, nyDbTransparencyWord(0), nyDbTransparencyWord(0))            \
  X(CVIEWDETAILSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                \
  X(CVIEWSECTIONSTYLE, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                               \
  X(WIPEOUTFRAME, NyInt16, 1, 1)                                                                   \
  X(POINTCLOUDCLIPFRAME, NyInt16, 2, 2)                                                            \
  X(MLEADERSCALE, double, 1.0, 1.0)                                                                \
  X(DYNCONSTRAINTDISPLAY, NyUInt8, 0, 0)                                                           \
  X(VIEWUPDATEAUTO, NyInt16, 1, 1)                                                                 \
  X(VSACURVATUREHIGH, double, 1.0, 1.0)                                                            \
  X(VSACURVATURELOW, double, -1.0, -1.0)                                                           \
  X(VSACURVATURETYPE, NyInt16, 0, 0)                                                               \
  X(VSADRAFTANGLEHIGH, double, 3.0, 3.0)                                                           \
  X(VSADRAFTANGLELOW, double, -3.0, -3.0)                                                          \
  X(VSAZEBRACOLOR1, NyString, NyString(L"RGB:255,255,255"), NyString(L"RGB:255,255,255"))          \
  X(VSAZEBRACOLOR2, NyString, NyString(L"RGB:0,0,0"), NyString(L"RGB:0,0,0"))                      \
  X(VSAZEBRADIRECTION, NyInt16, 90, 90)                                                            \
  X(VSAZEBRASIZE, NyInt16, 45, 45)                                                                 \
  X(VSAZEBRATYPE, NyInt16, 1, 1)                                                                   \
  X(GEOMARKPOSITIONSIZE, double, 1.0, 1.0)                                                         \
  X(POINTCLOUDPOINTSIZE, NyInt16, 2, 2)                                                            \
  X(DIMLAYER, NyString, NyString(L"."), NyString(L"."))                                            \
  X(SECTIONOFFSETINC, double, 6.0, 6.0)                                                            \
  X(SECTIONTHICKNESSINC, double, 1.0, 1.0)                                                         \
  X(XREFOVERRIDE, NyInt16, 0, 0)                                                                   \
  X(CENTERCROSSGAP, NyString, NyString(L"0.05x"), NyString(L"0.05x"))                              \
  X(CENTERCROSSSIZE, NyString, NyString(L"0.1x"), NyString(L"0.1x"))                               \
  X(CENTEREXE, double, 0.12, 3.5)                                                                  \
  X(CENTERLAYER, NyString, NyString(L"."), NyString(L"."))                                         \
  X(CENTERLTSCALE, double, 1.0, 1.0)                                                               \
  X(CENTERLTYPE, NyString, NyString(L"CENTER2"), NyString(L"CENTER2"))                             \
  X(CENTERLTYPEFILE, NyString, NyString(NyDbNames::kLinetypeFile),                                 \
    NyString(NyDbNames::kMetricLinetypeFile))                                                      \
  X(CENTERMARKEXE, NyUInt8, 1, 1)                                                                  \
  X(TRACECURRENT, NyString, NyString(), NyString())                                                \
  X(TRACEMODE, NyUInt8, 0, 0)                                                                      \
  X(TRACEDISPLAYMODE, NyUInt8, 0, 0)

struct NyDbHeaderVars
{
#define NY_DB_HEADER_FIELD(name, type, imperial, metric) type m_##name;
  NY_DB_HEADER_VARIABLES(NY_DB_HEADER_FIELD)
#undef NY_DB_HEADER_FIELD

  // Every variable at its imperial value, DWGCODEPAGE at 0 and a new FINGERPRINTGUID.
  NyDbHeaderVars();
  // Every variable at the value of the measurement system (0 imperial, any other metric;
  // MEASUREMENT becomes 0 or 1), DWGCODEPAGE at 30 and a new FINGERPRINTGUID.
  void setDefaults(int measurement);
};

// The text of a newly generated GUID from the system services; empty without a runtime.
NyString nyDbNewGuidText();

#endif
