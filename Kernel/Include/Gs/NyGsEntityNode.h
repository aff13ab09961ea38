// NyGsEntityNode and its records (NyGsEntityNode::Metafile): the cache node of one drawable,
// which remembers what the drawable set as its attributes and what it drew, and plays both
// back instead of asking the drawable again; NyGsContainerNode and NyGsBlockNode keep the
// drawing of a compound drawable (a layout's root, a block definition) the same way.
//
// A record holds the calls the drawable made on its traits and geometry, in order, with their
// arguments copied. A nested drawable with an id is recorded as a reference to its own node,
// so that a block definition drawn by many references has one node and one record, and a
// change of one entity drops only that entity's record. Played back, a record makes the same
// calls on the vectorizer, which resolves by-layer and by-block traits, transforms and clips
// them as it would for the drawable itself. A drawing that depends on the view (a viewport
// draw, a deviation or drag query, point clouds and a few rare primitives) is not recorded:
// the node is marked volatile and its drawable draws itself at every update.
#ifndef NY_GS_ENTITY_NODE_H
#define NY_GS_ENTITY_NODE_H

#include "Ge/NyGeExtents3d.h"
#include "Gs/NyGsNode.h"

class NyGiContext;
class NyGiGeometry;
class NyGiSubEntityTraits;

class NyGsEntityNode : public NyGsNode
{
public:
  NY_DECLARE_MEMBERS(NyGsEntityNode);

  enum EntityFlags : NyUInt32
  {
    kEntityExtentsValid = 0x200,
    kEntityVolatile = 0x4000,
    kEntityExtentsInvalid = 0x20000,
    kEntityInBlock = 0x40000000 // drawn inside a block: its extents are in the block's space
  };

  // A recorded part of a drawing: the attributes a drawable set, or what its world draw drew.
  class Metafile : public NyRxObject
  {
  public:
    // The flags setAttributes answered, or 1 when worldDraw answered true.
    virtual NyUInt32 answer() const = 0;
    virtual int regenType() const = 0;
    // Calls recorded, primitives among them, nested drawables (by node or inline).
    virtual NyUInt32 numCalls() const = 0;
    virtual NyUInt32 numPrimitives() const = 0;
    virtual NyUInt32 numNested() const = 0;
    // Makes the recorded calls again; geometry may be null for an attributes record. Nested
    // drawables with an id are drawn through their nodes of the model, opened through the
    // context when the model has no node for them.
    virtual void play(NyGiSubEntityTraits* traits, NyGiGeometry* geometry,
                      NyGiContext* context) const = 0;

  protected:
    Metafile() = default;
  };
  typedef NySmartPtr<Metafile> MetafilePtr;

  NyGsEntityNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);
  ~NyGsEntityNode() override;

  bool extents(NyGeExtents3d& extents) const override;
  NyGsNodeType nodeType() const override { return kGsEntityNode; }
  void invalidate(NyGsNode* parent, NyGsViewImpl* view, NyUInt32 mask) override;
  void display(NyGiBaseVectorizer& vectorizer, bool root) override;
  int extentsWeight() const override { return static_cast<int>(m_weightAndMarks & 0xFF); }

  virtual bool isReference() const { return false; }
  virtual bool isLight() const { return false; }
  // True unless the cached drawing holds some call.
  bool isEmpty() const;
  bool isVolatile() const { return (nodeFlags() & kEntityVolatile) != 0; }

  Metafile* attributesRecord() const { return m_attributes.get(); }
  Metafile* drawingRecord() const { return m_drawing.get(); }
  void setAttributesRecord(Metafile* record) { m_attributes = record; }
  // Stores the drawing record and measures it (in the node's own coordinates).
  void setDrawingRecord(Metafile* record, NyGiContext* context);
  // Drops both records, so that the drawable is asked again at the next update.
  void clearRecords();

  // What a vectorizer hands to the drawing code in place of the node's drawable: a stand-in
  // that answers as the drawable and plays the records (recording them first when missing).
  class StandInUser
  {
  public:
    virtual void use(NyGiDrawable* standIn) = 0;

  protected:
    ~StandInUser() = default;
  };
  void withStandIn(const NyGiDrawable* drawable, NyGiContext* context, StandInUser& user);
  // True for the stand-ins and record players of the cache.
  static bool isStandIn(const NyGiDrawable* drawable);

private:
  MetafilePtr m_attributes;
  MetafilePtr m_drawing;
  NyGeExtents3d m_nodeExtents;
  NyUInt32 m_weightAndMarks = 0;
};

// The node of a compound drawable drawn as a root of a view (a layout's block).
class NyGsContainerNode : public NyGsEntityNode
{
public:
  NY_DECLARE_MEMBERS(NyGsContainerNode);
  NyGsContainerNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);
  NyGsNodeType nodeType() const override { return kGsContainerNode; }
};

// The node of a block definition, shared by every reference that draws the block.
class NyGsBlockNode : public NyGsEntityNode
{
public:
  NY_DECLARE_MEMBERS(NyGsBlockNode);
  NyGsBlockNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);
  NyGsNodeType nodeType() const override { return kGsBlockNode; }
};

// The nodes of lights and materials: lights cache their drawing as entities do; a material
// draws nothing and keeps no record.
class NyGsLightNode : public NyGsEntityNode
{
public:
  NY_DECLARE_MEMBERS(NyGsLightNode);
  NyGsLightNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);
  bool isLight() const override { return true; }
};

class NyGsMaterialNode : public NyGsNode
{
public:
  NY_DECLARE_MEMBERS(NyGsMaterialNode);
  NyGsMaterialNode(NyGsBaseModel* model, const NyGiDrawable* drawable, bool attach);
  bool extents(NyGeExtents3d&) const override { return false; }
  NyGsNodeType nodeType() const override { return kGsMaterialNode; }
  void invalidate(NyGsNode*, NyGsViewImpl*, NyUInt32) override {}
  void display(NyGiBaseVectorizer&, bool) override {}
};

#endif
