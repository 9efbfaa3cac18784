// The host's dialog templates, kept as DLGTEMPLATE data built at compile time from the tables
// below (dialog units of the template font, MS Shell Dlg 8).
//
// The module paints the texts of the dialogs itself, over statics that only mark where they
// go (the heading 2011, the areas 2529, 2717, 2673, 2676, 2677): those statics are owner-drawn
// so that they paint nothing of their own over the dialog's background. The list control is
// created by the dialog from the hidden placeholder 2088.
#include "ResourceTables.h"
#include "win/dlgtemplate.h"
#include "zqwres/DialogIds.h"

namespace zqwres {

namespace {

using zqw::dlg::Dialog;
using zqw::dlg::Item;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
constexpr DWORD kPainted = SS_OWNERDRAW;
constexpr DWORD kButton = BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;

// The review list: a heading, two lines of text, the list, and four buttons.
constexpr Item kReviewListItems[] = {
    {"STATIC", "Field review tags", 2011, kPainted, 7, 5, 326, 12},
    {"STATIC", "", 2529, kPainted, 7, 19, 326, 10},
    {"STATIC", "", 2717, kPainted, 7, 30, 326, 10},
    // The list is made over this placeholder's rectangle taken relative to the dialog's
    // window, frame and caption included, and used as client coordinates: it appears 2 dialog
    // units to the right of and 14 below the placeholder, so the placeholder sits that much
    // higher and further left than where the list goes (7, 43).
    {"STATIC", "", 2088, SS_BLACKFRAME, 5, 29, 326, 168, 0, true},
    {"BUTTON", "&Go to", IDOK, kButton | BS_DEFPUSHBUTTON, 7, 217, 70, 22},
    {"BUTTON", "&Print", 1082, kButton, 84, 217, 70, 22},
    {"BUTTON", "&Remove all", 2716, kButton, 186, 217, 70, 22},
    {"BUTTON", "&Close", IDCANCEL, kButton, 263, 217, 70, 22},
};
constexpr Dialog kReviewList{"Review List", kDialogStyle, 0, 0, 340, 246, "MS Shell Dlg", 8, kReviewListItems};
alignas(4) constexpr auto kReviewListTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kReviewList)>(kReviewList);

// The note of one field: state and its icon, who and when, the note, the characters left.
constexpr Item kReviewNoteItems[] = {
    {"STATIC", "Review note", 2011, kPainted, 7, 5, 236, 12},
    {"STATIC", "", 2677, kPainted, 7, 21, 20, 20},
    {"COMBOBOX", "", 1428, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 30, 24, 104, 90},
    {"STATIC", "", 2673, kPainted, 142, 19, 101, 28},
    {"EDIT", "", 2674, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 49, 236, 72,
     WS_EX_CLIENTEDGE},
    {"STATIC", "", 2676, kPainted, 7, 124, 236, 9},
    {"BUTTON", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 7, 137, 70, 22},
    {"BUTTON", "&Remove note", 2675, kButton, 90, 137, 70, 22},
    {"BUTTON", "Cancel", IDCANCEL, kButton, 173, 137, 70, 22},
};
constexpr Dialog kReviewNote{"Review Note", kDialogStyle, 0, 0, 250, 166, "MS Shell Dlg", 8, kReviewNoteItems};
alignas(4) constexpr auto kReviewNoteTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kReviewNote)>(kReviewNote);

}  // namespace

std::span<const ZQW_RESOURCE_ENTRY> dialog_table() {
  static const ZQW_RESOURCE_ENTRY table[] = {
      {RT_DIALOG, ZQWRES_DIALOG_REVIEW_LIST, kReviewListTemplate.data(), static_cast<DWORD>(sizeof(kReviewListTemplate))},
      {RT_DIALOG, ZQWRES_DIALOG_REVIEW_NOTE, kReviewNoteTemplate.data(), static_cast<DWORD>(sizeof(kReviewNoteTemplate))},
  };
  return table;
}

}  // namespace zqwres
