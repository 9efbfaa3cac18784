// The control wrappers: thin calls of the control messages.
#include <afxwin.h>

// ---- CButton ----
BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WS_CHILD is forced on whatever style the caller passes; visibility is not, so a button meant
  // to show at once needs WS_VISIBLE in style.
  return CWnd::CreateEx(0, "BUTTON", caption, style | WS_CHILD, rect, parent, id);
}
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL pushed) { SendMessage(BM_SETSTATE, pushed); }
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
// Keeps the low word, where the button's own BS_ bits live, and drops the WS_ bits above it: a
// window style of 0x50010001 gives 0x0001, BS_DEFPUSHBUTTON.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Turns the WM_DRAWITEM that was sent to the parent into a call of DrawItem on the button itself,
// which a derived class overrides to paint; other messages go on to the base class.
BOOL CButton::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wparam, lparam, result);
}

// ---- CStatic ----
BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, "STATIC", text, style | WS_CHILD, rect, parent, id);
}

// ---- CEdit ----
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, "EDIT", "", style | WS_CHILD, rect, parent, id);
}
void CEdit::LimitText(int count) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count)); }
void CEdit::SetLimitText(UINT count) { SendMessage(EM_SETLIMITTEXT, count); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
// Start and end come packed in the low and high words, so positions above 65535 do not fit; the
// overload below fetches them as full integers.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::SetSel(int start, int end, BOOL no_scroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  // Setting the selection does not scroll by itself, so the caret is brought into view here unless
  // the caller declined.
  if (!no_scroll) SendMessage(EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD selection, BOOL no_scroll) {
  // The short casts keep the sign, so a word of 0xFFFF arrives as -1: 0xFFFF0000 becomes start 0
  // and end -1, which selects all the text.
  SetSel(static_cast<int>(static_cast<short>(LOWORD(selection))),
         static_cast<int>(static_cast<short>(HIWORD(selection))), no_scroll);
}
void CEdit::ReplaceSel(LPCSTR text, BOOL can_undo) {
  SendMessage(EM_REPLACESEL, can_undo, reinterpret_cast<LPARAM>(text));
}
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::SetReadOnly(BOOL read_only) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, read_only)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, modified); }

// ---- CComboBox ----
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rect, parent, id);
}
int CComboBox::AddString(LPCSTR text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
// Unlike AddString, this does not sort the list even under CBS_SORT; an index of -1 puts the text
// at the end.
int CComboBox::InsertString(int index, LPCSTR text) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection, and the result is then CB_ERR although nothing failed.
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// The message carries no buffer size, so the buffer must hold GetLBTextLen(index) characters plus
// the terminating null.
int CComboBox::GetLBText(int index, LPSTR buffer) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  // An index outside the list gives CB_ERR, which is negative; the caller then gets an empty
  // string, not its old text.
  if (length < 0) {
    text.Empty();
    return;
  }
  // GetBufferSetLength leaves room beyond length for the null that CB_GETLBTEXT also writes.
  char* buffer = text.GetBufferSetLength(length);
  GetLBText(index, buffer);
  text.ReleaseBuffer(length);
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
// The search begins after start_after and wraps round to the top; -1 starts it at the first item.
int CComboBox::FindStringExact(int start_after, LPCSTR text) const {
  return static_cast<int>(
      SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start_after), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int start_after, LPCSTR text) {
  return static_cast<int>(
      SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start_after), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
BOOL CComboBox::LimitText(int count) {
  return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(count)));
}

CStatic::~CStatic() = default;
CEdit::~CEdit() = default;
CComboBox::~CComboBox() = default;
