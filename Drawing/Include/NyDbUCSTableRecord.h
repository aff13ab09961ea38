// NyDbUCSTableRecord: a named user coordinate system (origin, x and y axes, orthographic base
// origins), and NyDbUCSTable.
#ifndef NY_DB_UCS_TABLE_RECORD_H
#define NY_DB_UCS_TABLE_RECORD_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbSymbolTable.h"

#include <utility>
#include <vector>

class NyDbUCSTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  NyGePoint3d m_origin;
  NyGeVector3d m_xAxis{1.0, 0.0, 0.0};
  NyGeVector3d m_yAxis{0.0, 1.0, 0.0};
  NyInt32 m_orthoType = 0;
  double m_elevation = 0.0;
  NyDbObjectId m_baseUcsId;
  // One origin per orthographic view type (1..6).
  std::vector<std::pair<NyInt32, NyGePoint3d>> m_orthoOrigins;
};

class NyDbUCSTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbUCSTableRecord);
  NyDbUCSTableRecord();

  NyGePoint3d origin() const;
  void setOrigin(const NyGePoint3d& origin);
  NyGeVector3d xAxis() const;
  // Stored normalised; a zero vector is NyError(eInvalidInput).
  void setXAxis(const NyGeVector3d& axis);
  NyGeVector3d yAxis() const;
  void setYAxis(const NyGeVector3d& axis);
  // The origin kept for an orthographic view type, else the record's origin.
  NyGePoint3d ucsBaseOrigin(int orthoType) const;
  // An origin at (0,0,0) removes the entry of that type.
  void setUcsBaseOrigin(const NyGePoint3d& origin, int orthoType);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbUCSTableRecordImpl* ucsImpl() const;
};
typedef NySmartPtr<NyDbUCSTableRecord> NyDbUCSTableRecordPtr;

class NyDbUCSTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"UCS"; }
};

NY_DB_DECLARE_TABLE(NyDbUCSTable)

#endif
