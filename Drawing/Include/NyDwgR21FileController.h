// NyDwgR21FileController: the container layer of AC1021 drawing files (file header block, page
// table, system pages, section dictionary, codecs), with the layout's 64-bit CRCs, seed values
// and filler generator.
//
// The loader and the writer of the AC1021 layout derive from the controller as a second base.
// It owns the drawing's byte stream (m_stream, set by the loader or writer), the file header
// record, the page table m_pages (index = page id), the section dictionary m_sections (name ->
// NyDwgR21FileSection), two Reed-Solomon codecs (system pages and header: t = 8; data pages:
// t = 2), the page compressor, two scratch byte arrays and a recursive mutex.
//
// File layout: 0x80 leading bytes, the 1024-byte header block at 0x80, pages from 0x480 on (all
// page offsets are stored relative to 0x480), and a second copy of the header block at the end.
//
// The security part (NyDwgFileSecurity) holds the cipher that pages of encrypted sections pass
// through; without a cryptography service they are read and written as they are.
//
// Threads: everything here runs on the thread that opens or saves the drawing and uses the
// scratch arrays unlocked; m_mutex only serialises file reads of the multithreaded page loader.
// Errors are thrown as NyError: eDwgCRCError for a check that fails after Reed-Solomon repair,
// eInvalidInput for a malformed header size, eDwgNeedsRecovery for page and map data that do
// not fit, eInvalidIndex for a page id outside the page table.
#ifndef NY_DWG_R21_FILE_CONTROLLER_H
#define NY_DWG_R21_FILE_CONTROLLER_H

#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyDwgFileSecurity.h"
#include "NyDwgR21Compressor.h"
#include "NyDwgR21ReedSolomon.h"
#include "NyMutex.h"
#include "NyRxDictionary.h"
#include "NyStreamBuf.h"

// CRC-64 over the ECMA-182 polynomial, most significant bit first; the input is taken in
// checksum order (groups of 8 as 6, 7, 4, 5, 2, 3, 0, 1). The result is the complemented register.
NyUInt64 crc64Msb(const NyUInt8* data, NyUInt64 size, NyUInt64 start);
// CRC-64 over the reflected polynomial 0x95AC9329AC4BC9B5, least significant bit first, same
// byte order; the result is the register itself.
NyUInt64 crc64Lsb(const NyUInt8* data, NyUInt64 size, NyUInt64 start);
// Start values of the CRCs, derived from a length (plus seed) by the C library's LCG step.
NyUInt64 lcgSeedA(NyUInt64 v);
NyUInt64 lcgSeedB(NyUInt64 v);
// Hides a 10-bit value in a random 64-bit word, and takes it out again.
NyUInt64 spreadBits(NyUInt64 value, NyUInt64 randomWord);
NyUInt64 gatherBits(NyUInt64 word);
// Reed-Solomon codes size bytes into ceil(size / k) interleaved 255-byte blocks at dst (byte i of
// block j at dst[i * blockCount + j]); a short last block is completed from fill.
void rsEncodeInterleaved(NyUInt8* dst, const NyUInt8* src, NyUInt32 size,
                         const NyDwgR21ReedSolomon& codec, const NyUInt8* fill);

// Filler words of written files: a seeded table that hides small values and fills bytes that
// carry no data. Its words are read back as built, without further mixing.
class NyDwgR21RandomGenerator
{
public:
  NyDwgR21RandomGenerator();

  void seed(NyUInt64 s);
  // Seeds the C library's generator with the current time and draws a seed from it.
  void seedFromClock();
  void restart() { m_index = 0; }
  // Takes the next 128 words into fillBytes.
  void refill();
  NyUInt64 nextPair();

  NyUInt64 lastSeed() const { return m_seed; }
  // 512 filler bytes.
  const NyUInt8* fillBytes() const { return reinterpret_cast<const NyUInt8*>(m_fill); }

  enum
  {
    kWordCount = 624,
    kFillBytes = 512
  };

private:
  NyUInt64 m_seed;
  NyUInt32 m_index;
  NyUInt32 m_words[kWordCount];
  NyUInt32 m_fill[kFillBytes / 4];
};

// One entry of the page table: a negative id marks a page not in use; offset relative to 0x480.
struct NyDwgR21PageMapEntry
{
  NyInt64 id;
  NyUInt64 offset;
  NyUInt64 size;
};

// The file header record (272 bytes on disk in the AC1021 form).
struct NyDwgR21FileHeader
{
  NyDwgR21FileHeader();

  // Reads the record from its 272-byte (AC1021) or 232-byte (pre-release) form; fields the
  // pre-release form does not hold keep their values. eEndOfFile when the bytes are short.
  void parse(const NyBinaryData& bytes);
  void parse2100a(const NyBinaryData& bytes);
  // Writes the 272-byte form with a zero headerCrc.
  void serialize(NyBinaryData& bytes) const;

  enum
  {
    kSize = 0x110,
    kSize2100a = 232
  };

  NyUInt64 headerSize;
  NyUInt64 fileSize;
  NyUInt64 pagesMapStoredCrc;
  NyUInt64 pagesMapRepeatCount;
  NyUInt64 pagesMapCrcSeed;
  NyUInt64 pagesMap2Offset;
  NyUInt64 pagesMap2Id;
  NyUInt64 pagesMapOffset;
  NyUInt64 pagesMapId;
  NyUInt64 header2Offset;
  NyUInt64 pagesMapStoredSize;
  NyUInt64 pagesMapDataSize;
  NyUInt64 pageCount;
  NyUInt64 maxPageId;
  NyUInt64 reserved70;
  NyUInt64 reserved78;
  NyUInt64 pagesMapDataCrc;
  NyUInt64 reserved88;
  NyUInt64 reserved90;
  NyUInt64 reserved98;
  NyUInt64 sectionCount;
  NyUInt64 sectionsMapDataCrc;
  NyUInt64 sectionsMapStoredSize;
  NyUInt64 sectionsMap2Id;
  NyUInt64 sectionsMapId;
  NyUInt64 sectionsMapDataSize;
  NyUInt64 sectionsMapStoredCrc;
  NyUInt64 sectionsMapRepeatCount;
  NyUInt64 sectionsMapCrcSeed;
  NyUInt64 streamVersion;
  NyUInt64 crcSeed;
  NyUInt64 crcSeedHidden;
  NyUInt64 randomSeed;
  NyUInt64 headerCrc;
};

class NyDwgR21FileController : public NyDwgFileSecurity
{
public:
  NyDwgR21FileController();
  virtual ~NyDwgR21FileController();
  NyDwgR21FileController(const NyDwgR21FileController&) = delete;
  NyDwgR21FileController& operator=(const NyDwgR21FileController&) = delete;

  // The drawing's file stream, with a reference; null when none is set.
  virtual NyStreamBufPtr fileStream() const;

  // Fills m_header from the header block at file offset 0x80 (m_version chooses the form).
  void readHeaderBlock();
  // Completes m_header and writes the header block at the end of the file and at 0x80; call it
  // after every page, the maps included, has been written.
  void writeHeaderBlock();

  // Reads and checks a system page whose offset (relative to 0x480) and six describing values
  // are given; answers m_pageData holding dataSize plain bytes (valid until the next call).
  const NyBinaryData& readMapPage(NyUInt32 pageOffset, NyUInt64 storedSize, NyUInt64 dataSize,
                                  NyUInt64 storedCrc, NyUInt64 dataCrc, NyUInt64 repeatCount,
                                  NyUInt64 crcSeed);
  // Codes the whole source into a system page of pageSize bytes (answered in m_pageData) and
  // gives the values that describe it.
  const NyBinaryData& writeMapPage(NyStreamBuf* source, NyUInt64 pageSize, NyUInt64& storedSize,
                                   NyUInt64& dataSize, NyUInt64& storedCrc, NyUInt64& dataCrc,
                                   NyUInt64& repeatCount, NyUInt64 crcSeed);
  // Writes a page at the file stream's position, padded to a multiple of 32 bytes with filler,
  // and enters it into the page table; answers its id.
  NyUInt32 appendPage(const NyUInt8* bytes, NyUInt32 size);
  NyUInt32 appendPage(const NyBinaryData& bytes)
  {
    return appendPage(bytes.getPtr(), bytes.length());
  }

  // Reads the pages map into m_pages and the sections map into m_sections (after the header).
  void readPagesMap();
  void readSectionsMap();

  NyDwgR21FileHeader& header() { return m_header; }
  const NyArray<NyDwgR21PageMapEntry>& pages() const { return m_pages; }
  NyRxDictionary* sections() const { return m_sections.get(); }
  NyDwgR21RandomGenerator& random() { return m_random; }
  void setFileStream(NyStreamBuf* stream) { m_stream = stream; }
  int maintenanceVersion() const { return m_maintenanceVersion; }
  void setVersion(int version, int maintenanceVersion)
  {
    m_version = version;
    m_maintenanceVersion = maintenanceVersion;
  }

  enum
  {
    kHeaderBlockOffset = 0x80,
    kHeaderBlockSize = 0x400,
    kPagesOrigin = 0x480,
    kHeaderDataArea = 717
  };

protected:
  friend class NyDwgR21PagedStream;

  NyInt32 m_version;
  NyInt32 m_maintenanceVersion;
  NyDwgR21Compressor m_compressor;
  NyDwgR21ReedSolomon m_systemCodec;
  NyDwgR21ReedSolomon m_dataCodec;
  NyBinaryData m_pageData;
  NyBinaryData m_pageCode;
  NyDwgR21RandomGenerator m_random;
  NyMutex m_mutex;
  NyDwgR21FileHeader m_header;
  NyArray<NyDwgR21PageMapEntry> m_pages;
  NyRxDictionaryPtr m_sections;
  NyStreamBufPtr m_stream;
  NyUInt32 m_checksumSeed;
};

#endif
