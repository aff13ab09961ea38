// NyGiContextForDbDatabase: the drawing context's answers from the database, its host's
// settings and the caller's switches.
#include "NyGiContextForDbDatabase.h"

#include "Gs/NyGsView.h"
#include "Gi/NyGiTextEngine.h"
#include "Gi/NyGiTextStyle.h"

#include "NyDbMaterial.h"

#include "Gi/NyGiDrawable.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbStub.h"
#include "NyResBuf.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxRasterServices.h"

NY_CONS_DEFINE_MEMBERS(NyGiContextForDbDatabase, NyGiDefaultContext)

namespace
{
// Draw flag of drawables that the viewport filter leaves alone.
const NyUInt32 kDrawFlagUnfiltered = 0x1000000;

// The host's settings; a database without host services answers the defaults.
const NyDbHostAppServices& hostOf(const NyDbDatabase* database)
{
  static NyStaticRxObject<NyDbHostAppServices> defaults;
  const NyDbHostAppServices* host = database ? database->appServices() : nullptr;
  return host ? *host : defaults;
}
} // namespace

void NyGiContextForDbDatabase::DatabaseHolder::databaseGoingAway(const NyDbDatabase* database)
{
  if (database == m_pDatabase) m_pDatabase = nullptr;
}

NyGiContextForDbDatabase::NyGiContextForDbDatabase() = default;

NyGiContextForDbDatabase::~NyGiContextForDbDatabase()
{
  setDatabase(nullptr, true);
}

void NyGiContextForDbDatabase::setDatabase(NyDbDatabase* database, bool attachReactor)
{
  if (isSet(kReactorAttached) && m_holder.m_pDatabase)
    m_holder.m_pDatabase->removeReactor(&m_holder);
  m_holder.m_pDatabase = database;
  if (database && attachReactor) database->addReactor(&m_holder);
  setFlag(kReactorAttached, attachReactor);
}

NyRxObject* NyGiContextForDbDatabase::database() const
{
  return m_holder.m_pDatabase;
}

NyRxObjectPtr NyGiContextForDbDatabase::openDrawable(NyDbStub* id)
{
  NyDbDatabase* owner = id ? id->database() : nullptr;
  if (!owner) return NyRxObjectPtr();
  if (owner == m_holder.m_pDatabase) return NyRxObjectPtr(NyDbObjectId(id).openObject().get());
  // Another database opens its own objects, through its protocol.
  NySmartPtr<NyDbBaseDatabasePE> pe(NyDbBaseDatabasePE::cast(
      NyRxObjectPtr(owner->queryX(NyDbBaseDatabasePE::desc()), kNyRxObjAttach).get()));
  if (pe.isNull()) return NyRxObjectPtr();
  NyRxObjectPtr opened = pe->openDrawable(id);
  if (!opened.isNull() && !NyGiDrawable::cast(opened.get())) throw NyError(eNotThatKindOfClass);
  return opened;
}

int NyGiContextForDbDatabase::defaultLineweight() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? hostOf(db).getLWDEFAULT() : NyGiDefaultContext::defaultLineweight();
}

double NyGiContextForDbDatabase::globalLinetypeScale() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getLTSCALE() : NyGiDefaultContext::globalLinetypeScale();
}

int NyGiContextForDbDatabase::textFill() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? hostOf(db).getTEXTFILL() : NyGiDefaultContext::textFill();
}

NyUInt32 NyGiContextForDbDatabase::numberOfIsolines() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getISOLINES() : NyGiDefaultContext::numberOfIsolines();
}

bool NyGiContextForDbDatabase::fillMode() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getFILLMODE() : NyGiDefaultContext::fillMode();
}

bool NyGiContextForDbDatabase::quickTextMode() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getQTEXTMODE() : NyGiDefaultContext::quickTextMode();
}

NyUInt32 NyGiContextForDbDatabase::textQualityPercent() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getTEXTQLTY() : NyGiDefaultContext::textQualityPercent();
}

int NyGiContextForDbDatabase::imageHighlight() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? hostOf(db).getIMAGEHLT() : NyGiDefaultContext::imageHighlight();
}

NyUInt32 NyGiContextForDbDatabase::fadingPercent(int kind) const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  if (!db) return 0;
  const NyDbHostAppServices& host = hostOf(db);
  int percent = 0;
  if (kind == 0)
    percent = host.getLAYLOCKFADECTL();
  else if (kind == 1)
    percent = host.getXDWGFADECTL();
  else if (kind == 2)
    percent = host.getXFADECTL();
  // A negative setting switches fading off.
  return percent < 0 ? 0 : static_cast<NyUInt32>(percent);
}

bool NyGiContextForDbDatabase::selectionStyle(NyUInt32 styleKind,
                                              NyGiSelectionStyleSet& styles) const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  if (!db || hostOf(db).getSELECTIONEFFECT() == 0)
    return NyGiDefaultContext::selectionStyle(styleKind, styles);
  typedef NyGiSelectionStyleSet Set;
  Set::Style plain;
  plain.edge.flags = plain.face.flags = Set::kBuilt;
  plain.edge.alpha = plain.face.alpha = 255;
  plain.edge.flags |= Set::kKindOne;
  Set::Style selected;
  selected.edge.flags = selected.face.flags = Set::kBuilt | Set::kSelectionColor;
  selected.edge.color.setRGB(48, 115, 250);
  selected.face.color.setRGB(48, 115, 250);
  selected.face.alpha = 140;
  selected.edge.alpha = 128;
  selected.edge.flags |= Set::kKindOne;
  selected.edge.size = 5;

  // The caller's switch on the selected style of the second kind survives the rebuild.
  const NyUInt32 keptEdge = styles.style(true, true).edge.flags & Set::kCallerSwitch;
  const NyUInt32 keptFace = styles.style(true, true).face.flags & Set::kCallerSwitch;
  styles.style(false, false) = plain;
  styles.style(false, true) = plain;
  styles.style(true, false) = selected;
  styles.style(true, true) = selected;
  styles.style(true, true).edge.flags |= keptEdge;
  styles.style(true, true).face.flags |= keptFace;

  const NyUInt32 colorIndex = hostOf(db).getSELECTIONEFFECTCOLOR() & 0xFFFF;
  if (colorIndex != 0)
    for (Set::Style& style : styles.styles)
      for (Set::Part* part : {&style.edge, &style.face})
        if (part->flags & Set::kSelectionColor)
        {
          part->color.setColorMethod(NyCmEntityColor::kByACI);
          part->color.setColorIndex(static_cast<NyInt16>(colorIndex));
        }
  return true;
}

NyUInt32 NyGiContextForDbDatabase::viewportFilterId(NyDbStub* viewportId) const
{
  NyDbObjectPtr viewport = NyDbObjectId(viewportId).openObject();
  if (viewport.isNull()) return 0;
  return viewport->xData(NyString(NyDbNames::kAcSynergy)).isNull() ? 0 : 1;
}

bool NyGiContextForDbDatabase::filterDrawable(NyUInt32 filterId, const NyGiDrawable* drawable,
                                              NyUInt32 drawFlags) const
{
  if (!(filterId & 1) || (drawFlags & kDrawFlagUnfiltered) || !drawable) return false;
  if (!drawable->id()) return false;
  return drawable->isA()->name() != NyString(L"AcModelDocObj");
}

void NyGiContextForDbDatabase::loadPlotStyleTable(NyStreamBuf* stream)
{
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  if (!linker) return;
  NyRxModulePtr module = linker->loadModule(NyString(kNyPsPlotStyleServicesName), true);
  if (module.isNull()) return;
  NyPsPlotStyleServices* services = NyPsPlotStyleServices::cast(module.get());
  if (!services) throw NyError(eNotThatKindOfClass);
  m_plotStyleTable = services->loadPlotStyleTable(stream);
}

namespace
{
// What a pen or name without a plot style plots with: the defaults, index colours through the
// device's palette.
const NyPsPlotStyleData& defaultPlotStyleData()
{
  static const NyPsPlotStyleData data = [] {
    NyPsPlotStyleData defaults;
    defaults.color_policy = 1;
    return defaults;
  }();
  return data;
}
} // namespace

bool NyGiContextForDbDatabase::fillPlotStyleValues(const NyPsPlotStyle* style,
                                                   NyPsPlotStyleData& data) const
{
  if (!style) return false;
  style->getData(data);
  // The record holds a one-based position in the table's lineweights; below 1 it names none
  // and stays negative (the object's own lineweight).
  const int index = static_cast<int>(data.lineweight) - 1;
  data.lineweight = index < 0 ? static_cast<double>(index)
                              : m_plotStyleTable->lineweightAt(static_cast<unsigned>(index));
  return true;
}

void NyGiContextForDbDatabase::plotStyleByColor(int colorIndex, NyPsPlotStyleData& data) const
{
  if (!m_plotStyleTable.isNull())
  {
    if (colorIndex < 1) throw NyError_InvalidIndex();
    if (fillPlotStyleValues(
            m_plotStyleTable->plotStyleAt(static_cast<unsigned>(colorIndex - 1)).get(), data))
      return;
  }
  data = defaultPlotStyleData();
}

void NyGiContextForDbDatabase::plotStyleByName(NyDbStub* plotStyleNameId,
                                               NyPsPlotStyleData& data) const
{
  NyDbDatabase* db = m_holder.m_pDatabase;
  if (!m_plotStyleTable.isNull() && db)
  {
    NyDbDictionaryPtr names(db->getPlotStyleNameDictionaryId(true).openObject().get());
    if (!names.isNull())
    {
      const NyDbObjectId wanted(plotStyleNameId);
      for (NyDbDictionaryIteratorPtr it = names->newIterator(); !it->done(); it->next())
        if (it->objectId() == wanted)
        {
          if (fillPlotStyleValues(m_plotStyleTable->findPlotStyle(it->name()).get(), data))
            return;
          break;
        }
    }
  }
  data = defaultPlotStyleData();
}

int NyGiContextForDbDatabase::plotStyleType() const
{
  if (m_plotStyleTable.isNull()) return 0;
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return (db && !db->getPSTYLEMODE()) ? 2 : 1;
}

NyDbStub* NyGiContextForDbDatabase::idFromHandle(NyUInt64 handle) const
{
  NyDbDatabase* db = m_holder.m_pDatabase;
  return db ? db->getNyDbObjectId(NyDbHandle(handle), false).stub() : nullptr;
}

NyDbStub* NyGiContextForDbDatabase::materialIdByName(const NyRxObject* databaseObject,
                                                     const NyString& name) const
{
  NyDbDatabase* db = databaseObject ? NyDbDatabase::cast(databaseObject) : m_holder.m_pDatabase;
  if (!db) return nullptr;
  NyDbDictionaryPtr named(db->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return nullptr;
  NyDbDictionaryPtr materials(
      named->getAt(NyString(NyDbNames::kMaterialDict), NyDb::kForRead).get());
  return materials.isNull() ? nullptr : materials->getAt(name).stub();
}

NyDbStub* NyGiContextForDbDatabase::materialIdByHandle(const NyRxObject* databaseObject,
                                                       NyUInt64 handle) const
{
  if (handle == 0) return nullptr;
  NyDbDatabase* db = databaseObject ? NyDbDatabase::cast(databaseObject) : m_holder.m_pDatabase;
  if (!db) return nullptr;
  const NyDbObjectId id = db->getNyDbObjectId(NyDbHandle(handle), false);
  if (id.isNull()) return nullptr;
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  return NyDbMaterial::cast(object.get()) ? id.stub() : nullptr;
}

NyUInt32 NyGiContextForDbDatabase::silhouetteFlags() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  if (!db) return 0;
  NyUInt32 flags = db->getDISPSILH() ? 0x2 : 0;
  if (isSet(kSilhouettesAsPlotted) || isPlotGeneration()) flags |= (flags & 0x2) >> 1;
  return flags;
}

bool NyGiContextForDbDatabase::lineSmoothing() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db && (hostOf(db).getLINESMOOTHING() & 1) != 0;
}

bool NyGiContextForDbDatabase::xrefPropertiesOverride() const
{
  const NyDbDatabase* db = m_holder.m_pDatabase;
  return db && db->getXREFOVERRIDE() > 0;
}

int NyGiContextForDbDatabase::contextMode() const
{
  if (isSet(kModeOne)) return 1;
  if (isSet(kModeTwo)) return 2;
  return 0;
}

void NyGiContextForDbDatabase::setContextMode(int mode)
{
  setFlag(kModeOne | kModeTwo, false);
  if (mode == 1) setFlag(kModeOne, true);
  if (mode == 2) setFlag(kModeTwo, true);
}

NyGiRasterImagePtr NyGiRasterImageLoaderForDbDatabase::loadRasterImage(const NyString& fileName,
                                                                       NyRxObject* database,
                                                                       int hint) const
{
  NyDbDatabase* db = NyDbDatabase::cast(database);
  NyString path = fileName;
  if (db && db->appServices())
    path = db->appServices()->findFile(fileName, db,
                                       static_cast<NyDbBaseHostAppServices::FindFileHint>(hint));
  if (path.isEmpty()) return NyGiRasterImagePtr();
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  NyRxModulePtr module =
      linker ? linker->loadModule(NyString(L"RxRasterServices"), true) : NyRxModulePtr();
  NyRxRasterServices* services = NyRxRasterServices::cast(module.get());
  return services ? services->loadRasterImage(path) : NyGiRasterImagePtr();
}

void NyGiContextForDbDatabase::fillViewLinkInfo(const NyDbObjectId& viewportId,
                                                NyGsViewClientInfo& info) const
{
  info.viewportObjectId = viewportId.stub();
  info.windowId = 0;
}

void NyGiContextForDbDatabase::textExtentsBox(const NyGiTextStyle& style, const wchar_t* text,
                                              int length, NyUInt32 flags, NyGePoint3d& min,
                                              NyGePoint3d& max, NyGePoint3d* endPos) const
{
  const NyGiTextStyle* measured = &style;
  NyGiTextStyle loaded;
  if (!style.font() && !style.isFontsLoaded())
  {
    loaded = style;
    loaded.loadStyleRec(database());
    measured = &loaded;
  }
  if (!nyGiTextExtents(this, *measured, text, length, flags, min, max, endPos))
    NyGiDefaultContext::textExtentsBox(style, text, length, flags, min, max, endPos);
}
