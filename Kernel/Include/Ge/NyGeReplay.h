// NyGeReplay: the recording hooks of the geometry operation replay: which operators are recorded,
// the begin and end calls, and the operator objects that curve modifications hand to them.
//
// An operator is made from the curve it works on, a method label and the call's inputs; it holds
// a result slot (result geometry, a code telling whether it is a 2D or a 3D entity, and whether
// the operator owns it). The caller deletes the operator after nyReplayEndOperator.
#ifndef NY_GE_REPLAY_H
#define NY_GE_REPLAY_H

#include "NyGeArrays.h"
#include "NyGeInterval.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeTol.h"
#include "NyGeVector3d.h"
#include "NyString.h"

#include <memory>

class NyGeBoundBlock2d;
class NyGeBoundBlock3d;
class NyGeCurve2d;
class NyGeCurve3d;
class NyGeReplayOperator;
class NyGeSurface;

// Result codes of the result slot.
enum
{
  kNyReplayResult2dEntity = 0x1001,
  kNyReplayResult3dEntity = 0x1002,
  kNyReplayResult3dCurve = 0x1003
};

// Whether operations of that operator name are recorded.
bool nyReplayIsEnabledFor(const char* operatorName, const void* unused = nullptr);
// Switches recording of one operator name on or off (off for every name at start-up).
void nyReplaySetEnabled(const char* operatorName, bool enabled);
// The operator is about to run (its inputs are written).
void nyReplayBeginOperator(NyGeReplayOperator* op);
// The operation has finished (its output and verdict are written).
void nyReplayEndOperator(NyGeReplayOperator* op);

// What a host installs to receive the recorded operators; begin is true for the begin call.
typedef void (*NyReplaySinkFunc)(NyGeReplayOperator* op, bool begin);
void nyReplaySetSink(NyReplaySinkFunc sink);

// Runs call() (returning R) under an operator from makeOp() when recording is on for the
// operator name: begin, call, finish(op, result) to store what the call gave, end, delete. An
// exception from the call deletes the operator and goes on. Without recording, call() alone.
template <class R, class MakeOp, class Call, class Finish>
R nyReplayRecordCall(const char* operatorName, MakeOp makeOp, Call call, Finish finish);

class NyGeReplayOperator
{
public:
  NyGeReplayOperator(const char* operatorName, const NyString& methodLabel);
  virtual ~NyGeReplayOperator();
  NyGeReplayOperator(const NyGeReplayOperator&) = delete;
  NyGeReplayOperator& operator=(const NyGeReplayOperator&) = delete;

  const char* operatorName() const { return m_operatorName; }
  const NyString& methodLabel() const { return m_methodLabel; }
  // Replaces the result; a result the operator owned is deleted first (as a 2D entity for the
  // 2D code, as a 3D entity otherwise).
  void setResult(void* entity, int code, bool owned);
  void* result() const { return m_result; }
  int resultCode() const { return m_resultCode; }
  bool ownsResult() const { return m_ownsResult; }

private:
  void releaseResult();

  const char* m_operatorName;
  NyString m_methodLabel;
  void* m_result = nullptr;
  int m_resultCode = 0;
  bool m_ownsResult = false;
};

// "setfitinfo": a change of a spline's fit data; also keeps the call's boolean answer.
class NyGeReplaySetFitInfo : public NyGeReplayOperator
{
public:
  NyGeReplaySetFitInfo(const NyGeCurve3d* curve, const NyString& methodLabel)
      : NyGeReplayOperator("setfitinfo", methodLabel), m_curve(curve)
  {
  }
  const NyGeCurve3d* curve() const { return m_curve; }
  void setAnswer(bool answer) { m_answer = answer; }
  bool answer() const { return m_answer; }

private:
  const NyGeCurve3d* m_curve;
  bool m_answer = false;
};

// "curve2d3dmodification": a change of a curve's definition.
class NyGeReplayCurve2d3dModification : public NyGeReplayOperator
{
public:
  NyGeReplayCurve2d3dModification(const NyGeCurve3d* curve, const NyString& methodLabel)
      : NyGeReplayOperator("curve2d3dmodification", methodLabel), m_curve(curve)
  {
  }
  const NyGeCurve3d* curve() const { return m_curve; }

private:
  const NyGeCurve3d* m_curve;
};

// "joinwith": joining another curve to this one; holds an owned copy of this curve as it was
// before the join and refers to the other curve.
class NyGeReplayJoinWith : public NyGeReplayOperator
{
public:
  NyGeReplayJoinWith(const NyGeCurve3d& curve, const NyGeCurve3d& other, const NyGeTol& tol);
  ~NyGeReplayJoinWith() override;
  const NyGeCurve3d* curveBefore() const { return m_curveBefore; }
  const NyGeCurve3d* other() const { return m_other; }
  const NyGeTol& tolerance() const { return m_tol; }

private:
  NyGeCurve3d* m_curveBefore;
  const NyGeCurve3d* m_other;
  NyGeTol m_tol;
};

// "Converttonurbs": the conversion of a curve to a NURBS curve; holds the converted curve.
class NyGeReplayConvertToNurbs : public NyGeReplayOperator
{
public:
  NyGeReplayConvertToNurbs(const NyGeCurve3d* source, double tol1, double tol2, bool flag)
      : NyGeReplayOperator("Converttonurbs", NyString(L"convertFrom")), m_source(source),
        m_tol1(tol1), m_tol2(tol2), m_flag(flag)
  {
  }
  const NyGeCurve3d* source() const { return m_source; }
  void setConverted(const NyGeCurve3d* curve) { m_converted = curve; }
  const NyGeCurve3d* converted() const { return m_converted; }

private:
  const NyGeCurve3d* m_source;
  double m_tol1, m_tol2;
  bool m_flag;
  const NyGeCurve3d* m_converted = nullptr;
};

// The entity that a query operator was made for: one of the three pointers is set.
struct NyGeReplayQueryEntity
{
  const NyGeCurve3d* curve3d = nullptr;
  const NyGeCurve2d* curve2d = nullptr;
  const NyGeSurface* surface = nullptr;
};

// "ProjectPoint": the parameter of a point on a curve or a surface. The points go to the list;
// the result is the parameter, (t, 0) for a curve and (u, v) for a surface, with its flags.
class NyGeReplayProjectPoint : public NyGeReplayOperator
{
public:
  NyGeReplayProjectPoint(const NyGeCurve3d* curve, const NyGePoint3d& point, int flag,
                         double equalPoint);
  NyGeReplayProjectPoint(const NyGeCurve2d* curve, const NyGePoint2d& point, int flag,
                         double equalPoint);
  NyGeReplayProjectPoint(const NyGeSurface* surface, const NyGePoint3d& point, int flag,
                         double equalPoint);

  const NyGeReplayQueryEntity& entity() const { return m_entity; }
  // The point asked about (a 2D point at z = 0).
  const NyGePoint3d& point() const { return m_point; }
  int flag() const { return m_flag; }
  double equalPoint() const { return m_equalPoint; }
  NyGePoint3dArray& points() { return m_points; }
  const NyGePoint3dArray& points() const { return m_points; }
  void setParameter(const NyGePoint2d& parameter) { m_parameter = parameter; }
  const NyGePoint2d& parameter() const { return m_parameter; }
  void setResultFlags(int flags) { m_resultFlags = flags; }
  int resultFlags() const { return m_resultFlags; }

private:
  NyGeReplayQueryEntity m_entity;
  NyGePoint3d m_point;
  int m_flag;
  double m_equalPoint;
  NyGePoint3dArray m_points;
  NyGePoint2d m_parameter;
  int m_resultFlags = 0;
};

// "closestpoint": a closest-point query of a curve (to a point or another curve, optionally
// along a projection direction or near a current parameter within ranges) or of a surface.
// Flag 0 marks the forms that return points, 1 the forms that fill points on the entity.
class NyGeReplayClosestPointTo : public NyGeReplayOperator
{
public:
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGePoint3d& point, const NyGeTol& tol,
                           int flag);
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGeCurve3d* other, const NyGeTol& tol,
                           int flag);
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGePoint3d& point,
                           const NyGeVector3d& direction, const NyGeTol& tol, int flag);
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGeCurve3d* other,
                           const NyGeVector3d& direction, const NyGeTol& tol, int flag);
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGePoint3d& point,
                           const NyGeInterval* range, const NyGeTol& tol, int flag,
                           double currentParam);
  NyGeReplayClosestPointTo(const NyGeCurve3d* curve, const NyGeCurve3d* other,
                           const NyGeInterval* range, const NyGeInterval* otherRange,
                           const NyGeTol& tol, int flag, double currentParam,
                           double otherCurrentParam);
  NyGeReplayClosestPointTo(const NyGeCurve2d* curve, const NyGePoint2d& point, const NyGeTol& tol,
                           int flag);
  NyGeReplayClosestPointTo(const NyGeCurve2d* curve, const NyGeCurve2d* other, const NyGeTol& tol,
                           int flag);
  NyGeReplayClosestPointTo(const NyGeCurve2d* curve, const NyGePoint2d& point,
                           const NyGeInterval* range, const NyGeTol& tol, int flag,
                           double currentParam);
  NyGeReplayClosestPointTo(const NyGeCurve2d* curve, const NyGeCurve2d* other,
                           const NyGeInterval* range, const NyGeInterval* otherRange,
                           const NyGeTol& tol, int flag, double currentParam,
                           double otherCurrentParam);
  NyGeReplayClosestPointTo(const NyGeSurface* surface, const NyGePoint3d& point, const NyGeTol& tol,
                           int flag);

  const NyGeReplayQueryEntity& entity() const { return m_entity; }
  // The other curve of the two-curve forms (3D or 2D), else null.
  const void* other() const { return m_other; }
  const NyGePoint3d& point() const { return m_point; }
  bool hasDirection() const { return m_hasDirection; }
  const NyGeVector3d& direction() const { return m_direction; }
  const NyGeTol& tolerance() const { return m_tol; }
  int flag() const { return m_flag; }
  // The ranges and current parameters of the local forms; a range is unbounded when none.
  const NyGeInterval& range(int i) const { return m_range[i]; }
  double currentParam(int i) const { return m_current[i]; }

  void setResultPoint(const NyGePoint3d& point) { m_resultPoint = point; }
  void setResultPoints(const NyGePoint3d& point, const NyGePoint3d& pointOnOther)
  {
    m_resultPoint = point;
    m_resultOtherPoint = pointOnOther;
  }
  void setResultParams(double param, double otherParam)
  {
    m_resultParams = NyGePoint2d(param, otherParam);
  }
  // The uv parameter of a filled point on a surface.
  void setResultUv(const NyGePoint2d& uv) { m_resultParams = uv; }
  const NyGePoint3d& resultPoint() const { return m_resultPoint; }
  const NyGePoint3d& resultOtherPoint() const { return m_resultOtherPoint; }
  const NyGePoint2d& resultParams() const { return m_resultParams; }

private:
  NyGeReplayClosestPointTo(const NyGeTol& tol, int flag);
  void setRanges(const NyGeInterval* range, const NyGeInterval* otherRange);

  NyGeReplayQueryEntity m_entity;
  const void* m_other = nullptr;
  NyGePoint3d m_point;
  bool m_hasDirection = false;
  NyGeVector3d m_direction;
  NyGeTol m_tol;
  int m_flag;
  NyGeInterval m_range[2];
  double m_current[2] = {0.0, 0.0};
  NyGePoint3d m_resultPoint, m_resultOtherPoint;
  NyGePoint2d m_resultParams;
};

// "Findboundingbox": a bounding block of a curve over a range; flag 1 for the general block,
// 0 for the axis-aligned box. The result is a copy of the block.
class NyGeReplayFindBoundingBox : public NyGeReplayOperator
{
public:
  NyGeReplayFindBoundingBox(const NyGeCurve3d* curve, const NyGeInterval& range, int flag,
                            int option);
  NyGeReplayFindBoundingBox(const NyGeCurve2d* curve, const NyGeInterval& range, int flag,
                            int option);
  ~NyGeReplayFindBoundingBox() override;

  const NyGeReplayQueryEntity& entity() const { return m_entity; }
  const NyGeInterval& range() const { return m_range; }
  int flag() const { return m_flag; }
  int option() const { return m_option; }
  void setBlock(const NyGeBoundBlock3d& block);
  void setBlock(const NyGeBoundBlock2d& block);
  const NyGeBoundBlock3d* block3d() const { return m_block3d.get(); }
  const NyGeBoundBlock2d* block2d() const { return m_block2d.get(); }

private:
  NyGeReplayQueryEntity m_entity;
  NyGeInterval m_range;
  int m_flag;
  int m_option;
  std::unique_ptr<NyGeBoundBlock3d> m_block3d;
  std::unique_ptr<NyGeBoundBlock2d> m_block2d;
};

template <class R, class MakeOp, class Call, class Finish>
R nyReplayRecordCall(const char* operatorName, MakeOp makeOp, Call call, Finish finish)
{
  if (!nyReplayIsEnabledFor(operatorName)) return call();
  auto* op = makeOp();
  R result;
  try
  {
    nyReplayBeginOperator(op);
    result = call();
  }
  catch (...)
  {
    delete op;
    throw;
  }
  finish(op, result);
  nyReplayEndOperator(op);
  delete op;
  return result;
}

#endif
