// Tests of layers: the visibility switches and their filing, "Defpoints", colour and
// lineweight checks, the protected layer "0", hidden layers and entities on layers.
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbLayerTableRecordTest : public TablesTest
{
protected:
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
