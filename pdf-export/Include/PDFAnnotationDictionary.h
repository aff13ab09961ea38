// PDFAnnotationDictionary: the annotation dictionaries a page lists in "Annots" (links, square
// notes, watermarks) and the fixed-print dictionary of a watermark. Each fixes only "Type" and
// "Subtype"; the creator sets every other entry in the order it wants them written.
#ifndef PDF_ANNOTATION_DICTIONARY_H
#define PDF_ANNOTATION_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{

class PDFAnnotationDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFAnnotationDictionary, PDFDictionary, 90)
  PDF_DECLARE_CREATE(PDFAnnotationDictionary)
public:
  // "Type" /Annot.
  void initObject() override;
  // Appends the annotation to the page's "Annots", made when missing.
  static void attachToPage(PDFDictionary* page, const PDFObjectPtr& annotation);
};

class PDFLinkAnnotationDictionary : public PDFAnnotationDictionary
{
  PDF_DECLARE_TYPE(PDFLinkAnnotationDictionary, PDFAnnotationDictionary, 92)
  PDF_DECLARE_CREATE(PDFLinkAnnotationDictionary)
public:
  void initObject() override;
};

class PDFMarkupAnnotationDictionary : public PDFAnnotationDictionary
{
  PDF_DECLARE_TYPE(PDFMarkupAnnotationDictionary, PDFAnnotationDictionary, 93)
  PDF_DECLARE_CREATE(PDFMarkupAnnotationDictionary)
};

class PDFSquareAnnotationDictionary : public PDFMarkupAnnotationDictionary
{
  PDF_DECLARE_TYPE(PDFSquareAnnotationDictionary, PDFMarkupAnnotationDictionary, 94)
  PDF_DECLARE_CREATE(PDFSquareAnnotationDictionary)
public:
  void initObject() override;
};

class PDFWatermarkAnnotationDictionary : public PDFAnnotationDictionary
{
  PDF_DECLARE_TYPE(PDFWatermarkAnnotationDictionary, PDFAnnotationDictionary, 95)
  PDF_DECLARE_CREATE(PDFWatermarkAnnotationDictionary)
public:
  void initObject() override;
};

class PDFFixedPrintDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFFixedPrintDictionary, PDFDictionary, 96)
  PDF_DECLARE_CREATE(PDFFixedPrintDictionary)
public:
  // "Type" /FixedPrint.
  void initObject() override;
};

} // namespace QS_PDF

#endif
