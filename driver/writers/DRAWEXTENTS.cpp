// DRAWEXTENTS: the extents JSON writer: view frames, raster scales and model-space records.
#include "DRAWEXTENTS.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "SFILE.h"
#include "SMEMORYFILE.h"

#include "NyDb2dPolyline.h"
#include "NyDb3dPolyline.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbDatabase.h"
#include "NyDbObjectIterator.h"
#include "NyDbPolyline.h"
#include "NyDbHandle.h"
#include "NyDbVertex.h"
#include "NyError.h"
#include "NyGeExtents3d.h"

#include <FreeImage.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace
{
// A raster quantity: trunc(bias + v) as a 64-bit integer; values outside that range (an empty
// box, a frame without width) are written as 0.
long long rasterValue(double v, double bias)
{
  const double t = std::trunc(bias + v);
  if (!std::isfinite(t) || std::fabs(t) > 9.2e18) return 0;
  return static_cast<long long>(t);
}

std::string decimal(double v)
{
  std::ostringstream text;
  text << v;
  return text.str();
}

// JSON string text: quotes, backslashes and control characters escaped.
std::string jsonEscape(const std::string& text)
{
  std::string out;
  for (unsigned char c : text)
  {
    if (c == '"' || c == '\\')
    {
      out += '\\';
      out += static_cast<char>(c);
    }
    else if (c < 0x20)
    {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
      out += buffer;
    }
    else
      out += static_cast<char>(c);
  }
  return out;
}
} // namespace

DRAWEXTENTS::DRAWEXTENTS()
{
  writeEntityHandles = false;
  baseFileName.empty();
  SetPageWidth(2500);
  SetPageHeight(2500);
  minLineWidth = 0.0;
  ResetFile();
}

int DRAWEXTENTS::ResetFile()
{
  try
  {
    LogVerbose("In ResetFile EXTENTS");
    minimumSize = 1.0 / std::pow(10.0, coordinatePrecision);
    SetColor(7);
    currentFont = nullptr;
    currentPathLists = nullptr;
    LogVerbose("Exit ResetFile Extents");
  }
  catch (...)
  {
    LogPrint("Error in Extents ResetFile");
  }
  return 0;
}

int DRAWEXTENTS::FixOutputName(NyString& name)
{
  const int dot = name.reverseFind(L'.');
  if (dot >= 0) name = name.left(dot);
  baseFileName = name;
  name += L".extents";
  return 0;
}

std::string DRAWEXTENTS::EscapeMTextContents(const NyString& contents)
{
  std::string text = toEscapedText(contents);
  if (!text.empty())
  {
    replaceAll(text, "\\n", "\\P");
    replaceAll(text, "\\", "\\\\");
    replaceAll(text, "\\\\\\\\", "\\\\");
  }
  if (!text.empty() && text.back() == '}') text.pop_back();
  if (!text.empty() && text.front() == '{') text.erase(0, 1);
  // The text ends inside a JSON string: a quote must not end it early.
  replaceAll(text, "\"", "\\\"");
  return text;
}

std::string DRAWEXTENTS::Document() const
{
  return "{\n\"Views\":\n  [ \n" + m_views + (m_haveView ? "\n" : "") + "  ] \n} \n";
}

bool DRAWEXTENTS::WriteDocument()
{
  return WriteFileAtomically(toEscapedText(outputFileName), Document(), false);
}

int DRAWEXTENTS::BeginOutput()
{
  LogVerbose("Create File Header");
  if (!WriteDocument())
  {
    std::cout << "Output File Open Error" << std::endl;
    std::cout << "File May Be In Use By Another Program" << std::endl;
    return 1;
  }
  return 0;
}

std::string DRAWEXTENTS::PictureName() const
{
  std::string name = toEscapedText(outputFileName);
  // Only the file's own extension changes: a folder named "x.extents" is not another folder.
  const size_t at = name.rfind(".extents");
  if (at != std::string::npos && at + 8 == name.size()) name.replace(at, 8, ".png");
  return name;
}

void DRAWEXTENTS::LoadPicture()
{
  if (m_picture) return;
  const std::string path = PictureName();
  if (!fileExists(path)) return;
  FreeImage_Initialise(FALSE);
  m_picture = FreeImage_Load(FIF_PNG, path.c_str(), 0);
  if (!m_picture)
  {
    LogPrint("Could not load Image File", path);
    FreeImage_DeInitialise();
  }
}

void DRAWEXTENTS::SaveAndReleasePicture()
{
  if (!m_picture) return;
  std::string path = PictureName();
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0)
    path.replace(path.size() - 4, 4, "_new.png");
  // Saved under a temporary name and renamed into place.
  const std::string temporary = path + ".part" + std::to_string(getpid());
  const bool saved = FreeImage_Save(FIF_PNG, m_picture, temporary.c_str(), 0) != 0;
  if (!saved || std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
  FreeImage_Unload(m_picture);
  m_picture = nullptr;
  FreeImage_DeInitialise();
}

void DRAWEXTENTS::SetPixel(uint8_t red, uint8_t green, uint8_t blue, int64_t x, int64_t y)
{
  if (!m_picture || x < 0 || y < 0 || x > 0xFFFFFFFFLL || y > 0xFFFFFFFFLL) return;
  RGBQUAD colour;
  colour.rgbRed = red;
  colour.rgbGreen = green;
  colour.rgbBlue = blue;
  colour.rgbReserved = 255;
  FreeImage_SetPixelColor(m_picture, static_cast<unsigned>(x), static_cast<unsigned>(y), &colour);
}

void DRAWEXTENTS::DrawDottedBox(uint8_t red, uint8_t green, uint8_t blue, int64_t x0, int64_t y0,
                                int64_t x1, int64_t y1)
{
  if (!m_picture) return;
  // A negative corner marks nothing, as the picture's unsigned coordinates would have it.
  if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0) return;
  bool on = true;
  auto run = [&](bool vertical, int64_t fixed, int64_t from, int64_t to)
  {
    for (int64_t v = from; v <= to; ++v)
    {
      if (on)
        vertical ? SetPixel(red, green, blue, fixed, v) : SetPixel(red, green, blue, v, fixed);
      on = !on;
    }
  };
  run(true, x0, y0, y1);
  run(true, x1, y0, y1);
  run(false, y0, x0, x1);
  run(false, y1, x0, x1);
}

void DRAWEXTENTS::DrawDottedLine(uint8_t red, uint8_t green, uint8_t blue, int64_t x0, int64_t y0,
                                 int64_t x1, int64_t y1)
{
  if (!m_picture) return;
  if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0) return;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  bool on = true;
  if (std::llabs(dx) >= std::llabs(dy))
  {
    float y = static_cast<float>(y0 + 0.5);
    const float step = static_cast<float>(dy) / static_cast<float>(dx);
    const int64_t direction = dx > 0 ? 1 : -1;
    for (int64_t x = x0;; x += direction)
    {
      if (on) SetPixel(red, green, blue, x, static_cast<int64_t>(std::floor(y)));
      on = !on;
      y += direction > 0 ? step : -step;
      if (x == x1) break;
    }
  }
  else
  {
    float x = static_cast<float>(x0 + 0.5);
    const float step = static_cast<float>(dx) / static_cast<float>(dy);
    const int64_t direction = dy > 0 ? 1 : -1;
    for (int64_t y = y0;; y += direction)
    {
      if (on) SetPixel(red, green, blue, static_cast<int64_t>(std::floor(x)), y);
      on = !on;
      x += direction > 0 ? step : -step;
      if (y == y1) break;
    }
  }
}

int DRAWEXTENTS::OutputDrawing(bool)
{
  for (const VIEW_ENTRY& view : views)
  {
    std::cout << "Set View" << std::endl;
    std::ostringstream entry;
    if (m_haveView) entry << ",\n";
    entry << "    { \n";
    std::cout << "Output View" << std::endl;
    WriteView(entry, view);
    entry << "    } ";
    m_views += entry.str();
    m_haveView = true;
  }
  if (!WriteDocument()) LogPrint("Error writing output file", toEscapedText(outputFileName));
  SaveAndReleasePicture();
  return 0;
}

void DRAWEXTENTS::WriteView(std::ostream& o, const VIEW_ENTRY& view)
{
  const std::string name = toUtf8String(view.name);
  const bool modelSpace = equalsIgnoreCase(name, std::string("ModelSpace"));
  const NyGePoint3d offset =
      modelSpace ? NyGePoint3d(modelSpaceUcsOrigin.x * -1.0, modelSpaceUcsOrigin.y * -1.0,
                               modelSpaceUcsOrigin.z * -1.0)
                 : NyGePoint3d(0, 0, 0);
  // The view's frame: the window the controller saved with the view, else its extents.
  const BOX2D& frame = view.window.count == 1 ? view.window : view.extents;
  const double fx = frame.minX, fy = frame.minY, gx = frame.maxX, gy = frame.maxY;
  const double dx = gx - fx, dy = gy - fy;
  double W = static_cast<double>(pageWidth), H = static_cast<double>(pageHeight);
  if (!pageSizeSet)
  {
    W = drawingExtents.Width();
    H = drawingExtents.Height();
  }
  o << "    \"View_Name\": \"" << jsonEscape(name) << "\",\n";
  o << "    \"DWG_Min_Point\": {\n";
  o << "       \"x\": \"" << decimal(fx + offset.x) << "\",\n";
  o << "       \"y\": \"" << decimal(fy + offset.y) << "\"\n";
  o << "        },\n";
  o << "    \"DWG_Max_Point\": {\n";
  o << "       \"x\": \"" << decimal(gx + offset.x) << "\",\n";
  o << "       \"y\": \"" << decimal(gy + offset.y) << "\"\n";
  o << "        },\n";
  o << "    \"Raster_Width\": \"" << rasterValue(W, 0.99) << "\",\n";
  o << "    \"Raster_Height\": \"" << rasterValue(H, 0.99) << "\",\n";
  o << "    \"Scale_X\": \"" << decimal(W / dx) << "\",\n";
  o << "    \"Scale_Y\": \"" << decimal(H / dy) << "\"";
  const double s = (H / dy > W / dx) ? W / dx : H / dy;
  if (modelSpace)
  {
    o << ",\n";
    WriteSections(o, fx, fy, s, H, offset);
  }
  else
    o << "\n";
}

void DRAWEXTENTS::WriteExtents(std::ostream& o, const NyDbEntity& entity, double fx, double fy,
                               double s, double H, const NyGePoint3d& offset, bool endLine)
{
  NyGeExtents3d box(NyGePoint3d(1e20, 1e20, 1e20), NyGePoint3d(-1e20, -1e20, -1e20));
  entity.getGeomExtents(box);
  const NyGePoint3d& mn = box.minPoint();
  const NyGePoint3d& mx = box.maxPoint();
  const double rx0 = (mn.x - fx) * s, rx1 = (mx.x - fx) * s;
  const long long top = rasterValue(H, 0.99);
  const double ry0 = static_cast<double>(top - rasterValue((mn.y - fy) * s, 0.0));
  const double ry1 = static_cast<double>(top - rasterValue((mx.y - fy) * s, 0.0));
  auto point = [&](const char* key, const NyGePoint3d& p)
  {
    o << "        \"" << key << "\": {\n";
    o << "            \"x\": " << decimal(p.x + offset.x) << ",\n";
    o << "            \"y\": " << decimal(p.y + offset.y) << ",\n";
    o << "            \"z\": " << decimal(p.z + offset.z) << "\n";
    o << "            },\n";
  };
  o << "    \"Entity_Extents\": {\n";
  point("Minimum_Point", mn);
  point("Maximum_Point", mx);
  o << "        \"Min_Raster_X\": \"" << rasterValue(rx0, 0.99) << "\",\n";
  o << "        \"Min_Raster_Y\": \"" << rasterValue(ry0, 0.99) << "\",\n";
  o << "        \"Max_Raster_X\": \"" << rasterValue(rx1, 0.99) << "\",\n";
  o << "        \"Max_Raster_Y\": \"" << rasterValue(ry1, 0.99) << "\"\n";
  o << "        }";
  if (endLine) o << "\n";
  m_lastBox[0] = rasterValue(rx0, 0.99);
  m_lastBox[1] = rasterValue(H - ry0, 0.99);
  m_lastBox[2] = rasterValue(rx1, 0.99);
  m_lastBox[3] = rasterValue(H - ry1, 0.99);
}

void DRAWEXTENTS::WriteSections(std::ostream& o, double fx, double fy, double s, double H,
                                const NyGePoint3d& offset)
{
  LoadPicture();
  NyDbDatabase* database = Shared().database;
  NyDbBlockTableRecordPtr block;
  if (database)
  {
    try
    {
      block = database->getModelSpaceId().safeOpenObject();
    }
    catch (const NyError&)
    {
      LogPrint("Error opening model space for the extents");
    }
  }
  const char* sections[4] = {"Texts", "Circles", "BlockInserts", "Polylines"};
  for (int section = 0; section < 4; ++section)
  {
    o << "\"" << sections[section] << "\":\n  [ \n";
    bool first = true;
    // Multiline texts are written once the drawing has that entity class.
    if (block && section > 0)
    {
      for (NyDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
      {
        // One entity that cannot be read is reported and skipped; the others are written.
        try
        {
          NyDbEntityPtr entity = it->entity(NyDb::kForRead);
          if (entity.isNull()) continue;
          NyRxClass* kind = entity->isA();
          const bool circle = kind == NyDbCircle::desc();
          const bool insert = kind == NyDbBlockReference::desc();
          const bool lw = kind == NyDbPolyline::desc();
          const bool p2 = kind == NyDb2dPolyline::desc();
          const bool p3 = kind == NyDb3dPolyline::desc();
          const bool match = (section == 1 && circle) || (section == 2 && insert) ||
                             (section == 3 && (lw || p2 || p3));
          if (section == 3 && match)
            std::cout << (lw ? "Polyline" : p2 ? "2d Polyline" : "3d Polyline") << std::endl;
          if (!match) continue;
          std::ostringstream record;
          if (section == 1)
          {
            if (IsDebug()) std::cout << "ProcessCircle" << std::endl;
            NyDbCirclePtr c = entity;
            const NyGePoint3d centre = c->center();
            record << "    \"Center\": {\n";
            record << "            \"x\": " << decimal(centre.x + offset.x) << ",\n";
            record << "            \"y\": " << decimal(centre.y + offset.y) << ",\n";
            record << "            \"z\": " << decimal(centre.z + offset.z) << "\n";
            record << "            },\n";
            record << "    \"Radius\": \"" << decimal(c->radius()) << "\",\n";
            WriteExtents(record, *entity, fx, fy, s, H, offset, true);
            DrawDottedBox(50, 200, 50, m_lastBox[0], m_lastBox[1], m_lastBox[2], m_lastBox[3]);
          }
          else if (section == 2)
          {
            if (IsDebug()) std::cout << "ProcessInsert" << std::endl;
            WriteExtents(record, *entity, fx, fy, s, H, offset, true);
            DrawDottedBox(50, 50, 200, m_lastBox[0], m_lastBox[1], m_lastBox[2], m_lastBox[3]);
          }
          else
          {
            if (IsDebug()) std::cout << "ProcessPolyline" << std::endl;
            std::vector<NyGePoint3d> points;
            if (lw)
            {
              NyDbPolylinePtr p = entity;
              for (unsigned i = 0; i < p->numVerts(); ++i)
              {
                NyGePoint3d point;
                p->getPointAt(i, point);
                points.push_back(point);
              }
              if (p->isClosed() && !points.empty()) points.push_back(points.front());
            }
            else if (p2)
            {
              NyDb2dPolylinePtr p = entity;
              for (NyDbObjectIteratorPtr v = p->vertexIterator(); !v->done(); v->step())
              {
                NyDb2dVertexPtr vertex = v->objectId().safeOpenObject();
                points.push_back(p->vertexPosition(*vertex));
              }
              if (p->isClosed() && !points.empty()) points.push_back(points.front());
            }
            std::cout << (lw ? "Polyline" : p2 ? "2d Polyline" : "3d Polyline") << std::endl;
            WriteExtents(record, *entity, fx, fy, s, H, offset, points.size() < 2);
            if (points.size() >= 2)
            {
              record << ",\n    \"Raster_Vertices\": [\n";
              for (size_t i = 0; i < points.size(); ++i)
              {
                if (i > 0)
                  DrawDottedLine(255, 0, 0, rasterValue((points[i - 1].x - fx) * s, 0.49),
                                 rasterValue((points[i - 1].y - fy) * s, 0.49),
                                 rasterValue((points[i].x - fx) * s, 0.49),
                                 rasterValue((points[i].y - fy) * s, 0.49));
                record << "        {\n";
                record << "        \"x\": \"" << rasterValue((points[i].x - fx) * s, 0.49)
                       << "\",\n";
                record << "        \"y\": \"" << rasterValue((points[i].y - fy) * s, 0.49)
                       << "\"\n";
                record << "        }" << (i + 1 < points.size() ? "," : "") << "\n";
              }
              record << "    ]\n";
            }
          }
          if (!first) o << ",\n";
          first = false;
          o << "    { \n" << record.str() << "    }";
        }
        catch (const NyError&)
        {
          LogPrint("Entity skipped in the extents", it->objectId().getHandle().ascii());
        }
      }
    }
    o << "\n" << (section < 3 ? "  ],\n" : "  ] \n");
  }
}
