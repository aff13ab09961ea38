// ExGsSimpleDevice and ExSimpleView: the driver's vectorizing device and view for the vector
// writers. The device owns the conveyor dumper that every view writes into and hands its palette
// to the writer; the view decides drawable by drawable what reaches the writer and under which
// handle, layer, block group, colour, line type and width, then lets the kit draw it.
//
// Output of the views is in world (drawing) coordinates: the writers fit the drawing onto their
// pages themselves. Drawing is never aborted, curves are sampled to 1e-6 drawing units and
// owner-drawn device content is dropped. One device draws at a time (the drawing state is
// process-wide); main thread only.
#ifndef QV_EX_GS_SIMPLE_DEVICE_H
#define QV_EX_GS_SIMPLE_DEVICE_H

#include "Gs/GsBaseInclude.h"
#include "NyGiConveyorGeometryDumper.h"
#include "NySharedPtr.h"

#include <string>
#include <vector>

class NyDbEntity;
class NyDbBlockReference;
class NyDbObject;
class NyDbEllipse;
class NyDbPolyline;
class NyDbText;

class ExGsSimpleDevice : public NyGsBaseVectorizeDevice
{
public:
  // A new device of the given kind with its two dumpers, its palette copied into the writer and
  // the drawing state reset.
  static NySmartPtr<NyGsDevice> createObject(int kind);

  ExGsSimpleDevice();
  ~ExGsSimpleDevice() override;

  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info = nullptr,
                                  bool enableLayerVisibilityPerView = false) override;
  void update(NyGsDCRect* updatedRect = nullptr) override;

  NyGiConveyorGeometryDumper* destGeometry() const { return m_pDestGeometry.get(); }
  NyGiDumper* dumper() const { return m_pDumper.get(); }
  int kind() const { return m_kind; }

  // Colour and fill of the geometry that follows (red in the lowest byte of rgb).
  void SetTrueColor(NyUInt32 rgb);
  void SetColorIndex(NyUInt16 index);
  void SetFillMode(int fillType);

private:
  NySharedPtr<NyGiConveyorGeometryDumper> m_pDestGeometry;
  NySmartPtr<NyGiDumper> m_pDumper;
  int m_kind = 0;
};

class ExSimpleView : public NyGsBaseVectorizeViewDef
{
public:
  ExSimpleView();
  ~ExSimpleView() override;

  void beginViewVectorization() override;
  // The per-drawable draw routine; every exception is caught here.
  void draw(const NyGiDrawable* drawable) const override;
  bool regenAbort() const override { return false; }
  double deviation(int kind, const NyGePoint3d& point) const override { return 1e-6; }
  // Colour and fill of every accepted primitive go to the device.
  void beforePrimitive() override;
  // A line type the writer draws itself is drawn continuous by the kit.
  NyUInt32 setAttributesFor(const NyGiDrawable* drawable) override;

  ExGsSimpleDevice* device() const;
  // The entity's lineweight in millimetres (ByLayer and ByBlock resolved; default 0).
  double EntityLineWeight(const NyDbEntity* entity) const;

  bool m_groupBlocks = false;
  NyString m_blockLineType;
  NyString m_blockLayer;
  NyString m_hyperlinkUrl;
  NyString m_hyperlinkDescription;
  std::vector<NyString> m_blockNames;
  std::vector<NyString> m_blockLayers;
  std::vector<std::string> m_blockHandles;

private:
  void drawDrawable(const NyGiDrawable* drawable);
  // Outcome of a handler: go on to the base draw, or stop here.
  enum HandlerResult
  {
    kContinue,
    kDone
  };
  HandlerResult handleBlockReference(NyDbBlockReference* reference, bool& openedGroup);
  void handleAttribute(NyDbEntity* attribute);
  HandlerResult commonTraitPath(NyDbEntity* entity);
  // Curve preparation: circles drawn for round ellipses and donuts, widths of wide polylines.
  HandlerResult prepareEllipse(NyDbEllipse* ellipse);
  HandlerResult preparePolyline(NyDbPolyline* polyline);
  void prepare2dPolyline(NyDbEntity* entity);
  void drawSubstituteCircle(const NyDbEntity* source, const NyGePoint3d& center, double radius);
  void baseDraw(const NyGiDrawable* drawable);
  // Gives the writer the object's hyperlinks (the last usable one stays current).
  void applyHyperlinks(const NyDbObject* object);
  // Adds the entity's extents to those of the space drawn, while extents are tracked.
  void trackExtents(const NyDbEntity* entity);
  // Text: the stroke width from the text's lineweight (default 0.15 mm), and option T2M.
  void setTextStrokeWidth(const NyDbEntity* entity);
  void drawTextAsMText(const NyDbText* text);

  // The drawable whose base draw is to use the continuous line type (null for none).
  const NyGiDrawable* m_pContinuousDrawable = nullptr;
  NyDbEntity* m_pCurrentEntity = nullptr;
  int m_reportedErrors = 0;
};

// Linetype choice for the writer: the current line type state (DrawingState.h).
double SetContinuousLineType();
// True when the writer draws the line type as a dash pattern itself.
bool SetLineType(const NyString& name, double scale);

#endif
