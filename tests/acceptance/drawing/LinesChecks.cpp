// Lines with styled pens: a one-pixel dashed or dotted LineTo colours its pixels crisply with
// the pen (dashes) and, in OPAQUE mode only, the background colour (gaps), stops before its
// end point like every one-pixel line, and a pen wider than one pixel draws solid.
#include <string>

#include "Canvas.h"

namespace {

constexpr COLORREF kPen = RGB(0, 0, 255);
constexpr COLORREF kGap = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Segment {
  POINT from, to;
};

// The pixels a one-pixel line from `from` to `to` covers, its end point excluded.
std::vector<POINT> covered(const Segment& s) {
  std::vector<POINT> pixels;
  const int dx = (s.to.x > s.from.x) - (s.to.x < s.from.x), dy = (s.to.y > s.from.y) - (s.to.y < s.from.y);
  for (POINT p = s.from; p.x != s.to.x || p.y != s.to.y; p.x += dx, p.y += dy) pixels.push_back(p);
  return pixels;
}

// Regression: styled one-pixel lines were stroked through pixel centres with butt caps, so the
// first and last pixel were half covered (the end point, which a line never draws, got half
// the pen) and every dash ended in a blended pixel.
TEST(StyledPens, OnePixelDashesAreCrispAndStopBeforeTheEndPoint) {
  const Segment segments[] = {{{10, 5}, {50, 5}}, {{50, 9}, {10, 9}}, {{5, 10}, {5, 40}}, {{7, 40}, {7, 10}}};
  for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT})
    for (int mode : {OPAQUE, TRANSPARENT})
      for (const Segment& s : segments) {
        const std::string where = "style " + std::to_string(style) + " mode " + std::to_string(mode) + " from " +
                                  std::to_string(s.from.x) + "," + std::to_string(s.from.y);
        FixedMetricsCanvas dc;
        HPEN pen = CreatePen(style, 1, kPen);
        HGDIOBJ old = SelectObject(dc, pen);
        SetBkColor(dc, kGap);
        SetBkMode(dc, mode);
        MoveToEx(dc, s.from.x, s.from.y, nullptr);
        ASSERT_TRUE(LineTo(dc, s.to.x, s.to.y));
        const COLORREF gap = mode == OPAQUE ? kGap : kWhite;
        int dashes = 0, gaps = 0;
        for (POINT p : covered(s)) {
          const COLORREF c = GetPixel(dc, p.x, p.y);
          ASSERT_TRUE(c == kPen || c == gap) << where << ": pixel " << p.x << "," << p.y << " is " << std::hex << c;
          (c == kPen ? dashes : gaps) += 1;
        }
        EXPECT_GT(dashes, 0) << where;
        EXPECT_GT(gaps, 0) << where;
        EXPECT_EQ(GetPixel(dc, s.to.x, s.to.y), kWhite) << where << ": the end point is not drawn";
        SelectObject(dc, old);
        DeleteObject(pen);
      }
}

// Regression: Rectangle stroked a styled pen's outline through pixel centres, blending the
// dash ends, and left the gaps white in OPAQUE mode.
TEST(StyledPens, RectangleOutlineIsCrispOnTheFillPixels) {
  const RECT box{10, 10, 30, 21};
  for (int mode : {OPAQUE, TRANSPARENT}) {
    FixedMetricsCanvas dc;
    HPEN pen = CreatePen(PS_DOT, 1, kPen);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetBkColor(dc, kGap);
    SetBkMode(dc, mode);
    ASSERT_TRUE(Rectangle(dc, box.left, box.top, box.right, box.bottom));
    const COLORREF gap = mode == OPAQUE ? kGap : kWhite;
    int dashes = 0;
    for (int y = box.top - 1; y <= box.bottom; ++y)
      for (int x = box.left - 1; x <= box.right; ++x) {
        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        const bool outline = inside && (x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1);
        const COLORREF c = GetPixel(dc, x, y);
        if (outline) {
          ASSERT_TRUE(c == kPen || c == gap) << "mode " << mode << " at " << x << "," << y << ": " << std::hex << c;
          dashes += c == kPen;
        } else {
          ASSERT_EQ(c, kWhite) << "mode " << mode << " at " << x << "," << y;
        }
      }
    EXPECT_GT(dashes, 0);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
  }
}

TEST(StyledPens, WiderThanOnePixelIsSolidAndWidthZeroIsOnePixel) {
  FixedMetricsCanvas dc;
  HPEN wide = CreatePen(PS_DASH, 3, kPen);
  HGDIOBJ old = SelectObject(dc, wide);
  MoveToEx(dc, 10, 20, nullptr);
  LineTo(dc, 60, 20);
  for (int x = 10; x < 60; ++x) ASSERT_EQ(GetPixel(dc, x, 20), kPen) << x;
  HPEN thin = CreatePen(PS_SOLID, 0, kPen);
  SelectObject(dc, thin);
  MoveToEx(dc, 10, 40, nullptr);
  LineTo(dc, 60, 40);
  EXPECT_EQ(GetPixel(dc, 30, 40), kPen);
  EXPECT_EQ(GetPixel(dc, 30, 39), kWhite);
  EXPECT_EQ(GetPixel(dc, 30, 41), kWhite);
  EXPECT_EQ(GetPixel(dc, 60, 40), kWhite);
  SelectObject(dc, old);
  DeleteObject(wide);
  DeleteObject(thin);
}

}  // namespace
