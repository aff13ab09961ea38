// Audits of dimension variables: every field of a dimension-variable record, and the override
// pairs a dimension keeps in its "ACAD" extended data.
#include "NyDbDimVarTable.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDimVarOverrides.h"
#include "NyDbDimVars.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbTextStyleTableRecord.h"
#include "NySysVarValidator.h"

namespace
{
typedef NyDbDimVarInfo I;

enum Message : unsigned int
{
  kMsgDatabaseHeader = 508,
  kMsgSystemVariable = 533,
  kMsgNotInTable = 537,
  kMsgShapeFile = 538,
  kMsgNotPositive = 544,
  kMsgNegative = 545,
  kMsgIntRange = 549,
  kMsgRealRange = 550,
  kMsgInvalid = 554,
  kMsgName = 555,
  kMsgSetToReal = 559,
  kMsgSetToInt = 560,
  kMsgSetToNull = 570,
  kMsgSetToDefault = 571,
  kMsgRemoved = 573,
  kMsgOverrideCode = 705,
  kMsgOverrides = 706
};

// One variable's report: the labels of the audited record and the texts of a failed check.
class DimVarChecker
{
public:
  DimVarChecker(NyAuditInfo* audit, NyDbDatabase* db, const NyDbObject* object)
      : m_audit(audit), m_db(db), m_object(object)
  {
    m_nameLabel = object ? nyDbObjectDescription(object) : nyDbHostMessage(db, kMsgDatabaseHeader);
    m_metric = db && db->getMEASUREMENT() != 0;
  }

  bool metric() const { return m_metric; }
  bool fix() const { return m_audit->fixErrors(); }
  NyDbDatabase* database() const { return m_db; }
  NyAuditInfo* audit() const { return m_audit; }

  NyString valueLabel(const I& info) const
  {
    return m_object ? nyDbHostMessage(m_db, kMsgName, info.name)
                    : nyDbHostMessage(m_db, kMsgSystemVariable, info.name);
  }

  // Counts and prints one finding; answers whether the field is to take its default.
  bool report(const I& info, const NyString& validation, const NyString& repair) const
  {
    m_audit->errorsFound(1);
    m_audit->printError(m_nameLabel, valueLabel(info), validation, repair);
    if (!fix()) return false;
    m_audit->errorsFixed(1);
    return true;
  }

  // An entry without a count of its own (the colour audit counts for itself).
  void note(const I& info) const
  {
    m_audit->printError(m_nameLabel, valueLabel(info), NyString(), NyString());
  }

  double defaultReal(const I& info) const { return m_metric ? info.metric : info.imperial; }

  // The texts of a failed scalar check.
  NyString validationText(const I& info) const
  {
    switch (info.check)
    {
    case I::kRange:
    case I::kUnsignedRange:
      return nyDbHostMessage(m_db, kMsgIntRange, static_cast<int>(info.lower),
                             static_cast<int>(info.upper));
    case I::kRealRange:
    case I::kAngle5To90:
      return nyDbHostMessage(m_db, kMsgRealRange, info.lower, info.upper);
    case I::kPositive:
      return nyDbHostMessage(m_db, kMsgNotPositive);
    case I::kNotNegative:
      return nyDbHostMessage(m_db, kMsgNegative);
    default:
      return nyDbHostMessage(m_db, kMsgInvalid);
    }
  }
  NyString defaultText(const I& info) const
  {
    if (info.type == I::kReal) return nyDbHostMessage(m_db, kMsgSetToReal, defaultReal(info));
    return nyDbHostMessage(m_db, kMsgSetToInt, static_cast<int>(defaultReal(info)));
  }

private:
  NyAuditInfo* m_audit;
  NyDbDatabase* m_db;
  const NyDbObject* m_object;
  NyString m_nameLabel;
  bool m_metric = false;
};

// Scalar fields go through the row's check on their override-list form.
NyResBufPtr itemOf(bool value)
{
  return nyDbDimVarItem(value);
}
NyResBufPtr itemOf(NyInt16 value)
{
  return nyDbDimVarItem(value);
}
NyResBufPtr itemOf(NyUInt8 value)
{
  return nyDbDimVarItem(static_cast<NyInt16>(value));
}
NyResBufPtr itemOf(NyInt32 value)
{
  return nyDbDimVarItem(static_cast<NyInt16>(value));
}
NyResBufPtr itemOf(double value)
{
  return nyDbDimVarItem(value);
}

template <class T> void auditScalar(const DimVarChecker& checker, const I& info, T& field)
{
  if (info.check == I::kNone) return;
  try
  {
    nyDbCheckDimVar(info, itemOf(field).get(), checker.database());
  }
  catch (const NyError&)
  {
    if (checker.report(info, checker.validationText(info), checker.defaultText(info)))
      field = static_cast<T>(checker.defaultReal(info));
  }
}

void auditField(const DimVarChecker&, const I&, NyString&) {}

void auditField(const DimVarChecker& checker, const I& info, bool& field)
{
  auditScalar(checker, info, field);
}
void auditField(const DimVarChecker& checker, const I& info, NyInt16& field)
{
  auditScalar(checker, info, field);
}
void auditField(const DimVarChecker& checker, const I& info, NyUInt8& field)
{
  auditScalar(checker, info, field);
}
void auditField(const DimVarChecker& checker, const I& info, NyInt32& field)
{
  auditScalar(checker, info, field);
}
void auditField(const DimVarChecker& checker, const I& info, double& field)
{
  auditScalar(checker, info, field);
}

void auditField(const DimVarChecker& checker, const I& info, NyCmColor& field)
{
  NyDbDatabase* db = checker.database();
  if (!nyDbAuditColor(field, checker.audit(), nyDbAppServicesOf(db))) checker.note(info);
}

// The id of a record of `tableId` by name, null when there is none.
NyDbObjectId recordNamed(const NyDbObjectId& tableId, const NyString& name)
{
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  return table ? table->getAt(name) : NyDbObjectId();
}

bool tableHolds(const NyDbObjectId& tableId, const NyDbObjectId& id)
{
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  return table && table->has(id);
}

void auditField(const DimVarChecker& checker, const I& info, NyDbObjectId& field)
{
  NyDbDatabase* db = checker.database();
  if (field.isNull()) return;
  NyString validation;
  NyString repair;
  NyDbObjectId repaired;
  switch (info.check)
  {
  case I::kBlockRecord:
  {
    bool good = db && tableHolds(db->getBlockTableId(), field);
    if (good)
    {
      NyDbObjectPtr block = field.openObject(NyDb::kForRead);
      good = NyDbBlockTableRecord::cast(block.get()) != nullptr;
    }
    if (good) return;
    validation = nyDbHostMessage(db, kMsgInvalid);
    repair = nyDbHostMessage(db, kMsgSetToNull);
    break;
  }
  case I::kTextStyleRecord:
    try
    {
      NyDbObjectPtr object = field.safeOpenObject(NyDb::kForRead);
      NyDbTextStyleTableRecord* style = NyDbTextStyleTableRecord::cast(object.get());
      if (!style) throw NyError(eNotThatKindOfClass);
      if (style->isShapeFile())
        validation = nyDbHostMessage(db, kMsgShapeFile);
      else if (!db || !tableHolds(db->getTextStyleTableId(), field))
        validation = nyDbHostMessage(db, kMsgNotInTable);
      else
        return;
    }
    catch (const NyError& error)
    {
      validation = error.description();
    }
    repair = NyString(NyDbNames::kStandard);
    if (db) repaired = recordNamed(db->getTextStyleTableId(), repair);
    break;
  default:
  {
    bool good = db && tableHolds(db->getLinetypeTableId(), field);
    if (good)
    {
      NyDbObjectPtr linetype = field.openObject(NyDb::kForRead);
      good = NyDbLinetypeTableRecord::cast(linetype.get()) != nullptr;
    }
    if (good) return;
    validation = nyDbHostMessage(db, kMsgInvalid);
    repair = NyString(NyDbNames::kByLayer);
    if (db) repaired = db->getLinetypeByLayerId();
  }
  }
  if (checker.report(info, validation, repair)) field = repaired;
}

// Reads an override value with the reader of the variable's type; false when the reader
// refuses the item's kind.
bool readsAs(const I& info, const NyResBuf* value, NyDbDatabase* db)
{
  switch (info.type)
  {
  case I::kBool:
  {
    bool v = {};
    return nyDbReadDimVarItem(v, value);
  }
  case I::kUInt8:
  case I::kInt16:
  case I::kLineWeight:
  {
    NyInt16 v = {};
    return nyDbReadDimVarItem(v, value);
  }
  case I::kReal:
  {
    double v = {};
    return nyDbReadDimVarItem(v, value);
  }
  case I::kText:
  {
    NyString v;
    return nyDbReadDimVarItem(v, value);
  }
  case I::kColor:
  {
    NyCmColor v;
    return nyDbReadDimVarItem(v, value);
  }
  default:
  {
    NyDbObjectId v;
    return nyDbReadDimVarItem(v, value, db);
  }
  }
}
} // namespace

void auditDimVars(NyDbDimVars& record, NyAuditInfo* auditInfo, NyDbDatabase* database,
                  const NyDbObject* object)
{
  if (!auditInfo) throw NyError(eNullObjectPointer);
  const DimVarChecker checker(auditInfo, database, object);
  int count = 0;
  const I* rows = nyDbDimVarTable(count);
  int row = 0;
  // The rows are in record order, so the fields and the rows walk together.
#define NY_DB_AUDIT_DIM_FIELD(name, code, type, imperial, metric)                                  \
  auditField(checker, rows[row++], record.m_##name);
  NY_DB_DIMENSION_VARIABLES(NY_DB_AUDIT_DIM_FIELD)
#undef NY_DB_AUDIT_DIM_FIELD
}

void auditDimVarOverrides(NyAuditInfo* auditInfo, const NyDbObjectId& entityId)
{
  if (!auditInfo) throw NyError(eNullObjectPointer);
  NyDbObjectPtr entity = entityId.safeOpenObject(NyDb::kForRead);
  NyResBufPtr chain = entity->xData(NyString(NyDbNames::kAcad));
  if (chain.isNull()) return;
  NyDbDatabase* db = entity->database();
  const bool metric = db && db->getMEASUREMENT() != 0;
  const bool fix = auditInfo->fixErrors();
  int errors = 0;

  auto otherError = [&]()
  {
    ++errors;
    auditInfo->printError(entity.get(), nyDbHostMessage(db, kMsgOverrides),
                          nyDbHostMessage(db, kMsgInvalid), nyDbHostMessage(db, kMsgRemoved));
    // Everything behind the application name goes: the list cannot be trusted.
    if (fix) chain->setNext(nullptr);
  };

  try
  {
    NyResBufPtr brace = nyDbFindOpenBrace(chain.get());
    NyResBufPtr item = brace.isNull() ? NyResBufPtr() : brace->next();
    while (!item.isNull() && item->restype() == kDimVarInt16)
    {
      const int code = item->getInt16();
      NyResBufPtr value = item->next();
      if (value.isNull()) throw NyError(eInvalidInput);
      if (const I* info = nyDbDimVarByCode(code))
      {
        if (!readsAs(*info, value.get(), db)) throw NyError(eInvalidResBuf);
        try
        {
          nyDbCheckDimVar(*info, value.get(), db);
        }
        catch (const NyError_InvalidSysvarValue& error)
        {
          ++errors;
          auditInfo->printError(entity.get(), nyDbHostMessage(db, kMsgOverrideCode, code),
                                error.description(), nyDbHostMessage(db, kMsgSetToDefault));
          if (fix)
          {
            NyResBufPtr repaired = nyDbDimVarDefault(*info, metric);
            if (repaired.isNull())
            {
              repaired = NyResBuf::newRb(kDimVarHandle);
              repaired->setHandle(NyDbHandle());
            }
            repaired->setNext(value->next().get());
            item->setNext(repaired.get());
            value = repaired;
          }
        }
      }
      item = value->next();
    }
  }
  catch (const NyError&)
  {
    otherError();
  }

  if (errors == 0) return;
  auditInfo->errorsFound(errors);
  if (!fix) return;
  if (!entity->isWriteEnabled()) entity->upgradeOpen();
  entity->setXData(chain.get());
  auditInfo->errorsFixed(errors);
}
