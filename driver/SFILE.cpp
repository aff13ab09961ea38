// SFILE: opening, line reading and closing of the driver's text file; the debug-output flag.
#include "SFILE.h"

#include "ParseCommandLine.h"

SFILE::~SFILE()
{
  Close();
}

int SFILE::Open(const char* path, int binary, int write)
{
  if (m_stream.is_open()) Close();
  std::ios::openmode mode = write ? (std::ios::out | std::ios::trunc) : std::ios::in;
  if (binary) mode |= std::ios::binary;
  m_stream.clear();
  m_stream.open(path ? path : "", mode);
  if (!write && m_stream.is_open() && m_stream.peek() == std::char_traits<char>::eof())
  {
    // An empty file has nothing to read.
    m_stream.close();
    m_stream.clear();
    m_isOpen = false;
    return 1;
  }
  m_isOpen = m_stream.is_open();
  return m_isOpen ? 0 : 1;
}

int SFILE::ReadLine(char* buffer, int max)
{
  int stored = 0;
  if (m_isOpen && max > 0)
  {
    int c = m_stream.get();
    while (c == '\n' || c == '\r')
      c = m_stream.get();
    while (c != std::char_traits<char>::eof())
    {
      buffer[stored++] = static_cast<char>(c);
      if (stored >= max) break;
      c = m_stream.get();
      if (c == '\n' || c == '\r') break;
    }
  }
  if (buffer && max >= 0) buffer[stored] = '\0';
  return stored;
}

void SFILE::Close()
{
  if (!m_isOpen) return;
  m_stream.flush();
  m_stream.clear();
  m_stream.close();
  m_isOpen = false;
}

bool IsDebug()
{
  return g_DebugOutput;
}
