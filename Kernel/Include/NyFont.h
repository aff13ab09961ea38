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

  // Metrics and raw data that writers of other formats read; a font without them keeps these
  // defaults. Heights are in the font's own units: above the baseline, the whole height
  // (shape fonts: above plus below), and the TrueType correction (0 for shape fonts).
  virtual double heightAbove() const { return 0.0; }
  virtual double totalHeight() const { return 0.0; }
  virtual double heightCorrection() const { return 0.0; }
  virtual bool isShapeFont() const { return false; }
  // `size` bytes from `offset` of the table whose four characters, in memory order, make up
  // `tag` (0: the whole font file; 0x66637474, "ttcf": the whole collection) into `buffer`; with
  // a null buffer the table's size; 0xFFFFFFFF when the font has no such data.
  virtual NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const
  {
    return 0xFFFFFFFF;
  }
  // The font's flag word.
  virtual NyUInt32 flags() const { return 0; }
};

class NyFontServices : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyFontServices);
};

typedef NySmartPtr<NyFont> NyFontPtr;
typedef NySmartPtr<NyFontServices> NyFontServicesPtr;

#endif
