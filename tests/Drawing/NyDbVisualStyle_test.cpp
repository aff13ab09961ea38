// Tests of visual style objects: the built-in styles of a database, names and round-trip keys,
// property errors, DWG and DXF filing by file layout, round-trip data, and the morpher.
#include "DrawingTestSupport.h"
#include "NyCmColor.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbVisualStyle.h"
#include "NyDbVisualStyleMorpher.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"
#include "ChosenDxfFiler.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using NyGiVisualStyleProperties::Property;

Property prop(int number)
{
  return static_cast<Property>(number);
}

// A value for each property away from its default, by type.
NyGiVariantPtr changedValue(int number)
{
  switch (NyGiVisualStyle::propertyType(prop(number)))
  {
  case NyGiVariant::kBoolean:
    return NyGiVariant::createVariant(number != 29 && number != 30);
  case NyGiVariant::kInt:
    return NyGiVariant::createVariant(NyInt32(100 + number));
  case NyGiVariant::kDouble:
    return NyGiVariant::createVariant(number + 0.5);
  case NyGiVariant::kColor:
    return NyGiVariant::createVariant(NyCmEntityColor(NyUInt8(number), 20, 30));
  default:
    return NyGiVariant::createVariant(NyString(L"pencil.tif"));
  }
}

// Every property changed, with operation 0 on the odd numbers.
void fillStyle(NyDbVisualStyle* style)
{
  style->setDescription(NyString(L"Mine"));
  style->setInternalUseOnly(true);
  for (int number = 0; number < NyGiVisualStyleProperties::kPropertyCount; ++number)
    style->setProperty(prop(number), changedValue(number).get(), number % 2 == 0 ? 1 : 0);
  style->styleImpl()->m_style.edgeStyle().setExtraValue(7);
}

class VisualStyleTest : public XrecordDrawingTest
{
protected:
  NyDbDictionaryPtr styles(NyDb::OpenMode mode = NyDb::kForRead)
  {
    return NyDbDictionary::cast(db->getVisualStyleDictionaryId(false).openObject(mode).get());
  }
};
} // namespace

TEST_F(VisualStyleTest, NewDatabaseHoldsTheTwentyFourBuiltInStyles)
{
  NyDbDictionaryPtr dict = styles();
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(24, dict->numEntries());
  struct Case
  {
    const wchar_t* name;
    int type;
    bool internal;
  };
  const Case cases[] = {
      {L"Flat", 0, true}, {L"2dWireframe", 4, false},     {L"Realistic", 8, false},
      {L"Dim", 11, true}, {L"Shades of Gray", 23, false}, {L"Shaded", 27, false}};
  for (const Case& c : cases)
  {
    NyDbVisualStylePtr style =
        NyDbVisualStyle::cast(dict->getAt(NyString(c.name), NyDb::kForRead).get());
    ASSERT_FALSE(style.isNull()) << static_cast<const char*>(NyString(c.name));
    EXPECT_EQ(c.type, style->type());
    EXPECT_EQ(c.internal, style->isInternalUseOnly());
    EXPECT_EQ(NyString(c.name), style->description());
    EXPECT_EQ(NyString(c.name), style->name());
  }
}

TEST_F(VisualStyleTest, MissingBuiltInStylesAreAddedAndExistingOnesKept)
{
  {
    NyDbDictionaryPtr named =
        NyDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(NyDb::kForWrite).get());
    named->remove(NyString(NyDbNames::kVisualStyleDict));
    NyDbDictionaryPtr fresh = nyDbCreateObject<NyDbDictionary>();
    named->setAt(NyString(NyDbNames::kVisualStyleDict), fresh.get());
    NyDbVisualStylePtr realistic = NyDbVisualStyle::createObject();
    realistic->setDescription(NyString(L"kept"));
    fresh->setAt(NyString(L"REALISTIC"), realistic.get());
    NyDbVisualStylePtr mine = NyDbVisualStyle::createObject();
    fresh->setAt(NyString(L"Mine"), mine.get());
  }
  nyCreateBuiltInVisualStyles(db.get());
  NyDbDictionaryPtr dict = styles();
  EXPECT_EQ(25, dict->numEntries());
  EXPECT_FALSE(dict->has(NyString(L"Realistic")) &&
               dict->getAt(NyString(L"Realistic")) != dict->getAt(NyString(L"REALISTIC")));
  NyDbVisualStylePtr kept =
      NyDbVisualStyle::cast(dict->getAt(NyString(L"REALISTIC"), NyDb::kForRead).get());
  EXPECT_EQ(NyString(L"kept"), kept->description());
  dict = nullptr;
  kept = nullptr;
  nyCreateBuiltInVisualStyles(db.get());
  EXPECT_EQ(25, styles()->numEntries());
}

TEST_F(VisualStyleTest, NamesOfBuiltInStylesAndRoundTripKeys)
{
  struct NameCase
  {
    const wchar_t* name;
    bool found;
    int type;
  };
  const NameCase names[] = {{L"SHADES OF GRAY", true, 23},
                            {L"shades of gray", true, 23},
                            {L"Shades of Gray", true, 23},
                            {L"Shaded", true, 27},
                            {L"shaded with edges", true, 26},
                            {L"shaded with", false, 0},
                            {L"Custom", false, 0},
                            {L"Realistic\u00e9", false, 0},
                            {L"abcdefghijklmnopqrstuvwxyz", false, 0}};
  for (const NameCase& c : names)
  {
    int type = -5;
    EXPECT_EQ(c.found, nyVisualStyleTypeFromName(NyString(c.name), type))
        << static_cast<const char*>(NyString(c.name));
    if (c.found) EXPECT_EQ(c.type, type);
  }
  EXPECT_EQ(-1, builtInVisualStyleType(L"Realistic"));
  EXPECT_EQ(8, builtInVisualStyleType(L"realistic"));

  struct KeyCase
  {
    const wchar_t* key;
    int kind;
    int position;
  };
  const KeyCase keys[] = {{L"RTVSPropertyOp12", 0, 14},
                          {L"RTVSPost2010Prop3", 1, 16},
                          {L"RTVSPost2010PropOp57", 2, 18},
                          {L"RTVSPropertyOp", -1, -1},
                          {L"RTVSX", -1, -1},
                          {L"RTVSP", -1, -1},
                          {L"", -1, -1}};
  for (const KeyCase& c : keys)
  {
    int position = -1;
    EXPECT_EQ(c.kind, classifyRoundTripKey(NyString(c.key), position))
        << static_cast<const char*>(NyString(c.key));
    if (c.kind >= 0) EXPECT_EQ(c.position, position);
  }
}

TEST_F(VisualStyleTest, RefusedPropertiesRaiseInvalidInput)
{
  NyDbVisualStylePtr style = NyDbVisualStyle::createObject();
  EXPECT_EQ(NyGiVisualStyle::kCustom, style->type());
  EXPECT_EQ(0, style->propertyOperation(prop(51)));
  EXPECT_EQ(1, style->propertyOperation(prop(50)));
  auto code = [](auto call)
  {
    try
    {
      call();
    }
    catch (const NyError& error)
    {
      return error.code();
    }
    return eOk;
  };
  EXPECT_EQ(eInvalidInput, code([&] { style->setProperty(prop(4), 5, 1); }));
  EXPECT_EQ(eInvalidInput, code([&] { style->setProperty(prop(58), 5, 1); }));
  EXPECT_EQ(eInvalidInput,
            code([&] { style->setProperty(prop(6), static_cast<const NyCmColor*>(nullptr), 1); }));
  EXPECT_EQ(eInvalidInput, code([&] { style->setPropertyFlag(prop(4), 1, true); }));
  EXPECT_EQ(eInvalidOwnerObject, code([&] { style->name(); }));
  style->setPropertyFlag(prop(14), 16, true);
  EXPECT_EQ(24, style->property(prop(14))->asInt());
}

// Each file layout keeps what its version holds: a table over versions and filers.
TEST_F(VisualStyleTest, FilingKeepsWhatEachLayoutHolds)
{
  struct Case
  {
    const char* name;
    bool dxf;
    NyDb::FilerType kind;
    int version;
    int lastProperty; // properties below this come back
    bool operations;  // operations come back
    bool applyValue;
  };
  const Case cases[] = {
      {"DWG AC1021", false, NyDb::kFileFiler, NyDb::kDHL_1021, 28, false, true},
      {"DWG AC1024", false, NyDb::kFileFiler, NyDb::kDHL_1024, 28, true, false},
      {"DWG AC1032", false, NyDb::kFileFiler, NyDb::kDHL_1032, 58, true, false},
      {"DWG copy", false, NyDb::kCopyFiler, NyDb::kDHL_1032, 58, true, false},
      {"DXF AC1021", true, NyDb::kFileFiler, NyDb::kDHL_1021, 28, false, true},
      {"DXF AC1024", true, NyDb::kFileFiler, NyDb::kDHL_1024, 28, true, false},
      {"DXF AC1032", true, NyDb::kFileFiler, NyDb::kDHL_1032, 58, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyDbVisualStylePtr source = NyDbVisualStyle::createObject();
    fillStyle(source.get());
    NyDbVisualStylePtr copy = NyDbVisualStyle::createObject();
    if (c.dxf)
    {
      NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
      {
        ChosenDxfFiler out(xrecord.get(), db.get(), c.kind, c.version);
        source->dxfOutFields(&out);
        out.flush();
      }
      ChosenDxfFiler in(xrecord.get(), db.get(), c.kind, c.version);
      ASSERT_EQ(eOk, copy->dxfInFields(&in));
    }
    else
    {
      TestDwgFiler filer;
      filer.type = c.kind;
      filer.control.version = c.version;
      source->dwgOutFields(&filer);
      filer.rewind();
      ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    }
    EXPECT_EQ(NyString(L"Mine"), copy->description());
    EXPECT_TRUE(copy->isInternalUseOnly());
    const NyDbVisualStylePtr fresh = NyDbVisualStyle::createObject();
    for (int number = 0; number < NyGiVisualStyleProperties::kPropertyCount; ++number)
    {
      NyGiVariantPtr expected =
          number < c.lastProperty ? source->property(prop(number)) : fresh->property(prop(number));
      // The older layouts keep the brightness as an integer.
      if (number == 26 && !c.operations && !c.dxf) expected = NyGiVariant::createVariant(26.0);
      EXPECT_TRUE(expected->isEqual(*copy->property(prop(number)))) << "property " << number;
      const int operation = (c.operations && number < c.lastProperty)
                                ? source->propertyOperation(prop(number))
                                : fresh->propertyOperation(prop(number));
      EXPECT_EQ(operation, copy->propertyOperation(prop(number))) << "operation " << number;
    }
    EXPECT_EQ(c.applyValue ? 7 : 0, copy->styleImpl()->m_style.edgeStyle().extraValue());
  }
}

TEST_F(VisualStyleTest, DxfPropertyBlockWithABadCountFailsTheObject)
{
  NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
  {
    ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1032);
    out.wrSubclassMarker(NyString(L"AcDbVisualStyle"));
    out.wrInt16(177, 3);
    out.wrInt16(70, 59);
    out.flush();
  }
  ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1032);
  NyDbVisualStylePtr style = NyDbVisualStyle::createObject();
  try
  {
    style->dxfInFields(&in);
    ADD_FAILURE() << "no error";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eDwgObjectImproperlyRead, error.code());
  }
}

TEST_F(VisualStyleTest, OldVersionSaveCarriesTheNewerPropertiesInTheRoundTripRecord)
{
  NyDbDictionaryPtr dict = styles(NyDb::kForWrite);
  NyDbVisualStylePtr style = NyDbVisualStyle::createObject();
  dict->setAt(NyString(L"Mine"), style.get());
  dict = nullptr;
  fillStyle(style.get());
  NyResBufPtr other = NyResBuf::newRb(1001);
  other->setString(NyString(NyDbNames::kAcad));
  NyResBufPtr keep = NyResBuf::newRb(1000);
  keep->setString(NyString(L"keep"));
  other->setNext(keep.get());
  style->setXData(other.get());

  NyDbVisualStyleImpl* impl = style->styleImpl();
  impl->decomposeForSave(style.get(), 0, NyDb::kDHL_1800);
  NyResBufPtr xdata = style->xData(NyString(NyDbNames::kAcad));
  ASSERT_FALSE(xdata.isNull());
  EXPECT_EQ(NyString(NyDbNames::kSavedByObjectVersion), xdata->next()->next()->getString());

  // What the file does not carry is lost until the load completes.
  const NyDbVisualStylePtr fresh = NyDbVisualStyle::createObject();
  for (int number = 28; number < NyGiVisualStyleProperties::kPropertyCount; ++number)
    style->setProperty(prop(number), fresh->property(prop(number)).get(), 1);
  impl->m_style.setPropertyOperation(prop(1), 1);
  impl->composeForLoad(style.get(), 0, NyDb::kDHL_1800, nullptr);
  for (int number = 28; number < NyGiVisualStyleProperties::kPropertyCount; ++number)
  {
    EXPECT_TRUE(changedValue(number)->isEqual(*style->property(prop(number)))) << number;
    EXPECT_EQ(number % 2 == 0 ? 1 : 0, style->propertyOperation(prop(number))) << number;
  }
  EXPECT_EQ(0, style->propertyOperation(prop(1)));
  xdata = style->xData(NyString(NyDbNames::kAcad));
  ASSERT_FALSE(xdata.isNull());
  EXPECT_EQ(NyString(L"keep"), xdata->next()->getString());
  EXPECT_TRUE(xdata->next()->next().isNull());
  EXPECT_TRUE(style->extensionDictionary().isNull());
}

TEST_F(VisualStyleTest, MorpherShowsTheWireframeSubstituteWhileProperty28IsOn)
{
  NyStaticRxObject<NyGiVisualStyleImpl> source;
  NySmartPtr<NyDbVisualStyleMorpher> morpher =
      NyRxObjectImpl<NyDbVisualStyleMorpher>::createObject();
  morpher->setSource(&source);
  EXPECT_EQ(NyCmEntityColor::kNone, morpher->property(prop(20))->asColor().colorMethod());
  int operation = 42;
  morpher->property(prop(20), &operation);
  EXPECT_EQ(42, operation);
  morpher->setProperty(prop(4), 0.25, 1);
  EXPECT_DOUBLE_EQ(0.25, source.property(prop(4))->asDouble());

  source.setProperty(prop(28), true, 1);
  morpher->refresh();
  EXPECT_EQ(NyGiVisualStyle::k2DWireframe, morpher->styleType());
  morpher->setProperty(prop(4), 0.75, 1);
  EXPECT_DOUBLE_EQ(0.25, source.property(prop(4))->asDouble());
  source.setProperty(prop(28), false, 1);
  morpher->refresh();
  EXPECT_DOUBLE_EQ(0.25, morpher->property(prop(4))->asDouble());
  source.setProperty(prop(28), true, 1);
  morpher->refresh();
  EXPECT_DOUBLE_EQ(0.75, morpher->property(prop(4))->asDouble());
}

TEST_F(VisualStyleTest, BaseProtocolAnswersNameAndInternalUse)
{
  NyDbDictionaryPtr dict = styles();
  NyDbVisualStylePtr flat =
      NyDbVisualStyle::cast(dict->getAt(NyString(L"Flat"), NyDb::kForRead).get());
  NyDbVisualStylePtr hidden =
      NyDbVisualStyle::cast(dict->getAt(NyString(L"Hidden"), NyDb::kForRead).get());
  NyDbBaseVisualStylePE* pe =
      static_cast<NyDbBaseVisualStylePE*>(flat->queryX(NyDbBaseVisualStylePE::desc()));
  ASSERT_NE(nullptr, pe);
  EXPECT_EQ(NyString(L"Flat"), pe->getName(flat.get()));
  EXPECT_TRUE(pe->isInternalUseOnly(flat.get()));
  EXPECT_FALSE(pe->isInternalUseOnly(hidden.get()));
  EXPECT_EQ(NyString(), pe->getName(nullptr));
  EXPECT_FALSE(pe->isInternalUseOnly(nullptr));
}

namespace
{
class NoRoundTripHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  bool getSAVEROUNDTRIP() const override { return false; }
};
} // namespace

TEST_F(VisualStyleTest, SaveToAC1014WithoutRoundTripDropsTheStyle)
{
  NoRoundTripHost services;
  NyDbDatabasePtr noRoundTrip = NyDbDatabase::createObject(&services);
  noRoundTrip->initialize(0);
  for (NyDbDatabase* database : {noRoundTrip.get(), db.get()})
  {
    NyDbObjectPtr dictObject =
        database->getVisualStyleDictionaryId(false).safeOpenObject(NyDb::kForWrite);
    NyDbVisualStylePtr style = NyDbVisualStyle::createObject();
    NyDbDictionary::cast(dictObject.get())->setAt(NyString(L"Mine"), style.get());
    const NyDbObjectId id = style->objectId();
    style->styleImpl()->decomposeForSave(style.get(), 0, NyDb::kDHL_1014);
    EXPECT_EQ(database == noRoundTrip.get(), id.isErased());
    EXPECT_TRUE(style->extensionDictionary().isNull());
  }
}
