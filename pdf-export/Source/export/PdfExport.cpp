// PdfExport: the export module, the exporter's entry with its mapping of failures to result
// codes, and the messages of the result codes.
#include "export/PdfExport.h"

#include "export/PdfExportImpl.h"

#include "Gs/NyGsInit.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "PDFObject.h"

NY_NO_CONS_DEFINE_MEMBERS(NyPdfExport, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyPdfExportPE, NyRxObject)

namespace QS_PDF_2D_EXPORT
{

namespace
{
struct CodeMessage
{
  NyUInt32 code;
  const wchar_t* text;
};

const CodeMessage kMessages[] = {
    {0, L"No error."},
    {1, L"Unknown exception in pdf export."},
    {2, L"Array is empty."},
    {3, L"Array must be sorted."},
    {4, L"Element is duplicated."},
    {5, L"Document of OCG is null."},
    {6, L"There is no requested key in the dictionary."},
    {7, L"Base name for the unique property is not defined."},
    {8, L"This way is not implemented yet."},
    {0x10000, L"Internal error."},
    {0x10001, L"Cannot convert SHX font to PDF font format."},
    {0x10002, L"Paper size or margins are invalid."},
    {0x10003, L"Output stream is uninit."},
    {0x10004, L"Database hasn't specified layout name."},
    {0x10005, L"Input parameter database is null."},
    {0x10006, L"Pdf version for output file is unsupported."},
    {0x10007, L"Number of Layouts are not equal to number of pages."},
    {0x10008, L"Cannot restore page parameters from layout."},
    {0x10009, L"Cannot restore font descriptor from font."},
    {0x1000A, L"Layout overall viewport is invalid."},
    {0x1000B, L"Cannot calculate view extents."},
    {0x1000C, L"Layer support required v1.5."},
    {0x1000D, L"Invalid resolution value (DPI)."},
    {0x1000E, L"Missing PdfExportService service."},
    {0x1000F, L"EnablePRC cannot be used with UseHLR flag."},
    {0x10010, L"Version 1.6 or higher required for 3d entities processing."},
    {0x10011, L"PdfExportService missed."},
};
} // namespace

NyString pdfExportErrorMessage(NyUInt32 code)
{
  for (const CodeMessage& entry : kMessages)
    if (entry.code == code) return NyString(entry.text);
  if (code & exKitErrorBase)
  {
    const NyString description =
        NyError(static_cast<NyResult>(code & ~exKitErrorBase)).description();
    if (!description.isEmpty()) return description;
  }
  return NyString(L"Undefined error.");
}

PdfExporter::PdfExporter()
{
  nyGsInitialize();
}

PdfExporter::~PdfExporter()
{
  nyGsUninitialize();
}

NyUInt32 PdfExporter::exportPdf(PdfExportParams& params)
{
  if (!params.database() && params.layoutDatabases.isEmpty()) return exNullDatabase;
  NyUInt32 result = exOk;
  CPdfExportImpl run;
  try
  {
    result = run.initialize(params);
    if (result == exOk) result = run.run();
    if (result == exOk) result = run.writeFile();
  }
  catch (const QS_PDF::PdfException& error)
  {
    result = error.code();
  }
  catch (const PdfExceptionEx& error)
  {
    result = error.code();
  }
  catch (const NyError& error)
  {
    result = exKitErrorBase + (static_cast<NyUInt32>(error.code()) & 0xFFFF);
  }
  catch (...)
  {
    result = exInternalError;
  }
  return result;
}

NyString PdfExporter::exportErrorMessage(NyUInt32 code) const
{
  return pdfExportErrorMessage(code);
}

NyPdfExportPtr PdfExportModule::createExporter()
{
  NySmartPtr<PdfExporter> exporter = NyRxObjectImpl<PdfExporter>::createObject();
  // The query answers with a reference of its own.
  NyRxObject* answer = NyPdfExport::desc() ? exporter->queryX(NyPdfExport::desc()) : nullptr;
  if (!answer) throw NyError_NotThatKindOfClass(exporter->isA(), NyPdfExport::desc());
  NyPdfExportPtr result;
  result.attach(static_cast<NyPdfExport*>(answer));
  return result;
}

void NyPdfExportModule::initApp()
{
  NyPdfExport::rxInit();
  NyPdfExportPE::rxInit();
}

void NyPdfExportModule::uninitApp()
{
  NyPdfExportPE::rxUninit();
  NyPdfExport::rxUninit();
}

} // namespace QS_PDF_2D_EXPORT
