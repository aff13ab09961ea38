// NyDbPlaceHolder: the class registration of place holders (fixed DWG object type 80).
#include "NyDbPlaceHolder.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbPlaceHolder, NyDbObject, 80)
