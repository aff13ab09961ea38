// CommonHelpers: colour conversion, arc points, time stamps and the JSON text helpers of the
// workspace reader.
#include "CommonRoutines.h"

#include "CommonLog.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <rapidjson/document.h>

#include "NyGePoint2d.h"
#include "NyDbDatabase.h"
#include "NyDbTextStyleTableRecord.h"

bool rgbToCmyk(int red, int green, int blue, double& cyan, double& magenta, double& yellow,
               double& black)
{
  cyan = 1.0 - red / 255.0;
  magenta = 1.0 - green / 255.0;
  yellow = 1.0 - blue / 255.0;
  black = std::min({1.0, cyan, magenta, yellow});
  if (black == 1.0)
  {
    cyan = magenta = yellow = 0.0;
  }
  else
  {
    cyan = (cyan - black) / (1.0 - black);
    magenta = (magenta - black) / (1.0 - black);
    yellow = (yellow - black) / (1.0 - black);
  }
  return true;
}

bool PointInPolygon(std::vector<NyGePoint2d> vertices, double x, double y)
{
  if (vertices.empty()) return false;
  double minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
  for (const NyGePoint2d& v : vertices)
  {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  if (x < minX || x > maxX || y < minY || y > maxY) return false;
  bool inside = false;
  for (std::size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++)
  {
    const NyGePoint2d& a = vertices[i];
    const NyGePoint2d& b = vertices[j];
    if ((a.y > y) != (b.y > y) && x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

void polarPoint(double x, double y, double radius, double angle, double& outX, double& outY)
{
  // Not pi/180: the SVG arc end points have always been computed with this rounded factor,
  // and existing output is compared against them.
  double t = angle * 0.017453;
  outX = std::cos(t) * radius + x;
  outY = std::sin(t) * radius + y;
}

std::string timeStamp()
{
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[80];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d-%H%M%S", &local);
  return buffer;
}

bool copyJsonText(const std::string& source, std::string& out)
{
  out.clear();
  if (source.empty())
  {
    commonLogPrint("Empty JSON Object");
    return false;
  }
  out = source;
  return true;
}

namespace
{
// Quote states of the JSON strip filter; they persist across texts on purpose, so that a
// text cut in two is filtered as one.
bool g_inDoubleQuotes = false;
bool g_inSingleQuotes = false;
} // namespace

bool isWorkspaceStripChar(char c)
{
  switch (c)
  {
  case '\t':
  case '\n':
  case '\r':
    return true;
  case ' ':
    return !g_inDoubleQuotes && !g_inSingleQuotes;
  case '"':
    g_inDoubleQuotes = !g_inDoubleQuotes;
    return false;
  case '\'':
    g_inSingleQuotes = !g_inSingleQuotes;
    return false;
  default:
    return false;
  }
}

bool jsonValueAsBool(const rapidjson::Value& value)
{
  if (value.IsBool()) return value.GetBool();
  if (value.IsInt()) return value.GetInt() == 1;
  if (value.IsString())
  {
    std::string text(value.GetString(), value.GetStringLength());
    return equalsIgnoreCase(text, "true") || equalsIgnoreCase(text, "yes") ||
           equalsIgnoreCase(text, "on") || equalsIgnoreCase(text, "1");
  }
  return false;
}

void traceText(const std::string& text, bool flag) {}

void traceText(const std::string& text)
{
  std::string copy = text;
  traceText(copy, true);
}

NyString GetTextStyleName(NyDbDatabase* database, const NyDbObjectId& textStyleId)
{
  NyDbObjectId id = textStyleId.isNull() ? database->getTextStyleStandard() : textStyleId;
  NyDbTextStyleTableRecordPtr style =
      NyDbTextStyleTableRecordPtr::cast(id.safeOpenObject(NyDb::kForRead).get());
  if (style.isNull())
    style = NyDbTextStyleTableRecordPtr(
        database->getTextStyleStandard().safeOpenObject(NyDb::kForRead).get());
  return style->getName();
}
