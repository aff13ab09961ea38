// NyDbViewport extended data: the MVIEW group of the "ACAD" application that files before AC1015
// carry the view in, built from the viewport's fields and read back into them.
#include "NyDbViewport.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyResBuf.h"

#include <cmath>
#include <vector>

namespace
{
using Items = std::vector<NyResBufPtr>;

struct InvalidGroup
{
};

void add(Items& items, int code, const NyString& text)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setString(text);
  items.push_back(item);
}

void add(Items& items, int code, double value)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setDouble(value);
  items.push_back(item);
}

void addShort(Items& items, int value)
{
  NyResBufPtr item = NyResBuf::newRb(1070);
  item->setInt16(static_cast<NyInt16>(value));
  items.push_back(item);
}

void addPoint(Items& items, const NyGePoint3d& point)
{
  NyResBufPtr item = NyResBuf::newRb(1010);
  item->setPoint3d(point);
  items.push_back(item);
}

NyResBufPtr link(const Items& items)
{
  for (size_t i = 0; i + 1 < items.size(); ++i)
    items[i]->setNext(items[i + 1].get());
  if (!items.empty()) items.back()->setNext(nullptr);
  return items.empty() ? NyResBufPtr() : items.front();
}

// The items of a chain, each cut from its successor.
Items unlink(const NyResBuf* chain)
{
  Items items;
  for (const NyResBuf* item = chain; item; item = item->next().get())
  {
    NyResBufPtr copy = NyResBuf::newRb();
    copy->copyFrom(item);
    copy->setNext(nullptr);
    items.push_back(copy);
  }
  return items;
}

// Reads the group item by item; every step needs an item of the code.
class Reader
{
public:
  Reader(const Items& items, size_t at) : m_items(items), m_at(at) {}
  const NyResBuf& next(int code)
  {
    ++m_at;
    if (m_at >= m_items.size() || m_items[m_at]->restype() != code) throw InvalidGroup();
    return *m_items[m_at];
  }
  double real() { return next(1040).getDouble(); }
  int integer() { return next(1070).getInt16(); }
  size_t position() const { return m_at; }

private:
  const Items& m_items;
  size_t m_at;
};

bool isMview(const NyResBuf& item)
{
  return item.restype() == 1000 && item.getString() == L"MVIEW";
}
} // namespace

NyResBufPtr nyViewportMviewXData(const NyDbViewportImpl* vp, bool handles)
{
  Items items;
  add(items, 1000, NyString(L"MVIEW"));
  add(items, 1002, NyString(L"{"));
  addShort(items, 16);
  addPoint(items, vp->m_viewTarget);
  addPoint(items, NyGePoint3d(vp->m_viewDirection.x, vp->m_viewDirection.y, vp->m_viewDirection.z));
  for (double value : {vp->m_twistAngle, vp->m_viewHeight, vp->m_viewCenter.x, vp->m_viewCenter.y,
                       vp->m_lensLength, vp->m_frontClipDistance, vp->m_backClipDistance})
    add(items, 1040, value);
  addShort(items, static_cast<int>(vp->m_statusFlags & 0x1F));
  addShort(items, vp->m_circleSides);
  addShort(items, vp->statusBit(NyDbViewportImpl::kFastZoom) ? 1 : 0);
  addShort(items, (vp->statusBit(NyDbViewportImpl::kUcsIconVisible) ? 1 : 0) |
                      (vp->statusBit(NyDbViewportImpl::kUcsIconAtOrigin) ? 2 : 0));
  addShort(items, vp->statusBit(NyDbViewportImpl::kSnap) ? 1 : 0);
  addShort(items, vp->statusBit(NyDbViewportImpl::kGrid) ? 1 : 0);
  addShort(items, vp->statusBit(NyDbViewportImpl::kIsometricSnap) ? 1 : 0);
  addShort(items, vp->m_snapIsoPair);
  for (double value :
       {vp->m_snapAngle, vp->m_snapBasePoint.x, vp->m_snapBasePoint.y, vp->m_snapIncrement.x,
        vp->m_snapIncrement.y, vp->m_gridIncrement.x, vp->m_gridIncrement.y})
    add(items, 1040, value);
  addShort(items, vp->statusBit(NyDbViewportImpl::kHiddenLinePlot) ? 1 : 0);
  add(items, 1002, NyString(L"{"));
  for (const NyDbObjectId& id : vp->m_frozenLayers)
  {
    if (id.isNull() || id.isErased()) continue;
    if (handles)
    {
      add(items, 1003, id.getHandle().ascii());
      continue;
    }
    NyDbObjectPtr object = id.openObject();
    if (NyDbSymbolTableRecord* layer = NyDbSymbolTableRecord::cast(object.get()))
      add(items, 1003, layer->getName());
  }
  add(items, 1002, NyString(L"}"));
  add(items, 1002, NyString(L"}"));
  return link(items);
}

NyResBufPtr NyDbViewportImpl::xData(const NyString& appName) const
{
  NyResBufPtr stored = NyDbEntityImpl::xData(appName);
  if (!appName.isEmpty() && appName.iCompare(NyDbNames::kAcad) != 0) return stored;
  NyResBufPtr mview = nyViewportMviewXData(this, false);
  // Right after the stored "ACAD" application's name, else in front of everything.
  for (NyResBufPtr item = stored; item; item = item->next())
    if (item->restype() == 1001 && item->getString() == NyDbNames::kAcad)
    {
      mview->last()->setNext(item->next().get());
      item->setNext(mview.get());
      return stored;
    }
  NyResBufPtr head = NyResBuf::newRb(1001);
  head->setString(NyDbNames::kAcad);
  head->setNext(mview.get());
  if (stored) mview->last()->setNext(stored.get());
  return head;
}

void NyDbViewportImpl::setXData(const NyResBuf* chain, NyUInt32 limit)
{
  if (!chain) return;
  Items items = unlink(chain);
  size_t mview = 0;
  while (mview < items.size() && !isMview(*items[mview]))
    ++mview;
  if (mview == items.size())
  {
    NyDbEntityImpl::setXData(chain, limit);
    return;
  }
  size_t resume = items.size();
  try
  {
    Reader r(items, mview);
    r.next(1002);
    r.next(1070);
    m_viewTarget = r.next(1010).getPoint3d();
    const NyGePoint3d direction = r.next(1010).getPoint3d();
    m_viewDirection = NyGeVector3d(direction.x, direction.y, direction.z);
    m_twistAngle = r.real();
    m_viewHeight = r.real();
    m_viewCenter.x = r.real();
    m_viewCenter.y = r.real();
    m_lensLength = r.real();
    m_frontClipDistance = r.real();
    m_backClipDistance = r.real();
    const int mode = r.integer();
    setStatusBit(kPerspective, (mode & 1) != 0);
    setStatusBit(kFrontClip, (mode & 2) != 0);
    setStatusBit(kBackClip, (mode & 4) != 0);
    setStatusBit(kUcsFollow, (mode & 8) != 0);
    setStatusBit(kFrontClipNotAtEye, (mode & 16) != 0);
    m_circleSides = static_cast<NyUInt16>(r.integer());
    setStatusBit(kFastZoom, r.integer() != 0);
    const int icon = r.integer();
    setStatusBit(kUcsIconVisible, (icon & 1) != 0);
    setStatusBit(kUcsIconAtOrigin, (icon & 2) != 0);
    setStatusBit(kSnap, r.integer() != 0);
    setStatusBit(kGrid, r.integer() != 0);
    setStatusBit(kIsometricSnap, r.integer() != 0);
    m_snapIsoPair = static_cast<NyInt16>(r.integer());
    m_snapAngle = r.real();
    m_snapBasePoint.x = r.real();
    m_snapBasePoint.y = r.real();
    const double snapX = r.real();
    const double snapY = r.real();
    // A zero spacing would stall the snap: the old one stays.
    if (std::fabs(snapX) > 1e-10 && std::fabs(snapY) > 1e-10) m_snapIncrement = {snapX, snapY};
    m_gridIncrement.x = r.real();
    m_gridIncrement.y = r.real();
    setStatusBit(kHiddenLinePlot, r.integer() != 0);
    r.next(1002);
    // The frozen layers, by name (or handle), those that open.
    size_t at = r.position() + 1;
    NyDbObjectIdArray frozen;
    NyDbObjectPtr tableObject =
        m_pDatabase ? m_pDatabase->getLayerTableId().openObject() : NyDbObjectPtr();
    NyDbSymbolTable* layers = NyDbSymbolTable::cast(tableObject.get());
    for (; at < items.size() && items[at]->restype() == 1003; ++at)
    {
      if (isSet(kAwaitingTranslation) || !layers) continue;
      const NyDbObjectId id = layers->getAt(items[at]->getString());
      if (!id.isNull() && id.openObject()) frozen.append(id);
    }
    if (!isSet(kAwaitingTranslation))
    {
      m_frozenLayers.clear();
      for (const NyDbObjectId& id : frozen)
        if (!m_frozenLayers.contains(id)) m_frozenLayers.append(id);
    }
    // Up to the two closing braces; what lies between is dropped with the group.
    for (int brace = 0; brace < 2; ++brace)
    {
      while (at < items.size() && items[at]->restype() != 1002)
        ++at;
      if (at >= items.size() || items[at]->getString() != L"}") throw InvalidGroup();
      ++at;
    }
    resume = at;
  }
  catch (const InvalidGroup&)
  {
    resume = items.size();
  }
  catch (const NyError&)
  {
    resume = items.size();
  }
  Items kept(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(mview));
  kept.insert(kept.end(), items.begin() + static_cast<std::ptrdiff_t>(resume), items.end());
  NyDbEntityImpl::setXData(link(kept).get(), limit);
}
