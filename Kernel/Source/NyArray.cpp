// NyArray: the shared empty array buffer and the array's out-of-line error paths.
#include "NyArray.h"

#include "NyError.h"

#include <atomic>

// Constant-initialised before any constructor runs, so arrays made by static initialisers
// of other files already find it. Its count starts high: it is never freed or written.
NyArrayBuffer NyArrayBuffer::g_empty_array_buffer(10000, -200, 0, 0);

void nyArrayThrowInvalidIndex()
{
  throw NyError_InvalidIndex();
}

void nyArrayThrowResult(int resultCode)
{
  throw NyError(static_cast<NyResult>(resultCode));
}

void nyArrayThrowText(const wchar_t* text)
{
  throw NyError(NyString(text));
}

void nyArrayReportInsertPosition()
{
  static std::atomic<bool> reported(false);
  if (!reported.exchange(true)) nyAssert("index <= logicalLength()", NY_ARRAY_HEADER_FILE, 1666);
}
