// The icon button and the off-screen DC: what they draw, pixel by pixel, on memory DCs.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <vector>

#include "kits/CIconButton.h"
#include "kits/COffscreenDC.h"
#include "win/dlgtemplate.h"

namespace {

constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 215);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// Converts a COLORREF, with red in the lowest byte, to the layout of 32-bit bitmap pixels, with
// red in the third byte: RGB(100, 40, 230) becomes 0x6428E6.
DWORD pixel(COLORREF c) { return (static_cast<DWORD>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A 4 x 4 image: cyan (the key) in the first column, (100, 40, 230) elsewhere.
HBITMAP make_image() {
  std::vector<DWORD> bits(16, pixel(RGB(100, 40, 230)));
  // Index y * 4 is the first pixel of each row of four.
  for (int y = 0; y < 4; ++y) bits[static_cast<size_t>(y * 4)] = pixel(kCyan);
  // The caller owns the returned bitmap and has to delete it.
  return ::CreateBitmap(4, 4, 1, 32, bits.data());
}

constexpr zqw::dlg::Item kItems[] = {
    {"BUTTON", "Go to", 1, BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 60, 22},
    {"BUTTON", "Other", 2, BS_PUSHBUTTON | WS_TABSTOP, 7, 40, 60, 22},
};
constexpr zqw::dlg::Dialog kDialog{"Kit", WS_POPUP | WS_CAPTION | DS_SETFONT, 10, 10, 80, 70, "MS Shell Dlg", 8,
                                   kItems};
// Laid out at compile time and aligned to a DWORD boundary, as dialog templates require.
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

class IconButton : public ::testing::Test {
 protected:
  void SetUp() override {
    // The button's high contrast state follows this variable, so a value set outside the tests
    // would change the colours they expect.
    unsetenv("ZQW_HIGH_CONTRAST");
    ASSERT_TRUE(dialog_.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(kTemplate.data())));
    // The dialog comes first because the button's window is created from its template; only then
    // is there something to subclass.
    ASSERT_TRUE(button_.SubclassDlgItem(1, &dialog_));
    HBITMAP image = make_image();
    ASSERT_TRUE(button_.SetBitmaps(image, kCyan, FALSE));
    ::DeleteObject(image);  // the button keeps copies
    for (auto look : {CIconButton::LOOK_POINTER_OVER, CIconButton::LOOK_POINTER_AWAY, CIconButton::LOOK_FOCUSED})
      button_.SetBackgroundColour(look, kYellow, FALSE);
    button_.SetCaptionColour(CIconButton::LOOK_POINTER_OVER, kNavy, FALSE);
    button_.SetCaptionColour(CIconButton::LOOK_FOCUSED, kNavy, FALSE);
    button_.SetCaptionFormat(DT_WORDBREAK, FALSE);
  }
  void TearDown() override {
    // Repeated here because a failed ASSERT in the high contrast test would leave the variable set
    // for the tests that follow.
    unsetenv("ZQW_HIGH_CONTRAST");
    dialog_.DestroyWindow();
  }

  // Draws the button into a memory DC as the window system would, and gives its pixels.
  std::vector<DWORD> draw(UINT state, RECT* rect = nullptr) {
    RECT r;
    button_.GetClientRect(&r);
    if (rect) *rect = r;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP surface = ::CreateBitmap(r.right, r.bottom, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, surface);
    // Filled in by hand with the fields of a WM_DRAWITEM request. `state` carries the ODS_ flags
    // that the tests vary, and the rectangle is the button's whole client area.
    DRAWITEMSTRUCT draw{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, state, button_.m_hWnd, dc, r, 0};
    button_.DrawItem(&draw);
    std::vector<DWORD> pixels(static_cast<size_t>(r.right) * r.bottom);
    ::SelectObject(dc, old);
    ::GetBitmapBits(surface, static_cast<LONG>(pixels.size() * 4), pixels.data());
    ::DeleteObject(surface);
    ::DeleteDC(dc);
    // Remembered for at() and find(), which turn positions into indices with it; both therefore
    // need a draw() before them.
    width_ = r.right;
    return pixels;
  }
  DWORD at(const std::vector<DWORD>& p, int x, int y) const { return p[static_cast<size_t>(y * width_ + x)]; }
  // Where the image's second column lies: its colour decides the look.
  bool find(const std::vector<DWORD>& p, DWORD value, POINT* where = nullptr) const {
    // The pixels lie row by row from the top, so the first match is the leftmost matching pixel of
    // the highest row that has one. The test of the key colour relies on this when it looks one
    // pixel further left.
    for (size_t i = 0; i < p.size(); ++i)
      if (p[i] == value) {
        if (where) *where = POINT{static_cast<LONG>(i % width_), static_cast<LONG>(i / width_)};
        return true;
      }
    return false;
  }

  CDialog dialog_;
  CIconButton button_;
  int width_ = 0;
};

TEST_F(IconButton, BecomesOwnerDrawnWhenAttached) {
  // The template made it an ordinary push button, so the change comes from attaching. The mask is
  // needed because the button type is a number and not a flag.
  EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button_.GetStyle() & BS_TYPEMASK);
}

TEST_F(IconButton, TheThreeImagesAndTheKeyColour) {
  POINT where{};
  const std::vector<DWORD> normal = draw(0);
  ASSERT_TRUE(find(normal, pixel(RGB(100, 40, 230)), &where));
  // The key column shows the background instead.
  EXPECT_EQ(pixel(kYellow), at(normal, where.x - 1, where.y));
  EXPECT_FALSE(find(normal, pixel(kCyan)));
  // Pressed: each channel between 51 and 204 loses a quarter (100 -> 75); 40 and 230 stay.
  const std::vector<DWORD> pressed = draw(ODS_SELECTED);
  EXPECT_TRUE(find(pressed, pixel(RGB(75, 40, 230))));
  EXPECT_FALSE(find(pressed, pixel(RGB(100, 40, 230))));
  // Disabled: a faded grey.
  const std::vector<DWORD> disabled = draw(ODS_DISABLED);
  const DWORD luminance = (100 * 299 + 40 * 587 + 230 * 114) / 1000;
  // The luminance is 79600 / 1000 = 79, and half of it is 39, so the expected grey is 128 + 39 =
  // 167 in all three channels.
  const DWORD grey = 128 + luminance / 2;
  EXPECT_TRUE(find(disabled, (grey << 16) | (grey << 8) | grey));
  EXPECT_FALSE(find(disabled, pixel(RGB(100, 40, 230))));
}

// Text is drawn smoothed: its darkest pixels show its colour, more or less.
bool has_navy_text(const std::vector<DWORD>& p) {
  for (DWORD v : p) {
    const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    // Smoothing mixes the text with its background, so a range is accepted instead of the exact
    // navy. The limit of 60 on red keeps out the image, whose red is 100 or, darkened, 75; the gap
    // between blue and red keeps out black and grey.
    if (r < 60 && g < 60 && b > 100 && b - r > 60) return true;
  }
  return false;
}

TEST_F(IconButton, CaptionColoursFollowTheLook) {
  EXPECT_FALSE(has_navy_text(draw(0)));  // pointer away: the default caption colour
  EXPECT_TRUE(has_navy_text(draw(ODS_FOCUS)));
  EXPECT_EQ(kNavy, button_.GetCaptionColour(CIconButton::LOOK_FOCUSED));
  EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), button_.GetCaptionColour(CIconButton::LOOK_POINTER_AWAY));
}

TEST_F(IconButton, TheFocusRectangleWhenFocused) {
  RECT r;
  const std::vector<DWORD> focused = draw(ODS_FOCUS, &r);
  const std::vector<DWORD> plain = draw(0);
  // Along the focus rectangle's top edge (3 pixels in) some pixels differ from the plain look.
  int differing = 0;
  for (int x = 3; x < r.right - 3; ++x)
    if (at(focused, x, 3) != at(plain, x, 3)) ++differing;
  // The focus rectangle is a dotted pattern, so not every pixel changes; more than a third of the
  // r.right - 6 examined must.
  EXPECT_GT(differing, (r.right - 6) / 3);
  button_.SetDrawFocusRect(FALSE, FALSE);
  const std::vector<DWORD> without = draw(ODS_FOCUS);
  // With the rectangle switched off, the focused look has to match the plain one along the whole
  // row.
  for (int x = 3; x < r.right - 3; ++x) EXPECT_EQ(at(plain, x, 3), at(without, x, 3));
}

TEST_F(IconButton, HighContrastUsesTheSystemColours) {
  setenv("ZQW_HIGH_CONTRAST", "1", 1);
  ASSERT_TRUE(CIconButton::IsHighContrast());
  const std::vector<DWORD> pixels = draw(ODS_FOCUS);
  EXPECT_FALSE(find(pixels, pixel(kYellow)));
  EXPECT_FALSE(has_navy_text(pixels));
  // The sample lies one pixel in from the left edge, halfway down: the number of pixels divided by
  // the width is the height.
  EXPECT_EQ(pixel(::GetSysColor(COLOR_BTNFACE)), at(pixels, 1, pixels.size() / width_ / 2));
  unsetenv("ZQW_HIGH_CONTRAST");
  EXPECT_FALSE(CIconButton::IsHighContrast());
  // The colours set in SetUp were only passed over, not lost: they return as soon as the mode is
  // off.
  EXPECT_TRUE(find(draw(0), pixel(kYellow)));
}

TEST_F(IconButton, ThePointerOverLookComesAndGoes) {
  // The pointer can only reach a window that is shown; the other tests draw straight into a memory
  // DC and do not need this.
  dialog_.ShowWindow(SW_SHOW);
  RECT r;
  button_.GetWindowRect(&r);
  ZqwInputMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_TRUE(button_.IsPointerOver());
  EXPECT_EQ(CIconButton::LOOK_POINTER_OVER, button_.CurrentLook());
  // The state passed is 0, so the darker image (100 turned into 75) comes from the button's own
  // record of the pointer and not from the draw request.
  EXPECT_TRUE(find(draw(0), pixel(RGB(75, 40, 230))));  // the darker image while the pointer is over it
  // The point is above and to the left of the button. The loop that follows delivers the messages
  // by which the button learns that the pointer has left.
  ZqwInputMouseMove(r.left - 200, r.top - 200);
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_FALSE(button_.IsPointerOver());
}

TEST_F(IconButton, AMissingBitmapKeepsTheImages) {
  EXPECT_FALSE(button_.SetBitmaps(99999u, kCyan));
  // A failed load must not discard the images already set.
  EXPECT_TRUE(find(draw(0), pixel(RGB(100, 40, 230))));
}

TEST(OffscreenDC, FillsWhiteAndCopiesItsAreaOnlyAtTheEnd) {
  HDC target = ::CreateCompatibleDC(nullptr);
  HBITMAP surface = ::CreateBitmap(60, 60, 1, 32, nullptr);
  HGDIOBJ old = ::SelectObject(target, surface);
  CDC dc;
  dc.Attach(target);
  // Red sets the untouched target apart from the white that the off-screen DC starts with.
  dc.FillSolidRect(0, 0, 60, 60, RGB(255, 0, 0));
  {
    const CRect area(10, 10, 50, 50);
    // The copy to `dc` happens in this object's destructor, so the checks inside the block see the
    // target unchanged and those after it see the result.
    COffscreenDC offscreen(&dc, &area);
    ASSERT_TRUE(offscreen.IsOffscreen());
    offscreen.SetPixel(20, 20, RGB(0, 0, 255));      // in the target's coordinates
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(20, 20));  // nothing shows yet
    EXPECT_EQ(RGB(255, 255, 255), offscreen.GetPixel(30, 30));
  }
  EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(20, 20));
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(30, 30));
  // The area's left and top edges belong to it, so (10, 10) is white, while (50, 50) is already
  // outside.
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(10, 10));
  EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(50, 50));  // outside the area
  EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(5, 30));
  {
    // Without a rectangle it covers the target's clip box.
    dc.IntersectClipRect(0, 0, 30, 30);
    COffscreenDC offscreen(&dc);
    EXPECT_EQ(CRect(0, 0, 30, 30), offscreen.Area());
  }
  // This pixel lay outside the first area and was still red, so the white comes from the second
  // copy.
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(5, 5));
  // The test deletes the DC itself below, so the wrapper has to let go of it first, or its
  // destructor would delete it a second time.
  dc.Detach();
  ::SelectObject(target, old);
  ::DeleteObject(surface);
  ::DeleteDC(target);
}

}  // namespace
