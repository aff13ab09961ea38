// CDrawingConverter::ConvertToRaster: the drawing through the bitmap device into an image file.
//
// The page is the model space: the device's view is zoomed onto the extents of the entities
// that would be drawn, the image size follows the DPI or the requested size, and the rendered
// picture goes to ProcessRasterImage.
#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiWorldDraw.h"
#include "Gs/NyGsBitmapVectorizeDevice.h"
#include "Gs/NyGsBitmapVectorizeView.h"
#include "NyAciPalette.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbEntity.h"
#include "NyDbHandle.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbLayoutManager.h"
#include "NyRxClass.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"
#include "NyGsLayoutHelper.h"
#include "NyRxDynamicLinker.h"
#include "NyRxSystemServices.h"
#include "NyStreamBuf.h"
#include "NyVariant.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace
{
const int kCalsFormat = 2101;
// The most pixels a page may have (three bytes each in the device, four in the encoder).
const double kMaxRasterPixels = 64.0 * 1024 * 1024;

// Draws every entity of a block (model space) as a nested drawable, so that each entity's
// traits and errors are its own.
class BlockContentsDrawable : public NyGiDrawable
{
public:
  void setBlock(const NyDbObjectId& blockId) { m_blockId = blockId; }
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    NyDbBlockTableRecordPtr block = NyDbBlockTableRecord::cast(m_blockId.openObject().get());
    if (!block) return true;
    for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      NyDbEntityPtr entity = it->entity();
      if (entity) worldDraw->geometry().draw(entity.get());
    }
    return true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}

private:
  NyDbObjectId m_blockId;
};

// True for an entity the page shows: visible, on a layer that is on and not frozen.
bool isShown(const NyDbEntity& entity)
{
  if (entity.visibility() != NyDb::kVisible) return false;
  NyDbObjectPtr layer = entity.layerId().openObject();
  const NyDbLayerTableRecord* record = NyDbLayerTableRecord::cast(layer.get());
  return !record || (!record->isOff() && !record->isFrozen());
}

// The union of the extents of the shown entities of a block; false when none has extents.
bool blockExtents(const NyDbObjectId& blockId, NyGeExtents3d& box)
{
  NyDbBlockTableRecordPtr block = NyDbBlockTableRecord::cast(blockId.openObject().get());
  if (!block) return false;
  bool any = false;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbEntityPtr entity = it->entity();
    if (!entity || !isShown(*entity)) continue;
    NyGeExtents3d extents;
    try
    {
      if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents()) continue;
    }
    catch (const NyError&)
    {
      continue;
    }
    // Extents that are not finite would make the page scale meaningless.
    if (!std::isfinite(extents.minPoint().x) || !std::isfinite(extents.maxPoint().x) ||
        !std::isfinite(extents.minPoint().y) || !std::isfinite(extents.maxPoint().y))
      continue;
    if (!any)
      box = extents;
    else
      box.addExt(extents);
    any = true;
  }
  return any;
}

// CALS output: every layer drawn with the default lineweight gets lineweight 0.
void prepareCalsLayers(NyDbDatabase* database)
{
  NyDbSymbolTablePtr table = NyDbSymbolTable::cast(database->getLayerTableId().openObject().get());
  if (!table) return;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr object = it->getRecordId().openObject(NyDb::kForWrite);
    NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
    if (layer && layer->lineWeight() == NyDb::kLnWtByLwDefault)
      layer->setLineWeight(NyDb::kLnWt000);
  }
}

// The layer that marks content for other outputs is never drawn into a picture.
void hideExtraLayer(NyDbDatabase* database)
{
  NyDbSymbolTablePtr table = NyDbSymbolTable::cast(database->getLayerTableId().openObject().get());
  if (!table) return;
  const NyDbObjectId id = table->getAt(NyString(L"vlmExtraLayerDoNotConvert"));
  if (id.isNull()) return;
  NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
  if (NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get())) layer->setIsOff(true);
}

// "class handle" of a drawable that failed to draw, for the log.
std::string describeEntity(NyDbStub* stub)
{
  if (!stub) return "drawable";
  const NyDbObjectId id(stub);
  std::string kind = "object";
  try
  {
    NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
    if (object) kind = toUtf8String(object->isA()->name());
  }
  catch (const NyError&)
  {
  }
  return kind + " " + toUtf8String(id.getHandle().ascii());
}

// The paper layout of that name (any letter case); else, for a name the drawing does not have,
// the active paper layout; null for an empty name, the model layout, or a drawing without one.
NyDbObjectId paperLayoutFor(NyDbDatabase* database, const NyString& name)
{
  if (name.isEmpty() || name.iCompare(L"Model") == 0 || name.iCompare(L"ModelSpace") == 0)
    return NyDbObjectId();
  return PaperLayoutToDraw(database, name);
}

NySmartPtr<NyRxVariant> int32Variant(NyInt32 value)
{
  return NyRxObjectImpl<NyRxVariant>::createObject(NyVariant(value));
}
} // namespace

int CDrawingConverter::ConvertToRaster(int, bool releaseDatabase, bool toMemory)
{
  LogVerbose("ConvertToRaster");
  int result = 0;
  NyDbDatabase* database = NyDbDatabase::cast(m_pDatabase.get());
  if (!database) return kNoDatabase;

  // CALS output draws default lineweights as the thinnest line.
  if (m_OutputFormat == kCalsFormat) prepareCalsLayers(database);

  NySmartPtr<NyGiContextForDbDatabase> context =
      NyRxObjectImpl<NyGiContextForDbDatabase>::createObject();

  // The plot-style table: a file that cannot be read is skipped without a word.
  bool plotStyles = false;
  if (!m_CTBFileName.isEmpty())
  {
    NyRxSystemServices* system = nyrxSystemServices();
    try
    {
      if (system && system->accessFile(m_CTBFileName, NyRx::kFileRead))
      {
        NyStreamBufPtr stream = system->createFile(m_CTBFileName, NyRx::kFileRead, 64, 3);
        if (!stream.isNull()) context->loadPlotStyleTable(stream.get());
        plotStyles = context->plotStyleTable() != nullptr;
      }
    }
    catch (const NyError&)
    {
      plotStyles = false;
    }
    if (plotStyles)
    {
      LogVerbose("CTB File", m_CTBFileName);
      database->setLWDISPLAY(true);
    }
  }

  NySmartPtr<NyGsDevice> device;
  try
  {
    NyRxModulePtr module = nyRxDynamicLinker()->loadModule(NyString(kBitmapModuleName), true);
    if (NyGsModule* gsModule = NyGsModule::cast(module.get()))
      device = gsModule->createBitmapDevice();
  }
  catch (const NyError&)
  {
    device = nullptr;
  }
  ExBitmapDevice* bitmap = dynamic_cast<ExBitmapDevice*>(device.get());
  if (!bitmap)
  {
    LogPrint("ERROR: Output Device is NULL");
    return -1;
  }

  if (m_OutputFormat == kCalsFormat) m_Background = m_Background == 0 ? 255 : 0;
  context->setDatabase(database, true);

  // Palette and background.
  bool dark = false;
  NyUInt32 background = 0x00FFFFFF;
  if (m_Background == 0)
  {
    dark = true;
    background = 0;
  }
  else if (m_Background == -1)
  {
    if (!database->getTILEMODE()) background = 0x00A8A8A8;
  }
  else if (m_Background != 255)
    background = 0x00A8A8A8;
  context->setPaletteBackground(dark ? 0 : 0x00FFFFFF);

  NyInt64 width = m_ImageWidth - 2 * static_cast<NyInt64>(m_Margin);
  NyInt64 height = m_ImageHeight - 2 * static_cast<NyInt64>(m_Margin);

  // A named paper layout is drawn through its layout helper: the sheet and a view per viewport.
  const NyDbObjectId layoutId = paperLayoutFor(database, m_LayoutName);
  NyGsLayoutHelperPtr helper;
  NySmartPtr<NyGsView> view;
  NySmartPtr<BlockContentsDrawable> modelSpace =
      NyRxObjectImpl<BlockContentsDrawable>::createObject();
  try
  {
    bitmap->setUserGiContext(context.get());
    bitmap->setLogicalPalette(dark ? nyAciPaletteDark() : nyAciPaletteLight(), 256);
    bitmap->setBackgroundColor(background);
    if (!layoutId.isNull())
    {
      nyDbLayoutManagerOf(database)->setCurrentLayout(database, layoutId);
      helper = setupActiveLayoutViews(bitmap, context.get());
      if (NyGsPaperLayoutHelper* paper = NyGsPaperLayoutHelper::cast(helper.get()))
        view = paper->overallView();
      if (!view) throw NyError(eInvalidInput);
    }
    else
    {
      view = bitmap->createView();
      bitmap->addView(view.get());
      // Lineweights (hundredths of a millimetre) show only where the drawing displays them, at
      // 96 pixels an inch; otherwise every line is one pixel wide.
      view->setLineweightToDcScale(database->getLWDISPLAY() ? 96.0 / 25.4 / 100.0 : 0.0);
      modelSpace->setBlock(database->getModelSpaceId());
      view->addRootDrawable(modelSpace.get(), nullptr);
    }
  }
  catch (const NyError& error)
  {
    LogPrint("ERROR creating LayoutHelper", error.description());
    return error.code();
  }
  catch (...)
  {
    LogPrint("ERROR: Problem creating LayoutHelper");
    return -2002;
  }

  // The page: the model-space extents, sized by the DPI or the requested size.
  NyGeExtents3d box;
  const bool haveBox = layoutId.isNull()
                           ? blockExtents(database->getModelSpaceId(), box)
                           : PaperLayoutExtents(layoutId, box) && box.isValidExtents();
  if (haveBox)
  {
    const double dx = std::fabs(box.maxPoint().x - box.minPoint().x);
    const double dy = std::fabs(box.maxPoint().y - box.minPoint().y);
    LogVerbose("DX", dx);
    LogVerbose("DY", dy);
    if (g_DebugOutput) std::cout << "dx: " << dx << "\ndy: " << dy << std::endl;
    // A size beyond any image is held at 1e12 here; the cap below brings it down.
    auto toSize = [](double v)
    { return v >= 1e12 ? NyInt64(1e12) : (v > 0.0 ? static_cast<NyInt64>(v) : NyInt64(0)); };
    if (m_DPI > 0)
    {
      LogPrint("Caluculating Width and Height Using DPI", m_DPI);
      width = toSize(m_DPI * dx + 0.5);
      height = toSize(m_DPI * dy + 0.5);
      if (g_DebugOutput) std::cout << "Width: " << width << "   Height: " << height << std::endl;
      if (m_OutputFormat == kCalsFormat && width % 8 != 0) width += 8 - width % 8;
    }
    else if (dy > 0.0)
    {
      const double r = dx / dy;
      if (r > 1.0) height = toSize(m_ImageWidth / r + 0.99);
      if (r < 1.0) width = toSize(m_ImageHeight * r + 0.99);
    }
    LogVerbose("Width", static_cast<long>(width));
    LogVerbose("Height", static_cast<long>(height));
    const double pixel = std::min(width > 0 ? dx / width : dx, height > 0 ? dy / height : dy);
    if (g_DebugOutput)
      std::cout << "xPixel Size: " << (width > 0 ? dx / width : dx)
                << "\nyPixel Size: " << (height > 0 ? dy / height : dy) << "\nPixel Size: " << pixel
                << "\nMinimum Extents: " << box.minPoint().x << "   " << box.minPoint().y
                << "\nMaximum Extents: " << box.maxPoint().x << "   " << box.maxPoint().y
                << std::endl;
    const int border = m_Margin > 0 ? m_Margin : 1;
    const double pad = border * pixel;
    m_Margin = 0;
    const double minX = box.minPoint().x - pad, maxX = box.maxPoint().x + pad;
    const double minY = box.minPoint().y - pad, maxY = box.maxPoint().y + pad;
    const NyGePoint3d target((minX + maxX) / 2, (minY + maxY) / 2, 0.0);
    // A page of no extent still gets a field: one pixel's worth.
    const double fieldWidth = std::max(maxX - minX, 1e-9);
    const double fieldHeight = std::max(maxY - minY, 1e-9);
    view->setView(target + NyGeVector3d(0, 0, 1), target, NyGeVector3d(0, 1, 0), fieldWidth,
                  fieldHeight);
  }

  // A page beyond the largest image side or pixel count is scaled down (keeping its shape)
  // before the device allocates it.
  const double maxSide = m_MaxImageSize > 0 ? m_MaxImageSize : 30000;
  double scale = 1.0;
  if (width > maxSide) scale = std::min(scale, maxSide / width);
  if (height > maxSide) scale = std::min(scale, maxSide / height);
  if (double(width) * double(height) * scale * scale > kMaxRasterPixels)
    scale = std::sqrt(kMaxRasterPixels / (double(width) * double(height)));
  if (scale < 1.0)
  {
    width = std::max<NyInt64>(1, static_cast<NyInt64>(width * scale));
    height = std::max<NyInt64>(1, static_cast<NyInt64>(height * scale));
    LogPrint("Raster size capped", std::to_string(width) + " x " + std::to_string(height));
  }
  if (width < 2 || height < 2)
  {
    LogPrint("ERROR: Problem Exporting the Raster Image", "empty page");
    return kWriterCannotBegin;
  }

  hideExtraLayer(database);

  NyGsDCRect rect;
  rect.m_min = {0, height - 1};
  rect.m_max = {width - 1, 0};
  NyGiRasterImagePtr image;
  try
  {
    bitmap->properties()->putAt(NyString(L"BitPerPixel"), int32Variant(24).get());
    if (helper)
    {
      helper->onSize(rect);
      helper->update();
    }
    else
    {
      bitmap->onSize(rect);
      bitmap->update();
    }
    NyRxObjectPtr value = bitmap->properties()->getAt(NyString(L"RasterImage"));
    image = NyGiRasterImagePtr(dynamic_cast<NyGiRasterImage*>(value.get()));
    if (NyGsBitmapVectorizeView* bitmapView = dynamic_cast<NyGsBitmapVectorizeView*>(view.get()))
      for (const NyGsBitmapVectorizeView::DrawError& error : bitmapView->drawErrors())
        LogPrint("ERROR drawing entity",
                 describeEntity(error.id) + ": " + toUtf8String(error.text));
  }
  catch (const NyError& error)
  {
    LogPrint("ERROR: Problem Exporting the Raster Image", error.description());
    image = nullptr;
  }
  if (!image)
  {
    // Without a picture nothing was written: the conversion failed.
    LogPrint("ERROR: Problem Exporting the Raster Image");
    result = kWriterCannotBegin;
  }
  else
  {
    LogVerbose("CtR Raster Width: ", static_cast<long>(image->pixelWidth()));
    LogVerbose("CtR Raster Height: ", static_cast<long>(image->pixelHeight()));
    result = ProcessRasterImage(image.get(), toMemory);
  }

  image = nullptr;
  helper = nullptr;
  if (view && layoutId.isNull())
  {
    view->eraseAllRootDrawables();
    bitmap->eraseAllViews();
  }
  view = nullptr;
  if (!layoutId.isNull()) bitmap->eraseAllViews();
  device = nullptr;
  context->setDatabase(nullptr, true);
  context = nullptr;
  if (releaseDatabase && m_databaseHeld)
  {
    LogVerbose("Release Database Pointer");
    m_databaseHeld = false;
    m_pDatabase = nullptr;
  }
  return result;
}
