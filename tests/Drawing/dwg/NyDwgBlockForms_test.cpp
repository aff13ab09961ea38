// Tests of blocks, block references, their markers and the view and viewport records in the
// drawing-file form of each version: written through a file filer and read back.
#include "../DbObjectsTestSupport.h"
#include "DwgStreamTestSupport.h"

#include "Ge/NyGeExtents3d.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbEntitiesModule.h"
#include "NyDbLine.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyDbViewportTableRecord.h"
#include "NyDwgFileStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

class BlockFormTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
    db->initialize(0);
  }

  // A block "Door" holding two lines, with every setting away from its default.
  NyDbObjectId makeBlock()
  {
    NyDbBlockTableRecordPtr block(new NyDbBlockTableRecord(), kNyRxObjAttach);
    block->setName(L"Door");
    NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    const NyDbObjectId id = NyDbBlockTable::cast(table.get())->add(block.get());
    table = nullptr;
    block->setOrigin(NyGePoint3d(1, 2, 3));
    block->setComments(L"front door");
    block->setBlockInsertUnits(4);
    block->setExplodable(false);
    block->setBlockScaling(1);
    NyBinaryData icon;
    for (NyUInt8 b : {1, 2, 3, 250})
      icon.append(b);
    block->setPreviewIcon(icon);
    for (int i = 0; i < 2; ++i)
    {
      NyDbLinePtr line(new NyDbLine(NyGePoint3d(i, 0, 0), NyGePoint3d(i, 5, 0)), kNyRxObjAttach);
      line->setDatabaseDefaults(db.get());
      lines.push_back(block->appendNyDbEntity(line.get()));
    }
    return id;
  }

  // A reference to `block` in model space.
  NyDbObjectId insert(const NyDbObjectId& block)
  {
    NyDbBlockReferencePtr ref(new NyDbBlockReference(NyGePoint3d(), block), kNyRxObjAttach);
    ref->setDatabaseDefaults(db.get());
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(ref.get());
  }

  std::vector<NyDbObjectId> lines;
};

std::vector<NyDbObjectId> idsOf(NyDbBlockTableRecord* block)
{
  std::vector<NyDbObjectId> ids;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}
} // namespace

// Each version carries its own set of block fields; the entity list comes back chained from
// AC1015 and older files and as ids from later ones; references from AC1015 on.
TEST_F(BlockFormTest, BlockRecordFieldsFollowTheFileVersion)
{
  const NyDbObjectId blockId = makeBlock();
  insert(blockId);
  for (int version :
       {NyDb::kDHL_1014, NyDb::kDHL_1015, NyDb::kDHL_1800, NyDb::kDHL_1021, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    filer.setDatabase(db.get());
    {
      NyDbObjectPtr object = blockId.safeOpenObject();
      NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
      ASSERT_EQ(1u, block->getBlockReferenceIds().length());
      block->dwgOutFields(&filer);
    }
    filer.rewind();
    NyDbBlockTableRecordPtr copy(new NyDbBlockTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(NyString(L"Door"), copy->getName());
    EXPECT_TRUE(copy->origin().isEqualTo(NyGePoint3d(1, 2, 3)));
    EXPECT_FALSE(copy->isAnonymous());
    std::vector<NyDbObjectId> listed;
    EXPECT_EQ(eOk, errorOf([&] { listed = idsOf(copy.get()); }));
    EXPECT_EQ(lines, listed);
    const bool r2000 = version > NyDb::kDHL_1014;
    EXPECT_EQ(r2000 ? 1u : 0u, copy->getBlockReferenceIds().length());
    EXPECT_EQ(r2000 ? NyString(L"front door") : NyString(), copy->comments());
    EXPECT_EQ(r2000 ? 4u : 0u, copy->getPreviewIcon().length());
    const bool r2007 = version > NyDb::kDHL_1800;
    EXPECT_EQ(r2007 ? 4 : 0, copy->blockInsertUnits());
    EXPECT_EQ(!r2007, copy->explodable());
    EXPECT_EQ(r2007 ? 1 : 0, copy->blockScaling());
  }
}

// In-memory copies keep what files leave out: the numbered name and the references.
TEST_F(BlockFormTest, CopyFilerKeepsNumberedNameAndReferences)
{
  const NyDbObjectId blockId = makeBlock();
  const NyDbObjectId refId = insert(blockId);
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kCopyFiler, NyDb::kDHL_CURRENT);
  {
    NyDbObjectPtr object = blockId.safeOpenObject();
    object->dwgOutFields(&filer);
  }
  filer.rewind();
  NyDbBlockTableRecordPtr copy(new NyDbBlockTableRecord(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_EQ(NyString(L"Door"), copy->getName());
  ASSERT_EQ(1u, copy->getBlockReferenceIds().length());
  EXPECT_EQ(refId, copy->getBlockReferenceIds()[0]);
  EXPECT_EQ(4, copy->blockInsertUnits());
}

// A file's anonymous name keeps its number; "*Model_Space" marked anonymous is not anonymous.
TEST_F(BlockFormTest, NamesReadFromFilesAreSettled)
{
  const struct
  {
    const wchar_t* name;
    bool anonymousFlag;
    bool anonymous;
  } cases[] = {{L"*U12", true, true}, {L"*Model_Space", true, false}, {L"Plain", false, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(static_cast<const char*>(NyString(c.name)));
    NyDbBlockTableRecordPtr block(new NyDbBlockTableRecord(), kNyRxObjAttach);
    block->blockImpl()->setNameRaw(c.name);
    block->blockImpl()->setFlag(NyDbBlockTableRecordImpl::kAnonymous, c.anonymousFlag);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1015);
    block->dwgOutFields(&filer);
    filer.rewind();
    NyDbBlockTableRecordPtr copy(new NyDbBlockTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(NyString(c.name), copy->getName());
    EXPECT_EQ(c.anonymous, copy->isAnonymous());
  }
}

// The packed scale of drawing files after AC1014: the bits of each case and the values back.
TEST_F(BlockFormTest, ScaleFactorsArePackedInNewerFiles)
{
  const struct
  {
    NyGeScale3d scale;
    const char* head; // the two flag bits, then the bits that follow (prefix)
    NyUInt64 bits;
  } cases[] = {
      {NyGeScale3d(1, 1, 1), "11", 2},
      {NyGeScale3d(2, 2, 2), "10", 2 + 64},
      {NyGeScale3d(1, 3, 4), "01", 0},
      {NyGeScale3d(2, 3, 4), "00", 0},
  };
  NyStaticRxObject<TestDwgController> controller;
  controller.setDwgVersion(NyDb::kDHL_1015, 0);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.head);
    NyBinaryData buffer;
    NyStaticRxObject<NyDwgFileSplitStream> out;
    out.attachForWrite(&buffer, &controller);
    nyDbWriteDwgScale(&out, c.scale);
    const NyUInt64 written = out.tell();
    out.close();
    EXPECT_EQ(bits(c.head), bitString(buffer, 2));
    if (c.bits) EXPECT_EQ(c.bits, written);
    NyStaticRxObject<NyDwgFileSplitStream> in;
    in.setHandleStreamSeparate(false);
    in.attachForRead(&buffer, &controller);
    const NyGeScale3d back = nyDbReadDwgScale(&in);
    EXPECT_EQ(c.scale.sx, back.sx);
    EXPECT_EQ(c.scale.sy, back.sy);
    EXPECT_EQ(c.scale.sz, back.sz);
  }
  // AC1014 files hold three plain doubles (a bit-coded 1.0 takes two bits each).
  NyStaticRxObject<TestDwgController> r14;
  r14.setDwgVersion(NyDb::kDHL_1014, 0);
  NyBinaryData buffer;
  NyStaticRxObject<NyDwgFileSplitStream> out;
  out.attachForWrite(&buffer, &r14);
  nyDbWriteDwgScale(&out, NyGeScale3d(1, 1, 1));
  EXPECT_EQ(6u, out.tell());
  out.close();
}

// Position in OCS, snapped normal, repaired factors, the angle rule and the attribute list with
// its sequence end, in every file version.
TEST_F(BlockFormTest, BlockReferenceFileFieldsRoundTrip)
{
  const NyDbObjectId blockId = makeBlock();
  {
    NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(object.get())->setBlockScaling(0);
  }
  const NyDbObjectId refId = insert(blockId);
  NyDbObjectId attributeId, sequenceEndId;
  {
    NyDbObjectPtr object = refId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockReference* ref = NyDbBlockReference::cast(object.get());
    ref->setNormal(NyGeVector3d(0, 0, -1));
    ref->setPosition(NyGePoint3d(1, 2, 3));
    ref->setScaleFactors(NyGeScale3d(2, 3, 4));
    ref->setRotation(kPi / 2);
    NyDbLinePtr attribute(new NyDbLine(), kNyRxObjAttach);
    attributeId = ref->appendAttribute(attribute.get());
    sequenceEndId = ref->openSequenceEnd()->objectId();
  }
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015, NyDb::kDHL_1800, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    filer.setDatabase(db.get());
    {
      NyDbObjectPtr object = refId.safeOpenObject();
      object->dwgOutFields(&filer);
    }
    filer.rewind();
    // Read into a resident reference, as a loader does: older files chain resident entities.
    NyDbObjectPtr target = insert(NyDbObjectId()).safeOpenObject(NyDb::kForWrite);
    NyDbBlockReference* copy = NyDbBlockReference::cast(target.get());
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_TRUE(copy->position().isEqualTo(NyGePoint3d(1, 2, 3)));
    EXPECT_TRUE(copy->normal().isEqualTo(NyGeVector3d(0, 0, -1)));
    EXPECT_EQ(2.0, copy->scaleFactors().sx);
    EXPECT_EQ(4.0, copy->scaleFactors().sz);
    EXPECT_NEAR(kPi / 2, copy->rotation(), 1e-12);
    EXPECT_EQ(blockId, copy->blockTableRecord());
    ASSERT_EQ(1u, copy->attributeIds().size());
    EXPECT_EQ(attributeId, copy->attributeIds()[0]);
    EXPECT_EQ(sequenceEndId, copy->referenceImpl()->m_attributes.sequenceEndId());
  }

  // Values a file may hold: the normal snaps, bad factors become 1, angles are brought round.
  const struct
  {
    NyGeVector3d normal;
    double scale;
    double rotation;
    NyGeVector3d normalBack;
    double scaleBack;
    double rotationBack;
  } repairs[] = {
      {NyGeVector3d(0, 0, -5), 0.0, -kPi / 2, NyGeVector3d(0, 0, -1), 1.0, 3 * kPi / 2},
      {NyGeVector3d(0, 0, 0), 1e100, 7 * kPi, NyGeVector3d(0, 0, -1), 1.0, kPi},
      {NyGeVector3d(0, 0, 2), -2.0, 1e16, NyGeVector3d(0, 0, 1), -2.0, 0.0},
  };
  for (const auto& r : repairs)
  {
    SCOPED_TRACE(r.rotation);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1014);
    filer.setDatabase(db.get());
    NyDbLinePtr common(new NyDbLine(), kNyRxObjAttach);
    common->setDatabaseDefaults(db.get());
    common->NyDbEntity::dwgOutFields(&filer);
    filer.wrPoint3d(NyGePoint3d(0, 0, 0));
    filer.wrScale3d(NyGeScale3d(r.scale, r.scale, r.scale));
    filer.wrDouble(r.rotation);
    filer.wrVector3d(r.normal);
    filer.wrHardPointerId(blockId);
    filer.wrBool(false);
    filer.rewind();
    NyDbBlockReferencePtr copy(new NyDbBlockReference(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_TRUE(copy->normal().isEqualTo(r.normalBack));
    EXPECT_EQ(r.scaleBack, copy->scaleFactors().sx);
    EXPECT_NEAR(r.rotationBack, copy->rotation(), 1e-9);
  }
}

// A reference read with a new block id: registered after undo when resident, not after a copy.
TEST_F(BlockFormTest, RegistrationWithTheBlockFollowsTheFilerKind)
{
  const NyDbObjectId blockId = makeBlock();
  const NyDbObjectId otherId = insert(blockId); // a resident reference to read into
  for (NyDb::FilerType kind : {NyDb::kUndoFiler, NyDb::kCopyFiler})
  {
    SCOPED_TRACE(kind);
    NyDbObjectPtr object = otherId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockReference* ref = NyDbBlockReference::cast(object.get());
    ref->referenceImpl()->m_blockId = NyDbObjectId();
    ref->referenceImpl()->m_registered = kind == NyDb::kCopyFiler;
    NyStaticRxObject<VersionDwgFiler> filer(kind, NyDb::kDHL_CURRENT);
    NyDbBlockReferencePtr source(new NyDbBlockReference(NyGePoint3d(), blockId), kNyRxObjAttach);
    source->dwgOutFields(&filer);
    filer.rewind();
    ASSERT_EQ(eOk, ref->NyDbBlockReference::dwgInFields(&filer));
    EXPECT_EQ(blockId, ref->blockTableRecord());
    EXPECT_EQ(kind == NyDb::kUndoFiler, ref->referenceImpl()->m_registered);
  }
}

// The block begin carries its block's name; a read anonymous name names an unnamed block.
TEST_F(BlockFormTest, BlockBeginCarriesTheBlockName)
{
  const NyDbObjectId blockId = makeBlock();
  NyDbObjectId beginId;
  {
    NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
    beginId = NyDbBlockTableRecord::cast(object.get())->openBlockBegin()->objectId();
  }
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1015);
  filer.setDatabase(db.get());
  NyUInt64 end = 0;
  {
    NyDbObjectPtr begin = beginId.safeOpenObject();
    begin->dwgOutFields(&filer);
    end = filer.tell();
  }
  filer.rewind();
  {
    NyDbObjectPtr begin = beginId.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, begin->dwgInFields(&filer));
    // The last item read is the name, exactly as written.
    EXPECT_EQ(end, filer.tell());
  }
  const struct
  {
    const wchar_t* storedName;
    const wchar_t* read;
    const wchar_t* result;
  } cases[] = {{L"", L"*U5", L"*U5"}, {L"", L"ABC", L""}, {L"*U", L"*U7", L"*U7"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(static_cast<const char*>(NyString(c.read)));
    {
      NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
      NyDbBlockTableRecord::cast(object.get())->blockImpl()->setNameRaw(c.storedName);
    }
    NyStaticRxObject<VersionDwgFiler> named(NyDb::kFileFiler, NyDb::kDHL_1015);
    named.setDatabase(db.get());
    {
      // The begin's own common data, then the name to read.
      NyDbObjectPtr begin = beginId.safeOpenObject();
      NyDbEntity::cast(begin.get())->NyDbEntity::dwgOutFields(&named);
    }
    named.wrString(c.read);
    named.rewind();
    {
      NyDbObjectPtr begin = beginId.safeOpenObject(NyDb::kForWrite);
      ASSERT_EQ(eOk, begin->dwgInFields(&named));
    }
    NyDbObjectPtr object = blockId.safeOpenObject();
    EXPECT_EQ(NyString(c.result), NyDbBlockTableRecord::cast(object.get())->getName());
  }
}

TEST_F(BlockFormTest, SequenceEndRefusesEraseCopyAndExtents)
{
  NySmartPtr<NyDbSequenceEnd> end(new NyDbSequenceEnd(), kNyRxObjAttach);
  EXPECT_EQ(eCannotBeErasedByCaller, end->subErase(true));
  NyDbEntityPtr copy;
  EXPECT_EQ(eNotApplicable, end->subGetTransformedCopy(NyGeMatrix3d(), copy));
  NyGeExtents3d box;
  EXPECT_EQ(eInvalidExtents, end->subGetGeomExtents(box));
}

// View and viewport records: which fields each version holds, and corner repair.
TEST_F(BlockFormTest, ViewAndViewportRecordFieldsFollowTheFileVersion)
{
  for (int version :
       {NyDb::kDHL_1014, NyDb::kDHL_1015, NyDb::kDHL_1800, NyDb::kDHL_2100a, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    NySmartPtr<NyDbViewportTableRecord> vport(new NyDbViewportTableRecord(), kNyRxObjAttach);
    vport->setName(L"*Active");
    NyDbViewportTableRecordImpl* vp = vport->viewportImpl();
    vp->m_lowerLeft = NyGePoint2d(0.25, 0);
    vp->m_upperRight = NyGePoint2d(1, 0.5);
    vp->m_snapAngle = 0.5;
    vp->m_gridFlags = 7;
    vp->m_gridMajor = 9;
    vp->m_ucsOrigin = NyGePoint3d(4, 5, 6);
    vp->m_height = 12;
    vp->m_width = 24;
    vp->m_renderMode = 3;
    vp->m_brightness = 0.75;
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    vport->dwgOutFields(&filer);
    const NyUInt64 end = filer.tell();
    filer.rewind();
    NySmartPtr<NyDbViewportTableRecord> copy(new NyDbViewportTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(end, filer.tell());
    const NyDbViewportTableRecordImpl* back = copy->viewportImpl();
    EXPECT_EQ(12.0, back->m_height);
    EXPECT_EQ(24.0, back->m_width);
    EXPECT_EQ(0.25, back->m_lowerLeft.x);
    EXPECT_EQ(0.5, back->m_upperRight.y);
    EXPECT_EQ(version == NyDb::kDHL_2100a ? 0.0 : 0.5, back->m_snapAngle);
    EXPECT_EQ(version > NyDb::kDHL_1800 ? 7 : 3, back->m_gridFlags);
    EXPECT_EQ(version > NyDb::kDHL_1800 ? 9 : 5, back->m_gridMajor);
    EXPECT_EQ(version > NyDb::kDHL_1014 ? 4.0 : 0.0, back->m_ucsOrigin.x);
    EXPECT_EQ(version > NyDb::kDHL_1014 ? 3 : 0, back->m_renderMode);
    EXPECT_EQ(version > NyDb::kDHL_1800 ? 0.75 : 0.0, back->m_brightness);

    NySmartPtr<NyDbViewTableRecord> view(new NyDbViewTableRecord(), kNyRxObjAttach);
    view->setName(L"Front");
    view->setIsPaperspaceView(true);
    view->setUcs(NyGePoint3d(0, 0, 5), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
    view->setIsCameraPlottable(true);
    NyStaticRxObject<VersionDwgFiler> viewFiler(NyDb::kFileFiler, version);
    view->dwgOutFields(&viewFiler);
    const NyUInt64 viewEnd = viewFiler.tell();
    viewFiler.rewind();
    NySmartPtr<NyDbViewTableRecord> viewCopy(new NyDbViewTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, viewCopy->dwgInFields(&viewFiler));
    EXPECT_EQ(viewEnd, viewFiler.tell());
    EXPECT_TRUE(viewCopy->isPaperspaceView());
    EXPECT_EQ(version > NyDb::kDHL_1014, viewCopy->isUcsAssociatedToView());
    EXPECT_EQ(version > NyDb::kDHL_1800, viewCopy->isCameraPlottable());
  }

  // Corners out of range or out of order come back as the whole sheet.
  for (const auto& corners : {std::make_pair(NyGePoint2d(0.6, 0), NyGePoint2d(0.4, 1)),
                              std::make_pair(NyGePoint2d(-1, 0), NyGePoint2d(1, 1))})
  {
    NySmartPtr<NyDbViewportTableRecord> vport(new NyDbViewportTableRecord(), kNyRxObjAttach);
    vport->setName(L"*Active");
    vport->viewportImpl()->m_lowerLeft = corners.first;
    vport->viewportImpl()->m_upperRight = corners.second;
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1015);
    vport->dwgOutFields(&filer);
    filer.rewind();
    NySmartPtr<NyDbViewportTableRecord> copy(new NyDbViewportTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_TRUE(copy->viewportImpl()->m_lowerLeft.isEqualTo(NyGePoint2d(0, 0)));
    EXPECT_TRUE(copy->viewportImpl()->m_upperRight.isEqualTo(NyGePoint2d(1, 1)));
  }
}

namespace
{
// A chain of items of the given codes; 1000, 1001 and 1002 take the texts in order, the others
// the numbers in order.
NyResBufPtr chainOf(const std::vector<int>& codes, const std::vector<const wchar_t*>& texts,
                    const std::vector<NyInt16>& numbers)
{
  NyResBufPtr head;
  NyResBuf* last = nullptr;
  size_t text = 0, number = 0;
  for (int code : codes)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    if (code == 1000 || code == 1001 || code == 1002)
      item->setString(texts.at(text++));
    else
      item->setInt16(numbers.at(number++));
    if (!head)
      head = item;
    else
      last->setNext(item.get());
    last = item.get();
  }
  return head;
}
} // namespace

// Loading an older file gives back what it kept as round-trip data and drops those records.
TEST_F(BlockFormTest, OlderFilesGiveBackTheirRoundTripData)
{
  NyDbXrecord::rxInit();
  NyDbXrecordIterator::rxInit();
  struct Unregister
  {
    ~Unregister()
    {
      NyDbXrecordIterator::rxUninit();
      NyDbXrecord::rxUninit();
    }
  } unregister;
  const NyDbObjectId blockId = makeBlock();
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1800, NyDb::kDHL_1021})
  {
    SCOPED_TRACE(version);
    NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    block->setBlockScaling(0);
    block->setExplodable(true);
    block->setBlockInsertUnits(0);
    block->setXData(chainOf({1001, 1000, 1002, 1070, 1070, 1002},
                            {L"ACAD", L"DesignCenter Data", L"{", L"}"}, {1, 5})
                        .get());
    block->createExtensionDictionary();
    NyDbObjectPtr extObject = block->extensionDictionary().safeOpenObject(NyDb::kForWrite);
    NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
    NyDbDictionaryPtr data(new NyDbDictionary(), kNyRxObjAttach);
    ext->setAt(L"AcDbBlockTableRecordData", data.get());
    NyDbXrecordPtr edit(new NyDbXrecord(), kNyRxObjAttach);
    data->setAt(L"Edit", edit.get());
    edit->setFromRbChain(chainOf({1070, 1070, 1070}, {}, {0, 1, 0}).get());
    NyDbXrecordPtr refs(new NyDbXrecord(), kNyRxObjAttach);
    ext->setAt(L"ACAD_BLKREFS", refs.get());
    edit = nullptr;
    refs = nullptr;
    data = nullptr;
    extObject = nullptr;

    block->blockImpl()->composeForLoad(block, 0, version, nullptr);
    const bool old = version <= NyDb::kDHL_1800;
    EXPECT_EQ(old ? 1 : 0, block->blockScaling());
    EXPECT_EQ(!old, block->explodable());
    EXPECT_EQ(old ? 5 : 0, block->blockInsertUnits());
    extObject = block->extensionDictionary().safeOpenObject();
    ext = NyDbDictionary::cast(extObject.get());
    EXPECT_EQ(version > NyDb::kDHL_1014, ext->has(L"ACAD_BLKREFS"));
    NyDbObjectPtr dataBack = ext->getAt(L"AcDbBlockTableRecordData", NyDb::kForRead);
    ASSERT_FALSE(dataBack.isNull());
    EXPECT_EQ(!old, NyDbDictionary::cast(dataBack.get())->has(L"Edit"));
  }
}
