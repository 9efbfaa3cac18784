// The "STATIC" class: texts (wrapped, centred, right-aligned or single-line), rectangles and
// frames, and owner-drawn statics. Without SS_NOTIFY a static lets the pointer through
// (HTTRANSPARENT) and never takes the focus.
#include "user/ControlSupport.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

// Paints a static control according to its style and answers the few messages it cares about.
// StaticProc stores the font in the control's state and invalidates the window when font, text or
// enabled state changes; the drawing itself happens later, in WM_PAINT, where `paint` reads style,
// text and enabled state afresh. Background erasing is declined, so `paint` fills the background
// of texts itself. Clicks reach the parent only with SS_NOTIFY.
struct StaticState : ControlState {
  HFONT font = nullptr;
};

// Translates the static style into DrawText flags. SS_CENTER with SS_CENTERIMAGE, for example,
// starts as centred and word-wrapped and ends as centred both ways on a single line.
UINT text_flags(DWORD style) {
  UINT flags = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: flags |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: flags |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags |= DT_LEFT | DT_SINGLELINE; break;
    default: flags |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  // DrawText centres vertically only with DT_SINGLELINE, so word wrapping has to go.
  if (style & SS_CENTERIMAGE) flags = (flags & ~static_cast<UINT>(DT_WORDBREAK)) | DT_VCENTER | DT_SINGLELINE;
  if (style & SS_ENDELLIPSIS) flags |= DT_END_ELLIPSIS;
  return flags;
}

void paint(HWND window, StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT draw{ODT_STATIC,
                          static_cast<UINT>(GetDlgCtrlID(window)),
                          0,
                          ODA_DRAWENTIRE,
                          IsWindowEnabled(window) ? 0u : static_cast<UINT>(ODS_DISABLED),
                          window,
                          dc,
                          client,
                          0};
      // The parent draws during this call: `draw` is a local and the DC is valid only until
      // EndPaint, so the message must be sent, not posted.
      SendMessageA(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(draw.CtlID), reinterpret_cast<LPARAM>(&draw));
      break;
    }
    case SS_BLACKRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT); break;
    case SS_ICON:
    case SS_BITMAP: break;  // no images are set on statics in this system
    default: {
      HBRUSH background = ControlColours(window, dc, WM_CTLCOLORSTATIC);
      // Without a brush the old pixels stay under the text.
      if (background) FillRect(dc, &client, background);
      // A longer text is cut to 2047 characters, leaving room for the terminator.
      char text[2048];
      const int length = GetWindowTextA(window, text, sizeof(text));
      HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
      if (IsWindowEnabled(window)) {
        DrawTextA(dc, text, length, &client, text_flags(style));
      } else {
        DrawDisabledText(dc, text, length, client, text_flags(style));
      }
      // Puts the previous font back, so the DC no longer holds the control's font when painting
      // ends.
      SelectObject(dc, old);
      break;
    }
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  StaticState* s = ControlStateOf<StaticState>(window);
  // Without a control state no message is handled, not even by DefWindowProcA.
  if (s == nullptr) return 0;
  const bool notify = (GetWindowLongPtrA(window, GWL_STYLE) & SS_NOTIFY) != 0;
  switch (message) {
    case WM_NCHITTEST:
      // HTTRANSPARENT makes the system look for another window below the point, so a label does
      // not swallow clicks meant for what lies under it.
      if (!notify) return HTTRANSPARENT;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_LBUTTONDOWN:
      if (notify) NotifyParent(window, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notify) NotifyParent(window, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      // Only the handle is stored and nothing here deletes it, so the font must outlive its use by
      // the control. A null handle brings back the default font through FontOrDefault.
      s->font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      // The default handler stores the text first; the repaint then reads it back with
      // GetWindowTextA.
      const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    // Enabled and disabled texts are drawn differently, so the change needs a full repaint.
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    // Claims the background as erased. Texts and filled rectangles cover the whole client area in
    // WM_PAINT, and erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(window, *s); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace zqw::user
