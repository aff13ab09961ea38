// NyDoubleConversion: the kit's own, locale-free conversions between doubles and decimal text.
//
// Results never depend on the C locale (the decimal point is always "."), never touch errno,
// and are correctly rounded (IEEE doubles, round to nearest, exact ties to even). Formatting
// follows printf's e, E, f, g and G conversions with two differences: an exponent always has
// a sign and exactly three digits ("1.00e+003"), and infinities and NaNs read "Infinity" and
// "NaN". The fixed form stops at the shortest digits that read back to the value, so 0.1 with
// precision 20 gives "0.1" and nineteen zeros. Parsing reads decimal text only (no "inf",
// "nan" or hexadecimal forms). All working storage lives in the caller's frame: any number of
// threads may convert at once.
#ifndef NY_DOUBLE_CONVERSION_H
#define NY_DOUBLE_CONVERSION_H

class NyString;
class NyAnsiString;

// The digits of a conversion: "0" to "9" without point, sign or trailing zeros, in
// heapDigits when they did not fit the 80 inline bytes (the caller frees it with nyFree).
struct DigitBuffer
{
  char inlineDigits[80];
  char* heapDigits;

  DigitBuffer() : inlineDigits{}, heapDigits(nullptr) {}
  const char* digits() const { return heapDigits ? heapDigits : inlineDigits; }
};

// The digit generator. Modes: 0 and 1 the shortest digits that read back to the value; 2 (and
// 6) `ndigits` significant digits (at least 1); 3 (and 7) digits up to `ndigits` places after
// the point; 4 and 5 (8 and 9) as 2 and 3 but stopping early at the shortest digits that read
// back. The value is 0.d1d2d3... x 10^decimalExponent; zero gives "0" with exponent 1, an
// infinity "Infinity" and a NaN "NaN" with exponent 9999. `negative` is the sign bit. `end`,
// when not null, receives the address of the terminating zero. Answers the digits.
const char* nyDoubleToDigits(DigitBuffer& buffer, int mode, int ndigits, int* decimalExponent,
                             int* negative, char** end, double value);

// printf-like text of a value for the letters e, E, f, g and G, into the caller's buffer
// (room for precision + 312 characters holds every case). `form` is printf's "#" for g and G:
// 0 plain, 1 keep the zeros up to the precision, 2 at least one fraction digit. A negative
// precision counts as 0 (as 1 for g and G, like precision 0).
void nyFormatDoubleToBuffer(char* buffer, char letter, int precision, int form, double value);
NyString nyFormatDouble(char letter, int precision, int form, double value);

// Parses a number at the start of the text (white space, sign, digits with one ".", an
// exponent "e" or "E" with optional sign and at least one digit). `end` receives the first
// character not used; text without a number gives +0 with `end` at the start. Overflow gives
// an infinity and underflow a zero, both of the parsed sign.
double nyParseDouble(const char* text, const char** end = nullptr);
double nyParseDoubleW(const wchar_t* text, const wchar_t** end = nullptr);
double nyAnsiStringToDouble(const NyAnsiString& text);
double nyStringToDouble(const NyString& text);

// Throws NyError(eNotInitializedYet) unless the tables of the conversions were built before
// main (the runtime's start-up calls it).
void nyCheckNumberTables();

#endif
