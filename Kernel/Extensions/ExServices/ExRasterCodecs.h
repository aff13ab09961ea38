// ExRasterCodecs: what the raster services module uses inside: the own BMP reader and writer,
// the option list, the type codes of FreeImage's formats, the FreeImage stream adapter and the
// copies between kit images and FreeImage bitmaps. Not for use outside ExServices.
#ifndef EX_RASTER_CODECS_H
#define EX_RASTER_CODECS_H

#include "NyTypes.h"

#include <FreeImage.h>

class fipImage;
class NyExGiRasterImage;
class NyGiRasterImage;
class NyStreamBuf;

// ---------------------------------------------------------------------------------------
// Option lists: (key, value) pairs ended by key 0; the first pair with a key counts.
bool rasterOptionPresent(const NyUInt32* options, NyUInt32 key);
NyUInt32 rasterOptionValue(const NyUInt32* options, NyUInt32 key); // 0 when absent

// ---------------------------------------------------------------------------------------
// BMP. readBmpImage is called after the two signature bytes at `start` were read; it fills
// the image and answers whether it could. Stream errors propagate, except a short
// uncompressed pixel block in a file whose size field covers its dimensions.
bool readBmpImage(NyStreamBuf* stream, NyExGiRasterImage& image, NyUInt64 start);
// Writes any image as an uncompressed BMP file at the stream's position.
void writeBmpImage(const NyGiRasterImage& image, NyStreamBuf* stream);

// ---------------------------------------------------------------------------------------
// FreeImage formats. saveFormatOf answers the format that saves `type` (-1 for none) and the
// save flags the options ask for; typeOfFormat the type code of a FreeImage format.
int saveFormatOf(NyUInt32 type, int& flags, const NyUInt32* options);
NyUInt32 typeOfFormat(int format);

// FreeImage's I/O procedures over a kit stream; the record itself is the handle.
struct RasterStreamIO : FreeImageIO
{
  RasterStreamIO(NyStreamBuf* stream, bool writeMode);
  fi_handle handle() { return static_cast<fi_handle>(this); }

  NyStreamBuf* m_stream; // not counted: the caller keeps the stream alive
  bool m_writeMode;
};

// Copies any image into an empty bitmap, with resolution, palette, transparent index and,
// for GIF, the reduction to 8 bits.
void toFreeImage(const NyGiRasterImage& image, fipImage& bitmap, int format,
                 const NyUInt32* options);
// Resampling, dithering and the transparency table asked for by the options.
void applySaveOptions(fipImage& bitmap, const NyUInt32* options);
// Copies a loaded bitmap into the image (resolution in pixels per metre, palette, pixels).
void fromFreeImage(fipImage& bitmap, NyExGiRasterImage& image);
// Turns the bitmap as its EXIF orientation tag says.
void fixOrientation(fipImage& bitmap);
// True when the stream begins "II*\0" or "MM\0*"; the position is kept.
bool looksLikeTiff(NyStreamBuf* stream);

#endif
