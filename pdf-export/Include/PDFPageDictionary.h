// PDFPageDictionary: pages and page-tree nodes, with the back pointer that becomes "Parent"
// only while the object is written.
//
// A node keeps "Kids" and "Count" consistent as pages and nodes are added; "Count" of every
// ancestor includes the pages of all descendants. The parent pointer holds no reference: the
// parent owns its children through "Kids", and the tree is torn down from the root.
#ifndef PDF_PAGE_DICTIONARY_H
#define PDF_PAGE_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{
class PDFPageNodeDictionary;

class PDFPageDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFPageDictionary, PDFDictionary, 51)
  PDF_DECLARE_CREATE(PDFPageDictionary)
public:
  // "Type" /Page.
  void initObject() override;
  // The dictionary with "Parent" appended for the duration of the write.
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  PDFSmartPtr<PDFPageNodeDictionary> getParent() const;
  void setParent(PDFPageNodeDictionary* node) { m_parent = node; }

private:
  PDFPageNodeDictionary* m_parent = nullptr;
};

class PDFPageNodeDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFPageNodeDictionary, PDFDictionary, 50)
  PDF_DECLARE_CREATE(PDFPageNodeDictionary)
public:
  // "Type" /Pages, "Kids" [], "Count" 0.
  void initObject() override;
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void addPage(const PDFSmartPtr<PDFPageDictionary>& page);
  void addPageNode(const PDFSmartPtr<PDFPageNodeDictionary>& node);
  // "Count" += delta here and in every ancestor; PdfException 6 without "Count".
  void addToCount(int delta);
  PDFSmartPtr<PDFPageNodeDictionary> getParent() const { return m_parent; }
  void setParent(PDFPageNodeDictionary* node) { m_parent = node; }
  // The pages and nodes in "Kids" order.
  PDFArrayPtr kids() const;

private:
  PDFPageNodeDictionary* m_parent = nullptr;
};

typedef PDFSmartPtr<PDFPageDictionary> PDFPageDictionaryPtr;
typedef PDFSmartPtr<PDFPageNodeDictionary> PDFPageNodeDictionaryPtr;

} // namespace QS_PDF

#endif
