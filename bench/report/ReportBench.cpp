// The printed review report, timed beside a reference in the same run.
//
// 1. A client at the document limit: 400 tags with notes of 100 characters, printed to PDF by
//    cPrintTags (both passes, the print dialog's stand-in, the file written), beside the same
//    texts, fonts, rules, icons and shaded boxes drawn with Pango and Cairo straight into a PDF
//    surface at the same resolution, with the same page breaks.
// 2. A note of up to 80,000 characters without a blank: its line count (CountLinesInText)
//    beside the same lines found by measuring the line again after every character, and the
//    whole report of that one entry, at several lengths, to show the time grows with the
//    length and no faster.
#include <windows.h>

#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dialogs/ReviewList.h"
#include "queries/ReviewListCollect.h"
#include "report/PrintTags.h"
#include "zqwres/DialogIds.h"
#include "zqwres/HostResources.h"

namespace {

// Device pixels per inch for both reports and the note DC. The pixel constants below assume it: at
// 600, a letter page less a quarter inch on every side is 4800 by 6300.
constexpr int kDpi = 600;
constexpr int kTags = 400;

// The static local runs its initialiser once, on the first call: it makes the folder, points
// ZQW_HOME at it and sets the resource handle. Later calls just return the path. mkdtemp
// overwrites the X's in place, so the string keeps its length.
std::string& Folder() {
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zqw-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    setenv("ZQW_HOME", pattern.c_str(), 1);
    AfxSetResourceHandle(ZqwHostResources());
    return pattern;
  }();
  return folder;
}

std::string PdfPath(const char* name) { return Folder() + "/" + name; }

// The full sentence is longer than 100 characters for any number, so resize cuts it and the dots
// never appear. The tag number stands near the front, which keeps the notes distinct after the
// cut.
std::string HundredCharacterNote(int i) {
  std::string note = "Tag " + std::to_string(i) +
                     ": the amount differs from the slip the employer sent; ask the client for the corrected "
                     "copy and the interest statement.";
  note.resize(100, '.');
  return note;
}

// Derives from cReviewList so that Add can hand the list's own row array and count to
// ReviewList_CollectTag, filling it without a client on disk.
class BenchList : public cReviewList {
 public:
  BenchList() : cReviewList(ZQWRES_DIALOG_REVIEW_LIST) {}
  void Add(const char* state, const char* title, int field, const std::string& note) {
    // Value-initialised, so any field not set below is zero.
    TagInfo_t record{};
    std::snprintf(record.form_name, sizeof(record.form_name), "T1");
    std::snprintf(record.form_title, sizeof(record.form_title), "%s", title);
    std::snprintf(record.state_name, sizeof(record.state_name), "%s", state);
    std::snprintf(record.user_code, sizeof(record.user_code), "ANN");
    std::snprintf(record.user_name, sizeof(record.user_name), "Ann Smith");
    std::snprintf(record.date, sizeof(record.date), "2026-12-24 10:30:00");
    record.field_id = field;
    CString text(note.c_str());
    // Points at a local, so the pointer is good only until Add returns.
    record.note = &text;
    ReviewList_CollectTag(&record, &m_pRows, &m_nRowCount);
  }
};

const char* kStates[] = {"NeedsRev", "Suspect", "Err", "Checked", "CheckedX2"};
const char* kHeaders[] = {"Review list", "Smith family", "Client 17", "400 review tags"};

// States repeat every five tags and fields run from 100 to 499: tag 7 is "Err" on field 107.
// ReferenceReport::Entry derives the same texts from the index, so change both together or the two
// reports no longer print the same content.
void FillClient(BenchList& list) {
  for (int i = 0; i < kTags; ++i) list.Add(kStates[i % 5], "T1 General", 100 + i, HundredCharacterNote(i));
}

// The output path goes into the environment before Run. Each call builds a new cPrintTags, so its
// setup is part of the measured time.
int PrintReport(cReviewList& list, const std::string& pdf) {
  setenv("ZQW_PRINT_TO", pdf.c_str(), 1);
  cPrintTags report(&list);
  report.SetHeaders(const_cast<char**>(kHeaders), 4);
  report.Run();
  return report.GetTotalPages();
}

// The list is filled before the loop and stays out of the timing. Every iteration writes the same
// path, so the byte count is that of the last file.
void BM_Report_400Tags_cPrintTags(benchmark::State& state) {
  const std::string pdf = PdfPath("ours.pdf");
  BenchList list;
  FillClient(list);
  int pages = 0;
  for (auto _ : state) pages = PrintReport(list, pdf);
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
}
BENCHMARK(BM_Report_400Tags_cPrintTags)->Unit(benchmark::kMillisecond);

// ---- the reference: Pango and Cairo straight into a PDF surface ----

struct Font {
  PangoFontDescription* description;
  // The size is absolute, in Pango units per pixel, so no font resolution enters into it: an em of
  // 83 means 83 layout pixels.
  Font(const char* family, int em_pixels, PangoWeight weight) : description(pango_font_description_new()) {
    pango_font_description_set_family(description, family);
    pango_font_description_set_absolute_size(description, em_pixels * PANGO_SCALE);
    pango_font_description_set_weight(description, weight);
  }
  // Each Font owns its description, so pass it by reference.
  ~Font() { pango_font_description_free(description); }
};

// One object makes one PDF: the constructor opens the surface, Print draws the pages, and the
// destructor completes the file. The file can be read only after the object is gone.
class ReferenceReport {
 public:
  explicit ReferenceReport(const std::string& pdf)
      : surface_(cairo_pdf_surface_create(pdf.c_str(), 612, 792)), cr_(cairo_create(surface_)) {
    // The surface is measured in points, 612 by 792 for letter paper. After this scale one unit is
    // a printer pixel: 600 units make 72 points, one inch.
    cairo_scale(cr_, 72.0 / kDpi, 72.0 / kDpi);
    // Comes after the scale, so the offset is 150 pixels, a quarter inch, and (0, 0) becomes the
    // corner of the printable area.
    cairo_translate(cr_, kDpi / 4, kDpi / 4);
    layout_ = pango_cairo_create_layout(cr_);
    PangoAttrList* attributes = pango_attr_list_new();
    // Without kerning and ligatures, glyphs keep their plain advances, which affects where lines
    // wrap.
    pango_attr_list_insert(attributes, pango_attr_font_features_new("kern 0, liga 0"));
    pango_layout_set_attributes(layout_, attributes);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attributes);
    icon_ = cairo_image_surface_create_from_png(ZQW_ICON_PNG);
  }
  ~ReferenceReport() {
    cairo_surface_destroy(icon_);
    g_object_unref(layout_);
    cairo_destroy(cr_);
    // Finishing the surface writes the end of the PDF, so it comes after the drawing context is
    // released.
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }

  // Each entry is laid out twice, first to learn its height and then to draw it. An entry taller
  // than a page is not split.
  int Print(const std::vector<std::string>& notes) {
    page_ = 0;
    NewPage();
    bool first = true;
    for (size_t i = 0; i < notes.size(); ++i) {
      const int height = Entry(i, notes[i], first, false);
      // The limit works out to 5874 minus the height: an entry 300 high may start at 5574 at the
      // latest. On a new page it becomes the first entry and loses its separator, so it is drawn
      // 90 shorter than measured.
      if (y_ > kPageHeight - 66 - 300 - height - 60) {
        NewPage();
        first = true;
      }
      y_ += Entry(i, notes[i], first, true);
      first = false;
    }
    cairo_show_page(cr_);
    return page_;
  }

 private:
  static constexpr int kPageWidth = 4800, kPageHeight = 6300, kLeft = 450, kRight = 150;

  // Returns the height whether or not it draws, so measuring and drawing agree. A width of 0 turns
  // wrapping off. The shared layout keeps the last font, width, wrap mode and text, so each user
  // must set what it needs.
  int Text(const std::string& text, const Font& font, int x, int y, int width, bool draw) {
    pango_layout_set_font_description(layout_, font.description);
    pango_layout_set_width(layout_, width > 0 ? width * PANGO_SCALE : -1);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout_, &w, &h);
    if (draw) {
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_move_to(cr_, x, y);
      pango_cairo_show_layout(cr_, layout_);
    }
    return h;
  }
  void Rule(int x1, int x2, int y, int width, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x1, y);
    cairo_line_to(cr_, x2, y);
    cairo_stroke(cr_);
  }
  // Leaves y_ where the first entry goes: 300 + 133 + 3 * 95 + 162 = 880 on page one, and 300 + 4
  // * 95 + 162 = 842 on later pages, where the title uses the smaller header font.
  void NewPage() {
    // No page is open the first time, so showing one would put a blank sheet in front. The scale
    // and offset carry over to the next page.
    if (page_ != 0) cairo_show_page(cr_);
    ++page_;
    y_ = 300;
    Rule(kLeft, kPageWidth - kRight, y_ - 18, 6, 0);
    for (int i = 0; i < 4; ++i) {
      const Font& font = i == 0 && page_ == 1 ? title_ : header_;
      const std::string text = i == 0 && page_ > 1 ? std::string(kHeaders[0]) + " (cont.)" : kHeaders[i];
      Text(text, font, kLeft, y_, 0, true);
      y_ += i == 0 && page_ == 1 ? 133 : 95;
    }
    Rule(kLeft, kPageWidth - kRight, y_ + 12, 6, 0);
    Rule(kLeft, kPageWidth - kRight, y_ + 27, 6, 0);
    y_ += 29 + 133;
    const int footer_y = kPageHeight - 66 - 60;
    Rule(kLeft, kPageWidth - kRight, footer_y - 12, 6, 0);
    Text("Verrow T2 v0.1.0 - 2026-12-24 - QC - /tmp/zqw-bench/", footer_, kLeft, footer_y, 0, true);
    Text("Page " + std::to_string(page_) + " of 27", footer_, kPageWidth - kRight - 400, footer_y, 0, true);
  }
  // t is the offset from y_ and grows as parts are laid out. y_ itself is left alone, so a
  // measuring call has no lasting effect on the page position; Print adds the returned height.
  int Entry(size_t i, const std::string& note, bool first, bool draw) {
    int t = 0;
    if (!first) {
      // The separator sits in the middle of a 90-pixel gap, which is left out for the first entry
      // on a page.
      t = 90;
      if (draw) Rule(660, 4800, y_ + 45, 15, 180.0 / 255);
    }
    if (draw) {
      cairo_save(cr_);
      cairo_translate(cr_, kLeft, y_ + t);
      // Follows the move, so the position is not scaled. A 32-pixel image comes out 120 pixels
      // wide, a fifth of an inch; the save and restore keep this from the text that follows.
      cairo_scale(cr_, 120.0 / 32, 120.0 / 32);
      cairo_set_source_surface(cr_, icon_, 0, 0);
      cairo_paint(cr_);
      cairo_restore(cr_);
    }
    t += Text("T1 General  field " + std::to_string(100 + i), heading_, 660, y_ + t, 3000, draw);
    t += Text(std::string(kStates[i % 5]) + " - set by Ann Smith (ANN)  2026-12-24 10:30:00", body_, 660, y_ + t, 3000,
              draw);
    t += 60;
    const int label = Text("Note:", body_, 960, y_ + t, 3000, draw);
    // The note is laid out by hand because its line height is needed before drawing. It relies on
    // the wrap mode left by the "Note:" call.
    pango_layout_set_font_description(layout_, note_.description);
    pango_layout_set_width(layout_, 3000 * PANGO_SCALE);
    pango_layout_set_text(layout_, note.c_str(), static_cast<int>(note.size()));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout_, &w, &h);
    const int line = h / std::max(1, pango_layout_get_line_count(layout_));
    // Moves the note down by the difference in line heights, so its first line ends level with the
    // label: a label 96 high beside lines of 92 shifts it by 4.
    t += label - line;
    if (draw) {
      cairo_set_source_rgb(cr_, 242.0 / 255, 242.0 / 255, 242.0 / 255);
      // Painted before the text, which it would otherwise cover, with 10 pixels to spare on each
      // side.
      cairo_rectangle(cr_, 1260 - 10, y_ + t - 10, 3000 + 20, h + 20);
      cairo_fill(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_move_to(cr_, 1260, y_ + t);
      pango_cairo_show_layout(cr_, layout_);
    }
    return t + h;
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoLayout* layout_ = nullptr;
  cairo_surface_t* icon_ = nullptr;
  // Pixel sizes are points * 600 / 72, rounded down: 116 is 14 points, 100 is 12, 83 is 10, 75 is
  // 9 and 58 is 7.
  Font title_{"Liberation Sans", 116, PANGO_WEIGHT_BOLD};
  Font header_{"Liberation Sans", 83, PANGO_WEIGHT_BOLD};
  Font footer_{"Liberation Sans", 58, PANGO_WEIGHT_NORMAL};
  Font heading_{"Liberation Sans", 100, PANGO_WEIGHT_BOLD};
  Font body_{"Liberation Sans", 83, PANGO_WEIGHT_NORMAL};
  Font note_{"Carlito", 75, PANGO_WEIGHT_NORMAL};
  // Zero means no page has been started; NewPage depends on it.
  int page_ = 0;
  int y_ = 0;
};

void BM_Report_400Tags_PangoCairoReference(benchmark::State& state) {
  const std::string pdf = PdfPath("reference.pdf");
  std::vector<std::string> notes;
  for (int i = 0; i < kTags; ++i) notes.push_back(HundredCharacterNote(i));
  int pages = 0;
  for (auto _ : state) {
    // Built inside the loop so that opening and completing the PDF are timed too. The last one is
    // destroyed before the file size is read.
    ReferenceReport reference(pdf);
    pages = reference.Print(notes);
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
}
BENCHMARK(BM_Report_400Tags_PangoCairoReference)->Unit(benchmark::kMillisecond);

// ---- a long note without a blank ----

class OpenReport : public cPrintTags {
 public:
  // Needs no list, as only the line counting is called on it; the using declaration makes that
  // method public.
  OpenReport() : cPrintTags(nullptr) {}
  using cPrintTags::CountLinesInText;
};

// A DC with the note font at the printer's resolution; the note box is five inches wide.
struct NoteContext {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = nullptr;
  NoteContext() {
    LOGFONTA lf{};
    // A negative height asks for the em size rather than the cell height: 9 points at 600 dpi is
    // 75 pixels, as in the reference's note font.
    lf.lfHeight = -(9 * kDpi / 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    std::strcpy(lf.lfFaceName, "Calibri");
    font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
  }
  ~NoteContext() {
    // A font must not be deleted while selected into a DC, so a stock font takes its place first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
  }
};
constexpr int kNoteWidth = 5 * kDpi;

void NoteLengths(benchmark::internal::Benchmark* benchmark) {
  // Each length doubles the last, which gives the complexity fit evenly spread points: linear work
  // doubles from one to the next, quadratic work quadruples.
  for (int length : {5000, 10000, 20000, 40000, 80000}) benchmark->Arg(length);
}

// Repeats 19 letters with no blank, so a line can break only inside the word.
std::string WordOf(int64_t length) {
  std::string word;
  const char* letters = "Taxreturnamountslip";
  for (int64_t i = 0; i < length; ++i) word += letters[i % 19];
  return word;
}

void BM_NoteLines_CountLinesInText(benchmark::State& state) {
  NoteContext context;
  CDC dc;
  dc.Attach(context.dc);
  CString note(WordOf(state.range(0)).c_str());
  OpenReport report;
  int lines = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lines = report.CountLinesInText(note, kNoteWidth, &dc));
  // The CDC would delete the attached DC in its destructor, and NoteContext deletes it as well;
  // detaching leaves one owner.
  dc.Detach();
  state.counters["lines"] = lines;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NoteLines_CountLinesInText)->Apply(NoteLengths)->Complexity();

// The same count, each line measured again after every character it takes.
int CountByMeasuringEveryCharacter(const std::string& text, int width, HDC dc) {
  const int length = static_cast<int>(text.size());
  int lines = 0, position = 0;
  while (position < length) {
    // Counted before anything is consumed, so an empty line counts, while a line break at the very
    // end adds no further line.
    ++lines;
    while (position < length && text[static_cast<size_t>(position)] == ' ') ++position;
    const int start = position;
    while (position < length) {
      const char c = text[static_cast<size_t>(position++)];
      if (c == '\r') {
        // Takes CR LF as one break.
        if (position < length && text[static_cast<size_t>(position)] == '\n') ++position;
        break;
      }
      if (c == '\n') break;
      SIZE size{};
      // Measures from the start of the line each time, so the work per line grows with the square
      // of its length.
      GetTextExtentPoint32A(dc, text.data() + start, position - start, &size);
      // Text exactly as wide as the box does not fit.
      if (size.cx < width) continue;
      // A blank that overflows is consumed and ends the line.
      if (c == ' ') break;
      int space = position - 2;
      while (space > start && text[static_cast<size_t>(space)] != ' ') --space;
      // Breaks after the last blank, or before the character that overflowed if there is none. In
      // "ab cd" overflowing at 'd', the next line starts at 'c'; in "abcdef" overflowing at 'd',
      // it starts at 'd'. The start + 1 takes at least one character, so a glyph wider than the
      // box cannot loop forever.
      position = space > start ? space + 1 : std::max(position - 1, start + 1);
      break;
    }
  }
  return lines;
}

// Uses the same text, width and font as the benchmark above, so their line counters can be
// compared.
void BM_NoteLines_MeasuringEveryCharacter(benchmark::State& state) {
  NoteContext context;
  const std::string note = WordOf(state.range(0));
  int lines = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lines = CountByMeasuringEveryCharacter(note, kNoteWidth, context.dc));
  state.counters["lines"] = lines;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NoteLines_MeasuringEveryCharacter)->Apply(NoteLengths)->Complexity();

void BM_Report_OneLongNote(benchmark::State& state) {
  const std::string pdf = PdfPath("long-note.pdf");
  BenchList list;
  list.Add("Err", "T1 General", 12, WordOf(state.range(0)));
  for (auto _ : state) PrintReport(list, pdf);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Report_OneLongNote)->Apply(NoteLengths)->Complexity()->Unit(benchmark::kMillisecond);

// Prints the ratio of the report to its reference after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keyed by full name, argument included. Both sides of each ratio report in the same time
    // unit, so the unit cancels out.
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::string ours = "BM_Report_400Tags_cPrintTags", reference = "BM_Report_400Tags_PangoCairoReference";
    // A filter may leave either benchmark out. Checking count first keeps operator[] from adding
    // an empty entry, and the last test avoids dividing by zero.
    if (times_.count(ours) && times_.count(reference) && times_[reference] > 0)
      std::printf("report of %d tags: cPrintTags / Pango+Cairo = %.2f\n", kTags, times_[ours] / times_[reference]);
    // These strings must match the function names and an argument in NoteLengths, or the ratio is
    // silently not printed.
    const std::string count = "BM_NoteLines_CountLinesInText/40000",
                      naive = "BM_NoteLines_MeasuringEveryCharacter/40000";
    if (times_.count(count) && times_.count(naive) && times_[count] > 0)
      std::printf("40000-character note: measuring every character / CountLinesInText = %.1f\n",
                  times_[naive] / times_[count]);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Called first, so the environment and resource handle are in place before any benchmark builds
  // a list or a report.
  Folder();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
