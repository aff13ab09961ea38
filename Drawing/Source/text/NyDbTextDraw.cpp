// NyDbText drawing: the drawing text style, direction and placement handed to the geometry's
// text primitive, and the extents of a blank text.
#include "NyDbText.h"

#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDatabase.h"

#include <cmath>
#include <cwctype>

namespace
{
NyDbDatabase* drawingDatabase(const NyDbEntity* entity, NyGiCommonDraw* draw)
{
  NyGiContext* context = draw ? draw->context() : nullptr;
  if (context)
    if (NyDbDatabase* db = NyDbDatabase::cast(context->database())) return db;
  return entity->database();
}

bool isBlank(const NyString& text)
{
  const int n = text.getLength();
  for (int i = 0; i < n; ++i)
    if (!std::iswspace(static_cast<wint_t>(text.getAt(i)))) return false;
  return true;
}
} // namespace

void NyDbText::fillGiTextStyle(NyGiTextStyle& style) const
{
  const NyDbTextImpl* text = textImpl();
  nyDbFillGiTextStyle(textStyle(), style);
  style.setTextSize(std::fabs(text->m_height));
  style.setXScale(std::fabs(text->m_widthFactor));
  style.setObliquingAngle(text->m_oblique);
  style.setUpsideDown(style.isUpsideDown() ||
                      (text->m_generationFlags & NyDbTextImpl::kMirroredInY));
  bool backward = style.isBackward() || (text->m_generationFlags & NyDbTextImpl::kMirroredInX);
  // A negative width factor writes the text backwards.
  if (text->m_widthFactor < -1e-10) backward = !backward;
  style.setBackward(backward);
}

bool NyDbText::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  drawText(worldDraw->geometry(), worldDraw, true);
  return true;
}

void NyDbText::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  drawText(viewportDraw->geometry(), viewportDraw, false);
}

void NyDbText::drawText(NyGiGeometry& geometry, NyGiCommonDraw* draw, bool worldDrawing,
                        const NyString* ownString) const
{
  const NyDbTextImpl* text = textImpl();
  const NyString& string = ownString ? *ownString : text->m_text;
  if (string.isEmpty()) return;
  if (isBlank(string))
  {
    if (worldDrawing)
    {
      // Nothing to see: the text's extents are its position.
      const NyGePoint3d at = text->toWorld(text->m_position);
      const NyGePoint3d box[2] = {at, at};
      static_cast<NyGiWorldGeometry&>(geometry).setExtents(box);
      return;
    }
  }
  NyGiTextStyle style;
  NyDbDatabase* db = drawingDatabase(this, draw);
  fillGiTextStyle(style);
  if (style.isShapeFile() && db)
  {
    // A shape-file style holds shapes, not characters: the text draws in the standard style.
    NyGiTextStyle standard;
    nyDbFillGiTextStyle(db->getTextStyleStandard(), standard);
    standard.setTextSize(style.textSize());
    standard.setXScale(style.xScale());
    standard.setObliquingAngle(style.obliquingAngle());
    standard.setUpsideDown(style.isUpsideDown());
    standard.setBackward(style.isBackward());
    style = standard;
  }
  if (style.textSize() == 0.0 && db) style.setTextSize(db->getTEXTSIZE());

  NyGeVector3d direction(1.0, 0.0, 0.0);
  if (std::fabs(text->m_rotation) < 1e16)
    direction.rotateBy(text->m_rotation, NyGeVector3d(0.0, 0.0, 1.0));
  if (!text->m_planar.hasDefaultNormal()) direction.transformBy(text->m_planar.ocsToWorld());
  const NyGePoint3d position = text->toWorld(text->m_position);
  geometry.text(position, text->m_planar.m_normal, direction, string.c_str(), string.getLength(),
                false, &style);
}
