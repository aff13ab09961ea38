// NyDbDatabase header variables: getters, the setters' common protocol (check, compare, notify,
// record undo, store, notify), the replay of their undo records and the reactors' default hooks.
#include "NyDbDatabase.h"
#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbDictionaryVar.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyRxRegistry.h"
#include "NyRxDictionary.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "Ge/NyGeVector3d.h"
#include "NyTimeStamp.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDimVarsUndo.h"
#include "NyDbDwgFiler.h"
#include "NyDbHeaderVars.h"
#include "NyDbTransactions.h"
#include "NyDbUndoFiler.h"
#include "NyRxEventImpl.h"
#include "NySysVarValidator.h"

#include <type_traits>

namespace
{
// Stored and passed values can differ in type: bools are stored as bytes, some 8-bit values as
// unsigned bytes and the unsigned 16-bit ones as signed words.
template <class S, class T> S toStored(const T& value)
{
  if constexpr (std::is_arithmetic_v<S>)
    return static_cast<S>(value);
  else
    return S(value);
}

template <class T, class S> T fromStored(const S& stored)
{
  if constexpr (std::is_same_v<T, bool>)
    return stored != 0;
  else if constexpr (std::is_arithmetic_v<T>)
    return static_cast<T>(stored);
  else
    return T(stored);
}

// Writes an old value into an undo record; `width` narrows 32-bit values to 8 or 16 bits.
template <class T> void writeOld(NyDbDwgFiler* filer, const T& value, int width)
{
  if constexpr (std::is_same_v<T, bool>)
    filer->wrBool(value);
  else if constexpr (std::is_same_v<T, NyInt8>)
    filer->wrInt8(value);
  else if constexpr (std::is_same_v<T, NyUInt8>)
    filer->wrUInt8(value);
  else if constexpr (std::is_same_v<T, NyInt16> || std::is_same_v<T, NyUInt16>)
    filer->wrInt16(static_cast<NyInt16>(value));
  else if constexpr (std::is_same_v<T, NyInt32>)
  {
    if (width == 8)
      filer->wrInt8(static_cast<NyInt8>(value));
    else if (width == 16)
      filer->wrInt16(static_cast<NyInt16>(value));
    else
      filer->wrInt32(value);
  }
  else if constexpr (std::is_same_v<T, double>)
    filer->wrDouble(value);
  else if constexpr (std::is_same_v<T, NyGePoint3d>)
    filer->wrPoint3d(value);
  else if constexpr (std::is_same_v<T, NyGePoint2d>)
    filer->wrPoint2d(value);
  else if constexpr (std::is_same_v<T, NyDbObjectId>)
    filer->wrHardPointerId(value);
  else if constexpr (std::is_same_v<T, NyCmColor>)
    value.dwgOut(filer);
  else if constexpr (std::is_same_v<T, NyCmTransparency>)
    filer->wrInt32(static_cast<NyInt32>(value.serializeOut()));
  else
    filer->wrString(value);
}

// Reads back what writeOld wrote; narrowed values are sign-extended.
template <class T> T readOld(NyDbDwgFiler* filer, int width)
{
  if constexpr (std::is_same_v<T, bool>)
    return filer->rdBool();
  else if constexpr (std::is_same_v<T, NyInt8>)
    return filer->rdInt8();
  else if constexpr (std::is_same_v<T, NyUInt8>)
    return filer->rdUInt8();
  else if constexpr (std::is_same_v<T, NyInt16> || std::is_same_v<T, NyUInt16>)
    return static_cast<T>(filer->rdInt16());
  else if constexpr (std::is_same_v<T, NyInt32>)
  {
    if (width == 8) return filer->rdInt8();
    if (width == 16) return filer->rdInt16();
    return filer->rdInt32();
  }
  else if constexpr (std::is_same_v<T, double>)
    return filer->rdDouble();
  else if constexpr (std::is_same_v<T, NyGePoint3d>)
    return filer->rdPoint3d();
  else if constexpr (std::is_same_v<T, NyGePoint2d>)
    return filer->rdPoint2d();
  else if constexpr (std::is_same_v<T, NyDbObjectId>)
    return filer->rdHardPointerId();
  else if constexpr (std::is_same_v<T, NyCmColor>)
  {
    NyCmColor color;
    color.dwgIn(filer);
    return color;
  }
  else if constexpr (std::is_same_v<T, NyCmTransparency>)
  {
    NyCmTransparency transparency;
    transparency.serializeIn(static_cast<NyUInt32>(filer->rdInt32()));
    return transparency;
  }
  else
    return filer->rdString();
}

// Calls the hook of every reactor of the database's list that is still registered when its turn
// comes; nothing while notifications are suppressed.
template <class F> void fanOut(const NyDbDatabase* database, F hook)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_notificationsSuppressed) return;
  NyDbDatabaseReactorArray reactors = db->m_reactors;
  for (NyDbDatabaseReactor* reactor : reactors)
    if (db->m_reactors.contains(reactor)) hook(reactor);
}

// The editor notification of the runtime's event object, when there is one.
template <class F> void tellEditor(F notify)
{
  NyRxEventPtr event = nyRxEvent();
  if (auto* impl = dynamic_cast<NyRxEventImpl*>(event.get())) notify(impl);
}

// The common protocol of a header-variable setter after its check: compare, announce, record
// the old value, store, announce.
template <class T, class S, class WillChange, class Changed>
void changeHeaderVariable(NyDbDatabase* database, const wchar_t* name, NyInt16 opcode, S& stored,
                          const T& value, int width, WillChange willChange, Changed changed)
{
  const S newStored = toStored<S>(value);
  if (stored == newStored) return;
  const NyString variable(name);
  fanOut(database,
         [&](NyDbDatabaseReactor* r) { r->headerVariableWillChange(database, variable); });
  fanOut(database, [&](NyDbDatabaseReactor* r) { (r->*willChange)(database); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableWillChange(database, variable); });
  database->assertWriteEnabled(false, true);
  if (NyDbUndoFiler* filer = database->undoWriter())
  {
    filer->wrClass(NyDbDatabase::desc());
    filer->wrInt16(opcode);
    writeOld<T>(filer, fromStored<T>(stored), width);
  }
  stored = newStored;
  fanOut(database, [&](NyDbDatabaseReactor* r) { r->headerVariableChanged(database, variable); });
  fanOut(database, [&](NyDbDatabaseReactor* r) { (r->*changed)(database); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableChanged(database, variable); });
}
} // namespace

#define NY_DB_WIDEN(text) L##text
#define NY_DB_WIDE_NAME(name) NY_DB_WIDEN(#name)

// The check forms of the variable list, over the validator `v` and the new value `value`.
#define NYHV_NONE
#define NYHV_INT(lo, hi) v.intRange(static_cast<NyInt64>(value), lo, hi)
#define NYHV_REAL(lo, hi) v.realRange(value, lo, hi)
#define NYHV_REALTOL(lo, hi) v.realRangeWithTolerance(value, lo, hi)
#define NYHV_GT0 v.positive(value)
#define NYHV_GE0 v.notNegative(value)
#define NYHV_PDMODE v.pointMode(value)
#define NYHV_NONZERO                                                                               \
  if (value == 0) v.refuse()
#define NYHV_COLOR                                                                                 \
  if (value.colorMethod() == NyCmEntityColor::kNone) v.refuse()
#define NYHV_LWEIGHT v.lineWeight(value)
#define NYHV_TRANSPARENCY                                                                          \
  if (value.method() == 3) v.refuse()
#define NYHV_ANNODWG NYHV_INT(0, 1)
#define NYHV_TABLE(field, nullAccepted) v.tableMember(value, dbImpl()->field, nullAccepted)
#define NYHV_DICT(field, nullAccepted) v.dictionaryMember(value, dbImpl()->field, nullAccepted)
// The dictionary is handed out with creation allowed; a new one stays even when the value is
// then refused.
#define NYHV_DICT_MADE(getter, nullAccepted)                                                       \
  if (!(nullAccepted && value.isNull())) v.dictionaryMember(value, getter(true), nullAccepted)

// Accessors of one variable; `checkName` is the name a refusal carries.
#define NY_DB_DEFINE_ACCESSORS(name, checkName, T, opcode, check, width)                           \
  T NyDbDatabase::get##name() const                                                                \
  {                                                                                                \
    return fromStored<T>(dbImpl()->m_##name);                                                      \
  }                                                                                                \
  void NyDbDatabase::set##name(NyDbHeaderArg<T>::type value)                                       \
  {                                                                                                \
    if (!isUndoing())                                                                              \
    {                                                                                              \
      const NySysVarValidator v(NY_DB_WIDE_NAME(checkName), this);                                 \
      (void)v;                                                                                     \
      check;                                                                                       \
    }                                                                                              \
    changeHeaderVariable<T>(this, NY_DB_WIDE_NAME(name), opcode, dbImpl()->m_##name, value, width, \
                            &NyDbDatabaseReactor::willChange##name,                                \
                            &NyDbDatabaseReactor::changed##name);                                  \
  }
#define NY_DB_DEFINE_HEADER_ACCESSORS(name, T, opcode, check, width)                               \
  NY_DB_DEFINE_ACCESSORS(name, name, T, opcode, check, width)
NY_DB_HEADER_SETTERS(NY_DB_DEFINE_HEADER_ACCESSORS)
NY_DB_DIM_SETTERS(NY_DB_DEFINE_ACCESSORS)
#undef NY_DB_DEFINE_HEADER_ACCESSORS
#undef NY_DB_DEFINE_ACCESSORS

#define NY_DB_DEFINE_HEADER_GETTER_ONLY(name, T)                                                   \
  T NyDbDatabase::get##name() const                                                                \
  {                                                                                                \
    return fromStored<T>(dbImpl()->m_##name);                                                      \
  }
NY_DB_HEADER_GETTERS_ONLY(NY_DB_DEFINE_HEADER_GETTER_ONLY)
#undef NY_DB_DEFINE_HEADER_GETTER_ONLY

void NyDbDatabase::setTILEMODE(bool value)
{
  NyDbDatabaseImpl* db = dbImpl();
  if ((db->m_TILEMODE != 0) == value) return;
  // The space to show must have a layout to become current.
  const NyDbObjectId block = value ? getModelSpaceId() : getPaperSpaceId();
  const NyDbObjectId layout = block.isNull() ? NyDbObjectId() : getBlockLayoutId(block);
  if (layout.isNull()) throw NyError(eNoLayout);
  const NyString variable(L"TILEMODE");
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->headerVariableWillChange(this, variable); });
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->willChangeTILEMODE(this); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableWillChange(this, variable); });
  // The switch is a layout switch: undo restores the layout that was current.
  const NyDbObjectId previous = currentLayoutId();
  recordLayoutSwitch(true, previous, layout);
  makeLayoutCurrent(layout, previous);
  recordLayoutSwitch(false, previous, layout);
}

void nyDbAnnounceTileModeChanged(NyDbDatabase* database)
{
  const NyString variable(L"TILEMODE");
  fanOut(database, [&](NyDbDatabaseReactor* r) { r->headerVariableChanged(database, variable); });
  fanOut(database, [&](NyDbDatabaseReactor* r) { r->changedTILEMODE(database); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableChanged(database, variable); });
}

NyDbAnnotationScalePtr NyDbDatabase::getCANNOSCALE() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (!db->m_CANNOSCALE.isNull() || db->m_namedObjectsDictId.isNull())
    return NyDbAnnotationScalePtr(NyDbAnnotationScale::cast(db->m_CANNOSCALE.get()));
  NyDbDatabase* self = const_cast<NyDbDatabase*>(this);
  synchronizeScaleCollections(self->getScaleListDictionaryId(true));
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(this);
  if (!scales) return NyDbAnnotationScalePtr();
  NyDbObjectContextPtr found;
  if (NyDbDictionaryVarPtr variable =
          nyDbOpenDictionaryVar(self, NyString(NyDbNames::kCannoscaleVar), NyDb::kForRead))
    found = scales->getContext(variable->value());
  if (found.isNull()) found = scales->getContext(NyString(L"1:1"));
  if (found.isNull() && !scales->contexts().empty()) found = scales->contexts().begin()->second;
  db->m_CANNOSCALE = NyRxObjectPtr(found.get());
  return NyDbAnnotationScalePtr(NyDbAnnotationScale::cast(found.get()));
}

void NyDbDatabase::setCANNOSCALE(const NyDbAnnotationScale* scale)
{
  NyDbDatabaseImpl* db = dbImpl();
  // Reactors learn whether a scale was cached before (the getter caches one).
  const bool initial = db->m_CANNOSCALE.isNull();
  const NyDbAnnotationScalePtr old = getCANNOSCALE();
  if (old.get() == scale || (old && scale && old->name() == scale->name())) return;
  const NyString variable(L"CANNOSCALE");
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->headerVariableWillChange(this, variable); });
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->willChangeCANNOSCALE(this); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableWillChange(this, variable); });
  assertWriteEnabled(false, true);
  if (NyDbUndoFiler* filer = undoWriter())
  {
    filer->wrClass(NyDbDatabase::desc());
    filer->wrInt16(139);
    filer->wrString(old ? old->name() : NyString());
  }
  db->m_CANNOSCALE = NyRxObjectPtr(const_cast<NyDbAnnotationScale*>(scale));
  if (NyRxDictionaryPtr services = nyRxServiceDictionary())
  {
    NyRxObjectPtr entry = services->getAt(NyString(kAnnotationScaleReactorMgrKey));
    if (auto* manager = dynamic_cast<NyDbAnnotationScaleReactorMgr*>(entry.get()))
      manager->fireAnnotationScaleChanged(this, nullptr, scale, initial);
  }
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->headerVariableChanged(this, variable); });
  fanOut(this, [&](NyDbDatabaseReactor* r) { r->changedCANNOSCALE(this); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableChanged(this, variable); });
}

NyResult nyDbReplayHeaderVariableUndo(NyDbDatabase* database, NyDbDwgFiler* undoFiler, NyInt16 code)
{
  switch (code)
  {
  case 6:
    applyDimVarsUndo(undoFiler, database);
    return eOk;
  case 139:
  {
    // The scale of the drawing's collection under the recorded name; a name the collection no
    // longer holds comes back as an unlinked scale of that name.
    const NyString name = undoFiler->rdString();
    NyDbAnnotationScalePtr scale;
    if (!name.isEmpty())
    {
      if (NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(database))
        scale = NyDbAnnotationScale::cast(scales->getContext(name).get());
      if (scale.isNull()) scale = NyDbAnnotationScale::create(name);
    }
    database->setCANNOSCALE(scale.get());
    return eOk;
  }
#define NY_DB_REPLAY_HEADER_RECORD(name, T, opcode, check, width)                                  \
  case opcode:                                                                                     \
    database->set##name(readOld<T>(undoFiler, width));                                             \
    return eOk;
    NY_DB_HEADER_SETTERS(NY_DB_REPLAY_HEADER_RECORD)
#define NY_DB_REPLAY_DIM_RECORD(name, checkName, T, opcode, check, width)                          \
  NY_DB_REPLAY_HEADER_RECORD(name, T, opcode, check, width)
    NY_DB_DIM_SETTERS(NY_DB_REPLAY_DIM_RECORD)
#undef NY_DB_REPLAY_DIM_RECORD
#undef NY_DB_REPLAY_HEADER_RECORD
  default:
    return eOk;
  }
}

#define NY_DB_DEFINE_HOOK(hook)                                                                    \
  void NyDbDatabaseReactor::hook(const NyDbDatabase*) {}
#define NY_DB_DEFINE_WILL_CHANGE(name, ...) NY_DB_DEFINE_HOOK(willChange##name)
#define NY_DB_DEFINE_CHANGED(name, ...) NY_DB_DEFINE_HOOK(changed##name)
NY_DB_HEADER_SETTERS(NY_DB_DEFINE_WILL_CHANGE)
NY_DB_HEADER_OTHER_WRITABLE(NY_DB_DEFINE_WILL_CHANGE)
NY_DB_HEADER_SETTERS(NY_DB_DEFINE_CHANGED)
NY_DB_HEADER_OTHER_WRITABLE(NY_DB_DEFINE_CHANGED)
NY_DB_HEADER_READ_ONLY(NY_DB_DEFINE_CHANGED)
NY_DB_DIM_SETTERS(NY_DB_DEFINE_WILL_CHANGE)
NY_DB_DIM_SETTERS(NY_DB_DEFINE_CHANGED)

// ---------------------------------------------------------------------------------------------
// The UCS of model and paper space, and the variables stored without notification

namespace
{
struct UcsFields
{
  NyGePoint3d& origin;
  NyGeVector3d& xAxis;
  NyGeVector3d& yAxis;
  NyDbObjectId& name;
  NyInt16& orthoView;
};

void changeUcs(NyDbDatabase* database, const wchar_t* variable, NyInt16 opcode, UcsFields stored,
               const NyGePoint3d& origin, const NyGeVector3d& xAxis, const NyGeVector3d& yAxis,
               const NyDbObjectId& ucsName, NyInt16 orthoView)
{
  if (stored.origin == origin && stored.xAxis == xAxis && stored.yAxis == yAxis &&
      stored.name == ucsName && stored.orthoView == orthoView)
    return;
  const NyString name(variable);
  fanOut(database, [&](NyDbDatabaseReactor* r) { r->headerVariableWillChange(database, name); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableWillChange(database, name); });
  database->assertWriteEnabled(false, true);
  if (NyDbUndoFiler* filer = database->undoWriter())
  {
    filer->wrClass(NyDbDatabase::desc());
    filer->wrInt16(opcode);
    filer->wrPoint3d(stored.origin);
    filer->wrVector3d(stored.xAxis);
    filer->wrVector3d(stored.yAxis);
    filer->wrHardPointerId(stored.name);
    filer->wrInt16(stored.orthoView);
  }
  stored.origin = origin;
  stored.xAxis = xAxis;
  stored.yAxis = yAxis;
  stored.name = ucsName;
  stored.orthoView = orthoView;
  fanOut(database, [&](NyDbDatabaseReactor* r) { r->headerVariableChanged(database, name); });
  tellEditor([&](NyRxEventImpl* e) { e->fireSystemVariableChanged(database, name); });
}

// Records the replaced value of a variable stored without notification.
template <class W> void recordQuiet(NyDbDatabase* database, NyInt16 opcode, W writeOldValue)
{
  database->assertWriteEnabled(false, true);
  if (NyDbUndoFiler* filer = database->undoWriter())
  {
    filer->wrClass(NyDbDatabase::desc());
    filer->wrInt16(opcode);
    writeOldValue(filer);
  }
}

constexpr NyInt16 kOpcodeUcs = 7;
constexpr NyInt16 kOpcodePaperUcs = 8;
constexpr NyInt16 kOpcodeUsers1 = 353;
constexpr NyInt16 kOpcodeBindType = 358;
} // namespace

void NyDbDatabase::setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                          const NyGeVector3d& yAxis, const NyDbObjectId& ucsName, NyInt16 orthoView)
{
  NyDbDatabaseImpl* db = dbImpl();
  changeUcs(this, L"UCS", kOpcodeUcs,
            {db->m_UCSORG, db->m_UCSXDIR, db->m_UCSYDIR, db->m_UCSNAME, db->m_UCSORTHOVIEW}, origin,
            xAxis, yAxis, ucsName, orthoView);
}

void NyDbDatabase::setPaperUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                               const NyGeVector3d& yAxis, const NyDbObjectId& ucsName,
                               NyInt16 orthoView)
{
  NyDbDatabaseImpl* db = dbImpl();
  changeUcs(this, L"PUCS", kOpcodePaperUcs,
            {db->m_PUCSORG, db->m_PUCSXDIR, db->m_PUCSYDIR, db->m_PUCSNAME, db->m_PUCSORTHOVIEW},
            origin, xAxis, yAxis, ucsName, orthoView);
}

NyString NyDbDatabase::getUSERS(int index) const
{
  if (index < 1 || index > 5) throw NyError(eInvalidIndex);
  return dbImpl()->m_USERS[index - 1];
}

void NyDbDatabase::setUSERS(int index, const NyString& value)
{
  if (index < 1 || index > 5) throw NyError(eInvalidIndex);
  NyString& stored = dbImpl()->m_USERS[index - 1];
  recordQuiet(this, static_cast<NyInt16>(kOpcodeUsers1 + index - 1),
              [&](NyDbDwgFiler* filer) { filer->wrString(stored); });
  stored = value;
}

NyInt16 NyDbDatabase::getBINDTYPE() const
{
  return dbImpl()->m_BINDTYPE;
}

void NyDbDatabase::setBINDTYPE(NyInt16 value)
{
  NyInt16& stored = dbImpl()->m_BINDTYPE;
  recordQuiet(this, kOpcodeBindType, [&](NyDbDwgFiler* filer) { filer->wrInt16(stored); });
  stored = value;
}

// Replays the UCS records and the variables stored without notification; false for any other
// code.
bool nyDbReplayUcsAndQuietVariables(NyDbDatabase* database, NyDbDwgFiler* filer, NyInt16 code)
{
  if (code == kOpcodeUcs || code == kOpcodePaperUcs)
  {
    const NyGePoint3d origin = filer->rdPoint3d();
    const NyGeVector3d xAxis = filer->rdVector3d();
    const NyGeVector3d yAxis = filer->rdVector3d();
    const NyDbObjectId name = filer->rdHardPointerId();
    const NyInt16 orthoView = filer->rdInt16();
    if (code == kOpcodeUcs)
      database->setUcs(origin, xAxis, yAxis, name, orthoView);
    else
      database->setPaperUcs(origin, xAxis, yAxis, name, orthoView);
    return true;
  }
  // Restored directly: nothing is announced or recorded, so a later redo keeps the value.
  if (code >= kOpcodeUsers1 && code < kOpcodeUsers1 + 5)
  {
    database->dbImpl()->m_USERS[code - kOpcodeUsers1] = filer->rdString();
    return true;
  }
  if (code == kOpcodeBindType)
  {
    database->dbImpl()->m_BINDTYPE = filer->rdInt16();
    return true;
  }
  return false;
}
