// PDFDictionary: the PDF value classes and containers and their exact bytes.
#include "PDFDictionary.h"

#include "PDFIStream.h"
#include "Ge/NyGeExtents2d.h"
#include "NyError.h"

#include <cstdio>
#include <cstring>

namespace QS_PDF
{

PDFNamePtr pdfNewName(PDFDocument* doc, const char* name)
{
  PDFNamePtr out;
  PDFName::createObject(out, doc, name, false);
  return out;
}

// --- value classes -----------------------------------------------------------------------

void PDFBoolean::createObject(PDFSmartPtr<PDFBoolean>& out, PDFDocument* doc, bool value,
                              bool indirect)
{
  pdfCreateObject<PDFBoolean>(out, doc, indirect);
  out->m_value = value;
}

bool PDFBoolean::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write(m_value);
  return true;
}

void PDFInteger::createObject(PDFSmartPtr<PDFInteger>& out, PDFDocument* doc, int value,
                              bool indirect)
{
  pdfCreateObject<PDFInteger>(out, doc, indirect);
  out->m_value = value;
}

bool PDFInteger::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write(static_cast<int>(m_value));
  return true;
}

void PDFNumber::createObject(PDFSmartPtr<PDFNumber>& out, PDFDocument* doc, double value,
                             bool indirect)
{
  pdfCreateObject<PDFNumber>(out, doc, indirect);
  out->m_value = value;
}

bool PDFNumber::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write(m_value);
  return true;
}

bool PDFNullObject::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write("null");
  return true;
}

bool PDFBaseString::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->write(m_string.c_str());
  return true;
}

void PDFName::createObject(PDFSmartPtr<PDFName>& out, PDFDocument* doc, const char* name,
                           bool indirect)
{
  pdfCreateObject<PDFName>(out, doc, indirect);
  out->setName(name);
}

bool PDFName::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->writeByte('/');
  // Names made by the writer hold regular characters only and are written as they are. A name
  // that carries outside text (a layer, a file name) may hold delimiters, blanks or bytes
  // beyond ASCII: those are written as "#" and two hex digits so that the name stays one token.
  const char* text = m_string.c_str();
  for (int i = 0; i < m_string.getLength(); ++i)
  {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool regular = c > 0x20 && c < 0x7F && !std::strchr("()<>[]{}/%#", c);
    if (regular)
    {
      stream->writeByte(static_cast<char>(c));
    }
    else
    {
      char escaped[4];
      std::snprintf(escaped, sizeof(escaped), "#%02X", c);
      stream->write(escaped);
    }
  }
  return true;
}

void PDFName::setName(const NyString& name)
{
  NyAnsiString out;
  const wchar_t* text = name.c_str();
  for (int i = 0; i < name.getLength(); ++i)
  {
    const unsigned code = static_cast<unsigned>(text[i]) & 0xFFFF;
    if (code <= 0x7F)
    {
      out += static_cast<char>(code);
    }
    else
    {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\U+%04X", code);
      out += escaped;
    }
  }
  m_string = out;
}

void PDFLiteralString::createObject(PDFSmartPtr<PDFLiteralString>& out, PDFDocument* doc,
                                    const char* text, bool indirect)
{
  pdfCreateObject<PDFLiteralString>(out, doc, indirect);
  out->m_string = text;
}

bool PDFLiteralString::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->writeByte('(');
  const char* text = m_string.c_str();
  for (int i = 0; i < m_string.getLength(); ++i)
  {
    const char c = text[i];
    if (c == '(' || c == ')' || c == '\\') stream->writeByte('\\');
    stream->writeByte(c);
  }
  stream->writeByte(')');
  return true;
}

// --- PDFTextString -----------------------------------------------------------------------

void PDFTextString::createObject(PDFSmartPtr<PDFTextString>& out, PDFDocument* doc,
                                 const NyString& text, bool indirect)
{
  pdfCreateObject<PDFTextString>(out, doc, indirect);
  out->setText(text);
}

void PDFTextString::createObject(PDFSmartPtr<PDFTextString>& out, PDFDocument* doc,
                                 const NyAnsiString& text, bool indirect)
{
  pdfCreateObject<PDFTextString>(out, doc, indirect);
  out->setText(text);
}

void PDFTextString::setText(const NyString& text)
{
  m_unicodeText = text;
  m_ansiText = NyAnsiString();
}

void PDFTextString::setText(const NyAnsiString& text)
{
  m_ansiText = text;
  m_unicodeText = NyString();
}

void PDFTextString::clear()
{
  m_ansiText = NyAnsiString();
  m_unicodeText = NyString();
}

NyString PDFTextString::text() const
{
  if (!m_unicodeText.isEmpty()) return m_unicodeText;
  return NyString(m_ansiText.c_str(), CP_CURRENT);
}

namespace
{
// Parentheses and backslashes are always escaped: unescaped, a text (or a UTF-16 unit holding
// one of these bytes) could end the string early and break the file. m_escape adds the escapes
// of the control characters.
void writeTextByte(PDFIStream* stream, NyUInt8 byte, bool escape)
{
  if (escape)
  {
    switch (byte)
    {
    case 8:
      stream->write("\\b");
      return;
    case 9:
      stream->write("\\t");
      return;
    case 10:
      stream->write("\\n");
      return;
    case 12:
      stream->write("\\f");
      return;
    case 13:
      stream->write("\\r");
      return;
    default:
      break;
    }
  }
  if (byte == '(' || byte == ')' || byte == '\\') stream->writeByte('\\');
  stream->writeByte(static_cast<char>(byte));
}
} // namespace

bool PDFTextString::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->writeByte('(');
  if (!m_unicodeText.isEmpty())
  {
    if (m_bigEndian)
    {
      writeTextByte(stream, 0xFE, m_escape);
      writeTextByte(stream, 0xFF, m_escape);
    }
    const wchar_t* text = m_unicodeText.c_str();
    for (int i = 0; i < m_unicodeText.getLength(); ++i)
    {
      const unsigned code = static_cast<unsigned>(text[i]) & 0xFFFF;
      const NyUInt8 high = static_cast<NyUInt8>(code >> 8);
      const NyUInt8 low = static_cast<NyUInt8>(code & 0xFF);
      writeTextByte(stream, m_bigEndian ? high : low, m_escape);
      writeTextByte(stream, m_bigEndian ? low : high, m_escape);
    }
  }
  else
  {
    const char* text = m_ansiText.c_str();
    for (int i = 0; i < m_ansiText.getLength(); ++i)
      writeTextByte(stream, static_cast<NyUInt8>(text[i]), m_escape);
  }
  stream->writeByte(')');
  return true;
}

// --- PDFDate -----------------------------------------------------------------------------

namespace
{
bool validZone(int hours, int minutes)
{
  return hours >= -23 && hours <= 23 && minutes >= -59 && minutes <= 59 && hours * minutes >= 0;
}
} // namespace

void PDFDate::setDate(const NyTimeStamp& time, NyInt8 tzHours, NyInt8 tzMinutes)
{
  m_time = time;
  if (validZone(tzHours, tzMinutes))
  {
    m_tzHours = tzHours;
    m_tzMinutes = tzMinutes;
  }
  else
  {
    clearTimeZone();
  }
}

void PDFDate::getDate(NyTimeStamp& time, NyInt8& tzHours, NyInt8& tzMinutes) const
{
  time = m_time;
  tzHours = m_tzHours;
  tzMinutes = m_tzMinutes;
}

bool PDFDate::hasTimeZone() const
{
  return validZone(m_tzHours, m_tzMinutes);
}

void PDFDate::clearTimeZone()
{
  m_tzHours = 100;
  m_tzMinutes = 100;
}

NyAnsiString PDFDate::toString(bool withTimeZone) const
{
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), "D:%04d%02d%02d%02d%02d%02d",
                static_cast<int>(m_time.year()), static_cast<int>(m_time.month()),
                static_cast<int>(m_time.day()), static_cast<int>(m_time.hour()),
                static_cast<int>(m_time.minute()), static_cast<int>(m_time.second()));
  NyAnsiString text(buffer);
  if (withTimeZone && hasTimeZone())
  {
    if (m_tzHours == 0 && m_tzMinutes == 0)
    {
      text += "Z";
    }
    else
    {
      const char* sign = m_tzHours > 0 ? "+" : (m_tzMinutes <= 0 ? "-" : "+");
      const int hours = m_tzHours < 0 ? -m_tzHours : m_tzHours;
      const int minutes = m_tzMinutes < 0 ? -m_tzMinutes : m_tzMinutes;
      std::snprintf(buffer, sizeof(buffer), "%s%02d'%02d'", sign, hours, minutes);
      text += buffer;
    }
  }
  return text;
}

bool PDFDate::writeObject(PDFIStream* stream, const PDFVersion*)
{
  stream->writeByte('(');
  stream->write(toString(true).c_str());
  stream->writeByte(')');
  return true;
}

// --- PDFRectangle ------------------------------------------------------------------------

void PDFRectangle::set(NyInt32 left, NyInt32 bottom, NyInt32 right, NyInt32 top)
{
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  m_top = top;
}

void PDFRectangle::set(const NyGeExtents2d& extents)
{
  set(static_cast<NyInt32>(extents.minPoint().x), static_cast<NyInt32>(extents.minPoint().y),
      static_cast<NyInt32>(extents.maxPoint().x), static_cast<NyInt32>(extents.maxPoint().y));
}

void PDFRectangle::get(NyInt32& left, NyInt32& bottom, NyInt32& right, NyInt32& top) const
{
  left = m_left;
  bottom = m_bottom;
  right = m_right;
  top = m_top;
}

bool PDFRectangle::writeObject(PDFIStream* stream, const PDFVersion*)
{
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "[%d %d %d %d]", m_left, m_bottom, m_right, m_top);
  stream->write(buffer);
  return true;
}

// --- PDFArray ----------------------------------------------------------------------------

bool PDFArray::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  stream->writeByte('[');
  for (NyUInt32 i = 0; i < length(); ++i)
  {
    writeInPlace((*this)[i].get(), stream, version);
    stream->writeByte(' ');
  }
  stream->writeByte(']');
  return true;
}

void PDFArray::appendInteger(int value)
{
  PDFSmartPtr<PDFInteger> item;
  PDFInteger::createObject(item, document(), value, false);
  append(PDFObjectPtr(item));
}

void PDFArray::appendByte(NyUInt8 value)
{
  appendInteger(value);
}

void PDFArray::appendNumber(double value)
{
  PDFSmartPtr<PDFNumber> item;
  PDFNumber::createObject(item, document(), value, false);
  append(PDFObjectPtr(item));
}

// --- PDFDictionary -----------------------------------------------------------------------

bool PDFDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  stream->write("<<");
  stream->writeNewLine();
  for (NyUInt32 i = 0; i < m_items.length(); ++i)
  {
    const Entry& entry = m_items[i];
    writeInPlace(entry.key.get(), stream, version);
    stream->writeByte(' ');
    writeInPlace(entry.value.get(), stream, version);
    stream->writeNewLine();
  }
  stream->write(">>");
  return true;
}

void PDFDictionary::dropReferences()
{
  m_items.clear();
}

int PDFDictionary::findIndex(const char* key) const
{
  for (NyUInt32 i = 0; i < m_items.length(); ++i)
  {
    const PDFNamePtr& name = m_items[i].key;
    if (name && std::strcmp(name->string().c_str(), key) == 0) return static_cast<int>(i);
  }
  return -1;
}

void PDFDictionary::setInteger(const char* key, int value)
{
  const int index = findIndex(key);
  if (index >= 0)
  {
    PDFInteger* integer = dynamic_cast<PDFInteger*>(m_items[index].value.get());
    if (integer)
    {
      integer->setValue(value);
      return;
    }
    // Another class under the key: the entry takes a new integer in its place.
    PDFSmartPtr<PDFInteger> item;
    PDFInteger::createObject(item, document(), value, false);
    m_items[index].value = item;
    return;
  }
  PDFSmartPtr<PDFInteger> item;
  PDFInteger::createObject(item, document(), value, false);
  addItem(key, item);
}

void PDFDictionary::setBoolean(const char* key, bool value)
{
  const int index = findIndex(key);
  if (index >= 0)
  {
    PDFBoolean* flag = dynamic_cast<PDFBoolean*>(m_items[index].value.get());
    if (flag)
    {
      flag->setValue(value);
      return;
    }
    PDFSmartPtr<PDFBoolean> item;
    PDFBoolean::createObject(item, document(), value, false);
    m_items[index].value = item;
    return;
  }
  PDFSmartPtr<PDFBoolean> item;
  PDFBoolean::createObject(item, document(), value, false);
  addItem(key, item);
}

void PDFDictionary::setItem(const char* key, const PDFObjectPtr& value)
{
  const int index = findIndex(key);
  if (index >= 0)
    m_items[index].value = value;
  else
    addItem(key, value);
}

void PDFDictionary::addItem(const char* key, const PDFObjectPtr& value)
{
  Entry entry;
  entry.key = pdfNewName(document(), key);
  entry.value = value;
  m_items.append(entry);
}

bool PDFDictionary::removeItem(const char* key)
{
  const int index = findIndex(key);
  if (index < 0) return false;
  m_items.removeAt(static_cast<NyUInt32>(index));
  return true;
}

PDFObjectPtr PDFDictionary::findItem(const char* key) const
{
  const int index = findIndex(key);
  return index < 0 ? PDFObjectPtr() : m_items[index].value;
}

PDFObjectPtr PDFDictionary::findItem(const char* key)
{
  return static_cast<const PDFDictionary*>(this)->findItem(key);
}

bool PDFDictionary::hasItem(const char* key) const
{
  return findIndex(key) >= 0;
}

PDFNamePtr PDFDictionary::makeUniqueName(const char* prefix)
{
  NyAnsiString name;
  name.format("%s%d", prefix, static_cast<int>(m_items.length()));
  return pdfNewName(document(), name.c_str());
}

int PDFDictionary::mergeWith(const PDFDictionary* other)
{
  if (!other) return 0;
  for (NyUInt32 i = 0; i < other->m_items.length(); ++i)
  {
    const Entry& entry = other->m_items[i];
    if (!entry.key) continue;
    const char* key = entry.key->string().c_str();
    const int index = findIndex(key);
    if (index < 0)
    {
      addItem(key, entry.value);
      continue;
    }
    PDFDictionary* mine = dynamic_cast<PDFDictionary*>(m_items[index].value.get());
    const PDFDictionary* theirs = dynamic_cast<const PDFDictionary*>(entry.value.get());
    if (mine && theirs && mine != theirs) mine->mergeWith(theirs);
  }
  return static_cast<int>(other->m_items.length());
}

PDFNamePtr PDFDictionary::keyAt(NyUInt32 index) const
{
  return index < m_items.length() ? m_items[index].key : PDFNamePtr();
}

PDFObjectPtr PDFDictionary::valueAt(NyUInt32 index) const
{
  return index < m_items.length() ? m_items[index].value : PDFObjectPtr();
}

int PDFDictionary::findEntryByValue(const PDFObjectPtr& value) const
{
  for (NyUInt32 i = 0; i < m_items.length(); ++i)
    if (m_items[i].value.get() == value.get()) return static_cast<int>(i);
  return -1;
}

PDFObjectPtr PDFDictionary::requiredItem(const char* key) const
{
  PDFObjectPtr value = findItem(key);
  if (value.isNull()) throw PdfException(6);
  return value;
}

} // namespace QS_PDF
