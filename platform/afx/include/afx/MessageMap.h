// Message maps: the table through which a window class routes messages to its handlers.
//
// A class declares DECLARE_MESSAGE_MAP() and defines its table between
// BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each entry carries the message it
// matches (with the notification code and control ids for WM_COMMAND and WM_NOTIFY) and a
// small function that unpacks the message's parameters and calls the handler. The window
// procedure searches the class's table, then its base's, and so on up to CWnd; a message that
// no entry takes gets the default processing (CWnd::Default).
//
// Handlers are the framework's member functions (OnPaint, OnEraseBkgnd...) of the class named
// in BEGIN_MESSAGE_MAP; the entries that take a handler name (ON_BN_CLICKED, ON_NOTIFY,
// ON_COMMAND, ON_MESSAGE...) take it as a member pointer, as in
//   ON_BN_CLICKED(2716, &cReviewList::OnRemoveAll)
// and check its signature at compile time.
#pragma once

#include "zqwafx_export.h"

#include "win/user.h"

// Turns a window message into a call on a C++ member function, using static tables built by
// macros. Each table row holds a filter (message, notification code, id range) and a captureless
// lambda that unpacks WPARAM and LPARAM, calls the handler and stores the message's result. A
// table also points to a function that returns the base class's table, so a search can climb from
// the object's own class to CWnd. The tables are constant and hold no object; the target window is
// passed to the lambda at each call. Rows must stand between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP, which supply the names the rows rely on.
class CWnd;
class CDC;
class CScrollBar;

#define afx_msg

// Reflected notifications: a control's own map receives what it sent to its parent under the
// message number WM_REFLECT_BASE + message (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
#define WM_REFLECT_BASE 0xBC00

// One row of a table. Rows for plain window messages leave code and both ids at 0, since only the
// message number is meaningful for them.
struct AFX_MSGMAP_ENTRY {
  UINT message;   // the WM_ number matched; 0 ends the table
  UINT code;      // WM_COMMAND / WM_NOTIFY: the notification code matched
  // Both ends are inclusive. A row for a single control stores the same id twice, as in
  // 2716..2716, and a reflected row stores 0..0xFFFF to accept every 16-bit id.
  UINT id_first;  // WM_COMMAND / WM_NOTIFY: the control ids matched, first..last
  UINT id_last;
  // Unpacks the parameters and calls the handler; TRUE when the message was handled, with the
  // message's result in *result.
  BOOL (*invoke)(CWnd* target, WPARAM wparam, LPARAM lparam, LRESULT* result);
};

// One class's link in the chain of tables. END_MESSAGE_MAP creates it as a function-local static,
// so the pointers handed out stay usable after the function returns.
struct AFX_MSGMAP {
  // A function rather than a pointer to the base's table: the base table is then built when first
  // asked for, and the order in which source files initialise their statics does not matter.
  const AFX_MSGMAP* (*base_map)();  // null for the root (CWnd)
  // Carries no length, so a walk over it has to stop at the row whose message is 0.
  const AFX_MSGMAP_ENTRY* entries;
};

// Leaves the class in its protected section, so members written after it are protected until
// another access specifier. The override needs a base that has the virtual GetMessageMap, which
// means the class must derive from CWnd. The static function names this class's table, and the
// virtual one finds the table of the object's real class.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and the array in it, and leaves both open for END_MESSAGE_MAP to close.
// The rows are therefore compiled inside a static member of the class, which lets their lambdas
// call its protected handlers. ThisClass and TheBaseClass are fixed names, so that the rows and
// the closing macro need not repeat the class names.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
// Adds the row with message 0 that ends the table, then links to the base. If the named base
// declares no map of its own, the name lookup finds the function of its nearest ancestor that
// does, so the chain still reaches CWnd.
#define END_MESSAGE_MAP()                                                    \
  { 0, 0, 0, 0, nullptr }                                                    \
  }                                                                          \
  ;                                                                          \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                               \
  }

namespace zqw_afx {
// Helpers of the entries below (not for direct use).
ZQWAFX_API CWnd* WindowFromHandle(HWND window);
// Used by the erase and control-colour rows, whose WPARAM carries a raw HDC while the handlers
// take a CDC*.
ZQWAFX_API CDC* DCFromHandle(HDC dc);
// Windows sends a zero LPARAM when the scroll message comes from the window's own scroll bar and
// not from a control, so this is also called with a null handle.
ZQWAFX_API CScrollBar* ScrollBarFromHandle(HWND window);
}  // namespace zqw_afx

// The body is variadic because the statements passed in contain commas. The lambda captures
// nothing, which is what allows it to become the plain function pointer in invoke. The downcast
// relies on the table being used only with objects of ThisClass or a class derived from it. TRUE
// is returned whatever the handler did, so a handler that wants the default processing has to ask
// for it itself. The casts to void silence warnings in rows that ignore some parameters, and the
// trailing comma separates the rows.
#define ZQW_AFX_ENTRY(msg, code, first, last, ...)                         \
  {(msg), (UINT)(code), (UINT)(first), (UINT)(last),                       \
   [](CWnd* zqw_w, WPARAM wParam, LPARAM lParam, LRESULT* zqw_r) -> BOOL { \
     ThisClass* self = static_cast<ThisClass*>(zqw_w);                     \
     (void)self;                                                           \
     (void)wParam;                                                         \
     (void)lParam;                                                         \
     (void)zqw_r;                                                          \
     __VA_ARGS__;                                                          \
     return TRUE;                                                          \
   }},

// ---- commands and notifications ----
#define ON_COMMAND(id, memberFxn) \
  ZQW_AFX_ENTRY(WM_COMMAND, 0, id, id, (self->*static_cast<void (ThisClass::*)()>(memberFxn))(); *zqw_r = 0)
// The handler receives the id that matched, taken from the low word of WPARAM. With the range
// 100..110, a command from item 105 calls the handler with 105.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                                        \
  ZQW_AFX_ENTRY(WM_COMMAND, 0, idFirst, idLast,                                             \
                (self->*static_cast<void (ThisClass::*)(UINT)>(memberFxn))(LOWORD(wParam)); \
                *zqw_r = 0)
// The handler takes no arguments, and the result is set to 0 after it returns.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  ZQW_AFX_ENTRY(WM_COMMAND, wNotifyCode, id, id, (self->*static_cast<void (ThisClass::*)()>(memberFxn))(); *zqw_r = 0)
// Lets one handler serve several controls: for BN_CLICKED over 100..103, a click on 102 passes
// 102.
#define ON_CONTROL_RANGE(wNotifyCode, idFirst, idLast, memberFxn)                           \
  ZQW_AFX_ENTRY(WM_COMMAND, wNotifyCode, idFirst, idLast,                                   \
                (self->*static_cast<void (ThisClass::*)(UINT)>(memberFxn))(LOWORD(wParam)); \
                *zqw_r = 0)
// BN_CLICKED is 0, so this yields the same row as ON_COMMAND for the same id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Buttons send focus notifications only with the BS_NOTIFY style; without it the row is never
// matched.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Comes after the edit control has redrawn, whereas EN_UPDATE comes before. Setting the text of a
// single-line edit from code sends it too, so a handler that sets the text of its own control is
// entered again.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// Sent for the user's choice, not when code selects an item with CB_SETCURSEL; code that does so
// must run the follow-up work itself.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// STN_CLICKED is 0 as well, so the row equals an ON_BN_CLICKED row for that id. A static control
// sends it only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// void f(NMHDR*, LRESULT*): *pResult becomes the message's result (0 unless set).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)     \
  ZQW_AFX_ENTRY(                                  \
      WM_NOTIFY, wNotifyCode, id, id, *zqw_r = 0; \
      (self->*static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn))(reinterpret_cast<NMHDR*>(lParam), zqw_r))
// The id comes from the notification header, not from WPARAM. The result is cleared before the
// call, so that a value the handler writes survives.
#define ON_NOTIFY_RANGE(wNotifyCode, idFirst, idLast, memberFxn)                    \
  ZQW_AFX_ENTRY(                                                                    \
      WM_NOTIFY, wNotifyCode, idFirst, idLast, *zqw_r = 0;                          \
      (self->*static_cast<void (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))( \
          static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom), reinterpret_cast<NMHDR*>(lParam), zqw_r))
// In a control's own map: what the control sent its parent.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                        \
  ZQW_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0xFFFF,     \
                (self->*static_cast<void (ThisClass::*)()>(memberFxn))(); \
                *zqw_r = 0)
// The row matches message 0xBC00 + 0x0111 = 0xBD11, so it cannot be confused with a WM_COMMAND
// that the control receives from its own children.
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// Matches 0xBC00 + 0x004E = 0xBC4E. As in ON_NOTIFY, the result is zeroed first and the handler
// may replace it.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                      \
  ZQW_AFX_ENTRY(                                                       \
      WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0xFFFF, *zqw_r = 0; \
      (self->*static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn))(reinterpret_cast<NMHDR*>(lParam), zqw_r))

// LRESULT f(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
  ZQW_AFX_ENTRY(message, 0, 0, 0,      \
                *zqw_r = (self->*static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(memberFxn))(wParam, lParam))

// ---- window messages: the framework's handler names ----
#define ON_WM_PAINT() ZQW_AFX_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); *zqw_r = 0)
// The update region in WPARAM is not passed on; a handler that needs it can read it from
// GetCurrentMessage.
#define ON_WM_NCPAINT() ZQW_AFX_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint(); *zqw_r = 0)
// The handler's return value is the answer to Windows: nonzero means the background has been
// erased.
#define ON_WM_ERASEBKGND()              \
  ZQW_AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, \
                *zqw_r = self->OnEraseBkgnd(zqw_afx::DCFromHandle(reinterpret_cast<HDC>(wParam))))
// The point is in screen coordinates and each half is sign-extended. On a monitor left of the
// primary one, a low word of 0xFFF6 becomes -10, where LOWORD would give 65526.
#define ON_WM_NCHITTEST()              \
  ZQW_AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, \
                *zqw_r = static_cast<LRESULT>(self->OnNcHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))))
// A TRUE result stops further processing of the cursor, so a handler that set its own cursor
// returns TRUE.
#define ON_WM_SETCURSOR()                                                                                             \
  ZQW_AFX_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                                \
                *zqw_r = self->OnSetCursor(zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), \
                                           HIWORD(lParam)))
// Coordinates are client-relative and signed: with the mouse captured, a drag past the left or top
// edge gives negative values.
#define ZQW_AFX_MOUSE(msg, fn)                                                                                         \
  ZQW_AFX_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); \
                *zqw_r = 0)
#define ON_WM_MOUSEMOVE() ZQW_AFX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ZQW_AFX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZQW_AFX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
// For window classes with CS_DBLCLKS, the second press arrives here instead of as WM_LBUTTONDOWN.
#define ON_WM_LBUTTONDBLCLK() ZQW_AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZQW_AFX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZQW_AFX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ZQW_AFX_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
// Hover and leave messages arrive only after a TrackMouseEvent request, and each request is used
// up by the message it produces.
#define ON_WM_MOUSEHOVER() ZQW_AFX_MOUSE(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() ZQW_AFX_ENTRY(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave(); *zqw_r = 0)
// Unlike the button and move rows, the point is in screen coordinates. The delta is signed: a high
// word of 0xFF88 is -120, one notch towards the user.
#define ON_WM_MOUSEWHEEL()                                                                               \
  ZQW_AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                  \
                *zqw_r = self->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), \
                                            CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
// The position is only 16 bits wide, so a thumb at 70000 arrives as 4464. Ranges above 65535 need
// GetScrollInfo in the handler.
#define ON_WM_VSCROLL()                                                                                              \
  ZQW_AFX_ENTRY(                                                                                                     \
      WM_VSCROLL, 0, 0, 0,                                                                                           \
      self->OnVScroll(LOWORD(wParam), HIWORD(wParam), zqw_afx::ScrollBarFromHandle(reinterpret_cast<HWND>(lParam))); \
      *zqw_r = 0)
#define ON_WM_HSCROLL()                                                                                              \
  ZQW_AFX_ENTRY(                                                                                                     \
      WM_HSCROLL, 0, 0, 0,                                                                                           \
      self->OnHScroll(LOWORD(wParam), HIWORD(wParam), zqw_afx::ScrollBarFromHandle(reinterpret_cast<HWND>(lParam))); \
      *zqw_r = 0)
// Splits LPARAM into the repeat count (low word) and the scan code with its flag bits (high word):
// 0x001E0001 gives repeat 1 and flags 0x001E.
#define ZQW_AFX_KEY(msg, fn) \
  ZQW_AFX_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); *zqw_r = 0)
#define ON_WM_KEYDOWN() ZQW_AFX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ZQW_AFX_KEY(WM_KEYUP, OnKeyUp)
// Here the first argument is a character code, not a virtual-key code as in the key-down and
// key-up rows.
#define ON_WM_CHAR() ZQW_AFX_KEY(WM_CHAR, OnChar)
// Alt combinations such as Alt+F4 are carried out by the default processing, so a handler that
// skips it disables them.
#define ON_WM_SYSKEYDOWN() ZQW_AFX_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// WPARAM names the window that lost the focus, and is zero if there was none.
#define ON_WM_SETFOCUS()                                                                                           \
  ZQW_AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(wParam))); \
                *zqw_r = 0)
// WPARAM names the window about to get the focus, and may be zero.
#define ON_WM_KILLFOCUS()                                                                                            \
  ZQW_AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(wParam))); \
                *zqw_r = 0)
#define ON_WM_GETDLGCODE() ZQW_AFX_ENTRY(WM_GETDLGCODE, 0, 0, 0, *zqw_r = static_cast<LRESULT>(self->OnGetDlgCode()))
// Sizes are unsigned words, and a minimised window reports 0 by 0, so handlers that divide by or
// subtract from them must allow for that.
#define ON_WM_SIZE() \
  ZQW_AFX_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); *zqw_r = 0)
// Positions use the signed macros, unlike the sizes above, because a window can lie at negative
// coordinates.
#define ON_WM_MOVE() \
  ZQW_AFX_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); *zqw_r = 0)
// The handler's value is returned to Windows: 0 lets the creation go on, -1 makes it fail.
#define ON_WM_CREATE() \
  ZQW_AFX_ENTRY(WM_CREATE, 0, 0, 0, *zqw_r = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
// Sent while the child windows still exist; WM_NCDESTROY follows once they are gone.
#define ON_WM_DESTROY() ZQW_AFX_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); *zqw_r = 0)
#define ON_WM_NCDESTROY() ZQW_AFX_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); *zqw_r = 0)
// It is the default processing that destroys the window, so a handler that skips it keeps the
// window open.
#define ON_WM_CLOSE() ZQW_AFX_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); *zqw_r = 0)
#define ON_WM_ENABLE() ZQW_AFX_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(wParam)); *zqw_r = 0)
#define ON_WM_SHOWWINDOW()                                                                                        \
  ZQW_AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); \
                *zqw_r = 0)
// The window gaining the capture is in LPARAM, not in WPARAM as for the focus rows.
#define ON_WM_CAPTURECHANGED()                                                                     \
  ZQW_AFX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                                        \
                self->OnCaptureChanged(zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(lParam))); \
                *zqw_r = 0)
#define ON_WM_CANCELMODE() ZQW_AFX_ENTRY(WM_CANCELMODE, 0, 0, 0, self->OnCancelMode(); *zqw_r = 0)
#define ON_WM_SYSCOLORCHANGE() ZQW_AFX_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, self->OnSysColorChange(); *zqw_r = 0)
#define ON_WM_TIMER() ZQW_AFX_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)); *zqw_r = 0)
// Answers TRUE, not 0, because that is how a window reports that it processed WM_DRAWITEM.
#define ON_WM_DRAWITEM()                                                                                \
  ZQW_AFX_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                   \
                self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
                *zqw_r = TRUE)
// The point is in screen coordinates. A menu asked for from the keyboard carries LPARAM
// 0xFFFFFFFF, which the signed macros turn into (-1, -1), so the handler must pick a place itself.
#define ON_WM_CONTEXTMENU()                                                                    \
  ZQW_AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                       \
                self->OnContextMenu(zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(wParam)), \
                                    CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));       \
                *zqw_r = 0)
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) for every WM_CTLCOLOR... message.
#define ZQW_AFX_CTLCOLOR(msg, kind)                                                        \
  ZQW_AFX_ENTRY(msg, 0, 0, 0,                                                              \
                *zqw_r = reinterpret_cast<LRESULT>(                                        \
                    self->OnCtlColor(zqw_afx::DCFromHandle(reinterpret_cast<HDC>(wParam)), \
                                     zqw_afx::WindowFromHandle(reinterpret_cast<HWND>(lParam)), kind)))
// The seven kinds follow the order of the WM_CTLCOLOR messages, so each equals its message minus
// WM_CTLCOLORMSGBOX: for a static control, 0x0138 - 0x0132 = 6.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
// Read-only and disabled edit controls report this kind too, not CTLCOLOR_EDIT.
#define CTLCOLOR_STATIC 6
// Expands to seven rows that share one OnCtlColor, with the kind telling the handler which message
// it was. The brush is returned as the result and Windows does not free it, so its owner must keep
// it alive while the control paints.
#define ON_WM_CTLCOLOR()                                     \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX)       \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)           \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)     \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)             \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORDLG, CTLCOLOR_DLG)             \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR) \
  ZQW_AFX_CTLCOLOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
