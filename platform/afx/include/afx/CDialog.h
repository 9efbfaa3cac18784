// CDialog: a dialog made from a template found through the chain of resource modules (or
// given in memory), run modally by DoModal or modelessly by Create.
//
// DoModal runs the platform's modal loop (DialogBoxIndirectParamA) and returns the code given
// to EndDialog, -1 when the template is missing or the dialog cannot be made. WM_INITDIALOG
// reaches OnInitDialog, whose base version loads the controls from the members
// (UpdateData(FALSE)) and returns TRUE (focus on the first tab stop). The OK command (the OK
// button, Enter) reaches OnOK: UpdateData(TRUE), and EndDialog(IDOK) only when it succeeds.
// The Cancel command (the Cancel button, Escape, the close box) reaches OnCancel:
// EndDialog(IDCANCEL) without data exchange.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  explicit CDialog(LPCSTR template_name, CWnd* parent = nullptr);
  ~CDialog() override;

  // Makes DoModal run this in-memory template instead (it must outlive the run).
  BOOL InitModalIndirect(LPCDLGTEMPLATE dialog_template, CWnd* parent = nullptr);
  virtual INT_PTR DoModal();
  // A modeless dialog on template `template_id`.
  BOOL Create(UINT template_id, CWnd* parent = nullptr);
  BOOL CreateIndirect(LPCDLGTEMPLATE dialog_template, CWnd* parent = nullptr);

  // Ends the modal run with `result` (a modeless dialog is hidden; destroy it yourself).
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT rect) const;

 protected:
  LPCSTR m_lpszTemplateName = nullptr;  // an integer resource made with MAKEINTRESOURCE
  UINT m_nIDHelp = 0;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

  afx_msg LRESULT HandleInitDialog(WPARAM wparam, LPARAM lparam);

  DECLARE_MESSAGE_MAP()

 private:
  LPCDLGTEMPLATE FindTemplate(HINSTANCE* module) const;
  BOOL modal_ = FALSE;
};
