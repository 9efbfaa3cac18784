// Measuring (and drawing) one row of the review list with DrawHtmlText, beside Pango doing the
// same with the same text as Pango markup, wrapped at the same width, in the same run.
//
// The row is composed the way the review list composes it: the form title and field in bold
// dark blue, a line break, user name, user code and date in greys, a line break and a note of
// 200 characters in near-black; wrapped at 300 pixels in the list's font (Tahoma, 11 pixels,
// which fontconfig resolves to an installed face). The Pango reference uses the face the
// device context resolved, at the same pixel size.
//
// The first four benchmarks are the old comparison: Pango parses its markup anew each time,
// while ours draws the same row again and again. The fair ones run in turns: the row drawn on
// a kept Pango layout, and the next of 2,000 different rows on both sides.
#include <windows.h>

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "InTurns.h"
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
    note =
        "Checked against the W-2 of the second employer: the wages in box 1 differ by 12.50 from the "
        "figure entered here. Ask the client for the corrected form and the 1099-INT before filing it.";
    note.resize(200, '.');
  }
};

std::string HtmlRow(const RowTexts& t) {
  return "<font color='#0000bb'><b>" + t.title + " </b>" + t.label + " <b>" + t.field + "</b></font><br>" +
         "<font color='#a0a0a0'>" + t.user_name + "</font> " + "<font color='#b0b0b0'>(" + t.user_code + ")</font> " +
         "<font color='#a0a0a0'>" + t.date + "</font>" + "<br><font color='#101010'>" + t.note + "</font>";
}

std::string Escaped(const std::string& text) {
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  std::string result(escaped);
  g_free(escaped);
  return result;
}

std::string PangoRow(const RowTexts& t) {
  return "<span foreground='#0000bb'><b>" + Escaped(t.title) + " </b>" + Escaped(t.label) + " <b>" + Escaped(t.field) +
         "</b></span>\n" + "<span foreground='#a0a0a0'>" + Escaped(t.user_name) + "</span> " +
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

// 2,000 different rows: forms, fields, users, dates and notes all vary, so that no word cache
// on either side holds a row before it is drawn the first time in a pass.
std::vector<RowTexts> DifferentRows(int count) {
  static const char* const kForms[] = {"Form 1040 Individual Income Tax Return",  "Schedule C Profit or Loss",
                                       "Form 8829 Expenses for Business Use",     "Schedule D Capital Gains",
                                       "Form 4562 Depreciation and Amortization", "Schedule E Rental Income"};
  static const char* const kUsers[] = {"Jane Preparer", "Walter Reviewer", "Olga Partner", "Sam Quality"};
  static const char* const kWords[] = {"wages",     "differ",  "box",     "employer",  "corrected",
                                       "interest",  "figure",  "client",  "statement", "entered",
                                       "deduction", "mileage", "receipt", "carryover", "basis",
                                       "estimate",  "refund",  "payment", "schedule",  "total"};
  std::vector<RowTexts> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    RowTexts& row = rows[static_cast<size_t>(i)];
    row.title = std::string(kForms[i % 6]) + " " + std::to_string(2000 + i);
    row.field = std::to_string(1000 + i * 7);
    row.user_name = kUsers[i % 4];
    row.user_code = "U" + std::to_string(i % 97);
    row.date = std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/2026 " + std::to_string(i % 24) + ":" +
               std::to_string(10 + i % 50);
    std::string note;
    for (int w = 0; note.size() < 200; ++w) {
      note += kWords[(i * 3 + w * 7) % 20];
      note += (w % 5 == 4) ? (" " + std::to_string(i * 31 + w) + ". ") : " ";
    }
    note.resize(200);
    row.note = note;
  }
  return rows;
}

constexpr int kDifferentRows = 2000;

// The fair references, ours and Pango's taking turns in one loop (see InTurns.h).
//
// A kept layout: Pango as a good user would draw one row over and over, its markup parsed
// and laid out once, beside ours drawing the same row (DrawHtmlText keeps no layout between
// calls, by its contract).
void BM_InTurns_DrawRow_KeptLayout(benchmark::State& state) {
  ListContext& context = Context();
  PangoReference pango(context.face);
  const std::string row = HtmlRow(RowTexts{});
  pango_layout_set_markup(pango.layout, PangoRow(RowTexts{}).c_str(), -1);
  bench::RunInTurns(
      state,
      [&] {
        RECT rect{0, 0, kWrapWidth, 200};
        benchmark::DoNotOptimize(DrawHtmlText(context.dc, row.c_str(), -1, &rect, DT_EXTERNALLEADING | DT_WORDBREAK));
      },
      [&] {
        cairo_move_to(pango.cr, 0, 0);
        pango_cairo_show_layout(pango.cr, pango.layout);
      });
  cairo_surface_flush(pango.surface);
}
BENCHMARK(BM_InTurns_DrawRow_KeptLayout);

// New text on both sides each iteration: the next of 2,000 different rows, given to Pango's
// kept layout as markup and to DrawHtmlText as its HTML.
void BM_InTurns_DrawRow_2000Rows(benchmark::State& state) {
  ListContext& context = Context();
  PangoReference pango(context.face);
  std::vector<std::string> html, markup;
  for (const RowTexts& row : DifferentRows(kDifferentRows)) {
    html.push_back(HtmlRow(row));
    markup.push_back(PangoRow(row));
  }
  size_t ours_next = 0, reference_next = 0;
  bench::RunInTurns(
      state,
      [&] {
        RECT rect{0, 0, kWrapWidth, 200};
        const std::string& row = html[ours_next++ % html.size()];
        benchmark::DoNotOptimize(DrawHtmlText(context.dc, row.c_str(), static_cast<int>(row.size()), &rect,
                                              DT_EXTERNALLEADING | DT_WORDBREAK));
      },
      [&] {
        pango_layout_set_markup(pango.layout, markup[reference_next++ % markup.size()].c_str(), -1);
        cairo_move_to(pango.cr, 0, 0);
        pango_cairo_show_layout(pango.cr, pango.layout);
      });
  cairo_surface_flush(pango.surface);
}
BENCHMARK(BM_InTurns_DrawRow_2000Rows);

// Measuring: a kept layout asked for its size again, without a change of text, and the next
// of 2,000 different rows on both sides.
void BM_InTurns_MeasureRow_KeptLayout(benchmark::State& state) {
  ListContext& context = Context();
  PangoReference pango(context.face);
  const std::string row = HtmlRow(RowTexts{});
  pango_layout_set_markup(pango.layout, PangoRow(RowTexts{}).c_str(), -1);
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        RECT rect{0, 0, kWrapWidth, 0};
        DrawHtmlText(context.dc, row.c_str(), -1, &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
        benchmark::DoNotOptimize(rect);
      },
      [&] {
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(height);
      });
}
BENCHMARK(BM_InTurns_MeasureRow_KeptLayout);

void BM_InTurns_MeasureRow_2000Rows(benchmark::State& state) {
  ListContext& context = Context();
  PangoReference pango(context.face);
  std::vector<std::string> html, markup;
  for (const RowTexts& row : DifferentRows(kDifferentRows)) {
    html.push_back(HtmlRow(row));
    markup.push_back(PangoRow(row));
  }
  size_t ours_next = 0, reference_next = 0;
  int width = 0, height = 0;
  bench::RunInTurns(
      state,
      [&] {
        RECT rect{0, 0, kWrapWidth, 0};
        const std::string& row = html[ours_next++ % html.size()];
        DrawHtmlText(context.dc, row.c_str(), static_cast<int>(row.size()), &rect,
                     DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
        benchmark::DoNotOptimize(rect);
      },
      [&] {
        pango_layout_set_markup(pango.layout, markup[reference_next++ % markup.size()].c_str(), -1);
        pango_layout_get_pixel_size(pango.layout, &width, &height);
        benchmark::DoNotOptimize(height);
      });
}
BENCHMARK(BM_InTurns_MeasureRow_2000Rows);

bench::RatioReporter Reporter() {
  return bench::RatioReporter(
      {{"measure: DrawHtmlText / Pango parsing the markup each time", "BM_DrawHtmlText_MeasureRow",
        "BM_Pango_MeasureRowMarkup"},
       {"draw: DrawHtmlText / Pango parsing the markup each time", "BM_DrawHtmlText_DrawRow",
        "BM_Pango_DrawRowMarkup"}},
      {{"draw a row: DrawHtmlText / a kept Pango layout (goal <= 1.2)", "BM_InTurns_DrawRow_KeptLayout"},
       {"draw 2,000 different rows: DrawHtmlText / Pango (goal <= 1.0)", "BM_InTurns_DrawRow_2000Rows"},
       {"measure a row: DrawHtmlText / a kept Pango layout", "BM_InTurns_MeasureRow_KeptLayout"},
       {"measure 2,000 different rows: DrawHtmlText / Pango", "BM_InTurns_MeasureRow_2000Rows"}});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter = Reporter();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
