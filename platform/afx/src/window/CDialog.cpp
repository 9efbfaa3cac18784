// CDialog: template lookup through the resource chain, the modal run and the standard OK,
// Cancel and initialisation handlers.
#include <afxwin.h>

#include "window/WindowMap.h"

using namespace zqw_afx;

namespace {

// The framework's dialogs route every message through their object; the dialog procedure
// itself only leaves the default processing to the dialog manager.
INT_PTR CALLBACK framework_dialog_procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Counts nested DoModal calls, so the temporary maps are emptied only when the outermost dialog
// ends.
int modal_depth = 0;

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(template_id)), m_nIDHelp(template_id), m_pParentWnd(parent) {}

CDialog::CDialog(LPCSTR template_name, CWnd* parent) : m_lpszTemplateName(template_name), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// The template given here takes precedence over a template name. A null parent keeps the one
// already set.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialog_template, CWnd* parent) {
  if (dialog_template == nullptr) return FALSE;
  m_lpDialogTemplate = dialog_template;
  if (parent) m_pParentWnd = parent;
  return TRUE;
}

// Returns the in-memory template if there is one, else the named resource from the first module in
// the chain that has it. The module output tells DoModal which instance to create the dialog with.
LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE* module) const {
  if (m_lpDialogTemplate) {
    if (module) *module = AfxGetInstanceHandle();
    return m_lpDialogTemplate;
  }
  if (m_lpszTemplateName == nullptr) return nullptr;
  HINSTANCE found_in = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  if (found_in == nullptr) return nullptr;
  HRSRC resource = ::FindResourceA(found_in, m_lpszTemplateName, RT_DIALOG);
  if (resource == nullptr) return nullptr;
  if (module) *module = found_in;
  return static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(found_in, resource)));
}

INT_PTR CDialog::DoModal() {
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATE dialog_template = FindTemplate(&module);
  // An object with a window attached cannot run a second dialog; it gets -1, as a missing template
  // does.
  if (dialog_template == nullptr || m_hWnd != nullptr) return -1;
  // Without a parent the dialog is owned by the active window, which it disables while it runs.
  HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  // The parent may be a child control, but a dialog's owner has to be a top-level window.
  if (owner) owner = ::GetAncestor(owner, GA_ROOT);
  modal_ = TRUE;
  ++modal_depth;
  INT_PTR result = -1;
  {
    PendingAttach attach(this);
    result = ::DialogBoxIndirectParamA(module, dialog_template, owner, framework_dialog_procedure,
                                       reinterpret_cast<LPARAM>(this));
  }
  --modal_depth;
  modal_ = FALSE;
  // A handle left over from the finished run would make the next DoModal return -1.
  if (m_hWnd) Detach();
  // What the dialog's painting wrapped for the while of a message is let go with it.
  if (modal_depth == 0) {
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
  }
  return result;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  m_lpszTemplateName = MAKEINTRESOURCEA(template_id);
  m_nIDHelp = template_id;
  m_pParentWnd = parent;
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATE dialog_template = FindTemplate(&module);
  return dialog_template ? CreateIndirect(dialog_template, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialog_template, CWnd* parent) {
  if (dialog_template == nullptr || m_hWnd != nullptr) return FALSE;
  m_pParentWnd = parent;
  HWND window = nullptr;
  {
    PendingAttach attach(this);
    window = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), dialog_template, parent ? parent->m_hWnd : nullptr,
                                          framework_dialog_procedure, reinterpret_cast<LPARAM>(this));
  }
  // Success needs both the window and its attachment to this object, which happens while the
  // create call runs.
  return window != nullptr && m_hWnd == window;
}

// A modal dialog ends its loop and DoModal returns the result. A modeless one is merely hidden:
// its window stays attached and the result is dropped.
void CDialog::EndDialog(int result) {
  if (m_hWnd == nullptr) return;
  if (modal_) ::EndDialog(m_hWnd, result);
  else ::ShowWindow(m_hWnd, SW_HIDE);
}

// Loads the controls from the members, which also makes the DDX_Control bindings. TRUE lets the
// dialog manager set the initial focus.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // a failed check keeps the dialog open
  // Comes after the save, while the controls still exist to be read.
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// With a zero lParam, wParam gives the direction: 0 for the next control, 1 for the previous.
// GotoDlgCtrl passes TRUE, which makes wParam a window handle.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}
void CDialog::SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }
// The low word is the button id; the high word is DC_HASDEFID if there is a default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
// Converts dialog units to pixels in place.
void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

// The dialog manager also sends IDCANCEL for the Esc key, so OnCancel runs even without a Cancel
// button.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()
