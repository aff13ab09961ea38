// NyGiVariant: the counted value of graphics settings: nothing, a boolean, an integer, a
// double, a colour, a string, or a table of named graphics variants.
//
// Visual styles and other graphics settings keep their property values as graphics variants.
// The value lives in an NyVariant; a colour or a table lives in a small counted container
// that only this variant holds, so copies (assign, createVariant from a variant) are deep and
// never share a container or an element. Reading the wrong type, and table operations on a
// variant that is not a table (except setElement), throw NyError_InvalidVariantType and change
// nothing. Table keys are compared exactly (case-sensitive) and keep their insertion order.
// Equality of contents is isEqual; isEqualTo stays identity. A variant is used by one thread at
// a time.
#ifndef NY_GI_VARIANT_H
#define NY_GI_VARIANT_H

#include "NyCmEntityColor.h"
#include "NyRxObject.h"
#include "NyVariant.h"

class NyGiVariant;
typedef NySmartPtr<NyGiVariant> NyGiVariantPtr;

class NyGiVariant : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiVariant);

  enum VariantType
  {
    kUndefined = 0,
    kBoolean = 1,
    kInt = 2,
    kDouble = 3,
    kColor = 4,
    kString = 5,
    kTable = 6
  };

  NyGiVariant();
  ~NyGiVariant() override;

  VariantType type() const { return static_cast<VariantType>(m_type); }

  void setBoolean(bool value);
  void setInt(NyInt32 value);
  void setDouble(double value);
  // A new colour container holding a copy of the whole colour word.
  void setColor(const NyCmEntityColor& value);
  void setString(const NyString& value);
  void setString(const wchar_t* value);

  bool asBoolean() const;
  NyInt32 asInt() const;
  double asDouble() const;
  float asFloat() const;
  const NyCmEntityColor& asColor() const;
  const NyString& asString() const;
  // asInt converted to other integer types; they accept what asInt accepts.
  char asChar() const;
  unsigned char asUchar() const;
  short asShort() const;
  unsigned short asUshort() const;
  unsigned int asUint() const;
  long asLong() const;
  unsigned long asUlong() const;
  long long asLongLong() const;

  // Tables.
  NyUInt32 elementCount() const;
  // The element's value (not counted for the caller; it may be changed in place), or null.
  NyGiVariant* getElement(const NyString& key) const;
  // Assigns the element's value to `value`; false (and `value` unchanged) when absent.
  bool getElement(const NyString& key, NyGiVariant& value) const;
  // The value at the index with its key, or null at or beyond the count; a negative index is
  // NyError_InvalidIndex.
  NyGiVariant* getElementAt(int index, NyString& key) const;
  bool getElementAt(int index, NyString& key, NyGiVariant& value) const;
  // Makes the variant a table when it is none. An existing key takes the value in place
  // (position and value object stay); a new key appends a deep copy.
  void setElement(const NyString& key, const NyGiVariant& value);
  // Removes the key's element, keeping the order of the others; an absent key changes nothing.
  void deleteElement(const NyString& key);

  // Deep copy.
  void assign(const NyGiVariant& other);
  NyGiVariant& operator=(const NyGiVariant& other);
  // NyError(eNullObjectPointer) for null, NyError(eWrongObjectType) for another class; else
  // assign.
  void copyFrom(const NyRxObject* other) override;
  // Deep comparison; tables are equal with the same keys and equal values in any order.
  bool isEqual(const NyGiVariant& other) const;
  bool operator==(const NyGiVariant& other) const { return isEqual(other); }

  // New counted variants made through the class's pseudo-constructor. NyError
  // (eNotInitializedYet) while the class is not registered.
  static NyGiVariantPtr createVariant(bool value);
  static NyGiVariantPtr createVariant(NyInt32 value);
  static NyGiVariantPtr createVariant(double value);
  static NyGiVariantPtr createVariant(const NyCmEntityColor& value);
  static NyGiVariantPtr createVariant(const NyString& value);
  static NyGiVariantPtr createVariant(const wchar_t* value);
  // A deep copy that shares nothing with the value.
  static NyGiVariantPtr createVariant(const NyGiVariant& value);

private:
  NyGiVariant(const NyGiVariant&) = delete;
  class TableContainer;
  TableContainer* table() const;
  void checkType(int type) const;
  static NyGiVariantPtr createEmpty();

  NyInt32 m_type;
  NyVariant m_value;
};

#endif
