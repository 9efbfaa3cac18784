// cReviewNote: the modal dialog in which the user sets the review state of one field and writes
// or removes its note. The host gives it the field's current tag (the values GetFieldState
// returns) and, after the dialog ended with 1, reads back the state and the note and stores them
// itself (SetFieldState, WriteBuffer): the dialog never touches the review document.
//
// It offers only the states the appearance policy enables, keeps checked-twice to users with
// security right 1024 (a user without it, on a tag already checked twice, can only close the
// dialog), shows who changed the tag last and when, counts the characters left for the note
// and paints the state's icon, in the look it shares with the review list.
//
// Calling order for a host: construct on a template id; SetData; DoModal; on 1 read GetState
// and GetNote; destroy. End codes: 1 after OK or after removing the note, 2 after Cancel.
#pragma once

#include <afxwin.h>

#include "host/zqwrev_api.h"
#include "kits/CIconButton.h"
#include "store/FieldReviewState.h"

// The longest note the dialog accepts.
inline constexpr int kReviewNoteMaxChars = 400;

class ZQWREV_API cReviewNote : public CDialog {
 public:
  // On the host's dialog template `template_id`, without a parent window; note and info text
  // empty, state Norm.
  explicit cReviewNote(int template_id);
  ~cReviewNote() override;

  // Copies the state and the note, and builds the info text: host string 806, a line feed,
  // then "user name (user code)" or the code alone when the name is empty, a line feed and the
  // date; two blanks when the code and the date are both empty. Null texts count as empty.
  // Call it before DoModal.
  void SetData(eFieldReviewState state, CString note, const char* user_code, const char* user_name,
               const char* date_text);

  // The note and the state as the dialog left them; meaningful after the end code 1.
  CString* GetNote();
  eFieldReviewState* GetState();

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnRemoveNote();
  afx_msg void OnChange();
  afx_msg void OnPaint();
  void PaintWords(int control_id, CString text, CFont* font, COLORREF colour, int format);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  DECLARE_MESSAGE_MAP()

  // The text painted in the characters-left area: host string 816 formatted with the limit for
  // an empty note, else string 826 with what is left (negative for a note given too long).
  CString CharactersLeftText() const;

  CString m_Note;
  CString m_InfoText;
  eFieldReviewState m_State = Norm;
  CFont m_HeadingFont;
  CFont m_DetailFont;
  CIconButton m_OKButton;
  CIconButton m_CancelButton;
  CIconButton m_RemoveNoteButton;
  // When set, Cancel first asks (host string 808) and ends the dialog only on OK. Every change
  // clears it; nothing in the module sets it, so as the module stands Cancel ends at once.
  bool m_bConfirmCancel = false;

 private:
  // The item data of the state list's selected entry; false without a list or a selection.
  bool SelectedListState(eFieldReviewState* state) const;
  void FillStateList();
};
