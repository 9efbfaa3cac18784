// CWnd: attachment, creation and the thin wrappers over the window calls.
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "window/WindowMap.h"

using namespace zqw_afx;

CWnd::CWnd() = default;

// A temporary wrapper merely borrows its handle, so it goes without touching the window. By the
// time this runs the derived part of the object is gone, so messages sent by the destruction reach
// no derived handler.
CWnd::~CWnd() {
  if (m_hWnd == nullptr || m_temporary) return;
  // A window still attached goes with its object.
  if (::IsWindow(m_hWnd) && Permanent(m_hWnd) == this) {
    ::DestroyWindow(m_hWnd);
  }
  // Destroying the window normally detaches the object through WM_NCDESTROY. This covers a handle
  // that is still mapped, such as one whose window had already gone.
  if (m_hWnd && Permanent(m_hWnd) == this) RemovePermanent(m_hWnd);
  m_hWnd = nullptr;
}

// Prefers the object attached to the window and otherwise gives a temporary wrapper for a live
// window. AfxWndProc purges temporaries when the outermost message ends, so do not keep the
// pointer beyond the current handler.
CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  if (CWnd* attached = Permanent(window)) return attached;
  if (!::IsWindow(window)) return nullptr;
  CWnd* temp = Temporary(window);
  temp->m_temporary = true;
  return temp;
}

// Unlike FromHandle, makes no wrapper: null means that no object is attached.
CWnd* CWnd::FromHandlePermanent(HWND window) { return window ? Permanent(window) : nullptr; }

// Keeps the pairing one to one: the object must hold no window and the window must have no other
// object.
BOOL CWnd::Attach(HWND window) {
  if (window == nullptr || m_hWnd != nullptr || Permanent(window) != nullptr) return FALSE;
  m_hWnd = window;
  AddPermanent(window, this);
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND window = m_hWnd;
  // The map entry goes only if it names this object. A temporary wrapper for a window that belongs
  // to another object must not remove that object's entry.
  if (window && Permanent(window) == this) RemovePermanent(window);
  m_hWnd = nullptr;
  return window;
}

// Attaches the window if needed and routes its messages through AfxWndProc. It also accepts a
// window this object already holds, but not a different one.
BOOL CWnd::SubclassWindow(HWND window) {
  if (window == nullptr) return FALSE;
  if (m_hWnd == nullptr && !Attach(window)) return FALSE;
  if (m_hWnd != window) return FALSE;
  const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
  // If AfxWndProc is already installed, it must not be saved as m_pfnSuper: DefWindowProc would
  // then call back into AfxWndProc without end.
  if (current != AfxWndProc) {
    m_pfnSuper = current;
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
  }
  // Called once the handle is set and the procedure replaced, so an override can already use the
  // window.
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr || parent->m_hWnd == nullptr) return FALSE;
  const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  if (control == nullptr) return FALSE;
  return SubclassWindow(control);
}

// Puts the earlier procedure back and releases the window without destroying it.
HWND CWnd::UnsubclassWindow() {
  const HWND window = m_hWnd;
  if (window == nullptr) return nullptr;
  // If other code has since installed its own procedure on top, writing the old one back would cut
  // that code out, so it is left in place.
  if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) == AfxWndProc)
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param) {
  // WS_CHILD is added whatever the caller passes; use CreateEx for a top-level window.
  return CreateEx(0, class_name, window_name, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // Turns the rectangle's edges into a size: left 10, top 20, right 110, bottom 50 gives 100 by
  // 30. The id travels in the menu argument, which Win32 reads as the control id for a child
  // window.
  return CreateEx(ex_style, class_name, window_name, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU id_or_menu, LPVOID param) {
  if (m_hWnd != nullptr) return FALSE;
  // CREATESTRUCTA lists its fields in the reverse order of the CreateWindowEx arguments, so height
  // comes before width and y before x.
  CREATESTRUCTA create{param,       nullptr,    id_or_menu, parent, height, width, y, x, static_cast<LONG>(style),
                       window_name, class_name, ex_style};
  // An override can refuse the window or change any field, since the creation call below reads its
  // arguments from this structure.
  if (!PreCreateWindow(create)) return FALSE;
  HWND window = nullptr;
  {
    PendingAttach attach(this);
    window = ::CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                               create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                               create.hInstance, create.lpCreateParams);
  }
  if (window == nullptr) {
    // Creation can fail after the window was attached, for example when WM_CREATE returns -1. The
    // stale handle must go before the object can be used again.
    if (m_hWnd) Detach();
    return FALSE;
  }
  // A class whose windows were made before the hook saw them: attach now.
  if (m_hWnd == nullptr) SubclassWindow(window);
  // False if the window exists but this object could not attach to it.
  return m_hWnd == window;
}

// The handle is not cleared here; AfxWndProc does that when WM_NCDESTROY arrives.
BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
// The last call made on the object for its window. AfxWndProc does not touch the object
// afterwards, so an override may delete it.
void CWnd::PostNcDestroy() {}

// ---- messages ----
LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::SendMessageA(m_hWnd, message, wparam, lparam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::PostMessageA(m_hWnd, message, wparam, lparam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::SendDlgItemMessageA(m_hWnd, id, message, wparam, lparam);
}

// Passes on the message now being handled with its original parameters, not the arguments the
// handler received. Outside a message for this window it does nothing and returns 0.
LRESULT CWnd::Default() {
  const MSG* msg = CurrentMessage();
  if (msg == nullptr || msg->hwnd != m_hWnd) return 0;
  // Copied first, so nested messages set off by the call cannot alter what is passed on.
  const MSG copy = *msg;
  return DefWindowProc(copy.message, copy.wParam, copy.lParam);
}

const MSG* CWnd::GetCurrentMessage() const { return CurrentMessage(); }

// A subclassed control needs its former procedure for its own behaviour; without one the system
// default applies.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return ::DefWindowProcA(m_hWnd, message, wparam, lparam);
}

// ---- state ----
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Clears the remove bits first and then sets the add bits, so a bit in both ends up set: style 5,
// remove 1, add 3 gives 7. FALSE means that nothing changed, and then the window is not touched.
BOOL modify(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(window, index));
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(static_cast<LONG>(changed)));
  // Callers pass flags such as SWP_FRAMECHANGED to make a new frame style take effect. The flags
  // added here keep size, position, order and activation as they are.
  if (flags)
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return modify(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return modify(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

// ---- geometry ----
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
// Converts the rectangle as two points; the second starts at right, with bottom following it in
// memory.
void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
// The count of 2 covers the rectangle's two corners. A null target maps to screen coordinates.
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
// A null insert_after is the same value as HWND_TOP, so pass SWP_NOZORDER to leave the order
// alone.
BOOL CWnd::SetWindowPos(const CWnd* insert_after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insert_after ? insert_after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// Centres the window over its parent if it is a child, else over the alternate owner or its real
// owner. The primary screen is used if that window is missing or hidden.
void CWnd::CenterWindow(CWnd* alternate_owner) {
  RECT mine, area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::GetWindowRect(m_hWnd, &mine);
  HWND around = alternate_owner ? alternate_owner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  // For a child the parent replaces even an alternate owner given by the caller.
  if (GetStyle() & WS_CHILD) around = ::GetParent(m_hWnd);
  if (around && ::IsWindowVisible(around)) ::GetWindowRect(around, &area);
  // Half the space left over, measured from the area's edge: an area from 0 to 1000 and a width of
  // 200 give x = 400.
  POINT at{(area.left + area.right - (mine.right - mine.left)) / 2,
           (area.top + area.bottom - (mine.bottom - mine.top)) / 2};
  // SetWindowPos takes a child's position relative to its parent's client area, while the values
  // so far are in screen coordinates.
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- text and font ----
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
int CWnd::GetWindowText(LPSTR buffer, int size) const { return ::GetWindowTextA(m_hWnd, buffer, size); }
void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLengthA(m_hWnd);
  // The copy needs length + 1 to include the terminator; ReleaseBuffer then fits the string to the
  // text received.
  char* buffer = text.GetBufferSetLength(length);
  ::GetWindowTextA(m_hWnd, buffer, length + 1);
  text.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
// A null font returns the control to the system font. The control does not take ownership, so the
// font must outlive its use there.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

// ---- tree and items ----
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
// Gives the raw handle and so creates no temporary wrapper.
void CWnd::GetDlgItem(int id, HWND* window) const {
  if (window) *window = ::GetDlgItem(m_hWnd, id);
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id.
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, id)); }
void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, LPSTR buffer, int size) const {
  return static_cast<int>(::GetDlgItemTextA(m_hWnd, id, buffer, size));
}
int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptied first, so a missing item leaves an empty string to go with the 0 returned.
  text.Empty();
  const HWND item = ::GetDlgItem(m_hWnd, id);
  if (item == nullptr) return 0;
  const int length = ::GetWindowTextLengthA(item);
  char* buffer = text.GetBufferSetLength(length);
  ::GetWindowTextA(item, buffer, length + 1);
  text.ReleaseBuffer();
  return text.GetLength();
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
BOOL CWnd::IsChild(const CWnd* window) const { return window ? ::IsChild(m_hWnd, window->m_hWnd) : FALSE; }

// ---- painting ----
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
// Pair it with EndPaint on the same structure; BeginPaint also validates the update region.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) { return CDC::FromHandle(::BeginPaint(m_hWnd, paint)); }
void CWnd::EndPaint(LPPAINTSTRUCT paint) { ::EndPaint(m_hWnd, paint); }
// Each successful call needs a matching ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) {
  // The temporary wrapper GetDC gave stays in the framework's map; it owns nothing.
  return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

// ---- scroll bars ----
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
  if (info == nullptr) return FALSE;
  // Filled in here because Win32 rejects the structure without its size.
  info->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, bar, info, redraw);
  // The Win32 call returns the thumb position, not success, so its value is not passed on.
  return TRUE;
}
BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
  if (info == nullptr) return FALSE;
  info->cbSize = sizeof(SCROLLINFO);
  // The mask chooses which fields are filled in; the caller's own fMask is overwritten.
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}
int CWnd::SetScrollPos(int bar, int position, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, position, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
  ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}
void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const {
  ::GetScrollRange(m_hWnd, bar, minimum, maximum);
}
// Gives the highest position the thumb can reach, which is less than the maximum when there is a
// page size. A range of 0 to 99 with a page of 10 gives 99 - 9 = 90.
int CWnd::GetScrollLimit(int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_hWnd, bar, &info)) return 0;
  const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
  // A page larger than the range would give a limit below the minimum, so the minimum is the
  // floor.
  return std::max(info.nMin, info.nMax - page);
}
void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

// ---- CScrollBar ----
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
// SB_CTL addresses the scroll bar control itself; CWnd's versions take a bar argument for a
// window's own bars.
int CScrollBar::SetScrollPos(int position, BOOL redraw) { return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw); }
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  if (info == nullptr) return FALSE;
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

// Builds the class name from the arguments, so equal requests share one class. Style 3 with cursor
// handle 0x10003 and nothing else gives "Afx:3:10003:0:0".
LPCSTR AfxRegisterWndClass(UINT class_style, HCURSOR cursor, HBRUSH background, HICON icon) {
  char name[96];
  std::snprintf(name, sizeof(name), "Afx:%x:%lx:%lx:%lx", class_style,
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(cursor)),
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(background)),
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(icon)));
  // Callers keep the returned pointers. Holding each string behind its own pointer keeps its
  // address fixed while the vector grows.
  static std::vector<std::unique_ptr<std::string>> names;
  for (const auto& existing : names)
    if (*existing == name) return existing->c_str();
  WNDCLASSA wc{};
  wc.style = class_style;
  wc.lpfnWndProc = ::DefWindowProcA;  // the framework subclasses each window it creates
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  // Stored before registering, so the class name points at lasting text; it is removed again if
  // registration fails.
  names.push_back(std::make_unique<std::string>(name));
  wc.lpszClassName = names.back()->c_str();
  // Registration also fails when the class already exists. GetClassInfoA tells that case, which is
  // usable, from a real failure.
  if (!::RegisterClassA(&wc)) {
    WNDCLASSA existing{};
    if (!::GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing)) {
      names.pop_back();
      return nullptr;
    }
  }
  return names.back()->c_str();
}
