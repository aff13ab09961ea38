// NyGsBaseModel, NyGsModelReactor and NyGsBaseModelReactor: the graphics cache of one set of
// drawables. The model keeps one cache node per drawable that its views draw (five per-type
// lists, a registry by drawable id or address), turns change notifications into invalidation
// of nodes and screen regions, and holds what its views share: render type and transform,
// background and visual style, sectioning, option bits, the views it serves with their local
// indices and per-view records, and the reactors that may veto a change.
#ifndef NY_GS_BASE_MODEL_H
#define NY_GS_BASE_MODEL_H

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gs/NyGsModel.h"
#include "NyArray.h"

#include <map>
#include <unordered_map>
#include <vector>

class NyDbStub;
class NyGeExtents3d;
class NyGiDrawable;
class NyGiExtCalc;
class NyGiPathNode;
class NyGsDevice;
class NyGsLayerNode;
class NyGsNode;
class NyGsViewImpl;
class NyGsBaseModel;

// Asked before the model acts on a change of a drawable; false stops the notification.
class NyGsModelReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsModelReactor);
  virtual bool onAdded(NyGsModel*, NyGiDrawable*, NyGiDrawable* parent) { return true; }
  virtual bool onAdded(NyGsModel*, NyGiDrawable*, NyDbStub* parentId) { return true; }
  virtual bool onErased(NyGsModel*, NyGiDrawable*, NyGiDrawable* parent) { return true; }
  virtual bool onErased(NyGsModel*, NyGiDrawable*, NyDbStub* parentId) { return true; }
  virtual bool onModified(NyGsModel*, NyGiDrawable*, NyGiDrawable* parent) { return true; }
  virtual bool onModified(NyGsModel*, NyGiDrawable*, NyDbStub* parentId) { return true; }
  virtual bool onUnerased(NyGsModel*, NyGiDrawable*, NyGiDrawable* parent) { return true; }
  virtual bool onUnerased(NyGsModel*, NyGiDrawable*, NyDbStub* parentId) { return true; }
};

// The extended reactor: also asked before highlight, hide, transform and invalidation
// requests and property changes; each may veto by answering false, and the hide question may
// change the request through its references.
class NyGsBaseModelReactor : public NyGsModelReactor
{
public:
  NY_DECLARE_MEMBERS(NyGsBaseModelReactor);
  virtual bool onHighlight(NyGsModel*, const NyGiPathNode&, bool& doIt, NyUInt32& style)
  {
    return true;
  }
  virtual bool beforeHide(NyGsModel*, NyGsNode*, bool& doIt, bool& wholeBranch) { return true; }
  virtual bool onInvalidate(NyGsModel*, int kind) { return true; }
  virtual bool onInvalidate(NyGsModel*, NyGsViewImpl* view) { return true; }
  virtual bool onPropertyModified(NyGsModel*, int kind) { return true; }
};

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
  // Bits of the model's flag word.
  enum ModelFlags : NyUInt32
  {
    kTopLevelAdded = 0x1,      // a drawable was added without a parent since the views looked
    kIdentityTransform = 0x80, // the transform is the identity
    kUpdating = 0x100,         // an update pass over the model is running
    kDefaultFlags = 0xAE
  };
  // Kinds of notifyPropertyChanged.
  enum PropertyKind
  {
    kTransformProperty = 0,
    kRenderTypeProperty = 1,
    kBackgroundProperty = 2,
    kVisualStyleProperty = 3,
    kSectioningProperty = 4
  };
  // Kinds of invalidate(kind).
  enum InvalidationKind
  {
    kInvalidateNothing = 0,
    kInvalidateViewProps = 1,
    kInvalidateAll = 2,
    kInvalidateMaterials = 3,
    kInvalidateViews = 4
  };
  struct ViewRecord
  {
    NyUInt32 m_changes = 0; // view-property changes not yet acted on
    NyUInt32 m_flags = 0;
  };

  NyGsBaseModel();
  ~NyGsBaseModel() override;

  NyInt32 renderType() const override { return m_renderType; }
  // -3 to 9; NyError(eInvalidInput) outside.
  void setRenderType(NyInt32 renderType);
  NyUInt32 flags() const { return m_flags; }
  void setFlags(NyUInt32 flags) { m_flags = flags; }
  NyUInt32 modelOptions() const { return m_modelOptions; }
  void setModelOptions(NyUInt32 options) { m_modelOptions = options; }

  // A new transform invalidates every attached view.
  void setTransform(const NyGeMatrix3d& xform);
  const NyGeMatrix3d& transform() const { return m_transform; }
  bool isIdentityTransform() const { return (m_flags & kIdentityTransform) != 0; }
  // Applies the model's transform to the extents when it has one.
  void transformExtents(NyGeExtents3d& extents) const;
  void transformExtentsToWorld(NyGeExtents3d& extents) const { transformExtents(extents); }

  void setBackground(NyDbStub* id);
  NyDbStub* background() const { return m_backgroundId; }
  void setVisualStyle(NyDbStub* id);
  NyDbStub* visualStyle() const { return m_visualStyleId; }

  // Sectioning: a polyline of at least some length and an up vector (optionally a top and a
  // bottom height); false, with nothing changed, for a degenerate section.
  void setSectioning(bool enable);
  bool isSectioningEnabled() const { return m_sectioningEnabled; }
  bool setSectioning(const NyArray<NyGePoint3d>& points, const NyGeVector3d& up);
  bool setSectioning(const NyArray<NyGePoint3d>& points, const NyGeVector3d& up, double top,
                     double bottom);
  const NyArray<NyGePoint3d>& sectionPoints() const { return m_sectionPoints; }

  // Reactors, each once, in the order of adding.
  void addModelReactor(NyGsModelReactor* reactor);
  void removeModelReactor(NyGsModelReactor* reactor);
  NyUInt32 numReactors() const { return m_reactors.length(); }
  // Asks the extended reactors; false when one vetoes.
  bool notifyPropertyChanged(int kind);
  bool askBeforeHide(NyGsNode* node, bool& doIt, bool& wholeBranch);

  // Change notifications from the owner of the drawables (parent given as a drawable or id).
  void notifyAdded(NyGiDrawable* drawable, NyGiDrawable* parent);
  void notifyAdded(NyGiDrawable* drawable, NyDbStub* parentId);
  void notifyModified(NyGiDrawable* drawable, NyGiDrawable* parent);
  void notifyModified(NyGiDrawable* drawable, NyDbStub* parentId);
  void notifyErased(NyGiDrawable* drawable, NyGiDrawable* parent);
  void notifyErased(NyGiDrawable* drawable, NyDbStub* parentId);
  void notifyUnerased(NyGiDrawable* drawable, NyGiDrawable* parent);
  void notifyUnerased(NyGiDrawable* drawable, NyDbStub* parentId);
  // Highlight and hide of the drawable at the end of a path, as a whole (a path's selection
  // markers are not kept); the extended reactors may veto or change a highlight. A drawable
  // inside a block is shown by every reference to it: its status is not kept on the block's
  // shared node, and such a request changes nothing.
  void highlight(const NyGiPathNode& path, bool doIt, NyUInt32 style = 0);
  void hide(const NyGiPathNode& path, bool doIt, bool wholeBranch = false);
  // kind 0 to 4 (InvalidationKind); NyError(eInvalidInput) for any other.
  void invalidate(int kind);
  // One view (NyError_NotThatKindOfClass unless an NyGsViewImpl), or every view for null.
  void invalidate(NyGsView* view);
  // Invalidates the screen region of a node in every attached view (the whole view when the
  // node's extents are not known).
  void invalidateNodeRegion(NyGsNode* node);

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

  // Nodes. createNode makes a node of a kind (NyGsNodeType; the kinds 5 and past 8 raise
  // "unexpected gs node type") and attaches it to the drawable when asked.
  NyGsNode* createNode(int kind, const NyGiDrawable* drawable, bool attach);
  // The node of a drawable for this model, made when missing: a container node for a compound
  // drawable, a light node for a distant, point, spot or web light, a material node for a
  // drawable that describes itself with material traits, else an entity node.
  NyGsNode* nodeForDrawable(const NyGiDrawable* drawable);
  // The node of a drawable drawn inside another: as nodeForDrawable, but a compound drawable
  // (a block definition) gets a block node shared by everything that draws it.
  NyGsNode* nodeForNested(const NyGiDrawable* drawable);
  NyGsNode* nodeOfDrawable(const NyGiDrawable* drawable) const;
  NyGsNode* nodeOfKey(const void* key) const;
  void setNodeOfDrawable(const NyGiDrawable* drawable, NyGsNode* node);
  void unregisterNode(const void* key, NyGsNode* node);
  void addNode(NyGsNode* node);
  void deleteNode(NyGsNode* node);
  void clearNodes();
  NyGsNode* firstNode(int type) const;
  NyUInt32 numNodes(int type) const;
  // The node of a layer (opened by id through the open-drawable callback), made when missing.
  NyGsLayerNode* layerNode(NyDbStub* layerId);
  // Layer nodes whose traits are checked again at the next device update.
  NyUInt32 numPendingLayers() const { return static_cast<NyUInt32>(m_pendingLayers.size()); }
  void processPendingLayers();
  void propagateLayerChanges(NyGsDevice* device);

  void setHighlightStyleEntry(const NyGsNode* node, NyUInt32 style);
  NyUInt32 highlightStyleEntry(const NyGsNode* node) const;

  // The extents calculator that measures the nodes' records (made on first use).
  NyGiExtCalc* extentsCalculator();

  // Former names of nodeOfDrawable and nodeForDrawable.
  NyGsNode* gsNodeOf(NyGiDrawable* drawable) const { return nodeOfDrawable(drawable); }
  NyGsNode* newNode(NyGiDrawable* drawable) { return nodeForDrawable(drawable); }

private:
  struct ViewUse
  {
    NyGsViewImpl* m_pView = nullptr;
    NyUInt32 m_nUses = 0;
  };
  void modifiedImpl(NyGiDrawable* drawable, NyGiDrawable* parent);
  void erasedImpl(NyGiDrawable* drawable, NyGiDrawable* parent);
  void addedImpl(NyGiDrawable* drawable, NyGiDrawable* parent);
  NySmartPtr<NyGiDrawable> openParent(NyDbStub* parentId) const;
  NyGsNode* pathLeafNode(const NyGiPathNode& path) const;
  NyGsNode* makeNode(const NyGiDrawable* drawable, bool nested);
  template <class Ask> bool askReactors(Ask ask);

  NyInt32 m_renderType = 0;
  NyUInt32 m_flags = kDefaultFlags;
  NyUInt32 m_modelOptions = 7;
  NyGeMatrix3d m_transform;
  OpenDrawableFn m_openDrawable = nullptr;
  NyGsNode* m_nodeLists[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  NyUInt32 m_nodeCounts[5] = {0, 0, 0, 0, 0};
  std::unordered_map<const void*, NyGsNode*> m_registry;
  std::map<const NyGsNode*, NyUInt32> m_highlightStyles;
  NyArray<NyGsModelReactor*> m_reactors;
  NyArray<NyGsBaseModelReactor*> m_extReactors;
  std::vector<NyGsLayerNode*> m_pendingLayers;
  NyDbStub* m_backgroundId = nullptr;
  NyDbStub* m_visualStyleId = nullptr;
  bool m_sectioningEnabled = false;
  bool m_sectionTopBottom = false;
  NyArray<NyGePoint3d> m_sectionPoints;
  NyGeVector3d m_sectionUp;
  double m_sectionTop = 0.0;
  double m_sectionBottom = 0.0;
  NyGiExtCalc* m_pExtCalc = nullptr; // owned
  NyArray<ViewUse> m_views;
  NyArray<const NyGsViewImpl*> m_viewIds; // index = the view's index in the model
  NyArray<ViewRecord> m_viewRecords;
};

typedef NySmartPtr<NyGsBaseModel> NyGsBaseModelPtr;

#endif
