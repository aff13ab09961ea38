// Tests of the raster services module and its FreeImage bridge: loading, saving, converting
// and identifying images in files and streams, and the option and format mappings.
#include "ExRasterCodecs.h"
#include "ExRasterModule.h"
#include "RasterTestSupport.h"

#include <FreeImagePlus.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
const NyUInt32 kBmp = nyRasterType("BMP ");
const NyUInt32 kPng = nyRasterType("PNG ");
const NyUInt32 kJpeg = nyRasterType("JPEG");
const NyUInt32 kTiff = nyRasterType("TIFF");
const NyUInt32 kGif = nyRasterType("GIF ");

class ExRasterModuleTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_module = dynamic_cast<ExRasterModule*>(
        createRasterServicesModule(NyString(kRasterServicesModuleName)));
    s_module->initApp();
  }
  static void TearDownTestSuite()
  {
    s_module->uninitApp();
    s_module->deleteModule();
  }
  void SetUp() override
  {
    char pattern[] = "/tmp/qv_raster_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  NyString path(const std::string& name) const
  {
    return NyString((m_dir + "/" + name).c_str(), CP_UTF_8);
  }
  std::string fileBytes(const std::string& name) const
  {
    std::ifstream in(m_dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A 2 x 2 blue-first 24-bit image: blue, green, red, white.
  static NyGiRasterImagePtr sampleImage()
  {
    NyRxObjectImpl<NyExGiRasterImage>* image = new NyRxObjectImpl<NyExGiRasterImage>();
    NyGiRasterImagePtr held;
    held.attach(image);
    image->setHeader(2, 2, 24);
    image->setResolution(3, 2835, 2835);
    const NyUInt8 px[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    image->resizePixels(16);
    std::memcpy(image->pixels().data(), px, 16);
    return held;
  }

  static ExRasterModule* s_module;
  std::string m_dir;
};
ExRasterModule* ExRasterModuleTest::s_module = nullptr;

// A red-first 24-bit image of one pixel (red 10, green 20, blue 30).
class RgbPixel : public NyGiRasterImage
{
public:
  NyUInt32 pixelWidth() const override { return 1; }
  NyUInt32 pixelHeight() const override { return 1; }
  NyUInt32 colorDepth() const override { return 24; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  const NyUInt8* scanLines() const override { return m_bytes; }
  void scanLines(NyUInt8* buffer, NyUInt32, NyUInt32) const override
  {
    std::memcpy(buffer, m_bytes, 4);
  }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.setRGB();
    return f;
  }
  NyUInt32 scanLinesAlignment() const override { return 4; }

private:
  NyUInt8 m_bytes[4] = {10, 20, 30, 0};
};
} // namespace

TEST(ExFreeImageBridge, SaveFormatsAndFlags)
{
  int flags = -1;
  EXPECT_EQ(-1, saveFormatOf(nyRasterType("ICO "), flags, nullptr));
  EXPECT_EQ(0, flags);
  EXPECT_EQ(-1, saveFormatOf(nyRasterType("PSD "), flags, nullptr));
  EXPECT_EQ(FIF_JPEG, saveFormatOf(kJpeg, flags, nullptr));
  EXPECT_EQ(0, flags);
  struct Case
  {
    NyUInt32 quality;
    int flags;
  } qualities[] = {{19, 0x4800}, {20, 0x4400}, {59, 0x4200},
                   {79, 0x4100}, {80, 0x4080}, {100, 0x4080}};
  for (const Case& c : qualities)
  {
    NyUInt32 options[] = {nyRasterType("JQTY"), c.quality, 0, 0};
    saveFormatOf(kJpeg, flags, options);
    EXPECT_EQ(c.flags, flags) << "quality " << c.quality;
  }
  EXPECT_EQ(FIF_TIFF, saveFormatOf(kTiff, flags, nullptr));
  EXPECT_EQ(0x800, flags);
  NyUInt32 fax4[] = {nyRasterType("TCMP"), nyRasterType("FAX4"), 0, 0};
  saveFormatOf(kTiff, flags, fax4);
  EXPECT_EQ(0x2000, flags);
  NyUInt32 embedded[] = {nyRasterType("TCMP"), nyRasterType("EMBD"), 0, 0};
  saveFormatOf(kTiff, flags, embedded);
  EXPECT_EQ(0x8800, flags);
  EXPECT_EQ(FIF_BMP, saveFormatOf(kBmp, flags, nullptr));
  EXPECT_EQ(FIF_PNG, saveFormatOf(kPng, flags, nullptr));
  EXPECT_EQ(FIF_TARGA, saveFormatOf(nyRasterType("TGA "), flags, nullptr));
  EXPECT_EQ(FIF_GIF, saveFormatOf(kGif, flags, nullptr));

  EXPECT_EQ(kBmp, typeOfFormat(0));
  EXPECT_EQ(nyRasterType("RAW "), typeOfFormat(34));
  EXPECT_EQ(kNoRasterType, typeOfFormat(35));
  EXPECT_EQ(kNoRasterType, typeOfFormat(-1));
}

TEST(ExFreeImageBridge, OptionLists)
{
  NyUInt32 onlyEnd[] = {0, 0};
  EXPECT_FALSE(rasterOptionPresent(onlyEnd, nyRasterType("RSCL")));
  EXPECT_FALSE(rasterOptionPresent(nullptr, nyRasterType("RSCL")));
  EXPECT_EQ(0u, rasterOptionValue(nullptr, nyRasterType("WDTH")));
  NyUInt32 twice[] = {5, 7, 5, 9, 0, 0};
  EXPECT_EQ(7u, rasterOptionValue(twice, 5)); // the first pair counts
}

TEST(ExFreeImageBridge, StreamAdapter)
{
  MemoryStream out(std::string(100, 'x'));
  RasterStreamIO writer(&out, true);
  out.seek(50, 0);
  writer.seek_proc(writer.handle(), 110, SEEK_SET);
  EXPECT_EQ(110u, out.length()); // grown with zero bytes before the move
  EXPECT_EQ(110u, out.tell());
  EXPECT_EQ('\0', out.bytes()[105]);

  MemoryStream in(std::string(10, 'y'));
  in.seek(5, 0);
  RasterStreamIO reader(&in, false);
  char buffer[12];
  EXPECT_EQ(1u, reader.read_proc(buffer, 4, 3, reader.handle())); // 5 bytes left
  EXPECT_EQ(10u, in.tell());
  EXPECT_EQ(0u, reader.read_proc(buffer, 0, 3, reader.handle()));
  EXPECT_EQ(10, reader.tell_proc(reader.handle()));
}

TEST(ExFreeImageBridge, SaveOptionsAndResolution)
{
  FreeImage_Initialise(FALSE);
  NyRxObjectImpl<NyExGiRasterImage>* image = new NyRxObjectImpl<NyExGiRasterImage>();
  NyGiRasterImagePtr held;
  held.attach(image);
  image->setHeader(4, 4, 8);
  image->setNumColors(256);
  image->resizePixels(16);
  image->setResolution(5, 300, 300); // inches
  fipImage bitmap;
  NyUInt32 options[] = {nyRasterType("TCLR"),
                        260,
                        nyRasterType("RSCL"),
                        nyRasterType("BOX "),
                        nyRasterType("WDTH"),
                        0,
                        0,
                        0};
  toFreeImage(*image, bitmap, FIF_PNG, options);
  EXPECT_EQ(11811, bitmap.getInfoHeader()->biXPelsPerMeter);
  applySaveOptions(bitmap, options);
  EXPECT_EQ(4u, bitmap.getWidth()); // "WDTH" 0: no resampling
  BYTE* table = FreeImage_GetTransparencyTable(bitmap);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(0, table[4]);
  EXPECT_EQ(255, table[5]);

  fipImage gif;
  NyGiRasterImagePtr rgb = NyGiRasterImagePtr(new NyRxObjectImpl<NyExGiRasterImage>(8, 8, 24));
  static_cast<NyExGiRasterImage*>(rgb.get())->resizePixels(8 * 24);
  rgb->release(); // the smart pointer holds the one reference
  toFreeImage(*rgb, gif, FIF_GIF, nullptr);
  EXPECT_EQ(8u, gif.getBitsPerPixel()); // quantized to a palette for GIF
}

TEST_F(ExRasterModuleTest, SavesByExtension)
{
  NyGiRasterImagePtr image = sampleImage();
  EXPECT_TRUE(s_module->saveRasterImage(image, path("a.BMP")));
  std::string bmp = fileBytes("a.BMP");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ("BM", bmp.substr(0, 2));
  EXPECT_EQ(40, bmp[14]); // the own writer's header

  EXPECT_TRUE(s_module->saveRasterImage(image, path("a.png")));
  EXPECT_EQ("\x89PNG", fileBytes("a.png").substr(0, 4));

  EXPECT_FALSE(s_module->saveRasterImage(image, path("a.xyz")));
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/a.xyz"));

  // The extension decides the format; the type only chooses the flags.
  EXPECT_TRUE(s_module->saveRasterImage(image, path("b.png"), kJpeg));
  EXPECT_EQ("\x89PNG", fileBytes("b.png").substr(0, 4));
  EXPECT_FALSE(s_module->saveRasterImage(nullptr, path("c.png")));
}

TEST_F(ExRasterModuleTest, LoadsFilesAndStreams)
{
  NyGiRasterImagePtr image = sampleImage();
  ASSERT_TRUE(s_module->saveRasterImage(image, path("s.bmp")));
  NyGiRasterImagePtr loaded = s_module->loadRasterImage(path("s.bmp"));
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(NyGiRasterImage::kFileSource, loaded->imageSource());
  EXPECT_TRUE(loaded->sourceFileName() == path("s.bmp"));
  double x = 0, y = 0;
  EXPECT_EQ(3, loaded->defaultResolution(x, y));
  EXPECT_EQ(0, std::memcmp(image->scanLines(), loaded->scanLines(), 16));

  MemoryStream stream(fileBytes("s.bmp"));
  NyGiRasterImagePtr fromStream = s_module->loadRasterImage(&stream);
  ASSERT_FALSE(fromStream.isNull());
  EXPECT_EQ(NyGiRasterImage::kUndefinedSource, fromStream->imageSource());
  EXPECT_TRUE(fromStream->sourceFileName().isEmpty());

  ASSERT_TRUE(s_module->saveRasterImage(image, path("s.png")));
  NyGiRasterImagePtr png = s_module->loadRasterImage(path("s.png"));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(2u, png->pixelWidth());
  EXPECT_EQ(24u, png->colorDepth());
  EXPECT_EQ(0, std::memcmp(image->scanLines(), png->scanLines(), 16));

  EXPECT_TRUE(s_module->loadRasterImage(path("missing.png")).isNull());
  std::ofstream(m_dir + "/junk.png") << "not an image";
  EXPECT_TRUE(s_module->loadRasterImage(path("junk.png")).isNull());
}

TEST_F(ExRasterModuleTest, FormatOptionGuardsStreams)
{
  NyGiRasterImagePtr image = sampleImage();
  ASSERT_TRUE(s_module->saveRasterImage(image, path("f.bmp")));
  ASSERT_TRUE(s_module->saveRasterImage(image, path("f.png")));
  NyUInt32 wantPng[] = {nyRasterType("FMT "), kPng, 0, 0};
  MemoryStream bmp(fileBytes("f.bmp"));
  EXPECT_TRUE(s_module->loadRasterImage(&bmp, wantPng).isNull());
  MemoryStream png(fileBytes("f.png"));
  EXPECT_FALSE(s_module->loadRasterImage(&png, wantPng).isNull());
  EXPECT_TRUE(s_module->loadRasterImage(path("f.bmp"), wantPng).isNull());
}

TEST_F(ExRasterModuleTest, RedFirstImagesAreSwappedForFilesOnly)
{
  NyStaticRxObject<RgbPixel> rgb;
  ASSERT_TRUE(s_module->saveRasterImage(&rgb, path("rgb.bmp")));
  std::string bmp = fileBytes("rgb.bmp");
  EXPECT_EQ(std::string("\x1E\x14\x0A", 3), bmp.substr(54, 3)); // blue first in the file

  ASSERT_TRUE(s_module->saveRasterImage(&rgb, path("rgb.png")));
  NyGiRasterImagePtr back = s_module->loadRasterImage(path("rgb.png"));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(30, back->scanLines()[0]); // blue first again after loading: colours kept

  MemoryStream stream;
  ASSERT_TRUE(s_module->saveRasterImageToStream(&rgb, kBmp, &stream));
  EXPECT_EQ(std::string("\x0A\x14\x1E", 3), stream.bytes().substr(54, 3)); // not swapped
}

TEST_F(ExRasterModuleTest, TypesExtensionsAndDetection)
{
  NyArray<NyUInt32> types = s_module->getRasterImageTypes();
  ASSERT_FALSE(types.isEmpty());
  EXPECT_EQ(kBmp, types[0]);
  int bmpCount = 0;
  for (NyUInt32 t : types)
    bmpCount += t == kBmp;
  EXPECT_EQ(1, bmpCount);
  EXPECT_TRUE(s_module->isRasterImageTypeSupported(kPng));
  EXPECT_FALSE(s_module->isRasterImageTypeSupported(nyRasterType("NONE")));

  NyString filter(L"stale");
  EXPECT_TRUE(s_module->mapTypeToExtension(nyRasterType("ICO "), &filter).isEmpty());
  EXPECT_TRUE(filter.isEmpty());
  EXPECT_TRUE(s_module->mapTypeToExtension(kJpeg, &filter) == NyString(L".jpg"));
  EXPECT_TRUE(filter == NyString(L"JPEG - JFIF Compliant (*.jpg;*.jif;*.jpeg;*.jpe)"));
  EXPECT_TRUE(s_module->mapTypeToExtension(kTiff, nullptr) == NyString(L".tif"));
  EXPECT_TRUE(s_module->mapTypeToExtension(kPng, nullptr) == NyString(L".png"));

  EXPECT_EQ(kPng, s_module->mapExtension(NyString(L"png")));
  EXPECT_EQ(kPng, s_module->mapExtension(NyString(L"/x/A.PNG")));
  EXPECT_EQ(kNoRasterType, s_module->mapExtension(NyString(L"file.qqq")));

  NyGiRasterImagePtr image = sampleImage();
  ASSERT_TRUE(s_module->saveRasterImage(image, path("t.png")));
  EXPECT_EQ(kPng, s_module->getImageFileType(path("t.png")));
  EXPECT_EQ(kNoRasterType, s_module->getImageFileType(path("missing.png")));
  MemoryStream padded(std::string(100, '\0') + fileBytes("t.png"));
  padded.seek(100, 0);
  EXPECT_EQ(kPng, s_module->getImageStreamType(&padded));
  EXPECT_EQ(100u, padded.tell());
  MemoryStream bmp(std::string("BM") + std::string(60, '\0'));
  EXPECT_EQ(kBmp, s_module->getImageStreamType(&bmp));
  EXPECT_EQ(0u, bmp.tell());
}

TEST_F(ExRasterModuleTest, ConvertsStreams)
{
  NyGiRasterImagePtr image = sampleImage();
  ASSERT_TRUE(s_module->saveRasterImage(image, path("c.png")));
  MemoryStream source(fileBytes("c.png"));
  MemoryStream target;
  NyUInt32 saveOptions[] = {nyRasterType("TCMP"), nyRasterType("EMBD"), 0, 0};
  ASSERT_TRUE(s_module->convertRasterImage(&source, &target, kTiff, nullptr, saveOptions));
  EXPECT_EQ(0u, target.tell());
  std::string head = target.bytes().substr(0, 4);
  EXPECT_TRUE(head == std::string("II*\0", 4) || head == std::string("MM\0*", 4));

  MemoryStream again(fileBytes("c.png"));
  MemoryStream out;
  NyUInt32 wantBmp[] = {nyRasterType("FMT "), kBmp, 0, 0};
  EXPECT_FALSE(s_module->convertRasterImage(&again, &out, kTiff, wantBmp, nullptr));
  EXPECT_FALSE(s_module->convertRasterImage(&again, &out, nyRasterType("ICO ")));
}

TEST_F(ExRasterModuleTest, ImagesKeepTheModuleLocked)
{
  AssertRecorder asserts;
  NyInt32 before = s_module->numRefs();
  {
    NyGiRasterImagePtr image = sampleImage();
    ASSERT_TRUE(s_module->saveRasterImage(image, path("l.bmp")));
    NyGiRasterImagePtr loaded = s_module->loadRasterImage(path("l.bmp"));
    EXPECT_EQ(before + 1, s_module->numRefs());
    NyRxObjectPtr copy = loaded->clone();
    EXPECT_EQ(before + 1, s_module->numRefs()); // clones do not lock it
  }
  EXPECT_EQ(before, s_module->numRefs());

  NyRxModule* spare = createRasterServicesModule(NyString(L"RxRasterServices"));
  EXPECT_TRUE(spare->moduleName() == NyString(L"RxRasterServices"));
  EXPECT_EQ(nullptr, spare->sysData());
  spare->release(); // already 0: reported, object stays alive
  EXPECT_TRUE(asserts.saw("m_nLockCount"));
  EXPECT_EQ(0, spare->numRefs());
  spare->deleteModule();
}
