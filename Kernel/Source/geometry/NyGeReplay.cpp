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
