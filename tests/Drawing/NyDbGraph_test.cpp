// Tests of database graphs: edges, the root's first-level mark, marking trees and the search
// for nodes on cycles.
#include "DrawingTestSupport.h"
#include "NyDbGraph.h"

#include <gtest/gtest.h>

namespace
{
// A graph with counted nodes made through the class.
struct TestGraph
{
  NyDbGraph graph;
  std::vector<NyDbGraphNode*> nodes;
  explicit TestGraph(int count)
  {
    for (int i = 0; i < count; ++i)
    {
      NySmartPtr<NyDbGraphNode> node(NyDbGraphNode::desc()->create().get());
      graph.addNode(node.get());
      nodes.push_back(node.get());
    }
  }
};

NyResult codeOf(const std::function<void()>& action)
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eNotApplicable;
}
} // namespace

class NyDbGraphTest : public DrawingTest
{
};

TEST_F(NyDbGraphTest, FindsTheNodesOnACycle)
{
  TestGraph g(3);
  NyDbGraphNode *a = g.nodes[0], *b = g.nodes[1], *c = g.nodes[2];
  a->addRefTo(b);
  b->addRefTo(c);
  c->addRefTo(b);
  EXPECT_TRUE(g.graph.findCycles());
  EXPECT_EQ(1, g.graph.nonCycleCount());
  EXPECT_FALSE(a->isCycleNode());
  EXPECT_EQ(1, b->numCycleIn());
  EXPECT_EQ(1, b->numCycleOut());
  EXPECT_EQ(1, c->numCycleIn());
  EXPECT_EQ(1, c->numCycleOut());
  EXPECT_FALSE(a->isMarkedAs(NyDbGraphNode::kSelected));
  // Without changes the stored result stands.
  EXPECT_TRUE(g.graph.findCycles());
  EXPECT_FALSE(g.graph.isDirty());

  // Removing an edge of the cycle on a clean graph updates the cycle data at once.
  g.graph.delEdge(c, b);
  EXPECT_FALSE(b->isCycleNode());
  EXPECT_FALSE(c->isCycleNode());
  EXPECT_FALSE(g.graph.findCycles());
}

TEST_F(NyDbGraphTest, AGraphWithoutEdgesHasNoCycle)
{
  TestGraph g(4);
  EXPECT_FALSE(g.graph.findCycles());
  EXPECT_EQ(4, g.graph.nonCycleCount());
}

TEST_F(NyDbGraphTest, EdgesAreKeptOnceAndTheRootMarksItsTargets)
{
  TestGraph g(3);
  NyDbGraphNode *root = g.nodes[0], *b = g.nodes[1];
  root->addRefTo(b);
  root->addRefTo(b);
  EXPECT_EQ(1, root->numOut());
  EXPECT_EQ(1, b->numIn());
  EXPECT_TRUE(b->isMarkedAs(NyDbGraphNode::kFirstLevel));
  root->removeRefTo(b);
  EXPECT_FALSE(b->isMarkedAs(NyDbGraphNode::kFirstLevel));
  EXPECT_EQ(0, root->numOut());

  EXPECT_EQ(eInvalidInput, codeOf([&] { b->markAs(NyDbGraphNode::kFirstLevel); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { b->markTree(0x30); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { b->markTree(0x10); }));
  NyDbGraph other;
  EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { other.addEdge(root, b); }));
  EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { other.addNode(b); }));
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { g.graph.delNode(nullptr); }));
}

TEST_F(NyDbGraphTest, MarkTreeEndsOnCycles)
{
  TestGraph g(4);
  g.nodes[0]->addRefTo(g.nodes[1]);
  g.nodes[1]->addRefTo(g.nodes[2]);
  g.nodes[2]->addRefTo(g.nodes[0]);
  NyDbGraphNodeArray marked;
  g.nodes[0]->markTree(NyDbGraphNode::kVisited, &marked);
  EXPECT_EQ(3u, marked.length());
  EXPECT_FALSE(g.nodes[3]->isMarkedAs(NyDbGraphNode::kVisited));

  NyDbGraphNodeArray level, next;
  level.append(g.nodes[0]);
  NyDbGraphNode::collectNextLevel(level, next);
  ASSERT_EQ(1u, next.length());
  EXPECT_EQ(g.nodes[1], next[0]);
}

TEST_F(NyDbGraphTest, DeletingANodeBreaksItsEdges)
{
  TestGraph g(3);
  g.nodes[0]->addRefTo(g.nodes[1]);
  g.nodes[1]->addRefTo(g.nodes[2]);
  NySmartPtr<NyDbGraphNode> keep(g.nodes[1]);
  g.graph.delNode(g.nodes[1]);
  EXPECT_EQ(2, g.graph.numNodes());
  EXPECT_EQ(0, g.nodes[0]->numOut());
  EXPECT_EQ(0, g.nodes[2]->numIn());
}

TEST_F(NyDbGraphTest, ObjectIdNodesAreFoundByTheirId)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  const NyDbObjectId first = addObject(db.get());
  const NyDbObjectId second = addObject(db.get());
  NyDbObjectIdGraph graph;
  EXPECT_EQ(nullptr, graph.findNode(first)) << "an empty graph";

  NySmartPtr<NyDbObjectIdGraphNode> made(NyDbObjectIdGraphNode::desc()->create().get());
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(made->id().isNull());
  EXPECT_EQ(0, made->numOut());
  EXPECT_EQ(0, made->numIn());

  NyDbObjectIdGraphNode* nodes[3];
  const NyDbObjectId ids[3] = {second, first, first};
  for (int i = 0; i < 3; ++i)
  {
    NySmartPtr<NyDbObjectIdGraphNode> node(NyDbObjectIdGraphNode::desc()->create().get());
    node->setId(ids[i]);
    graph.addNode(node.get());
    nodes[i] = node.get();
  }
  EXPECT_EQ(nodes[1], graph.findNode(first)) << "the first of two nodes with one id";
  EXPECT_EQ(nodes[0], graph.findNode(second));
  EXPECT_EQ(nullptr, graph.findNode(NyDbObjectId()));
}
