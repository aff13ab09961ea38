// NyGiVariant: typed values, colour and table containers, deep copies and comparison of the
// graphics settings' variants.
#include "Gi/NyGiVariant.h"

#include "NyRxClass.h"

NY_CONS_DEFINE_MEMBERS(NyGiVariant, NyRxObject)

namespace
{
// The colour of a variant: a new container starts as by-colour black.
class NyGiVariantColorContainer : public NyRxObject
{
public:
  NyGiVariantColorContainer() : m_color(NyCmEntityColor::kByColor) {}
  NyCmEntityColor m_color;
};

// One element of a table; the value is never null.
class NyGiVariantTableElem
{
public:
  NyGiVariantTableElem() = default;
  NyGiVariantTableElem(const NyString& key, const NyGiVariantPtr& value)
      : m_key(key), m_value(value)
  {
  }
  NyString m_key;
  NyGiVariantPtr m_value;
};
} // namespace

class NyGiVariant::TableContainer
    : public NyRxObject,
      public NyArray<NyGiVariantTableElem, NyObjectsAllocator<NyGiVariantTableElem>>
{
public:
  // The index of the key, or -1.
  int find(const NyString& key) const
  {
    for (NyUInt32 i = 0; i < length(); ++i)
      if (getAt(i).m_key == key) return static_cast<int>(i);
    return -1;
  }
};

NyGiVariant::NyGiVariant() : m_type(kUndefined) {}

NyGiVariant::~NyGiVariant() = default;

void NyGiVariant::checkType(int type) const
{
  if (m_type != type) throw NyError_InvalidVariantType();
}

NyGiVariant::TableContainer* NyGiVariant::table() const
{
  checkType(kTable);
  return static_cast<TableContainer*>(m_value.getRxObjectPtr().get());
}

void NyGiVariant::setBoolean(bool value)
{
  m_type = kBoolean;
  m_value.setBool(value);
}

void NyGiVariant::setInt(NyInt32 value)
{
  m_type = kInt;
  m_value.setInt32(value);
}

void NyGiVariant::setDouble(double value)
{
  m_type = kDouble;
  m_value.setDouble(value);
}

void NyGiVariant::setColor(const NyCmEntityColor& value)
{
  NyCmEntityColor copy = value; // the value may live in the container being replaced
  NySmartPtr<NyRxObject> container = NyRxObjectImpl<NyGiVariantColorContainer>::createObject();
  static_cast<NyGiVariantColorContainer*>(container.get())->m_color = copy;
  m_type = kColor;
  m_value.setRxObjectPtr(container);
}

void NyGiVariant::setString(const NyString& value)
{
  m_type = kString;
  m_value.setString(value);
}

void NyGiVariant::setString(const wchar_t* value)
{
  setString(NyString(value));
}

bool NyGiVariant::asBoolean() const
{
  checkType(kBoolean);
  return m_value.getBool();
}

NyInt32 NyGiVariant::asInt() const
{
  checkType(kInt);
  return m_value.getInt32();
}

double NyGiVariant::asDouble() const
{
  checkType(kDouble);
  return m_value.getDouble();
}

float NyGiVariant::asFloat() const
{
  return static_cast<float>(asDouble());
}

const NyCmEntityColor& NyGiVariant::asColor() const
{
  checkType(kColor);
  return static_cast<NyGiVariantColorContainer*>(m_value.getRxObjectPtr().get())->m_color;
}

const NyString& NyGiVariant::asString() const
{
  checkType(kString);
  return m_value.getString();
}

char NyGiVariant::asChar() const
{
  return static_cast<char>(asInt());
}

unsigned char NyGiVariant::asUchar() const
{
  return static_cast<unsigned char>(asInt());
}

short NyGiVariant::asShort() const
{
  return static_cast<short>(asInt());
}

unsigned short NyGiVariant::asUshort() const
{
  return static_cast<unsigned short>(asInt());
}

unsigned int NyGiVariant::asUint() const
{
  return static_cast<unsigned int>(asInt());
}

long NyGiVariant::asLong() const
{
  return asInt();
}

unsigned long NyGiVariant::asUlong() const
{
  return static_cast<unsigned long>(asInt());
}

long long NyGiVariant::asLongLong() const
{
  return asInt();
}

NyUInt32 NyGiVariant::elementCount() const
{
  return table()->length();
}

NyGiVariant* NyGiVariant::getElement(const NyString& key) const
{
  TableContainer* elements = table();
  int i = elements->find(key);
  if (i < 0) return nullptr;
  elements->copyBeforeWrite(); // the value handed out may be changed in place
  return elements->getAt(static_cast<NyUInt32>(i)).m_value.get();
}

bool NyGiVariant::getElement(const NyString& key, NyGiVariant& value) const
{
  NyGiVariant* found = getElement(key);
  if (!found) return false;
  value.assign(*found);
  return true;
}

NyGiVariant* NyGiVariant::getElementAt(int index, NyString& key) const
{
  TableContainer* elements = table();
  if (index < 0) throw NyError_InvalidIndex();
  if (static_cast<NyUInt32>(index) >= elements->length()) return nullptr;
  elements->copyBeforeWrite();
  const NyGiVariantTableElem& element = elements->getAt(static_cast<NyUInt32>(index));
  key = element.m_key;
  return element.m_value.get();
}

bool NyGiVariant::getElementAt(int index, NyString& key, NyGiVariant& value) const
{
  NyGiVariant* found = getElementAt(index, key);
  if (!found) return false;
  value.assign(*found);
  return true;
}

void NyGiVariant::setElement(const NyString& key, const NyGiVariant& value)
{
  // Keeps the value alive should it belong to what this call replaces.
  NyGiVariantPtr holdValue(&value);
  if (m_type != kTable)
  {
    NySmartPtr<NyRxObject> container = NyRxObjectImpl<TableContainer>::createObject();
    m_type = kTable;
    m_value.setRxObjectPtr(container);
  }
  TableContainer* elements = table();
  int i = elements->find(key);
  if (i >= 0)
  {
    elements->copyBeforeWrite();
    elements->getAt(static_cast<NyUInt32>(i)).m_value->assign(value);
    return;
  }
  NyGiVariantPtr copy = createVariant(value);
  elements->append(NyGiVariantTableElem(key, copy));
}

void NyGiVariant::deleteElement(const NyString& key)
{
  TableContainer* elements = table();
  int i = elements->find(key);
  if (i >= 0) elements->removeAt(static_cast<NyUInt32>(i));
}

void NyGiVariant::assign(const NyGiVariant& other)
{
  if (&other == this) return;
  // The other variant may be an element of this one's table, which the change releases.
  NyGiVariantPtr holdOther(&other);
  switch (other.m_type)
  {
  case kBoolean:
    setBoolean(other.asBoolean());
    break;
  case kInt:
    setInt(other.asInt());
    break;
  case kDouble:
    setDouble(other.asDouble());
    break;
  case kColor:
    setColor(other.asColor());
    break;
  case kString:
    setString(other.asString());
    break;
  case kTable:
  {
    NyUInt32 count = other.elementCount();
    m_type = kUndefined;
    m_value.setBool(false);
    for (NyUInt32 i = 0; i < count; ++i)
    {
      NyString key;
      NyGiVariant* value = other.getElementAt(static_cast<int>(i), key);
      setElement(key, *value);
    }
    if (count == 0)
    {
      // An empty table stays a table.
      m_type = kTable;
      m_value.setRxObjectPtr(NyRxObjectImpl<TableContainer>::createObject());
    }
    break;
  }
  default:
    m_type = kUndefined;
    m_value.setBool(false);
    break;
  }
}

NyGiVariant& NyGiVariant::operator=(const NyGiVariant& other)
{
  assign(other);
  return *this;
}

void NyGiVariant::copyFrom(const NyRxObject* other)
{
  if (!other) throw NyError(eNullObjectPointer);
  if (other->isA() != isA()) throw NyError(eWrongObjectType);
  assign(*static_cast<const NyGiVariant*>(other));
}

bool NyGiVariant::isEqual(const NyGiVariant& other) const
{
  if (m_type != other.m_type) return false;
  switch (m_type)
  {
  case kUndefined:
    return true;
  case kBoolean:
    return asBoolean() == other.asBoolean();
  case kInt:
    return asInt() == other.asInt();
  case kDouble:
    return asDouble() == other.asDouble();
  case kColor:
    return asColor().color() == other.asColor().color();
  case kString:
    return asString() == other.asString();
  case kTable:
  {
    const TableContainer* mine = table();
    const TableContainer* theirs = other.table();
    if (mine->length() != theirs->length()) return false;
    for (NyUInt32 i = 0; i < mine->length(); ++i)
    {
      const NyGiVariantTableElem& element = mine->getAt(i);
      int j = theirs->find(element.m_key);
      if (j < 0 || !element.m_value->isEqual(*theirs->getAt(static_cast<NyUInt32>(j)).m_value))
        return false;
    }
    return true;
  }
  default:
    return false;
  }
}

NyGiVariantPtr NyGiVariant::createEmpty()
{
  NyRxClass* cls = desc();
  if (!cls) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  return NyGiVariantPtr(object.get()); // a protocol query: not a graphics variant throws
}

NyGiVariantPtr NyGiVariant::createVariant(bool value)
{
  NyGiVariantPtr v = createEmpty();
  v->setBoolean(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(NyInt32 value)
{
  NyGiVariantPtr v = createEmpty();
  v->setInt(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(double value)
{
  NyGiVariantPtr v = createEmpty();
  v->setDouble(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(const NyCmEntityColor& value)
{
  NyGiVariantPtr v = createEmpty();
  v->setColor(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(const NyString& value)
{
  NyGiVariantPtr v = createEmpty();
  v->setString(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(const wchar_t* value)
{
  NyGiVariantPtr v = createEmpty();
  v->setString(value);
  return v;
}

NyGiVariantPtr NyGiVariant::createVariant(const NyGiVariant& value)
{
  NyGiVariantPtr v = createEmpty();
  v->assign(value);
  return v;
}
