// Tests of reading whole DXF files: small texts that show one rule each, malformed files, and
// the real drawings of the shared data (read and compared with their DWG twins).
#include "DxfTestSupport.h"

#include "Ge/NyGePoint3d.h"
#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbLine.h"
#include "NyDbProxyEntity.h"
#include "NyDbProxyObject.h"
#include "NyDbSymbolTable.h"

#include <cmath>
#include <map>

namespace
{
typedef std::map<std::string, int> Counts;

// The classes of the entities of a block, counted.
Counts entityCounts(NyDbDatabase* db, const NyDbObjectId& blockId)
{
  Counts counts;
  NyDbObjectPtr object = blockId.openObject(NyDb::kForRead);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return counts;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr entity = it->objectId().openObject(NyDb::kForRead);
    if (!entity.isNull()) ++counts[static_cast<const char*>(entity->isA()->name())];
  }
  return counts;
}

std::vector<std::string> recordNames(const NyDbObjectId& tableId)
{
  std::vector<std::string> names;
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return names;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    names.push_back(static_cast<const char*>(it->getRecord()->getName()));
  return names;
}

std::string header(const char* version, const std::string& more = std::string())
{
  return groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}}) + more +
         groups({{0, "ENDSEC"}});
}

std::string section(const char* name, const std::string& body)
{
  return groups({{0, "SECTION"}, {2, name}}) + body + groups({{0, "ENDSEC"}});
}

const std::string kLine = groups({{0, "LINE"},
                                  {5, "50"},
                                  {100, "AcDbEntity"},
                                  {8, "WALLS"},
                                  {100, "AcDbLine"},
                                  {10, "1"},
                                  {20, "2"},
                                  {30, "0"},
                                  {11, "4"},
                                  {21, "6"},
                                  {31, "0"}});

class DxfLoaderTest : public DxfTest
{
protected:
  Counts modelCounts() { return entityCounts(database.get(), database->getModelSpaceId()); }
};
} // namespace

TEST_F(DxfLoaderTest, AModernFileWithOnlyEntitiesGetsItsSpacesAndLayers)
{
  const std::string file = header("AC1015", groups({{9, "$HANDSEED"},
                                                    {5, "FFFF"},
                                                    {9, "$LTSCALE"},
                                                    {40, "2.5"},
                                                    {9, "$INSBASE"},
                                                    {10, "1"},
                                                    {20, "2"},
                                                    {30, "3"},
                                                    {9, "$CLAYER"},
                                                    {8, "WALLS"}})) +
                           section("ENTITIES", kLine) + groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_EQ(NyDb::kDHL_1015, database->dbImpl()->m_fileVersion);
  EXPECT_EQ(2.5, database->getLTSCALE());
  EXPECT_EQ(NyGePoint3d(1, 2, 3), database->getINSBASE());
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts());
  // The entity's layer was never defined: it is made after the file was read, and the header
  // names it as the current layer.
  const std::vector<std::string> layers = recordNames(database->getLayerTableId());
  EXPECT_NE(layers.end(), std::find(layers.begin(), layers.end(), "WALLS"));
  EXPECT_NE(layers.end(), std::find(layers.begin(), layers.end(), "0"));
  NyDbObjectPtr line = database->getNyDbObjectId(NyDbHandle(0x50)).openObject();
  ASSERT_NE(nullptr, NyDbLine::cast(line.get()));
  EXPECT_EQ(NyGePoint3d(4, 6, 0), NyDbLine::cast(line.get())->endPoint());
  EXPECT_EQ(NyString(L"WALLS"), NyDbEntity::cast(line.get())->layer());
  EXPECT_GE(database->handseed().value(), 0xFFFFu);
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(DxfLoaderTest, AFileWithoutHeaderIsARelease12File)
{
  const std::string file =
      section("ENTITIES",
              groups({{0, "line"}, {8, "0"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "2"}})) +
      groups({{0, "eof"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_EQ(NyDb::kDHL_1009, database->dbImpl()->m_fileVersion);
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts());
}

TEST_F(DxfLoaderTest, HeaderVariablesAreReadByKind)
{
  const std::string file = header("AC1018", groups({{9, "$ANGDIR"},
                                                    {70, "256"},
                                                    {9, "$DIMTOL"},
                                                    {70, "256"},
                                                    {9, "$CECOLOR"},
                                                    {62, "257"},
                                                    {9, "$NOSUCHVAR "},
                                                    {10, "1"},
                                                    {20, "2"},
                                                    {30, "3"},
                                                    {9, "$pdmode  "},
                                                    {70, "3"},
                                                    {9, "$ANGBASE"},
                                                    {50, "90"}})) +
                           groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_TRUE(database->getANGDIR());
  EXPECT_FALSE(database->getDIMTOL());
  EXPECT_EQ(3, database->getPDMODE());
  EXPECT_NEAR(M_PI / 2, database->getANGBASE(), 1e-12);
  EXPECT_TRUE(database->getCECOLOR().isByLayer());
  // One report each for the colour out of range and the unknown variable (whose point groups
  // are passed over).
  ASSERT_EQ(2u, host.warnings.size());
  EXPECT_NE(-1, host.warnings[0].find(L"$CECOLOR"));
  EXPECT_NE(-1, host.warnings[1].find(L"$NOSUCHVAR"));
}

TEST_F(DxfLoaderTest, MalformedFilesEndWithAClearErrorAndNoCrash)
{
  const std::string body = header("AC1015") + section("ENTITIES", kLine);
  struct Case
  {
    const char* name;
    std::string file;
    NyResult expected;
  } cases[] = {
      {"truncated", body.substr(0, body.size() - 20), eEndOfFile},
      {"no EOF after the last section", body, eEndOfFile},
      {"code line not a number", header("AC1015") + "abc\nLINE\n", eInvalidGroupCode},
      {"stray group between entities",
       header("AC1015") + section("ENTITIES", groups({{10, "1"}}) + kLine), eInvalidGroupCode},
      {"section without a name", groups({{0, "SECTION"}, {8, "X"}}), eBadDxfSequence},
      {"unknown version", header("AC9999") + groups({{0, "EOF"}}), eInvalidFileVersion},
      {"table other than TABLE", header("AC1015") + section("TABLES", groups({{0, "LINE"}})),
       eBadDxfSequence},
      {"empty", "", eEndOfFile},
  };
  for (const Case& c : cases)
  {
    host.warnings.clear();
    EXPECT_EQ(c.expected, read(c.file)) << c.name << " " << static_cast<const char*>(lastError);
  }
}

TEST_F(DxfLoaderTest, ATruncatedFileUnderRepairKeepsWhatWasRead)
{
  const std::string file = header("AC1015") + groups({{0, "SECTION"}, {2, "ENTITIES"}}) + kLine +
                           groups({{0, "LINE"}, {5, "52"}, {100, "AcDbEntity"}});
  NyAuditInfo audit;
  ASSERT_EQ(eOk, read(file, &audit)) << static_cast<const char*>(lastError);
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts());
  EXPECT_LE(1, audit.numErrors());
}

TEST_F(DxfLoaderTest, OneBadObjectIsReportedWithKindAndHandleAndTheRestIsRead)
{
  // No dimension class is registered here: the dimension cannot be made and is dropped; an
  // object of an unknown name is skipped without a word.
  const std::string dimension = groups({{0, "DIMENSION"},
                                        {5, "60"},
                                        {100, "AcDbEntity"},
                                        {8, "0"},
                                        {100, "AcDbDimension"},
                                        {70, "1"},
                                        {10, "0"},
                                        {20, "0"},
                                        {30, "0"}});
  const std::string unknown = groups({{0, "NOSUCHTHING"}, {5, "61"}, {8, "0"}, {1, "x"}});
  const std::string file =
      header("AC1015") + section("ENTITIES", dimension + unknown + kLine) + groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts());
  ASSERT_EQ(1u, host.warnings.size());
  EXPECT_NE(-1, host.warnings[0].find(L"DIMENSION")) << static_cast<const char*>(host.warnings[0]);
  EXPECT_NE(-1, host.warnings[0].find(L"60")) << static_cast<const char*>(host.warnings[0]);
  EXPECT_TRUE(database->getNyDbObjectId(NyDbHandle(0x60)).isErased());
}

TEST_F(DxfLoaderTest, HugeCountsInAnEntityAllocateNothingAhead)
{
  const std::string polyline = groups({{0, "LWPOLYLINE"},
                                       {5, "70"},
                                       {100, "AcDbEntity"},
                                       {8, "0"},
                                       {100, "AcDbPolyline"},
                                       {90, "2000000000"},
                                       {70, "0"},
                                       {10, "0"},
                                       {20, "0"},
                                       {10, "5"},
                                       {20, "5"}});
  const std::string file =
      header("AC1015") + section("ENTITIES", polyline + kLine) + groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_EQ(1, modelCounts()["AcDbLine"]);
}

TEST_F(DxfLoaderTest, TablesBlocksAndObjectsOfAModernFile)
{
  const std::string tables = section("TABLES", groups({{0, "TABLE"},
                                                       {2, "LAYER"},
                                                       {5, "2"},
                                                       {100, "AcDbSymbolTable"},
                                                       {70, "2"},
                                                       {0, "LAYER"},
                                                       {5, "10"},
                                                       {330, "2"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbLayerTableRecord"},
                                                       {2, "0"},
                                                       {70, "0"},
                                                       {62, "7"},
                                                       {6, "CONTINUOUS"},
                                                       {0, "LAYER"},
                                                       {5, "11"},
                                                       {330, "2"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbLayerTableRecord"},
                                                       {2, "Doors"},
                                                       {70, "0"},
                                                       {62, "1"},
                                                       {6, "CONTINUOUS"},
                                                       {0, "ENDTAB"},
                                                       {0, "TABLE"},
                                                       {2, "FOO"},
                                                       {5, "3"},
                                                       {0, "FOO"},
                                                       {2, "x"},
                                                       {0, "ENDTAB"},
                                                       {0, "TABLE"},
                                                       {2, "BLOCK_RECORD"},
                                                       {5, "1"},
                                                       {100, "AcDbSymbolTable"},
                                                       {70, "3"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "1F"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "*Model_Space"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "1B"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "*Paper_Space"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "20"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "DOOR"},
                                                       {0, "ENDTAB"}}));
  const std::string blocks = section("BLOCKS", groups({{0, "BLOCK"},
                                                       {5, "21"},
                                                       {330, "20"},
                                                       {100, "AcDbEntity"},
                                                       {8, "0"},
                                                       {100, "AcDbBlockBegin"},
                                                       {2, "DOOR"},
                                                       {70, "0"},
                                                       {10, "5"},
                                                       {20, "6"},
                                                       {30, "0"},
                                                       {3, "DOOR"},
                                                       {1, ""}}) +
                                                   groups({{0, "LINE"},
                                                           {5, "22"},
                                                           {330, "20"},
                                                           {100, "AcDbEntity"},
                                                           {8, "Doors"},
                                                           {100, "AcDbLine"},
                                                           {10, "0"},
                                                           {20, "0"},
                                                           {30, "0"},
                                                           {11, "1"},
                                                           {21, "0"},
                                                           {31, "0"}}) +
                                                   groups({{0, "ENDBLK"},
                                                           {5, "23"},
                                                           {330, "20"},
                                                           {100, "AcDbEntity"},
                                                           {8, "0"},
                                                           {100, "AcDbBlockEnd"}}));
  const std::string objects = section(
      "OBJECTS",
      groups({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {281, "1"}}));
  const std::string file = header("AC1015", groups({{9, "$CLAYER"}, {8, "Doors"}})) + tables +
                           blocks + section("ENTITIES", kLine) + objects + groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);
  EXPECT_EQ(NyDbHandle(0x1F), database->getModelSpaceId().getHandle());
  EXPECT_EQ(NyDbHandle(0xC), database->getNamedObjectsDictionaryId().getHandle());
  EXPECT_EQ(NyDbHandle(0x11), database->getCLAYER().getHandle());
  const std::vector<std::string> layers = recordNames(database->getLayerTableId());
  EXPECT_EQ("0", layers.at(0));
  EXPECT_EQ("Doors", layers.at(1));
  NyDbObjectPtr door = database->getNyDbObjectId(NyDbHandle(0x20)).openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(door.get());
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(NyGePoint3d(5, 6, 0), block->origin());
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), entityCounts(database.get(), block->objectId()));
  EXPECT_EQ(NyDbHandle(0x21), block->blockImpl()->m_blockBeginId.getHandle());
  EXPECT_EQ(NyDbHandle(0x23), block->blockImpl()->m_blockEndId.getHandle());
  EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts());
}

TEST_F(DxfLoaderTest, RecordsOfListedClassesThisProgramLacksLoadAsProxiesInTheirBlock)
{
  const std::string classes = section("CLASSES", groups({{0, "CLASS"},
                                                         {1, "MYTHING"},
                                                         {2, "MyThing"},
                                                         {3, "Thing Application"},
                                                         {90, "1"},
                                                         {280, "0"},
                                                         {281, "1"}}));
  const std::string tables = section("TABLES", groups({{0, "TABLE"},
                                                       {2, "LAYER"},
                                                       {5, "2"},
                                                       {100, "AcDbSymbolTable"},
                                                       {0, "LAYER"},
                                                       {5, "10"},
                                                       {330, "2"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbLayerTableRecord"},
                                                       {2, "0"},
                                                       {70, "0"},
                                                       {0, "LAYER"},
                                                       {5, "11"},
                                                       {330, "2"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbLayerTableRecord"},
                                                       {2, "Walls"},
                                                       {70, "0"},
                                                       {0, "ENDTAB"},
                                                       {0, "TABLE"},
                                                       {2, "BLOCK_RECORD"},
                                                       {5, "1"},
                                                       {100, "AcDbSymbolTable"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "1F"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "*Model_Space"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "1B"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "*Paper_Space"},
                                                       {0, "BLOCK_RECORD"},
                                                       {5, "20"},
                                                       {330, "1"},
                                                       {100, "AcDbSymbolTableRecord"},
                                                       {100, "AcDbBlockTableRecord"},
                                                       {2, "DOOR"},
                                                       {0, "ENDTAB"}}));
  // A record of the listed class: the common entity groups, then groups only its class knows.
  auto thing = [](const char* handle, const char* owner, const char* color)
  {
    return groups({{0, "MYTHING"},
                   {5, handle},
                   {330, owner},
                   {100, "AcDbEntity"},
                   {8, "Walls"},
                   {62, color},
                   {100, "MyThing"},
                   {10, "1"},
                   {20, "2"},
                   {30, "0"},
                   {1, "payload"}});
  };
  const std::string blocks = section("BLOCKS", groups({{0, "BLOCK"},
                                                       {5, "21"},
                                                       {330, "20"},
                                                       {100, "AcDbEntity"},
                                                       {8, "0"},
                                                       {100, "AcDbBlockBegin"},
                                                       {2, "DOOR"},
                                                       {70, "0"},
                                                       {10, "0"},
                                                       {20, "0"},
                                                       {30, "0"},
                                                       {3, "DOOR"}}) +
                                                   thing("22", "20", "3") +
                                                   groups({{0, "ENDBLK"},
                                                           {5, "23"},
                                                           {330, "20"},
                                                           {100, "AcDbEntity"},
                                                           {8, "0"},
                                                           {100, "AcDbBlockEnd"}}));
  const std::string file = header("AC1015", groups({{9, "$HANDSEED"}, {5, "FFFF"}})) + classes +
                           tables + blocks + section("ENTITIES", thing("50", "1F", "5") + kLine) +
                           groups({{0, "EOF"}});
  ASSERT_EQ(eOk, read(file)) << static_cast<const char*>(lastError);

  const struct
  {
    NyUInt64 handle;
    NyUInt64 owner;
    NyUInt16 color;
  } cases[] = {{0x22, 0x20, 3}, {0x50, 0x1F, 5}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.handle);
    NyDbObjectPtr object = database->getNyDbObjectId(NyDbHandle(c.handle)).openObject();
    NyDbProxyEntity* proxy = NyDbProxyEntity::cast(object.get());
    ASSERT_NE(nullptr, proxy) << (object.isNull() ? std::string("nothing")
                                                  : std::string(static_cast<const char*>(
                                                        object->isA()->name())));
    EXPECT_EQ(std::string("MyThing"), static_cast<const char*>(proxy->originalClassName()));
    EXPECT_EQ(std::string("Walls"), static_cast<const char*>(proxy->layer()));
    EXPECT_EQ(c.color, proxy->colorIndex());
    EXPECT_EQ(NyDbHandle(c.owner), proxy->ownerId().getHandle());
  }
  // The block keeps its proxy and its end; model space its proxy and the line after it.
  const NyDbObjectId doorId = database->getNyDbObjectId(NyDbHandle(0x20));
  EXPECT_EQ((Counts{{"AcDbProxyEntity", 1}}), entityCounts(database.get(), doorId));
  NyDbObjectPtr door = doorId.openObject();
  EXPECT_EQ(NyDbHandle(0x23),
            NyDbBlockTableRecord::cast(door.get())->blockImpl()->m_blockEndId.getHandle());
  EXPECT_EQ((Counts{{"AcDbLine", 1}, {"AcDbProxyEntity", 1}}), modelCounts());
}

// ----- Real drawings -----

namespace
{
class RealDxfTest : public DxfLoaderTest
{
protected:
  // Reads a shared drawing; false (with a skip) when the data are absent.
  bool readShared(const char* name, NyDbDatabasePtr& into)
  {
    std::vector<NyUInt8> bytes;
    if (!readFileBytes(sharedDrawing(name), bytes)) return false;
    const NyResult result = read(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(eOk, result) << name << ": " << static_cast<const char*>(lastError);
    into = database;
    return true;
  }
};
} // namespace

TEST_F(RealDxfTest, TwinsOfOneDrawingHoldTheSameEntities)
{
  // The ASCII and binary forms of one drawing, and a DWG twin.
  const char* twins[][2] = {{"example_2000.dxfb", "example_2000.dxf"},
                            {"sample_2000.dxf", "sample_2000.dwg"}};
  for (const auto& twin : twins)
  {
    NyDbDatabasePtr dxf, dwg;
    if (!readShared(twin[0], dxf) || !readShared(twin[1], dwg))
      GTEST_SKIP() << "missing " << sharedDrawing(twin[0]);
    if (dxf.isNull() || dwg.isNull()) continue;
    const Counts fromDxf = entityCounts(dxf.get(), dxf->getModelSpaceId());
    const Counts fromDwg = entityCounts(dwg.get(), dwg->getModelSpaceId());
    EXPECT_FALSE(fromDxf.empty()) << twin[0];
    // Records of classes the program lacks stay in a DWG as proxies; a DXF reader skips them.
    for (const auto& kind : fromDwg)
      if (kind.first != "AcDbProxyEntity")
        EXPECT_EQ(kind.second, fromDxf.count(kind.first) ? fromDxf.at(kind.first) : 0)
            << twin[0] << ": " << kind.first;
    EXPECT_EQ(recordNames(dwg->getLayerTableId()), recordNames(dxf->getLayerTableId())) << twin[0];
    EXPECT_EQ(dwg->getLTSCALE(), dxf->getLTSCALE()) << twin[0];
    EXPECT_EQ(dwg->getINSBASE(), dxf->getINSBASE()) << twin[0];
    EXPECT_EQ(dwg->getCLAYER().getHandle(), dxf->getCLAYER().getHandle()) << twin[0];
  }
}

namespace
{
// Per block (by name): each entity's class and layer, counted.
typedef std::map<std::string, Counts> BlockContents;

BlockContents blockContents(NyDbDatabase* db)
{
  BlockContents contents;
  NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return contents;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord();
    NyString blockName = record->getName();
    blockName.makeUpper();
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(record.get());
    if (!block) continue;
    // Anonymous blocks and layouts are numbered anew by every writer: they count together
    // under their letter.
    std::string key = static_cast<const char*>(blockName);
    if (key.size() > 2 && key[0] == '*') key = key.substr(0, 2);
    Counts& counts = contents[key];
    for (NyDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step())
    {
      NyDbObjectPtr object = entities->objectId().openObject(NyDb::kForRead);
      NyDbEntity* entity = NyDbEntity::cast(object.get());
      if (!entity) continue;
      std::string kind = static_cast<const char*>(entity->isA()->name());
      // Attributes and their sequence end belong to the block reference.
      if (kind == "AcDbAttribute" || kind == "AcDbSequenceEnd") continue;
      if (NyProxyStuff* stuff = nyProxyStuffOf(entity))
      {
        // A DWG also keeps built-in kinds this program lacks as proxies, where a DXF file has
        // no record of their class; proxies of the drawing's class list must match.
        if (stuff->m_pOriginalClass.isNull()) continue;
        const NyString original = stuff->m_pOriginalClass->name();
        if (db->dbImpl()->m_classDictionary.getAt(original).isNull()) continue;
        kind += std::string(" of ") + static_cast<const char*>(original);
      }
      ++counts[kind + " on " + static_cast<const char*>(entity->layer())];
    }
  }
  return contents;
}
} // namespace

TEST_F(RealDxfTest, DxfTwinsOfDwgDrawingsHoldTheSameEntitiesAndLayersPerBlock)
{
  const char* twins[] = {"r14/Leader", "example_2000", "2000/PolyLine2D", "2000/Leader",
                         "2000/TS1",   "2004/Leader",  "2004/Underlay",   "2010/Leader"};
  int compared = 0;
  for (const char* twin : twins)
  {
    const std::string base(twin);
    NyDbDatabasePtr dxf, dwg;
    if (!readShared((base + ".dxf").c_str(), dxf) || !readShared((base + ".dwg").c_str(), dwg))
      continue;
    if (dxf.isNull() || dwg.isNull()) continue;
    ++compared;
    const BlockContents fromDwg = blockContents(dwg.get());
    const BlockContents fromDxf = blockContents(dxf.get());
    for (const auto& block : fromDwg)
    {
      const auto found = fromDxf.find(block.first);
      if (found == fromDxf.end())
      {
        ADD_FAILURE() << twin << ": block " << block.first << " missing from the DXF";
        continue;
      }
      EXPECT_EQ(block.second, found->second) << twin << ": block " << block.first;
    }
  }
  if (compared == 0) GTEST_SKIP() << "no drawings under " << sharedDrawing("");
}

TEST_F(DxfLoaderTest, TheHeadOfAStreamChoosesTheEncodingAndTheCodeWidth)
{
  const std::string sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
  const struct
  {
    std::string head;
    bool binary;
    int width;
  } cases[] = {{sentinel + std::string("\0\0", 2), true, 2},
               {sentinel + std::string("\0S", 2), true, 1},
               {"0\nSECTION\n", false, 0},
               {"ac1015", false, 0}};
  for (const auto& c : cases)
  {
    ByteStreamPtr stream = newByteStream(c.head);
    NyDbFilerControllerPtr controller = module->createLoader(stream.get(), false);
    NyDbDxfLoader* loader = NyDbDxfLoader::cast(controller.get());
    ASSERT_NE(nullptr, loader) << c.head;
    NyDbBinaryDxfFilerImpl* binary = NyDbBinaryDxfFilerImpl::cast(loader->filer());
    EXPECT_EQ(c.binary, binary != nullptr) << c.head;
    if (binary) EXPECT_EQ(c.width, binary->codeWidth()) << c.head;
    EXPECT_EQ(c.binary ? 22u : 0u, stream->tell()) << c.head;
  }
}

TEST_F(DxfLoaderTest, ThePreviewIsReadFromTheLastSectionAndKeptAsPngOrBitmap)
{
  const std::string png = "89504E470D0A1A0A0000";
  const std::string padding = groups({{999, std::string(1100, 'x').c_str()}});
  const struct
  {
    const char* name;
    std::string file;
    bool png;
    int bytes; // -1: no preview found
  } cases[] = {
      {"png",
       header("AC1018") + padding +
           section("THUMBNAILIMAGE", groups({{90, "10"}, {310, png.c_str()}})) +
           groups({{0, "EOF"}}),
       true, 10},
      {"bitmap",
       header("AC1018") + padding + section("THUMBNAILIMAGE", groups({{310, "2800"}})) +
           groups({{0, "EOF"}}),
       false, 2},
      {"too old",
       header("AC1014") + padding + section("THUMBNAILIMAGE", groups({{310, "2800"}})) +
           groups({{0, "EOF"}}),
       false, -1},
      {"too short", header("AC1018") + section("THUMBNAILIMAGE", groups({{310, "2800"}})), false,
       -1},
  };
  for (const auto& c : cases)
  {
    ByteStreamPtr stream = newByteStream(c.file);
    NyDbFilerControllerPtr controller = module->createLoader(stream.get(), false);
    NyDbDxfLoader* loader = NyDbDxfLoader::cast(controller.get());
    NyDbDxfPreview preview;
    loader->readPreview(preview);
    const NyBinaryData& kept = c.png ? preview.png : preview.bmp;
    if (c.bytes < 0)
      EXPECT_TRUE(preview.png.isEmpty() && preview.bmp.isEmpty()) << c.name;
    else
      EXPECT_EQ(c.bytes, kept.length()) << c.name;
  }
}
