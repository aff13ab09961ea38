// Tests of switching layers on and off by lists of names.
#include "LayerVisibility.h"

#include "CommonDrawingSupport.h"
#include "CommonLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_verboseLines;

void keepVerboseLine(const char* line)
{
  g_verboseLines.push_back(line);
}

class LayerVisibilityTest : public CommonDrawingTest
{
protected:
  void SetUp() override
  {
    CommonDrawingTest::SetUp();
    g_verboseLines.clear();
    setCommonLogHooks(nullptr, keepVerboseLine);
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors", true);
    roof = addLayer(L"Roof", false, true);
    gardens = addLayer(L"G\u00e4rten");
  }
  void TearDown() override
  {
    setCommonLogHooks(nullptr, nullptr);
    CommonDrawingTest::TearDown();
  }

  // "on", "off", followed by "+frozen" for a frozen layer.
  std::string state(const NyDbObjectId& id)
  {
    NyDbLayerTableRecordPtr layer = openLayer(id);
    return std::string(layer->isOff() ? "off" : "on") + (layer->isFrozen() ? "+frozen" : "");
  }
  std::vector<std::string> states()
  {
    return {state(walls), state(doors), state(roof), state(gardens)};
  }
  bool logged(const std::string& line)
  {
    for (const std::string& l : g_verboseLines)
      if (l == line) return true;
    return false;
  }

  NyDbObjectId walls, doors, roof, gardens;
};

typedef std::vector<std::string> States;
} // namespace

TEST_F(LayerVisibilityTest, ExclusiveOffTurnsEveryOtherLayerOn)
{
  EXPECT_EQ(0, SetLayersOff(db, L" walls ;ROOF", true));
  EXPECT_EQ((States{"off", "on", "off+frozen", "on"}), states());
  EXPECT_TRUE(logged("Set Layers Off"));
  EXPECT_FALSE(logged("Unable to find Layer: walls"));
}

TEST_F(LayerVisibilityTest, ExclusiveOnTurnsEveryOtherLayerOffAndThawsTheNamed)
{
  EXPECT_EQ(0, SetLayersOn(db, L"roof;Doors", true));
  EXPECT_EQ((States{"off", "on", "on", "off"}), states());
  EXPECT_TRUE(logged("Set Layers On"));
}

TEST_F(LayerVisibilityTest, NonExclusiveListsChangeOnlyTheNamedLayers)
{
  SetLayersOff(db, L"Walls", false);
  EXPECT_EQ((States{"off", "off", "on+frozen", "on"}), states());
  SetLayersOn(db, L"DOORS;walls", false);
  EXPECT_EQ((States{"on", "on", "on+frozen", "on"}), states());
}

TEST_F(LayerVisibilityTest, NamesOutsideAsciiMatch)
{
  SetLayersOff(db, L"G\u00c4RTEN", false);
  EXPECT_EQ("off", state(gardens));
}

TEST_F(LayerVisibilityTest, UnknownAndEmptyNamesAreReportedAndTheRestApplies)
{
  SetLayersOff(db, L"Missing;Walls;", false);
  EXPECT_EQ("off", state(walls));
  EXPECT_TRUE(logged("Unable to find Layer: Missing"));
  // The trailing ";" leaves an empty name, which matches nothing.
  EXPECT_TRUE(logged("Unable to find Layer: ")) << g_verboseLines.size() << " verbose lines";
}
