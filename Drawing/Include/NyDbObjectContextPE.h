// NyDbObjectContextPE: the object-context protocol: the interface every object answers for its
// contexts (NyDbObjectContextInterface), the answer of objects without contexts
// (NyDbObjectContextDefaultPE) and the common implementation over an object's context-data
// manager (NyDbObjectContextPE), from which the per-class extensions derive.
#ifndef NY_DB_OBJECT_CONTEXT_PE_H
#define NY_DB_OBJECT_CONTEXT_PE_H

#include "NyRxObject.h"
#include "NyString.h"

class NyDbObject;
class NyDbObjectContext;
class NyDbObjectContextData;
typedef NySmartPtr<NyDbObjectContextData> NyDbObjectContextDataPtr;

class NyDbObjectContextInterface : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextInterface);

  virtual bool supportsCollection(const NyDbObject* object,
                                  const NyString& collectionName) const = 0;
  virtual bool hasContext(const NyDbObject* object, const NyDbObjectContext& context) const = 0;
  virtual NyResult addContext(NyDbObject* object, const NyDbObjectContext& context) const = 0;
  virtual NyResult removeContext(NyDbObject* object, const NyDbObjectContext& context) const = 0;

protected:
  NyDbObjectContextInterface() = default;
};
typedef NySmartPtr<NyDbObjectContextInterface> NyDbObjectContextInterfacePtr;

// Objects without contexts: nothing supported, nothing applicable.
class NyDbObjectContextDefaultPE : public NyDbObjectContextInterface
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextDefaultPE);

  bool supportsCollection(const NyDbObject* object, const NyString& collectionName) const override;
  bool hasContext(const NyDbObject* object, const NyDbObjectContext& context) const override;
  NyResult addContext(NyDbObject* object, const NyDbObjectContext& context) const override;
  NyResult removeContext(NyDbObject* object, const NyDbObjectContext& context) const override;

protected:
  NyDbObjectContextDefaultPE() = default;
};

// Objects whose implementation keeps a context-data manager. Without a manager the operations
// answer false, null or eNotImplementedYet.
class NyDbObjectContextPE : public NyDbObjectContextInterface
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextPE);

  bool supportsCollection(const NyDbObject* object, const NyString& collectionName) const override;
  bool hasContext(const NyDbObject* object, const NyDbObjectContext& context) const override;
  // New data copied from the default's context (the first data of a collection becomes its
  // default); stored in the extension dictionary of a resident object. A context held already
  // changes nothing.
  NyResult addContext(NyDbObject* object, const NyDbObjectContext& context) const override;
  // Removing an annotation scale tells the object when its default data changed.
  NyResult removeContext(NyDbObject* object, const NyDbObjectContext& context) const override;
  // Marks the context's data the only default; eOk also when the object holds no such data.
  virtual NyResult setDefaultContext(NyDbObject* object, const NyDbObjectContext& context) const;
  // The collection's default data, else its first; null when none.
  virtual NyDbObjectContextDataPtr getDefaultContextData(const NyDbObject* object,
                                                         const NyString& collectionName) const;
  // New data of the extension's class for the object, filled from its data for `copyFrom`.
  virtual NyDbObjectContextDataPtr createContextData(const NyDbObject* object,
                                                     const NyDbObjectContext& context,
                                                     const NyDbObjectContext& copyFrom) const = 0;
  virtual NyDbObjectContextDataPtr getContextData(const NyDbObject* object,
                                                  const NyDbObjectContext& context) const;
  // Lets the object take over the values of its default annotation-scale data.
  virtual void applyDefaultContextData(NyDbObject* object) const;

protected:
  NyDbObjectContextPE() = default;
};

// Registers the three classes and attaches the default extension to every object; the reverse.
void nyDbObjectContextPEInit();
void nyDbObjectContextPEUninit();

#endif
