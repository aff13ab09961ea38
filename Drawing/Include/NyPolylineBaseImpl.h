// NyPolylineBaseImpl: the implementation base of the entities that own a VERTEX ... SEQEND
// sequence (2D and 3D polylines, polygon and poly-face meshes): the owner's flag word, the
// curve and smooth surface type, the sub-entity container, the reading of the sequence from DXF
// and the audit that keeps the sub-entities' layer, linetype and colour in line with the owner.
#ifndef NY_POLYLINE_BASE_IMPL_H
#define NY_POLYLINE_BASE_IMPL_H

#include "NyDbCurve.h"
#include "NyEntityContainer.h"

class NyDbDxfFiler;

class NyPolylineBaseImpl : public NyDbCurveImpl, public NyEntitySeqEndContainer
{
public:
  NyPolylineBaseImpl() : NyEntitySeqEndContainer(8) {}

  NyDbObjectImpl* ownerImpl() const override { return const_cast<NyPolylineBaseImpl*>(this); }
  NyEntitySeqEndContainer* subentityContainer() { return this; }
  // The list holds ids of the owner's database only (objects a loader delivers have them).
  void setSettled() { m_resident = true; }
  void setSequenceEndId(const NyDbObjectId& id) { m_sequenceEndId = id; }

  // The entity's and the container's audits, then: every live sub-entity other than a face
  // record on another layer, linetype or colour than the owner is reported (and given the
  // owner's when fixing); a surface type other than 0, 5, 6 or 8 is reported (0 when fixing).
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;
  // The entity's step, then a sequence end is made for a resident owner that lacks one.
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  NyInt16 m_polylineFlags = 0;
  NyInt16 m_surfaceType = 0;
};

// Reads the sub-entities and the sequence end that follow the owner in a DXF stream: the
// accepted ones join the container, the sequence end is recorded under the owner. A group other
// than 0 where an entity must start is NyError(eBadDxfSequence) (a bag filer that is at its end
// stops with eOk). An entity the container refuses ends the sequence: it goes to the owner's
// block when that takes it, otherwise it is reported (audit or host warning) and dropped.
NyResult readDxfSubentities(NyPolylineBaseImpl* impl, NyDbEntity* owner, NyDbDxfFiler* filer);

#endif
