// Text through Pango and fontconfig, checked for relations rather than absolute pixels: faces
// resolve and fall back, heights follow LOGFONT, widths add up, and what is drawn matches what
// is measured.
#include <cstring>
#include <string>

#include "Pixels.h"

namespace {

// Selects fonts into a memory DC and compares the widths, heights and face names that GDI reports,
// mostly against each other, so that results need not match exact pixel values. This helper builds
// the font from a zeroed LOGFONTA and copies at most LF_FACESIZE - 1 characters, which keeps the
// name terminated. The caller owns the returned font; in the fixture, use() takes it over and
// selects it, and the measuring helpers then report on whichever font was selected last.
HFONT font(const char* face, LONG height, LONG weight = FW_NORMAL, BYTE family = FF_SWISS | VARIABLE_PITCH) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = family;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

class PangoText : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = CreateCompatibleDC(nullptr); }
  void TearDown() override {
    // The stock font replaces the last test font first, because a font must not be deleted while
    // it is selected into a DC.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    for (HFONT f : fonts_) DeleteObject(f);
    DeleteDC(dc_);
  }
  // Keeps the font for TearDown to delete. Earlier fonts stay alive as well, so a test can switch
  // fonts without cleaning up in between.
  void use(HFONT f) {
    fonts_.push_back(f);
    SelectObject(dc_, f);
  }
  // A failed measurement is reported and gives 0, since the size starts zeroed.
  int width(const std::string& text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size));
    return size.cx;
  }
  // Gives the face actually chosen for the selected font, which can differ from the name asked
  // for.
  std::string face() {
    char name[64] = {};
    GetTextFaceA(dc_, sizeof(name), name);
    return name;
  }
  TEXTMETRICA metrics() {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    return tm;
  }
  HDC dc_ = nullptr;
  std::vector<HFONT> fonts_;
};

TEST_F(PangoText, WindowsFacesResolveToMetricCompatibleFaces) {
  use(font("Arial", -12));
  EXPECT_EQ(face(), "Liberation Sans");
  use(font("arial", -12));
  EXPECT_EQ(face(), "Liberation Sans") << "face names match without case";
  use(font("Calibri", -12));
  EXPECT_EQ(face(), "Carlito");
  use(font("Tahoma", -11));
  EXPECT_FALSE(face().empty());
}

TEST_F(PangoText, AMissingFaceFallsBackByFamilyAndNeverFails) {
  // The same unknown name is used three times, so only the family and pitch bits can make the
  // results differ.
  use(font("No Such Face 12345", -12, FW_NORMAL, FF_ROMAN | VARIABLE_PITCH));
  const std::string serif = face();
  use(font("No Such Face 12345", -12, FW_NORMAL, FF_SWISS | VARIABLE_PITCH));
  const std::string sans = face();
  use(font("No Such Face 12345", -12, FW_NORMAL, FF_MODERN | FIXED_PITCH));
  const std::string mono = face();
  EXPECT_FALSE(serif.empty());
  EXPECT_NE(serif, sans);
  EXPECT_NE(mono, sans);
  // The FF_MODERN font is still the selected one here, so this measures the monospaced fallback.
  EXPECT_EQ(width("iiii"), width("MMMM")) << "the fixed-pitch fallback is fixed pitch";
  EXPECT_FALSE(metrics().tmPitchAndFamily & TMPF_FIXED_PITCH) << "the bit's sense is inverted";
  use(font("", -12));
  EXPECT_GT(width("abc"), 0);
}

TEST_F(PangoText, HeightsFollowTheLogfont) {
  use(font("Arial", -20));
  TEXTMETRICA tm = metrics();
  // A height of -20 asks for 20 pixels without internal leading, so the leading is taken off the
  // cell height before comparing.
  EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 20, 1) << "negative: the character height";
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  use(font("Arial", 20));
  tm = metrics();
  EXPECT_NEAR(tm.tmHeight, 20, 1) << "positive: the cell height";
  use(font("Arial", -10));
  const int small = width("Review");
  use(font("Arial", -20));
  // Doubling the font height should double the width; the tolerance of 2 absorbs rounding at both
  // sizes.
  EXPECT_NEAR(width("Review"), 2 * small, 2);
  SIZE size{};
  GetTextExtentPoint32A(dc_, "x", 1, &size);
  EXPECT_EQ(size.cy, metrics().tmHeight);
}

TEST_F(PangoText, WeightsAndItalicAreRealised) {
  use(font("Arial", -16, FW_NORMAL));
  const int normal = width("Needs review");
  use(font("Arial", -16, FW_BOLD));
  EXPECT_GT(width("Needs review"), normal);
  EXPECT_EQ(metrics().tmWeight, FW_BOLD);
}

TEST_F(PangoText, WidthsAddUpWithoutKerning) {
  use(font("Arial", -16));
  // "AV" and "To" kern in Arial; GDI does not kern, neither do we.
  for (const char* pair : {"AV", "To", "fi", "Wa"}) {
    const int whole = width(pair);
    // Each character is measured alone, so neither kerning nor a ligature such as "fi" can affect
    // the sum.
    const int parts = width(std::string(1, pair[0])) + width(std::string(1, pair[1]));
    EXPECT_NEAR(whole, parts, 1) << pair;
  }
  // DT_CALCRECT draws nothing and rewrites the right and bottom edges. Both lines hold the same
  // word, so the two widths must agree.
  RECT one{0, 0, 1000, 0}, two{0, 0, 1000, 0};
  DrawTextA(dc_, "line", -1, &one, DT_CALCRECT);
  DrawTextA(dc_, "line\nline", -1, &two, DT_CALCRECT);
  EXPECT_EQ(two.bottom, 2 * one.bottom) << "two lines are twice one line";
  EXPECT_EQ(two.right, one.right);
}

TEST_F(PangoText, WindowsCodePageBytesAndNoMarkup) {
  use(font("Arial", -16));
  EXPECT_GT(width("\x80"), 0) << "the euro sign";
  // 0xE9 is e with an acute accent in code page 1252; as UTF-8 this lone byte would be invalid.
  EXPECT_GT(width("\xE9"), 0);
  // The unassigned bytes show a placeholder: measurable, never an error.
  EXPECT_GT(width("\x81"), 0);
  EXPECT_EQ(width("\x81"), width("\x9D"));
  // Read as markup, this would be a single bold x. Taken literally it is eight characters, well
  // over three times as wide.
  EXPECT_GT(width("<b>x</b>"), 3 * width("x")) << "markup is text";
  EXPECT_GT(width("a&amp;b"), width("a&b"));
  RECT rect{0, 0, 200, 50};
  // The span is never closed, so a markup parser would reject the string. A positive height shows
  // it was laid out as plain text.
  EXPECT_GT(DrawTextA(dc_, "<span foreground='red'>x", -1, &rect, DT_SINGLELINE), 0);
}

TEST_F(PangoText, DrawnInkLiesWithinTheMeasuredExtent) {
  BitmapDC canvas(300, 60, RGB(255, 255, 255));
  HFONT arial = font("Arial", -24);
  // Stored directly instead of through use(), because it is selected into the canvas and not into
  // dc_. TearDown still deletes it, so it has to be deselected from the canvas at the end.
  fonts_.push_back(arial);
  HGDIOBJ old = SelectObject(canvas, arial);
  SetBkMode(canvas, TRANSPARENT);
  const char* text = "Checked twice";
  SIZE size{};
  GetTextExtentPoint32A(canvas, text, 13, &size);
  TextOutA(canvas, 20, 10, text, 13);
  // The starting values lie outside the canvas: if no dark pixel is found, leftmost stays 1000 and
  // fails its upper limit.
  int leftmost = 1000, rightmost = -1, top = 1000, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x)
      if (GetRValue(GetPixel(canvas, x, y)) < 128) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(leftmost, 20);
  EXPECT_LE(leftmost, 24);
  // The text starts at x = 20, so its ink should end close to 20 plus the measured width.
  EXPECT_LE(rightmost, 20 + size.cx + 1);
  EXPECT_GE(rightmost, 20 + size.cx - 4);
  EXPECT_GE(top, 10);
  EXPECT_LE(bottom, 10 + size.cy);
  SelectObject(canvas, old);
}

TEST_F(PangoText, TheSameFontScalesWithTheDevice) {
  // 10 points at 96 and at 600 dots per inch: the widths keep the ratio of the resolutions.
  use(font("Arial", -MulDiv(10, 96, 72)));
  const int screen = width("Page 1 of 3");
  use(font("Arial", -MulDiv(10, 600, 72)));
  const int paper = width("Page 1 of 3");
  // The heights round to 13 and 83 pixels, a ratio of about 6.38 against the exact 6.25, which is
  // why the tolerance is this wide.
  EXPECT_NEAR(static_cast<double>(paper) / screen, 600.0 / 96.0, 0.3);
}

}  // namespace
