// NyDbSysVarAuditor: the short-lived checkers that an audit runs on one stored header or
// dimension variable, reporting a bad value and, when the audit fixes errors, replacing it.
//
// An auditor is built on the stack for one variable (its name, the address of the stored value
// and the fallback value), runs exactly one check and is dropped. A failed check counts one
// error found, reports it to the audit with four texts (what is audited, which value, why it is
// bad, what it becomes) and, when fixing, counts one fix and writes the fallback straight into
// the variable: no setter, notification or undo is involved. A check never throws for a bad
// value. Every check tests the copy of the value taken at construction. The audit context, the
// database and the variable belong to the caller.
#ifndef NY_DB_SYS_VAR_AUDITOR_H
#define NY_DB_SYS_VAR_AUDITOR_H

#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbObjectId.h"
#include "NySysVarValidator.h"

#include <type_traits>

class NyAuditInfo;
class NyDbObject;
class NyDbSymbolTable;
class NyDbBaseHostAppServices;

// What every kind shares: the validator part, the audit context and the two names.
class NyDbSysVarAuditorBase
{
public:
  // With an owner, the names are the owner's description and the bare variable name; without,
  // "Database header" and System Variable "<name>".
  NyDbSysVarAuditorBase(NyDbDatabase* database, const wchar_t* name, NyAuditInfo* info,
                        const NyDbObject* owner);

  const NyString& objectName() const { return m_objectName; }
  const NyString& valueName() const { return m_valueName; }

  // The text of a message of the host message table (the database's host services when it has
  // them, else the runtime's table).
  NyString message(unsigned int code, ...) const;

protected:
  // Counts and reports one error; answers whether the caller is to write the fallback (and
  // counts the fix then).
  bool report(const NyString& validation, const NyString& defaultText);

  NySysVarValidator m_validator;
  NyAuditInfo* m_pInfo;
  NyString m_objectName;
  NyString m_valueName;
};

// What every kind holds: the copy of the value, where it is stored and the fallback.
template <class T> class NyDbSysVarValueAuditor : public NyDbSysVarAuditorBase
{
public:
  NyDbSysVarValueAuditor(NyDbDatabase* database, const wchar_t* name, T* variable,
                         const T& fallback, NyAuditInfo* info, const NyDbObject* owner = nullptr)
      : NyDbSysVarAuditorBase(database, name, info, owner), m_value(*variable),
        m_pVariable(variable), m_fallback(fallback)
  {
  }

  void checkAny() {}
  // Reports the bad value and, when fixing, writes the fallback.
  void reportAndFix(const NyString& validation, const NyString& defaultText)
  {
    if (report(validation, defaultText)) *m_pVariable = m_fallback;
  }

protected:
  T m_value;
  T* m_pVariable;
  T m_fallback;
};

// Numbers, and every value without a rule (booleans, points, texts, dates): `checkAny` only.
template <class T> class NyDbSysVarAuditor : public NyDbSysVarValueAuditor<T>
{
  typedef NyDbSysVarValueAuditor<T> Base;
  using Base::m_fallback;
  using Base::m_validator;
  using Base::m_value;

public:
  using Base::Base;
  using Base::message;
  using Base::reportAndFix;

  // Reals.
  void checkPositive() { checkGreaterThan(0.0); }
  void checkGreaterThan(double limit)
  {
    if (!(m_value > limit)) reportAndFix(message(544), realDefault());
  }
  void checkAtLeast(double limit)
  {
    if (!(m_value >= limit)) reportAndFix(message(545), realDefault());
  }
  void checkRangeTolerant(double lower, double upper)
  {
    try
    {
      m_validator.realRangeWithTolerance(static_cast<double>(m_value), lower, upper);
    }
    catch (const NyError_InvalidSysvarValue&)
    {
      reportAndFix(message(550, lower, upper), realDefault());
    }
  }

  // Reals compare as reals, integers in their own width and signedness.
  void checkRange(double lower, double upper)
  {
    try
    {
      if (std::is_floating_point<T>::value)
        m_validator.realRange(static_cast<double>(m_value), lower, upper);
      else
        m_validator.intRange(static_cast<NyInt64>(m_value), static_cast<int>(lower),
                             static_cast<int>(upper));
    }
    catch (const NyError_InvalidSysvarValue&)
    {
      if (std::is_floating_point<T>::value)
        reportAndFix(message(550, lower, upper), realDefault());
      else
        reportAndFix(message(549, static_cast<int>(lower), static_cast<int>(upper)), intDefault());
    }
  }
  void checkNonZero()
  {
    if (m_value == 0) reportAndFix(message(548), intDefault());
  }
  // Point display modes: bits 32 and 64 are free, the rest must be 0 ... 4.
  void checkPointMode()
  {
    try
    {
      m_validator.pointMode(static_cast<NyInt16>(m_value));
    }
    catch (const NyError_InvalidSysvarValue&)
    {
      reportAndFix(message(554), intDefault());
    }
  }
  // A standard line weight; by layer, by block and default (-1, -2, -3) only when not forbidden.
  void checkLineWeight(bool forbidByValues)
  {
    try
    {
      if (forbidByValues && m_value < 0) m_validator.refuse();
      m_validator.lineWeight(static_cast<NyInt32>(m_value));
    }
    catch (const NyError_InvalidSysvarValue&)
    {
      reportAndFix(message(554), intDefault());
    }
  }

private:
  NyString realDefault() const { return message(559, static_cast<double>(m_fallback)); }
  NyString intDefault() const
  {
    // Unsigned kinds print unsigned.
    return std::is_signed<T>::value
               ? message(560, static_cast<int>(m_fallback))
               : NyString().format(L"Set to %u", static_cast<unsigned>(m_fallback));
  }
};

template <> class NyDbSysVarAuditor<NyCmColor> : public NyDbSysVarValueAuditor<NyCmColor>
{
public:
  using NyDbSysVarValueAuditor<NyCmColor>::NyDbSysVarValueAuditor;
  // Any colour method but None.
  void checkColor();
};

template <>
class NyDbSysVarAuditor<NyCmTransparency> : public NyDbSysVarValueAuditor<NyCmTransparency>
{
public:
  using NyDbSysVarValueAuditor<NyCmTransparency>::NyDbSysVarValueAuditor;
  // Any method but the error value 3.
  void checkTransparency();
};

// Object references. A null id is accepted where the check says so; otherwise the id must be a
// member of its table or dictionary and open as the right class. An error while testing only
// makes the id invalid.
template <> class NyDbSysVarAuditor<NyDbObjectId> : public NyDbSysVarValueAuditor<NyDbObjectId>
{
public:
  using NyDbSysVarValueAuditor<NyDbObjectId>::NyDbSysVarValueAuditor;
  void checkTextStyle(bool allowNull);
  void checkLayer(bool allowNull);
  void checkLinetype(bool allowNull);
  void checkDimStyle();
  void checkUcs();
  // When fixing, the fallback is the "Standard" multiline style, made when missing.
  void checkMlineStyle();
  void checkTableStyle();
  void checkMLeaderStyle();
  void checkVisualStyle();
  void checkMaterial();
  void checkDetailViewStyle();
  void checkSectionViewStyle();

private:
  // Membership in the table, then (when `cls` is given) the object opened as that class; any
  // NyError makes the id invalid.
  bool isTableMember(const NyDbObjectId& table, const NyRxClass* cls) const;
  // The dictionary of a style kind, fetched (and made when missing) through its accessor.
  typedef NyDbObjectId (NyDbDatabase::*DictionaryAccessor)(bool);
  // The same for an entry of that dictionary; a class name that is not registered makes every
  // id invalid.
  bool isDictionaryMember(DictionaryAccessor dictionary, const wchar_t* className) const;
  void checkStyleEntry(DictionaryAccessor dictionary, const wchar_t* className,
                       unsigned int defaultCode);
};

// An audit repair: the linetype that a table misses. With an audit context it counts and
// reports one error ("LineType %ls missing", "Created"). When fixing it adds a new linetype with
// the name and comments to the table (open for write) and answers its id; else the null id.
NyDbObjectId createMissingLinetype(NyAuditInfo* info, bool fix, NyDbBaseHostAppServices* services,
                                   NyDbSymbolTable* linetypes, const NyString& name,
                                   const NyString& comments);

#endif
