// NyTypes: the kit's fixed-width integer names.
#ifndef NY_TYPES_H
#define NY_TYPES_H

#include <cstdint>

typedef std::int8_t NyInt8;
typedef std::uint8_t NyUInt8;
typedef std::int16_t NyInt16;
typedef std::uint16_t NyUInt16;
typedef std::int32_t NyInt32;
typedef std::uint32_t NyUInt32;
typedef std::int64_t NyInt64;
typedef std::uint64_t NyUInt64;

#endif
