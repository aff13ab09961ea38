// NyDbGeoData: fields and their rules, the mesh, the transforms built without a
// coordinate-system provider, and the object's place in the model space's extension dictionary.
#include "NyDbGeoData.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbObjectImpl.h"
#include "NyDbUnitsConversion.h"

#include <algorithm>
#include <cmath>
#include <string>

// One mesh triangle with the circumcircles of its two sides.
struct NyDbGeoMeshTriangle
{
  int v[3] = {0, 0, 0};
  NyGePoint2d sourceCentre;
  NyGePoint2d destinationCentre;
  double sourceRadius2 = 0.0;
  double destinationRadius2 = 0.0;
};

// The mesh as last rebuilt, for interpolation in either direction.
struct NyDbGeoMeshInterpolator
{
  std::vector<NyGePoint2d> m_sourcePoints;
  std::vector<NyGePoint2d> m_destinationPoints;
  std::vector<NyDbGeoMeshTriangle> m_triangles;
};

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
  NyDbGeoMeshInterpolator m_meshInterpolation;
};

NY_NO_CONS_DEFINE_MEMBERS(NyDbGeoDataPE, NyRxObject)
NY_DB_CONS_DEFINE_MEMBERS(NyDbGeoData, NyDbObject, L"AcDbGeoData", NyDb::kDHL_1021, 45, 0xFFF,
                          L"GEODATA", L"VuduvuROZ Classes", 0x180)

namespace
{
// Degrees of latitude per metre, and the latitude limit of the linear estimate.
constexpr double kDegreesPerMeter = 8.999280057595392e-06;
constexpr double kLatitudeLimit = 89.975;
constexpr double kPi = 3.14159265358979323846;

// The provider installed on the class, or null. An extension that is no provider is refused.
NyDbGeoDataPE* providerOf(const NyDbGeoData* geo)
{
  if (!NyDbGeoDataPE::desc()) return nullptr;
  NyRxObjectPtr found = geo->isA()->getX(NyDbGeoDataPE::desc());
  if (found.isNull()) return nullptr;
  NyRxObjectPtr provider(found->queryX(NyDbGeoDataPE::desc()), kNyRxObjAttach);
  if (provider.isNull()) throw NyError(eNotThatKindOfClass);
  return static_cast<NyDbGeoDataPE*>(provider.get());
}

double cross(const NyGeVector2d& a, const NyGeVector2d& b)
{
  return a.x * b.y - a.y * b.x;
}

void circumcircle(const NyGePoint2d& a, const NyGePoint2d& b, const NyGePoint2d& c,
                  NyGePoint2d& centre, double& radius2)
{
  const NyGeVector2d u = b - a, v = c - a;
  const double d = cross(u, v);
  if (d == 0.0)
  {
    centre = a;
    radius2 = 0.0;
    return;
  }
  const double lu = u.x * u.x + u.y * u.y, lv = v.x * v.x + v.y * v.y;
  centre =
      NyGePoint2d(a.x + (v.y * lu - u.y * lv) / (2 * d), a.y + (u.x * lv - v.x * lu) / (2 * d));
  radius2 = (centre - a).x * (centre - a).x + (centre - a).y * (centre - a).y;
}

bool insideTriangle(const NyGePoint2d& p, const NyGePoint2d& a, const NyGePoint2d& b,
                    const NyGePoint2d& c)
{
  const bool s1 = cross(b - a, p - a) >= 0;
  const bool s2 = cross(a - c, p - c) >= 0;
  const bool s3 = cross(c - b, p - b) >= 0;
  return s1 == s2 && s2 == s3;
}

NyGePoint2d interpolate(const NyGePoint2d& p, const NyGePoint2d& a, const NyGePoint2d& b,
                        const NyGePoint2d& c, const NyGePoint2d& va, const NyGePoint2d& vb,
                        const NyGePoint2d& vc)
{
  const NyGeVector2d ab = b - a, ac = c - a, ap = p - a;
  double v = 0.0;
  const double g = cross(ab, ac);
  if (g != 0.0)
    v = cross(ab, ap) / g;
  else if (const double h = cross(ac, ab))
    v = cross(ap, ab) / h;
  double u = 0.0;
  if (ab.x != 0.0)
    u = (ap.x - ac.x * v) / ab.x;
  else if (ab.y != 0.0)
    u = (ap.y - ac.y * v) / ab.y;
  const double w = 1.0 - u - v;
  return NyGePoint2d(va.x * w + vb.x * u + vc.x * v, va.y * w + vb.y * u + vc.y * v);
}

// Interpolates from one side of the mesh to the other.
NyResult meshTransform(const NyDbGeoMeshInterpolator& mesh, bool forward, const NyGePoint2d& in,
                       NyGePoint2d& out)
{
  const std::vector<NyGePoint2d>& from = forward ? mesh.m_sourcePoints : mesh.m_destinationPoints;
  const std::vector<NyGePoint2d>& to = forward ? mesh.m_destinationPoints : mesh.m_sourcePoints;
  for (const NyDbGeoMeshTriangle& t : mesh.m_triangles)
  {
    bool valid = true;
    for (int k = 0; k < 3; ++k)
      valid = valid && t.v[k] >= 0 && static_cast<size_t>(t.v[k]) < from.size() &&
              static_cast<size_t>(t.v[k]) < to.size();
    if (!valid) continue;
    const NyGePoint2d& centre = forward ? t.sourceCentre : t.destinationCentre;
    const double radius2 = forward ? t.sourceRadius2 : t.destinationRadius2;
    const NyGeVector2d d = in - centre;
    if (d.x * d.x + d.y * d.y > radius2) continue;
    const NyGePoint2d &a = from[t.v[0]], &b = from[t.v[1]], &c = from[t.v[2]];
    if (!insideTriangle(in, a, b, c)) continue;
    out = interpolate(in, a, b, c, to[t.v[0]], to[t.v[1]], to[t.v[2]]);
    return eOk;
  }
  return eInvalidInput;
}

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
  NyDbGeoDataImpl* geo = geoImpl();
  if (definition == geo->m_coordinateSystem) return eOk;
  NyDbGeoDataPE* provider = providerOf(this);
  if (!provider) return eNotImplementedYet;
  if (!provider->isCoordinateSystemValid(definition)) return eInvalidInput;
  NyString resolved;
  const NyResult result = provider->resolveCoordinateSystem(this, definition, resolved);
  if (result != eOk) return result;
  // A resolved system needs the transformer services of the provider's module, which no
  // module offers here.
  if (!resolved.isEmpty()) return eNotApplicable;
  const NyString old = geo->m_coordinateSystem;
  provider->beforeCoordinateSystemChange(this, resolved);
  geo->m_coordinateSystem = resolved;
  provider->afterCoordinateSystemChange(this, old);
  return eOk;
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

  NyDbGeoMeshInterpolator& mesh = geo->m_meshInterpolation;
  mesh.m_sourcePoints = geo->m_sourceMeshPoints;
  mesh.m_destinationPoints = geo->m_destinationMeshPoints;
  mesh.m_triangles.clear();
  for (const NyDbGeoMeshFace& face : geo->m_meshFaces)
  {
    NyDbGeoMeshTriangle t;
    t.v[0] = face.first;
    t.v[1] = face.second;
    t.v[2] = face.third;
    auto at = [](const std::vector<NyGePoint2d>& points, int i)
    {
      return i >= 0 && static_cast<size_t>(i) < points.size() ? points[static_cast<size_t>(i)]
                                                              : NyGePoint2d();
    };
    circumcircle(at(mesh.m_sourcePoints, t.v[0]), at(mesh.m_sourcePoints, t.v[1]),
                 at(mesh.m_sourcePoints, t.v[2]), t.sourceCentre, t.sourceRadius2);
    circumcircle(at(mesh.m_destinationPoints, t.v[0]), at(mesh.m_destinationPoints, t.v[1]),
                 at(mesh.m_destinationPoints, t.v[2]), t.destinationCentre, t.destinationRadius2);
    mesh.m_triangles.push_back(t);
  }
  // The transformers need the provider.
  return geo->m_coordinateSystem.isEmpty() ? eOk : eNullPtr;
}

NyResult NyDbGeoData::transformToLonLatAlt(const NyGePoint3d& design, NyGePoint3d& lonLatAlt) const
{
  NyDbGeoDataPE* provider = providerOf(this);
  if (!provider) return eNotImplementedYet;
  double x = 0, y = 0, z = 0;
  const NyResult result =
      provider->transformToLonLatAlt(this, design.x, design.y, design.z, x, y, z);
  if (result == eOk) lonLatAlt = NyGePoint3d(x, y, z);
  return result;
}

NyResult NyDbGeoData::transformFromLonLatAlt(const NyGePoint3d& lonLatAlt,
                                             NyGePoint3d& design) const
{
  NyDbGeoDataPE* provider = providerOf(this);
  if (!provider) return eNotImplementedYet;
  double x = 0, y = 0, z = 0;
  const NyResult result =
      provider->transformFromLonLatAlt(this, lonLatAlt.x, lonLatAlt.y, lonLatAlt.z, x, y, z);
  if (result == eOk) design = NyGePoint3d(x, y, z);
  return result;
}

NyResult NyDbGeoData::transformByMesh(const NyGePoint2d& source, NyGePoint2d& destination) const
{
  return meshTransform(geoImpl()->m_meshInterpolation, true, source, destination);
}

NyResult NyDbGeoData::transformByMeshInverse(const NyGePoint2d& destination,
                                             NyGePoint2d& source) const
{
  return meshTransform(geoImpl()->m_meshInterpolation, false, destination, source);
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

// ---------------------------------------------------------------------------------------------
// Filing

namespace
{
int objectVersionFor(int dwgVersion)
{
  if (dwgVersion <= NyDb::kDHL_1021) return 1;
  return dwgVersion <= NyDb::kDHL_1024 ? 2 : 3;
}

// The unsigned angle between the north vector and +Y, in [0, pi].
double northAngle(const NyGeVector2d& north)
{
  return std::acos(std::max(-1.0, std::min(1.0, north.y / std::hypot(north.x, north.y))));
}

// (0, 1) turned by -angle.
NyGeVector2d northFromAngle(double angle)
{
  return NyGeVector2d(std::sin(angle), std::cos(angle));
}

// A count read from a file: negative counts are damage. The items are read one by one, so a
// count beyond the data ends in the filer's end-of-data error, not in a large allocation.
NyInt32 readCount(NyDbDwgFiler* filer)
{
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  return count;
}

constexpr size_t kCsPiece = 250;
} // namespace

NyResult NyDbGeoData::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyDbObject::dwgInFields(filer);
  NyDbGeoDataImpl* geo = geoImpl();
  int maintenance = 0;
  filer->dwgVersion(&maintenance);
  geo->m_loadedMaintenanceVersion = maintenance;
  const NyInt32 version = filer->rdInt32();
  if (version < 1 || version > 3) return eMakeMeProxy;
  geo->m_blockTableRecordId = filer->rdSoftPointerId();
  geo->m_coordinateType = filer->rdInt16();
  if (version >= 2)
  {
    geo->m_designPoint = filer->rdPoint3d();
    geo->m_referencePoint = filer->rdPoint3d();
    geo->m_horizontalUnitScale = filer->rdDouble();
    geo->m_horizontalUnits = filer->rdInt32();
    geo->m_verticalUnitScale = filer->rdDouble();
    geo->m_verticalUnits = filer->rdInt32();
    geo->m_upDirection = filer->rdVector3d();
    geo->m_northDirection = filer->rdVector2d();
    geo->m_scaleEstimationMethod = filer->rdInt32();
    geo->m_scaleFactor = filer->rdDouble();
    geo->m_doSeaLevelCorrection = filer->rdBool();
    geo->m_seaLevelElevation = filer->rdDouble();
    geo->m_coordinateProjectionRadius = filer->rdDouble();
    geo->m_coordinateSystem = filer->rdString();
    geo->m_geoRSSTag = filer->rdString();
    geo->m_observationFromTag = filer->rdString();
    geo->m_observationToTag = filer->rdString();
    geo->m_observationCoverageTag = filer->rdString();
  }
  else
  {
    geo->m_referencePoint = filer->rdPoint3d();
    geo->m_horizontalUnits = geo->m_verticalUnits = filer->rdInt32();
    geo->m_designPoint = filer->rdPoint3d();
    filer->rdPoint3d();
    geo->m_upDirection = filer->rdVector3d();
    geo->m_northDirection = northFromAngle(filer->rdDouble());
    filer->rdPoint3d();
    geo->m_coordinateSystem = filer->rdString();
    geo->m_geoRSSTag = filer->rdString();
    geo->m_horizontalUnitScale = geo->m_verticalUnitScale = filer->rdDouble();
    filer->rdString();
    filer->rdString();
    geo->m_observationFromTag = filer->rdString();
    geo->m_observationToTag = filer->rdString();
    geo->m_observationCoverageTag = filer->rdString();
  }
  geo->m_sourceMeshPoints.clear();
  geo->m_destinationMeshPoints.clear();
  for (NyInt32 n = readCount(filer); n > 0; --n)
  {
    geo->m_sourceMeshPoints.push_back(filer->rdPoint2d());
    geo->m_destinationMeshPoints.push_back(filer->rdPoint2d());
  }
  geo->m_meshFaces.clear();
  for (NyInt32 m = readCount(filer); m > 0; --m)
  {
    NyDbGeoMeshFace face;
    face.first = filer->rdInt32();
    face.second = filer->rdInt32();
    face.third = filer->rdInt32();
    geo->m_meshFaces.push_back(face);
  }
  if (version == 1 && filer->rdBool())
  {
    filer->rdBool();
    filer->rdPoint2d();
    filer->rdPoint2d();
    filer->rdInt32();
    filer->rdInt32();
    filer->rdPoint2d();
    filer->rdPoint2d();
    filer->rdBool();
    filer->rdDouble();
    filer->rdDouble();
    geo->m_scaleEstimationMethod = filer->rdInt32();
    geo->m_scaleFactor = filer->rdDouble();
    geo->m_doSeaLevelCorrection = filer->rdBool();
    geo->m_seaLevelElevation = filer->rdDouble();
    geo->m_coordinateProjectionRadius = filer->rdDouble();
  }
  return eOk;
}

void NyDbGeoData::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbGeoDataImpl* geo = geoImpl();
  const int version = objectVersionFor(filer->dwgVersion());
  filer->wrInt32(version);
  filer->wrSoftPointerId(geo->m_blockTableRecordId);
  filer->wrInt16(geo->m_coordinateType);
  const double angle = northAngle(geo->m_northDirection);
  if (version >= 2)
  {
    filer->wrPoint3d(geo->m_designPoint);
    filer->wrPoint3d(geo->m_referencePoint);
    filer->wrDouble(geo->m_horizontalUnitScale);
    filer->wrInt32(geo->m_horizontalUnits);
    filer->wrDouble(geo->m_verticalUnitScale);
    filer->wrInt32(geo->m_verticalUnits);
    filer->wrVector3d(geo->m_upDirection);
    filer->wrVector2d(geo->m_northDirection);
    filer->wrInt32(geo->m_scaleEstimationMethod);
    filer->wrDouble(geo->m_scaleFactor);
    filer->wrBool(geo->m_doSeaLevelCorrection);
    filer->wrDouble(geo->m_seaLevelElevation);
    filer->wrDouble(geo->m_coordinateProjectionRadius);
    filer->wrString(geo->m_coordinateSystem);
    filer->wrString(geo->m_geoRSSTag);
    filer->wrString(geo->m_observationFromTag);
    filer->wrString(geo->m_observationToTag);
    filer->wrString(geo->m_observationCoverageTag);
  }
  else
  {
    filer->wrPoint3d(geo->m_referencePoint);
    filer->wrInt32(geo->m_horizontalUnits);
    filer->wrPoint3d(geo->m_designPoint);
    filer->wrPoint3d(NyGePoint3d(0, 0, 0));
    filer->wrVector3d(geo->m_upDirection);
    filer->wrDouble(angle);
    filer->wrPoint3d(NyGePoint3d(1, 1, 1));
    filer->wrString(geo->m_coordinateSystem);
    filer->wrString(geo->m_geoRSSTag);
    filer->wrDouble(geo->m_horizontalUnitScale);
    filer->wrString(NyString());
    filer->wrString(NyString());
    filer->wrString(geo->m_observationFromTag);
    filer->wrString(geo->m_observationToTag);
    filer->wrString(geo->m_observationCoverageTag);
  }
  filer->wrInt32(static_cast<NyInt32>(geo->m_sourceMeshPoints.size()));
  for (size_t i = 0; i < geo->m_sourceMeshPoints.size(); ++i)
  {
    filer->wrPoint2d(geo->m_sourceMeshPoints[i]);
    filer->wrPoint2d(i < geo->m_destinationMeshPoints.size() ? geo->m_destinationMeshPoints[i]
                                                             : NyGePoint2d());
  }
  filer->wrInt32(static_cast<NyInt32>(geo->m_meshFaces.size()));
  for (const NyDbGeoMeshFace& face : geo->m_meshFaces)
  {
    filer->wrInt32(face.first);
    filer->wrInt32(face.second);
    filer->wrInt32(face.third);
  }
  if (version == 1)
  {
    const NyGePoint2d swapped(geo->m_referencePoint.y, geo->m_referencePoint.x);
    filer->wrBool(true);
    filer->wrBool(false);
    filer->wrPoint2d(swapped);
    filer->wrPoint2d(swapped);
    filer->wrInt32(0);
    filer->wrInt32(0);
    filer->wrPoint2d(NyGePoint2d());
    filer->wrPoint2d(NyGePoint2d());
    filer->wrBool(false);
    filer->wrDouble(angle * 180.0 / kPi);
    filer->wrDouble(angle);
    filer->wrInt32(geo->m_scaleEstimationMethod);
    filer->wrDouble(geo->m_scaleFactor);
    filer->wrBool(geo->m_doSeaLevelCorrection);
    filer->wrDouble(geo->m_seaLevelElevation);
    filer->wrDouble(geo->m_coordinateProjectionRadius);
  }
}

void NyDbGeoData::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  const NyDbGeoDataImpl* geo = geoImpl();
  filer->wrSubclassMarker(isA()->name());
  const int version = objectVersionFor(filer->dwgVersion());
  auto writeCoordinateSystem = [&]
  {
    const std::wstring text(geo->m_coordinateSystem.c_str());
    size_t p = 0;
    for (; text.size() - p > kCsPiece; p += kCsPiece)
      filer->wrString(303, NyString(text.substr(p, kCsPiece).c_str()));
    filer->wrString(301, NyString(text.substr(p).c_str()));
  };
  filer->wrInt32(90, version);
  if (version >= 2)
  {
    filer->wrObjectId(330, geo->m_blockTableRecordId);
    filer->wrInt16(70, geo->m_coordinateType);
    filer->wrPoint3d(10, geo->m_designPoint);
    filer->wrPoint3d(11, geo->m_referencePoint);
    filer->wrDouble(40, geo->m_horizontalUnitScale);
    filer->wrInt32(91, geo->m_horizontalUnits);
    filer->wrDouble(41, geo->m_verticalUnitScale);
    filer->wrInt32(92, geo->m_verticalUnits);
    filer->wrVector3d(210, geo->m_upDirection);
    filer->wrVector2d(12, geo->m_northDirection);
    filer->wrInt32(95, geo->m_scaleEstimationMethod);
    filer->wrDouble(141, geo->m_scaleFactor);
    filer->wrBool(294, geo->m_doSeaLevelCorrection);
    filer->wrDouble(142, geo->m_seaLevelElevation);
    filer->wrDouble(143, geo->m_coordinateProjectionRadius);
    writeCoordinateSystem();
    filer->wrString(302, geo->m_geoRSSTag);
    filer->wrString(305, geo->m_observationFromTag);
    filer->wrString(306, geo->m_observationToTag);
    filer->wrString(307, geo->m_observationCoverageTag);
    filer->wrInt32(93, static_cast<NyInt32>(geo->m_sourceMeshPoints.size()));
    for (size_t i = 0; i < geo->m_sourceMeshPoints.size(); ++i)
    {
      filer->wrPoint2d(13, geo->m_sourceMeshPoints[i]);
      filer->wrPoint2d(14, geo->m_destinationMeshPoints[i]);
    }
  }
  else
  {
    const double angle = northAngle(geo->m_northDirection);
    filer->wrInt16(70, geo->m_coordinateType);
    filer->wrObjectId(330, geo->m_blockTableRecordId);
    filer->wrDouble(40, geo->m_referencePoint.x);
    filer->wrDouble(41, geo->m_referencePoint.y);
    filer->wrDouble(42, geo->m_referencePoint.z);
    filer->wrInt32(91, geo->m_horizontalUnits);
    filer->wrPoint3d(10, geo->m_designPoint);
    filer->wrPoint3d(11, NyGePoint3d(0, 0, 0));
    filer->wrVector3d(210, geo->m_upDirection);
    filer->wrAngle(52, angle);
    filer->wrDouble(43, 1.0);
    filer->wrDouble(44, 1.0);
    filer->wrDouble(45, 1.0);
    writeCoordinateSystem();
    filer->wrString(302, geo->m_geoRSSTag);
    filer->wrDouble(46, geo->m_horizontalUnitScale);
    filer->wrString(303, NyString());
    filer->wrString(304, NyString());
    filer->wrString(305, geo->m_observationFromTag);
    filer->wrString(306, geo->m_observationToTag);
    filer->wrString(307, geo->m_observationCoverageTag);
    filer->wrInt32(93, static_cast<NyInt32>(geo->m_sourceMeshPoints.size()));
    for (size_t i = 0; i < geo->m_sourceMeshPoints.size(); ++i)
    {
      filer->wrPoint2d(12, geo->m_sourceMeshPoints[i]);
      filer->wrPoint2d(13, geo->m_destinationMeshPoints[i]);
    }
  }
  filer->wrInt32(96, static_cast<NyInt32>(geo->m_meshFaces.size()));
  for (const NyDbGeoMeshFace& face : geo->m_meshFaces)
  {
    filer->wrInt32(97, face.first);
    filer->wrInt32(98, face.second);
    filer->wrInt32(99, face.third);
  }
  if (version == 1)
  {
    const double angle = northAngle(geo->m_northDirection);
    const NyGePoint2d swapped(geo->m_referencePoint.y, geo->m_referencePoint.x);
    filer->wrString(3, NyString(L"CIVIL3D_DATA_BEGIN"));
    filer->wrBool(292, false);
    filer->wrPoint2d(14, swapped);
    filer->wrPoint2d(15, swapped);
    filer->wrInt32(93, 0);
    filer->wrInt32(94, 0);
    filer->wrBool(293, false);
    filer->wrPoint2d(16, NyGePoint2d());
    filer->wrPoint2d(17, NyGePoint2d());
    filer->wrAngle(54, angle);
    filer->wrDouble(140, angle);
    filer->wrInt32(95, geo->m_scaleEstimationMethod);
    filer->wrDouble(141, geo->m_scaleFactor);
    filer->wrBool(294, geo->m_doSeaLevelCorrection);
    filer->wrDouble(142, geo->m_seaLevelElevation);
    filer->wrDouble(143, geo->m_coordinateProjectionRadius);
    filer->wrString(4, NyString(L"CIVIL3D_DATA_END"));
  }
}

NyResult NyDbGeoData::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(isA()->name())) return eMakeMeProxy;
  NyDbGeoDataImpl* geo = geoImpl();
  int maintenance = 0;
  filer->dwgVersion(&maintenance);
  geo->m_loadedMaintenanceVersion = maintenance;
  geo->m_sourceMeshPoints.clear();
  geo->m_destinationMeshPoints.clear();
  geo->m_meshFaces.clear();
  if (filer->atEndOfSubclass() || filer->nextItem() != 90) return eInvalidGroupCode;
  const NyInt32 version = filer->rdInt32();
  if (version < 1 || version > 3) return eMakeMeProxy;
  NyString pending;
  bool inCivilSection = false;
  NyDbGeoMeshFace* face = nullptr;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    NyGePoint3d p3;
    NyGePoint2d p2;
    NyGeVector3d v3;
    NyGeVector2d v2;
    NyString text;
    if (inCivilSection)
    {
      switch (code)
      {
      case 95:
        geo->m_scaleEstimationMethod = filer->rdInt32();
        break;
      case 141:
        geo->m_scaleFactor = filer->rdDouble();
        break;
      case 294:
        geo->m_doSeaLevelCorrection = filer->rdBool();
        break;
      case 142:
        geo->m_seaLevelElevation = filer->rdDouble();
        break;
      case 143:
        geo->m_coordinateProjectionRadius = filer->rdDouble();
        break;
      case 4:
        inCivilSection = false;
        break;
      default:
        break;
      }
      continue;
    }
    switch (code)
    {
    case 10:
      filer->rdPoint3d(p3);
      geo->m_designPoint = p3;
      break;
    case 11:
      filer->rdPoint3d(p3);
      if (version >= 2) geo->m_referencePoint = p3;
      break;
    case 40:
      if (version >= 2)
        geo->m_horizontalUnitScale = filer->rdDouble();
      else
        geo->m_referencePoint.x = filer->rdDouble();
      break;
    case 41:
      if (version >= 2)
        geo->m_verticalUnitScale = filer->rdDouble();
      else
        geo->m_referencePoint.y = filer->rdDouble();
      break;
    case 42:
      geo->m_referencePoint.z = filer->rdDouble();
      break;
    case 46:
      geo->m_horizontalUnitScale = geo->m_verticalUnitScale = filer->rdDouble();
      break;
    case 52:
      geo->m_northDirection = northFromAngle(filer->rdAngle());
      break;
    case 70:
      geo->m_coordinateType = filer->rdInt16();
      break;
    case 91:
      geo->m_horizontalUnits = filer->rdInt32();
      if (version == 1) geo->m_verticalUnits = geo->m_horizontalUnits;
      break;
    case 92:
      geo->m_verticalUnits = filer->rdInt32();
      break;
    case 95:
      geo->m_scaleEstimationMethod = filer->rdInt32();
      break;
    case 12:
      if (version >= 2)
      {
        filer->rdVector2d(v2);
        geo->m_northDirection = v2;
      }
      else
      {
        filer->rdPoint2d(p2);
        geo->m_sourceMeshPoints.push_back(p2);
      }
      break;
    case 13:
      filer->rdPoint2d(p2);
      (version >= 2 ? geo->m_sourceMeshPoints : geo->m_destinationMeshPoints).push_back(p2);
      break;
    case 14:
      filer->rdPoint2d(p2);
      if (version >= 2) geo->m_destinationMeshPoints.push_back(p2);
      break;
    case 210:
      filer->rdVector3d(v3);
      geo->m_upDirection = v3;
      break;
    case 141:
      geo->m_scaleFactor = filer->rdDouble();
      break;
    case 142:
      geo->m_seaLevelElevation = filer->rdDouble();
      break;
    case 143:
      geo->m_coordinateProjectionRadius = filer->rdDouble();
      break;
    case 294:
      geo->m_doSeaLevelCorrection = filer->rdBool();
      break;
    case 330:
      geo->m_blockTableRecordId = filer->rdObjectId();
      break;
    case 302:
      filer->rdString(geo->m_geoRSSTag);
      break;
    case 305:
      filer->rdString(geo->m_observationFromTag);
      break;
    case 306:
      filer->rdString(geo->m_observationToTag);
      break;
    case 307:
      filer->rdString(geo->m_observationCoverageTag);
      break;
    case 303:
      filer->rdString(text);
      if (version >= 2)
        pending += text;
      else
        geo->m_coordinateSystem += text;
      break;
    case 301:
      filer->rdString(text);
      if (version >= 2)
        geo->m_coordinateSystem = pending + text;
      else
        geo->m_coordinateSystem += text;
      break;
    case 97:
      geo->m_meshFaces.push_back(NyDbGeoMeshFace());
      face = &geo->m_meshFaces.back();
      face->first = filer->rdInt32();
      break;
    case 98:
      // A second or third index before any first one belongs to no face.
      if (face) face->second = filer->rdInt32();
      break;
    case 99:
      if (face) face->third = filer->rdInt32();
      break;
    case 3:
      inCivilSection = version == 1;
      break;
    default:
      break;
    }
  }
  if (geo->m_sourceMeshPoints.size() != geo->m_destinationMeshPoints.size())
  {
    geo->m_sourceMeshPoints.clear();
    geo->m_destinationMeshPoints.clear();
    geo->m_meshFaces.clear();
  }
  return eOk;
}
