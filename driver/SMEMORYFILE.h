// SMEMORYFILE: the in-memory document file of the SVG writer.
//
// A document accumulates in a narrow text stream; Close writes it to disk in one go: gzip
// compressed when the name ends in ".svgz" (any case), plain otherwise. The file is first
// written under a temporary name in the same folder and renamed into place when complete, so a
// failure never leaves a half-written file nor destroys an existing one. Opening a new document
// clears the text but keeps the stream's number format (the writers rely on that).
#ifndef QV_SMEMORYFILE_H
#define QV_SMEMORYFILE_H

#include <sstream>
#include <string>

class NyString;

class SMEMORYFILE
{
public:
  SMEMORYFILE() = default;
  virtual ~SMEMORYFILE() = default;

  // 0 when open, 1 when the stream is in a failed state.
  int Open(const std::string& name);
  int Open(const NyString& name); // the name in its "_u" escaped form
  // Prints "---- ", the text and " ----" as one line and returns the text.
  std::string GetString();
  void ClearKeepInMemory() { m_keepInMemory = false; }
  // Writes the document when open, not kept in memory and named. 0 when written or when there
  // was nothing to write, 1 when the file could not be written (the old file stays).
  int Close();
  bool IsOpen() const { return m_open; }
  std::ostringstream& Stream() { return m_stream; }
  const std::string& FileName() const { return m_name; }

protected:
  std::ostringstream m_stream;
  std::string m_name;
  std::wstring m_wideName;
  bool m_open = false;
  bool m_keepInMemory = false;
};

// Writes `text` to `path` (gzip compressed when asked) under a temporary name in the same
// folder and renames it into place; true when the file is complete, false (the old file, if
// any, untouched) otherwise.
bool WriteFileAtomically(const std::string& path, const std::string& text, bool gzip);

#endif
