// Helpers of the PDF writer tests: bytes of written objects and checks with outside readers.
#ifndef PDF_TEST_UTIL_H
#define PDF_TEST_UTIL_H

#include "PDFDocument.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace pdftest
{
using namespace QS_PDF;

// Every byte of a memory-backed writer stream.
inline std::string bytesOf(PDFIStream* stream)
{
  const NyUInt64 n = stream->length();
  std::string out(static_cast<size_t>(n), '\0');
  stream->rewind();
  if (n) stream->readBytes(&out[0], static_cast<NyUInt32>(n));
  return out;
}

// The text an object writes in place (its reference when indirect).
inline std::string written(PDFObject* object)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  PDFVersion version(14);
  PDFObject::writeInPlace(object, stream.get(), &version);
  return bytesOf(stream.get());
}

// The text of an object's own writeObject.
inline std::string own(PDFObject* object)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  PDFVersion version(14);
  object->writeObject(stream.get(), &version);
  return bytesOf(stream.get());
}

// The text of an indirect object as the body writes it.
inline std::string indirectTextOf(PDFObject* object)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  PDFVersion version(14);
  object->writeIndirectObject(stream.get(), &version);
  return bytesOf(stream.get());
}

inline std::string writeDocument(PDFDocument& doc, int version = 14)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  PDFVersion v(version);
  doc.write(stream.get(), &v);
  return bytesOf(stream.get());
}

inline std::string crlf(std::string text)
{
  std::string out;
  for (char c : text)
  {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline bool haveTool(const char* name)
{
  std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A file in the temporary folder that is removed with the object.
struct TempFile
{
  std::string path;
  explicit TempFile(const std::string& suffix)
  {
    char name[] = "/tmp/pdfwriter_test_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::remove(name);
    path = std::string(name) + suffix;
  }
  ~TempFile() { std::remove(path.c_str()); }
  void write(const std::string& bytes) const
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
};

// Runs a command and returns its standard output and exit status.
inline int run(const std::string& command, std::string& output)
{
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace pdftest

#endif
