#include "dialogs/ReviewNote.h"

#include <cstring>

#include "appearance/FieldReview.h"
#include "dialogs/DialogLook.h"
#include "host/zqwUtil.h"

using namespace zqwrev::dialogs;

namespace {

// The controls of the host's template.
constexpr int kStateList = 1428;
constexpr int kNoteEdit = 2674;
constexpr int kInfoText = 2673;
constexpr int kHeading = 2011;
constexpr int kCharactersLeft = 2676;
constexpr int kStateIcon = 2677;
constexpr int kRemoveNoteButton = 2675;

// The host's bitmaps of the three buttons.
constexpr UINT kOKBitmap = 689;
constexpr UINT kCancelBitmap = 701;
constexpr UINT kRemoveNoteBitmap = 772;

// The host's strings.
constexpr UINT kLastChangedBy = 806;
constexpr UINT kAskLeaveWithoutSaving = 808;
constexpr UINT kCharactersAllowed = 816;     // a format taking the limit
constexpr UINT kCharactersLeftFormat = 826;  // a format taking what is left

// The help context of the question on Cancel.
constexpr UINT kLeaveHelpContext = 48;
// The right to set the checked-twice state.
constexpr short kCheckTwiceRight = 1024;
// The appearance style of the module's own dialogs and report.
constexpr int kDialogStyle = 4;
// The colour of a state icon that stays transparent.
constexpr COLORREF kIconKey = RGB(255, 255, 255);

// The state list in its order, with the host string of each entry.
struct StateEntry {
  eFieldReviewState state;
  UINT text_id;
};
constexpr StateEntry kStateEntries[] = {
    {Norm, 810}, {NeedsRev, 809}, {Suspect, 811}, {Err, 812}, {Checked, 813}, {CheckedX2, 814},
};

void CreateArialFont(CFont& font, int character_height, int weight) {
  LOGFONTA description{};
  description.lfHeight = -character_height;
  description.lfWeight = weight;
  description.lfPitchAndFamily = FF_SWISS;
  std::strcpy(description.lfFaceName, "Arial");
  font.CreateFontIndirect(&description);
}

bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

void EnableControl(CWnd* dialog, int control_id, BOOL enable) {
  if (CWnd* control = dialog->GetDlgItem(control_id)) control->EnableWindow(enable);
}

}  // namespace

cReviewNote::cReviewNote(int template_id) : CDialog(static_cast<UINT>(template_id)) {
  CreateArialFont(m_HeadingFont, 14, FW_BOLD);
  CreateArialFont(m_DetailFont, 9, FW_NORMAL);
}

cReviewNote::~cReviewNote() = default;

void cReviewNote::SetData(eFieldReviewState state, CString note, const char* user_code, const char* user_name,
                          const char* date_text) {
  m_Note = note;
  m_State = state;
  if (IsEmptyText(user_code) && IsEmptyText(date_text)) {
    m_InfoText = "  ";
    return;
  }
  m_InfoText.LoadString(kLastChangedBy);
  m_InfoText += '\n';
  if (!IsEmptyText(user_name)) {
    m_InfoText += user_name;
    m_InfoText += " (";
    m_InfoText += user_code;
    m_InfoText += ")";
  } else {
    m_InfoText += user_code;
  }
  m_InfoText += '\n';
  m_InfoText += date_text;
}

CString* cReviewNote::GetNote() { return &m_Note; }

eFieldReviewState* cReviewNote::GetState() { return &m_State; }

void cReviewNote::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Text(exchange, kNoteEdit, m_Note);
  DDV_MaxChars(exchange, m_Note, kReviewNoteMaxChars);
  DDX_Text(exchange, kInfoText, m_InfoText);
}

BOOL cReviewNote::OnInitDialog() {
  if (CWnd* note = GetDlgItem(kNoteEdit)) note->SetFocus();

  SetUpIconButton(m_OKButton, this, IDOK, kOKBitmap);
  SetUpIconButton(m_CancelButton, this, IDCANCEL, kCancelBitmap);
  SetUpIconButton(m_RemoveNoteButton, this, kRemoveNoteButton, kRemoveNoteBitmap);
  SetIconButtonBackground(m_OKButton);
  SetIconButtonBackground(m_CancelButton);
  SetIconButtonBackground(m_RemoveNoteButton);

  EnableControl(this, IDOK, FALSE);
  EnableControl(this, kRemoveNoteButton, !m_Note.IsEmpty());

  FillStateList();

  CDialog::OnInitDialog();

  if (m_State == CheckedX2 && !bHasSecurityAccess(kCheckTwiceRight)) {
    EnableControl(this, kStateList, FALSE);
    EnableControl(this, kNoteEdit, FALSE);
    EnableControl(this, kRemoveNoteButton, FALSE);
    // The note edit had the focus and lost it when it was disabled; a dialog without a focus
    // hears no keys at all, so Cancel takes it and Escape and Enter still close the dialog.
    const CWnd* focus = GetFocus();
    if (focus == nullptr || !IsChild(focus)) GotoDlgCtrl(GetDlgItem(IDCANCEL));
  }
  return 0;
}

void cReviewNote::FillStateList() {
  CComboBox* list = static_cast<CComboBox*>(GetDlgItem(kStateList));
  if (list == nullptr) return;
  const bool may_check_twice = m_State == CheckedX2 || bHasSecurityAccess(kCheckTwiceRight);
  for (const StateEntry& entry : kStateEntries) {
    if (!FieldReview_GetStateEnabled(entry.state)) continue;
    if (entry.state == CheckedX2 && !may_check_twice) continue;
    CString text;
    text.LoadString(entry.text_id);
    const int index = list->AddString(text);
    if (index >= 0) list->SetItemData(index, static_cast<DWORD_PTR>(entry.state));
  }
  int selected = 0;
  for (int index = 0; index < list->GetCount(); ++index) {
    if (static_cast<eFieldReviewState>(list->GetItemData(index)) == m_State) {
      selected = index;
      break;
    }
  }
  list->SetCurSel(selected);
}

bool cReviewNote::SelectedListState(eFieldReviewState* state) const {
  const CComboBox* list = static_cast<const CComboBox*>(GetDlgItem(kStateList));
  if (list == nullptr) return false;
  const int selected = list->GetCurSel();
  if (selected < 0) return false;
  *state = static_cast<eFieldReviewState>(list->GetItemData(selected));
  return true;
}

void cReviewNote::OnChange() {
  // A note too long has shown the framework's message here; the change still counts.
  UpdateData(TRUE);
  SelectedListState(&m_State);
  m_bConfirmCancel = false;
  EnableControl(this, IDOK, TRUE);
  EnableControl(this, kRemoveNoteButton, !m_Note.IsEmpty());
  Invalidate(TRUE);
}

void cReviewNote::OnOK() {
  const BOOL exchanged = UpdateData(TRUE);
  SelectedListState(&m_State);
  // The framework's OK ending checks the note again; after a failed check it would only show
  // the same message a second time, so the dialog stays open at once.
  if (exchanged) CDialog::OnOK();
}

void cReviewNote::OnRemoveNote() {
  m_Note.Empty();
  EndDialog(IDOK);
}

void cReviewNote::OnCancel() {
  if (m_bConfirmCancel && AfxMessageBox(kAskLeaveWithoutSaving, MB_OKCANCEL, kLeaveHelpContext) != IDOK) return;
  CDialog::OnCancel();
}

CString cReviewNote::CharactersLeftText() const {
  CString format;
  CString text;
  if (m_Note.IsEmpty()) {
    format.LoadString(kCharactersAllowed);
    text.Format(format, kReviewNoteMaxChars);
  } else {
    format.LoadString(kCharactersLeftFormat);
    text.Format(format, kReviewNoteMaxChars - m_Note.GetLength());
  }
  return text;
}

void cReviewNote::OnPaint() {
  CDialog::OnPaint();

  CString heading;
  if (const CWnd* control = GetDlgItem(kHeading)) control->GetWindowText(heading);
  PaintWords(kHeading, heading, &m_HeadingFont, kHeadingColour, DT_WORDBREAK);

  CString info;
  if (const CWnd* control = GetDlgItem(kInfoText)) control->GetWindowText(info);
  PaintWords(kInfoText, info, &m_DetailFont, kDetailGrey, DT_WORDBREAK);

  PaintWords(kCharactersLeft, CharactersLeftText(), &m_DetailFont, kDetailGrey, DT_WORDBREAK);

  CWnd* icon_area = GetDlgItem(kStateIcon);
  if (icon_area == nullptr) return;
  CPaintDC dc(icon_area);
  CRect area;
  icon_area->GetClientRect(&area);
  const int icon_id = FieldReview_GetFieldStateIcon(m_State, kDialogStyle);
  if (icon_id == 0) return;
  CKeyedBitmap icon;
  if (!icon.LoadBitmap(static_cast<UINT>(icon_id))) return;
  const CSize size = icon.GetSize();
  icon.DrawTransparent(&dc, 0, 0, size.cx, size.cy, kIconKey, FALSE);
}

void cReviewNote::PaintWords(int control_id, CString text, CFont* font, COLORREF colour, int format) {
  PaintWordsOn(this, control_id, text, font, colour, format);
}

BOOL cReviewNote::OnEraseBkgnd(CDC* dc) { return EraseDialogBackground(this, dc); }

LRESULT cReviewNote::OnNcHitTest(CPoint point) { return ClientHitAsCaption(CDialog::OnNcHitTest(point)); }

BEGIN_MESSAGE_MAP(cReviewNote, CDialog)
ON_BN_CLICKED(kRemoveNoteButton, &cReviewNote::OnRemoveNote)
ON_EN_CHANGE(kNoteEdit, &cReviewNote::OnChange)
ON_CBN_SELCHANGE(kStateList, &cReviewNote::OnChange)
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
