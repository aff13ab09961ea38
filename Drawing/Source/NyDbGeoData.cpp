// NyDbGeoData: fields and their rules, the mesh, the transforms built without a
// coordinate-system provider, and the object's place in the model space's extension dictionary.
#include "NyDbGeoData.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbObjectImpl.h"
#include "NyDbUnitsConversion.h"

#include <cmath>

class NyDbGeoDataImpl : public NyDbObjectImpl
{
public:
  NyDbObjectId m_blockTableRecordId;
  NyInt16 m_coordinateType = 0;
  NyGePoint3d m_designPoint;
  NyGePoint3d m_referencePoint;
  double m_horizontalUnitScale = 1.0;
  NyInt32 m_horizontalUnits = NyDb::kUnitsMeters;
  double m_verticalUnitScale = 1.0;
  NyInt32 m_verticalUnits = NyDb::kUnitsMeters;
  NyGeVector3d m_upDirection = NyGeVector3d(0, 0, 1);
  NyGeVector2d m_northDirection = NyGeVector2d(0, 1);
  NyInt32 m_scaleEstimationMethod = 3;
  double m_scaleFactor = 1.0;
  bool m_doSeaLevelCorrection = false;
  double m_seaLevelElevation = 0.0;
  double m_coordinateProjectionRadius = 0.0;
  NyString m_coordinateSystem;
  NyString m_geoRSSTag;
  NyString m_observationFromTag;
  NyString m_observationToTag;
  NyString m_observationCoverageTag;
  std::vector<NyGePoint2d> m_sourceMeshPoints;
  std::vector<NyGePoint2d> m_destinationMeshPoints;
  std::vector<NyDbGeoMeshFace> m_meshFaces;
  NyInt32 m_loadedMaintenanceVersion = 55;
  NyGeMatrix3d m_geoMatrix;
  NyGeMatrix3d m_geoMatrixInverse;
  NyGeMatrix3d m_gridMatrix;
  NyGeMatrix3d m_gridMatrixInverse;
};

NY_DB_CONS_DEFINE_MEMBERS(NyDbGeoData, NyDbObject, L"AcDbGeoData", NyDb::kDHL_1021, 45, 0xFFF,
                          L"GEODATA", L"VuduvuROZ Classes", 0x180)

namespace
{
// Degrees of latitude per metre, and the latitude limit of the linear estimate.
constexpr double kDegreesPerMeter = 8.999280057595392e-06;
constexpr double kLatitudeLimit = 89.975;
constexpr double kPi = 3.14159265358979323846;

NyDbObjectId modelSpaceOf(NyDbDatabase* db)
{
  return db && db->dbImpl() ? db->dbImpl()->m_modelSpaceId : NyDbObjectId();
}
} // namespace

NyDbGeoData::NyDbGeoData() : NyDbObject(new NyDbGeoDataImpl()) {}

NyDbGeoData::NyDbGeoData(NyDbGeoDataImpl* impl) : NyDbObject(impl) {}

NyDbGeoDataImpl* NyDbGeoData::geoImpl() const
{
  return static_cast<NyDbGeoDataImpl*>(impl());
}

// Plain fields: a read check for the getter, a write check for the setter.
#define NY_GEO_FIELD(Type, getter, setter, field)                                                  \
  Type NyDbGeoData::getter() const                                                                 \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return geoImpl()->field;                                                                       \
  }                                                                                                \
  NyResult NyDbGeoData::setter(Type value)                                                         \
  {                                                                                                \
    assertWriteEnabled(true, true);                                                                \
    geoImpl()->field = value;                                                                      \
    return eOk;                                                                                    \
  }

#define NY_GEO_REF_FIELD(Type, getter, setter, field)                                              \
  Type NyDbGeoData::getter() const                                                                 \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return geoImpl()->field;                                                                       \
  }                                                                                                \
  NyResult NyDbGeoData::setter(const Type& value)                                                  \
  {                                                                                                \
    assertWriteEnabled(true, true);                                                                \
    geoImpl()->field = value;                                                                      \
    return eOk;                                                                                    \
  }

NY_GEO_REF_FIELD(NyGePoint3d, designPoint, setDesignPoint, m_designPoint)
NY_GEO_REF_FIELD(NyGePoint3d, referencePoint, setReferencePoint, m_referencePoint)
NY_GEO_FIELD(int, scaleEstimationMethod, setScaleEstimationMethod, m_scaleEstimationMethod)
NY_GEO_FIELD(double, scaleFactor, setScaleFactor, m_scaleFactor)
NY_GEO_FIELD(bool, doSeaLevelCorrection, setDoSeaLevelCorrection, m_doSeaLevelCorrection)
NY_GEO_FIELD(double, seaLevelElevation, setSeaLevelElevation, m_seaLevelElevation)
NY_GEO_FIELD(double, coordinateProjectionRadius, setCoordinateProjectionRadius,
             m_coordinateProjectionRadius)
NY_GEO_REF_FIELD(NyString, geoRSSTag, setGeoRSSTag, m_geoRSSTag)
NY_GEO_REF_FIELD(NyString, observationFromTag, setObservationFromTag, m_observationFromTag)
NY_GEO_REF_FIELD(NyString, observationToTag, setObservationToTag, m_observationToTag)
NY_GEO_REF_FIELD(NyString, observationCoverageTag, setObservationCoverageTag,
                 m_observationCoverageTag)

NyDbObjectId NyDbGeoData::blockTableRecordId() const
{
  assertReadEnabled();
  return geoImpl()->m_blockTableRecordId;
}

NyResult NyDbGeoData::setBlockTableRecordId(const NyDbObjectId& blockId)
{
  assertWriteEnabled(true, true);
  if (blockId.isNull()) return eNoDatabase;
  if (blockId != modelSpaceOf(blockId.database())) return eInvalidInput;
  geoImpl()->m_blockTableRecordId = blockId;
  return eOk;
}

int NyDbGeoData::coordinateType() const
{
  assertReadEnabled();
  return geoImpl()->m_coordinateType;
}

NyResult NyDbGeoData::setCoordinateType(int type)
{
  assertWriteEnabled(true, true);
  geoImpl()->m_coordinateType = static_cast<NyInt16>(type);
  return eOk;
}

double NyDbGeoData::horizontalUnitScale() const
{
  assertReadEnabled();
  return geoImpl()->m_horizontalUnitScale;
}

NyResult NyDbGeoData::setHorizontalUnitScale(double scale)
{
  assertWriteEnabled(true, true);
  geoImpl()->m_horizontalUnitScale = scale;
  geoImpl()->m_horizontalUnits = NyDb::kUnitsUndefined;
  return eOk;
}

int NyDbGeoData::horizontalUnits() const
{
  assertReadEnabled();
  return geoImpl()->m_horizontalUnits;
}

NyResult NyDbGeoData::setHorizontalUnits(int units)
{
  assertWriteEnabled(true, true);
  geoImpl()->m_horizontalUnits = units;
  geoImpl()->m_horizontalUnitScale = nyDbUnitsConversion(units, NyDb::kUnitsMeters);
  return eOk;
}

double NyDbGeoData::verticalUnitScale() const
{
  assertReadEnabled();
  return geoImpl()->m_verticalUnitScale;
}

NyResult NyDbGeoData::setVerticalUnitScale(double scale)
{
  assertWriteEnabled(true, true);
  geoImpl()->m_verticalUnitScale = scale;
  geoImpl()->m_verticalUnits = NyDb::kUnitsUndefined;
  return eOk;
}

int NyDbGeoData::verticalUnits() const
{
  assertReadEnabled();
  return geoImpl()->m_verticalUnits;
}

NyResult NyDbGeoData::setVerticalUnits(int units)
{
  assertWriteEnabled(true, true);
  geoImpl()->m_verticalUnits = units;
  geoImpl()->m_verticalUnitScale = nyDbUnitsConversion(units, NyDb::kUnitsMeters);
  return eOk;
}

NyGeVector3d NyDbGeoData::upDirection() const
{
  assertReadEnabled();
  return geoImpl()->m_upDirection;
}

NyResult NyDbGeoData::setUpDirection(const NyGeVector3d& up)
{
  if (up.isZeroLength()) return eInvalidInput;
  assertWriteEnabled(true, true);
  geoImpl()->m_upDirection = up.normal();
  return eOk;
}

double NyDbGeoData::northDirection() const
{
  assertReadEnabled();
  const NyGeVector2d& n = geoImpl()->m_northDirection;
  return std::atan2(-n.x, n.y);
}

NyGeVector2d NyDbGeoData::northDirectionVector() const
{
  assertReadEnabled();
  return geoImpl()->m_northDirection;
}

NyResult NyDbGeoData::setNorthDirectionVector(const NyGeVector2d& north)
{
  assertWriteEnabled(true, true);
  if (north.isZeroLength()) return eInvalidInput;
  geoImpl()->m_northDirection = north.normal();
  return eOk;
}

NyString NyDbGeoData::coordinateSystem() const
{
  assertReadEnabled();
  return geoImpl()->m_coordinateSystem;
}

NyResult NyDbGeoData::setCoordinateSystem(const NyString& definition)
{
  assertWriteEnabled(true, true);
  if (!impl()->m_pDatabase) return eNoDatabase;
  if (definition == geoImpl()->m_coordinateSystem) return eOk;
  // Assigning a coordinate system needs the coordinate-system provider, which is not loaded.
  return eNotImplementedYet;
}

int NyDbGeoData::numMeshPoints() const
{
  assertReadEnabled();
  return static_cast<int>(geoImpl()->m_sourceMeshPoints.size());
}

NyResult NyDbGeoData::getMeshPointMap(int index, NyGePoint2d& source,
                                      NyGePoint2d& destination) const
{
  assertReadEnabled();
  const NyDbGeoDataImpl* geo = geoImpl();
  if (index < 0 || static_cast<size_t>(index) >= geo->m_sourceMeshPoints.size() ||
      geo->m_sourceMeshPoints.size() != geo->m_destinationMeshPoints.size())
    return eInvalidInput;
  source = geo->m_sourceMeshPoints[static_cast<size_t>(index)];
  destination = geo->m_destinationMeshPoints[static_cast<size_t>(index)];
  return eOk;
}

NyResult NyDbGeoData::getMeshPointMaps(std::vector<NyGePoint2d>& sources,
                                       std::vector<NyGePoint2d>& destinations) const
{
  assertReadEnabled();
  sources = geoImpl()->m_sourceMeshPoints;
  destinations = geoImpl()->m_destinationMeshPoints;
  return eOk;
}

NyResult NyDbGeoData::addMeshPointMap(int index, const NyGePoint2d& source,
                                      const NyGePoint2d& destination)
{
  assertWriteEnabled(true, true);
  NyDbGeoDataImpl* geo = geoImpl();
  if (geo->m_sourceMeshPoints.size() != geo->m_destinationMeshPoints.size()) return eInvalidInput;
  if (index < 0 || static_cast<size_t>(index) > geo->m_sourceMeshPoints.size())
    throw NyError(eInvalidIndex);
  geo->m_sourceMeshPoints.insert(geo->m_sourceMeshPoints.begin() + index, source);
  geo->m_destinationMeshPoints.insert(geo->m_destinationMeshPoints.begin() + index, destination);
  return eOk;
}

NyResult NyDbGeoData::setMeshPointMaps(const std::vector<NyGePoint2d>& sources,
                                       const std::vector<NyGePoint2d>& destinations)
{
  assertWriteEnabled(true, true);
  if (sources.size() != destinations.size() || sources.empty()) return eInvalidInput;
  geoImpl()->m_sourceMeshPoints = sources;
  geoImpl()->m_destinationMeshPoints = destinations;
  return eOk;
}

void NyDbGeoData::resetMeshPointMaps()
{
  assertWriteEnabled(true, true);
  geoImpl()->m_sourceMeshPoints.clear();
  geoImpl()->m_destinationMeshPoints.clear();
  geoImpl()->m_meshFaces.clear();
}

int NyDbGeoData::numMeshFaces() const
{
  assertReadEnabled();
  return static_cast<int>(geoImpl()->m_meshFaces.size());
}

NyResult NyDbGeoData::getMeshFace(int index, int& first, int& second, int& third) const
{
  assertReadEnabled();
  const std::vector<NyDbGeoMeshFace>& faces = geoImpl()->m_meshFaces;
  if (index < 0 || static_cast<size_t>(index) >= faces.size()) return eInvalidInput;
  const NyDbGeoMeshFace& face = faces[static_cast<size_t>(index)];
  first = face.first;
  second = face.second;
  third = face.third;
  return eOk;
}

NyResult NyDbGeoData::addMeshFace(int index, int first, int second, int third)
{
  assertWriteEnabled(true, true);
  if (index < 0) return eOutOfRange;
  std::vector<NyDbGeoMeshFace>& faces = geoImpl()->m_meshFaces;
  const NyDbGeoMeshFace face{first, second, third};
  if (static_cast<size_t>(index) < faces.size())
    faces.insert(faces.begin() + index, face);
  else
    faces.push_back(face);
  return eOk;
}

const NyGeMatrix3d& NyDbGeoData::geoMatrix() const
{
  assertReadEnabled();
  return geoImpl()->m_geoMatrix;
}
const NyGeMatrix3d& NyDbGeoData::geoMatrixInverse() const
{
  assertReadEnabled();
  return geoImpl()->m_geoMatrixInverse;
}
const NyGeMatrix3d& NyDbGeoData::gridMatrix() const
{
  assertReadEnabled();
  return geoImpl()->m_gridMatrix;
}
const NyGeMatrix3d& NyDbGeoData::gridMatrixInverse() const
{
  assertReadEnabled();
  return geoImpl()->m_gridMatrixInverse;
}

NyResult NyDbGeoData::updateTransformationMatrix()
{
  assertWriteEnabled(true, true);
  NyDbGeoDataImpl* geo = geoImpl();
  geo->m_geoMatrix = NyGeMatrix3d();
  geo->m_geoMatrixInverse = NyGeMatrix3d();
  geo->m_gridMatrix = NyGeMatrix3d();
  geo->m_gridMatrixInverse = NyGeMatrix3d();
  double sx = 1.0, s = 1.0, sz = 1.0;
  const NyGePoint3d r = geo->m_referencePoint;
  const int type = geo->m_coordinateType;
  // Without a provider no coordinate-system object can be made, so a local system takes the
  // linear estimate from the unit scale.
  if (type == kCoordTypeLocal)
  {
    if (geo->m_coordinateSystem.isEmpty() && geo->m_scaleEstimationMethod == 2)
      s = geo->m_scaleFactor;
    s *= geo->m_horizontalUnitScale * kDegreesPerMeter;
  }
  else if (type == kCoordTypeGrid)
    s = geo->m_horizontalUnitScale * kDegreesPerMeter;
  const double latitude = std::max(-kLatitudeLimit, std::min(kLatitudeLimit, r.y)) * kPi / 180.0;
  if (type == kCoordTypeUnknown)
  {
    static const double kTable[][2] = {
        {2.285817212797925e-07, 0.0254}, {2.742980028362413e-06, 0.3048},
        {1.0 / 69.0, 1609.344},          {8.999280057595392e-09, 0.001},
        {8.999280057595393e-08, 0.01},   {8.999280057595392e-06, 1.0},
        {0.008999280057595392, 1000.0}};
    const int units = geo->m_horizontalUnits;
    if (units >= NyDb::kUnitsInches && units <= NyDb::kUnitsKilometers)
    {
      s = kTable[units - 1][0];
      sz = kTable[units - 1][1];
    }
    else
    {
      s = kDegreesPerMeter * geo->m_horizontalUnitScale;
      sz = 1.0 / geo->m_horizontalUnitScale;
    }
    sx = 1.0 / std::cos(latitude);
  }
  else
  {
    sz = geo->m_verticalUnitScale;
    sx = std::cos(latitude);
  }
  NyGeMatrix3d& m = geo->m_geoMatrix;
  m(0, 0) = s * sx;
  m(1, 1) = s;
  m(2, 2) = sz;
  m(0, 3) = r.x;
  m(1, 3) = r.y;
  m(2, 3) = r.z;
  if (!m.inverse(geo->m_geoMatrixInverse, 1e-300)) geo->m_geoMatrixInverse = NyGeMatrix3d();
  // The transformers need the provider.
  return geo->m_coordinateSystem.isEmpty() ? eOk : eNullPtr;
}

NyResult NyDbGeoData::transformToLonLatAlt(const NyGePoint3d&, NyGePoint3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDbGeoData::transformFromLonLatAlt(const NyGePoint3d&, NyGePoint3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDbGeoData::postToDb(NyDbObjectId& newId)
{
  assertWriteEnabled(true, true);
  newId = NyDbObjectId();
  const NyDbObjectId blockId = geoImpl()->m_blockTableRecordId;
  if (blockId.isNull()) return eNullObjectId;
  NyDbObjectPtr block = blockId.openObject(NyDb::kForWrite);
  if (block.isNull()) return eNullObjectId;
  block->createExtensionDictionary();
  NyDbObjectPtr dictObject = block->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionaryPtr dict(dictObject.get());
  newId = dict->setAt(NyString(NyDbNames::kGeographicData), this);
  return eOk;
}

NyResult NyDbGeoData::eraseFromDb()
{
  assertWriteEnabled(true, true);
  const NyDbObjectId blockId = geoImpl()->m_blockTableRecordId;
  if (blockId.isNull()) return eInvalidInput;
  NyDbObjectPtr block = blockId.openObject(NyDb::kForWrite);
  if (block.isNull()) return eInvalidInput;
  NyDbObjectPtr dictObject = block->extensionDictionary().openObject(NyDb::kForWrite);
  if (dictObject.isNull() || !dictObject->isKindOf(NyDbDictionary::desc())) return eInvalidInput;
  NyDbDictionaryPtr(dictObject.get())->remove(impl()->m_id);
  dictObject = nullptr;
  block->releaseExtensionDictionary();
  return eOk;
}

NyResult nyDbGetGeoDataObjId(NyDbDatabase* db, NyDbObjectId& id)
{
  if (!db) return eNoDatabase;
  NyDbObjectPtr block = modelSpaceOf(db).openObject(NyDb::kForRead);
  if (block.isNull()) return eKeyNotFound;
  NyDbObjectPtr dictObject = block->extensionDictionary().openObject(NyDb::kForRead);
  if (dictObject.isNull() || !dictObject->isKindOf(NyDbDictionary::desc())) return eKeyNotFound;
  NyResult status = eOk;
  id = NyDbDictionaryPtr(dictObject.get())->getAt(NyString(NyDbNames::kGeographicData), &status);
  return status;
}
