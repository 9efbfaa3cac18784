// The list control's two costs, each beside its reference in the same run:
//   - inserting 1,000 rows of the review list's kind, each measured at insertion, beside one
//     DrawHtmlText measure of each of the same rows on its own (goal: at most 1.2 times);
//   - one full repaint of a 400-pixel-high view holding 1,000 rows beside the same view holding
//     10 rows, both views full (goal: at most 1.2 times: rows out of view cost only the clip
//     test).
// Each runs five times and the ratios are of the medians. The machine is shared, and one case
// after the other may meet different loads; so each comparison is also run in turns inside one
// loop, ours and its reference timed apart, which is the figure to go by. Text goes through the
// platform's Pango backend, as on a person's screen.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include "InTurns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ReviewRows.h"
#include "controls/HtmlText.h"
#include "controls/MarkupListCtrl.h"

namespace {

constexpr int kViewWidth = 300;
constexpr int kViewHeight = 400;
constexpr int kRowCount = 1000;

// The rows as the caller hands them to InsertItem, made before any timing.
const std::vector<CString>& Rows() {
  static const std::vector<CString> rows = [] {
    std::vector<CString> texts;
    for (const std::string& row : list_bench::ReviewRows(kRowCount)) texts.emplace_back(row);
    return texts;
  }();
  return rows;
}

// A shown top-level window holding a list control of the view's size.
class ListInWindow {
 public:
  ListInWindow() {
    parent_.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth + 40, kViewHeight + 40,
                     nullptr, nullptr);
    list_.Create(&parent_, CRect(10, 10, 10 + kViewWidth, 10 + kViewHeight), 2088, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  }
  ~ListInWindow() {
    list_.DestroyWindow();
    parent_.DestroyWindow();
  }
  CMarkupListCtrl& list() { return list_; }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list_.InsertItem(Rows()[static_cast<size_t>(i)], 1, MARKUPLIST_HTML_TEXT, 0);
  }
  // The width a row's text gets once the bar shows.
  int TextWidth() {
    CRect client;
    list_.GetClientRect(&client);
    return client.Width() - 5;
  }

 private:
  CWnd parent_;
  CMarkupListCtrl list_;
};

void BM_List_Insert1000MeasuredRows(benchmark::State& state) {
  ListInWindow view;
  for (auto _ : state) {
    state.PauseTiming();
    view.list().DeleteAllItems();
    state.ResumeTiming();
    view.Fill(kRowCount);
  }
  state.counters["rows"] = view.list().GetItemCount();
}
BENCHMARK(BM_List_Insert1000MeasuredRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What an insertion costs besides measuring: the same rows with their height given.
void BM_List_Insert1000RowsOfGivenHeight(benchmark::State& state) {
  ListInWindow view;
  for (auto _ : state) {
    state.PauseTiming();
    view.list().DeleteAllItems();
    state.ResumeTiming();
    for (const CString& row : Rows()) view.list().InsertItem(row, 1, MARKUPLIST_HTML_TEXT, 30);
  }
}
BENCHMARK(BM_List_Insert1000RowsOfGivenHeight)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DrawHtmlText_Measure1000Rows(benchmark::State& state) {
  // The context the control measures on: a memory context compatible with the list's window.
  ListInWindow view;
  view.Fill(20);  // enough for the bar
  const int width = view.TextWidth();
  HDC window_dc = GetDC(view.list().m_hWnd);
  HDC dc = CreateCompatibleDC(window_dc);
  ReleaseDC(view.list().m_hWnd, window_dc);
  LOGFONTA description{};
  description.lfHeight = -11;
  description.lfWeight = FW_NORMAL;
  std::strcpy(description.lfFaceName, "Tahoma");
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ previous = SelectObject(dc, font);
  long long total = 0;
  for (auto _ : state) {
    for (const CString& row : Rows()) {
      RECT rect{0, 0, width, kViewHeight};
      DrawHtmlText(dc, row.GetString(), row.GetLength(), &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      total += rect.bottom + 10;
    }
  }
  benchmark::DoNotOptimize(total);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}
BENCHMARK(BM_DrawHtmlText_Measure1000Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RepaintFullView(benchmark::State& state, int rows) {
  ListInWindow view;
  view.Fill(rows);
  view.list().SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES);
  view.list().SetScrollPos(SB_VERT, 0);
  for (auto _ : state) {
    view.list().Invalidate(FALSE);
    view.list().UpdateWindow();
  }
  // Both views are full: the last row painted reaches below the view.
  int bottom = 0;
  for (int i = 0; i < rows; ++i) bottom = std::max(bottom, static_cast<int>(view.list().GetItemRect(i).bottom));
  state.counters["rows"] = rows;
  state.counters["painted_to"] = bottom;
  if (bottom < kViewHeight) state.SkipWithError("the view is not full");
}

void BM_List_Repaint400px_1000Rows(benchmark::State& state) { RepaintFullView(state, 1000); }
BENCHMARK(BM_List_Repaint400px_1000Rows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_List_Repaint400px_10Rows(benchmark::State& state) { RepaintFullView(state, 10); }
BENCHMARK(BM_List_Repaint400px_10Rows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same two comparisons with ours and its reference taking turns inside one loop, each
// timed on its own, so that a change in the machine's load falls on both alike: the counter
// "ratio" is ours over the reference, summed over every turn.
using bench::Stopwatch;

void BM_InTurns_InsertBesideMeasure(benchmark::State& state) {
  ListInWindow view;
  view.Fill(20);
  const int width = view.TextWidth();
  HDC window_dc = GetDC(view.list().m_hWnd);
  HDC dc = CreateCompatibleDC(window_dc);
  ReleaseDC(view.list().m_hWnd, window_dc);
  LOGFONTA description{};
  description.lfHeight = -11;
  description.lfWeight = FW_NORMAL;
  std::strcpy(description.lfFaceName, "Tahoma");
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ previous = SelectObject(dc, font);
  Stopwatch inserting, measuring;
  long long total = 0;
  for (auto _ : state) {
    view.list().DeleteAllItems();
    inserting.Start();
    view.Fill(kRowCount);
    inserting.Stop();
    measuring.Start();
    for (const CString& row : Rows()) {
      RECT rect{0, 0, width, kViewHeight};
      DrawHtmlText(dc, row.GetString(), row.GetLength(), &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      total += rect.bottom + 10;
    }
    measuring.Stop();
  }
  benchmark::DoNotOptimize(total);
  state.counters["ratio"] = inserting.Seconds() / measuring.Seconds();
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}
BENCHMARK(BM_InTurns_InsertBesideMeasure)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InTurns_Repaint1000Beside10(benchmark::State& state) {
  ListInWindow long_view;
  ListInWindow short_view;
  long_view.Fill(1000);
  short_view.Fill(10);
  for (ListInWindow* view : {&long_view, &short_view}) view->list().SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES);
  Stopwatch long_paints, short_paints;
  for (auto _ : state) {
    long_paints.Start();
    long_view.list().Invalidate(FALSE);
    long_view.list().UpdateWindow();
    long_paints.Stop();
    short_paints.Start();
    short_view.list().Invalidate(FALSE);
    short_view.list().UpdateWindow();
    short_paints.Stop();
  }
  state.counters["ratio"] = long_paints.Seconds() / short_paints.Seconds();
}
BENCHMARK(BM_InTurns_Repaint1000Beside10)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bench::RatioReporter Reporter() {
  return bench::RatioReporter(
      {{"insert per row / one measure (goal <= 1.2)", "BM_List_Insert1000MeasuredRows",
        "BM_DrawHtmlText_Measure1000Rows"},
       {"repaint, 1000 rows / 10 rows (goal <= 1.2)", "BM_List_Repaint400px_1000Rows", "BM_List_Repaint400px_10Rows"}},
      {{"insert per row / one measure", "BM_InTurns_InsertBesideMeasure"},
       {"repaint, 1000 rows / 10 rows", "BM_InTurns_Repaint1000Beside10"}});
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
