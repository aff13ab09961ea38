// SMEMORYFILE: the SVG writer's in-memory document and its safe write to disk.
#include "SMEMORYFILE.h"

#include "CommonRoutines.h"

#include "NyString.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace
{
bool endsWithSvgz(const std::string& name)
{
  return name.size() >= 5 && lowerCaseCopy(name.substr(name.size() - 5)) == ".svgz";
}

bool writePlain(const std::string& path, const std::string& text)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

bool writeGzip(const std::string& path, const std::string& text)
{
  gzFile file = gzopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < text.size())
  {
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(text.size() - done, 1u << 20));
    ok = gzwrite(file, text.data() + done, chunk) == static_cast<int>(chunk);
    done += chunk;
  }
  return gzclose(file) == Z_OK && ok;
}
} // namespace

int SMEMORYFILE::Open(const std::string& name)
{
  m_name = name;
  m_wideName.assign(name.begin(), name.end());
  m_stream.clear();
  m_stream.str(std::string());
  m_open = !m_stream.fail();
  return m_open ? 0 : 1;
}

int SMEMORYFILE::Open(const NyString& name)
{
  return Open(escapeText(name, NyString(L"_u"), NyString(), false));
}

std::string SMEMORYFILE::GetString()
{
  const std::string text = m_stream.str();
  std::cout << "---- " << text << " ----" << std::endl;
  return text;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, bool gzip)
{
  // A temporary name in the target's folder, so the rename never crosses file systems.
  const std::string temporary = path + ".part" + std::to_string(getpid());
  const bool written = gzip ? writeGzip(temporary, text) : writePlain(temporary, text);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
  {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int SMEMORYFILE::Close()
{
  if (!m_open || m_keepInMemory || m_name.empty()) return 0;
  const int result = WriteFileAtomically(m_name, m_stream.str(), endsWithSvgz(m_name)) ? 0 : 1;
  m_name.clear();
  m_wideName.clear();
  m_stream.flush();
  m_open = false;
  return result;
}
