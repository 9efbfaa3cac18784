// ReviewTags_DeleteForInfo with its real message box, ReviewTags_ListForInfo on the host's
// review list template and cReviewNote run modally, each answered by a posted click or typed
// text, with what is then stored or returned.
#include "DialogChecks.h"

#include <functional>
#include <string>

#include "DialogAnswer.h"
#include "HostCheck.h"
#include "afx/CString.h"
#include "dialogs/ReviewNote.h"
#include "queries/ReviewTags.h"
#include "store/TaxRev.h"
#include "zqwres/DialogIds.h"

namespace winhost {
namespace {

constexpr int kPlanZero = 0;
constexpr int kPlanA = 1;

void Tag(long client, int plan_bit, eFieldReviewState state) {
  cTaxRev context;
  CHECK(context.Initialise(client, kFamily, plan_bit, 0, 0, kUser, 0) == 0);
  CHECK(context.ReadBuffer() == 0);
  CHECK(context.SetFieldState("F30", 0, 0, 2, 9, 0, state, CString("kept?")) == 0);
  CHECK(context.WriteBuffer() == 0);
}

eFieldReviewState StateOf(long client, int plan_bit) {
  cTaxRev context;
  if (context.Initialise(client, kFamily, plan_bit, 0, 0, kUser, 0) != 0 || context.ReadBuffer() != 0) return Norm;
  eFieldReviewState state = Norm;
  return context.GetFieldState("F30", 0, 0, 2, 9, 0, &state, nullptr, nullptr, nullptr);
}

std::string HostString(UINT id) {
  CString text;
  text.LoadString(id);
  return text.GetString();
}

}  // namespace

// Each question the module asks, answered each way, and which plans keep their tag.
void DeleteForInfo() {
  const struct {
    const char* what;
    bool other_plan;  // plan A has a tag too (plan "0" always has one)
    UINT question;
    int answer;
    eFieldReviewState plan_zero_after, plan_a_after;
  } cases[] = {
      {"own plan only, cancelled", false, 815, IDCANCEL, Suspect, Norm},
      {"own plan only, confirmed", false, 815, IDOK, Norm, Norm},
      {"both, yes: all plans", true, 3114, IDYES, Norm, Norm},
      {"both, no: the own plan only", true, 3114, IDNO, Norm, Err},
      {"both, cancelled", true, 3114, IDCANCEL, Suspect, Err},
  };
  long client = 300;
  for (const auto& c : cases) {
    ++client;
    Tag(client, kPlanZero, Suspect);
    if (c.other_plan) Tag(client, kPlanA, Err);
    std::string asked;
    {
      DialogAnswer answer(
          [&](HWND box) {
            asked = ChildTexts(box);
            PostMessageA(box, WM_COMMAND, c.answer, 0);
          },
          c.question == 815 && c.answer == IDOK ? "delete-question" : "");
      ReviewTags_DeleteForInfo(static_cast<int>(client), kFamily, 0, 0, kUser);
      if (!CHECK(answer.answered())) std::fprintf(stderr, "  %s: no question\n", c.what);
    }
    if (!CHECK(asked.find(HostString(c.question)) != std::string::npos))
      std::fprintf(stderr, "  %s: asked \"%s\"\n", c.what, asked.c_str());
    const eFieldReviewState zero = StateOf(client, kPlanZero), a = StateOf(client, kPlanA);
    if (!CHECK(zero == c.plan_zero_after && a == c.plan_a_after))
      std::fprintf(stderr, "  %s: plan 0 %d, plan A %d\n", c.what, zero, a);
  }
}

// The list ends with 2 when closed and with 2716 when every tag is to be removed; it removes
// nothing itself.
void ListForInfo(long client) {
  const struct {
    int button;
    int end_code;
    const char* grab;
  } cases[] = {{IDCANCEL, 2, "review-list"}, {2716, 2716, ""}};
  std::string heading = "Review tags of client " + std::to_string(client);
  for (const auto& c : cases) {
    std::string title;
    DialogAnswer answer(
        [&](HWND dialog) {
          char text[64] = {};
          GetWindowTextA(dialog, text, sizeof text);
          title = text;
          PostClick(dialog, c.button);
        },
        c.grab);
    const int ended = ReviewTags_ListForInfo(static_cast<int>(client), kFamily, 0, 0, kUser, heading.data());
    if (!CHECK(answer.answered() && ended == c.end_code))
      std::fprintf(stderr, "  button %d: ended %d\n", c.button, ended);
    // The caption of the host's template (string 58557 is painted inside, as the list's title).
    if (!CHECK(title == "Review List")) std::fprintf(stderr, "  caption \"%s\"\n", title.c_str());
  }
  int suspect = 0, checked = 0;
  ReviewTags_CountForInfo(static_cast<int>(client), kFamily, 0, 0, kUser, nullptr, &suspect, nullptr, &checked, nullptr,
                          nullptr, nullptr, nullptr);
  CHECK(suspect == 1 && checked == 1);
}

// The note dialog on a suspect tag: Cancel keeps what it was given, OK after typing returns the
// new note and a chosen state, Remove note returns an empty note.
void NoteDialog() {
  const struct {
    const char* what;
    std::function<void(HWND)> act;
    int end_code;
    eFieldReviewState state;
    const char* note;  // null: not looked at (the note means nothing after Cancel)
    const char* grab;
  } cases[] = {
      {"cancel", [](HWND d) { PostClick(d, IDCANCEL); }, IDCANCEL, Suspect, nullptr, "review-note"},
      {"typed, ok",
       [](HWND d) {
         SetDlgItemTextA(d, 2674, "V\xE9rifi\xE9 avec le client");
         PostClick(d, IDOK);
       },
       IDOK, Suspect, "V\xE9rifi\xE9 avec le client", ""},
      {"state chosen, ok",
       [](HWND d) {
         const HWND states = GetDlgItem(d, 1428);
         const LRESULT count = SendMessageA(states, CB_GETCOUNT, 0, 0);
         for (LRESULT i = 0; i < count; ++i)
           if (SendMessageA(states, CB_GETITEMDATA, i, 0) == Checked) SendMessageA(states, CB_SETCURSEL, i, 0);
         PostMessageA(d, WM_COMMAND, MAKEWPARAM(1428, CBN_SELCHANGE), reinterpret_cast<LPARAM>(states));
         PostClick(d, IDOK);
       },
       IDOK, Checked, "Montant \xE0 v\xE9rifier", ""},
      {"note removed", [](HWND d) { PostClick(d, 2675); }, IDOK, Suspect, "", ""},
  };
  for (const auto& c : cases) {
    cReviewNote dialog(ZQWRES_DIALOG_REVIEW_NOTE);
    dialog.SetData(Suspect, CString("Montant \xE0 v\xE9rifier"), "ANN", "Ann", "2026-12-24 10:11");
    DialogAnswer answer(c.act, c.grab);
    const INT_PTR ended = dialog.DoModal();
    const bool as_expected = answer.answered() && ended == c.end_code && *dialog.GetState() == c.state &&
                             (c.note == nullptr || std::string(dialog.GetNote()->GetString()) == c.note);
    if (!CHECK(as_expected))
      std::fprintf(stderr, "  %s: ended %d, state %d, note \"%s\"\n", c.what, static_cast<int>(ended),
                   *dialog.GetState(), dialog.GetNote()->GetString());
  }
}

}  // namespace winhost
