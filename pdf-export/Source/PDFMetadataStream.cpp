// PDFMetadataStream: the XMP packet of PDF/A documents and the sRGB output intent.
#include "PDFMetadataStream.h"

#include "PDFDocument.h"

namespace QS_PDF
{

void PDFMetadataStreamDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Metadata"));
  setItem("Subtype", pdfNewName(document(), "XML"));
}

void PDFMetadataStream::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFMetadataStreamDictionary> dictionary;
  PDFMetadataStreamDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
  m_pdfaPart = 0;
  m_pdfaConformance = 0;
}

PDFSmartPtr<PDFMetadataStreamDictionary> PDFMetadataStream::getStreamDictionary() const
{
  return PDFSmartPtr<PDFMetadataStreamDictionary>(
      static_cast<PDFMetadataStreamDictionary*>(getDictionary().get()));
}

void PDFMetadataStream::setUtf8(ByteString& field, const NyString& text)
{
  field.clear();
  const NyAnsiString utf8(text, CP_UTF_8);
  for (int i = 0; i < utf8.getLength(); ++i)
    field.append(utf8.c_str()[i]);
  field.append('\0');
}

void PDFMetadataStream::setXmpData(const NyUInt8* data, NyUInt32 size)
{
  if (!data || size == 0) return;
  PDFIStream* stream = getDataStream().get();
  stream->rewind();
  stream->truncate();
  stream->writeBytes(data, size);
}

void PDFMetadataStream::getXmpData(NyUInt8* buffer, NyUInt32 size)
{
  if (!buffer) return;
  const NyUInt32 length = getLength();
  if (length > size) return;
  PDFIStream* stream = getDataStream().get();
  stream->rewind();
  if (length) stream->readBytes(buffer, length);
}

namespace
{
bool isEmpty(const PDFMetadataStream::ByteString& text)
{
  return text.isEmpty();
}

// XML character data: "&" and "<" escaped, up to the first zero byte.
void writeXmlText(PDFIStream* out, const PDFMetadataStream::ByteString& text)
{
  for (NyUInt32 i = 0; i < text.length() && text[i] != '\0'; ++i)
  {
    if (text[i] == '&')
      out->writeText("&amp;");
    else if (text[i] == '<')
      out->writeText("&lt;");
    else
      out->writeByte(text[i]);
  }
}

void element(PDFIStream* out, const char* open, const PDFMetadataStream::ByteString& text,
             const char* close)
{
  out->writeText(open);
  writeXmlText(out, text);
  out->writeText(close);
  out->writeNewLine();
}
} // namespace

bool PDFMetadataStream::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  if (m_pdfaConformance != 2 || (m_pdfaPart != 1 && m_pdfaPart != 2)) return false;
  PDFIStream* out = getDataStream().get();
  out->seek(0, 2);
  out->writeText("<?xpacket begin='");
  static const char bom[3] = {'\xEF', '\xBB', '\xBF'};
  out->writeBytes(bom, 3);
  out->writeText("' id='W5M0MpCehiHzreSzNTczkc9d'?>");
  out->writeNewLine();
  out->writeText("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
                 "xmlns:iX='http://ns.adobe.com/iX/1.0/'>");
  out->writeNewLine();
  out->writeText("<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/' "
                 "pdfaid:part='");
  out->writeText(m_pdfaPart == 1 ? "1" : "2");
  out->writeText("' pdfaid:conformance='B'/>");
  out->writeNewLine();

  const NyInt64 seconds = m_creationDate.secondsSince1970();
  if (seconds != 0 || !isEmpty(m_creator))
  {
    out->writeText("<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>");
    out->writeNewLine();
    if (seconds != 0)
    {
      NyString date;
      m_creationDate.strftime(NyString(L"%Y-%m-%dT%H:%M:%S"), date);
      out->writeText("<xmp:CreateDate>");
      out->writeText(NyAnsiString(date, CP_UTF_8).c_str());
      out->writeText("-00:00</xmp:CreateDate>");
      out->writeNewLine();
    }
    if (!isEmpty(m_creator)) element(out, "<xmp:CreatorTool>", m_creator, "</xmp:CreatorTool>");
    out->writeText("</rdf:Description>");
    out->writeNewLine();
  }
  if (!isEmpty(m_producer) || !isEmpty(m_keywords))
  {
    out->writeText("<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>");
    out->writeNewLine();
    if (!isEmpty(m_producer)) element(out, "<pdf:Producer>", m_producer, "</pdf:Producer>");
    if (!isEmpty(m_keywords)) element(out, "<pdf:Keywords>", m_keywords, "</pdf:Keywords>");
    out->writeText("</rdf:Description>");
    out->writeNewLine();
  }
  if (!isEmpty(m_author) || !isEmpty(m_title) || !isEmpty(m_subject))
  {
    out->writeText("<rdf:Description rdf:about='' xmlns:xapMM='http://ns.adobe.com/xap/1.0/mm/' "
                   "xapMM:DocumentID='uuid:6ea5b2d6-6cd5-11e6-0000-d3f1340f8836'/>");
    out->writeNewLine();
    out->writeText("<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                   "dc:format='application/pdf'>");
    out->writeNewLine();
    if (!isEmpty(m_author))
      element(out, "<dc:creator><rdf:Seq><rdf:li>", m_author, "</rdf:li></rdf:Seq></dc:creator>");
    if (!isEmpty(m_title))
      element(out, "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>", m_title,
              "</rdf:li></rdf:Alt></dc:title>");
    if (!isEmpty(m_subject))
      element(out, "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>", m_subject,
              "</rdf:li></rdf:Alt></dc:description>");
    out->writeText("</rdf:Description>");
    out->writeNewLine();
  }
  out->writeText("</rdf:RDF>");
  out->writeNewLine();
  out->writeText("<?xpacket end='w'?>");
  out->writeNewLine();
  return PDFStream::writeObject(stream, version);
}

void PDFOutputIntentsDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "OutputIntent"));
  setItem("S", pdfNewName(document(), "GTS_PDFA1"));
  PDFSmartPtr<PDFLiteralString> registry;
  PDFLiteralString::createObject(registry, document(), "http://www.color.org", false);
  setItem("RegistryName", registry);
  PDFSmartPtr<PDFLiteralString> condition;
  PDFLiteralString::createObject(condition, document(), "sRGB", false);
  setItem("OutputConditionIdentifier", condition);
}

void PDFICCBasedStreamDictionary::initObject()
{
  setInteger("N", 3);
}

extern const char* const kSrgbProfileHex;

void PDFICCBasedStream::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFICCBasedStreamDictionary> dictionary;
  PDFICCBasedStreamDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
  addDefaultFilters();
  // Digits above "9" are the upper-case letters A to F.
  m_profile.clear();
  for (const char* digit = kSrgbProfileHex; digit[0] && digit[1]; digit += 2)
  {
    const int high = digit[0] > 64 ? digit[0] - 55 : digit[0] - 48;
    const int low = digit[1] > 64 ? digit[1] - 55 : digit[1] - 48;
    m_profile.append(static_cast<NyUInt8>(16 * high + low));
  }
}

bool PDFICCBasedStream::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  PDFIStream* data = getDataStream().get();
  if (!m_profile.isEmpty()) data->writeBytes(m_profile.getPtr(), m_profile.length());
  data->writeNewLine();
  return PDFStream::writeObject(stream, version);
}

} // namespace QS_PDF
