// NyDbViewport: the viewport entity (a window of a paper-space layout onto the model), its
// implementation record with the status word and the frozen-layer list, the DWG list reader and
// writer of frozen layers and the guarded division of its scale.
#ifndef NY_DB_VIEWPORT_H
#define NY_DB_VIEWPORT_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCmColor.h"
#include "NyDbEntity.h"

class NyAuditInfo;
class NyDbDwgFiler;
class NyDbDxfFiler;
class NyDbXrefObjectId;
class NyGeExtents3d;
class NyGeMatrix3d;
class NyGsView;

// a / b; 0 when a is 0; 1e300 with the sign of a * b when b is 0 or the quotient would
// overflow (the binary exponents differ by more than 996).
double nySafeDivide(double a, double b);

// Frozen-layer lists in DWG records. A file filer keeps only the ids that are not erased and
// writes their number after them; other filers write the length first and every id. Reading
// from a file drops null ids (and, when asked, repeated ones) and grows the list by at most
// 65535 entries beyond the ids read, whatever count the stream claims.
void nyDbReadIdsSoft(NyDbDwgFiler* filer, NyDbObjectIdArray& ids, bool skipDuplicates);
void nyDbReadIdsHard(NyDbDwgFiler* filer, NyDbObjectIdArray& ids, bool skipDuplicates);
void nyDbWriteIdsHard(NyDbDwgFiler* filer, const NyDbObjectIdArray& ids);
void nyDbWriteIdsSoft(NyDbDwgFiler* filer, const NyDbObjectIdArray& ids);

class NyDbViewport;
class NyDbViewportImpl;

// The "2dWireframe" entry of the database's visual-style dictionary (null when there is none).
NyDbObjectId nyDbWireframeVisualStyleId(NyDbDatabase* database);
// The model-space (paper-space) block of the database; null without a database or while it has no
// readable block table (a database still being filled).
NyDbObjectId nyDbSpaceBlockId(const NyDbDatabase* database, bool paperSpace);
// Fits the viewport's rectangle to the clip entity's extents; outside perspective the view
// scales and moves with the rectangle so that the model stays in place on the paper (a
// rectangle with exactly one zero side is NyError(eInvalidInput)). Nothing happens outside a
// database, while a file reader fills it, or for an entity without extents.
void nyFitViewportToClipEntity(NyDbViewport* viewport, const NyDbEntity* clipEntity);
// Zooming to the extents of what the viewport shows needs the abstract-view protocol
// extension, which the tree does not have yet: the view is left as it is.
void nyZoomViewportToExtents(NyDbViewport* viewport);

// The MVIEW group of a viewport's view, snap, grid and frozen layers: 1000 "MVIEW" and the items
// after it, the frozen layers as 1003 names (handles with `handles`).
NyResBufPtr nyViewportMviewXData(const NyDbViewportImpl* viewport, bool handles);

// How the overall viewport of a layout departs from a plain sheet: a view that is not a plan
// view (direction other than +Z or a twist), a render mode other than 0, perspective. Zero for
// any other viewport.
enum OverallViewportDeviation
{
  kOverallViewNotPlan = 1,
  kOverallViewRendered = 2,
  kOverallViewPerspective = 4
};
int nyOverallViewportDeviations(const NyDbViewport* viewport);
// Brings the departures named by the flags back (the caller has the viewport open for write).
void nyClearOverallViewportDeviations(NyDbViewport* viewport, int flags);

class NyDbViewportImpl : public NyDbEntityImpl
{
public:
  // Bits of the status word.
  enum StatusBits : NyUInt32
  {
    kPerspective = 0x1,
    kFrontClip = 0x2,
    kBackClip = 0x4,
    kUcsFollow = 0x8,
    kFrontClipNotAtEye = 0x10,
    kUcsIconVisible = 0x20,
    kUcsIconAtOrigin = 0x40,
    kFastZoom = 0x80,
    kSnap = 0x100,
    kGrid = 0x200,
    kIsometricSnap = 0x400,
    kHiddenLinePlot = 0x800,
    kDisplayLocked = 0x4000,
    kStatusBit15 = 0x8000,
    kNonRectClip = 0x10000,
    kViewportOff = 0x20000,
    kGridBeyondLimits = 0x40000,
    kAdaptiveGrid = 0x80000,
    kGridSubdivision = 0x100000,
    kGridFollowsWorkplane = 0x200000,
    kDefaultStatus = 0x88060
  };

  bool statusBit(NyUInt32 bit) const { return (m_statusFlags & bit) != 0; }
  void setStatusBit(NyUInt32 bit, bool on)
  {
    m_statusFlags = on ? (m_statusFlags | bit) : (m_statusFlags & ~bit);
  }

  // The "ACAD" extended data shows the view as its MVIEW group (built from the fields, never
  // stored); extended data set with an MVIEW group sets the fields from it and is stored without
  // the group (a damaged group is dropped with everything after it).
  NyResBufPtr xData(const NyString& appName) const override;
  void setXData(const NyResBuf* chain, NyUInt32 limit) override;

  // The coordinate system.
  NyGePoint3d m_origin{0, 0, 0};
  NyGeVector3d m_xAxis{1, 0, 0};
  NyGeVector3d m_yAxis{0, 1, 0};
  NyInt32 m_orthographicType = 0;
  double m_elevation = 0.0;
  NyDbObjectId m_baseUcsId;
  NyDbObjectId m_namedUcsId;
  // The view.
  NyGePoint2d m_viewCenter{0, 0};
  NyGeVector3d m_viewDirection{0, 0, 1};
  NyGePoint3d m_viewTarget{0, 0, 0};
  double m_viewHeight = -1.0;
  double m_lensLength = 50.0;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  double m_twistAngle = 0.0;
  NyUInt8 m_renderMode = 0;
  NyDbObjectId m_backgroundId;
  NyDbObjectId m_visualStyleId;
  NyDbObjectId m_shadePlotId;
  bool m_defaultLightingOn = true;
  NyUInt8 m_defaultLightingType = 1;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  NyCmColor m_ambientLightColor;
  NyDbObjectId m_sunId;
  NyInt16 m_gridMajor = 5;
  // The viewport's own data.
  NyDbObjectId m_vxRecordId;
  NyGePoint3d m_centerPoint{0, 0, 0};
  double m_width = 0.0;
  double m_height = 0.0;
  NyGePoint2d m_snapBasePoint{0, 0};
  NyGeVector2d m_snapIncrement{0.5, 0.5};
  NyGeVector2d m_gridIncrement{0, 0};
  double m_snapAngle = 0.0;
  NyUInt16 m_circleSides = 100;
  NyDbObjectIdArray m_frozenLayers;
  NyDbObjectId m_clipEntityId;
  NyUInt32 m_statusFlags = kDefaultStatus;
  NyString m_plotStyleSheet;
  bool m_ucsPerViewport = true;
  bool m_ucsIconAtOriginFlag = false;
  NyInt16 m_snapIsoPair = 0;
  NyInt16 m_activeNumberRead = -1;
  NyInt16 m_numberRead = -1;
  NyInt16 m_shadePlot = 0;
  // Set by switchOn when the viewport is missing from its layout's list; cleared on close.
  bool m_pendingLayoutRegistration = false;
  NyUInt64 m_attachedGsView = 0;
};

// clang-format off
// The switches of the status word: getter, on, off, bit, and whether "on" clears the bit.
#define NY_DB_VIEWPORT_SWITCHES(X) \
  X(getPerspectiveFlag, switchPerspectiveOn, switchPerspectiveOff, kPerspective, false) \
  X(getFrontClipFlag, switchFrontClipOn, switchFrontClipOff, kFrontClip, false) \
  X(getBackClipFlag, switchBackClipOn, switchBackClipOff, kBackClip, false) \
  X(getUcsFollowFlag, switchUcsFollowOn, switchUcsFollowOff, kUcsFollow, false) \
  X(getFrontClipAtEyeFlag, switchFrontClipAtEyeOn, switchFrontClipAtEyeOff, kFrontClipNotAtEye, true) \
  X(getUcsIconFlag, showUcsIcon, hideUcsIcon, kUcsIconVisible, false) \
  X(getUcsIconAtOriginFlag, placeUcsIconAtOrigin, placeUcsIconAtCorner, kUcsIconAtOrigin, false) \
  X(getFastZoomFlag, switchFastZoomOn, switchFastZoomOff, kFastZoom, false) \
  X(getSnapFlag, switchSnapOn, switchSnapOff, kSnap, false) \
  X(getGridFlag, switchGridOn, switchGridOff, kGrid, false) \
  X(getIsometricSnapFlag, switchIsometricSnapOn, switchIsometricSnapOff, kIsometricSnap, false) \
  X(getHiddenLinePlotFlag, switchHiddenLinePlotOn, switchHiddenLinePlotOff, kHiddenLinePlot, false) \
  X(getDisplayLockFlag, lockDisplay, unlockDisplay, kDisplayLocked, false) \
  X(getNonRectClipFlag, switchNonRectClipOn, switchNonRectClipOff, kNonRectClip, false)
// clang-format on

class NyDbAnnotationScale;

class NyDbViewport : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbViewport);

  NyDbViewport();

  enum ShadePlotType
  {
    kAsDisplayed = 0,
    kWireframe = 1,
    kHidden = 2,
    kRendered = 3,
    kVisualStyle = 4,
    kRenderPreset = 5
  };
  // Paper units per model unit (height / view height) by name; kScaleToFit zooms to the
  // extents of what the viewport shows, kCustomScale is any other factor.
  enum StandardScaleType
  {
    kScaleToFit = 0,
    kCustomScale,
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
    k1and1_2in_1ft,
    k3in_1ft,
    k6in_1ft,
    k1ft_1ft
  };

  // Values; the width, height and view height refuse values below 1e-50 with
  // NyError(eInvalidInput) before the object is opened for write.
  NyGePoint3d getCenterPoint() const;
  void setCenterPoint(const NyGePoint3d& point);
  double getWidth() const;
  void setWidth(double width);
  double getHeight() const;
  void setHeight(double height);
  NyGePoint2d getViewCenter() const;
  void setViewCenter(const NyGePoint2d& point);
  NyGePoint3d getViewTarget() const;
  void setViewTarget(const NyGePoint3d& point);
  NyGeVector3d getViewDirection() const;
  void setViewDirection(const NyGeVector3d& direction);
  double getViewHeight() const;
  void setViewHeight(double height);
  double getLensLength() const;
  void setLensLength(double length);
  double getTwistAngle() const;
  void setTwistAngle(double angle);
  // A snap spacing with a component below 1e-13 is ignored.
  NyGeVector2d getSnapIncrement() const;
  void setSnapIncrement(const NyGeVector2d& increment);
  NyUInt16 getCircleSides() const;
  void setCircleSides(NyUInt16 sides);
  NyString getPlotStyleSheet() const;
  void setPlotStyleSheet(const NyString& name);
  double getFrontClipDistance() const;
  void setFrontClipDistance(double distance);
  double getBackClipDistance() const;
  void setBackClipDistance(double distance);
  double getSnapAngle() const;
  void setSnapAngle(double angle);
  NyGePoint2d getSnapBasePoint() const;
  void setSnapBasePoint(const NyGePoint2d& point);
  NyGeVector2d getGridIncrement() const;
  void setGridIncrement(const NyGeVector2d& increment);
  NyInt16 getSnapIsoPair() const;
  void setSnapIsoPair(NyInt16 pair);
  double getElevation() const;
  void setElevation(double elevation);
  bool getUcsPerViewportFlag() const;
  void setUcsPerViewportFlag(bool perViewport);
  NyUInt8 getRenderMode() const;
  void setRenderMode(NyUInt8 mode);
  NyDbObjectId getClipEntityId() const;
  // The viewport watches its clip entity (a persistent reactor on it), is fitted to it, and
  // switches non-rectangular clipping on for an entity and off for the null id.
  void setClipEntityId(const NyDbObjectId& id);
  // Paper height over view height, guarded against overflow.
  double getCustomScale() const;
  // eInvalidInput for a scale not above 1e-10; the view height follows the scale.
  void setCustomScale(double scale);
  // The first standard factor within 1e-10 of height / view height, else kCustomScale.
  StandardScaleType getStandardScale() const;
  // eInvalidInput (after the write open) outside the enumeration; kCustomScale does nothing.
  void setStandardScale(StandardScaleType type);

  // The viewport's own coordinate system. The axes are normalised and must be perpendicular
  // (NyError(eInvalidAxis) before anything changes); the named and base UCS are cleared.
  void getUcs(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis) const;
  void setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis, const NyGeVector3d& yAxis);
  // The axes of the UCS record; the record becomes the named UCS.
  void setUcs(const NyDbObjectId& ucsId);
  void resetUcsToWorld();
  NyDbObjectId getUcsNameId() const;
  // The stored orthographic type (1..6 answers true when the base UCS is the database's
  // paper-space base for the overall viewport, the model-space base otherwise).
  bool getOrthographicUcs(NyInt32& type, const NyDbDatabase* database = nullptr) const;

  // Snap and grid spacing by the database's units and the "2dWireframe" visual style;
  // NyError(eNoDatabase) without a database.
  void subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents) override;

  // The status word and its switches.
  NyUInt32 statusFlags() const;
  // On: the off bit clear and a place in the layout's list. Switching on a viewport its layout
  // does not list marks it for registration on the next close.
  bool isSwitchedOn() const;
  void switchOn();
  void switchOff();
  bool getStatusBit15() const;
#define NY_DB_DECLARE_VIEWPORT_SWITCH(get, on, off, bit, inverted)                                 \
  bool get() const;                                                                                \
  void on();                                                                                       \
  void off();
  NY_DB_VIEWPORT_SWITCHES(NY_DB_DECLARE_VIEWPORT_SWITCH)
#undef NY_DB_DECLARE_VIEWPORT_SWITCH

  // Frozen layers: the list never holds an id twice.
  void freezeLayers(const NyDbObjectIdArray& layerIds);
  void thawLayers(const NyDbObjectIdArray& layerIds);
  void thawAllLayers();
  bool isLayerFrozen(const NyDbObjectId& layerId) const;
  // Appends the ids that are not erased; the array is not cleared first.
  void getFrozenLayers(NyDbObjectIdArray& layerIds) const;

  // Rendering: the shade plot mode 2 (hidden) also switches hidden-line plotting on, any other
  // mode off.
  NyInt16 getShadePlotMode() const;
  void setShadePlotMode(NyInt16 mode);
  NyDbObjectId getShadePlotId() const;
  void setShadePlotModeAndId(NyInt16 mode, const NyDbObjectId& id);
  NyDbObjectId getBackgroundId() const;
  void setBackgroundId(const NyDbObjectId& id);
  NyDbObjectId getVisualStyleId() const;
  void setVisualStyleId(const NyDbObjectId& id);
  bool getDefaultLightingFlag() const;
  void setDefaultLightingFlag(bool on);
  NyUInt8 getDefaultLightingKind() const;
  void setDefaultLightingKind(NyUInt8 kind);
  double getBrightness() const;
  void setBrightness(double brightness);
  double getContrast() const;
  void setContrast(double contrast);
  NyCmColor getAmbientColor() const;
  void setAmbientColor(const NyCmColor& color);
  NyDbObjectId getSunId() const;
  // The viewport owns its sun: the object joins the viewport's database under the viewport
  // (NyError(eNoDatabase) outside a database).
  void attachSun(NyDbObject* sun);
  // The graphics view shown through the viewport; not owned, filed only by the paging filer.
  NyGsView* getGsView() const;
  void setGsView(NyGsView* view);
  // Grid display: "limited" reads the inverse of the beyond-limits and subdivision bits.
  bool getGridLimitedToLimits() const;
  void setGridLimitedToLimits(bool limited);
  bool getGridAdaptiveFlag() const;
  void setGridAdaptiveFlag(bool adaptive);
  bool getGridSubdivisionLimited() const;
  void setGridSubdivisionLimited(bool limited);
  bool getGridFollowsWorkplane() const;
  void setGridFollowsWorkplane(bool follows);
  NyInt16 getMajorGridFrequency() const;
  void setMajorGridFrequency(NyInt16 frequency);

  // The viewport in its layout: the layout of the owning block; the number (1-based place in
  // the layout's list, -1 when not listed or switched off, except the overall viewport which
  // keeps 1); the place among the switched-on viewports (0 when off, -1 beyond MAXACTVP);
  // whether it is the layout's first viewport, the sheet itself.
  NyDbObjectId getLayoutId() const;
  NyInt16 getNumber() const;
  NyInt16 getActiveNumber() const;
  bool isOverallViewport() const;
  // Close: a new viewport (or one restored by undo, or one waiting for registration) enters its
  // layout's list; a new one without visual style gets "2dWireframe"; the clip entity follows
  // the viewport's erase state.
  void subClose() override;
  // The overall viewport of the current layout cannot be erased (eCannotBeErasedByCaller);
  // erasing removes the layers' overrides for this viewport.
  NyResult subErase(bool erasing) override;
  // The watched clip entity: its changes refit the viewport, its erase state is the viewport's
  // (not while undo data is replayed into it).
  void modified(const NyDbObject* object) override;
  void erased(const NyDbObject* object, bool erasing) override;

  // The shade plot is a wireframe one: by the render mode (0 or 1) without a shade-plot object,
  // never for render settings, else by the visual style's kind.
  bool isShadePlotWireframe() const;
  bool isShadePlotShaded() const;

  // The viewport's annotation scale, kept as the id of its SCALE object in the
  // "ASDK_XREC_ANNOTATION_SCALE_INFO" xrecord; without one, the drawing's default. Null outside
  // a database. Setting a scale of another name that the scale list holds writes the record and
  // tells the annotation-scale reactors; eInvalidInput for a name the list lacks.
  NySmartPtr<NyDbAnnotationScale> getAnnotationScale() const;
  NyResult setAnnotationScale(const NyDbAnnotationScale* scale);

  // Associations kept in the "ASDK_XREC_VIEWS" xrecord: a model view (possibly through an
  // external reference), a view record and a block reference. The setters throw
  // eInvalidObjectId for ids of the wrong kind; the getters throw
  // eUnableToGetViewAssociation for a damaged record.
  void setViewAssociation(const NyDbXrefObjectId& viewId);
  NyDbXrefObjectId getViewAssociation() const;
  void removeViewAssociation();
  void setAssociatedViewRecord(const NyDbObjectId& viewId);
  NyDbObjectId getAssociatedViewRecord() const;
  void removeAssociatedViewRecord();
  void setAssociatedBlockReference(const NyDbObjectId& referenceId);
  NyDbObjectId getAssociatedBlockReference() const;
  void removeAssociatedBlockReference();

  // Only uniformly scaled orthogonal matrices (eCannotScaleNonUniformly otherwise).
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;

  // DXF "AcDbViewport" groups (R13 on), and the short R12 form (centre, sizes, 68, 69).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  // Moves the rectangle on the sheet: the centre is transformed and the width and height become
  // the lengths of the transformed sides; a side that collapses gives eInvalidInput and nothing
  // changes. The view inside is kept.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // The rectangle at the centre's elevation; eNullExtents when it is not a valid box.
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  // Checks the sizes, the snap spacing, the saved UCS axes and the clipping switch; each problem
  // is reported to the audit and, when it fixes errors, repaired.
  void audit(NyAuditInfo* auditInfo);

  // The viewport's record after the entity's, by file version (views from AC1015 on).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbViewportImpl* viewportImpl() const
  {
    return static_cast<NyDbViewportImpl*>(impl());
  }

protected:
  explicit NyDbViewport(NyDbViewportImpl* impl);
};
typedef NySmartPtr<NyDbViewport> NyDbViewportPtr;

#endif
