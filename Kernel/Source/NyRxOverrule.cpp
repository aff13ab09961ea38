// NyRxOverrule: attaching and detaching overrules, the overrule kinds and the call protocol.
#include "NyRxOverrule.h"

#include "NyRxClass.h"
#include "NyRxRegistry.h"

#include <cwchar>

namespace
{
bool g_bOverrulingEnabled = false;

// The kinds by the name of the topmost overrule class; the drawing and DGN families share them.
struct KindName
{
  int kind;
  const wchar_t* name;
};
const KindName kKindNames[] = {
    {0, L"NyGiDrawableOverrule"},   {1, L"NyDbObjectOverrule"},     {1, L"NyDgElementOverrule"},
    {2, L"NyDbPropertiesOverrule"}, {2, L"NyDgPropertiesOverrule"}, {3, L"NyDbGeometryOverrule"},
    {3, L"NyDgGeometryOverrule"},   {4, L"NyDbHighlightOverrule"},  {4, L"NyDgHighlightOverrule"},
    {5, L"NyDbSubentityOverrule"},  {5, L"NyDgSubentityOverrule"},  {6, L"NyDbGripOverrule"},
    {6, L"NyDgGripOverrule"},       {7, L"NyDbTransformOverrule"},  {7, L"NyDgTransformOverrule"},
    {8, L"NyDbOsnapOverrule"},      {8, L"NyDgOsnapOverrule"},      {9, L"NyDbVisibilityOverrule"},
};

// Calls `visit` for every class of the class dictionary derived from `base`.
template <class Visit> void forEachRegisteredDescendant(const NyRxClass* base, Visit visit)
{
  NyRxDictionary* classes = nyRxCachedClassDictionary();
  if (!classes) return;
  for (NyRxDictionaryIteratorPtr it = classes->newIterator(); !it->done(); it->next())
  {
    NyRxClass* cls = static_cast<NyRxClass*>(it->object().get());
    if (cls && (!base || cls->isDerivedFrom(base))) visit(cls);
  }
}

// The first node from `node` on whose overrule applies to the subject, its continuation set.
NyRxOverrule* firstApplicable(NyRxOverruleNode* node, const NyRxObject* subject)
{
  for (; node; node = node->next)
    if (node->overrule->appliesTo(subject))
    {
      node->overrule->m_pNext = node->next;
      return node->overrule;
    }
  return nullptr;
}
} // namespace

NY_NO_CONS_DEFINE_MEMBERS(NyRxOverrule, NyRxObject)

int NyRxOverrule::overruleKind(const NyRxClass* overruleClass)
{
  const NyRxClass* root = desc();
  const NyRxClass* top = overruleClass;
  while (top && top->parent() != root)
    top = top->parent();
  if (!top || !root) return kNyRxOverruleKinds;
  NyString name = top->name();
  for (const KindName& entry : kKindNames)
    if (wcscmp(name.c_str(), entry.name) == 0) return entry.kind;
  return kNyRxOverruleKinds;
}

NyResult NyRxOverrule::attachOverrule(const NyRxClass* targetClass, NyRxOverrule* overrule,
                                      bool addAtEnd)
{
  if (!targetClass || !overrule) return eInvalidInput;
  int kind = overruleKind(overrule->isA());
  if (kind == kNyRxOverruleKinds) return eInvalidInput;
  forEachRegisteredDescendant(targetClass,
                              [&](NyRxClass* cls)
                              {
                                NyRxOverruleNode* node = new NyRxOverruleNode{overrule, nullptr};
                                NyRxOverruleNode* head = cls->overruleList(kind);
                                if (!addAtEnd || !head)
                                {
                                  node->next = head;
                                  cls->setOverruleList(kind, node);
                                  return;
                                }
                                while (head->next)
                                  head = head->next;
                                head->next = node;
                              });
  return eOk;
}

NyResult NyRxOverrule::detachOverrule(const NyRxClass* targetClass, NyRxOverrule* overrule)
{
  if (!targetClass || !overrule) return eInvalidInput;
  int kind = overruleKind(overrule->isA());
  if (kind == kNyRxOverruleKinds) return eInvalidInput;
  bool removed = false;
  forEachRegisteredDescendant(targetClass,
                              [&](NyRxClass* cls)
                              {
                                NyRxOverruleNode* previous = nullptr;
                                for (NyRxOverruleNode* node = cls->overruleList(kind); node;
                                     previous = node, node = node->next)
                                {
                                  if (node->overrule != overrule) continue;
                                  if (previous)
                                    previous->next = node->next;
                                  else
                                    cls->setOverruleList(kind, node->next);
                                  delete node;
                                  removed = true;
                                  return;
                                }
                              });
  return removed ? eOk : eKeyNotFound;
}

bool NyRxOverrule::hasOverruleOfKind(const NyRxObject* subject, const NyRxClass* overruleClass)
{
  if (!subject) return false;
  int kind = overruleKind(overruleClass);
  const NyRxClass* cls = subject->isA();
  return kind != kNyRxOverruleKinds && cls && cls->overruleList(kind) != nullptr;
}

void NyRxOverrule::setOverrulingEnabled(bool enable)
{
  g_bOverrulingEnabled = enable;
}

bool NyRxOverrule::overrulingEnabled()
{
  return g_bOverrulingEnabled;
}

void NyRxOverrule::detachAllOverrules()
{
  forEachRegisteredDescendant(nullptr,
                              [](NyRxClass* cls)
                              {
                                for (int kind = 0; kind < kNyRxOverruleKinds; ++kind)
                                {
                                  NyRxOverruleNode* node = cls->overruleList(kind);
                                  cls->setOverruleList(kind, nullptr);
                                  while (node)
                                  {
                                    NyRxOverruleNode* next = node->next;
                                    delete node;
                                    node = next;
                                  }
                                }
                              });
}

NyRxOverrule* NyRxOverrule::findOverrule(const NyRxObject* subject, int kind)
{
  if (!g_bOverrulingEnabled || !subject) return nullptr;
  const NyRxClass* cls = subject->isA();
  return cls ? firstApplicable(cls->overruleList(kind), subject) : nullptr;
}

NyRxOverrule* NyRxOverrule::findNextOverrule(const NyRxObject* subject) const
{
  return firstApplicable(m_pNext, subject);
}
