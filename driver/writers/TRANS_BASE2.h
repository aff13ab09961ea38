// TRANS_BASE2: the base of the driver's vector writers (SVG, simplified SVG, extents JSON).
//
// The controller creates exactly one writer per conversion, copies its settings into it, and
// makes it the writer the geometry dumper draws into (Shared().currentWriter). While a view is
// drawn the writer writes nothing: every primitive is stored as an element record in the view's
// per-layer, per-colour lists (VectorElements.h). When the view is finished, SaveViewSettings
// and FitViewsAndOutput fit the stored view onto the page (2500 by 2500 output units),
// transform every record once, and call the derived writer's OutputDrawing, which writes the
// file. ClearDrawingData then empties the store.
//
// Writer operations return int codes and never let an exception out: each catches everything,
// logs "Problem in ..." or "Error in ..." and the conversion goes on. The writer is deleted
// through a TRANS_BASE2 pointer, so the destructor is virtual. Main thread only.
#ifndef QV_TRANS_BASE2_H
#define QV_TRANS_BASE2_H

#include "NyArray.h"
#include "NyAnsiString.h"
#include "NyString.h"
#include "VectorElements.h"
#include "WriterShared.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class NyDbDatabase;

// The text record the geometry dumper hands to DrawText.
struct TEXT_RECORD
{
  double x = 0.0, y = 0.0;
  double x2 = 0.0, y2 = 0.0;
  NyString text;
  double rotation = 0.0; // degrees
  double oblique = 0.0;  // degrees
  double widthFactor = 1.0;
  double widthDivisor = 1.0;
  std::string typeface;
  std::string drawingFont;
  double height = 0.0;
  uint8_t bold = 0, italic = 0, decoration = 0, roomIdCandidate = 0;
};

// What the drawing's layer table says of one layer.
struct LAYER_STATE
{
  bool on = true;
  bool frozen = false;
  bool plottable = true;
};

class TRANS_BASE2
{
public:
  TRANS_BASE2();
  virtual ~TRANS_BASE2();
  TRANS_BASE2(const TRANS_BASE2&) = delete;
  TRANS_BASE2& operator=(const TRANS_BASE2&) = delete;

  // ----- virtual operations, in declaration order -----
  virtual int BeginOutput() { return 0; }
  virtual int EndOutput() { return 1; }
  virtual std::string GetOutputString() { return std::string(); }
  virtual void ClearOutputBuffer() {}
  virtual int OutputDrawing(bool /*isFirstOutput*/) { return 1; }
  virtual bool SupportsEllipses() { return false; }
  virtual int FixOutputName(NyString& /*name*/) { return 1; }
  virtual void OutputHtmlWrapper() {}
  virtual void OutputEmptyDrawing() {}
  virtual int OpenPageFile() { return 0; }
  virtual int SetHyperlink(const NyString& url, const NyString& description);
  virtual int ClearHyperlink();
  virtual double GetViewScale(float, double) { return 1.0; }
  virtual double ConvertLineWidth(double /*width*/, int32_t /*viewport*/, bool /*absolute*/)
  {
    return 1.0;
  }
  virtual bool WriterFlagA() { return false; }
  virtual bool WriterFlagB() { return false; }
  virtual bool CanAddColors() { return false; }
  virtual int GetFormatCode() { return 0; }
  virtual bool WriterFlagC() { return true; }

  // ----- reset and units -----
  int ResetForDrawing();
  void SetMeasurement(int value) { measurement = value; }
  void SetLinearUnitsFormat(int value) { linearUnitsFormat = value; }
  void SetLinearUnitsPrecision(int value) { linearUnitsPrecision = value; }
  int GetLinearUnitsPrecision() const { return linearUnitsPrecision; }
  double SetInsertionUnits(int value);
  std::string GetMeasurementName() const;
  std::string GetLinearUnitsFormatName() const;
  std::string GetInsertionUnitsName() const;
  void SetUnitsAbbreviation(const std::string& text) { unitsAbbreviation = text; }
  // The abbreviation the controller derives from INSUNITS and MEASUREMENT.
  static std::string UnitsAbbreviationFor(int insunits, int measurementValue);

  // ----- colours (TRANS_BASE2Colors.cpp) -----
  int SetColor(int index);
  int SetColorRGB(int16_t red, int16_t green, int16_t blue);
  int SetColorTableEntry(int index, int16_t red, int16_t green, int16_t blue);
  int GetCurrentColor();
  int16_t GetColorToRestore() const { return static_cast<int16_t>(currentColor); }
  std::string GetColorName(int index, bool plain) const;
  std::string GetColorHex(int index) const;
  void SetColorOutputMode(int mode) { monochrome = (mode == 1); }
  void LoadColorTable(const std::vector<COLOR_ENTRY>& colours);
  void LoadPackedColorTable(const NyArray<uint32_t>& colours);
  void SetColorMode(int mode);
  void SetColorScheme(int scheme) { colorScheme = scheme; }
  int GetColorScheme() const { return colorScheme; }
  void SetKeepColors(bool flag);
  bool GetKeepColors() const { return keepColors; }
  void SetBackgroundLevel(int level) { backgroundLevel = level; }
  int GetBackgroundLevel() const { return backgroundLevel; }
  int SetAttributes();
  int SetAttributes(int, int) { return SetAttributes(); }
  int GetLineWidthIndex(double width) const;
  int IsStrokeFont(const NyString& fontFile) const;
  void SetBlankedText(const NyString& text);
  std::string GetBlankedText() const { return blankedText; }
  bool HasBlankedText() const { return !blankedText.empty(); }
  void SetWriteBlockAttributes(bool flag) { writeBlockAttributes = flag; }
  bool GetWriteBlockAttributes() const { return writeBlockAttributes; }

  // ----- lineweights, fonts, layers -----
  void LoadLineweightTable(const double values[16]);
  void LoadTextStyleFonts(NyDbDatabase* database);
  bool FindTextStyleFont(const NyString& style, NyString& font) const;
  bool FindMappedFont(const NyString& name, NyString& alternate, double& factor1,
                      double& factor2) const;
  void AddHiddenLayerNames(const NyArray<NyString>& names);
  bool IsHiddenLayerName(const NyString& name) const;
  void AddOffLayerName(const NyString& name);
  void AddFrozenLayerName(const NyString& name);
  void SetHandledLayers(const NyString& text);
  bool IsHandledLayer(const NyString& name) const;
  void SetHandleAllLayers() { handleAllLayers = true; }
  bool IsTextLayerName(const NyString& name) const;
  // Asks the drawing's layer table (or the lookup installed by the caller); false when the
  // layer is not there. Stores the plot flag in layerPlotFlag.
  bool IsLayerVisibleAndPlotted(const NyString& name);
  bool GetLayerPlotFlag() const { return layerPlotFlag; }
  bool LookupLayer(const NyString& name, LAYER_STATE& state) const;

  // ----- entity identity -----
  void SetEntityHandle(const std::string& handle) { entityHandle = handle; }
  void SetEntityHandleFromHandle(uint64_t handle);
  void SetBlockHandle(const std::string& handle) { blockHandle = handle; }
  void SetEntityClassName(const std::string& name) { entityClassName = name; }
  std::string GetEntityHandle() const { return entityHandle; }
  std::string GetBlockHandle() const { return blockHandle; }
  std::string GetEntityClassName() const { return entityClassName; }
  void SetAttributeTag(const NyString& tag, bool flag);
  NyString GetAttributeTag() const { return attributeTag; }
  bool GetAttributeFlag() const { return attributeFlag; }
  void ClearAttributeTag();
  void EnterNested() { ++nestingDepth; }
  void LeaveNested();
  void MarkHandle(uint64_t handle, double value);
  bool GetMarkedValue(const std::string& handle, double& value) const;

  // ----- viewports and extents -----
  int AddViewport(int number, double scale, double x0, double y0, double x1, double y1);
  int GetViewport(int number, double& scale, NyGePoint2d& minimum, NyGePoint2d& maximum) const;
  bool SetCurrentViewport(int number);
  int GetCurrentViewport() const { return currentViewport; }
  void UpdateExtents(bool frame, double x, double y);
  void SetExtentsFromView(const VIEW_ENTRY& view);
  double GetFrameWidth() const;
  double GetFrameHeight() const;
  void GetFrameExtents(double& minX, double& minY, double& maxX, double& maxY) const;
  void SetGeolocation(double north, double east, double south, double west, double scaleX,
                      double scaleY, const BOX2D& markerBox);
  void SetCurrentLayerName(const NyString& name) { currentLayerName = name; }
  NyString GetCurrentLayerName();
  void SetLayerHandle(uint64_t handle) { currentLayerHandle = handle; }
  int StripOutputExtension(NyString& name);
  void SetPageSize(double width, double height);
  bool GetPageSize(double& width, double& height) const;
  static bool IsViewEmpty(const VIEW_ENTRY& view);
  bool IsDashlessLineType(const NyString& name) const;
  void SetDoTooltips(bool flag);

  // ----- drawing operations (TRANS_BASE2Draw.cpp) -----
  int DrawLine(const NyString& linetype, bool continuous, bool absoluteWidth, double x1, double y1,
               double x2, double y2, double linetypeScale, double width);
  int DrawArc(const NyString& linetype, bool continuous, bool absoluteWidth, double cx, double cy,
              double radius, double startAngle, double endAngle, double linetypeScale,
              double width);
  int DrawCircle(bool filled, const NyString& linetype, bool continuous, bool absoluteWidth,
                 double cx, double cy, double radius, double linetypeScale, double width);
  int DrawEllipse(const NyString& linetype, bool continuous, bool absoluteWidth, double, double,
                  double cx, double cy, double majorRadius, double minorRadius, double, double,
                  double rotation, double linetypeScale, double width);
  int DrawPolyline(const std::vector<NyGePoint2d>& points, bool filled, int32_t code,
                   const NyString& linetype, bool continuous, double linetypeScale, double width,
                   bool absoluteWidth);
  int DrawPoint(double x, double y);
  int DrawImage(const std::string& fileName, int pixelWidth, int pixelHeight,
                const std::vector<NyGePoint2d>& clipPoints, int32_t temporaryFile, double x0,
                double y0, double x1, double y1, double rotation);
  int AddLineFromPoints(const std::vector<NyGePoint2d>& points, std::vector<LINE_ELEMENT>* target,
                        const NyString& linetype, bool continuous, bool absoluteWidth,
                        double linetypeScale, double width);
  int AddPolylineFromPoints(const std::vector<NyGePoint2d>& points,
                            std::vector<POLYLINE_ELEMENT>* target, const NyString& linetype,
                            bool continuous, bool absoluteWidth, double linetypeScale,
                            double width);
  int FlushPath(const NyString& linetype, bool continuous, bool absoluteWidth, double linetypeScale,
                double width);
  int SetPathAttributes(bool filled);
  int BeginGroup(const NyString& name);
  int EndGroup(const NyString& name);
  int DrawText(const TEXT_RECORD& record);
  FONT_ENTRY* SetFont(const std::string& typeface, const std::string& drawingFont, double height);
  int AddRoomLabel(const ROOM_LABEL& label);

  // ----- element transforms: x' = x·a + b, y' = y·a + c -----
  static bool TransformLines(std::vector<LINE_ELEMENT>& list, double a, double b, double c);
  static bool TransformArcs(std::vector<ARC_ELEMENT>& list, double a, double b, double c);
  static bool TransformCircles(std::vector<CIRCLE_ELEMENT>& list, double a, double b, double c);
  static bool TransformPolylines(std::vector<POLYLINE_ELEMENT>& list, double a, double b, double c);
  static bool TransformPoints(std::vector<NyGePoint2d>& list, double a, double b, double c);
  static bool TransformImages(std::vector<IMAGE_ELEMENT>& list, double a, double b, double c);
  static bool TransformFonts(std::list<FONT_ENTRY>& list, double a, double b, double c);

  // ----- views (TRANS_BASE2View.cpp) -----
  int DefineView(const NyString& name, int kind);
  void SetViewWindow(double minX, double minY, double maxX, double maxY);
  void ClearViewWindow() { viewWindowSet = 0; }
  bool GetCurrentViewWindow(double& minX, double& minY, double& maxX, double& maxY) const;
  int SaveViewSettings();
  int FitViewsAndOutput(int flag);
  int ScaleLayerElements(std::list<LAYER_ENTRY>& layers, double s, double ox, double oy);
  const char* p2x(double x);
  const char* p2y(double y);
  int ClearDrawingData();

  // ----- files and page sizes (TRANS_BASE2Files.cpp) -----
  void SetInputFileName(const NyString& path);
  NyString GetInputFileName() const { return inputFileName; }
  void SetOutputFileName(const NyString& path);
  NyString GetOutputFileName() const { return outputFileName; }
  void SetPageWidth(int64_t width);
  void SetPageHeight(int64_t height);
  int64_t GetPageWidth() const { return pageWidth; }
  int64_t GetPageHeight() const { return pageHeight; }
  void SetPaperOrientation(int value) { paperOrientation = value; }
  int GetPaperOrientation() const { return paperOrientation; }
  void SetPaperSizeCode(int code) { paperSizeCode = code; }
  static bool GetPaperSize(int code, int formatCode, int orientation, double& width,
                           double& height);
  bool GetWriterPaperSize(double& width, double& height);
  void WritePageSize(double pageW, double pageH, double scale, double x0, double y0, double x1,
                     double y1);
  int AddPage(const NyString& name, const NyString& path);
  int GetPageCount() const { return static_cast<int>(pageFiles.size()); }
  NyString GetPageName(int i) const;
  NyString GetPageFile(int i) const;
  int FindPageIndex(const NyString& name) const;
  int FindPageByFile(NyString& file) const;
  void SetInputPageNumber(int number) { inputPageNumber = number; }
  void SetLineWidthScale(double scale);
  double GetLineWidthScale() const { return lineWidthScale; }
  void SetMinLineWidth(double width) { minLineWidth = width; }
  double GetMinLineWidth() const { return minLineWidth; }
  void SetDashScale(double scale) { dashScale = scale; }
  double GetDashScale() const { return dashScale; }
  void SetWriteEntityHandles(bool flag) { writeEntityHandles = flag; }
  bool GetWriteEntityHandles() const { return writeEntityHandles; }
  static void CompressFile(const NyString& source, const NyString& target);
  static int64_t GetFileSize(const std::string& path);

  // ----- room and text layers, name lists and the CSV list (TRANS_BASE2Rooms.cpp) -----
  void SetRoomLayers(const NyString& value);
  void SetTextLayers(const NyString& value);
  void SetLayersOff(const NyString& value);
  void SetLayersOn(const NyString& value);
  void SetPartsOff(const NyString& value);
  void SetPartsOn(const NyString& value);
  void SetIgnoredBlockNames(const NyString& value);
  void SetRoomAttributeNames(const NyString& value);
  bool FindRoomId(const POLYLINE_ELEMENT& outline, const std::string& textLayer, std::string& id);
  void CollectTextLayerTexts(std::vector<std::string>& texts);
  void MakeRoomName(const std::string& name, std::string& idName, std::string& displayName,
                    bool unique);
  void WriteCsvLine(int64_t element, const std::string& handle, const std::string& blockHandle,
                    const std::string& className);
  // Writes the CSV list (through a temporary name) when lines were collected.
  void CloseCsv();
  void WriteRoomLayerFile();
  int MarkRoomOutlines();

  std::set<std::pair<std::string, std::string>> roomTextPairs;
  NyString ignoredBlockNamesText, roomAttributeText;
  std::vector<NyString> roomAttributeNames;
  std::vector<std::string> usedRoomNames;
  std::string csvText, csvPath;
  bool csvFailed = false;

  // ----- fonts and names -----
  void SetDefaultFontName(const NyAnsiString& name);
  void SetSecondFontName(const NyAnsiString& name);
  std::string GetDefaultFontName() const { return defaultFontName; }
  std::string GetSecondFontName() const { return secondFontName; }
  void LoadFontMap();
  void LoadUnmappedFonts();
  void WriteUnmappedFonts();

  // ----- settings and units -----
  int32_t measurement = 0;
  int32_t linearUnitsFormat = 0;
  int32_t linearUnitsPrecision = 0;
  int32_t insertionUnits = 0;
  double unitsToInches = 1.0;
  std::string unitsAbbreviation;
  double coordinateScale = 1.0;
  double minimumSize = 15.1;
  double minimumTextHeight = 0.0;
  int32_t colorMode = 0;
  int32_t colorScheme = 0;
  int32_t backgroundLevel = 255;
  bool keepColors = false;
  bool layerPlotFlag = false;
  bool doTooltips = false;
  bool handleAllLayers = false;
  NyArray<NyString> handledLayers;
  NyArray<NyString> hiddenLayerNames;
  std::vector<std::string> offLayerNames;
  std::vector<std::string> frozenLayerNames;
  std::map<int32_t, double> lineweightTable;
  std::map<NyString, NyString> textStyleFonts;
  std::map<NyString, FONT_MAP_ENTRY> fontMap;
  std::vector<NyString> strokeFonts;
  std::string defaultFontName;
  std::string secondFontName;
  bool suppressText = false;
  bool uniqueIdPrefix = false;
  bool markHandleValues = false;
  bool unifiedDrawing = false;
  bool breakByLayer = false;
  bool singleOutputFile = false;
  int32_t pointsAsCircles = 0;
  bool convertRasterImages = false;
  bool roomsWithoutTextLayer = false;
  int32_t coordinatePrecision = 2;
  double lineWidthScale = 1.0;
  double dashScale = 1.0;
  double minLineWidth = 0.01;
  double thumbnailWidth = 16.0;
  bool monochrome = false;
  std::string blankedText;
  bool writeBlockAttributes = false;
  bool writeEntityHandles = false;

  // Layer name lists of the parameters (narrow names).
  std::vector<std::string> layersOnList, layersOffList, partOnList, partOffList;
  std::vector<std::string> roomLayers, textLayers;
  // Lets a caller answer layer questions without a drawing (the controller's drawing is used
  // when this is empty).
  std::function<bool(const NyString&, LAYER_STATE&)> layerLookup;

  // ----- identity of what is drawn -----
  std::string entityHandle;
  std::string blockHandle;
  std::string entityClassName;
  NyString attributeTag;
  bool attributeFlag = false;
  NyString hyperlinkUrl, hyperlinkDescription;
  NyString currentLinetype = NyString(L"CONTINUOUS");
  NyString currentLayerName;
  uint64_t currentLayerHandle = 0;
  int32_t currentViewport = 0;
  int32_t nestingDepth = 0;
  std::string markedHandle;
  double markedValue = 0.0;

  // ----- geolocation -----
  bool hasGeolocation = false;
  BOX2D geoMarkerBox;
  double geoNorth = 0.0, geoEast = 0.0, geoSouth = 0.0, geoWest = 0.0;
  double geoScaleX = 0.0, geoScaleY = 0.0;

  // ----- element store -----
  std::list<VIEW_ENTRY> views;
  VIEW_ENTRY* currentView = nullptr;
  LAYER_ENTRY* currentLayer = nullptr;
  LAYER_ENTRY* savedLayer = nullptr;
  GROUP_ENTRY* currentGroup = nullptr;
  ELEMENT_LISTS* currentLists = nullptr;
  ELEMENT_LISTS* savedLists = nullptr;
  FONT_ENTRY* currentFont = nullptr;
  ELEMENT_LISTS* currentPathLists = nullptr; // the holder the path operations append to
  bool inGroup = false;
  std::vector<NyGePoint2d> pendingPathPoints, pendingFillPoints;
  LINE_ELEMENT recentLines[5];
  int32_t recentLineCount = 0;
  BOX2D drawingExtents, frameExtents;
  bool drawingExtentsEmpty = true, frameExtentsEmpty = true;
  std::vector<VIEWPORT_FRAME> viewports;
  std::vector<VIEWPORT_FRAME> viewportFrames;
  std::vector<std::string> temporaryFiles;
  std::map<double, std::string> lineWeightClasses;
  std::map<double, double> lineWidthCache;
  std::vector<double> lineWidthList;
  double viewScale = 0.0;
  std::vector<COLOR_ENTRY> colorTable;
  int32_t colorCount = 16;
  bool colorTableLoaded = false;
  int32_t backgroundColorIndex = -1, foregroundColorIndex = -1;
  int32_t currentColor = -1, requestedColor = -1;
  bool colorSwapped = false;
  std::string lastLayerName;
  int32_t lastColor = -1;
  // Standardised layer ids with the layer names they were made from (SVG writer).
  std::vector<std::pair<NyString, NyString>> svgLayerIds;
  NyString currentGroupName;
  int32_t groupCounter = 0;
  NyString currentViewName;
  uint8_t viewWindowSet = 0;
  double viewWindow[4] = {0.0, 0.0, 0.0, 0.0};

  // ----- files -----
  NyString inputFileName, outputFileName, baseFileName;
  int64_t pageWidth = 2500, pageHeight = 2500;
  bool pageSizeSet = false;
  int32_t paperOrientation = -1;
  int32_t paperSizeCode = 0;
  bool globalOriginSet = false;
  double globalOrigin[2] = {0.0, 0.0};
  std::vector<std::pair<NyString, NyString>> pageFiles;
  int32_t inputPageNumber = 0;

  // Page coordinate texts: x from the left of the output extents, y down from their top.
  double OriginX() const { return drawingExtents.minX; }
  double OriginY() const { return drawingExtents.maxY; }
  std::string AbsX(double x) { return p2x(x - OriginX()); }
  std::string AbsY(double y) { return p2y(OriginY() - y); }
  // The SVG clip path "Clip_<id>" of an image's clip boundary: two points give the rectangle
  // they span, more give the closed polygon.
  void WriteImageClipPath(std::ostream& o, const IMAGE_ELEMENT& image, int32_t id);
  // One path step from A to B as the shortest command: h/H, v/V for axis-parallel steps (an
  // offset below the tolerance, or not above it when `inclusive`), l/L otherwise; relative
  // below 100 page units.
  void CompactCommand(double ax, double ay, double bx, double by, double tolerance, bool inclusive,
                      std::string& path);

protected:
  // Builds the common header of a record from the call and the writer's state.
  void FillCommon(ELEMENT& element, const NyString& linetype, bool continuous, bool absoluteWidth,
                  double linetypeScale, double width);
  std::string HyperlinkString() const;

private:
  std::string m_xText, m_yText;
};

// Result of a conversion whose output format has no vector writer.
constexpr int kUnsupportedOutputFormat = -1000;
// The writer for an output format code (1016 and 1017 SVG, 1018 simplified SVG, 1019 extents),
// made the process's current writer; null, after "Unsupported Output Format" was logged, for
// any other code. The caller owns the writer and deletes it through this base.
TRANS_BASE2* CreateVectorWriter(int formatCode, bool unified);

// True for http, https and mailto addresses and for relative ones; every other scheme is
// refused.
bool IsAllowedLink(const std::string& url);
// The unmapped-font list of the run.
std::vector<NyString>& UnmappedFonts();
// Finds a font file for a face name through fontconfig; results are cached for the run.
bool lxGetFontPath(const std::string& name, std::string& path);
bool lxFindFont(const std::string& name, std::string& path);

#endif
