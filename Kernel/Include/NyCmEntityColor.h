// NyCmEntityColor: the 32-bit colour word of drawables: the colour method in the high byte, then
// red, green and blue (by colour), or an index in the low 16 bits (by ACI, by pen, by DGN index).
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

  // By colour, black.
  NyCmEntityColor() : m_RGBM(static_cast<NyUInt32>(kByColor) << 24) {}
  explicit NyCmEntityColor(ColorMethod method) : m_RGBM(0) { setColorMethod(method); }

  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_RGBM >> 24); }
  // Sets the method: by layer, by block, by colour and none clear the rest of the word; by ACI,
  // by pen and by DGN index keep the index; foreground becomes ACI 7. NyError(eInvalidInput)
  // for any other method.
  void setColorMethod(ColorMethod method);

  // The packed word, as filed.
  NyUInt32 color() const { return m_RGBM; }
  // Takes a filed word: by colour keeps red, green and blue; the index methods keep their index;
  // the other methods are set as setColorMethod sets them.
  void setColor(NyUInt32 word);

  bool operator==(const NyCmEntityColor& other) const { return m_RGBM == other.m_RGBM; }
  bool operator!=(const NyCmEntityColor& other) const { return m_RGBM != other.m_RGBM; }

private:
  NyUInt32 m_RGBM;
};

#endif
