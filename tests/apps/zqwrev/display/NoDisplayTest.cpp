// Without a display to show them on and without a script, dialogs and questions end at once
// with Cancel and say so, whatever the display settings ask for.
#include <gtest/gtest.h>

#include "Programs.h"
#include "TempHome.h"

namespace {

class NoDisplay : public ::testing::Test {
 protected:
  std::vector<std::string> env(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> all = {
        {"ZQW_USER", "ab1"}, {"ZQW_SCRIPT", ""}, {"ZQW_DISPLAY", ""}, {"DISPLAY", ""}, {"ZQW_PRINT_TO", ""}};
    for (const auto& [name, value] : changes) all[name] = value;
    return EnvironmentWith(all);
  }
  TempHome home_;
};

TEST_F(NoDisplay, AQuestionEndsAtOnceWithCancelAndSaysWhy) {
  ASSERT_TRUE(RunToEnd({ZQWREV_CLI, "init"}, env({}), home_.path().string()));
  ASSERT_TRUE(
      RunToEnd({ZQWREV_CLI, "tag", "--client", "9", "--plan", "0", "--form", "T1", "--field", "1", "--state", "error"},
               env({}), home_.path().string()));
  struct Case {
    const char* zqw_display;
    const char* display;
    const char* says;  // on standard error, besides the question's ending
  };
  // A build without the X11 source pays no heed to DISPLAY, and says so when asked for it.
  const bool x11 = ZQW_TEST_HAVE_X11 != 0;
  const Case cases[] = {
      {"", "", ""},
      {"", ":987654", x11 ? "cannot open the X display \":987654\"" : ""},
      {"x11", "", x11 ? "cannot open the X display" : "this build has no X11 display"},
      {"headless", ":987654", ""},
      {"desktop", "", "ZQW_DISPLAY=desktop is neither headless nor x11"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string("ZQW_DISPLAY=") + c.zqw_display + " DISPLAY=" + c.display;
    Child run({ZQWREV_CLI, "delete", "--client", "9"}, env({{"ZQW_DISPLAY", c.zqw_display}, {"DISPLAY", c.display}}),
              home_.path().string());
    // Far more than it takes; a process still running then waits for input that cannot come.
    const std::optional<int> code = run.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(code.has_value()) << what << ": the question did not end";
    EXPECT_EQ(*code, 0) << what << ": " << run.Err();
    EXPECT_NE(run.Out().find("answer: Cancel"), std::string::npos) << what << ": " << run.Out();
    EXPECT_NE(run.Err().find("input ran out while the message box"), std::string::npos) << what << ": " << run.Err();
    EXPECT_NE(run.Err().find(c.says), std::string::npos) << what << ": " << run.Err();
  }
  // Nothing was deleted by any of them.
  const auto exported = RunToEnd({ZQWREV_CLI, "export", "--client", "9"}, env({}), home_.path().string());
  ASSERT_TRUE(exported);
  EXPECT_NE(exported->find("T1"), std::string::npos);
}

}  // namespace
