// Tests of the image entity base: erased by an R12 save, converted as any entity later.
#include "NyDbImage.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class TestImage : public NyDbImage
{
public:
  TestImage() : NyDbImage(new NyDbImageImpl()) {}
};

class NyDbImageTest : public TablesTest
{
protected:
  NyDbObjectId addImage()
  {
    NySmartPtr<TestImage> image(new TestImage(), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(image.get());
  }
  void save(const NyDbObjectId& id, int version)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    object->impl()->decomposeForSave(object.get(), 0, version);
  }
};

TEST_F(NyDbImageTest, R12SavesEraseImages)
{
  NyDbObjectId old = addImage();
  save(old, NyDb::kDHL_1009);
  EXPECT_TRUE(old.isErased());

  NyDbObjectId kept = addImage();
  {
    NyDbObjectPtr object = kept.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, NyDbEntity::cast(object.get())->setLineWeight(NyDb::kLnWt030));
  }
  save(kept, NyDb::kDHL_1012);
  EXPECT_FALSE(kept.isErased());
  // The common entity conversion ran: the lineweight went into round-trip data.
  NyDbObjectPtr object = kept.safeOpenObject();
  EXPECT_FALSE(object->xData(NyDbNames::kAcad).isNull());
  EXPECT_TRUE(object->isKindOf(NyDbImage::desc()));
  EXPECT_EQ(NyString(L"AcDbImage"), NyDbImage::desc()->name());
}

TEST_F(NyDbImageTest, RegistrationIsChecked)
{
  try
  {
    NyDbImage::rxInit();
    ADD_FAILURE() << "registered twice";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eExtendedError, error.code());
  }
}
} // namespace
