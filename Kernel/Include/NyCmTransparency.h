// NyCmTransparency: the 32-bit transparency word: its method in the high byte (3 marks an
// invalid value) and, by alpha, the alpha in the low byte (255 is opaque).
#ifndef NY_CM_TRANSPARENCY_H
#define NY_CM_TRANSPARENCY_H

#include "NyTypes.h"

class NyDbDwgFiler;

class NyCmTransparency
{
public:
  enum TransparencyMethod
  {
    kByLayer = 0,
    kByBlock = 1,
    kByAlpha = 2,
    kErrorValue = 3
  };

  // By layer.
  NyCmTransparency() : m_AM(0) {}
  // By alpha with the given alpha.
  explicit NyCmTransparency(NyUInt8 alpha) : m_AM(byAlpha(alpha)) {}

  TransparencyMethod method() const { return static_cast<TransparencyMethod>(m_AM >> 24); }
  bool isByAlpha() const { return method() == kByAlpha; }
  NyUInt8 alpha() const { return static_cast<NyUInt8>(m_AM & 0xFF); }
  void setAlpha(NyUInt8 alpha) { m_AM = byAlpha(alpha); }

  // The word as filed.
  NyUInt32 serializeOut() const { return m_AM; }
  void serializeIn(NyUInt32 word) { m_AM = word; }

  // DWG filing: the word as one 32-bit integer. Defined with the drawing database's colour
  // filing (NyCmColor.cpp), so only code linked with the drawing database calls them.
  void dwgIn(NyDbDwgFiler* filer);
  void dwgOut(NyDbDwgFiler* filer) const;

  bool operator==(const NyCmTransparency& other) const { return m_AM == other.m_AM; }
  bool operator!=(const NyCmTransparency& other) const { return m_AM != other.m_AM; }

private:
  static NyUInt32 byAlpha(NyUInt8 alpha) { return (static_cast<NyUInt32>(kByAlpha) << 24) | alpha; }

  NyUInt32 m_AM;
};

#endif
