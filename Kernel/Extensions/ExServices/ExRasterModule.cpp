// ExRasterModule: the raster services module: image files and streams through the own BMP
// reader and writer and through FreeImage.
#include "ExRasterModule.h"

#include "ExGiRasterImage.h"
#include "ExRasterCodecs.h"
#include "NyAnsiString.h"
#include "NyAssert.h"
#include "NyError.h"
#include "NyFileBuf.h"

#include <FreeImagePlus.h>

#include <cctype>

const wchar_t kRasterServicesModuleName[] = L"RxRasterServices";

NyRxModule* createRasterServicesModule(const NyString& moduleName)
{
  return ExRasterModuleImpl::createModule(moduleName);
}

namespace
{
const NyUInt32 kOptFormat = nyRasterType("FMT ");
const NyUInt32 kOptNoOrientationFix = nyRasterType("NTFR");
const NyUInt32 kReadAccess = 0x80000000u;
const NyUInt32 kWriteAccess = 0x40000000u;

// The files of the module are opened as the host's file service opens them: the read stream
// for reading (open existing), the write stream for writing (create always).
NySmartPtr<NyStreamBuf> openForReading(const NyString& path)
{
  NyRxObjectImpl<NyRdFileBuf>* stream = new NyRxObjectImpl<NyRdFileBuf>();
  NySmartPtr<NyStreamBuf> held;
  held.attach(stream);
  stream->open(path, 0x40, kReadAccess, 3);
  return held;
}

NySmartPtr<NyStreamBuf> openForWriting(const NyString& path, NyUInt32 shareMode)
{
  NyRxObjectImpl<NyWrFileBuf>* stream = new NyRxObjectImpl<NyWrFileBuf>();
  NySmartPtr<NyStreamBuf> held;
  held.attach(stream);
  stream->open(path, shareMode, kWriteAccess, 2);
  return held;
}

// FreeImage takes a narrow file name only for plain ASCII paths; others go through streams.
bool isPlainAscii(const NyString& path)
{
  for (int i = 0; i < path.getLength(); ++i)
    if (static_cast<NyUInt32>(path.getAt(i)) >= 128) return false;
  return true;
}

NyAnsiString narrowName(const NyString& path)
{
  return NyAnsiString(path, CP_CURRENT);
}

NyUInt32 formatOption(const NyUInt32* options)
{
  return rasterOptionPresent(options, kOptFormat) ? rasterOptionValue(options, kOptFormat)
                                                  : kNoRasterType;
}

int saveFormatOnly(NyUInt32 type)
{
  int flags = 0;
  return saveFormatOf(type, flags, nullptr);
}

NyGiRasterImagePtr stampFileSource(NyGiRasterImagePtr image, const NyString& path)
{
  if (image.isNull()) return image;
  return image->changeImageSource(NyGiRasterImage::kFileSource, path.c_str());
}

NyRxObjectImpl<NyExGiRasterImage>* newImage(NyGiRasterImagePtr& holder, NyRxModule* module)
{
  NyRxObjectImpl<NyExGiRasterImage>* image = new NyRxObjectImpl<NyExGiRasterImage>();
  holder.attach(image);
  image->setModule(module);
  return image;
}

NyUInt16 readSignature(NyStreamBuf* stream)
{
  NyUInt8 b[2];
  stream->getBytes(b, 2);
  return static_cast<NyUInt16>(b[0] | b[1] << 8);
}

void DLL_CALLCONV freeImageMessage(FREE_IMAGE_FORMAT, const char* message)
{
  NyString text(message ? message : "", CP_CURRENT);
  nyPrintToStdout(L"\n %ls \n", text.c_str());
}

bool endsWithIgnoreCase(const NyString& text, const wchar_t* suffix)
{
  int n = static_cast<int>(std::wcslen(suffix));
  return text.getLength() >= n && text.right(n).iCompare(suffix) == 0;
}

std::string lowerCopy(const char* text)
{
  std::string out(text ? text : "");
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
} // namespace

void ExRasterModule::initApp()
{
  nyTrace(L"ExRasterModule::initApp() called\n");
  FreeImage_Initialise(FALSE);
  FreeImage_SetOutputMessage(freeImageMessage);
}

void ExRasterModule::uninitApp()
{
  FreeImage_DeInitialise();
}

NyGiRasterImagePtr ExRasterModule::loadRasterImage(const NyString& fileName,
                                                   const NyUInt32* options)
{
  try
  {
    NyUInt32 fmt = formatOption(options);
    if (!isPlainAscii(fileName))
    {
      NySmartPtr<NyStreamBuf> stream = openForReading(fileName);
      return stampFileSource(loadRasterImage(stream.get(), options), fileName);
    }
    NyAnsiString narrow = narrowName(fileName);
    int format = fipImage::identifyFIF(narrow.c_str());
    if (fmt != kNoRasterType && saveFormatOnly(fmt) != format) return NyGiRasterImagePtr();
    if (format == FIF_BMP)
    {
      NySmartPtr<NyStreamBuf> stream = openForReading(fileName);
      return stampFileSource(loadRasterImage(stream.get(), options), fileName);
    }
    if (format == FIF_UNKNOWN) return NyGiRasterImagePtr();

    NyGiRasterImagePtr result;
    NyExGiRasterImage* image = newImage(result, this);
    fipImage bitmap;
    if (!bitmap.load(narrow.c_str(), 0)) return NyGiRasterImagePtr();
    if (format == FIF_TIFF && !rasterOptionPresent(options, kOptNoOrientationFix))
      fixOrientation(bitmap);
    fromFreeImage(bitmap, *image);
    return stampFileSource(result, fileName);
  }
  catch (...)
  {
    return NyGiRasterImagePtr();
  }
}

NyGiRasterImagePtr ExRasterModule::loadRasterImage(NyStreamBuf* stream, const NyUInt32* options)
{
  if (!stream) return NyGiRasterImagePtr();
  NyGiRasterImagePtr result;
  NyExGiRasterImage* image = newImage(result, this);
  NyUInt32 fmt = formatOption(options);
  NyUInt64 start = stream->tell();
  if (readSignature(stream) == 0x4D42) // "BM"
  {
    if (fmt != kNoRasterType && fmt != nyRasterType("BMP ")) return NyGiRasterImagePtr();
    return readBmpImage(stream, *image, start) ? result : NyGiRasterImagePtr();
  }

  stream->seek(static_cast<NyInt64>(start), 0);
  bool fix = !rasterOptionPresent(options, kOptNoOrientationFix) && looksLikeTiff(stream);
  RasterStreamIO io(stream, false);
  if (fmt != kNoRasterType &&
      fipImage::identifyFIFFromHandle(&io, io.handle()) != saveFormatOnly(fmt))
    return NyGiRasterImagePtr();
  fipImage bitmap;
  if (!bitmap.loadFromHandle(&io, io.handle(), 0)) return NyGiRasterImagePtr();
  if (fix) fixOrientation(bitmap);
  fromFreeImage(bitmap, *image);
  return result;
}

bool ExRasterModule::saveRasterImage(const NyGiRasterImage* image, const NyString& fileName,
                                     const NyUInt32* options)
{
  NyUInt32 type = kNoRasterType;
  if (endsWithIgnoreCase(fileName, L".bmp"))
    type = nyRasterType("BMP ");
  else
    type = typeOfFormat(FreeImage_GetFIFFromFilename(narrowName(fileName).c_str()));
  if (type == kNoRasterType) return false;
  return saveRasterImage(image, fileName, type, options);
}

bool ExRasterModule::saveRasterImage(const NyGiRasterImage* image, const NyString& fileName,
                                     NyUInt32 type, const NyUInt32* options)
{
  if (!image) return false;
  // FreeImage and BMP files want blue first: a red-first image is written through a view.
  NyStaticRxObject<NyGiSwappedRBImage> swapped(image);
  PixelFormatInfo format = image->pixelFormat();
  const NyGiRasterImage* toWrite =
      (format.isRGB() || format.isRGBA()) ? static_cast<const NyGiRasterImage*>(&swapped) : image;

  if (type == nyRasterType("BMP "))
  {
    NySmartPtr<NyStreamBuf> stream = openForWriting(fileName, 0x40);
    writeBmpImage(*toWrite, stream.get());
    return true;
  }
  int flags = 0;
  int fif = saveFormatOf(type, flags, options);
  if (fif < 0) return false;
  fipImage bitmap;
  toFreeImage(*toWrite, bitmap, fif, options);
  applySaveOptions(bitmap, options);
  if (isPlainAscii(fileName)) return bitmap.save(narrowName(fileName).c_str(), flags) != FALSE;
  NySmartPtr<NyStreamBuf> stream = openForWriting(fileName, 0x20);
  RasterStreamIO io(stream.get(), true);
  return bitmap.saveToHandle(static_cast<FREE_IMAGE_FORMAT>(fif), &io, io.handle(), flags) != FALSE;
}

bool ExRasterModule::saveRasterImageToStream(const NyGiRasterImage* image, NyUInt32 type,
                                             NyStreamBuf* stream, const NyUInt32* options)
{
  int flags = 0;
  int fif = saveFormatOf(type, flags, options);
  if (fif < 0 || !image || !stream) return false;
  fipImage bitmap;
  toFreeImage(*image, bitmap, fif, options);
  applySaveOptions(bitmap, options);
  RasterStreamIO io(stream, true);
  return bitmap.saveToHandle(static_cast<FREE_IMAGE_FORMAT>(fif), &io, io.handle(), flags) != FALSE;
}

bool ExRasterModule::convertRasterImage(NyStreamBuf* source, NyStreamBuf* target, NyUInt32 type,
                                        const NyUInt32* loadOptions, const NyUInt32* saveOptions)
{
  int flags = 0;
  int fif = saveFormatOf(type, flags, saveOptions);
  if (fif < 0 || !source || !target) return false;
  RasterStreamIO io(source, false);
  NyUInt32 fmt = formatOption(loadOptions);
  if (fmt != kNoRasterType &&
      fipImage::identifyFIFFromHandle(&io, io.handle()) != saveFormatOnly(fmt))
    return false;
  fipImage bitmap;
  if (!bitmap.loadFromHandle(&io, io.handle(), 0)) return false;
  io.m_stream = target;
  io.m_writeMode = true;
  bool saved =
      bitmap.saveToHandle(static_cast<FREE_IMAGE_FORMAT>(fif), &io, io.handle(), flags) != FALSE;
  if (saved) target->seek(0, 0);
  return saved;
}

NyArray<NyUInt32> ExRasterModule::getRasterImageTypes() const
{
  NyArray<NyUInt32> types;
  types.push_back(nyRasterType("BMP "));
  for (int format = 1; format <= 34; ++format)
    if (FreeImage_IsPluginEnabled(static_cast<FREE_IMAGE_FORMAT>(format)) != 0)
      types.push_back(typeOfFormat(format));
  return types;
}

NyString ExRasterModule::mapTypeToExtension(NyUInt32 type, NyString* filterText) const
{
  if (filterText) filterText->empty();
  int format = saveFormatOnly(type);
  if (format < 0) return NyString();

  std::string ext =
      lowerCopy(FreeImage_GetFIFExtensionList(static_cast<FREE_IMAGE_FORMAT>(format)));
  const char* described = FreeImage_GetFIFDescription(static_cast<FREE_IMAGE_FORMAT>(format));
  std::string description = described ? described : "";
  if (description.empty())
    for (char c : ext)
      description += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!ext.empty()) ext = "." + ext;
  if (!description.empty())
  {
    std::string patterns = ext;
    for (std::string::size_type at = 0; (at = patterns.find(',', at)) != std::string::npos;)
    {
      patterns.replace(at, 1, ";*.");
      at += 3;
    }
    description += " (*" + patterns + ")";
  }
  std::string::size_type comma = ext.find(',');
  if (comma != std::string::npos && comma > 1) ext.erase(comma);

  if (ext.empty())
  {
    static const struct
    {
      const char* type;
      const char* ext;
      const char* filter;
    } kFallback[] = {
        {"JPEG", ".jpg", "JPEG (*.jpg;*.jpeg)"}, {"TIFF", ".tif", "TIFF (*.tif;*tiff)"},
        {"BMP ", ".bmp", "Bitmap (*.bmp)"},      {"GIF ", ".gif", "GIF (*.gif)"},
        {"PNG ", ".png", "PNG (*.png)"},         {"TGA ", ".tga", "Targa (*.tga)"},
    };
    for (const auto& f : kFallback)
    {
      if (nyRasterType(f.type) == type)
      {
        ext = f.ext;
        description = f.filter;
      }
    }
    static bool reported = false;
    if (ext.empty() && !reported)
    {
      reported = true;
      nyAssert("!sExt.isEmpty()", "Kernel/Extensions/ExServices/ExGiRasterImage", __LINE__);
    }
  }
  if (filterText) *filterText = NyString(description.c_str(), CP_CURRENT);
  return NyString(ext.c_str(), CP_CURRENT);
}

NyUInt32 ExRasterModule::mapExtension(const NyString& fileName) const
{
  NyString name = fileName.find(L'.') < 0 ? NyString(L"a.") + fileName : fileName;
  return typeOfFormat(FreeImage_GetFIFFromFilename(narrowName(name).c_str()));
}

NyUInt32 ExRasterModule::getImageFileType(const NyString& fileName) const
{
  NySmartPtr<NyStreamBuf> stream;
  try
  {
    stream = openForReading(fileName);
  }
  catch (const NyError&)
  {
    return kNoRasterType;
  }
  return getImageStreamType(stream.get());
}

NyUInt32 ExRasterModule::getImageStreamType(NyStreamBuf* stream) const
{
  if (!stream) return kNoRasterType;
  NyUInt64 pos = stream->tell();
  NyUInt32 type = kNoRasterType;
  if (readSignature(stream) == 0x4D42)
    type = nyRasterType("BMP ");
  else
  {
    stream->seek(static_cast<NyInt64>(pos), 0);
    RasterStreamIO io(stream, false);
    type = typeOfFormat(fipImage::identifyFIFFromHandle(&io, io.handle()));
  }
  stream->seek(static_cast<NyInt64>(pos), 0);
  return type;
}
