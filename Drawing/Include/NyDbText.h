// NyDbText: the single-line text entity (DXF "TEXT"): one line of characters in a text style,
// placed by a position and an alignment point in the plane of its normal, with height,
// rotation, width factor, obliquing angle, mirror flags and horizontal and vertical alignment.
//
// Position and alignment point are kept as 2D points of the object coordinate system with one
// shared elevation. For left/baseline text the position is the anchor; for every other
// alignment the alignment point is, and recomputeAlignment derives the position from it and
// from the measured extents of the string (aligned and fit text also derive rotation and
// height or width factor from both points).
#ifndef NY_DB_TEXT_H
#define NY_DB_TEXT_H

#include "Ge/NyGeArrays.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbEntity.h"

class NyGePlane;
class NyGiCommonDraw;
class NyGiGeometry;
class NyGiTextStyle;

namespace NyDb
{
// Horizontal alignment of a single-line text.
enum TextHorzMode
{
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
// Vertical alignment of a single-line text.
enum TextVertMode
{
  kTextBase = 0,
  kTextBottom = 1,
  kTextVertMid = 2,
  kTextTop = 3
};
} // namespace NyDb

class NyDbText;

class NyDbTextImpl : public NyDbEntityImpl
{
public:
  // Bits of m_generationFlags.
  enum GenerationFlags : NyUInt8
  {
    kMirroredInX = 0x02,
    kMirroredInY = 0x04
  };

  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  // The OCS point (x, y, elevation) in WCS, and a WCS point into the OCS.
  NyGePoint3d toWorld(const NyGePoint2d& point) const;
  NyGePoint3d toOcs(const NyGePoint3d& point) const;
  // A rotation above 1e16 is stored as 0.
  void setRotation(double rotation) { m_rotation = rotation > 1e16 ? 0.0 : rotation; }
  // Stores the string with its "\U+" and "\M+" escapes decoded.
  virtual void setTextString(const NyString& text, NyDbText* object);
  // The text string as the entity answers it.
  virtual NyString textStringCopy() const { return m_text; }

  // Maps the text by the matrix; mirrorText lets a mirror make the text backward (or, with
  // flipInY, upside down), else the text stays readable. Always eOk.
  NyResult transformGeometry(const NyGeMatrix3d& xform, bool mirrorText, bool flipInY,
                             bool keepDirection);
  // The box of the string measured in the text's style at height x scale: its corners, height,
  // width and the font's descent (signed by the mirror flags).
  void textBox(const NyDbText* text, NyGePoint3d& min, NyGePoint3d& max, double& height,
               double& width, double& descent, double scale) const;
  // Copies every text field of another text.
  void copyTextDataFrom(const NyDbTextImpl& source);

  NyDbObjectId m_textStyleId;
  NyDb2dEntityImpl m_planar;
  double m_elevation = 0.0;
  double m_height = 0.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  NyGePoint2d m_position;
  NyGePoint2d m_alignmentPoint;
  NyString m_text;
  NyInt32 m_styleStamp = 0;
  NyUInt8 m_generationFlags = 0;
  NyUInt8 m_horizontalMode = NyDb::kTextLeft;
  NyUInt8 m_verticalMode = NyDb::kTextBase;
};

class NyDbText : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbText);

  NyDbText();

  NyGePoint3d position() const;
  void setPosition(const NyGePoint3d& position);
  NyGePoint3d alignmentPoint() const;
  // Also sets the elevation shared with the position.
  void setAlignmentPoint(const NyGePoint3d& point);
  // Left/baseline, or middle whatever the vertical mode.
  bool hasDefaultAlignment() const;
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  double oblique() const;
  // Reduced into [-pi, pi); NyError(eInvalidInput) beyond 85 degrees (before the write check).
  void setOblique(double angle);
  double rotation() const;
  // A value above 1e16 is stored as 0.
  void setRotation(double angle);
  double height() const;
  // NyError(eInvalidInput) for a height not above 0 (before the write check).
  virtual void setHeight(double height);
  double widthFactor() const;
  void setWidthFactor(double factor);
  bool isMirroredInX() const;
  void setMirroredInX(bool mirrored);
  bool isMirroredInY() const;
  void setMirroredInY(bool mirrored);
  NyString textString() const;
  virtual void setTextString(const NyString& text);
  // The style; a resident text without one takes (and keeps) the database's standard style.
  NyDbObjectId textStyle() const;
  virtual void setTextStyle(const NyDbObjectId& styleId);
  NyDb::TextHorzMode horizontalMode() const;
  void setHorizontalMode(NyDb::TextHorzMode mode);
  NyDb::TextVertMode verticalMode() const;
  void setVerticalMode(NyDb::TextVertMode mode);
  // Derives the position (and for aligned and fit text rotation and height or width factor)
  // from the alignment point and the measured string. NyError(eNoDatabase) when neither the
  // argument nor the text has a database.
  virtual void recomputeAlignment(NyDbDatabase* database = nullptr);
  // The four WCS corners of the text box: top left, top right, bottom left, bottom right.
  void boundingCorners(NyGePoint3dArray& corners) const;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  // eCannotScaleNonUniformly for a matrix that is not uniformly scaled and orthogonal.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // Any matrix; a mirror turns the copy upside down.
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  NyResult subExplode(NyRxObjectPtrArray& entitySet) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
  void subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents) override;
  void subClose() override;

  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // The text's own DWG fields after the entity base's: from AC1015 on, in a DWG file, a data
  // flags byte omits the fields that hold their defaults.
  void dwgInTextFields(NyDbDwgFiler* filer);
  void dwgOutTextFields(NyDbDwgFiler* filer) const;
  // "AcDbText": 39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210, then "AcDbText" again and 73.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;
  // Looks the DXF style name up; false (reported while recovering) when it is not there.
  bool setStyleByName(const NyString& name, NyDbDxfFiler* filer);

  // Strips "%%K" codes that versions up to AC1024 cannot show into a round-trip record of the
  // extension dictionary, and restores them after a load.
  void decomposeForSave(int format, int version);
  void composeForLoad(int format, int version);

  // Fills a drawing text style from the text's style record, height, width factor, obliquing
  // angle and mirror flags.
  void fillGiTextStyle(NyGiTextStyle& style) const;
  // Draws the text's string (or `string` when given) into the geometry.
  void drawText(NyGiGeometry& geometry, NyGiCommonDraw* draw, bool worldDrawing,
                const NyString* string = nullptr) const;

  NyDbTextImpl* textImpl() const { return static_cast<NyDbTextImpl*>(impl()); }

  // The DXF groups of the text after the entity base, shared with the attributes: from the
  // first "AcDbText" marker to the second (exclusive) on writing, through the second's groups
  // on reading.
  NyResult dxfInTextFields(NyDbDxfFiler* filer);
  void dxfOutTextFields(NyDbDxfFiler* filer) const;

protected:
  explicit NyDbText(NyDbTextImpl* impl);
  // One group of the R12 form that a derived class reads itself; false when not its own.
  virtual bool dxfInR12Group(NyDbDxfFiler* filer, int code) { return false; }
};

typedef NySmartPtr<NyDbText> NyDbTextPtr;

// The drawing text style of a style record (null or missing: the style's defaults) with its
// fonts loaded for the record's database.
void nyDbFillGiTextStyle(const NyDbObjectId& styleId, NyGiTextStyle& style);
// The box and end point of `count` characters (-1: all) in the style, measured through a
// drawing context of the database (which may be null).
void nyDbTextExtents(NyDbDatabase* database, const NyGiTextStyle& style, const NyString& text,
                     int count, NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                     NyGePoint3d& end);

#endif
