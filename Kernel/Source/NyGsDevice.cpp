// NyGsDevice: the run-time classes of the graphics-system interfaces and the rectangle defaults
// of devices and views.
#include "Gs/NyGsDevice.h"

#include "Gs/NyGsModel.h"
#include "Gs/NyGsModule.h"
#include "Gs/NyGsView.h"
#include "Gi/NyGiDrawable.h"
#include "NyError.h"
#include "NyGiRasterImage.h"
#include "NyRxDictionary.h"

#include <cmath>
#include <limits>

NY_NO_CONS_DEFINE_MEMBERS(NyGsDevice, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsView, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsModel, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsCache, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsSimpleParam, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsLight, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsModule, NyRxModule)

NyInt64 nyGsRoundToDC(double value)
{
  double rounded = std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5);
  // 2^63 itself is past the range; NaN goes to 0.
  if (rounded >= 9223372036854775808.0) return std::numeric_limits<NyInt64>::max();
  if (rounded < -9223372036854775808.0) return std::numeric_limits<NyInt64>::min();
  if (std::isnan(rounded)) return 0;
  return static_cast<NyInt64>(rounded);
}

NyGsDCRect nyGsRoundRect(const NyGsDCRectDouble& rect)
{
  NyGsDCRect result;
  result.m_min.x = nyGsRoundToDC(rect.m_min.x);
  result.m_min.y = nyGsRoundToDC(rect.m_min.y);
  result.m_max.x = nyGsRoundToDC(rect.m_max.x);
  result.m_max.y = nyGsRoundToDC(rect.m_max.y);
  return result;
}

namespace
{
NyGsDCRectDouble toDouble(const NyGsDCRect& rect)
{
  NyGsDCRectDouble result;
  result.m_min.x = static_cast<double>(rect.m_min.x);
  result.m_min.y = static_cast<double>(rect.m_min.y);
  result.m_max.x = static_cast<double>(rect.m_max.x);
  result.m_max.y = static_cast<double>(rect.m_max.y);
  return result;
}
} // namespace

void NyGsDevice::onSize(const NyGsDCRectDouble& outputRect)
{
  onSize(nyGsRoundRect(outputRect));
}

void NyGsDevice::getSize(NyGsDCRectDouble& outputRect) const
{
  NyGsDCRect rect;
  getSize(rect);
  outputRect = toDouble(rect);
}

void NyGsView::setViewport(const NyGsDCRectDouble& screenRect)
{
  setViewport(nyGsRoundRect(screenRect));
}

void NyGsView::getViewport(NyGsDCRectDouble& screenRect) const
{
  NyGsDCRect rect;
  getViewport(rect);
  screenRect = toDouble(rect);
}

NySmartPtr<NyRxDictionary> NyGsDevice::properties()
{
  return NySmartPtr<NyRxDictionary>();
}

NySmartPtr<NyGsView> NyGsDevice::createView(const NyGsViewClientInfo*, bool)
{
  return NySmartPtr<NyGsView>();
}

NySmartPtr<NyGsModel> NyGsDevice::createModel()
{
  return NySmartPtr<NyGsModel>();
}

void NyGsDevice::getSnapShot(NySmartPtr<NyGiRasterImage>&, const NyGsDCRect&)
{
  throw NyError(eNotImplementedYet);
}

void NyGsView::setViewport3dClipping(const NyGiClipBoundary*, const NyGiAbstractClipBoundary*)
{
  throw NyError(eNotImplementedYet);
}

NySmartPtr<NyGiDrawable> NyGsView::rootDrawableAt(int, NySmartPtr<NyGsModel>*) const
{
  return NySmartPtr<NyGiDrawable>();
}

NyArray<NyGsModel*> NyGsView::modelsOfView() const
{
  return NyArray<NyGsModel*>();
}

NySmartPtr<NyGsView> NyGsView::cloneView(bool, bool)
{
  return NySmartPtr<NyGsView>();
}

void NyGsView::getSnapShot(NySmartPtr<NyGiRasterImage>&, const NyGsDCRect&)
{
  throw NyError(eNotImplementedYet);
}

NySmartPtr<NyGsDevice> NyGsModule::createDevice()
{
  return NySmartPtr<NyGsDevice>();
}

NySmartPtr<NyGsDevice> NyGsModule::createBitmapDevice()
{
  return NySmartPtr<NyGsDevice>();
}
