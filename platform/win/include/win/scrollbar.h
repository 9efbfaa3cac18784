// The standard scroll bars of a window (WS_VSCROLL, WS_HSCROLL): SCROLLINFO, the SB_ request
// codes of WM_VSCROLL/WM_HSCROLL, and the Set/Get calls with Win32's clamping rules.
//
// A bar shows when its range leaves something to scroll (nPage <= nMax - nMin) and hides
// otherwise, changing the client area (and so sending WM_SIZE); with SIF_DISABLENOSCROLL it
// stays, disabled. The bar never moves its own position: a click or drag sends WM_VSCROLL to
// its window, which sets the new position.
#pragma once

#include "win/window.h"

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_LTUP 0x0001
#define ESB_DISABLE_RTDN 0x0002
#define ESB_DISABLE_BOTH 0x0003

#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

extern "C" {
// Sets the masked members, clamps (nPage to 0..nMax-nMin+1, nPos to nMin..nMax-max(nPage-1,0))
// and returns the resulting position. Only SB_VERT and SB_HORZ of a window are supported;
// SB_CTL returns 0.
ZQW_PLATFORM_API int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
ZQW_PLATFORM_API BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// Returns the previous position.
ZQW_PLATFORM_API int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
ZQW_PLATFORM_API int GetScrollPos(HWND window, int bar);
ZQW_PLATFORM_API BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
ZQW_PLATFORM_API BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
ZQW_PLATFORM_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);
ZQW_PLATFORM_API BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);
// Scrolls nothing on the image (windows repaint what they show); invalidates the client area
// (or `scroll`) when SW_INVALIDATE is given, with erasing for SW_ERASE. Returns SIMPLEREGION.
ZQW_PLATFORM_API int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                                    LPRECT updated, UINT flags);
}
