// NyGsLayerNode: reading a layer's traits through a layer traits taker and comparing them.
#include "Gs/NyGsLayerNode.h"

#include "Gi/NyGiDrawable.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGsLayerNode, NyGsNode)

NyGsLayerNode::NyGsLayerNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach)
    : NyGsNode(model, drawable)
{
  m_traits.flags = 0xFFFFFFFFu;
  if (attach) attachToDrawable(drawable);
}

void NyGsLayerNode::invalidate(NyGsNode*, NyGsViewImpl* view, NyUInt32)
{
  if (view) return;
  m_traits.flags = 0xFFFFFFFFu;
  setNodeFlags(kChanged, true);
}

void NyGsLayerNode::updateTraits(const NyGiDrawable* layer)
{
  if (!layer) return;
  NyStaticRxObject<NyGiLayerTraitsTaker> taker;
  NyGiDrawable* drawable = const_cast<NyGiDrawable*>(layer);
  const NyUInt32 flags = nyGiSetAttributesOverruled(drawable, &taker);
  nyGiWorldDrawOverruled(drawable, &taker.worldDrawFace());
  m_traits = taker.data();
  m_traits.flags = flags & ~kLayerTraitsInvalid;
}

NyInt32 NyGsLayerNode::compareTraits(const NyGiLayerTraitsData& a, const NyGiLayerTraitsData& b)
{
  const bool plotStyleSame = a.plotStyleNameType == b.plotStyleNameType &&
                             (a.plotStyleNameType != 3 || a.plotStyleNameId == b.plotStyleNameId);
  if (a.color == b.color && a.lineWeight == b.lineWeight && a.lineType == b.lineType &&
      plotStyleSame && a.material == b.material &&
      a.transparency.serializeOut() == b.transparency.serializeOut())
    return static_cast<NyInt32>(a.flags ^ b.flags);
  return -1;
}
