// NyGiMaterial: the texture classes, the material map's texture and source rules, and the
// registration of the material traits interface.
#include "Gi/NyGiMaterial.h"

#include "NyError.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiMaterialTexture, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyGiImageFileTexture, NyGiMaterialTexture)
NY_CONS_DEFINE_MEMBERS(NyGiSceneTexture, NyGiMaterialTexture)
NY_NO_CONS_DEFINE_MEMBERS(NyGiProceduralTexture, NyGiMaterialTexture)
NY_CONS_DEFINE_MEMBERS(NyGiWoodTexture, NyGiProceduralTexture)
NY_CONS_DEFINE_MEMBERS(NyGiMarbleTexture, NyGiProceduralTexture)
NY_CONS_DEFINE_MEMBERS(NyGiGenericTexture, NyGiProceduralTexture)
NY_NO_CONS_DEFINE_MEMBERS(NyGiMaterialTraits, NyRxObject)

bool NyGiImageFileTexture::isEqualTexture(const NyGiMaterialTexture& other) const
{
  const NyGiImageFileTexture* image = NyGiImageFileTexture::cast(&other);
  return image && image->m_fileName == m_fileName;
}

bool NyGiSceneTexture::isEqualTexture(const NyGiMaterialTexture& other) const
{
  return NyGiSceneTexture::cast(&other) != nullptr;
}

bool NyGiWoodTexture::isEqualTexture(const NyGiMaterialTexture& other) const
{
  const NyGiWoodTexture* wood = NyGiWoodTexture::cast(&other);
  return wood && wood->m_color1 == m_color1 && wood->m_color2 == m_color2 &&
         wood->m_radialNoise == m_radialNoise && wood->m_axialNoise == m_axialNoise &&
         wood->m_grainThickness == m_grainThickness;
}

bool NyGiMarbleTexture::isEqualTexture(const NyGiMaterialTexture& other) const
{
  const NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(&other);
  return marble && marble->m_stoneColor == m_stoneColor && marble->m_veinColor == m_veinColor &&
         marble->m_veinSpacing == m_veinSpacing && marble->m_veinWidth == m_veinWidth;
}

NyGiGenericTexture::NyGiGenericTexture()
    : m_definition(NyGiVariant::cast(NyGiVariant::desc()->create().get()))
{
  if (m_definition.isNull()) throw NyError(eNotInitializedYet);
}

NyGiGenericTexture::~NyGiGenericTexture() = default;

bool NyGiGenericTexture::isEqualTexture(const NyGiMaterialTexture& other) const
{
  const NyGiGenericTexture* generic = NyGiGenericTexture::cast(&other);
  return generic && generic->m_definition->isEqual(*m_definition);
}

void NyGiGenericTexture::setDefinition(const NyGiVariant& definition)
{
  m_definition->assign(definition);
}

void NyGiGenericTexture::definition(NyGiVariant& definition) const
{
  definition.assign(*m_definition);
}

void NyGiMaterialMap::setSource(NyInt32 source)
{
  if (source == m_source) return;
  m_source = source;
  m_texture = nullptr;
}

NyString NyGiMaterialMap::sourceFileName() const
{
  const NyGiImageFileTexture* image = NyGiImageFileTexture::cast(m_texture.get());
  return (m_source == kFile && image) ? image->sourceFileName() : NyString();
}

void NyGiMaterialMap::setSourceFileName(const NyString& name)
{
  const NyGiImageFileTexture* image = NyGiImageFileTexture::cast(m_texture.get());
  if (m_source == kFile && image && image->sourceFileName() == name) return;
  NySmartPtr<NyGiImageFileTexture> texture = nyGiCreateTexture<NyGiImageFileTexture>();
  texture->setSourceFileName(name);
  m_source = kFile;
  m_texture = texture.get();
}

void NyGiMaterialMap::setTexture(NyGiMaterialTexture* texture)
{
  m_texture = nullptr;
  m_source = kFile;
  if (!texture) return;
  m_texture = texture;
  if (NyGiImageFileTexture::cast(texture))
    m_source = kFile;
  else if (NyGiSceneTexture::cast(texture))
    m_source = kScene;
  else
    m_source = kProcedural;
}

namespace
{
// Exact comparison of the mapper's fields (the kernel library does not take the geometry
// library's tolerances).
bool sameMapper(const NyGiMapper& a, const NyGiMapper& b)
{
  if (a.projection() != b.projection() || a.uTiling() != b.uTiling() ||
      a.vTiling() != b.vTiling() || a.autoTransform() != b.autoTransform())
    return false;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      if (a.transform()(row, column) != b.transform()(row, column)) return false;
  return true;
}
} // namespace

bool NyGiMaterialMap::operator==(const NyGiMaterialMap& other) const
{
  if (m_source != other.m_source || m_blendFactor != other.m_blendFactor ||
      !sameMapper(m_mapper, other.m_mapper))
    return false;
  if (m_texture.isNull() || other.m_texture.isNull())
    return m_texture.isNull() && other.m_texture.isNull();
  return m_texture->isEqualTexture(*other.m_texture);
}
