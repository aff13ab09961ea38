// NyDbDwgFiler: the DWG filer interface through which objects file their fields in binary form
// (DWG files, copies, undo records, pages).
//
// Every read and write operation is supplied by the concrete filer; the bit-level encoding is
// the filer's business. Ids are filed as one of four reference kinds (soft or hard, pointer or
// ownership), which tell a file writer what the reference means.
#ifndef NY_DB_DWG_FILER_H
#define NY_DB_DWG_FILER_H

#include "NyDbFiler.h"

class NyDbDwgFiler : public NyDbFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbDwgFiler);

  virtual void seek(NyInt64 offset, int origin) = 0;
  virtual NyUInt64 tell() const = 0;

  virtual bool rdBool() = 0;
  virtual NyInt8 rdInt8() = 0;
  virtual NyUInt8 rdUInt8() = 0;
  virtual NyInt16 rdInt16() = 0;
  virtual NyInt32 rdInt32() = 0;
  virtual NyInt64 rdInt64() = 0;
  virtual double rdDouble() = 0;
  virtual NyString rdString() = 0;
  virtual void rdBytes(void* buffer, NyUInt32 count) = 0;
  virtual void rdBinaryChunk(NyBinaryData& value) = 0;
  virtual void* rdAddress() = 0;
  virtual NyDbHandle rdDbHandle() = 0;
  virtual NyDbObjectId rdSoftOwnershipId() = 0;
  virtual NyDbObjectId rdHardOwnershipId() = 0;
  virtual NyDbObjectId rdSoftPointerId() = 0;
  virtual NyDbObjectId rdHardPointerId() = 0;
  virtual NyGePoint2d rdPoint2d() = 0;
  virtual NyGePoint3d rdPoint3d() = 0;
  virtual NyGeVector2d rdVector2d() = 0;
  virtual NyGeVector3d rdVector3d() = 0;
  virtual NyGeScale3d rdScale3d() = 0;

  virtual void wrBool(bool value) = 0;
  virtual void wrInt8(NyInt8 value) = 0;
  virtual void wrUInt8(NyUInt8 value) = 0;
  virtual void wrInt16(NyInt16 value) = 0;
  virtual void wrInt32(NyInt32 value) = 0;
  virtual void wrInt64(NyInt64 value) = 0;
  virtual void wrDouble(double value) = 0;
  virtual void wrString(const NyString& value) = 0;
  virtual void wrBytes(const void* buffer, NyUInt32 count) = 0;
  virtual void wrBinaryChunk(const NyBinaryData& value) = 0;
  virtual void wrAddress(const void* value) = 0;
  virtual void wrDbHandle(const NyDbHandle& value) = 0;
  virtual void wrSoftOwnershipId(const NyDbObjectId& value) = 0;
  virtual void wrHardOwnershipId(const NyDbObjectId& value) = 0;
  virtual void wrSoftPointerId(const NyDbObjectId& value) = 0;
  virtual void wrHardPointerId(const NyDbObjectId& value) = 0;
  virtual void wrPoint2d(const NyGePoint2d& value) = 0;
  virtual void wrPoint3d(const NyGePoint3d& value) = 0;
  virtual void wrVector2d(const NyGeVector2d& value) = 0;
  virtual void wrVector3d(const NyGeVector3d& value) = 0;
  virtual void wrScale3d(const NyGeScale3d& value) = 0;

  // Declares a reference the object does not write as an id (kind: NyDb::ReferenceKind);
  // filers that follow references (clone, purge) act on it, the others ignore it.
  virtual void declareReference(const NyDbObjectId& id, int kind) {}
  // Whether objects should declare their extra references; true by default.
  virtual bool collectsReferences() const { return true; }

  // Whether the filer stores the paper-space block id that a header names; false by default.
  virtual bool usesPaperSpaceId() const { return false; }

  // Thickness and extrusion of entities: a filer with a compact form for the usual values (the
  // DWG bit stream) replaces these; by default a double and a vector.
  virtual double rdThickness() { return rdDouble(); }
  virtual void wrThickness(double value) { wrDouble(value); }
  virtual NyGeVector3d rdExtrusion();
  virtual void wrExtrusion(const NyGeVector3d& value);
  // True for filers that write handles to a file; false by default.
  virtual bool isPersistent() const { return false; }
  // True only for the filer that writes proxy data.
  virtual bool isProxyFiler() const { return false; }

protected:
  NyDbDwgFiler() = default;
};

class NyTimeStamp;
// A date and time in a DWG stream: the Julian day, then the milliseconds past midnight, each a
// 32-bit integer. A millisecond count beyond the last of the day (negative ones included) reads
// as 86399999; the day is taken as stored.
void readTimeStamp(NyTimeStamp& timeStamp, NyDbDwgFiler* filer);
void writeTimeStamp(const NyTimeStamp& timeStamp, NyDbDwgFiler* filer);

#endif
