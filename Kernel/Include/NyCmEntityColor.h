// NyCmEntityColor: the 32-bit colour word of drawables: the colour method in the high byte, then
// red, green and blue (by colour), or an index in the low 16 bits (by ACI, by pen, by DGN index),
// and the ACI palette that turns indexes into RGB and back.
//
// The word is a plain value. Every setter either leaves a valid word or throws NyError and
// leaves the word as it was. A word read raw from a file may still carry an index that the
// setters would refuse (an ACI index above 255); the queries answer such a word without reading
// outside the palette.
#ifndef NY_CM_ENTITY_COLOR_H
#define NY_CM_ENTITY_COLOR_H

#include "NyTypes.h"

class NyCmEntityColor
{
public:
  enum ColorMethod
  {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kByDgnIndex = 0xC7,
    kNone = 0xC8
  };

  // The ACI indexes that stand for methods rather than palette entries.
  enum ACIcolorMethod
  {
    kACIbyBlock = 0,
    kACIforeground = 7,
    kACIbyLayer = 256,
    kACInone = 257
  };

  // By colour, black.
  NyCmEntityColor() : m_RGBM(static_cast<NyUInt32>(kByColor) << 24) {}
  explicit NyCmEntityColor(ColorMethod method) : m_RGBM(0) { setColorMethod(method); }
  // By colour with the three bytes.
  NyCmEntityColor(NyUInt8 red, NyUInt8 green, NyUInt8 blue) : m_RGBM(0)
  {
    setRGB(red, green, blue);
  }

  // The word exactly as a file stored it, unchecked (see the note above).
  static NyCmEntityColor fromWord(NyUInt32 word)
  {
    NyCmEntityColor color;
    color.m_RGBM = word;
    return color;
  }

  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_RGBM >> 24); }
  // Sets the method: by layer, by block, by colour and none clear the rest of the word; by ACI,
  // by pen and by DGN index keep the index; foreground becomes ACI 7. NyError(eInvalidInput)
  // for any other method.
  void setColorMethod(ColorMethod method);

  // The packed word, as filed.
  NyUInt32 color() const { return m_RGBM; }
  // Takes a filed word by its method: by colour keeps red, green and blue; an ACI word goes
  // through setColorIndex (0, 256 and 257 become by block, by layer and none); by pen keeps the
  // index; a DGN index of -2 or -1 becomes by block or by layer; the other methods are set as
  // setColorMethod sets them. NyError(eInvalidInput) for a bad method or ACI index.
  void setColor(NyUInt32 word);

  // 0 by block, 256 by layer, 257 none, 1..255 that ACI entry; NyError(eInvalidInput) for any
  // other value (negative values included).
  void setColorIndex(NyInt16 index);
  // By layer 256, by block 0, none 257, an RGB colour its nearest ACI entry, the index methods
  // their stored index, by pen and foreground 7, an unknown method 0.
  NyInt16 colorIndex() const;
  // By DGN index with the index as given.
  void setDgnIndex(NyInt16 index);

  // By colour with the three bytes; never fails.
  void setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue);
  // Replace one byte of an RGB colour; NyError(eNotApplicable) for any other method.
  void setRed(NyUInt8 red);
  void setGreen(NyUInt8 green);
  void setBlue(NyUInt8 blue);
  // By colour the stored byte; by ACI the byte of the palette entry (0 for an index that has
  // no entry); any other method 0.
  NyUInt8 red() const;
  NyUInt8 green() const;
  NyUInt8 blue() const;

  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer || isACI(kACIbyLayer); }
  bool isByBlock() const { return colorMethod() == kByBlock || isACI(kACIbyBlock); }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kForeground || isACI(kACIforeground); }
  bool isByDgnIndex() const { return colorMethod() == kByDgnIndex; }
  bool isNone() const { return colorMethod() == kNone || isACI(kACInone); }

  // The nearest palette entry (1..255) by squared RGB distance; the first of equally near
  // entries wins, and entry 0 is never chosen.
  static NyUInt8 lookUpACI(NyUInt8 red, NyUInt8 green, NyUInt8 blue);
  // The palette entry of an ACI index as one word: red in the low byte, then green, then blue.
  static NyUInt32 lookUpRGB(NyUInt8 index);

  bool operator==(const NyCmEntityColor& other) const { return m_RGBM == other.m_RGBM; }
  bool operator!=(const NyCmEntityColor& other) const { return m_RGBM != other.m_RGBM; }

private:
  bool isACI(NyUInt16 index) const { return isByACI() && (m_RGBM & 0xFFFF) == index; }
  // 0 red, 1 green, 2 blue.
  NyUInt8 channel(int which) const;

  NyUInt32 m_RGBM;
};

#endif
