// DrawingState: definitions and resets of the simple view's process-wide drawing state.
#include "DrawingState.h"

#include "SFILE.h"
#include "WriterShared.h"

#include <iostream>

TRANS_BASE2* Translator()
{
  return Shared().currentWriter;
}

ExSimpleView* CurrentView = nullptr;
int CurrentSpace = -1;
std::string CurrentDxfName;
std::string CurrentHandle;
std::string HatchHandle;
std::vector<std::string> HatchPolygonQueue;
NyString CurrentLayerName;

bool ForceColorUpdate = true;
bool ColorLocked = false;
bool LastColorWasTrueColor = false;
unsigned LastTrueColor = 0;
int LastColorIndex = -1;
bool FillMode = false;
bool FillModeOffOnce = false;
bool FillModeForced = false;
bool ClosedPolygon = false;

double CurrentLineWidth = 0.0;
int LineWidthInDrawingUnits = 0;
bool LineWidthFixed = false;
bool LineWidthFixedNext = false;
NyString CurrentLineType(L"CONTINUOUS");
double CurrentLineTypeScale = 1.0;
bool LineTypeIsContinuous = true;
NyDbObjectId CurrentLineTypeId;
NyDbObjectId ContinuousLineTypeId;

double CurrentRadius = 0.0;
bool DrawingCircle = false;
bool WipeoutFill = false;
bool WipeoutFillNext = false;
bool DrawingText = false;
NyString RoomLabel;
bool RoomCodeAttribute = false;
bool UseShxFonts = false;
NyString TextFontFile;
NyString TextBigFontFile;
int BlockColorIndex = 0;
int UseBlockColor = 0;
int BlockLineWeight = 0;
bool UseLayerLineWeight = false;
bool BlockReferenceVisible = false;
bool InViewport = false;
std::vector<NyGeExtents3d> ViewportExtentsList;
bool ViewportBlockActive = false;
bool PaperPageMapping = false;
NyGeMatrix3d PaperDeviceToWorld;
bool InTable = false;
std::string OleImageFile;
int OleImageWidth = 0;
int OleImageHeight = 0;
int HatchLoopKind = 0;
int BlockNestingDepth = 0;

std::vector<NyGeExtents3d> SpaceExtents;
std::vector<bool> SpaceExtentsSet;
bool CaptureExtentsPoints = false;
NyGeExtents3d CapturedExtents;

bool modelSpaceFlag = false;
std::vector<std::string> ExcludedBlocks;

void ResetDrawingStateForDevice()
{
  FillMode = false;
  CurrentLineTypeId = NyDbObjectId();
  ContinuousLineTypeId = NyDbObjectId();
  RoomLabel.empty();
  DrawingText = false;
  WipeoutFillNext = false;
  CaptureExtentsPoints = false;
  Shared().blockAttributeSets.clear();
}

void ResetDrawingStateForView()
{
  ViewportExtentsList.clear();
  BlockNestingDepth = 0;
  FillMode = false;
  CurrentLineTypeId = NyDbObjectId();
  RoomLabel.empty();
  DrawingText = false;
  InTable = false;
  WipeoutFillNext = false;
  CaptureExtentsPoints = false;
  Shared().blockAttributeSets.clear();
}

void ResetDrawingStateForTesting()
{
  CurrentView = nullptr;
  CurrentSpace = -1;
  CurrentDxfName.clear();
  CurrentHandle.clear();
  HatchHandle.clear();
  HatchPolygonQueue.clear();
  CurrentLayerName.empty();
  ForceColorUpdate = true;
  ColorLocked = false;
  LastColorWasTrueColor = false;
  LastTrueColor = 0;
  LastColorIndex = -1;
  FillModeOffOnce = false;
  FillModeForced = false;
  ClosedPolygon = false;
  CurrentLineWidth = 0.0;
  LineWidthInDrawingUnits = 0;
  LineWidthFixed = false;
  LineWidthFixedNext = false;
  CurrentLineType = NyString(L"CONTINUOUS");
  CurrentLineTypeScale = 1.0;
  LineTypeIsContinuous = true;
  CurrentRadius = 0.0;
  DrawingCircle = false;
  WipeoutFill = false;
  RoomCodeAttribute = false;
  UseShxFonts = false;
  TextFontFile.empty();
  TextBigFontFile.empty();
  BlockColorIndex = 0;
  UseBlockColor = 0;
  BlockLineWeight = 0;
  UseLayerLineWeight = false;
  BlockReferenceVisible = false;
  InViewport = false;
  ViewportBlockActive = false;
  OleImageFile.clear();
  OleImageWidth = OleImageHeight = 0;
  HatchLoopKind = 0;
  CapturedExtents = NyGeExtents3d();
  SpaceExtents.clear();
  SpaceExtentsSet.clear();
  modelSpaceFlag = false;
  ExcludedBlocks.clear();
  ResetDrawingStateForDevice();
  ResetDrawingStateForView();
}

namespace
{
// The set AddBlockAttribute used last (an index, the list may grow).
size_t lastAttributeSet = 0;

NyString withoutLeadingSpaces(const NyString& text)
{
  int i = 0;
  while (i < text.getLength() && text.getAt(i) == L' ')
    ++i;
  return text.mid(i);
}
} // namespace

int AddBlockAttribute(const std::string& blockHandle, const std::string& idPrefix,
                      const NyString& tag, const NyString& value, const std::string& attributeId,
                      int visible)
{
  const NyString cleanTag = withoutLeadingSpaces(tag);
  const NyString cleanValue = withoutLeadingSpaces(value);
  if (cleanValue.isEmpty() || cleanValue == NyString(L".")) return 1;
  std::vector<BLOCK_ATTRIBUTE_SET>& sets = Shared().blockAttributeSets;
  const NyString wanted(blockHandle.c_str(), CP_CURRENT);
  auto matches = [&](const BLOCK_ATTRIBUTE_SET& set)
  { return NyString(set.handle.c_str(), CP_CURRENT).iCompare(wanted) == 0; };
  BLOCK_ATTRIBUTE_SET* set = nullptr;
  if (lastAttributeSet < sets.size() && matches(sets[lastAttributeSet]))
    set = &sets[lastAttributeSet];
  for (size_t i = 0; !set && i < sets.size(); ++i)
    if (matches(sets[i]))
    {
      set = &sets[i];
      lastAttributeSet = i;
    }
  if (!set)
  {
    sets.emplace_back();
    set = &sets.back();
    set->handle = blockHandle;
    set->id = idPrefix;
    lastAttributeSet = sets.size() - 1;
  }
  if (set->handle.empty()) set->handle = blockHandle;
  if (set->id.empty()) set->id = idPrefix;
  BLOCK_ATTRIBUTE attribute;
  attribute.tag = cleanTag;
  attribute.value = cleanValue;
  attribute.id = attributeId;
  attribute.flag = static_cast<uint8_t>(visible);
  set->attributes.push_back(attribute);
  return 0;
}

namespace
{
void tracePoints(const NyGeExtents3d& box)
{
  std::cout << "    Min Point: " << box.minPoint().x << "/" << box.minPoint().y << std::endl;
  std::cout << "    Max Point: " << box.maxPoint().x << "/" << box.maxPoint().y << std::endl;
}

void traceReset(const NyGeExtents3d& box)
{
  if (!IsDebug()) return;
  std::cout << "Reset Extents, CurrentSpace: " << CurrentSpace << std::endl;
  tracePoints(box);
}

bool isValidBox(const NyGeExtents3d& box)
{
  const NyGePoint3d a = box.minPoint(), b = box.maxPoint();
  return !(b.x < a.x || b.y < a.y || b.z < a.z);
}
} // namespace

bool ExtentsTracking()
{
  return modelSpaceFlag || InViewport || Shared().dwfImported;
}

void UpdateSpaceExtents(NyGeExtents3d box)
{
  const NyGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  if (lo.x < -100000000.0 || lo.y < -100000000.0 || hi.x > 100000000.0 || hi.y > 100000000.0)
    return;
  if (SpaceExtents.empty() && CurrentSpace != 0) return;
  if (!SpaceExtents.empty() && CurrentSpace < 0) return;
  const size_t space = static_cast<size_t>(CurrentSpace);
  if (!SpaceExtents.empty() && space < SpaceExtents.size())
  {
    if (!isValidBox(box)) return;
    if (!SpaceExtentsSet[space])
    {
      SpaceExtentsSet[space] = true;
      SpaceExtents[space] = box;
      traceReset(box);
      return;
    }
    NyGeExtents3d& stored = SpaceExtents[space];
    const double tol = 1e-10;
    const NyGePoint3d slo = stored.minPoint(), shi = stored.maxPoint();
    if (lo.x >= slo.x - tol && lo.y >= slo.y - tol && lo.z >= slo.z - tol && hi.x <= shi.x + tol &&
        hi.y <= shi.y + tol && hi.z <= shi.z + tol)
      return;
    stored.addExt(box);
    if (IsDebug())
    {
      std::cout << std::string(67, '-') << std::endl;
      std::cout << "Set Extents, CurrentSpace: " << CurrentSpace << std::endl;
      tracePoints(box);
    }
    return;
  }
  if (!isValidBox(box)) return;
  SpaceExtentsSet.push_back(true);
  SpaceExtents.push_back(box);
  traceReset(box);
}
