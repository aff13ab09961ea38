// NyGiLinetypeDash, NyGiLinetype, NyGiLinetypeTraits, NyGiTextStyleTraits,
// NyGiLinetypeApplier and NyGiLinetyper: linetype patterns, the traits a linetype record and a
// text style record report them through, the applier that lays a pattern along one curve, and
// the conveyor node that draws curves in their linetype.
//
// A pattern is a list of elements: a positive length is a dash, a negative one a gap, zero a
// dot; an element may carry a shape or a text placed where it ends. The linetyper hands each
// curve to its applier and draws the pieces (dashes, dots, shapes, texts) it gets back as
// ordinary primitives on its destination, so that devices never see a pattern.
#ifndef NY_GI_LINETYPE_H
#define NY_GI_LINETYPE_H

#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "NyString.h"

class NyGeCurve3d;
class NyGiTextStyle;

struct NyGiLinetypeDash
{
  // Bits of flags.
  enum Flags : NyUInt16
  {
    kOffsetRotation = 0x1, // the rotation is absolute (from the X axis)
    kText = 0x2,
    kShape = 0x4,
    kUpright = 0x8
  };

  double length = 0.0;
  double shapeScale = 0.0;
  double shapeRotation = 0.0;
  double shapeOffsetX = 0.0;
  double shapeOffsetY = 0.0;
  NyUInt16 flags = 0;
  NyUInt16 shapeNumber = 0;
  NyString text;
  NyDbStub* styleId = nullptr;

  bool isEmbedded() const { return (flags & (kText | kShape)) != 0; }
};

typedef NyArray<NyGiLinetypeDash, NyObjectsAllocator<NyGiLinetypeDash>> NyGiLinetypeDashArray;

struct NyGiLinetype
{
  // Bit of flags: patternLength holds the pattern's length.
  enum Flags : NyUInt32
  {
    kLengthValid = 0x4
  };

  NyUInt32 flags = kLengthValid;
  double patternLength = 0.0;
  NyGiLinetypeDashArray dashes;
};

// What a linetype record sets of itself for the linetyper in its setAttributes. The record
// answers 0x80000 for the continuous linetype, 0x20000 by block, 0x40000 by layer, and adds
// 0x100000 when the pattern is scaled to fit each curve.
class NyGiLinetypeTraits : public NyGiDrawableTraits
{
public:
  NY_DECLARE_MEMBERS(NyGiLinetypeTraits);

  enum Flags : NyUInt32
  {
    kByBlock = 0x20000,
    kByLayer = 0x40000,
    kContinuous = 0x80000,
    kScaleToFit = 0x100000
  };

  virtual double patternLength() const = 0;
  virtual void dashes(NyGiLinetypeDashArray& dashes) = 0;
  virtual double scale() const = 0;
  virtual void setDashes(const NyGiLinetypeDashArray& dashes) = 0;
  virtual void setScale(double scale) = 0;
  virtual void setPatternLength(double length) = 0;

protected:
  NyGiLinetypeTraits() = default;
};

// What a text style record sets of itself in its setAttributes.
class NyGiTextStyleTraits : public NyGiDrawableTraits
{
public:
  NY_DECLARE_MEMBERS(NyGiTextStyleTraits);

  virtual void textStyle(NyGiTextStyle& style) const = 0;
  virtual void setTextStyle(const NyGiTextStyle& style) = 0;

protected:
  NyGiTextStyleTraits() = default;
};

// Lays one pattern along one curve by arc length and hands the pieces to a receiver.
class NyGiLinetypeApplier : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiLinetypeApplier);

  // The receiver of the pieces of one walk, in curve parameters.
  class SegTaker
  {
  public:
    virtual ~SegTaker() = default;
    virtual void addDot(double param) = 0;
    virtual void addSegment(double fromParam, double toParam) = 0;
    // A shape or text element (scaled copy) to place at the parameter.
    virtual void addElement(const NyGiLinetypeDash& dash, double param) = 0;
    // Asked once every ten elements; true stops the walk.
    virtual bool isAborted() const { return false; }
  };

  // The tolerance of every arc-length step.
  virtual void setTolerance(double tolerance) = 0;
  // Takes the pattern and scale; a pattern of gaps and zero-length shapes only gets a leading
  // dot, an empty one becomes one dot.
  virtual void setLinetype(const NyGiLinetype& linetype, double scale) = 0;
  // Mode 0 fits the pattern to closed curves, 1 always fits, 2 never. True when the curve was
  // walked or handed over solid; false when nothing was handed over. An unbounded curve
  // raises eDegenerateGeometry.
  virtual bool apply(const NyGeCurve3d& curve, SegTaker& taker, int mode) = 0;
  virtual void linetype(NyGiLinetype& linetype) const = 0;
  virtual double scale() const = 0;
  // Takes pattern and scale as they are.
  virtual void setLinetypeRaw(const NyGiLinetype& linetype, double scale) = 0;
  virtual double scaledDashSum() const = 0;
  // True when some element is longer than the equal-point tolerance.
  virtual bool hasPositiveDash() const = 0;

protected:
  NyGiLinetypeApplier() = default;
};

typedef NySmartPtr<NyGiLinetypeApplier> NyGiLinetypeApplierPtr;

// The conveyor node that draws curves in the current linetype. Idle (every source feeds the
// destination) while the linetype is continuous, by block or by layer, too small to be seen,
// or the node is disabled.
class NyGiLinetyper : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiLinetyper);

  // Bits of the result of setLinetype.
  enum Flags : NyUInt32
  {
    kByBlock = 0x20000,
    kByLayer = 0x40000,
    kContinuous = 0x80000,
    kScaleToFit = 0x100000,
    kSelfManaged = 0x400000,
    kTooSmall = 0x800000,
    kDisabled = 0x1000000,
    kCacheOn = 0x2000000,
    kNothingToLinetype = 0x8e0000
  };

  virtual void setDrawContext(NyGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const NyArray<double>& deviations) = 0;
  virtual void setDeviation(const NyGiDeviation* deviation) = 0;
  // Loads the pattern of the linetype (opened through the draw context) at the scale; patterns
  // whose scaled length is below minPatternLength are drawn solid. Answers the flags above
  // without kDisabled and kCacheOn.
  virtual NyUInt32 setLinetype(NyDbStub* linetypeId, double scale = 1.0,
                               double minPatternLength = 0.0) = 0;
  virtual NyGiLinetypeTraits& linetypeTraits() = 0;
  virtual void enable() = 0;
  virtual bool isEnabled() const = 0;
  virtual void disable() = 0;
  // Circles and arcs (ellipses and NURBS curves) linetyped as true curves instead of their
  // tessellation.
  virtual void setAnalyticCircles(bool analytic) = 0;
  virtual bool isAnalyticCircles() const = 0;
  virtual void setAnalyticCurves(bool analytic) = 0;
  virtual bool isAnalyticCurves() const = 0;
  // The node's own sink while it has something to linetype, else null.
  virtual NyGiConveyorGeometry* linetypedGeometry() = 0;
  virtual void enableCache() = 0;
  virtual void disableCache() = 0;
  virtual bool isCacheEnabled() const = 0;
  virtual void clearCache() = 0;

protected:
  NyGiLinetyper() = default;
};

typedef NySmartPtr<NyGiLinetyper> NyGiLinetyperPtr;

#endif
