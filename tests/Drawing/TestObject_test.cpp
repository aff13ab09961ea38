// TestObject: the registration of the test object class shared by the drawing tests.
#include "DrawingTestSupport.h"

NY_DB_CONS_DEFINE_MEMBERS(TestObject, NyDbObject, L"TestObject", 0, 0, 0, L"", L"", 0)
