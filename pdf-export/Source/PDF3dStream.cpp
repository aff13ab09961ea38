// PDF3dStream: 3D annotations, PRC streams and their view dictionaries.
#include "PDF3dStream.h"

namespace QS_PDF
{

void PDF3dAnnotationDictionary::initObject()
{
  PDFAnnotationDictionary::initObject();
  setItem("Subtype", pdfNewName(document(), "3D"));
}

void PDF3dStreamDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "3D"));
  setItem("Subtype", pdfNewName(document(), "PRC"));
}

void PDF3dStream::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDF3dStreamDictionary> dictionary;
  PDF3dStreamDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
  addDefaultFilters();
}

void PDF3dStream::setData(const char* data, NyUInt32 size)
{
  if (!data || size == 0) return;
  PDFIStream* stream = getDataStream().get();
  stream->rewind();
  stream->truncate();
  stream->writeBytes(data, size);
}

void PDF3dStream::getData(char* buffer, NyUInt32 size)
{
  if (!buffer) return;
  const NyUInt32 n = getLength();
  if (n > size) return;
  PDFIStream* stream = getDataStream().get();
  stream->rewind();
  if (n) stream->readBytes(buffer, n);
}

PDFSmartPtr<PDF3dStreamDictionary> PDF3dStream::getStreamDictionary() const
{
  return PDFSmartPtr<PDF3dStreamDictionary>(
      static_cast<PDF3dStreamDictionary*>(getDictionary().get()));
}

void PDF3dViewDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "3DView"));
}

bool PDF3dViewDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  if (m_internalName && !m_internalName->text().isEmpty()) setItem("IN", m_internalName);
  return PDFDictionary::writeObject(stream, version);
}

void PDF3dRenderModeDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "3DRenderMode"));
  m_renderMode = 3;
}

bool PDF3dRenderModeDictionary::writeObject(PDFIStream* stream, const PDFVersion* version)
{
  static const char* const names[15] = {"Solid",
                                        "SolidWireframe",
                                        "SolidOutline",
                                        "BoundingBox",
                                        "Transparent",
                                        "TransparentWireframe",
                                        "TransparentBoundingBox",
                                        "TransparentBoundingBoxOutline",
                                        "Illustration",
                                        "ShadedIllustration",
                                        "Wireframe",
                                        "ShadedWireframe",
                                        "HiddenWireframe",
                                        "Vertices",
                                        "ShadedVertices"};
  if (m_renderMode >= 1 && m_renderMode <= 15)
    setItem("Subtype", pdfNewName(document(), names[m_renderMode - 1]));
  return PDFDictionary::writeObject(stream, version);
}

} // namespace QS_PDF
