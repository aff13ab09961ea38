// DxfLoadResolver: the deferred work of a DXF read, kept by the filer controller, and the
// resolver that creates layers an entity names but the file never defines.
#include "NyDbDxfLoadResolver.h"

#include "NyDbDatabase.h"
#include "NyDbEntity.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"
#include "NyDbLayerTableRecord.h"

void DxfLoadResolver::registerOrRun(DxfLoadResolver* resolver, NyDbDxfFiler* filer)
{
  if (!resolver) return;
  resolver->m_pFiler = filer;
  NyDbFilerController* controller = filer ? filer->controller() : nullptr;
  if (controller)
    controller->pushResolver(resolver);
  else
    resolver->resolve();
}

void NyDbFilerController::pushResolver(DxfLoadResolver* resolver)
{
  // The head pointer owns one reference; each resolver owns its successor.
  resolver->addRef();
  resolver->m_pNext = m_pResolvers;
  if (m_pResolvers) m_pResolvers->release();
  m_pResolvers = resolver;
}

void NyDbFilerController::runResolvers()
{
  while (m_pResolvers)
  {
    DxfLoadResolverPtr current(m_pResolvers);
    current->resolve();
    m_pResolvers = current->m_pNext.get();
    if (m_pResolvers) m_pResolvers->addRef();
    current->m_pNext = nullptr;
    current->release();
  }
}

NyDbFilerController::~NyDbFilerController()
{
  // Unlinked one by one: a long list must not release itself recursively.
  while (m_pResolvers)
  {
    DxfLoadResolver* current = m_pResolvers;
    m_pResolvers = current->m_pNext.get();
    if (m_pResolvers) m_pResolvers->addRef();
    current->m_pNext = nullptr;
    current->release();
  }
}

DxfLoadResolverPtr MissingLayerReferenceResolver::create(const NyDbObjectId& entityId,
                                                         const NyString& layerName)
{
  DxfLoadResolverPtr resolver(new NyRxObjectImpl<MissingLayerReferenceResolver>(), kNyRxObjAttach);
  MissingLayerReferenceResolver* missing =
      static_cast<MissingLayerReferenceResolver*>(resolver.get());
  missing->m_entityId = entityId;
  missing->m_layerName = layerName;
  return resolver;
}

void MissingLayerReferenceResolver::resolve()
{
  if (m_entityId.isNull() || m_entityId.isErased()) return;
  NyDbObjectPtr object = m_entityId.safeOpenObject(NyDb::kForWrite);
  NyDbEntity* entity = NyDbEntity::cast(object.get());
  if (!entity) throw NyError(eNotThatKindOfClass);
  NyDbDatabase* db = m_pFiler && m_pFiler->database() ? m_pFiler->database() : entity->database();
  if (!db) throw NyError(eNoDatabase);
  NyDbObjectPtr tableObject = db->getLayerTableId().safeOpenObject(NyDb::kForRead);
  NyDbSymbolTable* layers = NyDbSymbolTable::cast(tableObject.get());
  if (!layers) throw NyError(eNotThatKindOfClass);
  NyDbObjectId layerId = layers->getAt(m_layerName, false);
  if (layerId.isNull())
  {
    if (!NyDbLayerTableRecord::desc())
      throw NyError(NyString(L"NyDbLayerTableRecord is not loaded"));
    NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
    NyDbFilerController* controller = m_pFiler ? m_pFiler->controller() : nullptr;
    // A recovering read keeps the name as the file spelt it; the audit repairs it later.
    if (controller && controller->auditInfo())
      layer->recordImpl()->setNameRaw(m_layerName);
    else
      layer->setName(m_layerName);
    tableObject->upgradeOpen();
    layerId = layers->add(layer.get());
  }
  entity->setLayer(layerId, true, false);
}

DxfLoadResolverPtr ColorNameDxfLoadResolver::create(const NyDbObjectId& entityId,
                                                    const NyString& colorKey)
{
  DxfLoadResolverPtr resolver(new NyRxObjectImpl<ColorNameDxfLoadResolver>(), kNyRxObjAttach);
  ColorNameDxfLoadResolver* named = static_cast<ColorNameDxfLoadResolver*>(resolver.get());
  named->m_entityId = entityId;
  named->m_colorKey = colorKey;
  return resolver;
}

void ColorNameDxfLoadResolver::resolve()
{
  if (m_entityId.isNull() || m_entityId.isErased()) return;
  NyDbObjectPtr object = m_entityId.safeOpenObject(NyDb::kForWrite);
  if (NyDbEntity* entity = NyDbEntity::cast(object.get()))
    NyDbEntityImpl::getImpl(entity)->linkNamedColor(m_colorKey);
}
