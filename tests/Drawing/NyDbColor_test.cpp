// Tests of the colour object: DXF groups by version, and the "DBColXD" extended data that
// carries a full colour through AC1015 and older drawings.
#include "ChosenDxfFiler.h"
#include "DrawingTestSupport.h"
#include "NyDbColor.h"
#include "NyDbFileNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DbColorTest : public XrecordDrawingTest
{
protected:
  NyDbColorPtr addColor(const NyCmColor& value)
  {
    NyDbColorPtr color = NyDbColor::createObject();
    color->setColor(value);
    db->addNyDbObject(color.get());
    return color;
  }
  // The "ACAD" items after the application item, as "code:text-or-number".
  std::vector<std::string> acadItems(const NyDbObject* object)
  {
    std::vector<std::string> items;
    NyResBufPtr head = object->xData(NyString(NyDbNames::kAcad));
    for (NyResBufPtr rb = head.isNull() ? head : head->next(); !rb.isNull(); rb = rb->next())
    {
      std::string value =
          rb->restype() == 1000
              ? std::string(static_cast<const char*>(rb->getString()))
              : std::to_string(rb->restype() == 1070 ? rb->getInt16() : rb->getInt32());
      items.push_back(std::to_string(rb->restype()) + ":" + value);
    }
    return items;
  }
};

NyCmColor namedRed(const wchar_t* book)
{
  NyCmColor color;
  color.setRGB(255, 0, 0);
  color.setNames(NyString(L"Red"), NyString(book));
  return color;
}
} // namespace

TEST_F(DbColorTest, DxfGroupsByVersionAndTheirReading)
{
  struct Case
  {
    const char* name;
    int version;
    const wchar_t* book;
    std::vector<int> groups;
    const char* key;
    const char* bookRead;
  };
  const Case cases[] = {
      {"AC1015", NyDb::kDHL_1015, L"Book", {100}, "", ""},
      {"AC1018 with book", NyDb::kDHL_1800, L"Book", {100, 62, 420, 430}, "Book$Red", "Book"},
      {"AC1018 without book", NyDb::kDHL_1800, L"", {100, 62, 420, 430}, "UNNAMED$Red", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyDbColorPtr color = NyDbColor::createObject();
    color->setColor(namedRed(c.book));
    NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
    {
      ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, c.version);
      color->dxfOutFields(&out);
      out.flush();
    }
    EXPECT_EQ(c.groups, groupsFrom(xrecord.get(), db.get(), L"AcDbColor"));
    NyResBufPtr rb = xrecord->rbChain(db.get());
    while (!rb.isNull() && rb->restype() != 62)
      rb = rb->next();
    if (c.groups.size() > 1)
    {
      ASSERT_FALSE(rb.isNull());
      EXPECT_EQ(1, rb->getInt16());
      EXPECT_EQ(16711680, rb->next()->getInt32());
      EXPECT_EQ(NyString(c.key), rb->next()->next()->getString());
    }
    ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, c.version);
    NyDbColorPtr read = NyDbColor::createObject();
    read->setColor(NyCmColor(NyCmEntityColor::kByBlock));
    ASSERT_EQ(eOk, read->dxfInFields(&in));
    if (c.groups.size() == 1)
      EXPECT_TRUE(read->color().isByLayer());
    else
    {
      EXPECT_EQ(namedRed(L"").color(), read->color().color());
      EXPECT_EQ(NyString(L"Red"), read->color().colorName());
      EXPECT_EQ(NyString(c.bookRead), read->color().bookName());
    }
  }
}

TEST_F(DbColorTest, OldDwgSaveCarriesTheColourInExtendedDataAndLoadTakesItOut)
{
  NyDbColorPtr color = addColor(namedRed(L"Book"));
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyString(NyDbNames::kAcad));
  NyResBufPtr other = NyResBuf::newRb(1000);
  other->setString(NyString(L"other"));
  chain->setNext(other.get());
  color->setXData(chain.get());

  NyDbObjectImpl* impl = color->impl();
  impl->decomposeForSave(color.get(), 1, NyDb::kDHL_1015);
  EXPECT_EQ((std::vector<std::string>{"1000:other"}), acadItems(color.get()));
  impl->decomposeForSave(color.get(), 0, NyDb::kDHL_1800);
  EXPECT_EQ((std::vector<std::string>{"1000:other"}), acadItems(color.get()));

  impl->decomposeForSave(color.get(), 0, NyDb::kDHL_1015);
  const std::string raw = std::to_string(static_cast<NyInt32>(namedRed(L"").color()));
  EXPECT_EQ((std::vector<std::string>{"1000:DBColXD", "1070:1", "1071:" + raw, "1000:Book$Red",
                                      "1000:other"}),
            acadItems(color.get()));

  // The AC1015 file keeps only an index: the load restores the full colour.
  color->setColor(NyCmColor(NyCmEntityColor::kByLayer));
  impl->composeForLoad(color.get(), 0, NyDb::kDHL_1015, nullptr);
  EXPECT_EQ(namedRed(L"Book"), color->color());
  EXPECT_EQ((std::vector<std::string>{"1000:other"}), acadItems(color.get()));
}

TEST_F(DbColorTest, ShortColourDataIsLeftAlone)
{
  NyDbColorPtr color = addColor(NyCmColor(NyCmEntityColor::kByBlock));
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyString(NyDbNames::kAcad));
  NyResBufPtr marker = NyResBuf::newRb(1000);
  marker->setString(NyString(NyDbNames::kDbColorXData));
  NyResBufPtr index = NyResBuf::newRb(1070);
  index->setInt16(1);
  chain->setNext(marker.get());
  marker->setNext(index.get());
  color->setXData(chain.get());
  color->impl()->composeForLoad(color.get(), 0, NyDb::kDHL_1015, nullptr);
  EXPECT_TRUE(color->color().isByBlock());
  EXPECT_EQ(2u, acadItems(color.get()).size());
}
