// NyDbAbstractViewportDataForDbViewport: the view protocol of viewport entities.
#include "NyDbAbstractViewportDataForDbViewport.h"

#include "NyDbViewport.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyDbAbstractViewportDataForDbViewport, NyAbstractViewPE)

namespace
{
constexpr double kZero = 1e-10;

const NyDbViewport* viewportOf(const NyRxObject* view)
{
  const NyDbViewport* viewport = NyDbViewport::cast(view);
  if (!viewport)
    throw NyError_NotThatKindOfClass(view ? view->isA() : nullptr, NyDbViewport::desc());
  return viewport;
}

// Opens a read-open viewport for write for the life of the guard.
class WriteGuard
{
public:
  explicit WriteGuard(NyRxObject* view) : m_pViewport(const_cast<NyDbViewport*>(viewportOf(view)))
  {
    m_upgraded = !m_pViewport->isWriteEnabled() && m_pViewport->isReadEnabled();
    if (m_upgraded) m_pViewport->upgradeOpen();
  }
  ~WriteGuard()
  {
    if (m_upgraded) m_pViewport->downgradeOpen();
  }
  NyDbViewport* operator->() const { return m_pViewport; }

private:
  NyDbViewport* m_pViewport;
  bool m_upgraded = false;
};
} // namespace

NyDbAbstractViewportDataForDbViewport* NyDbAbstractViewportDataForDbViewport::instance()
{
  static NyStaticRxObject<NyDbAbstractViewportDataForDbViewport> s_instance;
  return &s_instance;
}

NyGePoint3d NyDbAbstractViewportDataForDbViewport::target(const NyRxObject* view) const
{
  const NyDbViewport* viewport = viewportOf(view);
  const NyGePoint3d stored = viewport->getViewTarget();
  const NyGePoint2d centre = viewport->getViewCenter();
  if (std::fabs(centre.x) <= kZero && std::fabs(centre.y) <= kZero) return stored;
  const NyGeVector3d up = upVector(view);
  const NyGeVector3d x = up.crossProduct(direction(view)).normal();
  return stored + x * centre.x + up * centre.y;
}

NyGeVector3d NyDbAbstractViewportDataForDbViewport::direction(const NyRxObject* view) const
{
  const NyGeVector3d stored = viewportOf(view)->getViewDirection();
  return stored.isZeroLength() ? NyGeVector3d(0, 0, 1) : stored;
}

NyGeVector3d NyDbAbstractViewportDataForDbViewport::upVector(const NyRxObject* view) const
{
  const NyGeVector3d dir = direction(view);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  NyGeMatrix3d::planeToWorld(dir).getCoordSystem(origin, x, y, z);
  return y.rotateBy(-viewportOf(view)->getTwistAngle(), dir);
}

double NyDbAbstractViewportDataForDbViewport::fieldWidth(const NyRxObject* view) const
{
  const NyDbViewport* viewport = viewportOf(view);
  const double height = viewport->getHeight();
  if (std::fabs(height) <= kZero) return 0.0;
  return viewport->getViewHeight() * viewport->getWidth() / height;
}

double NyDbAbstractViewportDataForDbViewport::fieldHeight(const NyRxObject* view) const
{
  return viewportOf(view)->getViewHeight();
}

bool NyDbAbstractViewportDataForDbViewport::isPerspective(const NyRxObject* view) const
{
  return viewportOf(view)->getPerspectiveFlag();
}

NyGeMatrix3d NyDbAbstractViewportDataForDbViewport::eyeToWorld(const NyRxObject* view) const
{
  const NyGeVector3d dir = direction(view).normal();
  const NyGeVector3d up = upVector(view);
  const NyGeVector3d x = up.crossProduct(dir).normal();
  NyGeMatrix3d matrix;
  matrix.setCoordSystem(target(view), x, up, dir);
  return matrix;
}

NyGeMatrix3d NyDbAbstractViewportDataForDbViewport::worldToEye(const NyRxObject* view) const
{
  return eyeToWorld(view).inverse();
}

bool NyDbAbstractViewportDataForDbViewport::plotExtents(const NyRxObject* view,
                                                        NyGeExtents3d&) const
{
  viewportOf(view);
  return false;
}

bool NyDbAbstractViewportDataForDbViewport::viewExtents(const NyRxObject* view,
                                                        NyGeExtents3d&) const
{
  viewportOf(view);
  return false;
}

void NyDbAbstractViewportDataForDbViewport::setView(NyRxObject* view, const NyGePoint3d& target,
                                                    const NyGeVector3d& direction,
                                                    const NyGeVector3d& upVector, double fieldWidth,
                                                    double fieldHeight, bool perspective)
{
  WriteGuard viewport(view);
  viewport->setViewDirection(direction);
  const NyGeVector3d x = upVector.crossProduct(direction).normal();
  if (viewport->getNumber() == 1)
  {
    // The sheet itself: paper space seen from the origin, the target as the view centre.
    const NyGeVector3d fromOrigin = target.asVector();
    viewport->setViewTarget(NyGePoint3d(0, 0, 0));
    viewport->setViewCenter(NyGePoint2d(fromOrigin.dotProduct(x), fromOrigin.dotProduct(upVector)));
    viewport->setCenterPoint(NyGePoint3d(0, 0, 0));
  }
  else
  {
    viewport->setViewTarget(target);
    viewport->setViewCenter(NyGePoint2d(0, 0));
  }
  double height = fieldHeight;
  const bool overall = viewport->isOverallViewport();
  const double width = viewport->getWidth();
  const double paperHeight = viewport->getHeight();
  const bool shaped = !overall && std::fabs(width) > kZero && std::fabs(paperHeight) > kZero;
  if (shaped && std::fabs(height) > kZero && fieldWidth / height > width / paperHeight)
    height = fieldWidth / ((width / paperHeight) * height) * height;
  else if (shaped && std::fabs(height) <= kZero && std::fabs(fieldWidth) > kZero)
    height = paperHeight / width * fieldWidth;
  viewport->setViewHeight(height);
  if (perspective)
    viewport->switchPerspectiveOn();
  else
    viewport->switchPerspectiveOff();
  viewport->setTwistAngle(x.angleTo(direction.perpVector(), direction));
  if (overall)
  {
    viewport->setWidth(fieldWidth);
    viewport->setHeight(height);
  }
}

void NyDbAbstractViewportDataForDbViewport::zoomExtents(NyRxObject* view,
                                                        const NyGeExtents3d& extents, double factor)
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

void NyDbAbstractViewportDataForDbViewport::setViewport(NyRxObject* view, const NyGePoint2d&,
                                                        const NyGePoint2d&)
{
  viewportOf(view);
}
