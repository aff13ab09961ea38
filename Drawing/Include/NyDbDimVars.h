// NyDbDimVars: the record of the 78 dimension variables (the database header's and each
// dimension style's), with their DXF group codes and their imperial and metric defaults.
//
// NY_DB_DIMENSION_VARIABLES lists every variable once, in record order, as
// X(name, DXF group code, type, imperial, metric); the record has one field per variable,
// named m_<name>. The values are plain data: setters and audits check them elsewhere. Older
// files store two pairs of variables as single numbers: the fit (DIMATFIT and DIMTMOVE) and the
// unit (DIMLUNIT and DIMFRAC).
#ifndef NY_DB_DIM_VARS_H
#define NY_DB_DIM_VARS_H

#include "NyCmColor.h"
#include "NyDbObjectId.h"
#include "NyString.h"

#define NY_DB_DIMENSION_VARIABLES(X)                                                               \
  X(DIMADEC, 179, NyInt16, 0, 0)                                                                   \
  X(DIMALT, 170, bool, false, false)                                                               \
  X(DIMALTD, 171, NyInt16, 2, 3)                                                                   \
  X(DIMALTF, 143, double, 25.4, 0.03937007874016)                                                  \
  X(DIMALTRND, 148, double, 0.0, 0.0)                                                              \
  X(DIMALTTD, 274, NyInt16, 2, 3)                                                                  \
  X(DIMALTTZ, 286, NyUInt8, 0, 0)                                                                  \
  X(DIMALTU, 273, NyInt16, 2, 2)                                                                   \
  X(DIMALTZ, 285, NyUInt8, 0, 0)                                                                   \
  X(DIMAPOST, 4, NyString, NyString(), NyString())                                                 \
  X(DIMASZ, 41, double, 0.18, 2.5)                                                                 \
  X(DIMATFIT, 289, NyInt16, 3, 3)                                                                  \
  X(DIMAUNIT, 275, NyInt16, 0, 0)                                                                  \
  X(DIMAZIN, 79, NyInt16, 0, 0)                                                                    \
  X(DIMBLK, 342, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                     \
  X(DIMBLK1, 343, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                    \
  X(DIMBLK2, 344, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                    \
  X(DIMCEN, 141, double, 0.09, 2.5)                                                                \
  X(DIMCLRD, 176, NyCmColor, NyCmColor(NyCmEntityColor::kByBlock),                                 \
    NyCmColor(NyCmEntityColor::kByBlock))                                                          \
  X(DIMCLRE, 177, NyCmColor, NyCmColor(NyCmEntityColor::kByBlock),                                 \
    NyCmColor(NyCmEntityColor::kByBlock))                                                          \
  X(DIMCLRT, 178, NyCmColor, NyCmColor(NyCmEntityColor::kByBlock),                                 \
    NyCmColor(NyCmEntityColor::kByBlock))                                                          \
  X(DIMDEC, 271, NyInt16, 4, 2)                                                                    \
  X(DIMDLE, 46, double, 0.0, 0.0)                                                                  \
  X(DIMDLI, 43, double, 0.38, 3.75)                                                                \
  X(DIMDSEP, 278, NyInt16, 46, 44)                                                                 \
  X(DIMEXE, 44, double, 0.18, 1.25)                                                                \
  X(DIMEXO, 42, double, 0.0625, 0.625)                                                             \
  X(DIMFRAC, 276, NyInt16, 0, 0)                                                                   \
  X(DIMGAP, 147, double, 0.09, 0.625)                                                              \
  X(DIMJUST, 280, NyInt16, 0, 0)                                                                   \
  X(DIMLDRBLK, 341, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                  \
  X(DIMLFAC, 144, double, 1.0, 1.0)                                                                \
  X(DIMLIM, 72, bool, false, false)                                                                \
  X(DIMLUNIT, 277, NyInt16, 2, 2)                                                                  \
  X(DIMLWD, 371, NyInt32, -2, -2)                                                                  \
  X(DIMLWE, 372, NyInt32, -2, -2)                                                                  \
  X(DIMPOST, 3, NyString, NyString(), NyString())                                                  \
  X(DIMRND, 45, double, 0.0, 0.0)                                                                  \
  X(DIMSAH, 173, bool, false, false)                                                               \
  X(DIMSCALE, 40, double, 1.0, 1.0)                                                                \
  X(DIMSD1, 281, bool, false, false)                                                               \
  X(DIMSD2, 282, bool, false, false)                                                               \
  X(DIMSE1, 75, bool, false, false)                                                                \
  X(DIMSE2, 76, bool, false, false)                                                                \
  X(DIMSOXD, 175, bool, false, false)                                                              \
  X(DIMTAD, 77, NyInt16, 0, 1)                                                                     \
  X(DIMTDEC, 272, NyInt16, 4, 2)                                                                   \
  X(DIMTFAC, 146, double, 1.0, 1.0)                                                                \
  X(DIMTIH, 73, bool, true, false)                                                                 \
  X(DIMTIX, 174, bool, false, false)                                                               \
  X(DIMTM, 48, double, 0.0, 0.0)                                                                   \
  X(DIMTMOVE, 279, NyInt16, 0, 0)                                                                  \
  X(DIMTOFL, 172, bool, false, true)                                                               \
  X(DIMTOH, 74, bool, true, false)                                                                 \
  X(DIMTOL, 71, bool, false, false)                                                                \
  X(DIMTOLJ, 283, NyUInt8, 1, 0)                                                                   \
  X(DIMTP, 47, double, 0.0, 0.0)                                                                   \
  X(DIMTSZ, 142, double, 0.0, 0.0)                                                                 \
  X(DIMTVP, 145, double, 0.0, 0.0)                                                                 \
  X(DIMTXSTY, 340, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(DIMTXT, 140, double, 0.18, 2.5)                                                                \
  X(DIMTZIN, 284, NyUInt8, 0, 8)                                                                   \
  X(DIMUPT, 288, bool, false, false)                                                               \
  X(DIMZIN, 78, NyUInt8, 0, 8)                                                                     \
  X(DIMFXL, 49, double, 1.0, 1.0)                                                                  \
  X(DIMFXLON, 290, bool, false, false)                                                             \
  X(DIMJOGANG, 50, double, 0.7853981633974483, 0.7853981633974483)                                 \
  X(DIMTFILL, 69, NyInt16, 0, 0)                                                                   \
  X(DIMTFILLCLR, 70, NyCmColor, NyCmColor(NyCmEntityColor::kByBlock),                              \
    NyCmColor(NyCmEntityColor::kByBlock))                                                          \
  X(DIMARCSYM, 90, NyInt16, 0, 0)                                                                  \
  X(DIMLTYPE, 345, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(DIMLTEX1, 346, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(DIMLTEX2, 347, NyDbObjectId, NyDbObjectId(), NyDbObjectId())                                   \
  X(DIMTXTDIRECTION, 294, bool, false, false)                                                      \
  X(DIMMZF, 297, double, 100.0, 100.0)                                                             \
  X(DIMMZS, 298, NyString, NyString(), NyString())                                                 \
  X(DIMALTMZF, 295, double, 100.0, 100.0)                                                          \
  X(DIMALTMZS, 296, NyString, NyString(), NyString())

class NyDbDimVars
{
public:
  // Every variable at its imperial default; the leading flag false.
  NyDbDimVars();

  // 0 sets the imperial defaults, any other value the metric ones; the flag stays.
  void setDefaults(int measurement);

  // The single fit number of older files, from DIMATFIT and DIMTMOVE (3 when either is out of
  // range), and its setting back into the two.
  NyInt16 dimfit() const;
  void setDimfit(int fit);
  // The single unit number of older files, from DIMLUNIT and DIMFRAC (2 when either is out of
  // range), and its setting back into the two.
  NyInt16 dimunit() const;
  void setDimunit(int unit);

  bool m_flag;
#define NY_DB_DIM_FIELD(name, code, type, imperial, metric) type m_##name;
  NY_DB_DIMENSION_VARIABLES(NY_DB_DIM_FIELD)
#undef NY_DB_DIM_FIELD
};

#endif
