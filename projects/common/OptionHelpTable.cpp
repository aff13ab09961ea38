// OptionHelpTable: the help rows, CParseCommandLine::PrintParameters and the history listing.
#include "OptionHelpTable.h"

#include "CommonRoutines.h"
#include "CommonLog.h"
#include "ParseCommandLine.h"

#include <string>

#define QV_SECTION(title)                                                                          \
  {                                                                                                \
    "", "   ", title                                                                               \
  }
#define QV_OPTION(key, help)                                                                       \
  {                                                                                                \
    key, "   ", help                                                                               \
  }
#define QV_RASTER(key, help)                                                                       \
  {                                                                                                \
    key, "*R ", help                                                                               \
  }

// The texts are the listing's own wording, kept exactly, runs of blanks and all.
const OptionHelpRow OptionHelpTable[] = {
    QV_SECTION("Input/Output Parameters"),
    QV_OPTION("I", "Input File"),
    QV_OPTION("O", "Output File"),
    QV_OPTION("ID", "Input Directory"),
    QV_OPTION("OD", "Output Directory"),
    QV_OPTION("SUB", "Process SubDirectories  (0:No (Default)  1:Yes)"),
    QV_OPTION("XPATH", "XRef Path"),
    QV_OPTION("LOG", "Creates a log file and defines the name"),
    QV_OPTION("FONTPATH", "Path to check for SHX and TTF Font Files"),
    QV_OPTION("XP", "Alias for XPATH"),
    QV_OPTION("LT", "Layer Table File Name"),
    QV_OPTION("LAYERS_OFF", "Turn a given layer(s) off, all others on"),
    QV_OPTION("LAYER_OFF", "Alias for LAYERS_OFF"),
    QV_OPTION("LOFF", "Alias for LAYERS_OFF"),
    QV_OPTION("PARTIAL_OFF", "Turn a given layer off"),
    QV_OPTION("PART_OFF", "Alias for PARTIAL_OFF"),
    QV_OPTION("PARTOFF", "Alias for PARTIAL_OFF"),
    QV_OPTION("LAYERS_ON", "Turn a given layer(s) on, all others off"),
    QV_OPTION("LAYER_ON", "Alias for LAYERS_ON"),
    QV_OPTION("LON", "Alias for LAYERS_ON"),
    QV_OPTION("PARTIAL_ON", "Turn a given layer on"),
    QV_OPTION("PART_ON", "Alias for PARTIAL_ON"),
    QV_OPTION("PARTON", "Alias for PARTIAL_ON"),
    QV_OPTION("CW", "Color to Width Mapping File Name"),
    QV_OPTION("LANG", "Default Language for Unicode Text"),

    QV_SECTION("Color Parameters"),
    QV_OPTION("B", "Background  (0:Black   255:White - Default    254:Grey)"),
    QV_OPTION("BW", "Force to Black & White "),
    QV_OPTION("BAC", "Alias for Background"),
    QV_OPTION("BGD", "Alias for Background"),
    QV_OPTION("BLACK", "Alias for Background  (-B=0)"),
    QV_OPTION("WHITE", "Alias for Background  (-B=255)"),
    QV_OPTION("GREY", "Alias for Background  (-B=254)"),
    QV_OPTION("MONO", "Alias for Force to Black & White"),
    QV_OPTION("GREYSCALE", "Drawing in greyscale (color)"),

    QV_SECTION("Output Encoding Parameters"),
    QV_OPTION("EN", "Encoding (1:Text  2:Binary  3:Compressed)"),
    QV_OPTION("ASC[II]", "Alias for Text Encoding (-EN=1)"),
    QV_OPTION("TEX[T]", "Alias for Text Encoding (-EN=1)"),
    QV_OPTION("BIN[ARY]", "Alias for Binary Encoding (-EN=2)"),
    QV_OPTION("COM[PRESSED]", "Alias for Compressed Binary Encoding (-EN=3)"),
    QV_OPTION("MA", "Include Margin    (0:No   1:Yes - Default)"),
    QV_OPTION(" ", "For raster output, margin value is pixel width"),
    QV_OPTION("PREC", "Number of Decimals of Precision (1:Default)"),
    QV_OPTION("LOW", "Alias for Number of Decimals of Precision (-PP=0)"),
    QV_OPTION("MEDIUM", "Alias for Number of Decimals of Precision (-PP=1)"),
    QV_OPTION("HIGH", "Alias for Number of Decimals of Precision (-PP=2)"),
    QV_OPTION("DRAWSZ", "Drawing Size Mode (0: ANSI   1: DIN  2: PTS)"),
    QV_OPTION("ANSI", "Alias for ANSI Drawing Size Mode (-DRAWSZ=0)"),
    QV_OPTION("DIN", "Alias for DIN Drawing Size Mode (-DRAWSZ=1)"),
    QV_OPTION("PTS", "Alias for Drawing Size Mode in Points (-DRAWSZ=2)"),
    QV_OPTION("LIST", "List View Mode"),
    QV_OPTION("A", "ANSI Drawing Size"),
    QV_OPTION("U[S]", "ANSI Drawing Size"),
    QV_OPTION("U[S]A", "ANSI A Drawing Size"),
    QV_OPTION("U[S]B", "ANSI B Drawing Size"),
    QV_OPTION("U[S]C", "ANSI C Drawing Size"),
    QV_OPTION("U[S]D", "ANSI D Drawing Size"),
    QV_OPTION("U[S]E", "ANSI E Drawing Size"),
    QV_OPTION("A0", "DIN A0 Drawing Size"),
    QV_OPTION("A1", "DIN A1 Drawing Size"),
    QV_OPTION("A2", "DIN A2 Drawing Size"),
    QV_OPTION("A3", "DIN A3 Drawing Size"),
    QV_OPTION("A4", "DIN A4 Drawing Size"),
    QV_OPTION("A5", "DIN A5 Drawing Size"),

    QV_SECTION("Output Format Parameters"),
    QV_OPTION("F", "Output Format"),
    QV_OPTION("F=?", "List Output Formats"),
    QV_OPTION("CADKEY", "Alias for CADKEY Output (-F=CADKEY)"),
    QV_OPTION("CGM", "Alias for CGM Output (-F=CGM)"),
    QV_OPTION("DXF", "Alias for DXF Output (-F=DXF)"),
    QV_OPTION("DXFB", "Alias for Binary DXF Output (-F=DXFB)"),
    QV_OPTION("DWF", "Alias for DWF Output (-F=DWF)"),
    QV_OPTION("DWG", "Alias for DWG Output (-F=DWG)"),
    QV_OPTION("EPS", "Alias for EPS Output (-F=EPS)"),
    QV_OPTION("HPGL", "Alias for HPGL Output (-F=HPGL)"),
    QV_OPTION("PLT", "Alias for HPGL Output (-F=HPGL)"),
    QV_OPTION("PGL", "Alias for HPGL Output (-F=HPGL)"),
    QV_OPTION("HPP", "Alias for HPGL Output (-F=HPGL)"),
    QV_OPTION("HPGL2", "Alias for HPGL/2 Output (-F=HPGL2)"),
    QV_OPTION("HP2", "Alias for HPGL/2 Output (-F=HPGL2)"),
    QV_OPTION("HGL", "Alias for HPGL/2 Output (-F=HPGL2)"),
    QV_OPTION("IGES", "Alias for IGES Output (-F=IGES)"),
    QV_OPTION("IGS", "Alias for IGES Output (-F=IGES)"),
    QV_OPTION("JS", "Alias for JS Output (-F=JS)"),
    QV_OPTION("PDF", "Alias for PDF Output (-F=PDF)"),
    QV_OPTION("PS", "Alias for PS Output (-F=PS)"),
    QV_OPTION("SVF", "Alias for SVF Output (-F=SVF)"),
    QV_OPTION("SVG", "Alias for SVG Output (-F=SVG)"),
    QV_OPTION("TXT", "Alias for TEXT Output (-F=TEXT)"),
    QV_OPTION("TEXT", "Alias for TEXT Output (-F=TEXT)"),
    QV_OPTION("WMF", "Alias for WMF Output (-F=WMF)"),
    QV_RASTER("JPG", "Alias for JPEG Output (-F=JPG)"),
    QV_RASTER("JPEG", "Alias for JPEG Output (-F=JPG)"),
    QV_RASTER("JPG0", "Alias for Low Quality JPEG Output (-F=JPG, -RQL=2)"),
    QV_RASTER("TIF", "Alias for TIFF Output (-F=TIFF)"),
    QV_RASTER("TIFF", "Alias for TIFF Output (-F=TIFF)"),
    QV_RASTER("CCITT", "Alias for CCITT [TIFF Group IV] Output (-F=CCITT)"),
    QV_RASTER("RPDF", "Alias for Raster PDF Output (-F=RPDF)"),
    QV_RASTER("GIF", "Alias for GIF Output (-F=GIF)"),
    QV_RASTER("PNG", "Alias for PNG Output (-F=PNG)"),
    QV_RASTER("JSR", "Alias for Raster-based Javascript Output (-F=JSR)"),

    QV_SECTION("View and Size Processing Parameters"),
    QV_OPTION("SP", "Space Mode (0:Last Saved View  1:ModelSpace (Default))"),
    QV_OPTION("  ", "            2:Paperspace)"),
    QV_OPTION("VN", "Select View Name"),
    QV_OPTION("VIEW", "Select View Name"),
    QV_OPTION("LAY[OUT]", "Layout to convert"),
    QV_OPTION("EXT[ENTS]", "Zoom to Extents"),
    QV_OPTION("NOEXTENTS", "Do not zoom to extents"),
    QV_OPTION("HI[GH]RES", "High Precision Output (PDF or DWF)"),
    QV_OPTION("HP", "Alias for High Precision Output"),
    QV_OPTION("WIDTH", "Sets Drawing Width"),
    QV_OPTION("HEIGHT", "Sets Drawing Height"),
    QV_OPTION("SIZE", "Sets Drawing Height and Width"),
    QV_OPTION("VN=*ALL*", "Convert all views"),
    QV_OPTION("VN=*BASIC*", "Convert Modelspace and all layouts"),
    QV_OPTION("VN=*NOLAST*", "Convert all views except Last Saved View"),
    QV_OPTION("VN=*ALLPAPER*", "Convert paperspace and all layouts"),
    QV_OPTION("VN=*ALLMODEL*", "Convert modelspace and all views"),
    QV_OPTION("VN=*VIEWSONLY*", "Only convert all views (no modelspace view)"),
    QV_OPTION("VN=*LAYOUTSONLY*", "Only convert all layouts (no paperspace view)"),
    QV_OPTION("ALL", "Alias for VN=*ALL*"),
    QV_OPTION("NOLAST", "Alias for VN=*NOLAST*"),
    QV_OPTION("VIEW=?", "List View Names"),
    QV_OPTION("LAST", "Alias for Last Save View (-SP=0)"),
    QV_OPTION("MODEL", "Alias for Space Mode (-SP=1)"),
    QV_OPTION("PAPER", "Alias for Space Mode (-SP=2)"),
    QV_OPTION("BASIC", "Alias for VN=*BASIC*"),
    QV_OPTION("ALLPAPER", "Alias for VN=*ALLPAPER*"),
    QV_OPTION("ALLMODEL", "Alias for VN=*ALLMODEL*"),
    QV_OPTION("VIEWSONLY", "Alias for VN=*VIEWSONLY*"),
    QV_OPTION("LAYOUTSONLY", "Alias for VN=*LAYOUTSONLY*"),
    QV_OPTION("ORNT", "Orientation (-1: Calculate  0: Portrait  1: Landscape)"),
    QV_OPTION("LANDSCAPE", "Alias for Landscape Orientation (-ORNT=1)"),
    QV_OPTION("PORTRAIT", "Alias for Portrait Orientation (-ORNT=0)"),
    QV_OPTION("R", "Alias for Orientation"),
    QV_OPTION("RO[T]", "Rotation (0/90/180/270 - HPGL and PDF only)"),

    QV_SECTION("Raster Output Parameters"),
    QV_RASTER("AU[TOTRIM]", "Trim Whitespace from Raster Image"),
    QV_RASTER("RCC", "CCITT Compression (0:Group III 1D; 2:Group IV"),
    QV_RASTER("RFC", "Fax Compression (0:Group III 1D; 2:Group IV"),
    QV_RASTER("RWD", "Sets Raster Image Width"),
    QV_RASTER("RHT", "Sets Raster Image Height"),
    QV_RASTER("RSZ", "Sets Raster Image Height and Width"),
    QV_RASTER("RQL", "JPEG Quality  0:Coarse  100:Lossless"),
    QV_RASTER("RBP", "Bits Per Pixel (1,2,4,8,16,24,32)"),
    QV_RASTER("RBE", "English Mode Divisor"),
    QV_RASTER("RTE", "English Mode Numerator"),
    QV_RASTER("RDM", "DPI Mode"),
    QV_RASTER("REM", "English Mode"),
    QV_RASTER("RMM", "Metric Mode"),
    QV_RASTER("RMT", "Metric Unit"),
    QV_RASTER("RTF", "TIFF Format"),
    QV_RASTER("RDPI", "Force Dots Per Inch for Output Size"),
    QV_RASTER("DPI", "Force Dots Per Inch for Output Size"),
    QV_RASTER("SH", "Sharpen Raster Output"),

    QV_SECTION("Unit Parameters"),
    QV_OPTION("UN", "Input file units (1:Inch 2:Feet 3:Yards 4:Miles"),
    QV_OPTION("  ", "                  5:MM  6:CM  7:Metres)"),
    QV_OPTION("INCH[ES]", "Alias for input file units in inches (-UN=1)"),
    QV_OPTION("FEET", "Alias for input file units in feet (-UN=2)"),
    QV_OPTION("FOOT", "Alias for input file units in feet (-UN=2)"),
    QV_OPTION("YARD[S]", "Alias for input file units in yards (-UN=3)"),
    QV_OPTION("MILE[S]", "Alias for input file units in miles (-UN=4)"),
    QV_OPTION("MM", "Alias for input file units in millimeters (-UN=5)"),
    QV_OPTION("CM", "Alias for input file units in centimeters (-UN=6)"),
    QV_OPTION("METER[S]", "Alias for input file units in metres (-UN=7)"),
    QV_OPTION("METRE[S]", "Alias for input file units in metres (-UN=7)"),

    QV_SECTION("PDF Output Parameters"),
    QV_OPTION("DENY", "Prevent PDF actions (Can be seperated by commas)"),
    QV_OPTION("DENY=Ed", "Prevent PDF Editing"),
    QV_OPTION("DENY=Co", "Prevent PDF Copying"),
    QV_OPTION("DENY=Pr", "Prevent PDF Printing"),
    QV_OPTION("DENY=An", "Prevent PDF Annotation"),
    QV_OPTION("DENY=As", "Prevent PDF Assembly"),
    QV_OPTION("DENY=Hi", "Prevent PDF HiRes Printing"),
    QV_OPTION("DENY=Op", "Prevent PDF Document Open"),
    QV_OPTION("DENY=Se", "Prevent PDF Document Security"),
    QV_OPTION("DENY=Fi", "Prevent PDF Form Filling"),
    QV_OPTION("DENY=Ac", "Prevent PDF Access Support"),
    QV_OPTION("AUTHOR", "PDF Document Author"),
    QV_OPTION("SUBJECT", "PDF Document Subject"),
    QV_OPTION("KEYWORDS", "PDF Document Keywords"),
    QV_OPTION("TITLE", "PDF Document Title"),
    QV_OPTION("UP", "PDF User Password"),
    QV_OPTION("MP", "PDF Master Password"),

    QV_SECTION("Vistrel JS Parameters"),
    QV_OPTION("BLDG", "Building Name"),
    QV_OPTION("BUILDING", "Building Name"),
    QV_OPTION("FL[OO]R", "Floor Name"),
    QV_OPTION("THUMBSIZE", "Threshold to be included in Thumbnail file"),
    QV_OPTION("LWMIN", "LineWeight Minimum for normal entities"),
    QV_OPTION("LWTMIN", "LineWeight Minimum for Thumbnail file"),

    QV_SECTION("Visual Query Parameters"),
    QV_OPTION("TL", "Text Layers for VQ Evaluation"),
    QV_OPTION("RL", "Room/Area Layers for VQ Evaluation"),
    QV_OPTION("RA", "Room Attribute Layers for VQ Evaluation"),
    QV_OPTION("SHORT", "Perform specialized processing [user specific]"),

    QV_SECTION("Font and Text Processing"),
    QV_OPTION("STROKE", "Stroke out text"),
    QV_OPTION("ST", "Alias for Stroke Text"),
    QV_OPTION("FONT", "Default Font"),
    QV_OPTION("DF", "Alias for Default Font"),
    QV_OPTION("ITALIC", "Default Italic Font"),
    QV_OPTION("DI", "Alias for Default Italic Font"),
    QV_OPTION("LS", "Line Spacing"),

    QV_SECTION("Line Width and Style Processing"),
    QV_OPTION("CTB", "Name for CTB file"),
    QV_OPTION("LTB", "Line Type Divisor"),
    QV_OPTION("MD", "Maximum Dash Size"),
    QV_OPTION("MG", "Maximum Gap Size"),
    QV_OPTION("ML", "Minimum Line Width"),
    QV_OPTION("LW", "Line Width Scale"),
    QV_OPTION("PW", "Pen Width Scale"),
    QV_OPTION("HS", "Hatch Scale"),
    QV_OPTION("HATCHSCALE", "Hatch Scale"),

    QV_SECTION("Stamp Parameters"),
    QV_OPTION("STAMP", "Name for Stamp file"),
    QV_OPTION("STSZ", "Stamp size"),
    QV_OPTION("STX", "Stamp horizontal location"),
    QV_OPTION("STY", "Stamp vertical location"),

    QV_SECTION("Miscellaneous Parameters"),
    QV_OPTION("HATCH", "Default Hatch"),
    QV_OPTION("IP", "Ignore Points"),
    QV_OPTION("DG", "Process Groups"),
    QV_OPTION("BL", "Break By Layer"),
    QV_OPTION("MA[RGIN]", "Margin"),
    QV_OPTION("TS", "Thumb Size"),
    QV_OPTION("OM", "Overwrite Mode"),
    QV_OPTION("Q[UIET]", "Quiet Mode (No Messages)"),
    QV_OPTION("TOL", "Tolerance"),
    QV_OPTION("VER", "Version"),
    QV_OPTION("WM_CON[TENTS]", "Watermark Text"),
    QV_OPTION("WM_SIZE", "Watermark Size"),
    QV_OPTION("WM_HEIGHT", "Watermark Size (Alias of WM_SIZE)"),
    QV_OPTION("WM_COL[OUR]", "Watermark Color Index"),
    QV_OPTION("WM_RGB", "Watermark Color via RGB"),
    QV_OPTION("WM_X", "Watermark X Positiion"),
    QV_OPTION("WM_Y", "Watermark Y Position"),
    QV_OPTION("WM_ANC[HOR]", "Watermark Anchor Handle"),
    QV_OPTION("WM_LAY[OUT]", "Watermark Layout"),
    QV_OPTION("WM_TEXTSTYLE", "Watermark Text Style"),
    QV_OPTION("WM_ANGLE", "Watermark Angle in Radians (Degrees if 'd' at end of string)"),
    QV_OPTION("HIS[TORY]", "Program History"),
    QV_OPTION("Z", "Reset All Parameters"),
};

const int OptionHelpTableSize = sizeof(OptionHelpTable) / sizeof(OptionHelpTable[0]);

namespace
{
const std::string kRule(75, '=');
const std::string kIndent(24, ' ');
const int kKeyWidth = 19;
} // namespace

int CParseCommandLine::PrintParameters()
{
  PrintLine(kIndent + "Parameters");
  PrintLine(kRule);
  for (int i = 0; i < OptionHelpTableSize; ++i)
  {
    const OptionHelpRow& row = OptionHelpTable[i];
    const std::string help = row.help;
    if (row.key[0] == '\0')
    {
      PrintLine("");
      PrintLine(kIndent + help);
      PrintLine(kIndent + std::string(help.size(), '-'));
      continue;
    }
    std::string key = row.key;
    upperCase(key);
    const std::string padded = key.size() < static_cast<size_t>(kKeyWidth)
                                   ? key + std::string(kKeyWidth - key.size(), ' ')
                                   : key + "  ";
    PrintLine(padded + row.mark + "  " + help);
    if (key == "Z")
    {
      PrintLine("");
      PrintLine("");
      break;
    }
  }
  PrintLine("");
  PrintLine(std::string(28, ' ') + "License Notices");
  PrintLine(kRule);
  PrintLine("This program uses the FreeImage open source image library");
  PrintLine("for reading and writing raster images.");
  PrintLine("FreeImage version in use: 3.18.0");
  PrintLine("The FreeImage source code can be downloaded from");
  PrintLine("    https://freeimage.sourceforge.io/download.html");
  PrintLine("FreeImage is distributed under the FreeImage Public License, version 1.0,");
  PrintLine("published at https://freeimage.sourceforge.io/freeimage-license.txt");
  PrintLine("");
  PrintLine("Portions of this software are copyright (c) The FreeType Project");
  PrintLine("(www.freetype.org). All rights reserved.");
  PrintLine(kRule);
  PrintLine("");
  return 0;
}

namespace
{
struct Release
{
  const char* version;
  const char* date;
  std::initializer_list<const char*> notes;
};

// Newest first.
const Release kReleases[] = {
    {"23.4",
     "2023-11-20",
     {"JSON workspace errors name the file and the key and end the run",
      "Passwords are shown as **** in the parameter echo",
      "A bare format word after the output name selects the format"}},
    {"23.3.1",
     "2023-10-09",
     {"Layout names lose a trailing \" (Uninitialized)\"",
      "Workspace member names compare in any case",
      "Folder options keep a quoted trailing separator"}},
    {"23.3",
     "2023-09-04",
     {"Workspace \"Variables\" section with prefixes and numbers",
      "Options -PARTIAL_ON and -PARTIAL_OFF"}},
    {"23.2",
     "2023-06-12",
     {"Reads drawings up to the AC1032 format", "Option -TREATAS to force the input kind"}},
    {"23.1", "2023-03-27", {"Line-oriented workspace file (-WKSP) with reference folders"}},
    {"22.4",
     "2022-12-05",
     {"Workspace \"Blocks\" section fills attribute values",
      "Workspace \"Layers\" section with lists of layers"}},
    {"22.3", "2022-09-19", {"Option -JSON applies a workspace at its place on the line"}},
    {"22.2.1",
     "2022-08-01",
     {"Percent-encoded blanks in options (%20) are decoded",
      "Options written with an en dash work as with \"-\"",
      "The format list of -F=? ends with an empty line"}},
    {"22.2",
     "2022-06-20",
     {"Watermark colour by index or RGB (-WM_COL, -WM_RGB)", "Option -WM_ANGLE accepts degrees"}},
    {"22.1", "2022-03-14", {"Options -COMPARE and -COMPAREATTR for drawing compare"}},
    {"21.4", "2021-11-29", {"Simplified SVG output (-SSVG)", "Compressed SVG output (-SVGZ)"}},
    {"21.3", "2021-08-30", {"Option -SVGTOL sets the SVG coordinate tolerance"}},
    {"21.2.1",
     "2021-07-05",
     {"Brightness option accepts real values", "Tolerance option -TOL",
      "Minimum font size (-fsmin)"}},
    {"21.2", "2021-05-17", {"DGN V8 input", "Option -KEEPDGNTEXT keeps DGN text as text"}},
    {"21.1", "2021-02-22", {"Option -UNIFIED converts model space and all layouts"}},
    {"20.4", "2020-11-09", {"PDF permissions (-DENY)", "PDF user and master passwords"}},
    {"20.3", "2020-08-10", {"PDF document information: author, subject, keywords, title"}},
    {"20.2.1",
     "2020-06-22",
     {"Option -HISTORY lists the releases", "Option -? lists every option", "Quiet mode (-Q)"}},
    {"20.2", "2020-05-04", {"Raster PDF output (-RPDF)", "Option -RASTERFORMAT"}},
    {"20.1", "2020-02-03", {"Raster JavaScript output (-JSR)"}},
    {"19.4", "2019-10-28", {"Options -LOFF, -LON, -PON and -POFF"}},
    {"19.3", "2019-07-22", {"Handle layers (-HL, -HLALL)", "Option -LISTAREA"}},
    {"19.2.1",
     "2019-05-27",
     {"Options -ALLLAYERS and -AUTOTRIM", "Tool tips in SVG output (-TOOLTIPS)",
      "Closed-shape check (-CHECKCLOSED)"}},
    {"19.2", "2019-04-15", {"Option -EFR imports PDF pages into drawings"}},
    {"19.1", "2019-01-14", {"PDF input", "DWFx input"}},
    {"18.4", "2018-10-08", {"Option -DPI forces the raster resolution"}},
    {"18.3", "2018-07-02", {"Sheet profiles (-KELVARIN)", "Stamp placement (-STX, -STY, -STSZ)"}},
    {"18.2.1",
     "2018-05-21",
     {"Blank attributes (-BATTR)", "Invisible attributes (-INVISIBLE_ATTRIBUTES)",
      "Block names and attribute keys (-BLOCKNAME, -ATTRIBUTEKEY)"}},
    {"18.2", "2018-04-09", {"Option -TLPOSTFIX names duplicate layers"}},
    {"18.1", "2018-01-08", {"Drawings saved again as DWG or DXF (-savedwg, -savedxf)"}},
    {"17.4", "2017-10-02", {"Comma-separated listing (-csv)"}},
    {"17.3", "2017-06-26", {"Default fonts (-FONT, -ITALIC, -DEFAULTSHX, -DEFAULTBIG)"}},
    {"17.2.1",
     "2017-05-08",
     {"View names (-VIEW, -VN)", "Zoom to extents (-EXTENTS)", "List of views (-LIST)"}},
    {"17.2", "2017-03-20", {"Languages for Unicode text (-LANGUAGE)"}},
    {"17.1", "2016-12-12", {"Layouts by name (-LAYOUT)", "View sets such as *ALL* and *BASIC*"}},
    {"16.4", "2016-09-05", {"CTB plot-style tables (-CTB, CTBFILE)"}},
    {"16.3", "2016-05-30", {"Hatch scale and default hatch (-HS, -HATCH)"}},
    {"16.2.1",
     "2016-04-11",
     {"Margins (-MARGIN)", "Precision of coordinates (-PREC)",
      "Page number of multi-page input (-PAGENUMBER)"}},
    {"16.2", "2016-02-22", {"Line width, line type and pen width scales"}},
    {"16.1", "2015-11-16", {"Options -MD, -MG and -ML for dashes, gaps and widths"}},
    {"15.4", "2015-08-10", {"CCITT Group IV and CALS raster output"}},
    {"15.3", "2015-05-04", {"TIFF, GIF and PNG raster output"}},
    {"15.2", "2015-01-26", {"JPEG raster output with quality (-RQL)"}},
    {"15.1", "2014-10-20", {"Raster width, height and size options"}},
    {"14.4", "2014-07-14", {"DIN and ANSI sheet sizes", "Architectural sheet sizes"}},
    {"14.3", "2014-04-07", {"Units of the input drawing (-UN, -UNITS)"}},
    {"14.2.1",
     "2014-02-17",
     {"Metric and imperial units for every sheet", "Option -Z resets all parameters",
      "Sub-folder output keeps the folder tree"}},
    {"14.2", "2013-12-30", {"Orientation and rotation options"}},
    {"14.1", "2013-09-23", {"Background colours by name"}},
    {"13.4", "2013-06-17", {"Black and white and greyscale output"}},
    {"13.3", "2013-03-11", {"External references (-XPATH)", "Font folder (-FONTPATH)"}},
    {"13.2", "2012-12-03", {"Log file (-LOG) and verbose output (-VERBOSE)"}},
    {"13.1", "2012-08-27", {"Input and output folders, sub-folders (-SUB)"}},
    {"12.2", "2012-05-21", {"DWF output"}},
    {"12.1", "2012-02-13", {"SVG output of DWG and DXF drawings", "PDF output"}},
    {"11.1", "2011-11-07", {"First release: DWG and DXF input", "Command-line options -I and -O"}},
};
} // namespace

void CParseCommandLine::PrintHistory()
{
  PrintLine("qv2023 Release History");
  for (const Release& release : kReleases)
  {
    PrintLine(std::string("Version ") + release.version);
    for (const char* note : release.notes)
      PrintLine(std::string("    - ") + note);
    PrintLine(std::string("    Released ") + release.date);
  }
}
