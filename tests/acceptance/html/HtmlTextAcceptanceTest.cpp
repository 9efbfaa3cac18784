// DrawHtmlText checked from outside, on the fixed-metrics device context. The context shows
// where text went and in which font and colour; what it cannot show (the whole cell and the
// flags each word is drawn with, and text metrics that differ between styles) is seen by
// standing in front of two platform calls: this program defines DrawTextA, which records every
// call and passes it on, and GetTextExtentPoint32A, which can answer with metrics of its own
// (bold characters wider than others, a line height that is not a multiple of two).
// Cases the module's own tests already hold are not repeated here.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <win/FixedMetricsDC.h>

#include "HtmlTextReferenceModel.h"
#include "controls/HtmlText.h"
#include "zqwrev.h"

namespace {

struct DrawnCell {
  std::string text;
  RECT cell{};
  UINT format = 0;
  LOGFONTA font{};
  COLORREF colour = 0;
};

struct Metrics {
  bool own = false;        // answer extents with the widths below instead of the context's
  int normal_advance = 8;  // per character, regular weight
  int bold_advance = 12;   // per character, bold
  int line_height = 16;    // the height of "\xC5y"
};

struct Watch {
  bool on = false;
  Metrics metrics;
  std::vector<DrawnCell> drawn;
  std::vector<std::string> extents;   // texts measured
  std::vector<HGDIOBJ> extent_fonts;  // the font selected at each measurement
};
Watch g_watch;

template <typename Function>
Function Platform(const char* name) {
  void* symbol = dlsym(RTLD_NEXT, name);
  if (symbol == nullptr) std::abort();
  return reinterpret_cast<Function>(symbol);
}

LOGFONTA SelectedFont(HDC dc) {
  LOGFONTA font{};
  GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  return font;
}

}  // namespace

extern "C" int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  static const auto platform = Platform<int (*)(HDC, LPCSTR, int, LPRECT, UINT)>("DrawTextA");
  if (g_watch.on && rect != nullptr) {
    g_watch.drawn.push_back({std::string(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count)), *rect,
                             format, SelectedFont(dc), GetTextColor(dc)});
  }
  return platform(dc, text, count, rect, format);
}

extern "C" BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  static const auto platform = Platform<BOOL (*)(HDC, LPCSTR, int, LPSIZE)>("GetTextExtentPoint32A");
  const BOOL done = platform(dc, text, count, size);
  if (!g_watch.on) return done;
  g_watch.extents.emplace_back(text, static_cast<size_t>(count));
  g_watch.extent_fonts.push_back(GetCurrentObject(dc, OBJ_FONT));
  if (g_watch.metrics.own && done) {
    const bool bold = SelectedFont(dc).lfWeight >= FW_BOLD;
    size->cx = count * (bold ? g_watch.metrics.bold_advance : g_watch.metrics.normal_advance);
    size->cy = (count == 2 && std::memcmp(text, "\xC5y", 2) == 0) ? g_watch.metrics.line_height : 16;
  }
  return done;
}

namespace {

constexpr LONG kLeft = 40;  // the area stands away from the origin: offsets from it are checked
constexpr LONG kTop = 30;
constexpr COLORREF kStartColour = RGB(10, 20, 30);

class HtmlTextAcceptance : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = zqw::CreateFixedMetricsDC();
    ASSERT_NE(dc_, nullptr);
    LOGFONTA description{};
    description.lfHeight = -13;
    description.lfWeight = FW_NORMAL;
    std::strcpy(description.lfFaceName, "Arial");
    base_font_ = CreateFontIndirectA(&description);
    previous_font_ = SelectObject(dc_, base_font_);
    SetTextColor(dc_, kStartColour);
  }
  void TearDown() override {
    g_watch = Watch{};
    SelectObject(dc_, previous_font_);
    DeleteObject(base_font_);
    DeleteDC(dc_);
  }

  struct Result {
    std::vector<DrawnCell> drawn;  // cells relative to the area's top-left corner
    int returned = 0;
    LONG right = 0, bottom = 0;  // measure mode: relative to the area
  };
  // Draws, then measures, the same text; the two modes must agree on the result.
  Result Run(const std::string& text, UINT format, int width, const Metrics& metrics = {}) {
    g_watch = Watch{};
    g_watch.metrics = metrics;
    g_watch.on = true;
    RECT area{kLeft, kTop, kLeft + width, kTop + 500};
    Result r;
    r.returned = DrawHtmlText(dc_, text.c_str(), -1, &area, format);
    r.drawn = g_watch.drawn;
    for (DrawnCell& d : r.drawn) OffsetRect(&d.cell, -kLeft, -kTop);
    g_watch.drawn.clear();
    const int measured = DrawHtmlText(dc_, text.c_str(), -1, &area, format | DT_CALCRECT);
    g_watch.on = false;
    EXPECT_TRUE(g_watch.drawn.empty()) << "measure mode drew";
    EXPECT_EQ(measured, r.returned) << "measure and draw disagree";
    r.right = area.right - kLeft;
    r.bottom = area.bottom - kTop;
    return r;
  }
  static std::vector<std::string> CellsOf(const Result& r) {
    std::vector<std::string> cells;
    for (const DrawnCell& d : r.drawn) {
      char text[96];
      std::snprintf(text, sizeof text, "%s[%ld,%ld-%ld,%ld]", d.text.c_str(), static_cast<long>(d.cell.left),
                    static_cast<long>(d.cell.top), static_cast<long>(d.cell.right), static_cast<long>(d.cell.bottom));
      cells.emplace_back(text);
    }
    return cells;
  }

  HDC dc_ = nullptr;
  HFONT base_font_ = nullptr;
  HGDIOBJ previous_font_ = nullptr;
};

using Cells = std::vector<std::string>;

// ---- line height ----

TEST_F(HtmlTextAcceptance, TheLineHeightIsTheHeightOfTheTwoCharactersInTheBaseFont) {
  Metrics odd;
  odd.own = true;
  odd.line_height = 21;
  const Result r = Run("<b>a</b><br><sub>b</sub><br>c", DT_WORDBREAK, 300, odd);
  EXPECT_EQ(CellsOf(r), (Cells{"a[0,0-300,21]", "b[0,21-300,42]", "c[0,42-300,63]"}));
  EXPECT_EQ(r.returned, 42);
  EXPECT_EQ(r.bottom, 63);
  // Measured once per call, first, with the caller's font selected although the text begins bold.
  ASSERT_FALSE(g_watch.extents.empty());
  EXPECT_EQ(g_watch.extents[0], "\xC5y");
  EXPECT_EQ(g_watch.extent_fonts[0], base_font_);
  int line_measurements = 0;
  for (const std::string& text : g_watch.extents) line_measurements += text == "\xC5y";
  EXPECT_EQ(line_measurements, 2);  // once in each of the two calls
}

TEST_F(HtmlTextAcceptance, AParagraphAddsOneAndAHalfLinesTruncated) {
  Metrics odd;
  odd.own = true;
  odd.line_height = 21;  // 21 * 3 / 2 = 31
  const Result r = Run("a<p>b<p>c", DT_WORDBREAK, 300, odd);
  EXPECT_EQ(CellsOf(r), (Cells{"a[0,0-300,21]", "b[0,31-300,52]", "c[0,62-300,83]"}));
  EXPECT_EQ(r.returned, 62);
  EXPECT_EQ(r.bottom, 83);
  const Result first = Run("<p>a<br>b", DT_WORDBREAK, 300, odd);
  EXPECT_EQ(CellsOf(first), (Cells{"a[0,0-300,21]", "b[0,21-300,42]"}));
}

// ---- spaces take the width of the word's own style ----

TEST_F(HtmlTextAcceptance, TheSpaceBeforeAWordIsASpaceOfThatWordsStyle) {
  Metrics wide_bold;
  wide_bold.own = true;  // regular 8, bold 12 per character
  struct Case {
    const char* text;
    Cells cells;
    LONG right;
  } cases[] = {
      {"a <b>b</b>", {"a[0,0-300,16]", "b[20,0-300,16]"}, 32},
      {"<b>a</b> b", {"a[0,0-300,16]", "b[20,0-300,16]"}, 28},
      {"<b>a </b>b c", {"a[0,0-300,16]", "b[20,0-300,16]", "c[36,0-300,16]"}, 44},
      {"  <b>x</b>", {"x[12,0-300,16]"}, 24},  // the leading space too
  };
  for (const Case& c : cases) {
    const Result r = Run(c.text, DT_WORDBREAK, 300, wide_bold);
    EXPECT_EQ(CellsOf(r), c.cells) << c.text;
    EXPECT_EQ(r.right, c.right) << c.text;
  }
}

// ---- the cell of each word: from the pen to the width limit ----

TEST_F(HtmlTextAcceptance, EachWordIsDrawnInACellThatEndsAtTheWidthLimit) {
  Metrics wide_bold;
  wide_bold.own = true;
  struct Case {
    const char* what;
    const char* text;
    UINT format;
    int width;
    Cells cells;
    LONG right, bottom;
  } cases[] = {
      {"a wide word widens the limit for the rest",
       "abcdef ab",
       DT_WORDBREAK,
       24,
       {"abcdef[0,0-48,16]", "ab[0,16-48,32]"},
       48,
       32},
      {"without word break the limit grows with the line",
       "aaa bbb ccc",
       0,
       16,
       {"aaa[0,0-24,16]", "bbb[32,0-56,16]", "ccc[64,0-88,16]"},
       88,
       16},
      {"and stays grown on later lines",
       "aaa bbb<br>c d",
       0,
       16,
       {"aaa[0,0-24,16]", "bbb[32,0-56,16]", "c[0,16-56,32]", "d[16,16-56,32]"},
       56,
       32},
      {"a glued word past the limit keeps the narrower cell",
       "a<b>bc</b>",
       DT_WORDBREAK,
       16,
       {"a[0,0-16,16]", "bc[8,0-24,16]"},
       32,
       16},
      {"a negative width is a limit of 0", "ab cd", DT_WORDBREAK, -10, {"ab[0,0-16,16]", "cd[0,16-16,32]"}, 16, 32},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.text, c.format, c.width, wide_bold);
    EXPECT_EQ(CellsOf(r), c.cells) << c.what;
    EXPECT_EQ(r.right, c.right) << c.what;
    EXPECT_EQ(r.bottom, c.bottom) << c.what;
  }
}

TEST_F(HtmlTextAcceptance, TheUnderlinedGapIsOneSpaceOfTheWordsStyleJustBeforeIt) {
  Metrics wide_bold;
  wide_bold.own = true;
  const Result r = Run("<u>a <b>b</b></u>", DT_WORDBREAK, 300, wide_bold);
  EXPECT_EQ(CellsOf(r), (Cells{"a[0,0-300,16]", "b[20,0-300,16]", " [8,0-20,16]"}));
  for (const DrawnCell& d : r.drawn) EXPECT_TRUE(d.font.lfUnderline) << d.text;
  EXPECT_EQ(r.drawn[2].font.lfWeight, FW_BOLD);
}

// ---- the flags each word is drawn with ----

TEST_F(HtmlTextAcceptance, WordsGetTheCallersFlagsLessAlignmentAndTabsWithNoPrefix) {
  struct Case {
    UINT given;
    UINT word;
  } cases[] = {
      {DT_WORDBREAK, DT_WORDBREAK | DT_NOPREFIX},
      {DT_WORDBREAK | DT_EXTERNALLEADING, DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX},
      {DT_CENTER | DT_RIGHT | DT_TABSTOP | DT_NOCLIP, DT_NOCLIP | DT_NOPREFIX},
      {DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX},
      {DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOPREFIX, DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOPREFIX},
  };
  for (const Case& c : cases) {
    const Result r = Run("x &y <sup>2</sup>", c.given, 300);
    ASSERT_EQ(r.drawn.size(), 3u);
    for (const DrawnCell& d : r.drawn) EXPECT_EQ(d.format, c.word) << d.text << " given " << std::hex << c.given;
    EXPECT_EQ(r.drawn[1].text, "&y");  // '&' is text, never a mnemonic prefix
  }
}

TEST_F(HtmlTextAcceptance, SubscriptAloneIsAlignedToTheBottomOfItsCell) {
  const UINT given = DT_WORDBREAK | DT_EXTERNALLEADING;
  const UINT word = given | DT_NOPREFIX;
  const UINT bottom = word | DT_SINGLELINE | DT_BOTTOM;
  const Result r = Run("H<sub>2</sub>O x<sup>2</sup> <u><sub>a b</sub></u>", given, 300);
  // The underlined gaps before the subscript a and b are spaces drawn with the plain flags.
  const std::vector<std::pair<std::string, UINT>> expected = {{"H", word}, {"2", bottom}, {"O", word},
                                                              {"x", word}, {"2", word},   {"a", bottom},
                                                              {" ", word}, {"b", bottom}, {" ", word}};
  ASSERT_EQ(r.drawn.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.drawn[i].text, expected[i].first) << i;
    EXPECT_EQ(r.drawn[i].format, expected[i].second) << i << " " << r.drawn[i].text;
    // Every cell is a whole line high: the line does not change for sub- or superscript.
    EXPECT_EQ(r.drawn[i].cell.bottom - r.drawn[i].cell.top, 16) << i;
  }
}

// ---- the tag table through the renderer: prefix matching in the table's order ----

// Each drawn word as text@x,y with its style: b bold, i italic, u underline, s small (sub- or
// superscript), and #rrggbb when its colour is not the starting one.
std::vector<std::string> Styled(const std::vector<DrawnCell>& drawn) {
  std::vector<std::string> words;
  for (const DrawnCell& d : drawn) {
    std::string word = d.text + "@" + std::to_string(d.cell.left) + "," + std::to_string(d.cell.top);
    if (d.font.lfWeight >= FW_BOLD) word += " b";
    if (d.font.lfItalic) word += " i";
    if (d.font.lfUnderline) word += " u";
    if (d.font.lfHeight != -13) word += " s";
    if (d.colour != kStartColour) {
      char hex[16];
      std::snprintf(hex, sizeof hex, " #%02x%02x%02x", GetRValue(d.colour), GetGValue(d.colour), GetBValue(d.colour));
      word += hex;
    }
    words.push_back(word);
  }
  return words;
}

TEST_F(HtmlTextAcceptance, TagNamesMatchTheFirstEntryTheyBeginWith) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"<ul>a</ul>b", {"a@0,0 u", "b@8,0"}},
      {"<supper>a</sup>b", {"a@0,0 s", "b@8,0"}},
      {"<subway>a</sub>b", {"a@0,0 s", "b@8,0"}},
      {"<strongest>a</strong>b", {"a@0,0 b", "b@8,0"}},
      {"x<pre>a", {"x@0,0", "a@0,24"}},  // a paragraph
      {"<img>a</i>b", {"a@0,0 i", "b@8,0"}},
      {"<embed>a</em>b", {"a@0,0 i", "b@8,0"}},
      {"x<brk>a", {"x@0,0", "a@0,16"}},  // br comes before b in the table
      {"<bold>a</big>b", {"a@0,0 b", "b@8,0"}},
      {"<b/>a</B>b", {"a@0,0 b", "b@8,0"}},
      {"<STRONG><I>a</i></Strong>b", {"a@0,0 b i", "b@8,0"}},
      {"<s>a <e>b", {"<s>@0,0", "a@24,0", "<e>@40,0", "b@64,0"}},     // no entry begins these: text, glued
      {"<fontxcolor=#ff0000>a</font>b", {"a@0,0 #ff0000", "b@8,0"}},  // "color=" six after '<'
      {"<fontx color=#ff0000>a</font>b", {"a@0,0", "b@8,0"}},         // one character too far
      {"<font color=#ff0000 >a", {"a@0,0 #ff0000"}},
      {"<font colo", {}},  // the text ends before "color=" could: no colour, and nothing drawn
  };
  for (const Case& c : cases) EXPECT_EQ(Styled(Run(c.text, DT_WORDBREAK, 300).drawn), c.words) << c.text;
}

TEST_F(HtmlTextAcceptance, OneSpaceStandsForAnyWhitespaceAroundInlineTags) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"a <b> c", {"a@0,0", "c@16,0 b"}},
      {"a <i> <b> c", {"a@0,0", "c@16,0 b i"}},
      {"a<b> </b>c", {"a@0,0", "c@16,0"}},
      {"a </xyz> b", {"a@0,0", "b@16,0"}},  // an ignored closing tag keeps the space
      {"a<b>b</b> <br> c", {"a@0,0", "b@8,0 b", "c@0,16"}},
      {"a <font color=#0000ff> b</font>", {"a@0,0", "b@16,0 #0000ff"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Styled(Run(c.text, DT_WORDBREAK, 300).drawn), c.words) << c.text;
}

// ---- the colour stack between calls ----

TEST_F(HtmlTextAcceptance, AMeasuringCallAlsoLeavesItsColoursOnTheStack) {
  // The stack's entries are process-wide and kept from call to call, in either mode: an
  // unmatched closing tag in the next call takes the colour the measuring call saved.
  SetTextColor(dc_, RGB(1, 2, 3));
  RECT area{0, 0, 300, 100};
  DrawHtmlText(dc_, "<font color=#ffffff>x</font>", -1, &area, DT_CALCRECT);
  EXPECT_EQ(GetTextColor(dc_), RGB(1, 2, 3));
  SetTextColor(dc_, kStartColour);
  EXPECT_EQ(Styled(Run("</font>y", DT_WORDBREAK, 300).drawn), (std::vector<std::string>{"y@0,0 #010203"}));
  EXPECT_EQ(GetTextColor(dc_), kStartColour);
}

// ---- against the reference model, on generated markup ----

// The style a drawn font shows: bold, italic and underline bits, and 8 for the reduced height
// of super- and subscript (which one is told by the flags).
int VisibleStyle(const LOGFONTA& font) {
  return (font.lfWeight >= FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) | (font.lfUnderline ? 4 : 0) |
         (font.lfHeight != -13 ? 8 : 0);
}
int VisibleStyle(int style) { return (style & 7) | ((style & 24) ? 8 : 0); }

std::string Describe(const std::string& text, const RECT& cell, UINT format, int style, COLORREF colour) {
  char line[200];
  std::snprintf(line, sizeof line, "'%s' [%ld,%ld-%ld,%ld] f%x s%d c%06lx", text.c_str(), static_cast<long>(cell.left),
                static_cast<long>(cell.top), static_cast<long>(cell.right), static_cast<long>(cell.bottom), format,
                style, static_cast<unsigned long>(colour));
  return line;
}

TEST_F(HtmlTextAcceptance, AgreesWithTheReferenceModelOnGeneratedMarkup) {
  static const char* const kPieces[] = {"a",
                                        "bb",
                                        "ccc",
                                        "dddd",
                                        "&",
                                        "x>y",
                                        " ",
                                        "  ",
                                        "\t\n",
                                        "<b>",
                                        "</b>",
                                        "<i>",
                                        "</em>",
                                        "<u>",
                                        "</u>",
                                        "<sup>",
                                        "</sup>",
                                        "<sub>",
                                        "</sub>",
                                        "<br>",
                                        "<br/>",
                                        "<br />",
                                        "<p>",
                                        "</p>",
                                        "<P>",
                                        "<big>",
                                        "<pre>",
                                        "<xyz>",
                                        "</xyz>",
                                        "<font color=#ff0000>",
                                        "<font color='#00ff00'>",
                                        "<FONT COLOR=\"0000ff\">",
                                        "<font size=2>",
                                        "</font>",
                                        "<b >",
                                        "<",
                                        ">",
                                        "<font",
                                        "</",
                                        "<strong>",
                                        "</STRONG>"};
  static const int kWidths[] = {-5, 0, 10, 24, 40, 64, 100, 300};
  static const UINT kFormats[] = {0, DT_WORDBREAK, DT_WORDBREAK | DT_SINGLELINE, DT_SINGLELINE,
                                  DT_WORDBREAK | DT_EXTERNALLEADING | DT_CENTER};
  Metrics metrics;
  metrics.own = true;
  metrics.line_height = 21;
  html_model::Metrics model_metrics;
  model_metrics.line_height = 21;
  model_metrics.width = [](const std::string& text, int style) {
    return static_cast<long long>(text.size()) * ((style & 1) ? 12 : 8);
  };
  html_model::ColourStack model_stack;

  // Fill all eight entries of the stack with known colours, in the renderer and the model.
  std::string priming;
  for (int level = 1; level <= 8; ++level) priming += "<font color=#0" + std::to_string(level) + "0000>";
  RECT area{kLeft, kTop, kLeft + 300, kTop + 500};
  DrawHtmlText(dc_, priming.c_str(), -1, &area, DT_CALCRECT);
  html_model::Run(priming, DT_CALCRECT, kLeft, kTop, 300, kStartColour, model_metrics, model_stack);

  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int pieces = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < pieces; ++i) text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
    const int width = kWidths[random() % (sizeof kWidths / sizeof kWidths[0])];
    const UINT format = kFormats[random() % (sizeof kFormats / sizeof kFormats[0])];

    const Result real = Run(text, format, width, metrics);
    const html_model::Layout drawn =
        html_model::Run(text, format, 0, 0, width, kStartColour, model_metrics, model_stack);
    const html_model::Layout measured =
        html_model::Run(text, format | DT_CALCRECT, 0, 0, width, kStartColour, model_metrics, model_stack);

    std::vector<std::string> seen, expected;
    for (const DrawnCell& d : real.drawn)
      seen.push_back(Describe(d.text, d.cell, d.format, VisibleStyle(d.font), d.colour));
    for (const html_model::Drawn& d : drawn.drawn)
      expected.push_back(Describe(d.text, d.cell, d.format, VisibleStyle(d.style), d.colour));
    ASSERT_EQ(seen, expected) << "text \"" << text << "\" width " << width << " format " << std::hex << format;
    ASSERT_EQ(real.returned, drawn.returned) << text;
    ASSERT_EQ(real.right, measured.right) << text;
    ASSERT_EQ(real.bottom, measured.bottom) << text;
    ASSERT_EQ(GetTextColor(dc_), kStartColour) << text;
    ASSERT_EQ(GetCurrentObject(dc_, OBJ_FONT), base_font_) << text;
  }
}

}  // namespace
