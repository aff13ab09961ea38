// NyLyLayerFilter and its kinds: named filters that select layers of a drawing, arranged as a
// tree in which a nested filter only accepts the layers that its parent accepts.
//
// A filter holds a name, its nested filters and a filter expression, a text of relations such
// as NAME=="WALL*" joined by AND and OR and grouped by parentheses. The text is kept exactly as
// set, next to the tree parsed from it (an OR of AND-terms of relations); no text is ever made
// from a tree. NyLyRootFilter ("All") accepts every layer, NyLyInUseFilter ("All Used Layers")
// the layers in use; both are made by the system and never stored. NyLyLayerGroup accepts an
// explicit list of layers. Filters write themselves to a DXF filer as a short list of items and
// read themselves back from one.
#ifndef NY_LY_LAYER_FILTER_H
#define NY_LY_LAYER_FILTER_H

#include "NyArray.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbDxfFiler;
class NyDbLayerTableRecord;
class NyLyLayerFilterImpl;

// One relation: the layer's text for `property` must match the pattern `value`.
class NyLyRelExpr
{
public:
  virtual ~NyLyRelExpr() = default;
  // The pattern (right of "==").
  virtual const NyString& value() const = 0;
  // The keyword (left of "==").
  virtual const NyString& property() const = 0;
};

// An AND-term: holds when all its relations hold (an empty term holds).
class NyLyAndExpr
{
public:
  virtual ~NyLyAndExpr() = default;
  virtual const NyArray<NyLyRelExpr*>& relExpressions() const = 0;
};

// An OR of AND-terms: holds when one of them holds (an empty list holds).
class NyLyBoolExpr
{
public:
  virtual ~NyLyBoolExpr() = default;
  virtual const NyArray<NyLyAndExpr*>& andExpressions() const = 0;
};

class NyLyLayerFilter;
typedef NySmartPtr<NyLyLayerFilter> NyLyLayerFilterPtr;
typedef NyArray<NyLyLayerFilterPtr> NyLyLayerFilterArray;

// Registered as "AcLyLayerFilter", the name stored in drawings.
class NyLyLayerFilter : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyLyLayerFilter);

  NyLyLayerFilter();
  ~NyLyLayerFilter() override;

  virtual NyString name() const;
  // False (name kept) for a name holding any of < > / \ " : ; ? * | , = `; the empty name is
  // accepted.
  virtual bool setName(const NyString& name);
  virtual bool traitA() const;
  // Not owning; null for a top filter.
  virtual NyLyLayerFilter* parent() const;
  virtual const NyLyLayerFilterArray& nestedFilters() const;
  // Appends the filter (duplicates are not looked for) and makes this filter its parent.
  virtual void addNested(NyLyLayerFilter* filter);
  // Removes the filter's first occurrence, if any; its parent link is cleared in every case.
  virtual void removeNested(NyLyLayerFilter* filter);
  virtual bool traitB() const;
  // True for the filters that the system makes itself; such filters are not stored.
  virtual bool isGenerated() const;
  virtual bool traitC() const;
  virtual bool traitD() const;
  virtual bool traitE() const;
  // True for layer groups.
  virtual bool holdsLayerIds() const;
  // Whether the filter accepts the layer: never when the parent refuses it; else with no
  // expression yes, otherwise the expression's verdict.
  virtual bool filter(NyDbLayerTableRecord* layer) const;
  virtual NyString filterExpression() const;
  // The empty text removes the expression; otherwise eInvalidInput for a malformed text, which
  // keeps the previous text and tree.
  virtual NyResult setFilterExpression(const NyString& expression);
  // True when both are the same filter.
  virtual bool isSameAs(const NyLyLayerFilter* other) const;
  // Reads items until the filer's end: 300 the name, 301 the expression (neither failure is
  // reported), 90 dropped, anything else skipped; then keeps the filer's database for
  // evaluation. Always eOk.
  virtual NyResult readFrom(NyDbDxfFiler* filer);
  // 90 (version 1), 300 the name, 301 the expression text.
  virtual void writeTo(NyDbDxfFiler* filer) const;

  // The parsed expression; null without one.
  const NyLyBoolExpr* filterExpressionTree() const;

  NyLyLayerFilterImpl* filterImpl() const { return m_pImpl; }

protected:
  explicit NyLyLayerFilter(NyLyLayerFilterImpl* impl);

private:
  NyLyLayerFilter(const NyLyLayerFilter&) = delete;
  NyLyLayerFilter& operator=(const NyLyLayerFilter&) = delete;

  NyLyLayerFilterImpl* m_pImpl;
};

// "All": accepts every layer.
class NyLyRootFilter : public NyLyLayerFilter
{
public:
  NY_DECLARE_MEMBERS(NyLyRootFilter);

  NyLyRootFilter();

  bool traitA() const override { return false; }
  bool isGenerated() const override { return true; }
  bool traitD() const override { return false; }
  bool filter(NyDbLayerTableRecord* layer) const override;
};

// "All Used Layers": accepts the layers in use, whatever its parent or expression say.
class NyLyInUseFilter : public NyLyLayerFilter
{
public:
  NY_DECLARE_MEMBERS(NyLyInUseFilter);

  NyLyInUseFilter();

  bool traitA() const override { return false; }
  bool isGenerated() const override { return true; }
  bool traitD() const override { return false; }
  bool filter(NyDbLayerTableRecord* layer) const override;
};

// Registered as "AcLyLayerGroup": accepts the layers it lists (when its parent accepts them).
// An expression may be set but is never consulted or written.
class NyLyLayerGroup : public NyLyLayerFilter
{
public:
  NY_DECLARE_MEMBERS(NyLyLayerGroup);

  NyLyLayerGroup();

  // Appends the id (duplicates allowed).
  virtual void addLayerId(const NyDbObjectId& id);
  // Removes the id's first occurrence; nothing when absent.
  virtual void removeLayerId(const NyDbObjectId& id);
  virtual const NyArray<NyDbObjectId>& layerIds() const;
};

typedef NySmartPtr<NyLyLayerGroup> NyLyLayerGroupPtr;

#endif
