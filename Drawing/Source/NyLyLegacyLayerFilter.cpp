// Filters of older drawings: the clauses composed from their patterns and state flags, and the
// conversion of one record into a filter.
#include "NyLyLayerFilterImpl.h"

#include "NyDbFiler.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
// The filer's next item has the code; the item stays pushed back. False at the end.
bool nextIs(NyDbDxfFiler* filer, int code)
{
  const int next = filer->nextItem();
  if (next <= 0) return false;
  filer->pushBackItem();
  return next == code;
}

bool readString(NyDbDxfFiler* filer, NyString& value)
{
  if (!nextIs(filer, 1)) return false;
  filer->nextItem();
  filer->rdString(value);
  return true;
}
} // namespace

NyString legacyPatternClause(const NyString& pattern, const NyString& prefix)
{
  if (pattern.isEmpty() || pattern == L"*") return NyString();
  NyString clause;
  int used = 0;
  int start = 0;
  const int length = pattern.getLength();
  for (int i = 0; i <= length; ++i)
  {
    if (i < length && pattern[i] != L',') continue;
    NyString piece = pattern.mid(start, i - start);
    start = i + 1;
    if (piece.isEmpty()) continue;
    if (piece[0] != L'"' && piece[0] != L'\'')
    {
      piece = NyString(L"\"") + piece;
      if (piece[piece.getLength() - 1] != L'"') piece += L"\"";
    }
    if (used++ > 0) clause += L" OR ";
    clause += prefix;
    clause += piece;
  }
  if (used >= 2) clause = NyString(L"(") + clause + L")";
  return clause;
}

void appendAndClause(NyString& expression, const NyString& clause)
{
  if (clause.isEmpty()) return;
  if (!expression.isEmpty()) expression += L" AND ";
  expression += clause;
}

NyString legacyStateClauses(NyInt16 flags)
{
  static const struct
  {
    NyUInt16 use;
    NyUInt16 value;
    const wchar_t* whenSet;
    const wchar_t* whenClear;
  } kPairs[] = {{0x1, 0x2, L"OFF==\"True\"", L"OFF==\"False\""},
                {0x4, 0x8, L"FROZEN==\"False\"", L"FROZEN==\"True\""},
                {0x10, 0x20, L"VPFROZEN==\"False\"", L"VPFROZEN==\"True\""},
                {0x40, 0x80, L"NEWVPFROZEN==\"False\"", L"NEWVPFROZEN==\"True\""},
                {0x100, 0x200, L"LOCKED==\"False\"", L"LOCKED==\"True\""},
                {0x400, 0x800, L"PLOTTABLE==\"False\"", L"PLOTTABLE==\"True\""}};
  const NyUInt16 bits = static_cast<NyUInt16>(flags);
  NyString clauses;
  for (const auto& pair : kPairs)
    if (bits & pair.use)
      appendAndClause(clauses, NyString((bits & pair.value) ? pair.whenSet : pair.whenClear));
  return clauses;
}

bool convertLegacyLayerFilterRecord(NyDbDxfFiler* filer, NyLyLayerFilter* target)
{
  NyString name, layers, colors, linetypes, lineweights, plotStyles;
  if (!readString(filer, name) || !readString(filer, layers) || !readString(filer, colors) ||
      !readString(filer, linetypes))
    return false;
  if (!nextIs(filer, 70)) return false;
  filer->nextItem();
  const NyInt16 flags = filer->rdInt16();
  if (!readString(filer, lineweights) || !readString(filer, plotStyles)) return false;

  NyString expression = legacyPatternClause(layers, L"NAME==");
  appendAndClause(expression, legacyPatternClause(colors, L"COLOR=="));
  appendAndClause(expression, legacyPatternClause(linetypes, L"LINETYPE=="));
  appendAndClause(expression, legacyStateClauses(flags));
  NyString weightClause = legacyPatternClause(lineweights, L"LINEWEIGHT==");
  weightClause.replace(L" mm", L"");
  appendAndClause(expression, weightClause);
  appendAndClause(expression, legacyPatternClause(plotStyles, L"PLOTSTYLENAME=="));

  NyRxClass* filterClass = NyLyLayerFilter::desc();
  if (filterClass == nullptr) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = filterClass->create();
  NyLyLayerFilterPtr filter(NyLyLayerFilter::cast(object.get()));
  if (filter.isNull()) throw NyError(eNotInitializedYet);
  filter->setName(name);
  if (filter->setFilterExpression(expression) != eOk) return false;
  target->addNested(filter.get());
  return true;
}
