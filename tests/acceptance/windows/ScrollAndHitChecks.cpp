// A window's own scroll bars (clamping, hiding or disabling when nothing is left to scroll) and
// the answers of WM_NCHITTEST over each part of a window.
#include "Harness.h"

namespace wincheck {
namespace {

// Reached from the window procedure through GWLP_USERDATA, so a test can tell that a scroll bar
// coming or going really resized the client area.
struct SizeLog {
  int sizes = 0;
  int last_width = 0;
};

// Only listens: each message, WM_SIZE included, still goes on to DefWindowProcA, whose handling of
// bars and hit tests is what the cases check.
LRESULT CALLBACK size_logger(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SIZE) {
    auto* log = reinterpret_cast<SizeLog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Null until make() has stored the pointer, so a WM_SIZE sent while CreateWindowExA is still
    // running is not counted.
    if (log) {
      ++log->sizes;
      log->last_width = LOWORD(lparam);
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Holds one window per test. The window keeps a raw pointer to log_, which stays valid because
// TearDown destroys the window before the fixture's members go.
class OwnWindow : public WindowCheck {
 protected:
  // Meant to be called once per test, since TearDown destroys only the window held last. Without
  // WS_VISIBLE in the style the window stays hidden; sizes, bars and hit tests work all the same.
  HWND make(DWORD style, DWORD ex_style = 0) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = size_logger;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AcceptanceOwnWindow";
    RegisterClassA(&wc);  // the second time it exists already
    window_ = CreateWindowExA(ex_style, "AcceptanceOwnWindow", "own", style, 100, 100, 300, 200, nullptr, nullptr,
                              wc.hInstance, nullptr);
    EXPECT_NE(nullptr, window_);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log_));
    return window_;
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }
  // A client rectangle starts at 0,0, so its right edge is the width.
  int client_width() const {
    RECT rc{};
    GetClientRect(window_, &rc);
    return rc.right;
  }
  HWND window_ = nullptr;
  SizeLog log_;
};

TEST_F(OwnWindow, SetScrollInfoClampsAndReturnsThePosition) {
  HWND w = make(WS_POPUP | WS_VSCROLL | WS_BORDER);
  // The highest position is max − (page − 1), with a page of 0 counting like 1. For −10 to 10 and
  // a page of 5 that is 10 − 4 = 6, so 100 is cut to 6.
  struct Case {
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int expected;
  } cases[] = {
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 90},  // max − page + 1
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 90, 90},
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, -3, 0},
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 0, 500, 99},  // no page: up to max
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 1, 500, 99},
      {SIF_RANGE | SIF_PAGE | SIF_POS, -10, 10, 5, 100, 6},  // a range below zero
      {SIF_RANGE | SIF_PAGE | SIF_POS, -10, 10, 5, -100, -10},
      {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50, 50},
      {SIF_PAGE, 0, 0, 60, 0, 40},   // the new page moves the old position
      {SIF_RANGE, 0, 69, 0, 0, 10},  // and so does the new range
      {SIF_POS, 0, 0, 0, 1000, 10},
  };
  // The order matters, because all rows act on the same bar and the last three set one member
  // each. Position 50 in 0 to 99 falls to 99 − 60 + 1 = 40 with the page of 60, then to 69 − 60 +
  // 1 = 10 with the range up to 69, which also stops 1000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SCROLLINFO info{sizeof(SCROLLINFO), c.mask, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(c.expected, SetScrollInfo(w, SB_VERT, &info, FALSE));
    EXPECT_EQ(c.expected, GetScrollPos(w, SB_VERT));
  }
  // Reads back what the last three rows left together: the page from one, the range from the next,
  // the position from the clamping.
  SCROLLINFO read{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &read));
  EXPECT_EQ(0, read.nMin);
  EXPECT_EQ(69, read.nMax);
  EXPECT_EQ(60u, read.nPage);
  EXPECT_EQ(10, read.nPos);
  EXPECT_EQ(10, read.nTrackPos);  // no drag going on: where the thumb is
  // Only the masked members are written.
  SCROLLINFO only_pos{sizeof(SCROLLINFO), SIF_POS, -7, -7, 7, 0, -7};
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &only_pos));
  EXPECT_EQ(-7, only_pos.nMin);
  EXPECT_EQ(7u, only_pos.nPage);
  EXPECT_EQ(-7, only_pos.nTrackPos);
  // An empty mask asks for no value, so the call reports failure.
  SCROLLINFO nothing{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &nothing));
}

TEST_F(OwnWindow, ABarWithNothingToScrollHidesOrWithDisableNoScrollStays) {
  HWND w = make(WS_POPUP | WS_BORDER);
  // Measured before any bar exists, as the width to return to once the bar is hidden.
  const int bare = client_width();
  SCROLLINFO needed{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
  SetScrollInfo(w, SB_VERT, &needed, TRUE);
  // No message loop runs in this test, so the new style, width and WM_SIZE must all have come
  // about inside the SetScrollInfo call.
  const int with_bar = client_width();
  EXPECT_LT(with_bar, bare);
  EXPECT_NE(0, GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(with_bar, log_.last_width);  // WM_SIZE told the new client width

  // The page covers the range: with SIF_DISABLENOSCROLL the bar stays (disabled).
  SCROLLINFO covered{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &covered, TRUE);
  EXPECT_EQ(with_bar, client_width());
  EXPECT_NE(0, GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);

  // Without it the bar goes and the client area grows again.
  const int sizes_before = log_.sizes;
  SCROLLINFO hidden{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &hidden, TRUE);
  EXPECT_EQ(bare, client_width());
  EXPECT_EQ(0, GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  EXPECT_GT(log_.sizes, sizes_before);
  EXPECT_EQ(bare, log_.last_width);

  // Equal limits hide the bar as well.
  SetScrollInfo(w, SB_VERT, &needed, TRUE);
  EXPECT_EQ(with_bar, client_width());
  SetScrollRange(w, SB_VERT, 5, 5, TRUE);
  EXPECT_EQ(bare, client_width());
}

TEST_F(OwnWindow, HitTestsNameEachPartOfTheWindow) {
  HWND w = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL);
  SCROLLINFO needed{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
  // Gives both bars something to scroll, so neither is hidden and each has an area to hit.
  SetScrollInfo(w, SB_VERT, &needed, TRUE);
  SetScrollInfo(w, SB_HORZ, &needed, TRUE);
  RECT outer{}, client{};
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  // The client area's far edges in screen coordinates: the vertical bar begins at right, the
  // horizontal one at bottom.
  const int right = origin.x + client.right, bottom = origin.y + client.bottom;
  const int bar = GetSystemMetrics(SM_CXVSCROLL), hbar = GetSystemMetrics(SM_CYHSCROLL);
  // About halfway between the window's top and the client area's, to land below the upper sizing
  // border: tops of 100 and 130 would give 116.
  const int caption_y = (outer.top + origin.y) / 2 + 1;
  // WM_NCHITTEST takes screen coordinates, and sending it returns the code directly, wherever the
  // mouse is.
  auto hit = [&](int x, int y) { return SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
  // A rectangle's right and bottom lie just outside it, hence the − 1 for the last pixel of a
  // border. The close box is sought 4 pixels in from the bar's outer edge, where the caption ends.
  struct Case {
    const char* part;
    int x, y;
    LRESULT code;
  } cases[] = {
      {"client", origin.x + 10, origin.y + 10, HTCLIENT},
      {"caption", (outer.left + outer.right) / 2, caption_y, HTCAPTION},
      {"close box", right + bar - 4, caption_y, HTCLOSE},
      {"vertical bar", right + bar / 2, origin.y + (bottom - origin.y) / 2, HTVSCROLL},
      {"horizontal bar", origin.x + (right - origin.x) / 2, bottom + hbar / 2, HTHSCROLL},
      {"left border", outer.left, (outer.top + outer.bottom) / 2, HTLEFT},
      {"right border", outer.right - 1, (outer.top + outer.bottom) / 2, HTRIGHT},
      {"bottom border", (outer.left + outer.right) / 2, outer.bottom - 1, HTBOTTOM},
      {"bottom right corner", outer.right - 1, outer.bottom - 1, HTBOTTOMRIGHT},
      {"outside", outer.right + 3, outer.bottom + 3, HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(c.code, hit(c.x, c.y));
  }
}

// Takes the same spot that gives HTLEFT with WS_THICKFRAME, the outermost left column at half
// height; without that style it must not offer resizing.
TEST_F(OwnWindow, AThinBorderIsNoSizingBorder) {
  HWND w = make(WS_POPUP | WS_BORDER);
  RECT outer{};
  GetWindowRect(w, &outer);
  const LRESULT code = SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(outer.left, (outer.top + outer.bottom) / 2));
  EXPECT_TRUE(code == HTBORDER || code == HTNOWHERE) << code;
  EXPECT_NE(HTLEFT, code);
}

}  // namespace
}  // namespace wincheck
