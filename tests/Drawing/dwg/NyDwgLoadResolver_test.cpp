// Tests of the load resolver the DWG loader puts into every id of the object map, when the
// loader gives no object back.
#include "../DrawingTestSupport.h"

#include "NyDbFilerController.h"
#include "NyDbObjectPager.h"

#include <gtest/gtest.h>

namespace
{
// A loader whose reads fail the way a recovering read does: the half-read object was attached
// to its id (which cleared the unloaded mark), then taken out again, and no object is answered.
class FailingLoader : public NyStaticRxObject<NyDbFilerController>
{
public:
  NyDbDatabase* database() const override { return db; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return NyDb::kDHL_1015;
  }
  NyDbObject* loadObject(int address) override
  {
    ++reads;
    lastAddress = address;
    NyDbStub* stub = id.stub();
    TestObjectPtr halfRead(TestObject::make(), kNyRxObjAttach);
    stub->attachObject(halfRead.get());
    stub->setFlags(0, NyDbStub::kUnloaded);
    stub->releaseSlot();
    return nullptr;
  }

  NyDbDatabase* db = nullptr;
  NyDbObjectId id;
  int reads = 0;
  int lastAddress = 0;
};
} // namespace

TEST_F(DrawingTest, AnIdWhoseRecordCannotBeReadKeepsItsResolverAndItsMark)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject(nullptr);
  FailingLoader loader;
  loader.db = db.get();
  loader.id = db->getNyDbObjectId(NyDbHandle(0x42), true);
  NyDbStub* stub = loader.id.stub();
  NyRxObjectPtr resolver = nyDbNewLoadResolver(loader.id, 0x1234);
  stub->setSlot(resolver.get());
  stub->setFlags(NyDbStub::kUnloaded, NyDbStub::kUnloaded);
  db->setFileLoader(&loader);
  for (int attempt = 1; attempt <= 2; ++attempt)
  {
    NyDbObjectPtr object;
    loader.id.openObject(object, NyDb::kForRead, true);
    EXPECT_TRUE(object.isNull()) << "attempt " << attempt;
    EXPECT_EQ(attempt, loader.reads);
    EXPECT_EQ(0x1234, loader.lastAddress);
    EXPECT_TRUE(loader.id.isUnloaded()) << "attempt " << attempt;
    EXPECT_EQ(resolver.get(), stub->slot()) << "attempt " << attempt;
  }
  db->setFileLoader(nullptr);
}
