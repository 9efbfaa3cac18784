// The "EDIT" class: single- and multi-line edits over EditBuffer. Text is laid out with the
// font's per-character widths and drawn with exactly those advances, so the caret and the
// selection sit where the characters are. EN_UPDATE precedes the redraw after a user's edit
// and EN_CHANGE follows it; text set by WM_SETTEXT notifies a single-line edit only.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "user/ControlSupport.h"
#include "user/EditBuffer.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/scrollbar.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

constexpr int kMargin = 2;

// The state of one edit window. The scroll position is first_line or x_offset, depending on the
// style; the other stays 0. The font is kept as WM_SETFONT gave it and is not deleted here.
struct EditState : ControlState {
  EditBuffer buffer{false};
  bool initialised = false;
  HFONT font = nullptr;
  // Advance of each byte value in pixels. Layout, hit testing and drawing all go by this table, so
  // it must be measured again when the font changes.
  std::array<int, 256> widths{};
  int line_height = 13;
  size_t first_line = 0;  // multi-line: the top visible line
  int x_offset = 0;       // single-line: pixels scrolled off to the left
  bool focused = false;
  // Set by edits that go through after_user_edit, cleared when the program sets the text, and
  // changed directly by EM_SETMODIFY.
  bool modified = false;
  // True from the button press until its release or the loss of the capture; mouse moves extend
  // the selection only meanwhile.
  bool selecting = false;
};

// Read from the window at each use, so that a change such as EM_SETREADONLY's takes effect at
// once.
DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }
bool multiline(HWND window) { return (style_of(window) & ES_MULTILINE) != 0; }

RECT text_area(HWND window, const EditState& s) {
  RECT client;
  GetClientRect(window, &client);
  // The right edge is never left of the left one, even in a window narrower than both margins.
  RECT r{client.left + kMargin, client.top + 1, std::max(client.left + kMargin, client.right - kMargin), client.bottom};
  if (!multiline(window)) {
    // A single line is centred vertically: 21 pixels of height and a line of 13 leave 8, so the
    // text starts 4 down. If the line is taller than the window it starts at the top.
    const int spare = (client.bottom - client.top) - s.line_height;
    r.top = client.top + std::max(0, spare / 2);
  }
  return r;
}

size_t visible_lines(HWND window, const EditState& s) {
  const RECT r = text_area(window, s);
  // Whole lines only, and at least 1, because paging and scrolling step by this number: an area 99
  // high with lines of 16 gives 6.
  return static_cast<size_t>(std::max(1, static_cast<int>((r.bottom - r.top) / std::max(1, s.line_height))));
}

void measure_font(HWND window, EditState& s) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  s.line_height = std::max<int>(1, tm.tmHeight);
  for (int c = 0; c < 256; ++c) {
    // A password edit measures '*' for every character, to match what draw_piece shows.
    const char ch = (style_of(window) & ES_PASSWORD) ? '*' : static_cast<char>(c);
    SIZE size{};
    GetTextExtentPoint32A(dc, &ch, 1, &size);
    s.widths[static_cast<size_t>(c)] = static_cast<int>(size.cx);
  }
  // A tab stands for four blanks.
  s.widths['\t'] = 4 * s.widths[' '];
  // The old font goes back in before the DC is deleted, so the edit's font is no longer selected
  // anywhere when this returns.
  SelectObject(dc, old);
  DeleteDC(dc);
}

void reflow(HWND window, EditState& s) {
  const DWORD style = style_of(window);
  // Text wraps only where the edit cannot scroll sideways.
  const bool wraps = (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL) && !(style & WS_HSCROLL);
  const RECT r = text_area(window, s);
  // The measuring function stays in the buffer after this call, so it takes its own copy of the
  // table. New widths therefore reach the layout only through another reflow.
  auto widths = s.widths;
  // 0 tells the buffer not to wrap, so a wrapping edit without any room passes 1 instead.
  s.buffer.Reflow(wraps ? std::max(1, static_cast<int>(r.right - r.left)) : 0,
                  [widths](unsigned char c) { return widths[c]; });
}

void update_scroll_bar(HWND window, EditState& s) {
  if (!multiline(window) || !(style_of(window) & WS_VSCROLL)) return;
  // Positions count lines, from 0 to the number of lines less one, with the visible lines as the
  // page. A bar that is not needed is disabled rather than hidden, which keeps the width of the
  // client area steady.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                  0,
                  static_cast<int>(s.buffer.Lines().size()) - 1,
                  static_cast<UINT>(visible_lines(window, s)),
                  static_cast<int>(s.first_line),
                  0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void scroll_to_caret(HWND window, EditState& s) {
  if (multiline(window)) {
    const size_t line = s.buffer.LineOf(s.buffer.Caret());
    const size_t visible = visible_lines(window, s);
    if (line < s.first_line) s.first_line = line;
    if (line >= s.first_line + visible) s.first_line = line - visible + 1;
  } else {
    const RECT r = text_area(window, s);
    const int width = std::max(1, static_cast<int>(r.right - r.left));
    const int x = s.buffer.XOf(s.buffer.Caret());
    // Going left, the caret lands a third of the way in, so that the next few moves need no
    // scrolling: with a width of 90, x 100 and an offset of 140, the offset becomes 70 and the
    // caret shows at 30.
    if (x < s.x_offset) s.x_offset = std::max(0, x - width / 3);
    // Going right it lands two thirds in: with a width of 90 and x 200 from offset 0, the offset
    // becomes 140 and the caret shows at 60.
    if (x > s.x_offset + width - 1) s.x_offset = x - width + width / 3;
  }
  update_scroll_bar(window, s);
}

void ensure_initialised(HWND window, EditState& s) {
  if (s.initialised) return;
  s.initialised = true;
  // Replaces the whole buffer, since whether it is multi-line is fixed when it is built. This has
  // to happen before any text is stored, so EditProc calls it ahead of handling a message.
  s.buffer = EditBuffer(multiline(window));
  measure_font(window, s);
  reflow(window, s);
}

// After a user's edit: EN_UPDATE, the redraw, EN_CHANGE (and EN_MAXTEXT when refused).
void after_user_edit(HWND window, EditState& s, const EditBuffer::Change& change) {
  if (change.hit_limit) NotifyParent(window, EN_MAXTEXT);
  // The parent may destroy the window while handling a notification, so the window is tested again
  // before it or its state is used further.
  if (!change.changed || !IsWindow(window)) return;
  s.modified = true;
  scroll_to_caret(window, s);
  NotifyParent(window, EN_UPDATE);
  if (!IsWindow(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  // Paints now rather than when the queue is empty, so the new text is on screen by the time the
  // parent gets EN_CHANGE.
  UpdateWindow(window);
  NotifyParent(window, EN_CHANGE);
}

void after_motion(HWND window, EditState& s) {
  scroll_to_caret(window, s);
  // Needed for a mere caret move as well, as the caret is drawn by paint. Nothing is notified,
  // because the text is the same.
  InvalidateRect(window, nullptr, FALSE);
}

size_t hit(HWND window, EditState& s, LPARAM lparam) {
  const RECT r = text_area(window, s);
  const int x = GET_X_LPARAM(lparam) - r.left + s.x_offset;
  const int y = GET_Y_LPARAM(lparam) - r.top;
  size_t line = s.first_line;
  if (multiline(window)) {
    // A y above the area needs its own case, because the division would round it to row 0: -5 / 13
    // is 0. Row -1 picks the line above the top one, which lets a drag upwards scroll the text.
    const int row = y < 0 ? -1 : y / std::max(1, s.line_height);
    if (row < 0) line = s.first_line > 0 ? s.first_line - 1 : 0;
    else line = std::min(s.first_line + static_cast<size_t>(row), s.buffer.Lines().size() - 1);
  } else {
    line = 0;
  }
  return s.buffer.IndexAt(line, x);
}

void draw_piece(HDC dc, HWND window, const EditState& s, int x, int y, size_t from, size_t to, bool selected,
                bool enabled) {
  if (to <= from) return;
  const std::string& text = s.buffer.Text();
  std::string shown = text.substr(from, to - from);
  if (style_of(window) & ES_PASSWORD) std::fill(shown.begin(), shown.end(), '*');
  std::vector<INT> advances(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    // The advance comes from the real character, not from the one shown, so each piece takes up
    // the width the layout reckoned with.
    const unsigned char c = static_cast<unsigned char>(text[from + i]);
    advances[i] = s.widths[c];
    if (c == '\t') shown[i] = ' ';
  }
  // The opaque background is what draws the highlight; unselected text leaves the background
  // already filled by paint.
  if (selected) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  ExtTextOutA(dc, x, y, 0, nullptr, shown.data(), static_cast<UINT>(shown.size()), advances.data());
}

void paint(HWND window, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const DWORD style = style_of(window);
  const bool enabled = IsWindowEnabled(window) != FALSE;
  RECT client;
  GetClientRect(window, &client);
  // A read-only or disabled edit asks for its colours as a static control does, so a parent that
  // answers only WM_CTLCOLOREDIT does not affect it.
  HBRUSH background =
      ControlColours(window, dc, (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (background) FillRect(dc, &client, background);
  HGDIOBJ old_font = SelectObject(dc, FontOrDefault(s.font));
  const RECT area = text_area(window, s);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  const bool show_selection = s.focused || (style & ES_NOHIDESEL);
  const size_t sel_start = s.buffer.SelectionStart(), sel_end = s.buffer.SelectionEnd();
  const auto& lines = s.buffer.Lines();
  // One line more than fit whole, so that a partly visible line at the bottom is drawn too.
  const size_t last = std::min(lines.size(), s.first_line + visible_lines(window, s) + 1);
  for (size_t i = multiline(window) ? s.first_line : 0; i < last; ++i) {
    const EditBuffer::Line& line = lines[i];
    const int y = area.top + static_cast<int>(i - (multiline(window) ? s.first_line : 0)) * s.line_height;
    if (y >= client.bottom) break;
    const size_t begin = line.start, end = line.start + line.length;
    const int x0 = area.left - s.x_offset;
    auto x_at = [&](size_t index) { return x0 + s.buffer.XOf(index); };
    if (!show_selection || sel_end <= begin || sel_start >= end || sel_start == sel_end) {
      draw_piece(dc, window, s, x0, y, begin, end, false, enabled);
    } else {
      // The line is drawn in up to three pieces: for 0 to 10 with 3 to 6 selected these are 0-3,
      // 3-6 and 6-10. When b is the end of a wrapped line, x_at(b) measures on the next line, but
      // the last piece is then empty and draw_piece returns at once.
      const size_t a = std::max(begin, sel_start), b = std::min(end, sel_end);
      draw_piece(dc, window, s, x0, y, begin, a, false, enabled);
      draw_piece(dc, window, s, x_at(a), y, a, b, true, enabled);
      draw_piece(dc, window, s, x_at(b), y, b, end, false, enabled);
    }
  }
  // The caret is a bar one pixel wide painted with the text, not a system caret, so it shows only
  // as of the last repaint.
  if (s.focused) {
    const size_t caret = s.buffer.Caret();
    const size_t line = s.buffer.LineOf(caret);
    if (!multiline(window) || (line >= s.first_line && line < s.first_line + visible_lines(window, s))) {
      const int x = area.left - s.x_offset + s.buffer.XOf(caret);
      const int y = area.top + static_cast<int>(multiline(window) ? line - s.first_line : 0) * s.line_height;
      RECT bar{x, y, x + 1, y + s.line_height};
      FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
  SelectObject(dc, old_font);
  EndPaint(window, &ps);
}

// Tells the dialog manager which keys the edit keeps. A single-line edit wants characters and
// arrows; a multi-line one wants all keys except those given up below.
LRESULT dialog_code(HWND window, LPARAM lparam) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (!multiline(window)) return code;
  const auto* msg = reinterpret_cast<const MSG*>(lparam);
  if (msg == nullptr) return code | DLGC_WANTALLKEYS;
  // One key press can arrive as WM_KEYDOWN with a virtual key and as WM_CHAR with a character;
  // both forms are tested so that they get the same answer.
  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
    const WPARAM key = msg->wParam;
    const bool is_tab = msg->message == WM_KEYDOWN ? key == VK_TAB : key == '\t';
    const bool is_escape = msg->message == WM_KEYDOWN ? key == VK_ESCAPE : key == 0x1B;
    const bool is_return = msg->message == WM_KEYDOWN ? key == VK_RETURN : key == '\r';
    // Tab and Escape belong to the dialog; Enter too unless the edit wants returns.
    if (is_tab || is_escape) return code;
    if (is_return && !(style_of(window) & ES_WANTRETURN)) return code;
  }
  return code | DLGC_WANTALLKEYS;
}

void on_key(HWND window, EditState& s, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  using M = EditBuffer::Motion;
  switch (key) {
    case VK_LEFT: s.buffer.Move(control ? M::WordLeft : M::Left, shift); break;
    case VK_RIGHT: s.buffer.Move(control ? M::WordRight : M::Right, shift); break;
    case VK_UP:
      // In a single-line edit the up and down arrows move by one character, like left and right.
      if (!multiline(window)) return s.buffer.Move(M::Left, shift), after_motion(window, s);
      s.buffer.Move(M::Up, shift);
      break;
    case VK_DOWN:
      if (!multiline(window)) return s.buffer.Move(M::Right, shift), after_motion(window, s);
      s.buffer.Move(M::Down, shift);
      break;
    case VK_HOME: s.buffer.Move(control ? M::TextStart : M::LineStart, shift); break;
    case VK_END: s.buffer.Move(control ? M::TextEnd : M::LineEnd, shift); break;
    case VK_PRIOR: s.buffer.Move(M::PageUp, shift, visible_lines(window, s)); break;
    case VK_NEXT: s.buffer.Move(M::PageDown, shift, visible_lines(window, s)); break;
    case VK_DELETE:
      if (style_of(window) & ES_READONLY) return;
      after_user_edit(window, s, s.buffer.Delete());
      // Returns without after_motion, as after_user_edit has done the scrolling and redrawing, and
      // the parent may have destroyed the window.
      return;
    default: return;
  }
  after_motion(window, s);
}

void on_char(HWND window, EditState& s, char c) {
  const DWORD style = style_of(window);
  // Tested before the character is looked at, so Backspace and control characters are refused with
  // a beep too.
  if (style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  // Unsigned, because an accented letter in a signed char would be negative, taken for a control
  // character below and invalid for toupper.
  const unsigned char u = static_cast<unsigned char>(c);
  EditBuffer::Change change;
  if (u == 0x08) {
    change = s.buffer.Backspace();
  } else if (u == '\r' || u == '\n') {
    if (!multiline(window)) return;
    change = s.buffer.NewLine();
  } else if (u == '\t') {
    if (!multiline(window)) return;
    change = s.buffer.Type('\t');
  } else if (u < 0x20) {
    return;  // other control characters (Ctrl+letter) type nothing
  } else {
    // Comes after the control characters, so Backspace still works in a digits-only edit.
    if ((style & ES_NUMBER) && !(u >= '0' && u <= '9')) {
      MessageBeep(0);
      return;
    }
    char typed = c;
    if (style & ES_UPPERCASE) typed = static_cast<char>(std::toupper(u));
    // Starts from the character as typed, so lower case wins if both styles are set.
    if (style & ES_LOWERCASE) typed = static_cast<char>(std::tolower(u));
    change = s.buffer.Type(typed);
  }
  after_user_edit(window, s, change);
}

void set_text(HWND window, EditState& s, const char* text) {
  // The buffer wraps the new text itself with the width and measuring function of the last reflow;
  // only the scroll position is left to reset.
  s.buffer.SetText(text ? text : "");
  s.first_line = 0;
  s.x_offset = 0;
  s.modified = false;
  update_scroll_bar(window, s);
  InvalidateRect(window, nullptr, TRUE);
}

void on_vscroll(HWND window, EditState& s, WORD code) {
  const size_t lines = s.buffer.Lines().size();
  const size_t visible = visible_lines(window, s);
  // The highest top line that still fills the window: 20 lines with 6 visible give 14. The test
  // keeps the unsigned subtraction from wrapping when everything fits.
  const size_t last_top = lines > visible ? lines - visible : 0;
  size_t top = s.first_line;
  switch (code) {
    case SB_LINEUP: top = top > 0 ? top - 1 : 0; break;
    case SB_LINEDOWN: top = std::min(top + 1, last_top); break;
    case SB_PAGEUP: top = top > visible ? top - visible : 0; break;
    case SB_PAGEDOWN: top = std::min(top + visible, last_top); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = last_top; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      // The thumb position is asked for, not taken from the message, whose 16 bits could not hold
      // a position above 65535.
      GetScrollInfo(window, SB_VERT, &info);
      top = std::min(static_cast<size_t>(std::max(0, info.nTrackPos)), last_top);
      break;
    }
    default: return;
  }
  // At either end nothing is redrawn and the parent hears nothing. The caret does not follow the
  // scrolling and may be out of view.
  if (top == s.first_line) return;
  s.first_line = top;
  update_scroll_bar(window, s);
  InvalidateRect(window, nullptr, TRUE);
  NotifyParent(window, EN_VSCROLL);
}

// The window's own messages: creation, font and size, its text, keys and mouse, focus,
// scrolling and painting.
LRESULT window_message(HWND window, EditState* s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // Goes straight to the buffer, so the initial text sends no notifications. A resource number
      // in place of a text is not a pointer and must not be read.
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) s->buffer.SetText(create->lpszName);
      update_scroll_bar(window, *s);
      return 0;
    }
    case WM_GETDLGCODE: return dialog_code(window, lparam);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      // The order matters: the layout needs the new widths, and the scroll bar needs the new
      // number of lines and their height.
      measure_font(window, *s);
      reflow(window, *s);
      update_scroll_bar(window, *s);
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SIZE:
      // A new width changes where the lines wrap, and with them the range of the scroll bar.
      reflow(window, *s);
      update_scroll_bar(window, *s);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETTEXT:
      set_text(window, *s, reinterpret_cast<const char*>(lparam));
      // Text set by the program notifies a single-line edit, never a multi-line one.
      if (!multiline(window)) {
        NotifyParent(window, EN_UPDATE);
        NotifyParent(window, EN_CHANGE);
      }
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (buffer == nullptr || wparam == 0) return 0;
      const std::string& text = s->buffer.Text();
      // wparam counts the terminating zero: a buffer of 5 gets at most 4 characters. The zero test
      // above keeps the subtraction from wrapping.
      const size_t length = std::min(text.size(), static_cast<size_t>(wparam - 1));
      std::memcpy(buffer, text.data(), length);
      buffer[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->buffer.Text().size());
    case WM_CHAR: on_char(window, *s, static_cast<char>(wparam)); return 0;
    case WM_KEYDOWN: on_key(window, *s, wparam); return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != window) {
        SetFocus(window);
        // Setting the focus runs handlers, the parent's among them, that may destroy the window,
        // so the state is fetched again before it is used.
        if ((s = ControlStateOf<EditState>(window)) == nullptr) return 0;
      }
      const size_t at = hit(window, *s, lparam);
      // With Shift held the selection grows from its anchor, which is whichever end the caret is
      // not at: with 2 to 6 selected and the caret at 6, a click at 9 selects 2 to 9.
      if (GetKeyState(VK_SHIFT) < 0)
        s->buffer.Select(
            static_cast<long>(s->buffer.SelectionStart() == s->buffer.Caret() ? s->buffer.SelectionEnd()
                                                                              : s->buffer.SelectionStart()),
            static_cast<long>(at));
      else s->buffer.Select(static_cast<long>(at), static_cast<long>(at));
      s->selecting = true;
      // With the capture, moves and the release outside the window still come here, so a drag can
      // go on beyond the edge and is ended properly.
      SetCapture(window);
      after_motion(window, *s);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->selecting) {
        // The anchor is worked out again at each move. This holds up because Select puts the caret
        // at its second argument, so the other end stays the anchor even when the drag crosses it.
        const size_t anchor =
            s->buffer.Caret() == s->buffer.SelectionStart() ? s->buffer.SelectionEnd() : s->buffer.SelectionStart();
        s->buffer.Select(static_cast<long>(anchor), static_cast<long>(hit(window, *s, lparam)));
        after_motion(window, *s);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->selecting) {
        s->selecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      // A double click selects the word under the pointer.
      const size_t at = hit(window, *s, lparam);
      const std::string& text = s->buffer.Text();
      // Both ends grow outwards from the click until a blank or the end of the text. A click just
      // behind a word still takes that word; between two blanks nothing is selected.
      size_t a = at, b = at;
      auto word = [&](size_t i) { return !std::isspace(static_cast<unsigned char>(text[i])); };
      while (a > 0 && word(a - 1)) --a;
      while (b < text.size() && word(b)) ++b;
      s->buffer.Select(static_cast<long>(a), static_cast<long>(b));
      after_motion(window, *s);
      return 0;
    }
    case WM_CAPTURECHANGED: s->selecting = false; return 0;
    case WM_SETFOCUS:
      // The redraw is needed because both the caret and, without ES_NOHIDESEL, the selection show
      // only with the focus.
      s->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(window, nullptr, FALSE);
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_VSCROLL: on_vscroll(window, *s, LOWORD(wparam)); return 0;
    case WM_MOUSEWHEEL:
      if (!multiline(window)) return DefWindowProcA(window, message, wparam, lparam);
      // Three lines for each full notch: a delta of 240 makes 6 steps, and one below 120 makes
      // none. Each step that moves the text notifies the parent separately.
      for (int n = std::abs(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA * 3; n > 0; --n)
        on_vscroll(window, *s, GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    // Claims the erasing as done, because paint fills the whole client area; erasing here as well
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(window, *s); return 0;
    case WM_CLEAR:
      // Handled like a user's deletion. Without a selection nothing changes, and so nothing is
      // notified.
      if (!(style_of(window) & ES_READONLY)) after_user_edit(window, *s, s->buffer.Replace(""));
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

// The EM_ messages: the selection, the limit, the lines and the read-only flag.
LRESULT edit_message(HWND window, EditState* s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(s->buffer.SelectionStart());
      const auto end = static_cast<DWORD>(s->buffer.SelectionEnd());
      // The pointers receive the full positions. The return value has only 16 bits for each, so a
      // position of 70000 appears there as 65535.
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = start;
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = end;
      return static_cast<LRESULT>(
          static_cast<DWORD>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF))));
    }
    case EM_SETSEL:
      // Narrowed to int first, so that a -1 passed as 0xFFFFFFFF in a 64-bit parameter still
      // counts as negative.
      s->buffer.Select(static_cast<long>(static_cast<int>(wparam)), static_cast<long>(static_cast<int>(lparam)));
      // A multi-line edit keeps its scroll position here; the program sends EM_SCROLLCARET to
      // bring the caret into view.
      if (!multiline(window)) scroll_to_caret(window, *s);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case EM_SCROLLCARET: after_motion(window, *s); return TRUE;
    case EM_REPLACESEL:
      // Takes the path of a user's edit: the limit applies, the modified flag is set and the
      // parent is notified. The read-only style is not consulted, so a program can still insert
      // text.
      after_user_edit(window, *s, s->buffer.Replace(lparam ? reinterpret_cast<const char*>(lparam) : ""));
      return 0;
    case EM_LIMITTEXT: {
      size_t limit = wparam;
      // Zero asks for the largest limit, which depends on the kind of edit. A limit below the
      // present length cuts nothing; it only stops further entry.
      if (limit == 0) limit = multiline(window) ? 0xFFFFFFFFu : 0x7FFFFFFEu;
      s->buffer.SetLimit(limit);
      return 0;
    }
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->buffer.Limit());
    case EM_GETMODIFY: return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY: s->modified = wparam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s->buffer.Lines().size());
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(multiline(window) ? s->first_line : 0);
    case EM_LINEFROMCHAR: {
      // -1 (any negative value) stands for the caret's position; an index beyond the text gives
      // the last line.
      const size_t index = static_cast<int>(wparam) < 0 ? s->buffer.Caret() : static_cast<size_t>(wparam);
      return static_cast<LRESULT>(s->buffer.LineOf(index));
    }
    case EM_LINEINDEX: {
      const auto& lines = s->buffer.Lines();
      const size_t line =
          static_cast<int>(wparam) < 0 ? s->buffer.LineOf(s->buffer.Caret()) : static_cast<size_t>(wparam);
      // A line number past the end gives -1, which differs from every real start, 0 included.
      return line < lines.size() ? static_cast<LRESULT>(lines[line].start) : -1;
    }
    case EM_LINELENGTH: {
      const size_t index = static_cast<int>(wparam) < 0 ? s->buffer.Caret() : static_cast<size_t>(wparam);
      // The parameter is a character position, not a line number; the length returned is that of
      // the line containing it.
      return static_cast<LRESULT>(s->buffer.Lines()[s->buffer.LineOf(index)].length);
    }
    case EM_GETLINE: {
      const auto& lines = s->buffer.Lines();
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (buffer == nullptr || wparam >= lines.size()) return 0;
      WORD room = 0;
      // The caller puts the buffer's size in its first word, so it must be read before the text
      // overwrites it. No terminating zero is written: the caller goes by the returned length.
      std::memcpy(&room, buffer, sizeof(room));
      const size_t length = std::min<size_t>(lines[wparam].length, room);
      std::memcpy(buffer, s->buffer.Text().data() + lines[wparam].start, length);
      return static_cast<LRESULT>(length);
    }
    case EM_SETREADONLY: {
      DWORD style = style_of(window);
      style = wparam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
      // Changing the style bit is enough, since typing, deleting and painting each look at the
      // style afresh; the repaint brings in the other background.
      SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(style)));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect) *rect = text_area(window, *s);
      return 0;
    }
    // No earlier text is kept, so there is never anything to undo.
    case EM_CANUNDO: return FALSE;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  EditState* s = ControlStateOf<EditState>(window);
  // Without a state no message can be handled, not even by the default procedure.
  if (s == nullptr) return 0;
  ensure_initialised(window, *s);
  // Splits by message number: the edit's own messages lie in this range, and those edit_message
  // does not know go on to the default procedure.
  if (message >= EM_GETSEL && message <= EM_GETLIMITTEXT) return edit_message(window, s, message, wparam, lparam);
  return window_message(window, s, message, wparam, lparam);
}

}  // namespace zqw::user
