// NyShxFont, NyShxBigFont: fonts read from SHX files (shape fonts, unifonts, big fonts), their
// glyph records and cache, and the per-string drawing state that the text drawers keep while
// they draw one string with such a font.
//
// A shape definition is a name followed by byte codes that move a pen (vectors, offsets, arcs,
// subshape calls); a glyph is the polylines, arcs and circles one character draws, in font
// units, with the pen's end point as advance.
#ifndef NY_SHX_FONT_H
#define NY_SHX_FONT_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyFont.h"
#include "NyMutex.h"

#include <atomic>
#include <deque>
#include <map>
#include <vector>

class NyStreamBuf;

// A set of contours: the points of all contours in one array with one count per contour.
class NyPolyPolygon3d
{
public:
  virtual ~NyPolyPolygon3d() = default;

  NyArray<NyGePoint3d> m_points;
  NyArray<int> m_counts;
};

// One character of an SHX font as drawn from the origin.
class NyShxGlyph
{
public:
  struct Arc
  {
    NyGePoint2d start, middle, end;
  };
  struct Circle
  {
    NyGePoint2d center;
    double radius;
  };

  // The glyph may be stored in and taken from the font's cache.
  bool valid = false;
  // The pen's end point (before the spacing factor).
  NyGePoint2d advance;
  NyGePoint2d boxMin, boxMax;
  NyPolyPolygon3d outlines;
  std::vector<Arc> arcs;
  std::vector<Circle> circles;

  void addRef() { ++m_refs; }
  void release()
  {
    if (--m_refs == 0) delete this;
  }
  void clear();

private:
  std::atomic<int> m_refs{1};
};

// The drawing state carried from one character of a string to the next: the shape scale and
// the position stack of codes 5 and 6.
struct NyShxTextState
{
  double scaleX = 1.0, scaleY = 1.0;
  std::deque<NyGePoint2d> positions;
  NyShxGlyph* scratch = nullptr;
};

class NyShxFont : public NyFont, public NyMutex
{
public:
  NY_DECLARE_MEMBERS(NyShxFont);

  struct ShapeEntry
  {
    NyUInt32 offset = 0;
    // Cache slots: horizontal, horizontal box-only, vertical, vertical box-only.
    NyShxGlyph* cache[4] = {nullptr, nullptr, nullptr, nullptr};
  };

  NyShxFont() = default;
  ~NyShxFont() override;

  NyResult openFromStream(NyStreamBuf* stream) override;
  NyResult renderChar(int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                      const NyFontRenderProps& props) override;
  NyResult renderCharToConveyor(int ch, NyGePoint2d& advance, NyGiConveyorGeometry* geometry,
                                const NyFontRenderProps& props) override;
  double aboveBaseline() const override { return m_above; }
  double belowBaseline() const override { return m_below; }
  int collectCodes(NyArray<int>& codes) const override;
  bool hasCode(int ch) const override;
  void decorationSegments(int ch, NyGePoint2d& advance, NyGePoint3d* overline,
                          NyGePoint3d* underline, const NyFontRenderProps& props) override;
  bool hasVerticalForms() const override { return (m_modes & 2) != 0; }
  NyString sourceFileName() const override;
  void describeInto(NyFontIdentity& identity) const override;

  // The name stored at the start of a shape's definition; empty for an undefined number.
  virtual NyString shapeNameOf(NyUInt16 number) const;
  // The first shape, by ascending number, whose name equals `name` ignoring case; 0 for none.
  virtual NyUInt16 shapeNumberOf(const NyString& name) const;

  // Fills the font from a stream positioned at a record index: n entries (u16 number, u32
  // offset into the data) followed by dataSize definition bytes.
  NyResult loadFromRecords(NyStreamBuf* stream, int n, int dataSize, int above, int below,
                           NyUInt8 modes, NyUInt32 kindFlags);
  void setSourceFileName(const NyString& name);
  // Big fonts: the main SHX font of the text style, asked for subshapes the big font lacks.
  NyFont* companion() const { return m_companion.get(); }
  void setCompanion(NyFont* font) { m_companion = NyFontPtr(font); }

  // Read-only access for the shape reader and the glyph builder.
  const std::vector<NyUInt8>& data() const { return m_data; }
  const std::map<NyUInt16, ShapeEntry>& shapes() const { return m_shapes; }
  std::map<NyUInt16, ShapeEntry>& shapes() { return m_shapes; }
  NyUInt8 subshapeWidth() const { return m_subshapeWidth; }
  NyUInt8 subshapeHeight() const { return m_subshapeHeight; }
  NyUInt16 firstShape() const { return m_firstShape; }
  NyUInt16 lastShape() const { return m_lastShape; }

  // The kind of SHX file behind the stream from its header text (0 for none); the stream is left
  // at the end of the header.
  static NyUInt32 readHeaderKind(NyStreamBuf* stream);

protected:
  NyUInt16 m_firstShape = 0;
  NyUInt16 m_lastShape = 0;
  NyFontPtr m_companion;
  std::vector<NyUInt8> m_data;
  std::map<NyUInt16, ShapeEntry> m_shapes;
  double m_above = 0.0;
  double m_below = 0.0;
  NyUInt8 m_modes = 0;
  NyUInt8 m_subshapeHeight = 0;
  NyUInt8 m_subshapeWidth = 0;
  mutable NyMutex m_nameLock;
  NyString m_fileName;
};

class NyShxBigFont : public NyShxFont
{
public:
  NY_DECLARE_MEMBERS(NyShxBigFont);

  NyResult openFromStream(NyStreamBuf* stream) override;
  // True when some escape range holds the code: a byte that starts a two-byte character.
  bool isBigFontLeadCode(NyUInt16 code) const;
  virtual int bigFontCode() const { return 3; }

private:
  std::vector<std::pair<NyUInt16, NyUInt16>> m_escapeRanges;
};

// The font of an SHX file, or null when the stream holds none or it does not open.
NyFontPtr createShxFont(NyStreamBuf* stream);

// The per-string state of the text drawers (null when `wanted` is false).
NyShxTextState* createShxTextState(bool wanted);
void destroyShxTextState(NyShxTextState* state);
bool shxStateHasScale(const NyShxTextState* state);
// One character of a string; `state` may be null or point to null (no state).
NyResult drawShxCharToConveyor(NyShxFont* font, int ch, NyGePoint2d& advance,
                               NyGiConveyorGeometry* geometry, const NyFontRenderProps& props,
                               NyShxTextState** state);
NyResult drawShxChar(NyShxFont* font, int ch, NyGePoint2d& advance, NyGiCommonDraw* draw,
                     const NyFontRenderProps& props, NyShxTextState** state);
// The glyph of a character (a counted reference, or null); code 0 with a state resets it.
NyShxGlyph* buildShxGlyph(NyShxFont* font, int ch, const NyFontRenderProps& props, bool forExtents,
                          NyShxTextState** state);
void releaseShxGlyph(NyShxGlyph* glyph);

#endif
