// NyDwgR21ReedSolomon: the Reed-Solomon codec over GF(256) that protects AC1021 file pages, the
// de-interleaving page decoder and the two checksums of AC1021 data pages.
//
// A block is 255 bytes: k data bytes followed by 2t parity bytes; byte i is the coefficient of
// x^i and every valid block is divisible by (x + a)(x + a^2)...(x + a^2t), a = 2. The AC1021
// controller uses two codecs: t = 8 over x^8+x^6+x^5+x^3+1 for system pages and the file header,
// t = 2 over x^8+x^4+x^3+x^2+1 for data pages.
//
// A codec is built once (init) and then only read: decodeBlock and rsDecodeInterleaved keep
// their work arrays on the stack, so several threads may decode with one codec at once.
// decodeBlock never fails: a block with more than t wrong bytes is left unchanged (or, rarely,
// turned into another codeword); the page checksums catch what the code could not repair.
#ifndef NY_DWG_R21_REED_SOLOMON_H
#define NY_DWG_R21_REED_SOLOMON_H

#include "NyTypes.h"

class NyDwgR21ReedSolomon
{
public:
  NyDwgR21ReedSolomon();
  ~NyDwgR21ReedSolomon();
  NyDwgR21ReedSolomon(const NyDwgR21ReedSolomon&) = delete;
  NyDwgR21ReedSolomon& operator=(const NyDwgR21ReedSolomon&) = delete;

  // coefficientFlags: m bytes, non-zero where x^i (i < m) is a term of the field polynomial;
  // m must be 8 and t at most 8 (eInvalidInput otherwise).
  void init(const NyUInt8* coefficientFlags, int m, int t);

  // Reads k data bytes and writes the 2t parity bytes.
  void encodeBlock(const NyUInt8* data, NyUInt8* parity) const;
  // Corrects a 255-byte block in place when it holds at most t wrong bytes.
  void decodeBlock(NyUInt8* block) const;

  int dataLength() const { return m_k; }
  NyUInt32 parityCount() const { return m_parityCount; }
  int correctable() const { return m_t; }

  enum
  {
    kBlockSize = 255
  };

private:
  int mul(int a, int b) const;

  int m_k;
  NyUInt32 m_parityCount;
  int m_t;
  int m_generator[17];
  int m_alphaTo[256];
  int m_indexOf[256];
  NyUInt8* m_modTable;
  NyUInt32 m_modTableSize;
};

// Decodes blockCount interleaved blocks (byte i of block j at src[i * blockCount + j]) and
// writes their first dstSize data bytes to dst, block after block. src must hold
// srcSize >= 255 * blockCount bytes, and dstSize must not exceed blockCount * k, else
// NyError(eDwgNeedsRecovery) before anything is written.
void rsDecodeInterleaved(NyUInt8* dst, const NyUInt8* src, NyUInt32 dstSize, NyUInt32 blockCount,
                         const NyDwgR21ReedSolomon& codec, NyUInt64 srcSize);

// Checksum of a data page's plain bytes: the Adler-32 sums started from a value derived from
// the seed and the length, over the bytes in checksum order.
NyUInt32 pageDataChecksum(const NyUInt8* bytes, NyUInt64 n, NyUInt64 seed);
// CRC-64 of a data page's stored bytes (crc64Lsb started from lcgSeedA(seed + n)).
NyUInt64 pageStoredCrc(const NyUInt8* bytes, NyUInt64 n, NyUInt64 seed);

#endif
