// GetTextExtentExPointA: the width of every beginning of a text agrees with measuring that
// beginning alone, with real fonts (whose advances are fractions of a pixel, rounded once per
// text) and fixed ones; the count that fits, and the answers to bad arguments.
#include <cstring>
#include <string>
#include <vector>

#include "FixedMetricsCanvas.h"
#include "Pixels.h"
#include "win/FixedMetricsDC.h"

namespace {

TEST(TextExtentEx, EveryBeginningIsAsWideAsMeasuredAloneAndTheFitCountStopsAtTheLimit) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -75;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  std::strcpy(lf.lfFaceName, "Calibri");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ previous = SelectObject(dc, font);
  const std::string text = "Check the amount: W1 il\xE9 ...";
  std::vector<int> extents(text.size(), -1);
  SIZE size{};
  int fit = -1;
  const int limit = TextWidth(dc, text.substr(0, 10));
  ASSERT_TRUE(
      GetTextExtentExPointA(dc, text.data(), static_cast<int>(text.size()), limit, &fit, extents.data(), &size));
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(extents[i], TextWidth(dc, text.substr(0, i + 1))) << i;
  EXPECT_EQ(size.cx, TextWidth(dc, text));
  EXPECT_EQ(fit, 10);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  EXPECT_EQ(size.cy, metrics.tmHeight);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST(TextExtentEx, FixedMetricsNullArraysAndBadArguments) {
  HDC dc = zqw::CreateFixedMetricsDC();
  int extents[4] = {};
  int fit = -1;
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPointA(dc, "abcd", 4, 20, &fit, extents, &size));
  EXPECT_EQ((std::vector<int>(extents, extents + 4)), (std::vector<int>{8, 16, 24, 32}));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(size.cx, 32);
  ASSERT_TRUE(GetTextExtentExPointA(dc, "abcd", 4, 0, nullptr, nullptr, &size));
  EXPECT_EQ(size.cx, 32);
  ASSERT_TRUE(GetTextExtentExPointA(dc, "", 0, 0, &fit, nullptr, &size));
  EXPECT_EQ(fit, 0);
  EXPECT_EQ(size.cx, 0);
  EXPECT_FALSE(GetTextExtentExPointA(dc, "abcd", -1, 0, nullptr, nullptr, &size));
  EXPECT_FALSE(GetTextExtentExPointA(dc, nullptr, 2, 0, nullptr, nullptr, &size));
  EXPECT_FALSE(GetTextExtentExPointA(dc, "abcd", 4, 0, nullptr, nullptr, nullptr));
  EXPECT_FALSE(GetTextExtentExPointA(nullptr, "abcd", 4, 0, nullptr, nullptr, &size));
  DeleteDC(dc);
}

}  // namespace
