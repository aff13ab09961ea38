// Tests of the graphics cache as a view draws through it: what a device receives from cached
// records against what the drawables draw themselves, which drawables are asked to draw again
// after updates, changes and erasures, blocks shared by their references, drawings that cannot
// be cached, and failures while recording.
#include "Gs/GsBaseInclude.h"

#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiPathNode.h"
#include "Gi/NyGiPolyline.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsEntityNode.h"
#include "NyError.h"
#include "../NyGsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
std::string fmt(double v)
{
  const double r = std::round(v * 1000.0) / 1000.0;
  std::string s = std::to_string(r == 0.0 ? 0.0 : r);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string points(NyInt32 n, const NyGePoint3d* pts)
{
  std::string s;
  for (NyInt32 i = 0; i < n; ++i)
    s += " " + fmt(pts[i].x) + "," + fmt(pts[i].y);
  return s;
}

// The device end of the conveyor: every primitive as text, with the colour the vectorizer
// resolved for it.
class RecordingSink : public NyGiEmptyGeometry
{
public:
  std::string color() const
  {
    if (!m_pContext) return "";
    const NyCmEntityColor c = m_pContext->effectiveTraits().trueColor;
    return c.isByColor() ? "rgb" + std::to_string(c.red()) : "aci" + std::to_string(c.colorIndex());
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
    log += "line[" + color() + "]" + points(n, pts) + "; ";
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*,
                   const NyGeVector3d*) override
  {
    log += "polygon[" + color() + "]" + points(n, pts) + "; ";
  }
  void circleProc(const NyGePoint3d& c, double r, const NyGeVector3d&, const NyGeVector3d*) override
  {
    log += "circle[" + color() + "] " + fmt(c.x) + "," + fmt(c.y) + " r" + fmt(r) + "; ";
  }
  void textProc(const NyGePoint3d& p, const NyGeVector3d&, const NyGeVector3d&, const wchar_t* msg,
                NyInt32 length, bool, const NyGiTextStyle*, const NyGeVector3d*) override
  {
    std::string text;
    for (NyInt32 i = 0; msg && (length < 0 ? msg[i] != 0 : i < length); ++i)
      text += static_cast<char>(msg[i]);
    log += "text[" + color() + "] " + fmt(p.x) + "," + fmt(p.y) + " " + text + "; ";
  }
  void shellProc(NyInt32 nv, const NyGePoint3d* v, NyInt32 fls, const NyInt32* fl,
                 const NyGiEdgeData* edges, const NyGiFaceData*, const NyGiVertexData*) override
  {
    log += "shell[" + color() + "]" + points(nv, v) + " faces " + std::to_string(fls);
    if (edges && edges->visibility()) log += " vis" + std::to_string(edges->visibility()[0]);
    log += "; ";
  }
  const NyGiConveyorContext* m_pContext = nullptr;
  std::string log;
};

// Drawables known by id to the model's open-drawable callback.
std::map<NyDbStub*, NyGiDrawable*>& registry()
{
  static std::map<NyDbStub*, NyGiDrawable*> s_registry;
  return s_registry;
}

NySmartPtr<NyGiDrawable> openRegistered(NyDbStub* id)
{
  auto it = registry().find(id);
  return it == registry().end() ? NySmartPtr<NyGiDrawable>() : NySmartPtr<NyGiDrawable>(it->second);
}

// A drawable with an id whose drawing a test gives as a function; it counts its draws.
class FnDrawable : public TestDrawable
{
public:
  static NySmartPtr<FnDrawable> create(std::uintptr_t id, std::function<bool(NyGiWorldDraw*)> draw,
                                       NyUInt32 attributes = 0)
  {
    NySmartPtr<FnDrawable> d = NyRxObjectImpl<FnDrawable>::createObject();
    d->m_id = id ? reinterpret_cast<NyDbStub*>(id) : nullptr;
    d->m_fn = std::move(draw);
    d->m_attributes = attributes;
    if (d->m_id) registry()[d->m_id] = d.get();
    return d;
  }
  ~FnDrawable() override
  {
    if (m_id) registry().erase(m_id);
  }
  // As drawables of the kit do, it keeps the cache node it is given.
  void setGsNode(NyGsCache* node) override { m_pNode = node; }
  NyGsCache* gsNode() const override { return m_pNode; }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    ++m_attributeCalls;
    if (NyGiSubEntityTraits* t = dynamic_cast<NyGiSubEntityTraits*>(traits))
      if (m_color) t->setColor(m_color);
    return m_attributes;
  }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    ++m_worldDraws;
    return m_fn ? m_fn(worldDraw) : true;
  }
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override
  {
    ++m_viewportDraws;
    const NyGePoint3d pts[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)};
    viewportDraw->geometry().polyline(2, pts);
  }
  std::function<bool(NyGiWorldDraw*)> m_fn;
  NyUInt32 m_attributes = 0;
  NyUInt16 m_color = 0;
  NyGsCache* m_pNode = nullptr;
  mutable int m_viewportDraws = 0;
  int m_attributeCalls = 0;
};

std::function<bool(NyGiWorldDraw*)> lineFn(NyGePoint3d a, NyGePoint3d b)
{
  return [a, b](NyGiWorldDraw* wd)
  {
    const NyGePoint3d pts[2] = {a, b};
    wd->geometry().polyline(2, pts);
    return true;
  };
}

// A compound drawable (a block or a layout's root) drawing its children.
std::function<bool(NyGiWorldDraw*)> childrenFn(std::vector<NyGiDrawable*>* children)
{
  return [children](NyGiWorldDraw* wd)
  {
    for (NyGiDrawable* child : *children)
      wd->geometry().draw(child);
    return true;
  };
}

// A reference to a block, moved by an offset.
std::function<bool(NyGiWorldDraw*)> insertFn(NyGiDrawable* block, NyGeVector3d offset)
{
  return [block, offset](NyGiWorldDraw* wd)
  {
    wd->geometry().pushModelTransform(NyGeMatrix3d::translation(offset));
    wd->geometry().draw(block);
    wd->geometry().popModelTransform();
    return true;
  };
}

// Opens the registered drawables, as a database's drawing context opens its objects.
class RegistryContext : public NyGiDefaultContext
{
public:
  NyRxObjectPtr openDrawable(NyDbStub* id) override
  {
    return NyRxObjectPtr(openRegistered(id).get());
  }
};

class DeviceView : public NyGsBaseVectorizeViewDef
{
public:
  // Views may look at each drawable they are handed (its class, its id): the drawables seen.
  void draw(const NyGiDrawable* drawable) const override
  {
    seen.push_back(drawable);
    NyGsBaseVectorizeViewDef::draw(drawable);
  }
  mutable std::vector<const NyGiDrawable*> seen;
  void beginViewVectorization() override
  {
    NyGsBaseVectorizeViewDef::beginViewVectorization();
    double front = 0.0, back = 0.0;
    depthRange(front, back, 0, 15);
    setEyeToOutputTransform(eyeToScreenMatrix(0, front, back));
  }
};

class CacheViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    device = NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
    holder = NyRxObjectImpl<DeviceView, NyGsBaseVectorizeView>::createObject();
    view = static_cast<DeviceView*>(holder.get());
    view->init(device.get());
    device->addView(holder.get());
    NyGsDCRect r;
    r.m_min = {0, 100};
    r.m_max = {100, 0};
    device->onSize(r);
    // World (-5, -5)-(5, 5) fills the 100-pixel device.
    view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
    view->deviceOutput().setDestGeometry(sink);
    sink.m_pContext = view;
    model = NyGsBaseModel::cast(device->createModel().get());
    model->setOpenDrawableFn(&openRegistered);
    device->setUserGiContext(&context);
  }
  void TearDown() override
  {
    device->setUserGiContext(nullptr);
    view->eraseAllRootDrawables();
    view->deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
  }
  // One full redraw of the device.
  std::string redraw()
  {
    sink.log.clear();
    view->invalidate();
    device->update();
    return sink.log;
  }
  // What the device receives when the drawable draws itself, without the cache.
  std::string drawnDirectly(NyGiDrawable* drawable)
  {
    view->eraseAllRootDrawables();
    view->addRootDrawable(drawable, nullptr);
    const std::string log = redraw();
    view->eraseAllRootDrawables();
    return log;
  }

  NyGsTestRuntime runtime;
  NyStaticRxObject<RegistryContext> context;
  RecordingSink sink;
  NySmartPtr<NyGsBaseVectorizeDevice> device;
  NySmartPtr<NyGsBaseVectorizeView> holder;
  DeviceView* view = nullptr;
  NySmartPtr<NyGsBaseModel> model;
};

// A lightweight polyline of two straight segments.
class TwoSegmentPline : public NyGiPolyline
{
public:
  void addRef() override {}
  void release() override {}
  unsigned int numVerts() const override { return 3; }
  bool isClosed() const override { return false; }
  NyGeVector3d normal() const override { return NyGeVector3d(0, 0, 1); }
  double thickness() const override { return 0.0; }
  double getConstantWidth() const override { return 0.0; }
  bool hasWidth() const override { return false; }
  bool hasPlinegen() const override { return false; }
  double elevation() const override { return 0.0; }
  SegType segType(unsigned int index) const override { return index < 2 ? kLine : kPoint; }
  void getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const override
  {
    line.set(m_points[index], m_points[index + 1]);
  }
  void getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const override
  {
    line.set(NyGePoint3d(m_points[index].x, m_points[index].y, 0),
             NyGePoint3d(m_points[index + 1].x, m_points[index + 1].y, 0));
  }
  void getArcSegAt(unsigned int, NyGeCircArc2d&) const override {}
  void getArcSegAt(unsigned int, NyGeCircArc3d&) const override {}
  void getPointAt(unsigned int index, NyGePoint2d& point) const override
  {
    point = m_points[index];
  }
  double getBulgeAt(unsigned int) const override { return 0.0; }
  void getWidthsAt(unsigned int, double& s, double& e) const override { s = e = 0.0; }
  NyRxObjectPtr sourceObject() const override { return NyRxObjectPtr(); }
  NyGePoint2d m_points[3] = {NyGePoint2d(-4, -4), NyGePoint2d(0, 4), NyGePoint2d(4, -4)};
};
} // namespace

TEST_F(CacheViewTest, CachedRecordsPlayTheSamePrimitivesAsTheDrawable)
{
  // Every kind of call the record copies: traits, transforms, curves, text, shells with edge
  // data, lightweight polylines whose source is gone when the record plays, a transient nested
  // drawable recorded inline.
  NySmartPtr<FnDrawable> helper = FnDrawable::create(0, lineFn({-1, -1, 0}, {1, 1, 0}));
  helper->m_color = 3;
  auto draw = [&](NyGiWorldDraw* wd)
  {
    wd->subEntityTraits().setColor(1);
    const NyGePoint3d tri[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    wd->geometry().polygon(3, tri);
    wd->geometry().pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(1, 1, 0)));
    wd->geometry().circle(NyGePoint3d(0, 0, 0), 2.0, NyGeVector3d(0, 0, 1));
    wd->geometry().popModelTransform();
    NyCmEntityColor rgb;
    rgb.setRGB(200, 10, 10);
    wd->subEntityTraits().setTrueColor(rgb);
    std::wstring text = L"abc";
    wd->geometry().text(NyGePoint3d(-3, 3, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0),
                        text.c_str(), -1, true, nullptr);
    text = L"xyz"; // the record keeps its own copy
    const NyGePoint3d quad[4] = {{-4, 0, 0}, {-3, 0, 0}, {-3, 1, 0}, {-4, 1, 0}};
    const NyInt32 faces[5] = {4, 0, 1, 2, 3};
    const NyUInt8 visibility[4] = {0, 1, 1, 1};
    NyGiEdgeData edges;
    edges.setVisibility(visibility);
    wd->geometry().shell(4, quad, 5, faces, &edges);
    {
      TwoSegmentPline pline;
      wd->geometry().pline(pline);
    }
    wd->geometry().draw(helper.get());
    return true;
  };
  NySmartPtr<FnDrawable> drawable = FnDrawable::create(0, draw);
  const std::string direct = drawnDirectly(drawable.get());
  ASSERT_NE(std::string::npos, direct.find("shell[rgb200]")) << direct;
  ASSERT_NE(std::string::npos, direct.find("aci3")) << "the nested drawable's colour: " << direct;

  view->addRootDrawable(drawable.get(), model.get());
  drawable->m_worldDraws = 0;
  helper->m_worldDraws = 0;
  EXPECT_EQ(direct, redraw()) << "the recording pass draws as the drawable does";
  EXPECT_EQ(direct, redraw()) << "the cached pass draws the same primitives";
  EXPECT_EQ(1, drawable->m_worldDraws);
  EXPECT_EQ(1, helper->m_worldDraws) << "a transient nested drawable is recorded inline";

  NyGsEntityNode* node = NyGsEntityNode::cast(model->nodeOfDrawable(drawable.get()));
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, node->drawingRecord());
  EXPECT_EQ(5u, node->drawingRecord()->numPrimitives());
  EXPECT_EQ(1u, node->drawingRecord()->numNested());
  NyGeExtents3d ext;
  ASSERT_TRUE(node->extents(ext)) << "the node measures its record";
  EXPECT_NEAR(-4, ext.minPoint().x, 1e-9);
  EXPECT_NEAR(4, ext.maxPoint().y, 1e-9);
}

TEST_F(CacheViewTest, AChangeRedrawsOnlyTheChangedEntity)
{
  NySmartPtr<FnDrawable> a = FnDrawable::create(0x10, lineFn({-5, 0, 0}, {5, 0, 0}));
  NySmartPtr<FnDrawable> b = FnDrawable::create(0x20, lineFn({0, -5, 0}, {0, 5, 0}));
  std::vector<NyGiDrawable*> children = {a.get(), b.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x30, childrenFn(&children), 0x4);
  view->addRootDrawable(root.get(), model.get());

  const std::string first = redraw();
  EXPECT_EQ("line[aci7] 0,50 100,50; line[aci7] 50,100 50,0; ", first);
  EXPECT_EQ(first, redraw());
  EXPECT_EQ(1, root->m_worldDraws);
  EXPECT_EQ(1, a->m_worldDraws);
  EXPECT_EQ(1, b->m_worldDraws);
  EXPECT_EQ(1u, model->numNodes(kGsContainerNode)) << "the compound root has a container node";
  EXPECT_EQ(2u, model->numNodes(kGsEntityNode));

  // The second line moves and turns red: only it draws again.
  b->m_fn = lineFn({-5, -5, 0}, {5, 5, 0});
  b->m_color = 1;
  model->notifyModified(b.get(), root.get());
  EXPECT_FALSE(view->isValid()) << "the change invalidates the view";
  EXPECT_EQ("line[aci7] 0,50 100,50; line[aci1] 0,100 100,0; ", redraw());
  EXPECT_EQ(1, root->m_worldDraws);
  EXPECT_EQ(1, a->m_worldDraws);
  EXPECT_EQ(2, b->m_worldDraws);
  EXPECT_EQ(2, b->m_attributeCalls - 1) << "attributes are read again (once to choose the node)";

  // Erasing: the node goes, the root is recorded again without it.
  children = {a.get()};
  model->notifyErased(b.get(), root.get());
  EXPECT_EQ(nullptr, model->nodeOfDrawable(b.get()));
  EXPECT_EQ("line[aci7] 0,50 100,50; ", redraw());
  EXPECT_EQ(2, root->m_worldDraws);
  EXPECT_EQ(1, a->m_worldDraws) << "the remaining child plays its record";

  // Adding a child records the root again; the new child draws once.
  NySmartPtr<FnDrawable> c = FnDrawable::create(0x40, lineFn({-5, 5, 0}, {5, 5, 0}));
  children.push_back(c.get());
  model->notifyAdded(c.get(), root.get());
  EXPECT_EQ("line[aci7] 0,50 100,50; line[aci7] 0,0 100,0; ", redraw());
  EXPECT_EQ(3, root->m_worldDraws);
  EXPECT_EQ(1, a->m_worldDraws);
  EXPECT_EQ(1, c->m_worldDraws);
}

TEST_F(CacheViewTest, BlockReferencesShareTheBlocksNode)
{
  NySmartPtr<FnDrawable> line = FnDrawable::create(0x110, lineFn({0, 0, 0}, {1, 0, 0}));
  line->m_color = 0; // by block: each reference's colour
  std::vector<NyGiDrawable*> blockContent = {line.get()};
  NySmartPtr<FnDrawable> block = FnDrawable::create(0x120, childrenFn(&blockContent), 0x4);
  NySmartPtr<FnDrawable> ref1 = FnDrawable::create(0x130, insertFn(block.get(), {-2, -3, 0}));
  NySmartPtr<FnDrawable> ref2 = FnDrawable::create(0x140, insertFn(block.get(), {2, 3, 0}));
  ref1->m_color = 1;
  ref2->m_color = 5;
  std::vector<NyGiDrawable*> roots = {ref1.get(), ref2.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x150, childrenFn(&roots), 0x4);
  view->addRootDrawable(root.get(), model.get());

  const std::string direct = drawnDirectly(root.get());
  block->m_worldDraws = line->m_worldDraws = ref1->m_worldDraws = 0;
  view->addRootDrawable(root.get(), model.get());
  EXPECT_EQ(direct, redraw());
  EXPECT_EQ(direct, redraw());
  EXPECT_NE(std::string::npos, direct.find(" 30,80 40,80; ")) << direct;
  EXPECT_NE(std::string::npos, direct.find(" 70,20 80,20; ")) << direct;
  EXPECT_EQ(1, block->m_worldDraws) << "the block is recorded once for both references";
  EXPECT_EQ(1, line->m_worldDraws);
  EXPECT_EQ(1u, model->numNodes(kGsBlockNode));

  // A change inside the block shows in both references.
  line->m_fn = lineFn({0, 0, 0}, {0, 1, 0});
  model->notifyModified(line.get(), block.get());
  const std::string changed = redraw();
  EXPECT_NE(std::string::npos, changed.find(" 30,80 30,70; ")) << changed;
  EXPECT_NE(std::string::npos, changed.find(" 70,20 70,10; ")) << changed;
  EXPECT_EQ(2, line->m_worldDraws);
  EXPECT_EQ(1, block->m_worldDraws);
  EXPECT_EQ(1, ref1->m_worldDraws);
}

TEST_F(CacheViewTest, ViewDependentDrawingsAreNotCached)
{
  struct Case
  {
    const char* name;
    std::function<bool(NyGiWorldDraw*)> draw;
    int viewportDraws; // expected after two updates
  };
  const Case cases[] = {
      {"deviation query",
       [](NyGiWorldDraw* wd)
       {
         wd->deviation(0, NyGePoint3d());
         const NyGePoint3d pts[2] = {{0, 0, 0}, {1, 0, 0}};
         wd->geometry().polyline(2, pts);
         return true;
       },
       0},
      {"viewport draw", [](NyGiWorldDraw*) { return false; }, 2},
  };
  for (const Case& c : cases)
  {
    // Views draw with world draws only unless asked for viewport draws.
    view->setStateFlags(NyGiBaseVectorizer::kWorldDrawOnly, c.viewportDraws == 0);
    NySmartPtr<FnDrawable> d = FnDrawable::create(0, c.draw);
    view->eraseAllRootDrawables();
    view->addRootDrawable(d.get(), model.get());
    const std::string first = redraw();
    EXPECT_EQ(first, redraw()) << c.name;
    EXPECT_EQ(2, d->m_worldDraws) << c.name << ": drawn at every update";
    EXPECT_EQ(c.viewportDraws, d->m_viewportDraws) << c.name;
    NyGsEntityNode* node = NyGsEntityNode::cast(model->nodeOfDrawable(d.get()));
    ASSERT_NE(nullptr, node) << c.name;
    EXPECT_TRUE(node->isVolatile()) << c.name;
    EXPECT_EQ(nullptr, node->drawingRecord()) << c.name;
  }
}

TEST_F(CacheViewTest, AFailedRecordingKeepsNothingAndIsRetried)
{
  bool fail = true;
  NySmartPtr<FnDrawable> bad =
      FnDrawable::create(0x210,
                         [&fail](NyGiWorldDraw* wd)
                         {
                           const NyGePoint3d pts[2] = {{0, 0, 0}, {1, 1, 0}};
                           wd->geometry().polyline(2, pts);
                           if (fail) throw NyError(eInvalidInput);
                           return true;
                         });
  NySmartPtr<FnDrawable> good = FnDrawable::create(0x220, lineFn({-5, 0, 0}, {5, 0, 0}));
  std::vector<NyGiDrawable*> children = {bad.get(), good.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x230, childrenFn(&children), 0x4);
  view->addRootDrawable(root.get(), model.get());
  EXPECT_NO_THROW(device->update());
  NyGsEntityNode* node = NyGsEntityNode::cast(model->nodeOfDrawable(bad.get()));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(nullptr, node->drawingRecord()) << "a drawing that threw is not cached";
  EXPECT_EQ(nullptr, NyGsEntityNode::cast(model->nodeOfDrawable(root.get()))->drawingRecord())
      << "nor the drawing that contains it";

  fail = false;
  const std::string log = redraw();
  EXPECT_EQ("line[aci7] 50,50 60,40; line[aci7] 0,50 100,50; ", log);
  EXPECT_EQ(2, bad->m_worldDraws);
  EXPECT_EQ(log, redraw());
  EXPECT_EQ(2, bad->m_worldDraws) << "cached once the drawing succeeded";
}

TEST_F(CacheViewTest, ATransientDrawableThatKeepsNoNodeIsRecordedAfresh)
{
  // Known only by its address, such a drawable cannot be told from a former drawable that had
  // the same address: its records are never replayed.
  NySmartPtr<TestDrawable> plain = TestDrawable::create();
  plain->m_draw = [](NyGiWorldDraw* wd)
  {
    const NyGePoint3d pts[2] = {{0, 0, 0}, {1, 0, 0}};
    wd->geometry().polyline(2, pts);
    return true;
  };
  view->addRootDrawable(plain.get(), model.get());
  const std::string first = redraw();
  EXPECT_EQ("line[aci7] 50,50 60,50; ", first);
  EXPECT_EQ(first, redraw());
  EXPECT_EQ(2, plain->m_worldDraws);
  EXPECT_EQ(1u, model->numNodes(kGsEntityNode)) << "the former node is dropped, not kept";
}

namespace
{
// A one-element path to a drawable with an id.
struct IdPath : public NyGiPathNode
{
  explicit IdPath(NyDbStub* id) : m_id(id) {}
  const NyGiPathNode* parent() const override { return nullptr; }
  NyDbStub* persistentDrawableId() const override { return m_id; }
  const NyGiDrawable* transientDrawable() const override { return nullptr; }
  NyGsMarker selectionMarker() const override { return 0; }
  NyDbStub* m_id;
};
} // namespace

TEST_F(CacheViewTest, HiddenEntitiesAreLeftOutAndComeBackFromTheirRecords)
{
  NySmartPtr<FnDrawable> a = FnDrawable::create(0x310, lineFn({-5, 0, 0}, {5, 0, 0}));
  NySmartPtr<FnDrawable> b = FnDrawable::create(0x320, lineFn({0, -5, 0}, {0, 5, 0}));
  std::vector<NyGiDrawable*> children = {a.get(), b.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x330, childrenFn(&children), 0x4);
  view->addRootDrawable(root.get(), model.get());
  const std::string both = redraw();

  model->hide(IdPath(b->m_id), true);
  EXPECT_FALSE(view->isValid()) << "hiding invalidates the entity's region";
  EXPECT_EQ("line[aci7] 0,50 100,50; ", redraw());
  model->hide(IdPath(b->m_id), false);
  EXPECT_EQ(both, redraw());
  EXPECT_EQ(1, b->m_worldDraws) << "shown again from its record";
  EXPECT_EQ(1, root->m_worldDraws);

  model->highlight(IdPath(a->m_id), true, 3);
  NyGsNode* node = model->nodeOfDrawable(a.get());
  EXPECT_TRUE(node->nodeFlags() & NyGsNode::kHighlighted);
  EXPECT_EQ(3u, node->highlightStyle());
}

TEST_F(CacheViewTest, AGridOfCellsPlaysOneBlockRecord)
{
  NySmartPtr<FnDrawable> line = FnDrawable::create(0x410, lineFn({0, 0, 0}, {1, 0, 0}));
  std::vector<NyGiDrawable*> content = {line.get()};
  NySmartPtr<FnDrawable> block = FnDrawable::create(0x420, childrenFn(&content), 0x4);
  // A multiple insert: 2 columns and 2 rows, 2 units apart.
  NyGiDrawable* blockPtr = block.get();
  NySmartPtr<FnDrawable> grid =
      FnDrawable::create(0x430,
                         [blockPtr](NyGiWorldDraw* wd)
                         {
                           for (int row = 0; row < 2; ++row)
                             for (int column = 0; column < 2; ++column)
                             {
                               wd->geometry().pushModelTransform(NyGeMatrix3d::translation(
                                   NyGeVector3d(2.0 * column, 2.0 * row, 0)));
                               wd->geometry().draw(blockPtr);
                               wd->geometry().popModelTransform();
                             }
                           return true;
                         });
  view->addRootDrawable(grid.get(), model.get());
  const std::string expected =
      "line[aci7] 50,50 60,50; line[aci7] 70,50 80,50; line[aci7] 50,30 60,30; line[aci7] 70,30 "
      "80,30; ";
  EXPECT_EQ(expected, redraw());
  EXPECT_EQ(expected, redraw());
  EXPECT_EQ(1, block->m_worldDraws);
  EXPECT_EQ(1, line->m_worldDraws);
  NyGeExtents3d ext;
  ASSERT_TRUE(model->nodeOfDrawable(grid.get())->extents(ext));
  EXPECT_NEAR(3, ext.maxPoint().x, 1e-9) << "the grid's extents cover every cell";
  EXPECT_NEAR(2, ext.maxPoint().y, 1e-9);
}

TEST_F(CacheViewTest, InvalidationKindsDropRecordsOnlyWhenAskedTo)
{
  NySmartPtr<FnDrawable> a = FnDrawable::create(0x510, lineFn({-5, 0, 0}, {5, 0, 0}));
  std::vector<NyGiDrawable*> children = {a.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x530, childrenFn(&children), 0x4);
  view->addRootDrawable(root.get(), model.get());
  const std::string first = redraw();

  // A view's own invalidation redraws it from the records.
  model->invalidate(static_cast<NyGsView*>(holder.get()));
  EXPECT_FALSE(view->isValid());
  sink.log.clear();
  device->update();
  EXPECT_EQ(first, sink.log);
  EXPECT_EQ(1, a->m_worldDraws);

  // Everything: every drawable draws again.
  model->invalidate(NyGsBaseModel::kInvalidateAll);
  EXPECT_FALSE(view->isValid());
  sink.log.clear();
  device->update();
  EXPECT_EQ(first, sink.log);
  EXPECT_EQ(2, a->m_worldDraws);
  EXPECT_EQ(2, root->m_worldDraws);
}

TEST_F(CacheViewTest, ViewsAreHandedTheDrawablesThemselves)
{
  NySmartPtr<FnDrawable> line = FnDrawable::create(0x610, lineFn({0, 0, 0}, {1, 0, 0}));
  std::vector<NyGiDrawable*> content = {line.get()};
  NySmartPtr<FnDrawable> block = FnDrawable::create(0x620, childrenFn(&content), 0x4);
  NySmartPtr<FnDrawable> ref = FnDrawable::create(0x630, insertFn(block.get(), {1, 1, 0}));
  std::vector<NyGiDrawable*> roots = {ref.get()};
  NySmartPtr<FnDrawable> root = FnDrawable::create(0x640, childrenFn(&roots), 0x4);
  view->addRootDrawable(root.get(), model.get());
  const std::vector<const NyGiDrawable*> expected = {ref.get(), block.get(), line.get()};
  redraw();
  EXPECT_EQ(expected, view->seen) << "recording pass";
  view->seen.clear();
  redraw();
  EXPECT_EQ(expected, view->seen) << "playback pass";
  EXPECT_EQ(1, line->m_worldDraws);
}
