// NyDbDwgClasses: the DWG classes section: the list of the classes whose objects a drawing
// stores under class numbers of 500 and above, written from and read into a database's class
// dictionary.
//
// The file writer and loader frame the section (sentinels, size, checksum) and call these
// routines with a filer positioned at the first record. Each record holds the class number,
// proxy flags, application, class and DXF names, whether the class was a proxy, whether its
// objects are entities and, from R18 files on, the instance count and versions.
#ifndef NY_DB_DWG_CLASSES_H
#define NY_DB_DWG_CLASSES_H

#include "NyTypes.h"

class NyDbDwgFiler;
class NyProxyClass;

// What takes each class of a section being read (the DWG loader, which puts it into the
// database's class dictionary under its number).
class NyDwgClassesLoader
{
public:
  virtual ~NyDwgClassesLoader() = default;
  // `record` is a new proxy class; the loader takes a reference of its own to keep it.
  virtual void addClass(NyProxyClass* record, int classNumber) = 0;
};

// Writes the section for the filer's database, one record per class in ascending class number.
void writeDwgClasses(NyDbDwgFiler* filer);
// Reads records until the filer's position reaches `endPosition` or the record of the highest
// class number is read, handing each to the loader. Read errors of the filer pass on.
void readDwgClasses(NyDwgClassesLoader* loader, NyDbDwgFiler* filer, NyUInt64 endPosition);

#endif
