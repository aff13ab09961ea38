// NyGsModel: the graphics-cache interfaces of the graphics system: the model, its cache
// entries, lights, simple parameters and model reactors.
//
// The runtime registers the classes at start-up; the graphics system supplies the objects.
// NyGsReactor has no descriptor of its own (it answers as NyRxObject).
#ifndef NY_GS_MODEL_H
#define NY_GS_MODEL_H

#include "NyRxObject.h"

class NyGsModel : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsModel);
};

class NyGsCache : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsCache);
};

class NyGsSimpleParam : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsSimpleParam);
};

class NyGsLight : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsLight);
};

// Told about changes of a model; nothing by default.
class NyGsReactor : public NyRxObject
{
};

typedef NySmartPtr<NyGsModel> NyGsModelPtr;
typedef NySmartPtr<NyGsCache> NyGsCachePtr;

#endif
