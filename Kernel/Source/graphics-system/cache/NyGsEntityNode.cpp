// NyGsEntityNode: recording a drawable's attributes and drawing into records while it draws
// through a vectorizer, playing the records back, and the container, block, light and material
// nodes built on it.
#include "Gs/NyGsEntityNode.h"

#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint2d.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiClipBoundary.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiExtCalc.h"
#include "Gi/NyGiFill.h"
#include "Gi/NyGiMapper.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiTextStyle.h"
#include "Gs/NyGsBaseModel.h"
#include "NyError.h"
#include "NyString.h"

#include <functional>
#include <memory>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyGsEntityNode, NyGsNode)
NY_NO_CONS_DEFINE_MEMBERS(NyGsContainerNode, NyGsEntityNode)
NY_NO_CONS_DEFINE_MEMBERS(NyGsBlockNode, NyGsEntityNode)
NY_NO_CONS_DEFINE_MEMBERS(NyGsLightNode, NyGsEntityNode)
NY_NO_CONS_DEFINE_MEMBERS(NyGsMaterialNode, NyGsNode)

namespace
{
// Where a record plays: the traits and geometry of a drawing context. measureOnly plays nested
// nodes only from the records they have, without ever asking their drawables.
struct PlayTarget
{
  NyGiSubEntityTraits* traits = nullptr;
  NyGiGeometry* geometry = nullptr;
  NyGiContext* context = nullptr;
  bool measureOnly = false;
};

typedef std::function<void(PlayTarget&)> Call;

class MetafileImpl : public NyGsEntityNode::Metafile
{
public:
  static NySmartPtr<MetafileImpl> create(int regenType)
  {
    NySmartPtr<MetafileImpl> record = NyRxObjectImpl<MetafileImpl>::createObject();
    record->m_regenType = regenType;
    return record;
  }

  NyUInt32 answer() const override { return m_answer; }
  int regenType() const override { return m_regenType; }
  NyUInt32 numCalls() const override { return static_cast<NyUInt32>(m_calls.size()); }
  NyUInt32 numPrimitives() const override { return m_primitives; }
  NyUInt32 numNested() const override { return m_nested; }
  void play(NyGiSubEntityTraits* traits, NyGiGeometry* geometry,
            NyGiContext* context) const override
  {
    PlayTarget target;
    target.traits = traits;
    target.geometry = geometry;
    target.context = context;
    play(target);
  }
  void play(PlayTarget& target) const
  {
    for (const Call& call : m_calls)
      call(target);
  }

  void addTrait(Call call) { m_calls.push_back(std::move(call)); }
  void addPrimitive(Call call)
  {
    m_calls.push_back(std::move(call));
    ++m_primitives;
  }
  void addNested(Call call)
  {
    m_calls.push_back(std::move(call));
    ++m_nested;
  }

  NyUInt32 m_answer = 0;
  int m_regenType = 0;
  NyUInt32 m_primitives = 0;
  NyUInt32 m_nested = 0;
  // Inline records of transient nested drawables: what they set as their attributes, whether
  // they were drawn, and their kind.
  NySmartPtr<MetafileImpl> m_attributes;
  bool m_drawn = false;
  NyGiDrawable::DrawableType m_drawableType = NyGiDrawable::kGeometry;

private:
  std::vector<Call> m_calls;
};

// What one recording shares with the recordings of its transient nested drawables.
struct RecordSession
{
  NyGsBaseModel* model = nullptr;
  bool insideBlock = false; // the recorded drawing is in a block's space
  bool uncacheable = false; // the drawing depends on the view or could not be copied
};

// A copy of a lightweight polyline, answered segment by segment as the original answered.
class RecordedPolyline : public NyGiPolyline
{
public:
  explicit RecordedPolyline(const NyGiPolyline& source)
      : m_numVerts(source.numVerts()), m_closed(source.isClosed()), m_normal(source.normal()),
        m_thickness(source.thickness()), m_constantWidth(source.getConstantWidth()),
        m_hasWidth(source.hasWidth()), m_plinegen(source.hasPlinegen()),
        m_elevation(source.elevation()), m_source(source.sourceObject())
  {
    m_vertices.resize(m_numVerts);
    for (unsigned int i = 0; i < m_numVerts; ++i)
    {
      Vertex& v = m_vertices[i];
      v.type = source.segType(i);
      source.getPointAt(i, v.point);
      v.bulge = source.getBulgeAt(i);
      source.getWidthsAt(i, v.startWidth, v.endWidth);
      // Every segment of every vertex is copied, whatever its kind: consumers also ask for
      // the segments of coincident and point vertices. A segment the source refuses is
      // refused again when asked.
      v.hasLine2d = tryGet([&] { source.getLineSegAt(i, v.line2d); });
      v.hasLine3d = tryGet([&] { source.getLineSegAt(i, v.line3d); });
      v.hasArc2d = tryGet([&] { source.getArcSegAt(i, v.arc2d); });
      v.hasArc3d = tryGet([&] { source.getArcSegAt(i, v.arc3d); });
    }
  }
  void addRef() override {}
  void release() override {}

  unsigned int numVerts() const override { return m_numVerts; }
  bool isClosed() const override { return m_closed; }
  NyGeVector3d normal() const override { return m_normal; }
  double thickness() const override { return m_thickness; }
  double getConstantWidth() const override { return m_constantWidth; }
  bool hasWidth() const override { return m_hasWidth; }
  bool hasPlinegen() const override { return m_plinegen; }
  double elevation() const override { return m_elevation; }
  SegType segType(unsigned int index) const override { return at(index).type; }
  void getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const override
  {
    line = at(index).line2d;
  }
  void getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const override
  {
    line = at(index).line3d;
  }
  void getArcSegAt(unsigned int index, NyGeCircArc2d& arc) const override { arc = at(index).arc2d; }
  void getArcSegAt(unsigned int index, NyGeCircArc3d& arc) const override { arc = at(index).arc3d; }
  void getPointAt(unsigned int index, NyGePoint2d& point) const override
  {
    point = at(index).point;
  }
  double getBulgeAt(unsigned int index) const override { return at(index).bulge; }
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const override
  {
    startWidth = at(index).startWidth;
    endWidth = at(index).endWidth;
  }
  NyRxObjectPtr sourceObject() const override { return m_source; }

private:
  template <class Get> static bool tryGet(Get get)
  {
    try
    {
      get();
      return true;
    }
    catch (...)
    {
      return false;
    }
  }
  template <class T> static const T& answered(bool has, const T& value)
  {
    if (!has) throw NyError(eInvalidInput);
    return value;
  }
  struct Vertex
  {
    bool hasLine2d = false, hasLine3d = false, hasArc2d = false, hasArc3d = false;
    SegType type = kEmpty;
    NyGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    NyGeLineSeg2d line2d;
    NyGeLineSeg3d line3d;
    NyGeCircArc2d arc2d;
    NyGeCircArc3d arc3d;
  };
  const Vertex& at(unsigned int index) const
  {
    if (index >= m_vertices.size()) throw NyError(eInvalidIndex);
    return m_vertices[index];
  }

  unsigned int m_numVerts;
  bool m_closed;
  NyGeVector3d m_normal;
  double m_thickness;
  double m_constantWidth;
  bool m_hasWidth;
  bool m_plinegen;
  double m_elevation;
  NyRxObjectPtr m_source;
  std::vector<Vertex> m_vertices;
};

template <class T> std::shared_ptr<std::vector<T>> copyArray(const T* data, NyInt64 count)
{
  if (!data || count <= 0) return nullptr;
  return std::make_shared<std::vector<T>>(data, data + count);
}

template <class T> const T* dataOf(const std::shared_ptr<std::vector<T>>& array)
{
  return array ? array->data() : nullptr;
}

template <class T> std::shared_ptr<T> copyOf(const T* value)
{
  return value ? std::make_shared<T>(*value) : nullptr;
}

// Copies of the per-edge, per-face and per-vertex data of a mesh or shell.
struct RecordedPrimitiveData
{
  bool hasEdges = false, hasFaces = false, hasVertices = false;
  std::shared_ptr<std::vector<NyInt16>> edgeColors;
  std::shared_ptr<std::vector<NyCmEntityColor>> edgeTrueColors;
  std::shared_ptr<std::vector<NyDbStub*>> edgeLayers;
  std::shared_ptr<std::vector<NyDbStub*>> edgeLinetypes;
  std::shared_ptr<std::vector<NyGsMarker>> edgeMarkers;
  std::shared_ptr<std::vector<NyUInt8>> edgeVisibility;
  std::shared_ptr<std::vector<NyGeVector3d>> faceNormals;
  std::shared_ptr<std::vector<NyGeVector3d>> vertexNormals;

  RecordedPrimitiveData(const NyGiEdgeData* edges, NyInt64 numEdges, const NyGiFaceData* faces,
                        NyInt64 numFaces, const NyGiVertexData* vertices, NyInt64 numVertices)
  {
    if (edges)
    {
      hasEdges = true;
      edgeColors = copyArray(edges->colors(), numEdges);
      edgeTrueColors = copyArray(edges->trueColors(), numEdges);
      edgeLayers = copyArray(edges->layerIds(), numEdges);
      edgeLinetypes = copyArray(edges->linetypeIds(), numEdges);
      edgeMarkers = copyArray(edges->selectionMarkers(), numEdges);
      edgeVisibility = copyArray(edges->visibility(), numEdges);
    }
    if (faces)
    {
      hasFaces = true;
      faceNormals = copyArray(faces->normals(), numFaces);
    }
    if (vertices)
    {
      hasVertices = true;
      vertexNormals = copyArray(vertices->normals(), numVertices);
    }
  }
  // Fills the records handed to the primitive; null for the data that was not given.
  void fill(NyGiEdgeData& edges, NyGiFaceData& faces, NyGiVertexData& vertices) const
  {
    edges.setColors(dataOf(edgeColors));
    edges.setTrueColors(dataOf(edgeTrueColors));
    edges.setLayers(dataOf(edgeLayers));
    edges.setLineTypes(dataOf(edgeLinetypes));
    edges.setSelectionMarkers(dataOf(edgeMarkers));
    edges.setVisibility(dataOf(edgeVisibility));
    faces.setNormals(dataOf(faceNormals));
    vertices.setNormals(dataOf(vertexNormals));
  }
};

// The number of faces of a shell face list and the number of its edges (holes included).
void countShell(NyInt32 faceListSize, const NyInt32* faceList, NyInt64& faces, NyInt64& edges)
{
  faces = 0;
  edges = 0;
  for (NyInt32 i = 0; faceList && i < faceListSize;)
  {
    const NyInt32 n = faceList[i];
    const NyInt32 count = n < 0 ? -n : n;
    if (n > 0) ++faces;
    edges += count;
    i += count + 1;
  }
}

// The traits a drawable sets while it is recorded: each setter is recorded and passed on to
// the traits of the drawing context; the getters answer those traits.
class RecordingTraits : public NyGiSubEntityTraits
{
public:
  RecordingTraits(NyGiSubEntityTraits& target, MetafileImpl& record)
      : m_target(target), m_pRecord(&record)
  {
  }
  void setRecord(MetafileImpl& record) { m_pRecord = &record; }
  // The recorder answers run-time class questions as the traits it stands for, so that the
  // drawable takes the same path with it as with them.
  NyRxClass* isA() const override { return m_target.isA(); }

  void setColor(NyUInt16 colorIndex) override
  {
    m_pRecord->addTrait([colorIndex](PlayTarget& t) { t.traits->setColor(colorIndex); });
    m_target.setColor(colorIndex);
  }
  void setTrueColor(const NyCmEntityColor& color) override
  {
    m_pRecord->addTrait([color](PlayTarget& t) { t.traits->setTrueColor(color); });
    m_target.setTrueColor(color);
  }
  void setLayer(NyDbStub* layerId) override
  {
    m_pRecord->addTrait([layerId](PlayTarget& t) { t.traits->setLayer(layerId); });
    m_target.setLayer(layerId);
  }
  void setLineType(NyDbStub* linetypeId) override
  {
    m_pRecord->addTrait([linetypeId](PlayTarget& t) { t.traits->setLineType(linetypeId); });
    m_target.setLineType(linetypeId);
  }
  void setSelectionMarker(NyGsMarker marker) override
  {
    m_pRecord->addTrait([marker](PlayTarget& t) { t.traits->setSelectionMarker(marker); });
    m_target.setSelectionMarker(marker);
  }
  void setFillType(NyGiFillType fillType) override
  {
    m_pRecord->addTrait([fillType](PlayTarget& t) { t.traits->setFillType(fillType); });
    m_target.setFillType(fillType);
  }
  void setFillPlane(const NyGeVector3d* normal) override
  {
    std::shared_ptr<NyGeVector3d> copy = copyOf(normal);
    m_pRecord->addTrait([copy](PlayTarget& t) { t.traits->setFillPlane(copy.get()); });
    m_target.setFillPlane(normal);
  }
  void setLineWeight(NyInt32 lineWeight) override
  {
    m_pRecord->addTrait([lineWeight](PlayTarget& t) { t.traits->setLineWeight(lineWeight); });
    m_target.setLineWeight(lineWeight);
  }
  void setLineTypeScale(double scale) override
  {
    m_pRecord->addTrait([scale](PlayTarget& t) { t.traits->setLineTypeScale(scale); });
    m_target.setLineTypeScale(scale);
  }
  void setThickness(double thickness) override
  {
    m_pRecord->addTrait([thickness](PlayTarget& t) { t.traits->setThickness(thickness); });
    m_target.setThickness(thickness);
  }
  void setPlotStyleName(int type, NyDbStub* id) override
  {
    m_pRecord->addTrait([type, id](PlayTarget& t) { t.traits->setPlotStyleName(type, id); });
    m_target.setPlotStyleName(type, id);
  }
  void setMaterial(NyDbStub* materialId) override
  {
    m_pRecord->addTrait([materialId](PlayTarget& t) { t.traits->setMaterial(materialId); });
    m_target.setMaterial(materialId);
  }
  void setMapper(const NyGiMapper* mapper) override
  {
    std::shared_ptr<NyGiMapper> copy = copyOf(mapper);
    m_pRecord->addTrait([copy](PlayTarget& t) { t.traits->setMapper(copy.get()); });
    m_target.setMapper(mapper);
  }
  void setVisualStyle(NyDbStub* id) override
  {
    m_pRecord->addTrait([id](PlayTarget& t) { t.traits->setVisualStyle(id); });
    m_target.setVisualStyle(id);
  }
  void setTransparency(NyUInt32 transparency) override
  {
    m_pRecord->addTrait([transparency](PlayTarget& t) { t.traits->setTransparency(transparency); });
    m_target.setTransparency(transparency);
  }
  void setDrawFlags(NyUInt32 flags) override
  {
    m_pRecord->addTrait([flags](PlayTarget& t) { t.traits->setDrawFlags(flags); });
    m_target.setDrawFlags(flags);
  }
  void setLockFlags(NyUInt32 flags) override
  {
    m_pRecord->addTrait([flags](PlayTarget& t) { t.traits->setLockFlags(flags); });
    m_target.setLockFlags(flags);
  }
  void setSelectionGeom(bool on) override
  {
    m_pRecord->addTrait([on](PlayTarget& t) { t.traits->setSelectionGeom(on); });
    m_target.setSelectionGeom(on);
  }
  void setShadowFlags(int flags) override
  {
    m_pRecord->addTrait([flags](PlayTarget& t) { t.traits->setShadowFlags(flags); });
    m_target.setShadowFlags(flags);
  }
  void setSectionable(bool on) override
  {
    m_pRecord->addTrait([on](PlayTarget& t) { t.traits->setSectionable(on); });
    m_target.setSectionable(on);
  }
  void setSelectionFlags(NyUInt32 flags) override
  {
    m_pRecord->addTrait([flags](PlayTarget& t) { t.traits->setSelectionFlags(flags); });
    m_target.setSelectionFlags(flags);
  }
  void setSecondaryTrueColor(const NyCmEntityColor& color) override
  {
    m_pRecord->addTrait([color](PlayTarget& t) { t.traits->setSecondaryTrueColor(color); });
    m_target.setSecondaryTrueColor(color);
  }
  void setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers) override
  {
    std::shared_ptr<NyGiDgLinetypeModifiers> copy = copyOf(modifiers);
    m_pRecord->addTrait([copy](PlayTarget& t) { t.traits->setLineStyleModifiers(copy.get()); });
    m_target.setLineStyleModifiers(modifiers);
  }
  void setFill(const NyGiFill* fill) override
  {
    // The record keeps its own copy, so that the drawable may change or drop its fill.
    NySmartPtr<NyGiFill> copy;
    if (fill)
    {
      NyRxObjectPtr cloned = fill->clone();
      copy = NyGiFill::cast(cloned.get());
      if (!copy) copy = const_cast<NyGiFill*>(fill);
    }
    m_pRecord->addTrait([copy](PlayTarget& t) { t.traits->setFill(copy.get()); });
    m_target.setFill(fill);
  }
  void setAuxData(NyGiAuxiliaryData* auxData) override
  {
    NyGiAuxiliaryDataPtr held(auxData);
    m_pRecord->addTrait([held](PlayTarget& t) { t.traits->setAuxData(held.get()); });
    m_target.setAuxData(auxData);
  }

  NyUInt32 drawFlags() const override { return m_target.drawFlags(); }
  NyUInt16 color() const override { return m_target.color(); }
  NyCmEntityColor trueColor() const override { return m_target.trueColor(); }
  NyDbStub* layer() const override { return m_target.layer(); }
  NyDbStub* lineType() const override { return m_target.lineType(); }
  NyGiFillType fillType() const override { return m_target.fillType(); }
  NyInt32 lineWeight() const override { return m_target.lineWeight(); }
  double lineTypeScale() const override { return m_target.lineTypeScale(); }
  double thickness() const override { return m_target.thickness(); }
  int plotStyleNameType() const override { return m_target.plotStyleNameType(); }
  NyDbStub* plotStyleNameId() const override { return m_target.plotStyleNameId(); }
  NyDbStub* material() const override { return m_target.material(); }
  const NyGiMapper* mapper() const override { return m_target.mapper(); }
  NyDbStub* visualStyle() const override { return m_target.visualStyle(); }
  NyUInt32 transparency() const override { return m_target.transparency(); }
  NyUInt32 lockFlags() const override { return m_target.lockFlags(); }
  bool selectionGeom() const override { return m_target.selectionGeom(); }
  int shadowFlags() const override { return m_target.shadowFlags(); }
  bool sectionable() const override { return m_target.sectionable(); }
  NyUInt32 selectionFlags() const override { return m_target.selectionFlags(); }
  NyCmEntityColor secondaryTrueColor() const override { return m_target.secondaryTrueColor(); }
  const NyGiDgLinetypeModifiers* lineStyleModifiers() const override
  {
    return m_target.lineStyleModifiers();
  }
  const NyGiFill* fill() const override { return m_target.fill(); }
  NyGiAuxiliaryDataPtr auxData() const override { return m_target.auxData(); }
  bool fillPlane(NyGeVector3d& normal) override { return m_target.fillPlane(normal); }
  NyUInt32 optionalTraitsMask() const override { return m_target.optionalTraitsMask(); }

private:
  NyGiSubEntityTraits& m_target;
  MetafileImpl* m_pRecord;
};

void playNode(NyGsBaseModel* model, NyDbStub* id, PlayTarget& target);

// The base of the drawables the cache hands out in place of others.
class StandIn : public NyGiDrawable
{
};

// The world draw a drawable draws into while it is recorded: every primitive and traits
// change is recorded and passed on to the drawing context it stands for.
class RecordingDraw : public NyGiWorldDraw, public NyGiWorldGeometry
{
public:
  RecordingDraw(NyGiWorldDraw& target, MetafileImpl& record, RecordSession& session)
      : m_target(target), m_geometry(target.geometry()), m_record(record), m_session(session),
        m_traits(target.subEntityTraits(), record)
  {
  }

  // NyGiCommonDraw and NyGiWorldDraw.
  NyGiSubEntityTraits& subEntityTraits() const override
  {
    return const_cast<NyStaticRxObject<RecordingTraits>&>(m_traits);
  }
  NyGiGeometry* rawGeometry() const override
  {
    return static_cast<NyGiWorldGeometry*>(const_cast<RecordingDraw*>(this));
  }
  NyGiWorldGeometry& geometry() const override { return *const_cast<RecordingDraw*>(this); }
  NyGiContext* context() override { return m_target.context(); }
  NyGiRegenType regenType() const override { return m_target.regenType(); }
  bool regenAbort() const override { return m_target.regenAbort(); }
  bool isDragging() const override
  {
    const bool dragging = m_target.isDragging();
    if (dragging) m_session.uncacheable = true;
    return dragging;
  }
  NyUInt32 numberOfIsolines() const override { return m_target.numberOfIsolines(); }
  double deviation(int kind, const NyGePoint3d& point) const override
  {
    // A tessellation chosen for this view's zoom cannot be replayed in another.
    m_session.uncacheable = true;
    return m_target.deviation(kind, point);
  }
  const NyGiPathNode* currentGiPath() const override { return m_target.currentGiPath(); }
  bool displayModelerSilhouettes() const override { return m_target.displayModelerSilhouettes(); }

  // Primitives.
  void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->circle(center, radius, normal); });
    m_geometry.circle(center, radius, normal);
  }
  void circle(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->circle(a, b, c); });
    m_geometry.circle(a, b, c);
  }
  void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& start, double sweep, NyGiArcType type) override
  {
    m_record.addPrimitive([=](PlayTarget& t)
                          { t.geometry->circularArc(center, radius, normal, start, sweep, type); });
    m_geometry.circularArc(center, radius, normal, start, sweep, type);
  }
  void circularArc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                   NyGiArcType type) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->circularArc(a, b, c, type); });
    m_geometry.circularArc(a, b, c, type);
  }
  void polyline(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                NyGsMarker marker) override
  {
    auto pts = copyArray(points, n);
    auto nrm = copyOf(normal);
    m_record.addPrimitive([=](PlayTarget& t)
                          { t.geometry->polyline(n, dataOf(pts), nrm.get(), marker); });
    m_geometry.polyline(n, points, normal, marker);
  }
  void polygon(NyInt32 n, const NyGePoint3d* points) override
  {
    auto pts = copyArray(points, n);
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->polygon(n, dataOf(pts)); });
    m_geometry.polygon(n, points);
  }
  void polygon(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal) override
  {
    auto pts = copyArray(points, n);
    auto nrm = copyOf(normal);
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->polygon(n, dataOf(pts), nrm.get()); });
    m_geometry.polygon(n, points, normal);
  }
  void ellipArc(const NyGeEllipArc3d& arc, const NyGePoint3d* ends, NyGiArcType type) override
  {
    auto copy = std::make_shared<NyGeEllipArc3d>(arc);
    auto endCopy = ends ? std::make_shared<std::vector<NyGePoint3d>>(ends, ends + 2) : nullptr;
    m_record.addPrimitive([=](PlayTarget& t)
                          { t.geometry->ellipArc(*copy, dataOf(endCopy), type); });
    m_geometry.ellipArc(arc, ends, type);
  }
  void pushModelTransform(const NyGeMatrix3d& xform) override
  {
    m_record.addTrait([xform](PlayTarget& t) { t.geometry->pushModelTransform(xform); });
    m_geometry.pushModelTransform(xform);
  }
  void popModelTransform() override
  {
    m_record.addTrait([](PlayTarget& t) { t.geometry->popModelTransform(); });
    m_geometry.popModelTransform();
  }
  void ray(const NyGePoint3d& base, const NyGePoint3d& through) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->ray(base, through); });
    m_geometry.ray(base, through);
  }
  void xline(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->xline(a, b); });
    m_geometry.xline(a, b);
  }
  void pline(const NyGiPolyline& pline, NyUInt32 from, NyUInt32 num) override
  {
    auto copy = std::make_shared<NyStaticRxObject<RecordedPolyline>>(pline);
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->pline(*copy, from, num); });
    m_geometry.pline(pline, from, num);
  }
  void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
            const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
            const NyGiVertexData* vertexData) override
  {
    const NyInt64 numVertices = NyInt64(rows) * columns;
    const NyInt64 numEdges = NyInt64(rows - 1) * columns + NyInt64(columns - 1) * rows;
    const NyInt64 numFaces = NyInt64(rows - 1) * (columns - 1);
    auto verts = copyArray(vertices, numVertices);
    auto data = std::make_shared<RecordedPrimitiveData>(edgeData, numEdges, faceData, numFaces,
                                                        vertexData, numVertices);
    m_record.addPrimitive(
        [=](PlayTarget& t)
        {
          NyGiEdgeData e;
          NyGiFaceData f;
          NyGiVertexData v;
          data->fill(e, f, v);
          t.geometry->mesh(rows, columns, dataOf(verts), data->hasEdges ? &e : nullptr,
                           data->hasFaces ? &f : nullptr, data->hasVertices ? &v : nullptr);
        });
    m_geometry.mesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void shell(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
             const NyInt32* faceList, const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
             const NyGiVertexData* vertexData) override
  {
    NyInt64 numFaces = 0, numEdges = 0;
    countShell(faceListSize, faceList, numFaces, numEdges);
    auto verts = copyArray(vertices, numVertices);
    auto faces = copyArray(faceList, faceListSize);
    auto data = std::make_shared<RecordedPrimitiveData>(edgeData, numEdges, faceData, numFaces,
                                                        vertexData, numVertices);
    m_record.addPrimitive(
        [=](PlayTarget& t)
        {
          NyGiEdgeData e;
          NyGiFaceData f;
          NyGiVertexData v;
          data->fill(e, f, v);
          t.geometry->shell(numVertices, dataOf(verts), faceListSize, dataOf(faces),
                            data->hasEdges ? &e : nullptr, data->hasFaces ? &f : nullptr,
                            data->hasVertices ? &v : nullptr);
        });
    m_geometry.shell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* style) override
  {
    // length -1 runs to the end of the text: the copy keeps its terminator.
    std::shared_ptr<std::vector<wchar_t>> chars;
    if (msg)
    {
      NyInt64 n = 0;
      if (length < 0)
        while (msg[n])
          ++n;
      else
        n = length;
      chars = std::make_shared<std::vector<wchar_t>>(msg, msg + n);
      chars->push_back(L'\0');
    }
    auto styleCopy = copyOf(style);
    m_record.addPrimitive(
        [=](PlayTarget& t)
        {
          t.geometry->text(position, normal, direction, chars ? chars->data() : nullptr, length,
                           raw, styleCopy.get());
        });
    m_geometry.text(position, normal, direction, msg, length, raw, style);
  }
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            double height, double width, double oblique, const NyString& msg) override
  {
    m_record.addPrimitive(
        [=](PlayTarget& t)
        { t.geometry->text(position, normal, direction, height, width, oblique, msg); });
    m_geometry.text(position, normal, direction, height, width, oblique, msg);
  }
  void nurbs(const NyGeNurbCurve3d& curve) override
  {
    auto copy = std::make_shared<NyGeNurbCurve3d>(curve);
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->nurbs(*copy); });
    m_geometry.nurbs(curve);
  }
  void worldLine(const NyGePoint3d points[2]) override
  {
    const NyGePoint3d a = points[0], b = points[1];
    m_record.addPrimitive(
        [=](PlayTarget& t)
        {
          const NyGePoint3d line[2] = {a, b};
          t.geometry->worldLine(line);
        });
    m_geometry.worldLine(points);
  }
  void image(const NyGiImageBGRA32& img, const NyGePoint3d& origin, const NyGeVector3d& u,
             const NyGeVector3d& v, int mode) override
  {
    auto pixels = copyArray(img.pixels, NyInt64(img.width) * img.height * 4);
    const NyUInt32 width = img.width, height = img.height;
    m_record.addPrimitive(
        [=](PlayTarget& t)
        {
          NyGiImageBGRA32 copy;
          copy.width = width;
          copy.height = height;
          copy.pixels = dataOf(pixels);
          t.geometry->image(copy, origin, u, v, mode);
        });
    m_geometry.image(img, origin, u, v, mode);
  }
  void edge(const NyGiEdge2dArray& edges) override
  {
    m_session.uncacheable = true;
    m_geometry.edge(edges);
  }
  void polypoint(NyInt32 n, const NyGePoint3d* points, const NyCmEntityColor* colors,
                 const NyCmTransparency* transparency, const NyGeVector3d* normals,
                 const NyGsMarker* markers, NyInt32 pointSize) override
  {
    if (transparency)
    {
      m_session.uncacheable = true;
    }
    else
    {
      auto pts = copyArray(points, n);
      auto cols = copyArray(colors, n);
      auto nrms = copyArray(normals, n);
      auto mks = copyArray(markers, n);
      m_record.addPrimitive(
          [=](PlayTarget& t)
          {
            t.geometry->polypoint(n, dataOf(pts), dataOf(cols), nullptr, dataOf(nrms), dataOf(mks),
                                  pointSize);
          });
    }
    m_geometry.polypoint(n, points, colors, transparency, normals, markers, pointSize);
  }
  void polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions, const NyGePoint3d* positions,
                   const NyUInt32* numPoints, const NyGePoint3d* points,
                   const NyCmEntityColor* outlineColors, const NyUInt32* outlineTypes,
                   const NyCmEntityColor* fillColors,
                   const NyCmTransparency* fillOpacities) override
  {
    m_session.uncacheable = true;
    m_geometry.polyPolygon(numIndices, numPositions, positions, numPoints, points, outlineColors,
                           outlineTypes, fillColors, fillOpacities);
  }
  void rowOfDots(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step) override
  {
    m_record.addPrimitive([=](PlayTarget& t) { t.geometry->rowOfDots(n, start, step); });
    m_geometry.rowOfDots(n, start, step);
  }
  void pointCloud(const NyGiPointCloud& cloud) override
  {
    m_session.uncacheable = true;
    m_geometry.pointCloud(cloud);
  }
  bool pushClipBoundary(NyGiClipBoundary* boundary) override
  {
    auto copy = copyOf(boundary);
    m_record.addTrait([copy](PlayTarget& t) { t.geometry->pushClipBoundary(copy.get()); });
    return m_geometry.pushClipBoundary(boundary);
  }
  bool pushClipBoundary(NyGiClipBoundary* boundary, NyGiAbstractClipBoundary* abstract) override
  {
    if (!abstract) return pushClipBoundary(boundary);
    m_session.uncacheable = true;
    return m_geometry.pushClipBoundary(boundary, abstract);
  }
  void popClipBoundary() override
  {
    m_record.addTrait([](PlayTarget& t) { t.geometry->popClipBoundary(); });
    m_geometry.popClipBoundary();
  }
  void setExtents(const NyGePoint3d* newExtents) override
  {
    auto copy = newExtents ? std::make_shared<std::vector<NyGePoint3d>>(newExtents, newExtents + 2)
                           : nullptr;
    m_record.addTrait(
        [copy](PlayTarget& t)
        {
          if (NyGiWorldGeometry* world = dynamic_cast<NyGiWorldGeometry*>(t.geometry))
            world->setExtents(dataOf(copy));
        });
    m_target.geometry().setExtents(newExtents);
  }
  void draw(const NyGiDrawable* drawable) const override;

private:
  NyGiWorldDraw& m_target;
  NyGiWorldGeometry& m_geometry;
  MetafileImpl& m_record;
  RecordSession& m_session;
  NyStaticRxObject<RecordingTraits> m_traits;
};

// Opens a drawable by id through the model, else through the drawing context.
NySmartPtr<NyGiDrawable> openById(NyGsBaseModel* model, NyDbStub* id, NyGiContext* context)
{
  if (!id) return NySmartPtr<NyGiDrawable>();
  if (model && model->openDrawableFn()) return model->openDrawableFn()(id);
  if (!context) return NySmartPtr<NyGiDrawable>();
  NyRxObjectPtr object = context->openDrawable(id);
  return NySmartPtr<NyGiDrawable>(NyGiDrawable::cast(object.get()));
}

// What a vectorizer draws for a node: the node's records when it has them, else the node's
// drawable, recorded on the way.
class NodeDrawable : public StandIn
{
public:
  NodeDrawable(NyGsEntityNode* node, const NyGiDrawable* drawable, NyGiContext* context,
               bool measureOnly = false)
      : m_node(node), m_real(const_cast<NyGiDrawable*>(drawable)), m_context(context),
        m_measureOnly(measureOnly)
  {
    if (m_real) m_type = m_real->drawableType();
  }

  DrawableType drawableType() const override { return m_type; }
  bool isPersistent() const override { return m_node->drawableId() != nullptr; }
  NyDbStub* id() const override { return m_node->drawableId(); }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return m_node; }
  NyResult bounds(NyGeExtents3d& extents) const override
  {
    const NyGiDrawable* real = m_measureOnly ? m_real.get() : realDrawable();
    return real ? real->bounds(extents) : eInvalidExtents;
  }

  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    NyGiSubEntityTraits* subTraits = dynamic_cast<NyGiSubEntityTraits*>(traits);
    NyGsEntityNode::Metafile* record = m_node->attributesRecord();
    if (subTraits && record && !m_node->isVolatile())
    {
      static_cast<MetafileImpl*>(record)->play(subTraits, nullptr, m_context);
      return record->answer();
    }
    if (m_measureOnly) return 0;
    const NyGiDrawable* real = realDrawable();
    if (!real) return 0;
    NyGiDrawable* drawable = const_cast<NyGiDrawable*>(real);
    if (!subTraits || m_node->isVolatile()) return nyGiSetAttributesOverruled(drawable, traits);
    NySmartPtr<MetafileImpl> made = MetafileImpl::create(0);
    NyStaticRxObject<RecordingTraits> recorder(*subTraits, *made);
    made->m_answer = nyGiSetAttributesOverruled(drawable, &recorder);
    m_node->setAttributesRecord(made.get());
    return made->m_answer;
  }

  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    NyGsEntityNode::Metafile* record = m_node->drawingRecord();
    if (record && !m_node->isVolatile() &&
        (m_measureOnly || record->regenType() == worldDraw->regenType()))
    {
      PlayTarget target;
      target.traits = &worldDraw->subEntityTraits();
      target.geometry = &worldDraw->geometry();
      target.context = worldDraw->context();
      target.measureOnly = m_measureOnly;
      static_cast<MetafileImpl*>(record)->play(target);
      return record->answer() != 0;
    }
    if (m_measureOnly) return true;
    const NyGiDrawable* real = realDrawable();
    if (!real) return true;
    if (m_node->isVolatile()) return nyGiWorldDrawOverruled(real, worldDraw);
    RecordSession session;
    session.model = m_node->model();
    session.insideBlock = m_node->nodeType() == kGsBlockNode ||
                          (m_node->nodeFlags() & NyGsEntityNode::kEntityInBlock) != 0;
    NySmartPtr<MetafileImpl> made = MetafileImpl::create(worldDraw->regenType());
    NyStaticRxObject<RecordingDraw> recorder(*worldDraw, *made, session);
    const bool done = nyGiWorldDrawOverruled(real, &recorder);
    made->m_answer = done ? 1 : 0;
    if (session.uncacheable)
    {
      m_node->clearRecords();
      m_node->setNodeFlags(NyGsEntityNode::kEntityVolatile, true);
    }
    else if (!worldDraw->regenAbort())
    {
      m_node->setDrawingRecord(made.get(), worldDraw->context());
    }
    return done;
  }

  void viewportDraw(NyGiViewportDraw* viewportDraw) const override
  {
    if (m_measureOnly) return;
    // What a drawable draws for one viewport is drawn again for every viewport.
    m_node->clearRecords();
    m_node->setNodeFlags(NyGsEntityNode::kEntityVolatile, true);
    if (const NyGiDrawable* real = realDrawable()) nyGiViewportDrawOverruled(real, viewportDraw);
  }

private:
  const NyGiDrawable* realDrawable() const
  {
    if (!m_real)
    {
      if (NyDbStub* id = m_node->drawableId())
        m_real = openById(m_node->model(), id, m_context);
      else if (m_node->drawableRef())
        m_real = static_cast<NyGiDrawable*>(const_cast<void*>(m_node->drawableRef()));
      if (m_real) m_type = m_real->drawableType();
    }
    return m_real.get();
  }

  NyGsEntityNode* m_node;
  mutable NySmartPtr<NyGiDrawable> m_real;
  NyGiContext* m_context;
  bool m_measureOnly;
  mutable DrawableType m_type = kGeometry;
};

// A transient nested drawable recorded inline: its attributes and drawing go into a record of
// the drawing that draws it.
class RecordingDrawable : public StandIn
{
public:
  RecordingDrawable(const NyGiDrawable* drawable, MetafileImpl& record, RecordSession& session)
      : m_drawable(drawable), m_record(record), m_session(session)
  {
    m_record.m_drawableType = drawable->drawableType();
  }
  DrawableType drawableType() const override { return m_drawable->drawableType(); }
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyResult bounds(NyGeExtents3d& extents) const override { return m_drawable->bounds(extents); }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    NyGiSubEntityTraits* subTraits = dynamic_cast<NyGiSubEntityTraits*>(traits);
    NyGiDrawable* drawable = const_cast<NyGiDrawable*>(m_drawable);
    if (!subTraits)
    {
      m_session.uncacheable = true;
      return nyGiSetAttributesOverruled(drawable, traits);
    }
    m_record.m_attributes = MetafileImpl::create(0);
    NyStaticRxObject<RecordingTraits> recorder(*subTraits, *m_record.m_attributes);
    m_record.m_attributes->m_answer = nyGiSetAttributesOverruled(drawable, &recorder);
    return m_record.m_attributes->m_answer;
  }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    NyStaticRxObject<RecordingDraw> recorder(*worldDraw, m_record, m_session);
    const bool done = nyGiWorldDrawOverruled(m_drawable, &recorder);
    m_record.m_answer = done ? 1 : 0;
    m_record.m_drawn = true;
    return done;
  }
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override
  {
    m_session.uncacheable = true;
    nyGiViewportDrawOverruled(m_drawable, viewportDraw);
  }

private:
  const NyGiDrawable* m_drawable;
  MetafileImpl& m_record;
  RecordSession& m_session;
};

// The playback of an inline record: answers as the transient drawable answered.
class InlineDrawable : public StandIn
{
public:
  InlineDrawable(const MetafileImpl& record, PlayTarget& parent)
      : m_record(record), m_parent(parent)
  {
  }
  DrawableType drawableType() const override { return m_record.m_drawableType; }
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    NyGiSubEntityTraits* subTraits = dynamic_cast<NyGiSubEntityTraits*>(traits);
    if (!subTraits || !m_record.m_attributes) return 0;
    m_record.m_attributes->play(subTraits, nullptr, m_parent.context);
    return m_record.m_attributes->m_answer;
  }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    PlayTarget target = m_parent;
    target.traits = &worldDraw->subEntityTraits();
    target.geometry = &worldDraw->geometry();
    target.context = worldDraw->context();
    m_record.play(target);
    return m_record.m_answer != 0;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}

private:
  const MetafileImpl& m_record;
  PlayTarget& m_parent;
};

void RecordingDraw::draw(const NyGiDrawable* drawable) const
{
  if (!drawable) return;
  NyGsBaseModel* model = m_session.model;
  if (model && drawable->isPersistent() && drawable->id())
  {
    NyGsEntityNode* node = dynamic_cast<NyGsEntityNode*>(model->nodeForNested(drawable));
    if (node)
    {
      if (m_session.insideBlock) node->setNodeFlags(NyGsEntityNode::kEntityInBlock, true);
      NyDbStub* id = drawable->id();
      m_record.addNested([model, id](PlayTarget& t) { playNode(model, id, t); });
      // The drawable itself goes on: a caching vectorizer finds its node, and a view that
      // looks at the drawable's class sees the drawable.
      m_geometry.draw(drawable);
      return;
    }
    m_session.uncacheable = true;
    m_geometry.draw(drawable);
    return;
  }
  NySmartPtr<MetafileImpl> inlined = MetafileImpl::create(m_target.regenType());
  NyStaticRxObject<RecordingDrawable> recorder(drawable, *inlined, m_session);
  m_geometry.draw(&recorder);
  // A drawable the vectorizer did not draw now (hidden, on a layer that is off, clipped out)
  // cannot be drawn from the record later: it is gone after this call.
  if (!inlined->m_drawn) m_session.uncacheable = true;
  m_record.addNested(
      [inlined](PlayTarget& t)
      {
        NyStaticRxObject<InlineDrawable> player(*inlined, t);
        t.geometry->draw(&player);
      });
}

void playNode(NyGsBaseModel* model, NyDbStub* id, PlayTarget& target)
{
  NyGsNode* node = model->nodeOfKey(id);
  NySmartPtr<NyGiDrawable> drawable;
  if (!node)
  {
    if (target.measureOnly) return;
    drawable = openById(model, id, target.context);
    if (!drawable) return;
    node = model->nodeForNested(drawable.get());
  }
  NyGsEntityNode* entity = dynamic_cast<NyGsEntityNode*>(node);
  if (entity && (entity->nodeFlags() & NyGsNode::kHidden)) return;
  if (target.measureOnly)
  {
    if (!entity) return;
    NyStaticRxObject<NodeDrawable> proxy(entity, nullptr, target.context, true);
    target.geometry->draw(&proxy);
    return;
  }
  // The drawable is drawn as itself; a caching vectorizer plays it from its node.
  if (!drawable) drawable = openById(model, id, target.context);
  if (drawable) target.geometry->draw(drawable.get());
}

// A record as a drawable for the extents calculator.
class MeasuredRecord : public StandIn
{
public:
  explicit MeasuredRecord(const MetafileImpl& record) : m_record(record) {}
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    PlayTarget target;
    target.traits = &worldDraw->subEntityTraits();
    target.geometry = &worldDraw->geometry();
    target.context = worldDraw->context();
    target.measureOnly = true;
    m_record.play(target);
    return true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}

private:
  const MetafileImpl& m_record;
};
} // namespace

// --- NyGsEntityNode ---------------------------------------------------------------------

NyGsEntityNode::NyGsEntityNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach)
    : NyGsNode(model, drawable)
{
  setNodeFlags(kContainer, false);
  if (attach) attachToDrawable(drawable);
}

NyGsEntityNode::~NyGsEntityNode() = default;

bool NyGsEntityNode::extents(NyGeExtents3d& ext) const
{
  if ((nodeFlags() & (kEntityExtentsValid | kEntityExtentsInvalid)) != kEntityExtentsValid)
    return false;
  ext = m_nodeExtents;
  return true;
}

bool NyGsEntityNode::isEmpty() const
{
  if (nodeFlags() & kEntityExtentsValid) return false;
  return !m_drawing || m_drawing->numCalls() == 0;
}

void NyGsEntityNode::clearRecords()
{
  m_attributes = nullptr;
  m_drawing = nullptr;
  m_nodeExtents = NyGeExtents3d();
  setNodeFlags(kEntityExtentsValid | kEntityExtentsInvalid, false);
}

void NyGsEntityNode::setDrawingRecord(Metafile* record, NyGiContext* context)
{
  m_drawing = record;
  m_nodeExtents = NyGeExtents3d();
  setNodeFlags(kEntityExtentsValid | kEntityExtentsInvalid, false);
  setNodeFlags(kChanged, false);
  if (!record || !model()) return;
  NyGiExtCalc* calc = model()->extentsCalculator();
  if (!calc) return;
  calc->setContext(context);
  calc->resetExtents();
  NyStaticRxObject<MeasuredRecord> measured(*static_cast<MetafileImpl*>(record));
  calc->draw(&measured);
  NyGeExtents3d box;
  if (calc->getExtents(box))
  {
    m_nodeExtents = box;
    setNodeFlags(kEntityExtentsValid, true);
    setNodeFlags(kEntityExtentsInvalid, !box.isValidExtents());
  }
  calc->setContext(nullptr);
}

void NyGsEntityNode::invalidate(NyGsNode* parent, NyGsViewImpl* view, NyUInt32 mask)
{
  // Records do not depend on the view, so a view's own invalidation leaves them.
  if (view) return;
  clearRecords();
  setNodeFlags(kEntityVolatile, false);
  setNodeFlags(kChanged, true);
  if (parent) parent->setNodeFlags(kChanged, true);
}

void NyGsEntityNode::withStandIn(const NyGiDrawable* drawable, NyGiContext* context,
                                 StandInUser& user)
{
  NyStaticRxObject<NodeDrawable> standIn(this, drawable, context);
  user.use(&standIn);
}

bool NyGsEntityNode::isStandIn(const NyGiDrawable* drawable)
{
  return dynamic_cast<const StandIn*>(drawable) != nullptr;
}

void NyGsEntityNode::display(NyGiBaseVectorizer& vectorizer, bool root)
{
  // A hidden node is not drawn; its records stay for when it is shown again.
  if (nodeFlags() & kHidden) return;
  NyStaticRxObject<NodeDrawable> proxy(this, nullptr, vectorizer.context());
  if (root)
    vectorizer.doDraw(0, &proxy);
  else
    vectorizer.draw(&proxy);
}

// --- Container, block, light and material nodes ------------------------------------------

NyGsContainerNode::NyGsContainerNode(NyGsBaseModel* model, const NyGiDrawable* drawable,
                                     bool attach)
    : NyGsEntityNode(model, drawable, false)
{
  setNodeFlags(kContainer, true);
  if (attach) attachToDrawable(drawable);
}

NyGsBlockNode::NyGsBlockNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach)
    : NyGsEntityNode(model, drawable, false)
{
  if (attach) attachToDrawable(drawable);
}

NyGsLightNode::NyGsLightNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach)
    : NyGsEntityNode(model, drawable, attach)
{
}

NyGsMaterialNode::NyGsMaterialNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach)
    : NyGsNode(model, drawable)
{
  if (attach) attachToDrawable(drawable);
}
