// Tests of the in-memory bitmap, the red-blue swapped view and the image-source and crop
// wrappers of the raster image interface.
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

namespace
{
typedef NyRxObjectImpl<NyExGiRasterImage> Image;

NyGiRasterImagePtr makeImage(NyUInt32 w, NyUInt32 h, NyUInt32 depth, NyExGiRasterImage** raw)
{
  Image* image = new Image();
  NyGiRasterImagePtr held;
  held.attach(image);
  image->setHeader(w, h, depth);
  image->resizePixels(static_cast<std::size_t>(image->scanLineSize()) * h);
  *raw = image;
  return held;
}

std::vector<NyUInt8> formatBytes(const PixelFormatInfo& f)
{
  return {f.redOffset,   f.numRedBits,  f.greenOffset,  f.numGreenBits, f.blueOffset,
          f.numBlueBits, f.alphaOffset, f.numAlphaBits, f.bitsPerPixel};
}

// A red-first image of any depth, as other producers of the kit make them.
class RedFirstImage : public NyGiRasterImage
{
public:
  RedFirstImage(NyUInt32 w, NyUInt32 h, NyUInt32 depth, bool alpha)
      : m_w(w), m_h(h), m_depth(depth), m_alpha(alpha),
        m_bytes(static_cast<std::size_t>(scanLineSizeFor(w, depth, 4)) * h)
  {
  }
  NyUInt32 pixelWidth() const override { return m_w; }
  NyUInt32 pixelHeight() const override { return m_h; }
  NyUInt32 colorDepth() const override { return m_depth; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  const NyUInt8* scanLines() const override { return m_bytes.data(); }
  void scanLines(NyUInt8* buffer, NyUInt32 first, NyUInt32 count) const override
  {
    std::memcpy(buffer, m_bytes.data() + first * scanLineSize(), count * scanLineSize());
  }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    if (m_alpha)
      f.setRGBA();
    else
      f.setRGB();
    return f;
  }
  NyUInt32 scanLinesAlignment() const override { return 4; }
  std::vector<NyUInt8> m_bytes;

private:
  NyUInt32 m_w, m_h, m_depth;
  bool m_alpha;
};
} // namespace

TEST(ExGiRasterImage, NewImageDefaults)
{
  AssertRecorder asserts;
  NyStaticRxObject<NyExGiRasterImage> image;
  double x = -1, y = -1;
  EXPECT_EQ(0u, image.pixelWidth());
  EXPECT_EQ(0u, image.pixelHeight());
  EXPECT_EQ(0u, image.colorDepth());
  EXPECT_EQ(0, image.defaultResolution(x, y));
  EXPECT_EQ(nullptr, image.scanLines());
  EXPECT_EQ(0u, image.numColors());
  EXPECT_EQ(-1, image.transparentColor());
  EXPECT_EQ(NyGiRasterImage::kUndefinedSource, image.imageSource());
  EXPECT_EQ(-1, image.transparencyMode());
  EXPECT_TRUE(image.sourceFileName().isEmpty());
  EXPECT_EQ(7u, image.supportedParams());
  EXPECT_EQ(std::vector<NyUInt8>(9, 0), formatBytes(image.pixelFormat()));
  EXPECT_TRUE(asserts.saw("Invalid Execution."));
}

TEST(ExGiRasterImage, HeaderPaletteAndLayouts)
{
  NyStaticRxObject<NyExGiRasterImage> image;
  image.palette().resize(5);
  EXPECT_EQ(2u, image.numColors());
  EXPECT_EQ(5u, image.paletteDataSize());

  image.setHeader(3, 2, 32);
  EXPECT_EQ(2, image.transparencyMode());
  image.setTransparencyMode(0);
  image.setHeader(3, 2, 24);
  EXPECT_EQ(-1, image.transparencyMode());
  EXPECT_TRUE(image.pixelFormat().isBGRA()); // a palette describes its entries
  image.setNumColors(0);
  EXPECT_TRUE(image.pixelFormat().isBGR());
  image.setHeader(3, 2, 16);
  EXPECT_EQ((std::vector<NyUInt8>{10, 5, 5, 5, 0, 5, 0, 0, 16}), formatBytes(image.pixelFormat()));

  struct Case
  {
    NyUInt32 width, depth, bytes;
  } cases[] = {{3, 24, 12}, {1, 1, 4}, {33, 1, 8}, {9, 1, 4}, {5, 4, 4}, {2, 32, 8}};
  for (const Case& c : cases)
  {
    image.setHeader(c.width, 1, c.depth);
    EXPECT_EQ(c.bytes, image.scanLineSize()) << c.width << " x " << c.depth;
  }
}

TEST(ExGiRasterImage, PaletteColoursAndIndexChecks)
{
  AssertRecorder asserts;
  NyStaticRxObject<NyExGiRasterImage> image;
  image.setNumColors(2);
  NyUInt8* p = const_cast<NyUInt8*>(image.palette().asArrayPtr());
  const NyUInt8 bytes[8] = {1, 2, 3, 4, 10, 20, 30, 40};
  std::memcpy(p, bytes, 8);
  EXPECT_EQ(0x280A141Eu, image.color(1)); // red 30 low, green 20, blue 10, fourth 40
  try
  {
    image.color(2); // 2 < 8 bytes: no assertion, but byte 8 is past the end
    FAIL() << "no error";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_FALSE(asserts.saw("nIndex < m_colorsData.size()"));
  EXPECT_THROW(image.color(8), NyError);
  EXPECT_TRUE(asserts.saw("nIndex < m_colorsData.size()"));
}

TEST(ExGiRasterImage, PixelAtReadsEveryPackedDepth)
{
  NyExGiRasterImage* image = nullptr;
  NyGiRasterImagePtr held = makeImage(9, 2, 1, &image);
  image->setNumColors(2);
  NyUInt8* pal = const_cast<NyUInt8*>(image->palette().asArrayPtr());
  const NyUInt8 entries[8] = {0, 0, 0, 0, 200, 100, 50, 0};
  std::memcpy(pal, entries, 8);
  image->pixels()[4] = 0x40; // line 1: pixel 1 set
  image->pixels()[1] = 0x80; // line 0: pixel 8 set
  NyUInt8 b, g, r;
  image->pixelAt(1, 1, b, g, r);
  EXPECT_EQ(200, b);
  EXPECT_EQ(100, g);
  EXPECT_EQ(50, r);
  image->pixelAt(8, 0, b, g, r);
  EXPECT_EQ(200, b);
  image->pixelAt(0, 1, b, g, r);
  EXPECT_EQ(0, b);

  NyGiRasterImagePtr held24 = makeImage(2, 1, 24, &image);
  image->pixels()[3] = 7;
  image->pixels()[4] = 8;
  image->pixels()[5] = 9;
  image->pixelAt(1, 0, b, g, r);
  EXPECT_EQ(7, b);
  EXPECT_EQ(8, g);
  EXPECT_EQ(9, r);
}

TEST(ExGiRasterImage, CloneCopiesPixelsSharesPaletteAndDropsTheModule)
{
  NyExGiRasterImage* image = nullptr;
  NyGiRasterImagePtr original = makeImage(2, 2, 8, &image);
  image->setNumColors(1);
  image->pixels()[0] = 42;
  image->setSourceFileName(NyString(L"a.bmp"));

  NyRxObjectPtr copy = image->clone();
  NyExGiRasterImage* clone = dynamic_cast<NyExGiRasterImage*>(copy.get());
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(image->palette().asArrayPtr(), clone->palette().asArrayPtr()); // shared buffer
  EXPECT_NE(image->scanLines(), clone->scanLines());                       // own pixels
  original = nullptr; // the clone outlives its source
  EXPECT_EQ(42, clone->scanLines()[0]);
  EXPECT_TRUE(clone->sourceFileName() == NyString(L"a.bmp"));
  EXPECT_EQ(nullptr, clone->module());
}

TEST(ExGiRasterImage, SwappedViewOverARedFirstImage)
{
  NyStaticRxObject<RedFirstImage> source(2, 3, 24, false);
  for (std::size_t i = 0; i < source.m_bytes.size(); ++i)
    source.m_bytes[i] = static_cast<NyUInt8>(i);
  source.m_bytes[0] = 10; // red
  source.m_bytes[1] = 20; // green
  source.m_bytes[2] = 30; // blue
  NyStaticRxObject<NyGiSwappedRBImage> view(&source);
  EXPECT_TRUE(view.pixelFormat().isBGR());
  EXPECT_EQ(nullptr, view.scanLines());
  std::vector<NyUInt8> lines(3 * 8, 0xEE);
  view.scanLines(lines.data(), 0, 3);
  EXPECT_EQ(30, lines[0]);
  EXPECT_EQ(20, lines[1]);
  EXPECT_EQ(10, lines[2]);
  EXPECT_EQ(source.m_bytes[8 + 5], lines[8 + 3]); // second pixel of line 1: blue came from red
  EXPECT_EQ(0xEE, lines[6]);                      // line padding is not written
}

TEST(ExGiRasterImage, SwappedViewOverBgraAndPaletteImages)
{
  NyExGiRasterImage* image = nullptr;
  NyGiRasterImagePtr held = makeImage(1, 1, 32, &image);
  const NyUInt8 pixel[4] = {1, 2, 3, 4};
  std::memcpy(image->pixels().data(), pixel, 4);
  NyStaticRxObject<NyGiSwappedRBImage> view(image);
  EXPECT_TRUE(view.pixelFormat().isRGBA());
  NyUInt8 out[4];
  view.scanLines(out, 0, 1);
  EXPECT_EQ((std::vector<NyUInt8>{3, 2, 1, 4}), std::vector<NyUInt8>(out, out + 4));

  NyGiRasterImagePtr held8 = makeImage(4, 1, 8, &image);
  image->setNumColors(1);
  NyUInt8* pal = const_cast<NyUInt8*>(image->palette().asArrayPtr());
  pal[0] = 1, pal[1] = 2, pal[2] = 3, pal[3] = 4;
  NyStaticRxObject<NyGiSwappedRBImage> palView(image);
  EXPECT_EQ(image->scanLines(), palView.scanLines());
  EXPECT_EQ(4u, palView.paletteDataSize());
  NyUInt8 entry[4];
  palView.paletteData(entry);
  // Entries come out blue first (from the interface's red-low colour words), fourth byte 0.
  EXPECT_EQ((std::vector<NyUInt8>{1, 2, 3, 0}), std::vector<NyUInt8>(entry, entry + 4));

  NyGiRasterImagePtr held16 = makeImage(1, 1, 16, &image);
  NyStaticRxObject<NyGiSwappedRBImage> view16(image);
  EXPECT_EQ(std::vector<NyUInt8>(9, 0), formatBytes(view16.pixelFormat()));
}

TEST(ExGiRasterImage, ChangeImageSourceInPlaceOrThroughAWrapper)
{
  NyExGiRasterImage* image = nullptr;
  NyGiRasterImagePtr held = makeImage(1, 1, 24, &image);
  NyGiRasterImagePtr same = image->changeImageSource(NyGiRasterImage::kFileSource, L"x.png");
  EXPECT_EQ(image, same.get());
  EXPECT_EQ(NyGiRasterImage::kFileSource, image->imageSource());
  EXPECT_TRUE(image->sourceFileName() == NyString(L"x.png"));

  NyStaticRxObject<RedFirstImage> plain(1, 1, 24, false);
  NyGiRasterImagePtr wrapped = plain.changeImageSource(NyGiRasterImage::kFileSource, L"y.png");
  ASSERT_NE(static_cast<NyGiRasterImage*>(&plain), wrapped.get());
  EXPECT_EQ(NyGiRasterImage::kFileSource, wrapped->imageSource());
  EXPECT_TRUE(wrapped->sourceFileName() == NyString(L"y.png"));
  EXPECT_EQ(1u, wrapped->pixelWidth());
  NyGiRasterImagePtr sourceOnly =
      plain.changeImageSource(NyGiRasterImage::kRenderedSource, nullptr);
  EXPECT_EQ(NyGiRasterImage::kRenderedSource, sourceOnly->imageSource());
  EXPECT_TRUE(sourceOnly->sourceFileName().isEmpty());
}

TEST(ExGiRasterImage, CropClampsAndShiftsBits)
{
  NyExGiRasterImage* image = nullptr;
  NyGiRasterImagePtr held = makeImage(50, 30, 8, &image);
  NyGiRasterImagePtr crop = image->crop(10, 10, 100, 100);
  EXPECT_EQ(40u, crop->pixelWidth());
  EXPECT_EQ(20u, crop->pixelHeight());
  EXPECT_EQ(nullptr, crop->scanLines());
  EXPECT_EQ(image->scanLines(), image->crop(0, 0, 50, 30)->scanLines());

  NyGiRasterImagePtr held1 = makeImage(16, 1, 1, &image);
  image->pixels()[0] = 0x1F; // 0001 1111
  image->pixels()[1] = 0xE0; // 1110 0000
  NyGiRasterImagePtr bits = image->crop(3, 0, 13, 1);
  NyUInt8 out[4] = {0, 0, 0, 0};
  bits->scanLines(out, 0, 1);
  EXPECT_EQ(0xFF, out[0]); // shifted by 3 with the next byte's top bits merged in
  EXPECT_EQ(0x00, out[1]);
}
