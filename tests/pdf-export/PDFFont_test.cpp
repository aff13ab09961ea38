// Tests of font dictionaries, standard font metrics, Type 3 fonts and ToUnicode CMaps.
#include "PdfTestUtil.h"

#include "PDFCMap.h"
#include "PDFFontHelpers.h"
#include "PDFPageDictionary.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

TEST(PDFFonts, DescriptorFlagsWidthsAndDifferences)
{
  PDFDocument doc;
  PDFSmartPtr<PDFFontDescriptorFlags> flags;
  PDFFontDescriptorFlags::createObject(flags, &doc);
  flags->setFlag(6, true);
  EXPECT_EQ(96, flags->setFlag(7, true));
  EXPECT_FALSE(flags->isFlagSet(1));
  EXPECT_EQ(32, flags->setFlag(7, false));
  EXPECT_EQ("32", own(flags.get()));

  PDFSmartPtr<PDFFontWidthsArray> widths;
  PDFFontWidthsArray::createObject(widths, &doc);
  const NyInt32 three[3] = {1, 2, 3};
  widths->setWidths(three, 3);
  widths->setWidths(three, 0);
  EXPECT_EQ("[1 2 3 ]", own(widths.get())) << "count 0 changes nothing";
  const double two[2] = {0.5, 250};
  widths->setWidths(two, 2);
  EXPECT_EQ("[0.500000 250.000000 ]", own(widths.get()));

  PDFSmartPtr<PDFDifferencesArray> differences;
  PDFDifferencesArray::createObject(differences, &doc);
  differences->addDifference(0, "a");
  differences->addDifference(1, "b");
  EXPECT_EQ("[0 /a 1 /b ]", own(differences.get()));

  PDFFontPtr font;
  PDFFont::createObject(font, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Font\r\n>>", own(font.get()));
  EXPECT_FALSE(font->simulateBold() || font->simulateItalic());
  PDFSmartPtr<PDFTrueTypeFont> trueType;
  PDFTrueTypeFont::createObject(trueType, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Font\r\n/Subtype /TrueType\r\n/Name /\r\n/BaseFont /\r\n>>",
            own(trueType.get()));
}

TEST(PDFFonts, FindFontMatchesBaseFontOrTheType3Key)
{
  PDFDocument doc;
  PDFSmartPtr<PDFFontSubDictionary> fonts;
  PDFFontSubDictionary::createObject(fonts, &doc);
  PDFSmartPtr<PDFType1Font> helvetica;
  PDFType1Font::createObject(helvetica, &doc, true);
  helvetica->setBaseFont(1);
  fonts->setItem("Font0", helvetica);
  PDFType3FontPtr shapes;
  PDFType3Font::createObject(shapes, &doc, true);
  fonts->setItem("T3txt", shapes);
  PDFNamePtr key;
  EXPECT_EQ(helvetica.get(), fonts->findFont("Helvetica", key, "Type1").get());
  EXPECT_EQ("/Font0", written(key.get()));
  EXPECT_FALSE(fonts->findFont("Helvetica", key, "TrueType"));
  EXPECT_EQ(shapes.get(), fonts->findFont("T3txt", key, "Type3").get());
  EXPECT_FALSE(fonts->findFont("Type3", key, "Type3")) << "never by BaseFont";

  PDFSmartPtr<PDFFontSubDictionary> broken;
  PDFFontSubDictionary::createObject(broken, &doc);
  PDFFontPtr bare;
  PDFFont::createObject(bare, &doc, true);
  broken->setItem("Bad", bare);
  broken->setItem("Font0", helvetica);
  EXPECT_THROW(broken->findFont("Helvetica", key, "Type1"), PdfException)
      << "an entry without Subtype, even before a match";
}

TEST(PDFStandardFonts, NamesAndMetrics)
{
  EXPECT_STREQ("ZapfDingbats", standardFontName(7).c_str());
  EXPECT_STREQ("Times-BoldItalic", standardFontName(11).c_str());
  EXPECT_STREQ("", standardFontName(14).c_str());
  EXPECT_NEAR(1.334, standardFontTextWidth(1, NyString(L"AV")), 1e-12);
  EXPECT_NEAR(0.6 * 5, standardFontTextWidth(2, NyString(L"Hello")), 1e-12);
  EXPECT_EQ(0.0, standardFontTextWidth(1, NyString(L"\u4e2d")));
  EXPECT_NEAR(0.333, standardFontTextWidth(0, NyAnsiString("\xA1")), 1e-12) << "exclamdown";
  EXPECT_EQ(0.0, standardFontTextWidth(0, NyAnsiString("\xFF")));
  EXPECT_NEAR(0.25, standardFontTextWidth(0, NyString(L" ")), 1e-12);
  NyInt32 box[4];
  standardFontBBox(0, box[0], box[1], box[2], box[3]);
  EXPECT_EQ(-168, box[0]);
  EXPECT_EQ(898, box[3]);
  EXPECT_NEAR(0.207, standardFontDescent(1), 1e-12);
  EXPECT_EQ(nullptr, standardFontMetrics(-1));
}

TEST(PDFType3Fonts, FontMatrixCharProcsAndGlyphStreams)
{
  PDFDocument doc;
  doc.m_flateStreams = doc.m_asciiHexStreams = false;
  PDFType3FontPtr font;
  PDFType3Font::createObject(font, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Font\r\n/Subtype /Type3\r\n/FontBBox [0 0 0 0]\r\n/FontMatrix [0.001000 "
            "0.000000 0.000000 0.001000 0.000000 0.000000 ]\r\n>>",
            own(font.get()));
  EXPECT_EQ(0.0, font->glyphSize());
  EXPECT_EQ(1.0, font->textScale());

  PDFSmartPtr<PDFCharProcDictionary> procs;
  PDFCharProcDictionary::createObject(procs, &doc, true);
  PDFSmartPtr<PDFContentStream4Type3> first, second;
  PDFContentStream4Type3::createObject(first, &doc, true);
  PDFContentStream4Type3::createObject(second, &doc, true);
  EXPECT_STREQ("U0041", procs->addCharProc(0x41, first).c_str());
  procs->addCharProc(0x41, second);
  EXPECT_EQ(1u, procs->itemCount());
  EXPECT_EQ(second.get(), procs->findItem("U0041").get());
  EXPECT_STREQ("UABCD", procs->addCharProc(0xABCD, first).c_str());

  first->d0(0.5, 0);
  first->d1(1, 0, -1, -2, 3, 4.5);
  first->moveTo(true, 0.5, 0.25);
  first->lineTo(1, 0);
  first->lineTo(0.5, 0.25);
  EXPECT_EQ(crlf("0.5 0 d0\n1 0 -1 -2 3 4.5 d1\n0.5 0.25 m\n1 0 l\n0.5 0.25 l\n"),
            bytesOf(first->getDataStream().get()));
}

TEST(PDFType3Fonts, NamesAndTheSharedResource)
{
  EXPECT_STREQ("T3txt.shxHorz2_500000N0",
               type3FontName(NyString(L"txt.shx"), NyString(), false, 0, 2.5).c_str());
  EXPECT_STREQ("T3roman_s_.shxVert0_100000N3",
               type3FontName(NyString(L"ro man(s).shx"), NyString(), true, 3, 0.1).c_str());
  const std::wstring longName(100, L'x');
  const NyAnsiString cut = type3FontName(NyString(longName.c_str()), NyString(), false, 0, 1);
  EXPECT_EQ(64, cut.getLength());

  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &doc, true);
  doc.setCatalog(catalog);
  PDFPageNodeDictionaryPtr root;
  PDFPageNodeDictionary::createObject(root, &doc, true);
  catalog->setItem("Pages", root);
  PDFType3FontPtr font, again;
  const NyAnsiString name = addType3Font(&doc, "T3a", 2.0, 0.5, font, nullptr);
  EXPECT_STREQ("T3a", name.c_str());
  addType3Font(&doc, "T3a", 2.0, 0.5, again, nullptr);
  EXPECT_EQ(font.get(), again.get());
  EXPECT_EQ(font.get(), findType3Font(&doc, "T3a").get());
  EXPECT_NE(std::string::npos,
            own(font.get())
                .find("/FontMatrix [1.000000 0.000000 0.000000 1.000000 0.000000 "
                      "0.000000 ]\r\n/Name /T3a"))
      << "the matrix keeps its place before Name";
  EXPECT_EQ(2.0, font->glyphSize());
  EXPECT_EQ(0.5, font->textScale());
}

TEST(PDFToUnicode, ProgramAndChecks)
{
  PDFDocument doc;
  PDFSmartPtr<PDFToUnicodeCMap> cmap;
  PDFToUnicodeCMap::createObject(cmap, &doc, true);
  auto pairs = [](std::initializer_list<std::pair<unsigned, unsigned>> list)
  {
    PDFToUnicodeCMap::PairArray out;
    for (auto& p : list)
      out.append(
          PDFToUnicodeCMap::Pair{static_cast<NyUInt16>(p.first), static_cast<NyUInt16>(p.second)});
    return out;
  };
  EXPECT_EQ(2u, cmap->setMapping(pairs({})));
  EXPECT_EQ(3u, PDFToUnicodeCMap::checkMapping(pairs({{3, 1}, {2, 1}})));
  EXPECT_EQ(4u, PDFToUnicodeCMap::checkMapping(pairs({{1, 1}, {2, 1}, {2, 1}})));
  EXPECT_EQ(3u, PDFToUnicodeCMap::checkMapping(pairs({{1, 1}, {3, 1}, {2, 1}})));
  EXPECT_EQ(0u, PDFToUnicodeCMap::checkMapping(pairs({{1, 5}, {2, 5}})));
  ASSERT_EQ(0u, cmap->setMapping(pairs({{0x41, 0x41}, {0x42, 0xE9}})));
  EXPECT_EQ(2u, cmap->setMapping(pairs({}))) << "the program stays";
  EXPECT_EQ("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo 3 dict dup begin\n/Registry null def\n/Ordering null def\n"
            "/Supplement null def\nend def\n1 begincodespacerange\n<41> <42>\n"
            "endcodespacerange\n2 beginbfchar\n<41> <0041>\n<42> <00E9>\nendbfchar\nendcmap\n"
            "CMapName currentdict /CMap defineresource pop\nend\nend \n",
            bytesOf(cmap->getDataStream().get()));
  ASSERT_EQ(0u, cmap->setMapping(pairs({{0, 0x20AC}, {0x100, 0x41}})));
  const std::string program = bytesOf(cmap->getDataStream().get());
  EXPECT_NE(std::string::npos, program.find("<00> <100>\n"));
  EXPECT_NE(std::string::npos, program.find("<00> <20AC>\n"));
  EXPECT_EQ("<<\r\n/Length 0\r\n/Type /CMap\r\n>>", own(cmap->getDictionary().get()))
      << "no filter whatever the document settings";
}
