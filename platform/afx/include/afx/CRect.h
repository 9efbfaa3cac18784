// CRect: the framework's value type over RECT. It covers left <= x < right, top <= y < bottom;
// the members do what the Win32 rectangle functions of the same name do.
#pragma once

#include "afx/CPoint.h"
#include "win/rect.h"

// Stores four edges and no size, and nothing forces them into order: reversed edges are kept until
// NormalizeRect swaps them.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}                         // NOLINT: implicit, as in the framework
  // A null pointer gives the all-zero rectangle, whereas CopyRect with null changes nothing.
  CRect(LPCRECT rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}  // NOLINT
  // Turns the size into exclusive edges: (10, 20) with size (30, 40) gives right 40 and bottom 60.
  CRect(POINT top_left, SIZE size) : RECT{top_left.x, top_left.y, top_left.x + size.cx, top_left.y + size.cy} {}
  CRect(POINT top_left, POINT bottom_right) : RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y} {}

  // Negative when the edges are reversed: left 10 and right 4 give -6.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  operator LPRECT() { return this; }         // NOLINT: implicit by design
  operator LPCRECT() const { return this; }  // NOLINT

  // Reversed edges count as empty too. Empty is wider than null: {5, 5, 5, 5} is empty but not
  // null.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // A rectangle with reversed edges contains no point, so normalize it first if its corners may
  // come in either order.
  BOOL PtInRect(POINT point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }
  BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }
  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRect(POINT top_left, POINT bottom_right) { SetRect(top_left.x, top_left.y, bottom_right.x, bottom_right.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT source) {
    if (source) *static_cast<RECT*>(this) = *source;
  }
  // Moves both opposite edges outward, so the width grows by twice dx: {10, 10, 20, 20} by (2, 3)
  // becomes {8, 7, 22, 23}. Negative amounts shrink it.
  void InflateRect(int dx, int dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // Here each argument is the margin added on its own side, not a new coordinate.
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void InflateRect(LPCRECT by) {
    if (by) InflateRect(by->left, by->top, by->right, by->bottom);
  }
  // Shrinking is inflating by negated amounts, with no stop at zero: a width of 4 deflated by 3
  // becomes -2.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT by) {
    if (by) DeflateRect(by->left, by->top, by->right, by->bottom);
  }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // The bottom must be set first because Height() still needs the old top: moving 10..30 to 5 sets
  // bottom to 25, then top to 5.
  void MoveToY(int y) {
    bottom = Height() + y;
    top = y;
  }
  void MoveToX(int x) {
    // The same order as in MoveToY: Width() reads the old left edge.
    right = Width() + x;
    left = x;
  }
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  // Swaps each axis on its own: {20, 5, 10, 15} becomes {10, 5, 20, 15}.
  void NormalizeRect() {
    if (left > right) {
      LONG t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      LONG t = top;
      top = bottom;
      bottom = t;
    }
  }
  // The leading :: reaches the global function; without it the name would find this class's own
  // member.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
  BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

  // Assigns through the RECT base; a plain assignment of `rect` to *this would call this operator
  // again without end.
  CRect& operator=(const RECT& rect) {
    *static_cast<RECT*>(this) = rect;
    return *this;
  }
  bool operator==(const RECT& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool operator!=(const RECT& other) const { return !(*this == other); }
  CRect& operator+=(POINT point) {
    OffsetRect(point);
    return *this;
  }
  CRect& operator+=(SIZE size) {
    OffsetRect(size);
    return *this;
  }
  CRect& operator-=(POINT point) {
    OffsetRect(-point.x, -point.y);
    return *this;
  }
  CRect& operator-=(SIZE size) {
    OffsetRect(-size.cx, -size.cy);
    return *this;
  }
  // This rectangle is both a source and the destination. Rectangles that do not overlap leave it
  // all zero.
  CRect& operator&=(const RECT& other) {
    ::IntersectRect(this, this, &other);
    return *this;
  }
  // Becomes the smallest rectangle enclosing both; an empty operand does not widen it.
  CRect& operator|=(const RECT& other) {
    ::UnionRect(this, this, &other);
    return *this;
  }
  // Works on a copy, so the operand keeps its position.
  CRect operator+(POINT point) const {
    CRect r(*this);
    r.OffsetRect(point);
    return r;
  }
  CRect operator-(POINT point) const {
    CRect r(*this);
    r.OffsetRect(-point.x, -point.y);
    return r;
  }
  // The function's BOOL is dropped here; call IsRectEmpty on the result to learn whether the two
  // overlap.
  CRect operator&(const RECT& other) const {
    CRect r;
    ::IntersectRect(&r, this, &other);
    return r;
  }
  CRect operator|(const RECT& other) const {
    CRect r;
    ::UnionRect(&r, this, &other);
    return r;
  }
};
