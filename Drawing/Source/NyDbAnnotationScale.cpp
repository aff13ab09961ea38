// NyDbAnnotationScale: the named scale context of the drawing's annotation scales.
#include "NyDbAnnotationScale.h"

#include "NyDbFileNames.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbAnnotationScale, NyDbObjectContext)

NyDbAnnotationScalePtr NyDbAnnotationScale::create(const NyString& name, double paperUnits,
                                                   double drawingUnits)
{
  NyDbAnnotationScale* scale = new NyRxObjectImpl<NyDbAnnotationScale>();
  scale->m_name = name;
  scale->m_paperUnits = paperUnits;
  scale->m_drawingUnits = drawingUnits;
  return NyDbAnnotationScalePtr(scale, kNyRxObjAttach);
}

NyResult NyDbAnnotationScale::setName(const NyString& name)
{
  if (name.isEmpty()) return eInvalidInput;
  m_name = name;
  return eOk;
}

NyString NyDbAnnotationScale::collectionName() const
{
  return NyString(NyDbNames::kAnnotationScales);
}
