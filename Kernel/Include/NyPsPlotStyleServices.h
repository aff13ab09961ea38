// NyPsPlotStyleServices: the interfaces of plot-style tables (CTB and STB), their plot styles
// and the module that loads them.
//
// The runtime registers the classes at start-up; the raster services supply the objects.
#ifndef NY_PS_PLOT_STYLE_SERVICES_H
#define NY_PS_PLOT_STYLE_SERVICES_H

#include "NyRxModule.h"

class NyStreamBuf;

// What a plot style gives the geometry it styles. As a plot style fills it, the lineweight is a
// one-based index into its table's lineweights (0: the object's own lineweight); a drawing
// context turns it into the lineweight value.
struct NyGiPlotStyleValues
{
  double lineweight = 0.0;
};

class NyPsPlotStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyle);

  virtual void getPlotStyleValues(NyGiPlotStyleValues& values) const = 0;
};
typedef NySmartPtr<NyPsPlotStyle> NyPsPlotStylePtr;

class NyPsPlotStyleTable : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleTable);

  // NyError(eInvalidIndex) for an index outside the styles.
  virtual NyPsPlotStylePtr plotStyleAt(int index) const = 0;
  // Null when no style has the name.
  virtual NyPsPlotStylePtr findPlotStyle(const NyString& name) const = 0;
  // NyError(eInvalidIndex) for an index outside the lineweights.
  virtual double lineweightAt(int index) const = 0;
};
typedef NySmartPtr<NyPsPlotStyleTable> NyPsPlotStyleTablePtr;

// The module "PlotStyleServices".
class NyPsPlotStyleServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleServices);

  // A table read from CTB or STB content; NyError when the content is no table.
  virtual NyPsPlotStyleTablePtr loadPlotStyleTable(NyStreamBuf* stream) = 0;
};

// The module name of the plot-style services.
constexpr const wchar_t kNyPsPlotStyleServicesName[] = L"PlotStyleServices";

#endif
