// CParseCommandLine: the parameter record of one run, its option dispatch and workspace readers.
#pragma once

// The record holds every setting of one conversion run. The driver builds one on its stack, calls
// SetDefaults, hands the argument vector to Parse and then ReadWorkspaceFile, and from then on
// reads the settings through the getters. Options are applied in command-line order, so a later
// option overwrites an earlier one; the option "JSON" applies a JSON workspace at its own place
// among them. The record is plain data: copying it copies every setting (kit texts share their
// buffers). Nothing here throws for bad input: unknown options are ignored, a malformed workspace
// is reported through the log with its file and key and makes Parse return eWorkspaceError.
//
// Besides the record the unit owns a few process-wide settings (the g_ variables below) that the
// same options set and that code which never sees the record reads directly.
//
// Adding an option: give it an entry in its group in ParseParameter.cpp (a two-letter key goes to
// the two-letter group only), a row in OptionHelpTable.cpp, and where it has a workspace key, a row
// in ParseWorkspaceGeneral.cpp. A test runs every option of the help table and fails for one that
// changes nothing and says nothing.
//
// The driver installs its log unit with setCommonLogHooks (CommonLog.h) and points
// g_SetVerboseModeHook at its verbose switch; messages then reach standard output and the log.

#include "NyAnsiString.h"
#include "NyString.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

// A member of a JSON object as the workspace readers are handed it: name and value.
using JsonMemberIterator =
    rapidjson::GenericMemberIterator<true, rapidjson::UTF8<char>,
                                     rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;

// Output format codes (and the input kinds that can be forced); the full list with extensions is
// in FormatExtension.
enum QvFormatCode
{
  kFormatNone = 0,
  kFormatDwf = 1000,
  kFormatPdf = 1007,
  kFormatDwg = 1013,
  kFormatDxf = 1014,
  kFormatSvg = 1016,
  kFormatSvgz = 1017,
  kFormatSimpleSvg = 1018,
  kFormatExtents = 1019,
  kFormatDgn = 1021,
  kFormatJs = 1023,
  kFormatJpeg = 2000,
  kFormatPng = 2001,
  kFormatGif = 2002,
  kFormatTiff = 2003,
  kFormatRasterPdf = 2017,
  kFormatRasterJs = 2018,
  kFormatCals = 2101,
  kFormatG4 = 2102,
  kFormatCcitt = 2103,
};

// Units of the input drawing. Metres are 7 and decimetres 8; every mapping of words to units
// goes through UnitsOfWord.
enum QvUnits
{
  kUnitsNone = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsYards = 3,
  kUnitsMiles = 4,
  kUnitsMillimetres = 5,
  kUnitsCentimetres = 6,
  kUnitsMetres = 7,
  kUnitsDecimetres = 8,
};

// The units of a word such as "IN", "FEET", "MM" or "METRE" (ignoring case); kUnitsNone for any
// other word.
int UnitsOfWord(const NyString& word);

// The extension (with its dot) of a format code; "" for a code that has none.
const char* FormatExtension(int formatCode);
// The code of a word of the option "F" (compared ignoring case, first match in the option's word
// order); 0 for a word that names no format.
int FormatCodeOfWord(const NyString& word);

// One block reference's attribute values from the workspace "Blocks" section. An empty Handle
// matches every reference of the block.
struct BlockEntry
{
  std::string Name;                              // trimmed, lower case
  std::string Handle;                            // as given
  std::map<std::string, std::string> Attributes; // tag to value, both trimmed
};

// The distinct block names met so far (trimmed, lower case, in the order first met) and the
// entries in the order created.
struct BlockList
{
  std::vector<std::string> names;
  std::vector<BlockEntry> entries;
};

// Puts one attribute value into the block list: into every entry of the block whose handle
// matches, or into a new entry when none does.
void AddBlockAttribute(BlockList& blocks, std::string name, const std::string& handle,
                       std::string tag, std::string value);

// Process-wide settings of the command line, read by code that never sees the record.
extern bool g_DebugOutput;                 // the log prints every line, repeats too
extern bool g_CleanUnmappedFonts;          // false: load the unmapped fonts of earlier runs first
extern bool g_TextToMText;                 // turn texts into multiline texts
extern NyString g_DefaultShxFont;          // "isocp.shx"
extern NyString g_DefaultBigFont;          // empty: chosen by the drawing's code page
extern bool g_SvgColorAsClass;             // colours as style classes rather than attributes
extern std::string g_DuplicateNamePattern; // pattern for renaming duplicate names
extern bool g_CompareAttributes;
extern bool g_SameSize;
extern bool g_WatermarkOnTop;
extern bool g_PdfImportToDwg;
extern double g_SvgTolerance; // distance below which two coordinates count as equal
extern bool g_LineWeightText;
extern bool g_UnicodeFileName;
// The option being applied, without its leading "-"; the layout option reads its value from it.
extern NyString g_CurrentArgument;
// Switches the driver's verbose log output on for the rest of the run ("-VERBOSE", "-TRACE");
// the driver points it at its log unit.
extern void (*g_SetVerboseModeHook)();

// Splits one option text (without its leading "-") into key, number and value; see Parse.
void SplitKeyValue(const NyString& argument, NyString& key, short& number, NyString& value);
// The same split at the first "=", without any reading of the value.
void SplitKeyValueText(const NyString& argument, NyString& key, NyString& value);
// Makes a folder name end in a separator: "/" or "\", whichever it holds last ("/" when none).
void EnsureTrailingSeparator(NyString& path);

// Parameters of the record, by kind: X(name, default, verbose log name or nullptr). Every
// parameter has a getter Get<name>; the texts also IsEmpty<name>.
#define QV_TEXT_PARAMETERS(X)                                                                      \
  X(RedlineFile, NyString(), nullptr)                                                              \
  X(NodeMap, NyString(), nullptr)                                                                  \
  X(LogFileName, NyString(), nullptr)                                                              \
  X(ViewName, NyString(), "GetViewName")                                                           \
  X(IgnoreBlocks, NyString(), nullptr)                                                             \
  X(LayersOff, NyString(), nullptr)                                                                \
  X(LayersOn, NyString(), nullptr)                                                                 \
  X(PartialOff, NyString(), nullptr)                                                               \
  X(PartialOn, NyString(), nullptr)                                                                \
  X(HandleLayers, NyString(), nullptr)                                                             \
  X(XrefPath, NyString(), nullptr)                                                                 \
  X(FontPath, NyString(), "GetFontPath")                                                           \
  X(InputFile, NyString(), nullptr)                                                                \
  X(OutputFile, NyString(), nullptr)                                                               \
  X(CSVFileName, NyString(), "GetCSVFileName")                                                     \
  X(CTBFileName, NyString(), "GetCTBFileName")                                                     \
  X(RasterPath, NyString(), nullptr)                                                               \
  X(InputDirectory, NyString(), "GetInputDirectory")                                               \
  X(OutputDirectory, NyString(), "GetOutputDirectory")                                             \
  X(ColorWidthTable, NyString(), "GetColorWidthTable")                                             \
  X(LayerTable, NyString(), "GetLayerTable")                                                       \
  X(StampName, NyString(), "GetStampName")                                                         \
  X(BlankAttributes, NyString(), nullptr)                                                          \
  X(Watermark, NyString(), "GetWatermark")                                                         \
  X(FormatExt, NyString(), "GetFormatExt")                                                         \
  X(LayoutName, NyString(), "GetLayoutName")                                                       \
  X(DefaultFont, NyString(L"ARIAL"), nullptr)                                                      \
  X(DefaultItalicFont, NyString(L"ARIALI"), "GetDefaultItalicFont")                                \
  X(bList, NyString(), "GetbList")                                                                 \
  X(RLayers, NyString(), "GetRLayers")                                                             \
  X(TLayers, NyString(), "GetTLayers")                                                             \
  X(roomAtt, NyString(), "GetroomAtt")                                                             \
  X(BlockName, NyString(), "GetBlockName")                                                         \
  X(BlockNameLayer, NyString(), nullptr)                                                           \
  X(AttributeKey, NyString(), "GetAttributeKey")                                                   \
  X(AttributeName, NyString(), "GetAttributeName")                                                 \
  X(SolidHatch, NyString(), "GetSolidHatch")                                                       \
  X(CompareFile, NyString(), nullptr)                                                              \
  X(WatermarkText, NyString(), nullptr)                                                            \
  X(ServerPath, NyString(), "GetServerPath")                                                       \
  X(WorkspaceFile, NyString(), "WorkspaceFile")

#define QV_ANSI_PARAMETERS(X)                                                                      \
  X(CodePage, NyAnsiString(), nullptr)                                                             \
  X(UserPassword, NyAnsiString(), nullptr)                                                         \
  X(MasterPassword, NyAnsiString(), nullptr)                                                       \
  X(Author, NyAnsiString(), "GetAuthor")                                                           \
  X(Keywords, NyAnsiString(), "GetKeywords")                                                       \
  X(Subject, NyAnsiString(), nullptr)                                                              \
  X(Title, NyAnsiString(), nullptr)                                                                \
  X(DefaultHatch, NyAnsiString(), "GetDefaultHatch")

#define QV_BYTES_PARAMETERS(X)                                                                     \
  X(Regex, std::string(), nullptr)                                                                 \
  X(WorkspaceText, std::string(), nullptr)                                                         \
  X(WatermarkX, std::string(), nullptr)                                                            \
  X(WatermarkY, std::string(), nullptr)                                                            \
  X(WatermarkTextStyle, std::string(), nullptr)                                                    \
  X(WatermarkAnchor, std::string(), nullptr)                                                       \
  X(WatermarkLayout, std::string(), nullptr)                                                       \
  X(WatermarkRGB, std::string(), nullptr)

// Flags, integers and reals: X(type, name, default).
#define QV_VALUE_PARAMETERS(X)                                                                     \
  X(bool, ToolTips, false)                                                                         \
  X(bool, BrightnessGiven, false)                                                                  \
  X(double, Brightness, 0.0)                                                                       \
  X(bool, CheckClosed, false)                                                                      \
  X(bool, TextOnly, false)                                                                         \
  X(int, PageNumber, -1)                                                                           \
  X(bool, Redline, false)                                                                          \
  X(bool, LogEnabled, false)                                                                       \
  X(bool, HandleAllLayers, false)                                                                  \
  X(bool, NoHatch, false)                                                                          \
  X(bool, ListArea, false)                                                                         \
  X(bool, MySql, false)                                                                            \
  X(bool, AllAttributes, false)                                                                    \
  X(int, SheetProfile, 0)                                                                          \
  X(bool, ToleranceGiven, false)                                                                   \
  X(bool, SlFlag, false)                                                                           \
  X(bool, WriterSwitchOff, false)                                                                  \
  X(int, Language, 0)                                                                              \
  X(int, Background, 255)                                                                          \
  X(bool, Autotrim, false)                                                                         \
  X(bool, NoTextScale, false)                                                                      \
  X(bool, ProcessGroups, false)                                                                    \
  X(bool, CreateBlocks, true)                                                                      \
  X(bool, RasterPdf, false)                                                                        \
  X(int, ColorMode, 0)                                                                             \
  X(int, Version, 0)                                                                               \
  X(int, Margin, 0)                                                                                \
  X(int, Orientation, -1)                                                                          \
  X(int, Units, 0)                                                                                 \
  X(double, LineTypeDivisor, 0.125)                                                                \
  X(int, OutputFormat, kFormatSvg)                                                                 \
  X(int, Precision, 2)                                                                             \
  X(bool, SubDirectories, false)                                                                   \
  X(bool, HighRes, false)                                                                          \
  X(int, RasterWidth, 2500)                                                                        \
  X(int, RasterHeight, 2500)                                                                       \
  X(bool, DefaultRasterSize, true)                                                                 \
  X(bool, UninitializeAtEnd, true)                                                                 \
  X(bool, AllLayers, false)                                                                        \
  X(int, PointCircle, 0)                                                                           \
  X(int, Quiet, 0)                                                                                 \
  X(int, Rotation, 0)                                                                              \
  X(double, Tolerance, 0.0)                                                                        \
  X(int, DrawingSizeMode, 0)                                                                       \
  X(int, DrawingSize, 0)                                                                           \
  X(double, LineWidthScale, 1.0)                                                                   \
  X(double, LineTypeScale, 1.0)                                                                    \
  X(double, PenWidthScale, 1.0)                                                                    \
  X(double, MinimumLineWidth, 0.5)                                                                 \
  X(bool, StrokeText, false)                                                                       \
  X(bool, StrokeAllShx, false)                                                                     \
  X(bool, KeepDgnText, false)                                                                      \
  X(bool, ListViews, false)                                                                        \
  X(bool, BreakByLayer, false)                                                                     \
  X(bool, ZoomExtents, false)                                                                      \
  X(int, SpaceMode, 0)                                                                             \
  X(bool, Short, false)                                                                            \
  X(bool, Postfix, false)                                                                          \
  X(bool, JSUnicode, false)                                                                        \
  X(bool, SaveDwg, false)                                                                          \
  X(bool, SaveDxf, false)                                                                          \
  X(bool, Csv, false)                                                                              \
  X(bool, OutputList, false)                                                                       \
  X(int, OverwriteMode, 0)                                                                         \
  X(bool, Repository, false)                                                                       \
  X(bool, Network, false)                                                                          \
  X(int, ColorQuantization, 3)                                                                     \
  X(bool, Unified, false)                                                                          \
  X(double, ThumbSize, 0.02)                                                                       \
  X(bool, HandleBased, false)                                                                      \
  X(double, MinimumFontSize, 0.0)                                                                  \
  X(bool, DenyEdit, false)                                                                         \
  X(bool, DenyCopy, false)                                                                         \
  X(bool, DenyPrint, false)                                                                        \
  X(bool, DenyAnnotate, false)                                                                     \
  X(bool, DenyAssembly, false)                                                                     \
  X(bool, DenyHiResPrint, false)                                                                   \
  X(bool, DenyDocOpen, false)                                                                      \
  X(bool, DenyDocSecure, false)                                                                    \
  X(bool, DenyFillForms, false)                                                                    \
  X(bool, DenyAccessSupport, false)                                                                \
  X(int, TreatInputAs, 0)                                                                          \
  X(double, HatchScale, 1.0)                                                                       \
  X(double, MaxDashSize, -1.0)                                                                     \
  X(double, MaxGapSize, -1.0)                                                                      \
  X(int, StampX, 50)                                                                               \
  X(int, StampY, 50)                                                                               \
  X(double, StampSize, 1.0)                                                                        \
  X(int, RasterDpi, 0)                                                                             \
  X(bool, RasterDpiGiven, false)                                                                   \
  X(int, RasterResolution, 300)                                                                    \
  X(int, RasterQuality, 25)                                                                        \
  X(int, FaxCompression, 2)                                                                        \
  X(int, CcittCompression, 2)                                                                      \
  X(int, RasterFormat, 0)                                                                          \
  X(bool, bListGiven, false)                                                                       \
  X(bool, RelaxedHyperlinks, true)                                                                 \
  X(bool, IgnorePoints, false)                                                                     \
  X(double, LineSpacing, 1.0)                                                                      \
  X(bool, SplitX, false)                                                                           \
  X(double, WatermarkHeight, 0.0)                                                                  \
  X(double, WatermarkAngle, 0.0)                                                                   \
  X(int, WatermarkColor, 7)

// Parameters the driver may write: X(type, name).
#define QV_SETTABLE_PARAMETERS(X)                                                                  \
  X(NyAnsiString, CodePage)                                                                        \
  X(int, PageNumber)                                                                               \
  X(NyString, NodeMap)                                                                             \
  X(bool, ListArea)                                                                                \
  X(NyString, InputFile)                                                                           \
  X(NyString, OutputFile)                                                                          \
  X(NyString, RasterPath)                                                                          \
  X(bool, WriterSwitchOff)                                                                         \
  X(int, Language)                                                                                 \
  X(int, Orientation)                                                                              \
  X(bool, HandleBased)                                                                             \
  X(double, MinimumFontSize)                                                                       \
  X(int, TreatInputAs)                                                                             \
  X(NyString, CompareFile)                                                                         \
  X(int, RasterFormat)

class CParseCommandLine
{
public:
  // Parse's result when a JSON workspace could not be read as asked (already reported).
  static constexpr long eWorkspaceError = -1;

  CParseCommandLine();

  // The defaults of every parameter; also resets the process-wide settings that a run starts
  // from. Called on a new record only.
  void SetDefaults();

  // Applies the arguments (argv[0] is the program). Returns 0, or eWorkspaceError when a JSON
  // workspace named by an option was missing or malformed.
  long Parse(int argc, char** argv);

  // Applies one option; the key is upper-cased in place. True when an entry took the key.
  bool ParseParameter(NyString& key, short number, NyString& value);

  // The help listing of every option on standard output; always 0.
  static int PrintParameters();

  // The arguments as the driver echoes them ("Parameter #N"): passwords read "****", also when
  // the password was given as the argument after its option.
  static std::vector<std::string> ArgumentsForListing(int argc, char** argv);

  // Every parameter by name with its value as text, passwords as "****".
  std::vector<std::pair<std::string, std::string>> ListValues() const;

  // True when value is "ON" or "TRUE" (any case), or empty with number 1.
  bool IsOnValue(const NyString& value, int number) const;
  // A real number as the C library reads it, honouring a decimal comma of the locale.
  double ParseReal(const NyString& value) const;
  double ParseReal(const char* text) const;

  // The output name made from the input name, the output folder and the format's extension.
  bool FixOutputExtension(int formatCode, NyString inputFile, NyString& outputFile,
                          const NyString& outputDirectory);

  // Applies the JSON workspace held in (or named by) WorkspaceText.
  void ReadWorkspaceSections();
  // Adds the reference-file folders of the line-oriented workspace file to XrefPath.
  bool ReadWorkspaceFile();

  // True once a JSON workspace could not be read as asked.
  bool GetWorkspaceFailed() const { return m_WorkspaceFailed; }

  bool GetTextScale() const { return !m_NoTextScale; }
  bool HasBlocks() const { return !m_Blocks.entries.empty(); }
  BlockList GetBlocks() const { return m_Blocks; }

// clang-format off
#define QV_TEXT_GETTER(name, def, logName)                                                         \
  NyString Get##name() const { return Logged(logName, m_##name); }                                 \
  bool IsEmpty##name() const { return m_##name.isEmpty(); }
  QV_TEXT_PARAMETERS(QV_TEXT_GETTER)
#undef QV_TEXT_GETTER
#define QV_ANSI_GETTER(name, def, logName)                                                         \
  NyAnsiString Get##name() const { return Logged(logName, m_##name); }                             \
  bool IsEmpty##name() const { return m_##name.isEmpty(); }
  QV_ANSI_PARAMETERS(QV_ANSI_GETTER)
#undef QV_ANSI_GETTER
#define QV_BYTES_GETTER(name, def, logName)                                                        \
  std::string Get##name() const { return m_##name; }                                               \
  bool IsEmpty##name() const { return m_##name.empty(); }
  QV_BYTES_PARAMETERS(QV_BYTES_GETTER)
#undef QV_BYTES_GETTER
#define QV_VALUE_GETTER(type, name, def) type Get##name() const { return m_##name; }
  QV_VALUE_PARAMETERS(QV_VALUE_GETTER)
#undef QV_VALUE_GETTER
#define QV_SETTER(type, name) void Set##name(const type& value) { m_##name = value; }
  QV_SETTABLE_PARAMETERS(QV_SETTER)
#undef QV_SETTER
  // clang-format on

private:
  struct Dispatch;      // the option entries (ParseParameter.cpp)
  struct GeneralReader; // the keys of the workspace "General" section (ParseWorkspaceGeneral.cpp)

  // Lines straight to standard output (not the log), flushed: missing-value errors, the format
  // list, the help and history listings.
  static void PrintLine(const std::string& line);
  // The program's release history, newest release first.
  static void PrintHistory();

  static NyString Logged(const char* logName, const NyString& value);
  static NyAnsiString Logged(const char* logName, const NyAnsiString& value);

  // Workspace readers; each is handed the member whose value is the section (or block).
  bool FindSection(const rapidjson::Value& document, const std::string& name,
                   JsonMemberIterator& found) const;
  void ReadGeneral(const JsonMemberIterator& member);
  void ReadBlocks(const JsonMemberIterator& member);
  void ReadBlock(const JsonMemberIterator& member);
  void ReadLayers(const JsonMemberIterator& member);
  void ReadVariables(const JsonMemberIterator& member);
  // PDF permissions denied by their two-letter codes ("Ed", "Pr", ...; any case): one whole code,
  // or the pieces of a text such as "Print,Copy", of which the first two letters count.
  void DenyByCode(const std::string& code);
  // The permission flag of a code, or of a workspace key such as "PreventPrint"; null for none.
  bool* DenyFlag(const std::string& name, bool byWorkspaceKey);
  void DenyByText(const std::string& text);
  // Reports a workspace that cannot be read as asked, naming its source and the key.
  void WorkspaceError(const std::string& key, const std::string& problem);
  // "a text", "an array", ... for messages about a JSON value of the wrong kind.
  static std::string JsonTypeName(const rapidjson::Value& value);

#define QV_TEXT_MEMBER(name, def, logName) NyString m_##name;
  QV_TEXT_PARAMETERS(QV_TEXT_MEMBER)
#undef QV_TEXT_MEMBER
#define QV_ANSI_MEMBER(name, def, logName) NyAnsiString m_##name;
  QV_ANSI_PARAMETERS(QV_ANSI_MEMBER)
#undef QV_ANSI_MEMBER
#define QV_BYTES_MEMBER(name, def, logName) std::string m_##name;
  QV_BYTES_PARAMETERS(QV_BYTES_MEMBER)
#undef QV_BYTES_MEMBER
#define QV_VALUE_MEMBER(type, name, def) type m_##name = def;
  QV_VALUE_PARAMETERS(QV_VALUE_MEMBER)
#undef QV_VALUE_MEMBER

  BlockList m_Blocks;
  // The C library reads "0.1" as 0 in this locale: its decimal separator is the comma.
  bool m_DecimalComma = false;
  // Where the JSON workspace being read came from (a file name, or inline text), for messages.
  std::string m_WorkspaceSource;
  bool m_WorkspaceFailed = false;
};
