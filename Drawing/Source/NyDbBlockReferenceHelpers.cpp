// NyDbBlockReferenceHelpers: block reference copies, exploded entities and rotation angles.
#include "NyDbBlockReferenceHelpers.h"

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbObjectImpl.h"
#include "NyStreamBuf.h"

#include <cmath>
#include <cstring>

namespace
{
const double kTwoPi = 6.283185307179586;
}

bool nyDbNormalizeAngle(double& angle)
{
  if (std::fabs(angle) > 1e15)
  {
    angle = 0.0;
    return false;
  }
  if (angle > kTwoPi)
    angle = std::fmod(angle, kTwoPi);
  else if (angle < 0.0)
    angle = kTwoPi + std::fmod(angle, kTwoPi);
  return true;
}

void nyDbScaleVector(NyGeVector3d& vector, double factor)
{
  vector.x *= factor;
  vector.y *= factor;
  vector.z *= factor;
}

void nyDbCopyBlockReference(const NyDbBlockReference* source, NyDbBlockReference* target)
{
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(source->database());
  source->dwgOutFields(&filer);
  target->assertWriteEnabled();
  if (target->database()) filer.setDatabase(target->database());
  filer.rewind();
  const NyDbObjectIdArray reactors = target->impl()->m_persistentReactors;
  target->dwgInFields(&filer);
  target->impl()->m_persistentReactors = reactors;
}

NyResult nyDbTransformForExplode(NyDbEntity* entity, const NyGeMatrix3d& matrix,
                                 NyDbEntityPtr& result)
{
  NyResult status;
  if (matrix.isUniScaledOrtho() &&
      (matrix.det() > 0.0 || entity->isA() == NyDbBlockReference::desc()))
  {
    status = entity->transformBy(matrix);
    result = status == eOk ? NyDbEntityPtr(entity) : NyDbEntityPtr();
    return status;
  }
  status = entity->getTransformedCopy(matrix, result);
  if (status != eOk) result = nullptr;
  return status;
}

void nyDbAppendExploded(NyDbBlockTableRecord* block, const NyRxObjectPtrArray& entities,
                        NyStreamBuf* idStream)
{
  for (const NyRxObjectPtr& object : entities)
  {
    const NyDbObjectId id = block->appendNyDbEntity(NyDbEntity::cast(object.get()));
    if (idStream)
    {
      // An id travels as the address of its stub, 8 bytes.
      const NyUInt64 address = reinterpret_cast<NyUInt64>(id.stub());
      idStream->putBytes(&address, sizeof address);
    }
  }
}

void nyDbReadIds(NyStreamBuf* idStream, NyDbObjectIdArray& ids, NyUInt32 count)
{
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyUInt64 address = 0;
    idStream->getBytes(&address, sizeof address);
    ids.append(NyDbObjectId(reinterpret_cast<NyDbStub*>(address)));
  }
}
