// NyRxRegistry: the runtime's well-known dictionaries (system registry, class dictionary,
// service dictionary), creation of objects by class name and the standard registry keys.
//
// The system registry is held by the dynamic linker; the class and service dictionaries are its
// entries "ClassDictionary" and "ServiceDictionary". All three compare keys without regard to
// letter case and lock every operation. The accessors answer null while the runtime is not
// started. Every class descriptor made while the class dictionary exists enters it under the
// class name; the eight runtime classes made before it (start-up) never do.
#ifndef NY_RX_REGISTRY_H
#define NY_RX_REGISTRY_H

#include "NyRxDictionary.h"

// Registry keys.
#define NYRX_CLASS_DICTIONARY L"ClassDictionary"
#define NYRX_SERVICE_DICTIONARY L"ServiceDictionary"
#define NYRX_REGISTERED_COMMANDS L"NYRX_REGISTERED_COMMANDS"

// The system registry (the linker keeps the reference), or null.
NyRxDictionary* nyRxSysRegistry();
// The class and service dictionaries, or null (also when the entry is not a dictionary).
NyRxDictionaryPtr nyRxClassDictionary();
NyRxDictionaryPtr nyRxServiceDictionary();
// A new object of the named class (any letter case): null when the runtime is not started or
// the name is not registered; NyError(eNotApplicable) for a class without pseudo-constructor.
NyRxObjectPtr nyRxCreateObject(const NyString& className);

// The class dictionary as the registrations see it: a raw pointer set by start-up once the
// dictionary exists and cleared by shut-down before it goes. While it is null, registrations
// touch no dictionary.
NyRxDictionary* nyRxCachedClassDictionary();
void nyRxSetCachedClassDictionary(NyRxDictionary* dictionary);

// The system-registry key of the drawing root module's font services ("NyDbFontServices"
// while the runtime runs, empty otherwise).
extern NyString nyFontServicesKey;

#endif
