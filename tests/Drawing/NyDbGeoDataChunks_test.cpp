// Tests of the map drawables: they draw through an active extension registered on the
// geographic-data class, and draw nothing without one.
#include "DrawingTestSupport.h"
#include "NyDbGeoData.h"
#include "NyDbGeoDataChunks.h"
#include "NyRxClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingChunksPE : public NyDbGeoDataChunksPE
{
public:
  void drawChunks(NyGiViewportDraw*) override { calls.push_back("chunks"); }
  void drawProvidersString(NyGiViewportDraw*) override { calls.push_back("providers"); }
  bool isActive() override { return active; }
  std::vector<std::string> calls;
  bool active = true;
};

class NyDbGeoDataChunksTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_registered = NyDbGeoData::desc() == nullptr;
    if (m_registered) NyDbGeoData::rxInit();
  }
  void TearDown() override
  {
    if (m_registered) NyDbGeoData::rxUninit();
    DrawingTest::TearDown();
  }
  bool m_registered = false;
};

TEST_F(NyDbGeoDataChunksTest, DrawsOnlyThroughAnActiveExtension)
{
  NySmartPtr<NyDbGeoDataChunks> chunks = NyDbGeoDataChunks::createObject();
  NySmartPtr<NyDbGeoDataProvidersString> credits = NyDbGeoDataProvidersString::createObject();
  EXPECT_FALSE(chunks->isPersistent());
  EXPECT_EQ(nullptr, chunks->id());
  EXPECT_FALSE(chunks->worldDraw(nullptr)) << "drawing depends on the view";
  chunks->viewportDraw(nullptr); // no extension: nothing happens

  NySmartPtr<RecordingChunksPE> extension = NyRxObjectImpl<RecordingChunksPE>::createObject();
  NyDbGeoData::desc()->addX(NyDbGeoDataChunksPE::desc(), extension.get());
  chunks->viewportDraw(nullptr);
  credits->viewportDraw(nullptr);
  extension->active = false;
  chunks->viewportDraw(nullptr);
  NyDbGeoData::desc()->delX(NyDbGeoDataChunksPE::desc());
  EXPECT_EQ((std::vector<std::string>{"chunks", "providers"}), extension->calls);
}
} // namespace
