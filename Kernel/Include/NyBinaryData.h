// NyBinaryData: the kit's byte array (a copy-on-write NyArray of bytes).
#ifndef NY_BINARY_DATA_H
#define NY_BINARY_DATA_H

#include "NyArray.h"
#include "NyTypes.h"

typedef NyArray<NyUInt8, NyMemoryAllocator<NyUInt8>> NyBinaryData;

#endif
