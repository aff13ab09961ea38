// NyUnitsFormatter: the drafting forms of distances and angles, written and read back.
#include "NyUnitsFormatter.h"

#include "NyDoubleConversion.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>
#include <cwchar>
#include <string>

NY_NO_CONS_DEFINE_MEMBERS(NyUnitsFormatter, NyRxObject)

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;
const wchar_t kFeetMark = L'\'';
const wchar_t kInchMark = L'"';

int g_zeroSuppressionRule = 0;

const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::wstring wideOf(const NyString& text)
{
  return std::wstring(text.c_str());
}

std::wstring fixedText(double value, int precision)
{
  return wideOf(nyFormatDouble('f', precision, 0, value));
}

std::wstring intText(long long value)
{
  return std::to_wstring(value);
}

bool suppressZeroFeet(int zeroSuppression)
{
  const int z = zeroSuppression & 3;
  if (g_zeroSuppressionRule == 1) return (z & 1) != 0;
  return z == 0 || z == 3;
}

bool suppressZeroInches(int zeroSuppression)
{
  const int z = zeroSuppression & 3;
  if (g_zeroSuppressionRule == 1) return (z & 2) != 0;
  return z == 0 || z == 2;
}

bool isNullOrEmpty(const wchar_t* text)
{
  return !text || !*text;
}

std::wstring formatDecimal(int precision, int zeroSuppression, const wchar_t* decimalSeparator,
                           const wchar_t* thousandsSeparator, double x)
{
  std::wstring text = fixedText(std::fabs(x), precision);
  if ((zeroSuppression & 8) && precision > 0 && text.find(L'.') != std::wstring::npos)
  {
    while (!text.empty() && text.back() == L'0')
      text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
  }
  if ((zeroSuppression & 4) && x < 1 && text.size() >= 2 && text[0] == L'0') text.erase(0, 1);
  size_t point = text.find(L'.');
  if (point == std::wstring::npos) point = text.size();
  if (!isNullOrEmpty(decimalSeparator) && std::wcscmp(decimalSeparator, L".") != 0 &&
      point < text.size())
    text.replace(point, 1, decimalSeparator);
  if (!isNullOrEmpty(thousandsSeparator) &&
      (isNullOrEmpty(decimalSeparator) || std::wcscmp(thousandsSeparator, decimalSeparator) != 0) &&
      std::fabs(x) >= 1000)
  {
    for (long at = static_cast<long>(point) - 3; at >= 1; at -= 3)
      text.insert(static_cast<size_t>(at), thousandsSeparator);
  }
  if (x < 0) text.insert(0, L"-");
  return text;
}

int clampPrecision(int precision, double x)
{
  if (std::fabs(x) <= 1e-16) return precision < 15 ? precision : 15;
  if (x < 0) return precision;
  const double logarithm = std::log10(x);
  int digits = static_cast<int>(std::ceil(logarithm));
  if (std::fabs(logarithm - std::round(logarithm)) < 1e-16 &&
      static_cast<double>(digits) == std::round(logarithm))
    digits += 1;
  if (digits > 16) return 0;
  if (digits + precision > 16) return 16 - digits;
  return precision;
}

std::wstring scientific(double value, int precision)
{
  if (precision > 15) precision = 15;
  std::wstring text = wideOf(nyFormatDouble('E', precision, 0, value));
  if (text.size() >= 3 && text[text.size() - 3] == L'0') text.erase(text.size() - 3, 1);
  return text;
}

void splitFraction(int precision, double value, long long& whole, long long& numerator,
                   long long& denominator)
{
  double d = std::ldexp(1.0, precision);
  const double c = std::floor(0.5 + d * value);
  whole = static_cast<long long>(std::floor(c / d));
  numerator = static_cast<long long>(d * (c / d - static_cast<double>(whole)));
  long long den = static_cast<long long>(d);
  while (numerator != 0 && numerator % 2 == 0)
  {
    numerator /= 2;
    den /= 2;
  }
  denominator = den;
}

std::wstring formatFeetInches(bool negative, long long feet, long long wholeInches,
                              long long numerator, long long denominator, int zeroSuppression,
                              int unitMode)
{
  std::wstring text = negative ? L"-" : L"";
  const bool feetShown = feet > 0 || !suppressZeroFeet(zeroSuppression);
  if (feetShown) text += intText(feet) + kFeetMark;
  if (wholeInches == 0 && numerator == 0)
  {
    if (negative && feet == 0) text.erase(0, 1);
    if (!suppressZeroInches(zeroSuppression) || !feetShown)
    {
      if (unitMode == 0 && feetShown) text += L"-";
      text += L"0";
      text += kInchMark;
    }
    return text;
  }
  if (unitMode == 0 && feetShown) text += L"-";
  bool inchesWritten = false;
  if (wholeInches != 0 || feetShown || !suppressZeroFeet(zeroSuppression))
  {
    text += intText(wholeInches);
    inchesWritten = true;
  }
  if (numerator != 0)
  {
    if (feetShown || inchesWritten) text += unitMode != 0 ? L"-" : L" ";
    text += intText(numerator) + L"/" + intText(denominator);
  }
  text += kInchMark;
  return text;
}

std::wstring formatLinearText(double value, int units, int precision, int zeroSuppression,
                              int unitMode, const wchar_t* decimalSeparator,
                              const wchar_t* thousandsSeparator, bool round)
{
  std::wstring text;
  const bool negative = value < 0;
  if (negative)
  {
    text = L"-";
    value = -value;
  }
  if (precision < 0) precision = 0;

  switch (units)
  {
  case 1:
    break;
  case 2:
    if (value > 9999999999999998.0) units = 1;
    break;
  case 3:
    if (value > 25769803775.0) units = 1;
    break;
  case 4:
    if (value > 25769803776.0 - std::ldexp(1.0, -precision)) units = 1;
    break;
  case 5:
    if (value > 2147483647.0) units = 1;
    break;
  default:
    units = value > 9999999999999998.0 ? 1 : 2;
    break;
  }

  if (units == 1) return text + scientific(value, precision);

  if (units == 2)
  {
    int p = clampPrecision(precision, value);
    if (round)
    {
      if (p > 15) p = 15;
      value = std::round(value * kPowersOfTen[p]) / kPowersOfTen[p];
    }
    const std::wstring digits =
        formatDecimal(p, zeroSuppression, decimalSeparator, thousandsSeparator, value);
    if (value < 0.5 / std::pow(10.0, p)) return digits;
    return text + digits;
  }

  if (units == 3)
  {
    const double scale = std::pow(10.0, precision);
    value = std::floor(0.5 + value * scale) / scale;
    const long long feet = static_cast<long long>(value / 12);
    const double inches = value - 12.0 * static_cast<double>(feet);
    const int p = clampPrecision(precision, inches);
    const bool feetShown = feet > 0 || !suppressZeroFeet(zeroSuppression);
    if (feetShown) text += intText(feet) + kFeetMark;
    const bool inchesZero = inches < 0.5 / std::pow(10.0, p);
    if (inchesZero && negative && feet == 0 && !text.empty() && text[0] == L'-') text.erase(0, 1);
    if (!(inchesZero && suppressZeroInches(zeroSuppression) && feetShown))
    {
      const std::wstring digits =
          formatDecimal(p, zeroSuppression, decimalSeparator, thousandsSeparator, inches);
      if (unitMode == 0 && feetShown) text += L"-";
      text += digits;
      if (!digits.empty()) text += kInchMark;
    }
    return text;
  }

  if (units == 4)
  {
    const double k = std::pow(12.0, precision);
    const double r = precision > 8 ? value + 0.5 / k : std::floor(0.5 + value * k) / k;
    long long feet = static_cast<long long>(r / 12);
    const double inches = value - 12.0 * static_cast<double>(feet);
    long long whole, numerator, denominator;
    splitFraction(precision, inches, whole, numerator, denominator);
    if (whole == 12)
    {
      ++feet;
      whole = 0;
    }
    return formatFeetInches(negative, feet, whole, numerator, denominator, zeroSuppression,
                            unitMode);
  }

  // Fractional.
  long long whole, numerator, denominator;
  splitFraction(precision, value, whole, numerator, denominator);
  if (whole == 0 && numerator == 0) return L"0";
  if (whole != 0) text += intText(whole);
  if (numerator != 0)
  {
    if (whole != 0) text += unitMode != 0 ? L"-" : L" ";
    text += intText(numerator) + L"/" + intText(denominator);
  }
  return text;
}

double degMinSecUnit(int precision)
{
  if (precision <= 0) return 1;
  if (precision <= 2) return 60;
  if (precision <= 4) return 3600;
  return 3600 * std::pow(10.0, precision - 4);
}

std::wstring formatDegMinSec(double degreesValue, int precision)
{
  const double s = degMinSecUnit(precision);
  const double c = std::floor(0.5 + degreesValue * s);
  const double degrees = std::floor(c / s);
  const double e = std::floor(0.5 + 60 * (c / s - degrees) * s);
  const double minutes = std::floor(e / s);
  const double seconds = 60 * (e / s - minutes);
  std::wstring text = intText(static_cast<long long>(degrees)) + L"d";
  if (precision <= 0) return text;
  text += intText(static_cast<long long>(minutes)) + kFeetMark;
  if (precision <= 2) return text;
  text += fixedText(seconds, precision <= 4 ? 0 : precision - 4);
  text += kInchMark;
  return text;
}

std::wstring formatSurveyor(double t, int precision, int unitMode)
{
  double v = 360 * t;
  if (precision > 18) precision = 18;
  const double s = degMinSecUnit(precision);
  const double half = 0.5 / s;
  v = std::floor(0.5 + v * s) / s;
  const wchar_t* space = unitMode == 0 ? L" " : L"";
  if (std::fabs(v - 180) <= half) return precision > 0 ? L"W" : L"S 90d W";
  if (std::fabs(v) <= half || std::fabs(v - 360) <= half) return precision > 0 ? L"E" : L"N 90d E";
  std::wstring text;
  const bool north = v < 180;
  const double axis = north ? 90 : 270;
  text = north ? L"N" : L"S";
  if (std::fabs(v - axis) <= half)
  {
    if (precision == 0) text += L" 0d E";
    return text;
  }
  double bearing;
  const wchar_t* letter;
  if (north)
  {
    bearing = v < 90 ? 90 - v : v - 90;
    letter = v < 90 ? L"E" : L"W";
  }
  else
  {
    bearing = v < 270 ? 270 - v : v - 270;
    letter = v < 270 ? L"W" : L"E";
  }
  text += space;
  text += formatDegMinSec(bearing, precision);
  text += space;
  text += letter;
  return text;
}

std::wstring formatAngleText(double turns, int units, int precision, int zeroSuppression,
                             int unitMode, const wchar_t* decimalSeparator)
{
  if (precision < 0) precision = 0;
  if (zeroSuppression >= 0 && zeroSuppression <= 3) zeroSuppression *= 4;
  switch (units)
  {
  case 1:
    return formatDegMinSec(360 * turns, precision > 18 ? 18 : precision);
  case 2:
  {
    const double v = 400 * turns;
    return formatDecimal(clampPrecision(precision, v), zeroSuppression, decimalSeparator, nullptr,
                         v) +
           L"g";
  }
  case 3:
  {
    const double v = kTwoPi * turns;
    return formatDecimal(clampPrecision(precision, v), zeroSuppression, decimalSeparator, nullptr,
                         v) +
           L"r";
  }
  case 4:
    return formatSurveyor(turns, precision, unitMode);
  default:
  {
    const double v = 360 * turns;
    return formatDecimal(clampPrecision(precision, v), zeroSuppression, decimalSeparator, nullptr,
                         v);
  }
  }
}

// ---- Parsing ----

[[noreturn]] void invalid()
{
  throw NyError(eInvalidInput);
}

bool isDigit(wchar_t ch)
{
  return ch >= L'0' && ch <= L'9';
}

// Reads one or more digits; none is an error.
double parseDigits(const wchar_t*& at)
{
  if (!isDigit(*at)) invalid();
  double value = 0;
  while (isDigit(*at))
    value = value * 10 + (*at++ - L'0');
  return value;
}

double parseNumber(const wchar_t*& at, bool* sawPoint = nullptr)
{
  double value = 0;
  if (*at != L'.') value = parseDigits(at);
  bool point = false;
  if (*at == L'.')
  {
    ++at;
    point = true;
    double scale = 0.1;
    while (isDigit(*at))
    {
      value += (*at++ - L'0') * scale;
      scale /= 10;
    }
  }
  if (*at == L'e' || *at == L'E')
  {
    ++at;
    bool negative = false;
    if (*at == L'+')
      ++at;
    else if (*at == L'-')
    {
      negative = true;
      ++at;
    }
    if (isDigit(*at))
    {
      const double exponent = parseDigits(at);
      value *= std::pow(10.0, negative ? -exponent : exponent);
    }
  }
  if (sawPoint) *sawPoint = point;
  return value;
}

bool isWhole(double value)
{
  return value == std::floor(value);
}

double parseDegMinSec(const wchar_t*& at)
{
  bool negative = false;
  if (*at == L'-')
  {
    negative = true;
    ++at;
  }
  else if (*at == L'+')
    ++at;
  bool haveDegrees = false, haveMinutes = false, haveSeconds = false, havePlain = false;
  double degrees = 0, minutes = 0, seconds = 0, plain = 0;
  for (int part = 0; part < 3; ++part)
  {
    if (!isDigit(*at) && *at != L'.') break;
    const double number = parseNumber(at);
    if (*at == L'd' || *at == L'D')
    {
      if (haveMinutes || haveSeconds) invalid();
      ++at;
      degrees = number;
      haveDegrees = true;
    }
    else if (*at == kFeetMark)
    {
      if (haveSeconds) invalid();
      ++at;
      minutes = number;
      haveMinutes = true;
    }
    else if (*at == kInchMark)
    {
      ++at;
      seconds = number;
      haveSeconds = true;
    }
    else
    {
      plain = number;
      havePlain = true;
    }
  }
  const bool marked = haveDegrees || haveMinutes || haveSeconds;
  if (havePlain && marked) invalid();
  double result;
  if (havePlain)
    result = plain;
  else if (marked)
    result = degrees + minutes / 60 + seconds / 3600;
  else
    invalid();
  return negative ? -result : result;
}

// A bearing after "N" or "S": the degrees toward "E" or "W".
double parseBearing(std::wstring& text, size_t& index, bool north)
{
  if (text[index] == L' ') ++index;
  wchar_t& last = text.back();
  const wchar_t saved = last;
  if (last == L'E' || last == L'e') last = L'T';
  const wchar_t* start = text.c_str() + index;
  const wchar_t* at = start;
  double bearing;
  try
  {
    bearing = parseDegMinSec(at);
  }
  catch (...)
  {
    last = saved;
    throw;
  }
  last = saved;
  index += static_cast<size_t>(at - start);
  if (std::fabs(bearing) > 90) invalid();
  if (index < text.size() && text[index] == L' ') ++index;
  if (index >= text.size()) invalid();
  const wchar_t letter = text[index++];
  const bool east = letter == L'E' || letter == L'e';
  const bool west = letter == L'W' || letter == L'w';
  if (!east && !west) invalid();
  if (north) return east ? 90 - bearing : 90 + bearing;
  return east ? 270 + bearing : 270 - bearing;
}

double parseAngleText(const NyString& source)
{
  NyString trimmed = source;
  trimmed.trimLeft();
  trimmed.trimRight();
  std::wstring text(trimmed.c_str());
  size_t index = 0;
  bool negate = false;
  while (index < text.size() && (text[index] == L' ' || text[index] == L'+' || text[index] == L'-'))
  {
    if (text[index] == L'-') negate = !negate;
    ++index;
  }
  if (index >= text.size()) invalid();
  double degrees;
  const wchar_t first = text[index];
  const wchar_t upper = (first >= L'a' && first <= L'z') ? first - 32 : first;
  if (upper == L'E' || upper == L'W')
  {
    if (index + 1 != text.size()) invalid();
    ++index;
    degrees = upper == L'E' ? 0 : 180;
  }
  else if (upper == L'N' || upper == L'S')
  {
    ++index;
    if (index >= text.size())
      degrees = upper == L'N' ? 90 : 270;
    else
      degrees = parseBearing(text, index, upper == L'N');
  }
  else
  {
    const wchar_t* start = text.c_str() + index;
    const wchar_t* at = start;
    degrees = parseDegMinSec(at);
    index += static_cast<size_t>(at - start);
  }

  if (index < text.size() && text[index] == L' ') ++index;
  double result = degrees * kPi / 180;
  if (index < text.size())
  {
    const wchar_t suffix = text[index++];
    if (suffix == L'd' || suffix == L'D')
      result = degrees * kPi / 180;
    else if (suffix == L'g' || suffix == L'G')
      result = degrees * kPi / 200;
    else if (suffix == L'r' || suffix == L'R')
      result = degrees;
    else
      invalid();
  }
  if (index < text.size()) invalid();
  return negate ? -result : result;
}

double parseLinearText(const NyString& source)
{
  const wchar_t* at = source.c_str();
  while (*at == L' ')
    ++at;
  const bool negative = *at == L'-';
  if (*at == L'+' || *at == L'-') ++at;
  if (!*at) invalid();
  bool point = false;
  const double a = parseNumber(at, &point);
  double result;
  if (!*at)
    result = a;
  else if (*at == kInchMark)
  {
    ++at;
    result = a;
  }
  else if (*at == kFeetMark)
  {
    const double feet = a;
    ++at;
    if (!*at)
      result = 12 * feet;
    else
    {
      if (*at == L' ' || *at == L'-') ++at;
      bool inchesPoint = false;
      const double c = parseNumber(at, &inchesPoint);
      double inches = 0, numerator = 0, denominator = 0;
      if (*at == L'/')
      {
        if (!isWhole(c)) invalid();
        numerator = c;
        ++at;
        denominator = parseDigits(at);
        if (std::fabs(denominator) < 1e-10 || denominator <= numerator) invalid();
      }
      else if (*at == L' ' || *at == L'-')
      {
        if (inchesPoint) invalid();
        inches = c;
        ++at;
        numerator = parseDigits(at);
        if (*at != L'/') invalid();
        ++at;
        denominator = parseDigits(at);
        if (std::fabs(denominator) < 1e-10 || denominator <= numerator || !isWhole(inches))
          invalid();
      }
      else
        inches = c;
      if (inches >= 12) invalid();
      if (*at == kInchMark) ++at;
      if (!isWhole(feet) && (inches != 0 || numerator != 0 || denominator != 0)) invalid();
      result = 12 * feet + inches;
      if (denominator != 0) result += numerator / denominator;
    }
  }
  else if (*at == L'/')
  {
    if (!isWhole(a) || a < 0) invalid();
    ++at;
    const double denominator = parseDigits(at);
    if (std::fabs(denominator) < 1e-10) invalid();
    if (*at == kInchMark) ++at;
    result = a / denominator;
  }
  else if (*at == L' ' || *at == L'-')
  {
    ++at;
    const double numerator = parseDigits(at);
    if (*at != L'/') invalid();
    ++at;
    const double denominator = parseDigits(at);
    if (std::fabs(denominator) < 1e-10 || denominator <= numerator) invalid();
    if (*at == kInchMark) ++at;
    result = a + numerator / denominator;
  }
  else
    invalid();
  if (negative) result = -result;
  if (*at) invalid();
  return result;
}
} // namespace

NyString NyUnitsFormatter::formatLinear(double value, int units, int precision, int zeroSuppression,
                                        int unitMode, const wchar_t* decimalSeparator,
                                        const wchar_t* thousandsSeparator, bool round)
{
  return NyString(formatLinearText(value, units, precision, zeroSuppression, unitMode,
                                   decimalSeparator, thousandsSeparator, round)
                      .c_str());
}

NyString NyUnitsFormatter::formatArea(double value, int units, int precision, int zeroSuppression,
                                      int unitMode, const wchar_t* decimalSeparator,
                                      const wchar_t* thousandsSeparator)
{
  if (units == 3 || units == 4)
  {
    const std::wstring inches =
        formatLinearText(value, 2, precision, zeroSuppression, unitMode, nullptr, nullptr, true);
    const std::wstring feet = formatLinearText(value / 144, 2, precision, zeroSuppression, unitMode,
                                               nullptr, nullptr, true);
    return NyString((inches + L" sq. in. (" + feet + L" sq. ft.)").c_str());
  }
  return formatLinear(value, units, precision, zeroSuppression, unitMode, decimalSeparator,
                      thousandsSeparator, true);
}

NyString NyUnitsFormatter::formatAngle(double radians, int units, int precision,
                                       int zeroSuppression, int unitMode,
                                       const wchar_t* decimalSeparator)
{
  double turns = radians / kTwoPi;
  turns -= std::trunc(turns);
  if (turns < 0) turns += 1;
  return NyString(
      formatAngleText(turns, units, precision, zeroSuppression, unitMode, decimalSeparator)
          .c_str());
}

NyString NyUnitsFormatter::formatAngleUnbounded(double radians, int units, int precision,
                                                int zeroSuppression, int unitMode,
                                                const wchar_t* decimalSeparator)
{
  return NyString(formatAngleText(radians / kTwoPi, units, precision, zeroSuppression, unitMode,
                                  decimalSeparator)
                      .c_str());
}

void NyUnitsFormatter::setZeroSuppressionRule(int rule)
{
  g_zeroSuppressionRule = rule == 1 ? 1 : 0;
}

int NyUnitsFormatter::zeroSuppressionRule()
{
  return g_zeroSuppressionRule;
}

double NyUnitsFormatter::unformatLinearText(const NyString& text)
{
  return parseLinearText(text);
}

double NyUnitsFormatter::unformatAngleText(const NyString& text)
{
  const double value = parseAngleText(text);
  double turns = value / kTwoPi;
  turns -= std::trunc(turns);
  double result = kTwoPi * turns;
  if (result < 0) result += kTwoPi;
  return result;
}

int NyUnitsFormatter::unformatInteger(const NyString& text, int minimum, int maximum)
{
  const wchar_t* at = text.c_str();
  if (!*at) invalid();
  const wchar_t* rest = at;
  while (*rest == L'+' || *rest == L'-')
    ++rest;
  while (isDigit(*rest))
    ++rest;
  if (*rest) invalid();
  const long value = std::wcstol(at, nullptr, 10);
  if (value < minimum || value > maximum) invalid();
  return static_cast<int>(value);
}
