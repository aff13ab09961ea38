// DRAWSIMPLESVG: the simplified SVG writer (output format code 1018).
//
// It writes one plain SVG file per view straight to disk through SFILE: XML declaration, a
// root element sized to the view, a style block with the stroke-width and line-type classes,
// a metadata block with the viewer's JSON texts, one main group holding one group per layer
// colour, and the closing tags. Elements are kept short: classes instead of repeated styles,
// relative path commands, merged paths of equal style. Text from the drawing is escaped for
// XML wherever it is written.
#ifndef QV_DRAWSIMPLESVG_H
#define QV_DRAWSIMPLESVG_H

#include "SFILE.h"
#include "TRANS_BASE2.h"

#include <string>
#include <vector>

class DRAWSIMPLESVG : public TRANS_BASE2, public SFILE
{
public:
  DRAWSIMPLESVG();
  ~DRAWSIMPLESVG() override = default;

  int OutputDrawing(bool keepPlainName) override;
  bool SupportsEllipses() override { return true; }
  int FixOutputName(NyString& name) override;
  int OpenPageFile() override;
  int SetHyperlink(const NyString&, const NyString&) override { return 0; }
  double ConvertLineWidth(double width, int32_t viewport, bool absolute) override;
  bool WriterFlagA() override { return true; }
  bool WriterFlagB() override { return false; }
  bool CanAddColors() override { return true; }
  int GetFormatCode() override { return 1018; }
  bool WriterFlagC() override { return false; }

  int ResetFile();
  int BeginPage();
  void OutputHeader(VIEW_ENTRY& view);
  int OutputTrailer();
  void BuildLineWidthClasses();
  std::string LineWidthClassName(double width);
  bool LineTypeDashArray(const NyString& name, std::string& text, double scale);
  void OutputLayers(VIEW_ENTRY& view);
  void OutputColorGroups(std::list<LAYER_ENTRY>& layers);
  void OutputFill(const std::vector<POLYLINE_ELEMENT>& fills);
  void OutputPath(const std::vector<POLYLINE_ELEMENT>& polylines);
  void OutputLines(const std::vector<LINE_ELEMENT>& lines);
  void OutputPoints(const std::vector<NyGePoint2d>& points);
  void OutputArcs(const std::vector<ARC_ELEMENT>& arcs);
  bool OutputCircles(std::vector<CIRCLE_ELEMENT>& circles);
  bool OutputCirclesOfWidth(std::vector<CIRCLE_ELEMENT>& circles, double width);
  void OutputText(std::list<FONT_ENTRY> fonts);
  void OutputTextItems(const std::vector<TEXT_ELEMENT>& items);
  void OutputEmbeddedImages(const std::vector<IMAGE_ELEMENT>& images);

  std::ostream* pageStream = nullptr;
  NyString originalBasePath;
  NyString basePath;
  int32_t layoutCounter = 0, viewCounter = 0, pageCounter = 0;
  std::string idPostfix;
  std::string groupColor;
  int64_t elementCounter = 0;
  std::string buildingName, floorName;
  // The page factor of dash lengths, set by every header.
  double dashScaleFactor = 1.0;

  // Opens the page under a temporary name; CloseOutput renames it into place (0) or removes it
  // when it could not be written completely (1).
  int OpenOutput(const std::string& path);
  int CloseOutput();

private:
  std::string finalPath, temporaryPath;
  std::string NextId();
  std::string StrokeWidthClass(const ELEMENT& element);
  std::string DashArrayAttribute(const ELEMENT& element);
  std::string LineTypeClassOf(const ELEMENT& element) const;
  std::string FamilyText(const FONT_ENTRY& font) const;
};

#endif
