// NyGsViewAbstractViewPE: the view protocol of graphics views and of view table records.
#include "NyGsViewAbstractViewPE.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Gs/NyGsView.h"
#include "Gs/NyGsViewImpl.h"
#include "NyDbViewportTableRecord.h"
#include "NyError.h"

#include <algorithm>
#include <cmath>

namespace
{
NyGsView* viewOf(const NyRxObject* object)
{
  NyGsView* view = NyGsView::cast(object);
  if (!view) throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr, NyGsView::desc());
  return view;
}

NyDbAbstractViewTableRecord* recordOf(const NyRxObject* object)
{
  NyDbAbstractViewTableRecord* record = NyDbAbstractViewTableRecord::cast(object);
  if (!record)
    throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr,
                                     NyDbAbstractViewTableRecord::desc());
  return record;
}

NyGeMatrix3d eyeFrame(const NyGePoint3d& target, const NyGeVector3d& direction,
                      const NyGeVector3d& up)
{
  const NyGeVector3d z = direction.normal();
  const NyGeVector3d x = up.crossProduct(z).normal();
  NyGeMatrix3d matrix;
  matrix.setCoordSystem(target, x, z.crossProduct(x), z);
  return matrix;
}

// The eye-coordinate box of world extents.
NyGeExtents3d toEye(const NyGeExtents3d& extents, const NyGeMatrix3d& worldToEye)
{
  const NyGePoint3d& a = extents.minPoint();
  const NyGePoint3d& b = extents.maxPoint();
  NyGeExtents3d result;
  for (int i = 0; i < 8; ++i)
  {
    NyGePoint3d corner((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
    result.addPoint(worldToEye * corner);
  }
  return result;
}
} // namespace

NyGsViewAbstractViewPE* NyGsViewAbstractViewPE::instance()
{
  static NyStaticRxObject<NyGsViewAbstractViewPE> s_instance;
  return &s_instance;
}

NyGePoint3d NyGsViewAbstractViewPE::target(const NyRxObject* view) const
{
  return viewOf(view)->target();
}

NyGeVector3d NyGsViewAbstractViewPE::direction(const NyRxObject* view) const
{
  const NyGsView* gsView = viewOf(view);
  const NyGeVector3d direction = gsView->position() - gsView->target();
  return direction.isZeroLength() ? NyGeVector3d::unitZ : direction;
}

NyGeVector3d NyGsViewAbstractViewPE::upVector(const NyRxObject* view) const
{
  return viewOf(view)->upVector();
}

double NyGsViewAbstractViewPE::fieldWidth(const NyRxObject* view) const
{
  return viewOf(view)->fieldWidth();
}

double NyGsViewAbstractViewPE::fieldHeight(const NyRxObject* view) const
{
  return viewOf(view)->fieldHeight();
}

bool NyGsViewAbstractViewPE::isPerspective(const NyRxObject* view) const
{
  return viewOf(view)->isPerspective();
}

NyGeMatrix3d NyGsViewAbstractViewPE::eyeToWorld(const NyRxObject* view) const
{
  return eyeFrame(target(view), direction(view), upVector(view));
}

NyGeMatrix3d NyGsViewAbstractViewPE::worldToEye(const NyRxObject* view) const
{
  return eyeToWorld(view).inverse();
}

bool NyGsViewAbstractViewPE::plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const
{
  return viewExtents(view, extents);
}

bool NyGsViewAbstractViewPE::viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const
{
  const NyGsViewImpl* impl = NyGsViewImpl::cast(viewOf(view));
  if (!impl) return false;
  NyGeBoundBlock3d block;
  if (!impl->viewExtents(block)) return false;
  NyGePoint3d minPoint, maxPoint;
  block.getMinMaxPoints(minPoint, maxPoint);
  extents = NyGeExtents3d(minPoint, maxPoint);
  return true;
}

void NyGsViewAbstractViewPE::setView(NyRxObject* view, const NyGePoint3d& target,
                                     const NyGeVector3d& direction, const NyGeVector3d& upVector,
                                     double fieldWidth, double fieldHeight, bool perspective)
{
  viewOf(view)->setView(eyePosition(target, direction), target, upVector, fieldWidth, fieldHeight,
                        perspective ? NyGsView::kPerspective : NyGsView::kParallel);
}

NyGePoint3d NyGsViewAbstractViewPE::eyePosition(const NyGePoint3d& target,
                                                const NyGeVector3d& direction)
{
  double len = direction.length();
  if (len <= 1e-7) len = 1.0;
  const double along =
      std::fabs(NyGeVector3d(target.x, target.y, target.z).dotProduct(direction)) / len;
  if (along > 1.0 && len / along <= 1e-7) return target + direction * (along / len * 1e-7);
  return target + direction;
}

void NyGsViewAbstractViewPE::zoomExtents(NyRxObject* view, const NyGeExtents3d& extents,
                                         double factor)
{
  if (!extents.isValidExtents()) return;
  const NyGeMatrix3d toWorld = eyeToWorld(view);
  const NyGeExtents3d eye = toEye(extents, toWorld.inverse());
  const NyGePoint3d centre = toWorld * NyGePoint3d((eye.minPoint().x + eye.maxPoint().x) / 2,
                                                   (eye.minPoint().y + eye.maxPoint().y) / 2, 0);
  const double width = (eye.maxPoint().x - eye.minPoint().x) * factor;
  const double height = (eye.maxPoint().y - eye.minPoint().y) * factor;
  setView(view, centre, direction(view), upVector(view), std::max(width, 1e-10),
          std::max(height, 1e-10), isPerspective(view));
}

void NyGsViewAbstractViewPE::setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                                         const NyGePoint2d& upperRight)
{
  viewOf(view)->setViewport(lowerLeft, upperRight);
}

NyDbAbstractViewTableRecordViewPE* NyDbAbstractViewTableRecordViewPE::instance()
{
  static NyStaticRxObject<NyDbAbstractViewTableRecordViewPE> s_instance;
  return &s_instance;
}

NyGePoint3d NyDbAbstractViewTableRecordViewPE::target(const NyRxObject* view) const
{
  const NyDbAbstractViewTableRecord* record = recordOf(view);
  const NyGePoint2d centre = record->centerPoint();
  const NyGeVector3d up = upVector(view);
  const NyGeVector3d x = up.crossProduct(direction(view)).normal();
  return record->target() + x * centre.x + up * centre.y;
}

NyGeVector3d NyDbAbstractViewTableRecordViewPE::direction(const NyRxObject* view) const
{
  const NyGeVector3d stored = recordOf(view)->viewDirection();
  return stored.isZeroLength() ? NyGeVector3d::unitZ : stored;
}

NyGeVector3d NyDbAbstractViewTableRecordViewPE::upVector(const NyRxObject* view) const
{
  const NyGeVector3d dir = direction(view);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  NyGeMatrix3d::planeToWorld(dir).getCoordSystem(origin, x, y, z);
  return y.rotateBy(-recordOf(view)->viewTwist(), dir);
}

double NyDbAbstractViewTableRecordViewPE::fieldWidth(const NyRxObject* view) const
{
  return recordOf(view)->width();
}

double NyDbAbstractViewTableRecordViewPE::fieldHeight(const NyRxObject* view) const
{
  return recordOf(view)->height();
}

bool NyDbAbstractViewTableRecordViewPE::isPerspective(const NyRxObject* view) const
{
  return recordOf(view)->perspectiveEnabled();
}

NyGeMatrix3d NyDbAbstractViewTableRecordViewPE::eyeToWorld(const NyRxObject* view) const
{
  return eyeFrame(target(view), direction(view), upVector(view));
}

NyGeMatrix3d NyDbAbstractViewTableRecordViewPE::worldToEye(const NyRxObject* view) const
{
  return eyeToWorld(view).inverse();
}

bool NyDbAbstractViewTableRecordViewPE::plotExtents(const NyRxObject* view, NyGeExtents3d&) const
{
  recordOf(view);
  return false;
}

bool NyDbAbstractViewTableRecordViewPE::viewExtents(const NyRxObject* view, NyGeExtents3d&) const
{
  recordOf(view);
  return false;
}

void NyDbAbstractViewTableRecordViewPE::setView(NyRxObject* view, const NyGePoint3d& target,
                                                const NyGeVector3d& direction,
                                                const NyGeVector3d& upVector, double fieldWidth,
                                                double fieldHeight, bool perspective)
{
  NyDbAbstractViewTableRecord* record = recordOf(view);
  const NyGeVector3d dir = direction.isZeroLength() ? NyGeVector3d::unitZ : direction;
  record->setViewDirection(dir);
  record->setTarget(target);
  record->setCenterPoint(NyGePoint2d(0, 0));
  // The twist is the angle from the plane frame's y axis to the up vector about the direction.
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  NyGeMatrix3d::planeToWorld(dir).getCoordSystem(origin, x, y, z);
  const double twist = std::atan2(upVector.dotProduct(x), upVector.dotProduct(y));
  record->setViewTwist(twist);
  record->setHeight(fieldHeight);
  record->setWidth(fieldWidth);
  record->setPerspectiveEnabled(perspective);
}

void NyDbAbstractViewTableRecordViewPE::zoomExtents(NyRxObject* view, const NyGeExtents3d& extents,
                                                    double factor)
{
  if (!extents.isValidExtents()) return;
  const NyGeMatrix3d toWorld = eyeToWorld(view);
  const NyGeExtents3d eye = toEye(extents, toWorld.inverse());
  const NyGePoint3d centre = toWorld * NyGePoint3d((eye.minPoint().x + eye.maxPoint().x) / 2,
                                                   (eye.minPoint().y + eye.maxPoint().y) / 2, 0);
  setView(view, centre, direction(view), upVector(view),
          (eye.maxPoint().x - eye.minPoint().x) * factor,
          (eye.maxPoint().y - eye.minPoint().y) * factor, isPerspective(view));
}

void NyDbAbstractViewTableRecordViewPE::setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                                                    const NyGePoint2d& upperRight)
{
  if (NyDbViewportTableRecord* record = NyDbViewportTableRecord::cast(recordOf(view)))
  {
    record->setLowerLeftCorner(lowerLeft);
    record->setUpperRightCorner(upperRight);
  }
}

void nyGsViewProtocolsInit()
{
  NyGsView::desc()->addX(NyAbstractViewPE::desc(), NyGsViewAbstractViewPE::instance());
  NyDbAbstractViewTableRecord::desc()->addX(NyAbstractViewPE::desc(),
                                            NyDbAbstractViewTableRecordViewPE::instance());
}

void nyGsViewProtocolsUninit()
{
  NyDbAbstractViewTableRecord::desc()->delX(NyAbstractViewPE::desc());
  NyGsView::desc()->delX(NyAbstractViewPE::desc());
}
