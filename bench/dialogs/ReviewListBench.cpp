// Opening the review list of a client at the document limit (400 tags with short notes, just
// under the 50,000 bytes of one stored document) up to its first painted frame, and the parts
// of that time: listing the tags, sorting them, measuring the rows as the list control inserts
// them, and painting the list. Beside the measuring stands its reference, in the same run: the
// sum of DrawHtmlText measures of the same rows, in the list's font and at its text width,
// with nothing else around them.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempHome.h"
#include "afx/resources.h"
#include "controls/HtmlText.h"
#include "controls/MarkupListCtrl.h"
#include "dialogs/ReviewList.h"
#include "dialogs/ReviewRowOrder.h"
#include "dialogs/TaxForms.h"
#include "host/ModuleInit.h"
#include "host/zqwUtil.h"
#include "host/zqwflat.h"
#include "queries/ReviewListCollect.h"
#include "store/TaxRev.h"
#include "win/input.h"
#include "zqwres/HostResources.h"
#include "zqwutil/DataFolderInit.h"
#include "zqwutil/SecurityUsers.h"
#include "zqwutil/SetupFileBuilder.h"

namespace {

constexpr long kClient = 4000;
constexpr int kTags = 400;
constexpr size_t kDocumentLimit = 50000;

using Clock = std::chrono::steady_clock;

// Ends the modal loop at its first wait: the queue is empty and nothing is left to paint, so
// the first frame is on the screen. Records when that was.
class FirstFrameSource : public zqw::InputSource {
 public:
  explicit FirstFrameSource(Clock::time_point* at) : at_(at) {}
  zqw::InputStatus Next(HWND) override {
    if (*at_ == Clock::time_point{}) *at_ = Clock::now();
    return zqw::InputStatus::Exhausted;
  }

 private:
  Clock::time_point* at_;
};

// The list with its items and the list control's rectangle in view, for the parts below.
class InspectedList : public cReviewList {
 public:
  InspectedList() : cReviewList(2025) {}
  std::vector<std::pair<std::string, int>> items;
  CRect list_rect;
  CSize list_window_size;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    const LRESULT result = cReviewList::WindowProc(message, wparam, lparam);
    if (message == WM_INITDIALOG && m_pList != nullptr) {
      for (int i = 0; i < m_pList->GetItemCount(); ++i)
        items.emplace_back(m_pList->GetItemText(i).GetString(), m_pList->GetItemImage(i));
      m_pList->GetClientRect(&list_rect);
      CRect window;
      m_pList->GetWindowRect(&window);
      list_window_size = window.Size();
    }
    return result;
  }
};

// The data folder, the module started on it, and the client's document stored once.
class Folder {
 public:
  Folder() {
    AfxSetResourceHandle(ZqwHostResources());
    ZqwSetTraceFile(nullptr);
    zqwutil::DataFolderOptions options;
    options.folder = home_.path().string();
    options.user_code = "prep";
    options.user_name = "Pat Preparer";
    if (!zqwutil::InitDataFolder(options).ok()) std::abort();
    setup_ = options.setup;
    if (!zqwutil::AddUser(options.folder, "rev", "Robin Reviewer", 0xFFFF, "").ok()) std::abort();
    if (!session_.Open(home_.file(zqwutil::kSetupFileName)).ok()) std::abort();
    InitZQWRevDLL(session_.record());
    StoreDocument();
    context_.Initialise(kClient, 1, 0, 0, 0, const_cast<char*>("rev"), 0);
    if (context_.ReadBuffer() != 0) std::abort();
  }
  cTaxRev& context() { return context_; }
  size_t document_bytes() const { return document_bytes_; }
  const zqwutil::SetupFileContents& setup() const { return setup_; }
  std::string path() const { return home_.path().string(); }

 private:
  // 400 tags over the sample forms, in a document order unlike the forms file's, each with a
  // short note, by two users.
  void StoreDocument() {
    static const char* const kForms[] = {"TP1", "F30", "T4", "F21", "F10", "F20", "T1", "X99"};
    static const char* const kStates[] = {"NeedsRev", "Suspect", "Err", "Checked", "CheckedX2", "Norm"};
    std::string text = "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n<cli ver=|2| id=|4000|><plan ver=|0|>";
    const int per_form = kTags / 8;
    for (int f = 0; f < 8; ++f) {
      text += std::string("<form id=|") + kForms[f] + "|><table id=|0|>";
      for (int i = 0; i < per_form; ++i) {
        const int n = f * per_form + i;
        text += "<field id=|" + std::to_string((per_form - i) * 7) + "| state=|" + kStates[n % 6] + "| user=|" +
                (n % 2 ? "rev" : "prep") + "| date=|2026-12-24 10:00:00|>Box " + std::to_string(n) + " checked</field>";
      }
      text += "</table></form>";
    }
    text += "</plan></cli>";
    document_bytes_ = text.size();
    if (document_bytes_ >= kDocumentLimit) std::abort();
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(1, 0, 0, &status);
    ZQFlat_SetVarValue(family, kClient, "ZQFIELDREVIEW", text.c_str());
    ZQFlat_ReleaseFamHandle(family, 1, &status);
  }

  TempHome home_;
  zqwutil::SetupFileSession session_;
  cTaxRev context_;
  size_t document_bytes_ = 0;
  zqwutil::SetupFileContents setup_;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// The measuring part's time over its reference's, for the summary.
double& measuring_ratio() {
  static double ratio = 0;
  return ratio;
}

// The rows, their markup and the list's size, from one opening of the list.
struct OpenedList {
  std::vector<std::pair<std::string, int>> items;
  CRect list_rect;  // its client area, scroll bar shown
  CSize list_window_size;
};

const OpenedList& TheOpenedList() {
  static const OpenedList opened = [] {
    Clock::time_point ignored{};
    zqw::SetInputSource(std::make_unique<FirstFrameSource>(&ignored));
    InspectedList list;
    list.SetData(&TheFolder().context(), nullptr, nullptr);
    list.DoModal();
    zqw::SetInputSource(nullptr);
    ZqwClearInputReports();
    return OpenedList{list.items, list.list_rect, list.list_window_size};
  }();
  return opened;
}

void BM_OpenReviewListToFirstFrame(benchmark::State& state) {
  cTaxRev& context = TheFolder().context();
  int rows = 0;
  for (auto _ : state) {
    Clock::time_point first_frame{};
    zqw::SetInputSource(std::make_unique<FirstFrameSource>(&first_frame));
    const Clock::time_point start = Clock::now();
    {
      cReviewList list(2025);
      list.SetData(&context, nullptr, nullptr);
      list.DoModal();
      rows = list.GetRowCount();
    }
    state.SetIterationTime(std::chrono::duration<double>(first_frame - start).count());
    zqw::SetInputSource(nullptr);
    ZqwClearInputReports();
  }
  state.counters["rows"] = rows;
  state.counters["document_bytes"] = static_cast<double>(TheFolder().document_bytes());
}
BENCHMARK(BM_OpenReviewListToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Step1_ListTags(benchmark::State& state) {
  cTaxRev& context = TheFolder().context();
  int rows = 0;
  for (auto _ : state) {
    TagInfo_t* array = nullptr;
    int count = 0;
    ReviewList_ResetCapacity();
    context.ListAllTags(&array, &count, ReviewList_CollectTag);
    rows = count;
    ReviewList_FreeTags(&array, &count);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Step1_ListTags)->Unit(benchmark::kMillisecond);

void BM_Step2_SortRows(benchmark::State& state) {
  // The sample forms file's sort list.
  const char* sort_list = "*T1 T1 *F10F10*F20F10*F21F10*F30F10*T4 T4 *TP1TP1*??????";
  TagInfo_t* array = nullptr;
  int count = 0;
  ReviewList_ResetCapacity();
  TheFolder().context().ListAllTags(&array, &count, ReviewList_CollectTag);
  std::vector<TagInfo_t> listed(array, array + count);
  std::vector<TagInfo_t> rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows = listed;
    state.ResumeTiming();
    SortReviewRows(rows.data(), count, sort_list);
  }
  state.counters["rows"] = count;
  ReviewList_FreeTags(&array, &count);
}
BENCHMARK(BM_Step2_SortRows)->Unit(benchmark::kMillisecond);

// Each row's title from the forms file and its user's name from the security file, each
// distinct one read once, as the list reads them.
void BM_Step3_TitlesAndUserNames(benchmark::State& state) {
  TagInfo_t* array = nullptr;
  int count = 0;
  ReviewList_ResetCapacity();
  TheFolder().context().ListAllTags(&array, &count, ReviewList_CollectTag);
  const zqwutil::SetupFileContents& settings = TheFolder().setup();
  const std::string folder = TheFolder().path();
  for (auto _ : state) {
    CTaxForms forms;
    forms.Open(settings.return_type, GetProgramYear(settings.year_setting, settings.return_type));
    cSecFile security;
    if (security.Init(folder.c_str(), settings.return_type, 0)) security.ReadFileHead();
    std::map<std::string, std::string> titles;
    std::map<std::string, std::string> names;
    for (int i = 0; i < count; ++i) {
      char key[8] = {};
      std::snprintf(key, sizeof key, "%.3s%c", array[i].form_name, settings.report_language);
      if (!titles.count(key)) titles[key] = forms.GetFormTitle(key);
      if (!names.count(array[i].user_code)) {
        char name[200] = {};
        security.GetUserNameFromIndex(array[i].user_code, name);
        names[array[i].user_code] = name;
      }
    }
    benchmark::DoNotOptimize(titles);
  }
  state.counters["rows"] = count;
  ReviewList_FreeTags(&array, &count);
}
BENCHMARK(BM_Step3_TitlesAndUserNames)->Unit(benchmark::kMillisecond);

// A shown window with a list control the size of the dialog's, given the same images and
// style, for the measuring and painting parts.
struct ListHost {
  CWnd parent;
  CMarkupListCtrl list;
  CImageList images;
  explicit ListHost(CSize size) {
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, size.cx + 40, size.cy + 40,
                    nullptr, nullptr);
    list.Create(&parent, CRect(CPoint(10, 10), size), 2088,
                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    images.Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
    CBitmap strip;
    strip.LoadBitmap(2001);
    images.Add(&strip, RGB(255, 255, 255));
    list.SetImageList(&images);
    list.SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES | MARKUPLIST_STYLE_IMAGES);
  }
};

// The rows inserted into a list control (which measures each), and, in the same iteration, the
// reference: DrawHtmlText measuring each row alone in the list's font (Tahoma, 11 pixels) at the
// width the list gives a row's text (its client width less the image and the margins). Timed in
// turn, so both see the same machine; the benchmark's time is the list's.
void BM_Step4_MeasureRowsAsTheListInsertsThem(benchmark::State& state) {
  const OpenedList& opened = TheOpenedList();
  std::vector<CString> texts;
  for (const auto& item : opened.items) texts.emplace_back(item.first.c_str());
  HDC dc = ::CreateCompatibleDC(nullptr);
  LOGFONTA description{};
  description.lfHeight = -11;
  description.lfWeight = FW_NORMAL;
  std::strcpy(description.lfFaceName, "Tahoma");
  HFONT font = ::CreateFontIndirectA(&description);
  HGDIOBJ old = ::SelectObject(dc, font);
  const int text_width = opened.list_rect.Width() - 5 - (16 + 10);
  double list_seconds = 0;
  double reference_seconds = 0;
  for (auto _ : state) {
    auto host = std::make_unique<ListHost>(opened.list_window_size);
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < texts.size(); ++i)
      host->list.InsertItem(texts[i], opened.items[i].second, MARKUPLIST_HTML_TEXT, 0);
    const Clock::time_point inserted = Clock::now();
    long total_height = 0;
    for (const auto& item : opened.items) {
      RECT rect{0, 0, text_width, opened.list_rect.Height()};
      DrawHtmlText(dc, item.first.c_str(), static_cast<int>(item.first.size()), &rect,
                   DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      total_height += rect.bottom - rect.top;
    }
    benchmark::DoNotOptimize(total_height);
    const Clock::time_point measured = Clock::now();
    const double seconds = std::chrono::duration<double>(inserted - start).count();
    list_seconds += seconds;
    reference_seconds += std::chrono::duration<double>(measured - inserted).count();
    state.SetIterationTime(seconds);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::DeleteDC(dc);
  state.counters["rows"] = static_cast<double>(texts.size());
  state.counters["reference_ms"] = benchmark::Counter(reference_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = reference_seconds > 0 ? list_seconds / reference_seconds : 0;
  measuring_ratio() = state.counters["ratio"];
}
BENCHMARK(BM_Step4_MeasureRowsAsTheListInsertsThem)->UseManualTime()->Unit(benchmark::kMillisecond);

// What inserting costs the list beyond measuring: the same rows given a height, so none is
// measured (the scroll range is still kept up at each insertion).
void BM_Step4_InsertRowsOfAGivenHeight(benchmark::State& state) {
  const OpenedList& opened = TheOpenedList();
  std::vector<CString> texts;
  for (const auto& item : opened.items) texts.emplace_back(item.first.c_str());
  for (auto _ : state) {
    auto host = std::make_unique<ListHost>(opened.list_window_size);
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < texts.size(); ++i)
      host->list.InsertItem(texts[i], opened.items[i].second, MARKUPLIST_HTML_TEXT, 40);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_Step4_InsertRowsOfAGivenHeight)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Step5_PaintTheList(benchmark::State& state) {
  const OpenedList& opened = TheOpenedList();
  ListHost host(opened.list_window_size);
  for (const auto& item : opened.items) host.list.InsertItem(item.first.c_str(), item.second, MARKUPLIST_HTML_TEXT, 0);
  for (auto _ : state) {
    host.list.Invalidate(TRUE);
    host.list.UpdateWindow();
  }
}
BENCHMARK(BM_Step5_PaintTheList)->Unit(benchmark::kMillisecond);

// Prints the parts as shares of the opening, and the measuring beside its reference.
class SplitReporter : public benchmark::ConsoleReporter {
 public:
  SplitReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double open = Time("BM_OpenReviewListToFirstFrame/manual_time");
    if (open <= 0) return;
    const double parts[] = {Time("BM_Step1_ListTags"), Time("BM_Step2_SortRows"), Time("BM_Step3_TitlesAndUserNames"),
                            Time("BM_Step4_MeasureRowsAsTheListInsertsThem/manual_time"),
                            Time("BM_Step5_PaintTheList")};
    const char* names[] = {"listing", "sorting", "titles+names", "measuring", "painting"};
    std::printf("opening to the first frame: %.2f ms\n", open);
    double rest = open;
    // Each part is its own benchmark: shares of an opening timed apart, not a partition of it.
    for (int i = 0; i < 5; ++i) {
      std::printf("  %-12s %7.2f ms  %5.1f%%\n", names[i], parts[i], 100.0 * parts[i] / open);
      rest -= parts[i];
    }
    std::printf("  %-12s %7.2f ms  %5.1f%%  (windows, buttons, images, the dialog's own painting)\n", "the rest", rest,
                100.0 * rest / open);
    std::printf("measuring / DrawHtmlText measures of the same rows, timed in turn = %.2f\n", measuring_ratio());
  }

 private:
  double Time(const std::string& name) { return times_.count(name) ? times_[name] : 0; }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SplitReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
