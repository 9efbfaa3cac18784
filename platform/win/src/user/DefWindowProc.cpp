// DefWindowProcA: the default processing of every message, one handler per message kind, and
// the tracking loops of the non-client area (dragging by the caption, pressing the close box,
// the standard scroll bars' arrows, shaft and thumb).
#include <algorithm>
#include <cstring>

#include "user/Input.h"
#include "user/NonClient.h"
#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

// The signed macros matter: screen coordinates can be negative left of or above the primary
// monitor, and LOWORD would turn -10 into 65526.
POINT screen_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

bool is_pointer_message(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK);
}

bool is_button_up(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

// Drags the window after the pointer until the left button is released; Escape puts it back.
void move_loop(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  const POINT start = Ui().cursor;
  // Each move is measured from this starting rectangle and not from the last position, so rounding
  // or skipped messages cannot add up. With left at 100 and a press at x 250, a pointer at 270
  // gives 120.
  const RECT original = w->rect;
  SetCapture(handle);
  RunTrackingLoop([&](const MSG& msg, bool& done) {
    // Looked up again for each message, because the handlers run by SetWindowPos may destroy the
    // window during the drag.
    Window* target = Find(handle);
    if (target == nullptr) {
      done = true;
      return false;
    }
    if (is_pointer_message(msg.message)) {
      const POINT now = Ui().cursor;
      SetWindowPos(handle, nullptr, original.left + now.x - start.x, original.top + now.y - start.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (is_button_up(msg.message)) done = true;
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      SetWindowPos(handle, nullptr, original.left, original.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      done = true;
      return true;
    }
    // Other keys get the same answer as the pointer messages handled above; the remaining messages
    // get false.
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  });
  // Capture may have passed to another window during the loop, and that window must keep it.
  if (GetCapture() == handle) ReleaseCapture();
}

// Both the cursor and the close box are compared in window coordinates, so the window's screen
// origin is taken off the cursor first.
bool pointer_in_close_box(Window* w) {
  const POINT origin = WindowScreenOrigin(w);
  const POINT cursor = Ui().cursor;
  const POINT p{cursor.x - origin.x, cursor.y - origin.y};
  const RECT box = CloseBoxRect(w);
  return PtInRect(&box, p) != FALSE;
}

void set_close_pressed(Window* w, bool pressed) {
  // The tracking loop calls this on every pointer message; leaving early when nothing changed
  // avoids repainting the frame each time.
  if (w->close_pressed == pressed) return;
  w->close_pressed = pressed;
  InvalidateFrame(w);
  PaintFrameIfDirty(w);
}

// The close box clicks only when released over it, like a button.
void close_box_loop(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  set_close_pressed(w, true);
  SetCapture(handle);
  bool clicked = false;
  RunTrackingLoop([&](const MSG& msg, bool& done) {
    Window* target = Find(handle);
    if (target == nullptr) {
      done = true;
      return false;
    }
    if (!is_pointer_message(msg.message)) return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    const bool over = pointer_in_close_box(target);
    set_close_pressed(target, over);
    if (is_button_up(msg.message)) {
      // The state at release decides: sliding off the box and letting go cancels, and sliding back
      // on before release still clicks.
      clicked = over;
      done = true;
    }
    return true;
  });
  if (GetCapture() == handle) ReleaseCapture();
  if (Window* after = Find(handle)) {
    // The box is drawn released before SC_CLOSE is sent, since that command may destroy the
    // window.
    set_close_pressed(after, false);
    if (clicked) SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

// Runs one press on a standard scroll bar. An arrow or the shaft sends its single scroll message
// at once and the loop then waits for the release; the thumb sends SB_THUMBTRACK while it moves
// and SB_THUMBPOSITION at the end. Both ways finish with SB_ENDSCROLL if the window still exists.
void scroll_loop(HWND handle, bool vertical) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  ScrollState& bar = vertical ? w->vertical : w->horizontal;
  if (!ScrollBarNeeded(bar) || bar.arrows_disabled) return;
  const POINT origin = WindowScreenOrigin(w);
  const POINT cursor = Ui().cursor;
  const POINT p{cursor.x - origin.x, cursor.y - origin.y};
  const ScrollGeometry geometry = LayoutScrollBar(bar, vertical ? VerticalBarRect(w) : HorizontalBarRect(w), vertical);
  const ScrollPart part = HitScrollPart(geometry, p, vertical);
  switch (part) {
    case ScrollPart::None: return;
    case ScrollPart::LineUp: SendMessageA(handle, message, SB_LINEUP, 0); break;
    case ScrollPart::LineDown: SendMessageA(handle, message, SB_LINEDOWN, 0); break;
    case ScrollPart::PageUp: SendMessageA(handle, message, SB_PAGEUP, 0); break;
    case ScrollPart::PageDown: SendMessageA(handle, message, SB_PAGEDOWN, 0); break;
    case ScrollPart::Thumb: break;
  }
  // The scroll message above may have destroyed the window, and bar refers to state inside it, so
  // this test must come before bar is used again.
  if (Find(handle) == nullptr) return;
  const bool thumb = part == ScrollPart::Thumb;
  // Distance from the thumb's leading edge to the pointer, kept so the thumb does not jump when
  // grabbed. With the thumb at 40 and a press at 46 it is 6, so a pointer at 66 asks for a thumb
  // at 60.
  const int grab = vertical ? p.y - geometry.thumb.top : p.x - geometry.thumb.left;
  if (thumb) {
    bar.tracking = true;
    // Starting from the current position means a press without movement sends no SB_THUMBTRACK.
    bar.track_pos = bar.pos;
  }
  SetCapture(handle);
  RunTrackingLoop([&](const MSG& msg, bool& done) {
    Window* target = Find(handle);
    if (target == nullptr) {
      done = true;
      return false;
    }
    if (!is_pointer_message(msg.message)) return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    ScrollState& state = vertical ? target->vertical : target->horizontal;
    if (thumb) {
      const POINT o = WindowScreenOrigin(target);
      const POINT now{Ui().cursor.x - o.x, Ui().cursor.y - o.y};
      // Laid out afresh on each message, because the window's own handler may change the range or
      // the size while the thumb is dragged.
      const ScrollGeometry g =
          LayoutScrollBar(state, vertical ? VerticalBarRect(target) : HorizontalBarRect(target), vertical);
      const int position = ScrollPositionForThumb(state, g, (vertical ? now.y : now.x) - grab);
      if (position != state.track_pos) {
        // Stored before the message is sent, so the state is current while the handler runs. The
        // message carries just 16 bits: position 70000 arrives as 4464, while track_pos keeps the
        // full value.
        state.track_pos = position;
        InvalidateFrame(target);
        SendMessageA(handle, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(position)), 0);
      }
    }
    if (is_button_up(msg.message)) done = true;
    return true;
  });
  if (GetCapture() == handle) ReleaseCapture();
  Window* after = Find(handle);
  if (after == nullptr) return;
  ScrollState& state = vertical ? after->vertical : after->horizontal;
  if (thumb) {
    SendMessageA(handle, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(state.track_pos)), 0);
    // The SB_THUMBPOSITION handler may destroy the window, so it is looked up again before
    // tracking is cleared. Tracking stays set until that handler has returned.
    if ((after = Find(handle)) == nullptr) return;
    (vertical ? after->vertical : after->horizontal).tracking = false;
    InvalidateFrame(after);
  }
  SendMessageA(handle, message, SB_ENDSCROLL, 0);
}

LRESULT on_nc_button_down(Window* w, WPARAM hit, LPARAM) {
  switch (hit) {
    // Sent as a command and not run directly, so the window's own procedure can see or refuse the
    // move. The hit code sits in the low four bits, which WM_SYSCOMMAND masks off.
    case HTCAPTION: return SendMessageA(w->handle, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    case HTCLOSE: close_box_loop(w->handle); return 0;
    case HTVSCROLL: scroll_loop(w->handle, true); return 0;
    case HTHSCROLL: scroll_loop(w->handle, false); return 0;
    default: return 0;
  }
}

LRESULT on_set_cursor(Window* w, WPARAM wparam, LPARAM lparam) {
  // Ancestors are asked first, and a nonzero answer from one of them ends the search before the
  // child sets its own cursor.
  if (w->IsChild() && Send(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
  // Asked for a child: the child decides.
  if (reinterpret_cast<HWND>(wparam) != w->handle) return FALSE;
  const WORD hit = LOWORD(lparam);
  if (hit == HTCLIENT && w->window_class->cursor) {
    SetCursor(w->window_class->cursor);
    return TRUE;
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // In a client area whose class has no cursor, the arrow is set yet the answer is still FALSE.
  return hit == HTCLIENT ? FALSE : TRUE;
}

LRESULT on_erase_background(Window* w, HDC dc) {
  HBRUSH brush = w->window_class->background;
  // A result of 0 tells the sender that the background was not erased.
  if (brush == nullptr || dc == nullptr) return 0;
  const RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
  FillRect(dc, &client, brush);
  return 1;
}

// Prepares the DC's text and background colours and returns the matching system brush, which
// callers must not delete. Edit and list boxes get window colours, the others button text on a
// button or scroll bar background.
LRESULT on_ctl_color(UINT message, HDC dc) {
  const bool window_like = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  const int background =
      window_like ? COLOR_WINDOW : (message == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : COLOR_BTNFACE);
  SetTextColor(dc, GetSysColor(window_like ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT on_window_pos_changed(Window* w, const WINDOWPOS* pos) {
  if (pos == nullptr) return 0;
  if (!(pos->flags & SWP_NOMOVE)) {
    // WM_MOVE reports the client area's corner, not the window's: a window at left 100 with a
    // client offset of 4 gives 104. The WORD casts keep the low 16 bits of negative values.
    const POINT client{w->rect.left + w->client.left, w->rect.top + w->client.top};
    Send(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  }
  // The WM_MOVE handler may have destroyed the window, in which case WM_SIZE is not sent.
  if (!(pos->flags & SWP_NOSIZE) && !w->destroyed)
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
  return 0;
}

}  // namespace

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(handle);
  if (w == nullptr) return 0;
  switch (message) {
    // Zero here would make the window's creation fail.
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect == nullptr) return 0;
      const int width = rect->right - rect->left, height = rect->bottom - rect->top;
      // The rectangle comes in as the window's and goes out as the client's. DefaultClientRect
      // gets just a width and height, so its result is shifted back to where the window stands.
      RECT client = DefaultClientRect(w, width, height);
      OffsetRect(&client, rect->left, rect->top);
      *rect = client;
      return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(w, screen_of(lparam));
    case WM_NCPAINT: {
      HDC dc = WindowDC(w, true);
      if (dc) {
        PaintNonClient(w, dc, w->close_pressed);
        ReleaseDC(handle, dc);
      }
      return 0;
    }
    // TRUE lets the change of activation go ahead.
    case WM_NCACTIVATE: InvalidateFrame(w); return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Focus already inside the window, such as on one of its child controls, is left where it
        // is.
        if (focus != handle && !IsChild(handle, focus)) SetFocus(handle);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->IsChild()) {
        const LRESULT parent = Send(w->parent, WM_MOUSEACTIVATE, wparam, lparam);
        // A nonzero answer from the parent chain wins over the default.
        if (parent) return parent;
      }
      return MA_ACTIVATE;
    case WM_SETTEXT:
      w->text = TextOf(reinterpret_cast<LPCSTR>(lparam));
      if (HasCaption(w->style)) InvalidateFrame(w);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      // The zero test also protects the subtraction below, since wparam is unsigned and 0 - 1
      // would wrap to a huge size.
      if (buffer == nullptr || wparam == 0) return 0;
      // One byte is kept for the terminator: a buffer of 5 receives "Hell" from "Hello" and the
      // result is 4.
      const size_t length = std::min(w->text.size(), static_cast<size_t>(wparam - 1));
      std::memcpy(buffer, w->text.data(), length);
      buffer[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    // The terminator is not counted, so a caller needs a buffer one byte larger than this.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty begin and end pair validates the update region; without it WM_PAINT would keep
      // coming back.
      if (BeginPaint(handle, &ps)) EndPaint(handle, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return on_erase_background(w, reinterpret_cast<HDC>(wparam));
    case WM_SETCURSOR: return on_set_cursor(w, wparam, lparam);
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Unhandled, they bubble up the parent chain.
      return w->IsChild() ? Send(w->parent, message, wparam, lparam) : 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return on_nc_button_down(w, wparam, lparam);
    case WM_SYSCOMMAND:
      // The low four bits are masked off because they may carry extra data: SC_MOVE | HTCAPTION is
      // 0xF012 and becomes 0xF010.
      switch (wparam & 0xFFF0) {
        case SC_MOVE: move_loop(handle); return 0;
        case SC_CLOSE: return Send(w, WM_CLOSE, 0, 0);
        default: return 0;
      }
    case WM_SYSKEYDOWN:
      // Bit 29 of lparam is set while Alt is held down.
      if (wparam == VK_F4 && (lparam & (1L << 29))) {
        Window* root = RootOf(w);
        // Posted to the root window, so Alt+F4 in a child closes the whole window, and does so
        // after this key message has returned.
        if (!(root->window_class->style & CS_NOCLOSE)) PostMessageA(root->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    // The window record must not be used after this call, hence the immediate return.
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_CANCELMODE:
      if (GetCapture() == handle) ReleaseCapture();
      return 0;
    case WM_WINDOWPOSCHANGED: return on_window_pos_changed(w, reinterpret_cast<const WINDOWPOS*>(lparam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return on_ctl_color(message, reinterpret_cast<HDC>(wparam));
    case WM_SETREDRAW: w->redraw_off = wparam == FALSE; return 0;
    default: return 0;
  }
}

}  // extern "C"
