// NyDbMText: the multiline text entity (DXF "MTEXT"): contents with inline format codes placed
// at an insertion point in the plane of its normal along an x-axis direction, within a
// reference rectangle (width, defined height) by one of nine attachment points, with line
// spacing, an optional background fill and optional columns.
//
// NyMTextRendererData is the part of the record the layout reads and writes; the layout fills
// the fragment cache of the implementation, which every change of layout data empties.
#ifndef NY_DB_MTEXT_H
#define NY_DB_MTEXT_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiTextStyle.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbEntity.h"

class NyGiGeometry;
class NyGiCommonDraw;
class NyGiTextStyle;

// The layout input and output of one multiline text.
struct NyMTextRendererData
{
  double m_width = 0.0;
  double m_definedHeight = 0.0;
  double m_textHeight = 0.0;
  double m_lineSpacingFactor = 1.0;
  double m_actualHeight = 0.0;
  double m_actualWidth = 0.0;
  double m_firstLineAscent = 0.0;
  double m_lastLineDescent = 0.0;
  double m_columnSplitHash = 0.0;
  NyGePoint3d m_location;
  NyGePoint3d m_extentsMin;
  NyGePoint3d m_extentsMax;
  NyGeVector3d m_direction{1.0, 0.0, 0.0};
  NyGeVector3d m_normal{0.0, 0.0, 1.0};
  NyString m_contents;
  bool m_worldPlaneOnly = true;
  bool m_useViewportOrientation = false;
  NyInt32 m_layoutCounter = 1;
  NyInt16 m_lineSpacingStyle = 1;
  NyUInt8 m_attachment = 1;
  NyUInt8 m_flowDirection = 1;
  bool m_hasFieldMarkers = false;
  bool m_isVertical = false;
  bool m_wrapByCharacters = false;
  bool m_forceWrap = false;
  bool m_applyFontStyleCodes = true;
};

// One laid-out run of text in one set of character properties, in the layout frame (x along
// the direction from the insertion point, y up, at the baseline). A stacked fraction holds its
// upper part in m_text and its lower part in m_lower.
struct NyMTextLineFragment
{
  NyString m_text;
  double m_x = 0.0;
  double m_y = 0.0;
  double m_width = 0.0;
  NyGiTextStyle m_style;
  // The run's own colour, when the contents give one.
  NyCmEntityColor m_color;
  bool m_ownColor = false;
  bool m_underlined = false;
  bool m_overlined = false;
  bool m_struckThrough = false;
  // 0, or the stack character '/', '#' or '^'; the lower part's place and the fraction bar.
  wchar_t m_stack = 0;
  NyString m_lower;
  double m_lowerX = 0.0;
  double m_lowerY = 0.0;
  bool m_bar = false;
  double m_bar0X = 0.0, m_bar0Y = 0.0, m_bar1X = 0.0, m_bar1Y = 0.0;
};

class NyDbMTextImpl : public NyDbEntityImpl, public NyMTextRendererData
{
public:
  NyDbMTextImpl();

  // Bits of m_backgroundFlags.
  enum BackgroundFlags : NyUInt8
  {
    kBackgroundFill = 0x01,
    kUseBackgroundColor = 0x02,
    kTextFrame = 0x10
  };

  void clearFragments() { m_fragments.clear(); }
  // Line spacing style, attachment, drawing direction and text style.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  NyDbObjectId m_textStyleId;
  double m_backgroundScale = 1.5;
  NyCmColor m_backgroundColor;
  NyCmTransparency m_backgroundTransparency;
  NyUInt8 m_backgroundFlags = 0;
  double m_columnGutter = 0.0;
  double m_columnWidth = 0.0;
  double m_columnLastHeight = 0.0;
  NyArray<double> m_columnHeights;
  NyInt32 m_columnCount = 0;
  NyInt32 m_columnType = 0;
  bool m_columnAutoHeight = false;
  bool m_columnFlowReversed = false;
  NyArray<NyMTextLineFragment> m_fragments;
  NyDbObjectId m_embeddedRefId;
  NyInt16 m_embeddedValue = 4;
  bool m_embeddedFlag = true;
  bool m_inMultilineAttribute = false;
};

class NyDbMText : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbMText);

  enum AttachmentPoint
  {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };
  enum FlowDirection
  {
    kLtoR = 1,
    kRtoL = 2,
    kTtoB = 3,
    kBtoT = 4,
    kByStyle = 5
  };
  enum ColumnType
  {
    kNoColumns = 0,
    kStaticColumns = 1,
    kDynamicColumns = 2
  };

  NyDbMText();

  NyString contents() const;
  // Stores the contents with "\U+" and "\M+" escapes decoded; answers their length.
  int setContents(const NyString& contents);
  NyGePoint3d location() const;
  void setLocation(const NyGePoint3d& location);
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a zero-length vector; stored normalised.
  void setNormal(const NyGeVector3d& normal);
  NyGeVector3d direction() const;
  void setDirection(const NyGeVector3d& direction);
  // The direction's angle in the text plane, in [0, 2pi).
  double rotation() const;
  void setRotation(double angle);
  // With columns: count x column width + gutter x (count - 1).
  double width() const;
  // Values not above 1e-10 store 0; with columns the width stays.
  void setWidth(double width);
  double definedHeight() const;
  void setDefinedHeight(double height);
  double textHeight() const;
  // NyError(eInvalidInput) for a height not above 0.
  void setTextHeight(double height);
  NyDbObjectId textStyle() const;
  void setTextStyle(const NyDbObjectId& styleId);
  AttachmentPoint attachment() const;
  // NyError(eInvalidInput) outside 1 to 9; the insertion point stays.
  void setAttachment(AttachmentPoint attachment);
  // 0 left, 1 centre, 2 right; NyError(eNotApplicable) for other values.
  int horizontalMode() const;
  void setHorizontalMode(int mode);
  // 3 top, 2 middle, 1 bottom; NyError(eNotApplicable) for other values.
  int verticalMode() const;
  void setVerticalMode(int mode);
  FlowDirection flowDirection() const;
  // Only left to right, top to bottom and by style; else NyError(eInvalidInput).
  void setFlowDirection(FlowDirection direction);
  NyInt16 lineSpacingStyle() const;
  void setLineSpacingStyle(int style);
  double lineSpacingFactor() const;
  // 0.25 to 4, else NyError(eInvalidInput).
  void setLineSpacingFactor(double factor);
  bool backgroundFillOn() const;
  void setBackgroundFill(bool on);
  NyCmColor backgroundFillColor() const;
  void setBackgroundFillColor(const NyCmColor& color);
  double backgroundScaleFactor() const;
  // 1 to 5, or one of -1.1, -2.2, -1.25, -2.5; else NyError(eInvalidInput).
  void setBackgroundScaleFactor(double scale);
  ColumnType columnType() const;
  void setColumnType(ColumnType type);
  // Static columns; NyError(eInvalidInput) for a width not above 1e-10 or a count outside 1
  // to 100.
  void setStaticColumns(double columnWidth, double gutter, int count);
  void setDynamicColumns(double columnWidth, double gutter, bool autoHeight);
  int columnCount() const;
  void setColumnCount(int count);
  double columnWidth() const;
  double columnGutterWidth() const;

  // The laid-out size (the text is laid out first when needed).
  double actualWidth() const;
  double actualHeight() const;
  // The contents without format codes, paragraphs as line ends.
  NyString text() const;

  // Whether the text runs vertically for a style and flow direction.
  static bool isVerticalFlow(bool styleIsVertical, NyUInt8 flowDirection);

  bool isPlanar() const override { return true; }
  // Scales height, width and column width by the length of the mapped X axis; a mirror negates
  // the normal when MIRRTEXT is set, else swaps the attachment (left and right, reversing the
  // direction, or top and bottom) so that the text stays readable.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  void subClose() override;
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
  void subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents) override;
  // Single-line texts, one per drawn run, on "MtXpl_" text styles.
  NyResult subExplode(NyRxObjectPtrArray& entitySet) const override;
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // The "AcDbMText" part alone (also the embedded text of a multi-line attribute).
  NyResult dxfInMTextFields(NyDbDxfFiler* filer);
  void dxfOutMTextFields(NyDbDxfFiler* filer) const;

  // Lays the text out into the fragment cache when it is empty.
  void ensureLayout() const;
  // The layout frame: insertion point, x axis and y axis of the text plane.
  void axes(NyGeVector3d& xAxis, NyGeVector3d& yAxis) const;
  // The drawing text style of the text's style at its height.
  void fillGiTextStyle(NyGiTextStyle& style) const;

  NyDbMTextImpl* mtextImpl() const { return static_cast<NyDbMTextImpl*>(impl()); }

private:
  void drawInto(NyGiGeometry& geometry, NyGiCommonDraw* draw) const;
};

typedef NySmartPtr<NyDbMText> NyDbMTextPtr;

#endif
