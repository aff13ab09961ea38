// ProcessHooks: segmentation-fault report, current user and assertion output of the driver.
#include "ProcessHooks.h"

#include "LayerVisibility.h"
#include "MyServices.h"
#include "NyDbDatabase.h"
#include "ParseCommandLine.h"
#include "SFILE.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <execinfo.h>
#include <unistd.h>

void onSegmentationFault(int signalNumber)
{
  void* frames[10];
  const int count = backtrace(frames, 10);
  std::fprintf(stderr, "Error: signal %d:\n", signalNumber);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  std::exit(1);
}

std::string getCurrentUser()
{
  // The system services read the password database: no shell and no helper program is run.
  const NyString name = HostServices().getUserName(NyRx::kLoginName);
  return std::string(static_cast<const char*>(name));
}

void reportAssertion(const char* expression, const char* fileName, int line)
{
  if (!IsDebug()) return;
  std::cout << "\nAssertion Failed: " << (expression ? expression : "")
            << "\nfile: " << (fileName ? fileName : "") << "\nline: " << line << "\n";
  std::cout.flush();
}

void ApplyLayerLists(const CParseCommandLine& parameters, const NySmartPtr<NyDbDatabase>& database)
{
  const NyString layersOff = parameters.GetLayersOff();
  if (!layersOff.isEmpty())
  {
    SetLayersOff(database, layersOff, true);
    return;
  }
  const NyString layersOn = parameters.GetLayersOn();
  if (!layersOn.isEmpty())
  {
    SetLayersOn(database, layersOn, true);
    return;
  }
  const NyString partOff = parameters.GetPartialOff();
  if (!partOff.isEmpty()) SetLayersOff(database, partOff, false);
  const NyString partOn = parameters.GetPartialOn();
  if (!partOn.isEmpty()) SetLayersOn(database, partOn, false);
}
