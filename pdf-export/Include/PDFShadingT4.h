// PDFShadingT4: free-form triangle-mesh shadings (type 4): each triangle three vertices of one
// byte per flag, coordinate and colour component, mapped back by the "Decode" array.
#ifndef PDF_SHADING_T4_H
#define PDF_SHADING_T4_H

#include "PDFStream.h"

namespace QS_PDF
{

// "ShadingType" 1; no "Length" until the stream is written.
class PDFShadingDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFShadingDictionary, PDFStreamDictionary, 81)
public:
  void initObject() override;
};

class PDFShadingT4StreamDictionary : public PDFShadingDictionary
{
  PDF_DECLARE_TYPE(PDFShadingT4StreamDictionary, PDFShadingDictionary, 82)
  PDF_DECLARE_CREATE(PDFShadingT4StreamDictionary)
public:
  void initObject() override;
  // [xmin xmax ymin ymax 0 1 0 1 0 1]; PdfException 8 unless rgb, 6 without "Decode".
  void setDecodeRange(bool rgb, double xmin, double xmax, double ymin, double ymax);
};

class PDFShadingT4 : public PDFStream
{
  PDF_DECLARE_TYPE(PDFShadingT4, PDFStream, 88)
  PDF_DECLARE_CREATE(PDFShadingT4)
public:
  void initObject() override;
  void clearData();
  void addTriangle(NyUInt8 x1, NyUInt8 y1, NyUInt8 x2, NyUInt8 y2, NyUInt8 x3, NyUInt8 y3,
                   NyUInt8 r1, NyUInt8 g1, NyUInt8 b1, NyUInt8 r2, NyUInt8 g2, NyUInt8 b2,
                   NyUInt8 r3, NyUInt8 g3, NyUInt8 b3);
  void setDecodeRange(double xmin, double xmax, double ymin, double ymax);
};

} // namespace QS_PDF

#endif
