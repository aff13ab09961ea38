// NyDbEntity drawing: the traits an entity sets for the geometry it draws.
#include "NyDbEntity.h"

#include "Gi/NyGiMapper.h"
#include "Gi/NyGiSubEntityTraits.h"

NyUInt32 NyDbEntity::setAttributes(NyGiDrawableTraits* drawableTraits)
{
  NyUInt32 flags = NyDbObject::setAttributes(drawableTraits) | 0x1;
  NyGiSubEntityTraits* traits = NyGiSubEntityTraits::cast(drawableTraits);
  // A vectorizer reports a class of its own and offers its traits face by protocol only.
  if (!traits && drawableTraits) traits = dynamic_cast<NyGiSubEntityTraits*>(drawableTraits);
  if (traits)
  {
    assertReadEnabled();
    NyDbEntityImpl* entity = entityImpl();
    const NyUInt32 mask = traits->optionalTraitsMask();
    traits->setLayer(entity->layerId().stub());
    traits->setTrueColor(entity->m_color);
    traits->setLineType(entity->linetypeId().stub());
    traits->setLineTypeScale(entity->m_linetypeScale);
    if (mask & NyGiSubEntityTraits::kMaterialTraits)
    {
      traits->setMaterial(entity->materialId().stub());
      traits->setMapper(entity->materialMapper());
      // The traits number the two shadow bits the other way round.
      int shadows = 0;
      if (!entity->castShadows()) shadows |= NyGiSubEntityTraits::kShadowsDoesNotCast;
      if (!entity->receiveShadows()) shadows |= NyGiSubEntityTraits::kShadowsDoesNotReceive;
      traits->setShadowFlags(shadows);
    }
    traits->setLineWeight(nyDbIndexToLineWeight(entity->m_lineWeightIndex));
    traits->setThickness(entity->thickness());
    traits->setTransparency(entity->m_transparency);
    if (mask & NyGiSubEntityTraits::kPlotStyleTrait)
    {
      const int type = entity->plotStyleNameType();
      traits->setPlotStyleName(
          type, type == NyDb::kPlotStyleNameById ? entity->plotStyleNameId().stub() : nullptr);
    }
  }
  if (visibility() == NyDb::kInvisible) flags |= 0x10;
  return flags;
}
