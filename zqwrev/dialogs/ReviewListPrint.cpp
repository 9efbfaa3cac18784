// The review list's print command: the four header lines of the report, then the report of
// the rows (cPrintTags reads them through the GetPrint accessors).
#include "dialogs/ReviewList.h"
#include "report/PrintTags.h"
#include "store/TaxRev.h"

namespace {

constexpr int kHeadingControl = 2011;
// Formats taking one integer: the client id; the row count (one row, any other count).
constexpr UINT kClientHeaderString = 916;
constexpr UINT kRowCountHeaderString = 917;
constexpr UINT kOneRowHeaderString = 920;

CString format_with_number(UINT format_string, int number) {
  CString format;
  format.LoadString(format_string);
  CString text;
  text.Format(format.GetString(), number);
  return text;
}

}  // namespace

void cReviewList::GetPrintHeaders(CString (&headers)[4]) {
  headers[0].Empty();
  if (CWnd* heading = GetDlgItem(kHeadingControl)) heading->GetWindowText(headers[0]);
  headers[1] = m_HeadingText;
  // Without a context the report still prints, under client 0.
  const int client = m_pContext != nullptr ? static_cast<int>(m_pContext->GetClientID()) : 0;
  headers[2] = format_with_number(kClientHeaderString, client);
  if (m_pContext != nullptr && m_pContext->GetPlan() != 0) {
    headers[2] += " - ";
    headers[2] += m_TitleText;
  }
  headers[3] = format_with_number(m_nRowCount == 1 ? kOneRowHeaderString : kRowCountHeaderString, m_nRowCount);
}

void cReviewList::OnPrint() {
  CString headers[4];
  GetPrintHeaders(headers);

  // The report keeps the array and reads the texts while it runs; both outlive it here.
  char* header_texts[4];
  for (int i = 0; i < 4; ++i) header_texts[i] = const_cast<char*>(headers[i].GetString());
  cPrintTags report(this);
  report.SetHeaders(header_texts, 4);
  report.Run();
}
