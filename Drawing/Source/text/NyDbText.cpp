// NyDbText: the single-line text's properties, alignment, transforms, audit and closing.
#include "NyDbText.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiTextStyle.h"
#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbHostAppServices.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyGiContextForDbDatabase.h"
#include "NyTextCodes.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbText, NyDbEntity, 1)

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
const double kMaxOblique = 1.4835298641951802; // 85 degrees
const NyGeVector3d kZAxis(0.0, 0.0, 1.0);
const NyGeVector3d kXAxis(1.0, 0.0, 0.0);
const NyGeVector3d kYAxis(0.0, 1.0, 0.0);

bool isZero(double value, double tol = 1e-10)
{
  return std::fabs(value) <= tol;
}

// Angle of a vector of the XY plane from the X axis, in [0, 2pi).
double planeAngle(const NyGeVector3d& v)
{
  double angle = std::atan2(v.y, v.x);
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}

double reduceTurn(double angle)
{
  angle -= std::floor(angle / kTwoPi) * kTwoPi;
  if (angle >= kTwoPi) angle -= kTwoPi;
  return angle;
}
} // namespace

// ----- drawing text styles and measuring -----

void nyDbFillGiTextStyle(const NyDbObjectId& styleId, NyGiTextStyle& style)
{
  NyDbObjectPtr object;
  if (!styleId.isNull() && styleId.openObject(object, NyDb::kForRead) == eOk)
  {
    if (NyDbTextStyleTableRecord* record = NyDbTextStyleTableRecord::cast(object.get()))
    {
      style.setFileName(record->fileName());
      style.setBigFontFileName(record->bigFontFileName());
      NyString typeface;
      bool bold = false, italic = false;
      int charset = 0, pitch = 0;
      record->font(typeface, bold, italic, charset, pitch);
      style.setFont(typeface, bold, italic, charset, pitch);
      style.setTextSize(record->textSize());
      style.setXScale(record->xScale());
      style.setObliquingAngle(record->obliquingAngle());
      style.setShapeFile(record->isShapeFile());
      style.setVertical(record->isVertical());
      style.setBackward(record->isBackwards());
      style.setUpsideDown(record->isUpsideDown());
      style.loadStyleRec(record->database());
    }
  }
}

void nyDbTextExtents(NyDbDatabase* database, const NyGiTextStyle& style, const NyString& text,
                     int count, NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                     NyGePoint3d& end)
{
  NyStaticRxObject<NyGiContextForDbDatabase> context;
  context.setDatabase(database, false);
  context.textExtentsBox(style, text.c_str(), count, flags, min, max, &end);
  context.setDatabase(nullptr, false);
}

// ----- the implementation record -----

NyGePoint3d NyDbTextImpl::toWorld(const NyGePoint2d& point) const
{
  NyGePoint3d p(point.x, point.y, m_elevation);
  if (!m_planar.hasDefaultNormal()) p.transformBy(m_planar.ocsToWorld());
  return p;
}

NyGePoint3d NyDbTextImpl::toOcs(const NyGePoint3d& point) const
{
  NyGePoint3d p = point;
  if (!m_planar.hasDefaultNormal()) p.transformBy(m_planar.worldToOcs());
  return p;
}

void NyDbTextImpl::setTextString(const NyString& text, NyDbText*)
{
  m_text = nyDecodeTextEscapes(text);
}

void NyDbTextImpl::textBox(const NyDbText* text, NyGePoint3d& min, NyGePoint3d& max, double& height,
                           double& width, double& descent, double scale) const
{
  NyGiTextStyle style;
  nyDbFillGiTextStyle(m_textStyleId, style);
  style.setObliquingAngle(m_oblique);
  style.setTextSize(m_height * scale);
  style.setXScale(m_widthFactor);
  style.setUpsideDown(style.isUpsideDown() || (m_generationFlags & kMirroredInY));
  style.setBackward(style.isBackward() || (m_generationFlags & kMirroredInX));
  NyGePoint3d end;
  nyDbTextExtents(text ? text->database() : nullptr, style, m_text, -1, 0, min, max, end);
  height = max.y - min.y;
  width = max.x - min.x;
  if (style.isUpsideDown())
  {
    height = -height;
    min.y = -min.y;
  }
  if (style.isBackward())
  {
    width = -width;
    min.x = -min.x;
  }
  // Without a loaded font there is no descent below the baseline.
  descent = 0.0;
}

NyResult NyDbTextImpl::transformGeometry(const NyGeMatrix3d& xform, bool mirrorText, bool flipInY,
                                         bool keepDirection)
{
  const NyGeVector3d oldNormal = m_planar.m_normal;
  m_planar.transformBy(xform);
  const NyGeMatrix3d t =
      NyGeMatrix3d::worldToPlane(m_planar.m_normal) * xform * NyGeMatrix3d::planeToWorld(oldNormal);
  const double det = t.det();

  const double oldElevation = m_elevation;
  NyGePoint3d position(m_position.x, m_position.y, oldElevation);
  position.transformBy(t);
  m_position = NyGePoint2d(position.x, position.y);
  m_elevation = position.z;
  if (m_horizontalMode != NyDb::kTextLeft || m_verticalMode != NyDb::kTextBase)
  {
    NyGePoint3d alignment(m_alignmentPoint.x, m_alignmentPoint.y, oldElevation);
    alignment.transformBy(t);
    m_alignmentPoint = NyGePoint2d(alignment.x, alignment.y);
    m_elevation = alignment.z;
  }

  if (std::fabs(m_rotation) > 1e16) m_rotation = 0.0;
  NyGeVector3d x = kXAxis;
  NyGeVector3d y = kYAxis * m_height;
  x.rotateBy(m_rotation, kZAxis);
  y.rotateBy(m_rotation, kZAxis);
  if (m_height > 0.0) x *= isZero(m_widthFactor) ? m_height : m_height * m_widthFactor;
  if (!isZero(m_oblique))
  {
    y.rotateBy(-m_oblique, kZAxis);
    if (!isZero(std::cos(m_oblique))) y /= std::cos(m_oblique);
  }
  const NyGeVector3d x0 = x;
  x.transformBy(t);
  y.transformBy(t);
  m_rotation = planeAngle(x);
  if ((m_horizontalMode == NyDb::kTextAlign || m_horizontalMode == NyDb::kTextFit) &&
      m_position.distanceTo(m_alignmentPoint) <= 1e-10)
    m_rotation = 0.0;

  if (det < 0.0)
  {
    if (mirrorText && flipInY)
      m_generationFlags ^= kMirroredInY;
    else if (mirrorText)
    {
      m_generationFlags ^= kMirroredInX;
      m_rotation = planeAngle(-x);
    }
    else
    {
      NyGePoint3d min, max;
      double boxHeight = 0.0, boxWidth = 0.0, descent = 0.0;
      textBox(nullptr, min, max, boxHeight, boxWidth, descent, xform.scale());
      const bool z0 = isZero(x0.x), z = isZero(x.x);
      const bool horizontal =
          (x0.x > 1e-10 && x.x < -1e-10) || (x0.x > 1e-10 && z && x.y < 0 && !keepDirection) ||
          (x0.x < -1e-10 && x.x > 1e-10) || (x0.x < -1e-10 && z && x.y > 0 && !keepDirection) ||
          (z0 && x0.y > 0 && x.x < -1e-10 && !keepDirection) ||
          (z0 && x0.y < 0 && x.x > 1e-10 && !keepDirection) || (z && z0 && isZero(x0.y + x.y));
      if (horizontal)
      {
        m_rotation = reduceTurn(m_rotation + kPi);
        NyGeVector3d v = kXAxis;
        v.rotateBy(m_rotation, kZAxis);
        v *= boxWidth;
        const NyGePoint2d shift(v.x, v.y);
        m_position = NyGePoint2d(m_position.x - shift.x, m_position.y - shift.y);
        if (m_horizontalMode == NyDb::kTextLeft)
          m_alignmentPoint =
              NyGePoint2d(m_alignmentPoint.x - shift.x, m_alignmentPoint.y - shift.y);
        else if (m_horizontalMode == NyDb::kTextRight || m_horizontalMode == NyDb::kTextAlign ||
                 m_horizontalMode == NyDb::kTextFit)
          m_alignmentPoint =
              NyGePoint2d(m_alignmentPoint.x + shift.x, m_alignmentPoint.y + shift.y);
      }
      else
      {
        NyGeVector3d u = kYAxis;
        u.rotateBy(m_rotation, kZAxis);
        const int mode =
            m_horizontalMode == NyDb::kTextMid ? int(NyDb::kTextVertMid) : int(m_verticalMode);
        NyGeVector3d d(0.0, 0.0, 0.0);
        switch (mode)
        {
        case NyDb::kTextBase:
          d = u * (min.y + max.y);
          break;
        case NyDb::kTextBottom:
          d = -u * (max.y - min.y);
          if (std::fabs(std::fabs(min.y) - descent) > 1e-10) d -= u * (2.0 * descent);
          break;
        case NyDb::kTextVertMid:
          if (m_horizontalMode != NyDb::kTextMid && isZero(std::fabs(min.y) - descent))
            d = u * descent;
          break;
        case NyDb::kTextTop:
          d = u * (max.y - min.y);
          break;
        default:
          break;
        }
        if (m_generationFlags & kMirroredInY) d = -d;
        m_position = NyGePoint2d(m_position.x - d.x, m_position.y - d.y);
        const bool add = mode != NyDb::kTextBase ||
                         (m_horizontalMode == NyDb::kTextRight && !x.isCodirectionalTo(x0));
        const double sign = add ? 1.0 : -1.0;
        m_alignmentPoint =
            NyGePoint2d(m_alignmentPoint.x + sign * d.x, m_alignmentPoint.y + sign * d.y);
      }
    }
  }

  if (m_height > 0.0)
  {
    const NyGeVector3d w = x.isZeroLength() ? y : y.orthoProject(x.normal());
    m_height = w.length();
    if (y.isPerpendicularTo(x))
      m_oblique = 0.0;
    else
      m_oblique = det < 0.0 ? y.angleTo(w) : y.angleTo(w, kZAxis);
    if (m_height > 0.0) m_widthFactor = x.length() / m_height;
  }
  return eOk;
}

void NyDbTextImpl::copyTextDataFrom(const NyDbTextImpl& source)
{
  m_textStyleId = source.m_textStyleId;
  m_planar = source.m_planar;
  m_elevation = source.m_elevation;
  m_height = source.m_height;
  m_rotation = source.m_rotation;
  m_widthFactor = source.m_widthFactor;
  m_oblique = source.m_oblique;
  m_position = source.m_position;
  m_alignmentPoint = source.m_alignmentPoint;
  m_text = source.m_text;
  m_generationFlags = source.m_generationFlags;
  m_horizontalMode = source.m_horizontalMode;
  m_verticalMode = source.m_verticalMode;
}

void NyDbTextImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbEntityImpl::audit(object, auditInfo);
  NyDbDatabase* db = object->database();
  const bool fix = auditInfo->fixErrors();
  int found = 0;
  auto report = [&](const NyString& item, const NyString& validation, const NyString& repair)
  {
    ++found;
    auditInfo->printError(object, item, validation, repair);
  };
  const double textSize = db ? db->getTEXTSIZE() : 0.2;
  if (m_height <= 0.0)
  {
    report(nyDbHostMessage(db, 719, m_height), nyDbHostMessage(db, 544),
           nyDbHostMessage(db, 559, textSize));
    if (fix) m_height = textSize;
  }
  if (m_widthFactor <= 1e-10)
  {
    report(nyDbHostMessage(db, 720, m_widthFactor), nyDbHostMessage(db, 544),
           nyDbHostMessage(db, 559, 1.0));
    if (fix) m_widthFactor = 1.0;
  }
  double oblique = reduceTurn(m_oblique);
  if (oblique >= kPi) oblique -= kTwoPi;
  if (std::fabs(oblique) > kMaxOblique + 1e-12)
  {
    report(nyDbHostMessage(db, 721, m_oblique * 180.0 / kPi), nyDbHostMessage(db, 551, -85.0, 85.0),
           nyDbHostMessage(db, 562, 0.0));
    if (fix) m_oblique = 0.0;
  }
  bool styleValid = false;
  try
  {
    NyDbObjectPtr style;
    if (!m_textStyleId.isNull() && m_textStyleId.openObject(style, NyDb::kForRead) == eOk)
    {
      NyDbTextStyleTableRecord* record = NyDbTextStyleTableRecord::cast(style.get());
      styleValid = record && !record->isShapeFile();
    }
  }
  catch (const NyError&)
  {
    styleValid = false;
  }
  if (!styleValid)
  {
    const NyString idText =
        m_textStyleId.isNull() ? NyString(L"(0)") : m_textStyleId.getHandle().ascii();
    report(nyDbHostMessage(db, 722, idText.c_str()), nyDbHostMessage(db, 554),
           nyDbHostMessage(db, 571));
    if (fix && db) m_textStyleId = db->getTEXTSTYLE();
  }
  if (m_generationFlags & ~(kMirroredInX | kMirroredInY))
  {
    report(nyDbHostMessage(db, 723), nyDbHostMessage(db, 554), nyDbHostMessage(db, 560, 0));
    if (fix) m_generationFlags = 0;
  }
  if (found)
  {
    auditInfo->errorsFound(found);
    if (fix) auditInfo->errorsFixed(found);
  }
}

// ----- the entity -----

NyDbText::NyDbText() : NyDbEntity(new NyDbTextImpl()) {}

NyDbText::NyDbText(NyDbTextImpl* impl) : NyDbEntity(impl) {}

NyGePoint3d NyDbText::position() const
{
  assertReadEnabled();
  return textImpl()->toWorld(textImpl()->m_position);
}

void NyDbText::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled();
  const NyGePoint3d ocs = textImpl()->toOcs(position);
  textImpl()->m_position = NyGePoint2d(ocs.x, ocs.y);
  textImpl()->m_elevation = ocs.z;
}

NyGePoint3d NyDbText::alignmentPoint() const
{
  assertReadEnabled();
  return textImpl()->toWorld(textImpl()->m_alignmentPoint);
}

void NyDbText::setAlignmentPoint(const NyGePoint3d& point)
{
  assertWriteEnabled();
  const NyGePoint3d ocs = textImpl()->toOcs(point);
  textImpl()->m_alignmentPoint = NyGePoint2d(ocs.x, ocs.y);
  textImpl()->m_elevation = ocs.z;
}

bool NyDbText::hasDefaultAlignment() const
{
  assertReadEnabled();
  const NyDbTextImpl* text = textImpl();
  return (text->m_horizontalMode == NyDb::kTextLeft && text->m_verticalMode == NyDb::kTextBase) ||
         text->m_horizontalMode == NyDb::kTextMid;
}

NyGeVector3d NyDbText::normal() const
{
  assertReadEnabled();
  return textImpl()->m_planar.m_normal;
}

void NyDbText::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  textImpl()->m_planar.setNormal(normal);
}

double NyDbText::thickness() const
{
  assertReadEnabled();
  return textImpl()->m_planar.m_thickness;
}

void NyDbText::setThickness(double thickness)
{
  assertWriteEnabled();
  textImpl()->setThickness(thickness);
}

double NyDbText::oblique() const
{
  assertReadEnabled();
  return textImpl()->m_oblique;
}

void NyDbText::setOblique(double angle)
{
  angle -= std::floor(angle / kTwoPi) * kTwoPi;
  if (angle >= kPi) angle -= kTwoPi;
  if (std::fabs(angle) > kMaxOblique) throw NyError(eInvalidInput);
  assertWriteEnabled();
  textImpl()->m_oblique = angle;
}

double NyDbText::rotation() const
{
  assertReadEnabled();
  return textImpl()->m_rotation;
}

void NyDbText::setRotation(double angle)
{
  assertWriteEnabled();
  textImpl()->setRotation(angle);
}

double NyDbText::height() const
{
  assertReadEnabled();
  return textImpl()->m_height;
}

void NyDbText::setHeight(double height)
{
  if (height <= 0.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  textImpl()->m_height = height;
}

double NyDbText::widthFactor() const
{
  assertReadEnabled();
  return textImpl()->m_widthFactor;
}

void NyDbText::setWidthFactor(double factor)
{
  assertWriteEnabled();
  textImpl()->m_widthFactor = factor;
}

bool NyDbText::isMirroredInX() const
{
  assertReadEnabled();
  return (textImpl()->m_generationFlags & NyDbTextImpl::kMirroredInX) != 0;
}

void NyDbText::setMirroredInX(bool mirrored)
{
  assertWriteEnabled();
  NyUInt8& flags = textImpl()->m_generationFlags;
  flags = mirrored ? (flags | NyDbTextImpl::kMirroredInX) : (flags & ~NyDbTextImpl::kMirroredInX);
}

bool NyDbText::isMirroredInY() const
{
  assertReadEnabled();
  return (textImpl()->m_generationFlags & NyDbTextImpl::kMirroredInY) != 0;
}

void NyDbText::setMirroredInY(bool mirrored)
{
  assertWriteEnabled();
  NyUInt8& flags = textImpl()->m_generationFlags;
  flags = mirrored ? (flags | NyDbTextImpl::kMirroredInY) : (flags & ~NyDbTextImpl::kMirroredInY);
}

NyString NyDbText::textString() const
{
  assertReadEnabled();
  return textImpl()->textStringCopy();
}

void NyDbText::setTextString(const NyString& text)
{
  assertWriteEnabled();
  textImpl()->setTextString(text, this);
}

NyDbObjectId NyDbText::textStyle() const
{
  assertReadEnabled();
  NyDbTextImpl* text = textImpl();
  if (text->m_textStyleId.isNull() && database())
    text->m_textStyleId = database()->getTextStyleStandard();
  return text->m_textStyleId;
}

void NyDbText::setTextStyle(const NyDbObjectId& styleId)
{
  assertWriteEnabled();
  textImpl()->m_textStyleId = styleId;
}

NyDb::TextHorzMode NyDbText::horizontalMode() const
{
  assertReadEnabled();
  return static_cast<NyDb::TextHorzMode>(textImpl()->m_horizontalMode);
}

void NyDbText::setHorizontalMode(NyDb::TextHorzMode mode)
{
  assertWriteEnabled();
  textImpl()->m_horizontalMode = static_cast<NyUInt8>(mode);
}

NyDb::TextVertMode NyDbText::verticalMode() const
{
  assertReadEnabled();
  return static_cast<NyDb::TextVertMode>(textImpl()->m_verticalMode);
}

void NyDbText::setVerticalMode(NyDb::TextVertMode mode)
{
  assertWriteEnabled();
  textImpl()->m_verticalMode = static_cast<NyUInt8>(mode);
}

void NyDbText::recomputeAlignment(NyDbDatabase* db)
{
  NyDbTextImpl* text = textImpl();
  int v = text->m_verticalMode;
  const int h = text->m_horizontalMode;
  if (v > 3 || h > 5) return;
  if (!db) db = database();
  if (!db) throw NyError(eNoDatabase);

  const NyString& s = text->m_text;
  const int n = s.getLength();
  const NyGePoint2d a = text->m_alignmentPoint;
  NyGeVector3d d(0.0, 0.0, 0.0);

  NyGiTextStyle style;
  nyDbFillGiTextStyle(textStyle(), style);
  style.setObliquingAngle(0.0);
  style.setTextSize(text->m_height > 0.0 ? text->m_height : db->getTEXTSIZE());
  style.setXScale(text->m_widthFactor);
  style.setUpsideDown(style.isUpsideDown() ||
                      (text->m_generationFlags & NyDbTextImpl::kMirroredInY));
  style.setBackward(style.isBackward() || (text->m_generationFlags & NyDbTextImpl::kMirroredInX));
  NyGePoint3d min, max, end;
  auto measure = [&]() { nyDbTextExtents(db, style, s, -1, 0, min, max, end); };
  // Without a loaded font every font counts as a TrueType font without descent.
  const bool shapeFont = false;
  auto setPositionOcs = [&](const NyGePoint2d& p)
  {
    assertWriteEnabled();
    text->m_position = p;
  };
  auto setRotationChecked = [&](double r)
  {
    assertWriteEnabled();
    text->setRotation(r);
  };
  auto setWidthFactorChecked = [&](double f)
  {
    assertWriteEnabled();
    text->m_widthFactor = f;
  };
  auto finish = [&](bool transformOffset)
  {
    if (transformOffset && !style.isVertical())
    {
      if (style.isBackward()) d.x = -d.x;
      if (style.isUpsideDown()) d.y = -d.y;
      d.rotateBy(text->m_rotation, kZAxis);
    }
    setPositionOcs(NyGePoint2d(a.x + d.x, a.y + d.y));
  };

  if (style.isVertical())
  {
    switch (h)
    {
    case NyDb::kTextLeft:
      if (v == NyDb::kTextBase)
      {
        assertWriteEnabled();
        text->m_alignmentPoint = NyGePoint2d(0.0, 0.0);
      }
      else
        setPositionOcs(a);
      return;
    case NyDb::kTextCenter:
    case NyDb::kTextMid:
      measure();
      d.y -= (min.y + max.y) / 2.0;
      finish(true);
      return;
    case NyDb::kTextRight:
      measure();
      d.y -= min.y + max.y;
      finish(true);
      return;
    case NyDb::kTextAlign:
    {
      const NyGePoint2d p = text->m_position;
      if (!p.isEqualTo(a))
      {
        style.setTextSize(1.0);
        measure();
        const NyGeVector3d vec(p.x - a.x, p.y - a.y, 0.0);
        double r = kYAxis.angleTo(vec, kZAxis);
        if (style.isBackward())
        {
          r += kPi;
          if (r > kTwoPi) r -= kTwoPi;
        }
        setRotationChecked(r);
        setWidthFactorChecked(1.0);
        if (!isZero(max.y - min.y)) setHeight(vec.length() / (max.y - min.y));
      }
      else
      {
        setRotationChecked(0.0);
        measure();
        d.y -= min.y + max.y;
        assertWriteEnabled();
        text->m_alignmentPoint = NyGePoint2d(a.x - d.x, a.y - d.y);
        setPositionOcs(a);
        return;
      }
      finish(false);
      return;
    }
    default:
      finish(true);
      return;
    }
  }

  if (h == NyDb::kTextLeft)
  {
    if (v == NyDb::kTextBase)
    {
      assertWriteEnabled();
      text->m_alignmentPoint = NyGePoint2d(0.0, 0.0);
      return;
    }
    if (v == NyDb::kTextVertMid)
    {
      d.y = -text->m_height / 2.0;
      finish(true);
      return;
    }
    if (v == NyDb::kTextTop)
    {
      d.y = -text->m_height;
      finish(true);
      return;
    }
  }

  auto rightWidth = [&]()
  {
    if (shapeFont && (n == 0 || s.getAt(n - 1) != L' ')) return max.x;
    return end.x;
  };
  switch (h)
  {
  case NyDb::kTextLeft:
    max.y = text->m_height;
    break;
  case NyDb::kTextMid:
    v = NyDb::kTextVertMid;
    // fall through
  case NyDb::kTextCenter:
  {
    measure();
    double w;
    if (shapeFont && n > 0)
      w = s.getAt(n - 1) == L' ' ? end.x : (min.x > 0.0 ? min.x + max.x : max.x);
    else
      w = end.x + (min.x < 0.0 ? min.x : 0.0);
    d.x = -w / 2.0;
    break;
  }
  case NyDb::kTextRight:
    measure();
    d.x = -rightWidth();
    break;
  case NyDb::kTextAlign:
  case NyDb::kTextFit:
  {
    style.setXScale(1.0);
    if (h == NyDb::kTextAlign) style.setTextSize(1.0);
    const NyGePoint2d p = text->m_position;
    if (!p.isEqualTo(a))
    {
      const NyGeVector3d vec(a.x - p.x, a.y - p.y, 0.0);
      measure();
      const double w = rightWidth();
      double r = kXAxis.angleTo(vec, kZAxis);
      if (style.isBackward())
      {
        r += kPi;
        if (r > kTwoPi) r -= kTwoPi;
      }
      setRotationChecked(r);
      if (h == NyDb::kTextAlign)
      {
        setWidthFactorChecked(1.0);
        if (!isZero(w)) setHeight(vec.length() / w);
      }
      else
        setWidthFactorChecked(isZero(w) ? 1.0 : vec.length() / w);
    }
    else
    {
      setRotationChecked(0.0);
      setWidthFactorChecked(1.0);
    }
    return;
  }
  default:
    return;
  }

  switch (v)
  {
  case NyDb::kTextBottom:
    // The font's descent below the baseline; no font is loaded, so none.
    d.y = 0.0;
    break;
  case NyDb::kTextVertMid:
    if (h == NyDb::kTextMid)
      d.y = (shapeFont || min.y < -1e-10) ? -(min.y + max.y) / 2.0 : -(max.y - min.y) / 2.0;
    else
      d.y -= text->m_height / 2.0;
    break;
  case NyDb::kTextTop:
    d.y -= text->m_height;
    break;
  default:
    break;
  }
  finish(true);
}

void NyDbText::boundingCorners(NyGePoint3dArray& corners) const
{
  assertReadEnabled();
  const NyDbTextImpl* text = textImpl();
  NyGePoint3d min, max;
  double h = 0.0, w = 0.0, descent = 0.0;
  text->textBox(this, min, max, h, w, descent, 1.0);
  const double x = text->m_position.x, y = text->m_position.y, z = text->m_elevation;
  NyGePoint3d points[4] = {
      NyGePoint3d(x + min.x, y + min.y + h, z), NyGePoint3d(x + min.x + w, y + min.y + h, z),
      NyGePoint3d(x + min.x, y + min.y, z), NyGePoint3d(x + min.x + w, y + min.y, z)};
  const bool rotated = !isZero(text->m_rotation);
  const double angle = std::fabs(text->m_rotation) > 1e10 ? 0.0 : text->m_rotation;
  const NyGeMatrix3d rotation = NyGeMatrix3d::rotation(angle, kZAxis, NyGePoint3d(x, y, z));
  corners.clear();
  for (NyGePoint3d& p : points)
  {
    if (rotated) p.transformBy(rotation);
    if (!text->m_planar.hasDefaultNormal()) p.transformBy(text->m_planar.ocsToWorld());
    corners.append(p);
  }
}

NyResult NyDbText::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(position(), textImpl()->m_planar.m_normal);
  planarity = NyDb::kPlanar;
  return eOk;
}

NyResult NyDbText::subTransformBy(const NyGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  const bool mirrorText = database() ? database()->getMIRRTEXT() : false;
  const NyResult result = textImpl()->transformGeometry(xform, mirrorText, false, false);
  if (result == eOk) nyDbTransformXData(this, xform);
  return result;
}

NyResult NyDbText::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  assertReadEnabled();
  NyDbEntityPtr clone = cloneEntity();
  if (!clone) return eNotApplicable;
  NyDbText* text = NyDbText::cast(clone.get());
  text->textImpl()->transformGeometry(xform, true, true, false);
  nyDbTransformXData(text, xform);
  copy = clone;
  return eOk;
}

NyResult NyDbText::subExplode(NyRxObjectPtrArray&) const
{
  return eNotApplicable;
}

NyResult NyDbText::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGePoint3dArray corners;
  boundingCorners(corners);
  NyGeExtents3d box;
  for (const NyGePoint3d& p : corners)
    box.addPoint(p);
  extents = box;
  return eOk;
}

void NyDbText::subSetDatabaseDefaults(NyDbDatabase* db, bool)
{
  if (!db) db = database();
  if (!db) return;
  if (textImpl()->m_textStyleId.isNull()) setTextStyle(db->getTEXTSTYLE());
  if (isZero(textImpl()->m_height))
  {
    const double size = db->getTEXTSIZE();
    if (size > 0.0) setHeight(size);
  }
}

void NyDbText::subClose()
{
  NyDbEntity::subClose();
  NyDbDatabase* db = database();
  if (isModified() && !isNotifyEnabled() && !isErased() && db && !db->isAdjustmentDeferred())
    recomputeAlignment(nullptr);
}
