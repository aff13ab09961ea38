// NyGeArrays: the NyArray instances of points, vectors and parameters used across the geometry
// library.
#ifndef NY_GE_ARRAYS_H
#define NY_GE_ARRAYS_H

#include "NyArray.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

typedef NyArray<NyGePoint3d> NyGePoint3dArray;
typedef NyArray<NyGePoint2d> NyGePoint2dArray;
typedef NyArray<NyGeVector3d> NyGeVector3dArray;
typedef NyArray<NyGeVector2d> NyGeVector2dArray;
typedef NyArray<double> NyGeDoubleArray;
typedef NyArray<int> NyGeIntArray;

#endif
