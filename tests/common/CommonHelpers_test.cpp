// Tests of the colour, arc point, time, JSON and Base64 helpers of the common routines.
#include "CommonLog.h"
#include "CommonRoutines.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "NyGePoint2d.h"

#include <cstdio>
#include <fstream>
#include <sstream>

TEST(CommonHelpers, RgbToCmyk)
{
  struct Case
  {
    int r, g, b;
    double c, m, y, k;
  } cases[] = {
      {255, 255, 255, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 1},
      {255, 0, 0, 0, 1, 1, 0},
      {128, 128, 128, 0, 0, 0, 1 - 128 / 255.0},
      {0, 128, 255, 1, 127 / 255.0, 0, 0},
  };
  for (const Case& t : cases)
  {
    double c = -1, m = -1, y = -1, k = -1;
    EXPECT_TRUE(rgbToCmyk(t.r, t.g, t.b, c, m, y, k));
    EXPECT_NEAR(t.c, c, 1e-12) << t.r << "," << t.g << "," << t.b;
    EXPECT_NEAR(t.m, m, 1e-12) << t.r << "," << t.g << "," << t.b;
    EXPECT_NEAR(t.y, y, 1e-12) << t.r << "," << t.g << "," << t.b;
    EXPECT_NEAR(t.k, k, 1e-12) << t.r << "," << t.g << "," << t.b;
  }
}

TEST(CommonHelpers, PolarPointUsesTheRoundedDegreeFactor)
{
  double x = 0, y = 0;
  polarPoint(0, 0, 1, 0, x, y);
  EXPECT_DOUBLE_EQ(1.0, x);
  EXPECT_DOUBLE_EQ(0.0, y);
  polarPoint(10, 5, 2, 180, x, y);
  EXPECT_NEAR(8.0000000028, x, 1e-9);
  EXPECT_NEAR(5.0001053, y, 1e-7);
}

TEST(CommonHelpers, TimeStampShape)
{
  std::string stamp = timeStamp();
  ASSERT_EQ(17u, stamp.size()) << stamp;
  EXPECT_EQ('-', stamp[4]);
  EXPECT_EQ('-', stamp[7]);
  EXPECT_EQ('-', stamp[10]);
}

namespace
{
std::vector<std::string> g_lines;
void capture(const char* line)
{
  g_lines.push_back(line);
}

std::string strip(const std::string& text)
{
  std::string out;
  for (char c : text)
    if (!isWorkspaceStripChar(c)) out += c;
  return out;
}
} // namespace

TEST(CommonHelpers, CopyJsonTextRefusesEmptyText)
{
  setCommonLogHooks(capture, nullptr);
  g_lines.clear();
  std::string out = "stale";
  EXPECT_FALSE(copyJsonText("", out));
  EXPECT_EQ("", out);
  EXPECT_EQ(std::vector<std::string>{"Empty JSON Object"}, g_lines);
  EXPECT_TRUE(copyJsonText("{}", out));
  EXPECT_EQ("{}", out);
  setCommonLogHooks(nullptr, nullptr);
}

TEST(CommonHelpers, WorkspaceStripFilter)
{
  EXPECT_EQ("{\"Key Name\":\"a b\",\"n\":1}",
            strip("{\n\t\"Key Name\" : \"a b\",\r\n  \"n\": 1\n}"));
  EXPECT_EQ("{\"v\":\"ab\"}", strip("{ \"v\": \"a\nb\" }")); // line ends go inside quotes too
  // An apostrophe keeps spaces, also in the texts that follow, until the next one.
  EXPECT_EQ("{\"it's a\": 1}", strip("{\"it's a\": 1}"));
  EXPECT_EQ("{ }", strip("{ }"));
  EXPECT_EQ("'", strip("'")); // the closing apostrophe restores the state
  EXPECT_EQ("{}", strip("{ }"));
}

TEST(CommonHelpers, JsonValueAsBool)
{
  rapidjson::Document doc;
  doc.Parse("[true,false,\"YES\",\"no\",\"On\",\"1\",1,2,1.0,null,[],{}]");
  ASSERT_TRUE(doc.IsArray());
  const bool expected[] = {true, false, true,  false, true,  true,
                           true, false, false, false, false, false};
  for (rapidjson::SizeType i = 0; i < doc.Size(); ++i)
    EXPECT_EQ(expected[i], jsonValueAsBool(doc[i])) << "element " << i;
}

namespace
{
std::string encodeBytes(const std::string& bytes)
{
  std::ostringstream out;
  SetBase64Output(out);
  EXPECT_EQ(0,
            EncodeBufferBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  return out.str();
}
} // namespace

TEST(CommonBase64, BufferEncoding)
{
  EXPECT_EQ("YWJj\n", encodeBytes("abc"));
  EXPECT_EQ("YQ==\n", encodeBytes("a"));
  EXPECT_EQ("YWI=\n", encodeBytes("ab"));
  EXPECT_EQ("", encodeBytes(""));
  EXPECT_EQ(std::string(72, 'A') + "\n", encodeBytes(std::string(54, '\0')));
  EXPECT_EQ(std::string(72, 'A') + "\nAA==\n", encodeBytes(std::string(55, '\0')));
  EXPECT_EQ("//8=\n", encodeBytes("\xff\xff"));
}

TEST(CommonBase64, FileEncoding)
{
  char name[] = "/tmp/qv_b64_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  std::string bytes = std::string(100, '\xff') + "xyz";
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
  close(fd);

  std::ostringstream fromFile;
  SetBase64Output(fromFile);
  EXPECT_EQ(0, EncodeFileBase64(name));
  EXPECT_EQ(encodeBytes(bytes), fromFile.str());
  std::remove(name);

  std::ostringstream none;
  SetBase64Output(none);
  EXPECT_EQ(1, EncodeFileBase64("/no/such/file.png"));
  EXPECT_EQ("", none.str());
  // A folder opens but cannot be read: the encoder reports it instead of ending the process.
  EXPECT_EQ(1, EncodeFileBase64("/tmp"));
  EXPECT_EQ("", none.str());
}

TEST(CommonHelpers, PointInPolygon)
{
  std::vector<NyGePoint2d> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_TRUE(PointInPolygon(square, 0.5, 0.5));
  EXPECT_FALSE(PointInPolygon(square, 2, 0.5));  // outside the box
  EXPECT_FALSE(PointInPolygon(square, 0.5, -1)); // outside the box
  // An L shape: the notch lies inside the box but outside the polygon.
  std::vector<NyGePoint2d> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(PointInPolygon(ell, 0.5, 1.5));
  EXPECT_FALSE(PointInPolygon(ell, 1.5, 1.5));
  EXPECT_FALSE(PointInPolygon({}, 0, 0));
}
