// Tests of the link between an entity's colour and the drawing's named-colour objects: made on
// demand for a book colour, cleared for a colour that differs, and deferred by the DXF resolver.
#include "NyDbColor.h"
#include "NyDbDictionary.h"
#include "NyDbDxfLoadResolver.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NamedColorLinkTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  NyDbEntityImpl* implOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return NyDbEntityImpl::getImpl(NyDbEntity::cast(object.get()));
  }
  int colorEntries()
  {
    NyDbDictionaryPtr dict =
        NyDbDictionary::cast(db->getColorDictionaryId(false).openObject(NyDb::kForRead).get());
    return dict.isNull() ? 0 : dict->numEntries();
  }
};

NyCmColor bookColor(NyUInt8 red, const wchar_t* name, const wchar_t* book)
{
  NyCmColor color;
  color.setRGB(red, 0, 0);
  color.setNames(NyString(name), NyString(book));
  return color;
}
} // namespace

TEST_F(NamedColorLinkTest, SettingABookColourMakesAndLinksItsColourObject)
{
  const NyDbObjectId point = addPoint();
  {
    NyDbEntityPtr entity = NyDbEntity::cast(point.safeOpenObject(NyDb::kForWrite).get());
    entity->setColor(bookColor(200, L"Red", L"Book"));
  }
  const NyDbObjectId linked = implOf(point)->m_colorId;
  ASSERT_FALSE(linked.isNull());
  EXPECT_EQ(1, colorEntries());
  NyDbEntityPtr entity = NyDbEntity::cast(point.safeOpenObject().get());
  EXPECT_EQ(NyString(L"Red"), entity->color().colorName());
  EXPECT_EQ(NyString(L"Book"), entity->color().bookName());

  // A second entity with the same colour shares the object.
  const NyDbObjectId other = addPoint();
  NyDbEntityPtr second = NyDbEntity::cast(other.safeOpenObject(NyDb::kForWrite).get());
  second->setColor(bookColor(200, L"Red", L"Book"));
  EXPECT_EQ(linked, NyDbEntityImpl::getImpl(second.get())->m_colorId);
  EXPECT_EQ(1, colorEntries());
}

TEST_F(NamedColorLinkTest, LinkCasesByKeyAndColour)
{
  struct Case
  {
    const char* name;
    NyCmEntityColor color;
    const wchar_t* key;
    bool linked;
    int entries;
  };
  const Case cases[] = {
      {"true colour", NyCmEntityColor(10, 0, 0), L"Book$Red", true, 1},
      {"same key, other colour", NyCmEntityColor(11, 0, 0), L"Book$Red", false, 1},
      {"index colour, absent key", NyCmEntityColor(NyCmEntityColor::kByLayer), L"Other$Blue", false,
       1},
  };
  const NyDbObjectId point = addPoint();
  for (const Case& c : cases)
  {
    NyDbEntityImpl* impl = implOf(point);
    impl->m_color = c.color;
    impl->m_colorId = db->getLayerZeroId();
    impl->linkNamedColor(NyString(c.key));
    EXPECT_EQ(c.linked, !impl->m_colorId.isNull()) << c.name;
    EXPECT_EQ(c.entries, colorEntries()) << c.name;
  }
  // A key without "$" leaves the link alone.
  NyDbEntityImpl* impl = implOf(point);
  impl->m_colorId = db->getLayerZeroId();
  impl->linkNamedColor(NyString(L"Red"));
  EXPECT_EQ(db->getLayerZeroId(), impl->m_colorId);
}

TEST_F(NamedColorLinkTest, ResolverWithoutControllerLinksAtOnceAndSkipsErasedEntities)
{
  const NyDbObjectId point = addPoint();
  implOf(point)->m_color = NyCmEntityColor(5, 6, 7);
  DxfLoadResolver::registerOrRun(
      ColorNameDxfLoadResolver::create(point, NyString(L"UNNAMED$Sky")).get(), nullptr);
  const NyDbObjectId linked = implOf(point)->m_colorId;
  ASSERT_FALSE(linked.isNull());
  NyDbColorPtr named = NyDbColor::cast(linked.safeOpenObject().get());
  EXPECT_EQ(NyString(L"Sky"), named->color().colorName());
  EXPECT_EQ(NyString(), named->color().bookName());

  const NyDbObjectId gone = addPoint();
  gone.safeOpenObject(NyDb::kForWrite)->erase();
  DxfLoadResolver::registerOrRun(
      ColorNameDxfLoadResolver::create(gone, NyString(L"UNNAMED$Sky")).get(), nullptr);
  EXPECT_EQ(1, colorEntries());
}
