// CWnd: the framework's window object. One CWnd is attached to one window handle; messages to
// the window pass through the object's message map (afx/MessageMap.h) and then to the
// window's original procedure.
//
// A CWnd gets its window by creating one (Create, CreateEx), by subclassing an existing one
// (SubclassWindow, SubclassDlgItem: a dialog's control), or by Attach (no subclassing). The
// attachment ends when the window is destroyed (WM_NCDESTROY); destroying the object destroys
// a window it still holds. FromHandle gives a temporary object for a handle no CWnd holds: one
// per window, of the framework class of the window's kind (a CComboBox for a "COMBOBOX"...,
// so that static_cast<CComboBox*>(GetDlgItem(id)) is sound), kept while the window lives.
//
// Notifications a control sends its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM) are first
// offered to the control's own object (OnChildNotify): an owner-draw CButton draws itself in
// DrawItem; ON_CONTROL_REFLECT / ON_NOTIFY_REFLECT entries of the control's map run there.
//
// Only Win32 calls are used, so the class builds over the real API too.
#pragma once

#include "zqwafx_export.h"

#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/CPoint.h"
#include "afx/CRect.h"
#include "afx/CString.h"
#include "afx/MessageMap.h"

class CDataExchange;
class CScrollBar;

// The window procedure of every window a CWnd is attached to by creation or subclassing.
ZQWAFX_API LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Registers (once) and returns a window class with these styles whose windows get the
// framework's procedure: for CWnd::Create of windows of the framework's own kinds. The name
// stays valid for the process.
ZQWAFX_API LPCSTR AfxRegisterWndClass(UINT class_style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                      HICON icon = nullptr);

class ZQWAFX_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT: implicit by design

  // The object attached to `window`, or a temporary one (valid while the current message is
  // handled); NULL for a null handle.
  static CWnd* FromHandle(HWND window);
  // The object attached to `window`, or NULL.
  static CWnd* FromHandlePermanent(HWND window);

  // ---- attachment ----
  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  // Attaches to the dialog's control `id` and routes its messages through this object; FALSE
  // when there is no such control.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // ---- creation ----
  // Not virtual, so that a derived class may have a Create of its own shape.
  BOOL Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr);
  BOOL CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  BOOL CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU id_or_menu, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  // ---- messages ----
  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  // The default processing of the message being handled, with its original parameters.
  LRESULT Default();
  const MSG* GetCurrentMessage() const;

  // ---- state ----
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // Changes the style bits; with flags, SetWindowPos(flags | SWP_NOSIZE | SWP_NOMOVE |
  // SWP_NOZORDER | SWP_NOACTIVATE) follows. TRUE when the style changed.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // ---- geometry ----
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insert_after, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternate_owner = nullptr);

  // ---- text and font ----
  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  // ---- tree and dialog items ----
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, LPSTR buffer, int size) const;
  int GetDlgItemText(int id, CString& text) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  BOOL IsChild(const CWnd* window) const;

  // ---- painting ----
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* BeginPaint(LPPAINTSTRUCT paint);
  void EndPaint(LPPAINTSTRUCT paint);
  // A temporary CDC on the client area (or the whole window); give it back with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);

  // ---- scroll bars ----
  BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
  int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
  void GetScrollRange(int bar, int* minimum, int* maximum) const;
  // The largest position: nMax - max(nPage - 1, 0).
  int GetScrollLimit(int bar);
  void ShowScrollBar(UINT bar, BOOL show = TRUE);

  // ---- data exchange ----
  // TRUE: controls to members, with validation; FALSE: members to controls. 0 when a step
  // failed (its message has been shown and the focus put on its control).
  BOOL UpdateData(BOOL save_and_validate = TRUE);
  virtual void DoDataExchange(CDataExchange* exchange);

  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  // ---- the window procedure of the object ----
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  // Searches the message map; TRUE when an entry handled the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  // What the window's original procedure does (DefWindowProcA without one).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
  // A notification this control sent its parent; TRUE when the control handled it itself.
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual BOOL PreCreateWindow(CREATESTRUCT& create);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  // Runs the control's reflected-message entries (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
  BOOL ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  // ---- the default handlers: each runs the default processing of the current message ----
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hit_test, UINT message);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseHover(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* old_focus);
  afx_msg void OnKillFocus(CWnd* new_focus);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnCancelMode();
  afx_msg void OnSysColorChange();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  // Offers the drawing to the control's object (an owner-draw CButton's DrawItem) first.
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);

  // The procedure the window had before it was subclassed (or was created with).
  WNDPROC m_pfnSuper = nullptr;

 private:
  friend class CDialog;
  friend struct zqw_afx_window_access;
  bool m_temporary = false;  // made by FromHandle: never destroys its window
};

// CScrollBar: only what a WM_VSCROLL/WM_HSCROLL handler is given for a scroll-bar control.
class ZQWAFX_API CScrollBar : public CWnd {
 public:
  int GetScrollPos() const;
  int SetScrollPos(int position, BOOL redraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
};
