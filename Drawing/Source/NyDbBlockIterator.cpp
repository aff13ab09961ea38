// NyDbBlockIterator: the block iterator interfaces and the defaults of the filtered form.
#include "NyDbBlockIterator.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbBlockIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbFilteredBlockIterator, NyDbBlockIterator)

bool NyDbFilteredBlockIterator::buffersForComposition() const
{
  return false;
}

void NyDbFilteredBlockIterator::addToBuffer(const NyDbObjectId&) {}
