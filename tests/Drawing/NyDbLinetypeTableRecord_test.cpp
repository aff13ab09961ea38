// Tests of linetypes: dash patterns with text and shape elements, the pattern length rule,
// the protected linetypes, and DWG filing with the text area, its bounds and the element cap.
#include "DbObjectsTestSupport.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A copy filer that reports itself as a file filer of a chosen version.
class FileLikeFiler : public NyDbDwgCopyFiler
{
public:
  int version = NyDb::kDHL_CURRENT;
  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  int dwgVersion(int* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 0;
    return version;
  }
};

class NyDbLinetypeTableRecordTest : public TablesTest
{
protected:
  // Dash 0.5, gap -0.25 with the text "GAS", dot with shape 132.
  NySmartPtr<NyDbLinetypeTableRecord> makeGasLine()
  {
    NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
    linetype->setName(L"GAS_LINE");
    linetype->setDescription(L"Gas line ----GAS----");
    linetype->setNumElements(3);
    linetype->setElementLengthAt(0, 0.5);
    linetype->setElementLengthAt(1, -0.25);
    linetype->setElementTextAt(1, L"GAS");
    linetype->setElementOffsetAt(1, NyGeVector2d(-0.1, -0.05));
    linetype->setElementScaleAt(1, 0.1);
    linetype->setElementRotationAt(1, 0.25);
    linetype->setIsRotationAbsoluteAt(1, true);
    linetype->setElementLengthAt(2, 0.0);
    linetype->setElementShapeNumberAt(2, 132);
    linetype->setElementScaleAt(2, 2.0);
    linetype->setIsUprightAt(2, true);
    linetype->setPatternLength(0.75);
    return linetype;
  }

  void expectGasLine(const NyDbLinetypeTableRecord* linetype, const char* how)
  {
    ASSERT_EQ(3, linetype->numElements()) << how;
    EXPECT_EQ(NyString(L"Gas line ----GAS----"), linetype->description()) << how;
    EXPECT_DOUBLE_EQ(0.75, linetype->patternLength()) << how;
    EXPECT_EQ(NyString(L"GAS"), linetype->elementTextAt(1)) << how;
    EXPECT_EQ(NyGiLinetypeElement::kText | NyGiLinetypeElement::kRotationAbsolute,
              linetype->elementFlagsAt(1))
        << how;
    EXPECT_EQ(0, linetype->elementShapeNumberAt(1)) << how;
    EXPECT_DOUBLE_EQ(-0.1, linetype->elementOffsetAt(1).x) << how;
    EXPECT_DOUBLE_EQ(0.25, linetype->elementRotationAt(1)) << how;
    EXPECT_EQ(132, linetype->elementShapeNumberAt(2)) << how;
    EXPECT_TRUE(linetype->isUprightAt(2)) << how;
    EXPECT_DOUBLE_EQ(2.0, linetype->elementScaleAt(2)) << how;
  }
};

TEST_F(NyDbLinetypeTableRecordTest, TextAndShapeElements)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype = makeGasLine();
  expectGasLine(linetype.get(), "built");
  // A shape number turns a text element into a shape element, keeping its text.
  linetype->setElementShapeNumberAt(1, 7);
  EXPECT_EQ(NyGiLinetypeElement::kShape | NyGiLinetypeElement::kRotationAbsolute,
            linetype->elementFlagsAt(1));
  EXPECT_EQ(NyString(L"GAS"), linetype->elementTextAt(1));
  linetype->setElementTextAt(2, L"");
  EXPECT_EQ(NyGiLinetypeElement::kShape | NyGiLinetypeElement::kUpright,
            linetype->elementFlagsAt(2));
  EXPECT_THROW(linetype->elementLengthAt(3), NyError);
  EXPECT_THROW(linetype->setElementLengthAt(-1, 1.0), NyError);
  EXPECT_THROW(linetype->setNumElements(128), NyError);
  EXPECT_THROW(linetype->setNumElements(-1), NyError);
  linetype->setNumElements(2);
  EXPECT_EQ(0.0, linetype->elementLengthAt(0));
  EXPECT_EQ(0, linetype->elementFlagsAt(1));
}

TEST_F(NyDbLinetypeTableRecordTest, PatternLengthRule)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  linetype->setNumElements(3);
  linetype->setElementLengthAt(0, 0.5);
  linetype->setElementLengthAt(1, -0.25);
  linetype->setPatternLength(0.0);
  EXPECT_DOUBLE_EQ(0.75, linetype->patternLength());
  linetype->setElementLengthAt(0, 1.0);
  EXPECT_DOUBLE_EQ(0.75, linetype->patternLength());
  linetype->setPatternLength(0.0);
  EXPECT_DOUBLE_EQ(1.25, linetype->patternLength());
  linetype->setIsScaledToFit(true);
  EXPECT_TRUE(linetype->isScaledToFit());
}

TEST_F(NyDbLinetypeTableRecordTest, RequiredLinetypesAreProtected)
{
  NyDbObjectId byLayer = db->dbImpl()->m_linetypeByLayerId;
  NyDbObjectPtr object = byLayer.safeOpenObject(NyDb::kForWrite);
  NyDbLinetypeTableRecord* linetype = NyDbLinetypeTableRecord::cast(object.get());
  EXPECT_EQ(eCannotBeErasedByCaller, linetype->erase());
  EXPECT_THROW(linetype->setName(L"Dashed"), NyError);
  linetype->setName(L"BYLAYER");
  EXPECT_EQ(NyString(L"BYLAYER"), linetype->getName());
}

TEST_F(NyDbLinetypeTableRecordTest, FilingKeepsTextsAndShapesForEveryFiler)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype = makeGasLine();
  const struct
  {
    const char* name;
    bool file;
    int version;
  } filers[] = {{"copy", false, 33}, {"R2004 file", true, 25}, {"R2018 file", true, 33}};
  for (const auto& f : filers)
  {
    NyStaticRxObject<FileLikeFiler> fileFiler;
    fileFiler.version = f.version;
    NyStaticRxObject<NyDbDwgCopyFiler> copyFiler;
    NyDbDwgCopyFiler& filer = f.file ? fileFiler : static_cast<NyDbDwgCopyFiler&>(copyFiler);
    linetype->dwgOutFields(&filer);
    filer.rewind();
    NySmartPtr<NyDbLinetypeTableRecord> copy(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer)) << f.name;
    expectGasLine(copy.get(), f.name);
    EXPECT_EQ(NyString(L"GAS_LINE"), copy->getName()) << f.name;
  }
}

TEST_F(NyDbLinetypeTableRecordTest, DxfGroupsCarryTextAndShapeElements)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype = makeGasLine();
  db->addNyDbObject(linetype.get());
  GroupDxfFiler filer;
  filer.db = db.get();
  linetype->dxfOutFields(&filer);
  std::vector<int> codes;
  for (const auto& group : filer.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5,   330, 100, 100, 2,  70, 3,  72, 73, 40,  49, 74, 49, 74, 75,
                              340, 46,  50,  44,  45, 9,  49, 74, 75, 340, 46, 50, 44, 45}),
            codes);
  filer.rewind();
  NySmartPtr<NyDbLinetypeTableRecord> copy(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  expectGasLine(copy.get(), "DXF");
  EXPECT_EQ(NyString(L"GAS_LINE"), copy->getName());

  // Only twelve elements fit the DXF form.
  linetype->setNumElements(20);
  GroupDxfFiler longer;
  longer.db = db.get();
  linetype->dxfOutFields(&longer);
  int lengths = 0;
  for (const auto& group : longer.groups)
    lengths += group.code == 49;
  EXPECT_EQ(12, lengths);
}

TEST_F(NyDbLinetypeTableRecordTest, TextOffsetsOutsideTheAreaReadAsEmpty)
{
  for (int version : {25, 33})
  {
    NyStaticRxObject<FileLikeFiler> filer;
    filer.version = version;
    // The object base's own fields come first, as a blank record writes them.
    NySmartPtr<NyDbLinetypeTableRecord> blank(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
    blank->NyDbObject::dwgOutFields(&filer);
    filer.wrString(L"Broken");
    if (version <= 25)
    {
      filer.wrBool(true);
      filer.wrInt16(0);
      filer.wrBool(false);
    }
    else
      filer.wrInt16(0);
    filer.wrHardPointerId(NyDbObjectId());
    filer.wrString(L"");
    filer.wrDouble(1.0);
    filer.wrUInt8('A');
    filer.wrUInt8(2);
    for (NyInt16 offset : {NyInt16(30000), NyInt16(250)})
    {
      filer.wrDouble(0.5);
      filer.wrInt16(offset);
      filer.wrDouble(0);
      filer.wrDouble(0);
      filer.wrDouble(1);
      filer.wrDouble(0);
      filer.wrInt16(NyGiLinetypeElement::kText);
      filer.wrHardPointerId(NyDbObjectId());
    }
    // An area without a single terminator.
    std::vector<NyUInt8> area(version <= 25 ? 256 : 512, 'Q');
    filer.wrBytes(area.data(), static_cast<NyUInt32>(area.size()));
    filer.rewind();
    NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, linetype->dwgInFields(&filer)) << version;
    EXPECT_EQ(NyString(), linetype->elementTextAt(0)) << version;
    // The text runs to the end of the area and no further.
    EXPECT_EQ(6, linetype->elementTextAt(1).getLength()) << version;
  }
}

TEST_F(NyDbLinetypeTableRecordTest, MoreThan255ElementsAreRefusedWhenWritten)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  linetype->setName(L"Long");
  linetype->linetypeImpl()->m_elements.resize(256);
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  EXPECT_THROW(linetype->dwgOutFields(&filer), NyError);
  linetype->linetypeImpl()->m_elements.resize(255);
  linetype->dwgOutFields(&filer);
  filer.rewind();
  NySmartPtr<NyDbLinetypeTableRecord> copy(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_EQ(255, copy->numElements());
}
} // namespace
