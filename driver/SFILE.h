// SFILE: the driver's holder of one text or binary file, and the debug-output flag.
//
// The vector writers write their output through Stream(); the font-map readers read their
// configuration line by line with ReadLine, which skips empty lines and line ends of every
// kind. The file is closed by Close or at destruction.
#ifndef QV_SFILE_H
#define QV_SFILE_H

#include <fstream>

class SFILE
{
public:
  SFILE() = default;
  ~SFILE();
  SFILE(const SFILE&) = delete;
  SFILE& operator=(const SFILE&) = delete;

  // Opens for reading (write 0) or writing (created or truncated), in binary mode when binary
  // is not 0. 0 on success, 1 on failure; a file to read that is empty also gives 1.
  int Open(const char* path, int binary, int write);
  // Reads the next non-empty line into buffer (which holds max + 1 bytes), without its line end
  // and zero-terminated; a longer line is cut after max bytes and goes on at the next call.
  // Answers the number of bytes stored, 0 at the end of the file.
  int ReadLine(char* buffer, int max);
  // Flushes and closes when open.
  void Close();
  bool IsOpen() const { return m_isOpen; }
  std::fstream& Stream() { return m_stream; }

private:
  std::fstream m_stream;
  bool m_isOpen = false;
};

// The debug-output flag (option DEBUG): the log prints repeats and kit assertions are shown.
bool IsDebug();

#endif
