// NyGiConveyorGeometry: the default primitive bodies, the shared empty geometry and the run-time
// class of the conveyor node.
#include "Gi/NyGiConveyorGeometry.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiTextStyle.h"
#include "Ge/NyGeVector3d.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiConveyorNode, NyRxObject)

void NyGiConveyorGeometry::xlineProc2(const NyGePoint3d& base, const NyGeVector3d& direction)
{
  xlineProc(base, base + direction);
}

void NyGiConveyorGeometry::rayProc2(const NyGePoint3d& base, const NyGeVector3d& direction)
{
  rayProc(base, base + direction);
}

NyGiEmptyGeometry& NyGiEmptyGeometry::kVoid()
{
  static NyGiEmptyGeometry g_emptyGeometry;
  return g_emptyGeometry;
}

void NyGiConveyorContext::measureTextBox(const NyGiTextStyle* style, const wchar_t* text,
                                         int length, NyUInt32 flags, NyGePoint3d& min,
                                         NyGePoint3d& max, NyGePoint3d* endPos,
                                         NyGeExtents3d* exactBox) const
{
  NyGePoint3d end(0, 0, 0);
  if (!style) return;
  if (exactBox)
  {
    giContext().textExtentsBox(*style, text, length, flags, min, max, &end);
    exactBox->set(min, max);
  }
  else
    giContext().textExtentsBox(*style, text, length, flags | 0x40, min, max, &end);
  if (endPos) *endPos = end;
}
