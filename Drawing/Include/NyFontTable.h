// NyFontTable: the process-wide table of loaded fonts, keyed by font request, with the fonts
// that need no file (a simple stroke font, a tolerance-symbol font and a one-space shape font),
// and the loading of fonts from files (SHX by extension, everything else through the TrueType
// engine published under "TT_FONT_ENGINE").
#ifndef NY_FONT_TABLE_H
#define NY_FONT_TABLE_H

#include "NyFont.h"
#include "NyMutex.h"
#include "NyStreamBuf.h"

#include <map>
#include <vector>

// A font request: flags (bit 25 bold, 24 italic, 8-15 character set, 0-7 pitch and family),
// file name, typeface and an extra value carried into keys and to the TrueType engine.
typedef NyFontIdentity NyFontDescriptor;

class NyFontTable : public NyMutex
{
public:
  NyFontTable();
  ~NyFontTable();

  // "_File#<file>#_Font#<typeface>#" with bold, italic, character set, pitch and family and
  // the extra value appended ("%ls%ls%ls%03d%03d%02d").
  static NyString makeKey(const NyFontDescriptor& descriptor);

  // The font stored under the key (null for none); `path` is set only when found.
  NyFont* lookup(const NyString& key, NyString& path);
  // Adds the entry when the key is absent.
  void insert(const NyString& key, NyFont* font, const NyString& path);
  // Removes every entry; the built-in fonts stay.
  void clear();
  NyFont* fontAt(unsigned index);
  void removeAt(unsigned index);
  unsigned count() const { return unsigned(m_fonts.size()); }
  // Keeps a font alive for as long as the table lives (fonts handed out without a key).
  void keep(NyFont* font);

  NyFont* defaultFont() const { return m_defaultFont.get(); }
  NyFont* gdtFont() const { return m_gdtFont.get(); }
  NyFont* shapeFont() const { return m_shapeFont.get(); }
  void setDefaultFont(NyFont* font) { m_defaultFont = NyFontPtr(font); }
  void setGdtFont(NyFont* font) { m_gdtFont = NyFontPtr(font); }

  // SHX fonts by their ".shx" extension, other files through the TrueType engine.
  NyFontPtr loadFont(const NyString& path);
  NyFontPtr loadTrueTypeFont(const NyFontDescriptor& descriptor, const NyString& path);
  // The default font for an unreadable path or a failed load.
  NyFontPtr loadShxFont(const NyString& path);
  NyFontPtr createTrueTypeFont(const NyString& path, const NyFontDescriptor& descriptor);

private:
  struct KeyOrder
  {
    bool operator()(const NyString& a, const NyString& b) const { return a.compare(b) < 0; }
  };
  struct Entry
  {
    NyString path;
    NyFontPtr font;
  };

  NyFontPtr m_defaultFont;
  NyFontPtr m_gdtFont;
  NyFontPtr m_shapeFont;
  std::map<NyString, Entry, KeyOrder> m_fonts;
  std::vector<NyFontPtr> m_kept;
};

// The table (null before the root module creates it).
NyFontTable* nyFontTable();
void nyCreateFontTable();
void nyReleaseFontTable();
// Clears the loaded fonts under the table's lock.
void clearLoadedFonts();
// A new instance of the built-in linetype-shape font (TRACK1, ZIG, BOX, CIRC1, BAT, AMZIGZAG).
NyFontPtr nyCreateLinetypeShapeFont();

// Font files: whether the path names a readable file, and a read stream over it (null when it
// cannot be opened).
bool nyFontFileReadable(const NyString& path);
NyStreamBufPtr nyFontOpenFile(const NyString& path);

#endif
