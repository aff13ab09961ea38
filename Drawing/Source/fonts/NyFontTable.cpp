// NyFontTable: the loaded-font table, font file access and the built-in stroke fonts.
#include "NyFontTable.h"

#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyRxClass.h"
#include "NyRxRegistry.h"
#include "NyRxSystemServices.h"
#include "NyShxFont.h"
#include "NyTrueTypeFont.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::unique_ptr<NyFontTable> g_fontTable;

std::string utf8(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

// ----- the built-in stroke fonts -----
//
// Each glyph: its advance, then strokes separated by "|", each stroke a list of "x,y" points
// on a grid whose capitals are 21 units high and whose descenders reach 6 below the baseline.
struct StrokeGlyph
{
  int code;
  int advance;
  const char* strokes;
};

const char kCircle[] = "7,21 4,19 2,16 1,11 1,10 2,5 4,2 7,0 11,0 14,2 16,5 17,10 17,11 16,16 "
                       "14,19 11,21 7,21";
const char kBowl[] = "13,11 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3";

const StrokeGlyph kSimpleGlyphs[] = {
    {32, 10, ""},
    {33, 6, "3,21 3,7|3,1 3,0"},
    {34, 8, "2,21 2,15|6,21 6,15"},
    {35, 17, "7,21 4,0|13,21 10,0|3,14 15,14|2,7 14,7"},
    {36, 17, "8,25 8,-4|15,18 12,21 4,21 1,18 1,14 4,11 12,10 15,7 15,3 12,0 4,0 1,3"},
    {37, 20, "18,21 2,0|5,21 7,19 5,17 3,19 5,21|15,4 17,2 15,0 13,2 15,4"},
    {38, 20, "18,0 5,15 5,19 8,21 11,19 11,16 2,8 2,3 5,0 11,0 17,8"},
    {39, 4, "2,21 2,15"},
    {40, 8, "6,24 3,19 2,11 3,3 6,-3"},
    {41, 8, "2,24 5,19 6,11 5,3 2,-3"},
    {42, 12, "6,21 6,11|1,18 11,14|11,18 1,14"},
    {43, 19, "9,18 9,0|1,9 17,9"},
    {44, 6, "3,2 3,0 1,-4"},
    {45, 19, "1,9 17,9"},
    {46, 6, "3,1 3,0"},
    {47, 16, "15,24 1,-3"},
    {48, 16, "7,21 4,20 2,17 1,12 1,9 2,4 4,1 7,0 9,0 12,1 14,4 15,9 15,12 14,17 12,20 9,21 7,21"},
    {49, 16, "4,17 6,18 9,21 9,0"},
    {50, 16, "2,16 2,17 3,19 4,20 6,21 10,21 12,20 13,19 14,17 14,15 13,13 11,10 1,0 15,0"},
    {51, 16, "3,21 14,21 8,13 11,13 13,12 14,11 15,8 15,6 14,3 12,1 9,0 6,0 3,1 2,2 1,4"},
    {52, 16, "11,21 1,7 16,7|11,21 11,0"},
    {53, 16, "13,21 3,21 2,12 3,13 6,14 9,14 12,13 14,11 15,8 15,6 14,3 12,1 9,0 6,0 3,1 2,2 1,4"},
    {54, 16,
     "14,18 13,20 10,21 8,21 5,20 3,17 2,12 2,7 3,3 5,1 8,0 9,0 12,1 14,3 15,6 15,7 "
     "14,10 12,12 9,13 8,13 5,12 3,10 2,7"},
    {55, 16, "1,21 15,21 5,0"},
    {56, 16,
     "6,21 3,20 2,18 2,16 3,14 5,13 9,12 12,11 14,9 15,7 15,4 14,2 13,1 10,0 6,0 3,1 2,2 "
     "1,4 1,7 2,9 4,11 7,12 11,13 13,14 14,16 14,18 13,20 10,21 6,21"},
    {57, 16,
     "14,14 13,11 11,9 8,8 7,8 4,9 2,11 1,14 1,15 2,18 4,20 7,21 8,21 11,20 13,18 14,14 "
     "14,9 13,4 11,1 8,0 6,0 3,1 2,3"},
    {58, 6, "3,14 3,13|3,1 3,0"},
    {59, 6, "3,14 3,13|3,2 3,0 1,-4"},
    {60, 17, "15,18 1,9 15,0"},
    {61, 19, "1,12 17,12|1,6 17,6"},
    {62, 17, "1,18 15,9 1,0"},
    {63, 14, "1,16 1,17 2,19 3,20 5,21 9,21 11,20 12,19 13,17 13,15 12,13 11,12 7,10 7,7|7,1 7,0"},
    {64, 21,
     "15,9 13,13 10,14 7,13 6,10 7,7 10,6 13,7 15,9 15,13|15,9 17,6 19,8 19,13 17,18 "
     "13,21 8,21 4,19 1,15 1,7 4,2 8,0 13,0 16,2"},
    {65, 18, "1,0 9,21 17,0|4,7 14,7"},
    {66, 17,
     "2,0 2,21 11,21 14,20 15,18 15,15 14,13 11,12 2,12|11,12 14,11 15,9 15,3 14,1 11,0 "
     "2,0"},
    {67, 18, "16,16 15,19 12,21 7,21 4,19 2,16 1,11 1,10 2,5 4,2 7,0 12,0 15,2 16,5"},
    {68, 18, "2,0 2,21 9,21 13,19 15,16 16,11 16,10 15,5 13,2 9,0 2,0"},
    {69, 16, "14,21 2,21 2,0 14,0|2,11 10,11"},
    {70, 15, "14,21 2,21 2,0|2,11 10,11"},
    {71, 18, "16,16 15,19 12,21 7,21 4,19 2,16 1,11 1,10 2,5 4,2 7,0 12,0 15,2 16,5 16,9 11,9"},
    {72, 18, "2,0 2,21|16,0 16,21|2,11 16,11"},
    {73, 6, "3,0 3,21"},
    {74, 12, "10,21 10,5 9,2 7,0 4,0 2,2 1,5 1,7"},
    {75, 17, "2,0 2,21|16,21 2,7|7,12 16,0"},
    {76, 14, "2,21 2,0 13,0"},
    {77, 20, "2,0 2,21 10,0 18,21 18,0"},
    {78, 18, "2,0 2,21 16,0 16,21"},
    {79, 18, kCircle},
    {80, 17, "2,0 2,21 11,21 14,20 15,18 15,14 14,12 11,11 2,11"},
    {81, 18,
     "7,21 4,19 2,16 1,11 1,10 2,5 4,2 7,0 11,0 14,2 16,5 17,10 17,11 16,16 14,19 11,21 "
     "7,21|10,4 16,-2"},
    {82, 17, "2,0 2,21 11,21 14,20 15,18 15,15 14,13 11,12 2,12|9,12 15,0"},
    {83, 16,
     "15,18 13,20 10,21 6,21 3,20 1,18 1,16 2,14 4,13 12,10 14,9 15,7 15,4 13,1 10,0 6,0 "
     "3,1 1,3"},
    {84, 16, "8,0 8,21|1,21 15,21"},
    {85, 18, "2,21 2,6 3,3 5,1 8,0 10,0 13,1 15,3 16,6 16,21"},
    {86, 18, "1,21 9,0 17,21"},
    {87, 24, "2,21 7,0 12,21 17,0 22,21"},
    {88, 16, "1,21 15,0|15,21 1,0"},
    {89, 16, "1,21 8,11 8,0|15,21 8,11"},
    {90, 16, "1,21 15,21 1,0 15,0"},
    {91, 8, "6,24 2,24 2,-3 6,-3"},
    {92, 16, "1,24 15,-3"},
    {93, 8, "2,24 6,24 6,-3 2,-3"},
    {94, 14, "2,14 7,21 12,14"},
    {95, 16, "0,-3 16,-3"},
    {96, 6, "2,21 4,17"},
    {97, 15, "13,14 13,0|13,11 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3"},
    {98, 15, "2,21 2,0|2,11 4,13 6,14 9,14 11,13 13,11 14,8 14,6 13,3 11,1 9,0 6,0 4,1 2,3"},
    {99, 14, kBowl},
    {100, 15, "13,21 13,0|13,11 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3"},
    {101, 14, "1,8 13,8 13,10 12,12 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3"},
    {102, 9, "9,21 7,21 5,20 4,17 4,0|1,14 8,14"},
    {103, 15,
     "13,14 13,-2 12,-4 10,-6 7,-6 5,-5|13,11 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 "
     "6,0 9,0 11,1 13,3"},
    {104, 15, "2,21 2,0|2,10 5,13 7,14 10,14 12,13 13,10 13,0"},
    {105, 6, "3,21 3,20|3,14 3,0"},
    {106, 7, "4,21 4,20|4,14 4,-3 3,-6 1,-6"},
    {107, 13, "2,21 2,0|12,14 2,4|6,8 13,0"},
    {108, 6, "3,21 3,0"},
    {109, 26,
     "2,14 2,0|2,10 5,13 7,14 10,14 12,13 13,10 13,0|13,10 16,13 18,14 21,14 23,13 24,10 "
     "24,0"},
    {110, 15, "2,14 2,0|2,10 5,13 7,14 10,14 12,13 13,10 13,0"},
    {111, 15, "6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3 14,6 14,8 13,11 11,13 9,14 6,14"},
    {112, 15, "2,14 2,-6|2,11 4,13 6,14 9,14 11,13 13,11 14,8 14,6 13,3 11,1 9,0 6,0 4,1 2,3"},
    {113, 15, "13,14 13,-6|13,11 11,13 9,14 6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3"},
    {114, 10, "2,14 2,0|2,8 3,11 5,13 7,14 10,14"},
    {115, 13, "12,11 11,13 8,14 5,14 2,13 1,11 2,9 4,8 9,7 11,6 12,4 12,3 11,1 8,0 5,0 2,1 1,3"},
    {116, 9, "4,21 4,4 5,1 7,0 9,0|1,14 8,14"},
    {117, 15, "2,14 2,4 3,1 5,0 8,0 10,1 13,4|13,14 13,0"},
    {118, 13, "1,14 7,0 13,14"},
    {119, 19, "1,14 5,0 9,14 13,0 17,14"},
    {120, 13, "1,14 12,0|12,14 1,0"},
    {121, 13, "1,14 7,0|13,14 7,0 5,-4 3,-6 1,-6"},
    {122, 13, "1,14 12,14 1,0 12,0"},
    {123, 9, "6,24 4,23 3,21 3,13 1,11 3,9 3,1 4,-1 6,-2"},
    {124, 6, "3,24 3,-3"},
    {125, 9, "3,24 5,23 6,21 6,13 8,11 6,9 6,1 5,-1 3,-2"},
    {126, 18, "2,9 4,12 7,12 11,8 14,8 16,11"},
};

const char kDegree[] = "5,21 3,20 2,18 3,16 5,15 7,16 8,18 7,20 5,21";
const char kPlusMinus[] = "9,18 9,4|1,11 17,11|1,0 17,0";
const char kDiameter[] = "7,21 4,19 2,16 1,11 1,10 2,5 4,2 7,0 11,0 14,2 16,5 17,10 17,11 16,16 "
                         "14,19 11,21 7,21|17,24 1,-3";
const char kSmallDiameter[] = "6,14 4,13 2,11 1,8 1,6 2,3 4,1 6,0 9,0 11,1 13,3 14,6 14,8 13,11 "
                              "11,13 9,14 6,14|14,16 1,-2";

// Shape code of the strokes: pen-up moves to each stroke's start, pen-down moves along it, and
// a final pen-up move to the advance. Moves longer than a signed byte are split.
void compileStrokes(std::vector<NyUInt8>& out, int advance, const char* strokes)
{
  int x = 0, y = 0;
  auto move = [&](int tx, int ty)
  {
    while (tx != x || ty != y)
    {
      const int dx = std::max(-127, std::min(127, tx - x));
      const int dy = std::max(-127, std::min(127, ty - y));
      out.push_back(8);
      out.push_back(NyUInt8(NyInt8(dx)));
      out.push_back(NyUInt8(NyInt8(dy)));
      x += dx;
      y += dy;
    }
  };
  const char* p = strokes;
  while (*p)
  {
    bool first = true;
    while (*p && *p != '|')
    {
      int px = 0, py = 0, used = 0;
      if (std::sscanf(p, "%d,%d%n", &px, &py, &used) != 2) return;
      p += used;
      while (*p == ' ')
        ++p;
      if (first)
      {
        out.push_back(2);
        move(px, py);
        out.push_back(1);
        first = false;
      }
      else
        move(px, py);
    }
    if (*p == '|') ++p;
  }
  out.push_back(2);
  move(advance, 0);
}

// A record block: n entries (u16 number, u32 offset) and the definitions.
std::vector<NyUInt8> recordBlock(const std::vector<std::pair<int, std::vector<NyUInt8>>>& shapes)
{
  std::vector<NyUInt8> index, data;
  for (const auto& shape : shapes)
  {
    const NyUInt32 offset = NyUInt32(data.size());
    index.push_back(NyUInt8(shape.first & 0xFF));
    index.push_back(NyUInt8((shape.first >> 8) & 0xFF));
    for (int i = 0; i < 4; ++i)
      index.push_back(NyUInt8((offset >> (8 * i)) & 0xFF));
    data.insert(data.end(), shape.second.begin(), shape.second.end());
  }
  index.insert(index.end(), data.begin(), data.end());
  return index;
}

std::vector<NyUInt8> definition(const char* name, const std::vector<NyUInt8>& code)
{
  std::vector<NyUInt8> out(name, name + std::strlen(name));
  out.push_back(0);
  out.insert(out.end(), code.begin(), code.end());
  out.push_back(0);
  return out;
}

std::vector<NyUInt8> glyphDefinition(int advance, const char* strokes)
{
  std::vector<NyUInt8> code;
  compileStrokes(code, advance, strokes);
  return definition("", code);
}

NyFontPtr newShxFont()
{
  NyRxClass* cls = NyShxFont::desc();
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  NyShxFont* font = NyShxFont::cast(object.get());
  if (!font) throw NyError(eNotThatKindOfClass);
  return NyFontPtr(font);
}

NyFontPtr fontFromBlock(const std::vector<NyUInt8>& block, int count, int above, int below,
                        NyUInt32 flags)
{
  NyFontPtr font = newShxFont();
  const int dataLength = int(block.size()) - 6 * count;
  NySmartPtr<NyFlatMemStream> stream =
      NyFlatMemStream::createNew(const_cast<NyUInt8*>(block.data()), block.size());
  static_cast<NyShxFont*>(font.get())
      ->loadFromRecords(stream.get(), count, dataLength, above, below, 2, flags);
  return font;
}

// The simple font (flags 0x0002) or the tolerance font (0x0042).
NyFontPtr strokeFont(bool tolerance)
{
  std::vector<std::pair<int, std::vector<NyUInt8>>> shapes;
  std::vector<NyUInt8> info = {21, 6, 2};
  shapes.emplace_back(0, definition(tolerance ? "tolerance font" : "romansmr font", info));
  shapes.emplace_back(10, definition("", {8, 0, NyUInt8(NyInt8(-34))}));
  for (const StrokeGlyph& g : kSimpleGlyphs)
    shapes.emplace_back(g.code, glyphDefinition(g.advance, g.strokes));
  shapes.emplace_back(256, glyphDefinition(10, kDegree));
  shapes.emplace_back(257, glyphDefinition(18, kPlusMinus));
  shapes.emplace_back(258, glyphDefinition(18, kDiameter));
  if (tolerance)
  {
    // Flatness, cylindricity and profile symbols.
    shapes.emplace_back(130, glyphDefinition(18, "1,7 5,14 17,14 13,7 1,7"));
    shapes.emplace_back(131, glyphDefinition(18, "1,0 6,21|12,0 17,21|9,14 9,14"));
    shapes.emplace_back(132, glyphDefinition(18, "1,4 3,10 6,13 9,14 12,13 15,10 17,4 1,4"));
  }
  else
  {
    shapes.emplace_back(176, glyphDefinition(10, kDegree));
    shapes.emplace_back(177, glyphDefinition(18, kPlusMinus));
    shapes.emplace_back(248, glyphDefinition(15, kSmallDiameter));
    shapes.emplace_back(216, glyphDefinition(18, kDiameter));
    shapes.emplace_back(8709, glyphDefinition(18, kDiameter));
  }
  return fontFromBlock(recordBlock(shapes), int(shapes.size()), 21, 6, tolerance ? 0x0042 : 0x0002);
}

const NyUInt8 kSpaceShape[] = {0x02, 0x08, 0x00, 0xDE, 0x0E, 0x08, 0x1E, 0x22, 0x00};
} // namespace

NyFontPtr nyCreateLinetypeShapeFont()
{
  struct Shape
  {
    int number;
    const char* name;
    std::vector<NyUInt8> code;
  };
  const Shape shapes[] = {
      {32, "", {0x02, 0x08, 0x00, 0xDE, 0x0E, 0x08, 0x1E, 0x22, 0x00}},
      {130, "TRACK1", {0x14, 0x02, 0x1C, 0x01, 0x1C, 0x00}},
      {131, "ZIG", {0x12, 0x1E, 0x00}},
      {132, "BOX", {0x14, 0x20, 0x2C, 0x28, 0x14, 0x00}},
      {133, "CIRC1", {0x0A, 0x01, 0xC0, 0x00}},
      {134, "BAT", {0x25, 0x0A, 0x02, 0xC4, 0x2B, 0x00}},
      {135,
       "AMZIGZAG",
       {0x09, 0x6C, 0x00, 0x0F, 0x38, 0x1E, 0x90, 0x0F, 0x38, 0x6B, 0x00, 0x00, 0x00, 0x00}}};
  std::vector<std::pair<int, std::vector<NyUInt8>>> block;
  for (const Shape& shape : shapes)
  {
    std::vector<NyUInt8> def(shape.name, shape.name + std::strlen(shape.name));
    def.push_back(0);
    def.insert(def.end(), shape.code.begin(), shape.code.end());
    block.emplace_back(shape.number, def);
  }
  return fontFromBlock(recordBlock(block), 7, 1, 0, 0x0100);
}

// ----- files -----

bool nyFontFileReadable(const NyString& path)
{
  if (path.isEmpty()) return false;
  if (NyRxSystemServices* services = nyrxSystemServices())
    if (services->accessFile(path, int(NyRx::kFileRead))) return true;
  const std::string name = utf8(path);
  struct stat info;
  return access(name.c_str(), R_OK) == 0 && stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

NyStreamBufPtr nyFontOpenFile(const NyString& path)
{
  if (path.isEmpty()) return NyStreamBufPtr();
  if (NyRxSystemServices* services = nyrxSystemServices())
  {
    try
    {
      NyStreamBufPtr stream = services->createFile(path, NyRx::kFileRead, 0x40, 3);
      if (stream) return stream;
    }
    catch (const NyError&)
    {
    }
  }
  const std::string name = utf8(path);
  struct stat info;
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return NyStreamBufPtr();
  std::ifstream in(name, std::ios::binary);
  if (!in) return NyStreamBufPtr();
  const NyUInt64 size = NyUInt64(info.st_size);
  NySmartPtr<NyFlatMemStreamManaged> stream = NyFlatMemStreamManaged::createNew(size);
  std::vector<char> bytes(static_cast<size_t>(size));
  if (size && !in.read(bytes.data(), std::streamsize(size))) return NyStreamBufPtr();
  if (size) stream->putBytes(bytes.data(), NyUInt32(size));
  stream->seek(0, 0);
  return NyStreamBufPtr(stream.get());
}

// ----- the table -----

NyFontTable::NyFontTable()
{
  m_defaultFont = strokeFont(false);
  m_gdtFont = strokeFont(true);
  std::vector<std::pair<int, std::vector<NyUInt8>>> space;
  std::vector<NyUInt8> def = {0};
  def.insert(def.end(), std::begin(kSpaceShape), std::end(kSpaceShape));
  space.emplace_back(32, def);
  m_shapeFont = fontFromBlock(recordBlock(space), 1, 21, 6, 0x0100);
}

NyFontTable::~NyFontTable() = default;

NyString NyFontTable::makeKey(const NyFontDescriptor& d)
{
  NyString text =
      NyString(L"_File#") + d.fileName + NyString(L"#_Font#") + d.typeface + NyString(L"#");
  wchar_t tail[64];
  std::swprintf(tail, 64, L"%ls%ls%03d%03d%02d", (d.flags & NyFontIdentity::kBold) ? L"1" : L"0",
                (d.flags & NyFontIdentity::kItalic) ? L"1" : L"0", int((d.flags >> 8) & 0xFF),
                int(d.flags & 0xFF), int(d.kind));
  return text + NyString(tail);
}

NyFont* NyFontTable::lookup(const NyString& key, NyString& path)
{
  NyMutexAutoLock lock(*this);
  auto found = m_fonts.find(key);
  if (found == m_fonts.end()) return nullptr;
  path = found->second.path;
  return found->second.font.get();
}

void NyFontTable::insert(const NyString& key, NyFont* font, const NyString& path)
{
  NyMutexAutoLock lock(*this);
  m_fonts.emplace(key, Entry{path, NyFontPtr(font)});
}

void NyFontTable::clear()
{
  NyMutexAutoLock lock(*this);
  // Fonts handed to styles stay alive until the table goes.
  for (auto& entry : m_fonts)
    if (entry.second.font) m_kept.push_back(entry.second.font);
  m_fonts.clear();
}

NyFont* NyFontTable::fontAt(unsigned index)
{
  NyMutexAutoLock lock(*this);
  if (index >= m_fonts.size()) return nullptr;
  auto it = m_fonts.begin();
  std::advance(it, index);
  return it->second.font.get();
}

void NyFontTable::removeAt(unsigned index)
{
  NyMutexAutoLock lock(*this);
  if (index >= m_fonts.size()) return;
  auto it = m_fonts.begin();
  std::advance(it, index);
  if (it->second.font) m_kept.push_back(it->second.font);
  m_fonts.erase(it);
}

void NyFontTable::keep(NyFont* font)
{
  NyMutexAutoLock lock(*this);
  if (font) m_kept.push_back(NyFontPtr(font));
}

NyFontPtr NyFontTable::loadFont(const NyString& path)
{
  const int n = path.getLength();
  NyString extension = n >= 4 ? path.mid(n - 4) : NyString();
  extension.makeUpper();
  if (extension.compare(L".SHX") == 0) return loadShxFont(path);
  return createTrueTypeFont(path, NyFontDescriptor());
}

NyFontPtr NyFontTable::loadTrueTypeFont(const NyFontDescriptor& descriptor, const NyString& path)
{
  return createTrueTypeFont(path, descriptor);
}

NyFontPtr NyFontTable::loadShxFont(const NyString& path)
{
  NyFontPtr font = m_defaultFont;
  if (!nyFontFileReadable(path)) return font;
  try
  {
    NyStreamBufPtr stream = nyFontOpenFile(path);
    if (!stream) return font;
    return createShxFont(stream.get());
  }
  catch (const NyError&)
  {
    return m_defaultFont;
  }
}

NyFontPtr NyFontTable::createTrueTypeFont(const NyString& path, const NyFontDescriptor& descriptor)
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyFontPtr();
  NyRxObjectPtr object = registry->getAt(NyString(L"TT_FONT_ENGINE"));
  if (!object) return NyFontPtr();
  NyTrueTypeEngine* engine = NyTrueTypeEngine::cast(object.get());
  if (!engine) throw NyError(eNotThatKindOfClass);
  NyFontDescriptor copy = descriptor;
  NySmartPtr<NyTrueTypeFont> font = engine->createFont(path, copy);
  return NyFontPtr(font.get());
}

NyFontTable* nyFontTable()
{
  return g_fontTable.get();
}

void nyCreateFontTable()
{
  if (!g_fontTable) g_fontTable.reset(new NyFontTable);
}

void nyReleaseFontTable()
{
  g_fontTable.reset();
}

void clearLoadedFonts()
{
  if (NyFontTable* table = nyFontTable()) table->clear();
}
