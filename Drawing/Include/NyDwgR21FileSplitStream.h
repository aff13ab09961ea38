// NyDwgR21FileSplitStream: the object stream of AC1021 and later drawing files, which keeps an
// object's texts in a string part of their own, stored at the end of the data part.
//
// Layout of the data part of one object, bit by bit: the non-text fields; the string part (every
// text as a bit-coded 16-bit length n and n raw 16-bit code units); when there is a string part,
// its size in bits as 1 to 4 raw 16-bit words (the most significant first; every word after the
// first written carries 0x8000); and one flag bit, 1 when a string part is present. The 32-bit
// data-size word of the object holds the bit position just after the flag, where the handle
// part begins.
//
// Writing collects texts in the string stream's own buffer and assembles the object at close:
// string part, size words, flag, data size, handle bytes. Reading attaches the string stream as a
// second view of the object's bytes; splitHandles (locateParts) finds the three parts. Every read
// past the data raises the bit stream's eDwgObjectImproperlyRead. Used on the stack by one
// thread; attaching again reuses the stream for the next object.
#ifndef NY_DWG_R21_FILE_SPLIT_STREAM_H
#define NY_DWG_R21_FILE_SPLIT_STREAM_H

#include "NyDwgFileStream.h"

class NyDwgR21FileSplitStream : public NyDwgFileSplitStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgR21FileSplitStream);

  NyDwgR21FileSplitStream();

  // Texts go to and come from the string part.
  NyString rdString() override;
  void wrString(const NyString& value) override;
  // Writing: appends the string part with its size words and flag, then stores the data size
  // and appends the handle part. Reading: closes the part streams.
  void close() override;
  // Reading: the string stream becomes a second view of the same bytes.
  void attachForRead(NyBinaryData* buffer, NyDbFilerController* controller) override;
  void attachForReadBits(NyBitData* bits, NyDbFilerController* controller) override;
  // Writing in one run (handles inline) or in two runs; the string part gets its own buffer.
  void attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller) override;
  void attachForWriteSplit(NyBinaryData* data, NyBinaryData* handles,
                           NyDbFilerController* controller);
  // Reading, positioned just before the 32-bit data-size word: finds the string part and the
  // handle part of the object.
  void locateParts();
  void splitHandles() override { locateParts(); }
  NyDwgStream* stringStream() override;

  // Data part, string part and handle part positions.
  NyDwgStreamPositions savePositions() override;
  void restorePositions(const NyDwgStreamPositions& positions) override;

  // Reading: where the data part (with string part and trailer) ends and the handle part begins.
  NyUInt64 dataEnd() const { return m_dataEnd; }

protected:
  // Closes the string part; when writing, appends it with its size words and flag (true).
  bool closeStringPart();
  // Reading, with m_dataEnd set: the string part and the data's end from m_dataEnd; the data
  // part goes to `start`, the handle part to m_dataEnd.
  void placeParts(NyUInt64 start);

  // The string part's stream; its end is set from here while an object is taken apart.
  class StringPart : public NyDwgR21Stream
  {
  public:
    using NyDwgStream::setEndBits;
  };

  NyUInt64 m_dataEnd;
  NyStaticRxObject<StringPart> m_stringStream;
  NyBinaryData m_stringBuffer;
};

// The object stream of AC1024 and later drawings. The record head carries the size of the handle
// part, so the data holds no size word: the reader sets the handle start (the record's data bits
// less the handle bits) before splitHandles. The type code is 2-bit coded: 00 and a byte (0 to
// 0xFF), 01 and a byte plus 0x1F0 (0x1F0 to 0x2EF), 10 or 11 and a raw 16-bit word.
class NyDwgR24FileSplitStream : public NyDwgR21FileSplitStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgR24FileSplitStream);

  // Writing: appends the string part, notes where the data ends (dataEnd, for the record head)
  // and appends the handle bytes. Reading: closes the part streams.
  void close() override;
  // Reading, with the handle start set: the string part and the data's end from the handle
  // start; the data part stays at its position, the handle part goes to the handle start.
  void locateParts();
  void splitHandles() override { locateParts(); }
  // NyError(eDwgObjectImproperlyRead) when the data ends inside the code.
  NyUInt16 rdObjectType();
  void wrObjectType(NyUInt16 type);
  NyUInt16 readType() override { return rdObjectType(); }
  void writeType(NyUInt16 type) override { wrObjectType(type); }
};

// Appends a string part of s bits taken from `bits`, its size words and the flag bit to a stream
// open for writing; s = 0 appends the flag bit 0 only. A size beyond what the stream's version
// carries (2^31 - 1 bits up to AC1021, 2^61 - 1 after) throws NyError(eDataTooLarge) once the
// string bits are written.
void writeStringPart(NyDwgStream* stream, const NyUInt8* bits, NyUInt64 s);
// From the data part's end `end`, reads the flag and the size words backwards; answers the string
// part's size s and moves end to where the size words begin (where the string part ends).
void readStringPartSize(NyDwgStream* stream, NyUInt64& end, NyUInt64& s);
// Appends the string part of `strings` with its size words and flag to `record` in place.
void appendStringPart(NyBitData& record, const NyBitData& strings);

#endif
