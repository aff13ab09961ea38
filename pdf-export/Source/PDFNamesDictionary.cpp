// PDFNamesDictionary: name tree elements.
#include "PDFNamesDictionary.h"

#include "PDFIStream.h"

namespace QS_PDF
{

void PDFNameTreeNodeNamesElement::createObject(PDFSmartPtr<PDFNameTreeNodeNamesElement>& out,
                                               PDFDocument* doc, const NyString& key,
                                               const PDFObjectPtr& value)
{
  pdfCreateObject<PDFNameTreeNodeNamesElement>(out, doc, false);
  PDFTextString::createObject(out->m_key, doc, key, false);
  out->m_value = value;
}

bool PDFNameTreeNodeNamesElement::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  if (m_key) m_key->writeObject(stream, version);
  stream->writeByte(' ');
  if (m_value) m_value->writeReference(stream, version);
  return true;
}

NyString PDFNameTreeNodeNamesElement::keyText() const
{
  return m_key ? m_key->text() : NyString();
}

} // namespace QS_PDF
