// NyDbPlotSettingsValidator: the "None" device's media table, the standard scales, device and
// media selection, the checked setters and the recomputation of the derived plot data.
#include "NyDbPlotSettingsValidator.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "NyAbstractViewPE.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"

#include <cmath>
#include <cstdio>
#include <utility>

NY_NO_CONS_DEFINE_MEMBERS(NyDbPlotSettingsValidator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbPlotSettingsValidatorPE, NyRxObject)

namespace
{
const double kMmPerInch = 25.4;
const wchar_t kNone[] = L"None";
const wchar_t kNoneUserMedia[] = L"none_user_media";
const wchar_t kLetter[] = L"Letter_(8.50_x_11.00_Inches)";
const NyUInt16 kZoomToPaperOnUpdate = 0x1000;

struct StdScale
{
  double numerator;
  double denominator;
  double factor;
};
const StdScale kStdScales[] = {{1, 1, 1.0},
                               {1, 1536, 0.0006510416666667},
                               {1, 768, 0.0013020833333333},
                               {1, 384, 0.0026041666666667},
                               {1, 192, 0.0052083333333333},
                               {1, 128, 0.0078125},
                               {1, 96, 0.0104166666666667},
                               {1, 64, 0.015625},
                               {1, 48, 0.0208333333333333},
                               {1, 32, 0.03125},
                               {1, 24, 0.0416666666666667},
                               {1, 16, 0.0625},
                               {1, 12, 0.0833333333333333},
                               {1, 4, 0.25},
                               {1, 2, 0.5},
                               {1, 1, 1.0},
                               {1, 1, 1.0},
                               {1, 2, 0.5},
                               {1, 4, 0.25},
                               {1, 5, 0.2},
                               {1, 8, 0.125},
                               {1, 10, 0.1},
                               {1, 16, 0.0625},
                               {1, 20, 0.05},
                               {1, 30, 0.03333333333333},
                               {1, 40, 0.025},
                               {1, 50, 0.02},
                               {1, 100, 0.01},
                               {2, 1, 2.0},
                               {4, 1, 4.0},
                               {8, 1, 8.0},
                               {10, 1, 10.0},
                               {100, 1, 100.0},
                               {1000, 1, 1000.0},
                               {1, 8, 0.125}};
const int kStdScaleCount = sizeof kStdScales / sizeof kStdScales[0];

struct NoneMedia
{
  const wchar_t* canonical;
  const wchar_t* locale;
  double width, height, top, right, bottom;
  int units;
};
const int kIn = NyDbPlotSettings::kInches;
const int kMm = NyDbPlotSettings::kMillimeters;
const int kPx = NyDbPlotSettings::kPixels;
const NoneMedia kNoneMedia[] = {
    {L"Letter_(8.50_x_11.00_Inches)", L"Letter (8.50 x 11.00 Inches)", 8.5, 11, 0.2500002,
     0.2500002, 0.25, kIn},
    {L"Legal_(8.50_x_14.0_Inches)", L"Legal (8.50 x 14.0 Inches)", 8.5, 14, 0.2500002, 0.2500002,
     0.25, kIn},
    {L"ANSI_A_(8.50_x_11.00_Inches)", L"ANSI A (8.50 x 11.00 Inches)", 8.5, 11, 0.7499995,
     0.2500002, 0.75, kIn},
    {L"ANSI_A_(11.00_x_8.50_Inches)", L"ANSI A (11.00 x 8.50 Inches)", 11, 8.5, 0.7500001,
     0.2500002, 0.75, kIn},
    {L"ANSI_B_(11.00_x_17.00_Inches)", L"ANSI B (11.00 x 17.00 Inches)", 11, 17, 0.7499995,
     0.2500002, 0.75, kIn},
    {L"ANSI_B_(17.00_x_11.00_Inches)", L"ANSI B (17.00 x 11.00 Inches)", 17, 11, 0.7499995,
     0.2500002, 0.75, kIn},
    {L"ANSI_C_(17.00_x_22.00_Inches)", L"ANSI C (17.00 x 22.00 Inches)", 17, 22, 0.7499995,
     0.2500002, 0.75, kIn},
    {L"ANSI_C_(22.00_x_17.00_Inches)", L"ANSI C (22.00 x 17.00 Inches)", 22, 17, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ANSI_D_(22.00_x_34.00_Inches)", L"ANSI D (22.00 x 34.00 Inches)", 22, 34, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ANSI_D_(34.00_x_22.00_Inches)", L"ANSI D (34.00 x 22.00 Inches)", 34, 22, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ANSI_E_(34.00_x_44.00_Inches)", L"ANSI E (34.00 x 44.00 Inches)", 34, 44, 0.7500019,
     0.249999, 0.75, kIn},
    {L"ANSI_E_(44.00_x_34.00_Inches)", L"ANSI E (44.00 x 34.00 Inches)", 44, 34, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ARCH_C_(18.00_x_24.00_Inches)", L"ARCH C (18.00 x 24.00 Inches)", 18, 24, 0.7499995,
     0.2500002, 0.75, kIn},
    {L"ARCH_C_(24.00_x_18.00_Inches)", L"ARCH C (24.00 x 18.00 Inches)", 24, 18, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ARCH_D_(24.00_x_36.00_Inches)", L"ARCH D (24.00 x 36.00 Inches)", 24, 36, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ARCH_D_(36.00_x_24.00_Inches)", L"ARCH D (36.00 x 24.00 Inches)", 36, 24, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ARCH_E_(36.00_x_48.00_Inches)", L"ARCH E (36.00 x 48.00 Inches)", 36, 48, 0.7500019,
     0.249999, 0.75, kIn},
    {L"ARCH_E_(48.00_x_36.00_Inches)", L"ARCH E (48.00 x 36.00 Inches)", 48, 36, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ARCH_E1_(30.00_x_42.00_Inches)", L"ARCH E1 (30.00 x 42.00 Inches)", 30, 42, 0.7500019,
     0.249999, 0.75, kIn},
    {L"ARCH_E1_(42.00_x_30.00_Inches)", L"ARCH E1 (42.00 x 30.00 Inches)", 42, 30, 0.7499995,
     0.249999, 0.75, kIn},
    {L"ISO_A4_(210.00_x_297.00_MM)", L"ISO A4 (210.00 x 297.00 MM)", 210, 297, 20, 7.5, 20, kMm},
    {L"ISO_A4_(297.00_x_210.00_MM)", L"ISO A4 (297.00 x 210.00 MM)", 297, 210, 20, 7.5, 20, kMm},
    {L"ISO_A3_(297.00_x_420.00_MM)", L"ISO A3 (297.00 x 420.00 MM)", 297, 420, 20, 7.5, 20, kMm},
    {L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 MM)", 420, 297, 20, 7.5, 20, kMm},
    {L"ISO_A2_(420.00_x_594.00_MM)", L"ISO A2 (420.00 x 594.00 MM)", 420, 594, 20, 7.5, 20, kMm},
    {L"ISO_A2_(594.00_x_420.00_MM)", L"ISO A2 (594.00 x 420.00 MM)", 594, 420, 20, 7.5, 20, kMm},
    {L"ISO_A1_(594.00_x_841.00_MM)", L"ISO A1 (594.00 x 841.00 MM)", 594, 841, 20, 7.5, 20, kMm},
    {L"ISO_A1_(841.00_x_594.00_MM)", L"ISO A1 (841.00 x 594.00 MM)", 841, 594, 20, 7.5, 20, kMm},
    {L"ISO_A0_(841.00_x_1189.00_MM)", L"ISO A0 (841.00 x 1189.00 MM)", 841, 1189, 20, 7.5, 20, kMm},
    {L"ISO_A0_(1189.00_x_841.00_MM)", L"ISO A0 (1189.00 x 841.00 MM)", 1189, 841, 20, 7.5, 20, kMm},
    {L"ISO_B5_(182.00_x_237.00_MM)", L"ISO B5 (182.00 x 237.00 MM)", 182, 237, 20, 7.5, 20, kMm},
    {L"ISO_B5_(237.00_x_182.00_MM)", L"ISO B5 (237.00 x 182.00 MM)", 237, 182, 20, 7.5, 20, kMm},
    {L"ISO_B4_(250.00_x_354.00_MM)", L"ISO B4 (250.00 x 354.00 MM)", 250, 354, 20, 7.5, 20, kMm},
    {L"ISO_B4_(354.00_x_250.00_MM)", L"ISO B4 (354.00 x 250.00 MM)", 354, 250, 20, 7.5, 20, kMm},
    {L"ISO_B2_(500.00_x_707.00_MM)", L"ISO B2 (500.00 x 707.00 MM)", 500, 707, 20, 7.5, 20, kMm},
    {L"ISO_B2_(707.00_x_500.00_MM)", L"ISO B2 (707.00 x 500.00 MM)", 707, 500, 20, 7.5, 20, kMm},
    {L"ISO_B1_(707.00_x_1000.00_MM)", L"ISO B1 (707.00 x 1000.00 MM)", 707, 1000, 20, 7.5, 20, kMm},
    {L"ISO_B1_(1000.00_x_707.00_MM)", L"ISO B1 (1000.00 x 707.00 MM)", 1000, 707, 20, 7.5, 20, kMm},
    {L"ISO_C5_(229.00_x_162.00_MM)", L"ISO C5 (229.00 x 162.00 MM)", 229, 162, 20, 7.5, 20, kMm},
    {L"700mm_(700.00_x_1000.00_MM)", L"700mm (700.00 x 1000.00 MM)", 700, 1000, 20, 7.5, 20, kMm},
    {L"VGA_(480.00_x_640.00_Pixels)", L"VGA (480.00 x 640.00 Pixels)", 480, 640, 0, 0, 0, kPx},
    {L"XGA_(768.00_x_1024.00_Pixels)", L"XGA (768.00 x 1024.00 Pixels)", 768, 1024, 0, 0, 0, kPx},
    {L"Super_VGA_(600.00_x_800.00_Pixels)", L"Super VGA (600.00 x 800.00 Pixels)", 600, 800, 0, 0,
     0, kPx},
    {L"XGA_Hi-Res_(1200.00_x_1600.00_Pixels)", L"XGA Hi-Res (1200.00 x 1600.00 Pixels)", 1200, 1600,
     0, 0, 0, kPx},
    {L"Sun_Hi-Res_(1280.00_x_1600.00_Pixels)", L"Sun Hi-Res (1280.00 x 1600.00 Pixels)", 1280, 1600,
     0, 0, 0, kPx},
    {L"Sun_Standard_(900.00_x_1152.00_Pixels)", L"Sun Standard (900.00 x 1152.00 Pixels)", 900,
     1152, 0, 0, 0, kPx},
};

NyPlotMediaRecord recordOf(const NoneMedia& m)
{
  NyPlotMediaRecord record;
  record.canonicalName = m.canonical;
  record.localeName = m.locale;
  record.width = m.width;
  record.height = m.height;
  record.units = m.units;
  record.top = m.top;
  record.right = m.right;
  record.bottom = m.bottom;
  record.left = m.units == kIn ? 0.25 : m.units == kMm ? 7.5 : 0.0;
  return record;
}

bool sameName(const NyString& a, const NyString& b)
{
  return a.iCompare(b) == 0;
}

// The device name as plot settings report it ("None" for "none_device").
NyString deviceOf(NyDbPlotSettings* settings)
{
  return settings->plotCfgName();
}

void setFlagBit(NyDbPlotSettingsImpl* p, NyUInt16 bit, bool on)
{
  p->m_plotFlags = on ? static_cast<NyUInt16>(p->m_plotFlags | bit)
                      : static_cast<NyUInt16>(p->m_plotFlags & ~bit);
}

bool isPc3(const NyString& name)
{
  if (name.getLength() < 4) return false;
  NyString tail = name.right(4);
  tail.makeLower();
  return tail == L".pc3";
}
} // namespace

// ---------------------------------------------------------------------------------------------

NyDbPlotSettingsValidatorPEPtr NyDbPlotSettingsValidator::validatorPE() const
{
  const NyRxClass* cls = NyDbPlotSettingsValidator::desc();
  if (!cls) return NyDbPlotSettingsValidatorPEPtr();
  NyRxObjectPtr pe = cls->getProtocolExtension(NyDbPlotSettingsValidatorPE::desc());
  if (pe.isNull()) return NyDbPlotSettingsValidatorPEPtr();
  NyDbPlotSettingsValidatorPE* typed = NyDbPlotSettingsValidatorPE::cast(pe.get());
  if (!typed) throw NyError(eNotThatKindOfClass);
  return NyDbPlotSettingsValidatorPEPtr(typed);
}

int NyDbPlotSettingsValidator::findStandardScale(double factor)
{
  for (int type = kStdScaleCount - 1; type >= 0; --type)
  {
    const double diff = factor - kStdScales[type].factor;
    if (diff >= -1e-5 && diff <= 1e-5) return type;
  }
  return -1;
}

NyDbPlotSettingsValidatorPtr nyDbNewPlotSettingsValidator()
{
  return NyDbPlotSettingsValidatorPtr(new NyRxObjectImpl<NyDbPlotSettingsValidatorImpl>(),
                                      kNyRxObjAttach);
}

NyDbPlotSettingsValidator* NyDbHostAppServices::plotSettingsValidator()
{
  if (m_pPlotSettingsValidator.isNull())
  {
    if (!NyDbPlotSettingsValidator::desc()) return nullptr;
    NyDbPlotSettingsValidatorPtr validator = nyDbNewPlotSettingsValidator();
    validator->refreshLists(nullptr);
    m_pPlotSettingsValidator = NyRxObjectPtr(validator.get());
  }
  return static_cast<NyDbPlotSettingsValidator*>(m_pPlotSettingsValidator.get());
}

// ---------------------------------------------------------------------------------------------
// Selection

int NyDbPlotSettingsValidatorImpl::findDevice(const NyString& name) const
{
  for (NyUInt32 i = 0; i < m_devices.length(); ++i)
    if (sameName(m_devices[i], name)) return static_cast<int>(i);
  return -1;
}

int NyDbPlotSettingsValidatorImpl::findMedia(const NyString& name, bool byLocale) const
{
  for (NyUInt32 i = 0; i < m_media.length(); ++i)
    if (sameName(byLocale ? m_media[i].localeName : m_media[i].canonicalName, name))
      return static_cast<int>(i);
  return -1;
}

bool NyDbPlotSettingsValidatorImpl::isCurrentDevice(const NyString& name) const
{
  return m_curDevice != -1 && m_curDevice < static_cast<int>(m_devices.length()) &&
         sameName(m_devices[m_curDevice], name);
}

bool NyDbPlotSettingsValidatorImpl::isCurrentMedia(const NyString& name) const
{
  return m_curMedia != -1 && m_curMedia < static_cast<int>(m_media.length()) &&
         (sameName(m_media[m_curMedia].canonicalName, name) ||
          sameName(m_media[m_curMedia].localeName, name));
}

NyResult NyDbPlotSettingsValidatorImpl::selectDevice(NyDbPlotSettings* settings,
                                                     const NyString& name)
{
  if (!isCurrentDevice(name))
  {
    const int index = findDevice(name);
    if (index == -1) return eInvalidInput;
    m_curDevice = index;
    if (loadMediaList(settings) != eOk) return eInvalidInput;
  }
  if (m_media.isEmpty() && loadMediaList(settings) != eOk) return eInvalidInput;
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::selectMedia(const NyString& name)
{
  if (isCurrentMedia(name)) return eOk;
  int index = findMedia(name, false);
  if (index == -1) index = findMedia(name, true);
  if (index == -1) return eInvalidInput;
  m_curMedia = index;
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::syncWithPlotSettings(NyDbPlotSettings* settings,
                                                             bool alsoMedia)
{
  if (selectDevice(settings, deviceOf(settings)) != eOk) return eInvalidInput;
  if (alsoMedia && selectMedia(settings->canonicalMediaName()) != eOk) return eInvalidInput;
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::loadMediaList(NyDbPlotSettings* settings)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_curDevice == -1) return eInvalidInput;
  const NyString& device = m_devices[m_curDevice];
  if (device == kNone)
  {
    m_media.setLogicalLength(0);
    for (const NoneMedia& m : kNoneMedia)
      m_media.append(recordOf(m));
    const NyDbPlotSettingsImpl* p = settings->plotImpl();
    if (p->m_canonicalMediaName == kNoneUserMedia)
    {
      NyPlotMediaRecord record;
      record.canonicalName = kNoneUserMedia;
      record.units = p->m_plotPaperUnits;
      double values[] = {p->m_paperWidth, p->m_paperHeight, p->m_leftMargin,
                         p->m_topMargin,  p->m_rightMargin, p->m_bottomMargin};
      if (record.units == kIn)
        for (double& v : values)
          v /= kMmPerInch;
      record.width = values[0];
      record.height = values[1];
      record.left = values[2];
      record.top = values[3];
      record.right = values[4];
      record.bottom = values[5];
      const wchar_t* word = record.units == kIn   ? L"Inches"
                            : record.units == kMm ? L"Millimeters"
                                                  : L"Pixels";
      wchar_t text[160];
      std::swprintf(text, sizeof text / sizeof text[0], L"Previous paper size (%.2f x %.2f %ls)",
                    record.width, record.height, word);
      record.localeName = text;
      m_media.append(record);
    }
  }
  else if (NyDbPlotSettingsValidatorPEPtr pe = validatorPE())
  {
    m_media.setLogicalLength(0);
    if (pe->loadMediaTable(device, m_media, false) != eOk) return eInvalidInput;
  }
  return m_media.isEmpty() ? eInvalidInput : eOk;
}

// ---------------------------------------------------------------------------------------------
// Device and media

NyResult NyDbPlotSettingsValidatorImpl::setPlotDevice(NyDbPlotSettings* settings,
                                                      const NyString& device, const NyString& media)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || device.isEmpty()) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  if (selectDevice(settings, device) != eOk) return eInvalidInput;
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  const NyString stored = sameName(device, kNone) ? NyString(NyDbNames::kNoneDevice) : device;
  p->m_plotCfgName = stored;
  if (isPc3(stored)) p->m_plotCfgDependency.setFileName(stored, p->m_pDatabase, true);

  NyString chosen = media;
  if (chosen.isEmpty() && findMedia(p->m_preferredMediaName, false) != -1)
    chosen = p->m_preferredMediaName;
  if (chosen.isEmpty() && m_devices[m_curDevice] == kNone) chosen = kLetter;
  if (chosen.isEmpty())
  {
    NyString locale;
    if (NyDbPlotSettingsValidatorPEPtr pe = validatorPE())
    {
      pe->defaultMediaName(m_devices[m_curDevice], locale);
      const int index = findMedia(locale, true);
      if (index != -1) chosen = m_media[index].canonicalName;
    }
    if (chosen.isEmpty()) chosen = m_media[0].canonicalName;
  }
  return applyMediaName(settings, chosen, !media.isEmpty());
}

NyResult NyDbPlotSettingsValidatorImpl::setMediaName(NyDbPlotSettings* settings,
                                                     const NyString& media)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  return applyMediaName(settings, media, true);
}

NyResult NyDbPlotSettingsValidatorImpl::applyMediaName(NyDbPlotSettings* settings,
                                                       const NyString& name, bool remember)
{
  if (name.isEmpty()) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  const bool toUser = name == kNoneUserMedia;
  const bool fromUser = p->m_canonicalMediaName == kNoneUserMedia;
  if (toUser && !fromUser)
  {
    p->m_canonicalMediaName = kNoneUserMedia;
    m_media.setLogicalLength(0);
  }
  else if (!toUser && fromUser)
  {
    p->m_canonicalMediaName.empty();
    m_media.setLogicalLength(0);
  }
  else if (toUser && fromUser)
    m_media.setLogicalLength(0);
  if (syncWithPlotSettings(settings, false) != eOk || selectMedia(name) != eOk)
    return eInvalidInput;
  if (remember) p->m_preferredMediaName = name;
  p->m_canonicalMediaName = name;

  NyPlotMediaRecord& record = m_media[m_curMedia];
  if (std::isinf(record.top) && record.top < 0)
    if (NyDbPlotSettingsValidatorPEPtr pe = validatorPE())
    {
      const NyResult result = pe->completeMedia(m_devices[m_curDevice], record);
      if (result != eOk) return result;
    }
  double width = record.width, height = record.height;
  double top = record.top, right = record.right, bottom = record.bottom, left = record.left;
  NyDbDatabase* db = p->m_pDatabase;
  if (!db)
    p->m_plotPaperUnits = static_cast<NyInt16>(record.units);
  else if (p->m_plotPaperUnits == kPx && record.units != kPx)
    p->m_plotPaperUnits = static_cast<NyInt16>(db->getMEASUREMENT() != 0 ? kMm : kIn);
  else if (record.units == kPx)
    p->m_plotPaperUnits = kPx;
  if (record.units == kIn)
    for (double* v : {&width, &height, &top, &right, &bottom, &left})
      *v *= kMmPerInch;
  p->m_paperWidth = width;
  p->m_paperHeight = height;
  p->m_topMargin = top;
  p->m_rightMargin = right;
  p->m_bottomMargin = bottom;
  p->m_leftMargin = left;
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPaperUnits(NyDbPlotSettings* settings,
                                                      NyDbPlotSettings::PlotPaperUnits units)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  const bool valid = units >= 0 && units <= 2;
  if (syncWithPlotSettings(settings, true) != eOk)
  {
    if (valid) settings->plotImpl()->m_plotPaperUnits = static_cast<NyInt16>(units);
    return eInvalidInput;
  }
  if (m_curMedia == -1 || m_curDevice == -1 || !valid) return eInvalidInput;
  if ((units == kPx) != (m_media[m_curMedia].units == kPx)) return eInvalidInput;
  settings->plotImpl()->m_plotPaperUnits = static_cast<NyInt16>(units);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setClosestMedia(NyDbPlotSettings* settings, double width,
                                                        double height,
                                                        NyDbPlotSettings::PlotPaperUnits units,
                                                        bool matchPrintableArea)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || units < 0 || units > 2) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  if (syncWithPlotSettings(settings, false) != eOk) return eInvalidInput;
  const double s = units == kIn ? kMmPerInch : 1.0;
  double best = std::numeric_limits<double>::infinity();
  int chosen = -1;
  bool rotated = false;
  for (NyUInt32 i = 0; i < m_media.length(); ++i)
  {
    const NyPlotMediaRecord& r = m_media[i];
    if ((units == kPx) != (r.units == kPx)) continue;
    const double m = r.units == kIn ? kMmPerInch : 1.0;
    double w = r.width, h = r.height;
    if (matchPrintableArea)
    {
      w = r.width - r.right - r.left;
      h = r.height - r.top - r.bottom;
    }
    const double d1 = std::fabs(width * s - w * m) + std::fabs(height * s - h * m);
    const double d2 = std::fabs(height * s - w * m) + std::fabs(width * s - h * m);
    if (best >= d1 || best > d2)
    {
      chosen = static_cast<int>(i);
      rotated = d1 > d2;
      best = d1 < d2 ? d1 : d2;
    }
  }
  if (chosen != -1 && rotated) settings->plotImpl()->m_plotRotation = NyDbPlotSettings::k90degrees;
  const NyString name = chosen == -1 ? NyString() : m_media[chosen].canonicalName;
  return applyMediaName(settings, name, true);
}

// ---------------------------------------------------------------------------------------------
// Simple setters

NyResult NyDbPlotSettingsValidatorImpl::setPlotOrigin(NyDbPlotSettings* settings, double x,
                                                      double y)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  settings->plotImpl()->m_plotOrigin = NyGePoint2d(x, y);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPlotRotation(NyDbPlotSettings* settings,
                                                        NyDbPlotSettings::PlotRotation rotation)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || rotation < 0 || rotation > 3) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  settings->plotImpl()->m_plotRotation = static_cast<NyInt16>(rotation);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPlotCentered(NyDbPlotSettings* settings, bool centered)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  setFlagBit(settings->plotImpl(), NyDbPlotSettingsImpl::kPlotCentered, centered);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPlotType(NyDbPlotSettings* settings,
                                                    NyDbPlotSettings::PlotType type)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || type < 0 || type > 5) return eInvalidInput;
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  if (type == NyDbPlotSettings::kWindow && p->m_plotWindowMin.x == 0 && p->m_plotWindowMin.y == 0 &&
      p->m_plotWindowMax.x == 0 && p->m_plotWindowMax.y == 0)
    return eInvalidInput;
  const bool model = settings->modelType();
  if ((model && type == NyDbPlotSettings::kLayout) || (!model && type == NyDbPlotSettings::kLimits))
    return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  p->m_plotType = static_cast<NyInt16>(type);
  if (type == NyDbPlotSettings::kLayout)
  {
    setFlagBit(p, NyDbPlotSettingsImpl::kPlotCentered, false);
    if ((p->m_plotFlags & NyDbPlotSettingsImpl::kUseStandardScale) &&
        p->m_stdScaleType == NyDbPlotSettings::kScaleToFit)
      p->m_stdScale = p->m_customScaleNumerator = p->m_customScaleDenominator = 1.0;
  }
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPlotWindow(NyDbPlotSettings* settings, double x1,
                                                      double y1, double x2, double y2)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  settings->plotImpl()->m_plotWindowMin = NyGePoint2d(x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2);
  settings->plotImpl()->m_plotWindowMax = NyGePoint2d(x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setPlotView(NyDbPlotSettings* settings,
                                                    const NyString& viewName)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  NyDbDatabase* db = settings->plotImpl()->m_pDatabase;
  if (!db) throw NyError(eNoDatabase);
  settings->assertWriteEnabled(true, true);
  NyDbObjectPtr tableObject = db->getViewTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  settings->plotImpl()->m_plotViewId = table ? table->getAt(viewName) : NyDbObjectId();
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setUseStandardScale(NyDbPlotSettings* settings, bool use)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  setFlagBit(settings->plotImpl(), NyDbPlotSettingsImpl::kUseStandardScale, use);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setCustomScale(NyDbPlotSettings* settings, double numerator,
                                                       double denominator)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || !(numerator > 0) || !(denominator > 0)) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  p->m_customScaleNumerator = numerator;
  p->m_customScaleDenominator = denominator;
  setFlagBit(p, NyDbPlotSettingsImpl::kUseStandardScale, false);
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setStandardScaleType(NyDbPlotSettings* settings,
                                                             NyDbPlotSettings::StdScaleType type)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || type < 0 || type >= kStdScaleCount) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  setFlagBit(p, NyDbPlotSettingsImpl::kUseStandardScale, true);
  p->m_stdScaleType = static_cast<NyInt16>(type);
  p->m_stdScale = kStdScales[type].factor;
  p->m_customScaleNumerator = kStdScales[type].numerator;
  p->m_customScaleDenominator = kStdScales[type].denominator;
  return recomputePlotData(settings);
}

NyResult NyDbPlotSettingsValidatorImpl::setStandardScaleValue(NyDbPlotSettings* settings,
                                                              double factor)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  const int type = findStandardScale(factor);
  if (type == -1) return eInvalidInput;
  return setStandardScaleType(settings, static_cast<NyDbPlotSettings::StdScaleType>(type));
}

NyResult NyDbPlotSettingsValidatorImpl::setZoomToPaperOnUpdate(NyDbPlotSettings* settings,
                                                               bool zoom)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  setFlagBit(settings->plotImpl(), kZoomToPaperOnUpdate, zoom);
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::setStyleSheet(NyDbPlotSettings* settings,
                                                      const NyString& name)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  if (name.isEmpty())
  {
    p->m_currentStyleSheet.empty();
    p->m_styleSheetDependency = NyFileDependencyRef(NyString(NyDbNames::kPlotStyleFeature));
    return eOk;
  }
  bool listed = false;
  for (const NyString& sheet : m_styleSheets)
    if (sameName(sheet, name))
    {
      listed = true;
      break;
    }
  if (!listed) return eInvalidInput;
  p->m_currentStyleSheet = name;
  p->m_styleSheetDependency.setFileName(name, p->m_pDatabase, true);
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::resetToNoDevice(NyDbPlotSettings* settings)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled(true, true);
  NyDbPlotSettingsImpl* p = settings->plotImpl();
  p->m_paperImageOrigin = NyGePoint2d(0, 0);
  p->m_stdScale = 1.0;
  p->m_stdScaleType = NyDbPlotSettings::kScaleToFit;
  p->m_currentStyleSheet.empty();
  p->m_plotType = NyDbPlotSettings::kDisplay;
  p->m_plotRotation = NyDbPlotSettings::k0degrees;
  p->m_plotPaperUnits = NyDbPlotSettings::kInches;
  p->m_customScaleDenominator = p->m_customScaleNumerator = 1.0;
  p->m_plotWindowMin = p->m_plotWindowMax = p->m_plotOrigin = NyGePoint2d(0, 0);
  p->m_paperHeight = p->m_paperWidth = 0;
  p->m_leftMargin = p->m_rightMargin = p->m_topMargin = p->m_bottomMargin = 0;
  p->m_canonicalMediaName.empty();
  p->m_plotCfgName = NyDbNames::kNoneDevice;
  p->m_plotSettingsName.empty();
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Lists

void NyDbPlotSettingsValidatorImpl::refreshLists(NyDbPlotSettings* settings)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (settings) settings->assertReadEnabled();
  m_devices.setLogicalLength(0);
  m_devices.append(NyString(kNone));
  m_media.setLogicalLength(0);
  m_curMedia = m_curDevice = -1;
  NyDbPlotSettingsValidatorPEPtr pe = validatorPE();
  if (!pe) return;
  pe->appendDeviceNames(m_devices);
  if (settings) syncWithPlotSettings(settings, true);
  m_styleSheets.setLogicalLength(0);
  pe->appendStyleSheets(m_styleSheets, settings ? settings->plotImpl()->m_pDatabase : nullptr);
}

void NyDbPlotSettingsValidatorImpl::getDevices(NyWideNameArray& names)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (const NyString& name : m_devices)
    names.append(name.c_str());
}

NyResult NyDbPlotSettingsValidatorImpl::getStyleSheets(NyWideNameArray& names)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (const NyString& name : m_styleSheets)
    names.append(name.c_str());
  return eOk;
}

NyResult NyDbPlotSettingsValidatorImpl::getMediaNames(NyDbPlotSettings* settings,
                                                      NyWideNameArray& names)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings) return eInvalidInput;
  settings->assertReadEnabled();
  if (syncWithPlotSettings(settings, false) != eOk) return eInvalidInput;
  for (const NyPlotMediaRecord& record : m_media)
    names.append(record.canonicalName.c_str());
  return eOk;
}

NyString NyDbPlotSettingsValidatorImpl::localeMediaName(NyDbPlotSettings* settings,
                                                        const NyString& canonicalName)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (canonicalName.isEmpty() || !settings) return NyString();
  settings->assertReadEnabled();
  if (syncWithPlotSettings(settings, false) != eOk) return NyString();
  const int index = findMedia(canonicalName, false);
  return index == -1 ? NyString() : m_media[index].localeName;
}

NyString NyDbPlotSettingsValidatorImpl::localeMediaNameAt(NyDbPlotSettings* settings, int index)
{
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!settings || syncWithPlotSettings(settings, false) != eOk) return NyString();
  if (index < 0) throw NyError(eInvalidIndex);
  if (index >= static_cast<int>(m_media.length())) return NyString();
  return m_media[index].localeName;
}

// ---------------------------------------------------------------------------------------------
// Derived plot data

namespace
{
NyDbObjectPtr openOrThrow(const NyDbObjectId& id)
{
  if (id.isNull()) throw NyError(eNullObjectId);
  return id.safeOpenObject(NyDb::kForRead);
}

NyAbstractViewPE* viewInterface(const NyRxObject* object)
{
  NyRxObjectPtr pe = object->queryX(NyAbstractViewPE::desc());
  NyAbstractViewPE* view = NyAbstractViewPE::cast(pe.get());
  if (!view) throw NyError(eNotThatKindOfClass);
  return view;
}

void ordered(NyGePoint3d& low, NyGePoint3d& high, const NyGePoint2d& a, const NyGePoint2d& b)
{
  low.set(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, 0);
  high.set(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, 0);
}
} // namespace

NyResult NyDbPlotSettingsValidatorImpl::recomputePlotData(NyDbPlotSettings* settings)
{
  settings->assertWriteEnabled(true, true);
  try
  {
    NyDbPlotSettingsImpl* p = settings->plotImpl();
    const int type = p->m_plotType;
    const bool model = settings->modelType();
    NyDbDatabase* db = p->m_pDatabase;
    if (!db) return eNoDatabase;
    const bool useStd = (p->m_plotFlags & NyDbPlotSettingsImpl::kUseStandardScale) != 0;
    const bool toFit = useStd && p->m_stdScaleType == NyDbPlotSettings::kScaleToFit;
    const bool centred = (p->m_plotFlags & NyDbPlotSettingsImpl::kPlotCentered) != 0;

    NyDbObjectPtr source;
    NyGePoint3d storedTarget;
    if (model)
    {
      NyDbObjectPtr tableObject = openOrThrow(db->getViewportTableId());
      NyDbViewportTable* table = NyDbViewportTable::cast(tableObject.get());
      if (!table) throw NyError(eNullObjectId);
      source = openOrThrow(table->activeViewportId());
      NyDbAbstractViewTableRecord* record = NyDbAbstractViewTableRecord::cast(source.get());
      if (record) storedTarget = record->target();
    }
    else
    {
      NyDbObjectPtr blockObject = openOrThrow(db->getPaperSpaceId());
      NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
      if (!block) throw NyError(eNullObjectId);
      NyDbObjectPtr layoutObject = openOrThrow(block->getLayoutId());
      NyDbLayout* layout = NyDbLayout::cast(layoutObject.get());
      if (!layout) throw NyError(eNullObjectId);
      source = openOrThrow(layout->overallVportId());
      if (NyDbViewport* viewport = NyDbViewport::cast(source.get()))
        storedTarget = viewport->getViewTarget();
    }
    if (type == NyDbPlotSettings::kView)
    {
      NyDbObjectPtr tableObject = openOrThrow(db->getViewTableId());
      NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
      source = openOrThrow(table ? table->getAt(settings->plotViewName()) : NyDbObjectId());
      if (NyDbAbstractViewTableRecord* view = NyDbAbstractViewTableRecord::cast(source.get()))
        storedTarget = view->target();
    }
    NyAbstractViewPE* view = viewInterface(source.get());
    const NyGePoint3d target = view->target(source.get());
    const double fw = view->fieldWidth(source.get());
    const double fh = view->fieldHeight(source.get());
    const NyGeVector3d direction = view->direction(source.get());
    const NyGeMatrix3d worldToEye = view->worldToEye(source.get());

    double paperW = p->m_paperWidth, paperH = p->m_paperHeight;
    double left = p->m_leftMargin, right = p->m_rightMargin, top = p->m_topMargin,
           bottom = p->m_bottomMargin;
    const int rotation = p->m_plotRotation;
    const int units = p->m_plotPaperUnits;
    double s = useStd ? p->m_stdScale : p->m_customScaleNumerator / p->m_customScaleDenominator;
    if (rotation == NyDbPlotSettings::k90degrees || rotation == NyDbPlotSettings::k270degrees)
    {
      const double oldTop = top;
      top = right;
      right = bottom;
      bottom = left;
      left = oldTop;
      std::swap(paperW, paperH);
    }
    const double ph = paperH - top - bottom;
    const double pw = paperW - left - right;

    NyGePoint3d low, high, ref;
    const NyGePoint3d half(fw / 2, fh / 2, 0);
    auto fromDisplay = [&]
    {
      high = half;
      low.set(-fw / 2, -fh / 2, 0);
      ref = storedTarget;
    };
    NyGeExtents3d extents;
    if (model)
    {
      const bool plan = direction.normal().isEqualTo(NyGeVector3d(0, 0, 1));
      if (type == NyDbPlotSettings::kDisplay || type == NyDbPlotSettings::kView)
        fromDisplay();
      else if (type == NyDbPlotSettings::kWindow || (type == NyDbPlotSettings::kLimits && plan))
      {
        if (type == NyDbPlotSettings::kWindow)
          ordered(low, high, p->m_plotWindowMin, p->m_plotWindowMax);
        else
          ordered(low, high, db->getLIMMIN(), db->getLIMMAX());
        ref = storedTarget;
      }
      else if (type == NyDbPlotSettings::kExtents || type == NyDbPlotSettings::kLimits)
      {
        if (view->viewExtents(source.get(), extents))
        {
          low = extents.minPoint();
          high = extents.maxPoint();
          ref = storedTarget;
        }
      }
    }
    else
    {
      if (type == NyDbPlotSettings::kDisplay || type == NyDbPlotSettings::kView)
        fromDisplay();
      else if (type == NyDbPlotSettings::kLayout)
        return eOk;
      else if (type == NyDbPlotSettings::kWindow)
      {
        ordered(low, high, p->m_plotWindowMin, p->m_plotWindowMax);
        ref = target;
      }
      else if (type == NyDbPlotSettings::kExtents)
      {
        if (!view->viewExtents(source.get(), extents)) return eOk;
        low = extents.minPoint();
        high = extents.maxPoint();
        ref = storedTarget;
      }
    }
    ref.transformBy(worldToEye);
    if (toFit)
    {
      p->m_customScaleNumerator = 1.0;
      double denominator = 1.0;
      if (std::fabs(pw) > 1e-10 && std::fabs(ph) > 1e-10)
      {
        const double dx = std::fabs(high.x - low.x) / pw;
        const double dy = std::fabs(high.y - low.y) / ph;
        const double d = dx > dy ? dx : dy;
        if (std::fabs(d) > 1e-10) denominator = units == kIn ? d * kMmPerInch : d;
      }
      p->m_customScaleDenominator = denominator;
      p->m_stdScale = p->m_customScaleNumerator / denominator;
      s = p->m_stdScale;
    }
    NyGePoint2d image(ref.x - low.x, ref.y - low.y);
    if (units == kIn) image = NyGePoint2d(image.x * kMmPerInch, image.y * kMmPerInch);
    p->m_paperImageOrigin = image;
    if (centred)
    {
      if (units == kIn) s *= kMmPerInch;
      const double ox = s * low.x - (s * low.x + s * high.x - pw) / 2;
      const double oy = s * low.y - (s * low.y + s * high.y - ph) / 2;
      p->m_plotOrigin =
          rotation == NyDbPlotSettings::k90degrees || rotation == NyDbPlotSettings::k270degrees
              ? NyGePoint2d(oy, ox)
              : NyGePoint2d(ox, oy);
    }
    return eOk;
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  catch (...)
  {
    return eInvalidInput;
  }
}
