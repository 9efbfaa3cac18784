/*
 * Helpers through which a control reports to its parent with synchronous messages and settles its
 * colours, its font and the look of its disabled text.
 */
#include "user/ControlSupport.h"

#include "win/gdi.h"
#include "win/rect.h"
#include "win/syscolor.h"

namespace zqw::user {

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColours(HWND control, HDC dc, UINT message) {
  const HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  if (parent)
    brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  // Reached with no parent or when the parent answers 0. DefWindowProcA then sets the DC colours
  // and returns a system brush, which the caller must not delete.
  if (brush == nullptr)
    brush = reinterpret_cast<HBRUSH>(
        DefWindowProcA(control, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  return brush;
}

HFONT DefaultControlFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HFONT FontOrDefault(HFONT font) { return font ? font : DefaultControlFont(); }

void DrawDisabledText(HDC dc, const char* text, int length, RECT rect, UINT flags) {
  const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  const int mode = SetBkMode(dc, TRANSPARENT);
  // The highlight copy goes first, one pixel right and down, so the grey text lies over it.
  // Transparent mode keeps the second pass from wiping out the first.
  RECT shadow = rect;
  OffsetRect(&shadow, 1, 1);
  DrawTextA(dc, text, length, &shadow, flags);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text, length, &rect, flags);
  SetBkMode(dc, mode);
  SetTextColor(dc, old);
}

}  // namespace zqw::user
