// NyPsPlotStyleServices: the interfaces of plot-style tables (CTB and STB), their plot styles
// and the module that loads them.
//
// The runtime registers the classes at start-up; the raster services supply the objects.
#ifndef NY_PS_PLOT_STYLE_SERVICES_H
#define NY_PS_PLOT_STYLE_SERVICES_H

#include "NyRxModule.h"

class NyPsPlotStyleServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleServices);
};

class NyPsPlotStyleTable : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleTable);
};

class NyPsPlotStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyle);
};

typedef NySmartPtr<NyPsPlotStyleTable> NyPsPlotStyleTablePtr;
typedef NySmartPtr<NyPsPlotStyle> NyPsPlotStylePtr;

#endif
