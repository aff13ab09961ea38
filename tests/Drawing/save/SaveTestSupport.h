// SaveTestSupport: saving a database through the I/O module into memory, reading the bytes back,
// and a digest of a drawing (entities by class and space, layer and block names, geometry of
// the simple curves by handle) to compare a drawing with what its saved file reads back as.
#ifndef SAVE_TEST_SUPPORT_H
#define SAVE_TEST_SUPPORT_H

#include "../dxf/DxfTestSupport.h"

#include "NyDbArc.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLine.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

struct DrawingDigest
{
  // "model AcDbLine" -> count; "block NAME AcDbCircle" -> count for other blocks.
  std::map<std::string, int> entities;
  std::set<std::string> layers;
  // Block names with their counts; anonymous blocks ("*D12", "*U3") are numbered anew by every
  // read, so they count under their letter ("*D", "*U").
  std::map<std::string, int> blocks;
  // Handle -> class, layer and the defining points of lines, circles and arcs.
  std::map<NyUInt64, std::string> shapes;
};

inline std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

// The geometry rounded to 1e-6 so that a text round trip compares equal.
inline std::string pointText(const NyGePoint3d& p)
{
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(6);
  out << '(' << p.x << ',' << p.y << ',' << p.z << ')';
  return out.str();
}

inline std::string shapeOf(NyDbEntity* entity)
{
  std::string text = narrow(entity->isA()->name()) + " on " + narrow(entity->layer());
  if (NyDbLine* line = NyDbLine::cast(entity))
    text += " " + pointText(line->startPoint()) + pointText(line->endPoint());
  else if (NyDbArc* arc = NyDbArc::cast(entity))
    text += " " + pointText(arc->center()) + " r" + std::to_string(arc->radius());
  else if (NyDbCircle* circle = NyDbCircle::cast(entity))
    text += " " + pointText(circle->center()) + " r" + std::to_string(circle->radius());
  return text;
}

inline std::set<std::string> recordNames(const NyDbObjectId& tableId)
{
  std::set<std::string> names;
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return names;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead);
    if (!record.isNull()) names.insert(narrow(record->getName()));
  }
  return names;
}

// "*D12" -> "*D"; other names unchanged.
inline std::string blockKey(const std::string& name)
{
  if (name.size() > 2 && name[0] == '*' && std::isalpha(static_cast<unsigned char>(name[1])) &&
      name.find_first_not_of("0123456789", 2) == std::string::npos)
    return name.substr(0, 2);
  return name;
}

inline DrawingDigest digestOf(NyDbDatabase* db)
{
  DrawingDigest digest;
  digest.layers = recordNames(db->getLayerTableId());
  NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return digest;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr recordObject = it->getRecordId().openObject(NyDb::kForRead);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(recordObject.get());
    if (!block) continue;
    ++digest.blocks[blockKey(narrow(block->getName()))];
    std::string space = "block " + blockKey(narrow(block->getName()));
    if (it->getRecordId() == db->getModelSpaceId()) space = "model";
    for (NyDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
    {
      NyDbObjectPtr object = e->objectId().openObject(NyDb::kForRead);
      NyDbEntity* entity = NyDbEntity::cast(object.get());
      if (!entity) continue;
      ++digest.entities[space + " " + narrow(entity->isA()->name())];
      digest.shapes[e->objectId().getHandle().value()] = shapeOf(entity);
    }
  }
  return digest;
}

// The first difference between two maps, for a readable failure.
template <class K, class V>
std::string firstDifference(const std::map<K, V>& expected, const std::map<K, V>& actual)
{
  std::ostringstream out;
  for (const auto& entry : expected)
  {
    auto found = actual.find(entry.first);
    if (found == actual.end())
      out << "missing " << entry.first << " (" << entry.second << ")";
    else if (!(found->second == entry.second))
      out << entry.first << ": " << entry.second << " became " << found->second;
    else
      continue;
    return out.str();
  }
  for (const auto& entry : actual)
    if (!expected.count(entry.first))
    {
      out << "extra " << entry.first << " (" << entry.second << ")";
      return out.str();
    }
  return std::string();
}

class SaveTest : public DxfTest
{
protected:
  // The bytes of the database saved in the file type (0 DWG, 1 ASCII DXF, 2 binary DXF) and
  // version; the error code in `error` when the save fails.
  std::string save(NyDbDatabase* db, int fileType, int version, NyResult* error = nullptr)
  {
    ByteStreamPtr out = newByteStream();
    try
    {
      module->writeFile(db, out.get(), fileType, version, false, 16);
    }
    catch (const NyError& e)
    {
      lastError = e.description();
      if (error) *error = e.code();
      return std::string();
    }
    if (error) *error = eOk;
    return out->text();
  }

  // Reads a shared drawing into `database`; false (with the reason in `skip`) when absent.
  bool readShared(const char* name, std::string& skip)
  {
    std::vector<NyUInt8> bytes;
    if (!readFileBytes(sharedDrawing(name), bytes))
    {
      skip = "missing " + sharedDrawing(name);
      return false;
    }
    const NyResult result = read(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(eOk, result) << name << ": " << narrow(lastError);
    return result == eOk;
  }

  // A new drawing with a line, a circle and an arc on a layer of their own, and a block with a
  // circle.
  NyDbDatabasePtr newDrawing()
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
    db->initialize(0);
    db->setLTSCALE(2.5);
    NyDbObjectPtr model = db->getModelSpaceId().openObject(NyDb::kForWrite);
    NyDbBlockTableRecord* space = NyDbBlockTableRecord::cast(model.get());
    NySmartPtr<NyDbLine> line = nyDbCreateObject<NyDbLine>();
    line->setStartPoint(NyGePoint3d(1, 1, 0));
    line->setEndPoint(NyGePoint3d(7, 5, 0));
    space->appendNyDbEntity(line.get());
    NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
    layer->setName(L"Walls");
    NyDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    layers->add(layer.get());
    layers = nullptr;
    NySmartPtr<NyDbCircle> circle = nyDbCreateObject<NyDbCircle>();
    circle->setCenter(NyGePoint3d(3, 4, 0));
    circle->setRadius(2.25);
    space->appendNyDbEntity(circle.get());
    circle->setLayer(layer->objectId());
    NySmartPtr<NyDbArc> arc = nyDbCreateObject<NyDbArc>();
    arc->setCenter(NyGePoint3d(-3, 2, 1));
    arc->setRadius(0.5);
    arc->setStartAngle(0.25);
    arc->setEndAngle(2.0);
    space->appendNyDbEntity(arc.get());
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(L"B1");
    NyDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    blocks->add(block.get());
    NySmartPtr<NyDbCircle> inBlock = nyDbCreateObject<NyDbCircle>();
    inBlock->setCenter(NyGePoint3d(0, 0, 0));
    inBlock->setRadius(1);
    block->appendNyDbEntity(inBlock.get());
    return db;
  }
};

#endif
