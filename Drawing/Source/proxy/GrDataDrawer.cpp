// GrDataDrawer: playback of proxy graphics streams into a world draw, record by record.
#include "GrDataDrawer.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiClipBoundary.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiMapper.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyCmEntityColor.h"
#include "NyCodePage.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbPolyline.h"
#include "NyDbSymbolTable.h"
#include "NyDwgStream.h"
#include "NyError.h"

#include <cmath>
#include <cstring>

namespace
{
// Code pages whose characters take one or two bytes.
bool isDoubleByteCodePage(int codePage)
{
  return codePage == 22 || codePage == 24 || codePage == 25 || codePage == 26 || codePage == 31 ||
         (codePage >= 38 && codePage <= 42);
}

NyCodePageId drawingCodePage(NyDbDatabase* db)
{
  return db ? static_cast<NyCodePageId>(db->getDWGCODEPAGE()) : CP_CURRENT;
}

NyGeVector3d normalized(NyGeVector3d vector)
{
  vector.normalize();
  return vector;
}
} // namespace

// The ids of a symbol table's records by their position in the table.
class GrDataDrawer::TableIndex
{
public:
  TableIndex(NyDbDatabase* db, const NyDbObjectId& tableId)
  {
    if (!db || tableId.isNull()) return;
    NyDbObjectPtr opened = tableId.openObject(NyDb::kForRead);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(opened.get());
    if (!table) return;
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      m_ids.push_back(it->getRecordId());
  }
  // Null for a position the table lacks.
  NyDbObjectId at(int index) const
  {
    if (index < 0 || static_cast<size_t>(index) >= m_ids.size()) return NyDbObjectId();
    NyDbObjectId id = m_ids[static_cast<size_t>(index)];
    id.convertToRedirectedId();
    return id;
  }

private:
  std::vector<NyDbObjectId> m_ids;
};

GrDataDrawer::GrDataDrawer(NyUInt8* data, NyUInt32 size, NyDbDatabase* database)
    : m_pDatabase(database)
{
  init(data, size, 0);
}

GrDataDrawer::~GrDataDrawer() = default;

// ---------------------------------------------------------------------------------------------
// Reading

NyInt32 GrDataDrawer::rdInt32()
{
  NyUInt8 bytes[4];
  getBytes(bytes, 4);
  return static_cast<NyInt32>(NyUInt32(bytes[0]) | (NyUInt32(bytes[1]) << 8) |
                              (NyUInt32(bytes[2]) << 16) | (NyUInt32(bytes[3]) << 24));
}

NyInt16 GrDataDrawer::rdInt16()
{
  NyUInt8 bytes[2];
  getBytes(bytes, 2);
  return static_cast<NyInt16>(bytes[0] | (bytes[1] << 8));
}

NyUInt8 GrDataDrawer::rdUInt8()
{
  NyUInt8 byte;
  getBytes(&byte, 1);
  return byte;
}

double GrDataDrawer::rdDouble()
{
  const NyUInt64 at = tell();
  NyUInt8 bytes[8];
  getBytes(bytes, 8);
  NyUInt64 bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | bytes[i];
  const unsigned exponent = static_cast<unsigned>((bits >> 52) & 0x7FF);
  if (exponent == 0 || exponent == 0x7FF)
  {
    // Zero, subnormal, infinite and NaN values become +0.0, in the stored bytes too.
    std::memset(data() + at, 0, 8);
    return 0.0;
  }
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

NyGePoint3d GrDataDrawer::rdPoint3d()
{
  const double x = rdDouble();
  const double y = rdDouble();
  return NyGePoint3d(x, y, rdDouble());
}

NyGeVector3d GrDataDrawer::rdVector3d()
{
  const double x = rdDouble();
  const double y = rdDouble();
  return NyGeVector3d(x, y, rdDouble());
}

NyGeMatrix3d GrDataDrawer::rdMatrix()
{
  NyGeMatrix3d matrix;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      matrix(row, column) = rdDouble();
  return matrix;
}

void GrDataDrawer::skipBytes(NyUInt32 count)
{
  if (length() - tell() < count) throw NyError(eEndOfFile);
  seek(static_cast<NyInt64>(count), 1);
}

void GrDataDrawer::rdNarrowBytes(std::vector<char>& bytes)
{
  const NyUInt64 start = tell();
  const NyUInt64 end = length();
  NyUInt64 zero = start;
  while (zero < end && data()[zero] != 0)
    ++zero;
  if (zero >= end) throw NyError(eEndOfFile);
  const NyUInt64 count = zero - start;
  const NyUInt64 taken = (count + 4) & ~NyUInt64(3);
  if (end - start < taken) throw NyError(eEndOfFile);
  bytes.assign(reinterpret_cast<const char*>(data() + start),
               reinterpret_cast<const char*>(data() + zero));
  seek(static_cast<NyInt64>(start + taken), 0);
}

NyString GrDataDrawer::rdWideString()
{
  const NyUInt64 start = tell();
  const NyUInt64 end = length();
  NyUInt64 at = start;
  std::vector<wchar_t> characters;
  for (;;)
  {
    if (end - at < 2) throw NyError(eEndOfFile);
    const NyUInt16 unit = static_cast<NyUInt16>(data()[at] | (data()[at + 1] << 8));
    at += 2;
    if (unit == 0) break;
    characters.push_back(static_cast<wchar_t>(unit));
  }
  const NyUInt64 taken = ((characters.size() + 1) * 2 + 3) & ~NyUInt64(3);
  if (end - start < taken) throw NyError(eEndOfFile);
  seek(static_cast<NyInt64>(start + taken), 0);
  return NyString(characters.data(), static_cast<int>(characters.size()));
}

// ---------------------------------------------------------------------------------------------
// Playback

void GrDataDrawer::pushTransform(NyGiWorldDraw* worldDraw, const NyGeMatrix3d& matrix)
{
  worldDraw->geometry().pushModelTransform(matrix);
  ++m_transformDepth;
}

void GrDataDrawer::popTransforms(NyGiWorldDraw* worldDraw)
{
  for (; m_transformDepth > 0; --m_transformDepth)
    worldDraw->geometry().popModelTransform();
}

bool GrDataDrawer::draw(NyGiWorldDraw* worldDraw)
{
  m_damaged = false;
  m_transformDepth = 0;
  if (length() == 0 || !worldDraw) return true;
  try
  {
    seek(0, 0);
    rdInt32();
    rdInt32();
    if (!m_pDatabase)
    {
      if (NyGiContext* context = worldDraw->context())
      {
        NyRxObject* db = context->database();
        if (db && !NyDbDatabase::cast(db))
          throw NyError_NotThatKindOfClass(db->isA(), NyDbDatabase::desc());
        m_pDatabase = static_cast<NyDbDatabase*>(db);
      }
    }
    while (!isEof())
    {
      m_recordStart = static_cast<NyUInt32>(tell());
      const NyUInt32 size = static_cast<NyUInt32>(rdInt32());
      m_recordEnd = m_recordStart + size;
      m_recordType = rdInt32();
      if (static_cast<NyUInt32>(m_recordType) <= kGrLastRecordType)
      {
        try
        {
          playRecord(m_recordType, worldDraw);
        }
        catch (const NyError&)
        {
          m_damaged = true;
        }
      }
      const NyUInt64 position = tell();
      if (position == m_recordEnd) continue;
      // A record end before what was read, or beyond the stream, ends the playback.
      if (m_recordEnd < position || m_recordEnd < m_recordStart) throw NyError(eInvalidInput);
      if (m_recordEnd > length()) throw NyError(eEndOfFile);
      seek(m_recordEnd, 0);
      m_damaged = true;
    }
    if (m_damaged) popTransforms(worldDraw);
  }
  catch (const NyError&)
  {
    m_damaged = true;
    popTransforms(worldDraw);
  }
  m_pLayers.reset();
  m_pLinetypes.reset();
  return true;
}

void GrDataDrawer::playRecord(NyInt32 type, NyGiWorldDraw* worldDraw)
{
  NyGiWorldGeometry& geometry = worldDraw->geometry();
  NyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  switch (type)
  {
  case kGrExtents:
  {
    NyGePoint3d box[2];
    box[0] = rdPoint3d();
    box[1] = rdPoint3d();
    geometry.setExtents(box);
    break;
  }
  case kGrCircle:
  {
    const NyGePoint3d center = rdPoint3d();
    const double radius = rdDouble();
    const NyGeVector3d normal = rdVector3d();
    if (!normal.isZeroLength()) geometry.circle(center, radius, normal);
    break;
  }
  case kGrCircle3P:
  {
    const NyGePoint3d p1 = rdPoint3d();
    const NyGePoint3d p2 = rdPoint3d();
    const NyGePoint3d p3 = rdPoint3d();
    // The circle through the points, drawn by centre, radius and normal.
    const NyGeCircArc3d circle(p1, p2, p3);
    geometry.circle(circle.center(), circle.radius(), circle.normal());
    break;
  }
  case kGrCircularArc:
  {
    const NyGePoint3d center = rdPoint3d();
    const double radius = rdDouble();
    const NyGeVector3d normal = rdVector3d();
    const NyGeVector3d start = rdVector3d();
    const double sweep = rdDouble();
    const NyInt32 arcType = rdInt32();
    geometry.circularArc(center, radius, normal, start, sweep, static_cast<NyGiArcType>(arcType));
    break;
  }
  case kGrCircularArc3P:
  {
    const NyGePoint3d start = rdPoint3d();
    const NyGePoint3d point = rdPoint3d();
    const NyGePoint3d end = rdPoint3d();
    const NyInt32 arcType = rdInt32();
    const NyGeCircArc3d arc(start, point, end);
    NyGeVector3d startVector = arc.refVec();
    startVector.rotateBy(arc.startAng(), arc.normal());
    geometry.circularArc(arc.center(), arc.radius(), arc.normal(), startVector,
                         arc.endAng() - arc.startAng(), static_cast<NyGiArcType>(arcType));
    break;
  }
  case kGrPolyline:
  case kGrPolygon:
  case kGrPolylineWithNormal:
  {
    std::vector<NyGePoint3d> points;
    readPoints(points);
    if (type == kGrPolygon)
      geometry.polygon(static_cast<NyInt32>(points.size()), points.data());
    else if (type == kGrPolyline)
      geometry.polyline(static_cast<NyInt32>(points.size()), points.data(), nullptr, -1);
    else
    {
      const NyGeVector3d normal = rdVector3d();
      geometry.polyline(static_cast<NyInt32>(points.size()), points.data(), &normal, -1);
    }
    break;
  }
  case kGrMesh:
    mesh(worldDraw);
    break;
  case kGrShell:
    shell(worldDraw);
    break;
  case kGrText:
  case kGrUnicodeText:
  {
    const NyGePoint3d position = rdPoint3d();
    const NyGeVector3d normal = normalized(rdVector3d());
    const NyGeVector3d direction = normalized(rdVector3d());
    const double height = rdDouble();
    const double width = rdDouble();
    const double oblique = rdDouble();
    NyString text;
    if (type == kGrText)
    {
      std::vector<char> bytes;
      rdNarrowBytes(bytes);
      text = NyString(bytes.data(), static_cast<int>(bytes.size()), drawingCodePage(m_pDatabase));
    }
    else
      text = rdWideString();
    drawText(worldDraw, position, normal, direction, height, width, oblique, text);
    break;
  }
  case kGrTextWithStyle:
    textWithStyle(worldDraw, false);
    break;
  case kGrUnicodeTextWithStyle:
    textWithStyle(worldDraw, true);
    break;
  case kGrXline:
  case kGrRay:
  {
    const NyGePoint3d first = rdPoint3d();
    const NyGePoint3d second = rdPoint3d();
    if (type == kGrXline)
      geometry.xline(first, second);
    else
      geometry.ray(first, second);
    break;
  }
  case kGrColorIndex:
    traits.setColor(static_cast<NyUInt16>(rdInt32() & 0xFFFF));
    break;
  case kGrLayerIndex:
  {
    const int index = static_cast<NyInt16>(rdInt32() & 0xFFFF);
    if (!m_pLayers)
      m_pLayers.reset(new TableIndex(m_pDatabase, m_pDatabase ? m_pDatabase->getLayerTableId()
                                                              : NyDbObjectId()));
    const NyDbObjectId id = m_pLayers->at(index);
    if (!id.isNull()) traits.setLayer(id.stub());
    break;
  }
  case kGrLinetypeIndex:
  {
    const int index = rdInt32() & 0x7FFF;
    if (!m_pLinetypes)
      m_pLinetypes.reset(new TableIndex(m_pDatabase, m_pDatabase ? m_pDatabase->getLinetypeTableId()
                                                                 : NyDbObjectId()));
    traits.setLineType(m_pLinetypes->at(index).stub());
    break;
  }
  case kGrSelectionMarker:
    traits.setSelectionMarker(static_cast<NyGsMarker>(rdInt32()));
    break;
  case kGrFillType:
    traits.setFillType(static_cast<NyGiFillType>(rdInt32()));
    break;
  case kGrTrueColor:
  {
    NyUInt8 bytes[4];
    getBytes(bytes, 4);
    NyCmEntityColor color;
    switch (bytes[3])
    {
    case 0xC0:
    case 0xC1:
    case 0xC5:
      color.setColorMethod(static_cast<NyCmEntityColor::ColorMethod>(bytes[3]));
      traits.setTrueColor(color);
      break;
    case 0xC2:
      color.setColorMethod(NyCmEntityColor::kByColor);
      color.setRGB(bytes[2], bytes[1], bytes[0]);
      traits.setTrueColor(color);
      break;
    case 0xC3:
      traits.setColor(static_cast<NyUInt16>(bytes[0] | (bytes[1] << 8)));
      break;
    default:
      break;
    }
    break;
  }
  case kGrLineWeight:
    traits.setLineWeight(static_cast<NyInt16>(rdInt32() & 0xFFFF));
    break;
  case kGrLinetypeScale:
    traits.setLineTypeScale(rdDouble());
    break;
  case kGrThickness:
    traits.setThickness(rdDouble());
    break;
  case kGrPlotStyle:
  {
    const NyInt32 nameType = rdInt32();
    const NyInt32 index = rdInt32();
    NyDbObjectId id;
    const NyDbObjectId dictionaryId =
        m_pDatabase ? m_pDatabase->getPlotStyleNameDictionaryId(false) : NyDbObjectId();
    NyDbObjectPtr opened = dictionaryId.isNull() ? NyDbObjectPtr() : dictionaryId.openObject();
    if (NyDbDictionary* dictionary = NyDbDictionary::cast(opened.get()))
    {
      int position = 0;
      for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        if (position++ == index)
        {
          id = it->objectId();
          break;
        }
      if (id.isNull()) id = defaultPlotStyle(dictionary);
    }
    traits.setPlotStyleName(nameType, id.stub());
    break;
  }
  case kGrPushClipBoundary:
  {
    NyGiClipBoundary boundary;
    boundary.m_vNormal = rdVector3d();
    boundary.m_ptPoint = rdPoint3d();
    const NyInt32 count = rdInt32();
    if (count < 0 || NyUInt64(count) * 16 > length() - tell()) throw NyError(eEndOfFile);
    for (NyInt32 i = 0; i < count; ++i)
    {
      const double x = rdDouble();
      boundary.m_Points.append(NyGePoint2d(x, rdDouble()));
    }
    boundary.m_xToClipSpace = rdMatrix();
    boundary.m_xInverseBlockRefXForm = rdMatrix();
    boundary.m_bClippingFront = rdInt32() != 0;
    boundary.m_bClippingBack = rdInt32() != 0;
    boundary.m_dFrontClipZ = rdDouble();
    boundary.m_dBackClipZ = rdDouble();
    boundary.m_bDrawBoundary = rdInt32() != 0;
    pushClipBoundary(worldDraw, boundary);
    break;
  }
  case kGrPopClipBoundary:
    popClipBoundary(worldDraw);
    break;
  case kGrPushModelTransform:
    pushTransform(worldDraw, rdMatrix());
    break;
  case kGrPushModelTransformNormal:
    pushTransform(worldDraw, NyGeMatrix3d::planeToWorld(rdVector3d()));
    break;
  case kGrPopModelTransform:
    // A stream never pops what it did not push: the caller's transforms stay.
    if (m_transformDepth <= 0) throw NyError(eInvalidInput);
    --m_transformDepth;
    geometry.popModelTransform();
    break;
  case kGrLwPolyline:
    lwPolyline(worldDraw);
    break;
  case kGrMaterial:
  {
    const NyUInt64 low = static_cast<NyUInt32>(rdInt32());
    const NyUInt64 high = static_cast<NyUInt32>(rdInt32());
    NyDbObjectId id;
    if (m_pDatabase) id = m_pDatabase->getNyDbObjectId(NyDbHandle(low | (high << 32)), false);
    traits.setMaterial(id.stub());
    break;
  }
  case kGrMapper:
  {
    rdInt32();
    rdInt32();
    NyGiMapper mapper;
    mapper.setProjection(rdInt32());
    const NyInt32 tiling = rdInt32();
    mapper.setUTiling(tiling);
    mapper.setVTiling(tiling);
    mapper.setAutoTransform(rdInt32());
    rdInt32();
    mapper.setTransform(rdMatrix());
    traits.setMapper(&mapper);
    break;
  }
  case kGrPushTranslation2d:
  {
    rdInt32();
    const double x = rdDouble();
    const double y = rdDouble();
    pushTransform(worldDraw, NyGeMatrix3d::translation(NyGeVector3d(x, y, 0.0)));
    break;
  }
  case kGrPushScaling2d:
  {
    rdInt32();
    const double x = rdDouble();
    const double y = rdDouble();
    pushTransform(worldDraw, NyGeMatrix3d::scaling(NyGeScale3d(x, y, 1.0)));
    break;
  }
  case kGrPushIdentity:
    rdInt32();
    pushTransform(worldDraw, NyGeMatrix3d());
    break;
  case kGrImageBgra32:
    image(worldDraw);
    break;
  case kGrRowOfDots:
  {
    const NyInt32 count = rdInt32();
    const NyGePoint3d first = rdPoint3d();
    const NyGeVector3d step = rdVector3d();
    for (NyInt32 i = 0; i < count; ++i)
    {
      const NyGePoint3d dot[2] = {first + step * i, first + step * i};
      geometry.polyline(2, dot, nullptr, -1);
    }
    break;
  }
  case kGrEllipArc:
    ellipArc(worldDraw);
    break;
  case kGrPushTranslation:
    rdInt32();
    pushTransform(worldDraw, NyGeMatrix3d::translation(rdVector3d()));
    break;
  case kGrPushScaling:
  {
    rdInt32();
    const double x = rdDouble();
    const double y = rdDouble();
    pushTransform(worldDraw, NyGeMatrix3d::scaling(NyGeScale3d(x, y, rdDouble())));
    break;
  }
  case kGrPolygonSet:
    polygonSet(worldDraw);
    break;
  case kGrPolylineWithMarker:
    polylineWithMarker(worldDraw);
    break;
  case kGrPolylineGroup:
    // Payloads one after the other up to the record's end, at least one.
    do
      polylineWithMarker(worldDraw);
    while (tell() < m_recordEnd);
    break;
  case kGrTransparency:
    traits.setTransparency(static_cast<NyUInt32>(rdInt32()));
    break;
  default:
    // Types without a handler (0, 15, 17, 21, 37, 45) are skipped by their size.
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Compound records

void GrDataDrawer::readPoints(std::vector<NyGePoint3d>& points)
{
  const NyInt32 count = rdInt32();
  readPoints(points, count);
}

void GrDataDrawer::readPoints(std::vector<NyGePoint3d>& points, NyInt64 count)
{
  // The count is checked against the bytes left before anything is allocated.
  if (count < 0 || NyUInt64(count) * 24 > length() - tell()) throw NyError(eEndOfFile);
  points.resize(static_cast<size_t>(count));
  for (NyGePoint3d& point : points)
    point = rdPoint3d();
}

NyDbObjectId GrDataDrawer::defaultPlotStyle(NyDbDictionary* dictionary)
{
  NyDbDictionaryWithDefault* withDefault = NyDbDictionaryWithDefault::cast(dictionary);
  return withDefault ? withDefault->defaultId() : NyDbObjectId();
}

// The edge or face arrays of a mesh or shell: count entries of each array its flags name.
struct GrDataDrawer::PrimitiveData
{
  std::vector<NyInt16> colors;
  std::vector<NyDbStub*> layers;
  std::vector<NyDbStub*> linetypes;
  std::vector<NyGsMarker> markers;
  std::vector<NyUInt8> visibility;
  std::vector<NyGeVector3d> normals;
  NyInt32 flags = 0;
  NyInt32 orientation = 0;
};

void GrDataDrawer::readInt16Array(std::vector<NyInt16>& values, NyUInt32 count)
{
  if (NyUInt64(count) * 2 > length() - tell()) throw NyError(eEndOfFile);
  values.resize(count);
  for (NyInt16& value : values)
    value = rdInt16();
  if (count % 2) rdInt16();
}

void GrDataDrawer::readIds(std::vector<NyDbStub*>& ids, NyUInt32 count, bool layers)
{
  std::vector<NyInt16> indices;
  readInt16Array(indices, count);
  std::unique_ptr<TableIndex>& table = layers ? m_pLayers : m_pLinetypes;
  if (!table)
    table.reset(new TableIndex(m_pDatabase, !m_pDatabase ? NyDbObjectId()
                                            : layers     ? m_pDatabase->getLayerTableId()
                                                         : m_pDatabase->getLinetypeTableId()));
  const NyDbObjectId fallback = !m_pDatabase ? NyDbObjectId()
                                : layers     ? m_pDatabase->getLayerZeroId()
                                             : m_pDatabase->getLinetypeByLayerId();
  ids.resize(count);
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyDbObjectId id = table->at(layers ? indices[i] : (indices[i] & 0x7FFF));
    ids[i] = (id.isNull() ? fallback : id).stub();
  }
}

void GrDataDrawer::readInt32Array(std::vector<NyInt32>& values, NyUInt32 count)
{
  if (NyUInt64(count) * 4 > length() - tell()) throw NyError(eEndOfFile);
  values.resize(count);
  for (NyInt32& value : values)
    value = rdInt32();
}

void GrDataDrawer::readBlock(PrimitiveData& data, NyUInt32 count, int kind)
{
  data.flags = rdInt32();
  if (data.flags == 0) return;
  std::vector<NyInt32> words;
  if (kind == 2)
  {
    // Vertex data: normals and the orientation.
    if (data.flags & 0x80)
    {
      if (NyUInt64(count) * 24 > length() - tell()) throw NyError(eEndOfFile);
      data.normals.resize(count);
      for (NyGeVector3d& normal : data.normals)
        normal = rdVector3d();
    }
    if (data.flags & 0x400) data.orientation = rdInt32();
    return;
  }
  if (data.flags & 0x1) readInt16Array(data.colors, count);
  if (data.flags & 0x2) readIds(data.layers, count, true);
  if (kind == 0 && (data.flags & 0x4)) readIds(data.linetypes, count, false);
  if (data.flags & 0x20)
  {
    readInt32Array(words, count);
    data.markers.assign(words.begin(), words.end());
  }
  if (kind == 1 && (data.flags & 0x80))
  {
    if (NyUInt64(count) * 24 > length() - tell()) throw NyError(eEndOfFile);
    data.normals.resize(count);
    for (NyGeVector3d& normal : data.normals)
      normal = rdVector3d();
  }
  if (data.flags & 0x40)
  {
    readInt32Array(words, count);
    data.visibility.resize(count);
    for (NyUInt32 i = 0; i < count; ++i)
      data.visibility[i] = static_cast<NyUInt8>(words[i] & 0xFF);
  }
}

void GrDataDrawer::readPrimitiveData(NyUInt32 edges, NyUInt32 faces, NyUInt32 vertices,
                                     PrimitiveData (&data)[3])
{
  // A stream whose last record is a mesh or shell may end after the points.
  const NyUInt32 counts[3] = {edges, faces, vertices};
  for (int kind = 0; kind < 3; ++kind)
    if (!isEof()) readBlock(data[kind], counts[kind], kind);
}

void GrDataDrawer::drawMeshOrShell(NyGiWorldDraw* worldDraw, const std::vector<NyGePoint3d>& points,
                                   NyInt32 rows, NyInt32 columns, const std::vector<NyInt32>* faces,
                                   PrimitiveData (&data)[3])
{
  NyGiEdgeData edgeData;
  PrimitiveData& edges = data[0];
  if (!edges.markers.empty()) edgeData.setSelectionMarkers(edges.markers.data());
  if (!edges.visibility.empty()) edgeData.setVisibility(edges.visibility.data());
  const NyGiEdgeData* edgeArg = edges.flags ? &edgeData : nullptr;
  // Per-edge colours, layers and linetypes, face and vertex data are read and checked; the
  // geometry interface takes markers and visibilities so far.
  const NyGiFaceData* faceArg = nullptr;
  const NyGiVertexData* vertexArg = nullptr;
  if (faces)
    worldDraw->geometry().shell(static_cast<NyInt32>(points.size()), points.data(),
                                static_cast<NyInt32>(faces->size()), faces->data(), edgeArg,
                                faceArg, vertexArg);
  else
    worldDraw->geometry().mesh(rows, columns, points.data(), edgeArg, faceArg, vertexArg);
}

void GrDataDrawer::mesh(NyGiWorldDraw* worldDraw)
{
  const NyInt32 rows = rdInt32();
  const NyInt32 columns = rdInt32();
  if (rows < 0 || columns < 0) throw NyError(eInvalidInput);
  std::vector<NyGePoint3d> points;
  readPoints(points, NyInt64(rows) * columns);
  const NyInt64 edges = 2 * NyInt64(rows) * columns - rows - columns;
  const NyInt64 faces = (rows > 0 && columns > 0) ? NyInt64(rows - 1) * (columns - 1) : 0;
  PrimitiveData data[3];
  readPrimitiveData(static_cast<NyUInt32>(std::max<NyInt64>(edges, 0)),
                    static_cast<NyUInt32>(faces), static_cast<NyUInt32>(points.size()), data);
  drawMeshOrShell(worldDraw, points, rows, columns, nullptr, data);
}

void GrDataDrawer::shell(NyGiWorldDraw* worldDraw)
{
  std::vector<NyGePoint3d> points;
  readPoints(points);
  std::vector<NyInt32> faceList;
  const NyInt32 size = rdInt32();
  if (size < 0) throw NyError(eInvalidInput);
  readInt32Array(faceList, static_cast<NyUInt32>(size));
  NyUInt64 edges = 0, faces = 0;
  for (NyUInt64 at = 0; at < faceList.size();)
  {
    const NyInt64 count = faceList[static_cast<size_t>(at)];
    const NyUInt64 magnitude = static_cast<NyUInt64>(count < 0 ? -count : count);
    edges += magnitude;
    if (count > 0) ++faces;
    at += magnitude + 1;
  }
  // More edges than bytes left cannot carry arrays; the counts stay bounded by the list.
  PrimitiveData data[3];
  readPrimitiveData(static_cast<NyUInt32>(std::min<NyUInt64>(edges, 0xFFFFFFFFu)),
                    static_cast<NyUInt32>(faces), static_cast<NyUInt32>(points.size()), data);
  drawMeshOrShell(worldDraw, points, 0, 0, &faceList, data);
}

void GrDataDrawer::textWithStyle(NyGiWorldDraw* worldDraw, bool wide)
{
  GrTextStyleFields style;
  const NyGePoint3d position = rdPoint3d();
  NyGeVector3d normal = rdVector3d();
  NyGeVector3d direction = rdVector3d();
  std::vector<char> bytes;
  NyString text;
  if (wide)
    text = rdWideString();
  else
    rdNarrowBytes(bytes);
  const NyInt32 storedLength = rdInt32();
  const bool raw = rdInt32() != 0;
  style.textSize = rdDouble();
  style.xScale = rdDouble();
  style.obliquingAngle = rdDouble();
  // The style keeps the tracking within 0.75 to 4.
  style.trackingPercent = std::min(4.0, std::max(0.75, rdDouble()));
  style.backward = rdInt32() != 0;
  style.upsideDown = rdInt32() != 0;
  style.vertical = rdInt32() != 0;
  style.underlined = rdInt32() != 0;
  style.overlined = rdInt32() != 0;
  const NyCodePageId codePage = drawingCodePage(m_pDatabase);
  style.codePage = codePage;
  if (wide)
  {
    style.bold = rdInt32() != 0;
    style.italic = rdInt32() != 0;
    style.charset = rdInt32() & 0xFF;
    style.pitchAndFamily = rdInt32() & 0xFF;
    style.typeface = rdWideString();
    style.fontFile = rdWideString();
    style.bigFontFile = rdWideString();
  }
  else
  {
    std::vector<char> font, bigFont;
    rdNarrowBytes(font);
    rdNarrowBytes(bigFont);
    if (!font.empty() || !bigFont.empty())
    {
      style.fontFile = NyString(font.data(), static_cast<int>(font.size()), CP_CURRENT);
      style.bigFontFile = NyString(bigFont.data(), static_cast<int>(bigFont.size()), CP_CURRENT);
    }
  }
  normal.normalize();
  direction.normalize();
  if (!wide)
  {
    // The stored length counts bytes, or characters for some writers of double-byte text.
    const int byteCount = static_cast<int>(bytes.size());
    int count = byteCount;
    if (storedLength >= 0 && storedLength <= byteCount)
    {
      count = storedLength;
      if (isDoubleByteCodePage(codePage))
      {
        const NyString head(bytes.data(), storedLength, codePage);
        const bool paragraph = storedLength + 1 < byteCount && bytes[storedLength] == '\\' &&
                               bytes[storedLength + 1] == 'P';
        if (head.getLength() != storedLength && 2 * storedLength == byteCount && !paragraph)
          count = byteCount;
      }
    }
    text = NyString(bytes.data(), count, codePage);
  }
  drawStyledText(worldDraw, position, normal, direction, text, raw, style);
}

void GrDataDrawer::lwPolyline(NyGiWorldDraw* worldDraw)
{
  const NyInt32 count = rdInt32();
  if (count < 0 || NyUInt64(count) > length() - tell()) throw NyError(eEndOfFile);
  NyBinaryData bytes;
  bytes.resize(static_cast<NyUInt32>(count));
  if (count) getBytes(bytes.data(), static_cast<NyUInt32>(count));
  skipBytes(3);
  if (!NyDbPolyline::desc()) throw NyError(NyString("NyDbNyDbPolylineis not loaded", CP_CURRENT));
  NyRxObjectPtr made = NyDbPolyline::desc()->create();
  NyDbPolyline* polyline = NyDbPolyline::cast(made.get());
  if (!polyline)
    throw NyError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), NyDbPolyline::desc());
  NyStaticRxObject<NyDwgStream> stream;
  stream.openRead(&bytes);
  polyline->polylineImpl()->dwgInFields(polyline, &stream);
  stream.close();
  polyline->worldDraw(worldDraw);
}

void GrDataDrawer::image(NyGiWorldDraw* worldDraw)
{
  const NyUInt32 width = static_cast<NyUInt32>(rdInt32());
  const NyUInt32 height = static_cast<NyUInt32>(rdInt32());
  const NyUInt64 pixels = NyUInt64(width) * height;
  if (pixels * 4 > length() - tell()) throw NyError(eEndOfFile);
  std::vector<NyUInt8> bytes(static_cast<size_t>(pixels * 4));
  if (!bytes.empty()) getBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  const NyGePoint3d origin = rdPoint3d();
  const NyGeVector3d u = rdVector3d();
  const NyGeVector3d v = rdVector3d();
  const NyInt32 transparency = rdInt32();
  if (width == 0 || height == 0) return;
  drawImage(worldDraw, width, height, bytes, origin, u, v, transparency);
}

void GrDataDrawer::ellipArc(NyGiWorldDraw* worldDraw)
{
  const NyGePoint3d center = rdPoint3d();
  const NyGeVector3d normal = rdVector3d();
  const double majorRadius = rdDouble();
  const double minorRadius = rdDouble();
  const double start = rdDouble();
  const double end = rdDouble();
  const double rotation = rdDouble();
  rdInt32();
  NyGeVector3d major = normal.perpVector();
  major.rotateBy(rotation, normal);
  const NyGeVector3d minor = normal.crossProduct(major);
  const NyGeEllipArc3d arc(center, major, minor, majorRadius, minorRadius, start, end);
  worldDraw->geometry().ellipArc(arc, nullptr, kNyGiArcSimple);
}

void GrDataDrawer::polygonSet(NyGiWorldDraw* worldDraw)
{
  const NyInt32 count = rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  // Positions: k Int32 and k points, not used.
  if (NyUInt64(count) * 28 > length() - tell()) throw NyError(eEndOfFile);
  skipBytes(static_cast<NyUInt32>(count) * 28);
  std::vector<NyInt32> counts;
  readInt32Array(counts, static_cast<NyUInt32>(count));
  NyInt64 total = 0;
  for (NyInt32 c : counts)
  {
    if (c < 0) throw NyError(eInvalidInput);
    total += c;
  }
  std::vector<NyGePoint3d> points;
  readPoints(points, total);
  std::vector<NyInt32> arrays[4];
  bool present[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i)
  {
    const NyInt32 flag = rdInt32();
    if (flag & 1) continue;
    readInt32Array(arrays[i], static_cast<NyUInt32>(count));
    present[i] = true;
  }
  if (count == 0) return;
  NyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const NyGiFillType fill = currentFillType(traits);
  const int colorArray = fill == kNyGiFillNever ? 0 : 2;
  size_t first = 0;
  for (NyInt32 i = 0; i < count; ++i)
  {
    if (present[colorArray])
    {
      NyCmEntityColor color;
      color.setColorMethod(NyCmEntityColor::kByColor);
      color.setColor(static_cast<NyUInt32>(arrays[colorArray][static_cast<size_t>(i)]));
      traits.setTrueColor(color);
    }
    if (fill != kNyGiFillNever && present[3])
      traits.setTransparency(static_cast<NyUInt32>(arrays[3][static_cast<size_t>(i)]));
    worldDraw->geometry().polygon(counts[static_cast<size_t>(i)], points.data() + first);
    first += static_cast<size_t>(counts[static_cast<size_t>(i)]);
  }
}

void GrDataDrawer::polylineWithMarker(NyGiWorldDraw* worldDraw)
{
  std::vector<NyGePoint3d> points;
  readPoints(points);
  const NyUInt8 noNormal = rdUInt8();
  skipBytes(3);
  NyGeVector3d normal;
  if (noNormal == 0) normal = rdVector3d();
  const NyUInt64 low = static_cast<NyUInt32>(rdInt32());
  const NyUInt64 high = static_cast<NyUInt32>(rdInt32());
  worldDraw->geometry().polyline(static_cast<NyInt32>(points.size()), points.data(),
                                 noNormal == 0 ? &normal : nullptr,
                                 static_cast<NyGsMarker>(low | (high << 32)));
}

// ---------------------------------------------------------------------------------------------
// Calls the geometry interface does not offer yet: the records are read and checked, and their
// drawing waits for the interface's text, clip-boundary and image primitives and for the fill
// type query of the traits.

void GrDataDrawer::drawText(NyGiWorldDraw*, const NyGePoint3d&, const NyGeVector3d&,
                            const NyGeVector3d&, double, double, double, const NyString&)
{
}

void GrDataDrawer::drawStyledText(NyGiWorldDraw*, const NyGePoint3d&, const NyGeVector3d&,
                                  const NyGeVector3d&, const NyString&, bool,
                                  const GrTextStyleFields&)
{
}

void GrDataDrawer::pushClipBoundary(NyGiWorldDraw*, NyGiClipBoundary&) {}

void GrDataDrawer::popClipBoundary(NyGiWorldDraw*) {}

void GrDataDrawer::drawImage(NyGiWorldDraw*, NyUInt32, NyUInt32, const std::vector<NyUInt8>&,
                             const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&, NyInt32)
{
}

NyGiFillType GrDataDrawer::currentFillType(NyGiSubEntityTraits&)
{
  return kNyGiFillAlways;
}
