// NyDbDiesel: the DIESEL string-expression evaluator ("$(name,arg,...)" calls embedded in
// text) and the service through which it reads system variables, units settings, environment
// variables and drawing properties; NyDbDieselServiceImpl answers for a drawing database.
//
// Every text stays within buffers of 256 characters: the output holds at most 236 characters
// and an overflow text " $(++)". Errors never raise: they appear in the output ("$?",
// " $(NAME)?? ", " $(NAME,??) ") and in the status.
#ifndef NY_DB_DIESEL_H
#define NY_DB_DIESEL_H

#include "NyDbDatabase.h"
#include "NyString.h"

class NyDieselService
{
public:
  // The text of a system variable; false when there is no such variable.
  virtual bool getSysVar(const NyString& name, NyString& value) = 0;
  // AUNITS, AUPREC, LUNITS, LUPREC, the low byte of DIMZIN and UNITMODE, each when asked for.
  virtual void getUnitsSettings(int* aunits, int* auprec, int* lunits, int* luprec, int* dimzin,
                                int* unitmode) = 0;
  // An environment variable; false when it is not set.
  virtual bool getEnv(const NyString& name, NyString& value) = 0;
  // A drawing property ("TITLE", ..., or "%" and a custom key); false when unknown.
  virtual bool getProperty(const NyString& name, NyString& value) = 0;

protected:
  ~NyDieselService() = default;
};

// The service of a drawing database. The environment is never read: a drawing must not copy the
// process environment into its output, so every variable reads as unset.
class NyDbDieselServiceImpl : public NyDieselService
{
public:
  explicit NyDbDieselServiceImpl(NyDbDatabase* database) : m_pDb(database) {}

  bool getSysVar(const NyString& name, NyString& value) override;
  void getUnitsSettings(int* aunits, int* auprec, int* lunits, int* luprec, int* dimzin,
                        int* unitmode) override;
  bool getEnv(const NyString& name, NyString& value) override;
  bool getProperty(const NyString& name, NyString& value) override;

private:
  NyDbDatabasePtr m_pDb;
};

// Evaluates `input` into `output` (room for at least 256 characters, always terminated).
// Status 0 on success, -1 when the input ends inside a quoted text, else the positive count
// of input characters consumed when a failing call stopped the evaluation.
long nyEvaluateDiesel(const wchar_t* input, wchar_t* output, NyDieselService* service);
long nyDbEvaluateDiesel(const wchar_t* input, wchar_t* output, NyDbDatabase* database);

#endif
