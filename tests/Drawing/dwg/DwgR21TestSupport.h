// DwgR21TestSupport: a growable in-memory byte stream, input generators and the real AC1021
// drawing for the tests of the AC1021 container.
#ifndef DWG_R21_TEST_SUPPORT_H
#define DWG_R21_TEST_SUPPORT_H

#include "DwgStreamTestSupport.h"
#include "NyDwgR21FileController.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A stream over a std::vector that grows on writing; reads past the end raise eEndOfFile.
class GrowStream : public NyStreamBuf
{
public:
  std::vector<NyUInt8> bytes;
  NyUInt64 pos = 0;

  NyUInt64 length() override { return bytes.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyUInt64 base = origin == 0 ? 0 : origin == 1 ? pos : bytes.size();
    NyUInt64 target = base + NyUInt64(offset);
    if (target > bytes.size()) throw NyError(eEndOfFile);
    return pos = target;
  }
  NyUInt64 tell() override { return pos; }
  bool isEof() override { return pos >= bytes.size(); }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) throw NyError(eEndOfFile);
    if (count) std::memcpy(buffer, bytes.data() + pos, count);
    pos += count;
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) bytes.resize(pos + count);
    if (count) std::memcpy(bytes.data() + pos, buffer, count);
    pos += count;
  }
};

// n bytes in which every 3-byte window differs from every other (and so do the compressor's
// hash keys of those windows): big-endian 16-bit counters with a high byte below 255.
inline std::vector<NyUInt8> uniqueBytes(size_t n)
{
  std::vector<NyUInt8> v;
  v.reserve(n + 1);
  for (unsigned i = 0; v.size() < n; ++i)
  {
    v.push_back(NyUInt8(i >> 8));
    v.push_back(NyUInt8(i & 0xFF));
  }
  v.resize(n);
  return v;
}

// Deterministic pseudo-random bytes.
inline std::vector<NyUInt8> noiseBytes(size_t n, unsigned seed)
{
  std::vector<NyUInt8> v(n);
  NyUInt32 x = seed * 2654435761u + 12345u;
  for (auto& b : v)
  {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = NyUInt8(x >> 24);
  }
  return v;
}

// The real AC1021 drawing, or an empty path when the shared data folder is absent.
inline std::string exampleDrawing2007()
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2007.dwg";
  std::ifstream probe(path, std::ios::binary);
  return probe ? path : std::string();
}

inline std::vector<NyUInt8> readWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<NyUInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of the AC1021 layout with the given sections, written page by page through the
// controller the way a writer lays it out: data pages, sections map, pages map, header block.
struct SectionSpec
{
  std::wstring name;
  std::vector<NyUInt8> bytes;
  NyUInt64 encoding;
  bool compressed;
  NyUInt64 pageSize;
  NyUInt64 encrypted = 0;
};

inline NyUInt64 mapPageSize(NyUInt64 dataSize)
{
  const NyUInt64 a = (dataSize + 7) & ~NyUInt64(7);
  const NyUInt64 blocks = (2 * a + 238) / 239;
  const NyUInt64 size = (blocks * 255 + 31) & ~NyUInt64(31);
  return size < 1024 ? 1024 : size;
}

inline void writeFile(NyStaticRxObject<GrowStream>& file, const std::vector<SectionSpec>& specs,
                      NyDbCrypt* cipher = nullptr)
{
  file.bytes.assign(0x480, 0);
  std::memcpy(file.bytes.data(), "AC1021", 6);
  file.pos = 0x480;
  NyDwgR21FileController w;
  w.setFileStream(&file);
  w.setVersion(27, 0);
  w.m_crypt = cipher;
  NyStaticRxObject<GrowStream> sectionsMap;
  for (const SectionSpec& spec : specs)
  {
    NyDwgR21FileSectionPtr s = NyRxObjectImpl<NyDwgR21FileSection>::createObject();
    s->setController(&w);
    s->setName(NyString(spec.name.c_str()));
    s->m_pageSize = spec.pageSize;
    s->m_encoding = spec.encoding;
    s->m_compressed = spec.compressed;
    s->m_encrypted = spec.encrypted;
    s->beginWriting();
    s->putBytes(spec.bytes.data(), NyUInt32(spec.bytes.size()));
    s->truncate();
    s->writeMapEntry(&sectionsMap);
    w.sections()->putAt(s->name(), s.get());
  }
  NyStaticRxObject<NyDwgR21FileSection> closing;
  closing.m_pageSize = 0xF800;
  closing.m_encoding = 4;
  closing.writeMapEntry(&sectionsMap);

  NyDwgR21FileHeader& h = w.header();
  NyUInt64 storedSize, dataSize, storedCrc, dataCrc, repeat;
  const NyBinaryData& sectionsPage =
      w.writeMapPage(&sectionsMap, mapPageSize(sectionsMap.bytes.size()), storedSize, dataSize,
                     storedCrc, dataCrc, repeat, 0);
  h.sectionsMapId = w.appendPage(sectionsPage);
  h.sectionsMapStoredSize = storedSize;
  h.sectionsMapDataSize = dataSize;
  h.sectionsMapStoredCrc = storedCrc;
  h.sectionsMapDataCrc = dataCrc;
  h.sectionsMapRepeatCount = repeat;
  h.sectionCount = specs.size() + 1;

  // The pages map lists itself as the last page.
  NyStaticRxObject<GrowStream> pagesMap;
  const NyUInt64 pagesPageSize = mapPageSize(16 * (w.pages().length() + 1));
  auto pair = [&](NyUInt64 size, NyInt64 id)
  {
    NyUInt8 b[16];
    for (int i = 0; i < 8; ++i)
    {
      b[i] = NyUInt8(size >> (8 * i));
      b[8 + i] = NyUInt8(NyUInt64(id) >> (8 * i));
    }
    pagesMap.putBytes(b, 16);
  };
  for (NyUInt32 i = 0; i < w.pages().length(); ++i)
    pair(w.pages()[i].size, w.pages()[i].id);
  pair(pagesPageSize, NyInt64(w.pages().length()) + 1);
  const NyBinaryData& pagesPage =
      w.writeMapPage(&pagesMap, pagesPageSize, storedSize, dataSize, storedCrc, dataCrc, repeat, 0);
  h.pagesMapOffset = file.pos - 0x480;
  h.pagesMapId = w.appendPage(pagesPage);
  h.pagesMapStoredSize = storedSize;
  h.pagesMapDataSize = dataSize;
  h.pagesMapStoredCrc = storedCrc;
  h.pagesMapDataCrc = dataCrc;
  h.pagesMapRepeatCount = repeat;
  h.pageCount = w.pages().length();
  h.maxPageId = w.pages().length();
  w.writeHeaderBlock();
}

// Reads the whole named section.
inline std::vector<NyUInt8> sectionBytes(NyDwgR21FileController& r, const wchar_t* name)
{
  NyRxObjectPtr found = r.sections()->getAt(NyString(name));
  NyDwgR21FileSection* s = static_cast<NyDwgR21FileSection*>(found.get());
  if (!s) return {};
  std::vector<NyUInt8> out(s->length());
  s->rewind();
  if (!out.empty()) s->getBytes(out.data(), NyUInt32(out.size()));
  return out;
}

inline void openFile(NyDwgR21FileController& r, NyStreamBuf* file, int maintenance = 0)
{
  r.setFileStream(file);
  r.setVersion(27, maintenance);
  r.readHeaderBlock();
  r.random().seed(r.header().randomSeed);
  r.readPagesMap();
  r.readSectionsMap();
}

#endif
