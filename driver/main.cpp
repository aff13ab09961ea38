// main: the entry of the qv2023 program.
#include "RunSequence.h"

int main(int argc, char** argv)
{
  return RunConversion(argc, argv);
}
