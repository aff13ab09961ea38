// NyDbDictionaryWithDefault: a dictionary with a default entry (the plot-style-name dictionary,
// whose default is "Normal").
//
// The default is plain data: any id can be stored, also one the dictionary does not hold, and
// erasing or removing the entry it names does not clear it. The object files itself at its
// class version when saved to an older drawing version.
#ifndef NY_DB_DICTIONARY_WITH_DEFAULT_H
#define NY_DB_DICTIONARY_WITH_DEFAULT_H

#include "NyDbDictionary.h"
#include "NyDbDictionaryImpl.h"

class NyDbDictionaryWithDefaultImpl : public NyDbDictionaryImpl
{
public:
  NyDbDictionaryWithDefaultImpl() { setFlag(kSaveWithClassVersion, true); }
  NyDbObjectId m_defaultId;
};

class NyDbDictionaryWithDefault : public NyDbDictionary
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionaryWithDefault);
  // NyError(eNotInitializedYet) while the class is not registered.
  static NySmartPtr<NyDbDictionaryWithDefault> createObject()
  {
    return nyDbCreateObject<NyDbDictionaryWithDefault>();
  }

  NyDbDictionaryWithDefault();

  // Neither checks the open state nor records undo.
  NyDbObjectId defaultId() const;
  void setDefaultId(const NyDbObjectId& id);

  // DWG: the dictionary's fields, then the default as a hard pointer; reading answers eOk even
  // when the dictionary's own fields failed.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: the dictionary's groups, then 100 "AcDbDictionaryWithDefault" and 340 with the default
  // (also when it is null); a record without the marker reads as a plain dictionary.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

private:
  NyDbDictionaryWithDefaultImpl* defaultImpl() const
  {
    return static_cast<NyDbDictionaryWithDefaultImpl*>(impl());
  }
};

typedef NySmartPtr<NyDbDictionaryWithDefault> NyDbDictionaryWithDefaultPtr;

#endif
