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

  void addId(const NyDbObjectId& id);
  // Removes the id at the position (nothing past the end).
  void removeAt(size_t position);
  void clear();
  NyInt32 idCount() const;
  NyDbObjectId idAt(size_t position) const;
  // A new iterator at the first id; it keeps the buffer alive.
  NyDbIdBufferIteratorPtr newIterator() const;

private:
  std::vector<NyDbObjectId> m_ids;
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
  // Searches from the first id; false (and done) when the id is not held.
  bool seek(const NyDbObjectId& id);
  // Removes the id at the position from the buffer (opened for write).
  void removeCurrentId();

private:
  NyDbIdBufferPtr m_buffer;
  size_t m_position;
};

#endif
