// NyDbDatabaseImpl audit: the header audit of a drawing (the rules of the header variables and
// the header facts that tie it to other objects), the anonymous placeholder block and the text
// naming the application that saved the drawing last.
#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbObjectIterator.h"
#include "NyDbViewport.h"
#include "NyDbVXTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbDimVarTable.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"
#include "NyDbSysVarAuditor.h"
#include "NyErrorContext.h"

#include <cfloat>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

// The kit's message text of a code, formatted with its arguments.
template <class... Args> NyString message(unsigned int code, Args... args)
{
  return nyFormatMessageArgs(code, args...);
}

#define NY_AUDIT_WIDE2(text) L##text
#define NY_AUDIT_WIDE(text) NY_AUDIT_WIDE2(text)
// One auditor for the stored variable: the repair value of the measurement system, one check.
#define NY_AUDIT_VAR(NAME, imperial, metric, check)                                                \
  {                                                                                                \
    typedef decltype(m_##NAME) ValueType;                                                          \
    const ValueType fallback =                                                                     \
        isMetric ? static_cast<ValueType>(metric) : static_cast<ValueType>(imperial);              \
    NyDbSysVarAuditor<ValueType> auditor(database, NY_AUDIT_WIDE(#NAME), &m_##NAME, fallback,      \
                                         info);                                                    \
    auditor.check;                                                                                 \
  }
} // namespace

void NyDbDatabaseImpl::audit(NyDbObject* object, NyAuditInfo* info)
{
  NyDbDatabase* database = NyDbDatabase::cast(object);
  if (!database) throw NyError(eNotThatKindOfClass);
  const bool fix = info->fixErrors();
  int extraErrors = 0;

  // The standard tables, records and dictionaries, recreated when missing.
  ensureDefaultObjects(info, true);

  const bool isMetric = m_MEASUREMENT != 0;
  const NyDbObjectId null;
  const NyCmColor byLayer(NyCmEntityColor::kByLayer);
  const NyCmTransparency transparencyByLayer;

  // The variables with a rule, in audit order. Reference checks find their own repair value.
  NY_AUDIT_VAR(LTSCALE, 1.0, 1.0, checkPositive())
  NY_AUDIT_VAR(ATTMODE, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(TEXTSIZE, 0.2, 2.5, checkGreaterThan(0.0))
  NY_AUDIT_VAR(TRACEWID, 0.05, 1.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(TEXTSTYLE, null, null, checkTextStyle(false))
  NY_AUDIT_VAR(CLAYER, null, null, checkLayer(false))
  NY_AUDIT_VAR(CELTYPE, null, null, checkLinetype(false))
  NY_AUDIT_VAR(CECOLOR, byLayer, byLayer, checkColor())
  NY_AUDIT_VAR(CELTSCALE, 1.0, 1.0, checkGreaterThan(0.0))
  NY_AUDIT_VAR(CHAMFERA, 0.0, 0.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(CHAMFERB, 0.0, 0.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(CHAMFERC, 0.0, 0.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(DIMSTYLE, null, null, checkDimStyle())
  NY_AUDIT_VAR(LUNITS, 2, 2, checkRange(1, 5))
  NY_AUDIT_VAR(LUPREC, 4, 4, checkRange(0, 8))
  NY_AUDIT_VAR(FILLETRAD, 0.0, 0.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(AUNITS, 0, 0, checkRange(0, 4))
  NY_AUDIT_VAR(AUPREC, 0, 0, checkRange(0, 8))
  NY_AUDIT_VAR(PDMODE, 0, 0, checkPointMode())
  NY_AUDIT_VAR(SPLINETYPE, 6, 6, checkRange(5, 6))
  NY_AUDIT_VAR(SPLINESEGS, 8, 8, checkNonZero())
  NY_AUDIT_VAR(SURFTYPE, 6, 6, checkRange(5, 8))
  NY_AUDIT_VAR(SURFU, 6, 6, checkRange(0, 200))
  NY_AUDIT_VAR(SURFV, 6, 6, checkRange(0, 200))
  NY_AUDIT_VAR(SHADEDGE, 3, 3, checkRange(0, 3))
  NY_AUDIT_VAR(SHADEDIF, 70, 70, checkRange(0, 100))
  NY_AUDIT_VAR(MAXACTVP, 64, 64, checkRange(2, 64))
  NY_AUDIT_VAR(UCSNAME, null, null, checkUcs())
  NY_AUDIT_VAR(PUCSNAME, null, null, checkUcs())
  NY_AUDIT_VAR(UNITMODE, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(CMLSTYLE, null, null, checkMlineStyle())
  NY_AUDIT_VAR(CMLJUST, 0, 0, checkRange(0, 2))
  NY_AUDIT_VAR(PROXYGRAPHICS, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(MEASUREMENT, 0, 1, checkRange(0, 1))
  NY_AUDIT_VAR(CELWEIGHT, -1, -1, checkLineWeight(false))
  NY_AUDIT_VAR(ENDCAPS, 0, 0, checkRange(0, 3))
  NY_AUDIT_VAR(JOINSTYLE, 0, 0, checkRange(0, 3))
  NY_AUDIT_VAR(INSUNITS, 1, 4, checkRange(0, 24))
  NY_AUDIT_VAR(TSTACKALIGN, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(TSTACKSIZE, 70, 70, checkRange(25, 125))
  NY_AUDIT_VAR(PSVPSCALE, 0.0, 0.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(ISOLINES, 4, 4, checkRange(0, 2047))
  NY_AUDIT_VAR(TEXTQLTY, 50, 50, checkRange(0, 100))
  NY_AUDIT_VAR(FACETRES, 0.5, 0.5, checkRange(0.01, 10.0))
  NY_AUDIT_VAR(PUCSBASE, null, null, checkUcs())
  NY_AUDIT_VAR(PUCSORTHOVIEW, 0, 0, checkRange(0, 6))
  NY_AUDIT_VAR(UCSBASE, null, null, checkUcs())
  NY_AUDIT_VAR(UCSORTHOVIEW, 0, 0, checkRange(0, 6))
  NY_AUDIT_VAR(CTABLESTYLE, null, null, checkTableStyle())
  NY_AUDIT_VAR(CMLEADERSTYLE, null, null, checkMLeaderStyle())
  NY_AUDIT_VAR(ANNOTATIVEDWG, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(LAYEREVAL, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(LAYERNOTIFY, 15, 15, checkRange(-63, 63))
  NY_AUDIT_VAR(LIGHTINGUNITS, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(LIGHTSINBLOCKS, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(DBCSTATE, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(INTERSECTIONCOLOR, 257, 257, checkRange(0, 257))
  NY_AUDIT_VAR(OBSCUREDCOLOR, 257, 257, checkRange(0, 257))
  NY_AUDIT_VAR(OBSCUREDLTYPE, 0, 0, checkRange(0, 11))
  NY_AUDIT_VAR(INDEXCTL, 0, 0, checkRange(0, 3))
  NY_AUDIT_VAR(SORTENTS, 127, 127, checkRange(0, 127))
  NY_AUDIT_VAR(DIMASSOC, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(DRAWORDERCTL, 3, 3, checkRange(0, 3))
  NY_AUDIT_VAR(FIELDEVAL, 31, 31, checkRange(0, 31))
  NY_AUDIT_VAR(MSOLESCALE, 1.0, 1.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(UPDATETHUMBNAIL, 15, 15, checkRange(0, 31))
  NY_AUDIT_VAR(SOLIDHIST, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(SHOWHIST, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(PSOLWIDTH, 0.25, 5.0, checkRange(DBL_MIN, DBL_MAX))
  NY_AUDIT_VAR(LOFTPARAM, 7, 7, checkRange(0, 15))
  NY_AUDIT_VAR(LOFTNORMALS, 1, 1, checkRange(0, 6))
  NY_AUDIT_VAR(LOFTANG1, kPi / 2, kPi / 2, checkRange(0.0, 2 * kPi))
  NY_AUDIT_VAR(LOFTANG2, kPi / 2, kPi / 2, checkRange(0.0, 2 * kPi))
  NY_AUDIT_VAR(LOFTMAG1, 0.0, 0.0, checkRange(0.0, 1e100))
  NY_AUDIT_VAR(LOFTMAG2, 0.0, 0.0, checkRange(0.0, 1e100))
  NY_AUDIT_VAR(LATITUDE, 37.795, 37.795, checkRangeTolerant(-90.0, 90.0))
  NY_AUDIT_VAR(LONGITUDE, -122.394, -122.394, checkRangeTolerant(-180.0, 180.0))
  NY_AUDIT_VAR(TIMEZONE, -8000, -8000, checkRange(-12000, 13000))
  NY_AUDIT_VAR(LIGHTGLYPHDISPLAY, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(TILEMODELIGHTSYNCH, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(INTERFEREOBJVS, null, null, checkVisualStyle())
  NY_AUDIT_VAR(INTERFEREVPVS, null, null, checkVisualStyle())
  NY_AUDIT_VAR(DRAGVS, null, null, checkVisualStyle())
  NY_AUDIT_VAR(CSHADOW, 0, 0, checkRange(0, 3))
  NY_AUDIT_VAR(LENSLENGTH, 50.0, 50.0, checkPositive())
  NY_AUDIT_VAR(STEPSPERSEC, 2.0, 2.0, checkRange(1.0, 30.0))
  NY_AUDIT_VAR(STEPSIZE, 6.0, 6.0, checkRange(0.000001, 1000000.0))
  NY_AUDIT_VAR(3DDWFPREC, 2.0, 2.0, checkRange(1.0, 6.0))
  NY_AUDIT_VAR(CMATERIAL, null, null, checkMaterial())
  NY_AUDIT_VAR(DWFFRAME, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(DGNFRAME, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(DXEVAL, 12, 12, checkRange(0, 511))
  NY_AUDIT_VAR(GEOLATLONGFORMAT, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(GEOMARKERVISIBILITY, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(PREVIEWTYPE, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(EXPORTMODELSPACE, 0, 0, checkRange(0, 2))
  NY_AUDIT_VAR(EXPORTPAPERSPACE, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(EXPORTPAGESETUP, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(FRAME, 3, 3, checkRange(0, 3))
  NY_AUDIT_VAR(PDFFRAME, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(XCLIPFRAME, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(MESHTYPE, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(SKYSTATUS, 0, 0, checkRange(0, 2))
  NY_AUDIT_VAR(MIRRHATCH, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(CETRANSPARENCY, transparencyByLayer, transparencyByLayer, checkTransparency())
  NY_AUDIT_VAR(CVIEWDETAILSTYLE, null, null, checkDetailViewStyle())
  NY_AUDIT_VAR(CVIEWSECTIONSTYLE, null, null, checkSectionViewStyle())
  NY_AUDIT_VAR(WIPEOUTFRAME, 1, 1, checkRange(0, 2))
  NY_AUDIT_VAR(POINTCLOUDCLIPFRAME, 2, 2, checkRange(0, 2))
  NY_AUDIT_VAR(VIEWUPDATEAUTO, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(VSACURVATURETYPE, 0, 0, checkRange(0, 3))
  NY_AUDIT_VAR(VSADRAFTANGLEHIGH, 3.0, 3.0, checkRangeTolerant(-90.0, 90.0))
  NY_AUDIT_VAR(VSADRAFTANGLELOW, -3.0, -3.0, checkRangeTolerant(-90.0, 90.0))
  NY_AUDIT_VAR(VSAZEBRADIRECTION, 90, 90, checkRange(0, 90))
  NY_AUDIT_VAR(VSAZEBRASIZE, 45, 45, checkRange(-32768, 32767))
  NY_AUDIT_VAR(VSAZEBRATYPE, 1, 1, checkRange(0, 1))
  NY_AUDIT_VAR(GEOMARKPOSITIONSIZE, 1.0, 1.0, checkAtLeast(0.0))
  NY_AUDIT_VAR(POINTCLOUDPOINTSIZE, 2, 2, checkRange(1, 10))
  NY_AUDIT_VAR(XREFOVERRIDE, 0, 0, checkRange(0, 1))
  NY_AUDIT_VAR(CENTERLTSCALE, 1.0, 1.0, checkPositive())
  NY_AUDIT_VAR(TRACEMODE, 0, 0, checkRange(0, 2))
  NY_AUDIT_VAR(TRACEDISPLAYMODE, 0, 0, checkRange(0, 2))

  // The current plot style given by id must be an entry of the plot-style-name dictionary.
  if (m_CEPSNTYPE == 3)
  {
    bool valid = false;
    NyDbObjectPtr dictionary =
        database->getPlotStyleNameDictionaryId(true).openObject(NyDb::kForRead);
    NyDbObjectPtr style = m_CEPSNID.openObject(NyDb::kForRead);
    if (const NyDbDictionary* names = NyDbDictionary::cast(dictionary.get()))
      valid = style && names->has(m_CEPSNID);
    if (!valid)
    {
      ++extraErrors;
      info->printError(message(508), message(533, L"PlotStyleNameId"), message(554),
                       NyString(L"ByLayer"));
      if (fix)
      {
        m_CEPSNTYPE = 0;
        m_CEPSNID = NyDbObjectId();
      }
    }
  }

  // The orthographic UCS references of model and paper space.
  {
    NyDbSysVarAuditor<NyDbObjectId> auditor(database, L"CurUcsOrthoRefId", &m_ucsOrthoRefId, null,
                                            info);
    auditor.checkUcs();
  }
  {
    NyDbSysVarAuditor<NyDbObjectId> auditor(database, L"CurPUcsOrthoRefId", &m_paperUcsOrthoRefId,
                                            null, info);
    auditor.checkUcs();
  }

  // The header's own dimension variables, with the dimension styles' auditors.
  auditDimVars(*this, info, database, nullptr);

  // DIMLFAC may be negative (paper-space scaling) but not zero.
  if (!(m_DIMLFAC > 1e-7) && !(m_DIMLFAC < -1e-7))
  {
    ++extraErrors;
    info->printError(message(508), message(533, L"Dimlfac"), message(544), message(559, 1.0));
    if (fix) m_DIMLFAC = 1.0;
  }

  NyDbObjectPtr namedObject = m_namedObjectsDictId.safeOpenObject(NyDb::kForRead);
  NyDbDictionaryPtr named(NyDbDictionary::cast(namedObject.get()));

  // Every layout must name a block table record that names it back.
  if (named)
  {
    const NyString layoutKey(NyDbNames::kLayoutDict);
    NyDbDictionaryPtr layouts(NyDbDictionary::cast(named->getAt(layoutKey, NyDb::kForWrite).get()));
    std::vector<NyDbObjectId> entries;
    if (layouts)
      for (NyDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
        entries.push_back(it->objectId());
    const NyString dictionaryName = message(511, layoutKey.c_str());
    for (const NyDbObjectId& entry : entries)
    {
      const NyString entryText = nyDbIdDescription(entry);
      NyDbObjectPtr layoutObject = entry.openObject(NyDb::kForWrite);
      NyDbLayout* layout = NyDbLayout::cast(layoutObject.get());
      if (!layout)
      {
        ++extraErrors;
        info->printError(dictionaryName, message(530, entryText.c_str()), message(554),
                         message(573));
        if (fix) layouts->remove(entry);
        continue;
      }
      const NyDbObjectId recordId = layout->getBlockTableRecordId();
      NyDbObjectPtr recordObject = recordId.openObject(NyDb::kForRead);
      NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(recordObject.get());
      if (!record)
      {
        ++extraErrors;
        info->printError(dictionaryName, message(531, entryText.c_str()), message(554),
                         message(573));
        if (fix) layouts->remove(entry);
        continue;
      }
      const NyDbObjectId ownLayoutId = record->getLayoutId();
      if (ownLayoutId == entry) continue;
      ++extraErrors;
      bool ownLayoutFound = false;
      if (!ownLayoutId.isNull() && layouts->has(ownLayoutId))
      {
        NyDbObjectPtr own = ownLayoutId.openObject(NyDb::kForRead);
        ownLayoutFound = NyDbLayout::cast(own.get()) != nullptr;
      }
      info->printError(dictionaryName,
                       message(532, entryText.c_str(), nyDbIdDescription(recordId).c_str()),
                       message(554), message(ownLayoutFound ? 573 : 575));
      if (!fix) continue;
      if (ownLayoutFound)
        layouts->remove(entry);
      else
      {
        record->upgradeOpen();
        record->setLayoutId(entry);
      }
    }
  }

  // The variable dictionary must be a dictionary.
  {
    if (named)
    {
      const NyString key(NyDbNames::kVariableDictionary);
      NyDbObjectPtr entry = named->getAt(key, NyDb::kForRead);
      if (entry && !NyDbDictionary::cast(entry.get()))
      {
        ++extraErrors;
        info->printError(message(511, key.c_str()),
                         message(831, nyDbObjectDescription(entry.get()).c_str()), message(554),
                         message(573));
        if (fix)
        {
          entry = nullptr;
          named->upgradeOpen();
          named->remove(key);
        }
      }
    }
  }

  if (extraErrors != 0)
  {
    info->errorsFound(extraErrors);
    if (fix) info->errorsFixed(extraErrors);
  }
}

NyDbObjectId NyDbDatabase::getAnonymousBlockId()
{
  NyDbDatabaseImpl* impl = dbImpl();
  if (impl->m_anonymousBlockId.isNull() || impl->m_anonymousBlockId.isErased())
  {
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(NyString(L"*U"));
    NyDbObjectPtr tableObject = impl->m_blockTableId.safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    if (!table) throw NyError(eNotThatKindOfClass);
    impl->m_anonymousBlockId = table->add(block.get());
  }
  return impl->m_anonymousBlockId;
}

NyRxDictionaryIteratorPtr NyDbDatabase::newClassIterator()
{
  return dbImpl()->m_classDictionary.newIterator(NyRx::kDictCollated);
}

NyString NyDbDatabase::savedByText() const
{
  const NyDbDatabaseImpl* impl = dbImpl();
  NyString text;
  const NyUInt8* version = impl->m_savedByVersion;
  if (version[0] != 0)
    text.format(L"%ls %d.%d.%d.%d", L"Tessary SDK", version[0], version[1], version[2], version[3]);
  else if (impl->m_savedByAutoCad)
    text.format(L"%ls", L"AutoCAD");
  return text;
}

void NyDbDatabaseImpl::auditVXTable(NyAuditInfo* info)
{
  const bool fix = info->fixErrors();
  int errors = 0;
  NyDbBlockTablePtr blocks(m_blockTableId.safeOpenObject(NyDb::kForRead).get());
  NyDbBlockTableRecordPtr paper(blocks->paperSpaceId().safeOpenObject(NyDb::kForRead).get());
  NyDbObjectPtr tableObject = m_vxTableId.openObject(NyDb::kForWrite);
  NyDbVXTable* table = NyDbVXTable::cast(tableObject.get());
  if (!table)
  {
    ++errors;
    info->printError(message(507), message(512, L"VX"), message(554), message(574));
  }
  else if (table->auditVXTable(info))
  {
    for (NyDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    {
      NyDbEntityPtr entity = it->entity(NyDb::kForRead);
      NyDbViewport* viewport = NyDbViewport::cast(entity.get());
      if (!viewport) continue;
      NyDbObjectPtr recordObject = viewport->viewportImpl()->m_vxRecordId.openObject(NyDb::kForRead);
      NyDbVXTableRecord* record = NyDbVXTableRecord::cast(recordObject.get());
      if (record && record->viewportId() == viewport->objectId()) continue;
      ++errors;
      info->printError(viewport, message(539), message(554), message(574));
      break;
    }
  }
  if (errors == 0) return;
  info->errorsFound(errors);
  if (fix) info->errorsFixed(errors);
}
