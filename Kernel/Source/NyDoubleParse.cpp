// NyDoubleParse: correctly rounded conversion of decimal text to a double, for narrow and wide
// characters.
#include "NyDoubleConversion.h"

#include "NyAnsiString.h"
#include "NyNumBigInt.h"
#include "NyString.h"

#include <cmath>
#include <cstring>

namespace
{
// Digits beyond this many only decide on which side of a halfway point the value lies (a
// halfway point between doubles has at most 768 significant digits); they are folded into
// one trailing nonzero digit, so hostile input with millions of digits costs no more.
const int kKeptDigits = 800;

// Exact powers of ten for the quick path.
const double kExactTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The scanned number: significant digits (values 0 to 9, no leading or trailing zeros) and
// the decimal exponent of the last one: value = digits x 10^exponent.
struct Decimal
{
  char digits[kKeptDigits + 1];
  int count = 0;
  long exponent = 0;
  bool negative = false;
};

template <class Char> bool isDigit(Char c)
{
  return c >= '0' && c <= '9';
}

template <class Char> bool isSpace(Char c)
{
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Scans the text; answers the first character not used (the start when there is no number).
template <class Char> const Char* scan(const Char* text, Decimal& d)
{
  const Char* p = text;
  while (isSpace(*p))
    ++p;
  if (*p == '+' || *p == '-')
  {
    d.negative = *p == '-';
    ++p;
  }
  bool anyDigit = false;
  bool afterPoint = false;
  bool sticky = false;     // a nonzero digit among those dropped
  long fractionDigits = 0; // digits after the point, leading zeros included
  long dropped = 0;        // significant digits beyond those kept
  for (;; ++p)
  {
    if (*p == '.' && !afterPoint)
    {
      afterPoint = true;
      continue;
    }
    if (!isDigit(*p)) break;
    anyDigit = true;
    if (afterPoint) ++fractionDigits;
    char digit = static_cast<char>(*p - '0');
    if (digit == 0 && d.count == 0) continue; // a leading zero
    if (d.count < kKeptDigits)
      d.digits[d.count++] = digit;
    else
    {
      ++dropped;
      if (digit != 0) sticky = true;
    }
  }
  if (!anyDigit)
  {
    d.negative = false;
    return text;
  }
  long exponent = dropped - fractionDigits;
  if (sticky)
  {
    // Stands for the dropped digits: strictly above the kept ones, below the next step.
    d.digits[d.count++] = 1;
    --exponent;
  }
  else
    for (; d.count > 0 && d.digits[d.count - 1] == 0; --d.count)
      ++exponent;

  if (*p == 'e' || *p == 'E')
  {
    const Char* q = p + 1;
    bool negativeExponent = false;
    if (*q == '+' || *q == '-')
    {
      negativeExponent = *q == '-';
      ++q;
    }
    if (isDigit(*q))
    {
      while (*q == '0')
        ++q;
      long value = 0;
      int digits = 0;
      for (; isDigit(*q); ++q, ++digits)
        if (digits < 9) value = value * 10 + (*q - '0');
      if (digits > 8 || value > 19999) value = 19999;
      exponent += negativeExponent ? -value : value;
      p = q;
    }
  }
  d.exponent = exponent;
  return p;
}

// A double candidate m x 2^k: normal with 2^52 <= m < 2^53 and k >= -1074, or subnormal with
// k = -1074; m = 0 is zero.
struct Candidate
{
  NyUInt64 m;
  int k;
};

const NyUInt64 kHidden = NyUInt64(1) << 52;
const int kMinExponent = -1074;
const int kMaxExponent = 971;

Candidate fromDouble(double x)
{
  if (std::isinf(x)) return {2 * kHidden - 1, kMaxExponent};
  NyUInt64 bits;
  std::memcpy(&bits, &x, sizeof(bits));
  NyUInt64 mantissa = bits & (kHidden - 1);
  int biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased == 0) return {mantissa, kMinExponent};
  return {mantissa | kHidden, biased - 1075};
}

// The double of a candidate, built from its bits (no library call that could set errno).
double toDouble(const Candidate& c)
{
  NyUInt64 bits = c.m < kHidden ? c.m : NyUInt64(c.k + 1075) << 52 | (c.m - kHidden);
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The decimal D against the point (4m + offset) x 2^(k - 2): -1, 0 or 1.
int compareWithPoint(const NumBigInt& digits, long exponent, const Candidate& c, NyInt64 offset)
{
  NumBigInt a, b;
  a.assign(digits);
  b.setUInt64(static_cast<NyUInt64>(NyInt64(4 * c.m) + offset));
  long twosA = exponent;
  long twosB = c.k - 2;
  if (exponent >= 0)
    a.pow5Mult(static_cast<int>(exponent));
  else
    b.pow5Mult(static_cast<int>(-exponent));
  long low = twosA < twosB ? twosA : twosB;
  a.shiftLeft(static_cast<int>(twosA - low));
  b.shiftLeft(static_cast<int>(twosB - low));
  return a.compare(b);
}

double exactValue(const Decimal& d)
{
  // The exact big-integer path: start from an estimate within a few units in the last place,
  // then step until the decimal lies between the candidate's halfway points.
  int lead = d.count < 19 ? d.count : 19;
  NyUInt64 leading = 0;
  for (int i = 0; i < lead; ++i)
    leading = leading * 10 + static_cast<unsigned char>(d.digits[i]);
  long double estimate = static_cast<long double>(leading) *
                         std::pow(10.0L, static_cast<long double>(d.exponent + d.count - lead));
  Candidate c = fromDouble(std::fabs(static_cast<double>(estimate)));

  NumBigInt digits;
  for (int i = 0; i < d.count; ++i)
    digits.multAdd(10, static_cast<unsigned char>(d.digits[i]));

  for (int step = 0; step < 4096; ++step)
  {
    int above = compareWithPoint(digits, d.exponent, c, 2); // against the upper halfway point
    if (above > 0 || (above == 0 && (c.m & 1)))
    {
      if (++c.m == 2 * kHidden)
      {
        c.m = kHidden;
        if (++c.k > kMaxExponent) return HUGE_VAL;
      }
      continue;
    }
    if (above == 0 || c.m == 0) break;
    // The gap below a power of two is half as wide (except at the smallest exponent).
    NyInt64 lowOffset = c.m == kHidden && c.k > kMinExponent ? -1 : -2;
    int below = compareWithPoint(digits, d.exponent, c, lowOffset);
    if (below < 0 || (below == 0 && (c.m & 1)))
    {
      if (c.m == kHidden && c.k > kMinExponent)
      {
        c.m = 2 * kHidden - 1;
        --c.k;
      }
      else
        --c.m;
      continue;
    }
    break;
  }
  return toDouble(c);
}

double convert(const Decimal& d)
{
  if (d.count == 0) return 0.0;
  // Beyond the range of doubles on either side, whatever the digits.
  long order = d.exponent + d.count; // the value lies in [10^(order-1), 10^order)
  if (order > 310) return HUGE_VAL;
  if (order < -324) return 0.0;
  if (d.count <= 15 && d.exponent >= -22 && d.exponent <= 22)
  {
    // Quick path: both the digits and the power of ten are exact doubles, so one rounding.
    double value = 0;
    for (int i = 0; i < d.count; ++i)
      value = value * 10 + d.digits[i];
    return d.exponent >= 0 ? value * kExactTens[d.exponent] : value / kExactTens[-d.exponent];
  }
  return exactValue(d);
}

template <class Char> double parse(const Char* text, const Char** end)
{
  Decimal d;
  const Char* stop = scan(text, d);
  if (end) *end = stop;
  double magnitude = convert(d);
  return d.negative ? -magnitude : magnitude;
}
} // namespace

double nyParseDouble(const char* text, const char** end)
{
  return parse(text, end);
}

double nyParseDoubleW(const wchar_t* text, const wchar_t** end)
{
  return parse(text, end);
}

double nyAnsiStringToDouble(const NyAnsiString& text)
{
  return nyParseDouble(text.c_str());
}

double nyStringToDouble(const NyString& text)
{
  // c_str makes the wide characters from a narrow-only string first.
  return nyParseDoubleW(text.c_str());
}
