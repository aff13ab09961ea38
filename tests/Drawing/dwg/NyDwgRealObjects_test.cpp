// Tests that the object records of real R13 to R15 drawings load: every object of the object
// map whose class is registered reads, and entities carry the layers that their listings name.
#include "../DrawingTestSupport.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbEntitiesModule.h"
#include "NyDbEntity.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDbStub.h"
#include "NyDbSymbolTableRecord.h"
#include "NyErrorContextWithId.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

class QuietHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString& message) override { warnings.push_back(message); }
  std::vector<NyString> warnings;
};

bool readFileBytes(const std::string& path, Bytes& bytes)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string drawingsFolder()
{
  return std::string(QV_SHARED_DATA) + "/drawings/";
}

// The R13 to R15 drawings of the shared data: the named examples and every .dwg file of the
// r13/, r14/ and 2000/ folders whose header says AC1012 to AC1015.
std::vector<std::string> r15Drawings()
{
  std::vector<std::string> found;
  const std::string folder = drawingsFolder();
  for (const char* name :
       {"example_r13.dwg", "example_r14.dwg", "example_2000.dwg", "sample_2000.dwg"})
    found.push_back(folder + name);
  for (const char* sub : {"r13/", "r14/", "2000/"})
  {
    DIR* dir = opendir((folder + sub).c_str());
    if (!dir) continue;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
    {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dwg") == 0)
        names.push_back(folder + sub + name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    found.insert(found.end(), names.begin(), names.end());
  }
  std::vector<std::string> kept;
  for (const std::string& path : found)
  {
    Bytes bytes;
    if (!readFileBytes(path, bytes) || bytes.size() < 6) continue;
    const std::string head(bytes.begin(), bytes.begin() + 6);
    if (head >= "AC1012" && head <= "AC1015") kept.push_back(path);
  }
  return kept;
}

// The entity handles and layer names of a drawing's listing ("Handle (RO) = "1CA"", "Layer =
// "0"", both within one entity's block).
std::map<NyUInt64, std::string> listedLayers(const std::string& path)
{
  std::map<NyUInt64, std::string> layers;
  std::ifstream in(path);
  std::string line, layer;
  const std::regex handlePattern("Handle \\(RO\\) = \"([0-9A-Fa-f]+)\"");
  const std::regex layerPattern("^;   Layer = \"([^\"]*)\"");
  std::smatch match;
  NyUInt64 handle = 0;
  bool haveHandle = false;
  layer.clear();
  auto flush = [&]()
  {
    if (haveHandle) layers[handle] = layer;
    haveHandle = false;
    layer.clear();
  };
  while (std::getline(in, line))
  {
    if (line.find("<DwgEntity") != std::string::npos) flush();
    if (std::regex_search(line, match, layerPattern)) layer = match[1].str();
    if (std::regex_search(line, match, handlePattern))
    {
      handle = std::stoull(match[1].str(), nullptr, 16);
      haveHandle = true;
    }
  }
  flush();
  return layers;
}

std::string narrow(const NyString& text)
{
  return static_cast<const char*>(text);
}

class RealObjectsTest : public DrawingTest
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

  NyDbIOModule* module = nullptr;
  QuietHost host;
  NyDbDatabasePtr database;
};
} // namespace

TEST_F(RealObjectsTest, EveryObjectOfARegisteredClassLoads)
{
  const std::vector<std::string> drawings = r15Drawings();
  if (drawings.empty()) GTEST_SKIP() << "no R13-R15 drawings under " << drawingsFolder();
  std::map<std::string, int> failedByClass;
  std::map<std::string, std::string> firstFailure;
  int total = 0, loaded = 0;
  for (const std::string& path : drawings)
  {
    SCOPED_TRACE(path);
    Bytes bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    database = NyDbDatabase::createObject(&host);
    host.warnings.clear();
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
    try
    {
      module->readDrawing(database.get(), stream.get(), false, nullptr, NyString(), false);
    }
    catch (const NyError& error)
    {
      ADD_FAILURE() << "reading the file: " << narrow(error.description());
      continue;
    }
    // The load reports each object it could not read once: "<error>: <class> (<handle>)".
    for (const NyString& warning : host.warnings)
    {
      const std::string text = narrow(warning);
      const size_t open = text.find(": <");
      std::string name = "(unregistered)";
      if (text.compare(0, 28, "Dwg object improperly read: ") == 0 && open != std::string::npos)
        name = text.substr(open + 2, text.find('>', open) - open - 1);
      ++failedByClass[name];
      if (!firstFailure.count(name)) firstFailure[name] = path + ": " + text;
    }
    std::map<NyUInt64, NyDbObjectId> byHandle;
    database->dbImpl()->m_pHandleTree->forEach(
        [&](NyDbStub* stub)
        {
          ++total;
          if (!stub->flags(NyDbStub::kUnloaded) && stub->slot())
          {
            ++loaded;
            byHandle[stub->handle().value()] = NyDbObjectId(stub);
          }
        });
    // Entities of the listing carry the layer it names.
    const std::string listing = path.substr(0, path.size() - 4) + ".txt";
    for (const auto& entry : listedLayers(listing))
    {
      auto found = byHandle.find(entry.first);
      if (found == byHandle.end()) continue;
      NyDbObjectPtr object = found->second.openObject();
      NyDbEntity* entity = object ? NyDbEntity::cast(object.get()) : nullptr;
      ASSERT_NE(nullptr, entity) << std::hex << "handle " << entry.first;
      EXPECT_EQ(entry.second, narrow(entity->layer()))
          << std::hex << "handle " << entry.first << ", layer reference "
          << entity->layerId().getHandle().value();
    }
    database = nullptr;
  }
  std::ostringstream report;
  report << loaded << " of " << total << " objects loaded\n";
  for (const auto& entry : failedByClass)
    report << "  " << entry.first << ": " << entry.second << "  e.g. " << firstFailure[entry.first]
           << "\n";
  std::cerr << report.str();
  // Every registered class reads its file form: only objects of classes the kit does not have
  // yet fail.
  for (const auto& entry : failedByClass)
    EXPECT_EQ("(unregistered)", entry.first) << report.str();
}
