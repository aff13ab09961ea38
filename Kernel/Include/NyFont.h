// NyFont: the font interface through which text is measured and drawn one character at a time,
// the records passed with every character (NyFontRenderProps) and that identify a font
// (NyFontIdentity), and NyFontServices, the service that finds fonts for text styles (published
// in the system registry under "NyDbFontServices").
//
// A font never sees a whole string: the caller walks the string, asks the font for each
// character's geometry and advance, and moves its pen by the advance. Characters are drawn in
// font units with their origin at the pen; callers scale by text height / aboveBaseline() (0
// counts as 1). A character the font cannot draw gives eCharacterNotFound and an advance (0, 0).
#ifndef NY_FONT_H
#define NY_FONT_H

#include "NyArray.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyGePoint2d;
class NyGePoint3d;
class NyGiCommonDraw;
class NyGiConveyorGeometry;
class NyGiTextStyle;
class NyStreamBuf;

// What a caller passes with every character it draws or measures.
struct NyFontRenderProps
{
  enum Flags : NyUInt16
  {
    kVertical = 0x002,
    kUnderline = 0x004,
    kOverline = 0x008,
    kLastChar = 0x010, // forget the per-string position stack after the character
    kBoxOnly = 0x040,  // no geometry; pen-up moves count for the box
    kNoFaceNormals = 0x080,
    kStrikeThrough = 0x200,
    kNoExtentsGeometry = 0x400,
    kTriangles = 0x800
  };

  // Shape fonts multiply the advance's x by it; TrueType fonts add (factor - 1) times their
  // mean character width.
  double spacingFactor = 1.0;
  NyUInt16 flags = 0;
  // Text quality percent (TrueType flattening).
  NyUInt16 quality = 50;
  NyUInt32 spare = 0;
};

// A font request and what an opened font reports of itself.
struct NyFontIdentity
{
  enum Flags : NyUInt32
  {
    kCharsetMask = 0xFF00,
    kItalic = 0x1000000,
    kBold = 0x2000000
  };
  // Bits 0-7 pitch and family, 8-15 character set, 24 italic, 25 bold.
  NyUInt32 flags = 0;
  NyString fileName;
  // A leading "@" asks for the vertical form of a face.
  NyString typeface;
  // 1: a symbol font (capital height measured on "M").
  NyUInt32 kind = 0;
};

class NyFont : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyFont);

  // Bits of kindFlags().
  enum KindFlags : NyUInt32
  {
    kBigFont = 0x001,
    kUnifont = 0x002,
    kShapes10 = 0x004,
    kShapes11 = 0x008,
    kHasSignShapes = 0x010, // a shape font that defines shapes 127 and 248
    kTrueType = 0x020,
    kShapes11Exact = 0x100,
    kResourceFont = 0x200,
    kShxMask = 0x1DF
  };

  // Which kind of font file was read.
  NyUInt32 kindFlags() const { return m_kindFlags; }
  void setKindFlags(NyUInt32 flags) { m_kindFlags = flags; }
  bool isShxKind() const { return (m_kindFlags & kShxMask) != 0; }

  // Reads the whole font from the stream (positioned anywhere).
  virtual NyResult openFromStream(NyStreamBuf* stream);
  // Draws one character through a draw context's raw geometry (null: only the advance).
  virtual NyResult renderChar(int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                              const NyFontRenderProps& props);
  // Draws one character into a conveyor geometry (null: only the advance).
  virtual NyResult renderCharToConveyor(int ch, NyGePoint2d& advance,
                                        NyGiConveyorGeometry* geometry,
                                        const NyFontRenderProps& props);
  virtual NyGePoint2d originShift() const;
  // Above and below the baseline in font units (below positive downwards for shape fonts,
  // negative for TrueType fonts).
  virtual double aboveBaseline() const { return 0.0; }
  virtual double belowBaseline() const { return 0.0; }
  // Every code the font defines, ascending; returns the count.
  virtual int collectCodes(NyArray<int>& codes) const;
  virtual bool hasCode(int ch) const { return false; }
  virtual double fullHeight() const { return aboveBaseline() + belowBaseline(); }
  virtual double innerLeading() const { return 0.0; }
  virtual double underlineY(double size) const { return -0.2 * size; }
  virtual double overlineY(double size) const { return 1.2 * size; }
  virtual bool isStrokeFont() const { return true; }
  virtual double meanCharWidth() const { return 0.0; }
  // The advance and the overline and underline segments (two points each, may be null).
  virtual void decorationSegments(int ch, NyGePoint2d& advance, NyGePoint3d* overline,
                                  NyGePoint3d* underline, const NyFontRenderProps& props)
  {
  }
  // `length` bytes from `offset` of the table whose four characters, in memory order, make up
  // `tag` (0: the whole file) into `buffer`; with a null buffer the table's size; -1 for none.
  virtual int rawFontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 length) const
  {
    return -1;
  }
  virtual bool hasVerticalForms() const { return false; }
  // The file name the font services stored after opening (empty before).
  virtual NyString sourceFileName() const { return NyString(); }
  virtual void describeInto(NyFontIdentity& identity) const {}
  virtual int auxiliaryIndex() const { return -1; }

  // Forms that writers of other formats read.
  virtual bool hasCharacter(wchar_t character) const { return hasCode(int(character)); }
  virtual double heightAbove() const { return aboveBaseline(); }
  virtual double totalHeight() const { return fullHeight(); }
  // The TrueType correction of the total height (0 for shape fonts).
  virtual double heightCorrection() const { return 0.0; }
  virtual bool isShapeFont() const { return isShxKind(); }
  virtual NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const
  {
    return NyUInt32(rawFontData(tag, offset, buffer, size));
  }
  virtual NyUInt32 flags() const { return m_kindFlags; }

private:
  NyUInt32 m_kindFlags = 0;
};

typedef NySmartPtr<NyFont> NyFontPtr;

// Finds and loads the fonts of text styles. The kit's implementation lives with the drawing
// database; the graphics libraries reach it through the system registry.
class NyFontServices : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyFontServices);

  // Resolves and loads the style's fonts for the database (may be null); the style always
  // ends with a main font.
  virtual void loadStyleRec(NyGiTextStyle& style, NyRxObject* database) {}
  // The built-in default font.
  virtual NyFont* defaultFont() { return nullptr; }
};

typedef NySmartPtr<NyFontServices> NyFontServicesPtr;

// The font services published in the system registry under nyFontServicesKey, or null.
NyFontServices* nyFontServices();

#endif
