// PDFStream: stream objects (a stream dictionary plus a byte buffer filled in plain form) and
// the named filters that encode the buffer when the stream is written.
//
// A producer fills getDataStream() and names its filters with addFilter; "Filter" lists the
// newest filter first and "DecodeParms" runs parallel to it. Writing checks that the document
// knows every filter, encodes the buffer last-listed filter first (so a reader decoding in list
// order gets the plain bytes), drops decode parameters that became empty, sets "Length" and
// writes dictionary, "stream", the bytes and "endstream". Writing consumes the plain form.
// Decode-parameter keys beginning with "Tmp" are private instructions to the filters, which
// remove them; they never reach the file.
#ifndef PDF_STREAM_H
#define PDF_STREAM_H

#include "PDFDictionary.h"
#include "PDFIStream.h"

#include <vector>

namespace QS_PDF
{

class PDFStreamDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFStreamDictionary, PDFDictionary, 44)
  PDF_DECLARE_CREATE(PDFStreamDictionary)
public:
  // "Length" 0.
  void initObject() override;
};

typedef PDFSmartPtr<PDFStreamDictionary> PDFStreamDictionaryPtr;

// The stream dictionary of image and form XObjects ("Length" 0; no "Type", which is optional
// for XObjects).
class PDFXObjectDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFXObjectDictionary, PDFStreamDictionary, 36)
};

class PDFStream : public PDFObject
{
  PDF_DECLARE_TYPE(PDFStream, PDFObject, 45)
public:
  // A direct stream dictionary and a memory data stream.
  void initObject() override;
  bool writeObject(PDFIStream* out, const PDFVersion* version) override;

  // Stores the data length as "Length" and answers it (0 when a part is missing).
  virtual NyUInt32 updateLength();
  virtual bool writeDictionary(PDFIStream* out, const PDFVersion* version);
  virtual bool writeData(PDFIStream* out, const PDFVersion* version);
  virtual NyUInt32 getLength() { return updateLength(); }
  virtual bool addFilter(const NyAnsiString& name, const PDFObjectPtr& decodeParms = nullptr);
  virtual bool reservedFlag() { return false; }
  virtual NyUInt32 getFilterCount();
  virtual bool getFilterName(NyUInt32 index, NyAnsiString& name);
  virtual bool getDecodeParms(NyUInt32 index, PDFObjectPtr& decodeParms);

  PDFStreamDictionaryPtr getDictionary() const { return m_pDictionary; }
  void setDictionary(const PDFStreamDictionaryPtr& dictionary) { m_pDictionary = dictionary; }
  PDFIStreamPtr getDataStream() const { return m_pDataStream; }
  void setDataStream(const PDFIStreamPtr& data) { m_pDataStream = data; }

  // Decodes the buffer in list order (not used by the writer itself).
  bool decodeData();
  void dropReferences() override;

protected:
  // The default filters of content-like streams: "FlateDecode" when the document compresses,
  // then "ASCIIHexDecode" when it hex-encodes.
  void addDefaultFilters();

private:
  bool checkFilters();
  void encodeData();
  void dropEmptyDecodeParms();

  PDFStreamDictionaryPtr m_pDictionary;
  PDFIStreamPtr m_pDataStream;
};

typedef PDFSmartPtr<PDFStream> PDFStreamPtr;

// A filter: encodes or decodes a data stream in place.
class PDFStreamFilter : public PDFBaseObject
{
  PDF_DECLARE_TYPE(PDFStreamFilter, PDFBaseObject, 43)
public:
  virtual NyAnsiString filterName() const { return NyAnsiString(); }
  virtual bool decode(PDFIStream*, const PDFObjectPtr&) { return false; }
  virtual bool encode(PDFIStream*, const PDFObjectPtr&) { return false; }
};

typedef PDFSmartPtr<PDFStreamFilter> PDFStreamFilterPtr;

// Hexadecimal digits (upper case) and ">" at the end; no blanks or line ends.
class PDFASCIIHexDecodeFilter : public PDFStreamFilter
{
  PDF_DECLARE_TYPE(PDFASCIIHexDecodeFilter, PDFStreamFilter, 2)
public:
  static void createObject(PDFStreamFilterPtr& out);
  NyAnsiString filterName() const override { return "ASCIIHexDecode"; }
  bool decode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
  bool encode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
};

// zlib at level 1. The output stream handed by the document is scratch space for the
// low-memory way, taken when the work buffers cannot be allocated.
class PDFFlateDecodeFilter : public PDFStreamFilter
{
  PDF_DECLARE_TYPE(PDFFlateDecodeFilter, PDFStreamFilter, 70)
public:
  static void createObject(PDFStreamFilterPtr& out);
  NyAnsiString filterName() const override { return "FlateDecode"; }
  bool decode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
  bool encode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
  void setScratchStream(NyStreamBuf* stream) { m_pScratchStream = stream; }
  // The low-memory way on its own (normally taken only when allocation fails).
  bool encodeLowMemory(PDFIStream* data);

private:
  NyStreamBuf* m_pScratchStream = nullptr;
};

// JPEG of width x height RGB triples; parameters "TmpWidth", "TmpHeight", "TmpQuality".
class PDFDCTDecodeFilter : public PDFStreamFilter
{
  PDF_DECLARE_TYPE(PDFDCTDecodeFilter, PDFStreamFilter, 105)
public:
  static void createObject(PDFStreamFilterPtr& out);
  NyAnsiString filterName() const override { return "DCTDecode"; }
  bool encode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
};

// CCITT fax coding of 1-bit rows; parameters "K" (0 or -1), "Columns", "Rows".
class PDFCCITTFaxDecodeFilter : public PDFStreamFilter
{
  PDF_DECLARE_TYPE(PDFCCITTFaxDecodeFilter, PDFStreamFilter, 103)
public:
  static void createObject(PDFStreamFilterPtr& out);
  NyAnsiString filterName() const override { return "CCITTFaxDecode"; }
  bool encode(PDFIStream* data, const PDFObjectPtr& decodeParms) override;
};

// When the parameters hold "TmpAlreadyEncoded" true: removes it and answers true. A key without
// value: PdfException 6.
bool pdfTakeAlreadyEncoded(const PDFObjectPtr& decodeParms);

// The compressed data of a one-strip (or one-tile) little-endian TIFF file: false when the
// file is not of that form.
bool pdfExtractFaxData(std::vector<NyUInt8>& data, NyUInt32 width, NyUInt32 height,
                       const std::vector<NyUInt8>& tiff);

class PDFDecodeParametersDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFDecodeParametersDictionary, PDFDictionary, 16)
  PDF_DECLARE_CREATE(PDFDecodeParametersDictionary)
};

class PDFCCITTFaxDecodeParameters : public PDFDecodeParametersDictionary
{
  PDF_DECLARE_TYPE(PDFCCITTFaxDecodeParameters, PDFDecodeParametersDictionary, 104)
  PDF_DECLARE_CREATE(PDFCCITTFaxDecodeParameters)
};

class PDFDCTDecodeParameters : public PDFDecodeParametersDictionary
{
  PDF_DECLARE_TYPE(PDFDCTDecodeParameters, PDFDecodeParametersDictionary, 106)
  PDF_DECLARE_CREATE(PDFDCTDecodeParameters)
};

class PDFFlateDecodeParameters : public PDFDecodeParametersDictionary
{
  PDF_DECLARE_TYPE(PDFFlateDecodeParameters, PDFDecodeParametersDictionary, 71)
  PDF_DECLARE_CREATE(PDFFlateDecodeParameters)
};

// RGB triples: the lookup table of an indexed RGB colour space.
class PDFRGBStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDFRGBStream, PDFStream, 47)
  PDF_DECLARE_CREATE(PDFRGBStream)
public:
  void initObject() override;
  void writePixels(const NyUInt8* rgb, NyUInt32 count);
  void writePixel(NyUInt8 red, NyUInt8 green, NyUInt8 blue);
};

} // namespace QS_PDF

#endif
