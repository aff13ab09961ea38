// Tests of the database's small shared services: the drawing units table, the nesting of
// multithreaded loading mode and the version conversion's progress meter.
#include "DrawingTestSupport.h"
#include "NyDbConversionMeter.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbUnitsConversion.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NyDbUnitsTable, FactorsAndNames)
{
  struct
  {
    int from, to;
    double factor;
  } const factors[] = {
      {1, 4, 25.4},   {4, 1, 1.0 / 25.4}, {2, 1, 12.0},
      {3, 2, 5280.0}, {6, 14, 10.0},      {21, 2, 1.0000020000040},
      {0, 4, 1.0},    {4, 0, 1.0},        {25, 4, 1.0},
      {4, -1, 1.0},   {24, 24, 1.0},
  };
  for (const auto& c : factors)
    EXPECT_NEAR(c.factor, nyDbUnitsConversion(c.from, c.to), 1e-9 * c.factor)
        << "from " << c.from << " to " << c.to;
  EXPECT_STREQ(L"Inches", unitsDisplayName(NyDb::kUnitsInches));
  EXPECT_STREQ(L"US Survey Mile", unitsDisplayName(NyDb::kUnitsUSSurveyMile));
  EXPECT_STREQ(L"kNone", unitsDisplayName(static_cast<NyDb::UnitsValue>(25)));
  EXPECT_STREQ(L"kNone", unitsDisplayName(static_cast<NyDb::UnitsValue>(-1)));
}

namespace
{
class CountingMeter : public NyDbHostAppProgressMeter
{
public:
  int starts = 0, steps = 0, stops = 0;
  void start(const NyString&) override { ++starts; }
  void stop() override { ++stops; }
  void meterProgress() override { ++steps; }
  void setLimit(int) override {}
};

class MeterHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  CountingMeter meter;
  int released = 0;
  NyDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(NyDbHostAppProgressMeter*) override { ++released; }
};
} // namespace

// A file loader that counts how often it is readied for multithreaded loading.
class ThreadedLoader : public NyStaticRxObject<NyDbFilerController>
{
public:
  int prepared = 0;
  NyDbDatabase* database() const override { return nullptr; }
  int dwgVersion(int*) const override { return 33; }
  void prepareForMultithreadedLoading() override { ++prepared; }
};

class NyDbDatabaseServicesTest : public DrawingTest
{
};

TEST_F(NyDbDatabaseServicesTest, MultithreadedModeNests)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  ThreadedLoader loader;
  db->setFileLoader(&loader);
  const NyDbObjectId id = addObject(db.get(), 1);
  db->setMultiThreadedMode(2);
  db->setMultiThreadedMode(2);
  // Only entering the mode readies the loader.
  EXPECT_EQ(1, loader.prepared);
  // Opened for read in this mode, the object stays pinned open beyond its reader's use.
  NyDbObjectPtr opened = id.safeOpenObject();
  NyDbObject* object = opened.get();
  opened = nullptr;
  EXPECT_TRUE(id.stub()->isPinnedForRead());
  EXPECT_TRUE(object->isReadEnabled());
  db->setMultiThreadedMode(0);
  EXPECT_EQ(2, db->multiThreadedMode());
  EXPECT_TRUE(id.stub()->isPinnedForRead());
  db->setMultiThreadedMode(0);
  EXPECT_EQ(0, db->multiThreadedMode());
  // Leaving the mode for good gives back the extra reference, which closes the object.
  EXPECT_FALSE(id.stub()->isPinnedForRead());
  EXPECT_FALSE(object->isReadEnabled());
  EXPECT_EQ(1, object->numRefs());
  db->setFileLoader(nullptr);
}

TEST_F(NyDbDatabaseServicesTest, ConversionMeterReportsThroughTheHost)
{
  MeterHost host;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  // Without a meter nothing happens.
  db->beginConversionMeter();
  db->stepConversionMeter();
  EXPECT_FALSE(db->isConversionMeterRunning());
  EXPECT_EQ(0, host.meter.starts);

  NyDbConversionMeter* meter = db->conversionMeter(true);
  ASSERT_NE(nullptr, meter);
  EXPECT_EQ(meter, db->conversionMeter(true));
  db->beginConversionMeter();
  EXPECT_TRUE(db->isConversionMeterRunning());
  EXPECT_EQ(db.get(), meter->database());
  db->stepConversionMeter();
  db->stepConversionMeter();
  db->endConversionMeter();
  EXPECT_FALSE(db->isConversionMeterRunning());
  EXPECT_EQ(1, host.meter.starts);
  EXPECT_EQ(2, host.meter.steps);
  EXPECT_EQ(1, host.meter.stops);
  db = nullptr;
  EXPECT_EQ(1, host.released);
}
