// Windows: classes, creation and destruction, the window tree, geometry, enabled and visible
// state, focus and capture, text, the message queue, painting, cursors, hooks and system
// metrics, with Win32's names, signatures and values (A-suffixed names only).
//
// This is a small window system of its own: every window lives on a virtual screen whose
// top-level windows each keep an image (a Cairo surface) that their tree paints into. Input
// comes from the input source (win/input.h) when the queue is empty; it is never read from a
// real display. Calls are expected on one thread (the user-interface thread). Every function
// is safe to call with a null or stale handle: it fails the documented way.
#pragma once

#include "win/messages.h"

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILDWINDOW WS_CHILD
#define WS_SIZEBOX WS_THICKFRAME
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L

// ---- class styles ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

#define CW_USEDEFAULT ((int)0x80000000)

// ---- window longs ----
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCL_STYLE (-26)
#define GCLP_WNDPROC (-24)

// ---- GetWindow / GetAncestor ----
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// ---- ShowWindow ----
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// ---- SetWindowPos ----
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_DESKTOP ((HWND)0)

// ---- RedrawWindow ----
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- PeekMessage ----
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---- cursors and icons (integer resources of the system) ----
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// ---- TrackMouseEvent ----
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

// ---- hooks ----
#define WH_CBT 5
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4

// ---- system metrics ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_MOUSEWHEELPRESENT 75

struct HHOOK__ {
  int unused;
};
typedef HHOOK__* HHOOK;
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or (HBRUSH)(COLOR_x + 1)
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;
typedef WNDCLASSA* LPWNDCLASSA;

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA CREATESTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCTA;
typedef CREATESTRUCTA* LPCREATESTRUCT;

struct CBT_CREATEWNDA {
  CREATESTRUCTA* lpcs;
  HWND hwndInsertAfter;
};
typedef CBT_CREATEWNDA* LPCBT_CREATEWNDA;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

extern "C" {

// ---- classes ----
// Registers a class; 0 when the name is taken (by this module) or the record is unusable.
ZQW_PLATFORM_API ATOM RegisterClassA(const WNDCLASSA* window_class);
ZQW_PLATFORM_API ATOM RegisterClassExA(const WNDCLASSEXA* window_class);
ZQW_PLATFORM_API BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance);
ZQW_PLATFORM_API BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA window_class);
ZQW_PLATFORM_API int GetClassNameA(HWND window, LPSTR name, int size);
ZQW_PLATFORM_API ULONG_PTR GetClassLongPtrA(HWND window, int index);

// ---- creation and destruction ----
ZQW_PLATFORM_API HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                                      int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE instance,
                                      LPVOID param);
ZQW_PLATFORM_API BOOL DestroyWindow(HWND window);
ZQW_PLATFORM_API BOOL IsWindow(HWND window);

// ---- tree ----
ZQW_PLATFORM_API HWND GetParent(HWND window);
ZQW_PLATFORM_API HWND SetParent(HWND child, HWND new_parent);
ZQW_PLATFORM_API HWND GetAncestor(HWND window, UINT flags);
ZQW_PLATFORM_API HWND GetWindow(HWND window, UINT relation);
ZQW_PLATFORM_API HWND GetTopWindow(HWND window);
ZQW_PLATFORM_API HWND GetDesktopWindow();
ZQW_PLATFORM_API BOOL IsChild(HWND parent, HWND window);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
ZQW_PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param);

// ---- window longs ----
ZQW_PLATFORM_API LONG_PTR GetWindowLongPtrA(HWND window, int index);
ZQW_PLATFORM_API LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
ZQW_PLATFORM_API LONG GetWindowLongA(HWND window, int index);
ZQW_PLATFORM_API LONG SetWindowLongA(HWND window, int index, LONG value);

// ---- geometry ----
ZQW_PLATFORM_API BOOL GetWindowRect(HWND window, LPRECT rect);
ZQW_PLATFORM_API BOOL GetClientRect(HWND window, LPRECT rect);
ZQW_PLATFORM_API BOOL ClientToScreen(HWND window, LPPOINT point);
ZQW_PLATFORM_API BOOL ScreenToClient(HWND window, LPPOINT point);
// Returns the offset added (LOWORD x, HIWORD y), 0 on failure; from or to NULL = the screen.
ZQW_PLATFORM_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
ZQW_PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
ZQW_PLATFORM_API BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
ZQW_PLATFORM_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);
ZQW_PLATFORM_API HWND WindowFromPoint(POINT point);
ZQW_PLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT point);

// ---- state ----
ZQW_PLATFORM_API BOOL EnableWindow(HWND window, BOOL enable);
ZQW_PLATFORM_API BOOL IsWindowEnabled(HWND window);
ZQW_PLATFORM_API BOOL ShowWindow(HWND window, int command);
ZQW_PLATFORM_API BOOL IsWindowVisible(HWND window);

// ---- focus, activation, capture ----
ZQW_PLATFORM_API HWND SetFocus(HWND window);
ZQW_PLATFORM_API HWND GetFocus();
ZQW_PLATFORM_API HWND SetActiveWindow(HWND window);
ZQW_PLATFORM_API HWND GetActiveWindow();
ZQW_PLATFORM_API BOOL SetForegroundWindow(HWND window);
ZQW_PLATFORM_API HWND GetForegroundWindow();
ZQW_PLATFORM_API HWND SetCapture(HWND window);
ZQW_PLATFORM_API BOOL ReleaseCapture();
ZQW_PLATFORM_API HWND GetCapture();
ZQW_PLATFORM_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// The key state as of the last input message retrieved from the queue: bit 15 set = down.
ZQW_PLATFORM_API SHORT GetKeyState(int virtual_key);
ZQW_PLATFORM_API SHORT GetAsyncKeyState(int virtual_key);
ZQW_PLATFORM_API BOOL GetCursorPos(LPPOINT point);
ZQW_PLATFORM_API BOOL SetCursorPos(int x, int y);

// ---- text ----
ZQW_PLATFORM_API BOOL SetWindowTextA(HWND window, LPCSTR text);
ZQW_PLATFORM_API int GetWindowTextA(HWND window, LPSTR buffer, int size);
ZQW_PLATFORM_API int GetWindowTextLengthA(HWND window);

// ---- messages ----
ZQW_PLATFORM_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Waits for a message as Windows does, with one difference: when the queue is empty and the
// input source has nothing more to give, it returns 0 as if WM_QUIT had been posted (and
// records a report, win/input.h), so a loop never waits for input that cannot come. -1 for an
// invalid window filter.
ZQW_PLATFORM_API BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last);
ZQW_PLATFORM_API BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
ZQW_PLATFORM_API BOOL TranslateMessage(const MSG* msg);
ZQW_PLATFORM_API LRESULT DispatchMessageA(const MSG* msg);
ZQW_PLATFORM_API void PostQuitMessage(int exit_code);
// The virtual clock of the last message retrieved, in milliseconds.
ZQW_PLATFORM_API LONG GetMessageTime();
ZQW_PLATFORM_API DWORD GetMessagePos();
ZQW_PLATFORM_API DWORD GetTickCount();
ZQW_PLATFORM_API UINT GetDoubleClickTime();
ZQW_PLATFORM_API BOOL WaitMessage();

// ---- painting ----
ZQW_PLATFORM_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
ZQW_PLATFORM_API BOOL ValidateRect(HWND window, const RECT* rect);
ZQW_PLATFORM_API BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
ZQW_PLATFORM_API BOOL UpdateWindow(HWND window);
ZQW_PLATFORM_API BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
ZQW_PLATFORM_API HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
ZQW_PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the client area (clipped to its visible part, not to the update region).
ZQW_PLATFORM_API HDC GetDC(HWND window);
// A DC on the whole window, frame included, origin at the window's top-left corner.
ZQW_PLATFORM_API HDC GetWindowDC(HWND window);
ZQW_PLATFORM_API int ReleaseDC(HWND window, HDC dc);
ZQW_PLATFORM_API HWND WindowFromDC(HDC dc);

// ---- cursors and icons ----
// The system cursors and icons (IDC_, IDI_) are shared handles; a module's own cursors and
// icons are not supported (NULL).
ZQW_PLATFORM_API HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
ZQW_PLATFORM_API HICON LoadIconA(HINSTANCE instance, LPCSTR name);
ZQW_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
ZQW_PLATFORM_API HCURSOR GetCursor();
ZQW_PLATFORM_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- hooks (WH_CBT only: HCBT_CREATEWND before WM_NCCREATE, HCBT_DESTROYWND) ----
ZQW_PLATFORM_API HHOOK SetWindowsHookExA(int id, HOOKPROC procedure, HINSTANCE module, DWORD thread_id);
ZQW_PLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
ZQW_PLATFORM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API DWORD GetCurrentThreadId();

// ---- system ----
// NULL names the running program: a module without resources of its own.
ZQW_PLATFORM_API HMODULE GetModuleHandleA(LPCSTR name);
ZQW_PLATFORM_API int GetSystemMetrics(int index);
ZQW_PLATFORM_API BOOL MessageBeep(UINT type);

}  // extern "C"
