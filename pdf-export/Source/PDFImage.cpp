// PDFImage: image XObjects, indexed and gray colour spaces, colour-key masks, the alpha
// stencil adapter and the helpers that write a kit raster as an image XObject.
#include "PDFImage.h"

#include "PDFDocument.h"
#include "PDFResourceDictionary.h"
#include "NyError.h"

#include <cstring>
#include <vector>

namespace QS_PDF
{

void PDFImageDictionary::initObject()
{
  PDFStreamDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "Image"));
}

void PDFImage::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFImageDictionary> dictionary;
  PDFImageDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
}

// --- colour spaces and masks -------------------------------------------------------------

bool PDFIndexedColorSpace::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  updateHighValue();
  return PDFArray::writeObject(stream, version);
}

namespace
{
PDFObjectPtr elementAt(const PDFArray& array, NyUInt32 index)
{
  if (index >= array.length()) throw NyError_InvalidIndex();
  return array[index];
}
} // namespace

PDFObjectPtr PDFIndexedColorSpace::baseColorSpace() const
{
  return elementAt(*this, 1);
}

PDFObjectPtr PDFIndexedColorSpace::highValue() const
{
  return elementAt(*this, 2);
}

PDFObjectPtr PDFIndexedColorSpace::lookup() const
{
  return elementAt(*this, 3);
}

void PDFIndexedRGBColorSpace::initObject()
{
  append(PDFObjectPtr(pdfNewName(document(), "Indexed")));
  append(PDFObjectPtr(pdfNewName(document(), "DeviceRGB")));
  PDFIntegerPtr hival;
  PDFInteger::createObject(hival, document(), 0, true);
  append(PDFObjectPtr(hival));
  PDFSmartPtr<PDFRGBStream> table;
  PDFRGBStream::createObject(table, document(), true);
  append(PDFObjectPtr(table));
}

void PDFIndexedRGBColorSpace::updateHighValue()
{
  PDFRGBStream* table = dynamic_cast<PDFRGBStream*>(lookup().get());
  PDFInteger* hival = dynamic_cast<PDFInteger*>(highValue().get());
  if (!table || !hival) return;
  const NyUInt32 n = table->getLength();
  hival->setValue(n == 0 ? 0 : static_cast<NyInt32>(n / 3) - 1);
}

bool PDFDeviceGrayColorSpace::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write("/DeviceGray ");
  return true;
}

void PDFColorKeyMaskArray::setRGB(unsigned r, unsigned g, unsigned b)
{
  setRGBRange(r, g, b, r, g, b);
}

void PDFColorKeyMaskArray::setRGBRange(unsigned rMin, unsigned gMin, unsigned bMin, unsigned rMax,
                                       unsigned gMax, unsigned bMax)
{
  const unsigned values[6] = {rMin, rMax, gMin, gMax, bMin, bMax};
  for (unsigned value : values)
    appendInteger(static_cast<int>(value & 0xFF));
}

void PDFColorKeyMaskArray::setGray(unsigned value)
{
  setGrayRange(value, value);
}

void PDFColorKeyMaskArray::setGrayRange(unsigned min, unsigned max)
{
  appendInteger(static_cast<int>(min & 0xFF));
  appendInteger(static_cast<int>(max & 0xFF));
}

// --- AlfaToMono --------------------------------------------------------------------------

namespace
{
// All scan lines of a raster, from its block or copied.
std::vector<NyUInt8> allLines(const NyGiRasterImage* raster)
{
  const size_t size = static_cast<size_t>(raster->scanLineSize()) * raster->pixelHeight();
  const NyUInt8* block = raster->scanLines();
  if (block) return std::vector<NyUInt8>(block, block + size);
  std::vector<NyUInt8> lines(size);
  if (size) raster->scanLines(lines.data(), 0, raster->pixelHeight());
  return lines;
}
} // namespace

NySmartPtr<AlfaToMono> AlfaToMono::createObject(const NyGiRasterImage* source)
{
  const PixelFormatInfo layout = source->pixelFormat();
  if (!layout.isRGBA() && !layout.isBGRA()) return NySmartPtr<AlfaToMono>();
  NySmartPtr<AlfaToMono> mono = NyRxObjectImpl<AlfaToMono>::createObject();
  const NyUInt32 width = source->pixelWidth();
  const NyUInt32 height = source->pixelHeight();
  const NyUInt32 rowBytes = source->scanLineSize();
  const NyUInt32 outRow = (width + 7) / 8;
  if (static_cast<NyUInt64>(rowBytes) < 4ull * width) throw NyError(eInvalidInput);
  mono->m_width = width;
  mono->m_height = height;
  mono->m_bits.resize(outRow * height, 0);
  const std::vector<NyUInt8> src = allLines(source);
  NyUInt8* out = mono->m_bits.data();
  for (NyUInt32 y = 0; y < height; ++y)
  {
    const NyUInt8* row = src.data() + static_cast<size_t>(rowBytes) * y;
    NyUInt8* bits = out + static_cast<size_t>(outRow) * y;
    for (NyUInt32 x = 0; x < width; ++x)
      if (row[4 * x + 3] == 0) bits[x / 8] |= static_cast<NyUInt8>(0x80 >> (x % 8));
  }
  return mono;
}

void AlfaToMono::paletteData(NyUInt8*) const
{
  throw NyError(eNotImplementedYet);
}

void AlfaToMono::scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const
{
  const NyUInt32 row = scanLineSize();
  if (static_cast<NyUInt64>(firstLine) + lineCount > m_height) throw NyError(eInvalidInput);
  std::memcpy(buffer, m_bits.getPtr() + static_cast<size_t>(row) * firstLine,
              static_cast<size_t>(row) * lineCount);
}

PixelFormatInfo AlfaToMono::pixelFormat() const
{
  PixelFormatInfo layout;
  layout.bitsPerPixel = 1;
  return layout;
}

// --- helpers -----------------------------------------------------------------------------

namespace QS_PDF_HELPER_FUNCS
{

namespace
{
int luminance(NyUInt32 color)
{
  return static_cast<int>(color & 0xFF) * 30 + static_cast<int>((color >> 8) & 0xFF) * 59 +
         static_cast<int>((color >> 16) & 0xFF) * 11;
}

// A channel scaled to 8 bits.
NyUInt8 channel(NyUInt32 pixel, NyUInt8 offset, NyUInt8 bits)
{
  if (bits == 0) return 0;
  const NyUInt32 value = (pixel >> offset) & ((1u << bits) - 1);
  return static_cast<NyUInt8>(bits >= 8 ? value >> (bits - 8) : (value * 255) / ((1u << bits) - 1));
}

// The raster in the form the image needs: RGB triples (true colour) or palette indices of one
// byte, or one bit for a two-colour image of depth 1; rows packed to whole bytes, in scan-line
// order. The palette comes as red, green, blue triples.
struct Converted
{
  NyUInt32 bitsPerPixel = 24;
  NyUInt32 rowBytes = 0;
  std::vector<NyUInt8> rows;
  std::vector<NyUInt8> palette;
  NyUInt32 colors = 0;
};

Converted convert(const NyGiRasterImage* raster, bool toTrueColour)
{
  Converted out;
  const NyUInt32 width = raster->pixelWidth();
  const NyUInt32 height = raster->pixelHeight();
  const NyUInt32 depth = raster->colorDepth();
  const NyUInt32 colors = raster->numColors();
  const NyUInt32 srcRow = raster->scanLineSize();
  const std::vector<NyUInt8> src = allLines(raster);
  const PixelFormatInfo layout = raster->pixelFormat();
  // Rows shorter than their pixels, or index depths that do not pack into bytes, would be read
  // past their end.
  if (srcRow == 0 || src.size() < static_cast<size_t>(srcRow) * height ||
      static_cast<NyUInt64>(srcRow) * 8 < static_cast<NyUInt64>(width) * depth || depth == 0 ||
      depth > 32)
    throw NyError(eInvalidInput);
  if (colors != 0 && depth <= 8 && depth != 1 && depth != 2 && depth != 4 && depth != 8)
    throw NyError(eInvalidInput);

  auto index = [&](const NyUInt8* row, NyUInt32 x) -> NyUInt32
  {
    const NyUInt32 bit = x * depth;
    const NyUInt8 byte = row[bit / 8];
    return (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
  };
  auto rgb = [&](const NyUInt8* row, NyUInt32 x, NyUInt8* dst)
  {
    if (colors != 0 && depth <= 8)
    {
      const NyUInt32 c = raster->color(index(row, x));
      dst[0] = static_cast<NyUInt8>(c & 0xFF);
      dst[1] = static_cast<NyUInt8>((c >> 8) & 0xFF);
      dst[2] = static_cast<NyUInt8>((c >> 16) & 0xFF);
      return;
    }
    const NyUInt32 bytes = (depth + 7) / 8;
    NyUInt32 pixel = 0;
    for (NyUInt32 k = 0; k < bytes && k < 4; ++k)
      pixel |= static_cast<NyUInt32>(row[x * bytes + k]) << (8 * k);
    dst[0] = channel(pixel, layout.redOffset, layout.numRedBits);
    dst[1] = channel(pixel, layout.greenOffset, layout.numGreenBits);
    dst[2] = channel(pixel, layout.blueOffset, layout.numBlueBits);
  };

  if (!toTrueColour && colors != 0 && depth <= 8)
  {
    out.colors = colors;
    for (NyUInt32 i = 0; i < colors; ++i)
    {
      const NyUInt32 c = raster->color(i);
      out.palette.push_back(static_cast<NyUInt8>(c & 0xFF));
      out.palette.push_back(static_cast<NyUInt8>((c >> 8) & 0xFF));
      out.palette.push_back(static_cast<NyUInt8>((c >> 16) & 0xFF));
    }
    if (colors == 2 && depth == 1)
    {
      out.bitsPerPixel = 1;
      out.rowBytes = (width + 7) / 8;
      out.rows.resize(static_cast<size_t>(out.rowBytes) * height);
      for (NyUInt32 y = 0; y < height; ++y)
        std::memcpy(out.rows.data() + static_cast<size_t>(out.rowBytes) * y,
                    src.data() + static_cast<size_t>(srcRow) * y, out.rowBytes);
      return out;
    }
    out.bitsPerPixel = 8;
    out.rowBytes = width;
    out.rows.resize(static_cast<size_t>(width) * height);
    for (NyUInt32 y = 0; y < height; ++y)
      for (NyUInt32 x = 0; x < width; ++x)
        out.rows[static_cast<size_t>(width) * y + x] =
            static_cast<NyUInt8>(index(src.data() + static_cast<size_t>(srcRow) * y, x));
    return out;
  }
  out.bitsPerPixel = 24;
  out.rowBytes = width * 3;
  out.rows.resize(static_cast<size_t>(out.rowBytes) * height);
  for (NyUInt32 y = 0; y < height; ++y)
    for (NyUInt32 x = 0; x < width; ++x)
      rgb(src.data() + static_cast<size_t>(srcRow) * y, x,
          out.rows.data() + static_cast<size_t>(out.rowBytes) * y + 3 * x);
  return out;
}

PDFIStreamPtr memoryWith(const std::vector<NyUInt8>& bytes)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  if (!bytes.empty()) stream->writeBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  return stream;
}

std::vector<NyUInt8> bytesOf(PDFIStream* stream)
{
  std::vector<NyUInt8> bytes(static_cast<size_t>(stream->length()));
  stream->rewind();
  if (!bytes.empty()) stream->readBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  return bytes;
}

// The Flate encoding of the bytes; empty when it fails.
std::vector<NyUInt8> flateOf(PDFDocument* document, const std::vector<NyUInt8>& bytes)
{
  PDFIStreamPtr copy = memoryWith(bytes);
  PDFStreamFilterPtr flate;
  PDFFlateDecodeFilter::createObject(flate);
  if (!flate->encode(copy.get(), PDFObjectPtr())) return std::vector<NyUInt8>();
  return bytesOf(copy.get());
}

void addFaxFilter(PDFDocument* document, const PDFImagePtr& image, NyInt32 width, NyInt32 height)
{
  PDFSmartPtr<PDFCCITTFaxDecodeParameters> parms;
  PDFCCITTFaxDecodeParameters::createObject(parms, document, false);
  parms->setInteger("K", -1);
  parms->setInteger("Columns", width);
  parms->setInteger("Rows", height);
  parms->setBoolean("BlackIs1", true);
  image->addFilter("CCITTFaxDecode", parms);
}
} // namespace

PDFImagePtr createImageXObject(PDFDocument* document, const PDFDictionaryPtr& resources,
                               bool isMask)
{
  PDFImagePtr image;
  PDFImage::createObject(image, document, true);
  PDFStreamDictionaryPtr dict = image->getDictionary();
  if (isMask)
  {
    dict->setBoolean("ImageMask", true);
    dict->setInteger("BitsPerComponent", 1);
    PDFArrayPtr decode;
    PDFArray::createObject(decode, document, false);
    decode->appendNumber(0.0);
    decode->appendNumber(1.0);
    dict->setItem("Decode", decode);
  }
  else
  {
    PDFCatalogDictionaryPtr catalog = document->catalog();
    PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(catalog.get(), "Pages");
    if (!pages) throw PdfException(6);
    PDFDictionaryPtr shared = pdfFindAs<PDFDictionary>(pages.get(), "Resources");
    if (!shared)
    {
      PDFDictionary::createObject(shared, document, false);
      pages->addItem("Resources", shared);
    }
    PDFSmartPtr<PDFXObjectSubDictionary> xobjects =
        pdfSubDictionary<PDFXObjectSubDictionary>(shared.get(), "XObject");
    PDFNamePtr name = xobjects->addResource("IM", image);
    dict->setItem("Name", name);
    if (resources)
      pdfSubDictionary<PDFXObjectSubDictionary>(resources.get(), "XObject")
          ->setItem(name->string().c_str(), image);
  }
  PDFIStreamPtr data;
  PDFTempFileStream::createObject(data, document);
  image->setDataStream(data);
  return image;
}

void writeRasterRows(const NyGiRasterImage* raster, const PDFImagePtr& image, PDFDocument* document)
{
  PDFStreamDictionaryPtr dict = image->getDictionary();
  const NyUInt32 height = raster->pixelHeight();
  dict->setInteger("Height", static_cast<int>(height));
  dict->setInteger("Width", static_cast<int>(raster->pixelWidth()));
  if (raster->pixelFormat().bitsPerPixel != 1) throw NyError(eInvalidInput);
  const std::vector<NyUInt8> rows = allLines(raster);
  if (!rows.empty())
    image->getDataStream()->writeBytes(rows.data(), static_cast<NyUInt32>(rows.size()));
}

PDFSmartPtr<PDFIndexedRGBColorSpace> createIndexedRGBColorSpace(const NyUInt8* palette, int count,
                                                                PDFDocument* document)
{
  PDFSmartPtr<PDFIndexedRGBColorSpace> space;
  PDFIndexedRGBColorSpace::createObject(space, document, true);
  PDFRGBStream* table = static_cast<PDFRGBStream*>(space->lookup().get());
  if (count > 0) table->writePixels(palette, static_cast<NyUInt32>(count));
  return space;
}

void writeRasterImage(const NyGiRasterImage* raster, const PDFImagePtr& image, bool transparent,
                      NyUInt32 color1, PDFDocument* document, NyUInt32 color2, double, double,
                      double, NyUInt16 quality, const PDFDictionaryPtr& resources)
{
  PDFStreamDictionaryPtr dict = image->getDictionary();
  const NyUInt32 height = raster->pixelHeight();
  const NyUInt32 width = raster->pixelWidth();
  dict->setInteger("Height", static_cast<int>(height));
  dict->setInteger("Width", static_cast<int>(width));

  if (raster->numColors() != 0 && raster->colorDepth() <= 8)
  {
    Converted conv = convert(raster, false);
    const NyUInt32 n = conv.colors;
    if (n == 2 && transparent)
    {
      PDFSmartPtr<PDFColorKeyMaskArray> mask;
      PDFColorKeyMaskArray::createObject(mask, document, true);
      mask->setGray(1);
      dict->setItem("Mask", mask);
    }
    bool blackWhite = false;
    if (n == 2)
    {
      const NyUInt32 c0 = raster->color(0);
      const NyUInt32 c1 = raster->color(1);
      if (luminance(c0) > luminance(c1) && conv.bitsPerPixel == 1)
        for (NyUInt8& byte : conv.rows)
          byte = static_cast<NyUInt8>(~byte);
      const bool firstDarker = luminance(color1) <= luminance(color2);
      const NyUInt32 darker = firstDarker ? color1 : color2;
      const NyUInt32 lighter = firstDarker ? color2 : color1;
      const NyUInt32 order[2] = {darker, lighter};
      for (int i = 0; i < 2; ++i)
      {
        conv.palette[3 * i] = static_cast<NyUInt8>(order[i] & 0xFF);
        conv.palette[3 * i + 1] = static_cast<NyUInt8>((order[i] >> 8) & 0xFF);
        conv.palette[3 * i + 2] = static_cast<NyUInt8>((order[i] >> 16) & 0xFF);
      }
      blackWhite = (darker & 0xFFFFFF) == 0 && (lighter & 0xFFFFFF) == 0xFFFFFF;
    }
    if (!conv.rows.empty())
      image->getDataStream()->writeBytes(conv.rows.data(), static_cast<NyUInt32>(conv.rows.size()));
    PDFObjectPtr space;
    if (n == 2 && conv.bitsPerPixel == 1)
    {
      dict->setInteger("BitsPerComponent", 1);
      if (document->m_flateStreams)
        addFaxFilter(document, image, static_cast<NyInt32>(width), static_cast<NyInt32>(height));
      if (!transparent && blackWhite)
      {
        PDFSmartPtr<PDFDeviceGrayColorSpace> gray;
        PDFDeviceGrayColorSpace::createObject(gray, document, false);
        space = gray;
      }
      else
      {
        space = createIndexedRGBColorSpace(conv.palette.data(), 2, document);
      }
      if (document->m_asciiHexStreams) image->addFilter("ASCIIHexDecode");
    }
    else
    {
      space = createIndexedRGBColorSpace(conv.palette.data(), static_cast<int>(n), document);
      // The rows hold one byte per index, whatever the source's depth.
      dict->setInteger("BitsPerComponent", static_cast<int>(conv.bitsPerPixel));
      if (document->m_flateStreams) image->addFilter("FlateDecode");
      if (document->m_asciiHexStreams) image->addFilter("ASCIIHexDecode");
    }
    dict->setItem("ColorSpace", space);
    return;
  }

  dict->setItem("ColorSpace", pdfNewName(document, "DeviceRGB"));
  Converted conv = convert(raster, true);
  // The rows are 8-bit red, green and blue whatever the source's channel widths.
  dict->setInteger("BitsPerComponent", 8);
  bool dct = false;
  bool flate = false;
  std::vector<NyUInt8>& raw = conv.rows;
  const size_t R = raw.size();
  std::vector<NyUInt8> winner;
  if (document->m_dctImages || document->m_flateStreams)
  {
    std::vector<NyUInt8> jpeg;
    if (document->m_dctImages)
    {
      PDFIStreamPtr copy = memoryWith(raw);
      PDFSmartPtr<PDFDCTDecodeParameters> parms;
      PDFDCTDecodeParameters::createObject(parms, document, false);
      parms->setInteger("TmpWidth", static_cast<int>(width));
      parms->setInteger("TmpHeight", static_cast<int>(height));
      parms->setInteger("TmpQuality", quality);
      PDFStreamFilterPtr filter;
      PDFDCTDecodeFilter::createObject(filter);
      if (filter->encode(copy.get(), parms)) jpeg = bytesOf(copy.get());
    }
    const size_t D = jpeg.size();
    if (!document->m_flateStreams)
    {
      if (D > 0 && D < R)
      {
        winner.swap(jpeg);
        dct = true;
      }
    }
    else if (D == 0)
    {
      std::vector<NyUInt8> packed = flateOf(document, raw);
      if (!packed.empty() && packed.size() < R)
      {
        winner.swap(packed);
        flate = true;
      }
    }
    else
    {
      std::vector<NyUInt8> fd = flateOf(document, jpeg);
      std::vector<NyUInt8> fr = flateOf(document, raw);
      const size_t FD = fd.empty() ? SIZE_MAX : fd.size();
      const size_t FR = fr.empty() ? SIZE_MAX : fr.size();
      if (FD < R && FD <= FR)
      {
        winner.swap(fd);
        dct = flate = true;
      }
      else if (FR < R && FR < FD)
      {
        winner.swap(fr);
        flate = true;
      }
    }
  }
  if (dct || flate)
  {
    image->setDataStream(memoryWith(winner));
  }
  else if (!raw.empty())
  {
    image->getDataStream()->writeBytes(raw.data(), static_cast<NyUInt32>(raw.size()));
  }
  if (dct)
  {
    PDFSmartPtr<PDFDCTDecodeParameters> marker;
    PDFDCTDecodeParameters::createObject(marker, document, false);
    marker->setBoolean("TmpAlreadyEncoded", true);
    image->addFilter("DCTDecode", marker);
  }
  if (flate)
  {
    PDFSmartPtr<PDFFlateDecodeParameters> marker;
    PDFFlateDecodeParameters::createObject(marker, document, false);
    marker->setBoolean("TmpAlreadyEncoded", true);
    image->addFilter("FlateDecode", marker);
  }
  if (document->m_asciiHexStreams) image->addFilter("ASCIIHexDecode");

  const PixelFormatInfo layout = raster->pixelFormat();
  if ((layout.isRGBA() || layout.isBGRA()) && raster->colorDepth() == 32)
  {
    PDFImagePtr mask = createImageXObject(document, resources, true);
    NySmartPtr<AlfaToMono> stencil = AlfaToMono::createObject(raster);
    writeRasterRows(stencil.get(), mask, document);
    if (document->m_flateStreams)
      addFaxFilter(document, mask, static_cast<NyInt32>(width), static_cast<NyInt32>(height));
    if (document->m_asciiHexStreams) mask->addFilter("ASCIIHexDecode");
    dict->setItem("Mask", mask);
  }
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
