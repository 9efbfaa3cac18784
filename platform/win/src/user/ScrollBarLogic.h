// The arithmetic of a scroll bar, apart from any window: SCROLLINFO clamping, the geometry of
// arrows, shaft and thumb, and which part a point hits. Pure functions, tested on their own.
#pragma once

#include "win/scrollbar.h"

namespace zqw::user {

struct ScrollState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  bool tracking = false;           // the thumb is being dragged: track_pos moves, pos does not
  bool disable_no_scroll = false;  // SIF_DISABLENOSCROLL was given: an unneeded bar stays, disabled
  bool shown = false;              // the bar takes room in the window (WS_VSCROLL / WS_HSCROLL)
  bool arrows_disabled = false;    // EnableScrollBar(ESB_DISABLE_BOTH)
};

// The largest position: max - max(page - 1, 0), never below min.
int MaxScrollPosition(const ScrollState& state);
// Clamps page and pos as SetScrollInfo does, with the new range and page together.
void ClampScrollState(ScrollState& state);
// Applies the members `info.fMask` selects, clamps, and returns the resulting position.
int ApplyScrollInfo(ScrollState& state, const SCROLLINFO& info);
// Whether the range leaves something to scroll.
bool ScrollBarNeeded(const ScrollState& state);

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollGeometry {
  RECT bar{};           // the whole bar
  RECT line_up{};       // the top (left) arrow
  RECT line_down{};     // the bottom (right) arrow
  RECT thumb{};         // empty when the bar has nothing to scroll or no room for a thumb
  int shaft_start = 0;  // first pixel of the shaft along the bar
  int shaft_length = 0;
  int thumb_length = 0;
};

// Lays out a bar occupying `bar` (vertical: arrows at top and bottom). The thumb is placed at
// track_pos while tracking, at pos otherwise; its length is proportional to the page (at
// least `minimum_thumb` pixels).
ScrollGeometry LayoutScrollBar(const ScrollState& state, RECT bar, bool vertical, int minimum_thumb = 8);
ScrollPart HitScrollPart(const ScrollGeometry& geometry, POINT point, bool vertical);
// The position whose thumb starts `thumb_start` pixels into the shaft.
int ScrollPositionForThumb(const ScrollState& state, const ScrollGeometry& geometry, int thumb_start);

}  // namespace zqw::user
