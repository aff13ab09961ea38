// Tests of the in-memory raster image and the raster conversion: fresh and copied images, the
// brightness and contrast curves, layouts, scaling with flips, target palettes and fade.
#include "NyRasterProcessor.h"

#include "NyError.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace
{
class RasterProcessorTest : public NyRuntimeTest
{
protected:
  // A zero-filled width x height image of the depth and record.
  static NySmartPtr<NyRasterImageImpl> image(NyUInt32 width, NyUInt32 height, NyUInt32 depth,
                                             const PixelFormatInfo& format)
  {
    NySmartPtr<NyRasterImageImpl> i = NyRxObjectImpl<NyRasterImageImpl>::createObject();
    i->m_width = width;
    i->m_height = height;
    i->m_depth = depth;
    i->m_alignment = 4;
    i->m_format = format;
    i->resizeBits(static_cast<NyUInt64>(i->scanLineSize()) * height);
    return i;
  }
  static PixelFormatInfo bgr()
  {
    PixelFormatInfo f;
    f.setBGR();
    return f;
  }
  NyGiRasterImagePtr convert(const NyGiRasterImage* source, const NyGiRasterImage* target,
                             bool flipX = false, double brightness = 50.0, double fade = 0.0,
                             NyUInt32 fadeColor = 0)
  {
    return pe.convertImage(source, false, fadeColor, flipX, false, brightness, 50.0, fade, false,
                           target, false);
  }
  NyStaticRxObject<NyRasterConvertPEImpl> pe;
};
} // namespace

TEST_F(RasterProcessorTest, FreshAndCopiedImages)
{
  NySmartPtr<NyRasterImageImpl> fresh = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  EXPECT_EQ(0u, fresh->pixelWidth());
  EXPECT_EQ(0u, fresh->colorDepth());
  EXPECT_EQ(nullptr, fresh->scanLines());
  EXPECT_EQ(-1, fresh->imageSource());
  EXPECT_EQ(-1, fresh->transparencyMode());
  EXPECT_EQ(7u, fresh->supportedParams());

  const NyUInt8 palette[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (NyUInt8 b : palette)
    fresh->m_palette.append(b);
  EXPECT_EQ(0x0C0B0A09u, fresh->color(2)) << "bytes 8 to 11, little-endian";
  try
  {
    fresh->color(3);
    FAIL() << "color(3) of a 12-byte palette";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }

  NyRxObjectPtr copied = fresh->clone();
  NyRasterImageImpl* twin = dynamic_cast<NyRasterImageImpl*>(copied.get());
  ASSERT_NE(nullptr, twin);
  twin->m_palette[0] = 99;
  EXPECT_EQ(1, fresh->m_palette[0]) << "a clone's palette is its own once written";

  NySmartPtr<NyRasterImageImpl> small = image(3, 2, 24, bgr());
  NySmartPtr<NyRasterImageImpl> target = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  target->copyFrom(small.get());
  EXPECT_EQ(24u, target->m_bits.size()) << "3 x 2 at 24 bits with rows of 12 bytes";
}

TEST_F(RasterProcessorTest, BrightnessAndContrastCurves)
{
  struct Case
  {
    const char* name;
    double brightness, contrast;
    int mode;
    std::vector<std::pair<int, int>> map;
  } cases[] = {
      {"B brightness 75", 75, 50, 0, {{0, 63}, {100, 163}, {191, 254}, {254, 254}, {255, 255}}},
      {"B brightness 25", 25, 50, 0, {{0, 0}, {100, 0}, {200, 100}, {255, 255}}},
      {"B brightness 100", 100, 50, 0, {{0, 255}, {128, 255}}},
      {"B brightness 0", 0, 50, 0, {{0, 0}, {255, 0}}},
      {"B contrast 25",
       50,
       25,
       0,
       {{0, 0}, {255, 255}, {50, 81}, {100, 127}, {127, 127}, {150, 127}, {200, 168}}},
      {"B contrast 75", 50, 75, 0, {{50, 18}, {127, 95}, {128, 159}, {200, 231}}},
      {"A contrast 100", 50, 100, 1, {{0, 0}, {100, 86}, {200, 236}}},
  };
  for (const Case& c : cases)
  {
    NyUInt8 lut[256];
    NyRasterConvertPEImpl::colorAdjustmentLut(c.brightness, c.contrast, c.mode, lut);
    for (const auto& io : c.map)
      EXPECT_EQ(io.second, lut[io.first]) << c.name << ": input " << io.first;
  }
}

TEST_F(RasterProcessorTest, ConversionsOfLayoutSizeAndPalette)
{
  NySmartPtr<NyRasterImageImpl> source = image(640, 480, 24, bgr());
  // Column x of every row holds blue = x mod 256, green = x / 256.
  for (NyUInt32 y = 0; y < 480; ++y)
    for (NyUInt32 x = 0; x < 640; ++x)
    {
      NyUInt8* p = source->m_bits.data() + y * source->scanLineSize() + 3 * x;
      p[0] = NyUInt8(x % 256);
      p[1] = NyUInt8(x / 256);
    }
  EXPECT_EQ(source.get(), convert(source.get(), nullptr).get())
      << "nothing to change: the source itself";

  NySmartPtr<NyRasterImageImpl> half = image(320, 240, 24, bgr());
  NyGiRasterImagePtr scaled = convert(source.get(), half.get());
  ASSERT_TRUE(scaled);
  EXPECT_EQ(320u, scaled->pixelWidth());
  EXPECT_EQ(10, scaled->scanLines()[3 * 5]) << "column 5 takes source column 10";
  NyGiRasterImagePtr flipped = convert(source.get(), half.get(), true);
  EXPECT_EQ(639 % 256, flipped->scanLines()[0]) << "flipped, column 0 takes column 639";

  EXPECT_THROW(
      pe.convertImage(source.get(), false, 0, false, false, 50, 50, 0, true, nullptr, false),
      NyError)
      << "the reserved switch";

  // Black and white palette, red first in each entry: grey 128 is nearer to white.
  NySmartPtr<NyRasterImageImpl> grey = image(2, 1, 24, bgr());
  std::memset(grey->m_bits.data(), 128, 3);
  std::memset(grey->m_bits.data() + 3, 127, 3);
  NySmartPtr<NyRasterImageImpl> bw = image(2, 1, 8, PixelFormatInfo());
  bw->m_format.setRGBA();
  const NyUInt8 entries[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  for (NyUInt8 b : entries)
    bw->m_palette.append(b);
  bw->m_colorCount = 2;
  NyGiRasterImagePtr indexed = convert(grey.get(), bw.get());
  ASSERT_TRUE(indexed);
  EXPECT_EQ(1, indexed->scanLines()[0]) << "128 grey to white";
  EXPECT_EQ(0, indexed->scanLines()[1]) << "127 grey to black";

  // Fade 100 towards red makes every pixel red.
  NyGiRasterImagePtr faded = convert(grey.get(), grey.get(), false, 50.0, 100.0, 0x0000FF);
  ASSERT_TRUE(faded);
  const NyUInt8* p = faded->scanLines();
  EXPECT_EQ(0, p[0]);
  EXPECT_EQ(0, p[1]);
  EXPECT_EQ(255, p[2]) << "red, the third byte of a blue-first pixel";
}
