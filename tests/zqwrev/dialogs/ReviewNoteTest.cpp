// The note dialog played headless by scripts on the host's template 2026: what it offers, when
// OK and remove-note work, what the host reads back after the modal run, the texts it paints
// and the locked dialog of a user without the right on a tag checked twice.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessInput.h"
#include "HostString.h"
#include "OutsideSqlite.h"
#include "ScopedEnv.h"
#include "TempHome.h"
#include "dialogs/ReviewNote.h"
#include "win/capture.h"
#include "win/input.h"
#include "win/msgbox.h"
#include "zqwres/DialogIds.h"
#include "zqwres/HostResources.h"
#include "zqwutil/SecurityUsers.h"

namespace {

constexpr int kStateList = 1428, kNoteEdit = 2674, kInfoText = 2673, kRemoveNote = 2675, kStateIcon = 2677;

// A reviewer holds right 1024; a preparer does not.
constexpr const char* kReviewer = "rev";
constexpr const char* kPreparer = "prep";

std::string formatted(UINT id, int value) {
  CString text;
  text.Format(HostString(id).c_str(), value);
  return text.GetString();
}

// What the dialog showed when it ended, read in WM_DESTROY while its controls still exist.
struct Shown {
  std::vector<std::pair<std::string, int>> entries;  // text and item data
  int selected = -2;
  bool ok_enabled = false, remove_enabled = false, list_enabled = false, note_enabled = false;
  std::string info;
  std::string note;
  std::string characters_left;
  RECT window{};
};

// The dialog with a window onto it: what it showed, and (when it is cancelled) whether its
// state icon area holds anything but its background.
class NoteProbe : public cReviewNote {
 public:
  NoteProbe() : cReviewNote(ZQWRES_DIALOG_REVIEW_NOTE) {}

  Shown shown;
  bool icon_area_painted = false;
  bool cancel_seen = false;
  int focus_at_cancel = 0;  // the control that had the focus when Cancel came first
  bool ask_on_cancel = false;
  RECT window_at_start{};

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = cReviewNote::OnInitDialog();
    if (ask_on_cancel) m_bConfirmCancel = true;
    GetWindowRect(&window_at_start);
    return result;
  }
  void OnCancel() override {
    if (!cancel_seen) {
      cancel_seen = true;
      icon_area_painted = IconAreaPainted();
      const CWnd* focus = CWnd::GetFocus();
      focus_at_cancel = focus ? focus->GetDlgCtrlID() : 0;
    }
    cReviewNote::OnCancel();
  }
  afx_msg void OnDestroy() {
    Read();
    CDialog::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()

 private:
  void Read() {
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kStateList));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      shown.entries.emplace_back(text.GetString(), static_cast<int>(list->GetItemData(i)));
    }
    shown.selected = list->GetCurSel();
    shown.ok_enabled = GetDlgItem(IDOK)->IsWindowEnabled();
    shown.remove_enabled = GetDlgItem(kRemoveNote)->IsWindowEnabled();
    shown.list_enabled = list->IsWindowEnabled();
    shown.note_enabled = GetDlgItem(kNoteEdit)->IsWindowEnabled();
    CString text;
    GetDlgItemText(kInfoText, text);
    shown.info = text.GetString();
    GetDlgItemText(kNoteEdit, text);
    shown.note = text.GetString();
    shown.characters_left = CharactersLeftText().GetString();
    GetWindowRect(&shown.window);
  }
  // Whether any pixel of the icon area differs from its bottom-right corner, where no icon
  // reaches.
  bool IconAreaPainted() {
    HBITMAP image = ZqwCaptureWindowToBitmap(GetDlgItem(kStateIcon)->m_hWnd);
    if (image == nullptr) return false;
    BITMAP info{};
    ::GetObjectA(image, sizeof(info), &info);
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    ::GetBitmapBits(image, static_cast<LONG>(pixels.size() * sizeof(DWORD)), pixels.data());
    ::DeleteObject(image);
    if (pixels.empty()) return false;
    const DWORD background = pixels.back() & 0xFFFFFF;
    for (DWORD p : pixels)
      if ((p & 0xFFFFFF) != background) return true;
    return false;
  }
};

BEGIN_MESSAGE_MAP(NoteProbe, cReviewNote)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class ReviewNoteDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new TempHome;
    const std::string folder = home_->path().string();
    ASSERT_TRUE(zqwutil::CreateSecurityFile(folder).ok());
    // Users without passwords, put in as an outside tool would: the dialog only asks for
    // rights, and hashing passwords would cost every test a good part of a second.
    const std::string users = std::string("INSERT INTO users(code, name, rights) VALUES('") + kReviewer +
                              "', 'Rita Reviewer', 1024), ('" + kPreparer + "', 'Paul Preparer', 1)";
    EXPECT_EQ(OutsideSqlite(zqwutil::SecurityFilePath(folder), OutsideSqlite::Mode::kCreate).Run(users), "");
  }
  static void TearDownTestSuite() {
    delete home_;
    home_ = nullptr;
  }
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    ClearHeadlessInput();
  }
  void TearDown() override { ZqwClearInputScript(); }

  // Runs the dialog as `user` on the tag (state, note) with `script`; the end code.
  static int Run(NoteProbe& dialog, const char* user, eFieldReviewState state, const std::string& note,
                 const std::string& script) {
    ScopedEnv as_user("ZQW_USER", user);
    PlayInputScript(script);
    dialog.SetData(state, note.c_str(), "ab1", "Anne Brown", "2026-12-24 10:11");
    return static_cast<int>(dialog.DoModal());
  }
  // The script step that chooses entry `index` of the state list (by its place, so that it
  // does not hang on the host's wording).
  static std::string Choose(int index) { return "select 1428 #" + std::to_string(index) + "\n"; }

  static TempHome* home_;
};

TempHome* ReviewNoteDialog::home_ = nullptr;

using Entries = std::vector<std::pair<std::string, int>>;

Entries EntriesOf(std::initializer_list<std::pair<UINT, int>> texts_and_states) {
  Entries out;
  for (const auto& [text_id, state] : texts_and_states) out.emplace_back(HostString(text_id), state);
  return out;
}

TEST_F(ReviewNoteDialog, OffersTheEnabledStatesAndKeepsCheckedTwiceToTheRight) {
  // Needs review is not a state the policy lets anyone choose; checked twice needs right 1024
  // unless the tag already has it.
  const Entries four = EntriesOf({{810, 0}, {811, 2}, {812, 3}, {813, 4}});
  const Entries five = EntriesOf({{810, 0}, {811, 2}, {812, 3}, {813, 4}, {814, 5}});
  struct Case {
    const char* user;
    eFieldReviewState state;
    Entries entries;
    int selected;
  } cases[] = {
      {kReviewer, NeedsRev, five, 0},  // not offered: the first entry
      {kReviewer, Checked, five, 3},  {kReviewer, CheckedX2, five, 4}, {kPreparer, NeedsRev, four, 0},
      {kPreparer, Checked, four, 3},  {kPreparer, CheckedX2, five, 4},  // already checked twice: offered (and locked)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " on state " + std::to_string(c.state));
    NoteProbe dialog;
    EXPECT_EQ(IDCANCEL, Run(dialog, c.user, c.state, "a note", "key esc\n"));
    EXPECT_EQ(c.entries, dialog.shown.entries);
    EXPECT_EQ(c.selected, dialog.shown.selected);
    // Cancel keeps the state the dialog was given.
    EXPECT_EQ(c.state, *dialog.GetState());
  }
}

TEST_F(ReviewNoteDialog, AStateNotOfferedBecomesTheFirstEntryOnlyWithAChangeOrOk) {
  {
    // A change to the note takes the state from the list; Cancel keeps what was exchanged.
    NoteProbe dialog;
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, NeedsRev, "a note", "type \"x\"\nkey esc\n"));
    EXPECT_EQ(Norm, *dialog.GetState());
    EXPECT_EQ("xa note", std::string(*dialog.GetNote()));
  }
  {
    // Enter from the state list reaches OK although the OK button is still disabled.
    NoteProbe dialog;
    EXPECT_EQ(IDOK, Run(dialog, kReviewer, NeedsRev, "a note", "key shift+tab\nkey enter\n"));
    EXPECT_FALSE(dialog.shown.ok_enabled);
    EXPECT_EQ(Norm, *dialog.GetState());
    EXPECT_EQ("a note", std::string(*dialog.GetNote()));
  }
}

TEST_F(ReviewNoteDialog, OkIsDisabledUntilAChange) {
  {
    // The start-up exchange raises no change: a click on OK does nothing, Cancel ends with 2.
    NoteProbe dialog;
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, Suspect, "a note", "click 1\nclick 2\n"));
    EXPECT_FALSE(dialog.shown.ok_enabled);
    EXPECT_EQ(0u, ZqwInputReportCount());
  }
  {
    NoteProbe dialog;
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, Suspect, "a note", "click close\n"));
  }
  {
    NoteProbe dialog;
    EXPECT_EQ(IDOK, Run(dialog, kReviewer, Suspect, "a note", "key end\ntype \", checked\"\nclick 1\n"));
    EXPECT_EQ("a note, checked", std::string(*dialog.GetNote()));
    EXPECT_EQ(Suspect, *dialog.GetState());
  }
  {
    NoteProbe dialog;
    EXPECT_EQ(IDOK, Run(dialog, kReviewer, Suspect, "a note", Choose(2) + "click 1\n"));
    EXPECT_EQ(Err, *dialog.GetState());
    EXPECT_EQ("a note", std::string(*dialog.GetNote()));
  }
}

TEST_F(ReviewNoteDialog, RemoveNoteEndsWithOneAnEmptyNoteAndTheStateOfTheLastChange) {
  {
    NoteProbe dialog;
    EXPECT_EQ(IDOK, Run(dialog, kReviewer, Checked, "old note", Choose(1) + "click 2675\n"));
    EXPECT_EQ(Suspect, *dialog.GetState());
    EXPECT_EQ("", std::string(*dialog.GetNote()));
  }
  {
    // Without a change the state stays the given one; the edit's text is not read.
    NoteProbe dialog;
    EXPECT_EQ(IDOK, Run(dialog, kReviewer, NeedsRev, "old note", "click 2675\n"));
    EXPECT_EQ(NeedsRev, *dialog.GetState());
    EXPECT_EQ("", std::string(*dialog.GetNote()));
  }
  {
    // Without a note the button is disabled, and it follows the note as it is edited.
    NoteProbe dialog;
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, Checked, "", "click 2675\nkey esc\n"));
    EXPECT_FALSE(dialog.shown.remove_enabled);
    NoteProbe typed;
    EXPECT_EQ(IDCANCEL, Run(typed, kReviewer, Checked, "", "type \"n\"\nkey esc\n"));
    EXPECT_TRUE(typed.shown.remove_enabled);
    NoteProbe erased;
    EXPECT_EQ(IDCANCEL, Run(erased, kReviewer, Checked, "n", "key end\nkey backspace\nkey esc\n"));
    EXPECT_FALSE(erased.shown.remove_enabled);
  }
}

TEST_F(ReviewNoteDialog, ANoteTooLongIsShownWholeRefusedByOkAndAcceptedOnceShortened) {
  const std::string too_long(kReviewNoteMaxChars + 1, 'a');
  NoteProbe dialog;
  // OK (Enter from the list) is refused with the framework's message; its answer puts the
  // focus back on the note with its text selected. One character less, and OK accepts it.
  EXPECT_EQ(IDOK, Run(dialog, kReviewer, Suspect, too_long,
                      "key shift+tab\nkey enter\nanswer ok\nkey end\nkey backspace\nclick 1\n"));
  ASSERT_EQ(1u, ZqwMessageBoxCount());
  EXPECT_STREQ("Please enter no more than 400 characters.", ZqwMessageBoxAt(0).text);
  EXPECT_EQ(std::string(kReviewNoteMaxChars, 'a'), std::string(*dialog.GetNote()));
  EXPECT_EQ(0u, ZqwInputReportCount());
}

TEST_F(ReviewNoteDialog, ANoteTooLongIsShownWholeAndStillGoesWithRemoveNote) {
  const std::string too_long(kReviewNoteMaxChars + 20, 'b');
  NoteProbe dialog;
  EXPECT_EQ(IDOK, Run(dialog, kReviewer, Suspect, too_long, "click 2675\n"));
  EXPECT_EQ(too_long, dialog.shown.note);
  EXPECT_EQ("", std::string(*dialog.GetNote()));
  EXPECT_EQ(0u, ZqwMessageBoxCount());
}

TEST_F(ReviewNoteDialog, CountsTheCharactersLeft) {
  {
    NoteProbe dialog;
    Run(dialog, kReviewer, Norm, "", "key esc\n");
    EXPECT_EQ(formatted(816, 400), dialog.shown.characters_left);
  }
  {
    NoteProbe dialog;
    Run(dialog, kReviewer, Norm, "", "type \"0123456789\"\nkey esc\n");
    EXPECT_EQ(formatted(826, 390), dialog.shown.characters_left);
  }
  EXPECT_NE(std::string::npos, formatted(816, 400).find("400"));
  EXPECT_NE(std::string::npos, formatted(826, 390).find("390"));
}

TEST_F(ReviewNoteDialog, TheInfoTextHasThreeForms) {
  const std::string heading = HostString(806);
  ASSERT_FALSE(heading.empty());
  struct Case {
    const char* code;
    const char* name;
    const char* date;
    std::string info;
  } cases[] = {
      {"", "", "", "  "},
      {"ab1", "", "2026-12-24", heading + "\nab1\n2026-12-24"},
      {"ab1", "Anne Brown", "2026-12-24", heading + "\nAnne Brown (ab1)\n2026-12-24"},
      {nullptr, nullptr, nullptr, "  "},  // null texts count as empty
      {"", "", "2026-12-24", heading + "\n\n2026-12-24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    NoteProbe dialog;
    ScopedEnv as_user("ZQW_USER", kReviewer);
    ASSERT_TRUE(ZqwSetInputScript("key esc\n", nullptr, 0));
    dialog.SetData(Checked, "", c.code, c.name, c.date);
    dialog.DoModal();
    EXPECT_EQ(c.info, dialog.shown.info);
  }
}

TEST_F(ReviewNoteDialog, ThePreparerCanOnlyCloseATagCheckedTwice) {
  NoteProbe dialog;
  EXPECT_EQ(IDCANCEL,
            Run(dialog, kPreparer, CheckedX2, "signed off",
                "type \"x\"\nclick 2674\ntype \"more\"\nkey backspace\n" + Choose(3) + "click 2675\nkey esc\n"));
  EXPECT_FALSE(dialog.shown.list_enabled);
  EXPECT_FALSE(dialog.shown.note_enabled);
  EXPECT_FALSE(dialog.shown.remove_enabled);
  EXPECT_FALSE(dialog.shown.ok_enabled);
  EXPECT_EQ("signed off", dialog.shown.note);
  EXPECT_EQ(4, dialog.shown.selected);  // 814 stays chosen
  EXPECT_EQ(CheckedX2, *dialog.GetState());
  EXPECT_EQ("signed off", std::string(*dialog.GetNote()));
  EXPECT_EQ(IDCANCEL, dialog.focus_at_cancel);  // so that Escape still closes it
  // Only the disabled list refused its step; Escape ended the dialog, not the script's end.
  ASSERT_EQ(1u, ZqwInputReportCount());
  EXPECT_NE(nullptr, std::strstr(ZqwInputReportAt(0), "did not open"));

  // The reviewer may change it.
  NoteProbe reviewer;
  EXPECT_EQ(IDOK, Run(reviewer, kReviewer, CheckedX2, "signed off", Choose(3) + "click 1\n"));
  EXPECT_TRUE(reviewer.shown.note_enabled);
  EXPECT_EQ(Checked, *reviewer.GetState());
}

TEST_F(ReviewNoteDialog, PaintsTheStateIconOnlyWhenTheStateHasOne) {
  for (auto [state, painted] : {std::pair{Norm, false}, std::pair{Checked, true}, std::pair{Suspect, true}}) {
    SCOPED_TRACE(state);
    NoteProbe dialog;
    Run(dialog, kReviewer, state, "", "key esc\n");
    ASSERT_TRUE(dialog.cancel_seen);
    EXPECT_EQ(painted, dialog.icon_area_painted);
  }
}

TEST_F(ReviewNoteDialog, CancelAsksOnlyWhileTheConfirmationIsSet) {
  {
    NoteProbe dialog;
    dialog.ask_on_cancel = true;
    // The first Escape is answered Cancel: the dialog stays; the second, OK: it ends.
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, Checked, "n", "key esc\nanswer cancel\nkey esc\nanswer ok\n"));
    ASSERT_EQ(2u, ZqwMessageBoxCount());
    EXPECT_EQ(HostString(808), ZqwMessageBoxAt(0).text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), ZqwMessageBoxAt(0).type & MB_TYPEMASK);
    EXPECT_EQ(48u, ZqwMessageBoxAt(0).help_id);
  }
  ZqwClearMessageBoxLog();
  {
    // A change clears it.
    NoteProbe dialog;
    dialog.ask_on_cancel = true;
    EXPECT_EQ(IDCANCEL, Run(dialog, kReviewer, Checked, "n", "type \"x\"\nkey esc\n"));
    EXPECT_EQ(0u, ZqwMessageBoxCount());
  }
}

TEST_F(ReviewNoteDialog, DragsByAFreeSpotAndControlsStillTakeClicks) {
  NoteProbe dialog;
  // A point of free background between the info text and the note edit.
  EXPECT_EQ(IDOK, Run(dialog, kReviewer, Checked, "", "drag 330,68 390,108\nclick 2674\ntype \"n\"\nclick 1\n"));
  EXPECT_EQ(60, dialog.shown.window.left - dialog.window_at_start.left);
  EXPECT_EQ(40, dialog.shown.window.top - dialog.window_at_start.top);
  EXPECT_EQ("n", std::string(*dialog.GetNote()));
}

}  // namespace
