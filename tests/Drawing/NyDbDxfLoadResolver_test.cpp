// Tests of the deferred layer references of a DXF read: a layer that the file never defines is
// created once the whole file has been read, and shared by every entity that names it.
#include "NyDbDxfLoadResolver.h"
#include "TablesTestSupport.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

namespace
{
// The test DXF filer with subclass markers.
class EntityDxfFiler : public TestDxfFiler
{
public:
  bool atSubclassData(const NyString& name) override
  {
    const size_t next = pushedBack ? current : current + 1;
    if (next >= groups.size() || groups[next].code != 100 || groups[next].string != name)
      return false;
    nextItem();
    return true;
  }
};

class NyDbDxfLoadResolverTest : public TablesTest
{
protected:
  // Reads the common entity groups with group 8 `layer` into the entity.
  void readLayer(const NyDbObjectId& id, const NyString& layer)
  {
    filer.groups = {{100, 0, NyString(L"AcDbEntity")}, {8, 0, layer}};
    filer.restart();
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, NyDbEntity::cast(object.get())->dxfInFields(&filer));
  }
  NyDbObjectId layerOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return NyDbEntity::cast(object.get())->layerId();
  }
  NyDbObjectId layerNamed(const NyString& name)
  {
    return openTable(db->getLayerTableId())->getAt(name);
  }

  void SetUp() override
  {
    TablesTest::SetUp();
    filer.control.db = db.get();
  }

  EntityDxfFiler filer;
};

TEST_F(NyDbDxfLoadResolverTest, MissingLayerIsCreatedAfterTheReadAndShared)
{
  NyDbObjectId first = addPoint();
  NyDbObjectId second = addPoint();
  readLayer(first, L"WALLS");
  readLayer(second, L"walls");
  EXPECT_TRUE(filer.control.hasResolvers());
  EXPECT_TRUE(layerNamed(L"WALLS").isNull());

  filer.control.runResolvers();
  EXPECT_FALSE(filer.control.hasResolvers());
  NyDbObjectId walls = layerNamed(L"WALLS");
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(walls, layerOf(first));
  EXPECT_EQ(walls, layerOf(second));
  // Resolvers run newest first: the layer carries the second entity's spelling.
  NyDbObjectPtr layer = walls.safeOpenObject();
  EXPECT_EQ(NyString(L"walls"), NyDbSymbolTableRecord::cast(layer.get())->getName());
}

TEST_F(NyDbDxfLoadResolverTest, KnownAndBlankNamesResolveAtOnce)
{
  NyDbObjectId doors = addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), L"DOORS");
  NyDbObjectId padded = addPoint();
  readLayer(padded, L"  DOORS ");
  EXPECT_EQ(doors, layerOf(padded));
  NyDbObjectId blank = addPoint();
  readLayer(blank, L"");
  EXPECT_EQ(db->dbImpl()->m_layerZeroId, layerOf(blank));
  EXPECT_FALSE(filer.control.hasResolvers());
}

TEST_F(NyDbDxfLoadResolverTest, ErasedEntitiesAndBadNames)
{
  NyDbObjectId gone = addPoint();
  readLayer(gone, L"GONE");
  {
    NyDbObjectPtr object = gone.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, object->erase(true));
  }
  filer.control.runResolvers();
  EXPECT_TRUE(layerNamed(L"GONE").isNull());

  // Outside a recovering read a name with invalid characters is refused.
  NyDbObjectId bad = addPoint();
  readLayer(bad, L"A<B");
  try
  {
    filer.control.runResolvers();
    ADD_FAILURE() << "an invalid layer name was accepted";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eInvalidSymbolTableName, error.code());
  }
}
} // namespace
