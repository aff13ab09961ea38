// CDrawingConverter::ConvertToVector: the drawing through the simple view into a vector writer,
// with the choice of pages, the set-up of each page's view and the writing of the pages.
#include "DrawingConverter.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "SFILE.h"
#include "TRANS_BASE2.h"
#include "WriterShared.h"
#include "simpleview/DrawingState.h"
#include "simpleview/ExGsSimpleDevice.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePoint2d.h"
#include "Gs/NyGsModel.h"
#include "NyAnsiString.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbEntity.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbLayoutManager.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"
#include "NyGsLayoutHelper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// The process-wide device and drawing context of the vector conversion.
NySmartPtr<NyGsDevice> g_device;
NySmartPtr<NyGiContextForDbDatabase> g_context;
// The layout helper of a paper layout page: it wraps the device for that page only.
NyGsLayoutHelperPtr g_helper;
// Compressed SVG: the page is written under a temporary name beside the output and compressed
// into the output's own stem, so that no file of the output's name with ".svg" is touched.
NyString g_compressedStem;

NyString stemOf(const NyString& name)
{
  const int dot = name.reverseFind(L'.');
  return dot > name.reverseFind(L'/') ? name.left(dot) : name;
}

// "<folder>/<name>-qvpart<pid>.svg" for the output "<folder>/<name>.svg".
NyString temporaryPageName(const NyString& fixedName)
{
  const NyString stem = stemOf(fixedName);
  const int slash = stem.reverseFind(L'/');
  const NyString folder = slash >= 0 ? stem.left(slash + 1) : NyString();
  const NyString base = slash >= 0 ? stem.mid(slash + 1) : stem;
  const std::string pid = std::to_string(static_cast<long>(getpid()));
  return folder + base + NyString(L"-qvpart") + NyString(pid.c_str(), CP_CURRENT) +
         NyString(L".svg");
}

NyDbDatabase* databaseOf(const NySmartPtr<NyRxObject>& object)
{
  return NyDbDatabase::cast(object.get());
}

// The file's modification time in nanoseconds, -1 when it does not exist.
long long modificationTime(const std::string& path)
{
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// The name the writer gives the first page (the output name's stem and the format's extension).
std::string firstPageFile(const NyString& fixedName, int format)
{
  NyString stem = fixedName;
  const int dot = stem.reverseFind(L'.');
  const int slash = stem.reverseFind(L'/');
  if (dot > slash) stem = stem.left(dot);
  const char* extension = format == 1017 ? ".svgz" : format == 1019 ? ".extents" : ".svg";
  return toEscapedText(stem) + extension;
}

bool isEmptyBlock(const NyDbObjectId& blockId, bool viewportsCount)
{
  NyDbObjectPtr object = blockId.openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return true;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    if (viewportsCount) return false;
    NyDbEntityPtr entity = it->entity();
    if (entity && entity->isA()->dxfName() != NyString(L"VIEWPORT")) return false;
  }
  return true;
}

// Splits a ";"-separated list of layer names into escaped names.
std::vector<std::string> splitNames(const NyString& text)
{
  std::vector<std::string> names;
  const std::string all = toEscapedText(text);
  size_t start = 0;
  while (start <= all.size())
  {
    const size_t end = all.find(';', start);
    const std::string name = all.substr(start, end == std::string::npos ? end : end - start);
    if (!name.empty()) names.push_back(name);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

bool listed(const std::vector<std::string>& names, const std::string& name)
{
  for (const std::string& entry : names)
    if (NyString(entry.c_str(), CP_CURRENT).iCompare(NyString(name.c_str(), CP_CURRENT)) == 0)
      return true;
  return false;
}

// The drawing's line types for the writers: complex ones (shapes or text in their dashes) and
// the dash lists of the others.
void collectLineTypes(NyDbDatabase* database)
{
  WriterShared& shared = Shared();
  NyDbObjectPtr tableObject = database->getLinetypeTableId().openObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord();
    NyDbLinetypeTableRecord* type = NyDbLinetypeTableRecord::cast(record.get());
    if (!type) continue;
    NyString name = type->getName();
    name.makeUpper();
    bool known = std::find(shared.complexLineTypes.begin(), shared.complexLineTypes.end(), name) !=
                 shared.complexLineTypes.end();
    for (const LINE_TYPE_ENTRY& entry : shared.lineTypeList)
      if (entry.name.iCompare(name) == 0) known = true;
    if (known) continue;
    const int n = type->numElements();
    bool complex = false;
    if (n > 1)
      for (int i = 0; i < n && !complex; ++i)
        complex = type->elementShapeNumberAt(i) != 0 || !type->elementTextAt(i).isEmpty();
    if (complex)
    {
      shared.complexLineTypes.push_back(name);
      continue;
    }
    LINE_TYPE_ENTRY entry;
    entry.name = name;
    bool dotsOnly = true;
    if (n > 1)
      for (int i = 0; i < n; ++i)
      {
        entry.dashes.push_back(type->elementLengthAt(i));
        if (type->elementLengthAt(i) > 0.0) dotsOnly = false;
      }
    if (dotsOnly && std::find(shared.dashlessLineTypes.begin(), shared.dashlessLineTypes.end(),
                              name) == shared.dashlessLineTypes.end())
      shared.dashlessLineTypes.push_back(name);
    shared.lineTypeList.push_back(entry);
  }
}
// The output size of a page for a drawing of dx by dy units: with a DPI the drawing's size in
// inches times the DPI, kept within maxSize; without one the requested size, where a square
// request takes the drawing's aspect ratio.
void computeViewSize(double dx, double dy, int dpi, double unitsPerInch, NyInt64 maxSize,
                     NyInt64& width, NyInt64& height)
{
  const double r = dy != 0.0 ? dx / dy : 1.0;
  const double max = static_cast<double>(maxSize);
  double viewWidth = 0.0, viewHeight = 0.0;
  if (dpi != 0)
  {
    const double rat = dpi / (unitsPerInch > 0.0 ? unitsPerInch : 1.0);
    const double w = dx * rat, h = dy * rat;
    std::cout << "DPI: " << dpi << "   dx: " << dx << "   dy: " << dy << std::endl;
    std::cout << "rat: " << rat << "   width: " << w << "   height: " << h << std::endl;
    if (w > max || h > max)
    {
      viewWidth = r > 1.0 ? max : std::trunc(max * r + 0.999);
      viewHeight = r > 1.0 ? std::trunc(max / r + 0.999) : max;
    }
    else
    {
      viewWidth = w;
      viewHeight = h;
    }
  }
  else
  {
    if (width <= 0) width = 2500;
    if (height <= 0) height = 2500;
    if (width > maxSize || height > maxSize) width = height = maxSize;
    if (width == height)
    {
      if (r > 1.0)
        height = static_cast<NyInt64>(std::trunc(static_cast<double>(width) / r + 0.999));
      else
        width = static_cast<NyInt64>(std::trunc(static_cast<double>(height) * r + 0.999));
    }
    viewWidth = static_cast<double>(width);
    viewHeight = static_cast<double>(height);
  }
  LogVerbose("ViewWidth", viewWidth);
  LogVerbose("ViewHeight", viewHeight);
  width = static_cast<NyInt64>(std::trunc(viewWidth));
  height = static_cast<NyInt64>(std::trunc(viewHeight));
}
// The paper layouts of the drawing (every layout but the model's) in tab order.
struct PaperLayout
{
  NyString name;
  NyDbObjectId id;
  NyDbObjectId blockId;
  int tabOrder = 0;
};

std::vector<PaperLayout> paperLayouts(NyDbDatabase* database)
{
  std::vector<PaperLayout> layouts;
  NyDbObjectPtr object = database->getLayoutDictionaryId(false).openObject();
  NyDbDictionary* dictionary = NyDbDictionary::cast(object.get());
  if (!dictionary) return layouts;
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr entry = it->getObject();
    NyDbLayout* layout = NyDbLayout::cast(entry.get());
    if (!layout || layout->getBlockTableRecordId() == database->getModelSpaceId()) continue;
    const NyString name = it->name();
    if (name.iCompare(L"Model") == 0) continue;
    layouts.push_back(
        {name, it->objectId(), layout->getBlockTableRecordId(), layout->getTabOrder()});
  }
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const PaperLayout& a, const PaperLayout& b)
                   { return a.tabOrder < b.tabOrder; });
  return layouts;
}

// The 2D inverse of the x and y part of an affine transform (z passes unchanged).
NyGeMatrix3d planarInverse(const NyGeMatrix3d& m)
{
  const double a = m.entry[0][0], b = m.entry[0][1], c = m.entry[1][0], d = m.entry[1][1];
  const double tx = m.entry[0][3], ty = m.entry[1][3];
  const double det = a * d - b * c;
  NyGeMatrix3d result;
  if (std::fabs(det) < 1e-300) return result;
  result.entry[0][0] = d / det;
  result.entry[0][1] = -b / det;
  result.entry[1][0] = -c / det;
  result.entry[1][1] = a / det;
  result.entry[0][3] = -(result.entry[0][0] * tx + result.entry[0][1] * ty);
  result.entry[1][3] = -(result.entry[1][0] * tx + result.entry[1][1] * ty);
  return result;
}
} // namespace

bool PaperLayoutExtents(const NyDbObjectId& layoutId, NyGeExtents3d& extents)
{
  // The page shows the sheet's content: the paper-space block's extents (its viewports and
  // what is drawn around them), else the layout's limits.
  extents = NyGeExtents3d();
  {
    NyDbObjectPtr object = layoutId.openObject();
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout) return false;
    // The overall viewport is the sheet's own window, not part of what the sheet holds.
    const NyDbObjectId overallId = layout->overallVportId();
    NyDbObjectPtr blockObject = layout->getBlockTableRecordId().openObject();
    if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get()))
      for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      {
        NyDbEntityPtr entity = it->entity();
        if (!entity || entity->objectId() == overallId) continue;
        NyGeExtents3d box;
        if (entity->getGeomExtents(box) == eOk && box.isValidExtents()) extents.addExt(box);
      }
    if (!extents.isValidExtents())
    {
      const NyGePoint2d low = layout->getLimMin(), high = layout->getLimMax();
      if (low.x < high.x && low.y < high.y)
        extents.set(NyGePoint3d(low.x, low.y, 0.0), NyGePoint3d(high.x, high.y, 0.0));
    }
  }
  return true;
}

int CDrawingConverter::ConvertToVector(int format, bool releaseDatabase, bool toMemory)
{
  LogVerbose("Convert to Vector");
  if (format < 1016 || format > 1019)
  {
    LogPrint("Unsupported Output Format");
    return kUnsupportedOutputFormat;
  }
  NyDbDatabase* database = databaseOf(m_pDatabase);
  if (!database)
  {
    LogPrint("No valid Input File");
    return kNoDatabase;
  }
  delete m_writer;
  m_writer = CreateVectorWriter(format, m_UnifiedOutput);
  if (!m_writer) return kUnsupportedOutputFormat;
  TRANS_BASE2* writer = m_writer;
  writer->SetMeasurement(database->getMEASUREMENT());
  writer->SetLinearUnitsFormat(database->getLUNITS());
  writer->SetLinearUnitsPrecision(database->getLUPREC());
  writer->SetInsertionUnits(database->getINSUNITS());

  NyString name = m_OutputName;
  LogVerbose("Fix Output Name", name);
  writer->FixOutputName(name);
  LogVerbose("Output File Name", name);
  writer->SetInputFileName(m_InputFileName);
  g_compressedStem.empty();
  if (format == 1017 && !m_UnifiedOutput)
  {
    g_compressedStem = stemOf(name);
    writer->SetOutputFileName(temporaryPageName(name));
  }
  else
    writer->SetOutputFileName(name);
  if (!m_DefaultFont.empty()) writer->SetDefaultFontName(NyAnsiString(m_DefaultFont.c_str()));
  if (!m_DefaultItalicFont.empty())
    writer->SetSecondFontName(NyAnsiString(m_DefaultItalicFont.c_str()));
  if (m_ToolTips) writer->SetDoTooltips(true);
  writer->pointsAsCircles = m_PointCircle;
  Shared().database = database;
  writer->LoadTextStyleFonts(database);
  if (m_HandleLayersAll) writer->SetHandleAllLayers();
  if (allLayersFlag && (format == 1016 || format == 1017))
  {
    // Every layer is drawn; the writer keeps the ones that were off or frozen hidden.
    NyDbObjectPtr tableObject = database->getLayerTableId().openObject();
    if (NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get()))
      for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      {
        NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForWrite);
        NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(record.get());
        if (!layer) continue;
        if (layer->isOff())
        {
          layer->setIsOff(false);
          writer->AddOffLayerName(layer->getName());
        }
        else if (layer->isFrozen())
        {
          layer->setIsFrozen(false);
          writer->AddFrozenLayerName(layer->getName());
        }
      }
  }
  ApplyLayerOptions();
  writer->SetColorMode(m_InputFormat);
  if (m_Monochrome)
    writer->SetColorOutputMode(1);
  else if (m_Greyscale)
    writer->SetColorOutputMode(2);
  writer->SetBackgroundLevel(m_Background);
  if (!m_RoomLayers.isEmpty()) writer->SetRoomLayers(m_RoomLayers);
  if (!m_IgnoredBlocks.isEmpty()) ExcludedBlocks = splitNames(m_IgnoredBlocks);
  if (!m_LayersOff.isEmpty()) writer->SetLayersOff(m_LayersOff);
  if (!m_LayersOn.isEmpty()) writer->SetLayersOn(m_LayersOn);
  if (!m_PartOff.isEmpty()) writer->SetPartsOff(m_PartOff);
  if (!m_PartOn.isEmpty()) writer->SetPartsOn(m_PartOn);
  if (!m_TextLayers.isEmpty()) writer->SetTextLayers(m_TextLayers);
  if (m_Postfix) writer->uniqueIdPrefix = true;
  writer->breakByLayer = m_BreakByLayer;
  writer->SetLineWidthScale(m_LineWidthScale);
  writer->SetDashScale(m_LineTypeScale);
  writer->SetUnitsAbbreviation(
      TRANS_BASE2::UnitsAbbreviationFor(database->getINSUNITS(), database->getMEASUREMENT()));

  LogVerbose("Create Context Object");
  g_context = NyRxObjectImpl<NyGiContextForDbDatabase>::createObject();
  g_device = ExGsSimpleDevice::createObject(1);
  g_device->setUserGiContext(g_context.get());
  LogVerbose("Set Database");
  g_context->setDatabase(database, true);

  const std::string firstPage = firstPageFile(name, format);
  const long long before = modificationTime(firstPage);
  if (writer->BeginOutput() != 0)
  {
    LogPrint("Can not begin the output file", toEscapedText(name));
    g_device.release();
    g_context.release();
    return kWriterCannotBegin;
  }
  int result = 0;
  try
  {
    result = ProcessLayouts();
  }
  catch (const NyError& error)
  {
    LogPrint("Corvane Error", error.description());
    result = -1;
  }
  writer->EndOutput();
  g_helper.release();
  g_device.release();
  g_context.release();
  Shared().currentWriter = nullptr;
  (void)releaseDatabase;
  (void)toMemory;
  // Only an output that was written now counts as a conversion.
  const long long after = modificationTime(firstPage);
  if (after < 0 || after == before)
  {
    LogPrint("Output File Not Created", firstPage);
    return result < 0 ? result : -1;
  }
  return result < 0 ? result : 0;
}

void CDrawingConverter::ApplyLayerOptions()
{
  NyDbDatabase* database = databaseOf(m_pDatabase);
  if (!database) return;
  if (m_layersOnList.empty() && m_layersOffList.empty() && m_partOnList.empty() &&
      m_partOffList.empty())
    return;
  NyDbObjectPtr tableObject = database->getLayerTableId().openObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForWrite);
    NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(record.get());
    if (!layer) continue;
    const std::string layerName = toEscapedText(layer->getName());
    if (!m_layersOnList.empty())
      layer->setIsOff(!listed(m_layersOnList, layerName));
    else if (!m_layersOffList.empty())
    {
      if (listed(m_layersOffList, layerName)) layer->setIsOff(true);
    }
    else
    {
      if (listed(m_partOnList, layerName)) layer->setIsOff(false);
      if (listed(m_partOffList, layerName)) layer->setIsOff(true);
    }
  }
}

int CDrawingConverter::ProcessLayouts()
{
  LogVerbose("Convert", m_ViewMode);
  NyDbDatabase* database = databaseOf(m_pDatabase);
  if (!database) return -1;
  const bool modelEmpty = isEmptyBlock(database->getModelSpaceId(), true);
  const bool paperEmpty = isEmptyBlock(database->getPaperSpaceId(), false);
  const std::vector<PaperLayout> layouts = paperLayouts(database);
  int mode = m_ViewMode;
  if (mode == 11) mode = 1;
  if (m_LayoutName.iCompare(L"Model") == 0 || m_LayoutName.iCompare(L"ModelSpace") == 0)
  {
    mode = 1;
    m_LayoutName.empty();
  }
  if (mode == 2 && m_LayoutName.isEmpty() && !database->getTILEMODE())
  {
    m_LayoutName = nyDbLayoutManagerOf(database)->currentLayoutName(database, false);
    LogVerbose("Setting Paperspace to Active Layout", m_LayoutName);
  }
  if ((mode == 4 || mode == 10) && layouts.empty())
  {
    LogPrint("No PaperSpace Layouts in Drawing, using ModelSpace instead");
    mode = 1;
    if (modelEmpty)
    {
      LogPrint("ModelSpace is also empty - nothing to process");
      return -666;
    }
  }
  if (mode == 10)
  {
    if (!m_LayoutName.isEmpty()) LogPrint("Use of -first overrides Layout Name set using -layout");
    m_LayoutName.empty();
    for (const PaperLayout& layout : layouts)
    {
      if (isEmptyBlock(layout.blockId, true))
      {
        LogPrint("Skipping Empty Layout", layout.name);
        continue;
      }
      LogPrint("Processing First Layout", layout.name);
      m_LayoutName = layout.name;
      break;
    }
    if (m_LayoutName.isEmpty())
    {
      LogPrint("No Layouts Defined in file");
      return -672;
    }
  }
  const bool allUnits = mode == 3 || mode == 4 || mode == 6 || mode == 8 || mode == 9;
  const NyString stem = stemOf(m_OutputName);
  const NyString extension(m_OutputFormat == 1017 ? L".svgz" : L".svg");
  NyString pageFile = m_OutputName;
  if (m_OutputFormat >= 1016 && m_OutputFormat <= 1018) pageFile = stem + extension;

  if (!allUnits)
  {
    if (!m_LayoutName.isEmpty())
    {
      if (m_writer->GetPageCount() == 0) m_writer->AddPage(m_LayoutName, pageFile);
      return ProcessView(m_LayoutName, 2, true);
    }
    if (m_writer->GetPageCount() == 0) m_writer->AddPage(NyString(L"ModelSpace"), pageFile);
    if (modelEmpty && paperEmpty)
    {
      LogPrint("Drawing is Empty, halting processing");
      return -1;
    }
    return ProcessView(NyString(L"ModelSpace"), 1, true);
  }

  // One page per unit: model space first (when chosen and not empty), then every paper layout
  // that holds something, each in a file of its own beside the first.
  const bool withModel = (mode == 3 || mode == 8 || mode == 9) && !modelEmpty;
  std::vector<const PaperLayout*> chosen;
  for (const PaperLayout& layout : layouts)
  {
    if (isEmptyBlock(layout.blockId, true))
    {
      LogVerbose("Empty Layout", layout.name);
      continue;
    }
    chosen.push_back(&layout);
  }
  if (!withModel && chosen.empty())
  {
    LogPrint("Drawing is Empty, halting processing");
    return -1;
  }
  bool first = true;
  if (withModel)
  {
    m_writer->AddPage(NyString(L"ModelSpace"), pageFile);
    first = false;
  }
  for (const PaperLayout* layout : chosen)
  {
    m_writer->AddPage(layout->name,
                      first ? pageFile : stem + NyString(L"_Layout_") + layout->name + extension);
    first = false;
  }
  first = true;
  int result = 0;
  if (withModel)
  {
    m_LayoutName.empty();
    result = ProcessView(NyString(L"ModelSpace"), 1, first);
    first = false;
    if (result < 0)
    {
      LogVerbose("ERROR:  code ", result);
      return result;
    }
  }
  for (const PaperLayout* layout : chosen)
  {
    std::cout << "LayoutName: " << toEscapedText(layout->name) << std::endl;
    m_LayoutName = layout->name;
    LogVerbose("Converting Layout", layout->name);
    result = ProcessView(layout->name, 3, first);
    first = false;
    if (result < 0)
    {
      LogPrint("ERROR:  code ", result);
      return result;
    }
  }
  return result;
}

int CDrawingConverter::ProcessView(const NyString& name, int kind, bool firstPage)
{
  LogVerbose("ViewName", name);
  ViewportExtentsList.clear();
  SpaceExtents.clear();
  SpaceExtentsSet.clear();
  CurrentSpace = -1;
  LogVerbose("Define View", name);
  m_writer->DefineView(name, kind);
  LogVerbose("*****Convert To Vector By View");
  int result = ConvertToVectorByView(name);
  if (result < 0)
  {
    LogPrint("Error converting view", result);
    return result;
  }
  LogVerbose("Save View Settings");
  m_writer->SaveViewSettings();
  LogVerbose("Output Drawing");
  if (m_writer->FitViewsAndOutput(firstPage ? 1 : 0) != 0) result = -2020;
  LogVerbose("Garbage Collection");
  m_writer->ClearDrawingData();
  if (!g_compressedStem.isEmpty())
  {
    // The writer names its page file by the page name, without the extension.
    NyString page = m_writer->GetOutputFileName();
    if (page.getLength() > 4 && page.right(4).iCompare(L".svg") == 0)
      page = page.left(page.getLength() - 4);
    const NyString source = page + NyString(L".svg");
    m_writer->CompressFile(source, g_compressedStem + NyString(L".svgz"));
    std::remove(toEscapedText(source).c_str());
  }
  return result;
}

int CDrawingConverter::ConvertToVectorByView(const NyString& name)
{
  LogVerbose("ConvertToVectorByView");
  g_helper.release();
  PaperPageMapping = false;
  g_device->eraseAllViews();
  try
  {
    LogVerbose("Set View");
    SetView();
  }
  catch (const NyError& error)
  {
    LogPrint(">>> ERROR creating LayoutHelper", error.description());
    g_helper.release();
    PaperPageMapping = false;
    return static_cast<int>(error.code());
  }
  catch (...)
  {
    LogPrint("ERROR: Problem creating LayoutHelper");
    g_helper.release();
    PaperPageMapping = false;
    return -2002;
  }
  LogVerbose("Generate Drawing", g_helper ? 0 : 1);
  if (g_helper)
    g_helper->update();
  else
    g_device->update();
  LogVerbose("Release Layout Helper");
  g_helper.release();
  PaperPageMapping = false;
  LogVerbose("Exit ConvertToVectorByView");
  (void)name;
  return 0;
}

NyDbObjectId PaperLayoutToDraw(NyDbDatabase* database, const NyString& name)
{
  const NyDbObjectId layoutId = nyDbLayoutManagerOf(database)->layoutIdByName(database, name);
  NyDbObjectId blockId;
  if (!layoutId.isNull())
  {
    NyDbObjectPtr object = layoutId.openObject();
    if (NyDbLayout* layout = NyDbLayout::cast(object.get()))
      blockId = layout->getBlockTableRecordId();
  }
  if (!blockId.isNull() && blockId != database->getModelSpaceId()) return layoutId;
  // The active paper layout is the layout of the paper-space block.
  NyDbObjectId activeId;
  {
    NyDbObjectPtr object = database->getPaperSpaceId().openObject();
    if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get()))
      activeId = block->getLayoutId();
  }
  if (!activeId.isNull() && blockId != database->getModelSpaceId())
  {
    LogPrint("Layout Does Not Exist in Drawing, Using Active Layout", name);
    return activeId;
  }
  LogPrint("No Paperspace layouts in Drawing, Using Modelspace", name);
  return NyDbObjectId();
}

int CDrawingConverter::SetView()
{
  LogVerbose("In SetView", m_LayoutName);
  NyDbDatabase* database = databaseOf(m_pDatabase);
  collectLineTypes(database);
  modelSpaceFlag = false;
  if (m_LayoutName.isEmpty())
  {
    ProcessModelSpace(m_ViewName);
    return 0;
  }
  const NyDbObjectId layoutId = PaperLayoutToDraw(database, m_LayoutName);
  if (!layoutId.isNull())
  {
    LogVerbose("Process PaperSpace", m_LayoutName);
    ProcessPaperSpace(layoutId);
    return 0;
  }
  m_LayoutName.empty();
  ProcessModelSpace(NyString());
  return 0;
}

void CDrawingConverter::FitPageToExtents(NyGeExtents3d& extents, const char* space,
                                         NyInt64& pageWidth, NyInt64& pageHeight)
{
  if (!extents.isValidExtents()) extents.set(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  const NyGePoint3d minimum = extents.minPoint(), maximum = extents.maxPoint();
  double width = maximum.x - minimum.x, height = maximum.y - minimum.y;
  if (!(width > 0.0)) width = 1.0;
  if (!(height > 0.0)) height = 1.0;
  LogVerbose((std::string(space) + " Width").c_str(), width);
  LogVerbose((std::string(space) + " Height").c_str(), height);
  // The page size: the requested size fitted to the extents' aspect ratio, or the DPI's.
  pageWidth = m_ImageWidth;
  pageHeight = m_ImageHeight;
  computeViewSize(width, height, m_DPI, m_UnitFactor, m_MaxImageSize, pageWidth, pageHeight);
  if (pageWidth > 0 && pageHeight > 0)
    m_writer->SetPageSize(static_cast<double>(pageWidth), static_cast<double>(pageHeight));
  m_writer->SetViewWindow(minimum.x, minimum.y, maximum.x, maximum.y);
  // The page covers the extents, not only the end points of what is drawn (an arc reports its
  // ends alone).
  const double s = m_writer->coordinateScale;
  m_writer->UpdateExtents(true, minimum.x * s, minimum.y * s);
  m_writer->UpdateExtents(true, maximum.x * s, maximum.y * s);
}

void CDrawingConverter::ProcessPaperSpace(const NyDbObjectId& layoutId)
{
  NyDbDatabase* database = databaseOf(m_pDatabase);
  nyDbLayoutManagerOf(database)->setCurrentLayout(database, layoutId);
  NyGeExtents3d extents;
  if (!PaperLayoutExtents(layoutId, extents)) throw NyError(eInvalidInput);
  NyInt64 pageWidth = 0, pageHeight = 0;
  FitPageToExtents(extents, "PS", pageWidth, pageHeight);

  LogVerbose("Create pLayoutHelper");
  g_helper = setupActiveLayoutViews(g_device.get(), g_context.get());
  // The device works in tenths of an output unit.
  NyGsDCRect rectangle;
  rectangle.m_min.x = 0;
  rectangle.m_min.y = std::max<NyInt64>(10 * pageHeight, 10);
  rectangle.m_max.x = std::max<NyInt64>(10 * pageWidth, 10);
  rectangle.m_max.y = 0;
  g_helper->onSize(rectangle);
  NyGsPaperLayoutHelper* paper = NyGsPaperLayoutHelper::cast(g_helper.get());
  NySmartPtr<NyGsView> overall = paper ? paper->overallView() : NySmartPtr<NyGsView>();
  if (overall)
  {
    PaperDeviceToWorld = planarInverse(overall->worldToDeviceMatrix());
    PaperPageMapping = true;
  }
}

void CDrawingConverter::ProcessModelSpace(const NyString& viewName)
{
  modelSpaceFlag = true;
  LogVerbose("******************* In ProcessModelSpace *********************");
  LogVerbose("   ViewName", viewName);
  NyDbDatabase* database = databaseOf(m_pDatabase);
  // A page of a layout before may have left the drawing in paper space.
  if (!database->getTILEMODE()) database->setTILEMODE(true);
  // The drawing extents: the header's, or the model space's own when the header has none or
  // they do not cover the drawing.
  NyGeExtents3d extents;
  const NyGePoint3d headerMin = database->getEXTMIN(), headerMax = database->getEXTMAX();
  const bool headerSet = headerMin.x <= headerMax.x && headerMin.y <= headerMax.y;
  NyGeExtents3d geometric;
  NyResult geometricResult = eInvalidExtents;
  {
    NyDbObjectPtr object = database->getModelSpaceId().openObject();
    if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get()))
      geometricResult = block->geomExtents(geometric);
  }
  if (geometricResult == eOk && geometric.isValidExtents())
    extents = geometric;
  else if (headerSet)
    extents.set(headerMin, headerMax);
  NyInt64 pageWidth = 0, pageHeight = 0;
  FitPageToExtents(extents, "MS", pageWidth, pageHeight);
  const NyGePoint3d minimum = extents.minPoint(), maximum = extents.maxPoint();
  double width = maximum.x - minimum.x, height = maximum.y - minimum.y;
  if (!(width > 0.0)) width = 1.0;
  if (!(height > 0.0)) height = 1.0;

  // One view looking down on model space, drawing the model-space block.
  NySmartPtr<NyGsView> view = g_device->createView();
  g_device->addView(view.get());
  const NyGePoint3d target((minimum.x + maximum.x) / 2.0, (minimum.y + maximum.y) / 2.0, 0.0);
  view->setView(target + NyGeVector3d(0.0, 0.0, 1.0), target, NyGeVector3d(0.0, 1.0, 0.0),
                width * 1.02, height * 1.02);
  NyDbObjectPtr block = database->getModelSpaceId().openObject();
  if (NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(block.get()))
    view->addRootDrawable(record, nullptr);
}
