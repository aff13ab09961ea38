// The code pages of multiline-text contents stored as 8-bit text: reading them into wide text
// section by section, and writing them back with each fragment in its own code page.
#include "NyAnsiString.h"
#include "NyCodePage.h"
#include "NyDbDatabase.h"
#include "NyDbObjectId.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyMTextFormatCodes.h"
#include "NyTextCodes.h"
#include "NyTextIterator.h"

namespace
{
NyCodePageId drawingCodePage(NyDbDatabase* db)
{
  return db ? NyCodePageId(db->getDWGCODEPAGE()) : CP_ANSI_1252;
}

// The text style record's big font file name and typeface (the standard style when the record
// cannot be opened).
void styleFonts(NyDbDatabase* db, const NyDbObjectId& styleId, NyString& bigFont,
                NyString& typeface)
{
  NyDbObjectPtr object = styleId.openObject(NyDb::kForRead);
  NyDbTextStyleTableRecord* style = NyDbTextStyleTableRecord::cast(object.get());
  if (!style && db)
  {
    object = db->getTextStyleStandard().openObject(NyDb::kForRead);
    style = NyDbTextStyleTableRecord::cast(object.get());
  }
  if (!style) return;
  bigFont = style->bigFontFileName();
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(typeface, bold, italic, charset, pitch);
}

NyString wide(const NyAnsiString& text, int from, int count, NyCodePageId codePage)
{
  if (count <= 0) return NyString();
  return NyString(text.c_str() + from, count, codePage);
}

// The position of the next font code from `from`: "\f" first, "\F" only when there is none.
int nextFontCode(const NyAnsiString& text, int from)
{
  const int lower = text.find("\\f", from);
  return lower >= 0 ? lower : text.find("\\F", from);
}
} // namespace

NyString nyMTextContentsFromNarrow(const NyAnsiString& text, NyDbDatabase* db,
                                   const NyDbObjectId& styleId)
{
  if (text.isEmpty()) return NyString();
  const NyCodePageId drawing = drawingCodePage(db);
  const int n = text.getLength();
  if (text.find("\\f") < 0 && text.find("\\F") < 0)
  {
    if (text.find("\\U+") >= 0 || text.find("\\M+") >= 0) return wide(text, 0, n, drawing);
    NyString bigFont, typeface;
    styleFonts(db, styleId, bigFont, typeface);
    if (bigFont.isEmpty() || !typeface.isEmpty()) return wide(text, 0, n, drawing);
    const NyCodePageId page = nyBigFontCodePage(bigFont);
    if (page == CP_UNDEFINED || page == drawing) return wide(text, 0, n, drawing);
    const NyString converted = wide(text, 0, n, page);
    // Only bytes that survive the round trip are taken in the big font's code page.
    const NyAnsiString back(converted, page);
    return back == text ? converted : wide(text, 0, n, drawing);
  }
  NyString out;
  int pos = 0;
  while (pos < n)
  {
    const int code = nextFontCode(text, pos);
    if (code < 0)
    {
      out += wide(text, pos, n - pos, drawing);
      break;
    }
    out += wide(text, pos, code - pos, drawing);
    // The code's name, big font and options.
    int i = code + 2;
    while (i < n && text.getAt(i) != ',' && text.getAt(i) != ';' && text.getAt(i) != '|')
      ++i;
    NyAnsiString bigFont;
    NyCodePageId section = CP_UNDEFINED;
    if (i < n && text.getAt(i) == ',')
    {
      ++i;
      while (i < n && text.getAt(i) != ';' && text.getAt(i) != '|')
      {
        if (text.getAt(i) != '\r' && text.getAt(i) != '\n') bigFont += text.getAt(i);
        ++i;
      }
    }
    while (i < n && text.getAt(i) == '|')
    {
      ++i;
      const char option = text.getAt(i);
      int value = 0;
      ++i;
      while (i < n && text.getAt(i) >= '0' && text.getAt(i) <= '9')
        value = value * 10 + (text.getAt(i++) - '0');
      if (option == 'c' && value != 0)
        if (const NyCodePageId page = nyCodePageIdFromCharset(value)) section = page;
    }
    if (section == CP_UNDEFINED && !bigFont.isEmpty())
      section = nyBigFontCodePage(NyString(bigFont.c_str(), drawing));
    if (section == CP_UNDEFINED) section = drawing;
    // The section runs to the next font code or through the next '}', whichever comes first.
    int end = nextFontCode(text, code + 2);
    const int brace = text.find('}', code + 2);
    if (end < 0) end = n;
    if (brace >= 0 && brace + 1 < end) end = brace + 1;
    out += wide(text, code, end - code, section);
    pos = end;
  }
  return out;
}

NyAnsiString nyMTextContentsToNarrow(const NyString& contents, NyDbDatabase* db,
                                     const NyDbObjectId& styleId)
{
  const NyCodePageId drawing = drawingCodePage(db);
  NyString bigFont, typeface;
  styleFonts(db, styleId, bigFont, typeface);
  std::list<TextProps> fragments;
  std::deque<TextProps> props(1);
  props.back().style.setBigFontFileName(bigFont);
  props.back().codePage = drawing;
  NyArray<ParagraphProps> paragraphs;
  NyMTextIterator iterator(contents, db);
  iterator.keepSource = true;
  iterator.fields = false;
  parseFormatCodes(iterator, fragments, props, paragraphs, false);
  NyAnsiString out(NyString(), drawing);
  for (const TextProps& fragment : fragments)
  {
    if (fragment.sourceStart < 0) continue;
    const NyString source = contents.mid(fragment.sourceStart, fragment.sourceLength);
    const NyString characters = fragment.stacked ? NyString() : fragment.text(contents);
    const int codesLength =
        fragment.useBuffer ? source.getLength() : source.getLength() - characters.getLength();
    const NyString codes = source.left(codesLength < 0 ? 0 : codesLength);
    const NyString chars = source.mid(codes.getLength());
    const NyCodePageId style = NyCodePageId(fragment.codePage);
    NyCodePageId charPage = drawing;
    if (!fragment.style.bigFontFileName().isEmpty())
    {
      const NyCodePageId big = nyBigFontCodePage(fragment.style.bigFontFileName());
      charPage = (style != CP_UNDEFINED && style != drawing) ? style
                 : big != CP_UNDEFINED                       ? big
                                                             : drawing;
    }
    else if (style != CP_UNDEFINED && style != drawing)
      charPage = style;
    out += NyAnsiString(codes, drawing);
    out += NyAnsiString(chars, nyIsDoubleByteCodePage(charPage) || charPage != drawing ? charPage : drawing);
  }
  return out;
}
