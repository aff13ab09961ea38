// NyAciPalette: the three fixed 256-entry palettes that turn colour indexes into colours (one for
// dark backgrounds, two for light ones) and the small operations on them. Words are 0x00BBGGRR.
#ifndef NY_ACI_PALETTE_H
#define NY_ACI_PALETTE_H

#include "NyTypes.h"

const NyUInt32* nyAciPaletteDark();
const NyUInt32* nyAciPaletteLight();
const NyUInt32* nyAciPaletteLightBright();

// The light palette when any channel of the background is 128 or more, else the dark one.
const NyUInt32* nyAciPaletteFor(NyUInt32 background);
// The word of index 1 to 255; NyError_InvalidIndex for any other index.
NyUInt32 nyAciColor(int index, const NyUInt32* palette);
// The index 1 to 255 nearest to the colour by 30 dR^2 + 59 dG^2 + 11 dB^2; the lowest wins ties.
int nyAciNearestIndex(NyUInt32 color, const NyUInt32* palette);
// The dark palette adjusted to a background: a process-wide buffer that each call overwrites.
const NyUInt32* nyAciPaletteForBackground(NyUInt32 background);

#endif
