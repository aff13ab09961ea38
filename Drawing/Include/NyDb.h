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
  kDHL_MC0_0 = 0,
  kDHL_AC2_10 = 5,
  kDHL_AC2_21 = 6,
  kDHL_AC2_22 = 7,
  kDHL_1001 = 8,
  kDHL_1004 = 11,
  kDHL_1005 = 12,
  kDHL_1009 = 16,
  kDHL_1010 = 17,
  kDHL_1011 = 18,
  kDHL_1012 = 19,
  kDHL_1013 = 20,
  kDHL_1014 = 21,
  kDHL_1500 = 22,
  kDHL_1015 = 23,
  kDHL_1800a = 24,
  kDHL_1800 = 25,
  kDHL_2100a = 26,
  kDHL_1021 = 27,
  kDHL_2400a = 28,
  kDHL_1024 = 29,
  kDHL_2700a = 30,
  kDHL_1027 = 31,
  kDHL_1032 = 33,
  kDHL_CURRENT = kDHL_1032,
  kDHL_Unknown = 32766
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
  kBagFiler = 3,
  kFilerIdTranslation = 4,
  kPageFiler = 5,
  kFilerDeepClone = 6,
  kIdFiler = 7,
  kFilerPurge = 8,
  kFilerWblockClone = 9
};

// The four kinds of object reference a DWG filer tells apart.
enum ReferenceKind
{
  kSoftPointer = 0,
  kHardPointer = 1,
  kSoftOwnership = 2,
  kHardOwnership = 3
};

// What a copy does with a symbol-table record or dictionary entry whose name the destination
// already holds.
enum DuplicateRecordCloning
{
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};

// The lineweight of a DWG lineweight index (0 to 31; -1 by layer, -2 by block, -3 the default);
// an index outside 0..31 gives -1.
int lineWeightByIndex(int index);
// Lineweights in hundredths of a millimetre, with the three inherited values.
enum LineWeight
{
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3
};

enum PlotStyleNameType
{
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3
};

enum Visibility
{
  kVisible = 0,
  kInvisible = 1
};
// What a block record reports of its external reference.
enum XrefStatus
{
  kXrfNotAnXref = 0,
  kXrfResolved = 1,
  kXrfUnloaded = 2,
  kXrfUnreferenced = 3,
  kXrfFileNotFound = 4,
  kXrfUnresolved = 5
};

// The operation an xref-operation notification is about.
enum XrefOperation
{
  kXrefOpLoad = 0,
  kXrefOpBind = 1,
  kXrefOpDetach = 2,
  kXrefOpUnload = 7
};

// Where an xref operation stands with one block, as the item notifications tell it.
enum XrefItemActivity
{
  kItemStarting = 0,
  kItemChanging = 2,
  kItemChanged = 3,
  kItemEnded = 4,
  kItemFailed = 5,
  kItemAborted = 6
};
} // namespace NyDb

#endif
