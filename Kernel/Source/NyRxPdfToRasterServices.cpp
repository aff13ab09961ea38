// NyRxPdfToRasterServices: the run-time classes of the PDF rendering interfaces.
#include "NyRxPdfToRasterServices.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyRxPdfToRasterServices, NyRxModule)
NY_NO_CONS_DEFINE_MEMBERS(NyPdf2ImageConverter, NyRxObject)
