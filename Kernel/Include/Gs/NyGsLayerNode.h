// NyGsLayerNode: the cache node of a layer: the layer's traits as its drawable states them,
// kept so that a change of the layer can be told from a change that does not alter its
// traits, and the mark of a layer queued for that check.
#ifndef NY_GS_LAYER_NODE_H
#define NY_GS_LAYER_NODE_H

#include "Gi/NyGiLayerTraitsTaker.h"
#include "Gs/NyGsNode.h"

class NyGsLayerNode : public NyGsNode
{
public:
  NY_DECLARE_MEMBERS(NyGsLayerNode);

  enum LayerFlags : NyUInt32
  {
    kLayerQueued = 0x200 // in the model's list of layers to check again
  };
  // Flag bit of a traits record that was never computed (any negative flag word).
  static const NyUInt32 kLayerTraitsInvalid = 0x80000000u;

  NyGsLayerNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);

  bool extents(NyGeExtents3d&) const override { return false; }
  NyGsNodeType nodeType() const override { return kGsLayerNode; }
  // Marks the traits to be computed again.
  void invalidate(NyGsNode* parent, NyGsViewImpl* view, NyUInt32 mask) override;
  void display(NyGiBaseVectorizer&, bool) override {}

  bool hasTraits() const { return !(m_traits.flags & kLayerTraitsInvalid); }
  const NyGiLayerTraitsData& traits() const { return m_traits; }
  // Asks the layer drawable for its traits (its attributes and world draw) and keeps them.
  void updateTraits(const NyGiDrawable* layer);

  // -1 when any trait differs; else the exclusive or of the two flag words (the plot style id
  // counts only for plot style kind 3).
  static NyInt32 compareTraits(const NyGiLayerTraitsData& a, const NyGiLayerTraitsData& b);

private:
  NyGiLayerTraitsData m_traits;
};

#endif
