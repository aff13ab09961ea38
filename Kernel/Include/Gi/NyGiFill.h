// NyGiFill: the fill descriptions that drawables attach to the areas they draw: the base fill,
// the hatch pattern (a chain of pattern layers) and the fill hatch (a hatch pattern with a
// hatch's boundary data, generation settings and its cached strokes).
//
// All three are counted kit objects made through their class descriptors ("NyGiFill",
// "NyGiHatchPattern", "NyGiFillHatch", registered in that order at runtime start-up). A hatch
// pattern holds one reference to its next pattern, so a chain is released from its head and
// copied deeply by copyFrom. Arrays are shared copy-on-write between copies.
//
// Filing: saveTo appends a record to a byte buffer (little-endian, unaligned); loadFrom reads
// one from a cursor that it advances. loadFrom trusts the counts of the buffer, so it is for
// buffers written by saveTo; a bad version byte or a negative count is NyError(eInvalidInput).
// A fill hatch files only its hatch-pattern part.
//
// Not synchronised: a fill is written by one owner before it is shared for reading.
#ifndef NY_GI_FILL_H
#define NY_GI_FILL_H

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeArrays.h"
#include "Ge/NyGeTol.h"
#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"
#include "NyHatchPattern.h"
#include "NyRxObject.h"

class NyGiFill : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiFill);

  NyGiFill() = default;

  // Copies a source of the receiver's class (or a class derived from it); any other source is
  // NyError(eNotApplicable).
  void copyFrom(const NyRxObject* source) override;

  // Same class and fill parameters within 1e-10.
  virtual bool operator==(const NyGiFill& other) const;
  virtual bool operator!=(const NyGiFill& other) const { return !(*this == other); }
  virtual void saveTo(NyBinaryData& buffer) const;
  virtual void loadFrom(const NyUInt8*& cursor);

  // A value that the drawing code gives its own meaning.
  double fillParameter() const { return m_dFillParameter; }
  void setFillParameter(double value) { m_dFillParameter = value; }

private:
  double m_dFillParameter = 0.0;
};

class NyGiHatchPattern : public NyGiFill
{
public:
  NY_DECLARE_MEMBERS(NyGiHatchPattern);

  // Flag bit: the drawing context, not the pattern, gives the scale.
  enum
  {
    kScaleFromContext = 0x1
  };
  // The lineweight of a layer without one of its own.
  enum
  {
    kNoLineWeight = -1
  };

  NyGiHatchPattern();

  // Copies the whole chain of a source that has one (a source without a next pattern leaves
  // the receiver's next pattern in place), then the layer's own fields; NyError(eNotApplicable)
  // for a source that is no hatch pattern.
  void copyFrom(const NyRxObject* source) override;
  // Same class, fill parameter, flags, scale, colour, lineweight, next patterns and lines (all
  // doubles within 1e-10); the transparency is not compared.
  bool operator==(const NyGiFill& other) const override;
  void saveTo(NyBinaryData& buffer) const override;
  void loadFrom(const NyUInt8*& cursor) override;

  const NyHatchPattern& patternLines() const { return m_lines; }
  // Shares the array.
  void setPatternLines(const NyHatchPattern& lines) { m_lines = lines; }
  double patternScale() const { return m_dScale; }
  void setPatternScale(double scale) { m_dScale = scale; }
  NyInt32 lineWeight() const { return m_nLineWeight; }
  void setLineWeight(NyInt32 lineWeight) { m_nLineWeight = lineWeight; }
  const NyCmEntityColor& color() const { return m_color; }
  void setColor(const NyCmEntityColor& color) { m_color = color; }
  const NyCmTransparency& transparency() const { return m_transparency; }
  void setTransparency(const NyCmTransparency& transparency) { m_transparency = transparency; }
  NyGiHatchPattern* nextPattern() const { return m_pNext.get(); }
  void setNextPattern(NyGiHatchPattern* next) { m_pNext = next; }
  NyUInt32 flags() const { return m_nFlags; }
  void setFlags(NyUInt32 flags) { m_nFlags = flags; }

private:
  NyHatchPattern m_lines;
  double m_dScale = 1.0;
  NyInt32 m_nLineWeight = kNoLineWeight;
  NyCmEntityColor m_color{NyCmEntityColor::kNone};
  NyCmTransparency m_transparency{NyUInt8(255)};
  NySmartPtr<NyGiHatchPattern> m_pNext;
  NyUInt32 m_nFlags = 0;
};

class NyGiFillHatch : public NyGiHatchPattern
{
public:
  NY_DECLARE_MEMBERS(NyGiFillHatch);

  // Where the stroke generator stands.
  enum StrokeState
  {
    kStrokesNotGenerated = 0,
    kStrokesGenerated = 1,
    kStrokesGeneratedEmpty = 2
  };

  NyGiFillHatch();

  // Copies everything but the stroke state, then continues as a hatch pattern;
  // NyError(eNotApplicable) for a source that is no fill hatch.
  void copyFrom(const NyRxObject* source) override;
  // Any two fill hatches are equal: only the class is compared.
  bool operator==(const NyGiFill& other) const override;

  // What the hatch entity hands over when it draws, in one call (arrays are shared).
  NyGiFillHatch& set(NyInt32 maxDensity, NyInt32 cutPointsLimit, NyInt32 maxContourPoints,
                     NyInt16 smoothEvaluate, bool drawAsSolid, double deviation, double angleOffset,
                     double elevation, bool solidFill, bool gradient, bool drawFlag,
                     bool hasDatabase, const NyArray<NyInt32>& loopTypes,
                     const NyArray<NyInt32>& edgeLoops, NyInt32 hatchStyle,
                     const NyHatchPattern& hatchLines);

  StrokeState strokeState() const { return m_strokeState; }
  void setStrokeState(StrokeState state) { m_strokeState = state; }
  // The type flags of each boundary loop.
  const NyArray<NyInt32>& loopTypes() const { return m_loopTypes; }
  void setLoopTypes(const NyArray<NyInt32>& loopTypes) { m_loopTypes = loopTypes; }
  // The loop of each boundary edge.
  const NyArray<NyInt32>& edgeLoops() const { return m_edgeLoops; }
  void setEdgeLoops(const NyArray<NyInt32>& edgeLoops) { m_edgeLoops = edgeLoops; }
  // The strokes as start and end points.
  bool hasStrokes() const { return !m_strokeStarts.isEmpty(); }
  void strokes(NyGePoint2dArray& starts, NyGePoint2dArray& ends) const
  {
    starts = m_strokeStarts;
    ends = m_strokeEnds;
  }
  void setStrokes(const NyGePoint2dArray& starts, const NyGePoint2dArray& ends)
  {
    m_strokeStarts = starts;
    m_strokeEnds = ends;
  }
  // The hatch entity's pattern lines, in drawing units.
  const NyHatchPattern& hatchLines() const { return m_hatchLines; }
  const NyGeExtents3d& extents() const { return m_extents; }
  void setExtents(const NyGeExtents3d& extents) { m_extents = extents; }
  const NyGeTol& tolerance() const { return m_tolerance; }
  void setTolerance(const NyGeTol& tolerance) { m_tolerance = tolerance; }
  NyInt32 hatchStyle() const { return m_nHatchStyle; }
  NyResult generationResult() const { return m_generationResult; }
  void setGenerationResult(NyResult result) { m_generationResult = result; }
  double deviation() const { return m_dDeviation; }
  double angleOffset() const { return m_dAngleOffset; }
  double elevation() const { return m_dElevation; }
  NyInt32 maxDensity() const { return m_nMaxDensity; }
  NyInt32 cutPointsLimit() const { return m_nCutPointsLimit; }
  NyInt32 maxContourPoints() const { return m_nMaxContourPoints; }
  NyInt16 smoothEvaluate() const { return m_nSmoothEvaluate; }
  // Set when the strokes are too dense to draw one by one.
  bool isDrawAsSolid() const { return m_bDrawAsSolid; }
  void setDrawAsSolid(bool drawAsSolid) { m_bDrawAsSolid = drawAsSolid; }
  bool isSolidFill() const { return m_bSolidFill; }
  bool isGradient() const { return m_bGradient; }
  // Set when the strokes were handed over ready made (setStrokes) instead of generated.
  bool isStrokesSupplied() const { return m_bStrokesSupplied; }
  void setStrokesSupplied(bool supplied) { m_bStrokesSupplied = supplied; }
  bool drawFlag() const { return m_bDrawFlag; }
  bool hasDatabase() const { return m_bHasDatabase; }

private:
  StrokeState m_strokeState = kStrokesNotGenerated;
  NyArray<NyInt32> m_loopTypes;
  NyArray<NyInt32> m_edgeLoops;
  NyGePoint2dArray m_strokeStarts;
  NyGePoint2dArray m_strokeEnds;
  // Carried for the stroke generator, copied with the object.
  NyGePoint2dArray m_extraPoints;
  NyArray<double> m_extraValues;
  NyHatchPattern m_hatchLines;
  NyGeExtents3d m_extents;
  NyGeTol m_tolerance{1e-10, 1e-10};
  NyInt32 m_nHatchStyle = 0;
  NyResult m_generationResult = eInvalidInput;
  double m_dDeviation = 0.0;
  double m_dAngleOffset = 0.0;
  double m_dElevation = 0.0;
  NyInt32 m_nMaxDensity = 0;
  NyInt32 m_nCutPointsLimit = 0;
  NyInt32 m_nMaxContourPoints = 0;
  NyInt16 m_nSmoothEvaluate = 0;
  bool m_bDrawAsSolid = false;
  bool m_bSolidFill = false;
  bool m_bGradient = false;
  bool m_bStrokesSupplied = false;
  bool m_bDrawFlag = false;
  bool m_bHasDatabase = false;
};

typedef NySmartPtr<NyGiFill> NyGiFillPtr;
typedef NySmartPtr<NyGiHatchPattern> NyGiHatchPatternPtr;
typedef NySmartPtr<NyGiFillHatch> NyGiFillHatchPtr;

#endif
