// NyDbMlineStyle: names and elements of multiline styles, and the standard style.
#include "NyDbMlineStyle.h"

#include "NyDbDwgClassMap.h"
#include "NyDbFileNames.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbMlineStyle, NyDbObject, 73)

NyDbMlineStyle::NyDbMlineStyle() : NyDbObject(new NyDbMlineStyleImpl()) {}

NyString NyDbMlineStyle::name() const
{
  assertReadEnabled();
  return styleImpl()->m_name;
}

void NyDbMlineStyle::setName(const NyString& name)
{
  assertWriteEnabled();
  styleImpl()->m_name = name;
}

int NyDbMlineStyle::numElements() const
{
  assertReadEnabled();
  return static_cast<int>(styleImpl()->m_elements.size());
}

void NyDbMlineStyle::getElementAt(int index, double& offset, NyCmColor& color,
                                  NyDbObjectId& linetypeId) const
{
  assertReadEnabled();
  if (index < 0 || index >= numElements()) throw NyError(eInvalidIndex);
  const NyDbMlineStyleImpl::Element& element = styleImpl()->m_elements[index];
  offset = element.offset;
  color = element.color;
  linetypeId = element.linetypeId;
}

int NyDbMlineStyle::addElement(double offset, const NyCmColor& color,
                               const NyDbObjectId& linetypeId)
{
  assertWriteEnabled();
  styleImpl()->m_elements.push_back({offset, color, linetypeId});
  return numElements() - 1;
}

NyDbMlineStylePtr NyDbMlineStyle::createStandard(const NyDbObjectId& byLayerLinetypeId)
{
  NyDbMlineStylePtr style = nyDbCreateObject<NyDbMlineStyle>();
  style->setName(NyString(NyDbNames::kStandard));
  const NyCmColor byLayer(NyCmEntityColor::kByLayer);
  style->addElement(0.5, byLayer, byLayerLinetypeId);
  style->addElement(-0.5, byLayer, byLayerLinetypeId);
  return style;
}
