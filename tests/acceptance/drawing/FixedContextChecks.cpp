// The fixed-metrics context itself: the metrics it is given are the ones every measurement and
// layout uses (not the defaults), a process-wide default reaches every new DC until it is
// withdrawn, and Pango DCs record nothing.
#include <cstring>

#include "Canvas.h"

namespace {

// Supplies unusual metrics and checks that text measurement, layout, path shortening and the
// bitmap size all follow them. One test passes them to a single canvas; the other installs them as
// the process default, creates a DC, withdraws them and creates a second DC to compare. Expected
// numbers derive from the 5-pixel advance and the 13-pixel line height.
zqw::FixedMetrics odd_metrics() {
  zqw::FixedMetrics m;
  m.advance = 5;
  m.ascent = 10;
  m.descent = 3;
  m.internal_leading = 2;
  m.external_leading = 4;
  m.width = 200;
  m.height = 100;
  return m;
}

TEST(FixedContext, ItsOwnMetricsDriveEveryMeasurement) {
  FixedMetricsCanvas dc(odd_metrics());
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmExternalLeading, 4);
  EXPECT_EQ(tm.tmAveCharWidth, 5);
  RECT rect{0, 0, 12, 0};
  // "ab cd" needs 25 pixels, so a width of 12 breaks it after "ab". Two lines of 13 + 4 external
  // leading make 34, and the rectangle narrows to 10.
  EXPECT_EQ(DrawTextA(dc, "ab cd", -1, &rect, DT_WORDBREAK | DT_CALCRECT | DT_EXTERNALLEADING), 34);
  EXPECT_EQ(rect, (RECT{0, 0, 10, 34}));
  RECT tall{0, 0, 50, 40};
  EXPECT_EQ(DrawTextA(dc, "x", -1, &tall, DT_SINGLELINE | DT_VCENTER), 13 + 13);  // top (40-13)/2 = 13
  char path[MAX_PATH] = "C:\\dir\\a.txt";                                         // 60 pixels
  // The tail "...\a.txt" takes 45 of the 55 pixels, which leaves room for two leading characters,
  // "C:".
  EXPECT_TRUE(PathCompactPathA(dc, path, 55));
  EXPECT_STREQ(path, "C:...\\a.txt");
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 200, 100})) << "its own bitmap";
  EXPECT_TRUE(zqw::IsFixedMetricsDC(dc));
  zqw::FixedMetrics empty = odd_metrics();
  empty.width = 0;
  EXPECT_EQ(zqw::CreateFixedMetricsDC(empty), nullptr);
}

TEST(FixedContext, ADefaultReachesNewDCsUntilWithdrawn) {
  const zqw::FixedMetrics metrics = odd_metrics();
  zqw::SetDefaultFixedMetrics(&metrics);
  HDC memory = CreateCompatibleDC(nullptr);
  // Withdrawn straight after the first DC is made, before any assertion could return early and
  // leave the default set for later tests.
  zqw::SetDefaultFixedMetrics(nullptr);
  HDC pango = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(zqw::IsFixedMetricsDC(memory));
  EXPECT_FALSE(zqw::IsFixedMetricsDC(pango));
  EXPECT_EQ(TextWidth(memory, "abcd"), 20);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 50, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT rect{0, 0, 50, 20};
  DrawTextA(memory, "ab", -1, &rect, DT_SINGLELINE);
  DrawTextA(pango, "ab", -1, &rect, DT_SINGLELINE);
  ASSERT_EQ(zqw::DrawRecords(memory).size(), 1u);
  // The record holds the text's extent, two advances by one line, not the 50 by 20 rectangle
  // passed in.
  EXPECT_EQ(zqw::DrawRecords(memory)[0].rect, (RECT{0, 0, 10, 13}));
  EXPECT_TRUE(zqw::DrawRecords(pango).empty()) << "only the fixed context records";
  EXPECT_FALSE(zqw::IsFixedMetricsDC(nullptr));
  // A bitmap must be selected out of its DC before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  DeleteDC(pango);
}

}  // namespace
