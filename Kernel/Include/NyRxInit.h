// NyRxInit: start-up and shut-down of the runtime.
//
// nyRxInitialize registers the runtime's classes and the kit's shared interfaces, creates the
// dynamic linker around the host's system services, builds the system registry with its class
// and service dictionaries and registers the standard services. Start-ups nest: only the first
// builds, later ones are counted, and only the matching last nyRxUninitialize tears down. The
// last shut-down first detaches every overrule and unloads every module; while a module is
// still locked it throws NyError (eExtendedError) with "Can't unload locked modules\n" and the
// list of locked modules, and the runtime stays started so the call may be repeated. Both run
// on the main thread while no other thread uses the kit.
#ifndef NY_RX_INIT_H
#define NY_RX_INIT_H

class NyRxSystemServices;

// True when this call started the runtime, false when it was already started (then only
// counted). The services object must live until the last shut-down.
bool nyRxInitialize(NyRxSystemServices* services);
// Ends one start-up; NyError(eNotInitializedYet) when the runtime is not started.
void nyRxUninitialize();

// Start-up and shut-down of the run-time property system, run as the last step of start-up
// and right after the modules are unloaded.
void nyRxInitPropertySystem();
void nyRxUninitPropertySystem();

#endif
