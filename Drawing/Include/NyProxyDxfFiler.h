// NyProxyDxfFiler: a DXF filer over DXF groups encoded in a DWG bit stream (the "DXF form" of
// proxy data); NyProxy2OrigDxfFiler works on the arrays of one proxy data block (reading its stored
// groups back, or capturing the groups of an object of an unavailable class); NyProxy2ProxyDxfFiler
// writes groups into an outside DWG stream (re-encoding stored data for another file layout).
//
// A group is its code as a bit-coded Int16, then the value in the encoding of its kind: strings
// in the string stream (the data stream itself for data before version 26, else the block's
// separate string array), booleans and 8/16-bit integers as Int16, 32-bit and 64-bit integers,
// doubles, handles, 3D points and vectors (2D ones with z 0), binary chunks as an Int16 byte count
// (at most 65535) and the bytes. Object ids go to the block's id list, not into the stream. The
// data ends with group code 0.
//
// Read mode: a query peeks at the next code (1 -> 2), nextItem makes its value pending (3), a
// reader takes it (1); a reader without a pending value throws NyError(eBadDxfSequence).
// Write mode (4) lasts until finish. The filers are stack objects (NyStaticRxObject) used by one
// thread; a block's filer is finished before the block changes again.
#ifndef NY_PROXY_DXF_FILER_H
#define NY_PROXY_DXF_FILER_H

#include "NyDbFiler.h"
#include "NyDbProxyObject.h"
#include "NyDwgStream.h"

class NyProxyDxfFiler : public NyDbDxfFiler
{
public:
  NY_DECLARE_MEMBERS(NyProxyDxfFiler);

  enum State
  {
    kReadCode = 1,
    kCodePending = 2,
    kValuePending = 3,
    kWriting = 4
  };

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbDatabase* database() const override { return m_pDatabase; }
  NyDbFilerController* controller() const override { return nullptr; }

  bool atEndOfSubclass() override;
  bool atEndOfObject() override;
  bool atExtendedData() override;
  // True only for a 100 group whose text equals the name exactly; the group is then consumed.
  bool atSubclassData(const NyString& subClassName) override;
  // Consumes a 101 group whatever its text.
  bool atEmbeddedObjectStart() override;
  int nextItem() override;
  void pushBackItem() override;

  void rdString(NyString& value) override;
  bool rdBool() override;
  NyInt8 rdInt8() override;
  NyInt16 rdInt16() override;
  NyInt32 rdInt32() override;
  NyInt64 rdInt64() override;
  NyUInt8 rdUInt8() override;
  NyUInt16 rdUInt16() override;
  NyUInt32 rdUInt32() override;
  NyUInt64 rdUInt64() override;
  NyDbHandle rdHandle() override;
  // The id at the next index of the id list; NyError_InvalidIndex past its end.
  NyDbObjectId rdObjectId() override;
  double rdAngle() override;
  double rdDouble() override;
  void rdPoint2d(NyGePoint2d& value) override;
  void rdPoint3d(NyGePoint3d& value) override;
  void rdVector2d(NyGeVector2d& value) override;
  void rdVector3d(NyGeVector3d& value) override;
  void rdScale3d(NyGeScale3d& value) override;
  void rdBinaryChunk(NyBinaryData& value) override;

  void wrName(int groupCode, const NyString& value) override;
  void wrString(int groupCode, const NyString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, NyInt8 value) override;
  void wrUInt8(int groupCode, NyUInt8 value) override;
  void wrInt16(int groupCode, NyInt16 value) override;
  void wrUInt16(int groupCode, NyUInt16 value) override;
  void wrInt32(int groupCode, NyInt32 value) override;
  void wrUInt32(int groupCode, NyUInt32 value) override;
  void wrInt64(int groupCode, NyInt64 value) override;
  void wrUInt64(int groupCode, NyUInt64 value) override;
  void wrHandle(int groupCode, const NyDbHandle& value) override;
  // The id goes to the id list with kind (code - 330) / 10.
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;
  void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const NyGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const NyGePoint3d& value, int precision = kDfltPrec) override;
  void wrVector2d(int groupCode, const NyGeVector2d& value, int precision = kDfltPrec) override;
  void wrVector3d(int groupCode, const NyGeVector3d& value, int precision = kDfltPrec) override;
  void wrScale3d(int groupCode, const NyGeScale3d& value, int precision = kDfltPrec) override;
  // NyError(eInvalidInput) for more than 65535 bytes (after the code was written).
  void wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count) override;
  using NyDbDxfFiler::wrBinaryChunk;

  int state() const { return m_state; }

protected:
  NyProxyDxfFiler() = default;

  // Peeks at the next code; false at the end of the data.
  bool peekCode(int& code);
  // Skips the value of the pending code.
  void skipValue();
  void needValue();

  int m_state = kReadCode;
  NyDbDatabase* m_pDatabase = nullptr;
  NyDwgStream* m_pData = nullptr;
  NyDwgStream* m_pStrings = nullptr;
  NyProxyIdRefArray* m_pIds = nullptr;
  NyUInt32 m_nextId = 0;
  NyInt16 m_code = 0;
  NyUInt64 m_valuePos = 0;
  bool m_valueInData = true;
};

class NyProxy2OrigDxfFiler : public NyProxyDxfFiler
{
public:
  NY_DECLARE_MEMBERS(NyProxy2OrigDxfFiler);

  NyProxy2OrigDxfFiler() = default;

  // The block's data version and maintenance release.
  int dwgVersion(int* maintenanceVersion = nullptr) const override;

  // Reading the block's stored groups.
  void openForRead(NyDbDatabase* database, NyProxyStuff* block);
  // Capturing groups into the block (strings apart from version 26 on).
  void openForWrite(NyDbDatabase* database, NyProxyStuff* block);
  // Write mode: the terminating code 0, then the block's arrays and bit counts take what was
  // written. Both streams are detached in any mode.
  void finish();

  NyDbObjectId rdObjectId() override;
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;

private:
  NyProxyStuff* m_pBlock = nullptr;
  NyStaticRxObject<NyDwgStream> m_dataStream;
  NyStaticRxObject<NyDwgR21Stream> m_stringStream;
  NyBitData m_dataBits;
  NyBitData m_stringBits;
  bool m_separateStrings = false;
};

class NyProxy2ProxyDxfFiler : public NyProxyDxfFiler
{
public:
  NY_DECLARE_MEMBERS(NyProxy2ProxyDxfFiler);

  NyProxy2ProxyDxfFiler() = default;

  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  // Writing into the outside stream (codes, values and strings alike).
  void open(NyDwgStream* stream);
  // Writes the terminating code 0.
  void finish();

  // Ids are not kept: the caller writes them from the block's list.
  NyDbObjectId rdObjectId() override { return NyDbObjectId(); }
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;
};

#endif
