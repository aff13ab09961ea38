// Tests of the raster services' own BMP reader and writer.
#include "ExRasterCodecs.h"
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

namespace
{
typedef NyStaticRxObject<NyExGiRasterImage> Image;

// Reads a hand-made file the way the module does: signature first, then the reader.
bool readBmp(const std::string& file, NyExGiRasterImage& image)
{
  MemoryStream stream(file);
  NyUInt8 sig[2];
  stream.getBytes(sig, 2);
  return readBmpImage(&stream, image, 0);
}

NyUInt32 le32(const std::string& s, std::size_t at)
{
  return static_cast<NyUInt8>(s[at]) | static_cast<NyUInt8>(s[at + 1]) << 8 |
         static_cast<NyUInt8>(s[at + 2]) << 16 |
         static_cast<NyUInt32>(static_cast<NyUInt8>(s[at + 3])) << 24;
}

std::string bytes(std::initializer_list<int> values)
{
  std::string s;
  for (int v : values)
    s += static_cast<char>(v);
  return s;
}
} // namespace

TEST(ExBmpCodec, WriterHeaderAndLineLayout)
{
  Image image;
  image.setHeader(1, 2, 24);
  image.resizePixels(8);
  image.setResolution(3, 2835.7, 100);
  MemoryStream out;
  writeBmpImage(image, &out);
  const std::string& s = out.bytes();
  ASSERT_EQ(54u + 8u, s.size());
  EXPECT_EQ("BM", s.substr(0, 2));
  EXPECT_EQ(62u, le32(s, 2));    // file size
  EXPECT_EQ(54u, le32(s, 10));   // pixel data offset
  EXPECT_EQ(40u, le32(s, 14));   // header size
  EXPECT_EQ(2835u, le32(s, 38)); // resolution truncated
  EXPECT_EQ(100u, le32(s, 42));

  Image mono;
  mono.setHeader(8, 1, 1);
  mono.setNumColors(2);
  mono.resizePixels(4);
  MemoryStream out1;
  writeBmpImage(mono, &out1);
  EXPECT_EQ(62u, le32(out1.bytes(), 10));
  EXPECT_EQ(66u, out1.bytes().size());
}

TEST(ExBmpCodec, RoundTripThroughWriterAndReader)
{
  Image image;
  image.setHeader(3, 2, 24);
  image.resizePixels(24);
  for (int i = 0; i < 24; ++i)
    image.pixels()[i] = static_cast<NyUInt8>(i * 3);
  MemoryStream out;
  writeBmpImage(image, &out);
  Image back;
  ASSERT_TRUE(readBmp(out.bytes(), back));
  EXPECT_EQ(3u, back.pixelWidth());
  EXPECT_EQ(2u, back.pixelHeight());
  EXPECT_EQ(24u, back.colorDepth());
  EXPECT_EQ(image.pixels(), back.pixels());
}

TEST(ExBmpCodec, TopDownFileEndsBottomUp)
{
  std::string palette(8, '\0');
  std::string data = bytes({1, 0, 0, 0, 2, 0, 0, 0}); // first file line holds 1
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(1, -2, 8, 0, palette, data), image));
  EXPECT_EQ(2u, image.pixelHeight());
  EXPECT_EQ(2, image.pixels()[0]);
  EXPECT_EQ(1, image.pixels()[4]); // the file's first line is the last scan line
}

TEST(ExBmpCodec, ShortFilesAndTheSizeFieldRule)
{
  std::string full(2 * 12, 'x'); // 3 x 2 pixels at 24 bits
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(3, 2, 24, 0, "", full.substr(0, full.size() - 5)), image));
  EXPECT_EQ('x', image.pixels()[18]);

  std::string shortData = full.substr(0, full.size() - 20);
  Image forgiven;
  EXPECT_TRUE(readBmp(bmpFile(3, 2, 24, 0, "", shortData, 3), forgiven));
  Image refused;
  try
  {
    readBmp(bmpFile(3, 2, 24, 0, "", shortData, 0), refused);
    FAIL() << "no error";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eEndOfFile, e.code());
  }
}

TEST(ExBmpCodec, BitFields16BitBecome32BitBgra)
{
  std::string masks;
  putLE(masks, 0xF800, 4);
  putLE(masks, 0x07E0, 4);
  putLE(masks, 0x001F, 4);
  std::string data = bytes({0x00, 0xF8, 0x1F, 0x00}); // pure red, pure blue
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(2, 1, 16, 3, masks, data), image));
  EXPECT_EQ(32u, image.colorDepth());
  EXPECT_EQ(2, image.transparencyMode());
  EXPECT_EQ(0u, image.numColors());
  EXPECT_EQ(bytes({0, 0, 248, 255, 248, 0, 0, 255}),
            std::string(image.pixels().begin(), image.pixels().begin() + 8));
}

TEST(ExBmpCodec, BitFields32BitWithAndWithoutAlphaMask)
{
  for (NyUInt32 alphaMask : {0xFF000000u, 0u})
  {
    std::string masks;
    putLE(masks, 0x00FF0000, 4);
    putLE(masks, 0x0000FF00, 4);
    putLE(masks, 0x000000FF, 4);
    putLE(masks, alphaMask, 4);
    std::string data = bytes({10, 20, 30, 40});
    Image image;
    // The masks follow the first 40 bytes of a 56-byte header.
    ASSERT_TRUE(readBmp(bmpFile(1, 1, 32, 3, "", data, 0xFFFFFFFF, 56, masks), image));
    EXPECT_EQ(bytes({10, 20, 30, alphaMask ? 40 : 255}),
              std::string(image.pixels().begin(), image.pixels().end()))
        << std::hex << alphaMask;
  }
}

TEST(ExBmpCodec, Rle8RunsAreCutAtTheLine)
{
  std::string palette(4 * 4, '\0');
  // An encoded run of 6 on a 4-pixel line, next line, an absolute run of 3, end of bitmap.
  std::string data = bytes({6, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1});
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(4, 2, 8, 1, palette, data), image));
  EXPECT_EQ(bytes({7, 7, 7, 7, 1, 2, 3, 0}),
            std::string(image.pixels().begin(), image.pixels().end()));

  // An absolute run that starts past the width is skipped; no end code: the stream's end stops.
  std::string skipped = bytes({0, 2, 5, 0, 0, 3, 9, 9, 9, 0, 0, 0, 2, 8});
  Image other;
  ASSERT_TRUE(readBmp(bmpFile(4, 2, 8, 1, palette, skipped), other));
  EXPECT_EQ(std::string(4, '\0'), std::string(other.pixels().begin(), other.pixels().begin() + 4));
  EXPECT_EQ(bytes({8, 8, 0, 0}), std::string(other.pixels().begin() + 4, other.pixels().end()));
}

TEST(ExBmpCodec, Rle4Nibbles)
{
  std::string palette(16 * 4, '\0');
  // Encoded run of 3 pixels of colour pair 0x12, absolute run of 3 pixels 4, 5, 6, end.
  std::string data = bytes({3, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1});
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(4, 2, 4, 2, palette, data), image));
  EXPECT_EQ(0x12, image.pixels()[0]);
  EXPECT_EQ(0x10, image.pixels()[1]);
  EXPECT_EQ(0x45, image.pixels()[4]);
  EXPECT_EQ(0x60, image.pixels()[5]);
}

TEST(ExBmpCodec, CoreHeaderAndRefusals)
{
  std::string core = "BM";
  putLE(core, 0, 4);
  putLE(core, 0, 4);
  putLE(core, 26 + 6, 4);
  putLE(core, 12, 4);
  putLE(core, 1, 2);
  putLE(core, 1, 2);
  putLE(core, 1, 2);
  putLE(core, 24, 2);
  core += bytes({0, 0, 0, 0, 0, 0}); // a 2-byte palette gap, then 4 bytes of line
  Image image;
  ASSERT_TRUE(readBmp(core, image));
  double x = 0, y = 0;
  EXPECT_EQ(0, image.defaultResolution(x, y));

  Image compressed;
  EXPECT_FALSE(readBmp(bmpFile(1, 1, 24, 4, "", std::string(4, '\0')), compressed));
  EXPECT_TRUE(compressed.pixels().empty());
}

TEST(ExBmpCodec, HostileSizesAreRefusedBeforeAllocating)
{
  Image image;
  EXPECT_FALSE(readBmp(bmpFile(100000, 100000, 24, 0, "", std::string(16, '\0')), image));
  EXPECT_TRUE(image.pixels().empty());
  Image rle;
  EXPECT_FALSE(readBmp(bmpFile(60000, 60000, 8, 1, std::string(1024, '\0'), "\0\1"), rle));
  Image gap;
  std::string file = bmpFile(1, 1, 8, 0, "", std::string(4, '\0'));
  file[10] = '\xFF', file[11] = '\xFF', file[12] = '\xFF', file[13] = '\x7F'; // offset far away
  EXPECT_FALSE(readBmp(file, gap));
}

TEST(ExBmpCodec, LongerInformationHeadersAreNoPalette)
{
  std::string data = bytes({1, 2, 3, 0});
  Image image;
  ASSERT_TRUE(readBmp(bmpFile(1, 1, 24, 0, "", data, 0xFFFFFFFF, 124), image));
  EXPECT_EQ(0u, image.paletteDataSize());
  EXPECT_EQ(bytes({1, 2, 3}), std::string(image.pixels().begin(), image.pixels().begin() + 3));
}
