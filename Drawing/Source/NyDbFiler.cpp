// NyDbFiler and NyDbDxfFiler: the base behaviours of every filer, the group-code kinds, the
// optional writers and the moving of result-buffer items.
#include "NyDbFiler.h"

#include "Ge/NyGeContext.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFilerController.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbHostAppServices.h"
#include "NyDbStub.h"
#include "NyHandleTree.h"
#include "NyStreamBuf.h"
#include "NyError.h"
#include "NyResBuf.h"
#include "NyRxClass.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyDbFiler, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbDxfFiler, NyDbFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyDbDwgFiler, NyDbFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyDbFilerController, NyRxObject)

NyDbObject* NyDbFilerController::loadObject(int)
{
  return nullptr;
}

void NyDbFilerController::beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter)
{
  setDatabase(database);
  m_pMeter = meter;
  if (database) database->setFileLoader(this);
}

void NyDbFilerController::endLoad()
{
  loadAllObjects();
}

void NyDbFilerController::loadAllObjects()
{
  NyDbDatabase* db = database();
  if (!db) return;
  NyHandleTree* tree = db->dbImpl()->m_pHandleTree;
  if (!tree) return;
  // Opening one object can make new stubs (references to handles the map did not list), so
  // the ids are collected first.
  NyDbObjectIdArray pending;
  tree->forEach([&](NyDbStub* stub) {
    if (stub->flags(NyDbStub::kUnloaded) && !stub->flags(NyDbStub::kPermanentlyErased))
      pending.append(NyDbObjectId(stub));
  });
  for (const NyDbObjectId& id : pending)
  {
    if (!id.stub()->flags(NyDbStub::kUnloaded)) continue;
    // One unreadable object does not end the load: it is reported with its handle and the
    // others are still read.
    try
    {
      NyDbObjectPtr object;
      id.openObject(object, NyDb::kForRead, true);
    }
    catch (const NyError& error)
    {
      if (NyDbHostAppServices* services = nyDbAppServicesOf(db))
        services->warning(error.description() + L" (" + id.getHandle().ascii() + L")");
    }
  }
}

void NyDbFilerController::startProgress(const NyString& text)
{
  if (m_pMeter) m_pMeter->start(text);
}

void NyDbFilerController::setProgressLimit(int limit)
{
  if (m_pMeter) m_pMeter->setLimit(limit);
}

void NyDbFilerController::stepProgress()
{
  if (m_pMeter) m_pMeter->meterProgress();
}

void NyDbFilerController::stopProgress()
{
  if (m_pMeter) m_pMeter->stop();
}

void NyDbFilerController::endProgress()
{
  NyDbHostAppProgressMeter* meter = m_pMeter;
  m_pMeter = nullptr;
  if (!meter) return;
  meter->stop();
  if (NyDbHostAppServices* services = nyDbAppServicesOf(database()))
    services->releaseProgressMeter(meter);
}

// ---------------------------------------------------------------------------------------------
// Group-code kinds

namespace
{
struct CodeRange
{
  int first;
  int last;
  NyUInt8 kind;
};

// The kinds by range; every code not listed has kind 0.
const CodeRange kCodeRanges[] = {
    {-4, -4, kDxfString},
    {-2, -2, kDxfHardPointerId},
    {-1, -1, kDxfSoftPointerId},
    {0, 4, kDxfString},
    {5, 5, kDxfHandle},
    {6, 8, kDxfName},
    {9, 9, kDxfString},
    {10, 19, kDxfPoint},
    {20, 49, kDxfReal},
    {50, 59, kDxfAngle},
    {60, 79, kDxfInt16},
    {90, 99, kDxfInt32},
    {100, 102, kDxfString},
    {105, 105, kDxfHandle},
    {110, 119, kDxfPoint},
    {120, 149, kDxfReal},
    {160, 169, kDxfInt64},
    {170, 179, kDxfInt16},
    {210, 219, kDxfPoint},
    {220, 220, kDxfReal},
    {221, 223, kDxfPoint},
    {230, 230, kDxfReal},
    {231, 233, kDxfPoint},
    {270, 279, kDxfInt16},
    {280, 289, kDxfInt8},
    {290, 299, kDxfBool},
    {300, 309, kDxfString},
    {310, 319, kDxfBinaryChunk},
    {320, 329, kDxfObjectId},
    {330, 339, kDxfSoftPointerId},
    {340, 349, kDxfHardPointerId},
    {350, 359, kDxfSoftOwnershipId},
    {360, 369, kDxfHardOwnershipId},
    {370, 389, kDxfInt16},
    {390, 399, kDxfObjectId},
    {400, 409, kDxfInt16},
    {410, 419, kDxfString},
    {420, 429, kDxfInt32},
    {430, 439, kDxfString},
    {440, 459, kDxfInt32},
    {460, 469, kDxfReal},
    {470, 479, kDxfString},
    {999, 1002, kDxfString},
    {1003, 1003, kDxfLayerName},
    {1004, 1004, kDxfBinaryChunk},
    {1005, 1005, kDxfHandle},
    {1010, 1013, kDxfPoint},
    {1020, 1023, kDxfReal},
    {1030, 1033, kDxfReal},
    {1040, 1042, kDxfReal},
    {1070, 1070, kDxfInt16},
    {1071, 1071, kDxfInt32},
    {5001, 5001, kDxfReal},
    {5002, 5002, kDxfPoint},
    {5003, 5003, kDxfInt16},
    {5004, 5004, kDxfAngle},
    {5005, 5005, kDxfString},
    {5006, 5006, kDxfHardPointerId},
    {5008, 5008, kDxfAngle},
    {5009, 5009, kDxfPoint},
    {5010, 5010, kDxfInt32},
    {5020, 5020, kDxfString},
};

// Three byte tables: -6..479, 999..1071 and 5000..5020.
struct CodeTables
{
  NyUInt8 low[486];
  NyUInt8 xdata[73];
  NyUInt8 resbuf[21];
  CodeTables()
  {
    for (auto& k : low)
      k = 0;
    for (auto& k : xdata)
      k = 0;
    for (auto& k : resbuf)
      k = 0;
    for (const CodeRange& range : kCodeRanges)
      for (int code = range.first; code <= range.last; ++code)
      {
        if (code >= -6 && code <= 479)
          low[code + 6] = range.kind;
        else if (code >= 999 && code <= 1071)
          xdata[code - 999] = range.kind;
        else if (code >= 5000 && code <= 5020)
          resbuf[code - 5000] = range.kind;
      }
  }
};

const CodeTables& codeTables()
{
  static const CodeTables tables;
  return tables;
}
} // namespace

int nyDxfCodeType(int groupCode)
{
  const CodeTables& tables = codeTables();
  if (groupCode >= -6 && groupCode <= 479) return tables.low[groupCode + 6];
  if (groupCode >= 999 && groupCode <= 1071) return tables.xdata[groupCode - 999];
  if (groupCode >= 5000 && groupCode <= 5020) return tables.resbuf[groupCode - 5000];
  return kDxfNone;
}

// ---------------------------------------------------------------------------------------------
// NyDbFiler

NyResult NyDbFiler::filerStatus() const
{
  throw NyError(eNotApplicable);
}

void NyDbFiler::resetFilerStatus()
{
  throw NyError(eNotApplicable);
}

NyDbDatabase* NyDbFiler::database() const
{
  NyDbFilerController* owner = controller();
  return owner ? owner->database() : nullptr;
}

int NyDbFiler::dwgVersion(int* maintenanceVersion) const
{
  if (NyDbFilerController* owner = controller()) return owner->dwgVersion(maintenanceVersion);
  if (maintenanceVersion) *maintenanceVersion = NyDb::kMReleaseCurrent;
  return NyDb::kDHL_CURRENT;
}

void NyDbFiler::setController(NyDbFilerController*)
{
  throw NyError(eNotApplicable);
}

NyDbFilerController* NyDbFiler::controller() const
{
  return nullptr;
}

NyAuditInfo* NyDbFiler::auditInfo() const
{
  NyDbFilerController* owner = controller();
  return owner ? owner->auditInfo() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// NyDbDxfFiler base behaviours

void NyDbDxfFiler::seek(NyInt64, int)
{
  throw NyError(eNotApplicable);
}
NyUInt64 NyDbDxfFiler::tell() const
{
  throw NyError(eNotApplicable);
}
int NyDbDxfFiler::precision() const
{
  throw NyError(eNotApplicable);
}
void NyDbDxfFiler::setPrecision(int)
{
  throw NyError(eNotApplicable);
}
bool NyDbDxfFiler::atEndOfSubclass()
{
  throw NyError(eNotApplicable);
}
bool NyDbDxfFiler::atEndOfObject()
{
  throw NyError(eNotApplicable);
}
bool NyDbDxfFiler::atExtendedData()
{
  throw NyError(eNotApplicable);
}
bool NyDbDxfFiler::atSubclassData(const NyString&)
{
  throw NyError(eNotApplicable);
}
bool NyDbDxfFiler::atEmbeddedObjectStart()
{
  throw NyError(eNotApplicable);
}
int NyDbDxfFiler::nextItem()
{
  throw NyError(eNotApplicable);
}
void NyDbDxfFiler::pushBackItem()
{
  throw NyError(eNotApplicable);
}

NyResBufPtr NyDbDxfFiler::nextResBuf()
{
  const int code = nextItem();
  NyResBufPtr item = NyResBuf::newRb(code);
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
  {
    NyString text;
    rdString(text);
    item->setString(text);
    break;
  }
  case kDxfBool:
    item->setBool(rdBool());
    break;
  case kDxfInt8:
    item->setInt8(rdInt8());
    break;
  case kDxfInt16:
    item->setInt16(rdInt16());
    break;
  case kDxfInt32:
    item->setInt32(rdInt32());
    break;
  case kDxfInt64:
    item->setInt64(rdInt64());
    break;
  case kDxfReal:
    item->setDouble(rdDouble());
    break;
  case kDxfAngle:
    item->setDouble(rdAngle());
    break;
  case kDxfPoint:
  {
    NyGePoint3d point;
    rdPoint3d(point);
    item->setPoint3d(point);
    break;
  }
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    rdBinaryChunk(bytes);
    item->setBinaryChunk(bytes);
    break;
  }
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
  {
    // The item keeps the handle, so that it can be moved to another database.
    const NyDbObjectId id = rdObjectId();
    if (code < 0)
      item->setObjectId(id);
    else
      item->setHandle(id.getHandle());
    break;
  }
  default:
    break;
  }
  return item;
}

void NyDbDxfFiler::writeResBuf(const NyResBuf* item)
{
  const int code = item->restype();
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
    wrString(code, item->getString());
    break;
  case kDxfBool:
    wrBool(code, item->getBool());
    break;
  case kDxfInt8:
    wrInt8(code, item->getInt8());
    break;
  case kDxfInt16:
    wrInt16(code, item->getInt16());
    break;
  case kDxfInt32:
    wrInt32(code, item->getInt32());
    break;
  case kDxfInt64:
    wrInt64(code, item->getInt64());
    break;
  case kDxfReal:
    wrDouble(code, item->getDouble(), kDfltPrec);
    break;
  case kDxfAngle:
    wrAngle(code, item->getDouble(), kDfltPrec);
    break;
  case kDxfPoint:
    wrPoint3d(code, item->getPoint3d(), kDfltPrec);
    break;
  case kDxfBinaryChunk:
    wrBinaryChunk(code, item->getBinaryChunk());
    break;
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    wrObjectId(code, item->getObjectId(database()));
    break;
  default:
    break;
  }
}

void NyDbDxfFiler::copyItem(NyDbDxfFiler* source)
{
  const int code = source->nextItem();
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
  {
    NyString text;
    source->rdString(text);
    wrString(code, text);
    break;
  }
  case kDxfBool:
    wrBool(code, source->rdBool());
    break;
  case kDxfInt8:
    wrInt8(code, source->rdInt8());
    break;
  case kDxfInt16:
    wrInt16(code, source->rdInt16());
    break;
  case kDxfInt32:
    wrInt32(code, source->rdInt32());
    break;
  case kDxfInt64:
    wrInt64(code, source->rdInt64());
    break;
  case kDxfReal:
    wrDouble(code, source->rdDouble(), kDfltPrec);
    break;
  case kDxfAngle:
    wrAngle(code, source->rdAngle(), kDfltPrec);
    break;
  case kDxfPoint:
  {
    NyGePoint3d point;
    source->rdPoint3d(point);
    wrPoint3d(code, point, kDfltPrec);
    break;
  }
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    source->rdBinaryChunk(bytes);
    wrBinaryChunk(code, bytes);
    break;
  }
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    wrObjectId(code, source->rdObjectId());
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Helpers and optional writers

void NyDbDxfFiler::wrSubclassMarker(const NyString& name)
{
  wrString(100, name);
}

void NyDbDxfFiler::wrEmbeddedObjectStart()
{
  wrString(101, NyString(L"Embedded Object"));
}

void NyDbDxfFiler::wrStringOpt(int groupCode, const NyString& value)
{
  if (includesDefaultValues() || !value.isEmpty()) wrString(groupCode, value);
}

#define NY_DXF_OPT_WRITER(Name, Type)                                                              \
  void NyDbDxfFiler::Name##Opt(int groupCode, Type value, Type defaultValue)                       \
  {                                                                                                \
    if (includesDefaultValues() || value != defaultValue) Name(groupCode, value);                  \
  }
NY_DXF_OPT_WRITER(wrBool, bool)
NY_DXF_OPT_WRITER(wrInt8, NyInt8)
NY_DXF_OPT_WRITER(wrUInt8, NyUInt8)
NY_DXF_OPT_WRITER(wrInt16, NyInt16)
NY_DXF_OPT_WRITER(wrUInt16, NyUInt16)
NY_DXF_OPT_WRITER(wrInt32, NyInt32)
NY_DXF_OPT_WRITER(wrUInt32, NyUInt32)
NY_DXF_OPT_WRITER(wrInt64, NyInt64)
NY_DXF_OPT_WRITER(wrUInt64, NyUInt64)
#undef NY_DXF_OPT_WRITER

void NyDbDxfFiler::wrObjectIdOpt(int groupCode, const NyDbObjectId& value)
{
  if (includesDefaultValues() || !value.isNull()) wrObjectId(groupCode, value);
}

namespace
{
// Doubles differ when either is NaN (NaN never equals anything).
bool differs(double value, double defaultValue)
{
  return std::isnan(value) || std::isnan(defaultValue) || value != defaultValue;
}
} // namespace

void NyDbDxfFiler::wrAngleOpt(int groupCode, double value, double defaultValue, int precision)
{
  if (includesDefaultValues() || differs(value, defaultValue)) wrAngle(groupCode, value, precision);
}

void NyDbDxfFiler::wrDoubleOpt(int groupCode, double value, double defaultValue, int precision)
{
  if (includesDefaultValues() || differs(value, defaultValue))
    wrDouble(groupCode, value, precision);
}

void NyDbDxfFiler::wrPoint2dOpt(int groupCode, const NyGePoint2d& value,
                                const NyGePoint2d& defaultValue, int precision)
{
  if (includesDefaultValues() || !value.isEqualTo(defaultValue, nyGeDefaultTol))
    wrPoint2d(groupCode, value, precision);
}

void NyDbDxfFiler::wrPoint3dOpt(int groupCode, const NyGePoint3d& value,
                                const NyGePoint3d& defaultValue, int precision)
{
  if (includesDefaultValues() || !value.isEqualTo(defaultValue, nyGeDefaultTol))
    wrPoint3d(groupCode, value, precision);
}

void NyDbDxfFiler::wrVector2dOpt(int groupCode, const NyGeVector2d& value,
                                 const NyGeVector2d& defaultValue, int precision)
{
  if (includesDefaultValues() || !value.isEqualTo(defaultValue, nyGeDefaultTol))
    wrVector2d(groupCode, value, precision);
}

void NyDbDxfFiler::wrVector3dOpt(int groupCode, const NyGeVector3d& value,
                                 const NyGeVector3d& defaultValue, int precision)
{
  if (includesDefaultValues() || !value.isEqualTo(defaultValue, nyGeDefaultTol))
    wrVector3d(groupCode, value, precision);
}

void NyDbDxfFiler::wrBinaryChunk(int groupCode, const NyBinaryData& bytes)
{
  wrBinaryChunk(groupCode, bytes.getPtr(), static_cast<NyUInt32>(bytes.length()));
}

NyString NyDbDxfFiler::rdString()
{
  NyString text;
  rdString(text);
  return text;
}

// ---------------------------------------------------------------------------------------------
// NyDbDwgFiler defaults

NyGeVector3d NyDbDwgFiler::rdExtrusion()
{
  return rdVector3d();
}

void NyDbDwgFiler::wrExtrusion(const NyGeVector3d& value)
{
  wrVector3d(value);
}
