// Tests of the viewport in a drawing: its place in its layout, the close and erase hooks, the clip
// entity it follows, DXF groups, scales, its UCS and the view associations of its xrecord.
#include "DbObjectsTestSupport.h"

#include "Ge/NyGeMatrix3d.h"
#include "NyAuditInfo.h"
#include "NyDb.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbXrecord.h"
#include "NyDbXrefObjectId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class NyDbViewportLayoutTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbXrecord::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(0);
    // Undo is recorded, so erased objects stay in the database to be opened again.
    db->disableUndoRecording(false);
    db->dbImpl()->m_TILEMODE = 0;
    paperSpace = db->getPaperSpaceId();
    // A new drawing's paper space is bound to its "Layout1".
    layoutId = getBlockLayoutId(paperSpace);
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbXrecord::rxUninit();
    DrawingTest::TearDown();
  }

  // A viewport appended to the block and closed (which registers it in the block's layout).
  NyDbObjectId append(const NyDbObjectId& blockId, double width = 4, double height = 2,
                      const NyGePoint3d& centre = NyGePoint3d(5, 5, 0))
  {
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    vp->setCenterPoint(centre);
    vp->setWidth(width);
    vp->setHeight(height);
    vp->setViewHeight(height);
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(vp.get());
  }

  NyDbViewportPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbViewportPtr(NyDbViewport::cast(object.get()));
  }

  NyDbObjectIdArray listed()
  {
    NyDbObjectPtr object = layoutId.safeOpenObject();
    return NyDbLayout::cast(object.get())->getViewportArray();
  }

  NyDbObjectId addView(const NyString& name)
  {
    NySmartPtr<NyDbViewTableRecord> view(new NyDbViewTableRecord(), kNyRxObjAttach);
    view->setName(name);
    NyDbObjectPtr table = db->getViewTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(view.get());
  }

  // The codes of the viewport's "ASDK_XREC_VIEWS" record, in order.
  std::vector<int> recordCodes(const NyDbObjectId& vpId)
  {
    std::vector<int> codes;
    NyDbObjectPtr vp = vpId.safeOpenObject();
    NyDbObjectPtr dictObject = vp->extensionDictionary().safeOpenObject();
    NyDbObjectPtr recordObject =
        NyDbDictionary::cast(dictObject.get())->getAt(NyDbNames::kViewsXrec, NyDb::kForRead);
    for (NyResBufPtr item = NyDbXrecord::cast(recordObject.get())->rbChain(); item;
         item = item->next())
      codes.push_back(item->restype());
    return codes;
  }

  NyDbDatabasePtr db;
  NyDbObjectId paperSpace;
  NyDbObjectId layoutId;
};

TEST_F(NyDbViewportLayoutTest, ClosingAppendedViewportsNumbersThemInTheirLayout)
{
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId second = append(paperSpace);
  const NyDbObjectId third = append(paperSpace);
  const NyDbObjectId model = append(db->getModelSpaceId());
  ASSERT_EQ(3u, listed().length());
  EXPECT_EQ(sheet, listed()[0]);

  struct Expected
  {
    const char* name;
    NyDbObjectId id;
    NyInt16 number;
    bool on;
    NyInt16 active;
    bool overall;
  } cases[] = {{"sheet", sheet, 1, true, 1, true},
               {"second", second, 2, true, 2, false},
               {"third", third, 3, true, 3, false},
               {"model space", model, -1, false, 0, false}};
  for (const Expected& c : cases)
  {
    NyDbViewportPtr vp = open(c.id);
    EXPECT_EQ(c.number, vp->getNumber()) << c.name;
    EXPECT_EQ(c.on, vp->isSwitchedOn()) << c.name;
    EXPECT_EQ(c.active, vp->getActiveNumber()) << c.name;
    EXPECT_EQ(c.overall, vp->isOverallViewport()) << c.name;
  }
  EXPECT_EQ(layoutId, open(second)->getLayoutId());
  EXPECT_EQ(getBlockLayoutId(db->getModelSpaceId()), open(model)->getLayoutId());
}

TEST_F(NyDbViewportLayoutTest, SwitchingOffAndTheActiveLimit)
{
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId second = append(paperSpace);
  const NyDbObjectId third = append(paperSpace);
  db->setMAXACTVP(2);
  EXPECT_EQ(-1, open(third)->getActiveNumber());

  open(second, NyDb::kForWrite)->switchOff();
  open(sheet, NyDb::kForWrite)->switchOff();
  NyDbViewportPtr off = open(second);
  EXPECT_EQ(-1, off->getNumber());
  EXPECT_FALSE(off->isSwitchedOn());
  EXPECT_EQ(0, off->getActiveNumber());
  // The overall viewport keeps its number when off; the third moves up among those on.
  EXPECT_EQ(1, open(sheet)->getNumber());
  EXPECT_EQ(1, open(third)->getActiveNumber());
  off = nullptr;

  open(second, NyDb::kForWrite)->switchOn();
  EXPECT_EQ(2, open(second)->getNumber());
  EXPECT_TRUE(open(second)->isSwitchedOn());
}

TEST_F(NyDbViewportLayoutTest, SwitchingOnAnUnlistedViewportRegistersItOnClose)
{
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId lost = append(paperSpace);
  {
    NyDbObjectPtr object = layoutId.safeOpenObject(NyDb::kForWrite);
    NyDbLayout::cast(object.get())->removeViewport(lost);
  }
  open(lost, NyDb::kForWrite)->switchOff();
  EXPECT_EQ(-1, open(lost)->getNumber());
  open(lost, NyDb::kForWrite)->switchOn();
  EXPECT_EQ(2u, listed().length());
  EXPECT_EQ(2, open(lost)->getNumber());
  EXPECT_EQ(sheet, listed()[0]);
}

TEST_F(NyDbViewportLayoutTest, TheSheetOfTheCurrentLayoutCannotBeErased)
{
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId second = append(paperSpace);
  EXPECT_EQ(eCannotBeErasedByCaller, open(sheet, NyDb::kForWrite)->erase());
  EXPECT_FALSE(sheet.isErased());
  EXPECT_EQ(eOk, open(second, NyDb::kForWrite)->erase());
  EXPECT_TRUE(second.isErased());
  // Erased viewports keep their list entry but lose their number.
  EXPECT_EQ(2u, listed().length());
  EXPECT_EQ(-1, open(second)->getNumber());
  // In model space (TILEMODE 1) the paper-space sheet is not current.
  db->dbImpl()->m_TILEMODE = 1;
  EXPECT_EQ(eOk, open(sheet, NyDb::kForWrite)->erase());
}

TEST_F(NyDbViewportLayoutTest, ErasingAViewportRemovesItsLayerOverrides)
{
  append(paperSpace);
  const NyDbObjectId vp = append(paperSpace);
  const NyDbObjectId other = append(paperSpace);
  const NyDbObjectId layerId = db->getLayerZeroId();
  {
    NyDbObjectPtr object = layerId.safeOpenObject(NyDb::kForWrite);
    NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
    NyCmColor red;
    red.setColorIndex(1);
    layer->setColor(red, vp);
    layer->setColor(red, other);
  }
  ASSERT_EQ(eOk, open(vp, NyDb::kForWrite)->erase());
  NyDbObjectPtr object = layerId.safeOpenObject();
  NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
  EXPECT_FALSE(layer->hasOverrides(vp));
  EXPECT_TRUE(layer->hasOverrides(other));
}

TEST_F(NyDbViewportLayoutTest, ClipEntityIsWatchedFittedAndSharesTheEraseState)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace, 4, 2, NyGePoint3d(5, 5, 0));
  // Another viewport's rectangle serves as the outline: 8 by 4 around (20, 10).
  const NyDbObjectId clipId = append(db->getModelSpaceId(), 8, 4, NyGePoint3d(20, 10, 0));
  {
    NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
    vp->setViewCenter(NyGePoint2d(0, 0));
    vp->setClipEntityId(clipId);
    EXPECT_TRUE(vp->getNonRectClipFlag());
    // The rectangle takes the outline's place; the view keeps the model in place on the
    // paper: twice the height shows twice the model, moved with the centre.
    EXPECT_EQ(NyGePoint3d(20, 10, 0), vp->getCenterPoint());
    EXPECT_DOUBLE_EQ(8.0, vp->getWidth());
    EXPECT_DOUBLE_EQ(4.0, vp->getHeight());
    EXPECT_DOUBLE_EQ(4.0, vp->getViewHeight());
    EXPECT_DOUBLE_EQ(15.0, vp->getViewCenter().x);
    EXPECT_DOUBLE_EQ(5.0, vp->getViewCenter().y);
  }
  EXPECT_TRUE(open(clipId)->hasPersistentReactor(vpId));

  // Moving the outline moves the viewport.
  {
    NyDbViewportPtr clip = open(clipId, NyDb::kForWrite);
    clip->setCenterPoint(NyGePoint3d(30, 10, 0));
  }
  EXPECT_EQ(NyGePoint3d(30, 10, 0), open(vpId)->getCenterPoint());

  ASSERT_EQ(eOk, open(clipId, NyDb::kForWrite)->erase());
  EXPECT_TRUE(vpId.isErased());
  ASSERT_EQ(eOk, open(clipId, NyDb::kForWrite)->erase(false));
  EXPECT_FALSE(vpId.isErased());

  {
    NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
    vp->setClipEntityId(NyDbObjectId());
    EXPECT_FALSE(vp->getNonRectClipFlag());
  }
  EXPECT_FALSE(open(clipId)->hasPersistentReactor(vpId));
}

TEST_F(NyDbViewportLayoutTest, DatabaseDefaultsFollowTheUnits)
{
  for (int measurement : {0, 1})
  {
    db->setMEASUREMENT(measurement);
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    vp->setDatabaseDefaults(db.get());
    const double spacing = measurement ? 10.0 : 0.5;
    EXPECT_EQ(NyGeVector2d(spacing, spacing), vp->getSnapIncrement()) << measurement;
    EXPECT_EQ(NyGeVector2d(spacing, spacing), vp->getGridIncrement()) << measurement;
  }
  NyDbViewportPtr orphan(new NyDbViewport(), kNyRxObjAttach);
  EXPECT_THROW(orphan->setDatabaseDefaults(nullptr), NyError);
}

TEST_F(NyDbViewportLayoutTest, DxfGroupsByVersion)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace);
  const NyDbObjectId layerId = db->getLayerZeroId();
  {
    NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
    NyDbObjectIdArray frozen;
    frozen.append(layerId);
    vp->freezeLayers(frozen);
  }
  auto codesAfterMarker = [&](int version, bool off)
  {
    if (off) open(vpId, NyDb::kForWrite)->switchOff();
    GroupDxfFiler filer;
    filer.db = db.get();
    filer.version = version;
    open(vpId)->dxfOutFields(&filer);
    if (off) open(vpId, NyDb::kForWrite)->switchOn();
    std::vector<int> codes = filer.codes();
    auto marker = std::find_if(filer.groups.begin(), filer.groups.end(),
                               [](const GroupDxfFiler::Group& g) {
                                 return g.code == 100 && g.value->getString() == L"AcDbViewport";
                               });
    return std::vector<int>(codes.begin() + (marker - filer.groups.begin()) + 1, codes.end());
  };
  auto count = [](const std::vector<int>& codes, int code)
  { return std::count(codes.begin(), codes.end(), code); };

  const std::vector<int> r13 = codesAfterMarker(NyDb::kDHL_1012, false);
  ASSERT_GE(r13.size(), 5u);
  EXPECT_EQ((std::vector<int>{68, 10, 40, 41, 68, 69}),
            std::vector<int>(r13.begin(), r13.begin() + 6));
  EXPECT_EQ(6u, r13.size()) << "R13 carries no view";

  const std::vector<int> r15 = codesAfterMarker(NyDb::kDHL_1015, false);
  EXPECT_EQ(1, count(r15, 341));
  EXPECT_EQ(0, count(r15, 331));
  EXPECT_EQ(0, count(r15, 170));
  EXPECT_EQ(1, count(r15, 68));

  const std::vector<int> r18 = codesAfterMarker(NyDb::kDHL_1800, false);
  EXPECT_EQ(1, count(r18, 331));
  EXPECT_EQ(1, count(r18, 170));
  EXPECT_EQ(0, count(r18, 61));

  const std::vector<int> current = codesAfterMarker(NyDb::kDHL_1027, true);
  EXPECT_EQ(0, count(current, 68)) << "a switched-off viewport writes no 68";
  EXPECT_EQ(1, count(current, 61));
  EXPECT_EQ(1, count(current, 63));
  EXPECT_EQ(0, count(current, 340)) << "no clip entity";
}

TEST_F(NyDbViewportLayoutTest, DxfRoundTripAndTheOffRule)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace);
  const NyDbObjectId layerId = db->getLayerZeroId();
  GroupDxfFiler filer;
  filer.db = db.get();
  {
    NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
    NyDbObjectIdArray frozen;
    frozen.append(layerId);
    vp->freezeLayers(frozen);
    vp->setViewTarget(NyGePoint3d(1, 2, 3));
    vp->setTwistAngle(0.5);
    vp->setElevation(7);
    vp->setMajorGridFrequency(9);
    vp->setShadePlotMode(NyDbViewport::kHidden);
    vp->setUcs(NyGePoint3d(1, 1, 0), NyGeVector3d(0, 1, 0), NyGeVector3d(-1, 0, 0));
    vp->dxfOutFields(&filer);
  }
  // The copy reads from the viewport's own subclass marker on (it has no owner to take).
  while (filer.groups.front().code != 100 ||
         filer.groups.front().value->getString() != L"AcDbViewport")
    filer.groups.erase(filer.groups.begin());
  NyDbViewportPtr copy(new NyDbViewport(), kNyRxObjAttach);
  filer.rewind();
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyGePoint3d(5, 5, 0), copy->getCenterPoint());
  EXPECT_EQ(NyGePoint3d(1, 2, 3), copy->getViewTarget());
  EXPECT_DOUBLE_EQ(0.5, copy->getTwistAngle());
  EXPECT_DOUBLE_EQ(7.0, copy->getElevation());
  EXPECT_EQ(9, copy->getMajorGridFrequency());
  EXPECT_EQ(NyDbViewport::kHidden, copy->getShadePlotMode());
  EXPECT_EQ(open(vpId)->statusFlags(), copy->statusFlags());
  EXPECT_TRUE(copy->isLayerFrozen(layerId));
  NyGePoint3d origin;
  NyGeVector3d x;
  NyGeVector3d y;
  copy->getUcs(origin, x, y);
  EXPECT_EQ(NyGeVector3d(0, 1, 0), x);

  // A 68 of 0 read into a viewport of the current paper space switches it off; model space not.
  for (const NyDbObjectId& owner : {paperSpace, db->getModelSpaceId()})
  {
    GroupDxfFiler in;
    in.db = db.get();
    in.add(100)->setString(L"AcDbViewport");
    in.add(10)->setPoint3d(NyGePoint3d(1, 1, 0));
    in.add(68)->setInt16(0);
    in.add(69)->setInt16(3);
    in.add(440)->setInt32(0x02000080);
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    NyDbObjectPtr block = owner.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(vp.get());
    block = nullptr;
    ASSERT_EQ(eOk, vp->dxfInFields(&in));
    EXPECT_EQ(owner == paperSpace, (vp->statusFlags() & 0x20000u) != 0);
    EXPECT_EQ(0x02000080u, vp->transparency()) << "a late entity group is kept";
  }
}

TEST_F(NyDbViewportLayoutTest, R12FormAndItsUcsFlag)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  GroupDxfFiler in;
  in.db = db.get();
  in.version = NyDb::kDHL_1009;
  // R12 delivers the coordinates one group at a time.
  for (const auto& coordinate : {std::make_pair(10, 3.0), {20, 4.0}, {30, 5.0}})
  {
    NyResBufPtr value = NyResBuf::newRb(40);
    value->setDouble(coordinate.second);
    in.groups.push_back({coordinate.first, value});
  }
  in.add(40)->setDouble(6);
  in.add(41)->setDouble(7);
  in.add(69)->setInt16(2);
  in.add(1001)->setString(L"ACAD");
  ASSERT_EQ(eOk, vp->dxfInFieldsR12(&in));
  EXPECT_EQ(NyGePoint3d(3, 4, 5), vp->getCenterPoint());
  EXPECT_DOUBLE_EQ(6.0, vp->getWidth());
  EXPECT_DOUBLE_EQ(7.0, vp->getHeight());
  EXPECT_FALSE(vp->getUcsPerViewportFlag());
  EXPECT_EQ(1001, in.peekCode()) << "extended data is left to the caller";

  GroupDxfFiler out;
  out.version = NyDb::kDHL_1009;
  vp->dxfOutFieldsR12(&out);
  EXPECT_EQ((std::vector<int>{10, 40, 41, 68, 69}), out.codes());
}

TEST_F(NyDbViewportLayoutTest, StandardAndCustomScales)
{
  struct Case
  {
    double height;
    double viewHeight;
    NyDbViewport::StandardScaleType expected;
  } cases[] = {{10, 10, NyDbViewport::k1_1},        {1, 12, NyDbViewport::k1in_1ft},
               {10, 3, NyDbViewport::kCustomScale}, {1, 2, NyDbViewport::k1_2},
               {1, 0.01, NyDbViewport::k100_1},     {1, 1536, NyDbViewport::k1_128in_1ft},
               {5, 20, NyDbViewport::k1_4},         {1, 16, NyDbViewport::k1_16}};
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  for (const Case& c : cases)
  {
    vp->setHeight(c.height);
    vp->setViewHeight(c.viewHeight);
    EXPECT_EQ(c.expected, vp->getStandardScale()) << c.height << " / " << c.viewHeight;
  }
  vp->setHeight(5);
  vp->setStandardScale(NyDbViewport::k1_100);
  EXPECT_DOUBLE_EQ(500.0, vp->getViewHeight());
  vp->setStandardScale(NyDbViewport::kCustomScale);
  EXPECT_DOUBLE_EQ(500.0, vp->getViewHeight());
  EXPECT_THROW(vp->setStandardScale(static_cast<NyDbViewport::StandardScaleType>(35)), NyError);
  vp->setCustomScale(0.25);
  EXPECT_DOUBLE_EQ(20.0, vp->getViewHeight());
  EXPECT_THROW(vp->setCustomScale(1e-11), NyError);
  EXPECT_DOUBLE_EQ(20.0, vp->getViewHeight());
}

TEST_F(NyDbViewportLayoutTest, UcsAxesAreNormalisedAndMustBePerpendicular)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  vp->setUcs(NyGePoint3d(1, 2, 3), NyGeVector3d(2, 0, 0), NyGeVector3d(0, 3, 0));
  NyGePoint3d origin;
  NyGeVector3d x;
  NyGeVector3d y;
  vp->getUcs(origin, x, y);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), origin);
  EXPECT_EQ(NyGeVector3d(1, 0, 0), x);
  EXPECT_EQ(NyGeVector3d(0, 1, 0), y);
  for (const NyGeVector3d& badY : {NyGeVector3d(1, 1, 0), NyGeVector3d(0, 0, 0)})
  {
    try
    {
      vp->setUcs(NyGePoint3d(9, 9, 9), NyGeVector3d(1, 0, 0), badY);
      ADD_FAILURE() << "no error";
    }
    catch (const NyError& error)
    {
      EXPECT_EQ(eInvalidAxis, error.code());
    }
  }
  vp->getUcs(origin, x, y);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), origin) << "a refused UCS changes nothing";
  NyInt32 type = 0;
  EXPECT_FALSE(vp->getOrthographicUcs(type));
}

TEST_F(NyDbViewportLayoutTest, ViewAssociationsKeepTheirItemsApart)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace);
  const NyDbObjectId viewA = addView(L"A");
  const NyDbObjectId viewB = addView(L"B");
  NySmartPtr<NyDbBlockReference> ref(new NyDbBlockReference(), kNyRxObjAttach);
  NyDbObjectId refId;
  {
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    refId = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(ref.get());
  }
  ref = nullptr;

  NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
  EXPECT_TRUE(vp->getViewAssociation().isNull());
  EXPECT_TRUE(vp->getAssociatedViewRecord().isNull());
  NyDbXrefObjectId model;
  model.setLocalId(viewA);
  vp->setViewAssociation(model);
  // With only the model view set, the view record goes behind 292, not into the block.
  vp->setAssociatedViewRecord(viewB);
  vp->setAssociatedBlockReference(refId);
  EXPECT_EQ(model, vp->getViewAssociation());
  EXPECT_EQ(viewB, vp->getAssociatedViewRecord());
  EXPECT_EQ(refId, vp->getAssociatedBlockReference());
  EXPECT_EQ((std::vector<int>{290, 291, 292, 330, 331, 102, 330, 90, 91, 102}), recordCodes(vpId));

  EXPECT_THROW(vp->setAssociatedViewRecord(refId), NyError);
  EXPECT_THROW(vp->setAssociatedBlockReference(viewA), NyError);
  NyDbXrefObjectId wrong;
  wrong.setLocalId(refId);
  try
  {
    vp->setViewAssociation(wrong);
    ADD_FAILURE() << "no error";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eUnableToSetViewAssociation, error.code());
  }

  vp->removeViewAssociation();
  vp->removeAssociatedBlockReference();
  EXPECT_TRUE(vp->getViewAssociation().isNull());
  EXPECT_TRUE(vp->getAssociatedBlockReference().isNull());
  EXPECT_EQ(viewB, vp->getAssociatedViewRecord());
  EXPECT_EQ((std::vector<int>{290, 291, 292, 330}), recordCodes(vpId));
}

TEST_F(NyDbViewportLayoutTest, ExternalHandlesAreStoredByteReversed)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace);
  // Damaged records: 290 true without the block; a foreign item inside the block.
  auto store = [&](std::initializer_list<std::pair<int, int>> items)
  {
    NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
    NySmartPtr<NyDbXrecord> record = vp->getOrCreateXDictionaryEntry(NyDbNames::kViewsXrec, 1);
    NyResBufPtr head;
    NyResBufPtr tail;
    for (const auto& item : items)
    {
      NyResBufPtr rb = NyResBuf::newRb(item.first);
      if (item.first == 102)
        rb->setString(item.second ? NyDbNames::kXrefObjectIdBegin : NyDbNames::kXrefObjectIdEnd);
      else if (item.first >= 290 && item.first <= 292)
        rb->setBool(item.second != 0);
      else
        rb->setInt32(item.second);
      if (tail)
        tail->setNext(rb.get());
      else
        head = rb;
      tail = rb;
    }
    record->setFromRbChain(head.get(), db.get());
  };
  auto code = [&]()
  {
    try
    {
      open(vpId)->getViewAssociation();
    }
    catch (const NyError& error)
    {
      return error.code();
    }
    return eOk;
  };
  store({{290, 1}});
  EXPECT_EQ(eUnableToGetViewAssociation, code());
  store({{290, 1}, {102, 1}, {90, 0}, {91, 0x2B1A0000}, {102, 0}});
  EXPECT_EQ(eOk, code());
  EXPECT_EQ(NyDbHandle(0x1A2B), open(vpId)->getViewAssociation().handle());
  store({{290, 1}, {102, 1}, {95, 0}, {102, 0}});
  EXPECT_EQ(eInvalidResBuf, code());
  store({{290, 0}, {102, 1}, {95, 0}, {102, 0}});
  EXPECT_EQ(eOk, code()) << "290 false reads as no association";
}

TEST_F(NyDbViewportLayoutTest, ShadePlotAndTransformedCopy)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  for (NyUInt8 mode : {0, 1, 2})
  {
    vp->setRenderMode(mode);
    EXPECT_EQ(mode < 2, vp->isShadePlotWireframe()) << int(mode);
    EXPECT_EQ(mode >= 2, vp->isShadePlotShaded()) << int(mode);
  }
  vp->setWidth(4);
  vp->setHeight(2);
  NyDbEntityPtr copy;
  EXPECT_EQ(eOk, vp->getTransformedCopy(NyGeMatrix3d::scaling(2.0), copy));
  ASSERT_FALSE(copy.isNull());
  EXPECT_DOUBLE_EQ(8.0, NyDbViewport::cast(copy.get())->getWidth());
  NyGeMatrix3d stretch;
  stretch(0, 0) = 2.0;
  NyDbEntityPtr none;
  EXPECT_EQ(eCannotScaleNonUniformly, vp->getTransformedCopy(stretch, none));
  EXPECT_TRUE(none.isNull());
}

namespace
{
class TileModeWatcher : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  std::vector<std::string> heard;
  void headerVariableWillChange(const NyDbDatabase*, const NyString& name) override
  {
    heard.push_back("will " + std::string(static_cast<const char*>(name)));
  }
  void willChangeTILEMODE(const NyDbDatabase* db) override
  {
    heard.push_back("willTILEMODE " + std::to_string(int(db->getTILEMODE())));
  }
  void headerVariableChanged(const NyDbDatabase*, const NyString& name) override
  {
    heard.push_back("changed " + std::string(static_cast<const char*>(name)));
  }
  void changedTILEMODE(const NyDbDatabase* db) override
  {
    heard.push_back("changedTILEMODE " + std::to_string(int(db->getTILEMODE())));
  }
};
} // namespace

TEST_F(NyDbViewportLayoutTest, TileModeSwitchesToASpaceWithALayout)
{
  TileModeWatcher watcher;
  db->addReactor(&watcher);
  // The model space has no layout in this drawing yet.
  {
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->setLayoutId(NyDbObjectId());
  }
  EXPECT_THROW(db->setTILEMODE(true), NyError);
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_TRUE(watcher.heard.empty());

  NyDbLayoutPtr model(new NyDbLayout(), kNyRxObjAttach);
  const NyDbObjectId modelLayout = db->addNyDbObject(model.get(), db->getLayoutDictionaryId());
  model = nullptr;
  {
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->setLayoutId(modelLayout);
  }
  EXPECT_EQ(modelLayout, getBlockLayoutId(db->getModelSpaceId()));
  db->setTILEMODE(true);
  db->setTILEMODE(true);
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ((std::vector<std::string>{"will TILEMODE", "willTILEMODE 0", "changed TILEMODE",
                                      "changedTILEMODE 1"}),
            watcher.heard);
  db->removeReactor(&watcher);
}

TEST_F(NyDbViewportLayoutTest, TheSheetIsAuditedOntoLayerZero)
{
  NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
  layer->setName(L"Frames");
  NyDbObjectId framesId;
  {
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    framesId = NyDbSymbolTable::cast(table.get())->add(layer.get());
  }
  layer = nullptr;
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId second = append(paperSpace);
  for (const NyDbObjectId& id : {sheet, second})
    ASSERT_EQ(eOk, open(id, NyDb::kForWrite)->setLayer(framesId));
  for (const NyDbObjectId& id : {sheet, second})
  {
    NyAuditInfo audit;
    audit.setFixErrors(true);
    open(id, NyDb::kForWrite)->audit(&audit);
    EXPECT_EQ(id == sheet ? 1 : 0, audit.numErrors());
  }
  EXPECT_EQ(db->getLayerZeroId(), open(sheet)->layerId());
  EXPECT_EQ(framesId, open(second)->layerId());
}

namespace
{
// A chain from (code, value) pairs: texts for 1000 to 1003 and 1001, shorts for 1070, reals
// for 1040, points (x, x, x) for 1010.
NyResBufPtr chainOf(std::initializer_list<std::pair<int, const wchar_t*>> items)
{
  NyResBufPtr head;
  NyResBufPtr tail;
  for (const auto& item : items)
  {
    NyResBufPtr rb = NyResBuf::newRb(item.first);
    const double number = item.second ? std::wcstod(item.second, nullptr) : 0.0;
    if (item.first == 1070)
      rb->setInt16(static_cast<NyInt16>(number));
    else if (item.first == 1040)
      rb->setDouble(number);
    else if (item.first == 1010)
      rb->setPoint3d(NyGePoint3d(number, number, number));
    else
      rb->setString(NyString(item.second));
    if (tail)
      tail->setNext(rb.get());
    else
      head = rb;
    tail = rb;
  }
  return head;
}

std::vector<int> codesOf(const NyResBuf* chain)
{
  std::vector<int> codes;
  for (; chain; chain = chain->next().get())
    codes.push_back(chain->restype());
  return codes;
}

// An MVIEW group with view mode 16, snap spacing (0, 0.5) and the frozen-layer names; `closed`
// false leaves out the second closing brace.
NyResBufPtr mview(std::initializer_list<const wchar_t*> layers, bool closed)
{
  NyResBufPtr head =
      chainOf({{1001, L"ACAD"}, {1000, L"MVIEW"}, {1002, L"{"},  {1070, L"16"}, {1010, L"1"},
               {1010, L"2"},    {1040, L"0.5"},   {1040, L"40"}, {1040, L"3"},  {1040, L"4"},
               {1040, L"50"},   {1040, L"0"},     {1040, L"0"},  {1070, L"16"}, {1070, L"200"},
               {1070, L"1"},    {1070, L"3"},     {1070, L"1"},  {1070, L"0"},  {1070, L"0"},
               {1070, L"0"},    {1040, L"0"},     {1040, L"0"},  {1040, L"0"},  {1040, L"0"},
               {1040, L"0.5"},  {1040, L"1"},     {1040, L"1"},  {1070, L"1"},  {1002, L"{"}});
  NyResBufPtr tail = head->last();
  for (const wchar_t* layer : layers)
  {
    NyResBufPtr item = chainOf({{1003, layer}});
    tail->setNext(item.get());
    tail = item;
  }
  NyResBufPtr rest = closed ? chainOf({{1002, L"}"}, {1002, L"}"}, {1000, L"after"}})
                            : chainOf({{1002, L"}"}, {1000, L"after"}});
  tail->setNext(rest.get());
  return head;
}
} // namespace

TEST_F(NyDbViewportLayoutTest, TheMviewGroupIsShownAndReadButNotStored)
{
  append(paperSpace);
  const NyDbObjectId vpId = append(paperSpace);
  NyDbViewportPtr vp = open(vpId, NyDb::kForWrite);
  NyResBufPtr shown = vp->xData();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(1001, shown->restype());
  EXPECT_EQ(NyString(L"MVIEW"), shown->next()->getString());
  EXPECT_EQ(codesOf(shown.get()), codesOf(vp->xData(L"acad").get()));
  EXPECT_TRUE(vp->xData(L"OTHER").isNull());

  vp->switchPerspectiveOn();
  vp->setSnapIncrement(NyGeVector2d(2, 2));
  vp->setXData(mview({L"0", L"NoSuchLayer"}, true).get());
  EXPECT_TRUE(vp->getFrontClipAtEyeFlag() == false) << "bit 4 set: front clip not at the eye";
  EXPECT_FALSE(vp->getPerspectiveFlag());
  EXPECT_EQ(NyGeVector2d(2, 2), vp->getSnapIncrement()) << "a zero spacing is not taken";
  EXPECT_DOUBLE_EQ(40.0, vp->getViewHeight());
  EXPECT_EQ(NyGePoint3d(1, 1, 1), vp->getViewTarget());
  EXPECT_EQ(200, vp->getCircleSides());
  EXPECT_TRUE(vp->getSnapFlag());
  EXPECT_TRUE(vp->getHiddenLinePlotFlag());
  NyDbObjectIdArray frozen;
  vp->getFrozenLayers(frozen);
  ASSERT_EQ(1u, frozen.length());
  EXPECT_EQ(db->getLayerZeroId(), frozen[0]);
  // Stored: the application and what followed the group; the group itself is shown anew.
  NyResBufPtr stored = vp->impl()->NyDbObjectImpl::xData(L"ACAD");
  EXPECT_EQ((std::vector<int>{1001, 1000}), codesOf(stored.get()));
  EXPECT_EQ(NyString(L"after"), stored->next()->getString());

  // Without its second brace the group and everything after it are dropped; values stay.
  vp->setXData(mview({}, false).get());
  EXPECT_DOUBLE_EQ(40.0, vp->getViewHeight());
  stored = vp->impl()->NyDbObjectImpl::xData(L"ACAD");
  EXPECT_TRUE(stored.isNull() || codesOf(stored.get()) == std::vector<int>{1001});
}

TEST_F(NyDbViewportLayoutTest, TheActiveViewportCarriesItsUcsToTheDrawing)
{
  const NyDbObjectId sheet = append(paperSpace);
  const NyDbObjectId active = append(paperSpace);
  const NyDbObjectId follower = append(paperSpace);
  const NyDbObjectId locked = append(paperSpace);
  open(follower, NyDb::kForWrite)->switchUcsFollowOn();
  {
    NyDbViewportPtr vp = open(locked, NyDb::kForWrite);
    vp->switchUcsFollowOn();
    vp->lockDisplay();
  }
  // Editing the sheet carries its elevation to the paper space.
  open(sheet, NyDb::kForWrite)->setElevation(3);
  EXPECT_DOUBLE_EQ(3.0, db->getPELEVATION());

  // With the sheet off, the next viewport is the active model viewport.
  open(sheet, NyDb::kForWrite)->switchOff();
  ASSERT_EQ(1, open(active)->getActiveNumber());
  {
    NyDbViewportPtr vp = open(active, NyDb::kForWrite);
    vp->setElevation(7);
    vp->setUcs(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, 1));
  }
  EXPECT_DOUBLE_EQ(7.0, db->getELEVATION());
  EXPECT_EQ(NyGePoint3d(1, 2, 3), db->getUCSORG());
  EXPECT_EQ(NyGeVector3d(0, 1, 0), db->getUCSXDIR());
  // The follower looks down the new Z axis (1, 0, 0); the locked one keeps its view.
  EXPECT_EQ(NyGeVector3d(1, 0, 0), open(follower)->getViewDirection());
  EXPECT_EQ(NyGeVector3d(0, 0, 1), open(locked)->getViewDirection());
}
