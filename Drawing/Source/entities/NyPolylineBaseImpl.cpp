// NyPolylineBaseImpl: the DXF reading of a vertex sequence, its audit and its post-load step.
#include "NyPolylineBaseImpl.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"

#include <cstdarg>

namespace
{
NyString formatted(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  NyString text;
  text.formatV(format, args);
  va_end(args);
  return text;
}

// The id a reader answers; a failing read gives the null id and sets `failed`.
template <class Read> NyDbObjectId idOrNull(Read read, bool& failed)
{
  try
  {
    return read();
  }
  catch (const NyError&)
  {
    failed = true;
    return NyDbObjectId();
  }
}
} // namespace

NyResult readDxfSubentities(NyPolylineBaseImpl* impl, NyDbEntity* owner, NyDbDxfFiler* filer)
{
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  if (!bag) impl->setSettled();
  NyDbFilerController* controller = filer->controller();
  for (;;)
  {
    if (filer->nextItem() != 0)
    {
      if (bag && filer->atEOF()) return eOk;
      throw NyError(eBadDxfSequence);
    }
    NyString type;
    filer->rdString(type);
    filer->pushBackItem();
    NyDbObjectPtr object(controller ? controller->readDxfObject(filer) : nullptr, kNyRxObjAttach);
    if (type == NyString(L"SEQEND"))
    {
      if (!object.isNull())
      {
        impl->setSequenceEndId(object->objectId());
        object->setOwnerId(owner->objectId());
      }
      return eOk;
    }
    if (object.isNull()) continue;
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    if (entity && impl->acceptsClass(object->isA()))
    {
      object->setOwnerId(NyDbObjectId());
      impl->appendEntity(entity);
      continue;
    }
    // A foreign entity ends the sequence: the owner's block takes it when it can.
    NyDbObjectPtr blockObject = owner->ownerId().openObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
    if (block && entity)
    {
      object->setOwnerId(NyDbObjectId());
      block->appendNyDbEntity(entity);
      return eOk;
    }
    const NyString message =
        formatted(L"Invalid subentity type %ls", nyDbObjectDescription(object.get()).c_str());
    if (NyAuditInfo* audit = controller ? controller->auditInfo() : nullptr)
    {
      audit->errorsFound(1);
      audit->errorsFixed(1);
      audit->printError(owner, message, NyString(L"Invalid"), NyString(L"Removed"));
    }
    else if (NyDbDatabase* db = filer->database())
      db->appServices()->warning(message);
    return eOk;
  }
}

void NyPolylineBaseImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbCurveImpl::audit(object, auditInfo);
  NyEntitySeqEndContainer::audit(auditInfo);
  NyDbEntity* owner = NyDbEntity::cast(object);
  const bool fix = auditInfo->fixErrors();
  int count = 0;
  if (owner)
  {
    bool ownerLayerFailed = false, ownerLinetypeFailed = false;
    const NyDbObjectId ownerLayer = idOrNull([&]() { return owner->layerId(); }, ownerLayerFailed);
    const NyDbObjectId ownerLinetype =
        idOrNull([&]() { return owner->linetypeId(); }, ownerLinetypeFailed);
    const NyCmEntityColor ownerColor = owner->entityColor();
    const NyString should(L"Should match to owner");
    for (const NyDbObjectId& id : *static_cast<NyEntityContainer*>(this))
    {
      if (id.isNull() || id.isErased()) continue;
      NyDbObjectPtr subObject = id.openObject(fix ? NyDb::kForWrite : NyDb::kForRead);
      NyDbEntity* sub = NyDbEntity::cast(subObject.get());
      if (!sub || NyString(sub->isA()->name()) == NyString(L"AcDbFaceRecord")) continue;
      bool layerFailed = ownerLayerFailed, linetypeFailed = ownerLinetypeFailed;
      const NyDbObjectId layer = idOrNull([&]() { return sub->layerId(); }, layerFailed);
      if (layerFailed || layer != ownerLayer)
      {
        auditInfo->printError(
            sub, formatted(L"Layer %ls doesn't match to owner", nyDbIdDescription(layer).c_str()),
            should, formatted(L"Set to default Layer \"%ls\"", owner->layer().c_str()));
        ++count;
        if (fix) sub->entityImpl()->m_layerId = ownerLayer;
      }
      const NyDbObjectId linetype = idOrNull([&]() { return sub->linetypeId(); }, linetypeFailed);
      if (linetypeFailed || linetype != ownerLinetype)
      {
        auditInfo->printError(
            sub,
            formatted(L"LineType %ls doesn't match to owner", nyDbIdDescription(linetype).c_str()),
            should, formatted(L"Set to default LineType \"%ls\"", owner->linetype().c_str()));
        ++count;
        if (fix) sub->entityImpl()->m_linetypeId = ownerLinetype;
      }
      if (sub->entityColor().color() != ownerColor.color())
      {
        auditInfo->printError(
            sub, formatted(L"Color %d doesn't match to owner", static_cast<int>(sub->colorIndex())),
            should, formatted(L"Set to %d", static_cast<int>(owner->colorIndex())));
        ++count;
        if (fix) sub->entityImpl()->m_color = ownerColor;
      }
    }
  }
  if (m_surfaceType != 0 && m_surfaceType != 5 && m_surfaceType != 6 && m_surfaceType != 8)
  {
    auditInfo->printError(
        object, formatted(L"Curves and smooth surface type (%d)", static_cast<int>(m_surfaceType)),
        formatted(L"Not %d, %d, %d, or %d", 0, 5, 6, 8), formatted(L"Set to %d", 0));
    ++count;
    if (fix) m_surfaceType = 0;
  }
  if (count > 0)
  {
    auditInfo->errorsFound(count);
    if (fix) auditInfo->errorsFixed(count);
  }
}

void NyPolylineBaseImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                        NyAuditInfo* auditInfo)
{
  NyDbCurveImpl::composeForLoad(object, saveFormat, version, auditInfo);
  ensureSequenceEnd();
}
