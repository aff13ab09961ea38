// PDFCMap: CMap streams, and the ToUnicode CMap that maps the codes of a simple font to the
// Unicode characters they stand for (written as one plain-text program, lines ended by LF).
#ifndef PDF_CMAP_H
#define PDF_CMAP_H

#include "PDFStream.h"

namespace QS_PDF
{

// "Length" then "Type" /CMap.
class PDFCMapDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFCMapDictionary, PDFStreamDictionary, 19)
  PDF_DECLARE_CREATE(PDFCMapDictionary)
public:
  void initObject() override;
};

class PDFCMap : public PDFStream
{
  PDF_DECLARE_TYPE(PDFCMap, PDFStream, 72)
  PDF_DECLARE_CREATE(PDFCMap)
public:
  void initObject() override;
};

class PDFToUnicodeCMap : public PDFCMap
{
  PDF_DECLARE_TYPE(PDFToUnicodeCMap, PDFCMap, 73)
  PDF_DECLARE_CREATE(PDFToUnicodeCMap)
public:
  struct Pair
  {
    NyUInt16 code;
    NyUInt16 unicode;
  };
  typedef NyArray<Pair, NyMemoryAllocator<Pair>> PairArray;

  // 0 when the program was written; else checkMapping's code and the data stay as they were.
  virtual unsigned setMapping(const PairArray& pairs);
  // 2 empty, 3 a code greater than the next one, 4 a code equal to the next one, else 0.
  static unsigned checkMapping(const PairArray& pairs);
  // Sorts the pairs by code.
  static void sortMapping(PairArray& pairs);
};

} // namespace QS_PDF

#endif
