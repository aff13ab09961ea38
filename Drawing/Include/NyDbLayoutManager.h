// NyDbLayoutManager: adding layouts to a drawing, its default model and paper layouts, and the
// repair of its layout dictionary after a drawing was read.
#ifndef NY_DB_LAYOUT_MANAGER_H
#define NY_DB_LAYOUT_MANAGER_H

#include "NyDb.h"
#include "NyDbLayout.h"

class NyDbDatabase;

// A new layout of that name bound to the block, entered in the layout dictionary (a name already
// taken becomes "Layout" and a number). NyError(eRenameInvalidLayoutName) for a name with a
// character layouts may not hold.
NyDbLayoutPtr nyDbAddLayout(NyDbDatabase* database, const NyString& name,
                            const NyDbObjectId& blockId);
// "Model", tab order 0, bound to model space, with the model's limits and extents.
NyDbLayoutPtr createModelLayout(NyDbDatabase* database, const NyDbObjectId& modelSpaceId);
// "Layout<n>" with tab order n; the first takes the paper space's limits and extents.
NyDbLayoutPtr createDefaultPaperLayout(NyDbDatabase* database, const NyDbObjectId& paperSpaceId,
                                       int number);
// Drops dictionary entries that are no layouts and layouts whose block is gone, binds every
// block to its layout, adds the missing model and paper layouts and numbers the tab orders 0,
// 1, 2, ... A drawing read from DXF has its viewport lists rebuilt from the blocks.
void repairLayouts(NyDbDatabase* database, bool readFromDxf = false);
// "$PAPER_SPACE" up to AC1009, "*Paper_Space" after.
NyString paperSpaceBlockName(NyDb::DwgVersion version);

#endif
