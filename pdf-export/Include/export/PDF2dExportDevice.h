// PDF2dExportDevice and PDF2dExportView: the vectorizing device of the PDF export, whose views
// all draw into one PDF2dExportGeometry, and the view that hands each drawable's traits to the
// geometry and clips its output to its viewport.
#ifndef PDF_2D_EXPORT_DEVICE_H
#define PDF_2D_EXPORT_DEVICE_H

#include "Gs/GsBaseInclude.h"
#include "NyArray.h"

#include <map>

namespace QS_PDF_2D_EXPORT
{
class PdfExportParamsHolder;
class PDF2dExportGeometry;

// Where the export reports a drawable that could not be drawn (its class and handle); the
// drawing goes on with the next drawable. Null (the default) reports nothing.
typedef void (*PdfExportDrawErrorReporter)(const NyString& message);
void setPdfExportDrawErrorReporter(PdfExportDrawErrorReporter reporter);

class PDF2dExportDevice : public NyGsBaseVectorizeDevice
{
public:
  PDF2dExportDevice();
  ~PDF2dExportDevice() override;

  // A new device with one reference.
  static NySmartPtr<PDF2dExportDevice> createObject();

  // Binds the run's context: the geometry writes into its document and pages.
  void setExportContext(PdfExportParamsHolder* holder);
  PdfExportParamsHolder* exportContext() const { return m_pHolder; }
  PDF2dExportGeometry& geometry();

  // Draws every view into the holder's current page: paper colour, views, layer end.
  void update(NyGsDCRect* updatedRect = nullptr) override;
  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info = nullptr,
                                  bool enableLayerVisibilityPerView = false) override;

  // The printable area of the page in device units (four corners), or empty.
  void setPrintableArea(const NyArray<NyGePoint2d>& polygon) { m_printableArea = polygon; }
  const NyArray<NyGePoint2d>& printableArea() const { return m_printableArea; }
  // Device units per hundredth of a millimetre of lineweight, 0 when lineweights are not
  // printed (the thinnest line).
  void setPageLineweightScale(double scale) { m_pageLineweightScale = scale; }
  double pageLineweightScale() const { return m_pageLineweightScale; }
  // How many drawables failed on the last update.
  int drawErrorCount() const { return m_drawErrors; }
  void countDrawError() { ++m_drawErrors; }

private:
  PdfExportParamsHolder* m_pHolder = nullptr;
  PDF2dExportGeometry* m_pGeometry = nullptr;
  NyArray<NyGePoint2d> m_printableArea;
  double m_pageLineweightScale = 0.0;
  int m_drawErrors = 0;
};

typedef NySmartPtr<PDF2dExportDevice> PDF2dExportDevicePtr;

class PDF2dExportView : public NyGsBaseVectorizeViewDef
{
public:
  PDF2dExportView();
  ~PDF2dExportView() override;

  PDF2dExportDevice* exportDevice() const;

  // Output in device units; the pass starts with fresh page state and a clip to the view's
  // rectangle.
  void beginViewVectorization() override;
  void endViewVectorization() override;
  // Hands the effective traits of the coming primitive to the geometry.
  void beforePrimitive() override;
  // One bad drawable is reported and skipped; the page goes on.
  void reportDrawError(NyDbStub* drawableId, const NyError& error) override;

private:
  NyString layerName(NyDbStub* layerId);

  bool m_bClipPushed = false;
  std::map<NyDbStub*, NyString> m_layerNames;
};

} // namespace QS_PDF_2D_EXPORT

#endif
