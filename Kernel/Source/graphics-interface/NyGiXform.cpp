// NyGiXformImpl: the transform node, which carries every primitive of the conveyor through one
// matrix classified once when it is set.
#include "Gi/NyGiXform.h"

#include <cmath>
#include <memory>

#include "Ge/NyGeBoundBlock3d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyCmEntityColor.h"
#include "NyError.h"
#include "NyRxClass.h"

NY_DEFINE_RTTI_MEMBERS(NyGiXform, NyGiConveyorNode)
NY_DEFINE_RTTI_MEMBERS(NyGiXformOptimizer, NyGiConveyorNode)

// Made in NyGiTranslationXform.cpp.
NyRxObjectPtr nyGiCreateTranslationXform();
NY_DEFINE_MEMBERS2(NyGiTranslationXform, NyGiXformOptimizer, &nyGiCreateTranslationXform, 0, 0, 0,
                   L"", L"", 0)

NyRxObjectPtr NyGiXformOptimizer::pseudoConstructor()
{
  return NyRxObjectPtr();
}
NY_DEFINE_INIT_MEMBERS(NyGiXformOptimizer, NyGiConveyorNode, nullptr, 0, 0, 0, L"", L"", 0)

namespace
{
// Matrices are classified against a tolerance far below any drawing's precision, so that only
// entries that differ in earnest leave the fast paths.
const double kClassTol = 1e-25;
const double kAxisTol = 1e-10;

// The kinds of matrix, decided in setTransform.
enum XformClass
{
  kIdentity = 0,
  kSimilarity = 1, // rotation, uniform scale, mirroring
  kOrthogonal = 2, // perpendicular axes of unequal length
  kSkewed = 3,     // axes not perpendicular
  kDegenerate = 4, // a zero or parallel axis
  kTranslation = 5 // handed to the translation node
};

bool isParallel(const NyGeVector3d& a, const NyGeVector3d& b)
{
  // Unit vectors: parallel when equal or opposite within the classification tolerance.
  return (a - b).lengthSqrd() <= kClassTol * kClassTol ||
         (a + b).lengthSqrd() <= kClassTol * kClassTol;
}

bool isExactlyZero(const NyGeVector3d& v)
{
  return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

bool isAxisParallel(const NyGeVector3d& v)
{
  int nonZero = (v.x != 0.0) + (v.y != 0.0) + (v.z != 0.0);
  return nonZero <= 1;
}
} // namespace

class NyGiXformImpl : public NyGiConveyorNodeImpl<NyGiXformImpl, NyGiXform>,
                      public NyGiConveyorGeometry
{
public:
  NyGiXformImpl() = default;
  ~NyGiXformImpl() override
  {
    if (m_pOptimizer) m_pOptimizer->attachXform(nullptr);
  }

  NyGiConveyorGeometry& effectiveInput()
  {
    if (m_class == kIdentity) return *m_pDestGeometry;
    if (m_class == kTranslation) return m_pOptimizer->optimizedGeometry();
    return *this;
  }

  // NyGiXform.
  void setTransform(const NyGeMatrix3d& xform) override;
  NyGeMatrix3d transform() const override { return m_matrix; }
  void setFlattenPolylines(bool flatten) override { m_bFlatten = flatten; }
  bool flattenPolylines() const override { return m_bFlatten; }

  // The primitives.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override
  {
    NyGeMatrix3d m = xform ? m_matrix * *xform : m_matrix;
    dest().plineProc(polyline, &m, fromIndex, numSegs);
  }
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform) override
  {
    NyGeMatrix3d m = xform ? m_matrix * *xform : m_matrix;
    dest().edgeProc(edges, &m);
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker marker) override
  {
    const NyGePoint3d* out = xformPoints(n, points, m_bFlatten);
    NyGeVector3d nn, ee;
    dest().polylineProc(n, out, N(normal, nn), E(extrusion, ee), marker);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override
  {
    const NyGePoint3d* out = xformPoints(n, points, m_bFlatten);
    NyGeVector3d nn, ee;
    dest().polygonProc(n, out, N(normal, nn), E(extrusion, ee));
  }
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    dest().xlineProc(P(a), P(b));
  }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override { dest().rayProc(P(a), P(b)); }
  void xlineProc2(const NyGePoint3d& base, const NyGeVector3d& dir) override
  {
    dest().xlineProc2(P(base), V(dir));
  }
  void rayProc2(const NyGePoint3d& base, const NyGeVector3d& dir) override
  {
    dest().rayProc2(P(base), V(dir));
  }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override;
  void shellProc2(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                  const NyInt32* faceList, const NyUInt8* vertexBytes,
                  const NyGiFaceData* faceData) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override;
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, const NyGeVector3d* extrusion) override;
  void circleProc(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third,
                  const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    if (!m_pNurbs) m_pNurbs.reset(new NyGeNurbCurve3d());
    *m_pNurbs = nurbs;
    m_pNurbs->purgeFitData();
    m_pNurbs->transformBy(m_matrix);
    dest().nurbsProc(*m_pNurbs);
  }
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* style, const NyGeVector3d* extrusion) override
  {
    NyGeVector3d ee;
    dest().textProc(P(position), V(direction), V(upVector), msg, length, raw, style,
                    E(extrusion, ee));
  }
  void textProc2(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                 const NyGiTextStyle* style, const NyGeVector3d* extrusion,
                 const NyGeExtents3d* box) override
  {
    NyGeVector3d ee;
    dest().textProc2(P(position), V(direction), V(upVector), msg, length, raw, style,
                     E(extrusion, ee), box);
  }
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* style,
                 const NyGeVector3d* extrusion) override
  {
    NyGeVector3d ee;
    dest().shapeProc(P(position), V(direction), V(upVector), shapeNumber, style, E(extrusion, ee));
  }
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* image, const NyGePoint2d* boundary,
                       NyUInt32 numBoundaryPoints, bool transparency, double brightness,
                       double contrast, double fade) override
  {
    // Perspective images need the image adaptor of the hidden-line library, which this
    // system does not have: their corner points are transformed like an affine image's.
    dest().rasterImageProc(P(origin), V(u), V(v), image, boundary, numBoundaryPoints, transparency,
                           brightness, contrast, fade);
  }
  void metafileProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    dest().metafileProc(P(origin), V(u), V(v), metafile, dcAligned, allowClipping);
  }
  void setExtentsProc(const NyGePoint3d* points, bool transform) override
  {
    if (!transform)
    {
      dest().setExtentsProc(points, transform);
      return;
    }
    NyGeExtents3d box;
    box.addPoint(points[0]);
    box.addPoint(points[1]);
    box.transformBy(m_matrix);
    NyGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
    dest().setExtentsProc(corners, true);
  }
  NyInt32 conveyorInfoProc() override { return dest().conveyorInfoProc(); }
  NyInt32 boundingBlockProc(int kind, bool flag, const NyGePoint3d* point,
                            const NyGeBoundBlock3d* block) override
  {
    NyGePoint3d p;
    if (point) p = P(*point);
    if (!block) return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, nullptr);
    NyGeBoundBlock3d b = transformedBlock(*block);
    return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, &b);
  }
  void boundaryInfoProc(NyGeBoundBlock3d& block, NyUInt32& flags) override
  {
    if (m_class == kIdentity)
    {
      dest().boundaryInfoProc(block, flags);
      return;
    }
    NyGeBoundBlock3d b = transformedBlock(block);
    flags |= 1;
    if (m_class > kSimilarity)
    {
      flags |= 2;
      if (m_class == kDegenerate || m_bProjective) flags |= 4;
    }
    dest().boundaryInfoProc(b, flags);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* points, const NyCmEntityColor* colors,
                     const NyCmTransparency* transparency, const NyGeVector3d* normals,
                     const NyGeVector3d* extrusions, const NyGsMarker* markers,
                     NyInt32 pointSize) override
  {
    const NyGePoint3d* out = xformPoints(n, points, false);
    const NyGeVector3d* outNormals = normals ? xformVectors(m_vectors1, n, normals) : nullptr;
    const NyGeVector3d* outExtrusions =
        extrusions ? xformVectors(m_vectors2, n, extrusions) : nullptr;
    dest().polypointProc(n, out, colors, transparency, outNormals, outExtrusions, markers,
                         pointSize);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step) override
  {
    dest().rowOfDotsProc(n, P(start), V(step));
  }
  void pointCloudProc(const NyGiPointCloud& cloud, const NyGiPointCloudFilter* filter) override
  {
    // Point-cloud transform filters belong to the point-cloud library, which this system does
    // not have: the cloud goes on with the caller's filter.
    dest().pointCloudProc(cloud, filter);
  }

private:
  NyGiConveyorGeometry& dest() const { return *m_pDestGeometry; }

  NyGePoint3d P(const NyGePoint3d& p) const
  {
    if (m_bProjective) return m_matrix * p;
    const auto& e = m_matrix.entry;
    if (m_bAxisAligned)
      return NyGePoint3d(e[0][0] * p.x + e[0][3], e[1][1] * p.y + e[1][3], e[2][2] * p.z + e[2][3]);
    return NyGePoint3d(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                       e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                       e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
  }
  NyGeVector3d V(const NyGeVector3d& v) const { return m_matrix * v; }
  // A transformed extrusion, dropped only when it is exactly zero.
  const NyGeVector3d* E(const NyGeVector3d* e, NyGeVector3d& out) const
  {
    if (!e) return nullptr;
    out = V(*e);
    return isExactlyZero(out) ? nullptr : &out;
  }
  // A transformed normal made unit.
  const NyGeVector3d* N(const NyGeVector3d* n, NyGeVector3d& out) const
  {
    if (!n) return nullptr;
    out = V(*n);
    if (isExactlyZero(out)) return nullptr;
    const double l2 = out.lengthSqrd();
    if (l2 != 1.0) out /= std::sqrt(l2);
    return &out;
  }
  const NyGePoint3d* xformPoints(NyInt32 n, const NyGePoint3d* points, bool flatten)
  {
    if (n <= 0 || !points) return points;
    if (m_points.length() < NyUInt32(n)) m_points.resize(NyUInt32(n));
    NyGePoint3d* out = m_points.data();
    for (NyInt32 i = 0; i < n; ++i)
    {
      out[i] = P(points[i]);
      if (flatten) out[i].z = 0.0;
    }
    return out;
  }
  const NyGeVector3d* xformVectors(NyGeVector3dArray& buffer, NyInt32 n,
                                   const NyGeVector3d* vectors) const
  {
    if (n <= 0) return vectors;
    if (buffer.length() < NyUInt32(n)) buffer.resize(NyUInt32(n));
    NyGeVector3d* out = buffer.data();
    for (NyInt32 i = 0; i < n; ++i)
      out[i] = V(vectors[i]);
    return out;
  }
  NyGeBoundBlock3d transformedBlock(const NyGeBoundBlock3d& block) const
  {
    NyGePoint3d base;
    NyGeVector3d s1, s2, s3;
    block.get(base, s1, s2, s3);
    NyGeBoundBlock3d out(P(base), V(s1), V(s2), V(s3));
    if (isAxisParallel(V(s1)) && isAxisParallel(V(s2)) && isAxisParallel(V(s3)))
    {
      NyGePoint3d lo, hi;
      out.getMinMaxPoints(lo, hi);
      out.set(lo, hi);
    }
    return out;
  }
  // Rewinds each face of a mirrored face list: the first vertex stays, the rest reverse.
  const NyInt32* rewoundFaceList(NyInt32 size, const NyInt32* faceList)
  {
    m_faceList.resize(NyUInt32(size));
    NyInt32* out = m_faceList.data();
    NyInt32 i = 0;
    while (i < size)
    {
      const NyInt32 count = faceList[i];
      const NyInt32 k = count < 0 ? -count : count;
      out[i] = count;
      if (i + k >= size)
      {
        // A truncated entry is copied as it stands.
        for (NyInt32 j = i + 1; j < size; ++j)
          out[j] = faceList[j];
        break;
      }
      if (k > 0)
      {
        out[i + 1] = faceList[i + 1];
        for (NyInt32 j = 1; j < k; ++j)
          out[i + 1 + j] = faceList[i + k - j + 1];
      }
      i += k + 1;
    }
    return out;
  }
  template <class T>
  const T* reversedEdges(NyArray<T>& buffer, const T* edges, NyInt32 size, const NyInt32* faceList)
  {
    if (!edges) return nullptr;
    buffer.resize(NyUInt32(size > 0 ? size : 1));
    T* out = buffer.data();
    NyInt32 i = 0, e = 0;
    while (i < size)
    {
      const NyInt32 count = faceList[i];
      const NyInt32 k = count < 0 ? -count : count;
      if (i + k > size - 1) break;
      for (NyInt32 j = 0; j < k; ++j)
        out[e + j] = edges[e + k - 1 - j];
      e += k;
      i += k + 1;
    }
    return out;
  }
  void sampleCurve(const NyGeCurve3d& curve, double from, double to, const NyGeVector3d& normal,
                   const NyGeVector3d* extrusion, bool closeIt)
  {
    NyGePoint3dArray samples;
    curve.getSamplePoints(from, to, 0.0, samples, nullptr);
    if (samples.isEmpty()) return;
    if (closeIt) samples[samples.length() - 1] = samples[0];
    polylineProc(NyInt32(samples.length()), samples.getPtr(), &normal, extrusion, -1);
  }
  NyGeCircArc3d& circArc()
  {
    if (!m_pCircArc) m_pCircArc.reset(new NyGeCircArc3d());
    return *m_pCircArc;
  }
  NyGeEllipArc3d& ellipArc()
  {
    if (!m_pEllipArc) m_pEllipArc.reset(new NyGeEllipArc3d());
    return *m_pEllipArc;
  }
  // The full circle of the scratch arc as a transformed ellipse, closed by its chord.
  void emitFullEllipse(const NyGeVector3d* extrusion, bool withOverrides)
  {
    NyGeEllipArc3d& e = ellipArc();
    e.set(circArc());
    e.transformBy(m_matrix);
    NyGeVector3d ee;
    if (withOverrides)
    {
      NyGePoint3d ends[2] = {e.startPoint(), e.startPoint()};
      dest().ellipArcProc(e, ends, kNyGiArcChord, E(extrusion, ee));
    }
    else
      dest().ellipArcProc(e, nullptr, kNyGiArcChord, E(extrusion, ee));
  }
  void circleCommon(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                    const NyGeVector3d& start, const NyGeVector3d* extrusion);

  NyGeMatrix3d m_matrix;
  double m_scale = 0.0;
  int m_class = kIdentity;
  bool m_bMirror = false;
  bool m_bProjective = false;
  bool m_bAxisAligned = true;
  bool m_bFlatten = false;
  NyGePoint3dArray m_points;
  NyGeVector3dArray m_vectors1;
  NyGeVector3dArray m_vectors2;
  NyArray<NyInt32> m_faceList;
  NyArray<NyUInt8> m_edgeVisibility;
  NyArray<NyGsMarker> m_edgeMarkers;
  NyArray<NyDbStub*> m_edgeLayers;
  NyArray<NyDbStub*> m_edgeLineTypes;
  NyArray<NyCmEntityColor> m_edgeTrueColors;
  NyArray<NyInt16> m_edgeColors;
  NyGiXformOptimizerPtr m_pOptimizer;
  std::unique_ptr<NyGeCircArc3d> m_pCircArc;
  std::unique_ptr<NyGeEllipArc3d> m_pEllipArc;
  std::unique_ptr<NyGeNurbCurve3d> m_pNurbs;
};

void NyGiXformImpl::setTransform(const NyGeMatrix3d& xform)
{
  m_matrix = xform;
  m_bProjective = false;
  m_bAxisAligned = false;
  const auto& e = m_matrix.entry;
  auto differs = [](double a, double b) { return std::fabs(a - b) > kClassTol; };
  const bool bottomDiffers = differs(e[3][0], 0.0) || differs(e[3][1], 0.0) ||
                             differs(e[3][2], 0.0) || differs(e[3][3], 1.0);
  bool linearIdentity = true;
  for (int r = 0; r < 3 && linearIdentity; ++r)
    for (int c = 0; c < 3; ++c)
      if (differs(e[r][c], r == c ? 1.0 : 0.0))
      {
        linearIdentity = false;
        break;
      }

  int newClass = kIdentity;
  bool general = true;
  if (linearIdentity)
  {
    if (bottomDiffers)
      m_bProjective = true;
    else
    {
      general = false;
      m_bMirror = false;
      if (!differs(e[0][3], 0.0) && !differs(e[1][3], 0.0) && !differs(e[2][3], 0.0))
        newClass = kIdentity;
      else
        newClass = kTranslation;
    }
  }
  else if (bottomDiffers)
    m_bProjective = true;

  if (general)
  {
    m_bMirror = m_matrix.det() < 0.0;
    NyGeVector3d axes[3] = {NyGeVector3d(e[0][0], e[1][0], e[2][0]),
                            NyGeVector3d(e[0][1], e[1][1], e[2][1]),
                            NyGeVector3d(e[0][2], e[1][2], e[2][2])};
    double lengths[3];
    bool allUnit = true;
    bool degenerate = false;
    for (int i = 0; i < 3; ++i)
    {
      const double l2 = axes[i].lengthSqrd();
      if (l2 <= kClassTol * kClassTol) degenerate = true;
      if (l2 != 1.0)
      {
        allUnit = false;
        lengths[i] = std::sqrt(l2);
        if (lengths[i] > 0.0) axes[i] /= lengths[i];
      }
      else
        lengths[i] = 1.0;
    }
    if (degenerate || isParallel(axes[0], axes[1]) || isParallel(axes[1], axes[2]) ||
        isParallel(axes[2], axes[0]))
      newClass = kDegenerate;
    else
    {
      const double dotTol = std::max(kClassTol, 1e-14);
      if (std::fabs(axes[0].dotProduct(axes[1])) > dotTol ||
          std::fabs(axes[1].dotProduct(axes[2])) > dotTol ||
          std::fabs(axes[2].dotProduct(axes[0])) > dotTol)
        newClass = kSkewed;
      else if (allUnit)
      {
        m_scale = 1.0;
        newClass = kSimilarity;
      }
      else
      {
        m_scale = std::max(lengths[0], std::max(lengths[1], lengths[2]));
        const double d1 = lengths[0] - lengths[1];
        const double d2 = lengths[0] - lengths[2];
        newClass = (d1 < -kAxisTol || d1 > kAxisTol || d2 < -kAxisTol || d2 > kAxisTol)
                       ? kOrthogonal
                       : kSimilarity;
      }
      if (newClass == kSimilarity)
        m_bAxisAligned = std::fabs(e[0][1]) <= kAxisTol && std::fabs(e[0][2]) <= kAxisTol &&
                         std::fabs(e[1][2]) <= kAxisTol && std::fabs(e[1][0]) <= kAxisTol &&
                         std::fabs(e[2][0]) <= kAxisTol && std::fabs(e[2][1]) <= kAxisTol;
    }
  }

  if (newClass == kTranslation)
  {
    if (!m_pOptimizer)
    {
      NyRxClass* pClass = NyGiTranslationXform::desc();
      if (!pClass) throw NyError(eNotInitializedYet);
      NyRxObjectPtr object = pClass->create();
      NyRxObject* translation =
          object.get() ? object->queryX(NyGiTranslationXform::desc()) : nullptr;
      if (!translation) throw NyError(eNotThatKindOfClass);
      translation->release();
      NyRxObject* optimizer = object->queryX(NyGiXformOptimizer::desc());
      if (!optimizer) throw NyError(eNotThatKindOfClass);
      m_pOptimizer.attach(static_cast<NyGiXformOptimizer*>(optimizer));
    }
    m_class = kTranslation;
    m_pOptimizer->attachXform(this);
  }
  else
    m_class = newClass;
  updateLinks();
}

void NyGiXformImpl::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                             const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                             const NyGiVertexData* vertexData)
{
  const NyInt32 count = rows * columns;
  const NyGePoint3d* out = xformPoints(count, vertices, false);
  NyGiVertexData vd;
  NyGiFaceData fd;
  if (vertexData)
  {
    vd = *vertexData;
    if (vertexData->normals())
      vd.setNormals(xformVectors(m_vectors1, count, vertexData->normals()));
  }
  if (faceData)
  {
    fd = *faceData;
    if (faceData->normals())
      fd.setNormals(xformVectors(m_vectors2, (rows - 1) * (columns - 1), faceData->normals()));
  }
  dest().meshProc(rows, columns, out, edgeData, faceData ? &fd : nullptr,
                  vertexData ? &vd : nullptr);
}

void NyGiXformImpl::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                              NyInt32 faceListSize, const NyInt32* faceList,
                              const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                              const NyGiVertexData* vertexData)
{
  if (faceListSize <= 0 || !faceList) return;
  const NyGePoint3d* out = xformPoints(numVertices, vertices, false);
  NyGiVertexData vd;
  NyGiFaceData fd;
  if (vertexData)
  {
    vd = *vertexData;
    if (vertexData->normals())
      vd.setNormals(xformVectors(m_vectors1, numVertices, vertexData->normals()));
  }
  if (faceData)
  {
    fd = *faceData;
    if (faceData->normals())
    {
      NyInt32 faces = 0;
      for (NyInt32 i = 0; i < faceListSize;)
      {
        const NyInt32 c = faceList[i];
        if (c > 0) ++faces;
        i += (c < 0 ? -c : c) + 1;
      }
      fd.setNormals(xformVectors(m_vectors2, faces, faceData->normals()));
    }
  }
  const NyInt32* list = faceList;
  NyGiEdgeData ed;
  if (m_bMirror)
  {
    list = rewoundFaceList(faceListSize, faceList);
    if (edgeData)
    {
      ed.setVisibility(
          reversedEdges(m_edgeVisibility, edgeData->visibility(), faceListSize, faceList));
      ed.setSelectionMarkers(
          reversedEdges(m_edgeMarkers, edgeData->selectionMarkers(), faceListSize, faceList));
      ed.setLayers(reversedEdges(m_edgeLayers, edgeData->layerIds(), faceListSize, faceList));
      ed.setLineTypes(
          reversedEdges(m_edgeLineTypes, edgeData->linetypeIds(), faceListSize, faceList));
      ed.setTrueColors(
          reversedEdges(m_edgeTrueColors, edgeData->trueColors(), faceListSize, faceList));
      ed.setColors(reversedEdges(m_edgeColors, edgeData->colors(), faceListSize, faceList));
      edgeData = &ed;
    }
  }
  dest().shellProc(numVertices, out, faceListSize, list, edgeData, faceData ? &fd : nullptr,
                   vertexData ? &vd : nullptr);
}

void NyGiXformImpl::shellProc2(NyInt32 numVertices, const NyGePoint3d* vertices,
                               NyInt32 faceListSize, const NyInt32* faceList,
                               const NyUInt8* vertexBytes, const NyGiFaceData* faceData)
{
  NyGiFaceData fd;
  if (faceData)
  {
    fd = *faceData;
    if (faceData->normals())
    {
      NyInt32 faces = 0;
      for (NyInt32 i = 0; i < faceListSize;)
      {
        const NyInt32 c = faceList[i];
        if (c > 0) ++faces;
        i += (c < 0 ? -c : c) + 1;
      }
      fd.setNormals(xformVectors(m_vectors2, faces, faceData->normals()));
    }
  }
  const NyInt32* list = m_bMirror ? rewoundFaceList(faceListSize, faceList) : faceList;
  const NyGePoint3d* out = xformPoints(numVertices, vertices, false);
  dest().shellProc2(numVertices, out, faceListSize, list, vertexBytes, faceData ? &fd : nullptr);
}

void NyGiXformImpl::circleCommon(const NyGePoint3d& center, double radius,
                                 const NyGeVector3d& normal, const NyGeVector3d& start,
                                 const NyGeVector3d* extrusion)
{
  if (m_bProjective)
  {
    NyGeCircArc3d& arc = circArc();
    arc.set(center, normal, start, radius, 0.0, 2.0 * M_PI);
    sampleCurve(arc, 0.0, 2.0 * M_PI, normal, extrusion, true);
    return;
  }
  NyGeVector3d ee;
  if (m_class == kIdentity)
  {
    dest().circleProc2(center, radius, normal, start, extrusion);
    return;
  }
  if (m_class == kSimilarity)
  {
    const NyGeVector3d q = normal.crossProduct(start);
    const NyGeVector3d vs = V(start).normal();
    const NyGeVector3d vn = vs.crossProduct(V(q)).normal();
    dest().circleProc2(P(center), radius * m_scale, vn, vs, E(extrusion, ee));
    return;
  }
  if (radius == 0.0)
  {
    const NyGePoint3d p = P(center);
    dest().polylineProc(1, &p, nullptr, E(extrusion, ee), -1);
    return;
  }
  circArc().set(center, normal, start, radius, 0.0, 2.0 * M_PI);
  emitFullEllipse(extrusion, true);
}

void NyGiXformImpl::circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                               const NyGeVector3d* extrusion)
{
  if (m_class == kIdentity && !m_bProjective)
  {
    dest().circleProc(center, radius, normal, extrusion);
    return;
  }
  circleCommon(center, radius, normal, normal.perpVector(), extrusion);
}

void NyGiXformImpl::circleProc2(const NyGePoint3d& center, double radius,
                                const NyGeVector3d& normal, const NyGeVector3d& startVector,
                                const NyGeVector3d* extrusion)
{
  circleCommon(center, radius, normal, startVector, extrusion);
}

void NyGiXformImpl::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                               const NyGePoint3d& third, const NyGeVector3d* extrusion)
{
  NyGeVector3d ee;
  if (!m_bProjective && m_class <= kSimilarity)
  {
    if (m_class == kIdentity)
      dest().circleProc(first, second, third, extrusion);
    else
      dest().circleProc(P(first), P(second), P(third), E(extrusion, ee));
    return;
  }
  NyGeCircArc3d& arc = circArc();
  int status = 0;
  arc.set(first, second, third, status);
  if (status != 0)
  {
    if (status == 8)
    {
      NyGePoint3d pts[3] = {P(first), P(second), P(third)};
      dest().polylineProc(3, pts, nullptr, E(extrusion, ee), -1);
    }
    else
    {
      const NyGePoint3d p = P(first);
      dest().polylineProc(1, &p, nullptr, E(extrusion, ee), -1);
    }
    return;
  }
  arc.setAngles(0.0, 2.0 * M_PI);
  if (m_bProjective)
  {
    const NyGeVector3d n = arc.normal();
    sampleCurve(arc, 0.0, 2.0 * M_PI, n, extrusion, true);
    return;
  }
  emitFullEllipse(extrusion, false);
}

void NyGiXformImpl::circularArcProc(const NyGePoint3d& center, double radius,
                                    const NyGeVector3d& normal, const NyGeVector3d& startVector,
                                    double sweepAngle, NyGiArcType arcType,
                                    const NyGeVector3d* extrusion)
{
  NyGeVector3d ee;
  if (m_bProjective)
  {
    NyGeCircArc3d& arc = circArc();
    arc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    sampleCurve(arc, 0.0, sweepAngle, normal, extrusion, false);
    return;
  }
  if (m_class == kIdentity)
  {
    dest().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
    return;
  }
  if (m_class == kSimilarity)
  {
    const NyGeVector3d s = startVector.normal();
    const NyGeVector3d q = normal.normal().crossProduct(s);
    const NyGeVector3d vs = V(s).normal();
    const NyGeVector3d vn = vs.crossProduct(V(q).normal()).normal();
    dest().circularArcProc(P(center), radius * m_scale, vn, vs, sweepAngle, arcType,
                           E(extrusion, ee));
    return;
  }
  circArc().set(center, normal, startVector, radius, 0.0, sweepAngle);
  NyGeEllipArc3d& e = ellipArc();
  e.set(circArc());
  e.transformBy(m_matrix);
  dest().ellipArcProc(e, nullptr, arcType, E(extrusion, ee));
}

void NyGiXformImpl::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                    const NyGePoint3d& end, NyGiArcType arcType,
                                    const NyGeVector3d* extrusion)
{
  NyGeVector3d ee;
  if (!m_bProjective && m_class <= kSimilarity)
  {
    if (m_class == kIdentity)
      dest().circularArcProc(start, point, end, arcType, extrusion);
    else
      dest().circularArcProc(P(start), P(point), P(end), arcType, E(extrusion, ee));
    return;
  }
  NyGeCircArc3d& arc = circArc();
  int status = 0;
  arc.set(start, point, end, status);
  if (status != 0)
  {
    NyGePoint3d pts[3] = {P(start), P(point), P(end)};
    if (arcType != kNyGiArcSimple)
      dest().polygonProc(3, pts, nullptr, E(extrusion, ee));
    else
      dest().polylineProc(3, pts, nullptr, E(extrusion, ee), -1);
    return;
  }
  if (m_bProjective)
  {
    const NyGeVector3d n = arc.normal();
    sampleCurve(arc, arc.startAng(), arc.endAng(), n, extrusion, false);
    return;
  }
  NyGeEllipArc3d& e = ellipArc();
  e.set(arc);
  e.transformBy(m_matrix);
  NyGePoint3d ends[2] = {P(start), P(end)};
  dest().ellipArcProc(e, ends, arcType, E(extrusion, ee));
}

void NyGiXformImpl::ellipArcProc(const NyGeEllipArc3d& ellipArcIn,
                                 const NyGePoint3d* endPointOverrides, NyGiArcType arcType,
                                 const NyGeVector3d* extrusion)
{
  NyGeVector3d ee;
  if (m_bProjective)
  {
    const NyGeVector3d n = ellipArcIn.majorAxis().crossProduct(ellipArcIn.minorAxis());
    NyGeInterval range;
    ellipArcIn.getInterval(range);
    sampleCurve(ellipArcIn, range.lowerBound(), range.upperBound(), n, extrusion, false);
    return;
  }
  if (m_class == kIdentity)
  {
    dest().ellipArcProc(ellipArcIn, endPointOverrides, arcType, extrusion);
    return;
  }
  NyGeEllipArc3d& e = ellipArc();
  e = ellipArcIn;
  e.transformBy(m_matrix);
  if (endPointOverrides)
  {
    NyGePoint3d ends[2] = {P(endPointOverrides[0]), P(endPointOverrides[1])};
    dest().ellipArcProc(e, ends, arcType, E(extrusion, ee));
  }
  else
    dest().ellipArcProc(e, nullptr, arcType, E(extrusion, ee));
}

NyRxObjectPtr NyGiXform::pseudoConstructor()
{
  return NyRxObjectPtr(static_cast<NyGiXform*>(new NyRxObjectImpl<NyGiXformImpl>()),
                       kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiXform, NyGiConveyorNode, &NyGiXform::pseudoConstructor, 0, 0, 0, L"",
                       L"", 0)
