// PDFXObjectForm: form XObjects and their dictionary.
#include "PDFXObjectForm.h"

#include "PDFDocument.h"
#include "PDFImage.h"
#include "PDFNamesDictionary.h"
#include "PDFResourceDictionary.h"

#include <cwchar>
#include <string>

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

namespace QS_PDF_HELPER_FUNCS
{

namespace
{
NyString imageFormKey(const NyGiRasterImage* raster)
{
  std::wstring key;
  const NyString& file = raster->sourceFileName();
  for (const wchar_t* c = file.c_str(); *c; ++c)
    if (*c != L'\\' && *c != L'/' && *c != L'.' && *c != L' ' && *c != L':') key += *c;
  if (key.empty()) key = pdfNewGuidText(0).c_str();
  wchar_t size[48];
  std::swprintf(size, 48, L"%i_%i", static_cast<int>(raster->pixelWidth()),
                static_cast<int>(raster->pixelHeight()));
  key += size;
  return NyString(key.c_str());
}
} // namespace

void addImageForm(PDFDocument* document, const NyGiRasterImage* raster, PDFNamePtr& name,
                  const PDFDictionaryPtr& resources)
{
  const NyUInt32 width = raster->pixelWidth();
  const NyUInt32 height = raster->pixelHeight();
  const NyString key = imageFormKey(raster);
  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFDictionaryPtr names = pdfFindAs<PDFDictionary>(catalog.get(), "Names");
  if (!names)
  {
    PDFSmartPtr<PDFNamesDictionary> made;
    PDFNamesDictionary::createObject(made, document, true);
    catalog->setItem("Names", made);
    names = made;
  }
  PDFDictionaryPtr ap = pdfFindAs<PDFDictionary>(names.get(), "AP");
  if (!ap)
  {
    PDFSmartPtr<PDFNameTreeNodeDictionary> made;
    PDFNameTreeNodeDictionary::createObject(made, document, true);
    names->setItem("AP", made);
    ap = made;
  }
  PDFArrayPtr list = pdfFindAs<PDFArray>(ap.get(), "Names");
  if (!list)
  {
    PDFArray::createObject(list, document, false);
    ap->addItem("Names", list);
  }
  PDFXObjectFormPtr form;
  for (NyUInt32 i = 0; i < list->length(); ++i)
  {
    PDFNameTreeNodeNamesElement* element =
        dynamic_cast<PDFNameTreeNodeNamesElement*>((*list)[i].get());
    if (element && std::wcscmp(element->keyText().c_str(), key.c_str()) == 0)
    {
      form = PDFXObjectFormPtr(dynamic_cast<PDFXObjectForm*>(element->value().get()));
      break;
    }
  }
  const NyAnsiString keyText(key, CP_UTF_8);
  name = pdfNewName(document, keyText.c_str());
  if (!form)
  {
    PDFXObjectForm::createObject(form, document, true);
    PDFSmartPtr<PDFNameTreeNodeNamesElement> element;
    PDFNameTreeNodeNamesElement::createObject(element, document, key, form);
    list->append(PDFObjectPtr(element));
    PDFStreamDictionaryPtr dict = form->getDictionary();
    PDFSmartPtr<PDFRectangle> box;
    PDFRectangle::createObject(box, document, false);
    box->set(0, 0, static_cast<NyInt32>(width), static_cast<NyInt32>(height));
    dict->setItem("BBox", box);
    dict->setItem("Name", name);
    PDFSmartPtr<PDFResourceDictionary> res;
    PDFResourceDictionary::createObject(res, document, false);
    PDFImagePtr image = createImageXObject(document, PDFDictionaryPtr(res), false);
    writeRasterImage(raster, image, false, 0, document, 0, 50, 50, 0, 100, PDFDictionaryPtr(res));
    PDFNamePtr imageName = pdfFindAs<PDFName>(image->getDictionary().get(), "Name");
    pdfSubDictionary<PDFXObjectSubDictionary>(res.get(), "XObject")
        ->setItem(imageName->string().c_str(), image);
    dict->setItem("Resources", res);
    form->saveState();
    form->concatMatrix(width, 0, 0, -static_cast<double>(height), 0, height);
    form->drawXObject(imageName);
    form->restoreState();
  }
  pdfSubDictionary<PDFXObjectSubDictionary>(resources.get(), "XObject")
      ->setItem(keyText.c_str(), form);
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
