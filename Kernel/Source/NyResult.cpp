// Names and message texts of the result codes, in code order.
#include "NyResult.h"

#include <cstring>

namespace
{
struct ResultName
{
  int code;
  const char* name;
};

const ResultName kResultNames[] = {
    {0, "eOk"},
    {1, "eMakeMeProxy"},
    {2, "eInvalidDrawing"},
    {3, "eNotImplementedYet"},
    {4, "eNotApplicable"},
    {5, "eInvalidInput"},
    {6, "eInvalidFiler"},
    {7, "eAmbiguousInput"},
    {8, "eAmbiguousOutput"},
    {9, "eOutOfMemory"},
    {10, "eNoInterface"},
    {11, "eBufferTooSmall"},
    {12, "eInvalidOpenState"},
    {13, "eUnsupportedMethod"},
    {14, "eEntityInInactiveLayout"},
    {15, "eDuplicateHandle"},
    {16, "eNullHandle"},
    {17, "eBrokenHandle"},
    {18, "eUnknownHandle"},
    {19, "eHandleInUse"},
    {20, "eNullObjectPointer"},
    {21, "eNullObjectId"},
    {22, "eNullBlockName"},
    {23, "eContainerNotEmpty"},
    {24, "eNullEntityPointer"},
    {25, "eIllegalEntityType"},
    {26, "eKeyNotFound"},
    {27, "eDuplicateKey"},
    {28, "eInvalidIndex"},
    {29, "eCharacterNotFound"},
    {30, "eDuplicateIndex"},
    {31, "eAlreadyInDb"},
    {32, "eOutOfDisk"},
    {33, "eDeletedEntry"},
    {34, "eNegativeValueNotAllowed"},
    {35, "eInvalidExtents"},
    {36, "eInvalidAdsName"},
    {37, "eInvalidSymbolTableName"},
    {38, "eInvalidKey"},
    {39, "eWrongObjectType"},
    {40, "eWrongDatabase"},
    {41, "eObjectToBeDeleted"},
    {42, "eInvalidFileVersion"},
    {43, "eAnonymousEntry"},
    {44, "eIllegalReplacement"},
    {45, "eEndOfObject"},
    {46, "eEndOfFile"},
    {47, "eFileExists"},
    {48, "eCantOpenFile"},
    {49, "eFileCloseError"},
    {50, "eFileWriteError"},
    {51, "eNoFileName"},
    {52, "eFilerError"},
    {53, "eFileAccessErr"},
    {54, "eFileSystemErr"},
    {55, "eFileInternalErr"},
    {56, "eFileTooManyOpen"},
    {57, "eFileNotFound"},
    {58, "eUnknownFileType"},
    {59, "eIsReading"},
    {60, "eIsWriting"},
    {61, "eNotOpenForRead"},
    {62, "eNotOpenForWrite"},
    {63, "eNotThatKindOfClass"},
    {64, "eInvalidBlockName"},
    {65, "eMissingDxfField"},
    {66, "eDuplicateDxfField"},
    {67, "eInvalidGroupCode"},
    {68, "eInvalidResBuf"},
    {69, "eBadDxfSequence"},
    {70, "eInvalidRoundTripR14Data"},
    {71, "eVertexAfterFace"},
    {72, "eInvalidVertexIndex"},
    {73, "eOtherObjectsBusy"},
    {74, "eMustFirstAddBlockToDb"},
    {75, "eCannotNestBlockDefs"},
    {76, "eDwgRecoveredOK"},
    {77, "eDwgNotRecoverable"},
    {78, "eDxfPartiallyRead"},
    {79, "eDxfReadAborted"},
    {80, "eDxbPartiallyRead"},
    {81, "eDwgCRCError"},
    {82, "eDwgSentinelDoesNotMatch"},
    {83, "eDwgObjectImproperlyRead"},
    {84, "eNoInputFiler"},
    {85, "eDwgNeedsAFullSave"},
    {86, "eDxbReadAborted"},
    {87, "eDwkLockFileFound"},
    {88, "eWasErased"},
    {89, "ePermanentlyErased"},
    {90, "eWasOpenForRead"},
    {91, "eWasOpenForWrite"},
    {92, "eWasOpenForUndo"},
    {93, "eWasNotifying"},
    {94, "eWasOpenForNotify"},
    {95, "eOnLockedLayer"},
    {96, "eMustOpenThruOwner"},
    {97, "eSubentitiesStillOpen"},
    {98, "eAtMaxReaders"},
    {99, "eIsWriteProtected"},
    {100, "eIsXRefObject"},
    {101, "eNotAnEntity"},
    {102, "eHadMultipleReaders"},
    {103, "eInvalidBlkRecordName"},
    {104, "eDuplicateRecordName"},
    {105, "eNotXrefBlock"},
    {106, "eEmptyRecordName"},
    {107, "eXRefDependent"},
    {108, "eSelfReference"},
    {109, "eMissingSymbolTable"},
    {110, "eMissingSymbolTableRec"},
    {111, "eWasNotOpenForWrite"},
    {112, "eCloseWasNotifying"},
    {113, "eCloseModifyAborted"},
    {114, "eClosePartialFailure"},
    {115, "eCloseFailObjectDamaged"},
    {116, "eCannotBeErasedByCaller"},
    {117, "eCannotBeResurrected"},
    {118, "eInsertAfter"},
    {119, "eFixedAllErrors"},
    {120, "eLeftErrorsUnfixed"},
    {121, "eUnrecoverableErrors"},
    {122, "eNoDatabase"},
    {123, "eXdataSizeExceeded"},
    {124, "eCannotSaveHatchRoundtrip"},
    {125, "eHatchHasInconsistentPatParams"},
    {126, "eRegappIdNotFound"},
    {127, "eRepeatEntity"},
    {128, "eRecordNotInTable"},
    {129, "eIteratorDone"},
    {130, "eNullIterator"},
    {131, "eNotInBlock"},
    {132, "eOwnerNotInDatabase"},
    {133, "eOwnerNotOpenForRead"},
    {134, "eOwnerNotOpenForWrite"},
    {135, "eExplodeBeforeTransform"},
    {136, "eCannotScaleNonOrtho"},
    {137, "eCannotScaleNonUniformly"},
    {138, "eNotInDatabase"},
    {139, "eNotCurrentDatabase"},
    {140, "eIsAnEntity"},
    {141, "eCannotChangeActiveViewport"},
    {142, "eNotInPaperspace"},
    {143, "eCommandWasInProgress"},
    {144, "eGeneralModelingFailure"},
    {145, "eOutOfRange"},
    {146, "eNonCoplanarGeometry"},
    {147, "eDegenerateGeometry"},
    {148, "eInvalidAxis"},
    {149, "ePointNotOnEntity"},
    {150, "eSingularPoint"},
    {151, "eInvalidOffset"},
    {152, "eNonPlanarEntity"},
    {153, "eCannotExplodeEntity"},
    {154, "eStringTooLong"},
    {155, "eInvalidSymTableFlag"},
    {156, "eUndefinedLineType"},
    {157, "eInvalidTextStyle"},
    {158, "eTooFewLineTypeElements"},
    {159, "eTooManyLineTypeElements"},
    {160, "eExcessiveItemCount"},
    {161, "eIgnoredLinetypeRedef"},
    {162, "eBadUCS"},
    {163, "eBadPaperspaceView"},
    {164, "eSomeInputDataLeftUnread"},
    {165, "eNoInternalSpace"},
    {166, "eInvalidDimStyle"},
    {167, "eInvalidLayer"},
    {168, "eInvalidMlineStyle"},
    {169, "eDwgNeedsRecovery"},
    {170, "eRecoveryFailed"},
    {171, "eDeleteEntity"},
    {172, "eInvalidFix"},
    {173, "eBadLayerName"},
    {174, "eLayerGroupCodeMissing"},
    {175, "eBadColor"},
    {176, "eBadColorIndex"},
    {177, "eBadLinetypeName"},
    {178, "eBadLinetypeScale"},
    {179, "eBadVisibilityValue"},
    {180, "eProperClassSeparatorExpected"},
    {181, "eBadLineWeightValue"},
    {182, "ePagerError"},
    {183, "eOutOfPagerMemory"},
    {184, "ePagerWriteError"},
    {185, "eWasNotForwarding"},
    {186, "eInvalidIdMap"},
    {187, "eInvalidOwnerObject"},
    {188, "eOwnerNotSet"},
    {189, "eWrongSubentityType"},
    {190, "eTooManyVertices"},
    {191, "eTooFewVertices"},
    {192, "eNoActiveTransactions"},
    {193, "eTransactionIsActive"},
    {194, "eNotTopTransaction"},
    {195, "eTransactionOpenWhileCommandEnded"},
    {196, "eInProcessOfCommitting"},
    {197, "eNotNewlyCreated"},
    {198, "eLongTransReferenceError"},
    {199, "eNoWorkSet"},
    {200, "eAlreadyInGroup"},
    {201, "eNotInGroup"},
    {202, "eBadDwgFile"},
    {203, "eInvalidREFIID"},
    {204, "eInvalidNormal"},
    {205, "eInvalidStyle"},
    {206, "eCannotRestoreFromAcisFile"},
    {207, "eEmptyAcisFile"},
    {208, "eNLSFileNotAvailable"},
    {209, "eNotAllowedForThisProxy"},
    {210, "eNotSupportedInDwgApi"},
    {211, "ePolyWidthLost"},
    {212, "eNullExtents"},
    {213, "eExplodeAgain"},
    {214, "eBadDwgHeader"},
    {215, "eLockViolation"},
    {216, "eLockConflict"},
    {217, "eDatabaseObjectsOpen"},
    {218, "eLockChangeInProgress"},
    {219, "eVetoed"},
    {220, "eNoDocument"},
    {221, "eNotFromThisDocument"},
    {222, "eLISPActive"},
    {223, "eTargetDocNotQuiescent"},
    {224, "eDocumentSwitchDisabled"},
    {225, "eInvalidContext"},
    {226, "eCreateFailed"},
    {227, "eCreateInvalidName"},
    {228, "eSetFailed"},
    {229, "eDelDoesNotExist"},
    {230, "eDelIsModelSpace"},
    {231, "eDelLastLayout"},
    {232, "eDelUnableToSetCurrent"},
    {233, "eDelUnableToFind"},
    {234, "eRenameDoesNotExist"},
    {235, "eRenameIsModelSpace"},
    {236, "eRenameInvalidLayoutName"},
    {237, "eRenameLayoutAlreadyExists"},
    {238, "eRenameInvalidName"},
    {239, "eCopyDoesNotExist"},
    {240, "eCopyIsModelSpace"},
    {241, "eCopyFailed"},
    {242, "eCopyInvalidName"},
    {243, "eCopyNameExists"},
    {244, "eProfileDoesNotExist"},
    {245, "eInvalidProfileName"},
    {246, "eProfileIsInUse"},
    {247, "eRegistryAccessError"},
    {248, "eRegistryCreateError"},
    {249, "eBadDxfFile"},
    {250, "eUnknownDxfFileFormat"},
    {251, "eMissingDxfSection"},
    {252, "eInvalidDxfSectionName"},
    {253, "eNotDxfHeaderGroupCode"},
    {254, "eUndefinedDxfGroupCode"},
    {255, "eNotInitializedYet"},
    {256, "eInvalidDxf2dPoint"},
    {257, "eInvalidDxf3dPoint"},
    {258, "eBadlyNestedAppData"},
    {259, "eIncompleteBlockDefinition"},
    {260, "eIncompleteComplexObject"},
    {261, "eBlockDefInEntitySection"},
    {262, "eNoBlockBegin"},
    {263, "eDuplicateLayerName"},
    {264, "eBadPlotStyleName"},
    {265, "eDuplicateBlockName"},
    {266, "eBadPlotStyleType"},
    {267, "eBadPlotStyleNameHandle"},
    {268, "eUndefineShapeName"},
    {269, "eDuplicateBlockDefinition"},
    {270, "eMissingBlockName"},
    {271, "eBinaryDataSizeExceeded"},
    {272, "eObjectIsReferenced"},
    {273, "eInvalidThumbnailBitmap"},
    {274, "eDuplicateName"},
    {275, "eGuidNoAddress"},
    {276, "eMustBe0to2"},
    {277, "eMustBe0to3"},
    {278, "eMustBe0to4"},
    {279, "eMustBe0to5"},
    {280, "eMustBe0to8"},
    {281, "eMustBe1to8"},
    {282, "eMustBe1to15"},
    {283, "eMustBePositive"},
    {284, "eMustBeNonNegative"},
    {285, "eMustBeNonZero"},
    {286, "eMustBe1to6"},
    {287, "eNoPlotStyleTranslationTable"},
    {288, "ePlotStyleInColorDependentMode"},
    {289, "eMaxLayouts"},
    {290, "eNoClassId"},
    {291, "eUndoOperationNotAvailable"},
    {292, "eUndoNoGroupBegin"},
    {293, "eHatchTooDense"},
    {294, "eOpenFileCancelled"},
    {295, "eNotHandled"},
    {296, "eLibIntegrityBroken"},
    {297, "eAlreadyActive"},
    {298, "eAlreadyInactive"},
    {299, "eCodepageNotFound"},
    {300, "eIncorrectInitFileVersion"},
    {301, "eInternalFreetypeError"},
    {302, "eNoUCSPresent"},
    {303, "eBadObjType"},
    {304, "eBadProtocolExtension"},
    {305, "eHatchInvalidPatternName"},
    {306, "eNotTransactionResident"},
    {307, "eDwgFileIsEncrypted"},
    {308, "eInvalidPassword"},
    {309, "eDecryptionError"},
    {310, "eArithmeticOverflow"},
    {311, "eSkipObjPaging"},
    {312, "eStopPaging"},
    {313, "eInvalidDimStyleResBufData"},
    {314, "eExtendedError"},
    {315, "eGripOpFailure"},
    {316, "eGripOpNoRedrawGrip"},
    {317, "eGripOpGripHotToWarm"},
    {318, "eGripOpGetNewGripPoints"},
    {319, "eUnsupportedEarlyDwgVersion"},
    {320, "eCannotChangeColumnType"},
    {321, "eCustomSizeNotPossible"},
    {322, "eDataLinkAdapterNotFound"},
    {323, "eDataLinkBadConnectionString"},
    {324, "eDataLinkConnectionFailed"},
    {325, "eDataLinkInvalidAdapterId"},
    {326, "eDataLinkNotFound"},
    {327, "eDataLinkNotUpdatedYet"},
    {328, "eDataLinkOtherError"},
    {329, "eDataLinkSourceIsWriteProtected"},
    {330, "eDataLinkSourceNotFound"},
    {331, "eDeviceNotFound"},
    {332, "eDwgCrcDoesNotMatch"},
    {333, "eDwgShareDemandLoad"},
    {334, "eDwgShareReadAccess"},
    {335, "eDwgShareWriteAccess"},
    {336, "eFileMissingSections"},
    {337, "eFileSharingViolation"},
    {338, "eFiniteStateMachineError"},
    {339, "eGraphicsNotGenerated"},
    {340, "eHandleExists"},
    {341, "eIgnoredLinetypeRedefinition"},
    {342, "eIncompatiblePlotSettings"},
    {343, "eInternetBadPath"},
    {344, "eInternetBase"},
    {345, "eInternetCreateInternetSessionFailed"},
    {346, "eInternetDirectoryFull"},
    {347, "eInternetDiskFull"},
    {348, "eInternetFileAccessDenied"},
    {349, "eInternetFileGenericError"},
    {350, "eInternetFileNotFound"},
    {351, "eInternetFileOpenFailed"},
    {352, "eInternetGenericException"},
    {353, "eInternetHardwareError"},
    {354, "eInternetHttpAccessDenied"},
    {355, "eInternetHttpBadGateway"},
    {356, "eInternetHttpBadMethod"},
    {357, "eInternetHttpBadRequest"},
    {358, "eInternetHttpConflict"},
    {359, "eInternetHttpGatewayTimeout"},
    {360, "eInternetHttpLengthRequired"},
    {361, "eInternetHttpNoAcceptableResponse"},
    {362, "eInternetHttpNotSupported"},
    {363, "eInternetHttpObjectNotFound"},
    {364, "eInternetHttpOpenRequestFailed"},
    {365, "eInternetHttpPaymentRequired"},
    {366, "eInternetHttpPreconditionFailure"},
    {367, "eInternetHttpProxyAuthorizationRequired"},
    {368, "eInternetHttpRequestForbidden"},
    {369, "eInternetHttpRequestTooLarge"},
    {370, "eInternetHttpResourceGone"},
    {371, "eInternetHttpServerError"},
    {372, "eInternetHttpServiceUnavailable"},
    {373, "eInternetHttpTimedOut"},
    {374, "eInternetHttpUnsupportedMedia"},
    {375, "eInternetHttpUriTooLong"},
    {376, "eInternetHttpVersionNotSupported"},
    {377, "eInternetInCache"},
    {378, "eInternetInternetError"},
    {379, "eInternetInternetSessionConnectFailed"},
    {380, "eInternetInternetSessionOpenFailed"},
    {381, "eInternetInvalidAccessType"},
    {382, "eInternetInvalidFileHandle"},
    {383, "eInternetNoInternetSupport"},
    {384, "eInternetNotAnUrl"},
    {385, "eInternetNotImplemented"},
    {386, "eInternetNoWinInternet"},
    {387, "eInternetOK"},
    {388, "eInternetOldWinInternet"},
    {389, "eInternetProtocolNotSupported"},
    {390, "eInternetSharingViolation"},
    {391, "eInternetTooManyOpenFiles"},
    {392, "eInternetUnknownError"},
    {393, "eInternetUserCancelledTransfer"},
    {394, "eInternetValidUrl"},
    {395, "eInvalidEngineState"},
    {396, "eInvalidFaceVertexIndex"},
    {397, "eInvalidFileExtension"},
    {398, "eInvalidMeshVertexIndex"},
    {399, "eInvalidObjectId"},
    {400, "eInvalidPlotArea"},
    {401, "eInvalidPlotInfo"},
    {402, "eInvalidView"},
    {403, "eInvalidWindowArea"},
    {404, "eInvalidXrefObjectId"},
    {405, "eLayoutNotCurrent"},
    {406, "eMakeMeProxyAndResurrect"},
    {407, "eMustPlotToFile"},
    {408, "eCannotPlotToFile"},
    {409, "eNoCurrentConfig"},
    {410, "eNoErrorHandler"},
    {411, "eNoLabelBlock"},
    {412, "eNoLayout"},
    {413, "eNoMatchingMedia"},
    {414, "eNonePlotDevice"},
    {415, "eNoThumbnailBitmap"},
    {416, "eNotMultiPageCapable"},
    {417, "eNoViewAssociation"},
    {418, "eNullPtr"},
    {419, "eNumberOfCopiesNotSupported"},
    {420, "eObsoleteFileFormat"},
    {421, "ePageCancelled"},
    {422, "ePlotAlreadyStarted"},
    {423, "ePlotCancelled"},
    {424, "eRepeatedDwgRead"},
    {425, "eRowsMustMatchColumns"},
    {426, "eSecErrorCipherNotSupported"},
    {427, "eSecErrorComputingSignature"},
    {428, "eSecErrorDecryptingData"},
    {429, "eSecErrorEncryptingData"},
    {430, "eSecErrorGeneratingTimestamp"},
    {431, "eSecErrorReadingFile"},
    {432, "eSecErrorWritingFile"},
    {433, "eSecErrorWritingSignature"},
    {434, "eSecInitializationFailure"},
    {435, "eSecInvalidDigitalId"},
    {436, "eLoadFailed"},
    {437, "eSubSelectionSetEmpty"},
    {438, "eUnableToGetLabelBlock"},
    {439, "eUnableToGetViewAssociation"},
    {440, "eUnableToRemoveAssociation"},
    {441, "eUnableToSetLabelBlock"},
    {442, "eUnableToSetViewAssociation"},
    {443, "eUnableToSyncModelView"},
    {444, "eUnsupportedFileFormat"},
    {445, "eUserBreak"},
    {446, "eWasNotErased"},
    {447, "eWrongCellType"},
    {448, "eQxError"},
    {449, "eHiddenLayerNotAllowed"},
    {451, "eIncorrectDatabaseType"},
    {452, "eInvalidCategory"},
    {453, "eCryptProviderUnavailable"},
    {454, "eInvalidNumPCurves"},
    {455, "eNoTrimmigLoop"},
    {456, "eBrokenTrimmingLoop"},
    {457, "eBadApexLoop"},
    {458, "eLoopNotClosed"},
    {459, "eLoopIsNotOnFace"},
    {460, "eLoopSelfIntersecting"},
    {461, "eInvalidIntervals"},
    {462, "eEmptySet"},
    {463, "eInfinite"},
    {464, "eDataTooLarge"},
    {465, "eSyntaxError"},
    {466, "eDisabledInConfig"},
    {467, "eCantSetEnvVar"},
    {468, "eInvalidSurface"},
    {469, "eInvalidOrientation"},
    {470, "eLoopsIntersecting"},
    {471, "eInvalidEdge"},
    {472, "eNullEdgeCurve"},
    {473, "eNullFaceSurface"},
    {474, "eStartOrEndPntNotSet"},
    {475, "eIntervalIsTooShort"},
    {476, "eCurveLengthIsTooShort"},
    {477, "eCurveEndsMissed"},
    {478, "ePointNotOnCurve"},
    {479, "eInvalidProps"},
    {480, "eInvalidCurve"},
    {481, "eDiscontinuousCurve"},
    {482, "eParamHasNoValue"},
    {483, "eBrFileMissed"},
    {484, "eBrBrepMissed"},
    {485, "eBrComplexMissed"},
    {486, "eBrShellMissed"},
    {487, "eBrFaceMissed"},
    {488, "eBrLoopMissed"},
    {489, "eBrEdgeMissed"},
    {490, "eBrVertexMissed"},
    {491, "eBrEmptyLoop"},
    {492, "eCellNotFound"},
    {493, "eInvalidElementState"},
    {494, "eNoIntersections"},
    {495, "eMSmemcpySecureInvalidParameter"},
    {496, "eMSmemmoveSecureInvalidParameter"},
    {497, "eDaiInternalError"},
    {498, "eIncorrectSchema"},
    {499, "eUnsupportedSchema"},
    {500, "eEmptyRepository"},
    {501, "eFailedToEvaluate"},
    {502, "eFailedToEvaluateDependents"},
    {503, "eInvalidExpression"},
    {504, "eCyclicDependency"},
    {0, nullptr},
};
} // namespace

const char* nyResultName(int code)
{
  for (const ResultName* p = kResultNames; p->name; ++p)
    if (p->code == code) return p->name;
  return nullptr;
}

int nyResultFromName(const char* name)
{
  if (!name) return -1;
  for (const ResultName* p = kResultNames; p->name; ++p)
    if (std::strcmp(p->name, name) == 0) return p->code;
  return -1;
}

namespace
{
// One text per code, indexed by code. As a rule a text spells its code's name in words; the
// exceptions are the texts that the system has always shown (typos such as "End of oject"
// included, since callers and logs compare them), and the internet codes, which are their
// names padded with blanks.
const wchar_t* const kResultTexts[kNyResultCount] = {
    L"No error",                                                  // 0 eOk
    L"Make me proxy",                                             // 1 eMakeMeProxy
    L"Invalid drawing",                                           // 2 eInvalidDrawing
    L"Not implemented yet",                                       // 3 eNotImplementedYet
    L"Not applicable",                                            // 4 eNotApplicable
    L"Invalid input",                                             // 5 eInvalidInput
    L"Invalid filer",                                             // 6 eInvalidFiler
    L"Ambiguous input",                                           // 7 eAmbiguousInput
    L"Ambiguous output",                                          // 8 eAmbiguousOutput
    L"Out of memory",                                             // 9 eOutOfMemory
    L"No interface",                                              // 10 eNoInterface
    L"Buffer too small",                                          // 11 eBufferTooSmall
    L"Invalid open state",                                        // 12 eInvalidOpenState
    L"Unsupported method",                                        // 13 eUnsupportedMethod
    L"Entity in inactive layout",                                 // 14 eEntityInInactiveLayout
    L"Handle already exists",                                     // 15 eDuplicateHandle
    L"Null handle",                                               // 16 eNullHandle
    L"Broken handle",                                             // 17 eBrokenHandle
    L"Unknown handle",                                            // 18 eUnknownHandle
    L"Handle in use",                                             // 19 eHandleInUse
    L"Null object pointer",                                       // 20 eNullObjectPointer
    L"Null object id",                                            // 21 eNullObjectId
    L"Null block name",                                           // 22 eNullBlockName
    L"Container not empty",                                       // 23 eContainerNotEmpty
    L"Null entity pointer",                                       // 24 eNullEntityPointer
    L"Illegal entity type",                                       // 25 eIllegalEntityType
    L"Key not found",                                             // 26 eKeyNotFound
    L"Duplicate key",                                             // 27 eDuplicateKey
    L"Invalid index",                                             // 28 eInvalidIndex
    L"Character not found",                                       // 29 eCharacterNotFound
    L"Duplicate index",                                           // 30 eDuplicateIndex
    L"Already in db",                                             // 31 eAlreadyInDb
    L"Out of disk",                                               // 32 eOutOfDisk
    L"Deleted entry",                                             // 33 eDeletedEntry
    L"Negative value not allowed",                                // 34 eNegativeValueNotAllowed
    L"Invalid extents",                                           // 35 eInvalidExtents
    L"Invalid ads name",                                          // 36 eInvalidAdsName
    L"Invalid symbol table name",                                 // 37 eInvalidSymbolTableName
    L"Invalid key",                                               // 38 eInvalidKey
    L"Wrong object type",                                         // 39 eWrongObjectType
    L"Wrong database",                                            // 40 eWrongDatabase
    L"Object to be deleted",                                      // 41 eObjectToBeDeleted
    L"Invalid file version",                                      // 42 eInvalidFileVersion
    L"Anonymous entry",                                           // 43 eAnonymousEntry
    L"Illegal replacement",                                       // 44 eIllegalReplacement
    L"End of oject",                                              // 45 eEndOfObject
    L"Unexpected end of file",                                    // 46 eEndOfFile
    L"File exists",                                               // 47 eFileExists
    L"Can't open file",                                           // 48 eCantOpenFile
    L"File close error",                                          // 49 eFileCloseError
    L"File write error",                                          // 50 eFileWriteError
    L"No filename",                                               // 51 eNoFileName
    L"Filer error",                                               // 52 eFilerError
    L"File access err",                                           // 53 eFileAccessErr
    L"File system err",                                           // 54 eFileSystemErr
    L"File internal err",                                         // 55 eFileInternalErr
    L"File too many open",                                        // 56 eFileTooManyOpen
    L"File not found",                                            // 57 eFileNotFound
    L"Unknown file type",                                         // 58 eUnknownFileType
    L"Is reading",                                                // 59 eIsReading
    L"Is writing",                                                // 60 eIsWriting
    L"Not open for read",                                         // 61 eNotOpenForRead
    L"Not open for write",                                        // 62 eNotOpenForWrite
    L"Not that kind of class",                                    // 63 eNotThatKindOfClass
    L"Invalid block name",                                        // 64 eInvalidBlockName
    L"Missing dxf field",                                         // 65 eMissingDxfField
    L"Duplicate dxf field",                                       // 66 eDuplicateDxfField
    L"Invalid group code",                                        // 67 eInvalidGroupCode
    L"Invalid res buf",                                           // 68 eInvalidResBuf
    L"Bad dxf sequence",                                          // 69 eBadDxfSequence
    L"Invalid round trip R14 data",                               // 70 eInvalidRoundTripR14Data
    L"Vertex after face",                                         // 71 eVertexAfterFace
    L"Invalid vertex index",                                      // 72 eInvalidVertexIndex
    L"Other objects busy",                                        // 73 eOtherObjectsBusy
    L"The invoked BlockTableRecord is not database-resident yet", // 74 eMustFirstAddBlockToDb
    L"Cannot nest block defs",                                    // 75 eCannotNestBlockDefs
    L"Dwg recovered OK",                                          // 76 eDwgRecoveredOK
    L"Dwg not recoverable",                                       // 77 eDwgNotRecoverable
    L"Dxf partially read",                                        // 78 eDxfPartiallyRead
    L"Dxf read aborted",                                          // 79 eDxfReadAborted
    L"Dxb partially read",                                        // 80 eDxbPartiallyRead
    L"CRC does not match",                                        // 81 eDwgCRCError
    L"Dwg sentinel does not match",                               // 82 eDwgSentinelDoesNotMatch
    L"Dwg object improperly read",                                // 83 eDwgObjectImproperlyRead
    L"No input filer",                                            // 84 eNoInputFiler
    L"Dwg needs a full save",                                     // 85 eDwgNeedsAFullSave
    L"Dxb read aborted",                                          // 86 eDxbReadAborted
    L"Dwk lock file found",                                       // 87 eDwkLockFileFound
    L"Was erased",                                                // 88 eWasErased
    L"Permanently erased",                                        // 89 ePermanentlyErased
    L"Was open for read",                                         // 90 eWasOpenForRead
    L"Was open for write",                                        // 91 eWasOpenForWrite
    L"Was open for undo",                                         // 92 eWasOpenForUndo
    L"Was notifying",                                             // 93 eWasNotifying
    L"Was open for notify",                                       // 94 eWasOpenForNotify
    L"On locked layer",                                           // 95 eOnLockedLayer
    L"Must open thru owner",                                      // 96 eMustOpenThruOwner
    L"Subentities still open",                                    // 97 eSubentitiesStillOpen
    L"At max readers",                                            // 98 eAtMaxReaders
    L"Is write protected",                                        // 99 eIsWriteProtected
    L"Is x ref object",                                           // 100 eIsXRefObject
    L"An object in entitiesToMove is not an entity",              // 101 eNotAnEntity
    L"Had multiple readers",                                      // 102 eHadMultipleReaders
    L"Invalid blk record name",                                   // 103 eInvalidBlkRecordName
    L"Duplicate record name",                                     // 104 eDuplicateRecordName
    L"Not xref block",                                            // 105 eNotXrefBlock
    L"Empty record name",                                         // 106 eEmptyRecordName
    L"X ref dependent",                                           // 107 eXRefDependent
    L"Self reference",                                            // 108 eSelfReference
    L"Missing symbol table",                                      // 109 eMissingSymbolTable
    L"Missing symbol table rec",                                  // 110 eMissingSymbolTableRec
    L"Was not open for write",                                    // 111 eWasNotOpenForWrite
    L"Close was notifying",                                       // 112 eCloseWasNotifying
    L"Close modify aborted",                                      // 113 eCloseModifyAborted
    L"Close partial failure",                                     // 114 eClosePartialFailure
    L"Close fail object damaged",                                 // 115 eCloseFailObjectDamaged
    L"Object can't be erased",                                    // 116 eCannotBeErasedByCaller
    L"Cannot be resurrected",                                     // 117 eCannotBeResurrected
    L"Insert after",                                              // 118 eInsertAfter
    L"Fixed all errors",                                          // 119 eFixedAllErrors
    L"Left errors unfixed",                                       // 120 eLeftErrorsUnfixed
    L"Unrecoverable errors",                                      // 121 eUnrecoverableErrors
    L"No database",                                               // 122 eNoDatabase
    L"Xdata size exceeded",                                       // 123 eXdataSizeExceeded
    L"Cannot save hatch roundtrip",                               // 124 eCannotSaveHatchRoundtrip
    L"Hatch has inconsistent pat params",    // 125 eHatchHasInconsistentPatParams
    L"Regapp id not found",                  // 126 eRegappIdNotFound
    L"Repeat entity",                        // 127 eRepeatEntity
    L"Record not in table",                  // 128 eRecordNotInTable
    L"Iterator done",                        // 129 eIteratorDone
    L"Null iterator",                        // 130 eNullIterator
    L"Not in block",                         // 131 eNotInBlock
    L"Owner not in database",                // 132 eOwnerNotInDatabase
    L"Owner not open for read",              // 133 eOwnerNotOpenForRead
    L"Owner not open for write",             // 134 eOwnerNotOpenForWrite
    L"Explode before transform",             // 135 eExplodeBeforeTransform
    L"Cannot scale non ortho",               // 136 eCannotScaleNonOrtho
    L"Cannot scale non uniformly",           // 137 eCannotScaleNonUniformly
    L"Not in database",                      // 138 eNotInDatabase
    L"Not current database",                 // 139 eNotCurrentDatabase
    L"Is an entity",                         // 140 eIsAnEntity
    L"Cannot change active viewport",        // 141 eCannotChangeActiveViewport
    L"Not in paperspace",                    // 142 eNotInPaperspace
    L"Command was in progress",              // 143 eCommandWasInProgress
    L"General modeling failure",             // 144 eGeneralModelingFailure
    L"Out of range",                         // 145 eOutOfRange
    L"Non coplanar geometry",                // 146 eNonCoplanarGeometry
    L"Degenerate geometry",                  // 147 eDegenerateGeometry
    L"Invalid axis",                         // 148 eInvalidAxis
    L"Point not on entity",                  // 149 ePointNotOnEntity
    L"Singular point",                       // 150 eSingularPoint
    L"Invalid offset",                       // 151 eInvalidOffset
    L"Non planar entity",                    // 152 eNonPlanarEntity
    L"Cannot explode entity",                // 153 eCannotExplodeEntity
    L"String too long",                      // 154 eStringTooLong
    L"Invalid sym table flag",               // 155 eInvalidSymTableFlag
    L"Undefined line type",                  // 156 eUndefinedLineType
    L"Invalid text style",                   // 157 eInvalidTextStyle
    L"Too few line type elements",           // 158 eTooFewLineTypeElements
    L"Too many line type elements",          // 159 eTooManyLineTypeElements
    L"Excessive item count",                 // 160 eExcessiveItemCount
    L"Ignored linetype redef",               // 161 eIgnoredLinetypeRedef
    L"Bad UCS",                              // 162 eBadUCS
    L"Bad paperspace view",                  // 163 eBadPaperspaceView
    L"Some input data left unread",          // 164 eSomeInputDataLeftUnread
    L"No internal space",                    // 165 eNoInternalSpace
    L"Invalid dim style",                    // 166 eInvalidDimStyle
    L"Invalid layer",                        // 167 eInvalidLayer
    L"Invalid mline style",                  // 168 eInvalidMlineStyle
    L"Dwg needs recovery",                   // 169 eDwgNeedsRecovery
    L"Recovery failed",                      // 170 eRecoveryFailed
    L"Delete entity",                        // 171 eDeleteEntity
    L"Invalid fix",                          // 172 eInvalidFix
    L"Bad layer name",                       // 173 eBadLayerName
    L"Layer group code missing",             // 174 eLayerGroupCodeMissing
    L"Bad color",                            // 175 eBadColor
    L"Bad color index",                      // 176 eBadColorIndex
    L"Bad linetype name",                    // 177 eBadLinetypeName
    L"Bad linetype scale",                   // 178 eBadLinetypeScale
    L"Bad visibility value",                 // 179 eBadVisibilityValue
    L"Proper class separator expected",      // 180 eProperClassSeparatorExpected
    L"Bad line weight value",                // 181 eBadLineWeightValue
    L"Pager error",                          // 182 ePagerError
    L"Out of pager memory",                  // 183 eOutOfPagerMemory
    L"Pager write error",                    // 184 ePagerWriteError
    L"Was not forwarding",                   // 185 eWasNotForwarding
    L"Invalid id map",                       // 186 eInvalidIdMap
    L"Invalid owner object",                 // 187 eInvalidOwnerObject
    L"Owner not set",                        // 188 eOwnerNotSet
    L"Wrong subentity type",                 // 189 eWrongSubentityType
    L"Too many vertices",                    // 190 eTooManyVertices
    L"Too few vertices",                     // 191 eTooFewVertices
    L"No active transactions",               // 192 eNoActiveTransactions
    L"Transaction is active",                // 193 eTransactionIsActive
    L"Not top transaction",                  // 194 eNotTopTransaction
    L"Transaction open while command ended", // 195 eTransactionOpenWhileCommandEnded
    L"In process of committing",             // 196 eInProcessOfCommitting
    L"Not newly created",                    // 197 eNotNewlyCreated
    L"Long trans reference error",           // 198 eLongTransReferenceError
    L"No work set",                          // 199 eNoWorkSet
    L"Already in group",                     // 200 eAlreadyInGroup
    L"Not in group",                         // 201 eNotInGroup
    L"Bad dwg file",                         // 202 eBadDwgFile
    L"Invalid REFIID",                       // 203 eInvalidREFIID
    L"Invalid normal",                       // 204 eInvalidNormal
    L"Invalid style",                        // 205 eInvalidStyle
    L"Cannot restore from acis file",        // 206 eCannotRestoreFromAcisFile
    L"Empty acis file",                      // 207 eEmptyAcisFile
    L"NLS file not available",               // 208 eNLSFileNotAvailable
    L"Not allowed for this proxy",           // 209 eNotAllowedForThisProxy
    L"Not supported in dwg api",             // 210 eNotSupportedInDwgApi
    L"Poly width lost",                      // 211 ePolyWidthLost
    L"Null extents",                         // 212 eNullExtents
    L"Explode again",                        // 213 eExplodeAgain
    L"Bad dwg header",                       // 214 eBadDwgHeader
    L"Lock violation",                       // 215 eLockViolation
    L"Lock conflict",                        // 216 eLockConflict
    L"Database objects open",                // 217 eDatabaseObjectsOpen
    L"Lock change in progress",              // 218 eLockChangeInProgress
    L"Vetoed",                               // 219 eVetoed
    L"No document",                          // 220 eNoDocument
    L"Not from this document",               // 221 eNotFromThisDocument
    L"LISP active",                          // 222 eLISPActive
    L"Target doc not quiescent",             // 223 eTargetDocNotQuiescent
    L"Document switch disabled",             // 224 eDocumentSwitchDisabled
    L"Invalid context",                      // 225 eInvalidContext
    L"Create failed",                        // 226 eCreateFailed
    L"Create invalid name",                  // 227 eCreateInvalidName
    L"Set failed",                           // 228 eSetFailed
    L"Del does not exist",                   // 229 eDelDoesNotExist
    L"Del is model space",                   // 230 eDelIsModelSpace
    L"Del last layout",                      // 231 eDelLastLayout
    L"Del unable to set current",            // 232 eDelUnableToSetCurrent
    L"Del unable to find",                   // 233 eDelUnableToFind
    L"Rename does not exist",                // 234 eRenameDoesNotExist
    L"Rename is model space",                // 235 eRenameIsModelSpace
    L"Rename invalid layout name",           // 236 eRenameInvalidLayoutName
    L"Rename layout already exists",         // 237 eRenameLayoutAlreadyExists
    L"Rename invalid name",                  // 238 eRenameInvalidName
    L"Copy does not exist",                  // 239 eCopyDoesNotExist
    L"Copy is model space",                  // 240 eCopyIsModelSpace
    L"Copy failed",                          // 241 eCopyFailed
    L"Copy invalid name",                    // 242 eCopyInvalidName
    L"Copy name exists",                     // 243 eCopyNameExists
    L"Profile does not exist",               // 244 eProfileDoesNotExist
    L"Invalid profile name",                 // 245 eInvalidProfileName
    L"Profile is in use",                    // 246 eProfileIsInUse
    L"Registry access error",                // 247 eRegistryAccessError
    L"Registry create error",                // 248 eRegistryCreateError
    L"Bad dxf file",                         // 249 eBadDxfFile
    L"Unknown dxf file format",              // 250 eUnknownDxfFileFormat
    L"Missing dxf section",                  // 251 eMissingDxfSection
    L"Invalid dxf section name",             // 252 eInvalidDxfSectionName
    L"Not dxf header group code",            // 253 eNotDxfHeaderGroupCode
    L"Undefined dxf group code",             // 254 eUndefinedDxfGroupCode
    L"Not initialized yet",                  // 255 eNotInitializedYet
    L"Invalid dxf 2d point",                 // 256 eInvalidDxf2dPoint
    L"Invalid dxf 3d point",                 // 257 eInvalidDxf3dPoint
    L"Badly nested app data",                // 258 eBadlyNestedAppData
    L"Incomplete block definition",          // 259 eIncompleteBlockDefinition
    L"Incomplete complex object",            // 260 eIncompleteComplexObject
    L"Block def in entity section",          // 261 eBlockDefInEntitySection
    L"No block begin",                       // 262 eNoBlockBegin
    L"Duplicate layer name",                 // 263 eDuplicateLayerName
    L"Bad plot style name",                  // 264 eBadPlotStyleName
    L"Duplicate block name",                 // 265 eDuplicateBlockName
    L"Bad plot style type",                  // 266 eBadPlotStyleType
    L"Bad plot style name handle",           // 267 eBadPlotStyleNameHandle
    L"Undefine shape name",                  // 268 eUndefineShapeName
    L"Duplicate block definition",           // 269 eDuplicateBlockDefinition
    L"Missing block name",                   // 270 eMissingBlockName
    L"Binary data size exceeded",            // 271 eBinaryDataSizeExceeded
    L"Object is referenced",                 // 272 eObjectIsReferenced
    L"Invalid thumbnail bitmap",             // 273 eInvalidThumbnailBitmap
    L"Duplicate name",                       // 274 eDuplicateName
    L"eGuidNoAddress",                       // 275 eGuidNoAddress
    L"Must be 0 to 2",                       // 276 eMustBe0to2
    L"Must be 0 to 3",                       // 277 eMustBe0to3
    L"Must be 0 to 4",                       // 278 eMustBe0to4
    L"Must be 0 to 5",                       // 279 eMustBe0to5
    L"Must be 0 to 8",                       // 280 eMustBe0to8
    L"Must be 1 to 8",                       // 281 eMustBe1to8
    L"Must be 1 to 15",                      // 282 eMustBe1to15
    L"Must be positive",                     // 283 eMustBePositive
    L"Must be non negative",                 // 284 eMustBeNonNegative
    L"Must be non zero",                     // 285 eMustBeNonZero
    L"Must be 1 to 6",                       // 286 eMustBe1to6
    L"No plot style translation table",      // 287 eNoPlotStyleTranslationTable
    L"Plot style in color dependent mode",   // 288 ePlotStyleInColorDependentMode
    L"Max layouts",                          // 289 eMaxLayouts
    L"No class id",                          // 290 eNoClassId
    L"Undo operation not available",         // 291 eUndoOperationNotAvailable
    L"Undo no group begin",                  // 292 eUndoNoGroupBegin
    L"Hatch is too dense - ignoring",        // 293 eHatchTooDense
    L"Open file cancelled",                  // 294 eOpenFileCancelled
    L"Not handled",                          // 295 eNotHandled
    L"Lib integrity broken",                 // 296 eLibIntegrityBroken
    L"Already active",                       // 297 eAlreadyActive
    L"Already inactive",                     // 298 eAlreadyInactive
    L"Codepage not found",                   // 299 eCodepageNotFound
    L"Incorrect init file version",          // 300 eIncorrectInitFileVersion
    L"Internal freetype error",              // 301 eInternalFreetypeError
    L"No UCS present",                       // 302 eNoUCSPresent
    L"Bad obj type",                         // 303 eBadObjType
    L"Bad protocol extension",               // 304 eBadProtocolExtension
    L"Hatch invalid pattern name",           // 305 eHatchInvalidPatternName
    L"Not transaction resident",             // 306 eNotTransactionResident
    L"Dwg file is encrypted",                // 307 eDwgFileIsEncrypted
    L"Invalid password",                     // 308 eInvalidPassword
    L"Decryption error",                     // 309 eDecryptionError
    L"Arithmetic overflow",                  // 310 eArithmeticOverflow
    L"Skip obj paging",                      // 311 eSkipObjPaging
    L"Paging is stoped",                     // 312 eStopPaging
    L"Invalid dim style res buf data",       // 313 eInvalidDimStyleResBufData
    L"Extended error",                       // 314 eExtendedError
    L"Grip op failure",                      // 315 eGripOpFailure
    L"NoRedrawGrip",                         // 316 eGripOpNoRedrawGrip
    L"GripHotToWarm",                        // 317 eGripOpGripHotToWarm
    L"GetNewGripPoints",                     // 318 eGripOpGetNewGripPoints
    L"Unsupported early dwg version",        // 319 eUnsupportedEarlyDwgVersion
    L"Cannot change column type",            // 320 eCannotChangeColumnType
    L"Custom size not possible",             // 321 eCustomSizeNotPossible
    L"Data link adapter not found",          // 322 eDataLinkAdapterNotFound
    L"Data link bad connection string",      // 323 eDataLinkBadConnectionString
    L"Data link connection failed",          // 324 eDataLinkConnectionFailed
    L"Data link invalid adapter id",         // 325 eDataLinkInvalidAdapterId
    L"Data link not found",                  // 326 eDataLinkNotFound
    L"Data link not updated yet",            // 327 eDataLinkNotUpdatedYet
    L"Data link other error",                // 328 eDataLinkOtherError
    L"Data link source is write protected",  // 329 eDataLinkSourceIsWriteProtected
    L"Data link source not found",           // 330 eDataLinkSourceNotFound
    L"Device not found",                     // 331 eDeviceNotFound
    L"CRC does not match",                   // 332 eDwgCrcDoesNotMatch
    L"Dwg share demand load",                // 333 eDwgShareDemandLoad
    L"Dwg share read access",                // 334 eDwgShareReadAccess
    L"Dwg share write access",               // 335 eDwgShareWriteAccess
    L"File missing sections",                // 336 eFileMissingSections
    L"File sharing violation",               // 337 eFileSharingViolation
    L"Finite state machine error",           // 338 eFiniteStateMachineError
    L"Graphics not generated",               // 339 eGraphicsNotGenerated
    L"Handle exists",                        // 340 eHandleExists
    L"Ignored linetype redefinition",        // 341 eIgnoredLinetypeRedefinition
    L"Incompatible plot settings",           // 342 eIncompatiblePlotSettings
    L"Bad path",                             // 343 eInternetBadPath
    L"Base",                                 // 344 eInternetBase
    L"CreateInternetSessionFailed",          // 345 eInternetCreateInternetSessionFailed
    L"DirectoryFull              ",          // 346 eInternetDirectoryFull
    L"DiskFull                   ",          // 347 eInternetDiskFull
    L"FileAccessDenied           ",          // 348 eInternetFileAccessDenied
    L"FileGenericError           ",          // 349 eInternetFileGenericError
    L"FileNotFound               ",          // 350 eInternetFileNotFound
    L"FileOpenFailed             ",          // 351 eInternetFileOpenFailed
    L"GenericException           ",          // 352 eInternetGenericException
    L"HardwareError              ",          // 353 eInternetHardwareError
    L"HttpAccessDenied           ",          // 354 eInternetHttpAccessDenied
    L"HttpBadGateway             ",          // 355 eInternetHttpBadGateway
    L"HttpBadMethod              ",          // 356 eInternetHttpBadMethod
    L"HttpBadRequest             ",          // 357 eInternetHttpBadRequest
    L"HttpConflict               ",          // 358 eInternetHttpConflict
    L"HttpGatewayTimeout         ",          // 359 eInternetHttpGatewayTimeout
    L"HttpLengthRequired         ",          // 360 eInternetHttpLengthRequired
    L"HttpNoAcceptableResponse   ",          // 361 eInternetHttpNoAcceptableResponse
    L"HttpNotSupported           ",          // 362 eInternetHttpNotSupported
    L"HttpObjectNotFound         ",          // 363 eInternetHttpObjectNotFound
    L"HttpOpenRequestFailed      ",          // 364 eInternetHttpOpenRequestFailed
    L"HttpPaymentRequired        ",          // 365 eInternetHttpPaymentRequired
    L"HttpPreconditionFailure    ",          // 366 eInternetHttpPreconditionFailure
    L"HttpProxyAuthorizationRequired ",      // 367 eInternetHttpProxyAuthorizationRequired
    L"HttpRequestForbidden           ",      // 368 eInternetHttpRequestForbidden
    L"HttpRequestTooLarge            ",      // 369 eInternetHttpRequestTooLarge
    L"HttpResourceGone               ",      // 370 eInternetHttpResourceGone
    L"HttpServerError                ",      // 371 eInternetHttpServerError
    L"HttpServiceUnavailable         ",      // 372 eInternetHttpServiceUnavailable
    L"HttpTimedOut                   ",      // 373 eInternetHttpTimedOut
    L"HttpUnsupportedMedia           ",      // 374 eInternetHttpUnsupportedMedia
    L"HttpUriTooLong                 ",      // 375 eInternetHttpUriTooLong
    L"HttpVersionNotSupported        ",      // 376 eInternetHttpVersionNotSupported
    L"InCache                        ",      // 377 eInternetInCache
    L"InternetError                  ",      // 378 eInternetInternetError
    L"InternetSessionConnectFailed   ",      // 379 eInternetInternetSessionConnectFailed
    L"InternetSessionOpenFailed      ",      // 380 eInternetInternetSessionOpenFailed
    L"InvalidAccessType              ",      // 381 eInternetInvalidAccessType
    L"InvalidFileHandle              ",      // 382 eInternetInvalidFileHandle
    L"NoInternetSupport              ",      // 383 eInternetNoInternetSupport
    L"NotAnUrl                       ",      // 384 eInternetNotAnUrl
    L"NotImplemented                 ",      // 385 eInternetNotImplemented
    L"NoWinInternet                  ",      // 386 eInternetNoWinInternet
    L"OK                             ",      // 387 eInternetOK
    L"OldWinInternet                 ",      // 388 eInternetOldWinInternet
    L"ProtocolNotSupported           ",      // 389 eInternetProtocolNotSupported
    L"SharingViolation               ",      // 390 eInternetSharingViolation
    L"TooManyOpenFiles               ",      // 391 eInternetTooManyOpenFiles
    L"UnknownError                   ",      // 392 eInternetUnknownError
    L"UserCancelledTransfer          ",      // 393 eInternetUserCancelledTransfer
    L"Valid URL",                            // 394 eInternetValidUrl
    L"Invalid engine state",                 // 395 eInvalidEngineState
    L"Invalid face vertex index",            // 396 eInvalidFaceVertexIndex
    L"Invalid file extension",               // 397 eInvalidFileExtension
    L"Invalid mesh vertex index",            // 398 eInvalidMeshVertexIndex
    L"Invalid object id",                    // 399 eInvalidObjectId
    L"Invalid plot area",                    // 400 eInvalidPlotArea
    L"Invalid plot info",                    // 401 eInvalidPlotInfo
    L"Invalid view",                         // 402 eInvalidView
    L"Invalid window area",                  // 403 eInvalidWindowArea
    L"Invalid xref object id",               // 404 eInvalidXrefObjectId
    L"Layout not current",                   // 405 eLayoutNotCurrent
    L"Make me proxy and resurrect",          // 406 eMakeMeProxyAndResurrect
    L"Must plot to file",                    // 407 eMustPlotToFile
    L"Cannot plot to file",                  // 408 eCannotPlotToFile
    L"No current config",                    // 409 eNoCurrentConfig
    L"No error handler",                     // 410 eNoErrorHandler
    L"No label block",                       // 411 eNoLabelBlock
    L"No layout",                            // 412 eNoLayout
    L"No matching media",                    // 413 eNoMatchingMedia
    L"None plot device",                     // 414 eNonePlotDevice
    L"No thumbnail bitmap",                  // 415 eNoThumbnailBitmap
    L"Not multi page capable",               // 416 eNotMultiPageCapable
    L"No view association",                  // 417 eNoViewAssociation
    L"Null ptr",                             // 418 eNullPtr
    L"Number of copies not supported",       // 419 eNumberOfCopiesNotSupported
    L"Obsolete file format",                 // 420 eObsoleteFileFormat
    L"Page cancelled",                       // 421 ePageCancelled
    L"Plot already started",                 // 422 ePlotAlreadyStarted
    L"Plot cancelled",                       // 423 ePlotCancelled
    L"Repeated dwg read",                    // 424 eRepeatedDwgRead
    L"Rows must match columns",              // 425 eRowsMustMatchColumns
    L"Sec error cipher not supported",       // 426 eSecErrorCipherNotSupported
    L"Sec error computing signature",        // 427 eSecErrorComputingSignature
    L"Sec error decrypting data",            // 428 eSecErrorDecryptingData
    L"Sec error encrypting data",            // 429 eSecErrorEncryptingData
    L"Sec error generating timestamp",       // 430 eSecErrorGeneratingTimestamp
    L"Sec error reading file",               // 431 eSecErrorReadingFile
    L"Sec error writing file",               // 432 eSecErrorWritingFile
    L"Sec error writing signature",          // 433 eSecErrorWritingSignature
    L"Sec initialization failure",           // 434 eSecInitializationFailure
    L"Sec invalid digital id",               // 435 eSecInvalidDigitalId
    L"Load failed",                          // 436 eLoadFailed
    L"Sub selection set empty",              // 437 eSubSelectionSetEmpty
    L"Unable to get label block",            // 438 eUnableToGetLabelBlock
    L"Unable to get view association",       // 439 eUnableToGetViewAssociation
    L"Unable to remove association",         // 440 eUnableToRemoveAssociation
    L"Unable to set label block",            // 441 eUnableToSetLabelBlock
    L"Unable to set view association",       // 442 eUnableToSetViewAssociation
    L"Unable to sync model view",            // 443 eUnableToSyncModelView
    L"Unsupported file format",              // 444 eUnsupportedFileFormat
    L"User break",                           // 445 eUserBreak
    L"Was not erased",                       // 446 eWasNotErased
    L"Wrong cell type",                      // 447 eWrongCellType
    L"Qx application error",                 // 448 eQxError
    L"Hidden layer not allowed",             // 449 eHiddenLayerNotAllowed
    nullptr,                                 // 450: reserved
    L"Incorrect database type",              // 451 eIncorrectDatabaseType
    L"Invalid category",                     // 452 eInvalidCategory
    L"The cryptography service provider \"%ls\" used to protect this drawing is not installed on "
    L"this computer",                         // 453 eCryptProviderUnavailable
    L"Invalid num p curves",                  // 454 eInvalidNumPCurves
    L"No trimmig loop",                       // 455 eNoTrimmigLoop
    L"Broken trimming loop",                  // 456 eBrokenTrimmingLoop
    L"Bad apex loop",                         // 457 eBadApexLoop
    L"Loop not closed",                       // 458 eLoopNotClosed
    L"Loop is not on face",                   // 459 eLoopIsNotOnFace
    L"Loop self intersecting",                // 460 eLoopSelfIntersecting
    L"Invalid intervals",                     // 461 eInvalidIntervals
    L"Empty set",                             // 462 eEmptySet
    L"Infinite",                              // 463 eInfinite
    L"Data too large",                        // 464 eDataTooLarge
    L"Syntax error",                          // 465 eSyntaxError
    L"Disabled in config",                    // 466 eDisabledInConfig
    L"Cant set env var",                      // 467 eCantSetEnvVar
    L"Invalid surface",                       // 468 eInvalidSurface
    L"Invalid orientation",                   // 469 eInvalidOrientation
    L"Loops intersecting",                    // 470 eLoopsIntersecting
    L"Invalid edge",                          // 471 eInvalidEdge
    L"Null edge curve",                       // 472 eNullEdgeCurve
    L"Null face surface",                     // 473 eNullFaceSurface
    L"Start or end pnt not set",              // 474 eStartOrEndPntNotSet
    L"Interval is too short",                 // 475 eIntervalIsTooShort
    L"Curve length is too short",             // 476 eCurveLengthIsTooShort
    L"Curve ends missed",                     // 477 eCurveEndsMissed
    L"Point not on curve",                    // 478 ePointNotOnCurve
    L"Invalid props",                         // 479 eInvalidProps
    L"Invalid curve",                         // 480 eInvalidCurve
    L"Discontinuous curve",                   // 481 eDiscontinuousCurve
    L"Param has no value",                    // 482 eParamHasNoValue
    L"Br file missed",                        // 483 eBrFileMissed
    L"Br brep missed",                        // 484 eBrBrepMissed
    L"Br complex missed",                     // 485 eBrComplexMissed
    L"Br shell missed",                       // 486 eBrShellMissed
    L"Br face missed",                        // 487 eBrFaceMissed
    L"Br loop missed",                        // 488 eBrLoopMissed
    L"Br edge missed",                        // 489 eBrEdgeMissed
    L"Br vertex missed",                      // 490 eBrVertexMissed
    L"Br empty loop",                         // 491 eBrEmptyLoop
    L"Cell not found",                        // 492 eCellNotFound
    L"Invalid element state",                 // 493 eInvalidElementState
    L"No intersections",                      // 494 eNoIntersections
    L"Invalid parameter passed to memcpy_s",  // 495 eMSmemcpySecureInvalidParameter
    L"Invalid parameter passed to memmove_s", // 496 eMSmemmoveSecureInvalidParameter
    L"Dai internal error",                    // 497 eDaiInternalError
    L"Incorrect schema",                      // 498 eIncorrectSchema
    L"Unsupported schema",                    // 499 eUnsupportedSchema
    L"Empty repository",                      // 500 eEmptyRepository
    L"Failed to evaluate",                    // 501 eFailedToEvaluate
    L"Failed to evaluate dependents",         // 502 eFailedToEvaluateDependents
    L"Invalid expression",                    // 503 eInvalidExpression
    L"Cyclic dependency",                     // 504 eCyclicDependency
};
} // namespace

const wchar_t* nyResultText(int code)
{
  if (code < 0 || code >= kNyResultCount) return nullptr;
  return kResultTexts[code];
}
