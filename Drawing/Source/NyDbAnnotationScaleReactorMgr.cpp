// NyDbAnnotationScaleReactorMgr: registration and the notification pass of annotation-scale
// reactors.
#include "NyDbAnnotationScaleReactorMgr.h"

#include "NyError.h"

void NyDbAnnotationScaleReactor::annotationScaleChanged(const NyDbDatabase*, const NyDbViewport*,
                                                        const NyDbAnnotationScale*, bool)
{
}

void NyDbAnnotationScaleReactorMgr::addReactor(NyDbAnnotationScaleReactor* reactor)
{
  m_reactors.append(reactor);
}

void NyDbAnnotationScaleReactorMgr::removeReactor(NyDbAnnotationScaleReactor* reactor)
{
  m_reactors.remove(reactor);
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
