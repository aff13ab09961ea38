// Tests of the tagged variant: codes, widening reads, type errors, value lifetimes, sharing of
// arrays and objects, by-reference values and derived codes.
#include "NyVariant.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
void expectInvalidType(const std::function<void()>& read, const char* what)
{
  try
  {
    read();
    ADD_FAILURE() << what << " must throw NyError_InvalidVariantType";
  }
  catch (const NyError_InvalidVariantType& e)
  {
    EXPECT_EQ(eInvalidResBuf, e.code()) << what;
  }
}

// A counted object that reports its references.
class Counted : public NyRxObject
{
public:
  void addRef() override { ++refs; }
  void release() override { --refs; }
  NyInt32 numRefs() const override { return refs; }
  int refs = 1;
};

int stringRefs(const NyString& s)
{
  return s.getData()->nRefCount.value();
}
} // namespace

TEST(NyVariant, DefaultHoldsNothing)
{
  NyVariant v;
  EXPECT_EQ(NyVariant::kVoid, v.type());
  expectInvalidType([&] { v.getString(); }, "getString on void");
  expectInvalidType([&] { v.getBool(); }, "getBool on void");
  expectInvalidType([&] { v.getDouble(); }, "getDouble on void");
  expectInvalidType([&] { v.getInt64(); }, "getInt64 on void");
}

TEST(NyVariant, IntegerReadsWidenFromNarrowerCodes)
{
  NyVariant v;
  v.setInt8(-1);
  EXPECT_EQ(NyVariant::kInt8, v.type());
  EXPECT_EQ(-1, v.getInt8());
  EXPECT_EQ(255u, v.getUInt8());
  EXPECT_EQ(255, v.getInt16());
  EXPECT_EQ(255, v.getInt32());
  EXPECT_EQ(255, v.getInt64());
  v.setBool(true);
  EXPECT_EQ(1, v.getInt8());
  EXPECT_EQ(1, v.getInt64());
  EXPECT_EQ(1u, v.getUInt32());
  v.setInt32(5);
  expectInvalidType([&] { v.getInt16(); }, "getInt16 of a 32-bit value");
  expectInvalidType([&] { v.getBool(); }, "getBool of a 32-bit value");
  v.setInt64(-2);
  EXPECT_EQ(-2, v.getIntPtr());
  EXPECT_EQ(~NyUInt64(1), v.getUInt64());
  v.setUInt16(0xFFFF);
  EXPECT_EQ(NyVariant::kInt16, v.type());
  EXPECT_EQ(-1, v.getInt16());
  EXPECT_EQ(0xFFFF, v.getInt64()) << "the bytes above a narrow value are zero";
  // From 64 bits down to 8 and back up: entering a narrower type zeroes all 8 bytes.
  v.setInt64(-1);
  v.setInt8(1);
  EXPECT_EQ(1, v.getInt64());
}

TEST(NyVariant, NoNumericConversion)
{
  NyVariant v;
  v.setInt64(3);
  expectInvalidType([&] { v.getDouble(); }, "getDouble of an integer");
  v.setDouble(2.5);
  EXPECT_EQ(2.5, v.getDouble());
  expectInvalidType([&] { v.getInt64(); }, "getInt64 of a double");
  EXPECT_EQ(2.5, v.getDouble()) << "a failed read changes nothing";
}

TEST(NyVariant, ConstructorsTakeTheArgumentsCode)
{
  struct Case
  {
    NyVariant v;
    int type;
  } cases[] = {
      {NyVariant(NyString(L"w")), NyVariant::kString},
      {NyVariant(NyAnsiString("n")), NyVariant::kAnsiString},
      {NyVariant(NyRxObjectPtr()), NyVariant::kRxObjectPtr},
      {NyVariant(true), NyVariant::kBool},
      {NyVariant(NyInt8(1)), NyVariant::kInt8},
      {NyVariant(NyUInt8(1)), NyVariant::kInt8},
      {NyVariant(NyInt16(1)), NyVariant::kInt16},
      {NyVariant(NyUInt16(1)), NyVariant::kInt16},
      {NyVariant(NyInt32(1)), NyVariant::kInt32},
      {NyVariant(NyUInt32(1)), NyVariant::kInt32},
      {NyVariant(NyInt64(1)), NyVariant::kInt64},
      {NyVariant(NyUInt64(1)), NyVariant::kInt64},
      {NyVariant(1.0), NyVariant::kDouble},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.type, c.v.type());
  EXPECT_EQ(NyString(L"w"), cases[0].v.getString());
  EXPECT_STREQ("n", cases[1].v.getAnsiString().c_str());
}

TEST(NyVariant, ChangingTypeDestroysTheOldValue)
{
  NyString text(L"shared text");
  {
    NyVariant v(text);
    EXPECT_EQ(2, stringRefs(text));
    v.setInt32(7);
    EXPECT_EQ(1, stringRefs(text)) << "the string is released before the integer is stored";
    expectInvalidType([&] { v.getString(); }, "getString after setInt32");
    v.setString(text);
    EXPECT_EQ(2, stringRefs(text));
  }
  EXPECT_EQ(1, stringRefs(text)) << "the destructor releases the value";
}

TEST(NyVariant, ObjectPointersAreCounted)
{
  Counted object;
  {
    NyVariant a;
    a.setRxObjectPtr(NyRxObjectPtr(&object, kNyRxObjAttach));
    EXPECT_EQ(1, object.refs) << "the variant holds the reference it was given";
    object.addRef();
    NyVariant b(a);
    EXPECT_EQ(3, object.refs);
    b.setRxObjectPtr(a.getRxObjectPtr()); // the same object: nothing changes
    EXPECT_EQ(3, object.refs);
    EXPECT_EQ(&object, b.getRxObjectPtr().get());
  }
  EXPECT_EQ(1, object.refs) << "each variant released one";
}

TEST(NyVariant, ArraysAreSharedAndCopiedOnWrite)
{
  NyVariant v;
  v.setString(NyString(L"gone"));
  NyInt32Array& ints = v.asInt32Array();
  EXPECT_EQ(NyVariant::kArray | NyVariant::kInt32, v.type());
  EXPECT_TRUE(ints.isEmpty());
  ints.append(1);
  ints.append(2);
  EXPECT_EQ(2u, v.asInt32Array().length()) << "as on the same code keeps the elements";

  NyVariant copy(v);
  EXPECT_EQ(v.getInt32Array().getPtr(), copy.getInt32Array().getPtr()) << "one shared buffer";
  copy.asInt32Array().append(3);
  EXPECT_EQ(3u, copy.getInt32Array().length());
  EXPECT_EQ(2u, v.getInt32Array().length()) << "copy on write leaves the other unchanged";

  NyDoubleArray mine;
  mine.append(1.5);
  v.setDoubleArray(mine);
  EXPECT_EQ(mine.getPtr(), v.getDoubleArray().getPtr());
  mine.append(2.5);
  EXPECT_EQ(1u, v.getDoubleArray().length());
  expectInvalidType([&] { v.getInt32Array(); }, "getInt32Array of a double array");

  NyUInt8Array bytes;
  bytes.append(200);
  v.setUInt8Array(bytes);
  EXPECT_EQ(NyVariant::kArray | NyVariant::kInt8, v.type());
  EXPECT_EQ(-56, v.getInt8Array()[0]) << "signed and unsigned twins share the stored array";
  EXPECT_EQ(200, v.getUInt8Array()[0]);

  NyStringArray strings;
  strings.append(NyString(L"a"));
  v.setStringArray(strings);
  v.setBool(false); // the array buffer is released again
  EXPECT_FALSE(strings.isShared());
}

TEST(NyVariant, ObjectArraysReleaseTheirElements)
{
  Counted object;
  {
    NyVariant v;
    v.asRxObjectPtrArray().append(NyRxObjectPtr(&object));
    v.asRxObjectPtrArray().append(NyRxObjectPtr());
    EXPECT_EQ(2, object.refs);
  }
  EXPECT_EQ(1, object.refs);
}

TEST(NyVariant, ByReferenceValuesPointOutside)
{
  NyInt32 outside = 41;
  NyString text(L"kept");
  {
    NyVariant v;
    v.setInt32Ptr(&outside);
    EXPECT_EQ(NyVariant::kByRef | NyVariant::kInt32, v.type());
    NyVariant copy(v);
    *copy.getInt32Ptr() += 1;
    EXPECT_EQ(42, outside);
    EXPECT_EQ(&outside, v.getInt32Ptr());
    expectInvalidType([&] { v.getInt64Ptr(); }, "getInt64Ptr of an int pointer");
    expectInvalidType([&] { v.getInt32(); }, "getInt32 of an int pointer");
    // kInt64 and the pointer codes share a factory: each setter writes all 8 bytes.
    v.setInt64(-1);
    v.setStringPtr(&text);
    EXPECT_EQ(&text, v.getStringPtr());
    NyDoubleArray values;
    v.setDoubleArrayPtr(&values);
    EXPECT_EQ(NyVariant::kByRef | NyVariant::kArray | NyVariant::kDouble, v.type());
    EXPECT_EQ(&values, v.getDoubleArrayPtr());
  }
  EXPECT_EQ(42, outside);
  EXPECT_EQ(NyString(L"kept"), text);
  EXPECT_EQ(1, stringRefs(text)) << "a by-reference string is never copied";
}

TEST(NyVariant, FactoriesAndUnknownCodes)
{
  EXPECT_NE(nullptr, NyVariant::typeFactory(NyVariant::kVoid));
  EXPECT_EQ(NyVariant::typeFactory(NyVariant::kInt64), NyVariant::typeFactory(0x41));
  EXPECT_EQ(NyVariant::typeFactory(NyVariant::kInt64), NyVariant::typeFactory(0xC9));
  EXPECT_NE(NyVariant::typeFactory(NyVariant::kInt8), NyVariant::typeFactory(NyVariant::kInt16));
  for (int code : {10, 64, 0x40, 0x80, 0xC0, 74, 128, 138, 192, 0xCA, -1})
    EXPECT_EQ(nullptr, NyVariant::typeFactory(code)) << "code " << code;
}

namespace
{
// A derived variant with one code of its own: an NyString held as code 10.
class NoteVariant : public NyVariant
{
public:
  ~NoteVariant() override
  {
    if (type() == 10) setType(kVoid);
  }
  void setNote(const NyString& text)
  {
    setType(10);
    *static_cast<NyString*>(storage()) = text;
  }

protected:
  const TypeFactory* factoryFor(int type) const override
  {
    return type == 10 ? typeFactory(kString) : NyVariant::factoryFor(type);
  }
};
} // namespace

TEST(NyVariant, DerivedCodesAndAssignmentOfUnknownCodes)
{
  NyString text(L"note");
  {
    NoteVariant note;
    note.setNote(text);
    EXPECT_EQ(10, note.type());
    EXPECT_EQ(2, stringRefs(text));
    note.setInt32(3); // base setters work on derived variants
    EXPECT_EQ(1, stringRefs(text));
    note.setNote(text);
    NyVariant plain;
    expectInvalidType([&] { plain = note; }, "assigning a code the base does not know");
    EXPECT_EQ(NyVariant::kVoid, plain.type());
  }
  EXPECT_EQ(1, stringRefs(text));
}

TEST(NyRxVariant, IsACountedRootObject)
{
  NySmartPtr<NyRxObject> object = NyRxObjectImpl<NyRxVariant>::createObject();
  NyRxVariant* v = static_cast<NyRxVariant*>(object.get());
  v->setDouble(1.25);
  EXPECT_EQ(1.25, v->getDouble());
  EXPECT_EQ(NyRxObject::desc(), object->isA());
  EXPECT_EQ(1, object->numRefs());
}
