// NyDbEntity audit: the common entity data (plot-style name, index colour, linetype scale,
// linetype, layer and material references).
#include "NyDbEntity.h"

#include "NyAuditInfo.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMaterial.h"

namespace
{
enum Message : unsigned int
{
  kMsgNotPositive = 544,
  kMsgInvalid = 554,
  kMsgSetToReal = 559,
  kMsgDefaultLayer = 564,
  kMsgDefaultLinetype = 565,
  kMsgNameAndReal = 586,
  kMsgColorValue = 588,
  kMsgLayerId = 589,
  kMsgLinetypeId = 590,
  kMsgPlotStyleNameId = 592,
  kMsgSetToByLayer = 607,
  kMsgMaterialId = 608,
  kMsgMaterialSetToByLayer = 609
};

// Whether the id opens for read as an object of class T; an error while opening counts as no.
template <class T> bool opensAs(const NyDbObjectId& id)
{
  try
  {
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    return T::cast(object.get()) != nullptr;
  }
  catch (const NyError&)
  {
    return false;
  }
}

void makeWritable(NyDbObject* object)
{
  if (!object->isWriteEnabled()) object->upgradeOpen();
}
} // namespace

void NyDbEntityImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::audit(object, auditInfo);
  NyDbDatabase* db = object->database();
  const bool fix = auditInfo->fixErrors();
  const NyString invalid = nyDbHostMessage(db, kMsgInvalid);
  int errors = 0;

  if (m_plotStyleNameType == NyDb::kPlotStyleNameById && db)
  {
    const NyDbObjectId id = plotStyleNameId();
    NyDbObjectPtr dictObject = db->getPlotStyleNameDictionaryId(true).openObject(NyDb::kForRead);
    NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
    bool good = dict && dict->has(id);
    if (good)
    {
      NyDbObjectPtr entry = id.openObject(NyDb::kForRead);
      good = !entry.isNull();
    }
    if (!good)
    {
      ++errors;
      auditInfo->printError(object,
                            nyDbHostMessage(db, kMsgPlotStyleNameId, nyDbIdDescription(id).c_str()),
                            invalid, nyDbHostMessage(db, kMsgSetToByLayer));
      if (fix)
      {
        makeWritable(object);
        setPlotStyleNameType(NyDb::kPlotStyleNameByLayer);
        setPlotStyleNameId(NyDbObjectId());
      }
    }
  }

  if (m_color.colorMethod() > NyCmEntityColor::kByColor)
  {
    NyInt16 index = m_color.colorIndex();
    if (!nyDbAuditColorIndex(index, auditInfo, nyDbAppServicesOf(db)))
    {
      auditInfo->printError(object, nyDbHostMessage(db, kMsgColorValue), NyString(), NyString());
      // Without fixing the index is still out of range; storing it back would throw and end
      // the audit of the whole drawing at this entity.
      if (fix)
      {
        makeWritable(object);
        m_color.setColorIndex(index);
      }
    }
  }

  if (!(m_linetypeScale > 0.0))
  {
    ++errors;
    auditInfo->printError(
        object, nyDbHostMessage(db, kMsgNameAndReal, L"LinetypeScale", m_linetypeScale),
        nyDbHostMessage(db, kMsgNotPositive), nyDbHostMessage(db, kMsgSetToReal, 1.0));
    if (fix)
    {
      makeWritable(object);
      m_linetypeScale = 1.0;
    }
  }

  const NyDbObjectId linetype = linetypeId();
  if (!opensAs<NyDbLinetypeTableRecord>(linetype))
  {
    ++errors;
    auditInfo->printError(object,
                          nyDbHostMessage(db, kMsgLinetypeId, nyDbIdDescription(linetype).c_str()),
                          invalid, nyDbHostMessage(db, kMsgDefaultLinetype, NyDbNames::kByLayer));
    if (fix && db)
    {
      makeWritable(object);
      m_linetypeId = db->dbImpl()->m_linetypeByLayerId;
    }
  }

  const NyDbObjectId layer = layerId();
  if (!opensAs<NyDbLayerTableRecord>(layer))
  {
    ++errors;
    auditInfo->printError(object,
                          nyDbHostMessage(db, kMsgLayerId, nyDbIdDescription(layer).c_str()),
                          invalid, nyDbHostMessage(db, kMsgDefaultLayer, L"0"));
    if (fix && db)
    {
      makeWritable(object);
      m_layerId = db->dbImpl()->m_layerZeroId;
    }
  }

  const NyDbObjectId material = materialId();
  if (!material.isNull())
  {
    bool good = opensAs<NyDbMaterial>(material);
    if (good)
    {
      NyDbObjectPtr dictObject =
          db ? db->getMaterialDictionaryId(false).openObject(NyDb::kForRead) : NyDbObjectPtr();
      NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
      good = dict && dict->has(material);
    }
    if (!good)
    {
      ++errors;
      auditInfo->printError(
          object, nyDbHostMessage(db, kMsgMaterialId, nyDbIdDescription(material).c_str()), invalid,
          nyDbHostMessage(db, kMsgMaterialSetToByLayer));
      if (fix && db)
      {
        makeWritable(object);
        setMaterialIdRaw(db->getMaterialByLayerId());
        setMaterialKind(0);
      }
    }
  }

  if (errors == 0) return;
  auditInfo->errorsFound(errors);
  if (fix) auditInfo->errorsFixed(errors);
}
