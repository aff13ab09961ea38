// NyVariant: the kit's small tagged value, and NyRxVariant, a counted object that carries one.
//
// A variant holds exactly one value: nothing, a wide or narrow string, a counted object
// pointer, a boolean, an 8- to 64-bit integer, a double, a pointer to such a value kept by the
// caller (kByRef), an array of such values (kArray), or a pointer to an array kept by the
// caller. The value lives in 8 bytes inside the variant; the variant never allocates for
// itself beyond what its value types allocate.
//
// Every change of type goes through changeType, which looks up a factory per code: when the
// old and the new code have different factories, the old value is destroyed and the new one
// default-constructed (plain numbers as 8 zero bytes). So the bytes above a narrow integer are
// always zero, and the integer getters read narrower codes zero-extended (an 8-bit -1 reads as
// 255 through getInt32). Codes that share a factory (kInt64 and all by-reference codes) keep
// their bytes, and every setter of them writes all 8. Signed and unsigned integers of one width
// share a code; the getter decides how the bits read. There is no conversion between integers
// and doubles.
//
// A getter given a code it does not accept throws NyError_InvalidVariantType and changes
// nothing. Arrays are shared with the caller's array until either side changes it (copy on
// write). By-reference values are never owned, copied or freed by the variant.
//
// Derived variants add codes from 10 upward by overriding changeType with their own lookup
// (factoryFor); the base setters work on them unchanged. A derived variant destroys its own
// codes' values in its own destructor (the base destructor only knows the base codes).
// A variant is not guarded: one variant is used by one thread at a time.
#ifndef NY_VARIANT_H
#define NY_VARIANT_H

#include "NyAnsiString.h"
#include "NyArray.h"
#include "NyError.h"
#include "NyRxObject.h"
#include "NyString.h"

typedef NyArray<NyString, NyObjectsAllocator<NyString>> NyStringArray;
typedef NyArray<bool, NyMemoryAllocator<bool>> NyBoolArray;
typedef NyArray<NyInt8, NyMemoryAllocator<NyInt8>> NyInt8Array;
typedef NyArray<NyUInt8, NyMemoryAllocator<NyUInt8>> NyUInt8Array;
typedef NyArray<NyInt16, NyMemoryAllocator<NyInt16>> NyInt16Array;
typedef NyArray<NyUInt16, NyMemoryAllocator<NyUInt16>> NyUInt16Array;
typedef NyArray<NyInt32, NyMemoryAllocator<NyInt32>> NyInt32Array;
typedef NyArray<NyUInt32, NyMemoryAllocator<NyUInt32>> NyUInt32Array;
typedef NyArray<NyInt64, NyMemoryAllocator<NyInt64>> NyInt64Array;
typedef NyArray<NyUInt64, NyMemoryAllocator<NyUInt64>> NyUInt64Array;
typedef NyArray<double, NyMemoryAllocator<double>> NyDoubleArray;
typedef NyArray<NyAnsiString, NyObjectsAllocator<NyAnsiString>> NyAnsiStringArray;
typedef NyArray<NyRxObjectPtr, NyObjectsAllocator<NyRxObjectPtr>> NyRxObjectPtrArray;

// Reading a variant through the wrong type: NyError with eInvalidResBuf ("Invalid ResBuf").
class NyError_InvalidVariantType : public NyError
{
public:
  NyError_InvalidVariantType();
};

class NyVariant
{
public:
  enum Type
  {
    kVoid = 0,
    kString = 1,
    kBool = 2,
    kInt8 = 3,
    kInt16 = 4,
    kInt32 = 5,
    kInt64 = 6,
    kDouble = 7,
    kAnsiString = 8,
    kRxObjectPtr = 9,
    kByRef = 0x40,
    kArray = 0x80
  };

  // Makes and unmakes the value of one code in the variant's storage.
  class TypeFactory
  {
  public:
    virtual void construct(void* storage) const = 0;
    virtual void destroy(void* storage) const = 0;
    virtual ~TypeFactory();
  };
  // The factory of a base code, null for any other code.
  static const TypeFactory* typeFactory(int type);

  NyVariant() : m_type(kVoid), m_data{} {}
  NyVariant(const NyVariant& other);
  explicit NyVariant(const NyString& value);
  explicit NyVariant(const NyAnsiString& value);
  explicit NyVariant(const NyRxObjectPtr& value);
  explicit NyVariant(bool value);
  explicit NyVariant(NyInt8 value);
  explicit NyVariant(NyInt16 value);
  explicit NyVariant(NyInt32 value);
  explicit NyVariant(NyInt64 value);
  explicit NyVariant(NyUInt8 value);
  explicit NyVariant(NyUInt16 value);
  explicit NyVariant(NyUInt32 value);
  explicit NyVariant(NyUInt64 value);
  explicit NyVariant(double value);
  virtual ~NyVariant();

  // Takes the other's value: strings and arrays share buffers, objects gain a reference,
  // by-reference codes point at the same outside value. NyError_InvalidVariantType for a code
  // the base does not know.
  NyVariant& operator=(const NyVariant& other);

  int type() const { return m_type; }

  // Scalars.
  NyVariant& setString(const NyString& value);
  const NyString& getString() const;
  NyVariant& setAnsiString(const NyAnsiString& value);
  const NyAnsiString& getAnsiString() const;
  NyVariant& setRxObjectPtr(const NyRxObjectPtr& value);
  const NyRxObjectPtr& getRxObjectPtr() const;
  NyVariant& setBool(bool value);
  bool getBool() const;
  NyVariant& setInt8(NyInt8 value);
  NyVariant& setUInt8(NyUInt8 value);
  NyInt8 getInt8() const;
  NyUInt8 getUInt8() const;
  NyVariant& setInt16(NyInt16 value);
  NyVariant& setUInt16(NyUInt16 value);
  NyInt16 getInt16() const;
  NyUInt16 getUInt16() const;
  NyVariant& setInt32(NyInt32 value);
  NyVariant& setUInt32(NyUInt32 value);
  NyInt32 getInt32() const;
  NyUInt32 getUInt32() const;
  NyVariant& setInt64(NyInt64 value);
  NyVariant& setUInt64(NyUInt64 value);
  NyVariant& setIntPtr(NyInt64 value);
  NyInt64 getInt64() const;
  NyUInt64 getUInt64() const;
  NyInt64 getIntPtr() const;
  NyVariant& setDouble(double value);
  double getDouble() const;

  // Pointers to values kept by the caller.
  NyVariant& setStringPtr(NyString* value);
  NyVariant& setBoolPtr(bool* value);
  NyVariant& setInt8Ptr(NyInt8* value);
  NyVariant& setUInt8Ptr(NyUInt8* value);
  NyVariant& setInt16Ptr(NyInt16* value);
  NyVariant& setUInt16Ptr(NyUInt16* value);
  NyVariant& setInt32Ptr(NyInt32* value);
  NyVariant& setUInt32Ptr(NyUInt32* value);
  NyVariant& setInt64Ptr(NyInt64* value);
  NyVariant& setUInt64Ptr(NyUInt64* value);
  NyVariant& setDoublePtr(double* value);
  NyVariant& setAnsiStringPtr(NyAnsiString* value);
  NyVariant& setRxObjectPtrPtr(NyRxObjectPtr* value);
  NyString* getStringPtr() const;
  bool* getBoolPtr() const;
  NyInt8* getInt8Ptr() const;
  NyUInt8* getUInt8Ptr() const;
  NyInt16* getInt16Ptr() const;
  NyUInt16* getUInt16Ptr() const;
  NyInt32* getInt32Ptr() const;
  NyUInt32* getUInt32Ptr() const;
  NyInt64* getInt64Ptr() const;
  NyUInt64* getUInt64Ptr() const;
  double* getDoublePtr() const;
  NyAnsiString* getAnsiStringPtr() const;
  NyRxObjectPtr* getRxObjectPtrPtr() const;

  // Arrays: set shares the given buffer; get reads; as turns the variant into that array
  // (keeping the elements when it already was one, else empty) and answers it for change.
  NyVariant& setStringArray(const NyStringArray& value);
  NyVariant& setBoolArray(const NyBoolArray& value);
  NyVariant& setInt8Array(const NyInt8Array& value);
  NyVariant& setUInt8Array(const NyUInt8Array& value);
  NyVariant& setInt16Array(const NyInt16Array& value);
  NyVariant& setUInt16Array(const NyUInt16Array& value);
  NyVariant& setInt32Array(const NyInt32Array& value);
  NyVariant& setUInt32Array(const NyUInt32Array& value);
  NyVariant& setInt64Array(const NyInt64Array& value);
  NyVariant& setUInt64Array(const NyUInt64Array& value);
  NyVariant& setDoubleArray(const NyDoubleArray& value);
  NyVariant& setAnsiStringArray(const NyAnsiStringArray& value);
  NyVariant& setRxObjectPtrArray(const NyRxObjectPtrArray& value);
  const NyStringArray& getStringArray() const;
  const NyBoolArray& getBoolArray() const;
  const NyInt8Array& getInt8Array() const;
  const NyUInt8Array& getUInt8Array() const;
  const NyInt16Array& getInt16Array() const;
  const NyUInt16Array& getUInt16Array() const;
  const NyInt32Array& getInt32Array() const;
  const NyUInt32Array& getUInt32Array() const;
  const NyInt64Array& getInt64Array() const;
  const NyUInt64Array& getUInt64Array() const;
  const NyDoubleArray& getDoubleArray() const;
  const NyAnsiStringArray& getAnsiStringArray() const;
  const NyRxObjectPtrArray& getRxObjectPtrArray() const;
  NyStringArray& asStringArray();
  NyBoolArray& asBoolArray();
  NyInt8Array& asInt8Array();
  NyUInt8Array& asUInt8Array();
  NyInt16Array& asInt16Array();
  NyUInt16Array& asUInt16Array();
  NyInt32Array& asInt32Array();
  NyUInt32Array& asUInt32Array();
  NyInt64Array& asInt64Array();
  NyUInt64Array& asUInt64Array();
  NyDoubleArray& asDoubleArray();
  NyAnsiStringArray& asAnsiStringArray();
  NyRxObjectPtrArray& asRxObjectPtrArray();

  // Pointers to arrays kept by the caller.
  NyVariant& setStringArrayPtr(NyStringArray* value);
  NyVariant& setBoolArrayPtr(NyBoolArray* value);
  NyVariant& setInt8ArrayPtr(NyInt8Array* value);
  NyVariant& setUInt8ArrayPtr(NyUInt8Array* value);
  NyVariant& setInt16ArrayPtr(NyInt16Array* value);
  NyVariant& setUInt16ArrayPtr(NyUInt16Array* value);
  NyVariant& setInt32ArrayPtr(NyInt32Array* value);
  NyVariant& setUInt32ArrayPtr(NyUInt32Array* value);
  NyVariant& setInt64ArrayPtr(NyInt64Array* value);
  NyVariant& setUInt64ArrayPtr(NyUInt64Array* value);
  NyVariant& setDoubleArrayPtr(NyDoubleArray* value);
  NyVariant& setAnsiStringArrayPtr(NyAnsiStringArray* value);
  NyVariant& setRxObjectPtrArrayPtr(NyRxObjectPtrArray* value);
  NyStringArray* getStringArrayPtr() const;
  NyBoolArray* getBoolArrayPtr() const;
  NyInt8Array* getInt8ArrayPtr() const;
  NyUInt8Array* getUInt8ArrayPtr() const;
  NyInt16Array* getInt16ArrayPtr() const;
  NyUInt16Array* getUInt16ArrayPtr() const;
  NyInt32Array* getInt32ArrayPtr() const;
  NyUInt32Array* getUInt32ArrayPtr() const;
  NyInt64Array* getInt64ArrayPtr() const;
  NyUInt64Array* getUInt64ArrayPtr() const;
  NyDoubleArray* getDoubleArrayPtr() const;
  NyAnsiStringArray* getAnsiStringArrayPtr() const;
  NyRxObjectPtrArray* getRxObjectPtrArrayPtr() const;

protected:
  // Switches the value to a new code: destroys the old value and constructs the new default
  // when the two codes' factories differ, then stores the code. A code without a factory
  // raises NyError_InvalidVariantType and changes nothing.
  virtual void changeType(int newType, int& type, void* data);
  // The factory lookup behind changeType; derived variants answer their own codes first.
  virtual const TypeFactory* factoryFor(int type) const;

  // changeType on this variant's own code and storage.
  void setType(int newType) { changeType(newType, m_type, m_data); }
  void* storage() { return m_data; }
  const void* storage() const { return m_data; }

private:
  void checkType(int accepted) const;
  void checkRange(int lowest, int highest) const;
  template <class T> T readBits() const;
  template <class T> void writeBits(T value);
  template <class T> T* pointerFor(int code) const;
  template <class T> NyVariant& setPointer(int code, T* value);
  template <class A> const A& arrayFor(int code) const;
  template <class A> NyVariant& setArray(int code, const A& value);
  template <class A> A& asArray(int code);

  int m_type;
  alignas(8) unsigned char m_data[8];
};

// A reference-counted object carrying a variant. It registers no class of its own: its isA
// is the root class. Made with NyRxObjectImpl<NyRxVariant>.
class NyRxVariant : public NyRxObject, public NyVariant
{
public:
  NyRxVariant() = default;
  explicit NyRxVariant(const NyVariant& value) : NyVariant(value) {}
};

#endif
