// NyGiExtCalc: a vectorizer that measures the extents of whatever is drawn into it: its
// processor's output ends in an extents accumulator. Callers reset it, draw one or more
// drawables, and read the box.
//
// Layer state never hides geometry from the extents and by-layer values are not looked up:
// the traits are used as the drawable sets them. A drawable that declares its extents
// (setExtents) contributes those two corners and nothing more until the next draw. Counting is
// left to the concrete class (usually NyStaticRxObject<NyGiExtCalc>).
#ifndef NY_GI_EXT_CALC_H
#define NY_GI_EXT_CALC_H

#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiExtAccum.h"

class NyGiExtCalc : public NyGiBaseVectorizer
{
public:
  // NyError(eNotInitializedYet) when the graphics-interface module is not initialised.
  NyGiExtCalc();
  ~NyGiExtCalc() override;

  NyGiRegenType regenType() const override { return kNyGiForExtents; }
  bool regenAbort() const override { return m_bAbort; }
  void setContext(NyGiContext* context) override;
  void affectTraits(const NyGiSubEntityTraitsData*, NyGiSubEntityTraitsData&) override {}
  const NyGiSubEntityTraitsData& effectiveTraits() const override { return m_traits; }
  void draw(const NyGiDrawable* drawable) const override;
  void setExtents(const NyGePoint3d* newExtents) override;

  // Forgets everything measured.
  void resetExtents();
  // False, with extents untouched, while nothing was measured.
  bool getExtents(NyGeExtents3d& extents) const;
  NyGiExtAccum& accumulator() const { return *m_pExtAccum; }

private:
  mutable bool m_bAbort = false;
  NyGiExtAccumPtr m_pExtAccum;
};

#endif
