// NyDbBlockReferenceHelpers: small routines of the block reference: copying one into another,
// placing a block's entities transformed into another space, and the rotation angle's range.
#ifndef NY_DB_BLOCK_REFERENCE_HELPERS_H
#define NY_DB_BLOCK_REFERENCE_HELPERS_H

#include "NyDbEntity.h"

class NyDbBlockReference;
class NyDbBlockTableRecord;
class NyGeMatrix3d;
class NyGeVector3d;
class NyStreamBuf;

// Brings the angle into 0 ... 2pi (a negative angle counts back from 2pi; 2pi itself stays).
// An angle beyond 1e15 in size becomes 0 and the answer is false.
bool nyDbNormalizeAngle(double& angle);
void nyDbScaleVector(NyGeVector3d& vector, double factor);

// Copies the source's data into the target through a copy filer; the target keeps its own
// persistent reactors. The source must be open for read.
void nyDbCopyBlockReference(const NyDbBlockReference* source, NyDbBlockReference* target);

// An evenly scaled orthogonal matrix that keeps orientation (or any such matrix for a block
// reference itself) transforms the entity in place and answers it; any other matrix asks for a
// transformed copy. `result` is null whenever the answer is not eOk.
NyResult nyDbTransformForExplode(NyDbEntity* entity, const NyGeMatrix3d& matrix,
                                 NyDbEntityPtr& result);

// Appends the entities to the block in order; with a stream, each new id follows as 8 bytes.
void nyDbAppendExploded(NyDbBlockTableRecord* block, const NyRxObjectPtrArray& entities,
                        NyStreamBuf* idStream);
// Reads `count` ids written by nyDbAppendExploded.
void nyDbReadIds(NyStreamBuf* idStream, NyDbObjectIdArray& ids, NyUInt32 count);

#endif
