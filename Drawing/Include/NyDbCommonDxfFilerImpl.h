// NyDbCommonDxfFilerImpl and its two file encodings, NyDbAsciiDxfFilerImpl and
// NyDbBinaryDxfFilerImpl: the DXF group filers that DXF files are read and written through.
//
// A filer reads or writes one group (a code and one value) at a time on the byte stream of its
// controller (a DXF loader or writer); it asks the controller for the stream, the database and
// the file version on every call, so that a version learnt from the HEADER section is followed
// at once. A filer has at most one current group; the typed readers answer its value and do
// not move on, except the point readers, which also take the coordinate groups that follow.
// pushBackItem gives the current group back once. The filer neither opens nor closes the
// stream and does not own its controller.
//
// Errors: status and resetStatus throw eNotApplicable; the ASCII reader throws eEndOfFile at the
// end of the stream, eInvalidGroupCode for a code line that is not a number and eBadDxfFile for
// malformed UTF-8; the binary reader throws eInvalidResBuf for a value asked in a kind the
// current group does not hold, and eEndOfFile past the end of the stream.
#ifndef NY_DB_COMMON_DXF_FILER_IMPL_H
#define NY_DB_COMMON_DXF_FILER_IMPL_H

#include "NyAnsiString.h"
#include "NyDbFiler.h"

#include <string>

class NyStreamBuf;

class NyDbCommonDxfFilerImpl : public NyDbDxfFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbCommonDxfFilerImpl);

  NyResult filerStatus() const override;
  void resetFilerStatus() override;
  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbDatabase* database() const override;
  // The controller's version; without a controller 33 with maintenance release 55.
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  void setController(NyDbFilerController* controller) override { m_pController = controller; }
  NyDbFilerController* controller() const override { return m_pController; }

  void seek(NyInt64 offset, int origin) override;
  NyUInt64 tell() const override;

  // Boundaries, judged from the next group without consuming it (the markers of
  // atSubclassData and atEmbeddedObjectStart are consumed when they match).
  bool atEndOfSubclass() override;
  bool atEndOfObject() override;
  bool atExtendedData() override;
  bool atSubclassData(const NyString& subClassName) override;
  bool atEmbeddedObjectStart() override;

  // The handle of the current group as an id of the database, created when new; an ownership
  // group read while the loader reads an object makes that object the owner of an id that has
  // none yet.
  NyDbObjectId rdObjectId() override;

  // Text lines read so far (ASCII only; 0 for the others).
  virtual NyUInt64 lineNumber() const { return 0; }
  virtual void setLineNumber(NyUInt64) {}
  // The current value as 8-bit text, and 8-bit text written as it is: ASCII only.
  virtual void rdAnsiString(NyAnsiString& value);
  virtual void wrAnsiString(int groupCode, const NyAnsiString& value);

  // The code of the next group, which stays next.
  virtual int peekItem() = 0;
  // The code of the current group.
  virtual int currentCode() const = 0;

protected:
  NyDbCommonDxfFilerImpl() = default;

  NyStreamBuf* stream() const;
  // Reading goes through a read-ahead buffer of the stream; tell and seek answer and move the
  // logical position. The stream itself is moved only by seek and refills.
  bool streamAtEnd();
  // eEndOfFile at the end of the stream.
  NyUInt8 readByte();
  void readBytes(void* buffer, NyUInt32 count);
  // Steps the logical position back by count bytes.
  void stepBack(NyUInt32 count);
  // Drops the read-ahead, leaving the stream at the logical position (before writing).
  void syncStream();
  // The id of a handle read from the file (0: the null id), with the ownership step.
  NyDbObjectId idOfHandle(const NyDbHandle& handle, int groupCode);
  // After an id was written: ownership groups queue the id in a DXF writer.
  void noteWrittenId(int groupCode, const NyDbObjectId& id);

  NyDbFilerController* m_pController = nullptr;

private:
  bool refill();

  std::string m_readBuffer;
  size_t m_readPos = 0;
  NyUInt64 m_readBase = 0;
  bool m_readValid = false;
};

class NyDbAsciiDxfFilerImpl : public NyDbCommonDxfFilerImpl
{
public:
  NY_DECLARE_MEMBERS(NyDbAsciiDxfFilerImpl);

  NyDbAsciiDxfFilerImpl();

  // Moves the stream and forgets a buffered group.
  void seek(NyInt64 offset, int origin) override;
  int precision() const override { return m_precision; }
  // Decimals of written doubles; the zero threshold becomes 0.5 x 10^-n.
  void setPrecision(int decimalDigits) override;
  int nextItem() override;
  void pushBackItem() override;
  int peekItem() override;
  int currentCode() const override { return m_code; }
  NyUInt64 lineNumber() const override { return m_lineNumber; }
  void setLineNumber(NyUInt64 count) override { m_lineNumber = count; }

  using NyDbDxfFiler::rdString;
  using NyDbDxfFiler::wrBinaryChunk;
  void rdString(NyString& value) override;
  void rdAnsiString(NyAnsiString& value) override;
  bool rdBool() override;
  NyInt8 rdInt8() override;
  NyInt16 rdInt16() override;
  NyInt32 rdInt32() override;
  NyInt64 rdInt64() override;
  NyUInt8 rdUInt8() override;
  NyUInt16 rdUInt16() override;
  NyUInt32 rdUInt32() override;
  NyUInt64 rdUInt64() override;
  NyDbHandle rdHandle() override;
  double rdAngle() override;
  double rdDouble() override;
  void rdPoint2d(NyGePoint2d& value) override;
  void rdPoint3d(NyGePoint3d& value) override;
  void rdVector2d(NyGeVector2d& value) override;
  void rdVector3d(NyGeVector3d& value) override;
  void rdScale3d(NyGeScale3d& value) override;
  void rdBinaryChunk(NyBinaryData& value) override;

  void wrName(int groupCode, const NyString& value) override;
  void wrString(int groupCode, const NyString& value) override;
  void wrAnsiString(int groupCode, const NyAnsiString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, NyInt8 value) override;
  void wrUInt8(int groupCode, NyUInt8 value) override;
  void wrInt16(int groupCode, NyInt16 value) override;
  void wrUInt16(int groupCode, NyUInt16 value) override;
  void wrInt32(int groupCode, NyInt32 value) override;
  void wrUInt32(int groupCode, NyUInt32 value) override;
  void wrInt64(int groupCode, NyInt64 value) override;
  void wrUInt64(int groupCode, NyUInt64 value) override;
  void wrHandle(int groupCode, const NyDbHandle& value) override;
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;
  void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const NyGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const NyGePoint3d& value, int precision = kDfltPrec) override;
  void wrVector2d(int groupCode, const NyGeVector2d& value, int precision = kDfltPrec) override;
  void wrVector3d(int groupCode, const NyGeVector3d& value, int precision = kDfltPrec) override;
  void wrScale3d(int groupCode, const NyGeScale3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count) override;

  // The value line of a double as written (without the line end); exposed for the writer of
  // the header and for tests.
  std::string doubleText(double value, int decimals) const;
  static std::string fullDoubleText(double value);

protected:
  // Reads the next group into the buffer (comments skipped) and marks it buffered.
  void readGroup();
  // One text line of the stream, at most maxLength characters.
  void readLine(std::string& line, size_t maxLength);
  NyInt64 integerValue() const;
  void writeCode(int groupCode);
  void writeLine(const char* text, size_t length);
  void writeText(int groupCode, const NyString& value, bool encode);

  bool m_buffered = false;
  NyUInt64 m_lineNumber = 0;
  NyInt16 m_code = 0;
  std::string m_line;
  int m_precision = 16;
  double m_zeroThreshold = 5e-17;
};

class NyDbBinaryDxfFilerImpl : public NyDbCommonDxfFilerImpl
{
public:
  NY_DECLARE_MEMBERS(NyDbBinaryDxfFilerImpl);

  // The 22 bytes every binary DXF file begins with.
  static const char kSentinel[22];

  NyDbBinaryDxfFilerImpl() = default;

  int precision() const override { return -1; }
  void setPrecision(int) override {}
  // Width of group codes on reading (1 or 2 bytes), set by the code that opens the file.
  void setCodeWidth(int width) { m_codeWidth = width; }
  int codeWidth() const { return m_codeWidth; }

  int nextItem() override;
  void pushBackItem() override;
  int peekItem() override;
  int currentCode() const override { return m_code; }

  using NyDbDxfFiler::rdString;
  using NyDbDxfFiler::wrBinaryChunk;
  void rdString(NyString& value) override;
  bool rdBool() override;
  NyInt8 rdInt8() override;
  NyInt16 rdInt16() override;
  NyInt32 rdInt32() override;
  NyInt64 rdInt64() override;
  NyUInt8 rdUInt8() override;
  NyUInt16 rdUInt16() override;
  NyUInt32 rdUInt32() override;
  NyUInt64 rdUInt64() override;
  NyDbHandle rdHandle() override;
  double rdAngle() override;
  double rdDouble() override;
  void rdPoint2d(NyGePoint2d& value) override;
  void rdPoint3d(NyGePoint3d& value) override;
  void rdVector2d(NyGeVector2d& value) override;
  void rdVector3d(NyGeVector3d& value) override;
  void rdScale3d(NyGeScale3d& value) override;
  void rdBinaryChunk(NyBinaryData& value) override;

  void wrName(int groupCode, const NyString& value) override;
  void wrString(int groupCode, const NyString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, NyInt8 value) override;
  void wrUInt8(int groupCode, NyUInt8 value) override;
  void wrInt16(int groupCode, NyInt16 value) override;
  void wrUInt16(int groupCode, NyUInt16 value) override;
  void wrInt32(int groupCode, NyInt32 value) override;
  void wrUInt32(int groupCode, NyUInt32 value) override;
  void wrInt64(int groupCode, NyInt64 value) override;
  void wrUInt64(int groupCode, NyUInt64 value) override;
  void wrHandle(int groupCode, const NyDbHandle& value) override;
  void wrObjectId(int groupCode, const NyDbObjectId& value) override;
  void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const NyGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const NyGePoint3d& value, int precision = kDfltPrec) override;
  void wrVector2d(int groupCode, const NyGeVector2d& value, int precision = kDfltPrec) override;
  void wrVector3d(int groupCode, const NyGeVector3d& value, int precision = kDfltPrec) override;
  void wrScale3d(int groupCode, const NyGeScale3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count) override;

private:
  // The value of the last group read, by the kind of its code.
  struct Value
  {
    int kind = 0;
    NyInt64 integer = 0;
    double coords[3] = {0.0, 0.0, 0.0};
    std::string bytes; // text (without its zero byte) or chunk bytes
    NyUInt64 handle = 0;
  };

  int readCode();
  double readDoubleChecked();
  std::string readZString();
  NyString textOf(const std::string& bytes) const;
  void writeCode(int groupCode);
  void writeZString(const NyString& value);
  void writeDouble(double value);
  const Value& expect(bool accepted) const;

  NyUInt64 m_groupStart = 0;
  NyInt16 m_code = 0;
  int m_codeWidth = 2;
  Value m_value;
};

#endif
