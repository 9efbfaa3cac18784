// cReviewList: the modal dialog that lists the review tags of one review context, in the
// host's form order, as rows of the HTML list control. From it the user goes to a tag (end
// code 1; the host then reads the chosen tag through the GetCurrent accessors), prints the list
// (cPrintTags reads the rows through the GetPrint accessors), asks for every tag to be removed
// (end code 2716: the caller removes them) or closes it (2).
//
// Calling order for a host: construct on a template id; SetData; DisableGoTo if the go-to
// action is not wanted; DoModal; on 1 read the GetCurrent accessors; destroy.
//
// The row capacity and the sort list are module-wide: one review list builds rows at a time.
#pragma once

#include <afxwin.h>

#include "host/zqwrev_api.h"
#include "kits/CIconButton.h"
#include "queries/TagInfo.h"
#include "store/FieldReviewState.h"

class cTaxRev;
class CMarkupListCtrl;

// End code of the remove-all command.
inline constexpr int kReviewListRemoveAll = 2716;

class ZQWREV_API cReviewList : public CDialog {
 public:
  explicit cReviewList(int template_id);
  ~cReviewList() override;

  // Keeps the context (not owned) and copies the two texts; null texts count as empty.
  void SetData(cTaxRev* context, CString* heading_text, CString* title_text);
  void DisableGoTo();

  // Builds the rows and inserts them into the list control; returns the row count.
  int BuildTheList();

  // The rows, for the report. Out of range: null, 0, Norm, an empty text.
  int GetRowCount() const;
  char* GetPrintFormName(int row);
  int GetPrintFieldID(int row);
  eFieldReviewState GetPrintState(int row);
  // One module-wide text, valid until the next call.
  char* GetPrintStateDesc(int row);
  char* GetPrintUserID(int row);
  char* GetPrintUserName(int row);
  char* GetPrintDate(int row);
  CString* GetPrintNotes(int row);
  // The four header lines the print command gives the report: the heading control's text, the
  // heading text, the client (with " - " and the title text for a plan), the tag count. Read
  // once the dialog's window exists; a host printing the list itself uses the same lines.
  void GetPrintHeaders(CString (&headers)[4]);

  // The tag chosen with OK; empty text and zeros before any.
  char* GetCurrentForm();
  int GetCurrentTable();
  int GetCurrentTableInst();
  int GetCurrentSectionType();
  int GetCurrentField();
  int GetCurrentLine();
  int GetCurrentSectInstance();

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  bool LoadSortOrder(class CTaxForms* forms);

  afx_msg void OnListGo(NMHDR* header, LRESULT* result);
  afx_msg void OnListSelChange(NMHDR* header, LRESULT* result);
  afx_msg void OnRemoveAll();
  afx_msg void OnPrint();
  afx_msg void OnPaint();
  void PaintWords(int control_id, CString text, CFont* font, COLORREF colour, int format);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  DECLARE_MESSAGE_MAP()

  int m_nRowCount = 0;
  TagInfo_t* m_pRows = nullptr;
  CFont m_HeadingFont;
  CFont m_DetailFont;
  CIconButton m_GoToButton;
  CIconButton m_CancelButton;
  CIconButton m_RemoveAllButton;
  CIconButton m_PrintButton;
  CMarkupListCtrl* m_pList = nullptr;
  CImageList m_Images;
  CString m_HeadingText;
  CString m_TitleText;
  cTaxRev* m_pContext = nullptr;
  TagInfo_t m_ChosenTag{};
  bool m_bGoTo = true;
};
