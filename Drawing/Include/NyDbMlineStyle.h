// NyDbMlineStyle: the multiline styles of a drawing: a name and its line elements (offset,
// colour, linetype).
#ifndef NY_DB_MLINESTYLE_H
#define NY_DB_MLINESTYLE_H

#include "NyCmColor.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

#include <vector>

class NyDbMlineStyleImpl : public NyDbObjectImpl
{
public:
  struct Element
  {
    double offset;
    NyCmColor color;
    NyDbObjectId linetypeId;
  };
  NyString m_name;
  NyString m_description;
  std::vector<Element> m_elements;
};

class NyDbMlineStyle : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbMlineStyle);

  NyDbMlineStyle();

  NyString name() const;
  void setName(const NyString& name);
  int numElements() const;
  void getElementAt(int index, double& offset, NyCmColor& color, NyDbObjectId& linetypeId) const;
  // Adds an element; answers its index.
  int addElement(double offset, const NyCmColor& color, const NyDbObjectId& linetypeId);

  // A new style "Standard" with two elements at offsets 0.5 and -0.5, colour by layer and the
  // given linetype.
  static NySmartPtr<NyDbMlineStyle> createStandard(const NyDbObjectId& byLayerLinetypeId);

private:
  NyDbMlineStyleImpl* styleImpl() const { return static_cast<NyDbMlineStyleImpl*>(impl()); }
};

typedef NySmartPtr<NyDbMlineStyle> NyDbMlineStylePtr;

#endif
