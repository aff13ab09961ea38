// PDFDCTDecodeFilter and PDFCCITTFaxDecodeFilter: the JPEG and CCITT fax encoders of images.
#include "PDFStream.h"

#include "PDFDocument.h"
#include "NyError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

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

bool PDFCCITTFaxDecodeFilter::encode(PDFIStream* data, const PDFObjectPtr& decodeParms)
{
  return false;
}

} // namespace QS_PDF
