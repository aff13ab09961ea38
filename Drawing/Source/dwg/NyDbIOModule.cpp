// NyDbIOModule: the drawing I/O module: class registration, the loader choice by the head of a
// stream, the read sequence of a whole drawing, the save sequence and the last-update probe.
#include "NyDbIOModule.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDxfBase.h"
#include "NyDbDxfLoader.h"
#include "NyDbLayoutManager.h"
#include "NyDbDxfWriter.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbMaterial.h"
#include "NyDbVisualStyle.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDwgFileLoader.h"
#include "NyDbObjectResBuf.h"
#include "NyDwgFileStream.h"
#include "NyDwgFileWriter.h"
#include "NyDwgR18FileWriter.h"
#include "NyDwgR21FileWriter.h"
#include "NyDwgR18FileLoader.h"
#include "NyDwgR18PagedStream.h"
#include "NyDwgR21FileLoader.h"
#include "NyDwgR21FileSplitStream.h"
#include "NyStreamWithCrc.h"
#include "NyDbProxyClasses.h"
#include "NyDbProxyEntity.h"
#include "NyProxyDxfFiler.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxEventImpl.h"
#include "NyRxRegistry.h"
#include "NyRxSystemServices.h"
#include "NyStreamBuf.h"

#include <cstring>

namespace
{
#define NY_CLASS NY_RX_CLASS_ENTRY
// The file classes of the module, parents first. Classes of the list that are not built yet
// join it when they are.
const NyRxClassEntry kFileClasses[] = {
    NY_CLASS(NyDwgFileController), NY_CLASS(NyStreamWithCrc),
    NY_CLASS(NyStreamWithCrc16),   NY_CLASS(NyDwgInController),
    NY_CLASS(NyDwgFileLoader),     NY_CLASS(NyStreamWithCrc32),
    NY_CLASS(NyDwgFileStream),     NY_CLASS(NyDwgFileSplitStream),
    NY_CLASS(NyDwgR18PagedStream), NY_CLASS(NyDbCrypt),
    NY_CLASS(NyDwgR18FileLoader),  NY_CLASS(NyDwgR21FileSplitStream),
    NY_CLASS(NyDwgR21FileLoader),  NY_CLASS(NyDwgR24FileLoader),
    NY_CLASS(NyDwgR24FileSplitStream),
    NY_CLASS(NyProxyDxfFiler),     NY_CLASS(NyProxy2OrigDxfFiler),
    NY_CLASS(NyProxy2ProxyDxfFiler), NY_CLASS(NyDbProxyObject),
    NY_CLASS(NyDbProxyEntity),     NY_CLASS(NyDbProxyEntityWrapper),
    NY_CLASS(NyDbProxyObjectWrapper), NY_CLASS(NyDbDxfZombieEntity),
    NY_CLASS(NyDbDxfZombieObject), NY_CLASS(NyDbProxyEntityData),
    NY_CLASS(NyDbCommonDxfFilerImpl), NY_CLASS(NyDbAsciiDxfFilerImpl),
    NY_CLASS(NyDbBinaryDxfFilerImpl), NY_CLASS(NyDbDxfLoader),
    NY_CLASS(NyDbDxfWriter),        NY_CLASS(NyDbDxfBase),
    NY_CLASS(NyDbDxfDimension),     NY_CLASS(NyDbDxfVertex),
    NY_CLASS(NyDbDxfInsert),        NY_CLASS(NyDbDxfPolyline),
    NY_CLASS(NyDwgFileWriter),      NY_CLASS(NyDwgR18FileWriter),
    NY_CLASS(NyDwgR24FileWriter),   NY_CLASS(NyDwgR27FileWriter),
    NY_CLASS(NyDwgR21FileWriter)};
#undef NY_CLASS

// Registered names of the controllers the loader choice creates.
constexpr const wchar_t kDwgFileLoaderClass[] = L"NyDwgFileLoader";
constexpr const wchar_t kDwgRecoverClass[] = L"NyDwgRecover";
constexpr const wchar_t kDwgR12LoaderClass[] = L"NyDwgR12Loader";
constexpr const wchar_t kDwgR12RecoverClass[] = L"NyDwgR12Recover";
constexpr const wchar_t kDwgR18LoaderClass[] = L"NyDwgR18FileLoader";
constexpr const wchar_t kDwgR21LoaderClass[] = L"NyDwgR21FileLoader";
constexpr const wchar_t kDwgR24LoaderClass[] = L"NyDwgR24FileLoader";
constexpr const wchar_t kDxfLoaderClass[] = L"NyDbDxfLoader";

// The size of the head the choice looks at, and the binary DXF sentinel at its start.
constexpr int kHeadSize = 24;
constexpr const char kBinaryDxfSentinel[] = "AUTOCAD BINARY DXF";
constexpr int kBinaryDxfSentinelLength = 18;
constexpr NyInt64 kBinaryDxfDataStart = 22;

NyRxClass* registeredClass(const wchar_t* name)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return nullptr;
  NyRxObjectPtr entry = classes->getAt(NyString(name));
  return NyRxClass::cast(entry.get());
}

// A new controller of the registered class: eNotInitializedYet when the class is not
// registered, eNotThatKindOfClass when it makes something that is not a filer controller.
NyDbFilerControllerPtr createController(const wchar_t* className)
{
  NyRxClass* cls = registeredClass(className);
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  if (object.isNull()) return NyDbFilerControllerPtr();
  if (!object->isKindOf(cls) || !NyDbFilerController::cast(object.get()))
    throw NyError_NotThatKindOfClass(object->isA(), cls);
  return NyDbFilerControllerPtr(NyDbFilerController::cast(object.get()));
}

// The DWG controller class of a version code: the thresholds, not the version names, decide.
const wchar_t* dwgControllerClass(int version, bool recover)
{
  if (version > NyDb::kDHL_1021) return kDwgR24LoaderClass;
  if (version > NyDb::kDHL_1800) return kDwgR21LoaderClass;
  if (version > NyDb::kDHL_1015) return kDwgR18LoaderClass;
  if (version <= NyDb::kDHL_1009) return recover ? kDwgR12RecoverClass : kDwgR12LoaderClass;
  return recover ? kDwgRecoverClass : kDwgFileLoaderClass;
}

// MSLTSCALE of files older than AC1021 maintenance release 15 is 0: they scale linetypes in
// model space by nothing but LTSCALE.
void applyVersionDefaultsBeforeConversion(NyDbDatabase* database, int version, int maintenance)
{
  if (version < NyDb::kDHL_1021 || (version == NyDb::kDHL_1021 && maintenance <= 14))
    database->setMSLTSCALE(false);
}

// WIPEOUTFRAME of files up to AC1024 comes from the wipeout-variables object of the named
// objects dictionary; without one the frames are shown (1).
void applyVersionDefaultsAfterConversion(NyDbDatabase* database, int version)
{
  if (version > NyDb::kDHL_1024) return;
  NyDbObjectPtr named = database->getNamedObjectsDictionaryId().openObject(NyDb::kForRead);
  NyDbDictionary* dictionary = NyDbDictionary::cast(named.get());
  NyDbObjectId entry;
  if (dictionary) entry = dictionary->getAt(NyString(NyDbNames::kWipeoutVars));
  NyRxClass* wipeoutVariables = registeredClass(NyDbNames::kWipeoutVariablesClass);
  // The variables object keeps its own frame setting; the drawing's value stands for it
  // while that class is not registered in this program.
  if (!entry.isNull() && wipeoutVariables) return;
  database->setWIPEOUTFRAME(1);
}

// Puts the database back out of its loading state on every way out of a read.
struct LoadingState
{
  NyDbDatabaseImpl* impl;
  ~LoadingState()
  {
    impl->m_pLoadAuditInfo = nullptr;
    impl->m_adjustmentDeferred = 0;
  }
};

// The maintenance release a file of the version is written with.
int maintenanceOfVersion(int version)
{
  switch (version)
  {
  case NyDb::kDHL_1014:
    return 9;
  case NyDb::kDHL_1015:
  case NyDb::kDHL_1024:
    return 6;
  case NyDb::kDHL_1021:
    return 25;
  case NyDb::kDHL_1027:
    return 105;
  case NyDb::kDHL_1032:
    return 55;
  default:
    return 0;
  }
}

// The database stands in the target version while it is written and returns to its own on
// every way out.
struct SavingVersion
{
  NyDbDatabaseImpl* impl;
  NyInt32 version;
  NyInt32 maintenance;
  SavingVersion(NyDbDatabaseImpl* databaseImpl, int target, int targetMaintenance)
      : impl(databaseImpl), version(databaseImpl->m_fileVersion),
        maintenance(databaseImpl->m_fileMaintVersion)
  {
    impl->m_fileVersion = target;
    impl->m_fileMaintVersion = targetMaintenance;
  }
  ~SavingVersion()
  {
    impl->m_fileVersion = version;
    impl->m_fileMaintVersion = maintenance;
  }
};

void writeDxf(NyDbDatabase* database, NyStreamBuf* stream, bool binary, int version,
              int maintenance, int precision)
{
  NyRxClass* writerClass = registeredClass(L"NyDbDxfWriter");
  if (!writerClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr made = writerClass->create();
  NyDbDxfWriter* writer = NyDbDxfWriter::cast(made.get());
  if (!writer) throw NyError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), writerClass);
  NySmartPtr<NyDbCommonDxfFilerImpl> filer;
  if (binary)
  {
    stream->putBytes(NyDbBinaryDxfFilerImpl::kSentinel, kBinaryDxfDataStart);
    filer = NyRxObjectImpl<NyDbBinaryDxfFilerImpl>::createObject().get();
  }
  else
  {
    filer = NyRxObjectImpl<NyDbAsciiDxfFilerImpl>::createObject().get();
    filer->setPrecision(precision);
  }
  writer->setStream(stream);
  writer->setDatabase(database);
  writer->setDwgVersion(version, maintenance);
  writer->setFiler(filer.get());
  writer->writeDatabase();
  writer->setFiler(nullptr);
}

void writeDwg(NyDbDatabase* database, NyStreamBuf* stream, int version, int maintenance)
{
  NyDwgFileWriterPtr writer = nyDwgNewFileWriter(version);
  if (writer.isNull()) throw NyError(eInvalidFileVersion);
  writer->setStream(stream);
  writer->setDwgVersion(version, maintenance);
  writer->writeFile(database);
}

bool isBinaryDxfHead(const char* head)
{
  for (int i = 0; i < kBinaryDxfSentinelLength; ++i)
  {
    char c = head[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kBinaryDxfSentinel[i]) return false;
  }
  return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Module

void NyDbIOModule::initApp()
{
  nyRxInitClasses(kFileClasses);
  nyDbAddProxyGraphicsDrawing();
}

void NyDbIOModule::uninitApp()
{
  nyDbRemoveProxyGraphicsDrawing();
  nyRxUninitClasses(kFileClasses);
}

NyDbIOModule* nyDbLoadIOModule()
{
  NyRxModule* module =
      nyRxLoadModule(NyString(L"QS_DbIO.qx"), &NyRxStaticModule<NyDbIOModule>::createModule);
  return static_cast<NyDbIOModule*>(module);
}

// ---------------------------------------------------------------------------------------------
// Loader choice

NyDbFilerControllerPtr NyDbIOModule::createLoader(NyStreamBuf* stream, bool recover)
{
  if (!stream) throw NyError(eInvalidInput);
  char head[kHeadSize + 1] = {};
  stream->seek(0, 0);
  // A stream shorter than the head (a tiny DXF file) is judged by what it has.
  const NyUInt64 length = stream->length();
  stream->getBytes(head, static_cast<NyUInt32>(length < kHeadSize ? length : kHeadSize));
  stream->seek(0, 0);

  NyDbFilerControllerPtr controller;
  if (head[0] == 'A' && head[1] == 'C')
  {
    head[6] = 0;
    const int version = dwgVersionFromHeaderName(head);
    if (version == NyDb::kDHL_Unknown) throw NyError(eInvalidFileVersion);
    controller = createController(dwgControllerClass(version, recover));
    if (!controller.isNull()) controller->setDwgVersion(version, 0);
  }
  else
  {
    controller = createController(kDxfLoaderClass);
    NyDbDxfLoader* loader = NyDbDxfLoader::cast(controller.get());
    if (!loader) throw NyError(eUnknownFileType);
    if (isBinaryDxfHead(head))
    {
      // The first group is group 0: a code byte that is not zero among the two bytes behind
      // the sentinel marks one-byte group codes.
      NySmartPtr<NyDbBinaryDxfFilerImpl> filer =
          NyRxObjectImpl<NyDbBinaryDxfFilerImpl>::createObject();
      filer->setCodeWidth(head[22] != 0 || head[23] != 0 ? 1 : 2);
      loader->setFiler(filer.get());
      stream->seek(kBinaryDxfDataStart, 0);
    }
    else
      loader->setFiler(NyRxObjectImpl<NyDbAsciiDxfFilerImpl>::createObject().get());
  }

  if (controller.isNull()) throw NyError(eUnknownFileType);
  controller->setStream(stream);
  return controller;
}

// ---------------------------------------------------------------------------------------------
// Read sequence

void NyDbIOModule::readDrawing(NyDbDatabase* database, NyStreamBuf* stream, bool partialLoad,
                               NyAuditInfo* auditInfo, const NyString& password,
                               bool /*allowCPConversion*/)
{
  if (!database || !stream) throw NyError(eInvalidInput);
  NyDbHostAppServices* services = database->appServices();
  NyDbDatabaseImpl* impl = database->dbImpl();
  LoadingState loading{impl};
  impl->m_adjustmentDeferred = 1;
  impl->m_pLoadAuditInfo = auditInfo;
  impl->m_fileName = stream->fileName();
  if (database->getBlockTableId().isNull())
  {
    database->setINSUNITS(0);
    if (NyRxSystemServices* system = nyrxSystemServices())
      impl->m_DWGCODEPAGE = static_cast<NyInt32>(system->systemCodePage());
  }

  NyDbFilerControllerPtr controller = createLoader(stream, auditInfo != nullptr);
  controller->setAuditInfo(auditInfo);
  controller->setPassword(password);
  const bool partial = partialLoad && !auditInfo && controller->isDwgLoader();
  NySmartPtr<NyRxEventImpl> events = nyRxEventImpl();
  if (partial)
  {
    controller->setPartialLoad(true);
    if (events) events->notifyPartialOpenStarting(database);
  }

  NyDbHostAppProgressMeter* meter = services ? services->newProgressMeter() : nullptr;
  controller->beginLoad(database, meter);
  int maintenance = 0;
  int version = controller->dwgVersion(&maintenance);

  if (controller->isDwgLoader())
  {
    controller->startProgress(nyDbHostMessage(database, 884));
    applyVersionDefaultsBeforeConversion(database, version, maintenance);
  }
  if (!partial)
  {
    controller->endLoad();
    database->setFileLoader(nullptr);
    database->addReactor(NyDbLayoutUpdater::instance());
  }
  controller->endProgress();
  version = controller->dwgVersion(&maintenance);

  // A scale list that names an erased object is dropped and made again.
  if (!impl->m_scaleListDictId.isNull() && impl->m_scaleListDictId.isErased())
    impl->m_scaleListDictId = NyDbObjectId();
  database->getScaleListDictionaryId(true);

  const bool dwgController =
      NyDwgFileLoader::desc() && controller->isKindOf(NyDwgFileLoader::desc());
  const bool dxfController = NyDbDxfLoader::cast(controller.get()) != nullptr;
  NyRxClass* recoverClass = registeredClass(kDwgRecoverClass);
  if (!dwgController && !dxfController && !(recoverClass && controller->isKindOf(recoverClass)))
    throw NyError(eUnknownFileType);
  if (auditInfo) auditInfo->printInfo(nyDbHostMessage(database, 791));

  if (!partial)
  {
    repairLayouts(database, dxfController);
    NyDbObjectPtr named = database->getNamedObjectsDictionaryId().openObject(NyDb::kForWrite);
    if (NyDbDictionary* dictionary = NyDbDictionary::cast(named.get()))
    {
      if (dictionary->has(NyString(NyDbNames::kDecomposeDataKey)))
        dictionary->remove(NyString(NyDbNames::kDecomposeDataKey));
    }
  }
  nyDbEnsureDefaultMaterials(database);
  nyCreateBuiltInVisualStyles(database);
  applyVersionDefaultsAfterConversion(database, version);
  impl->m_pLoadAuditInfo = nullptr;
  database->setMultiThreadedMode(0);
  if (events) events->notifyOpenComplete(database);
}

// ---------------------------------------------------------------------------------------------
// Save sequence

void NyDbIOModule::writeFile(NyDbDatabase* database, NyStreamBuf* stream, int fileType,
                             int version, bool /*saveThumbnail*/, int dxfPrecision)
{
  if (!database || !stream || fileType < 0 || fileType > 2) throw NyError(eInvalidInput);
  NyDbDatabaseImpl* impl = database->dbImpl();
  if (version == 0) version = database->originalFileVersion();
  // A drawing still loading on demand is read completely first: the file may be the one written.
  if (NyDbFilerController* loader = database->fileLoader())
  {
    loader->endLoad();
    database->setFileLoader(nullptr);
  }
  impl->m_TDUUPDATE = NyTimeStamp(NyTimeStamp::kInitUniversalTime);
  const int maintenance = maintenanceOfVersion(version);
  SavingVersion saving(impl, version, maintenance);
  if (fileType == 0)
    writeDwg(database, stream, version, maintenance);
  else
    writeDxf(database, stream, fileType == 2, version, maintenance, dxfPrecision);
}

NyTimeStamp NyDbIOModule::readUpdateTime(NyStreamBuf* stream)
{
  NyDbFilerControllerPtr controller = createLoader(stream, false);
  NyRxClass* r18 = registeredClass(kDwgR18LoaderClass);
  if (r18 && controller->isKindOf(r18))
  {
    if (NyDwgFileLoader* loader = NyDwgFileLoader::cast(controller.get()))
    {
      loader->setStream(stream);
      return loader->lastUpdateTime();
    }
  }
  return NyTimeStamp();
}

NyResBufPtr NyDbIOModule::objectToResBuf(const NyDbObject* object, const NyString& appNames)
{
  return nyDbObjectToResBuf(object, appNames);
}
