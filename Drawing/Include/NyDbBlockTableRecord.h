// NyDbBlockTableRecord: a block definition (base point, flags, its list of entities framed by
// block begin and block end markers, the references that show it) with anonymous numbering,
// and NyDbBlockTable.
//
// An anonymous block stores only its prefix ("*U", "*D", ...) and answers with the prefix
// followed by its index in the block table (for example "*U12"); the paper-space blocks of
// layouts other than the current one are numbered the same way. Entities appended to a block
// become database-resident and owned by it.
#ifndef NY_DB_BLOCK_TABLE_RECORD_H
#define NY_DB_BLOCK_TABLE_RECORD_H

#include "Ge/NyGePoint3d.h"
#include "NyBinaryData.h"
#include "NyDbObjectIterator.h"
#include "NyDbSymbolTable.h"
#include "NyEntityContainer.h"

#include <vector>

class NyDbEntity;
class NyDbDatabase;
class NyAuditInfo;
class NyGeExtents3d;

class NyDbBlockTableRecordImpl;

// The entity list of a block. A list read from an AC1015 or older file stays in its chained form
// (first and last entity, each entity naming its neighbours) until the list is first used.
class NyDbBlockEntityList : public NyEntityContainer
{
public:
  explicit NyDbBlockEntityList(NyDbBlockTableRecordImpl* owner)
      : NyEntityContainer(16), m_pOwner(owner)
  {
  }
  NyDbObjectImpl* ownerImpl() const override;
  // Entities, except block begin and end, sequence ends, vertices, face records and attributes.
  bool acceptsClass(const NyRxClass* cls) const override;
  // The chained form is kept: blocks are built at first use.
  void afterListRead(NyDbDwgFiler*) override {}
  // The chained form into the list. A chain broken by an entity that does not load is completed
  // from the stored last entity backwards, so one bad entity does not drop those behind it.
  NyDbEntityList& built();
  // Appends an id of a resident entity.
  void appendId(const NyDbObjectId& id);

private:
  NyDbBlockTableRecordImpl* m_pOwner;
};

class NyDbBlockTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Record flag bits that belong to blocks.
  enum BlockFlags : NyUInt8
  {
    kAnonymous = 0x01,
    kHasAttributeDefinitions = 0x02
  };

  NyString getName() const override { return m_numberedName; }
  void setNameRaw(const NyString& name) override;
  void setName(NyDbSymbolTableRecord* record, const NyString& name) override;
  int verifyName(const NyString& name, bool) const override;
  bool writesDxfFlags() const override { return false; }
  // After a file load: the record base's completion with the numbered name kept; AC1014 and
  // older files leave their "ACAD_BLKREFS" and "ACAD_UNLOAD" entries (the latter unloads the
  // xref); AC1018 and older give back scaling and explodable from their "Edit" xrecord (which
  // goes) and the insert units from the "DesignCenter Data" extended data; a layout id that
  // names no layout is dropped.
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
  // Blocks carry their xref state themselves.
  void auditXrefDependence(NyDbObject*, NyAuditInfo*) override {}

  // A name read from a file of `version`: the stored name is its prefix when it is a valid
  // anonymous name (the numbering then waits for settleName); an empty name is
  // NyError(eEmptyRecordName).
  void setNameFromFile(const NyString& name, int version);
  // Numbers an anonymous stored name against the table (`index` -1: the record's own index).
  void settleName(NyDbSymbolTable* table, int index);

  NyString m_numberedName;
  // Set when the stored name still has to be cut to its anonymous prefix.
  bool m_needsNumbering = true;
  NyGePoint3d m_origin;
  NyString m_comments;
  NyDbObjectId m_layoutId;
  NyDbObjectId m_blockBeginId;
  NyDbObjectId m_blockEndId;
  // The entities in list order, in pages of 16 ids.
  NyDbBlockEntityList m_entities{this};
  std::vector<NyDbObjectId> m_references;
  // The preview image as the file holds it.
  NyBinaryData m_previewIcon;
  NyUInt8 m_blockScaling = 0;
  bool m_explodable = true;
  NyInt16 m_insertUnits = 0;

  // External reference side: status bits (see NyDbBlockTableRecord::XrefStatusBits), the path
  // as stored, the loaded drawing (one counted reference, released with the record), the host
  // blocks of the xrefs nested in this one, and how many loaded xrefs nest this block.
  NyUInt16 m_xrefStatusBits = 0;
  NyString m_pathName;
  NyDbDatabase* m_pXrefDatabase = nullptr;
  NyDbObjectIdArray m_xrefDependentIds;
  NyInt32 m_nestedRefCount = 0;
  ~NyDbBlockTableRecordImpl() override;
  // Takes a reference on `database` and releases the one held before.
  void holdXrefDatabase(NyDbDatabase* database);
};

class NyDbBlockTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockTableRecord);

  NyDbBlockTableRecord();

  NyGePoint3d origin() const;
  void setOrigin(const NyGePoint3d& origin);
  NyString comments() const;
  void setComments(const NyString& comments);
  bool isAnonymous() const;
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const;
  bool isLayout() const;
  NyDbObjectId getLayoutId() const;
  void setLayoutId(const NyDbObjectId& layoutId);
  // 0 any scaling, 1 uniform only.
  int blockScaling() const;
  void setBlockScaling(int scaling);
  bool explodable() const;
  void setExplodable(bool explodable);
  // The units code of the block for insertion.
  NyInt16 blockInsertUnits() const;
  void setBlockInsertUnits(NyInt16 units);
  bool hasPreviewIcon() const;
  NyBinaryData getPreviewIcon() const;
  void setPreviewIcon(const NyBinaryData& icon);

  // Makes the entity resident (owned by this block) and lists it last; NyError(eNoDatabase)
  // while the block is not in a database.
  NyDbObjectId appendNyDbEntity(NyDbEntity* entity);
  NyDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  // The block begin and end markers, created on first use for a resident block.
  NyDbObjectPtr openBlockBegin(NyDb::OpenMode mode = NyDb::kForRead);
  NyDbObjectPtr openBlockEnd(NyDb::OpenMode mode = NyDb::kForRead);

  // The extents of the entities relative to the base point: eInvalidExtents when no entity has
  // extents.
  NyResult geomExtents(NyGeExtents3d& extents) const;
  // Draws every entity of the block in its order (each through the draw context's nested draw).
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;

  // External reference state. The xref, overlay and resolved marks are record flags 0x04, 0x08
  // and 0x20; the status bits below are a word of their own.
  enum XrefStatusBits : NyUInt16
  {
    kXrefLoadFailed = 0x0001,
    kXrefUnloaded = 0x0002,
    kXrefFileNotFound = 0x0004,
    // Set while a recursive walk over nested xrefs visits the block.
    kXrefInProcess = 0x0080
  };
  bool isFromOverlayReference() const;
  void setIsFromExternalReference(bool xref);
  void setIsFromOverlayReference(bool overlay);
  bool isUnloaded() const;
  void setIsUnloaded(bool unloaded);
  NyUInt16 xrefStatusBits() const;
  // Sets the bits of `mask` to those of `bits` (write-enabled).
  void setXrefStatusBits(NyUInt16 bits, NyUInt16 mask);
  // Not an xref (0x04 clear), unloaded, resolved, file not found, unresolved (0x40), no live
  // reference (unreferenced), otherwise unresolved: tested in that order.
  NyDb::XrefStatus xrefStatus() const;
  // The attached drawing of the xref, or null.
  NyDbDatabase* xrefDatabase() const;
  // Attaches (or, with null, detaches) the xref's drawing: the resolved flag follows, the
  // load-failed bit is cleared, and an attached drawing gives the block its base point and
  // insert units and the host's multithreaded loading mode 2.
  void setXrefDatabase(NyDbDatabase* database);
  NyString pathName() const;
  // A different path clears the file-not-found bit.
  void setPathName(const NyString& path);
  // The host blocks of the xrefs nested in this one, in order.
  NyDbObjectIdArray getXrefDependentIds() const;
  void addXrefDependentId(const NyDbObjectId& id);
  void removeXrefDependentId(const NyDbObjectId& id);
  void clearXrefDependentIds();
  NyInt32 nestedRefCount() const;
  void setNestedRefCount(NyInt32 count);
  // Erases the entities of the block (the list is emptied; entities go with the block).
  void clearEntities();

  // The references that show this block.
  bool addBlockReferenceId(const NyDbObjectId& referenceId);
  // Lists the reference with its block without opening the block for write (no undo record);
  // false for a null id or a block that does not open. An erased block drops the reference.
  static bool addBlockReferenceId(const NyDbObjectId& blockId, const NyDbObjectId& referenceId);
  void removeBlockReferenceId(const NyDbObjectId& referenceId);
  NyDbObjectIdArray getBlockReferenceIds() const;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: 2 the numbered name, 340 layout, 102 {BLKREFS with 331 per reference, 70 insert units,
  // 280 explodable, 281 block scaling. A name read is split into its anonymous prefix.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbBlockTableRecordImpl* blockImpl() const;

  // Wblock cloning of xref blocks: while the mapping names an xref block (a bind or load runs)
  // an overlay is not copied but mapped to the destination's "*U" placeholder block; an xref
  // whose name the destination's block table holds already maps to that block when the source's
  // block table is not copied itself; a copied loaded xref arrives unresolved, to be loaded by
  // the destination.
  NyDbObjectPtr subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                               bool isPrimary) const override;
  // The record base files the clone; a cloned xref also joins the nested xrefs of the mapping's
  // xref block.
  void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                     NyDbIdMapping& idMapping) override;

private:
  // What in-memory filers (copy, undo) carry beyond the file form: the xref status word and the
  // nested reference count.
  void writeXrefState(NyDbDwgFiler* filer) const;
  void readXrefState(NyDbDwgFiler* filer);
};

typedef NySmartPtr<NyDbBlockTableRecord> NyDbBlockTableRecordPtr;

// Model and paper space names by file version (R12 and older use "$MODEL_SPACE").
NyString nyDbModelSpaceNameForVersion(int version);
NyString nyDbPaperSpaceNameForVersion(int version);
// Splits an anonymous name: `name` is cut to its stored prefix and `numberedName` gets the
// full name; false when the name is not a valid anonymous name for the version.
bool nyDbIsAnonymousNameValid(NyString& name, NyString& numberedName, int version);

class NyDbBlockTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"BLOCK_RECORD"; }

  // Held apart from the record list and the name index.
  NyDbObjectId m_modelSpaceId;
  NyDbObjectId m_paperSpaceId;
};

// The block table: model space and paper space are held in two fields of their own, found by
// their special names and visited first by the iterator; the other records form the list.
class NyDbBlockTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockTable);
  NY_DB_LOADED_CREATOR(NyDbBlockTable)
  NyDbBlockTable();

  NyDbSymbolTableRecordPtr getAt(const NyString& name, NyDb::OpenMode mode,
                                 bool openErased = false) const override;
  NyDbObjectId getAt(const NyString& name, bool getErased = false) const override;
  bool has(const NyString& name) const override;
  bool has(const NyDbObjectId& id) const override;
  // Model space, paper space, then the record list in list order.
  NyDbSymbolTableIteratorPtr newIterator(bool atBeginning = true,
                                         bool skipDeleted = true) const override;
  // The first "*Model_Space" ("*Paper_Space") record becomes the model (paper) space record;
  // other anonymous names are numbered with the index the record is about to get.
  NyDbObjectId add(NyDbSymbolTableRecord* record) override;

  NyDbObjectId modelSpaceId() const { return blockTableImpl()->m_modelSpaceId; }
  NyDbObjectId paperSpaceId() const { return blockTableImpl()->m_paperSpaceId; }
  // Swaps a listed record with the paper space record (NyError(eInvalidDrawing) when the id is
  // not listed); both take the names of their new places.
  void setPaperSpace(const NyDbObjectId& recordId);
  // Checks the list and the two special records; with fixing, missing ones are recreated
  // (owned by this table) and misnamed ones renamed.
  void auditSpecialRecords(NyAuditInfo* auditInfo);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbBlockTableImpl* blockTableImpl() const
  {
    return static_cast<NyDbBlockTableImpl*>(tableImpl());
  }
};
typedef NySmartPtr<NyDbBlockTable> NyDbBlockTablePtr;

// The block table's iterator: position 0 model space, 1 paper space, 2 the record list, 3
// before the front.
class NyDbBlockTableIterator : public NyDbSymbolTableIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockTableIterator);
  explicit NyDbBlockTableIterator(const NyDbBlockTableImpl* table);

  void start(bool atBeginning = true, bool skipDeleted = true) override;
  bool done() const override;
  NyDbObjectId getRecordId() const override;
  void step(bool forward = true, bool skipDeleted = true) override;
  bool seek(const NyDbObjectId& id) override;

private:
  const NyDbBlockTableImpl* m_pTable;
  int m_position = 0;
};

#endif
