// NyDbObjectContextDataImpl: the records of the context data classes and their DWG fields.
#ifndef NY_DB_OBJECT_CONTEXT_DATA_IMPL_H
#define NY_DB_OBJECT_CONTEXT_DATA_IMPL_H

#include "NyDbObjectContextData.h"
#include "NyDbObjectImpl.h"

class NyDbObjectContextDataImpl : public NyDbObjectImpl
{
public:
  virtual NyResult dwgInContextFields(NyDbDwgFiler* filer);
  virtual void dwgOutContextFields(NyDbDwgFiler* filer) const;

  NyInt16 m_nClassVersion = 3;
  bool m_bAuxiliary = true;
  bool m_bSpare = false;
  bool m_bDefault = false;
  NyDbObjectContextPtr m_pContext;
};

class NyDbAnnotScaleObjectContextDataImpl : public NyDbObjectContextDataImpl
{
public:
  NyResult dwgInContextFields(NyDbDwgFiler* filer) override;
  void dwgOutContextFields(NyDbDwgFiler* filer) const override;

  NyDbObjectId m_scaleId;
};

class NyDbBlkRefObjectContextDataImpl : public NyDbAnnotScaleObjectContextDataImpl
{
public:
  NyResult dwgInContextFields(NyDbDwgFiler* filer) override;
  void dwgOutContextFields(NyDbDwgFiler* filer) const override;

  NyGePoint3d m_position;
  double m_dRotation = 0.0;
  NyGeScale3d m_scaleFactors = NyGeScale3d(1.0, 1.0, 1.0);
};

#endif
