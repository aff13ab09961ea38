// PDFOutlineDictionary: outline items, the outline root, actions and the outline helpers.
#include "PDFOutlineDictionary.h"

#include "PDFDocument.h"

namespace QS_PDF
{

void PDFOutlineItemDictionary::addChild(const PDFSmartPtr<PDFOutlineItemDictionary>& child)
{
  if (!child) return;
  child->setItem("Parent", PDFObjectPtr(this));
  if (!m_children.isEmpty())
  {
    PDFOutlineItemDictionaryPtr last = m_children.last();
    last->setItem("Next", child);
    child->setItem("Prev", last);
  }
  m_children.append(child);
}

bool PDFOutlineItemDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  if (!m_children.isEmpty())
  {
    PDFIntegerPtr count;
    PDFInteger::createObject(count, document(), static_cast<int>(m_children.length()), false);
    setItem("Count", count);
    setItem("First", m_children.first());
    setItem("Last", m_children.last());
  }
  return PDFDictionary::writeObject(stream, version);
}

void PDFOutlineItemDictionary::dropReferences()
{
  m_children.clear();
  PDFDictionary::dropReferences();
}

void PDFOutlineDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Outlines"));
}

namespace QS_PDF_HELPER_FUNCS
{

PDFOutlineItemDictionaryPtr addOutlineItem(PDFDocument* document, const PDFObjectPtr& page,
                                           const NyString& title, int type,
                                           const NyArray<double>& parameters,
                                           const PDFObjectPtr& parent)
{
  if (title.isEmpty() || !page) return PDFOutlineItemDictionaryPtr();
  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFOutlineItemDictionaryPtr owner;
  if (!parent)
  {
    if (!catalog->hasItem("Outlines"))
    {
      PDFSmartPtr<PDFOutlineDictionary> root;
      PDFOutlineDictionary::createObject(root, document, true);
      catalog->setItem("Outlines", root);
      catalog->setItem("PageMode", pdfNewName(document, "UseOutlines"));
      owner = root;
    }
    else
    {
      PDFObjectPtr root = catalog->findItem("Outlines");
      if (!root) throw PdfException(6);
      owner = PDFOutlineItemDictionaryPtr(static_cast<PDFOutlineItemDictionary*>(root.get()));
    }
  }
  else
  {
    owner = PDFOutlineItemDictionaryPtr(static_cast<PDFOutlineItemDictionary*>(parent.get()));
  }

  PDFOutlineItemDictionaryPtr item;
  PDFOutlineItemDictionary::createObject(item, document, true);
  PDFTextStringPtr text;
  PDFTextString::createObject(text, document, title, false);
  text->m_escape = true;
  item->setItem("Title", text);
  PDFActionDictionaryPtr action;
  PDFActionDictionary::createObject(action, document, false);
  action->setItem("S", pdfNewName(document, "GoTo"));

  static const char* const names[8] = {"XYZ",  "Fit",  "FitH",  "FitV",
                                       "FitR", "FitB", "FitBH", "FitBV"};
  static const int operands[8] = {3, 0, 1, 1, 4, 0, 1, 1};
  const bool known = type >= 0 && type < 8;
  const int count = known ? operands[type] : 0;
  if (parameters.length() < static_cast<NyUInt32>(count)) return PDFOutlineItemDictionaryPtr();
  PDFArrayPtr destination;
  PDFArray::createObject(destination, document, false);
  destination->append(page);
  destination->append(known ? PDFObjectPtr(pdfNewName(document, names[type])) : PDFObjectPtr());
  for (int i = 0; i < count; ++i)
    destination->appendNumber(parameters[i]);
  action->setItem("D", destination);
  item->setItem("A", action);
  owner->addChild(item);
  return item;
}

namespace
{
int truncated(double value)
{
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}
} // namespace

void addPageOutline(PDFDocument* document, const PDFObjectPtr& page, const NyString& title,
                    const NyArray<NyString, NyObjectsAllocator<NyString>>* childTitles,
                    const NyArray<NyGePoint3d>* childCorners, const PDFObjectPtr& parent)
{
  PDFOutlineItemDictionaryPtr item;
  NyArray<double> parameters;
  if (!parent)
  {
    item = addOutlineItem(document, page, title, 1, parameters, PDFObjectPtr());
  }
  else
  {
    if (childCorners && childCorners->length() == 2)
    {
      const int x0 = truncated((*childCorners)[0].x), y0 = truncated((*childCorners)[0].y);
      const int x1 = truncated((*childCorners)[1].x), y1 = truncated((*childCorners)[1].y);
      parameters.append(x0 < x1 ? x0 : x1);
      parameters.append(y0 < y1 ? y0 : y1);
      parameters.append(x0 < x1 ? x1 : x0);
      parameters.append(y0 < y1 ? y1 : y0);
    }
    item = addOutlineItem(document, page, title, 4, parameters, parent);
  }
  addChildOutlines(document, page, childTitles, childCorners, item);
}

void addChildOutlines(PDFDocument* document, const PDFObjectPtr& page,
                      const NyArray<NyString, NyObjectsAllocator<NyString>>* childTitles,
                      const NyArray<NyGePoint3d>* childCorners, const PDFObjectPtr& parent)
{
  if (!childTitles || !childCorners || childTitles->isEmpty() ||
      childCorners->length() != 2 * childTitles->length())
    return;
  for (NyUInt32 i = 0; i < childTitles->length(); ++i)
  {
    const NyGePoint3d& c = (*childCorners)[2 * i];
    const NyGePoint3d& d = (*childCorners)[2 * i + 1];
    if (truncated(d.x) == truncated(c.x) || truncated(c.y) == truncated(d.y)) continue;
    NyArray<NyGePoint3d> corners;
    corners.append(c);
    corners.append(d);
    addPageOutline(document, page, (*childTitles)[i], nullptr, &corners, parent);
  }
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
