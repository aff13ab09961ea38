// Tests of the trace storage: the changed flag by how the bytes arrived, and reading a file.
#include "DrawingTestSupport.h"
#include "NyTraceStorage.h"

#include <gtest/gtest.h>

namespace
{
class NyTraceStorageTest : public DrawingTest
{
};

NyBinaryData bytes(std::initializer_list<NyUInt8> values)
{
  NyBinaryData data;
  for (NyUInt8 value : values)
    data.append(value);
  return data;
}

TEST_F(NyTraceStorageTest, ChangedFlagTellsWhoSetTheBytes)
{
  NyTraceStoragePtr storage = NyTraceStorage::desc()->create();
  ASSERT_FALSE(storage.isNull());
  EXPECT_FALSE(storage->isChanged());
  EXPECT_EQ(0u, storage->data().length());

  storage->setLoadedData(bytes({1, 2, 3}));
  EXPECT_FALSE(storage->isChanged());
  EXPECT_EQ(3u, storage->data().length());

  storage->setData(NyBinaryData());
  EXPECT_TRUE(storage->isChanged());
  EXPECT_EQ(0u, storage->data().length());

  storage->setLoadedData(bytes({7}));
  EXPECT_FALSE(storage->isChanged());
  storage->setDataFromFile(NyString());
  EXPECT_TRUE(storage->isChanged());
  EXPECT_EQ(0u, storage->data().length());
}

TEST_F(NyTraceStorageTest, AFileThatCannotBeOpenedLeavesTheDataAsItWas)
{
  // The test runtime's services open no files.
  NyTraceStoragePtr storage = NyTraceStorage::desc()->create();
  storage->setLoadedData(bytes({9}));
  try
  {
    storage->setDataFromFile(L"/nonexistent/trace.bin");
    FAIL() << "no error for a file that cannot be opened";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eCantOpenFile, error.code());
  }
  EXPECT_EQ(1u, storage->data().length());
  EXPECT_FALSE(storage->isChanged());
}
} // namespace
