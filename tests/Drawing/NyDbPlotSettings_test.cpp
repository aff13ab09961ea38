// Tests of NyDbPlotSettings: defaults, DWG and DXF filing by version, shade-plot rules, the
// round trip of the shade fields, plot transparency, file dependencies, copyFrom and the two
// protocol extensions.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbPlotSettings.h"
#include "NyDbPlotSettingsPE.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbVisualStyle.h"
#include "NyDbXrecord.h"
#include "NyFileDependencyManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class NyDbPlotSettingsTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbXrecord::rxInit();
    db->initialize(0);
    NySmartPtr<NyDbViewTableRecord> view(new NyDbViewTableRecord(), kNyRxObjAttach);
    view->setName(L"Front");
    NyDbObjectPtr table = db->getViewTableId().safeOpenObject(NyDb::kForWrite);
    viewId = NyDbSymbolTable::cast(table.get())->add(view.get());
    shadeId = addObject(db.get(), 7);
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    NyDbXrecord::rxUninit();
  }

  NyDbSetPlotSettingsPE* pe() { return NyDbSetPlotSettingsPE::instance(); }

  // Plot settings with every field away from its default.
  NyDbPlotSettingsPtr filled(NyDbPlotSettings* settings = nullptr)
  {
    NyDbPlotSettingsPtr ps(settings ? settings : new NyDbPlotSettings(), kNyRxObjAttach);
    ps->setPlotSettingsName(L"Setup A");
    pe()->setPlotCfgName(ps.get(), L"Plotter.pc3");
    pe()->setPlotLayoutFlags(ps.get(), 0x1 | 0x4 | 0x8 | 0x40 | 0x100);
    pe()->setPlotPaperMargins(ps.get(), 1, 2, 3, 4);
    pe()->setPlotPaperSize(ps.get(), 210, 297);
    pe()->setCanonicalMediaName(ps.get(), L"ISO_A4");
    pe()->setPlotOrigin(ps.get(), NyGePoint2d(5, 6));
    pe()->setPlotPaperUnits(ps.get(), NyDbPlotSettings::kMillimeters);
    pe()->setPlotRotation(ps.get(), NyDbPlotSettings::k270degrees);
    pe()->setPlotType(ps.get(), NyDbPlotSettings::kView);
    pe()->setPlotWindowArea(ps.get(), -1, -2, 30, 40);
    pe()->setPlotViewId(ps.get(), viewId);
    pe()->setCustomPrintScale(ps.get(), 2, 5);
    pe()->setCurrentStyleSheet(ps.get(), L"mono.ctb");
    pe()->setStdScaleType(ps.get(), NyDbPlotSettings::k1_50);
    pe()->setStdScale(ps.get(), 0.02);
    ps->setPaperImageOrigin(NyGePoint2d(0.5, 0.25));
    ps->setPreferredMediaName(L"Preferred");
    ps->setShadePlot(NyDbPlotSettings::kVisualStyle, shadeId);
    ps->setShadePlotResLevel(NyDbPlotSettings::kCustom);
    ps->setShadePlotCustomDpi(450);
    return ps;
  }

  // Every plot field as text, for comparing two objects in one assertion.
  static std::string describe(const NyDbPlotSettings* ps, bool withShade = true)
  {
    double l, b, r, t, w, h, x, y, x0, y0, x1, y1, num, den, std;
    ps->getPlotPaperMargins(l, b, r, t);
    ps->getPlotPaperSize(w, h);
    ps->getPlotOrigin(x, y);
    ps->getPlotWindowArea(x0, y0, x1, y1);
    ps->getCustomPrintScale(num, den);
    ps->getStdScale(std);
    char text[1024];
    snprintf(text, sizeof text,
             "name=%s cfg=%s flags=%x margins=%g,%g,%g,%g paper=%gx%g media=%s origin=%g,%g "
             "units=%d rot=%d type=%d window=%g,%g,%g,%g view=%s scale=%g/%g sheet=%s std=%d,%g "
             "image=%g,%g",
             static_cast<const char*>(ps->plotSettingsName()),
             static_cast<const char*>(ps->plotCfgName()), ps->plotLayoutFlags(), l, b, r, t, w, h,
             static_cast<const char*>(ps->canonicalMediaName()), x, y, ps->plotPaperUnits(),
             ps->plotRotation(), ps->plotType(), x0, y0, x1, y1,
             static_cast<const char*>(ps->plotViewName()), num, den,
             static_cast<const char*>(ps->currentStyleSheet()), ps->stdScaleType(), std,
             ps->paperImageOrigin().x, ps->paperImageOrigin().y);
    std::string result = text;
    if (withShade)
    {
      snprintf(text, sizeof text, " shade=%d,%d,%d id=%s", ps->shadePlot(), ps->shadePlotResLevel(),
               ps->shadePlotCustomDpi(), ps->shadePlotId().isNull() ? "null" : "set");
      result += text;
    }
    return result;
  }

  NyDbObjectId viewId;
  NyDbObjectId shadeId;
};

TEST_F(NyDbPlotSettingsTest, ANewObjectHasTheDocumentedDefaults)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  double num = 0, den = 0, scale = 0;
  ps->getCustomPrintScale(num, den);
  ps->getStdScale(scale);
  EXPECT_EQ(NyString(L"None"), ps->plotCfgName());
  EXPECT_EQ(NyDbPlotSettings::kLayout, ps->plotType());
  EXPECT_EQ(NyDbPlotSettings::k1_1, ps->stdScaleType());
  EXPECT_EQ(1.0, scale);
  EXPECT_EQ(1.0, num);
  EXPECT_EQ(1.0, den);
  EXPECT_EQ(0x2B0, ps->plotLayoutFlags());
  EXPECT_TRUE(ps->useStandardScale() && ps->plotPlotStyles() && ps->printLineweights() &&
              ps->drawViewportsFirst());
  EXPECT_FALSE(ps->plotViewportBorders() || ps->showPlotStyles() || ps->plotCentered() ||
               ps->plotHidden() || ps->scaleLineweights() || ps->modelType());
  EXPECT_EQ(NyDbPlotSettings::kAsDisplayed, ps->shadePlot());
  EXPECT_EQ(NyDbPlotSettings::kNormal, ps->shadePlotResLevel());
  EXPECT_EQ(300, ps->shadePlotCustomDpi());
  // The stored device name "none_device" reads as "None" in any case.
  pe()->setPlotCfgName(ps.get(), L"NONE_DEVICE");
  EXPECT_EQ(NyString(L"None"), ps->plotCfgName());
}

TEST_F(NyDbPlotSettingsTest, FlagSettersChangeOnlyTheirBit)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  struct Case
  {
    void (NyDbPlotSettings::*set)(bool);
    NyUInt16 bit;
  } cases[] = {{&NyDbPlotSettings::setPlotViewportBorders, 0x1},
               {&NyDbPlotSettings::setShowPlotStyles, 0x2},
               {&NyDbPlotSettings::setPlotHidden, 0x8},
               {&NyDbPlotSettings::setPlotPlotStyles, 0x20},
               {&NyDbPlotSettings::setScaleLineweights, 0x40},
               {&NyDbPlotSettings::setPrintLineweights, 0x80},
               {&NyDbPlotSettings::setDrawViewportsFirst, 0x200},
               {&NyDbPlotSettings::setModelType, 0x400}};
  for (const Case& c : cases)
  {
    const NyUInt16 before = ps->plotLayoutFlags();
    (ps.get()->*c.set)(!(before & c.bit));
    EXPECT_EQ(before ^ c.bit, ps->plotLayoutFlags()) << "bit " << c.bit;
    (ps.get()->*c.set)((before & c.bit) != 0);
    EXPECT_EQ(before, ps->plotLayoutFlags()) << "bit " << c.bit;
  }
}

TEST_F(NyDbPlotSettingsTest, ShadePlotSettersCheckTheirInput)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  EXPECT_EQ(eInvalidInput, ps->setShadePlot(NyDbPlotSettings::kVisualStyle));
  EXPECT_EQ(eInvalidInput, ps->setShadePlot(NyDbPlotSettings::kRenderPreset));
  EXPECT_EQ(NyDbPlotSettings::kAsDisplayed, ps->shadePlot());
  EXPECT_EQ(eOk, ps->setShadePlot(NyDbPlotSettings::kVisualStyle, shadeId));
  EXPECT_EQ(shadeId, ps->shadePlotId());
  EXPECT_EQ(eOk, ps->setShadePlot(NyDbPlotSettings::kHidden));
  EXPECT_TRUE(ps->shadePlotId().isNull());
  EXPECT_EQ(eOk, ps->setShadePlot(NyDbPlotSettings::kWireframe, shadeId));
  EXPECT_TRUE(ps->shadePlotId().isNull()) << "only visual styles and presets keep an id";

  try
  {
    ps->setShadePlotCustomDpi(150);
    ADD_FAILURE() << "a custom DPI needs the custom level";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  ps->setShadePlotResLevel(NyDbPlotSettings::kCustom);
  try
  {
    ps->setShadePlotCustomDpi(99);
    ADD_FAILURE() << "99 DPI is below the minimum";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(300, ps->shadePlotCustomDpi());
  ps->setShadePlotCustomDpi(100);
  EXPECT_EQ(100, ps->shadePlotCustomDpi());
}

TEST_F(NyDbPlotSettingsTest, ShadePlotIsWireframeWithoutAShadeObject)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  EXPECT_TRUE(ps->shadePlotIsWireframe());
  EXPECT_FALSE(ps->shadePlotIsRaster());
  // Any object other than a wireframe visual style plots as raster.
  ps->setShadePlot(NyDbPlotSettings::kRenderPreset, shadeId);
  EXPECT_FALSE(ps->shadePlotIsWireframe());
  EXPECT_TRUE(ps->shadePlotIsRaster());
  // Visual styles by their type.
  for (NyGiVisualStyle::Type type : {NyGiVisualStyle::k2DWireframe, NyGiVisualStyle::kConceptual})
  {
    NySmartPtr<NyDbVisualStyle> style = NyDbVisualStyle::createObject();
    ASSERT_TRUE(style->setType(type));
    const NyDbObjectId styleId = db->addNyDbObject(style.get());
    style = nullptr;
    ps->setShadePlot(NyDbPlotSettings::kVisualStyle, styleId);
    EXPECT_EQ(type == NyGiVisualStyle::k2DWireframe, ps->shadePlotIsWireframe()) << type;
  }
}

TEST_F(NyDbPlotSettingsTest, TheCopyFilerCarriesEveryFieldAndThePreferredMedia)
{
  NyDbPlotSettingsPtr source = filled();
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(db.get());
  source->dwgOutFields(&filer);
  filer.rewind();
  NyDbPlotSettingsPtr copy(new NyDbPlotSettings(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_EQ(describe(source.get()), describe(copy.get()));
  EXPECT_EQ(NyString(L"Preferred"), copy->preferredMediaName());
}

TEST_F(NyDbPlotSettingsTest, DrawingFileVersionsDecideTheShadeFieldsAndTheViewForm)
{
  struct Case
  {
    int version;
    bool shadeFields;
    bool shadeId;
  } cases[] = {{NyDb::kDHL_1015, false, false},
               {NyDb::kDHL_1800, true, false},
               {NyDb::kDHL_1021, true, true},
               {NyDb::kDHL_1032, true, true}};
  for (const Case& c : cases)
  {
    NyDbPlotSettingsPtr source = filled();
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, c.version);
    filer.setDatabase(db.get());
    source->dwgOutFields(&filer);
    filer.rewind();
    NyDbPlotSettingsPtr copy(new NyDbPlotSettings(), kNyRxObjAttach);
    copy->setShadePlotResLevel(NyDbPlotSettings::kMaximum);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer)) << c.version;
    EXPECT_EQ(describe(source.get(), false), describe(copy.get(), false)) << c.version;
    EXPECT_EQ(viewId, copy->plotViewId()) << "by name or by pointer, version " << c.version;
    EXPECT_EQ(c.shadeFields ? NyDbPlotSettings::kVisualStyle : NyDbPlotSettings::kAsDisplayed,
              copy->shadePlot())
        << c.version;
    EXPECT_EQ(c.shadeFields ? NyDbPlotSettings::kCustom : NyDbPlotSettings::kNormal,
              copy->shadePlotResLevel())
        << c.version;
    EXPECT_EQ(c.shadeFields ? 450 : 300, copy->shadePlotCustomDpi()) << c.version;
    EXPECT_EQ(c.shadeId, !copy->shadePlotId().isNull()) << c.version;
    EXPECT_TRUE(copy->preferredMediaName().isEmpty()) << "drawing files do not carry it";
    EXPECT_EQ(filer.tell(), static_cast<NyUInt64>(filer.stream()->length())) << c.version;
  }
}

TEST_F(NyDbPlotSettingsTest, AnUnknownViewNameReadsAsNoView)
{
  NyDbPlotSettingsPtr source = filled();
  NyDbObjectPtr view = viewId.safeOpenObject(NyDb::kForWrite);
  NyDbSymbolTableRecord::cast(view.get())->setName(L"Renamed");
  view = nullptr;
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1015);
  filer.setDatabase(db.get());
  source->dwgOutFields(&filer);
  filer.rewind();
  NyDbPlotSettingsPtr copy(new NyDbPlotSettings(), kNyRxObjAttach);
  copy->dwgInFields(&filer);
  EXPECT_EQ(viewId, copy->plotViewId());
  // A view that is no view table record gives an empty name.
  pe()->setPlotViewId(copy.get(), shadeId);
  EXPECT_TRUE(copy->plotViewName().isEmpty());
}

TEST_F(NyDbPlotSettingsTest, DwgWritesTheModelBitFromTheRecordsOwnTest)
{
  NyDbPlotSettingsPtr plain(new NyDbPlotSettings(true), kNyRxObjAttach);
  NyDbLayoutPtr sheet(new NyDbLayout(), kNyRxObjAttach);
  db->addNyDbObject(sheet.get());
  sheet->setBlockTableRecordId(db->getPaperSpaceId());
  pe()->setPlotLayoutFlags(sheet.get(), 0x400);
  for (NyDbPlotSettings* ps :
       {static_cast<NyDbPlotSettings*>(plain.get()), static_cast<NyDbPlotSettings*>(sheet.get())})
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    ps->NyDbPlotSettings::dwgOutFields(&filer);
    filer.rewind();
    NyDbPlotSettingsPtr copy(new NyDbPlotSettings(), kNyRxObjAttach);
    copy->dwgInFields(&filer);
    EXPECT_EQ(ps == plain.get(), copy->modelType()) << static_cast<const char*>(ps->isA()->name());
  }
  // DXF keeps the word as stored.
  GroupDxfFiler dxf;
  dxf.db = db.get();
  sheet->NyDbPlotSettings::dxfOutFields(&dxf);
  for (const GroupDxfFiler::Group& g : dxf.groups)
    if (g.code == 70) EXPECT_EQ(0x400, g.value->getInt16());
}

TEST_F(NyDbPlotSettingsTest, DxfGroupsByVersionAndTheirRoundTrip)
{
  struct Case
  {
    int version;
    bool shadeGroups;
    bool idGroup;
  } cases[] = {{NyDb::kDHL_1015, false, false},
               {NyDb::kDHL_1800a, true, false},
               {NyDb::kDHL_1800, true, false},
               {NyDb::kDHL_2100a, true, true}};
  for (const Case& c : cases)
  {
    NyDbPlotSettingsPtr source = filled();
    pe()->setPlotCfgName(source.get(), L"NONE_DEVICE");
    GroupDxfFiler filer;
    filer.db = db.get();
    filer.version = c.version;
    source->dxfOutFields(&filer);
    const std::vector<int> codes = filer.codes();
    auto has = [&](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    EXPECT_EQ(c.shadeGroups, has(76) && has(77) && has(78)) << c.version;
    EXPECT_EQ(c.idGroup, has(333)) << c.version;
    for (const GroupDxfFiler::Group& g : filer.groups)
      if (g.code == 2) EXPECT_EQ(NyString(L"NONE_DEVICE"), g.value->getString());

    filer.rewind();
    NyDbPlotSettingsPtr copy(new NyDbPlotSettings(), kNyRxObjAttach);
    // Skip the common object groups.
    while (filer.peekCode() != 100 ||
           filer.groups[filer.next].value->getString() != NyString(NyDbNames::kPlotSettingsClass))
      filer.nextItem();
    ASSERT_EQ(eOk, copy->NyDbPlotSettings::dxfInFields(&filer)) << c.version;
    EXPECT_EQ(describe(source.get(), false), describe(copy.get(), false)) << c.version;
    EXPECT_EQ(c.shadeGroups ? NyDbPlotSettings::kVisualStyle : NyDbPlotSettings::kAsDisplayed,
              copy->shadePlot());
    EXPECT_EQ(c.shadeGroups ? 450 : 300, copy->shadePlotCustomDpi());
    EXPECT_EQ(c.idGroup, copy->shadePlotId() == shadeId);
  }
}

TEST_F(NyDbPlotSettingsTest, DxfWithoutTheSubclassKeepsEveryField)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  ps->setShadePlot(NyDbPlotSettings::kHidden);
  GroupDxfFiler filer;
  filer.add(100)->setString(L"AcDbOther");
  EXPECT_EQ(eOk, ps->dxfInFields(&filer));
  EXPECT_EQ(NyDbPlotSettings::kHidden, ps->shadePlot());
}

TEST_F(NyDbPlotSettingsTest, TheShadeFieldsTravelThroughOlderVersionsInARoundTripRecord)
{
  struct Case
  {
    const char* what;
    int version;
    bool hidden;
    bool withId;
    std::vector<int> codes;
  } cases[] = {
      {"R2000, hidden", NyDb::kDHL_1015, true, false, {102, 70, 102, 70, 102, 70}},
      {"R2000, hidden and an id",
       NyDb::kDHL_1015,
       true,
       true,
       {102, 330, 102, 70, 102, 70, 102, 70}},
      {"R2004 with an id", NyDb::kDHL_1800, false, true, {102, 330}},
      {"R2004 without an id", NyDb::kDHL_1800, true, false, {}},
      {"R2000 with the defaults", NyDb::kDHL_1015, false, false, {}},
      {"R2007", NyDb::kDHL_1021, true, true, {}},
  };
  for (const Case& c : cases)
  {
    NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
    const NyDbObjectId id = db->addNyDbObject(ps.get());
    if (c.withId)
      ps->setShadePlot(c.hidden ? NyDbPlotSettings::kHidden : NyDbPlotSettings::kVisualStyle,
                       shadeId);
    if (c.withId && c.hidden) ps->plotImpl()->m_shadePlotId = shadeId;
    if (c.hidden && !c.withId) ps->setShadePlot(NyDbPlotSettings::kHidden);
    ps->setShadePlotResLevel(NyDbPlotSettings::kCustom);
    if (!c.hidden && !c.withId) ps->setShadePlotResLevel(NyDbPlotSettings::kNormal);
    const NyDbObjectId expectedId = ps->shadePlotId();
    const NyDbPlotSettings::ShadePlotResLevel expectedLevel = ps->shadePlotResLevel();
    ps->plotImpl()->decomposeForSave(ps.get(), 0, c.version);

    NyDbXrecordPtr xrec = nyDbGetExtensionXrecord(ps.get(), NyString(NyDbNames::kXrecRoundTrip));
    std::vector<int> codes;
    if (xrec)
      for (NyResBufPtr item = xrec->rbChain(); item; item = item->next())
        codes.push_back(item->restype());
    EXPECT_EQ(c.codes, codes) << c.what;
    xrec = nullptr;
    if (c.codes.empty()) continue;

    // A load of that file: the fields come back from the record, which goes.
    if (c.version <= NyDb::kDHL_1015)
    {
      ps->plotImpl()->m_shadePlot = 0;
      ps->plotImpl()->m_shadePlotResLevel = 2;
    }
    ps->plotImpl()->m_shadePlotId = NyDbObjectId();
    ps->plotImpl()->composeForLoad(ps.get(), 0, c.version, nullptr);
    EXPECT_EQ(expectedId, ps->shadePlotId()) << c.what;
    EXPECT_EQ(expectedLevel, ps->shadePlotResLevel()) << c.what;
    EXPECT_TRUE(ps->extensionDictionary().isNull()) << c.what;
    (void)id;
  }
}

TEST_F(NyDbPlotSettingsTest, PlotTransparencyLivesInExtendedData)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  db->addNyDbObject(ps.get());
  EXPECT_FALSE(ps->plotTransparency());
  ps->setPlotTransparency(true);
  EXPECT_TRUE(ps->plotTransparency());
  NyResBufPtr data = ps->xData(NyString(NyDbNames::kPlotTransparency));
  ASSERT_TRUE(data && data->next());
  EXPECT_EQ(1071, data->next()->restype());
  EXPECT_EQ(1, data->next()->getInt32());
  ps->setPlotTransparency(false);
  EXPECT_FALSE(ps->plotTransparency()) << "a second item of 0 reads false";
  EXPECT_FALSE(db->getRegAppTableId().isNull());
}

TEST_F(NyDbPlotSettingsTest, DeviceFilesEndingInPc3BecomeFileDependencies)
{
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  db->addNyDbObject(ps.get());
  NyFileDependencyManager* manager = nyDbFileDependencyManager(db.get());
  const NyString config(NyDbNames::kPlotConfigFeature);
  const NyString style(NyDbNames::kPlotStyleFeature);

  pe()->setPlotCfgName(ps.get(), L"DWG To PDF");
  EXPECT_EQ(0, manager->entryCount());
  pe()->setPlotCfgName(ps.get(), L"Office.PC3");
  EXPECT_EQ(1, manager->countEntry(config, L"Office.PC3"));
  pe()->setPlotCfgName(ps.get(), L"Other.pc3");
  EXPECT_EQ(0, manager->countEntry(config, L"Office.PC3")) << "the old entry is released";
  EXPECT_EQ(1, manager->countEntry(config, L"Other.pc3"));
  pe()->setCurrentStyleSheet(ps.get(), L"acad.ctb");
  EXPECT_EQ(1, manager->countEntry(style, L"acad.ctb"));

  // A file read registers the same way; an in-memory copy does not.
  NyDbPlotSettingsPtr read(new NyDbPlotSettings(), kNyRxObjAttach);
  db->addNyDbObject(read.get());
  for (NyDb::FilerType type : {NyDb::kCopyFiler, NyDb::kFileFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    ps->dwgOutFields(&filer);
    filer.rewind();
    read->dwgInFields(&filer);
    EXPECT_EQ(type == NyDb::kFileFiler ? 2 : 1, manager->countEntry(config, L"Other.pc3"))
        << "filer type " << type;
  }

  // Erasing releases the device entry, unerasing makes it again.
  ps->erase();
  EXPECT_EQ(1, manager->countEntry(config, L"Other.pc3"));
  ps->erase(false);
  EXPECT_EQ(2, manager->countEntry(config, L"Other.pc3"));
}

TEST_F(NyDbPlotSettingsTest, CopyFromTakesPlotFieldsAndExtendedDataButKeepsReactors)
{
  NyDbLayoutPtr layout = NyDbLayoutPtr(NyDbLayout::cast(filled(new NyDbLayout()).get()));
  layout->setLayoutName(L"Sheet");
  db->addNyDbObject(layout.get());
  layout->setPlotTransparency(true);
  NyDbPlotSettingsPtr target(new NyDbPlotSettings(), kNyRxObjAttach);
  db->addNyDbObject(target.get());
  const NyDbObjectId reactor = addObject(db.get());
  target->addPersistentReactor(reactor);

  target->copyFrom(layout.get());
  EXPECT_EQ(describe(layout.get()), describe(target.get()));
  EXPECT_TRUE(target->plotTransparency());
  EXPECT_EQ(NyString(L"Preferred"), target->preferredMediaName());
  ASSERT_EQ(1u, target->getPersistentReactors().length());
  EXPECT_EQ(reactor, target->getPersistentReactors()[0]);

  struct Bad
  {
    const NyRxObject* source;
    NyResult code;
  } bad[] = {{nullptr, eNullObjectPointer}, {db.get(), eWrongObjectType}};
  for (const Bad& b : bad)
  {
    try
    {
      target->copyFrom(b.source);
      ADD_FAILURE() << "expected " << b.code;
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(b.code, e.code());
    }
  }
}

TEST_F(NyDbPlotSettingsTest, RawSettersStoreWithoutChecks)
{
  EXPECT_EQ(eNullPtr, pe()->setPlotPaperSize(nullptr, 1, 1));
  EXPECT_EQ(eNullPtr, pe()->setPlotCfgName(nullptr, L"x.pc3"));
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  EXPECT_EQ(eOk, pe()->setCustomPrintScale(ps.get(), 1, 0));
  EXPECT_EQ(eOk, pe()->setPlotRotation(ps.get(), 9));
  EXPECT_EQ(9, ps->plotRotation());
  NyDbAbstractPlotData* data = NyDbAbstractPlotData::cast(ps->queryX(NyDbAbstractPlotData::desc()));
  ASSERT_NE(nullptr, data);
  EXPECT_TRUE(std::isinf(data->customScale(ps.get())));
  EXPECT_EQ(NyDbSetPlotSettingsPE::instance(), ps->queryX(NyDbSetPlotSettingsPE::desc()));
}

TEST_F(NyDbPlotSettingsTest, PlotDataAnswersShadingAndHiddenLinesByTheModelTest)
{
  NyDbAbstractPlotDataForDbPlotSettings* data = NyDbAbstractPlotDataForDbPlotSettings::instance();
  for (bool model : {true, false})
  {
    NyDbPlotSettingsPtr ps(new NyDbPlotSettings(model), kNyRxObjAttach);
    ps->setShadePlot(NyDbPlotSettings::kHidden);
    data->setPlotHidden(ps.get(), true);
    EXPECT_EQ(model ? 2 : 1, data->shadePlot(ps.get())) << model;
    EXPECT_EQ(!model, data->isPlotHidden(ps.get())) << model;
    EXPECT_TRUE(ps->plotHidden());
    // Scale and plot-style writes do nothing on plot settings.
    data->setStdScaleType(ps.get(), NyDbPlotSettings::k1_100);
    data->setPlotStyleSheet(ps.get(), L"x.ctb");
    EXPECT_EQ(NyDbPlotSettings::k1_1, ps->stdScaleType());
    EXPECT_TRUE(ps->currentStyleSheet().isEmpty());
  }
  NyDbPlotSettingsPtr ps(new NyDbPlotSettings(), kNyRxObjAttach);
  try
  {
    data->setShadePlot(ps.get(), NyDbPlotSettings::kVisualStyle);
    ADD_FAILURE() << "a visual style needs an id";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_THROW(data->shadePlot(db.get()), NyError);
}
} // namespace
