// NyGsBaseModel: the graphics model that views and devices hand their root drawables to: its
// render type and transform, the views it serves with their local indices, and the per-view
// records whose top bit marks the view invalid for the model.
//
// This is the part of the graphics cache that views and devices rely on; the cache nodes
// themselves are not kept yet, so the model answers no node for any drawable and views draw
// their root drawables directly.
#ifndef NY_GS_BASE_MODEL_H
#define NY_GS_BASE_MODEL_H

#include "Ge/NyGeMatrix3d.h"
#include "Gs/NyGsModel.h"
#include "NyArray.h"

class NyDbStub;
class NyGeExtents3d;
class NyGiDrawable;
class NyGsNode;
class NyGsViewImpl;

class NyGsBaseModel : public NyGsModel
{
public:
  NY_DECLARE_MEMBERS(NyGsBaseModel);

  // Opens a drawable by its persistent id (counted; null when it cannot).
  typedef NySmartPtr<NyGiDrawable> (*OpenDrawableFn)(NyDbStub* id);

  enum
  {
    kViewRecordInvalid = 0x80000000u
  };
  struct ViewRecord
  {
    NyUInt32 m_changes = 0; // view-property changes not yet acted on
    NyUInt32 m_flags = 0;
  };

  NyGsBaseModel();
  ~NyGsBaseModel() override;

  NyInt32 renderType() const override { return m_renderType; }
  void setRenderType(NyInt32 renderType) { m_renderType = renderType; }
  NyUInt32 flags() const { return m_flags; }
  void setFlags(NyUInt32 flags) { m_flags = flags; }

  void setTransform(const NyGeMatrix3d& xform);
  const NyGeMatrix3d& transform() const { return m_transform; }
  bool isIdentityTransform() const { return m_identity; }
  // Applies the model's transform to the extents when it has one.
  void transformExtents(NyGeExtents3d& extents) const;

  OpenDrawableFn openDrawableFn() const { return m_openDrawable; }
  void setOpenDrawableFn(OpenDrawableFn fn) { m_openDrawable = fn; }

  // Views served, each with its use count.
  void attachView(NyGsViewImpl* view);
  void detachView(NyGsViewImpl* view);
  NyUInt32 viewUseCount(const NyGsViewImpl* view) const;
  NyUInt32 numViews() const { return m_views.length(); }
  NyGsViewImpl* viewAt(NyUInt32 i) const { return m_views[i].m_pView; }

  // The view's index in the per-view arrays, given when the view is first asked for.
  NyUInt32 viewIndex(const NyGsViewImpl* view);
  NyUInt32 numViewRecords() const { return m_viewRecords.length(); }
  ViewRecord& viewRecord(NyUInt32 index);
  // True when the view's record holds view-property changes not yet acted on.
  bool hasPendingViewChange(NyUInt32 index) const;
  // Marks the view invalid for the model (the mask says what changed).
  void invalidateView(NyGsViewImpl* view, NyUInt32 mask);
  // Brings the view's record up to date with the view (made when missing).
  void updateViewProps(NyGsViewImpl* view);

  // Cache nodes are not kept: no drawable has one.
  NyGsNode* gsNodeOf(NyGiDrawable* drawable) const { return nullptr; }
  NyGsNode* newNode(NyGiDrawable* drawable) { return nullptr; }

private:
  struct ViewUse
  {
    NyGsViewImpl* m_pView = nullptr;
    NyUInt32 m_nUses = 0;
  };
  NyInt32 m_renderType = 0;
  NyUInt32 m_flags = 0;
  NyGeMatrix3d m_transform;
  bool m_identity = true;
  OpenDrawableFn m_openDrawable = nullptr;
  NyArray<ViewUse> m_views;
  NyArray<const NyGsViewImpl*> m_viewIds; // index = the view's index in the model
  NyArray<ViewRecord> m_viewRecords;
};

typedef NySmartPtr<NyGsBaseModel> NyGsBaseModelPtr;

#endif
