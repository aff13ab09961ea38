// NyGsBaseVectorizeView: the view of a vectorizing device that draws, selects and measures
// through a vectorizer it borrows for each operation (the classes that join a view with its
// vectorizers lend them, see GsBaseInclude.h).
//
// No operation keeps a vectorizer: each holds it in a VectorizerLease, which gives it back on
// every exit path, and a PhaseScope restores the vectorizer's drawing phase around a pass.
#ifndef NY_GS_BASE_VECTORIZE_VIEW_H
#define NY_GS_BASE_VECTORIZE_VIEW_H

#include "Gs/NyGsViewImpl.h"

class NyGsBaseVectorizer;

class NyGsBaseVectorizeView : public NyGsViewImpl
{
public:
  NY_DECLARE_MEMBERS(NyGsBaseVectorizeView);

  NyGsBaseVectorizeView();
  ~NyGsBaseVectorizeView() override;

  NyGiContext* userGiContext() const override;
  void setUserGiContext(NyGiContext* context) override;
  void update() override;
  bool viewExtents(NyGeBoundBlock3d& extents) const override;
  void select(const NyGePoint2d* points, int numPoints, NyGsSelectionReactor* reactor,
              int selectionMode) override;
  using NyGsViewImpl::select;
  bool sceneDepthRange(double& front, double& back, NyUInt32 overlay) const override;
  using NyGsViewImpl::sceneDepthRange;
  void runGeometryPass() override;
  void runDisplayPass() override;

  // The device's geometry phase (the single-vectorizer join leaves it empty).
  virtual void updateDeviceGeometry();
  virtual unsigned maxVectorizers() const = 0;
  virtual NyGsBaseVectorizer* getVectorizer(bool forUpdate) const = 0;
  virtual void releaseVectorizer(NyGsBaseVectorizer* vectorizer) const = 0;

  // begin with index >= 0 gives that index; begin with a negative index takes the next number
  // of the device's counter; the end of a lease gives 0 and, unless a parallel display runs,
  // resets the device's counter.
  void assignThreadIndex(NyGsBaseVectorizer* vectorizer, bool begin, int index) const;

  // A borrowed vectorizer, given back when the scope closes.
  class VectorizerLease
  {
  public:
    VectorizerLease(const NyGsBaseVectorizeView* view, bool forUpdate, bool takeThreadIndex);
    ~VectorizerLease();
    VectorizerLease(const VectorizerLease&) = delete;
    VectorizerLease& operator=(const VectorizerLease&) = delete;
    NyGsBaseVectorizer* operator->() const { return m_pVectorizer; }
    NyGsBaseVectorizer& operator*() const { return *m_pVectorizer; }
    NyGsBaseVectorizer* get() const { return m_pVectorizer; }
    explicit operator bool() const { return m_pVectorizer != nullptr; }

  private:
    const NyGsBaseVectorizeView* m_pView;
    NyGsBaseVectorizer* m_pVectorizer;
  };

protected:
  NySmartPtr<NyGiContext> m_pUserGiContext;
};

typedef NySmartPtr<NyGsBaseVectorizeView> NyGsBaseVectorizeViewPtr;

#endif
