// The "BUTTON" class: push buttons (and owner-draw ones) with the behaviour of ButtonBehavior,
// check boxes, radio buttons and group boxes, drawn plainly in the classic look.
#include "user/ButtonBehavior.h"
#include "user/ControlSupport.h"
#include "user/Painting.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

// Per-window state, fetched by ButtonProc for each message. The kind of button is not kept here
// but read from the window style whenever needed, so a BM_SETSTYLE takes effect at once.
struct ButtonState : ControlState {
  ButtonBehavior behavior;
  HFONT font = nullptr;
  int check = BST_UNCHECKED;
  bool focused = false;
  bool default_look = false;  // an owner-draw button told BM_SETSTYLE(BS_DEFPUSHBUTTON)
};

// The button kinds are numbers in the low bits, not separate flags, so they must be masked out and
// compared whole.
DWORD type_of(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & BS_TYPEMASK; }

bool is_push(DWORD type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}
bool is_check(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool is_radio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// The coordinates are signed: while the button holds the capture, a pointer left of or above it
// gives negative values, which must count as outside.
bool inside(HWND window, LPARAM lparam) {
  RECT client;
  GetClientRect(window, &client);
  const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  return PtInRect(&client, p) != FALSE;
}

// Carries out what ButtonBehavior asked for. The capture is released only if this window still
// holds it, so one taken by another window survives. Changing the capture can send
// WM_CAPTURECHANGED back into ButtonProc at once; the behaviour has updated its flags by then.
void apply(HWND window, const ButtonBehavior::Effect& e) {
  if (e.take_capture) SetCapture(window);
  if (e.release_capture && GetCapture() == window) ReleaseCapture();
  if (e.redraw) InvalidateRect(window, nullptr, FALSE);
}

// A click: the automatic kinds change their check first, then the parent hears of it.
void click(HWND window, ButtonState& s) {
  const DWORD type = type_of(window);
  if (type == BS_AUTOCHECKBOX) s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  // Cycles through unchecked (0), checked (1) and indeterminate (2), then back to 0.
  if (type == BS_AUTO3STATE) s.check = (s.check + 1) % 3;
  if (type == BS_AUTORADIOBUTTON) {
    // The other automatic radio buttons of its group (WS_GROUP to the next WS_GROUP) go off.
    HWND first = window;
    // Walks back to the start of the group, or to the first sibling if none has WS_GROUP. With
    // siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C goes back to A; the loop below
    // then clears A and B and stops at D.
    while (!(GetWindowLongPtrA(first, GWL_STYLE) & WS_GROUP)) {
      HWND previous = GetWindow(first, GW_HWNDPREV);
      if (previous == nullptr) break;
      first = previous;
    }
    for (HWND other = first; other; other = GetWindow(other, GW_HWNDNEXT)) {
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(other, GWL_STYLE));
      // The first window usually carries WS_GROUP itself, so it must not end the loop.
      if (other != first && (style & WS_GROUP)) break;
      if (other != window && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    s.check = BST_CHECKED;
  }
  // Push buttons show no check, and their pressed look is redrawn through the Effect; the other
  // kinds need a repaint for the new mark.
  if (!is_push(type)) InvalidateRect(window, nullptr, FALSE);
  // Comes last: the parent can read the new check state in its handler, and may destroy the window
  // there, so the state must not be used afterwards.
  NotifyParent(window, BN_CLICKED);
}

// Translates the state into the ODS_ bits an owner-draw parent expects; a pressed button with the
// focus gives ODS_SELECTED | ODS_FOCUS.
UINT owner_draw_state(HWND window, const ButtonState& s) {
  UINT state = 0;
  if (s.behavior.pushed()) state |= ODS_SELECTED;
  if (s.focused) state |= ODS_FOCUS;
  if (!IsWindowEnabled(window)) state |= ODS_DISABLED;
  if (s.default_look) state |= ODS_DEFAULT;
  if (s.check == BST_CHECKED) state |= ODS_CHECKED;
  return state;
}

// Draws the window text, cut to what fits in 512 bytes with the terminator. For an enabled window
// the text colour is whatever the caller has set in the DC.
void draw_caption(HDC dc, HWND window, RECT r, UINT flags) {
  char text[512];
  const int length = GetWindowTextA(window, text, sizeof(text));
  if (!IsWindowEnabled(window)) {
    DrawDisabledText(dc, text, length, r, flags);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, length, &r, flags);
}

// Centres wrapped text vertically: DrawText centres single lines only.
RECT centred_block(HDC dc, HWND window, RECT r, UINT flags) {
  char text[512];
  const int length = GetWindowTextA(window, text, sizeof(text));
  RECT measured = r;
  // DT_CALCRECT only measures. It gets the same flags as the later drawing so that both wrap the
  // lines alike.
  DrawTextA(dc, text, length, &measured, flags | DT_CALCRECT);
  const int height = measured.bottom - measured.top;
  const int top = r.top + ((r.bottom - r.top) - height) / 2;
  // Text 26 pixels high in a 40-pixel area starts 7 pixels down. Text higher than the area would
  // start above it, so the top is clamped and the overflow falls at the bottom.
  return RECT{r.left, std::max(r.top, static_cast<LONG>(top)), r.right, r.bottom};
}

void paint_push(HDC dc, HWND window, const ButtonState& s, RECT r) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  const bool as_default = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  // The default frame takes one pixel on each side; face, edge, text and focus rectangle are then
  // all placed within the reduced rectangle.
  if (as_default) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = r;
  if (s.behavior.pushed()) {
    FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  RECT text = r;
  InflateRect(&text, -4, -2);
  // The caption moves one pixel right and down with the pressed look.
  if (s.behavior.pushed()) OffsetRect(&text, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  UINT flags = DT_CENTER;
  if (style & BS_MULTILINE) {
    flags |= DT_WORDBREAK;
    // Must use the wrapping flags already set above, or the measured height would be that of a
    // different layout.
    text = centred_block(dc, window, text, flags);
  } else {
    flags |= DT_VCENTER | DT_SINGLELINE;
  }
  draw_caption(dc, window, text, flags);
  if (s.focused) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void paint_check_or_radio(HDC dc, HWND window, const ButtonState& s, RECT r, bool radio) {
  HBRUSH background = ControlColours(window, dc, WM_CTLCOLORSTATIC);
  if (background) FillRect(dc, &r, background);
  const int box = 13;
  // Centres the 13-pixel box: in a client area 20 pixels high it starts at row 3 and ends before
  // row 16.
  const int top = r.top + ((r.bottom - r.top) - box) / 2;
  RECT mark{r.left, top, r.left + box, top + box};
  FillRect(dc, &mark, GetSysColorBrush(IsWindowEnabled(window) ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge(dc, &mark, EDGE_SUNKEN, BF_RECT);
  if (s.check != BST_UNCHECKED) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(s.check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    if (radio) {
      // Leaves a dot 5 pixels wide and high, 13 less 4 on each side.
      RECT dot{mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4};
      FillRect(dc, &dot, GetSysColorBrush(COLOR_WINDOWTEXT));
    } else {
      // A tick three pixels thick.
      for (int d = 0; d < 3; ++d) {
        MoveToEx(dc, mark.left + 3, mark.top + 5 + d, nullptr);
        LineTo(dc, mark.left + 5, mark.top + 7 + d);
        LineTo(dc, mark.left + 10, mark.top + 2 + d);
      }
    }
    // The pen has to leave the DC before it is deleted, because GDI does not delete a selected
    // object properly.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  RECT text{mark.right + 4, r.top, r.right, r.bottom};
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  draw_caption(dc, window, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (s.focused) {
    char caption[512];
    const int length = GetWindowTextA(window, caption, sizeof(caption));
    RECT measured = text;
    DrawTextA(dc, caption, length, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int height = measured.bottom - measured.top;
    // The focus rectangle hugs the words, not the whole control. For a 20-pixel area and text 13
    // high, the top is 3 - 1 = 2 and the bottom 2 + 13 + 2 = 17.
    RECT focus{text.left - 1, text.top + ((text.bottom - text.top) - height) / 2 - 1, measured.right + 1, 0};
    focus.bottom = focus.top + height + 2;
    DrawFocusRect(dc, &focus);
  }
}

void paint_group(HDC dc, HWND window, RECT r) {
  char text[512];
  const int length = GetWindowTextA(window, text, sizeof(text));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  RECT frame = r;
  // The top line of the frame runs through the middle of the caption: with a text height of 16 it
  // lies 8 pixels down while the caption covers rows 0 to 15.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (length > 0) {
    HBRUSH background = ControlColours(window, dc, WM_CTLCOLORSTATIC);
    RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    RECT measured = label;
    DrawTextA(dc, text, length, &measured, DT_CALCRECT | DT_SINGLELINE);
    measured.left -= 2;
    measured.right += 2;
    // Breaks the frame line behind the caption, with two pixels to spare on each side. It has to
    // come after the frame and before the text.
    if (background) FillRect(dc, &measured, background);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, length, &label, DT_LEFT | DT_SINGLELINE);
  }
}

void paint(HWND window, ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  const DWORD type = type_of(window);
  if (type == BS_OWNERDRAW) {
    // The structure lives on the stack and is valid only during the SendMessageA below, so the
    // owner has to finish drawing before it returns. The button draws nothing of its own in this
    // case.
    DRAWITEMSTRUCT draw{ODT_BUTTON,
                        static_cast<UINT>(GetDlgCtrlID(window)),
                        0,
                        ODA_DRAWENTIRE,
                        owner_draw_state(window, s),
                        window,
                        dc,
                        client,
                        0};
    SendMessageA(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(draw.CtlID), reinterpret_cast<LPARAM>(&draw));
  } else {
    HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
    if (type == BS_GROUPBOX) paint_group(dc, window, client);
    else if (is_check(type) || is_radio(type)) paint_check_or_radio(dc, window, s, client, is_radio(type));
    else paint_push(dc, window, s, client);
    // The previous font goes back in before EndPaint gives up the DC.
    SelectObject(dc, old);
  }
  EndPaint(window, &ps);
}

// Tells the dialog manager how to treat the button for Enter, arrow keys and the default look. The
// two push button codes follow the current style, so the answer changes when BM_SETSTYLE moves the
// default.
LRESULT dialog_code(HWND window, const ButtonState& s) {
  const DWORD type = type_of(window);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (is_radio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (is_check(type)) return DLGC_BUTTON;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  // An owner-draw button is a push button to the dialog manager too, so that Enter presses
  // it while it has the focus.
  if (type == BS_OWNERDRAW) return DLGC_BUTTON | (s.default_look ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ButtonState* s = ControlStateOf<ButtonState>(window);
  // Without state the message is dropped with 0 and does not even reach DefWindowProcA.
  if (s == nullptr) return 0;
  const DWORD type = type_of(window);
  switch (message) {
    case WM_GETDLGCODE: return dialog_code(window, *s);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_NCHITTEST:
      // Lets the mouse through to the controls that a group box surrounds.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_LBUTTONDBLCLK:
      // A double click counts as two clicks; owner-draw and notifying buttons say so too.
      if (type == BS_OWNERDRAW || (GetWindowLongPtrA(window, GWL_STYLE) & BS_NOTIFY) || is_radio(type))
        NotifyParent(window, BN_DBLCLK);
      [[fallthrough]];
    case WM_LBUTTONDOWN: {
      if (type == BS_GROUPBOX) return 0;
      if (GetFocus() != window) {
        SetFocus(window);
        // Moving the focus runs handlers of other windows, which may destroy this button, so the
        // state is looked up again before use.
        if ((s = ControlStateOf<ButtonState>(window)) == nullptr) return 0;
      }
      apply(window, s->behavior.PointerDown(inside(window, lparam)));
      return 0;
    }
    case WM_MOUSEMOVE: apply(window, s->behavior.PointerMove(inside(window, lparam))); return 0;
    case WM_LBUTTONUP: {
      const ButtonBehavior::Effect e = s->behavior.PointerUp(inside(window, lparam));
      // The capture is given up before the click is reported, so a handler that opens a dialog
      // does not start with the mouse still tied to this button.
      apply(window, e);
      if (e.clicked && IsWindow(window)) click(window, *s);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lparam names the window that gains the capture; a change that leaves it here does not
      // cancel the press.
      if (reinterpret_cast<HWND>(lparam) != window) apply(window, s->behavior.CaptureLost());
      return 0;
    case WM_KEYDOWN:
      // Bit 30 is set when the key was already down, which filters out auto-repeat.
      if (wparam == VK_SPACE && !(lparam & (1L << 30))) apply(window, s->behavior.SpaceDown());
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE) {
        const ButtonBehavior::Effect e = s->behavior.SpaceUp();
        apply(window, e);
        if (e.clicked) click(window, *s);
      }
      return 0;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      if (GetWindowLongPtrA(window, GWL_STYLE) & BS_NOTIFY) NotifyParent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Cancels any press without a click, whether it came from the pointer or from Space.
      apply(window, s->behavior.FocusLost());
      InvalidateRect(window, nullptr, FALSE);
      if (GetWindowLongPtrA(window, GWL_STYLE) & BS_NOTIFY) NotifyParent(window, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      // A button disabled in mid-press must not click on release, so the press is cancelled as for
      // a lost focus; the focused flag stays as it is.
      if (!wparam) apply(window, s->behavior.FocusLost());
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(window, *s); return 0;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK:
      // Other kinds ignore the message. The parent is not told, so setting a check from code does
      // not look like a click.
      if (is_check(type) || is_radio(type)) {
        s->check = static_cast<int>(wparam) & 3;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    // The check value sits in the low two bits and the flags above it: checked (1) with the focus
    // (8) gives 9.
    case BM_GETSTATE: return s->check | (s->behavior.pushed() ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: apply(window, s->behavior.SetPushed(wparam != 0)); return 0;
    case BM_SETSTYLE: {
      DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      const DWORD requested = static_cast<DWORD>(wparam) & 0xFFFF;
      if (type == BS_OWNERDRAW) {
        // The owner draws the default look; the button stays owner-drawn.
        s->default_look = (requested & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        // Keeps the window styles and the type in the low four bits and replaces only the bits
        // between. Style 0x5000000B asked for BS_DEFPUSHBUTTON (1) stays 0x5000000B, and
        // default_look records the request.
        style = (style & ~0xFFF0u) | (requested & 0xFFF0u);
      } else {
        // The high word holds the window styles and is kept: 0x50010000 with a request of 1
        // becomes 0x50010001.
        style = (style & 0xFFFF0000u) | requested;
      }
      SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(style)));
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // Goes straight to the click, without a pressed look or capture; a disabled button ignores
      // it.
      if (IsWindowEnabled(window)) click(window, *s);
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace zqw::user
