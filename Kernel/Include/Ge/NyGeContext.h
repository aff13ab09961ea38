// NyGeContext: the geometry library's global tolerances, error and perpendicular-vector callbacks,
// entity-kind names and the not-implemented report.
//
// The callbacks hold their defaults from program load; nothing in the system replaces them or
// changes the tolerances after static initialisation, so every access is a plain read from any
// thread. Code that calls nyGeErrorFunc must be ready for it to return: a host handler may.
#ifndef NY_GE_CONTEXT_H
#define NY_GE_CONTEXT_H

#include "NyGe.h"
#include "NyGeTol.h"
#include "NyResult.h"

class NyGeVector3d;
class NyString;

// (1e-10, 1e-10): every operation called without a tolerance, and the comparison operators.
extern const NyGeTol nyGeDefaultTol;
// (0, 0): exact comparisons.
extern const NyGeTol nyGeZeroTol;
// (1e-9, 1e-9): the working tolerance of the NURBS, extrema and tracing routines.
extern const NyGeTol nyGeFineTol;

typedef void (*NyGeErrorFuncType)(NyResult);
typedef void (*NyGeOrthoVectorFuncType)(const NyGeVector3d&, NyGeVector3d&);

// Every geometry failure that cannot be expressed in a result goes through this callback.
extern NyGeErrorFuncType nyGeErrorFunc;
// Picks a vector perpendicular to the first argument into the second.
extern NyGeOrthoVectorFuncType nyGeOrthoVectorFunc;

// Raises NyError(code).
[[noreturn]] void nyGeDefaultErrorHandler(NyResult code);
// A unit vector perpendicular to v: in the XZ plane when v is close to the Z axis
// (|x| and |y| of the unit vector both below 1/64), otherwise in the XY plane.
void nyGeDefaultOrthoVector(const NyGeVector3d& v, NyGeVector3d& result);

// The kind's name ("kNurbCurve3d"); "???" outside 0 to 81.
NyString nyGeEntityKindName(NyGe::EntityKind kind);
// The same as a static narrow text.
const char* nyGeEntityKindNameA(NyGe::EntityKind kind);

// The not-implemented report of an operation that a kind of entity does not implement:
// calls nyGeErrorFunc(eNotImplementedYet); when the callback raises NyError with that code,
// raises NyError_GeNotImplemted naming the method and the kind instead; any other error
// passes. Returns only when the callback returns; the caller then returns its neutral value.
void nyGeReportNotImplemented(const char* method, NyGe::EntityKind kind);

#endif
