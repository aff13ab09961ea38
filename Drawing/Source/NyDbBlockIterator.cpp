// NyDbBlockIterator: the plain walk over a block's live entities.
#include "NyDbBlockIterator.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbObjectIterator.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbBlockIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbFilteredBlockIterator, NyDbBlockIterator)

namespace
{
class NyDbBlockIteratorImpl : public NyDbBlockIterator
{
public:
  void setBlock(const NyDbBlockTableRecord* block) { m_pBlock = block; }

  void start() override { m_pEntities = m_pBlock->newIterator(true, true); }
  NyDbObjectId next() override
  {
    m_pEntities->step(true, true);
    return id();
  }
  NyDbObjectId id() const override
  {
    return m_pEntities->done() ? NyDbObjectId() : m_pEntities->objectId();
  }
  bool seek(const NyDbObjectId& id) override { return m_pEntities->seek(id); }

private:
  NySmartPtr<NyDbBlockTableRecord> m_pBlock;
  NyDbObjectIteratorPtr m_pEntities;
};
} // namespace

NyDbBlockIteratorPtr NyDbBlockIterator::newBlockIterator(const NyDbBlockTableRecord* block)
{
  NySmartPtr<NyDbBlockIteratorImpl> walk = NyRxObjectImpl<NyDbBlockIteratorImpl>::createObject();
  walk->setBlock(block);
  return NyDbBlockIteratorPtr(walk.get());
}
