// NyGeNurbSurface: the tensor-product NURBS surface: definition, evaluation with derivatives,
// envelope and closure, and the properties (closure, seam smoothness, varying weights, poles)
// of each parameter direction.
#ifndef NY_GE_NURB_SURFACE_H
#define NY_GE_NURB_SURFACE_H

#include "NyGeKnotVector.h"
#include "NyGeSurface.h"

class NyGeNurbSurfaceImpl : public NyGeSurfaceImpl
{
  NY_GE_DECLARE_HEAP(NyGeNurbSurfaceImpl)
public:
  // Property bits of a direction.
  enum
  {
    kOpen = 1,
    kClosed = 2,
    kPeriodic = 4,
    kRational = 8,
    kNoPoles = 16,
    kPoleAtMin = 32,
    kPoleAtMax = 64,
    kPolesAtBoth = 128
  };

  NyGeNurbSurfaceImpl() = default;
  NyGeNurbSurfaceImpl(const NyGeNurbSurfaceImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kNurbSurface; }
  NyGeEntity3dImpl* copy() const override { return new NyGeNurbSurfaceImpl(*this); }

  // Stores the definition; the envelope becomes the knot range [knot[degree],
  // knot[numControlPoints]] of each direction. Control point (iU, iV) is at iU * nV + iV, its
  // weight likewise; no weights for a polynomial surface.
  void set(int degreeU, int degreeV, int propsInU, int propsInV, int numControlPointsInU,
           int numControlPointsInV, const NyGePoint3dArray& points, const NyGeDoubleArray& weights,
           const NyGeKnotVector& knotsU, const NyGeKnotVector& knotsV, const NyGeTol& tol);
  bool isValid() const { return m_uKnots.length() > 0 && m_vKnots.length() > 0; }
  int numControlPointsInU() const { return m_numU; }
  int numControlPointsInV() const { return m_numV; }
  int propsInU() const { return m_propsInU; }
  int propsInV() const { return m_propsInV; }

  void getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const override;
  // Bit kClosed of the direction's properties, and an envelope as long as the knot range.
  bool isClosedInU(const NyGeTol& tol) const override;
  bool isClosedInV(const NyGeTol& tol) const override;
  // Up to two derivatives in each direction (rational surfaces by the quotient rule); the normal
  // is Su x Sv.
  void evaluate(const NyGePoint2d& uv, int numDeriv, NyGeVector3d* values,
                NyGeVector3d* normal) const override;

  // The property bits of both directions from samples of the surface over its envelope; false,
  // with both untouched, when the envelope is not bounded on all four sides.
  virtual bool computeProps(int& propsInU, int& propsInV, const NyGeTol& tol) const;

private:
  int m_degreeU = 0, m_degreeV = 0;
  int m_propsInU = 0, m_propsInV = 0;
  int m_numU = 0, m_numV = 0;
  NyGePoint3dArray m_controlPoints;
  NyGeDoubleArray m_weights;
  NyGeKnotVector m_uKnots{1e-9}, m_vKnots{1e-9};
  NyGeInterval m_uInterval, m_vInterval;
  NyGeTol m_tol{1e-10, 1e-10};
};

class NyGeNurbSurface : public NyGeSurface
{
public:
  NyGeNurbSurface();
  NyGeNurbSurface(const NyGeNurbSurface& other);
  NyGeNurbSurface(int degreeU, int degreeV, int propsInU, int propsInV, int numControlPointsInU,
                  int numControlPointsInV, const NyGePoint3dArray& points,
                  const NyGeDoubleArray& weights, const NyGeKnotVector& knotsU,
                  const NyGeKnotVector& knotsV, const NyGeTol& tol = nyGeDefaultTol);

  // The property bits of each direction (closed, smooth seam, varying weights, poles).
  bool computeProps(int& propsInU, int& propsInV, const NyGeTol& tol = nyGeDefaultTol) const;

  NyGeNurbSurfaceImpl* nurbImpl() const { return static_cast<NyGeNurbSurfaceImpl*>(m_pImpl); }
};

#endif
