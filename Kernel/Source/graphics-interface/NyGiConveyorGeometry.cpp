// NyGiConveyorGeometry: the default primitive bodies, the shared empty geometry and the run-time
// class of the conveyor node.
#include "Gi/NyGiConveyorGeometry.h"

#include "Ge/NyGePoint3d.h"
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
