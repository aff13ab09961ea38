// PdfExport: the PDF export module "QS_PdfExport", its exporter interface NyPdfExport and the
// exporter, the export result codes with their messages, and the export's own exception.
#ifndef PDF_EXPORT_H
#define PDF_EXPORT_H

#include "NyRxModule.h"
#include "NyRxObject.h"

#include "export/PdfExportParams.h"

// The module name the runtime hands the export out under.
constexpr const wchar_t kPdfExportModuleName[] = L"QS_PdfExport";

namespace QS_PDF_2D_EXPORT
{

// Result codes of an export: 0 success, 1 to 8 document-writer failures, 0x10000 to 0x10011
// export failures, 0x20000 + n a kit error with result code n.
enum PdfExportResult : NyUInt32
{
  exOk = 0,
  exInternalError = 0x10000,
  exCannotConvertShx = 0x10001,
  exInvalidPageParams = 0x10002,
  exNullOutputStream = 0x10003,
  exLayoutNotFound = 0x10004,
  exNullDatabase = 0x10005,
  exUnsupportedVersion = 0x10006,
  exLayoutsPagesMismatch = 0x10007,
  exCannotRestorePageParams = 0x10008,
  exCannotRestoreFontDescriptor = 0x10009,
  exInvalidOverallViewport = 0x1000A,
  exCannotCalculateExtents = 0x1000B,
  exLayersNeedV15 = 0x1000C,
  exInvalidDpi = 0x1000D,
  exMissingExportService = 0x1000E,
  exPrcWithHlr = 0x1000F,
  ex3dNeedsV16 = 0x10010,
  exPrcServiceMissed = 0x10011,
  exKitErrorBase = 0x20000
};

// The message of a result code ("Undefined error." for codes outside the table; a kit code
// gives the kit's description of its error).
NyString pdfExportErrorMessage(NyUInt32 code);

// The export's own exception, carrying a result code.
class PdfExceptionEx
{
public:
  explicit PdfExceptionEx(NyUInt32 code) : m_code(code) {}
  NyUInt32 code() const { return m_code; }

private:
  NyUInt32 m_code;
};

} // namespace QS_PDF_2D_EXPORT

// The exporter interface.
class NyPdfExport : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPdfExport);

  virtual NyUInt32 exportPdf(QS_PDF_2D_EXPORT::PdfExportParams& params) = 0;
  virtual NyString exportErrorMessage(NyUInt32 code) const = 0;
};

typedef NySmartPtr<NyPdfExport> NyPdfExportPtr;

// The host's extension point on class NyPdfExport (registered, no behaviour of its own here).
class NyPdfExportPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPdfExportPE);
};

namespace QS_PDF_2D_EXPORT
{

// The exporter: every call runs one export of its own. Holding an exporter keeps the graphics
// system initialised.
class PdfExporter : public NyPdfExport
{
public:
  PdfExporter();
  ~PdfExporter() override;

  NyUInt32 exportPdf(PdfExportParams& params) override;
  NyString exportErrorMessage(NyUInt32 code) const override;
};

// The module: creates exporters and registers the two exporter classes.
class PdfExportModule : public NyRxModule
{
public:
  virtual NyPdfExportPtr createExporter();
};

class NyPdfExportModule : public PdfExportModule
{
public:
  void initApp() override;
  void uninitApp() override;
};

typedef NySmartPtr<PdfExportModule> PdfExportModulePtr;

} // namespace QS_PDF_2D_EXPORT

#endif
