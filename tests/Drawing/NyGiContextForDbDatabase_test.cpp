// Tests of the drawing context of a drawing database: its answers without a database, from the
// header variables and host settings, its switches, and how it follows its database.
#include "DrawingTestSupport.h"
#include "NyDbHostAppServices.h"
#include "NyDbDictionary.h"
#include "NyDbPlaceHolder.h"
#include "NyGiContextForDbDatabase.h"
#include "NyRxDynamicLinker.h"
#include "NyRxRasterServices.h"
#include "NyStreamBuf.h"

#include <gtest/gtest.h>

namespace
{
// Three styles ("Thin", "Heavy", "Broken") with lineweight positions 0, 2 and 5, and two
// lineweights 0.13 and 0.25.
NyPsPlotStyleTablePtr makeTable(NyPsPlotStyleServices& services)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  const double positions[] = {0.0, 2.0, 5.0};
  const wchar_t* names[] = {L"Thin", L"Heavy", L"Broken"};
  for (int i = 0; i < 3; ++i)
  {
    NyPsPlotStylePtr style = table->addNewPlotStyle(NyString(names[i]));
    NyPsPlotStyleData data;
    style->getData(data);
    data.lineweight = positions[i];
    style->setData(data);
  }
  NyArray<double> lineweights;
  lineweights.append(0.13);
  lineweights.append(0.25);
  table->setLineweights(lineweights);
  return table;
}

// The plot-style services module: hands out a new table of makeTable for any stream.
class FakePlotStyleServices : public NyPsPlotStyleServicesImpl
{
public:
  static int loads;
  NyPsPlotStyleTablePtr loadPlotStyleTable(NyStreamBuf*) override
  {
    ++loads;
    return makeTable(*this);
  }
};
int FakePlotStyleServices::loads = 0;

// The raster services module: records the paths it is asked to read, reads nothing.
class FakeRasterServices : public NyRxRasterServices
{
public:
  static std::vector<NyString> paths;
  void initApp() override {}
  void uninitApp() override {}
  NyGiRasterImagePtr loadRasterImage(const NyString& fileName, const NyUInt32*) override
  {
    paths.push_back(fileName);
    return NyGiRasterImagePtr();
  }
  NyGiRasterImagePtr loadRasterImage(NyStreamBuf*, const NyUInt32*) override
  {
    return NyGiRasterImagePtr();
  }
  bool saveRasterImage(const NyGiRasterImage*, const NyString&, const NyUInt32*) override
  {
    return false;
  }
  bool saveRasterImage(const NyGiRasterImage*, const NyString&, NyUInt32, const NyUInt32*) override
  {
    return false;
  }
  bool saveRasterImageToStream(const NyGiRasterImage*, NyUInt32, NyStreamBuf*,
                               const NyUInt32*) override
  {
    return false;
  }
  bool convertRasterImage(NyStreamBuf*, NyStreamBuf*, NyUInt32, const NyUInt32*,
                          const NyUInt32*) override
  {
    return false;
  }
  NyArray<NyUInt32> getRasterImageTypes() const override { return NyArray<NyUInt32>(); }
  NyString mapTypeToExtension(NyUInt32, NyString*) const override { return NyString(); }
  NyUInt32 mapExtension(const NyString&) const override { return kNoRasterType; }
  NyUInt32 getImageFileType(const NyString&) const override { return kNoRasterType; }
  NyUInt32 getImageStreamType(NyStreamBuf*) const override { return kNoRasterType; }
};
std::vector<NyString> FakeRasterServices::paths;

// Finds every file in "/found", except "missing.png".
class FindingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  NyString findFile(const NyString& fileName, NyDbDatabase*, FindFileHint) override
  {
    return fileName == NyString(L"missing.png") ? NyString() : NyString(L"/found/") + fileName;
  }
};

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
  NyRxStaticModule<NyPsPlotStyleServicesImpl> services{NyString(kNyPsPlotStyleServicesName)};
  NyPsPlotStyleTablePtr table = makeTable(services);
  context.setPlotStyleTable(table.get());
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

TEST_F(NyGiContextForDbDatabaseTest, PlotStylesOfPensAndNames)
{
  context.setDatabase(db.get());
  NyPsPlotStyleData values;
  values.lineweight = 7.0;
  // No table: the default values, index colours through the device's palette.
  context.plotStyleByColor(2, values);
  EXPECT_EQ(-1.0, values.lineweight);
  EXPECT_EQ(1, values.color_policy);

  // The module reads the table the context keeps.
  ASSERT_NE(nullptr, nyRxLoadModule(NyString(kNyPsPlotStyleServicesName),
                                    &NyRxStaticModule<FakePlotStyleServices>::createModule));
  context.loadPlotStyleTable(nullptr);
  EXPECT_EQ(1, FakePlotStyleServices::loads);
  ASSERT_NE(nullptr, context.plotStyleTable());
  EXPECT_EQ(3u, context.plotStyleTable()->plotStyleSize());

  // Lineweight index 0 is the object's own (-1), 2 the second lineweight; an index past the
  // lineweights and pens outside the styles are the table's errors.
  context.plotStyleByColor(1, values);
  EXPECT_EQ(-1.0, values.lineweight);
  EXPECT_EQ(0, values.color_policy);
  context.plotStyleByColor(2, values);
  EXPECT_EQ(0.25, values.lineweight);
  for (int pen : {0, 3, 4})
    EXPECT_THROW(context.plotStyleByColor(pen, values), NyError) << "pen " << pen;

  // By name: the entry of the plot-style name dictionary that holds the id.
  NyDbDictionaryPtr names(
      db->getPlotStyleNameDictionaryId(true).safeOpenObject(NyDb::kForWrite).get());
  NyDbObjectPtr heavy(NyDbPlaceHolder::desc()->create().get());
  names->setAt(NyString(L"Heavy"), heavy.get());
  NyDbObjectPtr unknown(NyDbPlaceHolder::desc()->create().get());
  names->setAt(NyString(L"Unknown"), unknown.get());
  names = nullptr;
  context.plotStyleByName(heavy->id(), values);
  EXPECT_EQ(0.25, values.lineweight);
  values.lineweight = 7.0;
  context.plotStyleByName(unknown->id(), values);
  EXPECT_EQ(-1.0, values.lineweight);
  context.setPlotStyleTable(nullptr);
}

TEST_F(NyGiContextForDbDatabaseTest, RasterImagesAreFoundThroughTheHost)
{
  NyRxObjectPtr found =
      NyGiContextForDbDatabase::desc()->getProtocolExtension(NyGiRasterImageLoaderPE::desc());
  const NyGiRasterImageLoaderPE* loader = NyGiRasterImageLoaderPE::cast(found.get());
  ASSERT_NE(nullptr, loader);
  FindingHost host;
  NyDbDatabasePtr hosted = NyDbDatabase::createObject(&host);
  // Without the raster services nothing is read.
  EXPECT_TRUE(loader->loadRasterImage(NyString(L"a.png"), hosted.get(), 0).isNull());

  ASSERT_NE(nullptr, nyRxLoadModule(NyString(L"RxRasterServices"),
                                    &NyRxStaticModule<FakeRasterServices>::createModule));
  FakeRasterServices::paths.clear();
  loader->loadRasterImage(NyString(L"a.png"), hosted.get(), 0);
  loader->loadRasterImage(NyString(L"missing.png"), hosted.get(), 0);
  loader->loadRasterImage(NyString(L"b.png"), nullptr, 0);
  ASSERT_EQ(2u, FakeRasterServices::paths.size());
  EXPECT_EQ(NyString(L"/found/a.png"), FakeRasterServices::paths[0]);
  EXPECT_EQ(NyString(L"b.png"), FakeRasterServices::paths[1]);
}
