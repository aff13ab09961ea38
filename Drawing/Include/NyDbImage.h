// NyDbImage: the abstract base of the entities that show a raster image. It adds no data and
// no drawing; R12 and older files have no images, so a save in such a version erases them.
#ifndef NY_DB_IMAGE_H
#define NY_DB_IMAGE_H

#include "NyDbEntity.h"

class NyDbImageImpl : public NyDbEntityImpl
{
public:
  // Version R12 or older: the image is erased; later versions convert it as any entity.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
};

class NyDbImage : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbImage);

protected:
  // Derived classes hand in their own implementation (an NyDbImageImpl or derived).
  explicit NyDbImage(NyDbImageImpl* impl);
};

#endif
