// A program written against the plain Win32 calls only (no helper of this platform), so that it
// builds and runs on the real API as well as on ours; the two must agree on every check.
//
// Each check runs inside a modal dialog made from an in-memory DLGTEMPLATE: the dialog
// procedure posts key and character messages the way a program can, then posts itself a
// message to look at the result, and ends the dialog when done. Nothing waits for a person.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DialogTemplateWriter.h"

namespace {

int failures = 0;

#define CHECK(condition)                                                        \
  do {                                                                          \
    if (!(condition)) {                                                         \
      ++failures;                                                               \
      std::printf("%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
    }                                                                           \
  } while (0)

#define CHECK_EQ(expected, actual)                                                              \
  do {                                                                                          \
    const long long e_ = static_cast<long long>(expected), a_ = static_cast<long long>(actual); \
    if (e_ != a_) {                                                                             \
      ++failures;                                                                               \
      std::printf("%s:%d: %s is %lld, expected %lld\n", __FILE__, __LINE__, #actual, a_, e_);   \
    }                                                                                           \
  } while (0)

using namespace dialog_template;  // the template writer, the control atoms and posted keys

constexpr UINT kStep = WM_APP + 1;

// ---- a dialog procedure that plays a list of steps, each seeing the effect of the last ----
struct Run;
using Step = void (*)(HWND dialog, Run& run);

struct Run {
  std::vector<Step> steps;
  size_t next = 0;
  std::vector<std::string> log;  // notifications and commands, in order
};

void note(Run& run, const char* what, int id, int code) {
  char line[64];
  std::snprintf(line, sizeof(line), "%s %d %d", what, id, code);
  run.log.push_back(line);
}

bool logged(const Run& run, const char* entry) {
  for (const auto& l : run.log)
    if (l == entry) return true;
  return false;
}

INT_PTR CALLBACK play(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Run* run = reinterpret_cast<Run*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      run = reinterpret_cast<Run*>(lparam);
      if (!run->steps.empty()) run->steps[0](dialog, *run);
      run->next = 1;
      PostMessageA(dialog, kStep, 0, 0);
      return TRUE;
    case kStep:
      if (run->next < run->steps.size()) {
        run->steps[run->next++](dialog, *run);
        PostMessageA(dialog, kStep, 0, 0);
      } else {
        EndDialog(dialog, 100);  // the steps ran to their end
      }
      return TRUE;
    case WM_COMMAND:
      note(*run, "command", LOWORD(wparam), HIWORD(wparam));
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        // Keep the dialog: the steps decide when it ends.
      }
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR run_dialog(TemplateWriter& writer, Run& run) {
  return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), writer.get(), nullptr, play,
                                 reinterpret_cast<LPARAM>(&run));
}

// ---- Enter and Escape ----
void enter_and_escape() {
  TemplateWriter t(kDialogStyle, 160, 60, "Keys");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  t.item(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 25, 40, 14);
  t.item(kButton, "Other", 12, BS_PUSHBUTTON | WS_TABSTOP, 95, 25, 40, 14);
  Run run;
  run.steps = {
      [](HWND d, Run&) { post_key(GetDlgItem(d, 10), VK_RETURN); },
      [](HWND d, Run& r) {
        CHECK(logged(r, "command 1 0"));
        r.log.clear();
        post_key(GetDlgItem(d, 10), VK_ESCAPE);
      },
      [](HWND d, Run& r) {
        CHECK(logged(r, "command 2 0"));
        r.log.clear();
        // Enter on a focused push button is that button's command.
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 12)), TRUE);
        post_key(GetDlgItem(d, 12), VK_RETURN);
      },
      [](HWND d, Run& r) {
        CHECK(logged(r, "command 12 0"));
        CHECK(!logged(r, "command 1 0"));
        r.log.clear();
        // With OK disabled, Enter still gives IDOK.
        EnableWindow(GetDlgItem(d, IDOK), FALSE);
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 10)), TRUE);
        post_key(GetDlgItem(d, 10), VK_RETURN);
      },
      [](HWND d, Run& r) {
        CHECK(logged(r, "command 1 0"));
        r.log.clear();
        // With the Cancel button disabled, Escape sends nothing.
        EnableWindow(GetDlgItem(d, IDCANCEL), FALSE);
        post_key(GetDlgItem(d, 10), VK_ESCAPE);
      },
      [](HWND, Run& r) { CHECK(!logged(r, "command 2 0")); },
  };
  CHECK_EQ(100, run_dialog(t, run));
}

// ---- focus and tab order ----
void focus_and_tab_order() {
  TemplateWriter t(kDialogStyle, 160, 80, "Tabs");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kStatic, "Label", 11, SS_LEFT, 5, 20, 100, 8);
  t.item(kButton, "Off", 12, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 5, 30, 40, 14);
  t.item(kEdit, "", 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 48, 100, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  Run run;
  run.steps = {
      [](HWND d, Run&) {
        // The first visible, enabled tab stop has the focus after WM_INITDIALOG returns TRUE;
        // WM_INITDIALOG itself comes before it.
        (void)d;
      },
      [](HWND d, Run&) {
        CHECK(GetFocus() == GetDlgItem(d, 10));
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Run&) {
        CHECK(GetFocus() == GetDlgItem(d, 13));  // the label and the disabled button are passed over
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Run&) {
        CHECK(GetFocus() == GetDlgItem(d, IDOK));
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Run&) {
        CHECK(GetFocus() == GetDlgItem(d, 10));  // round again to the first
        CHECK(GetNextDlgTabItem(d, GetDlgItem(d, 10), TRUE) == GetDlgItem(d, IDOK));
        CHECK(GetNextDlgTabItem(d, nullptr, FALSE) == GetDlgItem(d, 10));
        const LRESULT code = SendMessageA(GetDlgItem(d, 11), WM_GETDLGCODE, 0, 0);
        CHECK((code & DLGC_STATIC) != 0);
        const LRESULT button = SendMessageA(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0);
        CHECK((button & DLGC_BUTTON) != 0);
        CHECK((button & DLGC_DEFPUSHBUTTON) != 0);
        const LRESULT edit = SendMessageA(GetDlgItem(d, 10), WM_GETDLGCODE, 0, 0);
        CHECK((edit & (DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS)) ==
              (DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS));
        // SetFocus tells the old window first, then the new.
        CHECK(SetFocus(GetDlgItem(d, 13)) == GetDlgItem(d, 10));
        CHECK(GetFocus() == GetDlgItem(d, 13));
        // Disabling the focus window takes the focus away before EnableWindow returns.
        EnableWindow(GetDlgItem(d, 13), FALSE);
        CHECK(GetFocus() != GetDlgItem(d, 13));
      },
  };
  CHECK_EQ(100, run_dialog(t, run));
}

// ---- typing into an edit, notifications at start ----
void typing_and_edit_notifications() {
  TemplateWriter t(kDialogStyle, 160, 90, "Edits");
  t.item(kEdit, "first", 10, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 5, 5, 150, 40);
  t.item(kEdit, "", 11, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 50, 150, 12);
  Run run;
  run.steps = {
      [](HWND d, Run&) {
        // In WM_INITDIALOG: text set by the program.
        SetDlgItemTextA(d, 10, "note");
        SetDlgItemTextA(d, 11, "single");
      },
      [](HWND d, Run& r) {
        CHECK(!logged(r, "command 10 768"));  // no EN_CHANGE from a multi-line edit
        CHECK(logged(r, "command 11 768"));   // a single-line edit does notify
        r.log.clear();
        HWND edit = GetDlgItem(d, 10);
        SendMessageA(edit, EM_SETSEL, 4, 4);
        post_char(edit, 'x');
        post_char(edit, '\r');
        post_char(edit, 'y');
        post_char(edit, 0x08);  // backspace
      },
      [](HWND d, Run& r) {
        char text[64] = "";
        GetDlgItemTextA(d, 10, text, sizeof(text));
        CHECK(std::strcmp(text, "notex\r\n") == 0);
        CHECK(logged(r, "command 10 768"));
        CHECK_EQ(2, SendMessageA(GetDlgItem(d, 10), EM_GETLINECOUNT, 0, 0));
        r.log.clear();
        // A limit stops typing, not text set by the program.
        HWND single = GetDlgItem(d, 11);
        SendMessageA(single, EM_LIMITTEXT, 7, 0);
        SendMessageA(single, EM_SETSEL, 6, 6);
        post_char(single, 'a');
        post_char(single, 'b');
      },
      [](HWND d, Run& r) {
        char text[64] = "";
        GetDlgItemTextA(d, 11, text, sizeof(text));
        CHECK(std::strcmp(text, "singlea") == 0);
        CHECK(logged(r, "command 11 1281"));  // EN_MAXTEXT
        SetDlgItemTextA(d, 11, "longer than seven");
        GetDlgItemTextA(d, 11, text, sizeof(text));
        CHECK(std::strcmp(text, "longer than seven") == 0);
        CHECK_EQ(7, SendMessageA(GetDlgItem(d, 11), EM_GETLIMITTEXT, 0, 0));
      },
  };
  CHECK_EQ(100, run_dialog(t, run));
}

// ---- the drop-down list: keys and notifications ----
void drop_down_list() {
  TemplateWriter t(kDialogStyle, 160, 90, "List");
  t.item(kCombo, "", 10, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 60);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  Run run;
  run.steps = {
      [](HWND d, Run&) {
        HWND combo = GetDlgItem(d, 10);
        CHECK_EQ(0, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal")));
        CHECK_EQ(1, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Suspect")));
        CHECK_EQ(2, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Error")));
        SendMessageA(combo, CB_SETITEMDATA, 1, 2);
        SendMessageA(combo, CB_SETITEMDATA, 2, 3);
        CHECK_EQ(CB_ERR, SendMessageA(combo, CB_GETCURSEL, 0, 0));
        CHECK_EQ(1, SendMessageA(combo, CB_SETCURSEL, 1, 0));
      },
      [](HWND d, Run& r) {
        CHECK(!logged(r, "command 10 1"));  // CB_SETCURSEL does not notify
        HWND combo = GetDlgItem(d, 10);
        CHECK(GetFocus() == combo);
        CHECK_EQ(2, SendMessageA(combo, CB_GETITEMDATA, 1, 0));
        CHECK_EQ(0, SendMessageA(combo, CB_GETITEMDATA, 0, 0));
        CHECK_EQ(CB_ERR, SendMessageA(combo, CB_GETITEMDATA, 7, 0));
        CHECK_EQ(2,
                 SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("error")));
        post_key(combo, VK_DOWN);  // a closed list moves its selection and tells
      },
      [](HWND d, Run& r) {
        HWND combo = GetDlgItem(d, 10);
        CHECK_EQ(2, SendMessageA(combo, CB_GETCURSEL, 0, 0));
        CHECK(logged(r, "command 10 1"));
        r.log.clear();
        post_key(combo, VK_HOME);
      },
      [](HWND d, Run& r) {
        HWND combo = GetDlgItem(d, 10);
        CHECK_EQ(0, SendMessageA(combo, CB_GETCURSEL, 0, 0));
        CHECK(logged(r, "command 10 1"));
        // -1 clears the selection and answers CB_ERR.
        CHECK_EQ(CB_ERR, SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0));
        CHECK_EQ(CB_ERR, SendMessageA(combo, CB_GETCURSEL, 0, 0));
        CHECK_EQ(3, SendMessageA(combo, CB_GETCOUNT, 0, 0));
        CHECK_EQ(2, SendMessageA(combo, CB_DELETESTRING, 0, 0));
        char text[32] = "";
        CHECK_EQ(7, SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)));
        CHECK(std::strcmp(text, "Suspect") == 0);
        // Enter goes to the dialog while the list is closed.
        r.log.clear();
        post_key(combo, VK_RETURN);
      },
      [](HWND, Run& r) { CHECK(logged(r, "command 1 0")); },
  };
  CHECK_EQ(100, run_dialog(t, run));
}

// ---- scroll bars ----
void scroll_clamping() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConformanceScroll";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "ConformanceScroll", "scroll", WS_POPUP | WS_VSCROLL | WS_BORDER, 10, 10, 200, 200,
                                nullptr, nullptr, wc.hInstance, nullptr);
  CHECK(window != nullptr);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
  CHECK_EQ(90, SetScrollInfo(window, SB_VERT, &info, FALSE));  // 0..99 with a page of 10: at most 90
  SCROLLINFO read{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  CHECK(GetScrollInfo(window, SB_VERT, &read));
  CHECK_EQ(0, read.nMin);
  CHECK_EQ(99, read.nMax);
  CHECK_EQ(10, read.nPage);
  CHECK_EQ(90, read.nPos);
  CHECK_EQ(90, read.nTrackPos);
  // A smaller range moves the position it leaves behind.
  SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE, 0, 49, 0, 0, 0};
  CHECK_EQ(40, SetScrollInfo(window, SB_VERT, &range, FALSE));
  // The page never exceeds the range.
  SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 500, 0, 0};
  CHECK_EQ(0, SetScrollInfo(window, SB_VERT, &page, FALSE));
  SCROLLINFO page_read{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(window, SB_VERT, &page_read);
  CHECK_EQ(50, page_read.nPage);
  SCROLLINFO again{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, -5, 0};
  CHECK_EQ(0, SetScrollInfo(window, SB_VERT, &again, FALSE));
  CHECK_EQ(0, SetScrollPos(window, SB_VERT, 30, FALSE));  // the previous position
  CHECK_EQ(30, GetScrollPos(window, SB_VERT));
  CHECK_EQ(30, SetScrollPos(window, SB_VERT, 1000, FALSE));
  CHECK_EQ(90, GetScrollPos(window, SB_VERT));
  DestroyWindow(window);
}

// ---- hit tests and geometry ----
void hit_tests() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConformanceHit";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, "ConformanceHit", "hit", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100,
                                100, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  CHECK(window != nullptr);
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  CHECK_EQ(0, client.left);
  CHECK_EQ(0, client.top);
  CHECK_EQ(300, outer.right - outer.left);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  CHECK(origin.x > outer.left && origin.y > outer.top);
  POINT back = origin;
  ScreenToClient(window, &back);
  CHECK_EQ(0, back.x);
  CHECK_EQ(0, back.y);
  auto hit = [&](int x, int y) { return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
  CHECK_EQ(HTCLIENT, hit(origin.x + client.right / 2, origin.y + client.bottom / 2));
  CHECK_EQ(HTCAPTION, hit(outer.left + (outer.right - outer.left) * 2 / 5, (outer.top + origin.y) / 2));
  CHECK_EQ(HTNOWHERE, hit(outer.left - 5, outer.top - 5));
  CHECK_EQ(HTNOWHERE, hit(outer.right + 1, outer.bottom + 1));
  DestroyWindow(window);
  CHECK(!IsWindow(window));
}

}  // namespace

int main() {
  enter_and_escape();
  focus_and_tab_order();
  typing_and_edit_notifications();
  drop_down_list();
  scroll_clamping();
  hit_tests();
  if (failures) {
    std::printf("%d check(s) failed\n", failures);
    return 1;
  }
  std::printf("all checks passed\n");
  return 0;
}
