// NyAbstractViewPeForGsView: the view protocol of graphics-system views.
#include "NyAbstractViewPeForGsView.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Gs/NyGsView.h"
#include "Gs/NyGsViewImpl.h"
#include "NyDbObject.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyAbstractViewPeForGsView, NyAbstractViewPE)

namespace
{
const NyGsView& gsView(const NyRxObject* view)
{
  const NyGsView* gs = view ? NyGsView::cast(view) : nullptr;
  if (!gs) throw NyError(eNotThatKindOfClass);
  return *gs;
}

NyGsView& gsView(NyRxObject* view)
{
  NyGsView* gs = view ? NyGsView::cast(view) : nullptr;
  if (!gs) throw NyError(eNotThatKindOfClass);
  return *gs;
}
} // namespace

NyAbstractViewPeForGsView& NyAbstractViewPeForGsView::instance()
{
  static NyStaticRxObject<NyAbstractViewPeForGsView> pe;
  return pe;
}

NyGePoint3d NyAbstractViewPeForGsView::target(const NyRxObject* view) const
{
  return gsView(view).target();
}

NyGeVector3d NyAbstractViewPeForGsView::direction(const NyRxObject* view) const
{
  const NyGsView& gs = gsView(view);
  return gs.position() - gs.target();
}

NyGeVector3d NyAbstractViewPeForGsView::upVector(const NyRxObject* view) const
{
  return gsView(view).upVector();
}

double NyAbstractViewPeForGsView::fieldWidth(const NyRxObject* view) const
{
  return gsView(view).fieldWidth();
}

double NyAbstractViewPeForGsView::fieldHeight(const NyRxObject* view) const
{
  return gsView(view).fieldHeight();
}

bool NyAbstractViewPeForGsView::isPerspective(const NyRxObject* view) const
{
  return gsView(view).isPerspective();
}

NyGeMatrix3d NyAbstractViewPeForGsView::eyeToWorld(const NyRxObject* view) const
{
  const NyGeVector3d dir = direction(view).normal();
  const NyGeVector3d up = upVector(view);
  const NyGeVector3d x = up.crossProduct(dir).normal();
  NyGeMatrix3d matrix;
  matrix.setCoordSystem(target(view), x, up, dir);
  return matrix;
}

NyGeMatrix3d NyAbstractViewPeForGsView::worldToEye(const NyRxObject* view) const
{
  return eyeToWorld(view).inverse();
}

bool NyAbstractViewPeForGsView::plotExtents(const NyRxObject* view, NyGeExtents3d&) const
{
  gsView(view);
  return false;
}

bool NyAbstractViewPeForGsView::viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const
{
  // The implementation class lives with the graphics system; it is found by its name.
  NyRxClass* implClass = nyClassByName(NyString(L"NyGsViewImpl"));
  if (!implClass) throw NyError(eNotInitializedYet);
  const NyGsView* gs = view ? NyGsView::cast(view) : nullptr;
  if (!gs || !gs->isKindOf(implClass)) return false;
  const NyGsViewImpl* impl = static_cast<const NyGsViewImpl*>(gs);
  NyGeBoundBlock3d block;
  if (!impl->viewExtents(block)) return false;
  NyGePoint3d lo, hi;
  block.getMinMaxPoints(lo, hi);
  extents.set(lo, hi);
  return true;
}

NyGePoint3d NyAbstractViewPeForGsView::eyePosition(const NyGePoint3d& target,
                                                   const NyGeVector3d& direction)
{
  double len = direction.length();
  if (len >= -1e-7 && len <= 1e-7) len = 1.0;
  const double d =
      std::fabs(NyGeVector3d(target.x, target.y, target.z).dotProduct(direction)) / len;
  if (d > 1.0 && std::fabs(len / d) <= 1e-7) return target + direction * (d / len * 1e-7);
  return target + direction;
}

void NyAbstractViewPeForGsView::setView(NyRxObject* view, const NyGePoint3d& target,
                                        const NyGeVector3d& direction, const NyGeVector3d& upVector,
                                        double fieldWidth, double fieldHeight, bool perspective)
{
  gsView(view).setView(eyePosition(target, direction), target, upVector, fieldWidth, fieldHeight,
                       perspective ? NyGsView::kPerspective : NyGsView::kParallel);
}

void NyAbstractViewPeForGsView::zoomExtents(NyRxObject* view, const NyGeExtents3d& extents,
                                            double factor)
{
  const NyGeMatrix3d toEye = worldToEye(view);
  NyGeExtents3d eye = extents;
  eye.transformBy(toEye);
  const NyGePoint3d centre = eye.minPoint() + (eye.maxPoint() - eye.minPoint()) * 0.5;
  NyGePoint3d world(centre.x, centre.y, 0.0);
  world.transformBy(eyeToWorld(view));
  const NyGeVector3d size = eye.maxPoint() - eye.minPoint();
  setView(view, world, direction(view), upVector(view), size.x * factor, size.y * factor,
          isPerspective(view));
}

void NyAbstractViewPeForGsView::setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                                            const NyGePoint2d& upperRight)
{
  gsView(view).setViewport(lowerLeft, upperRight);
}
