// CParseCommandLine: the record's defaults, command-line decoding, value readers and format codes.
#include "ParseCommandLine.h"

#include "CommonRoutines.h"
#include "CommonLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

bool g_DebugOutput = false;
bool g_CleanUnmappedFonts = true;
bool g_TextToMText = false;
NyString g_DefaultShxFont(L"isocp.shx");
NyString g_DefaultBigFont;
bool g_SvgColorAsClass = true;
std::string g_DuplicateNamePattern;
bool g_CompareAttributes = false;
bool g_SameSize = false;
bool g_WatermarkOnTop = true;
bool g_PdfImportToDwg = false;
double g_SvgTolerance = 0.005;
bool g_LineWeightText = true;
bool g_UnicodeFileName = false;
NyString g_CurrentArgument;
void (*g_SetVerboseModeHook)() = nullptr;

namespace
{
struct FormatRow
{
  int code;
  const char* extension;
};

// Every code that has an extension; the others (1003, 1015, 1019, 1021, 2014, ...) have none.
const FormatRow kFormatExtensions[] = {
    {1000, ".dwf"}, {1001, ".svf"}, {1004, ".ai"},  {1005, ".eps"}, {1006, ".ps"},  {1007, ".pdf"},
    {1008, ".plt"}, {1009, ".hp2"}, {1010, ".igs"}, {1011, ".cdl"}, {1012, ".cgm"}, {1013, ".dwg"},
    {1014, ".dxf"}, {1016, ".svg"}, {1017, ".svg"}, {1018, ".svg"}, {1020, ".txt"}, {1022, ".swf"},
    {1023, ".js"},  {2000, ".jpg"}, {2001, ".png"}, {2002, ".gif"}, {2003, ".tif"}, {2004, ".wmf"},
    {2005, ".psd"}, {2006, ".tga"}, {2007, ".eps"}, {2008, ".sun"}, {2009, ".wpg"}, {2010, ".pct"},
    {2011, ".gem"}, {2012, ".mac"}, {2013, ".pcx"}, {2017, ".pdf"}, {2018, ".png"}, {2100, ".awd"},
    {2101, ".cal"}, {2102, ".g4"},  {2103, ".tif"}, {2105, ".fax"}, {2106, ".ica"}, {2107, ".ica"},
    {2108, ".wfx"},
};

struct FormatWord
{
  const wchar_t* word;
  int code;
};

// The words of the option "F", in the order they are tried.
const FormatWord kFormatWords[] = {
    {L"SVG", 1016},    {L"SVGZ", 1017}, {L"SSVG", 1018}, {L"EXT", 1019},  {L"PDF", 1007},
    {L"DXF", 1014},    {L"DWG", 1013},  {L"DWF", 1000},  {L"WMF", 1003},  {L"TXT", 1020},
    {L"TEXT", 1020},   {L"DXFB", 1015}, {L"JPG", 2000},  {L"JPEG", 2000}, {L"JPG0", 2000},
    {L"TIFF", 2003},   {L"TIF", 2003},  {L"GIF", 2002},  {L"BMP", 2014},  {L"WMFR", 2004},
    {L"PSD", 2005},    {L"PNG", 2001},  {L"JSR", 2018},  {L"TGA", 2006},  {L"EPSR", 2007},
    {L"SUN", 2008},    {L"WPG", 2009},  {L"PCT", 2010},  {L"PICT", 2010}, {L"GEM", 2011},
    {L"MPNT", 2012},   {L"PCX", 2013},  {L"AWD", 2100},  {L"CALS", 2101}, {L"G4", 2102},
    {L"CCITT", 2103},  {L"RPDF", 1007}, {L"FAX", 2105},  {L"IOCA", 2106}, {L"IOCAMO", 2107},
    {L"WINFAX", 2108},
};

// Option keys that name an output format. After the output name such a key may stand bare, as
// the usage line's <format> argument, and is then applied as if written with a leading "-".
const wchar_t* const kFormatShortcuts[] = {
    L"DWF",
    L"PDF",
    L"SVG",
    L"SVGZ",
    L"SSVG",
    L"SIMPLESVG",
    L"JPG",
    L"JPEG",
    L"JPG0",
    L"TIFF",
    L"TIF",
    L"CCITT",
    L"RPDF",
    L"GIF",
    L"PNG",
    L"CAL",
    L"CALS",
    L"JSR",
    L"G4",
    L"JS",
    L"CSV",
    L"SAVEDXF",
    L"SAVEDWG",
    // the format aliases of the help listing
    L"CADKEY",
    L"CGM",
    L"DXF",
    L"DXFB",
    L"DWG",
    L"EPS",
    L"HPGL",
    L"PLT",
    L"PGL",
    L"HPP",
    L"HPGL2",
    L"HP2",
    L"HGL",
    L"IGES",
    L"IGS",
    L"PS",
    L"SVF",
    L"TXT",
    L"TEXT",
    L"WMF",
};

bool isFormatShortcut(const NyString& item)
{
  for (const wchar_t* key : kFormatShortcuts)
    if (item.iCompare(key) == 0) return true;
  return false;
}

bool beginsWithDash(const NyString& item)
{
  return !item.isEmpty() && item.getAt(0) == L'-';
}

// The argument list ends with one item made of a single space; an empty item ends it too.
bool isEndMarker(const NyString& item)
{
  return item.isEmpty() || item.compare(L" ") == 0;
}

std::string bytes(const NyString& text)
{
  return static_cast<const char*>(text);
}

std::string valueText(const NyString& v)
{
  return bytes(v);
}
std::string valueText(const NyAnsiString& v)
{
  return static_cast<const char*>(v);
}
std::string valueText(const std::string& v)
{
  return v;
}
std::string valueText(bool v)
{
  return v ? "true" : "false";
}
std::string valueText(int v)
{
  return intToText(v);
}
std::string valueText(double v)
{
  return doubleToText(v);
}

// UTF-8 forms of the en dash and em dash, which some editors put in place of an option's "-".
bool stripOptionDash(std::string& arg)
{
  for (const char* dash : {"-", "\xE2\x80\x93", "\xE2\x80\x94"})
  {
    const size_t n = std::char_traits<char>::length(dash);
    if (arg.compare(0, n, dash) == 0)
    {
      arg.erase(0, n);
      return true;
    }
  }
  return false;
}

bool isPasswordKey(const std::string& key)
{
  return equalsIgnoreCase(key, std::string("UP")) || equalsIgnoreCase(key, std::string("MP"));
}
} // namespace

const char* FormatExtension(int formatCode)
{
  for (const FormatRow& row : kFormatExtensions)
    if (row.code == formatCode) return row.extension;
  return "";
}

int FormatCodeOfWord(const NyString& word)
{
  for (const FormatWord& entry : kFormatWords)
    if (word.iCompare(entry.word) == 0) return entry.code;
  return kFormatNone;
}

CParseCommandLine::CParseCommandLine()
{
  SetDefaults();
}

void CParseCommandLine::PrintLine(const std::string& line)
{
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void CParseCommandLine::SetDefaults()
{
#define QV_DEFAULT3(name, def, logName) m_##name = def;
  QV_TEXT_PARAMETERS(QV_DEFAULT3)
  QV_ANSI_PARAMETERS(QV_DEFAULT3)
  QV_BYTES_PARAMETERS(QV_DEFAULT3)
#undef QV_DEFAULT3
#define QV_DEFAULT_VALUE(type, name, def) m_##name = def;
  QV_VALUE_PARAMETERS(QV_DEFAULT_VALUE)
#undef QV_DEFAULT_VALUE
  m_Blocks = BlockList();
  m_DecimalComma = std::atof("0.1") == 0.0;
  m_WorkspaceSource.clear();
  m_WorkspaceFailed = false;

  g_DebugOutput = false;
  g_CleanUnmappedFonts = true;
  g_DuplicateNamePattern = "_Dupe_%DCNT";
  g_PdfImportToDwg = false;
  g_UnicodeFileName = false;
}

NyString CParseCommandLine::Logged(const char* logName, const NyString& value)
{
  if (logName) commonLogVerbose(logName, escapeText(value, L"\\u", L"", false).c_str());
  return value;
}

NyAnsiString CParseCommandLine::Logged(const char* logName, const NyAnsiString& value)
{
  if (logName) commonLogVerbose(logName, static_cast<const char*>(value));
  return value;
}

std::vector<std::pair<std::string, std::string>> CParseCommandLine::ListValues() const
{
  std::vector<std::pair<std::string, std::string>> list;
#define QV_LIST3(name, def, logName) list.emplace_back(#name, valueText(m_##name));
  QV_TEXT_PARAMETERS(QV_LIST3)
  QV_ANSI_PARAMETERS(QV_LIST3)
  QV_BYTES_PARAMETERS(QV_LIST3)
#undef QV_LIST3
#define QV_LIST_VALUE(type, name, def) list.emplace_back(#name, valueText(m_##name));
  QV_VALUE_PARAMETERS(QV_LIST_VALUE)
#undef QV_LIST_VALUE
  for (auto& entry : list)
    if ((entry.first == "UserPassword" || entry.first == "MasterPassword") && !entry.second.empty())
      entry.second = "****";
  return list;
}

std::vector<std::string> CParseCommandLine::ArgumentsForListing(int argc, char** argv)
{
  std::vector<std::string> shown;
  bool passwordFollows = false; // "-UP secret": the shell split the password from its option
  for (int i = 1; i < argc; ++i)
  {
    std::string arg = argv[i] ? argv[i] : "";
    std::string rest = arg;
    const bool option = stripOptionDash(rest);
    if (!option && passwordFollows)
    {
      shown.push_back("****");
      continue;
    }
    passwordFollows = false;
    const size_t eq = rest.find('=');
    if (option && isPasswordKey(rest.substr(0, eq)))
    {
      if (eq == std::string::npos)
        passwordFollows = true;
      else
        arg = arg.substr(0, arg.size() - (rest.size() - eq - 1)) + "****";
    }
    shown.push_back(arg);
  }
  return shown;
}

bool CParseCommandLine::IsOnValue(const NyString& value, int number) const
{
  if (value.isEmpty()) return number == 1;
  return value.iCompare(L"ON") == 0 || value.iCompare(L"TRUE") == 0;
}

double CParseCommandLine::ParseReal(const NyString& value) const
{
  return ParseReal(static_cast<const char*>(value));
}

double CParseCommandLine::ParseReal(const char* text) const
{
  std::string number = text ? text : "";
  if (m_DecimalComma) std::replace(number.begin(), number.end(), '.', ',');
  return std::atof(number.c_str());
}

void SplitKeyValueText(const NyString& argument, NyString& key, NyString& value)
{
  value.empty();
  const int eq = argument.find(L'=');
  if (eq < 0)
  {
    key = argument;
    return;
  }
  key = argument.left(eq);
  value = argument.mid(eq + 1);
}

void SplitKeyValue(const NyString& argument, NyString& key, short& number, NyString& value)
{
  SplitKeyValueText(argument, key, value);
  if (argument.find(L'=') < 0) return;
  while (!value.isEmpty() && value.getAt(0) == L'"' && value.getAt(value.getLength() - 1) == L'"')
  {
    if (value.getLength() == 1)
      value.empty();
    else
      value = value.mid(1, value.getLength() - 2);
  }
  if (value.iCompare(L"ON") == 0 || value.iCompare(L"TRUE") == 0)
  {
    number = 1;
    value.empty();
    return;
  }
  if (value.iCompare(L"OFF") == 0 || value.iCompare(L"FALSE") == 0)
  {
    number = 0;
    value.empty();
    return;
  }
  const std::string text = bytes(value);
  if (isNumberText(text))
  {
    // Whole numbers travel as 16 bits; a number with a point is read by the entries themselves.
    if (text.find('.') == std::string::npos)
      number = static_cast<short>(static_cast<int>(std::strtol(text.c_str(), nullptr, 10)));
    else
      number = 0;
  }
}

void EnsureTrailingSeparator(NyString& path)
{
  char separator = '/';
  pathSeparator(path, separator);
  const bool wasEmpty = path.isEmpty();
  while (!path.isEmpty() && path.getAt(path.getLength() - 1) == L' ')
    path = path.left(path.getLength() - 1);
  if (path.isEmpty() && !wasEmpty) return;
  const wchar_t last = path.isEmpty() ? 0 : path.getAt(path.getLength() - 1);
  if (last == L'"' || last == L'\'')
    path.setAt(path.getLength() - 1, static_cast<wchar_t>(separator));
  else if (last != L'\\' && last != L'/')
    path += static_cast<wchar_t>(separator);
}

bool CParseCommandLine::FixOutputExtension(int formatCode, NyString inputFile, NyString& outputFile,
                                           const NyString& outputDirectory)
{
  char separator = '/';
  pathSeparator(inputFile, separator);
  const int nameStart = inputFile.reverseFind(static_cast<wchar_t>(separator)) + 1;
  if (!outputDirectory.isEmpty())
    outputFile = outputDirectory + inputFile.mid(nameStart);
  else
    outputFile = inputFile;

  // Only a dot inside the file name starts an extension: "/data/rev.2/plan" has none. With an
  // output folder the name starts the text, so the folder's own dots never count.
  const int dot = outputFile.reverseFind(L'.');
  const int fileStart = outputDirectory.isEmpty() ? nameStart : outputDirectory.getLength();
  if (dot > 0 && dot > fileStart) outputFile = outputFile.left(dot);
  outputFile += FormatExtension(formatCode);
  return true;
}

long CParseCommandLine::Parse(int argc, char** argv)
{
  // 1. The argument list, "%20" to "%29" decoded, closed by the end item.
  static const wchar_t* const kPercentCodes[][2] = {
      {L"%20", L" "}, {L"%21", L"!"}, {L"%22", L"\""}, {L"%23", L"#"}, {L"%24", L"$"},
      {L"%25", L"%"}, {L"%26", L"&"}, {L"%27", L"'"},  {L"%28", L"("}, {L"%29", L")"},
  };
  std::vector<NyString> items;
  for (int i = 1; i < argc; ++i)
  {
    NyString item(argv[i], CP_CURRENT);
    for (const auto& code : kPercentCodes)
      item.replace(code[0], code[1]);
    if (!item.isEmpty() && (item.getAt(0) == 0x2013 || item.getAt(0) == 0x2014))
      item.setAt(0, L'-');
    items.push_back(item);
  }
  items.push_back(NyString(L" "));
  int n = argc > 1 ? argc - 1 : 0;

  // 2. Plain input and output names become the options "i" and "o".
  std::vector<bool> formatMayFollow(items.size(), false);
  if (n > 0 && !beginsWithDash(items[0]))
  {
    items[0] = NyString(L"-i=") + items[0];
    if (!beginsWithDash(items[1]))
    {
      items[1] = NyString(L"-o=") + items[1];
      formatMayFollow[1] = true;
    }
  }

  // 3. A plain argument joins the option before it ("-F PDF" is "-F=PDF"), except a format key
  // right after the output name, which is the usage line's <format> argument: "out.pdf PDF"
  // applies "-PDF" rather than naming the output "out.pdf=PDF".
  for (int p = 0; p < n; ++p)
  {
    while (p + 1 < static_cast<int>(items.size()))
    {
      NyString& next = items[p + 1];
      if (beginsWithDash(next) || isEndMarker(next)) break;
      if (formatMayFollow[p] && isFormatShortcut(next))
      {
        next = NyString(L"-") + next;
        formatMayFollow[p + 1] = true;
        break;
      }
      items[p] += L"=";
      items[p] += next;
      items.erase(items.begin() + p + 1);
      formatMayFollow.erase(formatMayFollow.begin() + p + 1);
      --n;
    }
  }
  const int count = n;

  // 4. Backslashes read as slashes.
  for (int i = 0; i < count; ++i)
  {
    items[i].replace(L"\\", L"/");
    items[i].replace(L"%20", L" ");
  }

  // 5. Settings that every run starts from.
  m_IgnoreBlocks.empty();
  m_LayersOff.empty();
  m_LayersOn.empty();
  m_HandleLayers.empty();
  m_LayoutName.empty();
  m_UserPassword.empty();
  m_MasterPassword.empty();
  m_Author.empty();
  m_Keywords.empty();
  m_Subject.empty();
  m_Title.empty();
  m_InputFile.empty();
  m_OutputFile.empty();
  m_CSVFileName.empty();
  m_StampName.empty();
  m_NoHatch = false;
  m_SpaceMode = 0;
  m_DefaultFont = L"ARIAL";
  m_DefaultItalicFont = L"ARIALI";
  m_FormatExt = L"dwf";
  m_Language = 0;
  bool inputNamed = false;
  bool outputNamed = false;

  // 6. The items in order.
  for (int i = 0; i < count; ++i)
  {
    const NyString& item = items[i];
    if (!beginsWithDash(item))
    {
      if (i == 0)
      {
        m_InputFile = item;
        inputNamed = true;
      }
      else if (i == 1)
      {
        m_OutputFile = item;
        outputNamed = true;
      }
      continue;
    }
    const NyString rest = item.mid(1);
    g_CurrentArgument = rest;
    NyString key, value;
    short number = 0;
    SplitKeyValue(rest, key, number, value);
    // File names come from the option as typed: quotes and words such as "ON" stay.
    if (key.iCompare(L"I") == 0 || key.iCompare(L"O") == 0)
    {
      NyString name;
      if (rest.getLength() > 2)
        name = rest.mid(2);
      else if (i + 1 < static_cast<int>(items.size()))
        name = items[++i];
      if (key.iCompare(L"I") == 0)
      {
        m_InputFile = name;
        inputNamed = true;
      }
      else
      {
        m_OutputFile = name;
        outputNamed = true;
      }
    }
    else if (key.iCompare(L"STAMP") == 0)
      m_StampName = rest.mid(6);
    else if (key.iCompare(L"Z") == 0)
    {
      m_InputDirectory.empty();
      m_OutputDirectory.empty();
      m_SpaceMode = 0;
      m_ColorMode = 0;
      m_Version = 4;
      m_Margin = 0;
      m_Orientation = -1;
      m_Units = 0;
      m_OutputFormat = kFormatDwf;
      m_Precision = 2;
      m_SubDirectories = false;
      m_Watermark.empty();
      m_HighRes = false;
      m_RasterWidth = 1000;
      m_RasterHeight = 1000;
      m_RasterDpi = 0;
      m_RasterResolution = 300;
      m_RasterQuality = 25;
      m_FaxCompression = 2;
      m_CcittCompression = 2;
    }
    else if (key.compare(L"?") == 0)
      PrintParameters();
    else
      ParseParameter(key, number, value);
  }

  // The option text may hold a password; nothing reads it after the options.
  g_CurrentArgument.empty();

  // 7. The output name from the input name when none was given.
  if (inputNamed && !outputNamed)
    FixOutputExtension(m_OutputFormat, m_InputFile, m_OutputFile, m_OutputDirectory);

  // 8. Sub-folders: folders split from file names.
  if (m_SubDirectories)
  {
    if (m_InputDirectory.isEmpty()) m_InputDirectory = m_InputFile;
    int cut = lastSeparatorIndex(m_InputDirectory);
    if (cut >= 0) m_InputDirectory = m_InputDirectory.left(cut + 1);
    if (!m_InputFile.isEmpty() && (cut = lastSeparatorIndex(m_InputFile)) >= 0)
      m_InputFile = m_InputFile.mid(cut + 1);
    if (!m_OutputDirectory.isEmpty())
    {
      if ((cut = lastSeparatorIndex(m_OutputDirectory)) >= 0)
        m_OutputDirectory = m_OutputDirectory.left(cut + 1);
    }
    else
      m_OutputDirectory = m_InputDirectory;
    if (!m_OutputFile.isEmpty() && (cut = lastSeparatorIndex(m_OutputFile)) >= 0)
      m_OutputFile = m_OutputFile.mid(cut + 1);
  }

  // 9. The plot-style table from the environment when no option named one.
  std::string ctb;
  if (m_CTBFileName.isEmpty() && getEnv("CTBFILE", ctb))
    m_CTBFileName = NyString(ctb.c_str(), CP_CURRENT);

  return m_WorkspaceFailed ? eWorkspaceError : 0;
}
