// DrawText against its documented rules, on the fixed-metrics DC where every position can be
// predicted: the DT_CALCRECT rectangle, return values, line breaking, the prefix character,
// vertical placement, clipping, tabs and the end ellipsis.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

// ---- DT_CALCRECT: left and top stay, right and bottom are rewritten, nothing is drawn ----

struct CalcCase {
  const char* name;
  const char* text;
  RECT in;
  UINT format;
  RECT expected;
};

class CalcRect : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalcRect, MeasuresWithoutDrawing) {
  const CalcCase& c = GetParam();
  FixedMetricsCanvas dc;
  RECT rect = c.in;
  const int height = DrawTextA(dc, c.text, -1, &rect, c.format | DT_CALCRECT);
  EXPECT_EQ(rect, c.expected);
  EXPECT_EQ(height, rect.bottom - rect.top) << "the result is the height of the text";
  EXPECT_TRUE(dc.texts().empty()) << "DT_CALCRECT draws nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CalcRect,
    ::testing::Values(
        // One line: the width of the line, narrower or wider than what came in.
        CalcCase{"SingleLineWiderThanTheBoxGrows", "abcdefghijkl", {4, 6, 20, 8}, DT_SINGLELINE, {4, 6, 100, 22}},
        CalcCase{
            "SingleLineWinsOverWordBreak", "aaa bbb ccc", {0, 0, 40, 0}, DT_SINGLELINE | DT_WORDBREAK, {0, 0, 88, 16}},
        CalcCase{"SingleLineDropsTheBreaks", "ab\r\ncd\ne", {0, 0, 10, 0}, DT_SINGLELINE, {0, 0, 40, 16}},
        CalcCase{
            "SingleLineWithExternalLeading", "abc", {0, 0, 100, 0}, DT_SINGLELINE | DT_EXTERNALLEADING, {0, 0, 24, 18}},
        // Wrapped: the incoming width is the wrap width; right becomes the widest line.
        CalcCase{"WrappedTextThatFitsShrinks", "ab cd", {0, 0, 200, 0}, DT_WORDBREAK, {0, 0, 40, 16}},
        CalcCase{"ExactFitStaysOnOneLine", "aaa bbb", {0, 0, 56, 0}, DT_WORDBREAK, {0, 0, 56, 16}},
        CalcCase{"OnePixelShortWraps", "aaa bbb", {0, 0, 55, 0}, DT_WORDBREAK, {0, 0, 24, 32}},
        CalcCase{"WidestWrappedLineSetsTheRight", "a bbbbb cc", {0, 0, 48, 0}, DT_WORDBREAK, {0, 0, 40, 48}},
        CalcCase{"SoftAndHardBreaksTogether", "aaa bbb\nccc", {0, 0, 40, 0}, DT_WORDBREAK, {0, 0, 24, 48}},
        CalcCase{"ZeroWidthPutsEachWordOnItsLine", "ab cde f", {10, 10, 10, 0}, DT_WORDBREAK, {10, 10, 34, 58}},
        CalcCase{
            "WrappedWithExternalLeading", "aaa bbb", {0, 0, 40, 0}, DT_WORDBREAK | DT_EXTERNALLEADING, {0, 0, 24, 36}},
        // Hard breaks without DT_WORDBREAK: every line unwrapped, the widest counts.
        CalcCase{"HardLinesTakeTheWidest", "abc\r\nabcdef\nab", {0, 0, 10, 0}, 0, {0, 0, 48, 48}},
        CalcCase{"VerticalFlagsNeedSingleLine", "a\nb", {0, 0, 100, 100}, DT_VCENTER, {0, 0, 8, 32}},
        // The prefix character is neither drawn nor measured.
        CalcCase{"DoubledAmpersandIsOneCharacter", "A&&B", {0, 0, 100, 0}, DT_SINGLELINE, {0, 0, 24, 16}},
        CalcCase{"TripleAmpersand", "&&&x", {0, 0, 100, 0}, DT_SINGLELINE, {0, 0, 16, 16}},
        CalcCase{"NoPrefixMeasuresEveryAmpersand", "A&&B", {0, 0, 100, 0}, DT_SINGLELINE | DT_NOPREFIX, {0, 0, 32, 16}},
        CalcCase{"WrapDecidesOnTheShownText", "&aaa &bbb", {0, 0, 56, 0}, DT_WORDBREAK, {0, 0, 56, 16}},
        CalcCase{
            "TabsExpandToEightAverageWidths", "a\tb", {0, 0, 10, 0}, DT_SINGLELINE | DT_EXPANDTABS, {0, 0, 72, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcRectEmptyText, KeepsTheCornerAndHasNoWidth) {
  // Whether an empty text is one line high or none differs between versions; both are allowed,
  // but the width is none, the corner stays and the result matches the rectangle.
  for (UINT format : {0u, static_cast<UINT>(DT_SINGLELINE), static_cast<UINT>(DT_WORDBREAK),
                      static_cast<UINT>(DT_SINGLELINE | DT_VCENTER)}) {
    FixedMetricsCanvas dc;
    RECT rect{7, 9, 90, 90};
    const int height = DrawTextA(dc, "", -1, &rect, format | DT_CALCRECT);
    EXPECT_EQ(rect.left, 7) << format;
    EXPECT_EQ(rect.top, 9) << format;
    EXPECT_EQ(rect.right, 7) << format;
    EXPECT_TRUE(rect.bottom == 9 || rect.bottom == 9 + kLine) << format << ": " << rect;
    EXPECT_EQ(height, rect.bottom - rect.top) << format;
  }
}

// The usual idiom measures with a copy of the rectangle and then draws: the measured box must
// be the box that is drawn, line for line.
TEST(CalcRectAndDraw, MeasureThenDrawAgree) {
  const char* texts[] = {"abc",
                         "aaa bbb ccc ddd",
                         "a\nbb\n\nccc",
                         "  lead and trail",
                         "averyveryverylongword and more",
                         "&File && more",
                         "tab\tbed",
                         "x"};
  const UINT formats[] = {0,
                          DT_SINGLELINE,
                          DT_WORDBREAK,
                          DT_WORDBREAK | DT_EDITCONTROL,
                          DT_WORDBREAK | DT_EXTERNALLEADING,
                          DT_SINGLELINE | DT_END_ELLIPSIS,
                          DT_EXPANDTABS,
                          DT_WORDBREAK | DT_NOPREFIX};
  for (const char* text : texts)
    for (UINT format : formats)
      for (int width : {0, 30, 57, 200}) {
        FixedMetricsCanvas dc;
        RECT measured{20, 10, 20 + width, 10};
        const int calculated = DrawTextA(dc, text, -1, &measured, format | DT_CALCRECT);
        RECT box{20, 10, 20 + width, 2000};
        const int drawn = DrawTextA(dc, text, -1, &box, format);
        const std::string where =
            std::string("\"") + text + "\" format " + std::to_string(format) + " width " + std::to_string(width);
        EXPECT_EQ(drawn, calculated) << where;
        int right = measured.left;
        for (const auto& run : dc.texts()) {
          right = std::max<int>(right, run.rect.right);
          EXPECT_GE(run.rect.top, measured.top) << where;
          EXPECT_LE(run.rect.bottom, measured.bottom) << where;
          EXPECT_GE(run.rect.left, measured.left) << where;
        }
        if (!dc.texts().empty()) {
          EXPECT_EQ(right, measured.right) << where;
        }
      }
}

// ---- return value and vertical placement ----

TEST(Placement, VerticalFlagsAndTheResult) {
  struct Case {
    const char* text;
    RECT rect;
    UINT format;
    std::vector<LONG> tops;  // of each drawn line
    int result;
  } cases[] = {
      // Without DT_SINGLELINE the vertical flags are ignored: lines start at the top.
      {"a\nb", {0, 0, 100, 100}, DT_VCENTER, {0, 16}, 32},
      {"a\nb", {0, 0, 100, 100}, DT_BOTTOM, {0, 16}, 32},
      {"aaa bbb", {0, 0, 40, 100}, DT_WORDBREAK | DT_VCENTER, {0, 16}, 32},
      // With it: centred at top + (height - line) / 2, or at the bottom; the result is the
      // offset from the top to the bottom of the text.
      {"a\nb", {0, 0, 100, 100}, DT_SINGLELINE | DT_VCENTER, {42}, 58},
      {"abc", {0, 20, 100, 60}, DT_SINGLELINE | DT_VCENTER, {32}, 28},
      {"abc", {0, 20, 100, 60}, DT_SINGLELINE | DT_BOTTOM, {44}, 40},
      {"abc", {0, 20, 100, 60}, DT_SINGLELINE, {20}, 16},
      // External leading is part of the line.
      {"abc", {0, 0, 100, 100}, DT_SINGLELINE | DT_VCENTER | DT_EXTERNALLEADING, {41}, 59},
      {"abc", {0, 0, 100, 100}, DT_SINGLELINE | DT_BOTTOM | DT_EXTERNALLEADING, {82}, 100},
      {"a\nb\nc", {0, 5, 100, 100}, DT_EXTERNALLEADING, {5, 23, 41}, 54},
  };
  for (const auto& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect = c.rect;
    EXPECT_EQ(DrawTextA(dc, c.text, -1, &rect, c.format), c.result) << c.text << " " << c.format;
    std::vector<LONG> tops;
    for (const auto& run : dc.texts()) tops.push_back(run.rect.top);
    EXPECT_EQ(tops, c.tops) << c.text << " " << c.format;
    EXPECT_EQ(rect, c.rect) << "drawing leaves the rectangle alone";
  }
}

TEST(Placement, FailureIsZero) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawTextA(nullptr, "a", -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(dc, "a", -1, nullptr, DT_CALCRECT), 0);
  EXPECT_EQ(DrawTextA(dc, nullptr, -1, &rect, 0), 0);
  HDC gone = zqw::CreateFixedMetricsDC();
  DeleteDC(gone);
  EXPECT_EQ(DrawTextA(gone, "a", -1, &rect, 0), 0) << "a deleted DC";
}

// ---- text wider than the rectangle, and clipping ----

TEST(Clipping, TextWiderThanTheBoxIsClippedNotShortened) {
  const RECT box{10, 10, 50, 30};
  FixedMetricsCanvas clipped;
  RECT rect = box;
  DrawTextA(clipped, "abcdefghij", -1, &rect, DT_SINGLELINE);
  ASSERT_EQ(clipped.texts().size(), 1u);
  EXPECT_EQ(clipped.texts()[0].text, "abcdefghij") << "no ellipsis was asked for";
  EXPECT_EQ(clipped.texts()[0].rect, (RECT{10, 10, 90, 26}));
  EXPECT_EQ(GetPixel(clipped, 44, 18), RGB(0, 0, 0)) << "inside: the sixth glyph";
  EXPECT_EQ(GetPixel(clipped, 60, 18), RGB(255, 255, 255)) << "outside: clipped away";

  FixedMetricsCanvas unclipped;
  rect = box;
  DrawTextA(unclipped, "abcdefghij", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(GetPixel(unclipped, 60, 18), RGB(0, 0, 0)) << "DT_NOCLIP draws past the box";

  // Wrapped text with a word too long for the box: the word overflows on its own line.
  FixedMetricsCanvas wrapped;
  rect = RECT{0, 0, 40, 100};
  DrawTextA(wrapped, "ab cdefghijkl mn", -1, &rect, DT_WORDBREAK);
  EXPECT_EQ(wrapped.shown(), (std::vector<std::string>{"ab", "cdefghijkl", "mn"}));
}

// Regression: with DT_EDITCONTROL in a box narrower than one character, a word cut after its
// last character carried the blank after it into the next line (" c"), making that line a
// character wider than its text.
TEST(WordBreak, EditControlCutAtTheEndOfAWordDropsTheBlankAfterIt) {
  for (const char* text : {"ab cd", "ab   cd"}) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, 5, 100};
    DrawTextA(dc, text, -1, &rect, DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(dc.shown(), (std::vector<std::string>{"a", "b", "c", "d"})) << text;
    RECT measured{0, 0, 5, 0};
    EXPECT_EQ(DrawTextA(dc, text, -1, &measured, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT), 4 * kLine) << text;
    EXPECT_EQ(measured.right, kAdvance) << text;
  }
}

TEST(Clipping, TheBoxIsIntersectedWithTheDCsClip) {
  FixedMetricsCanvas dc;
  SaveDC(dc);
  IntersectClipRect(dc, 0, 0, 30, 100);
  RECT rect{10, 10, 60, 30};
  DrawTextA(dc, "abcdef", -1, &rect, DT_SINGLELINE);
  DrawTextA(dc, "abcdef", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  const auto runs = dc.texts();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].clip, (RECT{10, 10, 30, 30}));
  EXPECT_EQ(runs[1].clip, (RECT{0, 0, 30, 100})) << "DT_NOCLIP drops the box, never the DC's clip";
  RestoreDC(dc, -1);  // GetPixel answers only inside the clip
  EXPECT_EQ(GetPixel(dc, 26, 18), RGB(0, 0, 0)) << "the third glyph, inside both";
  EXPECT_EQ(GetPixel(dc, 36, 18), RGB(255, 255, 255)) << "inside the box, outside the DC's clip";
}

// ---- the prefix character ----

TEST(Prefix, ShownTextAndUnderlineLineByLine) {
  struct Shown {
    std::string text;
    int underline;
    bool operator==(const Shown& other) const { return text == other.text && underline == other.underline; }
  };
  struct Case {
    const char* text;
    UINT format;
    int width;
    std::vector<Shown> lines;
  } cases[] = {
      {"&File", DT_SINGLELINE, 200, {{"File", 0}}},
      {"A&&B", DT_SINGLELINE, 200, {{"A&B", -1}}},
      {"&&&x", DT_SINGLELINE, 200, {{"&x", 1}}},
      {"x&&&y", DT_SINGLELINE, 200, {{"x&y", 2}}},
      {"&File", DT_SINGLELINE | DT_NOPREFIX, 200, {{"&File", -1}}},
      {"A&&B", DT_SINGLELINE | DT_NOPREFIX, 200, {{"A&&B", -1}}},
      {"A&bc&&d", DT_SINGLELINE | DT_HIDEPREFIX, 200, {{"Abc&d", -1}}},
      // The underline follows its character onto its line.
      {"a\n&b", 0, 200, {{"a", -1}, {"b", 0}}},
      {"aaa b&bb", DT_WORDBREAK, 40, {{"aaa", -1}, {"bbb", 1}}},
      {"a\r\n&b", DT_SINGLELINE, 200, {{"ab", 1}}},
      // An underlined character the ellipsis cuts off is not underlined elsewhere.
      {"&abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 50, {{"abc...", 0}}},
      {"abcdefg&hij", DT_SINGLELINE | DT_END_ELLIPSIS, 50, {{"abc...", -1}}},
  };
  for (const auto& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, c.width, 100};
    DrawTextA(dc, c.text, -1, &rect, c.format);
    std::vector<Shown> lines;
    for (const auto& run : dc.texts()) {
      lines.push_back({run.text, run.underline_index});
      EXPECT_EQ(run.rect.right - run.rect.left, kAdvance * static_cast<int>(run.text.size()))
          << c.text << ": the '&' takes no room";
    }
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << c.text << " line " << i;
      EXPECT_EQ(lines[i].underline, c.lines[i].underline) << c.text << " line " << i;
    }
  }
}

// Regression: on wrapped text the last visible line gets the ellipsis; an underline of a
// character the ellipsis replaced stayed at its index and so underlined a dot.
TEST(Prefix, WrappedEllipsisDoesNotMoveTheUnderlineOntoADot) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 40, 16};
  DrawTextA(dc, "aa&a bbb", -1, &rect, DT_WORDBREAK | DT_END_ELLIPSIS);
  const auto runs = dc.texts();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "aa...");
  EXPECT_EQ(runs[0].underline_index, -1) << "the underlined 'a' is not shown";
  dc.clear();
  DrawTextA(dc, "&aaa bbb", -1, &rect, DT_WORDBREAK | DT_END_ELLIPSIS);
  ASSERT_EQ(dc.texts().size(), 1u);
  EXPECT_EQ(dc.texts()[0].underline_index, 0) << "a shown underline stays";
}

// ---- tabs ----

TEST(Tabs, StopsFromTheDefaultTheFormatAndTheParameters) {
  struct Case {
    const char* text;
    UINT format;
    int tab_length;  // DRAWTEXTPARAMS.iTabLength, 0 = none given
    std::vector<LONG> lefts;
  } cases[] = {
      {"a\tb", DT_EXPANDTABS, 0, {0, 64}},
      {"a\t\tb", DT_EXPANDTABS, 0, {0, 128}},
      {"abcdefghi\tx", DT_EXPANDTABS, 0, {0, 128}},
      // Bits 8 to 15 hold the stop in average widths; they are not flags then (4 << 8 would
      // read as DT_CALCRECT and draw nothing).
      {"a\tb", DT_EXPANDTABS | DT_TABSTOP | (4u << 8), 0, {0, 32}},
      {"a\tb", DT_EXPANDTABS, 2, {0, 16}},
  };
  for (const auto& c : cases) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, 300, 20};
    std::string text = c.text;
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), c.tab_length, 0, 0, 0};
    DrawTextExA(dc, text.data(), -1, &rect, c.format | DT_SINGLELINE, c.tab_length ? &params : nullptr);
    std::vector<LONG> lefts;
    for (const auto& run : dc.texts()) lefts.push_back(run.rect.left);
    EXPECT_EQ(lefts, c.lefts) << c.text << " format " << c.format;
  }
}

// ---- the end ellipsis ----

// Against a plain model: the whole text when it fits, otherwise the longest beginning that
// still fits with "..." after it.
TEST(EndEllipsis, LongestBeginningThatFitsWithTheDots) {
  const std::string text = "abcdefghij";  // 80 pixels
  for (int width = 24; width <= 100; ++width) {
    FixedMetricsCanvas dc;
    RECT rect{0, 0, width, 20};
    DrawTextA(dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    const std::string expected =
        width >= 80 ? text : text.substr(0, static_cast<size_t>((width - 24) / kAdvance)) + "...";
    ASSERT_EQ(dc.shown(), std::vector<std::string>{expected}) << "width " << width;
    RECT measured{0, 0, width, 0};
    DrawTextA(dc, text.c_str(), -1, &measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(measured.right, kAdvance * static_cast<int>(expected.size())) << "width " << width;
    EXPECT_LE(measured.right, width) << "never wider than the box";
  }
}

TEST(EndEllipsis, TheCallersTextIsLeftAloneWithoutModifyString) {
  char text[] = "abcdefghij";
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 50, 20};
  DrawTextExA(dc, text, -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS, nullptr);
  DrawTextExA(dc, text, -1, &rect, DT_SINGLELINE | DT_PATH_ELLIPSIS, nullptr);
  EXPECT_STREQ(text, "abcdefghij");
}

// Regression: DT_MODIFYSTRING wrote the first displayed line back even when nothing had been
// shortened, so a text with line breaks lost everything after its first line.
TEST(EndEllipsis, ModifyStringLeavesATextThatFitsAsItIs) {
  FixedMetricsCanvas dc;
  char lines[32] = "one\ntwo\r\nthree";
  RECT rect{0, 0, 300, 100};
  DrawTextExA(dc, lines, -1, &rect, DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(lines, "one\ntwo\r\nthree");
  EXPECT_EQ(dc.shown(), (std::vector<std::string>{"one", "two", "three"}));
  char path[32] = "C:\\dir\\file.txt";
  DrawTextExA(dc, path, -1, &rect, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(path, "C:\\dir\\file.txt");
}

// Regression: DT_MODIFYSTRING acted with DT_WORD_ELLIPSIS too; it is documented to have no
// effect unless DT_END_ELLIPSIS or DT_PATH_ELLIPSIS is given.
TEST(EndEllipsis, ModifyStringNeedsTheEndOrPathEllipsis) {
  FixedMetricsCanvas dc;
  RECT rect{0, 0, 50, 20};
  char word[32] = "abcdefghij";
  DrawTextExA(dc, word, -1, &rect, DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(word, "abcdefghij");
  char plain[32] = "abcdefghij";
  DrawTextExA(dc, plain, -1, &rect, DT_SINGLELINE | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(plain, "abcdefghij");
  char end[32] = "abcdefghij";
  DrawTextExA(dc, end, -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(end, "abc...");
}

TEST(EndEllipsis, ModifyStringStaysWithinFourExtraCharacters) {
  // The buffer has room for the text and four more characters, and not one byte beyond.
  struct Case {
    const char* text;
    int count;
    int width;
    UINT ellipsis;
  } cases[] = {
      {"a", 1, 4, DT_END_ELLIPSIS},
      {"ab", 2, 0, DT_END_ELLIPSIS},
      {"a\\b", 3, 4, DT_PATH_ELLIPSIS},
      {"abcdefghij", 3, 10, DT_END_ELLIPSIS},  // a count shorter than the text
  };
  for (const auto& c : cases) {
    std::vector<char> buffer(static_cast<size_t>(c.count) + 4 + 16, '#');
    std::memcpy(buffer.data(), c.text, static_cast<size_t>(c.count));  // counted, not terminated
    FixedMetricsCanvas dc;
    RECT rect{0, 0, c.width, 20};
    DrawTextExA(dc, buffer.data(), c.count, &rect, DT_SINGLELINE | DT_MODIFYSTRING | c.ellipsis, nullptr);
    for (size_t i = static_cast<size_t>(c.count) + 4; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], '#') << c.text << ": byte " << i << " was written";
    EXPECT_NE(std::string(buffer.data(), static_cast<size_t>(c.count) + 4).find("..."), std::string::npos)
        << c.text << ": the shortened text was written back";
  }
}

}  // namespace
