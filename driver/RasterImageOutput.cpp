// CDrawingConverter::ProcessRasterImage and CreateMonochromeBitmap: the rendered page into the
// output image file (PNG, JPEG, TIFF, GIF, Group 4 TIFF or a CALS raster) through FreeImage.
//
// Every file is encoded in memory first and written under a temporary name that is renamed
// into place, so a failed save never leaves half a file nor destroys an older one.
#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "RunSequence.h"
#include "SMEMORYFILE.h"

#include "NyGiRasterImage.h"

#include <FreeImage.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{
const int kResultNotSaved = -2000;
const int kCalsFormat = 2101;

struct OutputFormat
{
  FREE_IMAGE_FORMAT format;
  int flags;
  int forcedBits; // 0 keeps the image's depth
};

// The FreeImage format, save flags and forced depth of an output format code; false for a code
// that has no raster output.
bool outputFormatOf(int code, OutputFormat& out)
{
  switch (code)
  {
  case 9:
  case 2000:
    out = {FIF_JPEG, JPEG_QUALITYGOOD | JPEG_OPTIMIZE | JPEG_BASELINE, 0};
    return true;
  case 11:
  case 2001:
    out = {FIF_PNG, 0, 0};
    return true;
  case 12:
  case 2003:
    out = {FIF_TIFF, 0, 0};
    return true;
  case 13:
  case 14:
  case 2101:
  case 2103:
    out = {FIF_TIFF, TIFF_CCITTFAX4, 1};
    return true;
  case 10:
  case 2002:
    out = {FIF_GIF, 0, 8};
    return true;
  default:
    return false;
  }
}

// The bitmap saved in the format into memory; empty when FreeImage could not encode it.
std::string encode(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
  std::string bytes;
  FIMEMORY* memory = FreeImage_OpenMemory();
  if (!memory) return bytes;
  if (FreeImage_SaveToMemory(format, bitmap, memory, flags))
  {
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_AcquireMemory(memory, &data, &size) && data)
      bytes.assign(reinterpret_cast<const char*>(data), size);
  }
  FreeImage_CloseMemory(memory);
  return bytes;
}

// The 16 records of 128 bytes of a CALS Type 1 header.
std::string calsHeader(long pixelsPerLine, long lines, int dpi)
{
  char when[128] = {0};
  const std::time_t now = std::time(nullptr);
  std::strftime(when, sizeof(when), "%B %d, %Y at %T", std::localtime(&now));
  char buffer[256];
  std::vector<std::string> records = {"srcdocid: NONE", "dstdocid: NONE",  "txtfilid: W",
                                      "figid: NONE",    "srcgph: NONE",    "doccls: Unclassified",
                                      "rtype: 1",       "rorient: 000,270"};
  std::snprintf(buffer, sizeof(buffer), "rpelcnt: %06ld,%06ld", pixelsPerLine, lines);
  records.push_back(buffer);
  std::snprintf(buffer, sizeof(buffer), "rdensty: %04d", dpi);
  records.push_back(buffer);
  std::snprintf(buffer, sizeof(buffer), "notes: Created by QV2023, version %s, on %s",
                versionText.c_str(), when);
  records.push_back(buffer);
  std::string header;
  for (int i = 0; i < 16; ++i)
  {
    std::string record = i < static_cast<int>(records.size()) ? records[i] : std::string();
    record.resize(128, ' ');
    header += record;
  }
  return header;
}
} // namespace

std::string CDrawingConverter::CalsFileBytes(const std::string& tiff, long pixelsPerLine,
                                             long lines, int dpi)
{
  if (dpi == 0) dpi = 300;
  std::string out = calsHeader(pixelsPerLine, lines, dpi);
  if (tiff.size() < 8) return out;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(tiff.data());
  // The coded image: the bytes between the TIFF header and its first directory.
  const unsigned long directory =
      b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<unsigned long>(b[7]) << 24);
  if (directory > 8 && directory <= tiff.size()) out.append(tiff, 8, directory - 8);
  return out;
}

int CDrawingConverter::ProcessRasterImage(const NyGiRasterImage* image, bool toMemory)
{
  const int w = static_cast<int>(image->pixelWidth());
  const int h = static_cast<int>(image->pixelHeight());
  const int margin = m_Margin > 0 ? m_Margin : 0;
  const int W = w + 2 * margin, H = h + 2 * margin;
  int bpp = image->pixelFormat().bitsPerPixel;
  LogVerbose("Bits Per Pixel", bpp);
  LogVerbose("Raster Width", W);
  LogVerbose("Raster Height", H);
  LogVerbose("Set Output Format", m_OutputFormat);
  OutputFormat format;
  if (!outputFormatOf(m_OutputFormat, format)) return -1;
  if (format.forcedBits) bpp = format.forcedBits;
  if (bpp == 1) return CreateMonochromeBitmap(image, format.format, W, H, format.flags);

  LogVerbose("Allocate Bitmap");
  FIBITMAP* bitmap = FreeImage_Allocate(W, H, 24, 0xFF0000, 0xFF00, 0xFF);
  if (!bitmap)
  {
    LogPrint("Error saving bitmap", toUtf8String(m_OutputName));
    return kResultNotSaved;
  }
  LogVerbose("Process Background");
  RGBQUAD fill = {255, 255, 255, 0}, substitute = {0, 0, 0, 0};
  if (m_Background == 254)
  {
    fill = {0, 0, 0, 0};
    substitute = {127, 127, 127, 0};
  }
  LogVerbose("Fill Image Background");
  FreeImage_FillBackground(bitmap, &fill, 0);
  LogVerbose("Process Image");
  std::vector<NyUInt8> line(static_cast<std::size_t>(image->scanLineSize()) + 4);
  for (int i = 0; i < h; ++i)
  {
    image->scanLines(line.data(), i, 1);
    // FreeImage keeps 24-bit pixels as blue, green, red bytes, rows bottom first, as the
    // rendered image does: a row is written straight into the bitmap's line.
    BYTE* out = FreeImage_GetScanLine(bitmap, margin + i) + 3 * margin;
    for (int j = 0; j < w; ++j, out += 3)
    {
      const NyUInt8* p = line.data() + 3 * j;
      if (m_Monochrome)
      {
        const RGBQUAD& color = p[0] > 249 && p[1] > 249 && p[2] > 249 ? substitute : fill;
        out[FI_RGBA_BLUE] = color.rgbBlue;
        out[FI_RGBA_GREEN] = color.rgbGreen;
        out[FI_RGBA_RED] = color.rgbRed;
      }
      else
      {
        out[FI_RGBA_BLUE] = p[0];
        out[FI_RGBA_GREEN] = p[1];
        out[FI_RGBA_RED] = p[2];
      }
    }
  }
  LogVerbose("Delete Temporary ScanLine Array");
  FIBITMAP* reduced = nullptr;
  if (bpp < 9 || m_Greyscale)
  {
    LogVerbose("Change Color Depth");
    reduced = m_Greyscale ? FreeImage_ConvertToGreyscale(bitmap)
                          : FreeImage_ColorQuantizeEx(bitmap, FIQ_LFPQUANT, 256, 0, nullptr);
    // The pseudo-quantizer gives up on pictures of more than 256 colours.
    if (!reduced && !m_Greyscale) reduced = FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
  }
  FIBITMAP* toSave = reduced ? reduced : bitmap;
  const std::string bytes = encode(toSave, format.format, format.flags);
  int result = 0;
  if (toMemory)
  {
    LogVerbose(reduced ? "Save Reduced Color Bitmap to Memory" : "Save Normal Bitmap to Memory");
    EncodeBufferBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  else
  {
    LogPrint("Output File Name", m_OutputName);
    const std::string path = toUtf8String(m_OutputName);
    if (bytes.empty() || !WriteFileAtomically(path, bytes, false))
    {
      LogPrint("Error saving bitmap", path);
      result = kResultNotSaved;
    }
  }
  LogVerbose("Free bitmap");
  if (reduced) FreeImage_Unload(reduced);
  FreeImage_Unload(bitmap);
  return result;
}

int CDrawingConverter::CreateMonochromeBitmap(const NyGiRasterImage* image, int format, int W,
                                              int H, int flags)
{
  LogVerbose("Create Monochrome Bitmap");
  FIBITMAP* bitmap = FreeImage_Allocate(W, H, 1);
  if (!bitmap)
  {
    LogPrint("Error saving bitmap", toUtf8String(m_OutputName));
    return kResultNotSaved;
  }
  // Index 0 white, index 1 black: dark ink becomes index 1.
  if (RGBQUAD* palette = FreeImage_GetPalette(bitmap))
  {
    palette[0] = {255, 255, 255, 0};
    palette[1] = {0, 0, 0, 0};
  }
  const int margin = m_Margin > 0 ? m_Margin : 0;
  const int w = static_cast<int>(image->pixelWidth()), h = static_cast<int>(image->pixelHeight());
  std::vector<NyUInt8> line(static_cast<std::size_t>(image->scanLineSize()) + 4);
  for (int i = 0; i < h; ++i)
  {
    image->scanLines(line.data(), i, 1);
    BYTE* out = FreeImage_GetScanLine(bitmap, margin + i);
    for (int j = 0; j < w; ++j)
    {
      const NyUInt8* p = line.data() + 3 * j;
      const double v = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      // Index 1 (dark) sets the pixel's bit, most significant bit first.
      const int x = margin + j;
      if (v < 127)
        out[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
      else
        out[x >> 3] &= static_cast<BYTE>(~(0x80 >> (x & 7)));
    }
  }
  LogPrint("Output File Name", m_OutputName);
  const std::string path = toUtf8String(m_OutputName);
  const std::string bytes = encode(bitmap, static_cast<FREE_IMAGE_FORMAT>(format), flags);
  FreeImage_Unload(bitmap);
  if (m_OutputFormat == kCalsFormat)
  {
    // A CALS file that cannot be written is not reported.
    WriteFileAtomically(path, CalsFileBytes(bytes, W, H, m_DPI), false);
    return 0;
  }
  if (bytes.empty() || !WriteFileAtomically(path, bytes, false))
  {
    LogPrint("Error saving bitmap", path);
    return kResultNotSaved;
  }
  return 0;
}
