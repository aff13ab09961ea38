// PDFOutlineDictionary: the outline (bookmark) tree with its consistent sibling and parent
// links, the go-to and URI action dictionaries, and the helpers that hang one outline item per
// page (and per titled rectangle of a page) under the outline root.
#ifndef PDF_OUTLINE_DICTIONARY_H
#define PDF_OUTLINE_DICTIONARY_H

#include "PDFDictionary.h"
#include "Ge/NyGePoint3d.h"

namespace QS_PDF
{

// What a viewer does when a link or an outline item is activated: "S" /GoTo with "D", or
// "S" /URI with "URI". No "Type" entry.
class PDFActionDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFActionDictionary, PDFDictionary, 97)
  PDF_DECLARE_CREATE(PDFActionDictionary)
};

typedef PDFSmartPtr<PDFActionDictionary> PDFActionDictionaryPtr;

// One bookmark. "Count", "First" and "Last" are set from the children when it is written.
class PDFOutlineItemDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFOutlineItemDictionary, PDFDictionary, 149)
  PDF_DECLARE_CREATE(PDFOutlineItemDictionary)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void dropReferences() override;
  // Sets the child's "Parent", links it after the last child ("Next"/"Prev"), appends it.
  virtual void addChild(const PDFSmartPtr<PDFOutlineItemDictionary>& child);
  NyUInt32 childCount() const { return m_children.length(); }

private:
  NyArray<PDFSmartPtr<PDFOutlineItemDictionary>,
          NyObjectsAllocator<PDFSmartPtr<PDFOutlineItemDictionary>>>
      m_children;
};

typedef PDFSmartPtr<PDFOutlineItemDictionary> PDFOutlineItemDictionaryPtr;

// The outline root: "Type" /Outlines.
class PDFOutlineDictionary : public PDFOutlineItemDictionary
{
  PDF_DECLARE_TYPE(PDFOutlineDictionary, PDFOutlineItemDictionary, 148)
  PDF_DECLARE_CREATE(PDFOutlineDictionary)
public:
  void initObject() override;
};

namespace QS_PDF_HELPER_FUNCS
{
// A GoTo action to the page with the fit name and operands (a null name for unknown types).
// The new item goes under `parent`, or under the outline root (made on first need with
// "PageMode" /UseOutlines). Null for an empty title, no page, or too few parameters.
PDFOutlineItemDictionaryPtr addOutlineItem(PDFDocument* document, const PDFObjectPtr& page,
                                           const NyString& title, int type,
                                           const NyArray<double>& parameters,
                                           const PDFObjectPtr& parent);
// The item of a page (Fit; FitR of the two corners under a parent) and its children.
void addPageOutline(PDFDocument* document, const PDFObjectPtr& page, const NyString& title,
                    const NyArray<NyString, NyObjectsAllocator<NyString>>* childTitles,
                    const NyArray<NyGePoint3d>* childCorners, const PDFObjectPtr& parent);
// One child per title whose two corners span a rectangle with width and height.
void addChildOutlines(PDFDocument* document, const PDFObjectPtr& page,
                      const NyArray<NyString, NyObjectsAllocator<NyString>>* childTitles,
                      const NyArray<NyGePoint3d>* childCorners, const PDFObjectPtr& parent);
} // namespace QS_PDF_HELPER_FUNCS

} // namespace QS_PDF

#endif
