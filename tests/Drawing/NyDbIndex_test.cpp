// Tests of the list layer filter: its names, whether its layers exist, and its DWG and DXF
// filing with the filter base's subclass.
#include "DbObjectsTestSupport.h"
#include "NyDbIndex.h"
#include "NyDbLayerIndex.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

class NyDbLayerFilterObjectTest : public TablesTest
{
protected:
  NyDbLayerFilterPtr filter(std::initializer_list<const wchar_t*> names)
  {
    NyDbLayerFilterPtr result = nyDbCreateObject<NyDbLayerFilter>();
    for (const wchar_t* name : names)
      result->addLayerName(NyString(name));
    return result;
  }
  static std::vector<NyString> namesOf(const NyDbLayerFilter* f)
  {
    std::vector<NyString> result;
    for (int i = 0; i < f->numLayerNames(); ++i)
      result.push_back(f->layerNameAt(i));
    return result;
  }
};

TEST_F(NyDbLayerFilterObjectTest, NamesAreKeptInOrderWithDuplicates)
{
  NyDbLayerFilterPtr f = filter({L"A", L"B", L"A"});
  EXPECT_EQ(NyDbLayerIndex::desc(), f->matchingIndexClass());
  f->removeLayerName(NyString(L"a"));
  EXPECT_EQ(3, f->numLayerNames()) << "names compare with letter case";
  f->removeLayerName(NyString(L"A"));
  EXPECT_EQ((std::vector<NyString>{NyString(L"B"), NyString(L"A")}), namesOf(f.get()));
  for (int index : {-1, 2})
    EXPECT_THROW(f->layerNameAt(index), NyError) << index;
}

TEST_F(NyDbLayerFilterObjectTest, AllLayersExist)
{
  EXPECT_TRUE(filter({})->allLayersExist(db.get()));
  EXPECT_TRUE(filter({L"0"})->allLayersExist(db.get()));
  EXPECT_FALSE(filter({L"0", L"Missing"})->allLayersExist(db.get()));
  EXPECT_FALSE(filter({L"0"})->allLayersExist(nullptr)) << "no database to ask";
}

TEST_F(NyDbLayerFilterObjectTest, FilingKeepsOrderAndDuplicates)
{
  NyDbLayerFilterPtr f = filter({L"L2", L"L1", L"L2"});
  NyStaticRxObject<VersionDwgFiler> dwg(NyDb::kFileFiler, NyDb::kDHL_1032);
  f->dwgOutFields(&dwg);
  dwg.rewind();
  NyDbLayerFilterPtr back = filter({L"old"});
  ASSERT_EQ(eOk, back->dwgInFields(&dwg));
  EXPECT_EQ(namesOf(f.get()), namesOf(back.get()));

  GroupDxfFiler empty;
  filter({})->dxfOutFields(&empty);
  const std::vector<int> codes = empty.codes();
  EXPECT_EQ((std::vector<int>{100, 100}), std::vector<int>(codes.end() - 2, codes.end()));
  EXPECT_EQ(NyString(L"AcDbFilter"), empty.groups[empty.groups.size() - 2].value->getString());

  GroupDxfFiler in;
  in.wrSubclassMarker(NyString(L"AcDbFilter"));
  in.wrInt16(70, 1);
  in.wrSubclassMarker(NyString(L"AcDbLayerFilter"));
  in.wrString(8, NyString(L"L1"));
  in.wrInt16(62, 1);
  in.wrString(8, NyString(L"L2"));
  in.rewind();
  NyDbLayerFilterPtr read = filter({});
  ASSERT_EQ(eOk, read->dxfInFields(&in));
  EXPECT_EQ((std::vector<NyString>{NyString(L"L1"), NyString(L"L2")}), namesOf(read.get()));
}
