// NyGsBaseModule: device and view factories bound to the module, and the reactor list.
#include "Gs/NyGsBaseModule.h"

#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsViewImpl.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGsBaseModule, NyGsModule)

NyGsBaseModule::~NyGsBaseModule()
{
  for (NyGsReactor* reactor : m_reactors)
    reactor->release();
}

void NyGsBaseModule::initApp() {}

void NyGsBaseModule::uninitApp()
{
  tellReactors([this](NyGsReactor* reactor) { reactor->moduleToBeUnloaded(this); });
}

NySmartPtr<NyGsBaseVectorizeDevice> NyGsBaseModule::createBitmapDeviceObject()
{
  return NySmartPtr<NyGsBaseVectorizeDevice>();
}

NySmartPtr<NyGsViewImpl> NyGsBaseModule::createBitmapViewObject()
{
  return NySmartPtr<NyGsViewImpl>();
}

NySmartPtr<NyGsDevice> NyGsBaseModule::bindDevice(NySmartPtr<NyGsBaseVectorizeDevice> device)
{
  if (!device) return NySmartPtr<NyGsDevice>();
  if (device->module() != this) device->setModule(this);
  return NySmartPtr<NyGsDevice>(device.get());
}

NySmartPtr<NyGsDevice> NyGsBaseModule::createDevice()
{
  NySmartPtr<NyGsBaseVectorizeDevice> device = createDeviceObject();
  if (!device) throw NyError(eNullObjectPointer);
  return bindDevice(device);
}

NySmartPtr<NyGsDevice> NyGsBaseModule::createBitmapDevice()
{
  return bindDevice(createBitmapDeviceObject());
}

NySmartPtr<NyGsViewImpl> NyGsBaseModule::bindView(NySmartPtr<NyGsViewImpl> view)
{
  if (!view) return view;
  view->setModule(this);
  NyGsViewImpl* made = view.get();
  tellReactors([made](NyGsReactor* reactor) { reactor->viewWasCreated(made); });
  return view;
}

NySmartPtr<NyGsViewImpl> NyGsBaseModule::createView()
{
  return bindView(createViewObject());
}

NySmartPtr<NyGsViewImpl> NyGsBaseModule::createBitmapView()
{
  return bindView(createBitmapViewObject());
}

void NyGsBaseModule::addReactor(NyGsReactor* reactor)
{
  if (!reactor || m_reactors.contains(reactor)) return;
  m_reactors.append(reactor);
  reactor->addRef();
}

void NyGsBaseModule::removeReactor(NyGsReactor* reactor)
{
  if (m_reactors.remove(reactor)) reactor->release();
}

template <class F> void NyGsBaseModule::tellReactors(F f)
{
  NyArray<NyGsReactor*> copy = m_reactors;
  for (NyGsReactor* reactor : copy)
    reactor->addRef();
  try
  {
    for (NyGsReactor* reactor : copy)
    {
      if (m_reactors.contains(reactor)) f(reactor);
    }
  }
  catch (...)
  {
    for (NyGsReactor* reactor : copy)
      reactor->release();
    throw;
  }
  for (NyGsReactor* reactor : copy)
    reactor->release();
}

void NyGsBaseModule::notifyViewToBeDestroyed(NyGsView* view)
{
  tellReactors([view](NyGsReactor* reactor) { reactor->viewToBeDestroyed(view); });
}

void NyGsBaseModule::notifyViewToBeChanged(NyGsView* view, NyUInt32 mask)
{
  tellReactors([view, mask](NyGsReactor* reactor) { reactor->viewToBeChanged(view, mask); });
}

void NyGsBaseModule::notifyViewWasChanged(NyGsView* view, NyUInt32 mask)
{
  tellReactors([view, mask](NyGsReactor* reactor) { reactor->viewWasChanged(view, mask); });
}
