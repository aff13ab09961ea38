// NyDbDwgCopyFiler: the in-memory DWG filer through which objects copy their data, the growable
// memory stream it writes to, and its clone and NURB-surface variants.
//
// Values are stored in the machine's byte order without encoding: bool 1 byte (any non-zero byte
// reads true), 8/16/32/64-bit integers, doubles and handles at their width, ids and addresses as
// 8-byte values (so a copy is meaningful only inside the process that made it), 2D points and
// vectors 16 bytes, 3D points, vectors and scales 24 bytes, strings as a 16-bit count followed by
// 4-byte characters (read back up to the first zero character; a string longer than 65535
// characters is refused with NyError(eStringTooLong) rather than cut). Reading past the written
// length throws NyError(eEndOfFile) before anything is copied.
//
// The copy filer is filer type 1 and answers version 33 with maintenance release 55 and the
// database it was given. Used on the stack for one copy; not shared between threads.
#ifndef NY_DB_DWG_COPY_FILER_H
#define NY_DB_DWG_COPY_FILER_H

#include "NyDbDwgFiler.h"
#include "NyStreamBuf.h"

// A new empty memory stream that grows as it is written; seek and read stay within the length
// written.
NyStreamBufPtr nyDbNewMemoryStream();

class NyDbDwgCopyFiler : public NyDbDwgFiler
{
public:
  // A filer over a new memory stream.
  NyDbDwgCopyFiler();
  // A filer over the given stream (counted).
  explicit NyDbDwgCopyFiler(NyStreamBuf* stream);

  NyDb::FilerType filerType() const override { return NyDb::kCopyFiler; }
  NyDbDatabase* database() const override { return m_pDatabase; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  void setDatabase(NyDbDatabase* database) { m_pDatabase = database; }

  NyStreamBuf* stream() const { return m_pStream.get(); }
  // Replaces the stream (the old one is released).
  void setStream(NyStreamBuf* stream) { m_pStream = stream; }
  void rewind() { seek(0, 0); }

  void seek(NyInt64 offset, int origin) override;
  NyUInt64 tell() const override;

  bool rdBool() override;
  NyInt8 rdInt8() override;
  NyUInt8 rdUInt8() override;
  NyInt16 rdInt16() override;
  NyInt32 rdInt32() override;
  NyInt64 rdInt64() override;
  double rdDouble() override;
  NyString rdString() override;
  void rdBytes(void* buffer, NyUInt32 count) override;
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

protected:
  NyDbObjectId readId();
  void writeId(const NyDbObjectId& id);

private:
  NyStreamBufPtr m_pStream;
  NyDbDatabase* m_pDatabase;
};

// The copy filer of clones: ownership ids read back as null (their 8 bytes are consumed), so a
// copy keeps every pointer of its source but owns nothing the source owns.
class NyDbDwgCopyFilerForClone : public NyDbDwgCopyFiler
{
public:
  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
};

// The copy filer of NURB surfaces: it answers the version its user sets (33 at first), so the
// surface files the data of that version.
class NyDwgCopyFilerNurbSurface : public NyDbDwgCopyFiler
{
public:
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  void setVersion(int version) { m_version = version; }

private:
  int m_version = 33;
};

#endif
