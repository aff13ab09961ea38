// NyPathHelpers: path normalisation and relative folder paths.
#include "NyPathHelpers.h"

#include <string>

bool nyNormalizePath(NyString& path, bool useBackslash)
{
  const wchar_t sep = useBackslash ? L'\\' : L'/';
  std::wstring text(path.c_str());
  const std::wstring here = std::wstring(1, sep) + L"." + sep;
  const std::wstring up = std::wstring(1, sep) + L".." + sep;
  for (size_t at = text.find(here); at != std::wstring::npos; at = text.find(here, at))
    text.replace(at, here.size(), 1, sep);
  bool folded = true;
  for (size_t at = text.find(up); at != std::wstring::npos; at = text.find(up, at))
  {
    const size_t before = at == 0 ? std::wstring::npos : text.rfind(sep, at - 1);
    if (before == std::wstring::npos)
    {
      folded = false;
      break;
    }
    // The separator before the folder, the folder and the two dots go; the separator after them
    // stays.
    text.erase(before, at + 3 - before);
    at = before;
  }
  path = NyString(text.c_str());
  return folded && text.find(up) == std::wstring::npos;
}

bool nyMakeRelativePath(const NyString& baseFolder, const NyString& targetFolder, NyString& result,
                        bool useBackslash)
{
  if (baseFolder.isEmpty() || targetFolder.isEmpty()) return false;
  const wchar_t sep = useBackslash ? L'\\' : L'/';
  const std::wstring base(baseFolder.c_str()), target(targetFolder.c_str());
  size_t inBase = 0, inTarget = 0;
  bool first = true;
  for (;;)
  {
    const size_t baseEnd = base.find(sep, inBase), targetEnd = target.find(sep, inTarget);
    const std::wstring a =
        base.substr(inBase, baseEnd == std::wstring::npos ? std::wstring::npos : baseEnd - inBase);
    const std::wstring b = target.substr(
        inTarget, targetEnd == std::wstring::npos ? std::wstring::npos : targetEnd - inTarget);
    if (a != b)
    {
      if (first) return false;
      break;
    }
    first = false;
    if (baseEnd == std::wstring::npos || targetEnd == std::wstring::npos)
    {
      inBase = baseEnd == std::wstring::npos ? base.size() : baseEnd + 1;
      inTarget = targetEnd == std::wstring::npos ? target.size() : targetEnd + 1;
      break;
    }
    inBase = baseEnd + 1;
    inTarget = targetEnd + 1;
  }

  std::wstring relative;
  // One step up for each folder of the base past the common part; a separator at the very end
  // of the base ends it.
  for (size_t at = inBase; at < base.size();)
  {
    const size_t end = base.find(sep, at);
    relative += L"..";
    relative += sep;
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
  if (relative.empty())
  {
    relative = L".";
    relative += sep;
  }
  if (inTarget < target.size())
  {
    size_t from = inTarget;
    if (target[from] == sep) ++from;
    relative += target.substr(from);
  }
  if (relative.back() != sep) relative += sep;
  result = NyString(relative.c_str());
  return true;
}
