// NyFileDependencyManager: counted file-dependency entries of a database and the per-object
// reference that keeps one of them.
#include "NyFileDependencyManager.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"

namespace
{
std::pair<NyString, NyString> keyOf(const NyString& feature, const NyString& fileName)
{
  NyString a = feature;
  NyString b = fileName;
  a.makeUpper();
  b.makeUpper();
  return {a, b};
}
} // namespace

int NyFileDependencyManager::createEntry(const NyString& feature, const NyString& fileName,
                                         bool /*affectsGraphics*/, bool noIncrement)
{
  int& count = m_entries[keyOf(feature, fileName)];
  if (count == 0 || !noIncrement) ++count;
  return count;
}

bool NyFileDependencyManager::eraseEntry(const NyString& feature, const NyString& fileName,
                                         bool force)
{
  auto found = m_entries.find(keyOf(feature, fileName));
  if (found == m_entries.end()) return false;
  if (force || --found->second <= 0) m_entries.erase(found);
  return true;
}

int NyFileDependencyManager::countEntry(const NyString& feature, const NyString& fileName) const
{
  auto found = m_entries.find(keyOf(feature, fileName));
  return found == m_entries.end() ? 0 : found->second;
}

NyFileDependencyManager* nyDbFileDependencyManager(NyDbDatabase* database)
{
  if (!database) return nullptr;
  NyDbDatabaseImpl* impl = NyDbDatabaseImpl::getImpl(database);
  if (impl->m_pFileDependencyManager.isNull())
    impl->m_pFileDependencyManager = NyRxObjectPtr(new NyFileDependencyManager(), kNyRxObjAttach);
  return static_cast<NyFileDependencyManager*>(impl->m_pFileDependencyManager.get());
}

void NyFileDependencyRef::setFileName(const NyString& name, NyDbDatabase* database,
                                      bool updateDatabase)
{
  if (name.isEmpty() && name == m_fileName) return;
  if (!updateDatabase)
    m_registered = true;
  else if (NyFileDependencyManager* manager = nyDbFileDependencyManager(database))
  {
    if (!m_fileName.isEmpty()) manager->eraseEntry(m_feature, m_fileName);
    if (!name.isEmpty()) manager->createEntry(m_feature, name);
    m_registered = true;
  }
  m_fileName = name;
}

void NyFileDependencyRef::onClose(NyDbDatabase* database)
{
  if (m_registered || m_fileName.isEmpty()) return;
  if (NyFileDependencyManager* manager = nyDbFileDependencyManager(database))
  {
    manager->createEntry(m_feature, m_fileName);
    m_registered = true;
  }
}

void NyFileDependencyRef::onErase(NyDbDatabase* database, bool erasing)
{
  NyFileDependencyManager* manager = nyDbFileDependencyManager(database);
  if (erasing)
  {
    if (manager && m_registered && !m_fileName.isEmpty())
      manager->eraseEntry(m_feature, m_fileName);
    m_registered = false;
  }
  else
  {
    if (manager && !m_fileName.isEmpty()) manager->createEntry(m_feature, m_fileName);
    m_registered = true;
  }
}
