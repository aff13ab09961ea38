// NyDbRenderSettingsEntries: lookup and creation of the render settings entries of the
// named-objects dictionary.
#include "NyDbRenderSettingsEntries.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"

namespace
{
// The application whose module registers the render classes.
constexpr const wchar_t kSceneApp[] = L"SCENEOE";

NyDbObjectId entryId(NyDbDatabase* db, const wchar_t* key, bool create, const wchar_t* className)
{
  if (!db) return NyDbObjectId();
  NyDbDictionaryPtr root(db->getNamedObjectsDictionaryId().safeOpenObject(NyDb::kForRead).get());
  if (root.isNull()) throw NyError(eNotThatKindOfClass);
  NyDbObjectId id = root->getAt(NyString(key));
  if (!id.isNull() || !create) return id;
  NyDbObjectPtr made;
  if (className)
    made = nyCreateObjectOfClass<NyDbObject>(NyString(className), NyString(kSceneApp));
  else
    made = NyDbObjectPtr(new NyDbDictionary(), kNyRxObjAttach);
  root->upgradeOpen();
  return root->setAt(NyString(key), made.get());
}

NyDbDictionaryPtr openDictionary(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  if (id.isNull()) return NyDbDictionaryPtr();
  NyDbObjectPtr object = id.openObject(mode, false);
  if (object.isNull() || !object->isKindOf(NyDbDictionary::desc())) return NyDbDictionaryPtr();
  return NyDbDictionaryPtr(object.get());
}

NyDbObjectPtr openObject(const NyDbObjectId& id, NyDb::OpenMode mode, const wchar_t* accepted)
{
  if (id.isNull()) return NyDbObjectPtr();
  NyDbObjectPtr object = id.openObject(mode, false);
  return nyCastByClassName<NyDbObject>(object.get(), NyString(accepted));
}

constexpr const wchar_t kRenderGlobalClass[] = L"AcDbRenderGlobal";
constexpr const wchar_t kRenderEnvironmentClass[] = L"AcDbRenderEnvironment";
constexpr const wchar_t kMentalRayClass[] = L"AcDbMentalRayRenderSettings";
constexpr const wchar_t kRapidRTClass[] = L"AcDbRapidRTRenderSettings";
constexpr const wchar_t kRenderSettingsClass[] = L"AcDbRenderSettings";
} // namespace

NyDbObjectId nyDbGetRenderSettingsDictionaryId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderSettingsDict, create, nullptr);
}
NyDbObjectId nyDbGetRenderPlotSettingsDictionaryId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderPlotSettings, create, nullptr);
}
NyDbObjectId nyDbGetRenderEntriesDictionaryId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderEntries, create, nullptr);
}
NyDbObjectId nyDbGetRapidRTRenderSettingsDictionaryId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderRapidRTSettings, create, nullptr);
}
NyDbObjectId nyDbGetRenderGlobalObjectId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderGlobal, create, kRenderGlobalClass);
}
NyDbObjectId nyDbGetRenderEnvironmentObjectId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderEnvironment, create, kRenderEnvironmentClass);
}
NyDbObjectId nyDbGetActiveRenderSettingsObjectId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderActiveSettings, create, kMentalRayClass);
}
NyDbObjectId nyDbGetActiveRapidRTRenderSettingsObjectId(NyDbDatabase* db, bool create)
{
  return entryId(db, NyDbNames::kRenderActiveRapidRTSettings, create, kRapidRTClass);
}

NyDbDictionaryPtr nyDbGetRenderSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                  bool create)
{
  return openDictionary(nyDbGetRenderSettingsDictionaryId(db, create), mode);
}
NyDbDictionaryPtr nyDbGetRenderPlotSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                      bool create)
{
  return openDictionary(nyDbGetRenderPlotSettingsDictionaryId(db, create), mode);
}
NyDbDictionaryPtr nyDbGetRenderEntriesDictionary(NyDbDatabase* db, NyDb::OpenMode mode, bool create)
{
  return openDictionary(nyDbGetRenderEntriesDictionaryId(db, create), mode);
}
NyDbDictionaryPtr nyDbGetRapidRTRenderSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                         bool create)
{
  return openDictionary(nyDbGetRapidRTRenderSettingsDictionaryId(db, create), mode);
}
NyDbObjectPtr nyDbGetRenderGlobalObject(NyDbDatabase* db, NyDb::OpenMode mode, bool create)
{
  return openObject(nyDbGetRenderGlobalObjectId(db, create), mode, kRenderGlobalClass);
}
NyDbObjectPtr nyDbGetRenderEnvironmentObject(NyDbDatabase* db, NyDb::OpenMode mode, bool create)
{
  return openObject(nyDbGetRenderEnvironmentObjectId(db, create), mode, kRenderEnvironmentClass);
}
NyDbObjectPtr nyDbGetActiveRenderSettingsObject(NyDbDatabase* db, NyDb::OpenMode mode, bool create)
{
  return openObject(nyDbGetActiveRenderSettingsObjectId(db, create), mode, kRenderSettingsClass);
}
NyDbObjectPtr nyDbGetActiveRapidRTRenderSettingsObject(NyDbDatabase* db, NyDb::OpenMode mode,
                                                       bool create)
{
  return openObject(nyDbGetActiveRapidRTRenderSettingsObjectId(db, create), mode,
                    kRenderSettingsClass);
}
