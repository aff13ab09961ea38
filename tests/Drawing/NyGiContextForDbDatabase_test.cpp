// Tests of the drawing context of a drawing database: its answers without a database, from the
// header variables and host settings, its switches, and how it follows its database.
#include "DrawingTestSupport.h"
#include "NyDbHostAppServices.h"
#include "NyGiContextForDbDatabase.h"

#include <gtest/gtest.h>

namespace
{
class FadingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  int layerFading = 50;
  int smoothing = 0;
  int selectionEffect = 1;
  NyUInt32 selectionColor = 0;
  int getSELECTIONEFFECT() const override { return selectionEffect; }
  NyUInt32 getSELECTIONEFFECTCOLOR() const override { return selectionColor; }
  int getLAYLOCKFADECTL() const override { return layerFading; }
  int getXFADECTL() const override { return 40; }
  int getLINESMOOTHING() const override { return smoothing; }
};
} // namespace

class NyGiContextForDbDatabaseTest : public DrawingTest
{
protected:
  NyStaticRxObject<NyGiContextForDbDatabase> context;
  NyDbDatabasePtr db;
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    context.setDatabase(nullptr);
    db = nullptr;
    DrawingTest::TearDown();
  }
};

TEST_F(NyGiContextForDbDatabaseTest, WithoutADatabase)
{
  EXPECT_EQ(nullptr, context.database());
  EXPECT_EQ(4u, context.numberOfIsolines());
  EXPECT_TRUE(context.fillMode());
  EXPECT_EQ(1, context.textFill());
  EXPECT_FALSE(context.quickTextMode());
  EXPECT_EQ(50u, context.textQualityPercent());
  EXPECT_EQ(1.0, context.globalLinetypeScale());
  EXPECT_EQ(0, context.defaultLineweight());
  for (int kind = 0; kind < 3; ++kind)
    EXPECT_EQ(0u, context.fadingPercent(kind)) << "kind " << kind;
  EXPECT_EQ(0, context.plotStyleType());
  EXPECT_EQ(0u, context.silhouetteFlags());
  EXPECT_FALSE(context.lineSmoothing());
  EXPECT_EQ(nullptr, context.idFromHandle(1));
}

TEST_F(NyGiContextForDbDatabaseTest, AnswersFromTheDatabaseAndItsHost)
{
  FadingHost host;
  NyDbDatabasePtr hosted = NyDbDatabase::createObject(&host);
  hosted->initialize(0);
  hosted->setISOLINES(8);
  hosted->setFILLMODE(false);
  hosted->setTEXTQLTY(20);
  hosted->setLTSCALE(2.5);
  hosted->setDISPSILH(true);
  context.setDatabase(hosted.get());
  EXPECT_EQ(hosted.get(), context.database());
  EXPECT_EQ(8u, context.numberOfIsolines());
  EXPECT_FALSE(context.fillMode());
  EXPECT_EQ(20u, context.textQualityPercent());
  EXPECT_EQ(2.5, context.globalLinetypeScale());
  EXPECT_EQ(25, context.defaultLineweight());

  // Fading: the host's settings by kind; a negative setting is none.
  EXPECT_EQ(50u, context.fadingPercent(0));
  EXPECT_EQ(40u, context.fadingPercent(2));
  EXPECT_EQ(0u, context.fadingPercent(7));
  host.layerFading = -30;
  EXPECT_EQ(0u, context.fadingPercent(0));
  host.smoothing = 3;
  EXPECT_TRUE(context.lineSmoothing());

  // Silhouettes: bit 0x2 from DISPSILH, bit 0x1 too when plotting.
  EXPECT_EQ(0x2u, context.silhouetteFlags());
  context.setPlotGeneration(true);
  EXPECT_EQ(0x3u, context.silhouetteFlags());
  context.setPlotGeneration(false);
  context.setFlag(NyGiContextForDbDatabase::kSilhouettesAsPlotted, true);
  EXPECT_EQ(0x3u, context.silhouetteFlags());

  // Plot styles: named when PSTYLEMODE is off, once a table is loaded.
  NyStaticRxObject<NyPsPlotStyleTable> table;
  context.setPlotStyleTable(&table);
  EXPECT_EQ(1, context.plotStyleType());
  hosted->dbImpl()->m_PSTYLEMODE = 0; // no setter: a drawing file sets it
  EXPECT_EQ(2, context.plotStyleType());
  context.setPlotStyleTable(nullptr);

  const NyDbObjectId layer = hosted->getLayerZeroId();
  EXPECT_EQ(layer.stub(), context.idFromHandle(layer.getHandle()));
  EXPECT_EQ(layer.stub(), NyDbObject::cast(context.openDrawable(layer.stub()).get())->id());
  EXPECT_EQ(nullptr, context.materialIdByName(nullptr, NyString(L"NoSuchMaterial")));
  context.setDatabase(nullptr);
}

TEST_F(NyGiContextForDbDatabaseTest, SwitchesAndMode)
{
  context.setContextMode(2);
  EXPECT_EQ(2, context.contextMode());
  context.setContextMode(1);
  EXPECT_EQ(1, context.contextMode());
  context.setContextMode(3);
  EXPECT_EQ(0, context.contextMode());
  EXPECT_EQ(7u, context.valueUnlessFlag0x1000(7));
  context.setFlag(NyGiContextForDbDatabase::kSuppressValue, true);
  EXPECT_EQ(0u, context.valueUnlessFlag0x1000(7));
}

TEST_F(NyGiContextForDbDatabaseTest, FilterTakesResidentDrawablesOnly)
{
  const NyDbObjectId id = addObject(db.get(), 1);
  NyDbObjectPtr resident = id.safeOpenObject();
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  EXPECT_TRUE(context.filterDrawable(1, resident.get(), 0));
  EXPECT_FALSE(context.filterDrawable(0, resident.get(), 0));
  EXPECT_FALSE(context.filterDrawable(1, resident.get(), 0x1000000));
  EXPECT_FALSE(context.filterDrawable(1, loose.get(), 0));
}

TEST_F(NyGiContextForDbDatabaseTest, ADestroyedDatabaseIsForgotten)
{
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  context.setDatabase(other.get());
  // Moving to another database stops watching the first.
  context.setDatabase(db.get());
  other = nullptr;
  EXPECT_EQ(db.get(), context.database());
  context.setDatabase(db.get(), false);
  context.setDatabase(db.get(), true);
  db = nullptr;
  EXPECT_EQ(nullptr, context.database());
  EXPECT_EQ(4u, context.numberOfIsolines());
}

TEST_F(NyGiContextForDbDatabaseTest, SelectionStyles)
{
  FadingHost host;
  NyDbDatabasePtr hosted = NyDbDatabase::createObject(&host);
  context.setDatabase(hosted.get());
  NyGiSelectionStyleSet styles;
  styles.style(true, true).face.flags = NyGiSelectionStyleSet::kCallerSwitch;
  ASSERT_TRUE(context.selectionStyle(0, styles));
  for (bool b : {false, true})
  {
    const NyGiSelectionStyleSet::Style& plain = styles.style(false, b);
    EXPECT_EQ(0x11u, plain.edge.flags);
    EXPECT_EQ(0x1u, plain.face.flags);
    EXPECT_EQ(255u, plain.face.alpha);
    EXPECT_TRUE(plain.face.color.isByColor());
    const NyGiSelectionStyleSet::Style& selected = styles.style(true, b);
    EXPECT_EQ(0x15u, selected.edge.flags);
    EXPECT_EQ(128u, selected.edge.alpha);
    EXPECT_EQ(5u, selected.edge.size);
    EXPECT_EQ(140u, selected.face.alpha);
    // Without a selection colour of the host's, the built-in blue.
    EXPECT_EQ(48, selected.face.color.red());
    EXPECT_EQ(115, selected.face.color.green());
    EXPECT_EQ(250, selected.face.color.blue());
  }
  // The caller's switch on the second selected style is kept.
  EXPECT_EQ(0xDu, styles.style(true, true).face.flags);
  EXPECT_EQ(0x5u, styles.style(true, false).face.flags);

  // A host colour index replaces the colour of every part that takes the selection colour.
  host.selectionColor = 0x10001;
  ASSERT_TRUE(context.selectionStyle(0, styles));
  EXPECT_EQ(1, styles.style(true, false).edge.color.colorIndex());
  EXPECT_EQ(1, styles.style(true, true).face.color.colorIndex());
  EXPECT_TRUE(styles.style(false, false).edge.color.isByColor());

  // Selection effects off: the default answer, the styles untouched.
  host.selectionEffect = 0;
  styles.style(false, false).edge.flags = 0x77;
  EXPECT_FALSE(context.selectionStyle(0, styles));
  EXPECT_EQ(0x77u, styles.style(false, false).edge.flags);
  context.setDatabase(nullptr);
}
