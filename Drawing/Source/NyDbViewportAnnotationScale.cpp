// NyDbViewport's annotation scale, kept in its "ASDK_XREC_ANNOTATION_SCALE_INFO" xrecord.
#include "NyDbViewport.h"

#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"

NyDbAnnotationScalePtr NyDbViewport::getAnnotationScale() const
{
  assertReadEnabled();
  if (!database()) return NyDbAnnotationScalePtr();
  return nyDbAnnotationScaleOf(this, NyDbNames::kAnnotationScaleInfoXrec);
}

NyResult NyDbViewport::setAnnotationScale(const NyDbAnnotationScale* scale)
{
  assertWriteEnabled();
  if (!scale) return eInvalidInput;
  const NyString name = scale->name();
  NyDbAnnotationScalePtr current = getAnnotationScale();
  if (current && current->name() == name) return eOk;
  const NyDbObjectId scaleId = nyDbScaleIdByName(database(), name);
  if (!scaleId.isValid()) return eInvalidInput;

  NySmartPtr<NyDbXrecord> record =
      getOrCreateXDictionaryEntry(NyString(NyDbNames::kAnnotationScaleInfoXrec), 1);
  NyResBufPtr head = NyResBuf::newRb(90);
  head->setInt32(1);
  NyResBufPtr id = NyResBuf::newRb(340);
  id->setObjectId(scaleId);
  head->setNext(id.get());
  record->setFromRbChain(head.get(), database());
  record = nullptr;

  if (NyDbAnnotationScaleReactorMgr* reactors = annotationScaleReactorRegistry())
    reactors->fireAnnotationScaleChanged(database(), this, scale, current.isNull());
  return eOk;
}
