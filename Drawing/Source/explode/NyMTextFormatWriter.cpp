// The multiline-text format-code writer: numbers, stack and font codes, the codes between two
// fragments' properties, fragments with their groups, relative heights and paragraph codes.
#include <cmath>
#include <cstdio>

#include "NyDoubleConversion.h"
#include "NyFont.h"
#include "NyMTextFormatCodes.h"

namespace
{
const double kPi = 3.141592653589793;

NyString fixed5(double value)
{
  return nyFormatDouble('f', 5, 0, value);
}

// "%f" of the value through trimNumber.
NyString item(double value)
{
  return nyMTextTrimNumber(nyFormatDouble('f', 6, 0, value));
}

NyString escaped(const NyString& text)
{
  NyString out;
  for (int i = 0; i < text.getLength(); ++i)
  {
    const wchar_t c = text.getAt(i);
    if (c == L'\\' || c == L'{' || c == L'}') out += L'\\';
    out += c;
  }
  return out;
}

NyString number(const char* format, long value)
{
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), format, value);
  return NyString(buffer, CP_CURRENT);
}
} // namespace

NyString nyMTextTrimNumber(const NyString& text)
{
  if (text.find(L'.') < 0) return text;
  int n = text.getLength();
  while (n > 0 && text.getAt(n - 1) == L'0')
    --n;
  if (n > 0 && text.getAt(n - 1) == L'.') --n;
  return text.left(n) + NyString(L",");
}

NyString nyMTextStackCode(const NyString& upper, const NyString& lower, wchar_t separator)
{
  NyString out(L"\\S");
  out += upper;
  out += separator;
  out += lower;
  out += L";";
  return out;
}

NyString nyMTextFontCode(const NyGiTextStyle& style)
{
  NyString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  NyString name = typeface.isEmpty() ? style.fileName() : typeface;
  if (name.isEmpty()) return NyString();
  const bool shape = style.font() && style.font()->isShapeFont();
  if (shape) return NyString(L"\\F") + name + NyString(L";");
  NyString out = NyString(L"\\f") + name;
  out += NyString(L"|b") + number("%ld", bold ? 1 : 0);
  out += NyString(L"|i") + number("%ld", italic ? 1 : 0);
  out += NyString(L"|c") + number("%ld", charset);
  out += NyString(L"|p") + number("%ld", pitch);
  out += L";";
  return out;
}

NyString nyMTextFormatCodes(const TextProps& props, const TextProps& reference)
{
  const double tol = 1e-10;
  NyString out;
  if (props.alignment != reference.alignment)
    out += NyString(L"\\A") + number("%ld", long(props.alignment)) + NyString(L";");
  if (props.style.font() != reference.style.font() ||
      props.style.bigFont() != reference.style.bigFont() ||
      props.style.typeface() != reference.style.typeface() ||
      props.style.fileName() != reference.style.fileName())
    out += nyMTextFontCode(props.style);
  if (std::fabs(props.style.textSize() - reference.style.textSize()) > tol &&
      reference.style.textSize() > tol)
    out += NyString(L"\\H") + fixed5(props.style.textSize() / reference.style.textSize()) +
           NyString(L"x;");
  if (std::fabs(props.style.obliquingAngle() - reference.style.obliquingAngle()) > tol)
    out += NyString(L"\\Q") + fixed5(props.style.obliquingAngle() / kPi * 180.0) + NyString(L";");
  if (std::fabs(props.style.xScale() - reference.style.xScale()) > tol &&
      reference.style.xScale() > tol)
    out += NyString(L"\\W") + fixed5(props.style.xScale() / reference.style.xScale()) +
           NyString(L"x;");
  if (std::fabs(props.style.trackingPercent() - reference.style.trackingPercent()) > tol)
    out += NyString(L"\\T") + fixed5(props.style.trackingPercent()) + NyString(L";");
  if (props.underlined != reference.underlined) out += props.underlined ? L"\\L" : L"\\l";
  if (props.overlined != reference.overlined) out += props.overlined ? L"\\O" : L"\\o";
  if (props.struckThrough != reference.struckThrough) out += props.struckThrough ? L"\\K" : L"\\k";
  if (props.color.color() != reference.color.color())
  {
    if (props.color.colorMethod() == NyCmEntityColor::kByACI)
      out += NyString(L"\\C") + number("%ld", props.color.colorIndex()) + NyString(L";");
    else if (props.color.colorMethod() == NyCmEntityColor::kByColor)
    {
      const unsigned long value =
          props.color.red() + 256ul * props.color.green() + 65536ul * props.color.blue();
      char buffer[32];
      std::snprintf(buffer, sizeof(buffer), "%lu", value);
      out += NyString(L"\\c") + NyString(buffer, CP_CURRENT) + NyString(L";");
    }
  }
  return out;
}

NyString nyMTextWriteFragment(const TextProps& props, const NyString& text, const TextProps*& open,
                              const TextProps& reference)
{
  NyString out;
  if (open)
  {
    if (TextProps::sameFormat(props, *open, false)) return escaped(text);
    out += L"}";
    open = nullptr;
  }
  const NyString codes = nyMTextFormatCodes(props, reference);
  if (!codes.isEmpty())
  {
    out += L"{";
    out += codes;
    open = &props;
  }
  out += escaped(text);
  return out;
}

NyString nyMTextRelativeHeights(const NyString& contents, double baseHeight)
{
  NyString out;
  const int n = contents.getLength();
  int copied = 0;
  int i = 0;
  while (i < n)
  {
    const wchar_t c = contents.getAt(i);
    if (c != L'\\' || i + 1 >= n)
    {
      ++i;
      continue;
    }
    const wchar_t letter = contents.getAt(i + 1);
    if (letter != L'H' && letter != L'h')
    {
      // An escaped backslash is skipped whole, so "\\H" is no height code.
      i += 2;
      continue;
    }
    NyMTextIterator it(contents);
    it.setPosition(i + 2);
    const NyString token = it.readNumberToken();
    const int last = token.getLength() - 1;
    if (last >= 0 && (token.getAt(last) == L'x' || token.getAt(last) == L'X'))
    {
      i = it.position();
      continue;
    }
    out += contents.mid(copied, i - copied);
    const double value = baseHeight > 1e-10 ? nyMTextTokenValue(token) / baseHeight : 1.0;
    out += NyString(L"\\H") + fixed5(value) + NyString(L"x;");
    i = it.position();
    copied = i;
  }
  out += contents.mid(copied);
  return out;
}

NyString nyMTextParagraphCode(const ParagraphProps& paragraph, bool legacy)
{
  const double tol = 1e-10;
  const double u = paragraph.defaultTab / 4.0;
  auto length = [&](double value) { return legacy || u <= tol ? value : value / u; };
  NyString out(legacy ? L"\\p" : L"\\px");
  if (paragraph.indentsGiven)
  {
    out += NyString(L"i") + item(length(paragraph.firstIndent));
    out += NyString(L"l") + item(length(paragraph.leftIndent));
  }
  else
  {
    if (std::fabs(paragraph.firstIndent) > tol)
      out += NyString(L"i") + item(length(paragraph.firstIndent));
    if (std::fabs(paragraph.leftIndent) > tol)
      out += NyString(L"l") + item(length(paragraph.leftIndent));
  }
  if (!legacy)
  {
    if (std::fabs(paragraph.rightIndent) > tol)
      out += NyString(L"r") + item(length(paragraph.rightIndent));
    if (paragraph.spaceBeforeGiven) out += NyString(L"b") + item(length(paragraph.spaceBefore));
    if (paragraph.spaceAfterGiven) out += NyString(L"a") + item(length(paragraph.spaceAfter));
    if (paragraph.lineSpacingGiven)
    {
      static const wchar_t* kStyles[] = {L"*", L"e", L"a", L"m"};
      const NyInt32 style = paragraph.lineSpacingStyle;
      out += NyString(L"s") + NyString(kStyles[style >= 0 && style <= 3 ? style : 0]) +
             item(paragraph.lineSpacingFactor);
    }
    if (paragraph.alignmentGiven)
    {
      static const wchar_t* kAlignments[] = {L"*", L"l", L"c", L"r", L"j", L"d"};
      const NyInt32 a = paragraph.alignment;
      out += NyString(L"q") + NyString(kAlignments[a >= 0 && a <= 5 ? a : 0]) + NyString(L",");
    }
  }
  if (!paragraph.tabs.isEmpty())
  {
    out += L"t";
    for (const TabStop& stop : paragraph.tabs)
    {
      if (legacy && stop.type != TabStop::kLeft) continue;
      out += item(length(stop.position));
    }
  }
  if (out.getLength() <= 3) return NyString();
  return out.left(out.getLength() - 1) + NyString(L";");
}
