// NyDbFontServices: resolution of text-style fonts, the TrueType face index and font folders.
#include "NyDbFontServices.h"

#include "Gi/NyGiTextStyle.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabase.h"
#include "NyDbHostAppServices.h"
#include "NyDbXref.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyShxFont.h"
#include "NyStreamBuf.h"
#include "NyThreadsCounter.h"
#include "NyWildcard.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

NY_CONS_DEFINE_MEMBERS(NyDbFontServices, NyFontServices)

namespace
{
struct NameOrder
{
  bool operator()(const NyString& a, const NyString& b) const { return a.compare(b) < 0; }
};

NyMutex& reportMutex()
{
  static NyMutex mutex;
  return mutex;
}
std::unique_ptr<std::set<NyString, NameOrder>> g_reported;

// True the first time a name is reported in this process.
bool firstReport(const NyString& name)
{
  NyMutexAutoLock lock(reportMutex());
  if (!g_reported) g_reported.reset(new std::set<NyString, NameOrder>);
  return g_reported->insert(name).second;
}

NyString upper(const NyString& text)
{
  NyString copy = text;
  copy.makeUpper();
  return copy;
}

// The last four characters upper-cased.
NyString extension(const NyString& name)
{
  const int n = name.getLength();
  return n >= 4 ? upper(name.mid(n - 4)) : NyString();
}

bool isTrueTypeName(const NyString& name)
{
  const NyString e = extension(name);
  return e.compare(L".TTF") == 0 || e.compare(L".TTC") == 0 || e.compare(L".OTF") == 0;
}

NyString trimLeft(const NyString& text)
{
  int i = 0;
  while (i < text.getLength() && (text.getAt(i) == L' ' || text.getAt(i) == L'\t'))
    ++i;
  return text.mid(i);
}

NyString trim(const NyString& text)
{
  NyString t = trimLeft(text);
  int n = t.getLength();
  while (n > 0 && (t.getAt(n - 1) == L' ' || t.getAt(n - 1) == L'\t'))
    --n;
  return t.left(n);
}

NyFontDescriptor descriptorOf(const NyGiTextStyle& style)
{
  NyFontDescriptor d;
  NyString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  d.flags = NyUInt32(pitch & 0xFF) | (NyUInt32(charset & 0xFF) << 8) |
            (italic ? NyUInt32(NyFontIdentity::kItalic) : 0) |
            (bold ? NyUInt32(NyFontIdentity::kBold) : 0);
  d.fileName = style.fileName();
  d.typeface = typeface;
  return d;
}

NyDbBaseHostAppServices* hostOf(NyDbDatabase* database)
{
  return database ? database->appServices() : nullptr;
}

NyString findFile(NyDbBaseHostAppServices* host, const NyString& name, NyDbDatabase* database,
                  int hint)
{
  if (!host || name.isEmpty()) return NyString();
  return host->findFile(name, database, NyDbBaseHostAppServices::FindFileHint(hint));
}

bool isGdtName(const NyString& name, bool withAm)
{
  return name.iCompare(L"gdt") == 0 || name.iCompare(L"gdt.shx") == 0 ||
         (withAm && (name.iCompare(L"amgdt") == 0 || name.iCompare(L"amgdt.shx") == 0));
}

void setShxName(NyFont* font, const NyString& name)
{
  if (NyShxFont* shx = NyShxFont::cast(font)) shx->setSourceFileName(name);
}

bool isBigFont(NyFont* font)
{
  return font && font->isShxKind() && (font->kindFlags() & NyFont::kBigFont);
}

std::string utf8(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

// ----- the font name table -----

NyUInt16 be16(const NyUInt8* p)
{
  return NyUInt16((p[0] << 8) | p[1]);
}
NyUInt32 be32(const NyUInt8* p)
{
  return (NyUInt32(p[0]) << 24) | (NyUInt32(p[1]) << 16) | (NyUInt32(p[2]) << 8) | p[3];
}

struct FaceNames
{
  NyString family;
  bool bold = false, italic = false, read = false;
};

void appendFamily(FaceNames& names, const NyString& name)
{
  if (name.isEmpty()) return;
  if (names.family.isEmpty())
    names.family = name;
  else if (names.family.find(name.c_str()) < 0)
    names.family = names.family + NyString(L" & ") + name;
  names.read = true;
}

// Reads the names of the font whose offset table starts at `start`. Every count and offset is
// checked against the file before it is used.
bool readNameTable(NyStreamBuf* stream, NyUInt64 start, FaceNames& names)
{
  const NyUInt64 size = stream->length();
  if (start + 12 > size) return false;
  NyUInt8 head[12];
  stream->seek(NyInt64(start), 0);
  stream->getBytes(head, 12);
  std::string tag(reinterpret_cast<char*>(head), 4);
  for (char& c : tag)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  if (tag != "otto" && tag != "true" && !(be16(head) == 1 && be16(head + 2) == 0)) return false;
  const NyUInt16 tables = be16(head + 4);
  NyUInt32 nameOffset = 0, nameLength = 0;
  bool found = false;
  for (NyUInt32 i = 0; i < tables; ++i)
  {
    if (stream->tell() + 16 > size) break;
    NyUInt8 record[16];
    stream->getBytes(record, 16);
    if (record[0] == 0 && record[1] == 0 && record[2] == 0 && record[3] == 0) break;
    std::string t(reinterpret_cast<char*>(record), 4);
    for (char& c : t)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "name")
    {
      nameOffset = be32(record + 8);
      nameLength = be32(record + 12);
      found = true;
      break;
    }
  }
  if (!found || NyUInt64(nameOffset) + 6 > size) return false;
  stream->seek(nameOffset, 0);
  NyUInt8 nameHead[6];
  stream->getBytes(nameHead, 6);
  const NyUInt16 count = be16(nameHead + 2), stringOffset = be16(nameHead + 4);
  if (count == 0) return false;
  (void)nameLength;
  for (NyUInt32 i = 0; i < count; ++i)
  {
    const NyUInt64 at = NyUInt64(nameOffset) + 6 + 12ull * i;
    if (at + 12 > size) break;
    stream->seek(NyInt64(at), 0);
    NyUInt8 rec[12];
    stream->getBytes(rec, 12);
    const NyUInt16 encoding = be16(rec + 2), id = be16(rec + 6), length = be16(rec + 8),
                   offset = be16(rec + 10);
    if (id != 1 && id != 2) continue;
    if (encoding == 10) continue;
    const NyUInt64 where = NyUInt64(nameOffset) + stringOffset + offset;
    if (where + length > size) break;
    std::vector<NyUInt8> bytes(length);
    stream->seek(NyInt64(where), 0);
    if (length) stream->getBytes(bytes.data(), length);
    NyString text;
    if (encoding == 1)
    {
      std::wstring w;
      for (size_t k = 0; k + 1 < bytes.size(); k += 2)
      {
        unsigned unit = be16(&bytes[k]);
        if (unit == 0) break;
        if (unit >= 0xD800 && unit <= 0xDFFF && k + 3 < bytes.size())
        {
          const unsigned low = be16(&bytes[k + 2]);
          unit = (unit - 0xD800) * 0x400 + (low - 0xDC00) + 0x10000;
          k += 2;
        }
        w += wchar_t(unit);
      }
      text = NyString(w.c_str());
    }
    else
    {
      std::string narrow(bytes.begin(), bytes.end());
      narrow = narrow.c_str();
      text = NyString(narrow.c_str(), CP_CURRENT);
    }
    if (text.isEmpty()) continue;
    if (id == 1)
      appendFamily(names, text);
    else
    {
      NyString style = text;
      style.makeLower();
      if (style.find(L"bold") >= 0) names.bold = true;
      if (style.find(L"italic") >= 0 || style.find(L"bold i") >= 0) names.italic = true;
    }
  }
  return names.read;
}
} // namespace

void nyResetFontSubstitutionReports()
{
  NyMutexAutoLock lock(reportMutex());
  g_reported.reset();
}

// ----- resolution -----

NyFont* NyDbFontServices::defaultFont()
{
  NyFontTable* table = nyFontTable();
  if (!table) return nullptr;
  NyMutexAutoLock lock(*table);
  return table->defaultFont();
}

void NyDbFontServices::reportSubstitution(NyDbBaseHostAppServices* host, const NyString& requested,
                                          const NyString& substitute, const NyString& path)
{
  if (!host || requested.isEmpty() || !firstReport(requested)) return;
  host->warning("FNTSUBST", host->formatMessage(892, requested.c_str(), substitute.c_str()));
  host->warning("FNTSUBST", host->formatMessage(893, path.c_str()));
}

void NyDbFontServices::reportDefault(NyDbBaseHostAppServices* host, const NyString& requested,
                                     bool gdt)
{
  if (!host || requested.isEmpty() || !firstReport(requested)) return;
  host->warning("FNTSUBST", host->formatMessage(gdt ? 895 : 894, requested.c_str()));
}

void NyDbFontServices::loadStyleRec(NyGiTextStyle& style, NyRxObject* databaseObject)
{
  NyFontTable* table = nyFontTable();
  if (!table) return;
  NyMutexAutoLock lock(*table);
  NyDbDatabase* database = NyDbDatabase::cast(databaseObject);
  const NyFontDescriptor descriptor = descriptorOf(style);
  const NyString key = NyFontTable::makeKey(descriptor);
  NyString storedPath;
  NyFont* cached = table->lookup(key, storedPath);
  const bool shapeStyle = style.isShapeFile();
  const NyUInt16 shapeResolved = NyGiTextStyle::kShapeResolved;

  if (!database)
  {
    if (cached)
    {
      style.setFonts(cached, nullptr);
      style.setFontPath(storedPath);
      if (shapeStyle) style.setFlags(style.flags() | shapeResolved);
    }
    else if (shapeStyle)
    {
      style.setFonts(table->shapeFont(), nullptr);
      style.setFlags(style.flags() | shapeResolved);
    }
    else
      style.setFonts(isGdtName(style.fileName(), false) ? table->gdtFont() : table->defaultFont(),
                     nullptr);
    style.setFontsLoaded(true);
    return;
  }
  NyDbBaseHostAppServices* host = hostOf(database);

  if (cached)
  {
    style.setFonts(cached, nullptr);
    style.setFontPath(storedPath);
    style.setFontsLoaded(true);
    if (shapeStyle)
    {
      style.setFlags(style.flags() | shapeResolved);
      return;
    }
    style.setFonts(cached, loadBigFont(style, database, *table).get());
    return;
  }

  if (shapeStyle)
  {
    NyFontPtr font;
    NyString path;
    if (!(style.flags() & shapeResolved))
    {
      path = getFontFilePath(style, database);
      if (!path.isEmpty())
      {
        font = table->loadFont(path);
        if (font) style.setFlags(style.flags() | shapeResolved);
      }
    }
    if (!font && !(style.flags() & shapeResolved))
    {
      if (style.fileName().find(L"ltypeshp") >= 0)
      {
        font = nyCreateLinetypeShapeFont();
        table->keep(font.get());
        path = NyString();
      }
      else
        font = NyFontPtr(table->shapeFont());
      style.setFlags(style.flags() | shapeResolved);
    }
    if (font)
    {
      style.setFonts(font.get(), nullptr);
      table->insert(key, font.get(), style.fileName());
      if (font.get() != table->shapeFont() && font.get() != table->defaultFont())
        setShxName(font.get(), path);
    }
    style.setFontsLoaded(true);
    return;
  }

  // A text style.
  NyString name = trimLeft(style.fileName());
  name.replace(L".shp", L".shx");
  const NyString typeface = descriptor.typeface;
  NyFontPtr font;
  NyString path;
  bool complete = false;

  // 1. The font map.
  if (!(style.flags() & NyGiTextStyle::kNoFontMap) && host)
  {
    NyString subst;
    if (!typeface.isEmpty()) subst = host->getPreferableSubstituteFont(typeface, 2);
    if (subst.isEmpty() && !name.isEmpty()) subst = host->getPreferableSubstituteFont(name, 1);
    if (!subst.isEmpty())
    {
      path = findFile(host, subst, database, 1);
      if (!path.isEmpty() && (font = table->loadFont(path)))
      {
        reportSubstitution(host, name, subst, path);
        name = subst;
        complete = true;
      }
    }
  }
  // 2. The style's own file.
  if (!complete && !name.isEmpty())
  {
    path = findFile(host, name, database, 1);
    if (!path.isEmpty())
    {
      if (typeface.isEmpty())
      {
        font = table->loadFont(path);
        if (isBigFont(font.get()))
        {
          // A big-font-only style: the built-in font draws the single-byte characters.
          setShxName(font.get(), name);
          NyFont* main = table->defaultFont();
          setShxName(main, NyString(L"buildin_simple"));
          style.setFonts(main, font.get());
          style.setBigFontPath(path);
          style.setFontPath(getFontFilePath(style, database));
          table->insert(key, main, style.fontPath());
          table->keep(font.get());
          style.setFontsLoaded(true);
          return;
        }
      }
      else
      {
        font = table->loadTrueTypeFont(descriptor, path);
        if (!font)
        {
          NyFontDescriptor plain = descriptor;
          plain.typeface = NyString();
          font = table->loadTrueTypeFont(plain, path);
        }
      }
      complete = bool(font);
    }
  }
  // 3. TrueType by face name.
  if (!complete && !typeface.isEmpty())
  {
    NyString ttf;
    if (!findTrueTypeFontFile(descriptor, ttf, host))
    {
      // The fonts beside the drawing count too.
      NyString drawing = nyDbDatabaseFileName(database);
      drawing.replace(L"\\", L"/");
      const int slash = drawing.reverseFind(L'/');
      if (slash >= 0)
      {
        NyString mask = drawing.left(slash + 1) + NyString(L"*.*");
        findTrueTypeFontFile(NyFontDescriptor(), mask, host);
        ttf = NyString();
        findTrueTypeFontFile(descriptor, ttf, host);
      }
    }
    path = ttf.isEmpty() ? NyString() : findFile(host, ttf, database, 3);
    if (path.isEmpty() && !ttf.isEmpty() && nyFontFileReadable(ttf)) path = ttf;
    if (!path.isEmpty() && (font = table->loadTrueTypeFont(descriptor, path)))
    {
      name = ttf;
      complete = true;
    }
  }
  // 4. A file name that is no SHX file may name a face.
  if (!complete && typeface.isEmpty() && !name.isEmpty() &&
      extension(style.fileName()).compare(L".SHX") != 0)
  {
    const NyString bigPath = getBigFontFilePath(style, database);
    NyFontPtr big = bigPath.isEmpty() ? NyFontPtr() : table->loadFont(bigPath);
    if (!isBigFont(big.get()))
    {
      NyFontDescriptor copy = descriptor;
      copy.typeface = style.fileName();
      copy.fileName = NyString();
      NyString ttf;
      if (findTrueTypeFontFile(copy, ttf, host) && (font = table->loadTrueTypeFont(copy, ttf)))
      {
        path = ttf;
        name = style.fileName();
        complete = true;
      }
    }
  }
  // 5. The alternate font.
  if (!complete && host)
  {
    NyString lookup;
    int kind = 0;
    if (!typeface.isEmpty())
    {
      lookup = typeface;
      kind = 2;
    }
    else if (!style.fileName().isEmpty())
    {
      lookup = style.fileName();
      if (isTrueTypeName(lookup))
        kind = 2;
      else
      {
        kind = 1;
        if (extension(lookup).compare(L".SHX") != 0) lookup = lookup + NyString(L".shx");
      }
    }
    const NyString subst = host->getSubstituteFont(lookup, kind);
    path = findFile(host, subst, database, 1);
    if (!path.isEmpty())
    {
      reportSubstitution(host, lookup, subst, path);
      if (isTrueTypeName(path))
      {
        NyFontDescriptor plain;
        plain.kind = descriptor.kind;
        font = table->loadTrueTypeFont(plain, path);
      }
      else
        font = table->loadFont(path);
      if (font)
      {
        name = subst;
        complete = true;
      }
    }
  }

  if (complete)
  {
    style.setFonts(font.get(), nullptr);
    style.setFontPath(getFontFilePath(style, database));
    table->insert(key, font.get(), style.fontPath());
    table->keep(font.get());
    if (font->isShxKind()) setShxName(font.get(), name);
  }
  else
  {
    // 6. The built-in fonts.
    const bool gdt = isGdtName(style.fileName(), true);
    NyFont* builtin = gdt ? table->gdtFont() : table->defaultFont();
    setShxName(builtin, NyString(gdt ? L"buildin_gdt" : L"buildin_simple"));
    reportDefault(host, style.fileName().isEmpty() ? typeface : style.fileName(), gdt);
    style.setFonts(builtin, nullptr);
    style.setFontPath(getFontFilePath(style, database));
    table->insert(key, builtin, style.fontPath());
  }
  style.setFontsLoaded(true);
  style.setFonts(style.font(), loadBigFont(style, database, *table).get());
}

NyFontPtr NyDbFontServices::loadBigFont(NyGiTextStyle& style, NyDbDatabase* database,
                                        NyFontTable& table)
{
  NyFont* main = style.font();
  if (!main || !main->isShxKind() || trimLeft(style.bigFontFileName()).isEmpty())
    return NyFontPtr();
  NyString bigName = trimLeft(style.bigFontFileName());
  if (bigName.find(L'.') < 0) bigName = bigName + NyString(L".shx");
  NyFontDescriptor bigDescriptor;
  bigDescriptor.fileName = bigName;
  const NyString key = NyFontTable::makeKey(bigDescriptor);
  NyString stored;
  NyFont* cached = table.lookup(key, stored);
  NyShxFont* cachedShx = NyShxFont::cast(cached);
  if (isBigFont(cached) && cachedShx && cachedShx->companion() == main)
  {
    style.setBigFontPath(stored);
    return NyFontPtr(cached);
  }
  const NyString path = getBigFontFilePath(style, database);
  if (path.isEmpty()) return NyFontPtr();
  NyFontPtr font = table.loadFont(path);
  if (!font || font.get() == table.defaultFont()) return NyFontPtr();
  if (!isBigFont(font.get()))
  {
    // The big-font file is an ordinary font: it draws the text.
    table.keep(font.get());
    style.setFonts(font.get(), nullptr);
    return NyFontPtr();
  }
  style.setBigFontPath(path);
  table.insert(key, font.get(), path);
  table.keep(font.get());
  NyShxFont* big = NyShxFont::cast(font.get());
  big->setSourceFileName(bigName);
  if (style.font() && style.font()->isShxKind()) big->setCompanion(style.font());
  return font;
}

NyString NyDbFontServices::getFontFilePath(const NyGiTextStyle& style, NyDbDatabase* database)
{
  NyDbBaseHostAppServices* host = hostOf(database);
  if (!host) return NyString();
  const NyString name = trimLeft(style.fileName());
  const NyFontDescriptor descriptor = descriptorOf(style);
  const NyString& typeface = descriptor.typeface;
  if (style.isShapeFile() && !(style.flags() & NyGiTextStyle::kShapeResolved))
  {
    NyString result;
    const NyString a = host->getPreferableSubstituteFont(name, 3);
    if (!a.isEmpty()) result = findFile(host, a, database, 2);
    if (result.isEmpty()) result = findFile(host, name, database, 2);
    if (result.isEmpty()) result = findFile(host, host->getSubstituteFont(name, 3), database, 2);
    return result;
  }
  NyString m;
  if (!name.isEmpty())
    m = host->getPreferableSubstituteFont(name, 1);
  else if (!typeface.isEmpty())
    m = host->getPreferableSubstituteFont(typeface, 2);
  if (!m.isEmpty())
  {
    const NyString found = findFile(host, m, database, 1);
    if (!found.isEmpty()) return found;
  }
  if (!name.isEmpty())
  {
    const NyString found = findFile(host, name, database, 1);
    if (!found.isEmpty()) return found;
  }
  NyString lookup = name;
  int kind = name.isEmpty() ? 0 : 1;
  if (!typeface.isEmpty())
  {
    NyString ttf;
    findTrueTypeFontFile(descriptor, ttf, host);
    if (!ttf.isEmpty())
    {
      NyString found = findFile(host, ttf, database, 3);
      if (found.isEmpty() && nyFontFileReadable(ttf)) found = ttf;
      if (!found.isEmpty()) return found;
    }
    lookup = typeface;
    kind = 2;
  }
  return findFile(host, host->getSubstituteFont(lookup, kind), database, 1);
}

NyString NyDbFontServices::getBigFontFilePath(const NyGiTextStyle& style, NyDbDatabase* database)
{
  NyDbBaseHostAppServices* host = hostOf(database);
  const NyString name = trimLeft(style.bigFontFileName());
  if (!host || name.isEmpty()) return NyString();
  NyString result;
  const NyString a = host->getPreferableSubstituteFont(name, 4);
  if (!a.isEmpty()) result = findFile(host, a, database, 1);
  if (result.isEmpty()) result = findFile(host, name, database, 2);
  if (result.isEmpty()) result = findFile(host, host->getSubstituteFont(name, 4), database, 1);
  return result;
}

// ----- the TrueType index -----

bool NyDbFontServices::readTtfDescriptor(const NyString& path, NyFontDescriptor& descriptor)
{
  if (path.isEmpty()) return false;
  NyStreamBufPtr stream = nyFontOpenFile(path);
  if (!stream) return false;
  FaceNames names;
  try
  {
    const NyUInt64 size = stream->length();
    if (size < 12) return false;
    NyUInt8 head[12];
    stream->seek(0, 0);
    stream->getBytes(head, 4);
    if (head[0] == 't' && head[1] == 't' && head[2] == 'c' && head[3] == 'f')
    {
      stream->getBytes(head + 4, 8);
      const NyUInt16 major = be16(head + 4), minor = be16(head + 6);
      const NyUInt32 fonts = be32(head + 8);
      if ((major != 1 && major != 2) || minor != 0) return false;
      // The offsets must lie in the file.
      if (12 + 4ull * fonts > size) return false;
      std::vector<NyUInt32> offsets(fonts);
      for (NyUInt32 i = 0; i < fonts; ++i)
      {
        NyUInt8 b[4];
        stream->seek(NyInt64(12 + 4ull * i), 0);
        stream->getBytes(b, 4);
        offsets[i] = be32(b);
      }
      bool any = false;
      for (NyUInt32 offset : offsets)
      {
        FaceNames face;
        if (readNameTable(stream.get(), offset, face))
        {
          any = true;
          appendFamily(names, face.family);
          names.bold |= face.bold;
          names.italic |= face.italic;
        }
      }
      if (!any) return false;
    }
    else if (!readNameTable(stream.get(), 0, names))
      return false;
  }
  catch (const NyError&)
  {
    // A truncated file registers nothing.
    return false;
  }
  if (names.bold)
    descriptor.flags |= NyFontIdentity::kBold;
  else
    descriptor.flags &= ~NyUInt32(NyFontIdentity::kBold);
  if (names.italic)
    descriptor.flags |= NyFontIdentity::kItalic;
  else
    descriptor.flags &= ~NyUInt32(NyFontIdentity::kItalic);
  descriptor.typeface = names.family;
  return true;
}

bool NyDbFontServices::registerFile(const NyString& fileName, const NyFontDescriptor& descriptor,
                                    NyDbBaseHostAppServices* host)
{
  NyMutexAutoLock lock(m_indexMutex);
  NyString path = fileName;
  if (!nyFontFileReadable(path))
    path = host ? host->findFile(fileName, nullptr, NyDbBaseHostAppServices::kTrueTypeFontFile)
                : NyString();
  if (path.isEmpty()) return false;
  NyFontDescriptor copy = descriptor;
  if (!readTtfDescriptor(path, copy)) return false;
  copy.fileName = path;
  m_index.insert(m_index.begin(), copy);
  return true;
}

bool NyDbFontServices::lookupFace(const NyFontDescriptor& d, NyString& fileName)
{
  NyMutexAutoLock lock(m_indexMutex);
  if (m_index.empty()) return false;
  NyString face = d.typeface;
  if (!face.isEmpty() && face.getAt(0) == L'@') face = face.mid(1);
  const NyUInt32 style = NyFontIdentity::kBold | NyFontIdentity::kItalic;
  NyString faceKey = NyString(L" & ") + face + NyString(L" & ");
  faceKey.makeLower();
  for (const NyFontDescriptor& r : m_index)
  {
    if (r.typeface.find(L" & ") < 0)
    {
      if (r.typeface.iCompare(face) == 0 && (r.flags & style) == (d.flags & style))
      {
        fileName = r.fileName;
        return true;
      }
    }
    else
    {
      NyString all = NyString(L" & ") + r.typeface + NyString(L" & ");
      all.makeLower();
      if (all.find(faceKey.c_str()) >= 0)
      {
        NyString ext =
            r.fileName.getLength() >= 4 ? r.fileName.mid(r.fileName.getLength() - 4) : NyString();
        ext.makeLower();
        if (ext.compare(L".otf") != 0 || (r.flags & style) == (d.flags & style))
        {
          fileName = r.fileName;
          return true;
        }
      }
    }
  }
  if (d.flags & style)
    for (const NyFontDescriptor& r : m_index)
      if (r.typeface.iCompare(face) == 0 && !(r.flags & style))
      {
        fileName = r.fileName;
        return true;
      }
  for (const NyFontDescriptor& r : m_index)
    if (!r.typeface.isEmpty() && face.find((r.typeface + NyString(L" ")).c_str()) >= 0 &&
        (r.flags & style) == (d.flags & style))
    {
      fileName = r.fileName;
      return true;
    }
  return false;
}

bool NyDbFontServices::findTrueTypeFontFile(const NyFontDescriptor& descriptor, NyString& fileName,
                                            NyDbBaseHostAppServices* host)
{
  const int n = fileName.getLength();
  const bool folderMask = n >= 3 && fileName.mid(n - 3).compare(L"*.*") == 0;
  if (descriptor.typeface.isEmpty() && !folderMask) return registerFile(fileName, descriptor, host);
  if (!descriptor.typeface.isEmpty() && lookupFace(descriptor, fileName)) return true;
  if (folderMask)
  {
    NyString folder = fileName;
    folder.replace(L"\\", L"/");
    folder = folder.left(std::max(0, folder.reverseFind(L'/')));
    std::vector<NyString> files;
    for (const wchar_t* mask : {L"*.ttc", L"*.otf", L"*.ttf"})
      collectFolderFiles(files, folder, NyString(mask));
    for (const NyString& file : files)
      registerFile(file, NyFontDescriptor(), host);
    return true;
  }
  bool build = false;
  {
    NyMutexAutoLock lock(m_indexMutex);
    build = !m_bIndexBuilt;
    m_bIndexBuilt = true;
  }
  if (!build) return false;
  std::vector<NyString> folders, files;
  fontSearchPaths(folders, host);
  for (const NyString& folder : folders)
    for (const wchar_t* mask : {L"*.ttc", L"*.otf", L"*.ttf"})
      collectFolderFiles(files, folder, NyString(mask));
  if (files.empty()) return false;
  for (const NyString& file : files)
    registerFile(file, NyFontDescriptor(), host);
  return lookupFace(descriptor, fileName);
}

bool NyDbFontServices::fontSearchPaths(std::vector<NyString>& folders, NyDbBaseHostAppServices*)
{
  folders.clear();
  const char* value = std::getenv("ZIRE");
  const NyString list = value ? NyString(value, CP_UTF_8) : NyString();
  int start = 0;
  while (start <= list.getLength() && !list.isEmpty())
  {
    int end = list.find(L':', start);
    if (end < 0) end = list.getLength();
    const NyString part = trim(list.mid(start, end - start));
    if (!part.isEmpty()) folders.push_back(part);
    start = end + 1;
  }
  if (!folders.empty()) return true;
  const NyString root(L"/usr/share/fonts/truetype");
  folders.push_back(root);
  if (DIR* dir = opendir(utf8(root).c_str()))
  {
    while (dirent* entry = readdir(dir))
    {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string full = utf8(root) + "/" + name;
      struct stat info;
      if (stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        folders.push_back(NyString(full.c_str(), CP_UTF_8));
    }
    closedir(dir);
  }
  return true;
}

void NyDbFontServices::collectFolderFiles(std::vector<NyString>& files, const NyString& folderName,
                                          const NyString& mask)
{
  NyString folder = folderName;
  folder.replace(L"\\", L"/");
  if (folder.getLength() > 1 && folder.getAt(folder.getLength() - 1) == L'/')
    folder = folder.left(folder.getLength() - 1);
  NyString pattern = mask;
  pattern.replace(L".", L"`.");
  DIR* dir = opendir(utf8(folder).c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir))
  {
    const NyString name(entry->d_name, CP_UTF_8);
    if (pattern.isEmpty() || nyWildcardMatch(name, pattern))
      files.push_back(folder + NyString(L"/") + name);
  }
  closedir(dir);
}

NyString NyDbFontServices::locateFontFile(const NyString& requested, NyDbBaseHostAppServices* host)
{
  NyString fileName = requested;
  fileName.replace(L"\\", L"/");
  const int slash = fileName.reverseFind(L'/');
  const NyString name = slash >= 0 ? fileName.mid(slash + 1) : fileName;
  const int dot = name.find(L'.');
  NyString mask =
      dot >= 0 ? NyString(L"*") + name.mid(dot) : (slash < 0 ? NyString(L"*.*") : NyString());
  std::vector<NyString> files;
  if (slash >= 0)
  {
    collectFolderFiles(files, fileName.left(slash), mask);
    for (const NyString& file : files)
      if (file.iCompare(fileName) == 0) return file;
    return NyString();
  }
  if (name.isEmpty()) return NyString();
  std::vector<NyString> folders;
  fontSearchPaths(folders, host);
  for (const NyString& folder : folders)
  {
    collectFolderFiles(files, folder, mask);
    const NyString wanted = folder + NyString(L"/") + name;
    for (const NyString& file : files)
      if (file.iCompare(wanted) == 0) return file;
  }
  return NyString();
}
