// NyXDataStore: the extended data of one object, kept as application blocks in one byte array,
// and the item layout of those blocks.
//
// A block is the application's key (a 16-bit length and the name's UTF-8 bytes), a 16-bit data
// length and the items. An item is one byte (group code - 1000) and its payload: 1002 one byte
// (0 "{", else "}"); 1000 and 1001 a 16-bit count of UTF-16 code units and the units; 1003 and
// 1005 an 8-byte handle, most significant byte first; 1004 a length byte and up to 255 bytes;
// 1010 to 1013 three doubles; 1020 to 1023, 1030 to 1033 and 1040 to 1042 one double; 1070 two
// bytes; 1071 four bytes. Numbers are little-endian; a double with an all-zero or all-one
// exponent reads back as 0.0. Other codes have no item form (eInvalidGroupCode). A block must
// fit in 16 bits (eXdataSizeExceeded). Application names compare without letter case.
#ifndef NY_XDATA_STORE_H
#define NY_XDATA_STORE_H

#include "NyDbObjectId.h"
#include "NyString.h"

#include <cstdint>
#include <vector>

class NyResBuf;
class NyDbDatabase;
class NyDbDwgFiler;
class NyDbDxfFiler;
class NyGePoint3d;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

class NyXDataStore
{
public:
  typedef std::vector<NyUInt8> Bytes;

  // One application's block as found in the store.
  struct Block
  {
    NyString name;
    size_t start = 0;     // offset of the block's key
    size_t dataStart = 0; // offset of the first item
    size_t dataLength = 0;
    size_t end = 0; // offset past the block
  };

  // Every block in order.
  std::vector<Block> blocks() const;
  // The block of the application (letter case ignored), or false.
  bool find(const NyString& name, Block& block) const;
  // Replaces the application's block by `items`, or appends it; empty items remove it.
  // NyError(eRegappIdNotFound) for an empty name, NyError(eXdataSizeExceeded) when the block
  // does not fit in 16 bits.
  void setBlock(const NyString& name, const Bytes& items);
  bool isEmpty() const { return m_data.empty(); }
  const Bytes& data() const { return m_data; }
  void clear() { m_data.clear(); }

  // The chain of one application (null when absent) or of all (empty name), each starting with
  // its 1001 item. 1003 items give the handle's hexadecimal text.
  NyResBufPtr chain(const NyString& name) const;

  // Appends one item made from the resbuf to `items`; false (nothing written) for a code that
  // has no item form. 1003 and 1005 values are hexadecimal handle texts.
  static bool appendItem(Bytes& items, const NyResBuf* item);
  // The items of a block as a chain (without the 1001 item); stops at an invalid item.
  static NyResBufPtr readItems(const NyUInt8* items, size_t length, NyResBufPtr* last = nullptr);
  // The payload size of an item of the code whose payload starts at `payload` (with `remaining`
  // bytes left); NyError(eInvalidGroupCode) for a code without item form or a short payload.
  static size_t payloadSize(int code, const NyUInt8* payload, size_t remaining);

  // The wide string form shared with xrecord streams: a 16-bit count of UTF-16 units and the
  // units, little-endian. NyError(eStringTooLong) beyond 65535 units.
  static void appendWideString(Bytes& out, const NyString& text);
  static NyString readWideString(const NyUInt8* p);
  // The items with their strings in the pre-AC1021 form of drawing files before AC1021 (16-bit
  // byte length, code-page byte, the bytes in that code page), and back. A damaged item ends the
  // items converted.
  static Bytes toPreR21Items(const NyUInt8* items, size_t length, int codePage);
  static Bytes fromPreR21Items(const NyUInt8* items, size_t length);
  // Doubles and points as little-endian IEEE values.
  static void appendDouble(Bytes& out, double value);
  static void appendPoint(Bytes& out, const NyGePoint3d& point);
  static NyGePoint3d readPoint(const NyUInt8* p);

  // Whether the code has an item form; raw access to item values for repairs in place.
  static bool hasItemForm(int code);
  static double readDouble(const NyUInt8* p);
  static void writeDouble(NyUInt8* p, double value);
  static NyUInt64 readHandle(const NyUInt8* p);

private:
  Bytes m_data;
};

#endif
