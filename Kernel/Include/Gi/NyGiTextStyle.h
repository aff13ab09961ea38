// NyGiTextStyle: the text style a text primitive is drawn and measured in: font files or a
// TrueType description, text size, width factor, obliquing angle, tracking and the flag word.
#ifndef NY_GI_TEXT_STYLE_H
#define NY_GI_TEXT_STYLE_H

#include "NyString.h"

class NyFont;
class NyRxObject;

class NyGiTextStyle
{
public:
  // Bits of the flag word.
  enum Flags : NyUInt16
  {
    kShapeFile = 0x01,
    kUpsideDown = 0x02,
    kVertical = 0x04,
    kStrokeFont = 0x20,
    kFontsLoaded = 0x40, // the font service has resolved the fonts
    kBackward = 0x80,
    kShapeResolved = 0x100, // a shape style's font has been resolved
    kNoFontMap = 0x1000     // no font-map substitution for this style
  };

  NyGiTextStyle() = default;

  double textSize() const { return m_textSize; }
  void setTextSize(double size) { m_textSize = size; }
  double xScale() const { return m_xScale; }
  void setXScale(double scale) { m_xScale = scale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
  // Extra space between characters as a factor of the normal spacing (1 for none).
  double trackingPercent() const { return m_trackingPercent; }
  void setTrackingPercent(double percent) { m_trackingPercent = percent; }

  NyUInt16 flags() const { return m_flags; }
  void setFlags(NyUInt16 flags) { m_flags = flags; }
  bool isShapeFile() const { return (m_flags & kShapeFile) != 0; }
  void setShapeFile(bool on) { setFlag(kShapeFile, on); }
  bool isUpsideDown() const { return (m_flags & kUpsideDown) != 0; }
  void setUpsideDown(bool on) { setFlag(kUpsideDown, on); }
  bool isVertical() const { return (m_flags & kVertical) != 0; }
  void setVertical(bool on) { setFlag(kVertical, on); }
  bool isBackward() const { return (m_flags & kBackward) != 0; }
  void setBackward(bool on) { setFlag(kBackward, on); }

  const NyString& fileName() const { return m_fileName; }
  void setFileName(const NyString& name) { m_fileName = name; }
  const NyString& bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(const NyString& name) { m_bigFontFileName = name; }
  // The TrueType description; an empty typeface means the style uses font files.
  void font(NyString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const NyString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  const NyString& typeface() const { return m_typeface; }

  // Full paths of the resolved font files (empty for built-in fonts).
  const NyString& fontPath() const { return m_fontPath; }
  void setFontPath(const NyString& path) { m_fontPath = path; }
  const NyString& bigFontPath() const { return m_bigFontPath; }
  void setBigFontPath(const NyString& path) { m_bigFontPath = path; }
  bool isFontsLoaded() const { return (m_flags & kFontsLoaded) != 0; }
  void setFontsLoaded(bool on) { setFlag(kFontsLoaded, on); }

  // The loaded main and big fonts (null while no font service has loaded them); the font
  // table keeps them alive.
  NyFont* font() const { return m_pFont; }
  NyFont* bigFont() const { return m_pBigFont; }
  void setFonts(NyFont* font, NyFont* bigFont);
  // Loads the fonts of the style for a database (null for none) through the font service; the
  // style keeps no font when the service is not there.
  void loadStyleRec(NyRxObject* database);

private:
  void setFlag(NyUInt16 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  NyString m_fileName;
  NyString m_bigFontFileName;
  NyString m_typeface;
  NyString m_fontPath;
  NyString m_bigFontPath;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
  double m_textSize = 1.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  NyUInt16 m_flags = 0;
  NyFont* m_pFont = nullptr;
  NyFont* m_pBigFont = nullptr;
};

#endif
