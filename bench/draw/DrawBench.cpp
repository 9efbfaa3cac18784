// Text measuring through the device-context interface beside Pango doing the same directly,
// in the same run: a short word (GetTextExtentPoint32A) and a 200-character text wrapped to a
// width (DrawTextA with DT_CALCRECT | DT_WORDBREAK). The ratios are printed at the end; the
// goal is at most 1.5 times Pango's time.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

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

// Prints each of our benchmarks' time as a ratio of its Pango reference.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* name : {"ShortWord", "Wrapped200"}) {
      const std::string ours = std::string("BM_") + name, reference = std::string("BM_Pango") + name;
      if (times_.count(ours) && times_.count(reference) && times_[reference] > 0)
        std::printf("%-12s %8.3f x Pango (goal: at most 1.5)\n", name, times_[ours] / times_[reference]);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
