// NyIdFiler: the reference-only DWG filer; reading from it is refused.
#include "NyIdFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbFilerController.h"
#include "NyError.h"

namespace
{
[[noreturn]] void noData()
{
  throw NyError(eNotApplicable);
}
} // namespace

NyDbDatabase* NyIdFiler::database() const
{
  return m_pController ? m_pController->database() : nullptr;
}

bool NyIdFiler::rdBool()
{
  noData();
}
NyInt8 NyIdFiler::rdInt8()
{
  noData();
}
NyUInt8 NyIdFiler::rdUInt8()
{
  noData();
}
NyInt16 NyIdFiler::rdInt16()
{
  noData();
}
NyInt32 NyIdFiler::rdInt32()
{
  noData();
}
NyInt64 NyIdFiler::rdInt64()
{
  noData();
}
double NyIdFiler::rdDouble()
{
  noData();
}
NyString NyIdFiler::rdString()
{
  noData();
}
void NyIdFiler::rdBytes(void*, NyUInt32)
{
  noData();
}
void NyIdFiler::rdBinaryChunk(NyBinaryData&)
{
  noData();
}
void* NyIdFiler::rdAddress()
{
  noData();
}
NyDbHandle NyIdFiler::rdDbHandle()
{
  noData();
}
NyDbObjectId NyIdFiler::rdSoftOwnershipId()
{
  noData();
}
NyDbObjectId NyIdFiler::rdHardOwnershipId()
{
  noData();
}
NyDbObjectId NyIdFiler::rdSoftPointerId()
{
  noData();
}
NyDbObjectId NyIdFiler::rdHardPointerId()
{
  noData();
}
NyGePoint2d NyIdFiler::rdPoint2d()
{
  noData();
}
NyGePoint3d NyIdFiler::rdPoint3d()
{
  noData();
}
NyGeVector2d NyIdFiler::rdVector2d()
{
  noData();
}
NyGeVector3d NyIdFiler::rdVector3d()
{
  noData();
}
NyGeScale3d NyIdFiler::rdScale3d()
{
  noData();
}
