// NyDbScale: the SCALE object of a drawing's scale list ("ACAD_SCALELIST"), the annotation-scale
// record it shares with the annotation-scale contexts, the default scale lists and the naming
// rules for scales (unique names, names of scales cloned or bound from external references).
#ifndef NY_DB_SCALE_H
#define NY_DB_SCALE_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbDictionary;
class NyDbAnnotationScaleCollection;

// The values of one annotation scale. Names compare exactly (letter case counts).
struct NyDbAnnotationScaleImpl
{
  NyString name;
  double paperUnits = 1.0;
  double drawingUnits = 1.0;
  bool isUnitScale = false;
  bool isTemporary = true;
  // The SCALE object a context stands for; always null inside a SCALE object.
  NyDbObjectId scaleId;
};

class NyDbScaleImpl : public NyDbObjectImpl
{
public:
  NyDbScaleImpl() { m_record.isTemporary = false; }

  // Files before AC1015 know no SCALE objects: up to AC1009 they are erased; up to AC1014 they
  // are erased unless the host keeps round-trip data.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;

  NyDbAnnotationScaleImpl m_record;
};

class NyDbScale : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbScale);

  NyDbScale();

  NyString scaleName() const;
  // Renames the scale and moves the entries of both annotation-scale collections of its
  // database from the old name to the new one (undoable).
  void setScaleName(const NyString& name);
  double paperUnits() const;
  void setPaperUnits(double units);
  double drawingUnits() const;
  void setDrawingUnits(double units);
  // Paper units over drawing units; 0 when the drawing units are within 1e-10 of zero.
  double scale() const;
  bool isUnitScale() const;
  void setIsUnitScale(bool unitScale);
  // In memory only: never written as set.
  bool isTemporaryScale() const;
  void setIsTemporaryScale(bool temporary);

  // A copy of the record (read access).
  NyDbAnnotationScaleImpl record() const;

  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls) override;
  // A clone joins the destination's scale list under a unique name, or is mapped onto an equal
  // scale that is there already.
  void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                     NyDbIdMapping& idMapping) override;

  NyDbScaleImpl* scaleImpl() const { return static_cast<NyDbScaleImpl*>(impl()); }

private:
  void renameInCollections(const NyString& oldName, const NyString& newName);
};
typedef NySmartPtr<NyDbScale> NyDbScalePtr;

// Fills an empty scale list of the database with the default list chosen by MEASUREMENT (0
// imperial, else metric) and gives each scale its contexts; a list with entries is left alone.
// NyError(eNotThatKindOfClass) when the list's entry is an object that is not a dictionary.
void createDefaultScaleList(NyDbDatabase* database);
// The next free two-letter key ("A3" gives "A4", "A9" gives "B0", "Z9" gives "*A").
NyString nextScaleListKey(const NyDbDictionary* scaleList);
// With a null result: whether a scale of the database is named `base`. Otherwise the result is
// `base`, or `base` numbered "(n)" / "_n" until no scale has that name; true when numbered.
bool makeUniqueScaleName(const NyString& base, bool useParentheses, NyString* result,
                         NyDbDatabase* database);
// The name without the "(n)" and "_XREF" suffixes that binding an external reference adds.
NyString stripXrefScaleSuffix(const NyString& name);
// The scale of the destination collection that a cloned scale maps onto (equal units under a
// candidate name), or the null id with `result` the free name to give the clone.
NyDbObjectId findOrNameClonedScale(const NyString& base, bool fromXref,
                                   NyDbAnnotationScaleCollection* collection,
                                   const NyDbScale* scale, NyString& result);
// The key of the SCALE object in its own database's scale list; empty when not there.
NyString sourceScaleListKey(const NyDbObjectId& scaleId);

#endif
