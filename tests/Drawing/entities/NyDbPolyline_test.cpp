// Tests of the lightweight polyline: lazy vertex arrays, segments, curve queries, filing,
// transforms, explode and drawing.
#include "EntityTestSupport.h"
#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbArc.h"
#include "NyDbLine.h"
#include "NyDbPolyline.h"

namespace
{
class PolylineTest : public EntityTest
{
protected:
  NyDbPolylinePtr make(std::initializer_list<NyGePoint2d> points, bool closed = false)
  {
    NyDbPolylinePtr pline = nyDbCreateObject<NyDbPolyline>();
    unsigned int i = 0;
    for (const NyGePoint2d& p : points)
      pline->addVertexAt(i++, p);
    pline->setClosed(closed);
    return pline;
  }
  // The stored (lazy) arrays.
  static const NyDbPolylineImpl* rec(const NyDbPolyline* p) { return p->polylineImpl(); }
};

TEST_F(PolylineTest, LazyArraysGrowOnlyAsFarAsWritten)
{
  NyDbPolylinePtr pline = make({{0, 0}, {1, 0}, {2, 0}});
  pline->addVertexAt(3, NyGePoint2d(3, 0));
  EXPECT_TRUE(rec(pline.get())->m_bulges.empty());
  EXPECT_THROW(pline->addVertexAt(5, NyGePoint2d(4, 0)), NyError);
  pline->addVertexAt(4, NyGePoint2d(4, 0), 0.5);
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5}), rec(pline.get())->m_bulges);

  NyDbPolylinePtr two = make({{0, 0}, {1, 0}, {2, 0}});
  two->setBulgeAt(0, 0.2);
  two->setBulgeAt(1, 0.3);
  two->addVertexAt(1, NyGePoint2d(0.5, 0));
  EXPECT_EQ((std::vector<double>{0.2, 0, 0.3}), rec(two.get())->m_bulges);

  NyDbPolylinePtr six = make({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  six->setConstantWidth(3);
  six->setWidthsAt(5, 1, 2);
  EXPECT_EQ(6u, rec(six.get())->m_widths.size());
  double s = 0, e = 0;
  six->getWidthsAt(0, s, e);
  EXPECT_EQ(3.0, s);
  six->getWidthsAt(5, s, e);
  EXPECT_EQ(2.0, e);
  six->setConstantWidth(2);
  EXPECT_FALSE(six->hasWidth());
  six->getWidthsAt(5, s, e);
  EXPECT_EQ(2.0, s);
  EXPECT_THROW(six->setConstantWidth(-1), NyError);

  NyDbPolylinePtr widths = make({{0, 0}});
  widths->addVertexAt(1, NyGePoint2d(1, 0), 0, -1, -1);
  EXPECT_TRUE(rec(widths.get())->m_widths.empty());
  widths->addVertexAt(2, NyGePoint2d(2, 0), 0, -1, 2);
  ASSERT_EQ(3u, rec(widths.get())->m_widths.size());
  EXPECT_TRUE(rec(widths.get())->m_widths[2].isEqualTo(NyGePoint2d(0, 2)));

  NyDbPolylinePtr one = make({{0, 0}});
  EXPECT_THROW(one->removeVertexAt(0), NyError);
  NyDbPolylinePtr none = nyDbCreateObject<NyDbPolyline>();
  EXPECT_THROW(none->removeVertexAt(0), NyError);
  NyGePoint2d p;
  EXPECT_THROW(none->getPointAt(0, p), NyError);

  NyDbPolylinePtr trim = make({{0, 0}, {1, 0}, {2, 0}});
  trim->setBulgeAt(2, 0);
  trim->setBulgeAt(0, 0.5);
  trim->setWidthsAt(1, 1, 1);
  trim->setWidthsAt(2, 0, 0);
  trim->minimizeMemory();
  EXPECT_EQ((std::vector<double>{0.5}), rec(trim.get())->m_bulges);
  EXPECT_EQ(2u, rec(trim.get())->m_widths.size());
}

TEST_F(PolylineTest, SegmentTypes)
{
  NyDbPolylinePtr pline = make({{0, 0}, {1, 0}, {1, 1}});
  pline->setBulgeAt(1, 1e-11);
  const NyDbPolyline::SegType open[] = {NyDbPolyline::kLine, NyDbPolyline::kLine,
                                        NyDbPolyline::kPoint, NyDbPolyline::kEmpty};
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(open[i], pline->segType(i)) << "index " << i;
  pline->setClosed(true);
  pline->setBulgeAt(2, 1e-7);
  EXPECT_EQ(NyDbPolyline::kArc, pline->segType(2));

  NyDbPolylinePtr same = make({{0, 0}, {0, 0}});
  same->setBulgeAt(0, 0.5);
  EXPECT_EQ(NyDbPolyline::kCoincident, same->segType(0));
  NyGeCircArc2d arc;
  EXPECT_THROW(same->getArcSegAt(0, arc), NyError);

  NyDbPolylinePtr single = make({{3, 4}}, true);
  EXPECT_EQ(NyDbPolyline::kPoint, single->segType(0));
  NyGeLineSeg2d chord;
  single->getLineSegAt(0, chord);
  EXPECT_TRUE(chord.startPoint().isEqualTo(chord.endPoint()));
}

TEST_F(PolylineTest, CurveQueriesOfAnOpenAndAClosedCorner)
{
  NyDbPolylinePtr pline = make({{0, 0}, {10, 0}, {10, 10}});
  double end = 0, dist = 0, param = 0;
  EXPECT_EQ(eOk, pline->getEndParam(end));
  EXPECT_EQ(2.0, end);
  NyGePoint3d point;
  EXPECT_EQ(eOk, pline->getPointAtParam(1.5, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 5, 0), point));
  EXPECT_EQ(eOk, pline->getDistAtParam(1.5, dist));
  EXPECT_DOUBLE_EQ(15.0, dist);
  EXPECT_EQ(eOk, pline->getParamAtDist(15, param));
  EXPECT_DOUBLE_EQ(1.5, param);
  EXPECT_EQ(eOk, pline->getParamAtDist(20, param));
  EXPECT_DOUBLE_EQ(2.0, param);
  EXPECT_EQ(eInvalidInput, pline->getParamAtDist(20.5, param));
  EXPECT_EQ(eOk, pline->getPointAtParam(2 + 5e-11, point));
  EXPECT_EQ(eInvalidInput, pline->getPointAtParam(2.001, point));
  EXPECT_EQ(eOk, pline->getParamAtPoint(NyGePoint3d(10, 4, 1e-7), param));
  EXPECT_NEAR(1.4, param, 1e-9);

  pline->setClosed(true);
  EXPECT_EQ(eOk, pline->getEndParam(end));
  EXPECT_EQ(3.0, end);
  EXPECT_EQ(eOk, pline->getEndPoint(point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), point));
  EXPECT_EQ(eOk, pline->getPointAtParam(3.0, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), point));

  NyDbPolylinePtr empty = nyDbCreateObject<NyDbPolyline>();
  EXPECT_EQ(eDegenerateGeometry, empty->getEndParam(end));
  EXPECT_EQ(eDegenerateGeometry, empty->getStartPoint(point));

  NyDbPolylinePtr one = make({{1, 1}});
  EXPECT_EQ(eOk, one->getDistAtParam(0.0, dist));
  EXPECT_EQ(0.0, dist);
  NyGeVector3d deriv;
  EXPECT_EQ(eInvalidInput, one->getFirstDeriv(0.0, deriv));
}

TEST_F(PolylineTest, HalfCircleSegment)
{
  NyDbPolylinePtr pline = make({{0, 0}, {2, 0}});
  pline->setBulgeAt(0, 1.0);
  NyGePoint3d point;
  EXPECT_EQ(eOk, pline->getPointAtParam(0.5, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, -1, 0), point));
  double dist = 0;
  EXPECT_EQ(eOk, pline->getDistAtParam(1.0, dist));
  EXPECT_NEAR(kPi, dist, 1e-12);
  NyGeVector3d deriv;
  EXPECT_EQ(eOk, pline->getFirstDeriv(0.5, deriv));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(1, 0, 0), deriv));

  double param = 0;
  EXPECT_EQ(eOk, pline->getParamAtPoint(NyGePoint3d(1, -1, 0), param));
  EXPECT_NEAR(0.5, param, 1e-9);
  EXPECT_TRUE(pline->onSegAt(0, NyGePoint2d(1, -1), param));
  EXPECT_NEAR(0.5, param, 1e-9);

  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, pline->explode(pieces));
  ASSERT_EQ(1, static_cast<int>(pieces.length()));
  NyDbArc* arc = NyDbArc::cast(pieces[0].get());
  ASSERT_NE(nullptr, arc);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 0), arc->center()));
  EXPECT_NEAR(kPi, arc->startAngle(), 1e-12);
  // An end angle of 2pi is stored as 0; the arc still ends at parameter 2pi.
  double end = 0;
  arc->getEndParam(end);
  EXPECT_NEAR(2 * kPi, end, 1e-12);
}

TEST_F(PolylineTest, ExplodeGivesLinesWithoutWidths)
{
  NyDbPolylinePtr triangle = make({{0, 0}, {1, 0}, {0, 1}}, true);
  triangle->setConstantWidth(0.5);
  triangle->setThickness(2);
  triangle->setBulgeAt(1, 1e-7);
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, triangle->explode(pieces));
  ASSERT_EQ(3, static_cast<int>(pieces.length()));
  for (int i = 0; i < 3; ++i)
  {
    NyDbLine* line = NyDbLine::cast(pieces[i].get());
    ASSERT_NE(nullptr, line) << "piece " << i;
    EXPECT_EQ(2.0, line->thickness());
  }
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), NyDbLine::cast(pieces[2].get())->endPoint()));

  NyRxObjectPtrArray single;
  ASSERT_EQ(eOk, make({{1, 1}})->explode(single));
  EXPECT_EQ(1, static_cast<int>(single.length()));
  NyRxObjectPtrArray none;
  EXPECT_EQ(eDegenerateGeometry, nyDbCreateObject<NyDbPolyline>()->explode(none));
}

TEST_F(PolylineTest, AreaOfAClosedCornerAndOfAHalfDisc)
{
  NyDbPolylinePtr corner = make({{0, 0}, {10, 0}, {10, 10}}, true);
  double area = 0;
  EXPECT_EQ(eOk, corner->getArea(area));
  EXPECT_NEAR(50.0, area, 1e-9);
  // Open, it is measured as if closed by a chord.
  corner->setClosed(false);
  EXPECT_EQ(eOk, corner->getArea(area));
  EXPECT_NEAR(50.0, area, 1e-9);

  for (double bulge : {1.0, -1.0})
  {
    NyDbPolylinePtr disc = make({{0, 0}, {2, 0}}, true);
    disc->setBulgeAt(0, bulge);
    EXPECT_EQ(eOk, disc->getArea(area));
    EXPECT_NEAR(kPi / 2, area, 1e-12) << "bulge " << bulge;
  }
}

TEST_F(PolylineTest, ReverseKeepsBulgesAndWidthsWithTheirSegments)
{
  NyDbPolylinePtr pline = make({{0, 0}, {1, 0}, {2, 0}});
  pline->setBulgeAt(0, 0.5);
  pline->setVertexIdentifierAt(0, 4);
  EXPECT_EQ(eOk, pline->reverseCurve());
  NyGePoint2d p;
  pline->getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(NyGePoint2d(2, 0)));
  EXPECT_EQ((std::vector<double>{0, -0.5, 0}), rec(pline.get())->m_bulges);
  EXPECT_EQ(4, pline->getVertexIdentifierAt(2));

  NyDbPolylinePtr closed = make({{0, 0}, {1, 0}, {1, 1}}, true);
  closed->setWidthsAt(0, 1, 2);
  closed->setWidthsAt(1, 3, 4);
  closed->setWidthsAt(2, 5, 6);
  EXPECT_EQ(eOk, closed->reverseCurve());
  const std::vector<NyGePoint2d>& w = rec(closed.get())->m_widths;
  ASSERT_EQ(3u, w.size());
  EXPECT_TRUE(w[0].isEqualTo(NyGePoint2d(4, 3)));
  EXPECT_TRUE(w[1].isEqualTo(NyGePoint2d(2, 1)));
  EXPECT_TRUE(w[2].isEqualTo(NyGePoint2d(6, 5)));
}

TEST_F(PolylineTest, TransformsMirrorScaleAndRefuseStretch)
{
  NyDbPolylinePtr pline = make({{1, 0}, {2, 0}});
  pline->setBulgeAt(0, 0.5);
  pline->setConstantWidth(1);
  pline->setThickness(1);
  EXPECT_EQ(eOk, pline->transformBy(NyGeMatrix3d::mirroring(
                     NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)))));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), pline->normal()));
  NyGePoint2d p;
  pline->getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(NyGePoint2d(-1, 0)));
  EXPECT_EQ(-0.5, pline->getBulgeAt(0));

  EXPECT_EQ(eOk, pline->transformBy(NyGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(2.0, pline->constantWidth());
  EXPECT_DOUBLE_EQ(2.0, pline->thickness());

  const NyGeMatrix3d stretch = NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, pline->transformBy(stretch));
  NyDbEntityPtr copy;
  EXPECT_EQ(eExplodeBeforeTransform, pline->getTransformedCopy(stretch, copy));
  EXPECT_TRUE(copy.isNull());

  NyDbPolylinePtr empty = nyDbCreateObject<NyDbPolyline>();
  empty->setElevation(5);
  NyGePlane plane;
  NyDb::Planarity planarity;
  EXPECT_EQ(eOk, empty->getPlane(plane, planarity));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 5), plane.closestPointTo(NyGePoint3d(0, 0, 0))));
  EXPECT_EQ(eOk, empty->transformBy(NyGeMatrix3d::translation(NyGeVector3d(0, 0, 1))));
  EXPECT_EQ(0.0, empty->elevation());
}

TEST_F(PolylineTest, DwgRoundTripAndFileRepairs)
{
  NyDbPolylinePtr pline = make({{0, 0}, {1, 2}, {3, 4}}, true);
  pline->setBulgeAt(1, -0.25);
  pline->setWidthsAt(2, 1, 2);
  pline->setVertexIdentifierAt(0, 7);
  pline->setElevation(3);
  pline->setThickness(-1);
  pline->setNormal(NyGeVector3d(0, 0, -1));
  pline->setPlinegen(true);
  pline->setConstantWidth(5);
  pline->setWidthsAt(2, 1, 2);
  NyDbPolylinePtr copy = dwgRoundTrip(pline.get());
  ASSERT_EQ(3u, copy->numVerts());
  NyGePoint2d p;
  copy->getPointAt(2, p);
  EXPECT_TRUE(p.isEqualTo(NyGePoint2d(3, 4)));
  EXPECT_EQ(-0.25, copy->getBulgeAt(1));
  EXPECT_EQ(7, copy->getVertexIdentifierAt(0));
  EXPECT_EQ(3.0, copy->elevation());
  EXPECT_EQ(-1.0, copy->thickness());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), copy->normal()));
  EXPECT_TRUE(copy->isClosed());
  EXPECT_TRUE(copy->hasPlinegen());
  // Per-vertex widths are written instead of the constant width.
  EXPECT_EQ(0.0, copy->constantWidth());
  double s = 0, e = 0;
  copy->getWidthsAt(2, s, e);
  EXPECT_EQ(2.0, e);
  copy->getWidthsAt(0, s, e);
  EXPECT_EQ(5.0, s);

  // A file record with no vertex loads with two; a copy stays empty.
  NyDbPolylinePtr empty = nyDbCreateObject<NyDbPolyline>();
  TestDwgFiler file;
  empty->dwgOutFields(&file);
  file.seek(0, 0);
  NyDbPolylinePtr loaded = nyDbCreateObject<NyDbPolyline>();
  EXPECT_EQ(eOk, loaded->dwgInFields(&file));
  EXPECT_EQ(2u, loaded->numVerts());
  EXPECT_EQ(0u, dwgRoundTrip(empty.get())->numVerts());

  // A huge bulge from a file reads as 0.
  NyDbPolylinePtr huge = make({{0, 0}, {1, 0}});
  huge->setBulgeAt(0, 2e16);
  EXPECT_EQ(0.0, dwgRoundTrip(huge.get())->getBulgeAt(0));
}

TEST_F(PolylineTest, DwgFilesOfVersion22AndLaterStoreVerticesRelatively)
{
  NyDbPolylinePtr pline = make({{1000.5, 2000.25}, {1000.5, 2001}, {-7, 3}});
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015})
  {
    SCOPED_TRACE(version);
    DwgFileRecord record(version);
    rec(pline.get())->dwgOutFields(&record.out);
    const NyUInt64 bits = record.read();
    NyDwgStream& in = record.in;
    EXPECT_EQ(0, in.rdInt16()); // no optional fields
    EXPECT_EQ(3, in.rdInt32());
    EXPECT_TRUE(in.rdPoint2d().isEqualTo(NyGePoint2d(1000.5, 2000.25)));
    if (version >= NyDb::kDHL_1500)
    {
      EXPECT_EQ(1000.5, in.rdDefaultDouble(1000.5));
      EXPECT_EQ(2001.0, in.rdDefaultDouble(2000.25));
      EXPECT_EQ(-7.0, in.rdDefaultDouble(1000.5));
      EXPECT_EQ(3.0, in.rdDefaultDouble(2001.0));
    }
    else
    {
      EXPECT_TRUE(in.rdPoint2d().isEqualTo(NyGePoint2d(1000.5, 2001)));
      EXPECT_TRUE(in.rdPoint2d().isEqualTo(NyGePoint2d(-7, 3)));
    }
    EXPECT_EQ(bits, in.tell());

    DwgFileRecord back(version);
    rec(pline.get())->dwgOutFields(&back.out);
    back.read();
    NyDbPolylinePtr copy = nyDbCreateObject<NyDbPolyline>();
    EXPECT_EQ(eOk, copy->polylineImpl()->dwgInFields(copy.get(), &back.in));
    NyGePoint2d last;
    copy->getPointAt(2, last);
    EXPECT_TRUE(last.isEqualTo(NyGePoint2d(-7, 3)));
  }
}

TEST_F(PolylineTest, DxfGroupsAndRoundTrip)
{
  NyDbPolylinePtr fresh = nyDbCreateObject<NyDbPolyline>();
  EntityDxfFiler out;
  fresh->dxfOutFields(&out);
  EXPECT_EQ((std::vector<int>{90, 70, 43}), out.codesAfter(L"AcDbPolyline"));

  NyDbPolylinePtr pline = make({{0, 0}, {1, 2}, {3, 4}});
  pline->setBulgeAt(1, 0.5);
  pline->setVertexIdentifierAt(2, 9);
  pline->setWidthsAt(1, 1, 2);
  pline->setElevation(2);
  EntityDxfFiler filer;
  NyDbPolylinePtr copy = dxfRoundTrip(pline.get(), filer);
  EXPECT_FALSE(filer.has(43));
  EXPECT_TRUE(filer.has(91));
  ASSERT_EQ(3u, copy->numVerts());
  EXPECT_EQ(0.5, copy->getBulgeAt(1));
  EXPECT_EQ(9, copy->getVertexIdentifierAt(2));
  EXPECT_EQ(2.0, copy->elevation());
  double s = 0, e = 0;
  copy->getWidthsAt(1, s, e);
  EXPECT_EQ(2.0, e);

  // Uniform widths equal to 43 store no pairs; 42 before the first 10 is ignored; 40 alone sets
  // nothing.
  EntityDxfFiler in;
  in.addText(100, NyString(L"AcDbPolyline"));
  in.add(42, 0.7);
  in.add(43, 2);
  for (int i = 0; i < 2; ++i)
  {
    in.add(10, i);
    in.add(20, 0);
    in.add(40, 2);
    in.add(41, 2);
  }
  in.add(10, 5);
  in.add(20, 0);
  in.add(40, 1);
  in.restart();
  NyDbPolylinePtr read = nyDbCreateObject<NyDbPolyline>();
  ASSERT_EQ(eOk, read->dxfInFields(&in));
  EXPECT_EQ(3u, read->numVerts());
  EXPECT_FALSE(read->hasWidth());
  EXPECT_FALSE(read->hasBulges());
  read->getWidthsAt(2, s, e);
  EXPECT_EQ(2.0, s);
}

TEST_F(PolylineTest, DrawsThroughPlineWithTheFillPlane)
{
  NyDbPolylinePtr pline = make({{0, 0}, {1, 0}, {1, 1}});
  pline->setNormal(NyGeVector3d(0, 1, 0));
  RecordingWorldDraw draw;
  EXPECT_TRUE(pline->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ("pline", draw.drawn()[0].kind);
  EXPECT_EQ(3u, draw.drawn()[0].plineVerts);
  EXPECT_EQ(pline.get(), draw.drawn()[0].plineSource);
  EXPECT_EQ(0, draw.drawn()[0].marker); // from 0, all segments
  EXPECT_EQ(kNyGiFillAlways, draw.traits.fill);
  ASSERT_EQ(2u, draw.traits.fillPlanes.size());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), draw.traits.fillPlanes[0]));
  EXPECT_TRUE(draw.traits.fillPlanes[1].isZeroLength());
}

TEST_F(PolylineTest, WorldSegmentsFollowTheNormalAndElevation)
{
  NyDbPolylinePtr pline = make({{0, 0}, {2, 0}});
  pline->setNormal(NyGeVector3d(0, 0, -1));
  pline->setElevation(1);
  pline->setBulgeAt(0, -1);
  NyGeCircArc3d arc;
  pline->getArcSegAt(0, arc);
  // The clockwise bulge about (0,0,-1) turns counter-clockwise about (0,0,1).
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), arc.normal()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, -1), arc.center()));
  NyGeExtents3d box;
  EXPECT_EQ(eOk, pline->getGeomExtents(box));
  // The OCS of (0,0,-1) maps (x, y, z) to (-x, y, -z): the arc bulges to world y = 1.
  EXPECT_TRUE(pointsNear(NyGePoint3d(-2, 0, -1), box.minPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, -1), box.maxPoint()));
}
} // namespace
