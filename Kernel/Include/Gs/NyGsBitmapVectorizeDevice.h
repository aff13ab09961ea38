// NyGsBitmapVectorizeDevice: the vectorizing device that draws into a 24-bit pixel buffer in
// memory and shows that buffer as a raster image, with the rasterizer its views write through;
// ExBitmapDevice and ExBitmap2ScreenDevice, the two devices of the bitmap module, with their
// property dictionaries; NyGsColorConverter, the colour hook a user may store on a device.
//
// The buffer holds three bytes a pixel (blue, green, red), rows padded to four bytes, the bottom
// row of the picture first. update() prepares it (size from the output rectangle, background
// fill) whenever the device is invalid and then lets every view draw. The raster face and the
// property dictionary are parts of the device: they count references on the device itself, so a
// face handed out keeps the whole device alive. One thread creates, updates and reads a device.
//
// Rasterizer coordinates: columns are x; points, lines and one-pixel discs go to row height - y,
// wider discs centre on row height - y - 1, and triangle scan line y lands on row
// height - 1 - y. Nothing is drawn outside the clip rectangle or where the clip mask holds 0;
// the routines never report errors.
#ifndef NY_GS_BITMAP_VECTORIZE_DEVICE_H
#define NY_GS_BITMAP_VECTORIZE_DEVICE_H

#include "Gs/NyGsBaseVectorizeDevice.h"
#include "NyArray.h"
#include "NyGiRasterImage.h"
#include "NyRxDictionary.h"
#include "Ge/NyGeMatrix3d.h"

class NyGeMatrix3d;
class NyGePoint3d;
class NyGeVector3d;
class NyRxVariant;

// A colour hook stored under "ColorConverter"; nothing in the kit implements it. Colours are
// red in bits 0-7, green 8-15, blue 16-23.
class NyGsColorConverter : public NyRxObject
{
public:
  virtual NyUInt32 convertColor(NyUInt32 color) = 0;
  // Whether the background is converted too.
  virtual bool convertBackgroundColor() = 0;
};

class NyGsBitmapVectorizeDevice : public NyGsBaseVectorizeDevice
{
public:
  NyGsBitmapVectorizeDevice();
  ~NyGsBitmapVectorizeDevice() override;

  // NyGsDevice
  void update(NyGsDCRect* updatedRect = nullptr) override;
  // The bitmap device draws without a graphics cache.
  NySmartPtr<NyGsModel> createModel() override;

  // A copy of a rectangle of the picture (corners in any order, y as the output rectangle
  // runs); with a view only what lies inside the view's area. Parts outside the device stay
  // zero. eInvalidInput for a rectangle without width or height.
  void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region) override;
  void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region, NyGsView* view);

  // The device as a raster image (24 bits, no copy); it counts references on the device.
  NyGiRasterImage* rasterImage() { return &m_rasterFace; }
  // The object stored under "ColorConverter" in the device's properties, borrowed; null when
  // there is none.
  NyGsColorConverter* colorConverter();

  NyUInt32 width() const { return m_width; }
  NyUInt32 height() const { return m_height; }
  NyUInt32 scanLineBytes() const { return m_scanLineSize; }
  const NyUInt8* pixels() const { return m_pPixels; }
  const NyGsDCRect& clipRect() const { return m_clipRect; }
  bool hiddenLineFlag() const { return m_hiddenLines; }
  void setHiddenLineFlag(bool on) { m_hiddenLines = on; }
  bool precisionFlag() const { return m_precision; }
  void setPrecisionFlag(bool on) { m_precision = on; }

  // The pixel rounding rule: floor(v), plus 1 when the fraction is at least 0.5.
  static NyInt64 roundPixel(double v);
  // True for the depths the rasterizer reads directly: 1, 4, 8, 24 and 32.
  static bool isDirectImage(const NyGiRasterImage* image);

  // Clip state. The rectangle is given in device coordinates (y up) and kept in rows.
  void setClipRectangle(NyInt64 x0, NyInt64 y0, NyInt64 x1, NyInt64 y1);
  void setClipMask(NyInt64 originX, NyInt64 originRow, NyInt32 width, NyInt32 height,
                   const NyUInt8* mask);
  void clearClipMask() { m_pMask = nullptr; }

  // Drawing routines; colours are red bits 0-7, green 8-15, blue 16-23, alpha 24-31.
  void drawPoint(NyInt64 x, NyInt64 y, NyUInt32 color);
  void drawLine(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1, NyUInt32 color);
  void drawSmoothLine(NyUInt32 color, double x0, double y0, double x1, double y1);
  void blendPixel(NyInt64 column, NyInt64 row, int red, int green, int blue, double coverage,
                  int alpha);
  void fillDisc(NyInt32 x, NyInt32 y, NyUInt32 color, double radius);
  void drawWideLine(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1, NyInt32 width, NyUInt32 color);
  void fillTriangle(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1, NyInt32 x2, NyInt32 y2,
                    NyUInt32 color);
  void fillGouraudTriangle(NyInt32 x0, NyInt32 y0, NyUInt32 color0, NyInt32 x1, NyInt32 y1,
                           NyUInt32 color1, NyInt32 x2, NyInt32 y2, NyUInt32 color2, int alpha);
  // Raster images. setSourceImage prepares the image's pixels and palette for the textured
  // triangles (eNotApplicable for depths other than 1, 4, 8, 24 and 32);
  // setSourceImageTransform also maps device points to image pixels through the image's frame
  // (origin and the vectors of one image width and height). releaseSourceImage lets it go.
  void setSourceImage(const NyGiRasterImage* image, bool transparencyEnabled);
  void setSourceImageTransform(const NyGiRasterImage* image, bool transparencyEnabled,
                               const NyGePoint3d& origin, const NyGeVector3d& uVector,
                               const NyGeVector3d& vVector);
  void releaseSourceImage();
  bool hasSourceImage() const { return m_srcImage.get() != nullptr; }
  // A triangle whose pixels come from the source image: the corner points through the image
  // transform, clamped at the image's edges.
  void fillTexturedTriangle(NyInt32 x0, NyInt32 y0, const NyGePoint3d& p0, NyInt32 x1, NyInt32 y1,
                            const NyGePoint3d& p1, NyInt32 x2, NyInt32 y2, const NyGePoint3d& p2,
                            int alpha);
  // The same with normalised texture coordinates per corner (used as given, or through the
  // image transform), wrapped or clamped.
  void fillMappedTriangle(NyInt32 x0, NyInt32 y0, const NyGePoint3d& t0, NyInt32 x1, NyInt32 y1,
                          const NyGePoint3d& t1, NyInt32 x2, NyInt32 y2, const NyGePoint3d& t2,
                          bool wrap, bool given, int alpha);

  // ORs 2 into the clip-mask bytes the triangle covers, its bottom row included.
  void fillMaskTriangle(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1, NyInt32 x2, NyInt32 y2);

protected:
  // The raster face: answers the pixel buffer; counts on the device.
  class RasterFace : public NyGiRasterImage
  {
  public:
    explicit RasterFace(NyGsBitmapVectorizeDevice* device) : m_pDevice(device) {}
    NyRxObject* queryX(const NyRxClass* protocolClass) const override;
    void addRef() override { m_pDevice->addRef(); }
    void release() override { m_pDevice->release(); }
    NyInt32 numRefs() const override { return m_pDevice->numRefs(); }
    NyUInt32 pixelWidth() const override { return m_pDevice->m_width; }
    NyUInt32 pixelHeight() const override { return m_pDevice->m_height; }
    NyUInt32 colorDepth() const override { return 24; }
    NyUInt32 numColors() const override { return 0; }
    NyUInt32 color(NyUInt32) const override { return 0; }
    NyUInt32 paletteDataSize() const override { return 0; }
    void paletteData(NyUInt8*) const override {}
    const NyUInt8* scanLines() const override { return m_pDevice->m_pPixels; }
    void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
    PixelFormatInfo pixelFormat() const override;
    NyUInt32 scanLinesAlignment() const override { return 4; }

  private:
    NyGsBitmapVectorizeDevice* m_pDevice;
  };

  // The bitmap update: prepares the buffer when the device is invalid, then the views draw.
  void bitmapUpdate(NyGsDCRect* updatedRect);
  void prepareBuffer();
  // The pixel write rule for one pixel already known to lie inside the clip rectangle.
  void writePixel(NyUInt8* pixel, NyUInt32 color, int alpha) const;
  bool maskAllows(NyInt64 column, NyInt64 row) const;
  // One span of a flat or Gouraud triangle on a scan line (columns already rounded).
  struct EdgeValues;
  void fillSpan(NyInt64 scanLine, double leftX, double rightX, const double* leftC,
                const double* rightC, bool gouraud, NyUInt32 color, int alpha);
  void scanTriangle(const NyInt32* xs, const NyInt32* ys, const NyUInt32* colors, bool gouraud,
                    NyUInt32 color, int alpha);
  // The 16.16 fixed-point path: splits the triangle along the clip rectangle while a clip line
  // crosses it (depth bounds the recursion), then walks its edges in fixed point.
  void scanTriangleFixed(const NyInt32* xs, const NyInt32* ys, const NyUInt32* colors, bool gouraud,
                         NyUInt32 color, int alpha, int depth);
  void rasterizeFixed(const NyInt32* xs, const NyInt32* ys, const NyUInt32* colors, bool gouraud,
                      NyUInt32 color, int alpha);
  void fillSpanFixed(NyInt64 scanLine, NyInt64 first, NyInt64 last, const NyInt64* leftC,
                     const NyInt64* rightC, bool gouraud, NyUInt32 color, int alpha);

  RasterFace m_rasterFace;
  NyUInt32 m_width = 0;
  NyUInt32 m_height = 0;
  NyUInt32 m_scanLineSize = 0;
  NyGsDCRect m_clipRect;
  NyArray<NyUInt8> m_buffer;
  NyUInt8* m_pPixels = nullptr;
  bool m_hiddenLines = false;
  bool m_precision = false;
  // Clip mask (the bytes stay owned by the view that sets them).
  NyInt64 m_maskX = 0;
  NyInt64 m_maskRow = 0;
  NyInt32 m_maskWidth = 0;
  NyInt32 m_maskHeight = 0;
  const NyUInt8* m_pMask = nullptr;
  // Source image of textured triangles.
  NyInt32 m_srcWidth = 0;
  NyInt32 m_srcHeight = 0;
  NyInt32 m_srcStride = 0;
  NyGiRasterImagePtr m_srcImage;
  NyArray<NyUInt8> m_srcCopy;
  const NyUInt8* m_srcLines = nullptr;
  NyArray<NyUInt32> m_srcPalette;
  NyGeMatrix3d m_imageTransform;
  int m_srcKind = 3;
  bool m_srcTransparent = false;
  bool m_srcRGB = false;
  int m_srcTransparencyKind = 0;
  // While a textured triangle is filled: its corners' texel coordinates and the addressing.
  bool m_texturing = false;
  bool m_textureWrap = false;
  const double* m_cornerUV = nullptr;
  void writeTexel(NyUInt8* pixel, double u, double v, int alpha) const;

  friend class RasterFace;
};

// A raster image that owns a copy of pixels taken from a device (a snapshot): rendered source,
// no transparency.
class NyGiSnapshotImageImpl : public NyGiRasterImage
{
public:
  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  NyUInt32 colorDepth() const override { return m_depth; }
  NyUInt32 numColors() const override { return m_palette.length(); }
  NyUInt32 color(NyUInt32 index) const override; // NyError_InvalidIndex past the palette
  NyUInt32 paletteDataSize() const override { return m_palette.length() * 4; }
  void paletteData(NyUInt8* bytes) const override;
  const NyUInt8* scanLines() const override { return m_pixels.getPtr(); }
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override { return m_format; }
  NyUInt32 scanLinesAlignment() const override { return m_alignment; }
  ImageSource imageSource() const override { return kRenderedSource; }
  int transparencyMode() const override { return 0; }

  NyArray<NyUInt8> m_pixels;
  NyUInt32 m_width = 0;
  NyUInt32 m_height = 0;
  NyUInt32 m_depth = 24;
  PixelFormatInfo m_format;
  NyArray<NyUInt32> m_palette;
  NyUInt32 m_alignment = 4;
};

// The settings shared by both bitmap devices and the dictionary face over them. Keys are looked
// up in the class's property table; values travel as NyRxVariant objects (the colour converter
// and the raster image as the objects themselves).
class NyCommonDeviceProps : public NyRxDictionary
{
public:
  // One property: its name and how it reads and writes the device.
  struct PropDesc
  {
    const wchar_t* name;
    NyRxObjectPtr (*getValue)(NyCommonDeviceProps& props);
    void (*putValue)(NyCommonDeviceProps& props, NyRxObject* value);
  };

  NyCommonDeviceProps() = default;

  // NyRxDictionary over the property table (unknown keys answer null, and refuse a value with
  // eInvalidInput; nothing can be removed: eNotApplicable).
  NyRxObjectPtr getAt(const NyString& key) const override;
  NyRxObjectPtr getAt(NyUInt32 id) const override;
  NyRxObjectPtr putAt(const NyString& key, NyRxObject* value, NyUInt32* id = nullptr) override;
  NyRxObjectPtr putAt(NyUInt32 id, NyRxObject* value) override;
  bool resetKey(NyUInt32 id, const NyString& newKey) override;
  NyRxObjectPtr remove(const NyString& key) override;
  NyRxObjectPtr remove(NyUInt32 id) override;
  bool has(const NyString& key) const override { return idAt(key) != kNoId; }
  bool has(NyUInt32 id) const override { return id < numEntries(); }
  NyUInt32 idAt(const NyString& key) const override;
  NyString keyAt(NyUInt32 id) const override;
  NyUInt32 numEntries() const override { return propertyCount(); }
  NyRxDictionaryIteratorPtr newIterator(int type = NyRx::kDictSorted) override;
  bool isCaseSensitive() const override { return true; }

  // The table of the concrete device: the ten common entries first.
  virtual const PropDesc* propertyTable() const = 0;
  virtual NyUInt32 propertyCount() const = 0;

  void setBlocksCache(bool on) { m_blocksCache = on; }
  bool blocksCache() const { return m_blocksCache; }
  void setDynamicSubEntHlt(bool on) { m_dynamicSubEntHlt = on; }
  bool dynamicSubEntHlt() const { return m_dynamicSubEntHlt; }
  void setMultithreadEnabled(bool on);
  bool multithreadEnabled() const { return (m_threadFlags & 1) != 0; }
  void setForcePartialUpdate(bool on);
  bool forcePartialUpdate() const { return (m_threadFlags & 2) != 0; }
  void setMaxRegenThreads(NyUInt16 count) { m_maxRegenThreads = count; }
  NyUInt16 maxRegenThreads() const { return m_maxRegenThreads; }
  void setColorConverter(NyRxObject* converter);
  NyRxObject* getColorConverter() const { return m_pColorConverter.get(); }
  // Without multithreading switched on here: one thread (no context's host services are asked).
  NyUInt16 regenThreadsFor(const NyRxObject* context) const;

  static const NyUInt32 kNoId = 0xFFFFFFFFu;
  static const PropDesc kCommonProps[10];

  bool m_doubleBuffer = true;
  bool m_drawSelection = false;
  bool m_drawDragging = false;
  bool m_blocksCache = false;
  bool m_dynamicSubEntHlt = false;
  NyUInt8 m_threadFlags = 0;
  NyUInt16 m_maxRegenThreads = 4;
  NyRxObjectPtr m_pColorConverter;
  double m_deviation = -1.0;
};

// The off-screen device of raster output: the requested bit depth ("BitPerPixel"), the pass that
// recovers transparency at 32 bits, and the finished picture ("RasterImage").
class ExBitmapDevice : public NyGsBitmapVectorizeDevice
{
public:
  ExBitmapDevice();
  ~ExBitmapDevice() override;

  NySmartPtr<NyRxDictionary> properties() override;
  void update(NyGsDCRect* updatedRect = nullptr) override;

  NyInt32 bitDepth() const { return m_bitDepth; }
  void setBitDepth(NyInt32 depth) { m_bitDepth = depth; }
  // The picture at the bit depth: above 24 the 32-bit image of the last update (null before
  // one), 24 the device's own raster face, below 24 null (no reduction to palettes here).
  NyGiRasterImagePtr outputImage();

  class Props : public NyCommonDeviceProps
  {
  public:
    explicit Props(ExBitmapDevice* device) : m_pDevice(device) {}
    void addRef() override { m_pDevice->addRef(); }
    void release() override { m_pDevice->release(); }
    NyInt32 numRefs() const override { return m_pDevice->numRefs(); }
    const PropDesc* propertyTable() const override;
    NyUInt32 propertyCount() const override { return 14; }
    ExBitmapDevice* device() const { return m_pDevice; }

  private:
    ExBitmapDevice* m_pDevice;
  };

private:
  Props m_props;
  NyInt32 m_bitDepth = 24;
  NyArray<NyUInt32> m_pixels32;
  NyGiRasterImagePtr m_image32;
};

// The plain device of the module's createDevice: the common settings, hidden lines and
// precision, no bit depth and no 32-bit pass.
class ExBitmap2ScreenDevice : public NyGsBitmapVectorizeDevice
{
public:
  ExBitmap2ScreenDevice();
  NySmartPtr<NyRxDictionary> properties() override;

  class Props : public NyCommonDeviceProps
  {
  public:
    explicit Props(ExBitmap2ScreenDevice* device) : m_pDevice(device) {}
    void addRef() override { m_pDevice->addRef(); }
    void release() override { m_pDevice->release(); }
    NyInt32 numRefs() const override { return m_pDevice->numRefs(); }
    const PropDesc* propertyTable() const override;
    NyUInt32 propertyCount() const override { return 12; }
    ExBitmap2ScreenDevice* device() const { return m_pDevice; }

  private:
    ExBitmap2ScreenDevice* m_pDevice;
  };

private:
  Props m_props;
};

#endif
