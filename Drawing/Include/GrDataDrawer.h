// GrDataDrawer: the player of proxy graphics streams, and NyGrDataRecordType, the record types of
// the stream.
//
// A proxy graphics stream is what an entity drew, kept as bytes: a header (Int32 total size,
// Int32 record count) and records back to back, each an Int32 size (head included), an Int32
// type and its payload; numbers are little-endian, doubles IEEE-754, strings padded to four
// bytes (narrow strings up to version 25, 16-bit characters from version 26 on). The player
// draws each record into a world draw: geometry records become geometry calls, trait records
// trait calls, transform and clip records pushes and pops.
//
// Streams are hostile input: every read is checked against the end of the stream, a record that
// fails (short data, a bad class, an error of the drawing it causes) is skipped by its size and
// marks the playback damaged, and the playback never stops a drawing: draw answers true and only
// exceptions other than NyError pass. Doubles that are not finite normal numbers read as +0.0
// (and are cleaned in the caller's bytes). A damaged playback pops the model transforms it pushed
// and did not pop. The player does not own the bytes or the database and lives on the caller's
// stack for one playback.
#ifndef GR_DATA_DRAWER_H
#define GR_DATA_DRAWER_H

#include "Gi/NyGi.h"
#include "NyFlatMemStream.h"
#include "NyString.h"

#include <memory>
#include <vector>

class NyDbDatabase;
class NyDbDictionary;
class NyDbObjectId;
class NyDbStub;
class NyGeMatrix3d;
class NyGePoint3d;
class NyGeVector3d;
class NyGiSubEntityTraits;
class NyGiWorldDraw;
struct NyGiClipBoundary;
class NyString;

enum NyGrDataRecordType
{
  kGrExtents = 1,
  kGrCircle = 2,
  kGrCircle3P = 3,
  kGrCircularArc = 4,
  kGrCircularArc3P = 5,
  kGrPolyline = 6,
  kGrPolygon = 7,
  kGrMesh = 8,
  kGrShell = 9,
  kGrText = 10,
  kGrTextWithStyle = 11,
  kGrXline = 12,
  kGrRay = 13,
  kGrColorIndex = 14,
  kGrLayerIndex = 16,
  kGrLinetypeIndex = 18,
  kGrSelectionMarker = 19,
  kGrFillType = 20,
  kGrTrueColor = 22,
  kGrLineWeight = 23,
  kGrLinetypeScale = 24,
  kGrThickness = 25,
  kGrPlotStyle = 26,
  kGrPushClipBoundary = 27,
  kGrPopClipBoundary = 28,
  kGrPushModelTransform = 29,
  kGrPushModelTransformNormal = 30,
  kGrPopModelTransform = 31,
  kGrPolylineWithNormal = 32,
  kGrLwPolyline = 33,
  kGrMaterial = 34,
  kGrMapper = 35,
  kGrUnicodeText = 36,
  kGrUnicodeTextWithStyle = 38,
  kGrPushTranslation2d = 39,
  kGrPushScaling2d = 40,
  kGrPushIdentity = 41,
  kGrImageBgra32 = 42,
  kGrRowOfDots = 43,
  kGrEllipArc = 44,
  kGrPushTranslation = 46,
  kGrPushScaling = 47,
  kGrPolygonSet = 48,
  kGrPolylineWithMarker = 49,
  kGrPolylineGroup = 50,
  kGrTransparency = 51,
  kGrLastRecordType = 51
};

// What a text-with-style record says of its style.
struct GrTextStyleFields
{
  double textSize = 0.0;
  double xScale = 1.0;
  double obliquingAngle = 0.0;
  double trackingPercent = 1.0;
  bool backward = false;
  bool upsideDown = false;
  bool vertical = false;
  bool underlined = false;
  bool overlined = false;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  int codePage = 0;
  NyString typeface;
  NyString fontFile;
  NyString bigFontFile;
};

class GrDataDrawer : public NyStaticRxObject<NyFlatMemStream>
{
public:
  // Plays `size` bytes at `data`; the database turns indices and handles into ids (when null, the
  // world draw's context gives it at the start of the playback).
  GrDataDrawer(NyUInt8* data, NyUInt32 size, NyDbDatabase* database = nullptr);
  ~GrDataDrawer() override;

  // Plays the whole stream into the world draw; always true.
  bool draw(NyGiWorldDraw* worldDraw);

  // Whether the last playback skipped or cut short a record.
  bool isDamaged() const { return m_damaged; }
  // The model transforms pushed and not popped so far.
  int transformDepth() const { return m_transformDepth; }

  // Readers with the player's conventions (checked against the end of the stream).
  NyInt32 rdInt32();
  NyInt16 rdInt16();
  NyUInt8 rdUInt8();
  double rdDouble();
  NyGePoint3d rdPoint3d();
  NyGeVector3d rdVector3d();
  NyGeMatrix3d rdMatrix();
  // A padded narrow string: its bytes (without the zero) into `bytes`.
  void rdNarrowBytes(std::vector<char>& bytes);
  // A padded string of 16-bit characters.
  NyString rdWideString();
  void skipBytes(NyUInt32 count);

  NyDbDatabase* database() const { return m_pDatabase; }
  NyUInt32 recordStart() const { return m_recordStart; }
  NyUInt32 recordEnd() const { return m_recordEnd; }

private:
  void playRecord(NyInt32 type, NyGiWorldDraw* worldDraw);
  void popTransforms(NyGiWorldDraw* worldDraw);
  void pushTransform(NyGiWorldDraw* worldDraw, const NyGeMatrix3d& matrix);

  // Compound records.
  void mesh(NyGiWorldDraw* worldDraw);
  void shell(NyGiWorldDraw* worldDraw);
  void textWithStyle(NyGiWorldDraw* worldDraw, bool wide);
  void lwPolyline(NyGiWorldDraw* worldDraw);
  void image(NyGiWorldDraw* worldDraw);
  void ellipArc(NyGiWorldDraw* worldDraw);
  void polygonSet(NyGiWorldDraw* worldDraw);
  void polylineWithMarker(NyGiWorldDraw* worldDraw);

  // The calls of text, clip boundaries and images, and the current fill type.
  void drawText(NyGiWorldDraw* worldDraw, const NyGePoint3d& position, const NyGeVector3d& normal,
                const NyGeVector3d& direction, double height, double width, double oblique,
                const NyString& text);
  void drawStyledText(NyGiWorldDraw* worldDraw, const NyGePoint3d& position,
                      const NyGeVector3d& normal, const NyGeVector3d& direction,
                      const NyString& text, bool raw, const GrTextStyleFields& style);
  void pushClipBoundary(NyGiWorldDraw* worldDraw, NyGiClipBoundary& boundary);
  void popClipBoundary(NyGiWorldDraw* worldDraw);
  void drawImage(NyGiWorldDraw* worldDraw, NyUInt32 width, NyUInt32 height,
                 const std::vector<NyUInt8>& pixels, const NyGePoint3d& origin,
                 const NyGeVector3d& u, const NyGeVector3d& v, NyInt32 transparency);
  static NyGiFillType currentFillType(NyGiSubEntityTraits& traits);

  struct PrimitiveData;
  void readPoints(std::vector<NyGePoint3d>& points);
  void readPoints(std::vector<NyGePoint3d>& points, NyInt64 count);
  void readInt16Array(std::vector<NyInt16>& values, NyUInt32 count);
  void readInt32Array(std::vector<NyInt32>& values, NyUInt32 count);
  void readIds(std::vector<NyDbStub*>& ids, NyUInt32 count, bool layers);
  // kind 0 edges, 1 faces, 2 vertices.
  void readBlock(PrimitiveData& data, NyUInt32 count, int kind);
  void readPrimitiveData(NyUInt32 edges, NyUInt32 faces, NyUInt32 vertices,
                         PrimitiveData (&data)[3]);
  void drawMeshOrShell(NyGiWorldDraw* worldDraw, const std::vector<NyGePoint3d>& points,
                       NyInt32 rows, NyInt32 columns, const std::vector<NyInt32>* faces,
                       PrimitiveData (&data)[3]);
  static NyDbObjectId defaultPlotStyle(NyDbDictionary* dictionary);

  // Ids of table records by their position (filled on first use).
  class TableIndex;
  std::unique_ptr<TableIndex> m_pLayers;
  std::unique_ptr<TableIndex> m_pLinetypes;

  NyDbDatabase* m_pDatabase;
  NyUInt32 m_recordStart = 0;
  NyUInt32 m_recordEnd = 0;
  NyInt32 m_recordType = 0;
  int m_transformDepth = 0;
  bool m_damaged = false;
};

#endif
