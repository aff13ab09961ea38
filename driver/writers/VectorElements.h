// VectorElements: the element records that the vector writers store while a view is drawn.
//
// The store is a tree: views hold layers, layers hold one list holder (ELEMENT_LISTS) per colour,
// and every holder keeps one list per element kind. Records own their strings and vectors;
// copying a record copies them. Geometry is in drawing units while a view is drawn and in page
// units once the view has been fitted (TRANS_BASE2::FitViewsAndOutput). Narrow strings hold
// ASCII text: characters outside printable ASCII are already written as "\u" and four digits.
#ifndef QV_VECTOR_ELEMENTS_H
#define QV_VECTOR_ELEMENTS_H

#include "NyString.h"
#include "NyGePoint2d.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// An axis-aligned box with a point count; a count of 0 means empty.
struct BOX2D
{
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  int32_t count = 0;

  void Reset() { count = 0; }
  // Orders the corners and sets the count to 2.
  void Set(double x0, double y0, double x1, double y1);
  void AddPoint(double x, double y);
  bool IsEmpty() const { return count < 1; }
  // False (nothing written) when the box is empty.
  bool GetCorners(NyGePoint2d& minimum, NyGePoint2d& maximum) const;
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
};

// Kinds of geometric records.
enum ElementKind : int32_t
{
  kArcElement = 1,
  kPolylineElement = 2,
  kLineElement = 3,
  kCircleElement = 4,
  kEllipseElement = 5
};

// The common header of every geometric record.
struct ELEMENT
{
  int32_t kind = 0;
  uint8_t continuous = 1; // drawn solid, without dashes
  uint8_t entityClassFlag = 0;
  NyString linetype;
  double linetypeScale = 1.0;
  double width = 0.0;
  uint8_t absoluteWidth = 0; // the width is in drawing units
  uint8_t written = 0;
  int32_t viewportNumber = 0;
  std::string handle;
  std::string blockHandle;
  std::string className;
  std::string hyperlink;

  ELEMENT() = default;
  // Back to a fresh record of kind k.
  void ResetToKind(int32_t k);
  void SetLineType(const NyString& name, uint8_t continuousFlag, double scale);
  // Stores the width and registers the triple among the used line weights.
  void SetWidth(uint8_t absolute, int32_t viewport, double w);
};

struct LINE_ELEMENT : ELEMENT
{
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  LINE_ELEMENT() { ResetToKind(kLineElement); }
  LINE_ELEMENT(double ax, double ay, double bx, double by);
};

struct ARC_ELEMENT : ELEMENT
{
  double cx = 0.0, cy = 0.0, radius = 0.0, startAngle = 0.0, endAngle = 0.0; // degrees
  ARC_ELEMENT() { ResetToKind(kArcElement); }
  ARC_ELEMENT(double x, double y, double r, double start, double end);
  // The copy is a fresh arc: its entity-class flag and written mark stay clear.
  static ARC_ELEMENT CopyOf(const ARC_ELEMENT& source);
};

// Circles (kind 4) and ellipses (kind 5) share one layout and one list.
struct CIRCLE_ELEMENT : ELEMENT
{
  double cx = 0.0, cy = 0.0;
  double radius = 0.0;   // the major radius of an ellipse
  double radius2 = 0.0;  // the minor radius of an ellipse, 0 for a circle
  double rotation = 0.0; // degrees, ellipses only
  uint8_t filled = 0;
  CIRCLE_ELEMENT() { ResetToKind(kCircleElement); }
  static CIRCLE_ELEMENT Circle(double x, double y, double r);
  static CIRCLE_ELEMENT Ellipse(double x, double y, double major, double minor, double rotation);
};
using ELLIPSE_ELEMENT = CIRCLE_ELEMENT;

struct POLYLINE_ELEMENT : ELEMENT
{
  int32_t pointCount = 0;
  std::vector<NyGePoint2d> points;
  BOX2D extents;
  std::string roomName;
  uint8_t roomOutline = 0;
  uint8_t roomLinked = 0;
  uint8_t closed = 0;
  uint8_t centreComputed = 0;
  uint8_t background = 0;   // the colour was swapped to the background: drawn opaque
  int32_t polylineCode = 0; // 1 outer hatch loop, 2 a loop that continues the path before it
  double markedValue = 0.0;
  double centreX = 0.0, centreY = 0.0;

  POLYLINE_ELEMENT() { ResetToKind(kPolylineElement); }
  // Copies at most pointCount points; the written mark stays clear and the centre is computed.
  static POLYLINE_ELEMENT CopyOf(const POLYLINE_ELEMENT& source);
  bool ComputeExtents();
  bool ComputeCentre();
  double DistanceToCentre(double x, double y);
  void SetRoomLinked(uint8_t flag) { roomLinked = flag; }
};

struct TEXT_ELEMENT
{
  double x = 0.0, y = 0.0;
  double x2 = 0.0, y2 = 0.0;
  NyString text;
  NyString attributeTag;
  uint8_t invisibleAttribute = 0;
  double rotation = 0.0; // degrees
  double oblique = 0.0;  // degrees
  double widthFactor = 1.0;
  uint8_t bold = 0;
  uint8_t italic = 0;
  int32_t decoration = 0; // 1 underline, 2 line-through, 3 overline
  std::string handle;
  std::string blockHandle;
  std::string className;
  uint8_t used = 0;
  uint8_t roomIdCandidate = 0;
  std::string hyperlink;
};

struct FONT_ENTRY
{
  std::string fontName;
  std::string drawingFontName;
  double height = 0.0;
  uint8_t written = 0;
  std::vector<TEXT_ELEMENT> texts;
};

struct IMAGE_ELEMENT
{
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double factor = 1.0;
  int64_t pixelWidth = 0, pixelHeight = 0;
  std::vector<NyGePoint2d> clipPoints;
  uint8_t temporaryFile = 0;
  std::string fileName;
  double rotation = 0.0; // radians

  IMAGE_ELEMENT() = default;
  IMAGE_ELEMENT(const std::string& file, int64_t width, int64_t height, double value);
  int PointCount() const { return static_cast<int>(clipPoints.size()); }
  // 1-based; false for an index outside 1 to the point count.
  bool GetPoint(int i, NyGePoint2d& point) const;
  bool SetPoint(int i, const NyGePoint2d& point);
  void SetPoints(const std::vector<NyGePoint2d>& points) { clipPoints = points; }
};

// The lists of one layer and colour.
struct ELEMENT_LISTS
{
  NyString layerName;
  int32_t colorIndex = 7;
  std::vector<POLYLINE_ELEMENT> polylines;
  std::vector<LINE_ELEMENT> lines;
  std::vector<ARC_ELEMENT> arcs;
  std::vector<NyGePoint2d> points;
  std::vector<POLYLINE_ELEMENT> fills;
  std::vector<CIRCLE_ELEMENT> circles;
  std::list<FONT_ENTRY> fonts;
  std::vector<IMAGE_ELEMENT> images;
};

struct LAYER_ENTRY
{
  NyString layerName;
  NyString standardName; // the layer id of the SVG output
  std::string narrowName;
  std::list<ELEMENT_LISTS> colours;
  uint8_t roomOrTextLayer = 0;
  std::string handleText;
};

struct BLOCK_ATTRIBUTE
{
  NyString tag;
  NyString value;
  std::string id;
  uint8_t flag = 0;
};

struct GROUP_ENTRY
{
  NyString name;
  NyString hyperlinkUrl;
  NyString hyperlinkDescription;
  std::string handle;
  std::list<LAYER_ENTRY> layers;
  std::vector<BLOCK_ATTRIBUTE> blockAttributes;

  explicit GROUP_ENTRY(const NyString& groupName = NyString()) : name(groupName) {}
};

struct VIEW_ENTRY
{
  NyString name;
  int32_t kind = 0; // 0 last saved view, 1 model space, 2 paper space, 3 layout, 4 named view
  std::list<LAYER_ENTRY> layers;
  std::list<GROUP_ENTRY> groups;
  BOX2D extents;
  BOX2D viewBox;
  BOX2D window; // its count is the mark that the window is set
};

struct COLOR_ENTRY
{
  int16_t red = 0, green = 0, blue = 0;
};

// A viewport rectangle: numbered viewports of a layout, or frames of viewport entities.
struct VIEWPORT_FRAME
{
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  int32_t number = 0;
  double scale = 0.0;

  VIEWPORT_FRAME() = default;
  VIEWPORT_FRAME(double x0, double y0, double x1, double y1, int32_t n, double s);
};

struct FONT_MAP_ENTRY
{
  NyString mappedName;
  double factor1 = 1.0;
  double factor2 = 1.0;
};

// One width in use, as the element records registered it.
struct LINE_WEIGHT_ENTRY
{
  double width = 0.0;
  int32_t viewport = 0;
  uint8_t absolute = 0;
};

// The process-wide registry of used line weights, in the order of first registration.
std::vector<LINE_WEIGHT_ENTRY>& UsedLineWeights();
bool HasLineWeight(const std::vector<LINE_WEIGHT_ENTRY>& registry, uint8_t absolute,
                   int32_t viewport, double width);
void RegisterLineWeight(int32_t viewport, uint8_t absolute, double width);

#endif
