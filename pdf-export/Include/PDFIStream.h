// PDFIStream: the byte sink of the PDF writer over a kit stream buffer, with the text
// conveniences of the PDF syntax; and its memory, scratch and temporary-file subclasses.
//
// Every write of the writer goes through a PDFIStream. It forwards byte, position and copy
// operations to the NyStreamBuf it holds (which must be set before the first of them) and adds
// C strings, CR LF line ends, booleans, integers and reals in fixed notation with six decimals
// (always a point, whatever the locale). Errors of the buffer pass through as its NyError.
#ifndef PDF_ISTREAM_H
#define PDF_ISTREAM_H

#include "PDFObject.h"
#include "NyStreamBuf.h"

namespace QS_PDF
{

class PDFIStream : public PDFBaseObject
{
  PDF_DECLARE_TYPE(PDFIStream, PDFBaseObject, 59)
public:
  // A stream without a buffer, with one reference.
  static void createObject(PDFSmartPtr<PDFIStream>& out);

  virtual void write(const char* text);
  virtual NyStreamBufPtr streamBuf() const { return m_pStreamBuf; }
  virtual NyUInt8 readByte();
  virtual void readBytes(void* buffer, NyUInt32 count);
  virtual void setStreamBuf(const NyStreamBufPtr& buffer);
  virtual NyString fileName() const;
  virtual bool isEof();
  virtual NyUInt64 tell();
  virtual NyUInt64 length();
  virtual void truncate();
  virtual void rewind();
  virtual NyUInt64 seek(NyInt64 offset, int from);
  // Copies bytes [start, end) of this stream's buffer to the end of the destination's buffer.
  virtual void copyDataTo(PDFIStream* destination, NyUInt64 start, NyUInt64 end);
  virtual NyUInt32 shareMode();
  // CR LF: every line end of the writer.
  virtual void writeNewLine();
  virtual void write(bool value);
  // Fixed notation with exactly six decimals ("-1.250000"); infinities and NaN write 0.000000.
  virtual void write(double value);
  virtual void write(int value);
  virtual void writeText(const char* text) { write(text); }
  virtual void writeByte(char byte);
  virtual void writeBytes(const void* data, NyUInt32 count);
  virtual void copyAllTo(PDFIStream* destination) { copyDataTo(destination, 0, length()); }

  void releaseStreamBuf() { m_pStreamBuf.release(); }

protected:
  NyStreamBufPtr m_pStreamBuf;
};

typedef PDFSmartPtr<PDFIStream> PDFIStreamPtr;

// Formats a real with six decimals into `buffer` (at least 520 bytes); the text of write(double).
void pdfFormatReal6(char* buffer, double value);

// A stream over a new paged in-memory buffer (2048-byte pages).
class PDFMemoryStream : public PDFIStream
{
  PDF_DECLARE_TYPE(PDFMemoryStream, PDFIStream, 56)
public:
  PDFMemoryStream();
  static void createObject(PDFSmartPtr<PDFIStream>& out);
};

// Scratch space behind the end of a host stream: attaching records the host's position and
// length, positions are relative to that start, and release cuts the host back to its length.
// The host must stand at its end when attached.
class PDFTmpStream : public PDFIStream
{
  PDF_DECLARE_TYPE(PDFTmpStream, PDFIStream, 57)
public:
  PDFTmpStream() : m_nBase(0), m_nHostLength(0) {}
  ~PDFTmpStream() override;
  void setStreamBuf(const NyStreamBufPtr& buffer) override;
  void rewind() override;
  void copyDataTo(PDFIStream* destination, NyUInt64 start, NyUInt64 end) override;

private:
  NyUInt64 m_nBase;
  NyUInt64 m_nHostLength;
};

// A memory stream that moves into a temporary file (named by the document) once its length
// would reach 4 MiB; the file is deleted with the stream. A failed move keeps the data in memory.
class PDFTempFileStream : public PDFMemoryStream
{
  PDF_DECLARE_TYPE(PDFTempFileStream, PDFMemoryStream, 89)
public:
  static const NyUInt64 kFileThreshold = 4194304;

  explicit PDFTempFileStream(PDFDocument* document);
  ~PDFTempFileStream() override;
  static void createObject(PDFSmartPtr<PDFIStream>& out, PDFDocument* document);

  void writeByte(char byte) override;
  void writeBytes(const void* data, NyUInt32 count) override;
  bool needsFile(NyUInt64 count);
  void switchToFile();
  const NyString& tempFileName() const { return m_fileName; }
  bool isInFile() const { return m_bInFile; }

private:
  NyString m_fileName;
  PDFDocument* m_pDocument;
  bool m_bInFile;
};

} // namespace QS_PDF

#endif
