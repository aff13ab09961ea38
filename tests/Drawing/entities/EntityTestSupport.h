// EntityTestSupport: a runtime with the entity classes registered, a world draw that records
// the primitives an entity emits, a DXF filer that keeps groups as an ASCII file would (one
// group per coordinate) and round trips through it and through the DWG copy filer.
#ifndef ENTITY_TEST_SUPPORT_H
#define ENTITY_TEST_SUPPORT_H

#include "../DrawingTestSupport.h"
#include "../TestFilers.h"
#include "../dwg/DwgStreamTestSupport.h"
#include "NyDwgFileStream.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiViewport.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbEntitiesModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

const double kPi = 3.141592653589793;

// The core and entities modules loaded.
class EntityTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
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

// One primitive as drawn.
struct DrawnPrimitive
{
  std::string kind;
  std::vector<NyGePoint3d> points;
  NyGePoint3d center;
  double radius = 0.0;
  NyGeVector3d normal;
  bool hasNormal = false;
  NyGeVector3d startVector;
  double sweep = 0.0;
  int arcType = 0;
  NyGsMarker marker = 0;
  NyGeEllipArc3d ellipse;
  unsigned int plineVerts = 0;
  int rows = 0, columns = 0;
  std::vector<NyInt32> faceList;
  std::vector<NyGsMarker> edgeMarkers;
  std::vector<int> edgeVisibility;
  const NyRxObject* plineSource = nullptr;
  // Text primitives: the characters, the raw flag and the style (direction in startVector).
  NyString text;
  bool raw = false;
  NyGiTextStyle textStyle;
};

class RecordingDrawTraits : public NyStaticRxObject<NyGiSubEntityTraits>
{
public:
  void setColor(NyUInt16) override {}
  void setTrueColor(const NyCmEntityColor&) override {}
  void setLayer(NyDbStub* id) override { layer = id; }
  void setLineType(NyDbStub* id) override
  {
    linetype = id;
    linetypeSet = true;
  }
  void setSelectionMarker(NyGsMarker marker) override { markers.push_back(marker); }
  void setFillType(NyGiFillType type) override { fill = type; }
  void setFillPlane(const NyGeVector3d* normal) override
  {
    fillPlanes.push_back(normal ? *normal : NyGeVector3d(0, 0, 0));
  }
  void setLineWeight(NyInt32) override {}
  void setLineTypeScale(double) override {}
  void setThickness(double value) override { thickness = value; }
  void setDrawFlags(NyUInt32 value) override { flagsSet.push_back(value); }
  NyUInt32 drawFlags() const override { return flags; }

  NyDbStub* layer = nullptr;
  NyDbStub* linetype = nullptr;
  bool linetypeSet = false;
  std::vector<NyGsMarker> markers;
  int fill = 0;
  // Every fill plane set in order; a cleared plane is the zero vector.
  std::vector<NyGeVector3d> fillPlanes;
  double thickness = 0.0;
  NyUInt32 flags = 0;
  std::vector<NyUInt32> flagsSet;
};

// A world draw that records the primitives and traits in order.
class RecordingWorldDraw : public NyStaticRxObject<NyGiWorldDraw>
{
public:
  class Geometry : public NyStaticRxObject<NyGiWorldGeometry>
  {
  public:
    void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) override
    {
      DrawnPrimitive p;
      p.kind = "circle";
      p.center = toWorld(center);
      p.radius = radius;
      p.normal = normal;
      p.hasNormal = true;
      drawn.push_back(p);
    }
    void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                     const NyGeVector3d& startVector, double sweep, NyGiArcType type) override
    {
      DrawnPrimitive p;
      p.kind = "arc";
      p.center = center;
      p.radius = radius;
      p.normal = normal;
      p.hasNormal = true;
      p.startVector = startVector;
      p.sweep = sweep;
      p.arcType = type;
      drawn.push_back(p);
    }
    void polyline(NyInt32 count, const NyGePoint3d* points, const NyGeVector3d* normal,
                  NyGsMarker marker) override
    {
      DrawnPrimitive p;
      p.kind = "polyline";
      for (NyInt32 i = 0; i < count; ++i)
        p.points.push_back(toWorld(points[i]));
      if (normal)
      {
        p.normal = *normal;
        p.hasNormal = true;
      }
      p.marker = marker;
      drawn.push_back(p);
    }
    void polygon(NyInt32 count, const NyGePoint3d* points) override
    {
      DrawnPrimitive p;
      p.kind = "polygon";
      p.points.assign(points, points + count);
      drawn.push_back(p);
    }
    void ellipArc(const NyGeEllipArc3d& arc, const NyGePoint3d* ends, NyGiArcType type) override
    {
      DrawnPrimitive p;
      p.kind = "ellipArc";
      p.ellipse = arc;
      if (ends) p.points.assign(ends, ends + 2);
      p.arcType = type;
      drawn.push_back(p);
    }
    void pline(const NyGiPolyline& polyline, NyUInt32 from, NyUInt32 count) override
    {
      DrawnPrimitive p;
      p.kind = "pline";
      p.plineVerts = polyline.numVerts();
      p.plineSource = polyline.sourceObject().get();
      p.marker = static_cast<NyGsMarker>(from) * 1000 + count;
      drawn.push_back(p);
    }
    void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices, const NyGiEdgeData* edges,
              const NyGiFaceData*, const NyGiVertexData*) override
    {
      DrawnPrimitive p;
      p.kind = "mesh";
      p.rows = rows;
      p.columns = columns;
      p.points.assign(vertices, vertices + rows * columns);
      const int edgeCount = (rows - 1) * columns + (columns - 1) * rows;
      recordEdges(p, edges, edgeCount);
      drawn.push_back(p);
    }
    void shell(NyInt32 count, const NyGePoint3d* vertices, NyInt32 faceListSize,
               const NyInt32* faceList, const NyGiEdgeData* edges, const NyGiFaceData*,
               const NyGiVertexData*) override
    {
      DrawnPrimitive p;
      p.kind = "shell";
      p.points.assign(vertices, vertices + count);
      p.faceList.assign(faceList, faceList + faceListSize);
      int edgeCount = 0;
      for (NyInt32 i = 0; i < faceListSize; i += std::abs(faceList[i]) + 1)
        edgeCount += std::abs(faceList[i]);
      recordEdges(p, edges, edgeCount);
      drawn.push_back(p);
    }
    static void recordEdges(DrawnPrimitive& p, const NyGiEdgeData* edges, int count)
    {
      if (!edges) return;
      if (edges->selectionMarkers())
        p.edgeMarkers.assign(edges->selectionMarkers(), edges->selectionMarkers() + count);
      if (edges->visibility())
        p.edgeVisibility.assign(edges->visibility(), edges->visibility() + count);
    }
    // Primitives are recorded in world coordinates: points of polylines and circle centres go
    // through the pushed transforms.
    void pushModelTransform(const NyGeMatrix3d& xform) override
    {
      transforms.push_back(transforms.empty() ? xform : transforms.back() * xform);
    }
    void popModelTransform() override { transforms.pop_back(); }
    NyGePoint3d toWorld(const NyGePoint3d& p) const
    {
      return transforms.empty() ? p : transforms.back() * p;
    }
    std::vector<NyGeMatrix3d> transforms;

    void ray(const NyGePoint3d& base, const NyGePoint3d& through) override
    {
      DrawnPrimitive p;
      p.kind = "ray";
      p.points = {base, through};
      drawn.push_back(p);
    }
    void xline(const NyGePoint3d& first, const NyGePoint3d& second) override
    {
      DrawnPrimitive p;
      p.kind = "xline";
      p.points = {first, second};
      drawn.push_back(p);
    }
    void text(const NyGePoint3d& position, const NyGeVector3d& normal,
              const NyGeVector3d& direction, const wchar_t* chars, NyInt32 length, bool raw,
              const NyGiTextStyle* style) override
    {
      DrawnPrimitive p;
      p.kind = "text";
      p.points = {toWorld(position)};
      p.normal = normal;
      p.hasNormal = true;
      p.startVector = direction;
      p.text = length < 0 ? NyString(chars) : NyString(chars, length);
      p.raw = raw;
      if (style) p.textStyle = *style;
      drawn.push_back(p);
    }
    void setExtents(const NyGePoint3d* box) override
    {
      DrawnPrimitive p;
      p.kind = "extents";
      p.points.assign(box, box + 2);
      drawn.push_back(p);
    }

    std::vector<DrawnPrimitive> drawn;
  };

  NyGiSubEntityTraits& subEntityTraits() const override
  {
    return const_cast<RecordingDrawTraits&>(traits);
  }
  NyGiGeometry* rawGeometry() const override { return const_cast<Geometry*>(&geometryRecorder); }
  NyGiWorldGeometry& geometry() const override { return const_cast<Geometry&>(geometryRecorder); }
  NyGiContext* context() override { return nullptr; }
  NyGiRegenType regenType() const override { return regen; }

  const std::vector<DrawnPrimitive>& drawn() const { return geometryRecorder.drawn; }

  RecordingDrawTraits traits;
  Geometry geometryRecorder;
  NyGiRegenType regen = kNyGiStandardDisplay;
};

// A viewport draw that records like the world draw, seen along a chosen view direction.
class RecordingViewportDraw : public NyStaticRxObject<NyGiViewportDraw>
{
public:
  class Viewport : public NyGiDummyViewport<NyStaticRxObject<NyGiViewport>>
  {
  public:
    NyGePoint3d getCameraTarget() const override { return NyGePoint3d(0, 0, 0) + direction; }
    NyGeVector3d direction{0, 0, 1};
  };

  NyGiSubEntityTraits& subEntityTraits() const override { return world.subEntityTraits(); }
  NyGiGeometry* rawGeometry() const override { return world.rawGeometry(); }
  NyGiContext* context() override { return world.context(); }
  NyGiRegenType regenType() const override { return kNyGiStandardDisplay; }
  NyGiViewport& viewport() const override { return const_cast<Viewport&>(view); }
  NyGiGeometry& geometry() const override { return world.geometry(); }

  const std::vector<DrawnPrimitive>& drawn() const { return world.drawn(); }
  RecordingDrawTraits& traits() { return world.traits; }

  RecordingWorldDraw world;
  Viewport view;
};

// A DXF filer over a list of groups, one group per coordinate as in an ASCII file; angles are
// kept in degrees. Reading starts again with restart().
class EntityDxfFiler : public NyStaticRxObject<NyDbDxfFiler>
{
public:
  struct Group
  {
    int code;
    double real = 0.0;
    NyInt64 integer = 0;
    NyString text;
  };

  NyDb::FilerType filerType() const override { return type; }
  int dwgVersion(int* maintenance) const override { return control.dwgVersion(maintenance); }
  NyDbDatabase* database() const override { return control.database(); }
  NyDbFilerController* controller() const override { return const_cast<TestController*>(&control); }
  bool includesDefaultValues() const override { return defaults; }

  void restart()
  {
    current = static_cast<size_t>(-1);
    pushedBack = false;
  }
  size_t nextIndex() const { return pushedBack ? current : current + 1; }
  int peekCode() const { return nextIndex() < groups.size() ? groups[nextIndex()].code : 0; }

  int nextItem() override
  {
    if (pushedBack)
      pushedBack = false;
    else
      ++current;
    return current < groups.size() ? groups[current].code : 0;
  }
  void pushBackItem() override { pushedBack = true; }
  bool atEndOfSubclass() override
  {
    const int code = peekCode();
    return code == 0 || code == 100 || code == 101 || code == 1001;
  }
  bool atEndOfObject() override { return peekCode() == 0; }
  bool atExtendedData() override { return peekCode() == 1001; }
  bool atSubclassData(const NyString& name) override
  {
    if (peekCode() != 100 || groups[nextIndex()].text != name) return false;
    nextItem();
    return true;
  }
  bool atEmbeddedObjectStart() override { return peekCode() == 101; }

  const Group& cur() const { return groups.at(current); }
  void rdString(NyString& value) override { value = cur().text; }
  bool rdBool() override { return cur().integer != 0; }
  NyInt8 rdInt8() override { return static_cast<NyInt8>(cur().integer); }
  NyInt16 rdInt16() override { return static_cast<NyInt16>(cur().integer); }
  NyInt32 rdInt32() override { return static_cast<NyInt32>(cur().integer); }
  NyInt64 rdInt64() override { return cur().integer; }
  NyUInt8 rdUInt8() override { return static_cast<NyUInt8>(cur().integer); }
  NyUInt16 rdUInt16() override { return static_cast<NyUInt16>(cur().integer); }
  NyUInt32 rdUInt32() override { return static_cast<NyUInt32>(cur().integer); }
  NyUInt64 rdUInt64() override { return static_cast<NyUInt64>(cur().integer); }
  NyDbHandle rdHandle() override { return NyDbHandle(static_cast<NyUInt64>(cur().integer)); }
  NyDbObjectId rdObjectId() override { return NyDbObjectId(); }
  double rdAngle() override { return cur().real * kPi / 180.0; }
  double rdDouble() override { return cur().real; }
  // The following coordinate groups (code + 10, code + 20) are taken when present.
  double followingCoordinate(int code)
  {
    if (peekCode() != code) return 0.0;
    nextItem();
    return cur().real;
  }
  void rdPoint2d(NyGePoint2d& value) override
  {
    const int code = cur().code;
    value.x = cur().real;
    value.y = followingCoordinate(code + 10);
  }
  void rdPoint3d(NyGePoint3d& value) override
  {
    const int code = cur().code;
    value.x = cur().real;
    value.y = followingCoordinate(code + 10);
    value.z = followingCoordinate(code + 20);
  }
  void rdVector2d(NyGeVector2d& value) override
  {
    NyGePoint2d p;
    rdPoint2d(p);
    value = NyGeVector2d(p.x, p.y);
  }
  void rdVector3d(NyGeVector3d& value) override
  {
    NyGePoint3d p;
    rdPoint3d(p);
    value = NyGeVector3d(p.x, p.y, p.z);
  }
  void rdScale3d(NyGeScale3d& value) override
  {
    NyGePoint3d p;
    rdPoint3d(p);
    value = NyGeScale3d(p.x, p.y, p.z);
  }
  void rdBinaryChunk(NyBinaryData&) override {}

  void add(int code, double real) { groups.push_back(Group{code, real, 0, NyString()}); }
  void addInt(int code, NyInt64 value) { groups.push_back(Group{code, 0.0, value, NyString()}); }
  void addText(int code, const NyString& text) { groups.push_back(Group{code, 0.0, 0, text}); }

  void wrName(int code, const NyString& value) override { addText(code, value); }
  void wrString(int code, const NyString& value) override { addText(code, value); }
  void wrBool(int code, bool value) override { addInt(code, value ? 1 : 0); }
  void wrInt8(int code, NyInt8 value) override { addInt(code, value); }
  void wrUInt8(int code, NyUInt8 value) override { addInt(code, value); }
  void wrInt16(int code, NyInt16 value) override { addInt(code, value); }
  void wrUInt16(int code, NyUInt16 value) override { addInt(code, value); }
  void wrInt32(int code, NyInt32 value) override { addInt(code, value); }
  void wrUInt32(int code, NyUInt32 value) override { addInt(code, value); }
  void wrInt64(int code, NyInt64 value) override { addInt(code, value); }
  void wrUInt64(int code, NyUInt64 value) override { addInt(code, static_cast<NyInt64>(value)); }
  void wrHandle(int code, const NyDbHandle& value) override
  {
    addInt(code, static_cast<NyInt64>(static_cast<NyUInt64>(value)));
  }
  void wrObjectId(int code, const NyDbObjectId&) override { addInt(code, 0); }
  void wrAngle(int code, double value, int) override { add(code, value * 180.0 / kPi); }
  void wrDouble(int code, double value, int precision) override
  {
    add(code, value);
    precisions.push_back({code, precision});
  }
  void wrPoint2d(int code, const NyGePoint2d& value, int) override
  {
    add(code, value.x);
    add(code + 10, value.y);
  }
  void wrPoint3d(int code, const NyGePoint3d& value, int) override
  {
    add(code, value.x);
    add(code + 10, value.y);
    add(code + 20, value.z);
  }
  void wrVector2d(int code, const NyGeVector2d& value, int p) override
  {
    wrPoint2d(code, NyGePoint2d(value.x, value.y), p);
  }
  void wrVector3d(int code, const NyGeVector3d& value, int p) override
  {
    wrPoint3d(code, NyGePoint3d(value.x, value.y, value.z), p);
    precisions.push_back({code, p});
  }
  void wrScale3d(int code, const NyGeScale3d& value, int p) override
  {
    wrPoint3d(code, NyGePoint3d(value.sx, value.sy, value.sz), p);
  }
  void wrBinaryChunk(int, const NyUInt8*, NyUInt32) override {}

  // The codes written, in order.
  std::vector<int> codes() const
  {
    std::vector<int> answer;
    for (const Group& g : groups)
      answer.push_back(g.code);
    return answer;
  }
  bool has(int code) const
  {
    for (const Group& g : groups)
      if (g.code == code) return true;
    return false;
  }
  // The value of the first group with the code (NaN when absent).
  double real(int code) const
  {
    for (const Group& g : groups)
      if (g.code == code) return g.real;
    return std::nan("");
  }
  // The codes after the marker's group (up to the next marker or the end).
  std::vector<int> codesAfter(const wchar_t* marker) const
  {
    std::vector<int> answer;
    bool inside = false;
    for (const Group& g : groups)
    {
      if (g.code == 100)
      {
        if (inside) break;
        inside = g.text == NyString(marker);
        continue;
      }
      if (inside) answer.push_back(g.code);
    }
    return answer;
  }

  std::vector<Group> groups;
  std::vector<std::pair<int, int>> precisions;
  size_t current = static_cast<size_t>(-1);
  bool pushedBack = false;
  bool defaults = false;
  NyDb::FilerType type = NyDb::kFileFiler;
  TestController control;
};

// A new entity of the same class as `source`, read back from what `source` wrote through the
// DWG copy filer.
template <class T> NySmartPtr<T> dwgRoundTrip(const T* source)
{
  TestDwgFiler filer;
  filer.type = NyDb::kCopyFiler;
  source->dwgOutFields(&filer);
  filer.seek(0, 0);
  NyRxObjectPtr object = source->isA()->create();
  NySmartPtr<T> copy(T::cast(object.get()));
  EXPECT_EQ(eOk, copy->dwgInFields(&filer));
  return copy;
}

// A DWG file stream of a version: what a test writes through `out`, read back through `in`.
struct DwgFileRecord
{
  explicit DwgFileRecord(int version) : controller(version)
  {
    out.attachForWrite(&buffer, &controller);
  }
  // Ends writing and opens the reading stream; answers the number of bits written.
  NyUInt64 read()
  {
    const NyUInt64 bits = out.tell();
    out.close();
    in.attachForRead(&buffer, &controller);
    return bits;
  }
  NyStaticRxObject<TestDwgController> controller;
  NyBinaryData buffer;
  NyStaticRxObject<NyDwgFileStream> out;
  NyStaticRxObject<NyDwgFileStream> in;
};

// The same through the DXF filer.
template <class T> NySmartPtr<T> dxfRoundTrip(const T* source, EntityDxfFiler& filer)
{
  source->dxfOutFields(&filer);
  filer.restart();
  NyRxObjectPtr object = source->isA()->create();
  NySmartPtr<T> copy(T::cast(object.get()));
  EXPECT_EQ(eOk, copy->dxfInFields(&filer));
  return copy;
}

#endif
