// TextProps, ParagraphProps, TabStop and NyMTextIterator: the fragments and paragraph records
// that multiline-text contents with inline format codes ("\H2x;", "\fArial|b1;", "{", "}",
// "\P", "\S1/2;" ...) are parsed into, the parser itself, and the writer that turns fragment
// properties back into codes.
//
// A fragment is a run of characters sharing one set of character properties, or a special
// fragment for a tab, a line, paragraph or column break, or a stacked fraction. The parser
// ends a fragment after every run of spaces, at every code and around East-Asian characters,
// so that a line breaker may break between any two fragments. Fragments refer to the contents
// by index; characters are copied into a fragment's own text only where codes substitute them.
#ifndef NY_MTEXT_FORMAT_CODES_H
#define NY_MTEXT_FORMAT_CODES_H

#include <deque>
#include <list>

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiTextStyle.h"
#include "NyArray.h"
#include "NyCmEntityColor.h"
#include "NyString.h"

class NyAnsiString;
class NyGeMatrix3d;
class NyDbDatabase;
class NyDbObjectId;

struct TabStop
{
  enum Type
  {
    kLeft = 0,
    kCenter = 1,
    kRight = 2,
    kDecimalPoint = 3,
    kDecimalComma = 4,
    kDecimalSpace = 5
  };
  double position = 0.0;
  NyInt32 type = kLeft;
  bool set = false;
};

struct ParagraphProps
{
  double firstIndent = 0.0;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  double defaultTab = 0.0;
  NyArray<TabStop> tabs;
  // Values of the code were given in multiples of the text height ("\px").
  bool heightUnits = false;
  // 0 none, 1 left, 2 centre, 3 right, 4 justified, 5 distributed.
  NyInt32 alignment = 0;
  double spaceBefore = 0.0;
  double spaceAfter = 0.0;
  // 0 none, 1 exact, 2 at least, 3 multiple.
  NyInt32 lineSpacingStyle = 0;
  double lineSpacingFactor = 0.0;
  bool alignmentGiven = false;
  bool spaceBeforeGiven = false;
  bool spaceAfterGiven = false;
  bool lineSpacingGiven = false;
  bool indentsGiven = false;
  bool isNew = true;

  // The tab stop to move to from x for a tab whose text started at origin.
  bool nextTabStop(TabStop& tab, bool useDefaultOnly, double x, double origin) const;
};

struct StackProps
{
  // The two parts as index and length in the fragment's own text.
  NyInt32 upperStart = 0;
  NyInt32 upperLength = 0;
  NyInt32 lowerStart = 0;
  NyInt32 lowerLength = 0;
  // '/', '#' or '^'.
  wchar_t character = L'^';
  // The character the parts are aligned on (0 for none).
  wchar_t alignment = 0;
};

// One fragment with its character properties and its place in the contents.
struct TextProps
{
  NyGiTextStyle style;
  // The code page of the characters (a "|c" character set of a font code, else the drawing's).
  NyInt32 codePage = 0;
  NyCmEntityColor color;
  bool underlined = false;
  bool overlined = false;
  bool struckThrough = false;
  // Vertical alignment set by "\A": 0 bottom, 1 centre, 2 top.
  NyUInt32 alignment = 0;
  bool lineBreak = false;
  bool tab = false;
  bool paragraphBreak = false;
  bool columnBreak = false;
  bool field = false;
  bool stacked = false;
  StackProps stack;
  bool endOfSection = false;
  bool formatChanged = false;
  bool asianBreak = false;
  // The characters: `buffer` when characters were substituted, else textLength characters of
  // the contents from textStart (-1: no text begun).
  NyString buffer;
  bool useBuffer = false;
  NyInt32 textStart = -1;
  NyInt32 textLength = 0;
  // The span of the contents, codes included, that produced the fragment (-1: none).
  NyInt32 sourceStart = -1;
  NyInt32 sourceLength = 0;

  // Measuring results (nyMTextMeasureFragment), relative to the fragment's origin: the space it
  // takes, its height, ink width, cap height, the part of the width taken by trailing blanks,
  // its text box, the vertical edges of vertical text, the advance to the next fragment, the
  // overhangs of slanted text and the ranges of its underline (and strikethrough) and overline.
  double measuredWidth = 0.0;
  double measuredHeight = 0.0;
  double inkWidth = 0.0;
  double capHeight = 0.0;
  double trailingWidth = 0.0;
  NyGePoint3d minPoint;
  NyGePoint3d maxPoint;
  double verticalRight = 0.0;
  double verticalLeft = 0.0;
  double advance = 0.0;
  double obliqueLeft = 0.0;
  double obliqueRight = 0.0;
  double underlineStart = 0.0;
  double underlineEnd = 0.0;
  double overlineStart = 0.0;
  double overlineEnd = 0.0;
  // A stack's parts: ink widths, widths, heights and edges, and its total height.
  double upperInk = 0.0, lowerInk = 0.0, upperWidth = 0.0, lowerWidth = 0.0;
  double stackInk = 0.0, totalHeight = 0.0, upperHeight = 0.0, lowerHeight = 0.0;
  double upperLeft = 0.0, lowerLeft = 0.0, upperRight = 0.0;

  // The fragment's characters in the contents they were parsed from.
  NyString text(const NyString& contents) const;
  bool hasText() const { return useBuffer ? !buffer.isEmpty() : textLength > 0; }
  // True when both would draw with the same character properties. byStyleFlags compares the
  // underline, overline and strikethrough settings instead of the fragments' own flags (they
  // are the same record here).
  static bool sameFormat(const TextProps& reference, const TextProps& candidate, bool byStyleFlags);
};

// One piece of multiline text ready to be drawn: a fragment's characters at a position, or one
// part of a stacked fraction, with its decoration lines as explicit segments.
struct TextFragment
{
  NyGiTextStyle style;
  NyGePoint3d position;
  NyString text;
  NyCmEntityColor color;
  double width = 0.0;
  double height = 0.0;
  NyGePoint3d minPoint;
  NyGePoint3d maxPoint;
  double advance = 0.0;
  bool stackTop = false;
  bool stackBottom = false;
  bool underlined = false;
  bool overlined = false;
  bool struckThrough = false;
  NyGePoint3d underline[2];
  NyGePoint3d overline[2];
  NyGePoint3d strike[2];
  bool measured = false;
};

// The two parts of a measured stacked fragment placed at `position` (upper and lower records,
// with the fraction bar as the upper record's underline, or the lower's overline when the
// upper part is empty; a '^' stack has no bar).
void nyMTextStackToFragments(const TextProps& props, const NyString& characters,
                             const NyGePoint3d& position, TextFragment& upper, TextFragment& lower);
// The record's box from the measured props, at the record's position.
void nyMTextTakeExtents(TextFragment& fragment, const TextProps& props);
// Moves the position and the present line ends.
void nyMTextTransformFragment(TextFragment& fragment, const NyGeMatrix3d& matrix);
// The props' underline, overline and strikethrough as segments of the record, relative to
// `position` (the props' own position).
void nyMTextAddDecorations(TextFragment& fragment, const TextProps& props,
                           const NyGePoint3d& position);

// Reading state over the contents of one parse.
class NyMTextIterator
{
public:
  explicit NyMTextIterator(const NyString& contents, NyDbDatabase* database = nullptr);

  // Record source spans exactly and load no font (contents re-encoded).
  bool keepSource = false;
  // Recognise fields "%<" ... ">%".
  bool fields = true;
  bool asianBreaking = true;
  // Interpret "\B", "\b", "\I" and "\i".
  bool boldItalic = true;
  double baseHeight = 1.0;
  NyDbDatabase* database = nullptr;

  const NyString& contents() const { return m_contents; }
  NyInt32 position() const { return m_pos; }
  void setPosition(NyInt32 position) { m_pos = position; }
  bool atEnd() const { return m_pos >= m_contents.getLength(); }
  // The character at the position (0 at the end) and the step past it.
  wchar_t peek(NyInt32 ahead = 0) const;
  wchar_t next();

  // The argument readers of the codes; each leaves the position after what it consumed.
  NyString readNumberToken();
  NyString readParagraphNumber();
  NyInt32 readInteger();
  NyInt32 readAlignment();
  void skipGCode();

private:
  NyString m_contents;
  NyInt32 m_pos = 0;
};

// Parses the whole contents: `props` holds the base properties as its last element; fragments
// are appended to `fragments`, one paragraph record to `paragraphs` plus one per paragraph or
// column break. `raw` treats backslashes and braces as ordinary characters.
void parseFormatCodes(NyMTextIterator& iterator, std::list<TextProps>& fragments,
                      std::deque<TextProps>& props, NyArray<ParagraphProps>& paragraphs, bool raw);

// The leading number of a token (a trailing 'x' is no part of it).
double nyMTextTokenValue(const NyString& token);
// True when the contents hold no tab and no "\p" code with an argument.
bool nyMTextHasNoTabsOrParagraphCodes(const NyString& contents);
bool nyMTextHasStrikeCode(const NyString& contents);

// Measures a fragment whose characters are `characters` (for a stack, its upper and lower
// parts as the stack fields say); `raw` measures them without "%%" codes.
void nyMTextMeasureFragment(TextProps& props, const NyString& characters, NyDbDatabase* database,
                            bool raw);

// Code pages of contents stored as 8-bit text by older file versions: sections in a big font of
// an East-Asian code page, or in a TrueType font with a character set, hold bytes of that code
// page; the rest is in the drawing's code page. `styleId` is the text's style (the drawing's
// standard style when it cannot be opened).
NyString nyMTextContentsFromNarrow(const NyAnsiString& text, NyDbDatabase* database,
                                   const NyDbObjectId& styleId);
NyAnsiString nyMTextContentsToNarrow(const NyString& contents, NyDbDatabase* database,
                                     const NyDbObjectId& styleId);

// Writer.
// A number's text with trailing zeros (and a final '.') cut and ',' appended; a number without
// '.' is returned unchanged.
NyString nyMTextTrimNumber(const NyString& number);
NyString nyMTextStackCode(const NyString& upper, const NyString& lower, wchar_t separator);
NyString nyMTextFontCode(const NyGiTextStyle& style);
// The codes that take the reference's properties to the props' properties.
NyString nyMTextFormatCodes(const TextProps& props, const TextProps& reference);
// One fragment's text with codes, opening and closing "{...}" groups; `open` is the group left
// open (null for none). The caller closes a group still open at the end.
NyString nyMTextWriteFragment(const TextProps& props, const NyString& text, const TextProps*& open,
                              const TextProps& reference);
// The contents with absolute "\H" heights rewritten relative to the base height.
NyString nyMTextRelativeHeights(const NyString& contents, double baseHeight);
// The "\p" (legacy) or "\px" code of a paragraph record; empty when nothing is given.
NyString nyMTextParagraphCode(const ParagraphProps& paragraph, bool legacy);

#endif
