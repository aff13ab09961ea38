// ProcessHooks: segmentation-fault report, current user and assertion output of the driver.
#include "ProcessHooks.h"

#include "SFILE.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <execinfo.h>
#include <pwd.h>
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
  // Asked of the C library: no shell and no helper program is run for it.
  const struct passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? std::string(entry->pw_name) : std::string();
}

void reportAssertion(const char* expression, const char* fileName, int line)
{
  if (!IsDebug()) return;
  std::cout << "\nAssertion Failed: " << (expression ? expression : "")
            << "\nfile: " << (fileName ? fileName : "") << "\nline: " << line << "\n";
  std::cout.flush();
}
