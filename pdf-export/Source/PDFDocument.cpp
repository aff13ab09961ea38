// PDFDocument: the body, object numbers, filters and settings of one PDF file, and the file
// framing: header, body, cross-reference table and trailer.
#include "PDFDocument.h"

#include "PDFStream.h"
#include "NyError.h"
#include "NyGUID.h"
#include "NyRxSystemServices.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace QS_PDF
{

NyString pdfVersionName(const PDFVersion& version)
{
  static const wchar_t* const names[] = {L"1.0", L"1.1", L"1.2", L"1.3",
                                         L"1.4", L"1.5", L"1.6", L"1.7"};
  const int code = version.get();
  if (code >= 10 && code <= 17) return NyString(names[code - 10]);
  return NyString(L"Unknown");
}

bool parsePdfVersion(PDFVersion& out, const NyString& text)
{
  if (text.getLength() < 3) return false;
  const wchar_t* chars = text.c_str();
  if (chars[0] != L'1' || chars[1] != L'.' || chars[2] < L'0' || chars[2] > L'7') return false;
  out.set(10 + (chars[2] - L'0'));
  return true;
}

NyString pdfNewGuidText(int form)
{
  NyRxSystemServices* services = nyrxSystemServices();
  NyGUID guid;
  if (services)
  {
    guid = services->createGuid();
  }
  else
  {
    // Without a started runtime: a version-4 identifier from the kit's random source.
    unsigned char bytes[16] = {};
    nyReadRandomBytes(bytes, sizeof(bytes));
    bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    const NyUInt32 data1 =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<NyUInt32>(bytes[3]) << 24);
    guid = NyGUID(data1, static_cast<NyUInt16>(bytes[4] | (bytes[5] << 8)),
                  static_cast<NyUInt16>(bytes[6] | (bytes[7] << 8)), bytes + 8);
  }
  return guid.toString(form);
}

// --- framing -----------------------------------------------------------------------------

bool PDFHeader::write(PDFIStream* stream, const PDFVersion* version)
{
  stream->write("%PDF-");
  NyAnsiString name(pdfVersionName(version ? *version : PDFVersion()), CP_ASCII);
  stream->write(name.c_str());
  stream->writeNewLine();
  if (m_highByteComment)
  {
    static const char comment[5] = {'%', '\x85', '\x86', '\x87', '\x88'};
    stream->writeBytes(comment, 5);
    stream->writeNewLine();
  }
  return true;
}

void PDFCrossTable::addEntry(const PDFObjectPtr& object, NyUInt32 offset)
{
  Entry entry;
  entry.object = object;
  entry.offset = offset;
  m_entries.append(entry);
}

void PDFCrossTable::sortByObjectNumber()
{
  std::vector<std::pair<NyUInt32, NyUInt32>> order;
  order.reserve(m_entries.length());
  for (NyUInt32 i = 0; i < m_entries.length(); ++i)
  {
    NyUInt32 number = 0;
    if (m_entries[i].object) m_entries[i].object->getObjectNumber(number);
    order.emplace_back(number, i);
  }
  std::stable_sort(order.begin(), order.end());
  NyArray<Entry, NyObjectsAllocator<Entry>> sorted;
  sorted.reserve(m_entries.length());
  for (const auto& item : order)
    sorted.append(m_entries[item.second]);
  m_entries = sorted;
}

bool PDFCrossTable::write(PDFIStream* stream, const PDFVersion*)
{
  char line[64];
  stream->write("xref");
  stream->writeNewLine();
  std::snprintf(line, sizeof(line), "%d %d", 0, static_cast<int>(m_entries.length()) + 1);
  stream->write(line);
  stream->writeNewLine();
  stream->write("0000000000 65535 f");
  stream->writeNewLine();
  for (NyUInt32 i = 0; i < m_entries.length(); ++i)
  {
    if (m_entries[i].object)
    {
      std::snprintf(line, sizeof(line), "%010d %05d n", static_cast<int>(m_entries[i].offset), 0);
      stream->write(line);
    }
    else
    {
      stream->write("0000000000 65535 f");
    }
    stream->writeNewLine();
  }
  return true;
}

bool PDFBody::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  m_pCrossTable->clear();
  for (NyUInt32 i = 0; i < length(); ++i)
  {
    PDFObject* object = (*this)[i].get();
    if (!object) continue;
    if (object->isIndirect())
    {
      m_pCrossTable->addEntry((*this)[i], static_cast<NyUInt32>(stream->tell()));
      object->writeIndirectObject(stream, version);
    }
    else
    {
      object->writeObject(stream, version);
    }
    stream->writeNewLine();
  }
  m_pCrossTable->sortByObjectNumber();
  return true;
}

bool PDFTrailerDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  stream->write("trailer");
  stream->writeNewLine();
  if (m_archive && !m_postProcessed)
  {
    PDFArrayPtr id;
    PDFArray::createObject(id, document(), false);
    NyAnsiString digits(pdfNewGuidText(0), CP_ASCII);
    digits.makeLower();
    PDFTextStringPtr text;
    PDFTextString::createObject(text, document(), digits, false);
    id->append(PDFObjectPtr(text));
    id->append(PDFObjectPtr(text));
    setItem("ID", id);
  }
  PDFDictionary::writeObject(stream, version);
  stream->writeNewLine();
  stream->write("startxref");
  stream->writeNewLine();
  stream->write(static_cast<int>(m_xrefOffset));
  stream->writeNewLine();
  stream->write("%%EOF");
  stream->writeNewLine();
  return true;
}

void PDFCatalogDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Catalog"));
}

// --- PDFDocument -------------------------------------------------------------------------

PDFDocument::PDFDocument()
{
  m_body = new PDFDirectLinkedObj<PDFBody>(&m_crossTable);
  m_body->setDocument(this);
  m_trailer = new PDFDirectLinkedObj<PDFTrailerDictionary>();
  m_trailer->setDocument(this);
  PDFStreamFilterPtr filter;
  PDFASCIIHexDecodeFilter::createObject(filter);
  registerFilter(filter);
  PDFFlateDecodeFilter::createObject(filter);
  registerFilter(filter);
  PDFCCITTFaxDecodeFilter::createObject(filter);
  registerFilter(filter);
  PDFDCTDecodeFilter::createObject(filter);
  registerFilter(filter);
}

PDFDocument::~PDFDocument()
{
  m_filters.clear();
  m_trailer->dropReferences();
  m_crossTable.clear();
  m_body->clear();
}

bool PDFDocument::addObject(const PDFObjectPtr& object)
{
  m_body->append(object);
  object->setDocument(this);
  return true;
}

void PDFDocument::removeObject(const PDFObjectPtr& object)
{
  for (NyUInt32 i = 0; i < m_body->length(); ++i)
  {
    if ((*m_body)[i].get() == object.get())
    {
      m_body->removeAt(i);
      return;
    }
  }
}

bool PDFDocument::setCatalog(const PDFCatalogDictionaryPtr& catalog)
{
  if (!catalog || !catalog->isIndirect()) return false;
  m_trailer->setItem("Root", catalog);
  return true;
}

PDFCatalogDictionaryPtr PDFDocument::catalog() const
{
  PDFObjectPtr root = m_trailer->findItem("Root");
  if (root.isNull()) throw PdfException(6);
  return PDFCatalogDictionaryPtr(static_cast<PDFCatalogDictionary*>(root.get()));
}

bool PDFDocument::setInfo(const PDFDocumentInformationPtr& info)
{
  if (!info || !info->isIndirect()) return false;
  m_trailer->setItem("Info", info);
  return true;
}

PDFDocumentInformationPtr PDFDocument::info() const
{
  PDFObjectPtr info = m_trailer->findItem("Info");
  return PDFDocumentInformationPtr(static_cast<PDFDocumentInformation*>(info.get()));
}

void PDFDocument::setArchive(bool on)
{
  m_archive = on;
  m_header.setHighByteComment(on);
  m_trailer->setArchive(on);
}

void PDFDocument::setPostProcessed(bool on)
{
  m_postProcessed = on;
  m_trailer->setPostProcessed(on);
}

bool PDFDocument::registerFilter(const PDFStreamFilterPtr& filter)
{
  if (!filter) return false;
  const NyAnsiString name = filter->filterName();
  if (name.getLength() == 0 || hasFilter(name)) return false;
  m_filters.append(filter);
  return true;
}

PDFStreamFilterPtr PDFDocument::findFilter(const NyAnsiString& name) const
{
  for (NyUInt32 i = 0; i < m_filters.length(); ++i)
    if (m_filters[i]->filterName() == name) return m_filters[i];
  return PDFStreamFilterPtr();
}

void PDFDocument::prepareOutput(NyStreamBuf* output)
{
  if (output)
  {
    try
    {
      m_tempFileBase = output->fileName();
    }
    catch (...)
    {
      // A stream without a name leaves the previous base.
    }
  }
  PDFStreamFilterPtr flate = findFilter("FlateDecode");
  if (flate) static_cast<PDFFlateDecodeFilter*>(flate.get())->setScratchStream(output);
}

NyString PDFDocument::tempFileName() const
{
  return m_tempFileBase + L"." + pdfNewGuidText(2) + L".tmp";
}

void PDFDocument::dropAllReferences()
{
  // A copy: dropping references may release objects the body holds.
  PDFObjectArray objects = *m_body;
  for (NyUInt32 i = 0; i < objects.length(); ++i)
    if (objects[i]) objects[i]->dropReferences();
}

bool PDFDocument::write(PDFIStream* stream, const PDFVersion* version)
{
  if (!stream || !version || version->get() == 0) return false;
  m_header.write(stream, version);
  m_body->writeObject(stream, version);
  m_trailer->setXrefOffset(static_cast<NyInt32>(stream->tell()));
  m_crossTable.write(stream, version);
  m_trailer->setInteger("Size", objectCount() + 1);
  m_trailer->writeObject(stream, version);
  return true;
}

} // namespace QS_PDF
