// PDFOCGroupDictionary: optional-content groups, configurations and the layer helpers.
#include "PDFOCGroupDictionary.h"

#include "PDFDocument.h"
#include "PDFResourceDictionary.h"

#include <cstdio>
#include <cwchar>

namespace QS_PDF
{

void PDFOCGroupDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "OCG"));
  PDFTextStringPtr name;
  PDFTextString::createObject(name, document(), NyAnsiString("Noname"), false);
  setItem("Name", name);
}

namespace
{
// The wide text of a group's "Name"; PdfException 6 when it has none.
NyString groupName(const PDFDictionary* group)
{
  PDFTextStringPtr name = pdfFindAs<PDFTextString>(group, "Name");
  if (!name) throw PdfException(6);
  return name->text();
}

PDFArrayPtr arrayEntry(PDFDictionary* dict, const char* key)
{
  PDFArrayPtr array = pdfFindAs<PDFArray>(dict, key);
  if (!array)
  {
    PDFArray::createObject(array, dict->document(), false);
    dict->setItem(key, array);
  }
  return array;
}
} // namespace

void PDFOCConfigurationDictionary::addGroup(const PDFOCGroupDictionaryPtr& group, bool visible,
                                            bool locked)
{
  arrayEntry(this, visible ? "ON" : "OFF")->append(PDFObjectPtr(group));
  if (locked) arrayEntry(this, "Locked")->append(PDFObjectPtr(group));
  PDFArrayPtr order = arrayEntry(this, "Order");
  const NyString name = groupName(group.get());
  NyUInt32 at = order->length();
  for (NyUInt32 i = 0; i < order->length(); ++i)
  {
    const PDFDictionary* other = dynamic_cast<const PDFDictionary*>((*order)[i].get());
    if (!other) continue;
    if (std::wcscmp(groupName(other).c_str(), name.c_str()) > 0)
    {
      at = i;
      break;
    }
  }
  order->insertAt(at, PDFObjectPtr(group));
}

void PDFOCPropertiesDictionary::initObject()
{
  PDFArrayPtr groups;
  PDFArray::createObject(groups, document(), false);
  setItem("OCGs", groups);
  PDFSmartPtr<PDFOCConfigurationDictionary> configuration;
  PDFOCConfigurationDictionary::createObject(configuration, document(), false);
  if (document() && document()->isArchive())
  {
    PDFTextStringPtr name;
    PDFTextString::createObject(name, document(), NyAnsiString("Default"), false);
    configuration->setItem("Name", name);
  }
  setItem("D", configuration);
}

namespace QS_PDF_HELPER_FUNCS
{

namespace
{
NyArray<NyAnsiString, NyObjectsAllocator<NyAnsiString>>& layerNames()
{
  static NyArray<NyAnsiString, NyObjectsAllocator<NyAnsiString>> names;
  return names;
}

PDFSmartPtr<PDFPropertiesSubDictionary> propertiesOf(PDFDictionary* resources)
{
  return pdfSubDictionary<PDFPropertiesSubDictionary>(resources, "Properties");
}
} // namespace

PDFNamePtr createLayer(const NyString& name, PDFDocument* document,
                       const PDFDictionaryPtr& localResources, bool visible, bool locked)
{
  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFDictionaryPtr properties = pdfFindAs<PDFDictionary>(catalog.get(), "OCProperties");
  if (!properties)
  {
    PDFSmartPtr<PDFOCPropertiesDictionary> made;
    PDFOCPropertiesDictionary::createObject(made, document, false);
    catalog->setItem("OCProperties", made);
    properties = made;
  }
  PDFSmartPtr<PDFOCConfigurationDictionary> configuration =
      pdfFindAs<PDFOCConfigurationDictionary>(properties.get(), "D");
  if (!configuration) throw PdfException(6);
  return createOCGroup(name, configuration, visible, locked, localResources);
}

PDFNamePtr createOCGroup(const NyString& name,
                         const PDFSmartPtr<PDFOCConfigurationDictionary>& configuration,
                         bool visible, bool locked, const PDFDictionaryPtr& localResources)
{
  PDFDocument* document = configuration->document();
  if (!document) throw PdfException(5);
  PDFOCGroupDictionaryPtr group;
  PDFOCGroupDictionary::createObject(group, document, true);
  PDFTextStringPtr text = pdfFindAs<PDFTextString>(group.get(), "Name");
  if (!text) throw PdfException(6);
  text->setText(name);
  text->m_escape = true;

  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFDictionaryPtr properties = pdfFindAs<PDFDictionary>(catalog.get(), "OCProperties");
  if (!properties) throw PdfException(6);
  configuration->addGroup(group, visible, locked);
  PDFArrayPtr groups = pdfFindAs<PDFArray>(properties.get(), "OCGs");
  if (!groups) throw PdfException(6);
  groups->append(PDFObjectPtr(group));

  PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(catalog.get(), "Pages");
  if (!pages) throw PdfException(6);
  PDFDictionaryPtr resources = pdfFindAs<PDFDictionary>(pages.get(), "Resources");
  if (!resources)
  {
    PDFDictionary::createObject(resources, document, false);
    pages->addItem("Resources", resources);
  }
  PDFNamePtr resourceName = propertiesOf(resources.get())->addResource("OC", group);
  if (localResources)
    propertiesOf(localResources.get())->setItem(resourceName->string().c_str(), group);
  return resourceName;
}

PDFOCGroupDictionaryPtr findLayer(const NyString& name, PDFDocument* document)
{
  PDFCatalogDictionaryPtr catalog;
  try
  {
    catalog = document->catalog();
  }
  catch (const PdfException&)
  {
    return PDFOCGroupDictionaryPtr();
  }
  PDFDictionaryPtr properties = pdfFindAs<PDFDictionary>(catalog.get(), "OCProperties");
  if (!properties) return PDFOCGroupDictionaryPtr();
  PDFArrayPtr groups = pdfFindAs<PDFArray>(properties.get(), "OCGs");
  if (!groups) return PDFOCGroupDictionaryPtr();
  for (NyUInt32 i = 0; i < groups->length(); ++i)
  {
    PDFOCGroupDictionary* group = dynamic_cast<PDFOCGroupDictionary*>((*groups)[i].get());
    if (!group) continue;
    PDFTextStringPtr text = pdfFindAs<PDFTextString>(group, "Name");
    if (text && std::wcscmp(text->text().c_str(), name.c_str()) == 0)
      return PDFOCGroupDictionaryPtr(group);
  }
  return PDFOCGroupDictionaryPtr();
}

PDFNamePtr findLayerResourceName(const NyString& name, PDFDocument* document,
                                 const PDFDictionaryPtr& localResources)
{
  PDFOCGroupDictionaryPtr group = findLayer(name, document);
  if (!group) return PDFNamePtr();
  PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(document->catalog().get(), "Pages");
  if (!pages) return PDFNamePtr();
  PDFDictionaryPtr resources = pdfFindAs<PDFDictionary>(pages.get(), "Resources");
  if (!resources) return PDFNamePtr();
  PDFSmartPtr<PDFSubDictionary> properties =
      pdfFindAs<PDFSubDictionary>(resources.get(), "Properties");
  if (!properties) return PDFNamePtr();
  PDFNamePtr resourceName = properties->findName(group);
  if (!resourceName) return PDFNamePtr();
  if (localResources)
    propertiesOf(localResources.get())->setItem(resourceName->string().c_str(), group);
  return resourceName;
}

NyAnsiString makeUniqueLayerName(const char* prefix)
{
  NyAnsiString name;
  name.format("%s%d", prefix, static_cast<int>(layerNames().length()));
  layerNames().append(name);
  return name;
}

void clearLayerNames()
{
  layerNames().clear();
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
