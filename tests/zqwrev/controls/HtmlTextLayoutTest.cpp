// DrawHtmlText's layout on the fixed-metrics context (8-pixel characters and spaces, 16-pixel
// lines): where each word is drawn, the measured rectangle and the result, for each case both
// measured and drawn, so the two modes are seen to agree.
#include "FixedMetricsFixture.h"

namespace html_test {
namespace {

// Checks DrawHtmlText against pixel positions worked out by hand from 8-pixel characters and
// 16-pixel lines. The rows of three tables go through one parameterised test, which draws the
// text, then measures it, and expects the same result from both. The tests after the tables call
// DrawHtmlText directly, because they need arguments the fixture's helpers do not offer: null
// pointers, explicit lengths, no rectangle, or a chosen height. In each row the result is the top
// of the last line relative to the area, so it equals the measured bottom less 16.
struct LayoutCase {
  const char* name;
  const char* text;
  UINT format;
  int width;
  std::vector<std::string> words;  // "text@x,y" relative to the area
  LONG right;                      // measured, relative to the area's left
  LONG bottom;                     // measured, relative to the area's top
  int result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HtmlTextLayout : public FixedMetricsFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Rows leave DT_CALCRECT out of their format: Draw masks it off and Measure adds it, so one row
// serves both modes.
TEST_P(HtmlTextLayout, PlacesEveryWordAndMeasuresTheArea) {
  const LayoutCase& c = GetParam();
  // No row expects -1, so the value cannot pass for a real result.
  int drawn_result = -1;
  EXPECT_EQ(Places(Draw(c.text, c.format, c.width, &drawn_result)), c.words);
  EXPECT_EQ(drawn_result, c.result);
  const Measured m = Measure(c.text, c.format, c.width);
  EXPECT_EQ(m.right, c.right);
  EXPECT_EQ(m.bottom, c.bottom);
  EXPECT_EQ(m.result, c.result);
}

constexpr UINT kWrap = DT_WORDBREAK;
constexpr UINT kListFlags = DT_WORDBREAK | DT_EXTERNALLEADING;  // what the list control passes

// A paragraph moves down a line and a half, 16 + 8 = 24, which puts the third paragraph at 48. At
// the very start of the text it adds nothing, yet a single space before it is enough to make it
// count. Empty text still measures one line high, with width 0. With DT_SINGLELINE the break
// itself is ignored but the spaces around it still vanish, so b follows at 8 and not at 16.
const LayoutCase kEmptyAndBreaks[] = {
    {"empty", "", kWrap, 400, {}, 0, 16, 0},
    {"whitespace_only", " \t\r\n ", kWrap, 400, {}, 0, 16, 0},
    {"line_break", "a<br>b", kWrap, 400, {"a@0,0", "b@0,16"}, 8, 32, 16},
    {"line_break_with_slash", "a<br/>b", kWrap, 400, {"a@0,0", "b@0,16"}, 8, 32, 16},
    {"line_break_first", "<br>a", kWrap, 400, {"a@0,16"}, 8, 32, 16},
    {"external_leading_is_not_line_height", "a<br>b", kListFlags, 400, {"a@0,0", "b@0,16"}, 8, 32, 16},
    {"whitespace_around_break_vanishes", "a <br>\n b", kWrap, 400, {"a@0,0", "b@0,16"}, 8, 32, 16},
    {"paragraph_first_adds_nothing", "<p>a", kWrap, 400, {"a@0,0"}, 8, 16, 0},
    {"paragraph_after_leading_space", " <p>a", kWrap, 400, {"a@0,24"}, 8, 40, 24},
    {"paragraph_after_word", "x<p>a", kWrap, 400, {"x@0,0", "a@0,24"}, 8, 40, 24},
    {"paragraphs", "a<p>b<P>c", kWrap, 400, {"a@0,0", "b@0,24", "c@0,48"}, 8, 64, 48},
    {"closing_block_tags_do_nothing", "a</p>b</br>c", kWrap, 400, {"a@0,0", "b@8,0", "c@16,0"}, 24, 16, 0},
    {"single_line_ignores_breaks", "a<br>b<p>c", DT_SINGLELINE, 400, {"a@0,0", "b@8,0", "c@16,0"}, 24, 16, 0},
    {"single_line_still_drops_space_at_breaks", "a <br> b", DT_SINGLELINE | kWrap, 400, {"a@0,0", "b@8,0"}, 16, 16, 0},
};
// The row's name becomes part of the test's name, so it must be unique within its table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Breaks, HtmlTextLayout, ::testing::ValuesIn(kEmptyAndBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of whitespace counts as one 8-pixel space before a word and as nothing at the end of the
// text. In "a<br />b" the space splits the would-be tag into two words: "<br" takes 8 to 32, the
// space ends at 40, and "/>b" ends at 64.
const LayoutCase kWordsAndSpaces[] = {
    {"one_space_for_a_run", "a   b", kWrap, 400, {"a@0,0", "b@16,0"}, 24, 16, 0},
    {"tab_and_line_feed_are_one_space", "a\t\nb", kWrap, 400, {"a@0,0", "b@16,0"}, 24, 16, 0},
    {"leading_whitespace_is_one_space", "\n\n a", kWrap, 400, {"a@8,0"}, 16, 16, 0},
    {"trailing_whitespace_is_nothing", "a   ", kWrap, 400, {"a@0,0"}, 8, 16, 0},
    {"entities_are_literal", "&amp; &", kWrap, 400, {"&amp;@0,0", "&@48,0"}, 56, 16, 0},
    {"unknown_tag_is_text", "<xyz>q</xyz>r", kWrap, 400, {"<xyz>@0,0", "q@40,0", "r@48,0"}, 56, 16, 0},
    {"spaced_slash_is_no_break", "a<br />b", kWrap, 400, {"a@0,0", "<br@8,0", "/>b@40,0"}, 64, 16, 0},
    {"centre_and_right_are_dropped", "a b", DT_CENTER | kWrap, 400, {"a@0,0", "b@16,0"}, 24, 16, 0},
    {"right_is_dropped", "a", DT_RIGHT | DT_SINGLELINE, 400, {"a@0,0"}, 8, 16, 0},
};
INSTANTIATE_TEST_SUITE_P(Words, HtmlTextLayout, ::testing::ValuesIn(kWordsAndSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A line may fill the width exactly: "aa bb" takes 16 + 8 + 16 = 40 and stays whole at width 40. A
// word wider than the area raises the limit for what follows: after "abcdef" it is 48, so "ab cd"
// (40) fits on one line although the area is 24 wide, while "ef" would end at 64 and wraps. Words
// joined only by tags offer no place to break, so c may run past the edge.
const LayoutCase kWrapping[] = {
    {"wraps_at_the_width", "aa bb cc", kWrap, 40, {"aa@0,0", "bb@24,0", "cc@0,16"}, 40, 32, 16},
    {"glued_run_never_breaks", "a<b>b</b>c", kWrap, 16, {"a@0,0", "b@8,0", "c@16,0"}, 24, 16, 0},
    {"glued_run_wraps_as_a_whole_only_at_its_space",
     "x a<b>b</b>c",
     kWrap,
     16,
     {"x@0,0", "a@0,16", "b@8,16", "c@16,16"},
     24,
     32,
     16},
    {"wide_word_starts_a_line_and_overflows", "ab abcdef", kWrap, 24, {"ab@0,0", "abcdef@0,16"}, 48, 32, 16},
    {"wide_word_widens_the_rest",
     "abcdef ab cd ef",
     kWrap,
     24,
     {"abcdef@0,0", "ab@0,16", "cd@24,16", "ef@0,32"},
     48,
     48,
     32},
    {"wide_first_word_stays_on_the_first_line", "abcdef", kWrap, 24, {"abcdef@0,0"}, 48, 16, 0},
    {"negative_width_is_zero", "ab cd", kWrap, -10, {"ab@0,0", "cd@0,16"}, 16, 32, 16},
    {"without_word_break_one_line", "aaa bbb ccc", 0, 16, {"aaa@0,0", "bbb@32,0", "ccc@64,0"}, 88, 16, 0},
    {"without_word_break_widest_line", "aaa bbb<br>c", 0, 16, {"aaa@0,0", "bbb@32,0", "c@0,16"}, 56, 32, 16},
    {"widest_line_not_last", "aaaa<br>b", kWrap, 400, {"aaaa@0,0", "b@0,16"}, 32, 32, 16},
    {"wrap_drops_the_space", "aa bb", kWrap, 24, {"aa@0,0", "bb@0,16"}, 16, 32, 16},
};
INSTANTIATE_TEST_SUITE_P(Wrapping, HtmlTextLayout, ::testing::ValuesIn(kWrapping),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- lengths, null arguments, no rectangle ----

using HtmlTextArguments = FixedMetricsFixture;

// With a null context or text the rectangle must stay untouched even under DT_CALCRECT, where
// empty text would have set it to one line's height.
TEST_F(HtmlTextArguments, NullContextOrTextDoesNothing) {
  RECT rect = Area(100);
  const RECT given = rect;
  EXPECT_EQ(DrawHtmlText(nullptr, "a<br>b", -1, &rect, DT_CALCRECT), 0);
  EXPECT_EQ(DrawHtmlText(dc_, nullptr, 5, &rect, DT_CALCRECT), 0);
  EXPECT_EQ(std::memcmp(&rect, &given, sizeof rect), 0);
  zqw::ClearDrawRecords(dc_);
  EXPECT_EQ(DrawHtmlText(dc_, nullptr, -1, &rect, 0), 0);
  EXPECT_TRUE(zqw::DrawRecords(dc_).empty());
}

TEST_F(HtmlTextArguments, TheTextEndsAtItsLengthOrAtANul) {
  RECT rect = Area(400);
  EXPECT_EQ(DrawHtmlText(dc_, "a<br>b", 3, &rect, DT_CALCRECT | DT_WORDBREAK), 0);  // "a<b": no tag
  EXPECT_EQ(rect.right - rect.left, 24);

  // This is an array, not a pointer, so sizeof counts the characters behind the NUL and the length
  // passed covers them. Were they read, the break would make the text two lines high.
  static const char with_nul[] = "a b\0<br>c";
  rect = Area(400);
  EXPECT_EQ(DrawHtmlText(dc_, with_nul, sizeof with_nul - 1, &rect, DT_CALCRECT | DT_WORDBREAK), 0);
  EXPECT_EQ(rect.right - rect.left, 24);
  EXPECT_EQ(rect.bottom - rect.top, kLineHeight);

  // The measuring call before this overwrote the rectangle, so it is set afresh.
  rect = Area(400);
  EXPECT_EQ(DrawHtmlText(dc_, "a<br>b", 0, &rect, DT_CALCRECT), 0);
  EXPECT_EQ(rect.right, rect.left);
  EXPECT_EQ(rect.bottom - rect.top, kLineHeight);
}

TEST_F(HtmlTextArguments, WithoutRectangleStartsAtTheCurrentPositionAcrossTheDevice) {
  // From x 30 the width is the device's width less 30. Words of 4 characters and a space take
  // 40 pixels, so (width + 8) / 40 fit on the first line and the next one wraps.
  MoveToEx(dc_, 30, 40, nullptr);
  const int width = GetDeviceCaps(dc_, HORZRES) - 30;
  ASSERT_GT(width, 40);
  // The last word on a line needs no space after it, so n words take 40n - 8 pixels. With a width
  // of 610, for example, 618 / 40 gives 15 words, which take 592; a sixteenth would end at 632.
  const int per_line = (width + kAdvance) / 40;
  std::string text;
  // The three extra words share the second line as long as per_line is at least 3, which keeps the
  // result at one line height.
  for (int i = 0; i < per_line + 3; ++i) text += "word ";
  zqw::ClearDrawRecords(dc_);
  EXPECT_EQ(DrawHtmlText(dc_, text.c_str(), -1, nullptr, DT_WORDBREAK), kLineHeight);
  const auto records = zqw::DrawRecords(dc_);
  // This must stop the test on a mismatch, since the checks below index the records up to
  // per_line.
  ASSERT_EQ(records.size(), static_cast<size_t>(per_line + 3));
  EXPECT_EQ(records[0].rect.left, 30);
  EXPECT_EQ(records[0].rect.top, 40);
  EXPECT_EQ(records[per_line - 1].rect.left, 30 + (per_line - 1) * 40);
  EXPECT_EQ(records[per_line - 1].rect.top, 40);
  EXPECT_EQ(records[per_line].rect.left, 30);
  EXPECT_EQ(records[per_line].rect.top, 40 + kLineHeight);
  // Measuring without a rectangle has nowhere to store the size, but the result must match the
  // drawn one.
  EXPECT_EQ(DrawHtmlText(dc_, text.c_str(), -1, nullptr, DT_WORDBREAK | DT_CALCRECT), kLineHeight);
  POINT position{};
  GetCurrentPositionEx(dc_, &position);
  EXPECT_EQ(position.x, 30) << "the current position is read, not moved";
}

// Words on lines that start at or below the rectangle's bottom are not drawn, but the layout
// goes on: the result and DT_CALCRECT's rectangle do not depend on the rectangle's height.
TEST_F(HtmlTextArguments, DrawingStopsAtTheBottomOfTheRectangleButTheLayoutDoesNot) {
  const std::string text = "a<br>b c<br>d<br>e<br>f";  // five lines, tops 0 to 64
  struct Case {
    int height;
    UINT extra;
    std::vector<std::string> drawn;
  } cases[] = {
      {300, 0, {"a@0,0", "b@0,16", "c@16,16", "d@0,32", "e@0,48", "f@0,64"}},
      {33, 0, {"a@0,0", "b@0,16", "c@16,16", "d@0,32"}},  // a line partly inside is drawn
      {32, 0, {"a@0,0", "b@0,16", "c@16,16"}},            // one starting at the bottom is not
      {0, 0, {}},
      {32, DT_NOCLIP, {"a@0,0", "b@0,16", "c@16,16", "d@0,32", "e@0,48", "f@0,64"}},
  };
  for (const Case& c : cases) {
    // The records pile up on the context, so words from the previous height would otherwise be
    // counted again.
    zqw::ClearDrawRecords(dc_);
    RECT rect{kAreaLeft, kAreaTop, kAreaLeft + 200, kAreaTop + c.height};
    // The fifth line starts at 4 * 16 = 64, the result expected at each height, even at 0 where no
    // word is drawn.
    EXPECT_EQ(DrawHtmlText(dc_, text.c_str(), -1, &rect, DT_WORDBREAK | c.extra), 64) << c.height;
    std::vector<std::string> drawn;
    for (const auto& record : zqw::DrawRecords(dc_))
      drawn.push_back(record.text + "@" + std::to_string(record.rect.left - kAreaLeft) + "," +
                      std::to_string(record.rect.top - kAreaTop));
    EXPECT_EQ(drawn, c.drawn) << c.height;

    RECT measured{kAreaLeft, kAreaTop, kAreaLeft + 200, kAreaTop + c.height};
    EXPECT_EQ(DrawHtmlText(dc_, text.c_str(), -1, &measured, DT_WORDBREAK | DT_CALCRECT | c.extra), 64);
    // The widest line is "b c" with 3 * 8 = 24 pixels, and five lines of 16 give the 80 below.
    EXPECT_EQ(measured.right - kAreaLeft, 24) << c.height;
    EXPECT_EQ(measured.bottom - kAreaTop, 80) << c.height;
  }
}

}  // namespace
}  // namespace html_test
