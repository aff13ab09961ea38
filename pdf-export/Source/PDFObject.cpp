// PDFObject: the error texts, in-place writing and the object-number framing of the PDF writer.
#include "PDFObject.h"

#include "PDFDocument.h"
#include "PDFIStream.h"
#include "NyError.h"

#include <cstdio>

namespace QS_PDF
{

const char* pdfErrorText(NyInt32 code)
{
  static const char* const texts[] = {"No error.",
                                      "Unknown exception in pdf export.",
                                      "Array is empty.",
                                      "Array must be sorted.",
                                      "Element is duplicated.",
                                      "Document of OCG is null.",
                                      "There is no requested key in the dictionary.",
                                      "Base name for the unique property is not defined.",
                                      "This way is not implemented yet."};
  if (code >= 0 && code < static_cast<NyInt32>(sizeof(texts) / sizeof(texts[0])))
    return texts[code];
  return "Undefined error.";
}

bool PDFObject::writeInPlace(PDFObject* object, PDFIStream* stream, const PDFVersion* version)
{
  if (!object) return false;
  if (object->isIndirect()) return object->writeReference(stream, version);
  return object->writeObject(stream, version);
}

NyInt32 pdfNewObjectNumber(PDFDocument* doc)
{
  return doc->newObjectNumber();
}

void pdfAddObject(PDFDocument* doc, const PDFObjectPtr& object)
{
  // An indirect object is numbered and written by its document: it cannot exist without one.
  if (!doc) throw NyError(eInvalidInput);
  doc->addObject(object);
}

void pdfWriteObjectNumber(PDFIStream* stream, NyUInt32 number)
{
  if (number == 0) return;
  char text[32];
  std::snprintf(text, sizeof(text), "%d %d", static_cast<int>(number), 0);
  stream->write(text);
}

void pdfWriteReferenceSuffixImpl(PDFIStream* stream)
{
  stream->write(" R");
}

void pdfWriteIndirectHeader(PDFIStream* stream, NyUInt32 number)
{
  pdfWriteObjectNumber(stream, number);
  stream->write(" obj");
  stream->writeNewLine();
}

void pdfWriteIndirectFooter(PDFIStream* stream)
{
  stream->writeNewLine();
  stream->write("endobj");
}

} // namespace QS_PDF
