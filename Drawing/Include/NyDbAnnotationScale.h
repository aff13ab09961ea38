// NyDbAnnotationScale: the least of an annotation scale that the drawing's current scale
// (CANNOSCALE) needs: a context of the "ACDB_ANNOTATIONSCALES" collection known by its name, with
// the paper and drawing units it stands for.
#ifndef NY_DB_ANNOTATION_SCALE_H
#define NY_DB_ANNOTATION_SCALE_H

#include "NyDbObjectContext.h"

class NyDbAnnotationScale : public NyDbObjectContext
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScale);

  // A counted scale of the name, one paper unit to one drawing unit.
  static NySmartPtr<NyDbAnnotationScale> create(const NyString& name, double paperUnits = 1.0,
                                                double drawingUnits = 1.0);

  NyString name() const override { return m_name; }
  NyResult setName(const NyString& name) override;
  std::intptr_t uniqueIdentifier() const override { return reinterpret_cast<std::intptr_t>(this); }
  NyString collectionName() const override;
  double paperUnits() const { return m_paperUnits; }
  double drawingUnits() const { return m_drawingUnits; }

protected:
  NyDbAnnotationScale() = default;

private:
  NyString m_name;
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
};
typedef NySmartPtr<NyDbAnnotationScale> NyDbAnnotationScalePtr;

#endif
