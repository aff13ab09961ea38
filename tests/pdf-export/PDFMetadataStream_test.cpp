// Tests of XMP metadata, the output intent, measure dictionaries, shadings, 3D dictionaries and
// image forms.
#include "PdfTestUtil.h"

#include "PDF3dStream.h"
#include "PDFMetadataStream.h"
#include "PDFPageDictionary.h"
#include "PDFShadingT4.h"
#include "PDFViewportDictionary.h"
#include "PDFXObjectForm.h"
#include "NyGiRasterImage.h"

#include <gtest/gtest.h>

using namespace QS_PDF;
using namespace pdftest;

namespace
{
std::string streamText(PDFStream* stream)
{
  const std::string text = indirectTextOf(stream);
  const size_t start = text.find("stream\r\n") + 8;
  return text.substr(start, text.rfind("\r\nendstream") - start);
}
} // namespace

TEST(PDFMetadata, PacketHoldsOnlyTheFilledBlocks)
{
  PDFDocument doc;
  PDFSmartPtr<PDFMetadataStream> xmp;
  PDFMetadataStream::createObject(xmp, &doc, true);
  EXPECT_FALSE(xmp->writeObject(nullptr, nullptr)) << "no PDF/A part yet";
  xmp->m_pdfaPart = 2;
  xmp->m_pdfaConformance = 2;
  PDFMetadataStream::setUtf8(xmp->m_title, NyString(L"A&B<C \u00e9"));
  xmp->m_creationDate.setDate(3, 5, 2019);
  xmp->m_creationDate.setTime(14, 7, 9, 0);
  const std::string text = indirectTextOf(xmp.get());
  EXPECT_NE(std::string::npos, text.find("<<\r\n/Type /Metadata\r\n/Subtype /XML\r\n/Length "));
  EXPECT_EQ(std::string::npos, text.find("/Filter"));
  const std::string packet = streamText(xmp.get());
  EXPECT_EQ(0u, packet.find("<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\r\n"));
  EXPECT_NE(std::string::npos, packet.find("pdfaid:part='2' pdfaid:conformance='B'/>"));
  EXPECT_NE(std::string::npos,
            packet.find("<xmp:CreateDate>2019-03-05T14:07:09-00:00</xmp:CreateDate>"));
  EXPECT_EQ(std::string::npos, packet.find("xmp:CreatorTool"));
  EXPECT_EQ(std::string::npos, packet.find("xmlns:pdf="));
  EXPECT_NE(std::string::npos,
            packet.find("<rdf:li xml:lang='x-default'>A&amp;B&lt;C \xc3\xa9</rdf:li>"));
  EXPECT_EQ(std::string::npos, packet.find("dc:creator"));
  EXPECT_EQ(packet.size() - 21, packet.rfind("<?xpacket end='w'?>\r\n"));
}

TEST(PDFMetadata, OutputIntentEmbedsTheProfile)
{
  PDFDocument doc;
  PDFSmartPtr<PDFOutputIntentsDictionary> intent;
  PDFOutputIntentsDictionary::createObject(intent, &doc);
  EXPECT_EQ("<<\r\n/Type /OutputIntent\r\n/S /GTS_PDFA1\r\n/RegistryName (http://www.color.org)\r\n"
            "/OutputConditionIdentifier (sRGB)\r\n>>",
            own(intent.get()));
  doc.m_flateStreams = doc.m_asciiHexStreams = false;
  PDFSmartPtr<PDFICCBasedStream> profile;
  PDFICCBasedStream::createObject(profile, &doc, true);
  const std::string data = streamText(profile.get());
  ASSERT_EQ(profile->m_profile.length() + 2, data.size());
  const unsigned size = (unsigned char)data[0] << 24 | (unsigned char)data[1] << 16 |
                        (unsigned char)data[2] << 8 | (unsigned char)data[3];
  EXPECT_EQ(data.size() - 4, size) << "the profile's own size, then CR LF twice";
  EXPECT_EQ("acsp", data.substr(36, 4));
  EXPECT_EQ("\r\n\r\n", data.substr(data.size() - 4));
  EXPECT_NE(std::string::npos, indirectTextOf(profile.get()).find("<<\r\n/N 3\r\n/Length "));
}

TEST(PDFMeasure, CoordinateSystemsAndViewports)
{
  PDFDocument doc;
  PDFSmartPtr<PDFCoordinateSystemDictionary> gcs;
  PDFCoordinateSystemDictionary::createObject(gcs, &doc);
  EXPECT_FALSE(gcs->writeObject(nullptr, nullptr)) << "no WKT";
  gcs->m_wkt = "GEOGCS[\"WGS 84\"]";
  EXPECT_EQ("<<\r\n/Type /GEOGCS\r\n/WKT (GEOGCS[\"WGS 84\"])\r\n>>", own(gcs.get()));
  gcs->m_isProjected = 1;
  gcs->m_epsgCode = 4326;
  const std::string once = own(gcs.get());
  EXPECT_EQ("<<\r\n/Type /PROJCS\r\n/WKT (GEOGCS[\"WGS 84\"])\r\n/EPSG 4326\r\n>>", once);
  EXPECT_EQ(once, own(gcs.get())) << "writing twice";
  PDFSmartPtr<PDFNumberFormatDictionary> format;
  PDFNumberFormatDictionary::createObject(format, &doc);
  EXPECT_EQ("<<\r\n>>", own(format.get()));
  PDFSmartPtr<PDFViewportDictionary> viewport;
  PDFViewportDictionary::createObject(viewport, &doc);
  EXPECT_EQ("<<\r\n/Type /Viewport\r\n>>", own(viewport.get()));
}

TEST(PDFShadings, TrianglesAndDecodeRange)
{
  PDFDocument doc;
  PDFSmartPtr<PDFShadingT4> shading;
  PDFShadingT4::createObject(shading, &doc, true);
  shading->clearData();
  shading->addTriangle(1, 2, 3, 4, 5, 6, 10, 11, 12, 20, 21, 22, 30, 31, 32);
  const std::string data = bytesOf(shading->getDataStream().get());
  ASSERT_EQ(18u, data.size());
  EXPECT_EQ(std::string("\x00\x01\x02\x0A\x0B\x0C", 6), data.substr(0, 6));
  EXPECT_EQ('\0', data[12]);
  shading->setDecodeRange(0, 100, -5, 5);
  const std::string text = indirectTextOf(shading.get());
  EXPECT_NE(std::string::npos,
            text.find("<<\r\n/ShadingType 4\r\n/BitsPerCoordinate 8\r\n/BitsPerComponent 8\r\n"
                      "/BitsPerFlag 8\r\n/Decode [0.000000 100.000000 -5.000000 5.000000 0.000000 "
                      "1.000000 0.000000 1.000000 0.000000 1.000000 ]\r\n/ColorSpace /DeviceRGB\r\n"
                      "/Length 18\r\n>>"))
      << text;
  EXPECT_THROW(static_cast<PDFShadingT4StreamDictionary*>(shading->getDictionary().get())
                   ->setDecodeRange(false, 0, 1, 0, 1),
               PdfException);
}

TEST(PDF3d, RenderModesViewsAndData)
{
  PDFDocument doc;
  PDFSmartPtr<PDF3dRenderModeDictionary> mode;
  PDF3dRenderModeDictionary::createObject(mode, &doc);
  EXPECT_EQ("<<\r\n/Type /3DRenderMode\r\n/Subtype /SolidOutline\r\n>>", own(mode.get()));
  PDF3dRenderModeDictionary::createObject(mode, &doc);
  mode->setRenderMode(16);
  EXPECT_EQ("<<\r\n/Type /3DRenderMode\r\n>>", own(mode.get()));
  PDFSmartPtr<PDF3dViewDictionary> view;
  PDF3dViewDictionary::createObject(view, &doc);
  PDFTextStringPtr name;
  PDFTextString::createObject(name, &doc, NyAnsiString(""), false);
  view->setInternalName(name);
  view->setItem("MS", pdfNewName(&doc, "M"));
  EXPECT_EQ("<<\r\n/Type /3DView\r\n/MS /M\r\n>>", own(view.get()));
  name->setText(NyAnsiString("Front"));
  EXPECT_EQ("<<\r\n/Type /3DView\r\n/MS /M\r\n/IN (Front)\r\n>>", own(view.get()));

  doc.m_flateStreams = doc.m_asciiHexStreams = false;
  PDFSmartPtr<PDF3dStream> prc;
  PDF3dStream::createObject(prc, &doc, true);
  prc->setData("abc", 3);
  prc->setData("xyz", 0);
  prc->setData("PRC!", 4);
  char small[3] = {0, 0, 0};
  prc->getData(small, 3);
  EXPECT_EQ(0, small[0]) << "a smaller buffer gets nothing";
  char exact[4];
  prc->getData(exact, 4);
  EXPECT_EQ("PRC!", std::string(exact, 4));
  EXPECT_NE(std::string::npos,
            indirectTextOf(prc.get()).find("<<\r\n/Type /3D\r\n/Subtype /PRC\r\n/Length 4\r\n>>"));
  PDFSmartPtr<PDF3dAnnotationDictionary> annotation;
  PDF3dAnnotationDictionary::createObject(annotation, &doc, true);
  EXPECT_EQ("<<\r\n/Type /Annot\r\n/Subtype /3D\r\n>>", own(annotation.get()));
}

namespace
{
class FileRaster : public NyGiRasterImage
{
public:
  NyString file;
  NyUInt32 w = 2, h = 1;
  NyUInt8 rgb[8] = {255, 0, 0, 0, 0, 255, 0, 0};
  NyUInt32 pixelWidth() const override { return w; }
  NyUInt32 pixelHeight() const override { return h; }
  NyUInt32 colorDepth() const override { return 24; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  NyUInt32 scanLineSize() const override { return 8; }
  const NyUInt8* scanLines() const override { return rgb; }
  void scanLines(NyUInt8* buffer, NyUInt32, NyUInt32) const override
  {
    std::copy(rgb, rgb + 8, buffer);
  }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.setRGB();
    return f;
  }
  NyUInt32 scanLinesAlignment() const override { return 4; }
  const NyString& sourceFileName() const override { return file; }
};
} // namespace

TEST(PDFImageForms, OneFormPerFileAndSize)
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &doc, true);
  doc.setCatalog(catalog);
  PDFPageNodeDictionaryPtr root;
  PDFPageNodeDictionary::createObject(root, &doc, true);
  catalog->setItem("Pages", root);
  NySmartPtr<FileRaster> raster = NyRxObjectImpl<FileRaster>::createObject();
  raster->file = NyString(L"C:\\img\\logo (1).png");
  PDFDictionaryPtr first, second;
  PDFDictionary::createObject(first, &doc);
  PDFDictionary::createObject(second, &doc);
  PDFNamePtr name1, name2;
  QS_PDF_HELPER_FUNCS::addImageForm(&doc, raster.get(), name1, first);
  QS_PDF_HELPER_FUNCS::addImageForm(&doc, raster.get(), name2, second);
  EXPECT_STREQ("Cimglogo(1)png2_1", name1->string().c_str());
  EXPECT_EQ("/Cimglogo#281#29png2_1", written(name1.get())) << "delimiters are escaped";
  PDFObjectPtr form1 =
      pdfFindAs<PDFDictionary>(first.get(), "XObject")->findItem("Cimglogo(1)png2_1");
  PDFObjectPtr form2 =
      pdfFindAs<PDFDictionary>(second.get(), "XObject")->findItem("Cimglogo(1)png2_1");
  ASSERT_TRUE(form1);
  EXPECT_EQ(form1.get(), form2.get()) << "the second call reuses the form";
  PDFXObjectForm* form = static_cast<PDFXObjectForm*>(form1.get());
  doc.m_flateStreams = doc.m_asciiHexStreams = false;
  EXPECT_EQ(crlf("q\n2 0 0 -1 0 1 cm\n/IM0 Do\nQ\n"), bytesOf(form->getDataStream().get()));
  raster->w = 1;
  PDFNamePtr name3;
  QS_PDF_HELPER_FUNCS::addImageForm(&doc, raster.get(), name3, first);
  EXPECT_EQ(2u, pdfFindAs<PDFDictionary>(first.get(), "XObject")->itemCount()) << "another size";
  raster->file = NyString();
  PDFNamePtr guid1, guid2;
  QS_PDF_HELPER_FUNCS::addImageForm(&doc, raster.get(), guid1, first);
  QS_PDF_HELPER_FUNCS::addImageForm(&doc, raster.get(), guid2, first);
  EXPECT_NE(written(guid1.get()), written(guid2.get())) << "unnamed images never share a form";
  doc.dropAllReferences();
}

TEST(PDFArchive, ArchivalDocumentCarriesMetadataAndOutputIntent)
{
  PDFDocument doc;
  doc.setArchive(true);
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &doc, true);
  doc.setCatalog(catalog);
  PDFDocumentInformationPtr info;
  PDFDocumentInformation::createObject(info, &doc, true);
  doc.setInfo(info);
  PDFPageNodeDictionaryPtr root;
  PDFPageNodeDictionary::createObject(root, &doc, true);
  catalog->setItem("Pages", root);
  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &doc, true);
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &doc);
  box->set(0, 0, 100, 100);
  page->setItem("MediaBox", box);
  root->addPage(page);

  PDFSmartPtr<PDFMetadataStream> xmp;
  PDFMetadataStream::createObject(xmp, &doc, true);
  PDFTextStringPtr title;
  PDFTextString::createObject(title, &doc, NyString(L"Floor plan"), false);
  info->setItem("Title", title);
  PDFMetadataStream::setUtf8(xmp->m_title, NyString(L"Floor plan"));
  PDFMetadataStream::setUtf8(xmp->m_producer, NyString(L"qv2023"));
  xmp->m_pdfaPart = 1;
  xmp->m_pdfaConformance = 2;
  catalog->setItem("Metadata", xmp);
  PDFSmartPtr<PDFOutputIntentsDictionary> intent;
  PDFOutputIntentsDictionary::createObject(intent, &doc);
  PDFSmartPtr<PDFICCBasedStream> profile;
  PDFICCBasedStream::createObject(profile, &doc, true);
  intent->setItem("DestOutputProfile", profile);
  PDFArrayPtr intents;
  PDFArray::createObject(intents, &doc);
  intents->append(PDFObjectPtr(intent));
  catalog->setItem("OutputIntents", intents);

  TempFile file(".pdf");
  file.write(writeDocument(doc));
  if (!haveTool("qpdf") || !haveTool("pdfinfo"))
    GTEST_SKIP() << "qpdf or poppler's tools are not installed";
  std::string output;
  EXPECT_EQ(0, run("qpdf --check " + file.path + " 2>&1", output)) << output;
  EXPECT_EQ(0, run("pdfinfo -meta " + file.path + " 2>&1", output));
  EXPECT_NE(std::string::npos, output.find("pdfaid:part='1' pdfaid:conformance='B'")) << output;
  EXPECT_NE(std::string::npos, output.find("<pdf:Producer>qv2023</pdf:Producer>")) << output;
  EXPECT_EQ(0, run("qpdf --show-object=trailer " + file.path + " 2>&1", output));
  EXPECT_NE(std::string::npos, output.find("/ID [")) << output;
}
