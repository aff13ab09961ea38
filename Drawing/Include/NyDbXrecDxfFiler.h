// NyDbXrecDxfFiler: a DXF filer over the items of one xrecord.
//
// Reading walks a copy of the xrecord's items taken when the filer is made: nextItem makes the
// next item current and answers its group code (-1 once the items are used up), pushBackItem
// makes the next nextItem answer the current item again (once), and the readers take the
// current item's value; atEOF and atEndOfSubclass both answer "no item left". Writing collects
// items in a separate chain that flush (and the destructor) append to the xrecord's items. Object
// ids are resolved and stored with the filer's database. The filer files as a copy filer of the
// newest version, so objects filed through it take their in-memory paths; it knows no subclasses,
// embedded objects or extended data (those tests raise eNotApplicable).
#ifndef NY_DB_XREC_DXF_FILER_H
#define NY_DB_XREC_DXF_FILER_H

#include "NyDbFiler.h"
#include "NyResBuf.h"

#include <vector>

class NyDbXrecord;

class NyDbXrecDxfFiler : public NyDbDxfFiler
{
public:
  // The xrecord must stay open (for read to read, for write to flush) while the filer is used.
  NyDbXrecDxfFiler(NyDbXrecord* xrecord, NyDbDatabase* database);
  ~NyDbXrecDxfFiler() override;

  NyDb::FilerType filerType() const override { return NyDb::kCopyFiler; }
  NyDbDatabase* database() const override { return m_database; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;

  // True when no item is left to read and none is pushed back.
  bool atEndOfSubclass() override;
  // The same test: subclasses that give atEndOfSubclass a meaning of their own keep this one.
  bool atEOF() const override;
  bool atExtendedData() override;
  bool atSubclassData(const NyString& subClassName) override;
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
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;
  void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const NyGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const NyGePoint3d& value, int precision = kDfltPrec) override;
  void wrVector2d(int groupCode, const NyGeVector2d& value, int precision = kDfltPrec) override;
  void wrVector3d(int groupCode, const NyGeVector3d& value, int precision = kDfltPrec) override;
  void wrScale3d(int groupCode, const NyGeScale3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count) override;

  // Appends the written items to the xrecord's items (the xrecord open for write); nothing
  // written, nothing done.
  NyResult flush();

protected:
  // For filers over other item chains: the database ids resolve in, the items to read (a copy of
  // the chain's links, the first of them current without a nextItem), and the written chain
  // continued after `last` (its head is `head`).
  void setDatabase(NyDbDatabase* database) { m_database = database; }
  void setReadItems(const NyResBuf* first);
  void continueWritten(const NyResBufPtr& head, const NyResBufPtr& last);
  NyResBufPtr writtenHead() const { return m_written; }
  NyResBufPtr lastWritten() const { return m_lastWritten; }
  NyResBufPtr append(int groupCode);

private:
  // The current item; NyError(eEndOfFile) when there is none.
  const NyResBuf& current() const;

  NyDbXrecord* m_xrecord;
  NyDbDatabase* m_database;
  std::vector<NyResBufPtr> m_items;
  // Index of the current item; -1 before the first.
  long m_current;
  bool m_pushedBack;
  NyResBufPtr m_written;
  NyResBufPtr m_lastWritten;
};

#endif
