// NyEdLispEngine: the interfaces through which a loadable module plugs a command-language (Lisp)
// engine into the kit: the engine, the reactor that hears about its activity, and the module
// class that provides engines.
//
// None of the three can be created by name: an engine module derives from them. The reactor's
// notifications do nothing by default, so a client overrides only those it wants. The classes
// register with rxInit at runtime start-up, in the order reactor, engine, module, and leave with
// rxUninit at shut-down.
#ifndef NY_ED_LISP_ENGINE_H
#define NY_ED_LISP_ENGINE_H

#include "NyRxModule.h"
#include "NyRxObject.h"

class NyString;

class NyEdLispEngineReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyEdLispEngineReactor);

  // The engine starts evaluating an expression.
  virtual void lispWillStart(const NyString& expression);
  // The evaluation ended normally.
  virtual void lispEnded();
  // The evaluation was cancelled or failed.
  virtual void lispCancelled();
};

class NyEdLispEngine : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyEdLispEngine);

  // Evaluates an expression; false when it failed (the result then holds the message).
  virtual bool evaluate(const NyString& expression, NyString& result) = 0;
  // Reactors are told about every evaluation while they are added.
  virtual void addReactor(NyEdLispEngineReactor* reactor) = 0;
  virtual void removeReactor(NyEdLispEngineReactor* reactor) = 0;
};

typedef NySmartPtr<NyEdLispEngine> NyEdLispEnginePtr;

class NyEdLispModule : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyEdLispModule);

  // A new engine of the module.
  virtual NyEdLispEnginePtr createLispEngine() = 0;
};

#endif
