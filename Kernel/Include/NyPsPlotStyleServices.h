// NyPsPlotStyleServices: plot-style tables (CTB and STB), their plot styles, the value record of
// one style, and the module "PlotStyleServices" that creates, loads and saves tables.
#ifndef NY_PS_PLOT_STYLE_SERVICES_H
#define NY_PS_PLOT_STYLE_SERVICES_H

#include "NyArray.h"
#include "NyCmEntityColor.h"
#include "NyRxModule.h"

#include <map>

class NyStreamBuf;

// How one plot style plots: the record a style hands out whole.
struct NyPsPlotStyleData
{
  // Pen colour; white means the object's own colour applies.
  NyCmEntityColor color = NyCmEntityColor(255, 255, 255);
  // 4: the style has a colour of its own; 2: plot in grey; 1: index colours take the device's
  // palette.
  NyInt16 color_policy = 0;
  bool adaptive_linetype = false;
  // Percent: 100 the colour unchanged, 0 the background colour.
  NyInt16 screen = 100;
  NyInt16 physical_pen_number = -1;
  NyInt16 virtual_pen_number = -1;
  // 31: the object's own linetype.
  NyInt16 linetype = 31;
  // 73: the object's own fill.
  NyInt16 fill_style = 73;
  // 4 and 5: the object's own end and join styles.
  NyInt16 end_style = 4;
  NyInt16 join_style = 5;
  double linepattern_size = 0.0;
  // Position in the table's lineweights counted from 1; below 1 selects none.
  double lineweight = -1.0;
};

class NyPsPlotStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyle);

  virtual NyString name() const = 0;
  virtual NyString description() const = 0;
  virtual void getData(NyPsPlotStyleData& data) const = 0;
  virtual NyString localizedName() const = 0;
  virtual void setData(const NyPsPlotStyleData& data) = 0;
  virtual void setDescription(const NyString& description) = 0;
  virtual void setName(const NyString& name) = 0;
  virtual void setLocalizedName(const NyString& name) = 0;
};
typedef NySmartPtr<NyPsPlotStyle> NyPsPlotStylePtr;
typedef NyArray<NyPsPlotStylePtr> NyPsPlotStyleArray;
typedef std::map<NyString, NyPsPlotStylePtr, NyString::lessnocase> NyPsPlotStyleMap;

class NyPsPlotStyleTable : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleTable);

  virtual bool isApplyScaleFactor() const = 0;
  virtual NyString description() const = 0;
  virtual double scaleFactor() const = 0;
  virtual bool isDisplayCustomLineweightUnits() const = 0;
  // NyError_InvalidIndex for an index at or past the end.
  virtual double lineweightAt(unsigned int index) const = 0;
  // The style whose localized name equals `name` ignoring case, or null.
  virtual NyPsPlotStylePtr findPlotStyle(const NyString& name) const = 0;
  // NyError_InvalidIndex for an index at or past the end.
  virtual NyPsPlotStylePtr plotStyleAt(unsigned int index) const = 0;
  virtual unsigned int plotStyleSize() const = 0;
  virtual unsigned int lineweightSize() const = 0;
  // True for a colour-dependent table: position i serves colour index i + 1.
  virtual bool isAciTableAvailable() const = 0;
  // A style with the defaults, named `name` ("Style %d" with the style count when empty).
  virtual NyPsPlotStylePtr addNewPlotStyle(const NyString& name) = 0;
  // Removes the style the name map holds under the style's localized name (NyError
  // eInvalidInput when none) and points `style` at it; answers a neighbour or null.
  virtual NyPsPlotStylePtr delPlotStyle(NyPsPlotStylePtr& style) = 0;
  virtual void setDescription(const NyString& description) = 0;
  virtual void setScaleFactor(double factor) = 0;
  virtual void setApplyScaleFactor(bool apply) = 0;
  virtual void setDisplayCustomLineweightUnits(bool display) = 0;
  virtual void setLineweightAt(unsigned int index, double value) = 0;
  virtual void setLineweights(const NyArray<double>& lineweights) = 0;
  virtual void setAciTableAvailable(bool available) = 0;
  virtual void setPlotStyles(const NyPsPlotStyleArray& styles) = 0;
  virtual void setPlotStyleMap(const NyPsPlotStyleMap& map) = 0;
  virtual void addPlotStyle(NyPsPlotStyle* style) = 0;
  // Orders the styles by colour index from their names (index i for colour i + 1); an empty
  // list, a name no style bears or a short list keeps the order the styles were added in.
  virtual void setAciTable(const NyArray<NyString>& names) = 0;
  virtual NyPsPlotStyleMap plotStyleMap() const = 0;
  virtual NyPsPlotStyleArray plotStyles() const = 0;
};
typedef NySmartPtr<NyPsPlotStyleTable> NyPsPlotStyleTablePtr;

// The module "PlotStyleServices".
class NyPsPlotStyleServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyPsPlotStyleServices);

  virtual NyPsPlotStyleTablePtr createPlotStyleTable() = 0;
  // A table read from CTB or STB content, or null when the body cannot be read.
  virtual NyPsPlotStyleTablePtr loadPlotStyleTable(NyStreamBuf* stream) = 0;
  // Writes `table` at the stream's position, which must be the start of the file.
  virtual void savePlotStyleTable(NyStreamBuf* stream, NyPsPlotStyleTable* table) = 0;
};

// The module name of the plot-style services.
constexpr const wchar_t kNyPsPlotStyleServicesName[] = L"PlotStyleServices";

// The implementation of the module, for the static module table:
// NyRxStaticModule<NyPsPlotStyleServicesImpl>::createModule.
class NyPsPlotStyleServicesImpl : public NyPsPlotStyleServices
{
public:
  void initApp() override;
  void uninitApp() override;
  NyPsPlotStyleTablePtr createPlotStyleTable() override;
  NyPsPlotStyleTablePtr loadPlotStyleTable(NyStreamBuf* stream) override;
  void savePlotStyleTable(NyStreamBuf* stream, NyPsPlotStyleTable* table) override;
};

// The packed colour of a style in its file: 0xC3 in the high byte and the RGB below, index
// colours through the palette.
NyUInt32 nyPsPlotColorValue(const NyCmEntityColor& color);

#endif
