// ExBmpCodec: the raster services' own reader and writer of Windows BMP files, with the
// run-length and bit-field decoders.
#include "ExRasterCodecs.h"

#include "ExGiRasterImage.h"
#include "NyAssert.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const char kSource[] = "Kernel/Extensions/ExServices/ExGiRasterImage";

// A hostile header must not make us allocate what no file could fill: pixel data larger than
// this many times the bytes left (run-length data expands by at most 128) or above 1 GiB is
// refused before anything is allocated.
const NyUInt64 kMaxExpansion = 256;
const NyUInt64 kMaxPixelBytes = NyUInt64(1) << 30;

NyUInt16 readUInt16(NyStreamBuf* s)
{
  NyUInt8 b[2];
  s->getBytes(b, 2);
  return static_cast<NyUInt16>(b[0] | b[1] << 8);
}

NyUInt32 readUInt32(NyStreamBuf* s)
{
  NyUInt8 b[4];
  s->getBytes(b, 4);
  return static_cast<NyUInt32>(b[0]) | static_cast<NyUInt32>(b[1]) << 8 |
         static_cast<NyUInt32>(b[2]) << 16 | static_cast<NyUInt32>(b[3]) << 24;
}

void writeUInt16(NyStreamBuf* s, NyUInt16 v)
{
  NyUInt8 b[2] = {static_cast<NyUInt8>(v), static_cast<NyUInt8>(v >> 8)};
  s->putBytes(b, 2);
}

void writeUInt32(NyStreamBuf* s, NyUInt32 v)
{
  NyUInt8 b[4] = {static_cast<NyUInt8>(v), static_cast<NyUInt8>(v >> 8),
                  static_cast<NyUInt8>(v >> 16), static_cast<NyUInt8>(v >> 24)};
  s->putBytes(b, 4);
}

void skipBytes(NyStreamBuf* s, NyUInt32 count)
{
  NyUInt8 scratch[256];
  while (count > 0)
  {
    NyUInt32 n = std::min<NyUInt32>(count, sizeof scratch);
    s->getBytes(scratch, n);
    count -= n;
  }
}

bool isEndOfFile(const NyError& e)
{
  return e.code() == eEndOfFile;
}

void decodeBmpRle(NyStreamBuf* s, NyUInt8* buffer, int mode, NyUInt32 lineBytes, NyUInt32 width,
                  NyUInt32 height)
{
  const NyUInt64 total = static_cast<NyUInt64>(lineBytes) * height;
  NyUInt64 line = 0;
  NyUInt64 pos = 0;
  bool highNibble = true; // RLE4: the next pixel goes to the high nibble of its byte
  auto put4 = [&](NyUInt8 colour)
  {
    NyUInt64 at = line * lineBytes + pos;
    if (at < total)
    {
      if (highNibble)
        buffer[at] = colour & 0xF0;
      else
        buffer[at] = static_cast<NyUInt8>(buffer[at] + (colour & 0x0F));
    }
    if (!highNibble) ++pos;
    highNibble = !highNibble;
  };

  while (!s->isEof() && line < height)
  {
    NyUInt8 first = s->getByte();
    NyUInt8 code = s->getByte();
    if (first != 0)
    {
      if (mode == 1)
      {
        NyUInt8* row = buffer + line * lineBytes;
        for (NyUInt32 i = 0; i < first && pos + i < width; ++i)
          row[pos + i] = code;
        pos += first;
      }
      else
      {
        for (NyUInt32 i = 0; i < first; ++i)
          put4(code);
      }
      continue;
    }
    if (code == 0)
    {
      ++line;
      pos = 0;
      highNibble = true;
    }
    else if (code == 1)
      return;
    else if (code == 2)
    {
      NyUInt8 dx = s->getByte();
      NyUInt8 dy = s->getByte();
      pos += mode == 1 ? dx : dx / 2;
      line += dy;
    }
    else if (mode == 1)
    {
      NyUInt32 count = code;
      if (pos >= width)
        skipBytes(s, count);
      else
      {
        NyUInt32 fits = std::min<NyUInt64>(count, width - pos);
        s->getBytes(buffer + line * lineBytes + pos, fits);
        skipBytes(s, count - fits);
      }
      if (count & 1) skipBytes(s, 1);
      pos += count;
    }
    else
    {
      NyUInt32 count = code;
      NyUInt8 data = s->getByte();
      for (NyUInt32 i = 0; i < count; ++i)
      {
        bool wasLow = !highNibble;
        put4(data);
        if (wasLow && i + 1 < count) data = s->getByte();
      }
      if (((count + 1) & 2) != 0) skipBytes(s, 1);
    }
  }
}

int trailingZeros(NyUInt32 mask)
{
  if (mask == 0) return 0;
  int n = 0;
  while (!(mask & 1))
  {
    mask >>= 1;
    ++n;
  }
  return n;
}

bool decodeBmpBitFields(NyStreamBuf* s, NyExGiRasterImage& image, NyUInt32 fileLineBytes,
                        NyUInt32 width, NyUInt32 height)
{
  NyUInt32 depth = image.colorDepth();
  NyUInt32 entries = image.numColors();
  if (depth != 16 && depth != 32)
    nyAssert("colorDepth == 16 || colorDepth == 32", kSource, __LINE__);
  if (entries != 3 && entries != 4)
    nyAssert("bitmap.palette().numColors() == 3 || bitmap.palette().numColors() == 4", kSource,
             __LINE__);
  if ((depth != 16 && depth != 32) || (entries != 3 && entries != 4) ||
      image.paletteDataSize() < entries * 4)
    return false; // no masks to read or no pixels we know how to convert

  NyUInt32 masks[4] = {0, 0, 0, 0};
  const NyUInt8* pal = image.palette().asArrayPtr();
  for (NyUInt32 i = 0; i < entries; ++i)
    masks[i] = static_cast<NyUInt32>(pal[4 * i]) | static_cast<NyUInt32>(pal[4 * i + 1]) << 8 |
               static_cast<NyUInt32>(pal[4 * i + 2]) << 16 |
               static_cast<NyUInt32>(pal[4 * i + 3]) << 24;
  bool useAlpha = entries == 4 && masks[3] != 0;

  std::size_t dataBytes = static_cast<std::size_t>(fileLineBytes) * height;
  std::vector<NyUInt8> source;
  const NyUInt8* from = nullptr;
  if (depth == 16)
  {
    source.resize(dataBytes);
    if (dataBytes) s->getBytes(source.data(), static_cast<NyUInt32>(dataBytes));
    image.setHeader(width, height, 32);
    image.resizePixels(static_cast<std::size_t>(image.scanLineSize()) * height);
    from = source.data();
  }
  else
  {
    if (dataBytes) s->getBytes(image.pixels().data(), static_cast<NyUInt32>(dataBytes));
    from = image.pixels().data();
  }

  int shift[4];
  NyUInt32 scale[4];
  for (int c = 0; c < 4; ++c)
  {
    shift[c] = trailingZeros(masks[c]);
    NyUInt32 top = masks[c] >> shift[c];
    scale[c] = masks[c] ? 255 / top : 1;
  }
  NyUInt32 pixelBytes = depth / 8;
  std::size_t targetLine = image.scanLineSize();
  NyUInt8* to = image.pixels().data();
  for (NyUInt32 i = 0; i < height; ++i)
  {
    for (NyUInt32 j = 0; j < width; ++j)
    {
      const NyUInt8* p = from + static_cast<std::size_t>(i) * fileLineBytes + j * pixelBytes;
      NyUInt32 v = p[0] | p[1] << 8;
      if (pixelBytes == 4)
        v |= static_cast<NyUInt32>(p[2]) << 16 | static_cast<NyUInt32>(p[3]) << 24;
      NyUInt8 channel[4];
      for (int c = 0; c < 4; ++c)
        channel[c] = static_cast<NyUInt8>(((v & masks[c]) >> shift[c]) * scale[c]);
      NyUInt8* q = to + i * targetLine + static_cast<std::size_t>(j) * 4;
      q[0] = channel[2];
      q[1] = channel[1];
      q[2] = channel[0];
      q[3] = useAlpha ? channel[3] : 255;
    }
  }
  image.setNumColors(0);
  return true;
}
} // namespace

bool readBmpImage(NyStreamBuf* s, NyExGiRasterImage& image, NyUInt64 start)
{
  NyUInt32 fileSize = readUInt32(s);
  readUInt32(s); // reserved
  NyUInt32 dataOffset = readUInt32(s);
  NyUInt32 headerLen = readUInt32(s);

  NyInt32 width = 0, height = 0;
  NyUInt32 bitCount = 0, compression = 0;
  bool upsideDown = false;
  if (headerLen >= 40 && headerLen != 12)
  {
    NyInt32 signedSize = static_cast<NyInt32>(readUInt32(s));
    if (!(signedSize > 0)) nyAssert("signedSize > 0", kSource, __LINE__);
    width = signedSize;
    signedSize = static_cast<NyInt32>(readUInt32(s));
    if (!(signedSize != 0)) nyAssert("signedSize != 0", kSource, __LINE__);
    if (signedSize < 0)
    {
      signedSize = -signedSize;
      upsideDown = true;
    }
    height = signedSize;
    readUInt16(s); // planes
    bitCount = readUInt16(s) & 0xFF;
    compression = readUInt32(s);
    readUInt32(s); // image size
    NyInt32 xPerMetre = static_cast<NyInt32>(readUInt32(s));
    NyInt32 yPerMetre = static_cast<NyInt32>(readUInt32(s));
    image.setResolution(3, xPerMetre, yPerMetre);
    readUInt32(s); // colours used
    readUInt32(s); // important colours
    // Headers of 108 and 124 bytes carry colour-space data after the first 40 bytes. The
    // bit-field masks lead that data and are taken from the gap below, as for 56-byte
    // headers; otherwise the rest of the header is no palette and is passed over.
    if (headerLen > 56 && compression != 3) skipBytes(s, headerLen - 40);
  }
  else
  {
    if (headerLen != 12) nyAssert("headerLen == 12", kSource, __LINE__);
    width = static_cast<NyInt16>(readUInt16(s));
    height = static_cast<NyInt16>(readUInt16(s));
    readUInt16(s); // planes
    bitCount = readUInt16(s);
  }
  if (width <= 0 || height <= 0)
    return false; // nothing to hold (a negative core-header size counts as no picture)

  image.setHeader(static_cast<NyUInt32>(width), static_cast<NyUInt32>(height), bitCount);
  if (compression > 3)
  {
    image.resizePixels(0);
    return false;
  }

  NyUInt64 position = s->tell();
  NyUInt64 remaining = s->length() > position ? s->length() - position : 0;
  if (dataOffset != 0)
  {
    NyInt64 gap = static_cast<NyInt64>(start + dataOffset) - static_cast<NyInt64>(position);
    if (gap > static_cast<NyInt64>(remaining))
      return false; // the pixel data would start past the end of the file
    if (bitCount <= 8 || compression == 3)
    {
      image.palette().resize(gap > 0 ? static_cast<NyUInt32>(gap) : 0);
      if (gap > 0)
        s->getBytes(const_cast<NyUInt8*>(image.palette().asArrayPtr()), static_cast<NyUInt32>(gap));
    }
    else
    {
      image.palette().resize(0);
      if (gap > 0) s->seek(gap, 1);
    }
    remaining -= gap > 0 ? static_cast<NyUInt64>(gap) : 0;
  }

  NyUInt64 size64 = static_cast<NyUInt64>(image.scanLineSize()) * static_cast<NyUInt64>(height);
  if (static_cast<NyUInt64>(width) * bitCount > 0xFFFFFFFFull || size64 > kMaxPixelBytes ||
      size64 > remaining * kMaxExpansion + 65536)
    return false;
  NyUInt32 size = static_cast<NyUInt32>(size64);
  image.resizePixels(size);
  NyUInt8* pixels = image.pixels().data();
  NyUInt32 lineBytes = size / static_cast<NyUInt32>(height);

  if (compression == 0)
  {
    try
    {
      if (!upsideDown)
      {
        NyUInt64 available = s->length() - s->tell();
        if (size > available && size - available <= 8) size = static_cast<NyUInt32>(available);
        s->getBytes(pixels, size);
      }
      else
      {
        for (NyInt32 i = height - 1; i >= 0; --i)
          s->getBytes(pixels + static_cast<std::size_t>(i) * lineBytes, lineBytes);
      }
    }
    catch (const NyError& e)
    {
      // A short file still gives its picture when its size field covers the dimensions.
      bool forgiven = isEndOfFile(e) && static_cast<NyUInt32>(height) <= fileSize &&
                      static_cast<NyUInt32>(width) <= fileSize;
      if (!forgiven) throw;
    }
    return true;
  }
  if (upsideDown) nyAssert("!bUpsideDown", kSource, __LINE__);
  if (compression == 1 || compression == 2)
  {
    decodeBmpRle(s, pixels, static_cast<int>(compression), lineBytes, static_cast<NyUInt32>(width),
                 static_cast<NyUInt32>(height));
    return true;
  }
  return decodeBmpBitFields(s, image, lineBytes, static_cast<NyUInt32>(width),
                            static_cast<NyUInt32>(height));
}

void writeBmpImage(const NyGiRasterImage& image, NyStreamBuf* s)
{
  NyUInt32 width = image.pixelWidth();
  NyUInt32 height = image.pixelHeight();
  double xResolution = 0, yResolution = 0;
  image.defaultResolution(xResolution, yResolution);
  NyUInt32 depth = image.colorDepth();
  NyUInt32 paletteBytes = image.paletteDataSize();
  NyUInt32 lineBytes = image.scanLineSize();
  NyUInt32 fileLineBytes = NyGiRasterImage::alignedScanLineSize(width, depth);

  s->putBytes("BM", 2);
  writeUInt32(s, 54 + paletteBytes + fileLineBytes * height);
  writeUInt32(s, 0);
  writeUInt32(s, 54 + paletteBytes);
  writeUInt32(s, 40);
  writeUInt32(s, width);
  writeUInt32(s, height);
  writeUInt16(s, 1);
  writeUInt16(s, static_cast<NyUInt16>(depth));
  writeUInt32(s, 0);
  writeUInt32(s, 0);
  writeUInt32(s, static_cast<NyUInt32>(static_cast<NyInt32>(xResolution)));
  writeUInt32(s, static_cast<NyUInt32>(static_cast<NyInt32>(yResolution)));
  writeUInt32(s, 0);
  writeUInt32(s, 0);

  if (paletteBytes > 0)
  {
    std::vector<NyUInt8> palette(paletteBytes);
    image.paletteData(palette.data());
    s->putBytes(palette.data(), paletteBytes);
  }

  const NyUInt8* block = image.scanLines();
  if (block && lineBytes == fileLineBytes)
  {
    if (lineBytes != 0 && height != 0) s->putBytes(block, lineBytes * height);
    return;
  }
  std::vector<NyUInt8> line(std::max(fileLineBytes, lineBytes), 0);
  for (NyUInt32 i = 0; i < height; ++i)
  {
    image.scanLines(line.data(), i, 1);
    s->putBytes(line.data(), fileLineBytes);
  }
}
