// PDFDCTDecodeFilter and PDFCCITTFaxDecodeFilter: the JPEG and CCITT fax encoders of images.
#include "PDFStream.h"

#include "PDFDocument.h"
#include "NyError.h"

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

namespace QS_PDF
{

void PDFDCTDecodeFilter::createObject(PDFStreamFilterPtr& out)
{
  out = new PDFDCTDecodeFilter();
}

void PDFCCITTFaxDecodeFilter::createObject(PDFStreamFilterPtr& out)
{
  out = new PDFCCITTFaxDecodeFilter();
}

namespace
{
struct JpegError
{
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// JPEG of width x height RGB triples at the quality; false when libjpeg refuses.
bool encodeJpeg(const std::vector<NyUInt8>& rgb, NyUInt32 width, NyUInt32 height, int quality,
                std::vector<NyUInt8>& out)
{
  jpeg_compress_struct info;
  JpegError error;
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.emit_message = jpegQuiet;
  error.manager.output_message = jpegNoOutput;
  if (setjmp(error.jump))
  {
    jpeg_destroy_compress(&info);
    std::free(memory);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height)
  {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  out.assign(memory, memory + size);
  jpeg_destroy_compress(&info);
  std::free(memory);
  return true;
}

bool readInteger(PDFDictionary* dict, const char* key, NyInt32& value)
{
  PDFIntegerPtr item = pdfFindAs<PDFInteger>(dict, key);
  if (!item) return false;
  value = item->value();
  return true;
}
} // namespace

bool PDFDCTDecodeFilter::encode(PDFIStream* data, const PDFObjectPtr& decodeParms)
{
  if (!data) return false;
  if (pdfTakeAlreadyEncoded(decodeParms)) return true;
  PDFDictionary* dict = dynamic_cast<PDFDictionary*>(decodeParms.get());
  if (!dict) return false;
  NyInt32 width = 0;
  NyInt32 height = 0;
  NyInt32 quality = 50;
  if (!readInteger(dict, "TmpWidth", width) || !readInteger(dict, "TmpHeight", height))
    return false;
  dict->removeItem("TmpWidth");
  dict->removeItem("TmpHeight");
  if (readInteger(dict, "TmpQuality", quality)) dict->removeItem("TmpQuality");
  if (width <= 0 || height <= 0) return false;
  const NyUInt64 needed = static_cast<NyUInt64>(width) * static_cast<NyUInt64>(height) * 3;
  if (data->length() < needed) return false;
  std::vector<NyUInt8> rgb(static_cast<size_t>(needed));
  data->rewind();
  data->readBytes(rgb.data(), static_cast<NyUInt32>(needed));
  std::vector<NyUInt8> jpeg;
  if (!encodeJpeg(rgb, static_cast<NyUInt32>(width), static_cast<NyUInt32>(height),
                  quality < 1 ? 1 : (quality > 100 ? 100 : quality), jpeg))
    return false;
  data->rewind();
  data->truncate();
  data->writeBytes(jpeg.data(), static_cast<NyUInt32>(jpeg.size()));
  return true;
}

namespace
{
// A TIFF file in memory for libtiff's client interface.
struct TiffMemory
{
  std::vector<NyUInt8> bytes;
  toff_t position = 0;

  static tsize_t read(thandle_t h, tdata_t buffer, tsize_t size)
  {
    TiffMemory* m = static_cast<TiffMemory*>(h);
    if (m->position >= m->bytes.size()) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), m->bytes.size() - m->position);
    std::memcpy(buffer, m->bytes.data() + m->position, n);
    m->position += n;
    return static_cast<tsize_t>(n);
  }
  static tsize_t write(thandle_t h, tdata_t buffer, tsize_t size)
  {
    TiffMemory* m = static_cast<TiffMemory*>(h);
    const size_t end = static_cast<size_t>(m->position) + static_cast<size_t>(size);
    if (end > m->bytes.size()) m->bytes.resize(end);
    std::memcpy(m->bytes.data() + m->position, buffer, static_cast<size_t>(size));
    m->position = end;
    return size;
  }
  static toff_t seek(thandle_t h, toff_t offset, int whence)
  {
    TiffMemory* m = static_cast<TiffMemory*>(h);
    if (whence == SEEK_CUR)
      offset += m->position;
    else if (whence == SEEK_END)
      offset += m->bytes.size();
    m->position = offset;
    return offset;
  }
  static int close(thandle_t) { return 0; }
  static toff_t size(thandle_t h) { return static_cast<TiffMemory*>(h)->bytes.size(); }
  static int map(thandle_t, tdata_t*, toff_t*) { return 0; }
  static void unmap(thandle_t, tdata_t, toff_t) {}
};

void tiffQuiet(const char*, const char*, va_list) {}

// A little-endian TIFF of the 1-bit rows (1 = black) in one strip, Group 3 or Group 4 coded.
bool writeFaxTiff(const std::vector<NyUInt8>& rows, NyUInt32 width, NyUInt32 height, bool group4,
                  TiffMemory& tiff)
{
  TIFFSetErrorHandler(tiffQuiet);
  TIFFSetWarningHandler(tiffQuiet);
  TIFF* out =
      TIFFClientOpen("fax", "wl", &tiff, TiffMemory::read, TiffMemory::write, TiffMemory::seek,
                     TiffMemory::close, TiffMemory::size, TiffMemory::map, TiffMemory::unmap);
  if (!out) return false;
  TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(out, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(out, TIFFTAG_COMPRESSION, group4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
  if (!group4) TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, 0);
  TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height);
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  bool ok = true;
  for (NyUInt32 y = 0; y < height && ok; ++y)
    ok = TIFFWriteScanline(out, const_cast<NyUInt8*>(rows.data() + rowBytes * y), y, 0) == 1;
  TIFFClose(out);
  return ok;
}

NyUInt32 le(const NyUInt8* p, int n)
{
  NyUInt32 v = 0;
  for (int i = n - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}
} // namespace

bool pdfExtractFaxData(std::vector<NyUInt8>& data, NyUInt32 width, NyUInt32 height,
                       const std::vector<NyUInt8>& tiff)
{
  // First directory of a little-endian file; each entry's value field taken as the value.
  if (tiff.size() < 8 || le(tiff.data(), 4) != 0x002A4949) return false;
  const NyUInt32 directory = le(tiff.data() + 4, 4);
  if (directory + 2 > tiff.size()) return false;
  const NyUInt32 count = le(tiff.data() + directory, 2);
  if (count == 0 || directory + 2 + 12ull * count > tiff.size()) return false;
  NyUInt32 length = 0, stripOffsets = 0, stripCounts = 0, tileWidth = 0, tileLength = 0,
           tileOffsets = 0, tileCounts = 0;
  for (NyUInt32 i = 0; i < count; ++i)
  {
    const NyUInt8* entry = tiff.data() + directory + 2 + 12 * i;
    const NyUInt32 value = le(entry + 8, le(entry + 2, 2) == 3 ? 2 : 4);
    switch (le(entry, 2))
    {
    case 257:
      length = value;
      break;
    case 273:
      stripOffsets = value;
      break;
    case 279:
      stripCounts = value;
      break;
    case 322:
      tileWidth = value;
      break;
    case 323:
      tileLength = value;
      break;
    case 324:
      tileOffsets = value;
      break;
    case 325:
      tileCounts = value;
      break;
    default:
      break;
    }
  }
  NyUInt32 offset, size;
  if (tileOffsets && tileCounts)
  {
    if (tileWidth != width || tileLength != height) return false;
    offset = tileOffsets;
    size = tileCounts;
  }
  else
  {
    if (!stripOffsets || !stripCounts || !length) return false;
    offset = stripOffsets;
    size = stripCounts;
  }
  if (static_cast<NyUInt64>(offset) + size > tiff.size()) return false;
  data.assign(tiff.begin() + offset, tiff.begin() + offset + size);
  return true;
}

bool PDFCCITTFaxDecodeFilter::encode(PDFIStream* data, const PDFObjectPtr& decodeParms)
{
  if (!data) return false;
  PDFDictionary* dict = dynamic_cast<PDFDictionary*>(decodeParms.get());
  if (!dict || !dict->hasItem("Columns") || !dict->hasItem("Rows") || !dict->hasItem("K"))
    return false;
  PDFIntegerPtr k = pdfFindAs<PDFInteger>(dict, "K");
  PDFIntegerPtr columns = pdfFindAs<PDFInteger>(dict, "Columns");
  PDFIntegerPtr rows = pdfFindAs<PDFInteger>(dict, "Rows");
  if (!k || !columns || !rows) throw PdfException(6);
  if (k->value() != 0 && k->value() != -1) return false;
  if (rows->value() <= 0 || columns->value() <= 0) return false;
  const NyUInt64 length = data->length();
  if (length % static_cast<NyUInt64>(rows->value()) != 0) return false;
  const NyUInt32 width = static_cast<NyUInt32>(columns->value());
  const NyUInt32 height = static_cast<NyUInt32>(rows->value());
  if (length < ((static_cast<NyUInt64>(width) + 7) / 8) * height) return false;
  std::vector<NyUInt8> samples(static_cast<size_t>(length));
  data->rewind();
  if (length) data->readBytes(samples.data(), static_cast<NyUInt32>(length));
  data->rewind();
  TiffMemory tiff;
  if (!writeFaxTiff(samples, width, height, k->value() == -1, tiff)) return false;
  std::vector<NyUInt8> fax;
  if (!pdfExtractFaxData(fax, width, height, tiff.bytes)) return false;
  data->rewind();
  data->truncate();
  if (!fax.empty()) data->writeBytes(fax.data(), static_cast<NyUInt32>(fax.size()));
  return true;
}

} // namespace QS_PDF
