// One entry of the report: the separator rule, the state icon, the form and field, the state
// with who and when, and the note in its shaded box. An entry is laid out twice, measured and
// then placed; both steps select the same fonts and measure the same texts, in both passes, so
// the counting pass finds the page breaks of the printing pass.
#include "appearance/FieldReview.h"
#include "dialogs/ReviewList.h"
#include "kits/CKeyedBitmap.h"
#include "report/EntryTexts.h"
#include "report/PrintTags.h"

namespace {

constexpr COLORREF kSeparatorColour = 0xB4B4B4;
constexpr COLORREF kNoteShade = 0xF2F2F2;
constexpr int kNoteShadeMargin = 10;
constexpr int kNoteBitmap = 2000;
constexpr UINT kLineFormat = DT_LEFT | DT_TOP | DT_NOPREFIX;

// The height of `text` in `font` in a box from `left` to `right` at `top`; draws it there
// (left-aligned from the top) when `draw`. The font is put back afterwards.
int PlaceText(CDC& dc, const CString& text, CFont& font, int left, int right, int top, UINT format, bool draw) {
  CFont* previous_font = dc.SelectObject(&font);
  CRect measured(left, top, right, top);
  const int height = dc.DrawText(text, &measured, format | DT_CALCRECT);
  if (draw) {
    CRect box(left, top, right, top + height);
    dc.DrawText(text, &box, format);
  }
  dc.SelectObject(previous_font);
  return height;
}

}  // namespace

void cPrintTags::PrintEntry(int row, int* page_counter) {
  const int measured = LayOutEntry(row, false);
  if (m_nCurrentY > m_nPageHeight - m_nFooterLineHeight - m_nMarginTop - measured - m_nMarginBottom) {
    NewPage(page_counter);
    m_bFirstOnPage = true;
  }
  const int height = LayOutEntry(row, true);
  m_bFirstOnPage = false;
  m_nCurrentY += height;
}

int cPrintTags::LayOutEntry(int row, bool placing) {
  const bool draw = placing && Printing();
  int offset = 0;
  if (!m_bFirstOnPage) {
    offset = InchesY(0.15);
    if (draw)
      DrawHorizontalLine(InchesX(1.1), static_cast<int>(8.0 * m_nResolutionY), m_nCurrentY + offset / 2, InchesY(0.025),
                         kSeparatorColour);
  }

  CString* note = m_pList->GetPrintNotes(row);
  int bitmap_id = FieldReview_GetFieldStateIcon(m_pList->GetPrintState(row), kFieldReviewModuleStyle);
  if (bitmap_id == 0 && note != nullptr) bitmap_id = kNoteBitmap;
  if (draw && bitmap_id != 0) DrawStateIcon(bitmap_id, m_nCurrentY + offset);

  const int text_left = InchesX(1.1);
  const int text_right = text_left + InchesX(5.0);
  const CString first_line =
      report::FirstLineText(m_pList->GetPrintFormName(row), m_FieldLabel, m_pList->GetPrintFieldID(row));
  offset += PlaceText(m_PrinterDC, first_line, m_EntryHeadingFont, text_left, text_right, m_nCurrentY + offset,
                      kLineFormat, draw);

  const CString who =
      report::WhoText(m_pList->GetPrintUserName(row), m_pList->GetPrintUserID(row), m_pList->GetPrintDate(row));
  // The description lives until the next call of GetPrintStateDesc: used at once.
  const CString second_line = report::SecondLineText(m_SecondLineFormat, m_pList->GetPrintStateDesc(row), who);
  offset +=
      PlaceText(m_PrinterDC, second_line, m_BodyFont, text_left, text_right, m_nCurrentY + offset, kLineFormat, draw);

  if (note == nullptr) return offset;

  offset += InchesY(0.1);
  const int label_left = InchesX(1.6);
  const int label_height = PlaceText(m_PrinterDC, m_NoteLabel, m_BodyFont, label_left, label_left + InchesX(5.0),
                                     m_nCurrentY + offset, kLineFormat | DT_WORDBREAK, draw);

  CFont* previous_font = m_PrinterDC.SelectObject(&m_NoteFont);
  const int note_left = InchesX(2.1);
  const int note_right = note_left + InchesX(5.0);
  const int lines = CountLinesInText(*note, note_right - note_left, &m_PrinterDC);
  const int line_height = m_PrinterDC.GetTextExtent(*note).cy;
  // The note's first line stands level with the label's last, to its right.
  offset += label_height - line_height;
  const CRect box(note_left, m_nCurrentY + offset, note_right, m_nCurrentY + offset + lines * line_height);
  if (draw) {
    const COLORREF previous_back = m_PrinterDC.GetBkColor();
    CRect shade = box;
    shade.InflateRect(kNoteShadeMargin, kNoteShadeMargin);
    m_PrinterDC.FillSolidRect(&shade, kNoteShade);
    DrawNoteLines(*note, box, line_height);
    m_PrinterDC.SetBkColor(previous_back);
  }
  m_PrinterDC.SelectObject(previous_font);
  return offset + lines * line_height;
}

// A bitmap the host cannot supply leaves the entry without icon.
void cPrintTags::DrawStateIcon(int bitmap_id, int y) {
  CKeyedBitmap bitmap;
  if (!bitmap.LoadBitmap(static_cast<UINT>(bitmap_id))) return;
  const CSize size = bitmap.GetSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  const int height = InchesY(0.2);
  const int width =
      static_cast<int>(static_cast<float>(size.cx) * static_cast<float>(height) / static_cast<float>(size.cy));
  bitmap.DrawStretched(&m_PrinterDC, CRect(m_nMarginLeft, y, m_nMarginLeft + width, y + height), FALSE);
}

// Drawn line by line as the box was sized, so the box always holds its note, also a word
// wider than the box, whose pieces each get a line.
void cPrintTags::DrawNoteLines(CString& note, const CRect& box, int line_height) {
  int position = 0;
  int y = box.top;
  while (position < note.GetLength()) {
    const CString line = ExtractLine(note, position, box.Width(), &m_PrinterDC);
    CRect line_box(box.left, y, box.right, y + line_height);
    if (!line.IsEmpty()) m_PrinterDC.DrawText(line, &line_box, kLineFormat | DT_SINGLELINE);
    y += line_height;
  }
}
