// PDFAnnotationDictionary: annotation dictionaries and their attachment to pages.
#include "PDFAnnotationDictionary.h"

namespace QS_PDF
{

void PDFAnnotationDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Annot"));
}

void PDFAnnotationDictionary::attachToPage(PDFDictionary* page, const PDFObjectPtr& annotation)
{
  PDFArrayPtr annots = pdfFindAs<PDFArray>(page, "Annots");
  if (!annots)
  {
    PDFArray::createObject(annots, page->document(), false);
    page->addItem("Annots", annots);
  }
  annots->append(annotation);
}

void PDFLinkAnnotationDictionary::initObject()
{
  PDFAnnotationDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "Link"));
}

void PDFSquareAnnotationDictionary::initObject()
{
  PDFMarkupAnnotationDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "Square"));
}

void PDFWatermarkAnnotationDictionary::initObject()
{
  PDFAnnotationDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "Watermark"));
}

void PDFFixedPrintDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "FixedPrint"));
}

} // namespace QS_PDF
