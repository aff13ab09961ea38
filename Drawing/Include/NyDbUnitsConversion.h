// NyDbUnitsConversion: the drawing units values and the factor between two of them.
#ifndef NY_DB_UNITS_CONVERSION_H
#define NY_DB_UNITS_CONVERSION_H

namespace NyDb
{
// Drawing units (INSUNITS and the units of geographic data).
enum UnitsValue
{
  kUnitsUndefined = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsMiles = 3,
  kUnitsMillimeters = 4,
  kUnitsCentimeters = 5,
  kUnitsMeters = 6,
  kUnitsKilometers = 7,
  kUnitsMicroinches = 8,
  kUnitsMils = 9,
  kUnitsYards = 10,
  kUnitsAngstroms = 11,
  kUnitsNanometers = 12,
  kUnitsMicrons = 13,
  kUnitsDecimeters = 14,
  kUnitsDekameters = 15,
  kUnitsHectometers = 16,
  kUnitsGigameters = 17,
  kUnitsAstronomical = 18,
  kUnitsLightYears = 19,
  kUnitsParsecs = 20,
  kUnitsUSSurveyFeet = 21,
  kUnitsUSSurveyInch = 22,
  kUnitsUSSurveyYard = 23,
  kUnitsUSSurveyMile = 24,
  kUnitsMax = kUnitsUSSurveyMile
};
} // namespace NyDb

// Metres per unit of `from` divided by metres per unit of `to`; 1.0 when either is outside 1 to
// 24.
double nyDbUnitsConversion(int from, int to);

#endif
