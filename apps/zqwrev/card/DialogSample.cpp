// The dialog sample. The dialog has the look of the module's dialogs (pale yellow, icon
// buttons set up the same way); its script types into the edit, chooses a list entry, rests
// the pointer on an icon button (its darker image shows), captures the dialog, and closes it
// with the other icon button.
#include "card/DialogSample.h"

#include <afxwin.h>

#include <cstdio>
#include <filesystem>

#include "kits/CIconButton.h"
#include "win/dlgtemplate.h"

namespace zqwcli {

namespace {

constexpr int kList = 1428;
constexpr int kNote = 2674;
constexpr int kPush = 1000;
constexpr COLORREF kPaleYellow = RGB(255, 255, 215);
constexpr COLORREF kNavy = RGB(0, 0, 128);

constexpr DWORD kButton = BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;
constexpr zqw::dlg::Item kItems[] = {
    {"STATIC", "A static text: the label wraps onto a second line when it is longer than its room.", 100,
     SS_LEFT, 7, 7, 160, 18},
    {"EDIT", "A multi-line edit.\r\nIts text is replaced by the script.", kNote,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 28, 160, 44, WS_EX_CLIENTEDGE},
    {"COMBOBOX", "", kList, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 78, 100, 80},
    {"BUTTON", "Push &button", kPush, BS_PUSHBUTTON | WS_TABSTOP, 112, 77, 55, 14},
    {"BUTTON", "&Go to", IDOK, kButton | BS_DEFPUSHBUTTON, 7, 98, 78, 22},
    {"BUTTON", "&Close", IDCANCEL, kButton, 89, 98, 78, 22},
};
constexpr zqw::dlg::Dialog kDialog{"Dialog sample",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                   0, 0, 174, 127, "MS Shell Dlg", 8, kItems};
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

class SampleDialog : public CDialog {
 public:
  SampleDialog() { InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(kTemplate.data())); }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetUp(go_to_, IDOK, 990);
    SetUp(close_, IDCANCEL, 701);
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kList));
    for (const char* state : {"Normal", "Needs review", "Suspect", "Error", "Checked", "Checked twice"})
      ::SendMessageA(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state));
    ::SendMessageA(list->m_hWnd, CB_SETCURSEL, 0, 0);
    return TRUE;
  }

  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kPaleYellow);
    return TRUE;
  }

  // The static text sits on the dialog's own background.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if (kind == CTLCOLOR_STATIC && window && window->GetDlgCtrlID() == 100) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(kNavy);
      if (!background_.m_hObject) background_.CreateSolidBrush(kPaleYellow);
      return static_cast<HBRUSH>(background_.m_hObject);
    }
    return CDialog::OnCtlColor(dc, window, kind);
  }

  DECLARE_MESSAGE_MAP()

 private:
  // The setup of the module's icon buttons.
  void SetUp(CIconButton& button, int id, UINT bitmap) {
    button.SubclassDlgItem(static_cast<UINT>(id), this);
    button.SetBitmaps(bitmap, RGB(0, 255, 255), FALSE);
    if (!CIconButton::IsHighContrast()) {
      button.SetCaptionColour(CIconButton::LOOK_POINTER_OVER, kNavy, FALSE);
      button.SetCaptionColour(CIconButton::LOOK_FOCUSED, kNavy, FALSE);
      for (auto look : {CIconButton::LOOK_POINTER_OVER, CIconButton::LOOK_POINTER_AWAY, CIconButton::LOOK_FOCUSED})
        button.SetBackgroundColour(look, kPaleYellow, FALSE);
    }
    button.SetDrawFocusRect(TRUE, FALSE);
    button.SetImagePlacement(CIconButton::IMAGE_LEFT_OF_CAPTION, FALSE);
    button.SetCaptionFormat(DT_WORDBREAK, TRUE);
  }

  CIconButton go_to_;
  CIconButton close_;
  CBrush background_;
};

BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A file name as a script text.
std::string quoted(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool RunDialogSample(const std::string& png_path, std::string& error) {
  const std::string script =
      "type \"Typed by the script,\\nwith a line break.\"\n"
      "select 1428 \"Suspect\"\n"
      "key tab\n"
      "move 1\n"
      "capture " + quoted(png_path) + "\n"
      "click 2\n";
  char parse_error[256] = "";
  if (!ZqwSetInputScript(script.c_str(), parse_error, sizeof(parse_error))) {
    error = std::string("the sample's script: ") + parse_error;
    return false;
  }
  const size_t reports_before = ZqwInputReportCount();
  std::error_code ignored;
  std::filesystem::remove(png_path, ignored);
  SampleDialog dialog;
  const INT_PTR result = dialog.DoModal();
  ZqwClearInputScript();
  if (result == -1) {
    error = "the sample dialog could not be made";
    return false;
  }
  if (ZqwInputReportCount() > reports_before) {
    error = ZqwInputReportAt(reports_before);
    return false;
  }
  if (!std::filesystem::exists(png_path)) {
    error = "cannot write " + png_path;
    return false;
  }
  return true;
}

}  // namespace zqwcli
