// NyGsBitmapVectorizeView: the view of the bitmap devices. It is at once the vectorizing view
// with its vectorizer and the end node of its own conveyor (a geometry simplifier): every
// primitive arrives in device coordinates, is reduced to polylines, triangles and points, and is
// rasterized into the device's pixel buffer with the drawing colour and lineweight that the
// current traits give. ExGsBitmapVectorizeView is the class the bitmap module makes;
// BitmapModule is that module ("WinBitmap.qxv").
//
// A view draws only while its device updates. A drawable that fails to draw is skipped and
// counted (drawErrors), so one bad object never stops the picture.
#ifndef NY_GS_BITMAP_VECTORIZE_VIEW_H
#define NY_GS_BITMAP_VECTORIZE_VIEW_H

#include "Gi/NyGiGeometrySimplifier.h"
#include "Gs/GsBaseInclude.h"
#include "Gs/NyGsBaseModule.h"
#include "NyRxModule.h"

#include <utility>
#include <vector>

class NyGsBitmapVectorizeDevice;
class NyGsColorConverter;

class NyGsBitmapVectorizeView : public NyGsBaseVectorizeViewDef, public NyGiGeometrySimplifier
{
public:
  NyGsBitmapVectorizeView();
  ~NyGsBitmapVectorizeView() override;

  // NyGsView: modes above 2 fall back to wireframe (1); hidden lines (2) only when the device
  // removes them in software.
  void setMode(RenderMode mode) override;
  // The device's snapshot, narrowed to this view's area.
  void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region) override;

  // Vectorizer.
  void beginViewVectorization() override;
  void endViewVectorization() override;
  void onTraitsModified() override;
  void reportDrawError(NyDbStub* drawableId, const NyError& error) override;

  // Simplifier outputs.
  void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) override;
  void polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                  const NyGeVector3d* normal = nullptr) override;
  void meshFacesOut(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices) override;
  void triangleOut(const NyInt32* indices, const NyGeVector3d* normal) override;
  // Text and shapes as the glyphs of their style's fonts, drawn like any other geometry.
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion = nullptr) override;
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* textStyle,
                 const NyGeVector3d* extrusion = nullptr) override;
  // Raster images: the image (converted when the rasterizer cannot read it directly or when it
  // is adjusted) becomes the device's source image for the boundary's triangles.
  bool initTexture(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                   const NyGiRasterImage* image, bool transparency, double brightness,
                   double contrast, double fade) override;
  void uninitTexture() override;
  void polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                     const NyCmEntityColor* colors = nullptr,
                     const NyCmTransparency* transparency = nullptr,
                     const NyGeVector3d* normals = nullptr,
                     const NyGeVector3d* extrusions = nullptr,
                     const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0) override;

  NyGsBitmapVectorizeDevice* bitmapDevice() const;
  // The drawing colour (red bits 0-7, green 8-15, blue 16-23, alpha 24-31) and lineweight in
  // pixels of the geometry being drawn.
  NyUInt32 drawingColor() const { return m_color; }
  NyInt32 lineweightPixels() const { return m_lineweight; }
  // A drawable that failed while drawing: its id (null for one without) and the error's text.
  struct DrawError
  {
    NyDbStub* id;
    NyString text;
  };
  const std::vector<DrawError>& drawErrors() const { return m_drawErrors; }

  // The colour and lineweight from the effective traits (or the plot style's record).
  void applyTraits();

protected:
  NyUInt32 m_color = 0xFF000000u;
  NyInt32 m_lineweight = 0;
  int m_endStyle = 2;
  int m_joinStyle = 2;
  bool m_pointsUseLineweight = true;
  bool m_lineSmoothing = false;
  bool m_transparency = true;
  bool m_lineweightLocked = false;
  std::vector<DrawError> m_drawErrors;
  // The viewport clip region as a mask of this view's rectangle (several views only).
  NyArray<NyUInt8> m_maskBytes;
  NyInt32 m_maskWidth = 0;
  NyInt32 m_maskHeight = 0;
  bool m_maskPass = false;

  // The device's colour converter (borrowed) and its four-entry cache (key, value).
  NyGsColorConverter* m_pConverter = nullptr;
  std::vector<std::pair<NyUInt32, NyUInt32>> m_cache;

private:
  void loadClipMask(NyGsBitmapVectorizeDevice& device);
  NyUInt32 cachedColor(NyUInt32 color);
};

class ExGsBitmapVectorizeView : public NyGsBitmapVectorizeView
{
};

// The bitmap device module: ExBitmapDevice for bitmap requests, ExBitmap2ScreenDevice for plain
// devices, ExGsBitmapVectorizeView for both.
class BitmapModule : public NyGsBaseModule
{
public:
  NySmartPtr<NyGsBaseVectorizeDevice> createDeviceObject() override;
  NySmartPtr<NyGsViewImpl> createViewObject() override;
  NySmartPtr<NyGsBaseVectorizeDevice> createBitmapDeviceObject() override;
  NySmartPtr<NyGsViewImpl> createBitmapViewObject() override;
};

// The name under which the program's static module table lists the module, and its creator.
extern const wchar_t kBitmapModuleName[]; // "WinBitmap.qxv"
NyRxModule* createBitmapModule(const NyString& moduleName);

#endif
