// NyGiRasterImage: the raster image interface of the kit, its pixel format record and the
// parameter interface through which an image accepts a new source, file name or transparency.
//
// An image is a read-only description: size, colour depth, an optional palette, a pixel format
// and scan lines. Line n starts n * scanLineSize() bytes after line 0; a line holds
// pixelWidth() pixels of colorDepth() bits packed without gaps, padded to a multiple of
// scanLinesAlignment() bytes. Depths 1, 2, 4 and 8 are palette indices packed from the most
// significant bits; 16 is a little-endian 5-5-5 word; 24 and 32 follow the channel offsets of
// the pixel format record. Colour values are red in bits 0-7, green 8-15, blue 16-23.
//
// Changing the source, file name or transparency of a shared image never alters it behind its
// users' backs: the change* operations answer the image itself when it accepts the change
// (NyGiRasterImageParam with the matching bit) or a light wrapper over it.
#ifndef NY_GI_RASTER_IMAGE_H
#define NY_GI_RASTER_IMAGE_H

#include "NyRxObject.h"
#include "NyString.h"
#include "NyTypes.h"

// Nine bytes: the bit offset and width of each channel within a pixel (or a palette entry),
// and the size of a pixel in bits. Offsets count from the least significant end of the
// little-endian pixel, so offset 0 is the first byte in memory.
struct PixelFormatInfo
{
  NyUInt8 redOffset = 0;
  NyUInt8 numRedBits = 0;
  NyUInt8 greenOffset = 0;
  NyUInt8 numGreenBits = 0;
  NyUInt8 blueOffset = 0;
  NyUInt8 numBlueBits = 0;
  NyUInt8 alphaOffset = 0;
  NyUInt8 numAlphaBits = 0;
  NyUInt8 bitsPerPixel = 0;

  void clear() { *this = PixelFormatInfo(); }
  void setRGB() { set(0, 8, 16, 0, 0, 24); }   // bytes red, green, blue
  void setBGR() { set(16, 8, 0, 0, 0, 24); }   // bytes blue, green, red
  void set16bitBGR() { set5(); }               // 5-5-5 word, blue lowest
  void setRGBA() { set(0, 8, 16, 24, 8, 32); } // bytes red, green, blue, alpha
  void setBGRA() { set(16, 8, 0, 24, 8, 32); } // bytes blue, green, red, alpha
  // The 24-bit tests look at the colour channels and the pixel size only.
  bool isRGB() const { return is24(0, 16); }
  bool isBGR() const { return is24(16, 0); }
  bool isRGBA() const { return is24(0, 16, 32) && alphaOffset == 24 && numAlphaBits == 8; }
  bool isBGRA() const { return is24(16, 0, 32) && alphaOffset == 24 && numAlphaBits == 8; }

  bool operator==(const PixelFormatInfo& o) const
  {
    return redOffset == o.redOffset && numRedBits == o.numRedBits && greenOffset == o.greenOffset &&
           numGreenBits == o.numGreenBits && blueOffset == o.blueOffset &&
           numBlueBits == o.numBlueBits && alphaOffset == o.alphaOffset &&
           numAlphaBits == o.numAlphaBits && bitsPerPixel == o.bitsPerPixel;
  }
  bool operator!=(const PixelFormatInfo& o) const { return !(*this == o); }

private:
  void set(NyUInt8 red, NyUInt8 green, NyUInt8 blue, NyUInt8 alpha, NyUInt8 alphaBits, NyUInt8 bits)
  {
    clear();
    redOffset = red;
    greenOffset = green;
    blueOffset = blue;
    numRedBits = numGreenBits = numBlueBits = 8;
    alphaOffset = alpha;
    numAlphaBits = alphaBits;
    bitsPerPixel = bits;
  }
  void set5()
  {
    clear();
    redOffset = 10;
    greenOffset = 5;
    numRedBits = numGreenBits = numBlueBits = 5;
    bitsPerPixel = 16;
  }
  bool is24(NyUInt8 red, NyUInt8 blue, NyUInt8 bits = 24) const
  {
    return redOffset == red && numRedBits == 8 && greenOffset == 8 && numGreenBits == 8 &&
           blueOffset == blue && numBlueBits == 8 && bitsPerPixel == bits;
  }
};

class NyGiRasterImage;
typedef NySmartPtr<NyGiRasterImage> NyGiRasterImagePtr;

class NyGiRasterImage : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiRasterImage);

  enum ImageSource
  {
    kUndefinedSource = -1,
    kFileSource = 0,
    kDrawingDataSource = 1,
    kRenderedSource = 2
  };

  virtual NyUInt32 pixelWidth() const = 0;
  virtual NyUInt32 pixelHeight() const = 0;
  // Pixels per unit in x and y; answers the units code (0: no physical units).
  virtual int defaultResolution(double& xPerUnit, double& yPerUnit) const;
  virtual NyUInt32 colorDepth() const = 0;
  virtual NyUInt32 numColors() const = 0;
  virtual int transparentColor() const; // palette index drawn transparent, -1 for none
  virtual NyUInt32 color(NyUInt32 index) const = 0;
  virtual NyUInt32 paletteDataSize() const = 0;
  virtual void paletteData(NyUInt8* bytes) const = 0;
  virtual NyUInt32 scanLineSize() const;
  virtual const NyUInt8* scanLines() const = 0; // null when there is no contiguous block
  virtual void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const = 0;
  virtual PixelFormatInfo pixelFormat() const = 0;
  virtual NyUInt32 scanLinesAlignment() const = 0;
  virtual ImageSource imageSource() const;
  virtual const NyString& sourceFileName() const;
  virtual int transparencyMode() const;
  virtual NyGiRasterImagePtr crop(NyUInt32 x, NyUInt32 y, NyUInt32 width, NyUInt32 height) const;
  virtual void* auxiliaryData() const;

  // This image when it already has that source (and file name), the image changed in place
  // when it accepts the change, else a wrapper carrying them. fileName may be null.
  NyGiRasterImagePtr changeImageSource(ImageSource source, const wchar_t* fileName);
  // The same rule for the transparency mode and for the source file name.
  NyGiRasterImagePtr changeTransparencyMode(int mode);
  NyGiRasterImagePtr changeSourceFileName(const NyString& fileName);

  // The image in another layout, size or palette through the module "RasterProcessor"
  // (loaded here); the neutral arguments are brightness 50, contrast 50, fade 0, no flags and
  // no target (the same geometry). NyError_NotThatKindOfClass when no conversion is registered.
  NyGiRasterImagePtr convert(bool convertPaletteToRgb, NyUInt32 fadeColor = 0, bool flipX = false,
                             bool flipY = false, double brightness = 50.0, double contrast = 50.0,
                             double fade = 0.0, bool reserved = false,
                             const NyGiRasterImage* target = nullptr,
                             bool premultiplyAlpha = false) const;

  // ceil(width * bitsPerPixel / 8) rounded up to a multiple of 4 (32-bit arithmetic).
  static NyUInt32 alignedScanLineSize(NyUInt32 width, NyUInt32 bitsPerPixel);
  // (2^numBits - 1) << offset; 0 for no bits, all 32 bits set (before the shift) from 32 bits.
  static NyUInt32 channelMask(NyUInt8 numBits, NyUInt8 offset);
  // The interface's scan-line rule for any alignment.
  static NyUInt32 scanLineSizeFor(NyUInt32 width, NyUInt32 bitsPerPixel, NyUInt32 alignment);
};

class NyGiRasterImageParam : public NyGiRasterImage
{
public:
  NY_DECLARE_MEMBERS(NyGiRasterImageParam);

  enum ParamType
  {
    kImageSourceParam = 1,
    kTransparencyModeParam = 2,
    kSourceFileNameParam = 4
  };

  virtual NyUInt32 supportedParams() const = 0;
  virtual void setImageSource(ImageSource source);
  virtual void setSourceFileName(const NyString& fileName);
  virtual void setTransparencyMode(int mode);
};

typedef NySmartPtr<NyGiRasterImageParam> NyGiRasterImageParamPtr;

#endif
