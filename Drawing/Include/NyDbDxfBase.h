// NyDbDxfBase and its four subclasses: stand-ins that read the groups of a DXF entity whose
// name (DIMENSION, INSERT, POLYLINE, VERTEX) covers several classes, learn which class is
// meant, make an entity of that class in their place (same object id) and let it read the same
// groups again.
//
// An emulation object lives for one entity and is never left in a database nor written. dxfIn
// answers eBadDxfSequence when the groups name no class (a dimension type above 6); an
// unregistered target class raises NyError "NyDbNyDb<Class>is not loaded".
#ifndef NY_DB_DXF_BASE_H
#define NY_DB_DXF_BASE_H

#include "NyDbEntity.h"

class NyDbDxfBase : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfBase);

  // Reads the kind, hands the id to the new entity, rewinds the filer and lets it read.
  NyResult dxfIn(NyDbDxfFiler* filer) override;
  // The common groups of a file with subclass markers (owner, paper-space flag).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  // The class made for the kind read; false when none fits.
  virtual bool createEntity(NyDbEntityPtr& entity) = 0;

  NyInt16 flags() const { return m_flags; }
  NyDbEntity* createdEntity() const { return m_created.get(); }

protected:
  NyDbDxfBase() = default;
  // Scans groups, taking group 70 into the flags: the first one (firstOnly) or the last one.
  void scanFlags(NyDbDxfFiler* filer, bool stopAtExtendedData, bool firstOnly);
  // Makes the entity of the registered class of that name.
  bool make(const wchar_t* className, NyDbEntityPtr& entity);

  NyInt16 m_flags = 0;
  NyDbEntityPtr m_created;
};

class NyDbDxfDimension : public NyDbDxfBase
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfDimension);
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  bool createEntity(NyDbEntityPtr& entity) override;
};

class NyDbDxfVertex : public NyDbDxfBase
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfVertex);
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  bool createEntity(NyDbEntityPtr& entity) override;
};

class NyDbDxfInsert : public NyDbDxfBase
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfInsert);
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  bool createEntity(NyDbEntityPtr& entity) override;
};

class NyDbDxfPolyline : public NyDbDxfBase
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfPolyline);
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  bool createEntity(NyDbEntityPtr& entity) override;

private:
  // Tells the loader which class reads the VERTEX entities that follow.
  void setVertexClass(NyDbDxfFiler* filer);
};

#endif
