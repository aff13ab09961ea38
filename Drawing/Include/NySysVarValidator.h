// NySysVarValidator: the checks a header-variable setter runs on a new value, and the error that
// refuses one (NyError_InvalidSysvarValue with its two contexts).
//
// A refusal carries the variable's name; integer and real ranges also carry their two limits,
// lower first, as result buffers (5010 for integers, 5001 for reals). The code is always
// eInvalidInput.
#ifndef NY_SYS_VAR_VALIDATOR_H
#define NY_SYS_VAR_VALIDATOR_H

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyTypes.h"

class NyDbDatabase;
class NyDbObjectId;
class NyResBuf;

// A range refusal: the name with the two limits.
class NyInvalidSysvarValueErrCtx : public NyErrorContext
{
public:
  NyInvalidSysvarValueErrCtx(const NyString& name, NyResBuf* lower, NyResBuf* upper);
  ~NyInvalidSysvarValueErrCtx() override;
  NyString description() const override;
  NyResult code() const override { return eInvalidInput; }
  const NyString& name() const { return m_name; }
  const NyResBuf* lower() const { return m_pLower; }
  const NyResBuf* upper() const { return m_pUpper; }

private:
  NyString m_name;
  NyResBuf* m_pLower;
  NyResBuf* m_pUpper;
};

// A value refusal: the name only ("Cannot set %s to that value.").
class NyInvalidSysvarValueDefErrCtx : public NyErrorContext
{
public:
  explicit NyInvalidSysvarValueDefErrCtx(const NyString& name);
  NyString description() const override;
  NyResult code() const override { return eInvalidInput; }
  const NyString& name() const { return m_name; }

private:
  NyString m_name;
};

class NyError_InvalidSysvarValue : public NyError
{
public:
  explicit NyError_InvalidSysvarValue(const NyString& name);
  NyError_InvalidSysvarValue(const NyString& name, int lower, int upper);
  NyError_InvalidSysvarValue(const NyString& name, double lower, double upper);
  // The refused variable's name.
  NyString name() const;
};

// The checks of one setter call: the variable's name, the database and the checks over the new
// value. Each check returns or throws NyError_InvalidSysvarValue.
class NySysVarValidator
{
public:
  NySysVarValidator(const wchar_t* name, NyDbDatabase* database)
      : m_name(name), m_pDatabase(database)
  {
  }

  void refuse() const;
  // Both ends allowed.
  void intRange(NyInt64 value, int lower, int upper) const;
  void realRange(double value, double lower, double upper) const;
  // The range widened by 1e-10 on both sides; the limits reported are the plain ones.
  void realRangeWithTolerance(double value, double lower, double upper) const;
  void positive(double value) const;
  void notNegative(double value) const;
  // Bits 5 and 6 cleared, the rest must be 0 ... 4.
  void pointMode(NyInt16 value) const;
  // A standard lineweight, or -1, -2, -3 unless `standardOnly`.
  void lineWeight(NyInt32 value, bool standardOnly = false) const;
  // The id must be a record of the symbol table, or an entry of the dictionary (a null id is
  // accepted at once when `nullAccepted`). The container is opened for read: its open error
  // passes through, an object of another class throws NyError(eNotThatKindOfClass); without a
  // container nothing can be a member and the value is refused.
  void tableMember(const NyDbObjectId& value, const NyDbObjectId& table, bool nullAccepted) const;
  void dictionaryMember(const NyDbObjectId& value, const NyDbObjectId& dictionary,
                        bool nullAccepted) const;

  const wchar_t* name() const { return m_name; }
  NyDbDatabase* database() const { return m_pDatabase; }

private:
  const wchar_t* m_name;
  NyDbDatabase* m_pDatabase;
};

// The check of a variable set by name that is no header variable: the drawing host's settings
// (PICKBOX, LWDEFAULT, ...) and the variables kept in the active viewport, the current layout or
// elsewhere (CTAB, TEXTSTYLE, ...). The value is converted to the variable's type first; a
// refused value throws NyError_InvalidSysvarValue. Names without a check (and unknown names)
// pass.
void nyDbCheckVariableSetByName(const NyString& name, NyDbDatabase* database,
                                const NyResBuf* value);

#endif
