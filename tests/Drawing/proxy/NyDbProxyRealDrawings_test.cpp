// Tests that real drawings holding classes this program does not implement load those objects as
// proxies that keep their class, data, references and recorded graphics.
#include "../DrawingTestSupport.h"

#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiWorldDraw.h"
#include "GrDataDrawer.h"
#include "NyDbEntitiesModule.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDbProxyEntity.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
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

std::string narrow(const NyString& text)
{
  return static_cast<const char*>(text);
}

NyUInt32 le32(const NyUInt8* p)
{
  return NyUInt32(p[0]) | (NyUInt32(p[1]) << 8) | (NyUInt32(p[2]) << 16) | (NyUInt32(p[3]) << 24);
}

// A world draw that counts the primitives and trait changes it receives.
class CountingDraw : public NyStaticRxObject<NyGiWorldDraw>
{
public:
  class Geometry : public NyStaticRxObject<NyGiWorldGeometry>
  {
  public:
    void circle(const NyGePoint3d&, double, const NyGeVector3d&) override { ++primitives; }
    void circularArc(const NyGePoint3d&, double, const NyGeVector3d&, const NyGeVector3d&, double,
                     NyGiArcType) override
    {
      ++primitives;
    }
    void polyline(NyInt32, const NyGePoint3d*, const NyGeVector3d*, NyGsMarker) override
    {
      ++primitives;
    }
    void polygon(NyInt32, const NyGePoint3d*) override { ++primitives; }
    void ellipArc(const NyGeEllipArc3d&, const NyGePoint3d*, NyGiArcType) override { ++primitives; }
    void pushModelTransform(const NyGeMatrix3d&) override { ++depth; }
    void popModelTransform() override { --depth; }
    void ray(const NyGePoint3d&, const NyGePoint3d&) override { ++primitives; }
    void xline(const NyGePoint3d&, const NyGePoint3d&) override { ++primitives; }
    void pline(const NyGiPolyline&, NyUInt32, NyUInt32) override { ++primitives; }
    void mesh(NyInt32, NyInt32, const NyGePoint3d*, const NyGiEdgeData*, const NyGiFaceData*,
              const NyGiVertexData*) override
    {
      ++primitives;
    }
    void shell(NyInt32, const NyGePoint3d*, NyInt32, const NyInt32*, const NyGiEdgeData*,
               const NyGiFaceData*, const NyGiVertexData*) override
    {
      ++primitives;
    }
    void setExtents(const NyGePoint3d*) override {}
    int primitives = 0;
    int depth = 0;
  };
  class Traits : public NyStaticRxObject<NyGiSubEntityTraits>
  {
  public:
    void setColor(NyUInt16) override {}
    void setTrueColor(const NyCmEntityColor&) override {}
    void setLayer(NyDbStub*) override {}
    void setLineType(NyDbStub*) override {}
    void setSelectionMarker(NyGsMarker) override {}
    void setFillType(NyGiFillType) override {}
    void setLineWeight(NyInt32) override {}
    void setLineTypeScale(double) override {}
    void setThickness(double) override {}
  };
  NyGiSubEntityTraits& subEntityTraits() const override { return const_cast<Traits&>(traits); }
  NyGiGeometry* rawGeometry() const override { return const_cast<Geometry*>(&shapes); }
  NyGiContext* context() override { return nullptr; }
  NyGiRegenType regenType() const override { return kNyGiForExplode; }
  NyGiWorldGeometry& geometry() const override { return const_cast<Geometry&>(shapes); }
  Geometry shapes;
  Traits traits;
};

class ProxyRealDrawingsTest : public DrawingTest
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

TEST_F(ProxyRealDrawingsTest, ObjectsOfUnknownClassesLoadAsProxiesWithTheirData)
{
  const std::string folder = std::string(QV_SHARED_DATA) + "/drawings/";
  const char* names[] = {"example_2000.dwg", "example_2004.dwg", "example_2007.dwg",
                         "example_2010.dwg", "example_2013.dwg", "example_2018.dwg",
                         "sample_2000.dwg",  "sample_2018.dwg"};
  int drawings = 0, proxies = 0, entities = 0, withGraphics = 0, drawn = 0;
  std::map<std::string, int> byClass;
  for (const char* name : names)
  {
    const std::string path = folder + name;
    SCOPED_TRACE(path);
    Bytes bytes;
    if (!readFileBytes(path, bytes)) continue;
    ++drawings;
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
    database->dbImpl()->m_pHandleTree->forEach(
        [&](NyDbStub* stub)
        {
          if (stub->flags(NyDbStub::kUnloaded) || !stub->slot()) return;
          NyDbObject* object = NyDbObject::cast(stub->slot());
          NyProxyStuff* stuff = nyProxyStuffOf(object);
          if (!stuff) return;
          ++proxies;
          ASSERT_FALSE(stuff->m_pOriginalClass.isNull())
              << "handle " << std::hex << stub->handle().value();
          const std::string cls = narrow(stuff->m_pOriginalClass->name());
          ++byClass[cls];
          // The data is the rest of the record: its bytes hold its bits exactly.
          EXPECT_EQ((stuff->m_nDataBits + 7) / 8, stuff->m_data.length()) << cls;
          EXPECT_EQ((stuff->m_nStringBits + 7) / 8, stuff->m_strings.length()) << cls;
          EXPECT_EQ(stuff->entityImpl() != nullptr, stuff->originalIsEntity()) << cls;
          for (const NyProxyIdRef& ref : stuff->m_ids)
            EXPECT_TRUE(ref.m_kind >= 0 && ref.m_kind <= 3) << cls;
          if (NyDbProxyEntity* entity = NyDbProxyEntity::cast(object))
          {
            ++entities;
            const NyBinaryData& graphics = entity->proxyImpl()->m_grData;
            if (graphics.length() > 8)
            {
              ++withGraphics;
              // A recorded stream starts with its own size.
              EXPECT_EQ(graphics.length(), le32(graphics.asArrayPtr())) << cls;
              EXPECT_NE(kNoGraphics, entity->proxyImpl()->m_graphicsMetafileType) << cls;
              // The recorded graphics play whole and leave the transforms balanced.
              NyBinaryData copy = graphics;
              CountingDraw draw;
              GrDataDrawer player(copy.data(), copy.length(), database.get());
              EXPECT_TRUE(player.draw(&draw));
              EXPECT_FALSE(player.isDamaged()) << cls << " " << std::hex << stub->handle().value();
              EXPECT_EQ(0, draw.shapes.depth) << cls;
              if (draw.shapes.primitives > 0) ++drawn;
            }
          }
        });
    // No record is left unread for want of a class.
    for (const NyString& warning : host.warnings)
      EXPECT_EQ(std::string::npos, narrow(warning).find("AcDbProxy")) << narrow(warning);
    database = nullptr;
  }
  if (drawings == 0) GTEST_SKIP() << "no drawings under " << folder;
  std::cerr << proxies << " proxies (" << entities << " entities, " << withGraphics
            << " with graphics):";
  for (const auto& entry : byClass)
    std::cerr << " " << entry.first << "=" << entry.second;
  std::cerr << "\n";
  EXPECT_GT(proxies, 0);
  EXPECT_EQ(withGraphics, drawn) << "every recorded stream draws something";
}
