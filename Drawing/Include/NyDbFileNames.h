// NyDbFileNames: every name that drawing files store or that readers look up in them
// (dictionary keys, application and record names, reserved block and layer names, support file
// names), spelled as real drawings spell them. Code takes these names from here only, so that
// no such literal is typed twice.
#ifndef NY_DB_FILE_NAMES_H
#define NY_DB_FILE_NAMES_H

namespace NyDbNames
{
// Registered application that carries viewport and dimension-override extended data.
constexpr const wchar_t kAcad[] = L"ACAD";

// Class names of the layer filters that drawings store with each filter.
constexpr const wchar_t kLayerFilterClass[] = L"AcLyLayerFilter";
constexpr const wchar_t kLayerGroupClass[] = L"AcLyLayerGroup";

// Reserved block, layer, linetype and style names.
constexpr const wchar_t kModelSpace[] = L"*Model_Space";
constexpr const wchar_t kModelSpaceR12[] = L"$MODEL_SPACE";
constexpr const wchar_t kPaperSpace[] = L"*Paper_Space";
constexpr const wchar_t kPaperSpaceR12[] = L"$PAPER_SPACE";
constexpr const wchar_t kDefpoints[] = L"Defpoints";
constexpr const wchar_t kLayerZero[] = L"0";
constexpr const wchar_t kConstraintsLayer[] = L"*ADSK_CONSTRAINTS";
constexpr const wchar_t kSystemLightsLayer[] = L"*ADSK_SYSTEM_LIGHTS";
constexpr const wchar_t kByBlock[] = L"ByBlock";
constexpr const wchar_t kByLayer[] = L"ByLayer";
constexpr const wchar_t kContinuous[] = L"Continuous";
constexpr const wchar_t kStandard[] = L"Standard";
constexpr const wchar_t kImperial24[] = L"Imperial24";
constexpr const wchar_t kMetric50[] = L"Metric50";
constexpr const wchar_t kIso25[] = L"ISO-25";
constexpr const wchar_t kActive[] = L"*Active";
constexpr const wchar_t kNormal[] = L"Normal";
constexpr const wchar_t kGlobal[] = L"Global";

// Keys of the named objects dictionary and of other dictionaries.
constexpr const wchar_t kBackgroundDict[] = L"ACAD_BACKGROUND";
constexpr const wchar_t kGroupDict[] = L"ACAD_GROUP";
constexpr const wchar_t kPlotStyleNameDict[] = L"ACAD_PLOTSTYLENAME";
constexpr const wchar_t kLayoutDict[] = L"ACAD_LAYOUT";
constexpr const wchar_t kMLineStyleDict[] = L"ACAD_MLINESTYLE";
constexpr const wchar_t kPlotSettingsDict[] = L"ACAD_PLOTSETTINGS";
constexpr const wchar_t kColorDict[] = L"ACAD_COLOR";
constexpr const wchar_t kMaterialDict[] = L"ACAD_MATERIAL";
constexpr const wchar_t kTableStyleDict[] = L"ACAD_TABLESTYLE";
constexpr const wchar_t kMLeaderStyleDict[] = L"ACAD_MLEADERSTYLE";
constexpr const wchar_t kVisualStyleDict[] = L"ACAD_VISUALSTYLE";
constexpr const wchar_t kDetailViewStyleDict[] = L"ACAD_DETAILVIEWSTYLE";
constexpr const wchar_t kSectionViewStyleDict[] = L"ACAD_SECTIONVIEWSTYLE";
constexpr const wchar_t kSectionManager[] = L"ACAD_SECTION_MANAGER";
constexpr const wchar_t kScaleListDict[] = L"ACAD_SCALELIST";
constexpr const wchar_t kLayerStatesDict[] = L"ACAD_LAYERSTATES";
constexpr const wchar_t kRenderSettingsDict[] = L"ACAD_RENDER_SETTINGS";
constexpr const wchar_t kRenderPlotSettings[] = L"ACAD_RENDER_PLOT_SETTINGS";
constexpr const wchar_t kRenderGlobal[] = L"ACAD_RENDER_GLOBAL";
constexpr const wchar_t kRenderEnvironment[] = L"ACAD_RENDER_ENVIRONMENT";
constexpr const wchar_t kRenderActiveSettings[] = L"ACAD_RENDER_ACTIVE_SETTINGS";
constexpr const wchar_t kRenderEntries[] = L"ACAD_RENDER_ENTRIES";
constexpr const wchar_t kRenderRapidRTSettings[] = L"ACAD_RENDER_RAPIDRT_SETTINGS";
constexpr const wchar_t kRenderActiveRapidRTSettings[] = L"ACAD_RENDER_ACTIVE_RAPIDRT_SETTINGS";
constexpr const wchar_t kVba[] = L"ACAD_VBA";
constexpr const wchar_t kImageDict[] = L"ACAD_IMAGE_DICT";
constexpr const wchar_t kWipeoutVars[] = L"ACAD_WIPEOUT_VARS";
// Entry of the named objects dictionary that holds decomposition data of a read; dropped after
// the read.
constexpr const wchar_t kDecomposeDataKey[] = L"AcDsDecomposeData";
// Class of the object that keeps the wipeout frame setting.
constexpr const wchar_t kWipeoutVariablesClass[] = L"AcDbWipeoutVariables";
constexpr const wchar_t kImageVars[] = L"ACAD_IMAGE_VARS";
constexpr const wchar_t kMaterialMapper[] = L"ACAD_MATERIAL_MAPPER";
// Extended-data application of a layout's plot-transparency switch.
constexpr const wchar_t kPlotTransparency[] = L"PLOTTRANSPARENCY";
constexpr const wchar_t kMaterialMapper2[] = L"ACAD_MATERIAL_MAPPER_2";
constexpr const wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr const wchar_t kAnnotationScaleViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
constexpr const wchar_t kNamedPath[] = L"ACAD_NAMEDPATH";
constexpr const wchar_t kMotion[] = L"ACAD_MOTION";
constexpr const wchar_t kRecomposeData[] = L"ACDB_RECOMPOSE_DATA";
constexpr const wchar_t kBlockRepTag[] = L"AcDbBlockRepBTag";
constexpr const wchar_t kPointCloudDict[] = L"ACAD_POINTCLOUD_DICT";
constexpr const wchar_t kPerSubentMgr[] = L"ACAD_PERSUBENTMGR";
constexpr const wchar_t kAssocPersSubentManager[] = L"ACAD_ASSOCPERSSUBENTMANAGER";
constexpr const wchar_t kContextDataManager[] = L"AcDbContextDataManager";
constexpr const wchar_t kLayoutThumbnail[] = L"ADSK_XREC_LAYOUTTHUMBNAIL";
constexpr const wchar_t kLayoutSelfRef[] = L"ACAD_LAYOUTSELFREF";
constexpr const wchar_t kPointCloudExDict[] = L"ACAD_POINTCLOUD_EX_DICT";
constexpr const wchar_t kAnnotationScaleReactorManager[] = L"ANNOTATION_SCALE_REACTOR_MANAGER";

// Xrecord of a dictionary's extension dictionary that keeps entry names changed for an older
// version, and the marker and flag texts inside round-trip data.
constexpr const wchar_t kXrecRoundTrip[] = L"ACAD_XREC_ROUNDTRIP";
constexpr const wchar_t kExtNamesMarker[] = L"EXTNAMES";
constexpr const wchar_t kTreatAsHard[] = L"TREAT_AS_HARD";
// Marker of a text's full string kept beside the one stripped of strikethrough codes.
constexpr const wchar_t kStrikeThroughRoundTrip[] = L"ACAD_STRIKETHROUGH_RT";
// Markers of the round-trip data that keep an inverted clip's own boundary beside the frame
// polygon that files store in its place.
constexpr const wchar_t kInvertedClipRoundTrip[] = L"ACAD_INVERTEDCLIP_ROUNDTRIP";
constexpr const wchar_t kInvertedClipRoundTripCompare[] = L"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE";

// Extended-data applications that mark annotative objects, and the first item of their data.
constexpr const wchar_t kAcadAnnotative[] = L"AcadAnnotative";
constexpr const wchar_t kAcadAnnotativeDecomposition[] = L"AcadAnnotativeDecomposition";
constexpr const wchar_t kAnnotativeData[] = L"AnnotativeData";

// Key of the drawing's geographic data in the model space's extension dictionary.
constexpr const wchar_t kGeographicData[] = L"ACAD_GEOGRAPHICDATA";

// Keys of extension dictionaries whose entries are always filed as hard owners in DXF.
constexpr const wchar_t kSortEntsDict[] = L"ACAD_SORTENTS";
// The draw order of a block parked while a long transaction edits it.
constexpr const wchar_t kRefEditSortEnts[] = L"ACAD_REFEDIT";
constexpr const wchar_t kSpatialDict[] = L"SPATIAL";
constexpr const wchar_t kFilterDict[] = L"ACAD_FILTER";
constexpr const wchar_t kIndexDict[] = L"ACAD_INDEX";
// The fields of an object (in its extension dictionary) and the drawing's field list (in the
// named-objects dictionary).
constexpr const wchar_t kFieldDict[] = L"ACAD_FIELD";
constexpr const wchar_t kFieldList[] = L"ACAD_FIELDLIST";

// DXF group 102 markers of an object's persistent reactors and extension dictionary.
constexpr const wchar_t kReactorsMarker[] = L"{ACAD_REACTORS";
constexpr const wchar_t kXDictionaryMarker[] = L"{ACAD_XDICTIONARY";

// Layer filters stored below the layer table.
constexpr const wchar_t kLayerFilterDict[] = L"ACLYDICTIONARY";
constexpr const wchar_t kLegacyLayerFilters[] = L"ACAD_LAYERFILTERS";

// Xrecords of a viewport's extension dictionary: its view associations and annotation scale, and
// the 102 markers that frame a reference to an object of an external drawing.
constexpr const wchar_t kViewsXrec[] = L"ASDK_XREC_VIEWS";
constexpr const wchar_t kAnnotationScaleInfoXrec[] = L"ASDK_XREC_ANNOTATION_SCALE_INFO";
constexpr const wchar_t kXrefObjectIdBegin[] = L"{AcDbXrefObjectId";
constexpr const wchar_t kXrefObjectIdEnd[] = L"}";

// Extended-data application that marks viewports of a synergy view.
constexpr const wchar_t kAcSynergy[] = L"AcSynergy";

// DXF record names of objects and entities stored as proxies.
constexpr const wchar_t kProxyObjectDxf[] = L"ACAD_PROXY_OBJECT";
constexpr const wchar_t kProxyEntityDxf[] = L"ACAD_PROXY_ENTITY";

// Support files named by header variables.
// Per-viewport layer overrides: xrecord keys in the layer's extension dictionary, and the tags
// that open one viewport's entry in each.
constexpr const wchar_t kLayerColorOverride[] = L"ADSK_XREC_LAYER_COLOR_OVR";
constexpr const wchar_t kLayerLinetypeOverride[] = L"ADSK_XREC_LAYER_LINETYPE_OVR";
constexpr const wchar_t kLayerLineweightOverride[] = L"ADSK_XREC_LAYER_LINEWT_OVR";
constexpr const wchar_t kLayerPlotStyleOverride[] = L"ADSK_XREC_LAYER_PLOTSTYLE_OVR";
constexpr const wchar_t kLayerAlphaOverride[] = L"ADSK_XREC_LAYER_ALPHA_OVR";
constexpr const wchar_t kLayerReconciled[] = L"ADSK_XREC_LAYER_RECONCILED";
constexpr const wchar_t kLayerColorOverrideTag[] = L"{ADSK_LYR_COLOR_OVERRIDE";
constexpr const wchar_t kLayerLinetypeOverrideTag[] = L"{ADSK_LYR_LINETYPE_OVERRIDE";
constexpr const wchar_t kLayerLineweightOverrideTag[] = L"{ADSK_LYR_LINEWT_OVERRIDE";
constexpr const wchar_t kLayerPlotStyleOverrideTag[] = L"{ADSK_LYR_PLOTSTYLE_OVERRIDE";
constexpr const wchar_t kLayerAlphaOverrideTag[] = L"{ADSK_LYR_ALPHA_OVERRIDE";

// Extended-data applications of layers: the transparency and the description.
constexpr const wchar_t kTransparencyApp[] = L"AcCmTransparency";
constexpr const wchar_t kLayerStandardApp[] = L"AcAecLayerStandard";

// Indexes and filters: registered classes (also their DXF subclass markers), DXF record names,
// and the text that closes a spatial index's binary data in DXF.
constexpr const wchar_t kIndexClass[] = L"AcDbIndex";
constexpr const wchar_t kFilterClass[] = L"AcDbFilter";
constexpr const wchar_t kIdBufferClass[] = L"AcDbIdBuffer";
constexpr const wchar_t kIdBufferDxf[] = L"IDBUFFER";
constexpr const wchar_t kLayerFilterObjectClass[] = L"AcDbLayerFilter";
constexpr const wchar_t kLayerFilterDxf[] = L"LAYER_FILTER";
constexpr const wchar_t kSpatialFilterClass[] = L"AcDbSpatialFilter";
constexpr const wchar_t kSpatialFilterDxf[] = L"SPATIAL_FILTER";
constexpr const wchar_t kSpatialIndexClass[] = L"AcDbSpatialIndex";
constexpr const wchar_t kSpatialIndexDxf[] = L"SPATIAL_INDEX";
constexpr const wchar_t kSpatialIndexEndOfData[] = L"END ACDBSPATIALINDEX BINARY DATA";

// Scales of the scale list: registered class (also the DXF subclass marker) and DXF record name.
constexpr const wchar_t kScaleClass[] = L"AcDbScale";
constexpr const wchar_t kScaleDxf[] = L"SCALE";

// Dictionary variables: the dictionary of the named-objects dictionary that holds them, their
// registered class, DXF record name and subclass marker, and the variables stored there.
constexpr const wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
constexpr const wchar_t kDictionaryVarClass[] = L"AcDbDictionaryVar";
constexpr const wchar_t kDictionaryVarDxf[] = L"DICTIONARYVAR";
constexpr const wchar_t kDictionaryVarSubclass[] = L"DictionaryVariables";
constexpr const wchar_t kCannoscaleVar[] = L"CANNOSCALE";

constexpr const wchar_t kLinetypeFile[] = L"acad.lin";
constexpr const wchar_t kMetricLinetypeFile[] = L"acadiso.lin";

// Named sections of the paged DWG layouts (AC1018 and later).
constexpr const wchar_t kDwgSectionHeader[] = L"AcDb:Header";
constexpr const wchar_t kDwgSectionClasses[] = L"AcDb:Classes";
constexpr const wchar_t kDwgSectionHandles[] = L"AcDb:Handles";
constexpr const wchar_t kDwgSectionObjects[] = L"AcDb:AcDbObjects";
constexpr const wchar_t kDwgSectionTemplate[] = L"AcDb:Template";
constexpr const wchar_t kDwgSectionSummaryInfo[] = L"AcDb:SummaryInfo";
constexpr const wchar_t kDwgSectionPreview[] = L"AcDb:Preview";
constexpr const wchar_t kDwgSectionVbaProject[] = L"AcDb:VBAProject";
constexpr const wchar_t kDwgSectionAppInfo[] = L"AcDb:AppInfo";
constexpr const wchar_t kDwgSectionAuxHeader[] = L"AcDb:AuxHeader";
constexpr const wchar_t kDwgSectionObjFreeSpace[] = L"AcDb:ObjFreeSpace";
constexpr const wchar_t kDwgSectionFileDepList[] = L"AcDb:FileDepList";
constexpr const wchar_t kDwgSectionRevHistory[] = L"AcDb:RevHistory";
constexpr const wchar_t kDwgSectionSecurity[] = L"AcDb:Security";
constexpr const wchar_t kDwgSectionSignature[] = L"AcDb:Signature";

// Classes of the proxies that stand for objects of classes a reader cannot make.
constexpr const wchar_t kProxyEntityClass[] = L"AcDbProxyEntity";
constexpr const wchar_t kProxyObjectClass[] = L"AcDbProxyObject";
// Plot settings and layouts: class and record names, the stored name of the device "None", the
// file-dependency features, the markers of their round-trip data and the per-sheet annotation
// visibility application.
constexpr const wchar_t kPlotSettingsClass[] = L"AcDbPlotSettings";
constexpr const wchar_t kPlotSettingsDxf[] = L"PLOTSETTINGS";
constexpr const wchar_t kLayoutClass[] = L"AcDbLayout";
constexpr const wchar_t kNoneDevice[] = L"none_device";
constexpr const wchar_t kPlotConfigFeature[] = L"Acad:PlotConfig";
constexpr const wchar_t kPlotStyleFeature[] = L"Acad:PlotStyle";
constexpr const wchar_t kShadePlotIdMarker[] = L"SHADEPLOTID";
constexpr const wchar_t kShadePlotMarker[] = L"SHADEPLOT";
constexpr const wchar_t kShadePlotResLevelMarker[] = L"SHADEPLOTRESLEVEL";
constexpr const wchar_t kShadePlotCustomDpiMarker[] = L"SHADEPLOTCUSTOMDPI";
constexpr const wchar_t kAnnoAllVisibleApp[] = L"AcadAnnoAV";
// Material records of a material's extension dictionary: one per texture channel, the channel's
// tiling ("TILE" appended to the channel name) and the advanced properties; the record names of
// the material's and the visual style's round-trip data.
constexpr const wchar_t kMaterialChannelKeys[6][11] = {L"DIFFUSE", L"SPECULAR", L"REFLECTION",
                                                       L"OPACITY", L"BUMP",     L"REFRACTION"};
constexpr const wchar_t kMaterialTileSuffix[] = L"TILE";
constexpr const wchar_t kMaterialAdvanced[] = L"ADVMATERIAL";
constexpr const wchar_t kMaterialContainer[] = L"Container";
constexpr const wchar_t kMaterialRecord[] = L"MATERIAL";
constexpr const wchar_t kSavedByObjectVersion[] = L"AcDbSavedByObjectVersion";
constexpr const wchar_t kDbColorXData[] = L"DBColXD";
// Proxy records: the DXF subclass markers (zombie names in files of R14 and older), the wrapper,
// zombie and proxy-entity-data classes, and the extension-dictionary key of a proxy's transform.
constexpr const wchar_t kProxyEntitySubclass[] = L"AcDbProxyEntity";
constexpr const wchar_t kProxyObjectSubclass[] = L"AcDbProxyObject";
constexpr const wchar_t kZombieEntitySubclass[] = L"AcDbZombieEntity";
constexpr const wchar_t kZombieObjectSubclass[] = L"AcDbZombieObject";
constexpr const wchar_t kProxyEntityWrapperClass[] = L"AcDbProxyEntityWrapper";
constexpr const wchar_t kProxyEntityWrapperDxf[] = L"ACAD_PROXY_ENTITY_WRAPPER";
constexpr const wchar_t kProxyObjectWrapperClass[] = L"AcDbProxyObjectWrapper";
constexpr const wchar_t kProxyObjectWrapperDxf[] = L"ACAD_PROXY_OBJECT_WRAPPER";
constexpr const wchar_t kZombieEntityClass[] = L"AcDbDxfZombieEntity";
constexpr const wchar_t kZombieEntityDxf[] = L"ACAD_ZOMBIE_ENTITY";
constexpr const wchar_t kZombieObjectClass[] = L"AcDbDxfZombieObject";
constexpr const wchar_t kZombieObjectDxf[] = L"ACAD_ZOMBIE_OBJECT";
constexpr const wchar_t kProxyEntityDataClass[] = L"AcDbProxyEntityData";
constexpr const wchar_t kProxyEntityDataDxf[] = L"ACDB_PROXY_ENTITY_DATA";
constexpr const wchar_t kProxyDataKey[] = L"ACAD_PROXY_DATA";
// Round-trip data of block records in files before AC1021.
constexpr const wchar_t kBlockRefsKey[] = L"ACAD_BLKREFS";
constexpr const wchar_t kXrefUnloadKey[] = L"ACAD_UNLOAD";
constexpr const wchar_t kBlockRecordDataKey[] = L"AcDbBlockTableRecordData";
constexpr const wchar_t kBlockEditKey[] = L"Edit";
constexpr const wchar_t kDesignCenterData[] = L"DesignCenter Data";
} // namespace NyDbNames

#endif
