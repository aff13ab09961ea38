// CDrawingConverter: construction, settings, the copy of the parameters, import and release.
#include "DrawingConverter.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "MyServices.h"
#include "ParseCommandLine.h"
#include "TRANS_BASE2.h"

#include "NyAnsiString.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbEntitiesModule.h"
#include "NyDbIOModule.h"
#include "NyStreamBuf.h"
#include "NyError.h"
#include "NyRxDynamicLinker.h"
#include "NyRxSystemServices.h"

#include <FreeImage.h>

#include <fstream>
#include <iostream>

bool allLayersFlag = false;
bool roomLayersGiven = false;
std::vector<std::string> ignoredBlockNames;
NyArray<NyString> attributeKeyList;
NyString attributeNameText;
NyArray<NyString> attributeNameList;

namespace
{
// Appends ";" and the value to a ";"-separated list text (no ";" before the first name).
void appendToList(NyString& list, const NyString& value)
{
  if (!list.isEmpty()) list += L";";
  list += value;
}

// The whole list text as escaped narrow text, split at ";" into the narrow list (which is not
// cleared first: the caller's earlier pieces stay).
void splitNarrow(const NyString& list, std::vector<std::string>& pieces)
{
  splitAtChar(toEscapedText(list), pieces, ';');
}

// Appends every piece between ";" to the list, empty pieces too; an empty text adds nothing.
void splitWide(const NyString& text, NyArray<NyString>& pieces)
{
  splitNyString(pieces, text, L";");
}

// The narrow form of a font name with only the letters a to z upper-cased.
std::string upperAsciiNarrow(const NyString& font)
{
  std::string text(static_cast<const char*>(font));
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

const char* languageFont(int language)
{
  switch (language)
  {
  case 0:
    return nullptr;
  case 2:
    return "SimSun";
  case 3:
    return "Yu Gothic";
  case 4:
    return "HYGothic";
  case 5:
    return "david";
  default:
    return "Arial Unicode";
  }
}

// The file extension in lower case, without its dot.
std::string lowerExtension(const NyString& name)
{
  NyString folder, base, extension;
  splitPath(name, folder, base, extension);
  std::string text = toEscapedText(extension);
  return lowerCase(text);
}
} // namespace

CDrawingConverter::CDrawingConverter()
{
  SetDefaultFont(NyString("ARIAL", CP_CURRENT));
  SetDefaultItalicFont(NyString("ARIALI", CP_CURRENT));
  const NyString mapping = HostServices().findFile(NyString(L"adinit.dat"));
  // Loading the code-page mapping data joins here once the kit's character mapper reads it.
  if (mapping.isEmpty()) LogPrint("adinit.dat is NOT found");
  FreeImage_Initialise(FALSE);
}

CDrawingConverter::~CDrawingConverter()
{
  try
  {
    // The writer is deleted through its base; its destructor runs the derived writer's too.
    if (m_writer)
    {
      m_writer->CloseCsv();
      delete m_writer;
      m_writer = nullptr;
    }
    m_pageNames.clear();
    m_outputNames.clear();
    m_uniqueNames.clear();
    if (m_databaseHeld)
    {
      LogVerbose("Release Database Pointer");
      m_databaseHeld = false;
    }
    m_pDatabase = nullptr;
    FreeImage_DeInitialise();
    if (NyRxDynamicLinker* linker = nyRxDynamicLinker())
      linker->unloadModule(NyString(L"NyOleSsItemHandler"));
  }
  catch (...)
  {
  }
}

void CDrawingConverter::CopySettings(const CParseCommandLine& parameters,
                                     const NyString& logFileName)
{
  if (!logFileName.isEmpty()) RedirectOutput(logFileName);
  if (!parameters.IsEmptyCTBFileName()) SetCTBFileName(parameters.GetCTBFileName());
  SetOutputName(parameters.GetOutputFile());
  SetOutputFormat(parameters.GetOutputFormat());
  SetOrientation(parameters.GetOrientation());
  SetRequestedWidth(parameters.GetRasterWidth());
  SetRequestedHeight(parameters.GetRasterHeight());
  SetMinimumLineWidth(parameters.GetMinimumLineWidth());
  SetLineWidthScale(parameters.GetLineWidthScale());
  SetLineTypeScale(parameters.GetLineTypeScale());
  // The pattern factor keeps the parser's fixed 0.02, which no option changes.
  SetPaperSize(parameters.GetDrawingSize());

  // Metric units print on DIN paper and imperial units on ANSI paper; decimetres keep the
  // standard that was asked for.
  int paperStandard = parameters.GetDrawingSizeMode();
  const int units = parameters.GetUnits();
  if (paperStandard == 0 &&
      (units == kUnitsMillimetres || units == kUnitsCentimetres || units == kUnitsMetres))
    paperStandard = 1;
  else if (paperStandard == 1 && units >= kUnitsInches && units <= kUnitsMiles)
    paperStandard = 0;
  SetPaperStandard(paperStandard);

  SetBackground(parameters.GetBackground());
  if (parameters.GetColorMode() == 1) SetMonochrome(true);
  if (parameters.GetColorMode() == 2) SetGreyscale(true);
  if (!parameters.IsEmptyLayoutName()) SetLayoutName(parameters.GetLayoutName());
  if (!parameters.IsEmptyViewName()) SetViewName(parameters.GetViewName());
  SetViewMode(parameters.GetSpaceMode());
  SetUnits(units);
  SetAutoTrim(parameters.GetAutotrim());
  SetTextScale(parameters.GetTextScale());
  SetFontSizeMinimum(parameters.GetMinimumFontSize());
  SetListArea(parameters.GetListArea());
  SetMargin(parameters.GetMargin());
  SetCompareFileName(parameters.GetCompareFile());
  if (parameters.GetCsv()) SetCsvOutput(true);
  if (!parameters.IsEmptyCSVFileName()) SetCSVFileName(parameters.GetCSVFileName());
  if (parameters.GetAllLayers()) SetAllLayers(true);
  if (parameters.GetVersion() > 0) SetFileVersion(parameters.GetVersion());
  SetPrecision(parameters.GetPrecision());
  if (parameters.GetPostfix()) SetPostfix();
  if (parameters.GetRepository()) SetUseRepository();
  SetBreakByLayer(parameters.GetBreakByLayer());
  if (parameters.GetJSUnicode()) SetJsUnicode();
  if (!parameters.IsEmptyXrefPath()) SetXrefPath(parameters.GetXrefPath());
  if (!parameters.IsEmptyFontPath()) SetFontPath(parameters.GetFontPath());
  if (parameters.GetRasterDpiGiven()) SetDPI(parameters.GetRasterDpi());
  if (!parameters.GetCreateBlocks()) SetNoBlocks();
  if ((parameters.IsEmptyRLayers() && parameters.IsEmptyTLayers()) || parameters.GetZoomExtents())
    SetZoomExtents();
  if (!parameters.IsEmptyRLayers()) SetRoomLayers(parameters.GetRLayers());
  if (!parameters.IsEmptyIgnoreBlocks()) AddIgnoredBlocks(parameters.GetIgnoreBlocks());
  if (!parameters.IsEmptyLayersOff()) AddLayersOff(parameters.GetLayersOff());
  if (!parameters.IsEmptyLayersOn()) AddLayersOn(parameters.GetLayersOn());
  if (!parameters.IsEmptyPartialOff()) AddPartOff(parameters.GetPartialOff());
  if (!parameters.IsEmptyPartialOn()) AddPartOn(parameters.GetPartialOn());
  if (!parameters.IsEmptyBlockName()) SetBlockNames(parameters.GetBlockName());
  if (!parameters.IsEmptyBlockNameLayer()) SetBlockNameLayers(parameters.GetBlockNameLayer());
  if (!parameters.IsEmptyAttributeName()) SetAttributeName(parameters.GetAttributeName());
  if (!parameters.IsEmptyAttributeKey()) SetAttributeKey(parameters.GetAttributeKey());
  if (!parameters.IsEmptyTLayers()) SetTextLayers(parameters.GetTLayers());
  if (!parameters.IsEmptyRegex()) SetRegexPattern(parameters.GetRegex());
  SetBlankAttributeText(parameters.GetBlankAttributes());
  AddSolidHatch(parameters.GetSolidHatch());
  SetAllAttributes(parameters.GetAllAttributes());
  SetInitialiseNew(parameters.GetUninitializeAtEnd());
  if (parameters.GetListViews()) SetListViews();
  if (parameters.GetToleranceGiven()) SetTolerance(parameters.GetTolerance());
  if (!parameters.IsEmptyDefaultFont()) SetDefaultFont(parameters.GetDefaultFont());
  if (const char* font = languageFont(parameters.GetLanguage()))
    SetDefaultFont(NyString(font, CP_CURRENT));
  if (!parameters.IsEmptyDefaultItalicFont())
    SetDefaultItalicFont(parameters.GetDefaultItalicFont());
  if (parameters.GetStrokeText()) SetStrokeText();
  if (parameters.GetBrightnessGiven()) SetBrightness(parameters.GetBrightness());
  if (parameters.GetSlFlag()) SetSLFlag();
  if (parameters.GetSaveDxf()) SetSaveDxf();
  if (parameters.GetSaveDwg()) SetSaveDwg();
  if (parameters.GetUnified()) SetUnifiedOutput();
  SetPageNumber(parameters.GetPageNumber());
  SetSheetMode(parameters.GetSheetProfile());
  if (parameters.GetHandleAllLayers()) SetHandleLayersAll();
  if (parameters.GetToolTips()) SetToolTips();
  if (parameters.GetCheckClosed()) SetCheckClosed();
  if (parameters.GetTextOnly()) SetTextOnly();
  SetPointCircle(parameters.GetPointCircle());
  SetSplitX(parameters.GetSplitX());
  if (!parameters.IsEmptyWatermarkText()) SetWatermarkText(parameters.GetWatermarkText());
  SetWatermarkHeight(parameters.GetWatermarkHeight());
  SetWatermarkX(parameters.GetWatermarkX());
  SetWatermarkY(parameters.GetWatermarkY());
  SetWatermarkAngle(parameters.GetWatermarkAngle());
  SetWatermarkStyle(parameters.GetWatermarkTextStyle());
  SetWatermarkAnchor(parameters.GetWatermarkAnchor());
  SetWatermarkLayout(parameters.GetWatermarkLayout());
  SetWatermarkColor(parameters.GetWatermarkColor());
  SetWatermarkRGB(parameters.GetWatermarkRGB());
}

int CDrawingConverter::ImportInput(const NyString& inputName)
{
  SetInputFileName(inputName);
  // The readers and importers of drawings, design files, DWF packages, PDF pages and raster
  // images are added to the kit one by one; until the one for this input is there, the input
  // cannot be imported and the run says so.
  std::string extension = lowerExtension(inputName);
  if (extension == "dwg" || extension == "dxf")
  {
    // The drawing I/O module reads DWG and DXF files (ASCII or binary) into a new database. The database modules are
    // loaded for this input only: the run that reads a drawing always ends with the kit's
    // shut-down, which unloads them.
    NyRxSystemServices* system = nyrxSystemServices();
    // The entity classes must be registered before reading, or entities load as proxies.
    NyDbIOModule* module =
        nyDbLoadCoreModule() && nyDbLoadEntitiesModule() ? nyDbLoadIOModule() : nullptr;
    if (system && module)
    {
      try
      {
        NyStreamBufPtr stream = system->createFile(inputName, NyRx::kFileRead, 64, 3);
        if (stream.isNull()) throw NyError(eCantOpenFile);
        NyDbDatabasePtr database = NyDbDatabase::createObject(&HostServices());
        module->readDrawing(database.get(), stream.get(), false, nullptr, NyString(), false);
        m_pDatabase = database.get();
        m_databaseHeld = true;
        m_InputFormat = extension == "dwg" ? 1013 : 1014;
        return 0;
      }
      catch (const NyError& error)
      {
        LogPrint("Corvane Error", error.description());
      }
    }
    WriteCriticalError("File Not Successfully Imported", inputName);
    return kNoReaderForInput;
  }
  LogPrint("No reader available for input type", extension.empty() ? "(none)" : extension);
  WriteCriticalError("File Not Successfully Imported", inputName);
  return kNoReaderForInput;
}

int CDrawingConverter::StartConversion()
{
  LogVerbose("Start Conversion");
  if (!m_databaseHeld)
  {
    LogPrint("No valid Input File");
    return kNoDatabase;
  }
  switch (m_OutputFormat)
  {
  case 2000: // JPEG
  case 2001: // PNG
  case 2002: // GIF
  case 2003: // TIFF
  case 2101: // CALS
  case 2102: // TIFF Group 4
  case 2103: // CCITT TIFF
    return ConvertToRaster(m_OutputFormat, true, false);
  case 1016: // SVG
  case 1017: // compressed SVG
  case 1018: // simplified SVG
  case 1019: // extents JSON
  case 1007: // PDF comes from the printing road; the vector route refuses it
    return ConvertToVector(m_OutputFormat, true, false);
  case 1013:
    return SaveDrawing(0, 0);
  case 1014:
    return SaveDrawing(1, 0);
  default:
    LogPrint("Unsupported Output Format", std::to_string(m_OutputFormat));
    return kUnsupportedOutputFormat;
  }
}

int CDrawingConverter::StartMySQLConversion()
{
  // The database variant converts nothing: it only checks that a drawing is there.
  LogVerbose("Start MySQL Conversion");
  if (!m_databaseHeld)
  {
    LogPrint("No valid Input File");
    return kNoDatabase;
  }
  return 0;
}

void CDrawingConverter::ReleaseDatabase(bool release)
{
  if (release && m_databaseHeld)
  {
    LogPrint("Release Database Pointer");
    m_databaseHeld = false;
    m_pDatabase = nullptr;
  }
  if (m_savedCout)
  {
    std::cout.flush();
    std::cout.rdbuf(m_savedCout);
    m_savedCout = nullptr;
  }
}

void CDrawingConverter::RedirectOutput(const NyString& path)
{
  m_LogFileName = path;
  const std::string file = toUtf8String(path);
  // The two file streams live until the process ends; only the first call opens them. The
  // narrow stream starts the file; the wide one appends to it, so neither truncates what the
  // other wrote.
  static std::ofstream narrowLog;
  static std::wofstream wideLog;
  if (!narrowLog.is_open())
  {
    narrowLog.open(file, std::ios::out | std::ios::trunc);
    wideLog.open(file, std::ios::out | std::ios::app);
    wideLog.setf(std::ios::unitbuf);
  }
  if (!narrowLog.is_open()) LogPrint("Unable to open log file", path);
  m_savedCout = std::cout.rdbuf();
  if (narrowLog.is_open()) std::cout.rdbuf(narrowLog.rdbuf());
  m_savedWcout = std::wcout.rdbuf();
  if (wideLog.is_open()) std::wcout.rdbuf(wideLog.rdbuf());
}

void CDrawingConverter::SetCTBFileName(const NyString& name)
{
  m_CTBFileName = name;
  LogVerbose("CTB File Name", name);
}

int CDrawingConverter::SetOutputName(const NyString& name)
{
  m_OutputName = name;
  LogVerbose("Output Name", name);
  return 0;
}

int CDrawingConverter::SetOutputName(const char* name)
{
  return SetOutputName(NyString(name ? name : "", CP_CURRENT));
}

int CDrawingConverter::SetInputFileName(const NyString& name)
{
  m_InputFileName = name;
  LogVerbose("Input File Name", name);
  return 0;
}

int CDrawingConverter::SetInputFileName(const char* name)
{
  return SetInputFileName(NyString(name ? name : "", CP_CURRENT));
}

int CDrawingConverter::SetRequestedSize(NyInt64 width, NyInt64 height)
{
  SetRequestedWidth(width);
  return SetRequestedHeight(height);
}

int CDrawingConverter::SetImageSize(NyInt64 width, NyInt64 height)
{
  m_ImageWidth = width;
  m_ImageHeight = height;
  return 0;
}

int CDrawingConverter::SetLayoutName(const char* name)
{
  return SetLayoutName(NyString(name ? name : "", CP_CURRENT));
}

int CDrawingConverter::SetViewName(const char* name)
{
  return SetViewName(NyString(name ? name : "", CP_CURRENT));
}

int CDrawingConverter::SetUnits(int code)
{
  // Drawing units per inch. Units 7 are metres and 8 decimetres.
  static const double kUnitsPerInch[] = {
      1.0,        // 0: none
      1.0,        // 1: inches
      1.0 / 12.0, // 2: feet
      1.0 / 36.0, // 3: yards
      1.0,        // 4: miles
      25.4,       // 5: millimetres
      2.54,       // 6: centimetres
      0.0254,     // 7: metres
      0.254,      // 8: decimetres
  };
  m_Units = code;
  if (code >= 0 && code <= 8) m_UnitFactor = kUnitsPerInch[code];
  return 0;
}

int CDrawingConverter::SetCSVFileName(const NyString& name)
{
  m_CSVFileName = name;
  LogVerbose("CSV File Name", name);
  return 0;
}

int CDrawingConverter::SetCSVFileName(const char* name)
{
  return SetCSVFileName(NyString(name ? name : "", CP_CURRENT));
}

int CDrawingConverter::SetXrefPath(const NyString& path)
{
  if (path.isEmpty()) return -1;
  m_XrefPath = path;
  return 0;
}

int CDrawingConverter::SetFontPath(const NyString& path)
{
  if (path.isEmpty()) return -1;
  m_FontPath = path;
  return 0;
}

bool CDrawingConverter::GetFontPath(NyString& path) const
{
  path = m_FontPath;
  return !m_FontPath.isEmpty();
}

int CDrawingConverter::SetDPI(int dpi)
{
  m_DPI = dpi;
  LogPrint("DPI", dpi);
  return 0;
}

int CDrawingConverter::SetRoomLayers(const NyString& layers)
{
  m_RoomLayers = layers;
  roomLayersGiven = true;
  return 0;
}

int CDrawingConverter::AddIgnoredBlocks(const NyString& names)
{
  appendToList(m_IgnoredBlocks, names);
  return 0;
}

void CDrawingConverter::SplitIgnoredBlocks(const NyString& text)
{
  splitNarrow(text, ignoredBlockNames);
}

int CDrawingConverter::AddLayersOff(const NyString& names)
{
  appendToList(m_LayersOff, names);
  splitNarrow(m_LayersOff, m_layersOffList);
  return 0;
}

int CDrawingConverter::AddLayersOn(const NyString& names)
{
  appendToList(m_LayersOn, names);
  splitNarrow(m_LayersOn, m_layersOnList);
  return 0;
}

int CDrawingConverter::AddPartOff(const NyString& names)
{
  appendToList(m_PartOff, names);
  splitNarrow(m_PartOff, m_partOffList);
  return 0;
}

int CDrawingConverter::AddPartOn(const NyString& names)
{
  appendToList(m_PartOn, names);
  splitNarrow(m_PartOn, m_partOnList);
  return 0;
}

int CDrawingConverter::SetBlockNames(const NyString& names)
{
  m_BlockNames = names;
  splitWide(names, m_BlockNameList);
  return 0;
}

int CDrawingConverter::SetBlockNameLayers(const NyString& names)
{
  m_BlockNameLayers = names;
  splitWide(names, m_BlockNameLayerList);
  return 0;
}

int CDrawingConverter::SetAttributeName(const NyString& names)
{
  attributeNameText = names;
  splitWide(names, attributeNameList);
  return 0;
}

int CDrawingConverter::SetAttributeKey(const NyString& keys)
{
  m_AttributeKeys = keys;
  splitWide(keys, attributeKeyList);
  return 0;
}

int CDrawingConverter::AddSolidHatch(const NyString& names)
{
  appendToList(m_SolidHatch, names);
  m_SolidHatch.makeUpper();
  splitWide(m_SolidHatch, m_SolidHatchList);
  return 0;
}

int CDrawingConverter::SetDefaultFont(const NyString& font)
{
  m_DefaultFont = upperAsciiNarrow(font);
  HostServices().setDefaultFont(NyString(m_DefaultFont.c_str(), CP_CURRENT));
  return 0;
}

int CDrawingConverter::SetDefaultItalicFont(const NyString& font)
{
  m_DefaultItalicFont = upperAsciiNarrow(font);
  return 0;
}

int CDrawingConverter::SetLogFlag(int value)
{
  if (value != 0) SetVerboseMode();
  return 0;
}

void CDrawingConverter::AddUniqueName(const NyString& name)
{
  for (unsigned int i = 0; i < m_uniqueNames.length(); ++i)
    if (m_uniqueNames[i] == name) return;
  m_uniqueNames.push_back(name);
}
