// PDF2dExportGeometry: the end of every export view's conveyor. It receives primitives in device
// units (1/vectorDpi inch, y up) and writes them as path, colour, width and text operators of
// the current content stream, switching optional-content sections per layer.
#ifndef PDF_2D_EXPORT_GEOMETRY_H
#define PDF_2D_EXPORT_GEOMETRY_H

#include "Gi/NyGiConveyorGeometry.h"
#include "Ge/NyGePoint2d.h"
#include "NyString.h"

#include <map>
#include <vector>

class NyGeCurve3d;
class NyGiSubEntityTraitsData;

namespace QS_PDF
{
class PDFIContentCommands;
class PDFPageDictionary;
class PDFDictionary;
} // namespace QS_PDF

namespace QS_PDF_2D_EXPORT
{
class PdfExportParamsHolder;
class PDF2dExportDevice;

// A colour word 0x00BBGGRR after the colour policy: 1 monochrome (all but white to black),
// 2 grayscale ((30 R + 59 G + 11 B) / 100 in every channel); byte 3 is kept.
NyUInt32 pdfApplyColorPolicy(NyUInt32 color, int policy);

class PDF2dExportGeometry : public NyGiEmptyGeometry
{
public:
  explicit PDF2dExportGeometry(PDF2dExportDevice* device);
  ~PDF2dExportGeometry() override;

  // Binding and output.
  void setParamsHolder(PdfExportParamsHolder* holder);
  PdfExportParamsHolder* paramsHolder() const { return m_pHolder; }
  // Enabled: drawing goes into the holder's content stream; disabled: into a sink that drops
  // every operator while the state bookkeeping still runs.
  void setOutput(bool enable, bool clearPage);
  bool isOutputEnabled() const { return m_bOutputEnabled; }
  QS_PDF::PDFIContentCommands* content() const { return m_pContent; }

  // State (each written only when it changes).
  void setColor(NyUInt32 rgb);
  void setColorIndex(NyUInt16 index);
  void setLineWidth(double width);
  void setLineCapAndJoin(int cap, int join);
  void setLayerName(const NyString& name) { m_layerName = name; }
  // Applies the effective traits of the drawable being drawn: colour, lineweight and layer.
  void applyTraits(const NyGiSubEntityTraitsData& traits, double lineweightToDevice);
  // Paints the page in a non-white paper colour.
  void fillBackground(NyUInt32 rgb, double width, double height);
  // Forgets what was written, at the start of a viewport pass.
  void resetPageState();
  // Closes an open layer section at the end of a pass or page.
  void flushPageState();
  void endLayerSection();
  // The palette colour space was used on this page.
  bool paletteUsed() const { return m_bPaletteUsed; }
  void setTextFlag(bool on) { m_bTextFlag = on; }

  // Path output in device units.
  void dcPolyline(NyUInt32 count, const NyGePoint2d* points);
  void dcPolygon(NyUInt32 count, const NyGePoint2d* points);
  // Clip to the loops (q ... W n) until popClipBoundary (Q).
  void pushClipBoundary(NyUInt32 loopCount, const int* vertexCounts, const NyGePoint2d* points);
  void popClipBoundary();
  // Strokes a curve sampled in device units.
  void dcCurve(const NyGeCurve3d& curve);

  // Conveyor primitives.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override;
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker baseSubEntMarker) override;
  void polygonProc(NyInt32 numPoints, const NyGePoint3d* points, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override;
  void xlineProc(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void rayProc(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override;
  void circleProc(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third,
                  const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override;
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion) override;
  void polypointProc(NyInt32 numPoints, const NyGePoint3d* points, const NyCmEntityColor* colors,
                     const NyCmTransparency* transparency, const NyGeVector3d* normals,
                     const NyGeVector3d* extrusions, const NyGsMarker* subEntMarkers,
                     NyInt32 pointSize) override;

  // Fill modes of closed paths: 1 even-odd, 4 fill and stroke, 2 none, other non-zero fill.
  int fillMode() const { return m_nFillMode; }
  void setFillMode(int mode) { m_nFillMode = mode; }

private:
  void switchLayerSection();
  void fillLoop(NyUInt32 count, const NyGePoint2d* points);
  // A closed loop filled when the traits ask for fill, else its outline.
  void fillOrOutline(std::vector<NyGePoint2d>& loop);
  // A text run with a standard font; false when the text cannot be written so.
  bool writeStandardFontText(const NyGePoint3d& position, const NyGeVector3d& direction,
                             const NyGeVector3d& upVector, const NyString& text,
                             const NyGiTextStyle* style);
  const NyUInt32* palette(int& count) const;
  NyUInt32 exportFlags() const;
  int colorPolicy() const;

  PDF2dExportDevice* m_pDevice;
  PdfExportParamsHolder* m_pHolder = nullptr;
  QS_PDF::PDFIContentCommands* m_pContent;
  QS_PDF::PDFPageDictionary* m_pPage = nullptr;
  bool m_bOutputEnabled = false;
  NyUInt32 m_curColor = 0xFFFFFFFF;
  NyUInt16 m_curColorIndex = 0;
  bool m_bRgbColorCurrent = true;
  bool m_bPaletteSpaceSet = false;
  bool m_bPaletteUsed = false;
  double m_dLineWidth;
  int m_nLineCap = 0;
  int m_nLineJoin = 0;
  int m_nFillMode = 4;
  bool m_bTextFlag = false;
  bool m_bFillAlways = false;
  NyString m_layerName;
  NyString m_openLayerName;
  bool m_bInLayerSection = false;
  std::map<NyString, NyAnsiString> m_layerProperties;
};

} // namespace QS_PDF_2D_EXPORT

#endif
