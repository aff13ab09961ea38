// Tests of writing a drawing as DXF: the section layout by version, the owned-object queue and
// write-then-read round trips in both encodings.
#include "DxfTestSupport.h"

#include "Ge/NyGePoint3d.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDxfWriter.h"
#include "NyDbLine.h"

#include <map>

namespace
{
typedef std::map<std::string, int> Counts;

Counts modelCounts(NyDbDatabase* db)
{
  Counts counts;
  NyDbObjectPtr object = db->getModelSpaceId().openObject(NyDb::kForRead);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return counts;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr entity = it->objectId().openObject(NyDb::kForRead);
    if (!entity.isNull()) ++counts[static_cast<const char*>(entity->isA()->name())];
  }
  return counts;
}

// The names of the sections of an ASCII DXF text, in order, with "EOF" at the end.
std::vector<std::string> sectionNames(const std::string& text)
{
  std::vector<std::string> names;
  size_t at = 0;
  while ((at = text.find("  0\r\nSECTION\r\n  2\r\n", at)) != std::string::npos)
  {
    at += 19;
    names.push_back(text.substr(at, text.find("\r\n", at) - at));
  }
  if (text.size() >= 5 && text.compare(text.size() - 5, 5, "EOF\r\n") == 0) names.push_back("EOF");
  return names;
}

class DxfWriterTest : public DxfTest
{
protected:
  // A new drawing with one line on layer "0".
  NyDbDatabasePtr newDrawing()
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
    db->initialize(0);
    db->setLTSCALE(3.5);
    db->setINSBASE(NyGePoint3d(1, 2, 3));
    NySmartPtr<NyDbLine> line = nyDbCreateObject<NyDbLine>();
    line->setStartPoint(NyGePoint3d(1, 1, 0));
    line->setEndPoint(NyGePoint3d(7, 5, 0));
    NyDbObjectPtr model = db->getModelSpaceId().openObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(model.get())->appendNyDbEntity(line.get());
    return db;
  }

  // Writes the database in the version; answers the bytes.
  std::string write(NyDbDatabase* db, int version, bool binary)
  {
    NySmartPtr<NyDbDxfWriter> writer(NyDbDxfWriter::cast(NyDbDxfWriter::desc()->create().get()));
    ByteStreamPtr out = newByteStream();
    NySmartPtr<NyDbCommonDxfFilerImpl> filer;
    if (binary)
    {
      out->putBytes(NyDbBinaryDxfFilerImpl::kSentinel, 22);
      filer = NyRxObjectImpl<NyDbBinaryDxfFilerImpl>::createObject().get();
    }
    else
      filer = NyRxObjectImpl<NyDbAsciiDxfFilerImpl>::createObject().get();
    writer->setStream(out.get());
    writer->setDatabase(db);
    writer->setDwgVersion(version, 0);
    writer->setFiler(filer.get());
    writer->writeDatabase();
    return out->text();
  }
};
} // namespace

TEST_F(DxfWriterTest, SectionsFollowTheTargetVersion)
{
  NyDbDatabasePtr db = newDrawing();
  const std::vector<std::string> current = {"HEADER",   "CLASSES", "TABLES", "BLOCKS",
                                            "ENTITIES", "OBJECTS", "EOF"};
  EXPECT_EQ(current, sectionNames(write(db.get(), NyDb::kDHL_1015, false)));
  const std::vector<std::string> release12 = {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "EOF"};
  const std::string r12 = write(db.get(), NyDb::kDHL_1009, false);
  EXPECT_EQ(release12, sectionNames(r12));
  EXPECT_EQ(std::string::npos, r12.find("BLOCK_RECORD"));
}

TEST_F(DxfWriterTest, AWrittenDrawingReadsBackInBothEncodings)
{
  NyDbDatabasePtr db = newDrawing();
  for (bool binary : {false, true})
    for (int version : {int(NyDb::kDHL_1015), int(NyDb::kDHL_1021), int(NyDb::kDHL_1032)})
    {
      const std::string bytes = write(db.get(), version, binary);
      ASSERT_EQ(eOk, read(bytes)) << version << (binary ? " binary: " : ": ")
                                  << static_cast<const char*>(lastError);
      EXPECT_EQ((Counts{{"AcDbLine", 1}}), modelCounts(database.get())) << version;
      EXPECT_EQ(version, database->dbImpl()->m_fileVersion);
      EXPECT_EQ(3.5, database->getLTSCALE()) << version;
      EXPECT_EQ(NyGePoint3d(1, 2, 3), database->getINSBASE()) << version;
      // Every handle is kept: the line is found under the handle it had.
      NyDbObjectPtr model = db->getModelSpaceId().openObject(NyDb::kForRead);
      NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(model.get())->newIterator();
      const NyDbHandle handle = it->objectId().getHandle();
      NyDbObjectPtr line = database->getNyDbObjectId(handle).openObject();
      ASSERT_NE(nullptr, NyDbLine::cast(line.get())) << version;
      EXPECT_EQ(NyGePoint3d(7, 5, 0), NyDbLine::cast(line.get())->endPoint());
      EXPECT_EQ(db->getNamedObjectsDictionaryId().getHandle(),
                database->getNamedObjectsDictionaryId().getHandle());
      EXPECT_TRUE(host.warnings.empty()) << static_cast<const char*>(host.warnings.front());
      host.warnings.clear();
    }
}

TEST_F(DxfWriterTest, ARealDrawingKeepsItsEntitiesThroughAWriteAndARead)
{
  std::vector<NyUInt8> bytes;
  if (!readFileBytes(sharedDrawing("example_2000.dxf"), bytes))
    GTEST_SKIP() << "missing " << sharedDrawing("example_2000.dxf");
  ASSERT_EQ(eOk, read(std::string(bytes.begin(), bytes.end())));
  NyDbDatabasePtr original = database;
  const Counts before = modelCounts(original.get());
  const std::string written = write(original.get(), NyDb::kDHL_1015, false);
  host.warnings.clear();
  ASSERT_EQ(eOk, read(written)) << static_cast<const char*>(lastError);
  EXPECT_EQ(before, modelCounts(database.get()));
  EXPECT_EQ(original->getLTSCALE(), database->getLTSCALE());
  EXPECT_EQ(original->getCLAYER().getHandle(), database->getCLAYER().getHandle());
}
