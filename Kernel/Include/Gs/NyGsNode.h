// NyGsNode: the base of every graphics-cache node a model keeps for a drawable: the owning
// model, the drawable (by id or by address), the links of the model's per-type list and the
// flag word with the highlight, hide and changed-since-the-last-update state.
#ifndef NY_GS_NODE_H
#define NY_GS_NODE_H

#include "Gs/NyGsModel.h"

class NyGeExtents3d;
class NyGiBaseVectorizer;
class NyGiDrawable;
class NyGsBaseModel;
class NyGsViewImpl;
class NyDbStub;

// What nodeType() answers; it also indexes the model's node lists. Creation also takes the
// kinds from kGsLightNode on, which answer kGsEntityNode as their type.
enum NyGsNodeType
{
  kGsBlockNode = 0,
  kGsContainerNode = 1,
  kGsLayerNode = 2,
  kGsEntityNode = 3,
  kGsMaterialNode = 4,
  kGsNodeTypeCount = 5,
  kGsLightNode = 6,
  kGsBlockReferenceNode = 7,
  kGsMInsertBlockNode = 8
};

class NyGsNode : public NyGsCache
{
public:
  NY_DECLARE_MEMBERS(NyGsNode);

  enum NodeFlags : NyUInt32
  {
    kPersistentRef = 0x1, // the drawable reference is an object id
    kContainer = 0x2,     // a container-like node
    kHighlighted = 0x4,
    kHighlightedAll = 0x8, // highlighted as a whole branch
    kAttached = 0x10,      // registered as the drawable's cache node
    kHidden = 0x20,
    kHiddenAll = 0x40,
    kHiddenThird = 0x80,
    kHasHighlightStyle = 0x100, // the model holds a highlight-style entry for the node
    kChanged = 0x80000000u      // changed since the last update pass
  };

  // Nodes are owned by their model and never counted.
  void addRef() override {}
  void release() override {}

  NyGsBaseModel* model() const { return m_pOwnerModel; }
  // The drawable went away; the node stays in the model until the model deletes it.
  void forgetDrawable() { m_drawableRef = nullptr; }
  // The id (kPersistentRef) or address of the drawable; null once forgotten.
  const void* drawableRef() const { return m_drawableRef; }
  NyDbStub* drawableId() const;
  NyUInt32 nodeFlags() const { return m_nodeFlags; }
  void setNodeFlags(NyUInt32 bits, bool on)
  {
    m_nodeFlags = on ? (m_nodeFlags | bits) : (m_nodeFlags & ~bits);
  }
  bool isChanged() const { return (m_nodeFlags & kChanged) != 0; }

  virtual bool extents(NyGeExtents3d& extents) const = 0;
  virtual NyGsNodeType nodeType() const = 0;
  // mask 0 with no view: everything for every view.
  virtual void invalidate(NyGsNode* parent, NyGsViewImpl* view, NyUInt32 mask) = 0;
  // Draws the node's drawable through the vectorizer from the cached records, recording them
  // first when there are none; a root is drawn without its attributes, as views draw roots.
  virtual void display(NyGiBaseVectorizer& vectorizer, bool root) = 0;
  virtual void propagateLayerChanges(NyGsViewImpl* view) {}
  virtual void releaseUnloadedContent() {}
  virtual void highlight(bool doIt, bool wholeBranch, NyUInt32 style);
  virtual void hide(bool doIt, bool wholeBranch, bool third);
  // A base node knows no extents for a given view; with no view it answers extents().
  virtual bool extentsInView(NyGsViewImpl* view, NyGeExtents3d& extents) const;
  virtual int extentsWeight() const { return 0; }

  void attachToDrawable(const NyGiDrawable* drawable);
  void detachFromDrawable();
  void setHighlightStyle(NyUInt32 style);
  NyUInt32 highlightStyle() const;
  // extents (or extentsInView) carried through the model's transform when toWorld is set.
  bool worldExtents(NyGeExtents3d& extents, bool toWorld) const;

  NyGsNode* nextNode() const { return m_pNextNode; }
  NyGsNode* prevNode() const { return m_pPrevNode; }

  // Nodes come from and go back to the graphics-system node allocator.
  static void* operator new(size_t size);
  static void operator delete(void* p);

protected:
  NyGsNode(NyGsBaseModel* model, const NyGiDrawable* drawable);
  ~NyGsNode() override;

private:
  friend class NyGsBaseModel;
  NyGsNode* m_pPrevNode = nullptr;
  NyGsNode* m_pNextNode = nullptr;
  NyGsBaseModel* m_pOwnerModel;
  const void* m_drawableRef = nullptr;
  NyUInt32 m_nodeFlags = 0;
};

#endif
