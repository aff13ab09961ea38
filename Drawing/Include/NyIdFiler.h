// NyIdFiler: a DWG filer that only listens for the ids an object writes.
//
// Every value written is dropped and every read answers a zero value; the four id writers are
// left to the subclass, which reacts to the references it cares about. Filer type 7, DWG
// version 33 (maintenance release 1). The database pointer is null until set.
#ifndef NY_ID_FILER_H
#define NY_ID_FILER_H

#include "NyDbDwgFiler.h"

class NyIdFiler : public NyDbDwgFiler
{
public:
  NyDb::FilerType filerType() const override { return NyDb::kIdFiler; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  NyDbDatabase* database() const override { return m_pDatabase; }
  void setDatabase(NyDbDatabase* database) { m_pDatabase = database; }

  void seek(NyInt64, int) override {}
  NyUInt64 tell() const override { return 0; }

  bool rdBool() override { return false; }
  NyInt8 rdInt8() override { return 0; }
  NyUInt8 rdUInt8() override { return 0; }
  NyInt16 rdInt16() override { return 0; }
  NyInt32 rdInt32() override { return 0; }
  NyInt64 rdInt64() override { return 0; }
  double rdDouble() override { return 0.0; }
  NyString rdString() override { return NyString(); }
  void rdBytes(void*, NyUInt32) override {}
  void rdBinaryChunk(NyBinaryData&) override {}
  void* rdAddress() override { return nullptr; }
  NyDbHandle rdDbHandle() override;
  NyDbObjectId rdSoftOwnershipId() override { return NyDbObjectId(); }
  NyDbObjectId rdHardOwnershipId() override { return NyDbObjectId(); }
  NyDbObjectId rdSoftPointerId() override { return NyDbObjectId(); }
  NyDbObjectId rdHardPointerId() override { return NyDbObjectId(); }
  NyGePoint2d rdPoint2d() override;
  NyGePoint3d rdPoint3d() override;
  NyGeVector2d rdVector2d() override;
  NyGeVector3d rdVector3d() override;
  NyGeScale3d rdScale3d() override;

  void wrBool(bool) override {}
  void wrInt8(NyInt8) override {}
  void wrUInt8(NyUInt8) override {}
  void wrInt16(NyInt16) override {}
  void wrInt32(NyInt32) override {}
  void wrInt64(NyInt64) override {}
  void wrDouble(double) override {}
  void wrString(const NyString&) override {}
  void wrBytes(const void*, NyUInt32) override {}
  void wrBinaryChunk(const NyBinaryData&) override {}
  void wrAddress(const void*) override {}
  void wrDbHandle(const NyDbHandle&) override {}
  void wrPoint2d(const NyGePoint2d&) override {}
  void wrPoint3d(const NyGePoint3d&) override {}
  void wrVector2d(const NyGeVector2d&) override {}
  void wrVector3d(const NyGeVector3d&) override {}
  void wrScale3d(const NyGeScale3d&) override {}

private:
  NyDbDatabase* m_pDatabase = nullptr;
};

#endif
