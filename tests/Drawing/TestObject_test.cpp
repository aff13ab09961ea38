// TestObject and TestEntity: the registration of the test classes shared by the drawing tests.
#include "DrawingTestSupport.h"

NY_DB_CONS_DEFINE_MEMBERS(TestObject, NyDbObject, L"TestObject", 0, 0, 0, L"", L"", 0)
NY_DB_CONS_DEFINE_MEMBERS(TestEntity, NyDbEntity, L"TestEntity", 0, 0, 0, L"", L"", 0)
