// A fixed-metrics device context (every character 8 pixels wide, every line 16 high) with an
// Arial-described base font and a known text colour selected, and a compact description of
// what DrawHtmlText drew on it: "text@x,y" relative to the layout area's top-left corner.
#pragma once

#include <win/FixedMetricsDC.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/HtmlText.h"

namespace html_test {

inline constexpr int kAdvance = 8;
inline constexpr int kLineHeight = 16;  // ascent 12 + descent 4
inline constexpr LONG kBaseHeight = -13;
inline constexpr COLORREF kStartColour = RGB(10, 20, 30);
inline constexpr LONG kAreaLeft = 100;  // the area is placed away from the origin so that
inline constexpr LONG kAreaTop = 50;    // offsets from it are checked, not absolute values

struct DrawnText {
  std::string text;
  LONG x = 0;  // relative to the area
  LONG y = 0;
  LOGFONTA font{};
  COLORREF colour = 0;
};

class FixedMetricsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = zqw::CreateFixedMetricsDC();
    ASSERT_NE(dc_, nullptr);
    LOGFONTA description{};
    description.lfHeight = kBaseHeight;
    description.lfWeight = FW_NORMAL;
    std::strcpy(description.lfFaceName, "Arial");
    base_font_ = CreateFontIndirectA(&description);
    ASSERT_NE(base_font_, nullptr);
    previous_font_ = SelectObject(dc_, base_font_);
    SetTextColor(dc_, kStartColour);
  }
  void TearDown() override {
    SelectObject(dc_, previous_font_);
    DeleteObject(base_font_);
    DeleteDC(dc_);
  }

  static RECT Area(int width, int height = 300) {
    return RECT{kAreaLeft, kAreaTop, kAreaLeft + width, kAreaTop + height};
  }

  // Measures; gives the rectangle relative to the area's top-left corner and the result.
  struct Measured {
    LONG right = 0;
    LONG bottom = 0;
    int result = 0;
  };
  Measured Measure(const std::string& text, UINT format, int width) {
    RECT rect = Area(width);
    Measured m;
    m.result = DrawHtmlText(dc_, text.c_str(), -1, &rect, format | DT_CALCRECT);
    EXPECT_EQ(rect.left, kAreaLeft);
    EXPECT_EQ(rect.top, kAreaTop);
    m.right = rect.right - kAreaLeft;
    m.bottom = rect.bottom - kAreaTop;
    return m;
  }

  // Draws and gives every text run drawn, in drawing order.
  std::vector<DrawnText> Draw(const std::string& text, UINT format, int width, int* result = nullptr) {
    zqw::ClearDrawRecords(dc_);
    RECT rect = Area(width);
    const RECT given = rect;
    const int returned = DrawHtmlText(dc_, text.c_str(), -1, &rect, format & ~static_cast<UINT>(DT_CALCRECT));
    if (result) *result = returned;
    EXPECT_EQ(std::memcmp(&rect, &given, sizeof rect), 0) << "drawing mode changed the rectangle";
    std::vector<DrawnText> drawn;
    for (const zqw::DrawRecord& record : zqw::DrawRecords(dc_)) {
      if (record.kind != zqw::DrawKind::Text) continue;
      drawn.push_back(
          {record.text, record.rect.left - kAreaLeft, record.rect.top - kAreaTop, record.font, record.text_colour});
    }
    return drawn;
  }

  static std::vector<std::string> Places(const std::vector<DrawnText>& drawn) {
    std::vector<std::string> places;
    for (const DrawnText& d : drawn) places.push_back(d.text + "@" + std::to_string(d.x) + "," + std::to_string(d.y));
    return places;
  }

  HDC dc_ = nullptr;
  HFONT base_font_ = nullptr;
  HGDIOBJ previous_font_ = nullptr;
};

}  // namespace html_test
