// NyGiForObliqueExtCalc: the extents calculator that slanted text in shape fonts is measured
// with. It reports regeneration kind 4 instead of 7, so the text drawing gives it the glyphs
// alone, without the style's underline, overline and strikethrough lines (those are added for
// raw text, or for extents kind 7 only).
#ifndef NY_GI_FOR_OBLIQUE_EXT_CALC_H
#define NY_GI_FOR_OBLIQUE_EXT_CALC_H

#include "Gi/NyGiExtCalc.h"

class NyGiForObliqueExtCalc : public NyGiExtCalc
{
public:
  NyGiRegenType regenType() const override { return kNyGiRenderCommand; }
};

#endif
