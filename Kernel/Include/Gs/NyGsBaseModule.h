// NyGsBaseModule: the base of the device modules: turns a derived module's factories into
// devices and views bound to the module, and keeps the reactors it tells about its views.
//
// A notification walks a copy of the reactor list taken when it starts and calls an entry only
// while it is still registered: a reactor removed by an earlier call is skipped, one added during
// the notification is called from the next notification on.
#ifndef NY_GS_BASE_MODULE_H
#define NY_GS_BASE_MODULE_H

#include "Gs/NyGsModel.h"
#include "Gs/NyGsModule.h"
#include "NyArray.h"

class NyGsBaseVectorizeDevice;
class NyGsView;
class NyGsViewImpl;

class NyGsBaseModule : public NyGsModule
{
public:
  NY_DECLARE_MEMBERS(NyGsBaseModule);

  ~NyGsBaseModule() override;

  void initApp() override;
  void uninitApp() override;
  NySmartPtr<NyGsDevice> createDevice() override;
  NySmartPtr<NyGsDevice> createBitmapDevice() override;
  void addReactor(NyGsReactor* reactor) override;
  void removeReactor(NyGsReactor* reactor) override;

  virtual NySmartPtr<NyGsBaseVectorizeDevice> createDeviceObject() = 0;
  virtual NySmartPtr<NyGsViewImpl> createViewObject() = 0;
  virtual NySmartPtr<NyGsBaseVectorizeDevice> createBitmapDeviceObject();
  virtual NySmartPtr<NyGsViewImpl> createBitmapViewObject();

  // A view of the factory, bound to the module; the reactors are told before it is returned.
  NySmartPtr<NyGsViewImpl> createView();
  NySmartPtr<NyGsViewImpl> createBitmapView();
  void notifyViewToBeDestroyed(NyGsView* view);
  void notifyViewToBeChanged(NyGsView* view, NyUInt32 mask);
  void notifyViewWasChanged(NyGsView* view, NyUInt32 mask);
  NyUInt32 numReactors() const { return m_reactors.length(); }

private:
  template <class F> void tellReactors(F f);
  NySmartPtr<NyGsDevice> bindDevice(NySmartPtr<NyGsBaseVectorizeDevice> device);
  NySmartPtr<NyGsViewImpl> bindView(NySmartPtr<NyGsViewImpl> view);

  NyArray<NyGsReactor*> m_reactors; // each entry holds one reference
};

#endif
