// End-to-end tests of PDF output: the real program converts real drawings (DWG and their DXF
// twins) and the PDF is checked with outside tools: its structure (qpdf), pages and paper
// (pdfinfo), text (pdftotext) and where the ink lands (pdftoppm).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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
struct Result
{
  int status = -1000;
  std::string out;
};

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const std::string& text, const std::string& part)
{
  return text.find(part) != std::string::npos;
}

// Runs a program with an argument vector in a folder; standard output and error together.
Result runIn(const std::string& folder, std::vector<std::string> argv)
{
  std::vector<char*> raw;
  for (std::string& a : argv)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  const std::string outFile = folder + "/../output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  Result result;
  const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
  {
    result.out = std::string("spawn failed: ") + std::strerror(spawned);
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
  {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = readFile(outFile);
  return result;
}

bool haveTool(const char* name)
{
  for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
    if (access((std::string(folder) + name).c_str(), X_OK) == 0) return true;
  return false;
}

std::string sharedDrawing(const std::string& name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

class Workspace
{
public:
  Workspace()
  {
    std::string pattern = (fs::temp_directory_path() / "qvpdf-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    m_dir = m_root + "/work";
    fs::create_directory(m_dir);
  }
  ~Workspace()
  {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }
  Result convert(std::vector<std::string> args) const
  {
    args.insert(args.begin(), QV2023_PROGRAM);
    return runIn(m_dir, args);
  }
  Result tool(std::vector<std::string> args) const { return runIn(m_dir, args); }
  // The names of the files in the work folder.
  std::vector<std::string> files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
      names.push_back(entry.path().filename().string());
    return names;
  }

private:
  std::string m_root;
  std::string m_dir;
};

// A grey-scale rendering of page 1: width, height and one byte per pixel (0 black).
struct Gray
{
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Whether a pixel darker than mid-grey lies within `radius` pixels of (x, y).
  bool inkNear(int x, int y, int radius) const
  {
    for (int j = y - radius; j <= y + radius; ++j)
      for (int i = x - radius; i <= x + radius; ++i)
        if (i >= 0 && j >= 0 && i < width && j < height && at(i, j) < 128) return true;
    return false;
  }
  int inkCount() const
  {
    int n = 0;
    for (unsigned char p : pixels)
      n += p < 128;
    return n;
  }
};

bool renderGray(const Workspace& ws, const std::string& pdf, int dpi, Gray& image)
{
  const Result r = ws.tool({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", "1", "-l", "1",
                            "-singlefile", pdf, "render"});
  if (r.status != 0) return false;
  const std::string data = readFile(ws.path("render.pgm"));
  std::istringstream in(data);
  std::string magic;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  in.get();
  if (magic != "P5" || image.width <= 0 || image.height <= 0) return false;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()),
          static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<size_t>(in.gcount()) == image.pixels.size();
}

#define SKIP_WITHOUT_DATA_AND_TOOLS()                                                              \
  do                                                                                               \
  {                                                                                                \
    if (!fs::exists(sharedDrawing("example_2000.dwg")))                                            \
      GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;                           \
    if (!haveTool("qpdf") || !haveTool("pdfinfo") || !haveTool("pdftotext") ||                     \
        !haveTool("pdftoppm"))                                                                     \
      GTEST_SKIP() << "qpdf or poppler's tools are not installed";                                 \
  } while (0)
} // namespace

// DWG drawings and their DXF twins become one-page PDF files that outside readers accept, with
// the paper asked for, written in place (no temporary file left).
TEST(PdfOutput, DrawingsAndTheirDxfTwinsBecomeValidOnePagePdfs)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  struct Case
  {
    const char* drawing;
    std::vector<std::string> options;
    const char* pageSize;
    // The example drawings reach millions of units out, so at the zoom to their extents the
    // line work near the origin shrinks below a pixel; the others fill the page.
    bool inked;
  };
  const Case cases[] = {
      {"example_2000.dwg", {"-F=PDF"}, "792 x 612 pts", false},
      {"example_2000.dxf", {"PDF"}, "792 x 612 pts", false},
      {"example_2018.dwg", {"-F=PDF"}, "792 x 612 pts", false},
      {"example_2018.dxf", {"-F=PDF"}, "792 x 612 pts", false},
      // Drawings older than layouts print their model space.
      {"example_r14.dwg", {"-F=PDF"}, "792 x 612 pts", false},
      {"example_r14.dxf", {"-F=PDF"}, "792 x 612 pts", false},
      {"2000/Line.dwg", {"-F=PDF", "-PORTRAIT"}, "612 x 792 pts", true},
      {"2000/Arc.dwg", {"-F=PDF"}, "792 x 612 pts", true},
      {"sample_2000.dwg", {"-F=PDF"}, "792 x 612 pts", true},
  };
  for (const Case& c : cases)
  {
    Workspace ws;
    std::vector<std::string> args = {sharedDrawing(c.drawing), "out.pdf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = ws.convert(args);
    EXPECT_EQ(r.status, 0) << c.drawing << "\n" << r.out;
    ASSERT_TRUE(fs::exists(ws.path("out.pdf"))) << c.drawing << "\n" << r.out;
    EXPECT_EQ(ws.files(), std::vector<std::string>{"out.pdf"}) << c.drawing;
    const Result check = ws.tool({"qpdf", "--check", "out.pdf"});
    EXPECT_EQ(check.status, 0) << c.drawing << "\n" << check.out;
    const Result info = ws.tool({"pdfinfo", "out.pdf"});
    EXPECT_TRUE(contains(info.out, "Pages:           1")) << c.drawing << "\n" << info.out;
    EXPECT_TRUE(contains(info.out, std::string("Page size:       ") + c.pageSize))
        << c.drawing << "\n"
        << info.out;
    EXPECT_TRUE(contains(info.out, "Title:           out.pdf")) << info.out;
    EXPECT_TRUE(contains(info.out, "Author:          Quorvex 2023 V")) << info.out;
    Gray page;
    ASSERT_TRUE(renderGray(ws, "out.pdf", 20, page)) << c.drawing;
    if (c.inked) EXPECT_GT(page.inkCount(), 20) << c.drawing << ": the page is blank";
  }
}

// The one line of Line.dwg runs from (21.61, 2.81) to (11.03, 16.64): zoomed to its extents
// (with a 2% margin) on a landscape letter page it runs from (625.5, 606) to (166.5, 6) points
// (y down in the picture). Ink lies along it and nowhere far from it.
TEST(PdfOutput, InkLandsWhereTheDrawingsLineIs)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  Workspace ws;
  const Result r = ws.convert({sharedDrawing("2000/Line.dwg"), "line.pdf", "-F=PDF"});
  ASSERT_EQ(r.status, 0) << r.out;
  Gray page;
  ASSERT_TRUE(renderGray(ws, "line.pdf", 36, page)); // half a pixel per point
  ASSERT_EQ(page.width, 396);
  ASSERT_EQ(page.height, 306);
  const double x0 = 625.5 / 2.0, y0 = 606 / 2.0, x1 = 166.5 / 2.0, y1 = 6 / 2.0;
  for (double t = 0.05; t < 1.0; t += 0.1)
  {
    const int x = static_cast<int>(x0 + (x1 - x0) * t), y = static_cast<int>(y0 + (y1 - y0) * t);
    EXPECT_TRUE(page.inkNear(x, y, 3)) << "no ink near (" << x << ", " << y << ")";
  }
  // The two corners away from the line stay white.
  EXPECT_FALSE(page.inkNear(30, 280, 25)) << "ink in the lower left corner";
  EXPECT_FALSE(page.inkNear(370, 25, 25)) << "ink in the upper right corner";
}

// Text of the drawing is real PDF text that a reader extracts, from the DWG and its DXF twin.
TEST(PdfOutput, TextOfTheDrawingIsSearchable)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  struct Case
  {
    const char* drawing;
    const char* text;
  };
  const Case cases[] = {
      {"2000/Text.dwg", "libredwg"},
      {"example_2000.dwg", "teksto simpla"},
      {"example_2000.dxf", "teksto simpla"},
  };
  for (const Case& c : cases)
  {
    Workspace ws;
    const Result r = ws.convert({sharedDrawing(c.drawing), "out.pdf", "-F=PDF"});
    ASSERT_EQ(r.status, 0) << r.out;
    const Result text = ws.tool({"pdftotext", "out.pdf", "-"});
    EXPECT_TRUE(contains(text.out, c.text)) << c.drawing << " gave:\n" << text.out;
  }
}

// The layer lists of the command line reach the printed drawing: a layer turned off prints no
// text, and turning only another layer on does the same.
TEST(PdfOutput, LayerListsDecideWhatIsPrinted)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  struct Case
  {
    std::vector<std::string> options;
    bool textPrinted;
  };
  const Case cases[] = {
      {{}, true},
      {{"-LAYERS_OFF=Tavolo 3"}, false},
      {{"-LAYERS_ON=0"}, false},
      {{"-LAYERS_ON=Tavolo 3"}, true},
  };
  for (const Case& c : cases)
  {
    Workspace ws;
    std::vector<std::string> args = {sharedDrawing("example_2000.dwg"), "out.pdf", "-F=PDF"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = ws.convert(args);
    ASSERT_EQ(r.status, 0) << r.out;
    const Result text = ws.tool({"pdftotext", "out.pdf", "-"});
    EXPECT_EQ(contains(text.out, "teksto simpla"), c.textPrinted)
        << (c.options.empty() ? "" : c.options[0]) << " gave:\n" << text.out;
  }
}

// A drawing that cannot be read ends with -1 and leaves neither a PDF nor a temporary file; an
// existing output file is kept as it was.
TEST(PdfOutput, UnreadableDrawingWritesNothingAndKeepsTheOldOutput)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  Workspace ws;
  std::ofstream(ws.path("broken.dwg"), std::ios::binary) << "AC1015" << std::string(200, '\x7f');
  std::ofstream(ws.path("old.pdf"), std::ios::binary) << "previous";
  const Result r = ws.convert({"broken.dwg", "old.pdf", "-F=PDF"});
  EXPECT_EQ(r.status, 255) << r.out;
  EXPECT_EQ(readFile(ws.path("old.pdf")), "previous");
  for (const std::string& name : ws.files())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The layout choice of the command line decides the pages: every layout that draws something
// (the model first), one named layout, or none, which is a failure that writes nothing.
TEST(PdfOutput, LayoutChoiceDecidesThePages)
{
  SKIP_WITHOUT_DATA_AND_TOOLS();
  struct Case
  {
    const char* option;
    int status;
    const char* pages; // null: no file
  };
  const Case cases[] = {
      {"-ALL", 0, "Pages:           3"},
      {"-MODEL", 0, "Pages:           1"},
      {"-LAYOUT=Layout1", 0, "Pages:           1"},
      // The current paper layout of this drawing is empty: no page, exit -670.
      {"-PAPER", 98, nullptr},
  };
  for (const Case& c : cases)
  {
    Workspace ws;
    const Result r = ws.convert({sharedDrawing("example_2000.dwg"), "out.pdf", "-F=PDF", c.option});
    EXPECT_EQ(r.status, c.status) << c.option << "\n" << r.out;
    if (!c.pages)
    {
      EXPECT_TRUE(ws.files().empty()) << c.option;
      EXPECT_TRUE(contains(r.out, "PDFPrinter error returned : 0x10004.")) << r.out;
      continue;
    }
    const Result info = ws.tool({"pdfinfo", "out.pdf"});
    EXPECT_TRUE(contains(info.out, c.pages)) << c.option << "\n" << info.out;
  }
}
