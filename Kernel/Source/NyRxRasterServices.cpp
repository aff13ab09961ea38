// NyRxRasterServices: the run-time class and the defaults of the raster services interface.
#include "NyRxRasterServices.h"

NY_NO_CONS_DEFINE_MEMBERS(NyRxRasterServices, NyRxModule)

NyGiRasterImagePtr NyRxRasterServices::loadRasterImageVariant(NyStreamBuf*, const NyUInt32*)
{
  return NyGiRasterImagePtr();
}

bool NyRxRasterServices::isRasterImageTypeSupported(NyUInt32 type) const
{
  NyArray<NyUInt32> types = getRasterImageTypes();
  for (NyUInt32 t : types)
    if (t == type) return true;
  return false;
}
