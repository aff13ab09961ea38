// PdfExportParams: what a caller asks of one PDF export (databases, layouts, paper, resolutions,
// colours, document information, flags), and PdfExportParamsHolder, the export run's validated
// copy with the document, the current page and content stream and the layer bookkeeping.
#ifndef PDF_EXPORT_PARAMS_H
#define PDF_EXPORT_PARAMS_H

#include "Gs/NyGsPageParams.h"
#include "NyArray.h"
#include "NyRxObject.h"
#include "NyStreamBuf.h"
#include "NyString.h"

#include <map>

class NyDbDatabase;
class NyDbStub;

namespace QS_PDF
{
class PDFDocument;
class PDFIContentCommands;
class PDFPageDictionary;
} // namespace QS_PDF

namespace QS_PDF_2D_EXPORT
{

// One text watermark of the parameters; page index -1 puts it on every page.
struct PdfWatermark
{
  NyString text;
  NyString fontName;
  NyUInt32 color = 0;
  int fontSize = 48;
  int opacity = 50;
  int position = 0;
  int pageIndex = -1;
  bool scaleToPage = false;
};

class PdfExportParams
{
public:
  // Bits of exportFlags.
  enum ExportFlags : NyUInt32
  {
    kEmbedTrueTypeFonts = 0x1,
    kTrueTypeAsGeometry = 0x2,
    kShxAsGeometry = 0x4,
    kLineMerging = 0x8,
    kLayers = 0x10,
    kHiddenLayers = 0x20,
    kFontOption = 0x40,
    kHiddenLineRemoval = 0x80,
    kBilevelCcitt = 0x100,
    kSecondImageFilter = 0x200,
    kHyperlinks = 0x400,
    kZoomToExtents = 0x800,
    kLinearize = 0x1000,
    kTransparency = 0x2000,
    kMeasure = 0x4000,
    kDefaultFlags = 0xB06
  };

  PdfExportParams() = default;

  NyDbDatabase* database() const { return m_database; }
  void setDatabase(NyDbDatabase* database) { m_database = database; }
  int version() const { return m_pdfVersion; }
  void setVersion(int version) { m_pdfVersion = version; }
  NyStreamBufPtr output() const { return m_outputStream; }
  void setOutput(const NyStreamBufPtr& stream) { m_outputStream = stream; }
  NyUInt32 exportFlags() const { return m_exportFlags; }
  void setExportFlags(NyUInt32 flags) { m_exportFlags = flags; }
  NyUInt32 textFlags() const { return m_textFlags; }
  void setTextFlags(NyUInt32 flags) { m_textFlags = flags; }
  int colorPolicy() const { return m_colorPolicy; }
  void setColorPolicy(int policy) { m_colorPolicy = policy; }
  int archived() const { return m_pdfaMode; }
  void setArchived(int mode) { m_pdfaMode = mode; }

  NyUInt16 geometryDpi() const { return m_vectorDpi; }
  // Kept when outside 72 to 40000.
  void setGeometryDpi(NyUInt16 dpi)
  {
    if (dpi > 71 && dpi <= 40000) m_vectorDpi = dpi;
  }
  NyUInt16 colorImagesDpi() const { return m_colorImageDpi; }
  // Kept when below 72 or above the geometry resolution.
  void setColorImagesDpi(NyUInt16 dpi)
  {
    if (dpi > 71 && dpi <= m_vectorDpi) m_colorImageDpi = dpi;
  }
  NyUInt16 bwImagesDpi() const { return m_monoImageDpi; }
  void setBwImagesDpi(NyUInt16 dpi)
  {
    if (dpi > 71 && dpi <= m_vectorDpi) m_monoImageDpi = dpi;
  }

  NyDbDatabase* m_database = nullptr;
  int m_pdfVersion = 17;
  NyStreamBufPtr m_outputStream;
  NyArray<NyString, NyObjectsAllocator<NyString>> layoutNames;
  NyArray<NyGsPageParams, NyObjectsAllocator<NyGsPageParams>> pageFormats;
  NyArray<NyDbDatabase*> layoutDatabases;
  NyUInt32 backgroundColor = 0xFFFFFF;
  const NyUInt32* palette = nullptr;
  NyUInt16 hatchRasterDpi = 72;
  NyUInt16 m_vectorDpi = 600;
  NyUInt16 m_colorImageDpi = 400;
  NyUInt16 m_monoImageDpi = 400;
  int solidHatchMode = 0;
  int gradientMode = 0;
  int patternHatchMode = 0;
  NyUInt32 m_exportFlags = kDefaultFlags;
  NyUInt32 m_textFlags = 0;
  int m_colorPolicy = 0;
  NyString title;
  NyString author;
  NyString subject;
  NyString keywords;
  NyString creator;
  NyString producer;
  NyArray<PdfWatermark, NyObjectsAllocator<PdfWatermark>> watermarks;
  bool clipRasterImages = true;
  bool useDctForImages = false;
  NyInt16 dctQuality = 50;
  bool upsampleImages = false;
  bool alternateExtents = false;
  int m_pdfaMode = 0;
  int prcMode = 0;
  int prcCompression = 0;
  NyRxObjectPtr prcContext;
  bool reserved1 = false;
  NyUInt32 reservedColor = 0xFFFFFF;
  int prcRenderMode = 0;
  int prcOption = 2;
  bool xobjectMode = false;
  bool shadedViewportSwitch = false;
  bool widenRgbImages = false;
  int rasterViewMode = 0;
  void* viewCallback = nullptr;
  bool cacheSwitch = false;
  bool deviceOption0 = false;
  bool reserved2 = false;
  bool blocksAsXObjects = false;
  bool moreBlocksAsXObjects = false;
  bool deviceOption20 = false;
  bool deviceOption19 = false;
  int permissions = 41;
  NyString userPassword;
  NyString ownerPassword;
  bool exportBookmarks = false;
  int geoMeasureMode = 0;
  NyInt16 fitOptions = 0;
};

// The export context every part of one run reads.
class PdfExportParamsHolder
{
public:
  PdfExportParamsHolder(QS_PDF::PDFDocument* document, void* fontOptimizer, void* type3Optimizer)
      : document(document), fontOptimizer(fontOptimizer), type3Optimizer(type3Optimizer)
  {
  }
  virtual ~PdfExportParamsHolder() = default;

  // Turns on and thaws every layer that is off or frozen, recording the names (the changes
  // live in the run's transactions).
  void collectHiddenLayers();
  void setFrozenLayersState(bool frozen);
  // 0 for a layer that was off or frozen when the export began (also with "||frozen"), else 1.
  int isLayerInitiallyVisible(const NyString& name) const;

  QS_PDF::PDFDocument* document;
  QS_PDF::PDFIContentCommands* contentCommands = nullptr;
  QS_PDF::PDFPageDictionary* currentPage = nullptr;
  PdfExportParams params;
  void* fontOptimizer;
  void* type3Optimizer;
  NyArray<NyString, NyObjectsAllocator<NyString>> hiddenLayerNames;
  // Layer ids by name; the layers are opened only while their state changes, so that drawing
  // can read them.
  std::map<NyString, NyDbStub*> frozenLayers;
  NyArray<NyString, NyObjectsAllocator<NyString>>* bookmarkNames = nullptr;
  void* bookmarkPositions = nullptr;
};

} // namespace QS_PDF_2D_EXPORT

#endif
