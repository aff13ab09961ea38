// NyFontMapper: reading the font map file and its plain and chained lookups.
#include "NyFontMapper.h"

#include "NyDbBaseHostAppServices.h"
#include "NyError.h"
#include "NyFontTable.h"
#include "NyMutex.h"
#include "NyStreamBuf.h"

#include <memory>
#include <string>

namespace
{
NyMutex& mapperMutex()
{
  static NyMutex mutex;
  return mutex;
}
std::unique_ptr<NyFontMapper> g_mapper;

// Chained lookups follow at most this many replacements (a map may loop).
const int kMaxChain = 16;

NyString upper(const NyString& text)
{
  NyString copy = text;
  copy.makeUpper();
  return copy;
}

bool endsWith(const NyString& text, const wchar_t* tail)
{
  const NyString t(tail);
  const int n = text.getLength(), m = t.getLength();
  return n >= m && upper(text.mid(n - m)).compare(t) == 0;
}
} // namespace

void NyFontMapper::load(NyStreamBuf* stream)
{
  std::string key, value;
  bool inValue = false, sawSeparator = false;
  auto add = [&](bool force)
  {
    if (sawSeparator && (force || (!key.empty() && !value.empty())))
      m_map.emplace(upper(NyString(key.c_str(), CP_UTF_8)), NyString(value.c_str(), CP_UTF_8));
    key.clear();
    value.clear();
    inValue = sawSeparator = false;
  };
  const NyUInt64 length = stream->length();
  stream->seek(0, 0);
  for (NyUInt64 i = 0; i < length; ++i)
  {
    const char c = char(stream->getByte());
    if (c == '\n' || c == '\r')
      add(true);
    else if (c == ';')
    {
      if (!inValue) inValue = sawSeparator = true;
    }
    else if (inValue)
      value += c;
    else
      key += c;
  }
  add(false);
  m_bLoaded = true;
}

NyString NyFontMapper::plainLookup(const NyString& name) const
{
  auto found = m_map.find(upper(name));
  return found == m_map.end() ? NyString() : found->second;
}

NyString NyFontMapper::chainedLookup(const NyString& name) const
{
  return chained(name, 0);
}

NyString NyFontMapper::chained(const NyString& name, int depth) const
{
  if (depth > kMaxChain) return NyString();
  NyString key = upper(name);
  auto found = m_map.find(key);
  if (found != m_map.end())
  {
    NyString v = found->second;
    if (v.find(L'.') < 0)
    {
      const NyString r = chained(v + NyString(L".SHX"), depth + 1);
      return r.isEmpty() ? v : r;
    }
    if (endsWith(v, L".TTF")) return v;
    if (endsWith(v, L".SHX") && upper(v).compare(key) != 0)
    {
      const NyString r = chained(v, depth + 1);
      if (!r.isEmpty()) v = r;
    }
    return v;
  }
  const int slash = key.reverseFind(L'\\');
  if (slash >= 0)
  {
    key = key.mid(slash + 1);
    const NyString r = chained(key, depth + 1);
    if (!r.isEmpty()) return r;
  }
  const int dot = key.find(L'.');
  if (dot < 0) return chained(key + NyString(L".SHX"), depth + 1);
  NyString base = key.left(dot);
  while (!base.isEmpty() && base.getAt(base.getLength() - 1) == L'_')
    base = base.left(base.getLength() - 1);
  NyString w = plainLookup(base);
  if (!w.isEmpty() && upper(w).compare(key) != 0)
  {
    const NyString r = chained(w, depth + 1);
    if (!r.isEmpty()) w = r;
  }
  return w;
}

NyString nyMapFont(const NyString& name, NyDbBaseHostAppServices* host, bool chained)
{
  NyMutexAutoLock lock(mapperMutex());
  if (!g_mapper || !g_mapper->isLoaded())
  {
    if (!host) return NyString();
    const NyString file = host->getFontMapFileName();
    if (file.isEmpty() || !nyFontFileReadable(file)) return NyString();
    NyStreamBufPtr stream = nyFontOpenFile(file);
    if (!stream) return NyString();
    if (!g_mapper) g_mapper.reset(new NyFontMapper);
    g_mapper->load(stream.get());
  }
  return chained ? g_mapper->chainedLookup(name) : g_mapper->plainLookup(name);
}

void nyReleaseFontMapper()
{
  NyMutexAutoLock lock(mapperMutex());
  g_mapper.reset();
}
