// NyNumBigInt: big-integer arithmetic and the powers-of-five cache of the number conversions.
#include "NyNumBigInt.h"

#include "NyDoubleConversion.h"
#include "NyError.h"
#include "NyMemory.h"

#include <cstring>
#include <new>

NumBigInt::NumBigInt() : sign(0), wordCount(1), capacity(80), words(inlineWords)
{
  inlineWords[0] = 0;
}

NumBigInt::~NumBigInt()
{
  if (words != inlineWords) nyFree(words);
}

void NumBigInt::reserve(int needed)
{
  if (static_cast<NyUInt32>(needed) <= capacity) return;
  NyUInt32 grown = capacity + 80;
  NyUInt32 newCapacity = static_cast<NyUInt32>(needed) > grown ? needed : grown;
  std::size_t bytes = std::size_t(newCapacity) * sizeof(NyUInt32);
  NyUInt32* block;
  if (words == inlineWords)
  {
    block = static_cast<NyUInt32*>(nyMalloc(bytes));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, inlineWords, std::size_t(wordCount) * sizeof(NyUInt32));
  }
  else
  {
    block = static_cast<NyUInt32*>(nyRealloc(words, bytes, std::size_t(capacity) * 4));
    if (!block) throw std::bad_alloc();
  }
  words = block;
  capacity = newCapacity;
}

void NumBigInt::assign(const NumBigInt& other)
{
  if (this == &other) return;
  reserve(other.wordCount);
  std::memcpy(words, other.words, std::size_t(other.wordCount) * sizeof(NyUInt32));
  wordCount = other.wordCount;
  sign = other.sign;
}

void NumBigInt::setSmall(NyUInt32 value)
{
  words[0] = value;
  wordCount = 1;
  sign = 0;
}

void NumBigInt::setUInt64(NyUInt64 value)
{
  words[0] = static_cast<NyUInt32>(value);
  words[1] = static_cast<NyUInt32>(value >> 32);
  wordCount = words[1] ? 2 : 1;
  sign = 0;
}

void NumBigInt::multAdd(NyUInt32 factor, NyUInt32 addend)
{
  NyUInt64 carry = addend;
  for (int i = 0; i < wordCount; ++i)
  {
    NyUInt64 product = NyUInt64(words[i]) * factor + carry;
    words[i] = static_cast<NyUInt32>(product);
    carry = product >> 32;
  }
  if (carry)
  {
    reserve(wordCount + 1);
    words[wordCount++] = static_cast<NyUInt32>(carry);
  }
}

void NumBigInt::mult(const NumBigInt& other)
{
  // The product goes to a temporary (80 inline words, else a heap block of at least 160).
  int n = wordCount + other.wordCount;
  NyUInt32 inlineProduct[80];
  NyUInt32* product = inlineProduct;
  if (n > 80)
  {
    std::size_t count = n > 160 ? n : 160;
    product = static_cast<NyUInt32*>(nyMalloc(count * sizeof(NyUInt32)));
    if (!product) throw std::bad_alloc();
  }
  std::memset(product, 0, std::size_t(n) * sizeof(NyUInt32));
  for (int i = 0; i < other.wordCount; ++i)
  {
    NyUInt64 m = other.words[i];
    if (!m) continue;
    NyUInt64 carry = 0;
    for (int j = 0; j < wordCount; ++j)
    {
      NyUInt64 t = words[j] * m + product[i + j] + carry;
      product[i + j] = static_cast<NyUInt32>(t);
      carry = t >> 32;
    }
    product[i + wordCount] = static_cast<NyUInt32>(carry);
  }
  while (n > 1 && product[n - 1] == 0)
    --n;
  try
  {
    reserve(n);
  }
  catch (...)
  {
    if (product != inlineProduct) nyFree(product);
    throw;
  }
  std::memcpy(words, product, std::size_t(n) * sizeof(NyUInt32));
  wordCount = n;
  if (product != inlineProduct) nyFree(product);
}

namespace
{
// 5^4, 5^8, ..., 5^256, each the square of the one before, built before main.
struct PowersOfFive
{
  NumBigInt entries[7];
  PowersOfFive()
  {
    entries[0].setSmall(625);
    for (int i = 1; i < 7; ++i)
    {
      entries[i].assign(entries[i - 1]);
      entries[i].mult(entries[i - 1]);
    }
  }
};
PowersOfFive g_powersOfFive;

bool cacheReady()
{
  return g_powersOfFive.entries[0].count() == 1 && g_powersOfFive.entries[0].word(0) == 625;
}
} // namespace

void NumBigInt::pow5Mult(int k)
{
  static const NyUInt32 kSmall[4] = {1, 5, 25, 125};
  if (k <= 0) return;
  if (!cacheReady())
  {
    // Asked during another file's static start-up: no cache yet, 5^13 at a time.
    for (; k >= 13; k -= 13)
      multAdd(1220703125u, 0);
    for (; k > 0; --k)
      multAdd(5, 0);
    return;
  }
  if (k & 3) multAdd(kSmall[k & 3], 0);
  int quarters = k >> 2;
  // Numbers with several hundred digits need more than 5^511: 5^256 as often as it takes.
  for (; quarters >= 128; quarters -= 64)
    mult(g_powersOfFive.entries[6]);
  for (int i = 0; quarters; ++i, quarters >>= 1)
    if (quarters & 1) mult(g_powersOfFive.entries[i]);
}

void NumBigInt::shiftLeft(int k)
{
  if (k <= 0 || isZero()) return;
  int wordShift = k >> 5;
  int bitShift = k & 31;
  int n = wordCount + wordShift + 1;
  reserve(n);
  if (bitShift)
  {
    words[n - 1] = 0;
    for (int i = wordCount - 1; i >= 0; --i)
    {
      words[i + wordShift + 1] |= words[i] >> (32 - bitShift);
      words[i + wordShift] = words[i] << bitShift;
    }
  }
  else
  {
    for (int i = wordCount - 1; i >= 0; --i)
      words[i + wordShift] = words[i];
    words[n - 1] = 0;
  }
  for (int i = 0; i < wordShift; ++i)
    words[i] = 0;
  wordCount = n;
  while (wordCount > 1 && words[wordCount - 1] == 0)
    --wordCount;
}

void NumBigInt::add(const NumBigInt& a, const NumBigInt& b)
{
  const NumBigInt& longer = a.wordCount >= b.wordCount ? a : b;
  const NumBigInt& shorter = a.wordCount >= b.wordCount ? b : a;
  int n = longer.wordCount;
  reserve(n + 1);
  NyUInt64 carry = 0;
  for (int i = 0; i < n; ++i)
  {
    NyUInt64 t = NyUInt64(longer.words[i]) + (i < shorter.wordCount ? shorter.words[i] : 0) + carry;
    words[i] = static_cast<NyUInt32>(t);
    carry = t >> 32;
  }
  words[n] = static_cast<NyUInt32>(carry);
  wordCount = carry ? n + 1 : n;
  sign = 0;
}

int NumBigInt::compare(const NumBigInt& other) const
{
  if (wordCount != other.wordCount) return wordCount < other.wordCount ? -1 : 1;
  for (int i = wordCount - 1; i >= 0; --i)
    if (words[i] != other.words[i]) return words[i] < other.words[i] ? -1 : 1;
  return 0;
}

void NumBigInt::diff(const NumBigInt& a, const NumBigInt& b)
{
  int order = a.compare(b);
  const NumBigInt& big = order >= 0 ? a : b;
  const NumBigInt& small = order >= 0 ? b : a;
  int n = big.wordCount;
  reserve(n);
  NyInt64 borrow = 0;
  for (int i = 0; i < n; ++i)
  {
    NyInt64 t = NyInt64(big.words[i]) - (i < small.wordCount ? small.words[i] : 0) - borrow;
    borrow = t < 0;
    words[i] = static_cast<NyUInt32>(t + (borrow << 32));
  }
  wordCount = n;
  while (wordCount > 1 && words[wordCount - 1] == 0)
    --wordCount;
  sign = order < 0 ? 1 : 0;
}

int NumBigInt::quotientDigit(const NumBigInt& divisor)
{
  // The quotient is a single decimal digit: estimate it from the leading words, then correct.
  if (compare(divisor) < 0) return 0;
  int n = divisor.wordCount;
  NyUInt64 top = words[n - 1];
  if (wordCount > n) top += NyUInt64(words[n]) << 32;
  NyUInt32 q = static_cast<NyUInt32>(top / (NyUInt64(divisor.words[n - 1]) + 1));
  if (q > 9) q = 9;
  if (q)
  {
    // this -= q * divisor
    NyUInt64 carry = 0;
    NyInt64 borrow = 0;
    for (int i = 0; i < wordCount; ++i)
    {
      NyUInt64 p = (i < n ? NyUInt64(divisor.words[i]) * q : 0) + carry;
      carry = p >> 32;
      NyInt64 t = NyInt64(words[i]) - NyInt64(p & 0xFFFFFFFFu) - borrow;
      borrow = t < 0;
      words[i] = static_cast<NyUInt32>(t + (borrow << 32));
    }
    while (wordCount > 1 && words[wordCount - 1] == 0)
      --wordCount;
  }
  while (compare(divisor) >= 0)
  {
    ++q;
    NyInt64 borrow = 0;
    for (int i = 0; i < wordCount; ++i)
    {
      NyInt64 t = NyInt64(words[i]) - (i < n ? divisor.words[i] : 0) - borrow;
      borrow = t < 0;
      words[i] = static_cast<NyUInt32>(t + (borrow << 32));
    }
    while (wordCount > 1 && words[wordCount - 1] == 0)
      --wordCount;
  }
  return static_cast<int>(q);
}

void nyCheckNumberTables()
{
  if (!cacheReady()) throw NyError(eNotInitializedYet);
}
