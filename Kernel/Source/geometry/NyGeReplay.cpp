// NyGeReplay: the recording switch of the geometry operation replay and its operator objects.
#include "NyGeReplay.h"

#include "NyGeCurve3d.h"
#include "NyGeEntity2d.h"
#include "NyMutex.h"

#include <string>
#include <vector>

namespace
{
// The names switched on; recording is rare, so a short list searched under a lock will do.
struct ReplaySwitch
{
  NyMutex lock;
  std::vector<std::string> enabled;
  NyReplaySinkFunc sink = nullptr;
};

ReplaySwitch& replaySwitch()
{
  static ReplaySwitch s;
  return s;
}
} // namespace

bool nyReplayIsEnabledFor(const char* operatorName, const void*)
{
  if (!operatorName) return false;
  ReplaySwitch& s = replaySwitch();
  NyMutexAutoLock guard(s.lock);
  for (const std::string& name : s.enabled)
    if (name == operatorName) return true;
  return false;
}

void nyReplaySetEnabled(const char* operatorName, bool enabled)
{
  if (!operatorName) return;
  ReplaySwitch& s = replaySwitch();
  NyMutexAutoLock guard(s.lock);
  for (size_t i = 0; i < s.enabled.size(); ++i)
    if (s.enabled[i] == operatorName)
    {
      if (!enabled) s.enabled.erase(s.enabled.begin() + static_cast<long>(i));
      return;
    }
  if (enabled) s.enabled.push_back(operatorName);
}

void nyReplaySetSink(NyReplaySinkFunc sink)
{
  ReplaySwitch& s = replaySwitch();
  NyMutexAutoLock guard(s.lock);
  s.sink = sink;
}

static void notifySink(NyGeReplayOperator* op, bool begin)
{
  NyReplaySinkFunc sink = nullptr;
  {
    ReplaySwitch& s = replaySwitch();
    NyMutexAutoLock guard(s.lock);
    sink = s.sink;
  }
  if (sink && op) sink(op, begin);
}

void nyReplayBeginOperator(NyGeReplayOperator* op)
{
  notifySink(op, true);
}

void nyReplayEndOperator(NyGeReplayOperator* op)
{
  notifySink(op, false);
}

NyGeReplayOperator::NyGeReplayOperator(const char* operatorName, const NyString& methodLabel)
    : m_operatorName(operatorName), m_methodLabel(methodLabel)
{
}

NyGeReplayOperator::~NyGeReplayOperator()
{
  releaseResult();
}

void NyGeReplayOperator::releaseResult()
{
  if (m_ownsResult && m_result)
  {
    if (m_resultCode == kNyReplayResult2dEntity)
      delete static_cast<NyGeEntity2d*>(m_result);
    else
      delete static_cast<NyGeEntity3d*>(m_result);
  }
  m_result = nullptr;
  m_ownsResult = false;
}

void NyGeReplayOperator::setResult(void* entity, int code, bool owned)
{
  releaseResult();
  m_result = entity;
  m_resultCode = code;
  m_ownsResult = owned;
}

NyGeReplayJoinWith::NyGeReplayJoinWith(const NyGeCurve3d& curve, const NyGeCurve3d& other,
                                       const NyGeTol& tol)
    : NyGeReplayOperator("joinwith", NyString(L"joinWith")),
      m_curveBefore(static_cast<NyGeCurve3d*>(curve.copy())), m_other(&other), m_tol(tol)
{
}

NyGeReplayJoinWith::~NyGeReplayJoinWith()
{
  delete m_curveBefore;
}

// ---------------------------------------------------------------------------------------------
// Query operators

#include "NyGeBoundBlock2d.h"
#include "NyGeBoundBlock3d.h"

namespace
{
NyGeReplayQueryEntity entityOf(const NyGeCurve3d* curve)
{
  NyGeReplayQueryEntity e;
  e.curve3d = curve;
  return e;
}
NyGeReplayQueryEntity entityOf(const NyGeCurve2d* curve)
{
  NyGeReplayQueryEntity e;
  e.curve2d = curve;
  return e;
}
NyGeReplayQueryEntity entityOf(const NyGeSurface* surface)
{
  NyGeReplayQueryEntity e;
  e.surface = surface;
  return e;
}
NyGePoint3d lift(const NyGePoint2d& p)
{
  return NyGePoint3d(p.x, p.y, 0.0);
}
} // namespace

NyGeReplayProjectPoint::NyGeReplayProjectPoint(const NyGeCurve3d* curve, const NyGePoint3d& point,
                                               int flag, double equalPoint)
    : NyGeReplayOperator("ProjectPoint", NyString(L"paramOf")), m_entity(entityOf(curve)),
      m_point(point), m_flag(flag), m_equalPoint(equalPoint)
{
}

NyGeReplayProjectPoint::NyGeReplayProjectPoint(const NyGeCurve2d* curve, const NyGePoint2d& point,
                                               int flag, double equalPoint)
    : NyGeReplayOperator("ProjectPoint", NyString(L"paramOf")), m_entity(entityOf(curve)),
      m_point(lift(point)), m_flag(flag), m_equalPoint(equalPoint)
{
}

NyGeReplayProjectPoint::NyGeReplayProjectPoint(const NyGeSurface* surface, const NyGePoint3d& point,
                                               int flag, double equalPoint)
    : NyGeReplayOperator("ProjectPoint", NyString(L"paramOf")), m_entity(entityOf(surface)),
      m_point(point), m_flag(flag), m_equalPoint(equalPoint)
{
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeTol& tol, int flag)
    : NyGeReplayOperator("closestpoint", NyString(L"closestPointTo")), m_tol(tol), m_flag(flag)
{
}

void NyGeReplayClosestPointTo::setRanges(const NyGeInterval* range, const NyGeInterval* otherRange)
{
  if (range) m_range[0] = *range;
  if (otherRange) m_range[1] = *otherRange;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGePoint3d& point, const NyGeTol& tol,
                                                   int flag)
    : NyGeReplayClosestPointTo(tol, flag)
{
  m_entity = entityOf(curve);
  m_point = point;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGeCurve3d* other, const NyGeTol& tol,
                                                   int flag)
    : NyGeReplayClosestPointTo(tol, flag)
{
  m_entity = entityOf(curve);
  m_other = other;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGePoint3d& point,
                                                   const NyGeVector3d& direction,
                                                   const NyGeTol& tol, int flag)
    : NyGeReplayClosestPointTo(curve, point, tol, flag)
{
  m_hasDirection = true;
  m_direction = direction;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGeCurve3d* other,
                                                   const NyGeVector3d& direction,
                                                   const NyGeTol& tol, int flag)
    : NyGeReplayClosestPointTo(curve, other, tol, flag)
{
  m_hasDirection = true;
  m_direction = direction;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGePoint3d& point,
                                                   const NyGeInterval* range, const NyGeTol& tol,
                                                   int flag, double currentParam)
    : NyGeReplayClosestPointTo(curve, point, tol, flag)
{
  setRanges(range, nullptr);
  m_current[0] = currentParam;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve3d* curve,
                                                   const NyGeCurve3d* other,
                                                   const NyGeInterval* range,
                                                   const NyGeInterval* otherRange,
                                                   const NyGeTol& tol, int flag,
                                                   double currentParam, double otherCurrentParam)
    : NyGeReplayClosestPointTo(curve, other, tol, flag)
{
  setRanges(range, otherRange);
  m_current[0] = currentParam;
  m_current[1] = otherCurrentParam;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve2d* curve,
                                                   const NyGePoint2d& point, const NyGeTol& tol,
                                                   int flag)
    : NyGeReplayClosestPointTo(tol, flag)
{
  m_entity = entityOf(curve);
  m_point = lift(point);
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve2d* curve,
                                                   const NyGeCurve2d* other, const NyGeTol& tol,
                                                   int flag)
    : NyGeReplayClosestPointTo(tol, flag)
{
  m_entity = entityOf(curve);
  m_other = other;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve2d* curve,
                                                   const NyGePoint2d& point,
                                                   const NyGeInterval* range, const NyGeTol& tol,
                                                   int flag, double currentParam)
    : NyGeReplayClosestPointTo(curve, point, tol, flag)
{
  setRanges(range, nullptr);
  m_current[0] = currentParam;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeCurve2d* curve,
                                                   const NyGeCurve2d* other,
                                                   const NyGeInterval* range,
                                                   const NyGeInterval* otherRange,
                                                   const NyGeTol& tol, int flag,
                                                   double currentParam, double otherCurrentParam)
    : NyGeReplayClosestPointTo(curve, other, tol, flag)
{
  setRanges(range, otherRange);
  m_current[0] = currentParam;
  m_current[1] = otherCurrentParam;
}

NyGeReplayClosestPointTo::NyGeReplayClosestPointTo(const NyGeSurface* surface,
                                                   const NyGePoint3d& point, const NyGeTol& tol,
                                                   int flag)
    : NyGeReplayClosestPointTo(tol, flag)
{
  m_entity = entityOf(surface);
  m_point = point;
}

NyGeReplayFindBoundingBox::NyGeReplayFindBoundingBox(const NyGeCurve3d* curve,
                                                     const NyGeInterval& range, int flag,
                                                     int option)
    : NyGeReplayOperator("Findboundingbox", NyString(flag ? L"boundBlock" : L"orthoBoundBlock")),
      m_entity(entityOf(curve)), m_range(range), m_flag(flag), m_option(option)
{
}

NyGeReplayFindBoundingBox::NyGeReplayFindBoundingBox(const NyGeCurve2d* curve,
                                                     const NyGeInterval& range, int flag,
                                                     int option)
    : NyGeReplayOperator("Findboundingbox", NyString(flag ? L"boundBlock" : L"orthoBoundBlock")),
      m_entity(entityOf(curve)), m_range(range), m_flag(flag), m_option(option)
{
}

NyGeReplayFindBoundingBox::~NyGeReplayFindBoundingBox() = default;

void NyGeReplayFindBoundingBox::setBlock(const NyGeBoundBlock3d& block)
{
  m_block3d.reset(new NyGeBoundBlock3d(block));
}

void NyGeReplayFindBoundingBox::setBlock(const NyGeBoundBlock2d& block)
{
  m_block2d.reset(new NyGeBoundBlock2d(block));
}
