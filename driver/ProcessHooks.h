// ProcessHooks: the segmentation-fault report, the current user, the kit's assertion handler,
// and the layer lists of the parameters applied to a loaded drawing.
#ifndef QV_PROCESS_HOOKS_H
#define QV_PROCESS_HOOKS_H

#include "NySmartPtr.h"

#include <string>

class CParseCommandLine;
class NyDbDatabase;

// Installed for SIGSEGV: writes "Error: signal <n>:" and at most 10 stack lines to standard
// error and ends the process with status 1.
[[noreturn]] void onSegmentationFault(int signalNumber);

// The login name of the effective user, as the host services read it from the password
// database; empty when the user has no entry there.
std::string getCurrentUser();

// The kit's assertion handler: with debug output on it prints the expression, file and line
// on standard output; otherwise it does nothing. It never stops the run.
void reportAssertion(const char* expression, const char* fileName, int line);

// Applies the layer lists of the parameters: a layers-off list alone when there is one (every
// other layer on), else a layers-on list alone (every other layer off), else the part-off and
// then the part-on list, which change only the layers they name.
void ApplyLayerLists(const CParseCommandLine& parameters, const NySmartPtr<NyDbDatabase>& database);

#endif
