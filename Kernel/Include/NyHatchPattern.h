// NyHatchPattern: the line families of a hatch pattern, as hatches and fill descriptions hold
// them.
#ifndef NY_HATCH_PATTERN_H
#define NY_HATCH_PATTERN_H

#include "NyArray.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeVector2d.h"

// One family of parallel lines: the direction, a point that one line passes through, the step
// from one line to the next, and the dash and gap lengths along a line (empty: continuous).
struct NyHatchPatternLine
{
  double m_dLineAngle = 0.0;
  NyGePoint2d m_basePoint;
  NyGeVector2d m_patternOffset;
  NyArray<double> m_dashes;
};

typedef NyArray<NyHatchPatternLine> NyHatchPattern;

#endif
