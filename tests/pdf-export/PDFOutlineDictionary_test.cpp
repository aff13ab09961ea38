// Tests of outlines, actions and annotation dictionaries.
#include "PdfTestUtil.h"

#include "PDFAnnotationDictionary.h"
#include "PDFOutlineDictionary.h"
#include "PDFPageDictionary.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
struct OutlineDocument
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFPageNodeDictionaryPtr root;
  PDFPageDictionaryPtr page;
  OutlineDocument()
  {
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
    PDFPageDictionary::createObject(page, &doc, true);
    root->addPage(page);
  }
  std::string destination(const PDFOutlineItemDictionaryPtr& item)
  {
    PDFDictionaryPtr action = pdfFindAs<PDFDictionary>(item.get(), "A");
    return written(action->findItem("D").get());
  }
};
} // namespace

TEST(PDFOutlines, ItemsLinkToTheirSiblingsAndParent)
{
  OutlineDocument d;
  PDFOutlineItemDictionaryPtr items[3];
  PDFSmartPtr<PDFOutlineDictionary> root;
  PDFOutlineDictionary::createObject(root, &d.doc, true);
  for (PDFOutlineItemDictionaryPtr& item : items)
  {
    PDFOutlineItemDictionary::createObject(item, &d.doc, true);
    root->addChild(item);
  }
  root->addChild(PDFOutlineItemDictionaryPtr());
  EXPECT_EQ(3u, root->childCount());
  const std::string r = written(root.get());
  EXPECT_EQ("<<\r\n/Parent " + r + "\r\n/Next " + written(items[1].get()) + "\r\n>>",
            own(items[0].get()));
  EXPECT_EQ("<<\r\n/Parent " + r + "\r\n/Prev " + written(items[0].get()) + "\r\n/Next " +
                written(items[2].get()) + "\r\n>>",
            own(items[1].get()));
  EXPECT_EQ("<<\r\n/Type /Outlines\r\n/Count 3\r\n/First " + written(items[0].get()) +
                "\r\n/Last " + written(items[2].get()) + "\r\n>>",
            own(root.get()));
  d.doc.dropAllReferences();
}

TEST(PDFOutlines, PageOutlinesMakeFitAndFitRDestinations)
{
  OutlineDocument d;
  NyArray<NyString, NyObjectsAllocator<NyString>> titles;
  titles.append(NyString(L"Detail (A)"));
  titles.append(NyString(L"Empty"));
  titles.append(NyString(L"Section"));
  NyArray<NyGePoint3d> corners;
  for (const NyGePoint3d& p :
       {NyGePoint3d(100.7, 50.2, 0), NyGePoint3d(20.9, 300.0, 0), NyGePoint3d(10.2, 0, 0),
        NyGePoint3d(10.9, 40, 0), NyGePoint3d(0, 0, 0), NyGePoint3d(5, 5, 0)})
    corners.append(p);
  addPageOutline(&d.doc, d.page, NyString(L"Layout1"), &titles, &corners, PDFObjectPtr());
  EXPECT_EQ("/UseOutlines", written(d.catalog->findItem("PageMode").get()));
  PDFOutlineItemDictionaryPtr root =
      pdfFindAs<PDFOutlineItemDictionary>(d.catalog.get(), "Outlines");
  ASSERT_TRUE(root);
  ASSERT_EQ(1u, root->childCount());
  own(root.get());
  PDFOutlineItemDictionaryPtr top = pdfFindAs<PDFOutlineItemDictionary>(root.get(), "First");
  const std::string page = written(d.page.get());
  EXPECT_EQ("[" + page + " /Fit ]", d.destination(top));
  ASSERT_EQ(2u, top->childCount()) << "the child without width gets no item";
  own(top.get());
  PDFOutlineItemDictionaryPtr first = pdfFindAs<PDFOutlineItemDictionary>(top.get(), "First");
  EXPECT_EQ("[" + page + " /FitR 20.000000 50.000000 100.000000 300.000000 ]",
            d.destination(first));
  EXPECT_EQ(std::string("(\xFE\xFF\x00"
                        "D\x00"
                        "e\x00t\x00"
                        "a\x00i\x00l\x00 \x00\\(\x00"
                        "A\x00\\))",
                        26),
            written(first->findItem("Title").get()));

  NyArray<double> two;
  two.append(1);
  two.append(2);
  EXPECT_FALSE(addOutlineItem(&d.doc, d.page, NyString(L"x"), 0, two, PDFObjectPtr()));
  two.append(3);
  PDFOutlineItemDictionaryPtr xyz =
      addOutlineItem(&d.doc, d.page, NyString(L"x"), 0, two, PDFObjectPtr());
  ASSERT_TRUE(xyz);
  EXPECT_EQ("[" + page + " /XYZ 1.000000 2.000000 3.000000 ]", d.destination(xyz));
  EXPECT_FALSE(addOutlineItem(&d.doc, d.page, NyString(), 1, two, PDFObjectPtr()));
  EXPECT_EQ(2u, root->childCount()) << "later items reuse the root";

  titles.removeLast();
  addPageOutline(&d.doc, d.page, NyString(L"Layout2"), &titles, &corners, PDFObjectPtr());
  own(root.get());
  PDFOutlineItemDictionaryPtr last = pdfFindAs<PDFOutlineItemDictionary>(root.get(), "Last");
  EXPECT_EQ(0u, last->childCount()) << "corner count not twice the title count";
  d.doc.dropAllReferences();
}

TEST(PDFAnnotations, IdentityEntriesComeFirst)
{
  PDFDocument doc;
  PDFSmartPtr<PDFLinkAnnotationDictionary> link;
  PDFLinkAnnotationDictionary::createObject(link, &doc, true);
  link->setItem("Rect", pdfNewName(&doc, "r"));
  link->setItem("Subtype", pdfNewName(&doc, "Link"));
  EXPECT_EQ("<<\r\n/Type /Annot\r\n/Subtype /Link\r\n/Rect /r\r\n>>", own(link.get()));
  PDFSmartPtr<PDFMarkupAnnotationDictionary> markup;
  PDFMarkupAnnotationDictionary::createObject(markup, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Annot\r\n>>", own(markup.get()));
  PDFSmartPtr<PDFSquareAnnotationDictionary> square;
  PDFSquareAnnotationDictionary::createObject(square, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Annot\r\n/Subtype /Square\r\n>>", own(square.get()));
  EXPECT_TRUE(square->isOfType(93) && square->isOfType(90) && square->isOfType(9));
  PDFSmartPtr<PDFFixedPrintDictionary> fixed;
  PDFFixedPrintDictionary::createObject(fixed, &doc);
  EXPECT_EQ("<<\r\n/Type /FixedPrint\r\n>>", own(fixed.get()));

  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &doc, true);
  PDFAnnotationDictionary::attachToPage(page.get(), link);
  PDFAnnotationDictionary::attachToPage(page.get(), square);
  EXPECT_EQ("[" + written(link.get()) + " " + written(square.get()) + " ]",
            written(page->findItem("Annots").get()));

  PDFActionDictionaryPtr action;
  PDFActionDictionary::createObject(action, &doc);
  EXPECT_EQ("<<\r\n>>", own(action.get()));
  action->setItem("S", pdfNewName(&doc, "URI"));
  PDFTextStringPtr uri;
  PDFTextString::createObject(uri, &doc, NyAnsiString("http://x/a)b"), false);
  uri->m_escape = true;
  action->setItem("URI", uri);
  EXPECT_EQ("<<\r\n/S /URI\r\n/URI (http://x/a\\)b)\r\n>>", own(action.get()));
}
