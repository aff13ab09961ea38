// NyUnitsFormatter: distances and angles to text in the drafting forms (scientific, decimal,
// engineering, architectural, fractional; degrees, degrees-minutes-seconds, grads, radians,
// surveyor's bearings) and back, and the interface the databases' formatters implement.
#ifndef NY_UNITS_FORMATTER_H
#define NY_UNITS_FORMATTER_H

#include "NyRxObject.h"
#include "NyString.h"

class NyUnitsFormatter : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyUnitsFormatter);

  virtual NyString formatColor(const NyRxObject* color) const = 0;
  virtual NyRxObjectPtr unformatColor(const NyString& text) const = 0;
  virtual NyString formatLinear(double value) const = 0;
  virtual double unformatLinear(const NyString& text) const = 0;
  virtual NyString formatAngle(double radians) const = 0;
  virtual double unformatAngle(const NyString& text) const = 0;

  // Linear units: 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
  // (others decimal). Zero suppression: 4 drops the leading zero below 1, 8 trailing zeros; the
  // low two bits govern zero feet and inches under the current rule. Unit mode 0 writes
  // 1'-6 1/2", other values 1'6-1/2". Separators may be null.
  static NyString formatLinear(double value, int units, int precision, int zeroSuppression,
                               int unitMode, const wchar_t* decimalSeparator,
                               const wchar_t* thousandsSeparator, bool round);
  // Square drawing units; engineering and architectural units as square inches and feet.
  static NyString formatArea(double value, int units, int precision, int zeroSuppression,
                             int unitMode, const wchar_t* decimalSeparator,
                             const wchar_t* thousandsSeparator);
  // Angular units: 0 degrees, 1 degrees-minutes-seconds, 2 grads, 3 radians, 4 surveyor's
  // (others degrees). The angle is brought into one turn first.
  static NyString formatAngle(double radians, int units, int precision, int zeroSuppression,
                              int unitMode, const wchar_t* decimalSeparator);
  // The same without bringing the angle into one turn.
  static NyString formatAngleUnbounded(double radians, int units, int precision,
                                       int zeroSuppression, int unitMode,
                                       const wchar_t* decimalSeparator);

  // The process-wide rule for zero feet and inches: 1 the field rule (bit 1 suppresses zero
  // feet, bit 2 zero inches), anything else the DIMZIN rule. Not locked.
  static void setZeroSuppressionRule(int rule);
  static int zeroSuppressionRule();

  // Parsing: NyError(eInvalidInput) for any text not accepted. Distances come back in inches
  // when written in feet; angles in radians within [0, 2 pi).
  static double unformatLinearText(const NyString& text);
  static double unformatAngleText(const NyString& text);
  static int unformatInteger(const NyString& text, int minimum, int maximum);
};

#endif
