// PDFXObjectForm: form XObjects and their dictionary.
#include "PDFXObjectForm.h"

namespace QS_PDF
{

void PDFXObjectFormDictionary::initObject()
{
  PDFStreamDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "Form"));
}

void PDFXObjectForm::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFXObjectFormDictionary> dictionary;
  PDFXObjectFormDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
  addDefaultFilters();
  m_maxLineWidth = 0.0;
  initState();
}

void PDFXObjectForm::setState(double lineWidth, NyInt32 strokeColor, NyInt32 fillColor,
                              NyUInt16 strokeColorIndex, NyUInt16 fillColorIndex, NyInt32 lineCap,
                              NyInt32 lineJoin)
{
  PDFContentStream::setState(lineWidth, strokeColor, fillColor, strokeColorIndex, fillColorIndex,
                             lineCap, lineJoin);
  if (lineWidth > m_maxLineWidth) m_maxLineWidth = lineWidth;
}

void PDFXObjectForm::setLineWidth(double width)
{
  PDFContentStream::setLineWidth(width);
  if (width > m_maxLineWidth) m_maxLineWidth = width;
}

} // namespace QS_PDF
