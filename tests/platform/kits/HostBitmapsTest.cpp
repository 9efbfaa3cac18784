// The host's bitmaps: every one the module loads exists, with the size and key colour its
// users rely on, and keyed drawing shows no key colour.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "kits/CKeyedBitmap.h"
#include "zqwres/HostResources.h"

namespace {

// What a bitmap must look like: its size and the colour its users treat as transparent.
struct Expected {
  UINT id;
  int width;  // 0: any multiple of the height
  int height;
  COLORREF key;
};

const Expected kBitmaps[] = {
    {1089, 16, 16, RGB(255, 255, 255)}, {1090, 16, 16, RGB(255, 255, 255)}, {1091, 16, 16, RGB(255, 255, 255)},
    {1092, 16, 16, RGB(255, 255, 255)}, {1093, 16, 16, RGB(255, 255, 255)}, {1095, 32, 32, RGB(255, 255, 255)},
    {1096, 32, 32, RGB(255, 255, 255)}, {1097, 32, 32, RGB(255, 255, 255)}, {1098, 32, 32, RGB(255, 255, 255)},
    {1099, 32, 32, RGB(255, 255, 255)}, {2000, 32, 32, RGB(255, 255, 255)}, {2001, 0, 16, RGB(255, 255, 255)},
    {660, 24, 24, RGB(0, 255, 255)},    {689, 24, 24, RGB(0, 255, 255)},    {701, 24, 24, RGB(0, 255, 255)},
    {772, 24, 24, RGB(0, 255, 255)},    {990, 24, 24, RGB(0, 255, 255)},    {485, 32, 16, RGB(255, 0, 255)},
};

class HostBitmaps : public ::testing::Test {
 protected:
  void SetUp() override { AfxSetResourceHandle(ZqwHostResources()); }
};

TEST_F(HostBitmaps, EveryBitmapExistsWithItsSizeAndKeyColour) {
  for (const Expected& e : kBitmaps) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(e.id)) << e.id;
    const CSize size = bitmap.GetBitmapDimension();
    EXPECT_EQ(size.cy, e.height) << e.id;
    // A strip's width depends on how many images it holds, so it only has to divide into whole
    // squares: 16 x 16 images for the strip 2001.
    if (e.width) EXPECT_EQ(size.cx, e.width) << e.id;
    else EXPECT_EQ(size.cx % e.height, 0) << e.id;
    // One DWORD for each pixel; the byte count passed below is therefore four times the number of
    // pixels.
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
    bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * 4), pixels.data());
    // A COLORREF keeps red in its lowest byte, while the bitmap's bits keep it in the third. Cyan
    // is 0xFFFF00 as a COLORREF and 0x00FFFF in the bits, so the two cannot be compared directly.
    const DWORD key = (GetRValue(e.key) << 16) | (GetGValue(e.key) << 8) | GetBValue(e.key);
    EXPECT_EQ(pixels.front(), key) << e.id << ": the corner is background";
    size_t keyed = 0;
    // Each comparison adds 0 or 1, which counts the pixels in the key colour.
    for (DWORD p : pixels) keyed += p == key;
    // The key must cover a real share of the image, more than 32 of the 256 pixels in a 16 x 16
    // one, yet not all of it.
    EXPECT_GT(keyed, pixels.size() / 8) << e.id;
    EXPECT_LT(keyed, pixels.size()) << e.id << ": something is drawn";
  }
}

TEST_F(HostBitmaps, TheStripHasTheImagesTheReviewListUses) {
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(2001));
  CImageList list;
  list.Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
  list.Add(&strip, RGB(255, 255, 255));
  // The highest index used is 13, so the strip must yield at least 14 images.
  EXPECT_GE(list.GetImageCount(), 14) << "indices 0 to 4 and 13";
}

TEST_F(HostBitmaps, ButtonImagesDrawnKeyedShowNoCyan) {
  for (UINT id : {660u, 689u, 701u, 772u, 990u}) {
    CKeyedBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(id));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    // The surface is twice the size of these 24 x 24 images, so the drawing is scaled; blending at
    // the edges would then leave bluish pixels.
    canvas.CreateBitmap(48, 48, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&canvas);
    dc.FillSolidRect(0, 0, 48, 48, RGB(255, 255, 215));
    ASSERT_TRUE(bitmap.DrawTransparent(&dc, CRect(0, 0, 48, 48), RGB(0, 255, 255)));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const COLORREF p = dc.GetPixel(x, y);
        // Tests for colours near cyan and not just the exact key, so that partial blends are
        // caught too. The background passes because its red is 255.
        ASSERT_FALSE(GetRValue(p) < 100 && GetGValue(p) > 200 && GetBValue(p) > 200) << id << " at " << x << "," << y;
      }
    // `canvas` is destroyed before `dc` at the end of each round, and it can only be deleted once
    // it is no longer selected.
    dc.SelectObject(old);
  }
}

}  // namespace
