// NyGiFill: copying, comparison, filing and class registration of the fill descriptions.
#include "Gi/NyGiFill.h"

#include "NyError.h"
#include "NyRxClass.h"

#include <cstring>

NY_CONS_DEFINE_MEMBERS(NyGiFill, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyGiHatchPattern, NyGiFill)
NY_CONS_DEFINE_MEMBERS(NyGiFillHatch, NyGiHatchPattern)

namespace
{
// The record versions: the base fill has one; hatch patterns gained lineweight and colour (2),
// alpha (3) and the chained next pattern (4).
const NyUInt8 kFillVersion = 0;
const NyUInt8 kHatchPatternVersion = 4;
const NyUInt8 kNextFollows = 1;
const NyUInt8 kOpaque = 255;

// Doubles of fills compare equal within this distance, bounds included.
bool nearlyEqual(double a, double b)
{
  const double difference = a - b;
  return difference >= -1e-10 && difference <= 1e-10;
}

// Appends little-endian values to a byte buffer.
class Writer
{
public:
  explicit Writer(NyBinaryData& buffer) : m_buffer(buffer) {}
  void byte(NyUInt8 value) { put(value, 1); }
  void int32(NyInt32 value) { put(static_cast<NyUInt32>(value), 4); }
  void uint32(NyUInt32 value) { put(value, 4); }
  void real(double value)
  {
    NyUInt64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    put(bits, 8);
  }

private:
  void put(NyUInt64 value, unsigned size)
  {
    const NyUInt32 at = m_buffer.length();
    m_buffer.resize(at + size);
    NyUInt8* out = m_buffer.data() + at;
    for (unsigned i = 0; i < size; ++i)
      out[i] = static_cast<NyUInt8>(value >> (8 * i));
  }

  NyBinaryData& m_buffer;
};

// Reads little-endian values at a cursor and advances it.
class Reader
{
public:
  explicit Reader(const NyUInt8*& cursor) : m_cursor(cursor) {}
  NyUInt8 byte() { return static_cast<NyUInt8>(get(1)); }
  NyInt32 int32() { return static_cast<NyInt32>(static_cast<NyUInt32>(get(4))); }
  NyUInt32 uint32() { return static_cast<NyUInt32>(get(4)); }
  double real()
  {
    const NyUInt64 bits = get(8);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }
  // A count of elements: a negative one cannot come from saveTo.
  NyUInt32 count()
  {
    const NyInt32 n = int32();
    if (n < 0) throw NyError(eInvalidInput);
    return static_cast<NyUInt32>(n);
  }

private:
  NyUInt64 get(unsigned size)
  {
    NyUInt64 value = 0;
    for (unsigned i = 0; i < size; ++i)
      value |= static_cast<NyUInt64>(m_cursor[i]) << (8 * i);
    m_cursor += size;
    return value;
  }

  const NyUInt8*& m_cursor;
};

// A new hatch pattern made through its class, for the next layer of a chain.
NyGiHatchPatternPtr newHatchPattern()
{
  NyRxClass* cls = NyGiHatchPattern::desc();
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr made = cls->create();
  if (made.isNull()) throw NyError_NotThatKindOfClass(nullptr, cls);
  return NyGiHatchPatternPtr(made.get()); // NyError_NotThatKindOfClass when it is none
}

bool sameLines(const NyHatchPattern& a, const NyHatchPattern& b)
{
  for (NyUInt32 i = 0; i < a.length(); ++i)
  {
    const NyHatchPatternLine& x = a[i];
    const NyHatchPatternLine& y = b[i];
    if (!nearlyEqual(x.m_dLineAngle, y.m_dLineAngle) ||
        !nearlyEqual(x.m_basePoint.x, y.m_basePoint.x) ||
        !nearlyEqual(x.m_basePoint.y, y.m_basePoint.y) ||
        !nearlyEqual(x.m_patternOffset.x, y.m_patternOffset.x) ||
        !nearlyEqual(x.m_patternOffset.y, y.m_patternOffset.y) ||
        x.m_dashes.length() != y.m_dashes.length())
      return false;
    for (NyUInt32 k = 0; k < x.m_dashes.length(); ++k)
      if (!nearlyEqual(x.m_dashes[k], y.m_dashes[k])) return false;
  }
  return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// NyGiFill

void NyGiFill::copyFrom(const NyRxObject* source)
{
  NyGiFillPtr fill = NyGiFillPtr::cast(source);
  if (fill.isNull()) throw NyError(eNotApplicable);
  m_dFillParameter = fill->m_dFillParameter;
}

bool NyGiFill::operator==(const NyGiFill& other) const
{
  return isA() == other.isA() && nearlyEqual(m_dFillParameter, other.m_dFillParameter);
}

void NyGiFill::saveTo(NyBinaryData& buffer) const
{
  Writer out(buffer);
  out.byte(kFillVersion);
  out.real(m_dFillParameter);
}

void NyGiFill::loadFrom(const NyUInt8*& cursor)
{
  Reader in(cursor);
  if (in.byte() != kFillVersion) throw NyError(eInvalidInput);
  m_dFillParameter = in.real();
}

// ---------------------------------------------------------------------------------------------
// NyGiHatchPattern

NyGiHatchPattern::NyGiHatchPattern() = default;

void NyGiHatchPattern::copyFrom(const NyRxObject* source)
{
  NyGiHatchPatternPtr pattern = NyGiHatchPatternPtr::cast(source);
  if (pattern.isNull()) throw NyError(eNotApplicable);
  // The source's next pattern is held before the receiver's is replaced: when the source is the
  // receiver itself, replacing first would copy the new, empty layer into itself.
  if (NyGiHatchPatternPtr sourceNext = pattern->m_pNext)
  {
    NyGiHatchPatternPtr next = newHatchPattern();
    m_pNext = next;
    next->copyFrom(sourceNext);
  }
  m_color = pattern->m_color;
  m_nLineWeight = pattern->m_nLineWeight;
  m_nFlags = pattern->m_nFlags;
  m_dScale = pattern->m_dScale;
  m_transparency = pattern->m_transparency;
  m_lines = pattern->m_lines;
  NyGiFill::copyFrom(source);
}

bool NyGiHatchPattern::operator==(const NyGiFill& otherFill) const
{
  if (isA() != otherFill.isA()) return false;
  const auto* other = dynamic_cast<const NyGiHatchPattern*>(&otherFill);
  if (!other || !nearlyEqual(fillParameter(), other->fillParameter()) ||
      m_lines.length() != other->m_lines.length() || m_nFlags != other->m_nFlags ||
      !nearlyEqual(m_dScale, other->m_dScale) || m_color != other->m_color ||
      m_nLineWeight != other->m_nLineWeight)
    return false;
  if (m_pNext.isNull() != other->m_pNext.isNull()) return false;
  if (!m_pNext.isNull() && *m_pNext != *other->m_pNext) return false;
  return sameLines(m_lines, other->m_lines);
}

void NyGiHatchPattern::saveTo(NyBinaryData& buffer) const
{
  Writer out(buffer);
  out.byte(kHatchPatternVersion);
  out.uint32(m_nFlags);
  out.real(m_dScale);
  out.int32(m_nLineWeight);
  out.uint32(m_color.color());
  out.int32(m_transparency.isByAlpha() ? m_transparency.alpha() : kOpaque);
  out.byte(m_pNext.isNull() ? 0 : kNextFollows);
  out.int32(static_cast<NyInt32>(m_lines.length()));
  for (NyUInt32 i = 0; i < m_lines.length(); ++i)
  {
    const NyHatchPatternLine& line = m_lines[i];
    out.real(line.m_dLineAngle);
    out.real(line.m_basePoint.x);
    out.real(line.m_basePoint.y);
    out.real(line.m_patternOffset.x);
    out.real(line.m_patternOffset.y);
    out.int32(static_cast<NyInt32>(line.m_dashes.length()));
    for (NyUInt32 k = 0; k < line.m_dashes.length(); ++k)
      out.real(line.m_dashes[k]);
  }
  NyGiFill::saveTo(buffer);
  if (!m_pNext.isNull()) m_pNext->saveTo(buffer);
}

void NyGiHatchPattern::loadFrom(const NyUInt8*& cursor)
{
  Reader in(cursor);
  const NyUInt8 version = in.byte();
  if (version == 0 || version > kHatchPatternVersion) throw NyError(eInvalidInput);
  m_nFlags = in.uint32();
  m_dScale = in.real();
  // Lineweight, colour and alpha are set only once the whole record has been read.
  NyInt32 lineWeight = 0;
  NyUInt32 colorWord = 0;
  NyInt32 alpha = kOpaque;
  bool nextFollows = false;
  if (version >= 2)
  {
    lineWeight = in.int32();
    colorWord = in.uint32();
  }
  if (version >= 3) alpha = in.int32();
  if (version >= 4) nextFollows = in.byte() == kNextFollows;

  m_lines.resize(in.count());
  for (NyUInt32 i = 0; i < m_lines.length(); ++i)
  {
    NyHatchPatternLine& line = m_lines[i];
    line.m_dLineAngle = in.real();
    line.m_basePoint.x = in.real();
    line.m_basePoint.y = in.real();
    line.m_patternOffset.x = in.real();
    line.m_patternOffset.y = in.real();
    line.m_dashes.resize(in.count());
    for (NyUInt32 k = 0; k < line.m_dashes.length(); ++k)
      line.m_dashes[k] = in.real();
  }
  NyGiFill::loadFrom(cursor);

  if (nextFollows)
  {
    NyGiHatchPatternPtr next = newHatchPattern();
    m_pNext = next;
    next->loadFrom(cursor);
  }
  if (version >= 2)
  {
    m_nLineWeight = lineWeight;
    m_color.setColor(colorWord);
  }
  if (version >= 3) m_transparency.setAlpha(static_cast<NyUInt8>(alpha & 0xFF));
}

// ---------------------------------------------------------------------------------------------
// NyGiFillHatch

NyGiFillHatch::NyGiFillHatch() = default;

void NyGiFillHatch::copyFrom(const NyRxObject* source)
{
  NyGiFillHatchPtr hatch = NyGiFillHatchPtr::cast(source);
  if (hatch.isNull()) throw NyError(eNotApplicable);
  // Everything but the stroke state, which belongs to this object's own generation.
  m_dDeviation = hatch->m_dDeviation;
  m_dAngleOffset = hatch->m_dAngleOffset;
  m_dElevation = hatch->m_dElevation;
  m_nMaxDensity = hatch->m_nMaxDensity;
  m_nCutPointsLimit = hatch->m_nCutPointsLimit;
  m_nMaxContourPoints = hatch->m_nMaxContourPoints;
  m_nSmoothEvaluate = hatch->m_nSmoothEvaluate;
  m_bDrawAsSolid = hatch->m_bDrawAsSolid;
  m_bSolidFill = hatch->m_bSolidFill;
  m_bGradient = hatch->m_bGradient;
  m_bStrokesSupplied = hatch->m_bStrokesSupplied;
  m_bDrawFlag = hatch->m_bDrawFlag;
  m_bHasDatabase = hatch->m_bHasDatabase;
  m_loopTypes = hatch->m_loopTypes;
  m_edgeLoops = hatch->m_edgeLoops;
  m_generationResult = hatch->m_generationResult;
  m_nHatchStyle = hatch->m_nHatchStyle;
  m_hatchLines = hatch->m_hatchLines;
  m_extents = hatch->m_extents;
  m_tolerance = hatch->m_tolerance;
  m_extraPoints = hatch->m_extraPoints;
  m_extraValues = hatch->m_extraValues;
  m_strokeStarts = hatch->m_strokeStarts;
  m_strokeEnds = hatch->m_strokeEnds;
  NyGiHatchPattern::copyFrom(source);
}

bool NyGiFillHatch::operator==(const NyGiFill& other) const
{
  return isA() == other.isA();
}

NyGiFillHatch& NyGiFillHatch::set(NyInt32 maxDensity, NyInt32 cutPointsLimit,
                                  NyInt32 maxContourPoints, NyInt16 smoothEvaluate,
                                  bool drawAsSolid, double deviation, double angleOffset,
                                  double elevation, bool solidFill, bool gradient, bool drawFlag,
                                  bool hasDatabase, const NyArray<NyInt32>& loopTypes,
                                  const NyArray<NyInt32>& edgeLoops, NyInt32 hatchStyle,
                                  const NyHatchPattern& hatchLines)
{
  m_nMaxDensity = maxDensity;
  m_nCutPointsLimit = cutPointsLimit;
  m_nMaxContourPoints = maxContourPoints;
  m_nSmoothEvaluate = smoothEvaluate;
  m_bDrawAsSolid = drawAsSolid;
  m_dDeviation = deviation;
  m_dAngleOffset = angleOffset;
  m_dElevation = elevation;
  m_bSolidFill = solidFill;
  m_bGradient = gradient;
  m_bDrawFlag = drawFlag;
  m_bHasDatabase = hasDatabase;
  m_loopTypes = loopTypes;
  m_edgeLoops = edgeLoops;
  m_nHatchStyle = hatchStyle;
  m_hatchLines = hatchLines;
  return *this;
}
