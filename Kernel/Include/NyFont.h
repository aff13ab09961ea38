// NyFont: the font interface that text drawing asks for glyphs, and NyFontServices, the
// service that finds fonts (published in the system registry under nyFontServicesKey).
//
// The runtime registers both classes at start-up; the font subsystem supplies the objects.
#ifndef NY_FONT_H
#define NY_FONT_H

#include "NyRxObject.h"

class NyFont : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyFont);

  // True when the font has a glyph for the character.
  virtual bool hasCharacter(wchar_t character) const = 0;
};

class NyFontServices : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyFontServices);
};

typedef NySmartPtr<NyFont> NyFontPtr;
typedef NySmartPtr<NyFontServices> NyFontServicesPtr;

#endif
