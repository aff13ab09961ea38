// CDrawingConverter::ConvertToVector: the drawing through the simple view into a vector writer.
#include "DrawingConverter.h"
#include "DriverLog.h"

int CDrawingConverter::ConvertToVector(int format, bool releaseDatabase, bool toMemory)
{
  // No vector device joins the writers to the drawing yet.
  LogPrint("Conversion not started: no output device for the drawing");
  return kNoReaderForInput;
}
