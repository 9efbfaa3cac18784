// Modal dialogs and message boxes played by scripts: the end codes, the controls' notifications,
// what happens when the script runs out, the answers of message boxes, and captures.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "HeadlessInput.h"
#include "PdfPrintTarget.h"
#include "win/dlgtemplate.h"

namespace {

// Plays scripted input into modal dialogs, message boxes and the print dialog, and checks return
// values, notifications, input reports and captures. run() loads a script and then blocks in the
// dialog until something ends it; meanwhile dialog_proc appends each WM_COMMAND to the one shared
// log(), which the tests read afterwards. That log is reset in SetUp and not between two runs in
// one test, so checks for absent events must come before a later run that may add them. The
// message box and print tests build on the same fixture and therefore start from the same reset
// state.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;

// The order here is the tab order: 101, 102, 103, OK, Cancel, Apply, with the label skipped
// because it has no WS_TABSTOP. The scripts count their Tab keys by it, so adding or moving an
// item changes which control they reach.
constexpr zqw::dlg::Item kItems[] = {
    {"STATIC", "&Note:", 100, SS_LEFT, 7, 7, 40, 10},
    {"EDIT", "first", 101, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_VSCROLL, 7, 18, 150, 40, WS_EX_CLIENTEDGE},
    {"COMBOBOX", "", 102, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 62, 100, 70},
    {"EDIT", "", 103, ES_AUTOHSCROLL | WS_TABSTOP, 110, 62, 47, 12, WS_EX_CLIENTEDGE},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 84, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 84, 50, 14},
    {"BUTTON", "&Apply", 104, BS_PUSHBUTTON | WS_TABSTOP, 7, 84, 30, 14},
};
constexpr zqw::dlg::Dialog kDialog{"Script test", kStyle, 0, 0, 165, 104, "MS Shell Dlg", 8, kItems};
// Dialog templates must start on a DWORD boundary, hence the alignas. TemplateWords supplies the
// array size as a template argument, so the size is worked out at compile time.
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

struct Log {
  std::vector<std::string> events;
  // Set before run(): Cancel then asks through a message box, and only the answer IDOK lets
  // dialog_proc end the dialog.
  bool ask_on_cancel = false;
  // Stays 0, which is no button's id, until the question has returned.
  int cancel_answer = 0;
  bool init_done = false;
  bool lock_note = false;  // WM_INITDIALOG focuses the note, then disables it
  // Copied when OK or Cancel arrives, because the edit no longer exists once run() has returned.
  // Apply leaves it unchanged.
  std::string note_at_end;
};

// The dialog procedure is a plain callback, so it shares its state with the tests through this
// single instance. Returning a reference lets SetUp assign a fresh Log.
Log& log() {
  static Log l;
  return l;
}

// Fills the controls on WM_INITDIALOG and turns each WM_COMMAND into a log entry before acting on
// it, so even the command that ends the dialog is recorded. OK and Apply end it with their own id;
// Cancel may ask first.
INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, 102);
      for (const char* s : {"Normal", "Suspect", "Error", "Checked"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      // Neither setting a multi-line edit's text nor CB_SETCURSEL sends a change notification, so
      // a later "101/768" or "102/1" comes from the script's input.
      SetDlgItemTextA(dialog, 101, "a note");
      log().init_done = true;
      if (log().lock_note) {
        SetFocus(GetDlgItem(dialog, 101));
        EnableWindow(GetDlgItem(dialog, 101), FALSE);
        // FALSE keeps the focus just set. TRUE would have the dialog manager choose the first tab
        // stop itself.
        return FALSE;
      }
      return TRUE;
    }
    case WM_COMMAND: {
      char line[48];
      // The format is "id/notification code". EN_CHANGE is 0x0300, so the note reports "101/768";
      // a button click has code 0, so OK reports "1/0".
      std::snprintf(line, sizeof(line), "%d/%d", LOWORD(wparam), HIWORD(wparam));
      log().events.push_back(line);
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        char note[256] = "";
        GetDlgItemTextA(dialog, 101, note, sizeof(note));
        log().note_at_end = note;
      }
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == 104) EndDialog(dialog, LOWORD(wparam));
      if (LOWORD(wparam) == IDCANCEL) {
        if (log().ask_on_cancel) {
          // This runs a nested modal loop inside the WM_COMMAND handler, so the box takes its
          // input while the dialog's own command is still being handled.
          log().cancel_answer = MessageBoxA(dialog, "Leave?", "Question", MB_OKCANCEL);
          if (log().cancel_answer == IDOK) EndDialog(dialog, IDCANCEL);
        } else {
          EndDialog(dialog, IDCANCEL);
        }
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

// Matches whole entries, so "2/0" does not match "102/0". It searches everything logged since
// SetUp, including earlier runs in the same test.
bool has(const char* event) {
  for (const auto& e : log().events)
    if (e == event) return true;
  return false;
}

class ScriptedDialog : public ::testing::Test {
 protected:
  // The log and the responder belong to the process, not to the fixture object, so each test has
  // to put them back itself.
  void SetUp() override {
    log() = Log{};
    ClearHeadlessInput();
    ZqwSetMessageBoxResponder(nullptr);
  }
  void TearDown() override {
    ZqwClearInputScript();
    ZqwSetMessageBoxResponder(nullptr);
  }
  // The script must be loaded first, because DialogBoxIndirectParamA returns only after the dialog
  // has ended. The result is the value given to EndDialog, and the log is left as it was.
  static INT_PTR run(const char* script) {
    PlayInputScript(script);
    return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(kTemplate.data()), nullptr, dialog_proc,
                                   0);
  }
  static std::string text_of(HWND dialog, int id) {
    char buffer[256] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
    return buffer;
  }
};

TEST_F(ScriptedDialog, NoScriptEndsTheDialogWithCancelAndSaysSo) {
  EXPECT_EQ(IDCANCEL, run(""));
  EXPECT_TRUE(log().init_done);
  EXPECT_TRUE(has("2/0"));  // the dialog heard IDCANCEL, as from Escape
  ASSERT_EQ(1u, ZqwInputReportCount());
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "\"Script test\""));
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "Cancel"));
}

TEST_F(ScriptedDialog, ADialogThatRefusesToCloseStillEnds) {
  // Its Cancel handler asks, and the question gets no answer either: nothing hangs.
  log().ask_on_cancel = true;
  // The unanswered question returns IDCANCEL, which is not IDOK, so dialog_proc never calls
  // EndDialog here. The dialog's own IDCANCEL result is therefore forced from outside the
  // procedure.
  EXPECT_EQ(IDCANCEL, run(""));
  EXPECT_EQ(IDCANCEL, log().cancel_answer);
  EXPECT_EQ(2u, ZqwInputReportCount());
  EXPECT_EQ(1u, ZqwMessageBoxCount());
}

TEST_F(ScriptedDialog, NoChangeNotificationsAtStart) {
  EXPECT_EQ(IDCANCEL, run("key esc\n"));
  EXPECT_FALSE(has("101/768"));  // EN_CHANGE of the multi-line edit
  EXPECT_FALSE(has("102/1"));    // CBN_SELCHANGE
  EXPECT_TRUE(has("2/0"));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(ScriptedDialog, EnterGoesToTheDialogUnlessTheFocusWantsIt) {
  // The focus starts on the note, a multi-line edit that wants returns: a line break.
  EXPECT_EQ(IDCANCEL, run("key enter\nkey esc\n"));
  EXPECT_TRUE(has("101/768"));
  // This has to be checked before the next run, whose Enter logs "1/0" into the same list.
  EXPECT_FALSE(has("1/0"));
  // From the single-line edit, Enter is the dialog's OK.
  EXPECT_EQ(IDOK, run("key tab\nkey tab\nkey enter\n"));
  // Shift+Tab from the first tab stop goes round to the last, a push button: its own command.
  EXPECT_EQ(104, run("key shift+tab\nkey enter\n"));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(ScriptedDialog, TypingTabbingAndChoosing) {
  EXPECT_EQ(104, run("type \"x\\ny\"\n"          // into the note (its text was selected on entry)
                     "key tab\n"                 // to the list
                     "key down\n"                // Suspect
                     "select 102 \"Checked\"\n"  // through the open list
                     "key tab\n"                 // the single-line edit
                     "type \"12\"\n"
                     "key shift+tab\n"                       // back to the list
                     "key tab\nkey tab\nkey tab\nkey tab\n"  // the edit, OK, Cancel, Apply
                     "key space\n"));
  EXPECT_TRUE(has("101/768"));
  EXPECT_TRUE(has("102/1"));
  EXPECT_TRUE(has("102/7"));  // CBN_DROPDOWN
  EXPECT_TRUE(has("102/9"));  // CBN_SELENDOK
  EXPECT_TRUE(has("103/768"));
  EXPECT_TRUE(has("104/0"));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

// Regression: an edit disabled while it had the focus still took the typed keys.
TEST_F(ScriptedDialog, AnEditDisabledWithTheFocusTakesNoTypingOrClicks) {
  // Must be set before run(), since WM_INITDIALOG reads it.
  log().lock_note = true;
  EXPECT_EQ(IDCANCEL, run("type \"typed\"\nkey backspace\nclick 101\ntype \"more\"\nclick 2\n"));
  // The final "click 2" presses Cancel, and that command copies the note's text while the edit
  // still exists.
  EXPECT_EQ("a note", log().note_at_end);
  EXPECT_FALSE(has("101/768"));  // no EN_CHANGE
  // EN_SETFOCUS only from WM_INITDIALOG: the click went to the dialog below the edit.
  EXPECT_EQ(1, std::count(log().events.begin(), log().events.end(), "101/256"));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(ScriptedDialog, MnemonicsAndTheCloseBox) {
  // The mnemonic comes from the "&Apply" caption; the button's command ends the dialog with 104.
  EXPECT_EQ(104, run("key alt+a\n"));
  EXPECT_EQ(IDCANCEL, run("click close\n"));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(ScriptedDialog, ScriptErrorsAreReportedAndSkipped) {
  // Three steps fail in turn: there is no control 999, 101 is an edit and not a list, and no box
  // is open to answer. Each adds one report, and the last step still presses OK.
  EXPECT_EQ(IDOK, run("click 999\nselect 101 \"x\"\nanswer yes\nclick 1\n"));
  ASSERT_EQ(3u, ZqwInputReportCount());
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "line 1"));
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(1), "drop-down list"));
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(2), "no message box"));
}

TEST_F(ScriptedDialog, CaptureWritesTheDialogAsItLooks) {
  char path[] = "/tmp/zqw-capture-XXXXXX.png";
  // The 4 is the length of ".png", which tells mkstemps to replace the six X before that suffix.
  // Only the name is needed, so the descriptor is closed before the capture writes to the path.
  const int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  std::string script = std::string("capture ") + path + "\nkey esc\n";
  EXPECT_EQ(IDCANCEL, run(script.c_str()));
  FILE* f = std::fopen(path, "rb");
  ASSERT_NE(nullptr, f);
  unsigned char header[24] = {};
  // 24 bytes reach just past the image size: an 8-byte signature, the IHDR chunk's length and
  // type, then width at 16 and height at 20. Both are big-endian, so bytes 0, 0, 1, 44 mean 300.
  ASSERT_EQ(24u, std::fread(header, 1, sizeof(header), f));
  std::fclose(f);
  std::remove(path);
  // The signature's first byte is 0x89; the letters start at the second.
  EXPECT_EQ(0, std::memcmp(header + 1, "PNG", 3));
  // The image has the dialog's outer size.
  const int width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  const int height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  // Dialog units scale with the font, so these are lower bounds and not exact sizes.
  EXPECT_GT(width, 200);
  EXPECT_GT(height, 150);
}

TEST_F(ScriptedDialog, CaptureToABitmapShowsTheFrameAndTheFace) {
  // A modeless dialog, to look at its pixels.
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(kTemplate.data()), nullptr, dialog_proc, 0);
  ASSERT_NE(nullptr, dialog);
  // kStyle has no WS_VISIBLE, and unlike the modal call, creating a modeless dialog does not show
  // it.
  ShowWindow(dialog, SW_SHOW);
  HBITMAP image = ZqwCaptureWindowToBitmap(dialog);
  ASSERT_NE(nullptr, image);
  BITMAP info{};
  GetObjectA(image, sizeof(info), &info);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.right - r.left, info.bmWidth);
  // One DWORD per pixel, which relies on the capture being a 32-bit bitmap.
  std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
  GetBitmapBits(image, static_cast<LONG>(pixels.size() * 4), pixels.data());
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * info.bmWidth + x]; };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds red in its low byte, while the bitmap's pixel holds blue there. 0x00C8D0D4
  // therefore becomes 0x00D4D0C8.
  const DWORD face_pixel = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  // Three pixels into the client area lies before the first control, which starts at 7 dialog
  // units. The point goes through screen coordinates because the image starts at the window's
  // outer corner.
  POINT inside{3, 3};
  ClientToScreen(dialog, &inside);
  EXPECT_EQ(face_pixel, at(inside.x - r.left, inside.y - r.top));  // the dialog's face
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  const DWORD caption_pixel = (GetRValue(caption) << 16) | (GetGValue(caption) << 8) | GetBValue(caption);
  EXPECT_EQ(caption_pixel, at(info.bmWidth / 2, 8));
  DeleteObject(image);
  DestroyWindow(dialog);
  EXPECT_EQ(nullptr, ZqwCaptureWindowToBitmap(dialog));
}

// ---- message boxes ----
class MessageBoxes : public ScriptedDialog {};

TEST_F(MessageBoxes, UnansweredBoxesCloseAsTheirCloseBoxWould) {
  struct Case {
    UINT type;
    int answer;
  };
  // A box closes as Cancel where it has that button and as OK where that is the only one. The two
  // types with neither give IDNO and IDABORT.
  const Case cases[] = {{MB_OK, IDOK},    {MB_OKCANCEL, IDCANCEL},    {MB_YESNOCANCEL, IDCANCEL},
                        {MB_YESNO, IDNO}, {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT}};
  for (const Case& c : cases) EXPECT_EQ(c.answer, MessageBoxA(nullptr, "text", "caption", c.type)) << c.type;
  ASSERT_EQ(6u, ZqwMessageBoxCount());
  EXPECT_STREQ("text", ZqwMessageBoxAt(0).text);
  EXPECT_STREQ("caption", ZqwMessageBoxAt(0).caption);
  // The log keeps the order of the calls, so index 3 is the MB_YESNO case.
  EXPECT_EQ(IDNO, ZqwMessageBoxAt(3).answer);
}

TEST_F(MessageBoxes, QueuedAnswersComeFirstThenTheScriptThenTheResponder) {
  ZqwQueueMessageBoxAnswer(IDNO);
  ZqwSetInputScript("answer yes\nclick 2\n", nullptr, 0);
  // Static because the responder is a lambda without captures, passed as a plain function. The
  // separate assignment resets it if the test runs again in the same process.
  static int asked = 0;
  asked = 0;
  ZqwSetMessageBoxResponder([](const char* text, const char*, UINT) {
    ++asked;
    return std::strcmp(text, "fourth") == 0 ? IDRETRY : IDCANCEL;
  });
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "first", "", MB_YESNOCANCEL));
  EXPECT_EQ(IDYES, MessageBoxA(nullptr, "second", "", MB_YESNOCANCEL));
  EXPECT_EQ(IDCANCEL, MessageBoxA(nullptr, "third", "", MB_OKCANCEL));  // "click 2" pressed Cancel
  EXPECT_EQ(0, asked);
  // The queue gave its one answer to the first box and the script its two steps to the next two,
  // so only this box reaches the responder.
  EXPECT_EQ(IDRETRY, MessageBoxA(nullptr, "fourth", "", MB_RETRYCANCEL));
  EXPECT_EQ(1, asked);
  EXPECT_EQ(0u, ZqwInputReportCount());
}

// A queued answer answers the box before the window system's own sources could show it, so
// the box is never made (nor drawn); a source of the host's own is asked as before.
TEST_F(MessageBoxes, AQueuedAnswerMakesNoWindowUnlessTheHostHasItsOwnSource) {
  static int windows_made = 0;
  static HHOOK hook = nullptr;
  windows_made = 0;
  // HCBT_CREATEWND arrives before a window is made, so the count includes windows that are never
  // shown.
  hook = SetWindowsHookExA(
      WH_CBT,
      [](int code, WPARAM wparam, LPARAM lparam) -> LRESULT {
        if (code == HCBT_CREATEWND) ++windows_made;
        return CallNextHookEx(hook, code, wparam, lparam);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  ZqwQueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "queued", "", MB_YESNO));
  ZqwQueueMessageBoxAnswer(IDOK);  // no OK button: as closed
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "queued", "", MB_YESNO));
  EXPECT_EQ(0, windows_made);
  ASSERT_EQ(2u, ZqwMessageBoxCount());
  EXPECT_EQ(IDNO, ZqwMessageBoxAt(1).answer);

  // An input source that never supplies input and counts how often it is asked. It does not own
  // the counter, which must outlive it.
  struct Counting : zqw::InputSource {
    int* asked;
    explicit Counting(int* count) : asked(count) {}
    zqw::InputStatus Next(HWND) override {
      ++*asked;
      return zqw::InputStatus::Exhausted;
    }
  };
  int asked = 0;
  zqw::SetInputSource(std::make_unique<Counting>(&asked));
  ZqwQueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "own source", "", MB_YESNO));  // it gave nothing: closed
  // The source points at the local counter, so it is taken out before the test returns.
  zqw::SetInputSource(nullptr);
  ZqwClearMessageBoxLog();
  EXPECT_GT(asked, 0);
  EXPECT_GT(windows_made, 0);
  UnhookWindowsHookEx(hook);
}

TEST_F(MessageBoxes, AnAnswerWithoutItsButtonClosesTheBox) {
  ZqwQueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(IDCANCEL, MessageBoxA(nullptr, "q", "", MB_OKCANCEL));
  ZqwQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "q", "", MB_YESNO));
}

TEST_F(MessageBoxes, EscapeAndTheDefaultButton) {
  // Three boxes share these four steps: the first takes one Escape, the second takes an Escape and
  // an Enter, the third takes the last Enter.
  ZqwSetInputScript("key esc\nkey esc\nkey enter\nkey enter\n", nullptr, 0);
  EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Escape answers a lone OK", "", MB_OK));
  // Without a Cancel button Escape does nothing; the next Enter presses the default (No).
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "q", "", MB_YESNO | MB_DEFBUTTON2));
  EXPECT_EQ(IDYES, MessageBoxA(nullptr, "q", "", MB_YESNO));
}

TEST_F(MessageBoxes, AModalBoxDisablesItsOwner) {
  HWND owner =
      CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  static HWND seen_owner = nullptr;
  static BOOL owner_enabled_meanwhile = TRUE;
  seen_owner = owner;
  // Starts as TRUE so that the check below fails if the responder never runs.
  owner_enabled_meanwhile = TRUE;
  // A responder runs while the box waits.
  ZqwSetMessageBoxResponder([](const char*, const char*, UINT) {
    owner_enabled_meanwhile = IsWindowEnabled(seen_owner);
    return IDOK;
  });
  EXPECT_EQ(IDOK, MessageBoxA(owner, "q", "", MB_OKCANCEL));
  EXPECT_FALSE(owner_enabled_meanwhile);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace

namespace {

// ---- the print dialog's window ----
class PrintConfirmation : public ScriptedDialog {
 protected:
  // PD_RETURNDC makes the caller the owner of the returned DC, to be freed with DeleteDC. The
  // zeroed structure leaves the handle null when the dialog is cancelled.
  static BOOL print_dialog(HDC* dc) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC;
    const BOOL ok = PrintDlgA(&pd);
    *dc = pd.hDC;
    return ok;
  }
  PdfPrintTarget target_{"print-dialog"};
};

TEST_F(PrintConfirmation, TheWindowNamesTheFileAndItsCancelCancels) {
  // One key for each of the two print_dialog calls: Escape cancels the first, Enter confirms the
  // second.
  ZqwSetInputScript("key esc\nkey enter\n", nullptr, 0);
  HDC dc = nullptr;
  EXPECT_FALSE(print_dialog(&dc));
  EXPECT_EQ(nullptr, dc);
  EXPECT_EQ(0u, CommDlgExtendedError());  // a cancel is no error
  EXPECT_TRUE(print_dialog(&dc));
  ASSERT_NE(nullptr, dc);
  DeleteDC(dc);
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(PrintConfirmation, WithoutInputItPrintsToTheHostsFile) {
  HDC dc = nullptr;
  // Running out of input confirms this dialog, whereas the scripted dialog above ends with Cancel.
  // It is still reported once.
  EXPECT_TRUE(print_dialog(&dc));
  ASSERT_NE(nullptr, dc);
  DeleteDC(dc);
  ASSERT_EQ(1u, ZqwInputReportCount());
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "\"Print\""));
}

}  // namespace
