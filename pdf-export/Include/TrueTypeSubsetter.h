// TrueTypeSubsetter: opens a TrueType font or collection held in memory and writes a new
// TrueType program holding only listed glyphs, whose character map sends given codes to them.
//
// The subset keeps glyph 0 first, then the listed glyphs in list order, then the components
// that composite glyphs need; hinting tables are copied, the horizontal metrics, locations,
// glyph data, character map (platform 3, encoding 1), maximum profile and "post" (format 3)
// are rebuilt. The caller's data must outlive the handle; the caller frees the output with
// delete[].
#ifndef TRUE_TYPE_SUBSETTER_H
#define TRUE_TYPE_SUBSETTER_H

#include "NyTypes.h"

namespace QS_PDF
{

struct TrueTypeFontHandle;

// 0 on success; 1 no data, 6 neither a font nor a collection, 8 a face index past the
// collection, 2 a damaged font.
int openTrueTypeFont(const char* name, const NyUInt8* data, NyUInt32 length, NyUInt32 faceIndex,
                     TrueTypeFontHandle*& font);
// Writes the subset into a new buffer; each glyphs[i] becomes that glyph's new index. The
// name records of the source are copied unless `flags` bit 0 is set or records are given (not
// supported: nameRecordCount must be 0); "OS/2" is copied only with flag bit 1. 0 on success,
// 4 when no glyph could be added, 2 for a damaged font.
int createTrueTypeSubset(TrueTypeFontHandle* font, NyUInt8*& output, NyUInt32& outputLength,
                         NyUInt16* glyphs, const NyUInt16* codes, int count, int nameRecordCount,
                         const void* nameRecords, NyUInt32 flags);
void closeTrueTypeFont(TrueTypeFontHandle* font);

} // namespace QS_PDF

#endif
