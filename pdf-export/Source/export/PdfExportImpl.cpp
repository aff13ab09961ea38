// PdfExportImpl: one export run: transactions on the databases, the validation of the
// parameters, the document skeleton, the page loop that draws every layout through the export
// device, and the writing of the file (directly or through the re-writer).
#include "export/PdfExportImpl.h"

#include "export/PDF2dExportDevice.h"
#include "export/PDF2dExportGeometry.h"
#include "export/PdfExport.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Ge/NyGeContext.h"
#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyCmEntityColor.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbEntity.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbObjectIterator.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"
#include "NyTimeStamp.h"
#include "PDFContentStream.h"
#include "PDFOCGroupDictionary.h"
#include "PDFQpdfRewriter.h"
#include "PDFResourceDictionary.h"

#include <cmath>
#include <set>
#include <vector>

namespace QS_PDF_2D_EXPORT
{
using namespace QS_PDF;

namespace
{
constexpr double kMmToPoints = 2.8346456692913384;
constexpr double kMaxPagePoints = 14400.0;
// Nesting of block references drawn inside one another.
constexpr int kMaxBlockDepth = 64;

NySmartPtr<NyDbBaseDatabasePE> databaseService(NyRxObject* database)
{
  NyRxObject* answer = database ? database->queryX(NyDbBaseDatabasePE::desc()) : nullptr;
  if (!answer)
    throw NyError_NotThatKindOfClass(database ? database->isA() : nullptr,
                                     NyDbBaseDatabasePE::desc());
  NySmartPtr<NyDbBaseDatabasePE> pe;
  pe.attach(static_cast<NyDbBaseDatabasePE*>(answer));
  return pe;
}

NySmartPtr<NyDbBaseLayoutPE> layoutService(NyRxObject* layout)
{
  NyRxObject* answer = layout ? layout->queryX(NyDbBaseLayoutPE::desc()) : nullptr;
  if (!answer)
    throw NyError_NotThatKindOfClass(layout ? layout->isA() : nullptr, NyDbBaseLayoutPE::desc());
  NySmartPtr<NyDbBaseLayoutPE> pe;
  pe.attach(static_cast<NyDbBaseLayoutPE*>(answer));
  return pe;
}

// Round half away from zero for the media box (a half goes up, also below zero).
NyInt32 roundMediaValue(double v)
{
  if (std::fabs(v) >= 4503599627370496.0) return static_cast<NyInt32>(v);
  const double f = std::floor(v);
  return static_cast<NyInt32>(v - f >= 0.5 ? f + 1.0 : f);
}

// Draws the entities of a block in their stored order. Block references are drawn as their
// block under the reference's transform, with the reference's traits standing for "by block"
// inside, then their attributes; nesting is bounded and a block that contains itself is drawn
// once along each path.
class BlockContentsDrawable : public NyGiDrawable
{
public:
  static NySmartPtr<BlockContentsDrawable> create(const NyDbObjectId& blockId)
  {
    NySmartPtr<BlockContentsDrawable> drawable =
        NyRxObjectImpl<BlockContentsDrawable>::createObject();
    drawable->m_blockId = blockId;
    return drawable;
  }
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  void viewportDraw(NyGiViewportDraw*) const override {}
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    std::vector<NyDbStub*> path;
    drawBlock(worldDraw, m_blockId, path);
    return true;
  }

  static void drawBlock(NyGiWorldDraw* worldDraw, const NyDbObjectId& blockId,
                        std::vector<NyDbStub*>& path);
  // False for an entity on a layer that is off or frozen.
  static bool onVisibleLayer(const NyDbEntity* entity);

private:
  NyDbObjectId m_blockId;
};

// One block reference drawn through its block.
class BlockReferenceDrawable : public NyGiDrawable
{
public:
  BlockReferenceDrawable(NyDbBlockReference* reference, std::vector<NyDbStub*>* path)
      : m_pReference(reference), m_pPath(path)
  {
  }
  bool isPersistent() const override { return true; }
  NyDbStub* id() const override { return m_pReference->objectId(); }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    return m_pReference->setAttributes(traits);
  }
  void viewportDraw(NyGiViewportDraw*) const override {}
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    const NyDbObjectId blockId = m_pReference->blockTableRecord();
    {
      NyGiBaseVectorizer* vectorizer = dynamic_cast<NyGiBaseVectorizer*>(worldDraw);
      NyGiByBlockSaveStatePtr byBlock;
      if (vectorizer) byBlock = vectorizer->saveByBlockState();
      worldDraw->geometry().pushModelTransform(m_pReference->blockTransform());
      try
      {
        BlockContentsDrawable::drawBlock(worldDraw, blockId, *m_pPath);
      }
      catch (...)
      {
        worldDraw->geometry().popModelTransform();
        throw;
      }
      worldDraw->geometry().popModelTransform();
    }
    for (const NyDbObjectId& attributeId : m_pReference->attributeIds())
    {
      NyDbObjectPtr attribute = attributeId.openObject();
      if (NyDbEntity* entity = NyDbEntity::cast(attribute.get()))
        worldDraw->geometry().draw(entity);
    }
    return true;
  }
  void addRef() override {}
  void release() override {}

private:
  NyDbBlockReference* m_pReference;
  std::vector<NyDbStub*>* m_pPath;
};

bool BlockContentsDrawable::onVisibleLayer(const NyDbEntity* entity)
{
  const NyDbObjectId layerId = entity->layerId();
  if (layerId.isNull()) return true;
  NyDbObjectPtr object = layerId.openObject();
  const NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
  return !layer || (!layer->isOff() && !layer->isFrozen());
}

void BlockContentsDrawable::drawBlock(NyGiWorldDraw* worldDraw, const NyDbObjectId& blockId,
                                      std::vector<NyDbStub*>& path)
{
  if (blockId.isNull() || path.size() >= static_cast<size_t>(kMaxBlockDepth)) return;
  for (NyDbStub* open : path)
    if (open == blockId.stub()) return;
  NyDbObjectPtr object = blockId.openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return;
  path.push_back(blockId.stub());
  try
  {
    for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      if (worldDraw->regenAbort()) break;
      NyDbEntityPtr entity = it->entity();
      // Layers that are off or frozen hide their entities (a reference on such a layer hides
      // its whole block).
      if (!entity || !onVisibleLayer(entity.get())) continue;
      if (NyDbBlockReference* reference = NyDbBlockReference::cast(entity.get()))
      {
        BlockReferenceDrawable drawable(reference, &path);
        worldDraw->geometry().draw(&drawable);
      }
      else
        worldDraw->geometry().draw(entity.get());
    }
  }
  catch (...)
  {
    path.pop_back();
    throw;
  }
  path.pop_back();
}

// The 256 colours of a page on paper of the given colour: the drawing palette with its white
// entry drawn black on light paper.
void paperPalette(NyUInt32 background, NyUInt32 colors[256])
{
  const NyUInt32 r = background & 0xFF, g = (background >> 8) & 0xFF, b = (background >> 16) & 0xFF;
  const bool light = (r * 30 + g * 59 + b * 11) / 100 >= 128;
  for (int i = 0; i < 256; ++i)
    colors[i] = NyCmEntityColor::lookUpRGB(static_cast<NyUInt8>(i)) & 0x00FFFFFF;
  colors[7] = light ? 0x000000 : 0xFFFFFF;
  colors[0] = background & 0x00FFFFFF;
}
} // namespace

// --- Document skeleton ---------------------------------------------------------------------

void createPages(PDFDocument& document,
                 const NyArray<NyGsPageParams, NyObjectsAllocator<NyGsPageParams>>& papers,
                 const PdfExportParams& params)
{
  PDFPageNodeDictionaryPtr root;
  PDFPageNodeDictionary::createObject(root, &document, true);
  for (const NyGsPageParams& paper : papers)
  {
    PDFPageDictionaryPtr page;
    PDFPageDictionary::createObject(page, &document, true);
    PDFSmartPtr<PDFRectangle> box;
    PDFRectangle::createObject(box, &document, false);
    box->set(0, 0, roundMediaValue(paper.getPaperWidth()), roundMediaValue(paper.getPaperHeight()));
    page->setItem("MediaBox", box);
    PDFContentStreamPtr content;
    PDFContentStream::createObject(content, &document, true);
    PDFArrayPtr contents;
    PDFArray::createObject(contents, &document, false);
    contents->append(PDFObjectPtr(content));
    page->setItem("Contents", contents);
    if (params.archived() == 2)
    {
      content->setStrokeColorSpace(pdfNewName(&document, "DeviceRGB"));
      content->setFillColorSpace(pdfNewName(&document, "DeviceRGB"));
    }
    root->addPage(page);
  }
  PDFCatalogDictionaryPtr catalog;
  PDFCatalogDictionary::createObject(catalog, &document, true);
  document.setCatalog(catalog);
  catalog->setItem("Pages", root);
  catalog->setItem("PageLayout", pdfNewName(&document, "SinglePage"));
}

PDFObjectPtr createPagesResources(PDFDocument& document)
{
  PDFSmartPtr<PDFResourceDictionary> resources;
  PDFResourceDictionary::createObject(resources, &document, true);
  return resources;
}

void prependResolutionScale(PDFDocument& document, PDFPageDictionary* page,
                            const PdfExportParams& params)
{
  if (!page || params.xobjectMode) return;
  PDFArrayPtr contents = pdfFindAs<PDFArray>(page, "Contents");
  if (!contents) throw PdfException(6);
  if (contents->length() != 1) return;
  PDFContentStreamPtr scale;
  PDFContentStream::createObject(scale, &document, true);
  const double s = 72.0 / params.geometryDpi();
  scale->concatMatrix(s, 0, 0, s, 0, 0);
  contents->insertAt(0, PDFObjectPtr(scale));
}

NyAnsiString defaultPdfProducer()
{
  NyAnsiString text;
  text.format("Tessary PDF Export v%d.%d.%d.%d (v%d.%d.%d.%d)", 24, 1, 0, 0, 24, 1, 0, 0);
  return text;
}

void setDocumentInformation(PDFDocument& document, const PdfExportParams& params)
{
  PDFDocumentInformationPtr info;
  PDFDocumentInformation::createObject(info, &document, true);
  const struct
  {
    const char* key;
    const NyString* text;
  } entries[] = {{"Title", &params.title},     {"Author", &params.author},
                 {"Subject", &params.subject}, {"Keywords", &params.keywords},
                 {"Creator", &params.creator}, {"Producer", &params.producer}};
  for (const auto& entry : entries)
  {
    PDFTextStringPtr text;
    if (!entry.text->isEmpty())
    {
      PDFTextString::createObject(text, &document, *entry.text, false);
      text->m_escape = true;
    }
    else if (std::string(entry.key) == "Producer")
      PDFTextString::createObject(text, &document, defaultPdfProducer(), false);
    else
      continue;
    info->setItem(entry.key, text);
  }
  NyTimeStamp now;
  now.getUniversalTime();
  PDFSmartPtr<PDFDate> date;
  PDFDate::createObject(date, &document, false);
  date->setDate(now, 0, 0);
  info->setItem("CreationDate", date);
  document.setInfo(info);
}

void addPaletteColorSpace(const NyUInt32* colors, NyUInt32 count, PDFDocument& document)
{
  (void)colors;
  (void)count;
  (void)document;
  // Colours are written as RGB values; no page asks for the indexed space.
}

// --- Run base --------------------------------------------------------------------------------

CPdfExportImplBase::~CPdfExportImplBase()
{
  rollbackDatabases();
}

NyUInt32 CPdfExportImplBase::registerDatabases(const PdfExportParams& params)
{
  if (!params.layoutDatabases.isEmpty())
  {
    for (NyDbDatabase* database : params.layoutDatabases)
    {
      if (!database) return exNullDatabase;
      registerDatabase(database);
    }
    return exOk;
  }
  if (!params.database()) return exNullDatabase;
  registerDatabase(params.database());
  return exOk;
}

void CPdfExportImplBase::registerDatabase(NyDbDatabase* database)
{
  if (!database || m_databases.count(database)) return;
  databaseService(database)->startTransaction(database);
  m_databases.insert(database);
}

void CPdfExportImplBase::rollbackDatabases()
{
  for (NyDbDatabase* database : m_databases)
  {
    try
    {
      databaseService(database)->abortTransaction(database);
    }
    catch (...)
    {
    }
  }
  m_databases.clear();
}

NyUInt32 CPdfExportImplBase::readPageFormatFromLayout(NyRxObject* layout, NyGsPageParams& format)
{
  NySmartPtr<NyDbBaseLayoutPE> pe = layoutService(layout);
  if (pe->getCanonicalMediaName(layout).isEmpty()) return exCannotRestorePageParams;
  double w = 0, h = 0;
  pe->getPaperSize(layout, w, h);
  const double left = pe->getLeftMargin(layout), right = pe->getRightMargin(layout);
  const double bottom = pe->getBottomMargin(layout), top = pe->getTopMargin(layout);
  const int rotation = pe->getPlotRotation(layout);
  const double tol = nyGeZeroTol.equalPoint();
  auto acceptable = [&](double pw, double ph, double l, double r, double b, double t)
  {
    return !(pw < tol - 1e-10 || ph < tol - 1e-10 || l < -1e-10 || r < -1e-10 || b < -1e-10 ||
             t < -1e-10 || pw - tol <= l + r || ph - tol <= b + t);
  };
  if (rotation == 1 || rotation == 3)
  {
    if (acceptable(h, w, bottom, top, left, right)) format.setRaw(h, w, bottom, top, left, right);
  }
  else if (acceptable(w, h, left, right, bottom, top))
    format.setRaw(w, h, left, right, bottom, top);
  return exOk;
}

NyUInt32 CPdfExportImplBase::validateParams(PdfExportParamsHolder& holder,
                                            const PdfExportParams& source)
{
  holder.params = source;
  PdfExportParams& params = holder.params;
  NyUInt32 flags = params.exportFlags();
  if (params.prcMode != 0 && (flags & PdfExportParams::kHiddenLineRemoval)) return exPrcWithHlr;

  int version = params.version();
  if (version < 14) version = 14;
  if ((flags & PdfExportParams::kMeasure) && version < 17)
    version = 17;
  else
  {
    if (version == 14 && (flags & (PdfExportParams::kLayers | PdfExportParams::kHiddenLayers)))
      version = 15;
    if ((version == 14 || version == 15) && !params.watermarks.isEmpty()) version = 16;
  }
  params.setVersion(version);

  if (params.prcMode != 0)
  {
    params.cacheSwitch = false;
    if (params.archived() != 0) return exInternalError;
    if (params.version() < 17) params.setVersion(17);
    // No PRC export service exists in this system.
    return exPrcServiceMissed;
  }
  if (!params.database() && params.layoutDatabases.isEmpty()) return exNullDatabase;
  if (params.output().isNull()) return exNullOutputStream;
  if (params.hatchRasterDpi == 0 || params.colorImagesDpi() == 0 || params.bwImagesDpi() == 0)
    return exInvalidDpi;

  if (params.layoutNames.isEmpty())
  {
    if (!params.database()) return exNullDatabase;
    NyDbDatabase* database = params.database();
    NySmartPtr<NyDbBaseDatabasePE> pe = databaseService(database);
    NyRxObjectPtr layout = pe->openDrawable(pe->getCurrentLayoutId(database));
    if (layout.isNull()) throw NyError(eNullObjectId);
    params.layoutNames.append(layoutService(layout.get())->getName(layout.get()));
    if (params.pageFormats.isEmpty())
    {
      NyGsPageParams format;
      try
      {
        readPageFormatFromLayout(layout.get(), format);
      }
      catch (...)
      {
      }
      params.pageFormats.append(format);
    }
  }
  else
  {
    for (NyUInt32 i = 0; i < params.layoutNames.length(); ++i)
    {
      if (!params.layoutDatabases.isEmpty())
      {
        if (i >= params.layoutDatabases.length()) throw NyError(eInvalidIndex);
        params.setDatabase(params.layoutDatabases[i]);
      }
      NyDbDatabase* database = params.database();
      if (!databaseService(database)->findLayoutNamed(database, params.layoutNames[i]))
        return exLayoutNotFound;
    }
  }

  const NyUInt32 layouts = params.layoutNames.length();
  if (flags & PdfExportParams::kZoomToExtents)
  {
    const NyUInt32 n = params.pageFormats.length();
    if (n != 1 && n != layouts) return exLayoutsPagesMismatch;
    for (NyGsPageParams& format : params.pageFormats)
      format.scale(kMmToPoints);
    while (params.pageFormats.length() < layouts)
      params.pageFormats.append(NyGsPageParams(params.pageFormats[0]));
  }
  else
  {
    while (params.pageFormats.length() > layouts)
      params.pageFormats.removeLast();
    while (params.pageFormats.length() < layouts)
      params.pageFormats.append(NyGsPageParams());
    for (NyUInt32 i = 0; i < layouts; ++i)
    {
      if (!params.layoutDatabases.isEmpty()) params.setDatabase(params.layoutDatabases[i]);
      NyDbDatabase* database = params.database();
      NyRxObjectPtr layout =
          databaseService(database)->openLayoutNamed(database, params.layoutNames[i]);
      if (layout.isNull() || readPageFormatFromLayout(layout.get(), params.pageFormats[i]) != exOk)
        return exCannotRestorePageParams;
      params.pageFormats[i].scale(kMmToPoints);
    }
  }
  for (const NyGsPageParams& format : params.pageFormats)
    if (format.getPaperWidth() > kMaxPagePoints || format.getPaperHeight() > kMaxPagePoints)
      return exInvalidPageParams;

  if (!(flags & PdfExportParams::kLayers)) flags &= ~PdfExportParams::kHiddenLayers;
  params.setExportFlags(flags);
  if (flags & PdfExportParams::kHiddenLayers) holder.collectHiddenLayers();

  if (params.archived() == 2 && params.version() < 17) params.setVersion(17);
  if (params.archived() == 1)
  {
    params.setVersion(14);
    params.useDctForImages = true;
    params.dctQuality = 40;
    flags &= ~(PdfExportParams::kLayers | PdfExportParams::kHiddenLayers |
               PdfExportParams::kSecondImageFilter | PdfExportParams::kTransparency |
               PdfExportParams::kMeasure);
    flags |= PdfExportParams::kBilevelCcitt;
    params.setExportFlags(flags);
    if (!params.pageFormats.isEmpty())
    {
      const NyGsPageParams& first = params.pageFormats[0];
      const double f = std::max(first.getPaperWidth(), first.getPaperHeight());
      const double p = f * params.geometryDpi() / 72.0;
      if (p > 32000.0)
      {
        int d = static_cast<NyUInt16>(params.geometryDpi() / (p / 32000.0));
        if (d > 200) d = d - 100 - ((d - 100) % 100);
        if (d < 72) d = 72;
        if (d <= 40000)
        {
          params.m_vectorDpi = static_cast<NyUInt16>(d);
          if (params.m_colorImageDpi > d) params.m_colorImageDpi = static_cast<NyUInt16>(d);
          if (params.m_monoImageDpi > d) params.m_monoImageDpi = static_cast<NyUInt16>(d);
        }
      }
    }
  }
  if (params.archived() != 0 && !(params.exportFlags() & PdfExportParams::kTrueTypeAsGeometry))
    params.setExportFlags((params.exportFlags() & ~PdfExportParams::kFontOption) |
                          PdfExportParams::kEmbedTrueTypeFonts);
  QS_PDF_HELPER_FUNCS::clearLayerNames();
  return exOk;
}

NyUInt32 CPdfExportImplBase::exportLayouts(PdfExportParamsHolder& holder, bool intoXObject)
{
  PdfExportParams& params = holder.params;
  PDFDocument* document = holder.document;
  PDFPageNodeDictionaryPtr pages =
      pdfFindAs<PDFPageNodeDictionary>(document->catalog().get(), "Pages");
  if (!pages) throw PdfException(6);
  const NyUInt32 dpi = params.geometryDpi();
  const double toDevice = dpi / 72.0;

  for (NyUInt32 i = 0; i < params.layoutNames.length(); ++i)
  {
    if (!params.layoutDatabases.isEmpty())
    {
      if (i >= params.layoutDatabases.length()) throw NyError(eInvalidIndex);
      params.setDatabase(params.layoutDatabases[i]);
    }
    NyDbDatabase* database = params.database();
    NySmartPtr<NyDbBaseDatabasePE> pe = databaseService(database);

    NyRxObjectPtr contextObject = pe->createGiContext(database);
    NyGiContextForDbDatabase* context = NyGiContextForDbDatabase::cast(contextObject.get());
    if (context) context->setPlotGeneration(true);
    try
    {
      pe->setCurrentLayout(database, params.layoutNames[i]);
    }
    catch (const NyError&)
    {
      // The layout is drawn from its own block whether or not it could be made current.
    }

    if (!intoXObject)
    {
      PDFArrayPtr kids = pages->kids();
      if (!kids || i >= kids->length()) throw NyError(eInvalidIndex);
      PDFPageDictionary* page = dynamic_cast<PDFPageDictionary*>((*kids)[i].get());
      if (!page) throw NyError(eInvalidIndex);
      holder.currentPage = page;
      prependResolutionScale(*document, page, params);
      PDFArrayPtr contents = pdfFindAs<PDFArray>(page, "Contents");
      if (!contents) throw PdfException(6);
      if (contents->isEmpty()) throw NyError(eInvalidIndex);
      holder.contentCommands = dynamic_cast<PDFContentStream*>(contents->last().get());
    }

    PDF2dExportDevicePtr device = PDF2dExportDevice::createObject();
    device->eraseAllViews();
    device->setExportContext(&holder);
    if (context) device->setUserGiContext(context);

    // Palette.
    NyUInt32 colors[256];
    if (params.palette)
      for (int k = 0; k < 256; ++k)
        colors[k] = params.palette[k];
    else
      paperPalette(params.backgroundColor, colors);
    device->setLogicalPalette(colors, 256);
    device->setBackgroundColor(params.backgroundColor);

    // The layout and its block.
    NyRxObjectPtr layoutObject = pe->openLayoutNamed(database, params.layoutNames[i]);
    if (layoutObject.isNull()) return exInvalidOverallViewport;
    NySmartPtr<NyDbBaseLayoutPE> layoutPE = layoutService(layoutObject.get());
    const NyDbObjectId blockId(layoutPE->getBlockTableRecordId(layoutObject.get()));
    const bool lineweights = layoutPE->printLineweights(layoutObject.get());
    layoutObject.release();

    // Page set-up: the page in device units, the printable area inside the margins.
    NyGsPageParams& format = params.pageFormats[i];
    format.scale(toDevice);
    const NyInt64 width = static_cast<NyInt64>(std::llround(format.getPaperWidth()));
    const NyInt64 height = static_cast<NyInt64>(std::llround(format.getPaperHeight()));
    NyGsDCRect pageRect;
    pageRect.m_min = NyGsDCPoint{0, 0};
    pageRect.m_max = NyGsDCPoint{width, height};
    device->onSize(pageRect);
    const double x1 = format.getLeftMargin(), x2 = width - format.getRightMargin();
    const double y1 = format.getBottomMargin(), y2 = height - format.getTopMargin();
    if (x2 <= x1 || y2 <= y1 || width <= 0 || height <= 0) return exInvalidOverallViewport;
    NyArray<NyGePoint2d> area;
    area.append(NyGePoint2d(x1, y2));
    area.append(NyGePoint2d(x1, y1));
    area.append(NyGePoint2d(x2, y1));
    area.append(NyGePoint2d(x2, y2));
    device->setPrintableArea(area);
    device->setPageLineweightScale(lineweights ? dpi / 25.4 * 0.01 : 0.0);

    NySmartPtr<NyGsView> created = device->createView();
    device->addView(created.get());
    PDF2dExportView* view = static_cast<PDF2dExportView*>(created.get());
    device->onSize(pageRect);
    if (context) view->setUserGiContext(context);
    view->setViewport(NyGePoint2d(x1 / width, y1 / height), NyGePoint2d(x2 / width, y2 / height));
    NySmartPtr<BlockContentsDrawable> contents = BlockContentsDrawable::create(blockId);
    view->addRootDrawable(contents.get(), nullptr);

    // Zoom to the extents of what the layout draws, centred in the printable area.
    view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d::originPoint, NyGeVector3d::unitY, 1, 1);
    NyGeBoundBlock3d box;
    NyGePoint3d lo(0, 0, 0), hi(1, 1, 0);
    if (view->NyGsBaseVectorizeView::viewExtents(box)) box.getMinMaxPoints(lo, hi);
    const double ew = std::max(hi.x - lo.x, 1e-9), eh = std::max(hi.y - lo.y, 1e-9);
    const double pw = x2 - x1, ph = y2 - y1;
    const double scale = std::min(pw / ew, ph / eh);
    const NyGePoint3d target((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
    view->setView(target + NyGeVector3d::unitZ, target, NyGeVector3d::unitY, pw / scale,
                  ph / scale);

    device->update();
    device->eraseAllViews();
    holder.currentPage = nullptr;
    holder.contentCommands = nullptr;
  }
  return exOk;
}

// --- The file export -----------------------------------------------------------------------

CPdfExportImpl::CPdfExportImpl() : m_holder(&m_document, nullptr, nullptr) {}

CPdfExportImpl::~CPdfExportImpl()
{
  m_document.dropAllReferences();
}

bool CPdfExportImpl::useRewriter(int version) const
{
  const PdfExportParams& params = m_holder.params;
  if (params.exportFlags() & PdfExportParams::kLinearize) return true;
  const bool password = !params.userPassword.isEmpty() || !params.ownerPassword.isEmpty();
  return password && version > 12;
}

NyUInt32 CPdfExportImpl::initialize(const PdfExportParams& params)
{
  NyUInt32 result = registerDatabases(params);
  if (result != exOk) return result;
  result = validateParams(m_holder, params);
  if (result != exOk) return result;
  const PdfExportParams& p = m_holder.params;
  m_document.m_flateStreams = true;
  m_document.m_asciiHexStreams = false;
  m_document.m_dctImages = p.useDctForImages;
  m_document.setArchive(p.archived() != 0);
  m_document.prepareOutput(p.output().get());
  m_document.setPostProcessed(useRewriter(p.version()));
  return exOk;
}

NyUInt32 CPdfExportImpl::run()
{
  PdfExportParams& params = m_holder.params;
  createPages(m_document, params.pageFormats, params);
  setDocumentInformation(m_document, params);
  PDFObjectPtr resources = createPagesResources(m_document);
  PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(m_document.catalog().get(), "Pages");
  if (!pages) throw PdfException(6);
  pages->setItem("Resources", resources);
  return exportLayouts(m_holder, false);
}

NyUInt32 CPdfExportImpl::writeFile()
{
  const PdfExportParams& params = m_holder.params;
  const int code = params.version() >= 10 && params.version() <= 17 ? params.version() : 0;
  if (code == 0) return exUnsupportedVersion;
  PDFVersion version(code);
  PDFIStreamPtr stream;
  PDFIStream::createObject(stream);
  if (!useRewriter(code))
  {
    stream->setStreamBuf(params.output());
    m_document.write(stream.get(), &version);
    stream->releaseStreamBuf();
    return exOk;
  }
  NyStreamBufPtr memory = NyMemoryStream::createNew(2048);
  stream->setStreamBuf(memory);
  m_document.write(stream.get(), &version);
  stream->releaseStreamBuf();
  QS_PDF_HELPER_FUNCS::PdfPermissions permissions;
  for (int bit = 0; bit < 7; ++bit)
    permissions.flags[bit] = (params.permissions >> bit) & 1;
  memory->rewind();
  const NyResult result = QS_PDF_HELPER_FUNCS::rewriteWithQpdf(
      memory, params.output(), (params.exportFlags() & PdfExportParams::kLinearize) != 0,
      params.userPassword, params.ownerPassword, permissions, version);
  if (result != eOk) throw NyError(result);
  return exOk;
}

} // namespace QS_PDF_2D_EXPORT
