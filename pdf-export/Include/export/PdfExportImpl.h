// CPdfExportImplBase and CPdfExportImpl: one export run (databases held under transactions,
// parameter validation, the page loop) writing one PDF document; and the document skeleton
// helpers (pages, shared resources, palette colour space, resolution scale, document info).
#ifndef PDF_EXPORT_IMPL_H
#define PDF_EXPORT_IMPL_H

#include "PDFDocument.h"
#include "PDFPageDictionary.h"
#include "export/PdfExportParams.h"

#include <set>

class NyDbDatabase;
class NyRxObject;

namespace QS_PDF_2D_EXPORT
{
class PDF2dExportDevice;

class CPdfExportImplBase
{
public:
  CPdfExportImplBase() = default;
  CPdfExportImplBase(const CPdfExportImplBase&) = delete;
  CPdfExportImplBase& operator=(const CPdfExportImplBase&) = delete;
  virtual ~CPdfExportImplBase();

  virtual NyUInt32 initialize(const PdfExportParams& params) = 0;
  virtual NyUInt32 run() = 0;

  // Puts every database of the parameters under a transaction; 0x10005 for a null one.
  NyUInt32 registerDatabases(const PdfExportParams& params);
  void registerDatabase(NyDbDatabase* database);
  // Aborts every transaction (the export leaves the drawings as it found them).
  void rollbackDatabases();
  // The validated copy of the parameters in the holder; a result code.
  NyUInt32 validateParams(PdfExportParamsHolder& holder, const PdfExportParams& params);
  // The paper of a layout in millimetres (quarter turns exchange the sides); 0x10008 for a
  // layout without a paper name.
  static NyUInt32 readPageFormatFromLayout(NyRxObject* layout, NyGsPageParams& format);
  // The page loop: one page per layout.
  NyUInt32 exportLayouts(PdfExportParamsHolder& holder, bool intoXObject);

protected:
  std::set<NyDbDatabase*> m_databases;
};

class CPdfExportImpl : public CPdfExportImplBase
{
public:
  CPdfExportImpl();
  ~CPdfExportImpl() override;

  NyUInt32 initialize(const PdfExportParams& params) override;
  NyUInt32 run() override;
  NyUInt32 writeFile();

  QS_PDF::PDFDocument& document() { return m_document; }
  PdfExportParamsHolder& holder() { return m_holder; }

private:
  bool useRewriter(int version) const;

  QS_PDF::PDFDocument m_document;
  PdfExportParamsHolder m_holder;
};

// The page tree with one page per paper entry ("MediaBox" rounded, one empty content stream),
// and the catalogue as the document's root.
void createPages(QS_PDF::PDFDocument& document,
                 const NyArray<NyGsPageParams, NyObjectsAllocator<NyGsPageParams>>& papers,
                 const PdfExportParams& params);
// A new indirect resource dictionary for the page tree.
QS_PDF::PDFObjectPtr createPagesResources(QS_PDF::PDFDocument& document);
// "DWGPalette" in the page tree's colour spaces: an indexed RGB space of the colours.
void addPaletteColorSpace(const NyUInt32* colors, NyUInt32 count, QS_PDF::PDFDocument& document);
// A stream "s 0 0 s 0 0 cm" (s = 72 / resolution) in front of a page's one content stream.
void prependResolutionScale(QS_PDF::PDFDocument& document, QS_PDF::PDFPageDictionary* page,
                            const PdfExportParams& params);
// The information dictionary ("Title" ... "Producer", "CreationDate").
void setDocumentInformation(QS_PDF::PDFDocument& document, const PdfExportParams& params);
// The producer written when the parameters name none.
NyAnsiString defaultPdfProducer();

} // namespace QS_PDF_2D_EXPORT

#endif
