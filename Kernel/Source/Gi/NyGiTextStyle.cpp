// NyGiTextStyle: the TrueType description and font loading of a drawing text style.
#include "Gi/NyGiTextStyle.h"

#include "NyFont.h"

void NyGiTextStyle::font(NyString& typeface, bool& bold, bool& italic, int& charset,
                         int& pitchAndFamily) const
{
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
}

void NyGiTextStyle::setFont(const NyString& typeface, bool bold, bool italic, int charset,
                            int pitchAndFamily)
{
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
}

void NyGiTextStyle::setFonts(NyFont* font, NyFont* bigFont)
{
  m_pFont = font;
  m_pBigFont = bigFont;
}

void NyGiTextStyle::loadStyleRec(NyRxObject* database)
{
  // Without the font service the style keeps no font and is measured with the context's
  // fallback metrics.
  if (NyFontServices* services = nyFontServices()) services->loadStyleRec(*this, database);
  if (m_pFont) setFlag(kStrokeFont, m_pFont->isStrokeFont());
}
