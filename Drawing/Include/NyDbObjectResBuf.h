// nyDbObjectToResBuf: a database object as the result-buffer chain of its DXF groups, the form in
// which code inspects an object's groups without writing a file.
#ifndef NY_DB_OBJECT_RES_BUF_H
#define NY_DB_OBJECT_RES_BUF_H

#include "NyResBuf.h"

class NyDbObject;

// The chain: group -1 with the object's id, group 0 with its DXF name, then its DXF fields as
// written for the current version. With `appNames` not empty, the extended data of the
// applications it names follows a group -3: a plain name takes that application's data, a name
// with any of the characters []*,@#~-.?` is a wildcard pattern and takes every application that
// matches it, in the object's order. The object must be open for read. NyError(eNotInitializedYet)
// when the bag filer class is not registered.
NyResBufPtr nyDbObjectToResBuf(const NyDbObject* object, const NyString& appNames);

#endif
