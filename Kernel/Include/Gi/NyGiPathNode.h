// NyGiPathNode: one link of the chain of containers through which a drawable is drawn (block,
// block references, entity), read by the graphics system from the leaf to the top to find
// what to highlight.
#ifndef NY_GI_PATH_NODE_H
#define NY_GI_PATH_NODE_H

#include "Gi/NyGi.h"

class NyDbStub;
class NyGeMatrix3d;
class NyGiDrawable;

class NyGiPathNode
{
public:
  virtual ~NyGiPathNode() = default;

  // The node of the container that holds this one; null at the top.
  virtual const NyGiPathNode* parent() const = 0;
  // The persistent object of the node, or null.
  virtual NyDbStub* persistentDrawableId() const = 0;
  // A drawable that has no persistent id, or null.
  virtual const NyGiDrawable* transientDrawable() const = 0;
  // The subentity marker at this node (0 for none).
  virtual NyGsMarker selectionMarker() const = 0;
  // The model-to-world transform of the node, or null for the identity.
  virtual const NyGeMatrix3d* modelToWorldTransform() const { return nullptr; }
};

// What a vectorizer knows of a drawable it is drawing: the descriptor of the drawable that
// holds it, its persistent id, the drawable and the flags its setAttributes answered.
struct NyGiDrawableDesc
{
  NyGiDrawableDesc* pParent = nullptr;
  NyDbStub* persistId = nullptr;
  const NyGiDrawable* pDrawable = nullptr;
  NyUInt32 nDrawableFlags = 0;
  NyUInt32 nSecondFlags = 0;
  NyGsMarker nSelectionMarker = 0;
};

#endif
