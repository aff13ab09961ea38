// NyGiViewport: what a drawable may ask of the viewport it is being drawn into (transforms,
// projection, camera, pixel size, clipping, linetype generation, layer visibility).
#ifndef NY_GI_VIEWPORT_H
#define NY_GI_VIEWPORT_H

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyRxObject.h"

class NyDbStub;

class NyGiViewport : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiViewport);

  virtual NyGeMatrix3d getModelToEyeTransform() const = 0;
  virtual NyGeMatrix3d getEyeToModelTransform() const = 0;
  virtual NyGeMatrix3d getWorldToEyeTransform() const = 0;
  virtual NyGeMatrix3d getEyeToWorldTransform() const = 0;
  virtual bool isPerspective() const = 0;
  // Projects (or unprojects) the point when the view is in perspective; false otherwise.
  virtual bool doPerspective(NyGePoint3d& point) const = 0;
  virtual bool doInversePerspective(NyGePoint3d& point) const = 0;
  // The pixel size at a point, as the width and height of one pixel in model units.
  virtual void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixelArea,
                                        bool includePerspective = true) const = 0;
  virtual NyGePoint3d getCameraLocation() const = 0;
  virtual NyGePoint3d getCameraTarget() const = 0;
  virtual NyGeVector3d getCameraUpVector() const = 0;
  virtual NyGeVector3d viewDir() const = 0;
  virtual NyInt32 viewportId() const = 0;
  virtual NyInt32 acadWindowId() const = 0;
  virtual void getViewportDcCorners(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const = 0;
  // The clipping planes: whether front and back clipping are on, and their distances.
  virtual bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double& front,
                                         double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;
  virtual bool layerVisible(NyDbStub* layerId) const = 0;

protected:
  NyGiViewport() = default;
};

// A viewport outside any real view: an untransformed, non-perspective plan view. Base is an
// NyGiViewport (usually NyStaticRxObject<NyGiViewport>, so that embedding objects own it).
template <class Base> class NyGiDummyViewport : public Base
{
public:
  NyGeMatrix3d getModelToEyeTransform() const override { return NyGeMatrix3d::identityMatrix; }
  NyGeMatrix3d getEyeToModelTransform() const override { return NyGeMatrix3d::identityMatrix; }
  NyGeMatrix3d getWorldToEyeTransform() const override { return NyGeMatrix3d::identityMatrix; }
  NyGeMatrix3d getEyeToWorldTransform() const override { return NyGeMatrix3d::identityMatrix; }
  bool isPerspective() const override { return false; }
  bool doPerspective(NyGePoint3d&) const override { return false; }
  bool doInversePerspective(NyGePoint3d&) const override { return false; }
  void getNumPixelsInUnitSquare(const NyGePoint3d&, NyGePoint2d&, bool) const override {}
  NyGePoint3d getCameraLocation() const override { return NyGePoint3d(0, 0, 0); }
  NyGePoint3d getCameraTarget() const override { return NyGePoint3d(0, 0, 1); }
  NyGeVector3d getCameraUpVector() const override { return NyGeVector3d(0, 1, 0); }
  // Target minus location (the reverse of a real view's eye vector), through the virtuals.
  NyGeVector3d viewDir() const override { return getCameraTarget() - getCameraLocation(); }
  NyInt32 viewportId() const override { return -1; }
  NyInt32 acadWindowId() const override { return -1; }
  void getViewportDcCorners(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const override
  {
    lowerLeft.set(0, 0);
    upperRight.set(100, 100);
  }
  bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double&, double&) const override
  {
    clipFront = clipBack = false;
    return false;
  }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 1.0; }
  bool layerVisible(NyDbStub*) const override { return true; }
};

#endif
