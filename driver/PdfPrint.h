// PdfPrintSettings and PrintToPdf: the direct PDF print of a drawing database (pages, paper,
// switches, colour mode, plot-style table) through the PDF export module.
#ifndef PDF_PRINT_H
#define PDF_PRINT_H

#include "NyDbDatabase.h"
#include "NyString.h"

#include <cstdint>

class PdfPrintSettings
{
public:
  PdfPrintSettings() = default;

  void setOutputFile(const char* path) { m_outputFile = NyString(path, CP_UTF_8); }
  void setOutputFile(const NyString& path) { m_outputFile = path; }
  NyString outputFile() const { return m_outputFile; }

  // Stores the name and turns the model, current-paper and active-only choices off.
  void setLayoutName(const char* name) { setLayoutName(NyString(name, CP_UTF_8)); }
  void setLayoutName(const NyString& name);
  const NyString& layoutName() const { return m_layoutName; }
  void setActiveLayoutOnly() { m_activeLayoutOnly = true; }
  void setModelLayoutOnly();
  void clearLayoutSelection();
  void setAllLayouts();

  void setMonochrome(bool on) { m_monochrome = on; }
  void setGrayscale(bool on) { m_grayscale = on; }
  bool monochrome() const { return m_monochrome; }
  bool grayscale() const { return m_grayscale; }
  void setPlotStyleTable(const NyString& name) { m_plotStyleTable = name; }
  bool plotStyleTableEmpty() const { return m_plotStyleTable.isEmpty(); }
  NyString plotStyleTable() const { return m_plotStyleTable; }

  void setPageWidthPoints(std::int64_t points) { m_pageWidth = points; }
  void setPageHeightPoints(std::int64_t points) { m_pageHeight = points; }
  double pageWidthMm() const { return static_cast<double>(m_pageWidth) * m_mmPerPoint; }
  double pageHeightMm() const { return static_cast<double>(m_pageHeight) * m_mmPerPoint; }
  void setZoomToExtents() { m_zoomToExtents = true; }

  bool allPaperLayouts() const { return m_allPaperLayouts; }
  bool modelLayout() const { return m_modelLayout; }
  bool currentPaperLayout() const { return m_currentPaperLayout; }
  bool activeLayoutOnly() const { return m_activeLayoutOnly; }
  bool zoomToExtents() const { return m_zoomToExtents; }

  // The export switch word, the second switch word and bit 0 of the last option word.
  std::uint32_t exportFlags() const;
  std::uint32_t secondFlags() const;

private:
  NyString m_outputFile;
  NyString m_layoutName;
  NyString m_plotStyleTable;
  bool m_grayscale = false;
  std::int64_t m_pageHeight = 0;
  std::int64_t m_pageWidth = 0;
  double m_mmPerPoint = 0.35277777777777775;
  bool m_allPaperLayouts = false;
  bool m_modelLayout = false;
  bool m_currentPaperLayout = false;
  bool m_monochrome = false;
  bool m_activeLayoutOnly = true;
  bool m_zoomToExtents = true;
  // The export switches in their order.
  bool m_embedTrueType = true;
  bool m_subsetFonts = true;
  bool m_trueTypeAsGeometry = false;
  bool m_switch0x4 = false;
  bool m_layers = true;
  bool m_switch0x20 = false;
  bool m_optionSwitchInverted = false;
  bool m_flate = true;
  bool m_asciiHex = false;
  bool m_hiddenLineRemoval = false;
  bool m_switch0x8 = false;
  bool m_secondSwitch2 = true;
  bool m_secondSwitch1 = true;
  bool m_hyperlinks = true;
  bool m_switch0x1000 = false;
  bool m_measure = true;
};

// Prints the drawing into the PDF named by the settings. True when the exporter reported
// success and the file is in place; false (with the reason on standard output) otherwise. The
// file is written under a temporary name beside the output and renamed when complete.
bool PrintToPdf(const PdfPrintSettings& settings, NyDbDatabase* database);

// Whether the drawing has a layout of that name (compared without regard to case).
bool PdfLayoutExists(NyDbDatabase* database, const NyString& name);

// The paper of a drawing-size code (0 none) and orientation (0 portrait, 1 landscape, -1
// landscape unless the size is given portrait) in whole points.
void PdfPaperPoints(int drawingSize, int orientation, std::int64_t& width, std::int64_t& height);

#endif
