// Bitmaps and blits: formats, raster operations, stretching, the transparent blit, resources
// and PNG output.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "FileBytes.h"
#include "FixedMetricsCanvas.h"
#include "Pixels.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// FillRect leaves out the right and bottom edges, so RECT{2, 2, 6, 6} covers pixels 2 to 5. It
// takes the brush as an argument without selecting it, which is why the brush can be deleted
// straight afterwards.
void fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Gives -1 when GetObject fails, a value that matches no real depth, so a null or stale bitmap
// fails the comparison.
int bits_per_pixel(HBITMAP bitmap) {
  BITMAP info{};
  return GetObjectA(bitmap, sizeof(info), &info) ? info.bmBitsPixel : -1;
}

TEST(Bitmaps, CompatibleFormats) {
  HDC fresh = CreateCompatibleDC(nullptr);
  HBITMAP from_fresh = CreateCompatibleBitmap(fresh, 8, 8);
  HBITMAP from_screen = CreateCompatibleBitmap(nullptr, 8, 8);
  // A zero size is not an error: it yields a 1 by 1 monochrome bitmap, whatever the other
  // dimension. A negative size, tried further down, yields null.
  HBITMAP empty = CreateCompatibleBitmap(nullptr, 0, 5);
  EXPECT_EQ(bits_per_pixel(from_fresh), 1) << "a fresh memory DC holds a monochrome bitmap";
  EXPECT_EQ(bits_per_pixel(from_screen), 32);
  BITMAP info{};
  GetObjectA(empty, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  GetObjectA(from_screen, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 8);
  // Eight pixels of four bytes make a row of 32 bytes. The bits pointer stays null because a
  // compatible bitmap does not expose its pixel memory.
  EXPECT_EQ(info.bmWidthBytes, 32);
  EXPECT_EQ(info.bmBits, nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -3, 4), nullptr);
  for (HBITMAP b : {from_fresh, from_screen, empty}) DeleteObject(b);
  DeleteDC(fresh);
}

TEST(Blits, CopyAndTheTernaryOperations) {
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, RGB(0xF0, 0x0F, 0x33)},
      {SRCAND, RGB(0xF0 & 0xAA, 0x0F & 0xAA, 0x33 & 0xAA)},
      {SRCPAINT, RGB(0xF0 | 0xAA, 0x0F | 0xAA, 0x33 | 0xAA)},
      {SRCINVERT, RGB(0xF0 ^ 0xAA, 0x0F ^ 0xAA, 0x33 ^ 0xAA)},
      {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)},
      {DSTINVERT, RGB(0x55, 0x55, 0x55)},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
  };
  // Source and destination are made anew for each operation, so no result feeds the next. The
  // block covers 2 to 5 on both axes: (3,3) lies inside, while (1,1) and (6,6) lie just outside
  // opposite corners. For SRCAND the red channel is 0xF0 & 0xAA = 0xA0; DSTINVERT ignores the
  // source and turns 0xAA into 0x55.
  for (const auto& c : cases) {
    BitmapDC src(4, 4, RGB(0xF0, 0x0F, 0x33));
    BitmapDC dst(8, 8, RGB(0xAA, 0xAA, 0xAA));
    ASSERT_TRUE(BitBlt(dst, 2, 2, 4, 4, src, 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(dst, 3, 3), c.expected) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(dst, 6, 6), RGB(0xAA, 0xAA, 0xAA)) << "outside the block";
    EXPECT_EQ(GetPixel(dst, 1, 1), RGB(0xAA, 0xAA, 0xAA));
  }
}

TEST(Blits, PatternOperationsUseTheSelectedBrush) {
  BitmapDC dst(8, 8, kWhite);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HGDIOBJ old = SelectObject(dst, brush);
  ASSERT_TRUE(PatBlt(dst, 0, 0, 4, 4, PATCOPY));
  EXPECT_EQ(GetPixel(dst, 3, 3), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dst, 4, 4), kWhite);
  // PATINVERT combines brush and destination with XOR. The PATCOPY above left the brush's own
  // colour there, and a value XORed with itself is 0, hence black. Without that first step the
  // expected colour would differ.
  ASSERT_TRUE(PatBlt(dst, 0, 0, 2, 2, PATINVERT));
  EXPECT_EQ(GetPixel(dst, 0, 0), kBlack);
  EXPECT_FALSE(PatBlt(dst, 0, 0, 2, 2, SRCCOPY)) << "needs a source";
  // The brush has to leave the DC first, because deleting a selected object fails.
  SelectObject(dst, old);
  DeleteObject(brush);
}

TEST(Blits, MonochromeAndColourConversion) {
  // Monochrome to colour: white bits take the destination's background colour, black bits its
  // text colour.
  BitmapDC mono(4, 1, kWhite, true);
  SetPixel(mono, 0, 0, kBlack);
  BitmapDC colour(4, 1, RGB(50, 50, 50));
  SetTextColor(colour, RGB(255, 0, 0));
  SetBkColor(colour, RGB(0, 0, 255));
  // Pixel 0 was set to black and so takes the red text colour; pixel 1 stayed white and takes the
  // blue background colour. Both colours are read from the destination DC, so they must be set
  // before the blit.
  BitBlt(colour, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(colour, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(colour, 1, 0), RGB(0, 0, 255));
  // Colour to monochrome: pixels of the source's background colour become white.
  BitmapDC source(2, 1, RGB(0, 255, 255));
  SetPixel(source, 1, 0, RGB(200, 0, 0));
  SetBkColor(source, RGB(0, 255, 255));
  BitmapDC mask(2, 1, kBlack, true);
  // Here the background colour of the source DC decides, not that of the mask. Cyan equals it and
  // becomes white; the other colour becomes black. This is the usual way to build a mask from a
  // key colour.
  BitBlt(mask, 0, 0, 2, 1, source, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mask, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mask, 1, 0), kBlack);
}

TEST(Blits, StretchScalesAndNegativeSizesMirror) {
  BitmapDC src(2, 1, kWhite);
  SetPixel(src, 0, 0, RGB(255, 0, 0));
  SetPixel(src, 1, 0, RGB(0, 0, 255));
  BitmapDC dst(8, 4, kWhite);
  SetStretchBltMode(dst, COLORONCOLOR);
  // Two source pixels spread over eight columns give four columns each: 0 to 3 red, 4 to 7 blue.
  // COLORONCOLOR does not blend, so exact colours can be checked right at the seam between 3 and
  // 4.
  ASSERT_TRUE(StretchBlt(dst, 0, 0, 8, 4, src, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(dst, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst, 4, 0), RGB(0, 0, 255));
  // Starting at 8 with a width of -8 covers the same columns 0 to 7, but from right to left, so
  // the red pixel now ends at column 7.
  ASSERT_TRUE(StretchBlt(dst, 8, 0, -8, 4, src, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(dst, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dst, 7, 0), RGB(255, 0, 0));
}

TEST(Blits, ClippedToTheDestination) {
  BitmapDC src(10, 10, kBlack);
  BitmapDC dst(10, 10, kWhite);
  // The right edge is exclusive: columns 0 to 4 remain writable, and the clip box reports 5.
  IntersectClipRect(dst, 0, 0, 5, 10);
  BitBlt(dst, 0, 0, 10, 10, src, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(dst, 4, 4), kBlack);
  RECT box{};
  GetClipBox(dst, &box);
  EXPECT_EQ(box.right, 5);
}

TEST(TransparentBlit, KeyColourIsNotWrittenAndLeavesNoFringe) {
  // A red disc-like block on cyan, blown up four times with smoothing.
  BitmapDC src(8, 8, kCyan);
  fill(src, RECT{2, 2, 6, 6}, RGB(200, 0, 0));
  BitmapDC dst(32, 32, RGB(255, 255, 215));
  SetStretchBltMode(dst, HALFTONE);
  // The block at 2 to 5 is scaled by four to 8 to 23, so (16,16) is deep inside it and (1,1) is
  // deep in the key colour.
  ASSERT_TRUE(TransparentBlt(dst, 0, 0, 32, 32, src, 0, 0, 8, 8, kCyan));
  EXPECT_EQ(GetPixel(dst, 1, 1), RGB(255, 255, 215));
  EXPECT_EQ(GetPixel(dst, 16, 16), RGB(200, 0, 0));
  // Blending the block (200,0,0) with the background (255,255,215) never gives more green than
  // red, nor blue above 215. Cyan has 255 more green than red and a blue of 255, so a share of it
  // in an edge pixel raises both figures. The green limit of 60 leaves room for rounding and
  // slight smoothing.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF p = GetPixel(dst, x, y);
      // A fringe would show as blue or green leaking in from the key colour.
      ASSERT_LT(GetGValue(p) - std::min<int>(GetGValue(p), GetRValue(p)), 60) << x << "," << y;
      ASSERT_LE(GetBValue(p), 215) << x << "," << y;
    }
  EXPECT_FALSE(TransparentBlt(dst, 0, 0, -4, 4, src, 0, 0, 8, 8, kCyan));
}

TEST(Resources, LoadBitmapFromPngDataAndWritePng) {
  BitmapDC drawn(6, 3, RGB(1, 2, 3));
  SetPixel(drawn, 5, 2, RGB(250, 100, 0));
  const auto path = temp_path("round-trip.png");
  ASSERT_TRUE(ZqwWriteDCToPng(drawn, path.c_str()));
  static std::string bytes;  // a resource must outlive its module
  bytes = ReadFileBytes(path);
  std::filesystem::remove(path);
  // The PNG signature is eight bytes long; this also guards the read at offset 1 below.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.data() + 1, 3), "PNG");
  static ZQW_RESOURCE_ENTRY entries[1];
  // The entry keeps a raw pointer into the string, so it is filled in only after the bytes are
  // read. Assigning to the string later could move its buffer.
  entries[0] = {RT_BITMAP, 4242, bytes.data(), static_cast<DWORD>(bytes.size())};
  HINSTANCE module = ZqwRegisterResourceModule("test bitmaps", entries, 1);
  HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(4242));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(4243)), nullptr);
  BITMAP info{};
  GetObjectA(loaded, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 6);
  EXPECT_EQ(info.bmHeight, 3);
  std::vector<DWORD> pixels(18);
  // 6 by 3 pixels of four bytes each: 72 bytes.
  EXPECT_EQ(GetBitmapBits(loaded, 18 * 4, pixels.data()), 72);
  // The pixels read as 0xRRGGBB, the reverse of a COLORREF, where RGB(1, 2, 3) is 0x030201. Index
  // 17 is row 2 times 6 plus column 5, the pixel set above: 250, 100, 0 is FA 64 00.
  EXPECT_EQ(pixels[0], 0x010203u);
  EXPECT_EQ(pixels[17], 0xFA6400u);
  // Each load is a copy of its own.
  HBITMAP second = LoadBitmapA(module, MAKEINTRESOURCEA(4242));
  DWORD black = 0;
  // Overwrites the first pixel of one bitmap; the other must still show the original colour.
  SetBitmapBits(loaded, 4, &black);
  GetBitmapBits(second, 4, pixels.data());
  EXPECT_EQ(pixels[0], 0x010203u);
  DeleteObject(loaded);
  DeleteObject(second);
  // A printer DC has no pixels to write.
  EXPECT_FALSE(ZqwWriteDCToPng(nullptr, path.c_str()));
}

TEST(Resources, CorruptPngDataFailsCleanly) {
  // The signature is valid and what follows is not, so the failure has to come from decoding, not
  // from a look at the first bytes.
  static const char garbage[] = "\x89PNG\r\n\x1a\nnot really";
  static ZQW_RESOURCE_ENTRY entries[1] = {{RT_BITMAP, 1, garbage, sizeof(garbage)}};
  HINSTANCE module = ZqwRegisterResourceModule("broken bitmaps", entries, 1);
  EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(1)), nullptr);
}

}  // namespace
