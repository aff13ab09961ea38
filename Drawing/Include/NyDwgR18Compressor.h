// NyDwgR18Compressor: the page codec of paged (AC1018-family) drawing files, and
// nyDwgR18Checksum, the seeded Adler-32 that every page of those files carries.
//
// The compressed form is a byte-oriented LZ77 stream: literal runs, matches that copy earlier
// output (up to 49151 bytes back), and an end marker 0x11 0x00 0x00. The compressor is greedy
// with a single 32768-slot hash table and no chains; its exact choices decide the bytes of
// every page this system writes, so it must not be "improved" without changing those files.
//
// One object serves both directions and keeps no state between calls; it is used by one thread
// at a time (each worker of a multithreaded load has its own). decompress never reads or writes
// outside the buffers it is given: a damaged stream throws NyError(eDwgObjectImproperlyRead)
// (or eInvalidInput for a leading run longer than the output, or an opcode arriving when the
// output is already full).
#ifndef NY_DWG_R18_COMPRESSOR_H
#define NY_DWG_R18_COMPRESSOR_H

#include "NyBinaryData.h"
#include "NyTypes.h"

#include <vector>

class NyDwgR18Compressor
{
public:
  NyDwgR18Compressor();

  // Replaces output with the compressed form of the input, end marker included.
  void compress(const NyUInt8* input, NyUInt32 size, NyBinaryData& output);
  void compress(const NyBinaryData& input, NyBinaryData& output);

  // Decodes into the caller's buffer of outputSize bytes (the decoded size is known in
  // advance). A stream that ends early leaves the rest of the buffer as it was.
  void decompress(const NyUInt8* input, NyUInt32 inputSize, NyUInt8* output, NyUInt32 outputSize);
  // Sizes output to decodedSize first, then decodes into it.
  void decompress(const NyBinaryData& input, NyBinaryData& output, NyUInt32 decodedSize);

private:
  bool findMatch(const NyUInt8* p, NyUInt32& length, NyUInt32& offset);
  void writeMatch(NyUInt32 offset, NyUInt32 length, NyUInt32 following);
  void writeOpcode(NyUInt8 base, NyUInt32 length, NyUInt32 threshold);
  void writeLongCount(NyUInt32 n);
  void writeLiteralRun(NyUInt32 n);

  std::vector<const NyUInt8*> m_hashTable;
  const NyUInt8* m_inputStart;
  const NyUInt8* m_position;
  const NyUInt8* m_literalStart;
  const NyUInt8* m_inputEnd;
  std::vector<NyUInt8> m_output;
};

// Adler-32 whose running value starts from the seed (low 16 bits sum A, high 16 bits sum B);
// with seed 1 it is the ordinary Adler-32, and feeding a block in pieces with each result as
// the next seed gives the same value as feeding it at once.
NyUInt32 nyDwgR18Checksum(NyUInt32 seed, const NyUInt8* data, NyUInt32 size);
NyUInt32 nyDwgR18Checksum(NyUInt32 seed, const NyBinaryData& data);

#endif
