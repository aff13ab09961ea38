// DrawingState: the process-wide drawing state that the simple view sets for the drawable being
// drawn and that the conveyor dumper, the point-list dumper and the writers read while its
// geometry is produced.
//
// Plain variables without locks: one device draws at a time, on the conversion's thread. The
// device and each new view reset part of it (ResetDrawingStateForDevice, ForView); the rest keeps
// the values of program start until a drawable changes them.
#ifndef QV_DRAWING_STATE_H
#define QV_DRAWING_STATE_H

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "NyDbObjectId.h"
#include "NyString.h"

#include <string>
#include <vector>

class ExSimpleView;
class TRANS_BASE2;

// The active vector writer (the controller's current writer); null when none.
TRANS_BASE2* Translator();

// ----- view and space -----
extern ExSimpleView* CurrentView; // the view made last; no reference held
extern int CurrentSpace;
extern std::string CurrentDxfName;
extern std::string CurrentHandle;
extern std::string HatchHandle;
extern std::vector<std::string> HatchPolygonQueue;
extern NyString CurrentLayerName;

// ----- colour and fill -----
extern bool ForceColorUpdate;
extern bool ColorLocked;
extern bool LastColorWasTrueColor;
extern unsigned LastTrueColor;
extern int LastColorIndex;
extern bool FillMode;
extern bool FillModeOffOnce;
extern bool FillModeForced;
extern bool ClosedPolygon;

// ----- stroke -----
extern double CurrentLineWidth;
extern int LineWidthInDrawingUnits;
extern bool LineWidthFixed;
extern bool LineWidthFixedNext;
extern NyString CurrentLineType;
extern double CurrentLineTypeScale;
extern bool LineTypeIsContinuous;
extern NyDbObjectId CurrentLineTypeId;
extern NyDbObjectId ContinuousLineTypeId;

// ----- what is being drawn -----
extern double CurrentRadius;
extern bool DrawingCircle;
extern bool WipeoutFill;
extern bool WipeoutFillNext;
extern bool DrawingText;
extern NyString RoomLabel;
extern bool RoomCodeAttribute;
extern bool UseShxFonts;
extern NyString TextFontFile;
extern NyString TextBigFontFile;
// The attribute records of block references are the writers' list (Shared().blockAttributeSets).
// Adds one attribute to the set of its block reference (found ignoring case, the set used last
// first); a value that is empty or "." after its leading spaces is not kept (answer 1).
int AddBlockAttribute(const std::string& blockHandle, const std::string& idPrefix,
                      const NyString& tag, const NyString& value, const std::string& attributeId,
                      int visible);
extern int BlockColorIndex;
extern int UseBlockColor;
extern int BlockLineWeight;
extern bool UseLayerLineWeight;
extern bool BlockReferenceVisible;
extern bool InViewport;
extern std::vector<NyGeExtents3d> ViewportExtentsList;
extern bool ViewportBlockActive;
// A paper layout page: device coordinates back to paper-space coordinates (the inverse of the
// sheet view's world-to-device transform), so that what a floating viewport shows lands on the
// sheet where the viewport sits. Off for model-space pages.
extern bool PaperPageMapping;
extern NyGeMatrix3d PaperDeviceToWorld;
extern bool InTable;
extern std::string OleImageFile;
extern int OleImageWidth;
extern int OleImageHeight;
extern int HatchLoopKind;
extern int BlockNestingDepth;

// ----- extents per space (model space and each viewport, by CurrentSpace) -----
extern std::vector<NyGeExtents3d> SpaceExtents;
extern std::vector<bool> SpaceExtentsSet;
// Adds the box to the extents of space CurrentSpace; boxes beyond +-1e8 and invalid boxes are
// dropped, and a new space number appends one entry (only space 0 may start the lists).
void UpdateSpaceExtents(NyGeExtents3d box);
// Extents are tracked while model space, a viewport or a DWF input is drawn.
bool ExtentsTracking();

// ----- extents capture (the probe that measures a box through the view) -----
extern bool CaptureExtentsPoints;
extern NyGeExtents3d CapturedExtents;

// ----- converter state read while drawing -----
// (the input kind and the options come from the writers' shared state and the parameters:
// Shared().dgnImported, Shared().dwfImported, g_LineWeightText, g_TextToMText)
extern bool modelSpaceFlag;
extern std::vector<std::string> ExcludedBlocks; // block names not to draw

// The device's reset (stroke and fill flags, the line type ids, room label, text and capture
// flags, block attributes).
void ResetDrawingStateForDevice();
// A new view's reset: the device's plus the viewport extents, nesting depth and table flag.
void ResetDrawingStateForView();
// Every variable back to its program-start value (tests).
void ResetDrawingStateForTesting();

#endif
