// NyIdFiler: the zero values its readers answer and its version.
#include "NyIdFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"

int NyIdFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = 1;
  return 33;
}

NyDbHandle NyIdFiler::rdDbHandle()
{
  return NyDbHandle();
}

NyGePoint2d NyIdFiler::rdPoint2d()
{
  return NyGePoint2d();
}

NyGePoint3d NyIdFiler::rdPoint3d()
{
  return NyGePoint3d();
}

NyGeVector2d NyIdFiler::rdVector2d()
{
  return NyGeVector2d();
}

NyGeVector3d NyIdFiler::rdVector3d()
{
  return NyGeVector3d();
}

NyGeScale3d NyIdFiler::rdScale3d()
{
  return NyGeScale3d();
}
