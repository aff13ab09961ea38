// Tests of the colour-method rules of the colour word.
#include "NyCmEntityColor.h"

#include "NyError.h"

#include <gtest/gtest.h>

TEST(NyCmEntityColor, SetColorMethodRewritesTheWordByMethod)
{
  // Starting from ACI 5 (0xC3000005): the word each method gives.
  struct Case
  {
    NyCmEntityColor::ColorMethod method;
    NyUInt32 word;
  } cases[] = {
      {NyCmEntityColor::kByLayer, 0xC0000000u},    {NyCmEntityColor::kByBlock, 0xC1000000u},
      {NyCmEntityColor::kByColor, 0xC2000000u},    {NyCmEntityColor::kNone, 0xC8000000u},
      {NyCmEntityColor::kByACI, 0xC3000005u},      {NyCmEntityColor::kByPen, 0xC4000005u},
      {NyCmEntityColor::kByDgnIndex, 0xC7000005u}, {NyCmEntityColor::kForeground, 0xC3000007u},
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColor(0xC3000005u);
    color.setColorMethod(c.method);
    EXPECT_EQ(c.word, color.color()) << std::hex << c.method;
  }
  NyCmEntityColor color;
  for (int bad : {0, 0xC6, 0xC9, 0xFF})
  {
    try
    {
      color.setColorMethod(static_cast<NyCmEntityColor::ColorMethod>(bad));
      ADD_FAILURE() << "method " << bad << " was accepted";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eInvalidInput, e.code()) << bad;
    }
  }
}

TEST(NyCmEntityColor, SetColorKeepsWhatTheMethodCarries)
{
  struct Case
  {
    NyUInt32 in;
    NyUInt32 out;
  } cases[] = {
      {0xC2102030u, 0xC2102030u}, // red, green, blue
      {0xC3AB0101u, 0xC3000101u}, // ACI index in the low 16 bits
      {0xC40A0003u, 0xC4000003u}, {0xC7FF0010u, 0xC7000010u},
      {0xC0123456u, 0xC0000000u}, // by layer carries nothing
      {0xC8000001u, 0xC8000000u}, {0xC5000000u, 0xC3000007u},
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColor(c.in);
    EXPECT_EQ(c.out, color.color()) << std::hex << c.in;
  }
}
