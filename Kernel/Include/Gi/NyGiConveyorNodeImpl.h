// NyGiConveyorNodeImpl, NyGiConveyorConnector and NyGiConveyorEntryPoint: the connection state
// every concrete conveyor node shares, and the two plain connection objects that vectorizers
// use to join and to enter chains.
//
// A node keeps the outputs connected to its input (in the order they were added) and its own
// destination. Each node names its effective input geometry (effectiveInput): its own input
// geometry when it has work to do, or its destination when it would pass primitives on
// unchanged, so that an idle node takes itself out of the chain. Adding a source points it at
// the effective input geometry; removing one points it at the empty geometry; a new destination
// re-points every source.
#ifndef NY_GI_CONVEYOR_NODE_IMPL_H
#define NY_GI_CONVEYOR_NODE_IMPL_H

#include "Gi/NyGiConveyorGeometry.h"

// The source list and routing shared by nodes and connectors.
class NyGiConveyorSources
{
public:
  NyGiConveyorSources() : m_sources(1, 1) {}

  void add(NyGiConveyorOutput& source, NyGiConveyorGeometry& effective)
  {
    m_sources.append(&source);
    source.setDestGeometry(effective);
  }
  // Removes the first entry of the source; a node detaches the removed source (it then feeds
  // the empty geometry), a connector leaves it as it was.
  void remove(NyGiConveyorOutput& source, bool detach)
  {
    for (NyUInt32 i = 0; i < m_sources.length(); ++i)
    {
      if (m_sources[i] == &source)
      {
        m_sources.removeAt(i);
        if (detach) source.setDestGeometry(NyGiEmptyGeometry::kVoid());
        return;
      }
    }
  }
  void route(NyGiConveyorGeometry& effective)
  {
    for (NyUInt32 i = 0; i < m_sources.length(); ++i)
      m_sources[i]->setDestGeometry(effective);
  }
  const NyArray<NyGiConveyorOutput*>& sources() const { return m_sources; }

private:
  NyArray<NyGiConveyorOutput*> m_sources;
};

// The base of every concrete node: Interface (derived from NyGiConveyorNode), the input and
// output halves. Impl provides NyGiConveyorGeometry& effectiveInput().
template <class Impl, class Interface>
class NyGiConveyorNodeImpl : public Interface, public NyGiConveyorInput, public NyGiConveyorOutput
{
public:
  NyGiConveyorInput& input() override { return *this; }
  NyGiConveyorOutput& output() override { return *this; }

  void addSourceNode(NyGiConveyorOutput& source) override
  {
    m_sources.add(source, static_cast<Impl*>(this)->effectiveInput());
  }
  void removeSourceNode(NyGiConveyorOutput& source) override { m_sources.remove(source, true); }
  void setDestGeometry(NyGiConveyorGeometry& dest) override
  {
    m_pDestGeometry = &dest;
    updateLinks();
  }
  NyGiConveyorGeometry& destGeometry() const override { return *m_pDestGeometry; }
  // Stores a destination without re-routing any source.
  void storeDestGeometry(NyGiConveyorGeometry& dest) { m_pDestGeometry = &dest; }
  virtual void setDrawContext(NyGiConveyorContext* drawContext) { m_pDrawContext = drawContext; }

protected:
  // Points every source at the node's effective input geometry again.
  void updateLinks() { m_sources.route(static_cast<Impl*>(this)->effectiveInput()); }

  NyGiConveyorSources m_sources;
  NyGiConveyorContext* m_pDrawContext = nullptr;
  NyGiConveyorGeometry* m_pDestGeometry = &NyGiEmptyGeometry::kVoid();
};

// An input and an output in one object: whatever is connected to it is handed straight on to
// its destination.
class NyGiConveyorConnector : public NyGiConveyorInput, public NyGiConveyorOutput
{
public:
  NyGiConveyorInput& input() { return *this; }
  NyGiConveyorOutput& output() { return *this; }

  void addSourceNode(NyGiConveyorOutput& source) override { m_sources.add(source, *m_pDest); }
  // The removed source keeps the connector's destination until its owner links it elsewhere.
  void removeSourceNode(NyGiConveyorOutput& source) override { m_sources.remove(source, false); }
  void setDestGeometry(NyGiConveyorGeometry& dest) override
  {
    m_pDest = &dest;
    m_sources.route(dest);
  }
  NyGiConveyorGeometry& destGeometry() const override { return *m_pDest; }
  const NyArray<NyGiConveyorOutput*>& sources() const { return m_sources.sources(); }

private:
  NyGiConveyorSources m_sources;
  NyGiConveyorGeometry* m_pDest = &NyGiEmptyGeometry::kVoid();
};

// An output holding only its destination: the place where a vectorizer enters a chain.
class NyGiConveyorEntryPoint : public NyGiConveyorOutput
{
public:
  void setDestGeometry(NyGiConveyorGeometry& dest) override { m_pDest = &dest; }
  NyGiConveyorGeometry& destGeometry() const override { return *m_pDest; }
  NyGiConveyorGeometry& geometry() const { return *m_pDest; }

private:
  NyGiConveyorGeometry* m_pDest = &NyGiEmptyGeometry::kVoid();
};

#endif
