// Tests of the graphics model without a view: node creation and lists, the registry of
// drawables, reactors that veto, render type, transform and sectioning checks, invalidation
// kinds, the highlight and hide state of nodes, and the re-check of changed layers.
#include "Gs/NyGsBaseModel.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiLayerTraitsTaker.h"
#include "Gi/NyGiMaterial.h"
#include "Gs/NyGsEntityNode.h"
#include "Gs/NyGsLayerNode.h"
#include "NyError.h"
#include "../NyGsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// A drawable whose attributes and kind a test chooses.
class KindDrawable : public TestDrawable
{
public:
  static NySmartPtr<KindDrawable> create(std::uintptr_t id, NyUInt32 attributes = 0,
                                         DrawableType type = kGeometry)
  {
    NySmartPtr<KindDrawable> d = NyRxObjectImpl<KindDrawable>::createObject();
    d->m_id = id ? reinterpret_cast<NyDbStub*>(id) : nullptr;
    d->m_attributes = attributes;
    d->m_type = type;
    return d;
  }
  DrawableType drawableType() const override { return m_type; }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    if (m_asksMaterial && traits) traits->queryX(NyGiMaterialTraits::desc());
    return m_attributes;
  }
  NyUInt32 m_attributes = 0;
  DrawableType m_type = kGeometry;
  bool m_asksMaterial = false;
};

// A reactor that vetoes what a test says and logs what it was asked.
class VetoReactor : public NyGsBaseModelReactor
{
public:
  void addRef() override {}
  void release() override {}
  bool onErased(NyGsModel*, NyGiDrawable*, NyGiDrawable*) override
  {
    log += "erased;";
    return !vetoErase;
  }
  bool beforeHide(NyGsModel*, NyGsNode*, bool& doIt, bool& wholeBranch) override
  {
    log += "hide;";
    if (forceWhole) wholeBranch = true;
    return !vetoHide;
  }
  bool onPropertyModified(NyGsModel*, int kind) override
  {
    log += "prop" + std::to_string(kind) + ";";
    return true;
  }
  bool onInvalidate(NyGsModel*, int kind) override
  {
    log += "inv" + std::to_string(kind) + ";";
    return true;
  }
  std::string log;
  bool vetoErase = false;
  bool vetoHide = false;
  bool forceWhole = false;
};

class ModelTest : public ::testing::Test
{
protected:
  NyGsTestRuntime runtime;
  NySmartPtr<NyGsBaseModel> model = NyRxObjectImpl<NyGsBaseModel>::createObject();
};
} // namespace

TEST_F(ModelTest, NodeKindFollowsTheDrawable)
{
  struct Case
  {
    const char* name;
    NyUInt32 attributes;
    NyGiDrawable::DrawableType type;
    bool asksMaterial;
    int expectedType;
    bool light;
  };
  const Case cases[] = {
      {"plain entity", 0, NyGiDrawable::kGeometry, false, kGsEntityNode, false},
      {"compound drawable", 0x4, NyGiDrawable::kGeometry, false, kGsContainerNode, false},
      {"point light", 0, NyGiDrawable::kPointLight, false, kGsEntityNode, true},
      {"web light", 0, NyGiDrawable::kWebLight, false, kGsEntityNode, true},
      {"ambient light", 0, NyGiDrawable::kAmbientLight, false, kGsEntityNode, false},
      {"material", 0, NyGiDrawable::kGeometry, true, kGsMaterialNode, false},
  };
  std::uintptr_t id = 0x100;
  for (const Case& c : cases)
  {
    NySmartPtr<KindDrawable> d = KindDrawable::create(id += 0x10, c.attributes, c.type);
    d->m_asksMaterial = c.asksMaterial;
    NyGsNode* node = model->nodeForDrawable(d.get());
    ASSERT_NE(nullptr, node) << c.name;
    EXPECT_EQ(c.expectedType, node->nodeType()) << c.name;
    NyGsEntityNode* entity = NyGsEntityNode::cast(node);
    EXPECT_EQ(c.light, entity && entity->isLight()) << c.name;
    EXPECT_EQ(node, model->nodeForDrawable(d.get())) << c.name << ": one node per drawable";
    EXPECT_TRUE(node->nodeFlags() & NyGsNode::kPersistentRef) << c.name;
    EXPECT_TRUE(node->nodeFlags() & NyGsNode::kAttached) << c.name;
  }
  EXPECT_EQ(4u, model->numNodes(kGsEntityNode)) << "lights answer the entity type";
  EXPECT_EQ(1u, model->numNodes(kGsContainerNode));
  EXPECT_EQ(1u, model->numNodes(kGsMaterialNode));

  NySmartPtr<KindDrawable> transient = KindDrawable::create(0);
  NyGsNode* node = model->nodeForDrawable(transient.get());
  EXPECT_FALSE(node->nodeFlags() & NyGsNode::kPersistentRef);
  EXPECT_TRUE(node->isChanged()) << "a transient drawable's node starts changed";
  EXPECT_EQ(transient.get(), node->drawableRef());
  EXPECT_EQ(nullptr, model->nodeForDrawable(nullptr));
}

TEST_F(ModelTest, CreateNodeKindsAndListUpkeep)
{
  NySmartPtr<KindDrawable> d = KindDrawable::create(0x10);
  for (int kind : {5, 9, -1})
  {
    try
    {
      model->createNode(kind, d.get(), false);
      ADD_FAILURE() << "kind " << kind << " was accepted";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(std::wstring(L"unexpected gs node type"), std::wstring(e.description().c_str()));
    }
  }
  NyGsNode* a = model->createNode(kGsBlockNode, d.get(), false);
  EXPECT_EQ(nullptr, model->nodeOfDrawable(d.get())) << "not attached";
  model->addNode(a);
  NyGsNode* b = model->createNode(kGsBlockNode, KindDrawable::create(0x20).get(), true);
  NyGsNode* c = model->createNode(kGsBlockReferenceNode, KindDrawable::create(0x30).get(), true);
  EXPECT_EQ(kGsEntityNode, c->nodeType()) << "a reference node answers the entity type";
  EXPECT_EQ(b, model->firstNode(kGsBlockNode)) << "new nodes go to the head";
  EXPECT_EQ(a, b->nextNode());
  model->deleteNode(b);
  EXPECT_EQ(a, model->firstNode(kGsBlockNode));
  EXPECT_EQ(nullptr, a->prevNode());
  EXPECT_EQ(1u, model->numNodes(kGsBlockNode));
  EXPECT_EQ(nullptr, model->nodeOfKey(reinterpret_cast<NyDbStub*>(0x20))) << "deleting unregisters";
  model->clearNodes();
  EXPECT_EQ(nullptr, model->firstNode(kGsBlockNode));
  EXPECT_EQ(nullptr, model->nodeOfKey(reinterpret_cast<NyDbStub*>(0x30)));
}

TEST_F(ModelTest, SettingsAreCheckedAndReported)
{
  VetoReactor reactor;
  model->addModelReactor(&reactor);
  model->addModelReactor(&reactor);
  EXPECT_EQ(1u, model->numReactors()) << "a reactor is kept once";

  EXPECT_EQ(0xAEu, model->flags());
  EXPECT_TRUE(model->isIdentityTransform());
  model->setRenderType(-3);
  model->setRenderType(9);
  model->setRenderType(9); // unchanged: nobody is told
  EXPECT_THROW(model->setRenderType(-4), NyError);
  EXPECT_THROW(model->setRenderType(10), NyError);
  EXPECT_EQ(9, model->renderType());

  model->setTransform(NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3)));
  EXPECT_FALSE(model->isIdentityTransform());
  NyGeExtents3d box(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1));
  model->transformExtentsToWorld(box);
  EXPECT_NEAR(2, box.minPoint().y, 1e-12);
  model->setTransform(NyGeMatrix3d::identityMatrix);
  EXPECT_TRUE(model->isIdentityTransform());

  NyArray<NyGePoint3d> pts;
  pts.append(NyGePoint3d(1, 1, 0));
  EXPECT_FALSE(model->setSectioning(pts, NyGeVector3d(0, 0, 1))) << "one point";
  pts.append(NyGePoint3d(1, 1, 0));
  EXPECT_FALSE(model->setSectioning(pts, NyGeVector3d(0, 0, 1))) << "coincident points";
  pts.append(NyGePoint3d(2, 1, 0));
  EXPECT_FALSE(model->setSectioning(pts, NyGeVector3d(0, 0, 0))) << "no up vector";
  EXPECT_FALSE(model->setSectioning(pts, NyGeVector3d(0, 0, 1), 2.0, 2.0)) << "top on bottom";
  EXPECT_TRUE(model->setSectioning(pts, NyGeVector3d(0, 0, 1), 3.0, 2.0));
  EXPECT_EQ(3u, model->sectionPoints().length());

  EXPECT_EQ("prop1;prop1;prop0;prop0;prop4;", reactor.log);
  reactor.log.clear();
  EXPECT_THROW(model->invalidate(5), NyError);
  model->invalidate(0);
  EXPECT_EQ("inv5;inv0;", reactor.log) << "the reactors are asked before the kind is checked";
  model->removeModelReactor(&reactor);
  EXPECT_EQ(0u, model->numReactors());
}

TEST_F(ModelTest, AVetoLeavesTheNodeInPlace)
{
  VetoReactor reactor;
  reactor.vetoErase = true;
  model->addModelReactor(&reactor);
  NySmartPtr<KindDrawable> d = KindDrawable::create(0x10);
  NyGsNode* node = model->nodeForDrawable(d.get());
  model->notifyErased(d.get(), static_cast<NyGiDrawable*>(nullptr));
  EXPECT_EQ(node, model->nodeOfDrawable(d.get()));
  reactor.vetoErase = false;
  model->notifyErased(d.get(), static_cast<NyGiDrawable*>(nullptr));
  EXPECT_EQ(nullptr, model->nodeOfDrawable(d.get()));
  EXPECT_EQ(0u, model->numNodes(kGsEntityNode));
  EXPECT_EQ("erased;erased;", reactor.log);
}

TEST_F(ModelTest, HighlightAndHideState)
{
  NyGsNode* node = model->nodeForDrawable(KindDrawable::create(0x10).get());
  node->highlight(true, true, 0);
  EXPECT_EQ(NyUInt32(NyGsNode::kHighlighted | NyGsNode::kHighlightedAll),
            node->nodeFlags() & 0x10C);
  node->highlight(true, false, 4);
  EXPECT_EQ(4u, node->highlightStyle());
  EXPECT_EQ(NyUInt32(NyGsNode::kHighlighted | NyGsNode::kHasHighlightStyle),
            node->nodeFlags() & 0x10C);
  node->highlight(false, false, 5);
  EXPECT_EQ(5u, node->highlightStyle()) << "un-highlighting with a style keeps an entry";
  EXPECT_FALSE(node->nodeFlags() & NyGsNode::kHighlighted);
  node->highlight(false, false, 0);
  EXPECT_EQ(0u, node->highlightStyle());
  EXPECT_FALSE(node->nodeFlags() & NyGsNode::kHasHighlightStyle);

  node->hide(true, false, true);
  EXPECT_EQ(NyUInt32(NyGsNode::kHidden | NyGsNode::kHiddenThird), node->nodeFlags() & 0xE0);
  node->hide(true, true, false);
  EXPECT_EQ(NyUInt32(NyGsNode::kHidden | NyGsNode::kHiddenAll), node->nodeFlags() & 0xE0);

  VetoReactor reactor;
  model->addModelReactor(&reactor);
  reactor.vetoHide = true;
  node->hide(false, false, false);
  EXPECT_EQ(NyUInt32(NyGsNode::kHidden | NyGsNode::kHiddenAll), node->nodeFlags() & 0xE0)
      << "a vetoed hide changes nothing";
  reactor.vetoHide = false;
  reactor.forceWhole = true;
  node->hide(false, false, false);
  EXPECT_EQ(NyUInt32(NyGsNode::kHiddenAll), node->nodeFlags() & 0xE0)
      << "the reactor may change the request";
  EXPECT_EQ("hide;hide;", reactor.log);

  NyGeExtents3d box;
  EXPECT_FALSE(node->extentsInView(reinterpret_cast<NyGsViewImpl*>(0x1), box));
  EXPECT_FALSE(node->extents(box)) << "nothing recorded yet";
}

namespace
{
// A layer whose colour a test changes.
class LayerDrawable : public TestDrawable
{
public:
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    if (NyGiLayerTraits* layer = NyGiLayerTraits::cast(traits))
    {
      layer->setColor(m_color);
      layer->setLineWeight(m_lineWeight);
    }
    return m_flags;
  }
  NyCmEntityColor m_color = NyCmEntityColor(1, 2, 3);
  NyInt32 m_lineWeight = 25;
  NyUInt32 m_flags = NyGiLayerTraits::kPlottable;
};

std::map<NyDbStub*, NyGiDrawable*> g_layers;
NySmartPtr<NyGiDrawable> openLayer(NyDbStub* id)
{
  auto it = g_layers.find(id);
  return it == g_layers.end() ? NySmartPtr<NyGiDrawable>() : NySmartPtr<NyGiDrawable>(it->second);
}
} // namespace

TEST_F(ModelTest, ChangedLayersAreQueuedOnceAndCompared)
{
  NySmartPtr<LayerDrawable> layer = NyRxObjectImpl<LayerDrawable>::createObject();
  layer->m_id = reinterpret_cast<NyDbStub*>(0x500);
  g_layers[layer->m_id] = layer.get();
  EXPECT_EQ(nullptr, model->layerNode(layer->m_id)) << "no callback: no layer node";
  model->setOpenDrawableFn(&openLayer);
  NyGsLayerNode* node = model->layerNode(layer->m_id);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(node, model->layerNode(layer->m_id));
  EXPECT_EQ(25, node->traits().lineWeight);
  EXPECT_EQ(layer->m_color, node->traits().color);

  model->notifyModified(layer.get(), static_cast<NyGiDrawable*>(nullptr));
  model->notifyModified(layer.get(), static_cast<NyGiDrawable*>(nullptr));
  EXPECT_EQ(1u, model->numPendingLayers()) << "a layer is queued once";
  layer->m_lineWeight = 50;
  model->propagateLayerChanges(nullptr);
  EXPECT_EQ(0u, model->numPendingLayers());
  EXPECT_EQ(50, node->traits().lineWeight);
  EXPECT_FALSE(node->nodeFlags() & NyGsLayerNode::kLayerQueued);

  NyGiLayerTraitsData a, b;
  EXPECT_EQ(0, NyGsLayerNode::compareTraits(a, b));
  b.flags ^= 0x80000;
  EXPECT_EQ(0x80000, NyGsLayerNode::compareTraits(a, b)) << "flags differ: their exclusive or";
  b.plotStyleNameType = 2;
  b.plotStyleNameId = reinterpret_cast<NyDbStub*>(0x1);
  a.plotStyleNameType = 2;
  EXPECT_EQ(0x80000, NyGsLayerNode::compareTraits(a, b)) << "the id counts only for kind 3";
  b.lineWeight = 9;
  EXPECT_EQ(-1, NyGsLayerNode::compareTraits(a, b));
  g_layers.clear();
}
