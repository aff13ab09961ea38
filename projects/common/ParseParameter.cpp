// CParseCommandLine::ParseParameter: the option entries, in the groups and order they are tried.
#include "ParseCommandLine.h"

#include "CommonRoutines.h"
#include "CommonLog.h"
#include "OptionHelpTable.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <strings.h>
#include <vector>

// A two-character key is tried against the two-letter group only. Any other key runs through
// five groups in turn: within a group the first entry whose key test passes acts, and the next
// group is then tried with the same key, so a key that two groups know gets both effects.
//
// Key literals: a plain literal is a whole-key test ignoring case; "^LIT" is a leading-part test
// (the upper-cased key begins with LIT); "~LIT" tests the key's first three characters.
struct CParseCommandLine::Dispatch
{
  struct Call
  {
    CParseCommandLine& r;
    NyString& key;
    NyString stem;
    short number;
    NyString& value;
    std::string value8; // the value's 8-bit form
    bool stop = false;  // ends the call at once, no later group is tried
  };
  using Action = void (*)(Call&);
  struct Entry
  {
    std::vector<const wchar_t*> keys;
    Action act;
  };
  using Group = std::vector<Entry>;

  static bool Matches(const Entry& entry, const Call& c)
  {
    for (const wchar_t* literal : entry.keys)
    {
      if (literal[0] == L'^')
      {
        if (c.key.find(literal + 1) == 0) return true;
      }
      else if (literal[0] == L'~')
      {
        if (c.stem.iCompare(literal + 1) == 0) return true;
      }
      else if (c.key.iCompare(literal) == 0)
        return true;
    }
    return false;
  }

  static bool Run(const Group& group, Call& c)
  {
    for (const Entry& entry : group)
      if (Matches(entry, c))
      {
        entry.act(c);
        return true;
      }
    return false;
  }

  // Value forms shared by the entries.
  static wchar_t FirstChar(const Call& c) { return c.value.isEmpty() ? 0 : c.value.getAt(0); }
  static double Real(const Call& c) { return c.r.ParseReal(c.value8.c_str()); }
  static double RealElseNumber(const Call& c) { return c.value.isEmpty() ? c.number : Real(c); }
  static void RealOrNumber(const Call& c, double& setting)
  {
    if (!c.value.isEmpty())
      setting = Real(c);
    else if (c.number != 0)
      setting = c.number;
  }
  static bool Is(const Call& c, const wchar_t* word) { return c.value.iCompare(word) == 0; }
  static NyAnsiString Ansi(const Call& c) { return NyAnsiString(c.value8.c_str()); }
  static void Directory(const Call& c, NyString& setting)
  {
    setting = c.value;
    EnsureTrailingSeparator(setting);
  }
  // A value made only of digits (and an optional sign): the number it carries.
  static bool WholeNumber(const Call& c)
  {
    return isNumberText(c.value8) && c.value8.find('.') == std::string::npos;
  }
  static void Unsupported(Call& c)
  {
    const std::string option = "-" + std::string(static_cast<const char*>(c.key));
    commonLogPrint("Option not supported, ignored", option.c_str());
  }

  // The last number of a comma-separated value ("1,2,3.5" gives 3.5).
  static void LastListNumber(const Call& c, double& setting, const char* missing)
  {
    if (c.value.isEmpty())
    {
      PrintLine(missing);
      return;
    }
    const int comma = c.value.reverseFind(L',');
    const std::string text =
        comma > 0 ? std::string(static_cast<const char*>(c.value.mid(comma + 1))) : c.value8;
    setting = c.r.ParseReal(text.c_str());
  }

  static void SetSpace(Call& c, int mode, const wchar_t* viewName)
  {
    c.r.m_SpaceMode = mode;
    if (viewName) c.r.m_ViewName = viewName;
  }

  static void HandleLayers(Call& c)
  {
    if (Is(c, L"*ALL*"))
    {
      c.r.m_HandleAllLayers = true;
      c.r.m_HandleLayers.empty();
    }
    else
    {
      c.r.m_HandleAllLayers = false;
      c.r.m_HandleLayers = c.value;
    }
  }

  static void TreatAs(Call& c)
  {
    int code = 0;
    if (Is(c, L"DGN") || Is(c, L"PCF"))
      code = kFormatDgn;
    else if (Is(c, L"DWF"))
      code = kFormatDwf;
    else if (Is(c, L"DWG"))
      code = kFormatDwg;
    else if (Is(c, L"DXF"))
      code = kFormatDxf;
    c.r.SetTreatInputAs(code);
  }

  static void Units(Call& c) { c.r.m_Units = c.number != 0 ? c.number : UnitsOfWord(c.value); }

  // The ANSI sheet of "US" and "U": a letter A to E, or the sheet's number.
  static void AnsiSheet(Call& c)
  {
    if (c.value.isEmpty())
    {
      c.r.m_DrawingSize = c.number;
      return;
    }
    const wchar_t letter = FirstChar(c);
    if (letter >= L'A' && letter <= L'E')
      c.r.m_DrawingSize = 1 + (letter - L'A');
    else if (WholeNumber(c) && c.number >= 1 && c.number <= 5)
      c.r.m_DrawingSize = c.number;
  }

  static void Language(Call& c)
  {
    if (c.value.isEmpty())
    {
      commonLogPrint("Unrecognized Default Unicode Language");
      return;
    }
    static const struct
    {
      const wchar_t* codes[2];
      int language;
    } kCodes[] = {
        {{L"EN", nullptr}, 1}, {{L"ES", L"SP"}, 8}, {{L"GE", L"DE"}, 6}, {{L"FR", nullptr}, 7},
        {{L"CH", nullptr}, 2}, {{L"JA", L"JP"}, 3}, {{L"KO", L"KR"}, 4}, {{L"HE", L"HB"}, 5},
    };
    const NyString two = c.value.left(2);
    for (const auto& row : kCodes)
      for (const wchar_t* code : row.codes)
        if (code && two.iCompare(code) == 0)
        {
          c.r.SetLanguage(row.language);
          return;
        }
  }

  static void Background(Call& c)
  {
    if (c.value.getLength() <= 1)
    {
      c.r.m_Background = c.number;
      return;
    }
    static const struct
    {
      const wchar_t* name;
      int index;
    } kColours[] = {
        {L"BLACK", 0}, {L"RED", 1},     {L"YELLOW", 2}, {L"GREEN", 3},  {L"CYAN", 4},
        {L"BLUE", 5},  {L"MAGENTA", 6}, {L"GRAY", 254}, {L"GREY", 254}, {L"WHITE", 255},
    };
    for (const auto& colour : kColours)
      if (Is(c, colour.name))
      {
        c.r.m_Background = colour.index;
        return;
      }
    // The help listing documents the indexes themselves ("-B=254").
    if (WholeNumber(c) && c.number >= 0 && c.number <= 255) c.r.m_Background = c.number;
  }

  static void SheetProfile(Call& c)
  {
    static const char* const kMessage = "Unrecognized Kelvarin Parameter, using \"None\"";
    if (c.value.isEmpty())
      c.r.m_SheetProfile = c.number;
    else
    {
      static const wchar_t* const kProfiles[] = {L"24x36BW", L"24x36Color", L"PO_24x36FieldEng",
                                                 L"PO_24x36NoStamp"};
      int profile = -1;
      for (int i = 0; i < 4; ++i)
        if (Is(c, kProfiles[i])) profile = i + 1;
      if (profile < 0 && WholeNumber(c)) profile = c.number;
      if (profile < 0)
      {
        commonLogPrint(kMessage);
        profile = 0;
      }
      c.r.m_SheetProfile = profile;
    }
    if (c.r.m_SheetProfile < 0 || c.r.m_SheetProfile > 4)
    {
      commonLogPrint(kMessage);
      c.r.m_SheetProfile = 0;
    }
  }

  static void Dpi(Call& c)
  {
    if (c.value.isEmpty())
      c.r.m_RasterDpi = c.number;
    else if (FirstChar(c) != L'?')
    {
      // Cut toward zero; a number beyond the int range leaves the resolution as it was.
      const double dpi = Real(c);
      if (dpi > INT_MIN - 1.0 && dpi < INT_MAX + 1.0) c.r.m_RasterDpi = static_cast<int>(dpi);
    }
    c.r.m_RasterDpiGiven = true;
  }

  // Steps of the option "F" once the value names a word: the code and what goes with it.
  static void FormatWord(Call& c, const NyString& word)
  {
    CParseCommandLine& r = c.r;
    r.m_FormatExt = word;
    NyString upper = word;
    upper.makeUpper();
    r.m_OutputFormat = FormatCodeOfWord(upper);
    auto is = [&upper](const wchar_t* w) { return upper.compare(w) == 0; };
    if (is(L"SVG") || is(L"SVGZ") || is(L"SSVG"))
      r.m_MinimumLineWidth = 0.6;
    else if (is(L"DXFB"))
      r.m_FormatExt = L"dxf";
    else if (is(L"JPEG"))
      r.m_FormatExt = L"jpg";
    else if (is(L"JPG0"))
    {
      r.m_FormatExt = L"jpg";
      r.m_RasterQuality = 2;
    }
    else if (is(L"EPSR"))
      r.m_FormatExt = L"eps";
    else if (is(L"CALS") || is(L"G4"))
      r.m_ColorMode = 1;
    else if (is(L"CCITT"))
    {
      r.m_FormatExt = L"tiff";
      r.m_ColorMode = 1;
    }
    else if (is(L"RPDF"))
    {
      r.m_RasterPdf = true;
      r.m_FormatExt = L"pdf";
      if (r.m_RasterFormat == 0) r.m_RasterFormat = kFormatPng;
    }
    else if (is(L"WINFAX"))
      r.m_FormatExt = L"wfx";
  }

  static void Format(Call& c)
  {
    if (c.number != 0)
    {
      c.r.m_OutputFormat = c.number;
      return;
    }
    if (FirstChar(c) == L'?')
    {
      for (const char* line :
           {"", "<<< Output Format List >>>", "pdf - Acrobat PDF",
            "png - Portable Network Graphics", "jpg - Joint Photographers Expert Group",
            "gif - Graphics Interchange Format", "tiff - Tagged Image File Format",
            "ccitt - TIFF Group IV", "cals - CALS Raster Type 1",
            "<<< End of Output Format List >>>", ""})
        PrintLine(line);
      c.r.m_OutputFormat = -1;
      c.stop = true;
      return;
    }
    NyString word = c.value;
    if (FirstChar(c) == L'.') word = word.mid(1);
    if (word.getLength() > 6)
    {
      c.stop = true;
      return;
    }
    FormatWord(c, word);
  }

  // A shortcut key that names an output format directly.
  static void Shortcut(Call& c, int code, const wchar_t* extension)
  {
    c.r.m_OutputFormat = code;
    c.r.m_FormatExt = extension;
  }

  static void Watermark(Call& c)
  {
    CParseCommandLine& r = c.r;
    static const char* const kColourClash =
        "wm_color and wm_rgb are mutually exclusive, wm_color is used";
    auto whole = [&c](const wchar_t* k) { return c.key.iCompare(k) == 0; };
    auto lead = [&c](const wchar_t* k) { return c.key.find(k) == 0; };
    if (whole(L"WM_SIZE") || whole(L"WM_HEIGHT"))
      r.m_WatermarkHeight = RealElseNumber(c);
    else if (whole(L"WM_ANGLE"))
    {
      if (c.value.isEmpty())
      {
        PrintLine("ERROR: No Value given for WM_ANGLE parameter");
        return;
      }
      r.m_WatermarkAngle = Real(c);
      // A "d" after the first character marks degrees ("90d").
      if (c.value8.find_first_of("dD", 1) != std::string::npos) r.m_WatermarkAngle *= 0.017453;
    }
    else if (lead(L"WM_CON"))
      r.m_WatermarkText = c.value;
    else if (lead(L"WM_X"))
      r.m_WatermarkX = c.value8;
    else if (lead(L"WM_Y"))
      r.m_WatermarkY = c.value8;
    else if (whole(L"WM_FONT") || whole(L"WM_TEXTSTYLE") || whole(L"WM_STYLE"))
      r.m_WatermarkTextStyle = c.value8;
    else if (lead(L"WM_ANC"))
      r.m_WatermarkAnchor = c.value8;
    else if (lead(L"WM_LAY"))
      r.m_WatermarkLayout = c.value8;
    else if (lead(L"WM_COL"))
    {
      r.m_WatermarkColor = c.number;
      if (!r.m_WatermarkRGB.empty())
      {
        r.m_WatermarkRGB.clear();
        commonLogPrint(kColourClash);
      }
    }
    else if (lead(L"WM_RGB"))
    {
      if (r.m_WatermarkColor == 7)
        r.m_WatermarkRGB = c.value8;
      else
        commonLogPrint(kColourClash);
    }
  }

  // The layer lists win over the partial lists whatever the order; between "off" and "on" the
  // first one given wins. Name is "Layers Off" or "Layers On".
  static void LayerList(Call& c, NyString CParseCommandLine::*list,
                        NyString CParseCommandLine::*other, const std::string& name)
  {
    CParseCommandLine& r = c.r;
    if (!(r.*other).isEmpty())
      commonLogPrint(
          ("Layers Off and Layers On are mutually exclusive, ignoring second defined: " + name)
              .c_str());
    else
      r.*list = c.value;
    if (!r.m_PartialOn.isEmpty() || !r.m_PartialOff.isEmpty())
    {
      commonLogPrint(
          (name + " and Part On/Off are mutually exclusive, ignoring Part On/Off").c_str());
      r.m_PartialOn.empty();
      r.m_PartialOff.empty();
    }
  }
  // Name is "Part On" or "Part Off".
  static void PartialList(Call& c, NyString CParseCommandLine::*list, const std::string& name)
  {
    if (!c.r.m_LayersOn.isEmpty() || !c.r.m_LayersOff.isEmpty())
      commonLogPrint(
          ("Layers Off/On and " + name + " are mutually exclusive, ignoring " + name).c_str());
    else
      c.r.*list = c.value;
  }

  // "lwmin" and "fsmin": the text after the last comma (when it is not the first character).
  static double WidthText(const Call& c)
  {
    const int comma = c.value.reverseFind(L',');
    if (comma > 0) return c.r.ParseReal(static_cast<const char*>(c.value.mid(comma + 1)));
    return Real(c);
  }

  static const Group& TwoLetter();
  static const Group& Word(int group);
};

int UnitsOfWord(const NyString& word)
{
  static const struct
  {
    const wchar_t* word;
    int units;
  } kWords[] = {
      {L"IN", kUnitsInches},     {L"INCH", kUnitsInches},    {L"INCHES", kUnitsInches},
      {L"FT", kUnitsFeet},       {L"FOOT", kUnitsFeet},      {L"FEET", kUnitsFeet},
      {L"Y", kUnitsYards},       {L"YD", kUnitsYards},       {L"YARD", kUnitsYards},
      {L"YARDS", kUnitsYards},   {L"MI", kUnitsMiles},       {L"MILE", kUnitsMiles},
      {L"MILES", kUnitsMiles},   {L"MM", kUnitsMillimetres}, {L"CM", kUnitsCentimetres},
      {L"DM", kUnitsDecimetres}, {L"M", kUnitsMetres},       {L"MT", kUnitsMetres},
      {L"METER", kUnitsMetres},  {L"METRE", kUnitsMetres},
  };
  for (const auto& row : kWords)
    if (word.iCompare(row.word) == 0) return row.units;
  return kUnitsNone;
}

bool* CParseCommandLine::DenyFlag(const std::string& name, bool byWorkspaceKey)
{
  static const struct
  {
    const char* code;
    const char* key;
    bool CParseCommandLine::*flag;
  } kFlags[] = {
      {"Ed", "PreventEdit", &CParseCommandLine::m_DenyEdit},
      {"Co", "PreventCopy", &CParseCommandLine::m_DenyCopy},
      {"Pr", "PreventPrint", &CParseCommandLine::m_DenyPrint},
      {"An", "PreventAnnotate", &CParseCommandLine::m_DenyAnnotate},
      {"As", "PreventAssembly", &CParseCommandLine::m_DenyAssembly},
      {"Hi", "PreventHiResPrint", &CParseCommandLine::m_DenyHiResPrint},
      {"Op", "PreventDocOpen", &CParseCommandLine::m_DenyDocOpen},
      {"Se", "PreventDocSecure", &CParseCommandLine::m_DenyDocSecure},
      {"Fi", "PreventFillForms", &CParseCommandLine::m_DenyFillForms},
      {"Ac", "PreventAccessSupport", &CParseCommandLine::m_DenyAccessSupport},
  };
  for (const auto& row : kFlags)
    if (strcasecmp(name.c_str(), byWorkspaceKey ? row.key : row.code) == 0)
      return &(this->*row.flag);
  return nullptr;
}

void CParseCommandLine::DenyByCode(const std::string& code)
{
  if (bool* flag = DenyFlag(code, false)) *flag = true;
}

void CParseCommandLine::DenyByText(const std::string& text)
{
  // Pieces between blanks, commas, tabs, line feeds and "("; only their first two letters count.
  size_t pos = 0;
  while ((pos = text.find_first_not_of(" ,\t\n(", pos)) != std::string::npos)
  {
    const size_t end = std::min(text.find_first_of(" ,\t\n(", pos), text.size());
    DenyByCode(text.substr(pos, std::min<size_t>(end - pos, 2)));
    pos = end;
  }
}

const CParseCommandLine::Dispatch::Group& CParseCommandLine::Dispatch::TwoLetter()
{
  static const Group group = {
      {{L"AU"}, [](Call& c) { c.r.m_Autotrim = true; }},
      {{L"AL"}, [](Call& c) { c.r.m_AllLayers = true; }},
      {{L"OL"}, [](Call& c) { c.r.m_OutputList = true; }},
      {{L"TT"}, [](Call& c) { c.r.m_ToolTips = true; }},
      {{L"BR"},
       [](Call& c)
       {
         c.r.m_Brightness = RealElseNumber(c);
         c.r.m_BrightnessGiven = true;
       }},
      {{L"BW"}, [](Call& c) { c.r.m_ColorMode = 1; }},
      {{L"G4"},
       [](Call& c)
       {
         Shortcut(c, kFormatG4, L"g4");
         c.r.m_ColorMode = 1;
       }},
      {{L"IB", L"BO"}, [](Call& c) { c.r.m_IgnoreBlocks = c.value; }},
      {{L"BA"}, [](Call& c) { c.r.m_BlankAttributes = c.value; }},
      {{L"IA", L"AA"}, [](Call& c) { c.r.m_AllAttributes = true; }},
      {{L"GS"}, [](Call& c) { c.r.m_ColorMode = 2; }},
      {{L"BK", L"ON"},
       [](Call& c)
       {
         c.r.m_bList = c.value;
         c.r.m_bListGiven = true;
       }},
      {{L"IP"}, [](Call& c) { c.r.m_IgnorePoints = true; }},
      {{L"RL"}, [](Call& c) { c.r.m_RLayers = c.value; }},
      {{L"SH"}, [](Call& c) { c.r.m_SolidHatch = c.value; }},
      {{L"BN"}, [](Call& c) { c.r.m_BlockName = c.value; }},
      {{L"AK"}, [](Call& c) { c.r.m_AttributeKey = c.value; }},
      {{L"TG"}, [](Call& c) { c.r.m_AttributeName = c.value; }},
      {{L"SL"}, [](Call& c) { c.r.m_SlFlag = true; }},
      {{L"TL"}, [](Call& c) { c.r.m_TLayers = c.value; }},
      {{L"RA"}, [](Call& c) { c.r.m_roomAtt = c.value; }},
      {{L"RX"}, [](Call& c) { c.r.m_Regex = c.value8; }},
      {{L"CP"}, [](Call& c) { c.r.m_CodePage = Ansi(c); }},
      {{L"WB"}, [](Call&) { g_WatermarkOnTop = false; }},
      {{L"HL"}, HandleLayers},
      {{L"LA"}, [](Call& c) { c.r.m_ListArea = true; }},
      {{L"DE", L"GE"}, [](Call& c) { c.r.SetLanguage(6); }},
      {{L"ES"}, [](Call& c) { c.r.SetLanguage(8); }},
      {{L"HE"}, [](Call& c) { c.r.SetLanguage(5); }},
      {{L"JP", L"JA"}, [](Call& c) { c.r.SetLanguage(3); }},
      {{L"KR", L"KO"}, [](Call& c) { c.r.SetLanguage(4); }},
      {{L"FR"}, [](Call& c) { c.r.SetLanguage(7); }},
      {{L"CH"}, [](Call& c) { c.r.SetLanguage(2); }},
      {{L"EN", L"UK"}, [](Call& c) { c.r.SetLanguage(1); }},
      {{L"HP"},
       [](Call& c)
       {
         c.r.m_HighRes = c.number != 0;
         c.r.m_Precision = c.number;
       }},
      {{L"PG"}, [](Call& c) { c.r.m_PageNumber = c.number; }},
      {{L"ID"}, [](Call& c) { Directory(c, c.r.m_InputDirectory); }},
      {{L"RE"}, [](Call& c) { c.r.m_Repository = true; }},
      {{L"CQ"}, [](Call& c) { c.r.m_ColorQuantization = c.number; }},
      {{L"RP"}, [](Call& c) { Directory(c, c.r.m_RasterPath); }},
      {{L"DF"}, [](Call& c) { c.r.m_DefaultFont = c.value; }},
      {{L"DG"}, [](Call& c) { c.r.m_ProcessGroups = true; }},
      {{L"DI"}, [](Call& c) { c.r.m_DefaultItalicFont = c.value; }},
      {{L"BL"}, [](Call& c) { c.r.m_BreakByLayer = true; }},
      {{L"HB"}, [](Call& c) { c.r.SetHandleBased(true); }},
      {{L"HS"}, [](Call& c) { RealOrNumber(c, c.r.m_HatchScale); }},
      {{L"LS"}, [](Call& c) { RealOrNumber(c, c.r.m_LineSpacing); }},
      {{L"LT"}, [](Call& c) { c.r.m_LayerTable = c.value; }},
      {{L"CW"}, [](Call& c) { c.r.m_ColorWidthTable = c.value; }},
      {{L"FS"}, [](Call& c) { RealOrNumber(c, c.r.m_MinimumFontSize); }},
      {{L"LW"}, [](Call& c) { RealOrNumber(c, c.r.m_LineWidthScale); }},
      {{L"MA"}, [](Call& c) { c.r.m_Margin = c.number; }},
      {{L"JS"},
       [](Call& c)
       {
         Shortcut(c, kFormatJs, L"js");
         c.r.m_Precision = 2;
         c.r.m_DefaultRasterSize = false;
         c.r.m_RasterHeight = 3000;
         c.r.m_RasterWidth = 3000;
         c.r.m_MinimumLineWidth = 0.6;
       }},
      {{L"MD"},
       [](Call& c)
       { LastListNumber(c, c.r.m_MaxDashSize, "ERROR: No Value given for MD parameter"); }},
      {{L"MG"},
       [](Call& c)
       { LastListNumber(c, c.r.m_MaxGapSize, "ERROR: No Value given for MG parameter"); }},
      {{L"ML"},
       [](Call& c)
       { LastListNumber(c, c.r.m_MinimumLineWidth, "ERROR: No Value given for ML parameter"); }},
      {{L"OM"}, [](Call& c) { c.r.m_OverwriteMode = c.number; }},
      {{L"NW"}, [](Call& c) { c.r.m_Network = true; }},
      {{L"OD"}, [](Call& c) { Directory(c, c.r.m_OutputDirectory); }},
      {{L"RO"},
       [](Call& c)
       {
         if (c.number == 0 || c.number == 90 || c.number == 180 || c.number == 270)
           c.r.m_Rotation = c.number;
       }},
      {{L"PW"},
       [](Call& c)
       {
         if (c.number > 0) c.r.m_PenWidthScale = c.number / 100.0;
       }},
      {{L"SU"}, [](Call& c) { c.r.m_RelaxedHyperlinks = false; }},
      {{L"ST"}, [](Call& c) { c.r.m_StrokeText = true; }},
      {{L"SA"},
       [](Call& c)
       {
         c.r.m_StrokeAllShx = true;
         g_SvgTolerance = 0.005;
       }},
      {{L"KD"}, [](Call& c) { c.r.m_KeepDgnText = true; }},
      {{L"A0", L"A1", L"A2", L"A3", L"A4", L"A5"},
       [](Call& c)
       {
         c.r.m_DrawingSize = 6 + (c.key.getAt(1) - L'0');
         c.r.m_DrawingSizeMode = 1;
       }},
      {{L"UA", L"UB", L"UC", L"UD", L"UE"},
       [](Call& c) { c.r.m_DrawingSize = 1 + (c.key.getAt(1) - L'A'); }},
      {{L"US"}, AnsiSheet},
      {{L"UN"}, Units},
      {{L"CM"}, [](Call& c) { c.r.m_Units = kUnitsCentimetres; }},
      {{L"MM"}, [](Call& c) { c.r.m_Units = kUnitsMillimetres; }},
      {{L"UP"}, [](Call& c) { c.r.m_UserPassword = Ansi(c); }},
      {{L"MP"}, [](Call& c) { c.r.m_MasterPassword = Ansi(c); }},
      {{L"XP"},
       [](Call& c)
       {
         // Parse turned every backslash into "/", so "/" is the separator added.
         NyString& path = c.r.m_XrefPath;
         path = c.value;
         const wchar_t last = path.isEmpty() ? 0 : path.getAt(path.getLength() - 1);
         if (last != L'/' && last != L'\\') path += L'/';
       }},
      {{L"TA"}, TreatAs},
      {{L"ND"}, [](Call& c) { c.r.SetNodeMap(c.value); }},
      {{L"VN"}, [](Call& c) { c.r.m_ViewName = c.value; }},
      {{L"WM"}, [](Call& c) { c.r.m_Watermark = c.value; }},
      // Keys the help listing documents: the space mode ("-SP=1" is model space; Spanish is
      // "ES"), the thumbnail threshold, and PostScript output, which this converter lacks.
      {{L"SP"},
       [](Call& c)
       {
         const wchar_t first = FirstChar(c);
         if (c.value.isEmpty() || WholeNumber(c))
           c.r.m_SpaceMode = c.number;
         else
           c.r.m_SpaceMode = first == L'M' ? 1 : first == L'P' ? 2 : 0;
       }},
      {{L"TS"}, [](Call& c) { RealOrNumber(c, c.r.m_ThumbSize); }},
      {{L"PS"}, Unsupported},
  };
  return group;
}

const CParseCommandLine::Dispatch::Group& CParseCommandLine::Dispatch::Word(int index)
{
  static const Group group1 = {
      {{L"B", L"~BAC", L"~BGD"}, Background},
      {{L"DEBUG"}, [](Call&) { g_DebugOutput = true; }},
      {{L"NOBLOCKS"}, [](Call& c) { c.r.m_CreateBlocks = false; }},
      {{L"CLEAN"}, [](Call& c) { g_CleanUnmappedFonts = c.r.IsOnValue(c.value, c.number); }},
      {{L"T2M"}, [](Call&) { g_TextToMText = true; }},
      {{L"LISTAREA"}, [](Call& c) { c.r.m_ListArea = true; }},
      // "LANDSCAPE" begins with "LAN" but is the orientation option of group 2.
      {{L"LANDSCAPE"}, [](Call&) {}},
      {{L"LANGUAGE", L"~LAN"}, Language},
      {{L"ENGLISH", L"ENG"}, [](Call& c) { c.r.SetLanguage(1); }},
      {{L"CHINESE", L"CHIN"}, [](Call& c) { c.r.SetLanguage(2); }},
      {{L"KOREAN", L"KOR"}, [](Call& c) { c.r.SetLanguage(4); }},
      {{L"JAPANESE", L"JAP"}, [](Call& c) { c.r.SetLanguage(3); }},
      {{L"HEBREW", L"HEB"}, [](Call& c) { c.r.SetLanguage(5); }},
      {{L"GERMAN", L"GER", L"DEUTCH"}, [](Call& c) { c.r.SetLanguage(6); }},
      {{L"FRENCH"}, [](Call& c) { c.r.SetLanguage(7); }},
      {{L"SPANISH"}, [](Call& c) { c.r.SetLanguage(8); }},
      {{L"FONT"}, [](Call& c) { c.r.m_DefaultFont = c.value; }},
      {{L"^DEFAULTS"}, [](Call& c) { g_DefaultShxFont = c.value; }},
      {{L"^DEFAULTB"}, [](Call& c) { g_DefaultBigFont = c.value; }},
      {{L"ITALIC"}, [](Call& c) { c.r.m_DefaultItalicFont = c.value; }},
      {{L"POSTFIX"}, [](Call& c) { c.r.m_Postfix = true; }},
      {{L"JSUnicode"}, [](Call& c) { c.r.m_JSUnicode = true; }},
      {{L"SHORT"}, [](Call& c) { c.r.m_Short = true; }},
      {{L"BLACK"}, [](Call& c) { c.r.m_Background = 0; }},
      {{L"^COLORASC"}, [](Call&) { g_SvgColorAsClass = true; }},
      {{L"^COLORASR"}, [](Call&) { g_SvgColorAsClass = false; }},
      {{L"WHITE"}, [](Call& c) { c.r.m_Background = 255; }},
      {{L"CTB"}, [](Call& c) { c.r.m_CTBFileName = c.value; }},
      {{L"KELVARIN", L"KEL"}, SheetProfile},
      {{L"TLTAG", L"BNA"}, [](Call& c) { c.r.m_AttributeName = c.value; }},
      {{L"TLPOSTFIX"},
       [](Call& c) { g_DuplicateNamePattern = escapeText(c.value, L"\\u", L"", false); }},
      {{L"SPLITX"}, [](Call& c) { c.r.m_SplitX = true; }},
      {{L"UNIFIED"},
       [](Call& c)
       {
         c.r.m_Unified = true;
         SetSpace(c, 9, L"*BASIC*");
       }},
      {{L"COMPARE"},
       [](Call& c)
       {
         c.r.m_HandleAllLayers = true;
         c.r.SetCompareFile(c.value);
       }},
      {{L"^COMPAREATTR"}, [](Call&) { g_CompareAttributes = true; }},
      {{L"^SAMESI"}, [](Call&) { g_SameSize = true; }},
      {{L"^WATERMARKONBOTTOM"}, [](Call&) { g_WatermarkOnTop = false; }},
      {{L"MYSQL"}, [](Call& c) { c.r.m_MySql = true; }},
      {{L"DPI"}, Dpi},
      {{L"EFR"}, [](Call&) { g_PdfImportToDwg = true; }},
      {{L"NODEMAP"}, [](Call& c) { c.r.SetNodeMap(c.value); }},
      // "LTB" is how the help listing spells the divisor's key.
      {{L"LTD", L"LTB"}, [](Call& c) { RealOrNumber(c, c.r.m_LineTypeDivisor); }},
      {{L"HIS", L"HISTORY"}, [](Call&) { PrintHistory(); }},
      {{L"F"}, Format},
      {{L"^TOOLT"}, [](Call& c) { c.r.m_ToolTips = true; }},
      {{L"^CHECKC"}, [](Call& c) { c.r.m_CheckClosed = true; }},
      {{L"^TEXTONLY"}, [](Call& c) { c.r.m_TextOnly = true; }},
      {{L"^BRIGHT"},
       [](Call& c)
       {
         c.r.m_Brightness = RealElseNumber(c);
         c.r.m_BrightnessGiven = true;
       }},
      {{L"^PAGENUMBER"}, [](Call& c) { c.r.m_PageNumber = c.number; }},
      {{L"^WM_"}, Watermark},
      {{L"AUTOTRIM"}, [](Call& c) { c.r.m_Autotrim = true; }},
      {{L"ALLLAYERS"}, [](Call& c) { c.r.m_AllLayers = true; }},
      {{L"NOTEXTSCALE", L"NOTS"}, [](Call& c) { c.r.m_NoTextScale = true; }},
      {{L"LOG"},
       [](Call& c)
       {
         c.r.m_LogEnabled = true;
         c.r.m_LogFileName = c.value;
       }},
      {{L"REGEX"}, [](Call& c) { c.r.m_Regex = c.value8; }},
      {{L"MARGIN"}, [](Call& c) { c.r.m_Margin = c.number; }},
      {{L"NETWORK"}, [](Call& c) { c.r.m_Network = true; }},
      {{L"IGNORE_BLOCK", L"IGNORE_BLOCKS"}, [](Call& c) { c.r.m_IgnoreBlocks = c.value; }},
      {{L"LOFF", L"LAYER_OFF", L"LAYERS_OFF"},
       [](Call& c) {
         LayerList(c, &CParseCommandLine::m_LayersOff, &CParseCommandLine::m_LayersOn,
                   "Layers Off");
       }},
      {{L"LON", L"LAYER_ON", L"LAYERS_ON"},
       [](Call& c) {
         LayerList(c, &CParseCommandLine::m_LayersOn, &CParseCommandLine::m_LayersOff, "Layers On");
       }},
      {{L"PON", L"PART_ON", L"PARTON", L"PARTIAL_ON"},
       [](Call& c) { PartialList(c, &CParseCommandLine::m_PartialOn, "Part On"); }},
      {{L"POFF", L"PART_OFF", L"PARTOFF", L"PARTIAL_OFF"},
       [](Call& c) { PartialList(c, &CParseCommandLine::m_PartialOff, "Part Off"); }},
      {{L"ALL"}, [](Call& c) { SetSpace(c, 3, L"*ALL*"); }},
      {{L"NOLAST"}, [](Call& c) { SetSpace(c, 8, L"*NOLAST*"); }},
      {{L"MODELONLY"}, [](Call& c) { SetSpace(c, 11, L"*MODELONLY*"); }},
      {{L"BASIC"}, [](Call& c) { SetSpace(c, 9, L"*BASIC*"); }},
      {{L"ALLPAPER"}, [](Call& c) { SetSpace(c, 4, L"*ALLPAPER*"); }},
      {{L"ALLMODEL"}, [](Call& c) { SetSpace(c, 5, L"*ALLMODEL*"); }},
      {{L"LAYOUTSONLY", L"ONLYLAYOUTS"}, [](Call& c) { SetSpace(c, 6, L"*LAYOUTSONLY*"); }},
      {{L"FIRSTLAYOUT", L"FIRSTSHEET", L"FIRST"},
       [](Call& c) { SetSpace(c, 10, L"*FIRSTLAYOUT*"); }},
      {{L"VIEWSONLY", L"ONLYVIEWS"}, [](Call& c) { SetSpace(c, 7, L"*VIEWSONLY*"); }},
      {{L"CODEPAGE"}, [](Call& c) { c.r.m_CodePage = Ansi(c); }},
      {{L"csv"},
       [](Call& c)
       {
         c.r.m_Csv = true;
         if (!c.value.isEmpty()) c.r.m_CSVFileName = c.value;
       }},
      {{L"savedxf"}, [](Call& c) { c.r.m_SaveDxf = true; }},
      {{L"savedwg"}, [](Call& c) { c.r.m_SaveDwg = true; }},
      {{L"DWF"}, [](Call& c) { Shortcut(c, kFormatDwf, L"dwf"); }},
      {{L"PDF"}, [](Call& c) { Shortcut(c, kFormatPdf, L"pdf"); }},
      {{L"SVG"}, [](Call& c) { Shortcut(c, kFormatSvg, L"svg"); }},
      {{L"SVGZ"}, [](Call& c) { Shortcut(c, kFormatSvgz, L"svg"); }},
      {{L"SSVG", L"SIMPLESVG"}, [](Call& c) { Shortcut(c, kFormatSimpleSvg, L"svg"); }},
      // Format aliases of the help listing: "-DXF" does what "-F=DXF" does.
      {{L"DXF"}, [](Call& c) { FormatWord(c, L"dxf"); }},
      {{L"DXFB"}, [](Call& c) { FormatWord(c, L"dxfb"); }},
      {{L"DWG"}, [](Call& c) { FormatWord(c, L"dwg"); }},
      {{L"TXT"}, [](Call& c) { FormatWord(c, L"txt"); }},
      {{L"TEXT"}, [](Call& c) { FormatWord(c, L"text"); }},
      {{L"WMF"}, [](Call& c) { FormatWord(c, L"wmf"); }},
      // Formats the help listing names that this converter does not write.
      {{L"CADKEY", L"CGM", L"EPS", L"HPGL", L"PLT", L"PGL", L"HPP", L"HPGL2", L"HP2", L"HGL",
        L"IGES", L"IGS", L"SVF"},
       Unsupported},
      {{L"VERBOSE", L"TRACE"},
       [](Call&)
       {
         if (g_SetVerboseModeHook) g_SetVerboseModeHook();
       }},
      {{L"REPO", L"REPOSITORY"}, [](Call& c) { c.r.m_Repository = true; }},
      {{L"^QUANT"}, [](Call& c) { c.r.m_ColorQuantization = c.number; }},
      {{L"HLALL"},
       [](Call& c)
       {
         c.r.m_HandleAllLayers = true;
         c.r.m_HandleLayers.empty();
       }},
      {{L"handlelayer", L"handlelayers", L"hlayers"}, HandleLayers},
      {{L"red", L"redline"},
       [](Call& c)
       {
         c.r.m_Redline = true;
         c.r.m_RedlineFile = c.value;
       }},
      {{L"THUMBSIZE"}, [](Call& c) { RealOrNumber(c, c.r.m_ThumbSize); }},
  };

  static const Group group2 = {
      {{L"UnicodeFileName", L"ufn"}, [](Call&) { g_UnicodeFileName = true; }},
      {{L"nohatch"}, [](Call& c) { c.r.m_NoHatch = true; }},
      {{L"handlebased"}, [](Call& c) { c.r.SetHandleBased(true); }},
      {{L"LWS"}, [](Call& c) { RealOrNumber(c, c.r.m_LineWidthScale); }},
      {{L"lwmin"},
       [](Call& c)
       {
         if (!c.value.isEmpty())
           c.r.m_MinimumLineWidth = WidthText(c);
         else if (c.number != 0)
           c.r.m_MinimumLineWidth = c.number;
         else
           PrintLine("ERROR: No Value given for LWMIN parameter");
       }},
      {{L"fsmin"},
       [](Call& c)
       {
         if (!c.value.isEmpty())
           c.r.m_MinimumFontSize = WidthText(c);
         else
           PrintLine("ERROR: No Value given for FS parameter");
       }},
      {{L"JPG", L"JPEG"}, [](Call& c) { Shortcut(c, kFormatJpeg, L"jpg"); }},
      {{L"JPG0"},
       [](Call& c)
       {
         Shortcut(c, kFormatJpeg, L"jpg");
         c.r.m_RasterQuality = 2;
       }},
      {{L"TIFF", L"TIF"}, [](Call& c) { Shortcut(c, kFormatTiff, L"tif"); }},
      {{L"CCITT"},
       [](Call& c)
       {
         Shortcut(c, kFormatCcitt, L"tiff");
         c.r.m_ColorMode = 1;
       }},
      {{L"RPDF"},
       [](Call& c)
       {
         Shortcut(c, kFormatRasterPdf, L"pdf");
         c.r.m_ColorMode = 1;
       }},
      {{L"GIF"}, [](Call& c) { Shortcut(c, kFormatGif, L"gif"); }},
      {{L"PNG"}, [](Call& c) { Shortcut(c, kFormatPng, L"png"); }},
      {{L"CAL", L"CALS"},
       [](Call& c)
       {
         Shortcut(c, kFormatCals, L"cal");
         c.r.m_ColorMode = 1;
       }},
      {{L"JSR"},
       [](Call& c)
       {
         Shortcut(c, kFormatRasterJs, L"png");
         c.r.m_RasterFormat = kFormatPng;
       }},
      {{L"HATCH"}, [](Call& c) { c.r.m_DefaultHatch = Ansi(c); }},
      {{L"HATCHSCALE"}, [](Call& c) { RealOrNumber(c, c.r.m_HatchScale); }},
      {{L"LAY", L"LAYOUT"},
       [](Call& c)
       {
         // The layout name as typed: quotes and words such as "ON" stay.
         NyString key, name;
         SplitKeyValueText(g_CurrentArgument, key, name);
         name.replace(L" (Uninitialized)", L"");
         c.r.m_LayoutName = name;
         c.r.m_SpaceMode = 12;
       }},
      {{L"EXT", L"EXTENTS"}, [](Call& c) { c.r.m_ZoomExtents = true; }},
      {{L"NOEXTENTS"}, [](Call& c) { c.r.m_ZoomExtents = false; }},
      {{L"PREC"},
       [](Call& c)
       {
         if (c.value.isEmpty())
         {
           if (c.number >= 0 && c.number <= 8) c.r.m_Precision = c.number;
         }
         else if (Is(c, L"HIGH") || Is(c, L"HI") || Is(c, L"2"))
           c.r.m_Precision = 2;
         else if (Is(c, L"MEDIUM") || Is(c, L"MED") || Is(c, L"1"))
           c.r.m_Precision = 1;
         else if (Is(c, L"LOW") || Is(c, L"0"))
           c.r.m_Precision = 0;
       }},
      {{L"HIGH"}, [](Call& c) { c.r.m_Precision = 2; }},
      {{L"MEDIUM"}, [](Call& c) { c.r.m_Precision = 1; }},
      {{L"LOW"}, [](Call& c) { c.r.m_Precision = 0; }},
      {{L"Q", L"QUIET"}, [](Call& c) { c.r.m_Quiet = 1; }},
      {{L"ORNT", L"R"},
       [](Call& c)
       {
         if (c.number >= -1 && c.number <= 1)
           c.r.m_Orientation = c.number;
         else
           commonLogPrint("Invalid parameter for Originatation", c.number);
       }},
      {{L"LANDSCAPE"}, [](Call& c) { c.r.m_Orientation = 1; }},
      {{L"PORTRAIT"}, [](Call& c) { c.r.m_Orientation = 0; }},
      {{L"ROT"},
       [](Call& c)
       {
         if (c.number == 0 || c.number == 90 || c.number == 180 || c.number == 270)
           c.r.m_Rotation = c.number;
       }},
      {{L"LAST"}, [](Call& c) { SetSpace(c, 0, nullptr); }},
      {{L"MONO"}, [](Call& c) { c.r.m_ColorMode = 1; }},
      {{L"GRAY", L"GREY", L"GRAYSCALE", L"GREYSCALE"}, [](Call& c) { c.r.m_ColorMode = 2; }},
      {{L"MODEL"}, [](Call& c) { SetSpace(c, 1, nullptr); }},
      {{L"PAPER"}, [](Call& c) { SetSpace(c, 2, nullptr); }},
      {{L"SUB"}, [](Call& c) { c.r.m_SubDirectories = true; }},
      {{L"STROKE"}, [](Call& c) { c.r.m_StrokeText = true; }},
      {{L"^STROKEA"},
       [](Call& c)
       {
         c.r.m_StrokeAllShx = true;
         g_SvgTolerance = 0.005;
       }},
      {{L"^KEEPD"}, [](Call& c) { c.r.m_KeepDgnText = true; }},
      {{L"LIST"}, [](Call& c) { c.r.m_ListViews = true; }},
      {{L"STSZ"}, [](Call& c) { c.r.m_StampSize = RealElseNumber(c); }},
      {{L"STX"}, [](Call& c) { c.r.m_StampX = c.number; }},
      {{L"STY"}, [](Call& c) { c.r.m_StampY = c.number; }},
      {{L"TOL"},
       [](Call& c)
       {
         c.r.m_Tolerance = RealElseNumber(c);
         c.r.m_ToleranceGiven = true;
       }},
      {{L"SVGTOL"}, [](Call& c) { g_SvgTolerance = RealElseNumber(c); }},
      {{L"A"}, [](Call& c) { c.r.m_DrawingSize = c.number + 6; }},
  };

  // The paper-size entries take every key that begins with their literal, so such a key never
  // reaches the unit keys of this group.
  static const Group group3 = {
      {{L"LWTEXT"}, [](Call& c) { g_LineWeightText = c.r.IsOnValue(c.value, c.number); }},
      {{L"^DIN"},
       [](Call& c)
       {
         if (c.key.getLength() == 4 && c.key.getAt(3) >= L'0' && c.key.getAt(3) <= L'5')
           c.r.m_DrawingSize = 6 + (c.key.getAt(3) - L'0');
       }},
      {{L"^LETTER"}, [](Call& c) { c.r.m_DrawingSize = 1; }},
      {{L"^LEGAL"}, [](Call& c) { c.r.m_DrawingSize = 18; }},
      {{L"^TABLOID", L"^LEDGER"}, [](Call& c) { c.r.m_DrawingSize = 2; }},
      {{L"^US"},
       [](Call& c)
       {
         if (c.key.getLength() == 3 && c.key.getAt(2) >= L'A' && c.key.getAt(2) <= L'E')
           c.r.m_DrawingSize = 1 + (c.key.getAt(2) - L'A');
       }},
      {{L"U"}, AnsiSheet},
      {{L"^ARCH"},
       [](Call& c)
       {
         NyString sheet = c.key.mid(4);
         if (sheet.getLength() == 2 && sheet.getAt(0) == L'_') sheet = sheet.mid(1);
         if (sheet.getLength() == 1 && sheet.getAt(0) >= L'A' && sheet.getAt(0) <= L'E')
           c.r.m_DrawingSize = 12 + (sheet.getAt(0) - L'A');
       }},
      {{L"^ORVIK"}, [](Call& c) { c.r.m_DrawingSize = 17; }},
      {{L"UNIT", L"UNITS"}, Units},
      {{L"INCH", L"INCHES"}, [](Call& c) { c.r.m_Units = kUnitsInches; }},
      {{L"FOOT", L"FEET"}, [](Call& c) { c.r.m_Units = kUnitsFeet; }},
      {{L"YARD", L"YARDS"}, [](Call& c) { c.r.m_Units = kUnitsYards; }},
      {{L"MILE", L"MILES"}, [](Call& c) { c.r.m_Units = kUnitsMiles; }},
      {{L"METER", L"METRE", L"M"}, [](Call& c) { c.r.m_Units = kUnitsMetres; }},
      {{L"METERS", L"METRES"}, [](Call& c) { c.r.m_Units = kUnitsMetres; }},
      {{L"NOUNINIT", L"NUI"}, [](Call& c) { c.r.m_UninitializeAtEnd = false; }},
      {{L"DENY"}, [](Call& c) { c.r.DenyByText(c.value8); }},
      {{L"AUTHOR"}, [](Call& c) { c.r.m_Author = Ansi(c); }},
      {{L"SUBJECT"}, [](Call& c) { c.r.m_Subject = Ansi(c); }},
      {{L"KEYWORDS"}, [](Call& c) { c.r.m_Keywords = Ansi(c); }},
      {{L"TITLE"}, [](Call& c) { c.r.m_Title = Ansi(c); }},
      {{L"VER"}, [](Call& c) { c.r.m_Version = c.number; }},
      {{L"BATTR", L"BLANKATTRIBUTES"},
       [](Call& c)
       { c.r.m_BlankAttributes = c.value.isEmpty() ? NyString(L"**EMPTY**") : c.value; }},
      {{L"INVISIBLE_ATTRIBUTES", L"ALL_ATTRIBUTES"}, [](Call& c) { c.r.m_AllAttributes = true; }},
      {{L"SPATH", L"SERVERPATH"}, [](Call& c) { Directory(c, c.r.m_ServerPath); }},
      {{L"WKSP", L"WORKSPACE"}, [](Call& c) { c.r.m_WorkspaceFile = c.value; }},
      {{L"XPATH", L"XREFPATH"}, [](Call& c) { Directory(c, c.r.m_XrefPath); }},
  };

  static const Group group4 = {
      {{L"FPATH", L"FONTPATH"}, [](Call& c) { Directory(c, c.r.m_FontPath); }},
      {{L"RASTERPATH", L"RPATH"}, [](Call& c) { Directory(c, c.r.m_RasterPath); }},
      {{L"RASTERFORMAT", L"RFORMAT", L"RFMT"},
       [](Call& c)
       {
         std::string type = c.value8;
         lowerCase(type);
         if (type.find("jpg") != std::string::npos || type.find("jpeg") != std::string::npos)
           c.r.m_RasterFormat = kFormatJpeg;
         else if (type.find("png") != std::string::npos)
           c.r.m_RasterFormat = kFormatPng;
         else if (type.find("gif") != std::string::npos)
           c.r.m_RasterFormat = kFormatGif;
       }},
      {{L"VIEW"},
       [](Call& c)
       {
         if (!c.value8.empty())
           c.r.m_ViewName = c.value;
         else
           c.r.m_ViewName = NyString(std::to_string(c.number).c_str(), CP_CURRENT);
         c.r.m_SpaceMode = 13;
       }},
      {{L"BLOCKS"},
       [](Call& c)
       {
         if (c.value.isEmpty())
           c.r.m_CreateBlocks = c.number != 0;
         else if (Is(c, L"IGNORE") || Is(c, L"NO"))
           c.r.m_CreateBlocks = false;
         else if (Is(c, L"YES"))
           c.r.m_CreateBlocks = true;
       }},
      {{L"BLOCKNAME"},
       [](Call& c)
       {
         if (!c.value.isEmpty()) c.r.m_BlockName = c.value;
       }},
      {{L"ATTRIBUTEKEY"},
       [](Call& c)
       {
         if (!c.value.isEmpty()) c.r.m_AttributeKey = c.value;
       }},
      {{L"BLOCKNAMELAYER", L"BNL"},
       [](Call& c)
       {
         if (!c.value.isEmpty()) c.r.m_BlockNameLayer = c.value;
       }},
      {{L"SOLIDHATCH"},
       [](Call& c)
       {
         if (!c.value.isEmpty()) c.r.m_SolidHatch = c.value;
       }},
      {{L"TAG"},
       [](Call& c)
       {
         if (!c.value.isEmpty()) c.r.m_AttributeName = c.value;
       }},
  };

  static const Group group5 = {
      {{L"HIRES", L"HIGHRES"}, [](Call& c) { c.r.m_HighRes = true; }},
      {{L"DRAWSZ"},
       [](Call& c) { c.r.m_DrawingSizeMode = c.number >= 0 && c.number <= 2 ? c.number : 0; }},
      {{L"JSON"},
       [](Call& c)
       {
         c.r.m_WorkspaceText = escapeText(c.value, L"\\u", L"", false);
         c.r.ReadWorkspaceSections();
       }},
      {{L"POINTCIRCLE", L"PTC"}, [](Call& c) { c.r.m_PointCircle = 1; }},
      {{L"TREATAS"}, TreatAs},
      {{L"STRICTURL", L"STRICTHYPERLINK", L"STRICT"},
       [](Call& c) { c.r.m_RelaxedHyperlinks = false; }},
      {{L"ANSI"}, [](Call& c) { c.r.m_DrawingSizeMode = 0; }},
      {{L"DIN"}, [](Call& c) { c.r.m_DrawingSizeMode = 1; }},
      {{L"PTS"}, [](Call& c) { c.r.m_DrawingSizeMode = 2; }},
      {{L"RWD", L"WIDTH"},
       [](Call& c)
       {
         c.r.m_DefaultRasterSize = false;
         c.r.m_RasterWidth = c.number;
       }},
      {{L"RHT", L"HEIGHT"},
       [](Call& c)
       {
         c.r.m_DefaultRasterSize = false;
         c.r.m_RasterHeight = c.number;
       }},
      {{L"RSZ", L"SIZE"},
       [](Call& c)
       {
         c.r.m_DefaultRasterSize = false;
         c.r.m_RasterWidth = c.number;
         c.r.m_RasterHeight = c.number;
       }},
      {{L"LTS"}, [](Call& c) { c.r.m_LineTypeScale = RealElseNumber(c); }},
      // Output encodings, Vistrel building and floor names and the thumbnail line weight are
      // documented by the help listing but have no setting in this converter.
      {{L"ASC", L"ASCII", L"TEX", L"BIN", L"BINARY", L"COM", L"COMPRESSED", L"BLDG", L"BUILDING",
        L"FLR", L"FLOOR", L"LWTMIN"},
       Unsupported},
      // The raster keys; only keys that begin with "*" or "R" can reach them.
      {{L"*RCC", L"RCC"}, [](Call& c) { c.r.m_CcittCompression = c.number; }},
      {{L"*RFC", L"RFC"}, [](Call& c) { c.r.m_FaxCompression = c.number; }},
      {{L"*RWD"}, [](Call& c) { c.r.m_RasterWidth = c.number; }},
      {{L"*RHT"}, [](Call& c) { c.r.m_RasterHeight = c.number; }},
      {{L"*RDPI", L"RDPI"}, Dpi},
      {{L"ROR"}, [](Call& c) { c.r.m_RasterResolution = c.number; }},
      {{L"RQL"}, [](Call& c) { c.r.m_RasterQuality = c.number; }},
      {{L"RBP", L"RBE", L"RTE", L"RDM", L"REM", L"RMM", L"RMT", L"RTF"}, Unsupported},
  };

  static const Group* const groups[] = {&group1, &group2, &group3, &group4, &group5};
  return *groups[index - 1];
}

bool CParseCommandLine::ParseParameter(NyString& key, short number, NyString& value)
{
  Dispatch::Call c{*this, key, NyString(), number, value, static_cast<const char*>(value)};
  key.makeUpper();
  c.stem = key.getLength() > 3 ? key.left(3) : key;

  if (key.getLength() == 2) return Dispatch::Run(Dispatch::TwoLetter(), c);

  for (int group = 1; group <= 4; ++group)
  {
    Dispatch::Run(Dispatch::Word(group), c);
    if (c.stop) return false;
  }
  if (Dispatch::Run(Dispatch::Word(5), c)) return true;
  const wchar_t first = key.isEmpty() ? 0 : key.getAt(0);
  return first == L'*' || first == L'R';
}
