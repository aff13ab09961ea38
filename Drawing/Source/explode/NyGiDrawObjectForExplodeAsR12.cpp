// NyGiDrawObjectForExplodeAsR12: the explode sink that reduces entities to those R12 drawings
// hold, and its entry service.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiTextStyle.h"
#include "NyDbDatabase.h"
#include "NyDbLine.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyGiDrawObjectForExplode.h"

namespace
{
const double kHalfPi = 1.5707963267948966;
} // namespace

void NyGiDrawObjectForExplodeAsR12::drawEntity(const NyGiDrawable* drawable)
{
  // Entities draw for R12 through their ordinary world draw here; viewport geometry is left out.
  if (!drawable) return;
  m_traits = NyGiSubEntityTraitsData::defaults();
  nyGiSetAttributesOverruled(drawable, static_cast<NyGiSubEntityTraits*>(this));
  nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(this));
}

void NyGiDrawObjectForExplodeAsR12::pline(const NyGiPolyline& polyline, NyUInt32 fromIndex,
                                          NyUInt32 numSegs)
{
  // Through the conveyor, whose end breaks the polyline into lines and arcs.
  NyGiBaseVectorizer::pline(polyline, fromIndex, numSegs);
}

void NyGiDrawObjectForExplodeAsR12::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                                         const NyGeVector3d& direction, const wchar_t* msg,
                                         NyInt32 length, bool raw, const NyGiTextStyle* textStyle)
{
  if (!msg) return;
  NyString text = length < 0 ? NyString(msg) : NyString(msg, length);
  int n = text.getLength();
  while (n > 0 && std::iswspace(text.getAt(n - 1)))
    --n;
  if (n == 0) return;
  NyGiTextStyle fallback;
  addStyledText(position, normal, direction, text.left(n), raw, textStyle ? *textStyle : fallback,
                true);
}

void NyGiDrawObjectForExplodeAsR12::xline(const NyGePoint3d& first, const NyGePoint3d& second)
{
  ray(first, second);
}

void NyGiDrawObjectForExplodeAsR12::ray(const NyGePoint3d& base, const NyGePoint3d&)
{
  NyDbLinePtr line = nyDbCreateLoadedObject<NyDbLine>("NyDbNyDbLineis not loaded");
  line->setStartPoint(base);
  line->setEndPoint(base);
  addEntity(line.get(), true);
}

NyString NyGiDrawObjectForExplodeAsR12::r12TextStyleName(const NyGiTextStyle& textStyle)
{
  NyString name = NyString(L"MtXpl_") +
                  (textStyle.typeface().isEmpty() ? textStyle.fileName() : textStyle.typeface());
  if (name.getLength() > 20) name = name.left(20);
  NyString out;
  for (int i = 0; i < name.getLength(); ++i)
  {
    const wchar_t c = name.getAt(i);
    out += (c == L' ' || c == L'.') ? L'_' : c;
  }
  return out;
}

NyDbObjectId NyGiDrawObjectForExplodeAsR12::findTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbObjectId id = NyGiDrawObjectForExplode::findTextStyle(textStyle);
  return id.isNull() ? createTextStyle(textStyle) : id;
}

NyDbObjectId NyGiDrawObjectForExplodeAsR12::createTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbDatabase* db = database();
  if (!db) return NyDbObjectId();
  NyDbTextStyleTableRecordPtr record =
      nyDbCreateLoadedObject<NyDbTextStyleTableRecord>("NyDbNyDbTextStyleTableRecordis not loaded");
  NyDbObjectPtr tableObject = db->getTextStyleTableId().openObject(NyDb::kForWrite);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return NyDbObjectId();
  const NyString name = r12TextStyleName(textStyle);
  const NyDbObjectId existing = table->getAt(name);
  if (!existing.isNull()) return existing;
  record->setName(name);
  const bool shx = (textStyle.flags() & NyGiTextStyle::kStrokeFont) != 0;
  record->setFileName(shx && !textStyle.fileName().isEmpty() ? textStyle.fileName()
                                                             : NyString(L"txt.shx"));
  record->setBigFontFileName(textStyle.bigFontFileName());
  record->setIsVertical(textStyle.isVertical());
  record->setIsUpsideDown(textStyle.isUpsideDown());
  record->setIsBackwards(textStyle.isBackward());
  const NyDbObjectId id = table->add(record.get());
  return id;
}

void NyGiDrawObjectForExplodeAsR12::ellipArcProc(const NyGeEllipArc3d& ellipArc,
                                                 const NyGePoint3d* endPointOverrides,
                                                 NyGiArcType arcType, const NyGeVector3d*)
{
  const double d = deviation(1, ellipArc.center());
  const double q = (ellipArc.endAng() - ellipArc.startAng()) / kHalfPi;
  const int wanted = std::max(2, int(m_accuracy * q + 1.5));
  NyGePoint3dArray points;
  if (d > 0.0) ellipArc.getSamplePoints(ellipArc.startAng(), ellipArc.endAng(), d, points, nullptr);
  if (int(points.length()) < wanted)
  {
    points.clear();
    ellipArc.getSamplePoints(wanted, points);
    if (int(points.length()) == wanted - 1 && !points.isEmpty()) points.append(points.first());
  }
  if (endPointOverrides && !points.isEmpty())
  {
    points.first() = endPointOverrides[0];
    points.last() = endPointOverrides[1];
  }
  arcPolylineOut(points, ellipArc.center(), arcType);
}

void NyGiDrawObjectForExplodeAsR12::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  const int controls = nurbs.numControlPoints();
  if (controls == 0) return;
  const double d = deviation(1, nurbs.controlPointAt(0));
  NyGePoint3dArray points;
  if (d > 0.0) nurbs.getSamplePoints(nurbs.startParam(), nurbs.endParam(), d, points, nullptr);
  const int wanted = std::max(2, (controls - 1) * m_accuracy + 1);
  if (int(points.length()) < wanted)
  {
    points.clear();
    nurbs.getSamplePoints(wanted, points);
    if (int(points.length()) == wanted - 1 && !points.isEmpty()) points.append(points.first());
  }
  polylineProc(NyInt32(points.length()), points.asArrayPtr(), nullptr, nullptr, -1);
}

NyResult nyDbExplodeAsR12(const NyDbEntity* entity, const NyArray<double>& deviations,
                          NyRxObjectPtrArray& entitySet)
{
  NyStaticRxObject<NyGiDrawObjectForExplodeAsR12> sink;
  sink.setDeviations(deviations);
  return sink.explode(entity, entitySet);
}
