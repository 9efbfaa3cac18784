// Exclusive rectangle edges, lines, edges and the focus rectangle, checked on pixels.
#include <vector>

#include "FixedMetricsCanvas.h"

namespace {

// Draws with GDI calls on a fresh canvas that starts white, then reads single pixels on both sides
// of each expected boundary. The common rule is that right and bottom edges, and the end points of
// lines, are excluded. Pens and brushes that a test creates are selected, swapped back out and
// only then deleted, since GDI objects must not be deleted while a DC holds them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A stock object belongs to the system, so callers don't delete it.
HBRUSH black() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }

TEST(Fills, RightColumnAndBottomRowStayUntouched) {
  FixedMetricsCanvas dc;
  // Covers x 2 to 5 and y 3 to 7, so (5, 7) is the last pixel painted.
  const RECT rect{2, 3, 6, 8};
  ASSERT_TRUE(FillRect(dc, &rect, black()));
  EXPECT_EQ(GetPixel(dc, 2, 3), kBlack);
  EXPECT_EQ(GetPixel(dc, 5, 7), kBlack);
  EXPECT_EQ(GetPixel(dc, 6, 7), kWhite);
  EXPECT_EQ(GetPixel(dc, 5, 8), kWhite);
  EXPECT_EQ(GetPixel(dc, 1, 3), kWhite);
  EXPECT_EQ(GetPixel(dc, 2, 2), kWhite);
  // An empty or inverted rectangle paints nothing.
  const RECT inverted{20, 20, 10, 30};
  FillRect(dc, &inverted, black());
  // This point lies between the swapped left and right edges, so it would turn black if the
  // rectangle were normalised first.
  EXPECT_EQ(GetPixel(dc, 15, 25), kWhite);
}

TEST(Fills, SystemColourIndexAsBrush) {
  FixedMetricsCanvas dc;
  const RECT rect{0, 0, 4, 4};
  // FillRect accepts a system colour index plus one in place of a brush handle; the one keeps
  // index 0 from looking like a null handle.
  ASSERT_TRUE(FillRect(dc, &rect, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1))));
  EXPECT_EQ(GetPixel(dc, 1, 1), static_cast<COLORREF>(GetSysColor(COLOR_BTNFACE)));
}

TEST(Lines, TheEndPointIsNotDrawn) {
  // Each line is also drawn in reverse, which shows that the excluded pixel is the end of the
  // stroke and not simply the right or bottom one.
  struct Case {
    POINT from, to;
    std::vector<POINT> drawn, not_drawn;
  } cases[] = {
      {{10, 5}, {20, 5}, {{10, 5}, {19, 5}}, {{20, 5}, {9, 5}}},
      {{20, 5}, {10, 5}, {{20, 5}, {11, 5}}, {{10, 5}, {21, 5}}},
      {{3, 10}, {3, 20}, {{3, 10}, {3, 19}}, {{3, 20}}},
      {{3, 20}, {3, 10}, {{3, 20}, {3, 11}}, {{3, 10}}},
  };
  for (const auto& c : cases) {
    // Each case needs a new canvas: the first draws (10, 5), which the second expects to be white.
    FixedMetricsCanvas dc;
    MoveToEx(dc, c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(dc, c.to.x, c.to.y));
    for (POINT p : c.drawn) EXPECT_EQ(GetPixel(dc, p.x, p.y), kBlack) << p.x << "," << p.y;
    for (POINT p : c.not_drawn) EXPECT_EQ(GetPixel(dc, p.x, p.y), kWhite) << p.x << "," << p.y;
    POINT position{};
    // The current position still moves to the full end point, so a following LineTo begins on the
    // pixel this one left out.
    GetCurrentPositionEx(dc, &position);
    EXPECT_EQ(position.x, c.to.x);
    EXPECT_EQ(position.y, c.to.y);
  }
}

TEST(Lines, AClosedPolylineColoursEveryCornerOnce) {
  FixedMetricsCanvas dc;
  SetROP2(dc, R2_NOT);  // each pixel drawn twice would come back white
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 20, 10);
  LineTo(dc, 20, 20);
  LineTo(dc, 10, 20);
  // The last segment leaves out (10, 10), which the first segment has already inverted. Drawing it
  // again would turn it white.
  LineTo(dc, 10, 10);
  for (POINT p : {POINT{10, 10}, POINT{20, 10}, POINT{20, 20}, POINT{10, 20}, POINT{15, 10}, POINT{20, 15}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), kBlack) << p.x << "," << p.y;
}

TEST(Lines, WidePenIsCentredAndNullPenDrawsNothing) {
  FixedMetricsCanvas dc;
  // Five pixels centred on y = 20 cover rows 18 to 22.
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, wide);
  MoveToEx(dc, 20, 20, nullptr);
  LineTo(dc, 60, 20);
  EXPECT_EQ(GetPixel(dc, 40, 18), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 40, 22), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 40, 25), kWhite);
  SelectObject(dc, GetStockObject(NULL_PEN));
  MoveToEx(dc, 0, 40, nullptr);
  LineTo(dc, 50, 40);
  EXPECT_EQ(GetPixel(dc, 10, 40), kWhite);
  SelectObject(dc, old);
  DeleteObject(wide);
}

TEST(Rectangles, OutlineOnTheFillPixelsAndNullPenShrinksTheFill) {
  FixedMetricsCanvas dc;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old_brush = SelectObject(dc, red);
  // The outline runs along x and y 10 and 19, just inside the excluded edges at 20.
  Rectangle(dc, 10, 10, 20, 20);
  EXPECT_EQ(GetPixel(dc, 10, 10), kBlack);
  EXPECT_EQ(GetPixel(dc, 19, 19), kBlack);
  EXPECT_EQ(GetPixel(dc, 20, 19), kWhite);
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With no pen the fill loses one more row and column: it spans 30 to 38, and 39 stays white
  // although the rectangle's edge is 40.
  Rectangle(dc, 30, 30, 40, 40);
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 38, 38), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 39, 39), kWhite);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(red);
}

TEST(Edges, RaisedEdgeColoursAndCorners) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 10, 10};
  // EDGE_RAISED draws two rings, each one pixel wide, and BF_ADJUST moves every side of the
  // rectangle in by those two pixels.
  ASSERT_TRUE(DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(rect, (RECT{2, 2, 8, 8}));
  auto sys = [](int index) { return static_cast<COLORREF>(GetSysColor(index)); };
  EXPECT_EQ(GetPixel(dc, 0, 5), sys(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(dc, 5, 0), sys(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(dc, 9, 5), sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(dc, 5, 9), sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(dc, 9, 0), sys(COLOR_3DDKSHADOW)) << "the far corners belong to the shadow";
  EXPECT_EQ(GetPixel(dc, 0, 9), sys(COLOR_3DDKSHADOW));
  // Columns 1 and 8 belong to the inner ring, which uses a different pair of colours from the
  // outer one.
  EXPECT_EQ(GetPixel(dc, 1, 5), sys(COLOR_3DHILIGHT));
  EXPECT_EQ(GetPixel(dc, 8, 5), sys(COLOR_3DSHADOW));
  EXPECT_EQ(GetPixel(dc, 5, 5), kWhite) << "no BF_MIDDLE";
}

TEST(Edges, SunkenEdgeAndFlatSeparator) {
  FixedMetricsCanvas dc;
  RECT sunken{20, 0, 30, 10};
  // Sunken reverses the shading: shadow colours on the left, highlight on the right. BF_MIDDLE
  // also fills the inside with the face colour.
  DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
  EXPECT_EQ(GetPixel(dc, 20, 5), static_cast<COLORREF>(GetSysColor(COLOR_3DSHADOW)));
  EXPECT_EQ(GetPixel(dc, 21, 5), static_cast<COLORREF>(GetSysColor(COLOR_3DDKSHADOW)));
  EXPECT_EQ(GetPixel(dc, 29, 5), static_cast<COLORREF>(GetSysColor(COLOR_3DHILIGHT)));
  EXPECT_EQ(GetPixel(dc, 25, 5), static_cast<COLORREF>(GetSysColor(COLOR_3DFACE)));
  // The list control's grid line: one flat ring, left column and bottom row only.
  RECT row{0, 20, 50, 40};
  // The bottom row is y = 39, one above the exclusive edge. The other three points checked show
  // that the right side, the top and the second column stay unpainted.
  DrawEdge(dc, &row, BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM);
  const COLORREF flat = static_cast<COLORREF>(GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(GetPixel(dc, 0, 30), flat);
  EXPECT_EQ(GetPixel(dc, 25, 39), flat);
  EXPECT_EQ(GetPixel(dc, 49, 30), kWhite);
  EXPECT_EQ(GetPixel(dc, 25, 20), kWhite);
  EXPECT_EQ(GetPixel(dc, 1, 30), kWhite);
}

TEST(Edges, FollowTheSystemColours) {
  FixedMetricsCanvas dc;
  const INT index = COLOR_3DLIGHT;
  // System colours outlive this test, so the old value must be put back at the end. The pixel
  // check in between is an EXPECT, which does not return early and skip that.
  const COLORREF previous = GetSysColor(COLOR_3DLIGHT);
  const COLORREF changed = RGB(12, 34, 56);
  SetSysColors(1, &index, &changed);
  RECT rect{0, 0, 10, 10};
  DrawEdge(dc, &rect, BDR_RAISEDOUTER, BF_RECT);
  EXPECT_EQ(GetPixel(dc, 0, 5), changed);
  SetSysColors(1, &index, &previous);
}

TEST(FocusRect, DottedInsideAndASecondCallErases) {
  FixedMetricsCanvas dc;
  const RECT rect{10, 10, 30, 20};
  ASSERT_TRUE(DrawFocusRect(dc, &rect));
  int inverted = 0;
  // The top row has 20 pixels, x 10 to 29, and half of them should be inverted.
  for (int x = 10; x < 30; ++x) inverted += GetPixel(dc, x, 10) == kBlack;
  EXPECT_EQ(inverted, 10) << "every other pixel";
  EXPECT_EQ(GetPixel(dc, 20, 15), kWhite) << "inside stays";
  EXPECT_EQ(GetPixel(dc, 30, 10), kWhite) << "right edge excluded";
  // The focus rectangle is drawn by inversion, so the same call restores the pixels. The scan
  // reaches two pixels beyond each side to catch strays.
  DrawFocusRect(dc, &rect);
  for (int y = 8; y < 22; ++y)
    for (int x = 8; x < 32; ++x) ASSERT_EQ(GetPixel(dc, x, y), kWhite) << x << "," << y;
}

TEST(FocusRect, OneByOneAndThinRectanglesToggleEachPixelOnce) {
  FixedMetricsCanvas dc;
  const RECT dot{2, 2, 3, 3};  // (2+2) is even: drawn
  // All four sides fall on this one pixel. Inverting it once per side, an even number of times,
  // would leave it white.
  DrawFocusRect(dc, &dot);
  EXPECT_EQ(GetPixel(dc, 2, 2), kBlack);
  const RECT line{10, 10, 20, 11};
  DrawFocusRect(dc, &line);
  DrawFocusRect(dc, &line);
  for (int x = 10; x < 20; ++x) EXPECT_EQ(GetPixel(dc, x, 10), kWhite);
}

}  // namespace
