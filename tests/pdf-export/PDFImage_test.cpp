// Tests of image XObjects: colour spaces, masks, encodings, and rendering by an outside reader.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "PDFImage.h"
#include "PDFPageDictionary.h"
#include "PDFResourceDictionary.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
// A raster in memory: scan lines from the bottom, the given depth, palette and layout.
class TestRaster : public NyGiRasterImage
{
public:
  NyUInt32 width = 0, height = 0, depth = 24, rowBytes = 0;
  std::vector<NyUInt32> palette;
  std::vector<NyUInt8> lines;
  PixelFormatInfo layout;
  bool contiguous = true;

  NyUInt32 pixelWidth() const override { return width; }
  NyUInt32 pixelHeight() const override { return height; }
  NyUInt32 colorDepth() const override { return depth; }
  NyUInt32 numColors() const override { return static_cast<NyUInt32>(palette.size()); }
  NyUInt32 color(NyUInt32 index) const override { return palette.at(index); }
  NyUInt32 paletteDataSize() const override { return static_cast<NyUInt32>(palette.size() * 4); }
  void paletteData(NyUInt8*) const override {}
  NyUInt32 scanLineSize() const override { return rowBytes; }
  const NyUInt8* scanLines() const override { return contiguous ? lines.data() : nullptr; }
  void scanLines(NyUInt8* buffer, NyUInt32 first, NyUInt32 count) const override
  {
    std::copy(lines.begin() + first * rowBytes, lines.begin() + (first + count) * rowBytes, buffer);
  }
  PixelFormatInfo pixelFormat() const override { return layout; }
  NyUInt32 scanLinesAlignment() const override { return 1; }
};

NySmartPtr<TestRaster> bilevel(NyUInt32 w, NyUInt32 h, NyUInt32 c0, NyUInt32 c1)
{
  NySmartPtr<TestRaster> r = NyRxObjectImpl<TestRaster>::createObject();
  r->width = w;
  r->height = h;
  r->depth = 1;
  r->rowBytes = (w + 7) / 8;
  r->palette = {c0, c1};
  r->lines.assign(r->rowBytes * h, 0);
  r->layout.bitsPerPixel = 32;
  return r;
}

NySmartPtr<TestRaster> bgra(NyUInt32 w, NyUInt32 h)
{
  NySmartPtr<TestRaster> r = NyRxObjectImpl<TestRaster>::createObject();
  r->width = w;
  r->height = h;
  r->depth = 32;
  r->rowBytes = 4 * w;
  r->layout.setBGRA();
  r->lines.assign(r->rowBytes * h, 0);
  return r;
}

struct ImageDocument
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFPageNodeDictionaryPtr root;
  ImageDocument()
  {
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
  }
  std::string dictText(const PDFImagePtr& image) { return own(image->getDictionary().get()); }
};
} // namespace

TEST(PDFImages, BilevelWhiteOnBlackIsInvertedIntoDeviceGrayFax)
{
  ImageDocument d;
  NySmartPtr<TestRaster> raster = bilevel(8, 2, 0xFFFFFF, 0x000000);
  raster->lines = {0x0F, 0xF0};
  PDFImagePtr image = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  writeRasterImage(raster.get(), image, false, 0x000000, &d.doc, 0xFFFFFF, 50, 50, 0, 100,
                   PDFDictionaryPtr());
  EXPECT_EQ("<<\r\n/Length 0\r\n/Subtype /Image\r\n/Name /IM0\r\n/Height 2\r\n/Width 8\r\n"
            "/BitsPerComponent 1\r\n/Filter [/ASCIIHexDecode /CCITTFaxDecode ]\r\n"
            "/DecodeParms [null <<\r\n/K -1\r\n/Columns 8\r\n/Rows 2\r\n/BlackIs1 true\r\n>> ]"
            "\r\n/ColorSpace /DeviceGray \r\n>>",
            d.dictText(image));
  EXPECT_EQ(std::string("\xF0\x0F"), bytesOf(image->getDataStream().get()))
      << "the lighter colour becomes index 1";
}

TEST(PDFImages, TransparentBilevelGetsAColourKeyAndAnIndexedSpace)
{
  ImageDocument d;
  d.doc.m_asciiHexStreams = false;
  NySmartPtr<TestRaster> raster = bilevel(8, 1, 0x000000, 0xFFFFFF);
  raster->lines = {0x0F};
  PDFImagePtr image = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  writeRasterImage(raster.get(), image, true, 0xFF0000, &d.doc, 0x00FF00, 50, 50, 0, 100,
                   PDFDictionaryPtr());
  PDFObjectPtr mask = image->getDictionary()->findItem("Mask");
  ASSERT_TRUE(mask);
  EXPECT_EQ("[1 1 ]", own(mask.get()));
  EXPECT_EQ(std::string("\x0F"), bytesOf(image->getDataStream().get())) << "not inverted";
  PDFSmartPtr<PDFIndexedRGBColorSpace> space =
      pdfFindAs<PDFIndexedRGBColorSpace>(image->getDictionary().get(), "ColorSpace");
  ASSERT_TRUE(space);
  PDFRGBStream* table = static_cast<PDFRGBStream*>(space->lookup().get());
  // Blue 0xFF0000 (luminance 11 x 255) is darker than green (59 x 255): it comes first.
  EXPECT_EQ(std::string("\x00\x00\xFF\x00\xFF\x00", 6), bytesOf(table->getDataStream().get()));
  own(space.get());
  EXPECT_EQ("1", own(space->highValue().get()));
}

TEST(PDFImages, PaletteImagesBecomeIndexedWithOneBytePerPixel)
{
  ImageDocument d;
  NySmartPtr<TestRaster> raster = NyRxObjectImpl<TestRaster>::createObject();
  raster->width = 3;
  raster->height = 1;
  raster->depth = 4;
  raster->rowBytes = 2;
  for (NyUInt32 i = 0; i < 16; ++i)
    raster->palette.push_back(i * 0x111111);
  raster->lines = {0x12, 0xF0};
  raster->layout.numRedBits = 8;
  PDFImagePtr image = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  writeRasterImage(raster.get(), image, false, 0, &d.doc, 0, 50, 50, 0, 100, PDFDictionaryPtr());
  EXPECT_EQ(std::string("\x01\x02\x0F"), bytesOf(image->getDataStream().get()));
  PDFSmartPtr<PDFIndexedRGBColorSpace> space =
      pdfFindAs<PDFIndexedRGBColorSpace>(image->getDictionary().get(), "ColorSpace");
  ASSERT_TRUE(space);
  own(space.get());
  EXPECT_EQ("15", own(space->highValue().get()));
  EXPECT_NE(std::string::npos, d.dictText(image).find("/BitsPerComponent 8\r\n"));
  EXPECT_NE(std::string::npos, d.dictText(image).find("/Filter [/ASCIIHexDecode /FlateDecode ]"));
}

TEST(PDFImages, AlphaBecomesAStencilWhereAlphaIsZero)
{
  NySmartPtr<TestRaster> raster = bgra(9, 2);
  NySmartPtr<AlfaToMono> mono = AlfaToMono::createObject(raster.get());
  ASSERT_TRUE(mono);
  EXPECT_EQ(std::string("\xFF\x80\xFF\x80"),
            std::string(reinterpret_cast<const char*>(mono->scanLines()), 4));
  for (size_t i = 3; i < raster->lines.size(); i += 4)
    raster->lines[i] = 1;
  raster->contiguous = false;
  mono = AlfaToMono::createObject(raster.get());
  EXPECT_EQ(std::string(4, '\0'), std::string(reinterpret_cast<const char*>(mono->scanLines()), 4))
      << "alpha 1 is opaque";
  NySmartPtr<TestRaster> rgb = bgra(2, 2);
  rgb->layout.setBGR();
  EXPECT_FALSE(AlfaToMono::createObject(rgb.get()));
}

TEST(PDFImages, TrueColourSizeContest)
{
  struct Case
  {
    bool dct, flate;
    NyUInt32 size;
    const char* filter;
  } cases[] = {
      {true, false, 1, nullptr},                 // the JPEG of one pixel is larger
      {false, true, 64, "/Filter /FlateDecode"}, // flat colour compresses
      {false, false, 64, nullptr},
      {true, true, 64, "/Filter /FlateDecode"}, // raw Flate beats Flate of the JPEG
  };
  for (const Case& c : cases)
  {
    ImageDocument d;
    d.doc.m_dctImages = c.dct;
    d.doc.m_flateStreams = c.flate;
    d.doc.m_asciiHexStreams = false;
    NySmartPtr<TestRaster> raster = bgra(c.size, c.size);
    raster->layout.setBGR();
    raster->depth = 24;
    raster->rowBytes = 3 * c.size;
    raster->lines.assign(raster->rowBytes * c.size, 0x80);
    PDFImagePtr image = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
    writeRasterImage(raster.get(), image, false, 0, &d.doc, 0, 50, 50, 0, 80, PDFDictionaryPtr());
    const std::string text = indirectTextOf(image.get());
    if (c.filter)
      EXPECT_NE(std::string::npos, text.find(c.filter)) << c.dct << c.flate << text;
    else
      EXPECT_EQ(std::string::npos, text.find("/Filter")) << c.dct << c.flate << text;
    EXPECT_EQ(std::string::npos, text.find("Tmp")) << text;
    EXPECT_EQ(std::string::npos, text.find("DecodeParms")) << text;
    if (!c.filter)
      EXPECT_NE(std::string::npos,
                text.find("/Length " + std::to_string(3 * c.size * c.size) + "\r\n"));
  }
}

TEST(PDFImages, NamesColourKeysAndGray)
{
  ImageDocument d;
  PDFDictionaryPtr local;
  PDFDictionary::createObject(local, &d.doc);
  PDFImagePtr first = createImageXObject(&d.doc, local, false);
  PDFImagePtr second = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  EXPECT_EQ("/IM0", written(first->getDictionary()->findItem("Name").get()));
  EXPECT_EQ("/IM1", written(second->getDictionary()->findItem("Name").get()));
  PDFDictionaryPtr localX = pdfFindAs<PDFDictionary>(local.get(), "XObject");
  ASSERT_TRUE(localX);
  EXPECT_EQ(first.get(), localX->findItem("IM0").get());
  PDFImagePtr mask = createImageXObject(&d.doc, PDFDictionaryPtr(), true);
  EXPECT_EQ("<<\r\n/Length 0\r\n/Subtype /Image\r\n/ImageMask true\r\n/BitsPerComponent 1\r\n"
            "/Decode [0.000000 1.000000 ]\r\n>>",
            d.dictText(mask));

  PDFSmartPtr<PDFColorKeyMaskArray> keys;
  PDFColorKeyMaskArray::createObject(keys, &d.doc);
  keys->setRGB(10, 20, 30);
  EXPECT_EQ("[10 10 20 20 30 30 ]", own(keys.get()));
  keys->clear();
  keys->setGrayRange(300, 2);
  keys->setGray(1);
  EXPECT_EQ("[44 2 1 1 ]", own(keys.get()));
  PDFSmartPtr<PDFDeviceGrayColorSpace> gray;
  PDFDeviceGrayColorSpace::createObject(gray, &d.doc);
  EXPECT_EQ("/DeviceGray ", own(gray.get()));

  PDFDocument bare;
  EXPECT_THROW(createImageXObject(&bare, PDFDictionaryPtr(), false), PdfException);
}

TEST(PDFImages, RenderedPixelsMatchTheRaster)
{
  if (!haveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed: images are not rendered";
  ImageDocument d;
  PDFSmartPtr<PDFResourceDictionary> resources;
  PDFResourceDictionary::createObject(resources, &d.doc, true);
  d.root->setItem("Resources", resources);
  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &d.doc, true);
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &d.doc);
  box->set(0, 0, 16, 8);
  page->setItem("MediaBox", box);
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &d.doc, true);
  page->setItem("Contents", content);
  d.root->addPage(page);

  // Left half: a bilevel image whose scan lines 0-3 are black (palette entry 1).
  NySmartPtr<TestRaster> two = bilevel(8, 8, 0xFFFFFF, 0x000000);
  for (NyUInt32 y = 0; y < 4; ++y)
    two->lines[y] = 0xFF;
  PDFImagePtr left = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  writeRasterImage(two.get(), left, false, 0x000000, &d.doc, 0xFFFFFF, 50, 50, 0, 100,
                   PDFDictionaryPtr());
  // Right half: red where alpha is 255, masked out (page white) where alpha is 0.
  NySmartPtr<TestRaster> colour = bgra(8, 8);
  for (NyUInt32 y = 0; y < 8; ++y)
    for (NyUInt32 x = 0; x < 8; ++x)
    {
      NyUInt8* p = &colour->lines[y * 32 + x * 4];
      p[2] = 255;
      p[3] = x < 4 ? 255 : 0;
    }
  PDFImagePtr right = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  writeRasterImage(colour.get(), right, true, 0, &d.doc, 0, 50, 50, 0, 100, PDFDictionaryPtr());

  for (int i = 0; i < 2; ++i)
  {
    content->saveState();
    content->concatMatrix(8, 0, 0, -8, 8 * i, 8);
    content->drawXObject((i ? right : left)->getDictionary()->findItem("Name"));
    content->restoreState();
  }
  TempFile file(".pdf");
  file.write(writeDocument(d.doc));
  std::string output;
  ASSERT_EQ(0, run("qpdf --check " + file.path + " 2>&1", output)) << output;
  ASSERT_EQ(0, run("pdftoppm -r 72 " + file.path + " 2>&1", output)) << output;
  // P6 header "P6\n16 8\n255\n", then 16 x 8 RGB pixels.
  const size_t header = output.find("255\n") + 4;
  ASSERT_EQ(header + 16 * 8 * 3, output.size());
  auto pixel = [&](int x, int y)
  {
    const size_t at = header + 3 * (16 * y + x);
    return (static_cast<unsigned char>(output[at]) << 16) |
           (static_cast<unsigned char>(output[at + 1]) << 8) |
           static_cast<unsigned char>(output[at + 2]);
  };
  // The first scan line is drawn at the bottom of the box after the flip of the matrix.
  EXPECT_EQ(0xFFFFFF, pixel(2, 1)) << "scan lines 4-7 (white) at the top";
  EXPECT_EQ(0x000000, pixel(2, 6)) << "scan lines 0-3 (black) at the bottom";
  EXPECT_EQ(0xFF0000, pixel(9, 4)) << "opaque red";
  EXPECT_EQ(0xFFFFFF, pixel(14, 4)) << "alpha 0 is masked out";
}

TEST(PDFImages, RasterWithRowsShorterThanItsPixelsIsRefused)
{
  ImageDocument d;
  NySmartPtr<TestRaster> raster = bgra(8, 2);
  raster->rowBytes = 8; // 8 pixels of 4 bytes need 32
  raster->lines.assign(16, 0);
  PDFImagePtr image = createImageXObject(&d.doc, PDFDictionaryPtr(), false);
  EXPECT_THROW(
      writeRasterImage(raster.get(), image, false, 0, &d.doc, 0, 50, 50, 0, 80, PDFDictionaryPtr()),
      NyError);
  EXPECT_THROW(AlfaToMono::createObject(raster.get()), NyError);
  NySmartPtr<TestRaster> odd = bilevel(8, 1, 0, 0xFFFFFF);
  odd->depth = 3;
  EXPECT_THROW(
      writeRasterImage(odd.get(), image, false, 0, &d.doc, 0, 50, 50, 0, 80, PDFDictionaryPtr()),
      NyError);
}
