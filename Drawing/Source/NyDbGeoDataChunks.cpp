// NyDbGeoDataChunks: map imagery and provider credits drawn through a host's extension.
#include "NyDbGeoDataChunks.h"

#include "NyDbGeoData.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbGeoDataChunksPE, NyRxObject)

NySmartPtr<NyDbGeoDataChunksPE> NyDbGeoDataTransient::activeExtension()
{
  NyRxClass* geoData = NyDbGeoData::desc();
  NyRxClass* protocol = NyDbGeoDataChunksPE::desc();
  if (!geoData || !protocol) return NySmartPtr<NyDbGeoDataChunksPE>();
  NySmartPtr<NyDbGeoDataChunksPE> extension(
      static_cast<NyDbGeoDataChunksPE*>(geoData->getProtocolExtension(protocol).get()));
  if (extension.isNull() || !extension->isActive()) return NySmartPtr<NyDbGeoDataChunksPE>();
  return extension;
}

void NyDbGeoDataChunks::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  if (NySmartPtr<NyDbGeoDataChunksPE> extension = activeExtension())
    extension->drawChunks(viewportDraw);
}

NySmartPtr<NyDbGeoDataChunks> NyDbGeoDataChunks::createObject()
{
  return NyRxObjectImpl<NyDbGeoDataChunks>::createObject();
}

void NyDbGeoDataProvidersString::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  if (NySmartPtr<NyDbGeoDataChunksPE> extension = activeExtension())
    extension->drawProvidersString(viewportDraw);
}

NySmartPtr<NyDbGeoDataProvidersString> NyDbGeoDataProvidersString::createObject()
{
  return NyRxObjectImpl<NyDbGeoDataProvidersString>::createObject();
}
