// CDrawingConverter::SaveDrawing: the drawing written again as a DWG or DXF file.
#include "DrawingConverter.h"
#include "DriverLog.h"

int CDrawingConverter::SaveDrawing(int saveType, int version)
{
  // Saving a whole drawing is not part of the kit yet.
  LogPrint("Conversion not started: no output device for the drawing");
  return kNoReaderForInput;
}
