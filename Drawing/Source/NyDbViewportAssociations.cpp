// NyDbViewport associations kept in its "ASDK_XREC_VIEWS" xrecord (a model view, a view record and
// a block reference), the shade-plot queries and the transformed copy.
#include "NyDbViewport.h"

#include "Gi/NyGiVisualStyle.h"
#include "NyDbBlockReference.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbXrecord.h"
#include "NyDbXrefObjectId.h"
#include "NyResBuf.h"

#include <vector>

namespace
{
using Items = std::vector<NyResBufPtr>;

// The record's data item by item; empty when the viewport has no record.
bool readViews(const NyDbViewport* viewport, Items& items)
{
  items.clear();
  NyDbObjectPtr dictObject = viewport->extensionDictionary().openObject();
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return false;
  NyDbObjectPtr recordObject = dict->getAt(NyDbNames::kViewsXrec, NyDb::kForRead);
  NyDbXrecord* record = NyDbXrecord::cast(recordObject.get());
  if (!record) return false;
  for (NyResBufPtr item = record->rbChain(viewport->database()); item; item = item->next())
    items.push_back(item);
  for (NyResBufPtr& item : items)
    item->setNext(nullptr);
  return true;
}

void writeViews(NyDbViewport* viewport, const Items& items)
{
  NySmartPtr<NyDbXrecord> record = viewport->getOrCreateXDictionaryEntry(NyDbNames::kViewsXrec, 1);
  // The record may keep the items it is given, so it gets a chain of its own.
  NyResBufPtr head;
  NyResBufPtr tail;
  for (const NyResBufPtr& item : items)
  {
    NyResBufPtr copy = NyResBuf::newRb();
    copy->copyFrom(item.get());
    if (tail)
      tail->setNext(copy.get());
    else
      head = copy;
    tail = copy;
  }
  record->setFromRbChain(head.get(), viewport->database());
}

int find(const Items& items, int code, size_t from = 0)
{
  for (size_t i = from; i < items.size(); ++i)
    if (items[i]->restype() == code) return static_cast<int>(i);
  return -1;
}

NyResBufPtr boolItem(int code, bool value)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setBool(value);
  return item;
}

// The three flags lead the record, each put in when missing (false).
void ensureFlags(Items& items)
{
  int at = -1;
  for (int code : {290, 291, 292})
  {
    const int found = find(items, code);
    if (found >= 0)
    {
      at = found;
      continue;
    }
    items.insert(items.begin() + (at + 1), boolItem(code, false));
    ++at;
  }
}

bool flag(const Items& items, int code)
{
  const int at = find(items, code);
  return at >= 0 && items[at]->getBool();
}

void setFlag(Items& items, int code, bool value)
{
  items[find(items, code)]->setBool(value);
}

// The xref-object-id block: [begin, end] of its "{AcDbXrefObjectId" and "}" items; end is -1
// when the block has no closing item.
bool findBlock(const Items& items, int& begin, int& end)
{
  begin = -1;
  end = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->restype() == 102 && items[i]->getString() == NyDbNames::kXrefObjectIdBegin)
    {
      begin = static_cast<int>(i);
      break;
    }
  if (begin < 0) return false;
  for (size_t i = begin + 1; i < items.size(); ++i)
    if (items[i]->restype() == 102 && items[i]->getString() == NyDbNames::kXrefObjectIdEnd)
    {
      end = static_cast<int>(i);
      break;
    }
  return true;
}

void removeBlock(Items& items)
{
  int begin = 0;
  int end = 0;
  if (!findBlock(items, begin, end)) return;
  items.erase(items.begin() + begin, end < 0 ? items.end() : items.begin() + end + 1);
}

// The handle's eight bytes in reverse order, split into its low and high 32 bits.
NyUInt64 reverseBytes(NyUInt64 value)
{
  NyUInt64 result = 0;
  for (int i = 0; i < 8; ++i)
  {
    result = (result << 8) | (value & 0xFF);
    value >>= 8;
  }
  return result;
}

void appendBlock(Items& items, const NyDbXrefObjectId& xrefId)
{
  const NyUInt64 reversed = reverseBytes(xrefId.handle().value());
  NyResBufPtr begin = NyResBuf::newRb(102);
  begin->setString(NyDbNames::kXrefObjectIdBegin);
  NyResBufPtr id = NyResBuf::newRb(330);
  id->setObjectId(xrefId.id());
  NyResBufPtr low = NyResBuf::newRb(90);
  low->setInt32(static_cast<NyInt32>(reversed & 0xFFFFFFFFu));
  NyResBufPtr high = NyResBuf::newRb(91);
  high->setInt32(static_cast<NyInt32>(reversed >> 32));
  NyResBufPtr end = NyResBuf::newRb(102);
  end->setString(NyDbNames::kXrefObjectIdEnd);
  items.insert(items.end(), {begin, id, low, high, end});
}

// The first item of the code that lies outside the xref-object-id block.
int findFree(const Items& items, int code)
{
  int begin = 0;
  int end = 0;
  const bool hasBlock = findBlock(items, begin, end);
  for (size_t i = 0; i < items.size(); ++i)
  {
    const int at = static_cast<int>(i);
    if (hasBlock && at >= begin && (end < 0 || at <= end)) continue;
    if (items[i]->restype() == code) return at;
  }
  return -1;
}

// The object a reference names, in this database or in the drawing its block record loads
// (external drawings are reached only once loaded, which the tree cannot do yet).
NyDbObjectId resolve(const NyDbXrefObjectId& xrefId)
{
  return xrefId.isXref() ? NyDbObjectId() : xrefId.id();
}

bool isViewRecord(const NyDbObjectId& id)
{
  return NyDbViewTableRecord::cast(id.openObject().get()) != nullptr;
}
} // namespace

void NyDbViewport::setViewAssociation(const NyDbXrefObjectId& viewId)
{
  assertWriteEnabled();
  if (!viewId.id().isValid()) throw NyError(eInvalidObjectId);
  if (!isViewRecord(resolve(viewId)))
    throw NyError(viewId.isXref() ? eInvalidXrefObjectId : eUnableToSetViewAssociation);
  Items items;
  readViews(this, items);
  ensureFlags(items);
  setFlag(items, 290, true);
  removeBlock(items);
  appendBlock(items, viewId);
  writeViews(this, items);
}

NyDbXrefObjectId NyDbViewport::getViewAssociation() const
{
  assertReadEnabled();
  NyDbXrefObjectId result;
  Items items;
  if (!readViews(this, items) || !flag(items, 290)) return result;
  int begin = 0;
  int end = 0;
  if (!findBlock(items, begin, end)) throw NyError(eUnableToGetViewAssociation);
  if (end < 0) return result;
  NyUInt64 reversed = 0;
  NyDbObjectId id;
  for (int i = begin + 1; i < end; ++i)
  {
    const NyResBuf* item = items[i].get();
    switch (item->restype())
    {
    case 90:
      reversed |= static_cast<NyUInt32>(item->getInt32());
      break;
    case 91:
      reversed |= static_cast<NyUInt64>(static_cast<NyUInt32>(item->getInt32())) << 32;
      break;
    case 330:
      id = item->getObjectId(database());
      break;
    default:
      throw NyError(eInvalidResBuf);
    }
  }
  const NyDbHandle handle(reverseBytes(reversed));
  if (handle.isNull())
    result.setLocalId(id);
  else
    result.setXrefId(id, handle);
  return result;
}

void NyDbViewport::removeViewAssociation()
{
  assertWriteEnabled();
  Items items;
  if (!readViews(this, items) || !flag(items, 290)) return;
  ensureFlags(items);
  setFlag(items, 290, false);
  removeBlock(items);
  writeViews(this, items);
}

void NyDbViewport::setAssociatedViewRecord(const NyDbObjectId& viewId)
{
  assertWriteEnabled();
  if (!viewId.isValid() || !isViewRecord(viewId)) throw NyError(eInvalidObjectId);
  Items items;
  readViews(this, items);
  ensureFlags(items);
  setFlag(items, 291, true);
  const int free = findFree(items, 330);
  if (free >= 0)
    items[free]->setObjectId(viewId);
  else
  {
    NyResBufPtr item = NyResBuf::newRb(330);
    item->setObjectId(viewId);
    items.insert(items.begin() + find(items, 292) + 1, item);
  }
  writeViews(this, items);
}

NyDbObjectId NyDbViewport::getAssociatedViewRecord() const
{
  assertReadEnabled();
  Items items;
  if (!readViews(this, items) || !flag(items, 291)) return NyDbObjectId();
  const int free = findFree(items, 330);
  if (free < 0) throw NyError(eUnableToGetViewAssociation);
  return items[free]->getObjectId(database());
}

void NyDbViewport::removeAssociatedViewRecord()
{
  assertWriteEnabled();
  Items items;
  if (!readViews(this, items) || !flag(items, 291)) return;
  ensureFlags(items);
  setFlag(items, 291, false);
  const int free = findFree(items, 330);
  if (free >= 0) items.erase(items.begin() + free);
  writeViews(this, items);
}

void NyDbViewport::setAssociatedBlockReference(const NyDbObjectId& referenceId)
{
  assertWriteEnabled();
  if (!referenceId.isValid() || !NyDbBlockReference::cast(referenceId.openObject().get()))
    throw NyError(eInvalidObjectId);
  Items items;
  readViews(this, items);
  ensureFlags(items);
  setFlag(items, 292, true);
  const int at = find(items, 331);
  if (at >= 0)
    items[at]->setObjectId(referenceId);
  else
  {
    NyResBufPtr item = NyResBuf::newRb(331);
    item->setObjectId(referenceId);
    const int free = findFree(items, 330);
    items.insert(items.begin() + (free >= 0 ? free : find(items, 292)) + 1, item);
  }
  writeViews(this, items);
}

NyDbObjectId NyDbViewport::getAssociatedBlockReference() const
{
  assertReadEnabled();
  Items items;
  if (!readViews(this, items) || !flag(items, 292)) return NyDbObjectId();
  const int at = find(items, 331);
  if (at < 0) throw NyError(eUnableToGetViewAssociation);
  return items[at]->getObjectId(database());
}

void NyDbViewport::removeAssociatedBlockReference()
{
  assertWriteEnabled();
  Items items;
  if (!readViews(this, items) || !flag(items, 292)) return;
  ensureFlags(items);
  setFlag(items, 292, false);
  const int at = find(items, 331);
  if (at >= 0) items.erase(items.begin() + at);
  writeViews(this, items);
}

bool NyDbViewport::isShadePlotWireframe() const
{
  assertReadEnabled();
  const NyDbViewportImpl* vp = viewportImpl();
  if (!vp->m_shadePlotId.isValid()) return vp->m_renderMode == 0 || vp->m_renderMode == 1;
  NyDbObjectPtr object = vp->m_shadePlotId.openObject();
  if (!object) return false;
  if (NyRxClass* settings = nyClassByName(L"AcDbRenderSettings"))
    if (object->isKindOf(settings)) return false;
  NySmartPtr<NyGiVisualStyle> style = NyGiVisualStyle::cast(object.get());
  if (!style) return false;
  const NyGiVisualStyle::Type type = style->styleType();
  if (type == NyGiVisualStyle::k2DWireframe || type == NyGiVisualStyle::k3DWireframe) return true;
  return style->faceStyle().faceStyleValue() == 0 &&
         style->edgeStyle().edgeModel() == NyGiEdgeStyle::kIsolines;
}

bool NyDbViewport::isShadePlotShaded() const
{
  return !isShadePlotWireframe();
}

NyResult NyDbViewport::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  return NyDbEntity::subGetTransformedCopy(xform, copy);
}
