// NyDwgR21ReedSolomon: Reed-Solomon encoding and bounded-distance decoding over GF(256), the
// interleaved page decoder and the data-page checksums of AC1021 files.
#include "NyDwgR21ReedSolomon.h"

#include "NyDwgR21ChecksumOrder.h"
#include "NyDwgR21FileController.h"
#include "NyError.h"
#include "NyMemory.h"

#include <cstring>

namespace
{
const int kN = 255;
// Degree bound of the work polynomials: 2t + 1 coefficients for t up to 8, with room for the
// shifted correction term of the Berlekamp-Massey step.
const int kPolySize = 40;
} // namespace

NyDwgR21ReedSolomon::NyDwgR21ReedSolomon()
    : m_k(0), m_parityCount(0), m_t(0), m_modTable(nullptr), m_modTableSize(0)
{
  std::memset(m_generator, 0, sizeof(m_generator));
  std::memset(m_alphaTo, 0, sizeof(m_alphaTo));
  std::memset(m_indexOf, 0, sizeof(m_indexOf));
}

NyDwgR21ReedSolomon::~NyDwgR21ReedSolomon()
{
  nyFree(m_modTable);
}

void NyDwgR21ReedSolomon::init(const NyUInt8* coefficientFlags, int m, int t)
{
  if (m != 8 || t < 1 || t > 8) throw NyError(eInvalidInput);
  int mask = 1;
  m_alphaTo[m] = 0;
  for (int i = 0; i < m; ++i)
  {
    m_alphaTo[i] = mask;
    if (coefficientFlags[i]) m_alphaTo[m] ^= mask;
    mask <<= 1;
  }
  const int high = 1 << (m - 1);
  for (int i = m + 1; i < kN; ++i)
  {
    const int prev = m_alphaTo[i - 1];
    if (prev & high)
      m_alphaTo[i] = ((prev & ~high) << 1) ^ m_alphaTo[m];
    else
      m_alphaTo[i] = prev << 1;
  }
  m_alphaTo[kN] = 0;
  for (int i = 0; i < 256; ++i)
    m_indexOf[i] = -1;
  for (int i = 0; i < kN; ++i)
    m_indexOf[m_alphaTo[i]] = i;

  m_t = t;
  m_parityCount = NyUInt32(2 * t);
  m_k = kN - 2 * t;

  nyFree(m_modTable);
  m_modTableSize = NyUInt32(t) * 512 + 256;
  m_modTable = static_cast<NyUInt8*>(nyMalloc(m_modTableSize));
  if (!m_modTable) throw NyError(eOutOfMemory);
  for (NyUInt32 i = 0; i < m_modTableSize; ++i)
    m_modTable[i] = static_cast<NyUInt8>(i % kN);

  // g(x) = (x + a)(x + a^2)...(x + a^2t), built with coefficients as values, then kept as logs.
  const int parity = 2 * t;
  m_generator[0] = m_alphaTo[1];
  m_generator[1] = 1;
  for (int i = 2; i <= parity; ++i)
  {
    m_generator[i] = 1;
    for (int j = i - 1; j > 0; --j)
    {
      if (m_generator[j] != 0)
        m_generator[j] = m_generator[j - 1] ^ m_alphaTo[(m_indexOf[m_generator[j]] + i) % kN];
      else
        m_generator[j] = m_generator[j - 1];
    }
    m_generator[0] = m_alphaTo[(m_indexOf[m_generator[0]] + i) % kN];
  }
  for (int i = 0; i <= parity; ++i)
    m_generator[i] = m_indexOf[m_generator[i]];
}

int NyDwgR21ReedSolomon::mul(int a, int b) const
{
  if (a == 0 || b == 0) return 0;
  return m_alphaTo[m_modTable[m_indexOf[a] + m_indexOf[b]]];
}

void NyDwgR21ReedSolomon::encodeBlock(const NyUInt8* data, NyUInt8* parity) const
{
  const int p = int(m_parityCount);
  int bb[16] = {};
  for (int i = m_k - 1; i >= 0; --i)
  {
    const int feedback = m_indexOf[data[i] ^ bb[p - 1]];
    if (feedback != -1)
    {
      for (int j = p - 1; j > 0; --j)
      {
        if (m_generator[j] != -1)
          bb[j] = bb[j - 1] ^ m_alphaTo[m_modTable[m_generator[j] + feedback]];
        else
          bb[j] = bb[j - 1];
      }
      bb[0] = m_alphaTo[m_modTable[m_generator[0] + feedback]];
    }
    else
    {
      for (int j = p - 1; j > 0; --j)
        bb[j] = bb[j - 1];
      bb[0] = 0;
    }
  }
  for (int j = 0; j < p; ++j)
    parity[j] = static_cast<NyUInt8>(bb[j]);
}

void NyDwgR21ReedSolomon::decodeBlock(NyUInt8* block) const
{
  const int twoT = int(m_parityCount);
  if (twoT == 0) return;

  // Syndromes S_i = c(a^i), i = 1..2t, from the logarithms of the block's bytes.
  int syndrome[kPolySize] = {};
  bool clean = true;
  for (int i = 1; i <= twoT; ++i)
  {
    int s = 0;
    for (int j = 0; j < kN; ++j)
    {
      const int lb = m_indexOf[block[j]];
      if (lb != -1) s ^= m_alphaTo[(lb + i * j) % kN];
    }
    syndrome[i] = s;
    if (s) clean = false;
  }
  if (clean) return;

  // Berlekamp-Massey: the error locator lambda(x) = prod (1 - X_j x).
  int lambda[kPolySize] = {1};
  int prev[kPolySize] = {1};
  int degree = 0;
  int shift = 1;
  int prevDiscrepancy = 1;
  for (int n = 0; n < twoT; ++n)
  {
    int d = syndrome[n + 1];
    for (int i = 1; i <= degree; ++i)
      d ^= mul(lambda[i], syndrome[n + 1 - i]);
    if (d == 0)
    {
      ++shift;
      continue;
    }
    const int scale = m_alphaTo[(m_indexOf[d] - m_indexOf[prevDiscrepancy] + kN) % kN];
    int next[kPolySize];
    std::memcpy(next, lambda, sizeof(next));
    for (int i = 0; i + shift < kPolySize; ++i)
      next[i + shift] ^= mul(scale, prev[i]);
    if (2 * degree <= n)
    {
      std::memcpy(prev, lambda, sizeof(prev));
      degree = n + 1 - degree;
      prevDiscrepancy = d;
      shift = 1;
    }
    else
      ++shift;
    std::memcpy(lambda, next, sizeof(lambda));
  }
  if (degree > m_t) return;
  for (int i = degree + 1; i < kPolySize; ++i)
    if (lambda[i]) return;

  // Chien search: a root a^i marks an error at position 255 - i.
  int positions[kPolySize];
  int roots[kPolySize];
  int found = 0;
  for (int i = 1; i <= kN; ++i)
  {
    int v = 0;
    for (int j = 0; j <= degree; ++j)
      if (lambda[j]) v ^= m_alphaTo[(m_indexOf[lambda[j]] + i * j) % kN];
    if (v == 0)
    {
      if (found == degree) return;
      positions[found] = (kN - i) % kN;
      roots[found] = i % kN;
      ++found;
    }
  }
  if (found != degree) return;

  // Forney: error value = omega(X^-1) / lambda'(X^-1), omega = S(x) lambda(x) mod x^2t.
  int omega[kPolySize] = {};
  for (int i = 0; i < twoT; ++i)
  {
    int v = 0;
    for (int j = 0; j <= i && j <= degree; ++j)
      v ^= mul(lambda[j], syndrome[i - j + 1]);
    omega[i] = v;
  }
  int values[kPolySize];
  for (int e = 0; e < found; ++e)
  {
    const int r = roots[e];
    int num = 0;
    for (int i = 0; i < twoT; ++i)
      if (omega[i]) num ^= m_alphaTo[(m_indexOf[omega[i]] + r * i) % kN];
    int den = 0;
    for (int j = 1; j <= degree; j += 2)
      if (lambda[j]) den ^= m_alphaTo[(m_indexOf[lambda[j]] + r * (j - 1)) % kN];
    if (den == 0) return;
    values[e] = num ? m_alphaTo[(m_indexOf[num] - m_indexOf[den] + kN) % kN] : 0;
  }
  for (int e = 0; e < found; ++e)
    block[positions[e]] ^= static_cast<NyUInt8>(values[e]);
}

void rsDecodeInterleaved(NyUInt8* dst, const NyUInt8* src, NyUInt32 dstSize, NyUInt32 blockCount,
                         const NyDwgR21ReedSolomon& codec, NyUInt64 srcSize)
{
  const NyUInt32 k = NyUInt32(codec.dataLength());
  if (NyUInt64(blockCount) * NyDwgR21ReedSolomon::kBlockSize > srcSize ||
      NyUInt64(blockCount) * k < dstSize)
    throw NyError(eDwgNeedsRecovery);
  NyUInt8 block[NyDwgR21ReedSolomon::kBlockSize];
  NyUInt32 left = dstSize;
  for (NyUInt32 j = 0; j < blockCount && left; ++j)
  {
    for (NyUInt32 i = 0; i < NyUInt32(NyDwgR21ReedSolomon::kBlockSize); ++i)
      block[i] = src[NyUInt64(i) * blockCount + j];
    codec.decodeBlock(block);
    const NyUInt32 n = left < k ? left : k;
    std::memcpy(dst, block, n);
    dst += n;
    left -= n;
  }
}

NyUInt32 pageDataChecksum(const NyUInt8* bytes, NyUInt64 n, NyUInt64 seed)
{
  const NyUInt32 y = static_cast<NyUInt32>((seed + n) * 214013u + 2531011u);
  NyUInt64 s1 = y & 0xFFFF;
  NyUInt64 s2 = y >> 16;
  if (n == 0) return y;
  NyUInt32 run = 0;
  nyDwgR21ForEachInChecksumOrder(bytes, n,
                                 [&](NyUInt8 b)
                                 {
                                   s1 += b;
                                   s2 += s1;
                                   if (++run == 5552)
                                   {
                                     s1 %= 65521;
                                     s2 %= 65521;
                                     run = 0;
                                   }
                                 });
  s1 %= 65521;
  s2 %= 65521;
  return static_cast<NyUInt32>(s1 | (s2 << 16));
}

NyUInt64 pageStoredCrc(const NyUInt8* bytes, NyUInt64 n, NyUInt64 seed)
{
  return crc64Lsb(bytes, n, lcgSeedA(seed + n));
}
