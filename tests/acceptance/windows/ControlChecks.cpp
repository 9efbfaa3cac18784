// The standard controls inside a dialog: typing into edits and what they tell their parent,
// the drop-down list's keys and notifications, and what each control answers WM_GETDLGCODE.
#include "Harness.h"

namespace wincheck {
namespace {

// Runs real dialogs and checks how their edits, combo boxes and buttons answer messages and notify
// the parent. Each test describes its controls in a TemplateWriter, fills Play with steps, and
// lets run_dialog carry them out in order; kStepsDone shows that the dialog got through them. Sent
// messages are answered at once, so a step can check them itself, but posted keys and characters
// are handled only after the step returns, so their effects are checked in the next one. Play
// records the commands the dialog receives, and steps clear that record to count only what
// follows.
class Controls : public WindowCheck {};

TEST_F(Controls, TemplateTextAndMultiLineSetTextSendNoChangeAtStart) {
  TemplateWriter t(kDialogStyle, 160, 90, "Start");
  t.item(kEdit, "from the template", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 150, 12);
  t.item(kEdit, "note", 11, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 5, 20, 150, 40);
  t.item(kCombo, "", 12, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 65, 100, 60);
  Play run;
  run.steps = {
      [](HWND d, Play&) {
        // Only the multi-line edit is set here: Windows sends no EN_CHANGE when WM_SETTEXT changes
        // a multi-line edit, but does send it for a single-line one.
        SetDlgItemTextA(d, 11, "line one\r\nline two");
        HWND combo = GetDlgItem(d, 12);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal"));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Error"));
        // A selection made by message, unlike one made by the user, sends no CBN_SELCHANGE.
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
      },
      [](HWND d, Play& r) {
        // These checks wait for the second step so that anything the first step caused is already
        // on record.
        EXPECT_FALSE(r.heard(10, EN_CHANGE));
        EXPECT_FALSE(r.heard(11, EN_CHANGE));
        EXPECT_FALSE(r.heard(12, CBN_SELCHANGE));
        EXPECT_EQ("from the template", text_of(GetDlgItem(d, 10)));
        EXPECT_EQ(2, SendDlgItemMessageA(d, 11, EM_GETLINECOUNT, 0, 0));
        EXPECT_EQ(FALSE, SendDlgItemMessageA(d, 10, EM_GETMODIFY, 0, 0));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, TypingBackspaceAndTheChangeNotifications) {
  TemplateWriter t(kDialogStyle, 160, 60, "Typing");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 150, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play& r) {
        // Drops what was heard during start-up, so the count of four below covers only the typing:
        // three letters and one backspace.
        r.commands.clear();
        post_text(GetDlgItem(d, 10), "abc");
        post_char(GetDlgItem(d, 10), '\b');
      },
      [](HWND d, Play& r) {
        HWND edit = GetDlgItem(d, 10);
        EXPECT_EQ("ab", text_of(edit));
        EXPECT_EQ(4, r.count(10, EN_CHANGE));  // one per character, the backspace too
        // EN_UPDATE comes before each EN_CHANGE.
        for (size_t i = 0; i < r.commands.size(); ++i)
          if (r.commands[i].code == EN_CHANGE) {
            // At index 0 the subtraction below would wrap round, and a first EN_CHANGE has no
            // EN_UPDATE before it anyway.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(EN_UPDATE, r.commands[i - 1].code);
          }
        EXPECT_NE(FALSE, SendMessageA(edit, EM_GETMODIFY, 0, 0));
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // The caret stands after "ab", and an empty selection has the same start and end.
        EXPECT_EQ(2u, start);
        EXPECT_EQ(2u, end);
        // A typed character replaces the selection.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        // The selection covers all of "ab", so the next step must find only this character.
        post_char(edit, 'z');
      },
      [](HWND d, Play& r) {
        EXPECT_EQ("z", text_of(GetDlgItem(d, 10)));
        // Backspace at the very start changes nothing.
        SendDlgItemMessageA(d, 10, EM_SETSEL, 0, 0);
        post_char(GetDlgItem(d, 10), '\b');
        r.commands.clear();
      },
      [](HWND d, Play&) { EXPECT_EQ("z", text_of(GetDlgItem(d, 10))); },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, TheLimitStopsTypingNotTheProgram) {
  TemplateWriter t(kDialogStyle, 160, 90, "Limit");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 150, 12);
  t.item(kEdit, "", 11, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 5, 20, 150, 40);
  Play run;
  run.steps = {
      [](HWND d, Play&) {
        EXPECT_EQ(32767, SendDlgItemMessageA(d, 10, EM_GETLIMITTEXT, 0, 0));  // before any call
        // Different limits keep the two edits apart: three characters fit in the first, and two
        // letters with a line break fill the second.
        SendDlgItemMessageA(d, 10, EM_LIMITTEXT, 3, 0);
        SendDlgItemMessageA(d, 11, EM_LIMITTEXT, 4, 0);
      },
      [](HWND d, Play& r) {
        post_text(GetDlgItem(d, 10), "abcdef");
        HWND multi = GetDlgItem(d, 11);
        SetFocus(multi);
        post_text(multi, "ab");
        post_key(multi, VK_RETURN);
        post_text(multi, "cd");
        // The text above is only posted, so this clears older commands and loses none of the
        // EN_MAXTEXT notifications still to come.
        r.commands.clear();
      },
      [](HWND d, Play& r) {
        EXPECT_EQ("abc", text_of(GetDlgItem(d, 10)));
        EXPECT_TRUE(r.heard(10, EN_MAXTEXT));
        EXPECT_EQ("ab\r\n", text_of(GetDlgItem(d, 11)));  // the line break takes two of the four
        EXPECT_TRUE(r.heard(11, EN_MAXTEXT));
        // The limit holds for typing only: all 17 characters go in although the limit is still 3.
        SetDlgItemTextA(d, 10, "longer than three");
        EXPECT_EQ("longer than three", text_of(GetDlgItem(d, 10)));
        // 0 is the largest limit.
        SendDlgItemMessageA(d, 10, EM_LIMITTEXT, 0, 0);
        // This is the value for a single-line edit; a multi-line edit has a different maximum.
        EXPECT_EQ(0x7FFFFFFE, SendDlgItemMessageA(d, 10, EM_GETLIMITTEXT, 0, 0));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, TabbingIntoAnEditSelectsItsText) {
  TemplateWriter t(kDialogStyle, 160, 60, "Select");
  // Tab order follows template order, so OK comes first and takes the initial focus, and one Tab
  // leads to the edit.
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  t.item(kEdit, "hello", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 150, 12);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play&) {
        ASSERT_EQ(GetDlgItem(d, IDOK), GetFocus());
        // Leaves a bare caret after the first letter, so a full selection later can only come from
        // tabbing in.
        SendDlgItemMessageA(d, 10, EM_SETSEL, 1, 1);
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Play&) {
        ASSERT_EQ(GetDlgItem(d, 10), GetFocus());
        // Starting from 9 makes an EM_GETSEL that writes nothing fail the checks, where 0 would
        // pass for a correct start.
        DWORD start = 9, end = 9;
        SendDlgItemMessageA(d, 10, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(0u, start);
        EXPECT_EQ(5u, end);
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, DropDownListKeysMoveTheSelectionAndNotify) {
  TemplateWriter t(kDialogStyle, 160, 90, "List");
  t.item(kCombo, "", 10, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 60);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  Play run;
  run.steps = {
      [](HWND d, Play&) {
        HWND combo = GetDlgItem(d, 10);
        for (const char* s : {"Normal", "Suspect", "Error", "Checked", "Estimated"})
          SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // The data differs from the index, so entry 2 must give 12 and a mix-up of the two would
        // show.
        for (int i = 0; i < 5; ++i) SendMessageA(combo, CB_SETITEMDATA, i, 10 + i);
        EXPECT_EQ(2, SendMessageA(combo, CB_SETCURSEL, 2, 0));
        // Besides returning CB_ERR, this call clears the selection.
        EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_SETCURSEL, 9, 0));  // out of range
      },
      [](HWND d, Play& r) {
        HWND combo = GetDlgItem(d, 10);
        EXPECT_FALSE(r.heard(10, CBN_SELCHANGE));
        ASSERT_EQ(combo, GetFocus());
        EXPECT_EQ(12, SendMessageA(combo, CB_GETITEMDATA, 2, 0));
        // Puts back the selection that the out-of-range call removed, so the keys below start from
        // "Error".
        SendMessageA(combo, CB_SETCURSEL, 2, 0);
        r.commands.clear();
      },
  };
  // Each key from the selection "Error" (2): the selection it leaves.
  struct KeyCase {
    // Zero means that the case types the character instead.
    WPARAM key;
    char character;
    // The cases run in one dialog, each starting where the last one ended: 2 goes up to 1, End
    // gives 4, Home 0, Down 1. From 1, 'e' finds "Error" at 2, 'E' goes on to "Estimated" at 4,
    // and 'e' wraps back to 2.
    int selection;
  } keys[] = {
      {VK_UP, 0, 1},   {VK_END, 0, 4}, {VK_HOME, 0, 0},
      {VK_DOWN, 0, 1}, {0, 'e', 2},  // the next entry starting with the letter
      {0, 'E', 4},                   // and the next again, in any case
      {0, 'e', 2},                   // round to the first match
  };
  for (const KeyCase& k : keys) {
    // Every case adds two steps, one to post the key and one to check it. Both hold their own copy
    // of the case, as they run only after this loop is over.
    run.steps.push_back([k](HWND d, Play& r) {
      HWND combo = GetDlgItem(d, 10);
      r.commands.clear();
      if (k.key) post_key(combo, k.key);
      else post_char(combo, k.character);
    });
    run.steps.push_back([k](HWND d, Play& r) {
      SCOPED_TRACE(k.key ? static_cast<int>(k.key) : k.character);
      EXPECT_EQ(k.selection, SendDlgItemMessageA(d, 10, CB_GETCURSEL, 0, 0));
      // Exactly one, because the record was cleared just before the key was posted.
      EXPECT_EQ(1, r.count(10, CBN_SELCHANGE));
      EXPECT_FALSE(r.heard(IDOK, BN_CLICKED));  // the list kept its keys
    });
  }
  run.steps.push_back([](HWND d, Play& r) {
    r.commands.clear();
    // An index of -1 removes the selection, and CB_GETCURSEL then reports CB_ERR for having none.
    SendDlgItemMessageA(d, 10, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(CB_ERR, SendDlgItemMessageA(d, 10, CB_GETCURSEL, 0, 0));
    EXPECT_FALSE(r.heard(10, CBN_SELCHANGE));
  });
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, SortedListAddsInOrderAndItemDataFollowsItsEntry) {
  TemplateWriter t(kDialogStyle, 160, 90, "Sorted");
  t.item(kCombo, "", 10, CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 60);
  Play run;
  run.steps = {[](HWND d, Play&) {
    HWND combo = GetDlgItem(d, 10);
    EXPECT_EQ(0, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Suspect")));
    // "Error" sorts before "Suspect" and takes index 0, which moves "Suspect" to 1.
    EXPECT_EQ(0, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Error")));
    SendMessageA(combo, CB_SETITEMDATA, 1, 77);  // Suspect
    // "Normal" goes in between and pushes "Suspect" on to 2, where its 77 must now be found.
    EXPECT_EQ(1, SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal")));
    EXPECT_EQ(77, SendMessageA(combo, CB_GETITEMDATA, 2, 0));
    EXPECT_EQ(0, SendMessageA(combo, CB_GETITEMDATA, 1, 0));  // 0 until set
    // With three entries, 3 is the first index past the end.
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_GETITEMDATA, 3, 0));
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_SETITEMDATA, 3, 5));
    // CB_INSERTSTRING ignores the sort order and -1 means the end, so "Aaa" lands at 3 although it
    // would sort first.
    EXPECT_EQ(3, SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Aaa")));
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_GETLBTEXTLEN, 9, 0));
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_DELETESTRING, 9, 0));
  }};
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(Controls, EachControlAnswersWmGetDlgCode) {
  TemplateWriter t(kDialogStyle, 200, 140, "Codes");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kEdit, "", 11, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 5, 20, 100, 30);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 55, 40, 14);
  // This button and OK differ in style only by the default one, which the two rows for them tell
  // apart by DLGC_DEFPUSHBUTTON and DLGC_UNDEFPUSHBUTTON.
  t.item(kButton, "Push", 13, BS_PUSHBUTTON | WS_TABSTOP, 50, 55, 40, 14);
  t.item(kButton, "Check", 14, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 75, 60, 12);
  t.item(kButton, "Radio", 15, BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 90, 60, 12);
  t.item(kStatic, "Label", 16, SS_LEFT, 5, 105, 60, 8);
  t.item(kCombo, "", 17, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 110, 5, 80, 60);
  struct Case {
    int id;
    // All of these bits have to be set. Bits named in neither field are left open, such as
    // DLGC_WANTTAB for the multi-line edit.
    LRESULT must_have;
    LRESULT must_lack;
  } cases[] = {
      {10, DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS, DLGC_BUTTON | DLGC_STATIC | DLGC_WANTTAB},
      {11, DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS, DLGC_BUTTON | DLGC_STATIC},
      {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_WANTCHARS | DLGC_HASSETSEL},
      {13, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, DLGC_DEFPUSHBUTTON | DLGC_WANTCHARS | DLGC_HASSETSEL},
      {14, DLGC_BUTTON, DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON | DLGC_WANTCHARS},
      {15, DLGC_BUTTON | DLGC_RADIOBUTTON, DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_WANTCHARS},
      {16, DLGC_STATIC, DLGC_BUTTON | DLGC_WANTCHARS | DLGC_HASSETSEL},
      {17, DLGC_WANTARROWS | DLGC_WANTCHARS, DLGC_BUTTON | DLGC_STATIC},
  };
  Play run;
  // Capturing by reference is enough, since cases outlives the run_dialog call below.
  run.steps = {[&cases](HWND d, Play&) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      const LRESULT code = SendMessageA(GetDlgItem(d, c.id), WM_GETDLGCODE, 0, 0);
      // Masking first compares only the required bits, so extra ones do not fail here.
      EXPECT_EQ(c.must_have, code & c.must_have);
      EXPECT_EQ(0, code & c.must_lack);
    }
  }};
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

}  // namespace
}  // namespace wincheck
