// PDF3dStream: 3D artwork on a page: the 3D annotation, the PRC stream with its dictionary,
// and the activation, view, projection and render-mode dictionaries.
#ifndef PDF_3D_STREAM_H
#define PDF_3D_STREAM_H

#include "PDFAnnotationDictionary.h"
#include "PDFStream.h"

namespace QS_PDF
{

// "Type" /Annot, "Subtype" /3D.
class PDF3dAnnotationDictionary : public PDFAnnotationDictionary
{
  PDF_DECLARE_TYPE(PDF3dAnnotationDictionary, PDFAnnotationDictionary, 91)
  PDF_DECLARE_CREATE(PDF3dAnnotationDictionary)
public:
  void initObject() override;
};

// "Type" /3D, "Subtype" /PRC ("Length" when written).
class PDF3dStreamDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDF3dStreamDictionary, PDFStreamDictionary, 46)
  PDF_DECLARE_CREATE(PDF3dStreamDictionary)
public:
  void initObject() override;
};

class PDF3dStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDF3dStream, PDFStream, 100)
  PDF_DECLARE_CREATE(PDF3dStream)
public:
  void initObject() override;
  // Replaces the data; null or size 0 changes nothing.
  virtual void setData(const char* data, NyUInt32 size);
  // Copies the data when the buffer holds it all.
  virtual void getData(char* buffer, NyUInt32 size);
  PDFSmartPtr<PDF3dStreamDictionary> getStreamDictionary() const;
};

class PDF3dActivationDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDF3dActivationDictionary, PDFDictionary, 101)
  PDF_DECLARE_CREATE(PDF3dActivationDictionary)
};

// "Type" /3DView; "IN" from the internal name when it is not empty.
class PDF3dViewDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDF3dViewDictionary, PDFDictionary, 102)
  PDF_DECLARE_CREATE(PDF3dViewDictionary)
public:
  void initObject() override;
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void setInternalName(const PDFTextStringPtr& name) { m_internalName = name; }
  PDFTextStringPtr getInternalName() const { return m_internalName; }

private:
  PDFTextStringPtr m_internalName;
};

class PDFProjectionDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFProjectionDictionary, PDFDictionary, 10)
  PDF_DECLARE_CREATE(PDFProjectionDictionary)
};

// "Type" /3DRenderMode and, for modes 1 to 15, the "Subtype" of the mode (3, SolidOutline,
// after creation).
class PDF3dRenderModeDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDF3dRenderModeDictionary, PDFDictionary, 14)
  PDF_DECLARE_CREATE(PDF3dRenderModeDictionary)
public:
  void initObject() override;
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  void setRenderMode(NyInt32 mode) { m_renderMode = mode; }
  NyInt32 getRenderMode() const { return m_renderMode; }

private:
  NyInt32 m_renderMode = 3;
};

} // namespace QS_PDF

#endif
