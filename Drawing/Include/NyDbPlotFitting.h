// NyDbPlotFitting: fitting a layout device and its view to plot settings (paper, margins,
// rotation, scale, plot area) and zooming it to extents.
//
// Paper sizes, margins and origins are millimetres; the device works in pixels at the given
// resolution (dots per inch). Pixel coordinates are truncated where the fitting takes a corner
// as it stands and rounded half away from zero where it takes the paper's far edge; both
// saturate at the 64-bit limits. The view is set through the view protocol (NyAbstractViewPE)
// of the device's active view; the view source (a viewport record, named view or viewport
// entity) is read through its own view protocol.
#ifndef NY_DB_PLOT_FITTING_H
#define NY_DB_PLOT_FITTING_H

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePoint2d.h"
#include "Gs/NyGsDevice.h"
#include "NyDbObjectId.h"
#include "NyString.h"

class NyDbDatabase;
class NyGsLayoutHelper;

// What the fitting reads of the current layout's plot settings (DXF group codes in brackets).
struct NyDbPlotSettingsData
{
  enum PlotType
  {
    kDisplay = 0,
    kExtents = 1,
    kLimits = 2,
    kView = 3,
    kWindow = 4,
    kLayout = 5
  };
  enum PaperUnits
  {
    kInches = 0,
    kMillimeters = 1,
    kPixels = 2
  };

  double paperWidth = 0.0;                // 44
  double paperHeight = 0.0;               // 45
  NyGePoint2d plotOrigin{0.0, 0.0};       // 46, 47
  NyGePoint2d paperImageOrigin{0.0, 0.0}; // 148, 149
  double leftMargin = 0.0;                // 40
  double bottomMargin = 0.0;              // 41
  double rightMargin = 0.0;               // 42
  double topMargin = 0.0;                 // 43
  int plotType = kDisplay;                // 74
  int plotRotation = 0;                   // 73, quarter turns
  bool useStandardScale = false;          // 70 bit 0x10
  int stdScaleType = 0;                   // 75; 0 scales to fit
  double stdScaleFactor = 1.0;            // 147
  double customNumerator = 1.0;           // 142
  double customDenominator = 1.0;         // 143
  bool plotCentered = false;              // 70 bit 0x4
  int paperUnits = kInches;               // 72
  NyGePoint2d windowMin{0.0, 0.0};        // 48, 49
  NyGePoint2d windowMax{0.0, 0.0};        // 140, 141
  NyString plotViewName;                  // 6
  // The layout's first (overall) viewport, the view source of a paper layout.
  NyDbObjectId overallViewportId;
};

namespace NyDbPlotFit
{
// Flags of the fitting operations.
enum Flags
{
  kTightMargin = 0x1,    // zoom margin from the view size instead of 2 %
  kPlotExtents = 0x2,    // plot extents instead of geometry extents
  kGivenExtents = 0x4,   // the caller's extents are used as they are
  kViewportExtents = 0x8 // extents of the view that shows the viewport object
};
} // namespace NyDbPlotFit

// Fits the layout device and its active view to the plot settings. The view source is the
// named view of the plot view name for plot type 3, the "*Active" viewport record for a model
// layout device, else the settings' overall viewport. `outputRect` becomes the paper inside
// the margins, limited to the plotted area (except for plot type 5); the device gets the
// plotted area as its size. NyError(eNullObjectId) for a null database or device, or when no
// view source or active view is found.
void nyDbFitDeviceToPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                                 NyDbDatabase* database, const NyDbPlotSettingsData& settings,
                                 int flags, double resolution);

// The plot settings of the database's current layout (the layout of the current space block):
// what nyDbFitDeviceToPlotSettings reads, with the layout's overall viewport.
// NyError(eNullObjectId) for a null database; the open's error when there is no such layout.
NyDbPlotSettingsData nyDbCurrentLayoutPlotSettings(NyDbDatabase* database);
// Fits the layout device to the plot settings of the database's current layout.
void nyDbApplyPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device, NyDbDatabase* database,
                           int flags, double resolution);

// Zooms the layout device's active view to the extents of the viewport object (the "*Active"
// record for a model device, `overallViewportId` for a paper device) or to the caller's extents
// (flag 0x4), with a margin; the extents argument is measured (unless given) and enlarged by
// the margin factor. NyError(eNullObjectId) for a null database or device, no viewport object
// or no view.
void nyDbZoomDeviceToExtents(const NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                             NyDbDatabase* database, const NyDbObjectId& overallViewportId,
                             NyGeExtents3d& extents, int flags);

// The margin factor of a zoom to extents: 1 for given extents, else 1.02, or with a tight
// margin (field size + 0.5) / field size of the larger field side, at most 1.001.
double nyDbZoomMarginFactor(int flags, double fieldWidth, double fieldHeight);

#endif
