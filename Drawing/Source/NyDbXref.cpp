// NyDbXref: loading, mapping, binding, unloading and detaching external references.
#include "NyDbXref.h"
#include "NyDbXrefPurgeFiler.h"

#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbGraph.h"
#include "NyDbHostAppServices.h"
#include "NyDbIdMapping.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbPlaceHolder.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbXlateFilerImpl.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyError.h"
#include "NyRxEventImpl.h"
#include "NyRxSystemServices.h"

#include <map>
#include <vector>

namespace
{
typedef NyDbBlockTableRecord Block;

// The id mapping of one load, from the side database to the host (clone context 4, the xref
// block as associated id), with the shorthand the passes use. Its pairs live in the side
// database's stubs; the side database keeps it after the load and drops it before its stubs go.
class XrefPairs : public NyDbIdMappingImpl
{
public:
  struct Pair
  {
    NyDbObjectId destination;
    bool cloned = false;
    bool ownerTranslated = false;
  };

  XrefPairs(NyDbDatabase* side, NyDbDatabase* host, const NyDbObjectId& blockId, bool visretain)
      : NyDbIdMappingImpl(side, host, 4, visretain ? NyDb::kDrcIgnore : NyDb::kDrcReplace)
  {
    setAssociatedId(blockId);
  }

  void setPair(const NyDbObjectId& source, const NyDbObjectId& destination, bool cloned,
               bool ownerTranslated)
  {
    NyDbIdMappingImpl::setPair(NyDbIdPair(source, destination, cloned, ownerTranslated));
  }
  using NyDbIdMappingImpl::setPair;
  // The pair of the source, or null; the answer stays valid until the next find.
  const Pair* find(const NyDbObjectId& source) const
  {
    NyDbIdPair pair(source);
    if (!findPair(pair)) return nullptr;
    m_found = Pair{pair.value, pair.cloned, pair.ownerTranslated};
    return &m_found;
  }
  void remove(const NyDbObjectId& source) { removeKey(source); }
  // The sources in the order of their first pair.
  std::vector<NyDbObjectId> sources()
  {
    std::vector<NyDbObjectId> ids;
    for (NyDbIdMappingIterPtr it = newIterator(); !it->done(); it->next())
    {
      NyDbIdPair pair;
      it->currentPair(pair);
      ids.push_back(pair.key);
    }
    return ids;
  }
  bool replacesDuplicates() const { return duplicateRecordCloning() == NyDb::kDrcReplace; }

private:
  mutable Pair m_found;
};
typedef NySmartPtr<XrefPairs> XrefPairsPtr;

// `target`, or a new object of the source's class, holding the source's data read back through
// the filer, which translates the ids.
NyDbObjectPtr copyTranslated(const NyDbObject* source, NyDbDwgCopyFiler& filer,
                             NyDbObject* target = nullptr)
{
  NyDbObjectPtr result(target);
  if (!target)
  {
    NyRxObjectPtr made = source->isA()->create();
    result = NyDbObjectPtr(dynamic_cast<NyDbObject*>(made.get()));
    if (result.isNull()) throw NyError(eNotThatKindOfClass);
  }
  source->dwgOutFields(&filer);
  filer.rewind();
  const NyResult read = result->dwgInFields(&filer);
  if (read != eOk) throw NyError(read);
  return result;
}

// Makes `object` writable whatever it was opened for.
void makeWritable(NyDbObject* object)
{
  if (!object->isWriteEnabled()) object->upgradeOpen();
}

NyDbSymbolTablePtr openTable(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  NyDbObjectPtr object = id.safeOpenObject(mode);
  NyDbSymbolTablePtr table(NyDbSymbolTable::cast(object.get()));
  if (table.isNull()) throw NyError(eNotThatKindOfClass);
  return table;
}

// The ids of the records of a table, in table order (erased ones only with `withErased`).
std::vector<NyDbObjectId> tableRecords(const NyDbObjectId& tableId, bool withErased = false)
{
  std::vector<NyDbObjectId> ids;
  NyDbSymbolTablePtr table = openTable(tableId, NyDb::kForRead);
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, !withErased); !it->done();
       it->step(true, !withErased))
    ids.push_back(it->getRecordId());
  return ids;
}

NyDbBlockTableRecordPtr openBlock(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  NyDbObjectPtr object = id.openObject(mode);
  return NyDbBlockTableRecordPtr(object.isNull() ? nullptr : Block::cast(object.get()));
}

NyDbHostAppServices* servicesOf(NyDbDatabase* database)
{
  return database ? database->appServices() : nullptr;
}

NyString findXrefFile(const NyString& name, NyDbDatabase* database)
{
  NyDbHostAppServices* services = servicesOf(database);
  if (!services || name.isEmpty()) return NyString();
  return services->findFile(name, database, NyDbBaseHostAppServices::kXrefDrawing);
}

void warn(NyDbDatabase* database, unsigned int code, const NyString& a, const NyString& b)
{
  if (NyDbHostAppServices* services = servicesOf(database))
    services->warning(services->formatMessage(code, a.c_str(), b.c_str()));
}

// A long transaction on the drawing blocks every xref operation.
bool longTransactionActive(const NyDbDatabase* database)
{
  return database && database->currentLongTransaction().isValid();
}

int xrefOperationState(const NyDbDatabase* database)
{
  return database ? database->dbImpl()->m_xrefOperationState : 0;
}

bool isLoaded(const Block* block)
{
  return !block->isUnloaded() && block->xrefDatabase() &&
         !(block->xrefStatusBits() & Block::kXrefLoadFailed) && block->isResolved();
}

// The three lists an xref-operation notification carries.
struct OperationLists
{
  NyRxEventReactor::IdArray ids;
  NyRxEventReactor::StringArray names;
  NyRxEventReactor::StringArray paths;
  explicit OperationLists(const Block* block)
  {
    ids.append(block->objectId());
    names.append(block->getName());
    NyString path = findXrefFile(block->pathName(), block->database());
    paths.append(path.isEmpty() ? block->pathName() : path);
  }
};

// Sets a status bit for the life of a walk over nested xrefs, unless it is set already.
class BlockStatusGuard
{
public:
  explicit BlockStatusGuard(Block* block) : m_pBlock(block)
  {
    m_entered = !(block->xrefStatusBits() & Block::kXrefInProcess);
    if (m_entered) set(true);
  }
  ~BlockStatusGuard()
  {
    if (m_entered)
    {
      try
      {
        set(false);
      }
      catch (...)
      {
      }
    }
  }
  bool entered() const { return m_entered; }

private:
  // The walk mark is no change of the drawing: it bypasses undo and the modified mark.
  void set(bool on)
  {
    NyDbBlockTableRecordImpl* impl = m_pBlock->blockImpl();
    impl->m_xrefStatusBits = on ? (impl->m_xrefStatusBits | Block::kXrefInProcess)
                                : (impl->m_xrefStatusBits & ~Block::kXrefInProcess);
  }
  Block* m_pBlock;
  bool m_entered;
};

void notifyItem(void (NyEditorImpl::*notify)(int, const NyDbObjectId&), int activity,
                const NyDbObjectId& id)
{
  NySmartPtr<NyEditorImpl> editor = nyEditorImpl();
  if (!editor.isNull()) (editor.get()->*notify)(activity, id);
}

void notifyLoadItem(int activity, const NyString& path, const NyDbObjectId& id)
{
  NySmartPtr<NyEditorImpl> editor = nyEditorImpl();
  if (editor.isNull()) return;
  editor->notifyXrefLoadItemPath(activity, path);
  editor->notifyXrefLoadItem(activity, id);
}

// "<block>|<name>"
NyString dependentName(const NyString& blockName, const NyString& name)
{
  return blockName + NyString(L"|") + name;
}

// The name of a record without the marks a load or bind gave it: a leading "$...$" and
// everything up to the first "|" after the first character.
NyString strippedName(const NyString& name)
{
  std::wstring text = name.c_str();
  if (!text.empty() && text[0] == L'$')
  {
    const size_t next = text.find(L'$', 1);
    if (next != std::wstring::npos) text = text.substr(next + 1);
  }
  const size_t bar = text.find(L'|', 1);
  if (bar != std::wstring::npos) text = text.substr(bar + 1);
  return NyString(text.c_str());
}

void setRecordName(NyDbSymbolTableRecord* record, const NyString& name)
{
  record->recordImpl()->setNameRaw(name);
}

void setDependent(NyDbSymbolTableRecord* record, const NyDbObjectId& blockId)
{
  NyDbSymbolTableRecordImpl* impl = record->recordImpl();
  impl->m_xrefBlockId = blockId;
  impl->setFlag(NyDbSymbolTableRecord::kDependent, !blockId.isNull());
}

// --- the passes of a load -------------------------------------------------------------------

struct LoadContext
{
  NyDbDatabase* host;
  NyDbDatabase* side;
  Block* block;
  NyString blockName;
  XrefPairs& pairs;
  bool rewriteLayerStates = true;
  // The records wblock-cloned into the host.
  NyDbObjectIdArray cloned;
  // The load's deep-clone notifications (none when the database merges a side database back).
  DeepCloneEventScope* cloneScope = nullptr;
  // The materials cloned into the host with their names in the xref.
  std::vector<std::pair<NyDbObjectId, NyString>> materials;
};

// The name of a symbol-table record (or of a dictionary entry's object), empty for others.
std::wstring nameOfRecord(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
  return record ? std::wstring(record->getName().c_str()) : std::wstring();
}

void pairStandardIds(LoadContext& c)
{
  NyDbDatabase* s = c.side;
  NyDbDatabase* h = c.host;
  auto pair = [&](const NyDbObjectId& a, const NyDbObjectId& b)
  {
    if (!a.isNull() && !b.isNull()) c.pairs.setPair(a, b, false, true);
  };
  pair(s->getLayerTableId(), h->getLayerTableId());
  if (!s->getLayerZeroId().isErased()) pair(s->getLayerZeroId(), h->getLayerZeroId());
  pair(s->getBlockTableId(), h->getBlockTableId());
  pair(s->getLinetypeTableId(), h->getLinetypeTableId());
  pair(s->getLinetypeContinuousId(), h->getLinetypeContinuousId());
  pair(s->getLinetypeByBlockId(), h->getLinetypeByBlockId());
  pair(s->getLinetypeByLayerId(), h->getLinetypeByLayerId());
  pair(s->getRegAppTableId(), h->getRegAppTableId());
  pair(s->getTextStyleTableId(), h->getTextStyleTableId());
  pair(s->getDimStyleTableId(), h->getDimStyleTableId());
  pair(s->getViewTableId(), h->getViewTableId());
  pair(s->getViewportTableId(), h->getViewportTableId());
  pair(s->getUCSTableId(), h->getUCSTableId());
  pair(s->getNamedObjectsDictionaryId(), h->getNamedObjectsDictionaryId());
  // Defpoints: the host's, made when missing.
  const NyDbObjectId sideDefpoints =
      s->getLayerTableId().isNull()
          ? NyDbObjectId()
          : openTable(s->getLayerTableId(), NyDb::kForRead)->getAt(NyString(NyDbNames::kDefpoints));
  if (!sideDefpoints.isNull() && !h->getLayerTableId().isNull())
  {
    NyDbSymbolTablePtr layers = openTable(h->getLayerTableId(), NyDb::kForRead);
    NyDbObjectId hostDefpoints = layers->getAt(NyString(NyDbNames::kDefpoints));
    if (hostDefpoints.isNull())
    {
      layers->upgradeOpen();
      NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
      layer->setName(NyString(NyDbNames::kDefpoints));
      hostDefpoints = layers->add(layer.get());
    }
    pair(sideDefpoints, hostDefpoints);
  }
}

// Registered applications keep their names; one the host has already is shared.
void mapRegApps(LoadContext& c)
{
  if (c.side->getRegAppTableId().isNull() || c.host->getRegAppTableId().isNull()) return;
  for (const NyDbObjectId& id : tableRecords(c.side->getRegAppTableId()))
  {
    if (c.pairs.find(id)) continue;
    NyDbObjectPtr source = id.safeOpenObject();
    const NyString name = NyDbSymbolTableRecord::cast(source.get())->getName();
    NyDbSymbolTablePtr table = openTable(c.host->getRegAppTableId(), NyDb::kForRead);
    NyDbObjectId existing = table->getAt(name);
    if (!existing.isNull())
    {
      c.pairs.setPair(id, existing, false, true);
      continue;
    }
    NySmartPtr<NyDbRegAppTableRecord> app(new NyDbRegAppTableRecord(), kNyRxObjAttach);
    app->setName(name);
    table->upgradeOpen();
    c.pairs.setPair(id, table->add(app.get()), true, true);
  }
}

// Plot style names of the xref stand for the host's entries of the same name; a name the host
// lacks gets a placeholder entry.
void mapPlotStyleNames(LoadContext& c)
{
  NyDbObjectPtr sourceObject = c.side->getPlotStyleNameDictionaryId(true).safeOpenObject();
  NyDbObjectPtr targetObject =
      c.host->getPlotStyleNameDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* target = NyDbDictionary::cast(targetObject.get());
  for (NyDbDictionaryIteratorPtr it = NyDbDictionary::cast(sourceObject.get())->newIterator();
       !it->done(); it->next())
  {
    NyDbObjectId destination = target->getAt(it->name());
    if (destination.isNull())
    {
      NySmartPtr<NyDbPlaceHolder> placeholder(new NyDbPlaceHolder(), kNyRxObjAttach);
      destination = target->setAt(it->name(), placeholder.get());
    }
    c.pairs.setPair(it->objectId(), destination, false, true);
  }
}

// Materials of the xref stand for the host's materials of the same name; the others are cloned
// into the host's material dictionary under their own names.
void mapMaterials(LoadContext& c)
{
  const NyDbObjectId sourceDict = c.side->getMaterialDictionaryId(false);
  if (!sourceDict.isValid() || sourceDict.isErased()) return;
  const NyDbObjectId hostDict = c.host->getMaterialDictionaryId(true);
  if (hostDict.isNull()) return;
  c.pairs.setPair(sourceDict, hostDict, true, true);
  NyDbObjectIdArray ids;
  {
    NyDbObjectPtr sourceObject = sourceDict.safeOpenObject();
    NyDbObjectPtr targetObject = hostDict.safeOpenObject();
    const NyDbDictionary* source = NyDbDictionary::cast(sourceObject.get());
    const NyDbDictionary* target = NyDbDictionary::cast(targetObject.get());
    if (!source || !target) return;
    for (NyDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next())
    {
      const NyDbObjectId destination = target->getAt(it->name());
      if (!destination.isNull())
        c.pairs.setPair(it->objectId(), destination, false, true);
      else
      {
        ids.append(it->objectId());
        c.materials.emplace_back(it->objectId(), it->name());
      }
    }
  }
  if (ids.isEmpty()) return;
  c.side->wblockCloneObjects(ids, hostDict, c.pairs, c.pairs.duplicateRecordCloning(), true);
}

// A material keeps its own name in the host: the clone end filed it under a decorated one.
void nameClonedMaterials(LoadContext& c)
{
  if (c.materials.empty()) return;
  NyDbObjectPtr object = c.host->getMaterialDictionaryId(false).openObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(object.get());
  if (!dict) return;
  for (const auto& material : c.materials)
  {
    const XrefPairs::Pair* pair = c.pairs.find(material.first);
    if (!pair || pair->destination.isNull()) continue;
    const NyString filed = dict->nameAt(pair->destination);
    if (!filed.isEmpty() && filed != material.second) dict->setName(filed, material.second);
  }
}

// Layers and text styles are wblock-cloned into the host as dependent records named by the
// block's name, "|" and their own name; the records the xref supplies are marked resolved (a
// dependent record of that name that the host keeps included).
void cloneDependentRecords(LoadContext& c, const NyDbObjectId& sideTableId,
                           const NyDbObjectId& hostTableId)
{
  if (sideTableId.isNull() || hostTableId.isNull()) return;
  NyDbObjectIdArray ids;
  for (const NyDbObjectId& id : tableRecords(sideTableId))
  {
    if (c.pairs.find(id)) continue;
    NyDbObjectPtr object = id.safeOpenObject();
    if (!NyDbSymbolTableRecord::cast(object.get())->isDependent()) ids.append(id);
  }
  if (ids.isEmpty()) return;
  c.side->wblockCloneObjects(ids, hostTableId, c.pairs, c.pairs.duplicateRecordCloning(), true);
  c.cloned.append(ids);
}

// The scales of the xref join the host's scale list: one equal to a host scale of the same name
// maps onto it, others come in under "_XREF" names (the scale object files its own clone).
void mapScales(LoadContext& c)
{
  const NyDbObjectId sourceList = c.side->getScaleListDictionaryId(false);
  if (!sourceList.isValid() || sourceList.isErased()) return;
  const NyDbObjectId hostList = c.host->getScaleListDictionaryId(true);
  if (hostList.isNull()) return;
  c.pairs.setPair(sourceList, hostList, true, true);
  NyDbObjectIdArray ids;
  {
    NyDbObjectPtr object = sourceList.safeOpenObject();
    const NyDbDictionary* list = NyDbDictionary::cast(object.get());
    if (!list) return;
    for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
      if (!c.pairs.find(it->objectId())) ids.append(it->objectId());
  }
  if (ids.isEmpty()) return;
  c.side->wblockCloneObjects(ids, hostList, c.pairs, c.pairs.duplicateRecordCloning(), true);
}

// The clone end files the copies in their tables and translates their references; the
// standard objects the wblock clone paired besides the load's own pairs leave the mapping.
void translateClones(LoadContext& c)
{
  c.host->endDeepClone(c.pairs);
  for (const NyDbObjectId& id : c.cloned)
  {
    const XrefPairs::Pair* pair = c.pairs.find(id);
    if (!pair || pair->destination.isNull()) continue;
    NyDbObjectPtr object = pair->destination.openObject(NyDb::kForWrite);
    auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
    if (record && record->xrefBlockId() == c.block->objectId())
      record->recordImpl()->setFlag(NyDbSymbolTableRecord::kResolved, true);
  }
  for (const NyDbObjectId& id :
       {c.side->objectId(), c.side->getModelSpaceId(), c.side->getPaperSpaceId()})
    c.pairs.remove(id);
}

NyString folderOf(const NyString& path)
{
  std::wstring text = path.c_str();
  const size_t slash = text.rfind(L'/');
  return slash == std::wstring::npos ? NyString() : NyString(text.substr(0, slash + 1).c_str());
}

// Splits a folder into its parts with "." dropped and "x/.." folded; false when ".." climbs
// above the start.
bool normalisedParts(const NyString& folder, std::vector<std::wstring>& parts)
{
  std::wstring text = folder.c_str();
  size_t start = 0;
  while (start <= text.size())
  {
    size_t end = text.find(L'/', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring part = text.substr(start, end - start);
    if (part == L"..")
    {
      if (parts.empty() || parts.back().empty()) return false;
      parts.pop_back();
    }
    else if (part != L"." && !(part.empty() && !parts.empty()))
      parts.push_back(part);
    start = end + 1;
  }
  return true;
}

// The stored path of a nested xref rebased for the host: an absolute path stays; a path found
// beside the xref drawing becomes relative to the host's folder.
NyString rebasePath(const NyString& path, NyString& found, NyDbDatabase* side, NyDbDatabase* host)
{
  found = findXrefFile(path, side);
  if (path.c_str()[0] == L'/') return path;
  if (found.isEmpty())
  {
    found = findXrefFile(path, host);
    return path;
  }
  std::vector<std::wstring> hostParts, foundParts;
  const NyString hostFolder = folderOf(nyDbDatabaseFileName(host));
  const NyString foundFolder = folderOf(found);
  if (hostFolder.isEmpty() || foundFolder.isEmpty() || !normalisedParts(hostFolder, hostParts) ||
      !normalisedParts(foundFolder, foundParts))
    return found;
  size_t common = 0;
  while (common < hostParts.size() && common < foundParts.size() &&
         hostParts[common] == foundParts[common])
    ++common;
  if (common == 0) return found;
  std::wstring relative;
  for (size_t i = common; i < hostParts.size(); ++i)
    relative += L"../";
  for (size_t i = common; i < foundParts.size(); ++i)
    relative += foundParts[i] + L"/";
  std::wstring file = found.c_str();
  file = file.substr(file.rfind(L'/') + 1);
  return NyString((relative + file).c_str());
}

bool hasReferences(const Block* block)
{
  return !block->getBlockReferenceIds().isEmpty();
}

// References of the block that lie in the database itself (not inside an xref drawing).
bool referencedFrom(const Block* block, const NyDbDatabase* database)
{
  for (const NyDbObjectId& id : block->getBlockReferenceIds())
    if (id.ownDatabase() == database) return true;
  return false;
}

void mapNestedXrefs(LoadContext& c)
{
  NyDbObjectIdArray oldIds = c.block->getXrefDependentIds();
  c.block->clearXrefDependentIds();
  std::vector<NyDbObjectId> visited;
  NyDbSymbolTablePtr hostBlocks = openTable(c.host->getBlockTableId(), NyDb::kForRead);
  for (const NyDbObjectId& nestedId : tableRecords(c.side->getBlockTableId()))
  {
    NyDbBlockTableRecordPtr nested = openBlock(nestedId, NyDb::kForRead);
    if (nested.isNull() || !nested->isFromExternalReference()) continue;
    const NyString name = nested->getName();
    NyDbObjectId counterpart;
    {
      NyDbObjectId byName = hostBlocks->getAt(name);
      NyDbBlockTableRecordPtr existing = openBlock(byName, NyDb::kForRead);
      if (!existing.isNull() && existing->isFromExternalReference()) counterpart = byName;
    }
    const bool referenced = hasReferences(nested.get());
    NyDbObjectId destination;
    if (nested->isFromOverlayReference() || (counterpart.isNull() && !referenced))
      destination = c.host->getAnonymousBlockId();
    else
    {
      NyString fullPath;
      const NyString rebased = rebasePath(nested->pathName(), fullPath, c.side, c.host);
      const NyString hostFile = nyDbDatabaseFileName(c.host);
      if (!fullPath.isEmpty() && !hostFile.isEmpty() && fullPath.iCompare(hostFile) == 0)
      {
        destination = c.host->getAnonymousBlockId();
        warn(c.host, 684, NyString(L"current drawing"), name);
      }
      else
      {
        if (counterpart.isNull())
        {
          NySmartPtr<Block> made(new Block(), kNyRxObjAttach);
          made->setName(name);
          made->setIsFromExternalReference(true);
          made->setNestedRefCount(1);
          made->setIsUnloaded(nested->isUnloaded());
          made->setPathName(rebased);
          hostBlocks->upgradeOpen();
          destination = hostBlocks->add(made.get());
        }
        else
        {
          destination = counterpart;
          NyDbBlockTableRecordPtr existing = openBlock(counterpart, NyDb::kForWrite);
          if (referenced) existing->setNestedRefCount(existing->nestedRefCount() + 1);
          oldIds.remove(counterpart);
          if (existing->pathName() != rebased && !existing->xrefDatabase() &&
              (!referenced || findXrefFile(existing->pathName(), c.host).isEmpty()))
            existing->setPathName(rebased);
        }
        if (referenced) c.block->addXrefDependentId(destination);
        visited.push_back(nestedId);
      }
    }
    c.pairs.setPair(nestedId, destination, true, true);
  }

  // Cycles through the loaded block are broken at its own outgoing edges.
  NyDbXrefGraph graph(c.host);
  if (graph.findCycles())
  {
    NyDbGraphNode* node = graph.findNode(c.block->objectId());
    std::vector<NyDbObjectId> targets;
    for (int i = 0; node && i < node->numCycleOut(); ++i)
    {
      const NyDbObjectId target = graph.blockIdOf(node->cycleOut(i));
      targets.push_back(target);
      NyDbBlockTableRecordPtr targetBlock = openBlock(target, NyDb::kForRead);
      warn(c.host, 684, c.blockName, targetBlock.isNull() ? NyString() : targetBlock->getName());
    }
    for (const NyDbObjectId& source : visited)
    {
      if (targets.empty()) break;
      const XrefPairs::Pair* pair = c.pairs.find(source);
      if (!pair || pair->destination.isNull()) continue;
      for (auto it = targets.begin(); it != targets.end(); ++it)
        if (*it == pair->destination)
        {
          c.block->removeXrefDependentId(*it);
          c.pairs.setPair(source, c.host->getAnonymousBlockId(), true, true);
          targets.erase(it);
          break;
        }
    }
  }

  // The references inside the xref drawing count as references of the host counterpart.
  for (const NyDbObjectId& source : visited)
  {
    const XrefPairs::Pair* pair = c.pairs.find(source);
    if (!pair || pair->destination.isNull()) continue;
    NyDbBlockTableRecordPtr nested = openBlock(source, NyDb::kForRead);
    NyDbBlockTableRecordPtr target = openBlock(pair->destination, NyDb::kForWrite);
    if (nested.isNull() || target.isNull()) continue;
    for (const NyDbObjectId& reference : nested->getBlockReferenceIds())
      target->addBlockReferenceId(reference);
  }

  for (const NyDbObjectId& old : oldIds)
  {
    NyDbBlockTableRecordPtr block = openBlock(old, NyDb::kForWrite);
    if (!block.isNull() && !hasReferences(block.get())) block->erase(true);
  }
}

// Blocks, linetypes and dimension styles stay objects of the side database; the host's table
// lists them under their "|" names (a host record of that name already there is used instead).
void moveRecords(LoadContext& c, const NyDbObjectId& sideTableId, const NyDbObjectId& hostTableId,
                 bool blocks)
{
  if (sideTableId.isNull() || hostTableId.isNull()) return;
  const NyDbObjectId continuous = c.side->getLinetypeContinuousId();
  const NyDbObjectId byBlock = c.side->getLinetypeByBlockId();
  const NyDbObjectId byLayer = c.side->getLinetypeByLayerId();
  for (const NyDbObjectId& id : tableRecords(sideTableId))
  {
    if (c.pairs.find(id) || id == continuous || id == byBlock || id == byLayer) continue;
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    auto* record = NyDbSymbolTableRecord::cast(object.get());
    if (record->ownerId() == hostTableId) continue;
    const NyString own = record->getName();
    if (own.isEmpty()) continue;
    if (blocks)
    {
      const Block* block = Block::cast(record);
      if (block->isLayout() || block->isFromExternalReference() ||
          id == c.side->getModelSpaceId() || id == c.side->getPaperSpaceId())
        continue;
    }
    const NyString name = dependentName(c.blockName, own);
    NyDbSymbolTablePtr table = openTable(hostTableId, NyDb::kForWrite);
    const NyDbObjectId existing = table->getAt(name);
    if (!existing.isNull())
    {
      NyDbObjectPtr kept = existing.safeOpenObject(NyDb::kForWrite);
      NyDbSymbolTableRecord::cast(kept.get())
          ->recordImpl()
          ->setFlag(NyDbSymbolTableRecord::kResolved, true);
      c.pairs.setPair(id, existing, false, true);
      continue;
    }
    setRecordName(record, name);
    setDependent(record, c.block->objectId());
    record->recordImpl()->setFlag(NyDbSymbolTableRecord::kResolved, true);
    table->tableImpl()->add(table.get(), record);
  }
}

// --- layer states ---------------------------------------------------------------------------

// The layer-states dictionary in the layer table's extension dictionary of the database, made
// when `create`; null when there is none.
NyDbObjectId layerStatesDictionary(NyDbDatabase* database, bool create)
{
  if (database->getLayerTableId().isNull()) return NyDbObjectId();
  NyDbObjectPtr layers = database->getLayerTableId().safeOpenObject();
  NyDbObjectId extension = layers->extensionDictionary();
  if (extension.isNull())
  {
    if (!create) return NyDbObjectId();
    layers->upgradeOpen();
    layers->createExtensionDictionary();
    extension = layers->extensionDictionary();
  }
  NyDbObjectPtr object = extension.safeOpenObject();
  NyDbDictionary* dictionary = NyDbDictionary::cast(object.get());
  NyDbObjectId states = dictionary->getAt(NyString(NyDbNames::kLayerStatesDict));
  if (!states.isErased() || !create) return states.isErased() ? NyDbObjectId() : states;
  dictionary->upgradeOpen();
  NySmartPtr<NyDbDictionary> made(new NyDbDictionary(), kNyRxObjAttach);
  return dictionary->setAt(NyString(NyDbNames::kLayerStatesDict), made.get());
}

// The saved layer states of the xref, under "<block>__<state>" in the host; a state of that name
// the host has already is left as it is.
void copyLayerStates(LoadContext& c)
{
  const NyDbObjectId source = layerStatesDictionary(c.side, false);
  if (source.isNull()) return;
  const NyDbObjectId target = layerStatesDictionary(c.host, true);
  NyDbObjectPtr sourceObject = source.safeOpenObject();
  NyDbObjectPtr targetObject = target.safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* into = NyDbDictionary::cast(targetObject.get());
  for (NyDbDictionaryIteratorPtr it = NyDbDictionary::cast(sourceObject.get())->newIterator();
       !it->done(); it->next())
  {
    const NyString key = c.blockName + NyString(L"__") + it->name();
    if (!into->getAt(key).isNull()) continue;
    NyDbObjectPtr state = it->getObject();
    if (state.isNull() || !NyDbXrecord::cast(state.get())) continue;
    NyStaticRxObject<NyDbXlateFilerImpl> filer(&c.pairs);
    NyDbObjectPtr copy = copyTranslated(state.get(), filer);
    NyDbXrecord::cast(copy.get())->setXlateReferences(false);
    c.pairs.setPair(it->objectId(), into->setAt(key, copy.get()), true, true);
  }
}

// Layer references of the copied states become layer names, as the host knows those layers.
void rewriteLayerStates(LoadContext& c)
{
  const NyDbObjectId states = layerStatesDictionary(c.host, false);
  if (states.isNull()) return;
  NyDbObjectPtr object = states.safeOpenObject();
  for (NyDbDictionaryIteratorPtr it = NyDbDictionary::cast(object.get())->newIterator();
       !it->done(); it->next())
  {
    NyDbObjectPtr entry = it->getObject(NyDb::kForWrite);
    NyDbXrecord* state = entry.isNull() ? nullptr : NyDbXrecord::cast(entry.get());
    if (!state || state->isXlateReferences()) continue;
    NyResBufPtr items = state->rbChain(c.side);
    NyResBufPtr first, last;
    for (NyResBufPtr item = items; !item.isNull(); item = item->next())
    {
      NyResBufPtr copy = NyResBuf::newRb(item->restype());
      copy->copyFrom(item.get());
      copy->setNext(nullptr);
      if (!first.isNull() && item->restype() == 330)
      {
        NyDbObjectId id = item->getObjectId(c.side);
        if (const XrefPairs::Pair* pair = c.pairs.find(id)) id = pair->destination;
        copy = NyResBuf::newRb(8);
        copy->setString(NyString(nameOfRecord(id).c_str()));
      }
      if (first.isNull())
        first = copy;
      else
        last->setNext(copy.get());
      last = copy;
    }
    state->setFromRbChain(first.get(), c.host);
    state->setXlateReferences(true);
  }
}

// Unload, detach and bind: the copied states of the xref leave the host.
void removeLayerStates(NyDbDatabase* host, const NyString& blockName)
{
  const NyDbObjectId states = layerStatesDictionary(host, false);
  if (states.isNull()) return;
  NyDbObjectPtr object = states.safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* dictionary = NyDbDictionary::cast(object.get());
  const NyString prefix = blockName + NyString(L"__");
  std::vector<NyDbObjectId> copies;
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    const std::wstring key = it->name().c_str();
    const size_t length = static_cast<size_t>(prefix.getLength());
    if (key.size() > length && NyString(key.substr(0, length).c_str()).iCompare(prefix) == 0)
      copies.push_back(it->objectId());
  }
  for (const NyDbObjectId& id : copies)
  {
    NyDbObjectPtr entry = id.openObject(NyDb::kForWrite);
    if (!entry.isNull()) entry->erase(true);
  }
}

void removeTablePairs(LoadContext& c)
{
  NyDbDatabase* s = c.side;
  for (const NyDbObjectId& id :
       {s->getBlockTableId(), s->getLayerTableId(), s->getLinetypeTableId(),
        s->getLinetypeContinuousId(), s->getLinetypeByBlockId(), s->getLinetypeByLayerId(),
        s->getRegAppTableId(), s->getTextStyleTableId(), s->getDimStyleTableId(),
        s->getViewTableId(), s->getViewportTableId(), s->getUCSTableId(),
        s->getNamedObjectsDictionaryId()})
    c.pairs.remove(id);
}

void runLoadPasses(LoadContext& c)
{
  pairStandardIds(c);
  mapRegApps(c);
  mapPlotStyleNames(c);
  mapMaterials(c);
  cloneDependentRecords(c, c.side->getLayerTableId(), c.host->getLayerTableId());
  cloneDependentRecords(c, c.side->getTextStyleTableId(), c.host->getTextStyleTableId());
  copyLayerStates(c);
  mapScales(c);
  if (c.cloneScope) c.cloneScope->startTranslation();
  translateClones(c);
  nameClonedMaterials(c);
  mapNestedXrefs(c);
  if (c.rewriteLayerStates) rewriteLayerStates(c);
  const NyDb::DuplicateRecordCloning drc = c.pairs.duplicateRecordCloning();
  c.pairs.setDuplicateRecordCloning(NyDb::kDrcIgnore);
  moveRecords(c, c.side->getBlockTableId(), c.host->getBlockTableId(), true);
  moveRecords(c, c.side->getDimStyleTableId(), c.host->getDimStyleTableId(), false);
  moveRecords(c, c.side->getLinetypeTableId(), c.host->getLinetypeTableId(), false);
  c.pairs.setDuplicateRecordCloning(drc);
  removeTablePairs(c);
}

void redirect(const NyDbObjectId& source, const NyDbObjectId& destination)
{
  NyDbStub* stub = source.stub();
  if (!stub || destination.isNull() || destination.stub() == stub) return;
  stub->setAuxId(NyDbStub::kAuxRedirection, destination);
  stub->setFlags(NyDbStub::kRedirected, NyDbStub::kRedirected);
}

void endRedirection(const NyDbObjectId& source)
{
  // The target stays in the auxiliary entry while the load mapping holds the pair there.
  if (NyDbStub* stub = source.stub()) stub->setFlags(0, NyDbStub::kRedirected);
}

XrefPairs* storedPairs(NyDbDatabase* side)
{
  return side ? dynamic_cast<XrefPairs*>(side->dbImpl()->m_pXrefLoadMapping.get()) : nullptr;
}

// Clears the resolved mark of the block's dependent records, so that the load marks again what
// the xref still supplies.
void clearResolvedMarks(NyDbDatabase* host, const NyDbObjectId& blockId)
{
  for (const NyDbObjectId& tableId : {host->getLayerTableId(), host->getLinetypeTableId(),
                                      host->getTextStyleTableId(), host->getDimStyleTableId()})
  {
    if (tableId.isNull()) continue;
    for (const NyDbObjectId& id : tableRecords(tableId))
    {
      NyDbObjectPtr object = id.openObject();
      auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
      if (!record || !record->isDependent() || record->xrefBlockId() != blockId ||
          record->database() != host)
        continue;
      record->upgradeOpen();
      record->setIsResolved(false);
    }
  }
}

// The side database's records leave the host's block, dimension style and linetype lists.
void removeSideRecords(NyDbDatabase* host, NyDbDatabase* side)
{
  for (const NyDbObjectId& tableId :
       {host->getBlockTableId(), host->getDimStyleTableId(), host->getLinetypeTableId()})
  {
    if (tableId.isNull()) continue;
    NyDbSymbolTablePtr table = openTable(tableId, NyDb::kForWrite);
    std::vector<NyDbObjectId> items = table->tableImpl()->m_items;
    for (const NyDbObjectId& id : items)
      if (!id.isNull() && id.ownDatabase() == side) table->tableImpl()->removeEntry(id);
  }
}

// Erases the records of the table that depend on the block.
void eraseDependents(const NyDbObjectId& tableId, const NyDbObjectId& blockId)
{
  if (tableId.isNull()) return;
  for (const NyDbObjectId& id : tableRecords(tableId))
  {
    if (id.ownDatabase() != tableId.ownDatabase()) continue;
    NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
    auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
    if (record && record->xrefBlockId() == blockId) record->erase(true);
  }
}

// The side database's tables whose records were renamed look their names up afresh.
void markNamesUnsorted(NyDbDatabase* side)
{
  for (const NyDbObjectId& tableId :
       {side->getLayerTableId(), side->getLinetypeTableId(), side->getTextStyleTableId(),
        side->getBlockTableId(), side->getDimStyleTableId()})
  {
    if (tableId.isNull()) continue;
    openTable(tableId, NyDb::kForRead)->tableImpl()->markUnsorted();
  }
}

void detachSide(Block* block)
{
  block->clearEntities();
  block->setXrefDatabase(nullptr);
}

NyResult loadTree(const NyDbObjectIdArray& ids, int mode, int depth);
} // namespace

// --- public operations ---------------------------------------------------------------------

NyString nyDbDatabaseFileName(const NyDbDatabase* database)
{
  return database ? database->dbImpl()->m_fileName : NyString();
}

void nyDbSetDatabaseFileName(NyDbDatabase* database, const NyString& fileName)
{
  if (database) database->dbImpl()->m_fileName = fileName;
}

template <class T> void NyDbXrefPurgeFiler<T>::declareReference(const NyDbObjectId& id, int kind)
{
  if (kind != NyDb::kHardPointer) return;
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  T* record = object.isNull() ? nullptr : T::cast(object.get());
  if (!record || !record->isDependent()) return;
  record->upgradeOpen();
  record->setIsResolved(true);
}

template class NyDbXrefPurgeFiler<NyDbLinetypeTableRecord>;
template class NyDbXrefPurgeFiler<NyDbTextStyleTableRecord>;

void purgeDependentRecords(const NyDbObjectId& tableId, const NyDbObjectId& xrefBlockId,
                           NyDbDwgFiler* filer)
{
  NyDbSymbolTablePtr table = openTable(tableId, NyDb::kForRead);
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done();
       it->step(true, true))
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead);
    if (record.isNull() || !record->isDependent() || record->xrefBlockId() != xrefBlockId) continue;
    if (!record->isResolved())
    {
      record->upgradeOpen();
      record->erase(true);
    }
    else if (filer)
      record->dwgOutFields(filer);
  }
}

NyResult nyDbXrefLoad(NyDbBlockTableRecord* block)
{
  NyDbDatabase* host = block->database();
  if (xrefOperationState(host) == 2) return eInvalidContext;
  if (isLoaded(block)) return eOk;
  if (!host) return eNoDatabase;
  if (longTransactionActive(host)) return eTransactionIsActive;
  if (block->isUnloaded())
  {
    makeWritable(block);
    block->setIsUnloaded(false);
  }
  if (isLoaded(block)) return eOk;

  OperationLists lists(block);
  XrefOperationEventScope operation(host, NyDb::kXrefOpLoad, lists.ids, lists.names, lists.paths);
  const NyString stored = block->pathName();
  const NyDbObjectId blockId = block->objectId();
  notifyLoadItem(NyDb::kItemStarting, stored, blockId);

  NyResult result = eOk;
  const NyString fileName = stored.isEmpty() ? block->getName() : stored;
  const NyString found = findXrefFile(fileName, host);
  if (found.isEmpty())
  {
    makeWritable(block);
    block->setXrefStatusBits(Block::kXrefFileNotFound, Block::kXrefFileNotFound);
    result = eFileNotFound;
  }
  else
  {
    notifyLoadItem(NyDb::kItemChanging, found, blockId);
    NyDbDatabasePtr previous(block->xrefDatabase());
    // Held outside the try: a failed load rolls the host back while the drawing being taken in
    // still exists, since objects the transaction closes may name its ids.
    NyDbDatabasePtr side;
    host->startTransaction();
    try
    {
      makeWritable(block);
      block->setXrefStatusBits(0, Block::kXrefFileNotFound);
      NyRxSystemServices* system = nyrxSystemServices();
      NyStreamBufPtr stream =
          system ? system->createFile(found, NyRx::kFileRead, 64, 3) : NyStreamBufPtr();
      if (stream.isNull()) throw NyError(eCantOpenFile);
      NyDbHostAppServices* services = servicesOf(host);
      side = services->readFile(stream.get());
      if (side.isNull()) throw NyError(eCantOpenFile);
      if (nyDbDatabaseFileName(side.get()).isEmpty()) nyDbSetDatabaseFileName(side.get(), found);

      XrefAttachEventScope attach(host, stored, side.get());
      XrefPairsPtr pairs(
          new NyRxObjectImpl<XrefPairs>(side.get(), host, blockId, host->getVISRETAIN()),
          kNyRxObjAttach);
      DeepCloneEventScope cloneScope(host, *pairs);
      LoadContext context{host, side.get(), block, block->getName(), *pairs};
      context.cloneScope = &cloneScope;
      clearResolvedMarks(host, blockId);
      runLoadPasses(context);

      NyDbDatabaseImpl* sideImpl = side->dbImpl();
      markNamesUnsorted(side.get());
      sideImpl->m_pXrefLoadMapping = pairs;
      sideImpl->m_xrefHostBlockId = blockId;
      for (const NyDbObjectId& source : pairs->sources())
        redirect(source, pairs->find(source)->destination);
      block->setXrefDatabase(side.get());
      if (host->getVISRETAIN())
      {
        // Layers before linetypes before text styles: what a kept record refers to is marked
        // before its own table is walked.
        NyDbXrefPurgeFiler<NyDbLinetypeTableRecord> linetypes;
        purgeDependentRecords(host->getLayerTableId(), blockId, &linetypes);
        NyDbXrefPurgeFiler<NyDbTextStyleTableRecord> styles;
        purgeDependentRecords(host->getLinetypeTableId(), blockId, &styles);
        purgeDependentRecords(host->getTextStyleTableId(), blockId, nullptr);
        purgeDependentRecords(host->getDimStyleTableId(), blockId, nullptr);
      }
      host->endTransaction();
      cloneScope.complete();
      notifyLoadItem(NyDb::kItemChanged, found, blockId);
      attach.complete();
    }
    catch (const NyError& error)
    {
      try
      {
        host->abortTransaction();
      }
      catch (const NyError&)
      {
      }
      result = error.code();
      makeWritable(block);
      // The rolled-back host must not keep a drawing attached that the load had only begun
      // to take in.
      if (block->xrefDatabase() != previous.get())
      {
        block->blockImpl()->holdXrefDatabase(previous.get());
        block->blockImpl()->setFlag(NyDbSymbolTableRecord::kResolved, !previous.isNull());
      }
      NyUInt16 bits = Block::kXrefLoadFailed;
      if (result == eFileNotFound) bits |= Block::kXrefFileNotFound;
      block->setXrefStatusBits(bits, bits);
    }
  }
  notifyLoadItem(NyDb::kItemEnded, stored, blockId);
  if (result == eOk) operation.complete();
  return result;
}

NyResult nyDbXrefLoadByName(NyDbDatabase* database, const NyString& blockName)
{
  if (!database) return eNoDatabase;
  NyDbSymbolTablePtr blocks = openTable(database->getBlockTableId(), NyDb::kForRead);
  NyDbBlockTableRecordPtr block = openBlock(blocks->getAt(blockName), NyDb::kForWrite);
  if (block.isNull()) return eKeyNotFound;
  return nyDbXrefLoad(block.get());
}

NyResult nyDbXrefLoadIds(const NyDbObjectIdArray& blockIds)
{
  NyResult result = eOk;
  for (const NyDbObjectId& id : blockIds)
  {
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForWrite);
    if (block.isNull()) continue;
    const NyResult one = nyDbXrefLoad(block.get());
    if (one != eOk) result = one;
  }
  return result;
}

namespace
{
NyResult loadTree(const NyDbObjectIdArray& ids, int mode, int depth)
{
  NyResult result = eOk;
  for (const NyDbObjectId& id : ids)
  {
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForWrite);
    if (block.isNull()) continue;
    if (mode == 1 && (block->isUnloaded() || block->isResolved() ||
                      (block->xrefStatusBits() & Block::kXrefLoadFailed)))
      continue;
    const NyResult one = nyDbXrefLoad(block.get());
    if (one != eOk) result = one;
  }
  for (const NyDbObjectId& id : ids)
  {
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForWrite);
    if (block.isNull() || !block->xrefDatabase()) continue;
    const NyDbObjectIdArray nested = block->getXrefDependentIds();
    if (nested.isEmpty()) continue;
    if (depth >= kNyDbXrefMaxDepth)
    {
      // Deeper drawings stay unloaded: the drawing names more levels than are followed.
      warn(block->database(), 684, block->getName(), NyString(L"(nesting limit)"));
      continue;
    }
    BlockStatusGuard guard(block.get());
    if (!guard.entered()) continue;
    const NyResult one = loadTree(nested, mode, depth + 1);
    if (one != eOk) result = one;
  }
  return result;
}
} // namespace

NyResult nyDbXrefLoadTree(const NyDbObjectIdArray& blockIds, int mode)
{
  return loadTree(blockIds, mode, 0);
}

NyResult nyDbXrefResolveAll(NyDbDatabase* database, int mode)
{
  if (!database) return eNoDatabase;
  if (xrefOperationState(database) == 2) return eInvalidContext;
  NyDbObjectIdArray ids;
  for (const NyDbObjectId& id : tableRecords(database->getBlockTableId()))
  {
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForRead);
    if (!block.isNull() && block->isFromExternalReference() && hasReferences(block.get()))
      ids.append(id);
  }
  return nyDbXrefLoadTree(ids, mode);
}

// --- unload and detach ----------------------------------------------------------------------

void nyDbXrefUnload(NyDbBlockTableRecord* block)
{
  NyDbDatabase* host = block->database();
  if (!host) throw NyError(eNoDatabase);
  if (xrefOperationState(host) == 2) throw NyError(eInvalidContext);
  if (longTransactionActive(host)) throw NyError(eTransactionIsActive);
  OperationLists lists(block);
  XrefOperationEventScope operation(host, NyDb::kXrefOpUnload, lists.ids, lists.names, lists.paths);
  const NyDbObjectId blockId = block->objectId();
  notifyItem(&NyEditorImpl::notifyXrefUnloadItem, NyDb::kItemStarting, blockId);
  notifyItem(&NyEditorImpl::notifyXrefUnloadItem, NyDb::kItemChanging, blockId);
  makeWritable(block);
  if (NyDbDatabase* side = block->xrefDatabase())
  {
    for (const NyDbObjectId& id : tableRecords(host->getBlockTableId()))
    {
      if (id.ownDatabase() != host) continue;
      NyDbBlockTableRecordPtr other = openBlock(id, NyDb::kForWrite);
      if (other.isNull() || other->isLayout()) continue;
      for (const NyDbObjectId& reference : other->getBlockReferenceIds())
        if (reference.ownDatabase() == side) other->removeBlockReferenceId(reference);
    }
    removeSideRecords(host, side);
    removeLayerStates(host, block->getName());
    if (!host->getVISRETAIN())
    {
      eraseDependents(host->getLayerTableId(), blockId);
      eraseDependents(host->getTextStyleTableId(), blockId);
      eraseDependents(host->getLinetypeTableId(), blockId);
    }
    if (XrefPairs* pairs = storedPairs(side))
      for (const NyDbObjectId& source : pairs->sources())
        endRedirection(source);
    side->dbImpl()->m_pXrefLoadMapping = nullptr;
    detachSide(block);
  }
  block->setIsUnloaded(true);
  notifyItem(&NyEditorImpl::notifyXrefUnloadItem, NyDb::kItemChanged, blockId);
  notifyItem(&NyEditorImpl::notifyXrefUnloadItem, NyDb::kItemEnded, blockId);
  operation.complete();
}

void nyDbXrefUnloadIds(const NyDbObjectIdArray& blockIds)
{
  for (const NyDbObjectId& id : blockIds)
  {
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForWrite);
    if (!block.isNull()) nyDbXrefUnload(block.get());
  }
}

void nyDbXrefUnloadAll(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  if (xrefOperationState(database) == 2) throw NyError(eInvalidContext);
  for (const NyDbObjectId& id : tableRecords(database->getBlockTableId()))
  {
    if (id.ownDatabase() != database) continue;
    NyDbBlockTableRecordPtr block = openBlock(id, NyDb::kForWrite);
    if (!block.isNull() && block->isFromExternalReference()) nyDbXrefUnload(block.get());
  }
}

namespace
{
void detachWorker(Block* block)
{
  BlockStatusGuard guard(block);
  if (!guard.entered()) return;
  NyDbDatabase* host = block->database();
  const NyDbObjectId blockId = block->objectId();
  notifyItem(&NyEditorImpl::notifyXrefDetachItem, NyDb::kItemStarting, blockId);
  for (const NyDbObjectId& nestedId : block->getXrefDependentIds())
  {
    NyDbBlockTableRecordPtr nested = openBlock(nestedId, NyDb::kForWrite);
    if (nested.isNull()) continue;
    if (nested->nestedRefCount() > 1)
    {
      NyDbXrefGraph graph(host);
      NyDbGraphNode* node = graph.findNode(nestedId);
      if (node && !node->isMarkedAs(NyDbGraphNode::kFirstLevel) && node->numIn() == 1)
        nested->setNestedRefCount(1);
    }
    if (nested->nestedRefCount() > 1 || referencedFrom(nested.get(), host)) continue;
    for (const NyDbObjectId& reference : nested->getBlockReferenceIds())
      nested->removeBlockReferenceId(reference);
    detachWorker(nested.get());
  }
  notifyItem(&NyEditorImpl::notifyXrefDetachItem, NyDb::kItemChanging, blockId);
  NyDbDatabase* side = block->xrefDatabase();
  eraseDependents(host->getLayerTableId(), blockId);
  eraseDependents(host->getTextStyleTableId(), blockId);
  if (side)
  {
    removeLayerStates(host, block->getName());
    removeSideRecords(host, side);
    if (XrefPairs* pairs = storedPairs(side))
      for (const NyDbObjectId& source : pairs->sources())
        endRedirection(source);
    side->dbImpl()->m_pXrefLoadMapping = nullptr;
  }
  eraseDependents(host->getLinetypeTableId(), blockId);
  detachSide(block);
  block->setIsUnloaded(true);
  for (const NyDbObjectId& reference : block->getBlockReferenceIds())
  {
    if (reference.ownDatabase() != host) continue;
    NyDbObjectPtr object = reference.openObject(NyDb::kForWrite);
    if (!object.isNull()) object->erase(true);
  }
  block->erase(true);
  notifyItem(&NyEditorImpl::notifyXrefDetachItem, NyDb::kItemChanged, blockId);
  notifyItem(&NyEditorImpl::notifyXrefDetachItem, NyDb::kItemEnded, blockId);
}
} // namespace

NyResult nyDbXrefDetach(NyDbBlockTableRecord* block)
{
  if (!block->isFromExternalReference()) return eNotXrefBlock;
  NyDbDatabase* host = block->database();
  if (!host) return eNoDatabase;
  if (xrefOperationState(host) == 2) return eInvalidContext;
  if (longTransactionActive(host)) return eTransactionIsActive;
  try
  {
    NyDbXrefGraph graph(host);
    NyDbGraphNode* node = graph.findNode(block->objectId());
    if (node && !node->isMarkedAs(NyDbGraphNode::kFirstLevel) && node->numIn() > 0)
      return eXRefDependent;
  }
  catch (const NyError& error)
  {
    return error.code();
  }
  OperationLists lists(block);
  XrefOperationEventScope operation(host, NyDb::kXrefOpDetach, lists.ids, lists.names, lists.paths);
  makeWritable(block);
  detachWorker(block);
  operation.complete();
  return eOk;
}

// --- bind -----------------------------------------------------------------------------------

namespace
{
void reportBindFailure(NyResult code, Block* block)
{
  NyDbHostAppServices* services = servicesOf(block->database());
  if (!services) return;
  if (code == eFileNotFound)
    services->warning(
        services->formatMessage(block->isUnloaded() ? 686 : 685, block->getName().c_str()));
  else
    services->warning(NyError(code).description());
}

// The ids of a table's records that the bind copies: records of the xref drawing itself that
// the bind mapping does not hold yet, leaving out dependent records, layouts, xrefs and the
// standard linetypes and spaces.
NyDbObjectIdArray recordsToCopy(NyDbDatabase* side, const NyDbObjectId& tableId,
                                NyDbIdMapping& mapping)
{
  NyDbObjectIdArray ids;
  if (tableId.isNull()) return ids;
  const NyDbObjectId skip[] = {side->getLinetypeContinuousId(), side->getLinetypeByBlockId(),
                               side->getLinetypeByLayerId(), side->getModelSpaceId(),
                               side->getPaperSpaceId()};
  for (const NyDbObjectId& id : tableRecords(tableId))
  {
    if (id.ownDatabase() != side) continue;
    bool special = false;
    for (const NyDbObjectId& standard : skip)
      special = special || standard == id;
    NyDbIdPair pair(id);
    if (special || (mapping.findPair(pair) && pair.cloned)) continue;
    NyDbObjectPtr object = id.safeOpenObject();
    auto* record = NyDbSymbolTableRecord::cast(object.get());
    if (!record || record->isDependent()) continue;
    if (const Block* block = Block::cast(record))
      if (block->isLayout() || block->isFromExternalReference()) continue;
    ids.append(id);
  }
  return ids;
}

// The xref's saved layer states join the host's: under insert a state keeps its name unless the
// host has one of that name; under bind it is named like the bound symbols.
void mergeLayerStates(NyDbDatabase* host, NyDbDatabase* side, NyDbIdMapping& mapping,
                      const NyString& blockName, bool insert)
{
  const NyDbObjectId source = layerStatesDictionary(side, false);
  if (source.isNull()) return;
  NyDbObjectPtr sourceObject = source.safeOpenObject();
  NyDbObjectPtr targetObject = layerStatesDictionary(host, true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* target = NyDbDictionary::cast(targetObject.get());
  for (NyDbDictionaryIteratorPtr it = NyDbDictionary::cast(sourceObject.get())->newIterator();
       !it->done(); it->next())
  {
    if (it->objectId().ownDatabase() != side) continue;
    NyDbObjectPtr state = it->getObject();
    if (state.isNull()) continue;
    NyString key = it->name();
    if (insert)
    {
      if (!target->getAt(key).isNull()) continue;
    }
    else
      for (int number = 0;; ++number)
      {
        key.format(L"%ls$%d$%ls", blockName.c_str(), number, it->name().c_str());
        if (target->getAt(key).isNull()) break;
      }
    NyStaticRxObject<NyDbXlateFilerImpl> filer(&mapping);
    NyDbObjectPtr copy = copyTranslated(state.get(), filer);
    target->setAt(key, copy.get());
  }
}

typedef std::vector<std::pair<NyDbObjectId, XrefPairs::Pair>> LoadedPairs;

// The dependent records of the load lose their dependency and get their bound names (under
// insert their own names; a name the host has already merges the record into that one). The
// bind mapping takes every pair of the load, re-pointed where a record merged.
void bindDependents(NyDbDatabase* host, const LoadedPairs& loadPairs, NyDbIdMapping& mapping,
                    const NyDbObjectId& blockId, std::vector<NyDbObjectId>& bound,
                    std::vector<NyDbObjectId>& merged)
{
  NyStaticRxObject<NyDbIdMappingImpl> hostMapping(host, host, 4, NyDb::kDrcIgnore);
  for (const auto& entry : loadPairs)
  {
    const NyDbObjectId& source = entry.first;
    const XrefPairs::Pair* loaded = &entry.second;
    // Copies the bind took away already (the xref's layer states) leave the pairs.
    if (loaded->destination.isErased()) continue;
    NyDbIdPair pair(source, loaded->destination, loaded->cloned, true);
    NyDbObjectPtr object = loaded->destination.openObject(NyDb::kForWrite);
    auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
    if (record && record->database() == host && record->xrefBlockId() == blockId)
    {
      setDependent(record, NyDbObjectId());
      record->setIsResolved(false);
      record->recordImpl()->renameForXrefBind(record, pair, mapping, hostMapping);
      if (pair.value == loaded->destination)
        bound.push_back(pair.value);
      else
        merged.push_back(loaded->destination);
    }
    mapping.setPair(pair);
  }
}

NyResult bindWorker(Block* block, bool insert, NyDbObjectIdArray& pending)
{
  if (!block->isFromExternalReference())
  {
    reportBindFailure(eNotXrefBlock, block);
    return eNotXrefBlock;
  }
  if (!block->isResolved() || !block->xrefDatabase())
  {
    reportBindFailure(eFileNotFound, block);
    return eFileNotFound;
  }
  NyDbDatabase* host = block->database();
  if (longTransactionActive(host)) return eTransactionIsActive;
  for (const NyDbObjectId& id : block->getXrefDependentIds())
    pending.append(id);
  const NyDbObjectId blockId = block->objectId();
  host->startTransaction();
  try
  {
    makeWritable(block);
    NyDbDatabasePtr side(block->xrefDatabase());
    // The pairs of the load, taken out before its mapping goes: the bind mapping takes them
    // over, and two mappings never hold one key.
    LoadedPairs loaded;
    if (XrefPairs* loadPairs = storedPairs(side.get()))
      for (const NyDbObjectId& source : loadPairs->sources())
        loaded.emplace_back(source, *loadPairs->find(source));
    const NyString blockName = block->getName();
    removeSideRecords(host, side.get());
    removeLayerStates(host, blockName);
    detachSide(block);
    block->setIsFromExternalReference(false);
    block->setIsFromOverlayReference(false);
    block->setIsUnloaded(false);
    block->setPathName(NyString());
    block->clearXrefDependentIds();
    for (const auto& pair : loaded)
      endRedirection(pair.first);
    side->dbImpl()->m_pXrefLoadMapping = nullptr;

    // Bind names the copies "<block>$<n>$<name>"; insert keeps the names and shares a host
    // record of the same name.
    NyStaticRxObject<NyDbIdMappingImpl> mapping(
        side.get(), host, insert ? 9 : 3, insert ? NyDb::kDrcIgnore : NyDb::kDrcXrefMangleName);
    mapping.setAssociatedId(blockId);
    DeepCloneEventScope cloneScope(host, mapping);
    notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemChanging, blockId);

    std::vector<NyDbObjectId> bound, merged;
    bindDependents(host, loaded, mapping, blockId, bound, merged);

    // The xref drawing's own records get back their names before they are copied.
    for (const NyDbObjectId& tableId :
         {side->getBlockTableId(), side->getDimStyleTableId(), side->getLinetypeTableId()})
      for (const NyDbObjectId& id : tableRecords(tableId))
      {
        if (id.ownDatabase() != side.get()) continue;
        NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
        auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
        if (!record || (Block::cast(record) && Block::cast(record)->isFromExternalReference()))
          continue;
        record->setOwnerId(tableId);
        setDependent(record, NyDbObjectId());
        setRecordName(record, strippedName(record->getName()));
      }
    markNamesUnsorted(side.get());

    const NyDb::DuplicateRecordCloning drc = mapping.duplicateRecordCloning();
    const std::pair<NyDbObjectId, NyDbObjectId> tables[] = {
        {side->getBlockTableId(), host->getBlockTableId()},
        {side->getLayerTableId(), host->getLayerTableId()},
        {side->getLinetypeTableId(), host->getLinetypeTableId()},
        {side->getTextStyleTableId(), host->getTextStyleTableId()},
        {side->getDimStyleTableId(), host->getDimStyleTableId()}};
    for (const auto& table : tables)
    {
      const NyDbObjectIdArray ids = recordsToCopy(side.get(), table.first, mapping);
      if (!ids.isEmpty() && !table.second.isNull())
        side->wblockCloneObjects(ids, table.second, mapping, drc, true);
    }
    mergeLayerStates(host, side.get(), mapping, blockName, insert);

    // The xref's model-space entities become the block's own.
    NyDbObjectIdArray entities;
    {
      NyDbBlockTableRecordPtr space = openBlock(side->getModelSpaceId(), NyDb::kForRead);
      for (NyDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        entities.append(it->objectId());
    }
    if (!entities.isEmpty()) side->wblockCloneObjects(entities, blockId, mapping, drc, true);

    notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemChanged, blockId);
    cloneScope.startTranslation();
    host->endDeepClone(mapping);
    // The bound records were not cloned by this bind: their references are translated here.
    NyStaticRxObject<NyDbXlateFilerImpl> filer(&mapping);
    filer.setPendingOnly(false);
    for (const NyDbObjectId& id : bound)
    {
      NyDbObjectPtr record = id.openObject(NyDb::kForWrite);
      if (!record.isNull()) filer.translateObject(record.get());
    }
    // Merged records go once nothing refers to them any more.
    for (const NyDbObjectId& id : merged)
    {
      NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
      if (!object.isNull()) object->erase(true);
    }
    cloneScope.complete();
    host->endTransaction();
    return eOk;
  }
  catch (const NyError& error)
  {
    notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemFailed, blockId);
    try
    {
      host->abortTransaction();
    }
    catch (const NyError&)
    {
    }
    reportBindFailure(error.code(), block);
    notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemAborted, blockId);
    return error.code();
  }
}
} // namespace

NyResult nyDbXrefBind(NyDbBlockTableRecord* block, bool insert)
{
  NyDbDatabase* host = block->database();
  if (!host) return eNoDatabase;
  if (xrefOperationState(host) == 2) return eInvalidContext;
  OperationLists lists(block);
  XrefOperationEventScope operation(host, NyDb::kXrefOpBind, lists.ids, lists.names, lists.paths);
  const NyDbObjectId blockId = block->objectId();
  notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemStarting, blockId);
  NyDbObjectIdArray pending;
  const NyResult result = bindWorker(block, insert, pending);
  if (result != eOk) return result;
  while (!pending.isEmpty())
  {
    NyDbBlockTableRecordPtr nested = openBlock(pending.first(), NyDb::kForWrite);
    if (!nested.isNull()) bindWorker(nested.get(), insert, pending);
    pending.removeAt(0);
  }
  notifyItem(&NyEditorImpl::notifyXrefBindItem, NyDb::kItemEnded, blockId);
  operation.complete();
  return eOk;
}

// --- attach and dependent records -----------------------------------------------------------

NyDbBlockTableRecordPtr nyDbXrefAttach(NyDbDatabase* host, const NyString& path,
                                       const NyString& blockName, bool overlay,
                                       const NyDbHandle& handle)
{
  if (!host) throw NyError(eNoDatabase);
  if (xrefOperationState(host) == 2) return NyDbBlockTableRecordPtr();
  NyDbBlockTableRecordPtr block(new Block(), kNyRxObjAttach);
  block->setPathName(path);
  block->setName(blockName);
  block->setIsFromExternalReference(true);
  if (overlay) block->setIsFromOverlayReference(true);
  NyDbSymbolTablePtr blocks = openTable(host->getBlockTableId(), NyDb::kForWrite);
  NyDbBlockTableRecordPtr existing = openBlock(blocks->getAt(blockName), NyDb::kForWrite);
  if (!existing.isNull() && existing->xrefStatus() != NyDb::kXrfNotAnXref)
  {
    if (existing->xrefStatus() == NyDb::kXrfResolved) return existing;
    // The old record's data gives way to the new one under the same id, so that references
    // keep pointing at the block.
    NyDbBlockTableRecordImpl* impl = existing->blockImpl();
    impl->holdXrefDatabase(nullptr);
    impl->m_xrefStatusBits = 0;
    impl->m_pathName = path;
    impl->m_xrefDependentIds.clear();
    impl->m_nestedRefCount = 0;
    impl->setFlag(NyDbSymbolTableRecord::kXrefBlock, true);
    impl->setFlag(NyDbSymbolTableRecord::kXrefOverlay, overlay);
    impl->setFlag(NyDbSymbolTableRecord::kResolved, false);
    return existing;
  }
  if (!handle.isNull()) host->addNyDbObject(block.get(), blocks->objectId(), handle);
  blocks->add(block.get());
  return block;
}

void nyDbXrefSetOverlaid(NyDbBlockTableRecord* block, bool overlaid)
{
  if (xrefOperationState(block->database()) == 2) throw NyError(eInvalidContext);
  if (!block->isFromExternalReference()) throw NyError(eNotXrefBlock);
  if (block->isFromOverlayReference() != overlaid)
  {
    makeWritable(block);
    block->setIsFromOverlayReference(overlaid);
  }
}

NyDbSymbolTableRecordPtr nyDbXrefNewDependentRecord(NyDbBlockTableRecord* block,
                                                    const NyString& name, NyRxClass* recordClass)
{
  if (!block) throw NyError(eNullObjectPointer);
  if (!block->isFromExternalReference()) throw NyError(eNotXrefBlock);
  if (!block->database()) throw NyError(eNoDatabase);
  NyRxObjectPtr made = recordClass->create();
  NyDbSymbolTableRecordPtr record(dynamic_cast<NyDbSymbolTableRecord*>(made.get()));
  if (record.isNull()) throw NyError(eNotThatKindOfClass);
  record->setName(dependentName(block->getName(), name));
  record->setXrefBlockId(block->objectId());
  return record;
}

namespace
{
NyDbSymbolTableRecordPtr addDependent(NyDbBlockTableRecord* block, const NyString& name,
                                      NyRxClass* cls, const NyDbObjectId& tableId)
{
  NyDbSymbolTableRecordPtr record = nyDbXrefNewDependentRecord(block, name, cls);
  openTable(tableId, NyDb::kForWrite)->add(record.get());
  return record;
}
} // namespace

NyDbSymbolTableRecordPtr nyDbXrefAddDependentLayer(NyDbBlockTableRecord* block,
                                                   const NyString& name)
{
  if (xrefOperationState(block->database()) == 2) return NyDbSymbolTableRecordPtr();
  if (nyDbCompareNames(name, NyString(NyDbNames::kLayerZero)) == 0 ||
      nyDbCompareNames(name, NyString(NyDbNames::kDefpoints)) == 0)
    throw NyError(eBadLayerName);
  return addDependent(block, name, NyDbLayerTableRecord::desc(),
                      block->database()->getLayerTableId());
}

NyDbSymbolTableRecordPtr nyDbXrefAddDependentLinetype(NyDbBlockTableRecord* block,
                                                      const NyString& name)
{
  if (xrefOperationState(block->database()) == 2) return NyDbSymbolTableRecordPtr();
  for (const wchar_t* reserved : {NyDbNames::kContinuous, NyDbNames::kByBlock, NyDbNames::kByLayer})
    if (nyDbCompareNames(name, NyString(reserved)) == 0) throw NyError(eBadLinetypeName);
  return addDependent(block, name, NyDbLinetypeTableRecord::desc(),
                      block->database()->getLinetypeTableId());
}

NyDbSymbolTableRecordPtr nyDbXrefAddDependentTextStyle(NyDbBlockTableRecord* block,
                                                       const NyString& name)
{
  if (xrefOperationState(block->database()) == 2) return NyDbSymbolTableRecordPtr();
  NyDbSymbolTableRecordPtr record = nyDbXrefNewDependentRecord(
      block, name.isEmpty() ? NyString(L"x") : name, NyDbTextStyleTableRecord::desc());
  if (name.isEmpty())
  {
    NyDbTextStyleTableRecord::cast(record.get())->setIsShapeFile(true);
    record->setName(NyString(L"SHAPE|REF"));
  }
  openTable(block->database()->getTextStyleTableId(), NyDb::kForWrite)->add(record.get());
  return record;
}

void nyDbXrefAddNestedXref(NyDbBlockTableRecord* block, const NyDbObjectId& nestedId)
{
  if (xrefOperationState(block->database()) == 2) throw NyError(eInvalidContext);
  if (!block->isFromExternalReference()) throw NyError(eNotXrefBlock);
  makeWritable(block);
  block->addXrefDependentId(nestedId);
}

void nyDbXrefGetNestedXrefs(NyDbBlockTableRecord* block, NyDbObjectIdArray& ids)
{
  if (xrefOperationState(block->database()) == 2) throw NyError(eInvalidContext);
  if (!block->isFromExternalReference()) throw NyError(eNotXrefBlock);
  for (const NyDbObjectId& id : block->getXrefDependentIds())
    if (!id.isNull() && !id.isErased()) ids.append(id);
}

NyDbObjectId nyDbXrefBlockIdOf(const NyDbSymbolTableRecord* record)
{
  if (xrefOperationState(record->database()) == 2) return NyDbObjectId();
  return record->xrefBlockId();
}

// --- splitting a side database off and merging it back ----------------------------------------

void nyDbXrefDetachDatabase(NyDbDatabase* side)
{
  NyDbDatabaseImpl* impl = side->dbImpl();
  NyDbBlockTableRecordPtr block = openBlock(impl->m_xrefHostBlockId, NyDb::kForRead);
  if (XrefPairs* pairs = storedPairs(side))
    for (const NyDbObjectId& source : pairs->sources())
      if (!source.isErased()) endRedirection(source);
  if (!block.isNull()) removeSideRecords(block->database(), side);
  impl->m_pXrefLoadMapping = nullptr;
  markNamesUnsorted(side);
  for (const NyDbObjectId& tableId :
       {side->getBlockTableId(), side->getDimStyleTableId(), side->getLinetypeTableId()})
    for (const NyDbObjectId& id : tableRecords(tableId))
    {
      if (id.ownDatabase() != side) continue;
      NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
      auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
      if (!record) continue;
      if (const Block* b = Block::cast(record))
        if (b->isFromExternalReference() || b->isFromOverlayReference() || b->isLayout()) continue;
      record->setOwnerId(tableId);
      setDependent(record, NyDbObjectId());
      setRecordName(record, strippedName(record->getName()));
    }
}

void nyDbXrefReattachDatabase(NyDbDatabase* side)
{
  NyDbDatabaseImpl* impl = side->dbImpl();
  NyDbBlockTableRecordPtr block = openBlock(impl->m_xrefHostBlockId, NyDb::kForWrite);
  if (block.isNull()) throw NyError(eNoDatabase);
  NyDbDatabase* host = block->database();
  host->startTransaction();
  try
  {
    XrefPairsPtr pairs(
        new NyRxObjectImpl<XrefPairs>(side, host, block->objectId(), host->getVISRETAIN()),
        kNyRxObjAttach);
    LoadContext context{host, side, block.get(), block->getName(), *pairs};
    context.rewriteLayerStates = false;
    runLoadPasses(context);
    impl->m_pXrefLoadMapping = pairs;
    for (const NyDbObjectId& source : pairs->sources())
      redirect(source, pairs->find(source)->destination);
    host->endTransaction();
  }
  catch (...)
  {
    host->abortTransaction();
    throw;
  }
}
