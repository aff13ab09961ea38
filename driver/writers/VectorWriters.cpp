// VectorWriters: the choice of the vector writer for an output format code.
#include "DRAWEXTENTS.h"
#include "DRAWSIMPLESVG.h"
#include "DRAWSVG.h"
#include "DriverLog.h"

TRANS_BASE2* CreateVectorWriter(int formatCode, bool unified)
{
  TRANS_BASE2* writer = nullptr;
  switch (formatCode)
  {
  case 1016:
  case 1017:
    writer = new DRAWSVG();
    writer->unifiedDrawing = unified;
    break;
  case 1018:
    writer = new DRAWSIMPLESVG();
    break;
  case 1019:
    writer = new DRAWEXTENTS();
    break;
  default:
    LogPrint("Unsupported Output Format");
    return nullptr;
  }
  LogPrint("Set Output Format Pointer");
  Shared().currentWriter = writer;
  return writer;
}
