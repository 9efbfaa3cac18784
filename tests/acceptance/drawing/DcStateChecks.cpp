// The device-context state: SaveDC and RestoreDC with positive, negative and impossible
// levels, what SelectObject hands back, object lifetime across selection, the defaults of a
// new DC, stock objects, device capabilities and the clip box of memory DCs.
#include <afxwin.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

// A DC with three saved levels: text colour 1 at level 1, 2 at level 2, 3 at level 3, and 4
// as the current state.
void stack_three(HDC dc) {
  // Each colour is set before its save, so level n holds red n. The ASSERT leaves only this helper
  // when it fails: the test is marked failed, but the caller's loop goes on.
  for (int level = 1; level <= 3; ++level) {
    SetTextColor(dc, RGB(level, 0, 0));
    ASSERT_EQ(SaveDC(dc), level);
  }
  SetTextColor(dc, RGB(4, 0, 0));
}

// A positive level is counted from the bottom of the stack and a negative one from the top, and a
// restore pops the level it names and those above it. With three levels saved, -2 means level 3 +
// 1 - 2 = 2: red 2 comes back and one level is left, just as for 2.
TEST(RestoreDC, PositiveNegativeAndOutOfRangeLevels) {
  struct Case {
    // 0 names no level, and INT_MIN has no positive counterpart in an int, so turning a negative
    // level round by negating it would overflow there.
    int level;
    BOOL result;
    int colour_after;  // red component of the text colour
    int depth_after;   // saved levels left
  } cases[] = {
      {-1, TRUE, 3, 2}, {-2, TRUE, 2, 1},       {-3, TRUE, 1, 0},       {1, TRUE, 1, 0},
      {2, TRUE, 2, 1},  {3, TRUE, 3, 2},        {-4, FALSE, 4, 3},      {4, FALSE, 4, 3},
      {0, FALSE, 4, 3}, {INT_MIN, FALSE, 4, 3}, {INT_MAX, FALSE, 4, 3},
  };
  for (const auto& c : cases) {
    // A new canvas for each case, because a successful restore uses up levels the next case counts
    // on.
    FixedMetricsCanvas dc;
    stack_three(dc);
    EXPECT_EQ(RestoreDC(dc, c.level), c.result) << "level " << c.level;
    EXPECT_EQ(GetRValue(GetTextColor(dc)), c.colour_after) << "level " << c.level;
    // The next save gets the next depth: what was popped is gone, a failure popped nothing.
    EXPECT_EQ(SaveDC(dc), c.depth_after + 1) << "level " << c.level;
  }
}

TEST(RestoreDC, EveryAttributeAndTheSelectionComeBack) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(nullptr, 20, 10);
  HBITMAP second = CreateCompatibleBitmap(nullptr, 40, 30);
  // Kept so that `first` can be deselected at the end; a bitmap cannot be deleted while a DC holds
  // it.
  HGDIOBJ stock_bitmap = SelectObject(dc, first);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(9, 9, 9));
  HBRUSH brush = CreateSolidBrush(RGB(8, 8, 8));
  // `first` is already selected and belongs to the saved level. The second bitmap, the pen and the
  // brush are selected after it, so the restore has to let go of them.
  ASSERT_EQ(SaveDC(dc), 1);
  SelectObject(dc, second);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetROP2(dc, R2_XORPEN);
  SetStretchBltMode(dc, HALFTONE);
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 5, 6, nullptr);
  IntersectClipRect(dc, 0, 0, 3, 3);
  ASSERT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(first));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // One rectangle checks two things: the second bitmap would give 40x30, and a clip left behind
  // would give something smaller than 20x10.
  EXPECT_EQ(box, (RECT{0, 0, 20, 10})) << "the first bitmap, unclipped";
  // What the restore deselected is free again: it can be selected elsewhere and deleted.
  HDC other = CreateCompatibleDC(nullptr);
  // A bitmap can be selected into only one DC at a time, so success here shows that the restore
  // released it from `dc`.
  EXPECT_NE(SelectObject(other, second), nullptr);
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(first)) << "still selected";
  SelectObject(dc, stock_bitmap);
  EXPECT_TRUE(DeleteObject(first));
  DeleteDC(dc);
}

// The clip lives in the state stack: whatever bitmap changes happen in between, each restore
// brings back exactly the clip of its level, in what is painted as well as in GetClipBox.
TEST(RestoreDC, ClipsComeBackAcrossBitmapChanges) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(nullptr, 40, 40);
  HBITMAP second = CreateCompatibleBitmap(nullptr, 40, 40);
  HGDIOBJ stock_bitmap = SelectObject(dc, first);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const RECT all{0, 0, 40, 40};
  FillRect(dc, &all, white);
  // Level 1 keeps the first bitmap without a clip, level 2 the same bitmap clipped to 20x20.
  ASSERT_EQ(SaveDC(dc), 1);
  IntersectClipRect(dc, 0, 0, 20, 20);
  ASSERT_EQ(SaveDC(dc), 2);
  SelectObject(dc, second);
  FillRect(dc, &all, white);
  // The clip can only shrink this way: 0..20 met with 10..40 leaves 10..20 on both axes.
  IntersectClipRect(dc, 10, 10, 40, 40);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{10, 10, 20, 20})) << "the new bitmap keeps the clip of the levels";
  // Restoring level 2 pops that level alone, which leaves level 1 for the second restore below.
  ASSERT_TRUE(RestoreDC(dc, 2));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(first));
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
  // The request covers the whole bitmap, but only 0..20 may turn black. Pixel (5, 5) lies outside
  // the dropped 10..20 clip, so black there proves that clip is gone from painting too.
  FillRect(dc, &all, black);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "clip of level 2 (restored) lets this through";
  ASSERT_TRUE(RestoreDC(dc, 1));
  GetClipBox(dc, &box);
  EXPECT_EQ(box, all);
  // Read only after the restore to level 1, since GetPixel gives no colour for a point outside the
  // clip, and (30, 30) is outside that of level 2.
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(255, 255, 255)) << "the earlier fill was clipped";
  FillRect(dc, &all, black);
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(0, 0, 0)) << "no clip left";
  SelectObject(dc, stock_bitmap);
  DeleteObject(first);
  DeleteObject(second);
  DeleteDC(dc);
}

TEST(SelectObject, ReturnsWhatWasSelectedBeforeOfTheSameKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ stock_bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  ASSERT_NE(stock_bitmap, nullptr) << "a new memory DC holds its 1x1 bitmap";
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
  LOGFONTA lf{};
  // A negative height asks for the height of the characters, a positive one for that of the whole
  // cell.
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectA(&lf);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, bitmap), stock_bitmap);
  // Selecting again what is selected hands back the same object; kinds do not mix.
  EXPECT_EQ(SelectObject(dc, pen), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), static_cast<HGDIOBJ>(brush));
  // Across a save and a restore: the next selection hands back the restored object.
  SaveDC(dc);
  // NULL_PEN is current at the save, and `pen` is selected only within the saved level, so the
  // restore must make NULL_PEN the object handed back next.
  SelectObject(dc, pen);
  RestoreDC(dc, -1);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(NULL_PEN));
  // A handle that is not (or no longer) an object: NULL, and the selection stays.
  HBRUSH gone = CreateSolidBrush(RGB(3, 3, 3));
  DeleteObject(gone);
  EXPECT_EQ(SelectObject(dc, gone), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x1234))), nullptr);
  // Deleting the DC deselects without deleting.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  // The font and the bitmap were still selected when the DC was deleted; the pen and the brush had
  // already been replaced by stock objects.
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(SelectObject, FrameworkWrappersFollowTheSameRule) {
  CDC dc;
  // Attach makes `dc` the owner of the handle, and its destructor deletes it.
  ASSERT_TRUE(dc.Attach(zqw::CreateFixedMetricsDC()));
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  // The framework hands back a CPen pointer. For a handle that belongs to a living CPen it is that
  // very object, hence the comparisons with &red and &blue; for the stock pen it is a temporary
  // wrapper.
  CPen* original = dc.SelectObject(&red);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->m_hObject, GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.SelectObject(&blue), &red);
  const int saved = dc.SaveDC();
  dc.SelectObject(&red);
  ASSERT_TRUE(dc.RestoreDC(saved));
  // This also deselects `blue` before the pens are destroyed. Locals go in reverse order, so both
  // pens delete their handles while `dc` still exists.
  EXPECT_EQ(dc.SelectObject(original), &blue) << "the restore brought blue back";
  // Frees the temporary wrapper behind `original`, which must not be used afterwards; no idle loop
  // runs here to do it.
  CGdiObject::DeleteTempMap();
}

TEST(NewDC, Defaults) {
  FixedMetricsCanvas dc;
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP | TA_NOUPDATECP));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  // Starts away from zero so that a call that writes nothing fails the checks below.
  POINT position{1, 1};
  GetCurrentPositionEx(dc, &position);
  EXPECT_EQ(position.x, 0);
  EXPECT_EQ(position.y, 0);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  // Setters hand back the previous value.
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  // TA_NOUPDATECP is zero, like TA_LEFT and TA_TOP, so leaving it out here compares the same value
  // as above.
  EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_CENTER | TA_BASELINE));
}

TEST(StockObjects, EveryDocumentedIndexAndNothingElse) {
  struct Case {
    int index;
    DWORD type;
  } cases[] = {
      {WHITE_BRUSH, OBJ_BRUSH},
      {LTGRAY_BRUSH, OBJ_BRUSH},
      {GRAY_BRUSH, OBJ_BRUSH},
      {DKGRAY_BRUSH, OBJ_BRUSH},
      {BLACK_BRUSH, OBJ_BRUSH},
      {NULL_BRUSH, OBJ_BRUSH},
      {DC_BRUSH, OBJ_BRUSH},
      {WHITE_PEN, OBJ_PEN},
      {BLACK_PEN, OBJ_PEN},
      {NULL_PEN, OBJ_PEN},
      {DC_PEN, OBJ_PEN},
      {OEM_FIXED_FONT, OBJ_FONT},
      {ANSI_FIXED_FONT, OBJ_FONT},
      {ANSI_VAR_FONT, OBJ_FONT},
      {SYSTEM_FONT, OBJ_FONT},
      {DEVICE_DEFAULT_FONT, OBJ_FONT},
      {SYSTEM_FIXED_FONT, OBJ_FONT},
      {DEFAULT_GUI_FONT, OBJ_FONT},
  };
  for (const auto& c : cases) {
    HGDIOBJ object = GetStockObject(c.index);
    ASSERT_NE(object, nullptr) << c.index;
    EXPECT_EQ(GetObjectType(object), c.type) << c.index;
    EXPECT_EQ(GetStockObject(c.index), object) << "the same object every time";
    // Deleting a stock object reports success and does nothing, so the type is asked for again
    // afterwards.
    EXPECT_TRUE(DeleteObject(object)) << "harmless";
    EXPECT_EQ(GetObjectType(object), c.type) << "and it is still there";
  }
  // 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), and 20 is one past DC_PEN (19).
  for (int invalid : {-1, 9, 20, 100, INT_MAX}) EXPECT_EQ(GetStockObject(invalid), nullptr) << invalid;
  // The null brush fills nothing.
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 10, 10};
  EXPECT_TRUE(FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
}

TEST(DeviceCaps, MemoryDCsAreNoPrinters) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
  EXPECT_GT(GetDeviceCaps(dc, VERTRES), 0);
  EXPECT_GT(GetDeviceCaps(dc, HORZSIZE), 0);
  // These measures describe a printer's sheet and its unprintable margin, so they are zero for a
  // DC that is not a printer's.
  for (int index : {PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY})
    EXPECT_EQ(GetDeviceCaps(dc, index), 0) << index;
  // Points to logical units the documented way.
  EXPECT_EQ(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), -11);
  // MulDiv rounds to the nearest integer: 10 * 96 / 72 = 13.33 gives 13, while the 8 points above
  // make 10.67 and give 11, where plain integer division would give 10.
  EXPECT_EQ(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), -13);
  DeleteDC(dc);
}

TEST(ClipBox, MemoryDCsClipToTheirBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 1, 1})) << "the 1x1 bitmap of a new memory DC";
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 33, 17);
  HGDIOBJ old = SelectObject(dc, bitmap);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 33, 17}));
  // Logical (10, 5) now falls on the bitmap's corner, so its far corner reads 10 + 33 = 43 and 5 +
  // 17 = 22.
  SetWindowOrgEx(dc, 10, 5, nullptr);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{10, 5, 43, 22})) << "in logical coordinates";
  // The rectangle is taken in logical coordinates as well: 40..100 met with 10..43 leaves 40..43.
  EXPECT_EQ(IntersectClipRect(dc, 40, 0, 100, 100), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{40, 5, 43, 22}));
  // 0..20 does not meet what is left, 40..43. An empty clip is a valid result, NULLREGION, and
  // distinct from ERROR.
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 20, 20), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, nullptr), ERROR);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(FillSolidRect, LaterOpaqueTextGetsItsColourBehind) {
  CDC dc;
  ASSERT_TRUE(dc.Attach(zqw::CreateFixedMetricsDC()));
  // The one-pixel fill lies outside the text box. It matters for its side effect: FillSolidRect
  // leaves its colour behind as the DC's background colour.
  dc.FillSolidRect(0, 0, 1, 1, RGB(255, 255, 215));
  CRect box(10, 10, 100, 30);
  dc.DrawText("a b", 3, &box, DT_SINGLELINE | DT_NOPREFIX);
  // The blank's cell between the two glyph boxes carries the background colour.
  EXPECT_EQ(dc.GetPixel(10 + 8 + 3, 16), RGB(255, 255, 215));
  // x = 12 is in the cell of the 'a' (10..18), drawn in the default black; the blank's cell is
  // 18..26, which holds the 21 probed above.
  EXPECT_EQ(dc.GetPixel(10 + 2, 16), RGB(0, 0, 0));
}

TEST(TextExtent, CountedCharactersAndTheCellHeight) {
  FixedMetricsCanvas dc;
  SIZE size{};
  // The escape ends at the zero because 'd' is no octal digit, so the string has 3 + 1 + 3 = 7
  // characters of 8 pixels; stopping at the zero would give 24.
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "abc\0def", 7, &size));
  EXPECT_EQ(size.cx, 56) << "a counted string, zeros included";
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "abcdef", 2, &size));
  EXPECT_EQ(size.cx, 16);
  for (const char* text : {"_", "gjpqy", "\xC9", "..."}) {
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    EXPECT_EQ(size.cy, 16) << "tmHeight whatever the characters: " << text;
  }
  // An empty clip lets nothing be painted, yet measuring must still give 3 * 8 = 24.
  IntersectClipRect(dc, 0, 0, 0, 0);
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "abc", 3, &size)) << "the clip plays no part";
  EXPECT_EQ(size.cx, 24);
}

}  // namespace
