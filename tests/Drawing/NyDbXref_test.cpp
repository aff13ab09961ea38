// Tests of external references: load, nesting, cycles, depth limit, bind, unload and detach.
#include "../Kernel/NyTestServices.h"
#include "DrawingTestSupport.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbMaterial.h"
#include "NyApLongTransactionManager.h"
#include "NyDbAnnotationScale.h"
#include "NyDbLongTransaction.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbIdMapping.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbPlaceHolder.h"
#include "NyDbScale.h"
#include "NyDbSymbolTable.h"
#include "NyDbXref.h"
#include "NyDbXrecord.h"
#include "NyRxDictionary.h"
#include "NyRxEventImpl.h"
#include "NyRxRegistry.h"
#include "NyStreamBuf.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// A stream that answers the path it was opened for and holds nothing.
class NamedStream : public NyStreamBuf
{
public:
  NyString fileName() override { return m_name; }
  NyUInt64 length() override { return 0; }
  NyUInt64 seek(NyInt64 offset, int) override
  {
    if (offset != 0) throw NyError(eEndOfFile);
    return 0;
  }
  NyString m_name;
};

// System services whose files are the drawings the test host knows: any path opens.
class XrefSystemServices : public NyTestServices
{
public:
  NyStreamBufPtr createFile(const NyString& path, NyUInt32, NyUInt32, NyUInt32) override
  {
    NySmartPtr<NamedStream> stream(new NyRxObjectImpl<NamedStream>(), kNyRxObjAttach);
    stream->m_name = path;
    return NyStreamBufPtr(stream.get());
  }
};

// A host whose drawing files live in memory: a path names a builder that fills a new database.
class XrefHost : public NyDbHostAppServices
{
public:
  typedef std::function<void(NyDbDatabase*)> Builder;

  NyString findFile(const NyString& fileName, NyDbDatabase* database, FindFileHint) override
  {
    std::wstring name = fileName.c_str();
    if (name.empty()) return NyString();
    if (name[0] != L'/' && database)
    {
      std::wstring folder = nyDbDatabaseFileName(database).c_str();
      folder = folder.substr(0, folder.rfind(L'/') + 1);
      if (m_files.count(folder + name)) return NyString((folder + name).c_str());
    }
    if (m_files.count(name)) return fileName;
    return NyString();
  }
  NySmartPtr<NyDbDatabase> readFile(NyStreamBuf* stream) override
  {
    const std::wstring name = stream->fileName().c_str();
    auto found = m_files.find(name);
    if (found == m_files.end()) throw NyError(eFileNotFound);
    ++m_reads;
    NyDbDatabasePtr db = NyDbDatabase::createObject(this);
    db->initialize(0);
    nyDbSetDatabaseFileName(db.get(), NyString(name.c_str()));
    found->second(db.get());
    return db;
  }
  void warning(const NyString& message) override
  {
    m_warnings.push_back(static_cast<const char*>(message));
  }

  std::map<std::wstring, Builder> m_files;
  std::vector<std::string> m_warnings;
  int m_reads = 0;
};

// Records every notification as one line of text.
class RecordingReactor : public NyEditorReactor
{
public:
  void xrefOperationStarting(NyDbDatabase* db, int op, const IdArray& ids, const StringArray& names,
                             const StringArray& paths, bool& veto) override
  {
    log("start " + std::to_string(op));
    if (m_veto) veto = true;
    if (m_throwOnStart) throw 42;
    NyEditorReactor::xrefOperationStarting(db, op, ids, names, paths, veto);
  }
  void xrefOperationEnded(NyDbDatabase*, int op, const IdArray&, const StringArray&,
                          const StringArray&) override
  {
    log("ended " + std::to_string(op));
  }
  void xrefOperationAborted(NyDbDatabase*, int op, const IdArray&, const StringArray&,
                            const StringArray&) override
  {
    log("aborted " + std::to_string(op));
  }
  void xrefLoadItem(int activity, const NyDbObjectId&) override
  {
    log("load " + std::to_string(activity));
  }
  void xrefUnloadItem(int activity, const NyDbObjectId&) override
  {
    log("unload " + std::to_string(activity));
  }
  void xrefBindItem(int activity, const NyDbObjectId&) override
  {
    log("bind " + std::to_string(activity));
  }
  void xrefAttachStarting(NyDbDatabase*, const NyString&, NyDbDatabase*) override { log("attach"); }
  void xrefAttachEnded(NyDbDatabase*) override { log("attach ended"); }
  void deepCloneStarting(NyDbDatabase*, NyDbIdMapping&) override { log("clone"); }
  void deepCloneTranslating(NyDbIdMapping&) override { log("clone translating"); }
  void deepCloneEnded(NyDbIdMapping&) override { log("clone ended"); }
  void deepCloneAborted(NyDbIdMapping&) override { log("clone aborted"); }
  void xrefAttachAborted(NyDbDatabase*) override { log("attach aborted"); }
  void checkXrefOperation(NyDbDatabase*, int, const IdArray&, const StringArray&,
                          const StringArray&) override
  {
    if (m_vetoByError) throw NyError(eInvalidInput);
  }
  void log(const std::string& line) { m_log.push_back(line); }

  std::vector<std::string> m_log;
  bool m_veto = false;
  bool m_vetoByError = false;
  bool m_throwOnStart = false;
};

// A reactor of the runtime event object only: no attach or item notifications reach it.
class PlainReactor : public NyRxEventReactor
{
public:
  void xrefOperationEnded(NyDbDatabase*, int, const IdArray&, const StringArray&,
                          const StringArray&) override
  {
    ++m_ended;
  }
  int m_ended = 0;
};

std::string nameOf(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  auto* record = object.isNull() ? nullptr : NyDbSymbolTableRecord::cast(object.get());
  return record ? static_cast<const char*>(record->getName()) : std::string("<none>");
}

NyDbSymbolTablePtr table(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
{
  NyDbObjectPtr object = id.safeOpenObject(mode);
  return NyDbSymbolTablePtr(NyDbSymbolTable::cast(object.get()));
}

NyDbObjectId addLayer(NyDbDatabase* db, const wchar_t* name)
{
  NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
  layer->setName(NyString(name));
  return table(db->getLayerTableId(), NyDb::kForWrite)->add(layer.get());
}

NyDbObjectId addLinetype(NyDbDatabase* db, const wchar_t* name)
{
  NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  linetype->setName(NyString(name));
  return table(db->getLinetypeTableId(), NyDb::kForWrite)->add(linetype.get());
}

NyDbObjectId addBlock(NyDbDatabase* db, const wchar_t* name)
{
  NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
  block->setName(NyString(name));
  return table(db->getBlockTableId(), NyDb::kForWrite)->add(block.get());
}

// An entity on the layer in the block.
NyDbObjectId addEntity(const NyDbObjectId& blockId, const NyDbObjectId& layerId)
{
  TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
  NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
  NyDbObjectId id = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(entity.get());
  entity->setLayer(layerId);
  return id;
}

// An xref block named `name` for `path`, referenced once from the database's model space.
NyDbObjectId addXref(NyDbDatabase* db, const wchar_t* name, const wchar_t* path,
                     bool referenced = true)
{
  NyDbBlockTableRecordPtr block = nyDbXrefAttach(db, NyString(path), NyString(name));
  const NyDbObjectId id = block->objectId();
  block = nullptr;
  if (referenced)
  {
    NySmartPtr<NyDbBlockReference> reference(new NyDbBlockReference(NyGePoint3d(), id),
                                             kNyRxObjAttach);
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(reference.get());
  }
  return id;
}

// The layer-states dictionary of the database, made when missing.
NyDbObjectId layerStatesDictionary(NyDbDatabase* db)
{
  NyDbObjectPtr layers = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
  if (layers->extensionDictionary().isNull()) layers->createExtensionDictionary();
  NyDbObjectPtr object = layers->extensionDictionary().safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* extension = NyDbDictionary::cast(object.get());
  NyDbObjectId states = extension->getAt(NyString(NyDbNames::kLayerStatesDict));
  if (!states.isNull()) return states;
  NySmartPtr<NyDbDictionary> made(new NyDbDictionary(), kNyRxObjAttach);
  return extension->setAt(NyString(NyDbNames::kLayerStatesDict), made.get());
}

NyDbBlockTableRecordPtr block(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
{
  NyDbObjectPtr object = id.safeOpenObject(mode, true);
  return NyDbBlockTableRecordPtr(NyDbBlockTableRecord::cast(object.get()));
}

class XrefTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(nyRxInitialize(&m_services));
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
    TestEntity::rxInit();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
    // The core module publishes one event object under both keys.
    m_event = nyEditorImpl();
    ASSERT_FALSE(m_event.isNull());
    ASSERT_EQ(static_cast<NyRxEvent*>(m_event.get()), nyRxEvent().get());
    m_reactor =
        NySmartPtr<RecordingReactor>(new NyRxObjectImpl<RecordingReactor>(), kNyRxObjAttach);
    m_event->addReactor(m_reactor.get());

    // a.dwg: layer WALL with one entity, linetype DASHED, block DOOR.
    m_host.m_files[L"/p/a.dwg"] = [](NyDbDatabase* db)
    {
      const NyDbObjectId wall = addLayer(db, L"WALL");
      addLinetype(db, L"DASHED");
      NyDbObjectPtr names = db->getPlotStyleNameDictionaryId(true).safeOpenObject(NyDb::kForWrite);
      NySmartPtr<NyDbPlaceHolder> thin(new NyDbPlaceHolder(), kNyRxObjAttach);
      NyDbDictionary::cast(names.get())->setAt(NyString(L"Thin"), thin.get());
      addBlock(db, L"DOOR");
      addEntity(db->getModelSpaceId(), wall);
    };
    host = NyDbDatabase::createObject(&m_host);
    host->initialize(0);
    nyDbSetDatabaseFileName(host.get(), NyString(L"/p/host.dwg"));
  }
  void TearDown() override
  {
    host = nullptr;
    m_event->removeReactor(m_reactor.get());
    m_reactor = nullptr;
    m_event = nullptr;
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
    TestEntity::rxUninit();
    nyRxUninitialize();
  }

  NyResult load(const NyDbObjectId& id) { return nyDbXrefLoad(block(id, NyDb::kForWrite).get()); }
  NyDbObjectId layer(const wchar_t* name)
  {
    return table(host->getLayerTableId())->getAt(NyString(name));
  }

  NyStaticRxObject<XrefSystemServices> m_services;
  NyStaticRxObject<XrefHost> m_host;
  NySmartPtr<NyEditorImpl> m_event;
  NySmartPtr<RecordingReactor> m_reactor;
  NyDbDatabasePtr host;
};

TEST_F(XrefTest, LoadMapsSymbolsUnderTheBlockNameAndRedirectsTheXrefIds)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  m_reactor->m_log.clear();
  ASSERT_EQ(eOk, load(a));

  NyDbBlockTableRecordPtr xref = block(a);
  EXPECT_EQ(NyDb::kXrfResolved, xref->xrefStatus());
  NyDbDatabase* side = xref->xrefDatabase();
  ASSERT_NE(nullptr, side);

  const NyDbObjectId dependent = layer(L"A|WALL");
  ASSERT_FALSE(dependent.isNull());
  {
    NyDbObjectPtr object = dependent.safeOpenObject();
    auto* record = NyDbSymbolTableRecord::cast(object.get());
    EXPECT_TRUE(record->isDependent());
    EXPECT_EQ(a, record->xrefBlockId());
  }
  // Layer "0" is shared, not copied; linetypes and blocks are listed under "|" names.
  EXPECT_TRUE(layer(L"A|0").isNull());
  const NyDbObjectId dashed = table(host->getLinetypeTableId())->getAt(NyString(L"A|DASHED"));
  ASSERT_FALSE(dashed.isNull());
  EXPECT_EQ(side, dashed.ownDatabase());
  EXPECT_FALSE(table(host->getBlockTableId())->getAt(NyString(L"A|DOOR")).isNull());
  // A plot style name the host lacks arrives as a placeholder entry.
  NyDbObjectPtr names = host->getPlotStyleNameDictionaryId(true).safeOpenObject();
  EXPECT_TRUE(NyDbDictionary::cast(names.get())->has(NyString(L"Thin")));

  // The xref's entity draws on the host's dependent layer through its redirected id.
  NyDbObjectPtr space = side->getModelSpaceId().safeOpenObject();
  NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(space.get())->newIterator();
  ASSERT_FALSE(it->done());
  NyDbObjectPtr entity = it->objectId().safeOpenObject();
  const NyDbObjectId entityLayer = NyDbEntity::cast(entity.get())->layerId();
  EXPECT_EQ(host.get(), entityLayer.database());
  EXPECT_EQ("A|WALL", nameOf(entityLayer));

  const std::vector<std::string> expected = {
      "start 0", "load 0",      "load 2",       "attach", "clone",  "clone translating",
      "load 3",  "clone ended", "attach ended", "load 4", "ended 0"};
  EXPECT_EQ(expected, m_reactor->m_log);

  // A loaded xref answers eOk at once, without notifications or a second read.
  m_reactor->m_log.clear();
  EXPECT_EQ(eOk, load(a));
  EXPECT_TRUE(m_reactor->m_log.empty());
  EXPECT_EQ(1, m_host.m_reads);
}

TEST_F(XrefTest, AttachedDrawingsFollowTheHostsThreadingMode)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  NyDbDatabase* side = block(a)->xrefDatabase();
  ASSERT_NE(nullptr, side);
  host->setMultiThreadedMode(2);
  EXPECT_EQ(2, side->multiThreadedMode());
  host->setMultiThreadedMode(2);
  host->setMultiThreadedMode(0);
  EXPECT_EQ(2, side->multiThreadedMode()) << "the host still has a holder";
  host->setMultiThreadedMode(0);
  EXPECT_EQ(0, host->multiThreadedMode());
  EXPECT_EQ(0, side->multiThreadedMode());
}

TEST_F(XrefTest, MissingFileSetsFileNotFoundAndAbortsTheOperation)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/missing.dwg");
  m_reactor->m_log.clear();
  EXPECT_EQ(eFileNotFound, load(a));
  EXPECT_EQ(NyDb::kXrfFileNotFound, block(a)->xrefStatus());
  const std::vector<std::string> expected = {"start 0", "load 0", "load 4", "aborted 0"};
  EXPECT_EQ(expected, m_reactor->m_log);

  // A failing reader leaves the load-failed bit and rolls the host back.
  m_host.m_files[L"/p/bad.dwg"] = [](NyDbDatabase*) { throw NyError(eBadDwgHeader); };
  const NyDbObjectId bad = addXref(host.get(), L"BAD", L"/p/bad.dwg");
  EXPECT_EQ(eBadDwgHeader, load(bad));
  EXPECT_TRUE(block(bad)->xrefStatusBits() & NyDbBlockTableRecord::kXrefLoadFailed);
  EXPECT_EQ(nullptr, block(bad)->xrefDatabase());
}

TEST_F(XrefTest, VetoStopsTheLoad)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  struct Case
  {
    bool flag;
    bool byError;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases)
  {
    m_reactor->m_veto = c.flag;
    m_reactor->m_vetoByError = c.byError;
    m_reactor->m_log.clear();
    try
    {
      load(a);
      ADD_FAILURE() << "no veto, flag " << c.flag;
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eVetoed, e.code());
    }
    const std::vector<std::string> expected = {"start 0", "aborted 0"};
    EXPECT_EQ(expected, m_reactor->m_log) << "flag " << c.flag;
    EXPECT_EQ(nullptr, block(a)->xrefDatabase());
  }
}

TEST_F(XrefTest, ThrowingReactorAbortsOnlyTheReactorsAlreadyTold)
{
  NySmartPtr<RecordingReactor> second(new NyRxObjectImpl<RecordingReactor>(), kNyRxObjAttach);
  NySmartPtr<RecordingReactor> third(new NyRxObjectImpl<RecordingReactor>(), kNyRxObjAttach);
  NySmartPtr<PlainReactor> plain(new NyRxObjectImpl<PlainReactor>(), kNyRxObjAttach);
  second->m_throwOnStart = true;
  m_event->addReactor(second.get());
  m_event->addReactor(third.get());
  NyRxEventReactor::IdArray ids;
  NyRxEventReactor::StringArray names, paths;
  bool veto = false;
  EXPECT_THROW(
      m_event->notifyXrefOperationStarting(host.get(), NyDb::kXrefOpLoad, ids, names, paths, veto),
      int);
  const std::vector<std::string> told = {"start 0", "aborted 0"};
  EXPECT_EQ(told, m_reactor->m_log);
  EXPECT_EQ(told, second->m_log);
  EXPECT_TRUE(third->m_log.empty());
  m_event->removeReactor(second.get());
  m_event->removeReactor(third.get());

  // A reactor of the runtime event object hears the operation but no item notifications.
  m_event->addReactor(plain.get());
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  EXPECT_EQ(eOk, load(a));
  EXPECT_EQ(1, plain->m_ended);
  m_event->removeReactor(plain.get());
}

TEST_F(XrefTest, NestedAndCircularReferences)
{
  // a.dwg nests sub/b.dwg (relative to a's folder); b.dwg refers back to a.dwg.
  m_host.m_files[L"/p/xr/a.dwg"] = [](NyDbDatabase* db)
  {
    addLayer(db, L"WALL");
    addXref(db, L"B", L"sub/b.dwg");
  };
  m_host.m_files[L"/p/xr/sub/b.dwg"] = [](NyDbDatabase* db)
  {
    addLayer(db, L"DOOR");
    addXref(db, L"A", L"/p/xr/a.dwg");
  };
  const NyDbObjectId a = addXref(host.get(), L"A", L"xr/a.dwg");
  m_host.m_files[L"xr/a.dwg"] = m_host.m_files[L"/p/xr/a.dwg"];
  ASSERT_EQ(eOk, nyDbXrefResolveAll(host.get(), 0));

  const NyDbObjectId b = table(host->getBlockTableId())->getAt(NyString(L"B"));
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(NyDb::kXrfResolved, block(a)->xrefStatus());
  EXPECT_EQ(NyDb::kXrfResolved, block(b)->xrefStatus());
  // The nested path is rebased onto the host's folder.
  EXPECT_EQ(std::string("xr/sub/b.dwg"), static_cast<const char*>(block(b)->pathName()));
  ASSERT_EQ(1, block(a)->getXrefDependentIds().length());
  EXPECT_EQ(b, block(a)->getXrefDependentIds()[0]);
  EXPECT_FALSE(layer(L"B|DOOR").isNull());
  // B's reference back to A is broken with a warning, and each file was read once.
  EXPECT_TRUE(block(b)->getXrefDependentIds().isEmpty());
  ASSERT_EQ(1u, m_host.m_warnings.size());
  EXPECT_EQ("Breaking circular reference from \"B\" to \"A\"", m_host.m_warnings[0]);
  EXPECT_EQ(2, m_host.m_reads);

  // Detaching B, which the host reaches only through A, is refused.
  EXPECT_EQ(eXRefDependent, nyDbXrefDetach(block(b, NyDb::kForWrite).get()));
  EXPECT_FALSE(b.isErased());
  // Detaching A takes B with it, since nothing else uses it.
  EXPECT_EQ(eOk, nyDbXrefDetach(block(a, NyDb::kForWrite).get()));
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  EXPECT_TRUE(layer(L"A|WALL").isNull());
  EXPECT_TRUE(layer(L"B|DOOR").isNull());
}

TEST_F(XrefTest, XrefOfTheHostDrawingItselfIsBroken)
{
  m_host.m_files[L"/p/self.dwg"] = [](NyDbDatabase* db) { addXref(db, L"H", L"/p/host.dwg"); };
  m_host.m_files[L"/p/host.dwg"] = [](NyDbDatabase*) {};
  const NyDbObjectId s = addXref(host.get(), L"S", L"/p/self.dwg");
  NyDbObjectIdArray ids;
  ids.append(s);
  EXPECT_EQ(eOk, nyDbXrefLoadTree(ids, 0));
  ASSERT_EQ(1u, m_host.m_warnings.size());
  EXPECT_EQ("Breaking circular reference from \"current drawing\" to \"H\"", m_host.m_warnings[0]);
  EXPECT_TRUE(block(s)->getXrefDependentIds().isEmpty());
  EXPECT_TRUE(table(host->getBlockTableId())->getAt(NyString(L"H")).isNull());
}

TEST_F(XrefTest, NestingDepthIsLimited)
{
  // d0 nests d1, d1 nests d2, ... each a new file.
  const int levels = kNyDbXrefMaxDepth + 4;
  for (int i = 0; i < levels; ++i)
  {
    const std::wstring next = L"/p/d" + std::to_wstring(i + 1) + L".dwg";
    const std::wstring name = L"D" + std::to_wstring(i + 1);
    m_host.m_files[L"/p/d" + std::to_wstring(i) + L".dwg"] = [next, name](NyDbDatabase* db)
    { addXref(db, name.c_str(), next.c_str()); };
  }
  addXref(host.get(), L"D0", L"/p/d0.dwg");
  EXPECT_EQ(eOk, nyDbXrefResolveAll(host.get(), 0));
  auto status = [&](int i)
  {
    const NyDbObjectId id =
        table(host->getBlockTableId())->getAt(NyString((L"D" + std::to_wstring(i)).c_str()));
    return id.isNull() ? -1 : static_cast<int>(block(id)->xrefStatus());
  };
  EXPECT_EQ(NyDb::kXrfResolved, status(kNyDbXrefMaxDepth));
  EXPECT_NE(NyDb::kXrfResolved, status(kNyDbXrefMaxDepth + 1));
  EXPECT_EQ(kNyDbXrefMaxDepth + 1, m_host.m_reads);
  EXPECT_FALSE(m_host.m_warnings.empty());
}

TEST_F(XrefTest, BindGivesNumberedNamesAndMakesAnOrdinaryBlock)
{
  addLayer(host.get(), L"A$0$WALL");
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  m_reactor->m_log.clear();
  ASSERT_EQ(eOk, nyDbXrefBind(block(a, NyDb::kForWrite).get(), false));

  EXPECT_TRUE(layer(L"A|WALL").isNull());
  const NyDbObjectId bound = layer(L"A$1$WALL");
  ASSERT_FALSE(bound.isNull());
  {
    NyDbObjectPtr object = bound.safeOpenObject();
    EXPECT_FALSE(NyDbSymbolTableRecord::cast(object.get())->isDependent());
  }
  EXPECT_FALSE(table(host->getLinetypeTableId())->getAt(NyString(L"A$0$DASHED")).isNull());
  EXPECT_FALSE(table(host->getBlockTableId())->getAt(NyString(L"A$0$DOOR")).isNull());
  EXPECT_TRUE(table(host->getBlockTableId())->getAt(NyString(L"A|DOOR")).isNull());

  NyDbBlockTableRecordPtr bind = block(a);
  EXPECT_FALSE(bind->isFromExternalReference());
  EXPECT_TRUE(bind->pathName().isEmpty());
  EXPECT_EQ(nullptr, bind->xrefDatabase());
  NyDbObjectIteratorPtr it = bind->newIterator();
  ASSERT_FALSE(it->done());
  NyDbObjectPtr entity = it->objectId().safeOpenObject();
  EXPECT_EQ(host.get(), it->objectId().ownDatabase());
  EXPECT_EQ(bound, NyDbEntity::cast(entity.get())->layerId());
  const std::vector<std::string> expected = {"start 1",     "bind 0", "clone",
                                             "bind 2",      "bind 3", "clone translating",
                                             "clone ended", "bind 4", "ended 1"};
  EXPECT_EQ(expected, m_reactor->m_log);
}

TEST_F(XrefTest, InsertMergesWithHostSymbolsOfTheSameName)
{
  const NyDbObjectId wall = addLayer(host.get(), L"WALL");
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  ASSERT_EQ(eOk, nyDbXrefBind(block(a, NyDb::kForWrite).get(), true));
  EXPECT_TRUE(layer(L"A|WALL").isNull());
  EXPECT_TRUE(layer(L"A$0$WALL").isNull());
  EXPECT_FALSE(table(host->getLinetypeTableId())->getAt(NyString(L"DASHED")).isNull());
  NyDbObjectIteratorPtr it = block(a)->newIterator();
  ASSERT_FALSE(it->done());
  NyDbObjectPtr entity = it->objectId().safeOpenObject();
  EXPECT_EQ(wall, NyDbEntity::cast(entity.get())->layerId());
}

TEST_F(XrefTest, BindRefusesXrefsThatAreNotLoaded)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/missing.dwg");
  load(a);
  EXPECT_EQ(eFileNotFound, nyDbXrefBind(block(a, NyDb::kForWrite).get()));
  ASSERT_EQ(1u, m_host.m_warnings.size());
  EXPECT_EQ("Cannot bind Xref \"A\", it is not found. Please reload or detach it, and try again.",
            m_host.m_warnings[0]);
  const NyDbObjectId plain = addBlock(host.get(), L"PLAIN");
  EXPECT_EQ(eNotXrefBlock, nyDbXrefBind(block(plain, NyDb::kForWrite).get()));
}

TEST_F(XrefTest, UnloadKeepsDependentLayersOnlyWithVisretain)
{
  for (bool visretain : {true, false})
  {
    host->setVISRETAIN(visretain);
    const NyDbObjectId a = table(host->getBlockTableId())->getAt(NyString(L"A")).isNull()
                               ? addXref(host.get(), L"A", L"/p/a.dwg")
                               : table(host->getBlockTableId())->getAt(NyString(L"A"));
    ASSERT_EQ(eOk, load(a)) << visretain;
    m_reactor->m_log.clear();
    nyDbXrefUnload(block(a, NyDb::kForWrite).get());
    EXPECT_EQ(NyDb::kXrfUnloaded, block(a)->xrefStatus());
    EXPECT_EQ(nullptr, block(a)->xrefDatabase());
    EXPECT_EQ(visretain, !layer(L"A|WALL").isNull()) << "VISRETAIN " << visretain;
    EXPECT_TRUE(table(host->getLinetypeTableId())->getAt(NyString(L"A|DASHED")).isNull());
    const std::vector<std::string> expected = {"start 7",  "unload 0", "unload 2",
                                               "unload 3", "unload 4", "ended 7"};
    EXPECT_EQ(expected, m_reactor->m_log);
  }
}

TEST_F(XrefTest, ReloadWithVisretainPurgesLayersTheXrefNoLongerHas)
{
  host->setVISRETAIN(true);
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  nyDbXrefUnload(block(a, NyDb::kForWrite).get());
  ASSERT_FALSE(layer(L"A|WALL").isNull());
  m_host.m_files[L"/p/a.dwg"] = [](NyDbDatabase* db) { addLayer(db, L"ROOF"); };
  ASSERT_EQ(eOk, load(a));
  EXPECT_TRUE(layer(L"A|WALL").isNull());
  EXPECT_FALSE(layer(L"A|ROOF").isNull());
}

TEST_F(XrefTest, AttachAndDependentRecords)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  // An unresolved xref of that name is replaced under its id; a resolved one is kept.
  NyDbBlockTableRecordPtr again =
      nyDbXrefAttach(host.get(), NyString(L"/p/other.dwg"), NyString(L"A"));
  EXPECT_EQ(a, again->objectId());
  EXPECT_EQ(std::string("/p/other.dwg"), static_cast<const char*>(again->pathName()));
  again = nullptr;

  NyDbBlockTableRecordPtr xref = block(a, NyDb::kForWrite);
  struct Refusal
  {
    const wchar_t* name;
    bool layer;
    NyResult code;
  } refusals[] = {{L"defpoints", true, eBadLayerName},
                  {L"0", true, eBadLayerName},
                  {L"bylayer", false, eBadLinetypeName},
                  {L"CONTINUOUS", false, eBadLinetypeName}};
  for (const Refusal& r : refusals)
  {
    try
    {
      if (r.layer)
        nyDbXrefAddDependentLayer(xref.get(), NyString(r.name));
      else
        nyDbXrefAddDependentLinetype(xref.get(), NyString(r.name));
      ADD_FAILURE() << "accepted " << NyString(r.name).c_str();
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(r.code, e.code());
    }
  }
  NyDbSymbolTableRecordPtr style = nyDbXrefAddDependentTextStyle(xref.get(), NyString());
  EXPECT_EQ(std::string("SHAPE|REF"), static_cast<const char*>(style->getName()));
  NyDbSymbolTableRecordPtr wall = nyDbXrefAddDependentLayer(xref.get(), NyString(L"WALL"));
  EXPECT_EQ(std::string("A|WALL"), static_cast<const char*>(wall->getName()));
  EXPECT_EQ(a, nyDbXrefBlockIdOf(wall.get()));

  const NyDbObjectId plain = addBlock(host.get(), L"PLAIN");
  EXPECT_THROW(nyDbXrefSetOverlaid(block(plain, NyDb::kForWrite).get(), true), NyError);

  // A handle given is the new block's.
  NyDbBlockTableRecordPtr handled =
      nyDbXrefAttach(host.get(), NyString(L"/p/h.dwg"), NyString(L"H"), true, NyDbHandle(0x7FF0));
  EXPECT_EQ(NyDbHandle(0x7FF0), handled->objectId().getHandle());
  EXPECT_EQ(NyDb::kXrfUnreferenced, handled->xrefStatus());
  EXPECT_TRUE(handled->isFromOverlayReference());
}

TEST_F(XrefTest, BlockReportsItsXrefStatus)
{
  NySmartPtr<NyDbBlockTableRecord> record(new NyDbBlockTableRecord(), kNyRxObjAttach);
  record->setName(NyString(L"X"));
  record->setXrefStatusBits(NyDbBlockTableRecord::kXrefUnloaded,
                            NyDbBlockTableRecord::kXrefUnloaded);
  EXPECT_EQ(NyDb::kXrfNotAnXref, record->xrefStatus());
  record->setIsFromExternalReference(true);
  EXPECT_EQ(NyDb::kXrfUnloaded, record->xrefStatus());
  record->setIsUnloaded(false);
  EXPECT_EQ(NyDb::kXrfUnreferenced, record->xrefStatus());
  record->setXrefStatusBits(NyDbBlockTableRecord::kXrefFileNotFound,
                            NyDbBlockTableRecord::kXrefFileNotFound);
  record->setPathName(NyString(L"/p/x.dwg"));
  EXPECT_EQ(NyDb::kXrfUnreferenced, record->xrefStatus()) << "a new path clears not-found";

  NyDbDatabasePtr xref = NyDbDatabase::createObject(&m_host);
  xref->initialize(0);
  xref->setINSBASE(NyGePoint3d(1, 2, 3));
  record->setXrefDatabase(xref.get());
  EXPECT_EQ(NyDb::kXrfResolved, record->xrefStatus());
  EXPECT_EQ(NyGePoint3d(1, 2, 3), record->origin());
  record->setXrefDatabase(nullptr);
  EXPECT_FALSE(record->isResolved());
}
} // namespace

namespace
{
// A drawing with layer WALL and a saved layer state "Plot" that refers to it.
void withLayerState(NyDbDatabase* db)
{
  const NyDbObjectId wall = addLayer(db, L"WALL");
  const NyDbObjectId states = layerStatesDictionary(db);
  NySmartPtr<NyDbXrecord> state(new NyDbXrecord(), kNyRxObjAttach);
  NyDbObjectPtr object = states.safeOpenObject(NyDb::kForWrite);
  NyDbDictionary::cast(object.get())->setAt(NyString(L"Plot"), state.get());
  NyResBufPtr items = NyResBuf::newRb(1);
  items->setString(NyString(L"Plot"));
  NyResBufPtr layerItem = NyResBuf::newRb(330);
  layerItem->setObjectId(wall);
  items->setNext(layerItem.get());
  state->setFromRbChain(items.get(), db);
}

TEST_F(XrefTest, ReloadKeepsDependentLinetypesThatKeptLayersUse)
{
  host->setVISRETAIN(true);
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  NyDbBlockTableRecordPtr xref = block(a, NyDb::kForWrite);
  NyDbSymbolTableRecordPtr used = nyDbXrefAddDependentLinetype(xref.get(), NyString(L"OLD"));
  NyDbSymbolTableRecordPtr unused = nyDbXrefAddDependentLinetype(xref.get(), NyString(L"GONE"));
  NyDbSymbolTableRecordPtr wall = nyDbXrefAddDependentLayer(xref.get(), NyString(L"WALL"));
  NyDbSymbolTableRecordPtr stale = nyDbXrefAddDependentLayer(xref.get(), NyString(L"STALE"));
  NyDbLayerTableRecord::cast(wall.get())->setLinetypeObjectId(used->objectId());
  const NyDbObjectId ids[] = {used->objectId(), unused->objectId(), wall->objectId(),
                              stale->objectId()};
  used = unused = wall = stale = nullptr;
  xref = nullptr;

  ASSERT_EQ(eOk, load(a));
  EXPECT_FALSE(ids[0].isErased()) << "linetype of a kept layer";
  EXPECT_TRUE(ids[1].isErased()) << "linetype nothing uses";
  EXPECT_FALSE(ids[2].isErased()) << "layer the xref still has";
  EXPECT_TRUE(ids[3].isErased()) << "layer the xref no longer has";
}

TEST_F(XrefTest, LayerStatesOfTheXrefAreCopiedUnderTheBlockName)
{
  m_host.m_files[L"/p/s.dwg"] = withLayerState;
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/s.dwg");
  ASSERT_EQ(eOk, load(a));
  NyDbObjectPtr object = layerStatesDictionary(host.get()).safeOpenObject();
  NyDbObjectPtr copy =
      NyDbDictionary::cast(object.get())->getAt(NyString(L"A__Plot"), NyDb::kForRead);
  ASSERT_FALSE(copy.isNull());
  NyResBufPtr items = NyDbXrecord::cast(copy.get())->rbChain(host.get());
  ASSERT_FALSE(items.isNull());
  ASSERT_FALSE(items->next().isNull());
  EXPECT_EQ(8, items->next()->restype());
  EXPECT_EQ(std::string("A|WALL"), static_cast<const char*>(items->next()->getString()));
  copy = nullptr;
  object = nullptr;

  nyDbXrefUnload(block(a, NyDb::kForWrite).get());
  object = layerStatesDictionary(host.get()).safeOpenObject();
  EXPECT_TRUE(NyDbDictionary::cast(object.get())->getAt(NyString(L"A__Plot")).isNull());
}
} // namespace

namespace
{
TEST_F(XrefTest, BindingAnXrefBindsTheXrefsNestedInIt)
{
  m_host.m_files[L"/p/outer.dwg"] = [](NyDbDatabase* db)
  {
    addEntity(db->getModelSpaceId(), addLayer(db, L"WALL"));
    addXref(db, L"B", L"/p/inner.dwg");
  };
  m_host.m_files[L"/p/inner.dwg"] = [](NyDbDatabase* db)
  { addEntity(db->getModelSpaceId(), addLayer(db, L"DOOR")); };
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/outer.dwg");
  ASSERT_EQ(eOk, nyDbXrefResolveAll(host.get(), 0));
  const NyDbObjectId b = table(host->getBlockTableId())->getAt(NyString(L"B"));
  ASSERT_EQ(NyDb::kXrfResolved, block(b)->xrefStatus());

  ASSERT_EQ(eOk, nyDbXrefBind(block(a, NyDb::kForWrite).get(), false));
  for (const NyDbObjectId& id : {a, b})
  {
    EXPECT_FALSE(block(id)->isFromExternalReference()) << nameOf(id);
    EXPECT_EQ(nullptr, block(id)->xrefDatabase()) << nameOf(id);
  }
  for (const std::string& w : m_host.m_warnings)
    ADD_FAILURE() << w;
  EXPECT_FALSE(layer(L"A$0$WALL").isNull());
  EXPECT_FALSE(layer(L"B$0$DOOR").isNull());
  EXPECT_TRUE(layer(L"B|DOOR").isNull());
}
} // namespace

namespace
{
TEST_F(XrefTest, LoadIdsGoesOnPastAFailureAndAnswersIt)
{
  m_host.m_files[L"/p/c.dwg"] = [](NyDbDatabase* db) { addLayer(db, L"ROOF"); };
  NyDbObjectIdArray ids;
  ids.append(addXref(host.get(), L"A", L"/p/a.dwg"));
  ids.append(addXref(host.get(), L"M", L"/p/missing.dwg"));
  ids.append(addXref(host.get(), L"C", L"/p/c.dwg"));
  EXPECT_EQ(eFileNotFound, nyDbXrefLoadIds(ids));
  const NyDb::XrefStatus expected[] = {NyDb::kXrfResolved, NyDb::kXrfFileNotFound,
                                       NyDb::kXrfResolved};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(expected[i], block(ids[i])->xrefStatus()) << nameOf(ids[i]);

  // Mode 1 leaves loaded, failed and unloaded blocks alone; a file not found is looked for again.
  nyDbXrefUnload(block(ids[2], NyDb::kForWrite).get());
  m_reactor->m_log.clear();
  EXPECT_EQ(eFileNotFound, nyDbXrefLoadTree(ids, 1));
  EXPECT_EQ(4u, m_reactor->m_log.size()) << "only the missing file is searched";
  EXPECT_EQ(NyDb::kXrfUnloaded, block(ids[2])->xrefStatus());
}

TEST_F(XrefTest, SplittingTheXrefDrawingOffGivesItsRecordsTheirOwnNames)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  NyDbDatabase* side = block(a)->xrefDatabase();
  const NyDbObjectId door = table(host->getBlockTableId())->getAt(NyString(L"A|DOOR"));
  ASSERT_FALSE(door.isNull());

  nyDbXrefDetachDatabase(side);
  EXPECT_EQ("DOOR", nameOf(door));
  EXPECT_TRUE(table(host->getBlockTableId())->getAt(NyString(L"A|DOOR")).isNull());
  EXPECT_EQ(door, table(side->getBlockTableId())->getAt(NyString(L"DOOR")));

  nyDbXrefReattachDatabase(side);
  EXPECT_EQ("A|DOOR", nameOf(door));
  EXPECT_EQ(door, table(host->getBlockTableId())->getAt(NyString(L"A|DOOR")));
}
} // namespace

namespace
{
// A drawing without blocks of its own (a fresh xref drawing) lists none: walking its block table
// gives the two spaces only. Unloading an xref leaves emptied places in the host's list, which
// the walk steps over as well.
TEST_F(XrefTest, BlockTableWalksPastEmptiedPlaces)
{
  auto names = [](NyDbDatabase* db)
  {
    std::vector<std::string> found;
    NyDbSymbolTablePtr blocks = table(db->getBlockTableId());
    for (NyDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
      found.push_back(nameOf(it->getRecordId()));
    return found;
  };
  const std::vector<std::string> spaces = {"*Model_Space", "*Paper_Space"};
  EXPECT_EQ(spaces, names(host.get()));

  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  nyDbXrefUnload(block(a, NyDb::kForWrite).get());
  const std::vector<std::string> expected = {"*Model_Space", "*Paper_Space", "A"};
  EXPECT_EQ(expected, names(host.get()));
}
} // namespace

namespace
{
TEST_F(XrefTest, RefusalsWhileALongTransactionOrXrefOperationStateBlocks)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  auto results = [&]()
  {
    std::vector<NyResult> found;
    found.push_back(load(a));
    found.push_back(nyDbXrefBind(block(a, NyDb::kForWrite).get()));
    found.push_back(nyDbXrefDetach(block(a, NyDb::kForWrite).get()));
    try
    {
      nyDbXrefUnload(block(a, NyDb::kForWrite).get());
      found.push_back(eOk);
    }
    catch (const NyError& e)
    {
      found.push_back(e.code());
    }
    return found;
  };
  // Load, bind, detach, unload. Bind checks that the xref is loaded before it looks at the long
  // transaction.
  NyDbObjectId transaction = table(host->getLayerTableId())->getAt(NyString(L"0"));
  host->setCurrentLongTransaction(transaction);
  const std::vector<NyResult> blocked = {eTransactionIsActive, eFileNotFound, eTransactionIsActive,
                                         eTransactionIsActive};
  EXPECT_EQ(blocked, results());
  host->setCurrentLongTransaction(NyDbObjectId());

  m_reactor->m_log.clear();
  host->dbImpl()->m_xrefOperationState = 2;
  EXPECT_EQ(std::vector<NyResult>(4, eInvalidContext), results());
  EXPECT_TRUE(nyDbXrefAttach(host.get(), NyString(L"/p/b.dwg"), NyString(L"B")).isNull());
  host->dbImpl()->m_xrefOperationState = 0;
  EXPECT_TRUE(m_reactor->m_log.empty()) << "refused operations send nothing";
  EXPECT_FALSE(a.isErased());
}
} // namespace

namespace
{
TEST_F(XrefTest, BindMergesTheLayerStatesOfTheXref)
{
  m_host.m_files[L"/p/s.dwg"] = withLayerState;
  for (bool insert : {false, true})
  {
    const wchar_t* name = insert ? L"I" : L"B";
    const NyDbObjectId x = addXref(host.get(), name, L"/p/s.dwg");
    ASSERT_EQ(eOk, load(x));
    ASSERT_EQ(eOk, nyDbXrefBind(block(x, NyDb::kForWrite).get(), insert));
  }
  NyDbObjectPtr object = layerStatesDictionary(host.get()).safeOpenObject();
  NyDbDictionary* states = NyDbDictionary::cast(object.get());
  EXPECT_TRUE(states->has(NyString(L"B$0$Plot")));
  EXPECT_TRUE(states->has(NyString(L"Plot")));
  EXPECT_FALSE(states->has(NyString(L"B__Plot")));
  EXPECT_FALSE(states->has(NyString(L"I__Plot")));
}
} // namespace

namespace
{
// A nested xref whose name an ordinary block of the host holds cannot get a counterpart: the
// load fails and the block keeps no drawing.
TEST_F(XrefTest, NestedNameTakenByAnOrdinaryBlockFailsTheLoad)
{
  m_host.m_files[L"/p/outer.dwg"] = [](NyDbDatabase* db)
  {
    addLayer(db, L"WALL");
    addXref(db, L"B", L"/p/a.dwg");
  };
  addBlock(host.get(), L"B");
  const NyDbObjectId x = addXref(host.get(), L"X", L"/p/outer.dwg");
  EXPECT_EQ(eDuplicateRecordName, load(x));
  EXPECT_TRUE(block(x)->xrefStatusBits() & NyDbBlockTableRecord::kXrefLoadFailed);
  EXPECT_EQ(nullptr, block(x)->xrefDatabase());
  EXPECT_NE(NyDb::kXrfResolved, block(x)->xrefStatus());
}
} // namespace

namespace
{
TEST_F(XrefTest, WblockCloneOfXrefBlocks)
{
  NyDbDatabasePtr source = NyDbDatabase::createObject(&m_host);
  source->initialize(0);
  auto xref = [&](const wchar_t* name, bool overlay)
  {
    NyDbBlockTableRecordPtr made =
        nyDbXrefAttach(source.get(), NyString(L"/p/a.dwg"), NyString(name), overlay);
    return made->objectId();
  };
  const NyDbObjectId o1 = xref(L"O1", true);
  const NyDbObjectId o2 = xref(L"O2", true);
  const NyDbObjectId shared = xref(L"SHARED", false);
  const NyDbObjectId loaded = xref(L"LOADED", false);
  NyDbDatabasePtr drawing = NyDbDatabase::createObject(&m_host);
  drawing->initialize(0);
  block(loaded, NyDb::kForWrite)->setXrefDatabase(drawing.get());
  const NyDbObjectId existing = addBlock(host.get(), L"SHARED");
  const NyDbObjectId bindBlock = addBlock(host.get(), L"BOUND");

  // During a bind (the mapping names an xref block) overlays share one "*U" block.
  NyStaticRxObject<NyDbIdMappingImpl> binding(source.get(), host.get(), 3,
                                              NyDb::kDrcXrefMangleName);
  binding.setAssociatedId(bindBlock);
  NyDbObjectIdArray overlays;
  overlays.append(o1);
  overlays.append(o2);
  source->wblockCloneObjects(overlays, host->getBlockTableId(), binding, NyDb::kDrcXrefMangleName,
                             true);
  NyDbIdPair first(o1), second(o2);
  ASSERT_TRUE(binding.findPair(first));
  ASSERT_TRUE(binding.findPair(second));
  EXPECT_EQ(first.value, second.value);
  EXPECT_EQ("*U", nameOf(first.value).substr(0, 2));

  // An xref the destination has by name is reused; a loaded one arrives unresolved.
  NyStaticRxObject<NyDbIdMappingImpl> plain(source.get(), host.get(), 2, NyDb::kDrcIgnore);
  NyDbObjectIdArray xrefs;
  xrefs.append(shared);
  xrefs.append(loaded);
  source->wblockCloneObjects(xrefs, host->getBlockTableId(), plain, NyDb::kDrcIgnore, false);
  NyDbIdPair reused(shared), copied(loaded);
  ASSERT_TRUE(plain.findPair(reused));
  EXPECT_EQ(existing, reused.value);
  EXPECT_FALSE(reused.cloned);
  ASSERT_TRUE(plain.findPair(copied));
  ASSERT_FALSE(copied.value.isNull());
  EXPECT_NE(NyDb::kXrfResolved, block(copied.value)->xrefStatus());
  EXPECT_EQ(nullptr, block(copied.value)->xrefDatabase());
  EXPECT_EQ(NyDb::kXrfResolved, block(loaded)->xrefStatus()) << "the source keeps its drawing";
}
} // namespace

namespace
{
// Removes one reactor and adds another when it hears that an operation ended.
class ChangingReactor : public NyRxEventReactor
{
public:
  void xrefOperationEnded(NyDbDatabase*, int, const IdArray&, const StringArray&,
                          const StringArray&) override
  {
    ++m_calls;
    m_event->removeReactor(m_remove);
    m_event->addReactor(m_add);
  }
  NyRxEventImpl* m_event = nullptr;
  NyRxEventReactor* m_remove = nullptr;
  NyRxEventReactor* m_add = nullptr;
  int m_calls = 0;
};

TEST_F(XrefTest, ReactorsChangedDuringAFanOut)
{
  NySmartPtr<ChangingReactor> changer(new NyRxObjectImpl<ChangingReactor>(), kNyRxObjAttach);
  NySmartPtr<PlainReactor> removed(new NyRxObjectImpl<PlainReactor>(), kNyRxObjAttach);
  NySmartPtr<PlainReactor> added(new NyRxObjectImpl<PlainReactor>(), kNyRxObjAttach);
  changer->m_event = m_event.get();
  changer->m_remove = removed.get();
  changer->m_add = added.get();
  m_event->addReactor(changer.get());
  m_event->addReactor(removed.get());
  NyRxEventReactor::IdArray ids;
  NyRxEventReactor::StringArray names, paths;
  m_event->notifyXrefOperationEnded(host.get(), NyDb::kXrefOpLoad, ids, names, paths);
  EXPECT_EQ(1, changer->m_calls);
  EXPECT_EQ(0, removed->m_ended) << "removed before its turn";
  EXPECT_EQ(0, added->m_ended) << "added during the fan-out";
  m_event->notifyXrefOperationEnded(host.get(), NyDb::kXrefOpLoad, ids, names, paths);
  EXPECT_EQ(1, added->m_ended);
  m_event->removeReactor(changer.get());
  m_event->removeReactor(added.get());
}
} // namespace

namespace
{
// An xref drawing that names itself: the nested reference leads back to the xref being loaded,
// is broken with a warning and read no second time.
TEST_F(XrefTest, XrefThatNamesItselfIsReadOnce)
{
  m_host.m_files[L"/p/loop.dwg"] = [](NyDbDatabase* db)
  {
    addLayer(db, L"WALL");
    addXref(db, L"L", L"/p/loop.dwg");
  };
  const NyDbObjectId l = addXref(host.get(), L"L", L"/p/loop.dwg");
  EXPECT_EQ(eOk, nyDbXrefResolveAll(host.get(), 0));
  EXPECT_EQ(NyDb::kXrfResolved, block(l)->xrefStatus());
  EXPECT_TRUE(block(l)->getXrefDependentIds().isEmpty());
  EXPECT_EQ(1, m_host.m_reads);
  ASSERT_EQ(1u, m_host.m_warnings.size());
  EXPECT_EQ("Breaking circular reference from \"L\" to \"L\"", m_host.m_warnings[0]);
}
} // namespace

namespace
{
// Adds a scale to the drawing's scale list under an anonymous key.
void addScale(NyDbDatabase* db, const wchar_t* name, double paper, double drawing)
{
  NyDbObjectPtr list = db->getScaleListDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NySmartPtr<NyDbScale> scale = nyDbCreateObject<NyDbScale>();
  scale->setScaleName(NyString(name));
  scale->setPaperUnits(paper);
  scale->setDrawingUnits(drawing);
  NyDbDictionary::cast(list.get())->setAt(NyString(L"*A"), scale.get());
}

std::vector<std::string> scaleNames(NyDbDatabase* db)
{
  std::vector<std::string> names;
  NyDbObjectPtr list = db->getScaleListDictionaryId(false).safeOpenObject();
  for (auto it = NyDbDictionary::cast(list.get())->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    names.push_back(static_cast<const char*>(NyDbScale::cast(object.get())->scaleName()));
  }
  return names;
}

TEST_F(XrefTest, XrefScalesJoinTheHostListUnlessTheHostHasThemAlready)
{
  m_host.m_files[L"/p/scales.dwg"] = [](NyDbDatabase* db)
  {
    addScale(db, L"1:50", 1, 50);
    addScale(db, L"Odd", 1, 3);
  };
  addScale(host.get(), L"Odd", 1, 7);
  const size_t before = scaleNames(host.get()).size();
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/scales.dwg");
  ASSERT_EQ(eOk, load(a));
  const std::vector<std::string> names = scaleNames(host.get());
  // The standard scales equal the host's and are shared; the two others come in under "_XREF"
  // names, and their contexts with them.
  EXPECT_EQ(before + 2, names.size());
  EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("1:50_XREF")));
  EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("Odd_XREF")));
  EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("1:1")));
  EXPECT_TRUE(nyDbAnnotationScales(host.get())->hasContext(NyString(L"Odd_XREF")));
  EXPECT_TRUE(nyDbAnnotationScaleViews(host.get())->hasContext(NyString(L"1:50_XREF")));
}
} // namespace

namespace
{
TEST_F(XrefTest, LongTransactionsEditAnXrefFromItsHostOnly)
{
  const NyDbObjectId a = addXref(host.get(), L"A", L"/p/a.dwg");
  ASSERT_EQ(eOk, load(a));
  NyDbDatabase* side = block(a)->xrefDatabase();
  ASSERT_NE(nullptr, side);
  NyApLongTransactionManagerPtr manager = nyApLongTransactionManager();
  ASSERT_FALSE(manager.isNull());
  NyDbIdMappingPtr excluded = NyDbIdMapping::createObject();
  const NyDbObjectId sideEntity = addEntity(side->getModelSpaceId(), side->getLayerZeroId());
  NyDbObjectIdArray ids;
  ids.append(sideEntity);
  NyDbObjectId ltId;
  // The xref's own drawing is no destination.
  EXPECT_EQ(eWrongDatabase, manager->checkOut(ltId, ids, side->getModelSpaceId(), *excluded));
  // From the xref into its host: the kind of an external reference's edit.
  ASSERT_EQ(eOk, manager->checkOut(ltId, ids, host->getModelSpaceId(), *excluded));
  {
    NyDbObjectPtr object = ltId.safeOpenObject();
    EXPECT_EQ(1, NyDbLongTransaction::cast(object.get())->type());
  }
  EXPECT_EQ(eOk, manager->abortLongTransaction(ltId));
  EXPECT_TRUE(host->currentLongTransaction().isNull());
  EXPECT_FALSE(sideEntity.isErased());
}
} // namespace

TEST_F(XrefTest, LoadSharesMaterialsOfTheSameNameAndCopiesTheOthers)
{
  m_host.m_files[L"/p/m.dwg"] = [](NyDbDatabase* db)
  {
    NyDbObjectPtr dict = db->getMaterialDictionaryId().safeOpenObject(NyDb::kForWrite);
    NyDbMaterialPtr brick = NyDbMaterial::createObject();
    brick->setDescription(NyString(L"red clay"));
    NyDbDictionary::cast(dict.get())->setAt(NyString(L"Brick"), brick.get());
  };
  const NyDbObjectId hostGlobal = host->getMaterialGlobalId();
  const NyDbObjectId m = addXref(host.get(), L"M", L"/p/m.dwg");
  ASSERT_EQ(eOk, load(m));

  NyDbObjectPtr object = host->getMaterialDictionaryId(false).safeOpenObject();
  const NyDbDictionary* materials = NyDbDictionary::cast(object.get());
  EXPECT_EQ(4, materials->numEntries());
  EXPECT_EQ(hostGlobal, materials->getAt(NyString(L"Global")));
  NyDbObjectPtr brick = materials->getAt(NyString(L"Brick"), NyDb::kForRead);
  ASSERT_NE(nullptr, NyDbMaterial::cast(brick.get()));
  EXPECT_EQ(host.get(), brick->database());
  EXPECT_EQ(NyString(L"red clay"), NyDbMaterial::cast(brick.get())->description());
}
