// The entity overrule families (transform, visibility, geometry) that the public entity
// operations consult before the entity's own sub* virtuals, and the entity protocol extension
// that draws an entity from its stored graphics data.
//
// Each family's default for each operation goes on with the next applicable overrule of the
// subject's class and, when none is left, calls the entity's own virtual; an overrule that
// changes nothing for a call simply calls its base. Overrules are consulted only while
// overruling is switched on (NyRxOverrule::setOverrulingEnabled).
#ifndef NY_DB_ENTITY_OVERRULES_H
#define NY_DB_ENTITY_OVERRULES_H

#include "NyDbEntity.h"

class NyGiWorldDraw;

class NyDbTransformOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(NyDbTransformOverrule);

  virtual NyResult transformBy(NyDbEntity* subject, const NyGeMatrix3d& xform);
  virtual NyResult getTransformedCopy(const NyDbEntity* subject, const NyGeMatrix3d& xform,
                                      NyDbEntityPtr& copy);
  virtual NyResult explode(const NyDbEntity* subject, NyRxObjectPtrArray& entitySet);

protected:
  NyDbTransformOverrule() = default;
};

class NyDbVisibilityOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(NyDbVisibilityOverrule);

  virtual NyDb::Visibility visibility(const NyDbEntity* subject);
  virtual NyResult setVisibility(NyDbEntity* subject, NyDb::Visibility visibility, bool doSubents);

protected:
  NyDbVisibilityOverrule() = default;
};

class NyDbGeometryOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(NyDbGeometryOverrule);

  virtual NyResult getGeomExtents(const NyDbEntity* subject, NyGeExtents3d& extents);

protected:
  NyDbGeometryOverrule() = default;
};

// Draws an entity from the graphics data it keeps (proxy entities and classes whose drawing
// code is not available); registered by the file modules on the classes that need it.
class NyDbEntityWithGrDataPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbEntityWithGrDataPE);

  virtual bool worldDraw(const NyDbEntity* entity, NyGiWorldDraw* worldDraw) = 0;

protected:
  NyDbEntityWithGrDataPE() = default;
};

#endif
