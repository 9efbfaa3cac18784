// Measuring (and drawing) one row of the review list with DrawHtmlText, beside Pango doing the
// same with the same text as Pango markup, wrapped at the same width, in the same run.
//
// The row is composed the way the review list composes it: the form title and field in bold
// dark blue, a line break, user name, user code and date in greys, a line break and a note of
// 200 characters in near-black; wrapped at 300 pixels in the list's font (Tahoma, 11 pixels,
// which fontconfig resolves to an installed face). The Pango reference uses the face the
// device context resolved, at the same pixel size.
#include <windows.h>

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "controls/HtmlText.h"

namespace {

constexpr int kWrapWidth = 300;

struct RowTexts {
  std::string title = "Form 1040 Individual Income Tax Return";
  std::string label = "Field";
  std::string field = "1234";
  std::string user_name = "Jane Preparer";
  std::string user_code = "JP";
  std::string date = "12/22/2026 15:04";
  std::string note;  // 200 characters
  RowTexts() {
    note = "Checked against the W-2 of the second employer: the wages in box 1 differ by 12.50 from the "
           "figure entered here. Ask the client for the corrected form and the 1099-INT before filing it.";
    note.resize(200, '.');
  }
};

std::string HtmlRow(const RowTexts& t) {
  return "<font color='#0000bb'><b>" + t.title + " </b>" + t.label + " <b>" + t.field + "</b></font><br>" +
         "<font color='#a0a0a0'>" + t.user_name + "</font> " + "<font color='#b0b0b0'>(" + t.user_code +
         ")</font> " + "<font color='#a0a0a0'>" + t.date + "</font>" + "<br><font color='#101010'>" + t.note +
         "</font>";
}

std::string Escaped(const std::string& text) {
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  std::string result(escaped);
  g_free(escaped);
  return result;
}

std::string PangoRow(const RowTexts& t) {
  return "<span foreground='#0000bb'><b>" + Escaped(t.title) + " </b>" + Escaped(t.label) + " <b>" +
         Escaped(t.field) + "</b></span>\n" + "<span foreground='#a0a0a0'>" + Escaped(t.user_name) + "</span> " +
         "<span foreground='#b0b0b0'>(" + Escaped(t.user_code) + ")</span> " + "<span foreground='#a0a0a0'>" +
         Escaped(t.date) + "</span>" + "\n<span foreground='#101010'>" + Escaped(t.note) + "</span>";
}

// A memory device context with a colour bitmap and the list font selected.
struct ListContext {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  std::string face;
  ListContext() {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(nullptr, kWrapWidth + 20, 200);
    SelectObject(dc, bitmap);
    LOGFONTA description{};
    description.lfHeight = -11;
    description.lfWeight = FW_NORMAL;
    std::strcpy(description.lfFaceName, "Tahoma");
    font = CreateFontIndirectA(&description);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    char resolved[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof resolved, resolved);
    face = resolved;
  }
  ~ListContext() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc);
    DeleteObject(font);
    DeleteObject(bitmap);
  }
};

ListContext& Context() {
  static ListContext context;
  return context;
}

struct PangoReference {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  explicit PangoReference(const std::string& face) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWrapWidth + 20, 200);
    cr = cairo_create(surface);
    layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.c_str());
    pango_font_description_set_absolute_size(description, 11 * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, kWrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  }
  ~PangoReference() {
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

void BM_DrawHtmlText_MeasureRow(benchmark::State& state) {
  ListContext& context = Context();
  const std::string row = HtmlRow(RowTexts{});
  RECT rect{};
  for (auto _ : state) {
    rect = RECT{0, 0, kWrapWidth, 0};
    DrawHtmlText(context.dc, row.c_str(), -1, &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
    benchmark::DoNotOptimize(rect);
  }
  state.counters["height"] = rect.bottom;
  state.counters["width"] = rect.right;
}
BENCHMARK(BM_DrawHtmlText_MeasureRow);

void BM_Pango_MeasureRowMarkup(benchmark::State& state) {
  PangoReference pango(Context().face);
  const std::string markup = PangoRow(RowTexts{});
  int width = 0;
  int height = 0;
  for (auto _ : state) {
    pango_layout_set_markup(pango.layout, markup.c_str(), -1);
    pango_layout_get_pixel_size(pango.layout, &width, &height);
    benchmark::DoNotOptimize(height);
  }
  state.counters["height"] = height;
  state.counters["width"] = width;
}
BENCHMARK(BM_Pango_MeasureRowMarkup);

void BM_DrawHtmlText_DrawRow(benchmark::State& state) {
  ListContext& context = Context();
  const std::string row = HtmlRow(RowTexts{});
  for (auto _ : state) {
    RECT rect{0, 0, kWrapWidth, 200};
    benchmark::DoNotOptimize(DrawHtmlText(context.dc, row.c_str(), -1, &rect, DT_EXTERNALLEADING | DT_WORDBREAK));
  }
}
BENCHMARK(BM_DrawHtmlText_DrawRow);

void BM_Pango_DrawRowMarkup(benchmark::State& state) {
  PangoReference pango(Context().face);
  const std::string markup = PangoRow(RowTexts{});
  for (auto _ : state) {
    pango_layout_set_markup(pango.layout, markup.c_str(), -1);
    cairo_move_to(pango.cr, 0, 0);
    pango_cairo_show_layout(pango.cr, pango.layout);
  }
  cairo_surface_flush(pango.surface);
}
BENCHMARK(BM_Pango_DrawRowMarkup);

// Prints the ratio of each of our timings to its Pango reference after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("measure", "BM_DrawHtmlText_MeasureRow", "BM_Pango_MeasureRowMarkup");
    PrintRatio("draw", "BM_DrawHtmlText_DrawRow", "BM_Pango_DrawRowMarkup");
  }

 private:
  void PrintRatio(const char* what, const std::string& ours, const std::string& reference) {
    if (!times_.count(ours) || !times_.count(reference) || times_[reference] <= 0) return;
    std::printf("%s: DrawHtmlText / Pango = %.2f\n", what, times_[ours] / times_[reference]);
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
