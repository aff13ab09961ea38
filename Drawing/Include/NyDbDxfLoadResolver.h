// DxfLoadResolver: deferred work that a DXF read leaves behind when an entity names an object
// that does not exist (yet), run once the whole file has been read; and
// MissingLayerReferenceResolver, which puts the entity on a layer of the name it read,
// creating that layer when the file never defines it; ColorNameDxfLoadResolver, which links a
// book colour to its named-colour object.
//
// A resolver keeps only ids and texts, never open objects. With a filer controller (a loader)
// the resolver waits in the controller's list, newest first, until runResolvers; without one
// it runs at once.
#ifndef NY_DB_DXF_LOAD_RESOLVER_H
#define NY_DB_DXF_LOAD_RESOLVER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDxfFiler;
class DxfLoadResolver;
typedef NySmartPtr<DxfLoadResolver> DxfLoadResolverPtr;

class DxfLoadResolver : public NyRxObject
{
public:
  virtual void resolve() = 0;

  // Hands the resolver to the filer's controller, or runs it at once without one.
  static void registerOrRun(DxfLoadResolver* resolver, NyDbDxfFiler* filer);

  DxfLoadResolverPtr m_pNext;
  NyDbDxfFiler* m_pFiler = nullptr;
};

class MissingLayerReferenceResolver : public DxfLoadResolver
{
public:
  static DxfLoadResolverPtr create(const NyDbObjectId& entityId, const NyString& layerName);

  // Puts the entity (skipped when erased) on the layer of that name in the filer's database,
  // adding a layer with default properties when the table has none. Outside an audited read
  // the name goes through the layer's setName (NyError(eInvalidSymbolTableName) for a bad one).
  void resolve() override;

  NyString m_layerName;
  NyDbObjectId m_entityId;
};

// Links an entity whose colour carries a colour name to the named-colour object under the
// colour's key ("book$name", "UNNAMED$name" without a book) in the colour dictionary.
class ColorNameDxfLoadResolver : public DxfLoadResolver
{
public:
  static DxfLoadResolverPtr create(const NyDbObjectId& entityId, const NyString& colorKey);

  // Skipped for an erased entity; otherwise the entity's linkNamedColor with the key.
  void resolve() override;

  NyDbObjectId m_entityId;
  NyString m_colorKey;
};

#endif
