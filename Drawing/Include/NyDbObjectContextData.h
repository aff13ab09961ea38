// NyDbObjectContextData: the per-context values of an annotative object: the abstract base with
// its class version and flags, context data tied to an annotation scale, and the per-scale
// position, rotation and scale of a block reference.
#ifndef NY_DB_OBJECT_CONTEXT_DATA_H
#define NY_DB_OBJECT_CONTEXT_DATA_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "NyDbObject.h"
#include "NyDbObjectContext.h"

class NyDbObjectContextDataImpl;
class NyDbAnnotScaleObjectContextDataImpl;
class NyDbBlkRefObjectContextDataImpl;

class NyDbObjectContextData : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextData);

  bool isDefaultContextData() const;
  void setIsDefault(bool isDefault);
  bool auxiliaryFlag() const;
  void setAuxiliaryFlag(bool auxiliary);
  bool spareFlag() const;
  void setSpareFlag(bool spare);

  // Class version and default flag, and (for in-memory filers) the auxiliary flag.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  virtual NyResult dwgInContextFields(NyDbDwgFiler* filer);
  virtual void dwgOutContextFields(NyDbDwgFiler* filer) const;
  // The stored context (no new reference).
  virtual NyDbObjectContext* context() const;
  // False without a context; else whether the unique identifiers agree.
  virtual bool matchesContext(const NyDbObjectContext* other) const;
  // Stores the context (no write check, no undo).
  virtual void setContext(NyDbObjectContext* context);
  virtual void clearContext();

  NyDbObjectContextDataImpl* contextImpl() const;

protected:
  explicit NyDbObjectContextData(NyDbObjectContextDataImpl* impl);
};

class NyDbAnnotScaleObjectContextData : public NyDbObjectContextData
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotScaleObjectContextData);

  NyDbAnnotScaleObjectContextData();

  // The id of the annotation scale object the data belong to.
  NyDbObjectId scaleId() const;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // Also stores the context's unique identifier as the scale id (null without a context).
  void setContext(NyDbObjectContext* context) override;

protected:
  explicit NyDbAnnotScaleObjectContextData(NyDbAnnotScaleObjectContextDataImpl* impl);
};

class NyDbBlkRefObjectContextData : public NyDbAnnotScaleObjectContextData
{
public:
  NY_DECLARE_MEMBERS(NyDbBlkRefObjectContextData);

  NyDbBlkRefObjectContextData();

  NyGePoint3d position() const;
  double rotation() const;
  NyGeScale3d scaleFactors() const;
  void setPosition(const NyGePoint3d& position);
  void setRotation(double rotation);
  void setScaleFactors(const NyGeScale3d& scale);

  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
};

typedef NySmartPtr<NyDbObjectContextData> NyDbObjectContextDataPtr;

#endif
