// NyGeIntersectionUtils: the elementary line-plane and line-line intersections of the
// intersection code, used by vectors, points and linear entities.
#ifndef NY_GE_INTERSECTION_UTILS_H
#define NY_GE_INTERSECTION_UTILS_H

#include "NyGeTol.h"

class NyGePoint2d;
class NyGePoint3d;
class NyGeVector2d;
class NyGeVector3d;

// Line (linePoint, lineDir) against the plane (planePoint, planeNormal); neither vector needs
// to be normalised. Parallel (|normal . dir| < equalVector): sets inPlane when the line lies in
// the plane within equalPoint, returns inPlane and writes no point. Otherwise writes the
// meeting point, clears inPlane and returns true.
bool nyGeIntersectLinePlane(const NyGePoint3d& linePoint, const NyGeVector3d& lineDir,
                            const NyGePoint3d& planePoint, const NyGeVector3d& planeNormal,
                            bool& inPlane, NyGePoint3d& result, const NyGeTol& tol);

// Lines (p1, d1) and (p2, d2) with unit directions. Parallel: sets coincident when the lines
// are within equalPoint of each other and returns it, writing no point. Otherwise writes the
// midpoint of the closest points and returns true when they are closer than equalPoint.
bool nyGeIntersectLines(const NyGePoint3d& p1, const NyGeVector3d& d1, const NyGePoint3d& p2,
                        const NyGeVector3d& d2, bool& coincident, NyGePoint3d& result,
                        const NyGeTol& tol);

// A line (point, unit direction) against the full circle (centre, radius). A zero direction
// gives the line point when it lies on the circle. Otherwise the circle's two points whose
// tangent runs along the line are tried first: the first within equalPoint of the line is the
// tangent point (written when a slot is given) and sets tangent. Then the crossings of the
// quadratic: none for a negative discriminant, else two (equal when touching). True when the
// two crossings were produced, else the tangent flag.
bool nyGeLineCircleIntersect(const NyGePoint2d& linePoint, const NyGeVector2d& unitDirection,
                             const NyGePoint2d& centre, NyGePoint2d* tangentPoint, bool& tangent,
                             NyGePoint2d points[2], double radius, int& count, const NyGeTol& tol);

// The crossing points of two full circles: false when apart or one inside the other; concentric
// equal circles set coincident (no points); a touching pair gives one point on the line of the
// centres; otherwise two.
bool nyGeCircleCircleIntersect(const NyGePoint2d& centre1, const NyGePoint2d& centre2,
                               double radius1, double radius2, NyGePoint2d points[2], int& count,
                               bool& coincident, const NyGeTol& tol);

// A line against the full ellipse with perpendicular unit axes; ratio = majorRadius /
// minorRadius. Writes 0, 1 (touching) or 2 points.
void nyGeLineEllipseIntersect(const NyGePoint2d& linePoint, const NyGeVector2d& direction,
                              const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                              const NyGeVector2d& minorAxis, double majorRadius, double ratio,
                              int& count, NyGePoint2d points[2], const NyGeTol& tol);

// 2D lines (p1, u1) and (p2, u2) with unit directions. When |u1 x u2| > equalVector the crossing
// p1 + s u1 is written and the answer is true. Otherwise the lines are parallel: colinear is set
// when p2 lies within equalPoint of the first line, and it is also the answer (no point).
bool nyGeIntersectLines2d(const NyGePoint2d& p1, const NyGeVector2d& u1, const NyGePoint2d& p2,
                          const NyGeVector2d& u2, bool& colinear, NyGePoint2d& point,
                          const NyGeTol& tol);

// A line and a full ellipse center + a majorAxis + b minorAxis (unit axes; for a circle the
// radius and the ratio 1), worked in the ellipse's plane coordinates. A line perpendicular to
// the plane gives its position in the plane as the one point. Otherwise, when one of the two
// ellipse points whose tangent is parallel to the line lies within equalPoint of the line,
// touching is set and that point is written to touchPoint; the crossings come from the
// quadratic in the line parameter. count is 0 to 2.
void nyGeIntersectLineEllipse(const NyGePoint3d& linePoint, const NyGeVector3d& lineDirection,
                              const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                              const NyGeVector3d& minorAxis, NyGePoint3d& touchPoint,
                              double majorRadius, double ratio, bool& touching,
                              NyGePoint3d points[2], int& count, const NyGeTol& tol);

// The crossing points of two full circles (coplanar or not) and their count (0 to 2); coincident
// is set for two equal circles, which give no points.
void nyGeIntersectCircles(const NyGePoint3d& center1, const NyGeVector3d& refVec1,
                          const NyGeVector3d& minorAxis1, const NyGeVector3d& normal1,
                          const NyGePoint3d& center2, const NyGeVector3d& refVec2, double radius1,
                          double radius2, const NyGeVector3d& minorAxis2,
                          const NyGeVector3d& normal2, NyGePoint3d points[2], int& count,
                          bool& coincident, const NyGeTol& tol);

#endif
