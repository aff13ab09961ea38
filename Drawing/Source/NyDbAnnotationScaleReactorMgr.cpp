// NyDbAnnotationScaleReactorMgr: registration and the notification pass of annotation-scale
// reactors.
#include "NyDbAnnotationScaleReactorMgr.h"

#include "NyError.h"

void NyDbAnnotationScaleReactor::annotationScaleChanged(const NyDbDatabase*, const NyDbViewport*,
                                                        const NyDbAnnotationScale*, bool)
{
}

bool NyDbAnnotationScaleReactorMgr::addReactor(NyDbAnnotationScaleReactor* reactor)
{
  const bool listed = m_reactors.contains(reactor);
  m_reactors.remove(reactor);
  m_reactors.append(reactor);
  return listed;
}

bool NyDbAnnotationScaleReactorMgr::removeReactor(NyDbAnnotationScaleReactor* reactor)
{
  if (!m_reactors.contains(reactor)) return true;
  m_reactors.remove(reactor);
  return false;
}

void NyDbAnnotationScaleReactorMgr::fireAnnotationScaleChanged(const NyDbDatabase* database,
                                                               const NyDbViewport* viewport,
                                                               const NyDbAnnotationScale* scale,
                                                               bool initial)
{
  // The copy shares the list's buffer until a reactor changes the list.
  const auto reactors = m_reactors;
  try
  {
    for (NyDbAnnotationScaleReactor* reactor : reactors)
      if (m_reactors.contains(reactor))
        reactor->annotationScaleChanged(database, viewport, scale, initial);
  }
  catch (const NyError&)
  {
    // A failing reactor ends the pass; the change itself stands.
  }
}
