// Dialog data exchange: text, numbers, list indexes, the length check, control binding.
#include <afxwin.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

CDataExchange::CDataExchange(CWnd* dialog, BOOL save_and_validate)
    : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}

// The exchange routines get their control here. The handle is remembered so that Fail can return
// the focus to it and DDV_MaxChars can limit it.
HWND CDataExchange::PrepareCtrl(int id) {
  const HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  if (control == nullptr) {
    // A template without the control: nothing to return the focus to.
    m_hWndLastControl = nullptr;
    // Fail throws, so callers of PrepareCtrl do not see a null control.
    Fail();
  }
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  const HWND control = PrepareCtrl(id);
  // Set after PrepareCtrl, which clears the flag. It tells Fail to select the control's text.
  m_bEditLastControl = TRUE;
  return control;
}

namespace {

CString text_of(HWND control) {
  CString text;
  const int length = ::GetWindowTextLengthA(control);
  char* buffer = text.GetBufferSetLength(length);
  ::GetWindowTextA(control, buffer, length + 1);
  // The reported length can exceed the text actually copied; this cuts the string at its
  // terminator.
  text.ReleaseBuffer();
  return text;
}

// A whole number with optional blanks around it, in range; false otherwise.
bool parse_number(const CString& text, long long low, long long high, long long& value) {
  const char* p = text.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  value = std::strtoll(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything left after the trailing blanks fails the parse: " 12 " gives 12, while "12a" stops at
  // the a and is refused.
  return *end == '\0' && value >= low && value <= high;
}

}  // namespace

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
  const HWND control = exchange->PrepareEditCtrl(id);
  if (exchange->m_bSaveAndValidate) value = text_of(control);
  else ::SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
  const HWND control = exchange->PrepareEditCtrl(id);
  if (exchange->m_bSaveAndValidate) {
    long long parsed = 0;
    if (!parse_number(text_of(control), INT32_MIN, INT32_MAX, parsed)) {
      AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT);
      // Fail leaves by exception, so the caller's value stays as it was after bad input.
      exchange->Fail();
    }
    value = static_cast<int>(parsed);
  } else {
    CString text;
    text.Format("%d", value);
    ::SetWindowTextA(control, text);
  }
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
  const HWND control = exchange->PrepareEditCtrl(id);
  if (exchange->m_bSaveAndValidate) {
    long long parsed = 0;
    // The 64-bit parse holds the full UINT range and still sees a sign: 4294967295 is accepted, -1
    // falls below the lower bound.
    if (!parse_number(text_of(control), 0, UINT32_MAX, parsed)) {
      AfxMessageBox("Please enter a positive integer.", MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT);
      exchange->Fail();
    }
    value = static_cast<UINT>(parsed);
  } else {
    CString text;
    text.Format("%u", value);
    ::SetWindowTextA(control, text);
  }
}

// Call it right after the DDX_Text for the same field, because it works on the last prepared
// control: loading sets that control's limit, and saving sends the focus back there when the text
// is too long.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count) {
  if (exchange->m_bSaveAndValidate) {
    if (value.GetLength() > count) {
      CString message;
      message.Format("Please enter no more than %d characters.", count);
      AfxMessageBox(message, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
      exchange->Fail();
    }
    return;
  }
  const HWND control = exchange->m_hWndLastControl;
  if (control == nullptr || count < 0) return;
  char class_name[16] = "";
  ::GetClassNameA(control, class_name, sizeof(class_name));
  const UINT limit = std::strcmp(class_name, "COMBOBOX") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
  ::SendMessageA(control, limit, static_cast<WPARAM>(count), 0);
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  // The binding is made on the first exchange; later UpdateData calls find the window attached and
  // leave it alone.
  if (control.m_hWnd != nullptr) return;
  const HWND window = exchange->PrepareCtrl(id);
  control.SubclassWindow(window);
}

// CB_GETCURSEL gives -1 when nothing is selected, and setting -1 clears the selection, so "none"
// survives both directions.
void DDX_CBIndex(CDataExchange* exchange, int id, int& index) {
  const HWND control = exchange->PrepareCtrl(id);
  if (exchange->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
  else ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
