// NyResBuf: the kit's tagged value (a type code and a value whose form follows from the code),
// linked into singly linked chains: extended data, system-variable values, DXF values.
//
// The type code is a DXF group code or one of the result-buffer codes 5000 to 5023; its kind
// (nyDxfCodeType) decides how the value is stored and which accessors accept it. A wrong kind
// throws NyError(eInvalidResBuf); the point and binary getters throw NyError(eInvalidGroupCode).
// Items are counted; a chain lives while something holds its first item, and releasing a chain
// of any length uses constant stack depth.
#ifndef NY_RES_BUF_H
#define NY_RES_BUF_H

#include "NyBinaryData.h"
#include "NyDbHandle.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;
class NyGePoint2d;
class NyGePoint3d;
class NyGeVector2d;
class NyGeVector3d;
class NyCmColor;
class NyResBuf;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

class NyResBuf : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyResBuf);

  // Result-buffer codes with a meaning of their own.
  enum Codes
  {
    kRtNone = 5000,
    kRtReal = 5001,
    kRtPoint = 5002,
    kRtShort = 5003,
    kRtAngle = 5004,
    kRtString = 5005,
    kRtEntName = 5006,
    kRtPickSet = 5007,
    kRtOrient = 5008,
    kRt3dPoint = 5009,
    kRtLong = 5010,
    kRtColor = 5011,
    kRtResBuf = 5023
  };

  NyResBuf();
  ~NyResBuf() override;

  // A new item made through the registered class (code 5000): NyError(eNotInitializedYet) when
  // the class is not registered.
  static NyResBufPtr newRb();
  static NyResBufPtr newRb(int restype);

  int restype() const { return m_restype; }
  // Changing to a code of another storage discards the value and makes the new default.
  void setRestype(int restype);

  NyString getString() const;
  void setString(const NyString& value);
  bool getBool() const;
  void setBool(bool value);
  NyInt8 getInt8() const;
  void setInt8(NyInt8 value);
  NyInt16 getInt16() const;
  void setInt16(NyInt16 value);
  NyInt32 getInt32() const;
  void setInt32(NyInt32 value);
  NyInt64 getInt64() const;
  void setInt64(NyInt64 value);
  double getDouble() const;
  void setDouble(double value);
  const NyGePoint3d& getPoint3d() const;
  const NyGePoint2d& getPoint2d() const;
  const NyGeVector3d& getVector3d() const;
  const NyGeVector2d& getVector2d() const;
  void setPoint3d(const NyGePoint3d& value);
  void setVector3d(const NyGeVector3d& value);
  void setPoint2d(const NyGePoint2d& value);
  void setVector2d(const NyGeVector2d& value);
  const NyBinaryData& getBinaryChunk() const;
  void setBinaryChunk(const NyBinaryData& value);
  NyDbHandle getHandle() const;
  void setHandle(const NyDbHandle& value);
  // The stored id (codes 5006, -1, -2), else the id of the stored handle in the database
  // (NyError(eNoDatabase) without one).
  NyDbObjectId getObjectId(NyDbDatabase* database) const;
  void setObjectId(const NyDbObjectId& value);
  const NyDbObjectId& objectIdRef() const;
  NyRxObjectPtr getPickSet() const;
  void setPickSet(NyRxObject* value);
  // The colour of a 5011 item (NyError_InvalidResBuf for any other code).
  NyCmColor getColor() const;
  void setColor(const NyCmColor& value);
  NyRxObjectPtr getResBuf() const;
  void setResBuf(NyRxObject* value);

  NyResBufPtr next() const { return m_pNext; }
  // Links the item (or null) as the next one and answers it.
  NyResBuf* setNext(NyResBuf* next);
  // The last item of the chain that starts here.
  NyResBufPtr last();
  // Splices a whole chain in after this item; answers the chain's first item.
  NyResBuf* insert(NyResBuf* chain);

  void copyFrom(const NyRxObject* other) override;
  bool isEqualTo(const NyResBuf* other) const;
  static bool chainsEqual(const NyResBuf* first, const NyResBuf* second);

private:
  enum Storage
  {
    kStoreId,
    kStoreObject,
    kStoreString,
    kStorePoint,
    kStoreBinary,
    kStoreColor,
    kStoreInline
  };
  static Storage storageOf(int restype);
  void constructValue();
  void destroyValue();
  int kind() const;
  [[noreturn]] static void wrongKind();

  NyInt32 m_restype;
  union Value
  {
    bool b;
    NyInt16 i16;
    NyInt32 i32;
    NyInt64 i64;
    double d;
    NyUInt64 u64;
    NyDbStub* id;
    NyRxObject* object;
    NyString* string;
    double* point;
    NyBinaryData* binary;
    NyCmColor* color;
  } m_value;
  NyResBufPtr m_pNext;
};

// The value of an item of any integer kind (flag, 8-, 16-, 32- or 64-bit) as a 64-bit number;
// NyError(eInvalidResBuf) for an item of another kind.
NyInt64 nyDbResBufInteger(const NyResBuf* item);

class NyDbDwgFiler;
// One item through a DWG filer: the type code as a 16-bit integer, then the value in the form of
// its kind: a colour record for code 5011, nothing for other codes without a kind; a binary
// chunk as a 32-bit count and the bytes; object-id items (320-329, 390-399) as a handle; handles
// and pointers as ids of their reference kind, which the filer interprets. Writing an id item
// through a filer without a database throws NyError(eNoDatabase) unless the item holds its id
// directly. Reading a code without a kind other than 5011 and -6..0 throws
// NyError(eInvalidGroupCode).
void nyDbDwgOutResBuf(NyDbDwgFiler* filer, const NyResBuf* item);
NyResBufPtr nyDbDwgInResBuf(NyDbDwgFiler* filer);

#endif
