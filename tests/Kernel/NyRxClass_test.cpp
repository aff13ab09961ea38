// Tests of class registration inside a running runtime: the class dictionary, the generated
// rxInit/rxUninit pattern, descriptor facts and constructors.
#include "NyRxClass.h"

#include "NyError.h"
#include "NyRxRegistry.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

namespace
{
class Widget : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Widget);
};

NyRxObjectPtr makeWidget()
{
  return NyRxObjectImpl<Widget>::createObject();
}

NyResult codeOf(void (*call)())
{
  try
  {
    call();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}
} // namespace

NY_DEFINE_MEMBERS2(Widget, NyRxObject, &makeWidget, 27, 25, 0x401, L"WIDGET", L"WIDGET_APP", 0x183)

TEST_F(NyRuntimeTest, RegistrationEntersAndLeavesTheClassDictionary)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  EXPECT_EQ(eNotInitializedYet, codeOf(&Widget::rxUninit)) << "removal before registration";
  Widget::rxInit();
  NyRxClass* first = Widget::desc();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, classes->getAt(L"WIDGET").get());
  EXPECT_EQ(eExtendedError, codeOf(&Widget::rxInit)) << "second registration";
  EXPECT_EQ(first, Widget::desc()) << "the first descriptor stays";

  NyRxObjectPtr made = nyRxCreateObject(L"widget");
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(first, made->isA());

  Widget::rxUninit();
  EXPECT_EQ(nullptr, Widget::desc());
  EXPECT_FALSE(classes->has(L"Widget"));
  EXPECT_TRUE(nyRxCreateObject(L"Widget").isNull());
  EXPECT_EQ(eNotInitializedYet, codeOf(&Widget::rxUninit));
}

TEST_F(NyRuntimeTest, DescriptorFacts)
{
  Widget::rxInit();
  const NyRxClass* cls = Widget::desc();
  EXPECT_EQ(NyString(L"WIDGET"), cls->dxfName());
  EXPECT_EQ(NyString(L"WIDGET_APP"), cls->appName());
  EXPECT_EQ(0x401u, cls->proxyFlags());
  EXPECT_EQ(0x183u, cls->customFlags());
  int maintenance = -1;
  EXPECT_EQ(27, cls->classVersion(&maintenance));
  EXPECT_EQ(25, maintenance);
  EXPECT_EQ(27, cls->classVersion(nullptr));
  EXPECT_EQ(nullptr, cls->module()) << "registered outside a module";
  EXPECT_EQ(NyRxObject::desc(), cls->parent());

  // A null constructor installs the default one, which makes nothing.
  Widget::desc()->setConstructor(nullptr);
  EXPECT_TRUE(Widget::desc()->create().isNull());
  Widget::desc()->setConstructor(&makeWidget);
  EXPECT_FALSE(Widget::desc()->create().isNull());
  Widget::rxUninit();
}

TEST_F(NyRuntimeTest, SameNameReplacesSilently)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  NyRxClass* a = nyNewRxClass(L"Twin", NyRxObject::desc());
  NyRxClass* b = nyNewRxClass(L"TWIN", NyRxObject::desc());
  EXPECT_EQ(b, classes->getAt(L"twin").get());
  EXPECT_EQ(1, a->numRefs()) << "the dictionary let the old descriptor go";
  EXPECT_EQ(2, b->numRefs());
  nyDeleteRxClass(a); // removes whatever holds the name now
  EXPECT_FALSE(classes->has(L"Twin"));
  EXPECT_EQ(1, b->numRefs());
  nyDeleteRxClass(b);
  nyDeleteRxClass(nullptr);
}

TEST(NyRxClassTest, WithoutTheRuntimeNoDictionaryIsTouched)
{
  NyRxObject::rxInit();
  NyRxClass* cls = nyNewRxClass(L"Loose", NyRxObject::desc());
  EXPECT_EQ(1, cls->numRefs());
  EXPECT_TRUE(cls->isDerivedFrom(NyRxObject::desc()));
  nyDeleteRxClass(cls);
  NyRxObject::rxUninit();
  NyRxObject::rxUninit(); // removing an absent root is harmless
  EXPECT_EQ(nullptr, NyRxObject::desc());
}
