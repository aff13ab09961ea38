// NyDbDxfWriter: the filer controller that writes a drawing database as one DXF file, ASCII or
// binary, in the layout of a file version (HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS,
// THUMBNAILIMAGE, EOF).
//
// The file module makes a writer, joins it with a group filer (setFiler), gives it the stream
// and the database (whose file version is the target version) and calls writeDatabase once.
// Objects are written through their own DXF output; an object an ownership group names is
// queued and written in OBJECTS, once. Every error ends the write and passes on; the stream
// then holds a partial file without EOF.
#ifndef NY_DB_DXF_WRITER_H
#define NY_DB_DXF_WRITER_H

#include "NyBinaryData.h"
#include "NyDbFilerController.h"
#include "NyDbObjectId.h"

#include <set>
#include <vector>

class NyDbCommonDxfFilerImpl;

class NyDbDxfWriter : public NyDbFilerController
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfWriter);

  NyDbDxfWriter() = default;
  ~NyDbDxfWriter() override;

  NyDbDatabase* database() const override { return m_pDatabase; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  NyStreamBuf* stream() const override;
  void setStream(NyStreamBuf* stream) override;
  void setDatabase(NyDbDatabase* database) override { m_pDatabase = database; }
  void setDwgVersion(int version, int maintenanceVersion = 0) override;

  // Joins the writer with its group filer (the filer's controller becomes the writer).
  void setFiler(NyDbDxfFiler* filer);
  NyDbCommonDxfFilerImpl* filer() const { return m_pFiler.get(); }
  // The preview bitmap written as THUMBNAILIMAGE (nothing when empty).
  void setThumbnail(const NyBinaryData& bytes) { m_thumbnail = bytes; }

  // Writes the whole database in the version set (the database's file version when none was
  // set).
  void writeDatabase();

  // An object an ownership group named: written in OBJECTS.
  void appendOwned(const NyDbObjectId& id) { m_queue.push_back(id); }
  const std::vector<NyDbObjectId>& ownedQueue() const { return m_queue; }

  void writeHeaderSection();
  void writeClassesSection();
  void writeTablesSection();
  void writeBlocksSection();
  void writeEntitiesSection();
  void writeObjectsSection();
  void writeThumbnailImageSection();

private:
  void beginSection(const wchar_t* name);
  void endSection();
  void writeTable(const NyDbObjectId& tableId);
  void writeObject(const NyDbObjectId& id);

  NyDbDatabase* m_pDatabase = nullptr;
  NyRxObjectPtr m_pStream;
  NySmartPtr<NyDbCommonDxfFilerImpl> m_pFiler;
  int m_version = -1;
  int m_maintenance = 0;
  NyBinaryData m_thumbnail;
  std::vector<NyDbObjectId> m_queue;
  std::set<NyDbObjectId> m_written;
};

#endif
