// PDFStream: stream objects, their filter lists and the ASCII-hex and Flate filters.
#include "PDFStream.h"

#include "PDFDocument.h"
#include "NyError.h"

#include <cstring>
#include <new>
#include <vector>
#include <zlib.h>

namespace QS_PDF
{

void PDFStreamDictionary::initObject()
{
  setInteger("Length", 0);
}

// --- PDFStream ---------------------------------------------------------------------------

void PDFStream::initObject()
{
  PDFStreamDictionaryPtr dictionary;
  PDFStreamDictionary::createObject(dictionary, document(), false);
  m_pDictionary = dictionary;
  PDFMemoryStream::createObject(m_pDataStream);
}

void PDFStream::addDefaultFilters()
{
  PDFDocument* doc = document();
  if (!doc) return;
  if (doc->m_flateStreams) addFilter("FlateDecode");
  if (doc->m_asciiHexStreams) addFilter("ASCIIHexDecode");
}

void PDFStream::dropReferences()
{
  if (m_pDictionary) m_pDictionary->dropReferences();
}

NyUInt32 PDFStream::updateLength()
{
  if (!m_pDictionary || !m_pDataStream) return 0;
  const NyUInt32 n = static_cast<NyUInt32>(m_pDataStream->length());
  m_pDictionary->setInteger("Length", static_cast<int>(n));
  return n;
}

bool PDFStream::writeDictionary(PDFIStream* out, const PDFVersion* version)
{
  if (!m_pDictionary || !m_pDataStream) return false;
  updateLength();
  return m_pDictionary->writeObject(out, version);
}

bool PDFStream::writeData(PDFIStream* out, const PDFVersion*)
{
  if (!m_pDataStream) return false;
  m_pDataStream->copyAllTo(out);
  return true;
}

namespace
{
PDFObjectPtr newNull(PDFDocument* doc)
{
  PDFSmartPtr<PDFNullObject> item;
  PDFNullObject::createObject(item, doc, false);
  return item;
}
} // namespace

bool PDFStream::addFilter(const NyAnsiString& name, const PDFObjectPtr& decodeParms)
{
  PDFDocument* doc = document();
  PDFStreamDictionary* dict = m_pDictionary.get();
  PDFObjectPtr filterName = pdfNewName(doc, name.c_str());
  if (dict->hasItem("Filter"))
  {
    PDFObjectPtr old = dict->requiredItem("Filter");
    NyUInt32 before;
    if (old->isOfType(PDFName::kTypeCode))
    {
      PDFArrayPtr list;
      PDFArray::createObject(list, doc, false);
      list->append(filterName);
      list->append(old);
      dict->setItem("Filter", list);
      before = 1;
    }
    else
    {
      PDFArray* list = static_cast<PDFArray*>(old.get());
      before = list->length();
      list->insertAt(0, filterName);
    }
    if (!dict->hasItem("DecodeParms") && decodeParms)
    {
      PDFArrayPtr parms;
      PDFArray::createObject(parms, doc, false);
      for (NyUInt32 i = 0; i < before; ++i)
        parms->append(newNull(doc));
      dict->setItem("DecodeParms", parms);
    }
    if (dict->hasItem("DecodeParms"))
    {
      PDFObjectPtr parms = dict->requiredItem("DecodeParms");
      PDFObjectPtr front = decodeParms ? decodeParms : newNull(doc);
      if (parms->isOfType(PDFDecodeParametersDictionary::kTypeCode))
      {
        PDFArrayPtr list;
        PDFArray::createObject(list, doc, false);
        list->append(front);
        list->append(parms);
        dict->setItem("DecodeParms", list);
      }
      else
      {
        static_cast<PDFArray*>(parms.get())->insertAt(0, front);
      }
    }
  }
  else
  {
    dict->setItem("Filter", filterName);
    if (decodeParms) dict->setItem("DecodeParms", decodeParms);
  }
  return true;
}

NyUInt32 PDFStream::getFilterCount()
{
  if (!m_pDictionary->hasItem("Filter")) return 0;
  PDFObjectPtr filter = m_pDictionary->requiredItem("Filter");
  if (filter->isOfType(PDFName::kTypeCode)) return 1;
  PDFArray* list = dynamic_cast<PDFArray*>(filter.get());
  return list ? list->length() : 0;
}

bool PDFStream::getFilterName(NyUInt32 index, NyAnsiString& name)
{
  if (index >= getFilterCount()) return false;
  PDFObjectPtr filter = m_pDictionary->requiredItem("Filter");
  if (filter->isOfType(PDFName::kTypeCode))
  {
    name = static_cast<PDFName*>(filter.get())->string();
    return true;
  }
  PDFArray* list = static_cast<PDFArray*>(filter.get());
  if (index >= list->length()) throw NyError_InvalidIndex();
  PDFName* item = dynamic_cast<PDFName*>((*list)[index].get());
  if (!item) return false;
  name = item->string();
  return true;
}

bool PDFStream::getDecodeParms(NyUInt32 index, PDFObjectPtr& decodeParms)
{
  if (index >= getFilterCount()) return false;
  if (!m_pDictionary->hasItem("DecodeParms"))
  {
    decodeParms = nullptr;
    return true;
  }
  PDFObjectPtr parms = m_pDictionary->requiredItem("DecodeParms");
  if (parms->isOfType(PDFDecodeParametersDictionary::kTypeCode))
  {
    decodeParms = parms;
    return true;
  }
  PDFArray* list = dynamic_cast<PDFArray*>(parms.get());
  if (!list) return false;
  if (index >= list->length()) throw NyError_InvalidIndex();
  PDFObjectPtr item = (*list)[index];
  decodeParms = (item && item->isOfType(PDFNullObject::kTypeCode)) ? PDFObjectPtr() : item;
  return true;
}

bool PDFStream::checkFilters()
{
  PDFDocument* doc = document();
  const NyUInt32 count = getFilterCount();
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyAnsiString name;
    PDFObjectPtr parms;
    if (!getFilterName(i, name) || !getDecodeParms(i, parms)) return false;
    if (!doc || !doc->findFilter(name)) return false;
  }
  return true;
}

void PDFStream::encodeData()
{
  const NyUInt32 count = getFilterCount();
  if (count == 0) return;
  for (NyUInt32 i = count; i-- > 0;)
  {
    NyAnsiString name;
    PDFObjectPtr parms;
    getFilterName(i, name);
    getDecodeParms(i, parms);
    PDFStreamFilterPtr filter = document()->findFilter(name);
    if (!filter->encode(m_pDataStream.get(), parms)) throw NyError(eSecErrorEncryptingData);
  }
  dropEmptyDecodeParms();
}

namespace
{
bool isEmptyOrNull(const PDFObjectPtr& value)
{
  if (!value || value->isOfType(PDFNullObject::kTypeCode)) return true;
  const PDFDictionary* dict = dynamic_cast<const PDFDictionary*>(value.get());
  return dict && dict->isEmpty();
}
} // namespace

void PDFStream::dropEmptyDecodeParms()
{
  if (!m_pDictionary->hasItem("DecodeParms")) return;
  PDFObjectPtr parms = m_pDictionary->requiredItem("DecodeParms");
  PDFArray* list = dynamic_cast<PDFArray*>(parms.get());
  if (list)
  {
    for (NyUInt32 i = 0; i < list->length(); ++i)
    {
      const PDFDictionary* dict = dynamic_cast<const PDFDictionary*>((*list)[i].get());
      if (dict && !dict->isEmpty()) return;
    }
    m_pDictionary->removeItem("DecodeParms");
  }
  else if (isEmptyOrNull(parms))
  {
    m_pDictionary->removeItem("DecodeParms");
  }
}

bool PDFStream::decodeData()
{
  const NyUInt32 count = getFilterCount();
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyAnsiString name;
    PDFObjectPtr parms;
    if (!getFilterName(i, name) || !getDecodeParms(i, parms)) return false;
    PDFStreamFilterPtr filter = document() ? document()->findFilter(name) : PDFStreamFilterPtr();
    if (!filter || !filter->decode(m_pDataStream.get(), parms)) return false;
  }
  updateLength();
  return true;
}

bool PDFStream::writeObject(PDFIStream* out, const PDFVersion* version)
{
  if (!out) return false;
  if (!m_pDictionary || !m_pDataStream) return false;
  if (!checkFilters()) return false;
  encodeData();
  if (!writeDictionary(out, version)) return false;
  out->writeNewLine();
  out->write("stream");
  out->writeNewLine();
  const bool written = writeData(out, version);
  if (written)
  {
    out->writeNewLine();
    out->write("endstream");
  }
  return written;
}

// --- filters -----------------------------------------------------------------------------

namespace
{
// The whole buffer of a data stream.
std::vector<NyUInt8> readAll(PDFIStream* data)
{
  const NyUInt64 n = data->length();
  if (n > 0xFFFFFFFFu) throw NyError(eOutOfMemory);
  std::vector<NyUInt8> bytes(static_cast<size_t>(n));
  data->rewind();
  if (n) data->readBytes(bytes.data(), static_cast<NyUInt32>(n));
  return bytes;
}

void replaceAll(PDFIStream* data, const NyUInt8* bytes, size_t n)
{
  data->rewind();
  data->truncate();
  if (n) data->writeBytes(bytes, static_cast<NyUInt32>(n));
}
} // namespace

bool pdfTakeAlreadyEncoded(const PDFObjectPtr& decodeParms)
{
  PDFDictionary* dict = dynamic_cast<PDFDictionary*>(decodeParms.get());
  if (!dict || !dict->hasItem("TmpAlreadyEncoded")) return false;
  PDFObjectPtr value = dict->requiredItem("TmpAlreadyEncoded");
  PDFBoolean* flag = dynamic_cast<PDFBoolean*>(value.get());
  if (!flag || !flag->value()) return false;
  dict->removeItem("TmpAlreadyEncoded");
  return true;
}

void PDFASCIIHexDecodeFilter::createObject(PDFStreamFilterPtr& out)
{
  out = new PDFASCIIHexDecodeFilter();
}

bool PDFASCIIHexDecodeFilter::encode(PDFIStream* data, const PDFObjectPtr&)
{
  if (!data) return false;
  std::vector<NyUInt8> bytes = readAll(data);
  const size_t n = bytes.size();
  bytes.resize(2 * n + 1);
  static const char digits[] = "0123456789ABCDEF";
  for (size_t i = n; i-- > 0;)
  {
    const NyUInt8 b = bytes[i];
    bytes[2 * i] = static_cast<NyUInt8>(digits[b >> 4]);
    bytes[2 * i + 1] = static_cast<NyUInt8>(digits[b & 15]);
  }
  bytes[2 * n] = '>';
  replaceAll(data, bytes.data(), bytes.size());
  return true;
}

bool PDFASCIIHexDecodeFilter::decode(PDFIStream* data, const PDFObjectPtr&)
{
  if (!data) return false;
  std::vector<NyUInt8> text = readAll(data);
  if (text.empty() || text.back() != '>') return false;
  text.pop_back();
  if (text.size() % 2) throw NyError_InvalidIndex();
  std::vector<NyUInt8> bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i)
  {
    int value = 0;
    for (int k = 0; k < 2; ++k)
    {
      const int c = text[2 * i + k];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false; // only the digits the encoder writes are understood
      value = value * 16 + digit;
    }
    bytes[i] = static_cast<NyUInt8>(value);
  }
  replaceAll(data, bytes.data(), bytes.size());
  return true;
}

void PDFFlateDecodeFilter::createObject(PDFStreamFilterPtr& out)
{
  out = new PDFFlateDecodeFilter();
}

bool PDFFlateDecodeFilter::encode(PDFIStream* data, const PDFObjectPtr& decodeParms)
{
  if (!data) return false;
  if (pdfTakeAlreadyEncoded(decodeParms)) return true;
  const NyUInt64 length = data->length();
  if (length > 0xFFFFFFFFu) return false;
  const NyUInt32 L = static_cast<NyUInt32>(length);
  std::vector<NyUInt8> input;
  std::vector<NyUInt8> output;
  try
  {
    input.resize(L);
    // deflateBound covers the worst case of incompressible data, which the 1.1 L + 12 rule
    // alone does not for the smallest inputs.
    const size_t room = static_cast<size_t>(static_cast<double>(L) * 1.1 + 12);
    output.resize(std::max<size_t>(room, compressBound(L)));
  }
  catch (const std::bad_alloc&)
  {
    input = std::vector<NyUInt8>();
    output = std::vector<NyUInt8>();
    return encodeLowMemory(data);
  }
  data->rewind();
  if (L) data->readBytes(input.data(), L);
  z_stream z;
  std::memset(&z, 0, sizeof(z));
  if (deflateInit(&z, 1) != Z_OK) return false;
  z.next_in = input.data();
  z.avail_in = L;
  z.next_out = output.data();
  z.avail_out = static_cast<uInt>(output.size());
  const int result = deflate(&z, Z_FINISH);
  const uLong produced = z.total_out;
  const int end = deflateEnd(&z);
  if (result != Z_STREAM_END || end != Z_OK) return false;
  replaceAll(data, output.data(), produced);
  return true;
}

bool PDFFlateDecodeFilter::encodeLowMemory(PDFIStream* data)
{
  if (!m_pScratchStream) throw NyError(eOutOfMemory);
  const NyUInt32 L = static_cast<NyUInt32>(data->length());
  NyStreamBufPtr host(m_pScratchStream);
  std::vector<NyUInt8> buffer;
  NyUInt32 X = static_cast<NyUInt32>(static_cast<double>(L) * 0.05);
  if (X < 64) X = 64;
  {
    // Park the plain bytes behind the end of the output so their memory can be freed.
    PDFSmartPtr<PDFTmpStream> scratch(new PDFTmpStream());
    scratch->setStreamBuf(host);
    data->rewind();
    data->copyDataTo(scratch.get(), 0, L);
    data->rewind();
    data->truncate();
    buffer.resize(static_cast<size_t>(L) + X);
    scratch->rewind();
    if (L) scratch->readBytes(buffer.data() + X, L);
  }
  // In place: the output runs ahead of the unread input by at most the room granted.
  z_stream z;
  std::memset(&z, 0, sizeof(z));
  if (deflateInit(&z, 1) != Z_OK) return false;
  std::vector<NyUInt8> out;
  z.next_in = buffer.data() + X;
  z.avail_in = L;
  bool ok = false;
  NyUInt8 chunk[65536];
  for (;;)
  {
    z.next_out = chunk;
    z.avail_out = sizeof(chunk);
    const int result = deflate(&z, Z_FINISH);
    out.insert(out.end(), chunk, chunk + (sizeof(chunk) - z.avail_out));
    if (result == Z_STREAM_END)
    {
      ok = true;
      break;
    }
    if (result != Z_OK && result != Z_BUF_ERROR) break;
  }
  buffer = std::vector<NyUInt8>();
  const int end = deflateEnd(&z);
  if (!ok || end != Z_OK) return false;
  replaceAll(data, out.data(), out.size());
  return true;
}

bool PDFFlateDecodeFilter::decode(PDFIStream* data, const PDFObjectPtr&)
{
  if (!data) return false;
  std::vector<NyUInt8> input = readAll(data);
  std::vector<NyUInt8> output(input.size() / 2 + 64);
  z_stream z;
  std::memset(&z, 0, sizeof(z));
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = input.data();
  z.avail_in = static_cast<uInt>(input.size());
  z.next_out = output.data();
  z.avail_out = static_cast<uInt>(output.size());
  for (;;)
  {
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result == Z_OK || result == Z_BUF_ERROR)
    {
      if (z.avail_out != 0)
      {
        if (result == Z_BUF_ERROR || z.avail_in == 0) break; // input ran out early
        continue;
      }
      const size_t used = output.size();
      output.resize(used * 2);
      z.next_out = output.data() + used;
      z.avail_out = static_cast<uInt>(output.size() - used);
      continue;
    }
    inflateEnd(&z);
    data->rewind();
    return false;
  }
  const uLong produced = z.total_out;
  replaceAll(data, output.data(), produced);
  return inflateEnd(&z) == Z_OK;
}

// --- PDFRGBStream ------------------------------------------------------------------------

void PDFRGBStream::initObject()
{
  PDFStream::initObject();
  addDefaultFilters();
}

void PDFRGBStream::writePixels(const NyUInt8* rgb, NyUInt32 count)
{
  getDataStream()->writeBytes(rgb, count * 3);
}

void PDFRGBStream::writePixel(NyUInt8 red, NyUInt8 green, NyUInt8 blue)
{
  const NyUInt8 rgb[3] = {red, green, blue};
  getDataStream()->writeBytes(rgb, 3);
}

} // namespace QS_PDF
