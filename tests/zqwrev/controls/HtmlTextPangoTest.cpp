// DrawHtmlText on a real (Pango-measured) memory device context. Glyph widths depend on the
// installed fonts, so these tests assert relations: lines are whole multiples of one line
// height, bold is wider, sub- and superscript are smaller and sit at the bottom and the top of
// the line, and a wrapped row stays within its width.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/HtmlText.h"

namespace {

class HtmlTextOnPango : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 120;

  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    bitmap_ = CreateCompatibleBitmap(nullptr, kWidth, kHeight);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    LOGFONTA description{};
    description.lfHeight = -11;  // the list control's font
    description.lfWeight = FW_NORMAL;
    std::strcpy(description.lfFaceName, "Tahoma");
    font_ = CreateFontIndirectA(&description);
    old_font_ = SelectObject(dc_, font_);
    SIZE extent{};
    GetTextExtentPoint32A(dc_, "\xC5y", 2, &extent);
    line_height_ = extent.cy;
    ASSERT_GT(line_height_, 0);
  }
  void TearDown() override {
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_bitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  RECT Measure(const std::string& text, int width = 300, UINT format = DT_WORDBREAK | DT_EXTERNALLEADING) {
    RECT rect{0, 0, width, 0};
    DrawHtmlText(dc_, text.c_str(), -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  // Clears the bitmap to white, draws `text` in black and gives the rows with ink: first and
  // last, -1 when nothing was drawn.
  std::pair<int, int> InkRows(const std::string& text) {
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc_, &all, white);
    DeleteObject(white);
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{0, 0, 200, kHeight};
    DrawHtmlText(dc_, text.c_str(), -1, &rect, DT_WORDBREAK);
    int first = -1;
    int last = -1;
    for (int y = 0; y < line_height_ + 4 && y < kHeight; ++y) {
      for (int x = 0; x < 60; ++x) {
        if (GetPixel(dc_, x, y) != RGB(255, 255, 255)) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return {first, last};
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
  int line_height_ = 0;
};

TEST_F(HtmlTextOnPango, LinesAreWholeLineHeights) {
  EXPECT_EQ(Measure("x").bottom, line_height_);
  EXPECT_EQ(Measure("").bottom, line_height_);
  EXPECT_EQ(Measure("a<br>b").bottom, 2 * line_height_);
  EXPECT_EQ(Measure("a<br>b<br>c").bottom, 3 * line_height_);
  EXPECT_EQ(Measure("x<p>y").bottom, line_height_ * 3 / 2 + line_height_);
  // Styles never change the line height.
  EXPECT_EQ(Measure("<b><i><u>x</u></i></b><sup>2</sup><sub>3</sub>").bottom, line_height_);
  RECT rect{0, 0, 300, 0};
  EXPECT_EQ(DrawHtmlText(dc_, "a<br>b", -1, &rect, DT_CALCRECT | DT_WORDBREAK), line_height_);
}

TEST_F(HtmlTextOnPango, StylesChangeWidthsAsTheFontsDo) {
  const LONG plain = Measure("Reviewed").right;
  EXPECT_GT(plain, 0);
  EXPECT_GT(Measure("<b>Reviewed</b>").right, plain);
  EXPECT_LT(Measure("<sub>Reviewed</sub>").right, plain);
  EXPECT_LT(Measure("<sup>Reviewed</sup>").right, plain);
  // A run of whitespace is one space, whatever it holds.
  EXPECT_EQ(Measure("Reviewed  \t\n by").right, Measure("Reviewed by").right);
  EXPECT_GT(Measure("Reviewed by").right, Measure("Reviewedby").right);
}

TEST_F(HtmlTextOnPango, SubscriptSitsLowerThanSuperscript) {
  const auto normal = InkRows("8");
  const auto superscript = InkRows("<sup>8</sup>");
  const auto subscript = InkRows("<sub>8</sub>");
  ASSERT_GE(normal.first, 0);
  ASSERT_GE(superscript.first, 0);
  ASSERT_GE(subscript.first, 0);
  EXPECT_GT(subscript.second, superscript.second) << "subscript is drawn at the bottom of the line";
  EXPECT_GT(subscript.first, superscript.first);
  EXPECT_LT(superscript.second - superscript.first, normal.second - normal.first) << "a smaller font";
}

TEST_F(HtmlTextOnPango, AReviewRowWrapsWithinItsWidth) {
  std::string note;
  while (note.size() < 200) note += "note words ";
  note.resize(200);
  const std::string row =
      "<font color='#0000bb'><b>Form 1040 Individual Income Tax Return </b>Field <b>1234</b></font><br>"
      "<font color='#a0a0a0'>Jane Preparer</font> <font color='#b0b0b0'>(JP)</font> "
      "<font color='#a0a0a0'>12/22/2026 15:04</font><br><font color='#101010'>" +
      note + "</font>";
  const RECT wide = Measure(row, 300);
  EXPECT_LE(wide.right, 300);
  EXPECT_EQ(wide.bottom % line_height_, 0);
  EXPECT_GE(wide.bottom / line_height_, 5) << "two lines and a note of 200 characters";
  const RECT narrow = Measure(row, 150);
  EXPECT_LE(narrow.right, 150);
  EXPECT_GT(narrow.bottom, wide.bottom);
  // Drawing leaves the measurement as it was: the two modes share one layout.
  RECT draw{0, 0, 300, kHeight};
  DrawHtmlText(dc_, row.c_str(), -1, &draw, DT_WORDBREAK | DT_EXTERNALLEADING);
  EXPECT_EQ(Measure(row, 300).bottom, wide.bottom);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), font_);
}

}  // namespace
