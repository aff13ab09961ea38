// NyIdFiler: a DWG filer that keeps no data and hands every object reference written to it to
// one operation, declareReference, with the reference's kind. Walks over the references of a
// drawing (purge, count) are built on it.
//
// Every value written is dropped; reading is not offered (NyError(eNotApplicable)).
#ifndef NY_ID_FILER_H
#define NY_ID_FILER_H

#include "NyDb.h"
#include "NyDbDwgFiler.h"

class NyIdFiler : public NyDbDwgFiler
{
public:
  NyDb::FilerType filerType() const override { return NyDb::kIdFiler; }
  NyDbDatabase* database() const override;
  void setController(NyDbFilerController* controller) override { m_pController = controller; }
  NyDbFilerController* controller() const override { return m_pController; }

  // What the filer makes of one reference (kind: NyDb::ReferenceKind), written as an id or
  // declared by the object.
  void declareReference(const NyDbObjectId& id, int kind) override = 0;

  void seek(NyInt64, int) override {}
  NyUInt64 tell() const override { return 0; }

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
  void wrSoftOwnershipId(const NyDbObjectId& id) override
  {
    declareReference(id, NyDb::kSoftOwnership);
  }
  void wrHardOwnershipId(const NyDbObjectId& id) override
  {
    declareReference(id, NyDb::kHardOwnership);
  }
  void wrSoftPointerId(const NyDbObjectId& id) override
  {
    declareReference(id, NyDb::kSoftPointer);
  }
  void wrHardPointerId(const NyDbObjectId& id) override
  {
    declareReference(id, NyDb::kHardPointer);
  }
  void wrPoint2d(const NyGePoint2d&) override {}
  void wrPoint3d(const NyGePoint3d&) override {}
  void wrVector2d(const NyGeVector2d&) override {}
  void wrVector3d(const NyGeVector3d&) override {}
  void wrScale3d(const NyGeScale3d&) override {}

protected:
  NyIdFiler() = default;

private:
  NyDbFilerController* m_pController = nullptr;
};

#endif
