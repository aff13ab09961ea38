// Tests of the explode sinks: primitives turned into entities with the drawing traits, the
// explode result and the caller's array on failure, block references exploded under a scaled
// and rotated placement compared with an independent computation, ByBlock properties, text
// style records for exploded text, and the R12 explode of a polyline.
#include "../entities/EntityTestSupport.h"
#include "Gi/NyGiFastExtCalc.h"
#include "Gi/NyGiModule.h"
#include "NyDb2dPolyline.h"
#include "NyDb3dPolyline.h"
#include "NyDbArc.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLine.h"
#include "NyDbMText.h"
#include "NyDbPolyline.h"
#include "NyDbRay.h"
#include "NyDbSymbolTable.h"
#include "NyDbText.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbTrace.h"
#include "NyDbVertex.h"
#include "NyGiDrawObjectForExplode.h"

#include <functional>

namespace
{
// A drawable whose world draw runs a test's function.
class ScriptedDrawable : public NyGiDrawable
{
public:
  std::function<void(NyGiWorldDraw*)> script;
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    if (script) script(worldDraw);
    return true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}
  NyDbStub* id() const override { return nullptr; }
  bool isPersistent() const override { return false; }
  NyGsCache* gsNode() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
};

class ExplodeTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    nyAcquireGiModule();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    nyReleaseGiModule();
    EntityTest::TearDown();
  }

  NyResult explodeScript(const std::function<void(NyGiWorldDraw*)>& script, NyRxObjectPtrArray& out)
  {
    NyStaticRxObject<ScriptedDrawable> drawable;
    drawable.script = script;
    NyStaticRxObject<NyGiDrawObjectForExplode> sink;
    sink.dbContext().setDatabase(db.get(), false);
    return sink.explode(&drawable, out);
  }

  // Appends the entity to the block and lets go of it (it is closed), answering its id.
  template <class T> NyDbObjectId addToBlock(const NyDbObjectId& blockId, NySmartPtr<T>& entity)
  {
    NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
    const NyDbObjectId id =
        NyDbBlockTableRecord::cast(object.get())->appendNyDbEntity(entity.get());
    entity = nullptr;
    return id;
  }

  NyDbObjectId newBlock(const NyString& name)
  {
    NySmartPtr<NyDbBlockTableRecord> block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(name);
    NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(block.get());
  }

  NyDbObjectId newLayer(const NyString& name, NyInt16 color)
  {
    NySmartPtr<NyDbLayerTableRecord> layer = nyDbCreateObject<NyDbLayerTableRecord>();
    layer->setName(name);
    NyCmColor c;
    c.setColorIndex(color);
    layer->setColor(c);
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(layer.get());
  }

  NyDbDatabasePtr db;
};

template <class T> T* pieceAt(const NyRxObjectPtrArray& pieces, NyUInt32 i)
{
  return i < pieces.length() ? T::cast(pieces[i].get()) : nullptr;
}
} // namespace

TEST_F(ExplodeTest, PolylinesAndPolygonsBecomeLinesPolylinesAndSolids)
{
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(
      eOk,
      explodeScript(
          [](NyGiWorldDraw* draw)
          {
            const NyGePoint3d two[] = {{0, 0, 0}, {3, 4, 0}};
            draw->geometry().polyline(2, two, nullptr, -1);
            const NyGePoint3d square[] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}, {0, 0, 2}};
            draw->geometry().polyline(5, square, nullptr, -1);
            const NyGePoint3d skew[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 3}};
            draw->geometry().polyline(4, skew, nullptr, -1);
            const NyGePoint3d one[] = {{5, 5, 5}};
            draw->geometry().polyline(1, one, nullptr, -1);
            draw->subEntityTraits().setFillType(kNyGiFillAlways);
            const NyGePoint3d triangle[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
            draw->geometry().polygon(3, triangle);
            draw->subEntityTraits().setFillType(kNyGiFillNever);
            draw->geometry().polygon(3, triangle);
          },
          pieces));
  ASSERT_EQ(5u, pieces.length());

  NyDbLine* line = pieceAt<NyDbLine>(pieces, 0);
  ASSERT_NE(nullptr, line);
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 0), line->endPoint()));

  NyDb2dPolyline* square = pieceAt<NyDb2dPolyline>(pieces, 1);
  ASSERT_NE(nullptr, square);
  EXPECT_TRUE(square->isClosed());
  EXPECT_NEAR(2.0, square->elevation(), 1e-12);
  int vertices = 0;
  for (NyDbObjectIteratorPtr it = square->vertexIterator(); !it->done(); it->step())
    ++vertices;
  EXPECT_EQ(4, vertices) << "the closing point is not repeated";

  EXPECT_NE(nullptr, pieceAt<NyDb3dPolyline>(pieces, 2)) << "points off one plane";

  NyDbSolid* solid = pieceAt<NyDbSolid>(pieces, 3);
  ASSERT_NE(nullptr, solid);
  NyGePoint3d c2, c3;
  solid->getPointAt(2, c2);
  solid->getPointAt(3, c3);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 2, 0), c2));
  EXPECT_TRUE(pointsNear(c2, c3)) << "a triangle repeats its third corner";

  NyDb2dPolyline* outline = pieceAt<NyDb2dPolyline>(pieces, 4);
  ASSERT_NE(nullptr, outline) << "an unfilled polygon is an outline";
  EXPECT_TRUE(outline->isClosed());
}

TEST_F(ExplodeTest, CurvesGoDownTheConveyorUnderTheModelTransform)
{
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, explodeScript(
                     [](NyGiWorldDraw* draw)
                     {
                       draw->geometry().pushModelTransform(
                           NyGeMatrix3d::translation(NyGeVector3d(10, 0, 0)));
                       draw->geometry().circle(NyGePoint3d(1, 1, 0), 2.0, NyGeVector3d(0, 0, 1));
                       draw->geometry().circularArc(NyGePoint3d(0, 0, 0), 1.0,
                                                    NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0),
                                                    kPi / 2, kNyGiArcSimple);
                       draw->geometry().popModelTransform();
                     },
                     pieces));
  ASSERT_EQ(2u, pieces.length());
  NyDbCircle* circle = pieceAt<NyDbCircle>(pieces, 0);
  ASSERT_NE(nullptr, circle);
  EXPECT_TRUE(pointsNear(NyGePoint3d(11, 1, 0), circle->center()));
  EXPECT_DOUBLE_EQ(2.0, circle->radius());
  NyDbArc* arc = pieceAt<NyDbArc>(pieces, 1);
  ASSERT_NE(nullptr, arc);
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 0, 0), arc->center()));
  EXPECT_NEAR(kPi / 2, arc->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, arc->endAngle(), 1e-12);
}

TEST_F(ExplodeTest, TheResultAndTheArrayFollowWhatWasAdded)
{
  NyRxObjectPtrArray pieces;
  NyDbLinePtr before = nyDbCreateObject<NyDbLine>();
  pieces.append(NyRxObjectPtr(before.get()));

  EXPECT_EQ(eCannotExplodeEntity, explodeScript([](NyGiWorldDraw*) {}, pieces));
  EXPECT_EQ(1u, pieces.length());

  EXPECT_EQ(eCannotExplodeEntity, explodeScript(
                                      [](NyGiWorldDraw* draw)
                                      {
                                        const NyGePoint3d two[] = {{0, 0, 0}, {1, 0, 0}};
                                        draw->geometry().polyline(2, two, nullptr, -1);
                                        throw NyError(eInvalidInput);
                                      },
                                      pieces));
  EXPECT_EQ(1u, pieces.length()) << "a failed explode leaves the array as it was";

  EXPECT_EQ(eOk, explodeScript(
                     [](NyGiWorldDraw* draw)
                     {
                       const NyGePoint3d two[] = {{0, 0, 0}, {1, 0, 0}};
                       draw->geometry().polyline(2, two, nullptr, -1);
                       draw->subEntityTraits().setSelectionGeom(true);
                       draw->geometry().polyline(2, two, nullptr, -1);
                     },
                     pieces));
  ASSERT_EQ(2u, pieces.length()) << "selection geometry adds nothing";
  EXPECT_EQ(before.get(), pieces[0].get());
}

TEST_F(ExplodeTest, PiecesCarryTheTraitsTheyWereDrawnWith)
{
  const NyDbObjectId red = newLayer(L"Red", 1);
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, explodeScript(
                     [&](NyGiWorldDraw* draw)
                     {
                       draw->subEntityTraits().setLayer(red.stub());
                       draw->subEntityTraits().setColor(3);
                       draw->subEntityTraits().setLineWeight(50);
                       draw->subEntityTraits().setLineTypeScale(2.5);
                       draw->subEntityTraits().setThickness(4.0);
                       const NyGePoint3d two[] = {{0, 0, 0}, {1, 0, 0}};
                       draw->geometry().polyline(2, two, nullptr, -1);
                     },
                     pieces));
  NyDbLine* line = pieceAt<NyDbLine>(pieces, 0);
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(red, line->layerId());
  EXPECT_EQ(3, line->colorIndex());
  EXPECT_EQ(NyDb::kLnWt050, line->lineWeight());
  EXPECT_DOUBLE_EQ(2.5, line->linetypeScale());
  EXPECT_DOUBLE_EQ(4.0, line->thickness());
}

TEST_F(ExplodeTest, EntitiesExplodeIntoTheirPrimitives)
{
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  line->setDatabaseDefaults(db.get());
  line->setStartPoint(NyGePoint3d(1, 2, 3));
  line->setEndPoint(NyGePoint3d(4, 5, 6));
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, nyDbExplodeToPrimitives(line.get(), pieces));
  NyDbLine* copy = pieceAt<NyDbLine>(pieces, 0);
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(line.get(), copy);
  EXPECT_TRUE(pointsNear(line->startPoint(), copy->startPoint()));
  EXPECT_TRUE(pointsNear(line->endPoint(), copy->endPoint()));
}

TEST_F(ExplodeTest, ABlockReferenceExplodesToItsEntitiesInPlace)
{
  // Block "Inner": one line. Block "Outer": a line, a circle, a text and a reference to Inner.
  const NyDbObjectId inner = newBlock(L"Inner");
  NyDbLinePtr innerLine = nyDbCreateObject<NyDbLine>();
  innerLine->setDatabaseDefaults(db.get());
  innerLine->setStartPoint(NyGePoint3d(0, 0, 0));
  innerLine->setEndPoint(NyGePoint3d(1, 0, 0));
  addToBlock(inner, innerLine);

  const NyDbObjectId outer = newBlock(L"Outer");
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  line->setDatabaseDefaults(db.get());
  line->setStartPoint(NyGePoint3d(1, 0, 0));
  line->setEndPoint(NyGePoint3d(1, 2, 0));
  addToBlock(outer, line);
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setDatabaseDefaults(db.get());
  circle->setCenter(NyGePoint3d(2, 1, 0));
  circle->setRadius(0.5);
  addToBlock(outer, circle);
  NyDbTextPtr text = nyDbCreateObject<NyDbText>();
  text->setDatabaseDefaults(db.get());
  text->setPosition(NyGePoint3d(0, 3, 0));
  text->setHeight(0.25);
  text->setTextString(L"Label");
  addToBlock(outer, text);
  NySmartPtr<NyDbBlockReference> nested(new NyDbBlockReference(NyGePoint3d(3, 0, 0), inner),
                                        kNyRxObjAttach);
  nested->setDatabaseDefaults(db.get());
  addToBlock(outer, nested);

  // Placed at (10, 20, 0), scaled by 2, rotated by 30 degrees.
  const double angle = kPi / 6, s = 2.0;
  auto place = [&](double x, double y)
  {
    return NyGePoint3d(10 + s * (x * std::cos(angle) - y * std::sin(angle)),
                       20 + s * (x * std::sin(angle) + y * std::cos(angle)), 0);
  };
  NySmartPtr<NyDbBlockReference> reference(new NyDbBlockReference(NyGePoint3d(10, 20, 0), outer),
                                           kNyRxObjAttach);
  reference->setDatabaseDefaults(db.get());
  reference->setScaleFactors(NyGeScale3d(s, s, s));
  reference->setRotation(angle);
  const NyDbObjectId referenceId = addToBlock(db->getModelSpaceId(), reference);
  NyDbObjectPtr opened = referenceId.safeOpenObject();

  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, nyDbExplodeBlockReference(NyDbBlockReference::cast(opened.get()), pieces));
  ASSERT_EQ(4u, pieces.length());

  NyDbLine* l = pieceAt<NyDbLine>(pieces, 0);
  ASSERT_NE(nullptr, l);
  EXPECT_FALSE(l->isDBRO());
  EXPECT_TRUE(pointsNear(place(1, 0), l->startPoint()));
  EXPECT_TRUE(pointsNear(place(1, 2), l->endPoint()));

  NyDbCircle* c = pieceAt<NyDbCircle>(pieces, 1);
  ASSERT_NE(nullptr, c);
  EXPECT_TRUE(pointsNear(place(2, 1), c->center()));
  EXPECT_NEAR(1.0, c->radius(), 1e-12);

  NyDbText* t = pieceAt<NyDbText>(pieces, 2);
  ASSERT_NE(nullptr, t);
  EXPECT_TRUE(pointsNear(place(0, 3), t->position()));
  EXPECT_NEAR(0.5, t->height(), 1e-12);
  EXPECT_NEAR(angle, t->rotation(), 1e-12);
  EXPECT_EQ(NyString(L"Label"), t->textString());

  NyDbBlockReference* r = pieceAt<NyDbBlockReference>(pieces, 3);
  ASSERT_NE(nullptr, r) << "a nested reference stays a reference";
  EXPECT_EQ(inner, r->blockTableRecord());
  NyGePoint3d end(1, 0, 0);
  end.transformBy(r->blockTransform());
  EXPECT_TRUE(pointsNear(place(4, 0), end));
}

TEST_F(ExplodeTest, ByBlockPropertiesComeFromTheBlockReference)
{
  const NyDbObjectId layerA = newLayer(L"A", 5);
  const NyDbObjectId block = newBlock(L"B");
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setDatabaseDefaults(db.get());
  circle->setRadius(1.0);
  circle->setColorIndex(0); // ByBlock, on layer "0"
  addToBlock(block, circle);

  for (NyInt16 insertColor : {NyInt16(1), NyInt16(256)})
  {
    NySmartPtr<NyDbBlockReference> reference(new NyDbBlockReference(NyGePoint3d(), block),
                                             kNyRxObjAttach);
    reference->setDatabaseDefaults(db.get());
    reference->setLayer(layerA);
    reference->setColorIndex(insertColor);
    const NyDbObjectId id = addToBlock(db->getModelSpaceId(), reference);
    NyDbObjectPtr opened = id.safeOpenObject();
    NyRxObjectPtrArray pieces;
    ASSERT_EQ(eOk, nyDbExplodeBlockReference(NyDbBlockReference::cast(opened.get()), pieces));
    NyDbCircle* c = pieceAt<NyDbCircle>(pieces, 0);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(layerA, c->layerId()) << "insert colour " << insertColor;
    EXPECT_EQ(insertColor == 1 ? 1 : 5, c->colorIndex()) << "insert colour " << insertColor;
  }
}

TEST_F(ExplodeTest, ExplodedTextGetsMtXplStyleRecords)
{
  NyStaticRxObject<NyGiDrawObjectForExplodeMText> sink;
  sink.dbContext().setDatabase(db.get(), false);
  NyGiTextStyle arial;
  arial.setFont(L"Arial", false, false, 0, 34);
  const NyDbObjectId first = sink.createTextStyle(arial);
  const NyDbObjectId second = sink.createTextStyle(arial);
  NyDbObjectPtr a = first.safeOpenObject();
  NyDbObjectPtr b = second.safeOpenObject();
  EXPECT_EQ(NyString(L"MtXpl_Arial"), NyDbTextStyleTableRecord::cast(a.get())->getName());
  EXPECT_EQ(NyString(L"MtXpl_Arial1"), NyDbTextStyleTableRecord::cast(b.get())->getName());

  NyGiTextStyle shx;
  shx.setFileName(L"my font.x.shx");
  EXPECT_EQ(NyString(L"MtXpl_my_font_x_shx"), NyGiDrawObjectForExplodeAsR12::r12TextStyleName(shx));
  NyGiTextStyle longName;
  longName.setFont(L"A very long typeface name", false, false, 0, 0);
  EXPECT_EQ(NyString(L"MtXpl_A_very_long_ty"),
            NyGiDrawObjectForExplodeAsR12::r12TextStyleName(longName));

  // A styled text with underline and overline becomes single-line text with both codes.
  NyRxObjectPtrArray pieces;
  NyStaticRxObject<ScriptedDrawable> drawable;
  drawable.script = [](NyGiWorldDraw* draw)
  {
    NyGiTextStyle style;
    style.setTextSize(2.0);
    style.setFlags(0x08 | 0x10);
    draw->geometry().text(NyGePoint3d(1, 1, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0),
                          L"50%% off  ", -1, true, &style);
  };
  ASSERT_EQ(eOk, sink.explode(&drawable, pieces));
  NyDbText* text = pieceAt<NyDbText>(pieces, 0);
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(NyString(L"%%O%%U50%%%% off"), text->textString());
  EXPECT_NEAR(kPi / 2, text->rotation(), 1e-12);
  EXPECT_DOUBLE_EQ(2.0, text->height());
}

TEST_F(ExplodeTest, StyledTextBecomesMultilineTextWithEscapedContents)
{
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, explodeScript(
                     [](NyGiWorldDraw* draw)
                     {
                       NyGiTextStyle style;
                       style.setFont(L"Arial", true, false, 0, 34);
                       draw->geometry().text(NyGePoint3d(), NyGeVector3d(0, 0, 1),
                                             NyGeVector3d(1, 0, 0), L"a\\b{c}", -1, false, &style);
                     },
                     pieces));
  NyDbMText* mtext = pieceAt<NyDbMText>(pieces, 0);
  ASSERT_NE(nullptr, mtext);
  EXPECT_EQ(NyString(L"\\fArial|b1|i0|c0|p34;\\W1.0000000000;\\T1.0000000000;\\o\\la\\\\b\\{c\\}"),
            mtext->contents());
}

TEST_F(ExplodeTest, AnR12ExplodeOfAPolylineGivesLinesAndArcs)
{
  NySmartPtr<NyDbPolyline> pline = nyDbCreateObject<NyDbPolyline>();
  pline->setDatabaseDefaults(db.get());
  pline->addVertexAt(0, NyGePoint2d(0, 0), 0.0);
  pline->addVertexAt(1, NyGePoint2d(4, 0), 1.0); // a half circle to (4, 4)
  pline->addVertexAt(2, NyGePoint2d(4, 4), 0.0);
  NyArray<double> deviations;
  for (int i = 0; i < 5; ++i)
    deviations.append(0.01);
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, nyDbExplodeAsR12(pline.get(), deviations, pieces));
  ASSERT_EQ(2u, pieces.length());
  NyDbLine* line = pieceAt<NyDbLine>(pieces, 0);
  ASSERT_NE(nullptr, line);
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 0, 0), line->endPoint()));
  NyDbArc* arc = pieceAt<NyDbArc>(pieces, 1);
  ASSERT_NE(nullptr, arc);
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 2, 0), arc->center()));
  EXPECT_NEAR(2.0, arc->radius(), 1e-9);

  // Rays and construction lines become zero-length lines at their base point.
  NyStaticRxObject<ScriptedDrawable> drawable;
  drawable.script = [](NyGiWorldDraw* draw)
  {
    draw->geometry().ray(NyGePoint3d(1, 2, 3), NyGePoint3d(2, 2, 3));
    draw->geometry().xline(NyGePoint3d(4, 5, 6), NyGePoint3d(4, 6, 6));
  };
  NyStaticRxObject<NyGiDrawObjectForExplodeAsR12> sink;
  NyRxObjectPtrArray lines;
  ASSERT_EQ(eOk, sink.explode(&drawable, lines));
  ASSERT_EQ(2u, lines.length());
  for (NyUInt32 i = 0; i < 2; ++i)
  {
    NyDbLine* zero = pieceAt<NyDbLine>(lines, i);
    ASSERT_NE(nullptr, zero);
    EXPECT_TRUE(pointsNear(zero->startPoint(), zero->endPoint()));
  }
}

TEST_F(ExplodeTest, TheFastExtentsStackComposesAndInvertsItsLevels)
{
  NyStaticRxObject<NyGiFastExtCalc> calculator;
  calculator.pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(1, 0, 0)));
  calculator.pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(0, 2, 0)));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 0),
                         calculator.getModelToWorldTransform() * NyGePoint3d::originPoint));
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, -2, 0),
                         calculator.getWorldToModelTransform() * NyGePoint3d::originPoint));
  calculator.popModelTransform();
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, 0),
                         calculator.getWorldToModelTransform() * NyGePoint3d::originPoint))
      << "the level below keeps its own inverse";
  calculator.popModelTransform();
  EXPECT_EQ(NyGeMatrix3d(), calculator.getModelToWorldTransform());
  calculator.pushModelTransform(NyGeVector3d(0, 0, 1));
  EXPECT_EQ(NyGeMatrix3d(), calculator.getModelToWorldTransform());
  calculator.popModelTransform();
}

TEST_F(ExplodeTest, FastGeomExtentsMeasureWhatTheEntityDraws)
{
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setDatabaseDefaults(db.get());
  circle->setCenter(NyGePoint3d(1, 1, 0));
  circle->setRadius(2.0);
  NyGeExtents3d box;
  ASSERT_TRUE(nyDbFastGeomExtents(circle.get(), box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, -1, 0), box.minPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 3, 0), box.maxPoint()));

  NyDbLinePtr point = nyDbCreateObject<NyDbLine>();
  point->setDatabaseDefaults(db.get());
  point->setStartPoint(NyGePoint3d(5, 5, 5));
  point->setEndPoint(NyGePoint3d(5, 5, 5));
  ASSERT_TRUE(nyDbFastGeomExtents(point.get(), box)) << "a box of one point is valid";
  EXPECT_TRUE(pointsNear(box.minPoint(), box.maxPoint()));

  NyStaticRxObject<ScriptedDrawable> nothing;
  NyStaticRxObject<NyGiFastExtCalc> calculator;
  calculator.draw(&nothing);
  calculator.getExtents(box);
  EXPECT_FALSE(box.isValidExtents());
}

TEST_F(ExplodeTest, SavingForR12ReplacesAnEntityByItsPieces)
{
  // A polyline of a line and an arc becomes an anonymous block of both, referenced in place.
  NySmartPtr<NyDbPolyline> pline = nyDbCreateObject<NyDbPolyline>();
  pline->setDatabaseDefaults(db.get());
  pline->addVertexAt(0, NyGePoint2d(0, 0), 0.0);
  pline->addVertexAt(1, NyGePoint2d(4, 0), 1.0);
  pline->addVertexAt(2, NyGePoint2d(4, 4), 0.0);
  pline->setColorIndex(3);
  const NyDbObjectId id = addToBlock(db->getModelSpaceId(), pline);
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    EXPECT_TRUE(nyDbExplodeForSave(object, 16, true).isNull());
  }
  NyDbObjectPtr replaced = id.safeOpenObject();
  NyDbBlockReference* reference = NyDbBlockReference::cast(replaced.get());
  ASSERT_NE(nullptr, reference) << "the reference took the polyline's id";
  EXPECT_EQ(3, reference->colorIndex());
  NyDbObjectPtr blockObject = reference->blockTableRecord().safeOpenObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  ASSERT_NE(nullptr, block);
  EXPECT_TRUE(block->isAnonymous());
  std::vector<std::string> kinds;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr entity = it->entity();
    kinds.push_back(NyDbLine::cast(entity.get())  ? "line"
                    : NyDbArc::cast(entity.get()) ? "arc"
                                                  : "other");
  }
  EXPECT_EQ((std::vector<std::string>{"line", "arc"}), kinds);

  // A ray without a database cannot take the R12 path.
  NySmartPtr<NyDbRay> ray = nyDbCreateObject<NyDbRay>();
  ray->setUnitDir(NyGeVector3d(1, 0, 0));
  int error = 0;
  try
  {
    nyDbExplodeForSave(NyDbObjectPtr(ray.get()), 16, false);
  }
  catch (const NyError& e)
  {
    error = e.code();
  }
  EXPECT_EQ(eNoDatabase, error);
  // Later versions explode into primitives; one piece is handed back without `replace`.
  NyDbObjectPtr piece = nyDbExplodeForSave(NyDbObjectPtr(ray.get()), 17, false);
  EXPECT_NE(nullptr, NyDbRay::cast(piece.get()));
}

TEST_F(ExplodeTest, MultilineTextDrawsEachRunInItsOwnHeightAndExplodesToTexts)
{
  NyDbMTextPtr text = nyDbCreateObject<NyDbMText>();
  text->setDatabaseDefaults(db.get());
  text->setTextHeight(1.0);
  text->setContents(L"{\\H2x;Big} small\\P\\S1/2;");
  RecordingWorldDraw draw;
  ASSERT_TRUE(text->worldDraw(&draw));
  std::vector<std::pair<std::string, double>> texts;
  int lines = 0;
  for (const DrawnPrimitive& p : draw.drawn())
  {
    if (p.kind == "polyline") ++lines;
    if (!p.text.isEmpty())
      texts.emplace_back(static_cast<const char*>(p.text), p.textStyle.textSize());
  }
  EXPECT_EQ((std::vector<std::pair<std::string, double>>{
                {"Big", 2.0}, {" small", 1.0}, {"1", 1.0}, {"2", 1.0}}),
            texts);
  EXPECT_EQ(1, lines) << "the fraction bar";

  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, text->explode(pieces));
  ASSERT_EQ(5u, pieces.length()) << "four texts and the bar";
  NyDbText* big = pieceAt<NyDbText>(pieces, 0);
  ASSERT_NE(nullptr, big);
  EXPECT_EQ(NyString(L"Big"), big->textString());
  EXPECT_DOUBLE_EQ(2.0, big->height());
}

TEST_F(ExplodeTest, ThePolylineSinkKeepsSegmentsAsLinesAndArcsAndWideCornersAsSolids)
{
  NySmartPtr<NyDbPolyline> pline = nyDbCreateObject<NyDbPolyline>();
  pline->setDatabaseDefaults(db.get());
  pline->addVertexAt(0, NyGePoint2d(0, 0), 0.0);
  pline->addVertexAt(1, NyGePoint2d(4, 0), 1.0);
  pline->addVertexAt(2, NyGePoint2d(4, 4), 0.0);
  NyRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, nyDbExplodePolylineGeometry(pline.get(), pieces));
  ASSERT_EQ(2u, pieces.length());
  EXPECT_NE(nullptr, pieceAt<NyDbLine>(pieces, 0));
  EXPECT_NE(nullptr, pieceAt<NyDbArc>(pieces, 1));

  // A four-vertex shell (a wide segment) becomes one solid with its corners as drawn.
  NyStaticRxObject<ScriptedDrawable> wide;
  wide.script = [](NyGiWorldDraw* draw)
  {
    draw->subEntityTraits().setFillType(kNyGiFillAlways);
    draw->geometry().pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(0, 0, 5)));
    const NyGePoint3d corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const NyInt32 faces[] = {4, 0, 1, 2, 3};
    draw->geometry().shell(4, corners, 5, faces);
    draw->geometry().popModelTransform();
  };
  NyStaticRxObject<NyGiDrawObjectForExplodePolylineGeometry> sink;
  NyRxObjectPtrArray solids;
  ASSERT_EQ(eOk, sink.explode(&wide, solids));
  ASSERT_EQ(1u, solids.length());
  NyDbSolid* solid = pieceAt<NyDbSolid>(solids, 0);
  ASSERT_NE(nullptr, solid);
  NyGePoint3d corner;
  solid->getPointAt(3, corner);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 5), corner))
      << "moved once by the model transform, not twice";
}

TEST_F(ExplodeTest, MultilineTextFollowsParagraphIndentsAlignmentAndTabStops)
{
  // Without a font service every character is one text height wide.
  NyDbMTextPtr text = nyDbCreateObject<NyDbMText>();
  text->setDatabaseDefaults(db.get());
  text->setTextHeight(1.0);
  text->setWidth(20.0);
  text->setContents(L"\\pi1,l2;ab\\P\\pi0,l0,t5;c\td\\P\\pxqr;ef");
  RecordingWorldDraw draw;
  ASSERT_TRUE(text->worldDraw(&draw));
  std::vector<std::pair<std::string, double>> placed;
  for (const DrawnPrimitive& p : draw.drawn())
    if (!p.text.isEmpty()) placed.emplace_back(static_cast<const char*>(p.text), p.points[0].x);
  EXPECT_EQ((std::vector<std::pair<std::string, double>>{
                {"ab", 3.0}, {"c", 0.0}, {"d", 5.0}, {"ef", 18.0}}),
            placed);
}
