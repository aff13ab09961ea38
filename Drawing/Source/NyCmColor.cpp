// NyCmColor: the named colour's value operations, its DXF and DWG filing, the colour-index
// check of loaded files and the DWG filing of NyCmTransparency.
#include "NyCmColor.h"

#include "NyAuditInfo.h"
#include "NyCmTransparency.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbObject.h"
#include "NyError.h"
#include "NyErrorContext.h"
#include "NyRxSystemServices.h"

namespace
{
const wchar_t* const kUnnamedBook = L"UNNAMED";

// DXF groups of a colour, before the caller's offset.
const int kColorIndexGroup = 62;
const int kTrueColorGroup = 420;
const int kColorNameGroup = 430;

// Bits of the DWG flags byte that follows a true colour's word.
const NyUInt8 kHasColorName = 1;
const NyUInt8 kHasBookName = 2;

// Messages of the host's table.
const unsigned int kMsgColorIndex = 578;
const unsigned int kMsgNotAColorIndex = 580;
const unsigned int kMsgSetToByLayer = 606;

bool storesTrueColor(int dwgVersion)
{
  return dwgVersion >= NyDb::kDHL_1800a;
}

NyUInt8 paletteByte(NyInt16 index, int which)
{
  // Only a raw word can carry an ACI index outside the palette; it has no colour.
  if (index < 0 || index > 255) return 0;
  return static_cast<NyUInt8>(NyCmEntityColor::lookUpRGB(static_cast<NyUInt8>(index)) >>
                              (8 * which));
}
} // namespace

NyCmColor::NyCmColor() : m_RGBM(NyCmEntityColor::kByLayer) {}

NyCmColor::NyCmColor(const NyCmColor& color) = default;

NyCmColor::NyCmColor(NyCmEntityColor::ColorMethod method)
{
  // m_RGBM starts with a zero payload, so the index methods start at index 0.
  m_RGBM.setColorMethod(method);
}

NyCmColor::NyCmColor(const NyCmColorBase& color) : m_RGBM(NyCmEntityColor::kByLayer)
{
  setColor(color.color());
  m_colorName = color.colorName();
  m_bookName = color.bookName();
}

NyCmColor::~NyCmColor() = default;

NyCmColor& NyCmColor::operator=(const NyCmColor& color) = default;

NyCmColor& NyCmColor::operator=(const NyCmColorBase& color)
{
  setColor(color.color());
  m_colorName = color.colorName();
  m_bookName = color.bookName();
  return *this;
}

bool NyCmColor::operator==(const NyCmColor& color) const
{
  return this->color() == color.color() && colorName() == color.colorName() &&
         bookName() == color.bookName();
}

bool NyCmColor::operator==(const NyCmColorBase& color) const
{
  return *this == NyCmColor(color);
}

NyCmEntityColor::ColorMethod NyCmColor::colorMethod() const
{
  return m_RGBM.colorMethod();
}

void NyCmColor::setColorMethod(NyCmEntityColor::ColorMethod method)
{
  m_RGBM.setColorMethod(method);
}

bool NyCmColor::isByColor() const
{
  return m_RGBM.isByColor();
}

bool NyCmColor::isByLayer() const
{
  return m_RGBM.isByLayer();
}

bool NyCmColor::isByBlock() const
{
  return m_RGBM.isByBlock();
}

bool NyCmColor::isByACI() const
{
  return m_RGBM.isByACI();
}

bool NyCmColor::isForeground() const
{
  return m_RGBM.isForeground();
}

bool NyCmColor::isByDgnIndex() const
{
  return m_RGBM.isByDgnIndex();
}

bool NyCmColor::isNone() const
{
  return m_RGBM.isNone();
}

NyUInt32 NyCmColor::color() const
{
  return m_RGBM.color();
}

void NyCmColor::setColor(NyUInt32 color)
{
  m_RGBM.setColor(color);
}

void NyCmColor::setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue)
{
  m_RGBM.setRGB(red, green, blue);
}

void NyCmColor::setRed(NyUInt8 red)
{
  m_RGBM.setRed(red);
}

void NyCmColor::setGreen(NyUInt8 green)
{
  m_RGBM.setGreen(green);
}

void NyCmColor::setBlue(NyUInt8 blue)
{
  m_RGBM.setBlue(blue);
}

NyUInt8 NyCmColor::red() const
{
  switch (colorMethod())
  {
  case NyCmEntityColor::kByColor:
    return static_cast<NyUInt8>(color() >> 16);
  case NyCmEntityColor::kByACI:
    return paletteByte(colorIndex(), 0);
  default:
    return 0;
  }
}

NyUInt8 NyCmColor::green() const
{
  switch (colorMethod())
  {
  case NyCmEntityColor::kByColor:
    return static_cast<NyUInt8>(color() >> 8);
  case NyCmEntityColor::kByACI:
    return paletteByte(colorIndex(), 1);
  default:
    return 0;
  }
}

NyUInt8 NyCmColor::blue() const
{
  switch (colorMethod())
  {
  case NyCmEntityColor::kByColor:
    return static_cast<NyUInt8>(color());
  case NyCmEntityColor::kByACI:
    return paletteByte(colorIndex(), 2);
  default:
    return 0;
  }
}

NyInt16 NyCmColor::colorIndex() const
{
  return m_RGBM.colorIndex();
}

void NyCmColor::setColorIndex(NyInt16 colorIndex)
{
  m_RGBM.setColorIndex(colorIndex);
}

bool NyCmColor::setNames(const NyString& colorName, const NyString& bookName)
{
  m_colorName = colorName;
  if (colorName.isEmpty())
  {
    m_bookName.empty();
    return bookName.isEmpty();
  }
  m_bookName = bookName;
  return true;
}

NyString NyCmColor::colorName() const
{
  return m_colorName;
}

NyString NyCmColor::bookName() const
{
  return m_bookName;
}

NyString NyCmColor::colorNameForDisplay() const
{
  NyString name = colorName();
  if (!name.isEmpty()) return name;
  static const wchar_t* const kFirstColors[] = {L"red",  L"yellow",  L"green", L"cyan",
                                                L"blue", L"magenta", L"white"};
  NyString text;
  switch (colorMethod())
  {
  case NyCmEntityColor::kByLayer:
    return NyString(L"BYLAYER");
  case NyCmEntityColor::kByBlock:
    return NyString(L"BYBLOCK");
  case NyCmEntityColor::kByColor:
    text.format(L"%d,%d,%d", red(), green(), blue());
    return text;
  case NyCmEntityColor::kByACI:
  case NyCmEntityColor::kForeground:
  {
    const NyUInt16 index = static_cast<NyUInt16>(colorIndex());
    if (index >= 1 && index <= 7) return NyString(kFirstColors[index - 1]);
    text.format(L"%d", static_cast<int>(index));
    return text;
  }
  case NyCmEntityColor::kByPen:
  case NyCmEntityColor::kByDgnIndex:
    text.format(L"%d", static_cast<int>(static_cast<NyUInt16>(colorIndex())));
    return text;
  case NyCmEntityColor::kNone:
    return NyString(L"None");
  default:
    return NyString();
  }
}

NyCmEntityColor NyCmColor::entityColor() const
{
  NyCmEntityColor result; // by colour, black
  result.setColor(color());
  return result;
}

NyString NyCmColor::getDictionaryKey() const
{
  if (m_colorName.isEmpty()) return NyString();
  NyString key = m_bookName.isEmpty() ? NyString(kUnnamedBook) : m_bookName;
  key += L'$';
  key += m_colorName;
  return key;
}

bool NyCmColor::setNamesFromDictionaryKey(const NyString& key)
{
  const int dollar = key.find(L'$');
  if (dollar < 0) return false;
  NyString book = key.left(dollar);
  if (book == kUnnamedBook) book.empty();
  return setNames(key.mid(dollar + 1), book);
}

void NyCmColor::dxfIn(NyDbDxfFiler* filer, int groupCodeOffset, bool trueColor)
{
  if (filer->nextItem() == kColorIndexGroup + groupCodeOffset)
  {
    NyInt16 index = filer->rdInt16();
    nyCmCheckColorIndex(index, filer, nullptr);
    setColorIndex(index);
  }
  else
  {
    filer->pushBackItem();
  }
  if (filer->atEndOfSubclass()) return;
  if (filer->nextItem() == kTrueColorGroup + groupCodeOffset)
  {
    NyUInt32 word = static_cast<NyUInt32>(filer->rdInt32());
    // The group holds the RGB bytes; the method byte written beside them is not trusted.
    if (trueColor)
      word = (static_cast<NyUInt32>(NyCmEntityColor::kByColor) << 24) | (word & 0xFFFFFF);
    m_RGBM = NyCmEntityColor::fromWord(word);
  }
  else
  {
    filer->pushBackItem();
  }
  if (filer->atEndOfSubclass()) return;
  if (filer->nextItem() == kColorNameGroup + groupCodeOffset)
  {
    NyString key;
    filer->rdString(key);
    setNamesFromDictionaryKey(key);
  }
  else
  {
    setNames(NyString(), NyString());
    filer->pushBackItem();
  }
}

void NyCmColor::dxfOut(NyDbDxfFiler* filer, int groupCodeOffset) const
{
  filer->wrInt16(kColorIndexGroup + groupCodeOffset, colorIndex());
  if (!storesTrueColor(filer->dwgVersion()) || colorMethod() != NyCmEntityColor::kByColor) return;
  filer->wrInt32(kTrueColorGroup + groupCodeOffset, static_cast<NyInt32>(color() & 0xFFFFFF));
  if (!colorName().isEmpty())
    filer->wrString(kColorNameGroup + groupCodeOffset, getDictionaryKey());
}

void NyCmColor::dwgIn(NyDbDwgFiler* filer)
{
  if (!storesTrueColor(filer->dwgVersion()))
  {
    NyInt16 index = filer->rdInt16();
    if (filer->filerType() == NyDb::kFileFiler)
    {
      nyCmCheckColorIndex(index, filer, nullptr);
      setColorIndex(index);
    }
    else if (static_cast<NyUInt16>(index) <= NyCmEntityColor::kACInone)
    {
      // Copies and undo records of an old-format drawing carry the index too: keep it.
      setColorIndex(index);
    }
    return;
  }
  filer->rdInt16(); // the index written beside the word; the word says it all
  m_RGBM = NyCmEntityColor::fromWord(static_cast<NyUInt32>(filer->rdInt32()));
  const NyUInt8 flags = filer->rdUInt8();
  if (flags & kHasColorName) m_colorName = filer->rdString();
  if (flags & kHasBookName) m_bookName = filer->rdString();
  if (filer->filerType() == NyDb::kFileFiler && !filer->auditInfo() &&
      colorMethod() == NyCmEntityColor::kByACI)
  {
    NyInt16 index = colorIndex();
    nyCmCheckColorIndex(index, filer, nullptr);
    setColorIndex(index);
  }
}

void NyCmColor::dwgOut(NyDbDwgFiler* filer) const
{
  if (!storesTrueColor(filer->dwgVersion()))
  {
    filer->wrInt16(colorIndex());
    return;
  }
  filer->wrInt16(0);
  filer->wrInt32(static_cast<NyInt32>(color()));
  if (colorMethod() != NyCmEntityColor::kByColor)
  {
    filer->wrUInt8(0);
    return;
  }
  const NyString name = colorName();
  const NyString book = bookName();
  NyUInt8 flags = 0;
  if (!name.isEmpty()) flags |= kHasColorName;
  if (!book.isEmpty()) flags |= kHasBookName;
  filer->wrUInt8(flags);
  if (flags & kHasColorName) filer->wrString(name);
  if (flags & kHasBookName) filer->wrString(book);
}

void nyCmCheckColorIndex(NyInt16& colorIndex, NyDbFiler* filer, const NyDbObject* object)
{
  if (colorIndex >= 0 && colorIndex <= NyCmEntityColor::kACInone) return;

  NyAuditInfo* audit = filer->auditInfo();
  NyDbDatabase* database = filer->database();
  NyDbBaseHostAppServices* services = database ? database->appServices() : nullptr;
  NyDbObjectPtr loaded;
  if (!object)
  {
    if (NyDbFilerController* controller = filer->controller())
    {
      loaded = controller->objectBeingLoaded().openObject(NyDb::kForRead);
      object = loaded.get();
    }
  }
  const int shown = static_cast<NyUInt16>(colorIndex);
  const auto message = [services](unsigned int code, auto... args) {
    return services ? services->formatMessage(code, args...) : nyFormatMessageArgs(code, args...);
  };
  if (audit)
  {
    audit->printError(object ? nyDbObjectDescription(object) : NyString(),
                      message(kMsgColorIndex, shown), message(kMsgNotAColorIndex),
                      message(kMsgSetToByLayer));
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  else
  {
    NyString text;
    if (object) text = nyDbObjectDescription(object) + L": ";
    text += message(kMsgColorIndex, shown);
    if (services)
      services->warning(text);
    else if (NyRxSystemServices* system = nyrxSystemServices())
      system->warning(text);
  }
  colorIndex = NyCmEntityColor::kACIbyLayer;
}

void NyCmTransparency::dwgIn(NyDbDwgFiler* filer)
{
  m_AM = static_cast<NyUInt32>(filer->rdInt32());
}

void NyCmTransparency::dwgOut(NyDbDwgFiler* filer) const
{
  filer->wrInt32(static_cast<NyInt32>(m_AM));
}

NyString NyCmColor::colorText() const
{
  NyString text;
  switch (colorMethod())
  {
  case NyCmEntityColor::kByLayer:
    return NyString(L"BYLAYER");
  case NyCmEntityColor::kByBlock:
    return NyString(L"BYBLOCK");
  case NyCmEntityColor::kByColor:
    text.format(L"RGB:%d,%d,%d", red(), green(), blue());
    return text;
  case NyCmEntityColor::kByACI:
    text.format(L"%d", colorIndex());
    return text;
  case NyCmEntityColor::kNone:
    return NyString(L"NONE");
  default:
    return text;
  }
}

namespace
{
// A whole decimal number from 0 to 255; false for anything else.
bool readByte(const NyString& text, int& value)
{
  if (text.isEmpty() || text.getLength() > 3) return false;
  value = 0;
  for (int i = 0; i < text.getLength(); ++i)
  {
    const wchar_t ch = text[i];
    if (ch < L'0' || ch > L'9') return false;
    value = value * 10 + (ch - L'0');
  }
  return value <= 255;
}
} // namespace

bool NyCmColor::setFromColorText(const NyString& source)
{
  NyString text = source;
  text.trimLeft().trimRight().makeUpper();
  if (text == L"BYLAYER")
  {
    *this = NyCmColor(NyCmEntityColor::kByLayer);
    return true;
  }
  if (text == L"BYBLOCK")
  {
    *this = NyCmColor(NyCmEntityColor::kByBlock);
    return true;
  }
  if (text == L"NONE")
  {
    *this = NyCmColor(NyCmEntityColor::kNone);
    return true;
  }
  int index = 0;
  if (text.left(4) == L"RGB:")
  {
    const NyString rest = text.mid(4);
    const int first = rest.find(L',');
    const int second = first < 0 ? -1 : rest.find(L',', first + 1);
    int red = 0;
    int green = 0;
    int blue = 0;
    if (second < 0 || !readByte(NyString(rest.left(first)).trimLeft().trimRight(), red) ||
        !readByte(NyString(rest.mid(first + 1, second - first - 1)).trimLeft().trimRight(),
                  green) ||
        !readByte(NyString(rest.mid(second + 1)).trimLeft().trimRight(), blue))
      return false;
    NyCmColor color(NyCmEntityColor::kByColor);
    color.setRGB(static_cast<NyUInt8>(red), static_cast<NyUInt8>(green),
                 static_cast<NyUInt8>(blue));
    *this = color;
    return true;
  }
  if (!readByte(text, index) || index < 1) return false;
  NyCmColor color(NyCmEntityColor::kByACI);
  color.setColorIndex(static_cast<NyInt16>(index));
  *this = color;
  return true;
}
