// NyDbPolyline: vertex editing, segment geometry, curve protocol, transforms, explode, drawing and
// DWG/DXF filing of lightweight polylines.
#include "NyDbPolyline.h"

#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCompositeCurve3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGePlane.h"
#include "Ge/NyGePolyline3d.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiWorldDraw.h"
#include "Gi/NyGiContext.h"
#include "NyDbArc.h"
#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbXrecord.h"
#include "NyErrorContext.h"
#include "NyResBuf.h"
#include "NyDbHostAppServices.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbLine.h"
#include "NyDwgStream.h"

#include <algorithm>
#include <cmath>
#include <memory>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbPolyline, NyDbCurve, 77)

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

void checkIndex(const NyDbPolylineImpl* impl, unsigned int index)
{
  if (index >= impl->numVerts()) throw NyError(eInvalidIndex);
}

// The end vertex of the segment starting at `index`; eInvalidIndex when none starts there.
unsigned int segmentEnd(const NyDbPolylineImpl* impl, unsigned int index)
{
  checkIndex(impl, index);
  if (index + 1 < impl->numVerts()) return index + 1;
  if (!impl->m_closed) throw NyError(eInvalidIndex);
  return 0;
}

// The DWG stream of version 22 and later, which holds every vertex after the first relative to
// its predecessor; null for other filers.
NyDwgStream* relativeVertexStream(NyDbDwgFiler* filer)
{
  return filer->dwgVersion() >= NyDb::kDHL_1500 ? dynamic_cast<NyDwgStream*>(filer) : nullptr;
}

// The number of segments.
unsigned int segmentCount(const NyDbPolylineImpl* impl)
{
  const unsigned int n = impl->numVerts();
  if (n == 0) return 0;
  return impl->m_closed ? n : n - 1;
}

// The matrix from the OCS (with z the elevation) to world coordinates.
NyGeMatrix3d ocsToWorld(const NyDbPolylineImpl* impl)
{
  return impl->m_planar.ocsToWorld();
}

NyGePoint3d raised(const NyGePoint2d& p, double elevation)
{
  return NyGePoint3d(p.x, p.y, elevation);
}

// The OCS length of segment k by its type.
double segmentLength(const NyDbPolyline* pline, unsigned int k)
{
  switch (pline->segType(k))
  {
  case NyDbPolyline::kLine:
  {
    NyGeLineSeg2d line;
    pline->getLineSegAt(k, line);
    return (line.endPoint() - line.startPoint()).length();
  }
  case NyDbPolyline::kArc:
  {
    NyGeCircArc2d arc;
    pline->getArcSegAt(k, arc);
    return arc.radius() * (arc.endAng() - arc.startAng());
  }
  default:
    return 0.0;
  }
}

// The OCS point after the fraction f of the arc segment's sweep.
NyGePoint2d arcPointAt(const NyGeCircArc2d& arc, double f)
{
  NyGeInterval range;
  arc.getInterval(range);
  return arc.evalPoint(range.lowerBound() + f * (range.upperBound() - range.lowerBound()));
}

// The area between an arc segment and its chord, negative for a clockwise arc.
double signedSegmentArea(const NyGePoint2d& p, const NyGePoint2d& q, double bulge)
{
  if (bulge == 0.0) return 0.0;
  NyGeCircArc2d arc(p, q, bulge, false);
  const double theta = arc.endAng() - arc.startAng();
  const double r = arc.radius();
  const double area = (theta - std::sin(theta)) * r * r / 2.0;
  return arc.isClockWise() ? -area : area;
}

// The adapter a device receives through pline.
class PolylineAdapter : public NyStaticRxObject<NyGiPolyline>
{
public:
  explicit PolylineAdapter(const NyDbPolyline* polyline) : m_polyline(polyline) {}

  unsigned int numVerts() const override { return m_polyline->numVerts(); }
  bool isClosed() const override { return m_polyline->isClosed(); }
  NyGeVector3d normal() const override { return m_polyline->normal(); }
  double thickness() const override { return m_polyline->thickness(); }
  double getConstantWidth() const override { return m_polyline->constantWidth(); }
  bool hasWidth() const override { return m_polyline->hasWidth(); }
  bool hasPlinegen() const override { return m_polyline->hasPlinegen(); }
  double elevation() const override { return m_polyline->elevation(); }
  SegType segType(unsigned int index) const override
  {
    return static_cast<SegType>(m_polyline->segType(index));
  }
  void getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const override
  {
    m_polyline->getLineSegAt(index, line);
  }
  void getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const override
  {
    m_polyline->getLineSegAt(index, line);
  }
  void getArcSegAt(unsigned int index, NyGeCircArc2d& arc) const override
  {
    m_polyline->getArcSegAt(index, arc);
  }
  void getArcSegAt(unsigned int index, NyGeCircArc3d& arc) const override
  {
    m_polyline->getArcSegAt(index, arc);
  }
  void getPointAt(unsigned int index, NyGePoint2d& point) const override
  {
    m_polyline->getPointAt(index, point);
  }
  double getBulgeAt(unsigned int index) const override { return m_polyline->getBulgeAt(index); }
  void getWidthsAt(unsigned int index, double& start, double& end) const override
  {
    m_polyline->getWidthsAt(index, start, end);
  }
  NyRxObjectPtr sourceObject() const override { return NyRxObjectPtr(m_polyline); }

private:
  const NyDbPolyline* m_polyline;
};
} // namespace

// ----- the record -----

double NyDbPolylineImpl::bulgeAt(unsigned int index) const
{
  return index < m_bulges.size() ? m_bulges[index] : 0.0;
}

void NyDbPolylineImpl::widthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  if (index < m_widths.size())
  {
    startWidth = m_widths[index].x;
    endWidth = m_widths[index].y;
  }
  else
    startWidth = endWidth = m_constantWidth;
}

NyInt32 NyDbPolylineImpl::vertexIdentifierAt(unsigned int index) const
{
  return index < m_identifiers.size() ? m_identifiers[index] : 0;
}

void NyDbPolylineImpl::setBulgeAt(unsigned int index, double bulge)
{
  if (m_bulges.size() < index + 1) m_bulges.resize(index + 1, 0.0);
  m_bulges[index] = bulge;
}

void NyDbPolylineImpl::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  if (m_widths.size() < index + 1)
    m_widths.resize(index + 1, NyGePoint2d(m_constantWidth, m_constantWidth));
  m_widths[index] = NyGePoint2d(startWidth, endWidth);
}

void NyDbPolylineImpl::setVertexIdentifierAt(unsigned int index, NyInt32 id)
{
  if (m_identifiers.size() < index + 1) m_identifiers.resize(index + 1, 0);
  m_identifiers[index] = id;
}

void NyDbPolylineImpl::addVertexAt(unsigned int index, const NyGePoint2d& point, double bulge,
                                   double startWidth, double endWidth, NyInt32 id)
{
  if (index > numVerts()) throw NyError(eInvalidIndex);
  m_points.insert(m_points.begin() + index, point);
  if (index < m_bulges.size() || std::fabs(bulge) > 1e-10)
  {
    if (m_bulges.size() < index) m_bulges.resize(index, 0.0);
    m_bulges.insert(m_bulges.begin() + index, bulge);
  }
  if (index < m_identifiers.size() || id != 0)
  {
    if (m_identifiers.size() < index) m_identifiers.resize(index, 0);
    m_identifiers.insert(m_identifiers.begin() + index, id);
  }
  if (index >= m_widths.size() && !(startWidth > 0.0) && !(endWidth > 0.0)) return;
  if (m_widths.size() < index)
    m_widths.resize(index, NyGePoint2d(m_constantWidth, m_constantWidth));
  m_widths.insert(m_widths.begin() + index,
                  NyGePoint2d(std::max(startWidth, 0.0), std::max(endWidth, 0.0)));
}

void NyDbPolylineImpl::ensureTwoVertices()
{
  if (numVerts() >= 2) return;
  if (numVerts() == 0) addVertexAt(0, NyGePoint2d(0.0, 0.0), 0.0, -1.0, -1.0, 0);
  addVertexAt(1, m_points[0], 0.0, -1.0, -1.0, 0);
}

bool NyDbPolylineImpl::hasBulges() const
{
  for (double b : m_bulges)
    if (b != 0.0) return true; // NaN counts as a bulge
  return false;
}

bool NyDbPolylineImpl::hasWidth() const
{
  for (const NyGePoint2d& w : m_widths)
    if (w.x != 0.0 || w.y != 0.0) return true;
  return false;
}

bool NyDbPolylineImpl::hasVertexIdentifiers() const
{
  for (NyInt32 id : m_identifiers)
    if (id != 0) return true;
  return false;
}

NyResult NyDbPolylineImpl::dwgInFields(NyDbEntity* entity, NyDbDwgFiler* filer)
{
  const NyInt16 flags = filer->rdInt16();
  m_constantWidth = (flags & 0x0004) ? filer->rdDouble() : 0.0;
  m_elevation = (flags & 0x0008) ? filer->rdDouble() : 0.0;
  setThickness((flags & 0x0002) ? filer->rdDouble() : 0.0);
  if (flags & 0x0001)
  {
    NyGeVector3d normal = filer->rdVector3d();
    if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
    m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
  }
  else
    m_planar.setNormal(NyGeVector3d(0.0, 0.0, 1.0));
  m_plinegen = (flags & 0x0100) != 0;
  m_closed = (flags & 0x0200) != 0;
  const NyInt32 vertexCount = filer->rdInt32();
  const NyInt32 bulgeCount = (flags & 0x0010) ? filer->rdInt32() : 0;
  const NyInt32 idCount =
      ((flags & 0x0400) && filer->dwgVersion() > NyDb::kDHL_1021) ? filer->rdInt32() : 0;
  const NyInt32 widthCount = (flags & 0x0020) ? filer->rdInt32() : 0;
  if (vertexCount < 0 || bulgeCount < 0 || idCount < 0 || widthCount < 0)
    throw NyError(eInvalidInput);
  // Hostile counts: storage grows in steps, never by a count read from the file at once.
  m_points.clear();
  NyDwgStream* relative = relativeVertexStream(filer);
  for (NyInt32 i = 0; i < vertexCount; ++i)
  {
    if (i % 65535 == 0) m_points.reserve(m_points.size() + std::min(65535, vertexCount - i));
    if (relative && i > 0)
    {
      const NyGePoint2d& previous = m_points.back();
      const double x = relative->rdDefaultDouble(previous.x);
      const double y = relative->rdDefaultDouble(previous.y);
      m_points.emplace_back(x, y);
    }
    else
      m_points.push_back(filer->rdPoint2d());
  }
  m_bulges.clear();
  for (NyInt32 i = 0; i < bulgeCount; ++i)
  {
    const double b = filer->rdDouble();
    m_bulges.push_back(std::fabs(b) >= 1e16 ? 0.0 : b);
  }
  m_identifiers.clear();
  for (NyInt32 i = 0; i < idCount; ++i)
    m_identifiers.push_back(filer->rdInt32());
  m_widths.clear();
  for (NyInt32 i = 0; i < widthCount; ++i)
  {
    const double start = filer->rdDouble();
    const double end = filer->rdDouble();
    m_widths.emplace_back(start, end);
  }
  if (filer->filerType() == NyDb::kFileFiler) ensureTwoVertices();
  return eOk;
}

void NyDbPolylineImpl::dwgOutFields(NyDbDwgFiler* filer) const
{
  const bool ids = filer->dwgVersion() > NyDb::kDHL_1021 && hasVertexIdentifiers();
  const bool widths = hasWidth();
  NyInt16 flags = 0;
  if (!m_planar.hasDefaultNormal()) flags |= 0x0001;
  if (std::fabs(m_planar.m_thickness) >= 1e-10) flags |= 0x0002;
  if (!widths && m_constantWidth >= 1e-10) flags |= 0x0004;
  if (std::fabs(m_elevation) >= 1e-10) flags |= 0x0008;
  if (hasBulges()) flags |= 0x0010;
  if (widths) flags |= 0x0020;
  if (m_plinegen) flags |= 0x0100;
  if (m_closed) flags |= 0x0200;
  if (ids) flags |= 0x0400;
  filer->wrInt16(flags);
  if (flags & 0x0004) filer->wrDouble(m_constantWidth);
  if (flags & 0x0008) filer->wrDouble(m_elevation);
  if (flags & 0x0002) filer->wrDouble(m_planar.m_thickness);
  if (flags & 0x0001)
  {
    NyGeVector3d normal = m_planar.m_normal;
    if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
    filer->wrVector3d(normal);
  }
  const NyInt32 n = static_cast<NyInt32>(numVerts());
  filer->wrInt32(n);
  if (flags & 0x0010) filer->wrInt32(n);
  if (ids) filer->wrInt32(n);
  if (widths) filer->wrInt32(n);
  NyDwgStream* relative = relativeVertexStream(filer);
  for (size_t i = 0; i < m_points.size(); ++i)
  {
    if (relative && i > 0)
    {
      relative->wrDefaultDouble(m_points[i].x, m_points[i - 1].x);
      relative->wrDefaultDouble(m_points[i].y, m_points[i - 1].y);
    }
    else
      filer->wrPoint2d(m_points[i]);
  }
  if (flags & 0x0010)
    for (unsigned int i = 0; i < numVerts(); ++i)
      filer->wrDouble(bulgeAt(i));
  if (ids)
    for (unsigned int i = 0; i < numVerts(); ++i)
      filer->wrInt32(vertexIdentifierAt(i));
  if (widths)
    for (unsigned int i = 0; i < numVerts(); ++i)
    {
      double start, end;
      widthsAt(i, start, end);
      filer->wrDouble(start);
      filer->wrDouble(end);
    }
}

NyResult NyDbPolylineImpl::dxfInFields(NyDbEntity* entity, NyDbDxfFiler* filer)
{
  m_points.clear();
  m_bulges.clear();
  m_identifiers.clear();
  m_widths.clear();
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  int current = -1;
  bool hasStart = false, hasEnd = false, seen43 = false;
  double start = 0.0, end = 0.0;
  auto commitWidths = [&]()
  {
    if (current >= 0 && hasStart && hasEnd && !(bag && seen43) &&
        (std::fabs(start - m_constantWidth) > 1e-10 || std::fabs(end - m_constantWidth) > 1e-10))
      setWidthsAt(static_cast<unsigned int>(current), start, end);
    hasStart = hasEnd = false;
  };
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
    {
      commitWidths();
      NyGePoint2d point;
      filer->rdPoint2d(point);
      m_points.push_back(point);
      ++current;
      break;
    }
    case 38:
      m_elevation = filer->rdDouble();
      break;
    case 39:
      setThickness(filer->rdDouble());
      break;
    case 40:
      start = filer->rdDouble();
      hasStart = true;
      break;
    case 41:
      end = filer->rdDouble();
      hasEnd = true;
      break;
    case 42:
      if (current >= 0)
      {
        const double b = filer->rdDouble();
        if (std::fabs(b) < 1e16) setBulgeAt(static_cast<unsigned int>(current), b);
      }
      break;
    case 43:
      m_constantWidth = filer->rdDouble();
      seen43 = true;
      break;
    case 70:
    {
      const NyInt16 v = filer->rdInt16();
      m_closed = (v & 1) != 0;
      m_plinegen = (v & 128) != 0;
      break;
    }
    case 90:
    {
      const NyInt32 count = filer->rdInt32();
      // Only a hint: storage for at most 65535 vertices ahead.
      if (count > 0) m_points.reserve(std::min<NyInt32>(count, 65535));
      break;
    }
    case 91:
      if (current >= 0) setVertexIdentifierAt(static_cast<unsigned int>(current), filer->rdInt32());
      break;
    case 210:
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
      break;
    }
    default:
      nyDbDxfInCommonGroup(entity, filer, code);
      break;
    }
  }
  commitWidths();
  if (filer->filerType() == NyDb::kFileFiler) ensureTwoVertices();
  return eOk;
}

// ----- vertex editing -----

NyDbPolyline::NyDbPolyline() : NyDbCurve(new NyDbPolylineImpl()) {}

unsigned int NyDbPolyline::numVerts() const
{
  assertReadEnabled();
  return polylineImpl()->numVerts();
}

void NyDbPolyline::getPointAt(unsigned int index, NyGePoint2d& point) const
{
  assertReadEnabled();
  checkIndex(polylineImpl(), index);
  point = polylineImpl()->m_points[index];
}

void NyDbPolyline::setPointAt(unsigned int index, const NyGePoint2d& point)
{
  assertWriteEnabled();
  checkIndex(polylineImpl(), index);
  polylineImpl()->m_points[index] = point;
}

double NyDbPolyline::getBulgeAt(unsigned int index) const
{
  assertReadEnabled();
  checkIndex(polylineImpl(), index);
  return polylineImpl()->bulgeAt(index);
}

void NyDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
  assertWriteEnabled();
  checkIndex(polylineImpl(), index);
  polylineImpl()->setBulgeAt(index, bulge);
}

void NyDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  assertReadEnabled();
  checkIndex(polylineImpl(), index);
  polylineImpl()->widthsAt(index, startWidth, endWidth);
}

void NyDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  assertWriteEnabled();
  checkIndex(polylineImpl(), index);
  polylineImpl()->setWidthsAt(index, startWidth, endWidth);
}

NyInt32 NyDbPolyline::getVertexIdentifierAt(unsigned int index) const
{
  assertReadEnabled();
  checkIndex(polylineImpl(), index);
  return polylineImpl()->vertexIdentifierAt(index);
}

void NyDbPolyline::setVertexIdentifierAt(unsigned int index, NyInt32 id)
{
  assertWriteEnabled();
  checkIndex(polylineImpl(), index);
  polylineImpl()->setVertexIdentifierAt(index, id);
}

void NyDbPolyline::addVertexAt(unsigned int index, const NyGePoint2d& point, double bulge,
                               double startWidth, double endWidth, NyInt32 vertexId)
{
  assertWriteEnabled();
  polylineImpl()->addVertexAt(index, point, bulge, startWidth, endWidth, vertexId);
}

void NyDbPolyline::removeVertexAt(unsigned int index)
{
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  checkIndex(impl, index);
  if (impl->numVerts() == 1) throw NyError(eDegenerateGeometry);
  impl->m_points.erase(impl->m_points.begin() + index);
  if (index < impl->m_bulges.size()) impl->m_bulges.erase(impl->m_bulges.begin() + index);
  if (index < impl->m_widths.size()) impl->m_widths.erase(impl->m_widths.begin() + index);
  if (index < impl->m_identifiers.size())
    impl->m_identifiers.erase(impl->m_identifiers.begin() + index);
}

void NyDbPolyline::reset(bool reuse, unsigned int count)
{
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  impl->m_closed = false;
  impl->m_plinegen = false;
  const size_t n = reuse ? count : 0;
  impl->m_points.resize(n, NyGePoint2d(0.0, 0.0));
  if (impl->m_bulges.size() > n) impl->m_bulges.resize(n);
  if (impl->m_widths.size() > n) impl->m_widths.resize(n);
  if (impl->m_identifiers.size() > n) impl->m_identifiers.resize(n);
}

void NyDbPolyline::minimizeMemory()
{
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  while (!impl->m_bulges.empty() && impl->m_bulges.back() == 0.0)
    impl->m_bulges.pop_back();
  while (!impl->m_widths.empty() && impl->m_widths.back().x == 0.0 &&
         impl->m_widths.back().y == 0.0)
    impl->m_widths.pop_back();
  while (!impl->m_identifiers.empty() && impl->m_identifiers.back() == 0)
    impl->m_identifiers.pop_back();
  impl->m_points.shrink_to_fit();
  impl->m_bulges.shrink_to_fit();
  impl->m_widths.shrink_to_fit();
  impl->m_identifiers.shrink_to_fit();
}

void NyDbPolyline::maximizeMemory()
{
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  if (impl->m_bulges.size() < impl->numVerts()) impl->m_bulges.resize(impl->numVerts(), 0.0);
  if (impl->m_widths.size() < impl->numVerts())
    impl->m_widths.resize(impl->numVerts(), NyGePoint2d(0.0, 0.0));
}

bool NyDbPolyline::hasBulges() const
{
  assertReadEnabled();
  return polylineImpl()->hasBulges();
}

bool NyDbPolyline::hasWidth() const
{
  assertReadEnabled();
  return polylineImpl()->hasWidth();
}

bool NyDbPolyline::hasVertexIdentifiers() const
{
  assertReadEnabled();
  return polylineImpl()->hasVertexIdentifiers();
}

bool NyDbPolyline::isOnlyLines() const
{
  return !hasBulges() && !hasWidth();
}

double NyDbPolyline::constantWidth() const
{
  assertReadEnabled();
  return polylineImpl()->m_constantWidth;
}

void NyDbPolyline::setConstantWidth(double width)
{
  assertWriteEnabled();
  if (width < 0.0) throw NyError(eInvalidInput);
  polylineImpl()->m_constantWidth = width;
  polylineImpl()->m_widths.clear();
}

double NyDbPolyline::elevation() const
{
  assertReadEnabled();
  return polylineImpl()->m_elevation;
}

void NyDbPolyline::setElevation(double elevation)
{
  assertWriteEnabled();
  polylineImpl()->m_elevation = elevation;
}

double NyDbPolyline::thickness() const
{
  assertReadEnabled();
  return polylineImpl()->thickness();
}

void NyDbPolyline::setThickness(double thickness)
{
  assertWriteEnabled();
  polylineImpl()->setThickness(thickness);
}

NyGeVector3d NyDbPolyline::normal() const
{
  assertReadEnabled();
  return polylineImpl()->m_planar.m_normal;
}

void NyDbPolyline::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  polylineImpl()->m_planar.setNormal(normal);
}

void NyDbPolyline::setClosed(bool closed)
{
  assertWriteEnabled();
  polylineImpl()->m_closed = closed;
}

bool NyDbPolyline::hasPlinegen() const
{
  assertReadEnabled();
  return polylineImpl()->m_plinegen;
}

void NyDbPolyline::setPlinegen(bool plinegen)
{
  assertWriteEnabled();
  polylineImpl()->m_plinegen = plinegen;
}

// ----- segments -----

NyDbPolyline::SegType NyDbPolyline::segType(unsigned int index) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int n = impl->numVerts();
  if (index >= n) return kEmpty;
  unsigned int end = index + 1;
  if (end >= n)
  {
    if (!impl->m_closed || index == 0) return kPoint;
    end = 0;
  }
  if (impl->m_points[index].isEqualTo(impl->m_points[end])) return kCoincident;
  return std::fabs(impl->bulgeAt(index)) > 1e-10 ? kArc : kLine;
}

void NyDbPolyline::getPointAt(unsigned int index, NyGePoint3d& point) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  checkIndex(impl, index);
  point = ocsToWorld(impl) * raised(impl->m_points[index], impl->m_elevation);
}

void NyDbPolyline::getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int end = segmentEnd(impl, index);
  line.set(impl->m_points[index], impl->m_points[end]);
}

void NyDbPolyline::getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int end = segmentEnd(impl, index);
  const NyGeMatrix3d w = ocsToWorld(impl);
  line.set(w * raised(impl->m_points[index], impl->m_elevation),
           w * raised(impl->m_points[end], impl->m_elevation));
}

void NyDbPolyline::getArcSegAt(unsigned int index, NyGeCircArc2d& arc) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int end = segmentEnd(impl, index);
  const double bulge = impl->bulgeAt(index);
  if (std::fabs(bulge) <= 1e-10) throw NyError(eInvalidInput);
  arc.set(impl->m_points[index], impl->m_points[end], bulge, false);
}

void NyDbPolyline::getArcSegAt(unsigned int index, NyGeCircArc3d& arc) const
{
  NyGeCircArc2d flat;
  getArcSegAt(index, flat);
  const NyDbPolylineImpl* impl = polylineImpl();
  NyGePoint3d center(flat.center().x, flat.center().y, impl->m_elevation);
  NyGeVector3d ref(flat.refVec().x, flat.refVec().y, 0.0);
  NyGeVector3d normal = impl->m_planar.m_normal;
  if (!impl->m_planar.hasDefaultNormal())
  {
    const NyGeMatrix3d w = NyGeMatrix3d::planeToWorld(normal);
    center.transformBy(w);
    ref.transformBy(w);
  }
  if (flat.isClockWise()) normal = -normal;
  arc.set(center, normal, ref, flat.radius(), flat.startAng(), flat.endAng());
}

bool NyDbPolyline::onSegAt(unsigned int index, const NyGePoint2d& point, double& param) const
{
  assertReadEnabled();
  const unsigned int count = numVerts() + (isClosed() ? 1 : 0);
  if (index >= count) return false;
  param = 0.0;
  NyGeInterval range;
  double onSegment = 0.0;
  switch (segType(index))
  {
  case kLine:
  {
    NyGeLineSeg2d line;
    getLineSegAt(index, line);
    line.getInterval(range);
    if (!line.isOn(point, onSegment, nyGeDefaultTol)) return false;
    break;
  }
  case kArc:
  {
    NyGeCircArc2d arc;
    getArcSegAt(index, arc);
    arc.getInterval(range);
    if (!arc.isOn(point, onSegment, nyGeDefaultTol)) return false;
    break;
  }
  default:
    return false;
  }
  param = index + (onSegment - range.lowerBound()) / (range.upperBound() - range.lowerBound());
  return true;
}

// ----- drawing -----

bool NyDbPolyline::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  NyGiFillType fill = kNyGiFillAlways;
  if (NyGiContext* context = worldDraw->context())
  {
    if (NyRxObject* object = context->database())
    {
      NyDbDatabase* database = NyDbDatabase::cast(object);
      if (!database) throw NyError(eNotThatKindOfClass);
      if (!database->getFILLMODE()) fill = kNyGiFillNever;
    }
  }
  NyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  traits.setFillType(fill);
  const NyGeVector3d normal = polylineImpl()->m_planar.m_normal;
  traits.setFillPlane(&normal);
  PolylineAdapter adapter(this);
  worldDraw->geometry().pline(adapter, 0, 0);
  traits.setFillPlane(nullptr);
  return true;
}

// ----- filing -----

NyResult NyDbPolyline::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  const NyDb::FilerType type = filer->filerType();
  if (type == NyDb::kFilerIdTranslation || type == NyDb::kIdFiler || type == NyDb::kFilerPurge)
    return eOk;
  return polylineImpl()->dwgInFields(this, filer);
}

void NyDbPolyline::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  const NyDb::FilerType type = filer->filerType();
  if (type == NyDb::kFilerIdTranslation || type == NyDb::kIdFiler || type == NyDb::kFilerPurge)
    return;
  polylineImpl()->dwgOutFields(filer);
}

NyResult NyDbPolyline::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbPolyline"))) return eOk;
  return polylineImpl()->dxfInFields(this, filer);
}

NyResult NyDbPolyline::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  return polylineImpl()->dxfInFields(this, filer);
}

void NyDbPolyline::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  const NyDbPolylineImpl* impl = polylineImpl();
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  filer->wrSubclassMarker(NyString(L"AcDbPolyline"));
  filer->wrInt32(90, static_cast<NyInt32>(impl->numVerts()));
  filer->wrInt16(70, static_cast<NyInt16>((impl->m_closed ? 1 : 0) | (impl->m_plinegen ? 128 : 0)));
  // The uniform width, and whether group 43 stands for every vertex's widths.
  bool uniform = true;
  double width = impl->m_constantWidth;
  if (impl->hasWidth())
  {
    const NyGePoint2d& first = impl->m_widths[0];
    width = first.x;
    uniform = std::fabs(first.x - first.y) <= 1e-10;
    for (const NyGePoint2d& w : impl->m_widths)
      if (!w.isEqualTo(first)) uniform = false;
  }
  const bool write43 = uniform && (impl->m_widths.size() == impl->numVerts() ||
                                   std::fabs(width - impl->m_constantWidth) <= 1e-10);
  if (write43) filer->wrDouble(43, width);
  if (bag)
  {
    filer->wrDouble(38, impl->m_elevation);
    filer->wrDouble(39, impl->m_planar.m_thickness);
  }
  else
  {
    filer->wrDoubleOpt(38, impl->m_elevation, 0.0);
    filer->wrDoubleOpt(39, impl->m_planar.m_thickness, 0.0);
  }
  const bool ids = filer->dwgVersion() > NyDb::kDHL_1021;
  for (unsigned int i = 0; i < impl->numVerts(); ++i)
  {
    filer->wrPoint2d(10, impl->m_points[i]);
    if (bag || !write43)
    {
      double start, end;
      impl->widthsAt(i, start, end);
      filer->wrDouble(40, start);
      filer->wrDouble(41, end);
    }
    if (bag)
      filer->wrDouble(42, impl->bulgeAt(i));
    else
      filer->wrDoubleOpt(42, impl->bulgeAt(i), 0.0);
    if (ids && (bag || impl->vertexIdentifierAt(i) != 0))
      filer->wrInt32(91, impl->vertexIdentifierAt(i));
  }
  impl->m_planar.dxfOutNormal(filer);
}

void NyDbPolyline::subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents)
{
  NyDbCurve::subSetDatabaseDefaults(database, doSubents);
  if (database) setPlinegen(database->getPLINEGEN());
}

// ----- geometry -----

NyResult NyDbPolyline::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  planarity = NyDb::kPlanar;
  NyGePoint3d origin;
  NyResult result = getStartPoint(origin);
  if (result == eDegenerateGeometry)
    origin = ocsToWorld(polylineImpl()) * NyGePoint3d(0.0, 0.0, polylineImpl()->m_elevation);
  else if (result != eOk)
    return result;
  plane.set(origin, polylineImpl()->m_planar.m_normal);
  return eOk;
}

void NyDbPolyline::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(polylineImpl()->m_planar.m_normal);
}

NyResult NyDbPolyline::subTransformBy(const NyGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho(nyGeDefaultTol)) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  const NyGeVector3d oldNormal = impl->m_planar.m_normal;
  impl->m_planar.transformBy(xform);
  const NyGeMatrix3d m2 = NyGeMatrix3d::worldToPlane(impl->m_planar.m_normal) * xform *
                          NyGeMatrix3d::planeToWorld(oldNormal);
  double elevation = 0.0;
  for (NyGePoint2d& p : impl->m_points)
  {
    const NyGePoint3d q = m2 * raised(p, impl->m_elevation);
    p = NyGePoint2d(q.x, q.y);
    elevation = q.z;
  }
  impl->m_elevation = elevation;
  const double s = xform.scale();
  impl->m_constantWidth *= s;
  for (NyGePoint2d& w : impl->m_widths)
    w = NyGePoint2d(w.x * s, w.y * s);
  NyGeVector3d x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0);
  x.transformBy(m2);
  y.transformBy(m2);
  if (x.crossProduct(y).z < 0.0)
    for (double& b : impl->m_bulges)
      b = -b;
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbPolyline::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  if (!xform.isUniScaledOrtho(nyGeDefaultTol)) return eExplodeBeforeTransform;
  return NyDbCurve::subGetTransformedCopy(xform, copy);
}

NyResult NyDbPolyline::subExplode(NyRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int n = impl->numVerts();
  if (n == 0) return eDegenerateGeometry;
  const NyGeMatrix3d w = NyGeMatrix3d::planeToWorld(impl->m_planar.m_normal) *
                         NyGeMatrix3d::translation(NyGeVector3d(0.0, 0.0, impl->m_elevation));
  unsigned int i = 0;
  for (;;)
  {
    unsigned int j = i + 1;
    if (j == n)
    {
      if (!impl->m_closed && n != 1) break;
      j = 0;
    }
    const NyGePoint2d& p = impl->m_points[i];
    const NyGePoint2d& q = impl->m_points[j];
    const double b = impl->bulgeAt(i);
    NyDbEntityPtr piece;
    if (std::fabs(b) < 1e-6 || (q - p).length() / 2.0 <= nyGeDefaultTol.equalVector())
    {
      NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
      line->setStartPoint(w * NyGePoint3d(p.x, p.y, 0.0));
      line->setEndPoint(w * NyGePoint3d(q.x, q.y, 0.0));
      line->setPropertiesFrom(this, true);
      line->setThickness(impl->m_planar.m_thickness);
      line->setNormal(impl->m_planar.m_normal);
      piece = line;
    }
    else
    {
      NyGeCircArc2d a(p, q, b, false);
      NyDbArcPtr arc = nyDbCreateObject<NyDbArc>();
      arc->setCenter(w * NyGePoint3d(a.center().x, a.center().y, 0.0));
      arc->setRadius(a.radius());
      const double r = a.refVec().angle();
      if (a.isClockWise())
      {
        arc->setStartAngle(r - a.endAng());
        arc->setEndAngle(r - a.startAng());
      }
      else
      {
        arc->setStartAngle(r + a.startAng());
        arc->setEndAngle(r + a.endAng());
      }
      arc->setPropertiesFrom(this, true);
      arc->setThickness(impl->m_planar.m_thickness);
      arc->setNormal(impl->m_planar.m_normal);
      piece = arc;
    }
    entitySet.append(NyRxObjectPtr(piece.get()));
    if (j == 0) break;
    i = j;
  }
  return eOk;
}

NyResult NyDbPolyline::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  if (impl->numVerts() == 0) return eInvalidExtents;
  NyGeExtents3d box;
  for (unsigned int k = 0; k < impl->numVerts(); ++k)
  {
    NyGePoint3d point;
    getPointAt(k, point);
    box.addPoint(point);
    if (segType(k) == kArc)
    {
      NyGeCircArc3d arc;
      getArcSegAt(k, arc);
      NyGeExtents3d arcBox;
      arc.getGeomExtents(arcBox);
      box.addExt(arcBox);
    }
  }
  nyDbExtrudeExtents(box, impl->m_planar);
  extents = box;
  return eOk;
}

// ----- curve protocol -----

bool NyDbPolyline::isClosed() const
{
  assertReadEnabled();
  return polylineImpl()->m_closed;
}

NyResult NyDbPolyline::getStartParam(double& param) const
{
  param = 0.0;
  return eOk;
}

NyResult NyDbPolyline::getEndParam(double& param) const
{
  assertReadEnabled();
  const unsigned int n = polylineImpl()->numVerts();
  if (n == 0)
  {
    param = 0.0;
    return eDegenerateGeometry;
  }
  param = polylineImpl()->m_closed ? n : n - 1.0;
  return eOk;
}

NyResult NyDbPolyline::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  if (polylineImpl()->numVerts() == 0) return eDegenerateGeometry;
  getPointAt(0u, point);
  return eOk;
}

NyResult NyDbPolyline::getEndPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  const unsigned int n = polylineImpl()->numVerts();
  if (n == 0) return eDegenerateGeometry;
  getPointAt(polylineImpl()->m_closed ? 0u : n - 1, point);
  return eOk;
}

namespace
{
// The common checks of the parameter-driven operations: segment index k and fraction f.
NyResult splitParam(const NyDbPolyline* pline, double param, unsigned int& k, double& f,
                    double& end)
{
  if (param < -1e-10) return eInvalidInput;
  NyResult result = pline->getEndParam(end);
  if (result != eOk) return result;
  if (param > end + 1e-10) return eInvalidInput;
  param = std::max(param, 0.0);
  k = static_cast<unsigned int>(param);
  f = param - k;
  return eOk;
}
// The segment a derivative is taken on: the end parameter belongs to the last segment.
NyResult segmentOfParam(const NyDbPolyline* pline, double param, unsigned int& k, double& f)
{
  double end = 0.0;
  NyResult result = splitParam(pline, param, k, f, end);
  if (result != eOk) return result;
  if (pline->numVerts() == 1) return eInvalidInput;
  if (k == static_cast<unsigned int>(end) && k > 0)
  {
    --k;
    f = 1.0;
  }
  return eOk;
}
} // namespace

NyResult NyDbPolyline::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  unsigned int k = 0;
  double f = 0.0, end = 0.0;
  NyResult result = splitParam(this, param, k, f, end);
  if (result != eOk) return result;
  if (isClosed() && std::fabs(param - end) <= 1e-10) k = 0, f = 0.0;
  const NyDbPolylineImpl* impl = polylineImpl();
  switch (segType(k))
  {
  case kLine:
  {
    NyGeLineSeg3d line;
    getLineSegAt(k, line);
    point = line.startPoint() + (line.endPoint() - line.startPoint()) * f;
    break;
  }
  case kArc:
  {
    NyGeCircArc2d arc;
    getArcSegAt(k, arc);
    const NyGePoint2d p = arcPointAt(arc, f);
    point = ocsToWorld(impl) * raised(p, impl->m_elevation);
    break;
  }
  default:
    getPointAt(std::min(k, impl->numVerts() - 1), point);
    break;
  }
  return eOk;
}

NyResult NyDbPolyline::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  if (impl->numVerts() == 0) return eDegenerateGeometry;
  const NyGeTol tol(std::max(nyGeDefaultTol.equalVector(), 1e-6),
                    std::max(nyGeDefaultTol.equalPoint(), 1e-6));
  const unsigned int count = segmentCount(impl);
  for (unsigned int k = 0; k < count; ++k)
  {
    switch (segType(k))
    {
    case kLine:
    {
      NyGeLineSeg3d line;
      getLineSegAt(k, line);
      if (!line.isOn(point, tol)) break;
      param =
          k + (point - line.startPoint()).length() / (line.endPoint() - line.startPoint()).length();
      return eOk;
    }
    case kArc:
    {
      NyGeCircArc3d arc;
      getArcSegAt(k, arc);
      if (!arc.isOn(point, tol)) break;
      NyGeInterval range;
      arc.getInterval(range);
      const double t = arc.paramOf(point, nyGeDefaultTol);
      param = k + (t - range.lowerBound()) / (range.upperBound() - range.lowerBound());
      return eOk;
    }
    default:
      break;
    }
  }
  return eInvalidInput;
}

NyResult NyDbPolyline::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  dist = 0.0;
  unsigned int k = 0;
  double f = 0.0, end = 0.0;
  NyResult result = splitParam(this, param, k, f, end);
  if (result != eOk) return result;
  if (k + 1 == numVerts() && !isClosed())
  {
    if (k == 0) return eOk;
    --k;
    f = 1.0;
  }
  if (k >= segmentCount(polylineImpl()))
  {
    // The end parameter of a closed polyline: the whole length.
    k = segmentCount(polylineImpl()) - 1;
    f = 1.0;
  }
  double total = 0.0;
  for (unsigned int i = 0; i < k; ++i)
    total += segmentLength(this, i);
  dist = total + segmentLength(this, k) * f;
  return eOk;
}

NyResult NyDbPolyline::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (dist < -1e-10) return eInvalidInput;
  param = 0.0;
  const unsigned int count = segmentCount(polylineImpl());
  for (unsigned int k = 0; k < count; ++k)
  {
    const double length = segmentLength(this, k);
    if (length > dist + 1e-10)
    {
      param += dist / length;
      dist = 0.0;
      break;
    }
    param += 1.0;
    dist -= length;
  }
  return std::fabs(dist) <= 1e-10 ? eOk : eInvalidInput;
}

NyResult NyDbPolyline::getFirstDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  unsigned int k = 0;
  double f = 0.0;
  NyResult result = segmentOfParam(this, param, k, f);
  if (result != eOk) return result;
  switch (segType(k))
  {
  case kLine:
  {
    NyGeLineSeg3d line;
    getLineSegAt(k, line);
    deriv = line.endPoint() - line.startPoint();
    return eOk;
  }
  case kArc:
  {
    NyGeCircArc2d arc;
    getArcSegAt(k, arc);
    NyGeVector2d v = arcPointAt(arc, f) - arc.center();
    v.rotateBy(arc.isClockWise() ? -kPi / 2 : kPi / 2);
    deriv = NyGeVector3d(v.x, v.y, 0.0);
    deriv.transformBy(NyGeMatrix3d::planeToWorld(polylineImpl()->m_planar.m_normal));
    return eOk;
  }
  default:
    return eNotApplicable;
  }
}

NyResult NyDbPolyline::getSecondDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  unsigned int k = 0;
  double f = 0.0;
  NyResult result = segmentOfParam(this, param, k, f);
  if (result != eOk) return result;
  switch (segType(k))
  {
  case kLine:
    deriv = NyGeVector3d(0.0, 0.0, 0.0);
    return eOk;
  case kArc:
  {
    NyGeCircArc2d arc;
    getArcSegAt(k, arc);
    const NyGeVector2d v = arc.center() - arcPointAt(arc, f);
    deriv = NyGeVector3d(v.x, v.y, 0.0);
    deriv.transformBy(NyGeMatrix3d::planeToWorld(polylineImpl()->m_planar.m_normal));
    return eOk;
  }
  default:
    return eNotApplicable;
  }
}

NyResult NyDbPolyline::getArea(double& area) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int n = impl->numVerts();
  area = 0.0;
  if (n < 2) return eOk;
  unsigned int a = 0;
  while (a < n && segType(a) == kCoincident)
    ++a;
  if (a >= n) return eOk;
  const std::vector<NyGePoint2d>& pts = impl->m_points;
  auto segmentArea = [&](unsigned int j)
  {
    const unsigned int m = j + 1 == n ? 0 : j + 1;
    return signedSegmentArea(pts[j], pts[m], impl->bulgeAt(j));
  };
  double sum = segType(a) == kArc ? segmentArea(a) : 0.0;
  for (unsigned int j = a + 1; j < n; ++j)
  {
    const unsigned int m = j + 1 == n ? 0 : j + 1;
    const SegType type = segType(j);
    if (type != kLine && type != kArc) continue;
    if (type == kArc) sum += segmentArea(j);
    const NyGeVector2d u = pts[j] - pts[a];
    const NyGeVector2d v = pts[m] - pts[a];
    sum += (u.x * v.y - u.y * v.x) / 2.0;
  }
  area = std::fabs(sum);
  return eOk;
}

NyResult NyDbPolyline::reverseCurve()
{
  assertWriteEnabled();
  NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int n = impl->numVerts();
  if (n == 0) return eOk;
  // Arrays shorter than the vertex list get their defaults first, so that every entry keeps its
  // vertex or segment.
  if (!impl->m_bulges.empty() && impl->m_bulges.size() < n) impl->m_bulges.resize(n, 0.0);
  if (!impl->m_identifiers.empty() && impl->m_identifiers.size() < n)
    impl->m_identifiers.resize(n, 0);
  if (!impl->m_widths.empty() && impl->m_widths.size() < n)
    impl->m_widths.resize(n, NyGePoint2d(impl->m_constantWidth, impl->m_constantWidth));
  std::reverse(impl->m_points.begin(), impl->m_points.end());
  std::reverse(impl->m_identifiers.begin(), impl->m_identifiers.end());
  if (!impl->m_bulges.empty())
  {
    // Segment k of the result is old segment n - 2 - k run backwards.
    std::vector<double>& b = impl->m_bulges;
    std::reverse(b.begin(), b.begin() + (n - 1));
    for (unsigned int k = 0; k + 1 < n; ++k)
      b[k] = -b[k];
    if (impl->m_closed) b[n - 1] = -b[n - 1];
  }
  NyDbDatabase* db = database();
  const bool keepWidths = db && db->appServices() && db->appServices()->getPLINEREVERSEWIDTHS();
  if (!impl->m_widths.empty() && !keepWidths)
  {
    std::vector<NyGePoint2d>& w = impl->m_widths;
    std::reverse(w.begin(), w.begin() + (n - 1));
    for (unsigned int k = 0; k + 1 < n; ++k)
      w[k] = NyGePoint2d(w[k].y, w[k].x);
    if (impl->m_closed) w[n - 1] = NyGePoint2d(w[n - 1].y, w[n - 1].x);
  }
  return eOk;
}

NyResult NyDbPolyline::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  const NyDbPolylineImpl* impl = polylineImpl();
  const unsigned int n = impl->numVerts();
  const NyGeMatrix3d toWorld = NyGeMatrix3d::planeToWorld(impl->m_planar.m_normal);
  std::vector<std::unique_ptr<NyGeCurve3d>> pieces;
  const unsigned int steps = impl->m_closed ? n + 1 : n;
  for (unsigned int k = 1; k < steps; ++k)
  {
    const NyGePoint2d& previous = impl->m_points[k - 1];
    const NyGePoint2d& current = impl->m_points[k % n];
    if (previous.isEqualTo(current)) continue;
    const double bulge = impl->bulgeAt(k - 1);
    std::unique_ptr<NyGeCurve3d> piece;
    if (std::fabs(bulge) <= 1e-10)
      piece.reset(new NyGeLineSeg3d(raised(previous, impl->m_elevation),
                                    raised(current, impl->m_elevation)));
    else
    {
      const NyGeCircArc2d a(previous, current, bulge, false);
      const NyGeVector3d normal(0.0, 0.0, bulge > 0.0 ? 1.0 : -1.0);
      const double start = NyGeVector3d(1.0, 0.0, 0.0)
                               .angleTo(NyGeVector3d(a.refVec().x, a.refVec().y, 0.0), normal);
      piece.reset(new NyGeCircArc3d(raised(a.center(), impl->m_elevation), normal,
                                    NyGeVector3d(1.0, 0.0, 0.0), a.radius(), start,
                                    start + a.endAng()));
    }
    piece->transformBy(toWorld);
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return eDegenerateGeometry;
  std::vector<const NyGeCurve3d*> list;
  for (const std::unique_ptr<NyGeCurve3d>& piece : pieces)
    list.push_back(piece.get());
  curve = new NyGeCompositeCurve3d(list.data(), static_cast<int>(list.size()));
  return eOk;
}

NyResult NyDbPolyline::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d*, const NyGeTol& tol)
{
  assertWriteEnabled();
  NyGePlane plane;
  if (!curve.isPlanar(plane, tol)) return eNonPlanarEntity;
  reset(false, 0);
  if (curve.type() == NyGe::kPolyline3d) return eNotImplementedYet;
  if (curve.type() != NyGe::kCompositeCrv3d) return eWrongObjectType;
  const NyGeVector3d planeNormal = plane.normal();
  const NyGeVector3d zAxis(0.0, 0.0, 1.0);
  std::vector<NyGePoint3d> points;
  std::vector<double> bulges;
  bool flip = false;
  bool decided = false;
  const NyGeCurve3dPtrArray& list = static_cast<const NyGeCompositeCurve3d&>(curve).getCurveList();
  const int count = static_cast<int>(list.length());
  for (int i = 0; i < count; ++i)
  {
    const NyGeCurve3d& piece = *list[i];
    switch (piece.type())
    {
    case NyGe::kPolyline3d:
    {
      const NyGePolyline3d& poly = static_cast<const NyGePolyline3d&>(piece);
      if (!decided)
      {
        NyGePlane own;
        poly.isPlanar(own, tol);
        flip = !own.normal().isCodirectionalTo(zAxis);
        decided = true;
      }
      for (int v = i == 0 ? 0 : 1; v < poly.numVertices(); ++v)
      {
        points.push_back(poly.vertexAt(v));
        bulges.push_back(0.0);
      }
      break;
    }
    case NyGe::kLineSeg3d:
    {
      const NyGeLineSeg3d& line = static_cast<const NyGeLineSeg3d&>(piece);
      if (!decided)
      {
        flip = !planeNormal.isCodirectionalTo(zAxis);
        decided = true;
      }
      if (i == 0)
      {
        points.push_back(line.startPoint());
        bulges.push_back(0.0);
      }
      points.push_back(line.endPoint());
      bulges.push_back(0.0);
      break;
    }
    case NyGe::kCircArc3d:
    {
      const NyGeCircArc3d& arc = static_cast<const NyGeCircArc3d&>(piece);
      if (!decided)
      {
        flip = !arc.normal().isCodirectionalTo(zAxis);
        decided = true;
      }
      double b = std::tan((arc.endAng() - arc.startAng()) / 4.0);
      const bool codirectional = arc.normal().isCodirectionalTo(planeNormal);
      if ((flip && codirectional) || (!flip && !codirectional)) b = -b;
      if (i == 0)
      {
        points.push_back(arc.startPoint());
        bulges.push_back(b);
      }
      else
        bulges.back() = b;
      points.push_back(arc.endPoint());
      bulges.push_back(i == count - 1 ? b : 0.0);
      break;
    }
    default:
      return eIllegalEntityType;
    }
  }
  NyDbPolylineImpl* impl = polylineImpl();
  const NyGeMatrix3d toPlane = NyGeMatrix3d::worldToPlane(planeNormal);
  double elevation = 0.0;
  for (size_t k = 0; k < points.size(); ++k)
  {
    const NyGePoint3d p = toPlane * points[k];
    if (k == 0) elevation = p.z;
    impl->addVertexAt(static_cast<unsigned int>(k), NyGePoint2d(flip ? -p.x : p.x, p.y), bulges[k],
                      -1.0, -1.0, 0);
  }
  impl->m_planar.setNormal(flip ? -planeNormal : planeNormal);
  impl->m_elevation = flip ? -elevation : elevation;
  return eOk;
}

// ----- audit and older versions -----

namespace
{
const wchar_t kVertexIdentifierMarker[] = L"VERTEXIDENTIFIER";

NyString auditText(NyDbObject* object, unsigned int code, int a = 0, int b = 0)
{
  NyDbDatabase* db = object->database();
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  return services ? services->formatMessage(code, a, b) : nyFormatMessageArgs(code, a, b);
}

// One finding: counted, reported with its three message texts, fixed when asked.
template <class Fix>
void auditFinding(NyDbObject* object, NyAuditInfo* audit, NyString value, NyString validation,
                  NyString fixed, Fix fix)
{
  audit->errorsFound(1);
  audit->printError(object, value, validation, fixed);
  if (!audit->fixErrors()) return;
  object->assertWriteEnabled();
  fix();
  audit->errorsFixed(1);
}
} // namespace

void NyDbPolylineImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbCurveImpl::audit(object, auditInfo);
  if (!auditInfo) return;
  unsigned int n = numVerts();
  if (n < 2)
    auditFinding(object, auditInfo, auditText(object, 727, static_cast<int>(n)),
                 auditText(object, 552, 2), auditText(object, 728, static_cast<int>(2 - n)),
                 [&]()
                 {
                   const NyGePoint2d at = n == 1 ? m_points[0] : NyGePoint2d(0.0, 0.0);
                   while (numVerts() < 2)
                     addVertexAt(numVerts(), at, 0.0, 0.0, 0.0, 0);
                 });
  n = numVerts();
  if (m_bulges.size() > n)
    auditFinding(object, auditInfo,
                 auditText(object, 734, static_cast<int>(n), static_cast<int>(m_bulges.size())),
                 auditText(object, 735), auditText(object, 736), [&]() { m_bulges.resize(n); });
  if (m_widths.size() > n)
    auditFinding(object, auditInfo,
                 auditText(object, 737, static_cast<int>(n), static_cast<int>(m_widths.size())),
                 auditText(object, 738), auditText(object, 739), [&]() { m_widths.resize(n); });
  if (m_identifiers.size() > n)
    auditFinding(
        object, auditInfo,
        auditText(object, 740, static_cast<int>(n), static_cast<int>(m_identifiers.size())),
        auditText(object, 741), auditText(object, 742), [&]() { m_identifiers.resize(n); });
}

void NyDbPolylineImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbCurveImpl::decomposeForSave(object, saveFormat, version);
  // Versions up to AC1012 replace the polyline by a 2D polyline, a class this build lacks.
  if (version <= NyDb::kDHL_1012 || version > NyDb::kDHL_1021 || m_identifiers.empty()) return;
  NyDbDatabase* db = object->database();
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  if (services && !services->getSAVEROUNDTRIP()) return;
  NyDbXrecordPtr record =
      object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  // Little-endian words: the word count, then the identifiers.
  NyBinaryData block;
  auto appendWord = [&block](NyUInt32 word)
  {
    for (int i = 0; i < 4; ++i)
      block.append(static_cast<NyUInt8>(word >> (8 * i)));
  };
  appendWord(static_cast<NyUInt32>(m_identifiers.size() + 1));
  for (NyInt32 id : m_identifiers)
    appendWord(static_cast<NyUInt32>(id));
  NyResBufPtr head = NyResBuf::newRb(102);
  head->setString(NyString(kVertexIdentifierMarker));
  NyResBufPtr last = head;
  const int length = static_cast<int>(block.length());
  auto appendChunk = [&](int from, int size)
  {
    NyBinaryData chunk;
    for (int i = 0; i < size; ++i)
      chunk.append(block[from + i]);
    NyResBufPtr item = NyResBuf::newRb(310);
    item->setBinaryChunk(chunk);
    last->setNext(item.get());
    last = item;
  };
  // A long block goes in chunks of 127 bytes while more than 126 remain, then the rest (which
  // may be empty); a short one in one chunk.
  int from = 0;
  if (length > 127)
    for (; length - from > 126; from += 127)
      appendChunk(from, 127);
  appendChunk(from, length - from);
  record->setFromRbChain(head.get(), db);
}

void NyDbPolylineImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                      NyAuditInfo* auditInfo)
{
  NyDbCurveImpl::composeForLoad(object, saveFormat, version, auditInfo);
  const NyDbObjectId dictionaryId = object->extensionDictionary();
  if (dictionaryId.isNull()) return;
  NyDbObjectPtr dictionaryObject = dictionaryId.openObject(NyDb::kForWrite);
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return;
  NyDbObjectPtr entry = dictionary->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForWrite);
  NyDbXrecord* record = NyDbXrecord::cast(entry.get());
  if (!record) return;
  NyResBufPtr item = record->rbChain(object->database());
  if (!item.isNull() && item->restype() == 102 &&
      item->getString() == NyString(kVertexIdentifierMarker))
  {
    NyBinaryData block;
    for (item = item->next(); !item.isNull() && item->restype() == 310; item = item->next())
    {
      const NyBinaryData& chunk = item->getBinaryChunk();
      for (int i = 0; i < static_cast<int>(chunk.length()); ++i)
        block.append(chunk[i]);
    }
    auto word = [&block](int index)
    {
      NyUInt32 value = 0;
      for (int i = 0; i < 4; ++i)
        value |= static_cast<NyUInt32>(block[4 * index + i]) << (8 * i);
      return value;
    };
    const int words = static_cast<int>(block.length()) / 4;
    if (words != 0 && word(0) == static_cast<NyUInt32>(words))
    {
      const unsigned int k = static_cast<unsigned int>(words - 1);
      const unsigned int n = numVerts();
      if (k != n) m_identifiers.assign(n, 0);
      m_identifiers.resize(n, 0);
      for (unsigned int i = 0; i < std::min(k, n); ++i)
        m_identifiers[i] = static_cast<NyInt32>(word(static_cast<int>(i) + 1));
    }
  }
  record->erase();
  entry = nullptr;
  dictionaryObject = nullptr;
  object->releaseExtensionDictionary();
}

NyResult NyDbPolyline::getSubentPathsAtGsMarker(int type, NyGsMarker marker, const NyGePoint3d&,
                                                const NyGeMatrix3d&,
                                                NyDbFullSubentPathArray& paths) const
{
  return nyDbSubentPathAtMarker(this, type, marker, static_cast<NyGsMarker>(numVerts()), true,
                                paths);
}

NyResult NyDbPolyline::getGsMarkersAtSubentPath(const NyDbFullSubentPath& path,
                                                NyGsMarkerArray& markers) const
{
  assertReadEnabled();
  return nyDbMarkerOfSubentPath(path, static_cast<NyGsMarker>(numVerts()), true, markers);
}

NyDbEntityPtr NyDbPolyline::subentPtr(const NyDbFullSubentPath& path) const
{
  assertReadEnabled();
  const NyGsMarker k = path.subentId().index();
  if (path.subentId().type() != 2 || k > static_cast<NyGsMarker>(segmentCount(polylineImpl())))
    return NyDbEntityPtr();
  // An index of 0 or less is no segment: eInvalidIndex, as the segment accessors answer.
  if (k <= 0) throw NyError(eInvalidIndex);
  const unsigned int segment = static_cast<unsigned int>(k - 1);
  NyDbCurvePtr piece;
  if (std::fabs(polylineImpl()->bulgeAt(segment)) <= 1e-10)
  {
    NyGeLineSeg3d chord;
    getLineSegAt(segment, chord);
    NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
    NyGeVector3d normal = polylineImpl()->m_planar.m_normal;
    line->setFromGeCurve(chord, &normal, nyGeDefaultTol);
    piece = line;
  }
  else
  {
    NyGeCircArc3d arc;
    getArcSegAt(segment, arc);
    NyDbArcPtr entity = nyDbCreateObject<NyDbArc>();
    entity->setFromGeCurve(arc, nullptr, nyGeDefaultTol);
    piece = entity;
  }
  piece->setPropertiesFrom(this, true);
  return piece;
}
