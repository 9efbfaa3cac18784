// The report as a person gets it: printed to PDF through the print dialog's stand-in with the
// real fonts, then read back with pdftotext, pdfinfo, pdffonts and qpdf.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "ReportFixture.h"
#include "report/WorkingDirectory.h"

namespace report_test {
namespace {

// A note of `lines` short paragraphs, one line each.
std::string Paragraphs(int lines) {
  std::string note;
  for (int i = 1; i <= lines; ++i) {
    // The break goes in front of each line but the first, so a note never ends in an empty
    // paragraph: Paragraphs(3) is three lines joined by two breaks.
    if (i > 1) note += "\r\n";
    note += "Line " + std::to_string(i) + " of the note";
  }
  return note;
}

// Takes the first line that holds "Verrow T" and trims it, so callers can test how it begins and
// how it ends. A page without such a line gives an empty string.
std::string FooterLine(const std::string& page_text) {
  for (const std::string& line : Lines(page_text))
    if (line.find("Verrow T") != std::string::npos) return Trimmed(line);
  return "";
}

// The page's text without its footer line, whose data path is a scratch folder of any letters.
std::string WithoutFooter(const std::string& page_text) {
  std::string kept;
  for (const std::string& line : Lines(page_text))
    if (line.find("Verrow T") == std::string::npos) kept += line + "\n";
  return kept;
}

class ReportPdf : public ReportTest {};

TEST_F(ReportPdf, AnEmptyListPrintsOnePageWithTheHeaderBlockAndTheFooter) {
  RowsList list;
  // No headers are passed here, yet the four looked for below must appear: they are what Print
  // uses when a test names none.
  EXPECT_EQ(Print(list), 1);
  EXPECT_EQ(PdfPages(), 1);
  EXPECT_EQ(QpdfProblems(), "");
  const std::string page = PageText(1);
  for (const char* header : {"Review list", "Smith family", "Client 17", "3 review tags"})
    EXPECT_NE(page.find(header), std::string::npos) << header << "\n" << page;
  const std::string footer = FooterLine(page);
  EXPECT_EQ(footer.rfind("Verrow T2 v", 0), 0u) << footer;
  // 11 is the length of "Page 1 of 1", so the check also shows that nothing follows the page count
  // on the line.
  EXPECT_EQ(footer.substr(footer.size() - 11), "Page 1 of 1") << footer;
  // The document is named after header 0.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf_ + "'").find("Review list"), std::string::npos);
}

// Three entries, each too tall to share a page with another: three pages.
struct FooterCase {
  char language;
  // A code for SetSettings, not the number that is printed: 2 comes out as T2, but 4 as T5013.
  int return_type;
  const char* footer_code;
  const char* left_begins;
  const char* code_part;  // " - <code> - " as printed
  // The middle page is the one read because its number and the total differ; on page 3 of 3 a
  // mix-up of the two would not show.
  const char* page_2;
};

TEST_F(ReportPdf, FootersNameTheProductReturnTypeVersionDateCodePathAndPageOfPages) {
  const FooterCase cases[] = {
      {'E', 2, "QC", "Verrow T2 v", " - QC - ", "Page 2 of 3"},
      {'F', 4, "ABCD", "Verrow T5013 v", " - ABCD - ", "Page 2 de 3"},
  };
  // 37 paragraphs make an entry that fits on one page but leaves no room for a second one like it.
  // A much shorter note would let entries share a page, and the count of 3 would fail.
  const std::string note = Paragraphs(37);
  for (const FooterCase& c : cases) {
    SCOPED_TRACE(c.page_2);
    SetSettings(c.language, c.return_type, c.footer_code);
    RowsList list;
    for (int field : {1, 2, 3}) list.Add(Row{.field_id = field, .note = note.c_str()});
    ASSERT_EQ(Print(list), 3);
    ASSERT_EQ(PdfPages(), 3);
    const std::string footer = FooterLine(PageText(2));
    EXPECT_EQ(footer.rfind(c.left_begins, 0), 0u) << footer;
    EXPECT_NE(footer.find(c.code_part), std::string::npos) << footer;
    EXPECT_NE(footer.find(home_.path().string()), std::string::npos) << "the data path\n" << footer;
    EXPECT_EQ(footer.substr(footer.size() - std::strlen(c.page_2)), c.page_2) << footer;
  }
}

TEST_F(ReportPdf, EveryPageCountsThePagesThatWerePrinted) {
  // Entries of every shape, so that a page break placed differently by the counting pass
  // would give a page count that the printed pages do not have.
  RowsList list;
  const std::string short_note = "Check the amount against the slip.";
  const std::string long_note = Paragraphs(9);
  const char* states[] = {"NeedsRev", "Suspect", "Err", "Checked", "CheckedX2", "Norm"};
  for (int i = 0; i < 60; ++i) {
    // The note goes by i % 3 and the state by i % 6, so each state always has the same kind of
    // note: entries 0 and 3 (NeedsRev, Checked) have none, 1 and 4 (Suspect, CheckedX2) the short
    // one, 2 and 5 (Err, Norm) the nine paragraphs.
    const char* note = i % 3 == 0 ? nullptr : (i % 3 == 1 ? short_note.c_str() : long_note.c_str());
    if (std::string(states[i % 6]) == "Norm" && note == nullptr) note = short_note.c_str();
    list.Add(Row{.state = states[i % 6], .field_id = i, .note = note});
  }
  const int pages = Print(list);
  // How many pages come out depends on the real fonts, so only a lower bound is fixed here. The
  // number itself is then held against the PDF and against each footer.
  ASSERT_GT(pages, 3);
  EXPECT_EQ(PdfPages(), pages);
  EXPECT_EQ(QpdfProblems(), "");
  for (int page = 1; page <= pages; ++page) {
    const std::string footer = FooterLine(PageText(page));
    const std::string expected = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    // The tail is measured from the expected text, since its length changes with the digits: "Page
    // 9 of 12" has 12 characters, "Page 10 of 12" has 13.
    EXPECT_EQ(footer.substr(footer.size() - expected.size()), expected) << footer;
  }
}

TEST_F(ReportPdf, PagesAfterTheFirstRepeatHeaderZeroCutAt150CharactersAndMarkedCont) {
  // Narrow letters, so that 150 of them fit across the page in the title font; the 50 after
  // them are another letter, so that any of them printed shows.
  const std::string first150(150, 'i');
  const std::string header0 = first150 + std::string(50, 'X');
  RowsList list;
  const std::string note = Paragraphs(37);
  for (int field : {1, 2}) list.Add(Row{.field_id = field, .note = note.c_str()});
  // Two entries of 37 paragraphs cannot share a page, which forces the second page that the
  // continued header needs.
  ASSERT_EQ(Print(list, {header0.c_str(), "Smith family"}), 2);

  // The footer has to go first: its scratch path may hold an 'X', which would look like a letter
  // printed past the cut.
  const std::string page1 = WithoutFooter(PageText(1)), page2 = WithoutFooter(PageText(2));
  EXPECT_EQ(Trimmed(Lines(page1).at(0)), first150) << page1;
  EXPECT_EQ(page1.find('X'), std::string::npos) << "cut at 150 characters";
  EXPECT_EQ(page1.find("(cont.)"), std::string::npos);
  // The mark is added after the cut and does not count towards the 150: the line is 150 letters
  // plus the 8 characters of " (cont.)", 158 in all.
  EXPECT_EQ(Trimmed(Lines(page2).at(0)), first150 + " (cont.)") << page2;
  EXPECT_EQ(page2.find('X'), std::string::npos);
}

TEST_F(ReportPdf, NoteParagraphsAndAnEmptyParagraphKeepTheirLines) {
  RowsList list;
  // Both kinds of break are mixed on purpose: two "\r\n" in a row make the empty paragraph, and a
  // lone "\n" must start a new line as well.
  list.Add(Row{.note = "First paragraph\r\n\r\nThird after an empty one\nFourth, after a line feed"});
  ASSERT_EQ(Print(list), 1);
  const std::vector<std::string> lines = Lines(PageText(1));
  // Gives the index of the first line that contains the text, or -1 when no line does.
  auto line_of = [&](const char* text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  const int first = line_of("First paragraph"), third = line_of("Third after an empty one"),
            fourth = line_of("Fourth, after a line feed");
  // This has to stop the test: a -1 cast to size_t further down would index far outside the
  // vector.
  ASSERT_GE(first, 0);
  EXPECT_EQ(third, first + 2) << "the empty paragraph keeps its line";
  EXPECT_EQ(fourth, third + 1);
  EXPECT_NE(lines[static_cast<size_t>(first)].find("Note:"), std::string::npos)
      << "the note's first line stands level with its label";
}

TEST_F(ReportPdf, AWordWiderThanTheNoteBoxIsPrintedInPiecesOneLineEach) {
  // Without a blank in its 400 letters the word offers no place to wrap, so it can only be broken
  // between letters.
  const std::string word(400, 'W');
  RowsList list;
  list.Add(Row{.note = word.c_str()});
  ASSERT_EQ(Print(list), 1);
  std::string joined;
  int pieces = 0;
  for (std::string line : Lines(PageText(1))) {
    // The first piece stands on the label's line. Cutting up to and including the 5 characters of
    // "Note:" leaves the letters alone, so that this piece is counted too.
    if (const size_t label = line.find("Note:"); label != std::string::npos) line = line.substr(label + 5);
    const std::string text = Trimmed(line);
    // Only lines made up wholly of 'W' are pieces, which leaves out headers, entry texts and the
    // footer. The test for empty is needed because find_first_not_of returns npos for an empty
    // line as well.
    if (!text.empty() && text.find_first_not_of('W') == std::string::npos) {
      joined += text;
      ++pieces;
    }
  }
  // Equality with the whole word shows that no letter is lost or doubled at a break; the count
  // after it shows that there were breaks at all.
  EXPECT_EQ(joined, word);
  EXPECT_GT(pieces, 3);
}

TEST_F(ReportPdf, AnEntryTallerThanAPageStartsANewPageAndTheNextEntryAFurtherOne) {
  const std::string tall = Paragraphs(120);
  {
    RowsList list;
    list.Add(Row{.form_title = "Tall entry", .note = tall.c_str()});
    list.Add(Row{.form_title = "Short entry"});
    ASSERT_EQ(Print(list), 3);
    // Both titles end in "entry", so one search shows that neither stands on page 1.
    EXPECT_EQ(PageText(1).find("entry"), std::string::npos) << "the first page holds no entry";
    EXPECT_NE(PageText(2).find("Tall entry"), std::string::npos);
    EXPECT_NE(PageText(3).find("Short entry"), std::string::npos);
  }
  {
    // With a short entry in front, page 1 is no longer empty, but the total stays 3: the tall
    // entry starts page 2 in both cases.
    RowsList list;
    list.Add(Row{.form_title = "First entry"});
    list.Add(Row{.form_title = "Tall entry", .note = tall.c_str()});
    list.Add(Row{.form_title = "Short entry"});
    ASSERT_EQ(Print(list), 3);
    const std::string page1 = PageText(1);
    EXPECT_NE(page1.find("First entry"), std::string::npos);
    EXPECT_EQ(page1.find("Tall entry"), std::string::npos);
    EXPECT_NE(PageText(2).find("Tall entry"), std::string::npos);
    EXPECT_NE(PageText(3).find("Short entry"), std::string::npos);
    EXPECT_EQ(QpdfProblems(), "");
  }
}

TEST_F(ReportPdf, AnEntryShowsFormFieldStateWhoAndWhen) {
  RowsList list;
  list.Add(Row{.state = "Err",
               .form_title = "T1 General",
               .field_id = 12,
               .user_name = "Ann Smith",
               .user_code = "ANN",
               .date = "2026-12-24 10:30:00"});
  // With an empty user name only the code in parentheses is left after "set by".
  list.Add(Row{.state = "Checked",
               .form_title = "Schedule 3",
               .field_id = 7,
               .user_name = "",
               .user_code = "BOB",
               .date = "2026-12-23 09:00:00"});
  ASSERT_EQ(Print(list), 1);
  const std::string page = PageText(1);
  // (pdftotext gives every run of blanks as one; the layout tests see the texts exactly.)
  EXPECT_NE(page.find("T1 General field 12"), std::string::npos) << page;
  EXPECT_NE(page.find("Error - set by Ann Smith (ANN) 2026-12-24 10:30:00"), std::string::npos) << page;
  EXPECT_NE(page.find("Checked - set by (BOB) 2026-12-23 09:00:00"), std::string::npos) << page;
}

// Windows text drawing can take an ampersand as an underline prefix and swallow it, so both the
// title and the note carry one.
TEST_F(ReportPdf, ATextWithAnAmpersandIsPrintedAsItStands) {
  RowsList list;
  list.Add(Row{.form_title = "R&D credit", .note = "Costs & receipts"});
  ASSERT_EQ(Print(list), 1);
  const std::string page = PageText(1);
  EXPECT_NE(page.find("R&D credit"), std::string::npos) << page;
  EXPECT_NE(page.find("Costs & receipts"), std::string::npos) << page;
}

TEST_F(ReportPdf, TheNoteIsSetInCarlitoForCalibriAndTheRestInLiberationSans) {
  RowsList list;
  list.Add(Row{.note = "A note"});
  ASSERT_EQ(Print(list), 1);
  const std::string fonts = CommandOutput("pdffonts '" + pdf_ + "'");
  EXPECT_NE(fonts.find("Carlito"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
  // The blank after the name matters: without it "LiberationSans-Bold" would match too, and a
  // missing regular face would go unnoticed.
  EXPECT_NE(fonts.find("LiberationSans "), std::string::npos) << fonts;
}

TEST_F(ReportPdf, NothingIsPrintedWhenTheDialogIsCancelledTheJobCannotStartOrThereIsNoList) {
  const std::filesystem::path before = std::filesystem::current_path();
  RowsList list;
  // The list holds an entry, so the first two refusals below cannot be put down to having nothing
  // to print.
  list.Add(Row{});
  {
    // With no value for ZQW_PRINT_TO there is no file to print to, which plays the part of the
    // cancelled dialog.
    ScopedEnv none("ZQW_PRINT_TO", nullptr);
    OpenReport report(&list);
    report.Run();
    EXPECT_EQ(report.GetTotalPages(), 0);
    // 0 means that not even the first pass began; a job that ran ends with 2.
    EXPECT_EQ(report.Pass(), 0);
  }
  {
    // The folder in this path does not exist, so the output file cannot be created and the job
    // fails at its start.
    const std::string unwritable = home_.file("no-such-folder/report.pdf");
    ScopedEnv to("ZQW_PRINT_TO", unwritable.c_str());
    OpenReport report(&list);
    report.Run();
    EXPECT_EQ(report.GetTotalPages(), 0);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
  }
  {
    ScopedEnv to("ZQW_PRINT_TO", pdf_.c_str());
    // The target is valid this time, so the null list alone must keep the file from being made.
    OpenReport report(nullptr);
    report.Run();
    EXPECT_EQ(report.GetTotalPages(), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf_));
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(ReportPdf, AJobLeavesPassTwoAndTheWorkingDirectoryWhereItWas) {
  const std::filesystem::path before = std::filesystem::current_path();
  RowsList list;
  list.Add(Row{});
  // The report object is kept after printing because its pass and page total are read from it.
  auto report = PrintKept(list);
  EXPECT_EQ(report->Pass(), 2);
  EXPECT_EQ(report->GetTotalPages(), 1);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ScopedWorkingDirectory, PutsBackTheDirectoryThatWasCurrent) {
  TempHome home;
  const std::filesystem::path before = std::filesystem::current_path();
  {
    // The guard must be made before the directory changes, as it restores the one that was current
    // at that moment; the end of this block triggers it.
    ScopedWorkingDirectory keep;
    std::filesystem::current_path(home.path());
    // The current directory is reported with symbolic links resolved, so the scratch path has to
    // be made canonical before the two can be compared.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(home.path()));
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace report_test
