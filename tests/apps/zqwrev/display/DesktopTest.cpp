// zqwrev's dialogs as real windows on an X display: Xvfb of the test's own, a real X client
// (xdotool) clicking, typing and dragging, and a grab of the screen (xwd) that must show, pixel
// for pixel inside the window, what the headless source captures of the same state.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "Programs.h"
#include "ScreenGrab.h"
#include "TempHome.h"
#include "VirtualDisplay.h"
#include "WindowManagerRequests.h"
#include "card/DialogSampleLayout.h"

namespace {

using namespace std::chrono_literals;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where the sample's parts are, measured on the window system itself (headless, in this
// process): the client area's offset in the window, the controls' rectangles (window
// coordinates) and the height of a drop-down entry.
struct SampleLayout {
  POINT client{0, 0};
  int width = 0, height = 0;
  std::map<int, RECT> controls;
  POINT note_client{0, 0};  // the edit's client area
  int entry_height = 0;
};

SampleLayout measure_sample() {
  SampleLayout layout;
  HWND dialog = CreateDialogIndirectParamA(
      nullptr, zqwcli::DialogSampleTemplate(), nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  if (dialog == nullptr) return layout;
  RECT frame;
  GetWindowRect(dialog, &frame);
  layout.width = frame.right - frame.left;
  layout.height = frame.bottom - frame.top;
  POINT client{0, 0};
  ClientToScreen(dialog, &client);
  layout.client = POINT{client.x - frame.left, client.y - frame.top};
  for (int id : {zqwcli::kSampleNote, zqwcli::kSampleList, IDOK, IDCANCEL}) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    OffsetRect(&r, -frame.left, -frame.top);
    layout.controls[id] = r;
  }
  POINT note{0, 0};
  ClientToScreen(GetDlgItem(dialog, zqwcli::kSampleNote), &note);
  layout.note_client = POINT{note.x - frame.left, note.y - frame.top};
  layout.entry_height = static_cast<int>(SendMessageA(GetDlgItem(dialog, zqwcli::kSampleList), CB_GETITEMHEIGHT, 0, 0));
  DestroyWindow(dialog);
  return layout;
}

POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "xwd"})
      if (FindProgram(tool).empty())
        GTEST_SKIP() << tool << " is not installed: the tests on a display are skipped (packages xdotool, x11-apps)";
    display_ = std::make_unique<VirtualDisplay>();
    if (!display_->ready()) GTEST_SKIP() << display_->why() << ": the tests on a display are skipped (package xvfb)";
    const std::map<std::string, std::string> common = {
        {"ZQW_USER", "ab1"}, {"ZQW_SCRIPT", ""}, {"ZQW_PRINT_TO", ""}, {"ZQW_HOME", home_.path().string()}};
    auto desktop = common, headless = common;
    desktop["DISPLAY"] = display_->name();
    desktop["ZQW_DISPLAY"] = "";  // the default: no script and a DISPLAY choose the display
    headless["DISPLAY"] = "";
    headless["ZQW_DISPLAY"] = "headless";
    desktop_env_ = EnvironmentWith(desktop);
    headless_env_ = EnvironmentWith(headless);
  }

  std::string folder() const { return home_.path().string(); }
  std::string file(const std::string& name) const { return home_.file(name); }

  // zqwrev run headless to its end; its standard output.
  std::optional<std::string> zqwrev(std::vector<std::string> args) {
    args.insert(args.begin(), ZQWREV_CLI);
    return RunToEnd(args, headless_env_, folder());
  }

  std::optional<std::string> xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), FindProgram("xdotool"));
    return RunToEnd(args, desktop_env_, folder());
  }

  // Asks again until `ready` says yes or the limit passes (the program under test answers
  // X events in its own time).
  template <typename F>
  static bool eventually(F ready, std::chrono::milliseconds limit = 15s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (ready()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(50ms);
    }
  }

  // The visible X window found by `xdotool search <how> <pattern>`; 0 when none is.
  unsigned long find(const std::string& how, const std::string& pattern) {
    auto found = xdotool({"search", "--onlyvisible", how, pattern});
    if (!found || found->empty()) return 0;
    return std::stoul(*found);
  }

  unsigned long wait_for_window(const std::string& how, const std::string& pattern) {
    unsigned long window = 0;
    eventually([&] { return (window = find(how, pattern)) != 0; });
    return window;
  }

  Geometry geometry(unsigned long window) {
    Geometry g;
    auto text = xdotool({"getwindowgeometry", "--shell", std::to_string(window)});
    if (!text) return g;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (name == "X") g.x = value;
      if (name == "Y") g.y = value;
      if (name == "WIDTH") g.width = value;
      if (name == "HEIGHT") g.height = value;
    }
    return g;
  }

  // Keys go to the X input focus: the program gives it to its active window once mapped.
  bool wait_for_focus(unsigned long window) {
    return eventually([&] {
      auto focus = xdotool({"getwindowfocus", "-f"});
      return focus && !focus->empty() && std::stoul(*focus) == window;
    });
  }

  // Grabs the screen until the window whose top-left corner is at `at` shows `expected`;
  // empty then, else how the last grab differed.
  std::string wait_for_look(POINT at, const Pixels& expected) {
    std::string difference = "no grab of the screen";
    eventually([&] {
      const std::string dump = file("screen.xwd");
      if (!RunToEnd({FindProgram("xwd"), "-root", "-silent", "-out", dump}, desktop_env_, folder())) return false;
      std::string why;
      const auto screen = ReadXwd(dump, why);
      difference = screen ? CompareInside(*screen, at.x, at.y, expected) : why;
      return difference.empty();
    });
    return difference;
  }

  // A press at `from`, the pointer moved in steps to `to`, a release: a person's drag.
  void drag(POINT from, POINT to) {
    std::vector<std::string> args = {"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"};
    for (int i = 1; i <= 4; ++i) {
      args.insert(args.end(), {"mousemove", std::to_string(from.x + (to.x - from.x) * i / 4),
                               std::to_string(from.y + (to.y - from.y) * i / 4)});
    }
    args.insert(args.end(), {"mouseup", "1"});
    ASSERT_TRUE(xdotool(args));
  }

  void click(POINT p) { ASSERT_TRUE(xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"})); }

  bool at_place(unsigned long window, POINT place) {
    return eventually([&] {
      const Geometry g = geometry(window);
      return g.x == place.x && g.y == place.y;
    });
  }

  void tag_a_field() {
    ASSERT_TRUE(zqwrev({"init"}));
    ASSERT_TRUE(zqwrev({"tag", "--client", "9", "--plan", "0", "--form", "T1", "--field", "1", "--state", "error"}));
  }

  // The headless capture of the delete question as it opens.
  std::optional<Pixels> question_as_captured() {
    const std::string script = file("question.txt");
    std::ofstream(script) << "capture \"" << file("question.png") << "\"\nanswer cancel\n";
    if (!zqwrev({"--script", script, "delete", "--client", "9"})) return std::nullopt;
    return ReadPng(file("question.png"));
  }

  TempHome home_;
  std::unique_ptr<VirtualDisplay> display_;
  std::vector<std::string> desktop_env_, headless_env_;
};

TEST_F(Desktop, TheDialogSampleIsWorkedWithRealKeysClicksAndDrags) {
  const SampleLayout layout = measure_sample();
  ASSERT_GT(layout.entry_height, 0);
  // More lines than the edit shows; UTF-8, as a person's keyboard gives it.
  const std::string typed = "Typed on X,\nwith a caf\xC3\xA9.\nThree\nFour\nFive\nSix\nSeven\nEight";

  // The reference: the same state reached by a script, captured headless.
  const std::string script = file("sample.txt");
  std::ofstream(script) << "type \""
                        << "Typed on X,\\nwith a caf\xC3\xA9.\\nThree\\nFour\\nFive\\nSix\\nSeven\\nEight"
                        << "\"\n"
                        << "wheel 2674 1\nselect 1428 \"Suspect\"\nmove 1\n"
                        << "capture \"" << file("sample.png") << "\"\nclick 2\n";
  ASSERT_TRUE(zqwrev({"--script", script, "card", "--dialog", "--png", file("sample-end.png")}));
  const auto reference = ReadPng(file("sample.png"));
  ASSERT_TRUE(reference);

  Child sample({ZQWREV_CLI, "card", "--dialog", "--png", file("desktop-end.png")}, desktop_env_, folder());
  const unsigned long window = wait_for_window("--name", std::string("^") + zqwcli::kSampleTitle + "$");
  ASSERT_NE(window, 0u) << "no window appeared: " << sample.Err();
  const Geometry g = geometry(window);
  EXPECT_EQ(g.width, reference->width);
  EXPECT_EQ(g.height, reference->height);
  const POINT origin{g.x, g.y};
  auto on_screen = [&](POINT in_window) { return POINT{origin.x + in_window.x, origin.y + in_window.y}; };

  // The edit has the focus with its text selected: typing replaces it, the accented letter
  // included (xdotool binds a spare key to it and sends that key).
  ASSERT_TRUE(wait_for_focus(window));
  ASSERT_TRUE(xdotool({"type", "--delay", "20", typed}));
  // One notch of the wheel away from the user scrolls the edit back up.
  const POINT note = on_screen(centre(layout.controls.at(zqwcli::kSampleNote)));
  ASSERT_TRUE(xdotool({"mousemove", std::to_string(note.x), std::to_string(note.y), "click", "4"}));

  // The drop-down list opens as a window of its own. A click beside every window of ours
  // closes it, as the list holds the pointer (the X pointer is grabbed for it).
  const POINT list_field = on_screen(centre(layout.controls.at(zqwcli::kSampleList)));
  click(list_field);
  ASSERT_NE(wait_for_window("--classname", "^ComboLBox$"), 0u) << "the drop-down list did not open";
  // The list takes the pointer once it is up; a click before that would go past it.
  ASSERT_TRUE(eventually([&] { return PointerIsGrabbed(display_->name()); })) << "the open list never took the pointer";
  click(POINT{5, 5});
  EXPECT_TRUE(eventually([&] { return find("--classname", "^ComboLBox$") == 0; })) << "a click beside left it open";

  // Opened again, a click on its third entry chooses it.
  click(list_field);
  const unsigned long list = wait_for_window("--classname", "^ComboLBox$");
  ASSERT_NE(list, 0u) << "the drop-down list did not open";
  const Geometry lg = geometry(list);
  EXPECT_EQ(lg.y, origin.y + layout.controls.at(zqwcli::kSampleList).bottom);
  click(POINT{lg.x + lg.width / 2, lg.y + 1 + 2 * layout.entry_height + layout.entry_height / 2});
  EXPECT_TRUE(eventually([&] { return find("--classname", "^ComboLBox$") == 0; })) << "the list stayed open";

  // The pointer rests on the Go to button (its pointer-over look); the screen shows what the
  // headless capture of the same state shows.
  const POINT go_to = on_screen(centre(layout.controls.at(IDOK)));
  ASSERT_TRUE(xdotool({"mousemove", std::to_string(go_to.x), std::to_string(go_to.y)}));
  EXPECT_EQ(wait_for_look(origin, *reference), "");

  // A free spot of the dialog answers HTCAPTION: dragging it moves the window on the screen;
  // so does dragging the caption.
  const POINT free_spot = on_screen(POINT{layout.width - 4, layout.height - 4});
  drag(free_spot, POINT{free_spot.x + 60, free_spot.y + 40});
  EXPECT_TRUE(at_place(window, POINT{origin.x + 60, origin.y + 40})) << "dragging the free spot did not move it";
  const POINT caption{origin.x + 60 + layout.width / 3, origin.y + 40 + layout.client.y / 2};
  drag(caption, POINT{caption.x - 100, caption.y - 50});
  const POINT moved{origin.x - 40, origin.y - 10};
  EXPECT_TRUE(at_place(window, moved)) << "dragging the caption did not move it";

  // Close, where it is now, ends the dialog; it reports what it held.
  const RECT close = layout.controls.at(IDCANCEL);
  click(POINT{moved.x + centre(close).x, moved.y + centre(close).y});
  const std::optional<int> code = sample.Wait(20s);
  ASSERT_TRUE(code) << "the dialog did not end";
  EXPECT_EQ(*code, 0) << sample.Err();
  EXPECT_EQ(sample.Out(), "closed with: Close\nentry: Suspect\nnote: " + typed + "\n");
  EXPECT_TRUE(ReadPng(file("desktop-end.png")).has_value()) << "no capture of the dialog as it closed";
}

// Two presses make a double click when they come close in real time (the window system's clock
// follows the server's): the edit then selects the word under the pointer; apart, the second
// press only places the caret. The screen must show what the script's clicks give.
TEST_F(Desktop, TwoClicksAreADoubleClickOnlyWhenCloseInTime) {
  const SampleLayout layout = measure_sample();
  struct Case {
    const char* what;
    const char* delay;  // milliseconds between xdotool's two clicks
    const char* steps;  // the script that reaches the same state
  };
  const Case cases[] = {
      {"a double click", "80", "dblclick 2674@40,8\n"},
      {"two clicks", "900", "click 2674@40,8\nclick 2674@40,8\n"},
  };
  for (const Case& c : cases) {
    const std::string script = file("clicks.txt");
    std::ofstream(script) << c.steps << "capture \"" << file("clicks.png") << "\"\nclick 2\n";
    ASSERT_TRUE(zqwrev({"--script", script, "card", "--dialog", "--png", file("clicks-end.png")})) << c.what;
    const auto reference = ReadPng(file("clicks.png"));
    ASSERT_TRUE(reference) << c.what;

    Child sample({ZQWREV_CLI, "card", "--dialog", "--png", file("clicks-desktop.png")}, desktop_env_, folder());
    const unsigned long window = wait_for_window("--name", std::string("^") + zqwcli::kSampleTitle + "$");
    ASSERT_NE(window, 0u) << c.what << ": no window appeared: " << sample.Err();
    const Geometry g = geometry(window);
    const POINT at{g.x + layout.note_client.x + 40, g.y + layout.note_client.y + 8};
    ASSERT_TRUE(xdotool(
        {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", c.delay, "1"}));
    EXPECT_EQ(wait_for_look(POINT{g.x, g.y}, *reference), "") << c.what;
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(sample.Wait(20s)) << c.what << ": the dialog did not end";
  }
}

TEST_F(Desktop, TheDeleteQuestionOpensAsAWindowAndAClickOnOkAnswersIt) {
  tag_a_field();
  const auto reference = question_as_captured();
  ASSERT_TRUE(reference);

  Child question({ZQWREV_CLI, "delete", "--client", "9"}, desktop_env_, folder());
  const unsigned long box = wait_for_window("--classname", "^#32770$");
  ASSERT_NE(box, 0u) << "no message box appeared: " << question.Err();
  const Geometry g = geometry(box);
  ASSERT_EQ(g.width, reference->width);
  ASSERT_EQ(g.height, reference->height);
  EXPECT_EQ(wait_for_look(POINT{g.x, g.y}, *reference), "");

  // OK is the first of the two buttons (75 x 23, 6 apart) centred in a row 11 pixels above the
  // bottom of the client area.
  RECT insets{0, 0, 0, 0};
  AdjustWindowRectEx(&insets, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG, FALSE,
                     WS_EX_DLGMODALFRAME);
  const int client_width = g.width - (insets.right - insets.left);
  const int client_bottom = g.height - insets.bottom;
  const POINT ok{g.x + -insets.left + (client_width - (2 * 75 + 6)) / 2 + 75 / 2, g.y + client_bottom - 11 - 23 / 2};
  click(ok);
  const std::optional<int> code = question.Wait(20s);
  ASSERT_TRUE(code) << "the question did not end";
  EXPECT_EQ(*code, 0) << question.Err();
  EXPECT_NE(question.Out().find("answer: OK"), std::string::npos) << question.Out();
  const auto exported = zqwrev({"export", "--client", "9"});
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->find("T1"), std::string::npos) << "the tag was not deleted";
}

TEST_F(Desktop, ClosingTheQuestionsWindowIsItsCloseBox) {
  tag_a_field();
  Child question({ZQWREV_CLI, "delete", "--client", "9"}, desktop_env_, folder());
  const unsigned long box = wait_for_window("--classname", "^#32770$");
  ASSERT_NE(box, 0u) << "no message box appeared: " << question.Err();
  ASSERT_TRUE(AskWindowToClose(display_->name(), box));
  const std::optional<int> code = question.Wait(20s);
  ASSERT_TRUE(code) << "closing the window did not end the question";
  EXPECT_NE(question.Out().find("answer: Cancel"), std::string::npos) << question.Out();
  const auto exported = zqwrev({"export", "--client", "9"});
  ASSERT_TRUE(exported);
  EXPECT_NE(exported->find("T1"), std::string::npos) << "Cancel deleted the tag";
}

TEST_F(Desktop, AFixedAnswerAnswersWithoutShowingTheQuestion) {
  tag_a_field();
  Child question({ZQWREV_CLI, "delete", "--client", "9", "--answer", "cancel"}, desktop_env_, folder());
  const std::optional<int> code = question.Wait(20s);
  ASSERT_TRUE(code) << "the question waited though it was answered";
  EXPECT_NE(question.Out().find("answer: Cancel"), std::string::npos) << question.Out();
}

TEST_F(Desktop, ADisplayThatGoesAwayEndsTheQuestionWithCancel) {
  tag_a_field();
  Child question({ZQWREV_CLI, "delete", "--client", "9"}, desktop_env_, folder());
  ASSERT_NE(wait_for_window("--classname", "^#32770$"), 0u) << "no message box appeared: " << question.Err();
  display_->Stop();
  const std::optional<int> code = question.Wait(20s);
  ASSERT_TRUE(code) << "the question waited on a display that is gone";
  EXPECT_EQ(*code, 0) << question.Err();
  EXPECT_NE(question.Out().find("answer: Cancel"), std::string::npos) << question.Out();
  EXPECT_NE(question.Err().find("connection to the X display was lost"), std::string::npos) << question.Err();
}

}  // namespace
