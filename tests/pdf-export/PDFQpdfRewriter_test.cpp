// Tests of the second pass through QPDF: linearised and encrypted files, permissions, failures.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "PDFFontHelpers.h"
#include "PDFPageDictionary.h"
#include "PDFQpdfRewriter.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
// A one-page document with a line of text, written into a kit memory stream.
NyStreamBufPtr smallPdf(int version)
{
  PDFDocument doc;
  doc.setPostProcessed(true);
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &doc, true);
  doc.setCatalog(catalog);
  PDFPageNodeDictionaryPtr root;
  PDFPageNodeDictionary::createObject(root, &doc, true);
  catalog->setItem("Pages", root);
  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &doc, true);
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &doc);
  box->set(0, 0, 300, 100);
  page->setItem("MediaBox", box);
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &doc, true);
  page->setItem("Contents", content);
  root->addPage(page);
  PDFSmartPtr<PDFType1Font> font;
  const NyAnsiString name = addStandardType1Font(&doc, 1, font, nullptr);
  content->beginText();
  content->setFont(pdfNewName(&doc, name.c_str()), 12);
  content->moveText(10, 50);
  PDFTextStringPtr text;
  PDFTextString::createObject(text, &doc, NyAnsiString("Secret plan"), false);
  content->showText(text);
  content->endText();
  PDFIStreamPtr out;
  PDFMemoryStream::createObject(out);
  PDFVersion v(version);
  doc.write(out.get(), &v);
  doc.dropAllReferences();
  return out->streamBuf();
}

std::string bytesOfBuf(const NyStreamBufPtr& buf)
{
  std::string out(static_cast<size_t>(buf->length()), '\0');
  buf->rewind();
  if (!out.empty()) buf->getBytes(&out[0], static_cast<NyUInt32>(out.size()));
  return out;
}

class QpdfTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!qpdfAvailable()) GTEST_SKIP() << "this build has no QPDF";
    if (!haveTool("qpdf")) GTEST_SKIP() << "the qpdf tool is not installed";
  }
  // Rewrites a document of the version and answers the qpdf tool's view of the result.
  std::string rewrite(int version, bool linearize, const wchar_t* user, const wchar_t* owner,
                      const PdfPermissions& permissions, const char* query)
  {
    NyStreamBufPtr output = NyMemoryStream::createNew(2048);
    EXPECT_EQ(eOk, rewriteWithQpdf(smallPdf(version), output, linearize, NyString(user),
                                   NyString(owner), permissions, PDFVersion(version)));
    file.write(bytesOfBuf(output));
    std::string answer;
    run(std::string("qpdf ") + query + " " + file.path + " 2>&1", answer);
    return answer;
  }
  TempFile file{".pdf"};
};
} // namespace

TEST_F(QpdfTest, LinearisedWithoutEncryption)
{
  PdfPermissions all;
  const std::string out =
      rewrite(14, true, L"", L"", all, "--show-encryption --check-linearization");
  EXPECT_NE(std::string::npos, out.find("File is not encrypted")) << out;
  EXPECT_NE(std::string::npos, out.find("no linearization errors")) << out;
}

TEST_F(QpdfTest, PasswordsProtectTheFileByVersion)
{
  struct Case
  {
    int version;
    const char* method;
  } cases[] = {{13, "R = 2"}, {14, "R = 3"}, {15, "R = 4"}, {16, "R = 4"}, {17, "R = 6"}};
  for (const Case& c : cases)
  {
    PdfPermissions permissions;
    permissions.flags[0] = 0; // no extraction
    permissions.flags[5] = 0; // low-quality printing only
    const std::string out = rewrite(c.version, false, L"user", L"owner", permissions,
                                    "--password=owner --show-encryption");
    EXPECT_NE(std::string::npos, out.find(c.method)) << c.version << out;
    if (c.version >= 14)
    {
      EXPECT_NE(std::string::npos, out.find("extract for any purpose: not allowed")) << out;
      EXPECT_NE(std::string::npos, out.find("print low resolution: allowed")) << out;
      EXPECT_NE(std::string::npos, out.find("print high resolution: not allowed")) << out;
    }
    if (c.version == 16) EXPECT_NE(std::string::npos, out.find("AESv2")) << out;
    std::string answer;
    EXPECT_NE(0, run("qpdf --check " + file.path + " >/dev/null 2>&1", answer))
        << "no password: the file cannot be read, version " << c.version;
    EXPECT_EQ(0, run("qpdf --password=user --check " + file.path + " 2>&1", answer)) << answer;
  }
}

TEST_F(QpdfTest, OwnerPasswordAloneStillEncryptsAndOldVersionsDoNot)
{
  PdfPermissions permissions;
  std::string out = rewrite(17, false, L"", L"owner", permissions, "--show-encryption");
  EXPECT_NE(std::string::npos, out.find("R = 6")) << out;
  out = rewrite(12, false, L"user", L"owner", permissions, "--show-encryption");
  EXPECT_NE(std::string::npos, out.find("File is not encrypted")) << out;
}

TEST_F(QpdfTest, UnreadableInputIsReportedNotIgnored)
{
  NyStreamBufPtr input = NyMemoryStream::createNew(2048);
  input->putBytes("not a pdf at all", 16);
  NyStreamBufPtr output = NyMemoryStream::createNew(2048);
  PdfPermissions permissions;
  EXPECT_EQ(eSecErrorEncryptingData, rewriteWithQpdf(input, output, false, NyString(L"u"),
                                                     NyString(L"o"), permissions, PDFVersion(17)));
}
