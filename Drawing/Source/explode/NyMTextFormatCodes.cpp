// The multiline-text format-code parser: fragments, special fragments, fields, percent codes,
// the codes and their argument readers, stacks, paragraph codes and tab stops.
#include "NyMTextFormatCodes.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "NyDbDatabase.h"
#include "NyCodePage.h"
#include "NyFont.h"

namespace
{
const double kPi = 3.141592653589793;
// The deepest nesting of "{...}" groups that keeps properties of its own.
const size_t kMaxGroupDepth = 256;

bool isAsianBreakCharacter(wchar_t c)
{
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60);
}

// Characters that never start a line.
bool neverStartsLine(wchar_t c)
{
  static const wchar_t kList[] = {
      44,    46,    58,    59,    12289, 12290, 6102,  8252,  8253,  8263,  8264,  8265,  12293,
      12316, 12348, 12347, 12444, 12445, 12446, 12448, 12539, 12541, 12542, 65108, 65109, 65306,
      65307, 65381, 65392, 65438, 65439, 65041, 65042, 65104, 65105, 65292, 65038, 65377, 65380};
  for (wchar_t k : kList)
    if (k == c) return true;
  return false;
}

bool isShapeStyle(const NyGiTextStyle& style)
{
  if (style.font()) return style.font()->isShapeFont();
  return (style.flags() & NyGiTextStyle::kStrokeFont) != 0 ||
         (style.typeface().isEmpty() && !style.fileName().isEmpty());
}

NyString upper(const NyString& s)
{
  NyString out;
  for (int i = 0; i < s.getLength(); ++i)
    out += wchar_t(std::towupper(s.getAt(i)));
  return out;
}

// "%%c", "%%d" and "%%p" (either case) replaced; other "%%" sequences kept.
NyString expandPercentCodes(const NyString& text, const NyGiTextStyle& style)
{
  NyString out;
  const int n = text.getLength();
  for (int i = 0; i < n; ++i)
  {
    if (text.getAt(i) == L'%' && i + 2 < n && text.getAt(i + 1) == L'%')
    {
      const wchar_t code = wchar_t(std::towlower(text.getAt(i + 2)));
      if (code == L'c')
      {
        out += (style.font() && style.font()->hasCharacter(0x2205)) ? wchar_t(0x2205)
                                                                    : wchar_t(0x00D8);
        i += 2;
        continue;
      }
      if (code == L'd' || code == L'p')
      {
        out += code == L'd' ? wchar_t(0x00B0) : wchar_t(0x00B1);
        i += 2;
        continue;
      }
    }
    out += text.getAt(i);
  }
  return out;
}

// The obliquing rule of text styles: reduced to [0, 2pi); angles between 85 and 275 degrees
// become 0.
double normalizedOblique(double radians)
{
  const double twoPi = 2.0 * kPi;
  double a = std::fmod(radians, twoPi);
  if (a < 0.0) a += twoPi;
  if (a > 85.0 * kPi / 180.0 && a < 275.0 * kPi / 180.0) a = 0.0;
  return a;
}

// The parse of one contents.
class Parser
{
public:
  Parser(NyMTextIterator& it, std::list<TextProps>& fragments, std::deque<TextProps>& props,
         NyArray<ParagraphProps>& paragraphs)
      : m_it(it), m_fragments(fragments), m_props(props), m_paragraphs(paragraphs)
  {
  }

  void run(bool raw);

private:
  TextProps& cur() { return m_props.back(); }
  bool textBegun() { return cur().textStart >= 0 || cur().useBuffer; }
  void beginText(NyInt32 at)
  {
    if (cur().textStart < 0) cur().textStart = at;
  }
  void finish(NyInt32 charStart, bool endOfSection = false);
  void addSpecial(NyInt32 charStart, NyInt32 after, bool line, bool paragraph, bool column);
  void addTab(NyInt32 charStart);
  bool tryField(NyInt32 charStart);
  bool tryPercentCode(NyInt32 charStart);
  void formatCode(NyInt32 backslash);
  void fontCode(bool shapeForm);
  void stackCode(NyInt32 backslash);
  void paragraphCode(NyInt32 backslash);
  void extParagraphCode(ParagraphProps& paragraph);
  void asianRule(wchar_t c, NyInt32 charStart);

  NyMTextIterator& m_it;
  std::list<TextProps>& m_fragments;
  std::deque<TextProps>& m_props;
  NyArray<ParagraphProps>& m_paragraphs;
  bool m_inField = false;
  int m_countdown = 0;
  size_t m_ignoredGroups = 0;
};

void Parser::finish(NyInt32 charStart, bool endOfSection)
{
  TextProps& p = cur();
  if (p.textStart < 0 && !p.useBuffer && !endOfSection) return;
  if (p.textStart >= 0)
  {
    p.textLength = charStart - p.textStart;
    if (p.useBuffer)
    {
      p.buffer += m_it.contents().mid(p.textStart, p.textLength);
      p.textStart = -1;
      p.textLength = p.buffer.getLength();
    }
  }
  else if (p.useBuffer)
    p.textLength = p.buffer.getLength();
  if (p.sourceStart >= 0) p.sourceLength = charStart - p.sourceStart;
  p.endOfSection = endOfSection;
  m_fragments.push_back(p);
  p.formatChanged = false;
  p.buffer = NyString();
  p.useBuffer = false;
  p.textStart = -1;
  p.textLength = 0;
  p.sourceStart = charStart;
  p.sourceLength = 0;
  p.endOfSection = false;
  p.asianBreak = false;
  p.stacked = false;
}

void Parser::addSpecial(NyInt32 charStart, NyInt32 after, bool line, bool paragraph, bool column)
{
  TextProps& p = cur();
  TextProps special = p;
  special.textStart = -1;
  special.textLength = 0;
  special.buffer = NyString();
  special.useBuffer = false;
  special.sourceStart = p.sourceStart >= 0 ? p.sourceStart : charStart;
  special.sourceLength = after - special.sourceStart;
  special.lineBreak = line;
  special.paragraphBreak = paragraph;
  special.columnBreak = column;
  m_fragments.push_back(special);
  if (paragraph || column)
  {
    ParagraphProps next = m_paragraphs.isEmpty() ? ParagraphProps() : m_paragraphs.last();
    next.isNew = true;
    m_paragraphs.append(next);
  }
  p.sourceStart = after;
}

void Parser::addTab(NyInt32 charStart)
{
  TextProps& p = cur();
  TextProps tab = p;
  tab.textStart = -1;
  tab.textLength = 0;
  tab.buffer = NyString();
  tab.useBuffer = false;
  tab.sourceStart = p.sourceStart >= 0 ? p.sourceStart : charStart;
  tab.sourceLength = (m_it.keepSource ? charStart + 1 : charStart) - tab.sourceStart;
  tab.tab = true;
  tab.formatChanged = true;
  m_fragments.push_back(tab);
  p.formatChanged = true;
  p.sourceStart = charStart + 1;
}

bool Parser::tryField(NyInt32 charStart)
{
  if (!m_it.fields || m_it.peek() != L'<') return false;
  const NyString& s = m_it.contents();
  const NyInt32 n = s.getLength();
  for (NyInt32 i = charStart + 2; i + 1 < n; ++i)
  {
    if (s.getAt(i) == L'%' && s.getAt(i + 1) == L'<') return false;
    if (s.getAt(i) == L'>' && s.getAt(i + 1) == L'%')
    {
      finish(charStart);
      m_it.setPosition(charStart + 2);
      cur().formatChanged = true;
      cur().field = true;
      m_inField = true;
      return true;
    }
  }
  return false;
}

bool Parser::tryPercentCode(NyInt32 charStart)
{
  // The position is just past the first '%'.
  if (m_it.peek() != L'%') return false;
  const wchar_t code = wchar_t(std::towlower(m_it.peek(1)));
  wchar_t symbol = 0;
  if (code == L'c')
    symbol = (cur().style.font() && cur().style.font()->hasCharacter(0x2205)) ? wchar_t(0x2205)
                                                                              : wchar_t(0x00D8);
  else if (code == L'd')
    symbol = 0x00B0;
  else if (code == L'p')
    symbol = 0x00B1;
  if (!symbol) return false;
  TextProps& p = cur();
  if (p.textStart >= 0) p.buffer += m_it.contents().mid(p.textStart, charStart - p.textStart);
  p.buffer += symbol;
  p.useBuffer = true;
  p.textStart = charStart + 3;
  m_it.setPosition(charStart + 3);
  return true;
}

void Parser::asianRule(wchar_t c, NyInt32 charStart)
{
  if (!m_it.asianBreaking) return;
  if (isAsianBreakCharacter(c) && !neverStartsLine(c) && m_countdown != 1)
  {
    if (cur().useBuffer || (cur().textStart >= 0 && cur().textStart < charStart))
    {
      finish(charStart);
      cur().textStart = charStart;
    }
    cur().asianBreak = true;
  }
  else if (c == 0x00A0)
    m_countdown = 2;
  else if (neverStartsLine(c))
  {
  }
  else if (cur().asianBreak && m_countdown != 1)
  {
    finish(charStart);
    cur().textStart = charStart;
  }
}

void Parser::run(bool raw)
{
  if (m_props.empty()) m_props.push_back(TextProps());
  m_it.baseHeight = cur().style.textSize();
  ParagraphProps first;
  first.defaultTab = 4.0 * m_it.baseHeight;
  m_paragraphs.append(first);
  cur().sourceStart = m_it.position();
  for (;;)
  {
    if (m_countdown > 0) --m_countdown;
    const NyInt32 charStart = m_it.position();
    if (m_it.atEnd())
    {
      if (!textBegun()) cur().textStart = charStart;
      finish(charStart);
      return;
    }
    const wchar_t c = m_it.next();
    if (raw)
    {
      if (c == L'\n')
        finish(charStart);
      else if (c == L'\r')
      {
        finish(charStart);
        addSpecial(charStart, charStart + 1, true, false, false);
      }
      else if (c == L' ')
      {
        beginText(charStart);
        finish(charStart + 1);
      }
      else if (c == L'%' && tryField(charStart))
      {
      }
      else if (c == L'>' && m_inField && m_it.peek() == L'%')
      {
        cur().field = true;
        finish(charStart);
        m_it.setPosition(charStart + 2);
        cur().formatChanged = true;
        cur().field = false;
        m_inField = false;
      }
      else
        beginText(charStart);
      continue;
    }
    switch (c)
    {
    case L'\t':
      cur().formatChanged = true;
      finish(charStart);
      addTab(charStart);
      break;
    case L'\n':
      finish(charStart);
      addSpecial(charStart, charStart + 1, true, false, false);
      break;
    case L'\r':
      finish(charStart);
      break;
    case L' ':
    {
      beginText(charStart);
      while (m_it.peek() == L' ')
        m_it.next();
      finish(m_it.position());
      break;
    }
    case L'%':
      if (tryField(charStart) || tryPercentCode(charStart)) break;
      beginText(charStart);
      asianRule(c, charStart);
      break;
    case L'>':
      if (m_inField && m_it.peek() == L'%')
      {
        cur().field = true;
        finish(charStart);
        m_it.setPosition(charStart + 2);
        cur().formatChanged = true;
        cur().field = false;
        m_inField = false;
        break;
      }
      beginText(charStart);
      asianRule(c, charStart);
      break;
    case L'\\':
      if (m_inField)
        break; // Ordinary text inside a field, but it does not begin a fragment's text.
      formatCode(charStart);
      break;
    case L'{':
    {
      finish(charStart);
      // Groups deeper than any real text are read as braces without their own properties.
      if (m_props.size() >= kMaxGroupDepth)
      {
        ++m_ignoredGroups;
        cur().formatChanged = true;
        break;
      }
      TextProps copy = cur();
      copy.formatChanged = true;
      m_props.push_back(copy);
      break;
    }
    case L'}':
    {
      finish(charStart);
      if (m_ignoredGroups > 0)
      {
        --m_ignoredGroups;
        cur().formatChanged = true;
        break;
      }
      if (m_props.size() > 1)
      {
        const NyInt32 source = cur().sourceStart;
        m_props.pop_back();
        cur().sourceStart = source;
      }
      cur().formatChanged = true;
      break;
    }
    case 0x200E:
    case 0x200F:
      finish(charStart);
      break;
    default:
      beginText(charStart);
      asianRule(c, charStart);
      break;
    }
  }
}

void Parser::formatCode(NyInt32 backslash)
{
  finish(backslash);
  if (m_it.atEnd())
  {
    // A backslash at the very end stays as text.
    cur().textStart = backslash;
    return;
  }
  const wchar_t letter = m_it.next();
  TextProps& p = cur();
  if (letter != L'P') p.formatChanged = true;
  bool compare = false;
  switch (letter)
  {
  case L'A':
  case L'a':
  {
    const NyInt32 value = m_it.readAlignment();
    p.alignment = value < 0 ? 0 : NyUInt32(value);
    break;
  }
  case L'B':
  case L'b':
  case L'I':
  case L'i':
  {
    if (!m_it.boldItalic)
    {
      p.formatChanged = false;
      p.textStart = backslash;
      break;
    }
    if (isShapeStyle(p.style)) break;
    NyString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    p.style.font(typeface, bold, italic, charset, pitch);
    const bool wantBold = letter == L'B' ? true : (letter == L'b' ? false : bold);
    const bool wantItalic = letter == L'I' ? true : (letter == L'i' ? false : italic);
    if (wantBold == bold && wantItalic == italic) break;
    p.style.setFont(typeface, wantBold, wantItalic, charset, pitch);
    if (!m_it.keepSource) p.style.loadStyleRec(m_it.database);
    break;
  }
  case L'C':
  {
    const NyInt32 index = m_it.readInteger();
    p.color.setColorIndex(NyInt16(index >= 0 && index <= 257 ? index : 256));
    compare = true;
    break;
  }
  case L'c':
  {
    const NyUInt32 value = NyUInt32(m_it.readInteger());
    p.color.setRGB(NyUInt8(value & 0xFF), NyUInt8((value >> 8) & 0xFF),
                   NyUInt8((value >> 16) & 0xFF));
    compare = true;
    break;
  }
  case L'F':
  case L'f':
    fontCode(letter == L'F');
    break;
  case L'G':
    m_it.skipGCode();
    break;
  case L'H':
  case L'h':
  {
    const NyString token = m_it.readNumberToken();
    double value = nyMTextTokenValue(token);
    const int n = token.getLength();
    if (n > 0 && (token.getAt(n - 1) == L'x' || token.getAt(n - 1) == L'X'))
      value *= p.style.textSize();
    if (value > 0.0) p.style.setTextSize(value);
    break;
  }
  case L'K':
  case L'k':
    p.struckThrough = letter == L'K';
    break;
  case L'L':
  case L'l':
    p.underlined = letter == L'L';
    break;
  case L'O':
  case L'o':
    p.overlined = letter == L'O';
    break;
  case L'N':
  case L'P':
  {
    const NyInt32 after = m_it.position();
    TextProps& q = cur();
    q.sourceStart = backslash;
    addSpecial(backslash, after, true, letter == L'P', letter == L'N');
    break;
  }
  case L'p':
    paragraphCode(backslash);
    break;
  case L'Q':
  case L'q':
  {
    const double degrees = nyMTextTokenValue(m_it.readNumberToken());
    p.style.setObliquingAngle(normalizedOblique(degrees * kPi / 180.0));
    compare = true;
    break;
  }
  case L'S':
    stackCode(backslash);
    break;
  case L'T':
  case L't':
  {
    double value = nyMTextTokenValue(m_it.readNumberToken());
    p.style.setTrackingPercent(value < 0.75 ? 0.75 : (value > 4.0 ? 4.0 : value));
    break;
  }
  case L'W':
  case L'w':
  {
    const NyString token = m_it.readNumberToken();
    double value = nyMTextTokenValue(token);
    const int n = token.getLength();
    if (n > 0 && (token.getAt(n - 1) == L'x' || token.getAt(n - 1) == L'X'))
      value *= p.style.xScale();
    p.style.setXScale(value < 0.1 ? 0.1 : (value > 10.0 ? 10.0 : value));
    break;
  }
  case L'\\':
  case L'{':
  case L'}':
  {
    const NyInt32 at = m_it.position() - 1;
    cur().textStart = at;
    finish(at + 1);
    break;
  }
  case L'%':
  {
    cur().formatChanged = false;
    cur().textStart = backslash;
    const NyInt32 percent = m_it.position() - 1;
    finish(percent);
    m_it.setPosition(percent);
    break;
  }
  default:
    // A code without a meaning stays in the text, backslash and letter.
    cur().textStart = backslash;
    break;
  }
  if (compare && !m_fragments.empty() && TextProps::sameFormat(m_fragments.back(), cur(), true))
    cur().formatChanged = false;
}

void Parser::fontCode(bool shapeForm)
{
  TextProps& p = cur();
  const NyString oldFile = p.style.fileName();
  const NyString oldBigFont = p.style.bigFontFileName();
  NyString oldTypeface;
  bool oldBold = false, oldItalic = false;
  int oldCharset = 0, oldPitch = 0;
  p.style.font(oldTypeface, oldBold, oldItalic, oldCharset, oldPitch);
  NyString name;
  NyString bigFont;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  for (;;)
  {
    if (m_it.atEnd()) return; // A name cut off by the end changes nothing.
    const wchar_t c = m_it.next();
    if (c == L',' || c == L';' || c == L'|')
    {
      if (c == L',')
      {
        while (!m_it.atEnd())
        {
          const wchar_t b = m_it.next();
          if (b == L';') break;
          if (b == L'|')
          {
            m_it.setPosition(m_it.position() - 1);
            break;
          }
          if (b != L'\r' && b != L'\n') bigFont += b;
        }
        if (m_it.peek() != L'|') break;
        m_it.next();
      }
      else if (c == L';')
        break;
      // Options until ';'.
      while (!m_it.atEnd())
      {
        const wchar_t option = m_it.next();
        if (option == L';') break;
        if (option == L'|') continue;
        const NyInt32 value = m_it.readInteger();
        if (option == L'b')
          bold = value != 0;
        else if (option == L'i')
          italic = value != 0;
        else if (option == L'c')
        {
          charset = value;
          if (const int page = nyCodePageIdFromCharset(value)) p.codePage = page;
        }
        else if (option == L'p')
          pitch = value;
        if (m_it.contents().getAt(m_it.position() - 1) == L';') break;
      }
      break;
    }
    if (c != L'\r' && c != L'\n') name += c;
  }
  const NyString tail = upper(name.getLength() >= 4 ? name.mid(name.getLength() - 4) : name);
  if (!name.isEmpty() && (tail == L".SHX" || tail == L".TTF" || tail == L".TTC" || tail == L".OTF"))
  {
    p.style.setFont(NyString(), bold, italic, charset, pitch);
    p.style.setFileName(name);
  }
  else if (!name.isEmpty())
  {
    if (shapeForm)
    {
      p.style.setFont(NyString(), bold, italic, charset, pitch);
      p.style.setFileName(name);
    }
    else
    {
      p.style.setFont(name, bold, italic, charset, pitch);
      p.style.setFileName(NyString());
    }
  }
  else if (!oldTypeface.isEmpty())
    p.style.setFont(oldTypeface, oldBold, oldItalic, oldCharset, oldPitch);
  else
    p.style.setFileName(oldFile);
  p.style.setShapeFile(false);
  if (!bigFont.isEmpty()) p.style.setBigFontFileName(bigFont);
  if (!m_it.keepSource)
  {
    p.style.loadStyleRec(m_it.database);
    if (bigFont.isEmpty() && p.style.font() && p.style.font()->isShapeFont())
      p.style.setBigFontFileName(oldBigFont);
  }
}

void Parser::stackCode(NyInt32 backslash)
{
  TextProps stack = cur();
  NyString acc;
  NyString upperPart;
  NyInt32 mark = -1;
  wchar_t separator = 0;
  wchar_t alignment = 0;
  while (!m_it.atEnd())
  {
    const wchar_t c = m_it.next();
    if (c == L';') break;
    if (c == L'/' || c == L'#' || c == L'^')
    {
      upperPart = acc;
      mark = acc.getLength();
      separator = c;
    }
    else if (c == L'~' && !m_it.atEnd())
    {
      upperPart = acc;
      mark = acc.getLength();
      separator = L'^';
      alignment = m_it.next();
    }
    else if (c == L'\\' && !m_it.atEnd())
      acc += m_it.next();
    else
      acc += c;
  }
  NyString lowerPart;
  if (separator)
    lowerPart = acc.mid(mark);
  else
  {
    upperPart = acc;
    separator = L'^';
  }
  upperPart = expandPercentCodes(upperPart, stack.style);
  lowerPart = expandPercentCodes(lowerPart, stack.style);
  stack.stacked = true;
  stack.buffer = upperPart + lowerPart;
  stack.useBuffer = true;
  stack.textStart = -1;
  stack.textLength = stack.buffer.getLength();
  stack.stack.upperStart = 0;
  stack.stack.upperLength = upperPart.getLength();
  stack.stack.lowerStart = upperPart.getLength();
  stack.stack.lowerLength = lowerPart.getLength();
  stack.stack.character = separator;
  stack.stack.alignment = alignment;
  stack.sourceStart = backslash;
  stack.sourceLength = m_it.position() - backslash;
  m_fragments.push_back(stack);
  cur().sourceStart = m_it.position();
}

void Parser::paragraphCode(NyInt32 backslash)
{
  ParagraphProps& paragraph = m_paragraphs.last();
  if (paragraph.heightUnits)
    extParagraphCode(paragraph);
  else
  {
    while (!m_it.atEnd())
    {
      const wchar_t c = m_it.next();
      if (c == L';') break;
      if (c == L',') continue;
      if (c == L'i' || c == L'l')
      {
        const double value = nyMTextTokenValue(m_it.readParagraphNumber());
        (c == L'i' ? paragraph.firstIndent : paragraph.leftIndent) = value;
        paragraph.indentsGiven = true;
      }
      else if (c == L't')
      {
        paragraph.tabs.clear();
        for (;;)
        {
          TabStop stop;
          stop.position = nyMTextTokenValue(m_it.readParagraphNumber());
          stop.set = true;
          paragraph.tabs.append(stop);
          if (m_it.atEnd()) break;
          const wchar_t after = m_it.next();
          if (after == L';') break;
        }
        break;
      }
      else if (c == L'x')
      {
        paragraph.heightUnits = true;
        extParagraphCode(paragraph);
        break;
      }
      else
      {
        m_it.setPosition(m_it.position() - 1);
        extParagraphCode(paragraph);
        break;
      }
    }
  }
  if (m_it.keepSource)
  {
    TextProps& p = cur();
    p.sourceStart = backslash;
    finish(m_it.position(), true);
  }
  else
    cur().sourceStart = m_it.position();
}

void Parser::extParagraphCode(ParagraphProps& paragraph)
{
  const double unit = paragraph.heightUnits ? m_it.baseHeight : 1.0;
  auto number = [&]() { return nyMTextTokenValue(m_it.readParagraphNumber()); };
  while (!m_it.atEnd())
  {
    const wchar_t c = m_it.next();
    switch (c)
    {
    case L';':
      return;
    case L'a':
      paragraph.spaceAfter = number() * m_it.baseHeight;
      paragraph.spaceAfterGiven = true;
      break;
    case L'b':
      paragraph.spaceBefore = number() * m_it.baseHeight;
      paragraph.spaceBeforeGiven = true;
      break;
    case L'i':
      paragraph.firstIndent = number() * unit;
      paragraph.indentsGiven = true;
      break;
    case L'l':
      paragraph.leftIndent = number() * unit;
      paragraph.indentsGiven = true;
      break;
    case L'r':
      paragraph.rightIndent = number() * unit;
      break;
    case L'q':
    {
      const wchar_t a = m_it.next();
      const NyInt32 value = a == L'l'   ? 1
                            : a == L'c' ? 2
                            : a == L'r' ? 3
                            : a == L'j' ? 4
                            : a == L'd' ? 5
                                        : -1;
      if (value > 0)
      {
        paragraph.alignment = value;
        paragraph.alignmentGiven = true;
      }
      else
        paragraph.alignmentGiven = false;
      break;
    }
    case L's':
    {
      const wchar_t kind = m_it.next();
      const NyInt32 style = kind == L'e' ? 1 : kind == L'a' ? 2 : kind == L'm' ? 3 : 0;
      if (style == 0)
      {
        paragraph.lineSpacingGiven = false;
        break;
      }
      const double factor = number();
      paragraph.lineSpacingStyle = style;
      paragraph.lineSpacingFactor = factor == 0.0 ? 1.0 : factor;
      paragraph.lineSpacingGiven = true;
      break;
    }
    case L't':
    {
      paragraph.tabs.clear();
      NyInt32 previous = TabStop::kLeft;
      for (;;)
      {
        TabStop stop;
        const wchar_t kind = m_it.peek();
        if (kind == L'c')
        {
          m_it.next();
          stop.type = TabStop::kCenter;
        }
        else if (kind == L'r')
        {
          m_it.next();
          stop.type = TabStop::kRight;
        }
        else if (kind == L'D')
        {
          m_it.next();
          const wchar_t d = m_it.next();
          stop.type = d == L'.'   ? TabStop::kDecimalPoint
                      : d == L',' ? TabStop::kDecimalComma
                      : d == L' ' ? TabStop::kDecimalSpace
                                  : previous;
        }
        stop.position = number() * unit;
        stop.set = true;
        previous = stop.type;
        paragraph.tabs.append(stop);
        if (m_it.atEnd()) return;
        const wchar_t after = m_it.next();
        if (after == L',') continue;
        if (after == L';') return;
        break;
      }
      break;
    }
    default:
      break;
    }
  }
}
} // namespace

// ----- TextProps and ParagraphProps -----

NyString TextProps::text(const NyString& contents) const
{
  if (useBuffer || stacked) return buffer;
  if (textStart < 0 || textLength <= 0) return NyString();
  return contents.mid(textStart, textLength);
}

bool TextProps::sameFormat(const TextProps& a, const TextProps& b, bool)
{
  if (a.stacked || b.stacked) return false;
  if (a.color.color() != b.color.color() || a.alignment != b.alignment) return false;
  if (a.underlined != b.underlined || a.overlined != b.overlined ||
      a.struckThrough != b.struckThrough)
    return false;
  const double tol = 1e-10;
  if (std::fabs(a.style.obliquingAngle() - b.style.obliquingAngle()) > tol ||
      std::fabs(a.style.trackingPercent() - b.style.trackingPercent()) > tol ||
      std::fabs(a.style.xScale() - b.style.xScale()) > tol ||
      std::fabs(a.style.textSize() - b.style.textSize()) > tol)
    return false;
  return a.style.font() == b.style.font() && a.style.bigFont() == b.style.bigFont() &&
         a.style.typeface() == b.style.typeface() && a.style.fileName() == b.style.fileName();
}

bool ParagraphProps::nextTabStop(TabStop& tab, bool useDefaultOnly, double x, double origin) const
{
  const double d = defaultTab;
  double f = 0.0;
  if (d > 1e-5)
  {
    f = std::trunc(origin / d + 1.0) * d;
    if (x > f || (std::fabs(x - origin) <= 1e-10 && std::fabs(x - f) <= 1e-10)) f += d;
  }
  else
    f = x + 1e-5;
  TabStop fallback;
  fallback.position = f;
  fallback.type = TabStop::kLeft;
  fallback.set = false;
  tab = fallback;
  if (useDefaultOnly) return true;
  if (tabs.isEmpty())
  {
    if (x < -1e-5) tab.position = 0.0;
    return true;
  }
  for (NyUInt32 i = 0; i < tabs.length(); ++i)
  {
    if (origin >= tabs[i].position) continue;
    if (x + 1e-5 < tabs[i].position) tab = tabs[i];
    return true;
  }
  return true;
}

// ----- the iterator -----

NyMTextIterator::NyMTextIterator(const NyString& contents, NyDbDatabase* db)
    : database(db), m_contents(contents)
{
}

wchar_t NyMTextIterator::peek(NyInt32 ahead) const
{
  const NyInt32 at = m_pos + ahead;
  return at < m_contents.getLength() ? m_contents.getAt(at) : wchar_t(0);
}

wchar_t NyMTextIterator::next()
{
  return atEnd() ? wchar_t(0) : m_contents.getAt(m_pos++);
}

NyString NyMTextIterator::readNumberToken()
{
  while (peek() == L' ' || peek() == L'\t')
    next();
  NyString token;
  if (peek() == L'+' || peek() == L'-') token += next();
  bool dot = false, exponent = false, suffix = false;
  while (!atEnd())
  {
    const wchar_t c = peek();
    if (c == L';')
    {
      next();
      break;
    }
    if (std::iswdigit(c) || c == L'-')
      token += next();
    else if (c == L'.' && !dot && !exponent && !suffix)
    {
      dot = true;
      token += next();
    }
    else if ((c == L'e' || c == L'E') && !exponent && !suffix)
    {
      exponent = true;
      token += next();
    }
    else if ((c == L'x' || c == L'X') && !suffix)
    {
      suffix = true;
      token += next();
    }
    else
      break;
  }
  return token;
}

NyString NyMTextIterator::readParagraphNumber()
{
  NyString token;
  bool dot = false;
  while (!atEnd())
  {
    const wchar_t c = peek();
    if (c == L'+' || c == L'-' || c == L'e' || std::iswdigit(c))
      token += next();
    else if (c == L'.' && !dot)
    {
      dot = true;
      token += next();
    }
    else
      break;
  }
  return token;
}

NyInt32 NyMTextIterator::readInteger()
{
  NyString digits;
  if (peek() == L'-') digits += next();
  while (!atEnd())
  {
    const wchar_t c = peek();
    if (c == L';' || c == L'|')
    {
      next();
      break;
    }
    if (!std::iswdigit(c)) break;
    digits += next();
  }
  return NyInt32(std::wcstol(digits.c_str(), nullptr, 10));
}

NyInt32 NyMTextIterator::readAlignment()
{
  NyString digits;
  while (!atEnd())
  {
    const wchar_t c = peek();
    if (c == L';' || c == L'|')
    {
      next();
      break;
    }
    if (!std::iswdigit(c) && c != L'-') break;
    digits += next();
  }
  return NyInt32(std::wcstol(digits.c_str(), nullptr, 10));
}

void NyMTextIterator::skipGCode()
{
  while (std::iswdigit(peek()))
    next();
  if (peek() == L';') next();
}

// ----- entry points -----

void parseFormatCodes(NyMTextIterator& iterator, std::list<TextProps>& fragments,
                      std::deque<TextProps>& props, NyArray<ParagraphProps>& paragraphs, bool raw)
{
  Parser parser(iterator, fragments, props, paragraphs);
  parser.run(raw);
}

double nyMTextTokenValue(const NyString& token)
{
  return std::wcstod(token.c_str(), nullptr);
}

bool nyMTextHasNoTabsOrParagraphCodes(const NyString& contents)
{
  const int n = contents.getLength();
  for (int i = 0; i < n; ++i)
  {
    const wchar_t c = contents.getAt(i);
    if (c == L'\t') return false;
    if (c == L'\\' && i + 1 < n)
    {
      if (contents.getAt(i + 1) == L'p')
      {
        const int end = contents.find(L';', i + 2);
        if (end < 0 || end > i + 2) return false;
      }
      ++i;
    }
  }
  return true;
}

bool nyMTextHasStrikeCode(const NyString& contents)
{
  return contents.find(L"\\K") >= 0 || contents.find(L"\\k") >= 0;
}
