// NyDbDwgClassMap: the built-in class table, its row facts and the registration of its rows.
#include "NyDbDwgClassMap.h"

#include "NyDbFileNames.h"
#include "NyError.h"
#include "NyRxRegistry.h"

namespace
{
// Custom flags: 387 = 0x183, 259 = 0x103, 256 = 0x100. DWG versions: 19 AC1012, 20 AC1013,
// 21 AC1014, 22 AC1500. Rows without a class name are never used by the format.
const NyDbDwgClassMap::RowFacts g_rows[NyDbDwgClassMap::kRowCount] = {
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 0
    {L"AcDbText", L"TEXT", 19, 0, 0, 387},                          // 1
    {L"AcDbAttribute", L"ATTRIB", 19, 0, 0, 387},                   // 2
    {L"AcDbAttributeDefinition", L"ATTDEF", 19, 0, 0, 387},         // 3
    {L"AcDbBlockBegin", L"BLOCK", 19, 0, 0, 387},                   // 4
    {L"AcDbBlockEnd", L"ENDBLK", 19, 0, 0, 387},                    // 5
    {L"AcDbSequenceEnd", L"SEQEND", 19, 0, 0, 387},                 // 6
    {L"AcDbBlockReference", L"INSERT", 19, 0, 0, 387},              // 7
    {L"AcDbMInsertBlock", L"INSERT", 19, 0, 0, 387},                // 8
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 9
    {L"AcDb2dVertex", L"VERTEX", 19, 0, 0, 387},                    // 10
    {L"AcDb3dPolylineVertex", L"VERTEX", 19, 0, 0, 387},            // 11
    {L"AcDbPolygonMeshVertex", L"VERTEX", 19, 0, 0, 387},           // 12
    {L"AcDbPolyFaceMeshVertex", L"VERTEX", 19, 0, 0, 387},          // 13
    {L"AcDbFaceRecord", L"VERTEX", 19, 0, 0, 387},                  // 14
    {L"AcDb2dPolyline", L"POLYLINE", 19, 0, 0, 387},                // 15
    {L"AcDb3dPolyline", L"POLYLINE", 19, 0, 0, 387},                // 16
    {L"AcDbArc", L"ARC", 19, 0, 0, 387},                            // 17
    {L"AcDbCircle", L"CIRCLE", 19, 0, 0, 387},                      // 18
    {L"AcDbLine", L"LINE", 19, 0, 0, 387},                          // 19
    {L"AcDbOrdinateDimension", L"DIMENSION", 19, 0, 0, 387},        // 20
    {L"AcDbRotatedDimension", L"DIMENSION", 19, 0, 0, 387},         // 21
    {L"AcDbAlignedDimension", L"DIMENSION", 19, 0, 0, 387},         // 22
    {L"AcDb3PointAngularDimension", L"DIMENSION", 19, 0, 0, 387},   // 23
    {L"AcDb2LineAngularDimension", L"DIMENSION", 19, 0, 0, 387},    // 24
    {L"AcDbRadialDimension", L"DIMENSION", 19, 0, 0, 387},          // 25
    {L"AcDbDiametricDimension", L"DIMENSION", 19, 0, 0, 387},       // 26
    {L"AcDbPoint", L"POINT", 19, 0, 0, 387},                        // 27
    {L"AcDbFace", L"3DFACE", 19, 0, 0, 387},                        // 28
    {L"AcDbPolyFaceMesh", L"POLYLINE", 19, 0, 0, 387},              // 29
    {L"AcDbPolygonMesh", L"POLYLINE", 19, 0, 0, 387},               // 30
    {L"AcDbSolid", L"SOLID", 19, 0, 0, 387},                        // 31
    {L"AcDbTrace", L"TRACE", 19, 0, 0, 387},                        // 32
    {L"AcDbShape", L"SHAPE", 19, 0, 0, 387},                        // 33
    {L"AcDbViewport", L"VIEWPORT", 19, 0, 0, 387},                  // 34
    {L"AcDbEllipse", L"ELLIPSE", 19, 0, 0, 387},                    // 35
    {L"AcDbSpline", L"SPLINE", 19, 0, 0, 387},                      // 36
    {L"AcDbRegion", L"REGION", 19, 0, 0, 387},                      // 37
    {L"AcDb3dSolid", L"3DSOLID", 19, 0, 0, 387},                    // 38
    {L"AcDbBody", L"BODY", 19, 0, 0, 387},                          // 39
    {L"AcDbRay", L"RAY", 19, 0, 0, 387},                            // 40
    {L"AcDbXline", L"XLINE", 19, 0, 0, 387},                        // 41
    {L"AcDbDictionary", L"DICTIONARY", 19, 0, 0, 387},              // 42
    {L"AcDbOleFrame", L"OLEFRAME", 19, 0, 0, 387},                  // 43
    {L"AcDbMText", L"MTEXT", 19, 0, 0, 387},                        // 44
    {L"AcDbLeader", L"LEADER", 19, 0, 0, 387},                      // 45
    {L"AcDbFcf", L"TOLERANCE", 19, 0, 0, 387},                      // 46
    {L"AcDbMline", L"MLINE", 19, 0, 0, 387},                        // 47
    {L"AcDbBlockTable", L"TABLE", 19, 0, 0, 387},                   // 48
    {L"AcDbBlockTableRecord", L"BLOCK_RECORD", 19, 0, 0, 387},      // 49
    {L"AcDbLayerTable", L"TABLE", 19, 0, 0, 387},                   // 50
    {L"AcDbLayerTableRecord", L"LAYER", 19, 0, 0, 387},             // 51
    {L"AcDbTextStyleTable", L"TABLE", 19, 0, 0, 387},               // 52
    {L"AcDbTextStyleTableRecord", L"STYLE", 19, 0, 0, 387},         // 53
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 54
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 55
    {L"AcDbLinetypeTable", L"TABLE", 19, 0, 0, 387},                // 56
    {L"AcDbLinetypeTableRecord", L"LTYPE", 19, 0, 0, 387},          // 57
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 58
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 59
    {L"AcDbViewTable", L"TABLE", 19, 0, 0, 387},                    // 60
    {L"AcDbViewTableRecord", L"VIEW", 19, 0, 0, 387},               // 61
    {L"AcDbUCSTable", L"TABLE", 19, 0, 0, 387},                     // 62
    {L"AcDbUCSTableRecord", L"UCS", 19, 0, 0, 387},                 // 63
    {L"AcDbViewportTable", L"TABLE", 19, 0, 0, 387},                // 64
    {L"AcDbViewportTableRecord", L"VPORT", 19, 0, 0, 387},          // 65
    {L"AcDbRegAppTable", L"TABLE", 19, 0, 0, 387},                  // 66
    {L"AcDbRegAppTableRecord", L"APPID", 19, 0, 0, 387},            // 67
    {L"AcDbDimStyleTable", L"TABLE", 19, 0, 0, 387},                // 68
    {L"AcDbDimStyleTableRecord", L"DIMSTYLE", 19, 0, 0, 387},       // 69
    {L"AcDbVXTable", L"TABLE", 19, 0, 0, 387},                      // 70
    {L"AcDbVXTableRecord", L"VX_TABLE_RECORD", 19, 0, 0, 387},      // 71
    {L"AcDbGroup", L"GROUP", 19, 0, 0, 387},                        // 72
    {L"AcDbMlineStyle", L"MLINESTYLE", 19, 0, 0, 259},              // 73
    {L"AcDbOle2Frame", L"OLE2FRAME", 21, 0, 32768, 259},            // 74
    {nullptr, nullptr, 0, 0, 0, 0},                                 // 75
    {L"AcDbLongTransaction", L"LONG_TRANSACTION", 22, 42, 0, 387},  // 76
    {L"AcDbPolyline", L"LWPOLYLINE", 20, 0, 32768, 387},            // 77
    {L"AcDbHatch", L"HATCH", 20, 0, 32768, 387},                    // 78
    {L"AcDbXrecord", L"XRECORD", 21, 0, 32768, 387},                // 79
    {L"AcDbPlaceHolder", L"ACDBPLACEHOLDER", 22, 42, 0, 387},       // 80
    {L"AcDbVbaProject", L"VBA_PROJECT", 19, 0, 0, 259},             // 81
    {L"AcDbLayout", L"LAYOUT", 22, 42, 0, 259},                     // 82
    {L"AcDbProxyObject", NyDbNames::kProxyObjectDxf, 0, 0, 0, 256}, // 83
    {L"AcDbProxyEntity", NyDbNames::kProxyEntityDxf, 0, 0, 0, 3},   // 84
    {L"AcDbVertex", L"VERTEX", 19, 0, 0, 0},                        // 85
    {L"AcDbDimension", L"DIMENSION", 19, 0, 0, 0},                  // 86
};

void checkRow(int row)
{
  if (row < 0 || row >= NyDbDwgClassMap::kRowCount) throw NyError(eInvalidIndex);
}
} // namespace

NyDbDwgClassMap::NyDbDwgClassMap() : m_appName(L"VuduvuROZ Classes")
{
  for (NyRxClass*& slot : m_slots)
    slot = nullptr;
}

NyDbDwgClassMap::~NyDbDwgClassMap() = default;

const NyDbDwgClassMap::RowFacts& NyDbDwgClassMap::rowFacts(int row)
{
  checkRow(row);
  return g_rows[row];
}

int NyDbDwgClassMap::fixedTypeOf(const NyRxClass* desc) const
{
  // Identity with an Entry: a row's address tells its number.
  const Entry* entry = static_cast<const Entry*>(desc);
  if (!desc || entry < m_entries || entry > m_entries + kLastFixedType) return 0;
  return static_cast<int>(entry - m_entries);
}

bool NyDbDwgClassMap::hasFixedType(const NyRxClass* desc) const
{
  const Entry* entry = static_cast<const Entry*>(desc);
  return desc && entry >= m_entries && entry <= m_entries + kLastFixedType;
}

NyRxClass* NyDbDwgClassMap::classForType(NyUInt16 type) const
{
  if (type > kLastFixedType) throw NyError(eInvalidInput);
  return const_cast<Entry*>(&m_entries[type]);
}

NyRxClass* NyDbDwgClassMap::registeredSlot(NyUInt16 row) const
{
  if (row >= kRowCount) throw NyError(eInvalidInput);
  return m_slots[row];
}

NyDbDwgClassMap* nyDbBuiltInClassTable()
{
  static NyDbDwgClassMap table;
  return &table;
}

NyRxClass* nyDbRegisterBuiltInClass(NyDbDwgClassMap* table, int row, const NyRxClass* parent,
                                    NyPseudoConstructor pseudoConstructor,
                                    const NyString& className, const NyString& dxfName,
                                    int dwgVersion, int maintenanceVersion, int proxyFlags,
                                    int customFlags)
{
  checkRow(row);
  if (table->m_slots[row]) throw NyError(eDuplicateKey);
  NyDbDwgClassMap::Entry* entry = &table->m_entries[row];
  table->m_slots[row] = entry;
  nyRxInitStaticClass(entry, className, parent, pseudoConstructor, dwgVersion, maintenanceVersion,
                      proxyFlags, dxfName, table->appName(), nullptr, customFlags);
  if (NyRxDictionaryPtr classes = nyRxClassDictionary()) classes->putAt(className, entry);
  return entry;
}

NyRxClass* nyDbRegisterBuiltInRow(int row, const NyRxClass* parent,
                                  NyPseudoConstructor pseudoConstructor)
{
  const NyDbDwgClassMap::RowFacts& facts = NyDbDwgClassMap::rowFacts(row);
  if (!facts.className) throw NyError(eInvalidIndex);
  return nyDbRegisterBuiltInClass(nyDbBuiltInClassTable(), row, parent, pseudoConstructor,
                                  NyString(facts.className), NyString(facts.dxfName),
                                  facts.dwgVersion, facts.maintenanceVersion, facts.proxyFlags,
                                  facts.customFlags);
}

void nyDbUnregisterBuiltInClass(NyDbDwgClassMap* table, int row)
{
  checkRow(row);
  NyRxClass* entry = table->m_slots[row];
  if (!entry) throw NyError(eNotInitializedYet);
  if (NyRxDictionaryPtr classes = nyRxClassDictionary()) classes->remove(entry->name());
  nyRxReleaseClassData(entry);
  table->m_slots[row] = nullptr;
}

NyRxObjectPtr nyDbAbstractBuiltInConstructor()
{
  throw NyError(eNotApplicable);
}
