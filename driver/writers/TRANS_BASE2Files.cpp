// TRANS_BASE2: input and output names, the page list, paper sizes, line-style scales, gzip
// compression of a written page, and the font map and unmapped-font files.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "SFILE.h"
#include "SMEMORYFILE.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <unistd.h>

void TRANS_BASE2::SetInputFileName(const NyString& path)
{
  try
  {
    inputFileName = path;
  }
  catch (...)
  {
    LogPrint("Error setting Input File Name");
  }
}

void TRANS_BASE2::SetOutputFileName(const NyString& path)
{
  try
  {
    outputFileName = path;
    if (baseFileName.isEmpty())
    {
      const int dot = path.reverseFind(L'.');
      baseFileName = dot >= 0 ? path.left(dot) : path;
    }
  }
  catch (...)
  {
    LogPrint("Error setting Output File Name");
  }
}

void TRANS_BASE2::SetPageWidth(int64_t width)
{
  pageWidth = width;
  pageSizeSet = true;
}

void TRANS_BASE2::SetPageHeight(int64_t height)
{
  pageHeight = height;
  pageSizeSet = true;
}

bool TRANS_BASE2::GetPaperSize(int code, int formatCode, int orientation, double& width,
                               double& height)
{
  static const double sizes[19][2] = {{0, 0},     {8.5, 11},   {11, 17},   {17, 22},   {22, 34},
                                      {34, 44},   {841, 1189}, {594, 841}, {420, 594}, {297, 420},
                                      {210, 297}, {148, 210},  {9, 12},    {12, 18},   {18, 24},
                                      {24, 36},   {36, 48},    {30, 36},   {8.5, 14}};
  if (code <= 0 || code > 18) return false;
  double w = sizes[code][0], h = sizes[code][1];
  if (formatCode == 1007)
  {
    const bool millimetres = code >= 6 && code <= 11;
    const double factor = millimetres ? 72.0 / 25.4 : 72.0;
    w *= factor;
    h *= factor;
  }
  if (orientation == 1) std::swap(w, h);
  width = w;
  height = h;
  return true;
}

bool TRANS_BASE2::GetWriterPaperSize(double& width, double& height)
{
  int orientation = paperOrientation;
  if (orientation == -1) orientation = drawingExtents.Height() > drawingExtents.Width() ? 0 : 1;
  return GetPaperSize(paperSizeCode, GetFormatCode(), orientation, width, height);
}

void TRANS_BASE2::WritePageSize(double, double, double, double x0, double y0, double, double)
{
  LogVerbose("Write Page Size");
  globalOriginSet = true;
  globalOrigin[0] = x0;
  globalOrigin[1] = y0;
}

int TRANS_BASE2::AddPage(const NyString& name, const NyString& path)
{
  NyString file = path;
  const int separator = std::max(path.reverseFind(L'/'), path.reverseFind(L'\\'));
  if (separator >= 0 && path.getLength() > 2) file = path.mid(separator + 1);
  pageFiles.emplace_back(name, file);
  return static_cast<int>(pageFiles.size());
}

NyString TRANS_BASE2::GetPageName(int i) const
{
  if (i < 0 || i >= GetPageCount()) return NyString();
  return pageFiles[static_cast<size_t>(i)].first;
}

NyString TRANS_BASE2::GetPageFile(int i) const
{
  if (i < 0 || i >= GetPageCount()) return NyString();
  return pageFiles[static_cast<size_t>(i)].second;
}

int TRANS_BASE2::FindPageIndex(const NyString& name) const
{
  try
  {
    const std::string wanted = toEscapedText(name);
    for (size_t i = 0; i < pageFiles.size(); ++i)
      if (toEscapedText(pageFiles[i].first) == wanted) return static_cast<int>(i);
  }
  catch (...)
  {
  }
  return -1;
}

int TRANS_BASE2::FindPageByFile(NyString& file) const
{
  const int separator = LastSeparatorIndex(file);
  if (separator >= 0) file = file.mid(separator + 1);
  for (size_t i = 0; i < pageFiles.size(); ++i)
    if (pageFiles[i].second.iCompare(file) == 0) return static_cast<int>(i);
  return -1;
}

void TRANS_BASE2::SetLineWidthScale(double scale)
{
  if (scale < 0.01)
  {
    lineWidthScale = 0.01;
    LogPrint("LineWidthScale out of bounds. Limitted to 0.01. Was", scale);
    return;
  }
  lineWidthScale = scale;
}

void TRANS_BASE2::CompressFile(const NyString& source, const NyString& target)
{
  const std::string from = toEscapedText(source);
  const std::string to = toEscapedText(target);
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return;
  std::string bytes;
  char block[128];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0)
    bytes.append(block, n);
  std::fclose(in);
  // The compressed page appears complete or not at all.
  if (!WriteFileAtomically(to, bytes, true)) return;
  const long read = static_cast<long>(bytes.size());
  const long written = static_cast<long>(GetFileSize(to));
  // An empty source has no compression factor; 0 is printed for it.
  const double factor =
      read > 0 ? (1.0 - static_cast<double>(written) / static_cast<double>(read)) * 100.0 : 0.0;
  std::printf("Read %ld bytes, Wrote %ld bytes, Compression factor %4.2f%%\n", read, written,
              factor);
  std::fflush(stdout);
}

int64_t TRANS_BASE2::GetFileSize(const std::string& path)
{
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  return size < 0 ? 0 : size;
}

// ---------------------------------------------------------------------------------------
// Font map, unmapped fonts and the system font look-up.

std::vector<NyString>& UnmappedFonts()
{
  static std::vector<NyString> fonts;
  return fonts;
}

namespace
{
std::map<std::string, std::string>& fontFileCache()
{
  static std::map<std::string, std::string> cache;
  return cache;
}

std::vector<std::string>& missingFonts()
{
  static std::vector<std::string> names;
  return names;
}

int g_fontconfigState = -1;

std::string stripBlanks(const std::string& text)
{
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

NyString wideTrimmed(const std::string& text)
{
  NyString wide(text.c_str(), CP_CURRENT);
  trimNyString(wide);
  return wide;
}

// Files of the program folder; without a known folder nothing is read or written.
std::string programFile(const char* name)
{
  const std::string& folder = Shared().programFolder;
  if (folder.empty()) return std::string();
  return folder + name;
}
} // namespace

void TRANS_BASE2::LoadFontMap()
{
  const std::string path = programFile("qv_font_map.txt");
  if (path.empty() || !fileExists(path)) return;
  std::ifstream in(path);
  if (!in.is_open())
  {
    LogPrint("Error Opening Font Mapping File", path);
    return;
  }
  bool strokeState = false;
  std::string raw;
  // A hostile or broken file cannot make the map grow without end.
  const size_t kMaxLines = 100000;
  size_t lines = 0;
  while (std::getline(in, raw) && ++lines <= kMaxLines)
  {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = stripBlanks(raw);
    if (line.empty()) continue;
    const std::string lower = lowerCaseCopy(line);
    if (lower.compare(0, 8, "[stroke]") == 0)
    {
      strokeState = true;
      continue;
    }
    if (lower.compare(0, 5, "[map]") == 0)
    {
      strokeState = false;
      continue;
    }
    if (strokeState)
    {
      NyString name = wideTrimmed(line);
      if (!name.isEmpty())
      {
        name.makeLower();
        strokeFonts.push_back(name);
      }
      continue;
    }
    std::string mapping = line;
    double factor1 = 1.0, factor2 = 1.0;
    const size_t at = mapping.find('@');
    if (at != std::string::npos)
    {
      const std::string factors = mapping.substr(at + 1);
      mapping.erase(at);
      const size_t comma = factors.find(',');
      const std::string first = factors.substr(0, comma);
      const std::string second = comma == std::string::npos ? "" : factors.substr(comma + 1);
      if (!first.empty()) factor1 = std::atof(first.c_str());
      factor2 = second.empty() ? factor1 : std::atof(second.c_str());
    }
    const size_t arrow = mapping.find("==>");
    if (arrow == std::string::npos) continue;
    const NyString source = wideTrimmed(mapping.substr(0, arrow));
    const NyString target = wideTrimmed(mapping.substr(arrow + 3));
    fontMap.emplace(source, FONT_MAP_ENTRY{target, factor1, factor2});
  }
  if (in.bad()) LogPrint("Error while reading font mapping file", path);
}

void TRANS_BASE2::LoadUnmappedFonts()
{
  const std::string path = programFile("qv_unmapped_fonts.txt");
  if (path.empty() || !fileExists(path)) return;
  SFILE file;
  if (file.Open(path.c_str(), 0, 0) != 0) return;
  char buffer[256];
  std::vector<NyString>& list = UnmappedFonts();
  while (file.ReadLine(buffer, 255) > 0)
  {
    const NyString name = wideTrimmed(buffer);
    bool present = false;
    for (const NyString& entry : list)
      present = present || entry == name;
    if (!present) list.push_back(name);
  }
  file.Close();
}

void TRANS_BASE2::WriteUnmappedFonts()
{
  const std::string path = programFile("qv_unmapped_fonts.txt");
  const std::vector<NyString>& list = UnmappedFonts();
  if (!list.empty() && IsVerboseMode())
  {
    std::cout << "\nUnmapped Fonts\n==============\n";
    for (const NyString& name : list)
      std::cout << "   " << toEscapedText(name) << "\n";
    std::cout.flush();
  }
  // The program folder may be read-only: then the list is skipped quietly.
  if (path.empty() || access(Shared().programFolder.c_str(), W_OK) != 0) return;
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out.is_open()) return;
  if (list.empty())
    out << "No unmapped fonts in CAD file\n";
  else
    for (const NyString& name : list)
      out << toUtf8String(name) << "\n";
}

bool lxGetFontPath(const std::string& name, std::string& path)
{
  auto cached = fontFileCache().find(name);
  if (cached != fontFileCache().end())
  {
    path = cached->second;
    return true;
  }
  if (containsString(missingFonts(), name))
  {
    path.clear();
    return false;
  }
  if (IsVerboseMode()) std::cout << "lxGetFontPath : " << name << std::endl;
  path.clear();
  FcInit();
  FcConfig* config = FcConfigGetCurrent();
  FcConfigSetRescanInterval(config, 0);
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FULLNAME, FC_FAMILY, FC_STYLE, FC_LANG,
                                          static_cast<char*>(nullptr));
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  bool found = false;
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i)
  {
    FcChar8* file = nullptr;
    FcChar8* fullName = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FULLNAME, 0, &fullName) != FcResultMatch ||
        !fullName)
      continue;
    FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
    std::string face(reinterpret_cast<const char*>(fullName));
    for (const char* suffix : {" Italic", " Bold", " Regular", " Condensed"})
    {
      const size_t at = face.find(suffix);
      if (at != std::string::npos && at != 0) face.erase(at);
    }
    face = stripBlanks(face);
    if (file && equalsIgnoreCase(face, name))
    {
      path = reinterpret_cast<const char*>(file);
      std::printf("Found Filename: %s\n", path.c_str());
      found = true;
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (found)
  {
    fontFileCache()[name] = path;
    return true;
  }
  std::printf("Missing Font: %s\n", name.c_str());
  std::fflush(stdout);
  missingFonts().push_back(name);
  return false;
}

bool lxFindFont(const std::string& name, std::string& path)
{
  LogPrint("lxFindFont", name);
  if (g_fontconfigState == 0) return false;
  auto cached = fontFileCache().find(name);
  if (cached != fontFileCache().end())
  {
    path = cached->second;
    return true;
  }
  if (g_fontconfigState == -1)
  {
    if (!FcInit())
    {
      LogPrint("ERROR: FontConfig not present on system. Please install and initialize");
      g_fontconfigState = 0;
      return false;
    }
    g_fontconfigState = 1;
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return false;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  bool found = false;
  if (match && result == FcResultMatch)
  {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    {
      path = reinterpret_cast<const char*>(file);
      std::printf("Filename: %s\n", path.c_str());
      fontFileCache()[name] = path;
      found = true;
    }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}
