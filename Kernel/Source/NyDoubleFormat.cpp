// NyDoubleFormat: correctly rounded decimal digits of a double and the printf-like e, f and g
// texts built on them.
#include "NyDoubleConversion.h"

#include "NyMemory.h"
#include "NyNumBigInt.h"
#include "NyString.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// No double has more than 767 significant decimal digits, so the exact expansion ends (the
// remainder becomes zero) well inside this many digits.
const int kMaxDigits = 800;

bool isShortestMode(int mode)
{
  return mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 8 || mode == 9;
}

bool isPlacesMode(int mode)
{
  return mode == 3 || mode == 5 || mode == 7 || mode == 9;
}

// 2 * r against s.
int compareHalf(const NumBigInt& r, const NumBigInt& s)
{
  NumBigInt twice;
  twice.add(r, r);
  return twice.compare(s);
}

// The digits (values 0 to 9) of a positive finite value; answers their count and sets the
// decimal exponent K (value = 0.d1d2... x 10^K).
//
// The value is held as the fraction R / S scaled so that 0.1 <= R / S < 1; each digit is
// floor(10 R / S). Mp and Mm are the distances to the halfway points towards the next and
// the previous double on the same scale: a digit string inside them reads back to the value
// (the halfway points themselves too when the mantissa is even, since ties go to even).
int generateDigits(double value, int mode, int ndigits, char* out, int& K)
{
  NyUInt64 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  NyUInt64 mantissa = bits & ((NyUInt64(1) << 52) - 1);
  int biased = static_cast<int>(bits >> 52 & 0x7FF);
  NyUInt64 f = biased ? mantissa | NyUInt64(1) << 52 : mantissa;
  int e = biased ? biased - 1075 : -1074;
  // At a power of two the gap below is half the gap above.
  bool lowerCloser = mantissa == 0 && biased > 1;
  bool even = (f & 1) == 0;
  bool shortest = isShortestMode(mode);

  NumBigInt R, S, Mp, Mm;
  R.setUInt64(f);
  S.setSmall(1);
  Mp.setSmall(1);
  Mm.setSmall(1);
  int scale = lowerCloser ? 2 : 1; // R and S carry one extra factor 2 (two at a boundary)
  if (e >= 0)
  {
    R.shiftLeft(e + scale);
    S.setSmall(1u << scale);
    Mm.shiftLeft(e);
    Mp.shiftLeft(e + scale - 1);
  }
  else
  {
    R.shiftLeft(scale);
    S.shiftLeft(scale - e);
    Mp.setSmall(lowerCloser ? 2 : 1);
  }

  int k = static_cast<int>(std::ceil(std::log10(value)));
  if (k >= 0)
  {
    S.pow5Mult(k);
    S.shiftLeft(k);
  }
  else
  {
    R.pow5Mult(-k);
    R.shiftLeft(-k);
    if (shortest)
    {
      Mp.pow5Mult(-k);
      Mp.shiftLeft(-k);
      Mm.pow5Mult(-k);
      Mm.shiftLeft(-k);
    }
  }
  // The logarithm may be off by one near powers of ten.
  while (R.compare(S) >= 0)
  {
    S.multAdd(10, 0);
    ++k;
  }
  for (;;)
  {
    NumBigInt tenR;
    tenR.assign(R);
    tenR.multAdd(10, 0);
    if (tenR.compare(S) >= 0) break;
    R.assign(tenR);
    Mp.multAdd(10, 0);
    Mm.multAdd(10, 0);
    --k;
  }
  K = k;

  int limit = INT_MAX;
  if (isPlacesMode(mode))
  {
    limit = K + ndigits;
    if (limit <= 0)
    {
      // Nothing before the last place, or exactly one digit that rounds to 1 or 0 (a tie
      // gives 0, the even one).
      if (limit == 0 && compareHalf(R, S) > 0)
      {
        out[0] = 1;
        K += 1;
        return 1;
      }
      K = -ndigits;
      return 0;
    }
  }
  else if (mode != 0 && mode != 1)
    limit = ndigits < 1 ? 1 : ndigits;

  int n = 0;
  for (;;)
  {
    R.multAdd(10, 0);
    if (shortest)
    {
      Mp.multAdd(10, 0);
      Mm.multAdd(10, 0);
    }
    int d = R.quotientDigit(S);
    if (shortest)
    {
      int low = R.compare(Mm);
      bool lowOk = even ? low <= 0 : low < 0;
      NumBigInt upper;
      upper.add(R, Mp);
      int high = upper.compare(S);
      bool highOk = even ? high >= 0 : high > 0;
      if (lowOk || highOk)
      {
        bool up = highOk;
        if (lowOk && highOk)
        {
          // Both neighbours read back: the nearer one, ties to the even digit.
          int half = compareHalf(R, S);
          up = half > 0 || (half == 0 && (d & 1));
        }
        out[n++] = static_cast<char>(d + (up ? 1 : 0));
        break;
      }
    }
    if (n + 1 >= limit || n + 1 >= kMaxDigits)
    {
      // The last place: round the rest, exact ties to the even digit.
      int half = compareHalf(R, S);
      bool up = half > 0 || (half == 0 && (d & 1));
      out[n++] = static_cast<char>(d + (up ? 1 : 0));
      break;
    }
    out[n++] = static_cast<char>(d);
    if (R.isZero()) break;
  }

  // Carry a rounded-up 9; all nines become 1 with the exponent raised.
  for (int i = n - 1; i >= 0 && out[i] == 10; --i)
  {
    out[i] = 0;
    if (i == 0)
    {
      out[0] = 1;
      ++K;
    }
    else
      ++out[i - 1];
  }
  while (n > 1 && out[n - 1] == 0)
    --n;
  return n;
}

// Copies the digit text into the caller's record: inline when it fits, else a nyMalloc block.
char* storeDigits(DigitBuffer& buffer, const char* text, int length)
{
  char* target = buffer.inlineDigits;
  buffer.heapDigits = nullptr;
  if (length >= static_cast<int>(sizeof(buffer.inlineDigits)))
  {
    std::size_t bytes = ((std::size_t(length) + 1) & ~std::size_t(7)) + 8;
    target = static_cast<char*>(nyMalloc(bytes));
    if (!target) throw std::bad_alloc();
    buffer.heapDigits = target;
  }
  std::memcpy(target, text, std::size_t(length));
  target[length] = 0;
  return target + length;
}
} // namespace

const char* nyDoubleToDigits(DigitBuffer& buffer, int mode, int ndigits, int* decimalExponent,
                             int* negative, char** end, double value)
{
  if (mode < 0 || mode > 9) mode = 0;
  *negative = std::signbit(value) ? 1 : 0;
  char* last;
  if (std::isnan(value) || std::isinf(value))
  {
    *decimalExponent = 9999;
    const char* text = std::isnan(value) ? "NaN" : "Infinity";
    last = storeDigits(buffer, text, static_cast<int>(std::strlen(text)));
  }
  else if (value == 0)
  {
    *decimalExponent = 1;
    last = storeDigits(buffer, "0", 1);
  }
  else
  {
    char digits[kMaxDigits];
    int K = 0;
    int n = generateDigits(std::fabs(value), mode, ndigits, digits, K);
    for (int i = 0; i < n; ++i)
      digits[i] = static_cast<char>('0' + digits[i]);
    *decimalExponent = K;
    last = storeDigits(buffer, digits, n);
  }
  if (end) *end = last;
  return buffer.digits();
}

namespace
{
// The digits of one conversion, freed with the record.
class Digits
{
public:
  Digits(int mode, int ndigits, double value)
  {
    m_text = nyDoubleToDigits(m_buffer, mode, ndigits, &m_exponent, &m_negative, nullptr, value);
    m_length = static_cast<int>(std::strlen(m_text));
  }
  ~Digits() { nyFree(m_buffer.heapDigits); }
  Digits(const Digits&) = delete;
  Digits& operator=(const Digits&) = delete;

  const char* text() const { return m_text; }
  int length() const { return m_length; }
  void dropTrailingZeros()
  {
    while (m_length > 0 && m_text[m_length - 1] == '0')
      --m_length;
  }
  int exponent() const { return m_exponent; }
  bool negative() const { return m_negative != 0; }
  bool special() const { return m_exponent == 9999; }

private:
  DigitBuffer m_buffer;
  const char* m_text;
  int m_length;
  int m_exponent;
  int m_negative;
};

char* putChars(char* p, char c, int count)
{
  for (int i = 0; i < count; ++i)
    *p++ = c;
  return p;
}

char* putText(char* p, const char* text, int count)
{
  std::memcpy(p, text, std::size_t(count));
  return p + count;
}

// "e+005": the letter, the sign and exactly three digits of K - 1.
char* putExponent(char* p, char letter, int K)
{
  int x = K - 1;
  *p++ = letter;
  *p++ = x >= 0 ? '+' : '-';
  if (x < 0) x = -x;
  *p++ = static_cast<char>('0' + x / 100 % 10);
  *p++ = static_cast<char>('0' + x / 10 % 10);
  *p++ = static_cast<char>('0' + x % 10);
  return p;
}

// The integer part: the first min(n, K) digits, then zeros up to K places; "0" when K <= 0.
char* putIntegerPart(char* p, const Digits& d)
{
  int K = d.exponent();
  if (K <= 0)
  {
    *p++ = '0';
    return p;
  }
  int taken = d.length() < K ? d.length() : K;
  p = putText(p, d.text(), taken);
  return putChars(p, '0', K - taken);
}

char* fixedForm(char* p, int precision, double value)
{
  if (precision < 0) precision = 0;
  Digits d(5, precision, value);
  if (d.negative()) *p++ = '-';
  if (d.special()) return putText(p, d.text(), d.length());
  p = putIntegerPart(p, d);
  if (precision == 0) return p;
  *p++ = '.';
  int K = d.exponent();
  int zeros = K < 0 ? (-K < precision ? -K : precision) : 0;
  p = putChars(p, '0', zeros);
  int first = K > 0 ? K : 0;
  int rest = d.length() > first ? d.length() - first : 0;
  if (rest > precision - zeros) rest = precision - zeros;
  p = putText(p, d.text() + first, rest);
  return putChars(p, '0', precision - zeros - rest);
}

char* exponentForm(char* p, char letter, int precision, double value)
{
  if (precision < 0) precision = 0;
  Digits d(2, precision + 1, value);
  if (d.negative()) *p++ = '-';
  if (d.special()) return putText(p, d.text(), d.length());
  *p++ = d.text()[0];
  if (precision > 0)
  {
    *p++ = '.';
    int rest = d.length() - 1;
    p = putText(p, d.text() + 1, rest);
    p = putChars(p, '0', precision - rest);
  }
  return putExponent(p, letter, d.exponent());
}

char* generalForm(char* p, char letter, int precision, int form, double value)
{
  if (precision < 1) precision = 1;
  Digits d(2, precision, value);
  if (d.special()) return putText(p, d.text(), d.length());
  if (form != 1) d.dropTrailingZeros();
  if (d.negative()) *p++ = '-';
  int K = d.exponent();
  int n = d.length();
  char exponentLetter = letter == 'G' ? 'E' : 'e';
  if (K < -3 || K > precision)
  {
    *p++ = d.text()[0];
    if (n > 1)
    {
      *p++ = '.';
      p = putText(p, d.text() + 1, n - 1);
      if (form == 1) p = putChars(p, '0', precision - n);
    }
    else if (form == 1)
    {
      *p++ = '.';
      p = putChars(p, '0', precision - 1);
    }
    else if (form == 2)
      p = putText(p, ".0", 2);
    return putExponent(p, exponentLetter, K);
  }
  if (K <= 0)
  {
    p = putText(p, "0.", 2);
    p = putChars(p, '0', -K);
    p = putText(p, d.text(), n);
    if (form == 1) p = putChars(p, '0', precision - n);
    return p;
  }
  p = putIntegerPart(p, d);
  if (n > K)
  {
    *p++ = '.';
    return putText(p, d.text() + K, n - K);
  }
  if (form == 1)
  {
    *p++ = '.';
    return putChars(p, '0', precision - K);
  }
  if (form == 2) p = putText(p, ".0", 2);
  return p;
}
} // namespace

void nyFormatDoubleToBuffer(char* buffer, char letter, int precision, int form, double value)
{
  char* end = buffer;
  switch (letter)
  {
  case 'f':
    end = fixedForm(buffer, precision, value);
    break;
  case 'e':
  case 'E':
    end = exponentForm(buffer, letter, precision, value);
    break;
  case 'g':
  case 'G':
    end = generalForm(buffer, letter, precision, form, value);
    break;
  default:
    break;
  }
  *end = 0;
}

NyString nyFormatDouble(char letter, int precision, int form, double value)
{
  if (precision < 0) precision = 0;
  char local[400];
  char* text = local;
  std::size_t size = std::size_t(precision) + 320;
  if (size > sizeof(local))
  {
    text = static_cast<char*>(nyMalloc(size));
    if (!text) throw std::bad_alloc();
  }
  NyString result;
  try
  {
    nyFormatDoubleToBuffer(text, letter, precision, form, value);
    int length = static_cast<int>(std::strlen(text));
    wchar_t* wide = result.getBuffer(length);
    for (int i = 0; i < length; ++i)
      wide[i] = static_cast<unsigned char>(text[i]);
    result.releaseBuffer(length);
  }
  catch (...)
  {
    if (text != local) nyFree(text);
    throw;
  }
  if (text != local) nyFree(text);
  return result;
}
