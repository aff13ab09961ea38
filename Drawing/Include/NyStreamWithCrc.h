// NyStreamWithCrc, NyStreamWithCrc16, NyStreamWithCrc32: stream wrappers that fold every byte
// passing through them into a running CRC; and NyMeasurementIo, a sink that only counts bytes.
//
// A CRC wrapper sits between a reader or writer and the real stream. It never seeds, finishes or
// checks its `crc`: the owner sets the start value (0, 0xC0C1 for the records of a drawing file,
// 0xFFFFFFFF for a header block checked with CRC-32), passes the bytes, and compares or complements
// the value itself. A record followed by its stored CRC-16 (low byte first) leaves the value at 0
// exactly when it is intact. Positioning (seek, rewind) is forwarded and folds nothing. The
// wrapper holds a counted reference to the wrapped stream; it belongs to one controller and one
// thread.
//
// NyMeasurementIo stores nothing: writes advance its position and high-water mark, reads give
// zeros and move nothing, and it cannot seek. A writer makes it the current stream, writes a
// record as it would to the file and reads length() to learn the record's size.
#ifndef NY_STREAM_WITH_CRC_H
#define NY_STREAM_WITH_CRC_H

#include "NyStreamBuf.h"

// The CRC-16 of drawing files (reflected polynomial 0x8005, table entry 1 is 0xC0C1) folded over
// `count` bytes from `crc`; no initial or final XOR.
NyUInt16 nyDwgCrc16(NyUInt16 crc, const void* data, size_t count);
// The common CRC-32 (reflected polynomial 0xEDB88320) folded over `count` bytes from `crc`; no
// initial or final XOR (the caller seeds 0xFFFFFFFF and complements when the format asks).
NyUInt32 nyDwgCrc32(NyUInt32 crc, const void* data, size_t count);

class NyStreamWithCrc : public NyStreamBuf
{
public:
  NY_DECLARE_MEMBERS(NyStreamWithCrc);

  NyStreamBuf* stream() const { return m_stream.get(); }

  NyString fileName() override;
  bool isEof() override;
  NyUInt64 tell() override;
  NyUInt64 length() override;
  void truncate() override;
  NyUInt64 seek(NyInt64 offset, int origin) override;

protected:
  // The wrapped stream (may be null: every forwarded call then throws eNotApplicable).
  explicit NyStreamWithCrc(NyStreamBuf* stream) : m_stream(stream) {}
  NyStreamBuf* wrapped();

  NyStreamBufPtr m_stream;
};

class NyStreamWithCrc16 : public NyStreamWithCrc
{
public:
  NY_DECLARE_MEMBERS(NyStreamWithCrc16);

  explicit NyStreamWithCrc16(NyStreamBuf* stream, NyUInt16 seed = 0)
      : NyStreamWithCrc(stream), crc(seed)
  {
  }
  // A counted wrapper.
  static NySmartPtr<NyStreamWithCrc16> createNew(NyStreamBuf* stream, NyUInt16 seed = 0);

  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;

  NyUInt16 crc;
};

class NyStreamWithCrc32 : public NyStreamWithCrc
{
public:
  NY_DECLARE_MEMBERS(NyStreamWithCrc32);

  explicit NyStreamWithCrc32(NyStreamBuf* stream, NyUInt32 seed = 0)
      : NyStreamWithCrc(stream), crc(seed)
  {
  }
  static NySmartPtr<NyStreamWithCrc32> createNew(NyStreamBuf* stream, NyUInt32 seed = 0);

  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;

  NyUInt32 crc;
};

typedef NySmartPtr<NyStreamWithCrc16> NyStreamWithCrc16Ptr;
typedef NySmartPtr<NyStreamWithCrc32> NyStreamWithCrc32Ptr;

// Counts what is written; lives on its owner's stack (counting of references does nothing).
class NyMeasurementIo : public NyStreamBuf
{
public:
  void addRef() override {}
  void release() override {}

  // True when the position is the high-water mark.
  bool isEof() override { return m_pos == m_end; }
  NyUInt64 tell() override { return m_pos; }
  NyUInt64 length() override { return m_end - m_start; }
  // Reads nothing: 0, and the buffer is left as it is.
  NyUInt8 getByte() override { return 0; }
  void getBytes(void*, NyUInt32) override {}
  void putByte(NyUInt8) override { advance(1); }
  void putBytes(const void*, NyUInt32 count) override { advance(count); }

private:
  void advance(NyUInt32 count)
  {
    m_pos += count;
    if (m_pos > m_end) m_end = m_pos;
  }

  NyUInt32 m_start = 0;
  NyUInt32 m_pos = 0;
  NyUInt32 m_end = 0;
};

#endif
