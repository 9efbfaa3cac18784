// Which shared libraries a zqwrev process maps: the commands that draw nothing never load the
// drawing library (nor Cairo, Pango, fontconfig, Xlib and the rest under it); the commands that
// draw load it when they first draw, and say so in one line when it cannot be loaded. The
// dynamic loader itself reports what it maps (LD_DEBUG=files), so nothing in zqwrev is asked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "CommandRunner.h"
#include "ProgramWithoutModules.h"

namespace {

// Libraries of the drawing stack: any of them mapped means the process drew, or loaded what
// drawing needs.
const char* const kDrawingLibraries[] = {"libzqwdraw",    "libcairo",     "libpango",  "libharfbuzz",
                                         "libfontconfig", "libfreetype",  "libX11",    "libxcb",
                                         "libglib-2",     "libgobject-2", "libpixman", "libpng"};

struct LoadedRun {
  CommandOutcome outcome;
  std::string loaded;  // the loader's report of every file it mapped
};

class DrawingLibraryLoad : public CommandRunnerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(zqwrev("init").code, 0);
    ASSERT_EQ(zqwrev("tag --client 17 --plan A --form F100 --table 3 --table-instance 1 --section 6 --field 12 "
                     "--line 2 --state needs-review --note 'Check the amount'")
                  .code,
              0);
    ASSERT_EQ(zqwrev("tag --client 17 --plan 0 --form T1 --field 7 --state error --note x").code, 0);
  }

  // Runs zqwrev (`program`) on `home` (the test's data folder when empty) with the loader
  // reporting the files it maps into a folder of their own; `environment` goes before the
  // program (e.g. LD_LIBRARY_PATH=...).
  LoadedRun Run(const std::string& args, const std::string& environment = "", std::string home = "",
                const std::string& program = ZQWREV_CLI) {
    if (home.empty()) home = home_.path().string();
    const std::filesystem::path reports = home_.path() / "loader";
    std::filesystem::remove_all(reports);
    std::filesystem::create_directory(reports);
    LoadedRun run;
    run.outcome = RunShell(environment + " LD_DEBUG=files LD_DEBUG_OUTPUT='" + (reports / "files").string() +
                               "' ZQW_USER=ab1 " + program + " --home '" + home + "' " + args,
                           home_.file("stderr.txt"));
    for (const auto& entry : std::filesystem::directory_iterator(reports)) {
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      run.loaded += text.str();
    }
    return run;
  }

  static std::vector<std::string> DrawingLibrariesIn(const std::string& loaded) {
    std::vector<std::string> found;
    for (const char* name : kDrawingLibraries)
      if (loaded.find(std::string("/") + name) != std::string::npos) found.push_back(name);
    return found;
  }
};

TEST_F(DrawingLibraryLoad, CommandsThatDrawNothingMapNoDrawingLibrary) {
  const std::string export_file = home_.file("doc.xml");
  const char* const commands[] = {
      "show --client 17 --plan A --form F100 --table 3 --table-instance 1 --section 6 --field 12 --line 2",
      "tag --client 17 --plan A --form F100 --table 3 --table-instance 1 --section 6 --field 13 --line 2 "
      "--state suspect --note 'Second look'",
      "list --client 17 --plan A",
      "list --client 17 --plan A --format json",
      "counts --client 17",
      "page --client 17 --plan A --form F100",
      "export --client 17 --utf8",
      "delete --client 17 --answer cancel",
      "version",
  };
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    const LoadedRun run = Run(command);
    EXPECT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_NE(run.loaded.find("libc.so"), std::string::npos) << "the loader reported nothing:\n" << run.loaded;
    EXPECT_EQ(DrawingLibrariesIn(run.loaded), std::vector<std::string>{});
    if (ZQWREV_SINGLE_PROGRAM) {
      // The program holds our libraries and its C++ runtime: it maps none of them.
      EXPECT_EQ(run.loaded.find("/libzqw"), std::string::npos) << run.loaded;
      EXPECT_EQ(run.loaded.find("libstdc++"), std::string::npos) << run.loaded;
    }
  }

  // Storing a document, deleting after a fixed answer, and making a data folder.
  ASSERT_EQ(Run("export --client 17 --raw > '" + export_file + "'").outcome.code, 0);
  for (const std::string& command :
       {"import --client 17 '" + export_file + "'", std::string("delete --client 17 --answer yes")}) {
    SCOPED_TRACE(command);
    const LoadedRun run = Run(command);
    EXPECT_EQ(run.outcome.code, 0) << run.outcome.err;
    EXPECT_EQ(DrawingLibrariesIn(run.loaded), std::vector<std::string>{});
  }
  const LoadedRun made = Run("init", "", home_.file("fresh"));
  EXPECT_EQ(made.outcome.code, 0) << made.outcome.err;
  EXPECT_EQ(DrawingLibrariesIn(made.loaded), std::vector<std::string>{});
  EXPECT_EQ(zqwrev("export --client 17").out, "") << "the fixed answer Yes deletes the tags of all plans";
}

TEST_F(DrawingLibraryLoad, CommandsThatDrawLoadTheDrawingLibraryAndDraw) {
  const std::string png = home_.file("card.png");
  const std::string pdf = home_.file("tags.pdf");
  const struct {
    std::string command;
    std::string output;
  } cases[] = {
      {"card --png '" + png + "'", png},
      {"report --client 17 --plan A --pdf '" + pdf + "'", pdf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const LoadedRun run = Run(c.command);
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    const std::vector<std::string> drawing = DrawingLibrariesIn(run.loaded);
    EXPECT_NE(std::find(drawing.begin(), drawing.end(), "libzqwdraw"), drawing.end()) << run.loaded;
    EXPECT_NE(std::find(drawing.begin(), drawing.end(), "libcairo"), drawing.end()) << run.loaded;
    std::ifstream file(c.output, std::ios::binary);
    std::string head(8, '\0');
    ASSERT_TRUE(file.read(head.data(), 8)) << "nothing written to " << c.output;
    EXPECT_TRUE(head.rfind("\x89PNG", 0) == 0 || head.rfind("%PDF-", 0) == 0) << head;
    EXPECT_GT(std::filesystem::file_size(c.output), 1000u);
  }
}

TEST_F(DrawingLibraryLoad, AMissingDrawingLibraryIsOneLineAndFailsOnlyTheCommandsThatDraw) {
  // A tree without the drawing library: for a program holding the window system, the program
  // in a tree of its own with an empty library folder; else libzqwwin alone in a folder of its
  // own, where the drawing library is looked for beside it.
  const std::filesystem::path alone = home_.path() / "alone";
  std::string program = ZQWREV_CLI, environment, missing;
  if (ZQWREV_SINGLE_PROGRAM) {
    program = ProgramWithoutModules(alone, ZQWREV_CLI);
    ASSERT_FALSE(program.empty());
    missing = "libzqwdraw.so";
  } else {
    std::filesystem::create_directory(alone);
    std::filesystem::copy_file(ZQWWIN_LIBRARY, alone / "libzqwwin.so.0");
    environment = "LD_LIBRARY_PATH='" + alone.string() + "'";
    missing = (alone / "libzqwdraw.so").string();
  }

  const LoadedRun shown = Run("show --client 17 --plan 0 --form T1 --field 7", environment, "", program);
  EXPECT_EQ(shown.outcome.code, 0) << shown.outcome.err;
  if (!ZQWREV_SINGLE_PROGRAM) {
    EXPECT_NE(shown.loaded.find(alone.string() + "/libzqwwin.so.0"), std::string::npos) << shown.loaded;
  }

  const std::string png = home_.file("card.png");
  const LoadedRun drawn = Run("card --png '" + png + "'", environment, "", program);
  EXPECT_EQ(drawn.outcome.code, 1);
  const std::string expected = "zqwwin: cannot load the drawing library: " + missing;
  EXPECT_EQ(drawn.outcome.err.rfind(expected, 0), 0u) << drawn.outcome.err;
  EXPECT_EQ(std::count(drawn.outcome.err.begin(), drawn.outcome.err.end(), '\n'), 1) << drawn.outcome.err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
