// Scroll-bar arithmetic. Ranges may span the whole int range, so sizes are computed in 64 bits.
#include "user/ScrollBarLogic.h"

#include <algorithm>
#include <cstdint>

namespace zqw::user {

namespace {

// Keeps a scroll state consistent and converts between positions and pixels. ApplyScrollInfo
// stores new values and clamps them; LayoutScrollBar turns the state into rectangles;
// HitScrollPart and ScrollPositionForThumb lead from the pointer back to a part or a position.
// MaxScrollPosition is the shared measure of how far a bar can go, so clamping, layout and
// dragging agree on the end. Both bounds of a range are included, so 0..99 has 100 entries.
std::int64_t range_size(const ScrollState& state) { return static_cast<std::int64_t>(state.max) - state.min + 1; }

}  // namespace

int MaxScrollPosition(const ScrollState& state) {
  // Pages 0 and 1 both leave the whole range reachable. For 0..99 a page of 10 gives 90, where the
  // last page shows 90..99.
  const std::int64_t page_less_one = state.page > 0 ? static_cast<std::int64_t>(state.page) - 1 : 0;
  const std::int64_t highest = static_cast<std::int64_t>(state.max) - page_less_one;
  return static_cast<int>(std::max<std::int64_t>(highest, state.min));
}

void ClampScrollState(ScrollState& state) {
  // The order matters: the range is settled first, then the page is cut to it, and only then is
  // the highest position known. With 0..9, page 20 and position 5, the page becomes 10 and the
  // position 0.
  if (state.max < state.min) state.max = state.min;
  const std::int64_t size = range_size(state);
  if (static_cast<std::int64_t>(state.page) > size) state.page = static_cast<UINT>(size);
  state.pos = std::clamp(state.pos, state.min, MaxScrollPosition(state));
  if (state.tracking) state.track_pos = std::clamp(state.track_pos, state.min, MaxScrollPosition(state));
}

int ApplyScrollInfo(ScrollState& state, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    state.min = info.nMin;
    state.max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) state.page = info.nPage;
  if (info.fMask & SIF_POS) state.pos = info.nPos;
  state.disable_no_scroll = (info.fMask & SIF_DISABLENOSCROLL) != 0;
  // Clamping waits until all selected members are stored, so a new position is judged against the
  // new range and page, not the old ones.
  ClampScrollState(state);
  return state.pos;
}

bool ScrollBarNeeded(const ScrollState& state) { return MaxScrollPosition(state) > state.min; }

ScrollGeometry LayoutScrollBar(const ScrollState& state, RECT bar, bool vertical, int minimum_thumb) {
  ScrollGeometry g;
  g.bar = bar;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // Arrows are square, shrinking when the bar is too short for two of them.
  const int arrow = std::max(0, std::min(thickness, length / 2));
  if (vertical) {
    g.line_up = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
    g.line_down = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    g.shaft_start = bar.top + arrow;
  } else {
    g.line_up = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
    g.line_down = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
    g.shaft_start = bar.left + arrow;
  }
  g.shaft_length = std::max(0, length - 2 * arrow);
  // The thumb stays empty with length 0, which HitScrollPart takes as a bar without a thumb; the
  // arrows are still laid out.
  if (!ScrollBarNeeded(state) || state.arrows_disabled || g.shaft_length < minimum_thumb) return g;

  const std::int64_t size = range_size(state);
  // A shaft of 100 pixels with page 10 in 0..99 gives a thumb of 10. Without a page the thumb is
  // as long as the bar is thick.
  std::int64_t thumb = state.page == 0 ? thickness : g.shaft_length * static_cast<std::int64_t>(state.page) / size;
  // The early return above ensures that the shaft is at least `minimum_thumb` long, so the bounds
  // of the clamp are in order.
  thumb = std::clamp<std::int64_t>(thumb, minimum_thumb, g.shaft_length);
  g.thumb_length = static_cast<int>(thumb);
  const std::int64_t travel = g.shaft_length - thumb;
  const std::int64_t span = static_cast<std::int64_t>(MaxScrollPosition(state)) - state.min;
  const int at = state.tracking ? state.track_pos : state.pos;
  // The thumb's free travel is mapped onto the positions: with travel 90 and span 45, position 15
  // lies 30 pixels into the shaft.
  const std::int64_t offset = span > 0 ? (static_cast<std::int64_t>(at) - state.min) * travel / span : 0;
  const int start = g.shaft_start + static_cast<int>(offset);
  if (vertical) g.thumb = RECT{bar.left, start, bar.right, start + g.thumb_length};
  else g.thumb = RECT{start, bar.top, start + g.thumb_length, bar.bottom};
  return g;
}

ScrollPart HitScrollPart(const ScrollGeometry& g, POINT p, bool vertical) {
  // Right and bottom edges are excluded, so a pixel where two parts meet belongs to only one of
  // them.
  auto inside = [&](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  if (!inside(g.bar)) return ScrollPart::None;
  if (inside(g.line_up)) return ScrollPart::LineUp;
  if (inside(g.line_down)) return ScrollPart::LineDown;
  // Without a thumb the shaft has no side to page towards.
  if (g.thumb_length == 0) return ScrollPart::None;
  if (inside(g.thumb)) return ScrollPart::Thumb;
  const int along = vertical ? p.y : p.x;
  const int thumb_start = vertical ? g.thumb.top : g.thumb.left;
  return along < thumb_start ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// The inverse of the thumb placement in LayoutScrollBar. `thumb_start` is in the same coordinates
// as `g.shaft_start`, which is subtracted below. With travel 90 and span 45, an offset of 45 is
// position 22.5 and rounds to 23.
int ScrollPositionForThumb(const ScrollState& state, const ScrollGeometry& g, int thumb_start) {
  const std::int64_t travel = g.shaft_length - g.thumb_length;
  const std::int64_t span = static_cast<std::int64_t>(MaxScrollPosition(state)) - state.min;
  if (travel <= 0 || span <= 0) return state.min;
  const std::int64_t offset = std::clamp<std::int64_t>(thumb_start - g.shaft_start, 0, travel);
  // Round to the nearest position so a thumb dragged to the end reaches the end exactly.
  return static_cast<int>(state.min + (offset * span + travel / 2) / travel);
}

}  // namespace zqw::user
