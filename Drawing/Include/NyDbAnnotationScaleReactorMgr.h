// NyDbAnnotationScaleReactorMgr: the process-wide list of annotation-scale reactors and the pass
// that tells them that a drawing's or a viewport's annotation scale changed.
#ifndef NY_DB_ANNOTATION_SCALE_REACTOR_MGR_H
#define NY_DB_ANNOTATION_SCALE_REACTOR_MGR_H

#include "NyArray.h"
#include "NyRxObject.h"

class NyDbAnnotationScale;

// The service-dictionary key under which the drawing core keeps the manager while it runs.
constexpr const wchar_t kAnnotationScaleReactorMgrKey[] = L"ANNOTATION_SCALE_REACTOR_MANAGER";
class NyDbDatabase;
class NyDbViewport;

class NyDbAnnotationScaleReactor : public NyRxObject
{
public:
  // The viewport is null for the database's current scale; `initial` is true when a scale is
  // set where none was before. Does nothing by default.
  virtual void annotationScaleChanged(const NyDbDatabase* database, const NyDbViewport* viewport,
                                      const NyDbAnnotationScale* scale, bool initial);
};

class NyDbAnnotationScaleReactorMgr : public NyRxObject
{
public:
  // Reactors are not counted: whoever adds one keeps it alive until it removes it. A reactor
  // listed already moves to the end of the list; answers whether it was listed.
  bool addReactor(NyDbAnnotationScaleReactor* reactor);
  // Removes the first occurrence; answers true when the reactor was not listed.
  bool removeReactor(NyDbAnnotationScaleReactor* reactor);

  // Tells every reactor that is still registered when its turn comes, in registration order. An
  // NyError from a reactor ends the pass quietly; other exceptions pass through.
  void fireAnnotationScaleChanged(const NyDbDatabase* database, const NyDbViewport* viewport,
                                  const NyDbAnnotationScale* scale, bool initial);

private:
  NyArray<NyDbAnnotationScaleReactor*, NyMemoryAllocator<NyDbAnnotationScaleReactor*>> m_reactors;
};

#endif
