// NyDbMText: the multiline text's properties, plain text, line layout, drawing and transforms.
#include "NyDbMText.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDatabase.h"
#include "NyAuditInfo.h"
#include "NyDbDwgClassMap.h"
#include "NyDbHostAppServices.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbText.h"
#include "NyGiDrawObjectForExplode.h"
#include "NyMTextFormatCodes.h"
#include "NyTextCodes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <vector>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbMText, NyDbEntity, 44)

namespace
{
const double kTwoPi = 6.283185307179586;
// The distance between baselines of single-spaced lines, in text heights.
const double kLineSpacing = 5.0 / 3.0;

// The argument of a code that runs to ";" (or the end), from index i; i is left after the ";".
void skipToSemicolon(const NyString& s, int& i)
{
  const int n = s.getLength();
  while (i < n && s.getAt(i) != L';')
    ++i;
  if (i < n) ++i;
}

// The contents without format codes: paragraphs and column breaks become line ends, stacked
// text "a/b", non-breaking spaces blanks; %%-codes stay for the text primitive.
NyString plainText(const NyString& s)
{
  NyString out;
  const int n = s.getLength();
  int i = 0;
  while (i < n)
  {
    const wchar_t c = s.getAt(i);
    if (c == L'{' || c == L'}')
    {
      ++i;
      continue;
    }
    if (c != L'\\' || i + 1 >= n)
    {
      out += c;
      ++i;
      continue;
    }
    const wchar_t code = s.getAt(i + 1);
    i += 2;
    switch (code)
    {
    case L'P':
    case L'N':
      out += L'\n';
      break;
    case L'~':
      out += L' ';
      break;
    case L'\\':
    case L'{':
    case L'}':
      out += code;
      break;
    case L'L':
    case L'l':
    case L'O':
    case L'o':
    case L'K':
    case L'k':
      break;
    case L'S':
    {
      // Upper part, separator (^, / or #), lower part, up to ";".
      while (i < n && s.getAt(i) != L';')
      {
        const wchar_t part = s.getAt(i);
        if (part == L'^' || part == L'#')
          out += L'/';
        else if (part == L'\\' && i + 1 < n)
        {
          ++i;
          out += s.getAt(i);
        }
        else
          out += part;
        ++i;
      }
      if (i < n) ++i;
      break;
    }
    case L'A':
    case L'C':
    case L'c':
    case L'F':
    case L'f':
    case L'H':
    case L'Q':
    case L'T':
    case L'W':
    case L'p':
      skipToSemicolon(s, i);
      break;
    default:
      out += L'\\';
      out += code;
      break;
    }
  }
  return out;
}

} // namespace

// ----- the implementation record -----

NyDbMTextImpl::NyDbMTextImpl()
{
  m_backgroundColor.setColorMethod(NyCmEntityColor::kNone);
}

void NyDbMTextImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbEntityImpl::audit(object, auditInfo);
  NyDbDatabase* db = object->database();
  const bool fix = auditInfo->fixErrors();
  int found = 0;
  auto report = [&](const NyString& value, const NyString& validation, const NyString& repair)
  {
    ++found;
    auditInfo->printError(object, value, validation, repair);
  };
  if (m_lineSpacingStyle != 1 && m_lineSpacingStyle != 2)
  {
    report(nyDbHostMessage(db, 623, int(m_lineSpacingStyle)), nyDbHostMessage(db, 556, 1, 2),
           nyDbHostMessage(db, 560, 1));
    if (fix) m_lineSpacingStyle = 1;
  }
  if (m_attachment == 0 || m_attachment > 9)
  {
    report(nyDbHostMessage(db, 624, int(m_attachment)), nyDbHostMessage(db, 549, 1, 9),
           nyDbHostMessage(db, 560, 1));
    if (fix) m_attachment = 1;
  }
  if (m_flowDirection == 0 || m_flowDirection > 5)
  {
    report(nyDbHostMessage(db, 625, int(m_flowDirection)), nyDbHostMessage(db, 549, 1, 5),
           nyDbHostMessage(db, 560, 5));
    if (fix) m_flowDirection = 5;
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
    if (fix && db) m_textStyleId = db->getTextStyleStandard();
  }
  if (found)
  {
    auditInfo->errorsFound(found);
    if (fix) auditInfo->errorsFixed(found);
  }
}

// ----- the entity -----

NyDbMText::NyDbMText() : NyDbEntity(new NyDbMTextImpl())
{
  entityImpl()->m_color.setColorMethod(NyCmEntityColor::kNone);
}

NyString NyDbMText::contents() const
{
  assertReadEnabled();
  return mtextImpl()->m_contents;
}

int NyDbMText::setContents(const NyString& contents)
{
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->clearFragments();
  mtext->m_contents = nyDecodeTextEscapes(contents);
  return mtext->m_contents.getLength();
}

NyGePoint3d NyDbMText::location() const
{
  assertReadEnabled();
  return mtextImpl()->m_location;
}

void NyDbMText::setLocation(const NyGePoint3d& location)
{
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_location = location;
}

NyGeVector3d NyDbMText::normal() const
{
  assertReadEnabled();
  return mtextImpl()->m_normal;
}

void NyDbMText::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  const double length = normal.length();
  if (length <= 1e-10) throw NyError(eInvalidInput);
  mtextImpl()->m_normal = normal / length;
}

NyGeVector3d NyDbMText::direction() const
{
  assertReadEnabled();
  return mtextImpl()->m_direction;
}

void NyDbMText::setDirection(const NyGeVector3d& direction)
{
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_direction = direction.normal();
}

double NyDbMText::rotation() const
{
  assertReadEnabled();
  NyGeVector3d d = mtextImpl()->m_direction;
  d.transformBy(NyGeMatrix3d::worldToPlane(mtextImpl()->m_normal));
  double angle = std::atan2(d.y, d.x);
  if (angle < -1e-10) angle += kTwoPi;
  return angle;
}

void NyDbMText::setRotation(double angle)
{
  assertWriteEnabled();
  NyGeVector3d d(std::cos(angle), std::sin(angle), 0.0);
  d.transformBy(NyGeMatrix3d::planeToWorld(mtextImpl()->m_normal));
  mtextImpl()->clearFragments();
  mtextImpl()->m_direction = d;
}

double NyDbMText::width() const
{
  assertReadEnabled();
  const NyDbMTextImpl* mtext = mtextImpl();
  if (mtext->m_columnType != kNoColumns)
    return mtext->m_columnCount * mtext->m_columnWidth +
           mtext->m_columnGutter * (mtext->m_columnCount - 1);
  return mtext->m_width;
}

void NyDbMText::setWidth(double width)
{
  assertWriteEnabled();
  if (width <= 1e-10) width = 0.0;
  if (mtextImpl()->m_columnType != kNoColumns) return;
  mtextImpl()->clearFragments();
  mtextImpl()->m_width = width;
}

double NyDbMText::definedHeight() const
{
  assertReadEnabled();
  return mtextImpl()->m_definedHeight;
}

void NyDbMText::setDefinedHeight(double height)
{
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_definedHeight = height <= 1e-10 ? 0.0 : height;
}

double NyDbMText::textHeight() const
{
  assertReadEnabled();
  return mtextImpl()->m_textHeight;
}

void NyDbMText::setTextHeight(double height)
{
  if (height <= 0.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_textHeight = height;
}

NyDbObjectId NyDbMText::textStyle() const
{
  assertReadEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  if (mtext->m_textStyleId.isNull() && database())
    mtext->m_textStyleId = database()->getTextStyleStandard();
  return mtext->m_textStyleId;
}

void NyDbMText::setTextStyle(const NyDbObjectId& styleId)
{
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_textStyleId = styleId;
}

NyDbMText::AttachmentPoint NyDbMText::attachment() const
{
  assertReadEnabled();
  return static_cast<AttachmentPoint>(mtextImpl()->m_attachment);
}

void NyDbMText::setAttachment(AttachmentPoint attachment)
{
  if (attachment < kTopLeft || attachment > kBottomRight) throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_attachment = static_cast<NyUInt8>(attachment);
}

int NyDbMText::horizontalMode() const
{
  assertReadEnabled();
  return (mtextImpl()->m_attachment - 1) % 3;
}

void NyDbMText::setHorizontalMode(int mode)
{
  if (mode < 0 || mode > 2) throw NyError(eNotApplicable);
  assertWriteEnabled();
  const int row = (mtextImpl()->m_attachment - 1) / 3;
  mtextImpl()->clearFragments();
  mtextImpl()->m_attachment = static_cast<NyUInt8>(row * 3 + mode + 1);
}

int NyDbMText::verticalMode() const
{
  assertReadEnabled();
  return 3 - (mtextImpl()->m_attachment - 1) / 3;
}

void NyDbMText::setVerticalMode(int mode)
{
  if (mode < 1 || mode > 3) throw NyError(eNotApplicable);
  assertWriteEnabled();
  const int column = (mtextImpl()->m_attachment - 1) % 3;
  mtextImpl()->clearFragments();
  mtextImpl()->m_attachment = static_cast<NyUInt8>((3 - mode) * 3 + column + 1);
}

NyDbMText::FlowDirection NyDbMText::flowDirection() const
{
  assertReadEnabled();
  return static_cast<FlowDirection>(mtextImpl()->m_flowDirection);
}

void NyDbMText::setFlowDirection(FlowDirection direction)
{
  if (direction != kLtoR && direction != kTtoB && direction != kByStyle)
    throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_flowDirection = static_cast<NyUInt8>(direction);
}

NyInt16 NyDbMText::lineSpacingStyle() const
{
  assertReadEnabled();
  return mtextImpl()->m_lineSpacingStyle;
}

void NyDbMText::setLineSpacingStyle(int style)
{
  if (style != 1 && style != 2) throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_lineSpacingStyle = static_cast<NyInt16>(style);
}

double NyDbMText::lineSpacingFactor() const
{
  assertReadEnabled();
  return mtextImpl()->m_lineSpacingFactor;
}

void NyDbMText::setLineSpacingFactor(double factor)
{
  if (factor < 0.25 || factor > 4.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_lineSpacingFactor = factor;
}

bool NyDbMText::backgroundFillOn() const
{
  assertReadEnabled();
  return (mtextImpl()->m_backgroundFlags & NyDbMTextImpl::kBackgroundFill) != 0;
}

void NyDbMText::setBackgroundFill(bool on)
{
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  if (!on)
  {
    mtext->m_backgroundFlags &= ~NyDbMTextImpl::kBackgroundFill;
    return;
  }
  mtext->m_backgroundFlags |= NyDbMTextImpl::kBackgroundFill;
  if (mtext->m_backgroundColor.colorMethod() == NyCmEntityColor::kNone)
  {
    mtext->m_backgroundFlags |= NyDbMTextImpl::kUseBackgroundColor;
    mtext->m_backgroundColor.setRGB(200, 200, 200);
  }
}

NyCmColor NyDbMText::backgroundFillColor() const
{
  assertReadEnabled();
  return mtextImpl()->m_backgroundColor;
}

void NyDbMText::setBackgroundFillColor(const NyCmColor& color)
{
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->m_backgroundColor = color;
  if (color.colorMethod() == NyCmEntityColor::kNone)
    mtext->m_backgroundFlags |= NyDbMTextImpl::kUseBackgroundColor;
  else
    mtext->m_backgroundFlags &= ~NyDbMTextImpl::kUseBackgroundColor;
  mtext->m_backgroundFlags |= NyDbMTextImpl::kBackgroundFill;
}

double NyDbMText::backgroundScaleFactor() const
{
  assertReadEnabled();
  return mtextImpl()->m_backgroundScale;
}

void NyDbMText::setBackgroundScaleFactor(double scale)
{
  bool valid = scale >= 1.0 && scale <= 5.0;
  for (double special : {-1.1, -2.2, -1.25, -2.5})
    valid = valid || std::fabs(scale - special) <= 1e-10;
  if (!valid) throw NyError(eInvalidInput);
  assertWriteEnabled();
  mtextImpl()->m_backgroundScale = scale;
}

NyDbMText::ColumnType NyDbMText::columnType() const
{
  assertReadEnabled();
  return static_cast<ColumnType>(mtextImpl()->m_columnType);
}

void NyDbMText::setColumnType(ColumnType type)
{
  const double before = width();
  assertWriteEnabled();
  mtextImpl()->clearFragments();
  mtextImpl()->m_columnType = type;
  if (type == kNoColumns) setWidth(before);
}

void NyDbMText::setStaticColumns(double columnWidth, double gutter, int count)
{
  if (columnWidth <= 1e-10 || gutter < 0.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->clearFragments();
  mtext->m_columnType = kStaticColumns;
  mtext->m_columnGutter = gutter;
  mtext->m_columnWidth = columnWidth;
  setColumnCount(count);
}

void NyDbMText::setDynamicColumns(double columnWidth, double gutter, bool autoHeight)
{
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->clearFragments();
  mtext->m_columnType = kDynamicColumns;
  mtext->m_columnGutter = gutter;
  mtext->m_columnWidth = columnWidth;
  mtext->m_columnAutoHeight = autoHeight;
  if (autoHeight && std::fabs(mtext->m_definedHeight) <= 1e-10)
    mtext->m_definedHeight = mtext->m_textHeight;
}

int NyDbMText::columnCount() const
{
  assertReadEnabled();
  return mtextImpl()->m_columnCount;
}

void NyDbMText::setColumnCount(int count)
{
  if (count <= 0 || count > 100) throw NyError(eInvalidInput);
  assertWriteEnabled();
  NyDbMTextImpl* mtext = mtextImpl();
  if (mtext->m_columnType == kNoColumns) throw NyError(eNotApplicable);
  const int old = static_cast<int>(mtext->m_columnHeights.size());
  mtext->m_columnHeights.resize(count);
  for (int i = old; i < count; ++i)
    mtext->m_columnHeights[i] = 0.0;
  mtext->clearFragments();
  mtext->m_columnCount = count;
}

double NyDbMText::columnWidth() const
{
  assertReadEnabled();
  return mtextImpl()->m_columnWidth;
}

double NyDbMText::columnGutterWidth() const
{
  assertReadEnabled();
  return mtextImpl()->m_columnGutter;
}

double NyDbMText::actualWidth() const
{
  assertReadEnabled();
  ensureLayout();
  return mtextImpl()->m_actualWidth;
}

double NyDbMText::actualHeight() const
{
  assertReadEnabled();
  ensureLayout();
  return mtextImpl()->m_actualHeight;
}

NyString NyDbMText::text() const
{
  assertReadEnabled();
  return plainText(mtextImpl()->m_contents);
}

bool NyDbMText::isVerticalFlow(bool styleIsVertical, NyUInt8 flowDirection)
{
  switch (flowDirection)
  {
  case kLtoR:
  case kRtoL:
    return false;
  case 0:
  case kTtoB:
  case kBtoT:
    return true;
  default:
    return styleIsVertical;
  }
}

void NyDbMText::fillGiTextStyle(NyGiTextStyle& style) const
{
  nyDbFillGiTextStyle(textStyle(), style);
  double height = mtextImpl()->m_textHeight;
  if (height <= 0.0 && database()) height = database()->getTEXTSIZE();
  style.setTextSize(height);
}

void NyDbMText::axes(NyGeVector3d& xAxis, NyGeVector3d& yAxis) const
{
  const NyDbMTextImpl* mtext = mtextImpl();
  xAxis = mtext->m_direction;
  if (xAxis.isZeroLength()) xAxis = NyGeVector3d(1.0, 0.0, 0.0);
  yAxis = mtext->m_normal.crossProduct(xAxis);
  if (!yAxis.isZeroLength()) yAxis.normalize();
}

namespace
{
// One run of a line while it is built: fragments of one format joined.
struct LayoutRun
{
  NyString text;
  const TextProps* props = nullptr;
  double width = 0.0;
};

// The width of a text in a style (the pen's advance).
double advanceOf(NyDbDatabase* db, const NyGiTextStyle& style, const NyString& text)
{
  if (text.isEmpty()) return 0.0;
  NyGePoint3d min, max, end;
  nyDbTextExtents(db, style, text, -1, 4, min, max, end);
  return end.x;
}

NyString withoutTrailingBlanks(const NyString& text)
{
  int n = text.getLength();
  while (n > 0 && text.getAt(n - 1) == L' ')
    --n;
  return text.left(n);
}
} // namespace

void NyDbMText::ensureLayout() const
{
  NyDbMTextImpl* mtext = mtextImpl();
  if (!mtext->m_fragments.isEmpty()) return;
  NyDbDatabase* db = database();
  // The contents parsed into fragments of one character format each.
  std::list<TextProps> fragments;
  std::deque<TextProps> props(1);
  fillGiTextStyle(props.back().style);
  props.back().color.setColorIndex(0);
  NyArray<ParagraphProps> paragraphs;
  NyMTextIterator iterator(mtext->m_contents, db);
  iterator.fields = false;
  parseFormatCodes(iterator, fragments, props, paragraphs, false);
  const TextProps& base = props.front();
  const double baseHeight = base.style.textSize();
  const double wrapWidth =
      mtext->m_columnType != kNoColumns ? mtext->m_columnWidth : mtext->m_width;

  // Lines of runs; a line ends at a break or where the next fragment would pass the width.
  std::vector<std::vector<LayoutRun>> lines(1);
  // Per line: its paragraph record and whether it opens the paragraph.
  std::vector<NyUInt32> lineParagraph(1, 0);
  std::vector<bool> lineFirst(1, true);
  NyUInt32 paragraphIndex = 0;
  auto paragraphOf = [&](NyUInt32 index) -> const ParagraphProps&
  { return paragraphs[std::min<NyUInt32>(index, NyUInt32(paragraphs.length()) - 1)]; };
  // The indent of a line and the width its text may take.
  auto indentOf = [&](size_t line)
  {
    const ParagraphProps& p = paragraphOf(lineParagraph[line]);
    return p.leftIndent + (lineFirst[line] ? p.firstIndent : 0.0);
  };
  auto newLine = [&](bool paragraphStarts)
  {
    lines.emplace_back();
    lineParagraph.push_back(paragraphIndex);
    lineFirst.push_back(paragraphStarts);
  };
  auto lineWidth = [&](const std::vector<LayoutRun>& line, bool trim)
  {
    double w = 0.0;
    for (size_t i = 0; i < line.size(); ++i)
    {
      const bool last = i + 1 == line.size();
      w += (trim && last && !line[i].props->stacked)
               ? advanceOf(db, line[i].props->style, withoutTrailingBlanks(line[i].text))
               : line[i].width;
    }
    return w;
  };
  const NyString& contents = mtext->m_contents;
  for (TextProps& fragment : fragments)
  {
    if (fragment.lineBreak || fragment.paragraphBreak || fragment.columnBreak)
    {
      const bool paragraphStarts = fragment.paragraphBreak || fragment.columnBreak;
      if (paragraphStarts) ++paragraphIndex;
      newLine(paragraphStarts);
      continue;
    }
    if (fragment.tab)
    {
      // A tab moves the pen to the paragraph's next tab stop.
      std::vector<LayoutRun>& line = lines.back();
      const double x = indentOf(lines.size() - 1) + lineWidth(line, false);
      TabStop stop;
      paragraphOf(lineParagraph.back()).nextTabStop(stop, false, x, x);
      LayoutRun gap;
      gap.props = &fragment;
      gap.width = std::max(0.0, stop.position - x);
      line.push_back(gap);
      continue;
    }
    LayoutRun run;
    run.props = &fragment;
    if (fragment.stacked)
    {
      nyMTextMeasureFragment(fragment, fragment.text(contents), db, true);
      run.width = fragment.measuredWidth;
    }
    else
    {
      run.text = fragment.text(contents);
      if (run.text.isEmpty()) continue;
      run.width = advanceOf(db, fragment.style, run.text);
    }
    if (wrapWidth > 1e-10 && !lines.back().empty())
    {
      // The line with this run as its last, trailing blanks not counted.
      double width = 0.0;
      for (const LayoutRun& before : lines.back())
        width += before.width;
      width += fragment.stacked ? run.width
                                : advanceOf(db, fragment.style, withoutTrailingBlanks(run.text));
      const double room =
          wrapWidth - indentOf(lines.size() - 1) - paragraphOf(lineParagraph.back()).rightIndent;
      if (width > room + 1e-10) newLine(false);
    }
    std::vector<LayoutRun>& line = lines.back();
    if (!line.empty() && !run.props->stacked && !line.back().props->stacked &&
        !line.back().props->tab && TextProps::sameFormat(*line.back().props, fragment, false))
    {
      line.back().text += run.text;
      line.back().width += run.width;
    }
    else
      line.push_back(run);
  }

  // Line heights, widths and baselines.
  const double factor = mtext->m_lineSpacingFactor;
  std::vector<double> heights, widths;
  double widest = 0.0;
  for (const std::vector<LayoutRun>& line : lines)
  {
    double h = 0.0;
    for (const LayoutRun& run : line)
      if (!run.props->tab) h = std::max(h, run.props->style.textSize());
    if (h <= 0.0) h = baseHeight;
    heights.push_back(h);
    const double w = lineWidth(line, true) + indentOf(widths.size());
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  const int count = int(lines.size());
  std::vector<double> baselines(count, 0.0);
  double total = 0.0;
  for (int i = 0; i < count; ++i)
  {
    if (i == 0)
      total = heights[0];
    else
      total += kLineSpacing * heights[i] * factor;
    baselines[i] = -total;
  }
  const double box = wrapWidth > 1e-10 ? wrapWidth : widest;
  const int column = (mtext->m_attachment - 1) % 3;
  const int row = (mtext->m_attachment - 1) / 3;
  const double left = column == 0 ? 0.0 : (column == 1 ? -box / 2.0 : -box);
  const double top = row == 0 ? 0.0 : (row == 1 ? total / 2.0 : total);
  for (int i = 0; i < count; ++i)
  {
    // A paragraph's own alignment places its lines within the box.
    const ParagraphProps& paragraph = paragraphOf(lineParagraph[i]);
    const int place = !paragraph.alignmentGiven  ? column
                      : paragraph.alignment == 2 ? 1
                      : paragraph.alignment == 3 ? 2
                                                 : 0;
    const double inBox =
        place == 0 ? 0.0 : (place == 1 ? (box - widths[i]) / 2.0 : box - widths[i]);
    double x = left + inBox + indentOf(size_t(i));
    for (size_t k = 0; k < lines[i].size(); ++k)
    {
      const LayoutRun& run = lines[i][k];
      const TextProps& p = *run.props;
      if (p.tab)
      {
        x += run.width;
        continue;
      }
      NyMTextLineFragment fragment;
      fragment.m_text = k + 1 == lines[i].size() ? withoutTrailingBlanks(run.text) : run.text;
      fragment.m_x = x;
      fragment.m_y = top + baselines[i];
      fragment.m_width = run.width;
      fragment.m_style = p.style;
      fragment.m_ownColor = !p.color.isByBlock();
      fragment.m_color = p.color;
      fragment.m_underlined = p.underlined;
      fragment.m_overlined = p.overlined;
      fragment.m_struckThrough = p.struckThrough;
      if (p.stacked)
      {
        TextFragment upper, lower;
        nyMTextStackToFragments(p, p.text(contents), NyGePoint3d(x, top + baselines[i], 0.0), upper,
                                lower);
        fragment.m_stack = p.stack.character;
        fragment.m_text = upper.text;
        fragment.m_x = upper.position.x;
        fragment.m_y = upper.position.y;
        fragment.m_lower = lower.text;
        fragment.m_lowerX = lower.position.x;
        fragment.m_lowerY = lower.position.y;
        const NyGePoint3d* bar = upper.underlined  ? upper.underline
                                 : lower.overlined ? lower.overline
                                                   : nullptr;
        if (bar)
        {
          fragment.m_bar = true;
          fragment.m_bar0X = bar[0].x;
          fragment.m_bar0Y = bar[0].y;
          fragment.m_bar1X = bar[1].x;
          fragment.m_bar1Y = bar[1].y;
        }
      }
      mtext->m_fragments.append(fragment);
      x += run.width;
    }
  }
  if (mtext->m_fragments.isEmpty())
  {
    // An empty text keeps an empty layout; a placeholder marks it as laid out.
    NyMTextLineFragment none;
    mtext->m_fragments.append(none);
  }
  mtext->m_actualWidth = widest;
  mtext->m_actualHeight = total;
  mtext->m_layoutCounter = 1;
}

void NyDbMText::drawInto(NyGiGeometry& geometry, NyGiCommonDraw* draw) const
{
  ensureLayout();
  const NyDbMTextImpl* mtext = mtextImpl();
  NyGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  NyGiSubEntityTraits* traits = draw ? &draw->subEntityTraits() : nullptr;
  const NyCmEntityColor entityColor = traits ? traits->trueColor() : NyCmEntityColor();
  auto at = [&](double x, double y) { return mtext->m_location + xAxis * x + yAxis * y; };
  auto line = [&](double x0, double y0, double x1, double y1)
  {
    const NyGePoint3d points[2] = {at(x0, y0), at(x1, y1)};
    geometry.polyline(2, points, &mtext->m_normal, -1);
  };
  for (const NyMTextLineFragment& fragment : mtext->m_fragments)
  {
    if (fragment.m_text.isEmpty() && fragment.m_lower.isEmpty()) continue;
    if (traits) traits->setTrueColor(fragment.m_ownColor ? fragment.m_color : entityColor);
    const double h = fragment.m_style.textSize();
    const double x = fragment.m_x, y = fragment.m_y;
    if (fragment.m_stack)
    {
      // The parts where the layout placed them, and the fraction bar.
      if (!fragment.m_text.isEmpty())
        geometry.text(at(x, y), mtext->m_normal, xAxis, fragment.m_text.c_str(),
                      fragment.m_text.getLength(), true, &fragment.m_style);
      if (!fragment.m_lower.isEmpty())
        geometry.text(at(fragment.m_lowerX, fragment.m_lowerY), mtext->m_normal, xAxis,
                      fragment.m_lower.c_str(), fragment.m_lower.getLength(), true,
                      &fragment.m_style);
      if (fragment.m_bar)
        line(fragment.m_bar0X, fragment.m_bar0Y, fragment.m_bar1X, fragment.m_bar1Y);
      continue;
    }
    geometry.text(at(x, y), mtext->m_normal, xAxis, fragment.m_text.c_str(),
                  fragment.m_text.getLength(), true, &fragment.m_style);
    const double w = fragment.m_width;
    if (fragment.m_underlined) line(x, y - 0.2 * h, x + w, y - 0.2 * h);
    if (fragment.m_overlined) line(x, y + 1.2 * h, x + w, y + 1.2 * h);
    if (fragment.m_struckThrough) line(x, y + 0.5 * h, x + w, y + 0.5 * h);
  }
  if (traits) traits->setTrueColor(entityColor);
}

NyResult NyDbMText::subExplode(NyRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  NyStaticRxObject<NyGiDrawObjectForExplodeMText> sink;
  return sink.explode(this, entitySet);
}

bool NyDbMText::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  drawInto(worldDraw->geometry(), worldDraw);
  return true;
}

void NyDbMText::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  drawInto(viewportDraw->geometry(), viewportDraw);
}

NyResult NyDbMText::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  const bool mirrorText = database() ? database()->getMIRRTEXT() : false;
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->clearFragments();
  const double tol = 1e-10;
  mtext->m_location.transformBy(xform);
  const NyGeVector3d oldDirection = mtext->m_direction;
  const NyGeVector3d oldNormal = mtext->m_normal;
  const NyGeVector3d oldY = oldNormal.crossProduct(oldDirection);
  NyGeVector3d direction = oldDirection;
  direction.transformBy(xform);
  NyGeVector3d normal = oldNormal;
  normal.transformBy(xform);
  NyGeVector3d mappedY = oldY;
  mappedY.transformBy(xform);
  if (!direction.isZeroLength()) mtext->m_direction = direction.normal();
  if (!normal.isZeroLength()) mtext->m_normal = normal.normal();
  NyGeVector3d unitX(1.0, 0.0, 0.0);
  unitX.transformBy(xform);
  const double s = unitX.length();
  mtext->m_textHeight *= s;
  mtext->m_width *= s;
  if (mtext->m_columnType != kNoColumns) mtext->m_columnWidth *= s;

  if (direction.crossProduct(mappedY).dotProduct(mtext->m_normal) < 0.0)
  {
    if (mirrorText)
      mtext->m_normal = -mtext->m_normal;
    else
    {
      NyGeVector3d before = oldDirection;
      before.transformBy(NyGeMatrix3d::worldToPlane(oldNormal));
      NyGeVector3d after = mtext->m_direction;
      after.transformBy(NyGeMatrix3d::worldToPlane(mtext->m_normal));
      const double x0 = before.x, y0 = before.y, x1 = after.x, y1 = after.y;
      const bool horizontal =
          (x0 > tol && x1 < -tol) || (x0 > tol && std::fabs(x1) <= tol && y1 < -1e-10) ||
          (x0 < -tol && x1 > tol) || (x0 < -tol && std::fabs(x1) <= tol && y1 > 1e-10) ||
          (std::fabs(x0) <= tol && y0 > tol && x1 < -tol) ||
          (std::fabs(x0) <= tol && y0 < -tol && x1 > tol) ||
          (std::fabs(x1 - x0) <= tol && std::fabs(std::fabs(y0) + std::fabs(y1) - 2.0) <= tol &&
           std::fabs(y0 + y1) <= tol);
      const int column = (mtext->m_attachment - 1) % 3;
      const int row = (mtext->m_attachment - 1) / 3;
      if (horizontal)
      {
        mtext->m_direction = -mtext->m_direction;
        mtext->m_attachment = static_cast<NyUInt8>(row * 3 + (2 - column) + 1);
      }
      else
        mtext->m_attachment = static_cast<NyUInt8>((2 - row) * 3 + column + 1);
    }
  }
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbMText::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  ensureLayout();
  const NyDbMTextImpl* mtext = mtextImpl();
  // The box of the laid-out text, placed at the insertion point by the attachment.
  double height = mtext->m_definedHeight;
  if (height <= 0.0) height = mtext->m_actualHeight;
  double width = mtext->m_width;
  if (width <= 0.0) width = mtext->m_actualWidth;
  const int column = (mtext->m_attachment - 1) % 3;
  const int row = (mtext->m_attachment - 1) / 3;
  const double left = column == 0 ? 0.0 : (column == 1 ? -width / 2.0 : -width);
  const double top = row == 0 ? 0.0 : (row == 1 ? height / 2.0 : height);
  NyGeVector3d xAxis, yAxis;
  axes(xAxis, yAxis);
  NyGeExtents3d box;
  for (double x : {left, left + width})
    for (double y : {top, top - height})
      box.addPoint(mtext->m_location + xAxis * x + yAxis * y);
  extents = box;
  return eOk;
}

void NyDbMText::subClose()
{
  NyDbEntity::subClose();
  NyDbDatabase* db = database();
  if (db && !db->isAdjustmentDeferred() && !isNotifyEnabled() && !isErased() && isNewObject() &&
      mtextImpl()->m_textStyleId.isNull())
    mtextImpl()->m_textStyleId = db->getTEXTSTYLE();
  if (isModified() && !isErased()) mtextImpl()->clearFragments();
}

NyUInt32 NyDbMText::setAttributes(NyGiDrawableTraits* traits)
{
  return NyDbEntity::setAttributes(traits) | 0x10000;
}

void NyDbMText::subSetDatabaseDefaults(NyDbDatabase* db, bool)
{
  if (!db) db = database();
  if (!db) return;
  NyDbMTextImpl* mtext = mtextImpl();
  if (mtext->m_textStyleId.isNull()) mtext->m_textStyleId = db->getTEXTSTYLE();
  if (mtext->m_textHeight <= 0.0) mtext->m_textHeight = db->getTEXTSIZE();
  if (entityImpl()->m_color.isNone())
    entityImpl()->m_color.setColorMethod(NyCmEntityColor::kByLayer);
  mtext->clearFragments();
}
