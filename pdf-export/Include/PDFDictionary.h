// PDFDictionary: the PDF value classes (boolean, integer, number, null, strings, names, text
// strings, dates, rectangles) and the two containers, array and dictionary, with their bytes.
//
// Each class writes its exact PDF syntax with writeObject. Containers write an element that is
// indirect as its reference and a direct one in full. A dictionary keeps its entries in the
// order their keys were first set; keys compare byte-wise and may repeat after addItem.
#ifndef PDF_DICTIONARY_H
#define PDF_DICTIONARY_H

#include "PDFObject.h"
#include "NyAnsiString.h"
#include "NyArray.h"
#include "NyString.h"
#include "NyTimeStamp.h"

class NyGeExtents2d;

namespace QS_PDF
{

class PDFBoolean : public PDFObject
{
  PDF_DECLARE_TYPE(PDFBoolean, PDFObject, 27)
  PDF_DECLARE_CREATE(PDFBoolean)
public:
  static void createObject(PDFSmartPtr<PDFBoolean>& out, PDFDocument* doc, bool value,
                           bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  bool value() const { return m_value; }
  void setValue(bool value) { m_value = value; }

private:
  bool m_value = false;
};

class PDFInteger : public PDFObject
{
  PDF_DECLARE_TYPE(PDFInteger, PDFObject, 28)
  PDF_DECLARE_CREATE(PDFInteger)
public:
  static void createObject(PDFSmartPtr<PDFInteger>& out, PDFDocument* doc, int value,
                           bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  NyInt32 value() const { return m_value; }
  void setValue(NyInt32 value) { m_value = value; }

private:
  NyInt32 m_value = 0;
};

// A real number, written in fixed notation with six decimals.
class PDFNumber : public PDFObject
{
  PDF_DECLARE_TYPE(PDFNumber, PDFObject, 54)
  PDF_DECLARE_CREATE(PDFNumber)
public:
  static void createObject(PDFSmartPtr<PDFNumber>& out, PDFDocument* doc, double value,
                           bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  double value() const { return m_value; }
  void setValue(double value) { m_value = value; }

private:
  double m_value = 0.0;
};

class PDFNullObject : public PDFObject
{
  PDF_DECLARE_TYPE(PDFNullObject, PDFObject, 60)
  PDF_DECLARE_CREATE(PDFNullObject)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
};

// Narrow characters written as they are, without delimiters; base of names and literal strings.
class PDFBaseString : public PDFObject
{
  PDF_DECLARE_TYPE(PDFBaseString, PDFObject, 1)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  virtual NyAnsiString& string() { return m_string; }
  const NyAnsiString& string() const { return m_string; }

protected:
  NyAnsiString m_string;
};

// A name: "/" and its characters, none escaped (callers store names without delimiters).
class PDFName : public PDFBaseString
{
  PDF_DECLARE_TYPE(PDFName, PDFBaseString, 55)
  PDF_DECLARE_CREATE(PDFName)
public:
  static void createObject(PDFSmartPtr<PDFName>& out, PDFDocument* doc, const char* name,
                           bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void setName(const char* name) { m_string = name; }
  void setName(const NyAnsiString& name) { m_string = name; }
  // Characters up to 0x7F stay; any other becomes "\U+" and four upper-case hex digits of its
  // low 16 bits.
  void setName(const NyString& name);
};

// A literal string "(...)". Fixed texts only are stored here; a backslash or parenthesis is
// nevertheless escaped so that no text can break the string.
class PDFLiteralString : public PDFBaseString
{
  PDF_DECLARE_TYPE(PDFLiteralString, PDFBaseString, 58)
  PDF_DECLARE_CREATE(PDFLiteralString)
public:
  static void createObject(PDFSmartPtr<PDFLiteralString>& out, PDFDocument* doc, const char* text,
                           bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
};

// The two flags of a text string's writing.
class PDFUnicodeTextHelper
{
public:
  bool m_bigEndian = true;
  bool m_escape = false;
};

// A text string: wide text as UTF-16 (big-endian with its byte-order mark by default) or narrow
// text as bytes; with m_escape, the bytes ( ) \ and the control characters BS HT LF FF CR are
// escaped.
class PDFTextString : public PDFObject, public PDFUnicodeTextHelper
{
  PDF_DECLARE_TYPE(PDFTextString, PDFObject, 41)
  PDF_DECLARE_CREATE(PDFTextString)
public:
  static void createObject(PDFSmartPtr<PDFTextString>& out, PDFDocument* doc, const NyString& text,
                           bool indirect);
  static void createObject(PDFSmartPtr<PDFTextString>& out, PDFDocument* doc,
                           const NyAnsiString& text, bool indirect);
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void setText(const NyString& text);
  void setText(const NyAnsiString& text);
  void clear();
  const NyString& unicodeText() const { return m_unicodeText; }
  const NyAnsiString& ansiText() const { return m_ansiText; }
  // The text as wide characters (the narrow text converted in the current code page).
  NyString text() const;

private:
  NyString m_unicodeText;
  NyAnsiString m_ansiText;
};

// A date "(D:YYYYMMDDHHmmSS" with an optional time zone ")".
class PDFDate : public PDFObject
{
  PDF_DECLARE_TYPE(PDFDate, PDFObject, 67)
  PDF_DECLARE_CREATE(PDFDate)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  // Keeps the time; keeps the offset when valid (hours -23..23, minutes -59..59, not of
  // opposite signs), else clears the time zone.
  virtual void setDate(const NyTimeStamp& time, NyInt8 tzHours, NyInt8 tzMinutes);
  virtual void getDate(NyTimeStamp& time, NyInt8& tzHours, NyInt8& tzMinutes) const;
  virtual bool hasTimeZone() const;
  virtual void clearTimeZone();
  virtual NyAnsiString toString(bool withTimeZone) const;

private:
  NyTimeStamp m_time;
  NyInt8 m_tzHours = 100;
  NyInt8 m_tzMinutes = 100;
};

// "[left bottom right top]" with integers.
class PDFRectangle : public PDFObject
{
  PDF_DECLARE_TYPE(PDFRectangle, PDFObject, 49)
  PDF_DECLARE_CREATE(PDFRectangle)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void set(NyInt32 left, NyInt32 bottom, NyInt32 right, NyInt32 top);
  // Each coordinate truncated toward zero.
  void set(const NyGeExtents2d& extents);
  void get(NyInt32& left, NyInt32& bottom, NyInt32& right, NyInt32& top) const;

private:
  NyInt32 m_left = 0;
  NyInt32 m_right = 0;
  NyInt32 m_bottom = 0;
  NyInt32 m_top = 0;
};

typedef NyArray<PDFObjectPtr, NyObjectsAllocator<PDFObjectPtr>> PDFObjectArray;

// "[" each element and a blank "]". The elements are the NyArray's items.
class PDFArray : public PDFObject, public PDFObjectArray
{
  PDF_DECLARE_TYPE(PDFArray, PDFObject, 3)
  PDF_DECLARE_CREATE(PDFArray)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  virtual void appendInteger(int value);
  virtual void appendByte(NyUInt8 value);
  virtual void appendNumber(double value);
};

typedef PDFSmartPtr<PDFName> PDFNamePtr;
typedef PDFSmartPtr<PDFArray> PDFArrayPtr;
typedef PDFSmartPtr<PDFTextString> PDFTextStringPtr;
typedef PDFSmartPtr<PDFInteger> PDFIntegerPtr;

class PDFDictionary : public PDFObject
{
  PDF_DECLARE_TYPE(PDFDictionary, PDFObject, 9)
  PDF_DECLARE_CREATE(PDFDictionary)
public:
  struct Entry
  {
    PDFNamePtr key;
    PDFObjectPtr value;
  };

  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  // Removes all entries.
  void dropReferences() override;

  // A present key's PDFInteger takes the value in place; else a new direct integer is appended.
  virtual void setInteger(const char* key, int value);
  virtual void setBoolean(const char* key, bool value);
  // The first entry with the key gets the value; else addItem.
  virtual void setItem(const char* key, const PDFObjectPtr& value);
  // Appends without looking for the key.
  virtual void addItem(const char* key, const PDFObjectPtr& value);
  virtual bool removeItem(const char* key);
  virtual PDFObjectPtr findItem(const char* key) const;
  virtual PDFObjectPtr findItem(const char* key);
  virtual bool hasItem(const char* key) const;
  // The prefix followed by the current number of entries ("%s%d").
  virtual PDFNamePtr makeUniqueName(const char* prefix);
  virtual bool isEmpty() const { return m_items.isEmpty(); }
  // Adds the other's missing keys (values shared), merges nested dictionaries; answers the
  // other's entry count.
  virtual int mergeWith(const PDFDictionary* other);

  NyUInt32 itemCount() const { return m_items.length(); }
  PDFNamePtr keyAt(NyUInt32 index) const;
  PDFObjectPtr valueAt(NyUInt32 index) const;
  // The index of the first entry whose value is that very object, or -1.
  int findEntryByValue(const PDFObjectPtr& value) const;
  // The value of a required entry: PdfException 6 when the key is absent or has no value.
  PDFObjectPtr requiredItem(const char* key) const;

protected:
  int findIndex(const char* key) const;
  NyArray<Entry, NyObjectsAllocator<Entry>> m_items;
};

typedef PDFSmartPtr<PDFDictionary> PDFDictionaryPtr;

// The typed value of an entry, or null when absent or of another class.
template <class T> PDFSmartPtr<T> pdfFindAs(const PDFDictionary* dict, const char* key)
{
  PDFObjectPtr value = dict->findItem(key);
  return PDFSmartPtr<T>(dynamic_cast<T*>(value.get()));
}

// A new direct name of the document.
PDFNamePtr pdfNewName(PDFDocument* doc, const char* name);

} // namespace QS_PDF

#endif
