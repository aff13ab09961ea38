// NyHexDigits: reading the four hexadecimal digits of the "\U+" and "\M+" text escapes.
#ifndef NY_HEX_DIGITS_H
#define NY_HEX_DIGITS_H

// The value of one hexadecimal digit (either case), or -1.
template <class C> int nyHexDigit(C c)
{
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Four hexadecimal digits at p, of which `available` characters may be read, or -1.
template <class C> int nyHex4(const C* p, long available)
{
  if (available < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i)
  {
    int h = nyHexDigit(p[i]);
    if (h < 0) return -1;
    value = value * 16 + h;
  }
  return value;
}

#endif
