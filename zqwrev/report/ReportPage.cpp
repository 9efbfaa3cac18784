// The frame of every report page: the header block at the top (the title centred on page 1,
// "(cont.)" after it on later pages, between black rules) and the footer line at the bottom.
// Fonts are selected and the current position moves in both passes, so that the counting pass
// breaks pages where the printing pass does; only the printing pass draws.
#include <cstdio>
#include <cstring>

#include "host/SetupSettings.h"
#include "host/zqwUtil.h"
#include "report/PrintTags.h"
#include "report/ReportMeasures.h"

namespace {

// The return type code as the product knows it in the footer: 4 is shown as 5013.
int FooterReturnType(int return_type) { return return_type == 4 ? 5013 : return_type; }

}  // namespace

void cPrintTags::NewPage(int* page_counter) {
  if (Printing() && *page_counter != 0 && m_PrinterDC.EndPage() <= 0) m_bJobFailed = true;
  ++*page_counter;
  if (Printing() && m_PrinterDC.StartPage() <= 0) m_bJobFailed = true;
  m_nCurrentY = m_nMarginTop;

  if (m_nHeaderCount != 0) {
    const bool first_page = *page_counter == 1;
    int x = m_nMarginLeft;
    UINT alignment = TA_LEFT | TA_TOP;
    if (first_page) {
      x = m_nMarginLeft + (m_nPageWidth - m_nMarginRight - m_nMarginLeft) / 2;
      alignment = TA_CENTER | TA_TOP;
    }
    const UINT previous_alignment = m_PrinterDC.SetTextAlign(alignment);

    DrawFullHorizontalLine(m_nCurrentY - InchesY(0.03));
    for (int index = 0; index < m_nHeaderCount; ++index) {
      const char* header = m_pHeaders[index];
      if (header == nullptr) continue;
      CFont& font = (index == 0 && first_page) ? m_TitleFont : m_HeaderFont;
      CString text;
      if (index == 0 && !first_page) text.Format("%.150s (cont.)", header);
      else text.Format("%.150s", header);
      CFont* previous_font = m_PrinterDC.SelectObject(&font);
      if (Printing()) m_PrinterDC.TextOut(x, m_nCurrentY, text);
      m_PrinterDC.SelectObject(previous_font);
      m_nCurrentY += static_cast<int>(1.15 * report::FontHeight(font));
    }
    m_PrinterDC.SetTextAlign(previous_alignment);

    DrawFullHorizontalLine(m_nCurrentY + InchesY(0.02));
    DrawFullHorizontalLine(m_nCurrentY + InchesY(0.045));
    m_nCurrentY += 2 + InchesY(0.045);
    m_nCurrentY += static_cast<int>(1.15 * report::FontHeight(m_TitleFont));
  }

  WriteFooter(*page_counter);
}

void cPrintTags::WriteFooter(int page) {
  const int footer_y = m_nPageHeight - m_nFooterLineHeight - m_nMarginBottom;
  DrawFullHorizontalLine(footer_y - InchesY(0.02));
  CFont* previous_font = m_PrinterDC.SelectObject(&m_FooterFont);
  if (Printing()) {
    const SetupSettings& settings = CurrentSetupSettings();
    char version[64] = {};
    GetZQVersion(0, 0, version, false);
    version[sizeof(version) - 1] = '\0';
    char data_path[260] = {};
    GetLongDataPath(static_cast<unsigned>(settings.return_type), data_path, sizeof(data_path));
    data_path[sizeof(data_path) - 1] = '\0';
    const char* date = szCurrentDateZQ();
    // 399 characters and the terminator; a longer line is cut at the end (in the data path).
    char left[400];
    std::snprintf(left, sizeof(left), "Verrow T%d v%s - %s - %.6s - %.256s", FooterReturnType(settings.return_type),
                  version, date ? date : "", settings.footer_code, data_path);
    CString right;
    right.Format("Page %d %s %d", page, settings.IsEnglish() ? "of" : "de", m_nTotalPages);

    const UINT previous_alignment = m_PrinterDC.SetTextAlign(TA_LEFT | TA_TOP);
    m_PrinterDC.TextOut(m_nMarginLeft, footer_y, left, static_cast<int>(std::strlen(left)));
    m_PrinterDC.SetTextAlign(TA_RIGHT | TA_TOP);
    m_PrinterDC.TextOut(m_nPageWidth - m_nMarginRight, footer_y, right);
    m_PrinterDC.SetTextAlign(previous_alignment);
  }
  m_PrinterDC.SelectObject(previous_font);
}

void cPrintTags::DrawHorizontalLine(int start_x, int end_x, int y, int pen_width, unsigned long colour) {
  if (!Printing()) return;
  CPen pen(PS_SOLID, pen_width, static_cast<COLORREF>(colour));
  CPen* previous_pen = m_PrinterDC.SelectObject(&pen);
  m_PrinterDC.MoveTo(start_x, y);
  m_PrinterDC.LineTo(end_x, y);
  m_PrinterDC.SelectObject(previous_pen);
}

void cPrintTags::DrawFullHorizontalLine(int y) {
  DrawHorizontalLine(m_nMarginLeft, m_nPageWidth - m_nMarginRight, y, InchesY(0.01), 0x000000);
}
