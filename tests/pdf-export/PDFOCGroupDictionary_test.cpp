// Tests of optional content: layers, their configuration lists and resource names.
#include "PdfTestUtil.h"

#include "PDFOCGroupDictionary.h"
#include "PDFPageDictionary.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
struct LayerDocument
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFPageNodeDictionaryPtr root;
  LayerDocument()
  {
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
  }
  PDFDictionaryPtr config()
  {
    return pdfFindAs<PDFDictionary>(pdfFindAs<PDFDictionary>(catalog.get(), "OCProperties").get(),
                                    "D");
  }
  std::string refs(std::initializer_list<const char*> names)
  {
    std::string out = "[";
    for (const char* n : names)
      out += written(findLayer(NyString(n, CP_UTF_8), &doc).get()) + " ";
    return out + "]";
  }
};
} // namespace

TEST(PDFLayers, FirstLayersMakeThePropertiesAndResourceNames)
{
  LayerDocument d;
  EXPECT_EQ("/OC0",
            written(createLayer(NyString(L"b"), &d.doc, PDFDictionaryPtr(), true, false).get()));
  EXPECT_EQ("/OC1",
            written(createLayer(NyString(L"a"), &d.doc, PDFDictionaryPtr(), true, false).get()));
  EXPECT_EQ("/OC2",
            written(createLayer(NyString(L"B"), &d.doc, PDFDictionaryPtr(), false, true).get()));
  PDFDictionaryPtr properties = pdfFindAs<PDFDictionary>(d.catalog.get(), "OCProperties");
  EXPECT_EQ(d.refs({"b", "a", "B"}), written(properties->findItem("OCGs").get()));
  EXPECT_EQ(d.refs({"B", "a", "b"}), written(d.config()->findItem("Order").get()))
      << "upper case sorts before lower case";
  EXPECT_EQ(d.refs({"b", "a"}), written(d.config()->findItem("ON").get()));
  EXPECT_EQ(d.refs({"B"}), written(d.config()->findItem("OFF").get()));
  EXPECT_EQ(d.refs({"B"}), written(d.config()->findItem("Locked").get()));
  EXPECT_EQ("/ON", written(d.config()->keyAt(0).get()));
  EXPECT_EQ("/Order", written(d.config()->keyAt(1).get()));
}

TEST(PDFLayers, NamesAreEscapedTextAndLookupsAreExact)
{
  LayerDocument d;
  createLayer(NyString(L"Walls (old)"), &d.doc, PDFDictionaryPtr(), true, false);
  createLayer(NyString(L"Walls (old)"), &d.doc, PDFDictionaryPtr(), true, false);
  PDFOCGroupDictionaryPtr first = findLayer(NyString(L"Walls (old)"), &d.doc);
  ASSERT_TRUE(first);
  EXPECT_EQ(std::string("(\xFE\xFF\x00W\x00"
                        "a\x00l\x00l\x00s\x00 \x00\\(\x00o\x00l\x00"
                        "d\x00\\))",
                        28),
            written(first->findItem("Name").get()));
  PDFArrayPtr order = pdfFindAs<PDFArray>(d.config().get(), "Order");
  EXPECT_EQ(first.get(), (*order)[0].get()) << "equal names keep their creation order";
  EXPECT_FALSE(findLayer(NyString(L"walls (old)"), &d.doc));

  PDFDictionaryPtr form;
  PDFDictionary::createObject(form, &d.doc);
  EXPECT_EQ("/OC0", written(findLayerResourceName(NyString(L"Walls (old)"), &d.doc, form).get()));
  EXPECT_EQ(first.get(), pdfFindAs<PDFDictionary>(form.get(), "Properties")->findItem("OC0").get());
  EXPECT_FALSE(findLayerResourceName(NyString(L"none"), &d.doc, form));

  PDFDocument bare;
  EXPECT_FALSE(findLayer(NyString(L"x"), &bare)) << "no catalog: null, no exception";
  EXPECT_THROW(createLayer(NyString(L"x"), &bare, PDFDictionaryPtr(), true, false), PdfException);
}

TEST(PDFLayers, ArchiveConfigurationIsNamedAndLayerNamesCount)
{
  LayerDocument d;
  d.doc.setArchive(true);
  createLayer(NyString(L"x"), &d.doc, PDFDictionaryPtr(), true, false);
  EXPECT_EQ("/Name", written(d.config()->keyAt(0).get()));
  clearLayerNames();
  EXPECT_STREQ("L0", makeUniqueLayerName("L").c_str());
  EXPECT_STREQ("L1", makeUniqueLayerName("L").c_str());
  clearLayerNames();
  EXPECT_STREQ("L0", makeUniqueLayerName("L").c_str());
}
