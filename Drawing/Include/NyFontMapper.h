// NyFontMapper: the process-wide font map, read lazily from the file the host names: lines
// "name;replacement", names upper-cased, the first line for a name winning.
#ifndef NY_FONT_MAPPER_H
#define NY_FONT_MAPPER_H

#include "NyString.h"

#include <cstddef>
#include <map>

class NyDbBaseHostAppServices;
class NyStreamBuf;

class NyFontMapper
{
public:
  // Fills the map from a stream read to its end (UTF-8 bytes).
  void load(NyStreamBuf* stream);
  // The replacement stored under the name upper-cased, or empty.
  NyString plainLookup(const NyString& name) const;
  // Follows replacements through the map, trying ".SHX" for names without an extension, the
  // bare name of a path and the base name without trailing "_".
  NyString chainedLookup(const NyString& name) const;
  bool isLoaded() const { return m_bLoaded; }
  size_t size() const { return m_map.size(); }

private:
  struct KeyOrder
  {
    bool operator()(const NyString& a, const NyString& b) const { return a.compare(b) < 0; }
  };
  NyString chained(const NyString& name, int depth) const;

  std::map<NyString, NyString, KeyOrder> m_map;
  bool m_bLoaded = false;
};

// The font map's answer for a name (loading the host's file on first use); empty when there is
// no map.
NyString nyMapFont(const NyString& name, NyDbBaseHostAppServices* host, bool chained);
// Drops the loaded map (root module shut-down); a later question reads the file again.
void nyReleaseFontMapper();

#endif
