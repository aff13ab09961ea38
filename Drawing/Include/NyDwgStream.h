// NyDwgStream: the DWG filer over a byte array in memory, in the bit codes of the DWG object
// format; NyDwgR21Stream, the same with 16-bit text (AC1021 and later); NyBitData, a byte array
// with a count of valid bits.
//
// Bit position p is bit 7 - p % 8 of byte p / 8 (most significant bit first); raw multi-byte
// values follow one another at the bit position, lowest byte first, without alignment. Value
// codes: B one bit, BB two bits (first read is high), 3B three bits, RC/RS/RL/RD raw 8/16/32/64
// bits, BS/BL/BD bit-coded short, long and double (two code bits, then nothing, a byte or the raw
// value), BLL a 3-bit byte count and that many bytes, DFT a double against a default, BT and BE
// thickness and extrusion (one bit for the usual value from AC1015 on), H a handle (a byte of
// code and count, then the count of bytes most significant first), TV a BS byte count and narrow
// text, TU a BS count of 16-bit characters.
//
// The stream does not own its array: the caller attaches it with openRead, openReadBits or
// openWrite and keeps it alive; a writer ends with close, which cuts the array to the bytes that
// hold the bits written. Every read checks the bits that remain before it takes anything and
// throws NyError(eDwgObjectImproperlyRead) past the end (so input sizes never drive a read outside
// the array); a seek outside 0 to the end throws NyError(eOutOfRange). Writing grows the array.
// Decoded doubles that are not finite normal numbers read as 0.0, and point and vector
// coordinates are clamped to +-1e100. Object ids are held as in-memory stub pointers after a BB of
// their reference kind; the file streams (NyDwgFileStream.h) replace them by handles. A stream is
// used by one thread at a time.
#ifndef NY_DWG_STREAM_H
#define NY_DWG_STREAM_H

#include "NyBinaryData.h"
#include "NyDbDwgFiler.h"

// A byte array with a count of valid bits; setting the count sizes the array to whole bytes.
class NyBitData : public NyBinaryData
{
public:
  NyUInt64 bitLength() const { return m_bitLength; }
  void setBitLength(NyUInt64 bits)
  {
    m_bitLength = bits;
    resize(static_cast<size_type>((bits + 7) / 8));
  }

private:
  NyUInt64 m_bitLength = 0;
};

class NyDwgStream : public NyDbDwgFiler
{
public:
  NY_DECLARE_MEMBERS(NyDwgStream);

  NyDwgStream() = default;

  NyDb::FilerType filerType() const override { return NyDb::kCopyFiler; }

  // Bit positions: 0 from the start, 1 from the current position, 2 from the end.
  void seek(NyInt64 offset, int origin) override;
  NyUInt64 tell() const override { return bitPosition(); }

  bool rdBool() override;
  NyInt8 rdInt8() override;
  NyUInt8 rdUInt8() override;
  NyInt16 rdInt16() override;
  NyInt32 rdInt32() override;
  NyInt64 rdInt64() override;
  double rdDouble() override;
  NyString rdString() override;
  void rdBytes(void* buffer, NyUInt32 count) override;
  // A BL byte count, then the bytes.
  void rdBinaryChunk(NyBinaryData& value) override;
  void* rdAddress() override;
  NyDbHandle rdDbHandle() override;
  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
  NyDbObjectId rdSoftPointerId() override;
  NyDbObjectId rdHardPointerId() override;
  NyGePoint2d rdPoint2d() override;
  NyGePoint3d rdPoint3d() override;
  NyGeVector2d rdVector2d() override;
  NyGeVector3d rdVector3d() override;
  NyGeScale3d rdScale3d() override;
  double rdThickness() override;
  NyGeVector3d rdExtrusion() override;

  void wrBool(bool value) override;
  void wrInt8(NyInt8 value) override;
  void wrUInt8(NyUInt8 value) override;
  void wrInt16(NyInt16 value) override;
  void wrInt32(NyInt32 value) override;
  void wrInt64(NyInt64 value) override;
  void wrDouble(double value) override;
  void wrString(const NyString& value) override;
  void wrBytes(const void* buffer, NyUInt32 count) override;
  void wrBinaryChunk(const NyBinaryData& value) override;
  void wrAddress(const void* value) override;
  void wrDbHandle(const NyDbHandle& value) override;
  void wrSoftOwnershipId(const NyDbObjectId& value) override;
  void wrHardOwnershipId(const NyDbObjectId& value) override;
  void wrSoftPointerId(const NyDbObjectId& value) override;
  void wrHardPointerId(const NyDbObjectId& value) override;
  void wrPoint2d(const NyGePoint2d& value) override;
  void wrPoint3d(const NyGePoint3d& value) override;
  void wrVector2d(const NyGeVector2d& value) override;
  void wrVector3d(const NyGeVector3d& value) override;
  void wrScale3d(const NyGeScale3d& value) override;
  void wrThickness(double value) override;
  void wrExtrusion(const NyGeVector3d& value) override;

  // Read mode over the whole array (end = its length in bits; 0 for none), at position 0.
  virtual void openRead(NyBinaryData* buffer);
  // Read mode over the valid bits of a bit array.
  virtual void openReadBits(NyBitData* bits);
  // Write mode at position 0 with end 0; an empty array first gets room for 4096 bytes.
  virtual void openWrite(NyBinaryData* buffer);
  NyUInt64 bitPosition() const { return NyUInt64(m_bytePos) * 8 + m_bitPos; }
  // Writing: cuts the array to the bytes holding the bits before the position and detaches it.
  virtual void close();
  // A reference of any kind: the BB of its kind goes to *kind when given.
  virtual NyDbObjectId rdObjectId(int* kind);
  // RD; zero, subnormal, infinite and NaN values read as 0.0.
  virtual double rdRawDouble();
  virtual void wrRawDouble(double value);
  // Every bit from the position to the end into the array; answers the count.
  virtual NyUInt64 rdBits(NyBitData& bits);
  // Exactly the array's valid bits; answers the count.
  virtual NyUInt64 wrBits(const NyBitData& bits);

  NyUInt64 endBits() const { return m_endBits; }
  bool isWriting() const { return m_writeMode; }
  bool isEof() const { return bitPosition() >= m_endBits; }
  NyBinaryData* buffer() const { return m_pBuffer; }

  NyUInt8 rdBitPair();
  NyUInt8 rd3Bits();
  NyUInt8 rdRawChar();
  NyUInt16 rdRawShort();
  NyUInt32 rdRawLong();
  void wrBitPair(NyUInt8 value);
  void wr3Bits(NyUInt8 value);
  void wrRawChar(NyUInt8 value);
  void wrRawShort(NyUInt16 value);
  void wrRawLong(NyUInt32 value);
  // H with the given code; the value takes the fewest bytes (none for 0).
  void wrHandleWithCode(NyUInt8 code, NyUInt64 value);
  // H; answers the whole first byte (code in the high nibble). A count above 8 throws
  // NyError(eDwgObjectImproperlyRead).
  NyUInt8 rdHandleWithCode(NyUInt64& value);
  // DFT against a default.
  void wrDefaultDouble(double value, double defaultValue);
  double rdDefaultDouble(double defaultValue);
  void wrDefaultPoint3d(const NyGePoint3d& value, const NyGePoint3d& defaultValue);
  void rdDefaultPoint3d(NyGePoint3d& value, const NyGePoint3d& defaultValue);
  // A bit for "both z are 0", start x RD, end x DFT, start y RD, end y DFT, then (bit 0) the zs.
  void wrPointPair(const NyGePoint3d& start, const NyGePoint3d& end);
  void rdPointPair(NyGePoint3d& start, NyGePoint3d& end);

  // The text run of R21-layout object data: from the data bit size B, the end of the text bits
  // and their size (size 0 when the bit before B is 0). Before version 28 one size word is read,
  // from 28 on up to four (a fifth gives 16 bits whole when the fourth still continues). The
  // position is left where the walk ended.
  void findStringRun(NyUInt64 dataBits, NyUInt64& textEnd, NyUInt64& textBits);
  // Moves the text run at the end of this stream's bits into `out` and cuts the stream before it.
  void detachStringData(NyBitData& out);

protected:
  // Throws NyError(eDwgObjectImproperlyRead) unless `bits` remain before the end.
  void needBits(NyUInt64 bits) const;
  // Sets the end when it lies within the array (ends beyond it are ignored).
  void setEndBits(NyUInt64 bits);
  void writeId(int kind, const NyDbObjectId& id);
  // Exactly `count` bits from the position into the array.
  void readBitRun(NyBitData& bits, NyUInt64 count);
  NyDbObjectId readMemoryId(int* kind);

  bool m_writeMode = false;
  NyUInt64 m_endBits = 0;
  NyBinaryData* m_pBuffer = nullptr;
  NyUInt32 m_bytePos = 0;
  NyUInt8 m_bitMask = 0x80;
  NyUInt32 m_bitPos = 0;
};

// The stream of AC1021 and later drawings: text is a BS count of 16-bit characters.
class NyDwgR21Stream : public NyDwgStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgR21Stream);

  NyString rdString() override;
  void wrString(const NyString& value) override;
  // As the base; a new 4096-byte array then grows by 5 % instead of doubling.
  void openWrite(NyBinaryData* buffer) override;
};

// rdBits and wrBits of a filer that must be an NyDwgStream (NyError_NotThatKindOfClass else).
NyUInt64 nyDwgReadBits(NyDbDwgFiler* filer, NyBitData& bits);
NyUInt64 nyDwgWriteBits(NyDbDwgFiler* filer, const NyBitData& bits);

#endif
