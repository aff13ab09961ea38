// NyDb: the drawing database's shared enumerations: open modes, DWG version numbers and filer
// kinds.
#ifndef NY_DB_H
#define NY_DB_H

namespace NyDb
{
// How an object is opened; an object's own state can also be kNotOpen.
enum OpenMode
{
  kNotOpen = -1,
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2
};

// The DWG version numbers that filers report and version tests compare.
enum DwgVersion
{
  kDHL_1009 = 16,
  kDHL_1012 = 19,
  kDHL_1013 = 20,
  kDHL_1014 = 21,
  kDHL_1500 = 22,
  kDHL_1015 = 23,
  kDHL_1800a = 24,
  kDHL_1800 = 25,
  kDHL_2100a = 26,
  kDHL_1021 = 27,
  kDHL_1024 = 29,
  kDHL_2700a = 30,
  kDHL_1027 = 31,
  kDHL_1032 = 33,
  kDHL_CURRENT = kDHL_1032
};

// The maintenance release of the current version.
enum MaintReleaseVer
{
  kMRelease0 = 0,
  kMReleaseCurrent = 55
};

// What a filer is used for.
enum FilerType
{
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kPageFiler = 5,
  kIdFiler = 7
};

// The lineweight of a DWG lineweight index (0 to 31; -1 by layer, -2 by block, -3 the default);
// an index outside 0..31 gives -1.
int lineWeightByIndex(int index);
} // namespace NyDb

#endif
