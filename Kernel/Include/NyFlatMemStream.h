// NyFlatMemStream: a stream over a memory block that the caller owns and sizes.
//
// Reads and writes go straight to the block at the current position and never grow it; the
// stream never frees the block. Every read, write or seek that would leave the block throws
// NyError(eEndOfFile) before anything is copied, so the block and the position stay as they
// were. The stream is a view, cheap to build on the stack around one record; it is used by one
// thread at a time. The counted form is NyRxObjectImpl<NyFlatMemStream> (createNew), the static
// form NyStaticRxObject<NyFlatMemStream>.
#ifndef NY_FLAT_MEM_STREAM_H
#define NY_FLAT_MEM_STREAM_H

#include "NyStreamBuf.h"

class NyFlatMemStream : public NyStreamBuf
{
public:
  NY_DECLARE_MEMBERS(NyFlatMemStream);

  // No block: length and position 0.
  NyFlatMemStream() : m_end(0), m_position(0), m_pData(nullptr) {}
  // A view of `size` bytes addressed from `start`: the length is size + start, the position
  // start, and byte i of the stream is data[i].
  NyFlatMemStream(void* data, NyUInt64 size, NyUInt64 start = 0) { init(data, size, start); }

  void init(void* data, NyUInt64 size, NyUInt64 start = 0);
  // A counted stream over the caller's block.
  static NySmartPtr<NyFlatMemStream> createNew(void* data, NyUInt64 size, NyUInt64 start = 0);

  // The block; the stream never frees it.
  NyUInt8* data() const { return m_pData; }

  bool isEof() override;
  NyUInt64 tell() override;
  NyUInt64 length() override;
  // Origin 0 start, 1 current, 2 end; the target is computed unsigned, so one below 0 lies
  // past the end. eInvalidInput for another origin, eEndOfFile past the end.
  NyUInt64 seek(NyInt64 offset, int origin) override;
  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;
  // Writes bytes [start, end) of the block to the destination with one putBytes and leaves the
  // position at end; both 0 copy from the position to the length. eEndOfFile for a bound past
  // the length, eInvalidInput for an end before the start.
  void copyDataTo(NyStreamBuf* destination, NyUInt64 start = 0, NyUInt64 end = 0) override;

private:
  NyUInt64 m_end;
  NyUInt64 m_position;
  NyUInt8* m_pData;
};

typedef NySmartPtr<NyFlatMemStream> NyFlatMemStreamPtr;

// A flat stream over a block of its own, allocated with the kit's allocator and freed with the
// stream.
class NyFlatMemStreamManaged : public NyFlatMemStream
{
public:
  ~NyFlatMemStreamManaged() override;
  // A counted stream over `size` new bytes: length `size`, position 0.
  static NySmartPtr<NyFlatMemStreamManaged> createNew(NyUInt64 size);
};

#endif
