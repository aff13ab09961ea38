// NyDbAbstractPlotData and its viewport implementation: scales between the viewport's and the
// plot settings' numbering, plot style sheet, shade plot and hidden-line plotting.
#include "NyDbAbstractPlotDataForDbViewport.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbViewport.h"
#include "NyResBuf.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbAbstractPlotData, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbAbstractPlotDataForDbViewport, NyDbAbstractPlotData)

namespace
{
typedef NyDbViewport::StandardScaleType VpScale;

NyDbViewport* viewportOf(const NyRxObject* object)
{
  NyDbViewport* viewport = NyDbViewport::cast(object);
  if (!viewport)
    throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr, NyDbViewport::desc());
  return viewport;
}

constexpr int kHidden = 2;
} // namespace

NyDbAbstractPlotDataForDbViewport* NyDbAbstractPlotDataForDbViewport::instance()
{
  static NyStaticRxObject<NyDbAbstractPlotDataForDbViewport> s_instance;
  return &s_instance;
}

bool NyDbAbstractPlotDataForDbViewport::useStandardScale(const NyRxObject* object) const
{
  return viewportOf(object)->getStandardScale() != NyDbViewport::kCustomScale;
}

double NyDbAbstractPlotDataForDbViewport::customScale(const NyRxObject* object) const
{
  return viewportOf(object)->getCustomScale();
}

void NyDbAbstractPlotDataForDbViewport::setCustomScale(NyRxObject* object, double scale)
{
  NyDbViewport* viewport = viewportOf(object);
  if (!(scale > 1e-10)) throw NyError(eInvalidInput);
  viewport->setViewHeight(viewport->getHeight() / scale);
}

int NyDbAbstractPlotDataForDbViewport::stdScaleType(const NyRxObject* object) const
{
  const int type = viewportOf(object)->getStandardScale();
  if (type == NyDbViewport::kScaleToFit) return kScaleToFit;
  if (type >= NyDbViewport::k1_2 && type <= NyDbViewport::k100_1)
    return type - NyDbViewport::k1_2 + k1_2;
  if (type >= NyDbViewport::k1_128in_1ft && type <= NyDbViewport::k1in_1ft)
    return type - NyDbViewport::k1_128in_1ft + k1_128in_1ft;
  if (type == NyDbViewport::k1and1_2in_1ft) return k1and1_2in_1ft;
  if (type >= NyDbViewport::k3in_1ft && type <= NyDbViewport::k1ft_1ft)
    return type - NyDbViewport::k3in_1ft + k3in_1ft;
  return k1_1;
}

void NyDbAbstractPlotDataForDbViewport::setStdScaleType(NyRxObject* object, int type)
{
  NyDbViewport* viewport = viewportOf(object);
  int mapped = NyDbViewport::k1_1;
  if (type == kScaleToFit)
    mapped = NyDbViewport::kScaleToFit;
  else if (type >= k1_128in_1ft && type <= k1in_1ft)
    mapped = type - k1_128in_1ft + NyDbViewport::k1_128in_1ft;
  else if (type >= k3in_1ft && type <= k1ft_1ft)
    mapped = type - k3in_1ft + NyDbViewport::k3in_1ft;
  else if (type >= k1_2 && type <= k100_1)
    mapped = type - k1_2 + NyDbViewport::k1_2;
  else if (type == k1and1_2in_1ft)
    mapped = NyDbViewport::k1and1_2in_1ft;
  viewport->setStandardScale(static_cast<VpScale>(mapped));
}

NyString NyDbAbstractPlotDataForDbViewport::plotStyleSheet(const NyRxObject* object) const
{
  return viewportOf(object)->getPlotStyleSheet();
}

void NyDbAbstractPlotDataForDbViewport::setPlotStyleSheet(NyRxObject* object, const NyString& name)
{
  viewportOf(object)->setPlotStyleSheet(name);
}

int NyDbAbstractPlotDataForDbViewport::shadePlot(const NyRxObject* object) const
{
  return viewportOf(object)->getShadePlotMode();
}

void NyDbAbstractPlotDataForDbViewport::setShadePlot(NyRxObject* object, int mode)
{
  NyDbViewport* viewport = viewportOf(object);
  viewport->setShadePlotMode(static_cast<NyInt16>(mode));
  setPlotHidden(object, mode == kHidden);
}

bool NyDbAbstractPlotDataForDbViewport::isPlotHidden(const NyRxObject* object) const
{
  return viewportOf(object)->getHiddenLinePlotFlag();
}

void NyDbAbstractPlotDataForDbViewport::setPlotHidden(NyRxObject* object, bool hidden)
{
  NyDbViewport* viewport = viewportOf(object);
  if (hidden)
    viewport->switchHiddenLinePlotOn();
  else
    viewport->switchHiddenLinePlotOff();
}

bool NyDbAbstractPlotDataForDbViewport::isPlotTransparency(const NyRxObject* object) const
{
  NyDbObjectPtr layout = viewportOf(object)->getLayoutId().openObject(NyDb::kForRead);
  NyDbLayout* sheet = NyDbLayout::cast(layout.get());
  return sheet && sheet->plotTransparency();
}

void NyDbAbstractPlotDataForDbViewport::setPlotTransparency(NyRxObject* object, bool transparency)
{
  NyDbObjectPtr layout = viewportOf(object)->getLayoutId().openObject(NyDb::kForWrite);
  if (NyDbLayout* sheet = NyDbLayout::cast(layout.get())) sheet->setPlotTransparency(transparency);
}
