// Tests of the 2D offset and composite curve handles: assignment in place or by copy, ownership
// of the base curve, and the composite's parameter mapping.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCompositeCurve2d.h"
#include "NyGeLine2d.h"
#include "NyGeOffsetCurve2d.h"

#include <gtest/gtest.h>

namespace
{
TEST(NyGeOffsetCurve2d, AssignmentKeepsTheImplementation)
{
  const NyGeLineSeg2d base(NyGePoint2d(0, 0), NyGePoint2d(4, 0));
  NyGeOffsetCurve2d a(base, 1.5);
  EXPECT_NE(a.curve(), &base) << "a copy of the base curve";
  EXPECT_EQ(a.offsetDistance(), 1.5);
  EXPECT_FALSE(a.isParamReversed());
  NyGeInterval r;
  a.getInterval(r);
  EXPECT_TRUE(r.isBounded() && r.upperBound() == 1.0);
  NyGeOffsetCurve2d b(base, -2.0, false);
  EXPECT_EQ(b.curve(), &base) << "refers to the caller's curve";
  NyGeEntity2dImpl* before = b.impl();
  b = a;
  EXPECT_EQ(b.impl(), before);
  EXPECT_EQ(b.offsetDistance(), 1.5);
  EXPECT_NE(b.curve(), a.curve()) << "an owned base curve is copied";
  b.reverseParam();
  EXPECT_TRUE(b.isParamReversed());
  b.reverseParam();
  EXPECT_FALSE(b.isParamReversed());
}

TEST(NyGeCompositeCurve2d, ParameterMapping)
{
  NyGeCurve2dPtrArray list;
  list.append(NySharedPtr<NyGeCurve2d>(new NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0))));
  list.append(NySharedPtr<NyGeCurve2d>(new NyGeLineSeg2d(NyGePoint2d(1, 0), NyGePoint2d(1, 1))));
  NyGeCompositeCurve2d c(list);
  int segment = -1;
  EXPECT_DOUBLE_EQ(c.globalToLocalParam(1.25, segment), 0.25);
  EXPECT_EQ(segment, 1);
  EXPECT_DOUBLE_EQ(c.localToGlobalParam(1, 0.5), 1.5);
  EXPECT_TRUE(c.evalPoint(1.5).isEqualTo(NyGePoint2d(1, 0.5)));
  NyGeCurve2dPtrArray shared;
  c.getCurveList(shared);
  EXPECT_EQ(shared[0].get(), list[0].get());
  RecordingErrorFunc rec;
  EXPECT_THROW(c.localToGlobalParam(5, 0.0), NyError);
  EXPECT_EQ(rec.codes().at(0), eInvalidInput);
  NyGeCompositeCurve2d empty{NyGeCurve2dPtrArray()};
  empty.globalToLocalParam(0.5, segment);
  EXPECT_EQ(segment, -1);
}

TEST(NyGeCompositeCurve2d, AssignmentFallsBackToCopy)
{
  NyGeCompositeCurve2d a, b;
  NyGeEntity2dImpl* before = a.impl();
  a = b;
  EXPECT_EQ(a.impl(), before);
  static_cast<NyGeEntity2d&>(a) = NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  EXPECT_EQ(a.type(), NyGe::kLine2d);
  a = b; // no longer a composite: the implementation is replaced by a copy
  EXPECT_EQ(a.type(), NyGe::kCompositeCrv2d);
  EXPECT_NE(a.impl(), b.impl());
}
} // namespace
