// Tests of the plot settings validator: standard scales, the "None" device and its media,
// paper units, plot types, scale to fit and centring by hand-computed values, the closest media,
// and devices and plot-style tables offered by a protocol extension.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbPlotSettingsPE.h"
#include "NyDbPlotSettingsValidator.h"
#include "NyFileDependencyManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A device "Plotter.pc3" with one paper whose sizes it supplies on request, and one table.
class TestValidatorPE : public NyStaticRxObject<NyDbPlotSettingsValidatorPE>
{
public:
  NyResult appendDeviceNames(NyStringArray& devices) override
  {
    devices.append(NyString(L"Plotter.pc3"));
    return eOk;
  }
  NyResult loadMediaTable(const NyString& device, NyPlotMediaRecordArray& media, bool) override
  {
    if (device.iCompare(L"Plotter.pc3") != 0) return eInvalidInput;
    NyPlotMediaRecord record;
    record.canonicalName = L"Roll_A";
    record.localeName = L"Roll A";
    media.append(record);
    return eOk;
  }
  NyResult defaultMediaName(const NyString&, NyString& localeName) override
  {
    localeName = L"Roll A";
    return eOk;
  }
  NyResult completeMedia(const NyString&, NyPlotMediaRecord& media) override
  {
    ++completions;
    media.width = 10;
    media.height = 20;
    media.left = media.top = media.right = media.bottom = 0.5;
    media.units = NyDbPlotSettings::kInches;
    return eOk;
  }
  NyResult appendStyleSheetsFromPaths(NyStringArray&, NyDbHostAppServices*) override { return eOk; }
  NyResult appendStyleSheets(NyStringArray& sheets, NyDbDatabase*) override
  {
    sheets.append(NyString(L"mono.ctb"));
    return eOk;
  }
  int completions = 0;
};

class NyDbPlotSettingsValidatorTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    db->initialize(0);
    validator = nyDbNewPlotSettingsValidator();
    validator->refreshLists(nullptr);
    // A paper layout with its sheet viewport, whose view the recomputation reads.
    NyDbLayoutPtr sheet(new NyDbLayout(), kNyRxObjAttach);
    sheet->setLayoutName(L"Layout1");
    sheet->addToLayoutDict(db.get(), db->getPaperSpaceId());
    sheet->initialize();
    model = NyDbPlotSettingsPtr(sheet.get());
    NyDbSetPlotSettingsPE::instance()->setPlotType(sheet.get(), NyDbPlotSettings::kDisplay);
  }
  void TearDown() override
  {
    model = nullptr;
    validator = nullptr;
    DbObjectsTest::TearDown();
  }
  NyDbPlotSettingsValidatorImpl* impl()
  {
    return static_cast<NyDbPlotSettingsValidatorImpl*>(validator.get());
  }

  NyDbPlotSettingsValidatorPtr validator;
  NyDbPlotSettingsPtr model;
};

TEST_F(NyDbPlotSettingsValidatorTest, StandardScalesAreFoundFromTheLastTypeDown)
{
  struct Case
  {
    double factor;
    int type;
  } cases[] = {{1.0, NyDbPlotSettings::k1_1},
               {1.000005, NyDbPlotSettings::k1_1},
               {1.0001, -1},
               {0.5, NyDbPlotSettings::k1_2},
               {0.25, NyDbPlotSettings::k1_4},
               {0.125, NyDbPlotSettings::k1and1_2in_1ft},
               {0.0625, NyDbPlotSettings::k1_16},
               {1000, NyDbPlotSettings::k1000_1},
               {0.0006510416666667, NyDbPlotSettings::k1_128in_1ft}};
  for (const Case& c : cases)
    EXPECT_EQ(c.type, NyDbPlotSettingsValidator::findStandardScale(c.factor)) << c.factor;

  EXPECT_EQ(eOk, validator->setStandardScaleValue(model.get(), 0.125));
  double num = 0, den = 0, scale = 0;
  model->getCustomPrintScale(num, den);
  model->getStdScale(scale);
  EXPECT_EQ(NyDbPlotSettings::k1and1_2in_1ft, model->stdScaleType());
  EXPECT_EQ(1, num);
  EXPECT_EQ(8, den);
  EXPECT_EQ(0.125, scale);
  EXPECT_EQ(eInvalidInput, validator->setStandardScaleValue(model.get(), 1.0001));
  EXPECT_EQ(eOk, validator->setStandardScaleType(model.get(), NyDbPlotSettings::k100_1));
  model->getCustomPrintScale(num, den);
  EXPECT_EQ(100, num);
  EXPECT_EQ(1, den);
  EXPECT_EQ(eInvalidInput, validator->setStandardScaleType(
                               model.get(), static_cast<NyDbPlotSettings::StdScaleType>(35)));
  EXPECT_EQ(eInvalidInput, validator->setCustomScale(model.get(), 0, 1));
  EXPECT_EQ(eOk, validator->setCustomScale(model.get(), 1, 4));
  EXPECT_FALSE(model->useStandardScale());
}

TEST_F(NyDbPlotSettingsValidatorTest, TheNoneDeviceDefaultsToLetterInMillimetres)
{
  EXPECT_EQ(eOk, validator->setPlotDevice(model.get(), L"none"));
  EXPECT_EQ(NyString(NyDbNames::kNoneDevice), model->plotImpl()->m_plotCfgName);
  EXPECT_EQ(NyString(L"Letter_(8.50_x_11.00_Inches)"), model->canonicalMediaName());
  EXPECT_TRUE(model->preferredMediaName().isEmpty()) << "no media was asked for";
  double w, h, l, b, r, t;
  model->getPlotPaperSize(w, h);
  model->getPlotPaperMargins(l, b, r, t);
  EXPECT_DOUBLE_EQ(8.5 * 25.4, w);
  EXPECT_DOUBLE_EQ(11 * 25.4, h);
  EXPECT_DOUBLE_EQ(6.35, l);
  EXPECT_DOUBLE_EQ(6.35, b);
  EXPECT_DOUBLE_EQ(0.2500002 * 25.4, t);
  EXPECT_DOUBLE_EQ(0.2500002 * 25.4, r);
  EXPECT_EQ(46u, impl()->media().length());

  // An unknown device changes nothing.
  EXPECT_EQ(eInvalidInput, validator->setPlotDevice(model.get(), L"Nowhere"));
  EXPECT_EQ(NyString(L"None"), model->plotCfgName());
  NyWideNameArray names;
  names.append(L"kept");
  validator->getDevices(names);
  ASSERT_EQ(2u, names.length());
  EXPECT_EQ(NyString(L"kept"), NyString(names[0]));
  EXPECT_EQ(NyString(L"None"), NyString(names[1]));
}

TEST_F(NyDbPlotSettingsValidatorTest, MediaByLocaleNameAndThePaperUnitsThatFollow)
{
  validator->setPlotDevice(model.get(), L"None");
  EXPECT_EQ(eOk, validator->setMediaName(model.get(), L"ISO A4 (210.00 x 297.00 MM)"));
  EXPECT_EQ(NyString(L"ISO A4 (210.00 x 297.00 MM)"), model->canonicalMediaName());
  EXPECT_EQ(NyString(L"ISO A4 (210.00 x 297.00 MM)"), model->preferredMediaName());
  EXPECT_EQ(NyDbPlotSettings::kInches, model->plotPaperUnits()) << "units stay as they were";
  EXPECT_EQ(eOk, validator->setMediaName(model.get(), L"VGA_(480.00_x_640.00_Pixels)"));
  EXPECT_EQ(NyDbPlotSettings::kPixels, model->plotPaperUnits());
  EXPECT_EQ(eInvalidInput, validator->setPaperUnits(model.get(), NyDbPlotSettings::kInches))
      << "a pixel media takes pixel units only";
  db->setMEASUREMENT(1);
  EXPECT_EQ(eOk, validator->setMediaName(model.get(), L"ISO_A3_(420.00_x_297.00_MM)"));
  EXPECT_EQ(NyDbPlotSettings::kMillimeters, model->plotPaperUnits());
  EXPECT_EQ(eOk, validator->setPaperUnits(model.get(), NyDbPlotSettings::kInches));
  EXPECT_EQ(eInvalidInput, validator->setMediaName(model.get(), L"No such paper"));

  // Plot settings outside a database take the media's own units.
  NyDbPlotSettingsPtr loose(new NyDbPlotSettings(true), kNyRxObjAttach);
  validator->setPlotDevice(loose.get(), L"None", L"ISO_A4_(210.00_x_297.00_MM)");
  EXPECT_EQ(NyDbPlotSettings::kMillimeters, loose->plotPaperUnits());
  EXPECT_EQ(NyString(L"ISO_A4_(210.00_x_297.00_MM)"), loose->preferredMediaName());
}

TEST_F(NyDbPlotSettingsValidatorTest, UserMediaAddsThePreviousPaperSize)
{
  validator->setPlotDevice(model.get(), L"None");
  EXPECT_EQ(eOk, validator->setMediaName(model.get(), L"none_user_media"));
  ASSERT_EQ(47u, impl()->media().length());
  EXPECT_EQ(NyString(L"Previous paper size (8.50 x 11.00 Inches)"), impl()->media()[46].localeName);
  EXPECT_EQ(eOk, validator->setMediaName(model.get(), L"ISO_A4_(210.00_x_297.00_MM)"));
  EXPECT_EQ(46u, impl()->media().length());
}

TEST_F(NyDbPlotSettingsValidatorTest, PlotTypeChecks)
{
  NyDbPlotSettingsPtr paper(new NyDbPlotSettings(false), kNyRxObjAttach);
  NyDbPlotSettingsPtr modelSheet(new NyDbPlotSettings(true), kNyRxObjAttach);
  EXPECT_EQ(eInvalidInput, validator->setPlotType(modelSheet.get(), NyDbPlotSettings::kLayout));
  EXPECT_EQ(eInvalidInput, validator->setPlotType(paper.get(), NyDbPlotSettings::kLimits));
  EXPECT_EQ(eInvalidInput, validator->setPlotType(model.get(), NyDbPlotSettings::kWindow))
      << "no window yet";
  EXPECT_EQ(eOk, validator->setPlotType(model.get(), NyDbPlotSettings::kLayout));
  EXPECT_EQ(eInvalidInput,
            validator->setPlotType(model.get(), static_cast<NyDbPlotSettings::PlotType>(6)));
  EXPECT_EQ(eInvalidInput, validator->setPlotRotation(
                               model.get(), static_cast<NyDbPlotSettings::PlotRotation>(4)));
  EXPECT_EQ(eInvalidInput, validator->setPlotType(nullptr, NyDbPlotSettings::kDisplay));

  // kLayout on paper clears centring and, under scale to fit, resets the scale.
  NyDbSetPlotSettingsPE::instance()->setPlotLayoutFlags(paper.get(), 0x4 | 0x10);
  NyDbSetPlotSettingsPE::instance()->setStdScaleType(paper.get(), NyDbPlotSettings::kScaleToFit);
  NyDbSetPlotSettingsPE::instance()->setStdScale(paper.get(), 0.3);
  NyDbSetPlotSettingsPE::instance()->setCustomPrintScale(paper.get(), 3, 10);
  EXPECT_EQ(eNoDatabase, validator->setPlotType(paper.get(), NyDbPlotSettings::kLayout))
      << "the fields are written before the recompute fails";
  double num = 0, den = 0, scale = 0;
  paper->getCustomPrintScale(num, den);
  paper->getStdScale(scale);
  EXPECT_FALSE(paper->plotCentered());
  EXPECT_EQ(1.0, num);
  EXPECT_EQ(1.0, den);
  EXPECT_EQ(1.0, scale);
}

TEST_F(NyDbPlotSettingsValidatorTest, ScaleToFitAndCentringOfAWindow)
{
  NyDbSetPlotSettingsPE* pe = NyDbSetPlotSettingsPE::instance();
  struct Case
  {
    const char* what;
    int units;
    int rotation;
    double denominator;
    NyGePoint2d origin;
  } cases[] = {
      {"millimetres", NyDbPlotSettings::kMillimeters, 0, 100 / 266.7, {0, 34.925}},
      {"inches", NyDbPlotSettings::kInches, 0, 25.4 * 100 / 266.7, {0, 34.925}},
      // A quarter turn: printable 203.2 x 266.7; the origin's coordinates are exchanged.
      {"a quarter turn", NyDbPlotSettings::kMillimeters, 1, 100 / 203.2, {82.55, 0}},
  };
  for (const Case& c : cases)
  {
    pe->setPlotPaperSize(model.get(), 279.4, 215.9);
    pe->setPlotPaperMargins(model.get(), 6.35, 6.35, 6.35, 6.35);
    pe->setPlotPaperUnits(model.get(), static_cast<NyInt16>(c.units));
    pe->setPlotRotation(model.get(), static_cast<NyInt16>(c.rotation));
    ASSERT_EQ(eOk, validator->setPlotWindow(model.get(), 100, 50, 0, 0)) << c.what;
    ASSERT_EQ(eOk, validator->setPlotType(model.get(), NyDbPlotSettings::kWindow)) << c.what;
    ASSERT_EQ(eOk, validator->setStandardScaleType(model.get(), NyDbPlotSettings::kScaleToFit));
    ASSERT_EQ(eOk, validator->setPlotCentered(model.get(), true)) << c.what;
    double num = 0, den = 0, scale = 0, x = 0, y = 0;
    model->getCustomPrintScale(num, den);
    model->getStdScale(scale);
    model->getPlotOrigin(x, y);
    EXPECT_EQ(1.0, num) << c.what;
    EXPECT_NEAR(c.denominator, den, 1e-12) << c.what;
    EXPECT_NEAR(1 / c.denominator, scale, 1e-12) << c.what;
    EXPECT_NEAR(c.origin.x, x, 1e-9) << c.what;
    EXPECT_NEAR(c.origin.y, y, 1e-9) << c.what;
  }
}

TEST_F(NyDbPlotSettingsValidatorTest, ClosestMediaPrefersALaterStraightFitAndTurnsOnlyWhenBetter)
{
  validator->setPlotDevice(model.get(), L"None");
  struct Case
  {
    double width, height;
    int units;
    const wchar_t* media;
    int rotation;
  } cases[] = {
      {8.5, 11, NyDbPlotSettings::kInches, L"ANSI_A_(8.50_x_11.00_Inches)", 0},
      {11, 8.5, NyDbPlotSettings::kInches, L"ANSI_A_(11.00_x_8.50_Inches)", 0},
      {1000, 700, NyDbPlotSettings::kMillimeters, L"700mm_(700.00_x_1000.00_MM)", 1},
      {800, 600, NyDbPlotSettings::kPixels, L"Super_VGA_(600.00_x_800.00_Pixels)", 1},
  };
  for (const Case& c : cases)
  {
    NyDbSetPlotSettingsPE::instance()->setPlotRotation(model.get(), 0);
    EXPECT_EQ(eOk, validator->setClosestMedia(
                       model.get(), c.width, c.height,
                       static_cast<NyDbPlotSettings::PlotPaperUnits>(c.units), false));
    EXPECT_EQ(NyString(c.media), model->canonicalMediaName());
    EXPECT_EQ(c.rotation, model->plotRotation()) << static_cast<const char*>(NyString(c.media));
  }
}

TEST_F(NyDbPlotSettingsValidatorTest, DevicesAndStyleSheetsOfAProtocolExtension)
{
  TestValidatorPE pe;
  NyDbPlotSettingsValidator::desc()->addX(NyDbPlotSettingsValidatorPE::desc(), &pe);
  validator->refreshLists(nullptr);
  NyWideNameArray devices;
  validator->getDevices(devices);
  ASSERT_EQ(2u, devices.length());
  EXPECT_EQ(NyString(L"Plotter.pc3"), NyString(devices[1]));

  EXPECT_EQ(eOk, validator->setPlotDevice(model.get(), L"PLOTTER.PC3"));
  EXPECT_EQ(NyString(L"Roll_A"), model->canonicalMediaName());
  EXPECT_EQ(1, pe.completions);
  double w = 0, h = 0;
  model->getPlotPaperSize(w, h);
  EXPECT_DOUBLE_EQ(254, w);
  EXPECT_EQ(1, nyDbFileDependencyManager(db.get())->countEntry(
                   NyString(NyDbNames::kPlotConfigFeature), L"PLOTTER.PC3"));

  EXPECT_EQ(eOk, validator->setStyleSheet(model.get(), L"MONO.ctb"));
  EXPECT_EQ(NyString(L"MONO.ctb"), model->currentStyleSheet());
  EXPECT_EQ(eInvalidInput, validator->setStyleSheet(model.get(), L"colour.ctb"));
  const int entries = nyDbFileDependencyManager(db.get())->entryCount();
  EXPECT_EQ(eOk, validator->setStyleSheet(model.get(), L""));
  EXPECT_TRUE(model->currentStyleSheet().isEmpty());
  EXPECT_EQ(entries, nyDbFileDependencyManager(db.get())->entryCount());

  // A device the lists do not hold reports no media.
  NyDbSetPlotSettingsPE::instance()->setPlotCfgName(model.get(), L"Gone.pc3");
  NyWideNameArray media;
  EXPECT_EQ(eInvalidInput, validator->getMediaNames(model.get(), media));
  EXPECT_TRUE(media.isEmpty());
  NyDbPlotSettingsValidator::desc()->delX(NyDbPlotSettingsValidatorPE::desc());

  // Without the extension only "None" is offered.
  validator->refreshLists(nullptr);
  devices.setLogicalLength(0);
  validator->getDevices(devices);
  EXPECT_EQ(1u, devices.length());
}

TEST_F(NyDbPlotSettingsValidatorTest, ResetToNoDeviceClearsTheDeviceFields)
{
  validator->setPlotDevice(model.get(), L"None", L"ISO_A4_(210.00_x_297.00_MM)");
  EXPECT_EQ(eOk, validator->resetToNoDevice(model.get()));
  double w = 1, h = 1;
  model->getPlotPaperSize(w, h);
  EXPECT_EQ(0, w);
  EXPECT_TRUE(model->canonicalMediaName().isEmpty());
  EXPECT_EQ(NyDbPlotSettings::kDisplay, model->plotType());
  EXPECT_EQ(NyString(L"ISO_A4_(210.00_x_297.00_MM)"), model->preferredMediaName())
      << "the preferred media survives";
  EXPECT_EQ(NyString(L"Letter (8.50 x 11.00 Inches)"),
            validator->localeMediaName(model.get(), L"Letter_(8.50_x_11.00_Inches)"));
  EXPECT_TRUE(validator->localeMediaNameAt(model.get(), 46).isEmpty());
}
} // namespace
