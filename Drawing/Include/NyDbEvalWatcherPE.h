// NyDbEvalWatcherPE: the protocol through which an object hears about the objects it depends
// on; with it the annotative mark read from extended data and the opening of an extension
// dictionary that repairs a wrong owner.
#ifndef NY_DB_EVAL_WATCHER_PE_H
#define NY_DB_EVAL_WATCHER_PE_H

#include "NyDbDictionary.h"

class NyAuditInfo;
class NyDbObjectImpl;

class NyDbEvalWatcherPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbEvalWatcherPE);

  virtual void modified(NyDbObject* watcher, const NyDbObject* notifier) = 0;
  virtual void openedForModify(NyDbObject* watcher, const NyDbObject* notifier);

protected:
  NyDbEvalWatcherPE() = default;
};

// True when the object's "AcadAnnotative" data (else its "AcadAnnotativeDecomposition" data)
// holds, after its first item, a "{" item and then, two items on, a 1070 item with value 1.
bool isAnnotativeInXData(const NyDbObjectImpl* record);

// Hands the notification to the object's evaluation watcher, when its class has one.
void nyNotifyEvalWatcherModified(NyDbObject* object, const NyDbObject* notifier);
void nyNotifyEvalWatcherOpened(NyDbObject* object, const NyDbObject* notifier);

// The object's extension dictionary open for read (null when there is none); a dictionary
// owned by another object is reported (to the audit when given) and given back to the object.
NyDbDictionaryPtr nyOpenExtensionDictionaryRepairingOwner(const NyDbObjectImpl* record,
                                                          NyAuditInfo* auditInfo = nullptr);

#endif
