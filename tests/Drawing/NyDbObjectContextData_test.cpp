// Tests of context data: defaults, the class version written to DXF, the auxiliary flag by
// filer kind, the annotation-scale subclass sequence and block-reference values.
#include "DbObjectsTestSupport.h"
#include "NyDbObjectContextDataImpl.h"

#include <gtest/gtest.h>

class NyDbObjectContextDataTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbObjectContextData::rxInit();
    NyDbAnnotScaleObjectContextData::rxInit();
    NyDbBlkRefObjectContextData::rxInit();
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    NyDbBlkRefObjectContextData::rxUninit();
    NyDbAnnotScaleObjectContextData::rxUninit();
    NyDbObjectContextData::rxUninit();
  }
};

TEST_F(NyDbObjectContextDataTest, DefaultsAndTheClassVersionWrittenToDxf)
{
  NySmartPtr<NyDbAnnotScaleObjectContextData> data(new NyDbAnnotScaleObjectContextData(),
                                                   kNyRxObjAttach);
  EXPECT_TRUE(data->auxiliaryFlag());
  EXPECT_FALSE(data->spareFlag());
  EXPECT_FALSE(data->isDefaultContextData());
  EXPECT_EQ(nullptr, data->context());
  const struct
  {
    NyInt16 stored;
    int version;
    NyInt16 written;
  } cases[] = {{5, NyDb::kDHL_1021, 3}, {5, NyDb::kDHL_1024, 4}, {2, NyDb::kDHL_1800, 2}};
  for (const auto& c : cases)
  {
    data->contextImpl()->m_nClassVersion = c.stored;
    GroupDxfFiler dxf;
    dxf.version = c.version;
    data->dxfOutFields(&dxf);
    ASSERT_EQ(70, dxf.groups.at(1).code);
    EXPECT_EQ(c.written, dxf.groups[1].value->getInt16()) << c.version;
    EXPECT_EQ(c.written, data->contextImpl()->m_nClassVersion);
  }
}

TEST_F(NyDbObjectContextDataTest, TheAuxiliaryFlagTravelsOnlyThroughMemoryFilers)
{
  NySmartPtr<NyDbAnnotScaleObjectContextData> data(new NyDbAnnotScaleObjectContextData(),
                                                   kNyRxObjAttach);
  data->setAuxiliaryFlag(false);
  data->setIsDefault(true);
  for (NyDb::FilerType type : {NyDb::kCopyFiler, NyDb::kFileFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    data->dwgOutFields(&filer);
    filer.rewind();
    NySmartPtr<NyDbAnnotScaleObjectContextData> back(new NyDbAnnotScaleObjectContextData(),
                                                     kNyRxObjAttach);
    back->dwgInFields(&filer);
    EXPECT_EQ(filer.stream()->length(), filer.tell());
    EXPECT_TRUE(back->isDefaultContextData());
    EXPECT_EQ(type == NyDb::kFileFiler, back->auxiliaryFlag()) << type;
  }
}

TEST_F(NyDbObjectContextDataTest, TheScaleSubclassMustStartWith340)
{
  GroupDxfFiler dxf;
  dxf.wrSubclassMarker(NyString(L"AcDbObjectContextData"));
  dxf.wrInt16(70, 3);
  dxf.wrSubclassMarker(NyString(L"AcDbAnnotScaleObjectContextData"));
  dxf.wrObjectId(330, NyDbObjectId());
  dxf.rewind();
  NySmartPtr<NyDbAnnotScaleObjectContextData> data(new NyDbAnnotScaleObjectContextData(),
                                                   kNyRxObjAttach);
  EXPECT_EQ(eBadDxfSequence, data->dxfInFields(&dxf));
}

TEST_F(NyDbObjectContextDataTest, BlockReferenceValuesRoundTrip)
{
  NySmartPtr<NyDbBlkRefObjectContextData> data(new NyDbBlkRefObjectContextData(), kNyRxObjAttach);
  const NyDbObjectId scale = addObject(db.get());
  data->setPosition(NyGePoint3d(1, 2, 3));
  data->setRotation(1.5707963267948966);
  NyGeScale3d factors(2.0);
  factors.sz = 1.0;
  data->setScaleFactors(factors);
  data->contextImpl()->m_nClassVersion = 3;
  static_cast<NyDbAnnotScaleObjectContextDataImpl*>(data->impl())->m_scaleId = scale;
  GroupDxfFiler dxf;
  dxf.db = db.get();
  data->dxfOutFields(&dxf);
  dxf.rewind();
  NySmartPtr<NyDbBlkRefObjectContextData> back(new NyDbBlkRefObjectContextData(), kNyRxObjAttach);
  EXPECT_EQ(eOk, back->dxfInFields(&dxf));
  EXPECT_EQ(NyGePoint3d(1, 2, 3), back->position());
  EXPECT_DOUBLE_EQ(1.5707963267948966, back->rotation());
  EXPECT_EQ(2.0, back->scaleFactors().sx);
  EXPECT_EQ(1.0, back->scaleFactors().sz);
  EXPECT_EQ(scale, back->scaleId());

  NyStaticRxObject<NyDbDwgCopyFiler> copy;
  data->dwgOutFields(&copy);
  copy.rewind();
  NySmartPtr<NyDbBlkRefObjectContextData> copied(new NyDbBlkRefObjectContextData(), kNyRxObjAttach);
  copied->dwgInFields(&copy);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), copied->position());
  EXPECT_EQ(scale, copied->scaleId());
}
