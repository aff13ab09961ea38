// NyDbIdMapping: the id mapping of copy operations, kept in the stubs of its keys.
#include "NyDbIdMapping.h"

#include "NyDbStub.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
// The stub bits of a key's pair.
constexpr NyUInt32 kListed = NyDbStub::kIdMapKey;           // 0x1000000
constexpr NyUInt32 kMapped = NyDbStub::kIdPairSet;          // 0x2000000
constexpr NyUInt32 kOwnerTranslated = NyDbStub::kPairFlag2; // 0x4000000
constexpr NyUInt32 kCloned = NyDbStub::kPairFlag1;          // 0x8000000
constexpr NyUInt32 kPrimary = NyDbStub::kPairFlag3;         // 0x1000
constexpr NyUInt32 kAllMarks = NyDbStub::kIdPairMask;       // the five bits above
constexpr NyUInt32 kPairMarks = kMapped | kOwnerTranslated | kCloned | kPrimary;
// The auxiliary entry that holds the value (shared with the target of a redirected id).
constexpr NyUInt32 kValueEntry = NyDbStub::kAuxRedirection;

bool readPair(NyDbStub* stub, NyDbIdPair& pair)
{
  if (!stub || !stub->flags(kMapped)) return false;
  pair.value = stub->getAuxId(kValueEntry);
  pair.cloned = stub->flags(kCloned) != 0;
  pair.ownerTranslated = stub->flags(kOwnerTranslated) != 0;
  pair.primary = stub->flags(kPrimary) != 0;
  return true;
}

NyRxObjectPtr newMappingImpl()
{
  return NyRxObjectPtr(NyRxObjectImpl<NyDbIdMappingImpl>::createObject());
}
NyRxObjectPtr newMapping()
{
  NyRxClass* cls = NyDbIdMappingImpl::desc();
  return cls ? cls->create() : NyRxObjectPtr();
}
} // namespace

NY_DEFINE_MEMBERS2(NyDbIdMapping, NyRxObject, &newMapping, 0, 0, 0, L"", L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbIdMappingIter, NyRxObject)
NY_DEFINE_MEMBERS2(NyDbIdMappingImpl, NyDbIdMapping, &newMappingImpl, 0, 0, 0, L"", L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbIdMappingIterImpl, NyDbIdMappingIter)

NyDbIdMappingPtr NyDbIdMapping::createObject(int cloneContext)
{
  NyRxClass* cls = NyDbIdMappingImpl::desc();
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  NyDbIdMappingImpl* mapping = NyDbIdMappingImpl::cast(object.get());
  if (!mapping) throw NyError(eNotThatKindOfClass);
  mapping->setCloneContext(cloneContext);
  return NyDbIdMappingPtr(mapping);
}

NyDbIdMappingImpl::NyDbIdMappingImpl() = default;

NyDbIdMappingImpl::NyDbIdMappingImpl(NyDbDatabase* origin, NyDbDatabase* destination,
                                     int cloneContext,
                                     NyDb::DuplicateRecordCloning duplicateRecordCloning,
                                     int creatorFlag)
    : m_cloneContext(cloneContext), m_duplicateRecordCloning(duplicateRecordCloning),
      m_creatorFlag(creatorFlag), m_pOrigin(origin), m_pDestination(destination)
{
}

NyDbIdMappingImpl::~NyDbIdMappingImpl()
{
  for (NyDbStub* stub : m_keys.stubs)
  {
    if (!stub->flags(kListed)) continue;
    stub->setFlags(0, kAllMarks);
    stub->getAuxData(kValueEntry, true);
  }
}

void NyDbIdMappingImpl::setPair(const NyDbIdPair& pair)
{
  NyDbStub* stub = pair.key.stub();
  if (!stub) throw NyError(eNullObjectId);
  if (!stub->flags(kListed)) m_keys.stubs.push_back(stub);
  NyUInt32 marks = kListed | kMapped;
  if (pair.cloned) marks |= kCloned;
  if (pair.ownerTranslated) marks |= kOwnerTranslated;
  if (pair.primary) marks |= kPrimary;
  stub->setFlags(marks, kAllMarks);
  stub->setAuxId(kValueEntry, pair.value);
}

bool NyDbIdMappingImpl::findPair(NyDbIdPair& pair) const
{
  return readPair(pair.key.stub(), pair);
}

bool NyDbIdMappingImpl::removeKey(const NyDbObjectId& key)
{
  NyDbStub* stub = key.stub();
  if (!stub || !stub->flags(kMapped)) return false;
  stub->setFlags(0, kPairMarks);
  stub->getAuxData(kValueEntry, true);
  return true;
}

NyDbIdMappingIterPtr NyDbIdMappingImpl::newIterator()
{
  NyDbIdMappingIterPtr iterator =
      NyRxObjectImpl<NyDbIdMappingIterImpl, NyDbIdMappingIter>::createObject(&m_keys);
  iterator->start();
  return iterator;
}

NyDbDatabase* NyDbIdMappingImpl::destinationDatabase() const
{
  return m_pDestination ? m_pDestination : m_pOrigin;
}

void NyDbIdMappingImpl::setDestinationDatabase(NyDbDatabase* database)
{
  m_pDestination = database;
}

void NyDbIdMappingIterImpl::advance()
{
  NyDbStub* stub = nullptr;
  while (!m_pKeys->atEnd())
  {
    stub = m_pKeys->stubs[m_pKeys->position++];
    if (stub->flags(kMapped)) break;
  }
  m_current = (stub && stub->flags(kMapped)) ? NyDbObjectId(stub) : NyDbObjectId();
}

void NyDbIdMappingIterImpl::start()
{
  m_current = NyDbObjectId();
  if (!m_pKeys) return;
  m_pKeys->position = 0;
  if (!m_pKeys->stubs.empty()) advance();
}

void NyDbIdMappingIterImpl::currentPair(NyDbIdPair& pair) const
{
  pair.key = m_current;
  readPair(m_current.stub(), pair);
}

void NyDbIdMappingIterImpl::next()
{
  if (!m_pKeys || m_pKeys->atEnd())
  {
    if (m_current.isNull()) throw NyError(eOutOfRange);
    m_current = NyDbObjectId();
    return;
  }
  advance();
}

bool NyDbIdMappingIterImpl::done() const
{
  return (!m_pKeys || m_pKeys->atEnd()) && m_current.isNull();
}
