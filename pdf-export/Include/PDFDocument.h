// PDFDocument: one PDF file being built: the body of indirect objects, object numbers, the
// catalog and information dictionary, the registered stream filters, the document settings,
// and the one-pass writer of header, body, cross-reference table and trailer.
//
// The document is owned by its creator (it is not a counted object). Every indirect object is
// appended to the body when it is created and lives until the document goes; object numbers are
// handed out in the order objects are first referred to or written, and the cross-reference
// table is sorted by number before it is written. Before destruction the creator calls
// dropAllReferences so that objects that hold each other are released.
#ifndef PDF_DOCUMENT_H
#define PDF_DOCUMENT_H

#include "PDFDictionary.h"
#include "PDFIStream.h"
#include "PDFStream.h"

namespace QS_PDF
{

// "1.0" to "1.7" for the codes 10 to 17, "Unknown" otherwise.
NyString pdfVersionName(const PDFVersion& version);
// Accepts "1.d" (d 0 to 7) as its first three characters; false leaves `out` unchanged.
bool parsePdfVersion(PDFVersion& out, const NyString& text);

// The file header: "%PDF-" and the version, and for archival files the binary comment line.
class PDFHeader
{
public:
  virtual ~PDFHeader() = default;
  void setHighByteComment(bool on) { m_highByteComment = on; }
  bool highByteComment() const { return m_highByteComment; }
  virtual bool write(PDFIStream* stream, const PDFVersion* version);

private:
  bool m_highByteComment = false;
};

// The cross-reference list: (object, offset) entries, written as one subsection from 0.
class PDFCrossTable
{
public:
  struct Entry
  {
    PDFObjectPtr object;
    NyUInt32 offset;
  };
  virtual ~PDFCrossTable() = default;
  void clear() { m_entries.clear(); }
  void addEntry(const PDFObjectPtr& object, NyUInt32 offset);
  void sortByObjectNumber();
  NyUInt32 entryCount() const { return m_entries.length(); }
  virtual bool write(PDFIStream* stream, const PDFVersion* version);

private:
  NyArray<Entry, NyObjectsAllocator<Entry>> m_entries;
};

// The body: every registered object in registration order; writing fills the cross table.
class PDFBody : public PDFArray
{
  PDF_DECLARE_TYPE(PDFBody, PDFArray, 0)
public:
  explicit PDFBody(PDFCrossTable* table) : m_pCrossTable(table) {}
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;

private:
  PDFCrossTable* m_pCrossTable;
};

// The trailer: "trailer", the dictionary (with an "ID" for archival files that are not
// rewritten afterwards), "startxref", the offset and "%%EOF".
class PDFTrailerDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFTrailerDictionary, PDFDictionary, 40)
public:
  void setXrefOffset(NyInt32 offset) { m_xrefOffset = offset; }
  NyInt32 xrefOffset() const { return m_xrefOffset; }
  void setArchive(bool on) { m_archive = on; }
  void setPostProcessed(bool on) { m_postProcessed = on; }
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;

private:
  NyInt32 m_xrefOffset = 0;
  bool m_archive = false;
  bool m_postProcessed = false;
};

class PDFCatalogDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFCatalogDictionary, PDFDictionary, 26)
  PDF_DECLARE_CREATE(PDFCatalogDictionary)
public:
  void initObject() override;
};

class PDFDocumentInformation : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFDocumentInformation, PDFDictionary, 68)
  PDF_DECLARE_CREATE(PDFDocumentInformation)
};

typedef PDFSmartPtr<PDFCatalogDictionary> PDFCatalogDictionaryPtr;
typedef PDFSmartPtr<PDFDocumentInformation> PDFDocumentInformationPtr;

class PDFDocument
{
public:
  PDFDocument();
  PDFDocument(const PDFDocument&) = delete;
  PDFDocument& operator=(const PDFDocument&) = delete;
  virtual ~PDFDocument();

  // Writes the whole file; false and nothing written for a null stream or version 0.
  virtual bool write(PDFIStream* stream, const PDFVersion* version);

  bool addObject(const PDFObjectPtr& object);
  void removeObject(const PDFObjectPtr& object);
  int newObjectNumber() { return ++m_objectCount; }
  int objectCount() const { return m_objectCount; }

  // Only an indirect catalog is accepted (stored as the trailer's "Root").
  bool setCatalog(const PDFCatalogDictionaryPtr& catalog);
  // PdfException 6 when no catalog was set.
  PDFCatalogDictionaryPtr catalog() const;
  bool setInfo(const PDFDocumentInformationPtr& info);
  PDFDocumentInformationPtr info() const;

  void setArchive(bool on);
  bool isArchive() const { return m_archive; }
  void setPostProcessed(bool on);
  bool isPostProcessed() const { return m_postProcessed; }

  bool registerFilter(const PDFStreamFilterPtr& filter);
  PDFStreamFilterPtr findFilter(const NyAnsiString& name) const;
  bool hasFilter(const NyAnsiString& name) const { return !findFilter(name).isNull(); }

  // Records the output's file name as the base of temporary names and hands the output to the
  // Flate filter as its scratch stream.
  void prepareOutput(NyStreamBuf* output);
  // The base name, ".", a new braced GUID and ".tmp".
  NyString tempFileName() const;
  void setTempFileBase(const NyString& base) { m_tempFileBase = base; }

  // dropReferences on every body object, in body order.
  void dropAllReferences();

  const PDFBody& body() const { return *m_body; }
  PDFTrailerDictionary& trailer() { return *m_trailer; }

  bool m_flateStreams = true;
  bool m_asciiHexStreams = true;
  bool m_dctImages = true;

private:
  NyString m_tempFileBase;
  PDFHeader m_header;
  PDFCrossTable m_crossTable;
  PDFSmartPtr<PDFBody> m_body;
  PDFSmartPtr<PDFTrailerDictionary> m_trailer;
  NyInt32 m_objectCount = 0;
  bool m_archive = false;
  bool m_postProcessed = false;
  NyArray<PDFStreamFilterPtr, NyObjectsAllocator<PDFStreamFilterPtr>> m_filters;
};

// A new GUID from the system services (random bytes when the runtime is not started).
NyString pdfNewGuidText(int form);

} // namespace QS_PDF

#endif
