// MyServices: the driver's file lookup over its reference and font folders, and the folder lists.
#include "MyServices.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "NyDbFontServices.h"
#include "NyError.h"
#include "NyRxSystemServices.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

bool MyServices::s_repoMode = false;

namespace
{
// The later of the last "/" and the last "\", or -1.
int lastSeparator(const NyString& text)
{
  return std::max(text.reverseFind(L'/'), text.reverseFind(L'\\'));
}

// The first "/" or "\", or -1.
int firstSeparator(const NyString& text)
{
  const int slash = text.find(L'/');
  const int backslash = text.find(L'\\');
  if (slash < 0) return backslash;
  if (backslash < 0) return slash;
  return std::min(slash, backslash);
}

bool isSeparator(wchar_t c)
{
  return c == L'/' || c == L'\\';
}

bool beginsWith(const NyString& text, wchar_t c)
{
  return !text.isEmpty() && text.getAt(0) == c;
}

wchar_t lastChar(const NyString& text)
{
  return text.isEmpty() ? L'\0' : text.getAt(text.getLength() - 1);
}

// A name in the kit's current code page made from the UTF-8 form of an escaped name.
NyString readBack(const std::string& utf8)
{
  return NyString(utf8.c_str(), CP_CURRENT);
}

bool contains(const NyString& text, const wchar_t* part)
{
  return text.find(part) >= 0;
}

// Calls add for every piece of a ";"-separated list; empty pieces are left to add to ignore.
template <class Add> void forEachPiece(const NyString& list, Add add)
{
  if (list.find(L';') < 0)
  {
    add(list);
    return;
  }
  int start = 0;
  while (true)
  {
    const int end = list.find(L';', start);
    if (end < 0)
    {
      add(list.mid(start));
      break;
    }
    add(list.mid(start, end - start));
    start = end + 1;
  }
}
bool isTrueTypeFile(const std::string& path)
{
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// The file of the installed face that fontconfig ranks best for the families, taken in order;
// empty when fontconfig cannot start or its best face is not a TrueType or OpenType file.
std::string matchFontFile(const std::vector<std::string>& families)
{
  static const bool ready = FcInit() == FcTrue;
  if (!ready) return std::string();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::string();
  for (const std::string& family : families)
    if (!family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return isTrueTypeFile(path) ? path : std::string();
}

// A face name from a font name: the name without folder and without a font-file extension.
std::string faceOf(const NyString& name)
{
  NyString face = name;
  const int p = lastSeparator(face);
  if (p >= 0) face = face.mid(p + 1);
  if (face.getLength() > 4)
  {
    NyString extension = face.mid(face.getLength() - 4);
    extension.makeLower();
    if (extension == NyString(L".ttf") || extension == NyString(L".otf") ||
        extension == NyString(L".ttc"))
      face = face.left(face.getLength() - 4);
  }
  return toUtf8String(face);
}
} // namespace

NyStaticRxObject<MyServices>& HostServices()
{
  static NyStaticRxObject<MyServices> services;
  return services;
}

void joinPath(NyString& folder, const NyString& name)
{
  if (name.isEmpty()) return;
  if (folder.isEmpty())
  {
    folder = name;
    return;
  }
  if (!isSeparator(lastChar(folder))) folder += L"/";
  NyString rest = name;
  if (beginsWith(rest, L'.'))
  {
    if (rest.getLength() > 1 && rest.getAt(1) == L'.')
    {
      // "../": up one folder from the folder's own separator.
      folder = folder.left(folder.getLength() - 1);
      folder = folder.left(lastSeparator(folder) + 1);
      rest = rest.mid(std::min(3, rest.getLength()));
    }
    else
      rest = rest.mid(std::min(2, rest.getLength()));
  }
  else if (isSeparator(rest.getAt(0)))
    rest = rest.mid(1);
  folder += rest;
}

void MyServices::setRepoMode(bool on)
{
  s_repoMode = on;
  LogVerbose("REPO Mode", on ? 1 : 0);
}

bool MyServices::isRepoMode()
{
  return s_repoMode;
}

void MyServices::addXrefItem(const NyString& folder)
{
  if (folder.isEmpty()) return;
  NyString entry = folder;
  if (!isSeparator(lastChar(entry))) entry += L"/";
  for (unsigned int i = 0; i < m_xrefPaths.length(); ++i)
    if (m_xrefPaths[i] == entry) return;
  LogVerbose("Add to XPath", entry);
  m_xrefPaths.push_back(entry);
  ++m_xrefCount;
}

void MyServices::setMyXrefPath(const NyString& list)
{
  m_xrefPaths.clear();
  m_xrefCount = 0;
  forEachPiece(list, [this](const NyString& piece) { addXrefItem(piece); });
}

void MyServices::addFontPath(const NyString& folder)
{
  if (folder.isEmpty()) return;
  NyString entry = folder;
  if (lastChar(entry) != L'/') entry += L"/";
  for (unsigned int i = 0; i < m_fontPaths.length(); ++i)
    if (m_fontPaths[i] == entry) return;
  LogVerbose("Add to fontPath", entry);
  m_fontPaths.push_back(entry);
  ++m_fontCount;
}

void MyServices::setFontPath(const NyString& list)
{
  m_fontPaths.clear();
  m_fontCount = 0;
  forEachPiece(list, [this](const NyString& piece) { addFontPath(piece); });
}

void MyServices::initXrefPath(NyString workingFolder, NyString inputFolder, NyString programFolder)
{
  NyString* folders[] = {&inputFolder, &workingFolder, &programFolder};
  for (NyString* folder : folders)
  {
    const int p = lastSeparator(*folder);
    if (p < 1)
      folder->empty();
    else
      addXrefItem(folder->left(p));
  }
  // With every folder empty there is no first entry to resolve.
  if (m_xrefPaths.length() == 0) return;
  NyString first = m_xrefPaths[0];
  if (beginsWith(first, L'/')) return;

  if (first.getLength() > 1 && first.getAt(0) == L'.' && first.getAt(1) == L'.' &&
      firstSeparator(first) == 2)
  {
    first = first.mid(3);
    for (NyString* folder : folders)
    {
      const int p = lastSeparator(*folder);
      if (p <= 0) continue;
      const NyString parent = folder->left(p);
      const int q = lastSeparator(parent);
      if (q <= 0) continue;
      NyString joined = parent.left(q + 1);
      joinPath(joined, first);
      addXrefItem(joined);
    }
  }
  else if (beginsWith(first, L'.') && firstSeparator(first) == 1)
  {
    first = first.mid(2);
    for (NyString* folder : folders)
    {
      const int q = lastSeparator(*folder);
      if (q <= 0) continue;
      NyString joined = folder->left(q + 1);
      joinPath(joined, first);
      addXrefItem(joined);
    }
  }
  else
  {
    for (NyString* folder : {&inputFolder, &workingFolder})
    {
      if (folder->isEmpty()) continue;
      NyString joined = *folder;
      joinPath(joined, first);
      addXrefItem(joined);
    }
    if (!programFolder.isEmpty())
    {
      const int p = lastSeparator(programFolder);
      NyString joined = p < 1 ? programFolder : programFolder.left(p);
      joinPath(joined, first);
      addXrefItem(joined);
    }
  }
}

void MyServices::setDefaultFont(const NyString& font)
{
  m_defaultFont = font;
}

NyString MyServices::getSubstituteFont(const NyString& name, int kind)
{
  if (kind != 2 || name.isEmpty()) return ExHostAppServices::getSubstituteFont(name, kind);
  NyString key = name + NyString(L"|") + m_defaultFont;
  key.makeUpper();
  const std::wstring cacheKey(key.c_str());
  auto known = m_substitutes.find(cacheKey);
  if (known == m_substitutes.end())
  {
    const std::string file = matchFontFile({faceOf(name), faceOf(m_defaultFont)});
    known = m_substitutes.emplace(cacheKey, NyString(file.c_str(), CP_UTF_8)).first;
  }
  if (!known->second.isEmpty()) return known->second;
  return ExHostAppServices::getSubstituteFont(name, kind);
}

NyString MyServices::lookupFile(const NyString& path, NyDbDatabase* database, FindFileHint hint)
{
  NyString found = ExHostAppServices::findFile(path, database, hint);
  if (!found.isEmpty()) return found;
  // The font services know the font files whose names differ from the request in letter case.
  NyRxObject* registered = nyFontServices();
  if (!registered) return NyString();
  NyDbFontServices* fonts = NyDbFontServices::cast(registered);
  if (!fonts) throw NyError(eNotThatKindOfClass);
  found = fonts->locateFontFile(path, this);
  NyRxSystemServices* system = nyrxSystemServices();
  if (!found.isEmpty() && system && system->accessFile(found, NyRx::kFileRead)) return found;
  return NyString();
}

NyString MyServices::findFile(const NyString& fileName, NyDbDatabase* database, FindFileHint hint)
{
  if (fileName.isEmpty()) return fileName;
  if (fileName.iCompare(L".ttf") == 0 || fileName.iCompare(L".shx") == 0) return NyString();

  NyString r = fileName;
  r.replace(L".shx.shx", L".shx");
  int p = LastSeparatorIndex(r);
  if (p != -1)
  {
    if (s_repoMode)
      r = r.mid(p + 1);
    else
    {
      NyString folder = r.left(p + 1);
      folder.replace(L'\\', L'/');
      r = folder + r.mid(p + 1);
    }
  }

  if (!s_repoMode)
  {
    const NyString found = lookupFile(r, database, hint);
    if (!found.isEmpty()) return found;
  }

  LogVerbose("-------------------------------------");
  if (s_repoMode || !beginsWith(r, L'.'))
  {
    p = LastSeparatorIndex(r);
    if (p == -1) p = r.reverseFind(L'/');
    if (p != -1) r = r.mid(p + 1);
  }
  if (r.getLength() < 4 || r.getAt(r.getLength() - 4) != L'.')
  {
    if (hint == kTrueTypeFontFile)
      r += L".ttf";
    else if (hint == kShxFontFile)
      r += L".shx";
  }
  LogVerbose("Checking File", r);
  LogVerbose("Checking File", toUtf8String(r));

  NyString result = lookupFile(readBack(toUtf8String(r)), database, hint);
  if (result.isEmpty())
  {
    LogVerbose("File Not Found", r);
    NyString name = r;
    if (!beginsWith(r, L'.'))
    {
      p = LastSeparatorIndex(r);
      if (p != -1) name = r.mid(p + 1);
    }
    NyString lower = r;
    lower.makeLower();

    bool xrefSearch = false;
    bool fontSearch = false;
    if (hint == kFontFile || hint == kShxFontFile || hint == kTrueTypeFontFile)
      fontSearch = true;
    else
    {
      static const wchar_t* const kReferenceExtensions[] = {
          L".dwg", L".dxf", L".dgn", L".jpg", L".jpeg", L".png", L".tif", L".gif", L".bmp"};
      for (const wchar_t* extension : kReferenceExtensions)
        if (contains(lower, extension)) xrefSearch = true;
      if (!xrefSearch)
      {
        if (contains(lower, L".shx") || contains(lower, L".ttf"))
          fontSearch = true;
        else
        {
          LogVerbose("*** No extension found");
          xrefSearch = fontSearch = true;
        }
      }
    }

    if (xrefSearch)
    {
      for (unsigned int i = 0; i < m_xrefPaths.length(); ++i)
      {
        NyString newPath = m_xrefPaths[i];
        joinPath(newPath, name);
        LogVerbose("Checking newPath", newPath);
        NyString found = lookupFile(newPath, database, hint);
        if (found.isEmpty())
        {
          const std::string utf8 = toUtf8String(newPath);
          LogVerbose("Checking nPath as UTF8", utf8);
          found = lookupFile(readBack(utf8), database, hint);
        }
        if (found.isEmpty() && !contains(name, L".dwg") && !contains(name, L".dxf") &&
            !contains(name, L".dgn"))
        {
          for (const char* extension : {".dwg", ".dxf", ".dgn"})
          {
            found = lookupFile(readBack(toUtf8String(newPath) + extension), database, hint);
            if (!found.isEmpty()) break;
          }
        }
        if (!found.isEmpty())
        {
          LogVerbose("Found XRef", found);
          return found;
        }
      }
    }

    if (fontSearch)
    {
      LogVerbose("Font Path Count", m_fontCount);
      for (unsigned int i = 0; i < m_fontPaths.length(); ++i)
      {
        LogVerbose("Check Font Path Item #", static_cast<int>(i + 1));
        LogVerbose("   Path", m_fontPaths[i]);
        NyString joined = m_fontPaths[i];
        joinPath(joined, name);
        LogVerbose("Checking", joined);
        NyString found = lookupFile(joined, database, hint);
        if (!found.isEmpty())
        {
          LogVerbose("Found Font", found);
          return found;
        }
        if (contains(name, L".shx") || contains(name, L".ttf")) continue;
        found = lookupFile(joined + L".shx", database, hint);
        if (!found.isEmpty())
        {
          LogVerbose("Found Font", found);
          return found;
        }
        found = lookupFile(joined + L".ttf", database, hint);
        if (!found.isEmpty())
        {
          LogVerbose("Found TTF Font", found);
          return found;
        }
      }
    }
  }

  if (result.isEmpty())
    LogVerbose("File Not Found", r);
  else
    LogVerbose("File Found", result);
  return result;
}
