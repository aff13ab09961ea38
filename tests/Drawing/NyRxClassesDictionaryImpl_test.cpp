// Tests of the drawing's class dictionary: removals never renumber the classes that stay.
#include "NyRxClassesDictionaryImpl.h"

#include <gtest/gtest.h>

namespace
{
class Value : public NyRxObject
{
};

typedef NyStaticRxObject<NyRxClassesDictionaryImpl> Classes;

struct ClassesTest : ::testing::Test
{
  NySmartPtr<NyRxObject> make() { return NyRxObjectImpl<Value, NyRxObject>::createObject(); }

  NyUInt32 put(const wchar_t* name, NyRxObject* value)
  {
    NyUInt32 id = 0xFFFFFFFF;
    classes.putAt(NyString(name), value, &id);
    return id;
  }

  Classes classes;
  NySmartPtr<NyRxObject> a = make(), b = make(), c = make(), d = make();
};
} // namespace

TEST_F(ClassesTest, RemovingAMiddleClassLeavesAHoleThatIsNeverReused)
{
  EXPECT_EQ(0u, put(L"A", a.get()));
  EXPECT_EQ(1u, put(L"B", b.get()));
  EXPECT_EQ(2u, put(L"C", c.get()));

  EXPECT_EQ(b.get(), classes.remove(NyString(L"B")).get());
  EXPECT_EQ(a.get(), classes.getAt(0u).get());
  EXPECT_EQ(nullptr, classes.getAt(1u).get());
  EXPECT_EQ(c.get(), classes.getAt(2u).get());
  EXPECT_EQ(3u, classes.numEntries()) << "the hole still counts";
  EXPECT_EQ(3u, put(L"D", d.get())) << "a new class appends";
  EXPECT_EQ(nullptr, classes.remove(NyString(L"B")).get());
}

TEST_F(ClassesTest, RemovingTheLastClassShrinksTheList)
{
  put(L"A", a.get());
  put(L"B", b.get());
  put(L"C", c.get());
  classes.remove(NyString(L"B"));
  EXPECT_EQ(c.get(), classes.remove(NyString(L"C")).get());
  EXPECT_EQ(2u, classes.numEntries());
  EXPECT_EQ(nullptr, classes.getAt(1u).get());
  EXPECT_EQ(2u, put(L"D", d.get()));
  EXPECT_EQ(a.get(), classes.getAt(NyString(L"a")).get());
}

TEST_F(ClassesTest, RemovingById)
{
  put(L"A", a.get());
  put(L"B", b.get());
  put(L"C", c.get());
  EXPECT_EQ(b.get(), classes.remove(1u).get());
  EXPECT_EQ(nullptr, classes.remove(1u).get()) << "removed already";
  EXPECT_THROW(classes.remove(3u), NyError_InvalidIndex);

  // The same name again takes a new id; emptying the old id again leaves it alone.
  EXPECT_EQ(3u, put(L"b", d.get()));
  EXPECT_EQ(nullptr, classes.remove(1u).get());
  EXPECT_EQ(d.get(), classes.getAt(NyString(L"B")).get());
  EXPECT_EQ(d.get(), classes.remove(3u).get());
  EXPECT_EQ(3u, classes.numEntries());
}

TEST_F(ClassesTest, NamesDifferingInCaseAreOneClass)
{
  EXPECT_EQ(0u, put(L"AcDbThing", a.get()));
  EXPECT_EQ(0u, put(L"ACDBTHING", b.get()));
  EXPECT_EQ(1u, classes.numEntries());
  EXPECT_EQ(b.get(), classes.getAt(NyString(L"acdbthing")).get());
}
