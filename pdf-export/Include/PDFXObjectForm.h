// PDFXObjectForm: form XObjects, self-contained content streams with their own box and
// resources that pages and other forms draw with "Do"; and addImageForm, which wraps a raster
// image in a form stored once per document.
#ifndef PDF_XOBJECT_FORM_H
#define PDF_XOBJECT_FORM_H

#include "PDFContentStream.h"

class NyGiRasterImage;

namespace QS_PDF
{

class PDFXObjectFormDictionary : public PDFXObjectDictionary
{
  PDF_DECLARE_TYPE(PDFXObjectFormDictionary, PDFXObjectDictionary, 114)
  PDF_DECLARE_CREATE(PDFXObjectFormDictionary)
public:
  // "Length" 0, "Subtype" /Form.
  void initObject() override;
};

class PDFXObjectForm : public PDFContentStream
{
  PDF_DECLARE_TYPE(PDFXObjectForm, PDFContentStream, 113)
  PDF_DECLARE_CREATE(PDFXObjectForm)
public:
  void initObject() override;
  // Both record the largest line width ever made pending.
  void setState(double lineWidth, NyInt32 strokeColor, NyInt32 fillColor, NyUInt16 strokeColorIndex,
                NyUInt16 fillColorIndex, NyInt32 lineCap, NyInt32 lineJoin) override;
  void setLineWidth(double width) override;

  double m_maxLineWidth = 0.0;
};

typedef PDFSmartPtr<PDFXObjectForm> PDFXObjectFormPtr;

namespace QS_PDF_HELPER_FUNCS
{
// The form that draws the raster, stored once per document in the catalog's "Names" "AP" tree
// under a key of the raster's file name and size (a new GUID when it has no name); `name`
// receives the key, and `resources`' "XObject" maps it to the form.
void addImageForm(PDFDocument* document, const NyGiRasterImage* raster, PDFNamePtr& name,
                  const PDFDictionaryPtr& resources);
} // namespace QS_PDF_HELPER_FUNCS

} // namespace QS_PDF

#endif
