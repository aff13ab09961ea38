// NyFileDependencyManager: a database's list of the files it depends on (plot configurations,
// plot-style tables, ...), one counted entry per feature and file name, and the reference record
// through which an object keeps one such entry as its file name changes.
#ifndef NY_FILE_DEPENDENCY_MANAGER_H
#define NY_FILE_DEPENDENCY_MANAGER_H

#include "NyRxObject.h"
#include "NyString.h"

#include <map>
#include <utility>

class NyDbDatabase;

class NyFileDependencyManager : public NyRxObject
{
public:
  // Adds an entry for the feature and file, or one more reference to the existing one; answers
  // the references the entry now has.
  int createEntry(const NyString& feature, const NyString& fileName, bool affectsGraphics = false,
                  bool noIncrement = false);
  // Drops one reference (all with `force`) and removes the entry when none is left; false when
  // there is no such entry.
  bool eraseEntry(const NyString& feature, const NyString& fileName, bool force = false);
  // The references of an entry; 0 when there is none.
  int countEntry(const NyString& feature, const NyString& fileName) const;
  int entryCount() const { return static_cast<int>(m_entries.size()); }

  void addRef() override { ++m_refs; }
  void release() override
  {
    if (--m_refs == 0) delete this;
  }
  NyInt32 numRefs() const override { return m_refs; }

private:
  // Keyed by feature and file name, both folded to upper case.
  std::map<std::pair<NyString, NyString>, int> m_entries;
  NyInt32 m_refs = 1;
};

// The database's manager, made on first use; null for a null database.
NyFileDependencyManager* nyDbFileDependencyManager(NyDbDatabase* database);

// One object's dependency on one file for one feature.
class NyFileDependencyRef
{
public:
  NyFileDependencyRef() = default;
  explicit NyFileDependencyRef(const NyString& feature) : m_feature(feature) {}

  const NyString& fileName() const { return m_fileName; }
  const NyString& feature() const { return m_feature; }
  bool isRegistered() const { return m_registered; }

  // Takes a new file name. An empty name equal to the held one changes nothing. Without
  // `updateDatabase` only the registered flag is set; with it and a database, the entry of the
  // old name is dropped and one for the new name made (empty names make none).
  void setFileName(const NyString& name, NyDbDatabase* database, bool updateDatabase);
  // The object was closed: registers the entry unless it is registered or the name is empty.
  void onClose(NyDbDatabase* database);
  // The object was erased (drops the entry) or unerased (makes it again).
  void onErase(NyDbDatabase* database, bool erasing);

private:
  bool m_registered = false;
  NyString m_fileName;
  NyString m_feature;
};

#endif
