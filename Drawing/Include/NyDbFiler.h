// NyDbFiler and NyDbDxfFiler: the filer bases every object files itself through, and the value
// kinds of DXF group codes (nyDxfCodeType).
//
// NyDbFiler is the root of all filers (DWG, DXF, copy, undo, clone): kind, status, database,
// version and controller. NyDbDxfFiler adds reading the next group and its value by kind,
// writing groups, optional writers that skip default values, copying one group from another DXF
// filer and moving whole result-buffer items. Base operations a filer does not support throw
// NyError(eNotApplicable); readers and writers are supplied by every concrete filer.
#ifndef NY_DB_FILER_H
#define NY_DB_FILER_H

#include "NyBinaryData.h"
#include "NyDb.h"
#include "NyDbHandle.h"
#include "NyDbObjectId.h"
#include "NyResult.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbFilerController;
class NyAuditInfo;
class NyResBuf;
class NyGePoint2d;
class NyGePoint3d;
class NyGeVector2d;
class NyGeVector3d;
class NyGeScale3d;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

// The kind of value a DXF group code carries.
enum NyDxfCodeKind
{
  kDxfNone = 0,
  kDxfName = 1,
  kDxfString = 2,
  kDxfBool = 3,
  kDxfInt8 = 4,
  kDxfInt16 = 5,
  kDxfInt32 = 6,
  kDxfReal = 7,
  kDxfAngle = 8,
  kDxfPoint = 9,
  kDxfBinaryChunk = 10,
  kDxfLayerName = 11,
  kDxfHandle = 12,
  kDxfObjectId = 13,
  kDxfSoftPointerId = 14,
  kDxfHardPointerId = 15,
  kDxfSoftOwnershipId = 16,
  kDxfHardOwnershipId = 17,
  kDxfInt64 = 18
};

// The kind of a group code (also of the result-buffer codes 5000 to 5020); 0 for codes outside
// the tables.
int nyDxfCodeType(int groupCode);

class NyDbFiler : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbFiler);

  virtual NyResult filerStatus() const;
  virtual void resetFilerStatus();
  virtual NyDb::FilerType filerType() const = 0;
  // The controller's database, or null without a controller.
  virtual NyDbDatabase* database() const;
  // The controller's version; without a controller version 33, maintenance release 55.
  virtual int dwgVersion(int* maintenanceVersion = nullptr) const;
  virtual void setController(NyDbFilerController* controller);
  virtual NyDbFilerController* controller() const;

  // The controller's audit information, or null.
  NyAuditInfo* auditInfo() const;

protected:
  NyDbFiler() = default;
};

class NyDbDxfFiler : public NyDbFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfFiler);

  // Precision -1 means the filer's own precision.
  static constexpr int kDfltPrec = -1;

  virtual void seek(NyInt64 offset, int origin);
  virtual NyUInt64 tell() const;
  virtual int precision() const;
  virtual void setPrecision(int decimalDigits);
  virtual void noOpHook() {}
  // When true the optional writers write default values too.
  virtual bool includesDefaultValues() const { return false; }
  virtual bool atEndOfSubclass();
  virtual bool atEndOfObject();
  virtual bool atExtendedData();
  virtual bool atSubclassData(const NyString& subClassName);
  virtual bool atEmbeddedObjectStart();
  // Whether every group has been read (the result-buffer filer knows its end; streams do not).
  virtual bool atEOF() const { return false; }
  // The group code of the next group (which becomes current).
  virtual int nextItem();
  // The next group as a result-buffer item (for an id group, the id's handle).
  virtual NyResBufPtr nextResBuf();
  // Writes the item by the kind of its code; kind 0 writes nothing.
  virtual void writeResBuf(const NyResBuf* item);
  virtual void pushBackItem();

  virtual void rdString(NyString& value) = 0;
  virtual bool rdBool() = 0;
  virtual NyInt8 rdInt8() = 0;
  virtual NyInt16 rdInt16() = 0;
  virtual NyInt32 rdInt32() = 0;
  virtual NyInt64 rdInt64() = 0;
  virtual NyUInt8 rdUInt8() = 0;
  virtual NyUInt16 rdUInt16() = 0;
  virtual NyUInt32 rdUInt32() = 0;
  virtual NyUInt64 rdUInt64() = 0;
  virtual NyDbHandle rdHandle() = 0;
  virtual NyDbObjectId rdObjectId() = 0;
  virtual double rdAngle() = 0;
  virtual double rdDouble() = 0;
  virtual void rdPoint2d(NyGePoint2d& value) = 0;
  virtual void rdPoint3d(NyGePoint3d& value) = 0;
  virtual void rdVector2d(NyGeVector2d& value) = 0;
  virtual void rdVector3d(NyGeVector3d& value) = 0;
  virtual void rdScale3d(NyGeScale3d& value) = 0;
  virtual void rdBinaryChunk(NyBinaryData& value) = 0;

  // Copies the source's next group to this filer, read and written by its kind.
  virtual void copyItem(NyDbDxfFiler* source);

  virtual void wrName(int groupCode, const NyString& value) = 0;
  virtual void wrString(int groupCode, const NyString& value) = 0;
  virtual void wrBool(int groupCode, bool value) = 0;
  virtual void wrInt8(int groupCode, NyInt8 value) = 0;
  virtual void wrUInt8(int groupCode, NyUInt8 value) = 0;
  virtual void wrInt16(int groupCode, NyInt16 value) = 0;
  virtual void wrUInt16(int groupCode, NyUInt16 value) = 0;
  virtual void wrInt32(int groupCode, NyInt32 value) = 0;
  virtual void wrUInt32(int groupCode, NyUInt32 value) = 0;
  virtual void wrInt64(int groupCode, NyInt64 value) = 0;
  virtual void wrUInt64(int groupCode, NyUInt64 value) = 0;
  virtual void wrHandle(int groupCode, const NyDbHandle& value) = 0;
  virtual void wrObjectId(int groupCode, const NyDbObjectId& value) = 0;
  virtual void wrAngle(int groupCode, double value, int precision = kDfltPrec) = 0;
  virtual void wrDouble(int groupCode, double value, int precision = kDfltPrec) = 0;
  virtual void wrPoint2d(int groupCode, const NyGePoint2d& value, int precision = kDfltPrec) = 0;
  virtual void wrPoint3d(int groupCode, const NyGePoint3d& value, int precision = kDfltPrec) = 0;
  virtual void wrVector2d(int groupCode, const NyGeVector2d& value, int precision = kDfltPrec) = 0;
  virtual void wrVector3d(int groupCode, const NyGeVector3d& value, int precision = kDfltPrec) = 0;
  virtual void wrScale3d(int groupCode, const NyGeScale3d& value, int precision = kDfltPrec) = 0;
  virtual void wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count) = 0;

  // Group 100 with the name.
  void wrSubclassMarker(const NyString& name);
  // Group 101 "Embedded Object".
  void wrEmbeddedObjectStart();
  // Optional writers: nothing is written when the value equals the default (texts: when empty;
  // ids: when null), unless includesDefaultValues. Doubles differ when either is NaN; points and
  // vectors are equal within the global default tolerance.
  void wrStringOpt(int groupCode, const NyString& value);
  void wrBoolOpt(int groupCode, bool value, bool defaultValue);
  void wrInt8Opt(int groupCode, NyInt8 value, NyInt8 defaultValue);
  void wrUInt8Opt(int groupCode, NyUInt8 value, NyUInt8 defaultValue);
  void wrInt16Opt(int groupCode, NyInt16 value, NyInt16 defaultValue);
  void wrUInt16Opt(int groupCode, NyUInt16 value, NyUInt16 defaultValue);
  void wrInt32Opt(int groupCode, NyInt32 value, NyInt32 defaultValue);
  void wrUInt32Opt(int groupCode, NyUInt32 value, NyUInt32 defaultValue);
  void wrInt64Opt(int groupCode, NyInt64 value, NyInt64 defaultValue);
  void wrUInt64Opt(int groupCode, NyUInt64 value, NyUInt64 defaultValue);
  void wrObjectIdOpt(int groupCode, const NyDbObjectId& value);
  void wrAngleOpt(int groupCode, double value, double defaultValue, int precision = kDfltPrec);
  void wrDoubleOpt(int groupCode, double value, double defaultValue, int precision = kDfltPrec);
  void wrPoint2dOpt(int groupCode, const NyGePoint2d& value, const NyGePoint2d& defaultValue,
                    int precision = kDfltPrec);
  void wrPoint3dOpt(int groupCode, const NyGePoint3d& value, const NyGePoint3d& defaultValue,
                    int precision = kDfltPrec);
  void wrVector2dOpt(int groupCode, const NyGeVector2d& value, const NyGeVector2d& defaultValue,
                     int precision = kDfltPrec);
  void wrVector3dOpt(int groupCode, const NyGeVector3d& value, const NyGeVector3d& defaultValue,
                     int precision = kDfltPrec);
  void wrBinaryChunk(int groupCode, const NyBinaryData& bytes);
  // The current value as a string.
  NyString rdString();

protected:
  NyDbDxfFiler() = default;
};

#endif
