// NyTrueTypeFontFT: TrueType and OpenType fonts read through FreeType: opening, metrics,
// glyph outlines and their flattening, filling and the glyph cache, and character drawing.
#include "NyTrueTypeFont.h"

#include "Ge/NyGeKnotVector.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyError.h"
#include "NyFontTable.h"
#include "NyMemory.h"
#include "NyRxClass.h"
#include "NyRxSystemServices.h"
#include "NyShxFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_SYSTEM_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyTrueTypeEngine, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyTrueTypeEngineFT, NyTrueTypeEngine)
NY_NO_CONS_DEFINE_MEMBERS(NyTrueTypeFontBase, NyFont)
NY_NO_CONS_DEFINE_MEMBERS(NyTrueTypeFont, NyTrueTypeFontBase)
NY_CONS_DEFINE_MEMBERS(NyTrueTypeFontFT, NyTrueTypeFont)

namespace
{
const double kTol = 1e-10;
}

// One cached character in glyph units.
struct NyTtfGlyph
{
  // Contours with quadratic arcs (arc method): points, counts and the index of each arc start.
  NyPolyPolygon3d outline;
  NyArray<int> arcStarts;
  // Closed polygonal contours.
  NyPolyPolygon3d contours;
  // Shell face list: an outer loop, then its holes with negative counts.
  NyArray<int> faceList;
  // Triangles as (3, a, b, c) runs, and whether each triangle edge lies on a contour.
  NyArray<int> triangles;
  NyArray<NyUInt8> edgeVisible;
  int vertexCount = 0;
  NyGePoint3d boxMin, boxMax;
  double advanceX = 0.0, advanceY = 0.0;
};

// The FreeType state of one font.
struct NyTrueTypeFaceData
{
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_MemoryRec_ memory{};
  FT_StreamRec_ stream{};
  std::map<int, NyTtfGlyph*> glyphCache;
  double scale = 1.0;
  NyUInt32 encoding = 0;
  int charOffset = 0;
  bool vertical = false;
  NyUInt32 flags = 0;
  NyString fileName;
  NyString typeface;
  NyUInt32 kind = 0;

  ~NyTrueTypeFaceData()
  {
    if (library) FT_Done_Library(library);
    for (auto& entry : glyphCache)
      delete entry.second;
  }
  FT_UInt glyphIndex(int ch) const
  {
    return face ? FT_UInt(FT_Get_Char_Index(face, FT_ULong(ch + charOffset)) & 0xFFFF) : 0;
  }
};

namespace
{
void* ftAlloc(FT_Memory, long size)
{
  return nyMalloc(size_t(size));
}
void ftFree(FT_Memory, void* block)
{
  nyFree(block);
}
void* ftRealloc(FT_Memory, long current, long size, void* block)
{
  return nyRealloc(block, size_t(size), size_t(current));
}

unsigned long readFontStream(FT_Stream record, unsigned long offset, unsigned char* buffer,
                             unsigned long count)
{
  NyStreamBuf* stream = static_cast<NyStreamBuf*>(record->descriptor.pointer);
  if (offset > record->size) return 0;
  stream->seek(NyInt64(offset), 0);
  if (count == 0) return 0;
  const unsigned long n = std::min(count, record->size - offset);
  if (n) stream->getBytes(buffer, NyUInt32(n));
  return n;
}

void closeFontStream(FT_Stream) {}

NyString familyName(FT_Face face)
{
  return face && face->family_name ? NyString(face->family_name, CP_CURRENT) : NyString();
}

double bbox(double a, double b, bool takeMin)
{
  return takeMin ? std::min(a, b) : std::max(a, b);
}
} // namespace

// ----- the engine -----

NySmartPtr<NyTrueTypeFont> NyTrueTypeEngineFT::createFont(const NyString& path,
                                                          const NyFontIdentity& desc)
{
  if (!nyFontFileReadable(path)) return NySmartPtr<NyTrueTypeFont>();
  NySmartPtr<NyTrueTypeFont> font(NyRxObjectImpl<NyTrueTypeFontFT>::createObject());
  if (font->initialize(path, desc) != eOk) return NySmartPtr<NyTrueTypeFont>();
  NyFontIdentity filled;
  font->describeInto(filled);
  font->setCharsetFromFlags(int(filled.flags));
  return font;
}

// ----- shared getters -----

bool NyTrueTypeFont::hasCode(int ch) const
{
  NyArray<int> codes;
  collectCodes(codes);
  return std::binary_search(codes.begin(), codes.end(), ch);
}

double NyTrueTypeFont::underlineY(double size) const
{
  double c = aboveBaseline();
  if (std::fabs(c) <= kTol) c = 1.0;
  return size * m_descent / c;
}

double NyTrueTypeFont::overlineY(double size) const
{
  double c = aboveBaseline();
  if (std::fabs(c) <= kTol) c = 1.0;
  return size * m_ascent / c;
}

NyFontIdentity NyTrueTypeFont::identity() const
{
  NyFontIdentity id;
  id.fileName = m_fileName;
  return id;
}

void NyTrueTypeFont::setCharsetFromFlags(int flags)
{
  m_styleFlags = flags;
  switch ((flags >> 8) & 0xFF)
  {
  case 128:
    m_codePage = CP_ANSI_932;
    break;
  case 129:
    m_codePage = CP_ANSI_949;
    break;
  case 130:
    m_codePage = CP_ANSI_1361;
    break;
  case 134:
    m_codePage = CP_ANSI_936;
    break;
  case 136:
    m_codePage = CP_ANSI_950;
    break;
  default:
    return;
  }
  m_hasCodePage = true;
}

void inverseIndexMap(const NyArray<int>& values, unsigned count, NyArray<int>& out)
{
  out.resize(count);
  for (unsigned i = 0; i < count; ++i)
    out[i] = -1;
  for (int j = int(values.length()) - 1; j >= 0; --j)
  {
    const int v = values[NyUInt32(j)];
    if (v < 0 || unsigned(v) >= count) throw NyError(eInvalidIndex);
    out[NyUInt32(v)] = j;
  }
}

// ----- opening -----

NyTrueTypeFontFT::~NyTrueTypeFontFT()
{
  delete m_pFace;
}

NyResult NyTrueTypeFontFT::initialize(const NyString& path, const NyFontIdentity& desc)
{
  setKindFlags(kTrueType);
  const int charset = int((desc.flags >> 8) & 0xFF);
  if (charset != 0) m_codePage = nyCodePageIdFromCharset(charset);
  delete m_pFace;
  m_pFace = new NyTrueTypeFaceData;
  m_pFace->flags = desc.flags;
  m_pFace->fileName = desc.fileName;
  m_pFace->typeface = desc.typeface;
  m_pFace->kind = desc.kind;
  m_fileName = desc.fileName.isEmpty() ? path : desc.fileName;
  NyStreamBufPtr stream = nyFontOpenFile(path);
  const NyResult result = openFromStream(stream.get());
  if (result != eOk) return result;
  FT_Face face = m_pFace->face;
  if ((desc.flags & NyFontIdentity::kItalic) && !(face->style_flags & FT_STYLE_FLAG_ITALIC))
    m_syntheticItalic = true;
  if ((desc.flags & NyFontIdentity::kBold) && !(face->style_flags & FT_STYLE_FLAG_BOLD))
    m_syntheticBold = true;
  return eOk;
}

NyResult NyTrueTypeFontFT::openFromStream(NyStreamBuf* stream)
{
  if (!stream || !m_pFace) return eInternalFreetypeError;
  setKindFlags(kTrueType);
  if (stream != m_pStream.get()) m_pStream = NyStreamBufPtr(stream);
  NyTrueTypeFaceData& fd = *m_pFace;
  fd.memory.user = nullptr;
  fd.memory.alloc = ftAlloc;
  fd.memory.free = ftFree;
  fd.memory.realloc = ftRealloc;
  const NyUInt64 length = stream->length();
  if (length == 0 || length > 0x7FFFFFFF) return eInternalFreetypeError;
  fd.stream.size = static_cast<unsigned long>(length);
  fd.stream.pos = 0;
  fd.stream.descriptor.pointer = stream;
  fd.stream.read = readFontStream;
  fd.stream.close = closeFontStream;
  stream->seek(0, 0);
  if (FT_New_Library(&fd.memory, &fd.library)) return eInternalFreetypeError;
  FT_Add_Default_Modules(fd.library);

  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &fd.stream;
  FT_Face face = nullptr;
  FT_Error error = FT_Open_Face(fd.library, &args, 0, &face);
  NyString name = fd.typeface;
  if (!name.isEmpty() && name.getAt(0) == L'@') name = name.mid(1);
  if (!error && face->num_faces > 1 && !name.isEmpty())
  {
    // A collection: the face whose family is asked for.
    if (fd.typeface.compare(familyName(face)) != 0)
    {
      bool found = false;
      for (FT_Long i = 1; i < face->num_faces && i < 1024 && !found; ++i)
      {
        FT_Face other = nullptr;
        if (!FT_Open_Face(fd.library, &args, i, &other) && name.compare(familyName(other)) == 0)
        {
          face = other;
          found = true;
        }
      }
      if (!found) error = FT_Open_Face(fd.library, &args, 0, &face);
    }
  }
  if (error || !face) return eInternalFreetypeError;
  fd.face = face;
  if (FT_HAS_VERTICAL(face) && !fd.typeface.isEmpty() && fd.typeface.getAt(0) == L'@')
    fd.vertical = true;
  if (FT_Set_Char_Size(face, 0, 4096, 72, 72)) return eInternalFreetypeError;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (FT_Set_Pixel_Sizes(face, 0, 1024)) return eOk;

  // Character map: a Unicode map that has "e", else the first Unicode map, else the first map.
  int firstUnicode = -1;
  bool stopped = false;
  for (int i = 0; i < face->num_charmaps; ++i)
  {
    FT_CharMap map = face->charmaps[i];
    if (map->encoding != FT_ENCODING_UNICODE) continue;
    if (firstUnicode < 0) firstUnicode = i;
    FT_Set_Charmap(face, map);
    fd.encoding = FT_ENCODING_UNICODE;
    if (FT_Get_Char_Index(face, 101))
    {
      stopped = true;
      break;
    }
  }
  if (!stopped && firstUnicode >= 0) FT_Set_Charmap(face, face->charmaps[firstUnicode]);
  if (fd.encoding == 0 && face->num_charmaps > 0)
  {
    FT_Set_Charmap(face, face->charmaps[0]);
    fd.encoding = face->charmaps[0]->encoding;
    NyArray<int> codes;
    if (collectCodes(codes) == 0 && face->num_charmaps > 1)
    {
      FT_Set_Charmap(face, face->charmaps[1]);
      fd.encoding = face->charmaps[1]->encoding;
    }
  }

  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const char* format = FT_Get_Font_Format(face);
  if (!os2 || !format || !*format) return eInternalFreetypeError;

  const int capital = fd.kind == 1 ? 'M' : 'A';
  FT_UInt index = FT_Get_Char_Index(face, FT_ULong(capital));
  if (!index)
  {
    index = FT_Get_Char_Index(face, FT_ULong(capital + 0xF000));
    if (index) fd.charOffset = 0xF000;
  }
  const int m = int(os2->usWinAscent) + int(os2->usWinDescent);
  double h;
  if (!index)
    h = m;
  else if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
    h = 1000.0;
  else
  {
    h = double(face->glyph->metrics.horiBearingY);
    if (std::fabs(h) <= kTol) h = double(face->ascender) + double(face->descender);
  }
  // A font without heights would divide by zero: it keeps its own units.
  double k = 1.0;
  if (m != 0 && std::fabs(h) > kTol) k = double(int((double(m) / h) * 1000.0)) / m;
  fd.scale = k;
  m_lineHeight = m * k;
  m_averageWidth = os2->xAvgCharWidth * k;
  m_descent = -double(os2->usWinDescent) * k;
  m_ascent = double(os2->usWinAscent) * k;
  m_internalLeading = (m - double(face->units_per_EM)) * k;
  const FT_Short thickness = face->underline_thickness;
  m_underlinePosition = (thickness / 2 + face->underline_position) * k;
  m_underlineThickness = thickness * k;
  m_ascender = face->ascender * k;
  m_capHeight = (os2->version >= 2 ? os2->sCapHeight : 0) * k;
  m_unitsPerEm = face->units_per_EM * k;
  m_notTrueTypeFormat = std::string(format) != "TrueType";
  m_heightRatio = std::fabs(h) <= kTol ? 0.0 : m / h;
  measureCapitalHeight(int(fd.kind));
  return eOk;
}

void NyTrueTypeFontFT::measureCapitalHeight(int kind)
{
  m_capitalHeight = 1000.0;
  const int c = kind == 1 ? 'M' : 'A';
  NyGeBoundBlock3d box;
  if (hasCode(c) && glyphBox(c, box, nullptr) == eOk)
  {
    NyGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    if (std::fabs(hi.y) > 0) m_capitalHeight = std::fabs(hi.y);
  }
}

int NyTrueTypeFontFT::collectCodes(NyArray<int>& codes) const
{
  codes.clear();
  if (!m_pFace || !m_pFace->face) return 0;
  for (int ch = 0; ch <= 0xFFFF; ++ch)
    if (FT_Get_Char_Index(m_pFace->face, FT_ULong(ch)) & 0xFFFF) codes.append(ch);
  return int(codes.length());
}

bool NyTrueTypeFontFT::hasCode(int ch) const
{
  return m_pFace && m_pFace->glyphIndex(ch) != 0;
}

int NyTrueTypeFontFT::rawFontData(NyUInt32 tag, NyUInt32 offset, void* buffer,
                                  NyUInt32 length) const
{
  if (!m_pFace || !m_pFace->face || !m_pStream) return -1;
  const NyUInt64 size = m_pStream->length();
  if (tag == 0)
  {
    if (!buffer) return int(size);
    if (offset >= size) return int(length);
    const NyUInt32 n = NyUInt32(std::min<NyUInt64>(length, size - offset));
    m_pStream->seek(NyInt64(offset), 0);
    m_pStream->getBytes(buffer, n);
    return int(length);
  }
  // The tag holds the table name's first character in its lowest byte.
  const FT_ULong ftTag = ((tag & 0xFF) << 24) | (((tag >> 8) & 0xFF) << 16) |
                         (((tag >> 16) & 0xFF) << 8) | ((tag >> 24) & 0xFF);
  FT_ULong tableLength = 0;
  if (FT_Load_Sfnt_Table(m_pFace->face, ftTag, 0, nullptr, &tableLength)) return -1;
  if (!buffer) return int(tableLength);
  if (offset >= tableLength) return int(length);
  std::vector<FT_Byte> table(tableLength);
  FT_Load_Sfnt_Table(m_pFace->face, ftTag, 0, table.data(), &tableLength);
  const NyUInt32 n = NyUInt32(std::min<FT_ULong>(length, tableLength - offset));
  std::copy(table.begin() + offset, table.begin() + offset + n, static_cast<FT_Byte*>(buffer));
  return int(length);
}

void NyTrueTypeFontFT::describeInto(NyFontIdentity& identity) const
{
  if (!m_pFace || !m_pFace->face) return;
  FT_Face face = m_pFace->face;
  identity.typeface = familyName(face);
  if (face->style_flags & FT_STYLE_FLAG_BOLD)
    identity.flags |= NyFontIdentity::kBold;
  else
    identity.flags &= ~NyUInt32(NyFontIdentity::kBold);
  if (face->style_flags & FT_STYLE_FLAG_ITALIC)
    identity.flags |= NyFontIdentity::kItalic;
  else
    identity.flags &= ~NyUInt32(NyFontIdentity::kItalic);
}

void NyTrueTypeFontFT::mapCharacters(const NyArray<int>& codes, NyArray<int>& glyphCodes,
                                     NyArray<int>* positions) const
{
  glyphCodes = codes;
  if (positions && !codes.isEmpty())
    for (NyUInt32 i = 0; i < codes.length(); ++i)
      positions->append(int(i));
}

// ----- outlines -----

namespace
{
struct OutlinePoint
{
  double x, y;
  int tag;
};

void bernsteinBasis(int n, double* b, double t)
{
  b[0] = 1.0;
  for (int j = 1; j <= n; ++j)
  {
    double saved = 0.0;
    for (int k = 0; k < j; ++k)
    {
      const double temp = b[k];
      b[k] = saved + (1.0 - t) * temp;
      saved = t * temp;
    }
    b[j] = saved;
  }
}

void evalBezier(const OutlinePoint* p, unsigned n, double out[2], double t)
{
  double b[50];
  if (n > 49) n = 49;
  bernsteinBasis(int(n), b, t);
  out[0] = out[1] = 0.0;
  for (unsigned i = 0; i <= n; ++i)
  {
    out[0] += b[i] * p[i].x;
    out[1] += b[i] * p[i].y;
  }
}

bool onOrCubic(int tag)
{
  return (tag & 3) != 0;
}
} // namespace

bool NyTrueTypeFontFT::loadOutline(NyTtfGlyph& glyph, int ch, bool arcs)
{
  NyTrueTypeFaceData& fd = *m_pFace;
  FT_Face face = fd.face;
  FT_UInt index = fd.glyphIndex(ch);
  if (index == 0 && (ch == 0xA0 || ch == 9))
  {
    index = fd.glyphIndex(32);
    ch = 32;
  }
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP)) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const double k = fd.scale;
  glyph.advanceX = slot->advance.x * k;
  glyph.advanceY = slot->advance.y * k;
  const FT_Outline& outline = slot->outline;
  if (outline.n_contours <= 0)
  {
    glyph.boxMin.set(0, 0, 0);
    glyph.boxMax.set(glyph.advanceX, glyph.advanceY, 0);
    return true;
  }

  NyPolyPolygon3d& target = arcs ? glyph.outline : glyph.contours;
  int start = 0;
  std::vector<OutlinePoint> pts;
  for (int c = 0; c < outline.n_contours; ++c)
  {
    const int end = outline.contours[c];
    const int count = end - start + 1;
    if (end >= outline.n_points || count <= 0) break;
    if (count <= 2)
    {
      start = end + 1;
      continue;
    }
    // Start at the first point on the curve (fixed method: also a cubic control point).
    int first = 0;
    for (int i = 0; i < count; ++i)
    {
      const int tag = FT_CURVE_TAG(outline.tags[start + i]);
      if (arcs ? (tag & 3) == 1 : onOrCubic(tag))
      {
        first = i;
        break;
      }
    }
    pts.clear();
    for (int i = 0; i < count; ++i)
    {
      const int j = start + (first + i) % count;
      pts.push_back({double(outline.points[j].x), double(outline.points[j].y),
                     int(FT_CURVE_TAG(outline.tags[j]))});
    }
    if (pts.back().x != pts.front().x || pts.back().y != pts.front().y) pts.push_back(pts.front());
    const int n = int(pts.size());
    int added = 0;
    auto add = [&](double x, double y)
    {
      target.m_points.append(NyGePoint3d(x + 10.0, y, 0.0));
      ++added;
    };
    if (!arcs)
    {
      for (int i = 0; i < n; ++i)
      {
        if (i < n - 1 && onOrCubic(pts[i].tag) && !onOrCubic(pts[i + 1].tag))
        {
          int last = i + 1;
          while (last < n - 1 && !onOrCubic(pts[last].tag))
            ++last;
          const unsigned degree = unsigned(last - i);
          for (double t = 0.0; t <= 1.0 + 1e-12; t += 0.25)
          {
            double out[2];
            evalBezier(&pts[size_t(i)], degree, out, t);
            add(out[0], out[1]);
          }
          // The run's end point is visited again as a vertex or a new curve start.
          i = last - 1;
        }
        else
          add(pts[i].x, pts[i].y);
      }
    }
    else
    {
      add(pts[0].x, pts[0].y);
      double prevX = pts[0].x, prevY = pts[0].y;
      for (int i = 1; i < n; ++i)
      {
        if (i < n - 1 && (pts[i].tag & 3) == 0)
        {
          glyph.arcStarts.append(int(target.m_points.length()) - 1);
          add(pts[i].x, pts[i].y);
          if ((pts[i + 1].tag & 3) == 0)
          {
            prevX = (pts[i].x + pts[i + 1].x) / 2;
            prevY = (pts[i].y + pts[i + 1].y) / 2;
            add(prevX, prevY);
          }
        }
        else
        {
          if (std::fabs(pts[i].x - prevX) <= kTol && std::fabs(pts[i].y - prevY) <= kTol) continue;
          add(pts[i].x, pts[i].y);
          prevX = pts[i].x;
          prevY = pts[i].y;
        }
      }
    }
    target.m_counts.append(added);
    start = end + 1;
  }

  // Box in font units, then the whole outline scaled (and turned for vertical forms).
  const FT_Glyph_Metrics& metrics = slot->metrics;
  const NyGePoint3d lo(double(metrics.horiBearingX), double(metrics.horiBearingY - metrics.height),
                       0.0);
  const NyGePoint3d hi(double(metrics.horiBearingX + metrics.width), double(metrics.horiBearingY),
                       0.0);
  NyGeMatrix3d transform = NyGeMatrix3d::scaling(k);
  if (fd.vertical && ch > 0x245F)
  {
    NyGeMatrix3d turn;
    turn.setToRotation(M_PI / 2, NyGeVector3d::unitZ,
                       NyGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0.0));
    transform.postMultBy(turn);
  }
  for (NyUInt32 i = 0; i < target.m_points.length(); ++i)
    target.m_points[i].transformBy(transform);
  const NyGePoint3d a = transform * lo, b = transform * hi;
  glyph.boxMin.set(bbox(a.x, b.x, true), bbox(a.y, b.y, true), 0.0);
  glyph.boxMax.set(bbox(a.x, b.x, false), bbox(a.y, b.y, false), 0.0);
  return true;
}

namespace
{
// Samples the quadratic arcs of the outline into closed polygons.
void flattenArcs(NyTtfGlyph& glyph, double deviation)
{
  glyph.contours.m_points.clear();
  glyph.contours.m_counts.clear();
  glyph.faceList.clear();
  glyph.vertexCount = 0;
  const NyArray<NyGePoint3d>& pts = glyph.outline.m_points;
  NyUInt32 index = 0, nextArc = 0;
  for (NyUInt32 c = 0; c < glyph.outline.m_counts.length(); ++c)
  {
    const NyUInt32 end = index + NyUInt32(glyph.outline.m_counts[c]);
    int count = 0;
    while (index < end && index < pts.length())
    {
      while (nextArc < glyph.arcStarts.length() && NyUInt32(glyph.arcStarts[nextArc]) < index)
        ++nextArc;
      if (nextArc < glyph.arcStarts.length() && NyUInt32(glyph.arcStarts[nextArc]) == index &&
          index + 2 < pts.length())
      {
        const double knots[] = {0, 0, 0, 1, 1, 1};
        NyGeKnotVector kv(1e-9);
        kv.set(6, knots, 1e-9);
        NyGeNurbCurve3d curve(2, kv, &pts[index], 3, nullptr, false);
        NyArray<NyGePoint3d> samples;
        curve.getSamplePoints(curve.startParam(), curve.endParam(), deviation, samples, nullptr);
        // The arc's end is the next point of the walk.
        for (NyUInt32 s = 0; s + 1 < samples.length(); ++s)
        {
          glyph.contours.m_points.append(samples[s]);
          ++count;
        }
        index += 2;
        ++nextArc;
        continue;
      }
      glyph.contours.m_points.append(pts[index]);
      ++count;
      ++index;
    }
    index = end;
    glyph.contours.m_counts.append(count);
  }
}
} // namespace

bool isPointInPolygon(int n, const NyGePoint3d* pts, const NyGePoint3d& p)
{
  if (n < 2) return false;
  bool inside = false;
  for (int i = 0; i + 1 < n; ++i)
  {
    const NyGePoint3d& a = pts[i];
    const NyGePoint3d& b = pts[i + 1];
    if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y))
    {
      const double e = (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x;
      if (std::fabs(p.x - e) <= kTol) return true;
      if (p.x < e) inside = !inside;
    }
  }
  return inside;
}

// ----- triangulation -----

namespace
{
double cross(const NyGePoint3d& o, const NyGePoint3d& a, const NyGePoint3d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double loopArea(const std::vector<int>& loop, const NyGePoint3d* pts)
{
  double s = 0.0;
  for (size_t i = 0; i < loop.size(); ++i)
  {
    const NyGePoint3d& a = pts[loop[i]];
    const NyGePoint3d& b = pts[loop[(i + 1) % loop.size()]];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// The loop's indices without repeated points (consecutive, and the closing repeat).
std::vector<int> cleanLoop(const int* indices, int n, const NyGePoint3d* pts)
{
  std::vector<int> loop;
  for (int i = 0; i < n; ++i)
  {
    const NyGePoint3d& p = pts[indices[i]];
    if (!loop.empty())
    {
      const NyGePoint3d& q = pts[loop.back()];
      if (std::fabs(p.x - q.x) <= kTol && std::fabs(p.y - q.y) <= kTol) continue;
    }
    loop.push_back(indices[i]);
  }
  while (loop.size() > 1)
  {
    const NyGePoint3d& a = pts[loop.front()];
    const NyGePoint3d& b = pts[loop.back()];
    if (std::fabs(a.x - b.x) > kTol || std::fabs(a.y - b.y) > kTol) break;
    loop.pop_back();
  }
  return loop;
}

bool segmentsCross(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                   const NyGePoint3d& d)
{
  const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  return ((d1 > kTol && d2 < -kTol) || (d1 < -kTol && d2 > kTol)) &&
         ((d3 > kTol && d4 < -kTol) || (d3 < -kTol && d4 > kTol));
}

bool insideTriangle(const NyGePoint3d& p, const NyGePoint3d& a, const NyGePoint3d& b,
                    const NyGePoint3d& c)
{
  return cross(a, b, p) >= -kTol && cross(b, c, p) >= -kTol && cross(c, a, p) >= -kTol;
}

// Joins each hole to the outer loop (counter-clockwise outer, clockwise holes) through a
// segment that crosses no edge, giving one loop.
std::vector<int> bridgeHoles(std::vector<int> outer, std::vector<std::vector<int>> holes,
                             const NyGePoint3d* pts)
{
  std::sort(holes.begin(), holes.end(),
            [&](const std::vector<int>& a, const std::vector<int>& b)
            {
              double ax = -1e300, bx = -1e300;
              for (int i : a)
                ax = std::max(ax, pts[i].x);
              for (int i : b)
                bx = std::max(bx, pts[i].x);
              return ax > bx;
            });
  for (size_t h = 0; h < holes.size(); ++h)
  {
    const std::vector<int>& hole = holes[h];
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
      if (pts[hole[i]].x > pts[hole[m]].x) m = i;
    const NyGePoint3d& from = pts[hole[m]];
    // The nearest outer vertex whose bridge crosses no edge of the outer loop or any hole.
    long best = -1;
    double bestDistance = 1e300;
    for (size_t i = 0; i < outer.size(); ++i)
    {
      const NyGePoint3d& to = pts[outer[i]];
      const double distance = (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
      if (distance >= bestDistance) continue;
      bool clear = true;
      for (size_t j = 0; j < outer.size() && clear; ++j)
        clear = !segmentsCross(from, to, pts[outer[j]], pts[outer[(j + 1) % outer.size()]]);
      for (size_t k = h; k < holes.size() && clear; ++k)
        for (size_t j = 0; j < holes[k].size() && clear; ++j)
          clear =
              !segmentsCross(from, to, pts[holes[k][j]], pts[holes[k][(j + 1) % holes[k].size()]]);
      if (clear)
      {
        best = long(i);
        bestDistance = distance;
      }
    }
    if (best < 0) continue; // a hole that cannot be joined stays out
    std::vector<int> merged(outer.begin(), outer.begin() + best + 1);
    for (size_t i = 0; i <= hole.size(); ++i)
      merged.push_back(hole[(m + i) % hole.size()]);
    merged.insert(merged.end(), outer.begin() + best, outer.end());
    outer.swap(merged);
  }
  return outer;
}

// Ear clipping of a counter-clockwise loop; triangles are appended as (3, a, b, c).
void clipEars(std::vector<int> loop, const NyGePoint3d* pts, NyArray<int>& out)
{
  size_t guard = loop.size() * loop.size() + 16;
  size_t i = 0;
  while (loop.size() > 3 && guard-- > 0)
  {
    const size_t n = loop.size();
    const int a = loop[(i + n - 1) % n], b = loop[i % n], c = loop[(i + 1) % n];
    bool ear = cross(pts[a], pts[b], pts[c]) > kTol;
    for (size_t k = 0; k < n && ear; ++k)
    {
      const int p = loop[k];
      if (p == a || p == b || p == c) continue;
      const NyGePoint3d& q = pts[p];
      // Bridge vertices repeat the points of a, b or c.
      if ((std::fabs(q.x - pts[a].x) <= kTol && std::fabs(q.y - pts[a].y) <= kTol) ||
          (std::fabs(q.x - pts[b].x) <= kTol && std::fabs(q.y - pts[b].y) <= kTol) ||
          (std::fabs(q.x - pts[c].x) <= kTol && std::fabs(q.y - pts[c].y) <= kTol))
        continue;
      ear = !insideTriangle(q, pts[a], pts[b], pts[c]);
    }
    if (ear || guard < n)
    {
      // Past the guard the loop is not simple: cut the vertex anyway so that the work ends.
      if (std::fabs(cross(pts[a], pts[b], pts[c])) > kTol)
      {
        out.append(3);
        out.append(a);
        out.append(b);
        out.append(c);
      }
      loop.erase(loop.begin() + long(i % n));
      i = i % loop.size();
    }
    else
      i = (i + 1) % n;
  }
  if (loop.size() == 3 && std::fabs(cross(pts[loop[0]], pts[loop[1]], pts[loop[2]])) > kTol)
  {
    out.append(3);
    out.append(loop[0]);
    out.append(loop[1]);
    out.append(loop[2]);
  }
}

// Triangles of the face list (outer loops followed by their holes) and their visible edges.
void triangulateGlyph(NyTtfGlyph& glyph)
{
  glyph.triangles.clear();
  glyph.edgeVisible.clear();
  const NyGePoint3d* pts = glyph.contours.m_points.getPtr();
  const int n = int(glyph.faceList.length());
  const int* list = glyph.faceList.getPtr();
  for (int i = 0; i < n;)
  {
    const int count = list[i];
    if (count <= 0 || i + 1 + count > n) break;
    std::vector<int> outer = cleanLoop(list + i + 1, count, pts);
    i += count + 1;
    std::vector<std::vector<int>> holes;
    while (i < n && list[i] < 0)
    {
      const int holeCount = -list[i];
      if (i + 1 + holeCount > n) break;
      std::vector<int> hole = cleanLoop(list + i + 1, holeCount, pts);
      if (hole.size() >= 3)
      {
        if (loopArea(hole, pts) > 0) std::reverse(hole.begin(), hole.end());
        holes.push_back(hole);
      }
      i += holeCount + 1;
    }
    if (outer.size() < 3) continue;
    if (loopArea(outer, pts) < 0) std::reverse(outer.begin(), outer.end());
    clipEars(bridgeHoles(outer, holes, pts), pts, glyph.triangles);
  }
  // An edge is visible when it joins neighbours of one contour.
  std::map<int, int> closing;
  int first = 0;
  for (NyUInt32 c = 0; c < glyph.contours.m_counts.length(); ++c)
  {
    const int count = glyph.contours.m_counts[c];
    int last = first + count - 1;
    while (last > first && std::fabs(pts[last].x - pts[first].x) <= kTol &&
           std::fabs(pts[last].y - pts[first].y) <= kTol)
      --last;
    closing.emplace(first, last);
    closing.emplace(last, first);
    first += count;
  }
  for (NyUInt32 t = 0; t + 3 < glyph.triangles.length(); t += 4)
  {
    const int v[3] = {glyph.triangles[t + 1], glyph.triangles[t + 2], glyph.triangles[t + 3]};
    for (int e = 0; e < 3; ++e)
    {
      const int a = v[e], b = v[(e + 1) % 3];
      auto found = closing.find(a);
      const bool visible = (found != closing.end() && found->second == b) || std::abs(a - b) == 1;
      glyph.edgeVisible.append(visible ? kNyGiVisible : kNyGiInvisible);
    }
  }
}
} // namespace

void NyTrueTypeFontFT::fillGlyph(NyTtfGlyph& glyph)
{
  NyArray<NyGePoint3d>& pts = glyph.contours.m_points;
  NyArray<int>& counts = glyph.contours.m_counts;
  const NyUInt32 h = counts.length();
  if (h == 0 || !glyph.faceList.isEmpty()) return;
  if (pts.isEmpty()) throw NyError(eInvalidIndex);
  if (m_syntheticItalic)
  {
    const double shear = 0.36397023426620234;
    NyGePoint3d lo(1e20, 1e20, 0), hi(-1e20, -1e20, 0);
    for (NyUInt32 i = 0; i < pts.length(); ++i)
    {
      pts[i].x += shear * pts[i].y;
      lo.set(std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y), 0);
      hi.set(std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y), 0);
    }
    glyph.boxMin = lo;
    glyph.boxMax = hi;
  }
  struct Record
  {
    double area;
    bool hole;
    int count, first, parent;
  };
  std::vector<Record> list;
  NyGePoint3d lo(1e20, 1e20, 0), hi(-1e20, -1e20, 0);
  int first = 0;
  for (NyUInt32 c = 0; c < h; ++c)
  {
    const int count = counts[c];
    if (count <= 0 || NyUInt32(first + count) > pts.length()) break;
    double s = 0.0;
    for (int i = 0; i < count; ++i)
    {
      const NyGePoint3d& a = pts[NyUInt32(first + i)];
      const NyGePoint3d& b = pts[NyUInt32(first + (i + 1) % count)];
      s += b.x * a.y - a.x * b.y;
      lo.set(std::min(lo.x, a.x), std::min(lo.y, a.y), 0);
      hi.set(std::max(hi.x, a.x), std::max(hi.y, a.y), 0);
    }
    if (std::fabs(s) > kTol)
    {
      Record r{std::fabs(s), s < 0, count, first, -1};
      auto at =
          std::find_if(list.begin(), list.end(), [&](const Record& o) { return o.area < r.area; });
      list.insert(at, r);
    }
    first += count;
  }
  glyph.vertexCount = int(pts.length());
  if (list.empty()) return;
  if (m_notTrueTypeFormat)
  {
    glyph.boxMin = lo;
    glyph.boxMax = hi;
  }
  if (list[0].hole)
    for (Record& r : list)
      r.hole = !r.hole;
  const int n = int(list.size());
  const NyGePoint3d* base = pts.getPtr();
  auto inside = [&](const Record& q, const NyGePoint3d& p)
  { return isPointInPolygon(q.count, base + q.first, p); };
  if (n <= 8)
  {
    for (int p = n - 1; p >= 1; --p)
      for (int q = p - 1; q >= 0; --q)
      {
        const Record& P = list[size_t(p)];
        const Record& Q = list[size_t(q)];
        bool in = true;
        if (P.count < 6)
        {
          for (int i = 0; i < P.count && in; ++i)
          {
            const NyGePoint3d& a = base[P.first + i];
            const NyGePoint3d& b = base[P.first + (i + 1) % P.count];
            in = inside(Q, a) && inside(Q, NyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0));
          }
        }
        else
          in = inside(Q, base[P.first]) && inside(Q, base[P.first + P.count / 2]) &&
               inside(Q, base[P.first + P.count / 3]);
        if (in)
        {
          list[size_t(p)].parent = q;
          list[size_t(p)].hole = true;
          list[size_t(q)].hole = false;
          break;
        }
      }
  }
  else
  {
    for (int p = n - 1; p >= 1; --p)
    {
      if (!list[size_t(p)].hole) continue;
      const Record& P = list[size_t(p)];
      for (int q = p - 1; q >= 0; --q)
        if (inside(list[size_t(q)], base[P.first]) &&
            inside(list[size_t(q)], base[P.first + P.count / 2]))
        {
          list[size_t(p)].parent = q;
          break;
        }
    }
  }
  for (Record& r : list)
    if (r.parent < 0 || list[size_t(r.parent)].hole) r.hole = false;
  for (int o = 0; o < n; ++o)
  {
    if (list[size_t(o)].hole) continue;
    glyph.faceList.append(list[size_t(o)].count);
    for (int i = 0; i < list[size_t(o)].count; ++i)
      glyph.faceList.append(list[size_t(o)].first + i);
    for (int c = o + 1; c < n; ++c)
      if (list[size_t(c)].hole && list[size_t(c)].parent == o)
      {
        glyph.faceList.append(-list[size_t(c)].count);
        for (int i = 0; i < list[size_t(c)].count; ++i)
          glyph.faceList.append(list[size_t(c)].first + i);
      }
  }
  triangulateGlyph(glyph);
}

// ----- the glyph cache -----

NyResult NyTrueTypeFontFT::buildGlyph(int ch, NyGePoint2d& advance, NyGeBoundBlock3d& box,
                                      const NyFontRenderProps& props)
{
  if (!m_pFace || !m_pFace->face) return eCharacterNotFound;
  NyTtfGlyph* glyph = new NyTtfGlyph;
  const int q = props.quality;
  bool built;
  try
  {
    if (q <= 50)
      built = loadOutline(*glyph, ch, false);
    else
    {
      built = loadOutline(*glyph, ch, true);
      if (built) flattenArcs(*glyph, q >= 100 ? 0.02 : 4.0 - 0.04 * q);
    }
    if (built) fillGlyph(*glyph);
  }
  catch (...)
  {
    delete glyph;
    throw;
  }
  if (!built)
  {
    delete glyph;
    return eCharacterNotFound;
  }
  box.set(glyph->boxMin, glyph->boxMax);
  advance.set(glyph->advanceX, glyph->advanceY);
  m_pFace->glyphCache[ch] = glyph;
  return eOk;
}

NyTtfGlyph* NyTrueTypeFontFT::findGlyph(int ch, NyGePoint2d& advance, NyGeBoundBlock3d& box,
                                        const NyFontRenderProps& props, NyResult& result)
{
  NyMutexAutoLock lock(m_mutex);
  result = eOk;
  if (!m_pFace) return nullptr;
  auto found = m_pFace->glyphCache.find(ch);
  if (found != m_pFace->glyphCache.end()) return found->second;
  result = buildGlyph(ch, advance, box, props);
  found = m_pFace->glyphCache.find(ch);
  return found != m_pFace->glyphCache.end() ? found->second : nullptr;
}

NyResult NyTrueTypeFontFT::glyphBox(int ch, NyGeBoundBlock3d& box, NyGePoint2d* advance)
{
  NyGePoint2d adv;
  NyResult result;
  NyFontRenderProps props;
  NyTtfGlyph* glyph = findGlyph(ch, adv, box, props, result);
  if (!glyph) return result == eOk ? eCharacterNotFound : result;
  box.set(glyph->boxMin, glyph->boxMax);
  if (advance) advance->set(glyph->advanceX, glyph->advanceY);
  return eOk;
}

bool NyTrueTypeFontFT::glyphContours(int ch, NyArray<NyGePoint3d>& points, NyArray<int>& counts,
                                     NyArray<int>* faceList)
{
  NyGePoint2d adv;
  NyGeBoundBlock3d box;
  NyResult result;
  NyFontRenderProps props;
  NyTtfGlyph* glyph = findGlyph(ch, adv, box, props, result);
  if (!glyph) return false;
  points = glyph->contours.m_points;
  counts = glyph->contours.m_counts;
  if (faceList) *faceList = glyph->faceList;
  return true;
}

void NyTrueTypeFontFT::outputGlyph(NyTtfGlyph& glyph, NyGiConveyorGeometry* geometry,
                                   const NyFontRenderProps& props)
{
  if (glyph.contours.m_counts.isEmpty()) return;
  const NyGePoint3d* pts = glyph.contours.m_points.getPtr();
  const int listSize = int(glyph.faceList.length());
  const int* list = listSize ? glyph.faceList.getPtr() : nullptr;
  const int triangleSize = int(glyph.triangles.length());
  const bool triangles = (props.flags & NyFontRenderProps::kTriangles) != 0;
  NyGiEdgeData edges;
  if (triangleSize) edges.setVisibility(glyph.edgeVisible.getPtr());
  if (triangles && ((props.flags & NyFontRenderProps::kNoFaceNormals) || listSize))
  {
    if (triangleSize)
      geometry->shellProc(glyph.vertexCount, pts, triangleSize, glyph.triangles.getPtr(), &edges,
                          nullptr, nullptr);
  }
  else if (props.flags & NyFontRenderProps::kNoFaceNormals)
    geometry->shellProc(glyph.vertexCount, pts, listSize, list, nullptr, nullptr, nullptr);
  else if (listSize)
  {
    std::vector<NyGeVector3d> normals(glyph.contours.m_counts.length(), NyGeVector3d::unitZ);
    NyGiFaceData faceData;
    faceData.setNormals(normals.data());
    geometry->shellProc(glyph.vertexCount, pts, listSize, list, nullptr, &faceData, nullptr);
  }
  if (m_syntheticBold)
  {
    NyUInt32 first = 0;
    for (NyUInt32 c = 0; c < glyph.contours.m_counts.length(); ++c)
    {
      const int count = glyph.contours.m_counts[c];
      geometry->polylineProc(count, pts + first, nullptr, nullptr, -1);
      first += NyUInt32(count);
    }
  }
}

NyResult NyTrueTypeFontFT::renderChar(int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                                      const NyFontRenderProps& props)
{
  if (ch < 32) return eOk;
  const double spacing = (props.spacingFactor - 1.0) * m_averageWidth;
  NyResult r;
  NyTtfGlyph* glyph = findGlyph(ch, advance, m_scratchBox, props, r);
  if (!glyph)
  {
    advance.x += spacing;
    return r == eOk ? eCharacterNotFound : r;
  }
  NyGiGeometry* geometry = draw ? draw->rawGeometry() : nullptr;
  if (geometry)
  {
    if (draw->regenType() == kNyGiForExtents)
    {
      if (props.flags & NyFontRenderProps::kNoExtentsGeometry)
      {
        advance.set(glyph->advanceX + spacing, glyph->advanceY);
        return r;
      }
      if (!glyph->contours.m_counts.isEmpty())
      {
        const NyGePoint3d diagonal[2] = {glyph->boxMin, glyph->boxMax};
        geometry->polyline(2, diagonal, nullptr, -1);
      }
      else if (std::fabs(glyph->advanceX) > kTol || std::fabs(glyph->advanceY) > kTol)
      {
        const NyGePoint3d segment[2] = {NyGePoint3d(0, 0, 0),
                                        NyGePoint3d(glyph->advanceX, glyph->advanceY, 0)};
        geometry->polyline(2, segment, nullptr, -1);
      }
    }
    else
    {
      NyUInt32 first = 0;
      const NyGePoint3d* pts = glyph->contours.m_points.getPtr();
      for (NyUInt32 c = 0; c < glyph->contours.m_counts.length(); ++c)
      {
        const int count = glyph->contours.m_counts[c];
        geometry->polyline(count, pts + first, nullptr, -1);
        first += NyUInt32(count);
      }
      const double lines[3] = {m_descent, m_ascent, 0.5 * m_capitalHeight};
      const NyUInt16 bits[3] = {NyFontRenderProps::kUnderline, NyFontRenderProps::kOverline,
                                NyFontRenderProps::kStrikeThrough};
      for (int i = 0; i < 3; ++i)
        if (props.flags & bits[i])
        {
          const NyGePoint3d segment[2] = {NyGePoint3d(0, lines[i], 0),
                                          NyGePoint3d(glyph->advanceX, lines[i], 0)};
          geometry->polyline(2, segment, nullptr, -1);
        }
    }
  }
  advance.set(glyph->advanceX + spacing, glyph->advanceY);
  return r;
}

NyResult NyTrueTypeFontFT::renderCharToConveyor(int ch, NyGePoint2d& advance,
                                                NyGiConveyorGeometry* geometry,
                                                const NyFontRenderProps& props)
{
  if (ch < 32) return eOk;
  NyGeBoundBlock3d box;
  NyResult r;
  NyTtfGlyph* glyph = findGlyph(ch, advance, box, props, r);
  const double spacing = (props.spacingFactor - 1.0) * m_averageWidth;
  if (glyph)
  {
    advance.set(glyph->advanceX, glyph->advanceY);
    if (geometry) outputGlyph(*glyph, geometry, props);
    advance.x += spacing;
  }
  else
    advance.x = spacing;
  const bool decorate =
      glyph ? (props.flags & (NyFontRenderProps::kUnderline | NyFontRenderProps::kOverline |
                              NyFontRenderProps::kStrikeThrough)) != 0
            : (props.flags & NyFontRenderProps::kStrikeThrough) != 0;
  if (geometry && decorate)
  {
    const double lines[3] = {m_descent, m_ascent, 0.5 * m_capitalHeight};
    const NyUInt16 bits[3] = {NyFontRenderProps::kUnderline, NyFontRenderProps::kOverline,
                              NyFontRenderProps::kStrikeThrough};
    for (int i = 0; i < 3; ++i)
      if (props.flags & bits[i])
      {
        const NyGePoint3d segment[2] = {NyGePoint3d(0, lines[i], 0),
                                        NyGePoint3d(advance.x, lines[i], 0)};
        geometry->polylineProc(2, segment, nullptr, nullptr, -1);
      }
  }
  return eOk;
}

void NyTrueTypeFontFT::decorationSegments(int ch, NyGePoint2d& advance, NyGePoint3d* overline,
                                          NyGePoint3d* underline, const NyFontRenderProps& props)
{
  NyMutexAutoLock lock(m_mutex);
  if (!m_pFace) return;
  auto found = m_pFace->glyphCache.find(ch);
  if (found == m_pFace->glyphCache.end()) return;
  const NyTtfGlyph& glyph = *found->second;
  advance.set(glyph.advanceX + (props.spacingFactor - 1.0) * m_averageWidth, glyph.advanceY);
  if (underline)
  {
    underline[0].x = 0;
    underline[0].y = m_descent;
    underline[1].x = advance.x;
    underline[1].y = m_descent;
  }
  if (overline)
  {
    overline[0].x = 0;
    overline[0].y = m_ascent;
    overline[1].x = advance.x;
    overline[1].y = m_ascent;
  }
}
