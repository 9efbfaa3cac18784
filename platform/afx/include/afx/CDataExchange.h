// Dialog data exchange: the DDX_ and DDV_ functions a DoDataExchange override lists, and the
// record that tells them the direction.
//
// When a step fails (text that is no number, a text too long) it shows its message, puts the
// focus back on the control (selecting an edit's text) and abandons the rest of the exchange:
// UpdateData then returns 0. A DDV_ call checks the value of the DDX_ call just before it.
#pragma once

#include "zqwafx_export.h"

#include "afx/CString.h"
#include "afx/CWnd.h"

class ZQWAFX_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;

  // The control `id` of the dialog, remembered as the one a failure returns to. A missing
  // control fails the exchange.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Returns the focus to the last control prepared and abandons the exchange (never returns).
  [[noreturn]] void Fail();
};

// The framework's message of DDV_MaxChars, a format taking the limit.
#define AFX_IDP_PARSE_STRING_SIZE 0xF113
#define AFX_IDP_PARSE_INT 0xF110

ZQWAFX_API void DDX_Text(CDataExchange* exchange, int id, CString& value);
// Numbers: an unparsable text shows "Please enter an integer." and fails.
ZQWAFX_API void DDX_Text(CDataExchange* exchange, int id, int& value);
ZQWAFX_API void DDX_Text(CDataExchange* exchange, int id, UINT& value);
// Save: a value longer than `count` shows "Please enter no more than count characters." and
// fails. Load: limits the control (an edit's or a combo box's text) to `count` characters.
ZQWAFX_API void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
// Binds the control `id` to a CWnd member (subclassing it) on the first exchange.
ZQWAFX_API void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
ZQWAFX_API void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
