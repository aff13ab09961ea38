// NyDbIdBuffer: an object that holds a list of entity ids (the per-layer lists of a layer index),
// and its iterator.
#ifndef NY_DB_ID_BUFFER_H
#define NY_DB_ID_BUFFER_H

#include "NyDbObject.h"

#include <vector>

class NyDbIdBufferIterator;
typedef NySmartPtr<NyDbIdBufferIterator> NyDbIdBufferIteratorPtr;

class NyDbIdBuffer : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbIdBuffer);

  NyDbIdBuffer();

  // Appends ids as they come: nulls and duplicates are kept.
  void addId(const NyDbObjectId& id);
  void addIds(const NyDbObjectIdArray& ids);
  // Removes the id at the position (nothing past the end).
  void removeAt(size_t position);
  // Empties the list and clears the flag byte.
  void removeAll();
  NyInt32 numIds() const;
  NyDbObjectId idAt(size_t position) const;
  // A new iterator at the first id; it keeps the buffer alive.
  NyDbIdBufferIteratorPtr newIterator() const;
  // The byte that DWG files carry with the list.
  NyUInt8 flagByte() const;

  // DWG: the flag byte, then the ids with their count. A file gets the ids that are not erased
  // followed by their count, and reading one keeps the ids that are not null; other filers
  // carry the count first and every id as it is.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: subclass "AcDbIdBuffer", one group 330 per id; reading appends to the list.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

private:
  std::vector<NyDbObjectId> m_ids;
  NyUInt8 m_flagByte = 0;
};
typedef NySmartPtr<NyDbIdBuffer> NyDbIdBufferPtr;

// Ids come out in the buffer's order, erased or not.
class NyDbIdBufferIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbIdBufferIterator);

  explicit NyDbIdBufferIterator(const NyDbIdBuffer* buffer);
  void start();
  bool done() const;
  void next();
  // The id at the position; the null id when done.
  NyDbObjectId id() const;
  // Moves to the first occurrence of the id; answers done(): false when found.
  bool seek(const NyDbObjectId& id);
  // Removes the id at the position; the iterator stays on the id that followed.
  // NyError(eNotOpenForWrite) unless the buffer is open for write.
  void removeCurrentId();

private:
  NyDbIdBufferPtr m_buffer;
  size_t m_position;
};

#endif
