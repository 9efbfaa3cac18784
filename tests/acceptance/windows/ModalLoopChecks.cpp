// The modal loop as a program relies on it: the owner is disabled while it runs and enabled
// after, EndDialog inside WM_INITDIALOG, a focus the procedure chose itself, and a loop whose
// input runs out ending with IDCANCEL instead of waiting for ever.
#include "Harness.h"

namespace wincheck {
namespace {

class ModalLoop : public WindowCheck {};

TEST_F(ModalLoop, TheOwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "AcceptanceOwner";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "AcceptanceOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr, wc.hInstance, nullptr);
  ASSERT_NE(nullptr, owner);
  TemplateWriter t(kDialogStyle, 100, 40, "Owned");
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [owner](HWND d, Play&) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowVisible(d));  // shown although the template lacks WS_VISIBLE
        EXPECT_EQ(owner, GetParent(d));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run, owner));
  EXPECT_TRUE(IsWindowEnabled(owner));

  // An owner that was disabled before stays disabled.
  EnableWindow(owner, FALSE);
  Play again;
  again.steps = {[](HWND, Play&) {}};
  EXPECT_EQ(kStepsDone, run_dialog(t, again, owner));
  EXPECT_FALSE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

INT_PTR CALLBACK end_at_once(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    EndDialog(dialog, 42);
    *reinterpret_cast<int*>(lparam) = 1;  // code after EndDialog still runs
    return TRUE;
  }
  if (message == WM_SHOWWINDOW) ADD_FAILURE() << "a dialog ended in WM_INITDIALOG is never shown";
  return FALSE;
}

TEST_F(ModalLoop, EndDialogDuringInitDialogReturnsItsResultUnshown) {
  TemplateWriter t(kDialogStyle, 100, 40, "Gone");
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  int after = 0;
  EXPECT_EQ(42, DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, end_at_once,
                                        reinterpret_cast<LPARAM>(&after)));
  EXPECT_EQ(1, after);
}

TEST_F(ModalLoop, InitDialogReturningFalseKeepsTheFocusItSet) {
  TemplateWriter t(kDialogStyle, 160, 60, "Focus");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kEdit, "", 11, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 20, 100, 12);
  Play run;
  run.init_returns_true = false;
  run.steps = {
      [](HWND d, Play&) { SetFocus(GetDlgItem(d, 11)); },
      [](HWND d, Play&) { EXPECT_EQ(GetDlgItem(d, 11), GetFocus()); },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

// No steps at all: the dialog waits for input. Where none can come, the loop ends as if
// Escape had been pressed, and the dialog's own IDCANCEL handling decides the result.
TEST_F(ModalLoop, ALoopWhoseInputRunsOutEndsWithIdCancel) {
  TemplateWriter t(kDialogStyle, 160, 60, "Waiting");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  t.item(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 25, 40, 14);
  Play run;
  run.end_on_cancel = true;
  // No steps: nothing is played.
  EXPECT_EQ(IDCANCEL, run_dialog(t, run));
  EXPECT_TRUE(run.heard(IDCANCEL, BN_CLICKED));
}

TEST_F(ModalLoop, ADialogThatIgnoresCancelStillEndsWhenTheInputRunsOut) {
  for (bool cancel_disabled : {false, true}) {
    SCOPED_TRACE(cancel_disabled);
    TemplateWriter t(kDialogStyle, 160, 60, "Stubborn");
    t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
    t.item(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | (cancel_disabled ? WS_DISABLED : 0), 50, 25, 40,
           14);
    Play run;  // its WM_COMMAND handler never calls EndDialog
    EXPECT_EQ(IDCANCEL, run_dialog(t, run));
  }
}

// A modeless dialog in the program's own loop: GetMessage ends with WM_QUIT when no more
// input can come, so the loop returns.
TEST_F(ModalLoop, AModelessLoopEndsWhenTheInputRunsOut) {
  TemplateWriter t(kDialogStyle | WS_VISIBLE, 160, 60, "Modeless");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  Play run;
  run.steps = {[](HWND, Play&) {}};
  HWND d =
      CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, play, reinterpret_cast<LPARAM>(&run));
  ASSERT_NE(nullptr, d);
  post_text(GetDlgItem(d, 10), "hi");
  MSG msg;
  int handled = 0;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ++handled;
    if (!IsDialogMessageA(d, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  EXPECT_GT(handled, 0);
  if (IsWindow(d)) {
    EXPECT_EQ("hi", text_of(GetDlgItem(d, 10)));
    DestroyWindow(d);
  }
}

}  // namespace
}  // namespace wincheck

namespace wincheck {
namespace {

TEST_F(ModalLoop, AnInvalidOwnerFailsWithZero) {
  TemplateWriter t(kDialogStyle, 100, 40, "Orphan");
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  Play run;
  run.steps = {[](HWND, Play&) { ADD_FAILURE() << "no dialog is made for an invalid owner"; }};
  EXPECT_EQ(0, run_dialog(t, run, reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7FFF0))));
}

TEST_F(ModalLoop, WindowTextIsCutToTheBufferAndCountsWithoutTheNul) {
  TemplateWriter t(kDialogStyle, 160, 60, "Text");
  t.item(kEdit, "hello", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kEdit, "", 11, ES_MULTILINE | WS_TABSTOP | WS_BORDER, 5, 20, 100, 30);
  Play run;
  run.steps = {[](HWND d, Play&) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(2, GetWindowTextA(GetDlgItem(d, 10), buffer, 3));
    EXPECT_STREQ("he", buffer);
    EXPECT_EQ('x', buffer[3]);  // nothing written past the buffer given
    EXPECT_EQ(5, GetWindowTextLengthA(GetDlgItem(d, 10)));
    EXPECT_EQ(5, SendDlgItemMessageA(d, 10, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)));
    // The largest limit of a multi-line edit.
    SendDlgItemMessageA(d, 11, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(static_cast<LRESULT>(static_cast<DWORD>(-1)) & 0xFFFFFFFF,
              SendDlgItemMessageA(d, 11, EM_GETLIMITTEXT, 0, 0) & 0xFFFFFFFF);
  }};
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

}  // namespace
}  // namespace wincheck
