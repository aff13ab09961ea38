// Tests of graphics variants: typed values, colours, tables, deep copies and comparison, with
// the runtime started (the class is registered at start-up).
#include "Gi/NyGiVariant.h"
#include "NyRxClass.h"
#include "NySelectionSet.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
class NyGiVariantTest : public NyRuntimeTest
{
};

void expectInvalidType(const std::function<void()>& call, const char* what)
{
  try
  {
    call();
    ADD_FAILURE() << what << " must throw NyError_InvalidVariantType";
  }
  catch (const NyError_InvalidVariantType& e)
  {
    EXPECT_EQ(eInvalidResBuf, e.code()) << what;
  }
}

NyCmEntityColor colorWord(NyUInt32 word)
{
  NyCmEntityColor c;
  c.setColor(word);
  return c;
}
} // namespace

TEST_F(NyGiVariantTest, StartUpRegistersTheClasses)
{
  ASSERT_NE(nullptr, NyGiVariant::desc());
  EXPECT_EQ(NyString(L"NyGiVariant"), NyGiVariant::desc()->name());
  EXPECT_EQ(NyRxObject::desc(), NyGiVariant::desc()->parent());
  for (NyRxClass* cls : {NySelectionSet::desc(), NySelectionSetIterator::desc(),
                         NyDbSelectionMethod::desc(), NyDbVisualSelection::desc()})
    EXPECT_NE(nullptr, cls);
  NyRxObjectPtr made = NyGiVariant::desc()->create();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(NyGiVariant::desc(), made->isA());
  EXPECT_EQ(NyGiVariant::kUndefined, static_cast<NyGiVariant*>(made.get())->type());
}

TEST_F(NyGiVariantTest, TypedValuesAndWrongReads)
{
  NyGiVariantPtr v = NyGiVariant::createVariant(true);
  EXPECT_TRUE(v->asBoolean());
  expectInvalidType([&] { v->asInt(); }, "asInt of a boolean");
  v->setInt(-7);
  EXPECT_EQ(NyGiVariant::kInt, v->type());
  EXPECT_EQ(-7, v->asInt());
  EXPECT_EQ(-7, v->asLong());
  EXPECT_EQ(static_cast<unsigned short>(-7), v->asUshort());
  expectInvalidType([&] { v->asDouble(); }, "asDouble of an integer");
  expectInvalidType([&] { v->elementCount(); }, "elementCount of an integer");
  expectInvalidType([&] { v->getElement(NyString(L"k")); }, "getElement of an integer");
  v->setDouble(0.25);
  EXPECT_EQ(0.25f, v->asFloat());
  v->setString(L"text");
  EXPECT_EQ(NyString(L"text"), v->asString());
  expectInvalidType([&] { v->asColor(); }, "asColor of a string");
  NyGiVariantPtr undefined = NyGiVariant::createVariant(*NyGiVariant::createVariant(1.0));
  undefined->assign(*NyGiVariantPtr(NyGiVariant::desc()->create().get()));
  EXPECT_EQ(NyGiVariant::kUndefined, undefined->type());
  expectInvalidType([&] { undefined->asBoolean(); }, "asBoolean of an undefined variant");
}

TEST_F(NyGiVariantTest, ColoursKeepTheirWholeWord)
{
  struct Case
  {
    NyUInt32 word;
  } cases[] = {{0xC2123456u}, {0xC3000005u}, {0xC0000000u}, {0xC8000000u}};
  for (const Case& c : cases)
  {
    NyGiVariantPtr v = NyGiVariant::createVariant(colorWord(c.word));
    EXPECT_EQ(NyGiVariant::kColor, v->type());
    EXPECT_EQ(colorWord(c.word).color(), v->asColor().color()) << std::hex << c.word;
  }
  NyGiVariantPtr a = NyGiVariant::createVariant(colorWord(0xC2010203u));
  NyGiVariantPtr b = NyGiVariant::createVariant(*a);
  EXPECT_TRUE(a->isEqual(*b));
  EXPECT_NE(&a->asColor(), &b->asColor()) << "colour containers are never shared";
  a->setColor(a->asColor()); // from its own container
  EXPECT_EQ(0xC2010203u, a->asColor().color());
}

TEST_F(NyGiVariantTest, TablesKeepOrderAndReplaceInPlace)
{
  NyGiVariantPtr v = NyGiVariant::createVariant(NyString(L"gone"));
  v->setElement(L"width", *NyGiVariant::createVariant(2));
  EXPECT_EQ(NyGiVariant::kTable, v->type()) << "setElement turns any variant into a table";
  EXPECT_EQ(1u, v->elementCount());
  v->setElement(L"style", *NyGiVariant::createVariant(NyString(L"dash")));
  v->setElement(L"on", *NyGiVariant::createVariant(true));
  NyGiVariant* width = v->getElement(L"width");
  ASSERT_NE(nullptr, width);
  v->setElement(L"width", *NyGiVariant::createVariant(5));
  EXPECT_EQ(3u, v->elementCount()) << "an existing key keeps the count";
  EXPECT_EQ(width, v->getElement(L"width")) << "and its value object";
  EXPECT_EQ(5, width->asInt());

  NyString key;
  EXPECT_EQ(width, v->getElementAt(0, key));
  EXPECT_EQ(NyString(L"width"), key);
  EXPECT_EQ(nullptr, v->getElementAt(3, key));
  EXPECT_THROW(v->getElementAt(-1, key), NyError_InvalidIndex);
  EXPECT_EQ(nullptr, v->getElement(L"WIDTH")) << "keys are case-sensitive";

  NyGiVariantPtr out = NyGiVariant::createVariant(0);
  EXPECT_TRUE(v->getElement(L"style", *out));
  EXPECT_EQ(NyString(L"dash"), out->asString());
  EXPECT_FALSE(v->getElement(L"absent", *out));
  EXPECT_EQ(NyString(L"dash"), out->asString()) << "unchanged when absent";
  EXPECT_TRUE(v->getElementAt(2, key, *out));
  EXPECT_TRUE(out->asBoolean());

  v->deleteElement(L"style");
  v->deleteElement(L"absent");
  ASSERT_EQ(2u, v->elementCount());
  v->getElementAt(1, key);
  EXPECT_EQ(NyString(L"on"), key) << "the order of the others stays";
}

TEST_F(NyGiVariantTest, DeepCopiesShareNothing)
{
  NyGiVariantPtr inner = NyGiVariant::createVariant(1.5);
  NyGiVariantPtr source = NyGiVariant::createVariant(false);
  source->setElement(L"inner", *inner);
  NyGiVariantPtr nested = NyGiVariant::createVariant(false);
  nested->setElement(L"deep", *NyGiVariant::createVariant(NyString(L"x")));
  source->setElement(L"nested", *nested);

  NyGiVariantPtr copy = NyGiVariant::createVariant(*source);
  EXPECT_TRUE(copy->isEqual(*source));
  copy->getElement(L"nested")->getElement(L"deep")->setString(L"changed");
  EXPECT_EQ(NyString(L"x"), source->getElement(L"nested")->getElement(L"deep")->asString());
  EXPECT_FALSE(copy->isEqual(*source));
  EXPECT_NE(inner.get(), source->getElement(L"inner")) << "an element is a copy of the value";

  NyGiVariantPtr assigned = NyGiVariant::createVariant(3);
  *assigned = *source;
  EXPECT_TRUE(assigned->isEqual(*source));

  NyGiVariantPtr empty = NyGiVariant::createVariant(false);
  empty->setElement(L"k", *inner);
  empty->deleteElement(L"k");
  NyGiVariantPtr emptyCopy = NyGiVariant::createVariant(*empty);
  EXPECT_EQ(NyGiVariant::kTable, emptyCopy->type()) << "an empty table copies as a table";
  EXPECT_TRUE(emptyCopy->isEqual(*empty));
}

TEST_F(NyGiVariantTest, AssigningFromAnOwnElement)
{
  NyGiVariantPtr v = NyGiVariant::createVariant(false);
  NyGiVariantPtr child = NyGiVariant::createVariant(false);
  child->setElement(L"leaf", *NyGiVariant::createVariant(9));
  v->setElement(L"child", *child);
  // The element belongs to the table that the assignment replaces.
  v->assign(*v->getElement(L"child"));
  ASSERT_EQ(NyGiVariant::kTable, v->type());
  EXPECT_EQ(1u, v->elementCount());
  EXPECT_EQ(9, v->getElement(L"leaf")->asInt());
  v->setElement(L"leaf", *v->getElement(L"leaf")); // the value onto itself
  EXPECT_EQ(9, v->getElement(L"leaf")->asInt());
  v->setElement(L"self", *v); // a table into itself takes a copy of it first
  EXPECT_EQ(2u, v->elementCount());
  EXPECT_EQ(1u, v->getElement(L"self")->elementCount());
}

TEST_F(NyGiVariantTest, EqualityRules)
{
  NyGiVariantPtr a = NyGiVariant::createVariant(false);
  NyGiVariantPtr b = NyGiVariant::createVariant(false);
  a->setElement(L"x", *NyGiVariant::createVariant(1));
  a->setElement(L"y", *NyGiVariant::createVariant(2));
  b->setElement(L"y", *NyGiVariant::createVariant(2));
  EXPECT_FALSE(a->isEqual(*b)) << "different counts, although b is inside a";
  b->setElement(L"x", *NyGiVariant::createVariant(1));
  EXPECT_TRUE(a->isEqual(*b)) << "order does not matter";
  EXPECT_TRUE(*a == *b);
  EXPECT_FALSE(a->isEqualTo(b.get())) << "isEqualTo stays identity";

  struct Case
  {
    NyGiVariantPtr left, right;
    bool equal;
  } cases[] = {
      {NyGiVariant::createVariant(1), NyGiVariant::createVariant(1), true},
      {NyGiVariant::createVariant(1), NyGiVariant::createVariant(1.0), false},
      {NyGiVariant::createVariant(std::nan("")), NyGiVariant::createVariant(std::nan("")), false},
      {NyGiVariant::createVariant(L"a"), NyGiVariant::createVariant(L"A"), false},
      {NyGiVariant::createVariant(colorWord(0xC3000001u)),
       NyGiVariant::createVariant(colorWord(0xC3000001u)), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.equal, c.left->isEqual(*c.right));
}

TEST_F(NyGiVariantTest, CopyFromChecksItsArgument)
{
  NyGiVariantPtr v = NyGiVariant::createVariant(4);
  try
  {
    v->copyFrom(nullptr);
    FAIL() << "null must be refused";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
  try
  {
    v->copyFrom(NyGiVariant::desc()); // a class descriptor is no graphics variant
    FAIL() << "another class must be refused";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eWrongObjectType, e.code());
  }
  EXPECT_EQ(4, v->asInt());
  v->copyFrom(NyGiVariant::createVariant(L"s").get());
  EXPECT_EQ(NyString(L"s"), v->asString());
  NyRxObjectPtr cloned = v->clone();
  EXPECT_TRUE(static_cast<NyGiVariant*>(cloned.get())->isEqual(*v));
}

TEST(NyGiVariant, CreationNeedsTheRegisteredClass)
{
  ASSERT_EQ(nullptr, NyGiVariant::desc());
  try
  {
    NyGiVariant::createVariant(1);
    FAIL() << "creation without the class must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
}
