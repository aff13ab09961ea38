// NyTraceStorage: the raw bytes of a drawing's "*1AcDb:Trace" section, kept so that a drawing
// read with such a section writes it back unchanged, and whether the application changed them.
#ifndef NY_TRACE_STORAGE_H
#define NY_TRACE_STORAGE_H

#include "NyBinaryData.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyTraceStorage : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyTraceStorage);

  NyTraceStorage() = default;

  // The bytes (the array's buffer is shared).
  NyBinaryData data() const { return m_data; }
  // True when the bytes were set by the application rather than loaded from a file.
  bool isChanged() const { return m_changed; }
  // Stores the bytes and marks them changed.
  void setData(const NyBinaryData& data);
  // Stores the bytes read from a file and marks them unchanged.
  void setLoadedData(const NyBinaryData& data);
  // Reads the whole file through the system services and stores it with setData; an empty
  // path stores empty data. File errors pass on and leave the data as it was.
  void setDataFromFile(const NyString& path);

private:
  NyBinaryData m_data;
  bool m_changed = false;
};

typedef NySmartPtr<NyTraceStorage> NyTraceStoragePtr;

#endif
