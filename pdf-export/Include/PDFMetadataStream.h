// PDFMetadataStream: the XMP packet of a PDF/A document (its document information again, as
// UTF-8 text), generated into the stream's data when it is written; never compressed. Also
// the PDF/A output intent with its embedded ICC profile stream.
#ifndef PDF_METADATA_STREAM_H
#define PDF_METADATA_STREAM_H

#include "PDFStream.h"

namespace QS_PDF
{

// "Type" /Metadata, "Subtype" /XML ("Length" follows when written).
class PDFMetadataStreamDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFMetadataStreamDictionary, PDFStreamDictionary, 110)
  PDF_DECLARE_CREATE(PDFMetadataStreamDictionary)
public:
  void initObject() override;
};

class PDFMetadataStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDFMetadataStream, PDFStream, 109)
  PDF_DECLARE_CREATE(PDFMetadataStream)
public:
  typedef NyArray<char, NyMemoryAllocator<char>> ByteString;

  void initObject() override;
  // Appends the packet to the data and writes the stream; false (nothing written) unless the
  // conformance is 2 (B) and the part 1 or 2.
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  virtual void setXmpData(const NyUInt8* data, NyUInt32 size);
  virtual void getXmpData(NyUInt8* buffer, NyUInt32 size);
  PDFSmartPtr<PDFMetadataStreamDictionary> getStreamDictionary() const;

  // Fills a byte string with the UTF-8 text and its terminating zero.
  static void setUtf8(ByteString& field, const NyString& text);

  ByteString m_title;
  ByteString m_author;
  ByteString m_subject;
  ByteString m_keywords;
  ByteString m_creator;
  ByteString m_producer;
  NyTimeStamp m_creationDate;
  NyUInt16 m_pdfaPart = 0;
  NyUInt16 m_pdfaConformance = 0;
};

// The PDF/A output intent: "Type", "S" /GTS_PDFA1, "RegistryName",
// "OutputConditionIdentifier" (sRGB); the caller adds "DestOutputProfile".
class PDFOutputIntentsDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFOutputIntentsDictionary, PDFDictionary, 108)
  PDF_DECLARE_CREATE(PDFOutputIntentsDictionary)
public:
  void initObject() override;
};

class PDFICCBasedStreamDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFICCBasedStreamDictionary, PDFStreamDictionary, 112)
  PDF_DECLARE_CREATE(PDFICCBasedStreamDictionary)
public:
  // "N" 3.
  void initObject() override;
};

// An embedded RGB ICC profile, written with the document's default filters.
class PDFICCBasedStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDFICCBasedStream, PDFStream, 111)
  PDF_DECLARE_CREATE(PDFICCBasedStream)
public:
  void initObject() override;
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  NyArray<NyUInt8> m_profile;
};

} // namespace QS_PDF

#endif
