// Tests of the page tree, resources and a whole document read back by outside PDF tools.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "PDFFontHelpers.h"
#include "PDFPageDictionary.h"
#include "PDFResourceDictionary.h"
#include "PDFXObjectForm.h"
#include "Ge/NyGeCircArc2d.h"

#include <gtest/gtest.h>

#include <regex>

using namespace QS_PDF;
using namespace pdftest;

TEST(PDFPageTree, NodesKeepKidsCountAndWriteParentOnlyWhileWriting)
{
  PDFDocument doc;
  PDFPageNodeDictionaryPtr root, node;
  PDFPageNodeDictionary::createObject(root, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Pages\r\n/Kids []\r\n/Count 0\r\n>>", own(root.get()));

  PDFPageNodeDictionary::createObject(node, &doc, true);
  PDFPageDictionaryPtr pages[3];
  for (PDFPageDictionaryPtr& page : pages)
    PDFPageDictionary::createObject(page, &doc, true);
  node->addPage(pages[0]);
  node->addPage(pages[1]);
  root->addPageNode(node);
  EXPECT_EQ(2, pdfFindAs<PDFInteger>(root.get(), "Count")->value());
  node->addPage(pages[2]);
  EXPECT_EQ(3, pdfFindAs<PDFInteger>(root.get(), "Count")->value()) << "counts climb to the root";
  EXPECT_EQ(3, pdfFindAs<PDFInteger>(node.get(), "Count")->value());

  const NyUInt32 before = pages[0]->itemCount();
  const std::string text = own(pages[0].get());
  EXPECT_EQ("<<\r\n/Type /Page\r\n/Parent " + written(node.get()) + "\r\n>>", text);
  EXPECT_EQ(before, pages[0]->itemCount());
  EXPECT_EQ(text, own(pages[0].get())) << "writing twice gives the same bytes";
  EXPECT_EQ(std::string::npos, own(root.get()).find("Parent"));
  EXPECT_NE(std::string::npos, own(node.get()).find("/Parent " + written(root.get())));

  node->removeItem("Count");
  EXPECT_THROW(node->addToCount(1), PdfException);
}

TEST(PDFResources, NamesFromPrefixesAndEntryCounts)
{
  PDFDocument doc;
  PDFSmartPtr<PDFShadingSubDictionary> shadings;
  PDFShadingSubDictionary::createObject(shadings, &doc);
  PDFSmartPtr<PDFPatternSubDictionary> patterns;
  PDFPatternSubDictionary::createObject(patterns, &doc);
  PDFSmartPtr<PDFXObjectSubDictionary> xobjects;
  PDFXObjectSubDictionary::createObject(xobjects, &doc);
  PDFSmartPtr<PDFInteger> a, b, twin;
  PDFInteger::createObject(a, &doc, 1, true);
  PDFInteger::createObject(b, &doc, 2, true);
  PDFInteger::createObject(twin, &doc, 1, true);

  EXPECT_EQ("/Sh0", written(shadings->addResource(nullptr, a).get()));
  EXPECT_EQ("/Sh1", written(shadings->addResource(nullptr, a).get()));
  EXPECT_EQ("/Sh0", written(shadings->findName(a).get())) << "the first registration";
  EXPECT_TRUE(shadings->findName(twin).isNull()) << "equal content is not the same object";
  EXPECT_EQ("/Pn0", written(patterns->addResource(nullptr, b).get()));
  EXPECT_THROW(xobjects->addResource(nullptr, b), PdfException);
  EXPECT_EQ("/IM0", written(xobjects->addResource("IM", a).get()));
  xobjects->setItem("Other", b);
  EXPECT_EQ("/IM2", written(xobjects->addResource("IM", b).get()));

  PDFXObjectFormPtr form;
  PDFXObjectForm::createObject(form, &doc, true);
  xobjects->setItem("Fm", form);
  EXPECT_EQ(form.get(), xobjects->findForm("Fm").get());
  EXPECT_TRUE(xobjects->findForm("IM0").isNull()) << "only forms are found";
  form->getDictionary()->removeItem("Subtype");
  EXPECT_THROW(xobjects->findForm("Fm"), PdfException);
}

TEST(PDFResources, FormsTrackTheirWidestLine)
{
  PDFDocument doc;
  PDFXObjectFormPtr form;
  PDFXObjectForm::createObject(form, &doc, true);
  EXPECT_EQ(0.0, form->m_maxLineWidth);
  for (double width : {0.5, 2.0, 1.0})
    form->setLineWidth(width);
  EXPECT_EQ(2.0, form->m_maxLineWidth);
  EXPECT_EQ("<<\r\n/Length 0\r\n/Subtype /Form\r\n/Filter [/ASCIIHexDecode /FlateDecode ]\r\n>>",
            own(form->getDictionary().get()));
}

namespace
{
// A document the way the export device builds one: catalog, one root node with shared
// resources, pages with one content stream each.
struct SmallDocument
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFPageNodeDictionaryPtr root;
  PDFSmartPtr<PDFResourceDictionary> resources;

  SmallDocument()
  {
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFDocumentInformationPtr info;
    PDFDocumentInformation::createObject(info, &doc, true);
    doc.setInfo(info);
    PDFTextStringPtr title;
    PDFTextString::createObject(title, &doc, NyString(L"Plan (draft) \u00e9"), false);
    title->m_escape = true;
    info->setItem("Title", title);
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
    PDFResourceDictionary::createObject(resources, &doc, true);
    root->setItem("Resources", resources);
  }

  PDFContentStreamPtr addPage(int width, int height)
  {
    PDFPageDictionaryPtr page;
    PDFPageDictionary::createObject(page, &doc, true);
    PDFSmartPtr<PDFRectangle> box;
    PDFRectangle::createObject(box, &doc);
    box->set(0, 0, width, height);
    page->setItem("MediaBox", box);
    PDFContentStreamPtr content;
    PDFContentStream::createObject(content, &doc, true);
    PDFArrayPtr contents;
    PDFArray::createObject(contents, &doc);
    contents->append(PDFObjectPtr(content));
    page->setItem("Contents", contents);
    root->addPage(page);
    return content;
  }

  std::string writeTo(const TempFile& file)
  {
    const std::string bytes = writeDocument(doc);
    file.write(bytes);
    return bytes;
  }
};
} // namespace

TEST(PDFWholeDocument, PagesVectorsAndStandardFontTextReadBack)
{
  SmallDocument small;
  PDFSmartPtr<PDFType1Font> font;
  const NyAnsiString name = QS_PDF_HELPER_FUNCS::addStandardType1Font(&small.doc, 1, font, nullptr);
  EXPECT_STREQ("Font0", name.c_str());

  PDFContentStreamPtr first = small.addPage(612, 792);
  first->setStrokeRGB(1, 0, 0);
  first->setLineWidth(2);
  first->moveTo(true, 72, 72);
  first->lineTo(540, 720);
  first->stroke();
  first->beginText();
  first->setFont(pdfNewName(&small.doc, name.c_str()), 24);
  first->moveText(72, 700);
  PDFTextStringPtr hello;
  PDFTextString::createObject(hello, &small.doc, NyAnsiString("Hello (PDF) writer"), false);
  hello->m_escape = true;
  first->showText(hello);
  first->endText();
  PDFContentStreamPtr second = small.addPage(842, 595);
  second->drawEllipticalArc(NyGeCircArc2d(NyGePoint2d(400, 300), 100), false, true, 0.5);
  second->stroke();

  TempFile file(".pdf");
  const std::string bytes = small.writeTo(file);
  ASSERT_EQ(0u, bytes.find("%PDF-1.4\r\n"));

  if (!haveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed: the file is not checked";
  std::string output;
  EXPECT_EQ(0, run("qpdf --check " + file.path + " 2>&1", output)) << output;
  EXPECT_NE(std::string::npos, output.find("No syntax or stream encoding errors")) << output;
  if (!haveTool("pdftotext") || !haveTool("pdfinfo"))
    GTEST_SKIP() << "poppler's tools are not installed: text and page sizes are not checked";
  EXPECT_EQ(0, run("pdftotext " + file.path + " - 2>&1", output));
  EXPECT_NE(std::string::npos, output.find("Hello (PDF) writer")) << output;
  EXPECT_EQ(0, run("pdfinfo -f 1 -l 2 " + file.path + " 2>&1", output));
  EXPECT_TRUE(std::regex_search(output, std::regex("Pages: +2\n"))) << output;
  EXPECT_TRUE(std::regex_search(output, std::regex("Title: +Plan \\(draft\\) \xc3\xa9\n")))
      << output;
  EXPECT_NE(std::string::npos, output.find("842 x 595")) << output;
}

TEST(PDFFontHelpers, StandardFontsAreSharedAndNamedOnce)
{
  SmallDocument small;
  PDFSmartPtr<PDFType1Font> helvetica, again, times;
  PDFDictionaryPtr pageResources;
  PDFDictionary::createObject(pageResources, &small.doc);
  EXPECT_STREQ(
      "Font0",
      QS_PDF_HELPER_FUNCS::addStandardType1Font(&small.doc, 1, helvetica, &pageResources).c_str());
  EXPECT_EQ("<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/BaseFont /Helvetica\r\n/Name /Font0\r\n>>",
            own(helvetica.get()));
  EXPECT_STREQ("Font0",
               QS_PDF_HELPER_FUNCS::addStandardType1Font(&small.doc, 1, again, nullptr).c_str());
  EXPECT_EQ(helvetica.get(), again.get());
  EXPECT_STREQ("Font1",
               QS_PDF_HELPER_FUNCS::addStandardType1Font(&small.doc, 0, times, nullptr).c_str());
  PDFDictionaryPtr pageFonts = pdfFindAs<PDFDictionary>(pageResources.get(), "Font");
  ASSERT_TRUE(pageFonts);
  EXPECT_EQ(1u, pageFonts->itemCount());
  EXPECT_EQ(helvetica.get(), pageFonts->findItem("Font0").get());

  PDFDocument bare;
  EXPECT_THROW(QS_PDF_HELPER_FUNCS::addStandardType1Font(&bare, 1, again, nullptr), PdfException)
      << "no catalog";
}
