// Tests of the built-in class table: row facts, registration, and fixed-type lookups.
#include "NyDbDwgClassMap.h"

#include "../Kernel/NyTestServices.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}

NyResult codeOf(void (*action)(NyDbDwgClassMap&), NyDbDwgClassMap& table)
{
  try
  {
    action(table);
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

NyRxClass* registerRow(NyDbDwgClassMap& table, int row)
{
  const NyDbDwgClassMap::RowFacts& f = NyDbDwgClassMap::rowFacts(row);
  return nyDbRegisterBuiltInClass(&table, row, NyRxObject::desc(), nullptr, NyString(f.className),
                                  NyString(f.dxfName), f.dwgVersion, f.maintenanceVersion,
                                  f.proxyFlags, f.customFlags);
}

// A class of the table, registered through the class-definition macro at row 27 (AcDbPoint).
class BuiltInPoint : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(BuiltInPoint);
};
NY_DB_BUILTIN_CONS_DEFINE_MEMBERS(BuiltInPoint, NyRxObject, 27)

// A protocol extension whose count shows when the descriptor lets it go.
class Extension : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Extension);
};
NY_NO_CONS_DEFINE_MEMBERS(Extension, NyRxObject)

class NyDbDwgClassMapTest : public NyRuntimeTest
{
};
} // namespace

TEST(NyDbDwgClassMapFacts, RowsCarryTheFormatsNamesAndVersions)
{
  struct Case
  {
    int row;
    const wchar_t* className;
    const wchar_t* dxfName;
    int dwgVersion, maintenanceVersion, proxyFlags, customFlags;
  } cases[] = {
      {1, L"AcDbText", L"TEXT", 19, 0, 0, 387},
      {4, L"AcDbBlockBegin", L"BLOCK", 19, 0, 0, 387},
      {8, L"AcDbMInsertBlock", L"INSERT", 19, 0, 0, 387},
      {19, L"AcDbLine", L"LINE", 19, 0, 0, 387},
      {28, L"AcDbFace", L"3DFACE", 19, 0, 0, 387},
      {42, L"AcDbDictionary", L"DICTIONARY", 19, 0, 0, 387},
      {46, L"AcDbFcf", L"TOLERANCE", 19, 0, 0, 387},
      {49, L"AcDbBlockTableRecord", L"BLOCK_RECORD", 19, 0, 0, 387},
      {71, L"AcDbVXTableRecord", L"VX_TABLE_RECORD", 19, 0, 0, 387},
      {73, L"AcDbMlineStyle", L"MLINESTYLE", 19, 0, 0, 259},
      {74, L"AcDbOle2Frame", L"OLE2FRAME", 21, 0, 32768, 259},
      {76, L"AcDbLongTransaction", L"LONG_TRANSACTION", 22, 42, 0, 387},
      {77, L"AcDbPolyline", L"LWPOLYLINE", 20, 0, 32768, 387},
      {79, L"AcDbXrecord", L"XRECORD", 21, 0, 32768, 387},
      {80, L"AcDbPlaceHolder", L"ACDBPLACEHOLDER", 22, 42, 0, 387},
      {82, L"AcDbLayout", L"LAYOUT", 22, 42, 0, 259},
      {83, L"AcDbProxyObject", L"ACAD_PROXY_OBJECT", 0, 0, 0, 256},
      {84, L"AcDbProxyEntity", L"ACAD_PROXY_ENTITY", 0, 0, 0, 3},
      {85, L"AcDbVertex", L"VERTEX", 19, 0, 0, 0},
      {86, L"AcDbDimension", L"DIMENSION", 19, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    const NyDbDwgClassMap::RowFacts& f = NyDbDwgClassMap::rowFacts(c.row);
    ASSERT_NE(nullptr, f.className) << c.row;
    EXPECT_EQ(std::wstring(c.className), f.className) << c.row;
    EXPECT_EQ(std::wstring(c.dxfName), f.dxfName) << c.row;
    EXPECT_EQ(c.dwgVersion, f.dwgVersion) << c.row;
    EXPECT_EQ(c.maintenanceVersion, f.maintenanceVersion) << c.row;
    EXPECT_EQ(c.proxyFlags, f.proxyFlags) << c.row;
    EXPECT_EQ(c.customFlags, f.customFlags) << c.row;
  }
  int named = 0;
  for (int row = 0; row < NyDbDwgClassMap::kRowCount; ++row)
    if (NyDbDwgClassMap::rowFacts(row).className) ++named;
  EXPECT_EQ(80, named);
  for (int row : {0, 9, 54, 55, 58, 59, 75})
    EXPECT_EQ(nullptr, NyDbDwgClassMap::rowFacts(row).className) << row;
  try
  {
    NyDbDwgClassMap::rowFacts(87);
    ADD_FAILURE() << "row 87 has facts";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
}

TEST_F(NyDbDwgClassMapTest, RegisteringARowEntersItIntoTheClassDictionary)
{
  NyDbDwgClassMap table;
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  const NyUInt32 before = classes->numEntries();

  NyRxClass* line = registerRow(table, 19);
  EXPECT_EQ(line, classes->getAt(NyString(L"AcDbLine")).get());
  EXPECT_EQ(line, classes->getAt(NyString(L"acdbline")).get());
  EXPECT_EQ(L"AcDbLine", text(line->name()));
  EXPECT_EQ(L"LINE", text(line->dxfName()));
  EXPECT_EQ(L"VuduvuROZ Classes", text(line->appName()));
  EXPECT_EQ(387u, line->customFlags());
  int maintenance = -1;
  EXPECT_EQ(19, line->classVersion(&maintenance));
  EXPECT_EQ(0, maintenance);
  EXPECT_EQ(NyRxObject::desc(), line->parent());
  EXPECT_EQ(nullptr, line->appNameCallback());
  EXPECT_EQ(line, table.registeredSlot(19));
  EXPECT_EQ(line, table.classForType(19));

  // A second registration fails and keeps the first.
  EXPECT_EQ(eDuplicateKey, codeOf([](NyDbDwgClassMap& t) { registerRow(t, 19); }, table));
  EXPECT_EQ(line, table.registeredSlot(19));
  EXPECT_EQ(before + 1, classes->numEntries());

  nyDbUnregisterBuiltInClass(&table, 19);
  EXPECT_EQ(nullptr, classes->getAt(NyString(L"AcDbLine")).get());
  EXPECT_EQ(nullptr, table.registeredSlot(19));
  EXPECT_EQ(eNotInitializedYet,
            codeOf([](NyDbDwgClassMap& t) { nyDbUnregisterBuiltInClass(&t, 19); }, table));

  // The Entry stays and registers again, once.
  EXPECT_EQ(line, registerRow(table, 19));
  EXPECT_EQ(before + 1, classes->numEntries());
  nyDbUnregisterBuiltInClass(&table, 19);
  EXPECT_EQ(before, classes->numEntries());
}

TEST_F(NyDbDwgClassMapTest, FixedTypesBelongToRowsUpTo82)
{
  NyDbDwgClassMap table;
  NyRxClass* line = registerRow(table, 19);
  NyRxClass* layout = registerRow(table, 82);
  NyRxClass* xrecord = registerRow(table, 79);
  NyRxClass* proxyEntity = registerRow(table, 84);
  NyRxClass* vertex = registerRow(table, 85);

  EXPECT_EQ(19, table.fixedTypeOf(line));
  EXPECT_EQ(82, table.fixedTypeOf(layout));
  EXPECT_EQ(0, table.fixedTypeOf(proxyEntity)) << "row 84 has no fixed type";
  EXPECT_EQ(0, table.fixedTypeOf(NyRxClass::desc())) << "a class outside the table";
  EXPECT_EQ(0, table.fixedTypeOf(nullptr));
  EXPECT_TRUE(table.hasFixedType(xrecord));
  EXPECT_FALSE(table.hasFixedType(vertex));
  EXPECT_FALSE(table.hasFixedType(NyRxClass::desc()));
  EXPECT_EQ(0, nyDbBuiltInClassTable()->fixedTypeOf(line)) << "another table's Entry";

  for (NyUInt16 type : {9, 54, 55, 58, 59, 75})
  {
    NyRxClass* free = table.classForType(type);
    ASSERT_NE(nullptr, free) << type;
    EXPECT_TRUE(free->name().isEmpty()) << type;
    EXPECT_EQ(nullptr, table.registeredSlot(type)) << type;
  }
  EXPECT_EQ(proxyEntity, table.registeredSlot(84));

  struct Case
  {
    const char* what;
    void (*action)(NyDbDwgClassMap&);
    NyResult code;
  } failures[] = {
      {"classForType 83", [](NyDbDwgClassMap& t) { t.classForType(83); }, eInvalidInput},
      {"registeredSlot 87", [](NyDbDwgClassMap& t) { t.registeredSlot(87); }, eInvalidInput},
      {"register 87",
       [](NyDbDwgClassMap& t) {
         nyDbRegisterBuiltInClass(&t, 87, nullptr, nullptr, NyString(L"X"), NyString(), 0, 0, 0, 0);
       },
       eInvalidIndex},
      {"unregister 87", [](NyDbDwgClassMap& t) { nyDbUnregisterBuiltInClass(&t, 87); },
       eInvalidIndex},
      {"unregister free 20", [](NyDbDwgClassMap& t) { nyDbUnregisterBuiltInClass(&t, 20); },
       eNotInitializedYet},
  };
  for (const Case& c : failures)
    EXPECT_EQ(c.code, codeOf(c.action, table)) << c.what;

  for (int row : {19, 82, 79, 84, 85})
    nyDbUnregisterBuiltInClass(&table, row);
}

TEST_F(NyDbDwgClassMapTest, AbstractRowsRefuseToCreate)
{
  NyDbDwgClassMap table;
  NyRxClass* dimension =
      nyDbRegisterBuiltInClass(&table, 86, NyRxObject::desc(), &nyDbAbstractBuiltInConstructor,
                               NyString(L"AcDbDimension"), NyString(L"DIMENSION"), 19, 0, 0, 0);
  try
  {
    dimension->create();
    ADD_FAILURE() << "an abstract row made an object";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  nyDbUnregisterBuiltInClass(&table, 86);
}

TEST_F(NyDbDwgClassMapTest, ClassMacroRegistersItsRowAndUnregisteringFreesExtensions)
{
  if (nyDbBuiltInClassTable()->registeredSlot(27))
    GTEST_SKIP() << "row 27 is registered by a module in this process";
  Extension::rxInit();
  BuiltInPoint::rxInit();
  NyRxClass* desc = BuiltInPoint::desc();
  EXPECT_EQ(L"AcDbPoint", text(desc->name()));
  EXPECT_EQ(L"POINT", text(desc->dxfName()));
  EXPECT_EQ(27, nyDbBuiltInClassTable()->fixedTypeOf(desc));
  NyRxObjectPtr point = nyRxCreateObject(NyString(L"AcDbPoint"));
  ASSERT_TRUE(point.get() != nullptr);
  EXPECT_EQ(desc, point->isA());
  EXPECT_TRUE(BuiltInPoint::cast(point.get()) != nullptr);

  NyRxObjectPtr extension = NyRxObjectImpl<Extension>::createObject();
  desc->addProtocolExtension(Extension::desc(), extension.get());
  EXPECT_EQ(2, extension->numRefs());
  BuiltInPoint::rxUninit();
  EXPECT_EQ(1, extension->numRefs()) << "unregistering lets the extension go";
  EXPECT_EQ(nullptr, BuiltInPoint::desc());
  EXPECT_EQ(nullptr, nyRxClassDictionary()->getAt(NyString(L"AcDbPoint")).get());
  Extension::rxUninit();
}
