// The keyboard interface of a modal dialog as a program sees it on Windows: Enter and Escape,
// the close box, Tab order past disabled and hidden controls, arrow keys inside a group,
// mnemonics and the default-button helpers.
#include "Harness.h"

namespace wincheck {
namespace {

class DialogKeys : public WindowCheck {};

// Enter from an edit is IDOK whatever the OK button's state; the dialog's handler decides.
TEST_F(DialogKeys, EnterGivesIdOkWhenTheOkButtonIsDisabledOrHidden) {
  for (const char* state : {"normal", "disabled", "hidden", "absent"}) {
    SCOPED_TRACE(state);
    TemplateWriter t(kDialogStyle, 160, 60, "Enter");
    t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
    if (std::strcmp(state, "absent") != 0) t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
    t.item(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 25, 40, 14);
    Play run;
    const std::string how = state;
    run.steps = {
        [how](HWND d, Play&) {
          if (how == "disabled") EnableWindow(GetDlgItem(d, IDOK), FALSE);
          if (how == "hidden") ShowWindow(GetDlgItem(d, IDOK), SW_HIDE);
        },
        [](HWND d, Play&) {
          EXPECT_EQ(GetDlgItem(d, 10), GetFocus());
          post_key(GetFocus(), VK_RETURN);
        },
        [](HWND, Play& r) {
          const auto heard = r.from_buttons();
          ASSERT_EQ(1u, heard.size());
          EXPECT_EQ(IDOK, heard[0].id);
          EXPECT_EQ(BN_CLICKED, heard[0].code);
        },
    };
    EXPECT_EQ(kStepsDone, run_dialog(t, run));
  }
}

// A multi-line edit without ES_WANTRETURN gives Enter to the dialog; with it, a line break.
TEST_F(DialogKeys, EnterInAMultiLineEditDependsOnWantReturn) {
  struct Case {
    DWORD style;
    bool dialog_hears_ok;
    const char* text_after;
  } cases[] = {
      {ES_MULTILINE, true, "ab"},
      {ES_MULTILINE | ES_WANTRETURN, false, "a\r\nb"},
      {ES_AUTOHSCROLL | ES_WANTRETURN, true, "ab"},  // no effect on a single-line edit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TemplateWriter t(kDialogStyle, 160, 80, "Return");
    t.item(kEdit, "", 10, c.style | WS_TABSTOP | WS_BORDER, 5, 5, 150, 40);
    t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 50, 40, 14);
    Play run;
    run.steps = {
        [](HWND, Play&) {},
        [](HWND d, Play&) {
          HWND edit = GetDlgItem(d, 10);
          ASSERT_EQ(edit, GetFocus());
          post_char(edit, 'a');
          // The key alone: the loop's TranslateMessage makes its character when the edit gets it.
          post_key(edit, VK_RETURN);
          post_char(edit, 'b');
        },
        [c](HWND d, Play& r) {
          EXPECT_EQ(c.dialog_hears_ok, r.heard(IDOK, BN_CLICKED));
          EXPECT_EQ(c.text_after, text_of(GetDlgItem(d, 10)));
        },
    };
    EXPECT_EQ(kStepsDone, run_dialog(t, run));
  }
}

TEST_F(DialogKeys, EnterOnAFocusedButtonIsThatButtonsCommandAndTheDefaultComesBack) {
  TemplateWriter t(kDialogStyle, 160, 60, "Default");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  t.item(kButton, "Other", 12, BS_PUSHBUTTON | WS_TABSTOP, 50, 25, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play&) {
        EXPECT_EQ(MAKELONG(IDOK, DC_HASDEFID), SendMessageA(d, DM_GETDEFID, 0, 0));
        EXPECT_NE(0, SendMessageA(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        EXPECT_NE(0, SendMessageA(GetDlgItem(d, 12), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
        post_key(GetFocus(), VK_TAB);
        post_key(GetFocus(), VK_TAB);  // posted to the edit; the dialog manager moves on from the focus
      },
      [](HWND d, Play& r) {
        ASSERT_EQ(GetDlgItem(d, 12), GetFocus());
        // The focused push button looks like the default while it has the focus.
        EXPECT_NE(0, SendMessageA(GetDlgItem(d, 12), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        EXPECT_EQ(0, SendMessageA(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        r.commands.clear();
        post_key(GetFocus(), VK_RETURN);
      },
      [](HWND d, Play& r) {
        EXPECT_TRUE(r.heard(12, BN_CLICKED));
        EXPECT_FALSE(r.heard(IDOK, BN_CLICKED));
        // Back to a non-button: the dialog's own default regains the look.
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 10)), TRUE);
        EXPECT_NE(0, SendMessageA(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        EXPECT_EQ(0, SendMessageA(GetDlgItem(d, 12), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(DialogKeys, DefIdIsZeroWithoutADefaultButtonAndFollowsSetDefId) {
  TemplateWriter t(kDialogStyle, 160, 60, "DefId");
  t.item(kButton, "One", 11, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  t.item(kButton, "Two", 12, BS_PUSHBUTTON | WS_TABSTOP, 50, 5, 40, 14);
  Play run;
  run.steps = {
      [](HWND d, Play&) { EXPECT_EQ(0, SendMessageA(d, DM_GETDEFID, 0, 0)); },
      [](HWND d, Play&) {
        SendMessageA(d, DM_SETDEFID, 12, 0);
        EXPECT_EQ(MAKELONG(12, DC_HASDEFID), SendMessageA(d, DM_GETDEFID, 0, 0));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

// Escape, the close box and the Cancel button are one command; a disabled Cancel silences both.
TEST_F(DialogKeys, EscapeAndTheCloseBoxGiveIdCancel) {
  struct Case {
    const char* name;
    bool cancel_button;
    bool cancel_disabled;
    bool use_close_box;
  } cases[] = {
      {"escape, with Cancel", true, false, false},         {"escape, no Cancel button", false, false, false},
      {"escape, Cancel disabled", true, true, false},      {"close box, with Cancel", true, false, true},
      {"close box, no Cancel button", false, false, true}, {"close box, Cancel disabled", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateWriter t(kDialogStyle, 160, 60, "Escape");
    t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
    t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
    if (c.cancel_button)
      t.item(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | (c.cancel_disabled ? WS_DISABLED : 0), 50, 25,
             40, 14);
    Play run;
    run.steps = {
        [](HWND, Play&) {},
        [c](HWND d, Play&) {
          if (c.use_close_box) PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
          else post_key(GetFocus(), VK_ESCAPE);
        },
        [](HWND, Play&) {},  // the close box's command is posted in its turn
        [c](HWND, Play& r) {
          const auto heard = r.from_buttons();
          if (c.cancel_disabled) {
            EXPECT_TRUE(heard.empty());
            return;
          }
          ASSERT_EQ(1u, heard.size());
          EXPECT_EQ(IDCANCEL, heard[0].id);
          EXPECT_EQ(BN_CLICKED, heard[0].code);
          EXPECT_EQ(c.cancel_button, heard[0].has_handle);  // the Cancel control, or NULL
        },
    };
    EXPECT_EQ(kStepsDone, run_dialog(t, run));
  }
}

TEST_F(DialogKeys, TabAndShiftTabSkipLabelsDisabledAndHiddenControls) {
  TemplateWriter t(kDialogStyle, 160, 100, "Tabs");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kStatic, "Label", 11, SS_LEFT, 5, 20, 100, 8);
  t.item(kButton, "Off", 12, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 5, 30, 40, 14);
  t.hidden_item(kEdit, "", 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 48, 100, 12);
  t.item(kEdit, "", 14, ES_AUTOHSCROLL | WS_BORDER, 5, 62, 100, 12);  // no tab stop
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play& r) {
        EXPECT_EQ(GetDlgItem(d, 10), reinterpret_cast<HWND>(r.init_focus));  // WM_INITDIALOG's wParam
        EXPECT_EQ(GetDlgItem(d, 10), GetFocus());
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 13)));
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, IDOK), GetFocus());
        post_key(GetFocus(), VK_TAB);
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, 10), GetFocus());  // wraps to the first
        // Shift+Tab, as the dialog manager does it: the previous tab stop, wrapping to the last.
        EXPECT_EQ(GetDlgItem(d, IDOK), GetNextDlgTabItem(d, GetDlgItem(d, 10), TRUE));
        EXPECT_EQ(GetDlgItem(d, 10), GetNextDlgTabItem(d, GetDlgItem(d, IDOK), TRUE));
        SendMessageA(d, WM_NEXTDLGCTL, 1, FALSE);
        EXPECT_EQ(GetDlgItem(d, IDOK), GetFocus());
        // A control shown again and enabled again is back in the order.
        ShowWindow(GetDlgItem(d, 13), SW_SHOW);
        EnableWindow(GetDlgItem(d, 12), TRUE);
        EXPECT_EQ(GetDlgItem(d, 12), GetNextDlgTabItem(d, GetDlgItem(d, 10), FALSE));
        EXPECT_EQ(GetDlgItem(d, 13), GetNextDlgTabItem(d, GetDlgItem(d, 12), FALSE));
        EXPECT_EQ(GetDlgItem(d, IDOK), GetNextDlgTabItem(d, GetDlgItem(d, 13), FALSE));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(DialogKeys, ArrowKeysMoveWithinAGroupAndCheckAutoRadioButtons) {
  TemplateWriter t(kDialogStyle, 160, 100, "Group");
  t.item(kButton, "A", 21, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 60, 12);
  t.item(kButton, "B", 22, BS_AUTORADIOBUTTON, 5, 18, 60, 12);
  t.item(kButton, "C", 23, BS_AUTORADIOBUTTON, 5, 31, 60, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 100, 5, 40, 14);
  Play run;
  run.steps = {
      [](HWND d, Play&) { CheckDlgButton(d, 21, BST_CHECKED); },
      [](HWND d, Play&) {
        ASSERT_EQ(GetDlgItem(d, 21), GetFocus());
        EXPECT_NE(0, SendMessageA(GetDlgItem(d, 21), WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON);
        post_key(GetFocus(), VK_DOWN);
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, 22), GetFocus());
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, 22));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, 21));
        post_key(GetFocus(), VK_RIGHT);
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, 23), GetFocus());
        post_key(GetFocus(), VK_DOWN);  // wraps inside the group, never onto OK
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, 21), GetFocus());
        post_key(GetFocus(), VK_UP);
      },
      [](HWND d, Play&) {
        EXPECT_EQ(GetDlgItem(d, 23), GetFocus());
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, 23));
        EXPECT_EQ(GetDlgItem(d, 21), GetNextDlgGroupItem(d, GetDlgItem(d, 23), FALSE));
        EXPECT_EQ(GetDlgItem(d, 22), GetNextDlgGroupItem(d, GetDlgItem(d, 23), TRUE));
        post_key(GetFocus(), VK_TAB);  // Tab leaves the group
      },
      [](HWND d, Play&) { EXPECT_EQ(GetDlgItem(d, IDOK), GetFocus()); },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

TEST_F(DialogKeys, SpaceClicksOnItsReleaseAndMnemonicsClickOrMoveOn) {
  TemplateWriter t(kDialogStyle, 160, 80, "Space");
  t.item(kButton, "&Apply", 12, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  t.item(kStatic, "&Name:", 13, SS_LEFT, 5, 25, 30, 8);
  t.item(kEdit, "", 14, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 40, 25, 100, 12);
  t.item(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 45, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play&) {
        ASSERT_EQ(GetDlgItem(d, 12), GetFocus());
        post_key(GetFocus(), VK_SPACE);
      },
      [](HWND, Play& r) {
        EXPECT_FALSE(r.heard(12, BN_CLICKED));  // not on the way down
        post_key_up(GetFocus(), VK_SPACE);
      },
      [](HWND, Play& r) {
        EXPECT_EQ(1, r.count(12, BN_CLICKED));
        r.commands.clear();
        post_char(GetFocus(), 'a');  // a button does not want characters: a mnemonic
      },
      [](HWND, Play& r) {
        EXPECT_EQ(1, r.count(12, BN_CLICKED));
        post_char(GetFocus(), 'n');  // a label's mnemonic moves on to the next tab stop
      },
      [](HWND d, Play&) { EXPECT_EQ(GetDlgItem(d, 14), GetFocus()); },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

}  // namespace
}  // namespace wincheck

namespace wincheck {
namespace {

// An edit wants its characters: a plain letter is typed, Alt+letter is the mnemonic.
TEST_F(DialogKeys, FromAnEditOnlyAltLetterIsAMnemonic) {
  TemplateWriter t(kDialogStyle, 160, 60, "Alt");
  t.item(kEdit, "", 10, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12);
  t.item(kButton, "&Apply", 12, BS_PUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14);
  Play run;
  run.steps = {
      [](HWND, Play&) {},
      [](HWND d, Play&) {
        ASSERT_EQ(GetDlgItem(d, 10), GetFocus());
        post_char(GetFocus(), 'a');
        PostMessageA(GetFocus(), WM_SYSCHAR, 'a', 0x20000001);
      },
      [](HWND d, Play& r) {
        EXPECT_EQ("a", text_of(GetDlgItem(d, 10)));
        EXPECT_EQ(1, r.count(12, BN_CLICKED));
      },
  };
  EXPECT_EQ(kStepsDone, run_dialog(t, run));
}

}  // namespace
}  // namespace wincheck
