// PDFOCGroupDictionary: optional content (drawing layers): groups, the default configuration
// with its ON, OFF, Locked and sorted Order lists, the catalog's "OCProperties", and the
// helpers that create a layer and find its "Properties" resource name (OC0, OC1, ...).
#ifndef PDF_OC_GROUP_DICTIONARY_H
#define PDF_OC_GROUP_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{

// "Type" /OCG, "Name" (the layer name as escaped UTF-16 text). Always indirect.
class PDFOCGroupDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFOCGroupDictionary, PDFDictionary, 75)
  PDF_DECLARE_CREATE(PDFOCGroupDictionary)
public:
  void initObject() override;
};

typedef PDFSmartPtr<PDFOCGroupDictionary> PDFOCGroupDictionaryPtr;

class PDFOCConfigurationDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFOCConfigurationDictionary, PDFDictionary, 77)
  PDF_DECLARE_CREATE(PDFOCConfigurationDictionary)
public:
  // Into "ON" or "OFF", "Locked" when locked, and "Order" sorted by name (wcscmp; equal names
  // keep their creation order).
  void addGroup(const PDFOCGroupDictionaryPtr& group, bool visible, bool locked);
};

// The catalog's "OCProperties": "OCGs" [] and "D" (a configuration named "Default" in
// archive mode).
class PDFOCPropertiesDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFOCPropertiesDictionary, PDFDictionary, 76)
  PDF_DECLARE_CREATE(PDFOCPropertiesDictionary)
public:
  void initObject() override;
};

namespace QS_PDF_HELPER_FUNCS
{
// Makes "OCProperties" when missing, then createOCGroup with its "D".
PDFNamePtr createLayer(const NyString& name, PDFDocument* document,
                       const PDFDictionaryPtr& localResources, bool visible, bool locked);
// A new group registered in "OCGs", the configuration and the root's "Properties" (and the
// local resources' when given); answers its resource name.
PDFNamePtr createOCGroup(const NyString& name,
                         const PDFSmartPtr<PDFOCConfigurationDictionary>& configuration,
                         bool visible, bool locked, const PDFDictionaryPtr& localResources);
// The first group of that name, or null (never throws for missing entries).
PDFOCGroupDictionaryPtr findLayer(const NyString& name, PDFDocument* document);
// The "Properties" name of an existing layer (entered in the local resources too), or null.
PDFNamePtr findLayerResourceName(const NyString& name, PDFDocument* document,
                                 const PDFDictionaryPtr& localResources);
// The prefix and the number of names made so far; process-wide until clearLayerNames.
NyAnsiString makeUniqueLayerName(const char* prefix);
void clearLayerNames();
} // namespace QS_PDF_HELPER_FUNCS

} // namespace QS_PDF

#endif
