// NyCodePage: identifier look-ups, the current code page and single-character conversions.
#include "NyCodePage.h"

#include "NyCodePageTable.h"

namespace
{
NyCodePageId utf8CodePage()
{
  return CP_UTF_8;
}

NySystemCodePageFuncPtr g_systemCodePageFunc = utf8CodePage;

// The double-byte pages that stand for another descriptor.
NyCodePageId aliasOf(NyCodePageId id)
{
  switch (id)
  {
  case CP_DOS932:
    return CP_ANSI_932;
  case CP_BIG5:
    return CP_ANSI_950;
  case CP_KSC5601:
    return CP_ANSI_949;
  case CP_JOHAB:
    return CP_ANSI_1361;
  case CP_GB2312:
    return CP_ANSI_936;
  default:
    return id;
  }
}

// The descriptor used for conversions: current page resolved, alias applied, loaded on demand.
NyCodePageDesc* conversionDescriptor(NyCodePageId id)
{
  NyCodePageDesc* desc = nyCodePageTable().descriptor(aliasOf(nyResolveCodePage(id)));
  if (!desc->loaded.load()) desc->loadDoubleByteTable();
  return desc;
}
} // namespace

NyCodePageId nySystemCodePage()
{
  return g_systemCodePageFunc();
}

NySystemCodePageFuncPtr nySetSystemCodePageFunc(NySystemCodePageFuncPtr func)
{
  NySystemCodePageFuncPtr previous = g_systemCodePageFunc;
  g_systemCodePageFunc = func ? func : utf8CodePage;
  return previous;
}

NyCodePageId nyResolveCodePage(NyCodePageId id)
{
  return id == CP_CURRENT ? nySystemCodePage() : id;
}

int nyCodePageCount()
{
  return 46;
}

NyResult nyCodePageIdFromName(const NyString& name, NyCodePageId& id)
{
  id = static_cast<NyCodePageId>(nyCodePageTable().descriptorByName(name)->id);
  return id == CP_UNDEFINED ? eCodepageNotFound : eOk;
}

NyResult nyCodePageName(NyCodePageId id, NyString& name)
{
  NyCodePageDesc* desc = nyCodePageTable().descriptor(id);
  name = desc->name;
  return desc->id == 0 ? eCodepageNotFound : eOk;
}

NyCodePageId nyCodePageIdFromWindows(int windowsCodePage)
{
  return static_cast<NyCodePageId>(
      nyCodePageTable().descriptorByWindowsCodePage(windowsCodePage)->id);
}

int nyWindowsCodePage(NyCodePageId id)
{
  return nyCodePageTable().descriptor(aliasOf(id))->windowsCodePage;
}

NyCodePageId nyCodePageIdFromCharset(int charset)
{
  switch (charset & 0xFFFF)
  {
  case 0:
  case 2:
    return CP_ANSI_1252;
  case 128:
    return CP_ANSI_932;
  case 129:
    return CP_ANSI_949;
  case 134:
    return CP_ANSI_936;
  case 136:
    return CP_ANSI_950;
  case 161:
    return CP_ANSI_1253;
  case 162:
    return CP_ANSI_1254;
  case 177:
    return CP_ANSI_1255;
  case 178:
    return CP_ANSI_1256;
  case 186:
    return CP_ANSI_1257;
  case 204:
    return CP_ANSI_1251;
  case 222:
    return CP_ANSI_874;
  case 238:
    return CP_ANSI_1250;
  default:
    return CP_UNDEFINED;
  }
}

int nyCharsetOfRightToLeftChar(wchar_t ch)
{
  if (ch >= 0x0590 && ch <= 0x05FF) return 177;
  if (ch >= 0x0600 && ch <= 0x06FF) return 178;
  return 0;
}

bool nyLoadCodePage(NyCodePageId id)
{
  NyCodePageDesc* desc = nyCodePageTable().descriptor(aliasOf(id));
  if (!desc->loaded.load()) desc->loadDoubleByteTable();
  return desc->loaded.load();
}

bool nyIsLeadByte(unsigned char byte, NyCodePageId id)
{
  NyCodePageDesc* desc = nyCodePageTable().descriptor(aliasOf(id));
  for (NyUInt32 i = 0, n = desc->leadByteRanges.length(); i < n; ++i)
  {
    NyUInt16 range = desc->leadByteRanges.getAt(i);
    if (byte >= (range & 0xFF) && byte <= (range >> 8)) return true;
  }
  return false;
}

NyResult nyUnicodeToCodePage(wchar_t ch, NyCodePageId id, unsigned int& code)
{
  unsigned int c = static_cast<unsigned int>(ch);
  if (c < 0x80)
  {
    code = c;
    return eOk;
  }
  NyCodePageDesc* desc = conversionDescriptor(id);
  bool loaded = desc->loaded.load();
  if (!loaded && desc->hasZeroTable()) return eCodepageNotFound;
  if (c <= 0xFFFF)
  {
    for (unsigned int i = 0; i < 128; ++i)
      if (desc->singleByteTable[i] == c)
      {
        code = 0x80 + i;
        return eOk;
      }
    if (loaded)
    {
      const NyArray<NyUInt32>& map = desc->doubleByteMap;
      const NyUInt32* entries = map.getPtr();
      for (NyUInt32 i = 0, n = map.length(); i < n; ++i)
        if ((entries[i] & 0xFFFF) == c)
        {
          code = entries[i] >> 16;
          return eOk;
        }
    }
  }
  return eCodepageNotFound;
}

NyResult nyCodePageToUnicode(unsigned int code, NyCodePageId id, wchar_t& ch)
{
  if (code < 0x80)
  {
    ch = static_cast<wchar_t>(code);
    return eOk;
  }
  NyCodePageDesc* desc = conversionDescriptor(id);
  if (!desc->loaded.load())
  {
    if (desc->hasZeroTable() || code > 0xFF) return eCodepageNotFound;
    ch = desc->singleByteTable[code - 0x80];
    return eOk;
  }
  if (code <= 0xFF)
  {
    ch = desc->singleByteTable[code - 0x80];
    return eOk;
  }
  const NyArray<NyUInt32>& map = desc->doubleByteMap;
  const NyUInt32* entries = map.getPtr();
  NyUInt32 key = code << 16;
  NyUInt32 lo = 0, hi = map.length();
  while (lo < hi)
  {
    NyUInt32 mid = (lo + hi) / 2;
    if (entries[mid] < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < map.length() && (entries[lo] >> 16) == code)
  {
    ch = static_cast<wchar_t>(entries[lo] & 0xFFFF);
    return eOk;
  }
  return eCodepageNotFound;
}

NyCodePageId nyCodePageAlias(NyCodePageId id)
{
  return aliasOf(id);
}
