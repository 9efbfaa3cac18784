// Image lists: cutting strips, masks from a key colour, drawing, image information.
#include "FixedMetricsCanvas.h"
#include "Pixels.h"

namespace {

// Builds small bitmaps with known pixels, puts them into image lists through the common controls
// calls, and checks the indices, counts and handles returned and the pixels drawn. Most cases
// start from make_strip, whose white background serves as the key colour for the mask. Each test
// creates its own list and destroys it, and deletes its strips separately, because adding images
// copies their pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A strip of `count` 16x16 images on white, image i with a coloured 8x8 square in its middle.
HBITMAP make_strip(int width, int count) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP strip = CreateCompatibleBitmap(nullptr, width, 16);
  HGDIOBJ old = SelectObject(dc, strip);
  RECT all{0, 0, width, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int i = 0; i < count; ++i) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 20 * i, 100));
    // Image 1, for example, gets its square at x 20 to 27 and y 4 to 11, in RGB(0, 20, 100).
    RECT square{i * 16 + 4, 4, i * 16 + 12, 12};
    FillRect(dc, &square, brush);
    DeleteObject(brush);
  }
  // The strip has to leave the DC before it is returned: a bitmap can be selected into only one DC
  // at a time, and the image list needs to read it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return strip;
}

TEST(ImageLists, AStripOfNWidthsGivesNImages) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
  ASSERT_NE(list, nullptr);
  HBITMAP strip = make_strip(16 * 5, 5);
  EXPECT_EQ(ImageList_AddMasked(list, strip, kWhite), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 5);
  HBITMAP ragged = make_strip(40, 2);  // a remainder narrower than one image is ignored
  // The result is the index of the first image added, here 5 after the five existing ones. A width
  // of 40 holds two whole images of 16, which brings the count to 7.
  EXPECT_EQ(ImageList_AddMasked(list, ragged, kWhite), 5);
  EXPECT_EQ(ImageList_GetImageCount(list), 7);
  HBITMAP narrow = make_strip(10, 0);
  // Ten pixels hold no whole image, so nothing is added and the call fails.
  EXPECT_EQ(ImageList_AddMasked(list, narrow, kWhite), -1);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  IMAGEINFO info{};
  // Index 6 is the last of the seven images; 7 and -1 below are the nearest indices outside the
  // range.
  ASSERT_TRUE(ImageList_GetImageInfo(list, 6, &info));
  EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
  EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 16);
  EXPECT_NE(info.hbmImage, nullptr);
  EXPECT_NE(info.hbmMask, nullptr);
  EXPECT_FALSE(DeleteObject(info.hbmImage)) << "the list's own bitmap";
  EXPECT_FALSE(ImageList_GetImageInfo(list, 7, &info));
  EXPECT_FALSE(ImageList_GetImageInfo(list, -1, &info));
  for (HBITMAP b : {strip, ragged, narrow}) DeleteObject(b);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list));
}

TEST(ImageLists, KeyColourIsTransparentAndTurnedBlackInTheCallersBitmap) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4);
  HBITMAP strip = make_strip(32, 2);
  ASSERT_EQ(ImageList_AddMasked(list, strip, kWhite), 0);
  // Starts non-zero so that a GetBitmapBits call that writes nothing cannot pass for a black
  // pixel.
  DWORD corner = 1;
  GetBitmapBits(strip, 4, &corner);
  EXPECT_EQ(corner, 0u) << "documented: the masked pixels of the source become black";
  BitmapDC dc(40, 20, kRed);
  ASSERT_TRUE(ImageList_Draw(list, 1, dc, 2, 2, ILD_TRANSPARENT));
  // The image starts at (2, 2), so this is its pixel (1, 1), outside the square and therefore
  // masked.
  EXPECT_EQ(GetPixel(dc, 3, 3), kRed) << "masked pixel shows the background";
  // Pixel (8, 8) of image 1 lies inside its square, which has the green value 20.
  EXPECT_EQ(GetPixel(dc, 2 + 8, 2 + 8), RGB(0, 20, 100));
  ASSERT_TRUE(ImageList_Draw(list, 0, dc, 20, 2, ILD_NORMAL));  // no background colour: transparent
  EXPECT_EQ(GetPixel(dc, 21, 3), kRed);
  // The setter returns the previous colour. From here ILD_NORMAL fills masked pixels with green,
  // where the same call above left the red background.
  EXPECT_EQ(ImageList_SetBkColor(list, RGB(0, 255, 0)), CLR_NONE);
  ASSERT_TRUE(ImageList_Draw(list, 0, dc, 20, 2, ILD_NORMAL));
  EXPECT_EQ(GetPixel(dc, 21, 3), RGB(0, 255, 0));
  ASSERT_TRUE(ImageList_Draw(list, 0, dc, 20, 2, ILD_TRANSPARENT));
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST(ImageLists, OutOfRangeDrawFailsAndDrawsNothing) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
  HBITMAP strip = make_strip(16, 1);
  ImageList_AddMasked(list, strip, kWhite);
  FixedMetricsCanvas dc;
  // The list holds a single image, so index 1 is one past the end.
  EXPECT_FALSE(ImageList_Draw(list, 1, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(list, -1, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(nullptr, 0, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_TRUE(dc.records().empty());
  EXPECT_TRUE(ImageList_Draw(list, 0, dc, 5, 6, ILD_TRANSPARENT));
  ASSERT_EQ(dc.records().size(), 1u);
  // The image extends 16 pixels from (5, 6), giving exclusive edges at 21 and 22.
  EXPECT_EQ(dc.records()[0].rect, (RECT{5, 6, 21, 22}));
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST(ImageLists, WithoutAMaskImagesAreCopiedOpaque) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
  HBITMAP strip = make_strip(16, 1);
  ImageList_AddMasked(list, strip, kWhite);
  BitmapDC dc(20, 20, kRed);
  ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
  // Without ILC_MASK the key colour has no mask to go into, so the white pixel covers the red even
  // with ILD_TRANSPARENT.
  EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST(ImageLists, SeparateMonochromeMask) {
  HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24 | ILC_MASK, 1, 1);
  BitmapDC image(2, 1, RGB(9, 9, 9));
  BitmapDC mask(2, 1, RGB(0, 0, 0), true);
  SetPixel(mask, 1, 0, kWhite);  // 1 = transparent
  ASSERT_EQ(ImageList_Add(list, image.bitmap(), mask.bitmap()), 0);
  BitmapDC dc(2, 1, kRed);
  ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
  // Mask bit 0 lets the image pixel through, while mask bit 1 at x = 1 leaves the red background.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(9, 9, 9));
  EXPECT_EQ(GetPixel(dc, 1, 0), kRed);
  ImageList_Destroy(list);
}

TEST(ImageLists, CreateRejectsBadSizes) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Create(16, -1, ILC_MASK, 1, 1), nullptr);
  EXPECT_EQ(ImageList_GetImageCount(nullptr), 0);
}

}  // namespace
