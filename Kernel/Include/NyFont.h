// NyFont: the font interface as far as the runtime's text code needs it (glyph presence).
#ifndef NY_FONT_H
#define NY_FONT_H

#include "NyRxObject.h"

class NyFont : public NyRxObject
{
public:
  // True when the font has a glyph for the character.
  virtual bool hasCharacter(wchar_t ch) const = 0;
};

#endif
