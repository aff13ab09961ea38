// Tests of the file streams: opening rules, the base stream's cached position and length, and
// the read stream's page cache.
#include "NyFileBuf.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const NyUInt32 kRead = 0x80000000u;
const NyUInt32 kWrite = 0x40000000u;
const NyUInt32 kDelete = 0x10000000u;

typedef NyStaticRxObject<NyBaseFileBuf> BaseStream;
typedef NyStaticRxObject<NyRdFileBuf> ReadStream;
typedef NyStaticRxObject<NyWrFileBuf> WriteStream;

// The code of the NyError that `action` throws, eOk when it throws nothing.
NyResult errorOf(const std::function<void()>& action)
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

class NyFileBufTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/qv_filebuf_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string write(const std::string& name, const std::string& content)
  {
    std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string read(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A file of `pages` pages of 8192 bytes, page k filled with the letter 'a' + k.
  std::string pagedFile(const std::string& name, int pages)
  {
    std::string content;
    for (int k = 0; k < pages; ++k)
      content += std::string(8192, static_cast<char>('a' + k));
    return write(name, content);
  }
  static NyString kit(const std::string& path) { return NyString(path.c_str(), CP_UTF_8); }

  std::string m_dir;
};
} // namespace

TEST_F(NyFileBufTest, OpenRefusals)
{
  std::string file = write("ten", "0123456789");
  BaseStream s;
  s.open(kit(file), 64, kRead, 3);
  EXPECT_EQ(eNoFileName, errorOf([&] { s.open(NyString(), 64, kRead, 3); }));
  EXPECT_TRUE(s.fileName().isEmpty()); // the open stream was closed by the failed call
  EXPECT_EQ(~NyUInt64(0), s.length());

  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(m_dir), 64, kRead, 3); }));
  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(file), 64, kRead | kWrite, 1); }));
  EXPECT_EQ(eNotApplicable, errorOf([&] { s.open(kit(file), 64, kRead, 0); }));
  EXPECT_EQ(eNotApplicable, errorOf([&] { s.open(kit(file), 64, kRead, 6); }));
  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(m_dir + "/missing"), 64, kRead, 3); }));
  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(m_dir + "/missing"), 64, kWrite, 5); }));
  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(file), 64, kRead, 5); })); // no write bit
}

TEST_F(NyFileBufTest, ClassChecksLeaveAnOpenStreamOpen)
{
  std::string file = write("ten", "0123456789");
  ReadStream r;
  r.open(kit(file), 64, kRead, 3);
  EXPECT_EQ(eCantOpenFile, errorOf([&] { r.open(kit(file), 64, kRead | kWrite, 3); }));
  EXPECT_EQ(10u, r.length());
  EXPECT_EQ('0', r.getByte());

  WriteStream w;
  w.open(kit(m_dir + "/out"), 64, kWrite, 2);
  EXPECT_EQ(eCantOpenFile, errorOf([&] { w.open(kit(file), 64, kRead, 3); }));
  EXPECT_FALSE(w.fileName().isEmpty());
}

TEST_F(NyFileBufTest, RestrictedShareModeOpensReadWrite)
{
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the super-user";
  std::string file = write("ro", "abc");
  chmod(file.c_str(), 0444);
  BaseStream s;
  s.open(kit(file), 64, kRead, 3); // "rb"
  EXPECT_EQ('a', s.getByte());
  EXPECT_EQ(eCantOpenFile, errorOf([&] { s.open(kit(file), 32, kRead, 3); })); // "r+b"
}

TEST_F(NyFileBufTest, OpenAlwaysNeverTruncatesAnExistingFile)
{
  std::string file = write("keep", "content");
  chmod(file.c_str(), 0200); // writable but not readable
  {
    BaseStream s;
    errorOf([&] { s.open(kit(file), 64, kWrite, 4); });
  }
  chmod(file.c_str(), 0600);
  EXPECT_EQ("content", read(file));
  BaseStream s;
  s.open(kit(m_dir + "/new"), 64, kWrite, 4); // a missing file is created
  EXPECT_EQ(0u, s.length());
}

TEST_F(NyFileBufTest, BaseStreamPositionAndLength)
{
  std::string file = write("ten", "0123456789");
  BaseStream s;
  s.open(kit(file), 64, kRead | kWrite, 3);
  EXPECT_EQ(10u, s.length());
  EXPECT_EQ(100u, s.seek(100, 0));
  EXPECT_TRUE(s.isEof());
  s.putByte('x');
  EXPECT_EQ(101u, s.length());
  EXPECT_EQ(eFileInternalErr, errorOf([&] { s.seek(-102, 2); }));
  EXPECT_EQ(0u, s.seek(-101, 2));
  EXPECT_EQ(eFileInternalErr, errorOf([&] { s.seek(-1, 0); }));
  EXPECT_EQ(eFileInternalErr, errorOf([&] { s.seek(-1, 1); }));
  EXPECT_EQ(5u, s.seek(5, 1));
}

TEST_F(NyFileBufTest, WriteAfterReadLandsWhereTheReadStopped)
{
  std::string file = write("ten", "0123456789");
  {
    BaseStream s;
    s.open(kit(file), 64, kRead | kWrite, 3);
    NyUInt8 head[3];
    s.getBytes(head, 3);
    s.putBytes("XY", 2);
    EXPECT_EQ(5u, s.tell());
    EXPECT_EQ('5', s.getByte());
  }
  EXPECT_EQ("012XY56789", read(file));
}

TEST_F(NyFileBufTest, BaseReadsPastTheEnd)
{
  std::string file = write("ten", "0123456789");
  BaseStream s;
  s.open(kit(file), 64, kRead, 3);
  NyUInt8 buffer[16];
  try
  {
    s.getBytes(buffer, 11);
    FAIL() << "no error";
  }
  catch (const NyError_FileException& e)
  {
    EXPECT_EQ(eEndOfFile, e.code());
    EXPECT_TRUE(e.getFileName() == kit(file));
  }
  s.seek(10, 0);
  EXPECT_EQ(eEndOfFile, errorOf([&] { s.getByte(); }));
}

TEST_F(NyFileBufTest, WriteStreamAndTruncate)
{
  std::string file = m_dir + "/made";
  {
    WriteStream w(kit(file));
    w.putBytes("abcdef", 6);
    w.seek(2, 0);
    w.truncate();
    EXPECT_EQ(2u, w.length());
  }
  EXPECT_EQ("ab", read(file));
}

TEST_F(NyFileBufTest, DeleteOnDestructionNotOnClose)
{
  std::string file = write("temp", "x");
  {
    BaseStream s;
    s.open(kit(file), 64, kRead | kDelete, 3);
    s.close();
    EXPECT_EQ(0, access(file.c_str(), F_OK));
  }
  EXPECT_NE(0, access(file.c_str(), F_OK));
}

TEST_F(NyFileBufTest, ReadStreamOverAnEmptyFile)
{
  ReadStream r;
  r.open(kit(write("empty", "")), 64, kRead, 3);
  EXPECT_TRUE(r.isEof());
  EXPECT_EQ(eEndOfFile, errorOf([&] { r.getByte(); }));
  // Standing at the end is valid, also when the end is the start.
  EXPECT_EQ(0u, r.seek(0, 2));
  EXPECT_EQ(eEndOfFile, errorOf([&] { r.seek(1, 0); }));
}

TEST_F(NyFileBufTest, ReadStreamSeeksToTheEnd)
{
  ReadStream r;
  r.open(kit(write("odd", std::string(10000, 'z'))), 64, kRead, 3);
  EXPECT_EQ(10000u, r.seek(0, 2));
  EXPECT_TRUE(r.isEof());
  EXPECT_EQ(10000u, r.tell());

  // A file that ends on a page boundary: the end starts a page of its own.
  ReadStream p;
  p.open(kit(pagedFile("page", 1)), 64, kRead, 3);
  EXPECT_EQ(8192u, p.seek(0, 2));
  EXPECT_TRUE(p.isEof());
  EXPECT_EQ(8192u, p.tell());
  EXPECT_EQ(eEndOfFile, errorOf([&] { p.getByte(); }));
  EXPECT_EQ(8191u, p.seek(-1, 2));
  EXPECT_EQ('a', p.getByte());
  EXPECT_EQ(eEndOfFile, errorOf([&] { p.seek(8193, 0); }));
  EXPECT_EQ(eFileInternalErr, errorOf([&] { p.seek(-1, 0); }));
}

TEST_F(NyFileBufTest, ReadStreamReadsEveryByteAcrossPages)
{
  std::string content;
  for (int i = 0; i < 20000; ++i)
    content += static_cast<char>(i * 7 % 251);
  ReadStream r;
  r.open(kit(write("data", content)), 64, kRead, 3);
  std::string got;
  for (int i = 0; i < 10000; ++i)
    got += static_cast<char>(r.getByte());
  std::string rest(10000, '\0');
  r.getBytes(&rest[0], 10000);
  EXPECT_EQ(content, got + rest);
  EXPECT_TRUE(r.isEof());
  EXPECT_TRUE(r.isEof());
  EXPECT_EQ(20000u, r.tell());

  r.seek(19990, 0);
  NyUInt8 buffer[16];
  EXPECT_EQ(eEndOfFile, errorOf([&] { r.getBytes(buffer, 11); }));
  EXPECT_EQ(19990u, r.tell());
  r.seek(8190, 0);
  r.getBytes(buffer, 4); // across a page boundary
  EXPECT_EQ(std::string(content, 8190, 4), std::string(buffer, buffer + 4));
}

TEST_F(NyFileBufTest, ReadStreamKeepsTheEightMostRecentPages)
{
  std::string file = pagedFile("pages", 9);
  ReadStream r;
  r.open(kit(file), 64, kRead, 3);
  EXPECT_EQ('a', r.getByte());
  {
    // Change page 0 on disk: only a fresh read of the page can see it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.write("Z", 1);
  }
  for (int k = 1; k < 8; ++k)
  {
    r.seek(k * 8192, 0);
    EXPECT_EQ('a' + k, r.getByte());
  }
  r.seek(0, 0);
  EXPECT_EQ('a', r.getByte()); // still cached: eight pages fit

  for (int k = 1; k <= 8; ++k)
  {
    r.seek(k * 8192, 0);
    EXPECT_EQ('a' + k, r.getByte());
  }
  r.seek(0, 0);
  EXPECT_EQ('Z', r.getByte()); // page 0 was the least recently used and was read again
}

TEST_F(NyFileBufTest, ReadStreamRefusesWrites)
{
  std::string file = write("ten", "0123456789");
  ReadStream r;
  r.open(kit(file), 64, kRead, 3);
  EXPECT_EQ(eNotApplicable, errorOf([&] { r.putByte('x'); }));
  EXPECT_EQ(eNotApplicable, errorOf([&] { r.putBytes("xy", 2); }));
  // Opened for reading only, the file cannot be cut.
  EXPECT_EQ(eFileInternalErr, errorOf([&] { r.truncate(); }));
  EXPECT_EQ("0123456789", read(file));
}

TEST_F(NyFileBufTest, ReadStreamTruncatesWhenOpenedReadWrite)
{
  std::string file = pagedFile("pages", 2);
  ReadStream r;
  r.open(kit(file), 32, kRead, 3); // a restricted share mode opens "r+b"
  r.seek(8200, 0);
  r.truncate();
  EXPECT_EQ(8200u, r.length());
  EXPECT_EQ(8200u, r.tell());
  EXPECT_TRUE(r.isEof());
  r.seek(8199, 0);
  EXPECT_EQ('b', r.getByte());
  EXPECT_EQ(8200u, read(file).size());
}

TEST_F(NyFileBufTest, CopyDataToAnotherStream)
{
  std::string content;
  for (int i = 0; i < 10000; ++i)
    content += static_cast<char>('a' + i % 26);
  ReadStream r;
  r.open(kit(write("src", content)), 64, kRead, 3);
  {
    WriteStream w(kit(m_dir + "/dst"));
    r.seek(1000, 0);
    r.copyDataTo(&w); // from the position to the end
    EXPECT_EQ(10000u, r.tell());
    r.copyDataTo(&w, 100, 110); // a range, wherever the stream stood
    r.seek(0, 2);
    r.copyDataTo(&w); // at the end: nothing
  }
  EXPECT_EQ(content.substr(1000) + content.substr(100, 10), read(m_dir + "/dst"));
}
