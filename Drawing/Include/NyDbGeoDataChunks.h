// NyDbGeoDataChunks: the transient drawables that show a drawing's map imagery and the credit
// text of its map providers, and the protocol extension a host registers on the geographic-data
// class to draw them.
//
// The drawables hold no map data: each view-dependent draw asks the extension registered on
// NyDbGeoData and, when it is active, lets it draw. Without an extension they draw nothing and
// raise nothing. They are not persistent (no object id) and count their references.
#ifndef NY_DB_GEO_DATA_CHUNKS_H
#define NY_DB_GEO_DATA_CHUNKS_H

#include "Gi/NyGiDrawable.h"

class NyGiViewportDraw;

// What a host offers for map imagery; the system registers the class, not an implementation.
class NyDbGeoDataChunksPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbGeoDataChunksPE);

  virtual void drawChunks(NyGiViewportDraw* viewportDraw) = 0;
  virtual void drawProvidersString(NyGiViewportDraw* viewportDraw) = 0;
  // Not called by the system.
  virtual void reserved() {}
  virtual bool isActive() = 0;
};

// The share of the two map drawables: transient, view-dependent.
class NyDbGeoDataTransient : public NyGiDrawable
{
public:
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache* gsNode) override { m_pGsNode = gsNode; }
  NyGsCache* gsNode() const override { return m_pGsNode; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw*) const override { return false; }

protected:
  // The extension registered on the geographic-data class when it is active, else null.
  static NySmartPtr<NyDbGeoDataChunksPE> activeExtension();

private:
  NyGsCache* m_pGsNode = nullptr;
};

class NyDbGeoDataChunks : public NyDbGeoDataTransient
{
public:
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;
  static NySmartPtr<NyDbGeoDataChunks> createObject();
};

class NyDbGeoDataProvidersString : public NyDbGeoDataTransient
{
public:
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;
  static NySmartPtr<NyDbGeoDataProvidersString> createObject();
};

#endif
