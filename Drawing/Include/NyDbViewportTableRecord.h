// NyDbViewportTableRecord and NyDbAbstractViewTableRecord: the view data shared by named views and
// viewport records (view centre, size, target, direction, twist, lens, clipping, UCS),
// NyDbViewTableRecord, NyDbViewportTableRecord and their tables.
//
// Viewport records may share names: several "*Active" records describe the tiled viewports of
// the current configuration, the first of them in table order being the active one.
#ifndef NY_DB_VIEWPORT_TABLE_RECORD_H
#define NY_DB_VIEWPORT_TABLE_RECORD_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCmColor.h"
#include "NyDbSymbolTable.h"

class NyDbAbstractViewTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Bits of m_viewMode.
  enum ViewMode : NyUInt8
  {
    kPerspective = 0x01,
    kFrontClip = 0x02,
    kBackClip = 0x04,
    kUcsFollow = 0x08,
    kFrontClipAtEye = 0x10
  };

  NyGePoint3d m_ucsOrigin;
  NyGeVector3d m_ucsXAxis{1.0, 0.0, 0.0};
  NyGeVector3d m_ucsYAxis{0.0, 1.0, 0.0};
  double m_elevation = 0.0;
  NyGePoint2d m_centerPoint;
  NyGeVector3d m_viewDirection{0.0, 0.0, 1.0};
  NyGePoint3d m_target;
  double m_height = 1.0;
  double m_width = 1.0;
  double m_lensLength = 50.0;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  double m_viewTwist = 0.0;
  NyUInt8 m_renderMode = 0;
  NyUInt8 m_viewMode = kFrontClipAtEye;
  bool m_ucsSaved = false;
  // Which orthographic UCS the record's UCS is (0 none), the base UCS it came from and the
  // named UCS it was taken from.
  NyInt32 m_orthoUcsType = 0;
  NyDbObjectId m_baseUcsId;
  NyDbObjectId m_namedUcsId;
  NyDbObjectId m_backgroundId;
  NyDbObjectId m_visualStyleId;
  bool m_defaultLightingOn = true;
  NyUInt8 m_defaultLightingType = 1;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  NyCmColor m_ambientLightColor;
  // Owned by the record.
  NyDbObjectId m_sunId;
  NyInt16 m_gridMajor = 5;

  // The view-data block in DWG form: centre, target, direction, twist, lens, clips, the four
  // view-mode switches, render mode after AC1014, and after AC1018 background, visual style,
  // lighting, brightness, contrast, ambient colour and sun.
  void dwgInViewData(NyDbDwgFiler* filer);
  void dwgOutViewData(NyDbDwgFiler* filer) const;
};

class NyDbAbstractViewTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractViewTableRecord);

  NyGePoint2d centerPoint() const;
  void setCenterPoint(const NyGePoint2d& point);
  double height() const;
  // NyError(eInvalidInput) for a negative size.
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  NyGePoint3d target() const;
  void setTarget(const NyGePoint3d& target);
  NyGeVector3d viewDirection() const;
  void setViewDirection(const NyGeVector3d& direction);
  double viewTwist() const;
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool enabled);
  bool frontClipEnabled() const;
  void setFrontClipEnabled(bool enabled);
  bool backClipEnabled() const;
  void setBackClipEnabled(bool enabled);
  bool frontClipAtEye() const;
  void setFrontClipAtEye(bool atEye);
  int renderMode() const;
  // Values above 6 are stored as 0.
  void setRenderMode(int mode);
  // The record's own UCS; setUcs marks it saved.
  void getUcs(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis) const;
  void setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis, const NyGeVector3d& yAxis);
  double elevation() const;
  void setElevation(double elevation);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbAbstractViewTableRecordImpl* viewImpl() const;

protected:
  explicit NyDbAbstractViewTableRecord(NyDbAbstractViewTableRecordImpl* impl);
};

class NyDbViewTableRecordImpl : public NyDbAbstractViewTableRecordImpl
{
public:
  bool m_cameraPlottable = false;
  NyDbObjectId m_liveSectionId;
  NyDbObjectId m_cameraId;
  NyString m_categoryName;
};

class NyDbViewTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewTableRecord);
  NyDbViewTableRecord();

  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool paperSpace);
  bool isUcsAssociatedToView() const;
  void disassociateUcsFromView();
  bool isCameraPlottable() const;
  void setIsCameraPlottable(bool plottable);
  NyString categoryName() const;
  void setCategoryName(const NyString& name);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbViewTableRecord": 40 height, 10 centre, 41 width, 11 direction, 12 target, 42-44
  // lens and clipping, 50 twist, 71 view mode, 281 render mode, 72 UCS associated, 73 camera
  // plottable, and with a UCS 110-112 and 146.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbViewTableRecordImpl* namedViewImpl() const;
};
typedef NySmartPtr<NyDbViewTableRecord> NyDbViewTableRecordPtr;

class NyDbViewportTableRecordImpl : public NyDbAbstractViewTableRecordImpl
{
public:
  // "*Active" is the name of the tiled viewports: a leading "*" is allowed.
  int verifyName(const NyString& name, bool) const override
  {
    return NyDbSymbolTableRecordImpl::verifyName(name, true);
  }

  NyGePoint2d m_lowerLeft{0.0, 0.0};
  NyGePoint2d m_upperRight{1.0, 1.0};
  NyGePoint2d m_snapBase;
  NyGeVector2d m_snapIncrements{0.5, 0.5};
  NyGeVector2d m_gridIncrements{0.5, 0.5};
  double m_snapAngle = 0.0;
  NyUInt16 m_circleSides = 100;
  NyInt16 m_snapPair = 0;
  bool m_fastZooms = true;
  bool m_iconEnabled = true;
  bool m_iconAtOrigin = true;
  bool m_gridEnabled = false;
  bool m_snapEnabled = false;
  bool m_isometricSnap = false;
  NyInt16 m_gridFlags = 3;
  bool m_ucsIconBit2 = false;
  // The graphics view the record is shown in (kept across unload and reload).
  NyUInt64 m_attachedGsView = 0;
};

class NyDbViewportTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTableRecord);
  NY_DB_LOADED_CREATOR(NyDbViewportTableRecord)
  NyDbViewportTableRecord();

  // The view and drawing-aid values of a new drawing's "*Active" record, metric or imperial.
  // Runs without the open checks: the database sets it up while creating its defaults.
  void setDefaultParameters(bool metric);

  NyGePoint2d lowerLeftCorner() const;
  // NyError(eInvalidInput) for a coordinate outside 0..1.
  void setLowerLeftCorner(const NyGePoint2d& corner);
  NyGePoint2d upperRightCorner() const;
  void setUpperRightCorner(const NyGePoint2d& corner);
  bool ucsFollowMode() const;
  void setUcsFollowMode(bool follow);
  NyUInt16 circleSides() const;
  void setCircleSides(NyUInt16 sides);
  bool gridEnabled() const;
  void setGridEnabled(bool enabled);
  NyGeVector2d gridIncrements() const;
  void setGridIncrements(const NyGeVector2d& increments);
  bool snapEnabled() const;
  void setSnapEnabled(bool enabled);
  NyGeVector2d snapIncrements() const;
  void setSnapIncrements(const NyGeVector2d& increments);
  NyGePoint2d snapBase() const;
  void setSnapBase(const NyGePoint2d& base);
  double snapAngle() const;
  void setSnapAngle(double angle);
  bool iconEnabled() const;
  void setIconEnabled(bool enabled);
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbViewportTableRecord": 10-15 corners, centre, snap and grid, 16 direction, 17
  // target, 40 height, 41 width as a ratio to the height, 42-44 lens and clipping, 50 snap and
  // 51 view angle, 71 view mode (bit 0x10 inverted), 72-78 display switches, 281 render mode,
  // 65 UCS per viewport, 110-112 UCS, 146 elevation, 60 grid flags.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbViewportTableRecordImpl* viewportImpl() const;
};
typedef NySmartPtr<NyDbViewportTableRecord> NyDbViewportTableRecordPtr;

class NyDbViewTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"VIEW"; }
};

class NyDbViewportTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"VPORT"; }
  bool hasIndexedName() const override { return false; }
};

NY_DB_DECLARE_TABLE(NyDbViewTable)

class NyDbViewportTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTable);
  NY_DB_LOADED_CREATOR(NyDbViewportTable)
  NyDbViewportTable();

  // Records may share names ("*Active" for each tiled viewport).
  NyDbObjectId add(NyDbSymbolTableRecord* record) override;
  // The first live "*Active" record in table order, or null.
  NyDbObjectId activeViewportId() const;
};
typedef NySmartPtr<NyDbViewportTable> NyDbViewportTablePtr;

#endif
