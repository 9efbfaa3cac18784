// The rule that picks the input source when the host set none: ZQW_DISPLAY decides when set;
// unset, a script selects the headless source, else a DISPLAY selects X11.
#include <gtest/gtest.h>

#include "user/DisplayChoice.h"

namespace {

using zqw::user::DecideDisplay;
using zqw::user::DisplayKind;

TEST(DisplayDecision, FollowsTheSettingThenTheScriptThenTheDisplay) {
  struct Case {
    const char* zqw_display;
    const char* display;
    bool script;
    bool built;
    DisplayKind kind;
    const char* report;  // a part of the report, or "" for none
  };
  const Case cases[] = {
      // Unset: a script wins over a display; a display selects X11; nothing is headless.
      {nullptr, ":0", false, true, DisplayKind::X11, ""},
      {"", ":0", false, true, DisplayKind::X11, ""},
      {nullptr, ":0", true, true, DisplayKind::Headless, ""},
      {nullptr, nullptr, false, true, DisplayKind::Headless, ""},
      {nullptr, "", false, true, DisplayKind::Headless, ""},
      {nullptr, ":0", false, false, DisplayKind::Headless, ""},
      // Set: it is followed whatever else is there.
      {"headless", ":0", false, true, DisplayKind::Headless, ""},
      {"x11", nullptr, false, true, DisplayKind::X11, ""},
      {"x11", ":0", true, true, DisplayKind::X11, "the script is not played"},
      {"x11", ":0", false, false, DisplayKind::Headless, "no X11 display"},
      // A value it does not know is said, and nothing waits for a display.
      {"X11", ":0", false, true, DisplayKind::Headless, "ZQW_DISPLAY=X11 is neither headless nor x11"},
      {"wayland", ":0", false, true, DisplayKind::Headless, "neither headless nor x11"},
  };
  for (const Case& c : cases) {
    const auto d = DecideDisplay(c.zqw_display, c.display, c.script, c.built);
    const std::string what = std::string("ZQW_DISPLAY=") + (c.zqw_display ? c.zqw_display : "(unset)") +
                             " DISPLAY=" + (c.display ? c.display : "(unset)") + (c.script ? " script" : "") +
                             (c.built ? "" : " without X11");
    EXPECT_EQ(d.kind, c.kind) << what;
    if (*c.report == '\0') EXPECT_TRUE(d.report.empty()) << what << ": " << d.report;
    else EXPECT_NE(d.report.find(c.report), std::string::npos) << what << ": " << d.report;
  }
}

}  // namespace
