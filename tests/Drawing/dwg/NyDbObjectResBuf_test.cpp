// Tests of an object as a result-buffer chain: its own groups, and extended data chosen by a name
// or a pattern; and of the bag filer it is written through.
#include "../TablesTestSupport.h"
#include "DwgStreamTestSupport.h"
#include "NyBagFiler.h"
#include "NyDbIOModule.h"
#include "NyDbObjectResBuf.h"
#include "NyDbRegAppTableRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class NyDbObjectResBufTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db->dbImpl()->m_regAppTableId = addTable<NyDbRegAppTable>();
    for (const wchar_t* name : {L"FIRST-APP", L"SECOND", L"THIRD.APP"})
      addRecord<NyDbRegAppTableRecord>(db->getRegAppTableId(), name);
    objectId = addObject(db.get(), 5);
    // Extended data of two applications, in this order.
    NyResBufPtr chain = item(1001, L"SECOND");
    chain->last()->setNext(item(1000, L"two").get());
    chain->last()->setNext(item(1001, L"FIRST-APP").get());
    chain->last()->setNext(item(1000, L"one").get());
    objectId.safeOpenObject(NyDb::kForWrite)->setXData(chain.get());
  }
  static NyResBufPtr item(int code, const wchar_t* text)
  {
    NyResBufPtr rb = NyResBuf::newRb(code);
    rb->setString(NyString(text));
    return rb;
  }
  // The chain's group codes, with the texts of the extended-data groups.
  static std::string describe(const NyResBufPtr& chain)
  {
    std::string text;
    for (NyResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
    {
      text += std::to_string(rb->restype());
      if (rb->restype() >= 1000)
        text += std::string("=") + static_cast<const char*>(rb->getString());
      text += ' ';
    }
    return text;
  }
  // The part of the description from the first group -3 on ("" when there is none).
  static std::string xdataPart(const NyResBufPtr& chain)
  {
    std::string text = describe(chain);
    size_t at = text.find("-3 ");
    return at == std::string::npos ? std::string() : text.substr(at);
  }

  NyDbObjectId objectId;
};

TEST_F(NyDbObjectResBufTest, ChainStartsWithIdAndNameThenTheFields)
{
  NyDbObjectPtr object = objectId.safeOpenObject();
  NyResBufPtr chain = nyDbObjectToResBuf(object.get(), NyString());
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(-1, chain->restype());
  EXPECT_EQ(objectId, chain->getObjectId(db.get()));
  ASSERT_FALSE(chain->next().isNull());
  EXPECT_EQ(0, chain->next()->restype());
  EXPECT_EQ(object->isA()->dxfName(), chain->next()->getString());
  // The object's own groups follow: its handle first.
  ASSERT_FALSE(chain->next()->next().isNull());
  EXPECT_EQ(5, chain->next()->next()->restype());
  EXPECT_EQ("", xdataPart(chain));
  // The I/O module offers the same chain.
  NyDbIOModule* module = nyDbLoadIOModule();
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(describe(chain), describe(module->objectToResBuf(object.get(), NyString())));
}

TEST_F(NyDbObjectResBufTest, ExtendedDataByNameOrPattern)
{
  NyDbObjectPtr object = objectId.safeOpenObject();
  const struct
  {
    const wchar_t* names;
    std::string expected;
  } cases[] = {
      {L"SECOND", "-3 1001=SECOND 1000=two "},
      {L"THIRD.APP", ""}, // a pattern that matches nothing
      {L"NONE", ""},      // a plain name without data
      {L"*", "-3 1001=SECOND 1000=two 1001=FIRST-APP 1000=one "},
      {L"F*", "-3 1001=FIRST-APP 1000=one "},
      // A hyphen makes the name a pattern, which matches itself.
      {L"FIRST-APP", "-3 1001=FIRST-APP 1000=one "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, xdataPart(nyDbObjectToResBuf(object.get(), c.names)))
        << static_cast<const char*>(NyString(c.names));
}

TEST_F(NyDbObjectResBufTest, BagFilerChainAndReading)
{
  NyStaticRxObject<NyBagFiler> bag;
  NyResBufPtr start = NyResBuf::newRb(-1);
  start->setObjectId(objectId);
  NyResBufPtr second = item(0, L"NAME");
  start->setNext(second.get());
  bag.init(db.get(), NyDb::kDHL_1015, start.get());
  EXPECT_EQ(3, static_cast<int>(bag.filerType()));
  EXPECT_EQ(NyDb::kDHL_1015, bag.dwgVersion());
  EXPECT_EQ(start.get(), bag.head().get());
  EXPECT_EQ(second.get(), bag.current().get());
  // The first read answers the current item.
  EXPECT_EQ(0, bag.nextItem());
  NyString name;
  bag.rdString(name);
  EXPECT_EQ(NyString(L"NAME"), name);
  bag.wrInt16(70, 3);
  EXPECT_EQ(70, bag.current()->restype());
  EXPECT_EQ(bag.current().get(), second->next().get());

  // Without a registered class the chain cannot be made.
  NyBagFiler::rxUninit();
  NyDbObjectPtr object = objectId.safeOpenObject();
  EXPECT_EQ(eNotInitializedYet, errorOf([&] { nyDbObjectToResBuf(object.get(), NyString()); }));
  NyBagFiler::rxInit();
}
} // namespace
