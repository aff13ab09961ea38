// Tests of the save sequence of the I/O module: its refusals, the binary DXF frame, and real
// drawings written as DXF and DWG that read back with the same entities, layers, blocks and
// geometry.
#include "SaveTestSupport.h"

namespace
{
template <class K> void dropProxies(std::map<K, std::string>& map)
{
  for (auto it = map.begin(); it != map.end();)
    it = it->second.find("AcDbProxy") == 0 ? map.erase(it) : std::next(it);
}

void dropProxies(std::map<std::string, int>& map)
{
  for (auto it = map.begin(); it != map.end();)
    it = it->first.find("AcDbProxy") != std::string::npos ? map.erase(it) : std::next(it);
}

class SaveRoundTripTest : public SaveTest
{
protected:
  // Reads the shared drawing, saves it as `fileType` in `version` (0: its own), reads that back
  // and compares the two drawings. Without `withProxies` proxy entities are left out of the
  // comparison.
  void roundTrip(const char* name, int fileType, int version, bool withProxies = true)
  {
    std::string skip;
    if (!readShared(name, skip)) return;
    NyDbDatabasePtr original = database;
    DrawingDigest before = digestOf(original.get());
    const int target = version ? version : original->originalFileVersion();
    const std::string bytes = save(original.get(), fileType, version);
    ASSERT_FALSE(bytes.empty()) << name << ": " << narrow(lastError);
    host.warnings.clear();
    ASSERT_EQ(eOk, read(bytes)) << name << " as " << fileType << "/" << target << ": "
                                << narrow(lastError);
    EXPECT_EQ(target, database->originalFileVersion()) << name;
    DrawingDigest after = digestOf(database.get());
    if (!withProxies)
      for (DrawingDigest* digest : {&before, &after})
      {
        dropProxies(digest->entities);
        dropProxies(digest->shapes);
      }
    EXPECT_EQ("", firstDifference(before.entities, after.entities)) << name << " " << target;
    EXPECT_EQ("", firstDifference(before.shapes, after.shapes)) << name << " " << target;
    EXPECT_EQ(before.layers, after.layers) << name << " " << target;
    EXPECT_EQ("", firstDifference(before.blocks, after.blocks)) << name << " " << target;
    EXPECT_EQ(original->getLTSCALE(), database->getLTSCALE()) << name;
    EXPECT_EQ(original->getCLAYER().getHandle(), database->getCLAYER().getHandle()) << name;
  }
};
} // namespace

TEST_F(SaveRoundTripTest, BadRequestsAreRefusedAndTheDatabaseKeepsItsVersion)
{
  NyDbDatabasePtr db = newDrawing();
  const int own = db->originalFileVersion();
  NyResult error = eOk;
  ByteStreamPtr out = newByteStream();
  EXPECT_THROW(module->writeFile(db.get(), nullptr, 1, 0, false, 16), NyError);
  EXPECT_THROW(module->writeFile(nullptr, out.get(), 1, 0, false, 16), NyError);
  save(db.get(), 3, NyDb::kDHL_1015, &error);
  EXPECT_EQ(eInvalidInput, error);
  // A DWG layout no writer here produces.
  save(db.get(), 0, NyDb::kDHL_1009, &error);
  EXPECT_EQ(eInvalidFileVersion, error);
  EXPECT_EQ(own, db->originalFileVersion());
}

TEST_F(SaveRoundTripTest, BinaryDxfBeginsWithItsSentinelAndReadsBack)
{
  NyDbDatabasePtr db = newDrawing();
  const std::string bytes = save(db.get(), 2, NyDb::kDHL_1015);
  ASSERT_GT(bytes.size(), 22u) << narrow(lastError);
  EXPECT_EQ(std::string("AutoCAD Binary DXF\r\n\x1A\0", 22), bytes.substr(0, 22));
  ASSERT_EQ(eOk, read(bytes)) << narrow(lastError);
  EXPECT_EQ("", firstDifference(digestOf(db.get()).shapes, digestOf(database.get()).shapes));
  // ASCII output ends with the EOF group.
  const std::string text = save(db.get(), 1, NyDb::kDHL_1015);
  EXPECT_EQ("EOF\r\n", text.substr(text.size() - 5));
}

// example_r13.dwg is not in the list: the DXF output of its proxy objects (data kept in the
// DXF form of release 13) fails in the proxy's own output.
TEST_F(SaveRoundTripTest, RealDrawingsKeepTheirContentThroughDxf)
{
  for (const char* name :
       {"example_2000.dwg", "example_2004.dwg", "example_2007.dwg", "example_2010.dwg",
        "example_2013.dwg", "example_2018.dwg", "example_r14.dwg", "sample_2000.dwg",
        // A text style of a shape file, which has no name of its own.
        "2000/Leader.dwg", "2010/Leader.dwg",
        // A two-dimensional polyline inside a block: its vertices and end follow it.
        "2000/PolyLine2D.dwg"})
  {
    SCOPED_TRACE(name);
    roundTrip(name, 1, 0);
  }
}

TEST_F(SaveRoundTripTest, RealDrawingsKeepTheirContentThroughDwg)
{
  struct Case
  {
    const char* name;
    int version;
  };
  for (const Case& c :
       {Case{"example_2000.dxf", 0}, Case{"example_r14.dxf", 0}, Case{"example_r13.dxf", 0},
        Case{"sample_2000.dxf", 0}, Case{"example_2004.dxf", 0}, Case{"example_2007.dxf", 0},
        Case{"sample_2007.dxf", 0}, Case{"example_2010.dxf", 0}, Case{"example_2013.dxf", 0},
        Case{"example_2018.dxf", 0}, Case{"sample_2018.dxf", 0},
        Case{"example_2000.dwg", NyDb::kDHL_1015}, Case{"example_2018.dwg", NyDb::kDHL_1800},
        Case{"example_2004.dwg", NyDb::kDHL_1032}})
  {
    SCOPED_TRACE(c.name);
    roundTrip(c.name, 0, c.version);
  }
}
