// Tests of the vector writers' element records: boxes, polyline extents and copies, image points.
#include "VectorElements.h"

#include <gtest/gtest.h>

namespace
{
POLYLINE_ELEMENT polylineOf(std::initializer_list<NyGePoint2d> points)
{
  POLYLINE_ELEMENT p;
  p.points.assign(points.begin(), points.end());
  p.pointCount = static_cast<int32_t>(p.points.size());
  return p;
}
} // namespace

TEST(VectorElementsTest, PolylineExtentsCentreAndDistance)
{
  POLYLINE_ELEMENT p = polylineOf({{10, 0}, {0, 0}, {0, 5}, {10, 5}});
  ASSERT_TRUE(p.ComputeCentre());
  EXPECT_DOUBLE_EQ(p.extents.minX, 0);
  EXPECT_DOUBLE_EQ(p.extents.minY, 0);
  EXPECT_DOUBLE_EQ(p.extents.maxX, 10);
  EXPECT_DOUBLE_EQ(p.extents.maxY, 5);
  EXPECT_DOUBLE_EQ(p.centreX, 5);
  EXPECT_DOUBLE_EQ(p.centreY, 2.5);
  EXPECT_DOUBLE_EQ(p.DistanceToCentre(8, 6.5), 5.0);

  // One point has no extents; its centre stays at the origin.
  POLYLINE_ELEMENT single = polylineOf({{3, 4}});
  EXPECT_FALSE(single.ComputeExtents());
  EXPECT_DOUBLE_EQ(single.DistanceToCentre(3, 4), 5.0);
}

TEST(VectorElementsTest, CopiesTakeOnlyTheCountedPointsAndClearTheWrittenMark)
{
  POLYLINE_ELEMENT source = polylineOf({{0, 0}, {1, 0}, {1, 1}, {5, 5}, {9, 9}});
  source.pointCount = 3;
  source.written = 1;
  source.handle = "1F";
  source.polylineCode = 2;
  const POLYLINE_ELEMENT copy = POLYLINE_ELEMENT::CopyOf(source);
  ASSERT_EQ(copy.points.size(), 3u);
  EXPECT_EQ(copy.written, 0);
  EXPECT_EQ(copy.handle, "1F");
  EXPECT_EQ(copy.polylineCode, 2);
  EXPECT_DOUBLE_EQ(copy.extents.maxX, 1.0); // extents of the copied points only

  ARC_ELEMENT arc(1, 2, 3, 10, 20);
  arc.written = 1;
  arc.entityClassFlag = 1;
  const ARC_ELEMENT arcCopy = ARC_ELEMENT::CopyOf(arc);
  EXPECT_EQ(arcCopy.kind, kArcElement);
  EXPECT_EQ(arcCopy.written, 0);
  EXPECT_EQ(arcCopy.entityClassFlag, 0);
  EXPECT_DOUBLE_EQ(arcCopy.endAngle, 20);
}

TEST(VectorElementsTest, ImagePointsAreOneBased)
{
  IMAGE_ELEMENT image("a.png", 10, 20, 0.5);
  image.SetPoints({{1, 1}, {2, 2}});
  NyGePoint2d p;
  EXPECT_FALSE(image.GetPoint(0, p));
  EXPECT_FALSE(image.GetPoint(3, p));
  ASSERT_TRUE(image.GetPoint(1, p));
  EXPECT_DOUBLE_EQ(p.x, 1);
  EXPECT_TRUE(image.SetPoint(2, NyGePoint2d(7, 8)));
  ASSERT_TRUE(image.GetPoint(2, p));
  EXPECT_DOUBLE_EQ(p.y, 8);
}

TEST(VectorElementsTest, FreshRecordsAndBoxes)
{
  ELEMENT_LISTS lists;
  EXPECT_EQ(lists.colorIndex, 7);
  EXPECT_TRUE(lists.polylines.empty() && lists.fonts.empty() && lists.images.empty());
  ELEMENT bare;
  EXPECT_EQ(bare.kind, 0);
  EXPECT_EQ(bare.continuous, 1);
  EXPECT_EQ(LINE_ELEMENT().continuous, 0);

  BOX2D box;
  NyGePoint2d a, b;
  EXPECT_FALSE(box.GetCorners(a, b));
  box.AddPoint(5, 5);
  box.AddPoint(-1, 7);
  EXPECT_EQ(box.count, 3);
  EXPECT_DOUBLE_EQ(box.Width(), 6);
  EXPECT_DOUBLE_EQ(box.Height(), 2);
}
