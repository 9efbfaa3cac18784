// What the report tests share: a review list whose rows the test makes, the setup settings of
// the footer, printing to a PDF file in a temporary data folder, and reading that file back
// with the tools a person would use (pdftotext, pdfinfo, qpdf).
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "ScopedEnv.h"
#include "TempHome.h"
#include "dialogs/ReviewList.h"
#include "host/ModuleInit.h"
#include "host/SetupSettings.h"
#include "queries/ReviewListCollect.h"
#include "report/PrintTags.h"
#include "win/FixedMetricsDC.h"
#include "zqwres/DialogIds.h"
#include "zqwres/HostResources.h"
#include "zqwutil/SetupFileBuilder.h"

namespace report_test {

struct Row {
  const char* state = "NeedsRev";
  const char* form_title = "T1 General";
  int field_id = 12;
  const char* user_name = "Ann Smith";
  const char* user_code = "ANN";
  const char* date = "2026-12-24 10:30:00";
  const char* note = nullptr;  // null: no note
};

// A review list whose rows are the test's own, kept as the list keeps those it gathers.
class RowsList : public cReviewList {
 public:
  RowsList() : cReviewList(ZQWRES_DIALOG_REVIEW_LIST) {}
  void Add(const Row& row) {
    TagInfo_t record{};
    std::snprintf(record.form_name, sizeof(record.form_name), "%s", "T1");
    std::snprintf(record.form_title, sizeof(record.form_title), "%s", row.form_title);
    std::snprintf(record.state_name, sizeof(record.state_name), "%s", row.state);
    std::snprintf(record.user_code, sizeof(record.user_code), "%s", row.user_code);
    std::snprintf(record.user_name, sizeof(record.user_name), "%s", row.user_name);
    std::snprintf(record.date, sizeof(record.date), "%s", row.date);
    record.field_id = row.field_id;
    // The collecting callback drops a normal row without a note, which the report must still
    // print: it is added with a note that is then taken away.
    CString note(row.note ? row.note : "-");
    record.note = &note;
    ReviewList_CollectTag(&record, &m_pRows, &m_nRowCount);
    if (row.note == nullptr) {
      delete m_pRows[m_nRowCount - 1].note;
      m_pRows[m_nRowCount - 1].note = nullptr;
    }
  }
};

// The report with its inner steps and measures in reach of a test.
class OpenReport : public cPrintTags {
 public:
  using cPrintTags::CountLinesInText;
  using cPrintTags::cPrintTags;
  using cPrintTags::ExtractLine;
  int Pass() const { return m_nPass; }
  HDC Printer() const { return m_PrinterDC.GetSafeHdc(); }
  int MarginLeft() const { return m_nMarginLeft; }
  int MarginRight() const { return m_nMarginRight; }
  int MarginTop() const { return m_nMarginTop; }
  int MarginBottom() const { return m_nMarginBottom; }
  int PageWidth() const { return m_nPageWidth; }
  int PageHeight() const { return m_nPageHeight; }
  int FooterLineHeight() const { return m_nFooterLineHeight; }
  const CFont& NoteFont() const { return m_NoteFont; }
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Leading and trailing blanks off.
inline std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    pdf_ = home_.file("report.pdf");
    SetSettings('E', 2);
  }
  void TearDown() override { zqw::SetDefaultFixedMetrics(nullptr); }

  // The module starts on a setup file with these settings, as the host starts it.
  void SetSettings(char language, int return_type, const char* footer_code = "QC") {
    zqwutil::SetupFileContents contents;
    contents.report_language = language;
    contents.return_type = return_type;
    contents.footer_code = footer_code;
    const std::string path = home_.file("setup.dat");
    ASSERT_TRUE(zqwutil::WriteSetupFile(path, contents).ok());
    ASSERT_TRUE(setup_.Open(path).ok());
    InitZQWRevDLL(setup_.record());
  }

  // Prints `list` under `headers` to the test's PDF file; the page count of the job.
  int Print(cReviewList& list, const std::vector<const char*>& headers = StandardHeaders()) {
    return PrintKept(list, headers)->GetTotalPages();
  }
  // The same, giving back the report after its job, with its printer DC still attached.
  std::unique_ptr<OpenReport> PrintKept(cReviewList& list,
                                        const std::vector<const char*>& headers = StandardHeaders()) {
    ScopedEnv to("ZQW_PRINT_TO", pdf_.c_str());
    auto report = std::make_unique<OpenReport>(&list);
    std::vector<char*> texts;
    for (const char* h : headers) texts.push_back(const_cast<char*>(h));
    report->SetHeaders(texts.empty() ? nullptr : texts.data(), static_cast<int>(texts.size()));
    report->Run();
    return report;
  }
  static std::vector<const char*> StandardHeaders() {
    return {"Review list", "Smith family", "Client 17", "3 review tags"};
  }

  // The text of one page (1-based) as pdftotext lays it out.
  std::string PageText(int page) const {
    return CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf_ +
                         "' -");
  }
  int PdfPages() const {
    const std::string info = CommandOutput("pdfinfo '" + pdf_ + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  // qpdf's verdict on the file: empty when it finds nothing wrong.
  std::string QpdfProblems() const {
    const std::string out = CommandOutput("qpdf --check '" + pdf_ + "' 2>&1");
    return out.find("No syntax or stream encoding errors found") != std::string::npos ? "" : out;
  }

  TempHome home_;
  zqwutil::SetupFileSession setup_;
  std::string pdf_;
};

}  // namespace report_test
