// CDrawingConverter: the controller of one conversion: its settings, the import of the input,
// the conversion and the release of the drawing.
//
// The run builds one controller on its stack, copies the parsed parameters into it through the
// setters (CopySettings does that in the run's order and with its rules), calls ImportInput and,
// when that answers 0, StartConversion, then ReleaseDatabase, and destroys it. The constructor
// loads the code-page mapping file "adinit.dat" when the host services find it and starts the
// image library; the destructor closes and frees the writer, stops the image library and never
// throws. RedirectOutput points standard output (and the wide standard output) at the log file
// for the rest of the process; ReleaseDatabase gives standard output its own buffer back.
//
// Besides its members the controller sets a few process-wide values (the all-layers flag, the
// room-layers flag, the ignored block names, the attribute keys and names) that the writers
// read; they live until the process ends. Main thread only.
#ifndef QV_DRAWING_CONVERTER_H
#define QV_DRAWING_CONVERTER_H

#include "NyArray.h"
#include "NySmartPtr.h"
#include "NyString.h"
#include "NyTypes.h"

#include <iosfwd>
#include <string>
#include <vector>

class CParseCommandLine;
class NyDbDatabase;
class NyDbObjectId;
class NyGeExtents3d;
class NyGiRasterImage;
class TRANS_BASE2;

// Process-wide values set through the controller and read by the writers.
extern bool allLayersFlag;
extern bool roomLayersGiven;
extern std::vector<std::string> ignoredBlockNames;
extern NyArray<NyString> attributeKeyList;
extern NyString attributeNameText;
extern NyArray<NyString> attributeNameList;

// The page of a paper layout: what its sheet holds (every entity but the overall viewport), else
// its limits; false when the layout cannot be opened.
bool PaperLayoutExtents(const NyDbObjectId& layoutId, NyGeExtents3d& extents);
// The paper layout a page named name draws: that layout, else the active paper layout (logged),
// else null for model space (logged).
NyDbObjectId PaperLayoutToDraw(NyDbDatabase* database, const NyString& name);

// Result of ImportInput and StartConversion when the input has no reader in this build.
constexpr int kNoReaderForInput = -1;
// Result of StartConversion when the writer cannot begin its output.
constexpr int kWriterCannotBegin = -670;
// Result of StartConversion when no drawing was imported.
constexpr int kNoDatabase = -667;

class CDrawingConverter
{
public:
  CDrawingConverter();
  ~CDrawingConverter();
  CDrawingConverter(const CDrawingConverter&) = delete;
  CDrawingConverter& operator=(const CDrawingConverter&) = delete;

  // Copies the parameters in the run's order and under its rules (units decide the paper
  // standard, the colour mode the monochrome and grey flags, the language the default font).
  // logFileName is the run's log name; empty leaves standard output alone.
  void CopySettings(const CParseCommandLine& parameters, const NyString& logFileName);

  // Reads or imports the input into the controller's drawing; 0 on success, otherwise a
  // non-zero code after the failure has been reported (on standard output and in the
  // critical-errors file).
  int ImportInput(const NyString& inputName);
  // Runs the conversion the settings ask for; 0 when the output was written.
  int StartConversion();
  int StartMySQLConversion();

  // The routes StartConversion chooses by output format, each in a file of its own: the vector
  // writers (SVG, compressed SVG, simplified SVG, extents JSON), the raster images, and saving the
  // drawing as DWG (saveType 0) or DXF (saveType 1); version 0 keeps the version it was read in.
  int ConvertToVector(int format, bool releaseDatabase, bool toMemory);
  int ConvertToRaster(int format, bool releaseDatabase, bool toMemory);
  int SaveDrawing(int saveType, int version);
  // The rendered page into the output image: 0, -1 for a format without raster output, -2000
  // when the file could not be saved. One-bit formats go through CreateMonochromeBitmap
  // (format is a FreeImage format code).
  int ProcessRasterImage(const NyGiRasterImage* image, bool toMemory);
  int CreateMonochromeBitmap(const NyGiRasterImage* image, int format, int width, int height,
                             int flags);
  // A CALS Type 1 file: the 2048-byte header, then the coded image of an in-memory Group 4
  // TIFF file (its bytes from offset 8 up to its first directory). A dpi of 0 counts as 300.
  static std::string CalsFileBytes(const std::string& tiff, long pixelsPerLine, long lines,
                                   int dpi);
  int SaveAsDwg(int version) { return SaveDrawing(0, version); }
  int SaveAsDxf(int version) { return SaveDrawing(1, version); }
  // Format code of the imported input: 1013 DWG, 1014 DXF (0 before the import).
  int GetInputFormat() const { return m_InputFormat; }
  // Releases the drawing when asked, then gives standard output back its own buffer.
  void ReleaseDatabase(bool release);

  // Standard output redirection into the log file.
  void RedirectOutput(const NyString& path);
  NyString GetLogFileName() const { return m_LogFileName; }

  // ----- settings -----
  void SetCTBFileName(const NyString& name);
  NyString GetCTBFileName() const { return m_CTBFileName; }
  int SetOutputName(const NyString& name);
  int SetOutputName(const char* name);
  NyString GetOutputName() const { return m_OutputName; }
  int SetInputFileName(const NyString& name);
  int SetInputFileName(const char* name);
  NyString GetInputFileName() const { return m_InputFileName; }
  int SetOutputFormat(int format)
  {
    m_OutputFormat = format;
    return 0;
  }
  int GetOutputFormat() const { return m_OutputFormat; }
  int SetOrientation(int orientation)
  {
    m_Orientation = orientation;
    return 0;
  }
  int GetOrientation() const { return m_Orientation; }
  int SetRequestedWidth(NyInt64 width)
  {
    m_RequestedWidth = m_ImageWidth = width;
    return 0;
  }
  NyInt64 GetRequestedWidth() const { return m_RequestedWidth; }
  int SetRequestedHeight(NyInt64 height)
  {
    m_RequestedHeight = m_ImageHeight = height;
    return 0;
  }
  NyInt64 GetRequestedHeight() const { return m_RequestedHeight; }
  int SetRequestedSize(NyInt64 width, NyInt64 height);
  int SetImageWidth(NyInt64 width)
  {
    m_ImageWidth = width;
    return 0;
  }
  int SetImageHeight(NyInt64 height)
  {
    m_ImageHeight = height;
    return 0;
  }
  int SetImageSize(NyInt64 width, NyInt64 height);
  NyInt64 GetImageWidth() const { return m_ImageWidth; }
  NyInt64 GetImageHeight() const { return m_ImageHeight; }
  int SetMinimumLineWidth(double width)
  {
    m_MinimumLineWidth = width;
    return 0;
  }
  double GetMinimumLineWidth() const { return m_MinimumLineWidth; }
  int SetLineWidthScale(double scale)
  {
    m_LineWidthScale = scale;
    return 0;
  }
  double GetLineWidthScale() const { return m_LineWidthScale; }
  int SetLineTypeScale(double scale)
  {
    m_LineTypeScale = scale;
    return 0;
  }
  double GetLineTypeScale() const { return m_LineTypeScale; }
  int SetPatternFactor(double factor)
  {
    m_PatternFactor = factor;
    return 0;
  }
  double GetPatternFactor() const { return m_PatternFactor; }
  int SetPaperSize(int size)
  {
    m_PaperSize = size;
    return 0;
  }
  int GetPaperSize() const { return m_PaperSize; }
  int SetPaperStandard(int standard)
  {
    m_PaperStandard = standard;
    return 0;
  }
  int GetPaperStandard() const { return m_PaperStandard; }
  int SetBackground(int background)
  {
    m_Background = background;
    return 0;
  }
  int GetBackground() const { return m_Background; }
  int SetMonochrome(bool on)
  {
    m_Monochrome = on;
    return 0;
  }
  int SetMonochromeOn()
  {
    m_Monochrome = true;
    return 0;
  }
  bool GetMonochrome() const { return m_Monochrome; }
  int SetGreyscale(bool on)
  {
    m_Greyscale = on;
    return 0;
  }
  bool GetGreyscale() const { return m_Greyscale; }
  int SetLayoutName(const NyString& name)
  {
    m_LayoutName = name;
    return 0;
  }
  int SetLayoutName(const char* name);
  NyString GetLayoutName() const { return m_LayoutName; }
  int SetViewName(const NyString& name)
  {
    m_ViewName = name;
    return 0;
  }
  int SetViewName(const char* name);
  NyString GetViewName() const { return m_ViewName; }
  int SetViewMode(int mode)
  {
    m_ViewMode = mode;
    return 0;
  }
  int UseLastView() { return SetViewMode(0); }
  int UseModelSpace() { return SetViewMode(1); }
  int UsePaperSpace() { return SetViewMode(2); }
  int GetViewMode() const { return m_ViewMode; }
  // Stores the units code and, for a known code, the drawing units per inch.
  int SetUnits(int code);
  int GetUnits() const { return m_Units; }
  double GetUnitFactor() const { return m_UnitFactor; }
  int SetAutoTrim(bool on)
  {
    m_AutoTrim = on;
    return 0;
  }
  bool GetAutoTrim() const { return m_AutoTrim; }
  int SetTextScale(bool on)
  {
    m_TextScale = on;
    return 0;
  }
  bool GetTextScale() const { return m_TextScale; }
  int SetFontSizeMinimum(double size)
  {
    m_FontSizeMinimum = size;
    return 0;
  }
  double GetFontSizeMinimum() const { return m_FontSizeMinimum; }
  int SetExtraFlag(bool on)
  {
    m_ExtraFlag = on;
    return 0;
  }
  bool GetExtraFlag() const { return m_ExtraFlag; }
  int SetListArea(bool on)
  {
    m_ListArea = on;
    return 0;
  }
  bool GetListArea() const { return m_ListArea; }
  int SetMargin(int margin)
  {
    m_Margin = margin;
    return 0;
  }
  int GetMargin() const { return m_Margin; }
  int SetCompareFileName(const NyString& name)
  {
    m_CompareFileName = name;
    return 0;
  }
  NyString GetCompareFileName() const { return m_CompareFileName; }
  bool HasCompareFileName() const { return !m_CompareFileName.isEmpty(); }
  int SetCsvOutput(bool on)
  {
    m_CsvOutput = on;
    return 0;
  }
  bool GetCsvOutput() const { return m_CsvOutput; }
  int SetCSVFileName(const NyString& name);
  int SetCSVFileName(const char* name);
  bool HasCSVFileName() const { return !m_CSVFileName.isEmpty(); }
  NyString GetCSVFileName() const { return m_CSVFileName; }
  static void SetAllLayers(bool on) { allLayersFlag = on; }
  static bool GetAllLayers() { return allLayersFlag; }
  int SetFileVersion(int version)
  {
    m_FileVersion = version;
    return 0;
  }
  int GetFileVersion() const { return m_FileVersion; }
  int SetPrecision(int precision)
  {
    m_Precision = precision;
    return 0;
  }
  int GetPrecision() const { return m_Precision; }
  int SetPostfix()
  {
    m_Postfix = true;
    return 0;
  }
  bool GetPostfix() const { return m_Postfix; }
  int SetUseRepository()
  {
    m_UseRepository = true;
    return 0;
  }
  bool GetUseRepository() const { return m_UseRepository; }
  int SetBreakByLayer(bool on)
  {
    m_BreakByLayer = on;
    return 0;
  }
  bool GetBreakByLayer() const { return m_BreakByLayer; }
  int SetJsUnicode()
  {
    m_JsUnicode = true;
    return 0;
  }
  bool GetJsUnicode() const { return m_JsUnicode; }
  // An empty value is refused with -1 and keeps the previous path.
  int SetXrefPath(const NyString& path);
  NyString GetXrefPath() const { return m_XrefPath; }
  int SetFontPath(const NyString& path);
  bool GetFontPath(NyString& path) const;
  int SetDPI(int dpi);
  int GetDPI() const { return m_DPI; }
  int SetSecondaryDPI(int dpi)
  {
    m_SecondaryDPI = dpi;
    return 0;
  }
  int GetSecondaryDPI() const { return m_SecondaryDPI; }
  int SetMaxImageSize(int size)
  {
    m_MaxImageSize = size;
    return 0;
  }
  int SetNoBlocks()
  {
    m_Blocks = false;
    return 0;
  }
  bool GetBlocks() const { return m_Blocks; }
  int SetZoomExtents()
  {
    m_ZoomExtents = true;
    return 0;
  }
  bool GetZoomExtents() const { return m_ZoomExtents; }
  int SetExtentsOnly()
  {
    m_ExtentsOnly = true;
    return 0;
  }
  bool GetExtentsOnly() const { return m_ExtentsOnly; }
  int SetRoomLayers(const NyString& layers);
  NyString GetRoomLayers() const { return m_RoomLayers; }
  int AddIgnoredBlocks(const NyString& names);
  NyString GetIgnoredBlocks() const { return m_IgnoredBlocks; }
  static void SplitIgnoredBlocks(const NyString& text);
  int AddLayersOff(const NyString& names);
  int AddLayersOn(const NyString& names);
  int AddPartOff(const NyString& names);
  int AddPartOn(const NyString& names);
  NyString GetLayersOff() const { return m_LayersOff; }
  NyString GetLayersOn() const { return m_LayersOn; }
  NyString GetPartOff() const { return m_PartOff; }
  NyString GetPartOn() const { return m_PartOn; }
  const std::vector<std::string>& GetLayersOffList() const { return m_layersOffList; }
  const std::vector<std::string>& GetLayersOnList() const { return m_layersOnList; }
  const std::vector<std::string>& GetPartOffList() const { return m_partOffList; }
  const std::vector<std::string>& GetPartOnList() const { return m_partOnList; }
  int SetBlockNames(const NyString& names);
  bool HasNoBlockNames() const { return m_BlockNames.isEmpty(); }
  const NyArray<NyString>& GetBlockNameList() const { return m_BlockNameList; }
  int SetBlockNameLayers(const NyString& names);
  bool HasNoBlockNameLayers() const { return m_BlockNameLayers.isEmpty(); }
  const NyArray<NyString>& GetBlockNameLayerList() const { return m_BlockNameLayerList; }
  static int SetAttributeName(const NyString& names);
  static bool HasAttributeNames() { return attributeNameList.length() != 0; }
  int SetAttributeKey(const NyString& keys);
  int SetTextLayers(const NyString& layers)
  {
    m_TextLayers = layers;
    return 0;
  }
  NyString GetTextLayers() const { return m_TextLayers; }
  int SetRegexPattern(const std::string& pattern)
  {
    m_RegexPattern = pattern;
    return 0;
  }
  std::string GetRegexPattern() const { return m_RegexPattern; }
  int SetBlankAttributeText(const NyString& text)
  {
    m_BlankAttributeText = text;
    return 0;
  }
  NyString GetBlankAttributeText() const { return m_BlankAttributeText; }
  bool HasBlankAttributeText() const { return !m_BlankAttributeText.isEmpty(); }
  int AddSolidHatch(const NyString& names);
  NyString GetSolidHatch() const { return m_SolidHatch; }
  const NyArray<NyString>& GetSolidHatchList() const { return m_SolidHatchList; }
  int SetAllAttributes(bool on)
  {
    m_AllAttributes = on;
    return 0;
  }
  bool GetAllAttributes() const { return m_AllAttributes; }
  int SetInitialiseNew(bool on)
  {
    m_InitialiseNew = on;
    return 0;
  }
  bool GetInitialiseNew() const { return m_InitialiseNew; }
  int SetListViews()
  {
    m_ListViews = true;
    return 0;
  }
  bool GetListViews() const { return m_ListViews; }
  int SetTolerance(double tolerance)
  {
    m_Tolerance = tolerance;
    m_ToleranceGiven = true;
    return 0;
  }
  double GetTolerance() const { return m_Tolerance; }
  bool IsToleranceGiven() const { return m_ToleranceGiven; }
  // Keeps the narrow form with the letters a to z upper-cased.
  int SetDefaultFont(const NyString& font);
  std::string GetDefaultFont() const { return m_DefaultFont; }
  int SetDefaultItalicFont(const NyString& font);
  std::string GetDefaultItalicFont() const { return m_DefaultItalicFont; }
  int SetStrokeText()
  {
    m_StrokeText = true;
    return 0;
  }
  bool GetStrokeText() const { return m_StrokeText; }
  int SetBrightness(double brightness)
  {
    m_Brightness = brightness;
    return 0;
  }
  double GetBrightness() const { return m_Brightness; }
  int SetSLFlag()
  {
    m_SLFlag = true;
    return 0;
  }
  bool GetSLFlag() const { return m_SLFlag; }
  int SetPageStepFlag(bool on)
  {
    m_PageStepFlag = on;
    return 0;
  }
  bool GetPageStepFlag() const { return m_PageStepFlag; }
  int SetSaveDxf()
  {
    m_SaveDxf = true;
    return 0;
  }
  bool GetSaveDxf() const { return m_SaveDxf; }
  int SetSaveDwg()
  {
    m_SaveDwg = true;
    return 0;
  }
  bool GetSaveDwg() const { return m_SaveDwg; }
  int SetUnifiedOutput()
  {
    m_UnifiedOutput = true;
    return 0;
  }
  bool GetUnifiedOutput() const { return m_UnifiedOutput; }
  int SetPageNumber(int page)
  {
    m_PageNumber = page;
    return 0;
  }
  int GetPageNumber() const { return m_PageNumber; }
  int SetSheetMode(int mode)
  {
    m_SheetMode = mode;
    return 0;
  }
  int GetSheetMode() const { return m_SheetMode; }
  int SetHandleLayersAll()
  {
    m_HandleLayersAll = true;
    return 0;
  }
  bool GetHandleLayersAll() const { return m_HandleLayersAll; }
  int SetJsonName(const std::string& name)
  {
    m_JsonName = name;
    return 0;
  }
  std::string GetJsonName() const { return m_JsonName; }
  int SetToolTips()
  {
    m_ToolTips = true;
    return 0;
  }
  bool GetToolTips() const { return m_ToolTips; }
  int SetCheckClosed()
  {
    m_CheckClosed = true;
    return 0;
  }
  bool GetCheckClosed() const { return m_CheckClosed; }
  int SetTextOnly()
  {
    m_TextOnly = true;
    return 0;
  }
  bool GetTextOnly() const { return m_TextOnly; }
  int SetPointCircle(int mode)
  {
    m_PointCircle = mode;
    return 0;
  }
  int GetPointCircle() const { return m_PointCircle; }
  int SetSplitX(bool on)
  {
    m_SplitX = on;
    return 0;
  }
  bool GetSplitX() const { return m_SplitX; }
  int SetWatermarkText(const NyString& text)
  {
    m_WatermarkText = text;
    return 0;
  }
  NyString GetWatermarkText() const { return m_WatermarkText; }
  bool HasWatermarkText() const { return !m_WatermarkText.isEmpty(); }
  int SetWatermarkHeight(double height)
  {
    m_WatermarkHeight = height;
    return 0;
  }
  double GetWatermarkHeight() const { return m_WatermarkHeight; }
  int SetWatermarkX(const std::string& x)
  {
    m_WatermarkX = x;
    return 0;
  }
  std::string GetWatermarkX() const { return m_WatermarkX; }
  int SetWatermarkY(const std::string& y)
  {
    m_WatermarkY = y;
    return 0;
  }
  std::string GetWatermarkY() const { return m_WatermarkY; }
  int SetWatermarkAngle(double angle)
  {
    m_WatermarkAngle = angle;
    return 0;
  }
  double GetWatermarkAngle() const { return m_WatermarkAngle; }
  int SetWatermarkStyle(const std::string& style)
  {
    m_WatermarkStyle = style;
    return 0;
  }
  std::string GetWatermarkStyle() const { return m_WatermarkStyle; }
  int SetWatermarkAnchor(const std::string& anchor)
  {
    m_WatermarkAnchor = anchor;
    return 0;
  }
  std::string GetWatermarkAnchor() const { return m_WatermarkAnchor; }
  int SetWatermarkLayout(const std::string& layout)
  {
    m_WatermarkLayout = layout;
    return 0;
  }
  std::string GetWatermarkLayout() const { return m_WatermarkLayout; }
  int SetWatermarkColor(int color)
  {
    m_WatermarkColor = color;
    return 0;
  }
  int GetWatermarkColor() const { return m_WatermarkColor; }
  int SetWatermarkRGB(const std::string& rgb)
  {
    m_WatermarkRGB = rgb;
    return 0;
  }
  std::string GetWatermarkRGB() const { return m_WatermarkRGB; }
  // Switches the log's verbose output on for a non-zero value.
  static int SetLogFlag(int value);

  // Appends a name unless an equal name is listed already.
  void AddUniqueName(const NyString& name);
  const NyArray<NyString>& GetUniqueNames() const { return m_uniqueNames; }

private:
  // The vector conversion's steps (VectorConversion.cpp): the pages chosen, one page set up,
  // drawn and written, and the set-up of model space.
  int ProcessLayouts();
  int ProcessView(const NyString& name, int kind, bool firstPage);
  int ConvertToVectorByView(const NyString& name);
  int SetView();
  void ProcessModelSpace(const NyString& viewName);
  // Makes the paper layout current, sizes its page and builds the layout helper that draws it.
  void ProcessPaperSpace(const NyDbObjectId& layoutId);
  // Sizes the writer's page and view window to the extents (a unit square when they are empty)
  // and logs "<space> Width" and "<space> Height".
  void FitPageToExtents(NyGeExtents3d& extents, const char* space, NyInt64& pageWidth,
                        NyInt64& pageHeight);
  void ApplyLayerOptions();

  TRANS_BASE2* m_writer = nullptr;
  std::streambuf* m_savedCout = nullptr;
  std::wstreambuf* m_savedWcout = nullptr;
  NyArray<NyString> m_pageNames;
  NyArray<NyString> m_outputNames;
  NyArray<NyString> m_uniqueNames;
  std::vector<std::string> m_layersOffList;
  std::vector<std::string> m_layersOnList;
  std::vector<std::string> m_partOffList;
  std::vector<std::string> m_partOnList;
  bool m_databaseHeld = false;
  // The drawing read from a DWG input (an NyDbDatabase), null when none is held.
  NySmartPtr<NyRxObject> m_pDatabase;

  NyString m_LogFileName;
  NyString m_CTBFileName;
  NyString m_OutputName;
  NyString m_InputFileName;
  int m_OutputFormat = 0;
  int m_InputFormat = 0;
  int m_Orientation = -1;
  NyInt64 m_RequestedWidth = 0;
  NyInt64 m_RequestedHeight = 0;
  NyInt64 m_ImageWidth = 0;
  NyInt64 m_ImageHeight = 0;
  double m_MinimumLineWidth = 0.3;
  double m_LineWidthScale = 1.0;
  double m_LineTypeScale = 1.0;
  double m_PatternFactor = 0.02;
  int m_PaperSize = 0;
  int m_PaperStandard = 0;
  int m_Background = 255;
  bool m_Monochrome = false;
  bool m_Greyscale = false;
  NyString m_LayoutName;
  NyString m_ViewName;
  int m_ViewMode = 0;
  int m_Units = 0;
  double m_UnitFactor = 1.0;
  bool m_AutoTrim = false;
  bool m_TextScale = true;
  double m_FontSizeMinimum = 0.0;
  bool m_ExtraFlag = false;
  bool m_ListArea = false;
  int m_Margin = 18;
  NyString m_CompareFileName;
  bool m_CsvOutput = false;
  NyString m_CSVFileName;
  int m_FileVersion = 0;
  int m_Precision = 2;
  bool m_Postfix = false;
  bool m_UseRepository = false;
  bool m_BreakByLayer = false;
  bool m_JsUnicode = false;
  NyString m_XrefPath;
  NyString m_FontPath;
  int m_DPI = 0;
  int m_SecondaryDPI = 0;
  int m_MaxImageSize = 30000;
  bool m_Blocks = true;
  bool m_ZoomExtents = false;
  bool m_ExtentsOnly = false;
  NyString m_RoomLayers;
  NyString m_IgnoredBlocks;
  NyString m_LayersOff;
  NyString m_LayersOn;
  NyString m_PartOff;
  NyString m_PartOn;
  NyString m_BlockNames;
  NyArray<NyString> m_BlockNameList;
  NyString m_BlockNameLayers;
  NyArray<NyString> m_BlockNameLayerList;
  NyString m_AttributeKeys;
  NyString m_TextLayers;
  std::string m_RegexPattern;
  NyString m_BlankAttributeText;
  NyString m_SolidHatch;
  NyArray<NyString> m_SolidHatchList;
  bool m_AllAttributes = false;
  bool m_InitialiseNew = true;
  bool m_ListViews = false;
  double m_Tolerance = 0.1;
  bool m_ToleranceGiven = false;
  std::string m_DefaultFont;
  std::string m_DefaultItalicFont;
  bool m_StrokeText = false;
  double m_Brightness = 0.0;
  bool m_SLFlag = false;
  bool m_PageStepFlag = false;
  bool m_SaveDxf = false;
  bool m_SaveDwg = false;
  bool m_UnifiedOutput = false;
  int m_PageNumber = -1;
  int m_SheetMode = 0;
  bool m_HandleLayersAll = false;
  std::string m_JsonName;
  bool m_ToolTips = false;
  bool m_CheckClosed = false;
  bool m_TextOnly = false;
  int m_PointCircle = 0;
  bool m_SplitX = false;
  NyString m_WatermarkText;
  double m_WatermarkHeight = 0.0;
  std::string m_WatermarkX;
  std::string m_WatermarkY;
  double m_WatermarkAngle = 0.0;
  std::string m_WatermarkStyle;
  std::string m_WatermarkAnchor;
  std::string m_WatermarkLayout;
  int m_WatermarkColor = 0;
  std::string m_WatermarkRGB;
};

#endif
