// The command-line host as a person uses it: real processes on a temporary data folder,
// checked by their exit codes, standard output and standard error.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "TempHome.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandLine : public ::testing::Test {
 protected:
  // Runs zqwrev with `args` (a shell-quoted text) in the temporary data folder as user ab1.
  Outcome zqwrev(const std::string& args, const std::string& user = "ab1") {
    const std::string err_file = home_.file("stderr.txt");
    const std::string command = "ZQW_USER=" + user + " " + ZQWREV_CLI + " --home '" + home_.path().string() + "' " +
                                args + " 2>'" + err_file + "' </dev/null";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* f = std::fopen(err_file.c_str(), "r")) {
      while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) run.err.append(buffer.data(), n);
      std::fclose(f);
    }
    return run;
  }

  static constexpr const char* kField =
      "--client 17 --plan A --form F100 --table 3 --table-instance 1 --section 6 --field 12 --line 2";

  TempHome home_;
};

TEST_F(CommandLine, InitMakesTheDataFolderOnceAndRefusesToOverwriteIt) {
  Outcome first = zqwrev("init");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_TRUE(std::filesystem::exists(home_.file("setup.dat")));
  EXPECT_TRUE(std::filesystem::exists(home_.file("security.db")));
  EXPECT_TRUE(std::filesystem::exists(home_.file("support/ZQ2WFO25")));
  Outcome second = zqwrev("init");
  EXPECT_NE(second.code, 0);
  EXPECT_NE(second.err.find("exists already"), std::string::npos) << second.err;
}

TEST_F(CommandLine, ATagIsStoredAndShownWithItsUserAndNote) {
  ASSERT_EQ(zqwrev("init").code, 0);
  Outcome tag = zqwrev(std::string("tag ") + kField + " --state needs-review --note 'Check the amount'");
  ASSERT_EQ(tag.code, 0) << tag.err;
  Outcome show = zqwrev(std::string("show ") + kField);
  ASSERT_EQ(show.code, 0) << show.err;
  EXPECT_NE(show.out.find("state: NeedsRev"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("user: ab1"), std::string::npos);
  EXPECT_NE(show.out.find("note: Check the amount"), std::string::npos);

  Outcome list = zqwrev("list --client 17 --plan A --format tsv");
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("A\tF100\t3\t1\t6\t12\t2\tNeedsRev\tab1\t"), std::string::npos) << list.out;

  Outcome exported = zqwrev("export --client 17");
  ASSERT_EQ(exported.code, 0);
  EXPECT_EQ(exported.out.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli ver=\"2\" id=\"17\">", 0), 0u)
      << exported.out;
}

TEST_F(CommandLine, CountsAsJson) {
  ASSERT_EQ(zqwrev("tag --client 5 --form T1 --field 1 --state error --note x").code, 0);
  Outcome counts = zqwrev("counts --client 5 --json");
  ASSERT_EQ(counts.code, 0) << counts.err;
  EXPECT_NE(counts.out.find("\"error\": 1"), std::string::npos) << counts.out;
  EXPECT_NE(counts.out.find("\"with_note\": 1"), std::string::npos);
  EXPECT_NE(counts.out.find("\"own_plan_has_tags\": true"), std::string::npos);
}

TEST_F(CommandLine, BadInputGivesOneLineOnStandardErrorAndAnExitCode) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"tag --client 1 --form F1 --field 1 --state shiny", "unknown review state"},
      {"tag --client 1 --form ABCDEFGHIJ --field 1 --state error", "1 to 9 characters"},
      {"list --client 1 --format xml", "format"},
      {"frobnicate", "frobnicate"},
  };
  for (const Case& c : cases) {
    Outcome run = zqwrev(c.args);
    EXPECT_NE(run.code, 0) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args;
  }
}

TEST_F(CommandLine, DeleteAsksAndFollowsTheAnswerButNeedsTheRight) {
  ASSERT_EQ(zqwrev("init").code, 0);
  ASSERT_EQ(zqwrev("user add nr1 --name 'No Rights' --rights 0").code, 0);
  ASSERT_EQ(zqwrev("tag --client 9 --plan 0 --form T1 --field 1 --state error").code, 0);

  Outcome refused = zqwrev("delete --client 9 --answer ok", "nr1");
  EXPECT_EQ(refused.code, 3);
  EXPECT_NE(refused.err.find("right"), std::string::npos) << refused.err;

  Outcome cancelled = zqwrev("delete --client 9 --answer cancel");
  ASSERT_EQ(cancelled.code, 0) << cancelled.err;
  EXPECT_NE(zqwrev("export --client 9").out.find("T1"), std::string::npos);

  Outcome deleted = zqwrev("delete --client 9 --answer ok");
  ASSERT_EQ(deleted.code, 0) << deleted.err;
  Outcome after = zqwrev("export --client 9");
  EXPECT_TRUE(after.out.empty()) << after.out;
  EXPECT_NE(after.err.find("no review tags"), std::string::npos);
}

// The list sample plays its whole script (every step found its target) and writes its capture.
TEST_F(CommandLine, TheListSampleIsPlayedAndCaptured) {
  const std::string png = home_.file("list.png");
  Outcome run = zqwrev("card --list --png '" + png + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);

  Outcome without_file = zqwrev("card --list");
  EXPECT_NE(without_file.code, 0);
  EXPECT_NE(without_file.err.find("--png"), std::string::npos) << without_file.err;
}

}  // namespace
