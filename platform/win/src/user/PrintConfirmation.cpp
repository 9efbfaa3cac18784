// The print dialog's confirming window, a dialog made at run time.
#include "user/PrintConfirmation.h"

#include "user/Dialogs.h"
#include "win/dlgtemplate.h"

namespace zqw::user {

namespace {

// Runs a small modal dialog from a template built at compile time and reduces its result to a yes
// or no. ConfirmPrintToFile passes the address of the path as the init parameter, and
// confirm_procedure reads it during WM_INITDIALOG to fill the kFileText item.
constexpr int kFileText = 100;

INT_PTR CALLBACK confirm_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* path = reinterpret_cast<const std::string*>(lparam);
      SetDlgItemTextA(dialog, kFileText, ("Print to the PDF file:\n" + *path).c_str());
      SetWantOfInputResult(dialog, IDOK);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, LOWORD(wparam));
      return TRUE;
    default: return FALSE;
  }
}

constexpr zqw::dlg::Item kItems[] = {
    {"STATIC", "", kFileText, SS_LEFT | SS_NOPREFIX, 7, 7, 226, 34},
    {"BUTTON", "&Print", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 46, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 183, 46, 50, 14},
};
constexpr zqw::dlg::Dialog kDialog{"Print",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                   0,
                                   0,
                                   240,
                                   67,
                                   "MS Shell Dlg",
                                   8,
                                   kItems};
// Windows expects a dialog template on a DWORD boundary, hence the alignas. The array length is
// computed from the same kDialog, so changing the items resizes the template by itself.
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

}  // namespace

bool ConfirmPrintToFile(HWND owner, const std::string& path) {
  // A stale owner handle would make the dialog call fail, so the window then opens without an
  // owner.
  if (owner && !IsWindow(owner)) owner = nullptr;
  const INT_PTR answer = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(kTemplate.data()), owner,
                                                 confirm_procedure, reinterpret_cast<LPARAM>(&path));
  // A dialog that could not be made returns 0 or -1, which counts as not confirmed.
  return answer == IDOK;
}

}  // namespace zqw::user
