// Tests of highlight paths: the node chain from the holding block down to the entity, its
// markers, and transient drawables.
#include "NyDbGsPath.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class NyDbGsPathTest : public TablesTest
{
protected:
  // The stubs from the top of the path down to its leaf, with each node's marker.
  static std::vector<std::pair<NyDbStub*, NyGsMarker>> nodes(const NyDbGsPath& path)
  {
    std::vector<std::pair<NyDbStub*, NyGsMarker>> result;
    for (const NyGiPathNode* node = path.leaf(); node; node = node->parent())
      result.insert(result.begin(), {node->persistentDrawableId(), node->selectionMarker()});
    return result;
  }
};

TEST_F(NyDbGsPathTest, ChainRunsFromTheHoldingBlockToTheEntity)
{
  NyDbObjectId reference = addPoint();
  NyDbObjectId nested = addPoint();
  NyDbObjectId entity = addPoint();
  NyDbObjectIdArray ids;
  ids.append(entity);
  NyDbGsPath shortPath(NyDbFullSubentPath(ids, NyDbSubentId()), 7);
  typedef std::vector<std::pair<NyDbStub*, NyGsMarker>> Nodes;
  const NyDbObjectId space = db->dbImpl()->m_modelSpaceId;
  EXPECT_EQ((Nodes{{space.stub(), 0}, {entity.stub(), 7}}), nodes(shortPath));
  EXPECT_TRUE(shortPath.isBuiltIn(shortPath.leaf()));

  NyDbObjectIdArray chain;
  chain.append(reference);
  chain.append(nested);
  chain.append(entity);
  NyDbGsPath path(NyDbFullSubentPath(chain, NyDbSubentId()));
  EXPECT_EQ(
      (Nodes{{space.stub(), 0}, {reference.stub(), 0}, {nested.stub(), 0}, {entity.stub(), 0}}),
      nodes(path));
  EXPECT_FALSE(path.isBuiltIn(path.leaf()));
  path.setLeafMarker(12);
  EXPECT_EQ(12, path.leaf()->selectionMarker());
  EXPECT_EQ(0, path.leaf()->parent()->selectionMarker());

  // Building again starts from an empty path.
  path.set(NyDbFullSubentPath(ids, NyDbSubentId()));
  EXPECT_EQ(2, path.length());
  path.clear();
  EXPECT_EQ(nullptr, path.leaf());
}

TEST_F(NyDbGsPathTest, EmptyIdsAreRefused)
{
  NyDbGsPath path;
  try
  {
    path.set(NyDbFullSubentPath());
    ADD_FAILURE() << "an empty path was built";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eInvalidInput, error.code());
  }
  EXPECT_EQ(nullptr, path.leaf());
}

TEST_F(NyDbGsPathTest, TransientDrawablesTravelByPointer)
{
  const NyDbObjectId space = db->dbImpl()->m_modelSpaceId;
  NySmartPtr<TestPoint> transient(new TestPoint(), kNyRxObjAttach);
  {
    NyDbGsPath path(space, transient.get());
    EXPECT_EQ(nullptr, path.leaf()->persistentDrawableId());
    EXPECT_EQ(transient.get(), path.leaf()->transientDrawable());
    EXPECT_EQ(2, transient->numRefs());
  }
  // The path let go of its reference.
  EXPECT_EQ(1, transient->numRefs());

  NyDbObjectId id = addPoint();
  NyDbObjectPtr resident = id.safeOpenObject();
  NyDbGsPath path(space, resident.get());
  EXPECT_EQ(id.stub(), path.leaf()->persistentDrawableId());
  EXPECT_EQ(nullptr, path.leaf()->transientDrawable());
  EXPECT_EQ(space.stub(), path.leaf()->parent()->persistentDrawableId());
}
} // namespace
