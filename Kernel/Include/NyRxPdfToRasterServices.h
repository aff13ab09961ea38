// NyRxPdfToRasterServices: the interfaces of the module that renders PDF pages to images and of
// its converter objects. The runtime registers the classes at start-up; the PDF import supplies
// them.
#ifndef NY_RX_PDF_TO_RASTER_SERVICES_H
#define NY_RX_PDF_TO_RASTER_SERVICES_H

#include "NyRxModule.h"

class NyRxPdfToRasterServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyRxPdfToRasterServices);
};

class NyPdf2ImageConverter : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPdf2ImageConverter);
};

#endif
