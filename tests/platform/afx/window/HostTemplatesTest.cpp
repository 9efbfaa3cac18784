// The host's dialog templates: they load through the resource chain, hold the controls the
// dialogs use with the right kinds, and are laid out without overlaps.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "zqwres/DialogIds.h"
#include "zqwres/HostResources.h"

namespace {

// An expected control: its id in the template and the window class it must have, as GetClassName
// spells it.
struct Control {
  int id;
  const char* kind;
};

std::string kind_of(HWND control) {
  char name[32] = "";
  ::GetClassNameA(control, name, sizeof(name));
  return name;
}

// GetWindowRect gives screen coordinates. Mapping them from the null window to the dialog, with
// the rectangle taken as two points, makes them comparable with the dialog's client area.
RECT client_rect_of(HWND dialog, HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Controls that merely share an edge do not count as overlapping, because IntersectRect finds no
// common area there.
bool overlap(const RECT& a, const RECT& b) {
  RECT both;
  return ::IntersectRect(&both, &a, &b) != FALSE;
}

class HostTemplates : public ::testing::Test {
 protected:
  void SetUp() override { AfxSetResourceHandle(ZqwHostResources()); }
  // Creates the dialog modeless, with no parent and no dialog procedure, so no code of its own
  // changes the controls. The caller destroys the window. The check is an EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  static HWND open(UINT id) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_DIALOG);
    EXPECT_NE(nullptr, module);
    return ::CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, nullptr, 0);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  static void check_controls(HWND dialog, const std::vector<Control>& controls) {
    for (const Control& c : controls) {
      HWND control = ::GetDlgItem(dialog, c.id);
      ASSERT_NE(nullptr, control) << c.id;
      EXPECT_EQ(c.kind, kind_of(control)) << c.id;
    }
  }
  // The visible controls never overlap one another and lie inside the client area.
  static void check_layout(HWND dialog) {
    RECT client;
    ::GetClientRect(dialog, &client);
    std::vector<std::pair<int, RECT>> shown;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      // The style bit is read rather than IsWindowVisible, since that also depends on whether the
      // dialog itself is shown.
      if (!(::GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE)) continue;
      const RECT r = client_rect_of(dialog, c);
      EXPECT_GE(r.left, 0) << ::GetDlgCtrlID(c);
      EXPECT_GE(r.top, 0) << ::GetDlgCtrlID(c);
      EXPECT_LE(r.right, client.right) << ::GetDlgCtrlID(c);
      EXPECT_LE(r.bottom, client.bottom) << ::GetDlgCtrlID(c);
      shown.emplace_back(::GetDlgCtrlID(c), r);
    }
    // Starting j after i compares each pair once and no control with itself.
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(overlap(shown[i].second, shown[j].second)) << shown[i].first << " and " << shown[j].first;
    RECT window;
    ::GetWindowRect(dialog, &window);
    // The whole window including its frame has to fit on the screen, not just the client area.
    EXPECT_LE(window.right - window.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(window.bottom - window.top, ::GetSystemMetrics(SM_CYSCREEN));
  }
};

TEST_F(HostTemplates, TheReviewList) {
  HWND dialog = open(ZQWRES_DIALOG_REVIEW_LIST);
  ASSERT_NE(nullptr, dialog);
  check_controls(dialog, {{IDOK, "BUTTON"},
                          {IDCANCEL, "BUTTON"},
                          {2716, "BUTTON"},
                          {1082, "BUTTON"},
                          {2088, "STATIC"},
                          {2011, "STATIC"},
                          {2529, "STATIC"},
                          {2717, "STATIC"}});
  check_layout(dialog);
  // The placeholder is hidden, so check_layout skips it; its rectangle is therefore checked
  // separately below.
  EXPECT_FALSE(::GetWindowLongPtrA(::GetDlgItem(dialog, 2088), GWL_STYLE) & WS_VISIBLE);
  char heading[64] = "";
  ::GetDlgItemTextA(dialog, 2011, heading, sizeof(heading));
  EXPECT_STRNE("", heading);  // the report's title line
  // Where the dialog puts its list: the placeholder's rectangle relative to the window,
  // used as client coordinates. It must fit between the texts and the buttons.
  RECT placeholder, window;
  ::GetWindowRect(::GetDlgItem(dialog, 2088), &placeholder);
  ::GetWindowRect(dialog, &window);
  ::OffsetRect(&placeholder, -window.left, -window.top);
  const RECT title = client_rect_of(dialog, ::GetDlgItem(dialog, 2717));
  // The list may start where the title text ends, since bottom edges lie outside their rectangles;
  // the same holds for the buttons below.
  EXPECT_GE(placeholder.top, title.bottom);
  for (int button : {IDOK, IDCANCEL, 2716, 1082}) {
    const RECT b = client_rect_of(dialog, ::GetDlgItem(dialog, button));
    EXPECT_LE(placeholder.bottom, b.top) << button;
  }
  RECT client;
  ::GetClientRect(dialog, &client);
  EXPECT_LE(placeholder.right, client.right);
  ::DestroyWindow(dialog);
}

TEST_F(HostTemplates, TheReviewNote) {
  HWND dialog = open(ZQWRES_DIALOG_REVIEW_NOTE);
  ASSERT_NE(nullptr, dialog);
  check_controls(dialog, {{IDOK, "BUTTON"},
                          {IDCANCEL, "BUTTON"},
                          {2675, "BUTTON"},
                          {1428, "COMBOBOX"},
                          {2674, "EDIT"},
                          {2673, "STATIC"},
                          {2011, "STATIC"},
                          {2676, "STATIC"},
                          {2677, "STATIC"}});
  check_layout(dialog);
  // The note is a multi-line edit: putting the note in at start raises no change notification.
  const LONG_PTR note = ::GetWindowLongPtrA(::GetDlgItem(dialog, 2674), GWL_STYLE);
  // Without this style, loading the text would send a change notification before the user had
  // typed anything.
  EXPECT_TRUE(note & ES_MULTILINE);
  // The combo box kind is a number in the two lowest style bits, not a set of flags: 3 is the
  // drop-down list, while 1 and 2 are the kinds with an edit field. Masking with 3 leaves out the
  // other styles.
  EXPECT_EQ(static_cast<LONG_PTR>(CBS_DROPDOWNLIST), ::GetWindowLongPtrA(::GetDlgItem(dialog, 1428), GWL_STYLE) & 3);
  ::DestroyWindow(dialog);
}

}  // namespace
