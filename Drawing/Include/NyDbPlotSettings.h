// NyDbPlotSettings: how a sheet goes on paper (device, paper, plotted area, scale, plot-style
// table, shading and plot flags); the named page setups of a drawing and the plot part of every
// layout.
//
// Paper sizes, margins and plot origins are kept in millimetres whatever the paper units. The
// device "None" is stored as "none_device". Fields without a setter here are set through the raw
// setters of NyDbSetPlotSettingsPE or through the plot-settings validator.
#ifndef NY_DB_PLOT_SETTINGS_H
#define NY_DB_PLOT_SETTINGS_H

#include "Ge/NyGePoint2d.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"
#include "NyFileDependencyManager.h"

class NyDbPlotSettingsImpl : public NyDbObjectImpl
{
public:
  NyDbPlotSettingsImpl();

  // The bits of m_plotFlags (DXF group 70).
  enum PlotFlags : NyUInt16
  {
    kPlotViewportBorders = 0x1,
    kShowPlotStyles = 0x2,
    kPlotCentered = 0x4,
    kPlotHidden = 0x8,
    kUseStandardScale = 0x10,
    kPlotPlotStyles = 0x20,
    kScaleLineweights = 0x40,
    kPrintLineweights = 0x80,
    kDrawViewportsFirst = 0x200,
    kModelType = 0x400,
    kDefaultFlags = 0x2B0
  };

  // Bit 0x400; a layout answers whether it is the model sheet.
  virtual bool isModelType() const { return (m_plotFlags & kModelType) != 0; }

  // Round trip of the shade-plot fields through versions that cannot hold them.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  // Store a device or plot-style name and update its file dependency (a device only for names
  // ending in ".pc3") in the object's database.
  void takePlotCfgName(const NyString& name);
  void takeStyleSheet(const NyString& name);

  NyGePoint2d m_paperImageOrigin;
  double m_stdScale;
  NyInt16 m_stdScaleType;
  NyString m_currentStyleSheet;
  NyInt16 m_plotType;
  NyInt16 m_plotRotation;
  NyInt16 m_plotPaperUnits;
  double m_customScaleDenominator;
  double m_customScaleNumerator;
  NyGePoint2d m_plotWindowMax;
  NyGePoint2d m_plotWindowMin;
  NyGePoint2d m_plotOrigin;
  double m_paperHeight;
  double m_paperWidth;
  double m_topMargin;
  double m_rightMargin;
  double m_bottomMargin;
  double m_leftMargin;
  NyDbObjectId m_plotViewId;
  NyDbObjectId m_shadePlotId;
  NyString m_canonicalMediaName;
  NyString m_plotCfgName;
  // The media last chosen explicitly through the validator; kept across a device change when
  // the new device offers it. Never in DXF, in DWG only for in-memory filers.
  NyString m_preferredMediaName;
  NyFileDependencyRef m_plotCfgDependency;
  NyFileDependencyRef m_styleSheetDependency;
  NyString m_plotSettingsName;
  NyUInt16 m_plotFlags;
  NyInt16 m_shadePlot;
  NyInt16 m_shadePlotResLevel;
  NyInt16 m_shadePlotCustomDpi;
};

class NyDbPlotSettings : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPlotSettings);

  enum PlotPaperUnits
  {
    kInches = 0,
    kMillimeters = 1,
    kPixels = 2
  };
  enum PlotRotation
  {
    k0degrees = 0,
    k90degrees = 1,
    k180degrees = 2,
    k270degrees = 3
  };
  enum PlotType
  {
    kDisplay = 0,
    kExtents = 1,
    kLimits = 2,
    kView = 3,
    kWindow = 4,
    kLayout = 5
  };
  enum ShadePlotType
  {
    kAsDisplayed = 0,
    kWireframe = 1,
    kHidden = 2,
    kRendered = 3,
    kVisualStyle = 4,
    kRenderPreset = 5
  };
  enum ShadePlotResLevel
  {
    kDraft = 0,
    kPreview = 1,
    kNormal = 2,
    kPresentation = 3,
    kMaximum = 4,
    kCustom = 5
  };
  enum StdScaleType
  {
    kScaleToFit = 0,
    k1_128in_1ft,
    k1_64in_1ft,
    k1_32in_1ft,
    k1_16in_1ft,
    k3_32in_1ft,
    k1_8in_1ft,
    k3_16in_1ft,
    k1_4in_1ft,
    k3_8in_1ft,
    k1_2in_1ft,
    k3_4in_1ft,
    k1in_1ft,
    k3in_1ft,
    k6in_1ft,
    k1ft_1ft,
    k1_1,
    k1_2,
    k1_4,
    k1_5,
    k1_8,
    k1_10,
    k1_16,
    k1_20,
    k1_30,
    k1_40,
    k1_50,
    k1_100,
    k2_1,
    k4_1,
    k8_1,
    k10_1,
    k100_1,
    k1000_1,
    k1and1_2in_1ft
  };

  NyDbPlotSettings();
  // Plot settings with the given model-type bit.
  explicit NyDbPlotSettings(bool modelType);

  NyString plotSettingsName() const;
  void setPlotSettingsName(const NyString& name);
  // Adds the object to the database's "ACAD_PLOTSETTINGS" dictionary under its name (the
  // dictionary is made when missing).
  void addToPlotSettingsDict(NyDbDatabase* database);

  // The device; "none_device" in any case is reported as "None".
  NyString plotCfgName() const;
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  double leftMargin() const;
  double bottomMargin() const;
  double rightMargin() const;
  double topMargin() const;
  void getPlotPaperSize(double& width, double& height) const;
  NyString canonicalMediaName() const;
  void getPlotOrigin(double& x, double& y) const;
  PlotPaperUnits plotPaperUnits() const;
  PlotRotation plotRotation() const;
  PlotType plotType() const;
  void getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const;
  // The name of the plotted view; empty when there is none or it does not open as a view.
  NyString plotViewName() const;
  NyDbObjectId plotViewId() const;
  void getCustomPrintScale(double& numerator, double& denominator) const;
  NyString currentStyleSheet() const;
  StdScaleType stdScaleType() const;
  void getStdScale(double& scale) const;
  NyGePoint2d paperImageOrigin() const;
  void setPaperImageOrigin(const NyGePoint2d& origin);
  // The media name last set through the validator.
  NyString preferredMediaName() const;
  void setPreferredMediaName(const NyString& name);

  bool plotViewportBorders() const;
  void setPlotViewportBorders(bool on);
  bool showPlotStyles() const;
  void setShowPlotStyles(bool on);
  bool plotCentered() const;
  bool plotHidden() const;
  void setPlotHidden(bool on);
  bool useStandardScale() const;
  bool plotPlotStyles() const;
  void setPlotPlotStyles(bool on);
  bool scaleLineweights() const;
  void setScaleLineweights(bool on);
  bool printLineweights() const;
  void setPrintLineweights(bool on);
  bool drawViewportsFirst() const;
  void setDrawViewportsFirst(bool on);
  // The implementation record's model test (bit 0x400 here; the model-sheet test of a layout).
  bool modelType() const;
  void setModelType(bool on);
  // The whole flags word as stored.
  NyUInt16 plotLayoutFlags() const;

  ShadePlotType shadePlot() const;
  // eInvalidInput for kVisualStyle and kRenderPreset (they need an id); otherwise clears the id.
  NyResult setShadePlot(ShadePlotType type);
  // Keeps the id for kVisualStyle and kRenderPreset, clears it otherwise.
  NyResult setShadePlot(ShadePlotType type, const NyDbObjectId& shadePlotId);
  NyDbObjectId shadePlotId() const;
  ShadePlotResLevel shadePlotResLevel() const;
  void setShadePlotResLevel(ShadePlotResLevel level);
  NyInt16 shadePlotCustomDpi() const;
  // NyError(eNotApplicable) unless the level is kCustom, NyError(eInvalidInput) below 100.
  void setShadePlotCustomDpi(NyInt16 dpi);
  // True without a usable shade-plot object, for a wireframe visual style (2D or 3D wireframe,
  // or no face lighting with isoline edges); false for a render preset and anything else.
  bool shadePlotIsWireframe() const;
  bool shadePlotIsRaster() const;
  // Kept in the "PLOTTRANSPARENCY" extended data (1071 value 1 or 0).
  bool plotTransparency() const;
  void setPlotTransparency(bool on);

  // Copies the source's extended data and plot fields (not a layout's own fields) through a
  // copy filer; this object keeps its reactors. NyError(eNullObjectPointer) for null,
  // NyError(eWrongObjectType) for a source that is no plot settings.
  void copyFrom(const NyRxObject* source) override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbPlotSettingsImpl* plotImpl() const { return static_cast<NyDbPlotSettingsImpl*>(impl()); }

protected:
  explicit NyDbPlotSettings(NyDbPlotSettingsImpl* impl);

  void subClose() override;
  NyResult subErase(bool erasing) override;
  void subHandOverTo(NyDbObject* newObject) override;

private:
  bool flag(NyUInt16 bit) const;
  void setFlag(NyUInt16 bit, bool on);
};
typedef NySmartPtr<NyDbPlotSettings> NyDbPlotSettingsPtr;

#endif
