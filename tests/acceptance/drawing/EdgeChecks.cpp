// DrawEdge: which colours land on which pixel ring for every border and edge type, which sides
// the BF_ flags draw (the rectangle's right column and bottom row are its last ones), what
// BF_ADJUST leaves, and that the colours follow the system colours, high contrast included.
#include <ScopedEnv.h>

#include <optional>
#include <string>

#include "Canvas.h"

namespace {

// Draws edges onto a canvas filled with a colour the system palette lacks, then reads pixels back
// and compares them with the kEdges table. ring_at samples one pixel per side of a chosen ring,
// and expect_ring or expect_untouched judges the four samples. Expected colours stay COLOR_
// indexes until sys resolves them at the comparison, so check_edges can run the same table under
// two schemes. The remaining tests cover single sides, the filled middle, a moved viewport origin
// and degenerate rectangles. The fill has to come before DrawEdge, since an undrawn pixel is
// recognised only by the background colour.
constexpr COLORREF kBackground = RGB(1, 2, 3);  // no scheme uses it
// Covers columns 10 to 29 and rows 10 to 25, so two rings leave an interior of 16 by 12 pixels.
const RECT kBox{10, 10, 30, 26};

COLORREF sys(int index) { return static_cast<COLORREF>(GetSysColor(index)); }

// Left and top share one colour, right and bottom the other, so two indexes describe all four
// sides.
struct Ring {
  int top_left;  // COLOR_ index
  int bottom_right;
};

struct EdgeCase {
  const char* name;
  UINT edge;
  // An empty optional means that border is not requested. Each table row fills at least one of the
  // two, which check_edges relies on when it dereferences.
  std::optional<Ring> outer;
  std::optional<Ring> inner;
};

const EdgeCase kEdges[] = {
    {"RAISEDOUTER", BDR_RAISEDOUTER, Ring{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, std::nullopt},
    {"SUNKENOUTER", BDR_SUNKENOUTER, Ring{COLOR_3DSHADOW, COLOR_3DHILIGHT}, std::nullopt},
    {"RAISEDINNER", BDR_RAISEDINNER, std::nullopt, Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW}},
    {"SUNKENINNER", BDR_SUNKENINNER, std::nullopt, Ring{COLOR_3DDKSHADOW, COLOR_3DLIGHT}},
    {"EDGE_RAISED", EDGE_RAISED, Ring{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW}},
    {"EDGE_SUNKEN", EDGE_SUNKEN, Ring{COLOR_3DSHADOW, COLOR_3DHILIGHT}, Ring{COLOR_3DDKSHADOW, COLOR_3DLIGHT}},
    {"EDGE_ETCHED", EDGE_ETCHED, Ring{COLOR_3DSHADOW, COLOR_3DHILIGHT}, Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW}},
    {"EDGE_BUMP", EDGE_BUMP, Ring{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, Ring{COLOR_3DDKSHADOW, COLOR_3DLIGHT}},
};

void fill_background(HDC dc) {
  HBRUSH brush = CreateSolidBrush(kBackground);
  // Must cover every pixel the tests sample; the farthest is (94, 74), in the scan around the
  // degenerate rectangles.
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

// The colours of ring `n` (0 = outermost) at the middle of each side: left, top, right, bottom.
struct Sides {
  COLORREF left, top, right, bottom;
};
Sides ring_at(HDC dc, const RECT& r, int n) {
  // For kBox the middles are x 20 and y 18, so ring 0 reads (10, 18), (20, 10), (29, 18) and (20,
  // 25). The extra 1 is needed because right and bottom are exclusive.
  const int mid_x = (r.left + r.right) / 2, mid_y = (r.top + r.bottom) / 2;
  return Sides{GetPixel(dc, r.left + n, mid_y), GetPixel(dc, mid_x, r.top + n), GetPixel(dc, r.right - 1 - n, mid_y),
               GetPixel(dc, mid_x, r.bottom - 1 - n)};
}

void expect_ring(const Sides& sides, const Ring& ring, const std::string& where) {
  EXPECT_EQ(sides.left, sys(ring.top_left)) << where << " left";
  EXPECT_EQ(sides.top, sys(ring.top_left)) << where << " top";
  EXPECT_EQ(sides.right, sys(ring.bottom_right)) << where << " right";
  EXPECT_EQ(sides.bottom, sys(ring.bottom_right)) << where << " bottom";
}

void expect_untouched(const Sides& sides, const std::string& where) {
  EXPECT_EQ(sides.left, kBackground) << where;
  EXPECT_EQ(sides.top, kBackground) << where;
  EXPECT_EQ(sides.right, kBackground) << where;
  EXPECT_EQ(sides.bottom, kBackground) << where;
}

void check_edges(const char* scheme) {
  for (const EdgeCase& c : kEdges) {
    const std::string where = std::string(scheme) + " " + c.name;
    FixedMetricsCanvas dc;
    fill_background(dc);
    RECT rect = kBox;
    // A failure here returns from check_edges, so the later table rows are not tried.
    ASSERT_TRUE(DrawEdge(dc, &rect, c.edge, BF_RECT | BF_ADJUST)) << where;
    // Each border is one pixel thick: EDGE_RAISED leaves {12, 12, 28, 24}, BDR_RAISEDOUTER alone
    // {11, 11, 29, 25}.
    const int rings = (c.outer ? 1 : 0) + (c.inner ? 1 : 0);
    EXPECT_EQ(rect, (RECT{kBox.left + rings, kBox.top + rings, kBox.right - rings, kBox.bottom - rings})) << where;
    if (c.outer && c.inner) {
      // Both: the outer border on the outermost ring, the inner one on the next.
      expect_ring(ring_at(dc, kBox, 0), *c.outer, where + " outer");
      expect_ring(ring_at(dc, kBox, 1), *c.inner, where + " inner");
    } else {
      // One border takes one ring (which one, for an inner border alone, is not pinned).
      const Ring& ring = c.outer ? *c.outer : *c.inner;
      const Sides first = ring_at(dc, kBox, 0);
      // The left sample alone picks the ring. A border spread over both rings still fails, because
      // the other ring must be all background.
      const bool on_first = first.left != kBackground;
      expect_ring(ring_at(dc, kBox, on_first ? 0 : 1), ring, where);
      expect_untouched(ring_at(dc, kBox, on_first ? 1 : 0), where + " other ring");
      if (c.outer) {
        EXPECT_TRUE(on_first) << where << ": an outer border is the outermost ring";
      }
    }
    // Ring 2 is the first one inside both borders, so it stays background even for the two-border
    // edges.
    expect_untouched(ring_at(dc, kBox, 2), where + " interior without BF_MIDDLE");
    // Nothing outside the rectangle: the right column and bottom row are its last ones.
    expect_untouched(ring_at(dc, RECT{kBox.left - 1, kBox.top - 1, kBox.right + 1, kBox.bottom + 1}, 0),
                     where + " outside");
  }
}

TEST(DrawEdgeColours, EveryBorderAndEdgeTypeInTheStandardScheme) {
  ScopedEnv standard("ZQW_HIGH_CONTRAST", nullptr);
  check_edges("standard");
}

TEST(DrawEdgeColours, TheSameRulesInHighContrast) {
  ScopedEnv contrast("ZQW_HIGH_CONTRAST", "1");
  check_edges("high contrast");
}

TEST(DrawEdgeSides, OnlyTheFlaggedSidesAreDrawnAndAdjusted) {
  struct Case {
    UINT sides;
  } cases[] = {{BF_LEFT},     {BF_TOP},        {BF_RIGHT},       {BF_BOTTOM}, {BF_TOPLEFT},
               {BF_TOPRIGHT}, {BF_BOTTOMLEFT}, {BF_BOTTOMRIGHT}, {BF_RECT},   {BF_LEFT | BF_RIGHT}};
  for (const auto& c : cases) {
    FixedMetricsCanvas dc;
    fill_background(dc);
    RECT rect = kBox;
    ASSERT_TRUE(DrawEdge(dc, &rect, EDGE_SUNKEN, c.sides | BF_ADJUST));
    // Sample the outer ring away from the corners, where two sides meet.
    const Sides outer = ring_at(dc, kBox, 0);
    // Asks only whether a side was drawn, not in which colour; the table tests settle that.
    EXPECT_EQ(outer.left != kBackground, (c.sides & BF_LEFT) != 0) << c.sides;
    EXPECT_EQ(outer.top != kBackground, (c.sides & BF_TOP) != 0) << c.sides;
    EXPECT_EQ(outer.right != kBackground, (c.sides & BF_RIGHT) != 0) << c.sides;
    EXPECT_EQ(outer.bottom != kBackground, (c.sides & BF_BOTTOM) != 0) << c.sides;
    // EDGE_SUNKEN has two borders, so a flagged side moves in by 2 and the others stay: BF_TOPLEFT
    // gives {12, 12, 30, 26}.
    const RECT expected{kBox.left + ((c.sides & BF_LEFT) ? 2 : 0), kBox.top + ((c.sides & BF_TOP) ? 2 : 0),
                        kBox.right - ((c.sides & BF_RIGHT) ? 2 : 0), kBox.bottom - ((c.sides & BF_BOTTOM) ? 2 : 0)};
    EXPECT_EQ(rect, expected) << c.sides;
  }
}

TEST(DrawEdgeSides, MiddleFillsExactlyTheInside) {
  FixedMetricsCanvas dc;
  fill_background(dc);
  RECT rect = kBox;
  DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  EXPECT_EQ(rect, kBox) << "no BF_ADJUST, no change";
  // The centre of kBox serves as the reference, so the loop below demands one uniform colour
  // without naming it.
  const COLORREF middle = GetPixel(dc, 20, 18);
  EXPECT_NE(middle, kBackground);
  for (int y = kBox.top + 2; y < kBox.bottom - 2; ++y)
    for (int x = kBox.left + 2; x < kBox.right - 2; ++x) ASSERT_EQ(GetPixel(dc, x, y), middle) << x << "," << y;
  expect_ring(ring_at(dc, kBox, 1), Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW}, "the middle leaves the rings");
}

TEST(DrawEdgeSides, LogicalCoordinatesAndDegenerateRectangles) {
  FixedMetricsCanvas dc;
  fill_background(dc);
  // Logical (10, 18), on the left edge of kBox, now lands on device (50, 58).
  SetViewportOrgEx(dc, 40, 40, nullptr);
  RECT rect = kBox;
  DrawEdge(dc, &rect, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
  EXPECT_EQ(rect, (RECT{11, 11, 29, 25})) << "adjusted in logical units";
  // GetPixel takes logical coordinates as well, so the origin goes back to zero before device
  // positions are read.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(dc, 50, 58), sys(COLOR_3DLIGHT)) << "drawn at the device position";
  // This pixel would be coloured if the viewport origin had been ignored.
  EXPECT_EQ(GetPixel(dc, 10, 18), kBackground);
  // Rectangles too small for the rings, or empty ones, draw nothing outside themselves.
  for (RECT tiny : {RECT{60, 60, 61, 61}, RECT{70, 60, 72, 62}, RECT{80, 60, 80, 70}, RECT{90, 70, 85, 60}}) {
    FixedMetricsCanvas fresh;
    fill_background(fresh);
    RECT copy = tiny;
    EXPECT_TRUE(DrawEdge(fresh, &copy, EDGE_SUNKEN, BF_RECT | BF_MIDDLE));
    // The scan leaves at least five pixels around each rectangle, so a ring spilling over its edge
    // is seen.
    for (int y = 55; y < 75; ++y)
      for (int x = 55; x < 95; ++x) {
        // False for every pixel of {80, 60, 80, 70} and {90, 70, 85, 60}, which are empty or
        // inverted, so there the whole scan area must stay background.
        const bool inside = x >= tiny.left && x < tiny.right && y >= tiny.top && y < tiny.bottom;
        if (!inside) {
          ASSERT_EQ(GetPixel(fresh, x, y), kBackground) << tiny << " at " << x << "," << y;
        }
      }
  }
  EXPECT_FALSE(DrawEdge(dc, nullptr, EDGE_SUNKEN, BF_RECT));
  RECT any = kBox;
  EXPECT_FALSE(DrawEdge(nullptr, &any, EDGE_SUNKEN, BF_RECT));
}

}  // namespace
