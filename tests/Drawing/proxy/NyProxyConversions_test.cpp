// Tests of the conversions between live objects and proxies: an entity made a proxy and restored
// again keeps its identity and its data.
#include "../entities/EntityTestSupport.h"

#include "NyDbIOModule.h"
#include "NyDbLine.h"
#include "NyDbProxyEntity.h"
#include "NyProxyClass.h"

namespace
{
class ProxyConversionTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadIOModule());
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    EntityTest::TearDown();
  }
  NyDbDatabasePtr db;
};
} // namespace

TEST_F(ProxyConversionTest, EntityMadeAProxyAndRestoredKeepsIdentityAndData)
{
  for (int version : {NyDb::kDHL_1015, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    NyDbObjectPtr made = NyDbLine::desc()->create();
    NyDbLine* line = NyDbLine::cast(made.get());
    line->setStartPoint(NyGePoint3d(1, 2, 3));
    line->setEndPoint(NyGePoint3d(4, 5, 6));
    line->setColorIndex(3);
    const NyDbObjectId id = db->addNyDbObject(line);

    NyDbObjectPtr proxyObject = nyCreateProxyEntity(line, version, 0);
    NyDbProxyEntity* proxy = NyDbProxyEntity::cast(proxyObject.get());
    ASSERT_NE(nullptr, proxy);
    EXPECT_EQ(NyString(L"AcDbLine"), proxy->originalClassName());
    // The line's own data refers to nothing: the common data's references are not kept.
    EXPECT_TRUE(proxy->getReferences().isEmpty());
    EXPECT_GT(proxy->proxyImpl()->m_nDataBits, 0u);
    EXPECT_EQ(3, proxy->colorIndex());

    line->handOverTo(proxy);
    EXPECT_EQ(id, proxy->objectId());
    ASSERT_EQ(eOk, nyRestoreFromProxy(proxy, nullptr));

    NyDbObjectPtr back = id.openObject(NyDb::kForRead);
    NyDbLine* restored = NyDbLine::cast(back.get());
    ASSERT_NE(nullptr, restored) << "the id holds a line again";
    EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), restored->startPoint()));
    EXPECT_TRUE(pointsNear(NyGePoint3d(4, 5, 6), restored->endPoint()));
    EXPECT_EQ(3, restored->colorIndex());
  }
}

TEST_F(ProxyConversionTest, ProxiesThatCannotBeRestoredStay)
{
  NyDbObjectPtr made = NyDbLine::desc()->create();
  NyDbLine* line = NyDbLine::cast(made.get());
  const NyDbObjectId id = db->addNyDbObject(line);
  NyDbObjectPtr proxyObject = nyCreateProxyEntity(line, NyDb::kDHL_1032, 0);
  NyDbProxyEntity* proxy = NyDbProxyEntity::cast(proxyObject.get());
  line->handOverTo(proxy);

  // Data of a version newer than any this program reads.
  proxy->proxyImpl()->m_nDataVersion = 34;
  EXPECT_EQ(eOk, nyRestoreFromProxy(proxy, nullptr));
  EXPECT_EQ(id, proxy->objectId());

  // A class nobody registers.
  proxy->proxyImpl()->m_nDataVersion = NyDb::kDHL_1032;
  NyRxClass* lineClass = proxy->proxyImpl()->m_pOriginalClass.get();
  NySmartPtr<NyProxyClass> unknown = NyRxObjectImpl<NyProxyClass>::createObject();
  unknown->setClassName(NyString(L"NoSuchClass"));
  proxy->proxyImpl()->m_pOriginalClass = unknown.get();
  EXPECT_EQ(eOk, nyRestoreFromProxy(proxy, nullptr));
  EXPECT_EQ(id, proxy->objectId());
  proxy->proxyImpl()->m_pOriginalClass = lineClass;

  // Data the class cannot read: the proxy goes back in its place and, a line being a built-in
  // class, is erased there.
  proxy->proxyImpl()->m_data.clear();
  proxy->proxyImpl()->m_nDataBits = 0;
  EXPECT_EQ(eObjectToBeDeleted, nyRestoreFromProxy(proxy, nullptr));
  EXPECT_TRUE(nyDbIsIdErased(id));
  NyDbObjectPtr held = id.openObject(NyDb::kForRead, true);
  EXPECT_EQ(nullptr, NyDbLine::cast(held.get())) << "no half-read line took the id";
}
