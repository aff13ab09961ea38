// Tests that real drawings load their blocks: the block table holds the records the drawing's
// DXF twin lists, model space lists the twin's model-space entities, and every block reference
// finds its block at the position, scale and rotation the twin gives.
#include "../DrawingTestSupport.h"

#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntitiesModule.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDbLayout.h"
#include "NyDbProxyEntity.h"
#include "NyDbViewport.h"
#include "NyFlatMemStream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;

class QuietHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString&) override {}
};

// One object of a DXF file: its type and its groups (a code may repeat).
struct DxfObject
{
  std::string type;
  std::multimap<int, std::string> groups;

  std::string text(int code, const std::string& otherwise = std::string()) const
  {
    auto found = groups.find(code);
    return found == groups.end() ? otherwise : found->second;
  }
  double number(int code, double otherwise) const
  {
    auto found = groups.find(code);
    return found == groups.end() ? otherwise : std::stod(found->second);
  }
  NyUInt64 handle(int code) const { return std::stoull(text(code, "0"), nullptr, 16); }
  // The owner: the last 330, after those of the reactor list.
  NyUInt64 owner() const
  {
    auto range = groups.equal_range(330);
    std::string last = "0";
    for (auto it = range.first; it != range.second; ++it)
      last = it->second;
    return std::stoull(last, nullptr, 16);
  }
};

std::string trimmed(std::string text)
{
  const size_t first = text.find_first_not_of(" \t\r");
  const size_t last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The objects of one section of an ASCII DXF file ("TABLES", "ENTITIES", ...).
std::vector<DxfObject> dxfSection(const std::string& path, const std::string& section)
{
  std::vector<DxfObject> objects;
  std::ifstream in(path);
  std::string codeLine, value;
  bool inside = false, named = false;
  while (std::getline(in, codeLine) && std::getline(in, value))
  {
    const int code = std::stoi(trimmed(codeLine));
    value = trimmed(value);
    if (code == 0 && value == "SECTION")
    {
      named = true;
      continue;
    }
    if (named && code == 2)
    {
      inside = value == section;
      named = false;
      continue;
    }
    if (!inside) continue;
    if (code == 0)
    {
      if (value == "ENDSEC") break;
      objects.push_back(DxfObject{value, {}});
    }
    else if (!objects.empty())
      objects.back().groups.emplace(code, value);
  }
  return objects;
}

class RealBlocksTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
    module = nyDbLoadIOModule();
    ASSERT_NE(nullptr, module);
  }
  void TearDown() override
  {
    database = nullptr;
    DrawingTest::TearDown();
  }

  bool load(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    database = NyDbDatabase::createObject(&host);
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
    try
    {
      module->readDrawing(database.get(), stream.get(), false, nullptr, NyString(), false);
    }
    catch (const NyError& error)
    {
      ADD_FAILURE() << "reading " << path << ": " << static_cast<const char*>(error.description());
      return false;
    }
    return true;
  }

  NyDbObjectId idOf(NyUInt64 handle) { return database->getNyDbObjectId(NyDbHandle(handle)); }

  // The block table, model space and references of one drawing against its twin.
  void checkDrawing(const char* name, const std::string& dwg, const std::string& dxf);

  NyDbIOModule* module = nullptr;
  QuietHost host;
  NyDbDatabasePtr database;
  std::vector<char> bytes;
};

const char* const kDrawings[] = {"example_r13",  "example_r14",  "example_2000", "example_2004",
                                 "example_2007", "example_2010", "example_2013", "example_2018"};
} // namespace

TEST_F(RealBlocksTest, BlocksModelSpaceAndReferencesMatchTheDxfTwin)
{
  const std::string folder = std::string(QV_SHARED_DATA) + "/drawings/";
  int drawings = 0;
  for (const char* name : kDrawings)
  {
    const std::string dwg = folder + name + ".dwg", dxf = folder + name + ".dxf";
    if (!std::ifstream(dwg) || !std::ifstream(dxf)) continue;
    ++drawings;
    SCOPED_TRACE(name);
    try
    {
      checkDrawing(name, dwg, dxf);
    }
    catch (const NyError& error)
    {
      ADD_FAILURE() << static_cast<const char*>(error.description());
    }
    database = nullptr;
  }
  if (drawings == 0) GTEST_SKIP() << "no drawings with DXF twins under " << folder;
}

void RealBlocksTest::checkDrawing(const char* name, const std::string& dwg, const std::string& dxf)
{
  {
    ASSERT_TRUE(load(dwg));

    // Block records: each record of the twin that the drawing holds (a twin saved later may hold
    // more) is a block of the twin's name, found by that name in the block table.
    NyUInt64 modelSpace = 0;
    NyDbObjectPtr tableObject = database->getBlockTableId().safeOpenObject();
    NyDbBlockTable* table = NyDbBlockTable::cast(tableObject.get());
    ASSERT_NE(nullptr, table);
    int records = 0;
    for (const DxfObject& object : dxfSection(dxf, "TABLES"))
    {
      if (object.type != "BLOCK_RECORD") continue;
      // Some writers name model space "*U" and give its true name in extended data.
      const std::string blockName =
          object.text(1001).compare(0, 24, "ACDBDYNAMICBLOCKTRUENAME") == 0 ? object.text(1000)
                                                                            : object.text(2);
      if (blockName == "*Model_Space" || blockName == "*MODEL_SPACE") modelSpace = object.handle(5);
      const NyDbObjectId held = idOf(object.handle(5));
      if (held.isNull()) continue;
      ++records;
      NyDbObjectPtr record;
      ASSERT_EQ(eOk, held.openObject(record)) << "block " << blockName;
      ASSERT_NE(nullptr, NyDbBlockTableRecord::cast(record.get())) << "block " << blockName;
      const std::string loadedName =
          static_cast<const char*>(NyDbBlockTableRecord::cast(record.get())->getName());
      // Writers number anonymous blocks afresh: those keep their prefix ("*D", "*U", ...).
      const bool anonymous = blockName.size() > 2 && blockName[0] == '*' &&
                             std::isdigit(static_cast<unsigned char>(blockName.back()));
      if (anonymous)
      {
        EXPECT_EQ(blockName.substr(0, 2), loadedName.substr(0, 2));
        EXPECT_EQ(held, table->getAt(NyString(loadedName.c_str()))) << "block " << loadedName;
        continue;
      }
      EXPECT_EQ(blockName, loadedName);
      EXPECT_EQ(held, table->getAt(NyString(blockName.c_str()))) << "block " << blockName;
    }
    EXPECT_GT(records, 2);
    ASSERT_NE(0u, modelSpace);
    EXPECT_EQ(modelSpace, database->getModelSpaceId().getHandle().value());

    // Every block lists the entities the twin gives it (model space and the current layout in
    // the twin's ENTITIES, the other blocks in its BLOCKS), in the same order. Compared where
    // both know the entity: the twin may hold entities the drawing lacks and the other way
    // round, and entities of classes the kit does not have yet do not load.
    const std::vector<DxfObject> entities = dxfSection(dxf, "ENTITIES");
    std::vector<DxfObject> owned = entities;
    for (const DxfObject& object : dxfSection(dxf, "BLOCKS"))
      if (object.type != "BLOCK" && object.type != "ENDBLK") owned.push_back(object);
    std::map<NyUInt64, std::vector<NyUInt64>> expectedByBlock;
    std::map<NyUInt64, NyUInt64> twinOwner;
    for (const DxfObject& object : owned)
    {
      twinOwner[object.handle(5)] = object.owner();
      NyDbObjectPtr loaded;
      if (idOf(object.handle(5)).openObject(loaded) == eOk && !NyDbProxyEntity::cast(loaded.get()))
        expectedByBlock[object.owner()].push_back(object.handle(5));
    }
    EXPECT_FALSE(expectedByBlock[modelSpace].empty());
    int blocksCompared = 0;
    for (const auto& entry : expectedByBlock)
    {
      NyDbObjectPtr blockObject;
      if (idOf(entry.first).openObject(blockObject) != eOk) continue;
      NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
      if (!block) continue; // attributes and vertices of the twin
      ++blocksCompared;
      std::vector<NyUInt64> listed;
      for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      {
        NyDbObjectPtr loaded;
        const NyUInt64 handle = it->objectId().getHandle().value();
        auto owner = twinOwner.find(handle);
        if (owner != twinOwner.end() && owner->second == entry.first &&
            it->objectId().openObject(loaded) == eOk && !NyDbProxyEntity::cast(loaded.get()))
          listed.push_back(handle);
      }
      EXPECT_EQ(entry.second, listed) << "block " << static_cast<const char*>(block->getName());
    }
    EXPECT_GT(blocksCompared, 2);

    // Paper-space blocks belong to their layouts.
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyDbObjectPtr blockObject;
      if (it->getRecordId().openObject(blockObject) != eOk) continue;
      NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
      if (!block || !block->isLayout()) continue;
      NyDbObjectPtr layout;
      ASSERT_EQ(eOk, block->getLayoutId().openObject(layout));
      ASSERT_NE(nullptr, NyDbLayout::cast(layout.get()));
      EXPECT_EQ(block->objectId(), NyDbLayout::cast(layout.get())->getBlockTableRecordId());
    }

    // Every reference resolves its block and stands where the twin says.
    int references = 0;
    for (size_t i = 0; i < entities.size(); ++i)
    {
      const DxfObject& object = entities[i];
      if (object.type != "INSERT" || idOf(object.handle(5)).isNull()) continue;
      ++references;
      SCOPED_TRACE(object.text(5));
      NyDbObjectPtr loaded;
      const NyResult opened = idOf(object.handle(5)).openObject(loaded);
      if (opened == eWasErased) continue;
      ASSERT_EQ(eOk, opened);
      // A reference kind the program lacks (such as a multiple insert) loads as a proxy.
      if (NyDbProxyEntity::cast(loaded.get())) continue;
      NyDbBlockReference* ref = NyDbBlockReference::cast(loaded.get());
      if (!ref) continue; // the twin reuses a handle the drawing gives to another object
      NyDbObjectPtr block;
      ASSERT_EQ(eOk, ref->blockTableRecord().openObject(block));
      ASSERT_NE(nullptr, NyDbBlockTableRecord::cast(block.get()));
      // Writers number anonymous blocks afresh: only named blocks keep their names.
      if (object.text(2).compare(0, 1, "*") != 0)
        EXPECT_EQ(object.text(2),
                  static_cast<const char*>(NyDbBlockTableRecord::cast(block.get())->getName()));
      if (!object.groups.count(210))
      {
        const NyGePoint3d at = ref->position();
        EXPECT_NEAR(object.number(10, 0), at.x, 1e-9 * (1 + std::fabs(at.x)));
        EXPECT_NEAR(object.number(20, 0), at.y, 1e-9 * (1 + std::fabs(at.y)));
        EXPECT_NEAR(object.number(30, 0), at.z, 1e-9 * (1 + std::fabs(at.z)));
      }
      EXPECT_NEAR(object.number(41, 1), ref->scaleFactors().sx, 1e-12);
      EXPECT_NEAR(object.number(42, 1), ref->scaleFactors().sy, 1e-12);
      EXPECT_NEAR(object.number(43, 1), ref->scaleFactors().sz, 1e-12);
      EXPECT_NEAR(object.number(50, 0) * kPi / 180, ref->rotation(), 1e-9);
      // The attributes that follow the twin's INSERT, up to its SEQEND, as far as they load.
      size_t attributes = 0;
      for (size_t j = i + 1; j < entities.size() && entities[j].type == "ATTRIB"; ++j)
      {
        NyDbObjectPtr attribute;
        if (idOf(entities[j].handle(5)).openObject(attribute) == eOk) ++attributes;
      }
      EXPECT_EQ(object.text(66) == "1", ref->referenceImpl()->m_attributes.hasAttributes());
      EXPECT_EQ(attributes, ref->attributeIds().size());
      // The block lists the reference among its own.
      const NyDbObjectIdArray ids = NyDbBlockTableRecord::cast(block.get())->getBlockReferenceIds();
      bool found = false;
      for (const NyDbObjectId& id : ids)
        found = found || id == ref->objectId();
      EXPECT_TRUE(found);
    }
    EXPECT_GT(references, 0);

    // Viewports keep the frame of their sheet and, from AC1015 on, their view.
    const bool r2000 = std::string(name) != "example_r13" && std::string(name) != "example_r14";
    for (const DxfObject& object : entities)
    {
      if (object.type != "VIEWPORT") continue;
      SCOPED_TRACE(object.text(5));
      NyDbObjectPtr loaded;
      const NyResult opened = idOf(object.handle(5)).openObject(loaded);
      if (opened == eWasErased || idOf(object.handle(5)).isNull()) continue;
      ASSERT_EQ(eOk, opened);
      NyDbViewport* viewport = NyDbViewport::cast(loaded.get());
      ASSERT_NE(nullptr, viewport);
      const NyGePoint3d centre = viewport->getCenterPoint();
      EXPECT_NEAR(object.number(10, 0), centre.x, 1e-9 * (1 + std::fabs(centre.x)));
      EXPECT_NEAR(object.number(20, 0), centre.y, 1e-9 * (1 + std::fabs(centre.y)));
      EXPECT_NEAR(object.number(40, 0), viewport->getWidth(), 1e-9);
      EXPECT_NEAR(object.number(41, 0), viewport->getHeight(), 1e-9);
      if (!r2000) continue;
      const double height = viewport->getViewHeight();
      EXPECT_NEAR(object.number(45, 0), height, 1e-9 * (1 + std::fabs(height)));
      EXPECT_EQ(static_cast<NyUInt32>(std::stoul(object.text(90, "0"))),
                viewport->viewportImpl()->m_statusFlags);
    }
  }
}
