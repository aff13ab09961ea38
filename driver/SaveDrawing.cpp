// CDrawingConverter::SaveDrawing: the drawing written again as a DWG or DXF file.
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "SMEMORYFILE.h"

#include "CommonRoutines.h"

#include "NyDbDatabase.h"
#include "NyDbIOModule.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <string>

namespace
{
// Result of a save that would write the format of its input.
constexpr int kSameFormat = -1002;
// The decimal digits of DXF output.
constexpr int kDxfPrecision = 16;

// The output name with its extension replaced: the part before the last "." when that dot is
// not the first character, else the whole name, then ".dwg" or ".dxf".
NyString savedFileName(const NyString& outputName, int saveType)
{
  const int dot = outputName.reverseFind(L'.');
  const NyString base = dot >= 1 ? outputName.left(dot) : outputName;
  return base + (saveType == 0 ? L".dwg" : L".dxf");
}
} // namespace

int CDrawingConverter::SaveDrawing(int saveType, int version)
{
  if ((saveType == 0 && m_InputFormat == 1013) || (saveType == 1 && m_InputFormat == 1014))
  {
    LogPrint("Input and Output Formats must differ");
    return kSameFormat;
  }
  NyDbDatabase* database = NyDbDatabase::cast(m_pDatabase.get());
  if (!database)
  {
    LogPrint("No valid Input File");
    return kNoDatabase;
  }
  try
  {
    if (version == 0) version = database->originalFileVersion();
    const NyString name = savedFileName(m_OutputName, saveType);
    LogVerbose("    Fixed Output Name", name);
    LogVerbose("    Write AutoCAD File");
    NyDbIOModule* module = nyDbLoadIOModule();
    if (!module) throw NyError(eNotInitializedYet);
    // The file is made in memory and put in place whole, so that a failed save leaves no
    // half-written file and keeps an older one.
    NyMemoryStreamPtr stream = NyMemoryStream::createNew(1 << 16);
    module->writeFile(database, stream.get(), saveType == 0 ? 0 : 1, version, false, kDxfPrecision);
    const NyUInt64 length = stream->length();
    std::string bytes(static_cast<size_t>(length), '\0');
    stream->seek(0, 0);
    if (length) stream->getBytes(&bytes[0], static_cast<NyUInt32>(length));
    if (!WriteFileAtomically(toUtf8String(name), bytes, false))
    {
      LogPrint("Unexpected error saving dwg file");
      return kNoReaderForInput;
    }
    return 0;
  }
  catch (const NyError& error)
  {
    LogPrint("Error  ", error.description());
    return kNoReaderForInput;
  }
  catch (...)
  {
    LogPrint("Unexpected error saving dwg file");
    return kNoReaderForInput;
  }
}
