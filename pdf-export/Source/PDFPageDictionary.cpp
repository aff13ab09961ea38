// PDFPageDictionary: pages and page-tree nodes.
#include "PDFPageDictionary.h"

namespace QS_PDF
{

void PDFPageDictionary::initObject()
{
  m_parent = nullptr;
  setItem("Type", pdfNewName(document(), "Page"));
}

PDFSmartPtr<PDFPageNodeDictionary> PDFPageDictionary::getParent() const
{
  return PDFSmartPtr<PDFPageNodeDictionary>(m_parent);
}

namespace
{
// Writes the dictionary with "Parent" as its last entry, then takes the entry away again.
bool writeWithParent(PDFDictionary* dict, PDFObject* parent, PDFIStream* stream,
                     const PDFVersion* version)
{
  if (!parent) return dict->PDFDictionary::writeObject(stream, version);
  dict->setItem("Parent", PDFObjectPtr(parent));
  bool written = false;
  try
  {
    written = dict->PDFDictionary::writeObject(stream, version);
  }
  catch (...)
  {
    dict->removeItem("Parent");
    throw;
  }
  dict->removeItem("Parent");
  return written;
}
} // namespace

bool PDFPageDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  return writeWithParent(this, m_parent, stream, version);
}

void PDFPageNodeDictionary::initObject()
{
  m_parent = nullptr;
  setItem("Type", pdfNewName(document(), "Pages"));
  PDFArrayPtr kids;
  PDFArray::createObject(kids, document(), false);
  setItem("Kids", kids);
  setInteger("Count", 0);
}

bool PDFPageNodeDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  return writeWithParent(this, m_parent, stream, version);
}

PDFArrayPtr PDFPageNodeDictionary::kids() const
{
  return pdfFindAs<PDFArray>(this, "Kids");
}

void PDFPageNodeDictionary::addPage(const PDFSmartPtr<PDFPageDictionary>& page)
{
  PDFArrayPtr list = kids();
  if (!list) throw PdfException(6);
  list->append(PDFObjectPtr(page));
  page->setParent(this);
  addToCount(1);
}

void PDFPageNodeDictionary::addPageNode(const PDFSmartPtr<PDFPageNodeDictionary>& node)
{
  PDFArrayPtr list = kids();
  if (!list) throw PdfException(6);
  PDFIntegerPtr count = pdfFindAs<PDFInteger>(node.get(), "Count");
  if (!count) throw PdfException(6);
  list->append(PDFObjectPtr(node));
  node->setParent(this);
  addToCount(count->value());
}

void PDFPageNodeDictionary::addToCount(int delta)
{
  PDFIntegerPtr count = pdfFindAs<PDFInteger>(this, "Count");
  if (!count) throw PdfException(6);
  setInteger("Count", count->value() + delta);
  if (m_parent) m_parent->addToCount(delta);
}

} // namespace QS_PDF
