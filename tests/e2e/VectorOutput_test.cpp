// End-to-end tests of the vector outputs: real drawings converted by the qv2023 program to SVG,
// compressed SVG, simplified SVG and extents JSON, read back and checked for their geometry.
#include <gtest/gtest.h>

#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
struct RunResult
{
  int status = -1000;
  std::string out;
};

std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string gunzip(const std::string& path)
{
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return text;
  char block[4096];
  int n = 0;
  while ((n = gzread(file, block, sizeof block)) > 0)
    text.append(block, static_cast<size_t>(n));
  gzclose(file);
  return text;
}

// A temporary folder in which the program runs; removed afterwards.
class Folder
{
public:
  Folder()
  {
    std::string pattern = (fs::temp_directory_path() / "qvvector-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
  }
  ~Folder()
  {
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }

  RunResult run(std::vector<std::string> args) const
  {
    args.insert(args.begin(), QV2023_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = m_dir + "/.stdout";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = slurp(out);
    return result;
  }

private:
  std::string m_dir;
};

// The drawing elements of an SVG document, read with expat.
struct Element
{
  std::string name;
  std::map<std::string, std::string> attributes;
  double number(const std::string& key) const
  {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::nan("") : std::atof(it->second.c_str());
  }
};

struct Svg
{
  bool ok = false;
  std::string error;
  std::string viewBox;
  std::vector<Element> elements; // path, circle, ellipse, line, text, image

  // The first element of that kind, or null.
  const Element* first(const std::string& name) const
  {
    for (const Element& e : elements)
      if (e.name == name && (name != "path" || e.attributes.count("d"))) return &e;
    return nullptr;
  }
  size_t count(const std::string& name) const
  {
    return static_cast<size_t>(std::count_if(elements.begin(), elements.end(),
                                             [&](const Element& e) { return e.name == name; }));
  }
  // Every element's kind and geometry (ids and classes left out), sorted.
  std::vector<std::string> geometry() const
  {
    std::vector<std::string> all;
    for (const Element& e : elements)
    {
      std::string text = e.name;
      for (const char* key : {"d", "cx", "cy", "r", "rx", "ry", "transform"})
      {
        auto it = e.attributes.find(key);
        if (it != e.attributes.end()) text += std::string(" ") + key + "=" + it->second;
      }
      all.push_back(text);
    }
    std::sort(all.begin(), all.end());
    return all;
  }
};

Svg parseSvg(const std::string& text)
{
  Svg svg;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &svg);
  XML_SetStartElementHandler(parser,
                             [](void* data, const XML_Char* name, const XML_Char** attributes)
                             {
                               Svg& s = *static_cast<Svg*>(data);
                               Element e;
                               e.name = name;
                               for (int i = 0; attributes[i]; i += 2)
                                 e.attributes[attributes[i]] = attributes[i + 1];
                               if (e.name == "svg") s.viewBox = e.attributes["viewBox"];
                               static const char* const kinds[] = {"path", "circle", "ellipse",
                                                                   "line", "text",   "image"};
                               for (const char* kind : kinds)
                                 if (e.name == kind) s.elements.push_back(e);
                             });
  svg.ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  if (!svg.ok) svg.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return svg;
}

std::string drawing(const std::string& name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

bool haveDrawings()
{
  return fs::exists(drawing("2000/entities-2d.dwg"));
}

// The absolute numbers of the first "M x,y" of a path and of every "A" arc radius in it.
std::vector<double> arcRadii(const std::string& d)
{
  std::vector<double> radii;
  static const std::regex arc("A\\s*([-0-9.]+)\\s+([-0-9.]+)");
  for (std::sregex_iterator it(d.begin(), d.end(), arc), end; it != end; ++it)
    radii.push_back(std::atof((*it)[1].str().c_str()));
  return radii;
}

std::vector<double> numbersOf(const std::string& d)
{
  std::vector<double> numbers;
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (std::sregex_iterator it(d.begin(), d.end(), number), end; it != end; ++it)
    numbers.push_back(std::atof(it->str().c_str()));
  return numbers;
}
} // namespace

TEST(VectorOutput, RealDrawingsBecomeSvgWithTheirElements)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  struct Case
  {
    const char* input;
    size_t minPaths, minCircles, minTexts;
  };
  // DWG files of several versions and their DXF twins.
  const Case cases[] = {
      {"2000/entities-2d.dwg", 4, 1, 3}, {"2000/entities-2d.dxf", 4, 1, 3},
      {"example_2000.dwg", 5, 0, 5},     {"example_2000.dxf", 5, 0, 5},
      {"example_2018.dwg", 5, 0, 5},     {"example_r14.dwg", 5, 0, 5},
      {"example_r13.dwg", 5, 0, 5},      {"2004/Polyline.dwg", 1, 0, 0},
      {"2010/circle.dwg", 0, 1, 0},
  };
  for (const Case& c : cases)
  {
    if (!fs::exists(drawing(c.input))) continue;
    Folder folder;
    const RunResult run = folder.run({drawing(c.input), "out.svg"});
    EXPECT_EQ(run.status, 0) << c.input << "\n" << run.out;
    EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << c.input << "\n" << run.out;
    EXPECT_NE(run.out.find("Elapsed Time: "), std::string::npos) << c.input;
    const Svg svg = parseSvg(slurp(folder.path("out.svg")));
    ASSERT_TRUE(svg.ok) << c.input << ": " << svg.error;
    EXPECT_GE(svg.count("path"), c.minPaths) << c.input;
    EXPECT_GE(svg.count("circle"), c.minCircles) << c.input;
    EXPECT_GE(svg.count("text"), c.minTexts) << c.input;
    // Only the page and no left-over temporary file is in the folder.
    for (const auto& entry : fs::directory_iterator(folder.path("")))
    {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "out.svg" || name == "out.log" || name == ".stdout" ||
                  name == "critical_errors.log")
          << c.input << " left " << name;
    }
  }
}

TEST(VectorOutput, DwgAndItsDxfTwinGiveTheSamePicture)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  for (const char* stem : {"2000/entities-2d", "2000/entities-3d"})
  {
    Folder folder;
    ASSERT_EQ(folder.run({drawing(std::string(stem) + ".dwg"), "dwg.svg"}).status, 0) << stem;
    ASSERT_EQ(folder.run({drawing(std::string(stem) + ".dxf"), "dxf.svg"}).status, 0) << stem;
    const Svg a = parseSvg(slurp(folder.path("dwg.svg")));
    const Svg b = parseSvg(slurp(folder.path("dxf.svg")));
    ASSERT_TRUE(a.ok && b.ok) << stem;
    EXPECT_FALSE(a.elements.empty()) << stem;
    EXPECT_EQ(a.viewBox, b.viewBox) << stem;
    EXPECT_EQ(a.geometry(), b.geometry()) << stem;
  }
}

// Single-entity drawings: the entity fills the page, so its place on the page is known.
TEST(VectorOutput, KnownEntitiesLandWhereThePageTransformPutsThem)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  Folder folder;
  // circle.dwg: one circle of radius 13.5304; the page is its box, 2500 units square.
  ASSERT_EQ(folder.run({drawing("2000/circle.dwg"), "circle.svg"}).status, 0);
  const Svg circle = parseSvg(slurp(folder.path("circle.svg")));
  ASSERT_EQ(circle.count("circle"), 1u);
  EXPECT_EQ(circle.viewBox, "0 0 2500 2500");
  EXPECT_NEAR(circle.first("circle")->number("cx"), 1250.0, 0.5);
  EXPECT_NEAR(circle.first("circle")->number("cy"), 1250.0, 0.5);
  EXPECT_NEAR(circle.first("circle")->number("r"), 1250.0, 0.5);

  // Line.dwg: (21.6078, 2.81192) to (11.0307, 16.6375). The taller side fills 2500 units, so the
  // scale is 2500 / 13.82558; x runs from the left end, y down from the top.
  ASSERT_EQ(folder.run({drawing("2000/Line.dwg"), "line.svg"}).status, 0);
  const Svg line = parseSvg(slurp(folder.path("line.svg")));
  ASSERT_EQ(line.count("path"), 1u) << slurp(folder.path("line.svg"));
  const double scale = 2500.0 / (16.6375 - 2.81192);
  const std::vector<double> n = numbersOf(line.first("path")->attributes.at("d"));
  ASSERT_GE(n.size(), 4u);
  // The second point is absolute (L) or relative (l) to the first.
  const std::string d = line.first("path")->attributes.at("d");
  const bool relative = d.find('l') != std::string::npos;
  const double x2 = relative ? n[0] + n[2] : n[2], y2 = relative ? n[1] + n[3] : n[3];
  const double width = (21.6078 - 11.0307) * scale;
  std::vector<std::pair<double, double>> ends = {{n[0], n[1]}, {x2, y2}};
  std::sort(ends.begin(), ends.end());
  EXPECT_NEAR(ends[0].first, 0.0, 1.0) << d;
  EXPECT_NEAR(ends[0].second, 0.0, 1.0) << d; // (11.03, 16.64) is the top left corner
  EXPECT_NEAR(ends[1].first, width, 1.0) << d;
  EXPECT_NEAR(ends[1].second, 2500.0, 1.0) << d;

  // Arc.dwg: radius 8.2931 spanning its full width, so the page radius is 1250.
  ASSERT_EQ(folder.run({drawing("2000/Arc.dwg"), "arc.svg"}).status, 0);
  const Svg arc = parseSvg(slurp(folder.path("arc.svg")));
  ASSERT_EQ(arc.count("path"), 1u);
  const std::vector<double> radii = arcRadii(arc.first("path")->attributes.at("d"));
  ASSERT_EQ(radii.size(), 1u) << arc.first("path")->attributes.at("d");
  EXPECT_NEAR(radii[0], 1250.0, 1.0);
}

TEST(VectorOutput, CompressedSimplifiedAndExtentsOutputs)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  const std::string input = drawing("2000/entities-2d.dwg");
  Folder folder;
  const RunResult plain = folder.run({input, "plain.svg"});
  ASSERT_EQ(plain.status, 0) << plain.out;
  const Svg reference = parseSvg(slurp(folder.path("plain.svg")));

  // Compressed SVG: the same document, gzip compressed, under ".svgz".
  // A file of the same stem with ".svg" is not the output: it stays as it was.
  {
    std::ofstream(folder.path("packed.svg")) << "keep";
  }
  const RunResult svgz = folder.run({input, "packed.svgz", "-F=SVGZ"});
  EXPECT_EQ(svgz.status, 0) << svgz.out;
  EXPECT_EQ(slurp(folder.path("packed.svg")), "keep");
  for (const auto& entry : fs::directory_iterator(folder.path("")))
    EXPECT_EQ(entry.path().filename().string().find("qvpart"), std::string::npos)
        << "temporary page left: " << entry.path();
  const std::string packedText = gunzip(folder.path("packed.svgz"));
  // The viewer's page list names the page by its file name, without the folder.
  EXPECT_NE(packedText.find("\"fileName\":\"packed.svgz\""), std::string::npos);
  EXPECT_NE(slurp(folder.path("plain.svg")).find("\"fileName\":\"plain.svg\""), std::string::npos);
  const Svg unpacked = parseSvg(packedText);
  ASSERT_TRUE(unpacked.ok) << unpacked.error;
  EXPECT_EQ(unpacked.geometry(), reference.geometry());

  // The usage line's bare format word works as the option does.
  const RunResult simple = folder.run({input, "simple.svg", "SSVG"});
  EXPECT_EQ(simple.status, 0) << simple.out;
  const Svg simplified = parseSvg(slurp(folder.path("simple.svg")));
  ASSERT_TRUE(simplified.ok) << simplified.error;
  EXPECT_GE(simplified.elements.size(), 5u);

  // Extents: the drawing's box (EXTMIN 0.93,0 and EXTMAX 9.43,9.13 in the header) holds the
  // written box, and the circle at (3, 1) of radius 1 is listed with its box.
  const RunResult extents = folder.run({input, "box.extents", "-F=EXT"});
  EXPECT_EQ(extents.status, 0) << extents.out;
  const std::string json = slurp(folder.path("box.extents"));
  ASSERT_FALSE(json.empty());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      json, m,
      std::regex("\"DWG_Min_Point\": \\{\\s*\"x\": \"([-0-9.e+]+)\",\\s*\"y\": \"([-0-9.e+]+)\"")))
      << json.substr(0, 400);
  const double minX = std::atof(m[1].str().c_str()), minY = std::atof(m[2].str().c_str());
  ASSERT_TRUE(std::regex_search(
      json, m,
      std::regex("\"DWG_Max_Point\": \\{\\s*\"x\": \"([-0-9.e+]+)\",\\s*\"y\": \"([-0-9.e+]+)\"")));
  const double maxX = std::atof(m[1].str().c_str()), maxY = std::atof(m[2].str().c_str());
  EXPECT_NEAR(minX, 0.9289, 0.01);
  EXPECT_NEAR(minY, 0.0, 0.01);
  EXPECT_LE(maxX, 9.4342);
  EXPECT_LE(maxY, 9.1274);
  EXPECT_GE(maxX, 4.0);
  EXPECT_GE(maxY, 2.0);
  EXPECT_NE(json.find("\"Radius\": \"1\""), std::string::npos);
  // Balanced braces and brackets: the document is complete.
  EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
  EXPECT_EQ(std::count(json.begin(), json.end(), '['), std::count(json.begin(), json.end(), ']'));
}

TEST(VectorOutput, AFailedConversionLeavesNoOutputAndANonZeroStatus)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  Folder folder;
  // A drawing that is not a drawing: nothing is imported, nothing written.
  {
    std::ofstream(folder.path("broken.dwg")) << "AC1015 but nothing else";
  }
  const RunResult broken = folder.run({folder.path("broken.dwg"), "out.svg"});
  EXPECT_NE(broken.status, 0);
  EXPECT_FALSE(fs::exists(folder.path("out.svg")));
  // An existing output survives a failed run untouched.
  {
    std::ofstream(folder.path("keep.svg")) << "old";
  }
  const RunResult again = folder.run({folder.path("broken.dwg"), "keep.svg"});
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(slurp(folder.path("keep.svg")), "old");
}

TEST(VectorOutput, LayerOptionsChooseTheLayersOfThePage)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  const std::string input = drawing("example_2000.dwg");
  auto layers = [](const std::string& text)
  {
    std::vector<std::string> ids;
    static const std::regex id("id=\"(layer_[^\"]*)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
      ids.push_back((*it)[1].str());
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  Folder folder;
  ASSERT_EQ(folder.run({input, "all.svg"}).status, 0);
  EXPECT_EQ(layers(slurp(folder.path("all.svg"))),
            (std::vector<std::string>{"layer_0", "layer_Tavolo_20_2", "layer_Tavolo_20_3"}));
  ASSERT_EQ(folder.run({input, "off.svg", "-LAYERS_OFF=Tavolo 3"}).status, 0);
  EXPECT_EQ(layers(slurp(folder.path("off.svg"))),
            (std::vector<std::string>{"layer_0", "layer_Tavolo_20_2"}));
  // Only the listed layer, the name compared without regard to case.
  ASSERT_EQ(folder.run({input, "on.svg", "-LAYERS_ON=tavolo 2"}).status, 0);
  EXPECT_EQ(layers(slurp(folder.path("on.svg"))), (std::vector<std::string>{"layer_Tavolo_20_2"}));
}

TEST(VectorOutput, PageSizeFollowsTheRequestedWidthOrTheDpi)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  // Line.dwg is 10.5771 wide and 13.82558 high (drawing units, inches here).
  struct Case
  {
    std::vector<std::string> options;
    double width, height;
  };
  const Case cases[] = {
      // The default square request takes the drawing's aspect ratio.
      {{}, 2500.0 * 10.5771 / 13.82558, 2500.0},
      // A width alone: the drawing fits into 1000 by 2500.
      {{"-WIDTH=1000"}, 1000.0, 1000.0 * 13.82558 / 10.5771},
      // 100 dots per inch of drawing.
      {{"-DPI=100"}, 1057.71, 1382.558},
  };
  for (const Case& c : cases)
  {
    Folder folder;
    std::vector<std::string> args = {drawing("2000/Line.dwg"), "page.svg"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(folder.run(args).status, 0);
    const Svg svg = parseSvg(slurp(folder.path("page.svg")));
    const std::vector<double> box = numbersOf(svg.viewBox);
    ASSERT_EQ(box.size(), 4u) << svg.viewBox;
    EXPECT_NEAR(box[2], c.width, 1.5) << (c.options.empty() ? "" : c.options[0]);
    EXPECT_NEAR(box[3], c.height, 1.5) << (c.options.empty() ? "" : c.options[0]);
  }
}

namespace
{
// entities-2d.dxf with a hyperlink (xdata of the application "PE_URL") on its first text.
std::string withTextHyperlink(const std::string& url)
{
  std::string text = slurp(drawing("2000/entities-2d.dxf"));
  const std::string nl = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines;
  for (size_t at = 0; at <= text.size();)
  {
    const size_t end = text.find(nl, at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + nl.size();
  }
  auto trimmed = [](std::string s)
  {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  size_t i = std::find(lines.begin(), lines.end(), "ENTITIES") - lines.begin();
  while (i < lines.size() && !(trimmed(lines[i]) == "TEXT" && trimmed(lines[i - 1]) == "0"))
    ++i;
  size_t j = i + 1;
  while (j < lines.size() && trimmed(lines[j]) != "0")
    j += 2;
  const std::vector<std::string> xdata = {"1001", "PE_URL", "1000", url,    "1002",
                                          "{",    "1000",   "Door", "1002", "}"};
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), xdata.begin(), xdata.end());
  std::string out;
  for (size_t k = 0; k < lines.size(); ++k)
    out += lines[k] + (k + 1 < lines.size() ? nl : "");
  return out;
}
} // namespace

TEST(VectorOutput, HyperlinksOfEntitiesBecomeLinksOfAllowedSchemesOnly)
{
  if (!haveDrawings()) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  struct Case
  {
    const char* url;
    bool linked;
  };
  const Case cases[] = {
      {"http://example.com/door", true}, {"javascript:alert(1)", false}, {"handle:1F", false}};
  for (const Case& c : cases)
  {
    Folder folder;
    {
      std::ofstream(folder.path("link.dxf"), std::ios::binary) << withTextHyperlink(c.url);
    }
    const RunResult run = folder.run({folder.path("link.dxf"), "link.svg"});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string svg = slurp(folder.path("link.svg"));
    ASSERT_TRUE(parseSvg(svg).ok) << c.url;
    EXPECT_EQ(svg.find(std::string("href=\"") + c.url + "\"") != std::string::npos, c.linked)
        << c.url;
    EXPECT_EQ(svg.find("javascript:"), std::string::npos);
  }
}

// VP4.dxf: model space, the paper layout "Layout1" with four floating viewports (each framed
// by paper-space lines) and the empty layout "Layout2".
TEST(VectorOutput, AllLayoutsBecomePagesBesideTheModelPage)
{
  if (!fs::exists(drawing("dxf-features/VP4.dxf"))) GTEST_SKIP() << "VP4.dxf not found";
  Folder folder;
  const RunResult all = folder.run({drawing("dxf-features/VP4.dxf"), "out.svg", "-ALL"});
  ASSERT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find("LayoutName: Layout1"), std::string::npos) << all.out;
  EXPECT_TRUE(fs::exists(folder.path("out_Layout_Layout1.svg"))) << all.out;
  // An empty layout makes no page.
  EXPECT_FALSE(fs::exists(folder.path("out_Layout_Layout2.svg")));
  const Svg layout = parseSvg(slurp(folder.path("out_Layout_Layout1.svg")));
  ASSERT_TRUE(layout.ok) << layout.error;
  EXPECT_GE(layout.count("path"), 8u);
  // The first page is model space, as without -ALL.
  ASSERT_EQ(folder.run({drawing("dxf-features/VP4.dxf"), "model.svg"}).status, 0);
  const Svg model = parseSvg(slurp(folder.path("model.svg")));
  const Svg first = parseSvg(slurp(folder.path("out.svg")));
  ASSERT_TRUE(model.ok && first.ok);
  EXPECT_EQ(first.geometry(), model.geometry());
  EXPECT_EQ(first.viewBox, model.viewBox);
}

TEST(VectorOutput, ALayoutPageShowsEachViewportsModelSpaceInsideItsFrame)
{
  if (!fs::exists(drawing("dxf-features/VP4.dxf"))) GTEST_SKIP() << "VP4.dxf not found";
  Folder folder;
  const RunResult run = folder.run({drawing("dxf-features/VP4.dxf"), "lay.svg", "-LAYOUT=Layout1"});
  ASSERT_EQ(run.status, 0) << run.out;
  const Svg svg = parseSvg(slurp(folder.path("lay.svg")));
  ASSERT_TRUE(svg.ok) << svg.error;
  // The frames of the viewports are rectangles of paper-space lines: "M x,y V y H x ..." or
  // "M x,y H x V y ...".
  struct Box
  {
    double minX, minY, maxX, maxY;
  };
  std::vector<Box> frames;
  static const std::regex rectangle("M([-0-9.]+),([-0-9.]+)([VH])([-0-9.]+)([VH])([-0-9.]+)[VH]");
  for (const Element& e : svg.elements)
  {
    auto d = e.attributes.find("d");
    if (e.name != "path" || d == e.attributes.end()) continue;
    std::smatch m;
    if (!std::regex_search(d->second, m, rectangle) || m[3] == m[5]) continue;
    const double x0 = std::stod(m[1]), y0 = std::stod(m[2]);
    const bool verticalFirst = m[3] == "V";
    const double x1 = std::stod(verticalFirst ? m[6] : m[4]);
    const double y1 = std::stod(verticalFirst ? m[4] : m[6]);
    frames.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  }
  ASSERT_EQ(frames.size(), 4u) << slurp(folder.path("lay.svg"));
  // Paper sizes of the four viewports; one scale maps all of them onto the page.
  const std::vector<std::pair<double, double>> paper = {
      {55.6, 48.0}, {55.6, 46.0}, {61.6, 54.0}, {63.6, 52.0}};
  std::vector<std::pair<double, double>> found;
  for (const Box& b : frames)
    found.push_back({b.maxX - b.minX, b.maxY - b.minY});
  // The viewport 55.6 x 46 at (157.663..213.263, 17.5..63.5) shows model space at 46/178.98885
  // around (219.250765, 168.475214); its frame gives the page's scale and place.
  const Box* frame = nullptr;
  double pageScale = 0.0;
  for (const Box& b : frames)
  {
    const double sx = (b.maxX - b.minX) / 55.6, sy = (b.maxY - b.minY) / 46.0;
    if (std::fabs(sx - sy) < 0.01 * sx)
    {
      frame = &b;
      pageScale = sx;
    }
  }
  ASSERT_NE(frame, nullptr);
  for (const auto& size : paper)
  {
    bool match = false;
    for (const auto& f : found)
      match = match || (std::fabs(f.first - size.first * pageScale) < 0.5 &&
                        std::fabs(f.second - size.second * pageScale) < 0.5);
    EXPECT_TRUE(match) << size.first << " x " << size.second << " at scale " << pageScale;
  }
  // The model-space polyline from (191.4, 198) lands in that viewport at
  // the viewport centre (185.463, 40.5) plus the offset from its view centre times k.
  const double k = 46.0 / 178.98885126913;
  const double paperX = 185.463210886918 + (191.4 - 219.250765) * k;
  const double paperY = 40.5 + (198.0 - 168.475214) * k;
  const double pageX = frame->minX + (paperX - 157.663210886918) * pageScale;
  const double pageY = frame->maxY - (paperY - 17.5) * pageScale;
  ASSERT_GT(pageX, frame->minX);
  ASSERT_LT(pageX, frame->maxX);
  bool foundStart = false;
  std::string starts;
  for (const Element& e : svg.elements)
  {
    auto d = e.attributes.find("d");
    if (e.name != "path" || d == e.attributes.end()) continue;
    const std::vector<double> n = numbersOf(d->second);
    if (n.size() < 2) continue;
    starts += std::to_string(n[0]) + "," + std::to_string(n[1]) + " ";
    // The polyline is 6 wide at its start: its outline begins half that width off its axis.
    if (std::fabs(n[0] - pageX) < 1.0 && std::fabs(n[1] - pageY) < 3.0 * k * pageScale + 1.0)
      foundStart = true;
  }
  EXPECT_TRUE(foundStart) << "expected a path from " << pageX << "," << pageY
                          << "; starts: " << starts;
}
