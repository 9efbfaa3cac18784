// The "COMBOBOX" class as a drop-down list (CBS_DROPDOWNLIST; the other kinds behave the same,
// without typing), with the entries and key rules of ComboModel.
//
// The control is as high as its selection field; the height it was created with is the room
// for its list, as in a dialog template. The open list is a pop-up window ("ComboLBox") that
// holds the mouse capture while it is open, so the next click chooses an entry or, anywhere
// else, closes the list; the keyboard focus stays on the control. CBN_SELCHANGE follows only
// what the user does, never CB_SETCURSEL.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "user/ComboModel.h"
#include "user/ControlSupport.h"
#include "user/ScriptSource.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/scrollbar.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

constexpr int kButtonWidth = 16;

// State of one control, shared by ComboProc and ComboListProc. The list is open exactly while the
// list handle is set. rows keeps its value after closing and then serves as the page size for the
// keys.
struct ComboState : ControlState {
  ComboModel model;
  bool initialised = false;
  HFONT font = nullptr;
  int item_height = 15;
  int list_room = 100;  // pixels below the field for the open list
  bool focused = false;
  HWND list = nullptr;  // the open list
  int rows = 1;         // rows the open list shows
  int top = 0;          // the first row shown
  // An index into the model, not a position on screen; -1 lights no row.
  int highlight = -1;   // the row under the pointer (or the selection)
  // What Escape goes back to.
  int selection_when_opened = -1;
  // Set by a press on an entry. Without it, releasing the button after the click that opened the
  // list could already close it.
  bool pressed_in_list = false;
};

// The pop-up knows only its control; everything it shows or changes is in that control's
// ComboState.
struct ListState : ControlState {
  HWND combo = nullptr;
};

// Looks the control up afresh and returns nullptr if it is gone or the handle belongs to another
// class, so foreign state is never read as a ComboState. Used after anything that may have run the
// parent's code.
ComboState* state_of(HWND combo) {
  Window* w = Find(combo);
  if (w == nullptr || w->window_class->procedure != ComboProc) return nullptr;
  return ControlStateOf<ComboState>(combo);
}

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }

int field_height(const ComboState& s) { return s.item_height + 6; }

// Takes the row height from the font and fits the control's height to it, keeping width and
// position. A text height of 16 gives rows of 18 and a field of 24 pixels. The minimum of 8 keeps
// the row height positive for the divisions elsewhere.
void measure(HWND combo, ComboState& s) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  s.item_height = std::max<int>(8, tm.tmHeight + 2);
  SelectObject(dc, old);
  DeleteDC(dc);
  RECT r;
  GetWindowRect(combo, &r);
  SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, field_height(s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void notify(HWND combo, WORD code) { NotifyParent(combo, code); }

// A change the user made: the new selection, and CBN_SELCHANGE when it is different.
void user_select(HWND combo, ComboState& s, int index) {
  // An unchanged selection, or -1 for no match, ends here, so the parent hears only of real
  // changes.
  if (index == s.model.Selection() || index < 0) return;
  s.model.Select(index);
  s.highlight = index;
  InvalidateRect(combo, nullptr, FALSE);
  if (s.list) InvalidateRect(s.list, nullptr, FALSE);
  // Sent after the model has changed, so a handler asking for CB_GETCURSEL gets the new entry. It
  // is last because the handler may destroy the control; callers that go on must look the state up
  // again.
  notify(combo, CBN_SELCHANGE);
}

// Moves the first row just far enough to show the entry. With top 0 and 5 rows, entry 7 gives top
// 7 - 5 + 1 = 3, showing 3 to 7.
void keep_visible(ComboState& s, int index) {
  if (index < 0) return;
  if (index < s.top) s.top = index;
  if (index >= s.top + s.rows) s.top = index - s.rows + 1;
  // Stops the list from scrolling past its end: 10 entries in 5 rows allow a top of at most 5.
  s.top = std::clamp(s.top, 0, std::max(0, s.model.Count() - s.rows));
}

RECT list_rect(HWND combo, const ComboState& s, int rows) {
  RECT r;
  GetWindowRect(combo, &r);
  const int height = rows * s.item_height + 2;
  RECT list{r.left, r.bottom, r.right, r.bottom + height};
  // The list goes above the field only if it would pass the bottom of the screen and fits above.
  // Five rows of 15 need 77 pixels: below a field at 700 to 721 they would end at 798, so on a
  // 768-pixel screen the list takes 623 to 700.
  if (list.bottom > GetSystemMetrics(SM_CYSCREEN) && r.top - height >= 0)
    list = RECT{r.left, r.top - height, r.right, r.top};
  return list;
}

void open_list(HWND combo, ComboState& s) {
  if (s.list) return;
  notify(combo, CBN_DROPDOWN);
  // The parent may fill the list in its CBN_DROPDOWN handler, so the entries are counted only
  // after it. The handler may also have opened the list or destroyed the control, hence the second
  // check.
  if (s.list || !IsWindow(combo)) return;
  const int count = s.model.Count();
  const int room_rows = std::max(1, s.list_room / std::max(1, s.item_height));
  // As many rows as there are entries, within the room: 100 pixels at 15 per row allow 6, so 3
  // entries show 3 rows. An empty list still gets one row.
  s.rows = std::max(1, std::min(count, room_rows));
  s.top = 0;
  s.highlight = s.model.Selection();
  s.selection_when_opened = s.model.Selection();
  keep_visible(s, s.highlight);
  const RECT r = list_rect(combo, s, s.rows);
  Window* root = RootOf(Find(combo));
  const DWORD style = WS_POPUP | WS_BORDER | (count > s.rows ? WS_VSCROLL : 0);
  const HWND list = CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, root ? root->handle : nullptr, nullptr, nullptr, nullptr);
  if (list == nullptr) return;
  // Until both this link and s.list are set, ComboListProc leaves the pop-up's messages to the
  // default handling.
  ControlStateOf<ListState>(list)->combo = combo;
  s.list = list;
  if (count > s.rows) {
    // With a maximum of count - 1 and a page of rows, the furthest scroll position is count -
    // rows, the same limit that keep_visible applies.
    SCROLLINFO info{
        sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, static_cast<UINT>(s.rows), s.top, 0};
    SetScrollInfo(list, SB_VERT, &info, FALSE);
  }
  // Shown without activation: if the control lost the focus, its WM_KILLFOCUS would close the list
  // again.
  ShowWindow(list, SW_SHOWNA);
  SetCapture(list);
  InvalidateRect(combo, nullptr, FALSE);
}

// How the list closes. Accept reports CBN_SELENDOK. The other two report CBN_SELENDCANCEL; Cancel
// still keeps a selection made while the list was open, and only CancelAndRevert restores the
// earlier one.
enum class Close { Accept, Cancel, CancelAndRevert };

void close_list(HWND combo, ComboState& s, Close how) {
  if (s.list == nullptr) return;
  const HWND list = s.list;
  // Cleared before the capture is released and the window destroyed. Both can send messages to the
  // pop-up, and its WM_CAPTURECHANGED would otherwise close the list a second time.
  s.list = nullptr;
  s.pressed_in_list = false;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
  InvalidateRect(combo, nullptr, FALSE);
  if (how == Close::Accept) {
    notify(combo, CBN_SELENDOK);
  } else {
    notify(combo, CBN_SELENDCANCEL);
    // Each notification may destroy the control, so IsWindow is asked before the state is touched
    // again.
    if (how == Close::CancelAndRevert && IsWindow(combo) && s.model.Selection() != s.selection_when_opened) {
      s.model.Select(s.selection_when_opened);
      notify(combo, CBN_SELCHANGE);
    }
  }
  // Sent after the outcome and any reverted selection, so the parent sees the final state when it
  // arrives.
  if (IsWindow(combo)) notify(combo, CBN_CLOSEUP);
}

void paint_arrow(HDC dc, const RECT& r, bool enabled) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  // Four lines, each a pixel shorter at both ends. LineTo leaves out its end point, so they are 7,
  // 5, 3 and 1 pixels wide and form a triangle pointing down.
  for (int i = 0; i < 4; ++i) {
    MoveToEx(dc, cx - 3 + i, cy - 1 + i, nullptr);
    LineTo(dc, cx + 4 - i, cy - 1 + i);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void paint_combo(HWND combo, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(combo, &ps);
  if (dc == nullptr) return;
  const bool enabled = IsWindowEnabled(combo) != FALSE;
  RECT r;
  GetClientRect(combo, &r);
  HBRUSH background = ControlColours(combo, dc, WM_CTLCOLOREDIT);
  (void)background;
  // BF_ADJUST shrinks the rectangle to the inside of the edge; button and field are then laid out
  // within it.
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT button{std::max(r.left, r.right - kButtonWidth), r.top, r.right, r.bottom};
  RECT field{r.left, r.top, button.left, r.bottom};
  FillRect(dc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = button;
  DrawEdge(dc, &edge, s.list ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  paint_arrow(dc, button, enabled);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
  RECT text = field;
  InflateRect(&text, -1, -1);
  const ComboModel::Entry* entry = s.model.At(s.model.Selection());
  // The field shows the highlight only while the list is closed; once open, the list carries it.
  const bool highlighted = s.focused && s.list == nullptr && enabled;
  if (highlighted) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (entry) {
    RECT words = text;
    words.left += 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX draws an ampersand in an entry as it is, not as an underline.
    DrawTextA(dc, entry->text.c_str(), static_cast<int>(entry->text.size()), &words,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (highlighted) DrawFocusRect(dc, &text);
  SelectObject(dc, old);
  EndPaint(combo, &ps);
}

void paint_list(HWND list, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(list, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(dc, FontOrDefault(s.font));
  SetBkMode(dc, TRANSPARENT);
  for (int row = 0; row < s.rows; ++row) {
    const int index = s.top + row;
    const ComboModel::Entry* entry = s.model.At(index);
    // Fewer entries than rows: the remaining rows keep the window colour filled in above.
    if (entry == nullptr) break;
    RECT r{client.left, client.top + row * s.item_height, client.right, client.top + (row + 1) * s.item_height};
    const bool lit = index == s.highlight;
    if (lit) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT words = r;
    words.left += 3;
    DrawTextA(dc, entry->text.c_str(), static_cast<int>(entry->text.size()), &words,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  SelectObject(dc, old);
  EndPaint(list, &ps);
}

// Scrolls by rows, positive towards the end, and stops at either end. The selection and the
// highlight stay where they are.
void scroll_list(ComboState& s, int rows) {
  s.top = std::clamp(s.top + rows, 0, std::max(0, s.model.Count() - s.rows));
  if (s.list) {
    SetScrollPos(s.list, SB_VERT, s.top, TRUE);
    InvalidateRect(s.list, nullptr, FALSE);
  }
}

// Returns whether the key was used. Enter and Escape count only while the list is open, and F4
// toggles it; the remaining keys move the selection whether the list is open or closed.
bool on_key(HWND combo, ComboState& s, WPARAM key) {
  using Key = ComboModel::Key;
  if (key == VK_F4) {
    if (s.list) close_list(combo, s, Close::Accept);
    else open_list(combo, s);
    return true;
  }
  if (s.list && key == VK_RETURN) {
    close_list(combo, s, Close::Accept);
    return true;
  }
  if (s.list && key == VK_ESCAPE) {
    close_list(combo, s, Close::CancelAndRevert);
    return true;
  }
  Key k;
  switch (key) {
    case VK_UP:
    case VK_LEFT: k = Key::Previous; break;
    case VK_DOWN:
    case VK_RIGHT: k = Key::Next; break;
    case VK_HOME: k = Key::First; break;
    case VK_END: k = Key::Last; break;
    case VK_PRIOR: k = Key::PagePrevious; break;
    case VK_NEXT: k = Key::PageNext; break;
    default: return false;
  }
  // A page is the number of rows the list showed when last opened, or 1 if it never was.
  const int index = s.model.AfterKey(k, s.rows);
  keep_visible(s, index);
  user_select(combo, s, index);
  return true;
}

// Copies with a terminator and returns the length copied. Room for 4 turns "Hello" into "Hel" and
// returns 3. SIZE_MAX means the caller gave no size, so the buffer must hold the whole text.
LRESULT copy_text(const std::string& text, char* buffer, size_t room) {
  if (buffer == nullptr) return CB_ERR;
  const size_t n = room == SIZE_MAX ? text.size() : std::min(text.size(), room > 0 ? room - 1 : 0);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

// Gives the middle of an entry's row in screen coordinates, scrolling it into view first. It fails
// if the list is closed or the entry does not exist. With top 3 and rows of 15, entry 7 lies at 4
// * 15 + 7 = 67 in the list.
bool ComboEntryScreenPoint(HWND combo, int index, POINT* point) {
  ComboState* s = state_of(combo);
  if (s == nullptr || s->list == nullptr || s->model.At(index) == nullptr || point == nullptr) return false;
  if (index < s->top || index >= s->top + s->rows) {
    keep_visible(*s, index);
    SetScrollPos(s->list, SB_VERT, s->top, TRUE);
    InvalidateRect(s->list, nullptr, FALSE);
  }
  RECT client;
  GetClientRect(s->list, &client);
  *point = POINT{client.right / 2, (index - s->top) * s->item_height + s->item_height / 2};
  ClientToScreen(s->list, point);
  return true;
}

namespace {

// The window's own messages: creation, focus, keys and mouse, painting, its text.
LRESULT window_message(HWND combo, ComboState* s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE: {
      // A scroll-bar style belongs to the open list, not to the field.
      const DWORD style = style_of(combo);
      // Removed before the default handling sees the window, so the field gets no scroll bar;
      // open_list decides from the number of entries whether the list needs one.
      if (style & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLongPtrA(
            combo, GWL_STYLE,
            static_cast<LONG_PTR>(static_cast<LONG>(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL))));
      return DefWindowProcA(combo, message, wparam, lparam);
    }
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      measure(combo, *s);
      // measure has already shrunk the window, so the original height comes from the creation
      // data: 121 pixels with a field of 21 leave 100 for the list. At least one row is kept.
      if (create) s->list_room = std::max(create->cy - field_height(*s), s->item_height);
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* msg = reinterpret_cast<const MSG*>(lparam);
      // Claims Enter and Escape only while the list is open; otherwise the dialog gets them for
      // its default and cancel buttons.
      if (s->list && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      measure(combo, *s);
      if (lparam) InvalidateRect(combo, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != combo) {
        SetFocus(combo);
        // The focus change may have led to the control's destruction, so the state is fetched
        // again.
        if ((s = state_of(combo)) == nullptr) return 0;
      }
      if (s->list) close_list(combo, *s, Close::Cancel);
      else open_list(combo, *s);
      return 0;
    case WM_KEYDOWN: on_key(combo, *s, wparam); return 0;
    case WM_SYSKEYDOWN:
      // Alt with an up or down arrow opens the list, or closes it and keeps the selection.
      if (wparam == VK_DOWN || wparam == VK_UP) {
        if (s->list) close_list(combo, *s, Close::Accept);
        else open_list(combo, *s);
        return 0;
      }
      return DefWindowProcA(combo, message, wparam, lparam);
    case WM_CHAR: {
      const unsigned char c = static_cast<unsigned char>(wparam);
      // Enter, Escape, Tab and Backspace also arrive as characters and must not start a search.
      // The unsigned type keeps characters from 0x80 up from counting as negative.
      if (c < 0x20) return 0;
      const int index = s->model.AfterCharacter(static_cast<char>(c));
      keep_visible(*s, index);
      user_select(combo, *s, index);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Turning the wheel away from the user gives a positive value, hence the minus sign for the
      // list: one notch up scrolls three rows up. Less than a full notch divides to 0 and does
      // nothing.
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      if (s->list) {
        scroll_list(*s, -notches * 3);
        return 0;
      }
      // With the list closed each notch moves the selection by one entry and can notify the parent
      // each time.
      for (int i = 0; i < std::abs(notches); ++i)
        user_select(combo, *s, s->model.AfterKey(notches > 0 ? ComboModel::Key::Previous : ComboModel::Key::Next, 1));
      return 0;
    }
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(combo, nullptr, FALSE);
      notify(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (s->list) close_list(combo, *s, Close::Cancel);
      // Closing the list notifies the parent, whose handler may destroy the control.
      if ((s = state_of(combo)) == nullptr) return 0;
      s->focused = false;
      InvalidateRect(combo, nullptr, FALSE);
      notify(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wparam && s->list) close_list(combo, *s, Close::Cancel);
      InvalidateRect(combo, nullptr, TRUE);
      return 0;
    case WM_DESTROY:
      // The pop-up is owned by the top-level window, so it would outlive the control. It is
      // destroyed here directly, without the notifications of close_list, and the handle is
      // cleared first so that its last messages do not come back to this state.
      if (s->list) {
        const HWND list = s->list;
        s->list = nullptr;
        DestroyWindow(list);
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint_combo(combo, *s); return 0;
    case WM_SETTEXT: {
      // There is no free text: setting the text selects the entry that matches it exactly, and
      // fails if there is none. The parent is not notified.
      const int index = s->model.Find(-1, lparam ? reinterpret_cast<const char*>(lparam) : "", true);
      if (index < 0) return CB_ERR;
      s->model.Select(index);
      InvalidateRect(combo, nullptr, FALSE);
      return TRUE;
    }
    case WM_GETTEXT: {
      const ComboModel::Entry* e = s->model.At(s->model.Selection());
      // copy_text writes a terminator even when the room is zero, so that case has to end here.
      if (wparam == 0) return 0;
      return copy_text(e ? e->text : std::string(), reinterpret_cast<char*>(lparam), wparam);
    }
    case WM_GETTEXTLENGTH: {
      const ComboModel::Entry* e = s->model.At(s->model.Selection());
      return e ? static_cast<LRESULT>(e->text.size()) : 0;
    }
    default: return DefWindowProcA(combo, message, wparam, lparam);
  }
}

// The CB_ messages: the list's entries, the selection and the drop-down.
LRESULT combo_message(HWND combo, ComboState* s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case CB_ADDSTRING: {
      const int index = s->model.Add(lparam ? reinterpret_cast<const char*>(lparam) : "");
      if (s->list) InvalidateRect(s->list, nullptr, FALSE);
      return index;
    }
    case CB_INSERTSTRING: {
      const int index = s->model.Insert(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "");
      if (s->list) InvalidateRect(s->list, nullptr, FALSE);
      return index < 0 ? CB_ERR : index;
    }
    case CB_DELETESTRING: {
      const int left = s->model.Delete(static_cast<int>(wparam));
      InvalidateRect(combo, nullptr, FALSE);
      return left < 0 ? CB_ERR : left;
    }
    case CB_RESETCONTENT:
      s->model.Clear();
      InvalidateRect(combo, nullptr, FALSE);
      return CB_OKAY;
    case CB_GETCOUNT: return s->model.Count();
    case CB_GETCURSEL: return s->model.Selection();
    case CB_SETCURSEL: {
      const int index = s->model.Select(static_cast<int>(wparam));
      s->highlight = index;
      InvalidateRect(combo, nullptr, FALSE);
      return index < 0 ? CB_ERR : index;
    }
    case CB_GETLBTEXT: {
      const ComboModel::Entry* e = s->model.At(static_cast<int>(wparam));
      if (e == nullptr) return CB_ERR;
      return copy_text(e->text, reinterpret_cast<char*>(lparam), SIZE_MAX);
    }
    case CB_GETLBTEXTLEN: {
      const ComboModel::Entry* e = s->model.At(static_cast<int>(wparam));
      return e ? static_cast<LRESULT>(e->text.size()) : CB_ERR;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return s->model.Find(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "",
                           message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      // Searches like CB_FINDSTRING, not for an exact match, and leaves the selection alone if
      // nothing is found.
      const int index =
          s->model.Find(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "", false);
      if (index < 0) return CB_ERR;
      s->model.Select(index);
      InvalidateRect(combo, nullptr, FALSE);
      return index;
    }
    case CB_GETITEMDATA: {
      const ComboModel::Entry* e = s->model.At(static_cast<int>(wparam));
      return e ? static_cast<LRESULT>(e->data) : CB_ERR;
    }
    case CB_SETITEMDATA: {
      ComboModel::Entry* e = s->model.At(static_cast<int>(wparam));
      if (e == nullptr) return CB_ERR;
      e->data = static_cast<ULONG_PTR>(lparam);
      return TRUE;
    }
    case CB_SHOWDROPDOWN:
      if (wparam) open_list(combo, *s);
      else close_list(combo, *s, Close::Cancel);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s->list ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect == nullptr) return CB_ERR;
      if (s->list) GetWindowRect(s->list, rect);
      else
        *rect =
            list_rect(combo, *s, std::max(1, std::min(s->model.Count(), s->list_room / std::max(1, s->item_height))));
      return TRUE;
    }
    case CB_GETITEMHEIGHT: return s->item_height;
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(lparam) <= 0 || static_cast<int>(lparam) > 255) return CB_ERR;
      s->item_height = static_cast<int>(lparam);
      measure(combo, *s);
      return 0;
    case CB_LIMITTEXT: return TRUE;
    default: return DefWindowProcA(combo, message, wparam, lparam);
  }
}

}  // namespace

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wparam, LPARAM lparam) {
  ComboState* s = ControlStateOf<ComboState>(combo);
  if (s == nullptr) return 0;
  // The sort order comes from the window style, which can be read only once the window exists. The
  // model is therefore replaced on the first message, before any entry can be added, and never
  // again, as that would lose the entries.
  if (!s->initialised) {
    s->initialised = true;
    s->model = ComboModel((style_of(combo) & CBS_SORT) != 0);
  }
  // The combo messages in this range have consecutive numbers; anything outside it is treated as
  // an ordinary window message.
  if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT)
    return combo_message(combo, s, message, wparam, lparam);
  return window_message(combo, s, message, wparam, lparam);
}

LRESULT CALLBACK ComboListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  ListState* ls = ControlStateOf<ListState>(list);
  if (ls == nullptr) return 0;
  const HWND combo = ls->combo;
  ComboState* s = state_of(combo);
  // Holds while the pop-up is being created and once close_list has let go of it; the control's
  // state must not be changed from here then.
  if (s == nullptr || s->list != list) {
    if (message == WM_PAINT) return DefWindowProcA(list, message, wparam, lparam);
    return DefWindowProcA(list, message, wparam, lparam);
  }
  RECT client;
  GetClientRect(list, &client);
  const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const bool inside = PtInRect(&client, p) != FALSE;
  // Rows of 15 with top 3 and a pointer at y = 32 give 3 + 2 = 5. The value means something only
  // for mouse messages with a point inside the client area, so the cases below test that first.
  const int row_index = s->top + (p.y - client.top) / std::max(1, s->item_height);
  switch (message) {
    // Keeps a click in the list from activating it, which would take the focus from the control.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      // Moving the pointer only moves the highlight; the selection changes on a press. The
      // comparison avoids a repaint for movement within one row.
      if (inside && s->model.At(row_index) && row_index != s->highlight) {
        s->highlight = row_index;
        InvalidateRect(list, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (inside) {
        if (s->model.At(row_index)) {
          user_select(combo, *s, row_index);
          // The parent has just handled CBN_SELCHANGE and may have destroyed the control.
          if ((s = state_of(combo)) == nullptr) return 0;
          s->pressed_in_list = true;
        }
        return 0;
      }
      // In the list's scroll bar: a page up or down.
      RECT whole;
      GetWindowRect(list, &whole);
      POINT screen = p;
      // With the capture held, clicks on the scroll bar also arrive here as client coordinates, so
      // they are converted to compare with the whole window, frame included.
      ClientToScreen(list, &screen);
      if (PtInRect(&whole, screen)) {
        // The upper half of the window's height pages up, the lower half down.
        scroll_list(*s, screen.y < (whole.top + whole.bottom) / 2 ? -s->rows : s->rows);
        return 0;
      }
      // Anywhere else the click only closes the list.
      close_list(combo, *s, Close::Cancel);
      return 0;
    }
    case WM_LBUTTONUP:
      if (s->pressed_in_list && inside) close_list(combo, *s, Close::Accept);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the capture, so the list could no longer notice a click outside
      // it and closes.
      if (reinterpret_cast<HWND>(lparam) != list && s->list == list) close_list(combo, *s, Close::Cancel);
      return 0;
    case WM_MOUSEWHEEL: scroll_list(*s, -(GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA) * 3); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint_list(list, *s); return 0;
    default: return DefWindowProcA(list, message, wparam, lparam);
  }
}

}  // namespace zqw::user
