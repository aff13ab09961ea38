// Tests of the block attribute records and the per-space extents that the simple view keeps.
#include "simpleview/DrawingState.h"

#include "WriterShared.h"

#include "Ge/NyGePoint3d.h"

#include <gtest/gtest.h>

TEST(BlockAttributes, RecordsAreGroupedByReferenceAndEmptyValuesAreSkipped)
{
  ResetWriterSharedForTesting();
  ResetDrawingStateForTesting();
  EXPECT_EQ(AddBlockAttribute("1A", "vt_Attrib_1", NyString(L"ROOM"), NyString(L"  101"),
                              "vt_Attrib_1_1", 1),
            0);
  // A dot or only spaces is no value.
  EXPECT_EQ(
      AddBlockAttribute("1A", "vt_Attrib_1", NyString(L"X"), NyString(L"."), "vt_Attrib_1_2", 1),
      1);
  EXPECT_EQ(
      AddBlockAttribute("1A", "vt_Attrib_1", NyString(L"Y"), NyString(L"   "), "vt_Attrib_1_3", 1),
      1);
  AddBlockAttribute("2B", "vt_Attrib_2", NyString(L"ROOM"), NyString(L"102"), "vt_Attrib_2_1", 0);
  // The first set again, its handle in other case.
  AddBlockAttribute("1a", "vt_Attrib_1", NyString(L"NAME"), NyString(L"Office"), "vt_Attrib_1_4",
                    1);
  const std::vector<BLOCK_ATTRIBUTE_SET>& sets = Shared().blockAttributeSets;
  ASSERT_EQ(sets.size(), 2u);
  ASSERT_EQ(sets[0].attributes.size(), 2u);
  EXPECT_EQ(sets[0].id, "vt_Attrib_1");
  EXPECT_TRUE(sets[0].attributes[0].value == NyString(L"101"));
  EXPECT_EQ(sets[0].attributes[1].id, "vt_Attrib_1_4");
  ASSERT_EQ(sets[1].attributes.size(), 1u);
  EXPECT_EQ(sets[1].attributes[0].flag, 0);
  // The writer finds them by handle.
  const BLOCK_ATTRIBUTE_SET* found = FindBlockAttributeSet("2b");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->id, "vt_Attrib_2");
  // A new view starts a new list.
  ResetDrawingStateForView();
  EXPECT_TRUE(Shared().blockAttributeSets.empty());
  ResetWriterSharedForTesting();
}

namespace
{
NyGeExtents3d box(double x0, double y0, double x1, double y1)
{
  NyGeExtents3d b;
  b.addPoint(NyGePoint3d(x0, y0, 0));
  b.addPoint(NyGePoint3d(x1, y1, 0));
  return b;
}
} // namespace

TEST(SpaceExtents, BoxesGrowTheExtentsOfTheSpaceDrawn)
{
  ResetDrawingStateForTesting();
  // Only space 0 may start the lists.
  CurrentSpace = 2;
  UpdateSpaceExtents(box(0, 0, 1, 1));
  EXPECT_TRUE(SpaceExtents.empty());
  CurrentSpace = 0;
  UpdateSpaceExtents(box(5, 5, 20, 20));
  ASSERT_EQ(SpaceExtents.size(), 1u);
  // A box inside changes nothing; one outside grows the union.
  UpdateSpaceExtents(box(6, 6, 7, 7));
  EXPECT_DOUBLE_EQ(SpaceExtents[0].minPoint().x, 5.0);
  UpdateSpaceExtents(box(0, 0, 10, 10));
  EXPECT_DOUBLE_EQ(SpaceExtents[0].minPoint().x, 0.0);
  EXPECT_DOUBLE_EQ(SpaceExtents[0].maxPoint().y, 20.0);
  // Far-off boxes are dropped; exactly -1e8 is accepted.
  UpdateSpaceExtents(box(-100000001, 0, 1, 1));
  EXPECT_DOUBLE_EQ(SpaceExtents[0].minPoint().x, 0.0);
  UpdateSpaceExtents(box(-100000000, 0, 1, 1));
  EXPECT_DOUBLE_EQ(SpaceExtents[0].minPoint().x, -100000000.0);
  // A new space number appends one entry, whatever the number; an invalid box adds nothing.
  CurrentSpace = 3;
  UpdateSpaceExtents(NyGeExtents3d());
  EXPECT_EQ(SpaceExtents.size(), 1u);
  UpdateSpaceExtents(box(1, 1, 2, 2));
  ASSERT_EQ(SpaceExtents.size(), 2u);
  EXPECT_TRUE(SpaceExtentsSet[1]);
  // A negative space adds nothing once the lists exist.
  CurrentSpace = -1;
  UpdateSpaceExtents(box(50, 50, 60, 60));
  EXPECT_DOUBLE_EQ(SpaceExtents[1].maxPoint().x, 2.0);
  ResetDrawingStateForTesting();
}
