// NyStreamBuf: the kit's byte stream interface, with defaults built on a few primitives.
//
// A concrete stream supplies seek, length, truncate, getBytes and putBytes; the base raises
// NyError(eNotApplicable) for those, and builds the end test, the position, rewinding, single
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

  virtual NyString fileName();                               // "" in the base
  virtual bool isEof();                                      // tell() at or past length()
  virtual NyUInt64 tell();                                   // seek(0, 1)
  virtual NyUInt64 length();                                 // eNotApplicable
  virtual void truncate();                                   // eNotApplicable
  virtual void rewind();                                     // seek(0, 0)
  virtual NyUInt64 seek(NyInt64 offset, int origin);         // eNotApplicable
  virtual NyUInt8 getByte();                                 // getBytes of one byte
  virtual void getBytes(void* buffer, NyUInt32 count);       // eNotApplicable
  virtual void putByte(NyUInt8 value);                       // putBytes of one byte
  virtual void putBytes(const void* buffer, NyUInt32 count); // eNotApplicable
  // Copies [start, end) (end 0: to the length) into the destination; with both 0 from the
  // current position to the end. Leaves this stream at the end of the range.
  virtual void copyDataTo(NyStreamBuf* destination, NyUInt64 start = 0, NyUInt64 end = 0);
  virtual NyUInt32 getShareMode(); // 0 in the base
};

typedef NySmartPtr<NyStreamBuf> NyStreamBufPtr;

#endif
