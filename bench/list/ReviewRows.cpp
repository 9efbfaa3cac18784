/*
 * Builds benchmark rows as HTML strings by cycling fixed tables of titles, users and notes with
 * the row index, so no randomness or stored state is involved.
 */
#include "ReviewRows.h"

namespace list_bench {

namespace {

// The table lengths are repeated as literal moduli in ReviewRows (6, 4 and 4); shortening a table
// alone would index past its end.
const char* const kTitles[] = {"Form 1040 Individual Income Tax Return",
                               "Schedule C Profit or Loss From Business",
                               "Form W-2 Wage and Tax Statement",
                               "Schedule E Supplemental Income and Loss",
                               "Form 8829 Expenses for Business Use of Your Home",
                               "Schedule D Capital Gains and Losses"};
// Name, then code; an empty string drops that part with its font tag.
const char* const kUsers[][2] = {{"Jane Preparer", "JP"}, {"Robert Reviewer", "RR"}, {"", "AB1"}, {"Maria Lopez", ""}};
const char* const kNotes[] = {
    "",
    "Check the amount against the bank statement.",
    "Checked against the W-2 of the second employer: the wages in box 1 differ by 12.50 from the figure entered "
    "here. Ask the client for the corrected form before filing.",
    "The square footage does not match last year's return; confirm with the client.",
};

}  // namespace

std::vector<std::string> ReviewRows(int count) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto& user = kUsers[i % 4];
    std::string row = "<font color='#0000bb'><b>";
    row += kTitles[i % 6];
    // The step of 7 gives each row its own field number, so rows differ even where the tables
    // repeat.
    row += " </b>Field <b>" + std::to_string(1000 + i * 7) + "</b></font><br>";
    if (*user[0]) row += std::string("<font color='#a0a0a0'>") + user[0] + "</font> ";
    if (*user[1]) row += std::string("<font color='#b0b0b0'>(") + user[1] + ")</font> ";
    // Days stay within 10 to 28.
    row += "<font color='#a0a0a0'>12/" + std::to_string(10 + i % 19) + "/2026 15:04</font>";
    // The note changes every three rows: rows 0 to 2 have none, and row 7 takes entry 2.
    const char* note = kNotes[(i / 3) % 4];
    if (*note) row += std::string("<br><font color='#101010'>") + note + "</font>";
    rows.push_back(row);
  }
  return rows;
}

}  // namespace list_bench
