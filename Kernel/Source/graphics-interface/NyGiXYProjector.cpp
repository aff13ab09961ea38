// NyGiXYProjectorImpl: the node that projects every primitive onto the XY plane.
#include "Gi/NyGiXYProjector.h"

#include <cmath>

#include "Ge/NyGeBoundBlock3d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyRxClass.h"

class NyGiXYProjectorImpl : public NyGiConveyorNodeImpl<NyGiXYProjectorImpl, NyGiXYProjector>,
                            public NyGiConveyorGeometry
{
public:
  NyGiXYProjectorImpl()
  {
    // The identity with its Z row zeroed: (x, y, z) goes to (x, y, 0).
    m_projection.entry[2][2] = 0.0;
  }

  NyGiConveyorGeometry& effectiveInput()
  {
    return m_bEnabled ? static_cast<NyGiConveyorGeometry&>(*this) : *m_pDestGeometry;
  }
  void enable() override
  {
    if (m_bEnabled) return;
    m_bEnabled = true;
    updateLinks();
  }
  void disable() override
  {
    if (!m_bEnabled) return;
    m_bEnabled = false;
    updateLinks();
  }
  bool enabled() const override { return m_bEnabled; }

  void plineProc(const NyGiPolyline& pl, const NyGeMatrix3d* xform, NyUInt32 from,
                 NyUInt32 count) override
  {
    const NyGeMatrix3d m = xform ? m_projection * *xform : m_projection;
    dest().plineProc(pl, &m, from, count);
  }
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform) override
  {
    const NyGeMatrix3d m = xform ? m_projection * *xform : m_projection;
    dest().edgeProc(edges, &m);
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d*, const NyGeVector3d* e,
                    NyGsMarker marker) override
  {
    dest().polylineProc(n, P(n, p), nullptr, E(e), marker);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d*,
                   const NyGeVector3d* e) override
  {
    dest().polygonProc(n, P(n, p), nullptr, E(e));
  }
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    dest().xlineProc(P(a), P(b));
  }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override { dest().rayProc(P(a), P(b)); }
  void xlineProc2(const NyGePoint3d& a, const NyGeVector3d& d) override
  {
    dest().xlineProc2(P(a), V(d));
  }
  void rayProc2(const NyGePoint3d& a, const NyGeVector3d& d) override
  {
    dest().rayProc2(P(a), V(d));
  }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* v, const NyGiEdgeData* e,
                const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    const NyGiFaceData* faces = snapFaces(f, (rows - 1) * (columns - 1));
    const NyGiVertexData* vertices = snapVertices(vd, rows * columns);
    dest().meshProc(rows, columns, P(rows * columns, v), e, faces, vertices);
  }
  void shellProc(NyInt32 nv, const NyGePoint3d* v, NyInt32 fs, const NyInt32* fl,
                 const NyGiEdgeData* e, const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    const NyGiFaceData* faces = snapFaces(f, faceCount(fs, fl));
    const NyGiVertexData* vertices = snapVertices(vd, nv);
    dest().shellProc(nv, P(nv, v), fs, fl, e, faces, vertices);
  }
  void shellProc2(NyInt32 nv, const NyGePoint3d* v, NyInt32 fs, const NyInt32* fl,
                  const NyUInt8* bytes, const NyGiFaceData* f) override
  {
    const NyGiFaceData* faces = snapFaces(f, faceCount(fs, fl));
    dest().shellProc2(nv, P(nv, v), fs, fl, bytes, faces);
  }
  void circleProc(const NyGePoint3d& c, double r, const NyGeVector3d& n,
                  const NyGeVector3d* e) override
  {
    if (faceOn(n)) return dest().circleProc(P(c), r, N(n), E(e));
    if (r == 0.0) return onePoint(c, e);
    m_circArc.set(c, n, r);
    ellipseOfArc(e, true);
  }
  void circleProc2(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                   const NyGeVector3d* e) override
  {
    if (faceOn(n)) return dest().circleProc2(P(c), r, N(n), V(s), E(e));
    if (r == 0.0) return onePoint(c, e);
    m_circArc.set(c, n, s, r, 0.0, 2.0 * M_PI);
    ellipseOfArc(e, true);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* e) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status == 0)
    {
      m_circArc.setAngles(0.0, 2.0 * M_PI);
      m_ellipArc.set(m_circArc);
      m_ellipArc.transformBy(m_projection);
      dest().ellipArcProc(m_ellipArc, nullptr, kNyGiArcChord, E(e));
      return;
    }
    if (status == 8)
    {
      const NyGePoint3d pts[3] = {P(a), P(b), P(c)};
      dest().polylineProc(3, pts, nullptr, E(e), -1);
      return;
    }
    onePoint(a, e);
  }
  void circularArcProc(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                       double sweep, NyGiArcType type, const NyGeVector3d* e) override
  {
    if (faceOn(n)) return dest().circularArcProc(P(c), r, N(n), V(s), sweep, type, E(e));
    m_circArc.set(c, n, s, r, 0.0, sweep);
    m_ellipArc.set(m_circArc);
    m_ellipArc.transformBy(m_projection);
    dest().ellipArcProc(m_ellipArc, nullptr, type, E(e));
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType type, const NyGeVector3d* e) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status == 0)
    {
      m_ellipArc.set(m_circArc);
      m_ellipArc.transformBy(m_projection);
      const NyGePoint3d ends[2] = {P(a), P(c)};
      dest().ellipArcProc(m_ellipArc, ends, type, E(e));
      return;
    }
    const NyGePoint3d pts[3] = {P(a), P(b), P(c)};
    if (type == kNyGiArcSimple)
      dest().polylineProc(3, pts, nullptr, E(e), -1);
    else
      dest().polygonProc(3, pts, nullptr, E(e));
  }
  void ellipArcProc(const NyGeEllipArc3d& arc, const NyGePoint3d* ends, NyGiArcType type,
                    const NyGeVector3d* e) override
  {
    m_ellipArc = arc;
    m_ellipArc.transformBy(m_projection);
    if (ends)
    {
      const NyGePoint3d projected[2] = {P(ends[0]), P(ends[1])};
      dest().ellipArcProc(m_ellipArc, projected, type, E(e));
    }
    else
      dest().ellipArcProc(m_ellipArc, nullptr, type, E(e));
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    m_nurbCurve = nurbs;
    m_nurbCurve.purgeFitData();
    m_nurbCurve.transformBy(m_projection);
    dest().nurbsProc(m_nurbCurve);
  }
  void textProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s,
                const NyGeVector3d* e) override
  {
    dest().textProc(P(p), V(d), V(u), m, l, r, s, E(e));
  }
  void textProc2(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                 const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s, const NyGeVector3d* e,
                 const NyGeExtents3d* box) override
  {
    dest().textProc2(P(p), V(d), V(u), m, l, r, s, E(e), box);
  }
  void shapeProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u, int n,
                 const NyGiTextStyle* s, const NyGeVector3d* e) override
  {
    dest().shapeProc(P(p), V(d), V(u), n, s, E(e));
  }
  void rasterImageProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* img, const NyGePoint2d* b, NyUInt32 nb, bool t,
                       double br, double c, double f) override
  {
    dest().rasterImageProc(P(o), V(u), V(v), img, b, nb, t, br, c, f);
  }
  void metafileProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* m, bool a, bool b) override
  {
    dest().metafileProc(P(o), V(u), V(v), m, a, b);
  }
  void setExtentsProc(const NyGePoint3d* points, bool transform) override
  {
    if (!transform) return dest().setExtentsProc(points, false);
    NyGeExtents3d box;
    box.addPoint(points[0]);
    box.addPoint(points[1]);
    box.transformBy(m_projection);
    const NyGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
    dest().setExtentsProc(corners, true);
  }
  NyInt32 conveyorInfoProc() override { return dest().conveyorInfoProc(); }
  NyInt32 boundingBlockProc(int kind, bool flag, const NyGePoint3d* point,
                            const NyGeBoundBlock3d* block) override
  {
    NyGePoint3d p;
    if (point) p = P(*point);
    if (!block) return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, nullptr);
    NyGeBoundBlock3d b = projected(*block);
    return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, &b);
  }
  void boundaryInfoProc(NyGeBoundBlock3d& block, NyUInt32& flags) override
  {
    NyGeBoundBlock3d b = projected(block);
    flags |= 0x7;
    dest().boundaryInfoProc(b, flags);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* p, const NyCmEntityColor* c,
                     const NyCmTransparency* t, const NyGeVector3d* normals,
                     const NyGeVector3d* extrusions, const NyGsMarker* m, NyInt32 s) override
  {
    const NyGePoint3d* points = P(n, p);
    const NyGeVector3d* snapped = nullptr;
    const NyGeVector3d* flattened = nullptr;
    if (normals && n > 0)
    {
      m_vertexNormals.resize(NyUInt32(n));
      for (NyInt32 i = 0; i < n; ++i)
        m_vertexNormals[NyUInt32(i)] = N(normals[i]);
      snapped = m_vertexNormals.getPtr();
    }
    if (extrusions && n > 0)
    {
      m_faceNormals.resize(NyUInt32(n));
      for (NyInt32 i = 0; i < n; ++i)
        m_faceNormals[NyUInt32(i)] = V(extrusions[i]);
      flattened = m_faceNormals.getPtr();
    }
    dest().polypointProc(n, points, c, t, snapped, flattened, m, s);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& s, const NyGeVector3d& d) override
  {
    dest().rowOfDotsProc(n, P(s), V(d));
  }
  void pointCloudProc(const NyGiPointCloud& c, const NyGiPointCloudFilter* f) override
  {
    // Point-cloud transform filters belong to a library this system does not have.
    dest().pointCloudProc(c, f);
  }

private:
  NyGiConveyorGeometry& dest() const { return *m_pDestGeometry; }
  static NyGePoint3d P(const NyGePoint3d& p) { return NyGePoint3d(p.x, p.y, 0.0); }
  static NyGeVector3d V(const NyGeVector3d& v) { return NyGeVector3d(v.x, v.y, 0.0); }
  static NyGeVector3d N(const NyGeVector3d& n)
  {
    return n.z < 0.0 ? NyGeVector3d(0, 0, -1) : NyGeVector3d(0, 0, 1);
  }
  static bool faceOn(const NyGeVector3d& n) { return n.isParallelTo(NyGeVector3d(0, 0, 1)); }
  const NyGePoint3d* P(NyInt32 n, const NyGePoint3d* points)
  {
    if (n <= 0 || !points) return points;
    m_points.resize(NyUInt32(n));
    NyGePoint3d* out = m_points.data();
    for (NyInt32 i = 0; i < n; ++i)
      out[i] = P(points[i]);
    return out;
  }
  // A projected extrusion; one along Z vanishes.
  const NyGeVector3d* E(const NyGeVector3d* e)
  {
    if (!e) return nullptr;
    m_extrusion = V(*e);
    return (m_extrusion.x == 0.0 && m_extrusion.y == 0.0) ? nullptr : &m_extrusion;
  }
  void onePoint(const NyGePoint3d& p, const NyGeVector3d* e)
  {
    const NyGePoint3d q = P(p);
    dest().polylineProc(1, &q, nullptr, E(e), -1);
  }
  void ellipseOfArc(const NyGeVector3d* e, bool closed)
  {
    m_ellipArc.set(m_circArc);
    m_ellipArc.transformBy(m_projection);
    const NyGePoint3d s = m_ellipArc.startPoint();
    const NyGePoint3d ends[2] = {s, s};
    dest().ellipArcProc(m_ellipArc, closed ? ends : nullptr, kNyGiArcChord, E(e));
  }
  static NyInt32 faceCount(NyInt32 size, const NyInt32* list)
  {
    NyInt32 faces = 0;
    for (NyInt32 i = 0; list && i < size;)
    {
      const NyInt32 c = list[i];
      if (c > 0) ++faces;
      i += (c < 0 ? -c : c) + 1;
    }
    return faces;
  }
  const NyGiFaceData* snapFaces(const NyGiFaceData* data, NyInt32 count)
  {
    if (!data || !data->normals() || count <= 0) return data;
    m_faceNormals.resize(NyUInt32(count));
    for (NyInt32 i = 0; i < count; ++i)
      m_faceNormals[NyUInt32(i)] = N(data->normals()[i]);
    m_faceData = *data;
    m_faceData.setNormals(m_faceNormals.getPtr());
    return &m_faceData;
  }
  const NyGiVertexData* snapVertices(const NyGiVertexData* data, NyInt32 count)
  {
    if (!data || !data->normals() || count <= 0) return data;
    m_vertexNormals.resize(NyUInt32(count));
    for (NyInt32 i = 0; i < count; ++i)
      m_vertexNormals[NyUInt32(i)] = N(data->normals()[i]);
    m_vertexData = *data;
    m_vertexData.setNormals(m_vertexNormals.getPtr());
    return &m_vertexData;
  }
  NyGeBoundBlock3d projected(const NyGeBoundBlock3d& block) const
  {
    NyGePoint3d base;
    NyGeVector3d s1, s2, s3;
    block.get(base, s1, s2, s3);
    return NyGeBoundBlock3d(P(base), V(s1), V(s2), V(s3));
  }

  bool m_bEnabled = false;
  NyGeMatrix3d m_projection;
  NyGePoint3dArray m_points;
  NyGeVector3dArray m_faceNormals;
  NyGeVector3dArray m_vertexNormals;
  NyGeVector3d m_extrusion;
  NyGeCircArc3d m_circArc;
  NyGeEllipArc3d m_ellipArc;
  NyGeNurbCurve3d m_nurbCurve;
  NyGiFaceData m_faceData;
  NyGiVertexData m_vertexData;
};

NY_DEFINE_RTTI_MEMBERS(NyGiXYProjector, NyGiConveyorNode)
NyRxObjectPtr NyGiXYProjector::pseudoConstructor()
{
  return NyRxObjectPtr(static_cast<NyGiXYProjector*>(new NyRxObjectImpl<NyGiXYProjectorImpl>()),
                       kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiXYProjector, NyGiConveyorNode, &NyGiXYProjector::pseudoConstructor, 0, 0,
                       0, L"", L"", 0)
