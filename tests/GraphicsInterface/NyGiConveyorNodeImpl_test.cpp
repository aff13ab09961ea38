// Tests of the chain pieces: entry points, connectors and the node base's link propagation.
#include <gtest/gtest.h>

#include "Gi/NyGiConveyorNodeImpl.h"
#include "GiTestSupport.h"

namespace
{
// A node that is idle until switched on; while on, it counts and forwards polylines.
class SwitchNode : public NyStaticRxObject<NyGiConveyorNodeImpl<SwitchNode, NyGiConveyorNode>>,
                   public NyGiEmptyGeometry
{
public:
  int seen = 0;
  bool on = false;
  NyGiConveyorGeometry& effectiveInput()
  {
    return on ? static_cast<NyGiConveyorGeometry&>(*this) : *m_pDestGeometry;
  }
  void setOn(bool value)
  {
    on = value;
    updateLinks();
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d* nn, const NyGeVector3d* e,
                    NyGsMarker m) override
  {
    ++seen;
    m_pDestGeometry->polylineProc(n, p, nn, e, m);
  }
};
} // namespace

TEST(NyGiConveyorNodeImplTest, LinksFollowTheStateOfTheNodesDownstream)
{
  NyGiConveyorEntryPoint entry;
  SwitchNode a, b;
  RecordingGeometry device;
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &entry.destGeometry());
  b.output().setDestGeometry(device);
  a.input().addSourceNode(entry);
  b.input().addSourceNode(a.output());
  // Both idle: the entry point feeds the device itself.
  EXPECT_EQ(&device, &entry.destGeometry());
  b.setOn(true);
  EXPECT_EQ(static_cast<NyGiConveyorGeometry*>(&b), &entry.destGeometry());
  a.setOn(true);
  EXPECT_EQ(static_cast<NyGiConveyorGeometry*>(&a), &entry.destGeometry());
  const NyGePoint3d p(1, 2, 3);
  entry.destGeometry().polylineProc(1, &p, nullptr, nullptr, -1);
  EXPECT_EQ(1, a.seen);
  EXPECT_EQ(1, b.seen);
  EXPECT_EQ(1u, device.prims.size());
  b.setOn(false);
  a.setOn(false);
  EXPECT_EQ(&device, &entry.destGeometry());
  // A stored destination is only used once the node relinks.
  RecordingGeometry other;
  b.storeDestGeometry(other);
  EXPECT_EQ(&device, &entry.destGeometry());
  b.setOn(false);
  EXPECT_EQ(&other, &entry.destGeometry());
}

TEST(NyGiConveyorNodeImplTest, RemovingSourcesFromNodesAndConnectors)
{
  RecordingGeometry device;
  NyGiConveyorEntryPoint entry;
  SwitchNode node;
  node.output().setDestGeometry(device);
  NyGiConveyorEntryPoint stranger;
  stranger.setDestGeometry(device);
  node.input().removeSourceNode(stranger); // not attached: untouched
  EXPECT_EQ(&device, &stranger.destGeometry());
  node.input().addSourceNode(entry);
  node.input().removeSourceNode(entry);
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &entry.destGeometry()) << "a node detaches";

  NyGiConveyorConnector connector;
  connector.setDestGeometry(device);
  connector.input().addSourceNode(entry);
  connector.input().addSourceNode(entry);
  EXPECT_EQ(2u, connector.sources().length());
  connector.input().removeSourceNode(entry);
  EXPECT_EQ(1u, connector.sources().length());
  EXPECT_EQ(&device, &entry.destGeometry()) << "a connector leaves the source as it was";
  RecordingGeometry other;
  connector.setDestGeometry(other);
  EXPECT_EQ(&other, &entry.destGeometry());
}
