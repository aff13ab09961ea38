// NyRxClass: class descriptors, their registration and their protocol extensions.
#include "NyRxClass.h"

#include "NyError.h"
#include "NyRxDynamicLinker.h"
#include "NyRxModule.h"
#include "NyRxOverrule.h"
#include "NyRxRegistry.h"

namespace
{
NyRxObjectPtr nullPseudoConstructor()
{
  return NyRxObjectPtr();
}

// One protocol extension: both pointers hold a reference.
struct ProtocolExtension
{
  NyRxClass* protocolClass;
  NyRxObject* object;
  ProtocolExtension* next;
};
} // namespace

// The private record of a descriptor.
class NyRxClassImpl
{
public:
  ProtocolExtension* protocolExtensions = nullptr; // newest first
  NyRxModule* module = nullptr;
  NyRxClass* parent = nullptr;
  NyRxOverruleNode* overrules[kNyRxOverruleKinds] = {};
  NyString name;
  NyPseudoConstructor pseudoConstructor = nullPseudoConstructor;
  NyString dxfName;
  NyString appName;
  NyAppNameChangeFuncPtr appNameCallback = nullptr;
  NyUInt32 proxyFlags = 0;
  NyUInt32 customFlags = 0;
  NyUInt16 maintenanceVersion = 0;
  NyUInt16 dwgVersion = 0;
  NyRxMembersConstructorPtr membersConstructor = nullptr;
  void* membersUserData = nullptr;

  ~NyRxClassImpl() { releaseData(); }

  // Drops the protocol extensions and overrules.
  void releaseData()
  {
    while (ProtocolExtension* entry = protocolExtensions)
    {
      protocolExtensions = entry->next;
      if (entry->protocolClass) entry->protocolClass->release();
      entry->object->release();
      delete entry;
    }
    for (NyRxOverruleNode*& head : overrules)
      while (NyRxOverruleNode* node = head)
      {
        head = node->next;
        delete node;
      }
  }
};

NY_DEFINE_RTTI_MEMBERS(NyRxClass, NyRxObject)

NyRxObjectPtr NyRxClass::pseudoConstructor()
{
  return NyRxObjectPtr(NyRxObjectImpl<NyRxClass>::createObject());
}

NY_DEFINE_INIT_MEMBERS(NyRxClass, NyRxObject, &NyRxClass::pseudoConstructor, 0, 0, 0, L"", L"", 0)

NyRxClass::NyRxClass() : m_pImpl(new NyRxClassImpl) {}

NyRxClass::~NyRxClass()
{
  delete m_pImpl;
}

NyRxObjectPtr NyRxClass::create() const
{
  if (!m_pImpl->pseudoConstructor) throw NyError(eNotApplicable);
  return m_pImpl->pseudoConstructor();
}

bool NyRxClass::isDerivedFrom(const NyRxClass* other) const
{
  if (!other) return false;
  for (const NyRxClass* step = this; step; step = step->m_pImpl->parent)
    if (step == other) return true;
  return false;
}

NyString NyRxClass::name() const
{
  return m_pImpl->name;
}

NyString NyRxClass::dxfName() const
{
  return m_pImpl->dxfName;
}

NyString NyRxClass::appName() const
{
  return m_pImpl->appName;
}

NyAppNameChangeFuncPtr NyRxClass::appNameCallback() const
{
  return m_pImpl->appNameCallback;
}

NyUInt32 NyRxClass::proxyFlags() const
{
  return m_pImpl->proxyFlags;
}

NyUInt32 NyRxClass::customFlags() const
{
  return m_pImpl->customFlags;
}

int NyRxClass::classVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = m_pImpl->maintenanceVersion;
  return m_pImpl->dwgVersion;
}

NyPseudoConstructor NyRxClass::constructor() const
{
  return m_pImpl->pseudoConstructor;
}

void NyRxClass::setConstructor(NyPseudoConstructor pseudoConstructor)
{
  m_pImpl->pseudoConstructor = pseudoConstructor ? pseudoConstructor : nullPseudoConstructor;
}

NyRxClass* NyRxClass::parent() const
{
  return m_pImpl->parent;
}

NyRxModule* NyRxClass::module() const
{
  return m_pImpl->module;
}

NyRxMembersConstructorPtr NyRxClass::membersConstructor() const
{
  return m_pImpl->membersConstructor;
}

void* NyRxClass::membersUserData() const
{
  return m_pImpl->membersUserData;
}

void NyRxClass::setMembersConstructor(NyRxMembersConstructorPtr constructor, void* userData)
{
  m_pImpl->membersConstructor = constructor;
  m_pImpl->membersUserData = userData;
}

NyRxOverruleNode* NyRxClass::overruleList(int kind) const
{
  return kind >= 0 && kind < kNyRxOverruleKinds ? m_pImpl->overrules[kind] : nullptr;
}

void NyRxClass::setOverruleList(int kind, NyRxOverruleNode* head)
{
  if (kind >= 0 && kind < kNyRxOverruleKinds) m_pImpl->overrules[kind] = head;
}

NyRxObjectPtr NyRxClass::getProtocolExtension(const NyRxClass* protocolClass) const
{
  for (ProtocolExtension* entry = m_pImpl->protocolExtensions; entry; entry = entry->next)
    if (entry->protocolClass == protocolClass) return NyRxObjectPtr(entry->object);
  return NyRxObjectPtr();
}

NyRxObjectPtr NyRxClass::addProtocolExtension(const NyRxClass* protocolClass, NyRxObject* object)
{
  if (!object) return removeProtocolExtension(protocolClass);
  for (ProtocolExtension* entry = m_pImpl->protocolExtensions; entry; entry = entry->next)
    if (entry->protocolClass == protocolClass)
    {
      NyRxObjectPtr previous(entry->object);
      if (entry->object != object)
      {
        object->addRef();
        entry->object->release();
        entry->object = object;
      }
      return previous;
    }
  NyRxClass* cls = const_cast<NyRxClass*>(protocolClass);
  ProtocolExtension* entry = new ProtocolExtension{cls, object, m_pImpl->protocolExtensions};
  if (cls) cls->addRef();
  object->addRef();
  m_pImpl->protocolExtensions = entry;
  return NyRxObjectPtr();
}

NyRxObjectPtr NyRxClass::removeProtocolExtension(const NyRxClass* protocolClass)
{
  for (ProtocolExtension** link = &m_pImpl->protocolExtensions; *link; link = &(*link)->next)
  {
    ProtocolExtension* entry = *link;
    if (entry->protocolClass != protocolClass) continue;
    *link = entry->next;
    NyRxObjectPtr removed(entry->object, kNyRxObjAttach); // the entry's reference passes on
    if (entry->protocolClass) entry->protocolClass->release();
    delete entry;
    return removed;
  }
  return NyRxObjectPtr();
}

void nyRxInitStaticClass(NyRxClass* desc, const NyString& name, const NyRxClass* parent,
                         NyPseudoConstructor pseudoConstructor, int dwgVer, int maintVer,
                         int proxyFlags, const NyString& dxfName, const NyString& appName,
                         NyAppNameChangeFuncPtr appNameCallback, int customFlags)
{
  NyRxClassImpl* impl = desc->impl();
  impl->module = nyRxCurrentModule();
  impl->parent = const_cast<NyRxClass*>(parent);
  impl->name = name;
  impl->pseudoConstructor = pseudoConstructor;
  impl->dwgVersion = static_cast<NyUInt16>(dwgVer);
  impl->maintenanceVersion = static_cast<NyUInt16>(maintVer);
  impl->proxyFlags = static_cast<NyUInt32>(proxyFlags);
  impl->dxfName = dxfName;
  impl->appName = appName;
  impl->appNameCallback = appNameCallback;
  impl->customFlags = static_cast<NyUInt32>(customFlags);
  impl->membersConstructor = nullptr;
  impl->membersUserData = nullptr;
  // The narrow copies of the names are made now, while one thread owns the descriptor.
  static_cast<const char*>(impl->name);
  static_cast<const char*>(impl->dxfName);
  static_cast<const char*>(impl->appName);
}

NyRxClass* nyNewRxClass(const NyString& name, const NyRxClass* parent,
                        NyPseudoConstructor pseudoConstructor, int dwgVer, int maintVer,
                        int proxyFlags, const NyString& dxfName, const NyString& appName,
                        NyAppNameChangeFuncPtr appNameCallback, int customFlags,
                        NyRxMembersConstructorPtr membersConstructor, void* membersUserData)
{
  NyRxClass* desc = NyRxObjectImpl<NyRxClass>::createObject().detach();
  nyRxInitStaticClass(desc, name, parent, pseudoConstructor, dwgVer, maintVer, proxyFlags, dxfName,
                      appName, appNameCallback, customFlags);
  NyRxClassImpl* impl = desc->impl();
  NyRxModule* module = impl->module;
  impl->membersConstructor = membersConstructor;
  impl->membersUserData = membersUserData;

  // A class made by a module holds its parent, and locks the parent's module when that is
  // another one: the parent's module then stays loaded while this class exists.
  if (module && impl->parent)
  {
    impl->parent->addRef();
    NyRxModule* parentModule = impl->parent->module();
    if (parentModule && parentModule != module) parentModule->addRef();
  }
  if (NyRxDictionary* classes = nyRxCachedClassDictionary()) classes->putAt(name, desc);
  return desc;
}

void nyDeleteRxClass(NyRxClass* desc)
{
  if (!desc) return;
  if (NyRxDictionary* classes = nyRxCachedClassDictionary()) classes->remove(desc->name());
  NyRxClassImpl* impl = desc->impl();
  if (impl->module && impl->parent)
  {
    NyRxModule* parentModule = impl->parent->module();
    if (parentModule && parentModule != impl->module) parentModule->release();
    impl->parent->release();
  }
  desc->release();
}

void nyRxReleaseClassData(NyRxClass* desc)
{
  NyRxClassImpl* impl = desc->impl();
  impl->releaseData();
  impl->membersConstructor = nullptr;
  impl->membersUserData = nullptr;
}

void nyRxInitClass(NyRxClass*& pDesc, const wchar_t* name, const NyRxClass* parent,
                   NyPseudoConstructor pseudoConstructor, int dwgVer, int maintVer, int proxyFlags,
                   const wchar_t* dxfName, const wchar_t* appName,
                   NyAppNameChangeFuncPtr appNameCallback, int customFlags)
{
  if (pDesc) throw NyError(eExtendedError);
  pDesc = nyNewRxClass(NyString(name), parent, pseudoConstructor, dwgVer, maintVer, proxyFlags,
                       NyString(dxfName), NyString(appName), appNameCallback, customFlags);
}

void nyRxUninitClass(NyRxClass*& pDesc)
{
  if (!pDesc) throw NyError(eNotInitializedYet);
  nyDeleteRxClass(pDesc);
  pDesc = nullptr;
}

NyRxClass* nyRxNewRootClass()
{
  NyRxClass* root = new NyStaticRxObject<NyRxClass>();
  root->impl()->name = NyString(L"NyRxObject");
  return root;
}

void nyRxDeleteRootClass(NyRxClass* root)
{
  delete static_cast<NyStaticRxObject<NyRxClass>*>(root);
}
