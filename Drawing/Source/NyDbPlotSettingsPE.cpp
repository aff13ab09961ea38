// NyDbSetPlotSettingsPE and NyDbAbstractPlotDataForDbPlotSettings: raw setters and plot data of
// plot settings.
#include "NyDbPlotSettingsPE.h"

#include "Ge/NyGePoint2d.h"
#include "NyDbPlotSettings.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbSetPlotSettingsPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbAbstractPlotDataForDbPlotSettings, NyDbAbstractPlotData)

namespace
{
// Null answers eNullPtr; otherwise the write assertion runs and the setter stores.
template <class Store> NyResult rawSet(NyDbPlotSettings* settings, Store store)
{
  if (!settings) return eNullPtr;
  settings->assertWriteEnabled();
  store(settings->plotImpl());
  return eOk;
}

NyDbPlotSettings* settingsOf(const NyRxObject* object)
{
  NyDbPlotSettings* settings = NyDbPlotSettings::cast(object);
  if (!settings)
    throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr, NyDbPlotSettings::desc());
  return settings;
}
} // namespace

NyDbSetPlotSettingsPE* NyDbSetPlotSettingsPE::instance()
{
  static NyStaticRxObject<NyDbSetPlotSettingsPE> s_instance;
  return &s_instance;
}

NyResult NyDbSetPlotSettingsPE::setPlotCfgName(NyDbPlotSettings* settings, const NyString& name)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->takePlotCfgName(name); });
}

NyResult NyDbSetPlotSettingsPE::setPlotLayoutFlags(NyDbPlotSettings* settings, NyInt16 flags)
{
  return rawSet(settings,
                [&](NyDbPlotSettingsImpl* p) { p->m_plotFlags = static_cast<NyUInt16>(flags); });
}

NyResult NyDbSetPlotSettingsPE::setPlotPaperMargins(NyDbPlotSettings* settings, double left,
                                                    double bottom, double right, double top)
{
  return rawSet(settings,
                [&](NyDbPlotSettingsImpl* p)
                {
                  p->m_leftMargin = left;
                  p->m_bottomMargin = bottom;
                  p->m_rightMargin = right;
                  p->m_topMargin = top;
                });
}

NyResult NyDbSetPlotSettingsPE::setPlotPaperSize(NyDbPlotSettings* settings, double width,
                                                 double height)
{
  return rawSet(settings,
                [&](NyDbPlotSettingsImpl* p)
                {
                  p->m_paperWidth = width;
                  p->m_paperHeight = height;
                });
}

NyResult NyDbSetPlotSettingsPE::setCanonicalMediaName(NyDbPlotSettings* settings,
                                                      const NyString& name)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_canonicalMediaName = name; });
}

NyResult NyDbSetPlotSettingsPE::setPlotOrigin(NyDbPlotSettings* settings, const NyGePoint2d& origin)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_plotOrigin = origin; });
}

NyResult NyDbSetPlotSettingsPE::setPlotPaperUnits(NyDbPlotSettings* settings, NyInt16 units)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_plotPaperUnits = units; });
}

NyResult NyDbSetPlotSettingsPE::setPlotRotation(NyDbPlotSettings* settings, NyInt16 rotation)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_plotRotation = rotation; });
}

NyResult NyDbSetPlotSettingsPE::setPlotType(NyDbPlotSettings* settings, NyInt16 type)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_plotType = type; });
}

NyResult NyDbSetPlotSettingsPE::setPlotWindowArea(NyDbPlotSettings* settings, double xMin,
                                                  double yMin, double xMax, double yMax)
{
  return rawSet(settings,
                [&](NyDbPlotSettingsImpl* p)
                {
                  p->m_plotWindowMin = NyGePoint2d(xMin, yMin);
                  p->m_plotWindowMax = NyGePoint2d(xMax, yMax);
                });
}

NyResult NyDbSetPlotSettingsPE::setPlotViewId(NyDbPlotSettings* settings,
                                              const NyDbObjectId& viewId)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_plotViewId = viewId; });
}

NyResult NyDbSetPlotSettingsPE::setCustomPrintScale(NyDbPlotSettings* settings, double numerator,
                                                    double denominator)
{
  return rawSet(settings,
                [&](NyDbPlotSettingsImpl* p)
                {
                  p->m_customScaleNumerator = numerator;
                  p->m_customScaleDenominator = denominator;
                });
}

NyResult NyDbSetPlotSettingsPE::setCurrentStyleSheet(NyDbPlotSettings* settings,
                                                     const NyString& name)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->takeStyleSheet(name); });
}

NyResult NyDbSetPlotSettingsPE::setStdScaleType(NyDbPlotSettings* settings, NyInt16 type)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_stdScaleType = type; });
}

NyResult NyDbSetPlotSettingsPE::setStdScale(NyDbPlotSettings* settings, double scale)
{
  return rawSet(settings, [&](NyDbPlotSettingsImpl* p) { p->m_stdScale = scale; });
}

// ---------------------------------------------------------------------------------------------

NyDbAbstractPlotDataForDbPlotSettings* NyDbAbstractPlotDataForDbPlotSettings::instance()
{
  static NyStaticRxObject<NyDbAbstractPlotDataForDbPlotSettings> s_instance;
  return &s_instance;
}

bool NyDbAbstractPlotDataForDbPlotSettings::useStandardScale(const NyRxObject* object) const
{
  return settingsOf(object)->useStandardScale();
}

double NyDbAbstractPlotDataForDbPlotSettings::customScale(const NyRxObject* object) const
{
  double numerator = 1.0;
  double denominator = 1.0;
  settingsOf(object)->getCustomPrintScale(numerator, denominator);
  return numerator / denominator;
}

int NyDbAbstractPlotDataForDbPlotSettings::stdScaleType(const NyRxObject* object) const
{
  return settingsOf(object)->stdScaleType();
}

NyString NyDbAbstractPlotDataForDbPlotSettings::plotStyleSheet(const NyRxObject* object) const
{
  return settingsOf(object)->currentStyleSheet();
}

int NyDbAbstractPlotDataForDbPlotSettings::shadePlot(const NyRxObject* object) const
{
  NyDbPlotSettings* settings = settingsOf(object);
  return settings->modelType() ? settings->shadePlot() : NyDbPlotSettings::kWireframe;
}

void NyDbAbstractPlotDataForDbPlotSettings::setShadePlot(NyRxObject* object, int mode)
{
  const NyResult result =
      settingsOf(object)->setShadePlot(static_cast<NyDbPlotSettings::ShadePlotType>(mode));
  if (result != eOk) throw NyError(result);
}

bool NyDbAbstractPlotDataForDbPlotSettings::isPlotHidden(const NyRxObject* object) const
{
  NyDbPlotSettings* settings = settingsOf(object);
  return !settings->modelType() && settings->plotHidden();
}

void NyDbAbstractPlotDataForDbPlotSettings::setPlotHidden(NyRxObject* object, bool hidden)
{
  settingsOf(object)->setPlotHidden(hidden);
}

bool NyDbAbstractPlotDataForDbPlotSettings::isPlotTransparency(const NyRxObject* object) const
{
  return settingsOf(object)->plotTransparency();
}

void NyDbAbstractPlotDataForDbPlotSettings::setPlotTransparency(NyRxObject* object,
                                                                bool transparency)
{
  settingsOf(object)->setPlotTransparency(transparency);
}

NyDbObjectId NyDbAbstractPlotDataForDbPlotSettings::shadePlotId(const NyRxObject* object) const
{
  return settingsOf(object)->shadePlotId();
}

void NyDbAbstractPlotDataForDbPlotSettings::setShadePlot(NyRxObject* object, int mode,
                                                         const NyDbObjectId& shadePlotId)
{
  const NyResult result = settingsOf(object)->setShadePlot(
      static_cast<NyDbPlotSettings::ShadePlotType>(mode), shadePlotId);
  if (result != eOk) throw NyError(result);
}

bool NyDbAbstractPlotDataForDbPlotSettings::shadePlotIsWireframe(const NyRxObject* object) const
{
  return settingsOf(object)->shadePlotIsWireframe();
}

bool NyDbAbstractPlotDataForDbPlotSettings::shadePlotIsRaster(const NyRxObject* object) const
{
  return settingsOf(object)->shadePlotIsRaster();
}

bool NyDbAbstractPlotDataForDbPlotSettings::modelType(const NyRxObject* object) const
{
  return settingsOf(object)->modelType();
}

void NyDbAbstractPlotDataForDbPlotSettings::setModelType(NyRxObject* object, bool modelType)
{
  settingsOf(object)->setModelType(modelType);
}
