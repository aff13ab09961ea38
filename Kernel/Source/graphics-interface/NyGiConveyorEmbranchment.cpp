// NyGiConveyorEmbranchmentImpl: the two-way branch of the conveyor.
#include "Gi/NyGiConveyorEmbranchment.h"

#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "NyRxClass.h"

class NyGiConveyorEmbranchmentImpl
    : public NyGiConveyorNodeImpl<NyGiConveyorEmbranchmentImpl, NyGiConveyorEmbranchment>,
      public NyGiConveyorGeometry
{
  typedef NyGiConveyorNodeImpl<NyGiConveyorEmbranchmentImpl, NyGiConveyorEmbranchment> Node;

public:
  NyGiConveyorGeometry& effectiveInput()
  {
    NyGiConveyorGeometry* empty = &NyGiEmptyGeometry::kVoid();
    if (m_second.m_pDest == empty) return *m_pDestGeometry;
    if (m_pDestGeometry == empty) return *m_second.m_pDest;
    return *this;
  }

  NyGiConveyorOutput& secondOutput() override { return m_second; }
  bool hasDrawContextFlag(NyUInt32 mask) const override
  {
    return m_pCtx && (m_pCtx->drawContextFlags() & mask) != 0;
  }
  void setDrawContext(NyGiConveyorContext* drawContext) override { m_pCtx = drawContext; }
  void setDeviation(const NyArray<double>& deviations) override
  {
    m_deviations = deviations;
    m_pDeviation = nullptr;
  }
  void setDeviation(const NyGiDeviation* deviation) override { m_pDeviation = deviation; }

  // Both destinations, the first first.
  void plineProc(const NyGiPolyline& a, const NyGeMatrix3d* b, NyUInt32 c, NyUInt32 d) override
  {
    first().plineProc(a, b, c, d);
    second().plineProc(a, b, c, d);
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d* nn, const NyGeVector3d* e,
                    NyGsMarker m) override
  {
    first().polylineProc(n, p, nn, e, m);
    second().polylineProc(n, p, nn, e, m);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d* nn,
                   const NyGeVector3d* e) override
  {
    first().polygonProc(n, p, nn, e);
    second().polygonProc(n, p, nn, e);
  }
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    first().xlineProc(a, b);
    second().xlineProc(a, b);
  }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    first().rayProc(a, b);
    second().rayProc(a, b);
  }
  void meshProc(NyInt32 r, NyInt32 c, const NyGePoint3d* v, const NyGiEdgeData* e,
                const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    first().meshProc(r, c, v, e, f, vd);
    second().meshProc(r, c, v, e, f, vd);
  }
  void shellProc(NyInt32 nv, const NyGePoint3d* v, NyInt32 fs, const NyInt32* fl,
                 const NyGiEdgeData* e, const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    first().shellProc(nv, v, fs, fl, e, f, vd);
    second().shellProc(nv, v, fs, fl, e, f, vd);
  }
  void circleProc(const NyGePoint3d& c, double r, const NyGeVector3d& n,
                  const NyGeVector3d* e) override
  {
    first().circleProc(c, r, n, e);
    second().circleProc(c, r, n, e);
  }
  void circleProc2(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                   const NyGeVector3d* e) override
  {
    first().circleProc2(c, r, n, s, e);
    second().circleProc2(c, r, n, s, e);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* e) override
  {
    first().circleProc(a, b, c, e);
    second().circleProc(a, b, c, e);
  }
  void circularArcProc(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                       double sw, NyGiArcType t, const NyGeVector3d* e) override
  {
    first().circularArcProc(c, r, n, s, sw, t, e);
    second().circularArcProc(c, r, n, s, sw, t, e);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType t, const NyGeVector3d* e) override
  {
    first().circularArcProc(a, b, c, t, e);
    second().circularArcProc(a, b, c, t, e);
  }
  void ellipArcProc(const NyGeEllipArc3d& a, const NyGePoint3d* ends, NyGiArcType t,
                    const NyGeVector3d* e) override
  {
    first().ellipArcProc(a, ends, t, e);
    second().ellipArcProc(a, ends, t, e);
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    if (hasDrawContextFlag(0x20))
    {
      // The curve is reduced once, before the split.
      NyGePoint3dArray samples;
      NyGeInterval range;
      nurbs.getInterval(range);
      const double deviation = m_pDeviation ? m_pDeviation->deviation(1, NyGePoint3d::originPoint)
                                            : (m_deviations.length() > 1 ? m_deviations[1] : 0.0);
      nurbs.getSamplePoints(range.lowerBound(), range.upperBound(), deviation, samples, nullptr);
      polylineProc(NyInt32(samples.length()), samples.getPtr(), nullptr, nullptr, -1);
      return;
    }
    first().nurbsProc(nurbs);
    second().nurbsProc(nurbs);
  }
  void textProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s,
                const NyGeVector3d* e) override
  {
    // The text is measured once here, so that neither branch has to measure it again.
    if (m_pCtx && s)
    {
      NyGePoint3d lo, hi;
      NyGeExtents3d exact;
      m_pCtx->measureTextBox(s, m, l, r ? 4 : 0, lo, hi, nullptr, &exact);
      if (!exact.minPoint().isEqualTo(exact.maxPoint()))
      {
        textProc2(p, d, u, m, l, r, s, e, &exact);
        return;
      }
    }
    first().textProc(p, d, u, m, l, r, s, e);
    second().textProc(p, d, u, m, l, r, s, e);
  }
  void textProc2(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                 const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s, const NyGeVector3d* e,
                 const NyGeExtents3d* box) override
  {
    first().textProc2(p, d, u, m, l, r, s, e, box);
    second().textProc2(p, d, u, m, l, r, s, e, box);
  }
  void shapeProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u, int n,
                 const NyGiTextStyle* s, const NyGeVector3d* e) override
  {
    first().shapeProc(p, d, u, n, s, e);
    second().shapeProc(p, d, u, n, s, e);
  }
  void rasterImageProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* img, const NyGePoint2d* b, NyUInt32 nb, bool t,
                       double br, double c, double f) override
  {
    first().rasterImageProc(o, u, v, img, b, nb, t, br, c, f);
    second().rasterImageProc(o, u, v, img, b, nb, t, br, c, f);
  }
  void metafileProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* m, bool a, bool b) override
  {
    first().metafileProc(o, u, v, m, a, b);
    second().metafileProc(o, u, v, m, a, b);
  }
  void xlineProc2(const NyGePoint3d& b, const NyGeVector3d& d) override
  {
    first().xlineProc2(b, d);
    second().xlineProc2(b, d);
  }
  void rayProc2(const NyGePoint3d& b, const NyGeVector3d& d) override
  {
    first().rayProc2(b, d);
    second().rayProc2(b, d);
  }
  void setExtentsProc(const NyGePoint3d* p, bool t) override
  {
    first().setExtentsProc(p, t);
    second().setExtentsProc(p, t);
  }
  void shellProc2(NyInt32 nv, const NyGePoint3d* v, NyInt32 fs, const NyInt32* fl,
                  const NyUInt8* vb, const NyGiFaceData* f) override
  {
    first().shellProc2(nv, v, fs, fl, vb, f);
    second().shellProc2(nv, v, fs, fl, vb, f);
  }
  void boundaryInfoProc(NyGeBoundBlock3d& b, NyUInt32& f) override
  {
    first().boundaryInfoProc(b, f);
    second().boundaryInfoProc(b, f);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* p, const NyCmEntityColor* c,
                     const NyCmTransparency* t, const NyGeVector3d* nn, const NyGeVector3d* e,
                     const NyGsMarker* m, NyInt32 s) override
  {
    first().polypointProc(n, p, c, t, nn, e, m, s);
    second().polypointProc(n, p, c, t, nn, e, m, s);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& s, const NyGeVector3d& d) override
  {
    first().rowOfDotsProc(n, s, d);
    second().rowOfDotsProc(n, s, d);
  }
  void pointCloudProc(const NyGiPointCloud& c, const NyGiPointCloudFilter* f) override
  {
    first().pointCloudProc(c, f);
    second().pointCloudProc(c, f);
  }
  void edgeProc(const NyGiEdge2dArray& e, const NyGeMatrix3d* x) override
  {
    first().edgeProc(e, x);
    second().edgeProc(e, x);
  }

private:
  // The second output: holds its own destination and re-routes the node's sources when it
  // changes.
  class SecondOutput : public NyGiConveyorOutput
  {
  public:
    explicit SecondOutput(NyGiConveyorEmbranchmentImpl& owner) : m_owner(owner) {}
    void setDestGeometry(NyGiConveyorGeometry& dest) override
    {
      m_pDest = &dest;
      m_owner.updateLinks();
    }
    NyGiConveyorGeometry& destGeometry() const override { return *m_pDest; }

    NyGiConveyorEmbranchmentImpl& m_owner;
    NyGiConveyorGeometry* m_pDest = &NyGiEmptyGeometry::kVoid();
  };

  NyGiConveyorGeometry& first() const { return *m_pDestGeometry; }
  NyGiConveyorGeometry& second() const { return *m_second.m_pDest; }

  SecondOutput m_second{*this};

  NyGiConveyorContext* m_pCtx = nullptr;
  NyArray<double> m_deviations;
  const NyGiDeviation* m_pDeviation = nullptr;
};

NY_DEFINE_RTTI_MEMBERS(NyGiConveyorEmbranchment, NyGiConveyorNode)
NyRxObjectPtr NyGiConveyorEmbranchment::pseudoConstructor()
{
  return NyRxObjectPtr(
      static_cast<NyGiConveyorEmbranchment*>(new NyRxObjectImpl<NyGiConveyorEmbranchmentImpl>()),
      kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiConveyorEmbranchment, NyGiConveyorNode,
                       &NyGiConveyorEmbranchment::pseudoConstructor, 0, 0, 0, L"", L"", 0)
