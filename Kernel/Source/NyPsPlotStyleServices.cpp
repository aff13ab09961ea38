// NyPsPlotStyleServices: plot styles and plot-style tables in memory, and the module that
// creates them and reads and writes their CTB and STB files.
#include "NyPsPlotStyleServices.h"

#include "NyAnsiString.h"
#include "NyCodePage.h"
#include "NyDoubleConversion.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxSystemServices.h"
#include "NyStreamBuf.h"

#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyleServices, NyRxModule)
NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyleTable, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyle, NyRxObject)

namespace
{
// The module instance the tables lock while they live.
std::atomic<NyPsPlotStyleServices*> g_services{nullptr};

const double kDefaultLineweights[] = {0.0,  0.05, 0.09, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25,
                                      0.30, 0.35, 0.40, 0.45, 0.50, 0.53, 0.60, 0.65, 0.70,
                                      0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};

class NyPsPlotStyleImpl : public NyPsPlotStyle
{
public:
  NyString name() const override { return m_name; }
  NyString description() const override { return m_description; }
  void getData(NyPsPlotStyleData& data) const override { data = m_data; }
  NyString localizedName() const override { return m_localizedName; }
  void setData(const NyPsPlotStyleData& data) override { m_data = data; }
  void setDescription(const NyString& description) override { m_description = description; }
  void setName(const NyString& name) override { m_name = name; }
  void setLocalizedName(const NyString& name) override { m_localizedName = name; }

private:
  NyString m_description;
  NyString m_name;
  NyString m_localizedName;
  NyPsPlotStyleData m_data;
};

NyPsPlotStylePtr newPlotStyle()
{
  return NyRxObjectImpl<NyPsPlotStyleImpl, NyPsPlotStyle>::createObject();
}

class NyPsPlotStyleTableImpl : public NyPsPlotStyleTable
{
public:
  enum Flags
  {
    kApplyScaleFactor = 1,
    kDisplayCustomLineweightUnits = 2,
    kAciTableAvailable = 4
  };

  NyPsPlotStyleTableImpl()
  {
    m_added.reserve(256);
    if (NyPsPlotStyleServices* services = g_services.load()) services->addRef();
    for (double value : kDefaultLineweights)
      m_lineweights.append(value);
  }
  ~NyPsPlotStyleTableImpl() override
  {
    if (NyPsPlotStyleServices* services = g_services.load()) services->release();
  }

  bool isApplyScaleFactor() const override { return (m_flags & kApplyScaleFactor) != 0; }
  NyString description() const override { return m_description; }
  double scaleFactor() const override { return m_scaleFactor; }
  bool isDisplayCustomLineweightUnits() const override
  {
    return (m_flags & kDisplayCustomLineweightUnits) != 0;
  }
  double lineweightAt(unsigned int index) const override
  {
    if (index >= m_lineweights.length()) throw NyError_InvalidIndex();
    return m_lineweights[index];
  }
  NyPsPlotStylePtr findPlotStyle(const NyString& name) const override
  {
    auto it = m_map.find(name);
    return it == m_map.end() ? NyPsPlotStylePtr() : it->second;
  }
  NyPsPlotStylePtr plotStyleAt(unsigned int index) const override
  {
    if (index >= m_styles.length()) throw NyError_InvalidIndex();
    return m_styles[index];
  }
  unsigned int plotStyleSize() const override { return m_styles.length(); }
  unsigned int lineweightSize() const override { return m_lineweights.length(); }
  bool isAciTableAvailable() const override { return (m_flags & kAciTableAvailable) != 0; }

  NyPsPlotStylePtr addNewPlotStyle(const NyString& name) override
  {
    NyPsPlotStylePtr style = newPlotStyle();
    NyString styleName = name;
    if (styleName.isEmpty())
    {
      char text[32];
      std::snprintf(text, sizeof text, "Style %u", plotStyleSize());
      styleName = NyString(text, CP_UTF_8);
    }
    style->setName(styleName);
    style->setLocalizedName(styleName);
    addPlotStyle(style.get());
    return style;
  }

  NyPsPlotStylePtr delPlotStyle(NyPsPlotStylePtr& style) override
  {
    if (style.isNull()) throw NyError(eInvalidInput);
    auto it = m_map.find(style->localizedName());
    if (it == m_map.end()) throw NyError(eInvalidInput);
    style = it->second;
    m_map.erase(it);
    NyPsPlotStyleArray::size_type at = 0;
    if (m_added.find(style, at)) m_added.removeAt(at);
    if (!m_styles.find(style, at))
      at = 0;
    else
      m_styles.removeAt(at);
    if (m_styles.isEmpty()) return NyPsPlotStylePtr();
    return m_styles[at == 0 ? 0 : at - 1];
  }

  void setDescription(const NyString& description) override { m_description = description; }
  void setScaleFactor(double factor) override { m_scaleFactor = factor; }
  void setApplyScaleFactor(bool apply) override { setFlag(kApplyScaleFactor, apply); }
  void setDisplayCustomLineweightUnits(bool display) override
  {
    setFlag(kDisplayCustomLineweightUnits, display);
  }
  void setLineweightAt(unsigned int index, double value) override
  {
    if (index > m_lineweights.length()) throw NyError(eInvalidIndex);
    if (index == m_lineweights.length()) throw NyError_InvalidIndex();
    m_lineweights.setAt(index, value);
  }
  void setLineweights(const NyArray<double>& lineweights) override { m_lineweights = lineweights; }
  void setAciTableAvailable(bool available) override { setFlag(kAciTableAvailable, available); }
  void setPlotStyles(const NyPsPlotStyleArray& styles) override { m_styles = styles; }
  void setPlotStyleMap(const NyPsPlotStyleMap& map) override { m_map = map; }

  void addPlotStyle(NyPsPlotStyle* style) override
  {
    NyPsPlotStylePtr held(style);
    m_map.emplace(style->localizedName(), held); // the first style of a name keeps it
    m_added.append(held);
    m_styles.append(held);
  }

  void setAciTable(const NyArray<NyString>& names) override
  {
    if (!names.isEmpty())
    {
      NyPsPlotStyleArray byIndex;
      byIndex.resize(names.length());
      bool complete = true;
      for (NyPsPlotStyleArray::size_type i = 0; i < names.length(); ++i)
      {
        auto it = m_map.find(names[i]);
        if (it == m_map.end())
        {
          complete = false;
          break;
        }
        byIndex.setAt(i, it->second);
      }
      if (complete && !byIndex.last().isNull())
      {
        m_styles = byIndex;
        return;
      }
    }
    m_styles = m_added;
  }

  NyPsPlotStyleMap plotStyleMap() const override { return m_map; }
  NyPsPlotStyleArray plotStyles() const override { return m_styles; }

  NyRxObjectPtr clone() const override
  {
    NySmartPtr<NyPsPlotStyleTable> copy =
        NyRxObjectImpl<NyPsPlotStyleTableImpl, NyPsPlotStyleTable>::createObject();
    copy->copyFrom(this);
    return NyRxObjectPtr(copy.get());
  }

  void copyFrom(const NyRxObject* other) override
  {
    const NyPsPlotStyleTable* source = NyPsPlotStyleTable::cast(other);
    if (!source) throw NyError(eNotThatKindOfClass);
    m_description = source->description();
    m_scaleFactor = source->scaleFactor();
    m_flags = 0;
    setApplyScaleFactor(source->isApplyScaleFactor());
    setDisplayCustomLineweightUnits(source->isDisplayCustomLineweightUnits());
    setAciTableAvailable(source->isAciTableAvailable());
    if (const NyPsPlotStyleTableImpl* impl = dynamic_cast<const NyPsPlotStyleTableImpl*>(source))
      m_lineweights = impl->m_lineweights;
    else
    {
      m_lineweights.clear();
      for (unsigned int i = 0; i < source->lineweightSize(); ++i)
        m_lineweights.append(source->lineweightAt(i));
    }
    m_map = source->plotStyleMap();
    m_styles = source->plotStyles();
  }

private:
  void setFlag(NyUInt8 flag, bool on)
  {
    m_flags = static_cast<NyUInt8>(on ? (m_flags | flag) : (m_flags & ~flag));
  }

  NyString m_description;
  double m_scaleFactor = 0.0;
  NyUInt8 m_flags = 0;
  NyArray<double> m_lineweights;
  NyPsPlotStyleMap m_map;
  NyPsPlotStyleArray m_styles;
  NyPsPlotStyleArray m_added;
};

// ---- The file form ----

const char kCtbHeader[] = "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec";
const char kStbHeader[] = "PIAFILEVERSION_2.0,STBVER1,compress\r\npmzlibcodec";
const unsigned kHeaderSize = 48;
static_assert(sizeof kCtbHeader == kHeaderSize + 1, "the CTB header is 48 bytes");
static_assert(sizeof kStbHeader == kHeaderSize + 1, "the STB header is 48 bytes");

NyCodePageId narrowCodePage()
{
  NyRxSystemServices* services = nyrxSystemServices();
  return services ? services->systemCodePage() : nySystemCodePage();
}

std::string narrow(const NyString& text)
{
  NyAnsiString ansi(text, narrowCodePage());
  return std::string(ansi.c_str(), static_cast<size_t>(ansi.getLength()));
}

NyString wide(const std::string& text)
{
  return NyString(text.c_str(), static_cast<int>(text.size()), narrowCodePage());
}

// "%.1f" for whole numbers, "%g" otherwise, in the kit's locale-free conversion.
std::string fixed1(double value)
{
  return narrow(nyFormatDouble('f', 1, 0, value));
}

std::string general(double value)
{
  return narrow(nyFormatDouble('g', 6, 0, value));
}

std::string lineweightText(double value)
{
  return value == static_cast<double>(static_cast<long long>(value)) ? fixed1(value)
                                                                     : general(value);
}

void putWord(NyStreamBuf* stream, NyUInt32 value)
{
  const NyUInt8 bytes[4] = {static_cast<NyUInt8>(value), static_cast<NyUInt8>(value >> 8),
                            static_cast<NyUInt8>(value >> 16), static_cast<NyUInt8>(value >> 24)};
  stream->putBytes(bytes, 4);
}

NyUInt32 getWord(NyStreamBuf* stream)
{
  NyUInt8 bytes[4];
  stream->getBytes(bytes, 4);
  return NyUInt32(bytes[0]) | NyUInt32(bytes[1]) << 8 | NyUInt32(bytes[2]) << 16 |
         NyUInt32(bytes[3]) << 24;
}

const char* boolText(bool value)
{
  return value ? "TRUE" : "FALSE";
}

std::string printed(const char* format, long long value)
{
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The body text of a table: properties, colour-index names, styles, lineweights.
std::string bodyText(NyPsPlotStyleTable* table)
{
  const bool aci = table->isAciTableAvailable();
  std::string main;
  main += "description=\"" + narrow(table->description()) + "\n";
  main += std::string("aci_table_available=") + boolText(aci) + "\n";
  main += "scale_factor=" + fixed1(table->scaleFactor()) + "\n";
  main += std::string("apply_factor=") + boolText(table->isApplyScaleFactor()) + "\n";
  main += std::string("custom_lineweight_display_units=") +
          (table->isDisplayCustomLineweightUnits() ? "1" : "0") + "\n";
  if (aci) main += "aci_table{\n";
  std::string styles = "plot_style{\n";
  for (unsigned int i = 0; i < table->plotStyleSize(); ++i)
  {
    NyPsPlotStylePtr style = table->plotStyleAt(i);
    NyPsPlotStyleData data;
    style->getData(data);
    if (aci) main += printed(" %lld=\"", i) + narrow(style->name()) + "\n";
    const NyUInt32 packed = nyPsPlotColorValue(data.color);
    styles += printed(" %lld{\n", i);
    styles += "  name=\"" + narrow(style->name()) + "\n";
    styles += "  localized_name=\"" + narrow(style->localizedName()) + "\n";
    styles += "  description=\"" + narrow(style->description()) + "\n";
    styles += printed("  color=%lld\n", static_cast<NyInt32>(packed));
    styles += printed("  mode_color=%lld\n", packed);
    styles += printed("  color_policy=%lld\n", data.color_policy);
    styles += printed("  physical_pen_number=%lld\n", data.physical_pen_number);
    styles += printed("  virtual_pen_number=%lld\n", data.virtual_pen_number);
    styles += printed("  screen=%lld\n", data.screen);
    styles += "  linepattern_size=" + fixed1(data.linepattern_size) + "\n";
    styles += printed("  linetype=%lld\n", data.linetype);
    styles += std::string("  adaptive_linetype=") + boolText(data.adaptive_linetype) + "\n";
    styles += "  lineweight=" + general(data.lineweight) + "\n";
    styles += printed("  fill_style=%lld\n", data.fill_style);
    styles += printed("  end_style=%lld\n", data.end_style);
    styles += printed("  join_style=%lld\n", data.join_style);
    styles += " }\n";
  }
  styles += "}\n";
  if (aci) main += "}\n";
  main += styles;
  main += "custom_lineweight_table{\n";
  for (unsigned int i = 0; i < table->lineweightSize(); ++i)
    main += printed("  %lld=", i) + lineweightText(table->lineweightAt(i)) + "\n";
  main += "}\n";
  return main;
}

// Lines of the body, consumed one at a time.
class LineReader
{
public:
  explicit LineReader(const std::string& text) : m_text(text) {}
  bool next(std::string& line)
  {
    if (m_at >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_at);
    if (end == std::string::npos) end = m_text.size();
    line.assign(m_text, m_at, end - m_at);
    m_at = end + 1;
    return true;
  }

private:
  const std::string& m_text;
  size_t m_at = 0;
};

// Splits "key=value" (one opening quote of the value dropped); false without "=".
bool splitLine(const std::string& line, std::string& key, std::string& value)
{
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  key.assign(line, 0, equals);
  size_t start = equals + 1;
  if (start < line.size() && line[start] == '"') ++start;
  value.assign(line, start, std::string::npos);
  return true;
}

long long readInteger(const std::string& text)
{
  return std::strtoll(text.c_str(), nullptr, 10);
}

double readNumber(const std::string& text)
{
  const char* at = text.c_str();
  while (*at == ' ' || *at == '\t')
    ++at;
  return nyParseDouble(at);
}

bool startsWith(const std::string& line, const char* prefix)
{
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// A colour from its packed file word: index colours stand as their exact palette entry.
void setPlotColor(NyPsPlotStyleData& data, NyUInt32 value)
{
  const NyUInt8 red = static_cast<NyUInt8>(value >> 16);
  const NyUInt8 green = static_cast<NyUInt8>(value >> 8);
  const NyUInt8 blue = static_cast<NyUInt8>(value);
  data.color.setRGB(red, green, blue);
  const bool white = red == 255 && green == 255 && blue == 255;
  if (white)
    data.color_policy = static_cast<NyInt16>(data.color_policy & ~4);
  else
    data.color_policy = static_cast<NyInt16>(data.color_policy | 4);
  if ((data.color_policy & 6) == 6)
    data.color_policy = static_cast<NyInt16>(data.color_policy & ~4);
  if (white) return;
  const NyUInt8 index = NyCmEntityColor::lookUpACI(red, green, blue);
  const NyUInt32 palette = NyCmEntityColor::lookUpRGB(index);
  if ((palette & 0xFF) == red && ((palette >> 8) & 0xFF) == green &&
      ((palette >> 16) & 0xFF) == blue)
    data.color.setColorIndex(index);
}

void normaliseColorPolicy(NyPsPlotStyleData& data)
{
  const bool grey = (data.color_policy & 2) != 0;
  const bool own = (data.color_policy & 4) != 0;
  if (grey && own)
  {
    data.color.setRGB(255, 255, 255);
    data.color_policy = 1;
  }
  else if (!grey && !own)
    data.color.setRGB(255, 255, 255);
}

void readBody(NyPsPlotStyleTable* table, const std::string& text)
{
  LineReader lines(text);
  std::string line, key, value;
  bool have = lines.next(line);

  // Table properties.
  while (have && splitLine(line, key, value))
  {
    if (key == "description")
      table->setDescription(wide(value));
    else if (key == "aci_table_available")
      table->setAciTableAvailable(value == "TRUE");
    else if (key == "scale_factor")
      table->setScaleFactor(readNumber(value));
    else if (key == "apply_factor")
      table->setApplyScaleFactor(value == "TRUE");
    else if (key == "custom_lineweight_display_units")
      table->setDisplayCustomLineweightUnits(value == "1");
    have = lines.next(line);
  }

  // Colour-index names.
  NyArray<NyString> names;
  if (have && line == "aci_table{")
  {
    names.resize(255);
    while ((have = lines.next(line)) && splitLine(line, key, value))
    {
      const char* digits = key.c_str();
      while (*digits == ' ')
        ++digits;
      char* end = nullptr;
      const long index = std::strtol(digits, &end, 10);
      if (end == digits) continue;
      if (index >= 0 && index <= 254) names.setAt(static_cast<unsigned>(index), wide(value));
    }
    if (have && startsWith(line, "}")) have = lines.next(line);
  }

  // Styles.
  if (have && startsWith(line, "plot_style{"))
  {
    have = lines.next(line); // the first block's " n{"
    while (have && !startsWith(line, "}"))
    {
      NyPsPlotStylePtr style = newPlotStyle();
      NyPsPlotStyleData data;
      while ((have = lines.next(line)) && splitLine(line, key, value))
      {
        if (key == "  name")
          style->setName(wide(value));
        else if (key == "  localized_name")
          style->setLocalizedName(wide(value));
        else if (key == "  description")
          style->setDescription(wide(value));
        else if (key == "  color")
          setPlotColor(data, static_cast<NyUInt32>(readInteger(value)));
        else if (key == "  mode_color")
        {
          const NyUInt32 word = static_cast<NyUInt32>(readInteger(value));
          if (word != 0xFFFFFFFFu) setPlotColor(data, word);
        }
        else if (key == "  color_policy")
          data.color_policy = static_cast<NyInt16>(readInteger(value));
        else if (key == "  physical_pen_number")
          data.physical_pen_number = static_cast<NyInt16>(readInteger(value));
        else if (key == "  virtual_pen_number")
          data.virtual_pen_number = static_cast<NyInt16>(readInteger(value));
        else if (key == "  screen")
          data.screen = static_cast<NyInt16>(readInteger(value));
        else if (key == "  linepattern_size")
          data.linepattern_size = readNumber(value);
        else if (key == "  linetype")
          data.linetype = static_cast<NyInt16>(readInteger(value));
        else if (key == "  adaptive_linetype")
          data.adaptive_linetype = value == "TRUE";
        else if (key == "  lineweight")
          data.lineweight = static_cast<double>(readInteger(value));
        else if (key == "  fill_style")
          data.fill_style = static_cast<NyInt16>(readInteger(value));
        else if (key == "  end_style")
          data.end_style = static_cast<NyInt16>(readInteger(value));
        else if (key == "  join_style")
          data.join_style = static_cast<NyInt16>(readInteger(value));
      }
      normaliseColorPolicy(data);
      style->setData(data);
      table->addPlotStyle(style.get());
      // The line after a block's " }" ends the styles or starts the next block.
      if (have) have = lines.next(line);
    }
    if (have) have = lines.next(line);
  }

  if (!table->findPlotStyle(NyString(L"Normal")).isNull())
  {
    names.clear();
    table->setAciTableAvailable(false);
  }
  table->setAciTable(names);

  // Custom lineweights.
  for (; have; have = lines.next(line))
  {
    if (line.empty() || startsWith(line, "}")) break;
    if (!splitLine(line, key, value)) continue;
    const long long index = readInteger(key);
    if (index >= 0 && index < static_cast<long long>(table->lineweightSize()))
      table->setLineweightAt(static_cast<unsigned>(index), readNumber(value));
  }
}
} // namespace

NyUInt32 nyPsPlotColorValue(const NyCmEntityColor& color)
{
  if (color.isByACI())
  {
    const NyUInt32 palette = NyCmEntityColor::lookUpRGB(static_cast<NyUInt8>(color.colorIndex()));
    const NyUInt32 red = palette & 0xFF, green = (palette >> 8) & 0xFF,
                   blue = (palette >> 16) & 0xFF;
    return 0xC3000000u | red << 16 | green << 8 | blue;
  }
  return 0xC3000000u | (color.color() & 0xFFFFFFu);
}

void NyPsPlotStyleServicesImpl::initApp()
{
  g_services.store(this);
}

void NyPsPlotStyleServicesImpl::uninitApp()
{
  g_services.store(nullptr);
}

NyPsPlotStyleTablePtr NyPsPlotStyleServicesImpl::createPlotStyleTable()
{
  return NyRxObjectImpl<NyPsPlotStyleTableImpl, NyPsPlotStyleTable>::createObject();
}

void NyPsPlotStyleServicesImpl::savePlotStyleTable(NyStreamBuf* stream, NyPsPlotStyleTable* table)
{
  if (!stream || !table) throw NyError(eInvalidInput);
  stream->putBytes(table->isAciTableAvailable() ? kCtbHeader : kStbHeader, kHeaderSize);
  for (int i = 0; i < 3; ++i)
    putWord(stream, 0);

  const std::string text = bodyText(table);
  const uLong length = static_cast<uLong>(text.size());
  uLong room = length + length / 10 + 12;
  std::vector<Bytef> packed(room);
  z_stream zip;
  std::memset(&zip, 0, sizeof zip);
  if (deflateInit(&zip, Z_DEFAULT_COMPRESSION) != Z_OK) throw NyError(eOutOfMemory);
  zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zip.avail_in = static_cast<uInt>(length);
  int status;
  for (;;)
  {
    zip.next_out = packed.data() + zip.total_out;
    zip.avail_out = static_cast<uInt>(room - zip.total_out);
    status = deflate(&zip, Z_FINISH);
    if (status == Z_STREAM_END) break;
    if (status != Z_OK && status != Z_BUF_ERROR)
    {
      deflateEnd(&zip);
      throw NyError(eOutOfMemory);
    }
    room += 12;
    packed.resize(room);
  }
  const uLong compressed = zip.total_out;
  deflateEnd(&zip);

  stream->putBytes(packed.data(), static_cast<NyUInt32>(compressed));
  stream->seek(kHeaderSize, SEEK_SET);
  putWord(stream,
          static_cast<NyUInt32>(adler32(adler32(0L, Z_NULL, 0), packed.data(), compressed)));
  putWord(stream, static_cast<NyUInt32>(length));
  putWord(stream, static_cast<NyUInt32>(compressed));
}

NyPsPlotStyleTablePtr NyPsPlotStyleServicesImpl::loadPlotStyleTable(NyStreamBuf* stream)
{
  if (!stream) return NyPsPlotStyleTablePtr();
  stream->seek(kHeaderSize, SEEK_SET);
  getWord(stream); // the checksum is not checked
  const NyUInt32 length = getWord(stream);
  const NyUInt32 compressed = getWord(stream);
  if (length == 0 || compressed == 0) return NyPsPlotStyleTablePtr();
  // Lengths come from the file: the body must be in the stream, and its text can be at most a
  // deflate stream's largest ratio of that.
  const NyUInt64 position = stream->tell();
  const NyUInt64 total = stream->length();
  if (position > total || compressed > total - position) return NyPsPlotStyleTablePtr();
  if (static_cast<NyUInt64>(length) > static_cast<NyUInt64>(compressed) * 1032 + 64)
    return NyPsPlotStyleTablePtr();

  std::vector<Bytef> packed(compressed);
  stream->getBytes(packed.data(), compressed);
  std::string text(length, '\0');
  z_stream zip;
  std::memset(&zip, 0, sizeof zip);
  if (inflateInit(&zip) != Z_OK) return NyPsPlotStyleTablePtr();
  zip.next_in = packed.data();
  zip.avail_in = compressed;
  zip.next_out = reinterpret_cast<Bytef*>(&text[0]);
  zip.avail_out = length;
  int status = Z_OK;
  while (zip.total_out < length && zip.total_in < compressed && status == Z_OK)
  {
    status = inflate(&zip, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
    {
      inflateEnd(&zip);
      return NyPsPlotStyleTablePtr();
    }
    if (status == Z_BUF_ERROR) break;
  }
  text.resize(zip.total_out);
  if (inflateEnd(&zip) != Z_OK) return NyPsPlotStyleTablePtr();

  NyPsPlotStyleTablePtr table = createPlotStyleTable();
  readBody(table.get(), text);
  return table;
}
