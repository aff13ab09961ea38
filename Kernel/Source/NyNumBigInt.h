// NyNumBigInt: the unsigned big integers and the powers-of-five cache shared by the conversions
// between doubles and decimal text.
//
// A NumBigInt keeps 80 words (2560 bits) inside the object, so the working numbers of an
// ordinary conversion live in the caller's frame and allocate nothing; a longer number moves
// to a nyMalloc block (growing by at least 80 words at a time) that the destructor frees.
// Exhausted memory throws std::bad_alloc. Words are 32 bits, least significant first; the
// highest word in use is nonzero except for the value 0, held in one word.
#ifndef NY_NUM_BIG_INT_H
#define NY_NUM_BIG_INT_H

#include "NyTypes.h"

class NumBigInt
{
public:
  NumBigInt();
  ~NumBigInt();
  NumBigInt(const NumBigInt&) = delete;
  NumBigInt& operator=(const NumBigInt&) = delete;

  void assign(const NumBigInt& other);
  void setSmall(NyUInt32 value);
  void setUInt64(NyUInt64 value);
  bool isZero() const { return wordCount == 1 && words[0] == 0; }
  NyUInt32 word(int i) const { return words[i]; }
  int count() const { return wordCount; }

  // this = this * factor + addend.
  void multAdd(NyUInt32 factor, NyUInt32 addend);
  // this = this * other.
  void mult(const NumBigInt& other);
  // this = this * 5^k (k >= 0), through the powers-of-five cache.
  void pow5Mult(int k);
  // this = this * 2^k (k >= 0).
  void shiftLeft(int k);
  // this = a + b.
  void add(const NumBigInt& a, const NumBigInt& b);
  // this = |a - b|; sign becomes 1 when a < b.
  void diff(const NumBigInt& a, const NumBigInt& b);
  // -1, 0 or 1 as this is below, equal to or above other.
  int compare(const NumBigInt& other) const;
  // For this < 10 * divisor: answers this / divisor (0 to 9) and leaves the remainder.
  int quotientDigit(const NumBigInt& divisor);

  int sign;

private:
  void reserve(int needed);

  int wordCount;
  NyUInt32 capacity;
  NyUInt32 inlineWords[80];
  NyUInt32* words;
};

#endif
