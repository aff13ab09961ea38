// Tests of the colour and arrowhead translators of the by-name header variables, and of colours in
// result buffers and as text.
#include "DrawingTestSupport.h"

#include "NyCmColor.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NySysVarInfo.h"
#include "NySysVarValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

NyResBufPtr text(const wchar_t* value)
{
  NyResBufPtr rb = NyResBuf::newRb(5005);
  rb->setString(NyString(value));
  return rb;
}

NyCmColor aci(NyInt16 index)
{
  NyCmColor color(NyCmEntityColor::kByACI);
  color.setColorIndex(index);
  return color;
}

NyCmColor rgb(NyUInt8 r, NyUInt8 g, NyUInt8 b)
{
  NyCmColor color(NyCmEntityColor::kByColor);
  color.setRGB(r, g, b);
  return color;
}
} // namespace

class NySysVarColorTranslatorTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  NyResult refusedWith(const wchar_t* name, const wchar_t* value)
  {
    try
    {
      nyDbSetSysVarShown(db.get(), NyString(name), text(value).get());
    }
    catch (const NyError& e)
    {
      return e.code();
    }
    return eOk;
  }

  NyDbObjectId addBlock(const wchar_t* name)
  {
    NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
    block->setName(NyString(name));
    NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(block.get());
  }

  NyDbDatabasePtr db;
};

TEST_F(NySysVarColorTranslatorTest, ColoursAsText)
{
  struct Case
  {
    NyCmColor color;
    const char* text;
  } cases[] = {{NyCmColor(NyCmEntityColor::kByLayer), "BYLAYER"},
               {NyCmColor(NyCmEntityColor::kByBlock), "BYBLOCK"},
               {NyCmColor(NyCmEntityColor::kNone), "NONE"},
               {aci(1), "1"},
               {aci(255), "255"},
               {rgb(10, 200, 3), "RGB:10,200,3"}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.text, narrow(c.color.colorText()));
    NyCmColor back(NyCmEntityColor::kByBlock);
    ASSERT_TRUE(back.setFromColorText(c.color.colorText())) << c.text;
    EXPECT_TRUE(back == c.color) << c.text;
  }
  NyCmColor color = aci(5);
  EXPECT_TRUE(color.setFromColorText(L"  rgb:1,2,3 "));
  EXPECT_TRUE(color == rgb(1, 2, 3));
  EXPECT_TRUE(color.setFromColorText(L"bylayer"));
  for (const wchar_t* bad : {L"", L"0", L"256", L"red", L"RGB:1,2", L"RGB:1,2,300", L"RGB:a,b,c"})
  {
    NyCmColor unchanged = aci(5);
    EXPECT_FALSE(unchanged.setFromColorText(bad)) << narrow(bad);
    EXPECT_TRUE(unchanged == aci(5)) << narrow(bad);
  }
}

TEST_F(NySysVarColorTranslatorTest, ColourVariablesByName)
{
  db->setCECOLOR(aci(3));
  NyResBufPtr stored = nyDbGetSysVar(db.get(), L"CECOLOR");
  ASSERT_EQ(5011, stored->restype());
  EXPECT_TRUE(stored->getColor() == aci(3));
  EXPECT_EQ("3", narrow(nyDbGetSysVarShown(db.get(), L"CECOLOR")->getString()));

  nyDbSetSysVarShown(db.get(), L"CECOLOR", text(L"RGB:255,128,0").get());
  EXPECT_TRUE(db->getCECOLOR() == rgb(255, 128, 0));
  nyDbSetSysVarShown(db.get(), L"DIMCLRD", text(L"BYBLOCK").get());
  EXPECT_TRUE(db->getDIMCLRD().isByBlock());

  EXPECT_EQ(eInvalidInput, refusedWith(L"CECOLOR", L"purple"));
  // The setter's own check refuses a colour of method "none" for CECOLOR.
  EXPECT_EQ(eInvalidInput, refusedWith(L"CECOLOR", L"NONE"));
  EXPECT_TRUE(db->getCECOLOR() == rgb(255, 128, 0));

  // A stored colour carried in a result buffer survives copying.
  NyResBufPtr copy = NyResBuf::newRb();
  copy->copyFrom(stored.get());
  EXPECT_TRUE(copy->isEqualTo(stored.get()));
  EXPECT_THROW(text(L"x")->getColor(), NyError);
}

TEST_F(NySysVarColorTranslatorTest, ArrowheadsByName)
{
  const NyDbObjectId dot = addBlock(L"_Dot");
  const NyDbObjectId custom = addBlock(L"Mine");
  struct Case
  {
    const wchar_t* given;
    NyDbObjectId stored;
    const char* shown;
  } cases[] = {{L"Dot", dot, "Dot"},
               {L"_Dot", dot, "Dot"},
               {L"Mine", custom, "Mine"},
               {L".", NyDbObjectId(), ""}};
  for (const Case& c : cases)
  {
    nyDbSetSysVarShown(db.get(), L"DIMBLK", text(c.given).get());
    EXPECT_EQ(c.stored, db->getDIMBLK()) << narrow(c.given);
    EXPECT_EQ(c.shown, narrow(nyDbGetSysVarShown(db.get(), L"DIMBLK")->getString()))
        << narrow(c.given);
  }
  nyDbSetSysVarShown(db.get(), L"DIMLDRBLK", text(L"Dot").get());
  EXPECT_EQ(dot, db->getDIMLDRBLK());
  // An empty name, and a name no block has and the entities module cannot make, are refused.
  EXPECT_EQ(eInvalidInput, refusedWith(L"DIMBLK1", L""));
  EXPECT_EQ(eInvalidInput, refusedWith(L"DIMBLK2", L"NoSuchArrow"));
}
