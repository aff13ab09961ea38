// End-to-end tests of raster output: the real program turns real drawings into PNG, JPEG and
// TIFF files that the image libraries open, of the size that the extents, the requested size or
// the DPI give, on the asked background, with ink where the drawing's line lies.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
std::string drawing(const char* name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

// Runs the program with the arguments in a fresh folder; answers the exit status (-1000 when it
// did not exit normally). The folder is removed by the fixture.
class RasterOutput : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!fs::exists(drawing("2000/Line.dwg")))
      GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
    std::string pattern = (fs::temp_directory_path() / "qvraster-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
  }
  void TearDown() override
  {
    std::error_code ignored;
    if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
  }

  int run(std::vector<std::string> args)
  {
    args.insert(args.begin(), QV2023_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = m_dir + "/run.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1000;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
  }
  std::string path(const char* name) const { return m_dir + "/" + name; }

  std::string m_dir;
};

// A PNG decoded to 8-bit RGB rows, top row first.
struct Picture
{
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(unsigned x, unsigned y) const { return &rgb[(y * width + x) * 3]; }
  bool dark(unsigned x, unsigned y) const
  {
    const unsigned char* p = at(x, y);
    return p[0] + p[1] + p[2] < 3 * 128;
  }
  // Any dark pixel within r of (x, y).
  bool inkNear(unsigned x, unsigned y, unsigned r) const
  {
    for (unsigned j = y > r ? y - r : 0; j <= y + r && j < height; ++j)
      for (unsigned i = x > r ? x - r : 0; i <= x + r && i < width; ++i)
        if (dark(i, j)) return true;
    return false;
  }
};

bool readPng(const std::string& file, Picture& picture)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

TEST_F(RasterOutput, PngShowsTheLineOnTheBackground)
{
  // The line runs from (21.6, 2.8) to (11.0, 16.6): bottom right to top left of its extents.
  struct Case
  {
    const char* input;
    std::vector<std::string> options;
    bool blackBackground;
  } cases[] = {
      {"2000/Line.dwg", {}, false},
      {"2000/Line.dwg", {"-BLACK"}, true},
  };
  for (const Case& c : cases)
  {
    std::vector<std::string> args = {drawing(c.input), "out.png", "-F=PNG", "-WIDTH=400",
                                     "-HEIGHT=400"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(0, run(args)) << c.input;
    Picture p;
    ASSERT_TRUE(readPng(path("out.png"), p)) << "the PNG decodes";
    // Extents 10.58 x 13.83: the height is the requested one, the width follows the shape,
    // and the device's corner rectangle leaves one pixel less each way.
    EXPECT_EQ(399u, p.height);
    EXPECT_NEAR(400.0 * 10.577 / 13.826, p.width + 1.0, 2.0);
    const unsigned char* corner = p.at(p.width - 1, 0);
    const int expected = c.blackBackground ? 0 : 255;
    EXPECT_EQ(expected, corner[0]) << "background at the top right corner";
    EXPECT_EQ(expected, corner[2]);
    if (c.blackBackground) continue; // white ink on black: the dark test does not apply
    EXPECT_TRUE(p.inkNear(p.width / 2, p.height / 2, 3)) << "the line crosses the middle";
    EXPECT_TRUE(p.inkNear(2, 2, 3)) << "the line reaches the top left";
    EXPECT_TRUE(p.inkNear(p.width - 3, p.height - 3, 3)) << "the line reaches the bottom right";
    EXPECT_FALSE(p.inkNear(p.width / 4, 3 * p.height / 4, 10)) << "nothing at the bottom left";
  }
}

TEST_F(RasterOutput, DpiSetsTheSizeFromTheExtents)
{
  ASSERT_EQ(0, run({drawing("2000/Line.dwg"), "out.png", "-F=PNG", "-DPI=20"}));
  Picture p;
  ASSERT_TRUE(readPng(path("out.png"), p));
  // 10.577 x 13.826 units at 20 pixels a unit: 212 x 277, less the corner pixel.
  EXPECT_EQ(211u, p.width);
  EXPECT_EQ(276u, p.height);
}

TEST_F(RasterOutput, AHugeRequestIsCappedNotAllocated)
{
  // A million pixels a side would need terabytes: the page is scaled down to the largest side
  // and pixel count the program draws, keeping its shape.
  ASSERT_EQ(
      0, run({drawing("2000/Line.dwg"), "out.png", "-F=PNG", "-WIDTH=1000000", "-HEIGHT=1000000"}));
  Picture p;
  ASSERT_TRUE(readPng(path("out.png"), p));
  EXPECT_LE(p.width, 30000u);
  EXPECT_LE(static_cast<double>(p.width) * p.height, 64.0 * 1024 * 1024);
  EXPECT_NEAR(10.577 / 13.826, double(p.width) / p.height, 0.01);
}

TEST_F(RasterOutput, DxfInputToPng)
{
  ASSERT_EQ(0,
            run({drawing("example_2000.dxf"), "out.png", "-F=PNG", "-WIDTH=300", "-HEIGHT=300"}));
  Picture p;
  ASSERT_TRUE(readPng(path("out.png"), p));
  unsigned inked = 0;
  for (unsigned y = 0; y < p.height; ++y)
    for (unsigned x = 0; x < p.width; ++x)
      inked += p.dark(x, y) ? 1 : 0;
  EXPECT_GT(inked, 0u) << "the drawing leaves ink";
}

TEST_F(RasterOutput, TextIsDrawnWithItsGlyphs)
{
  // A drawing holding one line of text: the page is the text's box, and its glyphs leave ink
  // across the picture's width.
  ASSERT_EQ(0, run({drawing("2000/Text.dwg"), "out.png", "-F=PNG", "-WIDTH=1000", "-HEIGHT=1000"}));
  Picture p;
  ASSERT_TRUE(readPng(path("out.png"), p));
  EXPECT_GT(p.width, 10 * p.height) << "one long line of text";
  unsigned columnsWithInk = 0;
  for (unsigned x = 0; x < p.width; ++x)
  {
    bool ink = false;
    for (unsigned y = 0; y < p.height && !ink; ++y)
      ink = p.dark(x, y);
    columnsWithInk += ink ? 1 : 0;
  }
  EXPECT_GT(columnsWithInk, p.width / 2) << "glyphs along most of the line";
}

TEST_F(RasterOutput, JpegAndTiffOpen)
{
  ASSERT_EQ(0, run({drawing("2000/Line.dwg"), "out.jpg", "-F=JPG", "-WIDTH=200", "-HEIGHT=200"}));
  FILE* file = std::fopen(path("out.jpg").c_str(), "rb");
  ASSERT_NE(nullptr, file);
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  ASSERT_EQ(JPEG_HEADER_OK, jpeg_read_header(&info, TRUE));
  EXPECT_EQ(199u, info.image_height);
  jpeg_destroy_decompress(&info);
  std::fclose(file);

  ASSERT_EQ(0, run({drawing("2000/Line.dwg"), "out.tif", "-F=TIF", "-WIDTH=200", "-HEIGHT=200"}));
  TIFF* tiff = TIFFOpen(path("out.tif").c_str(), "r");
  ASSERT_NE(nullptr, tiff);
  uint32_t height = 0;
  uint16_t samples = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  EXPECT_EQ(199u, height);
  EXPECT_EQ(3, samples) << "a colour TIFF";
  TIFFClose(tiff);
}

TEST_F(RasterOutput, CcittTiffIsOneBitGroup4WithInk)
{
  ASSERT_EQ(0, run({drawing("2000/Line.dwg"), "out.tif", "-F=CCITT", "-WIDTH=200", "-HEIGHT=200"}));
  TIFF* tiff = TIFFOpen(path("out.tif").c_str(), "r");
  ASSERT_NE(nullptr, tiff);
  uint16_t bits = 0, compression = 0, photometric = 0;
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  EXPECT_EQ(1, bits);
  EXPECT_EQ(COMPRESSION_CCITTFAX4, compression);
  // Decoded through libtiff, the middle of the picture (where the line crosses) is black.
  std::vector<uint32_t> rgba(static_cast<std::size_t>(width) * height);
  ASSERT_TRUE(TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0));
  bool black = false, white = false;
  for (uint32_t y = height / 2 - 3; y <= height / 2 + 3; ++y)
    for (uint32_t x = width / 2 - 3; x <= width / 2 + 3; ++x)
      black = black || (rgba[y * width + x] & 0xFFFFFF) == 0;
  white = (rgba[0 + (height - 1) * width] & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_TRUE(black) << "ink is black (photometric " << photometric << ")";
  EXPECT_TRUE(white) << "paper is white at the bottom left";
  TIFFClose(tiff);
}

TEST_F(RasterOutput, UnsupportedCodeWritesNothingAndFails)
{
  // "G4" asks for format 2102, which has no raster writer.
  EXPECT_NE(0, run({drawing("2000/Line.dwg"), "out.g4", "-F=G4"}));
  EXPECT_FALSE(fs::exists(path("out.g4")));
}
} // namespace

// VP4.dxf's layout "Layout1": its sheet spans (17.7, 17.5) to (213.379, 179.5); the viewport
// framed by (157.663, 17.5)-(213.263, 63.5) shows model space at 46/178.98885 around
// (219.250765, 168.475214), so the model's wide polyline from (191.4, 198) to (230.183, 198)
// runs there from paper x 178.3 to 188.3 at paper y 48.09.
TEST_F(RasterOutput, ALayoutIsDrawnWithItsViewportsContentInPlace)
{
  if (!fs::exists(drawing("dxf-features/VP4.dxf"))) GTEST_SKIP() << "VP4.dxf not found";
  ASSERT_EQ(0, run({drawing("dxf-features/VP4.dxf"), "lay.png", "-F=PNG", "-WIDTH=1000",
                    "-HEIGHT=1000", "-LAYOUT=Layout1"}));
  Picture p;
  ASSERT_TRUE(readPng(path("lay.png"), p));
  const double minX = 17.7, maxX = 213.378680979673, minY = 17.5, maxY = 179.5;
  // The sheet is wider than high: the width is the requested one.
  EXPECT_NEAR(1000.0 * (maxY - minY) / (maxX - minX), p.height + 1.0, 3.0);
  const double scale = (p.width + 1.0) / (maxX - minX);
  auto pixel = [&](double x, double y)
  {
    return std::make_pair(static_cast<unsigned>((x - minX) * scale),
                          static_cast<unsigned>((maxY - y) * scale));
  };
  // The viewport's frame and the polyline are cyan: any pixel that is not the white background
  // counts.
  auto colourNear = [&](std::pair<unsigned, unsigned> at, unsigned r)
  {
    for (unsigned j = at.second > r ? at.second - r : 0; j <= at.second + r && j < p.height; ++j)
      for (unsigned i = at.first > r ? at.first - r : 0; i <= at.first + r && i < p.width; ++i)
      {
        const unsigned char* c = p.at(i, j);
        if (c[0] + c[1] + c[2] < 3 * 240) return true;
      }
    return false;
  };
  const double k = 46.0 / 178.98885126913;
  const double y = 40.5 + (198.0 - 168.475214) * k;
  for (double modelX : {195.0, 205.0, 215.0})
  {
    const auto at = pixel(185.463210886918 + (modelX - 219.250765) * k, y);
    EXPECT_TRUE(colourNear(at, 4)) << "polyline at model x " << modelX;
  }
  // The frame of that viewport is drawn; the sheet left of it and below the upper viewports
  // holds nothing at (120, 100).
  const auto left = pixel(157.663210886918, 40.0);
  EXPECT_TRUE(colourNear(left, 3)) << "the viewport's left frame";
  const auto empty = pixel(120.0, 100.0);
  EXPECT_FALSE(colourNear(empty, 3)) << "nothing between the viewports";
}
