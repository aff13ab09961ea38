// TrueTypeSubsetter: TrueType programs cut down to the glyphs a document uses.
#include "TrueTypeSubsetter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace QS_PDF
{

struct TrueTypeFontHandle
{
  std::string name;
  const NyUInt8* data = nullptr;
  NyUInt32 length = 0;
  std::map<std::string, std::pair<NyUInt32, NyUInt32>> tables; // offset, length
};

namespace
{
NyUInt16 get16(const NyUInt8* p)
{
  return static_cast<NyUInt16>((p[0] << 8) | p[1]);
}

NyUInt32 get32(const NyUInt8* p)
{
  return (static_cast<NyUInt32>(get16(p)) << 16) | get16(p + 2);
}

void put16(std::vector<NyUInt8>& out, NyUInt32 v)
{
  out.push_back(static_cast<NyUInt8>(v >> 8));
  out.push_back(static_cast<NyUInt8>(v));
}

void put32(std::vector<NyUInt8>& out, NyUInt32 v)
{
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

void set16(std::vector<NyUInt8>& out, size_t at, NyUInt32 v)
{
  out[at] = static_cast<NyUInt8>(v >> 8);
  out[at + 1] = static_cast<NyUInt8>(v);
}

void set32(std::vector<NyUInt8>& out, size_t at, NyUInt32 v)
{
  set16(out, at, v >> 16);
  set16(out, at + 2, v & 0xFFFF);
}

bool table(const TrueTypeFontHandle* font, const char* tag, const NyUInt8*& data, NyUInt32& length)
{
  auto it = font->tables.find(tag);
  if (it == font->tables.end()) return false;
  data = font->data + it->second.first;
  length = it->second.second;
  return true;
}

NyUInt32 checksum(const std::vector<NyUInt8>& bytes)
{
  NyUInt32 sum = 0;
  for (size_t i = 0; i < bytes.size(); i += 4)
  {
    NyUInt32 word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < bytes.size() ? bytes[i + k] : 0);
    sum += word;
  }
  return sum;
}

// The glyph data of one glyph: [start, end) within "glyf".
bool glyphRange(const NyUInt8* loca, NyUInt32 locaLength, bool longOffsets, NyUInt32 glyph,
                NyUInt32& start, NyUInt32& end)
{
  if (longOffsets)
  {
    if (4u * (glyph + 2) > locaLength) return false;
    start = get32(loca + 4 * glyph);
    end = get32(loca + 4 * glyph + 4);
  }
  else
  {
    if (2u * (glyph + 2) > locaLength) return false;
    start = 2u * get16(loca + 2 * glyph);
    end = 2u * get16(loca + 2 * glyph + 2);
  }
  return start <= end;
}

// A format 4 map of the (code, glyph) pairs, sorted by code.
std::vector<NyUInt8> format4(std::vector<std::pair<NyUInt16, NyUInt16>> pairs)
{
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(
      std::unique(pairs.begin(), pairs.end(),
                  [](const std::pair<NyUInt16, NyUInt16>& a, const std::pair<NyUInt16, NyUInt16>& b)
                  { return a.first == b.first; }),
      pairs.end());
  // One segment per run of consecutive codes whose glyphs are consecutive too.
  struct Segment
  {
    NyUInt16 start, end, delta;
  };
  std::vector<Segment> segments;
  for (const auto& p : pairs)
  {
    if (p.first == 0xFFFF) continue;
    const NyUInt16 delta = static_cast<NyUInt16>(p.second - p.first);
    if (!segments.empty() && segments.back().end + 1 == p.first && segments.back().delta == delta)
      segments.back().end = p.first;
    else
      segments.push_back(Segment{p.first, p.first, delta});
  }
  segments.push_back(Segment{0xFFFF, 0xFFFF, 1});
  const NyUInt16 n = static_cast<NyUInt16>(segments.size());
  NyUInt16 searchRange = 1, entrySelector = 0;
  while (searchRange * 2 <= n)
  {
    searchRange = static_cast<NyUInt16>(searchRange * 2);
    ++entrySelector;
  }
  searchRange = static_cast<NyUInt16>(searchRange * 2);
  std::vector<NyUInt8> sub;
  put16(sub, 4);
  put16(sub, 16 + 8u * n);
  put16(sub, 0);
  put16(sub, 2u * n);
  put16(sub, searchRange);
  put16(sub, entrySelector);
  put16(sub, 2u * n - searchRange);
  for (const Segment& s : segments)
    put16(sub, s.end);
  put16(sub, 0);
  for (const Segment& s : segments)
    put16(sub, s.start);
  for (const Segment& s : segments)
    put16(sub, s.delta);
  for (size_t i = 0; i < segments.size(); ++i)
    put16(sub, 0);
  std::vector<NyUInt8> cmap;
  put16(cmap, 0);
  put16(cmap, 1);
  put16(cmap, 3);
  put16(cmap, 1);
  put32(cmap, 12);
  cmap.insert(cmap.end(), sub.begin(), sub.end());
  return cmap;
}
} // namespace

int openTrueTypeFont(const char* name, const NyUInt8* data, NyUInt32 length, NyUInt32 faceIndex,
                     TrueTypeFontHandle*& font)
{
  font = nullptr;
  if (!data || length < 12) return 1;
  NyUInt32 directory = 0;
  const NyUInt32 version = get32(data);
  if (version == 0x74746366) // "ttcf"
  {
    const NyUInt32 fonts = get32(data + 8);
    if (faceIndex >= fonts) return 8;
    if (12 + 4ull * (faceIndex + 1) > length) return 2;
    directory = get32(data + 12 + 4 * faceIndex);
  }
  else if (version != 0x00010000 && version != 0x74727565) // "true"
  {
    return 6;
  }
  if (static_cast<NyUInt64>(directory) + 12 > length) return 2;
  const NyUInt16 count = get16(data + directory + 4);
  if (static_cast<NyUInt64>(directory) + 12 + 16ull * count > length) return 2;
  std::unique_ptr<TrueTypeFontHandle> handle(new TrueTypeFontHandle());
  handle->name = name ? name : "";
  handle->data = data;
  handle->length = length;
  for (NyUInt16 i = 0; i < count; ++i)
  {
    const NyUInt8* record = data + directory + 12 + 16 * i;
    const NyUInt32 offset = get32(record + 8);
    const NyUInt32 size = get32(record + 12);
    if (static_cast<NyUInt64>(offset) + size > length) return 2;
    handle->tables[std::string(reinterpret_cast<const char*>(record), 4)] = {offset, size};
  }
  font = handle.release();
  return 0;
}

void closeTrueTypeFont(TrueTypeFontHandle* font)
{
  delete font;
}

int createTrueTypeSubset(TrueTypeFontHandle* font, NyUInt8*& output, NyUInt32& outputLength,
                         NyUInt16* glyphs, const NyUInt16* codes, int count, int nameRecordCount,
                         const void*, NyUInt32 flags)
{
  output = nullptr;
  outputLength = 0;
  if (!font || !glyphs || !codes || count <= 0 || nameRecordCount != 0) return 4;
  const NyUInt8 *head, *hhea, *maxp, *loca, *glyf, *hmtx;
  NyUInt32 headLength, hheaLength, maxpLength, locaLength, glyfLength, hmtxLength;
  if (!table(font, "head", head, headLength) || headLength < 54 ||
      !table(font, "hhea", hhea, hheaLength) || hheaLength < 36 ||
      !table(font, "maxp", maxp, maxpLength) || maxpLength < 6 ||
      !table(font, "loca", loca, locaLength) || !table(font, "glyf", glyf, glyfLength) ||
      !table(font, "hmtx", hmtx, hmtxLength))
    return 2;
  const bool longOffsets = get16(head + 50) != 0;
  const NyUInt16 numGlyphs = get16(maxp + 4);
  const NyUInt16 numMetrics = get16(hhea + 34);
  if (numMetrics == 0 || 4u * numMetrics > hmtxLength) return 2;

  // New order: glyph 0, the listed glyphs, then the components composites need.
  std::vector<NyUInt16> order{0};
  std::map<NyUInt16, NyUInt16> newIndex{{0, 0}};
  auto add = [&](NyUInt16 g) -> NyUInt16
  {
    auto it = newIndex.find(g);
    if (it != newIndex.end()) return it->second;
    const NyUInt16 index = static_cast<NyUInt16>(order.size());
    order.push_back(g);
    newIndex[g] = index;
    return index;
  };
  int added = 0;
  for (int i = 0; i < count; ++i)
  {
    if (glyphs[i] >= numGlyphs) continue;
    add(glyphs[i]);
    ++added;
  }
  if (added == 0) return 4;
  for (size_t i = 0; i < order.size(); ++i)
  {
    NyUInt32 start, end;
    if (!glyphRange(loca, locaLength, longOffsets, order[i], start, end) || end > glyfLength)
      return 2;
    if (end - start < 10 || static_cast<NyInt16>(get16(glyf + start)) >= 0) continue;
    // A composite: every component is a glyph of the subset too.
    NyUInt32 at = start + 10;
    for (;;)
    {
      if (at + 4 > end) return 2;
      const NyUInt16 componentFlags = get16(glyf + at);
      add(get16(glyf + at + 2));
      at += 4 + ((componentFlags & 1) ? 4 : 2);
      if (componentFlags & 8)
        at += 2;
      else if (componentFlags & 0x40)
        at += 4;
      else if (componentFlags & 0x80)
        at += 8;
      if (!(componentFlags & 0x20)) break;
    }
  }

  // Glyph data with renumbered components, long offsets.
  std::vector<NyUInt8> newGlyf, newLoca, newHmtx;
  for (NyUInt16 g : order)
  {
    put32(newLoca, static_cast<NyUInt32>(newGlyf.size()));
    NyUInt32 start, end;
    glyphRange(loca, locaLength, longOffsets, g, start, end);
    const size_t base = newGlyf.size();
    newGlyf.insert(newGlyf.end(), glyf + start, glyf + end);
    if (end - start >= 10 && static_cast<NyInt16>(get16(glyf + start)) < 0)
    {
      size_t at = base + 10;
      for (;;)
      {
        const NyUInt16 componentFlags = get16(newGlyf.data() + at);
        set16(newGlyf, at + 2, newIndex[get16(newGlyf.data() + at + 2)]);
        at += 4 + ((componentFlags & 1) ? 4 : 2);
        if (componentFlags & 8)
          at += 2;
        else if (componentFlags & 0x40)
          at += 4;
        else if (componentFlags & 0x80)
          at += 8;
        if (!(componentFlags & 0x20)) break;
      }
    }
    while (newGlyf.size() % 4)
      newGlyf.push_back(0);
    const NyUInt16 m = g < numMetrics ? g : static_cast<NyUInt16>(numMetrics - 1);
    put16(newHmtx, get16(hmtx + 4 * m));
    const NyUInt32 lsbAt = g < numMetrics ? 4u * g + 2 : 4u * numMetrics + 2u * (g - numMetrics);
    put16(newHmtx, lsbAt + 2 <= hmtxLength ? get16(hmtx + lsbAt) : 0);
  }
  put32(newLoca, static_cast<NyUInt32>(newGlyf.size()));

  std::vector<std::pair<NyUInt16, NyUInt16>> pairs;
  for (int i = 0; i < count; ++i)
    if (newIndex.count(glyphs[i])) pairs.emplace_back(codes[i], newIndex[glyphs[i]]);
  for (int i = 0; i < count; ++i)
    if (newIndex.count(glyphs[i])) glyphs[i] = newIndex[glyphs[i]];

  std::map<std::string, std::vector<NyUInt8>> out;
  out["glyf"] = newGlyf;
  out["loca"] = newLoca;
  out["hmtx"] = newHmtx;
  out["cmap"] = format4(pairs);
  out["head"].assign(head, head + 54);
  set32(out["head"], 8, 0);
  set16(out["head"], 50, 1);
  out["hhea"].assign(hhea, hhea + 36);
  set16(out["hhea"], 34, static_cast<NyUInt32>(order.size()));
  out["maxp"].assign(maxp, maxp + maxpLength);
  set16(out["maxp"], 4, static_cast<NyUInt32>(order.size()));
  std::vector<NyUInt8> post;
  put32(post, 0x00030000);
  const NyUInt8* source;
  NyUInt32 sourceLength;
  if (table(font, "post", source, sourceLength) && sourceLength >= 32)
    post.insert(post.end(), source + 4, source + 32);
  else
    post.resize(32, 0);
  out["post"] = post;
  for (const char* tag : {"cvt ", "fpgm", "prep", "gasp"})
    if (table(font, tag, source, sourceLength)) out[tag].assign(source, source + sourceLength);
  if (!(flags & 1) && table(font, "name", source, sourceLength))
    out["name"].assign(source, source + sourceLength);
  if ((flags & 2) && table(font, "OS/2", source, sourceLength))
    out["OS/2"].assign(source, source + sourceLength);

  // The file: offset table, sorted records, 4-byte aligned tables, head's checksum adjustment.
  const NyUInt16 tables = static_cast<NyUInt16>(out.size());
  NyUInt16 searchRange = 1, entrySelector = 0;
  while (searchRange * 2 <= tables)
  {
    searchRange = static_cast<NyUInt16>(searchRange * 2);
    ++entrySelector;
  }
  std::vector<NyUInt8> file;
  put32(file, 0x00010000);
  put16(file, tables);
  put16(file, 16u * searchRange);
  put16(file, entrySelector);
  put16(file, 16u * tables - 16u * searchRange);
  size_t offset = 12 + 16u * tables;
  size_t headAt = 0;
  for (const auto& t : out)
  {
    file.insert(file.end(), t.first.begin(), t.first.end());
    put32(file, checksum(t.second));
    put32(file, static_cast<NyUInt32>(offset));
    put32(file, static_cast<NyUInt32>(t.second.size()));
    if (t.first == "head") headAt = offset;
    offset += (t.second.size() + 3) & ~static_cast<size_t>(3);
  }
  for (const auto& t : out)
  {
    file.insert(file.end(), t.second.begin(), t.second.end());
    while (file.size() % 4)
      file.push_back(0);
  }
  set32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
  output = new NyUInt8[file.size()];
  std::memcpy(output, file.data(), file.size());
  outputLength = static_cast<NyUInt32>(file.size());
  return 0;
}

} // namespace QS_PDF
