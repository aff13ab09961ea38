// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: class registration of the marker entities.
#include "NyDbBlockBegin.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbBlockBegin, NyDbEntity, L"AcDbBlockBegin", NyDb::kDHL_1012, 0, 0,
                          L"BLOCK", L"", 0x183)
NY_DB_CONS_DEFINE_MEMBERS(NyDbBlockEnd, NyDbEntity, L"AcDbBlockEnd", NyDb::kDHL_1012, 0, 0,
                          L"ENDBLK", L"", 0x183)
NY_DB_CONS_DEFINE_MEMBERS(NyDbSequenceEnd, NyDbEntity, L"AcDbSequenceEnd", NyDb::kDHL_1012, 0, 0,
                          L"SEQEND", L"", 0x183)
