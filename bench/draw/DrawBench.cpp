// Text measuring through the device-context interface beside Pango doing the same directly,
// in the same run: a short word (GetTextExtentPoint32A) and a 200-character text wrapped to a
// width (DrawTextA with DT_CALCRECT | DT_WORDBREAK). The ratios are printed at the end; the
// goal is at most 1.5 times Pango's time. The first four benchmarks set Pango's text anew
// each time while ours measures the same text; the fair ones run in turns, on a kept layout
// and on new text on both sides.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "InTurns.h"

namespace {

const char kWord[] = "Review";
// 200 characters of plain text, as a note in the review list or the report holds.
const char kText[] =
    "The client's 2024 return shows a deduction for home office expenses that does not match the "
    "square footage reported last year. Please confirm all of the figures with the client before we file it today";
constexpr int kWrapWidth = 240;
constexpr int kEmPixels = 13;

static_assert(sizeof(kText) - 1 == 200, "the wrapped text is 200 characters");

struct OurText {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font;
  OurText() {
    LOGFONTA lf{};
    lf.lfHeight = -kEmPixels;
    std::strcpy(lf.lfFaceName, "Arial");
    font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
  }
  ~OurText() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
  }
};

struct PangoText {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  PangoText() {
    PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
    pango_font_description_set_absolute_size(description, kEmPixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
  }
  ~PangoText() {
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
  }
};

void BM_PangoShortWord(benchmark::State& state) {
  PangoText pango;
  pango_layout_set_width(pango.layout, -1);
  int width = 0, height = 0;
  for (auto _ : state) {
    pango_layout_set_text(pango.layout, kWord, -1);
    pango_layout_get_pixel_size(pango.layout, &width, &height);
    benchmark::DoNotOptimize(width);
  }
}

void BM_ShortWord(benchmark::State& state) {
  OurText ours;
  SIZE size{};
  for (auto _ : state) {
    GetTextExtentPoint32A(ours.dc, kWord, 6, &size);
    benchmark::DoNotOptimize(size);
  }
}

void BM_PangoWrapped200(benchmark::State& state) {
  PangoText pango;
  pango_layout_set_width(pango.layout, kWrapWidth * PANGO_SCALE);
  pango_layout_set_wrap(pango.layout, PANGO_WRAP_WORD);
  int width = 0, height = 0;
  for (auto _ : state) {
    pango_layout_set_text(pango.layout, kText, -1);
    pango_layout_get_pixel_size(pango.layout, &width, &height);
    benchmark::DoNotOptimize(height);
  }
}

void BM_Wrapped200(benchmark::State& state) {
  OurText ours;
  for (auto _ : state) {
    RECT rect{0, 0, kWrapWidth, 0};
    DrawTextA(ours.dc, kText, 200, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    benchmark::DoNotOptimize(rect);
  }
}

BENCHMARK(BM_PangoShortWord);
BENCHMARK(BM_ShortWord);
BENCHMARK(BM_PangoWrapped200);
BENCHMARK(BM_Wrapped200);

// The fair references, in turns (see InTurns.h). Pango as a good user keeps one layout per
// text and asks it again for its size, without changing the text; and new text on both sides
// each iteration, the next of 2,000 different texts.
void BM_InTurns_ShortWord_KeptLayout(benchmark::State& state) {
  OurText ours;
  PangoText pango;
  pango_layout_set_width(pango.layout, -1);
  pango_layout_set_text(pango.layout, kWord, -1);
  SIZE size{};
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        GetTextExtentPoint32A(ours.dc, kWord, 6, &size);
        benchmark::DoNotOptimize(size);
      },
      [&] {
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(width);
      });
}
BENCHMARK(BM_InTurns_ShortWord_KeptLayout);

void BM_InTurns_Wrapped200_KeptLayout(benchmark::State& state) {
  OurText ours;
  PangoText pango;
  pango_layout_set_width(pango.layout, kWrapWidth * PANGO_SCALE);
  pango_layout_set_wrap(pango.layout, PANGO_WRAP_WORD);
  pango_layout_set_text(pango.layout, kText, -1);
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        RECT rect{0, 0, kWrapWidth, 0};
        DrawTextA(ours.dc, kText, 200, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        benchmark::DoNotOptimize(rect);
      },
      [&] {
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(height);
      });
}
BENCHMARK(BM_InTurns_Wrapped200_KeptLayout);

// 2,000 different texts made from the given one: a number at its front, the rest rotated.
std::vector<std::string> DifferentTexts(const std::string& text) {
  std::vector<std::string> texts;
  for (int i = 0; i < 2000; ++i) {
    const size_t turn = static_cast<size_t>(i * 7) % text.size();
    std::string varied = std::to_string(i) + text.substr(turn) + text.substr(0, turn);
    varied.resize(text.size());
    texts.push_back(std::move(varied));
  }
  return texts;
}

void BM_InTurns_ShortWord_2000Words(benchmark::State& state) {
  OurText ours;
  PangoText pango;
  pango_layout_set_width(pango.layout, -1);
  const std::vector<std::string> words = DifferentTexts(kWord);
  size_t ours_next = 0, reference_next = 0;
  SIZE size{};
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        const std::string& word = words[ours_next++ % words.size()];
        GetTextExtentPoint32A(ours.dc, word.data(), static_cast<int>(word.size()), &size);
        benchmark::DoNotOptimize(size);
      },
      [&] {
        pango_layout_set_text(pango.layout, words[reference_next++ % words.size()].c_str(), -1);
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(width);
      });
}
BENCHMARK(BM_InTurns_ShortWord_2000Words);

void BM_InTurns_Wrapped200_2000Texts(benchmark::State& state) {
  OurText ours;
  PangoText pango;
  pango_layout_set_width(pango.layout, kWrapWidth * PANGO_SCALE);
  pango_layout_set_wrap(pango.layout, PANGO_WRAP_WORD);
  const std::vector<std::string> texts = DifferentTexts(kText);
  size_t ours_next = 0, reference_next = 0;
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        const std::string& text = texts[ours_next++ % texts.size()];
        RECT rect{0, 0, kWrapWidth, 0};
        DrawTextA(ours.dc, text.data(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        benchmark::DoNotOptimize(rect);
      },
      [&] {
        pango_layout_set_text(pango.layout, texts[reference_next++ % texts.size()].c_str(), -1);
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(height);
      });
}
BENCHMARK(BM_InTurns_Wrapped200_2000Texts);

// Breaking one word of 50,000 characters with DT_EDITCONTROL in a 300-pixel box: measured,
// and drawn (the drawing stops at the box's bottom). The goal is under 20 ms.
void LongWord(benchmark::State& state, UINT extra) {
  OurText ours;
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 300, 300);
  HGDIOBJ previous = SelectObject(ours.dc, bitmap);
  const std::string word(50000, 'w');
  for (auto _ : state) {
    RECT rect{0, 0, 300, 300};
    benchmark::DoNotOptimize(DrawTextA(ours.dc, word.data(), static_cast<int>(word.size()), &rect,
                                       DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | extra));
  }
  SelectObject(ours.dc, previous);
  DeleteObject(bitmap);
}
void BM_LongWordEditControl_Measure(benchmark::State& state) { LongWord(state, DT_CALCRECT); }
void BM_LongWordEditControl_Draw(benchmark::State& state) { LongWord(state, 0); }
BENCHMARK(BM_LongWordEditControl_Measure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordEditControl_Draw)->Unit(benchmark::kMillisecond);

bench::RatioReporter Reporter() {
  return bench::RatioReporter(
      {{"ShortWord: ours / Pango setting the text each time (goal <= 1.5)", "BM_ShortWord", "BM_PangoShortWord"},
       {"Wrapped200: ours / Pango setting the text each time (goal <= 1.5)", "BM_Wrapped200", "BM_PangoWrapped200"}},
      {{"ShortWord: ours / a kept Pango layout", "BM_InTurns_ShortWord_KeptLayout"},
       {"Wrapped200: ours / a kept Pango layout", "BM_InTurns_Wrapped200_KeptLayout"},
       {"ShortWord: ours / Pango, 2,000 different words", "BM_InTurns_ShortWord_2000Words"},
       {"Wrapped200: ours / Pango, 2,000 different texts", "BM_InTurns_Wrapped200_2000Texts"}});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter = Reporter();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
