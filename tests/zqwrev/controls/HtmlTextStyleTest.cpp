// Styles, colours and the state of the device context, on the fixed-metrics context: which
// font each word was drawn in, its colour, the underlined gap, the colour stack's bounds, and
// that the caller's font, colour and saved states come back whatever the markup did.
#include "FixedMetricsFixture.h"

namespace html_test {
namespace {

using HtmlTextStyle = FixedMetricsFixture;

std::string FontOf(const LOGFONTA& font) {
  std::string s =
      std::string(font.lfFaceName) + " " + std::to_string(font.lfHeight) + " " + std::to_string(font.lfWeight);
  if (font.lfItalic) s += " italic";
  if (font.lfUnderline) s += " underline";
  return s;
}

TEST_F(HtmlTextStyle, EachWordIsDrawnInTheFontOfItsStyle) {
  const auto drawn = Draw(
      "n <b>b</b> <strong>s</strong> <i>i</i> <em>e</em> <u>u</u> <big>g</big> "
      "<b><i><u>biu</u></i></b> <sup>p</sup> <sub>d</sub> <b><sup>bp</sup></b>",
      DT_WORDBREAK, 400);
  std::vector<std::string> fonts;
  for (const DrawnText& d : drawn) {
    if (d.text != " ") fonts.push_back(d.text + ": " + FontOf(d.font));
  }
  EXPECT_EQ(fonts, (std::vector<std::string>{
                       "n: Arial -13 400",
                       "b: Arial -13 700",
                       "s: Arial -13 700",
                       "i: Arial -13 400 italic",
                       "e: Arial -13 400 italic",
                       "u: Arial -13 400 underline",
                       "g: Arial -13 700",
                       "biu: Arial -13 700 italic underline",
                       "p: Arial -9 400",  // 7/10, truncated toward zero
                       "d: Arial -9 400",
                       "bp: Arial -9 700",
                   }));
}

TEST_F(HtmlTextStyle, TagsSwitchBitsWithoutCounting) {
  const auto drawn = Draw("<b><b>x</b>y</b>z <i>a<em>b</i>c", DT_WORDBREAK, 400);
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].font.lfWeight, FW_BOLD);
  EXPECT_EQ(drawn[1].font.lfWeight, FW_NORMAL);  // one </b> ends bold however many <b> began it
  EXPECT_EQ(drawn[2].font.lfWeight, FW_NORMAL);
  EXPECT_TRUE(drawn[3].font.lfItalic);
  EXPECT_TRUE(drawn[4].font.lfItalic);
  EXPECT_FALSE(drawn[5].font.lfItalic);  // </i> also ends what <em> began
}

TEST_F(HtmlTextStyle, SubscriptUsesASmallerFontButTheLineHeightStays) {
  const auto drawn = Draw("H<sub>2</sub>O<br>x", DT_WORDBREAK, 400);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1].font.lfHeight, -9);
  EXPECT_EQ(Places(drawn), (std::vector<std::string>{"H@0,0", "2@8,0", "O@16,0", "x@0,16"}));
  EXPECT_EQ(Measure("<sub>2</sub>", DT_WORDBREAK, 400).bottom, kLineHeight);
  EXPECT_EQ(Measure("<sup>2</sup><br><sub>2</sub>", DT_WORDBREAK, 400).bottom, 2 * kLineHeight);
}

// Underlined words and the gap before them: "text@x,y" with "_" for an underlined run.
std::vector<std::string> UnderlinedPlaces(const std::vector<DrawnText>& drawn) {
  std::vector<std::string> places;
  for (const DrawnText& d : drawn) {
    places.push_back((d.font.lfUnderline ? "_" : "") + d.text + "@" + std::to_string(d.x) + "," + std::to_string(d.y));
  }
  return places;
}

TEST_F(HtmlTextStyle, TheGapBeforeAnUnderlinedWordIsUnderlined) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> drawn;
  } cases[] = {
      {"<u>a b</u>", 400, {"_a@0,0", "_b@16,0", "_ @8,0"}},
      {"a <u>b</u>", 400, {"a@0,0", "_b@16,0", "_ @8,0"}},
      {"<u>a</u> b", 400, {"_a@0,0", "b@16,0"}},
      {"<u> a</u>", 400, {"_a@8,0", "_ @0,0"}},
      {"<u>a</u><u>b</u>", 400, {"_a@0,0", "_b@8,0"}},  // glued: no gap to draw
      {"<u>aa bb</u>", 24, {"_aa@0,0", "_bb@0,16"}},    // no gap at the start of a wrapped line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnderlinedPlaces(Draw(c.text, DT_WORDBREAK, c.width)), c.drawn) << c.text;
  }
}

// ---- colours ----

std::vector<std::string> Colours(const std::vector<DrawnText>& drawn) {
  std::vector<std::string> colours;
  for (const DrawnText& d : drawn) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", GetRValue(d.colour), GetGValue(d.colour), GetBValue(d.colour));
    colours.push_back(d.text + ":" + hex);
  }
  return colours;
}

TEST_F(HtmlTextStyle, FontTagsSetAndRestoreTheTextColour) {
  // Open and close one colour first, so that the bottom of the colour stack holds this call's
  // starting colour whatever earlier tests left there.
  Draw("<font color=#000000>.</font>", 0, 400);
  struct Case {
    const char* text;
    std::vector<std::string> colours;
  } cases[] = {
      {"<font color='#0000bb'>x</font>y", {"x:0000bb", "y:0a141e"}},
      {"<FONT COLOR=\"#00FF00\">x</FONT>y", {"x:00ff00", "y:0a141e"}},
      {"<font color=#ff0000>a <font color=#00ff00>b</font> c</font> d",
       {"a:ff0000", "b:00ff00", "c:ff0000", "d:0a141e"}},
      // Only "color=" as the first attribute, right after one character, sets a colour; the
      // closing tag pops in any case.
      {"<font size=2 color=#ff0000>x</font>y", {"x:0a141e", "y:0a141e"}},
      {"<font  color=#ff0000>x", {"x:0a141e"}},
      {"<font>x</font>y", {"x:0a141e", "y:0a141e"}},
      {"<font color=red>x", {"x:0ed000"}},
      {"<font color=#12>x", {"x:120000"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colours(Draw(c.text, DT_WORDBREAK, 400)), c.colours) << c.text;
    EXPECT_EQ(GetTextColor(dc_), kStartColour) << c.text;
  }
}

TEST_F(HtmlTextStyle, NestingDeeperThanEightSavesNothing) {
  // Nine nested colours 1..9, then a word after each closing tag: closing the ninth gives the
  // seventh's colour, and so on out, until the outermost closings give the starting colour.
  std::string text;
  for (int level = 1; level <= 9; ++level) text += "<font color=#0000" + std::string(1, char('0' + level)) + "0>w";
  const char* after[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  for (const char* word : after) text += std::string("</font>") + word;
  const auto colours = Colours(Draw(text, 0, 4000));
  EXPECT_EQ(colours,
            (std::vector<std::string>{"w:000010", "w:000020", "w:000030", "w:000040", "w:000050", "w:000060",
                                      "w:000070", "w:000080", "w:000090", "a:000070", "b:000060", "c:000050",
                                      "d:000040", "e:000030", "f:000020", "g:000010", "h:0a141e", "i:0a141e"}));
}

TEST_F(HtmlTextStyle, AnUnmatchedCloseTakesTheBottomOfTheStack) {
  // The bottom entry keeps what the outermost font tag of the last call saved: here the other
  // context's colour, because the stack is process-wide and only its depth is reset per call.
  SetTextColor(dc_, RGB(1, 2, 3));
  Draw("<font color=#ffffff>x</font>", 0, 400);
  SetTextColor(dc_, kStartColour);
  EXPECT_EQ(Colours(Draw("</font>y", 0, 400)), (std::vector<std::string>{"y:010203"}));
  // Within a call, once a font tag has been opened, the bottom is this call's colour.
  EXPECT_EQ(Colours(Draw("<font color=#ffffff>x</font></font>y", 0, 400)),
            (std::vector<std::string>{"x:ffffff", "y:0a141e"}));
}

// ---- the device context is left as it was found ----

TEST_F(HtmlTextStyle, TheContextComesBackUnchanged) {
  SetBkMode(dc_, TRANSPARENT);
  SetBkColor(dc_, RGB(200, 201, 202));
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  MoveToEx(dc_, 7, 9, nullptr);
  const int depth_before = SaveDC(dc_);
  RestoreDC(dc_, -1);

  const char* unbalanced = "<b><i><u><sup><font color=#ff0000>x <sub>y<font color=#00ff00>z<p>w";
  for (UINT format : {UINT(DT_WORDBREAK), UINT(DT_WORDBREAK | DT_CALCRECT), UINT(0), UINT(DT_SINGLELINE)}) {
    RECT rect = Area(30);
    DrawHtmlText(dc_, unbalanced, -1, &rect, format);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), base_font_);
    EXPECT_EQ(GetTextColor(dc_), kStartColour);
    EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
    EXPECT_EQ(GetBkColor(dc_), RGB(200, 201, 202));
    EXPECT_EQ(GetTextAlign(dc_), UINT(TA_LEFT | TA_TOP | TA_NOUPDATECP));
    POINT position{};
    GetCurrentPositionEx(dc_, &position);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 9);
    EXPECT_EQ(SaveDC(dc_), depth_before) << "a saved state was left on the stack";
    RestoreDC(dc_, -1);
  }
  // The base font is the caller's: it must still be alive and usable.
  LOGFONTA description{};
  EXPECT_EQ(GetObjectA(base_font_, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.lfWeight, FW_NORMAL);
}

// ---- the helpers on their own ----

TEST_F(HtmlTextStyle, CreateStyleFontKeepsTheBaseAndChangesOnlyTheStyle) {
  LOGFONTA base{};
  base.lfHeight = 20;  // a cell height: positive heights scale the same way
  base.lfWidth = 5;
  base.lfWeight = FW_BOLD;
  base.lfItalic = TRUE;
  base.lfUnderline = TRUE;
  base.lfStrikeOut = TRUE;
  base.lfCharSet = SYMBOL_CHARSET;
  base.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  std::strcpy(base.lfFaceName, "Tahoma");
  HFONT base_font = CreateFontIndirectA(&base);

  struct Case {
    int style;
    LONG height;
    LONG weight;
    BYTE italic;
    BYTE underline;
  } cases[] = {
      {0, 20, FW_NORMAL, 0, 0},
      {HTML_STYLE_BOLD, 20, FW_BOLD, 0, 0},
      {HTML_STYLE_ITALIC | HTML_STYLE_UNDERLINE, 20, FW_NORMAL, 1, 1},
      {HTML_STYLE_SUPERSCRIPT, 14, FW_NORMAL, 0, 0},
      {HTML_STYLE_SUBSCRIPT | HTML_STYLE_BOLD, 14, FW_BOLD, 0, 0},
      {HTML_STYLE_SUPERSCRIPT | HTML_STYLE_SUBSCRIPT, 14, FW_NORMAL, 0, 0},  // 7/10 once, not twice
  };
  for (const Case& c : cases) {
    HFONT font = CreateStyleFont(dc_, base_font, c.style);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    LOGFONTA made{};
    ASSERT_EQ(GetObjectA(font, sizeof made, &made), static_cast<int>(sizeof made));
    EXPECT_EQ(made.lfHeight, c.height) << c.style;
    EXPECT_EQ(made.lfWeight, c.weight) << c.style;
    EXPECT_EQ(made.lfItalic, c.italic) << c.style;
    EXPECT_EQ(made.lfUnderline, c.underline) << c.style;
    EXPECT_EQ(made.lfWidth, 5);
    EXPECT_EQ(made.lfStrikeOut, TRUE);
    EXPECT_EQ(made.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(made.lfPitchAndFamily, FF_SWISS | VARIABLE_PITCH);
    EXPECT_STREQ(made.lfFaceName, "Tahoma");
    EXPECT_TRUE(DeleteObject(font));
  }
  DeleteObject(base_font);

  // Negative heights stay negative: -15 * 7 / 10 is -10.
  LOGFONTA small{};
  small.lfHeight = -15;
  base_font = CreateFontIndirectA(&small);
  HFONT font = CreateStyleFont(dc_, base_font, HTML_STYLE_SUBSCRIPT);
  LOGFONTA made{};
  GetObjectA(font, sizeof made, &made);
  EXPECT_EQ(made.lfHeight, -10);
  DeleteObject(font);
  DeleteObject(base_font);
}

TEST_F(HtmlTextStyle, CreateStyleFontWithoutADescriptionGivesNoFont) {
  EXPECT_EQ(CreateStyleFont(dc_, nullptr, HTML_STYLE_BOLD), nullptr);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  HGDIOBJ brush = CreateSolidBrush(RGB(1, 2, 3));  // a handle that describes no font
  EXPECT_EQ(CreateStyleFont(dc_, reinterpret_cast<HFONT>(brush), HTML_STYLE_BOLD), nullptr);
  DeleteObject(brush);
  SelectObject(dc_, base_font_);
}

TEST_F(HtmlTextStyle, ColourStackIsBoundedBothWays) {
  ResetTextColourDepth();
  SetTextColor(dc_, RGB(0, 0, 1));
  for (int level = 2; level <= 10; ++level) PushTextColour(dc_, RGB(0, 0, level));  // 9 pushes
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 10));
  // Eight saved (1..8); the ninth push saved nothing.
  for (int expected = 8; expected >= 1; --expected) {
    EXPECT_TRUE(PopTextColour(dc_));
    EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, expected));
  }
  SetTextColor(dc_, RGB(9, 9, 9));
  EXPECT_FALSE(PopTextColour(dc_));
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 1)) << "an empty stack gives its bottom entry";
  EXPECT_FALSE(PopTextColour(dc_));
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 1));

  // A reset keeps the entries: after it, the bottom entry is still there.
  SetTextColor(dc_, RGB(4, 4, 4));
  PushTextColour(dc_, RGB(5, 5, 5));
  ResetTextColourDepth();
  SetTextColor(dc_, RGB(7, 7, 7));
  EXPECT_FALSE(PopTextColour(dc_));
  EXPECT_EQ(GetTextColor(dc_), RGB(4, 4, 4));
}

}  // namespace
}  // namespace html_test
