// NyGiTextEngine: text and shapes turned into glyph geometry through the fonts of a text style,
// and the box of a text as its fonts lay it out.
//
// Devices call nyGiDrawText from their textProc: the characters come from the text iterator,
// each font draws its characters in font units, and the engine places them with the glyph
// matrix (position, u and v spanning one text height, scaled by 1 / the font's height).
#ifndef NY_GI_TEXT_ENGINE_H
#define NY_GI_TEXT_ENGINE_H

#include "NyTypes.h"

class NyGePoint3d;
class NyGeVector3d;
class NyGiContext;
class NyGiConveyorGeometry;
class NyGiTextStyle;

// Draws `length` characters of `text` (-1: up to the terminating zero) into the geometry. u
// runs along the baseline and v up, both one text height long (the width factor and obliquing
// already applied); the style's text size is not applied again. The extrusion goes with the
// curves of shape fonts. The context (may be null) gives the text quality. `renderFlags` are
// added to every character's render properties (NyFontRenderProps::kTriangles asks TrueType
// fonts for triangles instead of faces with holes). A style without a loaded font draws
// nothing.
void nyGiDrawText(NyGiConveyorGeometry& geometry, const NyGiContext* context,
                  const NyGePoint3d& position, const NyGeVector3d& u, const NyGeVector3d& v,
                  const wchar_t* text, int length, bool raw, const NyGiTextStyle& style,
                  const NyGeVector3d* extrusion = nullptr, NyUInt16 renderFlags = 0);
// One shape of the style's shape font.
void nyGiDrawShape(NyGiConveyorGeometry& geometry, const NyGiContext* context,
                   const NyGePoint3d& position, const NyGeVector3d& u, const NyGeVector3d& v,
                   int shapeNumber, const NyGiTextStyle& style,
                   const NyGeVector3d* extrusion = nullptr);

// The box of a text in the style in text coordinates (x along the baseline from the start, y
// up, scaled by the text size and width factor) and the pen position after its last character.
// Flag 4: raw text. Flag 0x40: the cell box (from the baseline to the text size over the
// advance) instead of the glyphs' exact box. False, with nothing written, when the style has
// no font.
bool nyGiTextExtents(const NyGiContext* context, const NyGiTextStyle& style, const wchar_t* text,
                     int length, NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                     NyGePoint3d* endPos);

#endif
