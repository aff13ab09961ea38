// NyDbPlotFitting: the device rectangle, view and plotted area of a layout device from plot
// settings, and the zoom of its view to extents.
#include "NyDbPlotFitting.h"

#include "NyDbLayout.h"
#include "NyDbViewport.h"

#include "NyAbstractViewPE.h"
#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"
#include "Gs/NyGsView.h"
#include "NyGsLayoutHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
const double kZeroTol = 1e-10;
const double kMmPerInch = 25.4;

// A pixel coordinate taken as it stands: truncated toward zero, saturating at the 64-bit limits.
NyInt64 truncDC(double value)
{
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  if (truncated >= 9223372036854775808.0) return std::numeric_limits<NyInt64>::max();
  if (truncated < -9223372036854775808.0) return std::numeric_limits<NyInt64>::min();
  return static_cast<NyInt64>(truncated);
}

NyAbstractViewPE* viewProtocol(const NyRxObject* object)
{
  NyAbstractViewPE* pe = NyAbstractViewPE::cast(object->queryX(NyAbstractViewPE::desc()));
  if (!pe) throw NyError(eNotThatKindOfClass);
  // queryX answers with a reference; the extension outlives the call (it hangs on the class).
  pe->release();
  return pe;
}

// The "*Active" viewport record of the database's viewport table.
NyDbObjectId activeViewportRecordId(NyDbDatabase* database)
{
  NyDbObjectPtr table = database->getViewportTableId().safeOpenObject();
  return static_cast<NyDbSymbolTable*>(table.get())->getAt(NyString(NyDbNames::kActive));
}

NyGePoint3d middle(const NyGePoint3d& a, const NyGePoint3d& b)
{
  return NyGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}
} // namespace

double nyDbZoomMarginFactor(int flags, double fieldWidth, double fieldHeight)
{
  if (flags & NyDbPlotFit::kGivenExtents) return 1.0;
  if (!(flags & NyDbPlotFit::kTightMargin)) return 1.02;
  const double size = std::max(fieldWidth, fieldHeight);
  if (size <= kZeroTol) return 1.001;
  return std::min((size + 0.5) / size, 1.001);
}

void nyDbFitDeviceToPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                                 NyDbDatabase* database, const NyDbPlotSettingsData& settings,
                                 int flags, double resolution)
{
  if (!database || !device) throw NyError(eNullObjectId);
  const double k = resolution / kMmPerInch;
  const int rotation = settings.plotRotation & 3;
  const int plotType = settings.plotType;
  const bool inches = settings.paperUnits == NyDbPlotSettingsData::kInches;
  bool scaleToFit = settings.useStandardScale && settings.stdScaleType == 0;
  bool centered = settings.plotCentered;

  double paperWidth = settings.paperWidth * k;
  double paperHeight = settings.paperHeight * k;
  double left = settings.leftMargin, bottom = settings.bottomMargin;
  double right = settings.rightMargin, top = settings.topMargin;
  NyGePoint2d plotOrigin = settings.plotOrigin;
  NyGePoint2d imageOrigin = settings.paperImageOrigin;
  if (rotation == 1 || rotation == 3)
  {
    const double oldLeft = left;
    left = top;
    top = right;
    right = bottom;
    bottom = oldLeft;
    std::swap(paperWidth, paperHeight);
    std::swap(plotOrigin.x, plotOrigin.y);
  }

  double scale = settings.customNumerator;
  if (settings.useStandardScale)
    scale = settings.stdScaleFactor;
  else if (std::fabs(settings.customDenominator) > kZeroTol)
    scale = settings.customNumerator / settings.customDenominator;
  else
    scale = 0.0; // no denominator: no scale of its own
  if (std::fabs(scale) <= kZeroTol) scale = 1.0;

  // The printable area in millimetres, then the margins in pixels.
  double areaLeft = left, areaBottom = bottom;
  double areaRight = paperWidth / k - right, areaTop = paperHeight / k - top;
  const double printableWidth = areaRight - areaLeft;
  const double printableHeight = areaTop - areaBottom;
  left *= k;
  bottom *= k;
  right *= k;
  top *= k;

  // The view source and the view it is plotted through.
  NyDbObjectId sourceId;
  if (plotType == NyDbPlotSettingsData::kView)
  {
    NyDbObjectPtr views = database->getViewTableId().safeOpenObject();
    sourceId = static_cast<NyDbSymbolTable*>(views.get())->getAt(settings.plotViewName);
  }
  else if (NyGsModelLayoutHelper::cast(device))
    sourceId = activeViewportRecordId(database);
  else
    sourceId = settings.overallViewportId;
  if (sourceId.isNull()) throw NyError(eNullObjectId);
  NyDbObjectPtr source = sourceId.safeOpenObject();
  const NyAbstractViewPE* sourceView = viewProtocol(source.get());
  const NyGePoint3d target = sourceView->target(source.get());
  const NyGeVector3d direction = sourceView->direction(source.get());
  const NyGeVector3d upVector = sourceView->upVector(source.get());
  const bool perspective = sourceView->isPerspective(source.get());
  const NyGeMatrix3d eyeToWorld = sourceView->eyeToWorld(source.get());
  const bool planView = direction.isParallelTo(NyGeVector3d::unitZ);

  NyGePoint3d centre = target;
  double width = sourceView->fieldWidth(source.get());
  double height = sourceView->fieldHeight(source.get());
  if (plotType == NyDbPlotSettingsData::kWindow ||
      (plotType == NyDbPlotSettingsData::kLimits && planView))
  {
    NyGePoint2d low = settings.windowMin, high = settings.windowMax;
    if (plotType == NyDbPlotSettingsData::kLimits)
    {
      low = database->getLIMMIN();
      high = database->getLIMMAX();
    }
    width = high.x - low.x;
    height = high.y - low.y;
    centre = NyGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
    centre.transformBy(eyeToWorld);
  }
  else if (plotType == NyDbPlotSettingsData::kExtents || plotType == NyDbPlotSettingsData::kLimits)
  {
    NyGeExtents3d extents;
    const bool found = (flags & NyDbPlotFit::kPlotExtents)
                           ? sourceView->plotExtents(source.get(), extents)
                           : sourceView->viewExtents(source.get(), extents);
    if (found && extents.isValidExtents())
    {
      width = std::fabs(extents.maxPoint().x - extents.minPoint().x);
      height = std::fabs(extents.maxPoint().y - extents.minPoint().y);
      NyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
      low.transformBy(eyeToWorld);
      high.transformBy(eyeToWorld);
      centre = middle(low, high);
    }
  }
  else if (plotType == NyDbPlotSettingsData::kLayout)
  {
    width = printableWidth / scale;
    height = printableHeight / scale;
    centre = NyGePoint3d(width / 2.0 - imageOrigin.x - plotOrigin.x / scale,
                         height / 2.0 - imageOrigin.y - plotOrigin.y / scale, 0.0);
    if (inches)
    {
      centre = NyGePoint3d(centre.x / kMmPerInch, centre.y / kMmPerInch, centre.z / kMmPerInch);
      width /= kMmPerInch;
      height /= kMmPerInch;
    }
    plotOrigin = NyGePoint2d(0.0, 0.0);
    imageOrigin = NyGePoint2d(0.0, 0.0);
    scaleToFit = false;
    centered = false;
  }

  // The view looks at the centre, moved onto the plane of the source's target.
  if (plotType != NyDbPlotSettingsData::kView)
  {
    const NyGeVector3d normal = direction.normal();
    centre = centre - normal * (centre - target).dotProduct(normal);
  }
  NyRxObjectPtr view(device->activeView().get());
  if (view.isNull()) throw NyError(eNullObjectId);
  NyAbstractViewPE* viewPE = viewProtocol(view.get());
  viewPE->setView(view.get(), centre, direction, upVector, width, height, perspective);

  if (inches)
  {
    width *= kMmPerInch;
    height *= kMmPerInch;
  }
  if (scaleToFit)
  {
    if (std::fabs(width) <= kZeroTol || std::fabs(height) <= kZeroTol)
      scale = 0.0;
    else
      scale = std::min(printableWidth / width, printableHeight / height);
  }
  if (centered)
  {
    plotOrigin.x = (printableWidth - scale * width) / 2.0;
    plotOrigin.y = (printableHeight - scale * height) / 2.0;
  }

  // The printable area shrinks to the plotted size, from the corner the rotation starts at.
  const double plottedWidth = scale * width;
  const double plottedHeight = scale * height;
  const bool turned = rotation == 2 || rotation == 3;
  if (turned)
  {
    areaLeft = areaRight - plottedWidth;
    areaBottom = areaTop - plottedHeight;
    plotOrigin = NyGePoint2d(-plotOrigin.x, -plotOrigin.y);
  }
  else
  {
    areaRight = areaLeft + plottedWidth;
    areaTop = areaBottom + plottedHeight;
  }
  outputRect.m_min.x = truncDC(left);
  outputRect.m_min.y = truncDC(bottom);
  outputRect.m_max.x = nyGsRoundToDC(paperWidth - right);
  outputRect.m_max.y = nyGsRoundToDC(paperHeight - top);

  if (plotType != NyDbPlotSettingsData::kLayout)
  {
    NyGsDCRect plotted = outputRect;
    if (turned)
    {
      plotted.m_min.x = truncDC(static_cast<double>(plotted.m_max.x) - plottedWidth * k);
      plotted.m_min.y = truncDC(static_cast<double>(plotted.m_max.y) - plottedHeight * k);
    }
    else
    {
      plotted.m_max.x = truncDC(static_cast<double>(plotted.m_min.x) + plottedWidth * k);
      plotted.m_max.y = truncDC(static_cast<double>(plotted.m_min.y) + plottedHeight * k);
    }
    const NyInt64 shiftX = truncDC(plotOrigin.x * k);
    const NyInt64 shiftY = truncDC(plotOrigin.y * k);
    plotted.m_min.x += shiftX;
    plotted.m_max.x += shiftX;
    plotted.m_min.y += shiftY;
    plotted.m_max.y += shiftY;
    outputRect.m_min.x = std::max(outputRect.m_min.x, plotted.m_min.x);
    outputRect.m_min.y = std::max(outputRect.m_min.y, plotted.m_min.y);
    outputRect.m_max.x = std::min(outputRect.m_max.x, plotted.m_max.x);
    outputRect.m_max.y = std::min(outputRect.m_max.y, plotted.m_max.y);
  }

  viewPE->setViewport(view.get(), NyGePoint2d(0.0, 0.0), NyGePoint2d(1.0, 1.0));
  const NyInt64 x1 = truncDC((plotOrigin.x + areaLeft) * k);
  const NyInt64 x2 = truncDC((plotOrigin.x + areaRight) * k);
  const NyInt64 y1 = truncDC((plotOrigin.y + areaBottom) * k);
  const NyInt64 y2 = truncDC((plotOrigin.y + areaTop) * k);
  NyGsDCRect deviceRect;
  if (turned)
  {
    deviceRect.m_min = NyGsDCPoint{x2, y2};
    deviceRect.m_max = NyGsDCPoint{x1, y1};
  }
  else
  {
    deviceRect.m_min = NyGsDCPoint{x1, y1};
    deviceRect.m_max = NyGsDCPoint{x2, y2};
  }
  device->onSize(deviceRect);
}

void nyDbZoomDeviceToExtents(const NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                             NyDbDatabase* database, const NyDbObjectId& overallViewportId,
                             NyGeExtents3d& extents, int flags)
{
  if (!database || !device) throw NyError(eNullObjectId);
  device->onSize(outputRect);
  const bool model = NyGsModelLayoutHelper::cast(device) != nullptr;
  const NyDbObjectId viewportId = model ? activeViewportRecordId(database) : overallViewportId;
  if (viewportId.isNull()) throw NyError(eNullObjectId);
  NyDbObjectPtr viewport = viewportId.safeOpenObject();
  NyRxObjectPtr view(device->activeView().get());
  if (!(flags & NyDbPlotFit::kGivenExtents))
  {
    const NyAbstractViewPE* measure = viewProtocol(viewport.get());
    if (flags & NyDbPlotFit::kPlotExtents)
      measure->plotExtents(viewport.get(), extents);
    else
      measure->viewExtents(viewport.get(), extents);
  }
  if (view.isNull()) throw NyError(eNullObjectId);
  NyAbstractViewPE* viewPE = viewProtocol(view.get());
  const double factor =
      nyDbZoomMarginFactor(flags, viewPE->fieldWidth(view.get()), viewPE->fieldHeight(view.get()));
  if (model) viewPE->setViewport(view.get(), NyGePoint2d(0.0, 0.0), NyGePoint2d(1.0, 1.0));
  viewPE->zoomExtents(view.get(), extents, factor);
  if (!(flags & NyDbPlotFit::kGivenExtents) && extents.isValidExtents())
  {
    const NyGePoint3d centre = middle(extents.minPoint(), extents.maxPoint());
    const NyGeVector3d half = (extents.maxPoint() - centre) * factor;
    extents.set(centre - half, centre + half);
  }
}

NyDbPlotSettingsData nyDbCurrentLayoutPlotSettings(NyDbDatabase* database)
{
  if (!database) throw NyError(eNullObjectId);
  const NyDbObjectId space = nyDbSpaceBlockId(database, !database->getTILEMODE());
  NyDbObjectPtr object = getBlockLayoutId(space).safeOpenObject(NyDb::kForRead);
  NyDbLayout* layout = NyDbLayout::cast(object.get());
  if (!layout) throw NyError(eNotThatKindOfClass);
  NyDbPlotSettingsData data;
  layout->getPlotPaperSize(data.paperWidth, data.paperHeight);
  layout->getPlotOrigin(data.plotOrigin.x, data.plotOrigin.y);
  data.paperImageOrigin = layout->paperImageOrigin();
  layout->getPlotPaperMargins(data.leftMargin, data.bottomMargin, data.rightMargin, data.topMargin);
  data.plotType = layout->plotType();
  data.plotRotation = layout->plotRotation();
  data.useStandardScale = layout->useStandardScale();
  data.stdScaleType = layout->stdScaleType();
  layout->getStdScale(data.stdScaleFactor);
  layout->getCustomPrintScale(data.customNumerator, data.customDenominator);
  data.plotCentered = layout->plotCentered();
  data.paperUnits = layout->plotPaperUnits();
  layout->getPlotWindowArea(data.windowMin.x, data.windowMin.y, data.windowMax.x, data.windowMax.y);
  data.plotViewName = layout->plotViewName();
  data.overallViewportId = layout->overallVportId();
  return data;
}

void nyDbApplyPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device, NyDbDatabase* database,
                           int flags, double resolution)
{
  if (!database || !device) throw NyError(eNullObjectId);
  nyDbFitDeviceToPlotSettings(outputRect, device, database, nyDbCurrentLayoutPlotSettings(database),
                              flags, resolution);
}
