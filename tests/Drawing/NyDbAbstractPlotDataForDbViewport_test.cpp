// Tests of a viewport entity's plot protocol: scales in the plot settings' numbering, custom
// scales and the shade plot with hidden-line plotting.
#include "NyDbAbstractPlotDataForDbViewport.h"
#include "NyDbLayout.h"
#include "NyDbViewport.h"
#include "NyDbXrecord.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbViewportPlotTest : public TablesTest
{
protected:
  NyDbAbstractPlotData* protocol(const NyRxObject* object)
  {
    NyRxObjectPtr answer(object->queryX(NyDbAbstractPlotData::desc()), kNyRxObjAttach);
    return NyDbAbstractPlotData::cast(answer.get());
  }
  NySmartPtr<NyDbViewport> viewport(double height, double viewHeight)
  {
    NySmartPtr<NyDbViewport> vp(new NyDbViewport(), kNyRxObjAttach);
    vp->setWidth(height * 2);
    vp->setHeight(height);
    vp->setViewHeight(viewHeight);
    return vp;
  }
};

TEST_F(NyDbViewportPlotTest, ScalesInThePlotSettingsNumbering)
{
  struct Case
  {
    double viewHeight;
    bool standard;
    int type;
  } cases[] = {{1000, true, 27}, {40, true, 18}, {10, true, 16}, {0.1, true, 32}, {37, false, 16}};
  for (const Case& c : cases)
  {
    NySmartPtr<NyDbViewport> vp = viewport(10, c.viewHeight);
    NyDbAbstractPlotData* plot = protocol(vp.get());
    ASSERT_NE(nullptr, plot);
    EXPECT_EQ(c.standard, plot->useStandardScale(vp.get())) << c.viewHeight;
    EXPECT_EQ(c.type, plot->stdScaleType(vp.get())) << c.viewHeight;
  }
  NySmartPtr<NyDbViewport> vp = viewport(10, 1000);
  EXPECT_DOUBLE_EQ(0.01, protocol(vp.get())->customScale(vp.get()));
}

TEST_F(NyDbViewportPlotTest, SettingScales)
{
  NySmartPtr<NyDbViewport> vp = viewport(10, 3);
  NyDbAbstractPlotData* plot = protocol(vp.get());
  for (int type : {16, 40, -1})
  {
    vp->setViewHeight(3);
    plot->setStdScaleType(vp.get(), type);
    EXPECT_DOUBLE_EQ(10.0, vp->getViewHeight()) << type;
  }
  plot->setStdScaleType(vp.get(), 27);
  EXPECT_DOUBLE_EQ(1000.0, vp->getViewHeight());
  plot->setCustomScale(vp.get(), 0.5);
  EXPECT_DOUBLE_EQ(20.0, vp->getViewHeight());
  for (double bad : {0.0, 1e-10, -2.0})
  {
    try
    {
      plot->setCustomScale(vp.get(), bad);
      ADD_FAILURE() << "scale " << bad << " accepted";
    }
    catch (const NyError& error)
    {
      EXPECT_EQ(eInvalidInput, error.code());
    }
  }
  EXPECT_DOUBLE_EQ(20.0, vp->getViewHeight());
}

TEST_F(NyDbViewportPlotTest, HiddenShadePlotSwitchesHiddenLinePlotting)
{
  NySmartPtr<NyDbViewport> vp = viewport(10, 10);
  NyDbAbstractPlotData* plot = protocol(vp.get());
  plot->setShadePlot(vp.get(), 2);
  EXPECT_TRUE(plot->isPlotHidden(vp.get()));
  EXPECT_EQ(2, plot->shadePlot(vp.get()));
  plot->setShadePlot(vp.get(), 3);
  EXPECT_FALSE(plot->isPlotHidden(vp.get()));
  plot->setPlotStyleSheet(vp.get(), L"monochrome.ctb");
  EXPECT_EQ(NyString(L"monochrome.ctb"), plot->plotStyleSheet(vp.get()));
}
TEST_F(NyDbViewportPlotTest, PlotTransparencyLivesOnTheLayout)
{
  NySmartPtr<NyDbViewport> loose = viewport(10, 10);
  NyDbAbstractPlotData* plot = protocol(loose.get());
  // Without a layout there is nothing to read or change.
  plot->setPlotTransparency(loose.get(), true);
  EXPECT_FALSE(plot->isPlotTransparency(loose.get()));

  db->disableUndoRecording(false);
  NyDbXrecord::rxInit();
  const NyDbObjectId paper = db->dbImpl()->m_paperSpaceId;
  NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
  const NyDbObjectId layoutId = db->addNyDbObject(layout.get());
  layout->setBlockTableRecordId(paper);
  layout = nullptr;
  {
    NyDbObjectPtr block = paper.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->setLayoutId(layoutId);
  }
  NyDbObjectId id;
  {
    NySmartPtr<NyDbViewport> vp = viewport(10, 10);
    NyDbObjectPtr block = paper.safeOpenObject(NyDb::kForWrite);
    id = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(vp.get());
  }
  NyDbObjectPtr vp = id.safeOpenObject();
  EXPECT_FALSE(plot->isPlotTransparency(vp.get()));
  plot->setPlotTransparency(vp.get(), true);
  EXPECT_TRUE(plot->isPlotTransparency(vp.get()));
  {
    NyDbObjectPtr object = layoutId.safeOpenObject();
    NyResBufPtr chain = object->xData(NyDbNames::kPlotTransparency);
    ASSERT_FALSE(chain.isNull());
    EXPECT_EQ(1071, chain->next()->restype());
  }
  plot->setPlotTransparency(vp.get(), false);
  EXPECT_FALSE(plot->isPlotTransparency(vp.get()));
  vp = nullptr;
  NyDbXrecord::rxUninit();
}
} // namespace
