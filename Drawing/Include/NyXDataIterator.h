// NyXDataIterator: reads and writes extended-data items in place in an object's byte array,
// with a back end for each storage form of the text.
//
// An item is one byte (group code - 1000, modulo 256) and its value; the value's form follows
// from the code's kind: texts (1000 to 1002), 1002 as one byte (0 "{", else "}"), 8-byte handles
// most significant byte first (1003, 1005 and ids), a length byte and bytes for 1004, three
// doubles for points, little-endian numbers otherwise. The narrow back end stores a text as a
// 16-bit byte length, a code-page byte and the bytes; the R21 back end as a 16-bit count of
// UTF-16 units and the units (the form of NyXDataStore). A text too long for its 16-bit length
// is refused (NyError(eStringTooLong)) and nothing is written.
//
// The back end refers to the owner's array without owning it: the array must outlive the
// iterator, and changes through other routes invalidate the position. A writer places its item
// at the current position (appending at the end, replacing an existing item) and does not
// advance. Readers check the room left in the array (NyError(eInvalidGroupCode) when short);
// a double whose exponent bits are all zeros or all ones reads as 0.0.
#ifndef NY_XDATA_ITERATOR_H
#define NY_XDATA_ITERATOR_H

#include "NyBinaryData.h"
#include "NyDbHandle.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <vector>

class NyDbDxfFiler;
class NyGePoint3d;
class NyResBuf;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

// The narrow back end; the byte layout of every item but texts.
class NyXDataIteratorImpl
{
public:
  typedef std::vector<NyUInt8> Bytes;

  virtual ~NyXDataIteratorImpl() = default;

  // Attaches to the owner's array: the position becomes `start`, reading stops at `end`.
  void init(Bytes* data, NyUInt32 start, NyUInt32 end);

  virtual NyUInt32 codeSize() const { return 1; }
  // The size of the current item's value (cached); NyError(eInvalidGroupCode) for a code
  // without kind or a value that runs past the array.
  virtual NyUInt32 dataSize();
  // NyError(eInvalidIndex) at or past the end of the array.
  virtual int restype();
  // NyError(eInvalidGroupCode) below 1000, NyError(eInvalidIndex) past the array.
  virtual void setRestype(int code);
  // Makes room for a value of n bytes at the current item (appending a new item at the end) and
  // answers its address.
  virtual NyUInt8* reserveData(NyUInt32 n);
  virtual NyString getString();
  virtual void setString(int code, const NyString& text);
  virtual NyDbHandle getHandle();
  virtual void setHandle(int code, const NyDbHandle& handle);

  // The value's address after checking that `n` bytes remain in the array.
  const NyUInt8* value(NyUInt32 n) const;
  void clearCaches()
  {
    m_size = 0;
    m_kind = 0;
  }

  Bytes* m_pData = nullptr;
  NyUInt32 m_position = 0;
  NyUInt32 m_end = 0;
  NyUInt32 m_size = 0;
  NyUInt32 m_kind = 0;
  bool m_keepLayerHandles = false;

protected:
  // The value size of a text in this back end (the code is 1000 to 1002 but not 1002).
  virtual NyUInt32 textSize();
};

// The R21 back end: texts as UTF-16 units; each character keeps its low 16 bits.
class NyXDataR21IteratorImpl : public NyXDataIteratorImpl
{
public:
  NyString getString() override;
  void setString(int code, const NyString& text) override;

protected:
  NyUInt32 textSize() override;
};

class NyXDataIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyXDataIterator);

  // Owns a new narrow back end.
  NyXDataIterator();
  // Owns the given back end.
  explicit NyXDataIterator(NyXDataIteratorImpl* impl);
  ~NyXDataIterator() override;
  NyXDataIterator(const NyXDataIterator&) = delete;
  NyXDataIterator& operator=(const NyXDataIterator&) = delete;

  NyXDataIteratorImpl* impl() const { return m_pImpl; }

  // Back to offset 0 (also when the back end was attached elsewhere).
  void start();
  bool atEnd() const;
  void next();
  NyUInt32 position() const;
  void setPosition(NyUInt32 position);
  // Removes the bytes from `from` up to `to`; the position becomes `from`.
  void removeRange(NyUInt32 from, NyUInt32 to);
  int restype() const;

  bool findCode(int code, bool restart);
  // The next text item of the code whose text equals `text` ignoring case.
  bool findString(int code, const NyString& text, bool restart);

  NyString getString() const;
  bool getBool() const;
  NyInt8 getInt8() const;
  NyInt16 getInt16() const;
  NyInt32 getInt32() const;
  NyInt64 getInt64() const;
  double getDouble() const;
  double getAngle() const;
  NyGePoint3d getPoint3d() const;
  void getBinaryChunk(NyBinaryData& bytes) const;
  NyDbHandle getHandle() const;

  void setString(int code, const NyString& text);
  void setBool(int code, bool value);
  void setInt8(int code, NyInt8 value);
  void setInt16(int code, NyInt16 value);
  void setInt32(int code, NyInt32 value);
  void setInt64(int code, NyInt64 value);
  void setDouble(int code, double value);
  void setAngle(int code, double value);
  void setPoint3d(int code, const NyGePoint3d& value);
  // NyError(eInvalidInput) beyond 255 bytes.
  void setBinaryChunk(int code, const NyBinaryData& bytes);
  void setHandle(int code, const NyDbHandle& handle);

  // The current item as a result buffer, stepping past it; a code without kind gives a buffer
  // with the code only and moves to the end. Layer items are named through the database (any
  // object that answers the database protocol, or null).
  virtual NyResBufPtr getCurResbuf(NyRxObject* database);
  // Writes the buffer as the current item and steps past it; a code without kind writes
  // nothing.
  virtual void setCurResbuf(const NyResBuf* item, NyRxObject* database);

  // Reads the filer's next group as the current item and steps past it. A group below 1000
  // belongs to the object: it is handed back to the filer and false is answered; so is a group
  // without an item form. Layer names are stored as the handles of the filer database's layers
  // (the null handle for an unknown name).
  bool dxfInItem(NyDbDxfFiler* filer);
  // Writes the current item as a group and steps past it; false for a code without a form. A
  // layer item whose layer is gone writes nothing but is stepped past.
  bool dxfOutItem(NyDbDxfFiler* filer);

protected:
  NyXDataIteratorImpl* m_pImpl;
  bool m_ownsImpl = true;
};

#endif
