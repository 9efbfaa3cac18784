// CPoint and CSize: the framework's value types over POINT and SIZE.
#pragma once

#include "win/types.h"

// Adds no data to SIZE, only constructors and arithmetic, so it converts to and from a plain SIZE
// without loss. Negative extents are accepted and kept.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE size) : SIZE(size) {}  // NOLINT: implicit, as in the framework
  bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(SIZE other) const { return !(*this == other); }
  CSize& operator+=(SIZE other) {
    cx += other.cx;
    cy += other.cy;
    return *this;
  }
  CSize& operator-=(SIZE other) {
    cx -= other.cx;
    cy -= other.cy;
    return *this;
  }
  CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
  CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// Adds no data to POINT. The operand type decides what the arithmetic yields: a point minus a size
// is a point, while a point minus a point is a size.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT point) : POINT(point) {}  // NOLINT: implicit, as in the framework
  // Explicit, so a size does not silently turn into a position.
  explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}
  // From an LPARAM-style packed value: x in the low word, y in the high word (both signed).
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}
  // Moves the point in place; the operators + and - below return a moved copy instead.
  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int x_, int y_) {
    x = x_;
    y = y_;
  }
  bool operator==(POINT other) const { return x == other.x && y == other.y; }
  bool operator!=(POINT other) const { return !(*this == other); }
  CPoint& operator+=(SIZE size) {
    x += size.cx;
    y += size.cy;
    return *this;
  }
  CPoint& operator-=(SIZE size) {
    x -= size.cx;
    y -= size.cy;
    return *this;
  }
  // Treats the other point's coordinates as a displacement, exactly as the SIZE overload does.
  CPoint& operator+=(POINT point) {
    x += point.x;
    y += point.y;
    return *this;
  }
  // The result stays a point here, unlike the binary minus between two points, which gives a
  // CSize.
  CPoint& operator-=(POINT point) {
    x -= point.x;
    y -= point.y;
    return *this;
  }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The displacement from `point` to this one: (7, 5) - (2, 1) gives the size (5, 4). Adding it
  // back to `point` restores this point.
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};
