// ExRasterModule: the raster services module "RxRasterServices": loads, saves, converts and
// identifies image files and streams, through its own BMP reader and writer and FreeImage.
//
// Images come out as NyExGiRasterImage and keep the module locked for their whole life.
// FreeImage is set up by initApp and released by uninitApp; the own BMP paths work without it.
// Loading a named file never throws (any failure gives a null image); loading a stream lets
// the stream's errors pass, except a short uncompressed BMP that the reader forgives.
#ifndef EX_RASTER_MODULE_H
#define EX_RASTER_MODULE_H

#include "NyRxModule.h"
#include "NyRxRasterServices.h"

class ExRasterModule : public NyRxRasterServices
{
public:
  void initApp() override;
  void uninitApp() override;

  NyGiRasterImagePtr loadRasterImage(const NyString& fileName,
                                     const NyUInt32* options = nullptr) override;
  NyGiRasterImagePtr loadRasterImage(NyStreamBuf* stream,
                                     const NyUInt32* options = nullptr) override;
  bool saveRasterImage(const NyGiRasterImage* image, const NyString& fileName,
                       const NyUInt32* options = nullptr) override;
  bool saveRasterImage(const NyGiRasterImage* image, const NyString& fileName, NyUInt32 type,
                       const NyUInt32* options = nullptr) override;
  bool saveRasterImageToStream(const NyGiRasterImage* image, NyUInt32 type, NyStreamBuf* stream,
                               const NyUInt32* options = nullptr) override;
  bool convertRasterImage(NyStreamBuf* source, NyStreamBuf* target, NyUInt32 type,
                          const NyUInt32* loadOptions = nullptr,
                          const NyUInt32* saveOptions = nullptr) override;
  NyArray<NyUInt32> getRasterImageTypes() const override;
  NyString mapTypeToExtension(NyUInt32 type, NyString* filterText) const override;
  NyUInt32 mapExtension(const NyString& fileName) const override;
  NyUInt32 getImageFileType(const NyString& fileName) const override;
  NyUInt32 getImageStreamType(NyStreamBuf* stream) const override;
};

// The module object as the static module table creates it (lock count 0).
typedef NyRxStaticModule<ExRasterModule> ExRasterModuleImpl;

// The name under which the program's static module table lists the module, and the entry
// function that the table maps it to.
extern const wchar_t kRasterServicesModuleName[]; // "RxRasterServices"
NyRxModule* createRasterServicesModule(const NyString& moduleName);

#endif
