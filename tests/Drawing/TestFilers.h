// TestFilers: a filer controller, a DWG filer and a DXF filer whose version, kind, database and
// audit the tests choose, for tests of what objects write and read by file version.
#ifndef TEST_FILERS_H
#define TEST_FILERS_H

#include "NyDb.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"

#include <vector>

// A controller that answers a version, a database, an audit and the object being read.
class TestController : public NyStaticRxObject<NyDbFilerController>
{
public:
  NyDbDatabase* database() const override { return db; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return version;
  }
  NyAuditInfo* auditInfo() const override { return audit; }
  NyDbObjectId objectBeingLoaded() const override { return loading; }

  NyDbDatabase* db = nullptr;
  int version = NyDb::kDHL_CURRENT;
  NyAuditInfo* audit = nullptr;
  NyDbObjectId loading;
};

// The in-memory DWG filer, reporting itself as a file filer (or another kind) of the
// controller's version.
class TestDwgFiler : public NyStaticRxObject<NyDbDwgCopyFiler>
{
public:
  NyDb::FilerType filerType() const override { return type; }
  int dwgVersion(int* maintenance) const override { return control.dwgVersion(maintenance); }
  NyDbDatabase* database() const override { return control.database(); }
  NyDbFilerController* controller() const override { return const_cast<TestController*>(&control); }

  NyDb::FilerType type = NyDb::kFileFiler;
  TestController control;
};

// A DXF filer over a list of groups with a one-group push-back, for the colour's groups.
class TestDxfFiler : public NyStaticRxObject<NyDbDxfFiler>
{
public:
  struct Group
  {
    int code;
    NyInt32 number;
    NyString string;
  };

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  int dwgVersion(int* maintenance) const override { return control.dwgVersion(maintenance); }
  NyDbDatabase* database() const override { return control.database(); }
  NyDbFilerController* controller() const override { return const_cast<TestController*>(&control); }

  int nextItem() override
  {
    if (pushedBack)
      pushedBack = false;
    else
      ++current;
    return current < groups.size() ? groups[current].code : 0;
  }
  void pushBackItem() override { pushedBack = true; }
  bool atEndOfSubclass() override
  {
    const size_t next = pushedBack ? current : current + 1;
    if (next >= groups.size()) return true;
    const int code = groups[next].code;
    return code == 0 || code == 100 || code == 101 || code == 1001;
  }

  void rdString(NyString& value) override { value = groups.at(current).string; }
  NyInt16 rdInt16() override { return static_cast<NyInt16>(groups.at(current).number); }
  NyInt32 rdInt32() override { return groups.at(current).number; }
  void wrString(int code, const NyString& value) override { groups.push_back({code, 0, value}); }
  void wrInt16(int code, NyInt16 value) override { groups.push_back({code, value, NyString()}); }
  void wrInt32(int code, NyInt32 value) override { groups.push_back({code, value, NyString()}); }

  // Not used by colours.
  bool rdBool() override { return false; }
  NyInt8 rdInt8() override { return 0; }
  NyInt64 rdInt64() override { return 0; }
  NyUInt8 rdUInt8() override { return 0; }
  NyUInt16 rdUInt16() override { return 0; }
  NyUInt32 rdUInt32() override { return 0; }
  NyUInt64 rdUInt64() override { return 0; }
  NyDbHandle rdHandle() override { return NyDbHandle(); }
  NyDbObjectId rdObjectId() override { return NyDbObjectId(); }
  double rdAngle() override { return 0; }
  double rdDouble() override { return 0; }
  void rdPoint2d(NyGePoint2d&) override {}
  void rdPoint3d(NyGePoint3d&) override {}
  void rdVector2d(NyGeVector2d&) override {}
  void rdVector3d(NyGeVector3d&) override {}
  void rdScale3d(NyGeScale3d&) override {}
  void rdBinaryChunk(NyBinaryData&) override {}
  void wrName(int, const NyString&) override {}
  void wrBool(int, bool) override {}
  void wrInt8(int, NyInt8) override {}
  void wrUInt8(int, NyUInt8) override {}
  void wrUInt16(int, NyUInt16) override {}
  void wrUInt32(int, NyUInt32) override {}
  void wrInt64(int, NyInt64) override {}
  void wrUInt64(int, NyUInt64) override {}
  void wrHandle(int, const NyDbHandle&) override {}
  void wrObjectId(int, const NyDbObjectId&) override {}
  void wrAngle(int, double, int) override {}
  void wrDouble(int, double, int) override {}
  void wrPoint2d(int, const NyGePoint2d&, int) override {}
  void wrPoint3d(int, const NyGePoint3d&, int) override {}
  void wrVector2d(int, const NyGeVector2d&, int) override {}
  void wrVector3d(int, const NyGeVector3d&, int) override {}
  void wrScale3d(int, const NyGeScale3d&, int) override {}
  void wrBinaryChunk(int, const NyUInt8*, NyUInt32) override {}

  // Starts reading from the first group.
  void restart()
  {
    current = static_cast<size_t>(-1);
    pushedBack = false;
  }

  std::vector<Group> groups;
  size_t current = static_cast<size_t>(-1);
  bool pushedBack = false;
  TestController control;
};

#endif
