// The standard scroll bars of a window: SetScrollInfo and its older forms. A bar that has
// nothing to scroll is hidden (or, with SIF_DISABLENOSCROLL, kept and disabled); showing or
// hiding it changes the client area, which sends WM_SIZE.
#include "user/Painting.h"
#include "user/Window.h"

using namespace zqw::user;

namespace {

// Reads and changes the scroll state that a window's record keeps for its vertical and horizontal
// bars. SetScrollPos and SetScrollRange go through SetScrollInfo, where ApplyScrollInfo stores and
// clamps the values; the bar is then shown or hidden if range, page or SIF_DISABLENOSCROLL was
// given, and otherwise the frame is at most repainted. The style bit and the `shown` flag change
// together, before FrameChanged recomputes the client area. An unknown window, or a bar other than
// SB_VERT and SB_HORZ, gives null here, which callers turn into 0 or FALSE.
ScrollState* bar_of(HWND window, int bar, Window** out = nullptr) {
  Window* w = Find(window);
  if (w == nullptr || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
  if (out) *out = w;
  return bar == SB_VERT ? &w->vertical : &w->horizontal;
}

// Callers may pass the structure without its last member, nTrackPos: 24 bytes instead of 28.
bool size_ok(UINT size) { return size == sizeof(SCROLLINFO) || size == sizeof(SCROLLINFO) - sizeof(int); }

void show_bar(Window* w, int bar, bool show) {
  const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const bool shown = (w->style & bit) != 0;
  if (shown == show) return;
  if (show) w->style |= bit;
  else w->style &= ~bit;
  (bar == SB_VERT ? w->vertical : w->horizontal).shown = show;
  // This can send WM_SIZE, so application code may run here and even destroy the window. The style
  // and `shown` are already updated, so a nested call asking for the same state returns early.
  FrameChanged(w);
}

// After a change of range or page: the bar shows when it has something to scroll.
void update_visibility(Window* w, int bar, bool redraw) {
  ScrollState& state = bar == SB_VERT ? w->vertical : w->horizontal;
  const bool needed = ScrollBarNeeded(state);
  show_bar(w, bar, needed || state.disable_no_scroll);
  // show_bar may have led to the window's destruction; the record is still readable, so
  // `destroyed` is checked before painting is requested.
  if (redraw && !w->destroyed) InvalidateFrame(w);
}

}  // namespace

extern "C" {

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Window* w = nullptr;
  ScrollState* state = bar_of(window, bar, &w);
  if (state == nullptr || info == nullptr || !size_ok(info->cbSize)) return 0;
  const int position = ApplyScrollInfo(*state, *info);
  if (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) update_visibility(w, bar, redraw != FALSE);
  else if (redraw) InvalidateFrame(w);
  return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  ScrollState* state = bar_of(window, bar);
  if (state == nullptr || info == nullptr || !size_ok(info->cbSize) || !(info->fMask & SIF_ALL)) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = state->min;
    info->nMax = state->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state->page;
  if (info->fMask & SIF_POS) info->nPos = state->pos;
  // The short form has no room for nTrackPos, and writing it would run past the caller's
  // structure.
  if ((info->fMask & SIF_TRACKPOS) && info->cbSize == sizeof(SCROLLINFO))
    info->nTrackPos = state->tracking ? state->track_pos : state->pos;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  ScrollState* state = bar_of(window, bar);
  if (state == nullptr) return 0;
  // Read first, because SetScrollInfo overwrites it.
  const int previous = state->pos;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  ScrollState* state = bar_of(window, bar);
  return state ? state->pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  if (bar_of(window, bar) == nullptr) return FALSE;
  // The page stays as it was, and the position is clamped into the new range: position 80 of
  // 0..100 becomes 50 when the range turns into 0..50 with page 0.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  ScrollState* state = bar_of(window, bar);
  if (state == nullptr) return FALSE;
  if (minimum) *minimum = state->min;
  if (maximum) *maximum = state->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  if (bar == SB_VERT || bar == SB_BOTH) show_bar(w, SB_VERT, show != FALSE);
  // Changing the vertical bar can run a WM_SIZE handler that destroys the window, so the handle is
  // looked up again before the second bar.
  if ((bar == SB_HORZ || bar == SB_BOTH) && Find(window)) show_bar(w, SB_HORZ, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  // The state holds one flag for both arrows, so any value but ESB_DISABLE_BOTH enables them.
  const bool disabled = arrows == ESB_DISABLE_BOTH;
  if (bar == SB_VERT || bar == SB_BOTH) w->vertical.arrows_disabled = disabled;
  if (bar == SB_HORZ || bar == SB_BOTH) w->horizontal.arrows_disabled = disabled;
  InvalidateFrame(w);
  return TRUE;
}

}  // extern "C"
