// A list control inside a modeless dialog, laid out with fixed font metrics (every character
// `advance` pixels wide, every line 16 high), driven with device input (pointer, buttons,
// keys, wheel) through the dialog manager as a modal loop would, with every notification the
// dialog hears kept in order. Also: captures of the control as pixels, and small image lists
// of solid squares whose pixels are easy to find.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>
#include <win/FixedMetricsDC.h>
#include <win/capture.h>
#include <win/dlgtemplate.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/MarkupListCtrl.h"
#include "zqwres/HostResources.h"

namespace markup_list_test {

inline constexpr UINT kListId = 2088;
inline constexpr COLORREF kSelection = RGB(127, 202, 254);
inline constexpr COLORREF kImageColour = RGB(0, 160, 0);
inline constexpr int kLineHeight = 16;  // HTML lines (ascent 12 + descent 4)
inline constexpr int kLeadedLine = 18;  // DrawText lines with the external leading of 2

// One notification as the parent heard it.
struct Heard {
  UINT code = 0;
  int item = -1;
  std::string text;
  DWORD data = 0;
  BOOL checked = FALSE;
  UINT_PTR id = 0;
  HWND from = nullptr;
};

inline std::vector<UINT> Codes(const std::vector<Heard>& heard) {
  std::vector<UINT> codes;
  for (const Heard& h : heard) codes.push_back(h.code);
  return codes;
}

class ListParent : public CDialog {
 public:
  std::vector<Heard> heard;
  // Runs inside the notification, after it was logged: a parent that reacts.
  std::function<void(const NM_MARKUPLISTCTRL&)> reaction;

 protected:
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    const auto* record = reinterpret_cast<const NM_MARKUPLISTCTRL*>(lparam);
    if (record == nullptr || wparam != kListId) return CDialog::OnNotify(wparam, lparam, result);
    heard.push_back({record->hdr.code, record->nItemNo, record->sItemText.str(), record->lItemData, record->bChecked,
                     record->hdr.idFrom, record->hdr.hwndFrom});
    if (reaction) reaction(*record);
    *result = 0;
    return TRUE;
  }
};

constexpr zqw::dlg::Item kParentItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 200, 40, 14},
};
constexpr zqw::dlg::Dialog kParentDialog{
    "List", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 300, 230, "MS Shell Dlg", 8, kParentItems};
alignas(4) constexpr auto kParentTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kParentDialog)>(kParentDialog);

// A list of `count` square images of `size` pixels, each one solid colour.
inline void MakeSolidImages(CImageList& list, int size, int count, COLORREF colour = kImageColour) {
  ASSERT_TRUE(list.Create(size, size, ILC_COLOR24 | ILC_MASK, count, 0));
  const DWORD pixel = (static_cast<DWORD>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  std::vector<DWORD> bits(static_cast<size_t>(size * count) * static_cast<size_t>(size), pixel);
  CBitmap strip;
  ASSERT_TRUE(strip.CreateBitmap(size * count, size, 1, 32, bits.data()));
  ASSERT_EQ(0, list.Add(&strip, RGB(255, 0, 255)));
}

// What a capture of the control shows.
class Pixels {
 public:
  explicit Pixels(HWND window) {
    HBITMAP image = ZqwCaptureWindowToBitmap(window);
    if (image == nullptr) return;
    BITMAP info{};
    ::GetObjectA(image, sizeof(info), &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    ::GetBitmapBits(image, static_cast<LONG>(pixels_.size() * 4), pixels_.data());
    ::DeleteObject(image);
  }
  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const {
    const DWORD p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // How many pixels of row y, between x0 and x1 (excluded), have `colour`.
  int count_in_row(int y, COLORREF colour, int x0 = 0, int x1 = -1) const {
    if (x1 < 0) x1 = width_;
    int n = 0;
    for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
    return n;
  }
  // The first x of row y with `colour`, -1 for none.
  int first_in_row(int y, COLORREF colour) const {
    for (int x = 0; x < width_; ++x)
      if (at(x, y) == colour) return x;
    return -1;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
};

class MarkupListFixture : public ::testing::Test {
 protected:
  // Character advance of the fixed metrics; a test may change it before SetUp.
  explicit MarkupListFixture(int advance = 8) { metrics_.advance = advance; }

  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    zqw::SetDefaultFixedMetrics(&metrics_);
    ASSERT_TRUE(parent_.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(kParentTemplate.data())));
    // Dialog units follow the metrics; the room the control needs does not.
    parent_.MoveWindow(0, 0, 640, 480);
    parent_.ShowWindow(SW_SHOW);
    list_ = std::make_unique<CMarkupListCtrl>();
  }
  void TearDown() override {
    list_.reset();
    parent_.DestroyWindow();
    zqw::SetDefaultFixedMetrics(nullptr);
  }

  // Creates the control in the dialog: `width` by `height` pixels at (10, 10), no border.
  void CreateList(int width = 300, int height = 200, DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP) {
    ASSERT_TRUE(list_->Create(&parent_, CRect(10, 10, 10 + width, 10 + height), kListId, style));
    Pump();
  }

  // Every message waiting, through the dialog manager, then the paints.
  void Pump() {
    MSG msg;
    for (int round = 0; round < 2; ++round) {
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!::IsDialogMessageA(parent_.m_hWnd, &msg)) {
          ::TranslateMessage(&msg);
          ::DispatchMessageA(&msg);
        }
      }
      if (list_ && list_->m_hWnd) list_->UpdateWindow();
    }
  }

  CPoint OnScreen(CPoint client) const {
    list_->ClientToScreen(&client);
    return client;
  }
  void MoveTo(CPoint client) {
    const CPoint screen = OnScreen(client);
    ZqwInputMouseMove(screen.x, screen.y);
  }
  // A left click at a point of the control's client area; the clock then moves on, so that
  // the next click is a click of its own.
  void Click(CPoint client, int button = ZQW_BUTTON_LEFT) {
    MoveTo(client);
    ZqwInputMouseButton(button, TRUE);
    ZqwInputMouseButton(button, FALSE);
    Pump();
    ZqwInputAdvanceClock(2000);
  }
  void DoubleClick(CPoint client) {
    MoveTo(client);
    for (int i = 0; i < 2; ++i) {
      ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
      ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
    }
    Pump();
    ZqwInputAdvanceClock(2000);
  }
  void Key(UINT key, BYTE character = 0) {
    ZqwInputKey(key, TRUE, character);
    ZqwInputKey(key, FALSE, 0);
    Pump();
  }
  // Notches: positive turns away from the user.
  void Wheel(int notches) {
    ZqwInputWheel(notches * WHEEL_DELTA);
    Pump();
  }
  // A press and release at a point of the screen (the scroll bar is outside the client area).
  void ClickScreen(POINT screen) {
    ZqwInputMouseMove(screen.x, screen.y);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
    ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
    Pump();
    ZqwInputAdvanceClock(2000);
  }

  int Position() const { return ::GetScrollPos(list_->m_hWnd, SB_VERT); }
  SCROLLINFO Range() const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(list_->m_hWnd, SB_VERT, &info);
    return info;
  }
  int ClientWidth() const {
    CRect client;
    list_->GetClientRect(&client);
    return client.Width();
  }
  int ItemHeight(int item) { return list_->GetItemRect(item).Height(); }
  std::vector<Heard> TakeHeard() {
    std::vector<Heard> heard = std::move(parent_.heard);
    parent_.heard.clear();
    return heard;
  }

  zqw::FixedMetrics metrics_;
  ListParent parent_;
  std::unique_ptr<CMarkupListCtrl> list_;
};

}  // namespace markup_list_test
