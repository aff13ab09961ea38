// DRAWSVG: the full SVG writer (output format codes 1016, and 1017 for compressed SVG).
//
// Like every writer it collects the drawing as element records (TRANS_BASE2) and writes a
// document only when a view is finished: OutputDrawing standardises the layer names and writes
// one document per non-empty view (header with style sheet and viewer data blocks, one group
// per layer, trailer), or, with unifiedDrawing, appends hidden page groups to one unified
// document that OutputEmptyDrawing closes. Every operation writes into the document stream, the
// memory file's text (SMEMORYFILE); the document reaches the disk when the memory file is
// closed. Every line ends with one line feed. The stream's number format carries over from one
// document to the next, as the viewer's data blocks expect.
//
// Text from the drawing (layer and block names, handles, texts, URLs, attribute values) is
// escaped for XML wherever it is written; hyperlinks keep only http, https, mailto and relative
// addresses.
#ifndef QV_DRAWSVG_H
#define QV_DRAWSVG_H

#include "SMEMORYFILE.h"
#include "TRANS_BASE2.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Process-wide state of the SVG writer: one instance for the whole run.
struct SvgShared
{
  std::string documentId = "#vlmSVG";
  std::string currentBlockId;
  std::string currentAttributeListId;
  int32_t attributeCount = 0;
  std::map<std::string, std::string> attributeIdMap;
  int32_t nodeCounter = 0;
  std::string idPostfix;
  double worldToSvgScale = 1.0;
  double svgLineWidthFactor = 1.0;
  std::set<int> usedColours;
  double currentTextHeight = 0.0;
  int32_t clipPathCounter = 0;
  int32_t pageCounter = 0; // page groups of the unified document
};
SvgShared& SvgState();

// A link area of the hyperlink layer.
struct LINK_AREA
{
  NyString id;
  std::vector<POLYLINE_ELEMENT> outlines;
  std::vector<CIRCLE_ELEMENT> circles;
  int32_t kind = 0;
};

class DRAWSVG : public TRANS_BASE2, public SMEMORYFILE
{
public:
  DRAWSVG();
  ~DRAWSVG() override = default;

  // ----- overrides of the base -----
  std::string GetOutputString() override { return GetString(); }
  void ClearOutputBuffer() override { ClearKeepInMemory(); }
  int OutputDrawing(bool isFirstOutput) override;
  bool SupportsEllipses() override { return true; }
  int FixOutputName(NyString& name) override;
  void OutputEmptyDrawing() override;
  int OpenPageFile() override;
  int SetHyperlink(const NyString& url, const NyString& description) override;
  int ClearHyperlink() override;
  double GetViewScale(float, double) override;
  double ConvertLineWidth(double width, int32_t viewport, bool absolute) override;
  bool WriterFlagA() override { return true; }
  bool WriterFlagB() override { return false; }
  bool CanAddColors() override { return true; }
  int GetFormatCode() override { return 1016; }
  bool WriterFlagC() override { return false; }

  // ----- set-up, groups and widths (DRAWSVG.cpp) -----
  int ResetFile();
  int BeginGroup(const NyString& name, const NyString& url, const NyString& description,
                 const std::string& handle);
  int EndGroup(const NyString& name, bool hasHyperlink);
  void CreateLinkArea(const std::string& roomName, BOX2D box);
  void RegisterLineWeightClasses();
  std::string GetLineWeightClass(double width);
  bool GetDashArray(const NyString& lineTypeName, std::string& dash, double scale);
  int BeginPage();
  int OutputUnifiedDrawing();
  int OutputView(VIEW_ENTRY& view, const NyString& pageName);
  int StandardizeLayerNames();
  static void MakeLayerId(NyString& name);
  static std::string CompareClasses(const COMPARE_MARK& mark);

  // ----- header, style sheet and data blocks (DRAWSVGHeader.cpp) -----
  void OutputStyles(VIEW_ENTRY& view, bool escapeHyphens);
  void OutputHeader(VIEW_ENTRY& view);
  int OutputTrailer();
  void GetDocumentSize(double& svgWidth, double& svgHeight, double& drawingWidth,
                       double& drawingHeight, double& minX, double& minY, double& maxX,
                       double& maxY, bool& hasWindow);
  void OutputWorldUnits(double minX, double minY, double maxX, double maxY,
                        const std::string& idSuffix, int pageNumber);
  void OutputPageBlocks(bool firstCall);
  static std::string EscapeHyphens(const std::string& text, bool inComment);

  // ----- element writers (DRAWSVGElements.cpp) -----
  int OutputFill(std::vector<POLYLINE_ELEMENT> fills, double);
  int RemoveCollinearPoints(std::vector<NyGePoint2d>& points);
  static double TriangleArea(double x0, double y0, double x1, double y1, double x2, double y2);
  bool OutputCircleList(std::vector<CIRCLE_ELEMENT>& list, double opacity);
  bool OutputCircles(std::vector<CIRCLE_ELEMENT>& list, double width, double opacity);
  int OutputTextGroups(std::list<FONT_ENTRY> entries, const std::string& blockHandle,
                       bool escapeHyphens);
  bool OutputTexts(std::vector<TEXT_ELEMENT>& texts, double size, const std::string& blockHandle,
                   bool tiny, bool escapeHyphens);
  int OutputImages(const std::vector<IMAGE_ELEMENT>& images);
  int OutputUrlLayer(int);
  int OutputLines(std::vector<LINE_ELEMENT>& lines);
  int OutputArcs(std::vector<ARC_ELEMENT>& arcs);
  int OutputPoints(const std::vector<NyGePoint2d>& points);
  int OutputPolylines(std::vector<POLYLINE_ELEMENT>& paths, bool forceHandles);
  // The page's overview outline: every call appends to one path element, opened by the first
  // drawn segment ("<path d=\"" when notYetOpen) and closed by the caller.
  int OutputThumbLines(const std::vector<LINE_ELEMENT>& lines, bool& notYetOpen);
  int OutputThumbPath(const std::vector<POLYLINE_ELEMENT>& paths, bool& notYetOpen);
  double thumbTolerance = 1.0;

  // ----- layers (DRAWSVGLayers.cpp) -----
  int OutputLayers(VIEW_ENTRY& view, std::list<LAYER_ENTRY>& layers, const NyString& pageName,
                   bool inComment);
  bool LayerHasVisibleContent(const std::list<ELEMENT_LISTS>& colours, double scale) const;
  bool IsLayerVisible(const NyString& name, bool& plottable) const;

  // ----- members -----
  std::ostream* out = nullptr; // the document stream
  NyString baseDrawingName;
  NyString outputStem; // the page path
  NyString basePath;   // every drawing output's page names start with it
  int32_t layoutCounter = 0, viewCounter = 0, pageCounter = 0;
  int64_t elementCounter = 0;
  bool groupNameSet = false;
  bool inNodeGroup = false;
  bool blockAttributeMode = false;
  BOX2D blockLinkBox;
  std::string attributedBlockHandle;
  bool handleLayerMark = false;
  bool unifiedStarted = false;
  bool noDashClasses = false;
  int32_t svgVersion = 2;
  std::string buildingName, floorName;
  bool roomCsvList = false;
  std::map<NyString, LINK_AREA> linkAreas;
  // The colour group being written.
  int32_t writingColorIndex = 7;
  std::string writingColorText;
  void WriteHandleRecord(int64_t element, const std::string& handle, const std::string& blockHandle,
                         const std::string& className);

protected:
  // "vt_" with the postfix when unique ids are on, and the next element number.
  std::string NextElementId();
  std::string Postfix() const;
  std::string StrokeHead(const ELEMENT& element, bool isLine, const std::string& compareText);
};

// The line-type name made safe for a CSS class name.
std::string SanitizeLineTypeName(const NyString& name);
// "sLt_" and the sanitised name; empty for a complex line type.
std::string LineTypeClassName(const NyString& name);
// A hyperlink address as it may be written into a document: only http, https, mailto and
// relative addresses are kept (others give an empty text); "&" is escaped once.
std::string SafeLinkText(const std::string& url);
// XML text: & < > " ' as entities.
std::string XmlEscape(const std::string& text);
// The CSS class of an output stroke width: "sLW_" and the width with "_" for its point.
std::string WidthClassName(double width);

#endif
