// NyDbPlotSettings: the plot fields with their accessors, DWG and DXF filing, the copy between two
// plot-settings objects, file dependencies and the round trip of the shade-plot fields.
#include "NyDbPlotSettings.h"

#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbVisualStyle.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbPlotSettings, NyDbObject, NyDbNames::kPlotSettingsClass,
                          NyDb::kDHL_1500, 42, 0x8000, NyDbNames::kPlotSettingsDxf,
                          L"VuduvuROZ Classes", 0x180)

namespace
{
const NyInt16 kDefaultShadePlot = 0;
const NyInt16 kDefaultResLevel = 2;
const NyInt16 kDefaultCustomDpi = 300;

bool endsWithPc3(const NyString& name)
{
  if (name.getLength() < 4) return false;
  NyString tail = name.right(4);
  tail.makeLower();
  return tail == L".pc3";
}

NyDbObjectId viewIdByName(NyDbDatabase* db, const NyString& name)
{
  if (!db || name.isEmpty() || db->getViewTableId().isNull()) return NyDbObjectId();
  NyDbObjectPtr object = db->getViewTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  return table ? table->getAt(name) : NyDbObjectId();
}

NyResBufPtr int16Item(int code, NyInt16 value)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setInt16(value);
  return item;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Implementation record

NyDbPlotSettingsImpl::NyDbPlotSettingsImpl()
    : m_stdScale(1.0), m_stdScaleType(NyDbPlotSettings::k1_1),
      m_plotType(NyDbPlotSettings::kLayout), m_plotRotation(0), m_plotPaperUnits(0),
      m_customScaleDenominator(1.0), m_customScaleNumerator(1.0), m_paperHeight(0.0),
      m_paperWidth(0.0), m_topMargin(0.0), m_rightMargin(0.0), m_bottomMargin(0.0),
      m_leftMargin(0.0), m_plotCfgName(NyDbNames::kNoneDevice),
      m_plotCfgDependency(NyString(NyDbNames::kPlotConfigFeature)),
      m_styleSheetDependency(NyString(NyDbNames::kPlotStyleFeature)), m_plotFlags(kDefaultFlags),
      m_shadePlot(kDefaultShadePlot), m_shadePlotResLevel(kDefaultResLevel),
      m_shadePlotCustomDpi(kDefaultCustomDpi)
{
}

void NyDbPlotSettingsImpl::takePlotCfgName(const NyString& name)
{
  m_plotCfgName = name;
  if (endsWithPc3(name)) m_plotCfgDependency.setFileName(name, m_pDatabase, true);
}

void NyDbPlotSettingsImpl::takeStyleSheet(const NyString& name)
{
  m_currentStyleSheet = name;
  m_styleSheetDependency.setFileName(name, m_pDatabase, true);
}

void NyDbPlotSettingsImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  NyDbHostAppServices* services = nyDbAppServicesOf(m_pDatabase);
  if (services && !services->getSAVEROUNDTRIP()) return;
  std::vector<NyResBufPtr> items;
  if (version > NyDb::kDHL_1009 && version <= NyDb::kDHL_1800 && !m_shadePlotId.isNull())
  {
    items.push_back(nyDbTextItem(102, NyString(NyDbNames::kShadePlotIdMarker)));
    NyResBufPtr id = NyResBuf::newRb(330);
    id->setObjectId(m_shadePlotId);
    items.push_back(id);
  }
  if (version <= NyDb::kDHL_1015 &&
      (m_shadePlot != kDefaultShadePlot || m_shadePlotResLevel != kDefaultResLevel ||
       m_shadePlotCustomDpi != kDefaultCustomDpi))
  {
    items.push_back(nyDbTextItem(102, NyString(NyDbNames::kShadePlotMarker)));
    items.push_back(int16Item(70, m_shadePlot));
    items.push_back(nyDbTextItem(102, NyString(NyDbNames::kShadePlotResLevelMarker)));
    items.push_back(int16Item(70, m_shadePlotResLevel));
    items.push_back(nyDbTextItem(102, NyString(NyDbNames::kShadePlotCustomDpiMarker)));
    items.push_back(int16Item(70, m_shadePlotCustomDpi));
  }
  if (items.empty()) return;
  NyDbXrecordPtr xrec = object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  xrec->setFromRbChain(nyDbLinkResBufs(items).get(), m_pDatabase);
}

void NyDbPlotSettingsImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                          NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  NyDbObjectPtr extObject = object->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (!ext) return;
  NyDbObjectPtr entry = ext->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForWrite);
  NyDbXrecord* xrec = NyDbXrecord::cast(entry.get());
  if (!xrec) return;
  // The reader follows the order the save wrote; the 102 markers are stepped over unread.
  std::vector<NyResBufPtr> items = nyDbResBufItems(xrec->rbChain(m_pDatabase));
  size_t at = 1;
  if (at < items.size() && items[at]->restype() == 330)
  {
    m_shadePlotId = items[at]->getObjectId(m_pDatabase);
    at += 2;
  }
  if (at < items.size() && items[at]->restype() == 70)
  {
    NyInt16* targets[] = {&m_shadePlot, &m_shadePlotResLevel, &m_shadePlotCustomDpi};
    for (NyInt16* target : targets)
    {
      if (at >= items.size() || items[at]->restype() != 70) break;
      *target = items[at]->getInt16();
      at += 2;
    }
  }
  xrec->erase();
  entry = nullptr;
  extObject = nullptr;
  object->releaseExtensionDictionary();
}

// ---------------------------------------------------------------------------------------------
// Object

NyDbPlotSettings::NyDbPlotSettings() : NyDbObject(new NyDbPlotSettingsImpl()) {}

NyDbPlotSettings::NyDbPlotSettings(bool modelType) : NyDbPlotSettings()
{
  if (modelType) plotImpl()->m_plotFlags |= NyDbPlotSettingsImpl::kModelType;
}

NyDbPlotSettings::NyDbPlotSettings(NyDbPlotSettingsImpl* impl) : NyDbObject(impl) {}

NyString NyDbPlotSettings::plotSettingsName() const
{
  assertReadEnabled();
  return plotImpl()->m_plotSettingsName;
}

void NyDbPlotSettings::setPlotSettingsName(const NyString& name)
{
  assertWriteEnabled();
  plotImpl()->m_plotSettingsName = name;
}

void NyDbPlotSettings::addToPlotSettingsDict(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr object =
      database->getPlotSettingsDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(object.get());
  if (!dict) throw NyError(eNotThatKindOfClass);
  dict->setAt(plotSettingsName(), this);
}

NyString NyDbPlotSettings::plotCfgName() const
{
  assertReadEnabled();
  const NyString& name = plotImpl()->m_plotCfgName;
  if (name.iCompare(NyDbNames::kNoneDevice) == 0) return NyString(L"None");
  return name;
}

void NyDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                           double& top) const
{
  assertReadEnabled();
  const NyDbPlotSettingsImpl* p = plotImpl();
  left = p->m_leftMargin;
  bottom = p->m_bottomMargin;
  right = p->m_rightMargin;
  top = p->m_topMargin;
}

double NyDbPlotSettings::leftMargin() const
{
  assertReadEnabled();
  return plotImpl()->m_leftMargin;
}

double NyDbPlotSettings::bottomMargin() const
{
  assertReadEnabled();
  return plotImpl()->m_bottomMargin;
}

double NyDbPlotSettings::rightMargin() const
{
  assertReadEnabled();
  return plotImpl()->m_rightMargin;
}

double NyDbPlotSettings::topMargin() const
{
  assertReadEnabled();
  return plotImpl()->m_topMargin;
}

void NyDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
  assertReadEnabled();
  width = plotImpl()->m_paperWidth;
  height = plotImpl()->m_paperHeight;
}

NyString NyDbPlotSettings::canonicalMediaName() const
{
  assertReadEnabled();
  return plotImpl()->m_canonicalMediaName;
}

void NyDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
  assertReadEnabled();
  x = plotImpl()->m_plotOrigin.x;
  y = plotImpl()->m_plotOrigin.y;
}

NyDbPlotSettings::PlotPaperUnits NyDbPlotSettings::plotPaperUnits() const
{
  assertReadEnabled();
  return static_cast<PlotPaperUnits>(plotImpl()->m_plotPaperUnits);
}

NyDbPlotSettings::PlotRotation NyDbPlotSettings::plotRotation() const
{
  assertReadEnabled();
  return static_cast<PlotRotation>(plotImpl()->m_plotRotation);
}

NyDbPlotSettings::PlotType NyDbPlotSettings::plotType() const
{
  assertReadEnabled();
  return static_cast<PlotType>(plotImpl()->m_plotType);
}

void NyDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax,
                                         double& yMax) const
{
  assertReadEnabled();
  xMin = plotImpl()->m_plotWindowMin.x;
  yMin = plotImpl()->m_plotWindowMin.y;
  xMax = plotImpl()->m_plotWindowMax.x;
  yMax = plotImpl()->m_plotWindowMax.y;
}

NyString NyDbPlotSettings::plotViewName() const
{
  assertReadEnabled();
  const NyDbObjectId& id = plotImpl()->m_plotViewId;
  if (id.isNull()) return NyString();
  NyDbObjectPtr object;
  if (id.openObject(object, NyDb::kForRead) != eOk) return NyString();
  NyDbViewTableRecord* view = NyDbViewTableRecord::cast(object.get());
  return view ? view->getName() : NyString();
}

NyDbObjectId NyDbPlotSettings::plotViewId() const
{
  assertReadEnabled();
  return plotImpl()->m_plotViewId;
}

void NyDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
  assertReadEnabled();
  numerator = plotImpl()->m_customScaleNumerator;
  denominator = plotImpl()->m_customScaleDenominator;
}

NyString NyDbPlotSettings::currentStyleSheet() const
{
  assertReadEnabled();
  return plotImpl()->m_currentStyleSheet;
}

NyDbPlotSettings::StdScaleType NyDbPlotSettings::stdScaleType() const
{
  assertReadEnabled();
  return static_cast<StdScaleType>(plotImpl()->m_stdScaleType);
}

void NyDbPlotSettings::getStdScale(double& scale) const
{
  assertReadEnabled();
  scale = plotImpl()->m_stdScale;
}

NyGePoint2d NyDbPlotSettings::paperImageOrigin() const
{
  assertReadEnabled();
  return plotImpl()->m_paperImageOrigin;
}

void NyDbPlotSettings::setPaperImageOrigin(const NyGePoint2d& origin)
{
  assertWriteEnabled();
  plotImpl()->m_paperImageOrigin = origin;
}

NyString NyDbPlotSettings::preferredMediaName() const
{
  assertReadEnabled();
  return plotImpl()->m_preferredMediaName;
}

void NyDbPlotSettings::setPreferredMediaName(const NyString& name)
{
  assertWriteEnabled();
  plotImpl()->m_preferredMediaName = name;
}

bool NyDbPlotSettings::flag(NyUInt16 bit) const
{
  assertReadEnabled();
  return (plotImpl()->m_plotFlags & bit) != 0;
}

void NyDbPlotSettings::setFlag(NyUInt16 bit, bool on)
{
  assertWriteEnabled();
  NyUInt16& flags = plotImpl()->m_plotFlags;
  flags = on ? static_cast<NyUInt16>(flags | bit) : static_cast<NyUInt16>(flags & ~bit);
}

bool NyDbPlotSettings::plotViewportBorders() const
{
  return flag(NyDbPlotSettingsImpl::kPlotViewportBorders);
}
void NyDbPlotSettings::setPlotViewportBorders(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kPlotViewportBorders, on);
}
bool NyDbPlotSettings::showPlotStyles() const
{
  return flag(NyDbPlotSettingsImpl::kShowPlotStyles);
}
void NyDbPlotSettings::setShowPlotStyles(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kShowPlotStyles, on);
}
bool NyDbPlotSettings::plotCentered() const
{
  return flag(NyDbPlotSettingsImpl::kPlotCentered);
}
bool NyDbPlotSettings::plotHidden() const
{
  return flag(NyDbPlotSettingsImpl::kPlotHidden);
}
void NyDbPlotSettings::setPlotHidden(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kPlotHidden, on);
}
bool NyDbPlotSettings::useStandardScale() const
{
  return flag(NyDbPlotSettingsImpl::kUseStandardScale);
}
bool NyDbPlotSettings::plotPlotStyles() const
{
  return flag(NyDbPlotSettingsImpl::kPlotPlotStyles);
}
void NyDbPlotSettings::setPlotPlotStyles(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kPlotPlotStyles, on);
}
bool NyDbPlotSettings::scaleLineweights() const
{
  return flag(NyDbPlotSettingsImpl::kScaleLineweights);
}
void NyDbPlotSettings::setScaleLineweights(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kScaleLineweights, on);
}
bool NyDbPlotSettings::printLineweights() const
{
  return flag(NyDbPlotSettingsImpl::kPrintLineweights);
}
void NyDbPlotSettings::setPrintLineweights(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kPrintLineweights, on);
}
bool NyDbPlotSettings::drawViewportsFirst() const
{
  return flag(NyDbPlotSettingsImpl::kDrawViewportsFirst);
}
void NyDbPlotSettings::setDrawViewportsFirst(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kDrawViewportsFirst, on);
}
bool NyDbPlotSettings::modelType() const
{
  assertReadEnabled();
  return plotImpl()->isModelType();
}
void NyDbPlotSettings::setModelType(bool on)
{
  setFlag(NyDbPlotSettingsImpl::kModelType, on);
}
NyUInt16 NyDbPlotSettings::plotLayoutFlags() const
{
  assertReadEnabled();
  return plotImpl()->m_plotFlags;
}

NyDbPlotSettings::ShadePlotType NyDbPlotSettings::shadePlot() const
{
  assertReadEnabled();
  return static_cast<ShadePlotType>(plotImpl()->m_shadePlot);
}

NyResult NyDbPlotSettings::setShadePlot(ShadePlotType type)
{
  if (type == kVisualStyle || type == kRenderPreset) return eInvalidInput;
  assertWriteEnabled();
  plotImpl()->m_shadePlot = static_cast<NyInt16>(type);
  plotImpl()->m_shadePlotId = NyDbObjectId();
  return eOk;
}

NyResult NyDbPlotSettings::setShadePlot(ShadePlotType type, const NyDbObjectId& shadePlotId)
{
  assertWriteEnabled();
  plotImpl()->m_shadePlot = static_cast<NyInt16>(type);
  plotImpl()->m_shadePlotId =
      (type == kVisualStyle || type == kRenderPreset) ? shadePlotId : NyDbObjectId();
  return eOk;
}

NyDbObjectId NyDbPlotSettings::shadePlotId() const
{
  assertReadEnabled();
  return plotImpl()->m_shadePlotId;
}

NyDbPlotSettings::ShadePlotResLevel NyDbPlotSettings::shadePlotResLevel() const
{
  assertReadEnabled();
  return static_cast<ShadePlotResLevel>(plotImpl()->m_shadePlotResLevel);
}

void NyDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel level)
{
  assertWriteEnabled();
  plotImpl()->m_shadePlotResLevel = static_cast<NyInt16>(level);
}

NyInt16 NyDbPlotSettings::shadePlotCustomDpi() const
{
  assertReadEnabled();
  return plotImpl()->m_shadePlotCustomDpi;
}

void NyDbPlotSettings::setShadePlotCustomDpi(NyInt16 dpi)
{
  assertReadEnabled();
  if (plotImpl()->m_shadePlotResLevel != kCustom) throw NyError(eNotApplicable);
  if (dpi < 100) throw NyError(eInvalidInput);
  assertWriteEnabled();
  plotImpl()->m_shadePlotCustomDpi = dpi;
}

bool NyDbPlotSettings::shadePlotIsWireframe() const
{
  assertReadEnabled();
  const NyDbObjectId id = plotImpl()->m_shadePlotId;
  if (id.isNull() || !id.isValid()) return true;
  NyDbObjectPtr object;
  if (id.openObject(object, NyDb::kForRead) != eOk || object.isNull()) return true;
  // Render presets and every other object plot as raster; a visual style plots as wireframe
  // for the wireframe types and for faces without lighting drawn with isolines.
  const NyDbVisualStyle* style = NyDbVisualStyle::cast(object.get());
  if (!style) return false;
  const NyDbVisualStyle::Type type = style->type();
  if (type == NyGiVisualStyle::k2DWireframe || type == NyGiVisualStyle::k3DWireframe) return true;
  return style->faceStyle().faceStyleValue() == 0 &&
         style->edgeStyle().edgeModel() == NyGiEdgeStyle::kIsolines;
}

bool NyDbPlotSettings::shadePlotIsRaster() const
{
  return !shadePlotIsWireframe();
}

bool NyDbPlotSettings::plotTransparency() const
{
  NyResBufPtr chain = xData(NyString(NyDbNames::kPlotTransparency));
  NyResBufPtr value = chain.isNull() ? NyResBufPtr() : chain->next();
  return !value.isNull() && value->restype() == 1071 && value->getInt32() == 1;
}

void NyDbPlotSettings::setPlotTransparency(bool on)
{
  if (plotTransparency() == on) return;
  NyResBufPtr value = NyResBuf::newRb(1071);
  value->setInt32(on ? 1 : 0);
  NyDbDatabase* db = plotImpl()->m_pDatabase;
  if (db && !db->getRegAppTableId().isNull())
    nyDbRegisterApp(db, NyString(NyDbNames::kPlotTransparency));
  setXData(
      nyDbLinkResBufs({nyDbTextItem(1001, NyString(NyDbNames::kPlotTransparency)), value}).get());
}

// ---------------------------------------------------------------------------------------------
// Copy, close, erase

void NyDbPlotSettings::copyFrom(const NyRxObject* source)
{
  if (!source) throw NyError(eNullObjectPointer);
  const NyDbPlotSettings* other = NyDbPlotSettings::cast(source);
  if (!other) throw NyError(eWrongObjectType);
  other->assertReadEnabled();
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(other->plotImpl()->m_pDatabase);
  other->plotImpl()->dwgOutXData(&filer);
  other->NyDbPlotSettings::dwgOutFields(&filer);
  assertWriteEnabled();
  NyDbPlotSettingsImpl* own = plotImpl();
  if (own->m_pDatabase)
    filer.setDatabase(own->m_pDatabase);
  else
    own->m_pDatabase = other->plotImpl()->m_pDatabase;
  filer.rewind();
  const NyDbObjectIdArray reactors = own->m_persistentReactors;
  own->dwgInXData(&filer);
  NyDbPlotSettings::dwgInFields(&filer);
  own->m_persistentReactors = reactors;
  const NyDbObjectReactorArray transient = other->plotImpl()->m_transientReactors;
  for (NyDbObjectReactor* reactor : transient)
    reactor->copied(other, this);
  for (const NyDbObjectId& id : other->plotImpl()->m_persistentReactors)
  {
    NyDbObjectPtr object;
    if (id.openObject(object, NyDb::kForNotify) == eOk && !object.isNull())
      object->copied(other, this);
  }
}

void NyDbPlotSettings::subClose()
{
  plotImpl()->m_plotCfgDependency.onClose(plotImpl()->m_pDatabase);
  NyDbObject::subClose();
}

NyResult NyDbPlotSettings::subErase(bool erasing)
{
  plotImpl()->m_plotCfgDependency.onErase(plotImpl()->m_pDatabase, erasing);
  return NyDbObject::subErase(erasing);
}

void NyDbPlotSettings::subHandOverTo(NyDbObject* newObject)
{
  plotImpl()->m_plotCfgDependency.onErase(plotImpl()->m_pDatabase, true);
  NyDbObject::subHandOverTo(newObject);
}

// ---------------------------------------------------------------------------------------------
// Filing

void NyDbPlotSettings::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbPlotSettingsImpl* p = plotImpl();
  const bool fileFiler = filer->filerType() == NyDb::kFileFiler;
  const int version = filer->dwgVersion();
  if (!fileFiler) filer->wrString(p->m_preferredMediaName);
  filer->wrString(p->m_plotSettingsName);
  filer->wrString(p->m_plotCfgName);
  NyUInt16 flags = static_cast<NyUInt16>(p->m_plotFlags & ~NyDbPlotSettingsImpl::kModelType);
  if (p->isModelType()) flags |= NyDbPlotSettingsImpl::kModelType;
  filer->wrInt16(static_cast<NyInt16>(flags));
  filer->wrDouble(p->m_leftMargin);
  filer->wrDouble(p->m_bottomMargin);
  filer->wrDouble(p->m_rightMargin);
  filer->wrDouble(p->m_topMargin);
  filer->wrDouble(p->m_paperWidth);
  filer->wrDouble(p->m_paperHeight);
  filer->wrString(p->m_canonicalMediaName);
  filer->wrDouble(p->m_plotOrigin.x);
  filer->wrDouble(p->m_plotOrigin.y);
  filer->wrInt16(p->m_plotPaperUnits);
  filer->wrInt16(p->m_plotRotation);
  filer->wrInt16(p->m_plotType);
  filer->wrDouble(p->m_plotWindowMin.x);
  filer->wrDouble(p->m_plotWindowMin.y);
  filer->wrDouble(p->m_plotWindowMax.x);
  filer->wrDouble(p->m_plotWindowMax.y);
  if (version > NyDb::kDHL_1015)
    filer->wrHardPointerId(p->m_plotViewId);
  else
    filer->wrString(plotViewName());
  filer->wrDouble(p->m_customScaleNumerator);
  filer->wrDouble(p->m_customScaleDenominator);
  filer->wrString(p->m_currentStyleSheet);
  filer->wrInt16(p->m_stdScaleType);
  filer->wrDouble(p->m_stdScale);
  filer->wrDouble(p->m_paperImageOrigin.x);
  filer->wrDouble(p->m_paperImageOrigin.y);
  if (version > NyDb::kDHL_1015)
  {
    filer->wrInt16(p->m_shadePlot);
    filer->wrInt16(p->m_shadePlotResLevel);
    filer->wrInt16(p->m_shadePlotCustomDpi);
  }
  if (version > NyDb::kDHL_1800) filer->wrSoftPointerId(p->m_shadePlotId);
}

NyResult NyDbPlotSettings::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbPlotSettingsImpl* p = plotImpl();
  const bool fileFiler = filer->filerType() == NyDb::kFileFiler;
  const int version = filer->dwgVersion();
  if (!fileFiler) p->m_preferredMediaName = filer->rdString();
  p->m_plotSettingsName = filer->rdString();
  const NyString device = filer->rdString();
  if (fileFiler)
    p->takePlotCfgName(device);
  else
    p->m_plotCfgName = device;
  p->m_plotFlags = static_cast<NyUInt16>(filer->rdInt16());
  p->m_leftMargin = filer->rdDouble();
  p->m_bottomMargin = filer->rdDouble();
  p->m_rightMargin = filer->rdDouble();
  p->m_topMargin = filer->rdDouble();
  p->m_paperWidth = filer->rdDouble();
  p->m_paperHeight = filer->rdDouble();
  p->m_canonicalMediaName = filer->rdString();
  p->m_plotOrigin.x = filer->rdDouble();
  p->m_plotOrigin.y = filer->rdDouble();
  p->m_plotPaperUnits = filer->rdInt16();
  p->m_plotRotation = filer->rdInt16();
  p->m_plotType = filer->rdInt16();
  p->m_plotWindowMin.x = filer->rdDouble();
  p->m_plotWindowMin.y = filer->rdDouble();
  p->m_plotWindowMax.x = filer->rdDouble();
  p->m_plotWindowMax.y = filer->rdDouble();
  if (version > NyDb::kDHL_1015)
    p->m_plotViewId = filer->rdHardPointerId();
  else
    p->m_plotViewId = viewIdByName(filer->database(), filer->rdString());
  p->m_customScaleNumerator = filer->rdDouble();
  p->m_customScaleDenominator = filer->rdDouble();
  const NyString styleSheet = filer->rdString();
  if (fileFiler)
    p->takeStyleSheet(styleSheet);
  else
    p->m_currentStyleSheet = styleSheet;
  p->m_stdScaleType = filer->rdInt16();
  p->m_stdScale = filer->rdDouble();
  p->m_paperImageOrigin.x = filer->rdDouble();
  p->m_paperImageOrigin.y = filer->rdDouble();
  if (version > NyDb::kDHL_1015)
  {
    p->m_shadePlot = filer->rdInt16();
    p->m_shadePlotResLevel = filer->rdInt16();
    p->m_shadePlotCustomDpi = filer->rdInt16();
  }
  else
  {
    p->m_shadePlot = kDefaultShadePlot;
    p->m_shadePlotResLevel = kDefaultResLevel;
    p->m_shadePlotCustomDpi = kDefaultCustomDpi;
  }
  if (version > NyDb::kDHL_1800) p->m_shadePlotId = filer->rdSoftPointerId();
  return eOk;
}

void NyDbPlotSettings::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  const NyDbPlotSettingsImpl* p = plotImpl();
  const int version = filer->dwgVersion();
  filer->wrSubclassMarker(NyString(NyDbNames::kPlotSettingsClass));
  filer->wrString(1, p->m_plotSettingsName);
  filer->wrName(2, p->m_plotCfgName);
  filer->wrString(4, p->m_canonicalMediaName);
  filer->wrName(6, plotViewName());
  filer->wrDouble(40, p->m_leftMargin);
  filer->wrDouble(41, p->m_bottomMargin);
  filer->wrDouble(42, p->m_rightMargin);
  filer->wrDouble(43, p->m_topMargin);
  filer->wrDouble(44, p->m_paperWidth);
  filer->wrDouble(45, p->m_paperHeight);
  filer->wrDouble(46, p->m_plotOrigin.x);
  filer->wrDouble(47, p->m_plotOrigin.y);
  filer->wrDouble(48, p->m_plotWindowMin.x);
  filer->wrDouble(49, p->m_plotWindowMin.y);
  filer->wrDouble(140, p->m_plotWindowMax.x);
  filer->wrDouble(141, p->m_plotWindowMax.y);
  filer->wrDouble(142, p->m_customScaleNumerator);
  filer->wrDouble(143, p->m_customScaleDenominator);
  filer->wrInt16(70, static_cast<NyInt16>(p->m_plotFlags));
  filer->wrInt16(72, p->m_plotPaperUnits);
  filer->wrInt16(73, p->m_plotRotation);
  filer->wrInt16(74, p->m_plotType);
  filer->wrName(7, p->m_currentStyleSheet);
  filer->wrInt16(75, p->m_stdScaleType);
  if (version > NyDb::kDHL_1015)
  {
    filer->wrInt16(76, p->m_shadePlot);
    filer->wrInt16(77, p->m_shadePlotResLevel);
    filer->wrInt16(78, p->m_shadePlotCustomDpi);
  }
  filer->wrDouble(147, p->m_stdScale);
  filer->wrDouble(148, p->m_paperImageOrigin.x);
  filer->wrDouble(149, p->m_paperImageOrigin.y);
  if (version > NyDb::kDHL_1800 && !p->m_shadePlotId.isNull())
    filer->wrObjectId(333, p->m_shadePlotId);
}

NyResult NyDbPlotSettings::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kPlotSettingsClass))) return eOk;
  NyDbPlotSettingsImpl* p = plotImpl();
  const bool fileFiler = filer->filerType() == NyDb::kFileFiler;
  p->m_shadePlot = kDefaultShadePlot;
  p->m_shadePlotResLevel = kDefaultResLevel;
  p->m_shadePlotCustomDpi = kDefaultCustomDpi;
  NyString text;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 1:
      filer->rdString(p->m_plotSettingsName);
      break;
    case 2:
      filer->rdString(text);
      if (fileFiler)
        p->takePlotCfgName(text);
      else
        p->m_plotCfgName = text;
      break;
    case 4:
      filer->rdString(p->m_canonicalMediaName);
      break;
    case 6:
      filer->rdString(text);
      p->m_plotViewId = viewIdByName(filer->database(), text);
      break;
    case 7:
      filer->rdString(text);
      if (fileFiler)
        p->takeStyleSheet(text);
      else
        p->m_currentStyleSheet = text;
      break;
    case 40:
      p->m_leftMargin = filer->rdDouble();
      break;
    case 41:
      p->m_bottomMargin = filer->rdDouble();
      break;
    case 42:
      p->m_rightMargin = filer->rdDouble();
      break;
    case 43:
      p->m_topMargin = filer->rdDouble();
      break;
    case 44:
      p->m_paperWidth = filer->rdDouble();
      break;
    case 45:
      p->m_paperHeight = filer->rdDouble();
      break;
    case 46:
      p->m_plotOrigin.x = filer->rdDouble();
      break;
    case 47:
      p->m_plotOrigin.y = filer->rdDouble();
      break;
    case 48:
      p->m_plotWindowMin.x = filer->rdDouble();
      break;
    case 49:
      p->m_plotWindowMin.y = filer->rdDouble();
      break;
    case 140:
      p->m_plotWindowMax.x = filer->rdDouble();
      break;
    case 141:
      p->m_plotWindowMax.y = filer->rdDouble();
      break;
    case 142:
      p->m_customScaleNumerator = filer->rdDouble();
      break;
    case 143:
      p->m_customScaleDenominator = filer->rdDouble();
      break;
    case 147:
      p->m_stdScale = filer->rdDouble();
      break;
    case 148:
      p->m_paperImageOrigin.x = filer->rdDouble();
      break;
    case 149:
      p->m_paperImageOrigin.y = filer->rdDouble();
      break;
    case 70:
      p->m_plotFlags = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case 72:
      p->m_plotPaperUnits = filer->rdInt16();
      break;
    case 73:
      p->m_plotRotation = filer->rdInt16();
      break;
    case 74:
      p->m_plotType = filer->rdInt16();
      break;
    case 75:
      p->m_stdScaleType = filer->rdInt16();
      break;
    case 76:
      p->m_shadePlot = filer->rdInt16();
      break;
    case 77:
      p->m_shadePlotResLevel = filer->rdInt16();
      break;
    case 78:
      p->m_shadePlotCustomDpi = filer->rdInt16();
      break;
    case 333:
      p->m_shadePlotId = filer->rdObjectId();
      break;
    default:
      break;
    }
  }
  return eOk;
}
