// NyTraceStorage: the kept trace section of a drawing.
#include "NyTraceStorage.h"

#include "NyError.h"
#include "NyRxSystemServices.h"
#include "NyStreamBuf.h"

NY_CONS_DEFINE_MEMBERS(NyTraceStorage, NyRxObject)

void NyTraceStorage::setData(const NyBinaryData& data)
{
  m_data = data;
  m_changed = true;
}

void NyTraceStorage::setLoadedData(const NyBinaryData& data)
{
  m_data = data;
  m_changed = false;
}

void NyTraceStorage::setDataFromFile(const NyString& path)
{
  NyBinaryData data;
  if (!path.isEmpty())
  {
    NyRxSystemServices* services = nyrxSystemServices();
    if (!services) throw NyError(eNotInitializedYet);
    // Read access, shared for reading, opening an existing file.
    NyStreamBufPtr file = services->createFile(path, NyRx::kFileRead, 64, 3);
    if (file.isNull()) throw NyError(eCantOpenFile);
    const NyUInt64 length = file->length();
    if (length > 0x7FFFFFFFu) throw NyError(eOutOfMemory);
    data.setLogicalLength(static_cast<NyBinaryData::size_type>(length));
    if (length) file->getBytes(data.data(), static_cast<NyUInt32>(length));
  }
  setData(data);
}
