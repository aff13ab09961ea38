// RunSequence: start-up, checks, the two conversion roads, shut-down and the exit status.
#include "RunSequence.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "MyServices.h"
#include "ParseCommandLine.h"
#include "PdfPrint.h"
#include "ProcessHooks.h"
#include "SFILE.h"

#include "Gs/NyGsBitmapVectorizeView.h"
#include "Gs/NyGsInit.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbEntitiesModule.h"
#include "NyDbIOModule.h"
#include "NyAssert.h"
#include "NyError.h"
#include "NyPsPlotStyleServices.h"
#include "NyRasterProcessor.h"
#include "export/PdfExport.h"
#include "NyRxDynamicLinker.h"
#include "NyRxInit.h"
#include "NyRxSystemServices.h"
#include "NyString.h"

#include <clocale>
#include <csignal>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

NyString programFolder;
std::string programFolderPath;
const std::string versionText = std::string("V") + "24.01.114";

namespace
{
// The modules linked into the program, handed out by name on first request. A module joins the
// table when its code joins the program.
// The modules linked into the program that the runtime hands out by name; the others of the
// designed table join as their code does.
const NyRxStaticModuleEntry kStaticModules[] = {
    {kNyPsPlotStyleServicesName, &NyRxStaticModule<NyPsPlotStyleServicesImpl>::createModule},
    {kBitmapModuleName, &createBitmapModule},
    {kRasterProcessorModuleName, &createRasterProcessorModule},
    {kPdfExportModuleName,
     &NyRxStaticModule<QS_PDF_2D_EXPORT::NyPdfExportModule, NyRxModule>::createModule},
    {nullptr, nullptr},
};

const char* const kUsage = "usage: qv2023 <input file> <output file> <format> <parameters>\n";
const std::string kRule(75, '=');

enum ExitStatus
{
  kStatusOk = 0,
  kStatusUsage = 1,
  kStatusNotImported = -1,
  kStatusDgnMissing = -19,
  kStatusInputMissing = -666,
  kStatusOutputNotRewritable = -668,
  kStatusFolderNotWritable = -669,
};

bool equalsNoCase(const NyString& text, const wchar_t* word)
{
  return text.iCompare(word) == 0;
}

bool isOneOf(const NyString& extension, std::initializer_list<const wchar_t*> words)
{
  for (const wchar_t* word : words)
    if (equalsNoCase(extension, word)) return true;
  return false;
}

NyString fromNarrow(const std::string& text)
{
  return NyString(text.c_str(), CP_CURRENT);
}

// The folder of the program with a trailing "/": the path it was started with, or the working
// folder joined with that path when it holds no "/".
void setProgramFolder(const char* argv0)
{
  std::string path = argv0 ? argv0 : "";
  if (path.find('/') == std::string::npos)
  {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
  }
  const std::string::size_type slash = path.rfind('/');
  programFolder =
      fromNarrow(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
  programFolderPath = path;
}

void printBanner()
{
  std::cout << kRule << "\n"
            << "qv2023 CAD drawing converter 2023\n"
            << "Copyright (c) 2023 the qv2023 developers\n"
            << "All rights reserved.\n"
            << kRule << "\n";
  std::cout.flush();
}

// The shut-down steps: the elapsed processor time and the closing lines. Answers the status.
int shutDown(std::clock_t start, int status)
{
  LogVerbose("Close GS Library");
  nyGsUninitialize();
  LogVerbose("Close QG Library");
  nyRxUninitialize();
  const double seconds = static_cast<double>(std::clock() - start) / 1000000.0;
  std::cout << "\nElapsed Time: " << seconds << " seconds\n";
  std::cout.flush();
  LogVerbose("\nDone.\n");
  CloseLog();
  return status;
}

// The end of a PDF printing branch whose input cannot be imported: the names, why, and the
// critical error naming the input.
int notImported(const char* inputLabel, const NyString& inputName, const NyString& outputName,
                const char* reason, const std::string& detail = std::string())
{
  LogPrint(inputLabel, inputName);
  LogPrint("Output PDF File", outputName);
  if (detail.empty())
    LogPrint(reason);
  else
    LogPrint(reason, detail);
  LogCriticalError("File Not Successfully Imported", inputName);
  return kStatusNotImported;
}

// The road ends at once on failure, but the drawing modules it loaded must still be unloaded
// before the process exits: their class tables are static objects.
void quietShutDown()
{
  nyGsUninitialize();
  nyRxUninitialize();
}

// A DWG or DXF drawing read for the PDF road; null (with the reason logged) when it cannot be.
NyDbDatabasePtr readDrawingForPdf(const NyString& inputName)
{
  NyRxSystemServices* system = nyrxSystemServices();
  // Without the entities module the drawing's entities would load as proxies.
  NyDbIOModule* module =
      nyDbLoadCoreModule() && nyDbLoadEntitiesModule() ? nyDbLoadIOModule() : nullptr;
  if (!system || !module)
  {
    LogPrint("No reader available for input type");
    return NyDbDatabasePtr();
  }
  try
  {
    NyStreamBufPtr stream = system->createFile(inputName, NyRx::kFileRead, 64, 3);
    if (stream.isNull()) throw NyError(eCantOpenFile);
    NyDbDatabasePtr database = NyDbDatabase::createObject(&HostServices());
    module->readDrawing(database.get(), stream.get(), false, nullptr, NyString(), false);
    return database;
  }
  catch (const NyError& error)
  {
    LogPrint("Corvane Error", error.description());
  }
  return NyDbDatabasePtr();
}

// The PDF printing road for drawings, design files and DWF packages. Its readers, importers and
// the PDF exporter are later parts of the kit; until they are there the input is reported as
// not imported. Answers the exit status (0 only when the PDF was written).
int pdfPrintingRoad(const CParseCommandLine& parameters, const NyString& inputName,
                    const NyString& extension)
{
  LogVerbose("Using PDFPrinter");
  const NyString outputName = parameters.GetOutputFile();
  if (equalsNoCase(extension, L"dwf"))
  {
    if (!fileExists(toUtf8String(inputName)))
    {
      LogCriticalError("Input DWF File Does Not Exist", inputName);
      return kStatusNotImported;
    }
    return notImported("Input DWF File", inputName, outputName, "Could not create dwf importer");
  }
  if (equalsNoCase(extension, L"dgn") || equalsNoCase(extension, L"pcf"))
  {
    const std::string utf8 = toUtf8String(inputName);
    LogPrint("Input DGN file", inputName);
    LogPrint("String version Input DGN file", utf8);
    if (!fileExists(utf8, true))
    {
      LogPrint("Input DGN File Does Not Exist", utf8);
      return kStatusDgnMissing;
    }
    return notImported("Input DGN File", inputName, outputName, "Could not create DGN Importer");
  }
  // DWG and DXF.
  if (!fileExists(toUtf8String(inputName)))
  {
    LogCriticalError("Input AutoCAD DWG/DXF File Does Not Exist", inputName);
    return kStatusNotImported;
  }
  LogPrint("Input DWG/DXF File", inputName);
  LogPrint("Output PDF File", outputName);
  NyDbDatabasePtr database = readDrawingForPdf(inputName);
  if (database.isNull())
  {
    LogCriticalError("File Not Successfully Imported", inputName);
    quietShutDown();
    return kStatusNotImported;
  }
  PdfPrintSettings settings;
  std::int64_t width = 0, height = 0;
  PdfPaperPoints(parameters.GetDrawingSize(), parameters.GetOrientation(), width, height);
  settings.setPageWidthPoints(width);
  settings.setPageHeightPoints(height);
  settings.setOutputFile(outputName);
  const NyString layoutName = parameters.GetLayoutName();
  if (!layoutName.isEmpty())
  {
    if (PdfLayoutExists(database.get(), layoutName))
    {
      LogPrint("Convert Layout", layoutName);
      settings.setLayoutName(layoutName);
    }
    else
    {
      LogPrint("Layout listed does not exist, using Active Layout instead");
      settings.setActiveLayoutOnly();
    }
  }
  else
  {
    switch (parameters.GetSpaceMode())
    {
    case 3: // all
    case 9: // basic
      settings.setAllLayouts();
      break;
    case 1: // model
      settings.setModelLayoutOnly();
      break;
    case 2: // paper
      settings.clearLayoutSelection();
      break;
    default:
      settings.setActiveLayoutOnly();
      break;
    }
  }
  if (parameters.GetZoomExtents())
  {
    LogVerbose("Zoom to Extents");
    settings.setZoomToExtents();
  }
  if (parameters.GetColorMode() == 1) settings.setMonochrome(true);
  if (parameters.GetColorMode() == 2) settings.setGrayscale(true);
  if (!parameters.GetCTBFileName().isEmpty()) settings.setPlotStyleTable(parameters.GetCTBFileName());
  ApplyLayerLists(parameters, database);
  const bool printed = PrintToPdf(settings, database.get());
  database.release();
  if (NyRxDynamicLinker* linker = nyRxDynamicLinker()) linker->unloadModule(L"NyOleSsItemHandler");
  if (!printed)
  {
    LogPrint("ERROR: Output File Not Written", outputName);
    quietShutDown();
    return kWriterCannotBegin;
  }
  return kStatusOk;
}

// The controller road: the controller imports the input and runs the conversion. Answers the
// exit status.
int controllerRoad(const CParseCommandLine& parameters, const NyString& logFileName)
{
  int importResult = 0;
  int conversionResult = 0;
  {
    CDrawingConverter converter;
    converter.CopySettings(parameters, logFileName);
    importResult = converter.ImportInput(parameters.GetInputFile());
    if (importResult == 0)
      conversionResult =
          parameters.GetMySql() ? converter.StartMySQLConversion() : converter.StartConversion();
    converter.ReleaseDatabase(false);
  }
  // Standard output is the terminal again: the outcome is told there as well as in the log.
  if (importResult != 0)
  {
    LogPrint("ERROR: Input File Not Imported, stopping conversion", parameters.GetInputFile());
    return kStatusNotImported;
  }
  if (conversionResult != 0)
  {
    LogPrint("ERROR: Output File Not Written", parameters.GetOutputFile());
    return conversionResult == kWriterCannotBegin ? kWriterCannotBegin : kStatusNotImported;
  }
  return kStatusOk;
}
} // namespace

NyString CleanFileName(const NyString& name)
{
  NyString text = name;
  while (!text.isEmpty() && text.getAt(0) == L'"')
    text = text.mid(1);
  while (!text.isEmpty() && text.getAt(text.getLength() - 1) == L'"')
    text = text.left(text.getLength() - 1);
  text.replace(L"//", L"/");
  return text;
}

NyString MakeLogFileName(const NyString& given, const NyString& inputName,
                         const NyString& outputName)
{
  NyString name = given;
  if (name.isEmpty())
  {
    name = outputName.isEmpty() ? inputName : outputName;
    const NyString extension = NyString(L".") + GetFileExtension(name);
    name.replace(extension.c_str(), L".log");
  }
  // The log never takes the place of the input or the output, whatever the names look like.
  while (!name.isEmpty() && (name == inputName || name == outputName))
    name += L".log";
  return name;
}

int RunConversion(int argc, char** argv)
{
  // 1. Hooks, clock and locale: the user's locale for everything but numbers.
  std::signal(SIGSEGV, onSegmentationFault);
  const std::clock_t start = std::clock();
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  InstallLogHooks();

  // 2. and 3. The program folder; the usage text without arguments.
  setProgramFolder(argc > 0 ? argv[0] : nullptr);
  if (argc <= 1)
  {
    std::cout << kUsage;
    std::cout.flush();
    return kStatusUsage;
  }
  // 4. The narrow form keeps the folder with its separator.
  const int cut = LastSeparatorIndex(programFolderPath);
  programFolderPath = cut < 1 ? std::string() : programFolderPath.substr(0, cut + 1);

  // 5. Kit start-up with the program's host services, then the graphics system. The drawing
  // database modules start here once they are part of the kit. The drawing meter stays silent.
  nySetAssertFunc(reportAssertion);
  nyRxInitialize(&static_cast<NyRxSystemServices&>(HostServices()));
  HostServices().disableOutput(true);
  nyGsInitialize();
  nyRxSetStaticModuleTable(kStaticModules);

  try
  {
    // 6. The parameters.
    CParseCommandLine parameters;
    parameters.SetDefaults();
    if (parameters.Parse(argc, argv) != 0)
    {
      LogPrint("ERROR: Parameters could not be read, stopping conversion");
      return kStatusUsage;
    }

    // 7. The input name with every character outside 32 to 127 as a "\u" escape.
    NyString inputName = fromNarrow(toEscapedText(parameters.GetInputFile()));

    // 9. Quotes and doubled separators go before any file is looked at, the probe included.
    inputName = CleanFileName(inputName);
    NyString inputFolder, inputBase, inputExtension;
    splitPath(inputName, inputFolder, inputBase, inputExtension);
    parameters.SetInputFile(inputName);
    NyString outputName = CleanFileName(parameters.GetOutputFile());
    parameters.SetOutputFile(outputName);

    // 8. The version probe of drawings.
    if (isOneOf(inputExtension, {L"dwg", L"dxf"}))
    {
      LogPrint("getAutoCADVersion");
      std::string versionTag;
      const int version = GetDwgVersion(toUtf8String(inputName), versionTag);
      if (version < 0) return version;
    }

    // 10. The output: an existing file must be writable, a new one needs a writable folder.
    const std::string outputUtf8 = toUtf8String(outputName);
    if (fileExists(outputUtf8))
    {
      if (access(outputUtf8.c_str(), W_OK) != 0)
      {
        LogPrint("Can not rewrite output file. Check if file is in use or directory permissions "
                 "don't allow write",
                 outputName);
        return kStatusOutputNotRewritable;
      }
      LogVerbose("Output File Exists", outputName);
    }
    else
    {
      std::string folder, base, extension;
      splitPath(outputUtf8, folder, base, extension);
      while (!folder.empty() && folder.front() == '"')
        folder.erase(0, 1);
      while (!folder.empty() &&
             (folder.back() == '"' || folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
      if (folder.empty()) folder = outputUtf8.size() > 0 && outputUtf8[0] == '/' ? "/" : ".";
      if (access(folder.c_str(), W_OK) != 0)
      {
        LogPrint("Can not write to output directory. Check directory permissions", folder);
        return kStatusFolderNotWritable;
      }
    }

    // 11. Critical errors are written beside the output.
    SetLogPath(outputName);

    // 12. and 13. The input must exist.
    const std::string inputUtf8 = toUtf8String(inputName);
    if (IsDebug())
    {
      LogPrint("Original Input file", inputName);
      LogPrint("String version Input file", inputUtf8);
    }
    bool inputMissing = false;
    if (!fileExists(inputUtf8))
    {
      LogPrint("Input File Does Not Exist", inputUtf8);
      LogVerbose("ERROR: Input File Does Not Exist, stopping conversion", inputUtf8);
      LogPrint("Directory Permissions", permissionText("."));
      LogVerbose("File Permissions", permissionText(toEscapedText(inputName).c_str()));
      LogPrint("Current User", getCurrentUser());
      inputMissing = true;
    }

    // 14. The log file name, when a log is asked for.
    NyString logFileName;
    if (parameters.GetLogEnabled())
      logFileName = MakeLogFileName(parameters.GetLogFileName(), inputName, outputName);
    if (inputMissing)
      LogVerbose("ERROR: Input File Does Not Exist, stopping conversion", inputName);
    LogVerbose("Version", versionText);

    // 15.
    if (inputMissing) return kStatusInputMissing;

    // 16. Banner and the arguments (passwords masked).
    if (parameters.GetQuiet() == 0) printBanner();
    const std::vector<std::string> listed = CParseCommandLine::ArgumentsForListing(argc, argv);
    for (std::size_t i = 0; i < listed.size(); ++i)
      LogVerbose(("Parameter #" + std::to_string(i + 1)).c_str(), listed[i]);

    // 17. and 18.
    parameters.ReadWorkspaceFile();
    inputName = parameters.GetInputFile();
    splitPath(inputName, inputFolder, inputBase, inputExtension);
    const int format = parameters.GetOutputFormat();

    // 19. Dispatch.
    int status;
    if (format == kFormatPdf && isOneOf(inputExtension, {L"dwf", L"dgn", L"pcf", L"dwg", L"dxf"}))
    {
      status = pdfPrintingRoad(parameters, inputName, inputExtension);
      // The PDF road ends at once when it fails.
      if (status != kStatusOk) return status;
      LogVerbose("Finished");
    }
    else
      status = controllerRoad(parameters, logFileName);
    return shutDown(start, status);
  }
  catch (const NyError& error)
  {
    LogPrint("Corvane Error", error.description());
    return kStatusNotImported;
  }
  catch (...)
  {
    LogPrint("Unknown Error.");
    return kStatusNotImported;
  }
}
