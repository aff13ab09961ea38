// Tests of the traits an entity sets before drawing and of its material mapper kept in
// extended data.
#include "Gi/NyGiMapper.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Records every trait it is given, by name.
class RecordingTraits : public NyStaticRxObject<NyGiSubEntityTraits>
{
public:
  void setColor(NyUInt16 index) override { set["color"] = index; }
  void setTrueColor(const NyCmEntityColor& color) override
  {
    trueColor = color;
    set["trueColor"] = 1;
  }
  void setLayer(NyDbStub* id) override
  {
    layer = id;
    set["layer"] = 1;
  }
  void setLineType(NyDbStub* id) override
  {
    linetype = id;
    set["linetype"] = 1;
  }
  void setSelectionMarker(NyGsMarker) override { set["marker"] = 1; }
  void setFillType(NyGiFillType) override { set["fill"] = 1; }
  void setLineWeight(NyInt32 weight) override { set["lineWeight"] = weight; }
  void setLineTypeScale(double scale) override
  {
    linetypeScale = scale;
    set["scale"] = 1;
  }
  void setThickness(double value) override
  {
    thickness = value;
    set["thickness"] = 1;
  }
  void setPlotStyleName(int type, NyDbStub* id) override
  {
    set["plotStyleType"] = type;
    plotStyle = id;
  }
  void setMaterial(NyDbStub* id) override
  {
    material = id;
    set["material"] = 1;
  }
  void setMapper(const NyGiMapper* value) override
  {
    mapper = value;
    set["mapper"] = 1;
  }
  void setTransparency(NyUInt32 value) override { set["transparency"] = static_cast<int>(value); }
  void setShadowFlags(int flags) override { set["shadows"] = flags; }
  NyUInt32 optionalTraitsMask() const override { return mask; }

  NyUInt32 mask = 3;
  std::map<std::string, int> set;
  NyCmEntityColor trueColor;
  NyDbStub* layer = nullptr;
  NyDbStub* linetype = nullptr;
  NyDbStub* plotStyle = nullptr;
  NyDbStub* material = nullptr;
  const NyGiMapper* mapper = nullptr;
  double linetypeScale = 0;
  double thickness = -1;
};

class NyDbEntityDrawTest : public TablesTest
{
protected:
  NySmartPtr<TestPoint> addPoint()
  {
    NySmartPtr<TestPoint> point(new TestPoint(), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(point.get());
    return point;
  }

  static NyResBufPtr shortItem(int value)
  {
    NyResBufPtr item = NyResBuf::newRb(1070);
    item->setInt16(static_cast<NyInt16>(value));
    return item;
  }
  static NyResBufPtr pointItem(int code, const NyGePoint3d& point)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    item->setPoint3d(point);
    return item;
  }
  // The first mapper chain with projection 2, tiling 3, automatic transform 4, an extra
  // integer 9 and a frame moved to (1, 2, 3); `thirdPointCode` replaces the code of the end of
  // the X axis.
  static NyResBufPtr mapperChain(int thirdPointCode = 1011)
  {
    return nyDbLinkResBufs(
        {nyDbTextItem(1001, NyDbNames::kMaterialMapper), shortItem(2), shortItem(3), shortItem(4),
         shortItem(9), pointItem(1011, NyGePoint3d(1, 2, 3)),
         pointItem(thirdPointCode, NyGePoint3d(2, 2, 3)), pointItem(1011, NyGePoint3d(1, 3, 3)),
         pointItem(1011, NyGePoint3d(1, 2, 4))});
  }
};

TEST_F(NyDbEntityDrawTest, TraitsCarryTheEntityProperties)
{
  NySmartPtr<TestPoint> point = addPoint();
  NyDbEntityImpl* impl = point->entityImpl();
  impl->m_layerId = NyDbObjectId();
  impl->m_linetypeId = NyDbObjectId();
  impl->m_linetypeScale = 2.5;
  impl->m_lineWeightIndex = nyDbLineWeightToIndex(NyDb::kLnWt035);
  impl->m_transparency = 0x02000080;
  impl->setCastShadows(false);
  impl->setPlotStyleNameType(NyDb::kPlotStyleNameByBlock);
  impl->m_plotStyleNameId = db->dbImpl()->m_layerZeroId;
  ASSERT_EQ(eOk, point->setColorIndex(3));

  RecordingTraits traits;
  EXPECT_EQ(0x1u, point->setAttributes(&traits));
  EXPECT_EQ(db->dbImpl()->m_layerZeroId.stub(), traits.layer);
  EXPECT_EQ(db->dbImpl()->m_linetypeByLayerId.stub(), traits.linetype);
  EXPECT_EQ(3, traits.trueColor.colorIndex());
  EXPECT_EQ(2.5, traits.linetypeScale);
  EXPECT_EQ(35, traits.set["lineWeight"]);
  EXPECT_EQ(0.0, traits.thickness);
  EXPECT_EQ(0x02000080, traits.set["transparency"]);
  EXPECT_EQ(1, traits.set["shadows"]);
  EXPECT_EQ(1, traits.set["plotStyleType"]);
  // Only a plot style by id passes its placeholder.
  EXPECT_EQ(nullptr, traits.plotStyle);
  EXPECT_EQ(1, traits.set.count("mapper"));
  EXPECT_EQ(nullptr, traits.mapper);
  // What the entity does not own stays untouched.
  EXPECT_EQ(0u, traits.set.count("marker") + traits.set.count("fill") + traits.set.count("color"));

  impl->setReceiveShadows(false);
  impl->setCastShadows(true);
  impl->setPlotStyleNameType(NyDb::kPlotStyleNameById);
  RecordingTraits again;
  point->setAttributes(&again);
  EXPECT_EQ(2, again.set["shadows"]);
  EXPECT_EQ(3, again.set["plotStyleType"]);
  EXPECT_EQ(db->dbImpl()->m_layerZeroId.stub(), again.plotStyle);
}

TEST_F(NyDbEntityDrawTest, OptionalTraitsOnlyWhenAskedFor)
{
  NySmartPtr<TestPoint> point = addPoint();
  RecordingTraits traits;
  traits.mask = 0;
  point->setAttributes(&traits);
  for (const char* optional : {"material", "mapper", "shadows", "plotStyleType"})
    EXPECT_EQ(0u, traits.set.count(optional)) << optional;
  for (const char* always : {"lineWeight", "thickness", "transparency", "layer", "linetype"})
    EXPECT_EQ(1u, traits.set.count(always)) << always;
}

TEST_F(NyDbEntityDrawTest, InvisibleEntitiesAndOtherTraits)
{
  NySmartPtr<TestPoint> point = addPoint();
  ASSERT_EQ(eOk, point->setVisibility(NyDb::kInvisible));
  RecordingTraits traits;
  EXPECT_EQ(0x11u, point->setAttributes(&traits));
  // Traits without the sub-entity protocol get nothing, the flags still come.
  EXPECT_EQ(0x11u, point->setAttributes(nullptr));
}

TEST_F(NyDbEntityDrawTest, MapperExtendedDataIsParsedLeniently)
{
  NyGiMapper mapper;
  ASSERT_TRUE(readMapperXData(mapperChain().get(), mapper));
  EXPECT_EQ(2, mapper.projection());
  EXPECT_EQ(3, mapper.uTiling());
  EXPECT_EQ(3, mapper.vTiling());
  EXPECT_EQ(4, mapper.autoTransform());
  NyGeMatrix3d expected;
  expected.setToTranslation(NyGeVector3d(1, 2, 3));
  EXPECT_TRUE(mapper.transform() == expected);

  NyGiMapper untouched;
  EXPECT_FALSE(readMapperXData(mapperChain(1010).get(), untouched));
  EXPECT_FALSE(readMapperXData(nullptr, untouched));

  // A broken second chain keeps what it could read.
  readMapperTilingXData(nyDbLinkResBufs({nyDbTextItem(1001, NyDbNames::kMaterialMapper2),
                                         shortItem(2), nyDbTextItem(1000, L"x")})
                            .get(),
                        &mapper);
  EXPECT_EQ(2, mapper.uTiling());
  EXPECT_EQ(3, mapper.vTiling());
}

TEST_F(NyDbEntityDrawTest, MapperTravelsInTheExtendedData)
{
  NySmartPtr<TestPoint> point = addPoint();
  EXPECT_EQ(nullptr, point->materialMapper());

  NyGiMapper mapper;
  mapper.setProjection(NyGiMapper::kBox);
  mapper.setUTiling(NyGiMapper::kMirror);
  mapper.setVTiling(NyGiMapper::kClamp);
  NyGeMatrix3d shift;
  shift.setToTranslation(NyGeVector3d(5, 0, 0));
  mapper.setTransform(shift);
  point->setMaterialMapper(&mapper);
  EXPECT_FALSE(point->xData(NyDbNames::kMaterialMapper).isNull());
  EXPECT_FALSE(point->xData(NyDbNames::kMaterialMapper2).isNull());

  // A copy carries only the extended data and parses it.
  NyDbEntityPtr copy = point->cloneEntity();
  ASSERT_NE(nullptr, copy->materialMapper());
  EXPECT_TRUE(*copy->materialMapper() == mapper);
  RecordingTraits traits;
  copy->setAttributes(&traits);
  ASSERT_NE(nullptr, traits.mapper);
  EXPECT_EQ(NyGiMapper::kClamp, traits.mapper->vTiling());

  // Equal tilings drop the second application; no mapper drops both.
  mapper.setVTiling(NyGiMapper::kMirror);
  point->setMaterialMapper(&mapper);
  EXPECT_FALSE(point->xData(NyDbNames::kMaterialMapper).isNull());
  EXPECT_TRUE(point->xData(NyDbNames::kMaterialMapper2).isNull());
  point->setMaterialMapper(nullptr);
  EXPECT_TRUE(point->xData(NyDbNames::kMaterialMapper).isNull());
  EXPECT_EQ(nullptr, point->materialMapper());
}
} // namespace
