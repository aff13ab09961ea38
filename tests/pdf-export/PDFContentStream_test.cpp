// Tests of the content operators, their state cache and the arc conversion.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeEllipArc2d.h"
#include "Ge/NyGeLine2d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QS_PDF;
using namespace pdftest;

namespace
{
class ContentTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    doc.m_flateStreams = false;
    doc.m_asciiHexStreams = false;
    PDFContentStream::createObject(content, &doc, true);
  }
  std::string text() { return bytesOf(content->getDataStream().get()); }
  PDFObjectPtr name(const char* n) { return pdfNewName(&doc, n); }

  PDFDocument doc;
  PDFContentStreamPtr content;
};

const double kPi = 3.14159265358979323846;
} // namespace

TEST_F(ContentTest, RealOperandsDropTrailingZeros)
{
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {{2, "2"},
               {0.5, "0.5"},
               {1.25, "1.25"},
               {0.1234567, "0.123457"},
               {2.0000001, "2"},
               {-0.0000001, "-0"},
               {3000000000.0, "3000000000."},
               {-7, "-7"}};
  for (const Case& c : cases)
  {
    char buffer[520];
    PDFContentStream::formatReal(buffer, c.value);
    EXPECT_STREQ(c.text, buffer) << c.value;
  }
}

TEST_F(ContentTest, PathOperatorsTruncateWhereAsked)
{
  content->moveTo(true, 10.7, -3.2);
  content->lineTo(5.9, 5.9);
  content->stroke();
  content->curveTo(true, 0.5, 0.5, 1.5, 1.5, 2.7, 3.9);
  content->moveTo(false, 0.25, 1);
  content->curveToV(1, 2, 3, 4.5);
  content->curveToY(1, 2, 3, 4);
  content->rectangle(0, 0, 10.5, 20);
  EXPECT_EQ(crlf("10 -3 m\n5 5 l\nS\n0.5 0.5 1.5 1.5 2 3 c\n0.25 1 m\n1 2 3 4.5 v\n1 2 3 4 y\n"
                 "0 0 10.5 20 re\n"),
            text());
}

TEST_F(ContentTest, StateIsWrittenOnlyWhenItChangesBeforeTheNextPath)
{
  content->setStrokeRGB(1, 0, 0);
  content->moveTo(true, 0, 0);
  content->setLineWidth(0.25);
  content->moveTo(true, 1, 1);
  content->setLineWidth(0.25);
  content->moveTo(true, 2, 2);
  content->setFillColor(128);
  content->setLineCap(1);
  content->setLineJoin(2);
  content->rectangle(0, 0, 1, 1);
  EXPECT_EQ(crlf("1 0 0 RG\n1 1 1 rg\n0 0 m\n0.25 w\n1 1 m\n2 2 m\n1 0 0 RG\n0.501961 0 0 rg\n"
                 "1 J\n2 j\n0 0 1 1 re\n"),
            text());
}

TEST_F(ContentTest, SaveAndRestoreFollowTheStack)
{
  content->restoreState();
  EXPECT_EQ("", text()) << "a restore without save writes nothing";
  content->saveState();
  content->setLineWidth(2);
  content->moveTo(true, 0, 0);
  content->restoreState();
  content->moveTo(true, 1, 1);
  content->restoreState();
  EXPECT_EQ(crlf("q\n2 w\n0 0 m\nQ\n1 1 m\n"), text());
}

TEST_F(ContentTest, OtherOperators)
{
  content->setFillGray(1.5);
  content->setStrokeGray(-0.2);
  content->setTextRenderMode(7);
  content->setTextRenderMode(-1);
  PDFArrayPtr dash;
  PDFArray::createObject(dash, &doc);
  dash->appendInteger(3);
  dash->appendInteger(2);
  content->setDash(dash, 0);
  content->beginText();
  content->setFont(name("Font0"), 12);
  content->moveTextSetLeading(1, 2);
  content->setTextMatrix(1, 0, 0, 1, 10, 20.5);
  PDFTextStringPtr hello;
  PDFTextString::createObject(hello, &doc, NyAnsiString("Hi"), true);
  content->showText(hello);
  content->endText();
  content->beginMarkedContentProps(name("OC"), name("OC0"));
  content->endMarkedContent();
  content->drawXObject(name("IM0"));
  content->concatMatrix(640, 0, 0, -480, 0, 480);
  EXPECT_EQ(crlf("1 g\n0 G\n7 Tr\n4294967295 Tr\n[3 2 ] 0 d\nBT\n/Font0 12 Tf\n1 2 TD\n"
                 "1 0 0 1 10 20.5 Tm\n(Hi) Tj\nET\n/OC /OC0 BDC\nEMC\n/IM0 Do\n"
                 "640 0 0 -480 0 480 cm\n"),
            text())
      << "an indirect operand is written inline";
}

TEST_F(ContentTest, PolylinesAndDots)
{
  EXPECT_THROW(content->drawPolyline(0, nullptr), PdfException);
  NyGePoint2d single(3, 4);
  content->drawPolyline(1, &single);
  NyGePoint2d line[3] = {NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(1, 1)};
  content->drawPolyline(3, line);
  content->drawDot(NyGePoint2d(5, 5));
  EXPECT_EQ(crlf("3 4 m\n3 4 l\n0 0 m\n1 0 l\n1 1 l\n5 5 m\n5 5 l\n"), text());
}

TEST_F(ContentTest, ArcsBecomeCurves)
{
  NyGeCircArc2d circle(NyGePoint2d(0, 0), 100);
  content->drawEllipticalArc(circle, false, true, 0.1);
  std::string t = text();
  EXPECT_EQ(1u, std::count(t.begin(), t.end(), 'm'));
  EXPECT_EQ(4u, std::count(t.begin(), t.end(), 'c'));

  PDFContentStreamPtr joined;
  PDFContentStream::createObject(joined, &doc, true);
  joined->drawEllipticalArc(circle, true, false, 0.1);
  t = bytesOf(joined->getDataStream().get());
  EXPECT_EQ(0u, std::count(t.begin(), t.end(), 'm'));
  EXPECT_EQ(4u, std::count(t.begin(), t.end(), 'c'));
}

TEST(BezierArcs, ClosedCircleStartsOnTheAxisAndTurnsThroughNegativeY)
{
  BezierSegmentArray segments;
  ASSERT_EQ(0, ellipticalArcToBeziers(NyGeCircArc2d(NyGePoint2d(0, 0), 1), segments));
  ASSERT_EQ(4u, segments.length());
  const NyGePoint2d starts[4] = {NyGePoint2d(1, 0), NyGePoint2d(0, -1), NyGePoint2d(-1, 0),
                                 NyGePoint2d(0, 1)};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_NEAR(starts[i].x, segments[i].p0.x, 1e-12) << i;
    EXPECT_NEAR(starts[i].y, segments[i].p0.y, 1e-12) << i;
  }
}

TEST(BezierArcs, PiecesStopAtQuarterBoundaries)
{
  const double k = 0.5522847498;
  BezierSegmentArray segments;
  ASSERT_EQ(0, ellipticalArcToBeziers(NyGeCircArc2d(NyGePoint2d(0, 0), 1, 0, kPi / 2), segments));
  ASSERT_EQ(1u, segments.length());
  EXPECT_NEAR(1, segments[0].p1.x, 1e-9);
  EXPECT_NEAR(k, segments[0].p1.y, 1e-9);
  EXPECT_NEAR(k, segments[0].p2.x, 1e-9);
  EXPECT_NEAR(1, segments[0].p2.y, 1e-9);

  ASSERT_EQ(
      0, ellipticalArcToBeziers(NyGeCircArc2d(NyGePoint2d(0, 0), 1, 0, kPi / 2 + 5e-7), segments));
  EXPECT_EQ(1u, segments.length()) << "a trailing piece under 1e-6 is dropped";

  const double deg = kPi / 180;
  ASSERT_EQ(0, ellipticalArcToBeziers(NyGeCircArc2d(NyGePoint2d(2, 3), 2, 10 * deg, 200 * deg),
                                      segments));
  ASSERT_EQ(3u, segments.length());
  EXPECT_NEAR(2 + 2 * std::cos(10 * deg), segments[0].p0.x, 1e-9);
  EXPECT_NEAR(2 + 2 * std::cos(200 * deg), segments[2].p3.x, 1e-9);
  EXPECT_NEAR(3 + 2 * std::sin(200 * deg), segments[2].p3.y, 1e-9);
  EXPECT_NEAR(2 + 2 * std::cos(180 * deg), segments[2].p0.x, 1e-9);
}

TEST(BezierArcs, RotatedEllipseTurnsWithItsAxes)
{
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  NyGeEllipArc2d rotated(NyGePoint2d(1, 1), NyGeVector2d(c, s), NyGeVector2d(-s, c), 4, 2, 0,
                         kPi / 2);
  BezierSegmentArray segments;
  ASSERT_EQ(0, ellipticalArcToBeziers(rotated, segments));
  ASSERT_EQ(1u, segments.length());
  // The start is on the first axis, the end on the second, both at their radii.
  EXPECT_NEAR(1 + 4 * c, segments[0].p0.x, 1e-9);
  EXPECT_NEAR(1 + 4 * s, segments[0].p0.y, 1e-9);
  EXPECT_NEAR(1 - 2 * s, segments[0].p3.x, 1e-9);
  EXPECT_NEAR(1 + 2 * c, segments[0].p3.y, 1e-9);
}

TEST(BezierArcs, NonArcsAndZeroSweepsAreRefused)
{
  BezierSegmentArray segments;
  EXPECT_EQ(1, ellipticalArcToBeziers(NyGeLine2d(NyGePoint2d(0, 0), NyGePoint2d(1, 1)), segments));
  EXPECT_EQ(2, ellipticalArcToBeziers(NyGeCircArc2d(NyGePoint2d(0, 0), 1, 1, 1), segments));
  EXPECT_TRUE(segments.isEmpty());
}
