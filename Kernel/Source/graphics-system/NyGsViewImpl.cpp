// NyGsViewImpl: view state and settings, matrices and projection, camera navigation, root
// drawables, validity and frozen layers, invalidation, overlay data and copying.
#include "Gs/NyGsViewImpl.h"

#include "Gi/NyGiAbstractClipBoundary.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiPathNode.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseModule.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "NyThreadsCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

// The pseudo-constructor of "NyGsViewImpl" makes a complete vectorizing view (the view joined
// with its vectorizer, defined with the vectorizing view).
NyRxObjectPtr nyGsCreateViewImpl();

NY_DEFINE_MEMBERS2(NyGsViewImpl, NyGsView, &nyGsCreateViewImpl, 0, 0, 0, L"", L"", 0)

namespace
{
const double kTol = 1e-10;

class ViewLock
{
public:
  explicit ViewLock(NyMutex& mutex) : m_pMutex(NyThreadsCounter::count() >= 2 ? &mutex : nullptr)
  {
    if (m_pMutex) m_pMutex->lock();
  }
  ~ViewLock()
  {
    if (m_pMutex) m_pMutex->unlock();
  }
  ViewLock(const ViewLock&) = delete;
  ViewLock& operator=(const ViewLock&) = delete;

private:
  NyMutex* m_pMutex;
};

double pushFromZero(double v)
{
  if (std::fabs(v) >= 1e-15) return v;
  return v < 0.0 ? -1e-15 : 1e-15;
}

bool nearlyEqual(double a, double b, double tol)
{
  return std::fabs(a - b) <= tol;
}

bool pointsEqual(const NyGePoint3d& a, const NyGePoint3d& b, double tol)
{
  return nearlyEqual(a.x, b.x, tol) && nearlyEqual(a.y, b.y, tol) && nearlyEqual(a.z, b.z, tol);
}

bool vectorsEqual(const NyGeVector3d& a, const NyGeVector3d& b, double tol)
{
  return nearlyEqual(a.x, b.x, tol) && nearlyEqual(a.y, b.y, tol) && nearlyEqual(a.z, b.z, tol);
}

NyGsDCRect emptyRect()
{
  NyGsDCRect rect;
  rect.m_min = {2147483647, 2147483647};
  rect.m_max = {-2147483648LL, -2147483648LL};
  return rect;
}

void normalise(NyGsDCRect& rect)
{
  if (rect.m_max.x < rect.m_min.x) std::swap(rect.m_max.x, rect.m_min.x);
  if (rect.m_max.y < rect.m_min.y) std::swap(rect.m_max.y, rect.m_min.y);
}

bool intersect(NyGsDCRect& rect, const NyGsDCRect& other)
{
  rect.m_min.x = std::max(rect.m_min.x, other.m_min.x);
  rect.m_min.y = std::max(rect.m_min.y, other.m_min.y);
  rect.m_max.x = std::min(rect.m_max.x, other.m_max.x);
  rect.m_max.y = std::min(rect.m_max.y, other.m_max.y);
  return rect.m_max.x >= rect.m_min.x && rect.m_max.y >= rect.m_min.y;
}

bool rectsEqual(const NyGsDCRect& a, const NyGsDCRect& b)
{
  return a.m_min.x == b.m_min.x && a.m_min.y == b.m_min.y && a.m_max.x == b.m_max.x &&
         a.m_max.y == b.m_max.y;
}

// The standard lineweight index: 1 to 23 for the standard values above 0, else 0.
int standardLineweightIndex(NyUInt32 lineweight)
{
  static const NyUInt32 standard[] = {5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50, 53,
                                      60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int i = 0; i < 23; ++i)
    if (standard[i] == lineweight) return i + 1;
  return 0;
}

bool lessId(NyDbStub* a, NyDbStub* b)
{
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

NyGeMatrix3d rotationTable(int index)
{
  NyGeMatrix3d m;
  switch (index)
  {
  case 1: // 90
    m.entry[0][0] = 0;
    m.entry[0][1] = -1;
    m.entry[1][0] = 1;
    m.entry[1][1] = 0;
    break;
  case 2: // 180
    m.entry[0][0] = -1;
    m.entry[1][1] = -1;
    break;
  case 3: // 270
    m.entry[0][0] = 0;
    m.entry[0][1] = 1;
    m.entry[1][0] = -1;
    m.entry[1][1] = 0;
    break;
  default:
    break;
  }
  return m;
}
} // namespace

NyGsViewImpl::ClipHolder::~ClipHolder() = default;

// Construction and destruction.

NyGsViewImpl::NyGsViewImpl()
    : m_viewFlags(kDefaultLighting | kDisplayFlag), m_lowerLeft(0.0, 0.0), m_upperRight(1.0, 1.0),
      m_position(0.0, 0.0, -1.0), m_target(0.0, 0.0, 0.0), m_upVector(0.0, 1.0, 0.0),
      m_eyeDirection(0.0, 0.0, 1.0), m_xDirection(1.0, 0.0, 0.0)
{
  m_deviceRect.m_min = {0.0, 0.0};
  m_deviceRect.m_max = {1.0, 1.0};
  m_overlayData.activate(0);
  m_viewFlags |= kInvalid;
  setClearColor(2);
  m_interactive = false;
  m_frameRate = 1.0;
}

NyGsViewImpl::~NyGsViewImpl()
{
  try
  {
    if (NyGsBaseModule* module = NyGsBaseModule::cast(m_pModule.get()))
      module->notifyViewToBeDestroyed(this);
    eraseAllRootDrawables();
  }
  catch (...)
  {
  }
  giveBackViewId();
}

void NyGsViewImpl::giveBackViewId()
{
  if (liveDevice() && !(m_clientInfo.viewportFlags & 8))
    liveDevice()->giveBackViewId(m_localViewId);
}

void NyGsViewImpl::init(NyGsBaseVectorizeDevice* device, const NyGsViewClientInfo* info, bool)
{
  m_pDeviceRef = device ? device->selfReference() : nullptr;
  if (info && (info->viewportFlags & 8))
    m_localViewId = static_cast<NyUInt32>(info->clientId);
  else if (device)
    m_localViewId = device->takeViewId();
  else
    m_localViewId = 0;
  if (info) m_clientInfo = *info;
}

void NyGsViewImpl::setModule(NyGsModule* module)
{
  m_pModule = module;
}

NyGsDevice* NyGsViewImpl::device() const
{
  return liveDevice();
}

void NyGsViewImpl::clientViewInfo(NyGsViewClientInfo& info) const
{
  info = m_clientInfo;
  info.clientId = m_localViewId;
}

bool NyGsViewImpl::isViewIdInUse(NyUInt32 id) const
{
  return liveDevice() && liveDevice()->isViewIdInUse(id);
}

void NyGsViewImpl::beginInteractivity(double frameRateInHz)
{
  m_interactive = true;
  m_frameRate = frameRateInHz < 1e-6 ? 1.0 : frameRateInHz;
}

void NyGsViewImpl::setDisplaySetting(int setting)
{
  if (setting == m_displaySetting) return;
  m_displaySetting = setting;
  invalidate();
}

void NyGsViewImpl::setDisplayFlag(bool on)
{
  if (on == displayFlag()) return;
  m_viewFlags = on ? (m_viewFlags | kDisplayFlag) : (m_viewFlags & ~kDisplayFlag);
  invalidate();
}

// Module notifications around camera changes.

void NyGsViewImpl::notifyToBeChanged()
{
  if (NyGsBaseModule* module = NyGsBaseModule::cast(m_pModule.get()))
    module->notifyViewToBeChanged(this, 1);
}

void NyGsViewImpl::notifyWasChanged()
{
  if (NyGsBaseModule* module = NyGsBaseModule::cast(m_pModule.get()))
    module->notifyViewWasChanged(this, 1);
}

void NyGsViewImpl::onViewChanged()
{
  m_viewFlags &= ~(kEyeToWorldCached | kWorldToEyeCached);
  updateCullingVolume();
  invalidate();
}

namespace
{
// Tells the module after a camera change, also when the change raised.
class ChangeNotice
{
public:
  ChangeNotice(std::function<void()> after) : m_after(std::move(after)) {}
  ~ChangeNotice() { m_after(); }

private:
  std::function<void()> m_after;
};
} // namespace

// Matrices and projection.

const NyGeMatrix3d& NyGsViewImpl::rotationMatrix(int rotation)
{
  static const NyGeMatrix3d table[4] = {rotationTable(0), rotationTable(1), rotationTable(2),
                                        rotationTable(3)};
  return table[(rotation / 90) & 3];
}

int NyGsViewImpl::deviceRotation() const
{
  const int sx = m_xInverted ? -1 : 1;
  const int sy = m_yInverted ? -1 : 1;
  const int dx = m_deviceRect.m_max.x > m_deviceRect.m_min.x ? 1 : -1;
  const int dy = m_deviceRect.m_max.y > m_deviceRect.m_min.y ? 1 : -1;
  if (sx * dx > 0) return sy * dy > 0 ? 0 : 270;
  return sy * dy > 0 ? 90 : 180;
}

double NyGsViewImpl::viewportAspect() const
{
  double a = (m_deviceRect.m_max.y - m_deviceRect.m_min.y) * (m_upperRight.y - m_lowerLeft.y);
  double b = (m_deviceRect.m_max.x - m_deviceRect.m_min.x) * (m_upperRight.x - m_lowerLeft.x);
  if (a >= -0.5 && a <= 0.5) a = 0.5;
  if (b >= -0.5 && b <= 0.5) b = 0.5;
  return std::fabs(b / a);
}

void NyGsViewImpl::actualFieldSize(double& width, double& height) const
{
  const int rotation = deviceRotation();
  width = m_fieldWidth;
  height = m_fieldHeight;
  if (rotation == 90 || rotation == 270) std::swap(width, height);
  const double aspect = viewportAspect();
  if (width < aspect * height)
    width = aspect * height;
  else
    height = width / aspect;
}

double NyGsViewImpl::fieldWidth() const
{
  const double a = viewportAspect();
  const int rotation = deviceRotation();
  if (rotation == 0 || rotation == 180) return std::max(m_fieldWidth, a * m_fieldHeight);
  return m_fieldHeight > a * m_fieldWidth ? m_fieldHeight / a : m_fieldWidth;
}

double NyGsViewImpl::fieldHeight() const
{
  const double a = viewportAspect();
  const int rotation = deviceRotation();
  if (rotation == 0 || rotation == 180)
    return m_fieldWidth > a * m_fieldHeight ? m_fieldWidth / a : m_fieldHeight;
  return std::max(m_fieldHeight, a * m_fieldWidth);
}

double NyGsViewImpl::focalLength() const
{
  double w, h;
  actualFieldSize(w, h);
  return m_lensLength / 42.0 * std::sqrt(w * w + h * h);
}

NyGePoint3d NyGsViewImpl::perspectiveEyePoint() const
{
  return target() + m_eyeDirection * focalLength();
}

void NyGsViewImpl::setProjectionCentreOffset(double x, double y)
{
  m_centreOffsetX = x;
  m_centreOffsetY = y;
  if (isPerspective()) overlayInvalidateMatrices();
}

void NyGsViewImpl::setDeviceAxisInversion(bool xInverted, bool yInverted)
{
  m_xInverted = xInverted;
  m_yInverted = yInverted;
  overlayInvalidateMatrices();
}

NyGeMatrix3d NyGsViewImpl::eyeToWorldMatrix() const
{
  if (!(m_viewFlags & kEyeToWorldCached))
  {
    m_eyeToWorld.setCoordSystem(target(), m_xDirection, upVector(), m_eyeDirection);
    const_cast<NyGsViewImpl*>(this)->m_viewFlags |= kEyeToWorldCached;
  }
  return m_eyeToWorld;
}

NyGeMatrix3d NyGsViewImpl::viewingMatrix() const
{
  if (!(m_viewFlags & kWorldToEyeCached))
  {
    m_worldToEye = eyeToWorldMatrix().inverse();
    const_cast<NyGsViewImpl*>(this)->m_viewFlags |= kWorldToEyeCached;
  }
  return m_worldToEye;
}

NyGeMatrix3d NyGsViewImpl::projectionMatrixFor(NyUInt32 flags, double front, double back) const
{
  double w, h;
  actualFieldSize(w, h);
  w = pushFromZero(w);
  h = pushFromZero(h);
  const double cx = (m_lowerLeft.x + m_upperRight.x) * 0.5;
  const double cy = (m_lowerLeft.y + m_upperRight.y) * 0.5;
  const double sx = (m_upperRight.x - m_lowerLeft.x) / w;
  const double sy = (m_upperRight.y - m_lowerLeft.y) / h;
  NyGeMatrix3d m;
  if (!(flags & 4) || !isPerspective())
  {
    m.entry[0][0] = sx;
    m.entry[0][3] = cx;
    m.entry[1][1] = sy;
    m.entry[1][3] = cy;
    m.entry[2][2] = 1.0 / (back - front);
    m.entry[2][3] = -front / (back - front);
  }
  else
  {
    const double f = focalLength();
    const double mz = (f - back) / (back - front) / f;
    m.entry[0][0] = sx;
    m.entry[0][2] = -cx / f + sx * m_centreOffsetX / f;
    m.entry[0][3] = cx - sx * m_centreOffsetX;
    m.entry[1][1] = sy;
    m.entry[1][2] = -cy / f + sy * m_centreOffsetY / f;
    m.entry[1][3] = cy - sy * m_centreOffsetY;
    m.entry[2][2] = mz;
    m.entry[2][3] = -mz * front;
    m.entry[3][2] = -1.0 / f;
    m.entry[3][3] = 1.0;
  }
  if (flags & 8)
  {
    const double a = m.entry[0][0];
    const double b = m.entry[1][1];
    switch (deviceRotation())
    {
    case 180:
      m.entry[0][0] = -a;
      m.entry[1][1] = -b;
      break;
    case 270:
      m.entry[0][0] = 0.0;
      m.entry[1][1] = 0.0;
      m.entry[0][1] = b;
      m.entry[1][0] = -a;
      break;
    case 90:
      m.entry[0][0] = 0.0;
      m.entry[1][1] = 0.0;
      m.entry[0][1] = -b;
      m.entry[1][0] = a;
      break;
    default:
      break;
    }
  }
  return m;
}

NyGeMatrix3d NyGsViewImpl::projectionMatrix() const
{
  double front, back;
  depthRange(front, back, 0, 15);
  return projectionMatrixFor(15, front, back);
}

NyGeMatrix3d NyGsViewImpl::screenMatrixFor() const
{
  const double x1 = m_deviceRect.m_min.x, x2 = m_deviceRect.m_max.x;
  const double y1 = m_deviceRect.m_min.y, y2 = m_deviceRect.m_max.y;
  NyGeMatrix3d m;
  m.entry[0][0] = m_xInverted ? -std::fabs(x2 - x1) : std::fabs(x2 - x1);
  m.entry[1][1] = m_yInverted ? -std::fabs(y2 - y1) : std::fabs(y2 - y1);
  m.entry[0][3] = m_xInverted ? std::max(x1, x2) : std::min(x1, x2);
  m.entry[1][3] = m_yInverted ? std::max(y1, y2) : std::min(y1, y2);
  double backLimit, frontLimit;
  m.entry[2][2] = depthRangeLimits(backLimit, frontLimit) ? 1.0 : std::fabs(m.entry[1][1]);
  return m;
}

NyGeMatrix3d NyGsViewImpl::screenMatrix() const
{
  return screenMatrixFor();
}

NyGeMatrix3d NyGsViewImpl::eyeToScreenMatrix(NyUInt32 overlay, double front, double back) const
{
  GsViewOverlayData* data = m_overlayData.data(overlay);
  if (data && (data->m_flags & 4) && std::fabs(data->m_eyeToScreenFront - front) <= 1e-14 &&
      std::fabs(data->m_eyeToScreenBack - back) <= 1e-14)
    return data->m_eyeToScreen;
  NyGeMatrix3d m = screenMatrix() * projectionMatrixFor(15, front, back);
  if (data)
  {
    data->m_eyeToScreen = m;
    data->m_eyeToScreenFront = front;
    data->m_eyeToScreenBack = back;
    data->m_flags |= 4;
  }
  return m;
}

NyGeMatrix3d NyGsViewImpl::worldToDeviceFor(NyUInt32 overlay) const
{
  GsViewOverlayData* data = m_overlayData.data(overlay);
  if (!data) return screenMatrix() * projectionMatrix() * viewingMatrix();
  double front, back;
  depthRange(front, back, overlay, 15);
  if ((data->m_flags & 1) && std::fabs(data->m_worldToDeviceFront - front) <= 1e-14 &&
      std::fabs(data->m_worldToDeviceBack - back) <= 1e-14)
    return data->m_worldToDevice;
  NyGeMatrix3d m = eyeToScreenMatrix(overlay, front, back) * viewingMatrix();
  data->m_worldToDevice = m;
  data->m_worldToDeviceFront = front;
  data->m_worldToDeviceBack = back;
  data->m_flags |= 1;
  return m;
}

NyGeMatrix3d NyGsViewImpl::worldToDeviceMatrix() const
{
  return worldToDeviceFor(0);
}

NyGeMatrix3d NyGsViewImpl::objectToDeviceMatrix() const
{
  return worldToDeviceFor(0);
}

NyGeMatrix3d NyGsViewImpl::perspectiveMatrix() const
{
  NyGeMatrix3d m;
  if (isPerspective())
  {
    const double f = focalLength();
    m.entry[3][2] = std::fabs(f) <= 1e-10 ? -1.0 : -1.0 / f;
  }
  return m;
}

bool NyGsViewImpl::doPerspective(NyGePoint3d& point) const
{
  if (!isPerspective()) return false;
  const double f = focalLength();
  if (f <= point.z) return false;
  const double s = f / (f - point.z);
  point.set(point.x * s, point.y * s, point.z * s);
  return true;
}

bool NyGsViewImpl::doInversePerspective(NyGePoint3d& point) const
{
  if (!isPerspective()) return false;
  const double f = focalLength();
  if (std::fabs(point.z + f) <= 1e-10) return false;
  const double s = f / (point.z + f);
  point.set(point.x * s, point.y * s, point.z * s);
  return true;
}

void NyGsViewImpl::viewRectInEye(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const
{
  NyGePoint3d t = viewingMatrix() * target();
  const double hw = fieldWidth() / 2.0, hh = fieldHeight() / 2.0;
  lowerLeft.set(t.x - hw, t.y - hh);
  upperRight.set(t.x + hw, t.y + hh);
}

void NyGsViewImpl::viewportDeviceCorners(NyGePoint2d& first, NyGePoint2d& second) const
{
  const NyGeMatrix3d screen = screenMatrix();
  NyGePoint3d a = screen * NyGePoint3d(m_lowerLeft.x, m_lowerLeft.y, 0.0);
  NyGePoint3d b = screen * NyGePoint3d(m_upperRight.x, m_upperRight.y, 0.0);
  double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
  double y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  if (m_xInverted) std::swap(x1, x2);
  if (m_yInverted) std::swap(y1, y2);
  first.set(x1, y1);
  second.set(x2, y2);
}

void NyGsViewImpl::viewportDcCorners(NyGsDCPoint& first, NyGsDCPoint& second) const
{
  NyGePoint2d a, b;
  viewportDeviceCorners(a, b);
  first = {nyGsRoundToDC(a.x), nyGsRoundToDC(a.y)};
  second = {nyGsRoundToDC(b.x), nyGsRoundToDC(b.y)};
}

NyGsDCRect NyGsViewImpl::viewportDcRect() const
{
  NyGePoint2d a, b;
  viewportDeviceCorners(a, b);
  NyGsDCRect rect;
  rect.m_min = {nyGsRoundToDC(std::floor(std::min(a.x, b.x))),
                nyGsRoundToDC(std::floor(std::min(a.y, b.y)))};
  rect.m_max = {nyGsRoundToDC(std::ceil(std::max(a.x, b.x))),
                nyGsRoundToDC(std::ceil(std::max(a.y, b.y)))};
  return rect;
}

void NyGsViewImpl::depthRange(double& front, double& back, NyUInt32 overlay, NyUInt32 flags) const
{
  double backLimit = 0.0, frontLimit = 0.0;
  if (!depthRangeLimits(backLimit, frontLimit))
  {
    double w, h;
    actualFieldSize(w, h);
    h = pushFromZero(h);
    const double n = m_upperRight.y - m_lowerLeft.y;
    front = 0.0;
    back = std::fabs(n) <= h * 1e-10 ? -1.0 : -h / n;
    return;
  }
  bool fromScene = false;
  if (flags & 1)
  {
    const NyUInt32 sceneOverlay =
        (liveDevice() && (liveDevice()->flags() & NyGsBaseVectorizeDevice::kUseOverlays)) ? overlay
                                                                                          : 0;
    double f = 0.0, b = 0.0;
    if (sceneDepthRange(f, b, sceneOverlay))
    {
      fromScene = true;
      double step = 1.0;
      front = f + step;
      back = b - step;
      while (front == back)
      {
        step *= 10.0;
        front = f + step;
        back = b - step;
      }
    }
  }
  if (!fromScene)
  {
    front = frontLimit;
    back = backLimit;
  }
  if (flags & 2)
  {
    if (isFrontClipped() && front > m_frontClip) front = m_frontClip;
    if (isBackClipped() && m_backClip > back) back = m_backClip;
  }
  if ((flags & 4) && isPerspective())
  {
    const double f = focalLength();
    if (front + 1e-6 >= f) front = 0.99 * f;
  }
  front = std::min(std::max(front, backLimit), frontLimit);
  back = std::min(std::max(back, backLimit), frontLimit);
  if (GsViewOverlayData* data = m_overlayData.data(overlay))
  {
    if (fromScene)
      data->m_flags &= ~2u;
    else
      data->m_flags |= 2u;
  }
  const double eps = 1.1920928955078125e-07;
  if (front <= back + eps) back = front - eps;
  if (fromScene && front - back > 4503599627370496.0) back = front - 4503599627370496.0;
}

bool NyGsViewImpl::sceneDepthRange(double& front, double& back, NyUInt32 overlay) const
{
  NyGeExtents3d extents = overlayExtents(overlay);
  if (!extents.isValidExtents()) return false;
  extents.transformBy(viewingMatrix());
  front = extents.maxPoint().z;
  back = extents.minPoint().z;
  return true;
}

void NyGsViewImpl::getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixelArea,
                                            bool includePerspective) const
{
  double w, h;
  actualFieldSize(w, h);
  w = pushFromZero(w);
  h = pushFromZero(h);
  double dx = std::fabs((m_deviceRect.m_max.x - m_deviceRect.m_min.x) / w *
                        (m_upperRight.x - m_lowerLeft.x));
  double dy = std::fabs((m_deviceRect.m_max.y - m_deviceRect.m_min.y) / h *
                        (m_upperRight.y - m_lowerLeft.y));
  if (includePerspective && isPerspective())
  {
    const NyGePoint3d eye = viewingMatrix() * point;
    const double f = focalLength();
    const double d = std::fabs(f - eye.z);
    if (d > 1e-10)
    {
      dx *= f / d;
      dy *= f / d;
    }
  }
  pixelArea.set(dx, dy);
}

double NyGsViewImpl::linetypeGenerationCriteria() const
{
  NyGePoint2d density;
  getNumPixelsInUnitSquare(NyGePoint3d(0, 0, 0), density, false);
  const double m = std::max(std::fabs(density.x), std::fabs(density.y));
  return m == 0.0 ? 0.0 : 0.3 / m;
}

double NyGsViewImpl::computeDeviation(int type, const NyGePoint3d& point) const
{
  if (std::fabs(m_deviceRect.m_max.x - m_deviceRect.m_min.x) <= 1e-10 ||
      std::fabs(m_deviceRect.m_max.y - m_deviceRect.m_min.y) <= 1e-10)
    return 1e100;
  NyGePoint2d density;
  getNumPixelsInUnitSquare(point, density, false);
  if (type == 0)
  {
    // The drawing context's circle zoom percent for the view's viewport; 100 unless it says
    // otherwise (values outside 1 to 20000 count as 100).
    const double zoom = 100.0;
    density.set(density.x * zoom / 100.0, density.y * zoom / 100.0);
  }
  double deviation = 0.5 / std::max(density.x, density.y);
  if (isPerspective())
  {
    const NyGePoint3d eye = viewingMatrix() * point;
    deviation *= std::fabs(1.0 - eye.z / focalLength());
  }
  return deviation;
}

void NyGsViewImpl::updateDeviationCache()
{
  const NyGePoint3d p = isPerspective() ? target() : NyGePoint3d(0, 0, 0);
  auto powerOfTwo = [](double v) { return std::pow(2.0, std::logb(v)); };
  m_deviationCache[0] = powerOfTwo(computeDeviation(0, p));
  const double d1 = powerOfTwo(computeDeviation(1, p));
  m_deviationCache[1] = m_deviationCache[2] = m_deviationCache[3] = d1;
  m_deviationCache[4] = computeDeviation(4, p);
}

double NyGsViewImpl::deviation(int type, const NyGePoint3d& point, bool recompute) const
{
  if (recompute || type < 0 || type > 4) return computeDeviation(type, point);
  return m_deviationCache[type];
}

bool NyGsViewImpl::pointInView(const NyGePoint3d& point) const
{
  const double tol = nyGeDefaultTol.equalPoint();
  const NyGePoint3d p = viewingMatrix() * point;
  if (isFrontClipped() && p.z > m_frontClip + tol) return false;
  if (isBackClipped() && p.z < m_backClip - tol) return false;
  const double hw = fieldWidth() / 2.0, hh = fieldHeight() / 2.0;
  if (!isPerspective())
    return p.x >= -hw - tol && p.x <= hw + tol && p.y >= -hh - tol && p.y <= hh + tol;
  // The side planes of the frustum from the camera at z = f looking down -z.
  const double f = focalLength();
  const double d = f - p.z;
  return std::fabs(p.x) * f <= hw * d + tol * f && std::fabs(p.y) * f <= hh * d + tol * f;
}

bool NyGsViewImpl::extentsInView(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint) const
{
  const double tol = nyGeDefaultTol.equalPoint();
  const NyGeMatrix3d toEye = viewingMatrix();
  NyGePoint3d corners[8];
  NyGeExtents3d box;
  for (int i = 0; i < 8; ++i)
  {
    corners[i] =
        toEye * NyGePoint3d(i & 1 ? maxPoint.x : minPoint.x, i & 2 ? maxPoint.y : minPoint.y,
                            i & 4 ? maxPoint.z : minPoint.z);
    box.addPoint(corners[i]);
  }
  if (isFrontClipped() && box.minPoint().z > m_frontClip + tol) return false;
  if (isBackClipped() && box.maxPoint().z < m_backClip - tol) return false;
  const double hw = fieldWidth() / 2.0, hh = fieldHeight() / 2.0;
  if (!isPerspective())
    return box.maxPoint().x >= -hw - tol && box.minPoint().x <= hw + tol &&
           box.maxPoint().y >= -hh - tol && box.minPoint().y <= hh + tol;
  const double f = focalLength();
  // Each side plane rejects the box when every corner lies outside it.
  for (int plane = 0; plane < 4; ++plane)
  {
    bool anyInside = false;
    for (const NyGePoint3d& c : corners)
    {
      const double d = f - c.z;
      const double v = plane < 2 ? (plane == 0 ? c.x : -c.x) : (plane == 2 ? c.y : -c.y);
      const double half = plane < 2 ? hw : hh;
      if (v * f <= half * d + tol * f)
      {
        anyInside = true;
        break;
      }
    }
    if (!anyInside) return false;
  }
  return true;
}

int NyGsViewImpl::extentsToDcRect(NyGsDCRect& rect, const NyGeExtents3d& extentsIn,
                                  NyGsModel* model, NyUInt32 lineweight) const
{
  NyGeExtents3d extents = extentsIn;
  if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model)) baseModel->transformExtents(extents);
  const NyUInt32 overlay = liveDevice() ? liveDevice()->modelOverlay(model) : 0;
  NyGeExtents3d mapped;
  const NyGePoint3d& lo = extents.minPoint();
  const NyGePoint3d& hi = extents.maxPoint();
  if (isPerspective())
  {
    NyGeExtents3d eyeBox = extents;
    eyeBox.transformBy(viewingMatrix());
    const double limit = 0.95 * focalLength();
    if (eyeBox.minPoint().z > limit) return -1;
    if (eyeBox.maxPoint().z > limit)
    {
      double front, back;
      depthRange(front, back, overlay, 15);
      const NyGeMatrix3d m = eyeToScreenMatrix(overlay, front, back);
      const NyGePoint3d& el = eyeBox.minPoint();
      const NyGePoint3d& eh = eyeBox.maxPoint();
      for (int i = 0; i < 8; ++i)
        mapped.addPoint(
            m * NyGePoint3d(i & 1 ? eh.x : el.x, i & 2 ? eh.y : el.y, i & 4 ? limit : el.z));
    }
  }
  if (!mapped.isValidExtents())
  {
    const NyGeMatrix3d m = worldToDeviceFor(overlay);
    for (int i = 0; i < 8; ++i)
      mapped.addPoint(m *
                      NyGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
  }
  auto clamp = [](double v) { return std::min(std::max(v, -65533.0), 65533.0); };
  const double xmin = clamp(mapped.minPoint().x), ymin = clamp(mapped.minPoint().y);
  const double xmax = clamp(mapped.maxPoint().x), ymax = clamp(mapped.maxPoint().y);
  const double margin =
      std::max(static_cast<double>(lineweightToPixels(lineweight)), 2.0 * regionMargin()) / 2.0;
  rect.m_min = {static_cast<NyInt64>(std::floor(xmin - margin)) - 1,
                static_cast<NyInt64>(std::floor(ymin - margin)) - 1};
  rect.m_max = {static_cast<NyInt64>(std::ceil(xmax + margin)) + 1,
                static_cast<NyInt64>(std::ceil(ymax + margin)) + 1};
  return static_cast<int>(overlay);
}

// Camera navigation.

void NyGsViewImpl::setView(const NyGePoint3d& position, const NyGePoint3d& target,
                           const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
                           Projection projection)
{
  const bool perspective = projection == kPerspective;
  if (pointsEqual(position, m_position, 1e-100) && pointsEqual(target, m_target, 1e-100) &&
      vectorsEqual(upVector, m_upVector, 1e-100) && nearlyEqual(fieldWidth, m_fieldWidth, 1e-100) &&
      nearlyEqual(fieldHeight, m_fieldHeight, 1e-100) && perspective == isPerspective())
    return;
  NyGeVector3d eye = position - target;
  const NyGeTol tol(1e-12);
  if (eye.length() <= 1e-12 || upVector.length() <= 1e-12 || eye.isParallelTo(upVector, tol) ||
      fieldWidth < 0.0 || fieldHeight < 0.0 || (fieldWidth <= 1e-12 && fieldHeight <= 1e-12))
    return;
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  overlayInvalidateMatrices();
  m_position = position;
  m_target = target;
  m_upVector = upVector;
  m_eyeDistance = eye.normalizeGetLength(1e-300);
  m_eyeDirection = eye;
  m_xDirection = m_upVector.crossProduct(m_eyeDirection);
  m_fieldWidth = fieldWidth;
  m_fieldHeight = fieldHeight;
  if (perspective)
    m_viewFlags |= kPerspectiveFlag;
  else
    m_viewFlags &= ~kPerspectiveFlag;
  onViewChanged();
}

void NyGsViewImpl::dolly(const NyGeVector3d& vector)
{
  dolly(vector.x, vector.y, vector.z);
}

void NyGsViewImpl::dolly(double x, double y, double z)
{
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  overlayInvalidateMatrices();
  const NyGeVector3d shift = m_xDirection * x + m_upVector * y + m_eyeDirection * z;
  m_position = m_position + shift;
  m_target = m_target + shift;
  onViewChanged();
}

void NyGsViewImpl::roll(double angle)
{
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  overlayInvalidateMatrices();
  m_upVector.rotateBy(angle, m_eyeDirection);
  m_xDirection.rotateBy(angle, m_eyeDirection);
  onViewChanged();
}

namespace
{
NyGeVector3d cameraVector(const NyGePoint3d& position, const NyGePoint3d& target,
                          const NyGeVector3d& eyeDirection, double eyeDistance)
{
  NyGeVector3d v = position - target;
  if (v.isZeroLength(nyGeDefaultTol)) v = eyeDirection * eyeDistance;
  return v;
}
} // namespace

void NyGsViewImpl::orbit(double xAngle, double yAngle)
{
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  if (xAngle == 0.0 && yAngle == 0.0) return;
  if (xAngle != 0.0)
  {
    overlayInvalidateMatrices();
    NyGeVector3d v = cameraVector(m_position, m_target, m_eyeDirection, m_eyeDistance);
    v.rotateBy(xAngle, m_xDirection);
    m_eyeDirection = v;
    m_eyeDistance = m_eyeDirection.normalizeGetLength(1e-300);
    m_upVector.rotateBy(xAngle, m_xDirection);
    m_position = m_target + v;
  }
  if (yAngle != 0.0)
  {
    overlayInvalidateMatrices();
    NyGeVector3d v = cameraVector(m_position, m_target, m_eyeDirection, m_eyeDistance);
    v.rotateBy(yAngle, m_upVector);
    m_eyeDirection = v;
    m_eyeDistance = m_eyeDirection.normalizeGetLength(1e-300);
    m_xDirection = m_upVector.crossProduct(m_eyeDirection);
    m_position = m_target + v;
  }
  onViewChanged();
}

void NyGsViewImpl::pan(double xAngle, double yAngle)
{
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  if (xAngle == 0.0 && yAngle == 0.0) return;
  if (xAngle != 0.0)
  {
    overlayInvalidateMatrices();
    NyGeVector3d v = cameraVector(m_position, m_target, m_eyeDirection, m_eyeDistance);
    v.rotateBy(xAngle, m_xDirection);
    m_eyeDirection = v;
    m_eyeDistance = m_eyeDirection.normalizeGetLength(1e-300);
    m_upVector.rotateBy(xAngle, m_xDirection);
    m_target = m_position - v;
  }
  if (yAngle != 0.0)
  {
    overlayInvalidateMatrices();
    NyGeVector3d v = cameraVector(m_position, m_target, m_eyeDirection, m_eyeDistance);
    v.rotateBy(yAngle, m_upVector);
    m_eyeDirection = v;
    m_eyeDistance = m_eyeDirection.normalizeGetLength(1e-300);
    m_xDirection = m_upVector.crossProduct(m_eyeDirection);
    m_target = m_position - v;
  }
  onViewChanged();
}

void NyGsViewImpl::zoom(double factor)
{
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  if (!(factor > 0.0)) return;
  overlayInvalidateMatrices();
  if (!isPerspective())
  {
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
  }
  else
  {
    bool moved = false;
    if (factor > 1.0)
    {
      NyGeExtents3d scene = overlayExtents(0);
      if (scene.isValidExtents())
      {
        scene.transformBy(viewingMatrix());
        if (scene.maxPoint().y - scene.minPoint().y > 20.0 * m_fieldHeight)
        {
          NyGeVector3d d = m_target - m_position;
          d.normalize();
          const NyGeVector3d shift = d * (focalLength() * (factor - 1.0));
          m_target = m_target + shift;
          m_position = m_position + shift;
          moved = true;
        }
      }
    }
    if (!moved)
    {
      m_fieldWidth /= factor;
      m_fieldHeight /= factor;
      m_position = m_target - (m_target - m_position) * (1.0 / factor);
    }
  }
  onViewChanged();
}

void NyGsViewImpl::zoomWindow(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight)
{
  const NyGeMatrix3d projection = projectionMatrix();
  const double depth = isPerspective() ? projection.entry[2][3] : 0.0;
  const NyGeMatrix3d toEye = (screenMatrix() * projection).inverse();
  NyGePoint3d a = toEye * NyGePoint3d(lowerLeft.x, lowerLeft.y, depth);
  NyGePoint3d b = toEye * NyGePoint3d(upperRight.x, upperRight.y, depth);
  if (isPerspective())
  {
    const NyGeMatrix3d toWorld = eyeToWorldMatrix();
    zoomExtents(toWorld * a, toWorld * b);
    return;
  }
  const double width = std::fabs(b.x - a.x);
  const double height = std::fabs(b.y - a.y);
  const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
  const NyGeVector3d shift = m_xDirection.normal() * cx + m_upVector.normal() * cy;
  if (shift.isZeroLength(nyGeDefaultTol) && nearlyEqual(width, m_fieldWidth, 1e-10) &&
      nearlyEqual(height, m_fieldHeight, 1e-10))
    return;
  notifyToBeChanged();
  ChangeNotice notice([this] { notifyWasChanged(); });
  overlayInvalidateMatrices();
  m_fieldWidth = width;
  m_fieldHeight = height;
  m_position = m_position + shift;
  m_target = m_target + shift;
  onViewChanged();
}

void NyGsViewImpl::zoomExtents(const NyGePoint3d&, const NyGePoint3d&)
{
  // Fitting the camera to a box belongs to the abstract-view extension of the drawing library,
  // which no graphics-system view reaches; without it there is nothing to zoom with.
  throw NyError(eNullObjectPointer);
}

void NyGsViewImpl::setLensLength(double lensLength)
{
  if (std::fabs(lensLength - m_lensLength) <= kTol) return;
  m_lensLength = lensLength;
  overlayInvalidateMatrices();
  invalidate();
}

// Viewport and clipping.

void NyGsViewImpl::setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight)
{
  if (nearlyEqual(lowerLeft.x, m_lowerLeft.x, 1e-100) &&
      nearlyEqual(lowerLeft.y, m_lowerLeft.y, 1e-100) &&
      nearlyEqual(upperRight.x, m_upperRight.x, 1e-100) &&
      nearlyEqual(upperRight.y, m_upperRight.y, 1e-100))
    return;
  overlayInvalidateMatrices();
  m_lowerLeft = lowerLeft;
  m_upperRight = upperRight;
  updateCullingVolume();
  invalidate();
}

void NyGsViewImpl::setViewport(const NyGsDCRect& screenRect)
{
  NyGsDCRectDouble rect;
  rect.m_min = {static_cast<double>(screenRect.m_min.x), static_cast<double>(screenRect.m_min.y)};
  rect.m_max = {static_cast<double>(screenRect.m_max.x), static_cast<double>(screenRect.m_max.y)};
  setViewport(rect);
}

void NyGsViewImpl::setViewport(const NyGsDCRectDouble& rect)
{
  if (nearlyEqual(rect.m_min.x, m_deviceRect.m_min.x, kTol) &&
      nearlyEqual(rect.m_min.y, m_deviceRect.m_min.y, kTol) &&
      nearlyEqual(rect.m_max.x, m_deviceRect.m_max.x, kTol) &&
      nearlyEqual(rect.m_max.y, m_deviceRect.m_max.y, kTol))
    return;
  overlayInvalidateMatrices();
  m_deviceRect = rect;
  updateCullingVolume();
  invalidate();
}

void NyGsViewImpl::getViewport(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const
{
  lowerLeft = m_lowerLeft;
  upperRight = m_upperRight;
}

void NyGsViewImpl::getViewport(NyGsDCRect& screenRect) const
{
  screenRect = nyGsRoundRect(m_deviceRect);
}

void NyGsViewImpl::getViewport(NyGsDCRectDouble& screenRect) const
{
  screenRect = m_deviceRect;
}

void NyGsViewImpl::setViewportClipRegion(int numContours, const int* numVertices,
                                         const NyGsDCPoint* vertices)
{
  NyArray<NyGePoint2d> points;
  int total = 0;
  for (int i = 0; i < numContours; ++i)
    total += numVertices[i];
  points.reserve(total);
  for (int i = 0; i < total; ++i)
    points.append(
        NyGePoint2d(static_cast<double>(vertices[i].x), static_cast<double>(vertices[i].y)));
  setViewportClipRegion(numContours, numVertices, points.getPtr());
}

void NyGsViewImpl::setViewportClipRegion(int numContours, const int* numVertices,
                                         const NyGePoint2d* vertices)
{
  if (numContours < 0) numContours = 0;
  int total = 0;
  for (int i = 0; i < numContours; ++i)
    total += numVertices[i];
  if (static_cast<NyUInt32>(numContours) == m_clipCounts.length() &&
      (numContours == 0 ||
       std::memcmp(m_clipCounts.getPtr(), numVertices, sizeof(int) * numContours) == 0) &&
      static_cast<NyUInt32>(total) == m_clipVertices.length() &&
      (total == 0 ||
       std::memcmp(m_clipVertices.getPtr(), vertices, sizeof(NyGePoint2d) * total) == 0))
    return;
  NyIntArray counts;
  NyGePoint2dArray points;
  counts.reserve(numContours);
  points.reserve(total);
  for (int i = 0; i < numContours; ++i)
    counts.append(numVertices[i]);
  for (int i = 0; i < total; ++i)
    points.append(vertices[i]);
  m_clipCounts = counts;
  m_clipVertices = points;
  invalidate();
}

void NyGsViewImpl::viewportClipRegion(NyIntArray& counts, NyArray<NyGsDCPoint>& vertices) const
{
  counts = m_clipCounts;
  vertices.clear();
  for (const NyGePoint2d& p : m_clipVertices)
  {
    NyGsDCPoint dc;
    dc.x = nyGsRoundToDC(p.x);
    dc.y = nyGsRoundToDC(p.y);
    vertices.append(dc);
  }
}

void NyGsViewImpl::viewportClipRegion(NyIntArray& counts, NyGePoint2dArray& vertices) const
{
  counts = m_clipCounts;
  vertices = m_clipVertices;
}

bool NyGsViewImpl::pointInViewport(const NyGePoint2d& p) const
{
  if (m_clipCounts.isEmpty())
  {
    NyGePoint2d a, b;
    viewportDeviceCorners(a, b);
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
  }
  int containing = 0;
  NyUInt32 start = 0;
  for (int count : m_clipCounts)
  {
    if (count > 0 && start + count <= m_clipVertices.length())
    {
      int crossings = 0;
      for (int j = 0; j < count; ++j)
      {
        const NyGePoint2d& a = m_clipVertices[start + j];
        const NyGePoint2d& b = m_clipVertices[start + (j + 1) % count];
        if ((a.y > p.y) != (b.y > p.y))
        {
          const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
          if (x >= p.x) ++crossings;
        }
      }
      if (crossings & 1) ++containing;
    }
    start += count > 0 ? count : 0;
  }
  return (containing & 1) != 0;
}

void NyGsViewImpl::setViewport3dClipping(const NyGiClipBoundary* boundary,
                                         const NyGiAbstractClipBoundary* abstractBoundary)
{
  if (!boundary)
  {
    m_pClipBoundary.reset();
    return;
  }
  auto holder = std::make_shared<ClipHolder>();
  holder->m_boundary = *boundary;
  if (abstractBoundary) holder->m_pAbstract.reset(abstractBoundary->duplicate());
  holder->m_boundary.m_bDrawBoundary = false;
  m_pClipBoundary = holder;
}

const NyGiClipBoundary*
NyGsViewImpl::viewport3dClipping(const NyGiAbstractClipBoundary** abstractBoundary) const
{
  if (abstractBoundary)
    *abstractBoundary = m_pClipBoundary ? m_pClipBoundary->m_pAbstract.get() : nullptr;
  return m_pClipBoundary ? &m_pClipBoundary->m_boundary : nullptr;
}

void NyGsViewImpl::setViewportBorderProperties(NyUInt32 color, int width)
{
  m_borderColor = color;
  m_borderWidth = width;
}

void NyGsViewImpl::getViewportBorderProperties(NyUInt32& color, int& width) const
{
  color = m_borderColor;
  width = m_borderWidth;
}

void NyGsViewImpl::setViewportBorderVisibility(bool visible)
{
  m_viewFlags = visible ? (m_viewFlags | kBorderVisible) : (m_viewFlags & ~kBorderVisible);
}

bool NyGsViewImpl::isViewportBorderVisible() const
{
  return (m_viewFlags & kBorderVisible) != 0;
}

void NyGsViewImpl::setEnableFrontClip(bool enable)
{
  if (enable == isFrontClipped()) return;
  m_viewFlags = enable ? (m_viewFlags | kFrontClip) : (m_viewFlags & ~kFrontClip);
  overlayInvalidateMatrices();
  invalidate();
}

void NyGsViewImpl::setEnableBackClip(bool enable)
{
  if (enable == isBackClipped()) return;
  m_viewFlags = enable ? (m_viewFlags | kBackClip) : (m_viewFlags & ~kBackClip);
  overlayInvalidateMatrices();
  invalidate();
}

void NyGsViewImpl::setFrontClip(double distance)
{
  if (std::fabs(distance - m_frontClip) <= kTol) return;
  m_frontClip = distance;
  overlayInvalidateMatrices();
  invalidate();
}

void NyGsViewImpl::setBackClip(double distance)
{
  if (std::fabs(distance - m_backClip) <= kTol) return;
  m_backClip = distance;
  overlayInvalidateMatrices();
  invalidate();
}

// Lineweights and linetype scales.

void NyGsViewImpl::setLineweightToDcScale(double scale)
{
  if (m_lineweights8.isEmpty() && m_lineweights16.isEmpty() &&
      std::fabs(scale - m_lineweightToDcScale) <= kTol)
    return;
  m_lineweights8.clear();
  m_lineweights16.clear();
  m_lineweightToDcScale = scale;
  invalidate();
}

void NyGsViewImpl::setLineweightEnum(int count, const NyUInt8* lineweights8,
                                     const NyUInt16* lineweights16)
{
  m_lineweights8 = NyArray<NyUInt8>();
  m_lineweights16 = NyArray<NyUInt16>();
  if (lineweights16)
  {
    for (int i = 0; i < count; ++i)
      m_lineweights16.append(lineweights16[i]);
  }
  else if (lineweights8)
  {
    for (int i = 0; i < count; ++i)
      m_lineweights8.append(lineweights8[i]);
  }
  invalidate();
}

int NyGsViewImpl::lineweightToPixels(NyUInt32 lineweight) const
{
  if (m_lineweights8.isEmpty() && m_lineweights16.isEmpty())
    return static_cast<int>(nyGsRoundToDC(lineweight * m_lineweightToDcScale));
  const NyUInt32 n = m_lineweights16.isEmpty() ? m_lineweights8.length() : m_lineweights16.length();
  const NyUInt32 index = n == 24 ? standardLineweightIndex(lineweight) : lineweight;
  if (index >= n) throw NyError(eInvalidIndex);
  return m_lineweights16.isEmpty() ? m_lineweights8[index] : m_lineweights16[index];
}

void NyGsViewImpl::setLinetypeScaleMultiplier(double scale)
{
  if (std::fabs(scale - m_linetypeScaleMultiplier) <= kTol) return;
  m_linetypeScaleMultiplier = scale;
  invalidate();
}

void NyGsViewImpl::setAlternateLinetypeScaleMultiplier(double scale)
{
  if (std::fabs(scale - m_altLinetypeScaleMultiplier) <= kTol) return;
  m_altLinetypeScaleMultiplier = scale;
  invalidate();
}

// Frozen layers.

void NyGsViewImpl::freezeLayer(NyDbStub* layerId)
{
  if (!layerId) return;
  NyDbStub** begin = m_pendingFrozenLayers.begin();
  NyDbStub** end = m_pendingFrozenLayers.end();
  NyDbStub** at = std::lower_bound(begin, end, layerId, lessId);
  if (at != end && *at == layerId) return;
  m_pendingFrozenLayers.insertAt(static_cast<NyUInt32>(at - begin), layerId);
  m_viewFlags |= kRegenPending;
}

void NyGsViewImpl::thawLayer(NyDbStub* layerId)
{
  NyUInt32 index = 0;
  if (!layerId || !m_pendingFrozenLayers.find(layerId, index)) return;
  m_pendingFrozenLayers.removeAt(index);
  m_viewFlags |= kRegenPending;
}

void NyGsViewImpl::clearFrozenLayers()
{
  if (m_pendingFrozenLayers.isEmpty()) return;
  m_pendingFrozenLayers = NyArray<NyDbStub*>();
  m_viewFlags |= kRegenPending;
}

bool NyGsViewImpl::isLayerVisible(NyDbStub* layerId) const
{
  if (!layerId) return true;
  const NyDbStub* const* begin = m_pendingFrozenLayers.begin();
  const NyDbStub* const* end = m_pendingFrozenLayers.end();
  return !std::binary_search(
      begin, end, layerId,
      [](const NyDbStub* a, const NyDbStub* b)
      { return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b); });
}

void NyGsViewImpl::commitFrozenLayers()
{
  if (m_modelRoots == 0)
  {
    m_frozenLayers = m_pendingFrozenLayers;
    return;
  }
  const NyUInt32 n = m_frozenLayers.length();
  if (n == m_pendingFrozenLayers.length() &&
      (m_frozenLayers.getPtr() == m_pendingFrozenLayers.getPtr() || n == 0 ||
       std::memcmp(m_frozenLayers.getPtr(), m_pendingFrozenLayers.getPtr(),
                   n * sizeof(NyDbStub*)) == 0))
  {
    if (!(m_viewFlags & kInvalid)) m_viewFlags &= ~kRegenPending;
    return;
  }
  NyArray<NyDbStub*> diff;
  NyUInt32 i = 0, j = 0;
  while (j < m_frozenLayers.length() || i < m_pendingFrozenLayers.length())
  {
    if (i == m_pendingFrozenLayers.length())
      diff.append(m_frozenLayers[j++]);
    else if (j == m_frozenLayers.length())
      diff.append(m_pendingFrozenLayers[i++]);
    else if (lessId(m_frozenLayers[j], m_pendingFrozenLayers[i]))
      diff.append(m_frozenLayers[j++]);
    else if (lessId(m_pendingFrozenLayers[i], m_frozenLayers[j]))
      diff.append(m_pendingFrozenLayers[i++]);
    else
    {
      ++i;
      ++j;
    }
  }
  m_frozenLayersDiff = diff;
  if (!(m_viewFlags & kInvalid)) invalidate();
  for (NyGsModel* model : modelsOfView())
  {
    if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model))
      baseModel->invalidateView(this, 0x20000);
  }
  m_frozenLayers = m_pendingFrozenLayers;
}

// Render mode and other settings.

bool NyGsViewImpl::changeMode(RenderMode mode)
{
  if (mode == m_renderMode) return false;
  if (mode == kHiddenLine)
  {
    m_viewFlags &= ~kWireframeCompat;
    m_renderMode = mode;
    m_renderModeClass = 3;
    return true;
  }
  m_viewFlags &= ~kHiddenLineCompat;
  if (mode == kWireframe)
  {
    NyGiContext* context = userGiContext();
    if (!(context && context->isPlotGeneration()) || (m_viewFlags & kWireframeCompat))
    {
      m_renderMode = kWireframe;
    }
    else
    {
      m_viewFlags &= ~kWireframeCompat;
      m_renderMode = k2DOptimized;
    }
    m_renderModeClass = 2;
    return true;
  }
  m_viewFlags &= ~kWireframeCompat;
  m_renderMode = mode;
  switch (mode)
  {
  case kFlatShaded:
  case kGouraudShaded:
  case kFlatShadedWithWireframe:
  case kGouraudShadedWithWireframe:
    m_renderModeClass = 4;
    break;
  case kBoundingBox:
    m_renderModeClass = 7;
    break;
  default:
    m_renderModeClass = 2;
    break;
  }
  return true;
}

void NyGsViewImpl::setMode(RenderMode mode)
{
  if (changeMode(mode)) invalidate();
}

void NyGsViewImpl::setWireframeCompatibility(bool on)
{
  if (!on)
  {
    m_viewFlags &= ~kWireframeCompat;
    return;
  }
  m_viewFlags |= kWireframeCompat;
  setMode(kWireframe);
}

void NyGsViewImpl::setHiddenLineCompatibility(bool on)
{
  if (!on)
  {
    m_viewFlags &= ~kHiddenLineCompat;
    return;
  }
  m_viewFlags |= kHiddenLineCompat;
  setMode(kHiddenLine);
}

void NyGsViewImpl::setPlotsTransparency(bool on)
{
  m_viewFlags = on ? (m_viewFlags | kPlotTransparency) : (m_viewFlags & ~kPlotTransparency);
}

void NyGsViewImpl::setClearColor(int choice)
{
  m_viewFlags &= ~(kClearColor0 | kClearColor1);
  if (choice == 0)
    m_viewFlags |= kClearColor0;
  else if (choice == 1)
    m_viewFlags |= kClearColor1;
}

int NyGsViewImpl::clearColor() const
{
  if (m_viewFlags & kClearColor0) return 0;
  return (m_viewFlags & kClearColor1) ? 1 : 2;
}

void NyGsViewImpl::setBackground(NyDbStub* backgroundId)
{
  if (backgroundId == m_background) return;
  m_background = backgroundId;
  invalidate();
}

void NyGsViewImpl::setVisualStyle(NyDbStub* visualStyleId)
{
  if (visualStyleId == m_visualStyle) return;
  m_visualStyle = visualStyleId;
  invalidate();
}

void NyGsViewImpl::enableDefaultLighting(bool enable, int lightingType)
{
  if (enable == ((m_viewFlags & kDefaultLighting) != 0) && lightingType == m_defaultLightingType)
    return;
  m_viewFlags = enable ? (m_viewFlags | kDefaultLighting) : (m_viewFlags & ~kDefaultLighting);
  m_defaultLightingType = lightingType;
  invalidate();
}

void NyGsViewImpl::updateCullingVolume()
{
  if (!liveDevice() || !(liveDevice()->flags() & NyGsBaseVectorizeDevice::kCullingVolumes))
  {
    m_viewFlags |= kCullingCoversView;
    return;
  }
  // The culling volumes of the graphics cache are not registered in this build.
  throw NyError(eNotInitializedYet);
}

// Invalidation and overlay data.

void NyGsViewImpl::invalidate()
{
  if (m_viewFlags & kInvalid) return;
  if (liveDevice()) liveDevice()->invalidateViewRect(this, viewportDcRect());
  m_viewFlags |= kInvalid;
  clearOverlayRects(kNyGsAllOverlays);
}

void NyGsViewImpl::invalidate(const NyGsDCRect& rectIn)
{
  if (m_viewFlags & kInvalid) return;
  NyGsDCRect rect = rectIn;
  normalise(rect);
  if (!intersect(rect, viewportDcRect())) rect = emptyRect();
  if (liveDevice() && liveDevice()->supportPartialUpdate())
    liveDevice()->invalidateViewRect(this, rect);
  else
    m_viewFlags |= kInvalid;
  clearOverlayRects(kNyGsAllOverlays);
}

void NyGsViewImpl::invalidateRegion(const NyGeExtents3d& extents, NyGsModel* model,
                                    NyUInt32 lineweight)
{
  if (m_viewFlags & kInvalid) return;
  if (!liveDevice() || !extents.isValidExtents())
  {
    invalidate();
    return;
  }
  NyGsDCRect rect;
  const int overlay = extentsToDcRect(rect, extents, model, lineweight);
  if (overlay < 0) return;
  const NyGsDCRect viewRect = viewportDcRect();
  if (!intersect(rect, viewRect)) return;
  if (m_clientInfo.viewportFlags & 7)
    liveDevice()->invalidate(1u << overlay, rect);
  else
    invalidateOverlayRect(static_cast<NyUInt32>(overlay), rect, viewRect);
}

void NyGsViewImpl::invalidateOverlayRect(NyUInt32 overlay, const NyGsDCRect& rect,
                                         const NyGsDCRect& viewRect)
{
  if (!rectsEqual(rect, viewRect) && liveDevice()->supportPartialUpdate())
  {
    const NyUInt32 bit = 1u << overlay;
    if ((m_overlayData.activeMask() & bit) && !(liveDevice()->overlays().invalidMask() & bit))
    {
      nyGsMergeRect(m_overlayData.data(overlay)->m_rects, rect);
      liveDevice()->markOverlayPending(overlay);
    }
    return;
  }
  liveDevice()->invalidate(1u << overlay, rect);
}

bool NyGsViewImpl::isViewOnDevice() const
{
  if (m_deviceRect.m_max.x == m_deviceRect.m_min.x || m_deviceRect.m_max.y == m_deviceRect.m_min.y)
    return false;
  if (!liveDevice()) return false;
  NyGsDCRect view = viewportDcRect();
  NyGsDCRect output = liveDevice()->outputRect();
  normalise(view);
  normalise(output);
  return intersect(view, output);
}

NyArray<NyGsDCRect> NyGsViewImpl::invalidRectsOf(NyUInt32 overlay) const
{
  NyArray<NyGsDCRect> result;
  if (!liveDevice()) return result;
  NyGsBaseVectorizeDevice::GsDeviceOverlayData* data = liveDevice()->overlayData(overlay);
  if (!data) return result;
  const NyGsDCRect viewRect = viewportDcRect();
  for (NyGsDCRect rect : data->m_invalidRects)
  {
    if (intersect(rect, viewRect)) result.append(rect);
  }
  return result;
}

void NyGsViewImpl::overlayInvalidateMatrices() const
{
  m_overlayData.forEach(kNyGsAllOverlays,
                        [](NyUInt32, GsViewOverlayData& data) { data.m_flags &= ~5u; });
}

void NyGsViewImpl::setOverlayExtents(NyUInt32 overlayOrMask, const NyGeExtents3d& extents, bool add,
                                     bool alsoSecond)
{
  ViewLock lock(m_viewLock);
  const NyUInt32 mask = overlayOrMask < kNyGsNumOverlays ? (1u << overlayOrMask) : overlayOrMask;
  m_overlayData.forEach(mask,
                        [&](NyUInt32, GsViewOverlayData& data)
                        {
                          if (add)
                            data.m_extents.addExt(extents);
                          else
                            data.m_extents = extents;
                          if (alsoSecond) data.m_extents2.addExt(extents);
                          if ((data.m_flags & 2) && data.m_extents.isValidExtents())
                            data.m_flags &= ~7u;
                        });
}

NyGeExtents3d NyGsViewImpl::overlayExtents(NyUInt32 overlayOrMask, bool second) const
{
  ViewLock lock(m_viewLock);
  NyGeExtents3d result;
  if (overlayOrMask < kNyGsNumOverlays)
  {
    if (const GsViewOverlayData* data = m_overlayData.data(overlayOrMask))
      result = second ? data->m_extents2 : data->m_extents;
    return result;
  }
  m_overlayData.forEach(overlayOrMask,
                        [&](NyUInt32, GsViewOverlayData& data)
                        {
                          const NyGeExtents3d& e = second ? data.m_extents2 : data.m_extents;
                          if (e.isValidExtents()) result.addExt(e);
                        });
  return result;
}

void NyGsViewImpl::clearOverlayRects(NyUInt32 mask)
{
  m_overlayData.forEach(mask, [](NyUInt32, GsViewOverlayData& data) { data.m_rects.clear(); });
}

bool NyGsViewImpl::hasOverlayRects(NyUInt32 mask) const
{
  bool found = false;
  m_overlayData.forEach(mask,
                        [&found](NyUInt32, GsViewOverlayData& data)
                        {
                          if (!data.m_rects.isEmpty()) found = true;
                        });
  return found;
}

void NyGsViewImpl::setOverlayDepthFromScene(NyUInt32 overlay, bool on)
{
  if (GsViewOverlayData* data = m_overlayData.data(overlay))
    data->m_flags = on ? (data->m_flags | 2u) : (data->m_flags & ~2u);
}

// Root drawables.

NyUInt32 NyGsViewImpl::viewIndexIn(NyGsBaseModel* model) const
{
  if (model != m_pCachedModel)
  {
    m_cachedModelIndex = model->viewIndex(this);
    m_pCachedModel = model;
  }
  return m_cachedModelIndex;
}

NySmartPtr<NyGiDrawable> NyGsViewImpl::drawableOf(const RootDrawableHolder& holder) const
{
  if (holder.m_pDrawable) return holder.m_pDrawable;
  NyGiContext* context = userGiContext();
  if (!context || !holder.m_drawableId) return NySmartPtr<NyGiDrawable>();
  NyRxObjectPtr object = context->openDrawable(holder.m_drawableId);
  return NySmartPtr<NyGiDrawable>(NyGiDrawable::cast(object.get()));
}

bool NyGsViewImpl::addRootDrawable(NyGiDrawable* drawable, NyGsModel* model)
{
  if (!drawable) throw NyError(eNullObjectPointer);
  if (model && !NyGsModel::cast(model))
    throw NyError_NotThatKindOfClass(model->isA(), NyGsModel::desc());
  NyUInt32 position = m_rootDrawables.length();
  if (liveDevice() && (liveDevice()->flags() & NyGsBaseVectorizeDevice::kSortRenderTypes))
  {
    auto key = [this](NyGsModel* m)
    {
      return static_cast<NyUInt32>(
          liveDevice()->renderTypeOrder(m ? m->renderType() : liveDevice()->defaultRenderType()));
    };
    const NyUInt32 newKey = key(model);
    for (NyUInt32 i = 0; i < m_rootDrawables.length(); ++i)
    {
      if (key(m_rootDrawables[i].m_pModel.get()) > newKey)
      {
        position = i;
        break;
      }
    }
  }
  RootDrawableHolder holder;
  if (drawable->isPersistent())
    holder.m_drawableId = drawable->id();
  else
    holder.m_pDrawable = drawable;
  if (model)
  {
    holder.m_pModel = model;
    ++m_modelRoots;
    if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model)) baseModel->attachView(this);
  }
  m_rootDrawables.insertAt(position, holder);
  onModelAttached(model);
  return true;
}

int NyGsViewImpl::rootDrawableCount() const
{
  return static_cast<int>(m_rootDrawables.length());
}

NyDbStub* NyGsViewImpl::rootDrawableIdAt(int index, NySmartPtr<NyGsModel>* modelOut) const
{
  if (index < 0 || static_cast<NyUInt32>(index) >= m_rootDrawables.length())
    throw NyError(eInvalidIndex);
  if (modelOut) *modelOut = m_rootDrawables[index].m_pModel;
  return m_rootDrawables[index].m_drawableId;
}

NySmartPtr<NyGiDrawable> NyGsViewImpl::rootDrawableAt(int index,
                                                      NySmartPtr<NyGsModel>* modelOut) const
{
  if (index < 0 || static_cast<NyUInt32>(index) >= m_rootDrawables.length())
    throw NyError(eInvalidIndex);
  if (modelOut) *modelOut = m_rootDrawables[index].m_pModel;
  return drawableOf(m_rootDrawables[index]);
}

bool NyGsViewImpl::eraseRootDrawable(NyGiDrawable* drawable)
{
  if (!drawable) throw NyError(eNullObjectPointer);
  const bool persistent = drawable->isPersistent();
  NyDbStub* id = persistent ? drawable->id() : nullptr;
  for (NyUInt32 i = m_rootDrawables.length(); i-- > 0;)
  {
    RootDrawableHolder& holder = m_rootDrawables[i];
    const bool matches =
        (persistent && holder.m_drawableId == id) || drawableOf(holder).get() == drawable;
    if (!matches) continue;
    NySmartPtr<NyGsModel> model = holder.m_pModel;
    if (model)
    {
      --m_modelRoots;
      if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model.get())) baseModel->detachView(this);
    }
    if (holder.m_extents.isValidExtents())
      invalidateRegion(holder.m_extents, model.get(), holder.m_lineweight);
    onModelDetached(model.get());
    m_rootDrawables.removeAt(i);
    return true;
  }
  return false;
}

void NyGsViewImpl::eraseAllRootDrawables()
{
  m_modelRoots = 0;
  while (!m_rootDrawables.isEmpty())
  {
    NySmartPtr<NyGsModel> model = m_rootDrawables.last().m_pModel;
    if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model.get())) baseModel->detachView(this);
    onModelDetached(model.get());
    m_rootDrawables.removeLast();
  }
  if (m_pCachedModel) m_pCachedModel = nullptr;
  invalidate();
}

NyGsModel* NyGsViewImpl::modelOfDrawable(NyGiDrawable* drawable) const
{
  for (const RootDrawableHolder& holder : m_rootDrawables)
  {
    if (drawableOf(holder).get() == drawable) return holder.m_pModel.get();
  }
  return nullptr;
}

NyArray<NyGsModel*> NyGsViewImpl::modelsOfView() const
{
  NyArray<NyGsModel*> models;
  models.reserve(m_modelRoots);
  for (const RootDrawableHolder& holder : m_rootDrawables)
  {
    NyGsModel* model = holder.m_pModel.get();
    if (model && !models.contains(model)) models.append(model);
  }
  return models;
}

void NyGsViewImpl::invalidateCachedViewGeometry()
{
  invalidateRootModels(0x8000);
  NyGsViewImpl::invalidate();
}

void NyGsViewImpl::syncViewPropsToModels(bool commit)
{
  if (m_modelRoots != 0)
  {
    NyArray<NyGsModel*> done;
    for (const RootDrawableHolder& holder : m_rootDrawables)
    {
      NyGsModel* model = holder.m_pModel.get();
      if (!model || done.contains(model)) continue;
      done.append(model);
      if (NyGsBaseModel* baseModel = NyGsBaseModel::cast(model)) baseModel->updateViewProps(this);
    }
  }
  if (commit)
    m_viewFlags &= ~kPreviewSync;
  else
    m_viewFlags |= kPreviewSync;
}

void NyGsViewImpl::onModelAttached(NyGsModel* model)
{
  if (liveDevice()) liveDevice()->attachModelOverlay(this, model);
}

void NyGsViewImpl::onModelDetached(NyGsModel* model)
{
  if (liveDevice()) liveDevice()->detachModelOverlay(this, model);
}

void NyGsViewImpl::invalidateRootModels(NyUInt32 mask)
{
  if (m_modelRoots == 0) return;
  for (const RootDrawableHolder& holder : m_rootDrawables)
  {
    if (NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get()))
      model->invalidateView(this, mask);
  }
}

NyGsNode* NyGsViewImpl::rootNodeOf(RootDrawableHolder& holder)
{
  NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get());
  if (!model || holder.m_pRootNode) return holder.m_pRootNode;
  NySmartPtr<NyGiDrawable> drawable = drawableOf(holder);
  if (!drawable) return nullptr;
  NyGsNode* node = model->gsNodeOf(drawable.get());
  if (!node) node = model->newNode(drawable.get());
  if (drawable->isPersistent()) holder.m_pRootNode = node;
  return node;
}

void NyGsViewImpl::invalidatePathRegion(const NyGiPathNode* path)
{
  if ((m_viewFlags & kInvalid) || !path) return;
  // The region is the extents of the drawable's cache node in the holder's model; models keep
  // no nodes yet, so a matching holder invalidates nothing.
  const NyGiPathNode* root = path->parent() ? path->parent() : path;
  NyDbStub* leafId = path->persistentDrawableId();
  for (NyUInt32 i = m_rootDrawables.length(); i-- > 0;)
  {
    const RootDrawableHolder& holder = m_rootDrawables[i];
    const bool matches = leafId ? holder.m_drawableId == root->persistentDrawableId()
                                : holder.m_pDrawable.get() == root->transientDrawable();
    if (!matches) continue;
    return;
  }
}

void NyGsViewImpl::clearModelInvalidMarks()
{
  if (m_modelRoots == 0) return;
  for (RootDrawableHolder& holder : m_rootDrawables)
  {
    if (NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get()))
    {
      const NyUInt32 index = viewIndexIn(model);
      if (index < model->numViewRecords())
        model->viewRecord(index).m_flags &= ~NyGsBaseModel::kViewRecordInvalid;
    }
    rootNodeOf(holder);
  }
}

bool NyGsViewImpl::isValid() const
{
  if (m_viewFlags & (kInvalid | kRegenPending)) return false;
  if (liveDevice() && (liveDevice()->flags() & NyGsBaseVectorizeDevice::kInvalid)) return false;
  NyGsViewImpl* self = const_cast<NyGsViewImpl*>(this);
  if (m_modelRoots != 0)
  {
    if (static_cast<NyUInt32>(m_modelRoots) < m_rootDrawables.length()) return false;
    for (RootDrawableHolder& holder : self->m_rootDrawables)
    {
      NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get());
      if (!model) continue;
      const NyUInt32 index = viewIndexIn(model);
      if (index >= model->numViewRecords() ||
          (model->viewRecord(index).m_flags & NyGsBaseModel::kViewRecordInvalid))
      {
        self->m_viewFlags |= kRegenPending;
        return false;
      }
      self->rootNodeOf(holder);
    }
  }
  if (hasOverlayRects(m_overlayData.activeMask())) return false;
  if (liveDevice() && liveDevice()->isViewRectInvalid(self, false, m_overlayData.activeMask()))
    return false;
  return true;
}

bool NyGsViewImpl::allModelsCurrent() const
{
  if (m_modelRoots == 0) return true;
  for (const RootDrawableHolder& holder : m_rootDrawables)
  {
    NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get());
    if (model && model->hasPendingViewChange(viewIndexIn(model))) return false;
  }
  return true;
}

// Copies.

NySmartPtr<NyGsView> NyGsViewImpl::cloneView(bool cloneViewParameters, bool cloneGeometry)
{
  if (!liveDevice()) return NySmartPtr<NyGsView>();
  NySmartPtr<NyGsView> view = liveDevice()->createView(&m_clientInfo);
  if (!view) return view;
  if (cloneViewParameters) viewParameters(view.get());
  if (cloneGeometry)
  {
    const NyArray<RootDrawableHolder> holders = m_rootDrawables;
    for (const RootDrawableHolder& holder : holders)
    {
      NySmartPtr<NyGiDrawable> drawable = drawableOf(holder);
      if (drawable) view->addRootDrawable(drawable.get(), holder.m_pModel.get());
    }
  }
  return view;
}

void NyGsViewImpl::viewParameters(NyGsView* destination) const
{
  NyGsViewImpl* to = NyGsViewImpl::cast(destination);
  if (!to)
    throw NyError_NotThatKindOfClass(destination ? destination->isA() : nullptr,
                                     NyGsViewImpl::desc());
  to->setMode(m_renderMode);
  to->setVisualStyle(m_visualStyle);
  to->setView(m_position, m_target, m_upVector, m_fieldWidth, m_fieldHeight,
              isPerspective() ? kPerspective : kParallel);
  to->setViewport(m_lowerLeft, m_upperRight);
  to->setViewport(m_deviceRect);
  to->setDeviceAxisInversion(m_xInverted, m_yInverted);
  to->setEnableFrontClip(isFrontClipped());
  to->setFrontClip(m_frontClip);
  to->setEnableBackClip(isBackClipped());
  to->setBackClip(m_backClip);
  to->setViewportClipRegion(static_cast<int>(m_clipCounts.length()), m_clipCounts.getPtr(),
                            m_clipVertices.getPtr());
  to->setLensLength(m_lensLength);
  to->setViewportBorderProperties(m_borderColor, m_borderWidth);
  to->setViewportBorderVisibility(isViewportBorderVisible());
  to->setClearColor(clearColor());
  to->clearFrozenLayers();
  for (NyDbStub* layer : m_pendingFrozenLayers)
    to->freezeLayer(layer);
  if (!m_lineweights16.isEmpty())
    to->setLineweightEnum(static_cast<int>(m_lineweights16.length()), nullptr,
                          m_lineweights16.getPtr());
  else if (!m_lineweights8.isEmpty())
    to->setLineweightEnum(static_cast<int>(m_lineweights8.length()), m_lineweights8.getPtr());
  else
    to->setLineweightToDcScale(m_lineweightToDcScale);
  to->setLinetypeScaleMultiplier(m_linetypeScaleMultiplier);
  to->setAlternateLinetypeScaleMultiplier(m_altLinetypeScaleMultiplier);
  to->m_pClipBoundary = m_pClipBoundary;
  to->setBackground(m_background);
  to->enableDefaultLighting((m_viewFlags & kDefaultLighting) != 0, m_defaultLightingType);
  to->setViewFlags((to->viewFlags() & ~(kWireframeCompat | kHiddenLineCompat | kPlotTransparency)) |
                   (m_viewFlags & (kWireframeCompat | kHiddenLineCompat | kPlotTransparency)));
  if (m_viewFlags & kHidden)
    to->hide();
  else
    to->show();
}

void NyGsViewImpl::select(const NyGsDCPoint* points, int numPoints, NyGsSelectionReactor* reactor,
                          int selectionMode)
{
  NyGePoint2dArray converted;
  for (int i = 0; i < numPoints; ++i)
    converted.append(
        NyGePoint2d(static_cast<double>(points[i].x), static_cast<double>(points[i].y)));
  m_viewFlags |= kSelecting;
  select(converted.getPtr(), numPoints, reactor, selectionMode);
  m_viewFlags &= ~kSelecting;
}
