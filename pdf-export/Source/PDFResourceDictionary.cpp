// PDFResourceDictionary: resource subdictionaries, resource names and graphics states.
#include "PDFResourceDictionary.h"

#include "PDFXObjectForm.h"

namespace QS_PDF
{

PDFNamePtr PDFSubDictionary::findName(const PDFObjectPtr& object) const
{
  const int index = findEntryByValue(object);
  return index < 0 ? PDFNamePtr() : keyAt(static_cast<NyUInt32>(index));
}

PDFNamePtr PDFSubDictionary::addResource(const char* prefix, const PDFObjectPtr& object)
{
  if (!prefix) prefix = defaultNamePrefix();
  if (!prefix) throw PdfException(7);
  PDFNamePtr name = makeUniqueName(prefix);
  addItem(name->string().c_str(), object);
  return name;
}

namespace
{
// The form under entry i when it is a form XObject of subtype Form.
PDFXObjectForm* formAt(const PDFDictionary* dict, NyUInt32 i)
{
  PDFXObjectForm* form = dynamic_cast<PDFXObjectForm*>(dict->valueAt(i).get());
  if (!form) return nullptr;
  PDFObjectPtr subtype = form->getDictionary()->findItem("Subtype");
  if (!subtype) throw PdfException(6);
  PDFName* name = dynamic_cast<PDFName*>(subtype.get());
  return name && name->string() == "Form" ? form : nullptr;
}
} // namespace

PDFXObjectFormPtr PDFXObjectSubDictionary::findForm(const char* name) const
{
  for (NyUInt32 i = 0; i < itemCount(); ++i)
  {
    PDFXObjectForm* form = formAt(this, i);
    if (form && keyAt(i)->string() == name) return PDFXObjectFormPtr(form);
  }
  return PDFXObjectFormPtr();
}

void PDFXObjectSubDictionary::getForms(
    NyArray<PDFXObjectFormPtr, NyObjectsAllocator<PDFXObjectFormPtr>>& forms) const
{
  forms.clear();
  for (NyUInt32 i = 0; i < itemCount(); ++i)
  {
    PDFXObjectForm* form = formAt(this, i);
    if (form) forms.append(PDFXObjectFormPtr(form));
  }
}

void PdfExtGState::initObject()
{
  setItem("Type", pdfNewName(document(), "ExtGState"));
}

} // namespace QS_PDF
