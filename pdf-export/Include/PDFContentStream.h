// PDFContentStream: the page-description operators of a content stream, with a small cache of
// the graphics state; the operator interface PDFIContentCommands; and the conversion of
// circular and elliptical arcs into cubic Bezier segments.
//
// Each operation writes one operator line ended by CR LF. Line width, stroke and fill colours,
// colour indices, cap and join are only recorded when set and are written, when they differ
// from what is current, just before the next path start, rectangle, save, text object or text
// show; a stack follows "q" and "Q" so that a restore brings the previous values back without
// writing them. Real operands are written as integers when integral, else with at most six
// decimals and no trailing zeros.
#ifndef PDF_CONTENT_STREAM_H
#define PDF_CONTENT_STREAM_H

#include "PDFStream.h"
#include "Ge/NyGePoint2d.h"

class NyGeCurve2d;
class NyGeEllipArc2d;

namespace QS_PDF
{

// Start point, two control points, end point.
struct BezierSegment
{
  NyGePoint2d p0, p1, p2, p3;
};

typedef NyArray<BezierSegment, NyMemoryAllocator<BezierSegment>> BezierSegmentArray;

// 0: segments made; 1: the curve is not a circular or elliptical arc; 2: zero sweep.
int ellipticalArcToBeziers(const NyGeCurve2d& curve, BezierSegmentArray& segments);
// Four segments for the whole ellipse, starting on its first axis; always 0.
int closedEllipseToBeziers(const NyGeEllipArc2d& ellipse, BezierSegmentArray& segments);

// The content operators, one operation per operator.
class PDFIContentCommands
{
public:
  virtual ~PDFIContentCommands() = default;

  virtual void fillCompat() = 0;
  virtual void setState(double lineWidth, NyInt32 strokeColor, NyInt32 fillColor,
                        NyUInt16 strokeColorIndex, NyUInt16 fillColorIndex, NyInt32 lineCap,
                        NyInt32 lineJoin) = 0;
  virtual void getState(double& lineWidth, NyInt32& strokeColor, NyInt32& fillColor,
                        NyUInt16& strokeColorIndex, NyUInt16& fillColorIndex, NyInt32& lineCap,
                        NyInt32& lineJoin) = 0;
  virtual void drawXObject(const PDFObjectPtr& name) = 0;
  virtual void saveState() = 0;
  virtual void restoreState() = 0;
  virtual void setExtGState(const PDFObjectPtr& name) = 0;
  virtual void concatMatrix(double a, double b, double c, double d, double e, double f) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void setLineCap(NyInt32 cap) = 0;
  virtual void setLineJoin(NyInt32 join) = 0;
  virtual void setDash(const PDFObjectPtr& dashArray, NyInt32 phase) = 0;
  virtual void setFillColorSpace(const PDFObjectPtr& name) = 0;
  virtual void setStrokeColorSpace(const PDFObjectPtr& name) = 0;
  virtual void setFillColorIndex(NyUInt8 index) = 0;
  virtual void setStrokeColorIndex(NyUInt8 index) = 0;
  virtual void setStrokeRGB(double red, double green, double blue) = 0;
  virtual void setFillRGB(double red, double green, double blue) = 0;
  virtual void setStrokeColor(NyInt32 color) = 0;
  virtual void setFillColor(NyInt32 color) = 0;
  virtual void setFillGray(double gray) = 0;
  virtual void setStrokeGray(double gray) = 0;
  virtual void moveTo(bool integral, double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void curveTo(bool integral, double x1, double y1, double x2, double y2, double x3,
                       double y3) = 0;
  virtual void curveToV(double x2, double y2, double x3, double y3) = 0;
  virtual void curveToY(double x1, double y1, double x3, double y3) = 0;
  // The point forms forward to the coordinate forms, so overriding those changes these too.
  virtual void moveTo(const NyGePoint2d& p, bool integral) { moveTo(integral, p.x, p.y); }
  virtual void lineTo(const NyGePoint2d& p) { lineTo(p.x, p.y); }
  virtual void curveTo(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3,
                       bool integral)
  {
    curveTo(integral, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
  }
  virtual void curveToV(const NyGePoint2d& p2, const NyGePoint2d& p3)
  {
    curveToV(p2.x, p2.y, p3.x, p3.y);
  }
  virtual void curveToY(const NyGePoint2d& p1, const NyGePoint2d& p3)
  {
    curveToY(p1.x, p1.y, p3.x, p3.y);
  }
  virtual void rectangle(double x, double y, double width, double height) = 0;
  virtual void closePath() = 0;
  virtual void stroke() = 0;
  virtual void closeStroke() = 0;
  virtual void fill() = 0;
  virtual void eoFill() = 0;
  virtual void fillStroke() = 0;
  virtual void eoFillStroke() = 0;
  virtual void closeFillStroke() = 0;
  virtual void closeEoFillStroke() = 0;
  virtual void endPath() = 0;
  virtual void clip() = 0;
  virtual void eoClip() = 0;
  virtual void setCharSpacing(double spacing) = 0;
  virtual void setWordSpacing(double spacing) = 0;
  virtual void setHorizontalScaling(double scale) = 0;
  virtual void setLeading(double leading) = 0;
  virtual void setFont(const PDFObjectPtr& fontName, double size) = 0;
  virtual void setTextRenderMode(NyInt32 mode) = 0;
  virtual void setTextRise(double rise) = 0;
  virtual void beginText() = 0;
  virtual void endText() = 0;
  virtual void moveText(double tx, double ty) = 0;
  virtual void moveTextSetLeading(double tx, double ty) = 0;
  virtual void setTextMatrix(double a, double b, double c, double d, double e, double f) = 0;
  virtual void nextLine() = 0;
  virtual void showText(const PDFObjectPtr& text) = 0;
  virtual void showTextArray(const PDFObjectPtr& array) = 0;
  virtual void beginMarkedContentProps(const PDFObjectPtr& tag, const PDFObjectPtr& properties) = 0;
  virtual void beginMarkedContent(const PDFObjectPtr& tag) = 0;
  virtual void endMarkedContent() = 0;
  virtual void paintShading(const PDFObjectPtr& name) = 0;

  // A segment of almost zero length at the point.
  void drawDot(const NyGePoint2d& p);
  // A move to the first point and lines to the others; PdfException 2 for no point.
  void drawPolyline(NyUInt32 count, const NyGePoint2d* points);
  void drawPolyline(const NyArray<NyGePoint2d>& points);
  // The curve sampled within the deviation, as a polyline.
  void drawCurve(const NyGeCurve2d& curve, double deviation);
  // The arc as Bezier curves (sampled when it cannot be converted); with continuePath the first
  // segment continues the current path without a move.
  void drawEllipticalArc(const NyGeCurve2d& arc, bool continuePath, bool integral,
                         double deviation);
};

// The cached graphics state; -1 and minus infinity mean "not set".
struct ContentState
{
  double lineWidth;
  NyInt32 strokeColor;
  NyInt32 fillColor;
  NyUInt16 strokeColorIndex;
  NyUInt16 fillColorIndex;
  NyInt32 lineCap;
  NyInt32 lineJoin;
};

class PDFContentStream : public PDFStream, public PDFIContentCommands
{
  PDF_DECLARE_TYPE(PDFContentStream, PDFStream, 17)
  PDF_DECLARE_CREATE(PDFContentStream)
public:
  void initObject() override;

  void fillCompat() override;
  void setState(double lineWidth, NyInt32 strokeColor, NyInt32 fillColor, NyUInt16 strokeColorIndex,
                NyUInt16 fillColorIndex, NyInt32 lineCap, NyInt32 lineJoin) override;
  void getState(double& lineWidth, NyInt32& strokeColor, NyInt32& fillColor,
                NyUInt16& strokeColorIndex, NyUInt16& fillColorIndex, NyInt32& lineCap,
                NyInt32& lineJoin) override;
  void drawXObject(const PDFObjectPtr& name) override;
  void saveState() override;
  void restoreState() override;
  void setExtGState(const PDFObjectPtr& name) override;
  void concatMatrix(double a, double b, double c, double d, double e, double f) override;
  void setLineWidth(double width) override;
  void setLineCap(NyInt32 cap) override;
  void setLineJoin(NyInt32 join) override;
  void setDash(const PDFObjectPtr& dashArray, NyInt32 phase) override;
  void setFillColorSpace(const PDFObjectPtr& name) override;
  void setStrokeColorSpace(const PDFObjectPtr& name) override;
  void setFillColorIndex(NyUInt8 index) override;
  void setStrokeColorIndex(NyUInt8 index) override;
  void setStrokeRGB(double red, double green, double blue) override;
  void setFillRGB(double red, double green, double blue) override;
  void setStrokeColor(NyInt32 color) override;
  void setFillColor(NyInt32 color) override;
  void setFillGray(double gray) override;
  void setStrokeGray(double gray) override;
  using PDFIContentCommands::curveTo;
  using PDFIContentCommands::curveToV;
  using PDFIContentCommands::curveToY;
  using PDFIContentCommands::lineTo;
  using PDFIContentCommands::moveTo;
  void moveTo(bool integral, double x, double y) override;
  void lineTo(double x, double y) override;
  void curveTo(bool integral, double x1, double y1, double x2, double y2, double x3,
               double y3) override;
  void curveToV(double x2, double y2, double x3, double y3) override;
  void curveToY(double x1, double y1, double x3, double y3) override;
  void rectangle(double x, double y, double width, double height) override;
  void closePath() override;
  void stroke() override;
  void closeStroke() override;
  void fill() override;
  void eoFill() override;
  void fillStroke() override;
  void eoFillStroke() override;
  void closeFillStroke() override;
  void closeEoFillStroke() override;
  void endPath() override;
  void clip() override;
  void eoClip() override;
  void setCharSpacing(double spacing) override;
  void setWordSpacing(double spacing) override;
  void setHorizontalScaling(double scale) override;
  void setLeading(double leading) override;
  void setFont(const PDFObjectPtr& fontName, double size) override;
  void setTextRenderMode(NyInt32 mode) override;
  void setTextRise(double rise) override;
  void beginText() override;
  void endText() override;
  void moveText(double tx, double ty) override;
  void moveTextSetLeading(double tx, double ty) override;
  void setTextMatrix(double a, double b, double c, double d, double e, double f) override;
  void nextLine() override;
  void showText(const PDFObjectPtr& text) override;
  void showTextArray(const PDFObjectPtr& array) override;
  void beginMarkedContentProps(const PDFObjectPtr& tag, const PDFObjectPtr& properties) override;
  void beginMarkedContent(const PDFObjectPtr& tag) override;
  void endMarkedContent() override;
  void paintShading(const PDFObjectPtr& name) override;

  void writeLine(const char* text, NyUInt32 length);
  void writeLine(const char* text);

  // The content format of a real: "%d" when integral, else six decimals without trailing zeros.
  static void formatReal(char* buffer, double value);

protected:
  // Sets up the state cache (through the virtual setState) and its first stack entry.
  void initState();
  // Writes the pending state values that differ from the current ones.
  void flush();
  // Writes reals separated by blanks, then the operator.
  void writeReals(const double* values, int count, const char* op);
  // An object written inline, then a blank-led operator.
  void writeObjectOp(const PDFObjectPtr& object, const char* op);

  char m_buffer[512];
  NyArray<ContentState, NyMemoryAllocator<ContentState>> m_stateStack;
  ContentState m_state;
};

typedef PDFSmartPtr<PDFContentStream> PDFContentStreamPtr;

} // namespace QS_PDF

#endif
