// NyDbLayerTableRecord: the layers of a drawing: colour, linetype, lineweight and the on, frozen,
// locked and plot switches.
#ifndef NY_DB_LAYERTABLERECORD_H
#define NY_DB_LAYERTABLERECORD_H

#include "NyCmColor.h"
#include "NyDbSymbolTableRecord.h"

class NyDbLayerTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Bit 0 frozen, bit 1 frozen in new viewports, bit 2 locked.
  NyUInt8 m_flags = 0;
  bool m_isOff = false;
  bool m_isPlottable = true;
  NyCmColor m_color;
  NyDbObjectId m_linetypeId;
  // Hundredths of a millimetre; -1 by layer, -2 by block, -3 the default.
  NyInt32 m_lineWeight = -3;
};

class NyDbLayerTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbLayerTableRecord);

  // A layer with colour 7, the default lineweight, on, thawed, unlocked and plotted.
  NyDbLayerTableRecord();

  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  NyCmColor color() const;
  void setColor(const NyCmColor& color);
  NyDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const NyDbObjectId& id);
  NyInt32 lineWeight() const;
  void setLineWeight(NyInt32 lineWeight);

private:
  NyDbLayerTableRecordImpl* layerImpl() const
  {
    return static_cast<NyDbLayerTableRecordImpl*>(impl());
  }
};

typedef NySmartPtr<NyDbLayerTableRecord> NyDbLayerTableRecordPtr;

#endif
