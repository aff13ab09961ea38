// CParseCommandLine::ReadGeneral: the settings of the JSON workspace "General" section.
#include "ParseCommandLine.h"

#include "CommonRoutines.h"
#include "CommonLog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include <rapidjson/document.h>

// Every member of the section is one setting: its name is the key and the JSON kind of its value
// (text, whole number, real, boolean, array) chooses what the key does. A key row lists, per kind,
// the handler that applies the value; a kind without a handler is not accepted by that key and
// the member is skipped. Names compare ignoring ASCII case and must have the same length.
struct CParseCommandLine::GeneralReader
{
  struct Member
  {
    CParseCommandLine& r;
    const std::string& name;
    const rapidjson::Value& value;

    std::string Text() const { return value.GetString(); }
    NyString Wide() const { return NyString(value.GetString(), CP_CURRENT); }
    bool Is(const char* word) const { return equalsIgnoreCase(Text(), std::string(word)); }
  };
  using Handler = void (*)(Member&);
  struct Key
  {
    std::vector<const char*> names;
    Handler text, integer, real, boolean, array;
  };
  enum Kind
  {
    kArray,
    kText,
    kInteger,
    kReal,
    kBoolean,
    kUnexpected
  };

  static Kind Classify(const rapidjson::Value& v)
  {
    if (v.IsArray()) return kArray;
    if (v.IsString()) return kText;
    if (v.IsInt()) return kInteger;
    if (v.IsDouble()) return kReal;
    if (v.IsBool()) return kBoolean;
    return kUnexpected; // null, an object, or a whole number beyond 32 bits
  }

  static Handler HandlerFor(const Key& key, Kind kind)
  {
    switch (kind)
    {
    case kArray:
      return key.array;
    case kText:
      return key.text;
    case kInteger:
      return key.integer;
    case kReal:
      return key.real;
    case kBoolean:
      return key.boolean;
    default:
      return nullptr;
    }
  }

  // The whole number of a text as strtol reads it (blanks, a sign, digits; the rest ignored). A
  // text without digits, or beyond 32 bits, is reported and the member skipped.
  static bool IntOfText(Member& m, int& out)
  {
    const std::string text = m.Text();
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
    {
      m.r.WorkspaceError(m.name, "expected a whole number, found \"" + text + "\"");
      return false;
    }
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
    {
      m.r.WorkspaceError(m.name, "the number \"" + text + "\" is out of range");
      return false;
    }
    out = static_cast<int>(number);
    return true;
  }

  // A real cut toward zero; one beyond the int range is reported and the member skipped.
  static bool IntOfReal(Member& m, int& out)
  {
    const double number = m.value.GetDouble();
    if (!(number > INT_MIN - 1.0 && number < INT_MAX + 1.0))
    {
      m.r.WorkspaceError(m.name, "the number " + doubleToText(number) + " is out of range");
      return false;
    }
    out = static_cast<int>(number);
    return true;
  }

  // The real number of a text as strtod reads it, with "." as the decimal point.
  static bool RealOfText(Member& m, double& out)
  {
    const std::string text = m.Text();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
    {
      m.r.WorkspaceError(m.name, "expected a number, found \"" + text + "\"");
      return false;
    }
    out = number;
    return true;
  }

  // Word rules of switch-like texts. Any other word leaves the setting as it is.
  static void TrueFalse(const Member& m, bool& setting)
  {
    if (m.Text().empty() || m.Is("true"))
      setting = true;
    else if (m.Is("false"))
      setting = false;
  }
  static void YesNo(const Member& m, bool& setting, bool emptyIsYes = true)
  {
    if ((emptyIsYes && m.Text().empty()) || m.Is("true") || m.Is("on") || m.Is("yes"))
      setting = true;
    else if (m.Is("false") || m.Is("ignore") || m.Is("off") || m.Is("no"))
      setting = false;
  }

  static int ColourIndex(Member& m, int current)
  {
    static const struct
    {
      const char* word;
      int index;
    } kColours[] = {
        {"BLACK", 0}, {"RED", 1},     {"YELLOW", 2}, {"GREEN", 3},  {"CYAN", 4},
        {"BLUE", 5},  {"MAGENTA", 6}, {"GRAY", 254}, {"GREY", 254}, {"WHITE", 255},
    };
    for (const auto& colour : kColours)
      if (m.Is(colour.word)) return colour.index;
    int number = current;
    IntOfText(m, number);
    return number;
  }

  static void RasterSize(Member& m, int value, bool width, bool height)
  {
    m.r.m_DefaultRasterSize = false;
    if (width) m.r.m_RasterWidth = value;
    if (height) m.r.m_RasterHeight = value;
  }

  // The whole-number forms of a raster size key: a text, a number, a real cut toward zero.
  template <bool Width, bool Height> static void SizeFromText(Member& m)
  {
    int size = 0;
    if (IntOfText(m, size)) RasterSize(m, size, Width, Height);
  }
  template <bool Width, bool Height> static void SizeFromInt(Member& m)
  {
    RasterSize(m, m.value.GetInt(), Width, Height);
  }
  template <bool Width, bool Height> static void SizeFromReal(Member& m)
  {
    int size = 0;
    if (IntOfReal(m, size)) RasterSize(m, size, Width, Height);
  }

  // "ANSI" sheets A to E are 1 to 5, architectural ("ARCH") 12 to 16; other words the first.
  static void LetterSheet(Member& m, int first)
  {
    static const char* const kSheets[] = {"A", "B", "C", "D", "E"};
    m.r.m_DrawingSizeMode = 0;
    m.r.m_DrawingSize = first;
    for (int i = 0; i < 5; ++i)
      if (m.Is(kSheets[i])) m.r.m_DrawingSize = first + i;
  }

  static void Rotation(Member& m, int value)
  {
    if (value == 0 || value == 90 || value == 180 || value == 270) m.r.m_Rotation = value;
  }

  // A width or scale given as a text is read as a whole number: "0.5" gives 0.
  static void RealOfIntText(Member& m, double& setting)
  {
    int number = 0;
    if (IntOfText(m, number)) setting = number;
  }

  static std::string Fixed(double value)
  {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
  }

  static const std::vector<Key>& Keys();
};

const std::vector<CParseCommandLine::GeneralReader::Key>& CParseCommandLine::GeneralReader::Keys()
{
  using M = Member;
  // Columns: names, then the handlers for a text, a whole number, a real, a boolean, an array.
  static const std::vector<Key> keys = {
      // Files, output format and view selection.
      {{"InputFile"}, [](M& m) { m.r.m_InputFile = m.Wide(); }, nullptr, nullptr, nullptr, nullptr},
      {{"OutputFile"},
       [](M& m) { m.r.m_OutputFile = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"WorkspaceFile", "WorkSpace", "WKSP"},
       [](M& m) { m.r.m_WorkspaceFile = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Fontpath", "FPath"},
       [](M& m) { m.r.m_FontPath = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"XrefPath", "XPath"},
       [](M& m) { m.r.m_XrefPath = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"ServerPath", "SPath"},
       [](M& m) { m.r.m_ServerPath = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"RasterPath", "RPath"},
       [](M& m)
       {
         m.r.m_RasterPath = m.Wide();
         EnsureTrailingSeparator(m.r.m_RasterPath);
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"IGNOREBLOCK", "IGNOREBLOCKS", "IB"},
       [](M& m) { m.r.m_IgnoreBlocks = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Format"},
       [](M& m)
       {
         static const struct
         {
           const char* word;
           int code;
           bool svg;
         } kWords[] = {
             {"SVG", kFormatSvg, true},        {"SVGZ", kFormatSvgz, true},
             {"SSVG", kFormatSimpleSvg, true}, {"SIMPLESVG", kFormatSimpleSvg, true},
             {"EXT", kFormatExtents, false},   {"PDF", kFormatPdf, false},
             {"GIF", kFormatGif, false},       {"PNG", kFormatPng, false},
             {"JPG", kFormatJpeg, false},      {"JPEG", kFormatJpeg, false},
             {"TIFF", kFormatTiff, false},     {"TIFFG4", kFormatCcitt, false},
             {"CCITT", kFormatCcitt, false},
         };
         for (const auto& row : kWords)
           if (m.Is(row.word))
           {
             m.r.m_OutputFormat = row.code;
             if (row.svg) m.r.m_MinimumLineWidth = 0.6;
             return;
           }
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"TREATAS"},
       [](M& m)
       {
         int code = 0;
         if (m.Is("DGN") || m.Is("PCF"))
           code = kFormatDgn;
         else if (m.Is("DWF"))
           code = kFormatDwf;
         else if (m.Is("DWG"))
           code = kFormatDwg;
         else if (m.Is("DXF"))
           code = kFormatDxf;
         m.r.m_TreatInputAs = code;
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Layout"},
       [](M& m)
       {
         NyString name = m.Wide();
         name.replace(L" (Uninitialized)", L"");
         m.r.m_LayoutName = name;
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"View"},
       [](M& m)
       {
         const std::string text = m.Text();
         const std::string name = !text.empty() && text[0] == '*' ? text : "*" + text + "*";
         m.r.m_ViewName = NyString(name.c_str(), CP_CURRENT);
       },
       [](M& m)
       {
         m.r.m_ViewName = NyString(std::to_string(m.value.GetInt()).c_str(), CP_CURRENT);
         m.r.m_SpaceMode = 13;
       },
       nullptr,
       nullptr,
       nullptr},
      {{"SpaceMode", "SP"},
       [](M& m)
       {
         static const struct
         {
           const char* words[3];
           const wchar_t* view; // nullptr: the view name is emptied
           int mode;
         } kModes[] = {
             {{"", nullptr, nullptr}, L"*ALL*", 3},
             {{"LAST", nullptr, nullptr}, nullptr, 0},
             {{"PAPER", nullptr, nullptr}, nullptr, 2},
             {{"MODEL", nullptr, nullptr}, nullptr, 1},
             {{"NOLAST", nullptr, nullptr}, L"*NOLAST*", 8},
             {{"MODELONLY", nullptr, nullptr}, L"*MODELONLY*", 11},
             {{"BASIC", nullptr, nullptr}, L"*BASIC*", 9},
             {{"ALLPAPER", nullptr, nullptr}, L"*ALLPAPER*", 4},
             {{"ALLMODEL", nullptr, nullptr}, L"*ALLMODEL*", 5},
             {{"LAYOUTSONLY", "ONLYLAYOUTS", nullptr}, L"*LAYOUTSONLY*", 6},
             {{"FIRSTLAYOUT", "FIRSTSHEET", "FIRST"}, L"*FIRSTLAYOUT*", 10},
             {{"VIEWSONLY", "ONLYVIEWS", nullptr}, L"*VIEWSONLY*", 7},
         };
         // A word outside the table selects model space only.
         const wchar_t* view = L"*MODELONLY*";
         int mode = 11;
         bool found = false;
         for (const auto& row : kModes)
           for (const char* word : row.words)
             if (!found && word && m.Is(word))
             {
               view = row.view;
               mode = row.mode;
               found = true;
             }
         m.r.m_SpaceMode = mode;
         if (view)
           m.r.m_ViewName = view;
         else
           m.r.m_ViewName.empty();
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"HLALL"},
       [](M& m)
       {
         m.r.m_HandleAllLayers = true;
         m.r.m_HandleLayers.empty();
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"handlelayer", "handlelayers"},
       [](M& m)
       {
         const bool all = m.Is("*ALL*");
         m.r.m_HandleAllLayers = all;
         if (all)
           m.r.m_HandleLayers.empty();
         else
           m.r.m_HandleLayers = m.Wide();
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},

      // Output switches and process-wide settings.
      {{"OutputList", "OL"},
       [](M& m) { TrueFalse(m, m.r.m_OutputList); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_OutputList = m.value.GetBool(); },
       nullptr},
      {{"ListArea", "LA"},
       [](M& m) { m.r.m_ListArea = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_ListArea = m.value.GetBool(); },
       nullptr},
      {{"CSV"},
       [](M& m) { TrueFalse(m, m.r.m_Csv); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_Csv = m.value.GetBool(); },
       nullptr},
      {{"savedxf"},
       [](M& m) { TrueFalse(m, m.r.m_SaveDxf); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_SaveDxf = m.value.GetBool(); },
       nullptr},
      {{"savedwg"},
       [](M& m) { TrueFalse(m, m.r.m_SaveDwg); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_SaveDwg = m.value.GetBool(); },
       nullptr},
      {{"QUIET", "Q"},
       [](M& m) { m.r.m_Quiet = 1; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_Quiet = m.value.GetBool() ? 1 : 0; },
       nullptr},
      {{"BREAKBYLAYER", "BL"},
       [](M& m) { m.r.m_BreakByLayer = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_BreakByLayer = m.value.GetBool(); },
       nullptr},
      {{"HANDLEBASED", "HB"},
       [](M& m) { m.r.m_HandleBased = true; },
       nullptr,
       nullptr,
       [](M& m)
       {
         if (m.value.GetBool()) m.r.m_HandleBased = true;
       },
       nullptr},
      {{"POSTFIX"},
       [](M& m) { m.r.m_Postfix = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_Postfix = m.value.GetBool(); },
       nullptr},
      {{"TLPOSTFIX"},
       [](M& m) { g_DuplicateNamePattern = m.Text(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Autotrim"},
       [](M& m) { YesNo(m, m.r.m_Autotrim); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_Autotrim = m.value.GetBool(); },
       nullptr},
      {{"AU"}, [](M& m) { YesNo(m, m.r.m_Autotrim); }, nullptr, nullptr, nullptr, nullptr},
      {{"AllLayers"},
       [](M& m) { YesNo(m, m.r.m_AllLayers); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_AllLayers = m.value.GetBool(); },
       nullptr},
      {{"NETWORK"},
       [](M& m) { YesNo(m, m.r.m_Network); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_Network = m.value.GetBool(); },
       nullptr},
      {{"ToolTip"},
       [](M& m) { m.r.m_ToolTips = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_ToolTips = m.value.GetBool(); },
       nullptr},
      {{"CheckClosed"},
       [](M& m) { m.r.m_CheckClosed = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_CheckClosed = m.value.GetBool(); },
       nullptr},
      {{"TextOnly"},
       [](M& m) { m.r.m_TextOnly = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_TextOnly = m.value.GetBool(); },
       nullptr},
      {{"NoBlocks"}, [](M& m) { m.r.m_CreateBlocks = false; }, nullptr, nullptr, nullptr, nullptr},
      {{"CreateBlocks", "Blocks"},
       [](M& m) { YesNo(m, m.r.m_CreateBlocks); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_CreateBlocks = m.value.GetBool(); },
       nullptr},
      {{"T2M"}, [](M&) { g_TextToMText = true; }, nullptr, nullptr, nullptr, nullptr},
      {{"Clean"},
       [](M& m) { YesNo(m, g_CleanUnmappedFonts, false); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Log"},
       [](M& m)
       {
         m.r.m_LogEnabled = true;
         m.r.m_LogFileName = m.Wide();
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Regex"}, [](M& m) { m.r.m_Regex = m.Text(); }, nullptr, nullptr, nullptr, nullptr},
      {{"VERSION", "VER"},
       [](M& m) { IntOfText(m, m.r.m_Version); },
       [](M& m) { m.r.m_Version = m.value.GetInt(); },
       nullptr,
       nullptr,
       nullptr},

      // Colour, attributes, blocks, text and lines.
      {{"background"},
       [](M& m) { m.r.m_Background = ColourIndex(m, m.r.m_Background); },
       [](M& m) { m.r.m_Background = m.value.GetInt(); },
       nullptr,
       nullptr,
       nullptr},
      {{"b", "bgd"},
       [](M& m) { m.r.m_Background = ColourIndex(m, m.r.m_Background); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"BLACKWHITE", "FORCEBLACK", "BW"},
       [](M& m) { m.r.m_ColorMode = 1; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_ColorMode = m.value.GetBool() ? 1 : 0; },
       nullptr},
      {{"MONO"}, [](M& m) { m.r.m_ColorMode = 1; }, nullptr, nullptr, nullptr, nullptr},
      {{"GRAY", "GREY", "GRAYSCALE", "GREYSCALE"},
       [](M& m) { m.r.m_ColorMode = 2; },
       nullptr,
       nullptr,
       [](M& m)
       {
         if (m.value.GetBool()) m.r.m_ColorMode = 2;
       },
       nullptr},
      {{"SolidHatch", "SH"},
       [](M& m) { m.r.m_SolidHatch = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      // A boolean switches blank attributes to the default text or off.
      {{"BATTR", "BLANKATTRIBUTES"},
       [](M& m) { m.r.m_BlankAttributes = m.Text().empty() ? NyString(L"**EMPTY**") : m.Wide(); },
       nullptr,
       nullptr,
       [](M& m)
       {
         if (m.value.GetBool())
           m.r.m_BlankAttributes = L"**EMPTY**";
         else
           m.r.m_BlankAttributes.empty();
       },
       nullptr},
      {{"INVISIBLE_ATTRIBUTES", "ALL_ATTRIBUTES", "ia"},
       [](M& m) { m.r.m_AllAttributes = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_AllAttributes = m.value.GetBool(); },
       nullptr},
      {{"BLOCKNAME"}, [](M& m) { m.r.m_BlockName = m.Wide(); }, nullptr, nullptr, nullptr, nullptr},
      {{"ATTRIBUTEKEY"},
       [](M& m) { m.r.m_AttributeKey = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"BLOCKNAMELAYER", "BNL"},
       [](M& m) { m.r.m_BlockNameLayer = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"AttributeName", "BNA", "TLTAG", "TAG"},
       [](M& m) { m.r.m_AttributeName = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"CodePage", "CP"},
       [](M& m) { m.r.m_CodePage = NyAnsiString(m.Text().c_str()); },
       [](M& m) { m.r.m_CodePage = NyAnsiString(std::to_string(m.value.GetInt()).c_str()); },
       nullptr,
       nullptr,
       nullptr},
      {{"language"},
       [](M& m)
       {
         static const struct
         {
           const char* words[3];
           int language;
         } kWords[] = {
             {{"", nullptr, nullptr}, 1},    {{"en", "english", nullptr}, 1},
             {{"es", "sp", "spanish"}, 8},   {{"ge", "de", "german"}, 6},
             {{"fr", "french", nullptr}, 7}, {{"ch", "chinese", nullptr}, 2},
             {{"ja", "jp", "japanese"}, 3},  {{"ko", "kr", "korean"}, 4},
             {{"he", "hb", "hebrew"}, 5},
         };
         for (const auto& row : kWords)
           for (const char* word : row.words)
             if (word && m.Is(word))
             {
               m.r.m_Language = row.language;
               return;
             }
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"DefaultFont", "Font"},
       [](M& m) { m.r.m_DefaultFont = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"DefaultItalicFont", "ITALIC"},
       [](M& m) { m.r.m_DefaultItalicFont = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"StrokeText"},
       [](M& m) { m.r.m_StrokeText = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_StrokeText = m.value.GetBool(); },
       nullptr},
      {{"StrokeAllShx"},
       [](M& m)
       {
         m.r.m_StrokeAllShx = true;
         g_SvgTolerance = 0.005;
       },
       nullptr,
       nullptr,
       [](M& m)
       {
         m.r.m_StrokeAllShx = m.value.GetBool();
         g_SvgTolerance = 0.005;
       },
       nullptr},
      {{"KeepDgnText"},
       [](M& m) { m.r.m_KeepDgnText = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_KeepDgnText = m.value.GetBool(); },
       nullptr},
      {{"NOTEXTSCALE"},
       [](M& m) { YesNo(m, m.r.m_NoTextScale); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_NoTextScale = m.value.GetBool(); },
       nullptr},
      {{"MinimumLineWidth", "LWMIN", "ML"},
       [](M& m) { RealOfIntText(m, m.r.m_MinimumLineWidth); },
       [](M& m) { m.r.m_MinimumLineWidth = m.value.GetInt(); },
       [](M& m) { m.r.m_MinimumLineWidth = m.value.GetDouble(); },
       nullptr,
       nullptr},
      {{"LineTypeDivisor", "LTD"},
       [](M& m) { RealOfText(m, m.r.m_LineTypeDivisor); },
       [](M& m) { m.r.m_LineTypeDivisor = m.value.GetInt(); },
       [](M& m) { m.r.m_LineTypeDivisor = m.value.GetDouble(); },
       nullptr,
       nullptr},
      {{"LineWidthScale", "LWS", "LW"},
       [](M& m) { RealOfIntText(m, m.r.m_LineWidthScale); },
       [](M& m) { m.r.m_LineWidthScale = m.value.GetInt(); },
       [](M& m) { m.r.m_LineWidthScale = m.value.GetDouble(); },
       nullptr,
       nullptr},
      {{"Brightness"},
       [](M& m)
       {
         if (RealOfText(m, m.r.m_Brightness)) m.r.m_BrightnessGiven = true;
       },
       [](M& m)
       {
         m.r.m_Brightness = m.value.GetInt();
         m.r.m_BrightnessGiven = true;
       },
       nullptr,
       nullptr,
       nullptr},

      // Sheet, size and placement.
      {{"A0", "A1", "A2", "A3", "A4", "A5"},
       [](M& m)
       {
         m.r.m_DrawingSize = 6 + (m.name[1] - '0');
         m.r.m_DrawingSizeMode = 1;
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"UA", "UB", "UCA", "UD", "UE"},
       [](M& m)
       {
         m.r.m_DrawingSize = 1 + (toupper(static_cast<unsigned char>(m.name[1])) - 'A');
         m.r.m_DrawingSizeMode = 0;
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"DIN"},
       [](M& m)
       {
         static const char* const kSheets[] = {"A0", "A1", "A2", "A3", "A4", "A5"};
         m.r.m_DrawingSizeMode = 1;
         m.r.m_DrawingSize = 6;
         for (int i = 0; i < 6; ++i)
           if (m.Is(kSheets[i])) m.r.m_DrawingSize = 6 + i;
       },
       [](M& m)
       {
         m.r.m_DrawingSize = m.value.GetInt() + 6;
         m.r.m_DrawingSizeMode = 1;
       },
       nullptr,
       nullptr,
       nullptr},
      {{"A"},
       nullptr,
       [](M& m)
       {
         m.r.m_DrawingSize = m.value.GetInt() + 6;
         m.r.m_DrawingSizeMode = 1;
       },
       nullptr,
       nullptr,
       nullptr},
      {{"ANSI"}, [](M& m) { LetterSheet(m, 1); }, nullptr, nullptr, nullptr, nullptr},
      {{"ARCH"}, [](M& m) { LetterSheet(m, 12); }, nullptr, nullptr, nullptr, nullptr},
      {{"ORVIK"},
       [](M& m)
       {
         m.r.m_DrawingSize = 17;
         m.r.m_DrawingSizeMode = 0;
       },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"EXT", "EXTENTS"},
       [](M& m) { m.r.m_ZoomExtents = !m.Is("false"); },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_ZoomExtents = m.value.GetBool(); },
       nullptr},
      {{"NOEXTENTS"}, [](M& m) { m.r.m_ZoomExtents = false; }, nullptr, nullptr, nullptr, nullptr},
      {{"RWD", "WIDTH"},
       SizeFromText<true, false>,
       SizeFromInt<true, false>,
       SizeFromReal<true, false>,
       nullptr,
       nullptr},
      {{"RHT", "HEIGHT"},
       SizeFromText<false, true>,
       SizeFromInt<false, true>,
       SizeFromReal<false, true>,
       nullptr,
       nullptr},
      {{"RSZ", "SIZE"},
       SizeFromText<true, true>,
       SizeFromInt<true, true>,
       SizeFromReal<true, true>,
       nullptr,
       nullptr},
      {{"UNIT", "UNITS"},
       [](M& m) { m.r.m_Units = UnitsOfWord(NyString(m.value.GetString(), CP_CURRENT)); },
       [](M& m)
       {
         const int units = m.value.GetInt();
         if (units >= 0 && units <= 10) m.r.m_Units = units;
       },
       nullptr,
       nullptr,
       nullptr},
      {{"Margin", "MA"},
       [](M& m) { IntOfText(m, m.r.m_Margin); },
       [](M& m) { m.r.m_Margin = m.value.GetInt(); },
       [](M& m) { IntOfReal(m, m.r.m_Margin); },
       nullptr,
       nullptr},
      {{"Orientation", "ORNT"},
       [](M& m)
       {
         if (m.Is("-1"))
           m.r.m_Orientation = -1;
         else if (m.Is("0") || m.Is("Portrait"))
           m.r.m_Orientation = 0;
         else
           m.r.m_Orientation = 1;
       },
       [](M& m)
       {
         const int number = m.value.GetInt();
         m.r.m_Orientation = number == -1 || number == 0 ? number : 1;
       },
       nullptr,
       nullptr,
       nullptr},
      {{"Portrait"}, [](M& m) { m.r.m_Orientation = 0; }, nullptr, nullptr, nullptr, nullptr},
      {{"Landscape"}, [](M& m) { m.r.m_Orientation = 1; }, nullptr, nullptr, nullptr, nullptr},
      {{"Rotation", "Rot"},
       [](M& m)
       {
         int angle = 0;
         if (IntOfText(m, angle)) Rotation(m, angle);
       },
       [](M& m) { Rotation(m, m.value.GetInt()); },
       nullptr,
       nullptr,
       nullptr},
      {{"HIGHPRECISION", "HIGHRES", "HIRES"},
       [](M& m) { m.r.m_HighRes = true; },
       nullptr,
       nullptr,
       [](M& m) { m.r.m_HighRes = m.value.GetBool(); },
       nullptr},
      {{"PageNumber"},
       [](M& m) { IntOfText(m, m.r.m_PageNumber); },
       [](M& m) { m.r.m_PageNumber = m.value.GetInt(); },
       nullptr,
       nullptr,
       nullptr},

      // PDF document information, permissions and watermark.
      {{"Author"},
       [](M& m) { m.r.m_Author = NyAnsiString(m.Text().c_str()); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"SUBJECT"},
       [](M& m) { m.r.m_Subject = NyAnsiString(m.Text().c_str()); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"KEYWORDS"},
       [](M& m) { m.r.m_Keywords = NyAnsiString(m.Text().c_str()); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"TITLE"},
       [](M& m) { m.r.m_Title = NyAnsiString(m.Text().c_str()); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"Deny"},
       [](M& m) { m.r.DenyByText(m.Text()); },
       nullptr,
       nullptr,
       nullptr,
       [](M& m)
       {
         for (rapidjson::SizeType i = 0; i < m.value.Size(); ++i)
         {
           if (m.value[i].IsString())
             m.r.DenyByCode(m.value[i].GetString());
           else
             m.r.WorkspaceError(m.name + "[" + std::to_string(i) + "]",
                                "expected a permission code, found " + JsonTypeName(m.value[i]));
         }
       }},
      {{"PreventEdit", "PreventCopy", "PreventPrint", "PreventAnnotate", "PreventAssembly",
        "PreventHiResPrint", "PreventDocOpen", "PreventDocSecure", "PreventFillForms",
        "PreventAccessSupport"},
       nullptr,
       nullptr,
       nullptr,
       [](M& m)
       {
         if (bool* flag = m.r.DenyFlag(m.name, true)) *flag = m.value.GetBool();
       },
       nullptr},
      {{"WM_Content", "WM_Contents"},
       [](M& m) { m.r.m_WatermarkText = m.Wide(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"WM_XPos", "WM_X"},
       [](M& m) { m.r.m_WatermarkX = m.Text(); },
       [](M& m) { m.r.m_WatermarkX = std::to_string(m.value.GetInt()); },
       [](M& m) { m.r.m_WatermarkX = Fixed(m.value.GetDouble()); },
       nullptr,
       nullptr},
      {{"WM_YPos", "WM_Y"},
       [](M& m) { m.r.m_WatermarkY = m.Text(); },
       [](M& m) { m.r.m_WatermarkY = std::to_string(m.value.GetInt()); },
       [](M& m) { m.r.m_WatermarkY = Fixed(m.value.GetDouble()); },
       nullptr,
       nullptr},
      {{"WM_Angle"},
       [](M& m)
       {
         double angle = 0.0;
         if (!RealOfText(m, angle)) return;
         // A lower-case "d" anywhere marks degrees ("90d").
         if (m.Text().find('d') != std::string::npos) angle *= 0.017453;
         m.r.m_WatermarkAngle = angle;
       },
       [](M& m) { m.r.m_WatermarkAngle = m.value.GetInt(); },
       [](M& m) { m.r.m_WatermarkAngle = m.value.GetDouble(); },
       nullptr,
       nullptr},
      {{"WM_Anchor"},
       [](M& m) { m.r.m_WatermarkAnchor = m.Text(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"WM_Layout"},
       [](M& m) { m.r.m_WatermarkLayout = m.Text(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"WM _Font", "WM_TextStyle"},
       [](M& m) { m.r.m_WatermarkTextStyle = m.Text(); },
       nullptr,
       nullptr,
       nullptr,
       nullptr},
      {{"WM_RGB"}, [](M& m) { m.r.m_WatermarkRGB = m.Text(); }, nullptr, nullptr, nullptr, nullptr},
      {{"WM_Color"},
       [](M& m) { IntOfText(m, m.r.m_WatermarkColor); },
       [](M& m) { m.r.m_WatermarkColor = m.value.GetInt(); },
       nullptr,
       nullptr,
       nullptr},
      {{"WM_Height"},
       [](M& m) { RealOfText(m, m.r.m_WatermarkHeight); },
       [](M& m) { m.r.m_WatermarkHeight = m.value.GetInt(); },
       [](M& m) { m.r.m_WatermarkHeight = m.value.GetDouble(); },
       nullptr,
       nullptr},
  };
  return keys;
}

void CParseCommandLine::ReadGeneral(const JsonMemberIterator& member)
{
  const rapidjson::Value& section = member->value;
  if (!section.IsObject())
  {
    WorkspaceError(member->name.GetString(),
                   "expected an object of settings, found " + JsonTypeName(section));
    return;
  }
  for (auto item = section.MemberBegin(); item != section.MemberEnd(); ++item)
  {
    const std::string name = item->name.GetString();
    const GeneralReader::Kind kind = GeneralReader::Classify(item->value);
    if (kind == GeneralReader::kUnexpected)
    {
      PrintLine("** Unexpected data type ** " + name);
      WorkspaceError(name, "the value is " + JsonTypeName(item->value) +
                               (item->value.IsNumber() ? " beyond 32 bits" : ""));
      continue;
    }
    for (const GeneralReader::Key& key : GeneralReader::Keys())
    {
      const GeneralReader::Handler handler = GeneralReader::HandlerFor(key, kind);
      if (!handler) continue;
      bool named = false;
      for (const char* keyName : key.names)
        named = named || equalsIgnoreCase(name, std::string(keyName));
      if (!named) continue;
      GeneralReader::Member applied{*this, name, item->value};
      handler(applied);
      break;
    }
  }
}
