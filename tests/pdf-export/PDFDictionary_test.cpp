// Tests of the PDF value classes and containers: their exact bytes and dictionary rules.
#include "PdfTestUtil.h"

#include "Ge/NyGeExtents2d.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using pdftest::written;

TEST(PDFObjects, RealNumbersUseSixDecimalsWithAPoint)
{
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {{1.5, "1.500000"},       {-0.25, "-0.250000"},
               {3, "3.000000"},         {0, "0.000000"},
               {0.0000004, "0.000000"}, {-0.0000004, "-0.000000"},
               {-1.25, "-1.250000"},    {1234567.1234564, "1234567.123456"}};
  PDFDocument doc;
  for (const Case& c : cases)
  {
    PDFSmartPtr<PDFNumber> number;
    PDFNumber::createObject(number, &doc, c.value, false);
    EXPECT_EQ(c.text, written(number.get())) << "value " << c.value;
  }
}

TEST(PDFObjects, ScalarsWriteTheirSyntax)
{
  PDFDocument doc;
  PDFSmartPtr<PDFBoolean> no;
  PDFBoolean::createObject(no, &doc, false, false);
  EXPECT_EQ("false", written(no.get()));
  PDFSmartPtr<PDFInteger> integer;
  PDFInteger::createObject(integer, &doc, -42, false);
  EXPECT_EQ("-42", written(integer.get()));
  PDFSmartPtr<PDFNullObject> null;
  PDFNullObject::createObject(null, &doc);
  EXPECT_EQ("null", written(null.get()));
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &doc);
  box->set(NyGeExtents2d(NyGePoint2d(0.9, -0.9), NyGePoint2d(10.7, 20.2)));
  EXPECT_EQ("[0 0 10 20]", written(box.get()));
  PDFSmartPtr<PDFLiteralString> literal;
  PDFLiteralString::createObject(literal, &doc, "Identity", false);
  EXPECT_EQ("(Identity)", written(literal.get()));
  literal->string() = "a(b\\";
  EXPECT_EQ("(a\\(b\\\\)", written(literal.get())) << "a literal string cannot be broken open";
}

TEST(PDFObjects, NamesAreWrittenUnescapedAndWideCharactersBecomeCodes)
{
  PDFDocument doc;
  PDFNamePtr name;
  PDFName::createObject(name, &doc, "Font0", false);
  EXPECT_EQ("/Font0", written(name.get()));
  name->setName(NyString(L"caf\u00e9"));
  EXPECT_EQ("/caf\\U+00E9", written(name.get()));
}

TEST(PDFObjects, TextStringsEncodeAndEscape)
{
  PDFDocument doc;
  PDFTextStringPtr text;
  PDFTextString::createObject(text, &doc);
  EXPECT_EQ("()", written(text.get()));

  text->setText(NyAnsiString("a(b)\\\r"));
  EXPECT_EQ("(a\\(b\\)\\\\\r)", written(text.get()))
      << "without m_escape only the bytes that could end the string are escaped";
  text->m_escape = true;
  EXPECT_EQ("(a\\(b\\)\\\\\\r)", written(text.get()));

  text->setText(NyString(L"A("));
  EXPECT_EQ(std::string("(\xFE\xFF\x00"
                        "A\x00\\("
                        ")",
                        9),
            written(text.get()))
      << "UTF-16 big-endian with its mark, the parenthesis byte escaped";
  text->m_bigEndian = false;
  text->m_escape = false;
  EXPECT_EQ(std::string("(A\x00\\(\x00)", 7), written(text.get()));
  EXPECT_TRUE(text->ansiText().getLength() == 0) << "setting wide text clears the narrow text";
}

TEST(PDFObjects, DatesFormatWithOptionalTimeZone)
{
  PDFDocument doc;
  PDFSmartPtr<PDFDate> date;
  PDFDate::createObject(date, &doc);
  NyTimeStamp stamp;
  stamp.setDate(3, 15, 2019);
  stamp.setTime(9, 5, 30, 0);
  struct Case
  {
    int hours, minutes;
    const char* text;
  } cases[] = {{-5, 0, "(D:20190315090530-05'00')"}, {0, 0, "(D:20190315090530Z)"},
               {5, 30, "(D:20190315090530+05'30')"}, {0, -30, "(D:20190315090530-00'30')"},
               {3, -30, "(D:20190315090530)"},       {24, 0, "(D:20190315090530)"}};
  for (const Case& c : cases)
  {
    date->setDate(stamp, static_cast<NyInt8>(c.hours), static_cast<NyInt8>(c.minutes));
    EXPECT_EQ(c.text, written(date.get())) << c.hours << ":" << c.minutes;
  }
}

TEST(PDFObjects, ArraysAndDictionariesWriteInPlaceOrByReference)
{
  PDFDocument doc;
  PDFArrayPtr array;
  PDFArray::createObject(array, &doc);
  EXPECT_EQ("[]", written(array.get()));
  array->appendInteger(1);
  array->appendNumber(2);
  array->append(PDFObjectPtr());
  EXPECT_EQ("[1 2.000000  ]", written(array.get()));

  PDFDictionaryPtr dict;
  PDFDictionary::createObject(dict, &doc);
  EXPECT_EQ("<<\r\n>>", written(dict.get()));
  PDFSmartPtr<PDFInteger> shared;
  PDFInteger::createObject(shared, &doc, 7, true);
  dict->setItem("Type", pdfNewName(&doc, "Catalog"));
  dict->setItem("Pages", shared);
  dict->setItem("Direct", array);
  EXPECT_EQ("<<\r\n/Type /Catalog\r\n/Pages 1 0 R\r\n/Direct [1 2.000000  ]\r\n>>",
            written(dict.get()));
  EXPECT_EQ("1 0 R", written(shared.get())) << "the same number on every reference";
}

TEST(PDFObjects, DictionaryEntryRules)
{
  PDFDocument doc;
  PDFDictionaryPtr dict;
  PDFDictionary::createObject(dict, &doc);
  EXPECT_EQ("/Fnt0", written(dict->makeUniqueName("Fnt").get()));
  dict->addItem("K", pdfNewName(&doc, "a"));
  dict->addItem("K", pdfNewName(&doc, "b"));
  dict->setItem("K", pdfNewName(&doc, "c"));
  EXPECT_EQ("<<\r\n/K /c\r\n/K /b\r\n>>", written(dict.get())) << "setItem changes the first only";
  EXPECT_TRUE(dict->removeItem("K"));
  EXPECT_EQ("<<\r\n/K /b\r\n>>", written(dict.get()));
  EXPECT_FALSE(dict->removeItem("missing"));
  EXPECT_TRUE(dict->findItem("missing").isNull());

  // setInteger changes the integer in place: every holder sees it.
  dict->setInteger("Count", 1);
  PDFObjectPtr count = dict->findItem("Count");
  dict->setInteger("Count", 5);
  EXPECT_EQ(count.get(), dict->findItem("Count").get());
  EXPECT_EQ("5", written(count.get()));
  EXPECT_EQ("/Im2", written(dict->makeUniqueName("Im").get()));
  EXPECT_THROW(dict->requiredItem("missing"), PdfException);
}

TEST(PDFObjects, MergeAddsMissingKeysAndMergesNestedDictionaries)
{
  PDFDocument doc;
  PDFDictionaryPtr mine, theirs, mineFont, theirFont;
  PDFDictionary::createObject(mine, &doc);
  PDFDictionary::createObject(theirs, &doc);
  PDFDictionary::createObject(mineFont, &doc);
  PDFDictionary::createObject(theirFont, &doc);
  mineFont->setItem("F0", pdfNewName(&doc, "x"));
  theirFont->setItem("F1", pdfNewName(&doc, "y"));
  theirFont->setItem("F0", pdfNewName(&doc, "z"));
  mine->setItem("Font", mineFont);
  mine->setItem("Keep", pdfNewName(&doc, "mine"));
  theirs->setItem("Keep", pdfNewName(&doc, "theirs"));
  theirs->setItem("Font", theirFont);
  theirs->setItem("New", pdfNewName(&doc, "n"));
  EXPECT_EQ(3, mine->mergeWith(theirs.get()));
  EXPECT_EQ("<<\r\n/Font <<\r\n/F0 /x\r\n/F1 /y\r\n>>\r\n/Keep /mine\r\n/New /n\r\n>>",
            written(mine.get()));
}

TEST(PDFObjects, IndirectObjectsAreNumberedOnFirstUse)
{
  PDFDocument doc;
  PDFSmartPtr<PDFInteger> first, second;
  PDFInteger::createObject(first, &doc, 1, true);
  PDFInteger::createObject(second, &doc, 2, true);
  EXPECT_EQ("1 0 R", written(second.get()));
  EXPECT_EQ("2 0 R", written(first.get()));
  EXPECT_EQ(2, doc.objectCount());
  EXPECT_EQ("1 0 obj\r\n2\r\nendobj",
            [&]
            {
              PDFIStreamPtr s;
              PDFMemoryStream::createObject(s);
              PDFVersion v(14);
              second->writeIndirectObject(s.get(), &v);
              return pdftest::bytesOf(s.get());
            }());
  EXPECT_EQ(2, first->refCount()) << "the caller and the body";

  PDFSmartPtr<PDFInteger> direct;
  PDFInteger::createObject(direct, &doc, 3, false);
  EXPECT_FALSE(direct->writeReference(nullptr, nullptr));
  direct->setDocument(nullptr);
  EXPECT_EQ(&doc, direct->document()) << "a null document is ignored";
}

TEST(PDFObjects, ErrorTexts)
{
  EXPECT_STREQ("There is no requested key in the dictionary.", pdfErrorText(6));
  EXPECT_STREQ("This way is not implemented yet.", pdfErrorText(8));
  EXPECT_STREQ("Undefined error.", pdfErrorText(9));
}
