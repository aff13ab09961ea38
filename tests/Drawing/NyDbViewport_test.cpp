// Tests of the viewport entity: status switches, frozen layers, the guarded scale division, the
// DWG record by version and the extended clip boundary.
#include "DbObjectsTestSupport.h"

#include "Gi/NyGiAbstractClipBoundary.h"
#include "NyDb.h"
#include "NyDbViewport.h"
#include "NyAuditInfo.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeScale3d.h"

#include <gtest/gtest.h>

#include <memory>

class NyDbViewportTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  // A viewport with something other than its defaults in every field the record carries.
  NyDbViewportPtr sample(const NyDbObjectIdArray& frozen)
  {
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    NyDbViewportImpl* impl = vp->viewportImpl();
    impl->m_centerPoint = NyGePoint3d(5, 4, 0);
    impl->m_width = 8;
    impl->m_height = 6;
    impl->m_viewTarget = NyGePoint3d(1, 2, 3);
    impl->m_viewDirection = NyGeVector3d(0, -1, 1);
    impl->m_twistAngle = 0.25;
    impl->m_viewHeight = 12;
    impl->m_lensLength = 35;
    impl->m_snapAngle = 0.5;
    impl->m_viewCenter = NyGePoint2d(7, 8);
    impl->m_snapBasePoint = NyGePoint2d(1, 1);
    impl->m_gridMajor = 10;
    impl->m_frozenLayers = frozen;
    impl->m_clipEntityId = frozen.isEmpty() ? NyDbObjectId() : frozen.last();
    impl->m_statusFlags = 0x1234567 & 0x3FFFFF;
    impl->m_plotStyleSheet = L"monochrome.ctb";
    impl->m_renderMode = 2;
    impl->m_shadePlot = 3;
    impl->m_brightness = 40;
    return vp;
  }

  NyDbDatabasePtr db;
};

TEST_F(NyDbViewportTest, StatusSwitchesTouchTheirOwnBits)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  EXPECT_EQ(0x88060u, vp->statusFlags());
  EXPECT_TRUE(vp->getUcsIconFlag());
  EXPECT_TRUE(vp->getUcsIconAtOriginFlag());
  EXPECT_TRUE(vp->getFrontClipAtEyeFlag());
  EXPECT_TRUE(vp->getStatusBit15());
  // On, but outside a layout not switched on yet.
  EXPECT_FALSE(vp->isSwitchedOn());
  EXPECT_FALSE(vp->getPerspectiveFlag());
  EXPECT_FALSE(vp->getGridFlag());

  vp->switchFrontClipAtEyeOff();
  EXPECT_EQ(0x88070u, vp->statusFlags());
  vp->switchFrontClipAtEyeOn();
  EXPECT_TRUE(vp->getFrontClipAtEyeFlag());
  vp->switchOff();
  EXPECT_EQ(0x88060u | 0x20000u, vp->statusFlags());
  EXPECT_FALSE(vp->isSwitchedOn());
  vp->switchOn();
  vp->lockDisplay();
  vp->switchNonRectClipOn();
  EXPECT_EQ(0x88060u | 0x4000u | 0x10000u, vp->statusFlags());
  vp->hideUcsIcon();
  vp->placeUcsIconAtCorner();
  EXPECT_EQ(0x88000u | 0x4000u | 0x10000u, vp->statusFlags());
}

TEST_F(NyDbViewportTest, SizesBelowTheLimitAreRefused)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  for (double bad : {0.0, -1.0, 1e-51})
  {
    EXPECT_THROW(vp->setWidth(bad), NyError) << bad;
    EXPECT_THROW(vp->setHeight(bad), NyError) << bad;
    EXPECT_THROW(vp->setViewHeight(bad), NyError) << bad;
  }
  vp->setWidth(1e-50);
  EXPECT_EQ(1e-50, vp->getWidth());
  vp->setSnapIncrement(NyGeVector2d(1e-14, 1));
  EXPECT_EQ(0.5, vp->getSnapIncrement().x);
}

TEST_F(NyDbViewportTest, GuardedDivision)
{
  struct Case
  {
    double a, b, expected;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1e300}, {-1, 0, -1e300},  {1e300, 1e-300, 1e300},
                        {6, 3, 2}, {-6, 3, -2},   {1, -0.0, 1e300}, {-1e300, 1e-300, -1e300}};
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, nySafeDivide(c.a, c.b)) << c.a << " / " << c.b;
}

TEST_F(NyDbViewportTest, FrozenLayersHoldNoDuplicatesAndHideErasedIds)
{
  const NyDbObjectId a = addObject(db, 1), b = addObject(db, 2), c = addObject(db, 3);
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  NyDbObjectIdArray ids;
  ids.append(a);
  ids.append(b);
  ids.append(a);
  vp->freezeLayers(ids);
  vp->freezeLayers(ids);
  EXPECT_EQ(2u, vp->viewportImpl()->m_frozenLayers.length());
  EXPECT_TRUE(vp->isLayerFrozen(b));
  EXPECT_FALSE(vp->isLayerFrozen(c));
  c.safeOpenObject(NyDb::kForWrite)->erase();
  NyDbObjectIdArray withErased;
  withErased.append(c);
  vp->freezeLayers(withErased);
  NyDbObjectIdArray out;
  out.append(c);
  vp->getFrozenLayers(out);
  EXPECT_EQ(3u, out.length()); // the caller's entry and the two live layers
  NyDbObjectIdArray thaw;
  thaw.append(a);
  vp->thawLayers(thaw);
  EXPECT_FALSE(vp->isLayerFrozen(a));
  vp->thawAllLayers();
  EXPECT_TRUE(vp->viewportImpl()->m_frozenLayers.isEmpty());
}

TEST_F(NyDbViewportTest, FrozenLayerListsInFilesDropErasedAndNullIds)
{
  const NyDbObjectId a = addObject(db, 1), b = addObject(db, 2), c = addObject(db, 3);
  b.safeOpenObject(NyDb::kForWrite)->erase();
  NyDbObjectIdArray ids;
  ids.append(a);
  ids.append(b);
  ids.append(NyDbObjectId());
  ids.append(c);

  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_CURRENT);
  file.setDatabase(db.get());
  nyDbWriteIdsSoft(&file, ids);
  file.rewind();
  // The file form: the ids that lead to live objects, then their count.
  EXPECT_EQ(a, file.rdSoftPointerId());
  EXPECT_EQ(c, file.rdSoftPointerId());
  EXPECT_EQ(2, file.rdInt32());

  NyStaticRxObject<VersionDwgFiler> fileIn(NyDb::kFileFiler, NyDb::kDHL_CURRENT);
  fileIn.setDatabase(db.get());
  fileIn.wrInt32(4);
  for (const NyDbObjectId& id : ids)
    fileIn.wrHardPointerId(id);
  fileIn.rewind();
  NyDbObjectIdArray read;
  nyDbReadIdsHard(&fileIn, read, false);
  ASSERT_EQ(3u, read.length());
  EXPECT_EQ(b, read[1]);

  NyStaticRxObject<VersionDwgFiler> copy(NyDb::kCopyFiler, NyDb::kDHL_CURRENT);
  copy.setDatabase(db.get());
  nyDbWriteIdsHard(&copy, ids);
  copy.rewind();
  NyDbObjectIdArray copied;
  nyDbReadIdsHard(&copy, copied, false);
  EXPECT_TRUE(copied == ids);
}

TEST_F(NyDbViewportTest, AFileCountBeyondTheDataCostsAtMostOneRound)
{
  // A count far beyond the ids present: reading stops at the end of the data with a bounded
  // reservation instead of allocating for the claimed count.
  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_CURRENT);
  file.setDatabase(db.get());
  file.wrInt32(100000);
  file.wrHardPointerId(addObject(db, 1));
  file.rewind();
  NyDbObjectIdArray read;
  try
  {
    nyDbReadIdsHard(&file, read, false);
  }
  catch (const NyError&)
  {
    // A short stream may report the end of its data; the list stays bounded either way.
  }
  EXPECT_LE(read.physicalLength(), 2u * 65535u);
}

TEST_F(NyDbViewportTest, RecordsSurviveFilingInEveryVersion)
{
  NyDbObjectIdArray frozen;
  frozen.append(addObject(db, 1));
  frozen.append(addObject(db, 2));
  struct Case
  {
    NyDb::FilerType type;
    int version;
  };
  // A file keeps the frozen-layer count in its data stream and the references in the handle
  // stream; a one-stream memory filer of file kind cannot stand for that, so the versions are
  // filed through the other kinds, which keep the count first.
  const Case cases[] = {
      {NyDb::kCopyFiler, NyDb::kDHL_CURRENT}, {NyDb::kCopyFiler, NyDb::kDHL_1015},
      {NyDb::kUndoFiler, NyDb::kDHL_1800},    {NyDb::kCopyFiler, NyDb::kDHL_2100a},
      {NyDb::kCopyFiler, NyDb::kDHL_1021},    {NyDb::kPageFiler, NyDb::kDHL_CURRENT}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.version);
    NyDbViewportPtr source = sample(frozen);
    NyStaticRxObject<VersionDwgFiler> filer(c.type, c.version);
    filer.setDatabase(db.get());
    source->dwgOutFields(&filer);
    const NyUInt64 written = filer.tell();
    filer.rewind();
    NyDbViewportPtr copy(new NyDbViewport(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(written, filer.tell()) << "reader and writer disagree on the record's length";
    const NyDbViewportImpl* in = copy->viewportImpl();
    const NyDbViewportImpl* out = source->viewportImpl();
    EXPECT_EQ(out->m_statusFlags, in->m_statusFlags);
    EXPECT_TRUE(in->m_frozenLayers == out->m_frozenLayers);
    EXPECT_EQ(out->m_clipEntityId, in->m_clipEntityId);
    EXPECT_EQ(out->m_width, in->m_width);
    EXPECT_TRUE(in->m_viewTarget == out->m_viewTarget);
    EXPECT_EQ(std::string("monochrome.ctb"),
              std::string(static_cast<const char*>(in->m_plotStyleSheet)));
    EXPECT_EQ(c.version >= NyDb::kDHL_1800a ? 3 : 0, in->m_shadePlot);
    // The 2100a record has no snap angle and snap base.
    EXPECT_EQ(c.version == NyDb::kDHL_2100a ? 0.0 : 0.5, in->m_snapAngle);
    EXPECT_EQ(c.version >= NyDb::kDHL_2100a ? 10 : 5, in->m_gridMajor);
  }
}

TEST_F(NyDbViewportTest, AnAC1014RecordHoldsTheRectangleAndOneReference)
{
  NyDbObjectIdArray frozen;
  frozen.append(addObject(db, 1));
  NyDbViewportPtr source = sample(frozen);
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1014);
  filer.setDatabase(db.get());
  source->dwgOutFields(&filer);
  filer.rewind();
  NyDbViewportPtr copy(new NyDbViewport(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  const NyDbViewportImpl* in = copy->viewportImpl();
  EXPECT_EQ(8.0, in->m_width);
  EXPECT_EQ(6.0, in->m_height);
  EXPECT_EQ(0x88060u, in->m_statusFlags);
  EXPECT_TRUE(in->m_frozenLayers.isEmpty());
  EXPECT_EQ(-1.0, in->m_viewHeight);
  // Not owned by the paper-space block: the header reference is null.
  EXPECT_TRUE(in->m_vxRecordId.isNull());
}

TEST_F(NyDbViewportTest, ExtendedClipBoundaryCopiesAreIndependent)
{
  NyGiExtendedClipBoundary boundary;
  NyGiExtendedClipBoundary::LoopCounts counts;
  counts.append(4);
  NyGePoint2dArray points;
  for (const NyGePoint2d& p :
       {NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(1, 1), NyGePoint2d(0, 1)})
    points.append(p);
  boundary.setLoopCounts(counts);
  boundary.setLoopPoints(points);
  std::unique_ptr<NyGiAbstractClipBoundary> copy(boundary.duplicate());
  ASSERT_EQ(NyGiAbstractClipBoundary::kExtended, copy->boundaryKind());
  auto* extended = static_cast<NyGiExtendedClipBoundary*>(copy.get());
  EXPECT_TRUE(extended->loopCounts() == boundary.loopCounts());
  EXPECT_TRUE(extended->loopPoints() == boundary.loopPoints());
  NyGePoint2dArray moved = extended->loopPoints();
  moved[0] = NyGePoint2d(9, 9);
  extended->setLoopPoints(moved);
  EXPECT_TRUE(boundary.loopPoints()[0] == NyGePoint2d(0, 0));
  EXPECT_EQ(NyGiAbstractClipBoundary::kComplex,
            NyGiComplexClipBoundary().duplicate()->boundaryKind());
}

TEST_F(NyDbViewportTest, RenderingAndGridPropertiesShareTheStatusWord)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  vp->setShadePlotMode(2);
  EXPECT_TRUE(vp->getHiddenLinePlotFlag());
  vp->setShadePlotModeAndId(4, NyDbObjectId());
  EXPECT_FALSE(vp->getHiddenLinePlotFlag());
  EXPECT_EQ(4, vp->getShadePlotMode());

  // 0x88060: bit 19 (adaptive) set, bits 18 and 20 clear, so both "limited" switches read true.
  EXPECT_TRUE(vp->getGridLimitedToLimits());
  EXPECT_TRUE(vp->getGridAdaptiveFlag());
  EXPECT_TRUE(vp->getGridSubdivisionLimited());
  EXPECT_FALSE(vp->getGridFollowsWorkplane());
  vp->setGridLimitedToLimits(false);
  vp->setGridSubdivisionLimited(false);
  vp->setGridFollowsWorkplane(true);
  EXPECT_EQ(0x88060u | 0x40000u | 0x100000u | 0x200000u, vp->statusFlags());
}

TEST_F(NyDbViewportTest, TransformMovesTheRectangleAndKeepsTheView)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  vp->setCenterPoint(NyGePoint3d(10, 10, 0));
  vp->setWidth(4);
  vp->setHeight(2);
  vp->setViewHeight(50);
  NyGeMatrix3d xform;
  xform.setToScaling(3, NyGePoint3d(0, 0, 0));
  ASSERT_EQ(eOk, vp->transformBy(xform));
  EXPECT_TRUE(vp->getCenterPoint() == NyGePoint3d(30, 30, 0));
  EXPECT_DOUBLE_EQ(12, vp->getWidth());
  EXPECT_DOUBLE_EQ(6, vp->getHeight());
  EXPECT_EQ(50, vp->getViewHeight());
  NyGeExtents3d extents;
  ASSERT_EQ(eOk, vp->getGeomExtents(extents));
  EXPECT_TRUE(extents.minPoint() == NyGePoint3d(24, 27, 0));

  NyGeMatrix3d flatten;
  flatten.setToScaling(NyGeScale3d(0, 1, 1));
  EXPECT_EQ(eInvalidInput, vp->transformBy(flatten));
  EXPECT_DOUBLE_EQ(12, vp->getWidth());
}

namespace
{
class CountingAudit : public NyAuditInfo
{
public:
  void printError(const NyString&, const NyString& value, const NyString&,
                  const NyString& repair) override
  {
    reports.push_back(std::string(static_cast<const char*>(value)) + " -> " +
                      static_cast<const char*>(repair));
  }
  std::vector<std::string> reports;
};
} // namespace

TEST_F(NyDbViewportTest, AuditRepairsSizesSnapAndAxes)
{
  NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
  NyDbViewportImpl* impl = vp->viewportImpl();
  impl->m_snapIncrement = NyGeVector2d(0, 0);
  impl->m_xAxis = NyGeVector3d(0, 0, 0);
  vp->switchNonRectClipOn();

  CountingAudit check;
  vp->audit(&check);
  // Five reported problems and the clipping switch without a clip entity, counted silently.
  EXPECT_EQ(6, check.numErrors());
  EXPECT_EQ(0, check.numFixes());
  EXPECT_EQ(0.0, impl->m_width);

  CountingAudit repair;
  repair.setFixErrors(true);
  vp->audit(&repair);
  EXPECT_EQ(
      (std::vector<std::string>{"Width (0) -> Set to 1", "Height (0) -> Set to 1",
                                "Snap X increment 0 -> Set to 0.5",
                                "Snap Y increment 0 -> Set to 0.5", "Viewport saved UCS -> "}),
      repair.reports);
  EXPECT_EQ(6, repair.numFixes());
  EXPECT_EQ(1.0, impl->m_width);
  EXPECT_TRUE(impl->m_xAxis.isPerpendicularTo(impl->m_yAxis));
  EXPECT_FALSE(vp->getNonRectClipFlag());
}
