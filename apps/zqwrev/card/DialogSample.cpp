// The dialog sample. The dialog has the look of the module's dialogs (pale yellow, icon
// buttons set up the same way, dragged by any free spot); its own script types into the edit,
// chooses a list entry, rests the pointer on an icon button (its darker image shows), captures
// the dialog, and closes it with the other icon button.
#include "card/DialogSample.h"

#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "card/DialogSampleLayout.h"
#include "card/SampleLook.h"
#include "kits/CIconButton.h"

namespace zqwcli {

namespace {

class SampleDialog : public CDialog {
 public:
  // `capture_at_close`: the file the dialog's last look goes to (empty: none).
  SampleDialog(DialogSampleResult& result, std::string capture_at_close)
      : result_(result), capture_at_close_(std::move(capture_at_close)) {
    InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(DialogSampleTemplate()));
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetUpSampleButton(go_to_, this, IDOK, 990);
    SetUpSampleButton(close_, this, IDCANCEL, 701);
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kSampleList));
    for (const char* state : kSampleStates)
      ::SendMessageA(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state));
    ::SendMessageA(list->m_hWnd, CB_SETCURSEL, 0, 0);
    return TRUE;
  }

  void OnOK() override {
    finish(IDOK);
    CDialog::OnOK();
  }

  void OnCancel() override {
    finish(IDCANCEL);
    CDialog::OnCancel();
  }

  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kSamplePaleYellow);
    return TRUE;
  }

  // The static text sits on the dialog's own background.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if (kind == CTLCOLOR_STATIC && window && window->GetDlgCtrlID() == kSampleLabel) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(kSampleNavy);
      if (!background_.m_hObject) background_.CreateSolidBrush(kSamplePaleYellow);
      return static_cast<HBRUSH>(background_.m_hObject);
    }
    return CDialog::OnCtlColor(dc, window, kind);
  }

  // As in the module's dialogs, a press on a free spot drags the dialog like its caption.
  afx_msg LRESULT OnNcHitTest(CPoint point) {
    const LRESULT hit = CDialog::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
  }

  DECLARE_MESSAGE_MAP()

 private:
  // What the dialog holds as it closes, and its look.
  void finish(int how) {
    result_.closed_with = how;
    char text[1024] = "";
    const HWND list = ::GetDlgItem(m_hWnd, kSampleList);
    const int chosen = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
    const LRESULT length = chosen >= 0 ? ::SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0) : -1;
    if (length >= 0 && length < static_cast<LRESULT>(sizeof text)) {
      ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text));
      result_.entry = text;
    }
    const HWND note = ::GetDlgItem(m_hWnd, kSampleNote);
    std::string typed(static_cast<size_t>(::GetWindowTextLengthA(note)) + 1, '\0');
    typed.resize(static_cast<size_t>(::GetWindowTextA(note, typed.data(), static_cast<int>(typed.size()))));
    result_.note = typed;
    if (!capture_at_close_.empty()) ZqwCaptureWindowToPng(m_hWnd, capture_at_close_.c_str());
  }

  DialogSampleResult& result_;
  std::string capture_at_close_;
  CIconButton go_to_;
  CIconButton close_;
  CBrush background_;
};

BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_NCHITTEST()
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

bool RunDialogSample(const std::string& png_path, DialogSampleResult& result, std::string& error) {
  // The sample's own script runs only where no person (a display) and no script of the host's
  // (--script) is there to work the dialog; it captures at its own moment.
  const char* host_script = std::getenv("ZQW_SCRIPT");
  const bool own_script =
      std::string(ZqwInputDisplay()) == "headless" && (host_script == nullptr || *host_script == '\0');
  if (own_script) {
    const std::string script =
        "type \"Typed by the script,\\nwith a line break.\"\n"
        "select 1428 \"Suspect\"\n"
        "key tab\n"
        "move 1\n"
        "capture " +
        quoted(png_path) +
        "\n"
        "click 2\n";
    char parse_error[256] = "";
    if (!ZqwSetInputScript(script.c_str(), parse_error, sizeof(parse_error))) {
      error = std::string("the sample's script: ") + parse_error;
      return false;
    }
  }
  const size_t reports_before = ZqwInputReportCount();
  std::error_code ignored;
  std::filesystem::remove(png_path, ignored);
  SampleDialog dialog(result, own_script ? std::string() : png_path);
  const INT_PTR answer = dialog.DoModal();
  if (own_script) ZqwClearInputScript();
  if (answer == -1) {
    error = "the sample dialog could not be made";
    return false;
  }
  if (own_script && ZqwInputReportCount() > reports_before) {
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
