// CommonBase64: the process-wide Base64 encoder that writes images into SVG data URIs.
#include "CommonRoutines.h"

#include <cstdio>
#include <ostream>

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const std::string::size_type kLineLength = 72;

std::ostream* g_output = nullptr;
std::string g_line;

void flushLine()
{
  if (g_output && !g_line.empty())
  {
    *g_output << g_line << '\n';
    g_output->flush();
  }
  g_line.clear();
}

void putChar(char c)
{
  if (g_line.size() >= kLineLength) flushLine();
  g_line += c;
}

// Encodes one group of 1 to 3 bytes as four characters, '=' for each missing byte.
void putGroup(const unsigned char* group, int n)
{
  unsigned bits = static_cast<unsigned>(group[0]) << 16;
  if (n > 1) bits |= static_cast<unsigned>(group[1]) << 8;
  if (n > 2) bits |= group[2];
  putChar(kAlphabet[(bits >> 18) & 63]);
  putChar(kAlphabet[(bits >> 12) & 63]);
  putChar(n > 1 ? kAlphabet[(bits >> 6) & 63] : '=');
  putChar(n > 2 ? kAlphabet[bits & 63] : '=');
}
} // namespace

int SetBase64Output(std::ostream& out)
{
  g_output = &out;
  g_line.clear();
  return 1;
}

int EncodeFileBase64(const std::string& path)
{
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 1;
  g_line.clear();

  unsigned char buffer[256];
  unsigned char group[3];
  int inGroup = 0;
  bool readError = false;
  for (;;)
  {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (n == 0)
    {
      readError = std::ferror(file) != 0;
      break;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
      group[inGroup++] = buffer[i];
      if (inGroup == 3)
      {
        putGroup(group, 3);
        inGroup = 0;
      }
    }
  }
  std::fclose(file);
  if (readError)
  {
    // A file that stops being readable half way leaves a truncated data URI behind; the caller
    // learns of it through the result instead of losing the whole run.
    g_line.clear();
    return 1;
  }
  if (inGroup > 0) putGroup(group, inGroup);
  flushLine();
  return 0;
}

int EncodeBufferBase64(const unsigned char* bytes, std::size_t count)
{
  g_line.clear();
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3)
    putGroup(bytes + i, 3);
  if (i < count) putGroup(bytes + i, static_cast<int>(count - i));
  flushLine();
  return 0;
}
