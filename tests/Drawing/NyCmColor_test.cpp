// Tests of the named colour: methods, indexes, bytes, names and display texts.
#include "NyCmColor.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}

NyCmColor aciColor(NyInt16 index)
{
  NyCmColor color;
  color.setColorIndex(index);
  return color;
}

NyResult codeOf(void (*action)(NyCmColor&), NyCmColor& color)
{
  try
  {
    action(color);
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

// A colour class of another kind: it answers every query from fixed values.
class FixedColor : public NyCmColorBase
{
public:
  FixedColor(NyUInt32 word, const wchar_t* name, const wchar_t* book)
      : m_word(word), m_name(name), m_book(book)
  {
  }
  NyCmEntityColor::ColorMethod colorMethod() const override
  {
    return static_cast<NyCmEntityColor::ColorMethod>(m_word >> 24);
  }
  void setColorMethod(NyCmEntityColor::ColorMethod) override {}
  bool isByColor() const override { return false; }
  bool isByLayer() const override { return false; }
  bool isByBlock() const override { return false; }
  bool isByACI() const override { return false; }
  bool isForeground() const override { return false; }
  bool isByDgnIndex() const override { return false; }
  NyUInt32 color() const override { return m_word; }
  void setColor(NyUInt32) override {}
  void setRGB(NyUInt8, NyUInt8, NyUInt8) override {}
  void setRed(NyUInt8) override {}
  void setGreen(NyUInt8) override {}
  void setBlue(NyUInt8) override {}
  NyUInt8 red() const override { return 0; }
  NyUInt8 green() const override { return 0; }
  NyUInt8 blue() const override { return 0; }
  NyInt16 colorIndex() const override { return 0; }
  void setColorIndex(NyInt16) override {}
  bool setNames(const NyString&, const NyString&) override { return false; }
  NyString colorName() const override { return m_name; }
  NyString bookName() const override { return m_book; }
  NyString colorNameForDisplay() const override { return NyString(); }

private:
  NyUInt32 m_word;
  NyString m_name;
  NyString m_book;
};
} // namespace

TEST(NyCmColor, NewColourIsByLayer)
{
  NyCmColor color;
  EXPECT_EQ(NyCmEntityColor::kByLayer, color.colorMethod());
  EXPECT_EQ(256, color.colorIndex());
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(L"BYLAYER", text(color.colorNameForDisplay()));
  EXPECT_EQ(0, color.red() + color.green() + color.blue());
  EXPECT_TRUE(color.colorName().isEmpty());
  EXPECT_TRUE(color.bookName().isEmpty());
}

TEST(NyCmColor, IndexesAndMethodsWithTheirDisplayTexts)
{
  struct Case
  {
    NyInt16 index;
    NyUInt32 word;
    const wchar_t* display;
  } cases[] = {
      {0, 0xC1000000u, L"BYBLOCK"}, {256, 0xC0000000u, L"BYLAYER"}, {257, 0xC8000000u, L"None"},
      {1, 0xC3000001u, L"red"},     {2, 0xC3000002u, L"yellow"},    {3, 0xC3000003u, L"green"},
      {4, 0xC3000004u, L"cyan"},    {5, 0xC3000005u, L"blue"},      {6, 0xC3000006u, L"magenta"},
      {7, 0xC3000007u, L"white"},   {8, 0xC3000008u, L"8"},         {255, 0xC30000FFu, L"255"},
  };
  for (const Case& c : cases)
  {
    NyCmColor color = aciColor(c.index);
    EXPECT_EQ(c.word, color.color()) << c.index;
    EXPECT_EQ(c.index, color.colorIndex()) << c.index;
    EXPECT_EQ(c.display, text(color.colorNameForDisplay())) << c.index;
  }
  EXPECT_TRUE(aciColor(0).isByBlock());
  EXPECT_TRUE(aciColor(257).isNone());

  NyCmColor foreground(NyCmEntityColor::kForeground);
  EXPECT_EQ(NyCmEntityColor::kByACI, foreground.colorMethod());
  EXPECT_TRUE(foreground.isForeground());
  EXPECT_EQ(7, foreground.colorIndex());
  EXPECT_EQ(255, foreground.red());
  EXPECT_EQ(255, foreground.green());
  EXPECT_EQ(255, foreground.blue());
  EXPECT_EQ(L"white", text(foreground.colorNameForDisplay()));

  struct MethodCase
  {
    NyCmEntityColor::ColorMethod method;
    NyUInt32 word;
    const wchar_t* display;
  } methods[] = {
      {NyCmEntityColor::kByACI, 0xC3000000u, L"0"},
      {NyCmEntityColor::kByPen, 0xC4000000u, L"7"},
      {NyCmEntityColor::kByDgnIndex, 0xC7000000u, L"0"},
      {NyCmEntityColor::kNone, 0xC8000000u, L"None"},
  };
  for (const MethodCase& c : methods)
  {
    NyCmColor color(c.method);
    EXPECT_EQ(c.word, color.color()) << std::hex << c.method;
    EXPECT_EQ(c.display, text(color.colorNameForDisplay())) << std::hex << c.method;
  }
  EXPECT_TRUE(NyCmColor(NyCmEntityColor::kByDgnIndex).isByDgnIndex());
  EXPECT_FALSE(NyCmColor(NyCmEntityColor::kByACI).isByDgnIndex());

  NyCmColor pen;
  pen.setColor(0xC4000123u);
  EXPECT_EQ(L"7", text(pen.colorNameForDisplay())) << "a pen colour shows its ACI stand-in";
  NyCmColor dgn;
  dgn.setColor(0xC7000123u);
  EXPECT_EQ(L"291", text(dgn.colorNameForDisplay()));
}

TEST(NyCmColor, RefusedValuesLeaveTheColourAsItWas)
{
  NyCmColor color = aciColor(5);
  color.setNames(L"Sky", L"Book");
  struct Case
  {
    const char* what;
    void (*action)(NyCmColor&);
    NyResult code;
  } cases[] = {
      {"index 258", [](NyCmColor& c) { c.setColorIndex(258); }, eInvalidInput},
      {"index -1", [](NyCmColor& c) { c.setColorIndex(-1); }, eInvalidInput},
      {"method 198",
       [](NyCmColor& c) { c.setColorMethod(static_cast<NyCmEntityColor::ColorMethod>(198)); },
       eInvalidInput},
      {"ACI word 300", [](NyCmColor& c) { c.setColor(0xC300012Cu); }, eInvalidInput},
      {"setRed of ACI", [](NyCmColor& c) { c.setRed(1); }, eNotApplicable},
      {"setGreen of ACI", [](NyCmColor& c) { c.setGreen(1); }, eNotApplicable},
      {"setBlue of ACI", [](NyCmColor& c) { c.setBlue(1); }, eNotApplicable},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.code, codeOf(c.action, color)) << c.what;
    EXPECT_EQ(0xC3000005u, color.color()) << c.what;
    EXPECT_EQ(L"Sky", text(color.colorName())) << c.what;
  }
  try
  {
    NyCmColor bad(static_cast<NyCmEntityColor::ColorMethod>(0xC9));
    ADD_FAILURE() << "method 0xC9 was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST(NyCmColor, TrueColoursShowTheirBytesAndNearestIndex)
{
  NyCmColor color;
  color.setRGB(200, 100, 50);
  EXPECT_EQ(L"200,100,50", text(color.colorNameForDisplay()));
  EXPECT_EQ(200, color.red());
  EXPECT_EQ(100, color.green());
  EXPECT_EQ(50, color.blue());
  color.setGreen(7);
  EXPECT_EQ(0xC2C80732u, color.color());

  struct Case
  {
    NyUInt8 red, green, blue;
    NyInt16 index;
  } cases[] = {{255, 0, 0, 1}, {0, 0, 0, 18}, {128, 128, 128, 8}, {255, 255, 255, 7}};
  for (const Case& c : cases)
  {
    color.setRGB(c.red, c.green, c.blue);
    EXPECT_EQ(c.index, color.colorIndex())
        << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  }
  color.setRGB(1, 2, 3);
  EXPECT_EQ(0xC2010203u, color.entityColor().color());
}

TEST(NyCmColor, NamesAndDictionaryKeys)
{
  NyCmColor color;
  color.setRGB(0, 0, 255);
  EXPECT_TRUE(color.getDictionaryKey().isEmpty());
  EXPECT_TRUE(color.setNames(L"Blue"));
  EXPECT_EQ(L"UNNAMED$Blue", text(color.getDictionaryKey()));
  EXPECT_EQ(L"Blue", text(color.colorNameForDisplay()));

  NyCmColor back;
  EXPECT_TRUE(back.setNamesFromDictionaryKey(L"UNNAMED$Blue"));
  EXPECT_EQ(L"Blue", text(back.colorName()));
  EXPECT_TRUE(back.bookName().isEmpty());

  EXPECT_TRUE(back.setNamesFromDictionaryKey(L"Book$A$B"));
  EXPECT_EQ(L"A$B", text(back.colorName())) << "later $ stay in the colour name";
  EXPECT_EQ(L"Book", text(back.bookName()));
  EXPECT_EQ(L"Book$A$B", text(back.getDictionaryKey()));

  EXPECT_TRUE(back.setNamesFromDictionaryKey(L"unnamed$C"));
  EXPECT_EQ(L"unnamed", text(back.bookName())) << "only the exact UNNAMED means no book";

  EXPECT_FALSE(back.setNamesFromDictionaryKey(L"NoDollar"));
  EXPECT_EQ(L"C", text(back.colorName()));
  EXPECT_EQ(L"unnamed", text(back.bookName()));

  EXPECT_FALSE(back.setNames(L"", L"Book"));
  EXPECT_TRUE(back.colorName().isEmpty());
  EXPECT_TRUE(back.bookName().isEmpty());
  EXPECT_TRUE(back.setNames(L"", L""));
}

TEST(NyCmColor, ComparisonAndCopies)
{
  NyCmColor a = aciColor(3);
  a.setNames(L"Leaf", L"Book");
  NyCmColor b(a);
  EXPECT_TRUE(a == b);
  b.setNames(L"Leaf", L"book");
  EXPECT_TRUE(a != b) << "book names compare with letter case";
  b = a;
  EXPECT_TRUE(a == b);
  b.setColorIndex(4);
  EXPECT_FALSE(a == b);

  // Another colour class: its word passes the colour-word rules, its names come along.
  FixedColor other(0xC3000100u, L"Name", L"");
  NyCmColor fromOther(other);
  EXPECT_EQ(0xC0000000u, fromOther.color()) << "ACI 256 becomes by layer";
  EXPECT_EQ(L"Name", text(fromOther.colorName()));
  EXPECT_TRUE(fromOther == other);
  NyCmColor assigned;
  assigned = static_cast<const NyCmColorBase&>(FixedColor(0xC2010203u, L"", L""));
  EXPECT_EQ(0xC2010203u, assigned.color());
  EXPECT_TRUE(assigned != other);
}
