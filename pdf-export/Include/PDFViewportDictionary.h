// PDFViewportDictionary: the measurement dictionaries of a page's "VP" array: viewports,
// rectilinear and geospatial measures, number formats and the geographic coordinate system.
#ifndef PDF_VIEWPORT_DICTIONARY_H
#define PDF_VIEWPORT_DICTIONARY_H

#include "PDFDictionary.h"

namespace QS_PDF
{

// "Type" /Viewport.
class PDFViewportDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFViewportDictionary, PDFDictionary, 115)
  PDF_DECLARE_CREATE(PDFViewportDictionary)
public:
  void initObject() override;
};

// "Type" /Measure.
class PDFMeasureDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFMeasureDictionary, PDFDictionary, 116)
  PDF_DECLARE_CREATE(PDFMeasureDictionary)
public:
  void initObject() override;
};

class PDFNumberFormatDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFNumberFormatDictionary, PDFDictionary, 117)
  PDF_DECLARE_CREATE(PDFNumberFormatDictionary)
};

// Writes "Type" (/PROJCS or /GEOGCS), "WKT" and "EPSG" (when non-zero) from its fields; an
// empty WKT writes nothing.
class PDFCoordinateSystemDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFCoordinateSystemDictionary, PDFDictionary, 153)
  PDF_DECLARE_CREATE(PDFCoordinateSystemDictionary)
public:
  void initObject() override;
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;

  NyInt32 m_isProjected = 0;
  NyInt32 m_epsgCode = 0;
  NyAnsiString m_wkt;
};

} // namespace QS_PDF

#endif
