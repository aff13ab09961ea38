// Tests of extended-data items read and written in place: the byte forms of the narrow and R21
// back ends, replacing items in the middle, result-buffer conversion with layer names, and the
// refusal of texts too long for their length field.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint3d.h"
#include "NyDbLayerTableRecord.h"
#include "NyXDataIterator.h"
#include "NyXDataStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
typedef NyXDataIteratorImpl::Bytes Bytes;

class NyXDataIteratorTest : public DrawingTest
{
protected:
  // An iterator with the chosen back end over `data`.
  static NySmartPtr<NyXDataIterator> over(Bytes& data, bool r21)
  {
    NyXDataIteratorImpl* impl = r21 ? new NyXDataR21IteratorImpl() : new NyXDataIteratorImpl();
    impl->init(&data, 0, static_cast<NyUInt32>(data.size()));
    return NyRxObjectImpl<NyXDataIterator>::createObject(impl);
  }
  static void reopen(NyXDataIterator* it, Bytes& data)
  {
    it->impl()->init(&data, 0, static_cast<NyUInt32>(data.size()));
  }
};

TEST_F(NyXDataIteratorTest, ValueSizesAndControlStrings)
{
  struct Case
  {
    bool r21;
    NyUInt32 emptyTextSize;
  } cases[] = {{false, 3}, {true, 2}};
  for (const Case& c : cases)
  {
    Bytes data;
    NySmartPtr<NyXDataIterator> it = over(data, c.r21);
    it->setString(1000, NyString());
    EXPECT_EQ(c.emptyTextSize, it->impl()->dataSize()) << "r21 " << c.r21;
    it->next();
    for (const wchar_t* text : {L"{", L"}", L"", L"x}"})
    {
      it->setString(1002, NyString(text));
      EXPECT_EQ(1u, it->impl()->dataSize());
      it->next();
    }
    reopen(it.get(), data);
    it->start();
    it->next();
    const char* expected[] = {"{", "}", "{", "{"};
    for (const char* text : expected)
    {
      EXPECT_EQ(1002, it->restype());
      EXPECT_EQ(NyString(text), it->getString()) << "r21 " << c.r21;
      it->next();
    }
    EXPECT_TRUE(it->atEnd());
  }
}

TEST_F(NyXDataIteratorTest, ByteLayoutOfHandlesAndR21Texts)
{
  Bytes data;
  NySmartPtr<NyXDataIterator> it = over(data, true);
  it->setHandle(1005, NyDbHandle(NyUInt64(0x1F2)));
  EXPECT_EQ((Bytes{5, 0, 0, 0, 0, 0, 0, 0x01, 0xF2}), data);

  // A zero unit cuts the text read, while the size still covers every unit.
  data = Bytes{0, 3, 0, 'a', 0, 0, 0, 'b', 0};
  reopen(it.get(), data);
  EXPECT_EQ(NyString(L"a"), it->getString());
  EXPECT_EQ(8u, it->impl()->dataSize());

  // The R21 form is the form of the object's own extended-data store.
  Bytes stored;
  NyResBufPtr text = NyResBuf::newRb(1000);
  text->setString(NyString(L"Über"));
  NyResBufPtr number = NyResBuf::newRb(1071);
  number->setInt32(-7);
  ASSERT_TRUE(NyXDataStore::appendItem(stored, text.get()));
  ASSERT_TRUE(NyXDataStore::appendItem(stored, number.get()));
  reopen(it.get(), stored);
  EXPECT_EQ(NyString(L"Über"), it->getString());
  it->next();
  EXPECT_EQ(-7, it->getInt32());
}

TEST_F(NyXDataIteratorTest, ReplacingAnItemKeepsTheFollowingOnes)
{
  for (bool r21 : {false, true})
  {
    Bytes data;
    NySmartPtr<NyXDataIterator> it = over(data, r21);
    it->setInt16(1070, 1);
    it->next();
    it->setString(1000, NyString(L"seven c"));
    it->next();
    it->setDouble(1040, std::numeric_limits<double>::quiet_NaN());
    it->next();
    it->setPoint3d(1010, NyGePoint3d(1, 2, 3));
    reopen(it.get(), data);

    ASSERT_TRUE(it->findString(1000, NyString(L"SEVEN C"), true)) << "letter case ignored";
    it->setString(1000, NyString(L"ab"));
    it->next();
    EXPECT_EQ(0.0, it->getDouble()) << "not-a-number reads as zero";
    it->next();
    EXPECT_EQ(NyGePoint3d(1, 2, 3), it->getPoint3d());
    reopen(it.get(), data);
    it->next();
    EXPECT_EQ(NyString(L"ab"), it->getString());
  }
}

TEST_F(NyXDataIteratorTest, TextsTooLongForTheirLengthAreRefused)
{
  const NyString longText(std::wstring(70000, L'x').c_str());
  for (bool r21 : {false, true})
  {
    Bytes data;
    NySmartPtr<NyXDataIterator> it = over(data, r21);
    it->setInt16(1070, 5);
    it->next();
    try
    {
      it->setString(1000, longText);
      ADD_FAILURE() << "a 70000-character text was written, r21 " << r21;
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eStringTooLong, e.code());
    }
    EXPECT_EQ(3u, data.size()) << "nothing written, r21 " << r21;
  }
}

TEST_F(NyXDataIteratorTest, ResultBuffersWithLayerNames)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  Bytes data;
  NySmartPtr<NyXDataIterator> it = over(data, true);
  std::vector<NyResBufPtr> items;
  const int codes[] = {1000, 1003, 1005, 1040, 1070, 1071, 1004, 1011};
  for (int code : codes)
    items.push_back(NyResBuf::newRb(code));
  items[0]->setString(NyString(L"text"));
  items[1]->setString(NyString(L"0"));
  items[2]->setString(NyString(L"1A"));
  items[3]->setDouble(2.5);
  items[4]->setInt16(-3);
  items[5]->setInt32(123456);
  NyBinaryData chunk;
  chunk.append(9);
  items[6]->setBinaryChunk(chunk);
  items[7]->setPoint3d(NyGePoint3d(4, 5, 6));
  for (const NyResBufPtr& item : items)
    it->setCurResbuf(item.get(), db.get());

  reopen(it.get(), data);
  it->findCode(1003, true);
  EXPECT_EQ(db->getLayerZeroId().getHandle(), it->getHandle()) << "layers are kept by handle";
  it->start();
  for (const NyResBufPtr& item : items)
  {
    NyResBufPtr copy = it->getCurResbuf(db.get());
    EXPECT_TRUE(item->isEqualTo(copy.get())) << "code " << item->restype();
  }
  EXPECT_TRUE(it->atEnd());

  // A database argument of another kind is refused.
  it->findCode(1003, true);
  NyDbObjectPtr notADatabase = db->getLayerZeroId().safeOpenObject();
  EXPECT_THROW(it->getCurResbuf(notADatabase.get()), NyError);

  // A code without a form ends the walk.
  Bytes unknown{200, 1, 2};
  reopen(it.get(), unknown);
  NyResBufPtr bare = it->getCurResbuf(nullptr);
  EXPECT_EQ(1200, bare->restype());
  EXPECT_TRUE(it->atEnd());
}
} // namespace

#include "TestFilers.h"

namespace
{
TEST_F(NyXDataIteratorTest, DxfGroupsInAndOut)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  TestDxfFiler in;
  in.control.db = db.get();
  in.groups = {{1000, 0, NyString(L"note")},
               {1003, 0, NyString(L"0")},
               {1070, 12, NyString()},
               {1071, 70000, NyString()},
               {999, 0, NyString(L"comment")}};
  in.restart();
  Bytes data;
  NySmartPtr<NyXDataIterator> it = over(data, true);
  int items = 0;
  while (it->dxfInItem(&in))
    ++items;
  EXPECT_EQ(4, items);
  EXPECT_EQ(999, in.nextItem()) << "the object's own group is handed back";

  reopen(it.get(), data);
  ASSERT_TRUE(it->findCode(1003, true));
  EXPECT_EQ(db->getLayerZeroId().getHandle(), it->getHandle());

  TestDxfFiler out;
  out.control.db = db.get();
  it->start();
  while (!it->atEnd())
    ASSERT_TRUE(it->dxfOutItem(&out));
  ASSERT_EQ(4u, out.groups.size());
  EXPECT_EQ(NyString(L"note"), out.groups[0].string);
  EXPECT_EQ(1003, out.groups[1].code);
  EXPECT_EQ(NyString(L"0"), out.groups[1].string) << "the layer's name is written";
  EXPECT_EQ(12, out.groups[2].number);
  EXPECT_EQ(70000, out.groups[3].number);
}
} // namespace
