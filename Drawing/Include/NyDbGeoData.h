// NyDbGeoData: the geographic location of a drawing: design and reference points, units,
// directions, a coordinate-system definition, scale and sea-level settings, tags, a mesh of
// point pairs, and the transforms derived from them. The drawing's object lives in the model
// space block's extension dictionary under "ACAD_GEOGRAPHICDATA". Coordinate-system work needs
// an outside provider; without one those calls answer eNotImplementedYet (or eNullPtr for the
// transformers).
#ifndef NY_DB_GEO_DATA_H
#define NY_DB_GEO_DATA_H

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbObject.h"

#include <vector>

class NyDbGeoDataImpl;

// A triangle of the mesh: three indices into the mesh point arrays.
struct NyDbGeoMeshFace
{
  int first = 0;
  int second = 0;
  int third = 0;
};

class NyDbGeoData;

// The coordinate-system provider's interface, installed as a protocol extension of
// NyDbGeoData. None is installed here; without one the calls that need it answer
// eNotImplementedYet.
class NyDbGeoDataPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbGeoDataPE);

  virtual NyResult transformFromLonLatAlt(const NyDbGeoData* geo, const double& longitude,
                                          const double& latitude, const double& altitude, double& x,
                                          double& y, double& z) = 0;
  virtual NyResult transformToLonLatAlt(const NyDbGeoData* geo, const double& x, const double& y,
                                        const double& z, double& longitude, double& latitude,
                                        double& altitude) = 0;
  virtual bool isCoordinateSystemValid(const NyString& definition) = 0;
  virtual NyResult resolveCoordinateSystem(const NyDbGeoData* geo, const NyString& definition,
                                           NyString& resolved) = 0;
  virtual NyResult beforeCoordinateSystemChange(const NyDbGeoData* geo,
                                                const NyString& newDefinition) = 0;
  virtual NyResult afterCoordinateSystemChange(const NyDbGeoData* geo,
                                               const NyString& oldDefinition) = 0;
  virtual NyResult reserved() = 0;

protected:
  NyDbGeoDataPE() = default;
};

class NyDbGeoData : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbGeoData);

  enum CoordinateType
  {
    kCoordTypeUnknown = 0,
    kCoordTypeLocal = 1,
    kCoordTypeGrid = 2,
    kCoordTypeGeographic = 3
  };

  NyDbGeoData();

  NyDbObjectId blockTableRecordId() const;
  // eNoDatabase for the null id, eInvalidInput for a block other than its database's model
  // space.
  NyResult setBlockTableRecordId(const NyDbObjectId& blockId);
  int coordinateType() const;
  NyResult setCoordinateType(int type);
  NyGePoint3d designPoint() const;
  NyResult setDesignPoint(const NyGePoint3d& point);
  NyGePoint3d referencePoint() const;
  NyResult setReferencePoint(const NyGePoint3d& point);
  // Setting a scale makes the units undefined; setting units sets their scale to metres.
  double horizontalUnitScale() const;
  NyResult setHorizontalUnitScale(double scale);
  int horizontalUnits() const;
  NyResult setHorizontalUnits(int units);
  double verticalUnitScale() const;
  NyResult setVerticalUnitScale(double scale);
  int verticalUnits() const;
  NyResult setVerticalUnits(int units);
  NyGeVector3d upDirection() const;
  // eInvalidInput for a zero vector (before the write check); stored normalised.
  NyResult setUpDirection(const NyGeVector3d& up);
  // The signed angle from +Y to north, counter-clockwise positive.
  double northDirection() const;
  NyGeVector2d northDirectionVector() const;
  NyResult setNorthDirectionVector(const NyGeVector2d& north);
  int scaleEstimationMethod() const;
  NyResult setScaleEstimationMethod(int method);
  double scaleFactor() const;
  NyResult setScaleFactor(double factor);
  bool doSeaLevelCorrection() const;
  NyResult setDoSeaLevelCorrection(bool correct);
  double seaLevelElevation() const;
  NyResult setSeaLevelElevation(double elevation);
  double coordinateProjectionRadius() const;
  NyResult setCoordinateProjectionRadius(double radius);
  NyString coordinateSystem() const;
  // eNoDatabase without a database; the stored text is eOk; else the provider is needed.
  NyResult setCoordinateSystem(const NyString& definition);
  NyString geoRSSTag() const;
  NyResult setGeoRSSTag(const NyString& tag);
  NyString observationFromTag() const;
  NyResult setObservationFromTag(const NyString& tag);
  NyString observationToTag() const;
  NyResult setObservationToTag(const NyString& tag);
  NyString observationCoverageTag() const;
  NyResult setObservationCoverageTag(const NyString& tag);

  int numMeshPoints() const;
  NyResult getMeshPointMap(int index, NyGePoint2d& source, NyGePoint2d& destination) const;
  NyResult getMeshPointMaps(std::vector<NyGePoint2d>& sources,
                            std::vector<NyGePoint2d>& destinations) const;
  // NyError(eInvalidIndex) for an index past the end.
  NyResult addMeshPointMap(int index, const NyGePoint2d& source, const NyGePoint2d& destination);
  NyResult setMeshPointMaps(const std::vector<NyGePoint2d>& sources,
                            const std::vector<NyGePoint2d>& destinations);
  void resetMeshPointMaps();
  int numMeshFaces() const;
  NyResult getMeshFace(int index, int& first, int& second, int& third) const;
  NyResult addMeshFace(int index, int first, int second, int third);

  const NyGeMatrix3d& geoMatrix() const;
  const NyGeMatrix3d& geoMatrixInverse() const;
  const NyGeMatrix3d& gridMatrix() const;
  const NyGeMatrix3d& gridMatrixInverse() const;
  // Rebuilds the matrices; eNullPtr when a coordinate system is stored and no provider makes
  // its transformers.
  NyResult updateTransformationMatrix();
  NyResult transformToLonLatAlt(const NyGePoint3d& design, NyGePoint3d& lonLatAlt) const;
  NyResult transformFromLonLatAlt(const NyGePoint3d& lonLatAlt, NyGePoint3d& design) const;
  // Barycentric interpolation in the mesh triangle that holds the point (as of the last
  // updateTransformationMatrix); eInvalidInput when no triangle does.
  NyResult transformByMesh(const NyGePoint2d& source, NyGePoint2d& destination) const;
  NyResult transformByMeshInverse(const NyGePoint2d& destination, NyGePoint2d& source) const;

  // Filing: object version 1 up to AC1021, 2 for AC1024, 3 later; readers take all three and
  // answer eMakeMeProxy for others.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  // Stores the object in the host block's extension dictionary; the id through `newId`.
  NyResult postToDb(NyDbObjectId& newId);
  // Takes the object out of the host block's extension dictionary (not erased).
  NyResult eraseFromDb();

  NyDbGeoDataImpl* geoImpl() const;

protected:
  explicit NyDbGeoData(NyDbGeoDataImpl* impl);
};
typedef NySmartPtr<NyDbGeoData> NyDbGeoDataPtr;

// The drawing's geographic data: eNoDatabase, eKeyNotFound (model space, its extension
// dictionary or the entry missing; the id is null only in the last case) or eOk.
NyResult nyDbGetGeoDataObjId(NyDbDatabase* db, NyDbObjectId& id);

#endif
