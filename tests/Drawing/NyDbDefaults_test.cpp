// Tests of a new drawing's defaults: header values by measurement, the standard tables,
// records and dictionaries, and the check that repairs a drawing that lacks them.
#include "DrawingTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDbDictionary.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbPlaceHolder.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMlineStyle.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbViewportTableRecord.h"
#include "NyErrorContext.h"
#include "NyHandleTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Records every finding as one line "name|value|validation|default".
class RecordingAudit : public NyAuditInfo
{
public:
  std::vector<std::string> lines;
  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override
  {
    lines.push_back(std::string(static_cast<const char*>(name)) + "|" +
                    static_cast<const char*>(value) + "|" + static_cast<const char*>(validation) +
                    "|" + static_cast<const char*>(defaultValue));
  }
  using NyAuditInfo::printError;
};

struct NumericCase
{
  const char* name;
  double (*read)(const NyDbDatabaseImpl*);
  double imperial;
  double metric;
};
#define NY_NUMERIC_CASE(name, imperial, metric)                                                    \
  {                                                                                                \
#name, [](const NyDbDatabaseImpl* db)                                                          \
    { return static_cast<double>(db->m_##name); }, static_cast < double>(imperial),                \
                                                static_cast < double>(metric)                      \
  }

// Every numeric header variable with its imperial and metric default.
const NumericCase kNumericCases[] = {
    NY_NUMERIC_CASE(ANGBASE, 0.0, 0.0),
    NY_NUMERIC_CASE(ANGDIR, 0, 0),
    NY_NUMERIC_CASE(ORTHOMODE, 0, 0),
    NY_NUMERIC_CASE(REGENMODE, 1, 1),
    NY_NUMERIC_CASE(FILLMODE, 1, 1),
    NY_NUMERIC_CASE(QTEXTMODE, 0, 0),
    NY_NUMERIC_CASE(MIRRTEXT, 1, 1),
    NY_NUMERIC_CASE(LTSCALE, 1.0, 1.0),
    NY_NUMERIC_CASE(ATTMODE, 1, 1),
    NY_NUMERIC_CASE(TEXTSIZE, 0.2, 2.5),
    NY_NUMERIC_CASE(TRACEWID, 0.05, 1.0),
    NY_NUMERIC_CASE(CELTSCALE, 1.0, 1.0),
    NY_NUMERIC_CASE(CHAMFERA, 0.0, 0.0),
    NY_NUMERIC_CASE(CHAMFERB, 0.0, 0.0),
    NY_NUMERIC_CASE(CHAMFERC, 0.0, 0.0),
    NY_NUMERIC_CASE(CHAMFERD, 0.0, 0.0),
    NY_NUMERIC_CASE(DISPSILH, 0, 0),
    NY_NUMERIC_CASE(DIMASO, 1, 1),
    NY_NUMERIC_CASE(DIMSHO, 1, 1),
    NY_NUMERIC_CASE(LUNITS, 2, 2),
    NY_NUMERIC_CASE(LUPREC, 4, 4),
    NY_NUMERIC_CASE(SKETCHINC, 0.1, 1.0),
    NY_NUMERIC_CASE(FILLETRAD, 0.0, 0.0),
    NY_NUMERIC_CASE(AUNITS, 0, 0),
    NY_NUMERIC_CASE(AUPREC, 0, 0),
    NY_NUMERIC_CASE(ELEVATION, 0.0, 0.0),
    NY_NUMERIC_CASE(PELEVATION, 0.0, 0.0),
    NY_NUMERIC_CASE(THICKNESS, 0.0, 0.0),
    NY_NUMERIC_CASE(LIMCHECK, 0, 0),
    NY_NUMERIC_CASE(SKPOLY, 0, 0),
    NY_NUMERIC_CASE(USRTIMER, 1, 1),
    NY_NUMERIC_CASE(PDMODE, 0, 0),
    NY_NUMERIC_CASE(PDSIZE, 0.0, 0.0),
    NY_NUMERIC_CASE(PLINEWID, 0.0, 0.0),
    NY_NUMERIC_CASE(SPLFRAME, 0, 0),
    NY_NUMERIC_CASE(SPLINETYPE, 6, 6),
    NY_NUMERIC_CASE(SPLINESEGS, 8, 8),
    NY_NUMERIC_CASE(SURFTAB1, 6, 6),
    NY_NUMERIC_CASE(SURFTAB2, 6, 6),
    NY_NUMERIC_CASE(SURFTYPE, 6, 6),
    NY_NUMERIC_CASE(SURFU, 6, 6),
    NY_NUMERIC_CASE(SURFV, 6, 6),
    NY_NUMERIC_CASE(USERI1, 0, 0),
    NY_NUMERIC_CASE(USERI2, 0, 0),
    NY_NUMERIC_CASE(USERI3, 0, 0),
    NY_NUMERIC_CASE(USERI4, 0, 0),
    NY_NUMERIC_CASE(USERI5, 0, 0),
    NY_NUMERIC_CASE(USERR1, 0.0, 0.0),
    NY_NUMERIC_CASE(USERR2, 0.0, 0.0),
    NY_NUMERIC_CASE(USERR3, 0.0, 0.0),
    NY_NUMERIC_CASE(USERR4, 0.0, 0.0),
    NY_NUMERIC_CASE(PDFUNDERLAYSHADEDMODE, 0, 0),
    NY_NUMERIC_CASE(USERR5, 0.0, 0.0),
    NY_NUMERIC_CASE(WORLDVIEW, 1, 1),
    NY_NUMERIC_CASE(SHADEDGE, 3, 3),
    NY_NUMERIC_CASE(SHADEDIF, 70, 70),
    NY_NUMERIC_CASE(TILEMODE, 1, 1),
    NY_NUMERIC_CASE(MAXACTVP, 64, 64),
    NY_NUMERIC_CASE(PLIMCHECK, 0, 0),
    NY_NUMERIC_CASE(UNITMODE, 0, 0),
    NY_NUMERIC_CASE(VISRETAIN, 1, 1),
    NY_NUMERIC_CASE(PLINEGEN, 0, 0),
    NY_NUMERIC_CASE(PSLTSCALE, 1, 1),
    NY_NUMERIC_CASE(TREEDEPTH, 3020, 3020),
    NY_NUMERIC_CASE(CMLJUST, 0, 0),
    NY_NUMERIC_CASE(CMLSCALE, 1.0, 20.0),
    NY_NUMERIC_CASE(PROXYGRAPHICS, 1, 1),
    NY_NUMERIC_CASE(MEASUREMENT, 0, 1),
    NY_NUMERIC_CASE(CELWEIGHT, -1, -1),
    NY_NUMERIC_CASE(ENDCAPS, 0, 0),
    NY_NUMERIC_CASE(JOINSTYLE, 0, 0),
    NY_NUMERIC_CASE(LWDISPLAY, 0, 0),
    NY_NUMERIC_CASE(INSUNITS, 1, 4),
    NY_NUMERIC_CASE(TSTACKALIGN, 1, 1),
    NY_NUMERIC_CASE(TSTACKSIZE, 70, 70),
    NY_NUMERIC_CASE(XEDIT, 1, 1),
    NY_NUMERIC_CASE(CEPSNTYPE, 0, 0),
    NY_NUMERIC_CASE(PSTYLEMODE, 1, 1),
    NY_NUMERIC_CASE(EXTNAMES, 1, 1),
    NY_NUMERIC_CASE(PSVPSCALE, 0.0, 0.0),
    NY_NUMERIC_CASE(OLESTARTUP, 0, 0),
    NY_NUMERIC_CASE(PELLIPSE, 0, 0),
    NY_NUMERIC_CASE(ISOLINES, 4, 4),
    NY_NUMERIC_CASE(TEXTQLTY, 50, 50),
    NY_NUMERIC_CASE(FACETRES, 0.5, 0.5),
    NY_NUMERIC_CASE(PUCSORTHOVIEW, 0, 0),
    NY_NUMERIC_CASE(UCSORTHOVIEW, 0, 0),
    NY_NUMERIC_CASE(DWGCODEPAGE, 30, 30),
    NY_NUMERIC_CASE(ANNOALLVISIBLE, 1, 1),
    NY_NUMERIC_CASE(ANNOTATIVEDWG, 0, 0),
    NY_NUMERIC_CASE(MSLTSCALE, 1, 1),
    NY_NUMERIC_CASE(LAYEREVAL, 1, 1),
    NY_NUMERIC_CASE(LAYERNOTIFY, 15, 15),
    NY_NUMERIC_CASE(LIGHTINGUNITS, 2, 2),
    NY_NUMERIC_CASE(LIGHTSINBLOCKS, 1, 1),
    NY_NUMERIC_CASE(DBCSTATE, 0, 0),
    NY_NUMERIC_CASE(INTERSECTIONCOLOR, 257, 257),
    NY_NUMERIC_CASE(INTERSECTIONDISPLAY, 0, 0),
    NY_NUMERIC_CASE(HALOGAP, 0, 0),
    NY_NUMERIC_CASE(OBSCUREDCOLOR, 257, 257),
    NY_NUMERIC_CASE(OBSCUREDLTYPE, 0, 0),
    NY_NUMERIC_CASE(INDEXCTL, 0, 0),
    NY_NUMERIC_CASE(SORTENTS, 127, 127),
    NY_NUMERIC_CASE(DIMASSOC, 2, 2),
    NY_NUMERIC_CASE(HIDETEXT, 1, 1),
    NY_NUMERIC_CASE(DRAWORDERCTL, 3, 3),
    NY_NUMERIC_CASE(HPINHERIT, 0, 0),
    NY_NUMERIC_CASE(FIELDEVAL, 31, 31),
    NY_NUMERIC_CASE(MSOLESCALE, 1.0, 1.0),
    NY_NUMERIC_CASE(UPDATETHUMBNAIL, 15, 15),
    NY_NUMERIC_CASE(SOLIDHIST, 0, 0),
    NY_NUMERIC_CASE(SHOWHIST, 1, 1),
    NY_NUMERIC_CASE(PSOLWIDTH, 0.25, 5.0),
    NY_NUMERIC_CASE(LOFTPARAM, 7, 7),
    NY_NUMERIC_CASE(LOFTNORMALS, 1, 1),
    NY_NUMERIC_CASE(LOFTANG1, 1.5707963267948966, 1.5707963267948966),
    NY_NUMERIC_CASE(LOFTANG2, 1.5707963267948966, 1.5707963267948966),
    NY_NUMERIC_CASE(LOFTMAG1, 0.0, 0.0),
    NY_NUMERIC_CASE(LOFTMAG2, 0.0, 0.0),
    NY_NUMERIC_CASE(LATITUDE, 37.795, 37.795),
    NY_NUMERIC_CASE(LONGITUDE, -122.394, -122.394),
    NY_NUMERIC_CASE(NORTHDIRECTION, 0.0, 0.0),
    NY_NUMERIC_CASE(TIMEZONE, -8000, -8000),
    NY_NUMERIC_CASE(LIGHTGLYPHDISPLAY, 1, 1),
    NY_NUMERIC_CASE(TILEMODELIGHTSYNCH, 1, 1),
    NY_NUMERIC_CASE(CSHADOW, 0, 0),
    NY_NUMERIC_CASE(SHADOWPLANELOCATION, 0.0, 0.0),
    NY_NUMERIC_CASE(CAMERADISPLAY, 0, 0),
    NY_NUMERIC_CASE(LENSLENGTH, 50.0, 50.0),
    NY_NUMERIC_CASE(CAMERAHEIGHT, 0.0, 0.0),
    NY_NUMERIC_CASE(STEPSPERSEC, 2.0, 2.0),
    NY_NUMERIC_CASE(STEPSIZE, 6.0, 6.0),
    NY_NUMERIC_CASE(3DDWFPREC, 2.0, 2.0),
    NY_NUMERIC_CASE(PSOLHEIGHT, 4.0, 80.0),
    NY_NUMERIC_CASE(DWFFRAME, 2, 2),
    NY_NUMERIC_CASE(DGNFRAME, 2, 2),
    NY_NUMERIC_CASE(REALWORLDSCALE, 1, 1),
    NY_NUMERIC_CASE(DXEVAL, 12, 12),
    NY_NUMERIC_CASE(GEOLATLONGFORMAT, 1, 1),
    NY_NUMERIC_CASE(GEOMARKERVISIBILITY, 1, 1),
    NY_NUMERIC_CASE(PREVIEWTYPE, 0, 0),
    NY_NUMERIC_CASE(EXPORTMODELSPACE, 0, 0),
    NY_NUMERIC_CASE(EXPORTPAPERSPACE, 0, 0),
    NY_NUMERIC_CASE(EXPORTPAGESETUP, 0, 0),
    NY_NUMERIC_CASE(FRAME, 3, 3),
    NY_NUMERIC_CASE(PDFFRAME, 1, 1),
    NY_NUMERIC_CASE(XCLIPFRAME, 2, 2),
    NY_NUMERIC_CASE(MESHTYPE, 1, 1),
    NY_NUMERIC_CASE(SKYSTATUS, 0, 0),
    NY_NUMERIC_CASE(MIRRHATCH, 0, 0),
    NY_NUMERIC_CASE(REQUIREDVERSIONS, 0, 0),
    NY_NUMERIC_CASE(WIPEOUTFRAME, 1, 1),
    NY_NUMERIC_CASE(POINTCLOUDCLIPFRAME, 2, 2),
    NY_NUMERIC_CASE(MLEADERSCALE, 1.0, 1.0),
    NY_NUMERIC_CASE(DYNCONSTRAINTDISPLAY, 0, 0),
    NY_NUMERIC_CASE(VIEWUPDATEAUTO, 1, 1),
    NY_NUMERIC_CASE(VSACURVATUREHIGH, 1.0, 1.0),
    NY_NUMERIC_CASE(VSACURVATURELOW, -1.0, -1.0),
    NY_NUMERIC_CASE(VSACURVATURETYPE, 0, 0),
    NY_NUMERIC_CASE(VSADRAFTANGLEHIGH, 3.0, 3.0),
    NY_NUMERIC_CASE(VSADRAFTANGLELOW, -3.0, -3.0),
    NY_NUMERIC_CASE(VSAZEBRADIRECTION, 90, 90),
    NY_NUMERIC_CASE(VSAZEBRASIZE, 45, 45),
    NY_NUMERIC_CASE(VSAZEBRATYPE, 1, 1),
    NY_NUMERIC_CASE(GEOMARKPOSITIONSIZE, 1.0, 1.0),
    NY_NUMERIC_CASE(POINTCLOUDPOINTSIZE, 2, 2),
    NY_NUMERIC_CASE(SECTIONOFFSETINC, 6.0, 6.0),
    NY_NUMERIC_CASE(SECTIONTHICKNESSINC, 1.0, 1.0),
    NY_NUMERIC_CASE(XREFOVERRIDE, 0, 0),
    NY_NUMERIC_CASE(CENTEREXE, 0.12, 3.5),
    NY_NUMERIC_CASE(CENTERLTSCALE, 1.0, 1.0),
    NY_NUMERIC_CASE(CENTERMARKEXE, 1, 1),
    NY_NUMERIC_CASE(TRACEMODE, 0, 0),
    NY_NUMERIC_CASE(TRACEDISPLAYMODE, 0, 0),
};

// The ids of a table's records in table order, erased ones included.
std::vector<NyDbObjectId> recordIds(const NyDbSymbolTable* table)
{
  std::vector<NyDbObjectId> ids;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  return ids;
}

// The linetypes other than ByBlock and ByLayer, in table order.
std::vector<NyDbObjectId> ordinaryIds(const NyDbSymbolTable* table)
{
  std::vector<NyDbObjectId> ids;
  for (const NyDbObjectId& id : recordIds(table))
  {
    NyDbSymbolTableRecordPtr record(id.safeOpenObject(NyDb::kForRead, true).get());
    const NyString name = record->getName();
    if (name != NyString(L"ByBlock") && name != NyString(L"ByLayer")) ids.push_back(id);
  }
  return ids;
}

NyDbObjectId firstOrdinary(const NyDbSymbolTable* table)
{
  const std::vector<NyDbObjectId> ids = ordinaryIds(table);
  return ids.empty() ? NyDbObjectId() : ids.front();
}

NyString nameOf(const NyDbObjectId& id)
{
  NyDbSymbolTableRecordPtr record(id.safeOpenObject(NyDb::kForRead, true).get());
  return record->getName();
}
} // namespace

class NyDbDefaultsTest : public DrawingTest
{
protected:
  NyDbDatabasePtr newDrawing(int measurement)
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject();
    db->initialize(measurement);
    return db;
  }
};

TEST_F(NyDbDefaultsTest, HeaderDefaultsByMeasurement)
{
  for (int measurement : {0, 1, 2})
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject();
    NyDbDatabaseImpl* impl = db->dbImpl();
    impl->setHeaderDefaults(measurement);
    for (const NumericCase& c : kNumericCases)
      EXPECT_DOUBLE_EQ(measurement ? c.metric : c.imperial, c.read(impl))
          << c.name << " with measurement " << measurement;
    const bool metric = measurement != 0;
    EXPECT_EQ(metric ? 420.0 : 12.0, impl->m_LIMMAX.x);
    EXPECT_EQ(metric ? 297.0 : 9.0, impl->m_PLIMMAX.y);
    EXPECT_EQ(NyString(metric ? L"acadiso.lin" : L"acad.lin"), impl->m_CENTERLTYPEFILE);
    EXPECT_EQ(metric ? 2.5 : 0.18, impl->m_DIMASZ);
    EXPECT_EQ(metric ? 8 : 0, impl->m_DIMZIN);
    EXPECT_EQ(metric ? 44 : 46, impl->m_DIMDSEP);
    EXPECT_EQ(!metric, impl->m_DIMTIH);
  }
}

TEST_F(NyDbDefaultsTest, HeaderValuesOfOtherKinds)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbDatabaseImpl* impl = db->dbImpl();
  // A constructed record: DWGCODEPAGE 0, the imperial values, a generated fingerprint.
  EXPECT_EQ(0, impl->m_DWGCODEPAGE);
  EXPECT_EQ(0.2, impl->m_TEXTSIZE);
  EXPECT_EQ(1e20, impl->m_EXTMIN.x);
  EXPECT_EQ(-1e20, impl->m_EXTMAX.z);
  EXPECT_EQ(1.0, impl->m_UCSXDIR.x);
  EXPECT_EQ(1.0, impl->m_PUCSYDIR.y);
  EXPECT_TRUE(impl->m_layerTableId.isNull());
  EXPECT_FALSE(impl->m_FINGERPRINTGUID.isEmpty());
  EXPECT_EQ(NyString(L"{FAEB1C32-E019-11D5-929B-00C0DF256EC4}"), impl->m_VERSIONGUID);
  EXPECT_EQ(NyString(L"."), impl->m_MENUNAME);
  EXPECT_EQ(NyString(L"RGB:255,255,255"), impl->m_VSAZEBRACOLOR1);
  EXPECT_EQ(NyString(L"CENTER2"), impl->m_CENTERLTYPE);
  EXPECT_EQ(NyCmEntityColor::kByLayer, impl->m_CECOLOR.colorMethod());
  EXPECT_EQ(NyCmEntityColor::kNone, impl->m_HPCOLOR.colorMethod());
  EXPECT_EQ(3u, impl->m_HPTRANSPARENCY.serializeOut() >> 24);
  EXPECT_EQ(0u, impl->m_CETRANSPARENCY.serializeOut());
  EXPECT_EQ(0u, impl->m_TDUCREATE.julianDay());
  EXPECT_TRUE(impl->m_CANNOSCALE.isNull());
  EXPECT_EQ(412148564080.0, impl->m_headerReals[0]);
  EXPECT_EQ(NyString(L"m"), impl->m_headerTexts[0]);

  // Two records differ only in their fingerprints; defaults set DWGCODEPAGE 30, ids null.
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  EXPECT_NE(impl->m_FINGERPRINTGUID, other->dbImpl()->m_FINGERPRINTGUID);
  EXPECT_EQ(impl->m_VERSIONGUID, other->dbImpl()->m_VERSIONGUID);
  impl->m_CLAYER = addObject(db);
  const NyString before = impl->m_FINGERPRINTGUID;
  impl->setHeaderDefaults(0);
  EXPECT_NE(before, impl->m_FINGERPRINTGUID);
  EXPECT_EQ(30, impl->m_DWGCODEPAGE);
  EXPECT_TRUE(impl->m_CLAYER.isNull());
}

TEST_F(NyDbDefaultsTest, HandleSeedIsTheLargerOfStoredAndNext)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  for (int i = 0; i < 0x1E; ++i)
    addObject(db);
  EXPECT_EQ(NyDbHandle(0x1F), db->handseed());
  db->dbImpl()->m_handseed = 0x20;
  EXPECT_EQ(NyDbHandle(0x20), db->handseed());
  db->dbImpl()->m_handseed = 0x10;
  EXPECT_EQ(NyDbHandle(0x1F), db->handseed());
}

TEST_F(NyDbDefaultsTest, NewDrawingHasItsTablesRecordsAndDictionaries)
{
  for (int measurement : {0, 1})
  {
    NyDbDatabasePtr db = newDrawing(measurement);
    NyDbDatabaseImpl* impl = db->dbImpl();
    for (const NyDbObjectId& table :
         {db->getBlockTableId(), db->getLayerTableId(), db->getTextStyleTableId(),
          db->getLinetypeTableId(), db->getViewTableId(), db->getUCSTableId(),
          db->getViewportTableId(), db->getRegAppTableId(), db->getDimStyleTableId()})
    {
      EXPECT_FALSE(table.isNull());
      EXPECT_TRUE(table.openObject()->isKindOf(NyDbSymbolTable::desc()));
    }
    EXPECT_EQ(NyString(L"*Model_Space"), nameOf(db->getModelSpaceId()));
    EXPECT_EQ(NyString(L"*Paper_Space"), nameOf(db->getPaperSpaceId()));

    NyDbLinetypeTablePtr linetypes(db->getLinetypeTableId().safeOpenObject().get());
    EXPECT_EQ(NyString(L"ByBlock"), nameOf(linetypes->getAt(NyString(L"ByBlock"))));
    EXPECT_EQ(NyString(L"ByLayer"), nameOf(linetypes->getAt(NyString(L"ByLayer"))));
    EXPECT_EQ(db->getLinetypeContinuousId(), firstOrdinary(linetypes.get()));
    EXPECT_EQ(
        NyString(L"Solid line"),
        NyDbLinetypeTableRecordPtr(firstOrdinary(linetypes.get()).safeOpenObject().get())->description());
    // Lookups are case-insensitive.
    EXPECT_EQ(linetypes->getAt(NyString(L"ByLayer")), linetypes->getAt(NyString(L"BYLAYER")));

    NyDbLayerTableRecordPtr zero(db->getLayerZeroId().safeOpenObject().get());
    EXPECT_EQ(NyString(L"0"), zero->getName());
    EXPECT_EQ(db->getLinetypeContinuousId(), zero->linetypeObjectId());
    EXPECT_EQ(7, zero->color().colorIndex());
    EXPECT_EQ(db->getLayerZeroId(), impl->m_CLAYER);
    EXPECT_EQ(db->getLinetypeByLayerId(), impl->m_CELTYPE);

    NyDbTextStyleTableRecordPtr text(impl->m_TEXTSTYLE.safeOpenObject().get());
    EXPECT_EQ(NyString(L"Standard"), text->getName());
    EXPECT_EQ(NyString(L"txt"), text->fileName());
    EXPECT_EQ(impl->m_TEXTSTYLE, impl->m_DIMTXSTY);

    NyDbDimStyleTableRecordPtr dim(impl->m_DIMSTYLE.safeOpenObject().get());
    EXPECT_EQ(NyString(measurement ? L"ISO-25" : L"Standard"), dim->getName());
    EXPECT_EQ(measurement ? 2.5 : 0.18, dim->dimVars().m_DIMASZ);
    EXPECT_EQ(impl->m_TEXTSTYLE, dim->dimtxsty());

    NyDbViewportTablePtr viewports(db->getViewportTableId().safeOpenObject().get());
    EXPECT_FALSE(viewports->activeViewportId().isNull());
    // The active viewport shows the standard drawing area of the measurement system.
    NyDbViewportTableRecordPtr active(viewports->activeViewportId().safeOpenObject().get());
    EXPECT_NEAR(measurement ? 344.1869158878504 : 10.42990654205607, active->centerPoint().x, 1e-12);
    EXPECT_NEAR(measurement ? 148.5 : 4.5, active->centerPoint().y, 1e-12);
    EXPECT_EQ(measurement ? 297.0 : 9.0, active->height());
    EXPECT_NEAR(active->height() / 0.5068493151, active->width(), 1e-9);
    EXPECT_EQ(NyGeVector3d(0, 0, 1), active->viewDirection());
    EXPECT_EQ(50.0, active->lensLength());
    EXPECT_EQ(NyString(L"ACAD"), nameOf(db->getRegAppAcadId()));

    NyDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject().get());
    for (const wchar_t* key : {L"ACAD_GROUP", L"ACAD_MLINESTYLE", L"ACAD_PLOTSETTINGS",
                               L"ACAD_PLOTSTYLENAME", L"ACAD_LAYOUT"})
      EXPECT_TRUE(named->has(NyString(key))) << static_cast<const char*>(NyString(key));
    EXPECT_EQ(named->getAt(NyString(L"ACAD_GROUP")), named->getAt(NyString(L"acad_group")));
    NyDbDictionaryPtr styles(named->getAt(NyString(L"ACAD_MLINESTYLE")).safeOpenObject().get());
    NyDbMlineStylePtr standard(styles->getAt(NyString(L"Standard")).safeOpenObject().get());
    EXPECT_EQ(2, standard->numElements());
    EXPECT_EQ(impl->m_CMLSTYLE, standard->objectId());
    NyDbDictionaryWithDefaultPtr plotStyles(
        named->getAt(NyString(L"ACAD_PLOTSTYLENAME")).safeOpenObject().get());
    EXPECT_EQ(plotStyles->getAt(NyString(L"Normal")), plotStyles->defaultId());
    EXPECT_EQ(measurement ? 1 : 0, impl->m_MEASUREMENT);
  }
}

TEST_F(NyDbDefaultsTest, ContinuousIsMovedToTheFrontWithItsReport)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbLinetypeTablePtr linetypes(db->getLinetypeTableId().safeOpenObject(NyDb::kForWrite).get());
  const NyDbObjectId continuous = firstOrdinary(linetypes.get());
  for (const wchar_t* name : {L"DASHED", L"HIDDEN"})
  {
    NyDbLinetypeTableRecordPtr record = nyDbCreateObject<NyDbLinetypeTableRecord>();
    record->setName(NyString(name));
    linetypes->add(record.get());
  }
  NyDbSymbolTableImpl::getImpl(linetypes.get())->moveToFront(linetypes->getAt(NyString(L"HIDDEN")));
  NyDbSymbolTableImpl::getImpl(linetypes.get())->moveToFront(linetypes->getAt(NyString(L"DASHED")));
  const std::vector<NyDbObjectId> ordinary = ordinaryIds(linetypes.get());
  const int index =
      static_cast<int>(std::find(ordinary.begin(), ordinary.end(), continuous) - ordinary.begin());
  EXPECT_GT(index, 0);
  linetypes = nullptr;

  RecordingAudit audit;
  audit.setFixErrors(true);
  db->dbImpl()->ensureDefaultObjects(&audit, true);
  ASSERT_EQ(1u, audit.lines.size());
  EXPECT_EQ("AcDbLinetypeTableRecord|LineType Continuous has invalid index " +
                std::to_string(index) + "|Not 0|Set to 0",
            audit.lines[0]);
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  linetypes = NyDbLinetypeTablePtr(db->getLinetypeTableId().safeOpenObject().get());
  EXPECT_EQ(continuous, firstOrdinary(linetypes.get()));
}

TEST_F(NyDbDefaultsTest, MissingStylesAreMadeAndBoundWhenFixing)
{
  NyDbDatabasePtr db = newDrawing(1);
  NyDbDatabaseImpl* impl = db->dbImpl();
  // Empty the text and dimension style tables.
  for (NyDbObjectId* tableId : {&impl->m_textStyleTableId, &impl->m_dimStyleTableId})
  {
    NyDbSymbolTablePtr table(tableId->safeOpenObject().get());
    for (const NyDbObjectId& id : recordIds(table.get()))
      id.safeOpenObject(NyDb::kForWrite)->erase();
  }
  impl->m_TEXTSTYLE = NyDbObjectId();
  impl->m_DIMSTYLE = NyDbObjectId();

  RecordingAudit audit;
  audit.setFixErrors(true);
  impl->ensureDefaultObjects(&audit, false);
  EXPECT_EQ((std::vector<std::string>{"Database|TextStyle Standard missing||Created",
                                      "Database|DimensionStyle Standard missing||Created"}),
            audit.lines);
  NyDbTextStyleTableRecordPtr text(impl->m_TEXTSTYLE.safeOpenObject().get());
  EXPECT_EQ(NyString(L"txt"), text->fileName());
  NyDbDimStyleTableRecordPtr dim(impl->m_DIMSTYLE.safeOpenObject().get());
  EXPECT_EQ(NyString(L"ISO-25"), dim->getName());
  EXPECT_EQ(impl->m_TEXTSTYLE, dim->dimtxsty());

  // A table holding one style of another name: that style becomes the standard one.
  NyDbSymbolTablePtr dims(impl->m_dimStyleTableId.safeOpenObject(NyDb::kForWrite).get());
  dim = nullptr;
  impl->m_DIMSTYLE.safeOpenObject(NyDb::kForWrite)->erase();
  NyDbDimStyleTableRecordPtr other = nyDbCreateObject<NyDbDimStyleTableRecord>();
  other->setName(NyString(L"Mine"));
  const NyDbObjectId mine = dims->add(other.get());
  dims = nullptr;
  other = nullptr;
  RecordingAudit quiet;
  quiet.setFixErrors(true);
  impl->ensureDefaultObjects(&quiet, true);
  EXPECT_TRUE(quiet.lines.empty());
  EXPECT_EQ(mine, impl->m_DIMSTYLE);
}

TEST_F(NyDbDefaultsTest, ATextStyleInUseIsLeftAlone)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbDatabaseImpl* impl = db->dbImpl();
  NyDbSymbolTablePtr styles(impl->m_textStyleTableId.safeOpenObject(NyDb::kForWrite).get());
  NyDbTextStyleTableRecordPtr mine = nyDbCreateObject<NyDbTextStyleTableRecord>();
  mine->setName(NyString(L"Mine"));
  const NyDbObjectId mineId = styles->add(mine.get());
  mine = nullptr;
  styles = nullptr;
  impl->m_TEXTSTYLE = mineId;
  impl->ensureDefaultObjects(nullptr, true);
  EXPECT_EQ(mineId, impl->m_TEXTSTYLE);
}

TEST_F(NyDbDefaultsTest, AuditWithoutFixingReportsAndStopsAtAMissingTable)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  try
  {
    db->dbImpl()->ensureDefaultObjects(nullptr, true);
    FAIL() << "no block table";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eMissingSymbolTable, e.code());
  }

  NyDbDatabasePtr loaded = newDrawing(0);
  NyDbDatabaseImpl* impl = loaded->dbImpl();
  impl->m_linetypeByBlockId = NyDbObjectId();
  impl->m_viewTableId = NyDbObjectId();
  RecordingAudit audit;
  try
  {
    impl->ensureDefaultObjects(&audit, true);
    FAIL() << "a missing table was not refused";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eMissingSymbolTable, e.code());
  }
  ASSERT_FALSE(audit.lines.empty());
  EXPECT_EQ("Database|Missing Symbol Table \"AcDbViewTable\"||Created", audit.lines.back());
  EXPECT_EQ(0, audit.numFixes());
  EXPECT_TRUE(impl->m_viewTableId.isNull());
}
