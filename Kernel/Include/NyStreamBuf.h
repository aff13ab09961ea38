// NyStreamBuf: the kit's byte stream interface, with defaults built on a few primitives; and
// NyMemoryStream, the interface of paged in-memory streams.
//
// A concrete stream supplies seek, length, truncate, getBytes and putBytes; the base raises
// NyError(eNotApplicable) for those and builds the end test, the position, rewinding, single
// bytes and range copies on top of them, so a stream overrides only what it can do. Seek
// origins: 0 from the start, 1 from the current position, 2 from the end.
#ifndef NY_STREAM_BUF_H
#define NY_STREAM_BUF_H

#include "NyRxObject.h"
#include "NyString.h"
#include "NyTypes.h"

class NyStreamBuf : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyStreamBuf);

  // The name of the file behind the stream; "" in the base.
  virtual NyString fileName();
  // True when tell() is at or past length().
  virtual bool isEof();
  // seek(0, 1).
  virtual NyUInt64 tell();
  virtual NyUInt64 length();
  virtual void truncate();
  // seek(0, 0).
  virtual void rewind();
  // Moves the position and answers the new one.
  virtual NyUInt64 seek(NyInt64 offset, int origin);
  virtual NyUInt8 getByte();
  virtual void getBytes(void* buffer, NyUInt32 count);
  virtual void putByte(NyUInt8 value);
  virtual void putBytes(const void* buffer, NyUInt32 count);
  // Copies the range [start, end) into the destination (end 0: to the length); with both 0,
  // from the current position to the length. Leaves this stream at the end of the range. An
  // error of getBytes or putBytes ends the copy with what was copied so far.
  virtual void copyDataTo(NyStreamBuf* destination, NyUInt64 start = 0, NyUInt64 end = 0);
  // The share mode of a file stream; 0 in the base.
  virtual NyUInt32 getShareMode();
};

typedef NySmartPtr<NyStreamBuf> NyStreamBufPtr;

class NyMemoryStream;
typedef NySmartPtr<NyMemoryStream> NyMemoryStreamPtr;

// A growing in-memory stream made of pages. Writing past the end extends it; reading or
// seeking past the end raises NyError(eEndOfFile).
class NyMemoryStream : public NyStreamBuf
{
public:
  NY_DECLARE_MEMBERS(NyMemoryStream);

  // "MemoryStream_" + the text of a new GUID + ".TMP": a different name on every call.
  NyString fileName() override;

  // The size of the pages added from now on (8192 in a new stream).
  virtual NyUInt32 pageDataSize() const = 0;
  virtual void setPageDataSize(NyUInt32 size) = 0;
  // Adds pages until the capacity reaches `size`.
  virtual void reserve(NyUInt64 size) = 0;

  // A new empty stream whose pages hold `pageSize` bytes.
  static NyMemoryStreamPtr createNew(NyUInt32 pageSize = 8192);
};

#endif
