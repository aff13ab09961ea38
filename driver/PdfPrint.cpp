// PdfPrint: the settings of the direct PDF print and PrintToPdf, which fills the export
// parameters from them, chooses the pages and runs the PDF exporter into a temporary file that
// replaces the output only when the export succeeded.
#include "PdfPrint.h"

#include "DriverLog.h"

#include "Gs/NyGsPageParams.h"
#include "NyAssert.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbLayout.h"
#include "NyDbObjectIterator.h"
#include "NyDbViewport.h"
#include "NyError.h"
#include "NyRxDynamicLinker.h"
#include "NyRxSystemServices.h"
#include "export/PDF2dExportDevice.h"
#include "export/PdfExport.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

extern const std::string versionText;

using namespace QS_PDF_2D_EXPORT;

namespace
{
// The drawables the export could not draw go to the log, each once.
void logDrawError(const NyString& message)
{
  LogPrint("PDF export", message);
}

std::string narrow(const NyString& text)
{
  return std::string(NyAnsiString(text, CP_UTF_8).c_str());
}

// True when the block holds an entity that is not erased.
bool blockHasEntities(const NyDbObjectId& blockId)
{
  NyDbObjectPtr object = blockId.openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return false;
  NyDbObjectIteratorPtr it = block->newIterator(true, true);
  return !it->done();
}

// A paper layout is printed only when it draws something: entities in its block, and no first
// viewport of zero view height.
bool paperLayoutPrintable(NyDbLayout* layout)
{
  if (!blockHasEntities(layout->getBlockTableRecordId())) return false;
  const NyDbObjectIdArray viewports = layout->getViewportArray();
  if (viewports.isEmpty()) return true;
  NyDbObjectPtr object = viewports[0].openObject();
  NyDbViewport* viewport = NyDbViewport::cast(object.get());
  return !viewport || std::fabs(viewport->getViewHeight()) > 1e-10;
}

// The layout names to print, in page order.
void choosePages(const PdfPrintSettings& settings, NyDbDatabase* database,
                 NyArray<NyString, NyObjectsAllocator<NyString>>& names)
{
  if (settings.activeLayoutOnly())
  {
    NyDbObjectPtr object = database->currentLayoutId().openObject();
    if (NyDbLayout* layout = NyDbLayout::cast(object.get())) names.append(layout->getLayoutName());
    return;
  }
  NyDbObjectPtr dictionaryObject = database->getLayoutDictionaryId(true).openObject();
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return;
  const NyDbObjectId modelSpace = database->getModelSpaceId();
  const NyDbObjectId paperSpace = database->getPaperSpaceId();
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout) continue;
    const NyDbObjectId block = layout->getBlockTableRecordId();
    if (block == modelSpace)
    {
      if (settings.modelLayout()) names.insertAt(0, layout->getLayoutName());
      continue;
    }
    const bool candidate = settings.allPaperLayouts() ||
                           (block == paperSpace && settings.currentPaperLayout()) ||
                           layout->getLayoutName().iCompare(settings.layoutName()) == 0;
    if (candidate && paperLayoutPrintable(layout)) names.append(layout->getLayoutName());
  }
}

// The output folder's temporary name for the file being written.
NyString temporaryName(const NyString& output)
{
  NyString name = output;
  name += L".";
  name += NyString(std::to_string(static_cast<long>(getpid())).c_str(), CP_UTF_8);
  name += L".tmp";
  return name;
}
} // namespace

bool PdfLayoutExists(NyDbDatabase* database, const NyString& name)
{
  if (!database) return false;
  NyDbObjectPtr dictionaryObject = database->getLayoutDictionaryId(false).openObject();
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return false;
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (layout && layout->getLayoutName().iCompare(name) == 0) return true;
  }
  return false;
}

void PdfPrintSettings::setLayoutName(const NyString& name)
{
  m_layoutName = name;
  m_modelLayout = false;
  m_currentPaperLayout = false;
  m_activeLayoutOnly = false;
}

void PdfPrintSettings::setModelLayoutOnly()
{
  m_modelLayout = true;
  m_currentPaperLayout = false;
  m_activeLayoutOnly = false;
}

void PdfPrintSettings::clearLayoutSelection()
{
  m_modelLayout = false;
  m_currentPaperLayout = false;
  m_activeLayoutOnly = false;
}

void PdfPrintSettings::setAllLayouts()
{
  m_allPaperLayouts = true;
  m_modelLayout = true;
  m_currentPaperLayout = true;
  m_activeLayoutOnly = false;
}

std::uint32_t PdfPrintSettings::exportFlags() const
{
  std::uint32_t flags = 0;
  if (m_zoomToExtents) flags |= 0x0800;
  if (m_embedTrueType) flags |= 0x0001;
  if (m_subsetFonts) flags |= 0x0040;
  if (m_trueTypeAsGeometry) flags |= 0x0002;
  if (m_switch0x4) flags |= 0x0004;
  if (m_layers) flags |= 0x0010;
  if (m_switch0x20) flags |= 0x0020;
  if (m_flate) flags |= 0x0100;
  if (m_asciiHex) flags |= 0x0200;
  if (m_hiddenLineRemoval) flags |= 0x0080;
  if (m_switch0x8) flags |= 0x0008;
  if (m_hyperlinks) flags |= 0x0400;
  if (m_switch0x1000) flags |= 0x1000;
  if (m_measure) flags |= 0x4000;
  return flags;
}

std::uint32_t PdfPrintSettings::secondFlags() const
{
  return (m_secondSwitch2 ? 0x2u : 0u) | (m_secondSwitch1 ? 0x1u : 0u);
}

void PdfPaperPoints(int drawingSize, int orientation, std::int64_t& width, std::int64_t& height)
{
  // Portrait sizes in points: ANSI A to E, DIN A0 to A5, Architectural A to E, the ORVIK
  // sheet, Legal.
  static const double kSizes[][2] = {{612, 792},         {792, 1224},        {1224, 1584},
                                     {1584, 2448},       {2448, 3168},       {2383.94, 3370.39},
                                     {1683.78, 2383.94}, {1190.55, 1683.78}, {841.89, 1190.55},
                                     {595.28, 841.89},   {419.53, 595.28},   {648, 864},
                                     {864, 1296},        {1296, 1728},       {1728, 2592},
                                     {2592, 3456},       {612, 792},         {612, 1008}};
  double w = 612, h = 792;
  if (drawingSize >= 1 && drawingSize <= 18)
  {
    w = kSizes[drawingSize - 1][0];
    h = kSizes[drawingSize - 1][1];
  }
  if (orientation != 0)
  {
    const double t = w;
    w = h;
    h = t;
  }
  width = static_cast<std::int64_t>(w);
  height = static_cast<std::int64_t>(h);
}

bool PrintToPdf(const PdfPrintSettings& settings, NyDbDatabase* database)
{
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  int colorPolicy = 0;
  if (settings.plotStyleTableEmpty())
    colorPolicy = settings.monochrome() ? 1 : (settings.grayscale() ? 2 : 0);
  NyGsPageParams page;
  page.set(settings.pageWidthMm(), settings.pageHeightMm(), 0, 0, 0, 0);

  const NyString temporary = temporaryName(settings.outputFile());
  NyRxSystemServices* system = nyrxSystemServices();
  bool written = false;
  try
  {
    NyRxDynamicLinker* linker = nyRxDynamicLinker();
    NyRxModulePtr moduleObject =
        linker ? linker->loadModule(kPdfExportModuleName, true) : NyRxModulePtr();
    PdfExportModule* module = dynamic_cast<PdfExportModule*>(moduleObject.get());
    if (!module) throw NyError(eNotThatKindOfClass);
    NyRxModulePtr ole = linker->loadModule(L"NyOleSsItemHandler", true);
    if (ole.isNull())
    {
      std::printf("Ole module hasn't been loaded. Ole objects will not be printed\n");
      std::fflush(stdout);
    }
    if (!database) return false;
    if (!settings.plotStyleTableEmpty())
    {
      if (settings.monochrome() || settings.grayscale())
        LogPrint("Using a CTB file and a color mode is mutually exclusive, ignoring color mode");
      LogPrint("Using CTB File", settings.plotStyleTable());
    }

    NyPdfExportPtr exporter = module->createExporter();
    PdfExportParams params;
    params.setDatabase(database);
    params.setVersion(15);
    if (!system) throw NyError(eNotInitializedYet);
    NyStreamBufPtr output = system->createFile(temporary, NyRx::kFileWrite, 0x40, 2);
    if (output.isNull()) throw NyError(eCantOpenFile);
    params.setOutput(output);
    params.setExportFlags(settings.exportFlags());
    params.setTextFlags(3);
    params.title = settings.outputFile();
    params.author = NyString(("Quorvex 2023 " + versionText).c_str(), CP_UTF_8);
    params.setGeometryDpi(600);
    params.setColorImagesDpi(400);
    params.setBwImagesDpi(400);
    params.setArchived(0);
    if (colorPolicy) params.setColorPolicy(colorPolicy);
    choosePages(settings, database, params.layoutNames);
    if (params.layoutNames.isEmpty()) nyAssert("nPages", "vlmPdfExport", 858);
    for (NyUInt32 i = 0; i < params.layoutNames.length(); ++i)
      params.pageFormats.append(page);

    setPdfExportDrawErrorReporter(&logDrawError);
    // An empty page list would make the exporter print the active layout: it is an error.
    const NyUInt32 result = params.layoutNames.isEmpty() ? static_cast<NyUInt32>(exLayoutNotFound)
                                                         : exporter->exportPdf(params);
    setPdfExportDrawErrorReporter(nullptr);
    params.setOutput(NyStreamBufPtr());
    output.release();
    if (result != 0)
    {
      std::printf("\nPDFPrinter error returned : 0x%x. \n%s", result,
                  narrow(exporter->exportErrorMessage(result)).c_str());
      std::fflush(stdout);
    }
    else
    {
      written = std::rename(narrow(temporary).c_str(), narrow(settings.outputFile()).c_str()) == 0;
      if (!written) LogPrint("Can not write the output file", settings.outputFile());
    }
  }
  catch (const NyError& error)
  {
    setPdfExportDrawErrorReporter(nullptr);
    std::cout << "Corvane Error: " << narrow(error.description()) << "\n\n";
    std::cout.flush();
  }
  catch (...)
  {
    setPdfExportDrawErrorReporter(nullptr);
    std::cout << "Unknown Error.\n\n";
    std::cout.flush();
  }
  if (!written) std::remove(narrow(temporary).c_str());
  return written;
}
