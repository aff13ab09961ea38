// NyRxRasterServices: the interface of the raster services module that loads, saves, converts
// and identifies image files and streams. Clients ask the dynamic linker for the module
// "RxRasterServices" and cast it to this interface.
//
// Image types are four ASCII characters in one unsigned 32-bit value, the first character in
// the lowest byte ("BMP ", "PNG ", "JPEG", "TIFF" ...); -1 means none. Options are a list of
// (key, value) pairs of unsigned 32-bit values ended by a pair with key 0; null is no option.
#ifndef NY_RX_RASTER_SERVICES_H
#define NY_RX_RASTER_SERVICES_H

#include "NyArray.h"
#include "NyGiRasterImage.h"
#include "NyRxModule.h"

class NyStreamBuf;

// The type code of the first four characters of `code`: nyRasterType("PNG ").
constexpr NyUInt32 nyRasterType(const char* code)
{
  return static_cast<NyUInt32>(static_cast<unsigned char>(code[0])) |
         static_cast<NyUInt32>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<NyUInt32>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<NyUInt32>(static_cast<unsigned char>(code[3])) << 24;
}

const NyUInt32 kNoRasterType = 0xFFFFFFFFu;

class NyRxRasterServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyRxRasterServices);

  // A named file; the image carries the file source and the name. Null on any failure.
  virtual NyGiRasterImagePtr loadRasterImage(const NyString& fileName,
                                             const NyUInt32* options = nullptr) = 0;
  virtual NyGiRasterImagePtr loadRasterImage(NyStreamBuf* stream,
                                             const NyUInt32* options = nullptr) = 0;
  virtual NyGiRasterImagePtr loadRasterImageVariant(NyStreamBuf* stream,
                                                    const NyUInt32* options = nullptr);
  // The type follows the file name's extension.
  virtual bool saveRasterImage(const NyGiRasterImage* image, const NyString& fileName,
                               const NyUInt32* options = nullptr) = 0;
  virtual bool saveRasterImage(const NyGiRasterImage* image, const NyString& fileName,
                               NyUInt32 type, const NyUInt32* options = nullptr) = 0;
  virtual bool saveRasterImageToStream(const NyGiRasterImage* image, NyUInt32 type,
                                       NyStreamBuf* stream, const NyUInt32* options = nullptr) = 0;
  virtual bool convertRasterImage(NyStreamBuf* source, NyStreamBuf* target, NyUInt32 type,
                                  const NyUInt32* loadOptions = nullptr,
                                  const NyUInt32* saveOptions = nullptr) = 0;
  virtual NyArray<NyUInt32> getRasterImageTypes() const = 0;
  virtual bool isRasterImageTypeSupported(NyUInt32 type) const;
  // The extension with its dot (".png") and, when asked, a file-dialog filter text.
  virtual NyString mapTypeToExtension(NyUInt32 type, NyString* filterText) const = 0;
  virtual NyUInt32 mapExtension(const NyString& fileName) const = 0; // a bare "png" works
  virtual NyUInt32 getImageFileType(const NyString& fileName) const = 0;
  virtual NyUInt32 getImageStreamType(NyStreamBuf* stream) const = 0; // position kept
};

typedef NySmartPtr<NyRxRasterServices> NyRxRasterServicesPtr;

#endif
