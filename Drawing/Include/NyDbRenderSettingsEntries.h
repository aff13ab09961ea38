// NyDbRenderSettingsEntries: the render settings entries of a database's named-objects
// dictionary: four dictionaries and four objects under fixed keys, found and (when asked)
// created. The render classes come from the scene object module ("SCENEOE"), loaded on demand.
#ifndef NY_DB_RENDER_SETTINGS_ENTRIES_H
#define NY_DB_RENDER_SETTINGS_ENTRIES_H

#include "NyDbDictionary.h"

class NyDbDatabase;

// Id getters: the entry's id (whatever its class), or null; with `createIfNotFound` a missing
// entry is made. A null database gives the null id.
NyDbObjectId nyDbGetRenderSettingsDictionaryId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetRenderPlotSettingsDictionaryId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetRenderEntriesDictionaryId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetRapidRTRenderSettingsDictionaryId(NyDbDatabase* db,
                                                      bool createIfNotFound = false);
NyDbObjectId nyDbGetRenderGlobalObjectId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetRenderEnvironmentObjectId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetActiveRenderSettingsObjectId(NyDbDatabase* db, bool createIfNotFound = false);
NyDbObjectId nyDbGetActiveRapidRTRenderSettingsObjectId(NyDbDatabase* db,
                                                        bool createIfNotFound = false);

// Openers: the entry opened in the mode when it is of the accepted class, else null.
NyDbDictionaryPtr nyDbGetRenderSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                  bool createIfNotFound = false);
NyDbDictionaryPtr nyDbGetRenderPlotSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                      bool createIfNotFound = false);
NyDbDictionaryPtr nyDbGetRenderEntriesDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                 bool createIfNotFound = false);
NyDbDictionaryPtr nyDbGetRapidRTRenderSettingsDictionary(NyDbDatabase* db, NyDb::OpenMode mode,
                                                         bool createIfNotFound = false);
// The render classes are known here by name only: the objects come back as database objects
// of the accepted class ("AcDbRenderGlobal", "AcDbRenderEnvironment", "AcDbRenderSettings").
NyDbObjectPtr nyDbGetRenderGlobalObject(NyDbDatabase* db, NyDb::OpenMode mode,
                                        bool createIfNotFound = false);
NyDbObjectPtr nyDbGetRenderEnvironmentObject(NyDbDatabase* db, NyDb::OpenMode mode,
                                             bool createIfNotFound = false);
NyDbObjectPtr nyDbGetActiveRenderSettingsObject(NyDbDatabase* db, NyDb::OpenMode mode,
                                                bool createIfNotFound = false);
NyDbObjectPtr nyDbGetActiveRapidRTRenderSettingsObject(NyDbDatabase* db, NyDb::OpenMode mode,
                                                       bool createIfNotFound = false);

#endif
