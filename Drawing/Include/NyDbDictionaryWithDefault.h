// NyDbDictionaryWithDefault: a dictionary with a default entry (the plot-style-name dictionary,
// whose default is "Normal").
#ifndef NY_DB_DICTIONARY_WITH_DEFAULT_H
#define NY_DB_DICTIONARY_WITH_DEFAULT_H

#include "NyDbDictionary.h"
#include "NyDbDictionaryImpl.h"

class NyDbDictionaryWithDefaultImpl : public NyDbDictionaryImpl
{
public:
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

  NyDbObjectId defaultId() const;
  void setDefaultId(const NyDbObjectId& id);
};

typedef NySmartPtr<NyDbDictionaryWithDefault> NyDbDictionaryWithDefaultPtr;

#endif
