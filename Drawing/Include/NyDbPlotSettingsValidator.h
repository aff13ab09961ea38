// NyDbPlotSettingsValidator: the checked way to change the device-dependent fields of plot
// settings (device, paper, rotation, origin, window, view, plot type, scale, centring, plot-style
// table), recomputing the scale-to-fit, paper image origin and centred plot origin afterwards.
// Devices other than the built-in "None" and the plot-style tables come from the protocol
// extension NyDbPlotSettingsValidatorPE registered on the validator's class.
#ifndef NY_DB_PLOT_SETTINGS_VALIDATOR_H
#define NY_DB_PLOT_SETTINGS_VALIDATOR_H

#include "NyDbPlotSettings.h"

#include <limits>
#include <mutex>

class NyDbDatabase;
class NyDbHostAppServices;

// One paper of a device. A top margin of minus infinity marks a record whose sizes the device
// has not supplied yet.
struct NyPlotMediaRecord
{
  NyString canonicalName;
  NyString localeName;
  double width = 0;
  double height = 0;
  double left = -std::numeric_limits<double>::infinity();
  double top = -std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  int units = NyDbPlotSettings::kMillimeters;
};
typedef NyArray<NyPlotMediaRecord, NyObjectsAllocator<NyPlotMediaRecord>> NyPlotMediaRecordArray;
typedef NyArray<NyString, NyObjectsAllocator<NyString>> NyStringArray;
typedef NyArray<const wchar_t*, NyMemoryAllocator<const wchar_t*>> NyWideNameArray;

class NyDbPlotSettingsValidatorPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPlotSettingsValidatorPE);

  virtual NyResult appendDeviceNames(NyStringArray& devices) = 0;
  // Fills the (emptied) array with the device's media; anything but eOk: unknown device.
  virtual NyResult loadMediaTable(const NyString& device, NyPlotMediaRecordArray& media,
                                  bool flag) = 0;
  // The locale name of the device's default media.
  virtual NyResult defaultMediaName(const NyString& device, NyString& localeName) = 0;
  // Fills sizes, margins and units of a record found by its locale name.
  virtual NyResult completeMedia(const NyString& device, NyPlotMediaRecord& media) = 0;
  virtual NyResult appendStyleSheetsFromPaths(NyStringArray& styleSheets,
                                              NyDbHostAppServices* services) = 0;
  virtual NyResult appendStyleSheets(NyStringArray& styleSheets, NyDbDatabase* database) = 0;
};
typedef NySmartPtr<NyDbPlotSettingsValidatorPE> NyDbPlotSettingsValidatorPEPtr;

class NyDbPlotSettingsValidator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPlotSettingsValidator);

  virtual NyResult setPlotDevice(NyDbPlotSettings* settings, const NyString& device,
                                 const NyString& media = NyString()) = 0;
  virtual NyResult setMediaName(NyDbPlotSettings* settings, const NyString& media) = 0;
  virtual NyResult setPlotOrigin(NyDbPlotSettings* settings, double x, double y) = 0;
  virtual NyResult setPaperUnits(NyDbPlotSettings* settings,
                                 NyDbPlotSettings::PlotPaperUnits units) = 0;
  virtual NyResult setPlotRotation(NyDbPlotSettings* settings,
                                   NyDbPlotSettings::PlotRotation rotation) = 0;
  virtual NyResult setPlotCentered(NyDbPlotSettings* settings, bool centered) = 0;
  virtual NyResult setPlotType(NyDbPlotSettings* settings, NyDbPlotSettings::PlotType type) = 0;
  virtual NyResult setPlotWindow(NyDbPlotSettings* settings, double x1, double y1, double x2,
                                 double y2) = 0;
  virtual NyResult setPlotView(NyDbPlotSettings* settings, const NyString& viewName) = 0;
  virtual NyResult setUseStandardScale(NyDbPlotSettings* settings, bool use) = 0;
  virtual NyResult setCustomScale(NyDbPlotSettings* settings, double numerator,
                                  double denominator) = 0;
  virtual NyResult setStyleSheet(NyDbPlotSettings* settings, const NyString& name) = 0;
  virtual NyResult setStandardScaleType(NyDbPlotSettings* settings,
                                        NyDbPlotSettings::StdScaleType type) = 0;
  virtual NyResult setStandardScaleValue(NyDbPlotSettings* settings, double factor) = 0;
  // The list getters append pointers into the validator's own names, valid until its lists
  // change.
  virtual void getDevices(NyWideNameArray& names) = 0;
  virtual NyResult getMediaNames(NyDbPlotSettings* settings, NyWideNameArray& names) = 0;
  virtual NyString localeMediaName(NyDbPlotSettings* settings, const NyString& canonicalName) = 0;
  virtual NyString localeMediaNameAt(NyDbPlotSettings* settings, int index) = 0;
  virtual NyResult setClosestMedia(NyDbPlotSettings* settings, double width, double height,
                                   NyDbPlotSettings::PlotPaperUnits units,
                                   bool matchPrintableArea) = 0;
  virtual NyResult getStyleSheets(NyWideNameArray& names) = 0;
  virtual void refreshLists(NyDbPlotSettings* settings) = 0;
  virtual NyResult setZoomToPaperOnUpdate(NyDbPlotSettings* settings, bool zoom) = 0;
  virtual NyResult resetToNoDevice(NyDbPlotSettings* settings) = 0;

  // The protocol extension registered on this class; null when none.
  NyDbPlotSettingsValidatorPEPtr validatorPE() const;

  // The standard scale for a factor (within 1e-5, searching from the last type down); -1 for
  // none.
  static int findStandardScale(double factor);
};
typedef NySmartPtr<NyDbPlotSettingsValidator> NyDbPlotSettingsValidatorPtr;

class NyDbPlotSettingsValidatorImpl : public NyDbPlotSettingsValidator
{
public:
  NyResult setPlotDevice(NyDbPlotSettings* settings, const NyString& device,
                         const NyString& media = NyString()) override;
  NyResult setMediaName(NyDbPlotSettings* settings, const NyString& media) override;
  NyResult setPlotOrigin(NyDbPlotSettings* settings, double x, double y) override;
  NyResult setPaperUnits(NyDbPlotSettings* settings,
                         NyDbPlotSettings::PlotPaperUnits units) override;
  NyResult setPlotRotation(NyDbPlotSettings* settings,
                           NyDbPlotSettings::PlotRotation rotation) override;
  NyResult setPlotCentered(NyDbPlotSettings* settings, bool centered) override;
  NyResult setPlotType(NyDbPlotSettings* settings, NyDbPlotSettings::PlotType type) override;
  NyResult setPlotWindow(NyDbPlotSettings* settings, double x1, double y1, double x2,
                         double y2) override;
  NyResult setPlotView(NyDbPlotSettings* settings, const NyString& viewName) override;
  NyResult setUseStandardScale(NyDbPlotSettings* settings, bool use) override;
  NyResult setCustomScale(NyDbPlotSettings* settings, double numerator,
                          double denominator) override;
  NyResult setStyleSheet(NyDbPlotSettings* settings, const NyString& name) override;
  NyResult setStandardScaleType(NyDbPlotSettings* settings,
                                NyDbPlotSettings::StdScaleType type) override;
  NyResult setStandardScaleValue(NyDbPlotSettings* settings, double factor) override;
  void getDevices(NyWideNameArray& names) override;
  NyResult getMediaNames(NyDbPlotSettings* settings, NyWideNameArray& names) override;
  NyString localeMediaName(NyDbPlotSettings* settings, const NyString& canonicalName) override;
  NyString localeMediaNameAt(NyDbPlotSettings* settings, int index) override;
  NyResult setClosestMedia(NyDbPlotSettings* settings, double width, double height,
                           NyDbPlotSettings::PlotPaperUnits units,
                           bool matchPrintableArea) override;
  NyResult getStyleSheets(NyWideNameArray& names) override;
  void refreshLists(NyDbPlotSettings* settings) override;
  NyResult setZoomToPaperOnUpdate(NyDbPlotSettings* settings, bool zoom) override;
  NyResult resetToNoDevice(NyDbPlotSettings* settings) override;

  // Derives the scale of a plot scaled to fit, the paper image origin and a centred plot's
  // origin from the view the plot shows.
  virtual NyResult recomputePlotData(NyDbPlotSettings* settings);
  virtual NyResult applyMediaName(NyDbPlotSettings* settings, const NyString& name,
                                  bool rememberAsPreferred);

  // The media of the current device (for tests and hosts).
  const NyPlotMediaRecordArray& media() const { return m_media; }

private:
  int findDevice(const NyString& name) const;
  int findMedia(const NyString& name, bool byLocale) const;
  bool isCurrentDevice(const NyString& name) const;
  bool isCurrentMedia(const NyString& name) const;
  NyResult selectDevice(NyDbPlotSettings* settings, const NyString& name);
  NyResult selectMedia(const NyString& name);
  NyResult syncWithPlotSettings(NyDbPlotSettings* settings, bool alsoMedia);
  NyResult loadMediaList(NyDbPlotSettings* settings);

  std::recursive_mutex m_mutex;
  NyStringArray m_styleSheets;
  NyStringArray m_devices;
  NyPlotMediaRecordArray m_media;
  int m_curMedia = -1;
  int m_curDevice = -1;
};

// A new validator (counted), lists not yet refreshed.
NyDbPlotSettingsValidatorPtr nyDbNewPlotSettingsValidator();

#endif
