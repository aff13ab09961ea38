// NyDbAbstractPlotDataForDbViewport: the plot protocol of viewport entities. The caller keeps
// the viewport open for write for the setters; anything but a viewport raises
// NyError_NotThatKindOfClass.
#ifndef NY_DB_ABSTRACT_PLOT_DATA_FOR_DB_VIEWPORT_H
#define NY_DB_ABSTRACT_PLOT_DATA_FOR_DB_VIEWPORT_H

#include "NyDbAbstractPlotData.h"

class NyDbAbstractPlotDataForDbViewport : public NyDbAbstractPlotData
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractPlotDataForDbViewport);

  bool useStandardScale(const NyRxObject* object) const override;
  double customScale(const NyRxObject* object) const override;
  // A scale of 1e-10 or less: NyError(eInvalidInput), the view unchanged.
  void setCustomScale(NyRxObject* object, double scale) override;
  // The viewport's standard scale in the plot settings' numbering (1:1 for custom scales).
  int stdScaleType(const NyRxObject* object) const override;
  // Back from the plot settings' numbering; values without a viewport scale give 1:1.
  void setStdScaleType(NyRxObject* object, int type) override;
  NyString plotStyleSheet(const NyRxObject* object) const override;
  void setPlotStyleSheet(NyRxObject* object, const NyString& name) override;
  int shadePlot(const NyRxObject* object) const override;
  // Hidden (2) also switches hidden-line plotting on; any other mode switches it off.
  void setShadePlot(NyRxObject* object, int mode) override;
  bool isPlotHidden(const NyRxObject* object) const override;
  void setPlotHidden(NyRxObject* object, bool hidden) override;
  // The switch lives in the extended data of the viewport's layout ("PLOTTRANSPARENCY", one
  // 1071 value); false and no change when the layout does not open.
  bool isPlotTransparency(const NyRxObject* object) const override;
  void setPlotTransparency(NyRxObject* object, bool transparency) override;

  static NyDbAbstractPlotDataForDbViewport* instance();
};

#endif
