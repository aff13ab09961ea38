// NyDwgR21Compressor: the page codec of AC1021 drawing files (an LZ77-family byte format).
//
// The compressed stream is a sequence of literal runs and back-references; a back-reference's
// last byte carries in its low three bits the length (1..7) of the literal run that follows, 0
// meaning that a length code or the next back-reference comes next. Literal bytes are stored in
// a permuted order (the quarters of each 32-byte group reversed, a fixed table for the tail).
// The stream has no end marker.
//
// One object serves both directions and keeps its work state in itself, so it belongs to one
// thread at a time. Its 4 MB hash table is allocated once, by the constructor (eOutOfMemory
// when that fails), and only cleared by each compress call; nothing carries over between calls.
//
// decompress never reads outside its input nor writes outside its output: a run or a match that
// would pass the output size throws NyError(eInvalidInput) (the bytes written so far stay); a
// stream that ends inside an operand or a literal run, or whose back-reference reaches before
// the start of the output, throws NyError(eDwgObjectImproperlyRead). A stream shorter than the
// output leaves the rest of the output untouched.
#ifndef NY_DWG_R21_COMPRESSOR_H
#define NY_DWG_R21_COMPRESSOR_H

#include "NyBinaryData.h"
#include "NyTypes.h"

class NyDwgR21Compressor
{
public:
  NyDwgR21Compressor();
  ~NyDwgR21Compressor();
  NyDwgR21Compressor(const NyDwgR21Compressor&) = delete;
  NyDwgR21Compressor& operator=(const NyDwgR21Compressor&) = delete;

  // Replaces the contents of output with the compressed form of the input.
  void compress(const NyUInt8* input, NyUInt32 size, NyBinaryData& output);
  void compress(const NyBinaryData& input, NyBinaryData& output);

  // Decodes the input into outputSize bytes at output.
  void decompress(const NyUInt8* input, NyUInt32 inputSize, NyUInt8* output, NyUInt32 outputSize);
  // The same into an array first resized to outputSize.
  void decompress(const NyBinaryData& input, NyBinaryData& output, NyUInt32 outputSize);

  // Literal order: storeLiterals writes n plain bytes in stored order, loadLiterals reads n
  // stored bytes back in plain order; each undoes the other for every n.
  static void storeLiterals(NyUInt8* destination, const NyUInt8* source, NyUInt32 n);
  static void loadLiterals(NyUInt8* destination, const NyUInt8* source, NyUInt32 n);

  enum
  {
    kHashTableSize = 0x80000,
    kMaxMatchLength = 65791,
    kMaxMatchDistance = 65535
  };

private:
  // Appends the length code of a pending literal run of n bytes (or the start form, or ORs n
  // into the last output byte).
  void writeLiteralLength(NyUInt32 n);
  void writeMatch(NyUInt32 length, NyUInt32 distance, bool afterLiterals);
  void appendByte(NyUInt8 value);

  const NyUInt8** m_hashTable;
  NyBinaryData* m_output;
  NyUInt32 m_cursor;
  NyUInt32 m_end;
  NyUInt32 m_control;
  NyUInt32 m_offset;
  NyUInt32 m_length;
  NyUInt32 m_literalCount;
};

#endif
