// Tests of the raster image interface's own operations: channel masks, and the transparency
// mode and file name changes that answer the image itself, change it in place or wrap it.
#include "NyGiRasterImage.h"

#include "NyRasterProcessor.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

namespace
{
// An image without the parameter interface.
class PlainImage : public NyGiRasterImage
{
public:
  NyUInt32 pixelWidth() const override { return 2; }
  NyUInt32 pixelHeight() const override { return 1; }
  NyUInt32 colorDepth() const override { return 24; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  const NyUInt8* scanLines() const override { return m_bytes; }
  void scanLines(NyUInt8*, NyUInt32, NyUInt32) const override {}
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  NyUInt32 scanLinesAlignment() const override { return 4; }
  NyUInt8 m_bytes[8] = {};
};

class RasterImageTest : public NyRuntimeTest
{
};
} // namespace

TEST_F(RasterImageTest, ChannelMasks)
{
  EXPECT_EQ(0x7C00u, NyGiRasterImage::channelMask(5, 10));
  EXPECT_EQ(0u, NyGiRasterImage::channelMask(0, 7));
  EXPECT_EQ(0xFFFFFFFFu, NyGiRasterImage::channelMask(32, 0));
  EXPECT_EQ(0xFF000000u, NyGiRasterImage::channelMask(8, 24));
  EXPECT_EQ(12u, NyGiRasterImage::alignedScanLineSize(3, 24));
  EXPECT_EQ(4u, NyGiRasterImage::alignedScanLineSize(1, 1));
}

TEST_F(RasterImageTest, ChangesInPlaceOrThroughWrappers)
{
  NyStaticRxObject<PlainImage> plain;
  EXPECT_EQ(&plain, plain.changeTransparencyMode(-1).get()) << "the mode it already has";
  NyGiRasterImagePtr moded = plain.changeTransparencyMode(2);
  ASSERT_NE(static_cast<NyGiRasterImage*>(&plain), moded.get());
  EXPECT_EQ(2, moded->transparencyMode());
  EXPECT_EQ(-1, plain.transparencyMode()) << "the shared image is not changed";
  EXPECT_EQ(plain.scanLines(), moded->scanLines()) << "the wrapper shows the same pixels";

  NyGiRasterImagePtr named = plain.changeSourceFileName(NyString(L"a.png"));
  ASSERT_NE(static_cast<NyGiRasterImage*>(&plain), named.get());
  EXPECT_TRUE(named->sourceFileName() == NyString(L"a.png"));
  const NyGiRasterImageParam* param = dynamic_cast<const NyGiRasterImageParam*>(named.get());
  ASSERT_NE(nullptr, param);
  EXPECT_EQ(4u, param->supportedParams()) << "the wrapper's own bit over a plain image";

  NySmartPtr<NyRasterImageImpl> own = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  EXPECT_EQ(own.get(), own->changeTransparencyMode(1).get()) << "changed in place";
  EXPECT_EQ(1, own->transparencyMode());
  EXPECT_EQ(own.get(), own->changeSourceFileName(NyString(L"b.tif")).get());
  EXPECT_TRUE(own->sourceFileName() == NyString(L"b.tif"));
}
