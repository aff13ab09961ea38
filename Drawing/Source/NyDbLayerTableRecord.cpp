// NyDbLayerTableRecord: the switches and properties of layers.
#include "NyDbLayerTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayerTableRecord, NyDbSymbolTableRecord, 51)

NyDbLayerTableRecord::NyDbLayerTableRecord() : NyDbSymbolTableRecord(new NyDbLayerTableRecordImpl())
{
  layerImpl()->m_color.setColorIndex(7);
}

bool NyDbLayerTableRecord::isOff() const
{
  assertReadEnabled();
  return layerImpl()->m_isOff;
}
void NyDbLayerTableRecord::setIsOff(bool off)
{
  assertWriteEnabled();
  layerImpl()->m_isOff = off;
}
bool NyDbLayerTableRecord::isFrozen() const
{
  assertReadEnabled();
  return (layerImpl()->m_flags & 1) != 0;
}
void NyDbLayerTableRecord::setIsFrozen(bool frozen)
{
  assertWriteEnabled();
  layerImpl()->m_flags = frozen ? (layerImpl()->m_flags | 1) : (layerImpl()->m_flags & ~1);
}
bool NyDbLayerTableRecord::isLocked() const
{
  assertReadEnabled();
  return (layerImpl()->m_flags & 4) != 0;
}
void NyDbLayerTableRecord::setIsLocked(bool locked)
{
  assertWriteEnabled();
  layerImpl()->m_flags = locked ? (layerImpl()->m_flags | 4) : (layerImpl()->m_flags & ~4);
}
bool NyDbLayerTableRecord::isPlottable() const
{
  assertReadEnabled();
  return layerImpl()->m_isPlottable;
}
void NyDbLayerTableRecord::setIsPlottable(bool plottable)
{
  assertWriteEnabled();
  layerImpl()->m_isPlottable = plottable;
}
NyCmColor NyDbLayerTableRecord::color() const
{
  assertReadEnabled();
  return layerImpl()->m_color;
}
void NyDbLayerTableRecord::setColor(const NyCmColor& color)
{
  assertWriteEnabled();
  layerImpl()->m_color = color;
}
NyDbObjectId NyDbLayerTableRecord::linetypeObjectId() const
{
  assertReadEnabled();
  return layerImpl()->m_linetypeId;
}
void NyDbLayerTableRecord::setLinetypeObjectId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  layerImpl()->m_linetypeId = id;
}
NyInt32 NyDbLayerTableRecord::lineWeight() const
{
  assertReadEnabled();
  return layerImpl()->m_lineWeight;
}
void NyDbLayerTableRecord::setLineWeight(NyInt32 lineWeight)
{
  assertWriteEnabled();
  layerImpl()->m_lineWeight = lineWeight;
}
