// Tests of the id buffer: DWG filing to files and through copies (erased and null ids, the flag
// byte), DXF filing, and the iterator's seek and removal.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbIdBuffer.h"

#include <gtest/gtest.h>

#include <vector>

class NyDbIdBufferTest : public DbObjectsTest
{
protected:
  NyDbIdBufferPtr makeBuffer(const std::vector<NyDbObjectId>& ids)
  {
    NyDbIdBufferPtr buffer = nyDbCreateObject<NyDbIdBuffer>();
    for (const NyDbObjectId& id : ids)
      buffer->addId(id);
    return buffer;
  }
  static std::vector<NyDbObjectId> idsOf(const NyDbIdBuffer* buffer)
  {
    std::vector<NyDbObjectId> result;
    for (NyDbIdBufferIteratorPtr it = buffer->newIterator(); !it->done(); it->next())
      result.push_back(it->id());
    return result;
  }
};

TEST_F(NyDbIdBufferTest, CopiesKeepEveryIdAndFilesOnlyLiveOnes)
{
  const NyDbObjectId a = addObject(db.get(), 1);
  const NyDbObjectId gone = addObject(db.get(), 2);
  {
    NyDbObjectPtr object = gone.safeOpenObject(NyDb::kForWrite);
    object->erase(true);
  }
  NyDbIdBufferPtr buffer = makeBuffer({a, a, NyDbObjectId(), gone});
  EXPECT_EQ(4, buffer->numIds());

  // Copies carry the count and every id as it is.
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kCopyFiler, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    buffer->dwgOutFields(&filer);
    filer.rewind();
    NyDbIdBufferPtr back = makeBuffer({a});
    ASSERT_EQ(eOk, back->dwgInFields(&filer));
    EXPECT_EQ(filer.stream()->length(), filer.tell());
    EXPECT_EQ((std::vector<NyDbObjectId>{a, a, NyDbObjectId(), gone}), idsOf(back.get()));
  }
  // A file gets the ids that are not erased, then their count.
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    buffer->dwgOutFields(&filer);
    filer.rewind();
    skipCommon(filer);
    EXPECT_EQ(0, filer.rdUInt8());
    EXPECT_EQ(a, filer.rdSoftPointerId());
    EXPECT_EQ(a, filer.rdSoftPointerId());
    EXPECT_EQ(2, filer.rdInt32());
    EXPECT_EQ(filer.stream()->length(), filer.tell());
  }

  // A file written by hand: the count first, then the ids; a null id is dropped on reading.
  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_1032);
  file.setDatabase(db.get());
  writeBareCommon(file);
  file.wrUInt8(7);
  file.wrInt32(2);
  file.wrSoftPointerId(NyDbObjectId());
  file.wrSoftPointerId(a);
  file.rewind();
  NyDbIdBufferPtr read = nyDbCreateObject<NyDbIdBuffer>();
  ASSERT_EQ(eOk, read->dwgInFields(&file));
  EXPECT_EQ(std::vector<NyDbObjectId>{a}, idsOf(read.get()));
  EXPECT_EQ(7, read->flagByte());
  read->removeAll();
  EXPECT_EQ(0, read->numIds());
  EXPECT_EQ(0, read->flagByte());
}

TEST_F(NyDbIdBufferTest, DxfAppendsTheIdsOfItsGroups)
{
  const NyDbObjectId a = addObject(db.get(), 1);
  const NyDbObjectId b = addObject(db.get(), 2);
  GroupDxfFiler empty;
  nyDbCreateObject<NyDbIdBuffer>()->dxfOutFields(&empty);
  EXPECT_EQ(100, empty.codes().back()) << "the marker and no group 330";

  GroupDxfFiler in;
  in.db = db.get();
  in.wrSubclassMarker(NyString(NyDbNames::kIdBufferClass));
  in.wrObjectId(330, b);
  in.wrInt16(70, 3);
  in.wrObjectId(330, a);
  in.rewind();
  NyDbIdBufferPtr buffer = makeBuffer({a});
  ASSERT_EQ(eOk, buffer->dxfInFields(&in));
  EXPECT_EQ((std::vector<NyDbObjectId>{a, b, a}), idsOf(buffer.get()));
  GroupDxfFiler out;
  buffer->dxfOutFields(&out);
  const std::vector<int> codes = out.codes();
  EXPECT_EQ((std::vector<int>{100, 330, 330, 330}), std::vector<int>(codes.end() - 4, codes.end()));
}

TEST_F(NyDbIdBufferTest, IteratorSeeksTheFirstOccurrenceAndRemovesInPlace)
{
  const NyDbObjectId a = addObject(db.get(), 1);
  const NyDbObjectId b = addObject(db.get(), 2);
  const NyDbObjectId c = addObject(db.get(), 3);
  NyDbIdBufferPtr buffer = makeBuffer({a, b, c, b});
  NyDbIdBufferIteratorPtr it = buffer->newIterator();
  EXPECT_FALSE(it->seek(b)) << "found: not done";
  EXPECT_EQ(b, it->id());
  it->next();
  EXPECT_EQ(c, it->id()) << "the first occurrence";
  EXPECT_TRUE(it->seek(addObject(db.get(), 4)));
  EXPECT_TRUE(it->done());

  it->start();
  it->removeCurrentId();
  EXPECT_EQ(b, it->id()) << "on the id that followed";
  it->seek(b);
  it->next();
  it->next();
  it->removeCurrentId();
  EXPECT_TRUE(it->done()) << "the last id removed";
  EXPECT_EQ((std::vector<NyDbObjectId>{b, c}), idsOf(buffer.get()));

  // Removing needs the buffer open for write.
  const NyDbObjectId id = db->addNyDbObject(buffer.get());
  it = nullptr;
  buffer = nullptr;
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
  NyDbIdBufferIteratorPtr reader = NyDbIdBuffer::cast(object.get())->newIterator();
  EXPECT_THROW(reader->removeCurrentId(), NyError);
}
