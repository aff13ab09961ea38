// ExFreeImageBridge: everything between kit images and streams and FreeImage: format and
// option mapping, the stream adapter, and the copies into and out of FreeImage bitmaps.
#include "ExRasterCodecs.h"

#include "ExGiRasterImage.h"
#include "NyAssert.h"
#include "NyRxRasterServices.h"
#include "NyStreamBuf.h"

#include <FreeImagePlus.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const char kSource[] = "Kernel/Extensions/ExServices/ExGiRasterImage";

const NyUInt32 kOptJpegQuality = nyRasterType("JQTY");
const NyUInt32 kOptTiffCompression = nyRasterType("TCMP");
const NyUInt32 kOptTo8Bits = nyRasterType("CTO8");
const NyUInt32 kOptWuQuantizer = nyRasterType("WUCQ");
const NyUInt32 kOptNnQuantizer = nyRasterType("NNQ ");
const NyUInt32 kOptRescale = nyRasterType("RSCL");
const NyUInt32 kOptWidth = nyRasterType("WDTH");
const NyUInt32 kOptHeight = nyRasterType("HGHT");
const NyUInt32 kOptDither = nyRasterType("DITH");
const NyUInt32 kOptTransparentColor = nyRasterType("TCLR");

// FreeImage format numbers 0 to 34 and their type codes.
const char* const kFormatCodes[35] = {
    "BMP ", "ICO ", "JPEG", "JNG ", "KOAL", "LBM ", "MNG ", "PBM ", "PBMR", "PCD ", "PCX ", "PGM ",
    "PGMR", "PNG ", "PPM ", "PPMR", "RAS ", "TGA ", "TIFF", "WBMP", "PSD ", "CUT ", "XBM ", "XPM ",
    "DDS ", "GIF ", "HDR ", "FXG3", "SGI ", "EXR ", "J2K ", "JP2 ", "PFM ", "PICT", "RAW ",
};

// Millimetres in one resolution unit of the raster image interface (0: no physical unit).
double millimetresPerUnit(int unit)
{
  switch (unit)
  {
  case 1:
    return 1.0; // millimetre
  case 2:
    return 10.0; // centimetre
  case 3:
    return 1000.0; // metre
  case 4:
    return 1000000.0; // kilometre
  case 5:
    return 25.4; // inch
  case 6:
    return 304.8; // foot
  case 7:
    return 914.4; // yard
  case 8:
    return 1609344.0; // mile
  case 9:
    return 0.0000254; // microinch
  case 10:
    return 0.0254; // mil
  default:
    return 0.0;
  }
}

unsigned DLL_CALLCONV streamRead(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
  RasterStreamIO* io = static_cast<RasterStreamIO*>(handle);
  NyUInt64 pos = io->m_stream->tell();
  NyUInt64 length = io->m_stream->length();
  NyUInt32 n = size * count;
  if (pos + n > length) n = pos < length ? static_cast<NyUInt32>(length - pos) : 0;
  if (n > 0) io->m_stream->getBytes(buffer, n);
  return size ? n / size : 0;
}

unsigned DLL_CALLCONV streamWrite(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
  RasterStreamIO* io = static_cast<RasterStreamIO*>(handle);
  NyUInt64 pos = io->m_stream->tell();
  io->m_stream->putBytes(buffer, size * count);
  return size ? static_cast<unsigned>((io->m_stream->tell() - pos) / size) : 0;
}

int DLL_CALLCONV streamSeek(fi_handle handle, long offset, int origin)
{
  RasterStreamIO* io = static_cast<RasterStreamIO*>(handle);
  NyStreamBuf* s = io->m_stream;
  NyUInt64 pos = s->tell();
  NyInt64 target = 0;
  int mode = 0;
  if (origin == SEEK_SET)
    target = offset;
  else if (origin == SEEK_CUR)
  {
    target = static_cast<NyInt64>(pos) + offset;
    mode = 1;
  }
  else
    mode = 2;
  NyUInt64 length = s->length();
  if (io->m_writeMode && target > 0 && static_cast<NyUInt64>(target) > length)
  {
    // Seeking past the end of an output grows it with zero bytes first.
    s->seek(0, 2);
    for (NyUInt64 i = length; i < static_cast<NyUInt64>(target); ++i)
      s->putByte(0);
    s->seek(static_cast<NyInt64>(pos), 0);
  }
  s->seek(offset, mode);
  return 0;
}

long DLL_CALLCONV streamTell(fi_handle handle)
{
  return static_cast<long>(static_cast<RasterStreamIO*>(handle)->m_stream->tell());
}
} // namespace

bool rasterOptionPresent(const NyUInt32* options, NyUInt32 key)
{
  for (const NyUInt32* p = options; p && p[0] != 0; p += 2)
    if (p[0] == key) return true;
  return false;
}

NyUInt32 rasterOptionValue(const NyUInt32* options, NyUInt32 key)
{
  for (const NyUInt32* p = options; p && p[0] != 0; p += 2)
    if (p[0] == key) return p[1];
  return 0;
}

int saveFormatOf(NyUInt32 type, int& flags, const NyUInt32* options)
{
  flags = 0;
  if (type == nyRasterType("BMP ")) return FIF_BMP;
  if (type == nyRasterType("PNG ")) return FIF_PNG;
  if (type == nyRasterType("TGA ")) return FIF_TARGA;
  if (type == nyRasterType("GIF ")) return FIF_GIF;
  if (type == nyRasterType("JPEG"))
  {
    if (rasterOptionPresent(options, kOptJpegQuality))
    {
      NyUInt32 q = rasterOptionValue(options, kOptJpegQuality);
      flags = JPEG_SUBSAMPLING_420 | (q <= 19   ? JPEG_QUALITYBAD
                                      : q <= 39 ? JPEG_QUALITYAVERAGE
                                      : q <= 59 ? JPEG_QUALITYNORMAL
                                      : q <= 79 ? JPEG_QUALITYGOOD
                                                : JPEG_QUALITYSUPERB);
    }
    return FIF_JPEG;
  }
  if (type == nyRasterType("TIFF"))
  {
    NyUInt32 c = rasterOptionPresent(options, kOptTiffCompression)
                     ? rasterOptionValue(options, kOptTiffCompression)
                     : 0;
    flags = c == nyRasterType("ZIP ")   ? TIFF_DEFLATE
            : c == nyRasterType("LZW ") ? TIFF_LZW
            : c == nyRasterType("FAX3") ? TIFF_CCITTFAX3
            : c == nyRasterType("FAX4") ? TIFF_CCITTFAX4
            : c == nyRasterType("EMBD") ? (TIFF_JPEG | TIFF_NONE)
            : c == nyRasterType("JPEG") ? TIFF_JPEG
                                        : TIFF_NONE;
    return FIF_TIFF;
  }
  return -1;
}

NyUInt32 typeOfFormat(int format)
{
  if (format < 0 || format >= 35) return kNoRasterType;
  return nyRasterType(kFormatCodes[format]);
}

RasterStreamIO::RasterStreamIO(NyStreamBuf* stream, bool writeMode)
    : m_stream(stream), m_writeMode(writeMode)
{
  read_proc = streamRead;
  write_proc = streamWrite;
  seek_proc = streamSeek;
  tell_proc = streamTell;
}

bool looksLikeTiff(NyStreamBuf* stream)
{
  NyUInt64 pos = stream->tell();
  NyUInt8 head[4] = {0, 0, 0, 0};
  bool tiff = false;
  if (stream->length() >= pos + 4)
  {
    stream->getBytes(head, 4);
    tiff = (head[0] == 'I' && head[1] == 'I' && head[2] == '*' && head[3] == 0) ||
           (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == '*');
  }
  stream->seek(static_cast<NyInt64>(pos), 0);
  return tiff;
}

void toFreeImage(const NyGiRasterImage& image, fipImage& bitmap, int format,
                 const NyUInt32* options)
{
  NyUInt32 height = image.pixelHeight();
  bitmap.setSize(FIT_BITMAP, image.pixelWidth(), height, image.colorDepth());

  double x = 0, y = 0;
  int unit = image.defaultResolution(x, y);
  double mm = millimetresPerUnit(unit);
  if (unit != 0 && mm > 0 && x > 0 && y > 0)
  {
    // FreeImage takes dots per centimetre: k is the unit's length in centimetres.
    double k = mm / 10.0;
    bitmap.setHorizontalResolution(x / k);
    bitmap.setVerticalResolution(y / k);
  }

  NyUInt32 lineBytes = image.scanLineSize();
  NyUInt32 n = std::min<NyUInt32>(lineBytes, bitmap.getScanWidth());
  std::vector<NyUInt8> line(lineBytes);
  for (NyUInt32 i = 0; i < height; ++i)
  {
    image.scanLines(line.data(), i, 1);
    std::memcpy(bitmap.getScanLine(i), line.data(), n);
  }

  NyUInt32 bitmapPalette = bitmap.getPaletteSize();
  NyUInt32 imagePalette = image.paletteDataSize();
  if (bitmapPalette > 0 && imagePalette > 0)
  {
    if (bitmapPalette != imagePalette)
      nyAssert("fiImagePalSize == pRasterPalSize", kSource, __LINE__);
    std::vector<NyUInt8> palette(imagePalette);
    image.paletteData(palette.data());
    std::memcpy(bitmap.getPalette(), palette.data(), std::min(bitmapPalette, imagePalette));
    if (image.transparentColor() >= 0)
      FreeImage_SetTransparentIndex(bitmap, image.transparentColor());
  }

  if (format == FIF_GIF && image.colorDepth() > 8)
  {
    if (rasterOptionPresent(options, kOptTo8Bits))
      bitmap.convertTo8Bits();
    else
    {
      FREE_IMAGE_QUANTIZE quantizer = FIQ_WUQUANT;
      if (!rasterOptionPresent(options, kOptWuQuantizer) &&
          rasterOptionPresent(options, kOptNnQuantizer))
        quantizer = FIQ_NNQUANT;
      bitmap.convertTo24Bits();
      bitmap.colorQuantize(quantizer);
    }
  }
}

void applySaveOptions(fipImage& bitmap, const NyUInt32* options)
{
  if (!options) return;
  if (rasterOptionPresent(options, kOptRescale))
  {
    NyUInt32 width = rasterOptionValue(options, kOptWidth);
    NyUInt32 height = rasterOptionValue(options, kOptHeight);
    NyUInt32 filter = rasterOptionValue(options, kOptRescale);
    int f = filter == nyRasterType("BOX ")   ? FILTER_BOX
            : filter == nyRasterType("BCBC") ? FILTER_BICUBIC
            : filter == nyRasterType("BLNR") ? FILTER_BILINEAR
            : filter == nyRasterType("BSPL") ? FILTER_BSPLINE
            : filter == nyRasterType("CTML") ? FILTER_CATMULLROM
            : filter == nyRasterType("LNCZ") ? FILTER_LANCZOS3
                                             : -1;
    if (width != 0 && height != 0 && f >= 0)
      bitmap.rescale(width, height, static_cast<FREE_IMAGE_FILTER>(f));
  }
  if (rasterOptionPresent(options, kOptDither))
  {
    NyUInt32 d = rasterOptionValue(options, kOptDither);
    int algorithm = d == nyRasterType("DTFS")   ? FID_FS
                    : d == nyRasterType("BYR4") ? FID_BAYER4x4
                    : d == nyRasterType("BYR8") ? FID_BAYER8x8
                    : d == nyRasterType("CLR6") ? FID_CLUSTER6x6
                    : d == nyRasterType("CLR8") ? FID_CLUSTER8x8
                    : d == nyRasterType("CL16") ? FID_CLUSTER16x16
                    : d == nyRasterType("BR16") ? FID_BAYER16x16
                                                : -1;
    if (algorithm >= 0) bitmap.dither(static_cast<FREE_IMAGE_DITHER>(algorithm));
  }
  if (rasterOptionPresent(options, kOptTransparentColor))
  {
    BYTE table[256];
    std::memset(table, 255, sizeof table);
    table[rasterOptionValue(options, kOptTransparentColor) % 256] = 0;
    bitmap.setTransparencyTable(table, 256);
  }
}

void fromFreeImage(fipImage& bitmap, NyExGiRasterImage& image)
{
  const BITMAPINFOHEADER* header = bitmap.getInfoHeader();
  image.setResolution(3, header->biXPelsPerMeter, header->biYPelsPerMeter);
  image.setHeader(static_cast<NyUInt32>(header->biWidth), static_cast<NyUInt32>(header->biHeight),
                  header->biBitCount);

  NyUInt32 paletteBytes = bitmap.getPaletteSize();
  if (paletteBytes > 0)
  {
    image.palette().resize(paletteBytes);
    std::memcpy(const_cast<NyUInt8*>(image.palette().asArrayPtr()), bitmap.getPalette(),
                paletteBytes);
    image.setTransparentColorIndex(FreeImage_GetTransparentIndex(bitmap));
  }

  NyUInt32 scanWidth = bitmap.getScanWidth();
  NyUInt32 height = bitmap.getHeight();
  image.resizePixels(static_cast<std::size_t>(scanWidth) * height);
  for (NyUInt32 i = 0; i < height; ++i)
    std::memcpy(image.pixels().data() + static_cast<std::size_t>(i) * scanWidth,
                bitmap.getScanLine(i), scanWidth);
}

void fixOrientation(fipImage& bitmap)
{
  fipTag tag;
  if (!bitmap.getMetadata(FIMD_EXIF_MAIN, "Orientation", tag) || !tag.isValid()) return;
  if (tag.getType() != FIDT_SHORT) nyAssert("oTag.getType() == FIDT_SHORT", kSource, __LINE__);
  const void* value = tag.getValue();
  if (!value) return;
  switch (*static_cast<const NyUInt16*>(value))
  {
  case 2:
    bitmap.flipHorizontal();
    break;
  case 3:
    bitmap.rotate(180);
    break;
  case 4:
    bitmap.flipVertical();
    break;
  case 5:
    bitmap.rotate(90);
    bitmap.flipVertical();
    break;
  case 6:
    bitmap.rotate(-90);
    break;
  case 7:
    bitmap.rotate(-90);
    bitmap.flipVertical();
    break;
  case 8:
    bitmap.rotate(90);
    break;
  default:
    break;
  }
}
