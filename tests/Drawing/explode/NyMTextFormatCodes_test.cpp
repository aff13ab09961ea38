// Tests of the multiline-text format-code parser and writer on real contents: fragment
// boundaries, character properties, breaks, fields, percent codes, stacks, paragraph codes and
// tab stops, and codes written back that read back the same.
#include "../DrawingTestSupport.h"
#include "NyAnsiString.h"
#include "NyCodePage.h"
#include "NyMTextFormatCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;

// Contents as narrow text for failure messages.
std::string show(const wchar_t* text)
{
  return std::string(static_cast<const char*>(NyString(text)));
}

struct Parsed
{
  std::list<TextProps> fragments;
  std::deque<TextProps> props;
  NyArray<ParagraphProps> paragraphs;
  NyString contents;

  std::vector<std::wstring> texts() const
  {
    std::vector<std::wstring> out;
    for (const TextProps& f : fragments)
      out.push_back(f.text(contents).c_str());
    return out;
  }
  const TextProps& at(size_t i) const
  {
    auto it = fragments.begin();
    std::advance(it, i);
    return *it;
  }
};

Parsed parse(const wchar_t* contents, bool raw = false, double height = 1.0, bool fields = true)
{
  Parsed p;
  p.contents = contents;
  TextProps base;
  base.style.setTextSize(height);
  base.color.setColorIndex(256);
  p.props.push_back(base);
  NyMTextIterator it(p.contents);
  it.fields = fields;
  parseFormatCodes(it, p.fragments, p.props, p.paragraphs, raw);
  return p;
}

// The texts of the fragments that carry characters or mark a break, as one string with '|'
// between fragments.
std::wstring joined(const Parsed& p)
{
  std::wstring out;
  for (const TextProps& f : p.fragments)
  {
    std::wstring piece = f.text(p.contents).c_str();
    if (f.paragraphBreak)
      piece = L"<P>";
    else if (f.columnBreak)
      piece = L"<N>";
    else if (f.lineBreak)
      piece = L"<L>";
    else if (f.tab)
      piece = L"<T>";
    else if (f.stacked)
      piece = L"<S" + std::wstring(1, f.stack.character) + L">";
    if (piece.empty()) continue;
    if (!out.empty()) out += L"|";
    out += piece;
  }
  return out;
}
} // namespace

TEST(NyMTextFormatCodesTest, FragmentsEndAtSpacesCodesBracesAndBreaks)
{
  const struct
  {
    const wchar_t* contents;
    bool raw;
    const wchar_t* expected;
  } cases[] = {
      {L"ab  cd", false, L"ab  |cd"},
      {L"  x", false, L"  |x"},
      {L"a b", true, L"a |b"},
      {L"a  b", true, L"a | |b"},
      {L"\\{a\\}", false, L"{|a|}"},
      {L"One\\PTwo", false, L"One|<P>|Two"},
      {L"col\\Nnext", false, L"col|<N>|next"},
      {L"a\tb", false, L"a|<T>|b"},
      {L"{\\C1;red} plain", false, L"red| |plain"},
      {L"\\A1;\\fArial|b1|i0|c0|p34;Title text", false, L"Title |text"},
      {L"\\Xabc", false, L"\\Xabc"},
      {L"\\~x", false, L"\\~x"},
      {L"%%c10 %%d %%p0.5", false, L"\u00D810 |\u00B0 |\u00B10.5"},
      {L"50%%% and %%x", false, L"50%%% |and |%%x"},
      {L"\\S1/2;\"", false, L"<S/>|\""},
      {L"{\\H0.7x;\\S1#2;}mm", false, L"<S#>|mm"},
      {L"raw \\P stays", true, L"raw |\\P |stays"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(c.expected), joined(parse(c.contents, c.raw)))
        << "contents: " << show(c.contents) << (c.raw ? " (raw)" : "");
}

TEST(NyMTextFormatCodesTest, EmptyContentsGiveOneEmptyFragmentAndOneParagraph)
{
  Parsed p = parse(L"", false, 2.5);
  ASSERT_EQ(1u, p.fragments.size());
  EXPECT_FALSE(p.at(0).hasText());
  ASSERT_EQ(1u, p.paragraphs.length());
  EXPECT_DOUBLE_EQ(10.0, p.paragraphs[0].defaultTab);
}

TEST(NyMTextFormatCodesTest, CharacterCodesSetTheFragmentProperties)
{
  Parsed p = parse(L"\\H2x;A\\H0.5x;B\\H0;C");
  ASSERT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), p.texts());
  EXPECT_DOUBLE_EQ(2.0, p.at(0).style.textSize());
  EXPECT_DOUBLE_EQ(1.0, p.at(1).style.textSize());
  EXPECT_DOUBLE_EQ(1.0, p.at(2).style.textSize()) << "\\H0; changes nothing";

  const struct
  {
    const wchar_t* contents;
    double width, oblique, tracking;
  } factors[] = {
      {L"\\W20;a", 10.0, 0.0, 1.0},
      {L"\\W0.01;a", 0.1, 0.0, 1.0},
      {L"\\W2;\\W1.5x;a", 3.0, 0.0, 1.0},
      {L"\\Q90;a", 1.0, 0.0, 1.0},
      {L"\\Q-10;a", 1.0, 350.0 * kPi / 180.0, 1.0},
      {L"\\Q15;a", 1.0, 15.0 * kPi / 180.0, 1.0},
      {L"\\T0.5;a", 1.0, 0.0, 0.75},
      {L"\\T9;a", 1.0, 0.0, 4.0},
  };
  for (const auto& f : factors)
  {
    Parsed q = parse(f.contents);
    const TextProps& last = q.fragments.back();
    EXPECT_NEAR(f.width, last.style.xScale(), 1e-12) << show(f.contents);
    EXPECT_NEAR(f.oblique, last.style.obliquingAngle(), 1e-12) << show(f.contents);
    EXPECT_NEAR(f.tracking, last.style.trackingPercent(), 1e-12) << show(f.contents);
  }

  Parsed lines = parse(L"\\Lu\\lx\\Oo\\ox\\Kk\\kx");
  ASSERT_EQ(6u, lines.fragments.size());
  EXPECT_TRUE(lines.at(0).underlined);
  EXPECT_FALSE(lines.at(1).underlined);
  EXPECT_TRUE(lines.at(2).overlined);
  EXPECT_TRUE(lines.at(4).struckThrough);
  EXPECT_FALSE(lines.at(5).struckThrough);

  Parsed color = parse(L"{\\C1;a}b\\c16711680;c\\C999;d");
  ASSERT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"d"}), color.texts());
  EXPECT_EQ(1, color.at(0).color.colorIndex());
  EXPECT_TRUE(color.at(1).color.isByLayer()) << "a group's colour ends with the group";
  EXPECT_EQ(NyCmEntityColor::kByColor, color.at(2).color.colorMethod());
  EXPECT_EQ(0, color.at(2).color.red());
  EXPECT_EQ(255, color.at(2).color.blue());
  EXPECT_TRUE(color.at(3).color.isByLayer()) << "an index the colour rejects gives 256";

  Parsed font = parse(L"\\fArial|b1|i0|c0|p34;x\\Fromans.shx,bigfont;y");
  EXPECT_EQ(NyString(L"Arial"), font.at(0).style.typeface());
  NyString typeface;
  bool bold = false, italic = true;
  int charset = -1, pitch = 0;
  font.at(0).style.font(typeface, bold, italic, charset, pitch);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(34, pitch);
  EXPECT_EQ(NyString(L"romans.shx"), font.at(1).style.fileName());
  EXPECT_EQ(NyString(L"bigfont"), font.at(1).style.bigFontFileName());
  EXPECT_TRUE(font.at(1).style.typeface().isEmpty());

  Parsed align = parse(L"\\A2;x\\A-1;y");
  EXPECT_EQ(2u, align.at(0).alignment);
  EXPECT_EQ(0u, align.at(1).alignment);
}

TEST(NyMTextFormatCodesTest, StacksSplitAtTheLastSeparator)
{
  const struct
  {
    const wchar_t* contents;
    const wchar_t* upper;
    const wchar_t* lower;
    wchar_t character;
  } cases[] = {
      {L"\\S1/2;", L"1", L"2", L'/'},      {L"\\S1#2;", L"1", L"2", L'#'},
      {L"\\Sabc;", L"abc", L"", L'^'},     {L"\\S1\\/2;", L"1/2", L"", L'^'},
      {L"\\S1/2^3;", L"12", L"3", L'^'},   {L"\\S%%d/x;", L"\u00B0", L"x", L'/'},
      {L"\\S1.5~.2;", L"1.5", L"2", L'^'},
  };
  for (const auto& c : cases)
  {
    Parsed p = parse(c.contents);
    const TextProps* stack = nullptr;
    for (const TextProps& f : p.fragments)
      if (f.stacked) stack = &f;
    ASSERT_NE(nullptr, stack) << show(c.contents);
    const NyString text = stack->text(p.contents);
    EXPECT_EQ(NyString(c.upper), text.mid(stack->stack.upperStart, stack->stack.upperLength))
        << show(c.contents);
    EXPECT_EQ(NyString(c.lower), text.mid(stack->stack.lowerStart, stack->stack.lowerLength))
        << show(c.contents);
    EXPECT_EQ(c.character, stack->stack.character) << show(c.contents);
  }
}

TEST(NyMTextFormatCodesTest, FieldsAreMarkedAndTheirDelimitersLeaveTheText)
{
  Parsed on = parse(L"%<\\AcVar Date>%");
  ASSERT_EQ((std::vector<std::wstring>{L"AcVar ", L"Date", L""}), on.texts());
  EXPECT_TRUE(on.at(0).field);
  EXPECT_TRUE(on.at(1).field);
  EXPECT_FALSE(on.at(2).field);

  Parsed off = parse(L"%<\\AcVar Date>%", false, 1.0, false);
  EXPECT_EQ(std::wstring(L"%<|cVar |Date>%"), joined(off))
      << "without fields the backslash starts a code (\\A reads an alignment)";

  Parsed unfinished = parse(L"50%<x");
  EXPECT_EQ(std::wstring(L"50%<x"), joined(unfinished));
}

TEST(NyMTextFormatCodesTest, EastAsianCharactersBreakButPunctuationStays)
{
  EXPECT_EQ(std::wstring(L"\u4E00|\u4E8C|\u4E09"), joined(parse(L"\u4E00\u4E8C\u4E09")));
  EXPECT_EQ(std::wstring(L"\u4E00|\u4E8C\u3002"), joined(parse(L"\u4E00\u4E8C\u3002")));
  EXPECT_EQ(std::wstring(L"\u4E00|ab"), joined(parse(L"\u4E00ab")));
  EXPECT_EQ(std::wstring(L"a\u00A0\u4E00"), joined(parse(L"a\u00A0\u4E00")))
      << "no break right after a non-breaking space";
}

TEST(NyMTextFormatCodesTest, ParagraphCodesSetIndentsSpacingAndTabs)
{
  Parsed px = parse(L"\\pxi-1,l1,t4,8;text", false, 2.0);
  const ParagraphProps& a = px.paragraphs.last();
  EXPECT_DOUBLE_EQ(-2.0, a.firstIndent);
  EXPECT_DOUBLE_EQ(2.0, a.leftIndent);
  ASSERT_EQ(2u, a.tabs.length());
  EXPECT_DOUBLE_EQ(8.0, a.tabs[0].position);
  EXPECT_DOUBLE_EQ(16.0, a.tabs[1].position);
  EXPECT_EQ(std::wstring(L"text"), joined(px));

  Parsed legacy = parse(L"\\pi1,l2,t3,6;x", false, 2.0);
  const ParagraphProps& b = legacy.paragraphs.last();
  EXPECT_DOUBLE_EQ(1.0, b.firstIndent);
  EXPECT_DOUBLE_EQ(2.0, b.leftIndent);
  ASSERT_EQ(2u, b.tabs.length());
  EXPECT_DOUBLE_EQ(3.0, b.tabs[0].position);
  EXPECT_DOUBLE_EQ(6.0, b.tabs[1].position);

  Parsed empties = parse(L"\\pt4,,8;x");
  ASSERT_EQ(3u, empties.paragraphs.last().tabs.length());
  EXPECT_DOUBLE_EQ(0.0, empties.paragraphs.last().tabs[1].position);

  Parsed spacing = parse(L"\\pxqc,sm1.5,b1,a2,tc5,r9,D.12;x\\Py", false, 2.0);
  ASSERT_EQ(2u, spacing.paragraphs.length()) << "a paragraph break adds a record";
  for (const ParagraphProps& c : spacing.paragraphs)
  {
    EXPECT_EQ(2, c.alignment);
    EXPECT_TRUE(c.alignmentGiven);
    EXPECT_EQ(3, c.lineSpacingStyle);
    EXPECT_DOUBLE_EQ(1.5, c.lineSpacingFactor);
    EXPECT_DOUBLE_EQ(2.0, c.spaceBefore);
    EXPECT_DOUBLE_EQ(4.0, c.spaceAfter);
    ASSERT_EQ(3u, c.tabs.length());
    EXPECT_EQ(TabStop::kCenter, c.tabs[0].type);
    EXPECT_EQ(TabStop::kRight, c.tabs[1].type);
    EXPECT_EQ(TabStop::kDecimalPoint, c.tabs[2].type);
    EXPECT_DOUBLE_EQ(24.0, c.tabs[2].position);
  }
}

TEST(NyMTextFormatCodesTest, NextTabStopFollowsStopsThenTheDefaultInterval)
{
  ParagraphProps p;
  p.defaultTab = 4.0;
  TabStop tab;
  p.nextTabStop(tab, false, 1.0, 1.0);
  EXPECT_DOUBLE_EQ(4.0, tab.position);
  EXPECT_FALSE(tab.set);
  p.nextTabStop(tab, false, 4.0, 4.0);
  EXPECT_DOUBLE_EQ(8.0, tab.position) << "a pen already on a stop moves to the next one";
  TabStop right;
  right.position = 10.0;
  right.type = TabStop::kRight;
  right.set = true;
  p.tabs.append(right);
  p.nextTabStop(tab, false, 2.0, 2.0);
  EXPECT_DOUBLE_EQ(10.0, tab.position);
  EXPECT_EQ(TabStop::kRight, tab.type);
  p.nextTabStop(tab, false, 12.0, 12.0);
  EXPECT_DOUBLE_EQ(16.0, tab.position) << "past the last stop the default interval applies";
  p.nextTabStop(tab, true, 2.0, 2.0);
  EXPECT_DOUBLE_EQ(4.0, tab.position);
}

TEST(NyMTextFormatCodesTest, ScansFindTabsParagraphAndStrikeCodes)
{
  EXPECT_TRUE(nyMTextHasNoTabsOrParagraphCodes(L"plain \\P text \\p;"));
  EXPECT_FALSE(nyMTextHasNoTabsOrParagraphCodes(L"a\tb"));
  EXPECT_FALSE(nyMTextHasNoTabsOrParagraphCodes(L"\\pxi1;a"));
  EXPECT_FALSE(nyMTextHasNoTabsOrParagraphCodes(L"cut \\pxi1"));
  EXPECT_TRUE(nyMTextHasStrikeCode(L"a\\Kb"));
  EXPECT_FALSE(nyMTextHasStrikeCode(L"a\\Lb"));
}

// ----- writer -----

TEST(NyMTextFormatWriterTest, NumbersStacksAndParagraphCodes)
{
  EXPECT_EQ(NyString(L"2.5,"), nyMTextTrimNumber(L"2.500000"));
  EXPECT_EQ(NyString(L"3,"), nyMTextTrimNumber(L"3.000000"));
  EXPECT_EQ(NyString(L"7"), nyMTextTrimNumber(L"7"));
  EXPECT_EQ(NyString(L"\\S1/2^;"), nyMTextStackCode(L"1/2", L"", L'^'));

  ParagraphProps none;
  none.defaultTab = 4.0;
  EXPECT_TRUE(nyMTextParagraphCode(none, false).isEmpty());
  EXPECT_TRUE(nyMTextParagraphCode(none, true).isEmpty());

  ParagraphProps tabs = none;
  tabs.leftIndent = 2.0;
  for (double at : {4.0, 8.0})
  {
    TabStop stop;
    stop.position = at;
    tabs.tabs.append(stop);
  }
  EXPECT_EQ(NyString(L"\\pxl2,t4,8;"), nyMTextParagraphCode(tabs, false));

  ParagraphProps legacy;
  legacy.defaultTab = 40.0;
  legacy.leftIndent = 2.5;
  for (double at : {10.0, 20.0})
  {
    TabStop stop;
    stop.position = at;
    legacy.tabs.append(stop);
  }
  EXPECT_EQ(NyString(L"\\pl2.5,t10,20;"), nyMTextParagraphCode(legacy, true));
  legacy.indentsGiven = true;
  EXPECT_EQ(NyString(L"\\pi0,l2.5,t10,20;"), nyMTextParagraphCode(legacy, true));

  ParagraphProps rightOnly;
  rightOnly.defaultTab = 4.0;
  TabStop right;
  right.position = 8.0;
  right.type = TabStop::kRight;
  rightOnly.tabs.append(right);
  EXPECT_TRUE(nyMTextParagraphCode(rightOnly, true).isEmpty());
  rightOnly.leftIndent = 1.0;
  EXPECT_EQ(NyString(L"\\pl1,;"), nyMTextParagraphCode(rightOnly, true));

  ParagraphProps centre;
  centre.defaultTab = 8.0;
  TabStop c;
  c.position = 8.0;
  c.type = TabStop::kCenter;
  centre.tabs.append(c);
  EXPECT_EQ(NyString(L"\\pxt4;"), nyMTextParagraphCode(centre, false));
}

TEST(NyMTextFormatWriterTest, FragmentsWriteTheCodesThatReadBackTheirProperties)
{
  TextProps reference;
  reference.style.setTextSize(1.0);
  reference.color.setColorIndex(256);

  const TextProps* open = nullptr;
  EXPECT_EQ(NyString(L"a\\\\b\\{c\\}"),
            nyMTextWriteFragment(reference, L"a\\b{c}", open, reference));
  EXPECT_EQ(nullptr, open);

  TextProps red = reference;
  red.style.setTextSize(2.0);
  red.color.setColorIndex(1);
  NyString written = nyMTextWriteFragment(red, L"big", open, reference);
  EXPECT_EQ(NyString(L"{\\H2.00000x;\\C1;big"), written);
  ASSERT_EQ(&red, open);
  written += nyMTextWriteFragment(red, L" more", open, reference);
  written += nyMTextWriteFragment(reference, L" back", open, reference);
  EXPECT_EQ(NyString(L"{\\H2.00000x;\\C1;big more} back"), written);

  // Read back: the written codes give the same properties.
  Parsed back = parse(written.c_str());
  ASSERT_EQ((std::vector<std::wstring>{L"big ", L"more", L" ", L"back"}), back.texts());
  EXPECT_DOUBLE_EQ(2.0, back.at(0).style.textSize());
  EXPECT_EQ(1, back.at(1).color.colorIndex());
  EXPECT_DOUBLE_EQ(1.0, back.at(3).style.textSize());

  TextProps styled = reference;
  styled.underlined = true;
  styled.style.setObliquingAngle(15.0 * kPi / 180.0);
  styled.style.setXScale(0.8);
  styled.color.setRGB(255, 128, 0);
  EXPECT_EQ(NyString(L"\\Q15.00000;\\W0.80000x;\\L\\c33023;"),
            nyMTextFormatCodes(styled, reference));
}

TEST(NyMTextFormatWriterTest, AbsoluteHeightsBecomeRelative)
{
  EXPECT_EQ(NyString(L"a\\H2.50000x;b\\H2x;c"), nyMTextRelativeHeights(L"a\\H5;b\\H2x;c", 2.0));
  EXPECT_EQ(NyString(L"\\\\H5;"), nyMTextRelativeHeights(L"\\\\H5;", 2.0))
      << "an escaped backslash before H is no height code";
}

// ----- code pages -----

class MTextCodePageTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
    db->dbImpl()->m_DWGCODEPAGE = CP_ANSI_1252;
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
};

TEST_F(MTextCodePageTest, FontCodeSectionsReadAndWriteInTheirOwnCodePage)
{
  // "\xD6\xD0" is one Chinese character in the code page of character set 134.
  const NyAnsiString stored("abc{\\fTx|c134;\xD6\xD0}d\xE9", CP_ANSI_1252);
  const NyString contents = nyMTextContentsFromNarrow(stored, db.get(), db->getTextStyleStandard());
  EXPECT_EQ(NyString(L"abc{\\fTx|c134;\u4E2D}d\u00E9"), contents);
  const NyAnsiString back = nyMTextContentsToNarrow(contents, db.get(), db->getTextStyleStandard());
  EXPECT_EQ(std::string(stored.c_str()), std::string(back.c_str()));

  // Without font codes the drawing's code page applies; an empty text stays empty.
  EXPECT_EQ(NyString(L"caf\u00E9"),
            nyMTextContentsFromNarrow(NyAnsiString("caf\xE9", CP_ANSI_1252), db.get(),
                                      db->getTextStyleStandard()));
  EXPECT_TRUE(nyMTextContentsFromNarrow(NyAnsiString(), db.get(), NyDbObjectId()).isEmpty());

  // A "\F" code before a "\f" code is read with everything before the "\f" code.
  const NyAnsiString mixed("\\Fx;\xE9\\fTx|c134;\xD6\xD0", CP_ANSI_1252);
  EXPECT_EQ(NyString(L"\\Fx;\u00E9\\fTx|c134;\u4E2D"),
            nyMTextContentsFromNarrow(mixed, db.get(), db->getTextStyleStandard()));
}

TEST_F(MTextCodePageTest, MeasuringGivesAdvanceTrailingBlanksAndStackHeights)
{
  TextProps p;
  p.style.setTextSize(1.0);
  nyMTextMeasureFragment(p, L"   ", db.get(), false);
  EXPECT_GT(p.measuredWidth, 0.0);
  EXPECT_DOUBLE_EQ(p.measuredWidth, p.trailingWidth) << "blanks only";

  TextProps word;
  word.style.setTextSize(1.0);
  nyMTextMeasureFragment(word, L"A   ", db.get(), false);
  TextProps letter;
  letter.style.setTextSize(1.0);
  nyMTextMeasureFragment(letter, L"A", db.get(), false);
  EXPECT_NEAR(word.measuredWidth - (letter.maxPoint.x - letter.minPoint.x), word.trailingWidth,
              1e-9);

  TextProps tight;
  tight.style.setTextSize(1.0);
  tight.style.setTrackingPercent(0.8);
  nyMTextMeasureFragment(tight, L"abc", db.get(), false);
  EXPECT_DOUBLE_EQ(tight.advance, tight.measuredWidth);

  TextProps slanted;
  slanted.style.setTextSize(1.0);
  slanted.style.setFont(L"Arial", false, false, 0, 0);
  slanted.style.setObliquingAngle(15.0 * kPi / 180.0);
  TextProps upright = slanted;
  upright.style.setObliquingAngle(0.0);
  nyMTextMeasureFragment(slanted, L"abc", db.get(), false);
  nyMTextMeasureFragment(upright, L"abc", db.get(), false);
  EXPECT_NEAR(upright.advance + std::tan(15.0 * kPi / 180.0) * upright.maxPoint.y, slanted.advance,
              1e-9);

  Parsed stack = parse(L"\\S1/2;");
  TextProps fraction = stack.at(0);
  nyMTextMeasureFragment(fraction, fraction.text(stack.contents), db.get(), false);
  EXPECT_NEAR(fraction.upperHeight + fraction.lowerHeight + 1.0 / 3.0, fraction.totalHeight, 1e-12);
}

TEST_F(MTextCodePageTest, StacksBecomeTwoRecordsAndABar)
{
  struct Case
  {
    const wchar_t* contents;
    bool upperBar, lowerBar, diagonal;
  } cases[] = {
      {L"\\S1/2;", true, false, false},
      {L"\\S/2;", false, true, false},
      {L"\\S1#2;", true, false, true},
      {L"\\S1^2;", false, false, false},
  };
  for (const Case& c : cases)
  {
    Parsed p = parse(c.contents, false, 1.0);
    TextProps stack = p.at(0);
    ASSERT_TRUE(stack.stacked) << show(c.contents);
    const NyString characters = stack.text(p.contents);
    nyMTextMeasureFragment(stack, characters, db.get(), true);
    TextFragment upper, lower;
    nyMTextStackToFragments(stack, characters, NyGePoint3d(10, 20, 0), upper, lower);
    EXPECT_TRUE(upper.stackTop && lower.stackBottom) << show(c.contents);
    EXPECT_EQ(c.upperBar, upper.underlined) << show(c.contents);
    EXPECT_EQ(c.lowerBar, lower.overlined) << show(c.contents);
    EXPECT_GT(upper.position.y, lower.position.y) << show(c.contents);
    if (c.upperBar && !c.diagonal)
    {
      EXPECT_NEAR(upper.underline[0].y, upper.underline[1].y, 1e-12) << "a horizontal bar";
      EXPECT_NEAR(stack.stackInk, upper.underline[1].x - upper.underline[0].x, 1e-12);
      EXPECT_NEAR(10.0, upper.underline[0].x, 1e-12);
    }
    if (c.diagonal)
      EXPECT_NEAR(2.0, (upper.underline[1] - upper.underline[0]).length(), 1e-6)
          << "the diagonal bar is two text heights long";
  }
}

TEST(NyMTextFormatCodesTest, DeepGroupsAreBoundedAndStillBalance)
{
  std::wstring contents;
  for (int i = 0; i < 100000; ++i)
    contents += L'{';
  contents += L"\\C1;x";
  for (int i = 0; i < 100000; ++i)
    contents += L'}';
  contents += L"y";
  Parsed p = parse(contents.c_str());
  EXPECT_EQ(1u, p.props.size()) << "every group closed again";
  ASSERT_EQ((std::vector<std::wstring>{L"x", L"y"}), p.texts());
  EXPECT_EQ(1, p.at(0).color.colorIndex());
  EXPECT_TRUE(p.at(1).color.isByLayer());
}
