// The working parts of the layer filters: the implementation objects behind the public filters,
// the expression tree classes, the expression parser and the helpers that turn a layer's
// lineweight and colour into the texts that relations match.
#ifndef NY_LY_LAYER_FILTER_IMPL_H
#define NY_LY_LAYER_FILTER_IMPL_H

#include "NyLyLayerFilter.h"

class NyCmColor;

class NyLyRelExprImpl : public NyLyRelExpr
{
public:
  NyLyRelExprImpl(const NyString& value, const NyString& property)
      : m_value(value), m_property(property)
  {
  }

  const NyString& value() const override { return m_value; }
  const NyString& property() const override { return m_property; }

  // The relation's verdict for the layer; `database` decides the active viewport of the
  // viewport keywords (may be null).
  bool evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const;

private:
  NyString m_value;
  NyString m_property;
};

class NyLyAndExprImpl : public NyLyAndExpr
{
public:
  NyLyAndExprImpl() = default;
  // Deletes every relation.
  ~NyLyAndExprImpl() override;

  const NyArray<NyLyRelExpr*>& relExpressions() const override { return m_relations; }
  // Takes ownership.
  void append(NyLyRelExpr* relation) { m_relations.append(relation); }
  // Appends a copy of every relation of the term.
  void appendCopies(const NyLyAndExpr& term);
  bool evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const;

private:
  NyLyAndExprImpl(const NyLyAndExprImpl&) = delete;
  NyLyAndExprImpl& operator=(const NyLyAndExprImpl&) = delete;

  NyArray<NyLyRelExpr*> m_relations;
};

class NyLyBoolExprImpl : public NyLyBoolExpr
{
public:
  // Takes ownership of the terms.
  explicit NyLyBoolExprImpl(const NyArray<NyLyAndExpr*>& terms) : m_terms(terms) {}
  // Deletes every AND-term.
  ~NyLyBoolExprImpl() override;

  const NyArray<NyLyAndExpr*>& andExpressions() const override { return m_terms; }
  bool evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const;

private:
  NyLyBoolExprImpl(const NyLyBoolExprImpl&) = delete;
  NyLyBoolExprImpl& operator=(const NyLyBoolExprImpl&) = delete;

  NyArray<NyLyAndExpr*> m_terms;
};

// Appends the AND-terms of the text (owned by the caller); eInvalidInput for a malformed text,
// which leaves the list as it was.
NyResult parseFilterExpression(const NyString& text, NyArray<NyLyAndExpr*>& terms);

// Whether the relation's pattern matches one of the texts of the lineweight (hundredths of a
// millimetre; -1 ByLayer, -2 ByBlock, -3 Default).
bool lineweightMatches(const NyLyRelExpr& relation, int lineweight);

// The colour's text for COLOR relations: its name when it has one, else by method.
NyString colorFilterText(const NyCmColor& color);

// Filters of older drawings: flat records of property patterns and state flags turned into
// expression texts.
//
// The clause of a comma-separated pattern: empty for the empty pattern and "*"; otherwise each
// non-empty piece, double-quoted unless it starts with a double quote or an apostrophe, behind
// the prefix, joined by " OR " and put in parentheses when there are two or more.
NyString legacyPatternClause(const NyString& pattern, const NyString& prefix);
// Appends " AND " (when the expression is not empty) and the clause; nothing for an empty
// clause.
void appendAndClause(NyString& expression, const NyString& clause);
// The clauses of the six (use, value) bit pairs of the state flags whose use bit is set.
NyString legacyStateClauses(NyInt16 flags);
// Reads one legacy record (name, layer name, colour and linetype patterns, group 70 flags,
// lineweight and plot style patterns, in that order) and, when it is complete and its composed
// expression parses, appends a new filter made through the registered filter class to
// `target`. False when the record gives no filter.
bool convertLegacyLayerFilterRecord(NyDbDxfFiler* filer, NyLyLayerFilter* target);

// The private part of a filter.
class NyLyLayerFilterImpl
{
public:
  NyLyLayerFilterImpl();
  virtual ~NyLyLayerFilterImpl();

  virtual NyString name() const { return m_name; }
  virtual bool setName(const NyString& name);
  virtual bool traitA() const { return true; }
  virtual NyLyLayerFilter* parent() const { return m_parent; }
  virtual const NyLyLayerFilterArray& nestedFilters() const { return m_nested; }
  virtual void addNested(NyLyLayerFilter* filter);
  virtual void removeNested(NyLyLayerFilter* filter);
  virtual bool traitB() const { return false; }
  virtual bool isGenerated() const { return false; }
  virtual bool traitC() const { return true; }
  virtual bool traitD() const { return true; }
  virtual bool traitE() const { return false; }
  virtual bool holdsLayerIds() const { return false; }
  virtual bool filter(NyDbLayerTableRecord* layer) const;
  virtual NyString filterExpression() const { return m_expression; }
  virtual const NyLyBoolExpr* filterExpressionTree() const { return m_tree; }
  virtual NyResult setFilterExpression(const NyString& expression);
  virtual bool isSameAs(const NyLyLayerFilterImpl* other) const { return other == this; }
  virtual NyResult readFrom(NyDbDxfFiler* filer);
  virtual void writeTo(NyDbDxfFiler* filer) const;

  void setParent(NyLyLayerFilter* parent) { m_parent = parent; }

protected:
  // Whether the parent, when there is one, accepts the layer.
  bool parentAccepts(NyDbLayerTableRecord* layer) const;

  NyString m_name;
  NyLyLayerFilter* m_parent;
  NyLyLayerFilterArray m_nested;
  NyString m_expression;
  NyLyBoolExprImpl* m_tree;
  NyDbDatabase* m_database;

private:
  NyLyLayerFilterImpl(const NyLyLayerFilterImpl&) = delete;
  NyLyLayerFilterImpl& operator=(const NyLyLayerFilterImpl&) = delete;
};

class NyLyGroupFilterImpl : public NyLyLayerFilterImpl
{
public:
  bool holdsLayerIds() const override { return true; }
  bool filter(NyDbLayerTableRecord* layer) const override;
  NyResult readFrom(NyDbDxfFiler* filer) override;
  void writeTo(NyDbDxfFiler* filer) const override;

  virtual void addLayerId(const NyDbObjectId& id) { m_layerIds.append(id); }
  virtual void removeLayerId(const NyDbObjectId& id) { m_layerIds.remove(id); }
  virtual const NyArray<NyDbObjectId>& layerIds() const { return m_layerIds; }

private:
  NyArray<NyDbObjectId> m_layerIds;
};

#endif
