// Tests of the clone filers: which references each filer queues or marks, the queue itself,
// and the id-translation filer's rules for ids with and without a counterpart.
#include "CloneTestSupport.h"
#include "NyDbDeepCloneFiler.h"
#include "NyDbXlateFilerImpl.h"

#include <vector>

namespace
{
enum Op
{
  kWrSoftOwned,
  kWrHardOwned,
  kWrSoftPointer,
  kWrHardPointer,
  kDeclare
};

struct QueueCase
{
  bool wblock;
  Op op;
  int kind; // for kDeclare
  bool queued;
  bool mapped; // the mapping holds a pair for the id afterwards
  bool ownerTranslated;
};

const char* opName(Op op)
{
  static const char* names[] = {"wrSoftOwnershipId", "wrHardOwnershipId", "wrSoftPointerId",
                                "wrHardPointerId", "declareReference"};
  return names[op];
}

class NyDbCloneFilerTest : public CloneTest
{
protected:
  NyDbDeepCloneFilerPtr makeFiler(bool wblock, NyDbIdMapping* mapping)
  {
    if (wblock) return NyDbDeepCloneFilerPtr(NyDbWblockCloneFiler::create(mapping).get());
    return NyDbDeepCloneFiler::create(mapping);
  }
  static void apply(NyDbDwgFiler* filer, Op op, int kind, const NyDbObjectId& id)
  {
    switch (op)
    {
    case kWrSoftOwned:
      filer->wrSoftOwnershipId(id);
      break;
    case kWrHardOwned:
      filer->wrHardOwnershipId(id);
      break;
    case kWrSoftPointer:
      filer->wrSoftPointerId(id);
      break;
    case kWrHardPointer:
      filer->wrHardPointerId(id);
      break;
    case kDeclare:
      filer->declareReference(id, kind);
      break;
    }
  }
  static std::vector<NyDbObjectId> queueOf(NyDbDeepCloneFiler* filer)
  {
    std::vector<NyDbObjectId> queue;
    filer->restartQueue();
    NyDbObjectId id;
    while (filer->nextQueuedId(id))
      queue.push_back(id);
    return queue;
  }
};

TEST_F(NyDbCloneFilerTest, DeepCloneFollowsOwnershipAndWblockFollowsHardReferences)
{
  const QueueCase cases[] = {
      {false, kWrSoftOwned, 0, true, true, true},
      {false, kWrHardOwned, 0, true, true, true},
      {false, kWrSoftPointer, 0, false, false, false},
      {false, kWrHardPointer, 0, false, false, false},
      {false, kDeclare, NyDb::kSoftPointer, false, false, false},
      {false, kDeclare, NyDb::kHardPointer, false, false, false},
      {false, kDeclare, NyDb::kSoftOwnership, true, true, false},
      {false, kDeclare, NyDb::kHardOwnership, true, true, false},
      {false, kDeclare, 5, false, false, false},
      {false, kDeclare, -1, false, false, false},
      {true, kWrSoftOwned, 0, false, true, true},
      {true, kWrHardOwned, 0, true, true, true},
      {true, kWrSoftPointer, 0, false, false, false},
      {true, kWrHardPointer, 0, true, true, false},
      {true, kDeclare, NyDb::kSoftPointer, false, false, false},
      {true, kDeclare, NyDb::kHardPointer, true, true, false},
      {true, kDeclare, NyDb::kSoftOwnership, false, false, false},
      {true, kDeclare, NyDb::kHardOwnership, true, true, false},
      {true, kDeclare, 5, false, false, false},
  };
  for (const QueueCase& c : cases)
  {
    SCOPED_TRACE(testing::Message()
                 << (c.wblock ? "wblock " : "deep ") << opName(c.op) << " kind " << c.kind);
    const NyDbObjectId id = addRef(source.get(), 1);
    NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcIgnore);
    NyDbDeepCloneFilerPtr filer = makeFiler(c.wblock, &mapping);
    EXPECT_EQ(c.wblock ? NyDb::kFilerWblockClone : NyDb::kFilerDeepClone, filer->filerType());
    EXPECT_EQ(source.get(), filer->database());
    apply(filer.get(), c.op, c.kind, id);

    EXPECT_EQ(c.queued ? std::vector<NyDbObjectId>{id} : std::vector<NyDbObjectId>{},
              queueOf(filer.get()));
    NyDbIdPair pair(id);
    EXPECT_EQ(c.mapped, mapping.findPair(pair));
    EXPECT_EQ(c.ownerTranslated, pair.ownerTranslated);
    EXPECT_FALSE(pair.cloned);
    EXPECT_TRUE(pair.value.isNull());
    // Every written id reads back unchanged.
    if (c.op != kDeclare)
    {
      filer->seek(0, 0);
      EXPECT_EQ(id, filer->rdSoftPointerId());
    }
  }
}

TEST_F(NyDbCloneFilerTest, QueueSkipsNullErasedAndClonedIdsButRequeuesUnclonedOnes)
{
  const NyDbObjectId a = addRef(source.get(), 1);
  const NyDbObjectId erased = addRef(source.get(), 2);
  const NyDbObjectId done = addRef(source.get(), 3);
  {
    NyDbObjectPtr object = erased.safeOpenObject(NyDb::kForWrite);
    object->erase();
  }
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), source.get(), 1, NyDb::kDrcIgnore);
  mapping.setPair(NyDbIdPair(done, a, true, false, false));
  NyDbDeepCloneFilerPtr filer = NyDbDeepCloneFiler::create(&mapping);
  EXPECT_TRUE(queueOf(filer.get()).empty());

  filer->wrHardOwnershipId(NyDbObjectId());
  filer->wrHardOwnershipId(erased);
  filer->wrHardOwnershipId(a);
  filer->wrSoftOwnershipId(a);
  filer->wrHardOwnershipId(done);
  // Queued twice (no clone yet), never for the null, erased or cloned ids.
  EXPECT_EQ((std::vector<NyDbObjectId>{a, a}), queueOf(filer.get()));
  NyDbIdPair erasedPair(erased);
  EXPECT_FALSE(mapping.findPair(erasedPair));
  // The cloned id got its owner-translated mark.
  NyDbIdPair donePair(done);
  ASSERT_TRUE(mapping.findPair(donePair));
  EXPECT_TRUE(donePair.ownerTranslated);
  EXPECT_EQ(a, donePair.value);

  NyDbObjectId next;
  filer->restartQueue();
  EXPECT_TRUE(filer->nextQueuedId(next));
  EXPECT_TRUE(filer->nextQueuedId(next));
  EXPECT_FALSE(filer->nextQueuedId(next));
  filer->restartQueue();
  EXPECT_TRUE(filer->nextQueuedId(next));
  EXPECT_EQ(a, next);
}

TEST_F(NyDbCloneFilerTest, TranslationUsesTheMappingThenKeepsOnlyIdsOfItsDatabase)
{
  const NyDbObjectId mapped = addRef(source.get(), 1);
  const NyDbObjectId mappedToNull = addRef(source.get(), 2);
  const NyDbObjectId foreign = addRef(source.get(), 3);
  const NyDbObjectId local = addRef(target.get(), 4);
  const NyDbObjectId clone = addRef(target.get(), 5);
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcIgnore);
  mapping.setPair(NyDbIdPair(mapped, clone, true));
  mapping.setPair(NyDbIdPair(mappedToNull, NyDbObjectId(), false));

  NyStaticRxObject<NyDbXlateFilerImpl> filer(&mapping);
  EXPECT_EQ(NyDb::kFilerIdTranslation, filer.filerType());
  EXPECT_FALSE(filer.collectsReferences());
  filer.setDatabase(target.get());
  const NyDbObjectId written[] = {mapped,       mapped,  mapped, mapped,
                                  mappedToNull, foreign, local,  NyDbObjectId()};
  for (const NyDbObjectId& id : written)
    filer.wrHardPointerId(id);
  filer.seek(0, 0);
  // Each of the four readers translates.
  EXPECT_EQ(clone, filer.rdSoftOwnershipId());
  EXPECT_EQ(clone, filer.rdHardOwnershipId());
  EXPECT_EQ(clone, filer.rdSoftPointerId());
  EXPECT_EQ(clone, filer.rdHardPointerId());
  EXPECT_TRUE(filer.rdHardPointerId().isNull());
  EXPECT_TRUE(filer.rdHardPointerId().isNull());
  EXPECT_EQ(local, filer.rdHardPointerId());
  EXPECT_TRUE(filer.rdHardPointerId().isNull());
}

TEST_F(NyDbCloneFilerTest, TranslateObjectTouchesOnlyPendingObjectsUnlessToldOtherwise)
{
  const NyDbObjectId pointed = addRef(source.get(), 1);
  const NyDbObjectId replacement = addRef(source.get(), 2);
  const NyDbObjectId object = addRef(source.get(), 3);
  setRef(object, RefObject::kHardPointer, pointed);
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), source.get(), 1, NyDb::kDrcIgnore);
  mapping.setPair(NyDbIdPair(pointed, replacement, true));

  NyStaticRxObject<NyDbXlateFilerImpl> filer(&mapping);
  {
    NyDbObjectPtr open = object.safeOpenObject(NyDb::kForWrite);
    open->impl()->setFlag(NyDbObjectImpl::kInModifiedList, true);
    filer.translateObject(open.get());
    EXPECT_TRUE(open->impl()->isSet(NyDbObjectImpl::kInModifiedList));
  }
  EXPECT_EQ(pointed, refOf(object, RefObject::kHardPointer));

  filer.setPendingOnly(false);
  {
    NyDbObjectPtr open = object.safeOpenObject(NyDb::kForWrite);
    filer.translateObject(open.get());
    EXPECT_FALSE(open->isAwaitingTranslation());
  }
  EXPECT_EQ(replacement, refOf(object, RefObject::kHardPointer));
  EXPECT_EQ(3, valueOf(object));
}
} // namespace
