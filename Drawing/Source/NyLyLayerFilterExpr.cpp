// Layer filter expressions: the parser (an OR of AND-terms, AND binding tighter than OR), the
// tree classes and the evaluation of a tree against one layer.
#include "NyLyLayerFilterImpl.h"

#include "NyCmColor.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyError.h"
#include "NyWildcard.h"

#include <cwchar>

namespace
{
const wchar_t kWhiteSpace[] = L" \t\r\n";
// Blanks and double quotes around a relation's value.
const wchar_t kValueTrim[] = L" \t\"";

typedef NyArray<NyLyAndExpr*> TermList;

void deleteFrom(TermList& terms, NyUInt32 start)
{
  for (NyUInt32 i = start; i < terms.length(); ++i)
  {
    delete terms[i];
    terms[i] = nullptr;
  }
  terms.setLogicalLength(start);
}

NyString trimmed(NyString text, const wchar_t* set)
{
  text.trimLeft(set);
  text.trimRight(set);
  return text;
}

bool startsWithNoCase(const NyString& text, const wchar_t* word)
{
  const int length = static_cast<int>(std::wcslen(word));
  return text.getLength() >= length && text.left(length).iCompare(word) == 0;
}

// The closing parenthesis that matches the one at 0, outside double quotes; -1 for none.
int matchingParenthesis(const NyString& text)
{
  int depth = 0;
  bool quoted = false;
  for (int i = 0; i < text.getLength(); ++i)
  {
    const wchar_t ch = text[i];
    if (ch == L'"')
      quoted = !quoted;
    else if (!quoted && ch == L'(')
      ++depth;
    else if (!quoted && ch == L')')
    {
      if (--depth == 0) return i;
    }
  }
  return -1;
}

NyLyRelExprImpl* parseRelation(const NyString& text)
{
  const int equals = text.find(L"==");
  if (equals < 0) return new NyLyRelExprImpl(trimmed(text, kValueTrim), NyString());
  return new NyLyRelExprImpl(trimmed(text.mid(equals + 2), kValueTrim),
                             trimmed(text.left(equals), kWhiteSpace));
}

NyResult parseExpression(NyString s, TermList& terms);

// Parses one term at the start of `s` into `terms` and removes it from `s`.
NyResult parseTerm(NyString& s, TermList& terms)
{
  s.trimLeft(kWhiteSpace);
  if (s.isEmpty()) return eInvalidInput;
  NyResult result = eOk;
  int consumed = 0;
  if (s[0] == L'(')
  {
    const int close = matchingParenthesis(s);
    if (close < 0) return eInvalidInput;
    result = parseExpression(s.mid(1, close - 1), terms);
    consumed = close + 1;
  }
  else
  {
    const int open = s.find(L'"');
    if (open < 0) return eInvalidInput;
    const int close = s.find(L'"', open + 1);
    if (close < 0) return eInvalidInput;
    NyLyAndExprImpl* term = new NyLyAndExprImpl();
    term->append(parseRelation(s.left(close + 1)));
    terms.append(term);
    consumed = close + 1;
  }
  s = trimmed(s.mid(consumed), kWhiteSpace);
  return result;
}

// Appends the terms of `s`; on failure everything this call appended is deleted again.
NyResult parseExpression(NyString s, TermList& terms)
{
  const NyUInt32 start = terms.length();
  TermList current;
  TermList next;
  auto fail = [&]()
  {
    deleteFrom(terms, start);
    deleteFrom(current, 0);
    deleteFrom(next, 0);
    return eInvalidInput;
  };
  if (parseTerm(s, current) != eOk) return fail();
  for (;;)
  {
    if (s.isEmpty())
    {
      terms.append(current);
      return eOk;
    }
    if (startsWithNoCase(s, L"AND"))
    {
      s = s.mid(3);
      if (parseTerm(s, next) != eOk) return fail();
      TermList product;
      for (NyLyAndExpr* a : current)
        for (NyLyAndExpr* b : next)
        {
          NyLyAndExprImpl* term = new NyLyAndExprImpl();
          term->appendCopies(*a);
          term->appendCopies(*b);
          product.append(term);
        }
      deleteFrom(current, 0);
      deleteFrom(next, 0);
      current = product;
    }
    else if (startsWithNoCase(s, L"OR"))
    {
      terms.append(current);
      current = TermList();
      s = s.mid(3);
      if (parseTerm(s, next) != eOk) return fail();
      current.append(next);
      next = TermList();
    }
    else
      return fail();
  }
}

NyString yesNo(bool value)
{
  return value ? NyString(L"True") : NyString(L"False");
}

NyString linetypeName(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
  NyDbLinetypeTableRecord* record = NyDbLinetypeTableRecord::cast(object.get());
  if (record == nullptr)
    throw NyError_NotThatKindOfClass(object->isA(), NyDbLinetypeTableRecord::desc());
  return record->getName();
}

// The name under which the layer's plot style placeholder is kept; empty without one.
NyString plotStyleName(const NyDbLayerTableRecord* layer)
{
  const NyDbObjectId id = layer->plotStyleNameId();
  if (id.isNull()) return NyString();
  NyDbObjectPtr placeholder = id.openObject(NyDb::kForRead);
  if (placeholder.isNull()) return NyString();
  NyDbObjectPtr owner = placeholder->ownerId().openObject(NyDb::kForRead);
  NyDbDictionary* dictionary = NyDbDictionary::cast(owner.get());
  return dictionary ? dictionary->nameAt(id) : NyString();
}

// The layer's transparency as a whole percentage. Layers carry no transparency of their own
// here, which reads as full opacity.
NyString transparencyText(const NyDbLayerTableRecord*)
{
  return NyString(L"0");
}

// Whether a paper-space viewport is active for the viewport keywords: no database or model
// space active means none; so does a layout without viewports.
bool hasActiveViewport(NyDbDatabase* database)
{
  if (database == nullptr) return false;
  if (NyDbDatabaseImpl::getImpl(database)->m_TILEMODE) return false;
  NyDbObjectPtr space = database->getPaperSpaceId().safeOpenObject(NyDb::kForRead);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(space.get());
  if (block == nullptr)
    throw NyError_NotThatKindOfClass(space->isA(), NyDbBlockTableRecord::desc());
  // Layouts keep no viewport list here, so a paper space layout has no viewport to consult.
  return false;
}

bool matches(const NyString& text, const NyString& pattern)
{
  return nyWildcardMatch(text, pattern);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Tree classes

NyLyAndExprImpl::~NyLyAndExprImpl()
{
  for (NyUInt32 i = 0; i < m_relations.length(); ++i)
  {
    delete m_relations[i];
    m_relations[i] = nullptr;
  }
}

void NyLyAndExprImpl::appendCopies(const NyLyAndExpr& term)
{
  for (const NyLyRelExpr* relation : term.relExpressions())
    m_relations.append(new NyLyRelExprImpl(relation->value(), relation->property()));
}

bool NyLyAndExprImpl::evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const
{
  bool result = true;
  for (const NyLyRelExpr* relation : m_relations)
  {
    const bool holds = static_cast<const NyLyRelExprImpl*>(relation)->evaluate(layer, database);
    result = result && holds;
  }
  return result;
}

NyLyBoolExprImpl::~NyLyBoolExprImpl()
{
  deleteFrom(m_terms, 0);
}

bool NyLyBoolExprImpl::evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const
{
  if (m_terms.isEmpty()) return true;
  bool result = false;
  for (const NyLyAndExpr* term : m_terms)
  {
    const bool holds = static_cast<const NyLyAndExprImpl*>(term)->evaluate(layer, database);
    result = result || holds;
  }
  return result;
}

bool NyLyRelExprImpl::evaluate(NyDbLayerTableRecord* layer, NyDbDatabase* database) const
{
  const NyString& p = m_property;
  if (p == L"USED") return matches(yesNo(layer->isInUse()), m_value);
  if (p == L"NAME") return matches(layer->getName(), m_value);
  if (p == L"LOCKED") return matches(yesNo(layer->isLocked()), m_value);
  if (p == L"PLOTTABLE") return matches(yesNo(layer->isPlottable()), m_value);
  if (p == L"LINETYPE") return matches(linetypeName(layer->linetypeObjectId()), m_value);
  if (p == L"LINEWEIGHT") return lineweightMatches(*this, layer->lineWeight());
  if (p == L"COLOR") return matches(colorFilterText(layer->color()), m_value);
  if (p == L"OFF") return matches(yesNo(layer->isOff()), m_value);
  if (p == L"FROZEN") return matches(yesNo(layer->isFrozen()), m_value);
  if (p == L"PLOTSTYLENAME") return matches(plotStyleName(layer), m_value);
  if (p == L"TRANSPARENCY") return matches(transparencyText(layer), m_value);
  if (p == L"NEWVPFROZEN") return matches(yesNo(layer->isFrozenInNewViewports()), m_value);
  if (p.getLength() >= 3 && p[0] == L'V' && p[1] == L'P')
  {
    if (!hasActiveViewport(database)) return true;
    // An active viewport would give the layer's values in it; without overrides those are
    // the layer's own.
    if (p == L"VPFROZEN") return matches(yesNo(false), m_value);
    if (p == L"VPCOLOR") return matches(layer->color().colorNameForDisplay(), m_value);
    if (p == L"VPLINETYPE") return matches(linetypeName(layer->linetypeObjectId()), m_value);
    if (p == L"VPLINEWEIGHT") return lineweightMatches(*this, layer->lineWeight());
    if (p == L"VPPLOTSTYLENAME") return matches(plotStyleName(layer), m_value);
    if (p == L"VPTRANSPARENCY") return matches(transparencyText(layer), m_value);
    if (p == L"VPOVERRIDES") return matches(yesNo(false), m_value);
    return matches(NyString(), m_value);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Parser and texts

NyResult parseFilterExpression(const NyString& text, NyArray<NyLyAndExpr*>& terms)
{
  return parseExpression(text, terms);
}

bool lineweightMatches(const NyLyRelExpr& relation, int lineweight)
{
  static const struct
  {
    int weight;
    const wchar_t* texts[3];
  } kTexts[] = {{0, {L"0", L"0.0", L"0.00"}},
                {5, {L"0.05"}},
                {9, {L"0.09"}},
                {13, {L"0.13"}},
                {15, {L"0.15"}},
                {18, {L"0.18"}},
                {20, {L"0.2", L"0.20"}},
                {25, {L"0.25"}},
                {30, {L"0.3", L"0.30"}},
                {35, {L"0.35"}},
                {40, {L"0.4", L"0.40"}},
                {50, {L"0.5", L"0.50"}},
                {53, {L"0.53"}},
                {60, {L"0.6", L"0.60"}},
                {70, {L"0.7", L"0.70"}},
                {80, {L"0.8", L"0.80"}},
                {90, {L"0.9", L"0.90"}},
                {100, {L"1.0", L"1", L"1.00"}},
                {106, {L"1.06"}},
                {120, {L"1.2", L"1.20"}},
                {140, {L"1.4", L"1.40"}},
                {158, {L"1.58"}},
                {200, {L"2", L"2.0", L"2.00"}},
                {211, {L"2.11"}},
                {-1, {L"ByLayer"}},
                {-2, {L"ByBlock"}},
                {-3, {L"Default"}}};
  for (const auto& row : kTexts)
  {
    if (row.weight != lineweight) continue;
    for (const wchar_t* text : row.texts)
      if (text != nullptr && nyWildcardMatch(NyString(text), relation.value())) return true;
    return false;
  }
  return nyWildcardMatch(NyString(), relation.value());
}

NyString colorFilterText(const NyCmColor& color)
{
  const NyString name = color.colorName();
  if (!name.isEmpty()) return name;
  NyString text;
  switch (color.colorMethod())
  {
  case NyCmEntityColor::kByLayer:
    return NyString(L"BYLAYER");
  case NyCmEntityColor::kByBlock:
    return NyString(L"BYBLOCK");
  case NyCmEntityColor::kByColor:
    text.format(L"%d,%d,%d", color.red(), color.green(), color.blue());
    return text;
  case NyCmEntityColor::kByACI:
  case NyCmEntityColor::kByPen:
  case NyCmEntityColor::kForeground:
  case NyCmEntityColor::kByDgnIndex:
    text.format(L"%d", static_cast<int>(color.colorIndex()));
    return text;
  case NyCmEntityColor::kNone:
    return NyString(L"None");
  default:
    return NyString();
  }
}
