// The print job of the review report: the print dialog, the printer's measures and fonts, and
// the two passes over the rows (a counting pass that learns the page count, then the printing
// pass). Entries, pages and footers are laid out in ReportEntry.cpp and ReportPage.cpp.
#include "report/PrintTags.h"

#include <cstring>

#include "dialogs/ReviewList.h"
#include "host/zqwUtil.h"
#include "report/EntryTexts.h"
#include "report/ReportMeasures.h"
#include "report/WorkingDirectory.h"

namespace {

struct ReportFont {
  const char* face;
  int points;
  int weight;
  BYTE out_precision;
  BYTE quality;
};

constexpr ReportFont kBodyFont{"Arial", 10, FW_NORMAL, OUT_TT_ONLY_PRECIS, PROOF_QUALITY};
constexpr ReportFont kEntryHeadingFont{"Arial", 12, FW_BOLD, OUT_TT_ONLY_PRECIS, PROOF_QUALITY};
constexpr ReportFont kNoteFont{"Calibri", 9, FW_NORMAL, OUT_TT_ONLY_PRECIS, PROOF_QUALITY};
constexpr ReportFont kTitleFont{"Arial", 14, FW_BOLD, OUT_TT_PRECIS, DEFAULT_QUALITY};
constexpr ReportFont kHeaderFont{"Arial", 10, FW_BOLD, OUT_TT_PRECIS, DEFAULT_QUALITY};
constexpr ReportFont kFooterFont{"Arial", 7, FW_NORMAL, OUT_TT_PRECIS, DEFAULT_QUALITY};

void CreateReportFont(CFont& font, const ReportFont& wanted, int vertical_resolution) {
  font.DeleteObject();
  const int height = -(wanted.points * vertical_resolution / 72);
  font.CreateFont(height, 0, 0, 0, wanted.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, wanted.out_precision,
                  CLIP_DEFAULT_PRECIS, wanted.quality, FF_SWISS | VARIABLE_PITCH, wanted.face);
}

}  // namespace

cPrintTags::cPrintTags(cReviewList* list) : m_pList(list) {}

// The printer DC and the fonts are members and go with the object; nothing is selected into
// the DC at this point (every selection is undone where it was made).
cPrintTags::~cPrintTags() = default;

void cPrintTags::SetHeaders(char** const headers, int count) {
  m_pHeaders = headers;
  m_nHeaderCount = count;
}

// Keeps at most 99 characters; a null text empties the footer.
void cPrintTags::SetFooter(char* text) {
  if (text == nullptr) {
    m_szFooter[0] = '\0';
    return;
  }
  std::strncpy(m_szFooter, text, sizeof(m_szFooter) - 1);
  m_szFooter[sizeof(m_szFooter) - 1] = '\0';
}

void cPrintTags::SetDeletePrefix(int prefix) { m_nDeletePrefix = prefix; }

void cPrintTags::Run() {
  if (m_pHeaders == nullptr || m_nHeaderCount < 0) m_nHeaderCount = 0;
  if (m_pList == nullptr) return;
  // The print dialog may move the working directory (a driver printing to a file); the host's
  // relative paths must find it unchanged afterwards, also when nothing is printed.
  const ScopedWorkingDirectory keep_directory;

  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.Flags = PD_ALLPAGES | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  if (!PrintDlgA(&dialog)) return;
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  if (dialog.hDC == nullptr) return;
  m_PrinterDC.DeleteDC();
  m_PrinterDC.Attach(dialog.hDC);

  const char* document_name = "Verrow";
  if (m_nHeaderCount != 0 && m_pHeaders[0] != nullptr) document_name = m_pHeaders[0];

  m_PrinterDC.SetMapMode(MM_TEXT);
  m_nPageHeight = m_PrinterDC.GetDeviceCaps(VERTRES);
  m_nPageWidth = m_PrinterDC.GetDeviceCaps(HORZRES);
  m_nResolutionX = m_PrinterDC.GetDeviceCaps(LOGPIXELSX);
  m_nResolutionY = m_PrinterDC.GetDeviceCaps(LOGPIXELSY);
  m_nMarginLeft = InchesX(m_dMarginLeft);
  m_nMarginRight = InchesX(m_dMarginRight);
  m_nMarginTop = InchesY(m_dMarginTop);
  m_nMarginBottom = InchesY(m_dMarginBottom);
  CreateReportFont(m_BodyFont, kBodyFont, m_nResolutionY);
  CreateReportFont(m_EntryHeadingFont, kEntryHeadingFont, m_nResolutionY);
  CreateReportFont(m_NoteFont, kNoteFont, m_nResolutionY);
  CreateReportFont(m_TitleFont, kTitleFont, m_nResolutionY);
  CreateReportFont(m_HeaderFont, kHeaderFont, m_nResolutionY);
  CreateReportFont(m_FooterFont, kFooterFont, m_nResolutionY);
  m_nFooterLineHeight = static_cast<int>(1.15 * report::FontHeight(m_FooterFont));

  DOCINFOA info{};
  info.cbSize = sizeof(info);
  info.lpszDocName = document_name;
  if (m_PrinterDC.StartDoc(&info) <= 0) {
    LogError("cPrintTags::Run: the print job could not be started", 0);
    return;
  }

  m_FieldLabel.LoadString(915);
  m_SecondLineFormat = report::SecondLineFormat();
  m_NoteLabel.LoadString(919);

  const int row_count = m_pList->GetRowCount();
  m_bJobFailed = false;
  for (m_nPass = 0; m_nPass < 2; ++m_nPass) {
    int page_counter = 0;
    m_bFirstOnPage = true;
    NewPage(&page_counter);
    for (int row = 0; row < row_count; ++row) PrintEntry(row, &page_counter);
    if (Printing() && m_PrinterDC.EndPage() <= 0) m_bJobFailed = true;
    m_nTotalPages = page_counter;
  }

  // A job whose pages could not all be written is abandoned (the unfinished file goes), and
  // the page count says that nothing was printed.
  if (m_bJobFailed) {
    m_PrinterDC.AbortDoc();
    LogError("cPrintTags::Run: a page could not be printed; the print job was abandoned", 0);
    m_nTotalPages = 0;
  } else if (m_PrinterDC.EndDoc() <= 0) {
    LogError("cPrintTags::Run: the print job could not be finished", 0);
    m_nTotalPages = 0;
  }
}
