// Tests of the DWG header variables section: the order and kinds of the reads for each file
// version and filer kind, checked against the section's layout table, and the values decoded.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
enum Kind
{
  kI64,
  kReal,
  kText,
  kI32,
  kI16,
  kHardPointer,
  kHardOwner,
  kU8,
  kI8,
  kBit,
  kDate,
  kColor,
  kHandle,
  kPoint3d,
  kPoint2d
};
enum Condition
{
  kAll,
  kAbove,
  kAtMost,
  kFileOnly,
  kPlotStyleById,
  kUndoOnly
};
struct Row
{
  int number;
  Condition condition;
  int version;
  Kind kind;
  int count;
};

// The layout of the header section: row, condition, kind of read, number of values.
const Row kRows[] = {
    {1, kAbove, 29, kI64, 1},
    {2, kAll, 0, kReal, 1},
    {3, kAll, 0, kReal, 1},
    {4, kAll, 0, kReal, 1},
    {5, kAll, 0, kReal, 1},
    {6, kAll, 0, kText, 1},
    {7, kAll, 0, kText, 1},
    {8, kAll, 0, kText, 1},
    {9, kAll, 0, kText, 1},
    {10, kAll, 0, kI32, 1},
    {11, kAll, 0, kI32, 1},
    {12, kAtMost, 21, kI16, 1},
    {13, kAtMost, 23, kHardPointer, 1},
    {14, kAll, 0, kBit, 2},
    {15, kAtMost, 21, kBit, 1},
    {16, kAll, 0, kBit, 7},
    {17, kAtMost, 21, kBit, 1},
    {18, kAbove, 23, kBit, 1},
    {19, kAll, 0, kBit, 4},
    {20, kAtMost, 21, kBit, 1},
    {21, kAtMost, 21, kBit, 1},
    {22, kAll, 0, kBit, 2},
    {23, kAtMost, 21, kBit, 1},
    {24, kAll, 0, kBit, 3},
    {25, kAtMost, 21, kBit, 1},
    {26, kAll, 0, kBit, 2},
    {27, kAll, 0, kI16, 1},
    {28, kAtMost, 21, kI16, 1},
    {29, kAll, 0, kI16, 5},
    {30, kAtMost, 21, kI16, 1},
    {31, kAll, 0, kI16, 1},
    {32, kAtMost, 21, kI16, 1},
    {33, kAll, 0, kI16, 1},
    {34, kAtMost, 21, kI16, 1},
    {35, kAbove, 23, kI32, 1},
    {36, kAbove, 23, kI32, 1},
    {37, kAbove, 23, kI32, 1},
    {38, kAll, 0, kI16, 19},
    {39, kAll, 0, kReal, 21},
    {40, kAll, 0, kText, 1},
    {41, kAll, 0, kDate, 2},
    {42, kAbove, 23, kI32, 1},
    {43, kAbove, 23, kI32, 1},
    {44, kAbove, 23, kI32, 1},
    {45, kAll, 0, kDate, 2},
    {46, kAll, 0, kColor, 1},
    {47, kFileOnly, 0, kHandle, 1},
    {48, kAll, 0, kHardPointer, 3},
    {49, kAbove, 25, kHardPointer, 1},
    {50, kAll, 0, kHardPointer, 2},
    {51, kAbove, 21, kReal, 1},
    {52, kAll, 0, kPoint3d, 3},
    {53, kAll, 0, kPoint2d, 2},
    {54, kAll, 0, kReal, 1},
    {55, kAll, 0, kPoint3d, 3},
    {56, kAll, 0, kHardPointer, 1},
    {57, kAbove, 21, kHardPointer, 1},
    {58, kAbove, 21, kI16, 1},
    {59, kAbove, 21, kHardPointer, 1},
    {60, kAbove, 21, kPoint3d, 6},
    {61, kAll, 0, kPoint3d, 3},
    {62, kAll, 0, kPoint2d, 2},
    {63, kAll, 0, kReal, 1},
    {64, kAll, 0, kPoint3d, 3},
    {65, kAll, 0, kHardPointer, 1},
    {66, kAbove, 21, kHardPointer, 1},
    {67, kAbove, 21, kI16, 1},
    {68, kAbove, 21, kHardPointer, 1},
    {69, kAbove, 21, kPoint3d, 6},
    {70, kAbove, 21, kText, 2},
    {71, kAtMost, 21, kBit, 11},
    {72, kAtMost, 21, kU8, 2},
    {73, kAtMost, 21, kBit, 2},
    {74, kAtMost, 21, kU8, 3},
    {75, kAtMost, 21, kBit, 1},
    {76, kAtMost, 21, kU8, 4},
    {77, kAtMost, 21, kI16, 6},
    {78, kAtMost, 21, kHardPointer, 1},
    {79, kAll, 0, kReal, 9},
    {80, kAbove, 25, kReal, 2},
    {81, kAbove, 25, kI16, 1},
    {82, kAbove, 25, kColor, 1},
    {83, kAbove, 21, kBit, 6},
    {84, kAbove, 21, kI16, 3},
    {85, kAbove, 25, kI16, 1},
    {86, kAll, 0, kReal, 8},
    {87, kAtMost, 21, kText, 2},
    {88, kAtMost, 21, kText, 1},
    {89, kAtMost, 21, kText, 1},
    {90, kAtMost, 21, kText, 1},
    {91, kAbove, 21, kReal, 1},
    {92, kAbove, 21, kBit, 1},
    {93, kAbove, 21, kI16, 1},
    {94, kAbove, 21, kBit, 4},
    {95, kAll, 0, kColor, 3},
    {96, kAbove, 21, kI16, 11},
    {97, kAbove, 21, kBit, 2},
    {98, kAbove, 21, kI16, 4},
    {99, kAbove, 21, kBit, 1},
    {100, kAbove, 21, kI16, 1},
    {101, kAbove, 25, kBit, 1},
    {102, kAbove, 27, kBit, 1},
    {103, kAbove, 27, kReal, 1},
    {104, kAbove, 27, kText, 1},
    {105, kAbove, 27, kReal, 1},
    {106, kAbove, 27, kText, 1},
    {107, kAbove, 21, kHardPointer, 5},
    {108, kAbove, 25, kHardPointer, 3},
    {109, kAbove, 21, kI16, 2},
    {110, kAll, 0, kHardOwner, 1},
    {111, kAll, 0, kHardOwner, 1},
    {112, kAll, 0, kHardOwner, 1},
    {113, kAll, 0, kHardOwner, 1},
    {114, kAll, 0, kHardOwner, 1},
    {115, kAll, 0, kHardOwner, 1},
    {116, kAll, 0, kHardOwner, 1},
    {117, kAll, 0, kHardOwner, 1},
    {118, kAll, 0, kHardOwner, 1},
    {119, kAtMost, 23, kHardOwner, 1},
    {120, kAll, 0, kHardPointer, 1},
    {121, kAll, 0, kHardPointer, 1},
    {122, kAll, 0, kHardOwner, 1},
    {123, kAbove, 21, kI16, 2},
    {124, kAbove, 21, kText, 2},
    {125, kAbove, 21, kHardPointer, 1},
    {126, kAbove, 21, kHardPointer, 1},
    {127, kAbove, 21, kHardPointer, 1},
    {128, kAbove, 23, kHardPointer, 1},
    {129, kAbove, 23, kHardPointer, 1},
    {130, kAbove, 25, kHardPointer, 1},
    {131, kAbove, 29, kHardPointer, 1},
    {132, kAbove, 21, kI32, 1},
    {133, kAbove, 21, kI16, 2},
    {134, kPlotStyleById, 21, kHardPointer, 1},
    {135, kAbove, 21, kText, 2},
    {136, kAbove, 23, kU8, 3},
    {137, kAbove, 23, kI8, 1},
    {138, kAbove, 23, kU8, 2},
    {139, kAbove, 23, kI16, 2},
    {140, kAbove, 23, kU8, 2},
    {141, kAbove, 23, kText, 1},
    {142, kAll, 0, kHardPointer, 1},
    {143, kAll, 0, kHardPointer, 1},
    {144, kAll, 0, kHardPointer, 1},
    {145, kAll, 0, kHardPointer, 1},
    {146, kAll, 0, kHardPointer, 1},
    {147, kAbove, 25, kBit, 1},
    {148, kAbove, 25, kI32, 1},
    {149, kAbove, 25, kI32, 1},
    {150, kAbove, 25, kReal, 1},
    {151, kAbove, 25, kReal, 5},
    {152, kAbove, 25, kI8, 2},
    {153, kAbove, 25, kReal, 6},
    {154, kAbove, 25, kI16, 1},
    {155, kAbove, 25, kI8, 1},
    {156, kAbove, 25, kReal, 3},
    {157, kAbove, 25, kI32, 1},
    {158, kAbove, 25, kI8, 4},
    {159, kAbove, 25, kBit, 1},
    {160, kAbove, 25, kColor, 1},
    {161, kAbove, 25, kHardPointer, 3},
    {162, kAbove, 25, kI8, 1},
    {163, kAbove, 25, kReal, 1},
    {164, kUndoOnly, 25, kHardPointer, 1},
    {165, kUndoOnly, 25, kHardPointer, 1},
    {166, kUndoOnly, 25, kHardPointer, 1},
    {167, kUndoOnly, 25, kHardPointer, 1},
    {168, kUndoOnly, 25, kHardPointer, 1},
    {169, kUndoOnly, 25, kHardPointer, 1},
    {170, kUndoOnly, 25, kHardPointer, 1},
    {171, kUndoOnly, 25, kHardPointer, 1},
    {172, kUndoOnly, 25, kHardPointer, 1},
    {173, kUndoOnly, 25, kHardPointer, 1},
    {174, kUndoOnly, 25, kHardPointer, 1},
    {175, kUndoOnly, 25, kHardPointer, 1},
    {176, kUndoOnly, 25, kHardPointer, 1},
    {177, kUndoOnly, 25, kHardPointer, 1},
};

// One read the section is expected to make.
struct Step
{
  int row;
  Kind kind;
};

// The reads of the layout for a version and filer kind; a date is two 32-bit reads, a colour
// one 16-bit index before version 24 and index, word and flag byte from 24 on.
std::vector<Step> expectedReads(int version, int filerType, bool plotStyleById)
{
  std::vector<Step> steps;
  for (const Row& row : kRows)
  {
    bool present = true;
    switch (row.condition)
    {
    case kAll:
      break;
    case kAbove:
      present = version > row.version;
      break;
    case kAtMost:
      present = version <= row.version;
      break;
    case kFileOnly:
      present = filerType == 0;
      break;
    case kPlotStyleById:
      present = version > row.version && plotStyleById;
      break;
    case kUndoOnly:
      present = version > row.version && filerType == 2;
      break;
    }
    if (!present) continue;
    for (int i = 0; i < row.count; ++i)
    {
      if (row.kind == kDate)
      {
        steps.push_back({row.number, kI32});
        steps.push_back({row.number, kI32});
      }
      else if (row.kind == kColor)
      {
        steps.push_back({row.number, kI16});
        if (version >= 24)
        {
          steps.push_back({row.number, kI32});
          steps.push_back({row.number, kU8});
        }
      }
      else
        steps.push_back({row.number, row.kind});
    }
  }
  return steps;
}

// A filer that checks each read against the expected steps and answers zero, or the value set
// for a (row, occurrence) pair.
class ScriptedFiler : public NyStaticRxObject<NyDbDwgFiler>
{
public:
  ScriptedFiler(int version, int type, std::vector<Step> steps)
      : m_version(version), m_type(type), m_steps(std::move(steps))
  {
  }
  std::map<std::pair<int, int>, NyInt64> values;
  std::vector<std::string> mismatches;
  size_t position = 0;
  bool complete() const { return position == m_steps.size(); }

  NyDb::FilerType filerType() const override { return static_cast<NyDb::FilerType>(m_type); }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }
  void seek(NyInt64, int) override {}
  NyUInt64 tell() const override { return position; }

  NyInt64 next(Kind kind)
  {
    if (position >= m_steps.size())
    {
      mismatches.push_back("read past the layout, kind " + std::to_string(kind));
      ++position;
      return 0;
    }
    const Step step = m_steps[position++];
    if (step.kind != kind)
      mismatches.push_back("row " + std::to_string(step.row) + " expected kind " +
                           std::to_string(step.kind) + ", read " + std::to_string(kind));
    const int occurrence = m_occurrences[step.row]++;
    auto found = values.find({step.row, occurrence});
    return found == values.end() ? 0 : found->second;
  }

  bool rdBool() override { return next(kBit) != 0; }
  NyInt8 rdInt8() override { return static_cast<NyInt8>(next(kI8)); }
  NyUInt8 rdUInt8() override { return static_cast<NyUInt8>(next(kU8)); }
  NyInt16 rdInt16() override { return static_cast<NyInt16>(next(kI16)); }
  NyInt32 rdInt32() override { return static_cast<NyInt32>(next(kI32)); }
  NyInt64 rdInt64() override { return next(kI64); }
  double rdDouble() override { return static_cast<double>(next(kReal)); }
  NyString rdString() override
  {
    next(kText);
    return NyString();
  }
  void rdBytes(void*, NyUInt32) override {}
  void rdBinaryChunk(NyBinaryData&) override {}
  void* rdAddress() override { return nullptr; }
  NyDbHandle rdDbHandle() override { return NyDbHandle(static_cast<NyUInt64>(next(kHandle))); }
  NyDbObjectId rdSoftOwnershipId() override { return NyDbObjectId(); }
  NyDbObjectId rdHardOwnershipId() override
  {
    next(kHardOwner);
    return NyDbObjectId();
  }
  NyDbObjectId rdSoftPointerId() override { return NyDbObjectId(); }
  NyDbObjectId rdHardPointerId() override
  {
    next(kHardPointer);
    return NyDbObjectId();
  }
  NyGePoint2d rdPoint2d() override
  {
    const double x = static_cast<double>(next(kPoint2d));
    return NyGePoint2d(x, x);
  }
  NyGePoint3d rdPoint3d() override
  {
    const double x = static_cast<double>(next(kPoint3d));
    return NyGePoint3d(x, x, x);
  }
  NyGeVector2d rdVector2d() override { return NyGeVector2d(); }
  NyGeVector3d rdVector3d() override { return NyGeVector3d(); }
  NyGeScale3d rdScale3d() override { return NyGeScale3d(); }

  void wrBool(bool) override {}
  void wrInt8(NyInt8) override {}
  void wrUInt8(NyUInt8) override {}
  void wrInt16(NyInt16) override {}
  void wrInt32(NyInt32) override {}
  void wrInt64(NyInt64) override {}
  void wrDouble(double) override {}
  void wrString(const NyString&) override {}
  void wrBytes(const void*, NyUInt32) override {}
  void wrBinaryChunk(const NyBinaryData&) override {}
  void wrAddress(const void*) override {}
  void wrDbHandle(const NyDbHandle&) override {}
  void wrSoftOwnershipId(const NyDbObjectId&) override {}
  void wrHardOwnershipId(const NyDbObjectId&) override {}
  void wrSoftPointerId(const NyDbObjectId&) override {}
  void wrHardPointerId(const NyDbObjectId&) override {}
  void wrPoint2d(const NyGePoint2d&) override {}
  void wrPoint3d(const NyGePoint3d&) override {}
  void wrVector2d(const NyGeVector2d&) override {}
  void wrVector3d(const NyGeVector3d&) override {}
  void wrScale3d(const NyGeScale3d&) override {}

private:
  int m_version;
  int m_type;
  std::vector<Step> m_steps;
  std::map<int, int> m_occurrences;
};

std::string joined(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}
} // namespace

class NyDbHeaderSectionTest : public DrawingTest
{
};

TEST_F(NyDbHeaderSectionTest, ReadsFollowTheLayoutOfEveryVersion)
{
  for (int version : {19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 33})
    for (int type : {0, 2})
      for (bool plotStyleById : {false, true})
      {
        NyDbDatabasePtr db = NyDbDatabase::createObject();
        ScriptedFiler filer(version, type, expectedReads(version, type, plotStyleById));
        // CEPSNTYPE, the second value of row 133, names a plot style by id with 3.
        if (plotStyleById) filer.values[{133, 1}] = 3;
        NyString names[3];
        db->dbImpl()->dwgInHeader(&filer, names);
        EXPECT_TRUE(filer.mismatches.empty()) << "version " << version << " type " << type << "\n"
                                              << joined(filer.mismatches);
        EXPECT_TRUE(filer.complete()) << "version " << version << " type " << type;
      }
}

TEST_F(NyDbHeaderSectionTest, FlagsWordDecodesIntoVariables)
{
  const struct
  {
    NyInt32 flags;
    NyInt32 celweight;
    int lwdisplay;
    int xedit;
  } cases[] = {{0x0200, 0, 0, 1},
               {0x0003, 13, 1, 1},
               {0x001C, -1, 1, 1},
               {0x001F, -3, 1, 1},
               {0x0400, 0, 1, 0}};
  for (const auto& c : cases)
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject();
    ScriptedFiler filer(23, 0, expectedReads(23, 0, false));
    filer.values[{132, 0}] = c.flags | 0x60 | 0x2800;
    NyString names[3];
    db->dbImpl()->dwgInHeader(&filer, names);
    NyDbDatabaseImpl* impl = db->dbImpl();
    EXPECT_EQ(c.celweight, impl->m_CELWEIGHT) << std::hex << c.flags;
    EXPECT_EQ(c.lwdisplay, impl->m_LWDISPLAY) << std::hex << c.flags;
    EXPECT_EQ(c.xedit, impl->m_XEDIT) << std::hex << c.flags;
    EXPECT_EQ(3, impl->m_ENDCAPS);
    EXPECT_EQ(1, impl->m_EXTNAMES);
    EXPECT_EQ(1, impl->m_PSTYLEMODE);
    EXPECT_EQ(0, impl->m_JOINSTYLE);
  }
}

TEST_F(NyDbHeaderSectionTest, DatesAreClampedToTheLastMillisecond)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  ScriptedFiler filer(33, 0, expectedReads(33, 0, false));
  filer.values[{41, 0}] = 2459000;
  filer.values[{41, 1}] = 90000000;
  filer.values[{41, 3}] = 1000;
  NyString names[3];
  db->dbImpl()->dwgInHeader(&filer, names);
  EXPECT_EQ(2459000u, db->dbImpl()->m_TDUCREATE.julianDay());
  EXPECT_EQ(86399999u, db->dbImpl()->m_TDUCREATE.msecsPastMidnight());
  EXPECT_EQ(1000u, db->dbImpl()->m_TDUUPDATE.msecsPastMidnight());
}

TEST_F(NyDbHeaderSectionTest, OlderVersionsSplitFitAndUnit)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  ScriptedFiler filer(21, 0, expectedReads(21, 0, false));
  // DIMFIT is the third value of row 74, DIMUNIT the first of row 77.
  filer.values[{74, 2}] = 4;
  filer.values[{77, 0}] = 7;
  filer.values[{29, 1}] = 4;
  NyString names[3];
  db->dbImpl()->dwgInHeader(&filer, names);
  NyDbDatabaseImpl* impl = db->dbImpl();
  EXPECT_EQ(3, impl->m_DIMATFIT);
  EXPECT_EQ(1, impl->m_DIMTMOVE);
  EXPECT_EQ(5, impl->m_DIMLUNIT);
  EXPECT_EQ(2, impl->m_DIMFRAC);
  EXPECT_EQ(4, impl->m_LUNITS);
}

TEST_F(NyDbHeaderSectionTest, HeaderTailByVersion)
{
  for (int version : {19, 20, 23, 24, 33})
  {
    std::vector<Step> steps;
    if (version >= 20)
      for (int i = 0; i < 4; ++i)
        steps.push_back({0, kI16});
    if (version >= 24)
    {
      steps.push_back({0, kI32});
      steps.push_back({0, kI32});
      steps.push_back({0, kBit});
    }
    NyDbDatabasePtr db = NyDbDatabase::createObject();
    ScriptedFiler filer(version, 0, steps);
    db->dbImpl()->dwgInHeaderTail(&filer);
    EXPECT_TRUE(filer.mismatches.empty()) << version;
    EXPECT_TRUE(filer.complete()) << version;
  }
}
