// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: the marker entities that frame a block's
// entity list and close the list of sub-entities (attributes, vertices) of their owner.
//
// Markers have no geometry of their own: they take the common entity data only, draw nothing
// and have no extents.
#ifndef NY_DB_BLOCK_BEGIN_H
#define NY_DB_BLOCK_BEGIN_H

#include "NyDbEntity.h"

class NyDbBlockBegin : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockBegin);
  NyDbBlockBegin() = default;

  // Files carry the owning block's name after the common data. An anonymous name ("*U5") read
  // gives a block that is not anonymous yet its name; other names are read and dropped.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
  // A DXF BLOCK carries the data of its block's record (name, flags, base point, external
  // reference path, description): reading puts them on the owner record, writing takes them
  // from it. The release 12 form has no owner group: the record is found by name, or made and
  // added to the block table when the block table has none of that name.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  void dxfOutFieldsR12(NyDbDxfFiler* filer) const override;
};

class NyDbBlockEnd : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockEnd);
  NyDbBlockEnd() = default;

  // DXF: the entity's groups and the subclass marker "AcDbBlockEnd"; release 12: the layer.
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  void dxfOutFieldsR12(NyDbDxfFiler* filer) const override;
};

class NyDbSequenceEnd : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbSequenceEnd);
  NyDbSequenceEnd() = default;

  // A sequence end goes only with its owner: erasing it is eCannotBeErasedByCaller.
  NyResult subErase(bool erasing) override;
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
};

#endif
