// Tests of result-buffer items through a DWG filer: each kind's form, the reference kind an id
// item is written with, and the codes without a kind.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint3d.h"
#include "NyCmColor.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes which id writer each id went through.
class RecordingDwgFiler : public TestDwgFiler
{
public:
  std::vector<std::string> refs;
  void wrSoftPointerId(const NyDbObjectId& id) override
  {
    refs.push_back("soft pointer");
    TestDwgFiler::wrSoftPointerId(id);
  }
  void wrHardPointerId(const NyDbObjectId& id) override
  {
    refs.push_back("hard pointer");
    TestDwgFiler::wrHardPointerId(id);
  }
  void wrSoftOwnershipId(const NyDbObjectId& id) override
  {
    refs.push_back("soft owner");
    TestDwgFiler::wrSoftOwnershipId(id);
  }
  void wrHardOwnershipId(const NyDbObjectId& id) override
  {
    refs.push_back("hard owner");
    TestDwgFiler::wrHardOwnershipId(id);
  }
  void wrDbHandle(const NyDbHandle& handle) override
  {
    refs.push_back("handle");
    TestDwgFiler::wrDbHandle(handle);
  }
};

class NyResBufFilingTest : public DrawingTest
{
protected:
  // Writes the item, reads it back and answers the copy; the filer keeps what was written.
  NyResBufPtr roundTrip(const NyResBuf* item)
  {
    filer.rewind();
    nyDbDwgOutResBuf(&filer, item);
    filer.rewind();
    return nyDbDwgInResBuf(&filer);
  }
  RecordingDwgFiler filer;
};

TEST_F(NyResBufFilingTest, ValuesOfEveryKindComeBack)
{
  std::vector<NyResBufPtr> items;
  NyResBufPtr text = NyResBuf::newRb(1000);
  text->setString(NyString(L"texte long à garder"));
  items.push_back(text);
  NyResBufPtr shortValue = NyResBuf::newRb(1070);
  shortValue->setInt16(-12);
  items.push_back(shortValue);
  NyResBufPtr longValue = NyResBuf::newRb(1071);
  longValue->setInt32(70000);
  items.push_back(longValue);
  NyResBufPtr real = NyResBuf::newRb(1040);
  real->setDouble(2.5);
  items.push_back(real);
  NyResBufPtr point = NyResBuf::newRb(1010);
  point->setPoint3d(NyGePoint3d(1, 2, 3));
  items.push_back(point);
  NyResBufPtr big = NyResBuf::newRb(160);
  big->setInt64(0x123456789LL);
  items.push_back(big);
  for (int size : {0, 3})
  {
    NyResBufPtr chunk = NyResBuf::newRb(1004);
    NyBinaryData bytes;
    for (int i = 0; i < size; ++i)
      bytes.append(static_cast<NyUInt8>(0xA0 + i));
    chunk->setBinaryChunk(bytes);
    items.push_back(chunk);
  }
  NyResBufPtr colour = NyResBuf::newRb(NyResBuf::kRtColor);
  NyCmColor red;
  red.setRGB(255, 0, 0);
  colour->setColor(red);
  items.push_back(colour);

  for (const NyResBufPtr& item : items)
  {
    NyResBufPtr copy = roundTrip(item.get());
    EXPECT_TRUE(item->isEqualTo(copy.get())) << "code " << item->restype();
    EXPECT_EQ(filer.tell(),
              [&]
              {
                filer.rewind();
                nyDbDwgOutResBuf(&filer, item.get());
                return filer.tell();
              }())
        << "reading consumes what writing wrote, code " << item->restype();
  }
}

TEST_F(NyResBufFilingTest, IdsGoThroughTheirReferenceKind)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  filer.control.db = db.get();
  const NyDbObjectId target = addObject(db.get());
  struct Case
  {
    int code;
    const char* written;
  } cases[] = {{330, "soft pointer"}, {340, "hard pointer"},  {350, "soft owner"},
               {360, "hard owner"},   {1005, "soft pointer"}, {320, "handle"}};
  for (const Case& c : cases)
  {
    NyResBufPtr item = NyResBuf::newRb(c.code);
    item->setObjectId(target);
    filer.refs.clear();
    NyResBufPtr copy = roundTrip(item.get());
    ASSERT_EQ(1u, filer.refs.size()) << c.code;
    EXPECT_EQ(c.written, filer.refs[0]) << c.code;
    EXPECT_EQ(target, copy->getObjectId(db.get())) << c.code;
  }

  // Without a database an id item cannot be turned into an id.
  filer.control.db = nullptr;
  NyResBufPtr item = NyResBuf::newRb(340);
  item->setObjectId(target);
  filer.rewind();
  try
  {
    nyDbDwgOutResBuf(&filer, item.get());
    ADD_FAILURE() << "an id item was written without a database";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNoDatabase, e.code());
  }
}

TEST_F(NyResBufFilingTest, CodesWithoutAKind)
{
  // Another code without a kind writes only the code.
  NyResBufPtr plain = NyResBuf::newRb(5000);
  filer.rewind();
  nyDbDwgOutResBuf(&filer, plain.get());
  const NyUInt64 written = filer.tell();
  filer.rewind();
  filer.wrInt16(5000);
  EXPECT_EQ(filer.tell(), written);

  filer.rewind();
  filer.wrInt16(-5);
  filer.wrInt16(5012);
  filer.rewind();
  EXPECT_EQ(-5, nyDbDwgInResBuf(&filer)->restype());
  try
  {
    nyDbDwgInResBuf(&filer);
    ADD_FAILURE() << "code 5012 was read";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidGroupCode, e.code());
  }
}
} // namespace
