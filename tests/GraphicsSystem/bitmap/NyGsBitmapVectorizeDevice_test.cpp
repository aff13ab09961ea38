// Tests of the bitmap device: buffer preparation and the raster face, the rasterizer's exact
// pixels for lines, discs, wide lines and triangles, alpha blending and clipping, the property
// dictionary and the 32-bit transparency pass.
#include "Gs/NyGsBitmapVectorizeDevice.h"

#include "../NyGsTestSupport.h"
#include "NyError.h"
#include "NyRasterProcessor.h"
#include "NyRxDynamicLinker.h"
#include "NyVariant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace
{
const NyUInt32 kWhite = 0x00FFFFFF;
const NyUInt32 kRed = 0xFF0000FF; // opaque red (red in the low byte)

NyGsDCRect rect(NyInt64 x1, NyInt64 y1, NyInt64 x2, NyInt64 y2)
{
  NyGsDCRect r;
  r.m_min = {x1, y1};
  r.m_max = {x2, y2};
  return r;
}

// "MaxRegenThreads" as the dictionary answers it.
int threads(const NySmartPtr<NyRxDictionary>& props)
{
  NyRxObjectPtr value = props->getAt(NyString(L"MaxRegenThreads"));
  const NyRxVariant* v = dynamic_cast<const NyRxVariant*>(value.get());
  return v ? v->getInt16() : -1;
}

class BitmapDeviceTest : public ::testing::Test
{
protected:
  // A device of w x h pixels on a white background, prepared and empty of views.
  NySmartPtr<ExBitmapDevice> makeDevice(NyInt64 w, NyInt64 h, NyUInt32 background = kWhite)
  {
    NySmartPtr<NyGsBaseVectorizeDevice> base =
        NyRxObjectImpl<ExBitmapDevice, NyGsBaseVectorizeDevice>::createObject();
    NySmartPtr<ExBitmapDevice> device(static_cast<ExBitmapDevice*>(base.get()));
    device->onSize(rect(0, h, w, 0));
    device->setBackgroundColor(background);
    device->update();
    return device;
  }

  // The (column, row) of every pixel that is not white.
  static std::set<std::pair<int, int>> inked(const NyGsBitmapVectorizeDevice& d)
  {
    std::set<std::pair<int, int>> out;
    for (NyUInt32 r = 0; r < d.height(); ++r)
      for (NyUInt32 c = 0; c < d.width(); ++c)
      {
        const NyUInt8* p = d.pixels() + r * d.scanLineBytes() + 3 * c;
        if (p[0] != 255 || p[1] != 255 || p[2] != 255) out.insert({int(c), int(r)});
      }
    return out;
  }
  static std::string text(const std::set<std::pair<int, int>>& pixels)
  {
    std::string s;
    for (const auto& p : pixels)
      s += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    return s;
  }
  static const NyUInt8* pixel(const NyGsBitmapVectorizeDevice& d, int column, int row)
  {
    return d.pixels() + row * d.scanLineBytes() + 3 * column;
  }

  NyGsTestRuntime runtime;
};

TEST_F(BitmapDeviceTest, BufferTakesTheOutputRectangleAndTheBackground)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(5, 3, 0x00332211);
  EXPECT_EQ(5u, d->width());
  EXPECT_EQ(3u, d->height());
  EXPECT_EQ(16u, d->scanLineBytes()) << "15 bytes of pixels padded to a multiple of 4";
  const NyUInt8* p = pixel(*d, 4, 2);
  EXPECT_EQ(0x33, p[0]) << "blue first";
  EXPECT_EQ(0x22, p[1]);
  EXPECT_EQ(0x11, p[2]) << "red last";

  NyGiRasterImage* face = d->rasterImage();
  EXPECT_EQ(5u, face->pixelWidth());
  EXPECT_EQ(24u, face->colorDepth());
  EXPECT_EQ(16u, face->scanLineSize());
  EXPECT_EQ(d->pixels(), face->scanLines()) << "the face hands out the buffer itself";
  const PixelFormatInfo f = face->pixelFormat();
  EXPECT_EQ(16, f.redOffset);
  EXPECT_EQ(0, f.blueOffset);
  EXPECT_EQ(32, f.bitsPerPixel) << "the record says 32 bits though pixels are three bytes";
}

TEST_F(BitmapDeviceTest, OutputRectangleFromCornersIsNotWidenedByOne)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(0, 0);
  d->onSize(rect(0, 99, 199, 0));
  d->update();
  EXPECT_EQ(199u, d->width());
  EXPECT_EQ(99u, d->height());
}

TEST_F(BitmapDeviceTest, EmptyAndHugeRectangles)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(0, 7);
  EXPECT_EQ(nullptr, d->pixels()) << "a zero width leaves the buffer empty";
  d->drawLine(0, 0, 5, 5, kRed); // no work, no crash
  d->fillTriangle(0, 0, 5, 0, 0, 5, kRed);

  d->onSize(rect(0, 2000000, 2000000, 0));
  try
  {
    d->update();
    FAIL() << "a 2000000 x 2000000 picture must be refused, not allocated";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eOutOfMemory, e.code());
  }
}

TEST_F(BitmapDeviceTest, LinesFollowTheMidpointRule)
{
  struct Case
  {
    const char* name;
    int x0, y0, x1, y1;
    const char* pixels; // on a 10 x 10 device, row = 10 - y
  } cases[] = {
      {"shallow, tie does not step", 0, 1, 4, 2, "(0,9)(1,9)(2,9)(3,8)(4,8)"},
      {"horizontal", 2, 5, 5, 5, "(2,5)(3,5)(4,5)(5,5)"},
      {"diagonal", 1, 1, 3, 3, "(1,9)(2,8)(3,7)"},
      {"steep", 0, 1, 1, 4, "(0,8)(0,9)(1,6)(1,7)"},
      {"clipped at the left", -2, 5, 1, 5, "(0,5)(1,5)"},
      {"wholly left", -5, 1, -1, 8, ""},
      {"a far end is clipped onto the bound", 0, 5, 2000000000, 4,
       "(0,5)(1,5)(2,5)(3,5)(4,5)(5,6)(6,6)(7,6)(8,6)(9,6)"},
  };
  for (const Case& c : cases)
  {
    NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10);
    d->drawLine(c.x0, c.y0, c.x1, c.y1, kRed);
    EXPECT_EQ(c.pixels, text(inked(*d))) << c.name;
  }
}

TEST_F(BitmapDeviceTest, AlphaBlendsByTheShiftRule)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(4, 4);
  d->drawPoint(1, 2, 0x80000000); // black at alpha 128 over white
  const NyUInt8* p = pixel(*d, 1, 2);
  EXPECT_EQ(128, p[0]);
  EXPECT_EQ(128, p[1]);
  EXPECT_EQ(128, p[2]);
  d->drawPoint(1, 2, 0x00000000); // alpha 0 draws nothing
  EXPECT_EQ(128, p[0]);

  NySmartPtr<ExBitmapDevice> black = makeDevice(4, 4, 0);
  black->drawLine(0, 2, 3, 2, 0x80FFFFFF); // white at 128 over black
  EXPECT_EQ(128, pixel(*black, 0, 2)[2]);
}

TEST_F(BitmapDeviceTest, DiscsAndWideLines)
{
  struct Case
  {
    const char* name;
    double radius;
    const char* pixels;
  } cases[] = {
      {"radius 0.4 is one pixel at row height - y", 0.4, "(5,5)"},
      {"radius 1 is three pixels one row lower", 1.0, "(4,4)(5,4)(6,4)"},
      {"radius 2 is rows of 4, 5 and 4", 2.0,
       "(3,4)(4,3)(4,4)(4,5)(5,3)(5,4)(5,5)(6,3)(6,4)(6,5)(7,3)(7,4)(7,5)"},
  };
  for (const Case& c : cases)
  {
    NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10);
    d->fillDisc(5, 5, kRed, c.radius);
    EXPECT_EQ(c.pixels, text(inked(*d))) << c.name;
  }
  NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10);
  d->drawWideLine(5, 5, 5, 5, 2, kRed);
  EXPECT_EQ("(4,4)(5,4)(6,4)", text(inked(*d))) << "coincident ends leave only the end disc";

  NySmartPtr<ExBitmapDevice> huge = makeDevice(10, 10);
  huge->fillDisc(5, 5, kRed, 1e12); // visits only the device's rows
  EXPECT_EQ(100u, inked(*huge).size()) << "a disc larger than the device covers it";

  NySmartPtr<ExBitmapDevice> wide = makeDevice(20, 20);
  wide->drawWideLine(2, 10, 17, 10, 5, kRed);
  for (int col = 3; col <= 16; ++col)
    for (int row : {8, 9, 10, 11})
      EXPECT_EQ(0, pixel(*wide, col, row)[0]) << "body of the wide line at " << col << "," << row;
  EXPECT_EQ(255, pixel(*wide, 10, 5)[0]) << "nothing far off the line";
}

TEST_F(BitmapDeviceTest, TrianglesCoverTheirScanLines)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10);
  d->fillTriangle(0, 0, 4, 0, 0, 4, kRed);
  // Scan line y lands on row 9 - y; scan line 4 (row 5) stays empty.
  EXPECT_EQ("(0,6)(0,7)(0,8)(0,9)(1,6)(1,7)(1,8)(1,9)(2,7)(2,8)(2,9)(3,8)(3,9)(4,9)",
            text(inked(*d)));

  NySmartPtr<ExBitmapDevice> twice = makeDevice(10, 10, 0);
  twice->fillTriangle(0, 0, 4, 0, 0, 4, 0x80FFFFFF);
  EXPECT_EQ(192, pixel(*twice, 2, 9)[0]) << "the shared bottom scan line is filled twice";
  EXPECT_EQ(128, pixel(*twice, 1, 8)[0]);

  NySmartPtr<ExBitmapDevice> flat = makeDevice(10, 10);
  flat->fillTriangle(2, 3, 7, 3, 5, 3, kRed);
  EXPECT_EQ("(2,6)(3,6)(4,6)(5,6)(6,6)(7,6)", text(inked(*flat))) << "one span for one scan line";

  NySmartPtr<ExBitmapDevice> outside = makeDevice(10, 10);
  outside->fillTriangle(-9, 0, -5, 0, -7, 6, kRed);
  outside->fillTriangle(0, 20, 5, 20, 2, 30, kRed);
  EXPECT_TRUE(inked(*outside).empty());

  NySmartPtr<ExBitmapDevice> huge = makeDevice(10, 10);
  huge->fillTriangle(-100000, -100000, 100000, -100000, 0, 100000, kRed);
  EXPECT_EQ(100u, inked(*huge).size()) << "the visible part of a huge triangle fills the device";
}

TEST_F(BitmapDeviceTest, PrecisionModeChoosesTheEdgeArithmetic)
{
  // An edge of height 3 and width 10: in 16.16 fixed point its slope is 10 x 21845 / 65536,
  // so scan line 2 ends at column 6; with doubles at round(6.67) = 7.
  for (bool precise : {false, true})
  {
    NySmartPtr<ExBitmapDevice> d = makeDevice(12, 10);
    d->setPrecisionFlag(precise);
    d->fillTriangle(0, 0, 10, 3, 0, 3, kRed);
    const int row = 9 - 2;
    EXPECT_FALSE(inked(*d).count({6, row}) == 0) << (precise ? "doubles" : "fixed point");
    EXPECT_EQ(precise, inked(*d).count({7, row}) == 1) << (precise ? "doubles" : "fixed point");
  }
}

TEST_F(BitmapDeviceTest, GouraudTriangleInterpolatesCorners)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10, 0);
  d->fillGouraudTriangle(0, 0, 0x000000, 8, 0, 0x0000FF, 0, 8, 0x0000FF, 255);
  const NyUInt8* left = pixel(*d, 0, 9);
  const NyUInt8* mid = pixel(*d, 4, 9);
  EXPECT_EQ(0, left[2]);
  EXPECT_GT(mid[2], 80) << "red grows along the bottom edge";
  EXPECT_LT(mid[2], 180);
  EXPECT_EQ(0, mid[0]) << "no blue in any corner";
}

TEST_F(BitmapDeviceTest, ClipRectangleAndMask)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(10, 10);
  d->setClipRectangle(2, 8, 5, 4); // columns 2-5, rows 2-6
  d->drawLine(0, 5, 9, 5, kRed);
  d->fillDisc(0, 0, kRed, 3.0);
  EXPECT_EQ("(2,5)(3,5)(4,5)(5,5)", text(inked(*d)));

  NySmartPtr<ExBitmapDevice> masked = makeDevice(10, 10);
  NyUInt8 zeros[100] = {};
  masked->setClipMask(0, 0, 10, 10, zeros);
  masked->drawLine(0, 5, 9, 5, kRed);
  masked->fillDisc(5, 5, kRed, 3.0);
  masked->fillTriangle(0, 0, 9, 0, 0, 9, kRed);
  masked->drawPoint(3, 3, kRed);
  EXPECT_TRUE(inked(*masked).empty()) << "a mask of zeros lets nothing through";

  NySmartPtr<ExBitmapDevice> region = makeDevice(10, 10);
  NyUInt8 mask[100] = {};
  region->setClipMask(0, 0, 10, 10, mask);
  region->fillMaskTriangle(0, 10, 4, 10, 0, 6); // rows 0 to 4, its bottom row included
  EXPECT_EQ(2, mask[0 * 10 + 0]);
  EXPECT_EQ(2, mask[4 * 10 + 0]) << "the mask triangle covers its bottom row";
  EXPECT_EQ(0, mask[5 * 10 + 0]);
  region->drawLine(0, 10, 9, 10, kRed); // row 0
  EXPECT_EQ("(0,0)(1,0)(2,0)(3,0)(4,0)", text(inked(*region)));
}

TEST_F(BitmapDeviceTest, PropertyDictionary)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(4, 4);
  NySmartPtr<NyRxDictionary> props = d->properties();
  ASSERT_TRUE(props);
  EXPECT_EQ(14u, props->numEntries());
  EXPECT_EQ(0u, props->idAt(NyString(L"DoubleBufferEnabled")));
  EXPECT_EQ(13u, props->idAt(NyString(L"PrecisionMode")));
  EXPECT_TRUE(props->has(NyString(L"ColorConverter")));
  EXPECT_FALSE(props->getAt(NyString(L"ColorConverter"))) << "nothing stored yet";

  props->putAt(NyString(L"BitPerPixel"),
               NyRxObjectImpl<NyRxVariant>::createObject(NyVariant(NyInt32(32))).get());
  EXPECT_EQ(32, d->bitDepth());
  props->putAt(NyString(L"MaxRegenThreads"),
               NyRxObjectImpl<NyRxVariant>::createObject(NyVariant(NyInt16(7))).get());
  EXPECT_EQ(7, threads(props));
  EXPECT_THROW(props->putAt(NyString(L"MaxRegenThreads"),
                            NyRxObjectImpl<NyRxVariant>::createObject(NyVariant(NyInt32(9))).get()),
               NyError)
      << "a 32-bit value is refused";
  EXPECT_EQ(7, threads(props)) << "the field keeps its value";
  EXPECT_THROW(props->putAt(NyString(L"NoSuchKey"), nullptr), NyError);
  EXPECT_THROW(props->remove(NyString(L"Deviation")), NyError);

  NySmartPtr<NyRxDictionary> plain =
      NyRxObjectImpl<ExBitmap2ScreenDevice, NyGsBaseVectorizeDevice>::createObject()->properties();
  EXPECT_EQ(12u, plain->numEntries());
}

TEST_F(BitmapDeviceTest, RasterImageBelow24BitsIsAPaletteImage)
{
  static const NyRxStaticModuleEntry table[] = {
      {kRasterProcessorModuleName, &createRasterProcessorModule}, {nullptr, nullptr}};
  nyRxSetStaticModuleTable(table);
  const NyUInt32 palette[3] = {0x000000, 0xFFFFFF, 0x0000FF}; // black, white, red
  struct Case
  {
    NyInt32 depth;
    NyUInt32 colors;
    NyUInt32 redIndex; // the index a red pixel gets
  } cases[] = {{8, 3, 2}, {4, 16, 2}, {1, 2, 0}};
  for (const Case& c : cases)
  {
    NySmartPtr<ExBitmapDevice> d = makeDevice(8, 2);
    d->setLogicalPalette(palette, 3);
    d->setBitDepth(c.depth);
    d->invalidate();
    d->update();
    d->drawPoint(0, 2, kRed); // row 0, column 0
    NyGiRasterImagePtr image = d->outputImage();
    ASSERT_TRUE(image) << c.depth;
    EXPECT_EQ(NyUInt32(c.depth), image->colorDepth());
    EXPECT_EQ(c.colors, image->numColors()) << c.depth << " bits";
    const NyUInt8* bits = image->scanLines();
    const NyUInt32 first = bits[0] >> (8 - c.depth);
    EXPECT_EQ(c.redIndex, first) << "the red pixel at " << c.depth << " bits";
    const NyUInt32 white = image->color(c.depth == 1 ? 1 : (c.depth == 4 ? 15 : 1));
    EXPECT_EQ(0xFFFFFFu, white & 0xFFFFFF) << "white in the palette at " << c.depth << " bits";
  }
  nyRxSetStaticModuleTable(nullptr);
}

TEST_F(BitmapDeviceTest, SnapshotsCopyAndZeroFill)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(6, 4, 0x00112233);
  d->drawPoint(2, 3, kRed); // row 1, column 2
  NyGiRasterImagePtr whole;
  d->getSnapShot(whole, rect(0, 0, 6, 4));
  ASSERT_TRUE(whole);
  ASSERT_EQ(6u, whole->pixelWidth());
  ASSERT_EQ(4u, whole->pixelHeight());
  for (NyUInt32 row = 0; row < 4; ++row)
    EXPECT_EQ(0, std::memcmp(d->pixels() + row * d->scanLineBytes(),
                             whole->scanLines() + row * whole->scanLineSize(), 18))
        << "row " << row << " of the whole picture";
  EXPECT_EQ(2, whole->imageSource());
  EXPECT_THROW(whole->color(0), NyError) << "a 24-bit snapshot has no palette";

  // Half outside on the right: the outside columns stay zero.
  NyGiRasterImagePtr half;
  d->getSnapShot(half, rect(4, 0, 8, 4));
  ASSERT_EQ(4u, half->pixelWidth());
  const NyUInt8* line = half->scanLines();
  EXPECT_EQ(0x11, line[0]) << "column 4 of the device (blue byte)";
  EXPECT_EQ(0, line[3 * 2]) << "column 6 lies outside";

  NyGiRasterImagePtr outside;
  d->getSnapShot(outside, rect(20, 20, 22, 22));
  ASSERT_EQ(2u, outside->pixelWidth());
  EXPECT_EQ(0, outside->scanLines()[0]);

  NyGiRasterImagePtr kept = whole;
  EXPECT_THROW(d->getSnapShot(kept, rect(3, 0, 3, 4)), NyError) << "no width";
  EXPECT_EQ(whole.get(), kept.get()) << "the output is left as it was";
}

TEST_F(BitmapDeviceTest, RasterImageAt24And32Bits)
{
  NySmartPtr<ExBitmapDevice> d = makeDevice(4, 4);
  NyRxObjectPtr image = d->properties()->getAt(NyString(L"RasterImage"));
  EXPECT_EQ(static_cast<NyRxObject*>(d->rasterImage()), image.get())
      << "at 24 bits the picture is the device's own face";

  // 32 bits on a fully transparent background: untouched pixels come out all zero, pixels
  // under opaque geometry keep their colour with alpha 255.
  NySmartPtr<ExBitmapDevice> t = makeDevice(4, 4, 0x00000000);
  t->setBitDepth(32);
  t->invalidate();
  t->update();
  NyGiRasterImagePtr picture = t->outputImage();
  ASSERT_TRUE(picture);
  EXPECT_EQ(32u, picture->colorDepth());
  const NyUInt8* bytes = picture->scanLines();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(0, bytes[i]) << "byte " << i << " of an untouched pixel";

  NySmartPtr<ExBitmapDevice> o = makeDevice(4, 4, 0xFF102030);
  o->setBitDepth(32);
  o->invalidate();
  o->update();
  const NyUInt8* opaque = o->outputImage()->scanLines();
  EXPECT_EQ(0x10, opaque[0]) << "blue byte first";
  EXPECT_EQ(0x30, opaque[2]);
  EXPECT_EQ(255, opaque[3]) << "an opaque background keeps alpha 255";
}
} // namespace
