// cPrintTags: prints the rows of a review list as a paged report: a block of header lines on
// every page, one entry per tag (state icon, form and field, state, who and when, the note in a
// shaded box) and a footer with the product, return type, version, date, footer code and data
// path on the left and "Page n of m" on the right.
//
// The report is laid out twice in one print job: a counting pass that draws nothing and learns
// the page count, then a printing pass that breaks pages at the same places and draws.
#pragma once

#include <afxwin.h>

#include "host/zqwrev_api.h"

class cReviewList;

class ZQWREV_API cPrintTags {
 public:
  explicit cPrintTags(cReviewList* list);
  ~cPrintTags();
  cPrintTags(const cPrintTags&) = delete;
  cPrintTags& operator=(const cPrintTags&) = delete;

  // Keeps the array (not owned); the texts must live until Run returns. Null entries are skipped.
  void SetHeaders(char** const headers, int count);
  void SetFooter(char* text);
  void SetDeletePrefix(int prefix);
  // The whole print job, from the print dialog to the end of the document.
  void Run();

  // After Run: the page count of the job (0 when nothing was printed).
  int GetTotalPages() const { return m_nTotalPages; }

 protected:
  void NewPage(int* page_counter);
  void WriteFooter(int page);
  int CountLinesInText(CString& text, int width, CDC* dc);
  CString ExtractLine(CString& text, int& position, int width, CDC* dc);
  void DrawHorizontalLine(int start_x, int end_x, int y, int pen_width, unsigned long colour);
  void DrawFullHorizontalLine(int y);

  // One entry: measured without drawing, then placed (a page break when it does not fit,
  // drawing in the printing pass) and the current position moved past it.
  void PrintEntry(int row, int* page_counter);
  // The entry's height from the current position; draws only when `placing` in the printing
  // pass. Both steps select the same fonts and measure the same texts.
  int LayOutEntry(int row, bool placing);
  void DrawStateIcon(int bitmap_id, int y);
  // The note's lines as CountLinesInText breaks them, one below the other from the box's top.
  void DrawNoteLines(CString& note, const CRect& box, int line_height);
  int InchesX(double inches) const { return static_cast<int>(inches * m_nResolutionX); }
  int InchesY(double inches) const { return static_cast<int>(inches * m_nResolutionY); }
  bool Printing() const { return m_nPass == 1; }

  char m_szFooter[100] = {};
  int m_nHeaderCount = 0;
  char** m_pHeaders = nullptr;
  double m_dMarginLeft = 0.75, m_dMarginRight = 0.25, m_dMarginTop = 0.5, m_dMarginBottom = 0.1;
  int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
  CFont m_BodyFont;
  CFont m_EntryHeadingFont;
  CFont m_NoteFont;
  CFont m_TitleFont;
  CFont m_HeaderFont;
  CFont m_FooterFont;
  cReviewList* m_pList = nullptr;
  CDC m_PrinterDC;
  int m_nPageHeight = 0, m_nPageWidth = 0;
  int m_nResolutionX = 0, m_nResolutionY = 0;
  int m_nFooterLineHeight = 0;
  int m_nCurrentY = 0;
  int m_nTotalPages = 0;
  int m_nPass = 0;
  int m_nDeletePrefix = 0;
  bool m_bFirstOnPage = true;
  // A page call of the printing pass failed: the document is abandoned, not finished.
  bool m_bJobFailed = false;
  // The host's texts of an entry, loaded once per job: the field label (915), the format of
  // the second line (918: the state description, then who and when) and the note label (919).
  CString m_FieldLabel;
  CString m_SecondLineFormat;
  CString m_NoteLabel;
};
