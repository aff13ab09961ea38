// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: class registration of the marker entities.
#include "NyDbBlockBegin.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockBegin, NyDbEntity, 4)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockEnd, NyDbEntity, 5)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbSequenceEnd, NyDbEntity, 6)
