// GiTestSupport: a runtime with the graphics-interface module loaded, a conveyor sink that
// records every primitive it receives, and small drawables that draw known primitives.
#ifndef GI_TEST_SUPPORT_H
#define GI_TEST_SUPPORT_H

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../Kernel/NyTestServices.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiModule.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyCmEntityColor.h"

// The runtime and the graphics-interface module, for every test of the area.
class GiTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    nyAcquireGiModule();
  }
  void TearDown() override
  {
    nyReleaseGiModule();
    NyRuntimeTest::TearDown();
  }
};

inline ::testing::AssertionResult pointsNear(const NyGePoint3d& expected, const NyGePoint3d& actual,
                                             double tol = 1e-9)
{
  if ((expected - actual).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") got ("
         << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

inline ::testing::AssertionResult vectorsNear(const NyGeVector3d& expected,
                                              const NyGeVector3d& actual, double tol = 1e-9)
{
  return pointsNear(NyGePoint3d(expected.x, expected.y, expected.z),
                    NyGePoint3d(actual.x, actual.y, actual.z), tol);
}

// One primitive as a sink received it.
struct Prim
{
  std::string kind;
  std::vector<NyGePoint3d> points;
  std::vector<NyGeVector3d> vectors; // normal, start, direction ... as the kind gives them
  bool hasNormal = false;
  NyGeVector3d normal;
  bool hasExtrusion = false;
  NyGeVector3d extrusion;
  double radius = 0.0;
  double sweep = 0.0;
  int arcType = -1;
  NyGsMarker marker = -1;
  std::vector<NyInt32> faceList;
  std::vector<NyInt16> edgeColors;
  std::wstring text;
  bool raw = false;
  // The traits in force when the primitive arrived (read through the context when one is set).
  NyUInt32 color = 0;
  NyInt32 lineWeight = 0;
  NyGsMarker selectionMarker = 0;
};

// Records every primitive; reads the effective traits and the marker through a vectorizer when
// one is given.
class RecordingGeometry : public NyGiConveyorGeometry
{
public:
  explicit RecordingGeometry(const NyGiBaseVectorizer* vectorizer = nullptr)
      : m_pVectorizer(vectorizer)
  {
  }

  std::vector<Prim> prims;

  Prim& add(const std::string& kind)
  {
    prims.emplace_back();
    Prim& p = prims.back();
    p.kind = kind;
    if (m_pVectorizer)
    {
      const NyGiSubEntityTraitsData& t = m_pVectorizer->effectiveTraits();
      p.color = t.trueColor.color();
      p.lineWeight = t.lineWeight;
      p.selectionMarker = m_pVectorizer->selectionMarker();
    }
    return p;
  }
  static void setOptional(const NyGeVector3d* v, bool& has, NyGeVector3d& out)
  {
    has = v != nullptr;
    if (v) out = *v;
  }

  void plineProc(const NyGiPolyline&, const NyGeMatrix3d*, NyUInt32, NyUInt32) override
  {
    add("pline");
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker marker) override
  {
    Prim& p = add("polyline");
    p.points.assign(pts, pts + n);
    setOptional(normal, p.hasNormal, p.normal);
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
    p.marker = marker;
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override
  {
    Prim& p = add("polygon");
    p.points.assign(pts, pts + n);
    setOptional(normal, p.hasNormal, p.normal);
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    add("xline").points = {a, b};
  }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override { add("ray").points = {a, b}; }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* v, const NyGiEdgeData*,
                const NyGiFaceData*, const NyGiVertexData*) override
  {
    add("mesh").points.assign(v, v + rows * columns);
  }
  void shellProc(NyInt32 nv, const NyGePoint3d* v, NyInt32 fls, const NyInt32* fl,
                 const NyGiEdgeData* edges, const NyGiFaceData*, const NyGiVertexData*) override
  {
    Prim& p = add("shell");
    p.points.assign(v, v + nv);
    p.faceList.assign(fl, fl + fls);
    if (edges && edges->colors())
    {
      NyInt32 numEdges = 0;
      for (NyInt32 i = 0; i < fls;)
      {
        const NyInt32 k = fl[i] < 0 ? -fl[i] : fl[i];
        numEdges += k;
        i += k + 1;
      }
      p.edgeColors.assign(edges->colors(), edges->colors() + numEdges);
    }
  }
  void circleProc(const NyGePoint3d& c, double r, const NyGeVector3d& n,
                  const NyGeVector3d* extrusion) override
  {
    Prim& p = add("circle");
    p.points = {c};
    p.radius = r;
    p.vectors = {n};
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void circleProc2(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                   const NyGeVector3d* extrusion) override
  {
    Prim& p = add("circle2");
    p.points = {c};
    p.radius = r;
    p.vectors = {n, s};
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* extrusion) override
  {
    Prim& p = add("circle3p");
    p.points = {a, b, c};
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void circularArcProc(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                       double sweep, NyGiArcType type, const NyGeVector3d* extrusion) override
  {
    Prim& p = add("arc");
    p.points = {c};
    p.radius = r;
    p.vectors = {n, s};
    p.sweep = sweep;
    p.arcType = type;
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType type, const NyGeVector3d* extrusion) override
  {
    Prim& p = add("arc3p");
    p.points = {a, b, c};
    p.arcType = type;
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void ellipArcProc(const NyGeEllipArc3d& e, const NyGePoint3d* ends, NyGiArcType type,
                    const NyGeVector3d* extrusion) override
  {
    Prim& p = add("ellipse");
    p.points = {e.center()};
    if (ends)
    {
      p.points.push_back(ends[0]);
      p.points.push_back(ends[1]);
    }
    p.vectors = {e.majorAxis() * e.majorRadius(), e.minorAxis() * e.minorRadius()};
    p.arcType = type;
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void nurbsProc(const NyGeNurbCurve3d&) override { add("nurbs"); }
  void textProc(const NyGePoint3d& pos, const NyGeVector3d& dir, const NyGeVector3d& up,
                const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle*,
                const NyGeVector3d* extrusion) override
  {
    Prim& p = add("text");
    p.points = {pos};
    p.vectors = {dir, up};
    p.text.assign(msg, length < 0 ? std::wcslen(msg) : size_t(length));
    p.raw = raw;
    setOptional(extrusion, p.hasExtrusion, p.extrusion);
  }
  void shapeProc(const NyGePoint3d& pos, const NyGeVector3d& dir, const NyGeVector3d& up, int,
                 const NyGiTextStyle*, const NyGeVector3d*) override
  {
    Prim& p = add("shape");
    p.points = {pos};
    p.vectors = {dir, up};
  }
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage*, const NyGePoint2d*, NyUInt32, bool, double, double,
                       double) override
  {
    Prim& p = add("image");
    p.points = {origin};
    p.vectors = {u, v};
  }
  void metafileProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&,
                    const NyGiMetafile*, bool, bool) override
  {
    add("metafile");
  }
  void setExtentsProc(const NyGePoint3d* pts, bool) override
  {
    add("extents").points = {pts[0], pts[1]};
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* pts, const NyCmEntityColor*,
                     const NyCmTransparency*, const NyGeVector3d*, const NyGeVector3d* extrusions,
                     const NyGsMarker*, NyInt32) override
  {
    Prim& p = add("polypoint");
    p.points.assign(pts, pts + n);
    if (extrusions) p.vectors.assign(extrusions, extrusions + n);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step) override
  {
    Prim& p = add("dots");
    p.points = {start};
    p.vectors = {step};
    p.radius = n;
  }
  void pointCloudProc(const NyGiPointCloud&, const NyGiPointCloudFilter*) override { add("cloud"); }
  void edgeProc(const NyGiEdge2dArray&, const NyGeMatrix3d*) override { add("edge"); }

private:
  const NyGiBaseVectorizer* m_pVectorizer;
};

// A drawable whose traits and drawing are given as functions.
class TestDrawable : public NyStaticRxObject<NyGiDrawable>
{
public:
  std::function<NyUInt32(NyGiDrawableTraits*)> attributes = [](NyGiDrawableTraits*) { return 0u; };
  std::function<bool(NyGiWorldDraw*)> world = [](NyGiWorldDraw*) { return true; };
  std::function<void(NyGiViewportDraw*)> viewportFn = [](NyGiViewportDraw*) {};
  NyDbStub* persistentId = nullptr;

  bool isPersistent() const override { return persistentId != nullptr; }
  NyDbStub* id() const override { return persistentId; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override { return attributes(traits); }
  bool worldDraw(NyGiWorldDraw* wd) const override { return world(wd); }
  void viewportDraw(NyGiViewportDraw* vd) const override { viewportFn(vd); }
};

inline NyGiSubEntityTraits& traitsOf(NyGiDrawableTraits* traits)
{
  return *static_cast<NyGiSubEntityTraits*>(traits);
}

// A context that opens test layers by their stub address.
class LayerContext : public NyStaticRxObject<NyGiDefaultContext>
{
public:
  std::map<NyDbStub*, TestDrawable*> layers;
  int opened = 0;
  bool plotting = false;
  NyRxObjectPtr openDrawable(NyDbStub* id) override
  {
    auto it = layers.find(id);
    if (it == layers.end()) return NyRxObjectPtr();
    ++opened;
    return NyRxObjectPtr(static_cast<NyGiDrawable*>(it->second));
  }
  bool isPlotGeneration() const override { return plotting; }
  int defaultLineweight() const override { return 25; }
};

inline NyDbStub* stub(int n)
{
  return reinterpret_cast<NyDbStub*>(static_cast<intptr_t>(0x1000 + n * 16));
}

inline TestDrawable layerDrawable(NyUInt32 flags, int colorIndex, NyInt32 lineWeight)
{
  TestDrawable layer;
  layer.attributes = [=](NyGiDrawableTraits* t)
  {
    NyGiLayerTraits* lt = NyGiLayerTraits::cast(t);
    if (lt)
    {
      NyCmEntityColor c;
      c.setColorIndex(NyInt16(colorIndex));
      lt->setColor(c);
      lt->setLineWeight(lineWeight);
    }
    return flags;
  };
  return layer;
}

// A vectorizer whose output feeds a recording sink.
struct VectorizerRig
{
  NyStaticRxObject<NyGiBaseVectorizer> vectorizer;
  RecordingGeometry sink{&vectorizer};

  VectorizerRig()
  {
    vectorizer.output().setDestGeometry(sink);
    vectorizer.beginViewVectorization();
  }
  ~VectorizerRig() { vectorizer.endViewVectorization(); }
};

#endif
