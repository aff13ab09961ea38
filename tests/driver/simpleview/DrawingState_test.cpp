// Tests of the block attribute records that the simple view keeps for the writers.
#include "simpleview/DrawingState.h"

#include "WriterShared.h"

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
