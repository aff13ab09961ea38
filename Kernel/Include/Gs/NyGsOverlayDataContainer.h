// NyGsOverlayDataContainer: the per-overlay records that devices and views keep for the 13
// overlays (0 to 12) a device draws into, with use counts and the masks of active and wholly
// invalid overlays.
#ifndef NY_GS_OVERLAY_DATA_CONTAINER_H
#define NY_GS_OVERLAY_DATA_CONTAINER_H

#include "NyArray.h"
#include "NyError.h"

enum
{
  kNyGsNumOverlays = 13,
  kNyGsAllOverlays = 0x1FFF
};

// Data: the record kept per active overlay; its default construction gives the defaults.
template <class Data> class NyGsOverlayDataContainer
{
public:
  struct Entry
  {
    Data* m_pData = nullptr;
    NyUInt32 m_nRefs = 0;
  };

  NyGsOverlayDataContainer() { m_entries.reserve(1); }
  ~NyGsOverlayDataContainer()
  {
    for (NyUInt32 i = 0; i < m_entries.length(); ++i)
      delete m_entries[i].m_pData;
  }
  NyGsOverlayDataContainer(const NyGsOverlayDataContainer&) = delete;
  NyGsOverlayDataContainer& operator=(const NyGsOverlayDataContainer&) = delete;

  // One more use of the overlay; answers true when it became active by it.
  bool activate(NyUInt32 overlay)
  {
    if (overlay >= kNyGsNumOverlays) throw NyError(eInvalidIndex);
    if (m_entries.length() <= overlay) m_entries.resize(overlay + 1, Entry());
    Entry& entry = m_entries[overlay];
    if (entry.m_nRefs == 0) entry.m_pData = new Data();
    ++entry.m_nRefs;
    const bool wasActive = (m_activeMask & (1u << overlay)) != 0;
    m_activeMask |= 1u << overlay;
    return !wasActive;
  }
  // One use fewer; answers true when the overlay stopped being active by it.
  bool deactivate(NyUInt32 overlay)
  {
    if (overlay >= m_entries.length() || m_entries[overlay].m_nRefs == 0) return false;
    Entry& entry = m_entries[overlay];
    if (--entry.m_nRefs != 0) return false;
    delete entry.m_pData;
    entry.m_pData = nullptr;
    m_activeMask &= ~(1u << overlay);
    m_invalidMask &= ~(1u << overlay);
    return true;
  }

  bool isActive(NyUInt32 overlay) const
  {
    return overlay < kNyGsNumOverlays && (m_activeMask & (1u << overlay)) != 0;
  }
  // The record of an active overlay, null otherwise.
  Data* data(NyUInt32 overlay) const
  {
    return overlay < m_entries.length() ? m_entries[overlay].m_pData : nullptr;
  }
  NyUInt32 useCount(NyUInt32 overlay) const
  {
    return overlay < m_entries.length() ? m_entries[overlay].m_nRefs : 0;
  }
  NyUInt32 activeMask() const { return m_activeMask; }
  NyUInt32 invalidMask() const { return m_invalidMask; }
  void setInvalidMask(NyUInt32 mask) { m_invalidMask = mask; }

  // Calls f(overlay, data) for every active overlay of the mask, in ascending order.
  template <class F> void forEach(NyUInt32 mask, F f) const
  {
    const NyUInt32 selected = mask & m_activeMask;
    for (NyUInt32 i = 0; i < m_entries.length(); ++i)
    {
      if ((selected & (1u << i)) && m_entries[i].m_pData) f(i, *m_entries[i].m_pData);
    }
  }

private:
  NyArray<Entry> m_entries;
  NyUInt32 m_activeMask = 0;
  NyUInt32 m_invalidMask = 0;
};

#endif
