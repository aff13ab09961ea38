// PDFResourceDictionary: the resources of pages and forms, their per-kind subdictionaries that
// name each resource, and the graphics-state parameter dictionary PdfExtGState.
//
// A resource gets its name from addResource: a prefix followed by the number of entries the
// subdictionary holds at that moment (Font0, IM1, OC2, Sh0). The shared resources hang on the
// root page-tree node; a resource used inside a form or a page with resources of its own is
// entered under the same name in both.
#ifndef PDF_RESOURCE_DICTIONARY_H
#define PDF_RESOURCE_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{
class PDFXObjectForm;
typedef PDFSmartPtr<PDFXObjectForm> PDFXObjectFormPtr;

class PDFResourceDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFResourceDictionary, PDFDictionary, 48)
  PDF_DECLARE_CREATE(PDFResourceDictionary)
};

class PDFSubDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFSubDictionary, PDFDictionary, 42)
  PDF_DECLARE_CREATE(PDFSubDictionary)
public:
  void setItem(const char* key, const PDFObjectPtr& value) override
  {
    PDFDictionary::setItem(key, value);
  }
  // The prefix used when addResource gets none; null here.
  virtual const char* defaultNamePrefix() const { return nullptr; }
  // The key of the first entry whose value is this very object, or null.
  virtual PDFNamePtr findName(const PDFObjectPtr& object) const;
  // Appends the object under the prefix and the entry count; PdfException 7 without prefix.
  virtual PDFNamePtr addResource(const char* prefix, const PDFObjectPtr& object);
};

typedef PDFSmartPtr<PDFSubDictionary> PDFSubDictionaryPtr;

class PDFXObjectSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFXObjectSubDictionary, PDFSubDictionary, 87)
  PDF_DECLARE_CREATE(PDFXObjectSubDictionary)
public:
  // The form XObject with "Subtype" /Form under that key, or null; PdfException 6 for a form
  // without "Subtype".
  virtual PDFXObjectFormPtr findForm(const char* name) const;
  virtual void
  getForms(NyArray<PDFXObjectFormPtr, NyObjectsAllocator<PDFXObjectFormPtr>>& forms) const;
};

class PDFExtGStateSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFExtGStateSubDictionary, PDFSubDictionary, 86)
  PDF_DECLARE_CREATE(PDFExtGStateSubDictionary)
};

class PDFShadingSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFShadingSubDictionary, PDFSubDictionary, 84)
  PDF_DECLARE_CREATE(PDFShadingSubDictionary)
public:
  const char* defaultNamePrefix() const override { return "Sh"; }
};

class PDFPatternSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFPatternSubDictionary, PDFSubDictionary, 83)
  PDF_DECLARE_CREATE(PDFPatternSubDictionary)
public:
  const char* defaultNamePrefix() const override { return "Pn"; }
};

class PDFColorSpaceSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFColorSpaceSubDictionary, PDFSubDictionary, 85)
  PDF_DECLARE_CREATE(PDFColorSpaceSubDictionary)
};

class PDFPropertiesSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFPropertiesSubDictionary, PDFSubDictionary, 79)
  PDF_DECLARE_CREATE(PDFPropertiesSubDictionary)
};

// Graphics-state parameters ("CA", "ca", "BM" ...), set by the client.
class PdfExtGState : public PDFDictionary
{
  PDF_DECLARE_TYPE(PdfExtGState, PDFDictionary, 8)
  PDF_DECLARE_CREATE(PdfExtGState)
public:
  // "Type" /ExtGState.
  void initObject() override;
};

// The subdictionary of `key` in a resource dictionary, made direct and added when missing.
template <class T> PDFSmartPtr<T> pdfSubDictionary(PDFDictionary* resources, const char* key)
{
  PDFObjectPtr found = resources->findItem(key);
  if (found) return PDFSmartPtr<T>(static_cast<T*>(found.get()));
  PDFSmartPtr<T> made;
  T::createObject(made, resources->document(), false);
  resources->addItem(key, made);
  return made;
}

} // namespace QS_PDF

#endif
