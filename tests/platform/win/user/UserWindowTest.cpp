// Windows, messages, painting and device input of the window system, driven through the
// public calls and the input source's device functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Drives the window system through its public calls and simulated mouse, wheel and keyboard input,
// then checks return values, window state and the messages that arrived. Windows of the two
// recording classes share one window procedure, which appends the messages it is interested in to
// a single global log. A test normally pumps away the messages left from creation, clears the log,
// acts, pumps again and compares the log with what it expects. Messages that a call sends directly
// are in the log when it returns, while device input and posted messages show up only once they
// are dispatched. The fixture resets the shared state before each test and destroys the top-level
// windows afterwards.
struct Seen {
  // May name a window already destroyed when the log is read, so tests compare it with handles
  // they kept.
  HWND window;
  UINT message;
  WPARAM wparam;
  // Kept raw; tests unpack it by message, for example the client width in the low word and the
  // height in the high word for WM_SIZE.
  LPARAM lparam;
};

// The log has to be reachable without an object, because a window procedure is a plain callback
// that gets no pointer to the test.
std::vector<Seen>& seen() {
  static std::vector<Seen> s;
  return s;
}

// Per-window answers a test can set: what WM_NCHITTEST, WM_ERASEBKGND... return.
std::map<HWND, LRESULT>& hit_answers() {
  static std::map<HWND, LRESULT> m;
  return m;
}

// Acts as the filter in front of the log. A message that is not listed here counts as zero in
// every test, so add it here before writing an expectation about it, above all one that expects
// none.
bool recorded(UINT m) {
  switch (m) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_NCCREATE:
    case WM_NCDESTROY:
    case WM_SIZE:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_SETCURSOR:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_KEYUP:
    case WM_MOUSELEAVE:
    case WM_ENABLE:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
    case WM_CLOSE:
    case WM_VSCROLL:
    case WM_NCLBUTTONDOWN:
    case WM_SHOWWINDOW:
    case WM_MOVE: return true;
    default: return false;
  }
}

LRESULT CALLBACK recording_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Logging comes before any handling, so messages sent while this one is handled land after it: a
  // wheel message passed from child to parent is logged for the child first.
  if (recorded(m)) seen().push_back(Seen{w, m, wp, lp});
  if (m == WM_NCHITTEST) {
    // Looks up with find rather than the index operator, which would insert a zero answer for each
    // window asked and keep DefWindowProc from doing its normal hit test.
    auto found = hit_answers().find(w);
    if (found != hit_answers().end()) return found->second;
  }
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    // The BeginPaint and EndPaint pair validates the window; without it the area would stay
    // invalid and WM_PAINT would be due again.
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class WindowSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window classes outlive a single test, and registering a taken name fails, so registration
    // happens once per process while the resets below run for each test.
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASSA wc{};
      wc.lpfnWndProc = recording_proc;
      wc.lpszClassName = "TestRecord";
      // A class brush given as a system colour is the colour index plus one, so that index zero is
      // not mistaken for a null brush.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
      RegisterClassA(&wc);
      // Reuses the same structure after the first registration, so the two classes differ only in
      // name and in accepting double clicks.
      wc.style = CS_DBLCLKS;
      wc.lpszClassName = "TestRecordDbl";
      RegisterClassA(&wc);
    }
    seen().clear();
    hit_answers().clear();
    ZqwClearInputScript();
    // Tests look at reports by index and count, so reports from an earlier test must not remain.
    ZqwClearInputReports();
  }
  void TearDown() override {
    // Some tests destroy their window themselves; the call then gets a stale handle and just
    // fails. Children are not listed, since they go with their parent.
    for (HWND w : made_) DestroyWindow(w);
    // Empties the queue so that messages left over from this test are not dispatched during the
    // next one.
    pump();
    ZqwClearInputScript();
  }
  // Takes r as screen edges and converts it to position and size: the default {100, 100, 400, 300}
  // gives a window 300 wide and 200 high at (100, 100). The handle is remembered for TearDown.
  HWND top(DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, const char* cls = "TestRecord",
           RECT r = RECT{100, 100, 400, 300}) {
    HWND w = CreateWindowExA(0, cls, "top", style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             nullptr, nullptr);
    made_.push_back(w);
    return w;
  }
  // Here r is relative to the parent's client area. The id travels in the menu parameter, which
  // CreateWindowExA reads as the control id for a WS_CHILD window.
  HWND child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, const char* cls = "TestRecord") {
    return CreateWindowExA(0, cls, "child", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  // Handles every message waiting (paints included) without asking for input.
  static void pump() {
    MSG msg;
    // PeekMessageA returns at once when nothing is waiting, and the limit of 10000 rounds keeps a
    // window that produces messages endlessly from hanging the test run.
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Gives the logged messages of one window in order of arrival. An empty list in only means no
  // filter; otherwise messages outside the list are dropped, which keeps unrelated ones from
  // breaking a comparison.
  static std::vector<UINT> messages_of(HWND w, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> out;
    for (const Seen& s : seen())
      if (s.window == w && (only.size() == 0 || std::find(only.begin(), only.end(), s.message) != only.end()))
        out.push_back(s.message);
    return out;
  }
  static int count(HWND w, UINT message) {
    return static_cast<int>(std::count_if(seen().begin(), seen().end(),
                                          [&](const Seen& s) { return s.window == w && s.message == message; }));
  }
  // The result is in screen coordinates, as the device functions expect: the default top window
  // gives (250, 200).
  static POINT centre_of(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void click(POINT p) {
    // Moves the clock well on first, so that two calls in a row at the same point are two single
    // clicks and not a double click.
    ZqwInputAdvanceClock(1000);
    ZqwInputMouseMove(p.x, p.y);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
    pump();
  }
  std::vector<HWND> made_;
};

TEST_F(WindowSystem, CreationAndDestructionSendTheirMessagesInOrder) {
  HWND parent = top();
  HWND kid = child(parent, 7, RECT{10, 10, 60, 40});
  HWND grandchild = child(kid, 8, RECT{1, 1, 20, 20});
  EXPECT_EQ((std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            messages_of(kid, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  EXPECT_EQ(kid, GetParent(grandchild));
  EXPECT_EQ(kid, GetDlgItem(parent, 7));
  EXPECT_EQ(nullptr, GetDlgItem(parent, 8));  // only direct children
  EXPECT_EQ(7, GetDlgCtrlID(kid));
  EXPECT_EQ(0, GetDlgCtrlID(parent));
  // Drops the creation messages, so the order collected below comes from the destruction alone.
  seen().clear();
  DestroyWindow(parent);
  // WM_DESTROY parent first, WM_NCDESTROY children first.
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : seen())
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.window, s.message);
  const std::vector<std::pair<HWND, UINT>> expected = {{parent, WM_DESTROY},     {kid, WM_DESTROY},
                                                       {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
                                                       {kid, WM_NCDESTROY},      {parent, WM_NCDESTROY}};
  EXPECT_EQ(expected, order);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(kid));
  // A stale handle is safe to ask.
  RECT r;
  EXPECT_FALSE(GetWindowRect(kid, &r));
  // Zero is also a normal answer to WM_USER; what matters is that sending to a destroyed window
  // returns.
  EXPECT_EQ(0, SendMessageA(kid, WM_USER, 0, 0));
  EXPECT_FALSE(PostMessageA(kid, WM_USER, 0, 0));
}

TEST_F(WindowSystem, CreateFailsWhenTheWindowRefuses) {
  static const auto refuse = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // Answering -1 to WM_CREATE makes CreateWindowExA destroy the half-made window and return
    // null.
    return m == WM_CREATE ? -1 : DefWindowProcA(w, m, wp, lp);
  };
  WNDCLASSA wc{};
  wc.lpfnWndProc = refuse;
  wc.lpszClassName = "TestRefuse";
  RegisterClassA(&wc);
  EXPECT_EQ(nullptr, CreateWindowExA(0, "TestRefuse", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  // The class exists here, so the failure comes from asking for a WS_CHILD window without a
  // parent.
  EXPECT_EQ(nullptr, CreateWindowExA(0, "TestRecord", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(0, RegisterClassA(&wc));  // the name is taken
}

TEST_F(WindowSystem, GeometryAndCoordinates) {
  HWND parent = top(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
  HWND kid = child(parent, 1, RECT{20, 30, 120, 80}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  RECT window, client;
  GetWindowRect(kid, &window);
  GetClientRect(kid, &client);
  EXPECT_EQ(100, window.right - window.left);
  EXPECT_EQ(98, client.right);  // a one-pixel border on each side
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  // The child was placed at (20, 30) in the parent's client area, so its window edge is that far
  // from the client origin on the screen, not from the parent's outer corner.
  EXPECT_EQ(origin.x + 20, window.left);
  EXPECT_EQ(origin.y + 30, window.top);
  POINT p{5, 6};
  MapWindowPoints(kid, parent, &p, 1);
  // The 1 is the child's border: its client point (5, 6) lies at (26, 37) in the parent's client
  // area.
  EXPECT_EQ(20 + 1 + 5, p.x);
  EXPECT_EQ(30 + 1 + 6, p.y);
  RECT adjusted{0, 0, 100, 50};
  AdjustWindowRectEx(&adjusted, WS_POPUP | WS_CAPTION, FALSE, 0);
  // The caption style brings a frame of 3 pixels on each side, so a client width of 100 needs a
  // window 106 wide.
  EXPECT_EQ(100 + 6, adjusted.right - adjusted.left);
  seen().clear();
  MoveWindow(kid, 0, 0, 50, 20, TRUE);
  EXPECT_EQ(1, count(kid, WM_SIZE));
  EXPECT_EQ(1, count(kid, WM_MOVE));
  const Seen size = *std::find_if(seen().begin(), seen().end(),
                                  [&](const Seen& s) { return s.window == kid && s.message == WM_SIZE; });
  // The new window is 50 by 20 and the border takes one pixel on each side, which leaves 48 by 18.
  EXPECT_EQ(48, LOWORD(size.lparam));  // the client width
  EXPECT_EQ(18, HIWORD(size.lparam));
}

TEST_F(WindowSystem, InvalidationsCoalesceIntoOnePaintThatValidates) {
  HWND w = top();
  // A new visible window is invalid as a whole; this paints it, so that only the invalidations
  // below are counted.
  pump();
  seen().clear();
  RECT a{0, 0, 10, 10}, b{50, 50, 60, 60};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
  // The update rectangle is the box around both areas: {0, 0, 10, 10} and {50, 50, 60, 60} give
  // {0, 0, 60, 60}.
  EXPECT_EQ(0, update.left);
  EXPECT_EQ(60, update.bottom);
  pump();
  EXPECT_EQ(1, count(w, WM_PAINT));
  EXPECT_EQ(0, count(w, WM_ERASEBKGND));  // no erase was asked for
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  seen().clear();
  // One erasing invalidation erases the whole area; a later non-erasing one keeps the flag.
  InvalidateRect(w, &a, TRUE);
  InvalidateRect(w, &b, FALSE);
  pump();
  EXPECT_EQ(1, count(w, WM_ERASEBKGND));
  EXPECT_EQ(1, count(w, WM_PAINT));
  EXPECT_FALSE(InvalidateRect(nullptr, nullptr, TRUE));  // not the whole desktop
}

TEST_F(WindowSystem, UpdateWindowPaintsOnlyWhenSomethingIsInvalid) {
  HWND w = top();
  pump();
  seen().clear();
  UpdateWindow(w);
  EXPECT_EQ(0, count(w, WM_PAINT));
  InvalidateRect(w, nullptr, FALSE);
  // Paints directly, without a message loop, so the count is already 1 before the pump.
  UpdateWindow(w);
  EXPECT_EQ(1, count(w, WM_PAINT));
  pump();
  // Still 1, because the direct paint left nothing invalid for the pump to find.
  EXPECT_EQ(1, count(w, WM_PAINT));
}

TEST_F(WindowSystem, ParentPaintsBeforeItsChildrenAndHiddenWindowsNever) {
  HWND parent = top();
  HWND kid = child(parent, 1, RECT{10, 10, 50, 50});
  HWND hidden = child(parent, 2, RECT{60, 10, 90, 50}, WS_CHILD);
  pump();
  seen().clear();
  // Only the parent is invalidated, yet the visible child inside the area is expected to paint as
  // well.
  InvalidateRect(parent, nullptr, TRUE);
  pump();
  std::vector<HWND> painted;
  for (const Seen& s : seen())
    if (s.message == WM_PAINT) painted.push_back(s.window);
  EXPECT_EQ((std::vector<HWND>{parent, kid}), painted);
  EXPECT_EQ(0, count(hidden, WM_PAINT));
}

TEST_F(WindowSystem, AWindowThatNeverValidatesDoesNotHangTheLoop) {
  static const auto lazy = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    return m == WM_PAINT ? 0 : DefWindowProcA(w, m, wp, lp);  // a fault: never validates
  };
  WNDCLASSA wc{};
  wc.lpfnWndProc = lazy;
  wc.lpszClassName = "TestLazy";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "TestLazy", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // Created without top(), so it has to be listed by hand to be destroyed in TearDown.
  made_.push_back(w);
  pump();  // ends
  RECT update;
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  // The pump stops after its limit in any case, so the evidence is the empty update rectangle and
  // this report. The assertion also guards the index count minus one below.
  ASSERT_GE(ZqwInputReportCount(), 1u);
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(ZqwInputReportCount() - 1), "did not validate"));
}

TEST_F(WindowSystem, SetCursorComesBeforeTheMouseMessageAndDisabledWindowsGetNoInput) {
  HWND parent = top();
  HWND kid = child(parent, 1, RECT{10, 10, 110, 60});
  pump();
  seen().clear();
  click(centre_of(kid));
  // The move, the press and the release each bring a WM_SETCURSOR of their own just before them.
  EXPECT_EQ((std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}),
            messages_of(kid, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // The point comes in client coordinates.
  const Seen down =
      *std::find_if(seen().begin(), seen().end(), [&](const Seen& s) { return s.message == WM_LBUTTONDOWN; });
  // The child is 100 by 50 without a border, so its centre is (50, 25) in its own client area.
  EXPECT_EQ(50, GET_X_LPARAM(down.lparam));
  EXPECT_EQ(25, GET_Y_LPARAM(down.lparam));
  // A disabled child is passed over: its parent gets the click.
  EnableWindow(kid, FALSE);
  seen().clear();
  click(centre_of(kid));
  EXPECT_EQ(0, count(kid, WM_LBUTTONDOWN));
  EXPECT_EQ(1, count(parent, WM_LBUTTONDOWN));
  // A disabled top-level window gets nothing at all.
  EnableWindow(parent, FALSE);
  seen().clear();
  click(centre_of(parent));
  EXPECT_EQ(0, count(parent, WM_LBUTTONDOWN));
}

TEST_F(WindowSystem, TransparentHitsFallThroughToTheWindowBelow) {
  HWND parent = top();
  HWND kid = child(parent, 1, RECT{10, 10, 110, 60});
  // Makes recording_proc answer the child's hit test with HTTRANSPARENT, so the search for a
  // target goes on to the parent.
  hit_answers()[kid] = HTTRANSPARENT;
  pump();
  seen().clear();
  click(centre_of(kid));
  EXPECT_EQ(0, count(kid, WM_LBUTTONDOWN));
  EXPECT_EQ(1, count(parent, WM_LBUTTONDOWN));
}

TEST_F(WindowSystem, DoubleClicksNeedTheClassStyleAndTheTime) {
  HWND plain = top(WS_POPUP | WS_VISIBLE, "TestRecord", RECT{0, 0, 100, 100});
  HWND doubles = top(WS_POPUP | WS_VISIBLE, "TestRecordDbl", RECT{200, 0, 300, 100});
  pump();
  // Queues both clicks before pumping, with pause as the only clock time between the first release
  // and the second press. The leading advance separates the pair from earlier clicks.
  auto double_click = [](POINT p, DWORD pause) {
    ZqwInputAdvanceClock(1000);
    ZqwInputMouseMove(p.x, p.y);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
    ZqwInputAdvanceClock(pause);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
    pump();
  };
  seen().clear();
  double_click(centre_of(doubles), 0);
  // The double click replaces the second press; it does not come in addition to it.
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
            messages_of(doubles, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}));
  seen().clear();
  double_click(centre_of(plain), 0);
  // WM_LBUTTONDBLCLK stays in the filter although none is expected, so that an unwanted one would
  // make the comparison fail.
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            messages_of(plain, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}));
  seen().clear();
  double_click(centre_of(doubles), 600);  // too slow
  EXPECT_EQ(0, count(doubles, WM_LBUTTONDBLCLK));
}

TEST_F(WindowSystem, CaptureGetsThePointerEverywhere) {
  HWND a = top(WS_POPUP | WS_VISIBLE, "TestRecord", RECT{0, 0, 100, 100});
  HWND b = top(WS_POPUP | WS_VISIBLE, "TestRecord", RECT{200, 0, 300, 100});
  pump();
  SetCapture(a);
  seen().clear();
  click(centre_of(b));
  EXPECT_EQ(0, count(b, WM_LBUTTONDOWN));
  ASSERT_EQ(1, count(a, WM_LBUTTONDOWN));
  const Seen down =
      *std::find_if(seen().begin(), seen().end(), [&](const Seen& s) { return s.message == WM_LBUTTONDOWN; });
  // The click is at (250, 50) on the screen and a starts at (0, 0) without a frame, so x arrives
  // as 250 although a is only 100 wide.
  EXPECT_GT(GET_X_LPARAM(down.lparam), 100);  // outside its client area
  EXPECT_EQ(0, count(a, WM_SETCURSOR));
  seen().clear();
  ReleaseCapture();
  // No pump comes between, so the message must have been sent by ReleaseCapture itself.
  EXPECT_EQ(1, count(a, WM_CAPTURECHANGED));
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(WindowSystem, TheWheelGoesToTheFocusAndBubblesUp) {
  HWND parent = top();
  HWND kid = child(parent, 1, RECT{10, 10, 110, 60});
  SetFocus(kid);
  pump();
  seen().clear();
  ZqwInputWheel(-WHEEL_DELTA);
  pump();
  ASSERT_EQ(1, count(kid, WM_MOUSEWHEEL));
  ASSERT_EQ(1, count(parent, WM_MOUSEWHEEL));  // the child left it to DefWindowProc
  // Finds the child's message: it was logged before DefWindowProc passed the wheel on to the
  // parent.
  const Seen wheel =
      *std::find_if(seen().begin(), seen().end(), [&](const Seen& s) { return s.message == WM_MOUSEWHEEL; });
  EXPECT_EQ(-WHEEL_DELTA, GET_WHEEL_DELTA_WPARAM(wheel.wparam));
}

TEST_F(WindowSystem, FocusMessagesAndKeys) {
  HWND parent = top();
  HWND a = child(parent, 1, RECT{0, 0, 10, 10});
  HWND b = child(parent, 2, RECT{20, 0, 30, 10});
  SetFocus(a);
  seen().clear();
  EXPECT_EQ(a, SetFocus(b));
  ASSERT_EQ(2u, seen().size());
  EXPECT_EQ(WM_KILLFOCUS, seen()[0].message);
  EXPECT_EQ(a, seen()[0].window);
  // Each focus message names the other window: the one gaining the focus in WM_KILLFOCUS, the one
  // losing it in WM_SETFOCUS.
  EXPECT_EQ(reinterpret_cast<WPARAM>(b), seen()[0].wparam);
  EXPECT_EQ(WM_SETFOCUS, seen()[1].message);
  EXPECT_EQ(reinterpret_cast<WPARAM>(a), seen()[1].wparam);
  seen().clear();
  SetFocus(b);  // already there: nothing
  EXPECT_TRUE(seen().empty());
  // Keys go to the focus; the character follows its key down.
  ZqwInputKey(VK_SHIFT, TRUE, 0);
  ZqwInputKey('A', TRUE, 'A');
  ZqwInputKey('A', FALSE, 0);
  ZqwInputKey(VK_SHIFT, FALSE, 0);
  MSG msg;
  // Written out instead of calling pump(), because the key state has to be checked between two
  // messages.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == 'A') {
      // Shift is already released at the device here. GetKeyState goes by the messages taken from
      // the queue so far, so it still reports the key down, shown by a negative value.
      EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // Shift brings a key down and a key up but no character, hence two WM_KEYDOWN in a row before
  // the one WM_CHAR.
  EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}),
            messages_of(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  auto character = std::find_if(seen().begin(), seen().end(), [](const Seen& s) { return s.message == WM_CHAR; });
  ASSERT_NE(seen().end(), character);
  EXPECT_EQ(static_cast<WPARAM>('A'), character->wparam);
  // A program's own key message is translated with a US layout.
  seen().clear();
  // Posted by the program, so no character came with it from the device; TranslateMessage in the
  // pump has to derive it from the key code.
  PostMessageA(b, WM_KEYDOWN, '7', 0);
  pump();
  character = std::find_if(seen().begin(), seen().end(), [](const Seen& s) { return s.message == WM_CHAR; });
  ASSERT_NE(seen().end(), character);
  EXPECT_EQ(static_cast<WPARAM>('7'), character->wparam);
}

// Regression: a window that had the focus when it was disabled went on taking typed keys.
TEST_F(WindowSystem, ADisabledWindowTakesNoKeysAlsoWhenItHadTheFocus) {
  HWND parent = top();
  HWND a = child(parent, 1, RECT{0, 0, 10, 10});
  HWND b = child(parent, 2, RECT{20, 0, 30, 10});
  auto type_a_key = [] {
    ZqwInputKey('K', TRUE, 'k');
    ZqwInputKey('K', FALSE, 0);
    pump();
  };
  SetFocus(a);
  pump();
  seen().clear();
  // Disabling the focus window takes the focus away before EnableWindow returns.
  EnableWindow(a, FALSE);
  EXPECT_EQ(nullptr, GetFocus());
  EXPECT_EQ(1, count(a, WM_KILLFOCUS));
  type_a_key();
  EXPECT_TRUE(messages_of(a, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}).empty());
  // Nor can it be given the focus again while it is disabled.
  EXPECT_EQ(nullptr, SetFocus(a));
  // This check is the decisive one: SetFocus returns the previous focus, which was null already,
  // so its result alone would not tell success from refusal.
  EXPECT_EQ(nullptr, GetFocus());

  // A focus window inside a parent that becomes disabled keeps the focus, as on Windows, but
  // neither its keys nor the characters they type reach it.
  SetFocus(b);
  pump();
  EnableWindow(parent, FALSE);
  EXPECT_EQ(b, GetFocus());
  seen().clear();
  type_a_key();
  EXPECT_TRUE(messages_of(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}).empty());
  // A program's own posted key still arrives: only device input is held back.
  PostMessageA(b, WM_CHAR, 'p', 0);
  pump();
  EXPECT_EQ(1, count(b, WM_CHAR));
  // The focus never left b, so enabling the parent is enough for keys to arrive again without
  // another SetFocus.
  EnableWindow(parent, TRUE);
  seen().clear();
  type_a_key();
  EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}), messages_of(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(WindowSystem, EnableAndShowReturnThePreviousState) {
  HWND w = top();
  seen().clear();
  // EnableWindow returns whether the window was disabled before, so FALSE here is not a failure.
  EXPECT_EQ(FALSE, EnableWindow(w, FALSE));  // it was enabled
  EXPECT_EQ(TRUE, EnableWindow(w, FALSE));   // it was disabled
  // The second call changed nothing and therefore sent no further WM_ENABLE.
  EXPECT_EQ(1, count(w, WM_ENABLE));
  EXPECT_GE(count(w, WM_CANCELMODE), 1);
  EXPECT_EQ(TRUE, EnableWindow(w, TRUE));
  // ShowWindow likewise returns the earlier visibility: TRUE for the first hide, FALSE for the
  // second.
  EXPECT_EQ(TRUE, ShowWindow(w, SW_HIDE));
  EXPECT_EQ(FALSE, ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
  HWND kid = child(w, 1, RECT{0, 0, 10, 10});
  EXPECT_FALSE(IsWindowVisible(kid));  // its parent is hidden
  ShowWindow(w, SW_SHOW);
  // The child kept its own WS_VISIBLE style all along; showing the parent is what makes it count
  // as visible.
  EXPECT_TRUE(IsWindowVisible(kid));
}

TEST_F(WindowSystem, ScrollBarsShowWhenNeededAndChangeTheClientArea) {
  HWND w = top(WS_POPUP | WS_VISIBLE | WS_VSCROLL, "TestRecord", RECT{0, 0, 200, 200});
  RECT client;
  GetClientRect(w, &client);
  // The bar takes 16 pixels out of the client area, which leaves 184.
  EXPECT_EQ(200 - 16, client.right);
  seen().clear();
  SCROLLINFO none{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  SetScrollInfo(w, SB_VERT, &none, TRUE);  // nothing to scroll: the bar goes
  GetClientRect(w, &client);
  EXPECT_EQ(200, client.right);
  EXPECT_EQ(1, count(w, WM_SIZE));
  // The range 0 to 300 is larger than the page of 200, so the bar returns and the client area
  // shrinks, which brings the second WM_SIZE.
  SCROLLINFO some{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 300, 200, 0, 0};
  SetScrollInfo(w, SB_VERT, &some, TRUE);
  GetClientRect(w, &client);
  EXPECT_EQ(200 - 16, client.right);
  EXPECT_EQ(2, count(w, WM_SIZE));
  // A page of 50 covers the range 0 to 10, which would normally remove the bar;
  // SIF_DISABLENOSCROLL keeps it, so the width stays 184.
  SCROLLINFO keep{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 10, 50, 0, 0};
  SetScrollInfo(w, SB_VERT, &keep, TRUE);  // kept, disabled
  GetClientRect(w, &client);
  EXPECT_EQ(200 - 16, client.right);
}

TEST_F(WindowSystem, ClickingTheShaftAndDraggingTheThumbSendScrollCodes) {
  HWND w = top(WS_POPUP | WS_VISIBLE | WS_VSCROLL, "TestRecord", RECT{0, 0, 200, 216});
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &info, TRUE);
  pump();
  seen().clear();
  // The bar spans x from 184 to 200, so 192 is its middle. The position is 0, which puts the thumb
  // at the top and y = 180 well below it.
  click(POINT{192, 200 - 20});  // the shaft below the thumb
  std::vector<WORD> codes;
  for (const Seen& s : seen())
    if (s.message == WM_VSCROLL) codes.push_back(LOWORD(s.wparam));
  EXPECT_EQ((std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}), codes);
  seen().clear();
  codes.clear();
  // Drag the thumb (at the top) down by 100 pixels.
  ZqwInputAdvanceClock(1000);
  ZqwInputMouseMove(192, 20);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  // Moves in two steps, so that tracking has to follow the pointer from the point of the press.
  ZqwInputMouseMove(192, 70);
  ZqwInputMouseMove(192, 120);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  pump();
  int last_track = -1;
  for (const Seen& s : seen()) {
    if (s.message != WM_VSCROLL) continue;
    codes.push_back(LOWORD(s.wparam));
    if (LOWORD(s.wparam) == SB_THUMBTRACK) last_track = HIWORD(s.wparam);
  }
  // Also guards the index size minus two below, which would wrap around on an empty list.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(SB_THUMBTRACK, codes.front());
  EXPECT_EQ(SB_THUMBPOSITION, codes[codes.size() - 2]);
  EXPECT_EQ(SB_ENDSCROLL, codes.back());
  // Range 0 to 999 with a page of 100 leaves positions 0 to 900. Even over the full height of 216
  // pixels, a drag of 100 is about 416 of them, and arrows and thumb shorten the way further.
  EXPECT_GT(last_track, 400);
  EXPECT_EQ(0, GetScrollPos(w, SB_VERT));  // the bar never moves itself
}

TEST_F(WindowSystem, DraggingTheCaptionMovesTheWindowAndTheCloseBoxCloses) {
  HWND w = top(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
  pump();
  RECT before;
  GetWindowRect(w, &before);
  ZqwInputAdvanceClock(1000);
  ZqwInputMouseMove(before.left + 40, before.top + 10);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  ZqwInputMouseMove(before.left + 70, before.top + 30);
  ZqwInputMouseMove(before.left + 90, before.top + 60);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  pump();
  RECT after;
  GetWindowRect(w, &after);
  // The press was at (+40, +10) and the release at (+90, +60), so the window moves by 50 both
  // ways; the stop between them must not add to that.
  EXPECT_EQ(before.left + 50, after.left);
  EXPECT_EQ(before.top + 50, after.top);
  // Close box: a press and release over it closes; released elsewhere it does not.
  seen().clear();
  ZqwInputAdvanceClock(1000);
  // Steps over the 3-pixel frame, then 10 left and 9 down, to land inside the close box.
  ZqwInputMouseMove(after.right - 3 - 10, after.top + 3 + 9);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
  ZqwInputMouseMove(after.left + 50, after.top + 60);
  ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
  pump();
  EXPECT_TRUE(IsWindow(w));
  // The rectangle in after still holds, because the press on the close box did not move the
  // window.
  click(POINT{after.right - 3 - 10, after.top + 3 + 9});
  EXPECT_EQ(1, count(w, WM_CLOSE));
  // recording_proc leaves WM_CLOSE to DefWindowProc, which destroys the window.
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowSystem, MouseLeaveFollowsATrackedWindow) {
  HWND a = top(WS_POPUP | WS_VISIBLE, "TestRecord", RECT{0, 0, 100, 100});
  HWND b = top(WS_POPUP | WS_VISIBLE, "TestRecord", RECT{200, 0, 300, 100});
  // Brings the pointer over a before tracking is requested, so that there is something to leave.
  ZqwInputMouseMove(50, 50);
  pump();
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, a, HOVER_DEFAULT};
  EXPECT_TRUE(TrackMouseEvent(&track));
  seen().clear();
  ZqwInputMouseMove(60, 50);
  pump();
  // Moving within the tracked window is not leaving it.
  EXPECT_EQ(0, count(a, WM_MOUSELEAVE));
  ZqwInputMouseMove(250, 50);
  pump();
  EXPECT_EQ(1, count(a, WM_MOUSELEAVE));
  EXPECT_EQ(1, count(b, WM_MOUSEMOVE));
}

TEST_F(WindowSystem, GetMessageEndsWhenTheInputRunsOut) {
  HWND w = top();
  pump();
  ZqwSetInputScript("wait 10\n", nullptr, 0);
  MSG msg;
  // Bounds the loop, so that a GetMessageA that never reports the end fails the test instead of
  // hanging it.
  int rounds = 0;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0 && ++rounds < 1000) DispatchMessageA(&msg);
  EXPECT_LT(rounds, 1000);
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
  ASSERT_GE(ZqwInputReportCount(), 1u);
  // SetUp cleared the reports, so index 0 is the first one since this test began.
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "message loop"));
  (void)w;
}

}  // namespace

// A CBT hook goes on along the chain with CallNextHookEx, whatever handle it passes: its own,
// none, or one it does not hold (the system ignores the handle). Each hook of the chain is
// called once per window made, newest first; before, a hook passing none started the chain
// again and never returned.
TEST_F(WindowSystem, EveryHookIsCalledOnceNewestFirstWhateverHandleItPassesOn) {
  enum class Passes { kItsOwn, kNone, kAnother };
  // Static, like the two below, because a hook procedure is a plain function pointer and its
  // lambda cannot capture locals.
  static std::vector<int> calls;
  static HHOOK handles[3] = {};
  static Passes passes = Passes::kItsOwn;
  struct Case {
    Passes passes;
    const char* what;
  };
  for (const Case& c : {Case{Passes::kItsOwn, "its own handle"}, Case{Passes::kNone, "no handle"},
                        Case{Passes::kAnother, "another hook's handle"}}) {
    SCOPED_TRACE(c.what);
    passes = c.passes;
    calls.clear();
    static constexpr auto pass_on = [](int which, int code, WPARAM wparam, LPARAM lparam) -> LRESULT {
      // CBT hooks are called for other events too, such as focus changes, so only window creation
      // is counted.
      if (code == HCBT_CREATEWND) calls.push_back(which);
      // handles[0] belongs to the oldest hook. A chain that followed the handle literally would
      // end after hook 2 passed it on, giving {2} instead of {2, 1, 0}.
      HHOOK handle = passes == Passes::kItsOwn ? handles[which] : passes == Passes::kNone ? nullptr : handles[0];
      return CallNextHookEx(handle, code, wparam, lparam);
    };
    // Each hook needs a lambda of its own, since the callback receives nothing that says which
    // hook it is; the index is fixed in the body.
    handles[0] = SetWindowsHookExA(
        WH_CBT, [](int code, WPARAM w, LPARAM l) -> LRESULT { return pass_on(0, code, w, l); }, nullptr, 0);
    handles[1] = SetWindowsHookExA(
        WH_CBT, [](int code, WPARAM w, LPARAM l) -> LRESULT { return pass_on(1, code, w, l); }, nullptr, 0);
    handles[2] = SetWindowsHookExA(
        WH_CBT, [](int code, WPARAM w, LPARAM l) -> LRESULT { return pass_on(2, code, w, l); }, nullptr, 0);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 0}));
    // The hooks must go before the next case, or its window would pass through the old ones as
    // well and log extra calls.
    for (HHOOK h : handles) EXPECT_TRUE(UnhookWindowsHookEx(h));
  }
}
