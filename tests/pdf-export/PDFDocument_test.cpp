// Tests of the file framing: header, body, cross-reference table and trailer.
#include "PdfTestUtil.h"

#include <gtest/gtest.h>

#include <regex>

using namespace QS_PDF;
using namespace pdftest;

namespace
{
// Checks every cross-reference entry against the object line at its offset.
void expectOffsetsMatch(const std::string& file)
{
  const size_t startxref = file.rfind("startxref\r\n");
  ASSERT_NE(std::string::npos, startxref);
  const long xref = std::stol(file.substr(startxref + 11));
  ASSERT_EQ("xref\r\n", file.substr(static_cast<size_t>(xref), 6));
  std::istringstream table(file.substr(static_cast<size_t>(xref) + 6));
  int first = -1, count = -1;
  table >> first >> count;
  ASSERT_EQ(0, first);
  std::string line;
  std::getline(table, line);
  size_t at = static_cast<size_t>(xref) + 6;
  at = file.find("\r\n", at) + 2; // the subsection line
  ASSERT_EQ("0000000000 65535 f\r\n", file.substr(at, 20));
  for (int number = 1; number < count; ++number)
  {
    const std::string entry = file.substr(at + 20 * number, 20);
    ASSERT_EQ(20u, entry.size());
    EXPECT_EQ(" 00000 n\r\n", entry.substr(10)) << "entry " << number;
    const size_t offset = std::stoul(entry.substr(0, 10));
    const std::string head = std::to_string(number) + " 0 obj\r\n";
    EXPECT_EQ(head, file.substr(offset, head.size())) << "object " << number;
  }
}
} // namespace

TEST(PDFDocument, EmptyDocumentFraming)
{
  PDFDocument doc;
  EXPECT_EQ(crlf("%PDF-1.4\nxref\n0 1\n0000000000 65535 f\ntrailer\n<<\n/Size 1\n>>\n"
                 "startxref\n10\n%%EOF\n"),
            writeDocument(doc));
}

TEST(PDFDocument, VersionNamesAndParsing)
{
  struct Case
  {
    int code;
    const wchar_t* name;
  } cases[] = {{10, L"1.0"}, {14, L"1.4"}, {17, L"1.7"}, {9, L"Unknown"}, {18, L"Unknown"}};
  for (const Case& c : cases)
    EXPECT_STREQ(c.name, pdfVersionName(PDFVersion(c.code)).c_str()) << c.code;
  PDFVersion version(3);
  EXPECT_TRUE(parsePdfVersion(version, NyString(L"1.6 and more")));
  EXPECT_EQ(16, version.get());
  EXPECT_FALSE(parsePdfVersion(version, NyString(L"1.8")));
  EXPECT_FALSE(parsePdfVersion(version, NyString(L"2.0")));
  EXPECT_EQ(16, version.get());

  PDFDocument doc;
  EXPECT_EQ("", writeDocument(doc, 0)) << "version 0 writes nothing";
  EXPECT_FALSE(doc.write(nullptr, &version));
}

TEST(PDFDocument, CatalogOnlyAndLazyNumbering)
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &doc, true);
  PDFCatalogDictionaryPtr direct;
  PDFCatalogDictionary::createObject(direct, &doc, false);
  EXPECT_FALSE(doc.setCatalog(direct));
  EXPECT_THROW(doc.catalog(), PdfException);
  EXPECT_TRUE(doc.setCatalog(catalog));

  // Created after the catalog, referred to by it: numbered 2, written second in the body.
  PDFSmartPtr<PDFInteger> later;
  PDFInteger::createObject(later, &doc, 5, true);
  catalog->setItem("Later", later);
  const std::string file = writeDocument(doc);
  EXPECT_NE(std::string::npos, file.find("1 0 obj\r\n<<\r\n/Type /Catalog\r\n/Later 2 0 R\r\n>>"));
  EXPECT_NE(std::string::npos, file.find("xref\r\n0 3\r\n"));
  EXPECT_NE(std::string::npos, file.find("/Root 1 0 R\r\n/Size 3\r\n"));
  expectOffsetsMatch(file);
}

TEST(PDFDocument, CrossReferenceFollowsNumbersNotBodyOrder)
{
  PDFDocument doc;
  PDFSmartPtr<PDFInteger> a, b, c;
  PDFInteger::createObject(a, &doc, 1, true);
  PDFInteger::createObject(b, &doc, 2, true);
  PDFInteger::createObject(c, &doc, 3, true);
  NyUInt32 number = 0;
  c->getObjectNumber(number); // c gets 1, then a 2 and b 3 when written
  EXPECT_EQ(1u, number);
  const std::string file = writeDocument(doc);
  EXPECT_LT(file.find("2 0 obj"), file.find("1 0 obj")) << "body order is creation order";
  expectOffsetsMatch(file);
  // Writing twice gives the same bytes: Size is updated in place.
  EXPECT_EQ(file, writeDocument(doc));
}

TEST(PDFDocument, ArchiveModeWritesBinaryCommentAndIdUnlessPostProcessed)
{
  PDFDocument doc;
  doc.setArchive(true);
  std::string file = writeDocument(doc);
  EXPECT_EQ(std::string("%PDF-1.4\r\n%\x85\x86\x87\x88\r\n"), file.substr(0, 17));
  std::smatch match;
  ASSERT_TRUE(std::regex_search(file, match,
                                std::regex("/ID \\[\\(([0-9a-f]{32})\\) \\(([0-9a-f]{32})\\) \\]")))
      << file;
  EXPECT_EQ(match[1], match[2]);

  PDFDocument rewritten;
  rewritten.setArchive(true);
  rewritten.setPostProcessed(true);
  file = writeDocument(rewritten);
  EXPECT_EQ(std::string("%\x85\x86\x87\x88"), file.substr(10, 5));
  EXPECT_EQ(std::string::npos, file.find("/ID"));
}

TEST(PDFDocument, FilterRegistry)
{
  PDFDocument doc;
  for (const char* name : {"ASCIIHexDecode", "FlateDecode", "CCITTFaxDecode", "DCTDecode"})
    EXPECT_TRUE(doc.hasFilter(name)) << name;
  PDFStreamFilterPtr flate;
  PDFFlateDecodeFilter::createObject(flate);
  EXPECT_FALSE(doc.registerFilter(flate)) << "a second FlateDecode";
  EXPECT_FALSE(doc.registerFilter(PDFStreamFilterPtr()));
  EXPECT_FALSE(doc.registerFilter(PDFStreamFilterPtr(new PDFStreamFilter())))
      << "a filter without a name";
  EXPECT_FALSE(doc.hasFilter("RunLengthDecode"));
}

TEST(PDFDocument, TempFileNamesFollowTheOutput)
{
  PDFDocument doc;
  doc.setTempFileBase(NyString(L"/tmp/out.pdf"));
  const NyString name = doc.tempFileName();
  const std::wstring text(name.c_str());
  EXPECT_EQ(0u, text.find(L"/tmp/out.pdf.{"));
  EXPECT_EQ(text.size() - 5, text.rfind(L"}.tmp"));
  EXPECT_NE(text, std::wstring(doc.tempFileName().c_str()));
}
