// DRAWEXTENTS: the extents writer (output format code 1019).
//
// It draws no picture. It writes a JSON file (extension ".extents") that gives, for every
// converted view, the view's frame in drawing units and how it maps onto a raster of the page
// size; for the model-space view it adds one record per circle, block reference and polyline
// of model space (and per multiline text once the drawing has that class) with the entity's
// world extents, its box in raster pixels and, for polylines, the raster position of every
// vertex. The views of all outputs of a run go into one "Views" array, and the whole document
// is rewritten (under a temporary name, then renamed) after every view, so the file on disk
// is always complete, valid JSON. Text from the drawing is escaped for JSON.
#ifndef QV_DRAWEXTENTS_H
#define QV_DRAWEXTENTS_H

#include "TRANS_BASE2.h"

#include "NyGePoint3d.h"

#include <iosfwd>
#include <string>

class NyDbEntity;
struct FIBITMAP;

class DRAWEXTENTS : public TRANS_BASE2
{
public:
  DRAWEXTENTS();
  ~DRAWEXTENTS() override = default;

  int BeginOutput() override;
  int EndOutput() override { return 0; }
  int OutputDrawing(bool) override;
  bool SupportsEllipses() override { return true; }
  int FixOutputName(NyString& name) override;
  int ClearHyperlink() override { return 0; }
  double ConvertLineWidth(double, int32_t, bool) override { return 0.0; }
  bool WriterFlagA() override { return true; }
  bool WriterFlagB() override { return false; }
  bool CanAddColors() override { return true; }
  int GetFormatCode() override { return 1019; }
  bool WriterFlagC() override { return true; }

  int ResetFile();
  // The drawing's model-space UCS origin; model-space coordinates are written relative to it.
  NyGePoint3d modelSpaceUcsOrigin;
  // Text of a multiline text for the "Contents" value: its format codes kept, "\n" as "\P".
  static std::string EscapeMTextContents(const NyString& contents);
  // The whole document as it stands.
  std::string Document() const;

  // Overlay marks on the picture loaded for this output (nothing without one). Coordinates are
  // pixels, y counting up from the bottom row; negative values mark nothing.
  void DrawDottedBox(uint8_t red, uint8_t green, uint8_t blue, int64_t x0, int64_t y0, int64_t x1,
                     int64_t y1);
  void DrawDottedLine(uint8_t red, uint8_t green, uint8_t blue, int64_t x0, int64_t y0, int64_t x1,
                      int64_t y1);
  // The picture beside the output: the output name with ".png" for its ".extents".
  std::string PictureName() const;

private:
  void SetPixel(uint8_t red, uint8_t green, uint8_t blue, int64_t x, int64_t y);
  void LoadPicture();
  void SaveAndReleasePicture();
  FIBITMAP* m_picture = nullptr;
  int64_t m_lastBox[4] = {0, 0, 0, 0}; // the raster box of the last extents written
  void WriteView(std::ostream& o, const VIEW_ENTRY& view);
  void WriteSections(std::ostream& o, double fx, double fy, double s, double H,
                     const NyGePoint3d& offset);
  void WriteExtents(std::ostream& o, const NyDbEntity& entity, double fx, double fy, double s,
                    double H, const NyGePoint3d& offset, bool endLine);
  bool WriteDocument();

  std::string m_views; // the view entries written so far, joined
  bool m_haveView = false;
};

#endif
