// Tests of runtime start-up and shut-down: nesting, what is registered where, locked modules,
// and messages and code pages answered by the host services.
#include "NyRxInit.h"

#include "Gs/NyGsDevice.h"
#include "NyCryptoServices.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxProtocolReactor.h"
#include "NyRxRegistry.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

class PlainModule : public NyRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};

const NyRxStaticModuleEntry kModules[] = {
    {L"PlainModule", &NyRxStaticModule<PlainModule>::createModule}, {nullptr, nullptr}};

// Answers its own texts for two codes, the kit's for the rest.
class WordyServices : public NyTestServices
{
public:
  using NyTestServices::formatMessage;
  NyString formatMessage(unsigned int code, va_list* args) override
  {
    if (code == eKeyNotFound) return NyString(L"host text for 26");
    return NyTestServices::formatMessage(code, args);
  }
  NyCodePageId systemCodePage() const override { return CP_ANSI_1252; }
};
} // namespace

TEST(NyRxInitTest, NestedStartUpsAreCounted)
{
  NyStaticTestServices services;
  ASSERT_EQ(nullptr, nyRxDynamicLinker());
  EXPECT_TRUE(nyRxInitialize(&services));
  EXPECT_FALSE(nyRxInitialize(&services));
  ASSERT_NE(nullptr, nyRxDynamicLinker());
  EXPECT_EQ(2, nyRxDynamicLinker()->numRefs());

  nyRxUninitialize(); // ends the nested start-up only
  ASSERT_NE(nullptr, nyRxDynamicLinker());
  EXPECT_EQ(1, nyRxDynamicLinker()->numRefs());
  EXPECT_NE(nullptr, NyRxObject::desc());
  EXPECT_FALSE(nyRxClassDictionary().isNull());

  nyRxUninitialize();
  EXPECT_EQ(nullptr, nyRxDynamicLinker());
  EXPECT_EQ(nullptr, NyRxObject::desc());
  EXPECT_EQ(nullptr, NyRxDictionary::desc());
  EXPECT_EQ(nullptr, NyGsDevice::desc());
  EXPECT_TRUE(nyRxClassDictionary().isNull());
  EXPECT_EQ(nullptr, nyRxSysRegistry());
  EXPECT_EQ(nullptr, nyrxSystemServices());
  EXPECT_TRUE(nyFontServicesKey.isEmpty());

  // A new start-up registers everything again.
  EXPECT_TRUE(nyRxInitialize(&services));
  EXPECT_NE(nullptr, NyGsDevice::desc());
  nyRxUninitialize();
}

TEST(NyRxInitTest, ShutDownWithoutStartUpThrows)
{
  try
  {
    nyRxUninitialize();
    FAIL() << "shut-down of a runtime that is not started";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
}

TEST_F(NyRuntimeTest, WhatStartUpPutsWhere)
{
  NyRxDictionary* registry = nyRxSysRegistry();
  ASSERT_NE(nullptr, registry);
  EXPECT_FALSE(registry->isCaseSensitive());
  EXPECT_TRUE(registry->has(L"ClassDictionary"));
  EXPECT_TRUE(registry->has(L"servicedictionary"));
  EXPECT_EQ(&m_services, nyrxSystemServices());
  EXPECT_EQ("NyDbFontServices", narrow(nyFontServicesKey));

  NyRxDictionaryPtr classes = nyRxClassDictionary();
  ASSERT_FALSE(classes.isNull());
  EXPECT_FALSE(classes->isCaseSensitive());
  EXPECT_EQ(classes.get(), nyRxCachedClassDictionary());

  // The eight classes made before the class dictionary are not in it.
  for (const wchar_t* name :
       {L"NyRxObject", L"NyRxClass", L"NyRxIterator", L"NyRxDictionaryIterator", L"NyRxDictionary",
        L"NyRxModule", L"NyRxDLinkerReactor", L"NyRxDynamicLinker"})
    EXPECT_FALSE(classes->has(name)) << narrow(name);
  EXPECT_TRUE(nyRxCreateObject(L"NyRxDictionary").isNull());
  EXPECT_FALSE(NyRxDictionary::createObject().isNull());

  // Classes registered after it are, under any letter case.
  for (const wchar_t* name :
       {L"NyGsDevice", L"nygsview", L"NYSTREAMBUF", L"NyRxOverrule",
        L"NyRxProtocolReactorManagerFactory", L"NyFontServices", L"NyCryptoServicesImpl",
        L"NyAsyncIOServiceImpl", L"NyGiFillHatch", L"NyEdLispModule"})
    EXPECT_TRUE(classes->has(name)) << narrow(name);
  try
  {
    nyRxCreateObject(L"nygsdevice");
    FAIL() << "an interface class was created";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  EXPECT_TRUE(nyRxCreateObject(L"NoSuchClass").isNull());

  NyRxDictionaryPtr services = nyRxServiceDictionary();
  ASSERT_FALSE(services.isNull());
  NyRxObjectPtr factory = services->getAt(L"ProtocolReactorManager");
  ASSERT_FALSE(factory.isNull());
  EXPECT_TRUE(factory->isKindOf(NyRxProtocolReactorManagerFactory::desc()));
  // The crypto service is found by its interface name and made from its implementation class.
  NyRxObjectPtr crypto = services->getAt(L"NyCryptoServices");
  ASSERT_FALSE(crypto.isNull());
  EXPECT_EQ(crypto.get(), static_cast<NyRxObject*>(NyCryptoServicesImpl::desc()));
}

TEST_F(NyRuntimeTest, ErrorTextsComeFromTheHostServices)
{
  int before = m_services.formatted;
  EXPECT_EQ("Key not found", narrow(NyError(eKeyNotFound).description()));
  EXPECT_GT(m_services.formatted, before);
  EXPECT_EQ("Unknown message (code: 910)", narrow(m_services.formatMessage(910)));
  EXPECT_EQ("Unknown message (code: 2000)", narrow(nyFormatMessage(2000, nullptr)));
  EXPECT_EQ("Object of class A can't be cast to B.",
            narrow(m_services.formatMessage(859, L"A", L"B")));
}

TEST(NyRxInitTest, HostOverridesReachErrorsAndCodePagesOnlyWhileStarted)
{
  NyStaticRxObject<WordyServices> services;
  ASSERT_TRUE(nyRxInitialize(&services));
  EXPECT_EQ("host text for 26", narrow(NyError(eKeyNotFound).description()));
  EXPECT_EQ(CP_ANSI_1252, nySystemCodePage());
  nyRxUninitialize();
  EXPECT_EQ("Key not found", narrow(NyError(eKeyNotFound).description()));
  EXPECT_EQ(CP_UTF_8, nySystemCodePage());
}

TEST(NyRxInitTest, LockedModuleKeepsTheRuntimeRunning)
{
  NyStaticTestServices services;
  nyRxSetStaticModuleTable(kModules);
  ASSERT_TRUE(nyRxInitialize(&services));
  NyRxModulePtr held = nyRxDynamicLinker()->loadModule(L"PlainModule", false);
  ASSERT_FALSE(held.isNull());
  try
  {
    nyRxUninitialize();
    FAIL() << "shut-down with a locked module succeeded";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eExtendedError, e.code());
    EXPECT_EQ("Can't unload locked modules\nLocked modules:\nPlainModule.qx:1\n",
              narrow(e.description()));
  }
  // Still started, everything still registered, and the call may be repeated.
  ASSERT_NE(nullptr, nyRxDynamicLinker());
  EXPECT_EQ(1, nyRxDynamicLinker()->numRefs());
  EXPECT_NE(nullptr, NyGsDevice::desc());
  EXPECT_TRUE(nyRxClassDictionary()->has(L"NyGsDevice"));
  EXPECT_THROW(nyRxUninitialize(), NyError);

  held = nullptr;
  nyRxUninitialize();
  EXPECT_EQ(nullptr, nyRxDynamicLinker());
  nyRxSetStaticModuleTable(nullptr);
}

TEST(NyRxInitTest, StartUpWithoutServicesIsRefused)
{
  EXPECT_THROW(nyRxInitialize(nullptr), NyError);
  EXPECT_EQ(nullptr, nyRxDynamicLinker());
  EXPECT_EQ(nullptr, NyRxObject::desc());
}
