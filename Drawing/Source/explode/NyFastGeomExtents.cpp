// nyDbFastGeomExtents: the geometric extents of an entity measured by drawing it into the fast
// extents calculator under a drawing context of its database.
#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiFastExtCalc.h"
#include "NyDbEntity.h"
#include "NyGiContextForDbDatabase.h"
#include "NyGiDrawObjectForExplode.h"

bool nyDbFastGeomExtents(const NyDbEntity* entity, NyGeExtents3d& extents)
{
  entity->assertReadEnabled();
  NyStaticRxObject<NyGiContextForDbDatabase> context;
  context.setDatabase(entity->database(), false);
  bool valid = false;
  {
    NyStaticRxObject<NyGiFastExtCalc> calculator;
    calculator.setContext(&context);
    calculator.draw(entity);
    calculator.getExtents(extents);
    const NyGePoint3d& lo = extents.minPoint();
    const NyGePoint3d& hi = extents.maxPoint();
    valid = hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z;
  }
  context.setDatabase(nullptr, false);
  return valid;
}
