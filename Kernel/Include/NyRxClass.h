// NyRxClass: the run-time class descriptor: name, parent, pseudo-constructor, file-format facts
// and protocol extensions.
//
// Descriptors are made by nyNewRxClass (the caller owns the one reference it answers) and
// dropped by nyDeleteRxClass; classes normally reach both through their generated
// rxInit/rxUninit (NyRxObject.h). While the runtime runs, a new descriptor enters the class
// dictionary under its name (replacing one of the same name, in any letter case) and leaves
// it when deleted. A descriptor made while a module initialises records that module, holds its
// parent, and locks the parent's module when that is another one, until it is deleted. A
// descriptor keeps its data behind one pointer to a private record, with one overrule list per
// overrule kind (NyRxOverrule.h). Registration and protocol-extension changes are not locked:
// they happen at start-up, shut-down and module initialisation, on one thread.
#ifndef NY_RX_CLASS_H
#define NY_RX_CLASS_H

#include "NyRxObject.h"
#include "NyString.h"

class NyRxModule;
class NyRxClassImpl;
struct NyRxOverruleNode;
class NyRxMemberCollectionBuilder;
typedef void (*NyRxMembersConstructorPtr)(NyRxMemberCollectionBuilder& builder, void* userData);

class NyRxClass : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxClass);

  // A new object of the class; NyError(eNotApplicable) when it has no pseudo-constructor.
  virtual NyRxObjectPtr create() const;
  // True when this class is the other one or one of its descendants; false for null.
  virtual bool isDerivedFrom(const NyRxClass* other) const;

  NyString name() const;
  NyString dxfName() const;
  NyString appName() const;
  NyAppNameChangeFuncPtr appNameCallback() const;
  NyUInt32 proxyFlags() const;
  NyUInt32 customFlags() const;
  // The DWG version; the maintenance version goes through the pointer when it is not null.
  int classVersion(int* maintenanceVersion = nullptr) const;
  NyPseudoConstructor constructor() const;
  // Null installs the default, which answers a null pointer.
  void setConstructor(NyPseudoConstructor pseudoConstructor);
  NyRxClass* parent() const;
  NyRxClass* myParent() const { return parent(); }
  // The module that was being initialised when the class was registered, or null.
  NyRxModule* module() const;
  NyRxMembersConstructorPtr membersConstructor() const;
  void* membersUserData() const;
  // The function that fills the class's member collection, and what it is handed.
  void setMembersConstructor(NyRxMembersConstructorPtr constructor, void* userData);

  // Protocol extensions registered on this descriptor only (the parent chain is walked by
  // queryX, not here). Each answers its object with a reference for the caller, or null.
  NyRxObjectPtr getProtocolExtension(const NyRxClass* protocolClass) const;
  // Registers `object` for the protocol class and answers the object it replaced; a null
  // object removes the entry.
  NyRxObjectPtr addProtocolExtension(const NyRxClass* protocolClass, NyRxObject* object);
  NyRxObjectPtr removeProtocolExtension(const NyRxClass* protocolClass);
  NyRxObjectPtr getX(const NyRxClass* protocolClass) const
  {
    return getProtocolExtension(protocolClass);
  }
  NyRxObjectPtr addX(const NyRxClass* protocolClass, NyRxObject* object)
  {
    return addProtocolExtension(protocolClass, object);
  }
  NyRxObjectPtr delX(const NyRxClass* protocolClass)
  {
    return removeProtocolExtension(protocolClass);
  }

  // The head of the class's overrule list of a kind (0 to 9, NyRxOverrule.h); null for an
  // empty list or another kind.
  NyRxOverruleNode* overruleList(int kind) const;
  void setOverruleList(int kind, NyRxOverruleNode* head);

  NyRxClassImpl* impl() const { return m_pImpl; }

protected:
  NyRxClass();
  ~NyRxClass() override;

private:
  NyRxClass(const NyRxClass&) = delete;
  NyRxClass& operator=(const NyRxClass&) = delete;

  NyRxClassImpl* m_pImpl;
};

// A new descriptor with one reference for the caller. The versions are kept as 16-bit values.
NyRxClass* nyNewRxClass(const NyString& name, const NyRxClass* parent,
                        NyPseudoConstructor pseudoConstructor = nullptr, int dwgVer = 0,
                        int maintVer = 0, int proxyFlags = 0, const NyString& dxfName = NyString(),
                        const NyString& appName = NyString(),
                        NyAppNameChangeFuncPtr appNameCallback = nullptr, int customFlags = 0,
                        NyRxMembersConstructorPtr membersConstructor = nullptr,
                        void* membersUserData = nullptr);
// Drops the caller's reference to a descriptor; null does nothing.
void nyDeleteRxClass(NyRxClass* desc);

// Fills a descriptor that its owner keeps alive (a static one, never released through its
// count) as nyNewRxClass fills a new one: the module being initialised, the parent and the
// file-format facts, without a members constructor. It neither enters the class dictionary nor
// holds its parent or the parent's module; the owner enters it itself.
void nyRxInitStaticClass(NyRxClass* desc, const NyString& name, const NyRxClass* parent,
                         NyPseudoConstructor pseudoConstructor, int dwgVer, int maintVer,
                         int proxyFlags, const NyString& dxfName, const NyString& appName,
                         NyAppNameChangeFuncPtr appNameCallback, int customFlags);
// Frees what a descriptor gathered while registered (protocol extensions, overrules, members
// constructor); the descriptor and its names stay.
void nyRxReleaseClassData(NyRxClass* desc);

// The root descriptor "NyRxObject" (static counting, no parent, outside the class dictionary),
// made and destroyed by NyRxObject::rxInit and rxUninit.
NyRxClass* nyRxNewRootClass();
void nyRxDeleteRootClass(NyRxClass* root);

#endif
