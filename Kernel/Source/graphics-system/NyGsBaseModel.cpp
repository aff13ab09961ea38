// NyGsBaseModel: the graphics model's views, per-view records and transform.
#include "Gs/NyGsBaseModel.h"

#include "Ge/NyGeExtents3d.h"
#include "NyError.h"

NY_CONS_DEFINE_MEMBERS(NyGsBaseModel, NyGsModel)

NyGsBaseModel::NyGsBaseModel() = default;
NyGsBaseModel::~NyGsBaseModel() = default;

void NyGsBaseModel::setTransform(const NyGeMatrix3d& xform)
{
  m_transform = xform;
  m_identity = xform == NyGeMatrix3d::identityMatrix;
}

void NyGsBaseModel::transformExtents(NyGeExtents3d& extents) const
{
  if (!m_identity) extents.transformBy(m_transform);
}

void NyGsBaseModel::attachView(NyGsViewImpl* view)
{
  for (ViewUse& use : m_views)
  {
    if (use.m_pView == view)
    {
      ++use.m_nUses;
      return;
    }
  }
  ViewUse use;
  use.m_pView = view;
  use.m_nUses = 1;
  m_views.append(use);
}

void NyGsBaseModel::detachView(NyGsViewImpl* view)
{
  for (NyUInt32 i = 0; i < m_views.length(); ++i)
  {
    if (m_views[i].m_pView != view) continue;
    if (--m_views[i].m_nUses == 0)
    {
      m_views.removeAt(i);
      // The view's per-view state goes with its last use; its index may serve another view.
      for (NyUInt32 j = 0; j < m_viewIds.length(); ++j)
      {
        if (m_viewIds[j] == view)
        {
          m_viewIds[j] = nullptr;
          if (j < m_viewRecords.length()) m_viewRecords[j] = ViewRecord();
        }
      }
    }
    return;
  }
}

NyUInt32 NyGsBaseModel::viewUseCount(const NyGsViewImpl* view) const
{
  for (const ViewUse& use : m_views)
    if (use.m_pView == view) return use.m_nUses;
  return 0;
}

NyUInt32 NyGsBaseModel::viewIndex(const NyGsViewImpl* view)
{
  NyUInt32 free = m_viewIds.length();
  for (NyUInt32 i = 0; i < m_viewIds.length(); ++i)
  {
    if (m_viewIds[i] == view) return i;
    if (!m_viewIds[i] && free == m_viewIds.length()) free = i;
  }
  if (free == m_viewIds.length())
    m_viewIds.append(view);
  else
    m_viewIds[free] = view;
  return free;
}

NyGsBaseModel::ViewRecord& NyGsBaseModel::viewRecord(NyUInt32 index)
{
  if (index >= m_viewRecords.length()) throw NyError(eInvalidIndex);
  return m_viewRecords[index];
}

bool NyGsBaseModel::hasPendingViewChange(NyUInt32 index) const
{
  return index < m_viewRecords.length() && m_viewRecords[index].m_changes != 0;
}

void NyGsBaseModel::invalidateView(NyGsViewImpl* view, NyUInt32 mask)
{
  NyUInt32 index = viewIndex(view);
  if (index < m_viewRecords.length()) m_viewRecords[index].m_flags |= kViewRecordInvalid;
}

void NyGsBaseModel::updateViewProps(NyGsViewImpl* view)
{
  NyUInt32 index = viewIndex(view);
  if (m_viewRecords.length() <= index) m_viewRecords.resize(index + 1, ViewRecord());
  m_viewRecords[index].m_changes = 0;
}
