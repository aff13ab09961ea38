// PDFViewportDictionary: viewports, measures and the coordinate system dictionary.
#include "PDFViewportDictionary.h"

namespace QS_PDF
{

void PDFViewportDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Viewport"));
}

void PDFMeasureDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Measure"));
}

void PDFCoordinateSystemDictionary::initObject()
{
  m_isProjected = 0;
  m_epsgCode = 0;
}

bool PDFCoordinateSystemDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  if (m_wkt.getLength() == 0) return false;
  setItem("Type", pdfNewName(document(), m_isProjected ? "PROJCS" : "GEOGCS"));
  PDFSmartPtr<PDFLiteralString> wkt;
  PDFLiteralString::createObject(wkt, document(), m_wkt.c_str(), false);
  setItem("WKT", wkt);
  if (m_epsgCode != 0) setInteger("EPSG", m_epsgCode);
  return PDFDictionary::writeObject(stream, version);
}

} // namespace QS_PDF
