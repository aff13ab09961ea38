// NyDbSetPlotSettingsPE and NyDbAbstractPlotDataForDbPlotSettings: the raw setters of the plot
// fields and the plot-data protocol of plot settings, both stateless protocol extensions of
// NyDbPlotSettings (layouts inherit them).
#ifndef NY_DB_PLOT_SETTINGS_PE_H
#define NY_DB_PLOT_SETTINGS_PE_H

#include "NyDbAbstractPlotData.h"

class NyDbPlotSettings;
class NyGePoint2d;

// Stores the values as given: no range check, no device check, no recomputation of dependent
// fields. Every setter answers eNullPtr for a null object and throws NyError(eNotOpenForWrite)
// when it is not open for write.
class NyDbSetPlotSettingsPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSetPlotSettingsPE);

  // Also updates the plot-configuration file dependency for names ending in ".pc3".
  virtual NyResult setPlotCfgName(NyDbPlotSettings* settings, const NyString& name);
  virtual NyResult setPlotLayoutFlags(NyDbPlotSettings* settings, NyInt16 flags);
  virtual NyResult setPlotPaperMargins(NyDbPlotSettings* settings, double left, double bottom,
                                       double right, double top);
  virtual NyResult setPlotPaperSize(NyDbPlotSettings* settings, double width, double height);
  virtual NyResult setCanonicalMediaName(NyDbPlotSettings* settings, const NyString& name);
  virtual NyResult setPlotOrigin(NyDbPlotSettings* settings, const NyGePoint2d& origin);
  virtual NyResult setPlotPaperUnits(NyDbPlotSettings* settings, NyInt16 units);
  virtual NyResult setPlotRotation(NyDbPlotSettings* settings, NyInt16 rotation);
  virtual NyResult setPlotType(NyDbPlotSettings* settings, NyInt16 type);
  virtual NyResult setPlotWindowArea(NyDbPlotSettings* settings, double xMin, double yMin,
                                     double xMax, double yMax);
  virtual NyResult setPlotViewId(NyDbPlotSettings* settings, const NyDbObjectId& viewId);
  virtual NyResult setCustomPrintScale(NyDbPlotSettings* settings, double numerator,
                                       double denominator);
  // Also updates the plot-style file dependency.
  virtual NyResult setCurrentStyleSheet(NyDbPlotSettings* settings, const NyString& name);
  virtual NyResult setStdScaleType(NyDbPlotSettings* settings, NyInt16 type);
  virtual NyResult setStdScale(NyDbPlotSettings* settings, double scale);

  static NyDbSetPlotSettingsPE* instance();
};

// The plot data of plot settings. Scale and plot-style writes do nothing; shade plot answers
// wireframe and hidden-line plotting false for anything but the model sheet. An object that is
// no plot settings raises NyError(eNotThatKindOfClass).
class NyDbAbstractPlotDataForDbPlotSettings : public NyDbAbstractPlotData
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractPlotDataForDbPlotSettings);

  bool useStandardScale(const NyRxObject* object) const override;
  // Numerator over denominator, unchecked (1 : 0 answers infinity).
  double customScale(const NyRxObject* object) const override;
  void setCustomScale(NyRxObject* object, double scale) override {}
  int stdScaleType(const NyRxObject* object) const override;
  void setStdScaleType(NyRxObject* object, int type) override {}
  NyString plotStyleSheet(const NyRxObject* object) const override;
  void setPlotStyleSheet(NyRxObject* object, const NyString& name) override {}
  int shadePlot(const NyRxObject* object) const override;
  // The check of NyDbPlotSettings::setShadePlot, thrown as NyError.
  void setShadePlot(NyRxObject* object, int mode) override;
  bool isPlotHidden(const NyRxObject* object) const override;
  void setPlotHidden(NyRxObject* object, bool hidden) override;
  bool isPlotTransparency(const NyRxObject* object) const override;
  void setPlotTransparency(NyRxObject* object, bool transparency) override;

  NyDbObjectId shadePlotId(const NyRxObject* object) const;
  void setShadePlot(NyRxObject* object, int mode, const NyDbObjectId& shadePlotId);
  bool shadePlotIsWireframe(const NyRxObject* object) const;
  bool shadePlotIsRaster(const NyRxObject* object) const;
  bool modelType(const NyRxObject* object) const;
  void setModelType(NyRxObject* object, bool modelType);

  static NyDbAbstractPlotDataForDbPlotSettings* instance();
};

#endif
