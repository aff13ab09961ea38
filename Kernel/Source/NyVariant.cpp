// NyVariant: the type factories, changeType, the typed accessors and assignment.
#include "NyVariant.h"

#include "NyErrorContext.h"

#include <cstring>
#include <new>

NyError_InvalidVariantType::NyError_InvalidVariantType()
{
  attach(new NyRxObjectImpl<NyDefaultErrorContext>(eInvalidResBuf));
}

NyVariant::TypeFactory::~TypeFactory() = default;

namespace
{
class VoidFactory : public NyVariant::TypeFactory
{
public:
  void construct(void*) const override {}
  void destroy(void*) const override {}
};

// Objects living in the storage: strings, object pointers, arrays.
template <class T> class ObjectFactory : public NyVariant::TypeFactory
{
public:
  void construct(void* storage) const override { ::new (storage) T(); }
  void destroy(void* storage) const override { static_cast<T*>(storage)->~T(); }
  static const ObjectFactory instance;
};
template <class T> const ObjectFactory<T> ObjectFactory<T>::instance;

// Plain numbers and raw pointers: entering the type zeroes all 8 bytes, whatever its width.
// Each type has a factory of its own, so that a change of width zeroes the bytes.
template <class T> class MemoryFactory : public NyVariant::TypeFactory
{
public:
  void construct(void* storage) const override { std::memset(storage, 0, 8); }
  void destroy(void*) const override {}
  static const MemoryFactory instance;
};
template <class T> const MemoryFactory<T> MemoryFactory<T>::instance;

const VoidFactory g_voidFactory;

const int kStringArray = NyVariant::kArray | NyVariant::kString;
const int kBoolArray = NyVariant::kArray | NyVariant::kBool;
const int kInt8Array = NyVariant::kArray | NyVariant::kInt8;
const int kInt16Array = NyVariant::kArray | NyVariant::kInt16;
const int kInt32Array = NyVariant::kArray | NyVariant::kInt32;
const int kInt64Array = NyVariant::kArray | NyVariant::kInt64;
const int kDoubleArray = NyVariant::kArray | NyVariant::kDouble;
const int kAnsiStringArray = NyVariant::kArray | NyVariant::kAnsiString;
const int kRxObjectPtrArray = NyVariant::kArray | NyVariant::kRxObjectPtr;
const int kRef = NyVariant::kByRef;
const int kArrayRef = NyVariant::kByRef | NyVariant::kArray;

// Signed and unsigned twins share one stored array; the unsigned view reads the same buffer.
template <class To, class From> const To& sameLayout(const From& array)
{
  static_assert(sizeof(To) == sizeof(From), "array views must have one layout");
  return reinterpret_cast<const To&>(array);
}
template <class To, class From> To& sameLayout(From& array)
{
  static_assert(sizeof(To) == sizeof(From), "array views must have one layout");
  return reinterpret_cast<To&>(array);
}
} // namespace

const NyVariant::TypeFactory* NyVariant::typeFactory(int type)
{
  switch (type)
  {
  case kVoid:
    return &g_voidFactory;
  case kString:
    return &ObjectFactory<NyString>::instance;
  case kBool:
    return &MemoryFactory<bool>::instance;
  case kInt8:
    return &MemoryFactory<signed char>::instance;
  case kInt16:
    return &MemoryFactory<short>::instance;
  case kInt32:
    return &MemoryFactory<int>::instance;
  case kInt64:
    return &MemoryFactory<long>::instance;
  case kDouble:
    return &MemoryFactory<double>::instance;
  case kAnsiString:
    return &ObjectFactory<NyAnsiString>::instance;
  case kRxObjectPtr:
    return &ObjectFactory<NyRxObjectPtr>::instance;
  case kStringArray:
    return &ObjectFactory<NyStringArray>::instance;
  case kBoolArray:
    return &ObjectFactory<NyBoolArray>::instance;
  case kInt8Array:
    return &ObjectFactory<NyInt8Array>::instance;
  case kInt16Array:
    return &ObjectFactory<NyInt16Array>::instance;
  case kInt32Array:
    return &ObjectFactory<NyInt32Array>::instance;
  case kInt64Array:
    return &ObjectFactory<NyInt64Array>::instance;
  case kDoubleArray:
    return &ObjectFactory<NyDoubleArray>::instance;
  case kAnsiStringArray:
    return &ObjectFactory<NyAnsiStringArray>::instance;
  case kRxObjectPtrArray:
    return &ObjectFactory<NyRxObjectPtrArray>::instance;
  default:
    break;
  }
  // Pointers to values or arrays kept by the caller share the 64-bit factory with kInt64.
  int base = type & 0x3F;
  int flags = type & 0xC0;
  if ((flags == kRef || flags == kArrayRef) && base >= kString && base <= kRxObjectPtr)
    return &MemoryFactory<long>::instance;
  return nullptr;
}

const NyVariant::TypeFactory* NyVariant::factoryFor(int type) const
{
  return typeFactory(type);
}

void NyVariant::changeType(int newType, int& type, void* data)
{
  const TypeFactory* to = factoryFor(newType);
  if (!to) throw NyError_InvalidVariantType();
  const TypeFactory* from = factoryFor(type);
  if (from != to)
  {
    // A code nobody knows any more holds nothing this variant could destroy.
    if (from) from->destroy(data);
    to->construct(data);
  }
  type = newType;
}

NyVariant::NyVariant(const NyVariant& other) : m_type(kVoid), m_data{}
{
  *this = other;
}

NyVariant::NyVariant(const NyString& value) : m_type(kVoid), m_data{}
{
  setString(value);
}

NyVariant::NyVariant(const NyAnsiString& value) : m_type(kVoid), m_data{}
{
  setAnsiString(value);
}

NyVariant::NyVariant(const NyRxObjectPtr& value) : m_type(kVoid), m_data{}
{
  setRxObjectPtr(value);
}

NyVariant::NyVariant(bool value) : m_type(kVoid), m_data{}
{
  setBool(value);
}

NyVariant::NyVariant(NyInt8 value) : m_type(kVoid), m_data{}
{
  setInt8(value);
}

NyVariant::NyVariant(NyInt16 value) : m_type(kVoid), m_data{}
{
  setInt16(value);
}

NyVariant::NyVariant(NyInt32 value) : m_type(kVoid), m_data{}
{
  setInt32(value);
}

NyVariant::NyVariant(NyInt64 value) : m_type(kVoid), m_data{}
{
  setInt64(value);
}

NyVariant::NyVariant(NyUInt8 value) : m_type(kVoid), m_data{}
{
  setUInt8(value);
}

NyVariant::NyVariant(NyUInt16 value) : m_type(kVoid), m_data{}
{
  setUInt16(value);
}

NyVariant::NyVariant(NyUInt32 value) : m_type(kVoid), m_data{}
{
  setUInt32(value);
}

NyVariant::NyVariant(NyUInt64 value) : m_type(kVoid), m_data{}
{
  setUInt64(value);
}

NyVariant::NyVariant(double value) : m_type(kVoid), m_data{}
{
  setDouble(value);
}

NyVariant::~NyVariant()
{
  // The base lookup: a derived variant has already destroyed a value of its own codes.
  const TypeFactory* from = typeFactory(m_type);
  if (from) from->destroy(m_data);
  m_type = kVoid;
}

void NyVariant::checkType(int accepted) const
{
  if (m_type != accepted) throw NyError_InvalidVariantType();
}

void NyVariant::checkRange(int lowest, int highest) const
{
  if (m_type < lowest || m_type > highest) throw NyError_InvalidVariantType();
}

template <class T> T NyVariant::readBits() const
{
  T value;
  std::memcpy(&value, m_data, sizeof(T));
  return value;
}

template <class T> void NyVariant::writeBits(T value)
{
  std::memcpy(m_data, &value, sizeof(T));
}

// --- Scalars ------------------------------------------------------------------------------

NyVariant& NyVariant::setString(const NyString& value)
{
  NyString copy(value); // the value may live in this very variant
  setType(kString);
  *reinterpret_cast<NyString*>(m_data) = copy;
  return *this;
}

const NyString& NyVariant::getString() const
{
  checkType(kString);
  return *reinterpret_cast<const NyString*>(m_data);
}

NyVariant& NyVariant::setAnsiString(const NyAnsiString& value)
{
  NyAnsiString copy(value);
  setType(kAnsiString);
  *reinterpret_cast<NyAnsiString*>(m_data) = copy;
  return *this;
}

const NyAnsiString& NyVariant::getAnsiString() const
{
  checkType(kAnsiString);
  return *reinterpret_cast<const NyAnsiString*>(m_data);
}

NyVariant& NyVariant::setRxObjectPtr(const NyRxObjectPtr& value)
{
  NyRxObjectPtr copy(value);
  setType(kRxObjectPtr);
  NyRxObjectPtr& stored = *reinterpret_cast<NyRxObjectPtr*>(m_data);
  if (stored.get() != copy.get()) stored = copy;
  return *this;
}

const NyRxObjectPtr& NyVariant::getRxObjectPtr() const
{
  checkType(kRxObjectPtr);
  return *reinterpret_cast<const NyRxObjectPtr*>(m_data);
}

NyVariant& NyVariant::setBool(bool value)
{
  setType(kBool);
  writeBits(value);
  return *this;
}

bool NyVariant::getBool() const
{
  checkType(kBool);
  return readBits<bool>();
}

// The integer setters store their own width; the getters also read the narrower codes from
// kBool up, zero-extended by the zero bytes above them.
#define NY_VARIANT_INTEGER(Name, T, code)                                                          \
  NyVariant& NyVariant::set##Name(T value)                                                         \
  {                                                                                                \
    setType(code);                                                                                 \
    writeBits(value);                                                                              \
    return *this;                                                                                  \
  }                                                                                                \
  T NyVariant::get##Name() const                                                                   \
  {                                                                                                \
    checkRange(kBool, code);                                                                       \
    return readBits<T>();                                                                          \
  }

NY_VARIANT_INTEGER(Int8, NyInt8, kInt8)
NY_VARIANT_INTEGER(UInt8, NyUInt8, kInt8)
NY_VARIANT_INTEGER(Int16, NyInt16, kInt16)
NY_VARIANT_INTEGER(UInt16, NyUInt16, kInt16)
NY_VARIANT_INTEGER(Int32, NyInt32, kInt32)
NY_VARIANT_INTEGER(UInt32, NyUInt32, kInt32)
NY_VARIANT_INTEGER(Int64, NyInt64, kInt64)
NY_VARIANT_INTEGER(UInt64, NyUInt64, kInt64)
NY_VARIANT_INTEGER(IntPtr, NyInt64, kInt64)
#undef NY_VARIANT_INTEGER

NyVariant& NyVariant::setDouble(double value)
{
  setType(kDouble);
  writeBits(value);
  return *this;
}

double NyVariant::getDouble() const
{
  checkType(kDouble);
  return readBits<double>();
}

// --- By reference -------------------------------------------------------------------------

template <class T> T* NyVariant::pointerFor(int code) const
{
  checkType(code);
  return readBits<T*>();
}

template <class T> NyVariant& NyVariant::setPointer(int code, T* value)
{
  setType(code);
  writeBits(value);
  return *this;
}

#define NY_VARIANT_POINTER(Name, T, code)                                                          \
  NyVariant& NyVariant::set##Name(T* value)                                                        \
  {                                                                                                \
    return setPointer(code, value);                                                                \
  }                                                                                                \
  T* NyVariant::get##Name() const                                                                  \
  {                                                                                                \
    return pointerFor<T>(code);                                                                    \
  }

NY_VARIANT_POINTER(StringPtr, NyString, kRef | kString)
NY_VARIANT_POINTER(BoolPtr, bool, kRef | kBool)
NY_VARIANT_POINTER(Int8Ptr, NyInt8, kRef | kInt8)
NY_VARIANT_POINTER(UInt8Ptr, NyUInt8, kRef | kInt8)
NY_VARIANT_POINTER(Int16Ptr, NyInt16, kRef | kInt16)
NY_VARIANT_POINTER(UInt16Ptr, NyUInt16, kRef | kInt16)
NY_VARIANT_POINTER(Int32Ptr, NyInt32, kRef | kInt32)
NY_VARIANT_POINTER(UInt32Ptr, NyUInt32, kRef | kInt32)
NY_VARIANT_POINTER(Int64Ptr, NyInt64, kRef | kInt64)
NY_VARIANT_POINTER(UInt64Ptr, NyUInt64, kRef | kInt64)
NY_VARIANT_POINTER(DoublePtr, double, kRef | kDouble)
NY_VARIANT_POINTER(AnsiStringPtr, NyAnsiString, kRef | kAnsiString)
NY_VARIANT_POINTER(RxObjectPtrPtr, NyRxObjectPtr, kRef | kRxObjectPtr)
NY_VARIANT_POINTER(StringArrayPtr, NyStringArray, kArrayRef | kString)
NY_VARIANT_POINTER(BoolArrayPtr, NyBoolArray, kArrayRef | kBool)
NY_VARIANT_POINTER(Int8ArrayPtr, NyInt8Array, kArrayRef | kInt8)
NY_VARIANT_POINTER(UInt8ArrayPtr, NyUInt8Array, kArrayRef | kInt8)
NY_VARIANT_POINTER(Int16ArrayPtr, NyInt16Array, kArrayRef | kInt16)
NY_VARIANT_POINTER(UInt16ArrayPtr, NyUInt16Array, kArrayRef | kInt16)
NY_VARIANT_POINTER(Int32ArrayPtr, NyInt32Array, kArrayRef | kInt32)
NY_VARIANT_POINTER(UInt32ArrayPtr, NyUInt32Array, kArrayRef | kInt32)
NY_VARIANT_POINTER(Int64ArrayPtr, NyInt64Array, kArrayRef | kInt64)
NY_VARIANT_POINTER(UInt64ArrayPtr, NyUInt64Array, kArrayRef | kInt64)
NY_VARIANT_POINTER(DoubleArrayPtr, NyDoubleArray, kArrayRef | kDouble)
NY_VARIANT_POINTER(AnsiStringArrayPtr, NyAnsiStringArray, kArrayRef | kAnsiString)
NY_VARIANT_POINTER(RxObjectPtrArrayPtr, NyRxObjectPtrArray, kArrayRef | kRxObjectPtr)
#undef NY_VARIANT_POINTER

// --- Arrays -------------------------------------------------------------------------------

template <class A> const A& NyVariant::arrayFor(int code) const
{
  checkType(code);
  return *reinterpret_cast<const A*>(m_data);
}

template <class A> NyVariant& NyVariant::setArray(int code, const A& value)
{
  A copy(value); // holds the buffer while the old value goes
  setType(code);
  *reinterpret_cast<A*>(m_data) = copy;
  return *this;
}

template <class A> A& NyVariant::asArray(int code)
{
  setType(code);
  return *reinterpret_cast<A*>(m_data);
}

// Stored is the array type that the code's factory constructs; View is what the caller sees
// (the unsigned twins view the signed array of the same width).
#define NY_VARIANT_ARRAY(Name, View, Stored, code)                                                 \
  NyVariant& NyVariant::set##Name(const View& value)                                               \
  {                                                                                                \
    return setArray<Stored>(code, sameLayout<Stored>(value));                                      \
  }                                                                                                \
  const View& NyVariant::get##Name() const                                                         \
  {                                                                                                \
    return sameLayout<View>(arrayFor<Stored>(code));                                               \
  }                                                                                                \
  View& NyVariant::as##Name()                                                                      \
  {                                                                                                \
    return sameLayout<View>(asArray<Stored>(code));                                                \
  }

NY_VARIANT_ARRAY(StringArray, NyStringArray, NyStringArray, kStringArray)
NY_VARIANT_ARRAY(BoolArray, NyBoolArray, NyBoolArray, kBoolArray)
NY_VARIANT_ARRAY(Int8Array, NyInt8Array, NyInt8Array, kInt8Array)
NY_VARIANT_ARRAY(UInt8Array, NyUInt8Array, NyInt8Array, kInt8Array)
NY_VARIANT_ARRAY(Int16Array, NyInt16Array, NyInt16Array, kInt16Array)
NY_VARIANT_ARRAY(UInt16Array, NyUInt16Array, NyInt16Array, kInt16Array)
NY_VARIANT_ARRAY(Int32Array, NyInt32Array, NyInt32Array, kInt32Array)
NY_VARIANT_ARRAY(UInt32Array, NyUInt32Array, NyInt32Array, kInt32Array)
NY_VARIANT_ARRAY(Int64Array, NyInt64Array, NyInt64Array, kInt64Array)
NY_VARIANT_ARRAY(UInt64Array, NyUInt64Array, NyInt64Array, kInt64Array)
NY_VARIANT_ARRAY(DoubleArray, NyDoubleArray, NyDoubleArray, kDoubleArray)
NY_VARIANT_ARRAY(AnsiStringArray, NyAnsiStringArray, NyAnsiStringArray, kAnsiStringArray)
NY_VARIANT_ARRAY(RxObjectPtrArray, NyRxObjectPtrArray, NyRxObjectPtrArray, kRxObjectPtrArray)
#undef NY_VARIANT_ARRAY

// --- Assignment ---------------------------------------------------------------------------

NyVariant& NyVariant::operator=(const NyVariant& other)
{
  int code = other.m_type;
  switch (code)
  {
  case kVoid:
    setType(kVoid);
    return *this;
  case kString:
    return setString(other.getString());
  case kBool:
    return setBool(other.getBool());
  case kInt8:
    return setInt8(other.getInt8());
  case kInt16:
    return setInt16(other.getInt16());
  case kInt32:
    return setInt32(other.getInt32());
  case kInt64:
    return setInt64(other.getInt64());
  case kDouble:
    return setDouble(other.getDouble());
  case kAnsiString:
    return setAnsiString(other.getAnsiString());
  case kRxObjectPtr:
    return setRxObjectPtr(other.getRxObjectPtr());
  case kStringArray:
    return setStringArray(other.getStringArray());
  case kBoolArray:
    return setBoolArray(other.getBoolArray());
  case kInt8Array:
    return setInt8Array(other.getInt8Array());
  case kInt16Array:
    return setInt16Array(other.getInt16Array());
  case kInt32Array:
    return setInt32Array(other.getInt32Array());
  case kInt64Array:
    return setInt64Array(other.getInt64Array());
  case kDoubleArray:
    return setDoubleArray(other.getDoubleArray());
  case kAnsiStringArray:
    return setAnsiStringArray(other.getAnsiStringArray());
  case kRxObjectPtrArray:
    return setRxObjectPtrArray(other.getRxObjectPtrArray());
  default:
    break;
  }
  // Pointers kept by the caller: both variants then point at the same outside value.
  if (typeFactory(code) == &MemoryFactory<long>::instance && code != kInt64)
  {
    void* pointer = other.readBits<void*>();
    setType(code);
    writeBits(pointer);
    return *this;
  }
  throw NyError_InvalidVariantType();
}
