// DrawText on the fixed-metrics DC (8 pixels a character, lines of 16, external leading 2):
// rectangle geometry, return values, line breaking, prefixes, ellipses and placement.
#include <algorithm>
#include <cstring>
#include <string>

#include "FixedMetricsCanvas.h"

namespace {

// One measuring call: the rectangle passed in, the rectangle expected back and the returned
// height. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct CalcCase {
  const char* name;
  const char* text;
  RECT in;
  UINT format;
  RECT expected;
  int result;
};

class DrawTextCalc : public ::testing::TestWithParam<CalcCase> {};

// The whole rectangle is compared, so a change to left or top would fail as well. The returned
// height equals bottom minus top in these cases.
TEST_P(DrawTextCalc, RewritesRightAndBottomOnly) {
  const CalcCase& c = GetParam();
  FixedMetricsCanvas dc;
  RECT rect = c.in;
  EXPECT_EQ(DrawTextA(dc, c.text, -1, &rect, c.format | DT_CALCRECT), c.result);
  EXPECT_EQ(rect, c.expected);
  EXPECT_TRUE(dc.texts().empty()) << "DT_CALCRECT draws nothing";
}

// With 8 pixels a character, "aaa bbb" is 56 wide and fits into 60, while "ccc" moves to a second
// line: 56 by 32. A word of 12 characters in a 40-pixel box widens the result to 96, but with
// DT_EDITCONTROL it is cut into 5, 5 and 2 characters, three lines or 48 pixels. External leading
// counts after the last line too: 2 * (16 + 2) = 36. "abc..." takes 48 of the 50 pixels allowed.
// Empty text has no width but still the height of one line.
INSTANTIATE_TEST_SUITE_P(
    Geometry, DrawTextCalc,
    ::testing::Values(
        CalcCase{"SingleLineShrinks", "abc", {10, 20, 100, 30}, DT_SINGLELINE, {10, 20, 34, 36}, 16},
        CalcCase{"SingleLineGrows", "abcdefghij", {0, 0, 40, 10}, DT_SINGLELINE, {0, 0, 80, 16}, 16},
        CalcCase{"OneLineWithoutBreaksIsSingle", "abcdefghij", {5, 5, 20, 6}, 0, {5, 5, 85, 21}, 16},
        CalcCase{"WrappedLinesStack", "aaa bbb ccc", {0, 0, 60, 0}, DT_WORDBREAK, {0, 0, 56, 32}, 32},
        CalcCase{"WrappedKeepsLeftTop", "aaa bbb ccc", {7, 9, 67, 0}, DT_WORDBREAK, {7, 9, 63, 41}, 32},
        CalcCase{"OverlongWordWidens", "abcdefghijkl", {0, 0, 40, 0}, DT_WORDBREAK, {0, 0, 96, 16}, 16},
        CalcCase{"OverlongWordOwnLine", "ab cdefghijkl mn", {0, 0, 40, 0}, DT_WORDBREAK, {0, 0, 80, 48}, 48},
        CalcCase{
            "EditControlBreaksWord", "abcdefghijkl", {0, 0, 40, 0}, DT_WORDBREAK | DT_EDITCONTROL, {0, 0, 40, 48}, 48},
        CalcCase{"HardBreaksUnwrapped", "ab\r\ncdef", {0, 0, 10, 0}, 0, {0, 0, 32, 32}, 32},
        CalcCase{"ExternalLeadingPerLine", "a\nb", {0, 0, 100, 0}, DT_EXTERNALLEADING, {0, 0, 8, 36}, 36},
        CalcCase{"EmptyTextOneLine", "", {3, 4, 50, 60}, DT_WORDBREAK, {3, 4, 3, 20}, 16},
        CalcCase{"PrefixNotMeasured", "&File", {0, 0, 100, 0}, DT_SINGLELINE, {0, 0, 32, 16}, 16},
        CalcCase{"NoPrefixMeasuresAmpersand", "&File", {0, 0, 100, 0}, DT_SINGLELINE | DT_NOPREFIX, {0, 0, 40, 16}, 16},
        CalcCase{"EllipsisNotWiderThanBox",
                 "abcdefghij",
                 {0, 0, 50, 0},
                 DT_SINGLELINE | DT_END_ELLIPSIS,
                 {0, 0, 48, 16},
                 16},
        CalcCase{"TrailingBreakAddsNoLine", "a\r\n", {0, 0, 100, 0}, 0, {0, 0, 8, 16}, 16}),
    [](const auto& info) { return std::string(info.param.name); });

struct BreakCase {
  const char* text;
  UINT format;
  int lines;
};

// CR LF counts as one break, and a lone CR or LF as one each. A break at the very end starts no
// further line, so "\n" alone is one line. The box is wide enough that no text wraps by itself.
TEST(DrawTextBreaks, LineBreakCharacters) {
  const BreakCase cases[] = {
      {"a\r\nb", 0, 2},
      {"a\nb", 0, 2},
      {"a\rb", 0, 2},
      {"a\n\nb", 0, 3},
      {"a\r\nb", DT_SINGLELINE, 1},
      {"a\nb", DT_SINGLELINE, 1},
      {"a\rb", DT_SINGLELINE, 1},
      {"a\r\n\r\nb", DT_WORDBREAK, 3},
      {"\n", 0, 1},
  };
  FixedMetricsCanvas dc;
  for (const BreakCase& c : cases) {
    RECT rect{0, 0, 200, 0};
    // Without external leading the height is 16 times the number of lines, so it serves as the
    // line count.
    const int height = DrawTextA(dc, c.text, -1, &rect, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.lines * 16) << "text " << ::testing::PrintToString(std::string(c.text));
  }
  // With DT_SINGLELINE the breaks are dropped, not drawn.
  RECT rect{0, 0, 200, 20};
  DrawTextA(dc, "a\r\nb", -1, &rect, DT_SINGLELINE);
  ASSERT_EQ(dc.texts().size(), 1u);
  EXPECT_EQ(dc.texts()[0].text, "ab");
}

TEST(DrawTextBreaks, SoftBreakDropsTheBlanksAndLeadingBlanksStay) {
  FixedMetricsCanvas dc;
  // 64 pixels hold eight characters, exactly "  aa bbb" with its two leading blanks. The three
  // blanks at the break belong to neither line: the first ends at 64 and the second starts at 0.
  RECT rect{0, 0, 64, 100};
  DrawTextA(dc, "  aa bbb   ccc", -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "  aa bbb");
  EXPECT_EQ(texts[0].rect, (RECT{0, 0, 64, 16}));
  EXPECT_EQ(texts[1].text, "ccc");
  EXPECT_EQ(texts[1].rect, (RECT{0, 16, 24, 32}));
}

// The underline is an index into the text as shown, after the ampersands are removed; -1 means no
// underline.
struct PrefixCase {
  const char* text;
  UINT format;
  const char* shown;
  int underline;
};

// A doubled ampersand shows as one and a single one marks the next character. "&&&x" is therefore
// a literal "&" followed by a marked x, at index 1. With nothing after it, as in "ab&", the
// ampersand vanishes. DT_HIDEPREFIX removes it but draws no underline.
TEST(DrawTextPrefix, AmpersandHandling) {
  const PrefixCase cases[] = {
      {"&File", 0, "File", 0},
      {"A&&B", 0, "A&B", -1},
      {"&&&x", 0, "&x", 1},
      {"ab&", 0, "ab", -1},
      {"E&xit", 0, "Exit", 1},
      {"&File", DT_NOPREFIX, "&File", -1},
      {"A&&B", DT_NOPREFIX, "A&&B", -1},
      {"&File", DT_HIDEPREFIX, "File", -1},
  };
  for (const PrefixCase& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, 200, 20};
    DrawTextA(dc, c.text, -1, &rect, DT_SINGLELINE | c.format);
    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_EQ(texts[0].text, c.shown) << c.text;
    EXPECT_EQ(texts[0].underline_index, c.underline) << c.text;
    // The width must come from the shown text, so a removed ampersand leaves no gap.
    EXPECT_EQ(texts[0].rect.right - texts[0].rect.left, 8 * static_cast<int>(std::strlen(c.shown))) << c.text;
  }
}

// The result is the distance from the top of the rectangle to the bottom of the text, not the text
// height alone. Centred in 100 pixels, a 16-pixel line starts at (100 - 16) / 2 = 42 and the
// result is 42 + 16 = 58; at the bottom it starts at 84 and the result is 100.
TEST(DrawTextResult, VerticalPlacementInTallRectangle) {
  struct Case {
    UINT format;
    int result;
    int top;
  } cases[] = {
      {DT_TOP, 16, 0},     {DT_SINGLELINE | DT_VCENTER, 58, 42}, {DT_SINGLELINE | DT_BOTTOM, 100, 84},
      {DT_VCENTER, 16, 0},  // ignored without DT_SINGLELINE
      {DT_BOTTOM, 16, 0},
  };
  for (const Case& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, 100, 100};
    EXPECT_EQ(DrawTextA(dc, "abc", -1, &rect, c.format), c.result) << c.format;
    ASSERT_EQ(dc.texts().size(), 1u);
    EXPECT_EQ(dc.texts()[0].rect.top, c.top) << c.format;
  }
}

TEST(DrawTextResult, ExternalLeadingSpacesDrawnLines) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 100, 100};
  // Lines are 16 + 2 = 18 apart, and the leading below the last one counts as well: 3 * 18 = 54.
  EXPECT_EQ(DrawTextA(dc, "a\nb\nc", -1, &rect, DT_EXTERNALLEADING), 54);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].rect.top, 18);
  EXPECT_EQ(texts[2].rect.top, 36);
}

TEST(DrawTextPlacement, HorizontalAlignmentPerLine) {
  FixedMetricsCanvas dc;
  RECT rect{10, 0, 110, 100};
  // Each line is aligned by its own width within the 100 pixels from 10 to 110. Centred, the
  // 32-pixel line starts at 44 and the 16-pixel one at 52; right-aligned, they start at 78 and 94.
  // The records of both calls follow each other in one list.
  DrawTextA(dc, "abcd\nab", -1, &rect, DT_CENTER);
  DrawTextA(dc, "abcd\nab", -1, &rect, DT_RIGHT);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].rect.left, 10 + (100 - 32) / 2);
  EXPECT_EQ(texts[1].rect.left, 10 + (100 - 16) / 2);
  EXPECT_EQ(texts[2].rect.left, 110 - 32);
  EXPECT_EQ(texts[3].rect.left, 110 - 16);
}

TEST(DrawTextPlacement, ClipsToTheRectangleUnlessNoClip) {
  FixedMetricsCanvas dc;
  RECT rect{10, 10, 30, 30};
  DrawTextA(dc, "abcdefgh", -1, &rect, DT_SINGLELINE);
  DrawTextA(dc, "abcdefgh", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].clip, rect);
  // With DT_NOCLIP the clip is the whole surface of the canvas.
  EXPECT_EQ(texts[1].clip, (RECT{0, 0, 640, 480}));
  // The pixels past the rectangle stay white only in the clipped case: check the clipped draw.
  FixedMetricsCanvas fresh;
  DrawTextA(fresh, "abcdefgh", -1, &rect, DT_SINGLELINE);
  // The text is 64 pixels wide and runs from 10 to 74, so x = 40 lies within it but past the right
  // edge at 30.
  EXPECT_EQ(GetPixel(fresh, 40, 20), RGB(255, 255, 255));
}

TEST(DrawTextPlacement, EditControlSkipsPartlyVisibleLastLine) {
  FixedMetricsCanvas dc;
  // Forty pixels hold two lines and half of a third, which would run from 32 to 48. DT_EDITCONTROL
  // leaves that line out; otherwise it is drawn and only clipped.
  RECT rect{0, 0, 100, 40};
  DrawTextA(dc, "a\nb\nc", -1, &rect, DT_EDITCONTROL);
  EXPECT_EQ(dc.texts().size(), 2u);
  // The records add up over calls, so they are cleared before the second count.
  dc.clear();
  DrawTextA(dc, "a\nb\nc", -1, &rect, 0);
  EXPECT_EQ(dc.texts().size(), 3u);
}

// In 50 pixels six characters fit: three letters and the dots. At 60 there would be room for "abc
// ...", but the blank before the dots is dropped. The path needs 15 * 8 = 120 pixels, so at 100
// its start gives way and the file name stays: "...\\file.txt" takes 96. Wrapped text gets dots
// only where lines are left over: at a height of 32 both lines fit, at 16 the first one ends in
// dots.
TEST(DrawTextEllipsis, EndPathAndWrapped) {
  struct Case {
    const char* text;
    int width;
    int height;
    UINT format;
    std::vector<std::string> shown;
  } cases[] = {
      {"abcdefghij", 50, 20, DT_SINGLELINE | DT_END_ELLIPSIS, {"abc..."}},
      {"abcdefghij", 80, 20, DT_SINGLELINE | DT_END_ELLIPSIS, {"abcdefghij"}},
      {"abc defghij", 60, 20, DT_SINGLELINE | DT_END_ELLIPSIS, {"abc..."}},
      {"C:\\dir\\file.txt", 100, 20, DT_SINGLELINE | DT_PATH_ELLIPSIS, {"...\\file.txt"}},
      {"C:\\dir\\file.txt", 120, 20, DT_SINGLELINE | DT_PATH_ELLIPSIS, {"C:\\dir\\file.txt"}},
      {"aaa bbb ccc ddd", 60, 32, DT_WORDBREAK | DT_END_ELLIPSIS, {"aaa bbb", "ccc ddd"}},
      {"aaa bbb ccc ddd", 60, 16, DT_WORDBREAK | DT_END_ELLIPSIS, {"aaa..."}},
  };
  for (const auto& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, c.width, c.height};
    DrawTextA(dc, c.text, -1, &rect, c.format | DT_NOPREFIX);
    std::vector<std::string> shown;
    for (const auto& t : dc.texts()) shown.push_back(t.text);
    EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
  }
}

TEST(DrawTextEllipsis, ModifyStringWritesBackOnlyThroughDrawTextEx) {
  FixedMetricsCanvas dc;
  const char original[] = "abcdefghij";
  // The spare room is for an ellipsis written back into the caller's buffer, which can make the
  // text longer than it was.
  char buffer[sizeof(original) + 4];
  std::strcpy(buffer, original);
  RECT rect{0, 0, 50, 20};
  // The plain call comes first because the extended one changes the buffer, after which the
  // comparison with the original would mean nothing.
  DrawTextA(dc, buffer, -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(buffer, original);
  DrawTextExA(dc, buffer, -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(buffer, "abc...");
}

TEST(DrawTextState, UsesFontColoursAndBackgroundMode) {
  FixedMetricsCanvas dc;
  SetTextColor(dc, RGB(0, 0, 128));
  SetBkColor(dc, RGB(255, 255, 215));
  RECT rect{0, 0, 100, 20};
  DrawTextA(dc, "ab", -1, &rect, DT_SINGLELINE);  // OPAQUE is the default
  // Each record keeps the mode in force when its text was drawn, so changing it here must not
  // alter the first.
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, "ab", -1, &rect, DT_SINGLELINE);
  const auto texts = dc.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text_colour, RGB(0, 0, 128));
  EXPECT_EQ(texts[0].back_mode, OPAQUE);
  EXPECT_EQ(texts[1].back_mode, TRANSPARENT);
}

// A missing DC, rectangle or text gives 0, even with a positive count beside the null text.
TEST(DrawTextFailure, NullArguments) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawTextA(nullptr, "a", -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(dc, "a", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(dc, nullptr, 3, &rect, 0), 0);
  // A count shorter than the text measures only that part; embedded zeros are characters.
  RECT calc{0, 0, 100, 0};
  // Two characters of 8 pixels: the right edge is 16, not the 48 of the whole string.
  DrawTextA(dc, "abcdef", 2, &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.right, 16);
}

}  // namespace

// A word too wide for the box is cut after its last character that fits, on every line of it
// (8-pixel characters: 37 to a 300-pixel line), losing no character; leading blanks and an
// expanded tab take their room on the first line only.
TEST(DrawTextPlacement, EditControlCutsALongWordIntoFullLines) {
  struct Case {
    std::string text;
    UINT extra;
    size_t first_line;
  } cases[] = {
      {std::string(1000, 'w'), 0, 37},
      {"  " + std::string(1000, 'w'), 0, 37},              // the blanks stay on the first line
      {"\t" + std::string(1000, 'w'), DT_EXPANDTABS, 29},  // after the tab, at 64: 29 characters
  };
  for (const Case& c : cases) {
    FixedMetricsCanvas dc;
    // Tall enough for all the lines, since DT_EDITCONTROL would leave out one that did not fit
    // completely.
    RECT rect{0, 0, 300, 100000};
    DrawTextA(dc, c.text.data(), static_cast<int>(c.text.size()), &rect,
              DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | c.extra);
    const auto texts = dc.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text.size(), c.first_line) << c.text.size();
    size_t total = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      total += texts[i].text.size();
      // The first line has its own expected length and the last holds what is left over, so only
      // those between must be full. For 1000 letters that is 27 lines of 37 and a last line of
      // one.
      if (i > 0 && i + 1 < texts.size()) {
        EXPECT_EQ(texts[i].text.size(), 37u) << "line " << i;
      }
      EXPECT_GE(texts[i].text.size(), 1u);
    }
    // An expanded tab is room between the pieces drawn, not a character of them.
    const auto tabs = static_cast<size_t>(std::count(c.text.begin(), c.text.end(), '\t'));
    EXPECT_EQ(total, c.text.size() - tabs);
    RECT measured{0, 0, 300, 0};
    DrawTextA(dc, c.text.data(), static_cast<int>(c.text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | c.extra);
    // Measuring has to break the text exactly where drawing does. Each line here is drawn as one
    // piece, so the number of records is the number of lines: 28 of them measure 448 pixels.
    EXPECT_EQ(measured.bottom, static_cast<LONG>(16 * texts.size()));
  }
}
