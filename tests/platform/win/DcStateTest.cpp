// The DC state stack, object selection and lifetime, clipping and origins.
#include <cstring>

#include "FixedMetricsCanvas.h"

namespace {

// The zeroed fields leave the other choices at their defaults. The caller owns the font and must
// take it out of a DC before deleting it.
HFONT make_font(LONG height) {
  LOGFONTA font{};
  font.lfHeight = height;
  return CreateFontIndirectA(&font);
}

// The state is saved while it still has its defaults, then each attribute is changed, so the
// expected values after the restore are those of a new DC. SaveDC returns the new level, counted
// from 1; RestoreDC with -1 goes back to the most recent one.
TEST(SaveRestore, RestoresEveryAttributeOfTheSavedState) {
  FixedMetricsCanvas dc;
  HFONT font = make_font(-20);
  const int saved = SaveDC(dc);
  EXPECT_EQ(saved, 1);
  HGDIOBJ original_font = SelectObject(dc, font);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
  MoveToEx(dc, 7, 8, nullptr);
  SetWindowOrgEx(dc, 3, 4, nullptr);
  ASSERT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), original_font);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
  POINT p{};
  GetCurrentPositionEx(dc, &p);
  EXPECT_EQ(p.x, 0);
  GetWindowOrgEx(dc, &p);
  EXPECT_EQ(p.x, 0);
  // The font is no longer selected, so it can go.
  EXPECT_TRUE(DeleteObject(font));
}

TEST(SaveRestore, RestoringAnOlderLevelDiscardsNewerOnes) {
  FixedMetricsCanvas dc;
  SetTextColor(dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 0, 0));
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 0, 0));
  EXPECT_EQ(SaveDC(dc), 3);
  // Level 1 was saved while the red value was 1, so that colour returns. Levels 2 and 3 are
  // dropped and level 1 itself is used up, leaving the stack empty; that is why the next SaveDC
  // returns 1 again.
  ASSERT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
  EXPECT_FALSE(RestoreDC(dc, -1)) << "levels 2 and 3 went with level 1";
  EXPECT_FALSE(RestoreDC(dc, 2));
  EXPECT_EQ(SaveDC(dc), 1);
}

TEST(SaveRestore, TheBaseStateIsNeverPopped) {
  FixedMetricsCanvas dc;
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_FALSE(RestoreDC(dc, 1));
  SetTextColor(dc, RGB(9, 9, 9));
  SaveDC(dc);
  // With one level saved, 1 and -1 are the valid arguments. Both 2 and -2 reach past the stack and
  // must fail without consuming the level, since the restore by -1 still has to succeed
  // afterwards.
  EXPECT_FALSE(RestoreDC(dc, 2));
  EXPECT_FALSE(RestoreDC(dc, -2));
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
}

TEST(SaveRestore, ClipComesBackWithTheState) {
  FixedMetricsCanvas dc;
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 640, 480}));
  SaveDC(dc);
  EXPECT_EQ(IntersectClipRect(dc, 10, 10, 50, 50), SIMPLEREGION);
  // Each call narrows the clip further and does not replace it. Left and top take the larger
  // value, right and bottom the smaller: x from max(10, 30) to min(50, 100), y from max(10, 0) to
  // min(50, 40), giving 30, 10, 50, 40.
  EXPECT_EQ(IntersectClipRect(dc, 30, 0, 100, 40), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{30, 10, 50, 40}));
  RECT outside{60, 60, 70, 70};
  FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 35, 15), RGB(255, 255, 255));
  RestoreDC(dc, -1);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 640, 480}));
  // The same fill as before, now inside the restored clip, so it reaches the surface.
  FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 65, 65), RGB(0, 0, 0));
  // Wholly outside the 640 by 480 surface, so the intersection is empty.
  EXPECT_EQ(IntersectClipRect(dc, 700, 700, 800, 800), NULLREGION);
}

TEST(SaveRestore, ObjectDeletedWhileOnlyASavedStateHoldsIt) {
  FixedMetricsCanvas dc;
  HFONT font = make_font(-30);
  HGDIOBJ original = SelectObject(dc, font);
  SaveDC(dc);
  // Puts the font out of the current state while the saved one still refers to it. Only selection
  // in the current state blocks deletion, so DeleteObject succeeds.
  SelectObject(dc, original);
  EXPECT_TRUE(DeleteObject(font));
  // The saved state still has it; restoring must not leave a dangling font.
  ASSERT_TRUE(RestoreDC(dc, -1));
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "abc", 3, &size));
  // Three characters of 8 pixels. Measuring makes the DC really use the restored font.
  EXPECT_EQ(size.cx, 24);
  SelectObject(dc, original);
}

TEST(Objects, SelectReturnsThePreviousObjectOfTheSameKind) {
  FixedMetricsCanvas dc;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HFONT font = make_font(-12);
  // Pen, brush and font have separate slots: selecting one returns the previous object of its own
  // kind, here the stock object of a new DC.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
  // The pen already left the DC when the stock pen was selected; brush and font must be replaced
  // too, or the deletions below would fail.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(Objects, DeletingASelectedObjectFailsAndKeepsIt) {
  FixedMetricsCanvas dc;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "still alive";
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  // A second deletion has to be recognised by the handle, not by touching the freed object.
  EXPECT_FALSE(DeleteObject(brush)) << "a stale handle";
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
  // Deleting a stock object reports success and does nothing, so callers need not tell stock
  // objects from their own.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_NE(GetObjectType(GetStockObject(BLACK_PEN)), 0u) << "stock objects survive";
}

TEST(Objects, GetObjectGivesTheRequestedFont) {
  LOGFONTA font{};
  font.lfHeight = -13;
  font.lfWeight = FW_BOLD;
  font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  std::strcpy(font.lfFaceName, "NoSuchFaceAnywhere");
  HFONT handle = CreateFontIndirectA(&font);
  LOGFONTA back{};
  EXPECT_EQ(GetObjectA(handle, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTA)));
  // What comes back is the font as requested, even though no such face exists; the substitute used
  // for drawing does not show here.
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_STREQ(back.lfFaceName, "NoSuchFaceAnywhere");
  // A null buffer asks for the size needed.
  EXPECT_EQ(GetObjectA(handle, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
  DeleteObject(handle);
  // A face name filling the whole array is cut to 31 characters, never read past.
  std::memset(font.lfFaceName, 'x', LF_FACESIZE);
  handle = CreateFontIndirectA(&font);
  GetObjectA(handle, sizeof(back), &back);
  EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  DeleteObject(handle);
}

TEST(Objects, ABitmapLivesInOneMemoryDCAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
  HGDIOBJ old = SelectObject(first, bitmap);
  EXPECT_NE(old, nullptr);
  // Null signals the refusal: the first DC still holds the bitmap. Selecting the old bitmap back
  // there releases it, and the same call then succeeds.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  SelectObject(first, old);
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  DeleteDC(second);  // deselects, does not delete
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(first);
}

TEST(Origins, WindowOriginMovesLogicalCoordinates) {
  FixedMetricsCanvas dc;
  // Logical (100,50) now falls on device (0,0), so the rectangle paints device pixels 0 to 3 on
  // both axes.
  SetWindowOrgEx(dc, 100, 50, nullptr);
  RECT rect{100, 50, 104, 54};
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // GetPixel takes logical coordinates too, so the origin goes back to zero before the device
  // pixels are checked.
  SetWindowOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255));
  // Device is now logical plus 10. The surface from 0 to 640 therefore reads as -10 to 630, and
  // its height as -10 to 470.
  SetViewportOrgEx(dc, 10, 10, nullptr);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{-10, -10, 630, 470})) << "the clip box is logical";
  POINT p{0, 0};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 10);
  DPtoLP(dc, &p, 1);
  EXPECT_EQ(p.x, 0);
}

TEST(Modes, OnlyTheTextMappingMode) {
  FixedMetricsCanvas dc;
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  // Unsupported values return 0, whereas a valid call returns the previous setting, as the last
  // check shows with the default BLACKONWHITE.
  EXPECT_EQ(SetMapMode(dc, MM_LOMETRIC), 0);
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
}

// 8 * 96 / 72 is 10.67 and gives 11; 10 * 600 / 72 is 83.33 and gives 83. Exact halves move away
// from zero, so 1.5 becomes 2 and -1.5 becomes -2. A zero divisor and a result too large for 32
// bits both give -1.
TEST(Arithmetic, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(10, 96, 72), 13);
  EXPECT_EQ(MulDiv(10, 600, 72), 83);
  EXPECT_EQ(MulDiv(-8, 96, 72), -11);
  EXPECT_EQ(MulDiv(8, 96, -72), -11);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 1), -1);
  // The product is 2 to the power 32, too large for 32 bits, but the quotient fits, so the
  // multiplication needs a wider intermediate.
  EXPECT_EQ(MulDiv(0x40000000, 4, 4), 0x40000000);
}

}  // namespace
