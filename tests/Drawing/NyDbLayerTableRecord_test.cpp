// Tests of layers: the visibility switches and their filing, "Defpoints", colour and
// lineweight checks, the protected layer "0", hidden layers and entities on layers.
#include "DbObjectsTestSupport.h"
#include "NyDbDictionary.h"
#include "NyDbXrecord.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbLayerTableRecordTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
    TablesTest::TearDown();
  }
  NyDbLayerTableRecordPtr openLayer(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode);
    return NyDbLayerTableRecordPtr(NyDbLayerTableRecord::cast(object.get()));
  }
  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
  }
};

TEST_F(NyDbLayerTableRecordTest, SwitchesAreIndependentAndSurviveFiling)
{
  NyDbObjectId id = addLayer(L"Walls");
  const struct
  {
    bool off, frozen, frozenNew, locked, plot;
  } cases[] = {{false, false, false, false, true}, {true, false, false, false, true},
               {false, true, false, false, true},  {false, false, true, false, true},
               {false, false, false, true, true},  {false, false, false, false, false},
               {true, true, true, true, false}};
  for (const auto& c : cases)
  {
    NyDbLayerTableRecordPtr layer = openLayer(id, NyDb::kForWrite);
    layer->setIsOff(c.off);
    layer->setIsFrozen(c.frozen);
    layer->setFrozenInNewViewports(c.frozenNew);
    layer->setIsLocked(c.locked);
    layer->setIsPlottable(c.plot);
    layer->setLineWeight(NyDb::kLnWt035);
    layer->setColorIndex(3);
    NyStaticRxObject<NyDbDwgCopyFiler> filer;
    filer.setDatabase(db.get());
    layer->dwgOutFields(&filer);
    filer.rewind();
    NySmartPtr<NyDbLayerTableRecord> copy(new NyDbLayerTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    for (NyDbLayerTableRecord* l : {layer.get(), copy.get()})
    {
      EXPECT_EQ(c.off, l->isOff());
      EXPECT_EQ(c.frozen, l->isFrozen());
      EXPECT_EQ(c.frozenNew, l->isFrozenInNewViewports());
      EXPECT_EQ(c.locked, l->isLocked());
      EXPECT_EQ(c.plot, l->isPlottable());
      EXPECT_EQ(NyDb::kLnWt035, l->lineWeight());
      EXPECT_EQ(3, l->colorIndex());
      EXPECT_EQ(c.off ? -3 : 3, l->colorIndexForFiling(true));
    }
    EXPECT_EQ(NyString(L"Walls"), copy->getName());
  }
}

TEST_F(NyDbLayerTableRecordTest, ViewportOverridesApplyPerViewport)
{
  NyDbObjectId id = addLayer(L"Walls");
  NyDbObjectId vp1 = addObject(db.get()), vp2 = addObject(db.get());
  NyDbObjectId dashed = addRecord<NyDbLinetypeTableRecord>(db->getLinetypeTableId(), L"Dashed");
  NyDbLayerTableRecordPtr layer = openLayer(id, NyDb::kForWrite);
  layer->setColorIndex(3);
  layer->setLineWeight(NyDb::kLnWt025);
  EXPECT_FALSE(layer->hasAnyOverrides());

  NyCmColor red;
  red.setColorIndex(1);
  layer->setColor(red, vp1);
  layer->setLinetypeObjectId(dashed, vp1);
  layer->setLineWeight(NyDb::kLnWt100, vp2);
  layer->setTransparency(NyCmTransparency(NyUInt8(128)), vp2);
  EXPECT_THROW(layer->setColor(NyCmColor(NyCmEntityColor::kByLayer), vp1), NyError);

  const struct
  {
    NyDbObjectId vp;
    int colour;
    bool colourFound;
    NyDbObjectId linetype;
    NyDb::LineWeight weight;
    bool weightFound;
  } cases[] = {
      {vp1, 1, true, dashed, NyDb::kLnWt025, false},
      {vp2, 3, false, db->dbImpl()->m_linetypeContinuousId, NyDb::kLnWt100, true},
      {NyDbObjectId(), 3, false, db->dbImpl()->m_linetypeContinuousId, NyDb::kLnWt025, false},
  };
  for (const auto& c : cases)
  {
    bool found = !c.colourFound;
    EXPECT_EQ(c.colour, layer->color(c.vp, &found).colorIndex());
    EXPECT_EQ(c.colourFound, found);
    EXPECT_EQ(c.linetype, layer->linetypeObjectId(c.vp));
    EXPECT_EQ(c.weight, layer->lineWeight(c.vp, &found));
    EXPECT_EQ(c.weightFound, found);
  }
  EXPECT_EQ(128, layer->transparency(vp2).alpha());
  EXPECT_TRUE(layer->hasOverrides(vp1));
  EXPECT_TRUE(layer->hasAnyOverrides());

  // A second setting replaces the viewport's entry in place.
  NyCmColor blue;
  blue.setColorIndex(5);
  layer->setColor(blue, vp1);
  EXPECT_EQ(5, layer->color(vp1).colorIndex());
  NyDbXrecordPtr colours = nyDbGetExtensionXrecord(layer.get(), NyDbNames::kLayerColorOverride);
  ASSERT_FALSE(colours.isNull());
  NyResBufPtr chain = colours->rbChain(db.get());
  int items = 0;
  for (NyResBufPtr item = chain; !item.isNull(); item = item->next())
    ++items;
  EXPECT_EQ(4, items);
  EXPECT_EQ(NyString(NyDbNames::kLayerColorOverrideTag), chain->getString());
  colours = nullptr;

  layer->removeViewportOverrides(vp1);
  EXPECT_FALSE(layer->hasOverrides(vp1));
  EXPECT_TRUE(layer->hasOverrides(vp2));
  layer->removeLineWeightOverride(vp2);
  EXPECT_EQ(NyDb::kLnWt025, layer->lineWeight(vp2));
  layer->removeAllOverrides();
  EXPECT_FALSE(layer->hasAnyOverrides());
  EXPECT_FALSE(layer->hasOverrides(vp2));

  EXPECT_FALSE(layer->isReconciled());
  layer->setIsReconciled(true);
  EXPECT_TRUE(layer->isReconciled());
}

TEST_F(NyDbLayerTableRecordTest, TransparencyAndDescriptionLiveInExtendedData)
{
  NyDbLayerTableRecordPtr layer = openLayer(addLayer(L"Glass"), NyDb::kForWrite);
  EXPECT_EQ(0u, layer->transparency().serializeOut());
  EXPECT_EQ(eOk, layer->setTransparency(NyCmTransparency(NyUInt8(77))));
  EXPECT_EQ(77, layer->transparency().alpha());
  EXPECT_FALSE(layer->xData(NyDbNames::kTransparencyApp).isNull());
  layer->setDescription(L"Curtain walls");
  EXPECT_EQ(NyString(L"Curtain walls"), layer->description());
  layer->setDescription(L"Glass panes");
  EXPECT_EQ(NyString(L"Glass panes"), layer->description());
  NySmartPtr<NyDbLayerTableRecord> loose(new NyDbLayerTableRecord(), kNyRxObjAttach);
  EXPECT_EQ(eNoDatabase, loose->setTransparency(NyCmTransparency(NyUInt8(1))));
}

TEST_F(NyDbLayerTableRecordTest, DxfGroupsRoundTrip)
{
  NyDbObjectId dashed = addRecord<NyDbLinetypeTableRecord>(db->getLinetypeTableId(), L"Dashed");
  NyDbObjectId id = addLayer(L"Doors");
  {
    NyDbLayerTableRecordPtr layer = openLayer(id, NyDb::kForWrite);
    layer->setIsOff(true);
    layer->setIsLocked(true);
    layer->setIsPlottable(false);
    layer->setColorIndex(5);
    layer->setLinetypeObjectId(dashed);
    layer->setLineWeight(NyDb::kLnWt050);
  }
  GroupDxfFiler filer;
  filer.db = db.get();
  openLayer(id)->dxfOutFields(&filer);
  std::vector<int> codes;
  for (const auto& group : filer.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5, 330, 100, 100, 2, 70, 62, 6, 290, 370, 390, 347}), codes);
  EXPECT_EQ(NyString(L"AcDbLayerTableRecord"), filer.groups[3].value->getString());
  EXPECT_EQ(4, filer.groups[5].value->getInt16());
  EXPECT_EQ(-5, filer.groups[6].value->getInt16());
  EXPECT_EQ(NyString(L"Dashed"), filer.groups[7].value->getString());

  filer.rewind();
  NySmartPtr<NyDbLayerTableRecord> copy(new NyDbLayerTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"Doors"), copy->getName());
  EXPECT_TRUE(copy->isOff());
  EXPECT_TRUE(copy->isLocked());
  EXPECT_FALSE(copy->isFrozen());
  EXPECT_FALSE(copy->isPlottable());
  EXPECT_EQ(5, copy->colorIndex());
  EXPECT_EQ(dashed, copy->linetypeObjectId());
  EXPECT_EQ(NyDb::kLnWt050, copy->lineWeight());

  // A bad colour index reads as 7.
  filer.groups[6].value->setInt16(300);
  filer.rewind();
  NySmartPtr<NyDbLayerTableRecord> damaged(new NyDbLayerTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(damaged.get());
  ASSERT_EQ(eOk, damaged->dxfInFields(&filer));
  EXPECT_EQ(7, damaged->colorIndex());
}

TEST_F(NyDbLayerTableRecordTest, TableDxfCountsItsRecords)
{
  addLayer(L"One");
  addLayer(L"Two");
  GroupDxfFiler filer;
  filer.db = db.get();
  openTable(db->getLayerTableId())->dxfOutFields(&filer);
  ASSERT_GE(filer.groups.size(), 4u);
  EXPECT_EQ(2, filer.groups.front().code);
  EXPECT_EQ(NyString(L"LAYER"), filer.groups.front().value->getString());
  EXPECT_EQ(70, filer.groups.back().code);
  EXPECT_EQ(3, filer.groups.back().value->getInt16());
  NySmartPtr<NyDbLayerTable> unnamed(new NyDbLayerTable(), kNyRxObjAttach);
  NySmartPtr<NyDbLayerTableRecord> nameless(new NyDbLayerTableRecord(), kNyRxObjAttach);
  GroupDxfFiler other;
  EXPECT_THROW(nameless->dxfOutFields(&other), NyError);
}

TEST_F(NyDbLayerTableRecordTest, DefpointsNeverPlots)
{
  NyDbLayerTableRecordPtr layer = openLayer(addLayer(L"DEFPOINTS"), NyDb::kForWrite);
  layer->setIsPlottable(true);
  EXPECT_FALSE(layer->isPlottable());
}

TEST_F(NyDbLayerTableRecordTest, ColourAndLineweightChecks)
{
  NyDbLayerTableRecordPtr layer = openLayer(addLayer(L"C"), NyDb::kForWrite);
  EXPECT_EQ(7, layer->colorIndex());
  for (NyInt16 bad : {0, 256, -1})
    EXPECT_THROW(layer->setColorIndex(bad), NyError) << bad;
  EXPECT_THROW(layer->setColor(NyCmColor(NyCmEntityColor::kByLayer)), NyError);
  EXPECT_THROW(layer->setColor(NyCmColor(NyCmEntityColor::kByBlock)), NyError);
  NyCmColor rgb;
  rgb.setRGB(10, 20, 30);
  layer->setColor(rgb);
  EXPECT_EQ(30, layer->color().blue());

  const struct
  {
    int weight;
    NyUInt8 index;
    NyDb::LineWeight back;
  } weights[] = {{0, 0, NyDb::kLnWt000},           {211, 23, NyDb::kLnWt211},
                 {-1, 29, NyDb::kLnWtByLayer},     {-2, 30, NyDb::kLnWtByBlock},
                 {-3, 31, NyDb::kLnWtByLwDefault}, {17, 0xFF, NyDb::kLnWtByLayer}};
  for (const auto& w : weights)
  {
    EXPECT_EQ(w.index, nyDbLineWeightToIndex(static_cast<NyDb::LineWeight>(w.weight))) << w.weight;
    EXPECT_EQ(w.back, nyDbIndexToLineWeight(w.index)) << w.weight;
  }
}

TEST_F(NyDbLayerTableRecordTest, LayerZeroIsProtected)
{
  NyDbObjectId zero = db->dbImpl()->m_layerZeroId;
  NyDbLayerTableRecordPtr layer = openLayer(zero, NyDb::kForWrite);
  EXPECT_THROW(layer->setName(L"Other"), NyError);
  EXPECT_EQ(eCannotBeErasedByCaller, layer->erase());
  EXPECT_FALSE(layer->isErased());
}

TEST_F(NyDbLayerTableRecordTest, HiddenLayersAndEntities)
{
  NyDbObjectId id = addLayer(L"Secret");
  {
    NyDbLayerTableRecordPtr layer = openLayer(id, NyDb::kForWrite);
    layer->setIsHidden(true);
    EXPECT_TRUE(layer->isHidden());
    EXPECT_EQ(NyString(L"*Secret"), layer->getName());
  }
  EXPECT_EQ(id, openTable(db->getLayerTableId())->getAt(L"*SECRET"));
  NySmartPtr<TestPoint> point(new TestPoint(), kNyRxObjAttach);
  NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(point.get());
  EXPECT_EQ(eHiddenLayerNotAllowed, point->setLayer(L"*Secret"));
  EXPECT_EQ(eOk, point->setLayer(L"*secret", true, true));
  EXPECT_EQ(NyString(L"*Secret"), point->layer());
  EXPECT_EQ(eKeyNotFound, point->setLayer(L"Missing"));
  {
    NyDbLayerTableRecordPtr layer = openLayer(id, NyDb::kForWrite);
    layer->setIsHidden(false);
  }
  EXPECT_EQ(NyString(L"Secret"), point->layer());
}
} // namespace
