// PDFCMap: CMap streams and the ToUnicode program.
#include "PDFCMap.h"

#include <algorithm>

namespace QS_PDF
{

void PDFCMapDictionary::initObject()
{
  PDFStreamDictionary::initObject();
  setItem("Type", pdfNewName(document(), "CMap"));
}

void PDFCMap::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFCMapDictionary> dictionary;
  PDFCMapDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
}

unsigned PDFToUnicodeCMap::checkMapping(const PairArray& pairs)
{
  if (pairs.isEmpty()) return 2;
  for (NyUInt32 i = 0; i + 1 < pairs.length(); ++i)
  {
    if (pairs[i].code > pairs[i + 1].code) return 3;
    if (pairs[i].code == pairs[i + 1].code) return 4;
  }
  return 0;
}

void PDFToUnicodeCMap::sortMapping(PairArray& pairs)
{
  if (pairs.isEmpty()) return;
  Pair* data = pairs.data();
  std::sort(data, data + pairs.length(),
            [](const Pair& a, const Pair& b) { return a.code < b.code; });
}

unsigned PDFToUnicodeCMap::setMapping(const PairArray& pairs)
{
  const unsigned check = checkMapping(pairs);
  if (check != 0) return check;
  PDFIStream* data = getDataStream().get();
  data->rewind();
  data->truncate();
  static const char* const opening = "/CIDInit /ProcSet findresource begin\n"
                                     "12 dict begin\n"
                                     "begincmap\n"
                                     "/CIDSystemInfo 3 dict dup begin\n"
                                     "/Registry null def\n"
                                     "/Ordering null def\n"
                                     "/Supplement null def\n"
                                     "end def\n"
                                     "1 begincodespacerange\n";
  data->writeText(opening);
  NyAnsiString line;
  line.format("<%0.2X> <%0.2X>\n", pairs.first().code, pairs.last().code);
  data->writeText(line.c_str());
  data->writeText("endcodespacerange\n");
  line.format("%d beginbfchar\n", static_cast<int>(pairs.length()));
  data->writeText(line.c_str());
  for (NyUInt32 i = 0; i < pairs.length(); ++i)
  {
    line.format("<%0.2X> <%0.4X>\n", pairs[i].code, pairs[i].unicode);
    data->writeText(line.c_str());
  }
  data->writeText("endbfchar\n"
                  "endcmap\n"
                  "CMapName currentdict /CMap defineresource pop\n"
                  "end\n"
                  "end \n");
  return 0;
}

} // namespace QS_PDF
