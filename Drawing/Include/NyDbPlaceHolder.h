// NyDbPlaceHolder: an object without data that holds a place in a dictionary (the "Normal" plot
// style name).
#ifndef NY_DB_PLACE_HOLDER_H
#define NY_DB_PLACE_HOLDER_H

#include "NyDbObject.h"

class NyDbPlaceHolder : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPlaceHolder);
  NY_DB_LOADED_CREATOR(NyDbPlaceHolder)

  // The common groups; drawings of AC1014 and older also carry the marker "AcDbPlaceHolder",
  // whose groups a reader drops.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
};

#endif
