// NyDbAbstractPlotData: the plot protocol that plot settings, layouts and viewport entities
// answer as a protocol extension (scale, plot style sheet, shade plot, hidden-line plotting).
// Every operation takes the served object first; the extension holds no state.
#ifndef NY_DB_ABSTRACT_PLOT_DATA_H
#define NY_DB_ABSTRACT_PLOT_DATA_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbAbstractPlotData : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractPlotData);

  // The plot settings' standard scales, in their numbering.
  enum StdScaleType
  {
    kScaleToFit = 0,
    k1_128in_1ft = 1,
    k1in_1ft = 12,
    k3in_1ft = 13,
    k1ft_1ft = 15,
    k1_1 = 16,
    k1_2 = 17,
    k1_4 = 18,
    k1_100 = 27,
    k100_1 = 32,
    k1000_1 = 33,
    k1and1_2in_1ft = 34
  };

  virtual bool useStandardScale(const NyRxObject* object) const = 0;
  virtual double customScale(const NyRxObject* object) const = 0;
  virtual void setCustomScale(NyRxObject* object, double scale) = 0;
  virtual int stdScaleType(const NyRxObject* object) const = 0;
  virtual void setStdScaleType(NyRxObject* object, int type) = 0;
  virtual NyString plotStyleSheet(const NyRxObject* object) const = 0;
  virtual void setPlotStyleSheet(NyRxObject* object, const NyString& name) = 0;
  virtual int shadePlot(const NyRxObject* object) const = 0;
  virtual void setShadePlot(NyRxObject* object, int mode) = 0;
  virtual bool isPlotHidden(const NyRxObject* object) const = 0;
  virtual void setPlotHidden(NyRxObject* object, bool hidden) = 0;
  virtual bool isPlotTransparency(const NyRxObject* object) const = 0;
  virtual void setPlotTransparency(NyRxObject* object, bool transparency) = 0;

protected:
  NyDbAbstractPlotData() = default;
};

#endif
