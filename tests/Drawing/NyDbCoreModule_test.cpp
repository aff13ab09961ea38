// Tests of the core database module: what loading registers and unloading removes.
#include "../Kernel/NyTestServices.h"
#include "NyApLongTransactionManager.h"
#include "NyDbCoreModule.h"
#include "NyDbDictionary.h"
#include "NyDbDwgClassMap.h"
#include "NyDbMatchProperties.h"
#include "NyError.h"
#include "NyRxDictionary.h"
#include "NyRxDynamicLinker.h"
#include "NyRxEventImpl.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

namespace
{
const wchar_t* const kCoreClassNames[] = {L"AcLyLayerFilter",
                                          L"AcLyLayerGroup",
                                          L"NyLyRootFilter",
                                          L"NyLyInUseFilter",
                                          L"NyGiFaceStyleImpl",
                                          L"NyGiVisualStyleImpl",
                                          L"NyDbMatchProperties",
                                          L"AcDbObject",
                                          L"AcDbEntity",
                                          L"AcDbSymbolTable",
                                          L"AcDbSymbolTableRecord",
                                          L"AcDbDictionary",
                                          L"AcDbBlockTable",
                                          L"AcDbBlockTableRecord",
                                          L"AcDbLayerTable",
                                          L"AcDbLayerTableRecord",
                                          L"AcDbViewportTable",
                                          L"AcDbViewportTableRecord",
                                          L"AcDbRegAppTable",
                                          L"AcDbPlaceHolder",
                                          L"NyDbDatabase",
                                          L"NyDbTransactionReactor",
                                          L"NyDbObjectIterator",
                                          L"NyDbGraphNode",
                                          L"NyDbDatabaseSummaryInfo",
                                          L"NyResBuf",
                                          L"NyDbFiler",
                                          L"NyDbDwgFiler"};

bool registered(const wchar_t* name)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  return classes && !NyRxObjectPtr(classes->getAt(NyString(name))).isNull();
}
} // namespace

class NyDbCoreModuleTest : public NyRuntimeTest
{
};

TEST_F(NyDbCoreModuleTest, LoadingRegistersAndShutDownRemoves)
{
  NyRxModule* module = nyDbLoadCoreModule();
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, nyDbCoreModule());
  // A second request answers the same module without a second start-up.
  EXPECT_EQ(module, nyDbLoadCoreModule());
  for (const wchar_t* name : kCoreClassNames)
    EXPECT_TRUE(registered(name)) << static_cast<const char*>(NyString(name));
  // The built-in rows carry the class map's application name.
  NyRxClass* dictionary = nyDbBuiltInClassTable()->registeredSlot(42);
  ASSERT_NE(nullptr, dictionary);
  EXPECT_EQ(NyString(L"VuduvuROZ Classes"), dictionary->appName());

  nyRxUninitialize();
  ASSERT_TRUE(nyRxInitialize(&m_services));
  EXPECT_EQ(nullptr, nyDbCoreModule());
  for (const wchar_t* name : kCoreClassNames)
    EXPECT_FALSE(registered(name)) << static_cast<const char*>(NyString(name));
  EXPECT_EQ(nullptr, nyDbBuiltInClassTable()->registeredSlot(42));
}

TEST_F(NyDbCoreModuleTest, MatchPropertiesIsRegisteredButNothingAnswersIt)
{
  ASSERT_NE(nullptr, nyDbLoadCoreModule());
  ASSERT_NE(nullptr, NyDbMatchProperties::desc());
  EXPECT_EQ(NyRxObject::desc(), NyDbMatchProperties::desc()->myParent());
  EXPECT_THROW(NyDbMatchProperties::desc()->create(), NyError);
  NyRxObjectPtr dictionary = NyDbDictionary::desc()->create();
  ASSERT_FALSE(dictionary.isNull());
  EXPECT_EQ(nullptr, dictionary->queryX(NyDbMatchProperties::desc()));
}

TEST_F(NyDbCoreModuleTest, PublishesTheEditorAndTheLongTransactionManager)
{
  ASSERT_NE(nullptr, nyDbLoadCoreModule());
  NyRxEventPtr editor = nyEditor();
  ASSERT_FALSE(editor.isNull());
  EXPECT_EQ(editor.get(), nyRxEvent().get());
  EXPECT_NE(nullptr, NyEditorImpl::cast(editor.get()));
  ASSERT_FALSE(nyApLongTransactionManager().isNull());
  editor = nullptr;

  nyRxUninitialize();
  ASSERT_TRUE(nyRxInitialize(&m_services));
  EXPECT_TRUE(nyEditor().isNull());
  EXPECT_TRUE(nyRxEvent().isNull());
  EXPECT_TRUE(nyApLongTransactionManager().isNull());
}

TEST_F(NyDbCoreModuleTest, HoldsTheRootAndGraphicsModulesWhileLoaded)
{
  ASSERT_NE(nullptr, nyDbLoadCoreModule());
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  for (const wchar_t* name : {L"QS_DbRoot.dll", L"QS_Gi.dll"})
  {
    NyRxModulePtr module = linker->getModule(NyString(name));
    ASSERT_FALSE(module.isNull()) << static_cast<const char*>(NyString(name));
    // The core's reference, the one of the pointer asked for here, and one for each core class
    // derived from a class of the module.
    EXPECT_LE(2, module->numRefs()) << static_cast<const char*>(NyString(name));
    EXPECT_FALSE(linker->unloadModule(NyString(name)));
  }
  // The protocols those modules register are there for the core's extensions.
  EXPECT_TRUE(registered(L"NyDbBaseDatabasePE"));
  EXPECT_TRUE(registered(L"NyGiDefaultContext"));
}
