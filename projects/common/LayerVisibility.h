// LayerVisibility: switching the layers of a loaded drawing on or off by lists of names.
//
// A list is one text of layer names separated by ";". Names are trimmed of white space and
// matched with the symbol tables' own locale-free case folding, so " walls;DOORS" names the layers
// Walls and Doors. A name that no layer bears is reported in verbose mode and the other names still
// apply.
#ifndef QV_LAYER_VISIBILITY_H
#define QV_LAYER_VISIBILITY_H

#include "NySmartPtr.h"

class NyDbDatabase;
class NyString;

// Turns the named layers off. With `exclusive` every layer is first turned on, so the named
// layers end up the only ones off. Opening errors of the table or a record pass as NyError.
int SetLayersOff(const NySmartPtr<NyDbDatabase>& database, const NyString& names, bool exclusive);
// Turns the named layers on and thaws them. With `exclusive` every layer is first turned off
// (its frozen state untouched), so the named layers end up the only ones on.
int SetLayersOn(const NySmartPtr<NyDbDatabase>& database, const NyString& names, bool exclusive);

#endif
