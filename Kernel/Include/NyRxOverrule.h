// NyRxOverrule: the base of every overrule, the per-class overrule lists and the process-wide
// switch that turns overruling on and off.
//
// A client attaches an overrule to a class; every class of the class dictionary derived from
// it (the class itself included) then lists the overrule under the overrule's kind, found from
// the name of its topmost overrule ancestor (NyDbObjectOverrule, NyGiDrawableOverrule, ...).
// Only classes registered at the time of the call are reached. An overruled operation of kind
// k on an object X follows one protocol: while overruling is enabled, the first overrule of
// X's class list k that applies to X is called (findOverrule), and the base implementation of
// the operation in the overrule class goes on with the next one that applies
// (findNextOverrule); when none applies, X's own operation runs.
//
// The lists do not count their overrules: an attached overrule must stay alive until it is
// detached. Nothing here is locked: attach, detach and switch only while no other thread makes
// overruled calls. The continuation lives in the overrule itself, so one overrule must not run
// two overruled calls at once.
#ifndef NY_RX_OVERRULE_H
#define NY_RX_OVERRULE_H

#include "NyResult.h"
#include "NyRxObject.h"

class NyRxOverrule;

// Number of overrule kinds; kNyRxOverruleKinds itself means "no kind".
constexpr int kNyRxOverruleKinds = 10;

// One attachment of an overrule to one class.
struct NyRxOverruleNode
{
  NyRxOverrule* overrule;
  NyRxOverruleNode* next;
};

class NyRxOverrule : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxOverrule);

  // Whether this overrule wants to handle the object.
  virtual bool appliesTo(const NyRxObject* subject) const = 0;

  // Attaches the overrule to the class and its registered descendants, at the head of their
  // lists (tried first) or, with addAtEnd, at the tail. eInvalidInput for a null class or
  // overrule, or an overrule class of no kind.
  static NyResult attachOverrule(const NyRxClass* targetClass, NyRxOverrule* overrule,
                                 bool addAtEnd = false);
  // Removes the first listing of the overrule from the class and each registered descendant:
  // eOk when one was removed, eKeyNotFound when none, eInvalidInput for null arguments.
  static NyResult detachOverrule(const NyRxClass* targetClass, NyRxOverrule* overrule);
  // True when the subject's own class lists any overrule of that overrule class's kind.
  static bool hasOverruleOfKind(const NyRxObject* subject, const NyRxClass* overruleClass);
  static void setOverrulingEnabled(bool enable);
  static bool overrulingEnabled();
  // Empties every list of every registered class (shut-down, before modules unload).
  static void detachAllOverrules();
  // The kind (0 to 9) of an overrule class, or kNyRxOverruleKinds when it has none.
  static int overruleKind(const NyRxClass* overruleClass);

  // Starts an overruled call: while overruling is enabled, the first overrule of the subject's
  // class list of the kind that applies, with its continuation set; otherwise null.
  static NyRxOverrule* findOverrule(const NyRxObject* subject, int kind);
  // Goes on from this overrule's continuation: the next overrule that applies, with its own
  // continuation set, or null when the subject's own operation should run.
  NyRxOverrule* findNextOverrule(const NyRxObject* subject) const;

  // The node after this overrule in the list of the call in progress.
  NyRxOverruleNode* m_pNext = nullptr;

protected:
  NyRxOverrule() = default;
};

#endif
