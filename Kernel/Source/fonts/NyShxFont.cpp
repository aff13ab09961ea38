// NyShxFont, NyShxBigFont: reading SHX files, the glyph cache and drawing characters.
#include "NyShxFont.h"

#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyShxShapeReader.h"
#include "NyStreamBuf.h"

#include <cmath>
#include <cstring>
#include <string>

NY_CONS_DEFINE_MEMBERS(NyShxFont, NyFont)
NY_CONS_DEFINE_MEMBERS(NyShxBigFont, NyShxFont)

namespace
{
const double kTol = 1e-10;

// Little-endian reads from a byte array, bounded by its size.
class ByteReader
{
public:
  ByteReader(const std::vector<NyUInt8>& data, NyUInt32 pos) : m_data(data), m_pos(pos) {}
  NyUInt8 byte()
  {
    if (m_pos >= m_data.size()) throw NyError(eInvalidIndex);
    return m_data[m_pos++];
  }
  NyUInt16 u16()
  {
    const NyUInt16 low = byte();
    return NyUInt16(low | (NyUInt16(byte()) << 8));
  }
  NyUInt32 pos() const { return m_pos; }
  void setPos(NyUInt32 pos) { m_pos = pos; }

private:
  const std::vector<NyUInt8>& m_data;
  NyUInt32 m_pos;
};

NyUInt16 streamU16(NyStreamBuf* stream)
{
  NyUInt8 b[2];
  stream->getBytes(b, 2);
  return NyUInt16(b[0] | (b[1] << 8));
}

NyUInt32 streamU32(NyStreamBuf* stream)
{
  NyUInt8 b[4];
  stream->getBytes(b, 4);
  return NyUInt32(b[0]) | (NyUInt32(b[1]) << 8) | (NyUInt32(b[2]) << 16) | (NyUInt32(b[3]) << 24);
}

bool sameScale(double x, double y)
{
  return std::fabs(x - 1.0) <= kTol && std::fabs(y - 1.0) <= kTol;
}
} // namespace

// ----- glyph records -----

void NyShxGlyph::clear()
{
  valid = false;
  advance.set(0, 0);
  boxMin.set(0, 0);
  boxMax.set(0, 0);
  outlines.m_points.clear();
  outlines.m_counts.clear();
  arcs.clear();
  circles.clear();
}

// ----- the font -----

NyShxFont::~NyShxFont()
{
  for (auto& entry : m_shapes)
    for (NyShxGlyph*& glyph : entry.second.cache)
      if (glyph) glyph->release();
}

NyUInt32 NyShxFont::readHeaderKind(NyStreamBuf* stream)
{
  stream->seek(0, 0);
  char header[41] = {};
  stream->getBytes(header, 23);
  if (static_cast<NyUInt8>(header[22]) != 0x1A)
  {
    int pos = 23;
    while (pos < 40)
    {
      header[pos] = static_cast<char>(stream->getByte());
      if (static_cast<NyUInt8>(header[pos++]) == 0x1A) break;
    }
  }
  // The header is a zero-terminated text; the first keyword found decides.
  const char* text = header;
  if (std::strstr(text, "bigfont")) return kBigFont;
  if (std::strstr(text, "unifont 1.0")) return kUnifont;
  if (std::strstr(text, "shapes 1.1")) return kShapes11 | kShapes11Exact;
  if (std::strstr(text, "1.0")) return kShapes10;
  if (std::strstr(text, "1.1")) return kShapes11;
  return 0;
}

NyResult NyShxFont::openFromStream(NyStreamBuf* stream)
{
  if (!stream) return eFileInternalErr;
  const NyUInt32 kind = readHeaderKind(stream);
  setKindFlags(kind);
  if (kind == 0) return eFileInternalErr;
  const NyUInt32 headerEnd = NyUInt32(stream->tell());
  const NyUInt64 length = stream->length();
  if (length > 0x7FFFFFFF) return eFileInternalErr;
  m_data.resize(size_t(length));
  stream->seek(0, 0);
  if (length) stream->getBytes(m_data.data(), NyUInt32(length));

  ByteReader in(m_data, headerEnd);
  bool hasInfo = false;
  NyUInt32 infoOffset = 0;
  try
  {
    const bool unifont = (kind & kUnifont) != 0;
    if (!unifont)
    {
      m_firstShape = in.u16();
      m_lastShape = in.u16();
    }
    const NyUInt16 n = in.u16();
    if (unifont)
    {
      for (NyUInt32 i = 0; i < n; ++i)
      {
        const NyUInt32 entry = in.pos();
        const NyUInt16 number = in.u16();
        const NyInt16 size = static_cast<NyInt16>(in.u16());
        const NyUInt32 offset = entry + 4;
        m_shapes.emplace(number, ShapeEntry{offset, {}});
        if (i == 0 && number == 0)
        {
          hasInfo = true;
          infoOffset = offset;
        }
        in.setPos(NyUInt32(NyInt64(offset) + size));
      }
      if (in.pos() > m_data.size()) return eFileInternalErr;
    }
    else if (n > 0)
    {
      // The index must lie inside the file before anything is taken from it.
      if (NyUInt64(in.pos()) + 4ull * n > m_data.size()) return eFileInternalErr;
      NyInt64 sum = 0;
      bool has127 = false, has248 = false;
      std::vector<NyUInt16> numbers;
      for (NyUInt32 i = 0; i < n; ++i)
      {
        const NyUInt16 number = in.u16();
        const NyInt16 size = static_cast<NyInt16>(in.u16());
        has127 |= number == 127;
        has248 |= number == 248;
        if (number == 0)
        {
          hasInfo = true;
          infoOffset = NyUInt32(sum);
        }
        m_shapes.emplace(number, ShapeEntry{NyUInt32(sum), {}});
        sum += size;
      }
      if (sum > NyInt64(m_data.size())) return eFileInternalErr;
      for (auto& entry : m_shapes)
        entry.second.offset += in.pos();
      infoOffset += in.pos();
      if (has127 && has248 && !(kind & kShapes11Exact)) setKindFlags(kind | kHasSignShapes);
    }
  }
  catch (const NyError&)
  {
    // Entries that run past the end of the file.
    return eFileInternalErr;
  }

  if (hasInfo)
  {
    ByteReader info(m_data, infoOffset);
    while (info.byte() != 0)
    {
    }
    m_above = info.byte();
    m_below = info.byte();
    m_modes = info.byte();
  }
  if (std::fabs(m_above) <= kTol)
  {
    m_above = 1.0;
    m_below = 0.0;
    if (hasInfo && m_shapes.count(65))
    {
      // Without a stated height the top of the "A" gives it.
      NyShxShapeReader reader(*this, false);
      std::deque<NyGePoint2d> stack;
      reader.positionStack = &stack;
      reader.buildRuns = false;
      reader.fontKind = kindFlags();
      NyGePoint2d end;
      if (reader.drawShape(*this, 65, end, false) == eOk) m_above = std::ceil(reader.box.max.y);
      if (m_above <= kTol) m_above = 1.0;
    }
  }
  return eOk;
}

NyResult NyShxBigFont::openFromStream(NyStreamBuf* stream)
{
  if (!stream) return eFileInternalErr;
  const NyUInt32 kind = readHeaderKind(stream);
  setKindFlags(kind);
  const NyUInt64 length = stream->length();
  streamU16(stream);
  const NyUInt16 m = streamU16(stream);
  const NyUInt16 r = streamU16(stream);
  const NyUInt64 p = stream->tell() + 4ull * r;
  const NyUInt64 dataStart = p + 8ull * m;
  // The ranges, the index and at least the information's bytes must lie inside the file.
  if (dataStart >= length) throw NyError(eInvalidIndex);
  for (NyUInt32 i = 0; i < r; ++i)
  {
    const NyUInt16 first = streamU16(stream);
    m_escapeRanges.emplace_back(first, streamU16(stream));
  }
  for (NyUInt32 i = 0; i < m; ++i)
  {
    const NyUInt16 number = streamU16(stream);
    streamU16(stream);
    const NyUInt32 position = streamU32(stream);
    m_shapes.emplace(number, ShapeEntry{NyUInt32(position - NyUInt32(dataStart)), {}});
  }
  m_data.resize(size_t(length - dataStart));
  stream->getBytes(m_data.data(), NyUInt32(m_data.size()));

  ByteReader info(m_data, 0);
  while (info.byte() != 0)
  {
  }
  NyUInt8 b[5];
  for (NyUInt8& v : b)
    v = info.byte();
  m_subshapeHeight = b[0] == 0 ? 8 : b[0];
  m_above = m_subshapeHeight;
  m_below = b[1];
  m_modes = b[2];
  m_subshapeWidth = b[1] != 0 ? m_subshapeHeight : b[3];
  return eOk;
}

bool NyShxBigFont::isBigFontLeadCode(NyUInt16 code) const
{
  for (const auto& range : m_escapeRanges)
    if (range.first <= code && code <= range.second) return true;
  return false;
}

NyResult NyShxFont::loadFromRecords(NyStreamBuf* stream, int n, int dataSize, int above, int below,
                                    NyUInt8 modes, NyUInt32 kindFlags)
{
  for (int i = 0; i < n; ++i)
  {
    const NyUInt16 number = streamU16(stream);
    m_shapes.emplace(number, ShapeEntry{streamU32(stream), {}});
  }
  m_data.resize(size_t(dataSize > 0 ? dataSize : 0));
  if (!m_data.empty()) stream->getBytes(m_data.data(), NyUInt32(m_data.size()));
  m_above = above;
  m_below = below;
  m_modes = modes;
  setKindFlags(kindFlags);
  return eOk;
}

bool NyShxFont::hasCode(int ch) const
{
  return m_shapes.count(NyUInt16(ch & 0xFFFF)) != 0;
}

int NyShxFont::collectCodes(NyArray<int>& codes) const
{
  codes.clear();
  for (const auto& entry : m_shapes)
    codes.append(entry.first);
  return int(codes.length());
}

NyString NyShxFont::shapeNameOf(NyUInt16 number) const
{
  auto found = m_shapes.find(number);
  if (found == m_shapes.end()) return NyString();
  ByteReader in(m_data, found->second.offset);
  std::string name;
  while (const NyUInt8 c = in.byte())
    name += char(c);
  return NyString(name.c_str(), CP_CURRENT);
}

NyUInt16 NyShxFont::shapeNumberOf(const NyString& name) const
{
  for (const auto& entry : m_shapes)
    if (shapeNameOf(entry.first).iCompare(name) == 0) return entry.first;
  return 0;
}

void NyShxFont::setSourceFileName(const NyString& name)
{
  NyMutexAutoLock lock(m_nameLock);
  m_fileName = name;
}

NyString NyShxFont::sourceFileName() const
{
  NyMutexAutoLock lock(m_nameLock);
  return m_fileName;
}

void NyShxFont::describeInto(NyFontIdentity& identity) const
{
  identity.fileName = sourceFileName();
}

NyFontPtr createShxFont(NyStreamBuf* stream)
{
  NyUInt32 kind = 0;
  try
  {
    kind = NyShxFont::readHeaderKind(stream);
  }
  catch (const NyError&)
  {
    kind = 0;
  }
  if (kind == 0) return NyFontPtr();
  NyRxClass* cls = (kind & NyFont::kBigFont) ? NyShxBigFont::desc() : NyShxFont::desc();
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  NyShxFont* font = NyShxFont::cast(object.get());
  if (!font) throw NyError(eNotThatKindOfClass);
  if (font->openFromStream(stream) != eOk) return NyFontPtr();
  return NyFontPtr(font);
}

// ----- per-string state -----

NyShxTextState* createShxTextState(bool wanted)
{
  return wanted ? new NyShxTextState : nullptr;
}

void destroyShxTextState(NyShxTextState* state)
{
  if (!state) return;
  if (state->scratch) state->scratch->release();
  delete state;
}

bool shxStateHasScale(const NyShxTextState* state)
{
  return state && !sameScale(state->scaleX, state->scaleY);
}

void releaseShxGlyph(NyShxGlyph* glyph)
{
  if (glyph) glyph->release();
}

// ----- building glyphs -----

namespace
{
// Moves the state's position stack along with the character just drawn; runs however the
// build ends.
class StackFixUp
{
public:
  StackFixUp(NyShxTextState* state, const NyFontRenderProps& props) : m_state(state)
  {
    if (!state) return;
    m_size = state->positions.size();
    if (m_size) m_top = state->positions.back();
    m_forget = (props.flags & NyFontRenderProps::kLastChar) != 0;
  }
  ~StackFixUp()
  {
    if (!m_state || m_state->positions.empty()) return;
    NyGePoint2d& top = m_state->positions.back();
    if (m_state->positions.size() > m_size)
      top = advance;
    else if (std::hypot(top.x - m_top.x, top.y - m_top.y) > kTol)
      top.set(top.x - advance.x, top.y - advance.y);
    else
      top.set(top.x + advance.x, top.y + advance.y);
    if (m_forget) m_state->positions.clear();
  }
  NyGePoint2d advance{0.0, 0.0};

private:
  NyShxTextState* m_state;
  size_t m_size = 0;
  NyGePoint2d m_top{0.0, 0.0};
  bool m_forget = false;
};
} // namespace

NyShxGlyph* buildShxGlyph(NyShxFont* font, int ch, const NyFontRenderProps& props, bool forExtents,
                          NyShxTextState** statePtr)
{
  NyShxTextState* state = statePtr ? *statePtr : nullptr;
  if (ch == 0)
  {
    if (state)
    {
      state->scaleX = state->scaleY = 1.0;
      state->positions.clear();
    }
    return nullptr;
  }
  if (!font) return nullptr;
  StackFixUp fixUp(state, props);
  const bool boxOnly = (props.flags & NyFontRenderProps::kBoxOnly) != 0;
  bool useCache = !(boxOnly && !forExtents);
  if (state && !sameScale(state->scaleX, state->scaleY)) useCache = false;

  auto& shapes = font->shapes();
  NyUInt16 code = NyUInt16(ch & 0xFFFF);
  if (!shapes.count(code))
  {
    code = ch == 160 ? 32 : 63;
    if (!shapes.count(code)) return nullptr;
  }
  const int variant = ((props.flags & NyFontRenderProps::kVertical) ? 2 : 0) + (boxOnly ? 1 : 0);
  if (useCache)
  {
    NyMutexAutoLock lock(static_cast<NyMutex&>(*font));
    NyShxGlyph* cached = shapes[code].cache[variant];
    if (cached && cached->valid)
    {
      cached->addRef();
      fixUp.advance = cached->advance;
      return cached;
    }
  }

  NyShxGlyph* glyph;
  if (state)
  {
    if (!state->scratch) state->scratch = new NyShxGlyph;
    glyph = state->scratch;
    glyph->clear();
    glyph->addRef();
  }
  else
    glyph = new NyShxGlyph;

  NyShxShapeReader reader(*font, boxOnly);
  reader.props = props;
  if (!boxOnly)
  {
    reader.emitGeometry = true;
    reader.output = glyph;
  }
  reader.box = NyShxBox::empty();
  reader.fontKind = font->kindFlags();
  if (state)
  {
    reader.scaleX = state->scaleX;
    reader.scaleY = state->scaleY;
  }
  std::deque<NyGePoint2d> localStack;
  reader.positionStack = state ? &state->positions : &localStack;
  NyGePoint2d end(0.0, 0.0);
  NyResult result;
  try
  {
    result = reader.drawShape(*font, code, end, false);
  }
  catch (...)
  {
    glyph->release();
    throw;
  }
  if (result != eOk)
  {
    glyph->release();
    return nullptr;
  }
  if (reader.drewSomething && !reader.box.isEmpty())
  {
    glyph->boxMin = reader.box.min;
    glyph->boxMax = reader.box.max;
  }
  else
  {
    glyph->boxMin.set(0, 0);
    glyph->boxMax = boxOnly ? end : NyGePoint2d(0, 0);
  }
  glyph->advance = end;
  fixUp.advance = end;
  if (state)
  {
    state->scaleX = reader.scaleX;
    state->scaleY = reader.scaleY;
  }
  glyph->valid = sameScale(reader.scaleX, reader.scaleY);
  if (glyph->outlines.m_points.isEmpty())
  {
    glyph->valid = false;
    return glyph;
  }
  if (!useCache || !glyph->valid) return glyph;
  NyMutexAutoLock lock(static_cast<NyMutex&>(*font));
  NyShxGlyph*& slot = shapes[code].cache[variant];
  if (!slot)
  {
    NyShxGlyph* copy = new NyShxGlyph;
    copy->valid = glyph->valid;
    copy->advance = glyph->advance;
    copy->boxMin = glyph->boxMin;
    copy->boxMax = glyph->boxMax;
    copy->outlines.m_points = glyph->outlines.m_points;
    copy->outlines.m_counts = glyph->outlines.m_counts;
    copy->arcs = glyph->arcs;
    copy->circles = glyph->circles;
    slot = copy;
  }
  return glyph;
}

// ----- drawing -----

namespace
{
struct Decoration
{
  NyGePoint3d from, to;
  int kind; // 0 underline, 1 overline, 2 strike-through
};

// The requested decoration lines of a character whose advance is x.
int decorations(const NyShxFont* font, const NyFontRenderProps& props, double x, Decoration out[3])
{
  const double above = font->aboveBaseline();
  const double x0 = -0.15 * above, x1 = x0 + x;
  int n = 0;
  if (props.flags & NyFontRenderProps::kUnderline)
    out[n++] = {NyGePoint3d(x0, -0.2 * above, 0), NyGePoint3d(x1, -0.2 * above, 0), 0};
  if (props.flags & NyFontRenderProps::kOverline)
    out[n++] = {NyGePoint3d(x0, 1.2 * above, 0), NyGePoint3d(x1, 1.2 * above, 0), 1};
  if (props.flags & NyFontRenderProps::kStrikeThrough)
    out[n++] = {NyGePoint3d(x0, 0.5 * above, 0), NyGePoint3d(x1, 0.5 * above, 0), 2};
  return n;
}

bool samePoint(const NyGePoint2d& a, const NyGePoint2d& b)
{
  return std::hypot(a.x - b.x, a.y - b.y) <= kTol;
}

NyGePoint3d p3(const NyGePoint2d& p)
{
  return NyGePoint3d(p.x, p.y, 0.0);
}
} // namespace

NyResult drawShxCharToConveyor(NyShxFont* font, int ch, NyGePoint2d& advance,
                               NyGiConveyorGeometry* geometry, const NyFontRenderProps& props,
                               NyShxTextState** state)
{
  NyShxGlyph* glyph = buildShxGlyph(font, ch, props, false, state);
  if (!glyph)
  {
    advance.set(0, 0);
    return eCharacterNotFound;
  }
  advance = glyph->advance;
  if (geometry)
  {
    const NyGeVector3d normal(0, 0, 1);
    const NyArray<NyGePoint3d>& points = glyph->outlines.m_points;
    NyUInt32 first = 0;
    for (NyUInt32 i = 0; i < glyph->outlines.m_counts.length(); ++i)
    {
      const int count = glyph->outlines.m_counts[i];
      geometry->polylineProc(count, points.getPtr() + first, &normal, nullptr, -1);
      first += NyUInt32(count);
    }
    for (const NyShxGlyph::Arc& arc : glyph->arcs)
      geometry->circularArcProc(p3(arc.start), p3(arc.middle), p3(arc.end), kNyGiArcSimple,
                                nullptr);
    for (const NyShxGlyph::Circle& circle : glyph->circles)
      geometry->circleProc(p3(circle.center), circle.radius, normal, nullptr);
    Decoration lines[3];
    const int n = decorations(font, props, glyph->advance.x, lines);
    for (int i = 0; i < n; ++i)
      geometry->polylineProc(2, &lines[i].from, &normal, nullptr, -1);
  }
  advance.x *= props.spacingFactor;
  glyph->release();
  return eOk;
}

NyResult drawShxChar(NyShxFont* font, int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                     const NyFontRenderProps& props, NyShxTextState** state)
{
  const bool extentsKind = draw && draw->regenType() == kNyGiForExtents;
  NyShxGlyph* glyph = buildShxGlyph(font, ch, props, extentsKind, state);
  if (!glyph)
  {
    advance.set(0, 0);
    return eCharacterNotFound;
  }
  advance = glyph->advance;
  NyGiGeometry* geometry = draw ? draw->rawGeometry() : nullptr;
  if (geometry)
  {
    const NyGeVector3d normal(0, 0, 1);
    if (extentsKind)
    {
      const NyGePoint2d origin(0, 0);
      if (!samePoint(glyph->boxMin, origin) || !samePoint(glyph->boxMax, origin))
      {
        const NyGePoint3d diagonal[2] = {p3(glyph->boxMin), p3(glyph->boxMax)};
        geometry->polyline(2, diagonal, &normal, -1);
      }
    }
    else
    {
      const NyArray<NyGePoint3d>& points = glyph->outlines.m_points;
      NyUInt32 first = 0;
      for (NyUInt32 i = 0; i < glyph->outlines.m_counts.length(); ++i)
      {
        const int count = glyph->outlines.m_counts[i];
        geometry->polyline(count, points.getPtr() + first, &normal, -1);
        first += NyUInt32(count);
      }
      for (const NyShxGlyph::Arc& arc : glyph->arcs)
        geometry->circularArc(p3(arc.start), p3(arc.middle), p3(arc.end), kNyGiArcSimple);
      for (const NyShxGlyph::Circle& circle : glyph->circles)
        geometry->circle(p3(circle.center), circle.radius, normal);
    }
    Decoration lines[3];
    const int n = decorations(font, props, glyph->advance.x, lines);
    const bool flat = samePoint(glyph->boxMin, glyph->boxMax);
    double previousY = 0.0;
    for (int i = 0; i < n; ++i)
    {
      NyGePoint3d segment[2] = {lines[i].from, lines[i].to};
      if (extentsKind && flat)
      {
        // A character without a box still spans the decorated height.
        if (lines[i].kind == 0)
          segment[1].y = 0.0;
        else if (lines[i].kind == 1)
          segment[0].y = previousY;
      }
      previousY = lines[i].from.y;
      geometry->polyline(2, segment, &normal, -1);
    }
  }
  advance.x *= props.spacingFactor;
  glyph->release();
  return eOk;
}

NyResult NyShxFont::renderCharToConveyor(int ch, NyGePoint2d& advance,
                                         NyGiConveyorGeometry* geometry,
                                         const NyFontRenderProps& props)
{
  return drawShxCharToConveyor(this, ch, advance, geometry, props, nullptr);
}

NyResult NyShxFont::renderChar(int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                               const NyFontRenderProps& props)
{
  return drawShxChar(this, ch, advance, draw, props, nullptr);
}

void NyShxFont::decorationSegments(int ch, NyGePoint2d& advance, NyGePoint3d* overline,
                                   NyGePoint3d* underline, const NyFontRenderProps& props)
{
  NyShxGlyph* glyph = buildShxGlyph(this, ch, props, false, nullptr);
  if (!glyph)
  {
    advance.x *= props.spacingFactor;
    return;
  }
  advance = glyph->advance;
  const double x0 = -0.15 * m_above, x1 = x0 + glyph->advance.x;
  if ((props.flags & NyFontRenderProps::kUnderline) && underline)
  {
    underline[0].set(x0, -0.2 * m_above, 0);
    underline[1].set(x1, -0.2 * m_above, 0);
  }
  if ((props.flags & NyFontRenderProps::kOverline) && overline)
  {
    overline[0].set(x0, 1.2 * m_above, 0);
    overline[1].set(x1, 1.2 * m_above, 0);
  }
  advance.x *= props.spacingFactor;
  glyph->release();
}
