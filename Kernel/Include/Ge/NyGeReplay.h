// NyGeReplay: the recording hooks of the geometry operation replay: which operators are recorded,
// the begin and end calls, and the operator objects that curve modifications hand to them.
//
// An operator is made from the curve it works on, a method label and the call's inputs; it holds
// a result slot (result geometry, a code telling whether it is a 2D or a 3D entity, and whether
// the operator owns it). The caller deletes the operator after nyReplayEndOperator.
#ifndef NY_GE_REPLAY_H
#define NY_GE_REPLAY_H

#include "NyGeTol.h"
#include "NyString.h"

class NyGeCurve3d;
class NyGeReplayOperator;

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
