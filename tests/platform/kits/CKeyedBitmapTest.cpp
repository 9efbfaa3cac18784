// CKeyedBitmap: stretched opaque drawing and the keyed (transparent) drawing, greyed or not.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "kits/CKeyedBitmap.h"

namespace {

// Yellow's blue channel is 215 and cyan's is 255. This difference lets a test find traces of the
// key on a yellow background.
constexpr COLORREF kYellow = RGB(255, 255, 215);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// A 4x4 bitmap: cyan all round, a 2x2 red centre.
void make_source(CKeyedBitmap& bitmap) {
  DWORD pixels[16];
  for (int i = 0; i < 16; ++i) pixels[i] = 0x00FFFF;  // bits are 0x00RRGGBB
  // Index = row * 4 + column, so 5, 6, 9 and 10 are columns 1 and 2 of rows 1 and 2. 0xC80000 is a
  // red of 200.
  for (int i : {5, 6, 9, 10}) pixels[i] = 0xC80000;
  ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, pixels));
}

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    // A new memory DC holds a one-pixel monochrome bitmap, so the real surface has to be selected
    // before anything is drawn.
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, fill);
  }
  // Members are destroyed in reverse order, `bitmap` before `dc`. A bitmap that is still selected
  // cannot be deleted, so the old one goes back first.
  ~Canvas() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST(CKeyedBitmap, StretchedDrawIsOpaqueAndFillsTheRectangleExactly) {
  CKeyedBitmap bitmap;
  make_source(bitmap);
  EXPECT_EQ(bitmap.GetSize(), CSize(4, 4));
  Canvas canvas(40, 40, kYellow);
  ASSERT_TRUE(bitmap.DrawStretched(&canvas.dc, CRect(4, 4, 36, 36)));
  EXPECT_EQ(canvas.dc.GetPixel(5, 5), kCyan) << "opaque: the key colour is drawn";
  // Each source pixel covers 32 / 4 = 8 pixels, so (20, 20) falls on source pixel (20 - 4) / 8 = 2
  // in both directions, part of the red centre.
  EXPECT_EQ(canvas.dc.GetPixel(20, 20), RGB(200, 0, 0));
  EXPECT_EQ(canvas.dc.GetPixel(36, 20), kYellow);
  EXPECT_EQ(canvas.dc.GetPixel(3, 20), kYellow);
  // Nothing to draw counts as success; a missing bitmap or a missing DC, as below, counts as
  // failure.
  EXPECT_TRUE(bitmap.DrawStretched(&canvas.dc, CRect(10, 10, 10, 20))) << "an empty rectangle";
  CKeyedBitmap none;
  EXPECT_FALSE(none.DrawStretched(&canvas.dc, CRect(0, 0, 4, 4)));
  EXPECT_FALSE(bitmap.DrawStretched(nullptr, CRect(0, 0, 4, 4)));
}

TEST(CKeyedBitmap, TransparentDrawLeavesTheKeyColourOut) {
  CKeyedBitmap bitmap;
  make_source(bitmap);
  Canvas canvas(40, 40, kYellow);
  ASSERT_TRUE(bitmap.DrawTransparent(&canvas.dc, 0, 0, 4, 4, kCyan));
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), kYellow);
  EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(200, 0, 0));
  // Scaled up eight times: no pixel anywhere shows the key colour or a blend with it.
  ASSERT_TRUE(bitmap.DrawTransparent(&canvas.dc, CRect(8, 8, 40, 40), kCyan));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF p = canvas.dc.GetPixel(x, y);
      // The background has a blue of 215 and the red centre 0, so no mix of those two exceeds 215.
      // A higher value must contain cyan.
      ASSERT_LE(GetBValue(p), 215) << x << "," << y;
      // Passes pure background, pure red and mixes of the two, where red is at least as strong as
      // green. Half red and half cyan would be about (100, 127, 127) and fail all three
      // conditions.
      ASSERT_TRUE(GetGValue(p) == 255 || GetGValue(p) < 40 || GetRValue(p) >= GetGValue(p)) << x << "," << y;
    }
}

TEST(CKeyedBitmap, GreyedDrawIsGreyAndKeepsTheKey) {
  CKeyedBitmap bitmap;
  make_source(bitmap);
  Canvas canvas(8, 8, kWhite);
  ASSERT_TRUE(bitmap.DrawTransparent(&canvas.dc, 0, 0, 4, 4, kCyan, TRUE));
  const COLORREF centre = canvas.dc.GetPixel(1, 1);
  EXPECT_EQ(GetRValue(centre), GetGValue(centre));
  EXPECT_EQ(GetGValue(centre), GetBValue(centre));
  EXPECT_GT(GetRValue(centre), 128) << "faded";
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), kWhite) << "the key stays transparent";
  ASSERT_TRUE(bitmap.DrawStretched(&canvas.dc, CRect(4, 4, 8, 8), TRUE));
  // This pixel is cyan in the source. The stretched drawing has no key, so it is drawn and greyed
  // like the rest.
  const COLORREF corner = canvas.dc.GetPixel(4, 4);
  EXPECT_EQ(GetRValue(corner), GetBValue(corner));
}

}  // namespace
