// NyTrueTypeEngine, NyTrueTypeFont: TrueType and OpenType fonts as the text code sees them,
// and their FreeType implementation (NyTrueTypeEngineFT, NyTrueTypeFontFT).
//
// Glyphs are kept in glyph units: font units scaled so that the capital letter is about 1000
// units high. The root module publishes one static engine under "TT_FONT_ENGINE".
#ifndef NY_TRUE_TYPE_FONT_H
#define NY_TRUE_TYPE_FONT_H

#include "Ge/NyGeBoundBlock3d.h"
#include "NyCodePage.h"
#include "NyFont.h"
#include "NyMutex.h"
#include "NyStreamBuf.h"

class NyTrueTypeFont;
struct NyTrueTypeFaceData;
struct NyTtfGlyph;

class NyTrueTypeEngine : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyTrueTypeEngine);
  // A font opened from the file, or null when it cannot be opened.
  virtual NySmartPtr<NyTrueTypeFont> createFont(const NyString& path,
                                                const NyFontIdentity& desc) = 0;
};

class NyTrueTypeEngineFT : public NyTrueTypeEngine
{
public:
  NY_DECLARE_MEMBERS(NyTrueTypeEngineFT);
  NySmartPtr<NyTrueTypeFont> createFont(const NyString& path, const NyFontIdentity& desc) override;
};

class NyTrueTypeFontBase : public NyFont
{
public:
  NY_DECLARE_MEMBERS(NyTrueTypeFontBase);
  // Glyph codes for character codes; with `positions`, the index of each.
  virtual void mapCharacters(const NyArray<int>& codes, NyArray<int>& glyphCodes,
                             NyArray<int>* positions) const = 0;
  virtual NyString alternateName() const { return NyString(); }
};

class NyTrueTypeFont : public NyTrueTypeFontBase
{
public:
  NY_DECLARE_MEMBERS(NyTrueTypeFont);

  double aboveBaseline() const override { return m_capitalHeight; }
  double belowBaseline() const override { return m_descent; }
  bool hasCode(int ch) const override;
  double fullHeight() const override { return m_lineHeight; }
  double innerLeading() const override { return m_internalLeading; }
  double underlineY(double size) const override;
  double overlineY(double size) const override;
  bool isStrokeFont() const override { return false; }
  double meanCharWidth() const override { return m_averageWidth; }
  NyString sourceFileName() const override { return m_fileName; }
  int auxiliaryIndex() const override { return -1; }
  double heightCorrection() const override { return m_internalLeading; }

  virtual NyResult initialize(const NyString& path, const NyFontIdentity& desc) = 0;
  virtual NyFontIdentity identity() const;
  // Stores the descriptor flags and, for the East Asian character sets, the code page.
  void setCharsetFromFlags(int flags);
  NyCodePageId codePage() const { return m_codePage; }
  bool hasCodePage() const { return m_hasCodePage; }
  double ascent() const { return m_ascent; }

protected:
  NyMutex m_mutex;
  NyTrueTypeFaceData* m_pFace = nullptr;
  double m_capitalHeight = 0.0;
  double m_descent = 0.0;
  double m_averageWidth = 0.0;
  double m_ascent = 0.0;
  bool m_hasCodePage = false;
  bool m_syntheticItalic = false;
  bool m_syntheticBold = false;
  double m_lineHeight = 0.0;
  double m_internalLeading = 0.0;
  NyGeBoundBlock3d m_scratchBox;
  NyStreamBufPtr m_pStream;
  int m_styleFlags = 0;
  NyCodePageId m_codePage = CP_UNDEFINED;
  NyString m_fileName;
  double m_underlinePosition = 0.0;
  double m_underlineThickness = 0.0;
  double m_ascender = 0.0;
  double m_capHeight = 0.0;
  double m_unitsPerEm = 0.0;
  bool m_notTrueTypeFormat = false;
  double m_heightRatio = 0.0;
};

class NyTrueTypeFontFT : public NyTrueTypeFont
{
public:
  NY_DECLARE_MEMBERS(NyTrueTypeFontFT);
  NyTrueTypeFontFT() = default;
  ~NyTrueTypeFontFT() override;

  NyResult openFromStream(NyStreamBuf* stream) override;
  NyResult renderChar(int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                      const NyFontRenderProps& props) override;
  NyResult renderCharToConveyor(int ch, NyGePoint2d& advance, NyGiConveyorGeometry* geometry,
                                const NyFontRenderProps& props) override;
  int collectCodes(NyArray<int>& codes) const override;
  bool hasCode(int ch) const override;
  void decorationSegments(int ch, NyGePoint2d& advance, NyGePoint3d* overline,
                          NyGePoint3d* underline, const NyFontRenderProps& props) override;
  int rawFontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 length) const override;
  void describeInto(NyFontIdentity& identity) const override;
  void mapCharacters(const NyArray<int>& codes, NyArray<int>& glyphCodes,
                     NyArray<int>* positions) const override;
  NyResult initialize(const NyString& path, const NyFontIdentity& desc) override;

  // The box and advance of a character's glyph (built when not cached).
  NyResult glyphBox(int ch, NyGeBoundBlock3d& box, NyGePoint2d* advance);
  // The closed contours of a character in glyph units (built when not cached); false when the
  // character has no glyph. For measuring and tests.
  bool glyphContours(int ch, NyArray<NyGePoint3d>& points, NyArray<int>& counts,
                     NyArray<int>* faceList = nullptr);

private:
  NyTtfGlyph* findGlyph(int ch, NyGePoint2d& advance, NyGeBoundBlock3d& box,
                        const NyFontRenderProps& props, NyResult& result);
  NyResult buildGlyph(int ch, NyGePoint2d& advance, NyGeBoundBlock3d& box,
                      const NyFontRenderProps& props);
  bool loadOutline(NyTtfGlyph& glyph, int ch, bool arcs);
  void fillGlyph(NyTtfGlyph& glyph);
  void measureCapitalHeight(int kind);
  void outputGlyph(NyTtfGlyph& glyph, NyGiConveyorGeometry* geometry,
                   const NyFontRenderProps& props);
};

// out[values[j]] = the first j; entries no value names stay -1.
void inverseIndexMap(const NyArray<int>& values, unsigned count, NyArray<int>& out);
// Inside test of a closed contour (points on an edge count as inside).
bool isPointInPolygon(int n, const NyGePoint3d* pts, const NyGePoint3d& p);

#endif
