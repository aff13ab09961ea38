// NyRxObject: the root's default operations, the root descriptor, the destruction hook and
// the protocol-query steps shared by every class.
#include "NyRxObject.h"

#include "NyError.h"
#include "NyMemory.h"
#include "NyRxClass.h"

#include <new>

namespace
{
NyRxDestroyHookPtr g_destroyHook = nullptr;
NyRxClass* g_pRootDesc = nullptr;
} // namespace

NyRxObject::~NyRxObject()
{
  if (g_destroyHook) g_destroyHook(this);
}

NyRxObject* NyRxObject::queryX(const NyRxClass* protocolClass) const
{
  return nyRxQueryXLocal(this, protocolClass, g_pRootDesc);
}

NyRxObject* NyRxObject::x(const NyRxClass* protocolClass) const
{
  if (!protocolClass) throw NyError(eInvalidInput);
  NyRxObject* answer = queryX(protocolClass);
  if (!answer) throw NyError_NotThatKindOfClass(isA(), protocolClass);
  return answer;
}

NyRxClass* NyRxObject::isA() const
{
  return g_pRootDesc;
}

NyInt32 NyRxObject::numRefs() const
{
  return 1;
}

NyRxObjectPtr NyRxObject::clone() const
{
  NyRxClass* cls = isA();
  if (!cls) throw NyError(eNotApplicable);
  NyRxObjectPtr copy = cls->create();
  if (copy.isNull()) return copy;
  copy->copyFrom(this);
  return copy;
}

void NyRxObject::copyFrom(const NyRxObject*)
{
  throw NyError(eNotApplicable);
}

NyRx::Ordering NyRxObject::comparedTo(const NyRxObject*) const
{
  return NyRx::kNotOrderable;
}

bool NyRxObject::isEqualTo(const NyRxObject* other) const
{
  return other == this;
}

NyRxClass* NyRxObject::desc()
{
  return g_pRootDesc;
}

void NyRxObject::rxInit()
{
  if (g_pRootDesc) throw NyError(eExtendedError);
  g_pRootDesc = nyRxNewRootClass();
}

void NyRxObject::rxUninit()
{
  nyRxDeleteRootClass(g_pRootDesc);
  g_pRootDesc = nullptr;
}

bool NyRxObject::isKindOf(const NyRxClass* aClass) const
{
  NyRxClass* cls = isA();
  return cls && cls->isDerivedFrom(aClass);
}

void* NyRxObject::operator new(std::size_t size)
{
  void* block = nyMalloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  return block;
}

void* NyRxObject::operator new[](std::size_t size)
{
  return operator new(size);
}

void NyRxObject::operator delete(void* p) noexcept
{
  nyFree(p);
}

void NyRxObject::operator delete[](void* p) noexcept
{
  nyFree(p);
}

void nyRxSetDestroyHook(NyRxDestroyHookPtr hook)
{
  g_destroyHook = hook;
}

void nyRxResetDestroyHook()
{
  g_destroyHook = nullptr;
}

NyRxObject* nyRxQueryXLocal(const NyRxObject* object, const NyRxClass* protocolClass,
                            const NyRxClass* classDesc)
{
  if (!protocolClass || !classDesc) return nullptr;
  if (protocolClass == classDesc)
  {
    NyRxObject* self = const_cast<NyRxObject*>(object);
    self->addRef();
    return self;
  }
  return classDesc->getProtocolExtension(protocolClass).detach();
}

NyRxObject* nyRxQueryNoThrow(const NyRxObject* object, const NyRxClass* protocolClass)
{
  return object ? object->queryX(protocolClass) : nullptr;
}

NyRxObject* nyRxQueryOrThrow(const NyRxObject* object, const NyRxClass* protocolClass)
{
  if (!object) return nullptr;
  NyRxObject* answer = object->queryX(protocolClass);
  if (!answer) throw NyError_NotThatKindOfClass(object->isA(), protocolClass);
  return answer;
}

void nyThrowNotThatKindOfClass(const NyRxClass* objectClass, const NyRxClass* requestedClass)
{
  throw NyError_NotThatKindOfClass(objectClass, requestedClass);
}
