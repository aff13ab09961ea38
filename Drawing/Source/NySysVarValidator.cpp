// NySysVarValidator: header-variable checks and the invalid-value error with its contexts.
#include "NySysVarValidator.h"

#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbSymbolTable.h"
#include "NyDbObjectId.h"
#include "NyResBuf.h"

#include <cmath>

namespace
{
NyResBuf* limit(int restype, double value)
{
  NyResBufPtr rb = NyResBuf::newRb(restype);
  if (restype == 5010)
    rb->setInt32(static_cast<NyInt32>(value));
  else
    rb->setDouble(value);
  NyResBuf* raw = rb.get();
  raw->addRef();
  return raw;
}
} // namespace

NyInvalidSysvarValueErrCtx::NyInvalidSysvarValueErrCtx(const NyString& name, NyResBuf* lower,
                                                       NyResBuf* upper)
    : m_name(name), m_pLower(lower), m_pUpper(upper)
{
}

NyInvalidSysvarValueErrCtx::~NyInvalidSysvarValueErrCtx()
{
  if (m_pLower) m_pLower->release();
  if (m_pUpper) m_pUpper->release();
}

NyString NyInvalidSysvarValueErrCtx::description() const
{
  NyString text;
  if (m_pLower->restype() == 5010)
  {
    const int lo = m_pLower->getInt32();
    const int hi = m_pUpper->getInt32();
    if (static_cast<NyInt64>(hi) == static_cast<NyInt64>(lo) + 1)
      text.format(L"Requires %d or %d only.", lo, hi);
    else
      text.format(L"Requires an integer between %d and %d.", lo, hi);
  }
  else
    text.format(L"Requires a real between %g and %g.", m_pLower->getDouble(),
                m_pUpper->getDouble());
  return text;
}

NyInvalidSysvarValueDefErrCtx::NyInvalidSysvarValueDefErrCtx(const NyString& name) : m_name(name) {}

NyString NyInvalidSysvarValueDefErrCtx::description() const
{
  NyString text;
  text.format(L"Cannot set %ls to that value.", static_cast<const wchar_t*>(m_name));
  return text;
}

NyError_InvalidSysvarValue::NyError_InvalidSysvarValue(const NyString& name)
{
  attach(new NyRxObjectImpl<NyInvalidSysvarValueDefErrCtx>(name));
}

NyError_InvalidSysvarValue::NyError_InvalidSysvarValue(const NyString& name, int lower, int upper)
{
  attach(
      new NyRxObjectImpl<NyInvalidSysvarValueErrCtx>(name, limit(5010, lower), limit(5010, upper)));
}

NyError_InvalidSysvarValue::NyError_InvalidSysvarValue(const NyString& name, double lower,
                                                       double upper)
{
  attach(
      new NyRxObjectImpl<NyInvalidSysvarValueErrCtx>(name, limit(5001, lower), limit(5001, upper)));
}

NyString NyError_InvalidSysvarValue::name() const
{
  if (auto* range = dynamic_cast<NyInvalidSysvarValueErrCtx*>(context())) return range->name();
  if (auto* plain = dynamic_cast<NyInvalidSysvarValueDefErrCtx*>(context())) return plain->name();
  return NyString();
}

void NySysVarValidator::refuse() const
{
  throw NyError_InvalidSysvarValue(NyString(m_name));
}

void NySysVarValidator::intRange(NyInt64 value, int lower, int upper) const
{
  if (value < lower || value > upper)
    throw NyError_InvalidSysvarValue(NyString(m_name), lower, upper);
}

void NySysVarValidator::realRange(double value, double lower, double upper) const
{
  // A NaN fails both comparisons and passes.
  if (lower > value || value > upper)
    throw NyError_InvalidSysvarValue(NyString(m_name), lower, upper);
}

void NySysVarValidator::realRangeWithTolerance(double value, double lower, double upper) const
{
  const double tol = 1e-10;
  if (value < lower - tol || value > upper + tol)
    throw NyError_InvalidSysvarValue(NyString(m_name), lower, upper);
}

void NySysVarValidator::positive(double value) const
{
  if (value <= 0.0) refuse();
}

void NySysVarValidator::notNegative(double value) const
{
  if (value < 0.0) refuse();
}

void NySysVarValidator::pointMode(NyInt16 value) const
{
  const NyUInt32 rest = static_cast<NyUInt32>(static_cast<NyInt32>(value)) & ~NyUInt32(0x60);
  if (rest > 4) refuse();
}

void NySysVarValidator::lineWeight(NyInt32 value, bool standardOnly) const
{
  static const NyInt32 kWeights[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                     70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  const size_t count = sizeof(kWeights) / sizeof(kWeights[0]) - (standardOnly ? 3 : 0);
  for (size_t i = 0; i < count; ++i)
    if (kWeights[i] == value) return;
  refuse();
}

namespace
{
// Opens the container for read and asks it whether it holds the id.
template <class Container> bool holds(const NyDbObjectId& containerId, const NyDbObjectId& value)
{
  NyDbObjectPtr object = containerId.safeOpenObject(NyDb::kForRead);
  const Container* container = Container::cast(object.get());
  if (!container) throw NyError(eNotThatKindOfClass);
  return container->has(value);
}
} // namespace

void NySysVarValidator::tableMember(const NyDbObjectId& value, const NyDbObjectId& table,
                                    bool nullAccepted) const
{
  if (nullAccepted && value.isNull()) return;
  if ((!m_pDatabase && !value.database()) || table.isNull()) refuse();
  if (!holds<NyDbSymbolTable>(table, value)) refuse();
}

void NySysVarValidator::dictionaryMember(const NyDbObjectId& value, const NyDbObjectId& dictionary,
                                         bool nullAccepted) const
{
  if (nullAccepted && value.isNull()) return;
  if ((!m_pDatabase && !value.database()) || dictionary.isNull()) refuse();
  if (!holds<NyDbDictionary>(dictionary, value)) refuse();
}
