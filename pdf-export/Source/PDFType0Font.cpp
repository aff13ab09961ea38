// PDFType0Font: composite fonts, their descendants, widths, glyph maps, embedded programs,
// the TrueType font helpers and the font optimiser.
#include "PDFType0Font.h"

#include "PDFDocument.h"
#include "PDFFontHelpers.h"
#include "TrueTypeSubsetter.h"
#include "NyError.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace QS_PDF
{

// --- embedded program ---------------------------------------------------------------------

void PDFFontFileStream::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFEmbeddedFontStreamDictionary> dictionary;
  PDFEmbeddedFontStreamDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
  addDefaultFilters();
}

NyUInt32 PDFFontFileStream::updateLength()
{
  const NyUInt32 n = PDFStream::updateLength();
  if (getDictionary()) getDictionary()->setInteger("Length1", static_cast<int>(m_programLength));
  return n;
}

void PDFFontFileStream::setData(const void* data, NyUInt32 length)
{
  if (!data || length == 0) return;
  PDFIStream* stream = getDataStream().get();
  stream->rewind();
  stream->truncate();
  stream->writeBytes(data, length);
  m_programLength = length;
}

void PDFFontFileStream::getData(void* buffer, NyUInt32 size)
{
  if (!buffer) return;
  PDFIStream* stream = getDataStream().get();
  const NyUInt64 length = stream->length();
  if (size < length) return;
  stream->rewind();
  if (length) stream->readBytes(buffer, static_cast<NyUInt32>(length));
}

// --- widths --------------------------------------------------------------------------------

void PDFCIDFontWidthsArray::addWidths(NyUInt16 firstCid, const NyArray<NyInt16>& widths)
{
  appendInteger(firstCid);
  PDFArrayPtr list;
  PDFArray::createObject(list, document(), false);
  list->reserve(widths.length());
  for (NyUInt32 i = 0; i < widths.length(); ++i)
    list->appendInteger(widths[i]);
  append(PDFObjectPtr(list));
}

void PDFCIDFontWidthsArray::setWidths(const NyArray<NyInt16>& widths)
{
  if (widths.isEmpty()) return;
  clear();
  addWidths(0, widths);
}

namespace
{
PDFArray* widthList(const PDFArray& array)
{
  if (array.length() < 2) throw NyError_InvalidIndex();
  PDFArray* list = dynamic_cast<PDFArray*>(array[1].get());
  if (!list) throw NyError_InvalidIndex();
  return list;
}

NyInt32 widthAt(const PDFArray* list, NyUInt16 cid)
{
  if (cid >= list->length()) throw NyError_InvalidIndex();
  const PDFInteger* w = dynamic_cast<const PDFInteger*>((*list)[cid].get());
  return w ? w->value() : 0;
}
} // namespace

NyInt32 PDFCIDFontWidthsArray::defaultWidth(const PDFCodeArray& usedCids) const
{
  const PDFArray* list = widthList(*this);
  if (usedCids.isEmpty()) throw NyError_InvalidIndex();
  std::vector<NyInt32> widths;
  for (NyUInt32 i = 0; i < usedCids.length(); ++i)
    widths.push_back(widthAt(list, usedCids[i]));
  std::sort(widths.begin(), widths.end());
  NyInt32 best = widths[0];
  size_t bestRun = 0;
  for (size_t i = 0; i < widths.size();)
  {
    size_t j = i;
    while (j < widths.size() && widths[j] == widths[i])
      ++j;
    if (j - i > bestRun)
    {
      bestRun = j - i;
      best = widths[i];
    }
    i = j;
  }
  return best;
}

bool PDFCIDFontWidthsArray::keepRange(NyUInt16 first, NyUInt16 last)
{
  if (length() != 2) return false;
  PDFArray* list = widthList(*this);
  PDFIntegerPtr start;
  PDFInteger::createObject(start, document(), first, false);
  (*this)[0] = start;
  if (first > 0)
  {
    if (first > list->length()) throw NyError_InvalidIndex();
    list->removeSubArray(0, first - 1u);
  }
  const NyUInt32 keep = last >= first ? static_cast<NyUInt32>(last - first) + 1 : 0;
  if (list->length() > keep) list->resize(keep);
  return true;
}

bool PDFCIDFontWidthsArray::keepCodes(const PDFCodeArray& usedCids, NyInt32& dwOut)
{
  const PDFArray* list = widthList(*this);
  const NyInt32 dw = defaultWidth(usedCids);
  dwOut = dw;
  const NyUInt32 k = length();
  enum Kind
  {
    kSingle,
    kRun,
    kList
  };
  bool open = false;
  Kind kind = kSingle;
  NyUInt16 start = 0, last = 0;
  NyInt32 groupWidth = 0;
  std::vector<NyInt32> widths;
  auto flushGroup = [&]()
  {
    if (!open) return;
    if (kind == kRun)
    {
      appendInteger(start);
      appendInteger(last);
      appendInteger(groupWidth);
      return;
    }
    appendInteger(start);
    PDFArrayPtr group;
    PDFArray::createObject(group, document(), false);
    if (kind == kSingle)
      group->appendInteger(groupWidth);
    else
      for (NyInt32 w : widths)
        group->appendInteger(w);
    append(PDFObjectPtr(group));
  };
  for (NyUInt32 i = 0; i < usedCids.length(); ++i)
  {
    const NyUInt16 c = usedCids[i];
    const NyInt32 w = widthAt(list, c);
    if (w == dw) continue;
    if (open)
    {
      if (kind == kSingle && c == start + 1)
      {
        if (w == groupWidth)
        {
          kind = kRun;
        }
        else
        {
          kind = kList;
          widths = {groupWidth, w};
        }
        last = c;
        continue;
      }
      if (kind == kRun && c == last + 1 && w == groupWidth)
      {
        last = c;
        continue;
      }
      if (kind == kList && c == last + 1)
      {
        widths.push_back(w);
        last = c;
        continue;
      }
      flushGroup();
    }
    open = true;
    kind = kSingle;
    start = last = c;
    groupWidth = w;
  }
  flushGroup();
  removeSubArray(0, k - 1);
  return true;
}

// --- CID-to-glyph map -----------------------------------------------------------------------

void PDFCID2GIDStream::initObject()
{
  PDFStream::initObject();
  addDefaultFilters();
}

void PDFCID2GIDStream::getMap(PDFCodeArray& map)
{
  PDFIStream* data = getDataStream().get();
  const NyUInt64 t = data->length();
  map.resize(static_cast<NyUInt32>(t / 2));
  data->rewind();
  if (t >= 2) data->readBytes(map.data(), static_cast<NyUInt32>(t / 2 * 2));
}

void PDFCID2GIDStream::setMap(const PDFCodeArray& map)
{
  if (map.isEmpty()) return;
  PDFIStream* data = getDataStream().get();
  data->rewind();
  data->truncate();
  data->writeBytes(map.getPtr(), 2 * map.length());
}

// --- CID fonts ------------------------------------------------------------------------------

void PDFCIDFont::initObject()
{
  setItem("Type", pdfNewName(document(), "Font"));
}

void PDFCIDFont2::initObject()
{
  PDFCIDFont::initObject();
  setItem("Subtype", pdfNewName(document(), "CIDFontType2"));
}

namespace
{
void cutMap(PDFDictionary* font, NyUInt16 last)
{
  PDFSmartPtr<PDFCID2GIDStream> map = pdfFindAs<PDFCID2GIDStream>(font, "CIDToGIDMap");
  if (!map) throw PdfException(6);
  PDFCodeArray entries;
  map->getMap(entries);
  entries.resize(static_cast<NyUInt32>(last) + 1, 0);
  map->setMap(entries);
}
} // namespace

bool PDFCIDFont2::reduceToRange(NyUInt16 first, NyUInt16 last)
{
  cutMap(this, last);
  PDFCIDFontWidthsArrayPtr widths = pdfFindAs<PDFCIDFontWidthsArray>(this, "W");
  if (!widths) throw PdfException(6);
  return widths->keepRange(first, last);
}

bool PDFCIDFont2::reduceToCodes(NyUInt16, NyUInt16 last, const PDFCodeArray& codes, bool subset)
{
  if (!subset) cutMap(this, last);
  PDFCIDFontWidthsArrayPtr widths = pdfFindAs<PDFCIDFontWidthsArray>(this, "W");
  if (!widths) throw PdfException(6);
  NyInt32 dw = 1000;
  const bool done = widths->keepCodes(codes, dw);
  if (done)
  {
    if (dw != 1000) setInteger("DW", dw);
    if (widths->isEmpty())
    {
      removeItem("W");
      if (document()) document()->removeObject(PDFObjectPtr(widths));
    }
  }
  return done;
}

void PDFType0Font::initObject()
{
  PDFFont::initObject();
  setItem("Subtype", pdfNewName(document(), "Type0"));
}

namespace
{
PDFSmartPtr<PDFCIDFont2> descendant(const PDFDictionary* font)
{
  PDFObjectPtr fonts = font->findItem("DescendantFonts");
  if (!fonts) throw PdfException(6);
  PDFArray* list = dynamic_cast<PDFArray*>(fonts.get());
  if (!list || list->isEmpty()) return PDFSmartPtr<PDFCIDFont2>();
  return PDFSmartPtr<PDFCIDFont2>(dynamic_cast<PDFCIDFont2*>((*list)[0].get()));
}

PDFCodeArray sortedCodes(const NyArray<NyUInt16>& codes)
{
  std::vector<NyUInt16> sorted(codes.getPtr(), codes.getPtr() + codes.length());
  std::sort(sorted.begin(), sorted.end());
  PDFCodeArray out;
  for (NyUInt16 c : sorted)
    out.append(c);
  return out;
}

NyUInt16 swapped(NyUInt16 v)
{
  return static_cast<NyUInt16>((v >> 8) | (v << 8));
}
} // namespace

bool PDFType0Font::reduceToRange(NyUInt16 first, NyUInt16 last)
{
  PDFSmartPtr<PDFCIDFont2> cid = descendant(this);
  return cid ? cid->reduceToRange(first, last) : false;
}

bool PDFType0Font::reduceToCodes(NyUInt16 first, NyUInt16 last, const NyArray<NyUInt16>& codes,
                                 bool subset)
{
  PDFSmartPtr<PDFCIDFont2> cid = descendant(this);
  if (!cid) return false;
  const PDFCodeArray sorted = sortedCodes(codes);
  if (!subset) return cid->reduceToCodes(first, last, sorted, false);
  PDFDictionaryPtr descriptor = pdfFindAs<PDFDictionary>(cid.get(), "FontDescriptor");
  if (!descriptor) throw PdfException(6);
  if (!descriptor->hasItem("FontFile2")) return reduceToRange(first, last);
  PDFSmartPtr<PDFFontFileStream> program =
      pdfFindAs<PDFFontFileStream>(descriptor.get(), "FontFile2");
  PDFSmartPtr<PDFCID2GIDStream> map = pdfFindAs<PDFCID2GIDStream>(cid.get(), "CIDToGIDMap");
  if (!program || !map) throw PdfException(6);
  PDFCodeArray entries;
  map->getMap(entries);
  PDFCodeArray glyphs;
  for (NyUInt32 i = 0; i < sorted.length(); ++i)
  {
    if (sorted[i] >= entries.length()) throw NyError_InvalidIndex();
    glyphs.append(entries[sorted[i]]);
  }
  entries.resize(static_cast<NyUInt32>(last) + 1, 0);
  if (subsetFontProgram(program.get(), sorted, glyphs) != 0) return reduceToRange(first, last);
  const bool result = cid->reduceToCodes(first, last, sorted, true);
  for (NyUInt32 i = 0; i < entries.length(); ++i)
    entries[i] = 0;
  for (NyUInt32 i = 0; i < sorted.length(); ++i)
    entries[sorted[i]] = glyphs[i];
  map->setMap(entries);
  return result;
}

int subsetFontProgram(PDFFontFileStream* fontFile, const PDFCodeArray& codes, PDFCodeArray& glyphs)
{
  const NyUInt32 n = fontFile->getLength();
  std::vector<NyUInt8> bytes(n, 0);
  if (n) fontFile->getData(bytes.data(), n);
  NyAnsiString name(fontFile->fileName(), CP_CURRENT);
  name.replace('\\', '/');
  TrueTypeFontHandle* font = nullptr;
  int result = openTrueTypeFont(name.c_str(), bytes.data(), n, 0, font);
  if (result != 0) return result;
  // The map holds glyph ids in file byte order; the subsetter wants them in host order.
  std::vector<NyUInt16> ids(glyphs.length());
  for (NyUInt32 i = 0; i < glyphs.length(); ++i)
    ids[i] = swapped(glyphs[i]);
  NyUInt8* program = nullptr;
  NyUInt32 length = 0;
  result = createTrueTypeSubset(font, program, length, ids.data(), codes.getPtr(),
                                static_cast<int>(codes.length()), 0, nullptr, 0);
  closeTrueTypeFont(font);
  if (result != 0) return result;
  for (NyUInt32 i = 0; i < glyphs.length(); ++i)
    glyphs[i] = swapped(ids[i]);
  fontFile->setData(program, length);
  delete[] program;
  return 0;
}

// --- optimiser -----------------------------------------------------------------------------

PDFFontOptimizer::FontUsage* PDFFontOptimizer::addFont(const PDFFontPtr& font)
{
  m_fonts.emplace_back();
  m_fonts.back().font = font;
  return &m_fonts.back();
}

PDFFontOptimizer::FontUsage* PDFFontOptimizer::findFont(const PDFFontPtr& font)
{
  for (FontUsage& usage : m_fonts)
    if (usage.font.get() == font.get()) return &usage;
  return nullptr;
}

void PDFFontOptimizer::reset(bool subset, bool embed)
{
  m_subset = subset;
  m_embed = subset || embed;
  m_fonts.clear();
}

void PDFFontOptimizer::addChars(const PDFFontPtr& font, const NyArray<NyUInt16>& codes)
{
  if (codes.isEmpty()) return;
  FontUsage* usage = findFont(font);
  if (!usage) usage = addFont(font);
  for (NyUInt32 i = 0; i < codes.length(); ++i)
  {
    const NyUInt16 c = codes[i];
    usage->first = std::min(usage->first, c);
    usage->last = std::max(usage->last, c);
    if (!usage->codes.contains(c)) usage->codes.append(c);
  }
}

void PDFFontOptimizer::addChars(const PDFFontPtr& font, const char* text)
{
  NyArray<NyUInt16> codes;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); c && *c; ++c)
    codes.append(*c);
  addChars(font, codes);
}

void PDFFontOptimizer::apply()
{
  for (FontUsage& usage : m_fonts)
  {
    if (m_subset || !m_embed)
      usage.font->reduceToCodes(usage.first, usage.last, usage.codes, m_embed);
    else
      usage.font->reduceToRange(usage.first, usage.last);
  }
}

// --- helpers -------------------------------------------------------------------------------

namespace QS_PDF_HELPER_FUNCS
{

NyAnsiString trueTypeBaseFontName(TrueTypeFontReader& reader, const TrueTypeFontSource& source,
                                  bool subset)
{
  NyAnsiString name;
  if (!reader.postScriptName(name)) name = NyAnsiString(source.typeface(), CP_CURRENT);
  name.remove(' ');
  const NyUInt32 word = source.fontWord();
  const bool bold = (word & 0x2000000) != 0;
  const bool italic = (word & 0x1000000) != 0;
  if (bold && italic)
    name += ",BoldItalic";
  else if (bold)
    name += ",Bold";
  else if (italic)
    name += ",Italic";
  if (subset) name = NyAnsiString("AAAAAA+") + name;
  sanitizeFontName(name);
  return name;
}

NyAnsiString trueTypeFontName(const TrueTypeFontSource* source)
{
  if (!source) return NyAnsiString();
  TrueTypeFontReader reader;
  if (reader.init(source) != eOk) return NyAnsiString();
  NyAnsiString name;
  reader.familyName(name);
  name.remove(' ');
  return name;
}

double trueTypeAscent(const TrueTypeFontSource* source)
{
  TrueTypeFontReader reader;
  return source && reader.init(source) == eOk ? reader.ascent() : 0.0;
}

double trueTypeDescent(const TrueTypeFontSource* source)
{
  TrueTypeFontReader reader;
  return source && reader.init(source) == eOk ? reader.descent() : 0.0;
}

void trueTypeBBox(const TrueTypeFontSource* source, NyInt32& llx, NyInt32& lly, NyInt32& urx,
                  NyInt32& ury)
{
  llx = lly = urx = ury = 0;
  TrueTypeFontReader reader;
  if (!source || reader.init(source) != eOk) return;
  llx = reader.bboxXMin();
  lly = reader.bboxYMin();
  urx = reader.bboxXMax();
  ury = reader.bboxYMax();
}

int fillFontDescriptorAndWidths(PDFDocument* document, TrueTypeFontReader& reader, PDFFontPtr* font,
                                PDFSmartPtr<PDFFontDescriptor>* descriptor)
{
  if (font && *font)
  {
    NyArray<NyInt32> widths;
    if (!reader.widths(widths, 0, 255)) return 3;
    PDFSmartPtr<PDFFontWidthsArray> array;
    PDFFontWidthsArray::createObject(array, document, false);
    array->setWidths(widths.getPtr(), widths.length());
    (*font)->setInteger("FirstChar", 0);
    (*font)->setInteger("LastChar", 255);
    (*font)->setItem("Widths", array);
  }
  if (descriptor && *descriptor)
  {
    PDFFontDescriptor* d = descriptor->get();
    const NyAnsiString stretch = reader.widthClassName();
    if (stretch.getLength() > 0) d->setItem("FontStretch", pdfNewName(document, stretch.c_str()));
    NyInt32 weight = 0;
    if (reader.weight(weight)) d->setInteger("FontWeight", weight);
    NyInt32 flagWord = 0;
    reader.descriptorFlags(flagWord);
    PDFSmartPtr<PDFFontDescriptorFlags> flags;
    PDFFontDescriptorFlags::createObject(flags, document, false);
    flags->setValue(flagWord);
    d->setItem("Flags", flags);
    PDFSmartPtr<PDFRectangle> box;
    PDFRectangle::createObject(box, document, false);
    box->set(reader.bboxXMin(), reader.bboxYMin(), reader.bboxXMax(), reader.bboxYMax());
    d->setItem("FontBBox", box);
    auto number = [&](const char* key, double value)
    {
      PDFSmartPtr<PDFNumber> n;
      PDFNumber::createObject(n, document, value, false);
      d->setItem(key, n);
    };
    double value = 0;
    reader.italicAngle(value);
    number("ItalicAngle", value);
    number("Ascent", reader.bboxYMax());
    number("Descent", reader.bboxYMin());
    reader.capHeight(value);
    number("CapHeight", value);
    reader.xHeight(value);
    number("XHeight", value);
    number("StemV", reader.stemV());
  }
  return 0;
}

void embedFontFile(PDFSmartPtr<PDFFontFileStream>& stream, const TrueTypeFontSource* source,
                   const NyString& name)
{
  if (!source || !stream) return;
  NyUInt32 tag = 0x66637474;
  NyUInt32 size = source->fontData(tag, 0, nullptr, 0);
  if (size == 0xFFFFFFFF)
  {
    tag = 0;
    size = source->fontData(0, 0, nullptr, 0);
    if (size == 0xFFFFFFFF) return;
  }
  std::vector<NyUInt8> bytes(size);
  if (size == 0 || source->fontData(tag, 0, bytes.data(), size) == 0xFFFFFFFF) return;
  stream->setData(bytes.data(), size);
  stream->setFileName(name);
}

namespace
{
void registerInPage(PDFDictionaryPtr& pageResources, const NyAnsiString& key,
                    const PDFObjectPtr& font)
{
  registerPageFont(&pageResources, key, font);
}

void simulateStyle(const PDFFontPtr& font, TrueTypeFontReader& reader,
                   const TrueTypeFontSource* source)
{
  const NyUInt32 word = source->fontWord();
  if ((word & 0x2000000) && !reader.isBold()) font->setSimulateBold(true);
  if ((word & 0x1000000) && !reader.isItalic()) font->setSimulateItalic(true);
}
} // namespace

NyAnsiString createType0Font(PDFDocument* document, const TrueTypeFontSource* source, bool embed,
                             bool subset, PDFFontPtr& font, PDFDictionaryPtr& pageResources,
                             bool& editable)
{
  if (!source || source->isShapeFont()) return NyAnsiString();
  TrueTypeFontReader reader;
  if (reader.init(source) != eOk) return NyAnsiString();
  PDFSmartPtr<PDFFontSubDictionary> fonts = sharedFontResources(document);
  editable = true;
  bool s = subset;
  if (s) s = reader.canEmbed(editable);
  const NyAnsiString name = trueTypeBaseFontName(reader, *source, s);
  PDFNamePtr key;
  font = fonts->findFont(name.c_str(), key, "Type0");
  if (!font)
  {
    NyArray<NyInt16> widths;
    if (!reader.charWidths(65535, widths)) return NyAnsiString();
    NyArray<NyUInt16> glyphs;
    if (!reader.mapCharsToGlyphs(65535, glyphs, true)) return NyAnsiString();
    key = fonts->makeUniqueName("Type0TTF");

    PDFSmartPtr<PDFCIDSystemInfo> info;
    PDFCIDSystemInfo::createObject(info, document, true);
    PDFSmartPtr<PDFLiteralString> text;
    PDFLiteralString::createObject(text, document, "Adobe", false);
    info->setItem("Registry", text);
    PDFLiteralString::createObject(text, document, "Identity", false);
    info->setItem("Ordering", text);
    info->setInteger("Supplement", 0);

    PDFSmartPtr<PDFType0Font> type0;
    PDFType0Font::createObject(type0, document, true);
    type0->setItem("BaseFont", pdfNewName(document, name.c_str()));
    type0->setItem("Encoding", pdfNewName(document, "Identity-H"));
    if (!document->isArchive()) type0->setItem("ToUnicode", pdfNewName(document, "Identity-H"));

    PDFSmartPtr<PDFCIDFont2> cid;
    PDFCIDFont2::createObject(cid, document, true);
    cid->setItem("BaseFont", pdfNewName(document, name.c_str()));
    cid->setItem("CIDSystemInfo", info);
    PDFCIDFontWidthsArrayPtr w;
    PDFCIDFontWidthsArray::createObject(w, document, true);
    w->setWidths(widths);
    cid->setItem("W", w);

    PDFSmartPtr<PDFFontDescriptor4CIDFont> descriptor;
    PDFFontDescriptor4CIDFont::createObject(descriptor, document, true);
    PDFSmartPtr<PDFFontDescriptor> plain(descriptor);
    fillFontDescriptorAndWidths(document, reader, nullptr, &plain);
    descriptor->setItem("FontName", pdfNewName(document, name.c_str()));
    const NyString typeface = source->typeface();
    if (!typeface.isEmpty())
    {
      PDFLiteralString::createObject(text, document, NyAnsiString(typeface, CP_CURRENT).c_str(),
                                     false);
      descriptor->setItem("FontFamily", text);
    }
    cid->setItem("FontDescriptor", descriptor);

    PDFSmartPtr<PDFCID2GIDStream> map;
    PDFCID2GIDStream::createObject(map, document, true);
    PDFCodeArray entries;
    entries.resize(glyphs.length());
    for (NyUInt32 i = 0; i < glyphs.length(); ++i)
      entries[i] = glyphs[i];
    map->setMap(entries);
    cid->setItem("CIDToGIDMap", map);
    PDFArrayPtr descendants;
    PDFArray::createObject(descendants, document, true);
    descendants->append(PDFObjectPtr(cid));
    type0->setItem("DescendantFonts", descendants);

    if ((subset || embed) && reader.canEmbed(editable))
    {
      PDFSmartPtr<PDFFontFileStream> program;
      PDFFontFileStream::createObject(program, document, true);
      embedFontFile(program, source, source->fontFilePath());
      descriptor->setItem("FontFile2", program);
      simulateStyle(PDFFontPtr(type0), reader, source);
    }
    fonts->setItem(key->string().c_str(), type0);
    font = type0;
  }
  const NyAnsiString resourceName = key->string();
  registerInPage(pageResources, resourceName, font);
  return resourceName;
}

NyAnsiString createTrueTypeFont(PDFDocument* document, const TrueTypeFontSource* source, bool embed,
                                bool subset, PDFFontPtr& font, PDFDictionaryPtr& pageResources,
                                bool& editable)
{
  if (!source || source->isShapeFont()) return NyAnsiString();
  TrueTypeFontReader reader;
  if (reader.init(source) != eOk) return NyAnsiString();
  PDFSmartPtr<PDFFontSubDictionary> fonts = sharedFontResources(document);
  editable = true;
  const NyAnsiString name = trueTypeFontName(source);
  PDFNamePtr key;
  font = fonts->findFont(name.c_str(), key, "TrueType");
  if (!font)
  {
    key = fonts->makeUniqueName("TrueType");
    PDFSmartPtr<PDFTrueTypeFont> simple;
    PDFTrueTypeFont::createObject(simple, document, true);
    simple->setItem("Name", key);
    simple->setItem("BaseFont", pdfNewName(document, name.c_str()));
    PDFSmartPtr<PDFFontDescriptor> descriptor;
    PDFFontDescriptor::createObject(descriptor, document, true);
    PDFFontPtr asFont(simple);
    if (fillFontDescriptorAndWidths(document, reader, &asFont, &descriptor) != 0)
      throw PdfException(9);
    descriptor->setItem("FontName", pdfNewName(document, name.c_str()));
    PDFSmartPtr<PDFFontDescriptorFlags> flags =
        pdfFindAs<PDFFontDescriptorFlags>(descriptor.get(), "Flags");
    if (!flags) throw PdfException(6);
    flags->setFlag(6, true);
    flags->setFlag(3, false);
    if ((embed || subset) && reader.canEmbed(editable))
    {
      PDFSmartPtr<PDFFontFileStream> program;
      PDFFontFileStream::createObject(program, document, true);
      embedFontFile(program, source, source->fontFilePath());
      descriptor->setItem("FontFile2", program);
      simulateStyle(asFont, reader, source);
    }
    simple->setItem("FontDescriptor", descriptor);
    fonts->setItem(key->string().c_str(), simple);
    font = simple;
  }
  const NyAnsiString resourceName = key->string();
  registerInPage(pageResources, resourceName, font);
  return resourceName;
}

double textWidth(const NyString& text, const TrueTypeFontSource* source)
{
  if (text.isEmpty() || !source) return 0.0;
  TrueTypeFontReader reader;
  if (reader.init(source) != eOk) return 0.0;
  NyArray<NyInt16> widths;
  if (!reader.charWidths(65535, widths)) return 0.0;
  NyArray<NyUInt16> glyphs;
  if (!reader.mapCharsToGlyphs(65535, glyphs, true)) return 0.0;
  double sum = 0;
  const wchar_t* chars = text.c_str();
  for (int i = 0; i < text.getLength(); ++i)
    sum += widths[static_cast<NyUInt32>(chars[i]) & 0xFFFF];
  return sum / 1000.0;
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
