// NyCodePage: the current code page hook and single-character conversions.
#include "NyCodePage.h"

namespace
{
NyCodePageId utf8CodePage()
{
  return CP_UTF_8;
}

NySystemCodePageFuncPtr g_systemCodePageFunc = utf8CodePage;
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

NyResult nyUnicodeToCodePage(wchar_t ch, NyCodePageId id, unsigned int& code)
{
  id = nyResolveCodePage(id);
  unsigned int c = static_cast<unsigned int>(ch);
  if (c < 0x80)
  {
    code = c;
    return eOk;
  }
  if ((id == CP_UNDEFINED || id == CP_ANSI_1200 || id == CP_8859_1) && c <= 0xFF)
  {
    code = c;
    return eOk;
  }
  return eCodepageNotFound;
}

NyResult nyCodePageToUnicode(unsigned int code, NyCodePageId id, wchar_t& ch)
{
  id = nyResolveCodePage(id);
  if (code < 0x80)
  {
    ch = static_cast<wchar_t>(code);
    return eOk;
  }
  if (code > 0xFF) return eCodepageNotFound;
  if (id == CP_UNDEFINED || id == CP_ANSI_1200 || id == CP_8859_1 || id > CP_CURRENT)
    ch = static_cast<wchar_t>(code);
  else
    ch = 0;
  return eOk;
}

bool nyIsLeadByte(unsigned char byte, NyCodePageId id)
{
  switch (id)
  {
  case CP_DOS932:
  case CP_ANSI_932:
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  case CP_BIG5:
  case CP_KSC5601:
  case CP_GB2312:
  case CP_ANSI_936:
  case CP_ANSI_949:
  case CP_ANSI_950:
    return byte >= 0x81 && byte <= 0xFE;
  default:
    return false;
  }
}
