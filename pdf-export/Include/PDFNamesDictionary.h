// PDFNamesDictionary: the catalog's name dictionary and the name tree node whose "Names" array
// holds key/value elements (a text key, then the reference of an indirect value).
#ifndef PDF_NAMES_DICTIONARY_H
#define PDF_NAMES_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{

class PDFNamesDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFNamesDictionary, PDFDictionary, 135)
  PDF_DECLARE_CREATE(PDFNamesDictionary)
};

class PDFNameTreeNodeDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFNameTreeNodeDictionary, PDFDictionary, 134)
  PDF_DECLARE_CREATE(PDFNameTreeNodeDictionary)
};

// One entry of a node's "Names" array: the key text, a blank and the value's reference.
class PDFNameTreeNodeNamesElement : public PDFObject
{
  PDF_DECLARE_TYPE(PDFNameTreeNodeNamesElement, PDFObject, 133)
  PDF_DECLARE_CREATE(PDFNameTreeNodeNamesElement)
public:
  // A direct element with a text-string key of `key`; the value must be indirect.
  static void createObject(PDFSmartPtr<PDFNameTreeNodeNamesElement>& out, PDFDocument* doc,
                           const NyString& key, const PDFObjectPtr& value);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void dropReferences() override { m_value.release(); }
  NyString keyText() const;
  PDFObjectPtr value() const { return m_value; }

private:
  PDFTextStringPtr m_key;
  PDFObjectPtr m_value;
};

} // namespace QS_PDF

#endif
