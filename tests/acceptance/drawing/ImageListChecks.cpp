// Image lists fed with strips whose height is not the list's: a strip lower than the images
// must never be read below its last row, a taller one gives its top rows; and CLR_DEFAULT takes
// the key colour from the strip's first pixel.
#include <vector>

#include "Canvas.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(10, 20, 30);
constexpr COLORREF kPaper = RGB(200, 220, 240);

// A strip of `count` images of `width` x `height`: key colour, with an ink pixel at (1, 1) of
// each image.
HBITMAP strip(int count, int width, int height) {
  std::vector<DWORD> pixels(static_cast<size_t>(count * width * height), 0xFF00FFu);  // 0x00RRGGBB
  for (int i = 0; i < count; ++i) pixels[static_cast<size_t>(width * count + i * width + 1)] = 0x0A141Eu;
  return CreateBitmap(count * width, height, 1, 32, pixels.data());
}

HDC paper(int width, int height, HBITMAP* bitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  *bitmap = CreateCompatibleBitmap(nullptr, width, height);
  SelectObject(dc, *bitmap);
  HBRUSH brush = CreateSolidBrush(kPaper);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  return dc;
}

// Regression: ImageList_AddMasked read the strip's rows below its last one when the strip was
// lower than the images (a read outside the bitmap; the sanitizer build reports it).
TEST(ImageListStrips, AStripLowerThanTheImagesIsReadOnlyWithinItself) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4);
  HBITMAP low = strip(3, 16, 4);
  ASSERT_EQ(ImageList_AddMasked(list, low, kKey), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  HBITMAP canvas_bitmap = nullptr;
  HDC canvas = paper(20, 20, &canvas_bitmap);
  ASSERT_TRUE(ImageList_Draw(list, 2, canvas, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(canvas, 1, 1), kInk);
  EXPECT_EQ(GetPixel(canvas, 0, 0), kPaper) << "the key colour is transparent";
  EXPECT_EQ(GetPixel(canvas, 16, 1), kPaper) << "nothing beyond the image's width";
  // The same strip with a separate mask, lower still.
  HBITMAP mask = CreateBitmap(48, 2, 1, 1, nullptr);
  EXPECT_EQ(ImageList_Add(list, low, mask), 3);
  EXPECT_EQ(ImageList_GetImageCount(list), 6);
  ImageList_Destroy(list);
  for (HBITMAP b : {low, mask}) DeleteObject(b);
  DeleteDC(canvas);
  DeleteObject(canvas_bitmap);
}

TEST(ImageListStrips, ATallerStripGivesItsTopRowsAndTheDefaultKeyIsTheFirstPixel) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
  HBITMAP tall = strip(2, 4, 12);
  ASSERT_EQ(ImageList_AddMasked(list, tall, CLR_DEFAULT), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  HBITMAP canvas_bitmap = nullptr;
  HDC canvas = paper(10, 10, &canvas_bitmap);
  ASSERT_TRUE(ImageList_Draw(list, 1, canvas, 2, 2, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(canvas, 3, 3), kInk);
  EXPECT_EQ(GetPixel(canvas, 2, 2), kPaper) << "pixel (0,0) was magenta: the key";
  EXPECT_EQ(GetPixel(canvas, 2, 6), kPaper) << "only cy rows are drawn";
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
  EXPECT_EQ(info.rcImage.right - info.rcImage.left, 4);
  EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 4);
  EXPECT_FALSE(ImageList_Draw(list, 2, canvas, 0, 0, ILD_TRANSPARENT));
  ImageList_Destroy(list);
  DeleteObject(tall);
  DeleteDC(canvas);
  DeleteObject(canvas_bitmap);
}

}  // namespace
