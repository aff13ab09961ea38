// NyGiDrawable: what every drawable implements for the graphics system: its kind, its persistent
// id, its graphics cache node, its bounds and its drawing into world and viewport contexts.
//
// The class registers under the name "AcGiDrawable" (the runtime does it at start-up) and has no
// pseudo-constructor. Counting is left to the concrete class. The drawing contexts and traits are
// only named here; the graphics interface defines them.
#ifndef NY_GI_DRAWABLE_H
#define NY_GI_DRAWABLE_H

#include "NyResult.h"
#include "NyRxObject.h"
#include "NyTypes.h"

class NyDbStub;
class NyGsCache;
class NyGeExtents3d;
class NyGiDrawableTraits;
class NyGiWorldDraw;
class NyGiViewportDraw;

class NyGiDrawable : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiDrawable);

  // Kinds a drawable answers with drawableType.
  enum DrawableType
  {
    kGeometry = 0,
    kDistantLight = 1,
    kPointLight = 2,
    kSpotLight = 3,
    kAmbientLight = 4,
    kSolidBackground = 5,
    kGradientBackground = 6,
    kImageBackground = 7,
    kGroundPlaneBackground = 8,
    kViewport = 9,
    kWebLight = 10,
    kSkyBackground = 11,
    kImageBasedLightingBackground = 12
  };

  virtual DrawableType drawableType() const { return kGeometry; }
  // True when the drawable has a persistent id.
  virtual bool isPersistent() const = 0;
  // The stub of the persistent id, or null.
  virtual NyDbStub* id() const = 0;
  virtual void setGsNode(NyGsCache* gsNode) = 0;
  virtual NyGsCache* gsNode() const = 0;
  // eInvalidExtents unless the drawable knows its bounds.
  virtual NyResult bounds(NyGeExtents3d& extents) const { return eInvalidExtents; }
  // Sets the traits for the drawable; answers its set-attribute flags.
  virtual NyUInt32 setAttributes(NyGiDrawableTraits* traits) = 0;
  // True when the drawing is complete without viewportDraw.
  virtual bool worldDraw(NyGiWorldDraw* worldDraw) const = 0;
  virtual void viewportDraw(NyGiViewportDraw* viewportDraw) const = 0;
  virtual NyUInt32 viewportDrawLogicalFlags(NyGiViewportDraw* viewportDraw) const { return 0; }
  virtual NyUInt32 classDrawFlags() const { return 0; }

protected:
  NyGiDrawable() = default;
};

typedef NySmartPtr<NyGiDrawable> NyGiDrawablePtr;

// The drawable's operations as the drawing code calls them: through the drawable overrules
// once they exist, for now the drawable's own operations. A null traits pointer is allowed
// (materials are classified that way).
bool nyGiWorldDrawOverruled(const NyGiDrawable* drawable, NyGiWorldDraw* worldDraw);
void nyGiViewportDrawOverruled(const NyGiDrawable* drawable, NyGiViewportDraw* viewportDraw);
NyUInt32 nyGiSetAttributesOverruled(const NyGiDrawable* drawable, NyGiDrawableTraits* traits);

#endif
