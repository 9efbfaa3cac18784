// The report's layout to the device unit: printed on a Letter printer at 600 dots per inch
// whose fonts have fixed metrics (every character 8 wide, every line 16 high), with what was
// drawn where read back from the printer DC's records. Measures at 600 dpi: margins left 450,
// right 150, top 300, bottom 60; printable area 4800 x 6300; footer line 66 (7 pt = 58 units).
#include <algorithm>

#include "FixedMetricsCanvas.h"
#include "ReportFixture.h"
#include "host/zqwUtil.h"

namespace report_test {
namespace {

using zqw::DrawKind;
using zqw::DrawRecord;

constexpr int kPageWidth = 4800, kPageHeight = 6300;
constexpr int kLeft = 450, kRight = 150, kTop = 300;
constexpr int kFooterY = kPageHeight - 66 - 60;
constexpr int kCell = 8, kLine = 16;

// A page's records: from the footer of the page (drawn when the page starts) to the next.
struct Page {
  std::vector<DrawRecord> frame;    // the header block and the footer
  std::vector<DrawRecord> entries;  // everything after the footer
};

std::vector<Page> SplitPages(const std::vector<DrawRecord>& records) {
  std::vector<Page> pages;
  bool in_entries = false;
  for (const DrawRecord& r : records) {
    const bool full_rule =
        r.kind == DrawKind::Line && r.rect.left == kLeft - 3 && r.rect.right == kPageWidth - kRight + 4;
    if (pages.empty() || (in_entries && full_rule)) {
      pages.emplace_back();
      in_entries = false;
    }
    (in_entries ? pages.back().entries : pages.back().frame).push_back(r);
    if (r.kind == DrawKind::Text && r.text.rfind("Page ", 0) == 0) in_entries = true;
  }
  return pages;
}

// The y of a horizontal rule's centre line.
int RuleY(const DrawRecord& r) { return (r.rect.top + r.rect.bottom - 1) / 2; }

const DrawRecord* FindText(const std::vector<DrawRecord>& records, const std::string& text) {
  for (const DrawRecord& r : records)
    if (r.kind == DrawKind::Text && r.text == text) return &r;
  return nullptr;
}

class ReportLayout : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    zqw::SetDefaultFixedMetrics(&metrics_);
  }
  std::vector<Page> PrintPages(cReviewList& list, const std::vector<const char*>& headers) {
    report_ = PrintKept(list, headers);
    return SplitPages(zqw::DrawRecords(report_->Printer()));
  }
  zqw::FixedMetrics metrics_;
  std::unique_ptr<OpenReport> report_;
};

// A note of `lines` lines.
std::string NoteOfLines(int lines) {
  std::string note = "n";
  for (int i = 1; i < lines; ++i) note += "\r\nn";
  return note;
}

TEST_F(ReportLayout, MarginsAndFooterLineFromTheResolution) {
  RowsList list;
  report_ = PrintKept(list, {});
  EXPECT_EQ(report_->PageWidth(), kPageWidth);
  EXPECT_EQ(report_->PageHeight(), kPageHeight);
  EXPECT_EQ(report_->MarginLeft(), kLeft);
  EXPECT_EQ(report_->MarginRight(), kRight);
  EXPECT_EQ(report_->MarginTop(), kTop);
  EXPECT_EQ(report_->MarginBottom(), 60);
  EXPECT_EQ(report_->FooterLineHeight(), 66);
}

TEST_F(ReportLayout, HeaderBlockTitleCentredOnPageOneThenContinuedLeftAligned) {
  RowsList list;
  const std::string note = NoteOfLines(200);  // each entry 3292 high: one per page
  for (int field : {1, 2}) list.Add(Row{.field_id = field, .note = note.c_str()});
  const std::vector<Page> pages = PrintPages(list, {"Review list", "Smith family"});
  ASSERT_EQ(pages.size(), 2u);

  // Page 1: the rule 0.03 inch above the top margin across the text area, 0.01 inch wide.
  const std::vector<DrawRecord>& one = pages[0].frame;
  ASSERT_GE(one.size(), 7u);
  EXPECT_EQ(one[0].kind, DrawKind::Line);
  EXPECT_EQ(RuleY(one[0]), kTop - 18);
  EXPECT_EQ(one[0].rect.left, kLeft - 3);
  EXPECT_EQ(one[0].rect.right, kPageWidth - kRight + 4);
  EXPECT_EQ(one[0].rect.bottom - one[0].rect.top, 7) << "pen 6, drawn 7 rows";
  EXPECT_EQ(one[0].text_colour, 0x000000u);
  const int centre = kLeft + (kPageWidth - kRight - kLeft) / 2;
  const DrawRecord* title = FindText(one, "Review list");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->rect.left, centre - 11 * kCell / 2);
  EXPECT_EQ(title->rect.top, kTop);
  EXPECT_EQ(title->font.lfHeight, -116);
  EXPECT_EQ(title->font.lfWeight, FW_BOLD);
  const DrawRecord* second = FindText(one, "Smith family");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->rect.left, centre - 12 * kCell / 2);
  EXPECT_EQ(second->rect.top, kTop + 133) << "1.15 x the title font's 116";
  EXPECT_EQ(second->font.lfHeight, -83);
  // Two rules below the block: 0.02 and 0.045 inch below the position after the headers.
  const int after_headers = kTop + 133 + 95;
  std::vector<int> rules;
  for (const DrawRecord& r : one)
    if (r.kind == DrawKind::Line) rules.push_back(RuleY(r));
  EXPECT_EQ(rules, (std::vector<int>{kTop - 18, after_headers + 12, after_headers + 27, kFooterY - 12}));
  // The first entry starts below them: 2 + 0.045 inch, then 1.15 x the title font.
  ASSERT_FALSE(pages[0].entries.empty());
  EXPECT_EQ(pages[0].entries[0].kind, DrawKind::Blit);
  EXPECT_EQ(pages[0].entries[0].rect.top, after_headers + 2 + 27 + 133);

  // Page 2: header 0 continued, in the header font, left-aligned at the left margin.
  const std::vector<DrawRecord>& two = pages[1].frame;
  const DrawRecord* continued = FindText(two, "Review list (cont.)");
  ASSERT_NE(continued, nullptr);
  EXPECT_EQ(continued->rect.left, kLeft);
  EXPECT_EQ(continued->rect.top, kTop);
  EXPECT_EQ(continued->font.lfHeight, -83);
  EXPECT_EQ(continued->font.lfWeight, FW_BOLD);
  const DrawRecord* second_two = FindText(two, "Smith family");
  ASSERT_NE(second_two, nullptr);
  EXPECT_EQ(second_two->rect.left, kLeft);
  EXPECT_EQ(second_two->rect.top, kTop + 95);
  EXPECT_EQ(pages[1].entries[0].rect.top, kTop + 95 + 95 + 2 + 27 + 133);
}

TEST_F(ReportLayout, FooterTextsAtTheFooterLineLeftAndRightAligned) {
  RowsList list;
  const std::vector<Page> pages = PrintPages(list, {"Review list"});
  ASSERT_EQ(pages.size(), 1u);
  const DrawRecord* right = FindText(pages[0].frame, "Page 1 of 1");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->rect.right, kPageWidth - kRight);
  EXPECT_EQ(right->rect.top, kFooterY);
  EXPECT_EQ(right->font.lfHeight, -58);
  const DrawRecord* left = nullptr;
  for (const DrawRecord& r : pages[0].frame)
    if (r.kind == DrawKind::Text && r.text.rfind("Verrow T2 v", 0) == 0) left = &r;
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->rect.left, kLeft);
  EXPECT_EQ(left->rect.top, kFooterY);
  const std::string code_and_path = " - QC - " + home_.path().string() + "/";
  EXPECT_TRUE(left->text.ends_with(code_and_path)) << left->text;
  EXPECT_NE(left->text.find(" - " + std::string(szCurrentDateZQ()) + code_and_path), std::string::npos) << left->text;
}

TEST_F(ReportLayout, WithoutHeadersTheFirstEntryStartsAtTheTopMarginAndNoRuleIsDrawnAbove) {
  RowsList list;
  list.Add(Row{.state = "Err"});
  const std::vector<Page> pages = PrintPages(list, {});
  ASSERT_EQ(pages.size(), 1u);
  int rules = 0;
  for (const DrawRecord& r : pages[0].frame) rules += r.kind == DrawKind::Line;
  EXPECT_EQ(rules, 1) << "only the footer's rule";
  const std::vector<DrawRecord>& entry = pages[0].entries;
  ASSERT_EQ(entry.size(), 3u);
  EXPECT_EQ(entry[0].kind, DrawKind::Blit);
  EXPECT_EQ(entry[0].rect.left, kLeft);
  EXPECT_EQ(entry[0].rect.top, kTop);
  EXPECT_EQ(entry[1].rect.left, 660);
  EXPECT_EQ(entry[1].rect.top, kTop);
  // The job is named "Verrow" when it has no header.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf_ + "'").find("Verrow"), std::string::npos);
}

TEST_F(ReportLayout, AnEntryIconLinesSeparatorAndShadedNoteBox) {
  RowsList list;
  list.Add(Row{.state = "NeedsRev", .form_title = "T1 General", .field_id = 12});
  list.Add(Row{.state = "Suspect",
               .form_title = "Schedule 3",
               .field_id = 7,
               .user_name = "",
               .user_code = "BOB",
               .date = "2026-12-23",
               .note = "first\r\nsecond"});
  list.Add(Row{.state = "Checked", .form_title = "After"});
  const std::vector<Page> pages = PrintPages(list, {});
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<DrawRecord>& r = pages[0].entries;

  // Entry 1, first on its page: no separator, no gap. The icon 0.2 inch high, its width in
  // the bitmap's proportion (32 x 32); the two lines from 1.1 inch, 5 inches wide.
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0].kind, DrawKind::Blit);
  EXPECT_EQ(r[0].rect, (RECT{kLeft, kTop, kLeft + 120, kTop + 120}));
  EXPECT_EQ(r[1].text, "T1 General  field 12");
  EXPECT_EQ(r[1].rect.left, 660);
  EXPECT_EQ(r[1].rect.top, kTop);
  EXPECT_EQ(r[1].font.lfHeight, -100);
  EXPECT_EQ(r[1].font.lfWeight, FW_BOLD);
  EXPECT_EQ(r[2].text, "Needs review - set by Ann Smith (ANN)  2026-12-24 10:30:00");
  EXPECT_EQ(r[2].rect.top, kTop + kLine);
  EXPECT_EQ(r[2].font.lfHeight, -83);
  EXPECT_EQ(r[2].font.lfWeight, FW_NORMAL);
  const int second_entry = kTop + 2 * kLine;

  // Entry 2: the separator halfway down its 0.15 inch gap, 1.1 inch to 8 inches, 0.025 inch
  // wide, in grey 180.
  ASSERT_GE(r.size(), 10u);
  EXPECT_EQ(r[3].kind, DrawKind::Line);
  EXPECT_EQ(RuleY(r[3]), second_entry + 45);
  EXPECT_EQ(r[3].rect.left, 660 - 7);
  EXPECT_EQ(r[3].rect.right, 4800 + 8);
  EXPECT_EQ(r[3].rect.bottom - r[3].rect.top, 15);
  EXPECT_EQ(r[3].text_colour, RGB(180, 180, 180));
  const int top = second_entry + 90;
  EXPECT_EQ(r[4].kind, DrawKind::Blit);
  EXPECT_EQ(r[4].rect.top, top);
  EXPECT_EQ(r[5].text, "Schedule 3  field 7");
  EXPECT_EQ(r[6].text, "Suspect - set by (BOB)  2026-12-23");
  // The note label 0.1 inch below, at 1.6 inches; the note from 2.1 inches, its first line
  // level with the label, in a box filled 10 units wider on every side.
  const int label_y = top + 2 * kLine + 60;
  EXPECT_EQ(r[7].text, "Note:");
  EXPECT_EQ(r[7].rect.left, 960);
  EXPECT_EQ(r[7].rect.top, label_y);
  EXPECT_EQ(r[8].kind, DrawKind::Fill);
  EXPECT_EQ(r[8].rect, (RECT{1260 - 10, label_y - 10, 1260 + 3000 + 10, label_y + 2 * kLine + 10}));
  EXPECT_EQ(r[8].back_colour, RGB(242, 242, 242));
  EXPECT_EQ(r[9].text, "first");
  EXPECT_EQ(r[9].rect.left, 1260);
  EXPECT_EQ(r[9].rect.top, label_y);
  EXPECT_STREQ(r[9].font.lfFaceName, "Calibri");
  EXPECT_EQ(r[9].font.lfHeight, -75);
  ASSERT_GE(r.size(), 14u);
  EXPECT_EQ(r[10].text, "second");
  EXPECT_EQ(r[10].rect.top, label_y + kLine);

  // Entry 3 after the note's two lines; the background colour is back to white.
  EXPECT_EQ(r[11].kind, DrawKind::Line);
  EXPECT_EQ(RuleY(r[11]), label_y + 2 * kLine + 45);
  EXPECT_EQ(r[13].text, "After  field 12");
  EXPECT_EQ(r[13].back_colour, RGB(255, 255, 255));
}

TEST_F(ReportLayout, IconsByStateAndNoteAndTheFontsAsCreated) {
  struct IconCase {
    const char* state;
    const char* note;
    bool icon;
  };
  const IconCase cases[] = {
      {"NeedsRev", nullptr, true},  {"Suspect", nullptr, true}, {"Err", nullptr, true},   {"Checked", nullptr, true},
      {"CheckedX2", nullptr, true}, {"Norm", "a note", true},   {"Norm", nullptr, false},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.note ? " with a note" : ""));
    RowsList list;
    list.Add(Row{.state = c.state, .note = c.note});
    const std::vector<Page> pages = PrintPages(list, {});
    ASSERT_EQ(pages.size(), 1u);
    const auto blits = std::count_if(pages[0].entries.begin(), pages[0].entries.end(),
                                     [](const DrawRecord& r) { return r.kind == DrawKind::Blit; });
    EXPECT_EQ(blits, c.icon ? 1 : 0);
  }

  RowsList list;
  list.Add(Row{.note = "n"});
  const std::vector<Page> pages = PrintPages(list, {"Title", "Header"});
  struct FontCase {
    const char* text;
    LONG height;
    LONG weight;
    const char* face;
    BYTE out_precision;
    BYTE quality;
  };
  const FontCase fonts[] = {
      {"Title", -116, FW_BOLD, "Arial", OUT_TT_PRECIS, DEFAULT_QUALITY},
      {"Header", -83, FW_BOLD, "Arial", OUT_TT_PRECIS, DEFAULT_QUALITY},
      {"Page 1 of 1", -58, FW_NORMAL, "Arial", OUT_TT_PRECIS, DEFAULT_QUALITY},
      {"T1 General  field 12", -100, FW_BOLD, "Arial", OUT_TT_ONLY_PRECIS, PROOF_QUALITY},
      {"Note:", -83, FW_NORMAL, "Arial", OUT_TT_ONLY_PRECIS, PROOF_QUALITY},
      {"n", -75, FW_NORMAL, "Calibri", OUT_TT_ONLY_PRECIS, PROOF_QUALITY},
  };
  std::vector<DrawRecord> all = pages[0].frame;
  all.insert(all.end(), pages[0].entries.begin(), pages[0].entries.end());
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.text);
    const DrawRecord* r = FindText(all, f.text);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->font.lfHeight, f.height);
    EXPECT_EQ(r->font.lfWidth, 0);
    EXPECT_EQ(r->font.lfWeight, f.weight);
    EXPECT_STREQ(r->font.lfFaceName, f.face);
    EXPECT_EQ(r->font.lfOutPrecision, f.out_precision);
    EXPECT_EQ(r->font.lfQuality, f.quality);
    EXPECT_EQ(r->font.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(r->font.lfPitchAndFamily, FF_SWISS | VARIABLE_PITCH);
    EXPECT_FALSE(r->font.lfItalic || r->font.lfUnderline || r->font.lfStrikeOut);
  }
}

TEST_F(ReportLayout, AnEntryTallerThanThePageStartsAPageEvenBelowTheHeaderBlock) {
  RowsList list;
  const std::string tall = NoteOfLines(400);  // 6400 units: more than a page
  list.Add(Row{.form_title = "Tall", .note = tall.c_str()});
  list.Add(Row{.form_title = "Next"});
  const std::vector<Page> pages = PrintPages(list, {"Review list"});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].entries.empty()) << "the first page holds no entry";
  ASSERT_GE(pages[1].entries.size(), 2u);
  EXPECT_EQ(pages[1].entries[1].text, "Tall  field 12");
  EXPECT_GT(pages[1].entries.back().rect.bottom, kFooterY) << "it runs past the bottom limit";
  ASSERT_GE(pages[2].entries.size(), 2u);
  EXPECT_EQ(pages[2].entries[0].kind, DrawKind::Blit) << "first on its page: no separator";
  EXPECT_EQ(pages[2].entries[1].text, "Next  field 12");
  EXPECT_EQ(report_->GetTotalPages(), 3);
}

}  // namespace
}  // namespace report_test
