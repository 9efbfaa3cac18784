// How DrawHtmlText uses fonts and measurements, seen by standing in front of the platform's
// CreateFontIndirectA, DeleteObject and GetTextExtentPoint32A: this program defines them and
// forwards to the platform's own, so every call the renderer makes is counted. It checks that a
// font is made at most once per style and call, that every font made is deleted exactly once
// before the call returns, that the caller's font is never deleted, that the line height and
// the space width are measured only when needed, and what happens when a font cannot be made.
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <vector>

#include "FixedMetricsFixture.h"

namespace {

struct PlatformCalls {
  bool watching = false;
  bool fail_font_creation = false;
  int font_requests = 0;
  std::vector<HFONT> created;
  std::map<HGDIOBJ, int> deleted;  // successful deletions per handle
  int extents = 0;
};
PlatformCalls g_calls;

template <typename Function>
Function Platform(const char* name) {
  void* symbol = dlsym(RTLD_NEXT, name);
  if (symbol == nullptr) std::abort();
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

extern "C" HFONT CreateFontIndirectA(const LOGFONTA* font) {
  static const auto platform = Platform<HFONT (*)(const LOGFONTA*)>("CreateFontIndirectA");
  if (g_calls.watching) ++g_calls.font_requests;
  if (g_calls.watching && g_calls.fail_font_creation) return nullptr;
  HFONT made = platform(font);
  if (g_calls.watching && made != nullptr) g_calls.created.push_back(made);
  return made;
}

extern "C" BOOL DeleteObject(HGDIOBJ object) {
  static const auto platform = Platform<BOOL (*)(HGDIOBJ)>("DeleteObject");
  const BOOL done = platform(object);
  if (g_calls.watching && done) ++g_calls.deleted[object];
  return done;
}

extern "C" BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  static const auto platform = Platform<BOOL (*)(HDC, LPCSTR, int, LPSIZE)>("GetTextExtentPoint32A");
  if (g_calls.watching) ++g_calls.extents;
  return platform(dc, text, count, size);
}

namespace html_test {
namespace {

class HtmlTextFontLifetime : public FixedMetricsFixture {
 protected:
  // Runs DrawHtmlText with the calls counted.
  int Run(const std::string& text, UINT format) {
    g_calls = PlatformCalls{};
    g_calls.watching = true;
    RECT rect = Area(400);
    const int result = DrawHtmlText(dc_, text.c_str(), -1, &rect, format);
    g_calls.watching = false;
    return result;
  }

  void ExpectEveryFontDeletedOnce() {
    for (HFONT font : g_calls.created) {
      EXPECT_EQ(g_calls.deleted[font], 1) << "a style font was not deleted exactly once";
      EXPECT_EQ(GetObjectType(font), 0u) << "a style font outlived the call";
    }
    EXPECT_EQ(g_calls.deleted.count(base_font_), 0u) << "the caller's font was deleted";
    EXPECT_NE(GetObjectType(base_font_), 0u);
  }
};

TEST_F(HtmlTextFontLifetime, PlainTextMakesNoFont) {
  Run("plain words, <font color=#ff0000>coloured</font> and<br>broken", DT_WORDBREAK);
  EXPECT_TRUE(g_calls.created.empty());
  EXPECT_TRUE(g_calls.deleted.empty());
}

TEST_F(HtmlTextFontLifetime, OneFontPerStyleDeletedBeforeReturning) {
  for (UINT format : {UINT(DT_WORDBREAK), UINT(DT_WORDBREAK | DT_CALCRECT)}) {
    Run("<b>a</b> b <b>c</b> <i>d</i> <b>e <i>f</i></b> <i>g</i>", format);
    EXPECT_EQ(g_calls.created.size(), 3u);  // bold, italic, bold italic
    ExpectEveryFontDeletedOnce();
  }
}

TEST_F(HtmlTextFontLifetime, EveryStyleCombinationAtMostOnce) {
  static const char* const kOpen[] = {"<b>", "<i>", "<u>", "<sup>", "<sub>"};
  static const char* const kClose[] = {"</b>", "</i>", "</u>", "</sup>", "</sub>"};
  std::string text;
  for (int pass = 0; pass < 2; ++pass) {
    for (int style = 0; style < kHtmlStyleCount; ++style) {
      for (int bit = 0; bit < 5; ++bit) {
        if (style & (1 << bit)) text += kOpen[bit];
      }
      text += "w ";
      for (int bit = 0; bit < 5; ++bit) {
        if (style & (1 << bit)) text += kClose[bit];
      }
    }
  }
  Run(text, DT_WORDBREAK);
  EXPECT_EQ(g_calls.created.size(), 31u);
  ExpectEveryFontDeletedOnce();
}

TEST_F(HtmlTextFontLifetime, MeasuresTheLineOnceAndTheSpaceOnlyAfterAStyleChange) {
  // One for the line height, one for the space of the first style, one per word.
  Run("a b c d e", DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(g_calls.extents, 1 + 1 + 5);
  // Bold twice in a row with no word between: one style change, then back to normal: two.
  Run("<b>a</b> <b>b</b> c", DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(g_calls.extents, 1 + 2 + 3);
}

TEST_F(HtmlTextFontLifetime, AFontThatCannotBeMadeLeavesTheSystemFontAndIsTriedAgain) {
  g_calls = PlatformCalls{};
  g_calls.watching = true;
  g_calls.fail_font_creation = true;
  zqw::ClearDrawRecords(dc_);
  RECT rect = Area(400);
  DrawHtmlText(dc_, "<b>a</b> b <b>c</b>", -1, &rect, DT_WORDBREAK);
  g_calls.watching = false;
  EXPECT_EQ(g_calls.font_requests, 2) << "bold is asked for again at its next use";

  LOGFONTA system_font{};
  ASSERT_NE(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system_font, &system_font), 0);
  const auto records = zqw::DrawRecords(dc_);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].font.lfFaceName, system_font.lfFaceName);
  EXPECT_EQ(records[0].font.lfHeight, system_font.lfHeight);
  EXPECT_STREQ(records[1].font.lfFaceName, "Arial");
  EXPECT_STREQ(records[2].font.lfFaceName, system_font.lfFaceName);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), base_font_);
  EXPECT_EQ(GetTextColor(dc_), kStartColour);
}

}  // namespace
}  // namespace html_test
