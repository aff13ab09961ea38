// NySysVarInfo: the descriptor that reads, writes and converts one system variable by name, the
// case-insensitive dictionaries that hold the descriptors, the by-name read and write, and the
// converters and translators between typed values and result buffers.
//
// The descriptor dictionary lives in the system registry under "NYDB_SYSVARDICT" from
// nyDbSysVarsInit to nyDbSysVarsUninit; an empty "NYDB_SETVARDICT" (text formatters) sits beside
// it. Every writable header variable is registered under its header name.
#ifndef NY_SYS_VAR_INFO_H
#define NY_SYS_VAR_INFO_H

#include "NyRxObject.h"
#include "NyString.h"
#include "NyTypes.h"

class NyCmColor;
class NyCmTransparency;
class NyDbDatabase;
class NyDbObjectId;
class NyGePoint2d;
class NyGePoint3d;
class NyGeVector3d;
class NyResBuf;
class NyRxDictionary;
class NyTimeStamp;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

typedef NyResBufPtr (*NySysVarGetFunc)(const NyDbDatabase* database);
typedef void (*NySysVarSetFunc)(NyDbDatabase* database, const NyResBuf* value);
// Direction 1 turns the caller's form into the stored form (checking it), 0 the other way.
typedef void (*NySysVarConvertFunc)(const NyDbDatabase* database, NyResBuf* value, int direction);

// Abstract like every counted object: instances are NyRxObjectImpl<NySysVarInfo>.
class NySysVarInfo : public NyRxObject
{
public:
  NySysVarGetFunc m_getter = nullptr;
  NySysVarSetFunc m_setter = nullptr;
  NySysVarConvertFunc m_converter = nullptr;
};
typedef NySmartPtr<NySysVarInfo> NySysVarInfoPtr;

// Makes both dictionaries, fills the descriptor dictionary and stores both in the system
// registry; the uninit removes them again.
void nyDbSysVarsInit();
void nyDbSysVarsUninit();
// The descriptor dictionary, or null outside init and uninit.
NyRxDictionary* nyDbSysVarDictionary();

// The value of a variable by name in its stored form (a null database gives a null item).
// NyError(eInvalidInput) for a name without a descriptor.
NyResBufPtr nyDbGetSysVar(const NyDbDatabase* database, const NyString& name);
// Writes an item of the stored form through the variable's setter; NyError(eInvalidInput) for an
// unknown name, NyError(eNotApplicable) for a variable without a setter.
void nyDbSetSysVar(NyDbDatabase* database, const NyString& name, const NyResBuf* value);
// The same in the form a user reads and writes: the variable's translator, when it has one,
// turns the stored form into the shown form after reading and the other way before writing.
NyResBufPtr nyDbGetSysVarShown(const NyDbDatabase* database, const NyString& name);
void nyDbSetSysVarShown(NyDbDatabase* database, const NyString& name, const NyResBuf* value);

// Converters: the type code of the value's type, then the value.
void nyDbValueToResBuf(bool value, NyResBuf* resBuf);                // 290
void nyDbValueToResBuf(NyInt8 value, NyResBuf* resBuf);              // 280
void nyDbValueToResBuf(NyInt16 value, NyResBuf* resBuf);             // 5003
void nyDbValueToResBuf(NyUInt16 value, NyResBuf* resBuf);            // 5003
void nyDbValueToResBuf(NyInt32 value, NyResBuf* resBuf);             // 5010
void nyDbValueToResBuf(NyInt64 value, NyResBuf* resBuf);             // 160
void nyDbValueToResBuf(double value, NyResBuf* resBuf);              // 5001
void nyDbValueToResBuf(const NyString& value, NyResBuf* resBuf);     // 5005
void nyDbValueToResBuf(const NyGePoint3d& value, NyResBuf* resBuf);  // 5009
void nyDbValueToResBuf(const NyGeVector3d& value, NyResBuf* resBuf); // 5009
void nyDbValueToResBuf(const NyGePoint2d& value, NyResBuf* resBuf);  // 5002, z 0
void nyDbValueToResBuf(const NyDbObjectId& value, NyResBuf* resBuf); // 330
// A copy of the colour, names included; 5011.
void nyDbValueToResBuf(const NyCmColor& value, NyResBuf* resBuf);
// "ByLayer", "ByBlock", "." for the error method, else the transparency in per cent; 5005.
void nyDbValueToResBuf(const NyCmTransparency& value, NyResBuf* resBuf);
// The Julian date (day plus the fraction of the day); 5001.
void nyDbValueToResBuf(const NyTimeStamp& value, NyResBuf* resBuf);
// The angle form of a real: 5008.
void nyDbAngleToResBuf(double value, NyResBuf* resBuf);
// A 32-bit setting shown as its low 16 bits: 5003.
void nyDbShortSettingToResBuf(NyInt32 value, NyResBuf* resBuf);
// A flag as 5003 holding 1 or 0.
void nySetFlagResBuf(bool value, NyResBuf* resBuf);

// Translators between the stored form and the shown form of a value.
// Flags: stored 290, shown 5003 (0 or 1); anything else is refused as an invalid value.
void sysVarTranslateSwitch(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// 8-bit values: stored 280 (signed), shown 5003 (0 to 255).
void sysVarTranslateByte(const NyDbDatabase* database, NyResBuf* resBuf, int direction);

// Records by name: stored 330 (the record's id), shown 5005 (its name). A name no live record
// has is refused with NyError(eInvalidInput); with a none keyword, that keyword stands for the
// null id in both directions.
void sysVarTranslateSymbolName(const NyDbObjectId& tableId, NyResBuf* resBuf, int direction,
                               const wchar_t* noneKeyword = nullptr);
void sysVarTranslateLayer(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateLayerOrNone(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateLinetype(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateDimStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateTextStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateUcs(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// Dictionary entries by key: stored 330, shown 5005. An empty key is the null id; a key the
// dictionary lacks is the null id only when it equals the default name, else NyError(
// eInvalidInput); a null or unknown id shows as the default name (empty without one).
void sysVarTranslateDictionaryKey(const NyDbObjectId& dictionaryId, NyResBuf* resBuf, int direction,
                                  const NyString& defaultName = NyString());
void sysVarTranslateMaterial(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateVisualStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateTableStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateMLeaderStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// The two view styles default to "Metric50" with MEASUREMENT 1, else "Imperial24".
void sysVarTranslateDetailViewStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
void sysVarTranslateSectionViewStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// Code pages: stored 5003 (index 0 to 45), shown 5005 (the name in capitals). An unknown name is
// 0; a number outside the table is refused with NyError(eInvalidInput).
void sysVarTranslateCodePage(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// Colours: stored 5011, shown 5005 (NyCmColor::colorText); a text that is no colour is refused
// with NyError(eInvalidInput).
void sysVarTranslateColor(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// Arrowheads: stored 330 (the arrowhead block, null for "."), shown 5005 (the block's name
// without its leading "_", empty for null). An empty name or one that names no block the drawing
// has or the entities module can make is refused with NyError(eInvalidInput).
void sysVarTranslateArrowBlock(const NyDbDatabase* database, NyResBuf* resBuf, int direction);
// Decimal separator: stored 5003 (the character's code), shown 5005 (one character; anything
// else is refused with NyError(eInvalidInput)).
void sysVarTranslateDecimalSeparator(const NyDbDatabase* database, NyResBuf* resBuf, int direction);

#endif
