// DbObjectsTestSupport: filers over memory for tests of object and dictionary filing (a DXF
// filer over a list of groups, a DWG file filer of a chosen version) and a fixture with a
// database and the object classes registered.
#ifndef DB_OBJECTS_TEST_SUPPORT_H
#define DB_OBJECTS_TEST_SUPPORT_H

#include "DrawingTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDictionary.h"
#include "NyDbDwgCopyFiler.h"

#include <vector>

// A DXF filer over a list of groups. Writes append; nextItem makes the next group current and
// the readers read the current group's value, as a file reader does.
class GroupDxfFiler : public NyStaticRxObject<NyDbDxfFiler>
{
public:
  struct Group
  {
    int code;
    NyResBufPtr value;
  };
  std::vector<Group> groups;
  size_t next = 0;
  NyDbDatabase* db = nullptr;
  int version = NyDb::kDHL_1027;
  bool withDefaults = false;

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbDatabase* database() const override { return db; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return version;
  }
  bool includesDefaultValues() const override { return withDefaults; }

  // Positions the filer at the first group for reading.
  void rewind() { next = 0; }
  int peekCode() const { return next < groups.size() ? groups[next].code : -9999; }
  int nextItem() override { return groups.at(next++).code; }
  void pushBackItem() override { --next; }
  bool atEndOfObject() override { return next >= groups.size() || peekCode() == 0; }
  bool atEndOfSubclass() override
  {
    const int code = peekCode();
    return next >= groups.size() || code == 0 || code == 100 || code == 101 || code == 1001;
  }
  bool atSubclassData(const NyString& name) override
  {
    if (peekCode() != 100 || groups[next].value->getString() != name) return false;
    ++next;
    return true;
  }
  bool atExtendedData() override { return peekCode() == 1001; }
  bool atEmbeddedObjectStart() override { return peekCode() == 101; }

  const NyResBuf& current() const { return *groups.at(next - 1).value; }
  void rdString(NyString& value) override { value = current().getString(); }
  bool rdBool() override { return current().getBool(); }
  NyInt8 rdInt8() override { return current().getInt8(); }
  NyInt16 rdInt16() override { return current().getInt16(); }
  NyInt32 rdInt32() override { return current().getInt32(); }
  NyInt64 rdInt64() override { return current().getInt64(); }
  NyUInt8 rdUInt8() override { return static_cast<NyUInt8>(current().getInt8()); }
  NyUInt16 rdUInt16() override { return static_cast<NyUInt16>(current().getInt16()); }
  NyUInt32 rdUInt32() override { return static_cast<NyUInt32>(current().getInt32()); }
  NyUInt64 rdUInt64() override { return static_cast<NyUInt64>(current().getInt64()); }
  NyDbHandle rdHandle() override { return current().getHandle(); }
  NyDbObjectId rdObjectId() override { return current().getObjectId(db); }
  double rdAngle() override { return current().getDouble(); }
  double rdDouble() override { return current().getDouble(); }
  void rdPoint2d(NyGePoint2d& value) override { value = current().getPoint2d(); }
  void rdPoint3d(NyGePoint3d& value) override { value = current().getPoint3d(); }
  void rdVector2d(NyGeVector2d& value) override { value = current().getVector2d(); }
  void rdVector3d(NyGeVector3d& value) override { value = current().getVector3d(); }
  void rdScale3d(NyGeScale3d&) override {}
  void rdBinaryChunk(NyBinaryData& value) override { value = current().getBinaryChunk(); }

  NyResBufPtr add(int code)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    groups.push_back({code, item});
    return item;
  }
  void wrName(int code, const NyString& value) override { add(code)->setString(value); }
  void wrString(int code, const NyString& value) override { add(code)->setString(value); }
  void wrBool(int code, bool value) override { add(code)->setBool(value); }
  void wrInt8(int code, NyInt8 value) override { add(code)->setInt8(value); }
  void wrUInt8(int code, NyUInt8 value) override { add(code)->setInt8(static_cast<NyInt8>(value)); }
  void wrInt16(int code, NyInt16 value) override { add(code)->setInt16(value); }
  void wrUInt16(int code, NyUInt16 value) override
  {
    add(code)->setInt16(static_cast<NyInt16>(value));
  }
  void wrInt32(int code, NyInt32 value) override { add(code)->setInt32(value); }
  void wrUInt32(int code, NyUInt32 value) override
  {
    add(code)->setInt32(static_cast<NyInt32>(value));
  }
  void wrInt64(int code, NyInt64 value) override { add(code)->setInt64(value); }
  void wrUInt64(int code, NyUInt64 value) override
  {
    add(code)->setInt64(static_cast<NyInt64>(value));
  }
  void wrHandle(int code, const NyDbHandle& value) override { add(code)->setHandle(value); }
  void wrObjectId(int code, const NyDbObjectId& value) override { add(code)->setObjectId(value); }
  void wrAngle(int code, double value, int) override { add(code)->setDouble(value); }
  void wrDouble(int code, double value, int) override { add(code)->setDouble(value); }
  void wrPoint2d(int code, const NyGePoint2d& value, int) override { add(code)->setPoint2d(value); }
  void wrPoint3d(int code, const NyGePoint3d& value, int) override { add(code)->setPoint3d(value); }
  void wrVector2d(int code, const NyGeVector2d& value, int) override
  {
    add(code)->setVector2d(value);
  }
  void wrVector3d(int code, const NyGeVector3d& value, int) override
  {
    add(code)->setVector3d(value);
  }
  void wrScale3d(int code, const NyGeScale3d&, int) override { add(code); }
  void wrBinaryChunk(int code, const NyUInt8* bytes, NyUInt32 count) override
  {
    NyBinaryData data;
    data.resize(count);
    for (NyUInt32 i = 0; i < count; ++i)
      data[i] = bytes[i];
    add(code)->setBinaryChunk(data);
  }

  // The codes written, in order.
  std::vector<int> codes() const
  {
    std::vector<int> result;
    for (const Group& group : groups)
      result.push_back(group.code);
    return result;
  }
};

// A DWG filer over memory that files like a drawing file (or another kind) of a chosen version.
class VersionDwgFiler : public NyDbDwgCopyFiler
{
public:
  VersionDwgFiler(NyDb::FilerType type, int version, int maintenance = 0)
      : m_type(type), m_version(version), m_maintenance(maintenance)
  {
  }
  NyDb::FilerType filerType() const override { return m_type; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = m_maintenance;
    return m_version;
  }

private:
  NyDb::FilerType m_type;
  int m_version;
  int m_maintenance;
};

// Writes the common part of an object without owner, reactors or extension dictionary.
inline void writeBareCommon(NyDbDwgFiler& filer)
{
  if (filer.filerType() == NyDb::kUndoFiler) filer.wrUInt8(0);
  if (filer.filerType() != NyDb::kCopyFiler) filer.wrSoftPointerId(NyDbObjectId());
  filer.wrInt32(0);
  const int version = filer.dwgVersion();
  if (version < NyDb::kDHL_1800a)
    filer.wrHardOwnershipId(NyDbObjectId());
  else
  {
    filer.wrBool(true);
    if (version >= NyDb::kDHL_2700a) filer.wrBool(false);
  }
}

// Reads past the common part of an object.
inline void skipCommon(NyDbDwgFiler& filer)
{
  if (filer.filerType() == NyDb::kUndoFiler) filer.rdUInt8();
  if (filer.filerType() != NyDb::kCopyFiler) filer.rdSoftPointerId();
  for (NyInt32 n = filer.rdInt32(); n > 0; --n)
    filer.rdSoftPointerId();
  const int version = filer.dwgVersion();
  if (version < NyDb::kDHL_1800a)
    filer.rdHardOwnershipId();
  else
  {
    if (!filer.rdBool()) filer.rdHardOwnershipId();
    if (version >= NyDb::kDHL_2700a) filer.rdBool();
  }
}

// A database with undo recording (the core module registers the dictionary classes).
class DbObjectsTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->disableUndoRecording(false);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  // A new dictionary added to the database, closed; answers its id.
  NyDbObjectId addDictionary()
  {
    NyDbDictionaryPtr dict(new NyDbDictionary(), kNyRxObjAttach);
    return db->addNyDbObject(dict.get());
  }
  NyDbDictionaryPtr openDictionary(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    return NyDbDictionaryPtr(id.safeOpenObject(mode, true).get());
  }
  // Adds a new test object under the key; answers its id.
  NyDbObjectId addEntry(const NyDbObjectId& dictId, const NyString& key, int value = 0)
  {
    TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
    object->setValue(value);
    return openDictionary(dictId, NyDb::kForWrite)->setAt(key, object.get());
  }
  // The keys in the iterator's order.
  static std::vector<NyString> keys(const NyDbDictionary* dict, int order)
  {
    std::vector<NyString> result;
    for (NyDbDictionaryIteratorPtr it = dict->newIterator(order); !it->done(); it->next())
      result.push_back(it->name());
    return result;
  }

  NyDbDatabasePtr db;
};

#endif
