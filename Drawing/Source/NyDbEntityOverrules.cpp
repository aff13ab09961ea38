// The entity overrule families: run-time classes and the defaults that continue the chain.
#include "NyDbEntityOverrules.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbTransformOverrule, NyRxOverrule)
NY_NO_CONS_DEFINE_MEMBERS(NyDbVisibilityOverrule, NyRxOverrule)
NY_NO_CONS_DEFINE_MEMBERS(NyDbGeometryOverrule, NyRxOverrule)
NY_NO_CONS_DEFINE_MEMBERS(NyDbEntityWithGrDataPE, NyRxObject)

namespace
{
// The next applicable overrule of the family after `current`, or null.
template <class Family> Family* next(const Family* current, const NyRxObject* subject)
{
  NyRxOverrule* overrule = current->findNextOverrule(subject);
  return overrule ? Family::cast(overrule) : nullptr;
}
} // namespace

NyResult NyDbTransformOverrule::transformBy(NyDbEntity* subject, const NyGeMatrix3d& xform)
{
  NyDbTransformOverrule* overrule = next(this, subject);
  return overrule ? overrule->transformBy(subject, xform) : subject->subTransformBy(xform);
}

NyResult NyDbTransformOverrule::getTransformedCopy(const NyDbEntity* subject,
                                                   const NyGeMatrix3d& xform, NyDbEntityPtr& copy)
{
  NyDbTransformOverrule* overrule = next(this, subject);
  return overrule ? overrule->getTransformedCopy(subject, xform, copy)
                  : subject->subGetTransformedCopy(xform, copy);
}

NyResult NyDbTransformOverrule::explode(const NyDbEntity* subject, NyRxObjectPtrArray& entitySet)
{
  NyDbTransformOverrule* overrule = next(this, subject);
  return overrule ? overrule->explode(subject, entitySet) : subject->subExplode(entitySet);
}

NyDb::Visibility NyDbVisibilityOverrule::visibility(const NyDbEntity* subject)
{
  NyDbVisibilityOverrule* overrule = next(this, subject);
  return overrule ? overrule->visibility(subject) : subject->subVisibility();
}

NyResult NyDbVisibilityOverrule::setVisibility(NyDbEntity* subject, NyDb::Visibility visibility,
                                               bool doSubents)
{
  NyDbVisibilityOverrule* overrule = next(this, subject);
  return overrule ? overrule->setVisibility(subject, visibility, doSubents)
                  : subject->subSetVisibility(visibility, doSubents);
}

NyResult NyDbGeometryOverrule::getGeomExtents(const NyDbEntity* subject, NyGeExtents3d& extents)
{
  NyDbGeometryOverrule* overrule = next(this, subject);
  return overrule ? overrule->getGeomExtents(subject, extents)
                  : subject->subGetGeomExtents(extents);
}
