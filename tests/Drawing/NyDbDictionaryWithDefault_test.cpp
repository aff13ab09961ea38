// Tests of the dictionary with default and the placeholder: their DWG and DXF forms by version.
#include "ChosenDxfFiler.h"
#include "DrawingTestSupport.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbPlaceHolder.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

namespace
{
class DictionaryWithDefaultTest : public XrecordDrawingTest
{
protected:
  NyDbXrecordPtr newRecord() { return NyDbXrecordPtr(new NyDbXrecord(), kNyRxObjAttach); }
};
} // namespace

TEST_F(DictionaryWithDefaultTest, DxfCarriesTheMarkerAndTheDefaultAlsoWhenNull)
{
  NyDbDictionaryWithDefaultPtr dict = NyDbDictionaryWithDefault::createObject();
  NyDbXrecordPtr xrecord = newRecord();
  ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1032);
  dict->dxfOutFields(&out);
  out.flush();
  EXPECT_EQ((std::vector<int>{100, 340}),
            groupsFrom(xrecord.get(), db.get(), L"AcDbDictionaryWithDefault"));
}

TEST_F(DictionaryWithDefaultTest, DxfReadKeepsTheLastDefaultAndAPlainDictionaryKeepsNone)
{
  const NyDbObjectId first = db->getLayerZeroId();
  const NyDbObjectId second = db->getModelSpaceId();
  struct Case
  {
    const char* name;
    bool marker;
    NyDbObjectId expected;
  };
  const Case cases[] = {{"two defaults", true, second}, {"no marker", false, NyDbObjectId()}};
  for (const Case& c : cases)
  {
    NyDbXrecordPtr xrecord = newRecord();
    {
      ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1032);
      out.wrSubclassMarker(NyString(L"AcDbDictionary"));
      if (c.marker)
      {
        out.wrSubclassMarker(NyString(L"AcDbDictionaryWithDefault"));
        out.wrObjectId(340, first);
        out.wrObjectId(340, second);
      }
      out.flush();
    }
    ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1032);
    NyDbDictionaryWithDefaultPtr dict = NyDbDictionaryWithDefault::createObject();
    EXPECT_EQ(eOk, dict->dxfInFields(&in)) << c.name;
    EXPECT_EQ(c.expected, dict->defaultId()) << c.name;
  }
}

TEST_F(DictionaryWithDefaultTest, DwgCarriesAnyDefaultIdUnchanged)
{
  NyDbDictionaryWithDefaultPtr dict = NyDbDictionaryWithDefault::createObject();
  // Not an entry of the dictionary: the default is plain data.
  dict->setDefaultId(db->getLayerZeroId());
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  dict->dwgOutFields(&filer);
  filer.rewind();
  NyDbDictionaryWithDefaultPtr copy = NyDbDictionaryWithDefault::createObject();
  EXPECT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_EQ(db->getLayerZeroId(), copy->defaultId());
}

TEST_F(DictionaryWithDefaultTest, PlaceHolderMarkerOnlyUpToAC1014AndBothFormsRead)
{
  for (int version : {int(NyDb::kDHL_1014), int(NyDb::kDHL_1500), int(NyDb::kDHL_1032)})
  {
    NySmartPtr<NyDbPlaceHolder> holder = NyDbPlaceHolder::createObject();
    NyDbXrecordPtr xrecord = newRecord();
    {
      ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, version);
      holder->dxfOutFields(&out);
      out.flush();
    }
    const bool marked = !groupsFrom(xrecord.get(), db.get(), L"AcDbPlaceHolder").empty();
    EXPECT_EQ(version <= NyDb::kDHL_1014, marked) << version;
    ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, version);
    NySmartPtr<NyDbPlaceHolder> read = NyDbPlaceHolder::createObject();
    EXPECT_EQ(eOk, read->dxfInFields(&in)) << version;
  }
}
