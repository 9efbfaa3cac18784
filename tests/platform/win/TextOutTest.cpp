// TextOut and ExtTextOut placement on the fixed-metrics DC ("abcd" is 32 x 16, ascent 12).
#include "FixedMetricsCanvas.h"

namespace {

// Text is drawn on a canvas whose characters are all 8 wide and 16 high, so every expected
// position can be worked out by hand. Results are checked in two ways: the recorded cell rectangle
// of each text drawn, and the pixels painted. Alignment, colours and the current position stay set
// on a DC between calls, so each test starts with a canvas of its own.
TEST(TextOut, AlignmentIsDecodedWithMasks) {
  struct Case {
    UINT align;
    RECT cells;
  } cases[] = {
      {TA_LEFT | TA_TOP, {100, 50, 132, 66}},
      {TA_RIGHT, {68, 50, 100, 66}},
      {TA_CENTER, {84, 50, 116, 66}},  // contains the TA_RIGHT bit, must not read as right
      {TA_BOTTOM, {100, 34, 132, 50}},
      {TA_BASELINE, {100, 38, 132, 54}},  // contains the TA_BOTTOM bit
      {TA_CENTER | TA_BASELINE, {84, 38, 116, 54}},
      {TA_RIGHT | TA_BOTTOM, {68, 34, 100, 50}},
  };
  for (const auto& c : cases) {
    // A new canvas for each case, so that texts() holds this case's text alone.
    FixedMetricsCanvas dc;
    SetTextAlign(dc, c.align);
    ASSERT_TRUE(TextOutA(dc, 100, 50, "abcd", 4));
    ASSERT_EQ(dc.texts().size(), 1u);
    // From the point 100, 50: centring moves left by half of 32, to 84; the baseline lies 12 below
    // the top, which puts the top at 38; bottom alignment puts it at 34.
    EXPECT_EQ(dc.texts()[0].rect, c.cells) << "align " << c.align;
  }
}

TEST(TextOut, UpdateCurrentPositionIgnoresTheArguments) {
  FixedMetricsCanvas dc;
  MoveToEx(dc, 10, 20, nullptr);
  SetTextAlign(dc, TA_UPDATECP);
  // The text starts at the current position and moves it on by its width: 10 to 26 after two
  // characters, then to 50 after three more.
  TextOutA(dc, 500, 500, "ab", 2);
  TextOutA(dc, 500, 500, "cde", 3);
  POINT position{};
  GetCurrentPositionEx(dc, &position);
  EXPECT_EQ(position.x, 10 + 16 + 24);
  EXPECT_EQ(position.y, 20);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rect, (RECT{10, 20, 26, 36}));
  EXPECT_EQ(texts[1].rect, (RECT{26, 20, 50, 36}));
}

TEST(TextOut, OpaqueModeFillsTheCellsOnly) {
  FixedMetricsCanvas dc;
  SetBkColor(dc, RGB(255, 0, 0));
  // The background is filled although no mode was set, because a new DC starts out opaque.
  TextOutA(dc, 10, 10, "a b", 3);
  // The space's cell and the descent below the glyph boxes carry the background colour.
  EXPECT_EQ(GetPixel(dc, 10 + 8 + 3, 12), RGB(255, 0, 0));
  // The ascent is 12, so 14 below the top is in the descent, under the glyph.
  EXPECT_EQ(GetPixel(dc, 12, 10 + 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10 + 24, 12), RGB(255, 255, 255)) << "right of the cells";
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 40, "a b", 3);
  EXPECT_EQ(GetPixel(dc, 10 + 8 + 3, 42), RGB(255, 255, 255));
}

TEST(TextOut, GlyphsAreDrawnInTheTextColour) {
  FixedMetricsCanvas dc;
  SetTextColor(dc, RGB(0, 0, 128));
  TextOutA(dc, 0, 0, "x", 1);
  EXPECT_EQ(GetPixel(dc, 2, 8), RGB(0, 0, 128));
}

TEST(ExtTextOut, OpaqueRectangleAndClipping) {
  FixedMetricsCanvas dc;
  SetBkColor(dc, RGB(0, 255, 0));
  const RECT box{5, 5, 25, 15};
  // With no text at all, ETO_OPAQUE still fills the rectangle, its right and bottom edges
  // excluded.
  ASSERT_TRUE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 24, 14), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 25, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 24, 15), RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  // The clip ends at x 110, inside the second character's cell, which runs from 108 to 116.
  const RECT clip{100, 100, 110, 200};
  ExtTextOutA(dc, 100, 100, ETO_CLIPPED, &clip, "abcd", 4, nullptr);
  EXPECT_EQ(GetPixel(dc, 102, 108), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(dc, 118, 108), RGB(0, 0, 0)) << "the second glyph lies outside the clip";
}

TEST(TextMeasure, ExtentAndMetrics) {
  FixedMetricsCanvas dc;
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "hello", 5, &size));
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 16);
  // An empty text is measured successfully with width 0; only a missing SIZE makes the call fail.
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, nullptr));
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent, 12);
  // External leading is extra space between lines and is not part of the height of 16.
  EXPECT_EQ(tm.tmExternalLeading, 2);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
}

}  // namespace
