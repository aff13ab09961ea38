// DxfTestSupport: a growing byte stream, a runtime with the drawing, entity and file modules
// loaded, and helpers that read DXF text or bytes through the DXF loader.
#ifndef DXF_TEST_SUPPORT_H
#define DXF_TEST_SUPPORT_H

#include "../DrawingTestSupport.h"

#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDxfLoader.h"
#include "NyDbEntitiesModule.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyStreamBuf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

// A stream over a vector that grows on writing; reads past the end raise eEndOfFile.
class ByteStream : public NyStreamBuf
{
public:
  std::vector<NyUInt8> bytes;
  NyUInt64 pos = 0;

  ByteStream() = default;
  explicit ByteStream(const std::string& text) : bytes(text.begin(), text.end()) {}

  NyUInt64 length() override { return bytes.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    const NyUInt64 base = origin == 0 ? 0 : origin == 1 ? pos : bytes.size();
    const NyUInt64 target = base + static_cast<NyUInt64>(offset);
    if (target > bytes.size()) throw NyError(eEndOfFile);
    return pos = target;
  }
  NyUInt64 tell() override { return pos; }
  bool isEof() override { return pos >= bytes.size(); }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) throw NyError(eEndOfFile);
    if (count) std::memcpy(buffer, bytes.data() + pos, count);
    pos += count;
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) bytes.resize(pos + count);
    if (count) std::memcpy(bytes.data() + pos, buffer, count);
    pos += count;
  }
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};
typedef NySmartPtr<ByteStream> ByteStreamPtr;

inline ByteStreamPtr newByteStream(const std::string& text = std::string())
{
  return ByteStreamPtr(new NyRxObjectImpl<ByteStream>(text), kNyRxObjAttach);
}

// Host services that keep the warnings they are given.
class KeepingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString& message) override { warnings.push_back(message); }
  std::vector<NyString> warnings;
};

inline std::string sharedDrawing(const char* name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

inline bool readFileBytes(const std::string& path, std::vector<NyUInt8>& bytes)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Group lines of an ASCII DXF text: each pair is a code and a value.
inline std::string groups(std::initializer_list<std::pair<int, const char*>> items)
{
  std::string text;
  for (const auto& item : items)
    text += std::to_string(item.first) + "\n" + item.second + "\n";
  return text;
}

class DxfTest : public DrawingTest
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

  // Reads the bytes into a new database of the test's host; answers the error code.
  NyResult read(const std::string& bytes, NyAuditInfo* audit = nullptr)
  {
    database = NyDbDatabase::createObject(&host);
    ByteStreamPtr stream = newByteStream(bytes);
    try
    {
      module->readDrawing(database.get(), stream.get(), false, audit, NyString(), false);
    }
    catch (const NyError& error)
    {
      lastError = error.description();
      return error.code();
    }
    return eOk;
  }

  NyDbIOModule* module = nullptr;
  KeepingHost host;
  NyDbDatabasePtr database;
  NyString lastError;
};

// A filer of the encoding joined to a loader over a stream, for tests of the group encodings.
template <class Filer> struct FilerOn
{
  NySmartPtr<NyDbDxfLoader> loader;
  NySmartPtr<Filer> filer;
  ByteStreamPtr stream;

  explicit FilerOn(const std::string& bytes, int version = NyDb::kDHL_1032,
                   NyDbDatabase* db = nullptr)
  {
    loader = NyDbDxfLoader::cast(NyDbDxfLoader::desc()->create().get());
    filer = NyRxObjectImpl<Filer>::createObject();
    stream = newByteStream(bytes);
    loader->setStream(stream.get());
    loader->setDatabase(db);
    loader->setDwgVersion(version, 0);
    loader->setFiler(filer.get());
  }
  std::string written() const { return stream->text(); }
};

#endif
