// NyDbEntity for older file versions: the round-trip groups of the "ACAD" extended data that
// keep the lineweight, a true colour and the shadow flags through a save in a version that
// cannot hold them.
#include "NyDbEntity.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyErrorContext.h"
#include "NyResBuf.h"

#include <vector>

namespace
{
const wchar_t kLineWeightMarker[] = L"RTLwPs";
const wchar_t kTrueColorMarker[] = L"RTTcAl";
const wchar_t kShadowMarker[] = L"RTShadowFlags";
const wchar_t kNoColorName[] = L"$$NoName$$";
// The lineweight index travels shifted into the upper half of a byte.
constexpr int kLineWeightOffset = 128;
constexpr NyUInt8 kLineWeightByLayer = 29;
// Bits always set in the colour flags word; 0x4000 marks a colour object.
constexpr int kTrueColorFlags = 0x9200;

NyResBufPtr intItem(int code, int value)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  if (code == 1071)
    item->setInt32(value);
  else
    item->setInt16(static_cast<NyInt16>(value));
  return item;
}

// Puts a group directly behind the application item of the object's "ACAD" data.
void insertGroup(NyDbObject* object, const std::vector<NyResBufPtr>& group)
{
  std::vector<NyResBufPtr> items = nyDbResBufItems(object->xData(NyDbNames::kAcad));
  if (items.empty()) items.push_back(nyDbTextItem(1001, NyDbNames::kAcad));
  items.insert(items.begin() + 1, group.begin(), group.end());
  object->setXData(nyDbLinkResBufs(items).get());
}

// Index of the first 1000 item with that text, or -1.
int findMarker(const std::vector<NyResBufPtr>& items, const wchar_t* marker)
{
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i]->restype() == 1000 && items[i]->getString() == marker) return static_cast<int>(i);
  return -1;
}

bool hasCode(const std::vector<NyResBufPtr>& items, size_t index, int code)
{
  return index < items.size() && items[index]->restype() == code;
}

void warnInvalid(NyDbObject* object)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(object->database());
  if (services)
    services->warning(nyDbObjectDescription(object) + L": " + nyFormatMessageArgs(eInvalidResBuf));
}
} // namespace

void NyDbEntityImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  if (saveFormat != 0 || version <= NyDb::kDHL_1009) return;
  NyDbHostAppServices* services = nyDbAppServicesOf(object->database());
  if (services && !services->getSAVEROUNDTRIP()) return;

  if (m_lineWeightIndex != kLineWeightByLayer && version <= NyDb::kDHL_1014)
    insertGroup(object,
                {nyDbTextItem(1000, kLineWeightMarker),
                 intItem(1070, static_cast<NyInt8>(m_lineWeightIndex) + kLineWeightOffset)});
  if (m_color.colorMethod() == NyCmEntityColor::kByColor && version <= NyDb::kDHL_1015)
  {
    // Colour objects (colour books) are not kept by this implementation: the colour goes
    // without a name.
    const int flags = (m_color.colorIndex() & 0xFF) | kTrueColorFlags;
    insertGroup(object, {nyDbTextItem(1000, kTrueColorMarker), intItem(1070, flags),
                         intItem(1071, static_cast<NyInt32>(m_color.color())),
                         nyDbTextItem(1000, kNoColorName)});
  }
  if (shadowMode() != 0 && version <= NyDb::kDHL_1800)
    insertGroup(object, {nyDbTextItem(1000, kShadowMarker), intItem(1070, shadowMode())});
}

void NyDbEntityImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                    NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  std::vector<NyResBufPtr> items = nyDbResBufItems(object->xData(NyDbNames::kAcad));
  if (items.empty()) return;
  bool changed = false;
  auto remove = [&items](int first, size_t count) {
    items.erase(items.begin() + first, items.begin() + first + static_cast<std::ptrdiff_t>(count));
  };

  int at = findMarker(items, kLineWeightMarker);
  if (at >= 0)
  {
    changed = true;
    if (hasCode(items, at + 1, 1070))
    {
      m_lineWeightIndex = static_cast<NyUInt8>(items[at + 1]->getInt16() - kLineWeightOffset);
      remove(at, 2);
    }
    else
      warnInvalid(object);
  }

  at = findMarker(items, kTrueColorMarker);
  if (at >= 0)
  {
    changed = true;
    size_t consumed = 1;
    if (hasCode(items, at + 1, 1070) && hasCode(items, at + 2, 1071))
    {
      consumed = hasCode(items, at + 3, 1000) ? 4 : 3;
      const int flags = items[at + 1]->getInt16();
      // A colour changed since the save keeps its new value.
      if ((flags & 0xFF) == (m_color.colorIndex() & 0xFF))
      {
        try
        {
          m_color.setColor(static_cast<NyUInt32>(items[at + 2]->getInt32()));
        }
        catch (const NyError&)
        {
          warnInvalid(object);
        }
      }
    }
    else
    {
      consumed += hasCode(items, at + 1, 1070) ? 1 : 0;
      warnInvalid(object);
    }
    remove(at, consumed);
  }

  at = findMarker(items, kShadowMarker);
  if (at >= 0)
  {
    changed = true;
    if (hasCode(items, at + 1, 1070))
    {
      setShadowMode(items[at + 1]->getInt16());
      remove(at, 2);
    }
    else
      warnInvalid(object);
  }

  if (changed) object->setXData(nyDbLinkResBufs(items).get());
}

void NyDbEntityImpl::setXDataClearingAnnotative(NyDbObject* object, const NyResBuf* xdata)
{
  object->setXData(xdata);
  std::vector<NyResBufPtr> items = nyDbResBufItems(object->xData(NyDbNames::kAcadAnnotative));
  // Application name, data name, "{", then the two integers.
  if (!hasCode(items, 3, 1070) || !hasCode(items, 4, 1070)) return;
  items[4]->setInt16(0);
  object->setXData(nyDbLinkResBufs(items).get());
}
