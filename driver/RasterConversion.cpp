// CDrawingConverter::ConvertToRaster: the drawing through the bitmap device into an image file.
#include "DrawingConverter.h"
#include "DriverLog.h"

int CDrawingConverter::ConvertToRaster(int format, bool releaseDatabase, bool toMemory)
{
  // No bitmap device renders the drawing yet.
  LogPrint("Conversion not started: no output device for the drawing");
  return kNoReaderForInput;
}
