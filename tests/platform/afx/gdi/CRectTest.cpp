// CRect, CPoint and CSize: the rectangle conventions (left and top inside, right and bottom
// outside) and the operations of the Win32 rectangle functions.
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {

TEST(CRect, SizeAndPoints) {
  const CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_EQ(r.Size(), CSize(100, 50));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
  // The centre is halfway between opposite edges: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 20))) << "the right edge is outside";
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70))) << "the bottom edge is outside";
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  // Left beyond right gives a width of -1, and that counts as empty just as the zero width above
  // does.
  EXPECT_TRUE(CRect(6, 5, 5, 9).IsRectEmpty());
  EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRect, IntersectUnionAndEmptyResults) {
  struct Case {
    CRect a, b, intersection, union_;
    BOOL overlaps;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},  // touching edges do not overlap
      {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},     // an empty one does not count
  };
  for (const Case& c : cases) {
    CRect i, u;
    // The return value reports whether the two overlap; the rectangle itself is all zeros when
    // they do not.
    EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.overlaps);
    EXPECT_EQ(i, c.intersection);
    EXPECT_EQ(c.a & c.b, c.intersection);
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(u, c.union_);
    EXPECT_EQ(c.a | c.b, c.union_);
  }
}

TEST(CRect, MovingAndResizing) {
  CRect r(10, 10, 20, 30);
  r.InflateRect(2, 3);
  // Each edge moves outward by the amount given, so the width grows by twice that: from 10 to 22 -
  // 8 = 14.
  EXPECT_EQ(r, CRect(8, 7, 22, 33));
  r.DeflateRect(2, 3);
  EXPECT_EQ(r, CRect(10, 10, 20, 30));
  r.OffsetRect(5, -5);
  EXPECT_EQ(r, CRect(15, 5, 25, 25));
  r.MoveToXY(0, 0);
  // Moving keeps the size, here 10 x 20, and changes just the position.
  EXPECT_EQ(r, CRect(0, 0, 10, 20));
  r += CPoint(1, 1);
  EXPECT_EQ(r, CRect(1, 1, 11, 21));
  // Both pairs are the wrong way round (20 > 10 and 30 > 10), so both have to be swapped.
  CRect backwards(20, 30, 10, 10);
  backwards.NormalizeRect();
  EXPECT_EQ(backwards, CRect(10, 10, 20, 30));
  const RECT plain = r;
  EXPECT_TRUE(r.EqualRect(&plain));
}

TEST(CPoint, ArithmeticAndPackedCoordinates) {
  EXPECT_EQ(CPoint(1, 2) + CSize(3, 4), CPoint(4, 6));
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 3), CSize(3, 2));
  // MAKELPARAM keeps the low 16 bits of each value, so -5 is stored as 0xFFFB; without sign
  // extension x would come back as 65531.
  EXPECT_EQ(CPoint(MAKELPARAM(-5, 7)), CPoint(-5, 7)) << "the words are signed";
  EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
}

}  // namespace
