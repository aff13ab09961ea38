// WriterShared: the process-wide lists and flags of the vector writers.
#include "WriterShared.h"

#include "CommonRoutines.h"

WriterShared& Shared()
{
  static WriterShared shared;
  return shared;
}

const BLOCK_ATTRIBUTE_SET* FindBlockAttributeSet(const std::string& handle)
{
  for (const BLOCK_ATTRIBUTE_SET& set : Shared().blockAttributeSets)
    if (equalsIgnoreCase(set.handle, handle)) return &set;
  return nullptr;
}

bool IsComplexLineType(const NyString& name)
{
  for (const NyString& entry : Shared().complexLineTypes)
    if (entry == name) return true;
  return false;
}

void ResetWriterSharedForTesting()
{
  Shared() = WriterShared();
  UsedLineWeights().clear();
}
