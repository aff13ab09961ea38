// NyDbXrecord: an application's typed data items in one byte stream, its iterator, and the
// lookup of xrecords under key paths of an object's extension dictionary.
//
// The stream holds items back to back: a 2-byte group code (little-endian) and the value by the
// code's kind: strings as a 16-bit count of UTF-16 units and the units; bool and int8 1 byte;
// int16 2; int32 4; int64, doubles, angles and every id kind 8 (ids as handles); points 24;
// binary chunks a count byte and the bytes. Codes of unknown kind cannot be stored or read.
#ifndef NY_DB_XRECORD_H
#define NY_DB_XRECORD_H

#include "NyDbObject.h"

#include <vector>

class NyDbXrecordImpl;
class NyResBuf;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

// A walk over the items of one xrecord's stream; valid while the record stays open.
class NyDbXrecordIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbXrecordIterator);

  void start() { m_pos = 0; }
  bool done() const;
  // Steps past the current item; false when no item is left. NyError(eInvalidGroupCode) for an
  // item that cannot be read.
  bool next();
  int curRestype() const;
  // The current item as a resbuf (ids as handles); null for a code of unknown kind.
  NyResBufPtr getCurResbuf(NyDbDatabase* database = nullptr) const;

protected:
  explicit NyDbXrecordIterator(const NyDbXrecordImpl* record) : m_pRecord(record) {}

private:
  friend class NyDbXrecord;
  const NyDbXrecordImpl* m_pRecord;
  size_t m_pos = 0;
};
typedef NySmartPtr<NyDbXrecordIterator> NyDbXrecordIteratorPtr;

class NyDbXrecord : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbXrecord);

  NyDbXrecord();

  int mergeStyle() const override;
  // Bits 0 to 6 take the value (no range check).
  virtual void setMergeStyle(int style);
  // Whether ids in the items take part in id translation when records are cloned.
  bool isXlateReferences() const;
  void setXlateReferences(bool translate);

  NyDbXrecordIteratorPtr newIterator(NyDbDatabase* database = nullptr) const;
  // All items as a chain; a read fault ends the chain and is reported through `status` (when
  // given; else it is thrown).
  NyResBufPtr rbChain(NyDbDatabase* database = nullptr, NyResult* status = nullptr) const;
  // Replaces (or extends) the items by the chain's; a resbuf of unknown kind is refused with
  // eInvalidGroupCode after the items before it are stored.
  NyResult setFromRbChain(const NyResBuf* chain, NyDbDatabase* database = nullptr);
  NyResult appendRbChain(const NyResBuf* chain, NyDbDatabase* database = nullptr);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbXrecordImpl* xrecImpl() const;

protected:
  explicit NyDbXrecord(NyDbXrecordImpl* impl);
};
typedef NySmartPtr<NyDbXrecord> NyDbXrecordPtr;

// The xrecord under the key path in the object's extension dictionary, open for write. With
// bit 0 of `flags` the extension dictionary, the dictionaries of the path and the xrecord (with
// the merge style) are created when missing; without it a missing one gives null.
NyDbXrecordPtr nyDbGetExtensionXrecord(NyDbObject* object, const std::vector<NyString>& path,
                                       int flags = 0, int mergeStyle = 1);
NyDbXrecordPtr nyDbGetExtensionXrecord(NyDbObject* object, const NyString& key, int flags = 0,
                                       int mergeStyle = 1);

#endif
