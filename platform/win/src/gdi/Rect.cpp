// The Win32 rectangle helpers.
#include <algorithm>

#include "win/rect.h"

namespace {
// Zero width or height counts as empty, and so do crossed edges: {5, 0, 5, 10} is empty.
bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

extern "C" {

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (dst == nullptr || src == nullptr) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null pointer answers TRUE here, as an empty rectangle does.
BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || empty(*rect) ? TRUE : FALSE; }

// Edges are compared as they stand, so two empty rectangles with different coordinates are not
// equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

// Each edge moves, so the width changes by twice `dx`. Negative amounts shrink with no clamp: {0,
// 0, 10, 10} by -6 becomes {6, 6, 4, 4}, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Built apart from `dst`, which may be `a` or `b`. Rectangles that only touch give no overlap:
  // right 10 against left 10 makes zero width.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (empty(r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  const bool a_empty = empty(*a), b_empty = empty(*b);
  if (a_empty && b_empty) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  // An empty operand is left out, so its coordinates cannot stretch the union towards, say, the
  // origin.
  if (a_empty) {
    *dst = *b;
    return TRUE;
  }
  if (b_empty) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // `a` is still read below, so the result stays local until the end in case `dst` is the same
  // rectangle.
  RECT result = *a;
  RECT overlap{};
  if (IntersectRect(&overlap, a, b)) {
    // Only a side-spanning overlap leaves a rectangle.
    if (overlap.left == a->left && overlap.right == a->right) {
      // For `a` {0, 0, 100, 50} and an overlap {0, 30, 100, 50}, bottom becomes 30. An overlap
      // touching neither edge leaves `a` whole; one covering `a` makes top equal bottom, caught as
      // empty below.
      if (overlap.top == a->top) result.top = overlap.bottom;
      else if (overlap.bottom == a->bottom) result.bottom = overlap.top;
    } else if (overlap.top == a->top && overlap.bottom == a->bottom) {
      if (overlap.left == a->left) result.left = overlap.right;
      else if (overlap.right == a->right) result.right = overlap.left;
    }
  }
  if (empty(result)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = result;
  return TRUE;
}

// Left and top are inside, right and bottom outside, so a point on an edge shared by two adjacent
// rectangles belongs to just one.
BOOL PtInRect(const RECT* rect, POINT point) {
  if (rect == nullptr) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom ? TRUE
                                                                                                          : FALSE;
}

}  // extern "C"
