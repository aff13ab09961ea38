// NyGeHandleOps: the entity operations that every public 3D curve handle restates so that they
// return the handle's own type (copy, transformBy, translateBy, rotateBy, mirror, scaleBy).
#ifndef NY_GE_HANDLE_OPS_H
#define NY_GE_HANDLE_OPS_H

#include "NyGeEntity3d.h"
#include "NyGePoint3d.h"

// Placed in the public part of a handle class named Class.
#define NY_GE_HANDLE_ENTITY_OPS(Class)                                                             \
  Class* copy() const                                                                              \
  {                                                                                                \
    return static_cast<Class*>(NyGeEntity3d::copy());                                              \
  }                                                                                                \
  Class& transformBy(const NyGeMatrix3d& m)                                                        \
  {                                                                                                \
    NyGeEntity3d::transformBy(m);                                                                  \
    return *this;                                                                                  \
  }                                                                                                \
  Class& translateBy(const NyGeVector3d& v)                                                        \
  {                                                                                                \
    NyGeEntity3d::translateBy(v);                                                                  \
    return *this;                                                                                  \
  }                                                                                                \
  Class& rotateBy(double angle, const NyGeVector3d& axis,                                          \
                  const NyGePoint3d& center = NyGePoint3d::originPoint)                            \
  {                                                                                                \
    NyGeEntity3d::rotateBy(angle, axis, center);                                                   \
    return *this;                                                                                  \
  }                                                                                                \
  Class& mirror(const NyGePlane& plane)                                                            \
  {                                                                                                \
    NyGeEntity3d::mirror(plane);                                                                   \
    return *this;                                                                                  \
  }                                                                                                \
  Class& scaleBy(double factor, const NyGePoint3d& center = NyGePoint3d::originPoint)              \
  {                                                                                                \
    NyGeEntity3d::scaleBy(factor, center);                                                         \
    return *this;                                                                                  \
  }

#endif
