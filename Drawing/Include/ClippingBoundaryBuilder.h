// ClippingBoundaryBuilder: the outline of a viewport's clip entity as closed loops of points,
// collected by drawing the entity through a vectorizer; and the clip boundary of any viewport
// (its clip entity's loops, else its rectangle).
#ifndef CLIPPING_BOUNDARY_BUILDER_H
#define CLIPPING_BOUNDARY_BUILDER_H

#include "Ge/NyGePoint3d.h"
#include "NyArray.h"
#include "NyDbObjectId.h"

class NyDbViewport;
class NyGiContext;

class ClippingBoundaryBuilder
{
public:
  // Curves are cut into chords this long at most, in the units of the entity.
  explicit ClippingBoundaryBuilder(NyGiContext* context, double deviation = 0.0);
  ~ClippingBoundaryBuilder();
  ClippingBoundaryBuilder(const ClippingBoundaryBuilder&) = delete;
  ClippingBoundaryBuilder& operator=(const ClippingBoundaryBuilder&) = delete;

  // Draws the entity; true when at least one loop was collected. An entity that does not open
  // leaves the loops empty.
  bool build(const NyDbObjectId& entityId);
  int loopCount() const { return static_cast<int>(m_loopSizes.length()); }
  const NyArray<int>& loopSizes() const { return m_loopSizes; }
  const NyArray<NyGePoint3d>& loopPoints() const { return m_loopPoints; }

  // Adds a drawn polyline: one that starts at the last point collected and is not closed itself
  // continues the last loop, any other starts a new loop. Fewer than two points are ignored.
  void addPolyline(int count, const NyGePoint3d* points);
  double deviation() const { return m_deviation; }

private:
  NyGiContext* m_pContext;
  double m_deviation;
  NyArray<int> m_loopSizes;
  NyArray<NyGePoint3d> m_loopPoints;
};

// The outline of the viewport on its sheet: the loops of its clip entity when it clips
// non-rectangularly and the entity draws something, else its rectangle (one loop of four points
// at z = 0). Always true.
bool viewportClipBoundary(const NyDbViewport* viewport, NyArray<int>& loopSizes,
                          NyArray<NyGePoint3d>& loopPoints);

#endif
